// The analysis machinery of the three directions out of Russian: the
// editing helpers of their cases, the hand-coded cases of the first
// analysis that Russian to English, German and French share, the correction
// of questions and the link pass.
//
// The Russian finder leaves a Russian word with its own grammar in `gram`,
// and in the grammar bytes the number (0 singular, 1 plural, 2 either), the
// person, the set of cases the form may stand in (1 nominative, 2 genitive,
// 4 dative, 8 accusative, 0x10 instrumental, 0x20 prepositional) and the
// gender. Most of table 1 narrows those sets by agreement (an adjective and
// its noun, a preposition and its object) and settles the class letters
// that the lookup left open; the rest marks words for the target: an "of"
// before a genitive attribute, "to" before an infinitive or a dative
// object, "by" before an instrumental agent, "have" for "у меня есть", and
// empty article places ('T') that the generator fills.
//
// The target words are the direction's own (FromRuText): the German and
// French parsers give "haben", "avoir" and so on, and call these cases for
// every action number that their tables share with Russian to English.
//
// Names in the cases: s is the word where the rule matched (position sp),
// e the last matched word (ep), s1 the word after s, e1 the word before e.
// A name is null outside the sentence.

#include "engine/fromru/fromru_actions.h"

#include <cstring>
#include <initializer_list>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/misc_text.h"
#include "common/que.h"
#include "common/word_queue.h"
#include "engine/core/subject_labels.h"
#include "engine/fromru/fromru_tables.h"
#include "engine/lookup/class_letters.h"
#include "engine/rules/parser_base.h"

using namespace zq::fromru;
using namespace zq::literals;

namespace zq::fromru {

bool NamesNewThing(const in_word* adjective) {
  if (adjective == nullptr) return false;
  // A term the dictionary holds whole (новое окно) carries its adjective in
  // its text: the first word says it as the lone adjective's lemma would.
  if (adjective->cls == 'N') {
    const char* space = std::strchr(adjective->text, ' ');
    const std::size_t n = space != nullptr ? static_cast<std::size_t>(space - adjective->text) : 0;
    static constexpr const char* kNewForms[] = {"новый"_w1251, "новая"_w1251, "новое"_w1251, "новые"_w1251,
                                                "нового"_w1251, "новой"_w1251, "новому"_w1251, "новую"_w1251,
                                                "новым"_w1251, "новых"_w1251, "новыми"_w1251, "новом"_w1251};
    for (const char* form : kNewForms)
      if (n != 0 && std::strlen(form) == n && std::strncmp(adjective->text, form, n) == 0) return true;
    return false;
  }
  if (adjective->lemma == nullptr) return false;
  return std::strcmp(adjective->lemma, "новый"_w1251) == 0 || std::strcmp(adjective->lemma, "другой"_w1251) == 0;
}

bool LemmaIs(const in_word* w, const char* lemma) {
  if (w == nullptr) return false;
  const char* own = w->lemma != nullptr && w->lemma[0] != '\0' ? w->lemma : w->text;
  std::size_t n = 0;
  for (; own[n] != '\0' && lemma[n] != '\0'; ++n)
    if (toruansilower(static_cast<unsigned char>(own[n])) != toruansilower(static_cast<unsigned char>(lemma[n])))
      return false;
  return own[n] == '\0' && lemma[n] == '\0';
}

namespace {

bool LemmaIsAny(const in_word* w, std::initializer_list<const char*> lemmas) {
  for (const char* l : lemmas)
    if (LemmaIs(w, l)) return true;
  return false;
}

}  // namespace

bool CreatesItsObject(const in_word* verb) {
  return LemmaIsAny(verb, {"написать"_w1251, "создать"_w1251, "нарисовать"_w1251, "составить"_w1251,
                           "сочинить"_w1251});
}

bool IsPressVerb(const in_word* verb) {
  return LemmaIsAny(verb, {"нажать"_w1251, "нажимать"_w1251, "щёлкнуть"_w1251, "щелкнуть"_w1251,
                           "щёлкать"_w1251, "щелкать"_w1251, "кликнуть"_w1251, "кликать"_w1251});
}

bool IsOnScreenThing(const in_word* noun) {
  return LemmaIsAny(noun, {"кнопка"_w1251, "ссылка"_w1251, "значок"_w1251, "вкладка"_w1251, "флажок"_w1251,
                           "пиктограмма"_w1251, "иконка"_w1251, "гиперссылка"_w1251});
}

bool MarksAdjective(const char* tran) {
  if (std::strstr(tran, "A.") != nullptr) return true;
  const char* a = std::strrchr(tran, 'A');
  if (a == nullptr || !(tran[0] >= 'a' && tran[0] <= 'z')) return false;
  return a == tran || a[-1] != 'W';
}

char BeforeFirstParen(const in_word* w) {
  const char* t = TranOf(w);
  const char* p = std::strchr(t, ')');
  return p != nullptr && p > t ? p[-1] : '\0';
}

bool IsPerfectivePast(const in_word* v) {
  return v != nullptr && v->cls == 'V' && GbIs(v, kAgrTense, 1) && Has(v, ru::kPerfective) &&
         !GrTest(v->gram, kGrNotPerfective) && !Has(v, ru::kImperfectiveOnly);
}

int RuFormIs(const in_word* w, std::initializer_list<const char*> forms) {
  char lower[8];
  std::size_t n = 0;
  for (; w->text[n] != '\0'; ++n) {
    if (n + 1 >= sizeof lower) return 0;
    lower[n] = static_cast<char>(toruansilower(static_cast<unsigned char>(w->text[n])));
  }
  lower[n] = '\0';
  int k = 1;
  for (const char* form : forms) {
    if (std::strcmp(lower, form) == 0) return k;
    ++k;
  }
  return 0;
}

bool IsPronounVy(const in_word* w) {
  return w != nullptr && (w->cls == 'R' || w->cls == 'r') && RuFormIs(w, {"вы"_w1251}) != 0;
}

void FirstTranslation(const in_word* w, char* out) {
  strncpy0(out, TranOf(w), kTranBufMax);
  if (char* semicolon = std::strchr(out, ';')) *semicolon = '\0';
}

bool HeadingNounPhrase(in_word* const* words, const char* cls, int count) {
  // An adjective in front (Новый файл.) may as well point to the thing in
  // front of the reader: that line keeps its article.
  if (cls == nullptr || count < 4 || (cls[1] != 'T' && cls[1] != 't') || (cls[2] != 'N' && cls[2] != 'n'))
    return false;
  bool noun = false;
  for (int k = 2; k + 1 < count; ++k) {
    const auto c = static_cast<unsigned char>(cls[k]);
    if (c == 'N' || c == 'n' || c == zq::cls::kUnknownCapital) {
      if (noun && (Has(words[k], ru::kAnimate) || c == zq::cls::kUnknownCapital ||
                   LemmaIsAny(words[k], {"отец"_w1251, "мать"_w1251, "брат"_w1251, "сестра"_w1251, "сын"_w1251,
                                         "дочь"_w1251, "друг"_w1251, "учитель"_w1251, "пользователь"_w1251})))
        return false;
      noun = true;
      continue;
    }
    if (std::strchr("TtAOP", c) == nullptr) return false;
  }
  return noun;
}

bool PluralAfterFewNumbers(in_word* const* words, int count) {
  bool changed = false;
  for (int k = 1; k + 2 < count; ++k) {
    const in_word* q = words[k];
    bool few = false;
    if (q->cls == 'Q' || q->cls == 'M') {
      few = LemmaIsAny(q, {"два"_w1251, "две"_w1251, "три"_w1251, "четыре"_w1251, "оба"_w1251, "обе"_w1251});
    } else if (q->cls == 'H' && words[k - 1]->cls != 'N') {
      // A number after a noun names which one (версия 2 программы).
      const std::size_t n = std::strlen(q->text);
      few = n > 0 && q->text[n - 1] >= '2' && q->text[n - 1] <= '4' && (n < 2 || q->text[n - 2] != '1') &&
            std::strspn(q->text, "0123456789") == n;
    }
    if (!few) continue;
    int j = k + 1;
    while (j + 1 < count && words[j]->cls == 'A') ++j;
    in_word* noun = words[j];
    if (noun->cls != 'N' || Gb(noun, kAgrNumber) != 0 || !GbHas(noun, kAgrCase, kCaseBitGenitive)) continue;
    SetGb(noun, kAgrNumber, 1);
    // оба, a pronoun to the dictionary, counts as a number does: Beide
    // Dateien sind geöffnet.
    if (q->cls == 'M') SetClass(words[k], 'Q');
    changed = true;
  }
  return changed;
}

void GenitiveAfterNet(in_word* const* words, int count) {
  for (int k = 1; k + 2 < count; ++k) {
    if (!LemmaIs(words[k], "нет"_w1251)) continue;
    int j = k + 1;
    while (j + 1 < count && words[j]->cls == 'A') ++j;
    in_word* noun = words[j];
    if (noun->cls != 'N' || !GbHas(noun, kAgrCase, kCaseBitGenitive)) continue;
    noun->agr[kAgrCase] = kCaseBitGenitive;
    SettleBoth(noun, 0);
    for (int a = k + 1; a < j; ++a)
      if (GbHas(words[a], kAgrCase, kCaseBitGenitive)) words[a]->agr[kAgrCase] = kCaseBitGenitive;
  }
}

void NumberFromParticiple(in_word* const* words, int count) {
  for (int k = 1; k + 2 < count; ++k) {
    const in_word* p = words[k];
    in_word* noun = words[k + 1];
    if (p->cls != 'E' || noun->cls != 'N' || !GbIs(noun, kAgrNumber, 2) ||
        (Gb(p, kAgrCase) & Gb(noun, kAgrCase)) == 0)
      continue;
    SettleBoth(noun, Gb(p, kAgrNumber) == 1 ? 1 : 0);
  }
}

bool OneOfWords(const char* first, const char* const* list) {
  for (; *list != nullptr; ++list)
    if (std::strcmp(first, *list) == 0) return true;
  return false;
}

}  // namespace zq::fromru

namespace {

constexpr unsigned char kDeleted = zq::cls::kDeleted;
constexpr unsigned char kName = zq::cls::kUnknownCapital;  // Й
constexpr unsigned char kShortForm = "З"_c1251;             // a short form or predicative

// Whether the word's source text holds one of the characters.
bool TextHolds(const in_word* w, const char* chars) {
  if (w == nullptr) return false;
  const std::size_t n = TextLength(w);
  for (std::size_t i = 0; i < n; ++i)
    if (std::strchr(chars, w->text[i]) != nullptr) return true;
  return false;
}

// The case set of w narrowed to the genitive when it may be one. A form of
// either number that may be a genitive (базы, программы) is the genitive
// singular: the plural's genitive has a form of its own (баз, программ),
// and a word of one form for all (меню) is mostly meant as one.
void NarrowToGenitive(in_word* w, bool onlyWhenMore) {
  if (w == nullptr || (w->agr[kAgrCase] & kCaseBitGenitive) == 0) return;
  if (onlyWhenMore && w->agr[kAgrCase] == kCaseBitGenitive) return;
  w->agr[kAgrCase] = kCaseBitGenitive;
  SettleBoth(w, 0);
}

}  // namespace

const char* CFromRuParser::FromRuText(FromRuWord word) const {
  switch (word) {
    case FromRuWord::kHave: return "have";
    case FromRuWord::kInfinitive: return "to";
    case FromRuWord::kOf: return "of";
    case FromRuWord::kTo: return "to";
    case FromRuWord::kBy: return "by";
    case FromRuWord::kBe: return "be";
  }
  return "";
}

short CFromRuParser::RuFirstOfClass(int from, int end, unsigned char c) const {
  for (int k = from; k < end && k < word_count; ++k)
    if (static_cast<unsigned char>(cls_string[k]) == c) return static_cast<short>(k);
  return static_cast<short>(end);
}

void CFromRuParser::SettleInstructionVerbs() {
  if (sentence_mark == '?') return;
  for (int k = 1; k < word_count; ++k) {
    in_word* v = words[k];
    if (v == nullptr || v->cls != 'V' || !GbIs(v, kAgrPerson, 2) || !GbIs(v, kAgrNumber, 1) ||
        GbIs(v, kAgrTense, 1) || GbHas(v, kAgrFlags, kFlImperative))
      continue;
    bool subject = false;
    for (int j = k - 1; j > 0 && !subject; --j) {
      const in_word* p = words[j];
      if (p == nullptr || (cls_string[j] != 0 && std::strchr(",;:", cls_string[j]) != nullptr)) break;
      subject = p->cls == 'R' && GbIs(p, kAgrPerson, 2);
    }
    if (subject) continue;
    SetGb(v, kAgrPerson, 0);
    SetGb(v, kAgrTense, 0);
    OrGb(v, kAgrFlags, kFlImperative);
    Set(v, ru::kImperative);
  }
}

in_word* CFromRuParser::PastPassiveParticiple(in_word* x) {
  if (x == nullptr || x->cls != 'X' || !GbIs(x, kAgrTense, 1)) return nullptr;
  in_word* p = next_word(x);
  if (p == nullptr || !GbIs(p, kAgrPassive, 1) || !GbIs(p, kAgrShort, 1)) return nullptr;
  return p;
}

bool zq::fromru::IsPluralOfAll(const in_word* w) {
  if (w == nullptr) return false;
  static constexpr const char* kForms[] = {"все"_w1251, "всех"_w1251, "всем"_w1251, "всеми"_w1251};
  char lower[8];
  std::size_t n = 0;
  for (; w->text[n] != '\0'; ++n) {
    if (n + 1 >= sizeof lower) return false;
    lower[n] = static_cast<char>(toruansilower(static_cast<unsigned char>(w->text[n])));
  }
  lower[n] = '\0';
  for (const char* f : kForms)
    if (std::strcmp(lower, f) == 0) return true;
  return false;
}

bool CFromRuParser::StateParticiple(const in_word* p) {
  // The finder marks the short passive participle; a predicative or a
  // future that the analysis also reads as a short form has no such mark.
  return p != nullptr && GbSet(p, kAgrShort) && (GbSet(p, kAgrAspect) || Has(p, ru::kPerfective)) &&
         GbZero(p, kAgrTense) && p->entry_cls != 'A';
}

void CFromRuParser::ShortAdjectivePredicates() {
  bool changed = false;
  for (int k = 2; k + 1 < word_count; ++k) {
    in_word* a = words[k];
    // A negation between the subject and its state (Сервер не доступен)
    // leaves the short form the predicate.
    const bool negated = k > 2 && words[k - 1]->cls == 'K' && LemmaIs(words[k - 1], "не"_w1251);
    const auto before = static_cast<unsigned char>(cls_string[negated ? k - 2 : k - 1]);
    const auto after = static_cast<unsigned char>(cls_string[k + 1]);
    if (a->cls != 'A' || !GbSet(a, kAgrShort) || (before != 'N' && before != 'R') ||
        (after != '*' && after != ',' && after != ';' && after != 'P'))
      continue;
    SetClass(a, kShortForm);
    changed = true;
  }
  if (changed) RebuildSentence();
}

in_word* CFromRuParser::TerseNegativeMessage() {
  if (sentence_mark != '.' || word_count < 5) return nullptr;
  const auto cls = [this](int k) { return static_cast<unsigned char>(cls_string[k]); };
  int k = 1;
  while (k < word_count - 1 && cls(k) != 0 && std::strchr("TtAO", cls(k)) != nullptr) ++k;
  if (k >= word_count - 1 || cls(k) != 'N') return nullptr;
  in_word* neg = RuWordAt(k + 1);
  if (neg == nullptr || neg->cls != 'K' || std::strcmp(neg->text, "не"_w1251) != 0) return nullptr;
  int p = k + 2;
  while (p < word_count - 1 && cls(p) != 0 && std::strchr("XxY", cls(p)) != nullptr) ++p;
  // The participle closes the sentence.
  in_word* part = RuWordAt(p);
  // An adjective's state is a full sentence (The server is not available);
  // only a verb's participle makes the terse message (File not found).
  if (p != word_count - 2 || part == nullptr || part->cls != 'E' || !GbSet(part, kAgrPassive) ||
      part->entry_cls == 'A')
    return nullptr;
  // A written был or будет gives the message a time it must keep (The file
  // will not be deleted); only an auxiliary the transfer put in may go.
  for (int j = k + 2; j < p; ++j)
    if (words[j]->text[0] != '\0') return nullptr;
  for (int j = 1; j < word_count - 1; ++j)
    if (in_word* w = words[j]; (j < k && (w->cls == 'T' || w->cls == 't')) || (j > k + 1 && j < p))
      SetClass(w, kDeleted);
  RuSetPreText(part, "");
  RebuildSentence();
  return neg;
}

namespace {

// The Russian determiners that take the place of an article, and весь.
bool IsDeterminer(const in_word* w, ArticleBeforeAll all) {
  static constexpr const char* kDeterminers[] = {
      "мой"_w1251,    "твой"_w1251,  "свой"_w1251,   "наш"_w1251,   "ваш"_w1251,
      "его"_w1251,    "её"_w1251,    "ее"_w1251,     "их"_w1251,    "этот"_w1251,
      "тот"_w1251,    "каждый"_w1251, "любой"_w1251, "никакой"_w1251, "чей"_w1251,
  };
  const char* lemma = w->lemma != nullptr && w->lemma[0] != '\0' ? w->lemma : w->text;
  char lower[16];
  std::size_t n = 0;
  for (; lemma[n] != '\0'; ++n) {
    if (n + 1 >= sizeof lower) return false;
    lower[n] = static_cast<char>(toruansilower(static_cast<unsigned char>(lemma[n])));
  }
  lower[n] = '\0';
  for (const char* d : kDeterminers)
    if (std::strcmp(lower, d) == 0) return true;
  switch (all) {
    case ArticleBeforeAll::kKeep:
      return false;
    case ArticleBeforeAll::kDrop:
      return std::strcmp(lower, "весь"_w1251) == 0 || std::strcmp(lower, "все"_w1251) == 0;
    case ArticleBeforeAll::kDropBeforePlural:
      return IsPluralOfAll(w);
  }
  return false;
}

// Whether two words may stand in one case (a word whose cases are not
// known may).
bool SharesCase(const in_word* a, const in_word* b) {
  return a->agr[kAgrCase] == 0 || b->agr[kAgrCase] == 0 || (a->agr[kAgrCase] & b->agr[kAgrCase]) != 0;
}

}  // namespace

bool zq::fromru::IsPossessiveOrDemonstrative(const in_word* w) {
  return w != nullptr && IsDeterminer(w, ArticleBeforeAll::kKeep);
}

bool zq::fromru::IsAll(const in_word* w) { return IsPluralOfAll(w) || LemmaIs(w, "весь"_w1251); }

bool zq::fromru::GroupHasDeterminer(const in_word* g) {
  if (g == nullptr) return false;
  if (IsDeterminer(g, ArticleBeforeAll::kDrop)) return true;
  for (const in_word* m = g->grp_first; m != nullptr; m = m == g->grp_last ? nullptr : next_word(m))
    if (IsDeterminer(m, ArticleBeforeAll::kDrop)) return true;
  return false;
}

void CFromRuParser::DropArticlesBeforeDeterminers(ArticleBeforeAll beforeAll) {
  bool dropped = false;
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* t = words[k];
    // Only a place a rule made: an article of the source text stays.
    if (t == nullptr || (t->cls != 'T' && t->cls != 't') || t->text[0] != '\0') continue;
    const in_word* noun = nullptr;
    for (int j = k + 1; j + 1 < word_count; ++j) {
      const in_word* w = words[j];
      if (w == nullptr) break;
      // его, её, их after the noun are an object, never its determiner
      // (Wenn ..., kann das Programm ihn nicht löschen).
      const bool invariable = LemmaIsAny(w, {"его"_w1251, "её"_w1251, "ее"_w1251, "их"_w1251});
      if (IsDeterminer(w, beforeAll) && (noun == nullptr || (SharesCase(w, noun) && !invariable))) {
        SetClass(t, kDeleted);
        dropped = true;
        break;
      }
      // Past the adjectives and numerals of the phrase, its noun and the
      // adjectives a target places after it (maison mon, before the order
      // is mended).
      // One that follows its noun must share its case: моего in дом моего
      // брата belongs to the next noun.
      if (w->cls == 'N' && noun == nullptr) {
        noun = w;
        continue;
      }
      if (noun != nullptr && (w->cls != 'A' || !SharesCase(w, noun))) break;
      if (w->cls != 'A' && w->cls != 'O' && w->cls != 'Q') break;
    }
  }
  if (dropped) RebuildSentence();
}

// The words of the sentence: the entries of the queue and, while the
// sentence is grouped, the members of each group.
int CFromRuParser::RuSentenceWords() const {
  int n = 0;
  for (const in_word* w = queue != nullptr ? first_word(queue) : nullptr; w != nullptr; w = next_word(w)) {
    ++n;
    for (const in_word* m = w->grp_first; m != nullptr; m = m == w->grp_last ? nullptr : next_word(m)) ++n;
  }
  return n;
}

// Inserting reloads the view, and the reload releases the words that carry
// the blank class: a case reads and writes its words before it inserts, and
// after it only the new word.
in_word* CFromRuParser::RuInsert(int pos, unsigned char cls, const char* text) {
  // The view shows at most kParserMaxWords words: a word more would push the
  // closing bound out of it, so a full sentence takes no further word. While
  // the sentence is grouped the view counts groups, so the words are counted.
  if (word_count >= kParserMaxWords || RuSentenceWords() >= kParserMaxWords) return nullptr;
  if (pos <= 0 || RuWordAt(pos - 1) == nullptr || RuWordAt(pos) == nullptr) return nullptr;
  in_word* w = enque_word(nullptr, static_cast<char>(cls), text);
  if (w == nullptr) return nullptr;
  w->state = zq::kStateFixed;
  word_count = InsertWordBefore(queue, words, cls_string, w, static_cast<short>(pos));
  return w;
}

void CFromRuParser::RuMove(int before, int from, int n) {
  word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(before), static_cast<short>(from),
                             static_cast<short>(n));
}

void CFromRuParser::RuExchange(int i, int j) {
  if (i <= 0 || j <= 0 || i >= word_count || j >= word_count) return;
  ExchangeWords(words, cls_string, static_cast<short>(i), static_cast<short>(j));
}

void CFromRuParser::RuExchangeBlocks(int i, int j, int n) {
  word_count = ExchangeWordBlocks(queue, words, cls_string, static_cast<short>(i), static_cast<short>(j),
                                  static_cast<short>(n));
}

void CFromRuParser::RuSetPreText(in_word* w, const char* text) {
  if (w != nullptr) strncpy0(w->prefix_tran, text, sizeof w->prefix_tran - 1);
}

void CFromRuParser::RuPrependPreText(in_word* w, const char* text) {
  if (w != nullptr) insfst(w->prefix_tran, sizeof w->prefix_tran, text);
}

void CFromRuParser::RuSetTranslation(in_word* w, const char* text, const char* file, int line) {
  if (w != nullptr) SetTranslation(w, text, kTranBufMax, file, line);
}

void CFromRuParser::RuCommasToConjunctions(int from, int to) {
  for (int k = from; k < to && k < word_count && !Is(RuWordAt(k), '*'); ++k) {
    if (Is(RuWordAt(k), ',')) {
      SetClass(RuWordAt(k), '&');
      RebuildSentence();
    }
  }
}

bool CFromRuParser::FromRuSynt1Case(const RuleRow& row, RuleMatch& m) {
  const short sp = m.start;
  const short ep = m.end;
  in_word* s = RuWordAt(sp);
  in_word* e = RuWordAt(ep);
  in_word* e1 = RuWordAt(ep - 1);
  in_word* s1 = RuWordAt(sp + 1);
  if (s == nullptr || e == nullptr) return true;
  auto stay = [&] { m.resume = sp; };
  auto skipOne = [&] { m.resume = static_cast<short>(sp + 1); };
  auto replace = [&] { ApplyReplacement(words, cls_string, sp, ep, row.pattern, row.replacement); };

  switch (row.action) {
    // ruen 0 "*[Фz][P*]"; rude 0 "*[Фz][P*]"
    case 2:
      SetClass(e1, 'N');
      RebuildSentence();
      // A sentence of that one word: nothing for the transfer to do.
      if (Is(e, '*')) RuEndAnalysis(m, 0);
      return true;

    // ruen 1 "VP", 2 "[VXY][Kw]"; rude 1 "VP", 2 "[VXY][Kw]"; rufr 1 "VP", 2 "[VXY][Kw]"
    case 3:
      if (MarkIs(s, 'w') && MarkIs(e, 'w') && GbZero(s, kAgrPerson) && GbSet(e, kAgrPerson)) {
        TakeGb(s, e, kAgrTense);
        TakeGb(s, e, kAgrPerson);
        TakeGb(s, e, kAgrNumber);
      }
      return true;

    // ruen 15 "HN"; rude 12 "HN"; rufr 11 "HN"
    case 4:
      if (Has(e, ru::kProperNoun) && GbZero(e, kAgrNumber) && Has(e, sem::kTime)) {
        SetClass(s, 'h');
        RebuildSentence();
      }
      return true;

    // ruen 16 "H"; rude 13 "H"; rufr 12 "H"
    case 5: {
      const auto n = static_cast<short>(TextLength(s));
      if (TextHolds(s, ".-/") || (n > 1 && isflex(s->text, static_cast<short>(n - 1), "199") != 0)) {
        SetClass(s, 'h');
        RebuildSentence();
        skipOne();
      }
      return true;
    }

    // ruen 18 "*HNH<N>*"; rude 16 "*HNH<N>*"; rufr 15 "*HNH<N>*"
    case 6:
      RuEndAnalysis(m, 0);
      return true;

    // ruen 26 "mv" -> "R"; rude 23 "mv" -> "R"; rufr 24 "mv" -> "R"
    case 7:
      SetClass(e, 'e');
      SetGb(e, kAgrPassive, 1);
      replace();
      return true;

    // ruen 27 "n"; rude 24 "n"; rufr 25 "n"
    case 8:
      if (GbIs(s, kAgrPassive, 2) && GbIs(s, kAgrGender, 1)) {
        SetGb(s, kAgrNumber, 1);
        SetGb(s, kAgrCase, 0);
      }
      SetClass(s, 'N');
      RebuildSentence();
      stay();
      return true;

    // ruen 28 "v"; rude 25 "v"; rufr 26 "v"
    case 9:
      if (EntryIs(s, 'v')) SetGb(s, kAgrPerson, 3);
      if (s->paradigm == 2) {
        if (GbIs(s, kAgrAspect, 1)) {
          SetClass(s, 'E');
          SetGb(s, kAgrPassive, 1);
          SetGb(s, kAgrShort, 1);
        } else {
          SetClass(s, 'V');
          if (!GbIs(s, kAgrPerson, 3)) SetGb(s, kAgrNumber, 1);
          SetGb(s, kAgrPerson, 3);
        }
      } else {
        SetClass(s, 'V');
      }
      RebuildSentence();
      skipOne();
      return true;

    // ruen 29 "[zZ][VY]"; rude 29 "[zZ][VY]"; rufr 30 "[zZ][VY]"
    case 10:
      if ((Has(s, ru::kGovernsInfinitive) || Has(s, ru::kNoInfinitive)) && GbZero(e, kAgrPerson) &&
          GbZero(e, kAgrNumber)) {
        SetClass(s, 'V');
        SetTranMarker(s, 'b');
        RebuildSentence();
      }
      return true;

    // ruen 30 "z[OAN]"; rude 30 "z[OAN]"; rufr 31 "z[OAN]"
    case 11:
      if (Has(s, ru::kFlagX) && SameGb(s, e, kAgrNumber) && GbHas(e, kAgrCase, kCaseBitInstrumental)) {
        SetClass(s, 'V');
        RebuildSentence();
      }
      return true;

    // ruen 20 "aA"; rude 18 "aA"; rufr 19 "aA"
    case 12:
      if (Has(s, ru::kComparative) || Has(s, ru::kSuperlative)) {
        SetClass(s, kDeleted);
        Take(e, s, ru::kComparative);
        Take(e, s, ru::kSuperlative);
        RebuildSentence();
      }
      return true;

    // ruen 21 "a" -> "A"
    case 13:
      if (!Has(s, ru::kComparative) && !Has(s, ru::kSuperlative))
        replace();
      else stay();
      return true;

    // ruen 39 "*ФN"; rude 41 "*ФN"; rufr 39 "*ФN"
    case 14:
      if (SameGb(e1, e, kAgrCase)) {
        SetClass(e1, 'A');
        Set(e1, ru::kHasArticle);
      } else {
        SetClass(e1, 'N');
      }
      RebuildSentence();
      return true;

    // ruen 40 "ФN"; rude 42 "ФN"; rufr 40 "ФN"
    case 15:
      if (GbHas(e, kAgrCase, kCaseBitGenitive) && !GbHas(s, kAgrCase, kCaseBitGenitive)) {
        SetClass(s, 'N');
        SetGb(s, kAgrNumber, 0);
        SetClass(e, 'A');
        RuExchange(sp, ep);
        RebuildSentence();
      } else if (GbZero(e, kAgrNumber)) {
        SetClass(s, 'N');
        SetGb(s, kAgrNumber, 0);
        RebuildSentence();
      }
      return true;

    // ruen 41 "GФ"; rude 43 "GФ"; rufr 41 "GФ"
    case 16:
      if (GbSet(s, kAgrNumber) && GbHas(s, kAgrCase, kCaseBitGenitive) && GbHas(e, kAgrCase, kCaseBitGenitive)) {
        SetClass(e, 'N');
        SetGb(e, kAgrNumber, 0);
        SetClass(s, 'A');
      }
      return true;

    // ruen 42 "NП"; rude 44 "NП"; rufr 42 "NП"
    case 17:
      SetClass(e, 'A');
      RuExchange(sp, ep);
      RebuildSentence();
      return true;

    // ruen 43 "[:;]NA[:-^]"; rude 45 "[:;]NA[:-]"; rufr 16 "PE", 17 "g[EG]", 46 "^E"
    case 18:
      RuExchange(sp + 1, ep - 1);
      RebuildSentence();
      return true;

    // ruen 44 "N`из`N"; rude 46 "N`из`N"
    case 19:
      if (Has(e, ru::kAdjectiveReading) || Has(e, ru::kUncountable)) {
        SetClass(s1, kDeleted);
        SetClass(e, 'A');
        SetGb(e, kAgrNumber, 0);
        RuExchange(sp, ep);
        RebuildSentence();
      }
      return true;

    // ruen 22 "PCP" -> "@&"; rude 20 "PCP" -> "@&"; rufr 21 "PCP" -> "@&"
    case 22:
      SetGb(e, kAgrAspect, 1);
      replace();
      return true;

    // ruen 58 "NA[*,]"; rude 62 "NA[*,]"; rufr 22 "Kg"
    case 23:
      if (Has(e1, ru::kNounReading)) {
        SetClass(e1, 'N');
        RebuildSentence();
      }
      return true;

    // ruen 45 "NN", 47 ",`то`"; rufr 44 "NN"
    case 24:
      if (GbIs(e, kAgrCase, kCaseBitGenitive) && Has(e, ru::kAdjectiveReading) && Has(s, ru::kFlagSmallI)) {
        SetClass(e, 'A');
        TakeGb(e, s, kAgrCase);
        RuExchange(sp, ep);
        RebuildSentence();
      } else {
        stay();
      }
      return true;

    // ruen 11 "yE"
    case 25:
      if (Has(s, ru::kFlagX) && (Has(e, ru::kShortForm) || GbSet(e, kAgrShort))) {
        SetClass(s, 'X');
        RebuildSentence();
      }
      return true;

    // ruen 12 "~[*J;]y"
    case 26:
      if (Has(e, ru::kFlagX)) {
        SetClass(e, 'X');
        RebuildSentence();
      }
      return true;

    // ruen 19 "a[GE]"; rude 17 "a[GE]"; rufr 18 "a[GE]"
    case 28:
      if (Has(s, ru::kComparative) || Has(s, ru::kSuperlative)) {
        SetClass(e, 'A');
        RebuildSentence();
      }
      return true;

    // ruen 10 "*D[Бy]"; rude 9 "*D[Бy]"; rufr 8 "*D[Бy]"
    case 30:
      RuInsert(ep, ';', ",");
      return true;

    // ruen 50 "AN"; rude 54 "AN"; rufr 48 "AN"
    case 33:
      AgreeNounWithAdjective(s, e);
      if (Is(s, 'A') && Has(s, ru::kRelative)) {
        // The adjective folds into its noun: unlinked, not released.
        s->cls = static_cast<char>(kDeleted);
        s->grp_cls = static_cast<char>(kDeleted);
        RebuildSentence();
        enque1(&e->before, s);
      } else if (Has(s, ru::kHasArticle)) {
        Set(e, ru::kHasArticle);
        Set(e, ru::kDefinite);
      }
      return true;

    // ruen 56 "N[EG]"; rude 60 "N[EG]"
    case 34:
      e->agr[kAgrCase] = static_cast<unsigned char>(e->agr[kAgrCase] & ~kCaseBitPrepositional);
      return true;

    // ruen 57 "N[EG]N"; rude 61 "N[EG]N"; rufr 54 "N[EG]N"
    case 35:
      if (GbZero(e1, kAgrNumber) && GbIs(e, kAgrNumber, 2) && GbIs(e, kAgrCase, kCaseBitGenitive) &&
          GbHas(e1, kAgrCase, kCaseBitGenitive))
        SetGb(e, kAgrNumber, 0);
      if (SameGb(e1, e, kAgrNumber) && GbShare(e1, e, kAgrCase)) {
        SetEntry(e1, static_cast<unsigned char>(e1->cls));
        SetClass(e1, 'A');
        RebuildSentence();
      }
      return true;

    // ruen 51 "P<IHAO>N"; rude 55 "P<IHAO>N"; rufr 49 "P<IHAO>N"
    case 36:
      if (GbHas(s, kAgrCase, kCaseBitGenitive) && GbHas(e, kAgrCase, kCaseBitGenitive) && GbIs(e, kAgrNumber, 2))
        SetGb(e, kAgrNumber, 0);
      e->agr[kAgrCase] = static_cast<unsigned char>(e->agr[kAgrCase] & s->agr[kAgrCase]);
      if (Has(e, sem::kTime)) SetTranMarker(s, 't');
      return true;

    // ruen 52 "EPh"; rude 56 "EPh"; rufr 50 "EPh"
    case 37:
      SetTranMarker(s, 'a');
      return true;

    // ruen 53 "`с`h"; rude 57 "`с`h"; rufr 51 "`с`h"
    case 38:
      SetTranMarker(s, 't');
      return true;

    // ruen 54 "a[IiH]"; rude 58 "a[IiH]"; rufr 52 "a[IiH]"
    case 39:
      if (Has(s, sem::kNumber) && Has(s, sem::kTime)) {
        SetClass(s, 'P');
        RebuildSentence();
      }
      return true;

    // ruen 59 "F"; rude 63 "F"; rufr 56 "F"
    case 40: {
      const bool settled = Has(s, ru::kReflexive) || Has(s, ru::kNoPassive) || Has(s, ru::kReflexiveOnly);
      if (settled) {
        SetClass(s, 'V');
        if (Has(s, ru::kPassive)) SetGb(s, kAgrPassive, 1);
        RebuildSentence();
        return true;
      }
      const char* lemma = s->lemma != nullptr ? s->lemma : "";
      const auto n = static_cast<short>(std::strlen(lemma));
      if (isflex(lemma, n, "ся"_w1251) != 0) {
        SetClass(s, 'V');
        if (Has(s, ru::kPassive)) SetGb(s, kAgrPassive, 1);
        Set(s, ru::kReflexive);
        RebuildSentence();
      } else if (BeforeFirstParen(s) == 'r') {
        SetTranMarker(s, 'r');
        Set(s, ru::kReflexive);
        SetClass(s, 'V');
        RebuildSentence();
        skipOne();
      } else {
        SetClass(s, kShortForm);
        skipOne();
      }
      return true;
    }

    // ruen 60 "x<D>E", 61 "NE"; rude 64 "x<D>E", 65 "[NR]E"; rufr 58 "NE"
    case 42:
      if (GbSet(e, kAgrShort) && GbSet(e, kAgrPassive)) {
        SetClass(e, kShortForm);
        SetGb(e, kAgrAspect, 0);
        SetGb(e, kAgrPerson, 3);
        RebuildSentence();
      }
      return true;

    // ruen 63 "[NЙ#MAEeYБ]<wkKDх>[VXY]", 64 "V<kKDх>[VXY]"; rude 33 "JzN;"; rufr 45 "~[H%a]-" -> "@^"
    case 45:
      if (GbZero(e, kAgrNumber) && GbZero(e, kAgrPerson) && !GbHas(e, kAgrFlags, kFlImperative))
        RuInsert(ep, 'B', FromRuText(FromRuWord::kInfinitive));
      return true;

    // ruen 34 "Rz"; rude 34 "Rz"; rufr 34 "Rz"
    case 46:
      if (Has(e, ru::kFlagX) && SameGb(s, e, kAgrNumber)) {
        SetClass(s, 'V');
        RebuildSentence();
      }
      return true;

    // ruen 65 "gENN*"; rude 68 "gENN*"
    case 49:
      SetGb(s, kAgrCase, kCaseBitGenitive);
      if (SameGb(s1, e1, kAgrGender) && SameGb(s, e1, kAgrCase)) RuMove(sp + 1, ep - 1);
      return true;

    // ruen 66 "RM<D>V"; rude 69 "RM<D>V"
    case 50:
      RuExchange(sp + 1, ep);
      RebuildSentence();
      return true;

    // ruen 67 "`у`M`есть`" -> " RY"; rude 70 "`у`M`есть`" -> " RY"; rufr 61 "`у`M`есть`" -> " RY"
    case 51:
      RuSetTranslation(e, FromRuText(FromRuWord::kHave));
      TakePersonNumber(e, s1);
      replace();
      return true;

    // ruen 68 "`у`M`быть`"; rude 71 "`у`M`быть`"; rufr 62 "`у`M`быть`"
    case 52:
      SetClass(s, kDeleted);
      SetClass(s1, 'R');
      if (Is(e, 'x')) {
        RuInsert(ep + 1, 'Y', FromRuText(FromRuWord::kHave));
      } else {
        SetClass(e, 'Y');
        RebuildSentence();
      }
      return true;

    // ruen 69 "`у`M`нет`"; rude 72 "`у`M`нет`"; rufr 63 "`у`M`нет`"
    case 53:
      SetClass(s, kDeleted);
      SetClass(s1, 'R');
      if (Is(e, 'O')) RuInsert(ep, 'Y', FromRuText(FromRuWord::kHave));
      return true;

    // ruen 70 "[RS]Y"; rude 73 "[RS]Y"; rufr 64 "[RS]Y"
    case 54:
      TakePersonNumber(e, s);
      return true;

    // ruen 71 "V[oS]<oOA>N"; rude 74 "V[oS]<oOA>N"
    case 56:
      if (!Has(s, ru::kDativeObject) || !GbShare(s, e, kAgrCase)) {
        SetClass(s1, 'O');
        RebuildSentence();
      } else {
        SetClass(s1, 'M');
        RuInsert(sp + 2, 'p', FromRuText(FromRuWord::kInfinitive));
      }
      return true;

    // ruen 25 "g[EG]" -> "@A"; rude 22 "g[EG]" -> "@A"
    case 58:
      if (!MarkIs(s, 'w')) replace();
      return true;

    // ruen 78 "*N"; rude 80 "*N"; rufr 70 "*N"
    case 59:
      if (GbIs(e, kAgrNumber, 2) && GbIs(e, kAgrCase, kCaseBitGenitive)) {
        SetGb(e, kAgrNumber, 1);
        Clear(e, ru::kSingular);
        Clear(e, ru::kPlural);
        e->agr[kAgrCase] = static_cast<unsigned char>(e->agr[kAgrCase] & ~kCaseBitGenitive);
      }
      return true;

    // ruen 79 "`если`~[,CJ]x[XYV]"; rude 81 "`если`~[,CJ]x[XYV]"; rufr 71 "`если`~[,CJ]x[XYV]"
    case 60:
      TakePersonNumber(e, e1);
      SetClass(e1, kDeleted);
      RebuildSentence();
      return true;

    // ruen 80 "[MP]<AO>N<AO>N"; rude 82 "[MP]<AO>N<AO>N"; rufr 72 "[MP]<AO>N<AO>N"
    case 61:
      NarrowToGenitive(e, true);
      return true;

    // ruen 81 "P<AO>N"; rude 83 "P<AO>N"; rufr 73 "P<AO>N"
    case 62:
      NarrowToGenitive(e, false);
      return true;

    // ruen 82 "P[AOEG]"; rude 84 "P[AOEG]"; rufr 74 "P[AOEG]"
    case 63:
      if (GbSet(s, kAgrCase)) TakeGb(e, s, kAgrCase);
      return true;

    // ruen 83 "[EG]N"; rude 85 "[EG]N"; rufr 75 "[EG]N"
    case 64: {
      const bool agrees = GbSet(e, kAgrNumber) && SameGb(s, e, kAgrCase);
      SetGb(s, kAgrNumber, agrees ? 1 : 0);
      if (agrees) {
        SetEntry(s, static_cast<unsigned char>(s->cls));
        SetClass(s, 'A');
        RebuildSentence();
      }
      return true;
    }

    // ruen 84 "`по``словам`<AOх>[SNЙ]"
    case 66:
      SetClass(s, kDeleted);
      SetClass(s1, 'P');
      RebuildSentence();
      return true;

    // ruen 7 "`А`[,CP*]", 8 "`В`[,CP*]", 9 "`С`[,CP*]"; rude 6 "`А`[,CP*]", 7 "`В`[,CP*]", ... (9 rules)
    case 70:
      if (isruansiupper(TextAt(s, 0)) != 0) {
        SetClass(s, '#');
        SetLookupState(s, 0);
        RebuildSentence();
      }
      return true;

    // ruen 31 "#"; rude 31 "#"; rufr 32 "#"
    case 74:
      if (_isalpha(TextAt(s, 0)) != 0 && TextLength(s) > 2) {
        SetClass(s, kName);
        SetLookupState(s, 0);
        RebuildSentence();
      }
      stay();
      return true;

    // ruen 32 "N"; rude 32 "N"; rufr 33 "N"
    case 75:
      if (Has(s, ru::kProperNoun) && GbZero(s, kAgrNumber) && isruansiupper(TextAt(s, 0)) != 0) {
        SetClass(s, kName);
        RebuildSentence();
      } else {
        if (!Has(s, ru::kAdjectiveReading) && !Has(s, tgt::kFlagSmallW) && MarksAdjective(s->tran_buf))
          Set(s, ru::kAdjectiveReading);
        if (Has(s, ru::kAbstractNoun) || Has(s, ru::kUncountable) || Has(s, sem::kAction)) Set(s, ru::kNoArticle);
      }
      stay();
      return true;

    // ruen 85 "[N)]<AOх>N"; rufr 77 "[N)]<AO>N"
    case 80:
      if (GbHas(e, kAgrCase, kCaseBitGenitive) && !Has(s, sem::kWhole) && !Has(s, ru::kFlagSmallI) &&
          !Has(s, ru::kGerund)) {
        if (GbIs(e, kAgrNumber, 2)) {
          SetGb(e, kAgrNumber, 0);
          Clear(e, ru::kPlural);
        }
        if (in_word* of = RuInsert(sp + 1, 'P', FromRuText(FromRuWord::kOf))) SetGb(of, kAgrAspect, 1);
      }
      return true;

    // ruen 86 "[N)]<AOD>N"
    case 81:
      if (!Has(s, ru::kAbstractNoun) && GbHas(e, kAgrCase, kCaseBitDative | kCaseBitInstrumental)) {
        RuInsert(sp + 1, 'p', FromRuText(GbHas(e, kAgrCase, kCaseBitDative) ? FromRuWord::kTo : FromRuWord::kBy));
      } else {
        stay();
      }
      return true;

    // ruen 87 "PMN*"; rude 86 "PMN*"; rufr 78 "PMN*"
    case 89:
      RuMove(sp, ep - 1);
      return true;

    // ruen 88 "APNN"; rude 87 "APNN"; rufr 79 "APNN"
    case 90:
      if (GbIs(s, kAgrNumber, 2)) TakeGb(s, e, kAgrNumber);
      if (SameGb(s, e, kAgrNumber)) {
        if (!SameGb(s, e, kAgrCase) && e->agr[kAgrCase] < s->agr[kAgrCase])
          s->agr[kAgrCase] = static_cast<unsigned char>(s->agr[kAgrCase] & e->agr[kAgrCase]);
        if (SameGb(s, e, kAgrCase)) RuMove(sp + 1, ep);
      }
      return true;

    // ruen 92 "[*;:PJC][AON]"
    case 100:
      if (sentence_mark != 10 && (Has(e, ru::kDefinite) || Has(e, ru::kIndefinite))) {
        const bool definite = Has(e, ru::kDefinite), indefinite = Has(e, ru::kIndefinite);
        if (in_word* t = RuInsert(ep, 'T', "")) {
          if (definite) Set(t, ru::kDefinite);
          if (indefinite) Set(t, ru::kIndefinite);
        }
      }
      return true;

    // ruen 93 "[*(XVYЗ]<A>N"
    case 101:
      if ((!Has(e, ru::kGerund) || Has(s, ru::kGerund)) && sentence_mark != 10 && !Has(e, ru::kNoArticle) &&
          !Has(e, sem::kAction)) {
        if (in_word* t = RuInsert(sp + 1, 'T', "")) Set(t, Is(s, 'X') ? ru::kIndefinite : ru::kDefinite);
      }
      return true;

    // ruen 94 "[ONЙ]"; rude 92 "[ONЙ]"
    case 124:
      if (Has(s, ru::kAnimate) && engine != nullptr) addlab(engine, 1, "anim", 0, 0);
      stay();
      return true;

    // ruen 33 "[ZVEGNAЙD]"; rude 28 "[ZVEGNAЙD]"; rufr 29 "[ZVEGNAЙD]"
    case 125: {
      const char* tran = TranOf(s);
      const auto first = static_cast<unsigned char>(tran[0]);
      if ((first != 0 && !(first >= 'A' && first <= 'Z')) || (Is(s, 'D') && Has(s, sem::kCharacteristic))) {
        if (OpensWithLabel(tran) && s->tran != nullptr) TakeLabels(engine, s->tran, s);
      }
      stay();
      return true;
    }

    default:
      return false;
  }
}

bool CFromRuParser::FromRuSynt3Case(const RuleRow& row, RuleMatch& m) {
  const short sp = m.start;
  const short ep = m.end;
  in_word* e1 = RuWordAt(ep - 1);
  if (RuWordAt(sp) == nullptr || RuWordAt(ep) == nullptr) return true;

  switch (row.action) {
    // ruen 5 "*V<P>U<D>N*"; rufr 6 "*V<P>U<D>N*"
    case 1: {
      // * V P... U D... N *: the object block before V, then U before V.
      short k = RuFirstOfClass(sp + 1, ep, 'U');
      if (ep - k - 1 > 0) RuMove(sp + 1, k + 1, ep - k - 1);
      k = RuFirstOfClass(sp + 1, ep, 'U');
      const short j = RuFirstOfClass(sp + 1, ep, 'V');
      if (k < ep && j < ep) RuMove(j, k);
      return true;
    }
    // ruen 4 "UYDN"; rufr 4 "UYDN"
    case 3:
      RuExchange(ep - 2, ep - 1);
      RebuildSentence();
      return true;
    // ruen 0 "*E[HIiNW]"; rufr 5 "*P<K>[XYVЗ]"
    case 4:
      if (GbSet(e1, kAgrShort) && GbSet(e1, kAgrPassive)) {
        SetClass(e1, kShortForm);
        SetGb(e1, kAgrPerson, 3);
        RebuildSentence();
      }
      return true;
    // ruen 6 "P<K>VN"; rufr 7 "[*;:J]XE[IHNW]<P>[*J]", 9 "P<K>VN"
    case 10:
      if (Has(e1, ru::kReflexive) || Has(e1, ru::kNoPassive) || Has(e1, ru::kReflexiveOnly)) {
        RuExchange(sp, ep);
        RebuildSentence();
      }
      return true;
    // ruen 7 "P<K>V[IH]", 8 "PXE[IHN]"; rufr 8 "[*;:J]V[IHNW]<P>[*J]"
    case 11:
      if (GbSet(e1, kAgrNumber) || Is(e1, 'E')) {
        RuExchange(sp, ep);
        RebuildSentence();
      }
      return true;
    // ruen 9 "[*;:]XE[IHN]"
    case 12:
      RuMove(sp + 1, ep);
      return true;
    // ruen 1 "*DNV"; rufr 0 "*DNV"
    case 46:
      RuInsert(sp + 2, ';', ",");
      return true;
    default:
      return false;
  }
}

short CFromRuParser::FromRuSyntCorr() {
  rebuild = 0;
  static const RuleRowIndex& kIndex = zq::rules::CompiledRowIndex<zq::ruen::kSyntCorrRows>();
  RunRuleTable(zq::ruen::kSyntCorrRows, RuleScan{.start = 1, .throughLast = false, .index = &kIndex},
               [this](const RuleRow& r, RuleMatch& m) { return FromRuSyntCorrCase(r, m); });
  if (rebuild) RebuildSentence();
  return rebuild;
}

bool CFromRuParser::FromRuSyntCorrCase(const RuleRow& row, RuleMatch& m) {
  const short sp = m.start;
  const short ep = m.end;
  in_word* s = RuWordAt(sp);
  in_word* e = RuWordAt(ep);
  in_word* s1 = RuWordAt(sp + 1);
  if (s == nullptr || e == nullptr) return true;

  switch (row.action) {
    // rules 6 "X<TAODNPRSw>[ZV]" -> " $V", 7 "X<TAONRmSw>x" -> " "
    case 1:
      TakeGb(e, s, kAgrNumber);
      TakeGb(e, s, kAgrTense);
      TakeGb(e, s, kAgrPerson);
      if (GbSet(s, kAgrTense)) SetGb(e, kAgrAspect, 1);
      if (Is(RuWordAt(sp - 1), 'Z')) SetClass(RuWordAt(sp - 1), 'N');
      ApplyReplacement(words, cls_string, sp, static_cast<short>(word_count - 1), row.pattern, row.replacement);
      m.stop = true;
      return true;
    // rule 8 "[XY]<KTAO>N[E]"
    case 8:
      // The auxiliary (with a particle after it) goes before the verb.
      RuMove(ep, sp, Is(s1, 'K') ? 2 : 1);
      RebuildSentence();
      m.stop = true;
      return true;
    // rule 1 "`what`X~<EG>[,*]"
    case 11:
      if (GbZero(s1, kAgrTense) && GbSet(s1, kAgrPerson)) {
        SetClass(s1, kDeleted);
        for (int k = sp + 2; k < ep; ++k) {
          in_word* w = RuWordAt(k);
          if (Is(w, '*')) break;
          if (Is(w, 'Z')) SetClass(w, 'N');
        }
      }
      RebuildSentence();
      m.stop = true;
      return true;
    default:
      return false;
  }
}

void CFromRuParser::FromRuPairLinks() {
  auto letterIs = [&](int pos, unsigned char small) {
    const in_word* w = RuWordAt(pos);
    return w != nullptr && w->tran_mark == small;
  };
  auto take = [](in_word* w, in_word* partner) {
    Set(w, sem::kSenseCode);
    Set(partner, sem::kSenseCode);
    w->tran_mark2 = partner->tran_mark2;
  };
  for (int k = 1; k < word_count - 1; ++k) {
    in_word* w = words[k];
    if (w == nullptr || w->tran_mark < 'A' || w->tran_mark > 'Z') continue;
    const auto c = static_cast<unsigned char>(w->tran_mark - 'A' + 'a');
    int j = k - 1;
    int n = k + 1;
    while (j >= 1 && n < word_count && !letterIs(j, c) && !letterIs(n, c)) {
      --j;
      ++n;
    }
    if (j >= 1 && n < word_count) take(w, letterIs(j, c) ? words[j] : words[n]);
    if (j < 1) {
      for (int q = n; q < word_count; ++q)
        if (letterIs(q, c)) {
          take(w, words[q]);
          break;
        }
    } else {
      for (int q = j; q >= 1; --q)
        if (letterIs(q, c)) {
          take(w, words[q]);
          break;
        }
    }
  }
}
