// The first analysis of a Russian sentence for English: the order of its
// tables and the hand-coded cases of table 2, the one table that only this
// direction has. Tables 1 and 3 and the correction of questions run the
// cases shared with German and French (fromru_actions.cpp).
//
// Table 2 turns fixed Russian expressions into English ones ("в том числе",
// "при условии, что", "таким образом"), chooses the English preposition by
// the case that follows ("на" with an accusative is "to", "с" without an
// instrumental is "from"), and ends the analysis of title-like sentences
// ("проект ...", "N на N"), which are then written word by word.
//
// Names in the cases: s is the word where the rule matched (sp), e the last
// matched word (ep), s1 and s2 the words after s, sm the one before it, e1
// the word before e; null outside the sentence.

#include <cstring>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "engine/lookup/class_letters.h"
#include "engine/fromru/fromru_actions.h"
#include "engine/fromru/ru_lemma_lists.h"
#include "engine/core/engine.h"
#include "engine/ruen/ruen_parser.h"
#include "engine/rules/parser_base.h"
#include "engine/ruen/ruen_tables.h"

using namespace zq::fromru;
using namespace zq::literals;

namespace {
constexpr unsigned char kDeleted = zq::cls::kDeleted;
}  // namespace

short CRuEnParser::SyntAnalys() {
  if (queue == nullptr || cls_string == nullptr) return 1;
  fromru_result = -1;
  ThreeStopsAsEllipsis();
  RebuildSentence();
  // The words as the lookup left them, before any rule inserts or moves one.
  TraceStage("lookup");
  first_source_word = word_count > 2 ? words[1] : nullptr;
  MarkBrackets();
  SettleInstructionVerbs();
  FixedPhrases();

  auto shared1 = [this](const RuleRow& r, RuleMatch& m) { return FromRuSynt1Case(r, m); };
  static const RuleRowIndex& kSynt1Index = zq::rules::CompiledRowIndex<zq::ruen::kSynt1Rows>();
  if (RuRunTable(zq::ruen::kSynt1Rows, kSynt1Index, shared1)) return fromru_result;
  TraceStage("analysis table 1");

  static const RuleRowIndex& kSynt2Index = zq::rules::CompiledRowIndex<zq::ruen::kSynt2Rows>();
  if (RuRunTable(zq::ruen::kSynt2Rows, kSynt2Index,
                 [this](const RuleRow& r, RuleMatch& m) { return RuEnSynt2Case(r, m); }))
    return fromru_result;

  DropStrandedArticles();

  // From here every entry of the word array heads a phrase group.
  word_count = GroupWords(queue, words, cls_string);
  if (word_count == 0) {
    RebuildSentence();
    return 1;
  }
  static const RuleRowIndex& kSynt3Index = zq::rules::CompiledRowIndex<zq::ruen::kSynt3Rows>();
  RuRunTable(zq::ruen::kSynt3Rows, kSynt3Index,
             [this](const RuleRow& r, RuleMatch& m) { return FromRuSynt3Case(r, m); });
  Ungroup();
  RebuildSentence();
  return 1;
}

bool CRuEnParser::AfterPlacingVerb(int pos) const {
  // The nearest verb before the preposition, within its clause.
  for (int k = pos - 1; k >= 1; --k) {
    const in_word* w = words[k];
    if (w == nullptr || std::strchr(",;:C", w->cls) != nullptr) return false;
    if (w->cls != 'V') continue;
    return LemmaInList(w, zq::RuList::placing_verb);
  }
  return false;
}

void CRuEnParser::ThreeStopsAsEllipsis() {
  if (sentence_mark != '.' || engine == nullptr) return;
  const char* mark = engine->GetSentenceState().marker;
  // The line's end may follow the stops.
  if (mark != nullptr && std::strncmp(mark, "...", 3) == 0 && mark[3 + std::strspn(mark + 3, " \t\r\n")] == '\0')
    sentence_mark = static_cast<unsigned char>("…"_w1251[0]);
}

short CRuEnParser::SyntCorr() { return FromRuSyntCorr(); }

void CRuEnParser::FixedPhrases() {
  bool changed = false;
  for (int k = 1; k + 2 < word_count; ++k) {
    in_word* w = words[k];
    in_word* next = words[k + 1];
    // в виде списка: as a list; вид here is no view.
    if (w->cls == 'P' && LemmaIs(w, "в"_w1251) && next->cls == 'N' && LemmaIs(next, "вид"_w1251) &&
        std::strcmp(next->text, "виде"_w1251) == 0 && words[k + 2]->cls != '*') {
      RuSetTranslation(w, "as");
      SetGb(w, kAgrCase, kCaseBitGenitive);
      SetClass(next, kDeleted);
      changed = true;
      continue;
    }
    // то же самое: the same thing, not "then again newest".
    // The first word of a line has its capital (То же самое произошло).
    const bool that = std::strlen(w->text) == 2 &&
                      toruansilower(static_cast<unsigned char>(w->text[0])) == "т"_c1251 &&
                      toruansilower(static_cast<unsigned char>(w->text[1])) == "о"_c1251;
    if (k + 3 < word_count && that && next->cls == 'D' && LemmaIs(next, "же"_w1251) &&
        (std::strcmp(words[k + 2]->text, "самое"_w1251) == 0 || std::strcmp(words[k + 2]->text, "самоё"_w1251) == 0)) {
      SetClass(w, 'N');
      RuSetTranslation(w, "the same thing");
      Set(w, ru::kNoArticle);
      SetClass(next, kDeleted);
      SetClass(words[k + 2], kDeleted);
      changed = true;
      continue;
    }
    // Я ничего не вижу: a negative object before the negated verb; English
    // says the negation once, in the object after the verb (I see nothing).
    // One that opens the clause is its subject and stays.
    if (k > 1 && std::strchr("RN", words[k - 1]->cls) != nullptr && std::strchr("MR", w->cls) != nullptr &&
        (std::strcmp(w->text, "ничего"_w1251) == 0 || std::strcmp(w->text, "никого"_w1251) == 0) && next->cls == 'K' &&
        LemmaIs(next, "не"_w1251) && words[k + 2]->cls == 'V') {
      SetClass(next, kDeleted);
      RuMove(k + 3, k, 1);
      changed = true;
      ++k;
      continue;
    }
    // в сети with nothing of its own after it: a state, online (Сервер в
    // сети); a network named after it (в сети компании) stays a place.
    // Alone in its line the one word left would read as a letter.
    if (k > 1 && w->cls == 'P' && LemmaIs(w, "в"_w1251) && next->cls == 'N' && LemmaIs(next, "сеть"_w1251) &&
        std::strcmp(next->text, "сети"_w1251) == 0 && std::strchr("NAR", words[k + 2]->cls) == nullptr) {
      // After its subject in a line with no verb of its own the state is
      // the predicate and takes "be" as a short adjective does (The server
      // is online); elsewhere it says how (при работе в сети: when working
      // online).
      const int before = k > 2 && words[k - 1]->cls == 'K' && LemmaIs(words[k - 1], "не"_w1251) ? k - 2 : k - 1;
      const in_word* subject = words[before];
      bool predicate = std::strchr("NR", subject->cls) != nullptr &&
                       (!GbSet(subject, kAgrCase) || GbHas(subject, kAgrCase, kCaseBitNominative));
      for (int j = 1; j + 1 < word_count && predicate; ++j)
        predicate = std::strchr("VXYxEU", words[j]->cls) == nullptr;
      SetClass(w, predicate ? "З"_c1251 : 'D');
      RuSetTranslation(w, "online");
      // The "be" agrees with the subject, as a short form does by its own
      // ending (Все пользователи в сети: are online).
      if (predicate && subject->cls == 'N') {
        SetGb(w, kAgrNumber, Gb(subject, kAgrNumber));
        SetGb(w, kAgrPerson, 3);
      }
      SetClass(next, kDeleted);
      changed = true;
      continue;
    }
    // друг друга, друг к другу, друг с другом: each other, the preposition
    // in front of it.
    if (w->cls == 'N' && std::strcmp(w->text, "друг"_w1251) == 0 && (k == 1 || words[k - 1]->cls != 'A')) {
      in_word* p = next->cls == 'P' ? next : nullptr;
      in_word* other = p != nullptr ? words[k + 2] : next;
      const int after = p != nullptr ? k + 3 : k + 2;
      if (other->cls != 'N' || !LemmaIs(other, "друг"_w1251) || std::strcmp(other->text, "друг"_w1251) == 0 ||
          (after < word_count && std::strchr("NA", words[after]->cls) != nullptr))
        continue;
      char phrase[kTranBufSize] = "";
      if (p != nullptr) {
        FirstTranslation(p, phrase);
        if (phrase[0] == '\0') continue;
        std::strcat(phrase, " ");
        SetClass(p, kDeleted);
      }
      std::strcat(phrase, "each other");
      SetClass(w, 'D');
      RuSetTranslation(w, phrase);
      SetClass(other, kDeleted);
      changed = true;
    }
  }
  if (changed) RebuildSentence();
}

void CRuEnParser::DropStrandedArticles() {
  // The words an article place may stand before: the noun phrase's own.
  static constexpr auto kPhraseStart = zq::W1251<u8"AONЙ#HIihTtaS?">;
  bool dropped = false;
  const bool label = ReadsAsLabel();
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* t = words[k];
    // An article that a rule made: no source text of its own.
    const bool made = (t->cls == 'T' || t->cls == 't') && t->state == zq::kStateFixed && t->text[0] == '\0';
    if (!made) continue;
    // A line of its own (a heading, a title, a menu item) takes no article;
    // elsewhere only an empty place before no noun phrase goes.
    const auto next = static_cast<unsigned char>(cls_string[k + 1]);
    const bool place = TranOf(t)[0] == '\0';
    if (!label && (!place || (next != 0 && std::strchr(kPhraseStart.data(), next) != nullptr))) continue;
    SetClass(t, kDeleted);
    dropped = true;
  }
  if (dropped) RebuildSentence();
}

bool CRuEnParser::RuEnSynt2Case(const RuleRow& row, RuleMatch& m) {
  const short sp = m.start;
  const short ep = m.end;
  in_word* s = RuWordAt(sp);
  in_word* e = RuWordAt(ep);
  in_word* e1 = RuWordAt(ep - 1);
  in_word* s1 = RuWordAt(sp + 1);
  in_word* s2 = RuWordAt(sp + 2);
  in_word* sm = RuWordAt(sp - 1);
  if (s == nullptr || e == nullptr) return true;
  auto replace = [&] { ApplyReplacement(words, cls_string, sp, ep, row.pattern, row.replacement); };

  switch (row.action) {
    // rules 0 "*N`на`N*", 1 "*N`по`N*"
    case 10:
      // "N на N" as a heading: the two nouns turned round, the preposition
      // dropped, the first made an attribute.
      if (!MarkIs(s2, 'w') && (Has(e1, ru::kAdjectiveReading) || Has(s1, ru::kFlagSmallI))) {
        SetClass(e1, 'A');
        SetClass(s2, kDeleted);
        RuExchange(sp + 1, ep - 1);
        RebuildSentence();
        RuEndAnalysis(m, 0);
      }
      return true;
    // rule 2 "*NчN*"
    case 11:
      SetClass(e1, 'A');
      SetClass(s2, kDeleted);
      RuExchange(sp + 1, ep - 1);
      RebuildSentence();
      RuEndAnalysis(m, 0);
      return true;
    // rule 3 "бN"
    case 12:
      SetClass(s, kDeleted);
      RuSetPreText(e, TranOf(s));
      SetTranMarker(e, "б"_c1251);
      return true;
    // rule 10 "`настоящим`N" -> "A"
    case 22:
      if (!Is(sm, 'A') && !Is(sm, 'O')) {
        RuSetPreText(s, "the ");
        Set(s, ru::kNoArticle);
      }
      replace();
      return true;
    // rule 24 "`который``нужно`V" -> "`Bto``Xbe`E"
    case 25:
      if (Is(s1, ',')) SetClass(s1, kDeleted);
      replace();
      return true;
    // rule 25 "`пока``не`" -> "`Juntil` "
    case 26:
      Set(s, ru::kNegation);
      SetGb(s, kAgrTense, 1);
      replace();
      return true;
    // rule 26 "`до``тех``пор`<,>`пока`" -> "`Juntil`  $ "
    case 27:
      Set(s, ru::kFlagSmallL);
      Set(s, ru::kNegation);
      if (Is(e1, ',')) SetClass(e1, kDeleted);
      replace();
      return true;
    // rules 27 "`при``условии`<,>`если`" -> "`Jprovided` $`Jthat`", ... (2 rules)
    case 28:
      Set(s, ru::kFlagSmallL);
      if (Is(e1, ',')) SetClass(e1, kDeleted);
      replace();
      return true;
    // rule 33 "`в``размере`[HI]"
    case 29:
      SetGb(e1, kAgrFlags, kFlReflexive);
      return true;
    // rule 34 "`на`<AO>N"
    case 30:
      if (!MarkIs(s, 'w') && GbHas(e, kAgrCase, kCaseBitAccusative)) RuSetTranslation(s, "to");
      return true;
    // rules 36 "`с`<AO>N", 37 "`со`<AO>N"
    case 31:
      if (!MarkIs(s, 'w') && GbSet(e, kAgrCase) && !GbHas(e, kAgrCase, kCaseBitInstrumental))
        RuSetTranslation(s, "from");
      return true;
    // rule 35 "N`с`<AO>N"
    case 32:
      if (Has(s, ru::kFlagSmallI) && Has(e, ru::kUncountable) && Has(e, ru::kAdjectiveReading)) {
        SetClass(e, 'A');
        SetClass(e1, kDeleted);
        RuExchange(sp, ep);
        RebuildSentence();
      }
      return true;
    // rule 38 "NhN"
    case 35:
      if (Has(e, ru::kProperNoun) && GbZero(e, kAgrNumber) && Has(e, sem::kTime)) {
        Set(e, ru::kNoArticle);
        RuInsert(sp + 1, 'P', "on");
      }
      return true;
    // rule 39 "h<-h>N"
    case 36:
      if (Has(e, ru::kProperNoun) && GbZero(e, kAgrNumber) && Has(e, sem::kTime)) {
        SetClass(s, 'w');
        RuMove(sp, ep);
      }
      return true;
    // rule 40 "`в`[IH]`час`" -> "`Pat`.`No'clock`"
    case 37:
      if (!MarkIs(s, 'w')) {
        SetGb(s, kAgrTense, 0);
        replace();
      }
      return true;
    // rule 41 "`к`[IH]`час`" -> "`Pby`.`No'clock`"
    case 38:
      if (!MarkIs(s, 'w')) {
        SetGb(s, kAgrTense, 2);
        replace();
      }
      return true;
    // rules 42 "`итог`N", 43 "`ряд`<AOo>N", 44 "`приложение`N", 45 "`сфера`N", 46 "`утверждение`N", ... (6 rules)
    case 40:
      if (GbHas(e, kAgrCase, kCaseBitGenitive | kCaseBitInstrumental)) SetTranMarker(s, 'a');
      return true;
    // rules 48 "`утверждение`[ав]", 49 "`назначение`[ав]"
    case 41:
      SetTranMarker(s, 'a');
      return true;
    // rule 50 "*`проект`*"
    case 42:
      SetTranMarker(e1, 'a');
      RuEndAnalysis(m, 0);
      return true;
    // rules 54 "`без`N", 55 "`для`N", 57 "`перед`N", 58 "`после`N"
    case 47:
      if (Has(e, ru::kGerund)) SetTranMarker(e, 'g');
      return true;
    // rule 56 "`при`N"
    case 48:
      if (Has(e, ru::kGerund)) {
        RuSetTranslation(s, "when");
        SetTranMarker(e, 'g');
      } else {
        RuSetTranslation(s, "at");
      }
      return true;
    // rule 60 "пH"
    case 49:
      if (Has(s, sem::kNumber)) {
        SetClass(s, 'a');
        RebuildSentence();
      }
      return true;
    // rule 61 "`в`<AO>N"
    case 50:
      // в папку, в буфер: where a thing goes (to the folder); the
      // prepositional says where it is, an indeclinable noun says neither,
      // and a time (в понедельник) is no place.
      {
        // A masculine noun in its base form (в файл, в режим) carries no
        // case; its last letter, a consonant, tells it from an
        // indeclinable one (в меню).
        const std::size_t n = std::strlen(e->text);
        const bool base = e->agr[kAgrCase] == 0 && n > 1 &&
                          std::strchr("бвгджзклмнпрстфхцчшщй"_w1251, e->text[n - 1]) != nullptr;
        // A в that a fixed phrase took in (в том числе: including) is no
        // longer the preposition.
        if (s->cls == 'P' && !MarkIs(s, 'w') && (base || GbHas(e, kAgrCase, kCaseBitAccusative)) &&
            !GbHas(e, kAgrCase, kCaseBitPrepositional) && !Has(e, sem::kTime) && std::strcmp(TranOf(s), "as") != 0)
          RuSetTranslation(s, AfterPlacingVerb(sp) ? "into" : "to");
      }
      return true;
    default:
      return false;
  }
}
