// The first analysis of a Russian sentence for French. Its first table
// shares most rules with the analyses for English and German; every action
// number that French shares with them runs the shared case with the French
// words of FromRuText ("avoir", "de", "à", "par"). The cases here are where
// French differs: members of a word combination agree with each other, a
// pronoun adjective folds into the text before its noun, "de" goes before a
// genitive attribute, the short forms and participles after a pronoun are
// settled. Its correction pass has no rules.
//
// Names in the cases: s is the word where the rule matched (sp), e the last
// matched word (ep), s1 the word after s, e1 the word before e; null
// outside the sentence.

#include <cstring>
#include <string_view>

#include "common/cp_literal.h"
#include "common/word_queue.h"
#include "engine/lookup/class_letters.h"
#include "engine/fromru/fromru_actions.h"
#include "engine/rufr/rufr_parser.h"
#include "engine/rules/parser_base.h"
#include "engine/fromru/rude_rufr_tables.h"

using namespace zq::fromru;
using namespace zq::literals;

namespace {
constexpr unsigned char kDeleted = zq::cls::kDeleted;
constexpr unsigned char kShort = "З"_c1251;

// A form of это other than its nominative: этом, этого, этому, этим.
bool ObliqueThis(const in_word* w) {
  return RuFormIs(w, {"этом"_w1251, "этого"_w1251, "этому"_w1251, "этим"_w1251}) != 0;
}
}  // namespace

const char* CRuFrParser::FromRuText(FromRuWord word) const {
  switch (word) {
    case FromRuWord::kHave: return "avoir";
    case FromRuWord::kInfinitive: return "de";
    case FromRuWord::kOf: return "de";
    case FromRuWord::kTo: return "à"_w1252;
    case FromRuWord::kBy: return "par";
    case FromRuWord::kBe: return "être"_w1252;
  }
  return "";
}

short CRuFrParser::SyntAnalys() {
  if (queue == nullptr || cls_string == nullptr) return 1;
  // несколько before its noun counts as a number does (plusieurs fichiers),
  // not as the pronoun its entry makes it, which French would put before
  // the verb.
  RebuildSentence();
  for (int k = 1; k + 2 < word_count; ++k)
    if (words[k]->cls == 'M' && LemmaIs(words[k], "несколько"_w1251) &&
        (words[k + 1]->cls == 'N' || words[k + 1]->cls == 'A')) {
      SetClass(words[k], 'Q');
      RebuildSentence();
    }
  // A noun the dictionary holds in this very form (плагинов, сэмплов), a
  // word the morphology does not know, comes without a case. After another
  // noun the ending of the plural's genitive tells the complement (Список
  // плагинов: Liste des greffons, was Liste greffon; для правки сэмплов:
  // pour l'édition des échantillons). A headword found as it stands comes
  // without one too, so -а and -я tell nothing: плагина reads as
  // конфигурация does.
  for (int k = 2; k < word_count; ++k) {
    in_word* w = words[k];
    if (w->cls != 'N' || w->entry_cls != 'N' || words[k - 1]->cls != 'N' || w->state < zq::kStateFound ||
        (w->lemma != nullptr && w->lemma[0] != '\0' && std::strcmp(w->lemma, w->text) != 0) || Gb(w, kAgrCase) != 0 || Gb(w, kAgrNumber) != 0 ||
        isruansiupper(static_cast<unsigned char>(w->text[0])))
      continue;
    const std::string_view text(w->text);
    if (text.size() < 5 || !(text.ends_with("ов"_w1251) || text.ends_with("ев"_w1251) || text.ends_with("ёв"_w1251)))
      continue;
    SetGb(w, kAgrNumber, 1);
    SetGb(w, kAgrCase, kCaseBitGenitive);
    SetGb(w, kAgrPerson, 3);
  }
  // A short participle after its subject and an adverb of degree or time
  // is the predicate as one right after it is (Диск почти заполнен: Le
  // disque est presque rempli); adverbs of manner have rules of their own.
  for (int k = 1; k + 2 < word_count; ++k) {
    in_word* e = words[k + 2];
    if (words[k]->cls != 'N' || words[k + 1]->cls != 'D' || e->cls != 'E' || !GbSet(e, kAgrShort) ||
        !GbSet(e, kAgrPassive))
      continue;
    const in_word* d = words[k + 1];
    if (!LemmaIs(d, "почти"_w1251) && !LemmaIs(d, "уже"_w1251) && !LemmaIs(d, "ещё"_w1251) &&
        !LemmaIs(d, "полностью"_w1251) && !LemmaIs(d, "частично"_w1251))
      continue;
    SetClass(e, kShort);
    SetGb(e, kAgrAspect, 0);
    SetGb(e, kAgrPerson, 3);
    RebuildSentence();
  }
  // пару before a plural in the genitive is пара, not the rarer пар
  // (vapeur) the lookup reads: a few of a time (Подождите пару секунд:
  // Patientez quelques secondes), a pair of things.
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* w = words[k];
    const in_word* noun = words[k + 1];
    if (w->cls != 'N' || noun->cls != 'N' || Gb(noun, kAgrNumber) != 1 || !GbHas(noun, kAgrCase, kCaseBitGenitive))
      continue;
    char lower[8];
    std::size_t n = 0;
    for (; w->text[n] != '\0' && n + 1 < sizeof lower; ++n)
      lower[n] = static_cast<char>(toruansilower(static_cast<unsigned char>(w->text[n])));
    lower[n] = '\0';
    if (w->text[n] != '\0' || std::strcmp(lower, "пару"_w1251) != 0) continue;
    // Of time it is a few; of things a pair (пару ключей: une paire de clés).
    static constexpr const char* kTime[] = {"секунда"_w1251, "минута"_w1251, "час"_w1251, "день"_w1251,
                                            "неделя"_w1251,  "раз"_w1251,    nullptr};
    if (noun->lemma == nullptr || !OneOfWords(noun->lemma, kTime)) {
      RuSetTranslation(w, "paire");
      continue;
    }
    SetClass(w, 'Q');
    RuSetTranslation(w, "quelques");
    RebuildSentence();
  }
  // этом, этого, этому, этим are read as the pronoun это; before a noun in
  // their own case they are its determiner (В этом режиме: Dans ce mode,
  // для этого файла: pour ce fichier), where При этом файл удалён keeps the
  // pronoun, файл being in another case.
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* m = words[k];
    const in_word* noun = words[k + 1];
    if (m->cls != 'M' || noun->cls != 'N' || noun->state < zq::kStateFound || Gb(noun, kAgrNumber) == 1 ||
        (Gb(m, kAgrCase) & Gb(noun, kAgrCase)) == 0)
      continue;
    if (!ObliqueThis(m)) continue;
    SetClass(m, 'A');
    SetEntry(m, 'A');
    Set(m, ru::kAdjectiveReading);
    Set(m, ru::kFlagX);
    release_word_block(m->lemma);
    m->lemma = word_block_dup("этот"_w1251);
    RebuildSentence();
  }
  static const RuleRowIndex& kIndex1 = zq::rules::CompiledRowIndex<zq::rufr::kSynt1Rows>();
  static const RuleRowIndex& kIndex2 = zq::rules::CompiledRowIndex<zq::rufr::kSynt2Rows>();
  static const RuleRowIndex& kIndex3 = zq::rules::CompiledRowIndex<zq::rufr::kSynt3Rows>();
  // Table 2 has no cases of its own: its rules apply their replacements.
  return RuSyntTables(zq::rufr::kSynt1Rows, kIndex1, zq::rufr::kSynt2Rows, kIndex2, zq::rufr::kSynt3Rows, kIndex3,
                      [this](int table, const RuleRow& r, RuleMatch& m) { return table != 2 && RuFrSyntCase(table, r, m); });
}

// The table of the correction pass is empty: nothing to run.
short CRuFrParser::SyntCorr() {
  rebuild = 0;
  return 0;
}

bool CRuFrParser::RuFrSyntCase(int table, const RuleRow& row, RuleMatch& m) {
  const short sp = m.start;
  const short ep = m.end;
  in_word* s = RuWordAt(sp);
  in_word* e = RuWordAt(ep);
  in_word* e1 = RuWordAt(ep - 1);
  if (s == nullptr || e == nullptr) return true;
  // "O" for a pronoun adjective that is an adjective by its entry, else "A".
  auto adjectiveClass = [](const in_word* w) -> unsigned char {
    return Has(w, ru::kAdjectiveReading) && Has(w, ru::kFlagX) ? 'O' : 'A';
  };

  if (table == 3) {
    switch (row.action) {
      // rule 6 "*V<P>U<D>N*"
      case 1:
      // rule 4 "UYDN"
      case 3:
      // rule 0 "*DNV"
      case 46:
        return FromRuSynt3Case(row, m);
      // rule 5 "*P<K>[XYVЗ]"
      case 4:
        RuInsert(ep, ';', "");
        return true;
      // rule 7 "[*;:J]XE[IHNW]<P>[*J]"
      case 10: {
        const short k = RuFirstOfClass(sp + 1, ep, 'E');
        if (ep - k - 1 > 0) RuMove(sp + 1, k + 1, ep - k - 1);
        return true;
      }
      // rule 8 "[*;:J]V[IHNW]<P>[*J]"
      case 11: {
        const short k = RuFirstOfClass(sp + 1, ep, 'V');
        in_word* v = RuWordAt(k);
        // Only a noun that can be the verb's subject comes before it
        // (Пришло письмо: La lettre est arrivée); after a first or second
        // person, or in a case no subject takes, it is the object of a
        // verb whose pronoun Russian left out (Читаю книгу: Je lis un livre).
        const short np = RuFirstOfClass(k + 1, ep, 'N');
        const in_word* n = np < ep ? RuWordAt(np) : nullptr;
        bool subject = Gb(v, kAgrPerson) == 3 &&
                       (n == nullptr || Gb(n, kAgrCase) == 0 || GbHas(n, kAgrCase, kCaseBitNominative));
        // A noun whose nominative is also its accusative (файл, окно) is
        // the object of a transitive verb (Открыл файл: Il a ouvert le
        // fichier) and of a verb whose number it does not share (Удалил
        // все файлы); an intransitive one keeps it as its subject.
        if (subject && n != nullptr && !Has(v, ru::kIntransitive) && !Has(v, ru::kReflexive) &&
            (Has(v, ru::kTransitive) || (Gb(v, kAgrNumber) == 0 && Gb(n, kAgrNumber) == 1)) &&
            (Gb(n, kAgrCase) == 0 || GbHas(n, kAgrCase, kCaseBitAccusative)))
          subject = false;
        // A line that opens with the present of a verb tells what a thing
        // does to what it names (Изменяет скорость трека: Modifie la
        // vitesse de la piste); a verb that takes no object keeps it for
        // its subject (Идёт загрузка). The dictionary marks many a verb
        // intransitive for one of its senses only (изменять), so its mark
        // says nothing here.
        if (subject && n != nullptr && Is(s, '*') && Gb(v, kAgrTense) == 0 && Gb(v, kAgrNumber) == 0 &&
            !Has(v, ru::kReflexive) && !Has(v, ru::kReflexiveOnly) &&
            (Gb(n, kAgrCase) == 0 || GbHas(n, kAgrCase, kCaseBitAccusative))) {
          static constexpr const char* kNoObject[] = {
              "идти"_w1251, "стоить"_w1251, "существовать"_w1251, "происходить"_w1251, "наступать"_w1251,
              "хватать"_w1251, "следовать"_w1251, "быть"_w1251, "бывать"_w1251, "выходить"_w1251,
              "приходить"_w1251, "появиться"_w1251, "отсутствовать"_w1251, "зависеть"_w1251, "работать"_w1251,
              "стоять"_w1251, "лежать"_w1251, "висеть"_w1251, "возникать"_w1251, "мигать"_w1251, nullptr};
          const std::string_view text(v->text);
          if (!text.ends_with("ся"_w1251) && !text.ends_with("сь"_w1251) &&
              !(v->lemma != nullptr && OneOfWords(v->lemma, kNoObject)))
            subject = false;
        }
        // What occurs or appears is new to the reader: Произошла ошибка, Une
        // erreur est survenue.
        static constexpr const char* kOccurs[] = {
            "произойти"_w1251, "происходить"_w1251, "возникнуть"_w1251, "возникать"_w1251, "случиться"_w1251,
            "случаться"_w1251, "появиться"_w1251,  "появляться"_w1251, nullptr};
        // One the line goes on to name is the one it shows: Произошла
        // следующая ошибка: L'erreur suivante est survenue.
        const bool occurs = subject && v->lemma != nullptr && OneOfWords(v->lemma, kOccurs);
        if (occurs && n != nullptr && !Has(n, ru::kProperNoun)) {
          in_word* g = RuWordAt(np);
          auto names = [](const in_word* a) { return LemmaIs(a, "следующий"_w1251) || LemmaIs(a, "указанный"_w1251); };
          bool named = names(g);
          for (const in_word* a = g->grp_first; a != nullptr; a = a == g->grp_last ? nullptr : next_word(a))
            named = named || names(a);
          // The noun itself as well as its group, which a label's article
          // rules ask (Произошла внутренняя ошибка: Une erreur interne).
          if (!named) {
            Set(g, ru::kIndefinite);
            // Not its complements in the genitive (Une erreur du réseau):
            // only a group that an adjective opens has its noun inside.
            for (in_word* a = g->entry_cls == 'A' ? g->grp_first : nullptr; a != nullptr;
                 a = a == g->grp_last ? nullptr : next_word(a))
              if (Is(a, 'N')) {
                Set(a, ru::kIndefinite);
                break;
              }
          }
        }
        // When a thing occurs (при) stays after its verb, as French says it
        // (Une erreur est survenue lors de l'ouverture du fichier); other
        // groups may belong to the noun (ошибка записи в файл).
        const in_word* after = k + 2 < ep ? RuWordAt(k + 2) : nullptr;
        const bool when = occurs && after != nullptr && Is(after, 'P') && LemmaIs(after, "при"_w1251);
        const short moved = when ? 1 : static_cast<short>(ep - k - 1);
        if (subject && !Has(v, ru::kImperative) && moved > 0) RuMove(sp + 1, k + 1, moved);
        return true;
      }
      // rule 9 "P<K>VN"
      case 15: {
        // The English analysis's case 10: the verb before its infinitive.
        RuleRow alias = row;
        alias.action = 10;
        return FromRuSynt3Case(alias, m);
      }
      default:
        return false;
    }
  }

  switch (row.action) {
    // rule 20 "a" -> "A"
    case 13:
    // rule 43 "[IHi]NN"
    case 21:
    // rule 56 "F"
    case 40:
      return DeFrSynt1Case(row, m);
    // rule 75 "[EG]N"
    case 64: {
      // A passive participle before a noun of its number, gender and case
      // qualifies it (Je lis les livres désactivés), where the shared case
      // would take a singular noun for no match. The stem road gives a
      // participle's form no case: its number and gender tell it then.
      const bool singular = Gb(s, kAgrNumber) == 0;
      const bool numberFits = singular ? Gb(e, kAgrNumber) != 1 : Gb(e, kAgrNumber) != 0;
      const bool caseFits = Gb(s, kAgrCase) == 0 || Gb(e, kAgrCase) == 0 || GbShare(s, e, kAgrCase);
      if (Is(s, 'E') && s->entry_cls == 'V' && GbSet(s, kAgrPassive) && !GbSet(s, kAgrShort) && numberFits &&
          caseFits) {
        SetEntry(s, 'E');
        SetClass(s, 'A');
        RebuildSentence();
        return true;
      }
      return DeFrSynt1Case(row, m);
    }
    // rule 0 "NA"
    case 2:
      if (MarkIs(s, 'w') && MarkIs(e, 'w')) {
        if (GbZero(s, kAgrNumber) && GbSet(e, kAgrNumber)) SetGb(s, kAgrNumber, e->agr[kAgrNumber]);
        if (Has(e, sem::kCharacteristic)) Set(s, sem::kCharacteristic);
        if (Has(e, sem::kLanguage)) Set(s, sem::kLanguage);
        if (Get(e, ru::kPrepositionLetter) != 0) Put(s, ru::kPrepositionLetter, Get(e, ru::kPrepositionLetter));
      }
      return true;
    // rule 19 "aA"
    case 12:
      if (Has(s, ru::kComparative) || Has(s, ru::kSuperlative)) {
        SetClass(s, kDeleted);
        RuPrependPreText(e, " ");
        RuPrependPreText(e, TranOf(s));
        Take(e, s, ru::kComparative);
        if (Has(s, ru::kSuperlative)) {
          Set(e, ru::kSuperlative);
          Set(e, ru::kDefinite);
        }
        RebuildSentence();
      }
      return true;
    // rule 42 "NП"
    case 17:
      SetClass(e, Has(e, ru::kAdjectiveReading) ? 'A' : 'w');
      RebuildSentence();
      return true;
    // rules 16 "PE", 17 "g[EG]", 46 "^E"
    case 18:
      SetClass(e, adjectiveClass(e));
      RebuildSentence();
      return true;
    // rule 22 "Kg"
    case 23:
      SetClass(s, 'P');
      SetClass(e, 'N');
      Set(e, ru::kNoArticle);
      RebuildSentence();
      return true;
    // rule 44 "NN"
    case 24:
      if (Has(s, ru::kAdjectiveReading) && Has(s, ru::kFlagSmallI)) {
        SetClass(s, 'A');
        SetTranMarker(s, 'i');
        SetGb(s, kAgrAspect, 1);
        RebuildSentence();
      } else {
        m.resume = sp;
      }
      return true;
    // rule 48 "AN"
    case 33:
      if (MarkIs(s, 'w') && !MarkIs(e, 'w')) return true;
      AgreeNounWithAdjective(s, e);
      if (Has(s, ru::kHasArticle)) {
        Set(e, ru::kHasArticle);
        Set(e, ru::kDefinite);
      }
      if (Is(s, 'O') && Has(s, ru::kAdjectiveReading)) {
        SetClass(s, 'A');
        Set(s, ru::kFlagBefore);
        RebuildSentence();
      }
      return true;
    // rule 54 "N[EG]N"
    case 35:
      if (GbZero(e1, kAgrNumber) && GbIs(e, kAgrNumber, 2) && GbIs(e, kAgrCase, kCaseBitGenitive) &&
          GbHas(e1, kAgrCase, kCaseBitGenitive))
        SetGb(e, kAgrNumber, 0);
      if (SameGb(e1, e, kAgrNumber) && GbShare(e1, e, kAgrCase)) {
        SetEntry(e1, static_cast<unsigned char>(e1->cls));
        SetClass(e1, adjectiveClass(e1));
        RebuildSentence();
      }
      return true;
    // rule 57 "x<D>E"
    case 41:
      if (GbSet(s, kAgrPerson)) {
        SetClass(s, 'X');
        SetGb(e, kAgrTense, 2);
        RebuildSentence();
      }
      return true;
    // rule 55 "x<DM>[VY]"
    case 43:
      if (GbZero(e, kAgrPerson)) {
        SetClass(s, kDeleted);
        SetGb(e, kAgrTense, 2);
        TakePersonNumber(e, s);
        RebuildSentence();
      }
      return true;
    // rule 59 "QE"
    case 44:
      if (Has(s, ru::kQuestion) && GbSet(e, kAgrShort) && GbSet(e, kAgrPassive)) {
        SetClass(e, kShort);
        SetGb(e, kAgrAspect, 0);
        SetGb(e, kAgrPerson, 3);
        RebuildSentence();
      }
      return true;
    // rule 45 "~[H%a]-" -> "@^"
    case 45:
      return false;
    // rule 34 "Rz"
    case 46:
      if (SameGb(s, e, kAgrNumber)) {
        SetClass(e, 'V');
        RebuildSentence();
      }
      return true;
    // rule 73 "P<AO>N"
    case 62:
      if (e->agr[kAgrCase] < 0x15) e->agr[kAgrCase] = s->agr[kAgrCase];
      s->agr[kAgrCase] = static_cast<unsigned char>(s->agr[kAgrCase] & e->agr[kAgrCase]);
      Put(s, ru::kCases, s->agr[kAgrCase]);
      if (GbIs(e, kAgrNumber, 2) && !GbHas(e, kAgrCase, kCaseBitAccusative)) SetGb(e, kAgrNumber, 0);
      return true;
    // rule 4 "х~[ ]у"
    case 69:
      if (e1 != nullptr && std::strlen(e1->text) < 4) {
        SetClass(e1, '#');
        SetLookupState(e1, 0);
        RebuildSentence();
      }
      return true;
    // rule 76 "NAN"
    case 79:
      if (GbHas(e, kAgrCase, kCaseBitGenitive) && MarkIs(e1, 'w') && !MarkIs(e, 'w')) {
        if (GbIs(e, kAgrNumber, 2)) {
          SetGb(e, kAgrNumber, 0);
          Clear(e, ru::kPlural);
        }
        if (in_word* de = RuInsert(ep, 'P', "de")) SetGb(de, kAgrAspect, 1);
      }
      return true;
    // rule 77 "[N)]<AO>N"
    case 80: {
      // The noun of an act whose verb takes its object in the instrumental
      // (управлять чем, обмениваться чем) names that object as a genitive
      // would: Управление пользователями, Gestion des utilisateurs.
      static constexpr const char* kInstrumentalActs[] = {
          "управление"_w1251, "владение"_w1251,      "пользование"_w1251,    "обмен"_w1251,
          "руководство"_w1251, "манипулирование"_w1251, "злоупотребление"_w1251, nullptr};
      if (Is(s, 'N') && GbHas(e, kAgrCase, kCaseBitInstrumental) && !GbHas(e, kAgrCase, kCaseBitGenitive) &&
          s->lemma != nullptr && OneOfWords(s->lemma, kInstrumentalActs))
        e->agr[kAgrCase] = static_cast<unsigned char>(kCaseBitGenitive);
      if (GbHas(e, kAgrCase, kCaseBitGenitive)) {
        if (Has(s, ru::kTakesGenitive)) SetTranMarker(s, 'g');
        SettleBoth(e, 0);
        if (in_word* de = RuInsert(sp + 1, 'P', "de")) SetGb(de, kAgrAspect, 1);
      }
      m.resume = sp;
      return true;
    }
    // rule 83 "[^XY]<A>N"
    case 98:
      if (GbIs(e, kAgrNumber, 2) && GbHas(e, kAgrCase, kCaseBitGenitive)) {
        SetGb(e, kAgrNumber, 1);
        Clear(e, ru::kSingular);
        Clear(e, ru::kPlural);
        SetGb(e, kAgrCase, 0);
      }
      if (!Has(e, ru::kUncountable) && !Has(e, sem::kAction)) {
        if (in_word* t = RuInsert(sp + 1, 'T', "")) Set(t, Has(e, sem::kLanguage) ? ru::kDefinite : ru::kIndefinite);
      }
      return true;
    // rule 84 "[ONЙ]"
    case 124:
      return true;
    default:
      return FromRuSynt1Case(row, m);
  }
}
