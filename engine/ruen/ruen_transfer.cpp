// The transfer passes of Russian to English: what the analysed Russian
// sentence needs to read as English before and after the lexical choice.
//
// PreTransfer works on the words, then on the phrase groups, then on the
// words again. Russian has no articles, no copula in the present and no
// auxiliaries for the future of a perfective verb; English needs all of
// them, so the pass inserts them as new word records: an empty article
// place ('T' or 't', which the generator fills or leaves out), "the" and
// "a" where the case and number decide, "of" before a genitive attribute,
// "to" before a dative object, "by" before an instrumental agent, "be"
// before a short form or predicate, "will" before a future. Words written
// in front of another go into its `pre_text` ("to be ", "it is ", "no ").
// A question first has its correction pass.
//
// PostTransfer works on the phrase groups (English order: a genitive group
// after its noun, the object after the verb, "both ... and", "either ...
// or"; the person and number of a verb from its subject), then on the
// words ("shall", "will", "have", "do", and "it " or "they " for a subject
// that Russian drops), and ends with the link pass.
//
// Names in the cases: s is the word (or group head) where the rule matched
// (position sp), e the last matched one (ep), s1 the one after s, e1 the
// one before e; null outside the view.

#include <cstring>
#include <iterator>
#include <utility>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/misc_text.h"
#include "engine/lookup/class_letters.h"
#include "engine/fromru/fromru_actions.h"
#include "engine/ruen/ruen_parser.h"
#include "engine/rules/parser_base.h"
#include "engine/ruen/ruen_tables.h"

using namespace zq::fromru;
using namespace zq::literals;

namespace {

constexpr unsigned char kDeleted = zq::cls::kDeleted;

// An article "a" fits a singular noun that is neither a name nor already
// definite.
bool TakesIndefinite(const in_word* n) {
  return GbZero(n, kAgrNumber) && !Has(n, ru::kUncountable) && !Has(n, ru::kNoArticle);
}

// Whether the first English sense is a mass the data do not mark as such
// (информация: information).
bool IsEnglishMass(const char* tran) {
  static constexpr const char* kMass[] = {"information", "data", "software", "text", "content"};
  const std::size_t n = std::strcspn(tran, ";");
  for (const char* m : kMass)
    if (std::strlen(m) == n && std::strncmp(tran, m, n) == 0) return true;
  return false;
}

}  // namespace

short CRuEnParser::PreTransfer() {
  if (queue == nullptr || cls_string == nullptr) return 1;
  fromru_result = -1;
  RebuildSentence();
  GenitiveAfterNet(words, word_count);
  NumberFromParticiple(words, word_count);
  if (PluralAfterFewNumbers(words, word_count)) RebuildSentence();
  NegativeWordTakesTheNegation();
  TheSame();
  DegreeBeforeShortForm();
  ShortAdjectivePredicates();
  WordsTheirNeighboursDecide();

  static const RuleRowIndex& kPre1Index = zq::rules::CompiledRowIndex<zq::ruen::kPreTran1Rows>();
  RuRunTable(zq::ruen::kPreTran1Rows, kPre1Index,
             [this](const RuleRow& r, RuleMatch& m) { return RuEnPreTransferCase(1, r, m); });

  if (sentence_mark == '?') {
    rebuild = SyntCorr();
    if (rebuild) RebuildSentence();
    TraceStage("question correction");
  }

  word_count = GroupWords(queue, words, cls_string);
  if (word_count == 0) {
    RebuildSentence();
    return 0;
  }
  static const RuleRowIndex& kPre2Index = zq::rules::CompiledRowIndex<zq::ruen::kPreTran2Rows>();
  RuRunTable(zq::ruen::kPreTran2Rows, kPre2Index,
             [this](const RuleRow& r, RuleMatch& m) { return RuEnPreTransferCase(2, r, m); });
  Ungroup();
  RebuildSentence();
  TraceStage("pre-transfer groups");

  static const RuleRowIndex& kPre3Index = zq::rules::CompiledRowIndex<zq::ruen::kPreTran3Rows>();
  RuRunTable(zq::ruen::kPreTran3Rows, kPre3Index,
             [this](const RuleRow& r, RuleMatch& m) { return RuEnPreTransferCase(3, r, m); });
  // A case may have written a class without a rebuild (when the word it
  // was to insert found no room): the lexical choice reads the class string.
  RebuildSentence();
  NotANoun();
  BeBeforeDegree();
  ArticleAfterOf();
  ArticleAfterPreposition();
  ArticleAfterIndirectObject();
  DropStrandedArticles();
  TerseNegativeMessage();
  return 1;
}

namespace {

bool IsDegreeWord(const in_word* w) {
  static constexpr const char* kDegrees[] = {"слишком"_w1251,    "очень"_w1251,  "достаточно"_w1251,
                                             "недостаточно"_w1251, "совсем"_w1251, "вполне"_w1251};
  if (w->cls != 'D') return false;
  for (const char* d : kDegrees)
    if (LemmaIs(w, d)) return true;
  return false;
}

}  // namespace

void CRuEnParser::SureThat() {
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* sure = words[k];
    if ((sure->cls != 'E' && sure->cls != 'A') ||
        (!LemmaIs(sure, "уверить"_w1251) && !LemmaIs(sure, "уверенный"_w1251)))
      continue;
    RuSetTranslation(sure, "sure");
    SetClass(sure, 'A');
    SetEntry(sure, 'A');
    // Вы уверены, что хотите ...: the that-clause of the same person
    // names it again, where Russian drops it (Are you sure you want ...).
    if (k + 4 >= word_count || words[k + 1]->cls != ',' || words[k + 2]->cls != 'C' ||
        !LemmaIs(words[k + 2], "что"_w1251))
      return;
    in_word* v = words[k + 3];
    if (v->cls != 'V' || Gb(v, kAgrPerson) != 2) return;
    SetClass(words[k + 1], kDeleted);
    SetClass(words[k + 2], kDeleted);
    RuPrependPreText(v, "you ");
    RebuildSentence();
    return;
  }
}

void CRuEnParser::PurposeWithTo() {
  bool changed = false;
  for (int k = 1; k + 2 < word_count; ++k) {
    in_word* so = words[k];
    if (so->cls != 'C' || !LemmaIs(so, "чтобы"_w1251) || std::strncmp(TranOf(so), "in order to", 11) != 0 ||
        words[k + 1]->cls != 'V' || !GbZero(words[k + 1], kAgrPerson))
      continue;
    RuSetTranslation(so, "to");
    // English sets no comma before the purpose that closes a sentence.
    if (k > 1 && words[k - 1]->cls == ',') {
      SetClass(words[k - 1], kDeleted);
      changed = true;
    }
  }
  if (changed) RebuildSentence();
}

void CRuEnParser::SuchA() {
  bool changed = false;
  for (int k = 1; k + 2 < word_count; ++k) {
    in_word* such = words[k];
    if (such->cls != 'A' || !LemmaIs(such, "такой"_w1251) || std::strncmp(TranOf(such), "such", 4) != 0 ||
        (TranOf(such)[4] != '\0' && TranOf(such)[4] != ';'))
      continue;
    if (k > 1 && (words[k - 1]->cls == 'T' || words[k - 1]->cls == 't') && words[k - 1]->text[0] == '\0') {
      SetClass(words[k - 1], kDeleted);
      changed = true;
    }
    int j = k + 1;
    while (j + 1 < word_count && words[j]->cls == 'A') ++j;
    const in_word* n = words[j];
    if (n->cls != 'N' || !TakesIndefinite(n) || IsEnglishMass(TranOf(n))) continue;
    // The article follows such: such a file, such an error.
    const char first = TranOf(words[k + 1])[0];
    RuSetTranslation(such, std::strchr("aeiouAEIOU", first) != nullptr && first != '\0' ? "such an" : "such a");
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CRuEnParser::NoneAfterItsNoun() {
  for (int k = 2; k + 1 < word_count; ++k) {
    in_word* none = words[k];
    if (none->cls != 'K' || !LemmaIs(none, "нет"_w1251) || std::strchr("*,;:", words[k + 1]->cls) == nullptr) continue;
    // The genitive noun phrase that opens the clause.
    int b = k - 1;
    if (words[b]->cls != 'N' || !GbHas(words[b], kAgrCase, kCaseBitGenitive)) continue;
    while (b > 1 && std::strchr("AOTt", words[b - 1]->cls) != nullptr) --b;
    if (b > 1 && std::strchr(",;:", words[b - 1]->cls) == nullptr) continue;
    for (int j = b; j < k; ++j)
      if ((words[j]->cls == 'T' || words[j]->cls == 't') && words[j]->text[0] == '\0') SetClass(words[j], kDeleted);
    // The first word's capital goes with its place.
    if (b == 1) std::swap(words[1]->subkind, none->subkind);
    RuMove(b, k);
    RebuildSentence();
    return;
  }
}

void CRuEnParser::TerseStatusLabel() {
  // A line without a final stop is a label or a status field.
  if (sentence_mark != 10 || word_count < 5) return;
  int be = 0;
  for (int k = 1; k + 1 < word_count; ++k) {
    const in_word* w = words[k];
    if (w->cls == 'X' && w->text[0] == '\0' && std::strcmp(TranOf(w), "be") == 0 && GbZero(w, kAgrTense)) {
      if (be != 0) return;
      be = k;
    } else if (std::strchr("VxYUBXE", w->cls) != nullptr && k != word_count - 2) {
      return;  // a verb of its own
    }
  }
  if (be < 2 || words[be - 1]->cls != 'N') return;
  int k = be + 1;
  while (k + 1 < word_count && (words[k]->cls == 'K' || words[k]->cls == 'D')) ++k;
  // The state closes the line: a participle or an adjective.
  if (k != word_count - 2 || (words[k]->cls != 'E' && words[k]->cls != 'A')) return;
  SetClass(words[be], kDeleted);
  RebuildSentence();
}

void CRuEnParser::ManageAsCommand() {
  if (word_count < 5 || words[1]->cls != 'N' || !LemmaIs(words[1], "управление"_w1251)) return;
  in_word* by = words[2];
  if ((by->cls != 'p' && by->cls != 'P') || by->text[0] != '\0' || std::strcmp(TranOf(by), "by") != 0) return;
  int j = 3;
  while (j + 1 < word_count && (words[j]->cls == 'A' || words[j]->cls == 'O')) ++j;
  if (words[j]->cls != 'N' || !GbHas(words[j], kAgrCase, kCaseBitInstrumental)) return;
  RuSetTranslation(words[1], "manage");
  SetClass(by, kDeleted);
  // The genitive after the object belongs to it (учётными записями
  // пользователей: user accounts); the rules that give a genitive its "of"
  // saw the instrumental as the head's and passed this one by.
  int g = j + 1;
  if (g + 1 < word_count && (words[g]->cls == 'T' || words[g]->cls == 't') && words[g]->text[0] == '\0') ++g;
  if (g + 1 < word_count && words[g]->cls == 'N' && GbHas(words[g], kAgrCase, kCaseBitGenitive) &&
      words[g]->prefix_tran[0] == '\0') {
    SetGb(words[g], kAgrCase, kCaseBitGenitive);
    if (in_word* of = RuInsert(j + 1, 'P', FromRuText(FromRuWord::kOf))) SetGb(of, kAgrAspect, 1);
  }
  RebuildSentence();
}

void CRuEnParser::DefaultBeforeItsNoun() {
  // Verbs whose "by default" says how they act (Включить эту опцию по
  // умолчанию: Enable this option by default).
  static constexpr const char* kHowVerbs[] = {
      "включить"_w1251,  "включать"_w1251,  "отключить"_w1251, "отключать"_w1251,  "запустить"_w1251,
      "запускать"_w1251, "показать"_w1251,  "показывать"_w1251, "отобразить"_w1251, "отображать"_w1251,
      "скрыть"_w1251,    "скрывать"_w1251,  "открыть"_w1251,   "открывать"_w1251,  "загружать"_w1251,
      "сохранять"_w1251, "использоваться"_w1251,
  };
  for (int k = 2; k + 1 < word_count; ++k) {
    in_word* d = words[k];
    // The combination keeps the lemma of its first word.
    if (d->cls != 'D' || std::strcmp(d->text, "по умолчанию"_w1251) != 0 || words[k - 1]->cls != 'N') continue;
    for (int v = 1; v + 1 < word_count; ++v)
      if (words[v]->cls == 'V' || words[v]->cls == 'E')
        for (const char* h : kHowVerbs)
          if (LemmaIs(words[v], h)) return;
    // The noun phrase before it: its nouns and adjectives, after its
    // article or determiner.
    int j = k - 1;
    while (j > 1 && (words[j - 1]->cls == 'N' || words[j - 1]->cls == 'A')) --j;
    // After the purpose of a thing (Папка для сохранения по умолчанию) it
    // says how the thing serves it.
    if (words[j - 1]->cls == 'P' && LemmaIs(words[j - 1], "для"_w1251)) return;
    RuSetTranslation(d, "default");
    SetClass(d, 'A');
    RuMove(j, k);
    RebuildSentence();
    return;
  }
}

void CRuEnParser::NegativeWordTakesTheNegation() {
  // Only a negative word that opens its clause, as a subject or an adverb
  // of time or place, carries the negation in English; an object before
  // the verb (Я ничего не вижу) keeps the verb's "not".
  static constexpr const char* kNegativeWords[] = {"ничто"_w1251, "ничего"_w1251, "никто"_w1251, "никогда"_w1251,
                                                   "нигде"_w1251};
  bool changed = false;
  for (int k = 1; k + 2 < word_count; ++k) {
    const in_word* opener = words[k];
    in_word* neg = words[k + 1];
    if (k > 1 && std::strchr(",;:C", words[k - 1]->cls) == nullptr) continue;
    if (neg->cls != 'K' || !LemmaIs(neg, "не"_w1251)) continue;
    for (const char* n : kNegativeWords) {
      if (!LemmaIs(opener, n)) continue;
      SetClass(neg, kDeleted);
      changed = true;
      break;
    }
  }
  if (changed) RebuildSentence();
}

void CRuEnParser::TheSame() {
  bool changed = false;
  for (int k = 1; k + 2 < word_count; ++k) {
    in_word* same = words[k];
    in_word* emphasis = words[k + 1];
    // The plurals are words of their own in the dictionary (такие, те).
    if ((same->cls != 'A' && same->cls != 'M') || (!LemmaIs(same, "такой"_w1251) && !LemmaIs(same, "тот"_w1251) &&
                                                   !LemmaIs(same, "такие"_w1251) && !LemmaIs(same, "те"_w1251)))
      continue;
    if (emphasis->cls != 'D' || !LemmaIs(emphasis, "же"_w1251)) continue;
    RuSetTranslation(same, "the same");
    SetClass(emphasis, kDeleted);
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CRuEnParser::NoArticleBeforeTheSame() {
  bool changed = false;
  for (int k = 2; k + 1 < word_count; ++k) {
    const in_word* same = words[k];
    in_word* article = words[k - 1];
    if (std::strcmp(TranOf(same), "the same") != 0 || (article->cls != 'T' && article->cls != 't') ||
        article->text[0] != '\0')
      continue;
    SetClass(article, kDeleted);
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CRuEnParser::NotANoun() {
  // Это не файл, Он не учитель: the grouping joins не to the noun, so the
  // rule that puts "is" between a pronoun and the noun it names does not
  // see them; a line with no verb of its own gets it here, before the not.
  if (word_count < 5 || (words[1]->cls != 'R' && words[1]->cls != 'S') || words[2]->cls != 'K' ||
      !LemmaIs(words[2], "не"_w1251))
    return;
  int j = 3;
  while (j + 1 < word_count && (words[j]->cls == 'A' || words[j]->cls == 'O')) ++j;
  in_word* n = words[j];
  if (n->cls != 'N' || (GbSet(n, kAgrCase) && !GbHas(n, kAgrCase, kCaseBitNominative))) return;
  for (int k = 1; k + 1 < word_count; ++k)
    if (std::strchr("VXYxEU", words[k]->cls) != nullptr || static_cast<unsigned char>(words[k]->cls) == "З"_c1251)
      return;
  const unsigned char person = Gb(words[1], kAgrPerson), number = Gb(words[1], kAgrNumber);
  // What a thing is not: "a" before a singular, a plural bare.
  if (!Has(n, sem::kAction) && !Has(n, ru::kProperNoun) && TakesIndefinite(n)) {
    if (in_word* t = RuInsert(3, 'T', "")) Set(t, ru::kIndefinite);
  }
  if (in_word* be = RuInsert(2, 'X', "be")) {
    SetGb(be, kAgrPerson, person != 0 ? person : 3);
    SetGb(be, kAgrNumber, number);
  }
  RebuildSentence();
}

void CRuEnParser::DegreeBeforeShortForm() {
  bool changed = false;
  for (int k = 3; k + 1 < word_count; ++k) {
    in_word* a = words[k];
    const auto before = static_cast<unsigned char>(cls_string[k - 2]);
    const auto after = static_cast<unsigned char>(cls_string[k + 1]);
    if ((before != 'N' && before != 'R') || !IsDegreeWord(words[k - 1]) ||
        (after != '*' && after != ',' && after != ';'))
      continue;
    // велик has the noun велик (a bicycle) beside it; after a degree word
    // it is the short adjective.
    const bool big = a->cls == 'N' && (LemmaIs(a, "велик"_w1251) || LemmaIs(a, "великий"_w1251));
    // A full adjective there is the predicate too (Файл слишком большой).
    if (!big && a->cls != 'A') continue;
    if (big) {
      SetEntry(a, 'A');
      RuSetTranslation(a, "large");
    }
    SetClass(a, "З"_c1251);
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CRuEnParser::BeBeforeDegree() {
  bool changed = false;
  for (int k = 3; k + 1 < word_count; ++k) {
    in_word* be = words[k];
    if (be->cls != 'X' || be->text[0] != '\0' || std::strcmp(TranOf(be), "be") != 0 || !IsDegreeWord(words[k - 1]) ||
        (words[k - 2]->cls != 'N' && words[k - 2]->cls != 'R'))
      continue;
    RuMove(k - 1, k);
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CRuEnParser::StatesWithBe() {
  // The English verb and the word for its state after "is".
  static constexpr struct {
    const char* verb;
    const char* state;
  } kStates[] = {{"open", "open"},       {"close", "closed"},         {"lock", "locked"},
                 {"unlock", "unlocked"}, {"connect", "connected"},   {"disconnect", "disconnected"},
                 {"enable", "enabled"},  {"disable", "disabled"},     {"hide", "hidden"}};
  bool changed = false;
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* have = words[k];
    in_word* part = words[k + 1];
    if (have->cls != 'Y' || std::strcmp(TranOf(have), "have") != 0 || part->cls != 'E' ||
        std::strncmp(part->prefix_tran, "been ", 5) != 0)
      continue;
    // The verb as chosen: up to its first mark of grammar or other sense.
    char verb[kTranBufSize];
    strncpy0(verb, TranOf(part), kTranBufMax);
    verb[std::strcspn(verb, ";/[0123456789")] = '\0';
    for (const auto& st : kStates) {
      if (std::strcmp(verb, st.verb) != 0) continue;
      SetClass(have, 'X');
      RuSetTranslation(have, "be");
      RuSetPreText(part, "");
      SetClass(part, 'A');
      // A participle of the verb's entry would take the -ing of an
      // adjective made from a verb (disableding).
      SetEntry(part, 'A');
      RuSetTranslation(part, st.state);
      changed = true;
      break;
    }
  }
  if (changed) RebuildSentence();
}

namespace {

// The English possessive of the subject pronoun p; null for a pronoun that
// does not say whose (a noun subject keeps "its").
const char* PossessiveOf(const in_word* p) {
  static constexpr struct {
    const char* pronoun;
    const char* possessive;
  } kPossessives[] = {{"я"_w1251, "my"},     {"ты"_w1251, "your"}, {"вы"_w1251, "your"}, {"мы"_w1251, "our"},
                      {"он"_w1251, "his"},   {"она"_w1251, "her"}, {"оно"_w1251, "its"}, {"они"_w1251, "their"}};
  for (const auto& k : kPossessives)
    if (LemmaIs(p, k.pronoun)) return k.possessive;
  return nullptr;
}

// Whether the noun names a person or an animal: the dictionaries mark most
// as animate, not every noun of kinship.
bool IsPerson(const in_word* n) {
  static constexpr const char* kKin[] = {"отец"_w1251, "мать"_w1251,  "мама"_w1251, "папа"_w1251,
                                         "брат"_w1251, "сестра"_w1251, "сын"_w1251,  "дочь"_w1251,
                                         "жена"_w1251, "муж"_w1251,    "друг"_w1251, "подруга"_w1251};
  if (Has(n, ru::kAnimate)) return true;
  for (const char* lemma : kKin)
    if (LemmaIs(n, lemma)) return true;
  return false;
}

}  // namespace

void CRuEnParser::WordsTheirNeighboursDecide() {
  bool changed = false;
  // Whose свой is: the subject pronoun or a command of the clause before it.
  const char* owner = nullptr;
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* w = words[k];
    if (w == nullptr) break;
    in_word* next = words[k + 1];
    if (w->cls == ',' || w->cls == 'C' || w->cls == 'J') owner = nullptr;
    if (w->cls == 'R' && GbHas(w, kAgrCase, kCaseBitNominative)) {
      if (const char* own = PossessiveOf(w)) owner = own;
    } else if (w->cls == 'R' && PossessiveOf(w) != nullptr && w->agr[kAgrCase] == 0) {
      owner = PossessiveOf(w);
    }
    if (w->cls == 'V' && GbHas(w, kAgrFlags, kFlImperative)) owner = "your";
    if (w->cls == 'V' && IsPressVerb(w) && next != nullptr) {
      // нажать на кнопку (на клавишу): English clicks the thing itself, or
      // presses the key.
      const in_word* target = nullptr;
      if (next->cls == 'P' && LemmaIs(next, "на"_w1251)) {
        int j = k + 2;
        while (j + 1 < word_count && (words[j]->cls == 'T' || words[j]->cls == 't' || words[j]->cls == 'A')) ++j;
        if (j + 1 < word_count && words[j]->cls == 'N' &&
            (GbHas(words[j], kAgrCase, kCaseBitAccusative) || IsOnScreenThing(words[j])))
          target = words[j];
      }
      const bool key = target != nullptr && LemmaIs(target, "клавиша"_w1251);
      if (next->cls == 'P' &&
          (LemmaIs(next, "по"_w1251) || key || (target != nullptr && IsOnScreenThing(target)))) {
        // щёлкнуть по значку: English clicks the thing itself.
        if (key)
          RuSetTranslation(w, "press");
        else if (std::strcmp(TranOf(w), "right-click") != 0)
          RuSetTranslation(w, "click");
        SetClass(next, kDeleted);
        // Its noun is the verb's object now, which takes no "to" and wants
        // the article an object has.
        bool placed = false;
        for (int j = k + 2; j + 1 < word_count && words[j] != nullptr; ++j) {
          if (words[j]->cls == 'T' || words[j]->cls == 't') placed = true;
          if (words[j]->cls == 'N') {
            SetGb(words[j], kAgrCase, kCaseBitAccusative);
            if (!placed && !Has(words[j], ru::kProperNoun))
              if (in_word* t = RuInsert(k + 2, 'T', "")) Set(t, ru::kDefinite);
            break;
          }
          if (words[j]->cls != 'A' && words[j]->cls != 'T' && words[j]->cls != 't') break;
        }
        changed = true;
        continue;
      }
      // The analysis may have put an article place before the object.
      const in_word* thing = next->cls == 'T' || next->cls == 't' ? (k + 2 < word_count ? words[k + 2] : nullptr) : next;
      if (thing != nullptr && thing->cls == 'N' && IsOnScreenThing(thing)) {
        RuSetTranslation(w, "click");
        changed = true;
        continue;
      }
      // Нажмите левой кнопкой мыши: a mouse button, whatever its adjective,
      // is clicked.
      int j = k + 1;
      while (j + 1 < word_count && (words[j]->cls == 'T' || words[j]->cls == 't' || words[j]->cls == 'A')) ++j;
      if (j + 1 < word_count && words[j]->cls == 'N' && LemmaIs(words[j], "кнопка"_w1251)) {
        int m = j + 1;
        while (m + 1 < word_count && words[m]->text[0] == '\0' &&
               (words[m]->cls == 'P' || words[m]->cls == 'T' || words[m]->cls == 't'))
          ++m;
        if (m + 1 < word_count && words[m]->cls == 'N' && LemmaIs(words[m], "мышь"_w1251)) {
          RuSetTranslation(w, "click");
          changed = true;
          // щёлкните правой кнопкой мыши по значку: right-click the icon;
          // the button is then said by the verb, and по brings the object.
          const in_word* side = words[j - 1];
          if (GbHas(words[j], kAgrCase, kCaseBitInstrumental) && m + 2 < word_count && words[m + 1]->cls == 'P' &&
              (LemmaIs(words[m + 1], "по"_w1251) || LemmaIs(words[m + 1], "на"_w1251)) && side->cls == 'A' &&
              (LemmaIs(side, "правый"_w1251) || LemmaIs(side, "левый"_w1251))) {
            const bool right = LemmaIs(side, "правый"_w1251);
            for (int d = k + 1; d <= m; ++d) SetClass(words[d], kDeleted);
            RebuildSentence();
            RuSetTranslation(w, right ? "right-click" : "click");
            --k;  // the verb again, now before по
          }
        }
      }
      continue;
    }
    // A command that makes its object (Напишите письмо) or names a new one
    // (Откройте новое окно): the object is not yet before the reader.
    if (w->cls == 'V' && GbHas(w, kAgrFlags, kFlImperative) && next != nullptr &&
        (next->cls == 'T' || next->cls == 't') && next->text[0] == '\0' && k + 2 < word_count) {
      int j = k + 2;
      const bool fresh = CreatesItsObject(w) || NamesNewThing(words[j]);
      while (j + 1 < word_count && words[j] != nullptr && words[j]->cls == 'A') ++j;
      if (fresh && words[j] != nullptr && words[j]->cls == 'N' && GbZero(words[j], kAgrNumber) &&
          !Has(words[j], ru::kUncountable)) {
        Set(next, ru::kIndefinite);
        changed = true;
      }
    }
    // этого, which a dictionary gives as the adverb "thereof": the
    // demonstrative before its noun (для этого диска: for this disc), the
    // pronoun on its own (после этого: after this).
    if (w->cls == 'D' && (std::strcmp(w->text, "этого"_w1251) == 0 || std::strcmp(w->text, "Этого"_w1251) == 0)) {
      const bool determiner = next != nullptr && (next->cls == 'N' || next->cls == 'A');
      SetClass(w, determiner ? 'A' : 'R');
      RuSetTranslation(w, "this");
      changed = true;
      continue;
    }
    // по before a dative in interface text sorts, searches and groups by
    // something (Сортировать по имени: Sort by name), seldom goes along it.
    if (w->cls == 'P' && (std::strcmp(w->text, "по"_w1251) == 0 || std::strcmp(w->text, "По"_w1251) == 0) &&
        std::strncmp(TranOf(w), "along", 5) == 0) {
      RuSetTranslation(w, "by");
      changed = true;
      continue;
    }
    // весь before a singular thing that can be counted is the whole of it
    // (весь столбец: the entire column); "all" stays for a mass (весь
    // текст: all text) and a plural.
    if (w->cls == 'A' && (LemmaIs(w, "весь"_w1251) || LemmaIs(w, "вся"_w1251) || LemmaIs(w, "всю"_w1251)) &&
        next != nullptr && next->cls == 'N' && GbZero(next, kAgrNumber) && !Has(next, ru::kUncountable) &&
        !IsEnglishMass(TranOf(next)) && std::strncmp(TranOf(w), "all", 3) == 0 &&
        (TranOf(w)[3] == '\0' || TranOf(w)[3] == ';')) {
      RuSetTranslation(w, "entire");
      changed = true;
      continue;
    }
    // удалённый is a remote server or access, but deleted files and
    // messages; its first sense in the dictionaries is the adverb.
    if (w->cls == 'A' && (LemmaIs(w, "удалённый"_w1251) || LemmaIs(w, "удаленный"_w1251)) && next != nullptr &&
        next->cls == 'N') {
      static constexpr const char* kRemovedThings[] = {"файл"_w1251,   "сообщение"_w1251, "письмо"_w1251,
                                                       "элемент"_w1251, "объект"_w1251,    "запись"_w1251,
                                                       "папка"_w1251,   "строка"_w1251};
      bool deleted = false;
      for (const char* t : kRemovedThings) deleted = deleted || LemmaIs(next, t);
      RuSetTranslation(w, deleted ? "deleted" : "remote");
      changed = true;
      continue;
    }
    // менее and более before a number compare with it (less than 1 minute);
    // не менее and не более bound it (at least 8 characters).
    if (w->cls == 'D' && (LemmaIs(w, "менее"_w1251) || LemmaIs(w, "более"_w1251)) && next != nullptr &&
        std::strchr("HI#", next->cls) != nullptr && next->text[0] >= '0' && next->text[0] <= '9') {
      const bool less = LemmaIs(w, "менее"_w1251);
      in_word* neg = k > 1 ? words[k - 1] : nullptr;
      if (neg != nullptr && neg->cls == 'K' && LemmaIs(neg, "не"_w1251)) {
        SetClass(neg, kDeleted);
        RuSetTranslation(w, less ? "at least" : "at most");
      } else {
        RuSetTranslation(w, less ? "less than" : "more than");
      }
      changed = true;
      continue;
    }
    // учётная запись, the one word account: the dictionaries read the
    // adjective and the noun apart (account recording).
    if (w->cls == 'A' && (LemmaIs(w, "учётный"_w1251) || LemmaIs(w, "учетный"_w1251)) && next != nullptr &&
        next->cls == 'N' && LemmaIs(next, "запись"_w1251)) {
      SetClass(w, kDeleted);
      RuSetTranslation(next, "account");
      changed = true;
      continue;
    }
    if (LemmaIs(w, "каждый"_w1251) && next != nullptr && (next->cls == 'N' || next->cls == 'A')) {
      SetClass(w, 'A');
      RuSetTranslation(w, "each");
      changed = true;
      continue;
    }
    if (LemmaIs(w, "свой"_w1251) && owner != nullptr) {
      RuSetTranslation(w, owner);
      changed = true;
      continue;
    }
    // пожалуйста, which a dictionary lists as a noun, is the word of a
    // request: no article before it, and English sets no comma after it
    // before the command (Please wait).
    if (LemmaIs(w, "пожалуйста"_w1251) && w->cls == 'N') {
      SetClass(w, 'D');
      RuSetTranslation(w, "please");
      in_word* before = words[k - 1];
      if (before != nullptr && (before->cls == 'T' || before->cls == 't') && before->text[0] == '\0')
        SetClass(before, kDeleted);
      in_word* verb = k + 2 < word_count ? words[k + 2] : nullptr;
      if (next != nullptr && next->cls == ',' && verb != nullptr && verb->cls == 'V' &&
          GbHas(verb, kAgrFlags, kFlImperative))
        SetClass(next, kDeleted);
      changed = true;
      continue;
    }
    // имя файла: English names it as one noun, the file name.
    if (w->cls == 'N' && LemmaIs(w, "имя"_w1251)) {
      // Past the "of" and the article place the analysis put before the
      // genitive.
      int j = k + 1;
      while (j + 1 < word_count && words[j] != nullptr && words[j]->text[0] == '\0' &&
             (words[j]->cls == 'P' || words[j]->cls == 'T' || words[j]->cls == 't'))
        ++j;
      in_word* file = words[j];
      if (j + 1 < word_count && file != nullptr && file->cls == 'N' && LemmaIs(file, "файл"_w1251) &&
          GbHas(file, kAgrCase, kCaseBitGenitive) && GbZero(file, kAgrNumber)) {
        RuSetTranslation(w, "file name");
        for (int d = k + 1; d <= j; ++d) SetClass(words[d], kDeleted);
        changed = true;
        continue;
      }
    }
    // The adverb дома is where one is (at home); "home" alone is where one
    // goes, which домой says.
    // After an adjective it is the plural of дом that the analysis missed.
    if (w->cls == 'D' && LemmaIs(w, "дома"_w1251) && words[k - 1] != nullptr && words[k - 1]->cls != 'A') {
      RuSetTranslation(w, "at home");
      changed = true;
      continue;
    }
    if (w->cls == 'N' && LemmaIs(w, "завтра"_w1251)) {
      SetClass(w, 'D');
      RuSetTranslation(w, "tomorrow");
      changed = true;
    }
  }
  if (changed) RebuildSentence();
}

bool CRuEnParser::ReadsAsLabel() const {
  if (sentence_mark == 10) return true;
  // A menu item that opens a dialog (Копировать папку…) and a short field
  // name before its value (Найти текст:) are labels too; a longer line
  // before a colon introduces what follows as a sentence would.
  if (sentence_mark != ':' && static_cast<unsigned char>(sentence_mark) != static_cast<unsigned char>("…"_w1251[0]))
    return false;
  int written = 0;
  for (int k = 1; k + 1 < word_count; ++k) written += words[k]->text[0] != '\0' ? 1 : 0;
  return written <= (sentence_mark == ':' ? 3 : 5);
}

void CRuEnParser::ArticleAfterOf() {
  if (ReadsAsLabel()) return;  // a label takes no articles
  for (int k = 1; k + 2 < word_count; ++k) {
    const in_word* of = words[k];
    const in_word* n = words[k + 1];
    if (of->cls != 'P' || of->text[0] != '\0' || std::strcmp(TranOf(of), FromRuText(FromRuWord::kOf)) != 0 ||
        n->cls != 'N' || !TakesIndefinite(n) || Has(n, ru::kAbstractNoun) || Has(n, ru::kProperNoun) ||
        Has(n, ru::kHasArticle))
      continue;
    if (in_word* t = RuInsert(k + 1, 'T', "")) Set(t, ru::kDefinite);
    ++k;
  }
}

void CRuEnParser::ArticleAfterIndirectObject() {
  if (ReadsAsLabel()) return;
  bool changed = false;
  for (int k = 1; k + 3 < word_count; ++k) {
    if (words[k]->cls != 'V' || words[k + 1]->cls != 'M') continue;
    // Only a personal pronoun: some determiners share its class (некоторые).
    static constexpr const char* kPersons[] = {"i", "you", "he", "she", "we", "they"};
    bool person = false;
    for (const char* p : kPersons) person = person || std::strcmp(TranOf(words[k + 1]), p) == 0;
    if (!person) continue;
    int n = k + 2;
    bool determined = false;
    for (; n + 1 < word_count && (words[n]->cls == 'A' || words[n]->cls == 'O'); ++n)
      determined = determined || IsPossessiveOrDemonstrative(words[n]) || IsAll(words[n]);
    const in_word* noun = words[n];
    if (determined || noun->cls != 'N' || Has(noun, ru::kProperNoun) || Has(noun, ru::kHasArticle) ||
        Has(noun, ru::kUncountable) || (GbSet(noun, kAgrCase) && !GbHas(noun, kAgrCase, kCaseBitAccusative)) ||
        IsPerson(noun))
      continue;
    if (in_word* t = RuInsert(k + 2, 'T', "")) Set(t, ru::kDefinite);
    changed = true;
    k = n;
  }
  if (changed) RebuildSentence();
}

void CRuEnParser::ArticleAfterPreposition() {
  if (ReadsAsLabel()) return;  // a label takes no articles
  bool changed = false;
  for (int k = 1; k + 2 < word_count; ++k) {
    const in_word* p = words[k];
    if (p->cls != 'P' || p->text[0] == '\0' || LemmaIs(p, "по"_w1251)) continue;
    int n = k + 1;
    bool determined = false;
    for (; n < word_count && (words[n]->cls == 'A' || words[n]->cls == 'O'); ++n)
      determined = determined || IsPossessiveOrDemonstrative(words[n]) || IsAll(words[n]) ||
                   LemmaIs(words[n], "какой"_w1251) || LemmaIs(words[n], "такой"_w1251) ||
                   LemmaIs(words[n], "который"_w1251) || LemmaIs(words[n], "другой"_w1251) ||
                   std::strcmp(TranOf(words[n]), "this") == 0;
    if (n >= word_count) break;
    if (determined) continue;
    in_word* noun = words[n];
    const bool as = std::strcmp(TranOf(p), "as") == 0;
    // в виде таблицы: the genitive after в виде names one of a kind; its
    // ending in -ы, -и, -а, -я is the singular's, not the plural the
    // nominative reading gave (as a table).
    if (as && noun->cls == 'N' && Gb(noun, kAgrNumber) == 2) {
      const std::size_t len = std::strlen(noun->text);
      const auto last = static_cast<unsigned char>(len > 1 ? noun->text[len - 1] : '\0');
      if (last == "ы"_c1251 || last == "и"_c1251 || last == "а"_c1251 || last == "я"_c1251) {
        SetGb(noun, kAgrNumber, 0);
        Clear(noun, ru::kPlural);
      }
    }
    // A mass takes no article there (as text).
    if (as && IsEnglishMass(TranOf(noun))) continue;
    // A person is rather one of many or someone's (with a friend, with my
    // father) than the one in front of the reader; not every person's noun
    // is marked animate.
    if (IsPerson(noun) || noun->cls != 'N' || !TakesIndefinite(noun) || Has(noun, ru::kAbstractNoun) ||
        Has(noun, ru::kProperNoun) ||
        Has(noun, ru::kHasArticle) || static_cast<unsigned char>(noun->mark) == zq::cls::kUnknownCapital ||
        isruansiupper(TextAt(noun, 0)) != 0)
      continue;
    // A number after the noun names which one (on page 5): no article.
    if (n + 1 < word_count && std::strchr("QH#", words[n + 1]->cls) != nullptr) continue;
    // в виде списка: as a list, one of a kind.
    if (in_word* t = RuInsert(k + 1, 'T', "")) Set(t, as ? ru::kIndefinite : ru::kDefinite);
    changed = true;
    k = n;
  }
  if (changed) RebuildSentence();
}

short CRuEnParser::PostTransfer() {
  if (queue == nullptr || cls_string == nullptr) return rebuild;
  fromru_result = -1;
  // находиться and являться are "be" in a statement (The files were in
  // the folder): the copula's forms and its negation without do.
  for (in_word* w = first_word(queue); w != nullptr; w = next_word(w))
    if (w->cls == 'V' && Gb(w, kAgrPerson) != 0 && std::strcmp(TranslationOf(w), "be") == 0) SetClass(w, 'X');
  RebuildSentence();
  word_count = GroupPhrases(queue, words, cls_string);
  if (word_count == 0) {
    RebuildSentence();
    return rebuild;
  }
  static const RuleRowIndex& kPost1Index = zq::rules::CompiledRowIndex<zq::ruen::kPostTran1Rows>();
  RuRunTable(zq::ruen::kPostTran1Rows, kPost1Index,
             [this](const RuleRow& r, RuleMatch& m) { return RuEnPostTransferCase(1, r, m); });
  Ungroup();
  RebuildSentence();
  TraceStage("post-transfer groups");

  SubjectAfterVerb();
  ReflexiveAsPassive();
  PurposeWithTo();
  // Не показывать окно: a line that opens with a negated infinitive tells
  // the reader what not to do (Do not show the window).
  if (word_count > 3 && words[1]->cls == 'K' && LemmaIs(words[1], "не"_w1251) && words[2]->cls == 'V' &&
      GbZero(words[2], kAgrPerson) && GbZero(words[2], kAgrNumber) && GbZero(words[2], kAgrTense) &&
      GbZero(words[2], kAgrFlags))
    OrGb(words[2], kAgrFlags, kFlImperative);
  RuRunWordTable(zq::ruen::kPostTran2Rows,
                 [this](const RuleRow& r, RuleMatch& m) { return RuEnPostTransferCase(2, r, m); });
  ManageAsCommand();
  WhenDoing();
  GenitiveAsModifier();
  DefaultBeforeItsNoun();
  NameBeforeItsKind();
  CouldNotDo();
  QuestionWordAndInfinitive();
  WorthDoing();
  NoArticleBeforeState();
  NoArticleOnHeading();
  ThereIs();
  GenericPluralObject();
  TheseAndThose();
  QuestionWithDo();
  SureThat();
  FromRuPairLinks();
  StatesWithBe();
  NoArticleBeforeTheSame();
  SuchA();
  NoneAfterItsNoun();
  TerseStatusLabel();
  LowerDisplacedFirstWord();
  const short result = rebuild;
  RebuildSentence();
  return result;
}

void CRuEnParser::NoArticleOnHeading() {
  // A noun phrase before a colon is a heading or a field's label
  // (Предупреждение: ..., Коэффициент масштабирования:): no article.
  if (word_count > 4 && (words[1]->cls == 'T' || words[1]->cls == 't') && words[1]->text[0] == '\0') {
    int k = 2;
    bool noun = false;
    while (k + 1 < word_count && (std::strchr("AON", words[k]->cls) != nullptr ||
                                  (words[k]->text[0] == '\0' && std::strchr("PTt", words[k]->cls) != nullptr))) {
      noun = noun || words[k]->cls == 'N';
      ++k;
    }
    if (noun && (words[k]->cls == ':' || (k + 1 == word_count && sentence_mark == ':'))) {
      SetClass(words[1], zq::cls::kDeleted);
      RebuildSentence();
      return;
    }
  }
  if (sentence_mark != '.' || !HeadingNounPhrase(words, cls_string, word_count)) return;
  SetClass(words[1], zq::cls::kDeleted);
  RebuildSentence();
}

void CRuEnParser::ThereIs() {
  if (word_count < 4) return;
  int be = 0;
  for (int k = 1; k + 1 < word_count && be == 0; ++k)
    if (words[k]->cls == 'X' && (std::strcmp(words[k]->text, "есть"_w1251) == 0 ||
                                 (k == 1 && std::strcmp(words[k]->text, "Есть"_w1251) == 0)))
      be = k;
  if (be == 0) return;
  // The thing: the noun phrase after есть, or the one the sentence opens
  // with when a place follows (В папке есть файлы: Files are in the folder).
  auto phrase = [this](int k, int* last) {
    if (k + 1 < word_count && (words[k]->cls == 'T' || words[k]->cls == 't') && words[k]->text[0] == '\0') ++k;
    while (k + 1 < word_count && (words[k]->cls == 'A' || words[k]->cls == 'O')) ++k;
    *last = k;
    return k + 1 < word_count && words[k]->cls == 'N' && words[k]->prefix_tran[0] == '\0';
  };
  int noun = 0;
  int from = 0;
  if (be == 1 && phrase(2, &noun)) {
    from = 2;
  } else if (be > 1 && phrase(1, &noun) && noun + 1 == be && words[be + 1]->cls == 'P') {
    from = 1;
    RuMove(1, be);
    be = 1;
    ++noun;
    from = 2;
  } else {
    return;
  }
  in_word* x = words[be];
  in_word* n = words[noun];
  const bool plural = Gb(n, kAgrNumber) == 1 && !Has(n, ru::kUncountable);
  RuSetTranslation(x, plural ? "are" : "is");
  for (int a : {kAgrNumber, kAgrTense, kAgrPerson}) x->agr[a] = 0;
  RuSetPreText(x, "there ");
  in_word* t = words[from];
  if ((t->cls == 'T' || t->cls == 't') && t->text[0] == '\0' && TranOf(t)[0] == '\0') {
    if (plural || Has(n, ru::kUncountable)) {
      SetClass(t, kDeleted);
    } else {
      Clear(t, ru::kDefinite);
      Set(t, ru::kIndefinite);
    }
  }
  RebuildSentence();
}

void CRuEnParser::GenericPluralObject() {
  if (sentence_mark == '?') return;
  bool changed = false;
  for (int k = 1; k + 2 < word_count; ++k) {
    const in_word* v = words[k];
    if (v->cls != 'V' || Gb(v, kAgrPerson) == 0 || GbHas(v, kAgrFlags, kFlImperative) ||
        (Gb(v, kAgrTense) != 0 &&
         (Gb(v, kAgrAspect) != 0 || (!Has(v, ru::kImperfectiveOnly) && !zq::GrTest(v->gram, zq::kGrNotPerfective)))))
      continue;
    in_word* t = words[k + 1];
    if ((t->cls != 'T' && t->cls != 't') || t->text[0] != '\0' || TranOf(t)[0] != '\0' || !Has(t, ru::kDefinite))
      continue;
    int j = k + 2;
    bool determined = false;
    for (; j + 1 < word_count && (words[j]->cls == 'A' || words[j]->cls == 'O'); ++j)
      determined = determined || IsPossessiveOrDemonstrative(words[j]) || IsAll(words[j]);
    if (determined || j + 1 >= word_count) continue;
    const in_word* n = words[j];
    const in_word* after = words[j + 1];
    if (n->cls != 'N' || Gb(n, kAgrNumber) == 0 || !GbHas(n, kAgrCase, kCaseBitAccusative) ||
        Has(n, ru::kUncountable) || Has(n, ru::kProperNoun) || Has(n, ru::kHasArticle) ||
        (after->cls == 'P' && after->text[0] == '\0'))
      continue;
    SetClass(t, kDeleted);
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CRuEnParser::TheseAndThose() {
  for (int k = 1; k + 2 < word_count; ++k) {
    in_word* d = words[k];
    if (d->cls != 'A') continue;
    const char* tran = TranOf(d);
    const bool near = std::strcmp(tran, "this") == 0;
    if (!near && std::strcmp(tran, "that") != 0) continue;
    int j = k + 1;
    while (j + 1 < word_count && (words[j]->cls == 'A' || words[j]->cls == 'O')) ++j;
    const in_word* n = words[j];
    if (n->cls != 'N' || Gb(n, kAgrNumber) == 0 || Has(n, ru::kUncountable) || Has(n, ru::kPluralOnly)) continue;
    // An ambiguous number (эти книги or этой книги) is the demonstrative's own.
    if (Gb(n, kAgrNumber) == 2 && Gb(d, kAgrNumber) != 1) continue;
    RuSetTranslation(d, near ? "these" : "those");
  }
}

void CRuEnParser::QuestionWithDo() {
  if (sentence_mark != '?' || word_count < 4) return;
  int k = 1;
  if (words[1]->cls == 'D' &&
      (LemmaIs(words[1], "где"_w1251) || LemmaIs(words[1], "когда"_w1251) || LemmaIs(words[1], "куда"_w1251) ||
       LemmaIs(words[1], "почему"_w1251) || LemmaIs(words[1], "зачем"_w1251)))
    k = 2;
  // The subject: a pronoun, or a noun with its article and adjectives.
  const int subject = k;
  if (words[k]->cls == 'R') {
    if (LemmaIs(words[k], "кто"_w1251) || LemmaIs(words[k], "что"_w1251)) return;
    ++k;
  } else {
    while (k < word_count && (words[k]->cls == 'T' || words[k]->cls == 'A' || words[k]->cls == 'O')) ++k;
    if (k >= word_count || words[k]->cls != 'N') return;
    ++k;
  }
  // An adverb after the subject stays there (Do you really want ...?).
  while (k + 1 < word_count && words[k]->cls == 'D') ++k;
  if (k + 1 >= word_count) return;
  in_word* v = words[k];
  const unsigned char tense = Gb(v, kAgrTense), person = Gb(v, kAgrPerson), number = Gb(v, kAgrNumber);
  const bool auxiliary =
      (v->cls == 'X' && tense < 2 && (std::strcmp(TranslationOf(v), "be") == 0 || std::strcmp(TranslationOf(v), "do") == 0)) ||
      v->cls == 'x' || v->cls == 'Y';
  if (auxiliary) {
    // Файл открыт? Is the file open? Он будет работать? Will he work?
    RuMove(subject, k, 1);
    RebuildSentence();
    return;
  }
  if (v->cls != 'V' || person == 0 || tense > 1 || GbHas(v, kAgrFlags, kFlImperative) ||
      std::strcmp(TranslationOf(v), "be") == 0)
    return;
  SetGb(v, kAgrTense, 0);
  SetGb(v, kAgrPerson, 0);
  SetGb(v, kAgrNumber, 0);
  if (in_word* d = RuInsert(subject, 'X', "do")) {
    SetGb(d, kAgrTense, tense);
    SetGb(d, kAgrPerson, person);
    SetGb(d, kAgrNumber, number);
  }
  RebuildSentence();
}

void CRuEnParser::NoArticleBeforeState() {
  bool changed = false;
  for (int k = 1; k + 3 < word_count; ++k) {
    in_word* be = words[k];
    in_word* t = words[k + 1];
    in_word* a = words[k + 2];
    in_word* after = words[k + 3];
    // будет доступен: a short adjective after be says a state and has no
    // noun for an article (The file will be available).
    if (be == nullptr || be->cls != 'X' || t == nullptr || t->cls != 'T' || a == nullptr || a->cls != 'A' ||
        !GbSet(a, kAgrShort) || after == nullptr || after->cls == 'N' || after->cls == 'A')
      continue;
    SetClass(t, zq::cls::kDeleted);
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CRuEnParser::QuestionWordAndInfinitive() {
  if (sentence_mark != '?' || word_count < 4) return;
  in_word* q = words[1];
  in_word* v = words[2];
  if (q->cls != 'D' || v->cls != 'V' || Gb(v, kAgrPerson) != 0 || GbHas(v, kAgrFlags, kFlImperative)) return;
  static constexpr struct {
    const char* russian;
    const char* english;
  } kAsking[] = {{"как"_w1251, "how do"},
                 {"где"_w1251, "where do"},
                 {"куда"_w1251, "where do"},
                 {"когда"_w1251, "when do"},
                 {"зачем"_w1251, "why do"}};
  for (const auto& a : kAsking)
    if (LemmaIs(q, a.russian)) {
      // A capital in a translation marks the start of another class's
      // senses: the pronoun goes in front of the verb instead.
      SetTranslation(q, a.english);
      RuPrependPreText(words[2], "I ");
      return;
    }
}

void CRuEnParser::WorthDoing() {
  // стоит before a place is where something stands (Он стоит у окна);
  // before a price it costs, which the dictionary's first sense says.
  bool changed = false;
  for (int k = 1; k + 2 < word_count; ++k) {
    in_word* w = words[k];
    in_word* p = words[k + 1];
    if (w->cls != 'V' || !LemmaIs(w, "стоить"_w1251) || p->cls != 'P') continue;
    static constexpr const char* kPlaces[] = {"у"_w1251,      "на"_w1251,    "в"_w1251,     "перед"_w1251,
                                              "возле"_w1251,  "около"_w1251, "рядом"_w1251, "за"_w1251,
                                              "под"_w1251,    "над"_w1251,   "между"_w1251};
    for (const char* place : kPlaces)
      if (LemmaIs(p, place)) {
        RuSetTranslation(w, "stand");
        changed = true;
        break;
      }
  }
  if (changed) RebuildSentence();
  if (word_count < 5) return;
  // Не стоит удалять файл: the advice not to (You should not delete the
  // file); the negation has already taken its do.
  int k = 1;
  bool negated = false;
  if (word_count > 6 && words[1]->cls == 'X' && std::strcmp(TranslationOf(words[1]), "do") == 0 &&
      words[2]->cls == 'K' && LemmaIs(words[2], "не"_w1251)) {
    k = 3;
    negated = true;
  }
  in_word* w = words[k];
  if (k + 2 >= word_count || w->cls != 'V' || !LemmaIs(w, "стоить"_w1251) || Gb(w, kAgrTense) != 0 ||
      words[k + 1]->cls != 'B' ||
      words[k + 2]->cls != 'V' || Gb(words[k + 2], kAgrPerson) != 0)
    return;
  // Стоит сохранить файл: advice to the reader, You should save the file;
  // should has no forms to make.
  SetTranslation(w, negated ? "should not" : "should");
  for (int a : {kAgrNumber, kAgrTense, kAgrPerson}) w->agr[a] = 0;
  RuSetPreText(w, "you ");
  SetClass(words[k + 1], zq::cls::kDeleted);
  if (negated) {
    SetClass(words[1], zq::cls::kDeleted);
    SetClass(words[2], zq::cls::kDeleted);
  }
  RebuildSentence();
}

void CRuEnParser::CouldNotDo() {
  bool changed = false;
  for (int k = 1; k + 2 < word_count; ++k) {
    in_word* aux = words[k];
    in_word* no = words[k + 1];
    in_word* v = words[k + 2];
    if (aux == nullptr || aux->cls != 'X' || std::strcmp(TranslationOf(aux), "do") != 0 || no == nullptr ||
        no->cls != 'K' || v == nullptr || v->cls != 'V')
      continue;
    const bool past = Gb(aux, kAgrTense) == 1;
    const bool succeed = LemmaIs(v, "удаться"_w1251) || (!past && LemmaIs(v, "удаваться"_w1251));
    if (!succeed && !LemmaIs(v, "мочь"_w1251)) continue;
    if (Gb(aux, kAgrTense) > 1) continue;
    // The modal has no forms of its own to make: written as it stands
    // (could not, cannot).
    SetTranslation(aux, past ? "could" : "cannot");
    if (!past) SetClass(no, zq::cls::kDeleted);
    for (int a : {kAgrNumber, kAgrTense, kAgrPerson}) aux->agr[a] = 0;
    SetClass(v, zq::cls::kDeleted);
    if (k + 3 < word_count && words[k + 3]->cls == 'B') SetClass(words[k + 3], zq::cls::kDeleted);
    changed = true;
  }
  // может, мог before an infinitive: the modal as it stands (He can open
  // the file), not "is able to".
  for (int k = 1; k + 2 < word_count; ++k) {
    in_word* v = words[k];
    if ((v->cls != 'V' && v->cls != 'U') || !LemmaIs(v, "мочь"_w1251) || Gb(v, kAgrPerson) == 0 ||
        Gb(v, kAgrTense) > 1 ||
        words[k + 1]->cls != 'B' || words[k + 2]->cls != 'V' || Gb(words[k + 2], kAgrPerson) != 0 ||
        words[k - 1]->cls == 'K')
      continue;
    SetClass(v, 'X');
    SetTranslation(v, Gb(v, kAgrTense) == 1 ? "could" : "can");
    for (int a : {kAgrNumber, kAgrTense, kAgrPerson}) v->agr[a] = 0;
    SetClass(words[k + 1], zq::cls::kDeleted);
    changed = true;
  }
  // нельзя before an infinitive that opens the sentence says what cannot
  // be done, not that it is impossible.
  if (word_count > 3 && words[1]->cls == 'D' && LemmaIs(words[1], "нельзя"_w1251) && words[2]->cls == 'V' &&
      Gb(words[2], kAgrPerson) == 0) {
    SetTranslation(words[1], "cannot");
    changed = true;
  }
  // Этот файл нельзя открыть: the thing named before нельзя is what cannot
  // be done to (This file cannot be opened).
  for (int k = 2; k + 3 < word_count; ++k) {
    in_word* v = words[k + 2];
    if (words[k]->cls != 'D' || !LemmaIs(words[k], "нельзя"_w1251) || words[k - 1]->cls != 'N' ||
        words[k + 1]->cls != 'B' || v->cls != 'V' || Gb(v, kAgrPerson) != 0 || v->entry_cls != 'V' ||
        std::strchr("*,;:", words[k + 3]->cls) == nullptr)
      continue;
    SetTranslation(words[k], "cannot be");
    SetClass(words[k + 1], zq::cls::kDeleted);
    SetClass(v, 'E');
    for (int a : {kAgrNumber, kAgrTense, kAgrPerson}) v->agr[a] = 0;
    SetGb(v, kAgrPassive, 1);
    SetGb(v, kAgrShort, 1);
    changed = true;
  }
  // Невозможно открыть файл: the message of an action that failed, as
  // English software writes it most often.
  if (word_count > 4 && (words[1]->cls == 'D' || words[1]->cls == 'A') &&
      (LemmaIs(words[1], "невозможно"_w1251) || LemmaIs(words[1], "невозможный"_w1251)) && words[2]->cls == 'B' &&
      words[3]->cls == 'V' && Gb(words[3], kAgrPerson) == 0) {
    SetClass(words[1], 'D');
    SetTranslation(words[1], "could not");
    SetClass(words[2], zq::cls::kDeleted);
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CRuEnParser::WhenDoing() {
  bool changed = false;
  for (int k = 1; k + 2 < word_count; ++k) {
    in_word* at = words[k];
    // для before the noun of an action is its purpose: for doing it (Папка
    // для сохранения файлов: Folder for saving files).
    const bool purpose = at->cls == 'P' && LemmaIs(at, "для"_w1251);
    if (at->cls != 'P' || (!LemmaIs(at, "при"_w1251) && !purpose)) continue;
    int j = k + 1;
    in_word* place = nullptr;
    if ((words[j]->cls == 'T' || words[j]->cls == 't') && words[j]->text[0] == '\0' && TranOf(words[j])[0] == '\0')
      place = words[j++];
    if (j + 1 >= word_count) continue;
    in_word* act = words[j];
    if (act->cls != 'N' || !GbZero(act, kAgrNumber)) continue;
    // The sense the lexical choice would take: up to its first mark.
    char first[kTranBufSize];
    strncpy0(first, TranOf(act), kTranBufMax);
    first[std::strcspn(first, ";/[0123456789")] = '\0';
    const char* blank = std::strchr(first, ' ');
    const std::size_t word = blank != nullptr ? static_cast<std::size_t>(blank - first) : std::strlen(first);
    // The commonest actions of help text, whose nouns the dictionaries
    // give as the name of the thing done (нажатие: click, запуск: startup).
    static constexpr struct {
      const char* noun;
      const char* doing;
    } kDoing[] = {
        {"запуск"_w1251, "starting"},       {"выбор"_w1251, "selecting"},       {"нажатие"_w1251, "clicking"},
        {"использование"_w1251, "using"},   {"работа"_w1251, "working"},        {"создание"_w1251, "creating"},
        {"получение"_w1251, "receiving"},   {"открытие"_w1251, "opening"},      {"печать"_w1251, "printing"},
        {"отправка"_w1251, "sending"},      {"загрузка"_w1251, "loading"},      {"изменение"_w1251, "changing"},
        {"чтение"_w1251, "reading"},        {"подключение"_w1251, "connecting"}, {"щелчок"_w1251, "clicking"},
        {"попытка"_w1251, "trying"},        {"выполнение"_w1251, "running"},    {"проверка"_w1251, "checking"},
        {"выход"_w1251, "exiting"},         {"удаление"_w1251, "deleting"},     {"экспорт"_w1251, "exporting"},
        {"импорт"_w1251, "importing"},      {"сравнение"_w1251, "comparing"},   {"поиск"_w1251, "searching"},
        {"перемещение"_w1251, "moving"},    {"обработка"_w1251, "processing"},  {"запись"_w1251, "writing"},
        {"вызов"_w1251, "calling"},         {"ввод"_w1251, "entering"},         {"добавление"_w1251, "adding"},
        {"закрытие"_w1251, "closing"},      {"сохранение"_w1251, "saving"},     {"копирование"_w1251, "copying"},
        {"установка"_w1251, "installing"},  {"обновление"_w1251, "updating"},   {"переименование"_w1251, "renaming"},
        {"рисование"_w1251, "drawing"},     {"редактирование"_w1251, "editing"}, {"отключение"_w1251, "disabling"},
        {"включение"_w1251, "enabling"},    {"анализ"_w1251, "parsing"},        {"разбор"_w1251, "parsing"},
        {"инициализация"_w1251, "initializing"}, {"распаковка"_w1251, "unpacking"}, {"создании"_w1251, "creating"},
    };
    const char* doing = nullptr;
    for (const auto& d : kDoing)
      if (LemmaIs(act, d.noun)) doing = d.doing;
    // A phrase entry (удалении файлов: deleting files) keeps its own words.
    if (doing == nullptr || blank != nullptr) {
      if (word < 5 || std::strncmp(first + word - 3, "ing", 3) != 0) continue;
      doing = first;
    }
    RuSetTranslation(act, doing);
    if (place != nullptr) SetClass(place, kDeleted);
    const in_word* before = words[k - 1];
    if (purpose)
      RuSetTranslation(at, "for");
    else if (before->cls == 'N' && (LemmaIs(before, "ошибка"_w1251) || LemmaIs(before, "сбой"_w1251)))
      SetClass(at, kDeleted);
    else
      RuSetTranslation(at, "when");
    in_word* of = words[j + 1];
    // нажатие на кнопку: the click is on the thing clicked.
    const bool click = LemmaIs(act, "нажатие"_w1251) || LemmaIs(act, "щелчок"_w1251);
    if (click && of->cls == 'P' && (LemmaIs(of, "на"_w1251) || LemmaIs(of, "по"_w1251))) {
      SetClass(of, kDeleted);
      in_word* t = words[j + 2];
      if (j + 3 < word_count && (t->cls == 'T' || t->cls == 't') && t->text[0] == '\0') Set(t, ru::kDefinite);
    } else if (of->cls == 'P' && of->text[0] == '\0' && std::strcmp(TranOf(of), FromRuText(FromRuWord::kOf)) == 0) {
      SetClass(of, kDeleted);
      in_word* t = words[j + 2];
      if (j + 3 < word_count && (t->cls == 'T' || t->cls == 't') && t->text[0] == '\0') {
        Set(t, ru::kDefinite);
      } else if (j + 3 < word_count && t->cls == 'N' && GbHas(t, kAgrCase, kCaseBitGenitive)) {
        // A genitive in -а, -я, -ы, -и is a singular one (программы, not
        // the plural its nominative reading gave): the object it names is
        // a definite one.
        const std::size_t n = std::strlen(t->text);
        const auto last = static_cast<unsigned char>(n > 0 ? t->text[n - 1] : '\0');
        if (n > 1 && (last == "а"_c1251 || last == "я"_c1251 || last == "ы"_c1251 || last == "и"_c1251)) {
          SetGb(t, kAgrNumber, 0);
          Clear(t, ru::kPlural);
          if (in_word* the = RuInsert(j + 2, 'T', "")) Set(the, ru::kDefinite);
        } else if (std::strncmp(TranOf(t), "data", 4) == 0 && (TranOf(t)[4] == '\0' || TranOf(t)[4] == ';')) {
          // данных: English data takes no plural ending.
          SetGb(t, kAgrNumber, 0);
          Clear(t, ru::kPlural);
        }
      }
    }
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CRuEnParser::GenitiveAsModifier() {
  // Heads that count, measure or pick out a share: what follows them is
  // what is counted (number of files, part of the text), not a kind.
  static constexpr const char* kQuantities[] = {
      "количество"_w1251, "число"_w1251,     "множество"_w1251, "часть"_w1251,  "большинство"_w1251,
      "ряд"_w1251,        "половина"_w1251,  "пара"_w1251,      "много"_w1251,  "несколько"_w1251,
      "один"_w1251,       "каждый"_w1251,    "любой"_w1251,     "остаток"_w1251, "сумма"_w1251,
      "конец"_w1251,      "начало"_w1251,    "середина"_w1251,  "край"_w1251,   "копия"_w1251};
  bool changed = false;
  for (int k = 1; k + 3 < word_count; ++k) {
    in_word* head = words[k];
    in_word* of = words[k + 1];
    if (head->cls != 'N' || of->cls != 'P' || of->text[0] != '\0' ||
        std::strcmp(TranOf(of), FromRuText(FromRuWord::kOf)) != 0 || Has(head, ru::kTakesGenitive))
      continue;
    bool counts = false;
    for (const char* q : kQuantities) counts = counts || LemmaIs(head, q);
    if (counts) continue;
    int j = k + 2;
    in_word* place = nullptr;
    if ((words[j]->cls == 'T' || words[j]->cls == 't') && words[j]->text[0] == '\0' && TranOf(words[j])[0] == '\0')
      place = words[j++];
    if (j + 1 >= word_count) continue;
    in_word* mod = words[j];
    const in_word* after = words[j + 1];
    if (mod->cls != 'N' || !GbHas(mod, kAgrCase, kCaseBitGenitive) || mod->prefix_tran[0] != '\0' ||
        Has(mod, ru::kProperNoun) || isruansiupper(TextAt(mod, 0)) != 0 || (TextAt(mod, 0) & 0x80) == 0)
      continue;
    // A masculine noun whose genitive is also its accusative (брата,
    // пользователя) is a living being, whatever its entry says; a label
    // names such a one's things as a kind (Папка пользователя: User folder).
    const bool person = IsPerson(mod) || (sentence_mark != 10 && mod->agr[kAgrCase] ==
                                                                     (kCaseBitGenitive | kCaseBitAccusative));
    if (person && !GbZero(mod, kAgrNumber)) continue;
    // Ошибка сохранения файла: Error saving the file, the action that
    // failed named by its -ing form.
    if (LemmaIs(head, "ошибка"_w1251) && mod->cls == 'N' && GbHas(mod, kAgrCase, kCaseBitGenitive)) {
      char first[kTranBufSize];
      FirstTranslation(mod, first);
      const std::size_t n = std::strlen(first);
      if (n > 4 && std::strcmp(first + n - 3, "ing") == 0 && std::strchr(first, ' ') == nullptr) {
        SetClass(of, kDeleted);
        if (place != nullptr) SetClass(place, kDeleted);
        // Its own genitive is the object of the -ing form: Error saving the
        // file.
        in_word* ofNext = words[j + 1];
        if (ofNext->cls == 'P' && ofNext->text[0] == '\0' &&
            std::strcmp(TranOf(ofNext), FromRuText(FromRuWord::kOf)) == 0)
          SetClass(ofNext, kDeleted);
        RebuildSentence();
        changed = true;
        continue;
      }
    }
    // The modifier must be the whole of the genitive: a word after it that
    // belongs to it (a further genitive, a name, a number, a second noun
    // joined by a conjunction) keeps "of".
    if (std::strchr("NPCQH#AO", after->cls) != nullptr && !(after->cls == 'P' && after->text[0] != '\0')) continue;
    if (static_cast<unsigned char>(after->cls) == zq::cls::kUnknownCapital) continue;
    // A noun of action keeps the preposition after it as its own
    // (подключения к серверу: connection to the server), so it stays behind
    // its head with it.
    const std::size_t len = std::strlen(mod->text);
    if (after->cls == 'P' && len > 3 && std::strcmp(mod->text + len - 2, "ия"_w1251) == 0) continue;
    if (person) {
      // книга брата: the brother's book. The owner's article place stands
      // for the whole phrase; a determiner of the head's keeps "of".
      int start = k;
      bool determined = false;
      while (start > 1 && (words[start - 1]->cls == 'A' || words[start - 1]->cls == 'O')) {
        --start;
        determined = determined || IsPossessiveOrDemonstrative(words[start]) || IsAll(words[start]);
      }
      if (determined) continue;
      in_word* own = words[start - 1];
      const bool ownPlace = (own->cls == 'T' || own->cls == 't') && own->text[0] == '\0' && TranOf(own)[0] == '\0';
      in_word* mark = RuInsert(j + 1, 'P', "'s");
      if (mark == nullptr) continue;
      mark->subkind = zq::kSubBlank;
      std::swap(mod->subkind, words[start]->subkind);
      if (place != nullptr) std::swap(place->subkind, mod->subkind);
      RuMove(start, place != nullptr ? j - 1 : j, place != nullptr ? 3 : 2);
      SetClass(of, kDeleted);
      if (ownPlace) SetClass(own, kDeleted);
      RebuildSentence();
      changed = true;
      continue;
    }
    SetClass(of, kDeleted);
    if (place != nullptr) SetClass(place, kDeleted);
    // A noun in front of another is written in the singular: the file list.
    if (!Has(mod, ru::kPluralOnly)) {
      SetGb(mod, kAgrNumber, 0);
      Clear(mod, ru::kPlural);
    }
    // The modifier takes the head's place, its glue to the word before too
    // (подсказок/завершения слов: hints/word completions).
    std::swap(mod->subkind, head->subkind);
    RuMove(k, j, 1);
    RebuildSentence();
    changed = true;
  }
  if (changed) RebuildSentence();
}

namespace {

// Whether a finite verb says that its subject happens, appears or stays,
// so that a noun after it is the subject, never its object: a -ся verb or
// one of the verbs of happening that take no object.
bool TellsOfItsSubject(const in_word* v) {
  const char* lemma = v->lemma != nullptr && v->lemma[0] != '\0' ? v->lemma : v->text;
  const std::size_t n = std::strlen(lemma);
  if (n > 4 && (std::strcmp(lemma + n - 2, "ся"_w1251) == 0 || std::strcmp(lemma + n - 2, "сь"_w1251) == 0))
    return true;
  static constexpr const char* kHappening[] = {
      "произойти"_w1251,   "происходить"_w1251, "возникнуть"_w1251, "возникать"_w1251, "случиться"_w1251,
      "существовать"_w1251, "отсутствовать"_w1251, "наступить"_w1251, "пропасть"_w1251, "исчезнуть"_w1251,
      "поступить"_w1251,  "прийти"_w1251,
  };
  for (const char* h : kHappening)
    if (LemmaIs(v, h)) return true;
  return false;
}

}  // namespace

void CRuEnParser::NewSubjectArticle(in_word* group) {
  // The group's first word is its article place; its noun closes it (a
  // longer group keeps its article).
  // While grouped, the article place carries the group's class and keeps
  // its own in old_cls.
  if (group == nullptr || group->text[0] != '\0' ||
      (group->cls != 'T' && group->cls != 't' && group->old_cls != 'T' && group->old_cls != 't'))
    return;
  const in_word* n = group->head;
  if (n == nullptr || n->cls != 'N' || group->grp_last != n || Has(n, ru::kProperNoun)) return;
  Clear(group, ru::kDefinite);
  if (TakesIndefinite(n))
    Set(group, ru::kIndefinite);
  else
    Clear(group, ru::kIndefinite);
}

void CRuEnParser::SubjectAfterVerb() {
  if (sentence_mark == '?' || word_count < 4) return;
  in_word* v = words[1];
  if (v->cls != 'V' || Gb(v, kAgrPerson) != 3 || GbHas(v, kAgrFlags, kFlImperative) || !TellsOfItsSubject(v)) return;
  // The subject: its article place, adjectives, the noun and the bare
  // genitives after it, up to a preposition, a comma or the end.
  int j = 2;
  bool determined = false;
  while (j + 1 < word_count && (words[j]->cls == 'T' || words[j]->cls == 't' || words[j]->cls == 'A' ||
                                words[j]->cls == 'O')) {
    determined = determined || IsPossessiveOrDemonstrative(words[j]);
    ++j;
  }
  in_word* n = words[j];
  if (n->cls != 'N' || Has(n, ru::kProperNoun)) return;
  int end = j + 1;
  for (;;) {
    // An "of" the transfer put in before a genitive (окно настроек) goes
    // with it.
    int k = end + 1 < word_count && words[end]->cls == 'P' && words[end]->text[0] == '\0' ? end + 1 : end;
    if (k != end && (words[k]->cls == 'T' || words[k]->cls == 't') && words[k]->text[0] == '\0') ++k;
    if (k + 1 >= word_count || words[k]->cls != 'N' || !GbHas(words[k], kAgrCase, kCaseBitGenitive)) break;
    end = k + 1;
  }
  // A quoted name after the subject is its own (метод "rsync"): it goes
  // with it.
  if (static_cast<unsigned char>(cls_string[end]) == "х"_c1251) {
    int close = end + 1;
    while (close + 1 < word_count && close < end + 6 && static_cast<unsigned char>(cls_string[close]) != "у"_c1251)
      ++close;
    if (static_cast<unsigned char>(cls_string[close]) != "у"_c1251) return;
    end = close + 1;
  }
  const auto after = static_cast<unsigned char>(cls_string[end]);
  if (std::strchr("*,;:P", after) == nullptr || after == 0) return;
  // The noun may be the subject: it can be in the nominative and agrees
  // with the verb in number.
  if (GbSet(n, kAgrCase) && !GbHas(n, kAgrCase, kCaseBitNominative)) return;
  const unsigned char number = Gb(n, kAgrNumber);
  if (number != 2 && number != Gb(v, kAgrNumber)) return;
  if (number == 2) SetGb(n, kAgrNumber, Gb(v, kAgrNumber));
  in_word* t = words[2];
  if ((t->cls == 'T' || t->cls == 't') && t->text[0] == '\0' && !determined && end == j + 1) {
    if (TakesIndefinite(n)) {
      Set(t, ru::kIndefinite);
      Clear(t, ru::kDefinite);
    } else {
      SetClass(t, kDeleted);
    }
  }
  RuMove(1, 2, end - 2);
  RebuildSentence();
}

void CRuEnParser::ReflexiveAsPassive() {
  // Verbs of documentation whose -ся says what is done to a thing (Формат
  // используется: The format is used); the dictionaries give their -ся
  // entries the senses of the intransitive verb (удаляться: retire), so
  // the English verb is named here.
  static constexpr struct {
    const char* reflexive;
    const char* verb;
  } kPassives[] = {
      {"использоваться"_w1251, "use"},      {"сохраняться"_w1251, "save"},      {"удаляться"_w1251, "delete"},
      {"создаваться"_w1251, "create"},      {"отображаться"_w1251, "display"},  {"показываться"_w1251, "show"},
      {"загружаться"_w1251, "load"},        {"поддерживаться"_w1251, "support"}, {"требоваться"_w1251, "require"},
      {"применяться"_w1251, "apply"},       {"обрабатываться"_w1251, "process"}, {"копироваться"_w1251, "copy"},
      {"записываться"_w1251, "write"},      {"задаваться"_w1251, "set"},         {"игнорироваться"_w1251, "ignore"},
      {"добавляться"_w1251, "add"},         {"заменяться"_w1251, "replace"},     {"проверяться"_w1251, "check"},
      {"пропускаться"_w1251, "skip"},       {"рекомендоваться"_w1251, "recommend"}, {"указываться"_w1251, "specify"},
      {"отправляться"_w1251, "send"},       {"устанавливаться"_w1251, "install"}, {"вызываться"_w1251, "call"},
      {"выполняться"_w1251, "perform"},     {"передаваться"_w1251, "transfer"},  {"генерироваться"_w1251, "generate"},
      {"определяться"_w1251, "determine"},  {"допускаться"_w1251, "allow"},      {"разрешаться"_w1251, "allow"},
      {"шифроваться"_w1251, "encrypt"},     {"экспортироваться"_w1251, "export"}, {"импортироваться"_w1251, "import"},
      {"храниться"_w1251, "store"},         {"назначаться"_w1251, "assign"},     {"настраиваться"_w1251, "configure"},
      {"запрашиваться"_w1251, "request"},   {"считываться"_w1251, "read"},       {"перезаписываться"_w1251, "overwrite"},
      {"выводиться"_w1251, "display"},      {"включаться"_w1251, "enable"},      {"отключаться"_w1251, "disable"},
  };
  // And those whose -ся is what a thing does by itself (Окно открывается:
  // The window opens), where the dictionaries give a person's senses
  // (greet, retire).
  static constexpr struct {
    const char* reflexive;
    const char* verb;
  } kByItself[] = {
      {"открываться"_w1251, "open"},      {"открыться"_w1251, "open"},     {"закрываться"_w1251, "close"},
      {"закрыться"_w1251, "close"},       {"запускаться"_w1251, "start"},  {"запуститься"_w1251, "start"},
      {"останавливаться"_w1251, "stop"},  {"остановиться"_w1251, "stop"},  {"завершаться"_w1251, "finish"},
      {"завершиться"_w1251, "finish"},
  };
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* v = words[k];
    if (v->cls != 'V' || Gb(v, kAgrPerson) == 0 || GbHas(v, kAgrFlags, kFlImperative)) continue;
    for (const auto& p : kByItself)
      if (LemmaIs(v, p.reflexive)) RuSetTranslation(v, p.verb);
  }
  bool changed = false;
  for (int k = 2; k + 1 < word_count; ++k) {
    in_word* v = words[k];
    if (v->cls != 'V' || Gb(v, kAgrPerson) != 3 || Gb(v, kAgrTense) > 1 || GbHas(v, kAgrFlags, kFlImperative))
      continue;
    const char* verb = nullptr;
    for (const auto& p : kPassives)
      if (LemmaIs(v, p.reflexive)) verb = p.verb;
    if (verb == nullptr) continue;
    // The thing done to is the subject in front of the verb; a person
    // (a pronoun) does it to themselves.
    int b = k - 1;
    while (b > 0 && (words[b]->cls == 'K' || words[b]->cls == 'D')) --b;
    // A quoted name after the noun is the noun's (Метод «rsync»
    // используется).
    if (static_cast<unsigned char>(words[b]->cls) == "у"_c1251) {
      int open = b - 1;
      while (open > 1 && static_cast<unsigned char>(words[open]->cls) != "х"_c1251) --open;
      if (static_cast<unsigned char>(words[open]->cls) == "х"_c1251) b = open - 1;
    }
    // A name in Latin letters is a thing too (Crypt не поддерживается).
    const auto subject = static_cast<unsigned char>(words[b]->cls);
    if (subject != 'N' && subject != zq::cls::kUnknownCapital && subject != zq::cls::kUnknown) continue;
    const unsigned char tense = Gb(v, kAgrTense), number = Gb(v, kAgrNumber);
    in_word* be = RuInsert(k, 'X', "be");
    if (be == nullptr) continue;
    SetGb(be, kAgrTense, tense);
    SetGb(be, kAgrPerson, 3);
    SetGb(be, kAgrNumber, number);
    SetClass(v, 'E');
    RuSetTranslation(v, verb);
    for (int a : {kAgrNumber, kAgrTense, kAgrPerson}) v->agr[a] = 0;
    SetGb(v, kAgrPassive, 1);
    SetGb(v, kAgrShort, 1);
    changed = true;
    ++k;
  }
  if (changed) RebuildSentence();
}

void CRuEnParser::NameBeforeItsKind() {
  bool moved = false;
  const char open = "х"_w1251[0], close = "у"_w1251[0];
  for (int k = 1; k + 3 < word_count; ++k) {
    in_word* kind = words[k];
    // кнопка «Сохранить»: the Save button. The quoted name of a button, a
    // menu or a tab goes in front of it without its quotes; a verb in it is
    // the command's name, with no "to".
    if (kind->cls != 'N' || words[k + 1]->cls != open ||
        !(LemmaIs(kind, "кнопка"_w1251) || LemmaIs(kind, "меню"_w1251) || LemmaIs(kind, "вкладка"_w1251) ||
          LemmaIs(kind, "пункт"_w1251) || LemmaIs(kind, "команда"_w1251)))
      continue;
    int end = k + 2;
    while (end + 1 < word_count && end <= k + 5 && words[end]->cls != close) ++end;
    if (words[end]->cls != close || end == k + 2) continue;
    int inside = 0;
    bool name = true;
    for (int j = k + 2; j < end; ++j) {
      const auto c = static_cast<unsigned char>(words[j]->cls);
      if (c == 'B' && words[j]->text[0] == '\0') continue;
      name = name && (std::strchr("VNAD", c) != nullptr || c == zq::cls::kUnknownCapital);
      ++inside;
    }
    if (!name || inside == 0 || inside > 3) continue;
    for (int j = k + 2; j < end; ++j)
      if (words[j]->cls == 'B' && words[j]->text[0] == '\0') SetClass(words[j], kDeleted);
    // The first word of the name keeps its capital where it now stands.
    std::swap(words[k + 2]->subkind, kind->subkind);
    SetClass(words[k + 1], kDeleted);
    SetClass(words[end], kDeleted);
    RuMove(k, k + 2, end - k - 2);
    RebuildSentence();
    moved = true;
    k += inside;
  }
  for (int k = 1; k + 2 < word_count; ++k) {
    in_word* kind = words[k];
    in_word* name = words[k + 1];
    if (kind == nullptr || kind->cls != 'N' || name == nullptr ||
        static_cast<unsigned char>(name->cls) != zq::cls::kUnknownCapital || (TextAt(name, 0) & 0x80) != 0)
      continue;
    // Any other thing takes its name in front when the name closes the
    // phrase (Клиент MySQL: MySQL client, Качество JPEG: JPEG quality).
    const bool closes = std::strchr("*,:;)", words[k + 2]->cls) != nullptr;
    if (!closes && !LemmaIs(kind, "клавиша"_w1251) && !LemmaIs(kind, "кнопка"_w1251) && !LemmaIs(kind, "меню"_w1251) &&
        !LemmaIs(kind, "вкладка"_w1251) && !LemmaIs(kind, "команда"_w1251) && !LemmaIs(kind, "программа"_w1251))
      continue;
    // A name in Latin letters after the thing it names goes in front of
    // it, as English writes a key or a menu: the Enter key, the File menu.
    RuMove(k + 2, k, 1);
    moved = true;
    ++k;
  }
  if (moved) RebuildSentence();
}

void CRuEnParser::LowerDisplacedFirstWord() {
  if (first_source_word == nullptr) return;
  for (int k = 1; k < word_count - 1; ++k) {
    in_word* w = words[k];
    if (w != first_source_word) continue;
    const bool name = Is(w, zq::cls::kUnknownCapital) || Is(w, '#') || Has(w, ru::kProperNoun);
    if (k > 1 && !name && isruansiupper(TextAt(w, 0)) != 0 && isruansiupper(TextAt(w, 1)) == 0)
      w->text[0] = static_cast<char>(toruansilower(TextAt(w, 0)));
    break;
  }
  first_source_word = nullptr;
}

bool CRuEnParser::RuEnPreTransferCase(int table, const RuleRow& row, RuleMatch& m) {
  const short sp = m.start;
  const short ep = m.end;
  in_word* s = RuWordAt(sp);
  in_word* e = RuWordAt(ep);
  in_word* e1 = RuWordAt(ep - 1);
  in_word* s1 = RuWordAt(sp + 1);
  if (s == nullptr || e == nullptr) return true;
  auto stay = [&] { m.resume = sp; };
  auto replace = [&] { ApplyReplacement(words, cls_string, sp, ep, row.pattern, row.replacement); };
  const int key = table * 100 + row.action;

  switch (key) {
    // ---- Table 1, over the words ----
    // rule 0 "NN<AO>N<AO>N"
    case 103:
      if (Has(s, ru::kGovernsInfinitive) && GbIs(s1, kAgrCase, kCaseBitGenitive) &&
          (Has(s1, ru::kGerund) || Has(s1, ru::kNounFlagV))) {
        SetClass(s1, 'V');
        SetGb(s1, kAgrPerson, 0);
        SetGb(s1, kAgrNumber, 0);
        RebuildSentence();
      }
      return true;
    // rule 5 "V<AO>N<AO>N"
    case 104: {
      const short k = RuFirstOfClass(sp + 1, ep, 'N');
      in_word* wk = RuWordAt(k);
      if (Has(s, ru::kDativeObject) && GbShare(s, wk, kAgrCase))
        RuInsert(k + 1, 't', "");
      else if (Has(s, ru::kDativeObject) && GbShare(s, e, kAgrCase))
        RuInsert(k + 1, 'p', "to");
      return true;
    }
    // rule 6 "ENN<N>[*V]"
    case 107:
      // The first word after s that agrees with it in number and case takes
      // an article place.
      for (int k = sp + 1; k < ep; ++k) {
        in_word* w = RuWordAt(k);
        if (w == nullptr || Is(w, '*')) break;
        if ((w->agr[kAgrNumber] == 0) == (s->agr[kAgrNumber] == 0) &&
            (SameGb(w, s, kAgrCase) || GbShare(w, s, kAgrCase))) {
          RuInsert(k, 't', "");
          break;
        }
      }
      return true;
    // rule 7 "NN"
    case 108:
      if ((MarkIs(e, '=') || e->state == 1) && Has(s, ru::kFlagSmallW)) {
        SetClass(s, 'A');
        RebuildSentence();
      } else if (GbZero(e, kAgrCase) || GbHas(e, kAgrCase, kCaseBitAccusative)) {
        RuInsert(ep, 't', "");
      } else {
        stay();
      }
      return true;
    // rule 1 "[пЧ]<AOIH>N"
    case 112:
      if (GbShare(s, e, kAgrCase)) {
        SetClass(s, 'P');
        RebuildSentence();
      }
      return true;
    // rule 2 "п<w>P"
    case 113:
      if (MarkIs(s, 'w') && MarkIs(e, 'w')) {
        SetClass(s, 'P');
        RebuildSentence();
      }
      return true;
    // rule 9 "[IHi]<AO>N"
    case 115:
      Clear(e, ru::kGerund);
      if (!Has(e, ru::kUncountable) && !Has(e, ru::kCollectiveNoun)) SetGb(e, kAgrNumber, 1);
      return true;
    // rule 8 "N<,>`который`"
    case 117:
      if (Has(s, ru::kAnimate)) SetTranMarker(e, 'p');
      return true;
    // rule 3 "[*V]ACA" -> "@@&"
    case 118:
      Take(e, s1, ru::kComparative);
      Take(e, s1, ru::kSuperlative);
      if (Has(e, ru::kComparative)) SetGb(e, kAgrTense, 1);
      if (Has(e, ru::kSuperlative)) SetGb(e, kAgrTense, 2);
      replace();
      return true;
    // rule 10 "x<D>[AOHINPE]"
    case 119:
      RuInsert(ep, 'X', "be");
      return true;
    // rule 12 "V<MD>[EA]P"
    case 122:
      if (GbHas(e1, kAgrCase, kCaseBitInstrumental)) RuSetPreText(e1, "to be ");
      return true;
    // rule 13 "M<KD>V" -> "R"
    case 124:
      TakePersonNumber(e, s);
      replace();
      return true;
    // rule 28 "[N)]<AO>N"
    case 130:
      if (GbHas(e, kAgrCase, kCaseBitGenitive)) {
        if (Has(s, ru::kTakesGenitive)) SetTranMarker(s, 'g');
        SettleBoth(e, 0);
        if (Has(e, ru::kProperNoun) && Has(e, sem::kGeography)) {
          Set(e, ru::kHasArticle);
          Set(e, ru::kDefinite);
        } else if (Has(s, ru::kHasArticle) && GbZero(s, kAgrNumber)) {
          if (Has(s, ru::kDefinite)) {
            Set(e, ru::kHasArticle);
            Set(e, ru::kDefinite);
          } else if (Has(s, ru::kIndefinite)) {
            Set(e, ru::kNoArticle);
          }
        }
        if (in_word* of = RuInsert(sp + 1, 'P', "of")) {
          SetGb(of, kAgrAspect, 1);
          SetGb(of, kAgrPassive, 100);
        }
      }
      return true;
    // rule 29 "[*Jj][SRN]AB"
    case 131:
      if (s1 != nullptr) {
        const unsigned char person = s1->agr[kAgrPerson], number = s1->agr[kAgrNumber];
        if (in_word* be = RuInsert(ep - 1, 'X', "be")) {
          SetGb(be, kAgrPerson, person);
          SetGb(be, kAgrNumber, number);
        }
      }
      return true;
    // rule 15 "`смог`[XYV]"
    case 133:
      if (GbZero(e, kAgrPerson) && GbZero(e, kAgrNumber) && GbZero(e, kAgrPassive) && !GbHas(e, kAgrFlags, kFlImperative)) {
        SetClass(s, 'V');
        RebuildSentence();
      }
      return true;
    // rule 14 "`должен`XV"
    case 134:
      RuSetPreText(e, "to ");
      SetClass(s, kDeleted);
      RebuildSentence();
      return true;
    // rule 16 "[*:;]Б"
    case 135:
      RuSetPreText(e, "it is ");
      return true;
    // rule 25 "N<A>N"
    case 148:
      if (Has(s, ru::kGerund) && !Has(e, ru::kNoArticle) && GbHas(e, kAgrCase, kCaseBitGenitive)) {
        if (GbIs(e, kAgrNumber, 2)) {
          SetGb(e, kAgrNumber, 0);
          Clear(e, ru::kPlural);
        }
        if (Has(s, ru::kNotGerund)) SetTranMarker(s, 'g');
        if (in_word* the = RuInsert(sp + 1, 'T', "the")) SetGb(the, kAgrAspect, 1);
      } else {
        stay();
      }
      return true;
    // rule 27 "[*V]`подобный`N" -> ".`Osuch a`"
    case 150:
      if (GbZero(e, kAgrNumber)) replace();
      return true;

    // ---- Table 2, over the phrase groups ----
    // rule 3 "R<$>J<P>V"
    case 204: {
      in_word* k = RuWordAt(RuFirstOfClass(sp + 1, ep, 'J'));
      if (SameGb(s, e, kAgrNumber) && !SameGb(s, e, kAgrPerson) && Has(k, ru::kFlagSmallC)) TakeGb(e, s, kAgrPerson);
      return true;
    }
    // rule 4 "*З<P>[IHiNW][*PBJ]"
    case 205:
      RuExchange(sp + 1, ep - 1);
      RebuildSentence();
      return true;
    // rule 5 "V<NIHWM>B"
    case 210:
      if (Has(s, ru::kGovernsInfinitive)) SetTranMarker(s, 'b');
      return true;
    // rule 6 "*NP<D>B"
    case 213:
      RuInsert(sp + 2, 'X', "be");
      return true;
    // rules 7 "[RSN#,]<P>E", 8 "~[X]E"
    case 214:
      if ((EntryIs(e, 'V') || EntryIs(e, 'E') || EntryIs(e, 'e')) && GbSet(e, kAgrShort)) {
        const unsigned char number = e->agr[kAgrNumber];
        if (in_word* be = RuInsert(ep, 'X', "be")) {
          SetGb(be, kAgrPerson, 3);
          SetGb(be, kAgrNumber, number);
        }
      }
      return true;
    // rule 9 "*[RS]N"
    case 215:
      {
      const unsigned char person = s->agr[kAgrPerson], number = s->agr[kAgrNumber];
      if (in_word* be = RuInsert(sp + 2, 'X', "be")) {
        SetGb(be, kAgrPerson, person);
        SetGb(be, kAgrNumber, number);
        }
      }
      return true;
      // rule 10 "PyN"
      case 218:
        RuMove(sp, sp + 1, 2);
        return true;
      // rule 11 "P,N,<NW,>[j*]"
      case 220:
        for (int k = sp + 1; k < ep; ++k) {
          if (Is(RuWordAt(k), '*')) break;
          if (Is(RuWordAt(k), ',')) {
            SetClass(RuWordAt(k), '&');
            RebuildSentence();
          }
        }
        return true;
      // rule 12 "[*:;J]NY[WN]"
      case 230:
        if (s1 != nullptr && Has(s1->head, ru::kAbstractNoun)) {
          RuExchange(sp + 1, ep);
          RebuildSentence();
        }
        return true;
      // rule 13 "[*:;J]<PD>V<PA>[:;*JsB]"
      case 236: {
        in_word* k = RuWordAt(RuFirstOfClass(sp + 1, ep, 'V'));
        const short kp = RuFirstOfClass(sp + 1, ep, 'V');
        if (GbZero(k, kAgrNumber) && GbIs(k, kAgrPerson, 3) && GbIs(k, kAgrFlags, kFlReflexive)) {
          if (in_word* it = RuInsert(kp, 'R', "")) {
            Set(it, ru::kSubjectIt);
            SetGb(it, kAgrPerson, 3);
          }
        }
        return true;
    }
    // rule 14 "[*:;J]<PD>V"
    case 237: {
      const short kp = RuFirstOfClass(sp + 1, ep, 'V');
      in_word* k = RuWordAt(kp);
      if (GbSet(k, kAgrNumber) && (GbIs(k, kAgrPerson, 1) || GbIs(k, kAgrPerson, 2))) {
        const unsigned char person = k->agr[kAgrPerson];
        if (in_word* we = RuInsert(kp, 'R', "")) {
          SetGb(we, kAgrNumber, 1);
          SetGb(we, kAgrPerson, person);
        }
      }
      return true;
    }

    // ---- Table 3, over the words ----
    // rule 2 "V<wAO>NN"
    case 301:
      if (!Has(s, ru::kDativeObject) && GbHas(e, kAgrCase, kCaseBitDative) && GbHas(e, kAgrCase, kCaseBitGenitive)) {
        SetGb(e, kAgrCase, kCaseBitGenitive);
      } else if (GbZero(s, kAgrPassive) && GbHas(e1, kAgrCase, kCaseBitDative) &&
                 (GbHas(e, kAgrCase, kCaseBitAccusative) || GbZero(e, kAgrCase) || GbIs(e, kAgrNumber, 2))) {
        if (GbZero(e1, kAgrNumber) && !MarkIs(e1, '=')) SetGb(e1, kAgrAspect, 2);
        RuInsert(ep, 'T', TakesIndefinite(e) ? "a" : "");
      } else if (!GbHas(e1, kAgrCase, kCaseBitDative) || GbHas(e1, kAgrCase, kCaseBitAccusative)) {
        if (!GbHas(e, kAgrCase, kCaseBitGenitive)) RuInsert(ep, 't', "");
      } else {
        if (GbZero(e, kAgrCase) || GbHas(e, kAgrCase, kCaseBitAccusative)) SetGb(e, kAgrCase, kCaseBitAccusative);
        RuInsert(ep - 1, 'p', "to");
      }
      return true;
    // rule 3 "[EV]<D>N[*,CJs]"
    case 302:
      if (!Has(s, ru::kFlagO) && GbHas(e1, kAgrCase, kCaseBitDative) && !GbHas(e1, kAgrCase, kCaseBitAccusative))
        RuInsert(ep - 1, 'p', "to");
      return true;
    // rule 4 "KYN" -> " "
    case 303:
      RuSetPreText(e, "no ");
      SetTranMarker(e, 'k');
      replace();
      return true;
    // rules 5 "[EЗ]<AOoDsм>N", 6 "[EЗ]M"
    case 306:
      if (GbHas(e, kAgrCase, kCaseBitInstrumental) && !Has(s, ru::kFlagO)) {
        SettleBoth(e, 0);
        RuInsert(Is(s1, 'D') ? sp + 2 : sp + 1, 'p', "by");
      }
      return true;
    // rule 7 "[EЗ]#"
    case 307:
      if (GbSet(s, kAgrPassive)) RuInsert(ep, 'p', "by");
      return true;
    // rules 8 "VM", 9 "V<AO>N"
    case 308:
      if (GbSet(s, kAgrPassive) && !Has(s, ru::kFlagO) && GbHas(e, kAgrCase, kCaseBitInstrumental)) {
        SettleBoth(e, 0);
        RuInsert(sp + 1, 'p', "by");
      }
      return true;
    // rule 10 "[VN]pNN"
    case 311:
      if (GbHas(e, kAgrCase, kCaseBitGenitive)) SettleBoth(e, 0);
      RuInsert(ep, 'T', GbZero(e, kAgrNumber) ? "a" : "the");
      return true;
    // rule 11 "[*,P]N<AO>NC<AO>N[,P*]"
    case 312:
      if (GbHas(e1, kAgrCase, kCaseBitGenitive | kCaseBitInstrumental)) {
        if (Has(e1, ru::kAdjectiveReading) || Has(s1, ru::kFlagSmallI)) {
          SetClass(e1, 'A');
          RuMove(sp + 1, sp + 2, ep - sp - 2);
        } else if (Has(s1, ru::kGerund)) {
          SetTranMarker(s1, 'g');
          SetClass(e1, 'A');
          RuMove(sp + 1, sp + 2, ep - sp - 2);
        }
      }
      return true;
    // rule 12 "[*TP,C&JXYVOEg]NNN[*,C&PJj#]"
    case 313: {
      in_word* w1 = RuWordAt(ep - 1);
      in_word* w2 = RuWordAt(ep - 2);
      if ((Has(w1, ru::kAdjectiveReading) || Has(w2, ru::kFlagSmallI)) && GbHas(w1, kAgrCase, kCaseBitGenitive)) {
        SetClass(w1, 'A');
        SetClass(w2, 'A');
        SettleBoth(w1, 0);
        RuExchange(sp + 1, ep - 1);
        RebuildSentence();
      }
      return true;
    }
    // rules 13 "~[AO]N<AO>N[*,C&-PpJj#()UVXYx]", 14 "~[AO]NN[AO]"
    case 314:
      if (GbHas(e1, kAgrCase, kCaseBitGenitive | kCaseBitInstrumental) && !Has(s1, ru::kNounFlagSmallP) &&
          (Has(e1, ru::kAdjectiveReading) || Has(s1, ru::kFlagSmallI))) {
        SetClass(e1, 'A');
        RuMove(sp + 1, sp + 2, ep - sp - 2);
      }
      return true;
    // rule 15 "[*C&PJjV]<A>N#[*C&PJj(]"
    case 318:
      if (MarkIs(e1, '=')) RuMove(sp + 1, ep - 1);
      return true;
    // rule 16 "O<хAD>N"
    case 325:
      if (MarkIs(s, 'w') && Has(s, ru::kDefinite)) AppendTranslation(s, " the");
      return true;
    // rule 17 "VM<A>N"
    case 326:
      if (TakesIndefinite(e)) SetGb(e, kAgrAspect, 1);
      return true;
    // rule 18 "tN"
    case 327:
      if (TakesIndefinite(e) && !MarkIs(e, '=')) {
        RuSetTranslation(s, "a");
        SetClass(s, 'T');
        RebuildSentence();
      }
      return true;
    // rule 19 "KVTN"
    case 328:
      // Only the genitive after a negation says "none of them" (не вижу
      // ошибок: do not see any errors); an accusative names the thing
      // itself (Не закрывайте окно: Do not close the window).
      if (!GbHas(e, kAgrCase, kCaseBitGenitive) || GbHas(e, kAgrCase, kCaseBitAccusative)) return true;
      RuSetTranslation(e1, "any");
      SetClass(e1, 'O');
      RebuildSentence();
      return true;
    // rule 20 "R<xXKkDTAO>N"
    case 330:
      if (Has(e, ru::kAnimate)) SetTranMarker(s, 'p');
      return true;
    // rule 22 "З"
    case 331: {
      // A perfective participle with no tense is the state its action left:
      // "has been" (The file has been deleted), the present perfect.
      // Russian forms the short passive participle from perfective verbs:
      // one the data did not mark perfective (удалён) still tells of a
      // result when no быть gives it a tense.
      // A label or status line without a final stop keeps the plain state
      // (Process cancelled: is cancelled).
      const bool state = StateParticiple(s) || (sentence_mark != 10 && GbSet(s, kAgrShort) &&
                                                 GbSet(s, kAgrPassive) && GbZero(s, kAgrTense) &&
                                                 s->entry_cls == 'V' && !Has(s, ru::kImperfectiveOnly));
      SetClass(s, 'E');
      SetGb(s, kAgrPassive, 1);
      const bool be = !state && (GbZero(s, kAgrAspect) || GbSet(s, kAgrTense));
      const unsigned char tense = s->agr[kAgrTense];
      const bool takeTense = GbZero(s, kAgrAspect);
      if (!takeTense) SetGb(s, kAgrShort, 1);
      const unsigned char person = s->agr[kAgrPerson], number = s->agr[kAgrNumber];
      // The auxiliary goes before a negation, where English says it
      // (The server is not available) and where its subject finds it.
      const in_word* before = RuWordAt(sp - 1);
      const bool negated = before != nullptr && before->cls == 'K' && LemmaIs(before, "не"_w1251);
      const int at = negated ? sp - 1 : sp;
      if (in_word* aux = RuInsert(at, be ? 'X' : state ? 'Y' : 'x', be ? "be" : state ? "have" : "will")) {
        if (takeTense) SetGb(aux, kAgrTense, tense);
        SetGb(aux, kAgrPerson, person);
        SetGb(aux, kAgrNumber, number);
        if (state) RuPrependPreText(s, "been ");
        // A noun subject that words stand between (Запись по таймеру
        // закончена) is out of reach of the rule that gives a verb its
        // subject's person: the clause's opening noun gives it here.
        if (person == 0 && at > 1) {
          int b = at - 1;
          bool verb = false;
          while (b > 0 && RuWordAt(b) != nullptr && std::strchr(",;:C*", RuWordAt(b)->cls) == nullptr) {
            verb = verb || std::strchr("VXxYUBE", RuWordAt(b)->cls) != nullptr;
            --b;
          }
          int f = b + 1;
          while (f < at && RuWordAt(f) != nullptr && std::strchr("TtAO", RuWordAt(f)->cls) != nullptr) ++f;
          const in_word* subject = RuWordAt(f);
          if (!verb && f < at && subject != nullptr && subject->cls == 'N' &&
              (!GbSet(subject, kAgrCase) || GbHas(subject, kAgrCase, kCaseBitNominative)))
            SetGb(aux, kAgrPerson, 3);
        }
      }
      m.resume = static_cast<short>(sp + 1);
      return true;
    }
    // rule 23 "[XY^]<A>N"
    case 339:
      if (!Has(e, ru::kNoArticle) && !Has(e, sem::kAction)) {
        if (in_word* t = RuInsert(sp + 1, 'T', "")) Set(t, ru::kIndefinite);
      }
      return true;
    // rule 24 "P<{}TAOdDIHi-()>[N#]"
    case 345: {
      const unsigned char other = tgt::PrepositionLetter(s);
      if (Has(e, sem::kTime) && Has(s, sem::kTime) && !MarkIs(s, 'w')) {
        SetTranMarker(s, 't');
        SetGb(s, kAgrTense, 1);
      } else if (Has(e, sem::kCondition) && Has(s, sem::kCondition)) {
        SetTranMarker(s, '1');
      } else if (((other == 0xE8 || other == 0xE3) && (Has(e, sem::kMeasure) || Has(e, sem::kNumber))) ||
                 (other == 0xE7 && Has(e, sem::kMeasure))) {
        SetTranMarker(s, 0xCC);
      }
      return true;
    }
    default:
      return false;
  }
}

bool CRuEnParser::RuEnPostTransferCase(int table, const RuleRow& row, RuleMatch& m) {
  const short sp = m.start;
  const short ep = m.end;
  in_word* s = RuWordAt(sp);
  in_word* e = RuWordAt(ep);
  in_word* e1 = RuWordAt(ep - 1);
  in_word* s1 = RuWordAt(sp + 1);
  if (s == nullptr || e == nullptr) return true;
  auto replace = [&] { ApplyReplacement(words, cls_string, sp, ep, row.pattern, row.replacement); };
  // Table 1's action 4, and table 2's without the test of e1: a verb and
  // the preposition it governs.
  auto governedPreposition = [&] {
    if (MarkIs(e, 'w') || e->feat != 0 || ru::PrepositionLetter(e) != ru::PrepositionLetter(s) ||
        ru::PrepositionLetter(s) < 0xE0 || ru::PrepositionLetter(s) > 0xEE)
      return;
    SetMark(e, 'P');
    const unsigned n = Get(s, ru::kPrepositionNumber);
    if (n == 9) {
      SetTranMarker(s, '9');
    } else {
      const auto digit = static_cast<unsigned char>('0' + n);
      SetTranMarker(e, digit);
      SetTranMarker(s, digit);
    }
  };
  const int key = table * 100 + row.action;

  switch (key) {
    // ---- Table 1, over the phrase groups ----
    // rule 5 "[IHiW]<KD>[XY]"
    case 102:
    // rule 8 "WY"
    case 146:
      SetGb(e, kAgrPerson, 3);
      SetGb(e, kAgrNumber, 1);
      return true;
    // rule 6 "[gGV]<DNM>P"
    case 104:
      if (!(Is(e1, 'P') && MarkIs(e1, 'P'))) governedPreposition();
      return true;
    // rule 10 "[WN]M"
    case 110:
      if (GbHas(e, kAgrCase, kCaseBitDative)) RuSetPreText(e, "to ");
      return true;
    // rule 11 "[*J]M<XK>VN"
    case 112:
      if (BeforeFirstParen(e1) == 'i') {
        SetTranMarker(e1, 'i');
        RuExchangeBlocks(sp + 1, ep, 1);
        RebuildSentence();
      }
      return true;
    // rule 12 "мN"
    case 113:
      RuExchange(sp, ep);
      RebuildSentence();
      return true;
    // rule 13 ",NL[XYVU]"
    case 114:
      RuExchange(sp + 1, ep - 1);
      RebuildSentence();
      return true;
    // rule 14 "JNK[UXYV]"
    case 115:
      if (Has(s, ru::kNegation)) {
        SetClass(e1, kDeleted);
        RebuildSentence();
      }
      return true;
    // rule 18 "DP[*,CJ]"
    case 118:
      RuExchange(sp, ep - 1);
      RebuildSentence();
      return true;
    // rule 19 "VSBV"
    case 120:
      SetClass(s1, 'M');
      RuMove(sp + 1, ep - 1, 2);
      return true;
    // rule 20 "USV"
    case 121:
      SetClass(s1, 'M');
      RuMove(sp + 1, ep);
      return true;
    // rule 21 "BSKBV"
    case 122:
      SetClass(s1, 'M');
      SetClass(s, kDeleted);
      RuMove(sp + 1, ep - 2, 3);
      return true;
    // rule 22 "VP<M>N[*sJ]"
    case 123:
    // rules 25 "[J*(]<UxKD>XE[NIHiW][*JP;)]", 26 "[J*(]<KD>XE[NIHiW][*JP;)]"
    case 126:
      RuMove(sp + 1, ep - 1);
      return true;
    // rule 23 "EpNN"
    case 124:
      RuMove(sp, ep);
      return true;
    // rule 24 "мV<NPM>[;*]"
    case 125:
      RuMove(sp, sp + 1, ep - sp - 1);
      return true;
    // rules 27 "[;*]<JPg>P<DxU>XE[NIW][*JP]", 28 "[;*]<JPg>P<DxU>[VXY][NIW][*JP]"
    case 127: {
      int k = ep - 2;
      while (k > sp && !Is(RuWordAt(k), 'P')) --k;
      if (Is(RuWordAt(k), 'P')) {
        NewSubjectArticle(RuWordAt(ep - 1));
        RuExchange(k, ep - 1);
        RebuildSentence();
      }
      return true;
    }
    // rule 29 "`как`V[NWI]<EAPM>[,;*]"
    case 128:
      if (Is(s, 'Q') && GbSet(s1, kAgrPerson)) RuMove(sp + 1, sp + 2, ep - sp - 2);
      return true;
    // rule 30 "A<,>sNV"
    case 130:
      if (Has(s, ru::kShortForm) && GbZero(s, kAgrNumber) && GbZero(s, kAgrGender)) {
        SetGb(e, kAgrPerson, 0);
        SetGb(e, kAgrNumber, 0);
        SetGb(e, kAgrTense, 0);
        RuInsert(ep, 'U', "should");
      }
      return true;
    // rule 31 "s[SRNIW][UVXY]"
    case 135:
      SetGb(e, kAgrAspect, 0);
      return true;
    // rules 3 "[VE]<,>s[SRN]`мочь`V", 4 "[VE]<,>s[SRN]`смочь`V"
    case 141:
      if (Has(s, ru::kThatClause) && Has(s, ru::kFlagL)) {
        SetClass(s, 'E');
        SetClass(RuWordAt(ep - 3), 'B');
        SetClass(e1, 'X');
        RuSetTranslation(e1, "be");
        TakeGb(e1, s, kAgrTense);
        RuMove(sp, ep - 2, 2);
      }
      return true;
    // rule 2 "`следовать`<D>V" -> "U"
    case 143:
      if (!Is(s, 'A')) replace();
      return true;
    // rule 1 "*<P>`следовать`<D>V"
    case 144: {
      const short kp = RuFirstOfClass(sp, ep, 'V');
      in_word* k = kp < ep ? RuWordAt(kp) : nullptr;
      if (k != nullptr && GbZero(k, kAgrGender) && GbZero(e, kAgrPerson)) {
        SetClass(k, 'A');
        Set(k, ru::kShortForm);
        RebuildSentence();
      }
      return true;
    }
    // rule 7 "NY"
    case 145:
      if (s->head != nullptr && Is(s->head, 'N')) {
        SetGb(e, kAgrPerson, 3);
        TakeGb(e, s->head, kAgrNumber);
      }
      return true;
    // rule 9 "*NX"
    case 147:
      if (s1 != nullptr && s1->head != nullptr && Is(s1->head, 'N') && GbZero(e, kAgrPerson)) {
        SetGb(e, kAgrPerson, 3);
        TakeGb(e, s1->head, kAgrNumber);
      }
      return true;
    // rule 32 "NKV"
    case 150:
      if (s->grp_cls == 'k') {
        SetClass(e1, kDeleted);
        RebuildSentence();
      }
      return true;

    // ---- Table 2, over the words ----
    // rule 0 "[RS]<KD>[XYV]"
    case 201:
      TakePersonNumber(e, s);
      return true;
    // rule 1 "x<KD>[XYV]"
    case 202:
      SetGb(e, kAgrPerson, 0);
      return true;
    // rule 2 "[NA]<D>P"
    case 204:
      governedPreposition();
      return true;
    // rule 3 "[VGE]<A>N"
    case 206: {
      const unsigned n = Get(s, ru::kPrepositionNumber);
      if (Has(s, ru::kTakesDative) && GbHas(e, kAgrCase, kCaseBitDative)) {
        if (n == 1) {
          SetTranMarker(s, 'a');
          if (in_word* p = RuInsert(sp + 1, 'P', "Е"_w1251)) SetGb(p, kAgrPassive, 'a');
        }
      } else if (Has(s, ru::kTakesInstrumental) && GbHas(e, kAgrCase, kCaseBitInstrumental) && (n == 1 || n == 2)) {
        SetTranMarker(s, 'i');
        RuInsert(sp + 1, 'P', n == 1 ? "of" : "from");
      }
      return true;
    }
    // rule 6 "[*J]<D>XE"
    case 220:
      RuSetPreText(s1, GbZero(e, kAgrNumber) ? "it " : "they ");
      return true;
    // rule 7 "~UKV"
    case 223:
      if (GbIs(e, kAgrFlags, kFlImperative)) {
        RuSetPreText(e1, "do ");
      } else if (GbZero(e, kAgrNumber) && GbZero(e, kAgrPerson)) {
        RuInsert(ep, 'B', "to");
      } else {
        const unsigned char tense = e->agr[kAgrTense], person = e->agr[kAgrPerson], number = e->agr[kAgrNumber];
        SetGb(e, kAgrTense, 0);
        SetGb(e, kAgrPerson, 0);
        SetGb(e, kAgrNumber, 0);
        if (in_word* d = RuInsert(sp + 1, 'X', "do")) {
          SetGb(d, kAgrTense, tense);
          SetGb(d, kAgrPerson, person);
          SetGb(d, kAgrNumber, number);
        }
      }
      return true;
    // rule 8 "V"
    case 230: {
      const unsigned char tense = s->agr[kAgrTense];
      if (tense == 2 || (tense == 0 && GbIs(s, kAgrAspect, 1) && GbSet(s, kAgrPerson))) {
        const bool first = GbIs(s, kAgrPerson, 1);
        SetGb(s, kAgrPerson, 0);
        SetGb(s, kAgrNumber, 0);
        RuInsert(sp, 'x', first ? "shall" : "will");
      } else if (tense == 1 && GbIs(s, kAgrAspect, 1) && GbSet(s, kAgrPerson)) {
        SetClass(s, 'E');
        const unsigned char person = s->agr[kAgrPerson], number = s->agr[kAgrNumber];
        if (in_word* have = RuInsert(sp, 'Y', "have")) {
          SetGb(have, kAgrPerson, person);
          SetGb(have, kAgrNumber, number);
        }
      }
      m.resume = static_cast<short>(sp + 2);
      return true;
    }
    // rule 9 "K[XUY]"
    case 238:
      RuExchange(sp, ep);
      RebuildSentence();
      return true;
    // rules 10 "[DK][XY]E", 11 "[DK]x[XV]"
    case 239:
      RuExchange(sp, sp + 1);
      RebuildSentence();
      return true;
    // rule 15 "Vs[RN]"
    case 245:
      if (Has(s, ru::kFlagSmallO)) {
        SetClass(e1, kDeleted);
        RebuildSentence();
      }
      return true;
    default:
      return false;
  }
}
