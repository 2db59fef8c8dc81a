// The first analysis of a Russian sentence for German. Its three tables are
// those of the analysis for English with a few rules left out (the Latin
// letters spelled as Cyrillic ones, the "to" before an infinitive, the
// article places of the English passes) and a few of its own; every action
// number that German shares with English runs the shared case
// (fromru_actions.cpp) with the German words of FromRuText. The cases here
// are those in which German differs: a genitive adjective folded into the
// text before its noun, the possessive with "haben" taking the person of
// its owner, "der" before a name that follows its noun, the impersonal
// "man".
//
// The cases that German and French share and English has not (a pronoun
// adjective kept, a proper name taken as an adjective, a participle settled
// as a short form) are DeFrSynt1Case (engine/fromru/rude_rufr_synt.cpp).
//
// Names in the cases: s is the word where the rule matched (sp), e the last
// matched word (ep), s1 the word after s, e1 the word before e; null
// outside the sentence.

#include <cstring>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/misc_text.h"
#include "common/word_queue.h"
#include "engine/lookup/class_letters.h"
#include "engine/fromru/fromru_actions.h"
#include "engine/rude/rude_parser.h"
#include "engine/rules/parser_base.h"
#include "engine/fromru/rude_rufr_tables.h"

using namespace zq::fromru;
using namespace zq::literals;

namespace {
constexpr unsigned char kDeleted = zq::cls::kDeleted;
constexpr unsigned char kName = "Й"_c1251;
}  // namespace

const char* CRuDeParser::FromRuText(FromRuWord word) const {
  switch (word) {
    case FromRuWord::kHave: return "haben";
    case FromRuWord::kInfinitive: return "zu";
    case FromRuWord::kOf: return "von";
    case FromRuWord::kTo: return "zu";
    case FromRuWord::kBy: return "von";
    case FromRuWord::kBe: return "sein";
  }
  return "";
}

short CRuDeParser::SyntAnalys() {
  // Nothing the last sentence marked is a word of this one.
  action_infinitive_count_ = 0;
  if (queue == nullptr || cls_string == nullptr) return 1;
  static const RuleRowIndex& kIndex1 = zq::rules::CompiledRowIndex<zq::rude::kSynt1Rows>();
  static const RuleRowIndex& kIndex2 = zq::rules::CompiledRowIndex<zq::rude::kSynt2Rows>();
  static const RuleRowIndex& kIndex3 = zq::rules::CompiledRowIndex<zq::rude::kSynt3Rows>();
  // The groups are made of the ordinals, not of the numbers the lookup
  // read some of their forms as.
  RebuildSentence();
  WhetherClause();
  ConditionParticipleLast();
  PoliteSubjectLeftOut();
  OrdinalsReadAsNumbers();
  ThisOfItsNoun();
  SidesBeforeNouns();
  return RuSyntTables(zq::rude::kSynt1Rows, kIndex1, zq::rude::kSynt2Rows, kIndex2, zq::rude::kSynt3Rows, kIndex3,
                      [this](int table, const RuleRow& r, RuleMatch& m) { return RuDeSyntCase(table, r, m); });
}

short CRuDeParser::SyntCorr() { return FromRuSyntCorr(); }

void CRuDeParser::ConditionParticipleLast() {
  // Если выбран этот параметр, ...: the participle that opens a condition
  // goes behind its subject, as in Если этот параметр выбран, so that the
  // clause reads Wenn diese Option ausgewählt ist, not Wenn ausgewählt
  // diese Option.
  for (int k = 1; k + 2 < word_count; ++k) {
    if (k > 1 && cls_string[k - 1] != ',') continue;
    const in_word* opener = words[k];
    if (opener->cls != 'C' || !(LemmaIs(opener, "если"_w1251) || LemmaIs(opener, "когда"_w1251))) continue;
    const in_word* v = words[k + 1];
    if (v->cls != 'E' || !GbIs(v, kAgrPassive, 1) || !GbIs(v, kAgrShort, 1)) continue;
    int end = k + 2;
    while (end < word_count && std::strchr("AO", cls_string[end]) != nullptr) ++end;
    if (end >= word_count || cls_string[end] != 'N') continue;
    if (Gb(words[end], kAgrCase) != 0 && !GbHas(words[end], kAgrCase, kCaseBitNominative)) continue;
    // Its genitives may follow it (значение параметра); anything else is a
    // clause this pass does not read. The participle must meet a noun at
    // its new place, or no ist joins it.
    // So may the value it names, in quotes or not (значение «true»).
    bool plain = true;
    int named = 0;
    for (++end; end < word_count && cls_string[end] != ',' && cls_string[end] != '*'; ++end) {
      auto name = [this](int n) {
        const auto c = static_cast<unsigned char>(cls_string[n]);
        return c == zq::cls::kIdentifier || c == zq::cls::kUnknownCapital;
      };
      // A quoted value is a few words at most (параметр «Все файлы»).
      int closing = 0;
      if (static_cast<unsigned char>(cls_string[end]) == "х"_c1251)
        for (int q = end + 1; q < word_count && q <= end + 5 && cls_string[q] != ','; ++q)
          if (static_cast<unsigned char>(cls_string[q]) == "»"_c1251) {
            closing = q;
            break;
          }
      if (named == 0 && cls_string[end - 1] == 'N' && (name(end) || closing > end + 1)) {
        named = end;
        if (closing != 0) end = closing;
        continue;
      }
      if (std::strchr("NAO", cls_string[end]) == nullptr) {
        plain = false;
        break;
      }
    }
    if (!plain || end >= word_count || (cls_string[end - 1] != 'N' && named == 0)) continue;
    int noun = k + 2;
    while (cls_string[noun] != 'N') ++noun;
    const in_word* subject = words[noun];
    RuMove(end, k + 1, 1);
    // After the value no rule sees the noun the participle's sein goes
    // with: it comes here (Wenn der Wert «true» festgelegt ist).
    if (named != 0)
      if (in_word* be = RuInsert(end, 'X', "sein")) TakePersonNumber(be, subject);
    RebuildSentence();
    k = end;
  }
}

void CRuDeParser::WhetherClause() {
  // A question that opens the sentence with its mark keeps the verb first
  // (Работает ли программа?: Funktioniert das Programm?); a description of a
  // setting asks with no mark (Влияет ли этот тег на поле: Ob dieses Tag
  // ... beeinflusst), and after a comma the question is indirect
  // (Определяет, содержит ли панель ярлык: ..., ob die Leiste ... enthält).
  bool moved = false;
  for (int k = 1; k + 2 < word_count; ++k) {
    // A clause starts at the sentence's start, after a comma or after the
    // и that joins a second question (... и отображаются ли они ...).
    if (k > 1 && cls_string[k - 1] != ',' &&
        !(cls_string[k - 1] == 'C' && (LemmaIs(words[k - 1], "и"_w1251) || LemmaIs(words[k - 1], "или"_w1251))))
      continue;
    const in_word* v = words[k];
    in_word* li = words[k + 1];
    if (li->cls != 'C' || !LemmaIs(li, "ли"_w1251)) continue;
    // Активна ли кнопка?: asked as Кнопка активна? is (Ist der Knopf
    // aktiv?); a verb that asks keeps the first place.
    const bool question = k == 1 && sentence_mark == '?';
    if (question && !((v->cls == 'A' || v->cls == 'E') && GbSet(v, kAgrShort))) continue;
    // должен and the forms of быть are finite whatever the lookup set.
    const bool finite = (v->cls == 'V' && !GbHas(v, kAgrFlags, kFlImperative) && Gb(v, kAgrPerson) != 0) ||
                        (std::strchr("XxUY", v->cls) != nullptr && !LemmaIs(v, "быть"_w1251));
    // Можно ли отделить вкладку: whether one can (Ob man den Tab abtrennen
    // kann), можно after ли as in a statement.
    if (v->cls == 'D' && (LemmaIs(v, "можно"_w1251) || LemmaIs(v, "нельзя"_w1251))) {
      RuMove(k + 2, k, 1);
      RebuildSentence();
      moved = true;
      continue;
    }
    const bool shortForm = (v->cls == 'A' || v->cls == 'E') && GbSet(v, kAgrShort);
    // Показывать ли скрытые файлы: what is to be done or not, its object
    // the subject of a passive (Ob verborgene Dateien angezeigt werden).
    const bool infinitive = k == 1 && v->cls == 'V' && Gb(v, kAgrPerson) == 0 && !GbHas(v, kAgrFlags, kFlImperative);
    if (!finite && !shortForm && !infinitive) continue;
    // The subject: a pronoun, or a noun with what goes before it and the
    // genitives after it (фокус ввода); a form that may be the object as
    // well is a genitive only before another noun (элемент меню флажок, but
    // окно рамки).
    int end = k + 2;
    // Должно ли увеличиваться пространство: the modal's infinitive may come
    // before the subject; it goes after it, as in Должно ли пространство
    // увеличиваться.
    int infinitiveFirst = 0;
    if (v->cls == 'U' && words[end]->cls == 'V' && Gb(words[end], kAgrPerson) == 0 &&
        !GbHas(words[end], kAgrFlags, kFlImperative) && end + 1 < word_count &&
        std::strchr("AON", cls_string[end + 1]) != nullptr) {
      infinitiveFirst = end;
      ++end;
    }
    // Показывать ли в списке скрытые файлы: a prepositional phrase may
    // stand between the infinitive and its object, and stays before it.
    const int phraseStart = end;
    while (infinitive && end < word_count && cls_string[end] == 'P') {
      ++end;
      while (end < word_count && std::strchr("AOGT", cls_string[end]) != nullptr) ++end;
      if (end >= word_count || cls_string[end] != 'N') break;
      ++end;
      while (end < word_count && cls_string[end] == 'N' && GbHas(words[end], kAgrCase, kCaseBitGenitive) &&
             !GbHas(words[end], kAgrCase, kCaseBitNominative | kCaseBitAccusative))
        ++end;
    }
    if (end >= word_count) continue;
    const int phraseEnd = end;
    if (cls_string[end] == 'R' && Gb(words[end], kAgrPerson) != 0) {
      ++end;
    } else {
      // A participle before the noun is its adjective (Имеет ли выпадающее
      // меню рамку).
      while (end < word_count && std::strchr("AOG", cls_string[end]) != nullptr) ++end;
      if (end >= word_count || cls_string[end] != 'N') continue;
      const unsigned caseBits = infinitive ? kCaseBitNominative | kCaseBitAccusative : kCaseBitNominative;
      if (Gb(words[end], kAgrCase) != 0 && !GbHas(words[end], kAgrCase, caseBits)) continue;
      ++end;
      // кнопка-переключатель: a noun joined to the next by a hyphen is one.
      if (end + 1 < word_count && cls_string[end] == '-' && cls_string[end + 1] == 'N') end += 2;
      while (end + 1 < word_count && cls_string[end] == 'N' && GbHas(words[end], kAgrCase, kCaseBitGenitive) &&
             (cls_string[end + 1] == 'N' || !GbHas(words[end], kAgrCase, kCaseBitNominative | kCaseBitAccusative)))
        ++end;
    }
    // будет takes the person of the subject it now follows, which the
    // verb-last pass and the article of the subject look for.
    if ((v->cls == 'X' || v->cls == 'x') && Gb(v, kAgrPerson) == 0) {
      const in_word* subject = words[end - 1];
      for (int n = k + 2; n < end; ++n)
        if (cls_string[n] == 'N' || cls_string[n] == 'R') {
          subject = words[n];
          break;
        }
      SetGb(words[k], kAgrPerson, Gb(subject, kAgrPerson) != 0 ? Gb(subject, kAgrPerson) : 3);
      SetGb(words[k], kAgrNumber, Gb(subject, kAgrNumber) != 0 ? 1 : 0);
    }
    if (infinitiveFirst != 0) {
      int last = end;
      while (last < word_count && std::strchr("*,;:CJ", cls_string[last]) == nullptr) ++last;
      RuMove(last, infinitiveFirst, 1);
      RebuildSentence();
      --end;
    }
    if (question) SetClass(li, kDeleted);
    // The object goes before the prepositional phrase, as German has it and
    // as the articles of a noun and its genitive are placed (ob die Größe
    // der Datei im Fenster angezeigt wird).
    if (phraseEnd > phraseStart) {
      RuMove(end, phraseStart, phraseEnd - phraseStart);
      RebuildSentence();
    }
    RuMove(end, k, 1);
    RebuildSentence();
    moved = true;
    k = end - 1;
  }
  if (moved) RebuildSentence();
}

void CRuDeParser::PoliteSubjectLeftOut() {
  // Russian leaves вы out before its verb (Если хотите узнать больше, ...;
  // ..., что хотите удалить файл?); German says Sie (Wenn Sie mehr erfahren
  // möchten): the pronoun is put back, and the passes treat it as a written
  // one. A command has no subject.
  bool added = false;
  for (int k = 1; k < word_count; ++k) {
    // Если удалить файл, ...: an infinitive right after если says what the
    // reader does: Wenn Sie die Datei löschen, ...
    if (k > 1 && words[k]->cls == 'V' && Gb(words[k], kAgrPerson) == 0 &&
        !GbHas(words[k], kAgrFlags, kFlImperative) && LemmaIs(words[k - 1], "если"_w1251)) {
      SetGb(words[k], kAgrPerson, 2);
      SetGb(words[k], kAgrNumber, 1);
    }
    const in_word* v = words[k];
    // A perfective's future is the command's form too (Повторите пароль:
    // Wiederholen Sie das Passwort): only the present counts.
    if (v->cls != 'V' || Gb(v, kAgrPerson) != 2 || Gb(v, kAgrNumber) != 1 || Gb(v, kAgrTense) != 0 ||
        GbHas(v, kAgrFlags, kFlImperative) || Has(v, ru::kPerfective) || GbSet(v, kAgrAspect))
      continue;
    bool subject = false;
    int j = k - 1;
    for (; j > 0 && !subject && std::strchr(",;:CJ", cls_string[j]) == nullptr; --j)
      subject = cls_string[j] == 'R' || cls_string[j] == 'N';
    if (subject) continue;
    // The present of most verbs is also their command (Не вводите пароль:
    // Geben Sie das Passwort nicht ein): only a clause of a conjunction or a
    // relative pronoun, a question, and мочь and хотеть, whose commands
    // are rare, say the present.
    const auto opener = static_cast<unsigned char>(j > 0 ? cls_string[j] : '*');
    const bool clause = opener == 'C' || opener == ';' || opener == 'J' ||
                        (k > 1 && words[k - 1]->cls == 'A' && LemmaIs(words[k - 1], "который"_w1251));
    if (!clause && sentence_mark != '?' && !LemmaIs(v, "мочь"_w1251) && !LemmaIs(v, "хотеть"_w1251)) continue;
    // The capital of the sentence's first word goes to the pronoun.
    in_word* verb = words[k];
    const bool first = k == 1;
    in_word* you = RuInsert(k, 'R', "ihr;sie");
    if (you == nullptr) break;
    strncpy0(you->text, first ? "Вы"_w1251 : "вы"_w1251, sizeof you->text - 1);
    if (first) verb->text[0] = static_cast<char>(toruansilower(static_cast<unsigned char>(verb->text[0])));
    release_word_block(you->lemma);
    you->lemma = word_block_dup("вы"_w1251);
    SetEntry(you, 'R');
    SetGb(you, kAgrNumber, 1);
    SetGb(you, kAgrPerson, 2);
    added = true;
    RebuildSentence();
    ++k;
  }
  if (added) RebuildSentence();
}

bool CRuDeParser::RuDeSyntCase(int table, const RuleRow& row, RuleMatch& m) {
  const short sp = m.start;
  const short ep = m.end;
  in_word* s = RuWordAt(sp);
  in_word* e = RuWordAt(ep);
  in_word* e1 = RuWordAt(ep - 1);
  in_word* s1 = RuWordAt(sp + 1);
  if (s == nullptr || e == nullptr) return true;
  auto replace = [&] { ApplyReplacement(words, cls_string, sp, ep, row.pattern, row.replacement); };

  if (table == 1) {
    switch (row.action) {
      // rule 19 "a" -> "A"
      case 13:
      // rule 47 "[IHi]NN"
      case 21:
      // rule 63 "F"
      case 40:
      // rule 85 "[EG]N"
      case 64:
        return DeFrSynt1Case(row, m);
      // rules 48 "NN", 50 ",`то`"
      case 24:
        if (GbIs(e, kAgrCase, kCaseBitGenitive) && Has(e, ru::kAdjectiveReading) &&
            (Has(s, ru::kFlagSmallI) || Has(s, sem::kWhole))) {
          SetClass(e, 'A');
          SetGb(e, kAgrCase, s->agr[kAgrCase]);
          RuExchange(sp, ep);
          RebuildSentence();
        } else {
          m.resume = sp;
        }
        return true;
      // rule 54 "AN"
      case 33:
        AgreeNounWithAdjective(s, e);
        if (e->mark == 0 && Is(s, 'A') && Has(s, ru::kRelative) && !Has(e, ru::kCollectiveNoun)) {
          // The genitive adjective goes into the text before its noun.
          RuPrependPreText(e, TranOf(s));
          SetClass(s, kDeleted);
          SetMark(e, 'A');
          RebuildSentence();
        } else if (Has(s, ru::kHasArticle)) {
          Set(e, ru::kHasArticle);
          Set(e, ru::kDefinite);
        }
        return true;
      // rule 60 "N[EG]"
      case 34:
        return true;
      // rule 51 "~[H%a]-" -> "@^"
      case 44:
        if (e->subkind != zq::kSubSplitSlash && (!Is(s, '#') || MarkIs(s, 'w')) && !Is(RuWordAt(ep + 1), 'H') &&
            !Is(RuWordAt(ep + 1), '#')) {
          replace();
        } else {
          m.resume = static_cast<short>(sp + 1);
        }
        return true;
      // rule 33 "JzN;"
      case 45:
        SetClass(s1, 'V');
        RuExchange(sp + 1, ep - 1);
        RebuildSentence();
        return true;
      // rule 71 "`у`M`быть`"
      case 52:
        SetClass(s, kDeleted);
        SetClass(s1, 'R');
        if (Is(e, 'x')) {
          RuInsert(ep + 1, 'Y', FromRuText(FromRuWord::kHave));
        } else {
          SetClass(e, 'Y');
          TakeGb(e, s1, kAgrPerson);
          RebuildSentence();
        }
        return true;
      // rule 83 "P<AO>N"
      case 62:
        if (e->agr[kAgrCase] < 0x15) e->agr[kAgrCase] = s->agr[kAgrCase];
        s->agr[kAgrCase] = static_cast<unsigned char>(s->agr[kAgrCase] & e->agr[kAgrCase]);
        Put(s, ru::kCases, s->agr[kAgrCase]);
        if (GbHas(e, kAgrCase, kCaseBitGenitive)) {
          e->agr[kAgrCase] = kCaseBitGenitive;
          if (e->agr[kAgrNumber] == 2) e->agr[kAgrNumber] = 1;
        }
        return true;
      // rule 32 "N"
      case 75:
        if (!Has(s, ru::kAdjectiveReading) && !Has(s, tgt::kFlagSmallW) && MarksAdjective(s->tran_buf))
          Set(s, ru::kAdjectiveReading);
        if (Has(s, ru::kAbstractNoun) || Has(s, ru::kUncountable) || Has(s, ru::kCollectiveNoun) ||
            Has(s, sem::kAction))
          Set(s, ru::kNoArticle);
        m.resume = sp;
        return true;
      // rule 91 "[^XY]<A>N"
      case 98:
        if (GbIs(e, kAgrNumber, 2) && GbHas(e, kAgrCase, kCaseBitGenitive)) {
          SetGb(e, kAgrNumber, 1);
          Clear(e, ru::kSingular);
          Clear(e, ru::kPlural);
          SetGb(e, kAgrCase, 0);
        }
        if (!Has(e, ru::kUncountable) && !Has(e, sem::kAction)) {
          if (in_word* t = RuInsert(sp + 1, 'T', "")) Set(t, ru::kIndefinite);
        }
        return true;
      // rule 86 "PMN*"
      case 89:
        // каждый, все, этот before the noun are its determiner, which
        // stays in front of it: für jede Datei, in allen Ordnern.
        if (Is(s1, 'M') && (zq::fromru::IsPossessiveOrDemonstrative(s1) || zq::fromru::IsAll(s1))) {
          SetClass(s1, 'A');
          // The preposition's cases are the noun's, as for an adjective
          // (в каждой папке: in jedem Ordner).
          if (const auto both = static_cast<unsigned char>(s->agr[kAgrCase] & e1->agr[kAgrCase]); both != 0) {
            s->agr[kAgrCase] = both;
            Put(s, ru::kCases, both);
            s1->agr[kAgrCase] = both;
            e1->agr[kAgrCase] = both;
          }
          RebuildSentence();
          return true;
        }
        return FromRuSynt1Case(row, m);
      default:
        return FromRuSynt1Case(row, m);
    }
  }

  if (table == 2) {
    switch (row.action) {
      // rule 5 "БXV"
      case 2:
        if (GbZero(e, kAgrPerson) && GbIs(e1, kAgrTense, 1)) {
          SetGb(s, kAgrTense, 1);
          SetClass(e1, kDeleted);
          RebuildSentence();
        }
        return true;
      // rule 6 "NЙ"
      case 20:
        if (Has(s, ru::kFlagSmallW) && EntryIs(e, kName)) {
          // The name goes into the text before its noun.
          RuPrependPreText(s, e->text);
          SetClass(e, kDeleted);
          Set(s, ru::kDefinite);
          SetMark(s, kName);
          RebuildSentence();
        } else if (EntryIs(e, kName)) {
          if (in_word* der = RuInsert(sp + 1, 'P', "der")) {
            der->agr[kAgrCase] = kCaseBitGenitive;
            der->agr[kAgrAspect] = 1;
          }
          SetGb(e, kAgrCase, kCaseBitGenitive);
        }
        return true;
      // rule 7 "*P<AO>NЗ[s,*]"
      case 30:
        if (GbIs(s1, kAgrCase, kCaseBitPrepositional)) {
          SetClass(e1, 'V');
          SetClass(s1, kDeleted);
          SetGb(RuWordAt(RuFirstOfClass(sp + 1, ep, 'N')), kAgrCase, 0);
          RebuildSentence();
        }
        return true;
      default:
        return false;
    }
  }

  switch (row.action) {
    // rule 0 "*V<P>UN*"
    case 1:
      // * V P... U N *: the verb block goes after the object.
      RuExchange(ep - 2, ep - 1);
      RebuildSentence();
      RuMove(sp + 1, ep - 2, 2);
      return true;
    // rule 1 "[*s]<PD>Б"
    case 20:
      SetClass(e, 'U');
      SetGb(e, kAgrPerson, 3);
      if (in_word* man = RuInsert(sp + 1, 'R', "man")) man->agr[kAgrPerson] = 3;
      return true;
    default:
      return false;
  }
}
