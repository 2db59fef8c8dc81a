// The first analysis of an English sentence: the order of its three tables
// and the editing helpers that their cases share.

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "common/cp_literal.h"
#include "common/misc.h"
#include "common/word_queue.h"
#include "engine/core/engine.h"
#include "engine/enru/enru_parser.h"
#include "engine/lookup/class_letters.h"
#include "engine/rules/case_actions.h"
#include "engine/enru/enru_synt_tables.h"
#include "engine/rules/parser_base.h"

namespace {

// Tables 1 and 2 try the closing bound as a start too; table 3, over the
// groups, stops one position before it. Each keeps its row index.
RuleScan WordScan(const RuleRowIndex& index) { return {.start = 0, .throughLast = true, .index = &index}; }
RuleScan GroupScan(const RuleRowIndex& index) { return {.start = 0, .throughLast = false, .index = &index}; }

// The one-character ellipsis (…) as the sentence's end mark.
constexpr short kEllipsisMark = 0x85;

// Three stops closing the line, with nothing but its end after them.
bool ClosedByThreeStops(const char* mark) {
  return mark != nullptr && std::strncmp(mark, "...", 3) == 0 && mark[3 + std::strspn(mark + 3, " \t\r\n")] == '\0';
}

// A word read as a name found nowhere: a capitalised word the writer
// keeps as written, with the person of a name.
void MarkUnknownCapitalWord(in_word* w) {
  zq::enru::SetClass(w, zq::cls::kUnknownCapital);
  zq::enru::SetLookupState(w, zq::kStateNew);
  SetGb(w, zq::kAgrPerson, 3);
}

}  // namespace

short CEnRuParser::SyntAnalys() {
  analysis_result = -1;
  lone_status = nullptr;
  unable_past = nullptr;
  // A line closed by an ellipsis is an interface label, a menu item that
  // opens a dialog or a message that something is under way (Save As…,
  // Saving the file…): it is read as a line without a stop, not as a
  // sentence or an instruction. Three stops at the line's end reach us as
  // a plain stop and are read the same way.
  if (sentence_mark == kEllipsisMark ||
      (sentence_mark == '.' && engine != nullptr && ClosedByThreeStops(engine->GetSentenceState().marker)))
    sentence_mark = '\n';
  RebuildSentence();
  // A line closed by a colon that names no one and nothing with an article
  // is the label of a field (Export mode:, Add to:, Line spacing:), not an
  // instruction to the reader.
  if (sentence_mark == ':' && IsFieldLabel()) sentence_mark = '\n';
  // The words as the lookup left them, before any rule reads them: what the
  // part-of-speech model is built from and then consulted on.
  TraceStage("lookup");
  ReadModelReadings();
  MarkBrackets();
  ReadFixedPhrases();
  ReadActLabel();
  ReadProductNames();
  ReadKeyNames();
  ReadNameWithoutSense();
  ReadSystemName();
  ReadChildElement();
  ReadOptionNames();
  ReadErrorDoing();
  ReadWhetherTo();
  ReadWhetherBe();
  ReadMostAdjective();
  ReadComparativeAdjectives();
  ReadAllAsObject();
  ReadHaveTo();
  ReadUnableTo();
  ReadWillBeAble();
  ReadWouldYouLike();
  ReadWouldLikeTo();
  ReadWelcomeTo();
  ReadUsedTo();
  ReadUndoingVerbs();
  ReadUndoCommand();
  ReadEitherOr();
  ReadCommandObject();
  ReadMakeSure();
  ReadThatClause();
  ReadSwitchState();
  ReadNounAfterAdjective();
  ReadNounAfterPossessive();
  ReadNounAfterPreposition();
  ReadVerbReadings();
  ReadNever();
  ReadHabitVerbs();
  ReadOpenLabel();
  ReadTwoCommands();
  ReadRunCommand();
  ReadVerbBeforeObject();
  ReadFutureVerb();
  ReadRunningProgram();
  ReadIfSetToValue();
  ReadNothingTo();
  ReadMissingAndSorry();
  ReadParticiplesBeforeNouns();
  ReadNounsAfterArticles();
  ReadQuantifiedPlurals();
  ReadBareParticiples();
  ReadSFormSubjects();
  ReadHaveNot();
  ReadDeniedLabelVerb();
  ReadModalPassive();
  ReadFailedTo();
  ReadNotAllowedTo();
  ReadAboutTo();
  ReadUnableLeft();
  ReadFailedLabel();
  ReadOccurredVerb();
  ReadStatusPassive();
  ReadAgentBy();
  ReadAsHow();
  ReadOnlyAfterNoun();
  ReadAreYouSure();
  ReadNeedTo();
  ReadThereWasError();
  ReadThereIs();
  ReadImpersonalIt();
  ReadNotAnyMore();
  ReadIngAfterNoun();
  ReadAllowTo();
  ReadIfThen();
  ReadSearchFor();
  ReadCapitalAfterTo();
  ReadVerbOfAdjectiveAfterTo();
  ReadClickTo();
  ReadCheckBoxTo();
  ReadReportTo();
  ReadOpeningPurpose();
  ReadVerbAndIng();
  ReadQuotedCommand();
  ReadNoneOf();
  ReadNotEnough();

  static const RuleRowIndex& kSynt1Index = zq::rules::CompiledRowIndex<zq::enru::kSynt1Rows>();
  RunRuleTable(zq::enru::kSynt1Rows, WordScan(kSynt1Index),
               [this](const RuleRow& r, RuleMatch& m) { return SyntTable1Case(r, m); });
  if (analysis_result >= 0) return analysis_result;
  if (rebuild) RebuildSentence();

  static const RuleRowIndex& kSynt2Index = zq::rules::CompiledRowIndex<zq::enru::kSynt2Rows>();
  RunRuleTable(zq::enru::kSynt2Rows, WordScan(kSynt2Index),
               [this](const RuleRow& r, RuleMatch& m) { return SyntTable2Case(r, m); });
  if (analysis_result >= 0) return analysis_result;
  if (rebuild) RebuildSentence();
  // Once the tables have told a command's verb from a noun (Contact).
  ReadGovernedObject();
  ReadNoBeforePassive();
  ReadIsAKind();
  ReadTwoActsLabel();
  ReadDirectionTo();
  ReadPurposeTo();
  ReadSeeReference();
  ReadActObjectChain();
  ReadActAfterPreposition();
  ReadOnOccasion();
  ReadCheckedOption();
  ReadIfPossible();
  ReadFrequency();
  ReadRecentSpan();
  ReadAutoAndNow();
  ReadDeterminersBeforeNouns();

  // From here every entry of the word array heads a phrase group.
  word_count = GroupWords(queue, words, cls_string);

  if (sentence_mark == '?') {
    rebuild = SyntCorr();
    if (rebuild) RebuildSentence();
  }

  static const RuleRowIndex& kSynt3Index = zq::rules::CompiledRowIndex<zq::enru::kSynt3Rows>();
  RunRuleTable(zq::enru::kSynt3Rows, GroupScan(kSynt3Index),
               [this](const RuleRow& r, RuleMatch& m) { return SyntTable3Case(r, m); });
  if (analysis_result >= 0) return analysis_result;
  if (rebuild) RebuildSentence();
  CommasAroundParticiplePhrase();

  Ungroup();
  RebuildSentence();
  return 1;
}

namespace {

// Whether the translation text holds a verb reading: a 'V' that begins a
// part ("сон;спячкаVспать").
bool HasVerbReading(const char* tran) {
  if (tran == nullptr) return false;
  for (const char* p = tran; *p != '\0'; ++p)
    if (*p == 'V' && (p == tran || p[-1] != 'W')) return true;
  return false;
}

// Whether the translation text holds an adjective reading: an 'A' that
// begins a part ("выбратьAвыбранный").
bool HasAdjectiveReading(const char* tran) {
  if (tran == nullptr) return false;
  for (const char* p = tran; *p != '\0'; ++p)
    if (*p == 'A' && (p == tran || p[-1] != 'W')) return true;
  return false;
}

// Whether the translation text holds a noun reading: an 'N' that begins a
// part ("изменитьNизменение").
bool HasNounReading(const char* tran) {
  if (tran == nullptr) return false;
  for (const char* p = tran; *p != '\0'; ++p)
    if (*p == 'N' && (p == tran || p[-1] != 'W')) return true;
  return false;
}

// Whether the translation text holds an adverb reading: a 'D' that begins
// a part ("пеня;штрафDотлично").
bool HasAdverbReading(const char* tran) {
  if (tran == nullptr) return false;
  for (const char* p = tran; *p != '\0'; ++p)
    if (*p == 'D' && (p == tran || p[-1] != 'W')) return true;
  return false;
}

// Keeps only the noun part of the translation text ("сохранитьAспасительный
// Nсохранение;спасение" -> "сохранение;спасение"): the later tables would
// read a noun with an adjective reading before another noun as that
// adjective.
// False when the text has no noun part.
bool NounReading(const char* tran, char (&part)[kTranBufSize]) {
  const char* from = nullptr;
  for (const char* p = tran; *p != '\0' && from == nullptr; ++p)
    if (*p == 'N' && (p == tran || p[-1] != 'W')) from = p + 1;
  if (from == nullptr) return false;
  const char* to = from;
  // The part ends where a Latin capital opens the next one.
  while (*to != '\0' && !(*to >= 'A' && *to <= 'Z')) ++to;
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(to - from), sizeof part - 1);
  std::memcpy(part, from, n);
  part[n] = '\0';
  return n > 0;
}

// Keeps only the adjective part of the translation text ("любой;никакой
// Dвообще Aлюбой" -> "любой"); false when the text has none.
bool AdjectiveReading(const char* tran, char (&part)[kTranBufSize]) {
  const char* from = nullptr;
  for (const char* p = tran; *p != '\0' && from == nullptr; ++p)
    if (*p == 'A' && (p == tran || p[-1] != 'W')) from = p + 1;
  if (from == nullptr) return false;
  const char* to = from;
  while (*to != '\0' && !(*to >= 'A' && *to <= 'Z')) ++to;
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(to - from), sizeof part - 1);
  std::memcpy(part, from, n);
  part[n] = '\0';
  return n > 0;
}

// Whether the noun's first sense names the act of one of the verb's
// senses: it shares the verb's stem (печать, запись) or ends as Russian
// names acts (чтение, настройка, операция); a noun of a thing (знак,
// параметр) does not. An empty verb part leaves nothing to weigh against.
bool NamesAct(const char* verbs, const char* noun) {
  using namespace zq::literals;
  const auto partEnd = [](char c) { return c == '\0' || (c >= 'A' && c <= 'Z'); };
  if (partEnd(verbs[0])) return true;
  const std::string_view first(noun, std::strcspn(noun, ";"));
  for (const char* ending : {"ние"_w1251, "тие"_w1251, "ция"_w1251, "ка"_w1251, "ёж"_w1251, "иск"_w1251})
    if (first.ends_with(std::string_view(ending))) return true;
  constexpr std::size_t kStem = 4;
  if (first.size() < kStem) return false;
  for (const char* sense = verbs; !partEnd(*sense);) {
    std::size_t len = 0;
    while (!partEnd(sense[len]) && sense[len] != ';') ++len;
    if (len >= kStem && std::strncmp(sense, noun, kStem) == 0) return true;
    // The verb without its -ать, -ить inside the noun (писать: запись).
    constexpr std::size_t kEnding = 3;
    if (len >= kEnding + 3 && first.find(std::string_view(sense, len - kEnding)) != std::string_view::npos)
      return true;
    sense += len;
    if (*sense == ';') ++sense;
  }
  return false;
}

// The noun an -ing form takes where it names an act (after a failure
// word or при): its noun reading, unless that names a thing of its own
// where the verb's act is meant (copying: копия) and the verb is one of
// -овать, whose act is regularly -ование (копирование, форматирование):
// then the verb's first sense, whose action noun the Russian generation
// finds. Without a noun reading, such a verb, or else the first sense.
// False when neither is there.
bool ActionReading(const char* tran, char (&part)[kTranBufSize]) {
  using namespace zq::literals;
  if (tran == nullptr) return false;
  // The verb's first two senses, before the part of another class.
  char verb[kTranBufSize] = {};
  const char* p = tran;
  for (int senses = 0; *p != '\0' && !(*p >= 'A' && *p <= 'Z'); ++p) {
    if (*p == ';' && ++senses == 2) break;
  }
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(p - tran), sizeof verb - 1);
  std::memcpy(verb, tran, n);
  // Only an -овать verb surely has its -ование: another verb's act may be
  // named otherwise (заменить: замена), which no rule of endings finds, so
  // only such a verb overrides a noun reading.
  const char* regular = nullptr;
  for (char* sense = verb; sense != nullptr && regular == nullptr;) {
    char* next = std::strchr(sense, ';');
    if (next != nullptr) *next++ = '\0';
    const std::size_t len = std::strlen(sense);
    if (len > 6 && std::strchr(sense, ' ') == nullptr && std::strcmp(sense + len - 5, "овать"_w1251) == 0)
      regular = sense;
    sense = next;
  }
  bool noun = NounReading(tran, part);
  // The noun reading may be the base word's own noun, a thing and no act
  // (signing: знак, setting: параметр): then the verb's act is meant.
  if (noun && regular == nullptr && !NamesAct(tran, part)) {
    char* first = verb;
    if (char* semi = std::strchr(first, ';'); semi != nullptr) *semi = '\0';
    const std::size_t len = std::strlen(first);
    if (len >= 5 && std::strchr(first, ' ') == nullptr && std::strcmp(first + len - 2, "ть"_w1251) == 0) {
      std::memmove(part, first, len + 1);
      return true;
    }
  }
  if (!noun && regular == nullptr) {
    // With no noun at all, the first sense's act is the best there is
    // (выполнить: выполнение, создать: создание).
    char* first = verb;
    if (char* semi = std::strchr(first, ';'); semi != nullptr) *semi = '\0';
    const std::size_t len = std::strlen(first);
    if (len < 5 || std::strchr(first, ' ') != nullptr || std::strcmp(first + len - 2, "ть"_w1251) != 0) return false;
    std::memmove(part, first, len + 1);
    return true;
  }
  if (regular == nullptr) return true;
  // A noun that shares its stem with the verb names its act already.
  constexpr std::size_t kStem = 5;
  if (noun && std::strncmp(regular, part, kStem) == 0) return true;
  std::memmove(part, regular, std::strlen(regular) + 1);
  return true;
}

// The act a participle's entry names, as ActionReading finds it; where
// that is a verb whose act Russian may name otherwise than by an ending
// (выбрать: выбор), the first of its senses whose act an ending names
// (-ить: удаление, -овать: копирование, -еть). False when there is none.
bool RegularActionReading(const char* tran, char (&part)[kTranBufSize]) {
  using namespace zq::literals;
  if (!ActionReading(tran, part)) return false;
  const std::string_view found(part);
  // Of the -ать verbs, -здать alone surely names its act by -здание
  // (создать: создание, воссоздать), where another sense would be a
  // different act (творить: творение).
  const auto regular = [](std::string_view sense) {
    return sense.ends_with(std::string_view("здать"_w1251)) || sense.ends_with(std::string_view("ить"_w1251)) || sense.ends_with(std::string_view("овать"_w1251)) ||
           sense.ends_with(std::string_view("еть"_w1251)) || sense.ends_with(std::string_view("ыть"_w1251));
  };
  // A noun reading ending so (печать) is the act's noun already.
  if (HasNounReading(tran) || !found.ends_with(std::string_view("ть"_w1251)) || regular(found)) return true;
  const char* p = tran;
  while (*p != '\0' && !(*p >= 'A' && *p <= 'Z')) {
    const char* end = p;
    while (*end != '\0' && *end != ';' && !(*end >= 'A' && *end <= 'Z')) ++end;
    const auto len = static_cast<std::size_t>(end - p);
    const std::string_view sense(p, len);
    const bool oneWord = sense.find(' ') == std::string_view::npos;
    if (oneWord && len > 5 && len < kTranBufSize && regular(sense)) {
      std::memcpy(part, p, len);
      part[len] = '\0';
      return true;
    }
    p = *end == ';' ? end + 1 : end;
  }
  return false;
}

// The verb senses of a translation text: the text itself when it opens
// with them, else the part after its V mark (sign: знак ... Vподписать);
// null when it has none.
const char* VerbSenses(const in_word* w) {
  const char* tran = w->tran;
  if (tran == nullptr) return nullptr;
  if (w->entry_cls == 'V') return tran;
  for (const char* v = tran; *v != '\0'; ++v)
    if (*v == 'V' && (v == tran || v[-1] != 'W')) return v + 1;
  return nullptr;
}

// A noun the dictionary found as a phrase whose first word is an -ing
// form (deleting files), translated as one noun phrase (удаление файлов).
bool IsActPhrase(const in_word* w) {
  if (w == nullptr || w->cls != 'N' || w->tran == nullptr || w->tran[0] == '\0') return false;
  const char* space = std::strchr(w->text, ' ');
  if (space == nullptr || space - w->text < 5 || std::strncmp(space - 3, "ing", 3) != 0) return false;
  for (const char* p = w->tran; *p != '\0'; ++p)
    if ((*p >= 'A' && *p <= 'Z') || *p == ';') return false;
  return true;
}

// The pronouns that stand for a whole noun phrase and take a verb in the
// third person singular (everything, nobody, someone).
bool IsIndefinitePronoun(const in_word* w) {
  static constexpr const char* kPronouns[] = {"everything", "something", "anything", "nothing",  "everyone",
                                              "someone",    "anyone",    "everybody", "somebody", "anybody",
                                              "nobody"};
  for (const char* p : kPronouns)
    if (strcasecmp(w->text, p) == 0) return true;
  return false;
}

// An -s form: a third-person verb, or a plural noun, by its ending.
bool IsSForm(const in_word* w) {
  const std::size_t n = strnlen(w->text, kWordTextMax);
  // A double s ends the stem (access, process, address), no ending.
  return n > 2 && (w->text[n - 1] == 's' || w->text[n - 1] == 'S') && w->text[n - 2] != '\'' &&
         w->text[n - 2] != 's' && w->text[n - 2] != 'S';
}

bool IsPossessive(const in_word* w) {
  static constexpr const char* kPossessives[] = {"my", "your", "his", "her", "its", "our", "their"};
  for (const char* p : kPossessives)
    if (strcasecmp(w->text, p) == 0) return true;
  return false;
}

// The adjectives that pick things rather than describe them; they may
// stand for a noun themselves, so an -s form after them may be its verb
// (each runs on its own thread).
bool IsDeterminer(const in_word* w) {
  static constexpr const char* kDeterminers[] = {"all",  "each", "every", "no",    "some",    "any",   "many",
                                                 "much", "few",  "more",  "most",  "several", "both",  "either",
                                                 "neither", "other", "such", "own", "same", "only", "enough"};
  for (const char* d : kDeterminers)
    if (strcasecmp(w->text, d) == 0) return true;
  return IsPossessive(w);
}

// A form of a verb that arranges things by a property of theirs (sort,
// group, filter), in any of its English endings; with `picking`, one that
// picks or shows them too (select, view), whose "by" may name a doer.
bool OrdersByProperty(const in_word* w, bool picking) {
  static constexpr std::string_view kArranging[] = {"sort", "group", "filter", "order", "arrang", "organiz",
                                                    "organis", "index", "split", "classif", "rank"};
  static constexpr std::string_view kPicking[] = {"search", "list", "view", "display", "show", "browse", "select",
                                                  "find", "found"};
  static constexpr std::string_view kEndings[] = {"", "s", "es", "e", "ed", "d", "ing", "y", "ied", "ies"};
  const std::size_t n = strnlen(w->text, kWordTextMax);
  char lower[kWordTextMax + 1];
  for (std::size_t i = 0; i < n; ++i) lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(w->text[i])));
  const std::string_view text(lower, n);
  const auto anyOf = [&text](const auto& stems) {
    for (std::string_view stem : stems) {
      if (text.substr(0, stem.size()) != stem) continue;
      for (std::string_view ending : kEndings)
        if (text.substr(stem.size()) == ending) return true;
    }
    return false;
  };
  return anyOf(kArranging) || (picking && anyOf(kPicking));
}

// A pronoun that can only be an object, or "you" and "it", which may be.
bool IsObjectPronoun(const in_word* w) {
  static constexpr const char* kWords[] = {"you", "it", "me", "him", "her", "us", "them"};
  for (const char* c : kWords)
    if (strcasecmp(w->text, c) == 0) return true;
  return false;
}

// Words that count things: an -s form after them is a plural noun.
constexpr const char* kCounting[] = {"all",  "all the", "all of the", "any",  "some",    "many",
                                     "several", "few",  "both",       "these", "those",  "other",
                                     "such", "more",    "most",       "various", "multiple"};

// Whether a phrase's first word is one of them (All files).
bool OpensWithCounting(const char* text) {
  const std::size_t first = std::strcspn(text, " ");
  for (const char* q : kCounting)
    if (std::strlen(q) == first && strncasecmp(text, q, first) == 0) return true;
  return false;
}

// An English word that ends as a plural does: -s, but not -ss, -us, -is
// (files, not class, status, analysis).
bool EndsInPluralS(const char* text) {
  const std::size_t n = std::strlen(text);
  if (n < 3 || (text[n - 1] != 's' && text[n - 1] != 'S')) return false;
  const char before = static_cast<char>(std::tolower(static_cast<unsigned char>(text[n - 2])));
  return before != 's' && before != 'u' && before != 'i';
}

// A conjunction that opens a clause of time, condition or cause.
bool IsSubordinating(const in_word* w) {
  static constexpr const char* kWords[] = {"when", "if", "because", "while", "unless", "until", "since"};
  for (const char* c : kWords)
    if (strcasecmp(w->text, c) == 0) return true;
  return false;
}

// A word that opens a noun phrase as an article does (every hour, each
// file, all changes): after an -s form it starts the verb's object or its
// time, not a second noun of a compound.
bool IsQuantifier(const in_word* w) {
  static constexpr const char* kWords[] = {"every", "each", "all", "several", "many", "both"};
  for (const char* d : kWords)
    if (strcasecmp(w->text, d) == 0) return true;
  return false;
}

// The noun, adjective or -s form that may be read as a verb: not yet a verb,
// and with a verb reading in its entry.
bool MayBeVerb(const in_word* w) {
  const auto cls = static_cast<unsigned char>(w->cls);
  return (cls == zq::cls::kVerbNoun || cls == zq::cls::kNoun || cls == zq::cls::kVerb3rdNounPl || cls == 'A') &&
         HasVerbReading(w->tran);
}

}  // namespace

// Two clauses joined by and, but, or: Russian puts a comma before the
// conjunction once the first clause has its verb (Щёлкните кнопку, и
// страница откроется).
void CEnRuParser::CommaBeforeClause(short conjunction) {
  using namespace zq::literals;
  in_word* c = words[conjunction];
  bool verbBefore = false;
  for (short i = 1; i < conjunction; ++i) {
    const char c = words[i]->cls;
    if (c == ',' || c == 'C') verbBefore = false;
    // A command's verb is read as one later in this pass (Open the file and ...).
    if (std::strchr("VEXYU", c) != nullptr || (i == 1 && MayBeVerb(words[i]) && cls_string[2] == 'T'))
      verbBefore = true;
  }
  if (!verbBefore || cls_string[conjunction - 1] == ',') return;
  static constexpr struct {
    const char* word;
    const char* joined;
  } kJoins[] = {{"and", ", и"_w1251}, {"but", ", но"_w1251}, {"or", ", или"_w1251}};
  for (const auto& j : kJoins)
    if (IsWord(c, j.word)) SetTranslation(c, j.joined);
}

void CEnRuParser::ReadVerbReadings() {
  using namespace zq::literals;
  bool changed = false;
  ReadPlease();
  ReadRelativePronouns();
  ReadNumberRanges();
  ReadUnits();
  ReadTimeEvery();
  ReadDirections();
  ReadPlacePrepositions();
  ReadSettingHeading();
  ReadActsToBeDone();
  const auto makeVerb = [&](short pos) {
    SetWordClass(pos, "V");
    changed = true;
  };

  // * [T] A* N  Z  followed by the end, a preposition, an adverb, an
  // article or "to": the subject, then its verb in the third person. A
  // clause joined by a conjunction starts the same way when its subject
  // has an article (Click the button and the page opens).
  for (short start = 1; start < word_count; ++start) {
    if (start > 1 && !(cls_string[start - 1] == 'C' && cls_string[start] == 'T')) continue;
    short k = start;
    // This or that before a noun opens its subject as an article does
    // (This command opens the file: Эта команда открывает файл).
    const bool demonstrative = k + 1 < word_count && cls_string[k] == 'S' &&
                               (IsWord(words[k], "this") != 0 || IsWord(words[k], "that") != 0);
    // These and those open a plural subject the same way.
    const bool plural = k + 1 < word_count && std::strchr("SO", cls_string[k]) != nullptr &&
                        (IsWord(words[k], "these") != 0 || IsWord(words[k], "those") != 0);
    if (plural) {
      const short noun = static_cast<short>(k + 1);
      const short verb = static_cast<short>(k + 2);
      // These tools work with layers: Эти инструменты работают со слоями,
      // the base form after the plural its verb, a preposition or an
      // article after it.
      if (verb + 1 < word_count && static_cast<unsigned char>(cls_string[noun]) == zq::cls::kNoun &&
          IsSForm(words[noun]) && !IsSForm(words[verb]) && std::strchr("NZ", cls_string[verb]) != nullptr &&
          MayBeVerb(words[verb]) && std::strchr("PT", cls_string[verb + 1]) != nullptr) {
        makeVerb(verb);
        words[verb]->agr[zq::kAgrNumber] = 1;
        words[verb]->agr[zq::kAgrPerson] = 3;
        words[noun]->agr[zq::kAgrNumber] = 1;
      }
      continue;
    }
    if (k < word_count && (cls_string[k] == 'T' || demonstrative)) ++k;
    // ... and the word after it is its noun, not a command (This filter
    // applies: Этот фильтр применяет, not Это фильтрует).
    if (demonstrative && k + 1 < word_count && cls_string[k] == 'V' && HasNounReading(words[k]->tran) &&
        !IsSForm(words[k]) && IsSForm(words[k + 1]) && (cls_string[k + 1] == 'V' || MayBeVerb(words[k + 1]))) {
      SetWordClass(k, "N");
      words[k]->entry_cls = 'N';
      words[k]->agr[zq::kAgrNumber] = 0;
      changed = true;
    }
    while (k < word_count && cls_string[k] == 'A') ++k;
    if (k + 2 < word_count && static_cast<unsigned char>(cls_string[k]) == zq::cls::kNoun) {
      const in_word* subject = words[k];
      // An adverb or two may stand between (This feature only works).
      short verb = static_cast<short>(k + 1);
      while (verb + 2 < word_count && verb < k + 3 && cls_string[verb] == 'D') ++verb;
      in_word* w = words[verb];
      // A label (no article, no stop) names a thing: Printer profiles,
      // Image layers are nouns, not a subject and its verb.
      const bool label = start == 1 && cls_string[1] != 'T' && cls_string[verb + 1] == '*' &&
                         (sentence_mark == 0 || sentence_mark == '\n' || sentence_mark == ' ');
      // The subject is one singular noun, as the -s form of its verb asks.
      // So is a clause that tells when or why (This feature only works
      // when used on layers).
      const bool nextClause = cls_string[verb + 1] == 'C' && verb + 2 < word_count &&
                              (cls_string[verb + 2] == 'T' || IsSubordinating(words[verb + 1]));
      // An object pronoun after it too (This option helps you).
      const bool objectPronoun = cls_string[verb + 1] == 'R' && IsObjectPronoun(words[verb + 1]);
      const bool determiner = cls_string[verb + 1] == 'A' && IsQuantifier(words[verb + 1]);
      if (!label && subject->entry_cls == 'N' && subject->agr[zq::kAgrNumber] == 0 && IsSForm(w) && MayBeVerb(w) &&
          (std::strchr("*PDTB,", cls_string[verb + 1]) != nullptr || nextClause || objectPronoun || determiner)) {
        makeVerb(verb);
        w->agr[zq::kAgrNumber] = 0;
        w->agr[zq::kAgrPerson] = 3;
        if (start > 1) CommaBeforeClause(start - 1);
      } else if (start > 1 && w->cls == 'V' && subject->entry_cls == 'N' &&
                 std::strchr("*PDTB,", cls_string[verb + 1]) != nullptr) {
        CommaBeforeClause(start - 1);
      }
    }
  }

  // A subject pronoun of the third person singular before an -s form: its
  // verb (It opens the file: Оно открывает файл; Everything works: Всё
  // работает), not an adjective or a plural noun. A last word that may be
  // an adverb is the verb's (It works fine).
  for (short k = 1; k + 2 < word_count; ++k) {
    const in_word* subject = words[k];
    const auto own = static_cast<unsigned char>(cls_string[k]);
    if (k > 1 && std::strchr("C,", cls_string[k - 1]) == nullptr) continue;
    const bool personal = (own == 'R' || own == zq::cls::kPronounS) &&
                          (IsWord(subject, "it") != 0 || IsWord(subject, "he") != 0 || IsWord(subject, "she") != 0 ||
                           IsWord(subject, "this") != 0);
    // "That" opening the line is the pronoun, whatever the lookup took it
    // for (That works: Это работает).
    const bool pointing = k == 1 && IsWord(subject, "that") != 0;
    if (!personal && !pointing && !IsIndefinitePronoun(subject)) continue;
    // An adverb or two may stand between (It still works).
    const short first = k;
    while (k + 3 < word_count && k < first + 2 && cls_string[k + 1] == 'D') ++k;
    in_word* w = words[k + 1];
    // Russian negates the verb of ничто and никто as well (Nobody knows:
    // Никто не знает).
    const bool negative = IsWord(subject, "nothing") != 0 || IsWord(subject, "nobody") != 0;
    const auto negate = [&](in_word* verb) {
      if (negative && std::strncmp(verb->prefix_tran, "не "_w1251, 3) != 0) PrependPreText(verb, "не "_w1251);
    };
    if (cls_string[k + 1] == 'V') {
      negate(w);
      continue;
    }
    const bool adverbLast = k + 3 < word_count && std::strchr("*,", cls_string[k + 3]) != nullptr &&
                            HasAdverbReading(words[k + 2]->tran);
    if (!IsSForm(w) || !MayBeVerb(w) || (std::strchr("*PDTBRM,", cls_string[k + 2]) == nullptr && !adverbLast))
      continue;
    makeVerb(static_cast<short>(k + 1));
    w->agr[zq::kAgrNumber] = 0;
    w->agr[zq::kAgrPerson] = 3;
    if (pointing && !personal) {
      SetTranslation(words[first], "это"_w1251);
      SetWordClass(first, "R");
      words[first]->entry_cls = 'R';
      words[first]->agr[zq::kAgrNumber] = 0;
      SetGb(words[first], zq::kAgrPerson, 3);
    }
    if (w->agr[zq::kAgrCase] == 0 && std::strchr("TRM", cls_string[k + 2]) != nullptr)
      w->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
    if (std::strchr("*PDTBRM,", cls_string[k + 2]) == nullptr && adverbLast) SetWordClass(static_cast<short>(k + 2), "D");
    negate(w);
  }

  // This or that before a word both noun and verb that closes the clause
  // names the thing (Use this filter: Используйте этот фильтр, not это
  // фильтруется).
  for (short i = 2; i + 1 < word_count; ++i) {
    if (cls_string[i - 1] != 'S' || (IsWord(words[i - 1], "this") == 0 && IsWord(words[i - 1], "that") == 0)) continue;
    if (cls_string[i] != 'V' || IsSForm(words[i]) || !HasNounReading(words[i]->tran)) continue;
    if (std::strchr("*,P", cls_string[i + 1]) == nullptr) continue;
    if (i < 3 || std::strchr("VU", cls_string[i - 2]) == nullptr) continue;
    SetWordClass(i, "N");
    words[i]->entry_cls = 'N';
    words[i]->agr[zq::kAgrNumber] = 0;
    changed = true;
  }

  // After an article an -s form with a noun reading is the plural noun:
  // an article opens no verb (Save the changes: изменения), nor does a
  // preposition other than "to" (Number of copies: Число копий).
  for (short i = 2; i < word_count; ++i) {
    in_word* w = words[i];
    const auto entry = static_cast<unsigned char>(w->entry_cls);
    // So does an adjective (Recent searches: Недавние поиски).
    // So does a verb, when nothing but the line's end, a preposition or a
    // conjunction follows: the -s form is its object (Click to make
    // changes: внести изменения; The policy prevents changes).
    const bool objectOfVerb = cls_string[i - 1] == 'V' && i + 1 < word_count &&
                              std::strchr("*,PC", cls_string[i + 1]) != nullptr;
    // A phrase that ends in "of" (number of: количество) is a preposition's
    // phrase too (Number of copies: Количество копий).
    const in_word* before = words[i - 1];
    const std::size_t beforeLen = std::strlen(before->text);
    const bool endsInOf = before->mark == 'w' && beforeLen > 3 && strcasecmp(before->text + beforeLen - 3, " of") == 0;
    const bool opens = cls_string[i - 1] == 'T' || (cls_string[i - 1] == 'P' && IsWord(words[i - 1], "to") == 0) || endsInOf ||
                       (cls_string[i - 1] == 'A' && !IsDeterminer(words[i - 1])) || objectOfVerb;
    if (!opens || (entry != zq::cls::kVerb3rdNounPl && entry != zq::cls::kVerb3rd)) continue;
    if (static_cast<unsigned char>(cls_string[i]) == zq::cls::kNoun || !HasNounReading(w->tran)) continue;
    SetWordClass(i, "N");
    w->agr[zq::kAgrNumber] = 1;
    w->agr[zq::kAgrPerson] = 0;
    changed = true;
  }

  // An adjective before an article, a possessive or an object pronoun is no adjective: at
  // the start (a command), after a modal or not, after "to" or "and".
  for (short i = 1; i + 1 < word_count; ++i) {
    const auto next = static_cast<unsigned char>(cls_string[i + 1]);
    // "it" is read as a subject pronoun until the relations: before it the
    // word is a verb all the same (Open it.).
    const bool objectIt = next == 'R' && IsWord(words[i + 1], "it");
    // A possessive or a quantity opens the object as an article does (Open
    // your files, Open many windows, Select two lines).
    const bool determiner = (next == 'A' && IsPossessive(words[i + 1])) || next == 'I' || next == 'S';
    // A name found nowhere that ends the line or goes on to a preposition
    // is the object of a command (Open Firefox: Откройте Firefox), not
    // the noun an adjective describes; a noun after the name is the head
    // (New Firefox window).
    short afterName = static_cast<short>(i + 1);
    const auto isName = [&](short k) {
      const auto c = static_cast<unsigned char>(cls_string[k]);
      return c == zq::cls::kUnknownCapital || (c == '?' && zq::enru::UpperAt(words[k], 0));
    };
    while (afterName < word_count && isName(afterName)) ++afterName;
    const bool namedObject = i == 1 && afterName > i + 1 && afterName < word_count &&
                             std::strchr("*P,", cls_string[afterName]) != nullptr;
    const auto before = static_cast<unsigned char>(cls_string[i - 1]);
    // "to" and a word that may be a verb, and nothing after it: the verb
    // with its object left out (Select a file to open).
    const bool toAtEnd = before == 'P' && IsWord(words[i - 1], "to") && next == '*';
    // A singular noun with a verb reading stands where an adjective would:
    // nothing opens a noun phrase with a noun followed by its article
    // (Display the list: Покажите список; List the files).
    const bool bareNoun = static_cast<unsigned char>(cls_string[i]) == zq::cls::kNoun && words[i]->entry_cls == 'N' &&
                          !IsSForm(words[i]) && !toAtEnd;
    // English puts an adjective before a noun that modifies a noun, never
    // after it: a line's first noun with adjectives and their noun after
    // it is a command (Display hidden files: Показать скрытые файлы, not
    // the display of hidden files).
    short afterAdjectives = static_cast<short>(i + 1);
    while (afterAdjectives < word_count && std::strchr("AE", cls_string[afterAdjectives]) != nullptr &&
           !IsPossessive(words[afterAdjectives]))
      ++afterAdjectives;
    const bool describedObject = i == 1 && bareNoun && afterAdjectives > i + 1 && afterAdjectives < word_count &&
                                 static_cast<unsigned char>(cls_string[afterAdjectives]) == zq::cls::kNoun;
    // Nor does a noun modify a phrase that opens by counting its things: a
    // line's first noun before one is the command (View all files:
    // Просмотреть все файлы, not the files of a view).
    const bool countedObject = i == 1 && bareNoun && static_cast<unsigned char>(next) == zq::cls::kNoun &&
                               words[i + 1]->mark == 'w' && OpensWithCounting(words[i + 1]->text);
    // A line's first noun before a plural noun and a place for it is the
    // command acting on those things (Display icons in the toolbar:
    // Показать значки на панели инструментов); without the place the two
    // nouns are one name (Display settings: Параметры дисплея).
    bool placedPlural = false;
    if (i == 1 && bareNoun && static_cast<unsigned char>(next) == zq::cls::kNoun && words[i + 1]->entry_cls == 'n' &&
        i + 2 < word_count &&
        cls_string[i + 2] == 'P') {
      static constexpr const char* kPlaces[] = {"in", "on", "at", "from", "into"};
      for (const char* p : kPlaces) placedPlural = placedPlural || IsWord(words[i + 2], p) != 0;
    }
    // An -s form opening a sentence before its object tells what the thing
    // described does (Displays the current date: Показывает текущую дату).
    const bool describes = i == 1 && IsSForm(words[i]) && !toAtEnd &&
                           std::strchr("nzv", words[i]->entry_cls) != nullptr && words[i]->entry_cls != '\0';
    // After a modal, or a modal and its not, the word is its verb whatever
    // follows (could not open temporary file: не удалось открыть).
    const bool afterModal = i >= 2 && (cls_string[i - 1] == 'U' ||
                                       (cls_string[i - 1] == 'K' && cls_string[i - 2] == 'U'));
    // A label that opens with a word both adjective and verb and goes on
    // to where or with what it acts is the command (Open in browser:
    // Открыть в браузере); a state would need a verb of its own after it.
    bool placedCommand = false;
    if (i == 1 && next == 'P' && cls_string[i] == 'A') {
      static constexpr const char* kPlaces[] = {"in", "into", "with", "at", "on"};
      for (const char* p : kPlaces) placedCommand = placedCommand || IsWord(words[i + 1], p) != 0;
      for (short k = static_cast<short>(i + 2); k < word_count && placedCommand; ++k)
        placedCommand = std::strchr("VXUEY", cls_string[k]) == nullptr;
    }
    if ((cls_string[i] != 'A' && !bareNoun && !describes && !afterModal) ||
        !(next == 'T' || next == 'M' || objectIt || determiner || toAtEnd || afterModal || namedObject ||
          describedObject || countedObject || placedCommand || placedPlural) ||
        !MayBeVerb(words[i]))
      continue;
    // A question puts the subject between the modal and its verb (Can you
    // open the window?).
    const bool askedSubject = before == 'R' && i >= 2 && std::strchr("UX", cls_string[i - 2]) != nullptr;
    // A personal subject opening its clause is followed by its verb: no
    // adjective stands between it and an object (When you open the file:
    // Когда вы откроете файл, not вы открытый файл).
    const bool personalSubject =
        before == 'R' && (i == 2 || std::strchr("C,", cls_string[i - 2]) != nullptr) &&
        (IsWord(words[i - 1], "you") != 0 || IsWord(words[i - 1], "we") != 0 || IsWord(words[i - 1], "they") != 0 ||
         IsWord(words[i - 1], "i") != 0);
    if (std::strchr("*UKPC,", before) == nullptr && !askedSubject && !personalSubject) continue;
    if (before == 'P' && !IsWord(words[i - 1], "to")) continue;
    makeVerb(i);
    if (describes) {
      words[i]->agr[zq::kAgrNumber] = 0;
      words[i]->agr[zq::kAgrPerson] = 3;
    }
    // The entry was read as an adjective, so the verb's object case was
    // never set; an object follows, and English verbs take it directly.
    if (words[i]->agr[zq::kAgrCase] == 0) words[i]->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
    if (objectIt) SetWordClass(static_cast<short>(i + 1), "M");
    // "to" before a verb is the particle of its infinitive, as the finder
    // reads it before a word it knows only as a verb: no preposition's
    // "к" is left to write, and a purpose clause may still make it чтобы.
    if (before == 'P') {
      in_word* to = words[i - 1];
      SetWordClass(static_cast<short>(i - 1), "B");
      to->entry_cls = 'B';
      SetTranslation(to, "");
    }
  }
  if (changed) RebuildSentence();
}

// A range between two numbers (from 0 to 100) is от 0 до 100: the
// prepositions' first senses would give из 0 к 100.
void CEnRuParser::ReadNumberRanges() {
  using namespace zq::literals;
  for (short k = 1; k + 3 < word_count; ++k) {
    if (cls_string[k] != 'P' || IsWord(words[k], "from") == 0) continue;
    if (cls_string[k + 1] != 'H' || cls_string[k + 3] != 'H') continue;
    in_word* to = words[k + 2];
    if (cls_string[k + 2] != 'P' || IsWord(to, "to") == 0) continue;
    SetTranslation(words[k], "от"_w1251);
    words[k]->agr[zq::kAgrCase] = zq::kCaseBitGenitive;
    SetTranslation(to, "до"_w1251);
    to->agr[zq::kAgrCase] = zq::kCaseBitGenitive;
    k = static_cast<short>(k + 3);
  }
}

// Things named "to be" done (Containers to be restarted, Select the files
// to be merged) are what the act is for: для and the act's noun in the
// genitive (Контейнеры для перезапуска), where word by word a "к" and
// быть with the participle would stand. Only where the act closes the
// phrase or a preposition goes on from it; an object or a complement after
// it (to be considered a long press) is left as it is.
void CEnRuParser::ReadActsToBeDone() {
  using namespace zq::literals;
  bool changed = false;
  for (short k = 1; k + 4 < word_count; ++k) {
    if (static_cast<unsigned char>(cls_string[k]) != zq::cls::kNoun) continue;
    in_word* to = words[k + 1];
    in_word* be = words[k + 2];
    in_word* done = words[k + 3];
    if (cls_string[k + 1] != 'P' || IsWord(to, "to") == 0 || IsWord(be, "be") == 0) continue;
    if (cls_string[k + 3] != 'E' || done->entry_cls != 'E') continue;
    if (std::strchr("*:;,CP", cls_string[k + 4]) == nullptr) continue;
    char noun[kTranBufSize];
    if (!RegularActionReading(done->tran, noun)) continue;
    SetTranslation(to, "для"_w1251);
    to->agr[zq::kAgrCase] = zq::kCaseBitGenitive;
    zq::enru::SetClass(be, zq::cls::kDeleted);
    SetTranslation(done, noun);
    SetWordClass(static_cast<short>(k + 3), "N");
    // As an -ing form's: the generation makes a verb's sense its act's noun.
    done->entry_cls = 'G';
    done->agr[zq::kAgrCase] = zq::kCaseBitGenitive;
    done->agr[zq::kAgrNumber] = 0;
    changed = true;
    k = static_cast<short>(k + 4);
  }
  if (changed) RebuildSentence();
}

// Units of time, frequency and size after a number are abbreviated in
// Russian as in English, with Russian letters (500 ms: 500 мс, 44 kHz: 44
// кГц, 2 GB: 2 ГБ), and never declined. Spelt as the standards spell them:
// away from a number "ms" or "MB" may be something else.
void CEnRuParser::ReadUnits() {
  using namespace zq::literals;
  static constexpr struct {
    const char* english;
    const char* russian;
  } kUnits[] = {{"ms", "мс"_w1251},   {"Hz", "Гц"_w1251},   {"kHz", "кГц"_w1251}, {"MHz", "МГц"_w1251},
                {"GHz", "ГГц"_w1251}, {"KB", "КБ"_w1251},   {"kB", "КБ"_w1251},   {"MB", "МБ"_w1251},
                {"GB", "ГБ"_w1251},   {"TB", "ТБ"_w1251},   {"KiB", "КиБ"_w1251}, {"MiB", "МиБ"_w1251},
                {"GiB", "ГиБ"_w1251}, {"TiB", "ТиБ"_w1251}};
  bool changed = false;
  for (short k = 2; k < word_count; ++k) {
    if (cls_string[k - 1] != 'H') continue;
    in_word* unit = words[k];
    for (const auto& u : kUnits) {
      // The lexer keeps a stop after a short word as an abbreviation's
      // (500 ms.): the stop goes with the unit.
      const std::size_t n = std::strlen(u.english);
      if (std::strncmp(unit->text, u.english, n) != 0) continue;
      const bool stop = unit->text[n] == '.' && unit->text[n + 1] == '\0';
      if (unit->text[n] != '\0' && !stop) continue;
      char russian[16];
      std::snprintf(russian, sizeof russian, "%s%s", u.russian, stop ? "." : "");
      SetWordClass(k, "D");
      unit->entry_cls = 'D';
      SetTranslation(unit, russian);
      // A word the lookup did not find is written as typed unless settled.
      unit->state = zq::kStateFixed;
      changed = true;
      break;
    }
  }
  if (changed) RebuildSentence();
}

// "left" or "right" closing what a verb of motion does, after the verb or
// its object, says where to: влево, вправо (Scroll left: Прокрутить влево;
// Move the layer right: Переместите слой вправо), not the adjective, which
// would go before the object's noun, nor a right one has. Aligning is no
// motion: Align left is по левому краю, which this leaves alone.
void CEnRuParser::ReadDirections() {
  using namespace zq::literals;
  static constexpr const char* kMotions[] = {"move",   "moves",  "scroll", "scrolls", "shift", "shifts",
                                             "rotate", "rotates", "turn",  "turns",   "pan",   "pans",
                                             "slide",  "slides", "swipe", "swipes",  "nudge", "nudges"};
  bool changed = false;
  for (short k = 2; k + 1 < word_count; ++k) {
    in_word* w = words[k];
    const bool left = IsWord(w, "left") != 0;
    if (!left && IsWord(w, "right") == 0) continue;
    if (std::strchr("*,;:P", cls_string[k + 1]) == nullptr) continue;
    // Back over the object, if any, to the verb.
    short v = static_cast<short>(k - 1);
    while (v > 1 && std::strchr("TANnHSIO", cls_string[v]) != nullptr) --v;
    bool motion = false;
    for (const char* m : kMotions) motion = motion || IsWord(words[v], m) != 0;
    if (!motion || (v != 1 && cls_string[v] != 'V')) continue;
    SetWordClass(k, "D");
    w->entry_cls = 'D';
    SetTranslation(w, left ? "влево"_w1251 : "вправо"_w1251);
    changed = true;
  }
  if (changed) RebuildSentence();
}

// A heading that opens with "Setting" and what is set names the act of
// setting it up (Setting permissions: Настройка разрешений), not one
// setting, the параметр of a settings list.
void CEnRuParser::ReadSettingHeading() {
  using namespace zq::literals;
  if (word_count < 4 || std::strchr("GN", cls_string[1]) == nullptr || std::strcmp(words[1]->text, "Setting") != 0) return;
  if (std::strchr("NT", cls_string[2]) == nullptr) return;
  for (short k = 2; k < word_count; ++k)
    if (std::strchr("VXUЗ"_w1251, cls_string[k]) != nullptr) return;
  SetTranslation(words[1], "настройка"_w1251);
  RebuildSentence();
}

// A word that is an adverb and a preposition (around, across) before an
// article or a determiner governs the noun after it: A border around the
// image is граница вокруг изображения, not всюду.
// Only the prepositions whose case is plain are taken: the entry's
// preposition reading carries no case of its own.
void CEnRuParser::ReadPlacePrepositions() {
  using namespace zq::literals;
  struct Governed {
    const char* ru;
    unsigned caseBit;
  };
  static constexpr Governed kPlaces[] = {
      {"вокруг"_w1251, zq::kCaseBitGenitive}, {"поперёк"_w1251, zq::kCaseBitGenitive},
      {"вдоль"_w1251, zq::kCaseBitGenitive},  {"внутри"_w1251, zq::kCaseBitGenitive},
      {"мимо"_w1251, zq::kCaseBitGenitive},   {"через"_w1251, zq::kCaseBitAccusative}};
  bool changed = false;
  for (short k = 2; k + 1 < word_count; ++k) {
    in_word* w = words[k];
    if (cls_string[k] != 'D' || w->entry_cls != 'D' || cls_string[k + 1] != 'T' || w->tran == nullptr) continue;
    const char* prep = std::strchr(w->tran, 'P');
    if (prep == nullptr) continue;
    ++prep;
    const std::size_t len = std::strcspn(prep, ";");
    const Governed* found = nullptr;
    for (const Governed& g : kPlaces)
      if (std::strlen(g.ru) == len && std::strncmp(prep, g.ru, len) == 0) found = &g;
    if (found == nullptr) continue;
    SetWordClass(k, "P");
    w->entry_cls = 'P';
    w->agr[zq::kAgrCase] = static_cast<unsigned char>(found->caseBit);
    changed = true;
  }
  if (changed) RebuildSentence();
}

// "Please" asks, it does not please: at the start of an instruction it is
// пожалуйста with its comma, and the verb after it is the command; after a
// comma at the end it is пожалуйста alone.
void CEnRuParser::ReadPlease() {
  using namespace zq::literals;
  bool changed = false;
  for (short k = 1; k + 1 < word_count; ++k) {
    in_word* please = words[k];
    if (please == nullptr || IsWord(please, "please") == 0) continue;
    in_word* next = words[k + 1];
    const auto before = static_cast<unsigned char>(cls_string[k - 1]);
    const auto after = static_cast<unsigned char>(cls_string[k + 1]);
    // "do not" before the verb leaves its "not" next to please (Please do
    // not close the window).
    const bool doNot = after == 'K' || after == "в"_c1251;
    // After a comma it opens the request that follows a condition or a
    // report (If the problem persists, please contact ...; Error, please
    // try again), not the verb "please".
    if ((before == '*' || before == ',') && (after == 'V' || doNot || MayBeVerb(next))) {
      SetWordClass(k, "D");
      please->entry_cls = 'D';
      SetTranslation(please, "пожалуйста,"_w1251);
      // A request is told to the reader even on a line without a stop
      // (Please wait...: Пожалуйста, подождите...), never a label's name of
      // an action.
      if (sentence_mark == 0 || sentence_mark == '\n' || sentence_mark == ' ') sentence_mark = '.';
      if (after != 'V' && !doNot) {
        SetWordClass(static_cast<short>(k + 1), "V");
        if (next->agr[zq::kAgrCase] == 0) next->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
      }
      changed = true;
    } else if (before == ',' && after == '*') {
      SetWordClass(k, "D");
      please->entry_cls = 'D';
      SetTranslation(please, "пожалуйста"_w1251);
      changed = true;
    } else if (before == '*' && (after == ',' || after == 'j') && k + 2 < word_count &&
               (cls_string[k + 2] == 'V' || MayBeVerb(words[k + 2]))) {
      // Its own comma after it (Please, choose the file): the request all
      // the same, the comma kept.
      SetWordClass(k, "D");
      please->entry_cls = 'D';
      please->var_count = 0;
      SetTranslation(please, "пожалуйста"_w1251);
      if (sentence_mark == 0 || sentence_mark == '\n' || sentence_mark == ' ') sentence_mark = '.';
      if (cls_string[k + 2] != 'V') {
        SetWordClass(static_cast<short>(k + 2), "V");
        if (words[k + 2]->agr[zq::kAgrCase] == 0) words[k + 2]->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
      }
      changed = true;
    }
  }
  if (changed) RebuildSentence();
}

// "that" or "which" right after a noun and before the subject or the verb
// of a clause opens a relative clause: который, which the relations give
// the noun's gender and number and the case its own clause asks for (The
// file that you opened: Файл, который вы открыли).
void CEnRuParser::ReadRelativePronouns() {
  using namespace zq::literals;
  if (sentence_mark == '?') return;
  bool changed = false;
  short commaAt = -1;
  for (short k = 2; k + 1 < word_count; ++k) {
    in_word* rel = words[k];
    if (rel == nullptr || (IsWord(rel, "that") == 0 && IsWord(rel, "which") == 0)) continue;
    // An adjective right after an article stands for its noun there (A
    // boolean that determines: Логическое значение, которое определяет).
    const bool adjectiveHead = cls_string[k - 1] == 'A' && k >= 3 && cls_string[k - 2] == 'T';
    // An -s form after a preposition is its plural noun, not a verb (for
    // blocks that fill the bar: для блоков, которые заполняют).
    if (cls_string[k - 1] == 'V' && k >= 3 && cls_string[k - 2] == 'P' && IsWord(words[k - 2], "to") == 0 &&
        IsSForm(words[k - 1]) && HasNounReading(words[k - 1]->tran) &&
        (cls_string[k + 1] == 'V' || MayBeVerb(words[k + 1]))) {
      char noun[kTranBufSize];
      if (NounReading(words[k - 1]->tran, noun)) {
        SetTranslation(words[k - 1], noun);
        SetWordClass(static_cast<short>(k - 1), "N");
        words[k - 1]->entry_cls = 'n';
        words[k - 1]->agr[zq::kAgrNumber] = 1;
        words[k - 1]->agr[zq::kAgrPerson] = 0;
        cls_string[k - 1] = static_cast<char>(zq::cls::kNoun);
        changed = true;
      }
    }
    if (static_cast<unsigned char>(cls_string[k - 1]) != zq::cls::kNoun && !adjectiveHead) continue;
    auto after = static_cast<unsigned char>(cls_string[k + 1]);
    // An auxiliary, a modal or "not" opens the clause's verb as well (that
    // was deleted: который был удалён; that will be copied; that can be
    // read), an adverb before its verb too (that usually opens); a
    // verb's -s form the lookup left open is that verb (that needs).
    short first = static_cast<short>(k + 1);
    if (after == 'D' && first + 1 < word_count) after = static_cast<unsigned char>(cls_string[++first]);
    const bool auxiliary = std::strchr("XxYUK", after) != nullptr || after == "в"_c1251;
    const bool sForm = (after == 'Z' || ((after == zq::cls::kNoun || after == 'A') && MayBeVerb(words[first]) &&
                                         first + 1 < word_count && std::strchr("TNAMP*", cls_string[first + 1]) != nullptr)) &&
                       IsSForm(words[first]);
    // After a plural noun the clause's verb has no -s: a word that may be
    // a verb before an article or a possessive is that verb (blocks that
    // fill the bar: блоков, которые заполняют полосу).
    const in_word* antecedent = words[k - 1];
    const bool pluralHead = IsSForm(antecedent) || antecedent->agr[zq::kAgrNumber] == 1;
    const bool baseForm = !sForm && pluralHead && (after == zq::cls::kNoun || after == 'A') &&
                          MayBeVerb(words[first]) && !IsSForm(words[first]) && first + 1 < word_count &&
                          (cls_string[first + 1] == 'T' ||
                           (cls_string[first + 1] == 'A' && IsPossessive(words[first + 1])));
    if (baseForm) {
      SetWordClass(first, "V");
      after = 'V';
    }
    if (first > k + 1 && !auxiliary && after != 'V' && !sForm) continue;
    if (after != 'R' && after != 'T' && after != 'V' && !auxiliary && !sForm) continue;
    if (sForm) SetWordClass(first, "V");
    SetWordClass(k, "L");
    rel->entry_cls = 'L';
    SetTranslation(rel, ", который"_w1251);
    changed = true;
    // Its subject pronoun makes an -ed form after it the clause's past
    // verb, not a participle (that you selected: который вы выбрали).
    const short verb = static_cast<short>(k + 2);
    if (after == 'R' && verb < word_count && cls_string[verb] == 'E') {
      in_word* v = words[verb];
      SetWordClass(verb, "V");
      v->agr[zq::kAgrPassive] = 0;
      v->agr[zq::kAgrTense] = 1;
      v->agr[zq::kAgrAspect] = 1;
    }
    // A clause whose own verb follows the pronoun (that contains the file,
    // that are open) ends where the main verb comes; Russian closes it with
    // a comma there (Папка, которая содержит файл, пуста).
    if ((after == 'V' || auxiliary || sForm) && commaAt < 0) {
      short j = static_cast<short>(first + 1);
      // Past the clause's own chain of auxiliaries (that can be used).
      if (auxiliary)
        while (j < word_count && (std::strchr("XxYUKDbB", cls_string[j]) != nullptr ||
                                  static_cast<unsigned char>(cls_string[j]) == "ъ"_c1251))
          ++j;
      for (; j < word_count; ++j) {
        const char c = cls_string[j];
        if (c == 'X' || c == 'U') {
          if (std::strchr("NAE", cls_string[j - 1]) != nullptr) commaAt = j;
          break;
        }
        if (c == '\0' || std::strchr("TNAOD#PE", c) == nullptr) break;
      }
    }
  }
  if (changed) RebuildSentence();
  if (commaAt > 0 && InsertNewWord(commaAt, ',', ",") != nullptr) RebuildSentence();
}

// A verb whose past participle is its base form (set, reset, put, cut,
// read) after a form of be, or alone with "not" on a line, is that
// participle (The value is not set: Значение не задано; Not set: Не
// задано), not the infinitive the lookup gave it.
void CEnRuParser::ReadBareParticiples() {
  using namespace zq::literals;
  static constexpr const char* kBare[] = {"set", "reset", "unset", "preset", "put", "cut", "read", "shut", "spread"};
  bool changed = false;
  for (short k = 1; k + 1 < word_count; ++k) {
    if (cls_string[k] != 'V' || words[k]->entry_cls != 'V') continue;
    bool bare = false;
    for (const char* b : kBare) bare = bare || IsWord(words[k], b) != 0;
    if (!bare) continue;
    short at = static_cast<short>(k - 1);
    while (at > 0 && (cls_string[at] == 'D' || (cls_string[at] == 'K' && IsWord(words[at], "not") != 0))) --at;
    const auto before = static_cast<unsigned char>(cls_string[at]);
    const bool afterBe = before == 'X' || before == "ъ"_c1251 || before == "ш"_c1251;
    // Alone on the line, after "not" at most.
    const bool lone = at == 0 && k + 2 == word_count && k > 1;
    if (!afterBe && !lone) continue;
    // An object right after it makes it the verb of its own clause.
    if (std::strchr("TNAMR", cls_string[k + 1]) != nullptr) continue;
    in_word* w = words[k];
    SetWordClass(k, "E");
    w->entry_cls = 'E';
    w->agr[zq::kAgrTense] = w->agr[zq::kAgrAspect] = w->agr[zq::kAgrPassive] = 1;
    w->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CEnRuParser::ReadModalPassive() {
  using namespace zq::literals;
  for (int m = 1; m + 3 < word_count && m + 3 < kParserArraySize; ++m) {
    in_word* modal = words[m];
    if (modal == nullptr) continue;
    // "cannot" is one word; "could not" and "can not" are two.
    const bool past = IsWord(modal, "could") != 0;
    const bool joined = IsWord(modal, "cannot") != 0;
    if (!past && !joined && IsWord(modal, "can") == 0) continue;
    const int not_at = joined ? -1 : m + 1;
    const int be_at = joined ? m + 1 : m + 2;
    if (not_at > 0 && IsWord(words[not_at], "not") == 0) continue;
    // A message without a subject (Could not open the file) says the same
    // failure of one act: Не удалось открыть файл, not a neuter "could".
    // A label and a colon before it leave it without one too (Error: could
    // not create directory: Ошибка: не удалось создать каталог).
    const bool opens = m == 1 || (words[m - 1] != nullptr && words[m - 1]->cls == ':');
    if (opens && be_at < word_count && IsWord(words[be_at], "be") == 0) {
      in_word* verb = words[be_at];
      if (verb == nullptr || verb->cls != 'V') continue;
      SetTranslation(modal, past ? "не удалось"_w1251 : "не удаётся"_w1251);
      if (not_at > 0) zq::enru::SetClass(words[not_at], zq::cls::kDeleted);
      verb->agr[zq::kAgrPerson] = 0;
      verb->agr[zq::kAgrNumber] = 0;
      verb->agr[zq::kAgrTense] = 0;
      zq::SetGb(verb, zq::kAgrAspect, 1);
      verb->agr[zq::kAgrFlags] |= zq::kFlActDone;  // не удалось прочитать
      RebuildSentence();
      return;
    }
    if (be_at + 2 >= word_count || IsWord(words[be_at], "be") == 0) continue;
    in_word* participle = words[be_at + 1];
    const in_word* end = words[be_at + 2];
    if (participle == nullptr || end == nullptr || participle->tran == nullptr) continue;
    if (participle->entry_cls != 'E' && participle->cls != 'E') continue;
    if (end->cls != '*' && end->cls != ',' && end->cls != 'P') continue;
    int start = m;
    while (start > 1 && words[start - 1] != nullptr && words[start - 1]->cls != ',' && words[start - 1]->cls != '*')
      --start;
    SetTranslation(modal, past ? "не удалось"_w1251 : "не удаётся"_w1251);
    zq::enru::SetClass(modal, 'D');
    if (not_at > 0) zq::enru::SetClass(words[not_at], zq::cls::kDeleted);
    zq::enru::SetClass(words[be_at], zq::cls::kDeleted);
    zq::enru::SetClass(participle, 'V');
    participle->agr[zq::kAgrPerson] = 0;
    participle->agr[zq::kAgrNumber] = 0;
    participle->agr[zq::kAgrTense] = 0;
    participle->agr[zq::kAgrPassive] = 0;
    participle->agr[zq::kAgrShort] = 0;
    zq::SetGb(participle, zq::kAgrAspect, 1);
    participle->agr[zq::kAgrFlags] |= zq::kFlActDone;
    RebuildSentence();
    // The passive's subject is what the reader failed to do something to:
    // subject, modal, verb becomes modal, verb, object.
    if (start < m) {
      MoveBefore(static_cast<short>(start), static_cast<short>(m), 2);
      RebuildSentence();
    }
    return;
  }
}

// An -ed form whose entry reads first as its verb and then as an adjective
// (left, made) describes the noun right after it when no subject stands
// before it: Left Selection is левое выделение, not a past with its
// object, which it is only after a subject (He left the room).
void CEnRuParser::ReadParticiplesBeforeNouns() {
  bool changed = false;
  for (short k = 1; k + 1 < word_count; ++k) {
    if (cls_string[k] != 'E' || static_cast<unsigned char>(cls_string[k + 1]) != zq::cls::kNoun) continue;
    if (std::strchr("*(),:;CPT", cls_string[k - 1]) == nullptr) continue;
    in_word* w = words[k];
    if (w == nullptr || w->entry_cls != 'E' || !HasAdjectiveReading(w->tran)) continue;
    SetWordClass(k, "A");
    changed = true;
  }
  if (changed) RebuildSentence();
}

// An article opens a noun phrase: a word after it that reads first as a
// verb but has a noun reading too is that noun (Open the register: реестр,
// the print: печать), never a verb.
void CEnRuParser::ReadNounsAfterArticles() {
  bool changed = false;
  for (short k = 2; k < word_count; ++k) {
    in_word* w = words[k];
    if (w == nullptr || cls_string[k - 1] != 'T' || cls_string[k] != 'V') continue;
    const in_word* article = words[k - 1];
    if (article == nullptr || (IsWord(article, "the") == 0 && IsWord(article, "a") == 0 && IsWord(article, "an") == 0))
      continue;
    if (w->tran == nullptr || !HasNounReading(w->tran)) continue;
    SetWordClass(k, "N");
    changed = true;
  }
  // A bare verb after a singular noun is no verb of it (that would be
  // filters): the two name one thing (Message filter: Фильтр сообщений,
  // filter rules), the verb's noun reading the head.
  for (short k = 2; k < word_count; ++k) {
    in_word* w = words[k];
    const in_word* noun = words[k - 1];
    if (w == nullptr || noun == nullptr || cls_string[k] != 'V' || w->entry_cls != 'V') continue;
    if (cls_string[k - 1] != 'N' || noun->entry_cls != 'N' || noun->agr[zq::kAgrNumber] != 0) continue;
    if (std::strchr("*NnP,", cls_string[k + 1]) == nullptr) continue;
    if (w->tran == nullptr || !HasNounReading(w->tran)) continue;
    SetWordClass(k, "N");
    w->entry_cls = 'N';
    w->agr[zq::kAgrCase] = 0;
    changed = true;
  }
  if (changed) RebuildSentence();
}

// The dative of a personal subject pronoun, for the one a need or a
// failure is felt by (You: вам); null for "it" and any other word.
const char* CEnRuParser::DativeOfPronoun(const in_word* pronoun) {
  using namespace zq::literals;
  static constexpr struct {
    const char* word;
    const char* dative;
  } kDatives[] = {{"i", "мне"_w1251},  {"you", "вам"_w1251}, {"he", "ему"_w1251},
                  {"she", "ей"_w1251}, {"we", "нам"_w1251},  {"they", "им"_w1251}};
  for (const auto& d : kDatives)
    if (IsWord(pronoun, d.word) != 0) return d.dative;
  return nullptr;
}

// A message that opens with "Failed to" or "Unable to" reports one act that
// did not come off, as "Could not" does: Не удалось открыть файл, Не
// удаётся подключиться, where word by word the failure would read as an
// adjective (Неудачный открыть).
void CEnRuParser::ReadFailedTo() {
  using namespace zq::literals;
  const auto Failed = [this](const in_word* w) { return IsWord(w, "failed") != 0 || (w != nullptr && w == unable_past); };
  if (word_count < 5) return;
  // A subject noun before it (The program failed to open the file) is the
  // one the act did not come off for: Программе не удалось открыть файл.
  short at = 1;
  if (cls_string[at] == 'T') ++at;
  while (at < word_count && cls_string[at] == 'A') ++at;
  in_word* subject = nullptr;
  in_word* pronoun = nullptr;
  // A name the dictionaries lack is such a subject too (GStreamer failed
  // to initialize: GStreamer не удалось инициализироваться).
  const auto own = static_cast<unsigned char>(cls_string[at]);
  const bool named = (own == zq::cls::kUnknownCapital || own == zq::cls::kUnknown) && at == 1 &&
                     std::isupper(static_cast<unsigned char>(words[at]->text[0]));
  if (at + 3 < word_count && (at > 1 || named) && (own == 'N' || named) && Failed(words[at + 1])) {
    subject = words[at];
    ++at;
  } else if (word_count > 5 && cls_string[1] == 'R' && Failed(words[2])) {
    // A pronoun subject: it is the one the act did not come off for (Ему
    // не удалось), and "it" of a thing goes (It failed to start: Не удалось
    // запуститься).
    pronoun = words[1];
    at = 2;
  } else if (word_count > 6 && cls_string[2] == ':' && (Failed(words[3]) || IsWord(words[3], "unable") != 0)) {
    // A label and its colon leave the message after them without a
    // subject (Error: failed to open the file: Ошибка: не удалось открыть
    // файл).
    at = 3;
  } else {
    at = 1;
  }
  in_word* head = words[at];
  in_word* to = words[at + 1];
  in_word* verb = words[at + 2];
  if (head == nullptr || to == nullptr || verb == nullptr || IsWord(to, "to") == 0) return;
  const bool failed = Failed(head);
  if (!failed && IsWord(head, "unable") == 0) return;
  // The verb: its own reading, or one the lookup offers beside a noun or
  // an adjective (open, print).
  // After "Failed to" any word with a verb reading is that verb, even one
  // that reads first as a noun (Failed to resolve the name).
  if (verb->cls != 'V' && (verb->tran == nullptr || !HasVerbReading(verb->tran) || (verb->entry_cls == 'N' && !failed)))
    return;
  SetTranslation(head, failed ? "не удалось"_w1251 : "не удаётся"_w1251);
  zq::enru::SetClass(head, 'U');
  // With an object of its own the verb's subject is the one the act failed
  // for (Программе не удалось открыть файл); without one the subject is
  // what could not be acted on (The file failed to open: Файл не удалось
  // открыть).
  bool subjectAhead = false;
  if (subject != nullptr) {
    subject->agr[zq::kAgrCase] = zq::kCaseBitDative;
    const short after = static_cast<short>(at + 3);
    subjectAhead = after < word_count && std::strchr("TNAMn#", cls_string[after]) != nullptr;
  }
  if (pronoun != nullptr) {
    const char* dative = DativeOfPronoun(pronoun);
    if (dative != nullptr) {
      SetTranslation(pronoun, dative);
      zq::enru::SetClass(pronoun, 'D');
    } else {
      zq::enru::SetClass(pronoun, zq::cls::kDeleted);
    }
  }
  zq::enru::SetClass(to, zq::cls::kDeleted);
  zq::enru::SetClass(verb, 'V');
  verb->agr[zq::kAgrPerson] = 0;
  verb->agr[zq::kAgrNumber] = 0;
  verb->agr[zq::kAgrTense] = 0;
  zq::SetGb(verb, zq::kAgrAspect, 1);
  // One act, even where the perfective only adds a prefix (напечатать).
  verb->agr[zq::kAgrFlags] |= zq::kFlActDone;
  RebuildSentence();
  // The relations read a noun phrase before the verb as its subject, in
  // the nominative: a preposition that Russian does not write, with the
  // dative, keeps the dative of the one the act failed for.
  if (subjectAhead) {
    if (in_word* p = InsertNewWord(1, 'P', ""); p != nullptr) {
      p->entry_cls = 'P';
      p->agr[zq::kAgrCase] = zq::kCaseBitDative;
      RebuildSentence();
    }
  }
}

// "Not allowed to" opening a message says the act is forbidden: не
// разрешено and the infinitive (Not allowed to set owner: Не разрешено
// задать владельца), where word by word an adjective stood before it
// (Не разрешённое задать); "You are not allowed to" forbids it to the
// reader, in the dative (Вам не разрешено сохранить конфигурацию).
void CEnRuParser::ReadNotAllowedTo() {
  using namespace zq::literals;
  if (word_count < 6) return;
  short at = 1;
  in_word* pronoun = nullptr;
  if (word_count > 7 && cls_string[1] == 'R' && (IsWord(words[2], "are") != 0 || IsWord(words[2], "is") != 0)) {
    pronoun = words[1];
    at = 3;
  }
  in_word* allowed = words[at + 1];
  in_word* verb = words[at + 3];
  if (IsWord(words[at], "not") == 0 || IsWord(allowed, "allowed") == 0 || IsWord(words[at + 2], "to") == 0) return;
  const char* dative = pronoun != nullptr ? DativeOfPronoun(pronoun) : nullptr;
  if (pronoun != nullptr && dative == nullptr) return;
  if (verb->cls != 'V' && (verb->tran == nullptr || !HasVerbReading(verb->tran) || IsSForm(verb))) return;
  SetTranslation(allowed, "не разрешено"_w1251);
  zq::enru::SetClass(allowed, 'U');
  allowed->entry_cls = 'U';
  allowed->var_count = 0;
  for (short i = 1; i < at + 1; ++i)
    if (words[i] != pronoun) zq::enru::SetClass(words[i], zq::cls::kDeleted);
  zq::enru::SetClass(words[at + 2], zq::cls::kDeleted);
  if (pronoun != nullptr) {
    SetTranslation(pronoun, dative);
    zq::enru::SetClass(pronoun, 'D');
  }
  zq::enru::SetClass(verb, 'V');
  verb->agr[zq::kAgrPerson] = 0;
  verb->agr[zq::kAgrNumber] = 0;
  verb->agr[zq::kAgrTense] = 0;
  RebuildSentence();
}

// "is about to" and a verb tells what someone is going to do next:
// собираться and the infinitive (You are about to delete the file: Вы
// собираетесь удалить файл), not о and the infinitive.
void CEnRuParser::ReadAboutTo() {
  using namespace zq::literals;
  bool changed = false;
  for (short k = 2; k + 3 < word_count; ++k) {
    in_word* be = words[k];
    const bool you = IsWord(words[k - 1], "you") != 0;
    const bool plural = IsWord(be, "are") != 0 || IsWord(be, "were") != 0;
    if (!plural && IsWord(be, "is") == 0 && IsWord(be, "was") == 0) continue;
    if (IsWord(words[k + 1], "about") == 0 || IsWord(words[k + 2], "to") == 0) continue;
    in_word* verb = words[k + 3];
    if (verb->cls != 'V' && (verb->tran == nullptr || !HasVerbReading(verb->tran) || IsSForm(verb))) continue;
    // A passive after it (about to be deleted) is no intent of the subject.
    if (IsWord(verb, "be") != 0) continue;
    // The subject is the word before, a pronoun or a noun.
    if (std::strchr("RN", cls_string[k - 1]) == nullptr) continue;
    const bool past = IsWord(be, "was") != 0 || IsWord(be, "were") != 0;
    const char* going = past ? (plural ? "собирались"_w1251 : "собирался"_w1251)
                             : (you ? "собираетесь"_w1251 : plural ? "собираются"_w1251 : "собирается"_w1251);
    in_word* about = words[k + 1];
    SetTranslation(about, going);
    zq::enru::SetClass(about, 'U');
    about->entry_cls = 'U';
    about->var_count = 0;
    zq::enru::SetClass(be, zq::cls::kDeleted);
    zq::enru::SetClass(words[k + 2], zq::cls::kDeleted);
    zq::enru::SetClass(verb, 'V');
    verb->agr[zq::kAgrPerson] = 0;
    verb->agr[zq::kAgrNumber] = 0;
    verb->agr[zq::kAgrTense] = 0;
    changed = true;
    k = static_cast<short>(k + 3);
  }
  if (changed) RebuildSentence();
}

// A message that is a noun phrase and "failed" (Connection failed, The
// download failed.) reports the failure of the thing: Сбой соединения, the
// thing in the genitive after сбой; word by word it would read as an
// adjective (Соединение неудачное) or a past with no verb of its own.
void CEnRuParser::ReadFailedLabel() {
  using namespace zq::literals;
  const short last = static_cast<short>(word_count - 2);
  // "Failed" alone, or before a colon or a bracket that says why, is the
  // failure itself (Failed: network error: Ошибка: ошибка сети), not a
  // past with no subject.
  if (last >= 1 && IsWord(words[1], "failed") != 0 && (last == 1 || std::strchr(":(", cls_string[2]) != nullptr)) {
    SetWordClass(1, "N");
    words[1]->entry_cls = 'N';
    SetTranslation(words[1], "ошибка"_w1251);
    RebuildSentence();
    return;
  }
  if (last < 2 || IsWord(words[last], "failed") == 0) return;
  // A command's verb before it names its act as a noun does (Update
  // failed: Сбой обновления).
  if (last == 2 && cls_string[1] == 'V' && HasNounReading(words[1]->tran)) {
    SetWordClass(1, "N");
    words[1]->entry_cls = 'N';
    RebuildSentence();
  }
  const auto before = static_cast<unsigned char>(cls_string[last - 1]);
  if (before != zq::cls::kNoun && before != 'n') return;
  for (short k = 1; k < last; ++k)
    if (std::strchr("TANn#?", cls_string[k]) == nullptr &&
        static_cast<unsigned char>(cls_string[k]) != zq::cls::kUnknownCapital)
      return;
  in_word* failed = words[last];
  SetWordClass(last, "N");
  failed->entry_cls = 'N';
  SetTranslation(failed, "сбой"_w1251);
  MoveBefore(1, last, 1);
  RebuildSentence();
  // "of" that Russian does not write: the thing in the genitive.
  if (in_word* of = InsertNewWord(2, 'P', ""); of != nullptr) {
    of->entry_cls = 'P';
    of->agr[zq::kAgrCase] = zq::kCaseBitGenitive;
    RebuildSentence();
  }
}

// A status message is a noun phrase and the -ed form of a transitive verb
// with no object after it (Files copied to the folder. Changes saved to
// disk): English leaves out "are", Russian says what was done with the
// short passive (Файлы скопированы в папку), not a past the files did.
// "occurred" after the noun phrase that opens the line is its verb (An
// error occurred while writing to disc), not a participle describing the
// noun (ошибка, происшедшая при записи): the line reports the event.
void CEnRuParser::ReadOccurredVerb() {
  static constexpr const char* kHappened[] = {"occurred", "occured", "happened"};
  short k = 1;
  if (cls_string[k] == 'T') ++k;
  while (k < word_count && (cls_string[k] == 'A' || cls_string[k] == zq::cls::kNoun)) ++k;
  if (k < 2 || k + 1 >= word_count || cls_string[k - 1] != zq::cls::kNoun || cls_string[k] != 'E') return;
  bool happened = false;
  for (const char* h : kHappened) happened = happened || IsWord(words[k], h) != 0;
  if (!happened || std::strchr("*PC,", cls_string[k + 1]) == nullptr) return;
  in_word* verb = words[k];
  SetWordClass(k, "V");
  verb->agr[zq::kAgrPassive] = 0;
  verb->agr[zq::kAgrTense] = verb->agr[zq::kAgrAspect] = 1;
  verb->agr[zq::kAgrPerson] = 3;
  verb->agr[zq::kAgrNumber] = words[k - 1]->agr[zq::kAgrNumber];
  RebuildSentence();
}

// An -s form with a noun reading that opens the line, or follows its
// determiner, before "will", a modal or a form of be or have is the
// plural subject (Changes will be lost: Изменения будут потеряны; Your
// changes will be lost; Updates are available), not a verb whose
// subject is missing.
void CEnRuParser::ReadSFormSubjects() {
  using namespace zq::literals;
  bool changed = false;
  for (short k = 1; k + 1 < word_count; ++k) {
    in_word* w = words[k];
    if (w == nullptr || (cls_string[k] != 'V' && cls_string[k] != 'Z') || w->entry_cls != 'v') continue;
    if (!IsSForm(w) || !HasNounReading(w->tran)) continue;
    const auto before = static_cast<unsigned char>(cls_string[k - 1]);
    if (std::strchr("*TAO,C", before) == nullptr) continue;
    // Its auxiliary next, or after a phrase that tells which (Changes to
    // the file will be lost).
    bool auxiliary = std::strchr("xUXY", cls_string[k + 1]) != nullptr;
    if (!auxiliary && cls_string[k + 1] == 'P') {
      for (short j = static_cast<short>(k + 2); j < word_count && !auxiliary; ++j) {
        if (std::strchr("xUXY", cls_string[j]) != nullptr) auxiliary = true;
        else if (std::strchr("TNAO#Й"_w1251, cls_string[j]) == nullptr) break;
      }
    }
    if (!auxiliary) continue;
    SetWordClass(k, "N");
    w->agr[zq::kAgrNumber] = 1;
    w->agr[zq::kAgrPerson] = 3;
    changed = true;
  }
  if (changed) RebuildSentence();
}

// "have" denied (does not have, has no, do not have) says the subject
// lacks a thing: не иметь and the genitive of negation (The file has no
// name: Файл не имеет имени; You do not have permission: Вы не имеете
// разрешения), where the possessive "у вас есть" and a bare "нет" beside
// it would not join (У вас иметь разрешение, Файл нет имеет имя).
void CEnRuParser::ReadHaveNot() {
  using namespace zq::literals;
  bool changed = false;
  for (short k = 2; k + 2 < word_count; ++k) {
    in_word* have = words[k];
    if (cls_string[k] != 'Y' || (IsWord(have, "have") == 0 && IsWord(have, "has") == 0)) continue;
    const bool no = cls_string[k + 1] == 'K' && IsWord(words[k + 1], "no") != 0;
    const bool doNot = k >= 3 && cls_string[k - 1] == 'K' && IsWord(words[k - 1], "not") != 0 &&
                       static_cast<unsigned char>(cls_string[k - 2]) == "в"_c1251;
    if (!no && !doNot) continue;
    const short object = static_cast<short>(k + (no ? 2 : 1));
    if (std::strchr("NAT#", cls_string[object]) == nullptr) continue;
    // The subject: a pronoun or a noun before the verb.
    short subject = static_cast<short>(k - (doNot ? 3 : 1));
    if (subject < 1 || std::strchr("RN", cls_string[subject]) == nullptr) continue;
    const in_word* who = words[subject];
    SetWordClass(k, "V");
    have->entry_cls = 'V';
    SetTranslation(have, "иметь"_w1251);
    std::snprintf(have->prefix_tran, sizeof have->prefix_tran, "%s", "не "_w1251);
    have->agr[zq::kAgrTense] = 0;
    have->agr[zq::kAgrPerson] = who->agr[zq::kAgrPerson] != 0 ? who->agr[zq::kAgrPerson] : 3;
    have->agr[zq::kAgrNumber] = who->agr[zq::kAgrNumber];
    have->agr[zq::kAgrCase] = zq::kCaseBitGenitive;
    words[object]->agr[zq::kAgrCase] = zq::kCaseBitGenitive;
    if (no) zq::enru::SetClass(words[k + 1], zq::cls::kDeleted);
    if (doNot) {
      zq::enru::SetClass(words[k - 1], zq::cls::kDeleted);
      zq::enru::SetClass(words[k - 2], zq::cls::kDeleted);
    }
    changed = true;
  }
  if (changed) RebuildSentence();
}

// A label of the dictionary (Don't save: Не сохранять) after a subject
// is that subject's verb denied (If you don't save the file: Если вы не
// сохраните файл), not a noun: its verb takes the subject's person, and
// after "if" or "when" the one act to come (the perfective).
void CEnRuParser::ReadDeniedLabelVerb() {
  using namespace zq::literals;
  bool changed = false;
  for (short k = 2; k + 1 < word_count; ++k) {
    in_word* w = words[k];
    if (w == nullptr || w->mark != 'w' || cls_string[k] != zq::cls::kNoun || w->tran == nullptr) continue;
    if (strncasecmp(w->text, "don't ", 6) != 0 && strncasecmp(w->text, "doesn't ", 8) != 0) continue;
    const char* t = w->tran;
    if (t[0] == 'W' && t[1] != '\0') t += 2;
    if (std::strncmp(t, "не "_w1251, 3) != 0 || std::strchr(t + 3, ' ') != nullptr || std::strchr(t + 3, ';') != nullptr)
      continue;
    const in_word* who = words[k - 1];
    if (cls_string[k - 1] != 'R' && cls_string[k - 1] != zq::cls::kNoun) continue;
    char verb[kTranBufSize];
    std::snprintf(verb, sizeof verb, "%s", t + 3);
    bool condition = false;
    for (short j = static_cast<short>(k - 2); j >= 1 && !condition; --j)
      condition = IsWord(words[j], "if") != 0 || IsWord(words[j], "when") != 0;
    SetWordClass(k, "V");
    w->entry_cls = 'V';
    w->mark = 0;
    SetTranslation(w, verb);
    std::snprintf(w->prefix_tran, sizeof w->prefix_tran, "%s", "не "_w1251);
    w->agr[zq::kAgrTense] = 0;
    w->agr[zq::kAgrPerson] = who->agr[zq::kAgrPerson] != 0 ? who->agr[zq::kAgrPerson] : 3;
    w->agr[zq::kAgrNumber] = who->agr[zq::kAgrNumber];
    w->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
    if (condition) w->agr[zq::kAgrFlags] |= zq::kFlActDone;
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CEnRuParser::ReadStatusPassive() {
  using namespace zq::literals;
  if (sentence_mark == '?') return;
  if (ReadLoneStatus()) return;
  short k = 1;
  // A list's bullet before the line (* Any purpose disabled by policy).
  if (word_count > 4 && (cls_string[1] == '*' || cls_string[1] == '-') && words[1]->kind != zq::kWordKind) k = 2;
  // "No file selected": the file is not selected (Файл не выбран).
  in_word* no = IsWord(words[k], "no") != 0 ? words[k] : nullptr;
  if (no != nullptr) ++k;
  // A status line names its thing bare (Files copied); after an article
  // the -ed form is the past of a story (The children played).
  if (cls_string[k] == 'T') return;
  static constexpr const char* kDeterminers[] = {"each", "every", "this", "that", "these", "those", "some", "any",
                                                 "all",  "my",    "your", "his",  "her",   "its",   "our",  "their"};
  for (const char* d : kDeterminers)
    if (IsWord(words[k], d) != 0) return;
  // A name before the nouns qualifies them as an adjective does (TLS Web
  // Server purpose disabled).
  // So does a participle before them (Forged request detected: Обнаружен
  // поддельный запрос).
  while (k < word_count && (cls_string[k] == 'A' || cls_string[k] == '#' ||
                            static_cast<unsigned char>(cls_string[k]) == zq::cls::kUnknownCapital ||
                            (cls_string[k] == 'E' && k + 1 < word_count && std::strchr("ANn", cls_string[k + 1]) != nullptr)))
    ++k;
  const short noun = k;
  while (k < word_count && (cls_string[k] == zq::cls::kNoun || cls_string[k] == 'n')) ++k;
  // A plural noun that the lookup read as a verb's -s form (Changes saved).
  const bool sForm = cls_string[k] == 'Z' || (cls_string[k] == 'V' && words[k]->entry_cls == 'v');
  if (k + 1 < word_count && sForm && cls_string[k + 1] == 'E') {
    SetWordClass(k, "N");
    words[k]->agr[zq::kAgrNumber] = 1;
    ++k;
  }
  if (k == noun || k + 1 >= word_count) return;
  // "No modules were found", "No account has been found": after "no" the
  // auxiliary adds nothing the negated short passive does not say
  // (Модули не найдены).
  in_word* auxiliary[2] = {nullptr, nullptr};
  if (no != nullptr && cls_string[k] == 'X' && cls_string[k + 1] == 'E') {
    auxiliary[0] = words[k++];
  } else if (no != nullptr && cls_string[k] == 'Y' && static_cast<unsigned char>(cls_string[k + 1]) == "ъ"_c1251 &&
             k + 2 < word_count && cls_string[k + 2] == 'E') {
    auxiliary[0] = words[k++];
    auxiliary[1] = words[k++];
  }
  const bool negated = no != nullptr || (cls_string[k] == 'K' && IsWord(words[k], "not") != 0);
  if (no == nullptr && cls_string[k] == 'K' && IsWord(words[k], "not") != 0) ++k;
  // An adverb may say how (File successfully sent).
  while (k + 1 < word_count && cls_string[k] == 'D') ++k;
  if (k + 1 >= word_count || cls_string[k] != 'E') return;
  const short participle = k;
  in_word* ed = words[participle];
  // A transitive verb's form; an -ed form with an entry of its own (no
  // lemma of another headword) and an adjective reading (selected, used)
  // is one the lexicon gives as its verb's participle.
  if (ed == nullptr) return;
  if (!zq::Has(ed, zq::src::kTransitive) && !(ed->lemma == nullptr && HasAdjectiveReading(ed->tran))) return;
  // No object and no verb of the sentence's own after it.
  const char after = cls_string[participle + 1];
  if (after != '*' && after != 'P' && after != 'D' && after != ',') return;
  // A clause after a comma goes its own way (No valid destination found,
  // upload not possible).
  for (short j = static_cast<short>(participle + 1); j < word_count && cls_string[j] != ',' && cls_string[j] != ';';
       ++j)
    if (std::strchr("VXYUEKR", cls_string[j]) != nullptr) return;
  const in_word* subject = words[noun];
  for (short j = noun; j < participle; ++j)
    if (cls_string[j] == zq::cls::kNoun || cls_string[j] == 'n') subject = words[j];
  SetWordClass(participle, "З"_w1251);
  ed->agr[zq::kAgrAspect] = 1;
  ed->agr[zq::kAgrPassive] = 1;
  ed->agr[zq::kAgrShort] = 1;
  ed->agr[zq::kAgrTense] = 1;
  // Reported as done: the perfective's participle, also where the sense
  // is imperfective (скопирован, not копируется); what is not done is a
  // state that the sense's own aspect tells (не поддерживается).
  if (!negated) ed->agr[zq::kAgrFlags] |= zq::kFlActDone;
  ed->agr[zq::kAgrNumber] = subject->agr[zq::kAgrNumber];
  ed->agr[zq::kAgrPerson] = 3;
  for (in_word* a : auxiliary) {
    if (a == nullptr) continue;
    SetTranslation(a, "");
    zq::enru::SetClass(a, zq::cls::kDeleted);
  }
  if (no != nullptr) {
    SetTranslation(no, "");
    zq::enru::SetClass(no, zq::cls::kDeleted);
    std::snprintf(ed->prefix_tran, sizeof ed->prefix_tran, "%s", "не "_w1251);
  }
  RebuildSentence();
}

// A line that is an -ed form alone, with adverbs at most, reports what was
// done without naming the thing: the neuter short passive (Saved.:
// Сохранено.; Successfully installed: Успешно установлено), not an
// adjective standing for a noun (сохранённое).
bool CEnRuParser::ReadLoneStatus() {
  using namespace zq::literals;
  short participle = 0;
  bool negated = false;
  for (short k = 1; k + 1 < word_count; ++k) {
    if (cls_string[k] == 'D') continue;
    // Not saved: Не сохранено.
    if (cls_string[k] == 'K' && participle == 0 && IsWord(words[k], "not") != 0) {
      negated = true;
      continue;
    }
    // What follows a preposition says where, by whom or how (Sorted by
    // name: Отсортировано по имени; Disconnected from server); a verb
    // after it makes the line a sentence of its own.
    if (participle != 0 && cls_string[k] == 'P' && k == participle + 1) {
      for (short j = static_cast<short>(k + 1); j + 1 < word_count; ++j)
        if (std::strchr("VXYUEKRGZxв", cls_string[j]) != nullptr) return false;
      break;
    }
    if (cls_string[k] != 'E' || participle != 0) return false;
    participle = k;
  }
  if (participle == 0 || cls_string[word_count - 1] != '*') return false;
  in_word* ed = words[participle];
  if (ed == nullptr || ed->entry_cls != 'E' || Has(ed, zq::src::kIntransitive)) return false;
  SetWordClass(participle, "З"_w1251);
  ed->agr[zq::kAgrAspect] = 1;
  ed->agr[zq::kAgrPassive] = 1;
  ed->agr[zq::kAgrShort] = 1;
  ed->agr[zq::kAgrTense] = 1;
  ed->agr[zq::kAgrNumber] = 0;
  ed->agr[zq::kAgrPerson] = 3;
  // Reported as done, as after a subject: the perfective's participle,
  // also of an imperfective sense (Completed: Завершено, not Завершается);
  // what is not done is a state (Not supported: Не поддерживается).
  if (!negated) ed->agr[zq::kAgrFlags] |= zq::kFlActDone;
  lone_status = ed;
  RebuildSentence();
  return true;
}

// "by" after a passive participle names who did it: Russian says it with
// the instrumental alone (The file was deleted by the user: Файл был удалён
// пользователем); its adverb readings (близко, мимо) would otherwise speak
// of a place.
void CEnRuParser::ReadAgentBy() {
  using namespace zq::literals;
  for (short k = 1; k + 1 < word_count; ++k) {
    in_word* by = words[k];
    if (by == nullptr || cls_string[k] != 'P' || IsWord(by, "by") == 0) continue;
    const in_word* participle = words[k - 1];
    if (participle == nullptr) continue;
    // Sorting, grouping or filtering by a property goes by it: по with the
    // dative (Sort by name: Сортировать по имени; Files sorted by date).
    // An article after "by" names a doer more often than a property (selected
    // by the user), save after a verb that only arranges.
    // A noun whose translation says по itself (by default: по умолчанию)
    // takes nothing more.
    const in_word* after = words[k + 1];
    // "by" and a number says by how much a thing changes: на with the
    // accusative (Rotate by 90 degrees: Повернуть на 90 градусов; moved by
    // 10 pixels: перемещён на 10 пикселей).
    if (cls_string[k + 1] == 'H') {
      SetTranslation(by, "на"_w1251);
      by->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
      continue;
    }
    const bool saysPo = after != nullptr && after->tran != nullptr && std::strncmp(after->tran, "по "_w1251, 3) == 0;
    if (OrdersByProperty(participle, cls_string[k + 1] != 'T')) {
      SetTranslation(by, saysPo ? "" : "по"_w1251);
      by->agr[zq::kAgrCase] = zq::kCaseBitDative;
      // Opening the line, it is the command (Group by type: Группировать).
      if (k == 2 && cls_string[1] == zq::cls::kNoun && MayBeVerb(words[1]) && !IsSForm(words[1])) {
        SetWordClass(1, "V");
        // Read as a noun, it was given no object case: a verb without one
        // would turn reflexive (сгруппироваться).
        if (words[1]->agr[zq::kAgrCase] == 0) words[1]->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
        RebuildSentence();
      }
      continue;
    }
    if (participle->cls != 'E' && participle->entry_cls != 'E') {
      // Away from a passive, "by" before a bare noun names the means or the
      // measure: по (compare by checksum, send by email), not близко.
      // A noun whose translation says по itself (by default: по
      // умолчанию) takes nothing more; step by step is no measure.
      const auto next = static_cast<unsigned char>(cls_string[k + 1]);
      const in_word* noun = words[k + 1];
      if ((next == zq::cls::kNoun || next == zq::cls::kNounPlural) &&
          strcasecmp(noun->text, participle->text) != 0) {
        SetTranslation(by, saysPo ? "" : "по"_w1251);
        by->agr[zq::kAgrCase] = zq::kCaseBitDative;
      }
      continue;
    }
    // Only a passive: a form of be (or "been") stands before the
    // participle, or the participle follows its noun (files created by
    // the user), or it reports on its own (Interrupted by user: Прервано
    // пользователем).
    short at = static_cast<short>(k - 2);
    while (at > 0 && cls_string[at] == 'D') --at;
    const auto before = static_cast<unsigned char>(cls_string[at]);
    // So does a participle that opens a phrase of its own after a comma or
    // "as" (The file, created by the program,; as detected by a sensor).
    if (before != 'X' && before != "ъ"_c1251 && before != zq::cls::kNoun && before != 'n' && before != ',' &&
        IsWord(words[at], "as") == 0 && participle != lone_status)
      continue;
    SetTranslation(by, "");
  }
}

// "as" after a word tells what a thing is taken or known for: как (known
// as Latin-8, Save the file as text, as you can see), not the relative
// pronoun который its entry gives first, which only "such" or "the same"
// before it may ask for.
void CEnRuParser::ReadAsHow() {
  using namespace zq::literals;
  bool changed = false;
  for (short k = 2; k + 1 < word_count; ++k) {
    in_word* as = words[k];
    if (as == nullptr || cls_string[k] != 'M' || IsWord(as, "as") == 0) continue;
    if (IsWord(words[k - 1], "such") != 0 || IsWord(words[k - 1], "same") != 0) continue;
    SetWordClass(k, "C");
    as->entry_cls = 'C';
    SetTranslation(as, "как"_w1251);
    changed = true;
  }
  if (changed) RebuildSentence();
}

// "only" closing a line after its noun limits that noun: Russian puts
// только before it (Warnings only: Только предупреждения; Show errors
// only), where left last it would read as an afterthought.
void CEnRuParser::ReadOnlyAfterNoun() {
  const short last = static_cast<short>(word_count - 2);
  if (last < 2 || cls_string[last + 1] != '*' || cls_string[last] != 'D' || IsWord(words[last], "only") == 0) return;
  short start = last;
  while (start > 1 && std::strchr("NnAET", cls_string[start - 1]) != nullptr) --start;
  if (start == last || std::strchr("Nn", cls_string[last - 1]) == nullptr) return;
  // Its preposition goes after it (with files only: только с файлами).
  if (start > 1 && cls_string[start - 1] == 'P') --start;
  MoveBefore(start, last, 1);
  RebuildSentence();
}

// "Are you sure (that) you want to ...?" asks the reader to confirm: Вы
// уверены, что хотите ...? The question is the clause after it; "sure"
// alone would read as верный and the inverted "are you" as a question
// of its own (Вы верны вы захотеть).
void CEnRuParser::ReadAreYouSure() {
  using namespace zq::literals;
  if (word_count < 5) return;
  in_word* are = words[1];
  in_word* you = words[2];
  in_word* sure = words[3];
  if (are == nullptr || you == nullptr || sure == nullptr) return;
  if (IsWord(are, "are") == 0 || IsWord(you, "you") == 0 || IsWord(sure, "sure") == 0) return;
  in_word* next = words[4];
  const bool that = next != nullptr && IsWord(next, "that") != 0;
  const bool clause = that || (next != nullptr && next->cls == 'R');
  if (!clause && next != nullptr && next->cls != '*') return;
  SetTranslation(sure, clause ? "уверены, что"_w1251 : "уверены"_w1251);
  zq::enru::SetClass(sure, 'D');
  zq::enru::SetClass(are, zq::cls::kDeleted);
  if (that) zq::enru::SetClass(next, zq::cls::kDeleted);
  // The reader is already named: Вы уверены, что хотите удалить файл?, not
  // a second вы.
  in_word* second = that ? words[5] : next;
  if (clause && second != nullptr && IsWord(second, "you") != 0) {
    const short verbAt = static_cast<short>(that ? 6 : 5);
    if (verbAt < word_count && cls_string[verbAt] == 'V') {
      zq::enru::SetClass(second, zq::cls::kDeleted);
      SetGb(words[verbAt], zq::kAgrPerson, 2);
      words[verbAt]->agr[zq::kAgrNumber] = 1;
    }
  }
  RebuildSentence();
}

// "need to" before a verb says what must be done: after its subject the
// modal должен (You need to restart the computer: Вы должны перезапустить
// компьютер), opening a line нужно (Need to enter a name: Нужно ввести
// имя); нуждаться takes no infinitive. A negated need (need not, don't
// need to) is no duty and is left as it is.
void CEnRuParser::ReadNeedTo() {
  using namespace zq::literals;
  for (short k = 1; k + 2 < word_count; ++k) {
    in_word* need = words[k];
    if (IsWord(need, "need") == 0 && IsWord(need, "needs") == 0) continue;
    in_word* to = words[k + 1];
    in_word* verb = words[k + 2];
    if (IsWord(to, "to") == 0 || (cls_string[k + 2] != 'V' && !MayBeVerb(verb))) continue;
    // "You will need to" (You'll need to) is the same need to come: Вам
    // нужно будет выбрать, not a future of нуждаться.
    const bool future = k > 2 && IsWord(words[k - 1], "will") != 0;
    const short subjectAt = static_cast<short>(future ? k - 2 : k - 1);
    const auto before = static_cast<unsigned char>(cls_string[subjectAt]);
    if (k > 1 && (before == 'K' || before == "в"_c1251)) continue;
    const bool opensLine = k == 1;
    if (!opensLine && before != 'R' && before != 'N' && before != 'n' && before != "Й"_c1251) continue;
    const char* dative = future && before == 'R' ? DativeOfPronoun(words[subjectAt]) : nullptr;
    if (future && before == 'R' && dative == nullptr) continue;
    const bool impersonal = opensLine || dative != nullptr;
    // A modal, so that the verb after it stays the infinitive.
    SetWordClass(k, "U");
    need->entry_cls = 'U';
    need->var_count = 0;
    // The grammar of the verb need (its object, its senses) is no modal's.
    need->src_gram = GRAMINFO{};
    need->sem = SEMANTICS{};
    SetTranslation(need, dative != nullptr ? "нужно будет"_w1251 : impersonal ? "нужно"_w1251 : "должен"_w1251);
    if (future) zq::enru::SetClass(words[k - 1], zq::cls::kDeleted);
    if (dative != nullptr) {
      SetTranslation(words[subjectAt], dative);
      zq::enru::SetClass(words[subjectAt], 'D');
      words[subjectAt]->entry_cls = 'D';
      words[subjectAt]->agr[zq::kAgrPerson] = 0;
      words[subjectAt]->agr[zq::kAgrNumber] = 0;
      // No subject is left for the verb: it stays the infinitive.
      verb->agr[zq::kAgrPerson] = 0;
      verb->agr[zq::kAgrNumber] = 0;
      verb->agr[zq::kAgrTense] = 0;
    }
    zq::enru::SetClass(to, zq::cls::kDeleted);
    if (cls_string[k + 2] != 'V') SetWordClass(static_cast<short>(k + 2), "V");
    RebuildSentence();
    return;
  }
}

// "There is" and "there are" at the head of a clause say that something
// exists: есть, not здесь (Есть ошибка). A negation after them ("there is
// no", "there is not enough") is left to the tables.
void CEnRuParser::ReadThereIs() {
  using namespace zq::literals;
  // "There is no file", "There were no errors": what is missing goes in
  // the genitive after нет (не было, не будет), with nothing for "there"
  // and the verb (Нет файла), where word by word it stayed the subject of
  // a "here" (Здесь нет файл).
  for (short k = 1; k + 3 < word_count; ++k) {
    if (IsWord(words[k], "there") == 0) continue;
    const unsigned char before = static_cast<unsigned char>(cls_string[k - 1]);
    if (before != zq::cls::kBound && before != ',' && before != 'C') continue;
    short no = static_cast<short>(k + 2);
    const char* denial = nullptr;
    if (IsWord(words[k + 1], "is") != 0 || IsWord(words[k + 1], "are") != 0) {
      denial = "нет"_w1251;
    } else if (IsWord(words[k + 1], "was") != 0 || IsWord(words[k + 1], "were") != 0) {
      denial = "не было"_w1251;
    } else if (IsWord(words[k + 1], "will") != 0 && IsWord(words[k + 2], "be") != 0) {
      denial = "не будет"_w1251;
      ++no;
    }
    if (denial == nullptr || no + 1 >= word_count || IsWord(words[no], "no") == 0) continue;
    // A word after "no" that reads first as a verb is the noun it can be
    // (There will be no updates: Не будет обновлений).
    const bool verbNoun = std::strchr("Vv", cls_string[no + 1]) != nullptr && words[no + 1]->tran != nullptr &&
                          HasNounReading(words[no + 1]->tran);
    if (std::strchr("TANnMO#", cls_string[no + 1]) == nullptr && !verbNoun) continue;
    if (verbNoun) {
      in_word* noun = words[no + 1];
      // Its -s is then the plural's.
      if (static_cast<unsigned char>(noun->entry_cls) == zq::cls::kVerb3rd ||
          static_cast<unsigned char>(noun->entry_cls) == zq::cls::kVerb3rdNounPl)
        noun->agr[zq::kAgrNumber] = 1;
      SetWordClass(static_cast<short>(no + 1), "N");
      noun->entry_cls = 'N';
    }
    for (short i = k; i < no; ++i) zq::enru::SetClass(words[i], zq::cls::kDeleted);
    in_word* const negation = words[no];
    zq::enru::SetClass(negation, 'D');
    negation->entry_cls = 'D';
    SetTranslation(negation, denial);
    RebuildSentence();
    short at = 1;
    while (at < word_count && words[at] != negation) ++at;
    if (at + 1 >= word_count) return;
    if (in_word* p = InsertNewWord(at + 1, 'P', ""); p != nullptr) {
      p->entry_cls = 'P';
      p->agr[zq::kAgrCase] = zq::kCaseBitGenitive;
      RebuildSentence();
    }
    return;
  }
  for (short k = 1; k + 2 < word_count; ++k) {
    in_word* there = words[k];
    if (there == nullptr || IsWord(there, "there") == 0) continue;
    const unsigned char before = static_cast<unsigned char>(cls_string[k - 1]);
    if (before != zq::cls::kBound && before != ',' && before != 'C') continue;
    in_word* be = words[k + 1];
    const in_word* after = words[k + 2];
    if (be == nullptr || after == nullptr || (IsWord(be, "is") == 0 && IsWord(be, "are") == 0)) continue;
    if (after->cls == 'K' || after->cls == '*' || after->cls == ',') continue;
    SetTranslation(there, "есть"_w1251);
  }
}

// "There was an error" reports that a failure happened: Russian says
// Произошла ошибка, Возникла проблема, with the verb first and no "there"
// (There was an error while exporting the key: Произошла ошибка при
// экспорте ключа), where word by word Здесь было ошибкой stood.
void CEnRuParser::ReadThereWasError() {
  using namespace zq::literals;
  struct Failure {
    const char* english;
    const char* happened;
  };
  static const Failure kFailures[] = {
      {"error", "произошла"_w1251},     {"errors", "произошли"_w1251},  {"problem", "возникла"_w1251},
      {"problems", "возникли"_w1251},   {"failure", "произошёл"_w1251}, {"failures", "произошли"_w1251},
      {"conflict", "возник"_w1251},     {"conflicts", "возникли"_w1251}};
  for (short k = 1; k + 3 < word_count; ++k) {
    if (IsWord(words[k], "there") == 0) continue;
    const auto before = static_cast<unsigned char>(cls_string[k - 1]);
    if (before != zq::cls::kBound && before != ',' && before != 'C' && before != 'j') continue;
    if (IsWord(words[k + 1], "was") == 0 && IsWord(words[k + 1], "were") == 0) continue;
    short n = static_cast<short>(k + 2);
    const bool article = IsWord(words[n], "a") != 0 || IsWord(words[n], "an") != 0 || IsWord(words[n], "some") != 0;
    if (article) ++n;
    if (n >= word_count) continue;
    const Failure* found = nullptr;
    for (const Failure& f : kFailures)
      if (IsWord(words[n], f.english) != 0) found = &f;
    if (found == nullptr) continue;
    // An -ing form right after it names the act during which it happened:
    // при and the act (There was an error getting information: Произошла
    // ошибка при получении информации), as after while.
    if (in_word* act = WordAt(n + 1); act != nullptr && cls_string[n + 1] == 'N') {
      const std::size_t len = strnlen(act->text, kWordTextMax);
      if (len > 5 && strcasecmp(act->text + len - 3, "ing") == 0) {
        if (in_word* at = InsertNewWord(n + 1, 'P', "при"_w1251, 'P'); at != nullptr) {
          at->agr[zq::kAgrCase] = zq::kCaseBitPrepositional;
          act->agr[zq::kAgrCase] = zq::kCaseBitPrepositional;
          act->entry_cls = 'G';
          RebuildSentence();
        }
      }
    }
    // The verb rides in front of the noun, so that the noun's phrase
    // keeps its order (Произошла ошибка получения информации).
    char happened[kPrefixTranSize];
    std::snprintf(happened, sizeof happened, "%s ", found->happened);
    PrependPreText(words[n], happened);
    for (short i = k; i < n; ++i) zq::enru::SetClass(words[i], zq::cls::kDeleted);
    if (cls_string[n] != 'N') SetWordClass(n, "N");
    RebuildSentence();
    return;
  }
}

// "--help", "--no-remove-listing": the long name of a command-line option
// is typed as it is written, never translated (--help, not --справка).
// It follows a dash that opens its token and a second one, its parts
// glued by dashes.
void CEnRuParser::ReadOptionNames() {
  bool changed = false;
  for (short k = 1; k + 2 < word_count; ++k) {
    const in_word* open = words[k];
    if (open->kind != zq::kDelimKind || open->cls != zq::kDlmDashOpen) continue;
    const in_word* second = words[k + 1];
    if (second->kind != zq::kDelimKind || second->cls != zq::kDlmSplitDash) continue;
    // Option names are written in small letters; a capital after the
    // dashes opens a heading set off by them (--Volume Header--).
    if (words[k + 2]->kind != zq::kWordKind || !std::islower(static_cast<unsigned char>(words[k + 2]->text[0]))) continue;
    short j = static_cast<short>(k + 2);
    while (j < word_count && words[j]->kind == zq::kWordKind) {
      zq::enru::SetClass(words[j], zq::cls::kIdentifier);
      zq::enru::SetLookupState(words[j], zq::kStateNew);
      changed = true;
      // The next part, glued to this one by a dash.
      if (j + 2 >= word_count || words[j + 1]->kind != zq::kDelimKind || words[j + 1]->cls != zq::kDlmSplitDash ||
          words[j + 2]->subkind != zq::kSubSplitMark)
        break;
      j = static_cast<short>(j + 2);
    }
    // An option that opens the line is followed by what it does, a clause
    // of its own (--help display this help: показать эту справку), which
    // an unwritten comma keeps from taking the name into its noun phrase.
    const bool opensLine = k == 1 || (k > 2 && cls_string[k - 1] == ',' && cls_string[k - 2] == zq::cls::kIdentifier);
    if (opensLine && j + 1 < word_count && words[j + 1]->kind == zq::kWordKind) {
      RebuildSentence();
      if (in_word* comma = InsertNewWord(j + 1, ',', ","); comma != nullptr) {
        comma->kind = zq::kDelimKind;
        comma->subkind = zq::kSubHidden;
      }
    }
    k = j;
  }
  if (changed) RebuildSentence();
}

// "allows you to change", "helps the user to find": the one let or helped
// is in the dative and the act is the infinitive after it (позволяет вам
// изменить, помогает пользователю найти), where word by word the object
// came in the accusative with a purpose (позволяет вас, чтобы изменить).
void CEnRuParser::ReadAllowTo() {
  using namespace zq::literals;
  static constexpr const char* kVerbs[] = {"allow", "permit", "help"};
  for (short k = 1; k + 3 < word_count; ++k) {
    // A past form after its subject too (The administrator allowed the
    // user to log in); after "is" it is the passive's.
    const bool past = cls_string[k] == 'E' && k > 1 && std::strchr("NnR", cls_string[k - 1]) != nullptr;
    if (cls_string[k] != 'V' && static_cast<unsigned char>(cls_string[k]) != zq::cls::kVerb3rd && !past) continue;
    bool letting = false;
    for (const char* v : kVerbs) letting = letting || IsWord(words[k], v) != 0;
    // let takes the bare verb (This option lets you choose a color:
    // позволяет вам выбрать); opening a line it asks or proposes (Let me
    // know, Let us begin), which no dative says.
    const bool let = !letting && k > 1 && IsWord(words[k], "let") != 0;
    if (!letting && !let) continue;
    // The object: a pronoun, or a noun with its article and adjectives.
    short object = static_cast<short>(k + 1);
    if (cls_string[object] != 'R') {
      while (object < word_count && std::strchr("TOAM", cls_string[object]) != nullptr) ++object;
      if (object >= word_count || std::strchr("Nn", cls_string[object]) == nullptr) continue;
    }
    const short to = let ? object : static_cast<short>(object + 1);
    if (to + 1 >= word_count || (!let && IsWord(words[to], "to") == 0)) continue;
    if (cls_string[to + 1] != 'V' && !MayBeVerb(words[to + 1])) continue;
    in_word* const toWord = let ? nullptr : words[to];
    in_word* const verb = words[to + 1];
    // The thing that makes an act possible позволяет it; разрешать is a
    // permission given.
    if (IsWord(words[k], "allow") != 0 || let) SetTranslation(words[k], "позволять"_w1251);
    if (toWord != nullptr) {
      SetWordClass(to, "b");
      toWord->entry_cls = 'b';
      SetTranslation(toWord, "");
    }
    if (cls_string[to + 1] != 'V') SetWordClass(static_cast<short>(to + 1), "V");
    verb->agr[zq::kAgrPerson] = 0;
    verb->agr[zq::kAgrNumber] = 0;
    verb->agr[zq::kAgrTense] = 0;
    RebuildSentence();
    if (in_word* p = InsertNewWord(k + 1, 'P', ""); p != nullptr) {
      p->entry_cls = 'P';
      p->agr[zq::kAgrCase] = zq::kCaseBitDative;
      RebuildSentence();
    }
    return;
  }
}

// "the line containing the cursor": an -ing form right after a noun and
// before its own object describes the noun, the active participle set off
// by a comma (строка, содержащая курсор), not the adverbial one (строка
// содержа курсор).
void CEnRuParser::ReadIngAfterNoun() {
  bool changed = false;
  for (short k = 2; k + 1 < word_count; ++k) {
    if (static_cast<unsigned char>(cls_string[k]) != zq::cls::kIngForm || words[k]->entry_cls != 'G') continue;
    if (std::strchr("Nn", cls_string[k - 1]) == nullptr) continue;
    // Its object opens with a determiner: a bare noun after the -ing form
    // may be what it modifies (channel binding data, publishing plugin).
    if (std::strchr("TOM", cls_string[k + 1]) == nullptr) continue;
    // "using" tells how the act is done (Switch windows using the mouse
    // wheel: используя колесо мыши), not which thing.
    if (IsWord(words[k], "using") != 0) continue;
    SetWordClass(k, "F");
    words[k]->agr[zq::kAgrFlags] |= zq::kFlAttribute;
    changed = true;
  }
  if (changed) RebuildSentence();
}

// "All the changes", "any changes", "several files": after a word that
// counts things an -s form is the plural of its noun, never the verb
// (Все изменения будут потеряны, not Все изменяет).
void CEnRuParser::ReadQuantifiedPlurals() {
  bool changed = false;
  for (short k = 1; k < word_count; ++k) {
    in_word* w = words[k];
    const auto c = static_cast<unsigned char>(cls_string[k]);
    // A phrase the dictionary holds whole that ends in a plural (All
    // files: все файлы) is plural for its verb (Все файлы были удалены).
    // Only a phrase that opens with such a word: the head of another
    // (copying files: копирование файлов) is its first word.
    if (c == zq::cls::kNoun && w->mark == 'w' && w->agr[zq::kAgrNumber] == 0 && std::strchr(w->text, ' ') != nullptr &&
        EndsInPluralS(w->text) && OpensWithCounting(w->text)) {
      w->agr[zq::kAgrNumber] = 1;
      continue;
    }
    if (c != 'V' && c != zq::cls::kVerb3rd && c != zq::cls::kVerb3rdNounPl && c != zq::cls::kVerbNoun) continue;
    if (!IsSForm(w) || w->tran == nullptr || !HasNounReading(w->tran)) continue;
    bool counted = false;
    for (const char* q : kCounting) counted = counted || IsWord(words[k - 1], q) != 0;
    if (!counted) continue;
    SetWordClass(k, "N");
    w->entry_cls = 'N';
    w->agr[zq::kAgrNumber] = 1;
    w->agr[zq::kAgrPerson] = 3;
    changed = true;
  }
  if (changed) RebuildSentence();
}

// "does not exist any more", "is not available anymore", "is not
// supported yet": Russian puts больше (ещё) before the не of its clause
// (больше не существует, ещё не поддерживается), where word by word it
// closed the clause (не существует любое больше).
void CEnRuParser::ReadNotAnyMore() {
  using namespace zq::literals;
  for (short k = 3; k < word_count; ++k) {
    // The word (or two) closing the clause.
    short first = k;
    const char* adverb = nullptr;
    if (IsWord(words[k], "anymore") != 0) {
      adverb = "больше"_w1251;
    } else if (IsWord(words[k], "more") != 0 && IsWord(words[k - 1], "any") != 0) {
      adverb = "больше"_w1251;
      first = static_cast<short>(k - 1);
    } else if (IsWord(words[k], "yet") != 0) {
      adverb = "ещё"_w1251;
    }
    if (adverb == nullptr || k + 1 >= word_count || std::strchr("*,;:", cls_string[k + 1]) == nullptr) continue;
    // Its "not", in the same clause.
    short denial = static_cast<short>(first - 1);
    while (denial > 0 && std::strchr("*,;:C", cls_string[denial]) == nullptr && IsWord(words[denial], "not") == 0)
      --denial;
    if (denial <= 0 || IsWord(words[denial], "not") == 0) continue;
    for (short i = first; i <= k; ++i) zq::enru::SetClass(words[i], zq::cls::kDeleted);
    RebuildSentence();
    if (in_word* d = InsertNewWord(denial, 'D', adverb, 'D'); d != nullptr) RebuildSentence();
    return;
  }
}

// "will be able to": the ability to come is смочь in its present, which
// says the future (Вы сможете изменить это позже; Вы не сможете удалить
// файл), not будете мочь, which Russian does not say.
// "We are unable to connect" says what "we cannot connect" says, and
// Russian has no adjective for it (Мы невозможны подключиться): the form
// of be becomes the modal with its tense, "unable" its negation, and the
// verb follows the modal bare (Мы не можем подключиться; SSL was unable to
// extract the key: SSL не удалось извлечь ключ, as "could not" gives).
void CEnRuParser::ReadUnableTo() {
  using namespace zq::literals;
  bool changed = false;
  for (short k = 2; k + 2 < word_count; ++k) {
    if (IsWord(words[k], "unable") == 0 || IsWord(words[k + 1], "to") == 0) continue;
    in_word* be = words[k - 1];
    const bool past = IsWord(be, "was") != 0 || IsWord(be, "were") != 0;
    if (!past && IsWord(be, "is") == 0 && IsWord(be, "are") == 0 && IsWord(be, "am") == 0) continue;
    if (past) {
      // The failure of one act: the reading of "failed to" takes it.
      zq::enru::SetClass(be, zq::cls::kDeleted);
      unable_past = words[k];
      changed = true;
      continue;
    }
    SetTranslation(be, "мочь"_w1251);
    SetWordClass(static_cast<short>(k - 1), "U");
    be->entry_cls = 'U';
    be->agr[zq::kAgrTense] = past ? 1 : 0;
    SetTranslation(words[k], "не"_w1251);
    SetWordClass(k, "K");
    words[k]->entry_cls = 'K';
    zq::enru::SetClass(words[k + 1], zq::cls::kDeleted);
    changed = true;
  }
  if (changed) RebuildSentence();
}

// A "was unable to" that no failure reading took (its subject too long
// for one) is the past of the negated modal: Узел SSL не мог получить ответ.
void CEnRuParser::ReadUnableLeft() {
  using namespace zq::literals;
  if (unable_past == nullptr) return;
  for (short k = 1; k + 2 < word_count; ++k) {
    if (words[k] != unable_past || IsWord(words[k + 1], "to") == 0) continue;
    SetTranslation(words[k], "мочь"_w1251);
    SetWordClass(k, "U");
    words[k]->entry_cls = 'U';
    words[k]->agr[zq::kAgrTense] = 1;
    SetTranslation(words[k + 1], "не"_w1251);
    SetWordClass(static_cast<short>(k + 1), "K");
    words[k + 1]->entry_cls = 'K';
    RebuildSentence();
    break;
  }
  unable_past = nullptr;
}

void CEnRuParser::ReadWillBeAble() {
  using namespace zq::literals;
  bool changed = false;
  for (short k = 2; k < word_count; ++k) {
    if (IsWord(words[k], "be able to") == 0) continue;
    short will = static_cast<short>(k - 1);
    if (IsWord(words[will], "not") != 0 && will > 1) --will;
    if (IsWord(words[will], "will") == 0) continue;
    zq::enru::SetClass(words[will], zq::cls::kDeleted);
    SetTranslation(words[k], "смочь"_w1251);
    // A modal, as can is: the word after it is its verb (play, start).
    SetWordClass(k, "U");
    words[k]->entry_cls = 'U';
    changed = true;
  }
  if (changed) RebuildSentence();
}

// "It is necessary to restart": the "it" stands for the infinitive after
// the adjective, and Russian says it with the adjective's neuter alone
// (Необходимо перезапустить), where a kept pronoun reads as a thing that
// is needed (Оно необходимо перезапустить).
void CEnRuParser::ReadImpersonalIt() {
  using namespace zq::literals;
  bool changed = false;
  for (short k = 1; k + 4 < word_count; ++k) {
    if (IsWord(words[k], "it") == 0) continue;
    const auto before = static_cast<unsigned char>(cls_string[k - 1]);
    if (before != zq::cls::kBound && before != ',' && before != 'C') continue;
    in_word* be = words[k + 1];
    if (IsWord(be, "is") == 0 && IsWord(be, "was") == 0) continue;
    short at = static_cast<short>(k + 2);
    const bool negated = IsWord(words[at], "not") != 0;
    if (negated) ++at;
    if (at + 2 >= word_count || cls_string[at] != 'A' || IsWord(words[at + 1], "to") == 0) continue;
    const in_word* verb = words[at + 2];
    if (cls_string[at + 2] != 'V' && !MayBeVerb(verb)) continue;
    zq::enru::SetClass(words[k], zq::cls::kDeleted);
    // Russian writes the denied possibility as one word: невозможно.
    if (negated && IsWord(words[at], "possible") != 0) {
      zq::enru::SetClass(words[at - 1], zq::cls::kDeleted);
      SetTranslation(words[at], "невозможный"_w1251);
    }
    changed = true;
  }
  if (changed) RebuildSentence();
}

// "If ..., then ...": the "then" that opens the main clause after a
// condition is то (Если ..., то ...), not the затем of a sequence.
void CEnRuParser::ReadIfThen() {
  using namespace zq::literals;
  if (word_count < 6 || cls_string[1] != 'C' || IsWord(words[1], "if") == 0) return;
  for (short k = 3; k + 1 < word_count; ++k) {
    if (cls_string[k - 1] != ',' || IsWord(words[k], "then") == 0) continue;
    in_word* then = words[k];
    SetTranslation(then, "то"_w1251);
    // Settled here: the entry's context variants (then the: тогда) are
    // not asked again.
    then->var_count = 0;
    // A conjunction, no adverb: the noun after it is the subject of its
    // own clause, not an object of the verb before the comma (то программа
    // останавливается).
    SetWordClass(k, "C");
    then->entry_cls = 'C';
    RebuildSentence();
    return;
  }
}

// "Search for files", "Checking for updates", "Waiting for connection":
// Russian searches, checks and waits for a thing without a preposition
// (Поиск файлов, Проверка обновлений, Ожидание соединения), where для
// would say whom the search is done for. The "for" goes; what follows
// becomes the object of the verb or the genitive after its noun.
void CEnRuParser::ReadSearchFor() {
  static constexpr std::string_view kStems[] = {"search", "check", "wait"};
  static constexpr std::string_view kEndings[] = {"", "s", "es", "ed", "ing"};
  bool changed = false;
  for (short k = 1; k + 2 < word_count; ++k) {
    in_word* head = words[k];
    in_word* f = words[k + 1];
    if (head == nullptr || f == nullptr || cls_string[k + 1] != 'P' || IsWord(f, "for") == 0 || f->mark == 'w')
      continue;
    if (std::strchr("TANnOH", cls_string[k + 2]) == nullptr) continue;
    const std::size_t n = strnlen(head->text, kWordTextMax);
    char lower[kWordTextMax + 1];
    for (std::size_t i = 0; i < n; ++i) lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(head->text[i])));
    const std::string_view text(lower, n);
    bool matches = false;
    for (std::string_view stem : kStems) {
      if (text.substr(0, stem.size()) != stem) continue;
      for (std::string_view ending : kEndings) matches = matches || text.substr(stem.size()) == ending;
    }
    if (!matches) continue;
    zq::enru::SetClass(f, zq::cls::kDeleted);
    changed = true;
  }
  if (changed) RebuildSentence();
}

namespace {

// A language or a people: so marked, or rendered first by an adjective in
// -ский (French: французский).
bool NamesLanguage(const in_word* w) {
  using namespace zq::literals;
  if (Has(w, zq::sem::kLanguage)) return true;
  if (w->tran == nullptr) return false;
  const char* t = w->tran;
  std::size_t n = 0;
  while (t[n] != '\0' && t[n] != ';' && static_cast<unsigned char>(t[n]) >= 0xC0) ++n;
  return n > 5 && (std::strncmp(t + n - 4, "ский"_w1251, 4) == 0 || std::strncmp(t + n - 4, "цкий"_w1251, 4) == 0);
}

}  // namespace

// Russian denies the verb after никогда as well (Never copy the files:
// Никогда не копируйте файлы; It never works: Оно никогда не работает),
// and a word after never that may be a verb is one.
void CEnRuParser::ReadNever() {
  using namespace zq::literals;
  bool changed = false;
  for (short k = 1; k + 1 < word_count; ++k) {
    if (IsWord(words[k], "never") == 0 || cls_string[k] != 'D') continue;
    in_word* verb = words[k + 1];
    // A past or a participle after never is denied as well (I never
    // used it: Я никогда не использовал его; was never saved:
    // никогда не был сохранён).
    if (cls_string[k + 1] == 'E') {
      if (std::strncmp(verb->prefix_tran, "не "_w1251, 3) != 0) PrependPreText(verb, "не "_w1251);
      continue;
    }
    if (cls_string[k + 1] != 'V') {
      if (!MayBeVerb(verb) || std::strchr("*,.", cls_string[k + 1]) != nullptr) continue;
      SetWordClass(static_cast<short>(k + 1), "V");
      changed = true;
    }
    if (std::strncmp(verb->prefix_tran, "не "_w1251, 3) != 0) PrependPreText(verb, "не "_w1251);
  }
  if (changed) RebuildSentence();
}

// never, always, usually and their kin between a subject and its present
// verb tell a habit, which Russian says with the imperfective (Most users
// never change this setting: Большинство пользователей никогда не меняют
// этот параметр; I always check the logs: Я всегда проверяю журналы),
// where the perfective's present would promise one act to come (не
// изменят, проверю). After will or a modal the tense is the modal's and
// stays out, as does a command, whose line opens with the adverb.
void CEnRuParser::ReadHabitVerbs() {
  static constexpr const char* kHabits[] = {"never", "always", "usually", "often", "sometimes", "rarely", "seldom",
                                            "generally", "normally", "typically"};
  for (short k = 2; k + 1 < word_count; ++k) {
    if (cls_string[k] != 'D' || cls_string[k + 1] != 'V') continue;
    bool habit = false;
    for (const char* h : kHabits) habit = habit || IsWord(words[k], h) != 0;
    if (!habit || std::strchr("NnRSO", cls_string[k - 1]) == nullptr) continue;
    zq::Set(words[k + 1], zq::src::kNotPerfective);
  }
}

// Interface labels opened by "open" name the command far more often than
// a thing that is open (Open script: Открыть сценарий, Open...: Открыть...,
// Open URL: Открыть URL); a thing open has a verb to say so (Open files
// are listed).
void CEnRuParser::ReadOpenLabel() {
  if (word_count < 3 || IsWord(words[1], "open") == 0 || cls_string[1] != 'A' || !MayBeVerb(words[1])) return;
  for (short k = 2; k < word_count; ++k)
    if (std::strchr("VXUY", cls_string[k]) != nullptr) return;
  SetWordClass(1, "V");
  if (words[1]->agr[zq::kAgrCase] == 0) words[1]->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
  RebuildSentence();
}

// A label of two words, an act and what belongs to it, names one thing:
// the second word is the head and the act follows in the genitive (Mount
// Options: Параметры монтирования, Sort Order: Порядок сортировки, Search
// depth: Глубина поиска), where the verb's reading made a command of it
// (Смонтировать параметры). A mode, an order or a depth is nothing a
// command acts on; options and settings are, for the verbs that change or
// keep them (Reset Settings, Save Options), so those stay commands. A
// folder or a place is an object of most verbs (Open Folder): only the
// acts that put or take files there name it (Download folder: Папка
// загрузки).
void CEnRuParser::ReadActLabel() {
  if (word_count != 4 || cls_string[3] != '*' || words[1]->kind != zq::kWordKind || words[2]->kind != zq::kWordKind)
    return;
  in_word* act = words[1];
  const in_word* head = words[2];
  if (act->entry_cls != 'V' || static_cast<unsigned char>(cls_string[2]) != zq::cls::kNoun) return;
  const auto any = [this](const in_word* w, std::initializer_list<const char*> list) {
    for (const char* t : list)
      if (IsWord(w, t) != 0) return true;
    return false;
  };
  const bool property = any(head, {"mode", "modes", "type", "order", "depth", "level", "rate", "speed", "quality",
                                   "direction", "method", "criteria", "results", "progress", "status", "engine",
                                   "radius", "threshold", "resolution"});
  const bool setting = any(head, {"options", "settings", "preferences", "properties", "parameters"});
  const bool place = any(head, {"folder", "directory", "location", "path", "point"});
  if (!property && !setting && !place) return;
  // A verb that changes or keeps a value is a command whatever it acts on
  // (Change mode: Изменить режим, Reset Settings: Сбросить параметры);
  // options and settings are made, opened and managed too.
  if (any(act, {"change", "set", "reset", "switch", "toggle", "adjust", "increase", "decrease", "show", "hide", "save",
                "restore", "load", "apply", "clear", "enable", "disable", "use", "keep", "lock", "unlock", "choose",
                "update", "check", "override", "customize", "configure"}))
    return;
  if (setting && any(act, {"edit", "select", "import", "open", "copy", "delete", "remove", "create", "manage", "add",
                           "review", "sync"}))
    return;
  if (place && !any(act, {"download", "upload", "mount", "install", "backup", "scan", "record", "capture"})) return;
  char noun[kTranBufSize];
  if (!RegularActionReading(act->tran, noun)) return;
  SetTranslation(act, noun);
  SetWordClass(1, "N");
  // As an -ing form's: the generation makes a verb's sense its act's noun;
  // marked as its head's modifier, it is not read as acting on the head.
  act->entry_cls = 'G';
  act->compound = zq::kCompoundGenitive;
  act->agr[zq::kAgrNumber] = 0;
  RebuildSentence();
}

// A verb that opens a title in quotes names a command of the interface,
// the infinitive as a menu writes it (The “Configure Grid” dialog:
// Диалоговое окно “Настроить Сетку”), not a verb the sentence's subject
// governs (“Настроит Сетку”). An empty "to" before it says so.
void CEnRuParser::ReadQuotedCommand() {
  using namespace zq::literals;
  bool changed = false;
  for (short k = 2; k + 1 < word_count; ++k) {
    if (static_cast<unsigned char>(cls_string[k - 1]) != "х"_c1251) continue;
    in_word* verb = words[k];
    // A word both adjective and verb alone in the quotes names the command
    // too (Choose "Open": Выберите "Открыть").
    const bool alone = cls_string[k] == 'A' && MayBeVerb(verb) && static_cast<unsigned char>(cls_string[k + 1]) == "у"_c1251;
    if (alone) {
      SetWordClass(k, "V");
      verb->entry_cls = 'V';
    } else if (cls_string[k] != 'V' || verb->entry_cls != 'V' || IsSForm(verb)) {
      continue;
    }
    verb->agr[zq::kAgrPerson] = 0;
    verb->agr[zq::kAgrNumber] = 0;
    verb->agr[zq::kAgrTense] = 0;
    if (in_word* particle = InsertNewWord(k, 'b', ""); particle != nullptr) {
      particle->entry_cls = 'b';
      // Glued to the quote as the verb was, so no blank opens the title.
      particle->subkind = verb->subkind;
      verb->subkind = words[k - 1]->subkind;
    }
    changed = true;
    ++k;
  }
  if (changed) RebuildSentence();
}

// A verb of trying, beginning, going on or stopping before an -ing form
// takes the act as its infinitive in Russian (Try using a shorter name:
// Попробуйте использовать более короткое имя; Stop using the old version:
// Прекратите использовать старую версию), where the -ing form came out as
// a gerund (Попробуйте используя). Beginning, going on and stopping ask
// for the act as a process, the imperfective.
void CEnRuParser::ReadVerbAndIng() {
  using namespace zq::literals;
  struct Governing {
    const char* verb;
    const char* russian;  // null: the verb's own sense stands
    bool process;
  };
  static constexpr Governing kVerbs[] = {{"try", nullptr, false},        {"stop", "прекратить"_w1251, true},
                {"start", "начать"_w1251, true}, {"begin", "начать"_w1251, true},
                {"keep", "продолжать"_w1251, true}, {"continue", "продолжить"_w1251, true},
                {"finish", "закончить"_w1251, true}};
  bool changed = false;
  for (short k = 1; k + 1 < word_count; ++k) {
    in_word* verb = words[k];
    in_word* act = words[k + 1];
    if (std::strchr("VZ", cls_string[k]) == nullptr || act->entry_cls != 'G' || act->mark == 'w') continue;
    if (std::strchr("GNA", cls_string[k + 1]) == nullptr) continue;
    // With no object the -ing form names the act as a thing, which the
    // noun says well (Stop Loading: Остановить загрузку, Continue reading:
    // Продолжить чтение).
    if (k + 2 >= word_count || std::strchr("TAMNnRSOI", cls_string[k + 2]) == nullptr) continue;
    const Governing* found = nullptr;
    for (const Governing& v : kVerbs)
      if (IsWord(verb, v.verb) != 0) found = &v;
    if (found == nullptr) continue;
    if (found->russian != nullptr) {
      SetTranslation(verb, found->russian);
      verb->var_count = 0;
    }
    SetWordClass(static_cast<short>(k + 1), "V");
    act->entry_cls = 'V';
    act->agr[zq::kAgrPerson] = 0;
    act->agr[zq::kAgrNumber] = 0;
    act->agr[zq::kAgrTense] = 0;
    if (act->agr[zq::kAgrCase] == 0) act->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
    if (found->process) {
      act->agr[zq::kAgrAspect] = 0;
      zq::Set(act, zq::src::kNotPerfective);
    }
    if (in_word* particle = InsertNewWord(k + 1, 'b', ""); particle != nullptr) particle->entry_cls = 'b';
    changed = true;
    ++k;
  }
  if (changed) RebuildSentence();
}

// A sentence opened by "to" and a verb, whose main clause comes after a
// comma, says first what the reader wants done: чтобы and the infinitive
// (To save the file, press Ctrl+S: Чтобы сохранить файл, нажмите Ctrl+S;
// To protect your data, this extension is not allowed: Чтобы защитить ...),
// where a bare infinitive read as a second command (Сохранить файл,
// нажмите) or to as к. A line closed by a colon introduces the steps that
// reach the aim the same way (To make a background:). With neither, the
// line is the aim alone (To enable the test.: Включить тест.).
void CEnRuParser::ReadOpeningPurpose() {
  using namespace zq::literals;
  if (word_count < 4 || IsWord(words[1], "to") == 0) return;
  in_word* verb = words[2];
  // do is read first as the helper of a question or a denial.
  const bool doing = IsWord(verb, "do") != 0;
  if (verb->kind != zq::kWordKind || (cls_string[2] != 'V' && !MayBeVerb(verb) && !doing)) return;
  bool clause = sentence_mark == ':';
  for (short k = 3; k + 1 < word_count && !clause; ++k)
    clause = cls_string[k] == ',' && words[k + 1]->kind == zq::kWordKind;
  if (!clause) return;
  in_word* to = words[1];
  SetWordClass(1, "B");
  to->entry_cls = 'B';
  to->var_count = 0;
  SetTranslation(to, "чтобы"_w1251);
  if (doing) {
    verb->var_count = 0;
    verb->entry_cls = 'V';
    SetTranslation(verb, "сделать"_w1251);
  }
  if (cls_string[2] != 'V') {
    SetWordClass(2, "V");
    if (verb->agr[zq::kAgrCase] == 0) verb->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
  }
  verb->agr[zq::kAgrPerson] = 0;
  verb->agr[zq::kAgrNumber] = 0;
  verb->agr[zq::kAgrTense] = 0;
  RebuildSentence();
}

// Run names starting what it runs, a program, a script, a search (Run
// the program: Запустите программу, Run Software: Запустить программу), or
// opening a label the command to do so (Run as a Program, Run in
// background), not бежать or the noun показ. Where it has no object in
// mid-line (The dog runs in the park) it keeps its own senses.
void CEnRuParser::ReadRunCommand() {
  using namespace zq::literals;
  bool changed = false;
  for (short k = 1; k + 1 < word_count; ++k) {
    in_word* run = words[k];
    if (IsWord(run, "run") == 0 && IsWord(run, "runs") == 0) continue;
    if (!HasVerbReading(run->tran)) continue;
    const in_word* next = words[k + 1];
    const auto after = static_cast<unsigned char>(cls_string[k + 1]);
    // A label's verb-or-noun after it is what it runs (Run search on
    // server: Запустить поиск на сервере).
    const bool nounAfter = k == 1 && after == 'V' && HasNounReading(next->tran) && k + 2 < word_count &&
                           std::strchr("TAO", cls_string[k + 2]) == nullptr;
    const bool object = std::strchr("TANnO#?", after) != nullptr || after == "х"_c1251 || nounAfter;
    const bool label = k == 1 && (object || after == '*' || IsWord(next, "as") != 0 || IsWord(next, "in") != 0 ||
                                  IsWord(next, "on") != 0);
    // After to or a modal the base form is the verb (You can run the script).
    const bool verb = k > 1 && object && IsWord(run, "run") != 0 &&
                      (cls_string[k - 1] == 'U' || cls_string[k - 1] == 'B' || IsWord(words[k - 1], "to") != 0);
    if (!label && !verb) continue;
    SetWordClass(k, "V");
    if (nounAfter) SetWordClass(static_cast<short>(k + 1), "N");
    SetTranslation(run, "запустить;запускать"_w1251);
    if (object && run->agr[zq::kAgrCase] == 0) run->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
    changed = true;
  }
  if (changed) RebuildSentence();
}

// Two verbs joined by "and" or "or" opening a line are two commands on one
// object (Open and edit the file: Откройте и отредактируйте файл; Show or
// hide toolbar): the first is a verb however else its entry reads it
// (open: открытый), as the second is.
void CEnRuParser::ReadTwoCommands() {
  if (word_count < 5) return;
  in_word* first = words[1];
  if (IsWord(words[2], "and") == 0 && IsWord(words[2], "or") == 0) return;
  if (cls_string[1] == 'V' || !MayBeVerb(first) || IsSForm(first)) return;
  in_word* second = words[3];
  const bool verb = cls_string[3] == 'V' || MayBeVerb(second);
  // A participle after it describes the noun (Open and closed files).
  const std::size_t n = strnlen(second->text, kWordTextMax);
  const bool participle = n > 3 && strcasecmp(second->text + n - 2, "ed") == 0;
  if (!verb || participle || IsSForm(second) || std::strchr("TANO", cls_string[4]) == nullptr) return;
  SetWordClass(1, "V");
  if (first->agr[zq::kAgrCase] == 0) first->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
  if (cls_string[3] != 'V') SetWordClass(3, "V");
  RebuildSentence();
}

// A word that is a verb or a noun (display, copy, record) is the verb
// where what follows can only be its object: after to and before the,
// all, this or a possessive (Click the icon to display all brushes:
// Щёлкните значок, чтобы показать все кисти, not во все кисти дисплея);
// after always, never or automatically opening a label (Always display
// completed tasks: Всегда показывать завершённые задачи, not Всегда
// дисплей); opening a label before a dictionary's adjective and noun
// (Display hidden files: Показать скрытые файлы, not Дисплей скрытых
// файлов). Before a bare noun it may head a compound (Display settings:
// Параметры дисплея) and is left alone.
void CEnRuParser::ReadVerbBeforeObject() {
  using namespace zq::literals;
  static constexpr const char* kDeterminers[] = {"all", "each", "every", "this", "these", "those", "your",
                                                 "its", "their", "his", "her", "our", "my"};
  static constexpr const char* kLabelAdverbs[] = {"always", "never", "automatically", "also", "only"};
  const auto oneOf = [this](const in_word* w, const auto& list) {
    for (const char* t : list)
      if (IsWord(w, t) != 0) return true;
    return false;
  };
  // A determiner alone or opening a dictionary's phrase (all messages).
  const auto determiner = [&](const in_word* w) {
    if (oneOf(w, kDeterminers)) return true;
    if (w->mark != 'w') return false;
    for (const char* t : kDeterminers) {
      const std::size_t n = std::strlen(t);
      if (strncasecmp(w->text, t, n) == 0 && w->text[n] == ' ') return true;
    }
    return false;
  };
  // The dictionary's adjective and noun: a Russian adjective opens its
  // translation (скрытый файл, выбранный элемент).
  const auto adjectiveAndNoun = [](const in_word* w) {
    if (w->mark != 'w' || w->tran == nullptr) return false;
    const char* space = std::strchr(w->tran, ' ');
    if (space == nullptr || space - w->tran < 3) return false;
    const auto end = std::string_view(w->tran, static_cast<std::size_t>(space - w->tran)).substr(
        static_cast<std::size_t>(space - w->tran) - 2);
    return end == "ый"_v1251 || end == "ий"_v1251 || end == "ой"_v1251;
  };
  const bool label = sentence_mark == 0 || sentence_mark == '\n' || sentence_mark == ' ';
  bool changed = false;
  // A label's always or never sets what the program does each time, the
  // imperfective infinitive (Always show hidden files: Всегда показывать
  // скрытые файлы, not показать).
  if (label && word_count > 3 && cls_string[1] == 'D' && cls_string[2] == 'V' && oneOf(words[1], kLabelAdverbs) &&
      IsWord(words[1], "also") == 0 && IsWord(words[1], "only") == 0)
    zq::Set(words[2], zq::src::kNotPerfective);
  for (short k = 1; k + 1 < word_count; ++k) {
    in_word* w = words[k];
    const auto cls = static_cast<unsigned char>(cls_string[k]);
    if (w == nullptr || w->kind != zq::kWordKind || (cls != 'N' && cls != 'Z')) continue;
    if (!HasVerbReading(w->tran) || IsSForm(w)) continue;
    const in_word* next = words[k + 1];
    if (next == nullptr || next->kind != zq::kWordKind) continue;
    const auto after = static_cast<unsigned char>(cls_string[k + 1]);
    const bool afterTo = k >= 2 && IsWord(words[k - 1], "to") != 0 && std::strchr("PB", cls_string[k - 1]) != nullptr &&
                         (after == 'T' || determiner(next));
    const bool afterAdverb = k == 2 && label && cls_string[1] == 'D' && oneOf(words[1], kLabelAdverbs) &&
                             (std::strchr("TAEnN", after) != nullptr || determiner(next));
    // In a title every word is capitalised and a name's parts read the same
    // way (Subject Public Key), so only sentence case tells.
    const bool labelStart = k == 1 && next->caps == 0 && std::strchr("Nn", after) != nullptr && adjectiveAndNoun(next) &&
                            (k + 2 == word_count - 1 || cls_string[k + 2] == 'P');
    if (!afterTo && !afterAdverb && !labelStart) continue;
    if (afterAdverb && IsWord(words[1], "also") == 0 && IsWord(words[1], "only") == 0)
      zq::Set(w, zq::src::kNotPerfective);
    if (afterTo) {
      // The infinitive's to has no word of its own; a purpose's чтобы comes later.
      SetWordClass(static_cast<short>(k - 1), "B");
      words[k - 1]->entry_cls = 'B';
      SetTranslation(words[k - 1], "");
      words[k - 1]->var_count = 0;
    }
    SetWordClass(k, "V");
    w->entry_cls = 'V';
    if (w->agr[zq::kAgrCase] == 0) w->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
    changed = true;
  }
  if (changed) RebuildSentence();
}

// After will (will not, won't) a word that may be a verb is the verb of
// the future where nothing that could be its noun's follows (The program
// will run in the background: Программа будет работать в фоне, was
// запуском; The file will open in a new window: Файл откроется в новом
// окне, was открыт).
void CEnRuParser::ReadFutureVerb() {
  bool changed = false;
  for (short k = 2; k + 1 < word_count; ++k) {
    if (cls_string[k] != 'x' || (IsWord(words[k], "will") == 0 && IsWord(words[k], "won't") == 0)) continue;
    short v = static_cast<short>(k + 1);
    while (v + 1 < word_count && v <= k + 2 && std::strchr("KD", cls_string[v]) != nullptr) ++v;
    in_word* w = words[v];
    const auto cls = static_cast<unsigned char>(cls_string[v]);
    if (w == nullptr || w->kind != zq::kWordKind || w->mark == 'w' || std::strchr("NZA", cls) == nullptr) continue;
    if (!HasVerbReading(w->tran) || IsSForm(w)) continue;
    // What comes after: the end, a preposition, an adverb, an article or
    // a conjunction, or the verb's own object after an article.
    const auto after = static_cast<unsigned char>(cls_string[v + 1]);
    if (std::strchr("*PDTC,.;", after) == nullptr && after != 'B') continue;
    SetWordClass(v, "V");
    w->entry_cls = 'V';
    changed = true;
  }
  if (changed) RebuildSentence();
}

// every or each before a unit of time says how often (every hour, each
// week): Russian puts the pair in the accusative without a preposition
// (Сценарий работает каждый час, проверяет каждую неделю), never the
// genitive of a noun's owner (каждого часа) nor the nominative (каждая
// неделя) that word by word it would take. The pair is read as one adverb,
// as the dictionary reads every day, so a verb before it is read as one.
// After a preposition it is a noun phrase of its own (at the end of each
// day: в конце каждого дня).
void CEnRuParser::ReadTimeEvery() {
  using namespace zq::literals;
  static constexpr struct {
    const char* unit;
    const char* every;
  } kUnits[] = {{"second", "каждую секунду"_w1251}, {"minute", "каждую минуту"_w1251}, {"hour", "каждый час"_w1251},
                {"day", "каждый день"_w1251},       {"week", "каждую неделю"_w1251},  {"month", "каждый месяц"_w1251},
                {"year", "каждый год"_w1251},       {"night", "каждую ночь"_w1251},   {"morning", "каждое утро"_w1251},
                {"evening", "каждый вечер"_w1251},  {"time", "каждый раз"_w1251}};
  bool changed = false;
  for (short k = 1; k + 1 < word_count; ++k) {
    if (cls_string[k] != 'A' || cls_string[k + 1] != 'N') continue;
    if (IsWord(words[k], "every") == 0 && IsWord(words[k], "each") == 0) continue;
    if (k > 1 && cls_string[k - 1] == 'P') continue;
    // Opening the line the pair may be the subject (Each week has seven
    // days); a comma after it or every time marks it as when.
    const bool opening = k == 1 && cls_string[k + 2] != ',' && IsWord(words[k + 1], "time") == 0;
    if (opening) continue;
    for (const auto& u : kUnits) {
      if (IsWord(words[k + 1], u.unit) == 0) continue;
      SetWordClass(k, "D");
      words[k]->entry_cls = 'D';
      SetTranslation(words[k], u.every);
      words[k]->var_count = 0;
      words[k]->state = zq::kStateFixed;
      SetTranslation(words[k + 1], "");
      zq::enru::SetClass(words[k + 1], zq::cls::kDeleted);
      changed = true;
      break;
    }
  }
  if (changed) RebuildSentence();
}

// run, said of a program, a process, a script or a service that no object
// follows, is that it works (The program runs on Windows: Программа
// работает в Windows, was бежит; The program will run in the background:
// будет работать в фоне). A living thing runs (The dog runs in the park:
// Собака бежит в парке); a command runs its object (запустить).
void CEnRuParser::ReadRunningProgram() {
  using namespace zq::literals;
  static constexpr const char* kRunners[] = {"program",  "programs", "application", "applications", "app",
                                             "apps",     "process",  "processes",   "script",       "scripts",
                                             "service",  "services", "server",      "servers",      "command",
                                             "task",     "tasks",    "job",         "jobs",         "daemon",
                                             "software", "plugin",   "plug-in",     "game",         "code",
                                             "system",   "it",       "tool",        "test",         "tests"};
  const auto isRunner = [&](const in_word* subject) {
    for (const char* t : kRunners)
      if (IsWord(subject, t) != 0) return true;
    return false;
  };
  bool changed = false;
  // is running with nothing after it: the program works now (The program
  // is running: Программа работает, not запущенная).
  for (short k = 3; k < word_count; ++k) {
    in_word* running = words[k];
    if (IsWord(running, "running") == 0 || std::strchr("AG", cls_string[k]) == nullptr) continue;
    in_word* be = words[k - 1];
    const bool plural = IsWord(be, "are") != 0;
    if (cls_string[k - 1] != 'X' || (IsWord(be, "is") == 0 && !plural)) continue;
    const auto after = k + 1 < word_count ? static_cast<unsigned char>(cls_string[k + 1]) : '*';
    if (std::strchr("*PD,;", after) == nullptr || !isRunner(words[k - 2])) continue;
    SetTranslation(be, "");
    zq::enru::SetClass(be, zq::cls::kDeleted);
    SetWordClass(k, "V");
    running->entry_cls = 'V';
    SetTranslation(running, "работать"_w1251);
    running->var_count = 0;
    running->agr[zq::kAgrNumber] = plural ? 1 : 0;
    running->agr[zq::kAgrPerson] = 3;
    running->agr[zq::kAgrTense] = 0;
    changed = true;
  }
  if (changed) RebuildSentence();
  for (short k = 2; k < word_count; ++k) {
    in_word* run = words[k];
    if (cls_string[k] != 'V' || (IsWord(run, "run") == 0 && IsWord(run, "runs") == 0)) continue;
    // Nothing it runs after it.
    const auto after = k + 1 < word_count ? static_cast<unsigned char>(cls_string[k + 1]) : '*';
    if (std::strchr("TANnO#?RS", after) != nullptr) continue;
    // Its subject before it, over will, can, not and an adverb or two.
    short s = static_cast<short>(k - 1);
    while (s > 1 && s >= k - 3 && std::strchr("xUKDX", cls_string[s]) != nullptr) --s;
    if (!isRunner(words[s])) continue;
    SetTranslation(run, "работать"_w1251);
    run->var_count = 0;
    changed = true;
  }
  if (changed) RebuildSentence();
}

// no before the subject of a passive in a clause of the sentence says the
// act was not done to any such thing: Russian negates the passive and drops
// no (The value 0 means that no limit is set: Значение 0 означает, что
// предел не задан, was что нет предел задан; If no file is selected: Если
// файл не выбран), as a status line opening with No does.
void CEnRuParser::ReadNoBeforePassive() {
  using namespace zq::literals;
  bool changed = false;
  for (short k = 2; k + 2 < word_count; ++k) {
    in_word* no = words[k];
    if (cls_string[k] != 'K' || IsWord(no, "no") == 0) continue;
    short j = static_cast<short>(k + 1);
    while (j < word_count && (cls_string[j] == 'A' || cls_string[j] == '#')) ++j;
    const short noun = j;
    while (j < word_count && (cls_string[j] == zq::cls::kNoun || cls_string[j] == 'n')) ++j;
    if (j == noun || j + 1 >= word_count || static_cast<unsigned char>(cls_string[j]) != "З"_c1251) continue;
    in_word* ed = words[j];
    if (ed->prefix_tran[0] != '\0') continue;
    SetTranslation(no, "");
    zq::enru::SetClass(no, zq::cls::kDeleted);
    std::snprintf(ed->prefix_tran, sizeof ed->prefix_tran, "%s", "не "_w1251);
    // Not done is a state: the sense's own aspect, not the act done.
    ed->agr[zq::kAgrFlags] = static_cast<unsigned char>(ed->agr[zq::kAgrFlags] & ~zq::kFlActDone);
    changed = true;
  }
  if (changed) RebuildSentence();
}

// A setting's description that asks whether its thing is somewhere or is
// something has no verb Russian leaves out before ли: it asks находится ли
// for a place (Whether the label is in single line mode: Находится ли
// метка в режиме одной строки, was Ли метка в …) and является ли for what
// it is (Whether the window is a dialog: Является ли окно диалоговым
// окном). A state after is keeps its adjective (Активна ли).
void CEnRuParser::ReadWhetherBe() {
  using namespace zq::literals;
  if (word_count < 6 || IsWord(words[1], "whether") == 0) return;
  short k = 2;
  if (cls_string[k] == 'T' || cls_string[k] == 'S') ++k;
  while (k < word_count && cls_string[k] == 'A') ++k;
  const short first = k;
  while (k < word_count && (cls_string[k] == zq::cls::kNoun || cls_string[k] == 'n')) ++k;
  if (k == first || k + 2 >= word_count) return;
  in_word* be = words[k];
  const bool plural = IsWord(be, "are") != 0;
  if (cls_string[k] != 'X' || (IsWord(be, "is") == 0 && !plural)) return;
  const auto after = static_cast<unsigned char>(cls_string[k + 1]);
  const bool place = after == 'P' && IsWord(words[k + 1], "to") == 0 && IsWord(words[k + 1], "of") == 0;
  // What it is: the rules give the instrumental; the verb opens the
  // question (Является ли виджет виджетом фокуса, was Ли виджет …).
  if (after == 'T') {
    SetTranslation(words[1], plural ? "являются ли"_w1251 : "является ли"_w1251);
    words[1]->var_count = 0;
    return;
  }
  if (!place) return;
  SetWordClass(k, "V");
  be->entry_cls = 'V';
  SetTranslation(be, "находиться"_w1251);
  be->var_count = 0;
  be->agr[zq::kAgrNumber] = plural ? 1 : 0;
  be->agr[zq::kAgrPerson] = 3;
  be->agr[zq::kAgrTense] = 0;
  RebuildSentence();
}

// most before an adjective makes its superlative: наиболее before it (the
// most convenient way: наиболее удобный способ, was почти удобный), and the
// most recent thing is the last one (Use the most recent version:
// Используйте последнюю версию, was почти недавнюю). Before a noun (Most
// files) it counts and is left alone. more before an adjective or an
// adverb makes its comparative the same way, более (a more secure
// password: более безопасный пароль, adapt more quickly: более быстро),
// where больше said more of a quantity (больше безопасный).
void CEnRuParser::ReadMostAdjective() {
  using namespace zq::literals;
  bool changed = false;
  for (short k = 1; k + 2 < word_count; ++k) {
    in_word* most = words[k];
    if (cls_string[k] != 'D') continue;
    const bool more = IsWord(most, "more") != 0;
    if (more && (cls_string[k + 1] == 'A' || cls_string[k + 1] == 'D')) {
      const in_word* next = words[k + 1];
      // more than compares a quantity, and a phrase has its own senses.
      if (next->kind != zq::kWordKind || next->mark == 'w' || IsWord(next, "than") != 0) continue;
      // What was done more recently was done later: позднее alone.
      if (IsWord(next, "recently") != 0) {
        SetTranslation(words[k + 1], "позднее"_w1251);
        words[k + 1]->var_count = 0;
        SetTranslation(most, "");
        zq::enru::SetClass(most, zq::cls::kDeleted);
        changed = true;
        continue;
      }
      SetTranslation(most, "более"_w1251);
      most->var_count = 0;
      changed = true;
      continue;
    }
    if (IsWord(most, "most") == 0 || cls_string[k + 1] != 'A') continue;
    in_word* adjective = words[k + 1];
    if (adjective->kind != zq::kWordKind || adjective->mark == 'w') continue;
    if (IsWord(adjective, "recent") != 0) {
      SetTranslation(adjective, "последний"_w1251);
      adjective->var_count = 0;
      SetTranslation(most, "");
      zq::enru::SetClass(most, zq::cls::kDeleted);
    } else {
      SetTranslation(most, "наиболее"_w1251);
      most->var_count = 0;
    }
    changed = true;
  }
  if (changed) RebuildSentence();
}

// An adjective the lookup found by its -er ending is the comparative the
// Russian forms with более (the image is darker: изображение более тёмное,
// was темно; Use a darker color: Используйте более тёмный цвет), where the
// bare adjective drops the comparison.
void CEnRuParser::ReadComparativeAdjectives() {
  using namespace zq::literals;
  for (short k = 1; k < word_count; ++k) {
    in_word* w = words[k];
    if (cls_string[k] != 'A' || w->kind != zq::kWordKind) continue;
    const std::size_t n = strnlen(w->text, kWordTextMax);
    if (n < 4 || strcasecmp(w->text + n - 2, "er") != 0 || w->prefix_tran[0] != '\0') continue;
    // The lookup's lemma is the base form the ending was taken from (dark,
    // large, happy), not the word as written (upper, other).
    if (w->lemma == nullptr || strcasecmp(w->lemma, w->text) == 0) continue;
    const std::size_t stem = std::strlen(w->lemma);
    if (stem < 2 || stem >= n || strncasecmp(w->lemma, w->text, stem - 1) != 0) continue;
    std::snprintf(w->prefix_tran, sizeof w->prefix_tran, "%s", "более "_w1251);
  }
}

// all closing a command is its object, everything there is: все (Select
// all: Выбрать все, Maximize all: Развернуть все), not the adjective весь
// left without its noun.
void CEnRuParser::ReadAllAsObject() {
  using namespace zq::literals;
  const short k = static_cast<short>(word_count - 2);
  if (k < 2 || cls_string[k] != 'A' || IsWord(words[k], "all") == 0 || cls_string[k - 1] != 'V') return;
  if (words[k]->mark == 'w' || words[k - 1]->mark == 'w') return;
  SetWordClass(k, "M");
  words[k]->entry_cls = 'M';
  SetTranslation(words[k], "все"_w1251);
  words[k]->var_count = 0;
  // All of the items the command lists: the plural (все, not всё), as
  // interface commands say it.
  words[k]->agr[zq::kAgrNumber] = 1;
  RebuildSentence();
}

// A noun subject, is and a noun with a or an says what kind of thing the
// subject is: Russian needs a verb there, является and the instrumental
// (The file is a text file: Файл является текстовым файлом, was Файл
// текстовым файлом), where the bare instrumental leaves the sentence
// without one.
void CEnRuParser::ReadIsAKind() {
  using namespace zq::literals;
  bool changed = false;
  for (short k = 2; k + 2 < word_count; ++k) {
    in_word* be = words[k];
    if (cls_string[k] != 'X' || IsWord(be, "is") == 0) continue;
    if (cls_string[k - 1] != zq::cls::kNoun || cls_string[k + 1] != 'T') continue;
    if (IsWord(words[k + 1], "a") == 0 && IsWord(words[k + 1], "an") == 0) continue;
    // Only a subject that opens the sentence: after if or when the main
    // clause's command would be read as another clause's verb.
    short s = static_cast<short>(k - 1);
    while (s > 1 && (cls_string[s - 1] == 'A' || cls_string[s - 1] == zq::cls::kNoun)) --s;
    if (s > 1 && !(s == 2 && cls_string[1] == 'T')) continue;
    short noun = static_cast<short>(k + 2);
    while (noun < word_count && cls_string[noun] == 'A') ++noun;
    if (noun >= word_count || cls_string[noun] != zq::cls::kNoun) continue;
    if (std::strchr("*P,;", cls_string[noun + 1]) == nullptr) continue;
    SetWordClass(k, "V");
    be->entry_cls = 'V';
    SetTranslation(be, "являться"_w1251);
    be->var_count = 0;
    be->agr[zq::kAgrNumber] = 0;
    be->agr[zq::kAgrPerson] = 3;
    be->agr[zq::kAgrTense] = 0;
    changed = true;
  }
  if (changed) RebuildSentence();
}

// Nothing to undo: Нечего отменить, not Ничто отменить: Russian says there
// is nothing to do with нечего and the infinitive, no subject and no "to".
void CEnRuParser::ReadNothingTo() {
  using namespace zq::literals;
  for (short k = 1; k + 2 < word_count; ++k) {
    if (IsWord(words[k], "nothing") == 0 || IsWord(words[k + 1], "to") == 0) continue;
    // There is nothing to save: the same, there and is say nothing more.
    const bool thereIs = k > 2 && IsWord(words[k - 2], "there") != 0 &&
                         (IsWord(words[k - 1], "is") != 0 || IsWord(words[k - 1], "was") != 0);
    const short opens = thereIs ? static_cast<short>(k - 2) : k;
    if (opens > 1 && std::strchr("C,", cls_string[opens - 1]) == nullptr) continue;
    in_word* verb = words[k + 2];
    const bool doing = IsWord(verb, "do") != 0;
    if (cls_string[k + 2] != 'V' && !MayBeVerb(verb) && !doing) continue;
    if (thereIs) {
      zq::enru::SetClass(words[k - 2], zq::cls::kDeleted);
      zq::enru::SetClass(words[k - 1], zq::cls::kDeleted);
    }
    // "do" is no verb of the lookup's (it is the auxiliary): its infinitive
    // is written as it stands.
    if (doing) {
      SetWordClass(static_cast<short>(k + 2), "D");
      verb->entry_cls = 'D';
      SetTranslation(verb, "делать"_w1251);
    }
    // What there is nothing to act on is the verb's object, left unsaid:
    // the verb is no reflexive (Нечего сжечь, not жечься).
    if (verb->agr[zq::kAgrCase] == 0) verb->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
    SetWordClass(k, "D");
    words[k]->entry_cls = 'D';
    SetTranslation(words[k], "нечего"_w1251);
    SetWordClass(static_cast<short>(k + 1), "B");
    words[k + 1]->entry_cls = 'B';
    SetTranslation(words[k + 1], "");
    if (!doing) SetWordClass(static_cast<short>(k + 2), "V");
    RebuildSentence();
    return;
  }
}

// A message that something is missing says it is not there: Отсутствует
// and the thing (Missing file name: Отсутствует имя файла; The file is
// missing: Файл отсутствует), not the sense of people lost (без вести
// пропавшие) the word has first. Sorry opening a message apologises
// (Sorry, ...: Извините, ...), where word by word it is the adjective.
void CEnRuParser::ReadMissingAndSorry() {
  using namespace zq::literals;
  bool changed = false;
  if (word_count > 2 && IsWord(words[1], "sorry") != 0 && std::strchr(",!*", cls_string[2]) != nullptr) {
    SetWordClass(1, "D");
    words[1]->entry_cls = 'D';
    SetTranslation(words[1], "извините"_w1251);
    changed = true;
  }
  for (short k = 1; k < word_count; ++k) {
    in_word* missing = words[k];
    if (IsWord(missing, "missing") == 0) continue;
    const auto next = static_cast<unsigned char>(cls_string[k + 1 < word_count ? k + 1 : k]);
    if (k == 1 && next != 'C' && next != ',') {
      // The thing named after it is the subject: the verb takes its number.
      bool plural = false;
      for (short j = 2; j < word_count && std::strchr("TAON", cls_string[j]) != nullptr; ++j)
        if (cls_string[j] == 'N') plural = words[j]->agr[zq::kAgrNumber] == 1 || IsSForm(words[j]);
      SetWordClass(1, "D");
      missing->entry_cls = 'D';
      SetTranslation(missing, plural ? "отсутствуют"_w1251 : "отсутствует"_w1251);
      changed = true;
    } else if (k > 1 && cls_string[k - 1] == 'X' && std::strchr("*,.C", next) != nullptr) {
      // is missing: the verb of being not there, in the tense of be.
      in_word* be = words[k - 1];
      if (IsWord(be, "is") == 0 && IsWord(be, "are") == 0 && IsWord(be, "was") == 0 && IsWord(be, "were") == 0)
        continue;
      SetWordClass(k, "V");
      missing->entry_cls = 'V';
      SetTranslation(missing, "отсутствовать"_w1251);
      for (const int a : {zq::kAgrNumber, zq::kAgrPerson, zq::kAgrTense}) missing->agr[a] = be->agr[a];
      missing->agr[zq::kAgrCase] = 0;
      zq::enru::SetClass(be, zq::cls::kDeleted);
      changed = true;
    }
  }
  if (changed) RebuildSentence();
}

// Used to store the list: what a thing serves for, the act named after для
// (Используется для хранения списка; Model column used to retrieve the
// text: Колонка модели для получения текста); the
// dictionary's "used to" of habit (привыкший) needs a person before it.
void CEnRuParser::ReadUsedTo() {
  using namespace zq::literals;
  for (short k = 1; k + 1 < word_count; ++k) {
    in_word* used = words[k];
    if (strcasecmp(used->text, "used to") != 0) continue;
    const bool opens = k == 1;
    const bool afterThing = k > 1 && cls_string[k - 1] == 'N' && !Has(words[k - 1], zq::src::kAnimate);
    // A thing "is used to" do something, or "can/will be used to": the
    // passive of use, not привыкший (The key is used to sign the file:
    // Ключ используется для подписи файла; can be used to add: может
    // использоваться для добавления).
    const char* passive = nullptr;
    short be = -1;
    short will = -1;
    if (k > 2) {
      const in_word* b = words[k - 1];
      if (IsWord(b, "is") != 0) passive = "используется для"_w1251;
      else if (IsWord(b, "are") != 0) passive = "используются для"_w1251;
      else if (IsWord(b, "be") != 0 && cls_string[k - 2] == 'U')
        passive = "использоваться для"_w1251;
      if (passive != nullptr) be = static_cast<short>(k - 1);
      // The future's will goes with be, as будет does (будет
      // использоваться для записи экрана).
      if (IsWord(b, "be") != 0 && IsWord(words[k - 2], "will") != 0) {
        const bool many = words[k - 3]->agr[zq::kAgrNumber] == 1;
        passive = many ? "будут использоваться для"_w1251 : "будет использоваться для"_w1251;
        will = static_cast<short>(k - 2);
        be = static_cast<short>(k - 1);
      }
    }
    in_word* act = words[k + 1];
    // After the passive a word with a verb reading is that verb (used to
    // record the screen).
    if (cls_string[k + 1] != 'V' && (passive == nullptr || !MayBeVerb(act) || IsSForm(act))) continue;
    if (!opens && !afterThing && passive == nullptr) continue;
    if (passive != nullptr) {
      SetWordClass(k, "P");
      used->entry_cls = 'P';
      used->mark = 'P';
      used->var_count = 0;
      SetTranslation(used, passive);
      used->agr[zq::kAgrCase] = zq::kCaseBitGenitive;
      // The act's own noun, not a noun of the same spelling (sign: знак).
      char noun[kTranBufSize];
      if (const char* verb = VerbSenses(act); verb != nullptr && RegularActionReading(verb, noun))
        SetTranslation(act, noun);
      SetWordClass(static_cast<short>(k + 1), "N");
      act->entry_cls = 'G';
      act->agr[zq::kAgrCase] = zq::kCaseBitGenitive;
      zq::enru::SetClass(words[be], zq::cls::kDeleted);
      if (will >= 0) zq::enru::SetClass(words[will], zq::cls::kDeleted);
      RebuildSentence();
      return;
    }
    // The whole says для, which governs the act's genitive as a
    // preposition does.
    SetWordClass(k, "P");
    used->entry_cls = 'P';
    used->mark = 'P';
    // After its noun the aim alone says it and needs no agreement (Колонка
    // модели для получения текста).
    SetTranslation(used, opens ? "используется для"_w1251 : "для"_w1251);
    used->agr[zq::kAgrCase] = zq::kCaseBitGenitive;
    SetWordClass(static_cast<short>(k + 1), "N");
    act->entry_cls = 'G';
    act->agr[zq::kAgrCase] = zq::kCaseBitGenitive;
    RebuildSentence();
    return;
  }
}

// One is welcomed into a program or a place: Добро пожаловать в FileZilla,
// в программу, where to word by word comes out к.
void CEnRuParser::ReadWelcomeTo() {
  using namespace zq::literals;
  if (word_count < 4 || IsWord(words[1], "welcome") == 0 || IsWord(words[2], "to") == 0) return;
  in_word* to = words[2];
  SetWordClass(2, "P");
  to->entry_cls = 'P';
  SetTranslation(to, "в"_w1251);
  to->mark = 'P';
  to->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
  RebuildSentence();
}

// Would you like to save the changes? offers, it is no condition: Russian
// asks what the reader wants (Хотите сохранить изменения?), where бы of
// the conditional opened the line (Бы вы хотите). The offer names no
// reader, as Russian dialogs put it; the pronoun stays for the verb to
// agree with.
void CEnRuParser::ReadWouldYouLike() {
  if (word_count < 6 || IsWord(words[1], "would") == 0 || IsWord(words[2], "you") == 0 ||
      IsWord(words[3], "like") == 0 || IsWord(words[4], "to") == 0)
    return;
  zq::enru::SetClass(words[1], zq::cls::kDeleted);
  SetTranslation(words[2], "");
  RebuildSentence();
}

// "you would like to" (you'd like to) after its subject is a polite wish:
// Russian says it with хотеть in the present (the folder you'd like to
// use: папку, которую вы хотите использовать; If you would like to save
// it: Если вы хотите сохранить), not with бы and the adjective like
// (похожи).
void CEnRuParser::ReadWouldLikeTo() {
  using namespace zq::literals;
  bool changed = false;
  for (short k = 2; k + 2 < word_count; ++k) {
    if (IsWord(words[k], "would") == 0 || IsWord(words[k + 1], "like") == 0 || IsWord(words[k + 2], "to") == 0)
      continue;
    if (std::strchr("RN", cls_string[k - 1]) == nullptr) continue;
    in_word* like = words[k + 1];
    DeleteWord(words[k]);
    SetWordClass(k, "V");
    like->entry_cls = 'V';
    SetTranslation(like, "хотеть"_w1251);
    changed = true;
  }
  if (changed) RebuildSentence();
}

// You have to enter a name: the dictionary's phrase "have to" comes as a
// noun (должен) that nothing makes agree, and the verb after it as the
// subject's own (Вы должен введёт); it says what "must" says and takes its
// place (Вы должны ввести имя).
void CEnRuParser::ReadHaveTo() {
  using namespace zq::literals;
  bool changed = false;
  for (short k = 2; k + 1 < word_count; ++k) {
    in_word* have = words[k];
    // The dictionary may leave "has" and "to" two words (has to be done).
    const bool apart = (IsWord(have, "has") != 0 || IsWord(have, "have") != 0) && k + 2 < word_count &&
                       IsWord(words[k + 1], "to") != 0;
    if (strcasecmp(have->text, "have to") != 0 && strcasecmp(have->text, "has to") != 0 && !apart) continue;
    if (std::strchr("RN", cls_string[k - 1]) == nullptr) continue;
    // "be" after it makes the passive that must makes (должен быть сохранён).
    const short v = static_cast<short>(apart ? k + 2 : k + 1);
    if (cls_string[v] != 'V' && cls_string[v] != 'X' && !MayBeVerb(words[v])) continue;
    if (apart) {
      const bool has = IsWord(have, "has") != 0;
      DeleteWord(words[k + 1]);
      std::snprintf(have->text, sizeof have->text, "%s", has ? "has to" : "have to");
    }
    SetWordClass(k, "U");
    have->entry_cls = 'U';
    have->mark = 0;
    SetTranslation(have, "должен"_w1251);
    if (cls_string[k + 1] != 'V' && cls_string[k + 1] != 'X') SetWordClass(static_cast<short>(k + 1), "V");
    changed = true;
  }
  if (changed) RebuildSentence();
}

// English writes no verb with a capital in mid-line, but a language or a
// people does: "to English" is where a translation goes (на английский),
// not the verb to english the dictionary also knows.
void CEnRuParser::ReadCapitalAfterTo() {
  bool changed = false;
  for (short k = 2; k + 1 < word_count; ++k) {
    in_word* to = words[k];
    in_word* name = words[k + 1];
    if (to->cls != 'B' || IsWord(to, "to") == 0 || name->cls != 'V' || name->caps == 0) continue;
    const char as = name->entry_cls == 'A' || name->entry_cls == 'N' ? name->entry_cls : 0;
    if (as == 0 || !NamesLanguage(name)) continue;
    zq::enru::SetClass(to, 'P');
    zq::enru::SetClass(name, static_cast<unsigned char>(as));
    changed = true;
  }
  if (changed) RebuildSentence();
}

// A word whose entry is an adjective first (open, clean, empty) after "to"
// that an attempt, a failure or a click governs is the verb, with its
// object in the accusative, also where no article tells it so: Failed to
// open home folder: Не удалось открыть домашнюю папку (was домашняя
// папка), Try to open external link: Попробуйте открыть внешнюю ссылку
// (was к открытой внешней ссылке).
void CEnRuParser::ReadVerbOfAdjectiveAfterTo() {
  static constexpr const char* kGoverning[] = {"try",  "tries", "trying", "attempt", "unable", "able", "failed",
                                               "fails", "here", "click",  "want",    "need",   "how"};
  const auto governing = [&](const in_word* w) {
    for (const char* g : kGoverning)
      if (IsWord(w, g) != 0) return true;
    return false;
  };
  bool changed = false;
  for (short k = 2; k + 1 < word_count; ++k) {
    in_word* w = words[k];
    const char c = cls_string[k];
    if (w->kind != zq::kWordKind || (c != 'A' && c != 'V') || w->agr[zq::kAgrCase] != 0) continue;
    if (std::strchr("TANnOSE", cls_string[k + 1]) == nullptr || !HasVerbReading(w->tran) || IsSForm(w)) continue;
    in_word* to = words[k - 1];
    // "Failed to" and "Unable to" opening a message are one word by now.
    const bool joined = cls_string[k - 1] == 'U' && (IsWord(to, "failed") != 0 || IsWord(to, "unable") != 0);
    const bool afterTo = k >= 3 && IsWord(to, "to") != 0 && governing(words[k - 2]);
    if (!joined && !afterTo) continue;
    if (c == 'A') {
      // An adjective here needs the verb's own reading to stand before its object.
      if (w->entry_cls != 'A') continue;
      SetWordClass(k, "V");
    }
    if (afterTo && cls_string[k - 1] != 'B') {
      SetWordClass(static_cast<short>(k - 1), "B");
      to->entry_cls = 'B';
      to->var_count = 0;
      SetTranslation(to, "");
    }
    w->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
    changed = true;
  }
  if (changed) RebuildSentence();
}

// "Click to add a date", "Click here to close the window": a click takes
// no infinitive of its own, so what follows "to" is the aim of the click
// (Щёлкните, чтобы добавить дату), not a second command.
void CEnRuParser::ReadClickTo() {
  using namespace zq::literals;
  if (word_count < 5) return;
  // "is required to change", "is needed to open": what the thing is needed
  // for (Требуется аутентификация, чтобы изменить данные). So after any
  // passive that asks no infinitive of its own (You must be authenticated
  // to upload a file: Вы должны быть аутентифицированы, чтобы отправить
  // файл; The program must be restarted to apply the changes).
  static constexpr const char* kTakingInfinitive[] = {
      "used",  "allowed", "permitted", "supposed", "expected", "asked",   "forced",     "prompted", "meant",
      "told",  "invited", "encouraged", "advised", "known",    "said",    "instructed", "set",      "designed",
      "bound", "able",    "unable",    "going",    "about",    "likely",  "sure",       "requested"};
  const auto takesInfinitive = [&](const in_word* w) {
    for (const char* t : kTakingInfinitive)
      if (IsWord(w, t) != 0) return true;
    return false;
  };
  for (short k = 2; k + 2 < word_count; ++k) {
    const bool needed = cls_string[k] == 'E' && (IsWord(words[k], "required") != 0 || IsWord(words[k], "needed") != 0);
    short be = static_cast<short>(k - 1);
    if (be > 1 && cls_string[be] == 'D') --be;
    const bool passive = (static_cast<unsigned char>(cls_string[k]) == "З"_c1251 ||
                          (cls_string[k] == 'E' && cls_string[be] == 'X')) &&
                         !takesInfinitive(words[k]);
    if (!needed && !passive) continue;
    in_word* aim = words[k + 1];
    in_word* aimVerb = words[k + 2];
    if (IsWord(aim, "to") == 0 || aim->cls != 'B' || aimVerb == nullptr || aimVerb->cls != 'V') continue;
    SetTranslation(aim, ", чтобы"_w1251);
    aimVerb->agr[zq::kAgrFlags] |= zq::kFlActDone;
  }
  in_word* click = words[1];
  if (click == nullptr || (IsWord(click, "click") == 0 && IsWord(click, "double-click") == 0 &&
                           IsWord(click, "press") == 0 && IsWord(click, "tap") == 0))
    return;
  short to = 2;
  if (IsWord(words[to], "here") != 0) ++to;
  // A key or a chord pressed stands between (Press Enter to continue,
  // Press Ctrl + C to copy).
  const bool pressing = IsWord(click, "press") != 0;
  while (pressing && to + 2 < word_count && to < 8 && IsWord(words[to], "to") == 0 &&
         (static_cast<unsigned char>(cls_string[to]) == zq::cls::kUnknownCapital || cls_string[to] == '+' ||
          (words[to]->kind == zq::kWordKind && std::isupper(static_cast<unsigned char>(words[to]->text[0])))))
    ++to;
  if (to + 1 >= word_count || IsWord(words[to], "to") == 0) return;
  in_word* verb = words[to + 1];
  if (verb == nullptr || (verb->cls != 'V' && !(pressing && MayBeVerb(verb)))) return;
  if (words[to]->cls != 'B') {
    if (!pressing || to == 2) return;
    SetWordClass(to, "B");
    words[to]->entry_cls = 'B';
    if (verb->cls != 'V') {
      SetWordClass(static_cast<short>(to + 1), "V");
      if (verb->agr[zq::kAgrCase] == 0) verb->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
    }
    RebuildSentence();
  }
  SetTranslation(words[to], ", чтобы"_w1251);
  verb->agr[zq::kAgrFlags] |= zq::kFlActDone;
}

// "Check this box to ...": the box a check mark goes in is a флажок one
// sets (Установите этот флажок), not a поле one marks, and what follows
// "to" is the aim of checking it (чтобы показать журналы), even where the
// verb has a noun's spelling (to display journals: к журналам дисплея).
void CEnRuParser::ReadCheckBoxTo() {
  using namespace zq::literals;
  if (word_count < 4 || (IsWord(words[1], "check") == 0 && IsWord(words[1], "tick") == 0) || cls_string[1] != 'V')
    return;
  short box = 2;
  if (IsWord(words[box], "this") != 0 || IsWord(words[box], "the") != 0) ++box;
  if (box + 1 >= word_count ||
      (IsWord(words[box], "box") == 0 && IsWord(words[box], "checkbox") == 0 && IsWord(words[box], "check box") == 0))
    return;
  SetTranslation(words[1], "установить"_w1251);
  words[1]->var_count = 0;
  SetTranslation(words[box], "флажок"_w1251);
  words[box]->var_count = 0;
  const short to = static_cast<short>(box + 1);
  if (to + 1 >= word_count || IsWord(words[to], "to") == 0) return;
  in_word* verb = words[to + 1];
  if (verb->kind != zq::kWordKind || (cls_string[to + 1] != 'V' && !MayBeVerb(verb)) || IsSForm(verb)) return;
  SetWordClass(to, "B");
  words[to]->entry_cls = 'B';
  words[to]->var_count = 0;
  SetTranslation(words[to], ", чтобы"_w1251);
  if (cls_string[to + 1] != 'V') {
    SetWordClass(static_cast<short>(to + 1), "V");
    if (verb->agr[zq::kAgrCase] == 0) verb->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
  }
  verb->agr[zq::kAgrPerson] = 0;
  verb->agr[zq::kAgrNumber] = 0;
  verb->agr[zq::kAgrTense] = 0;
  verb->agr[zq::kAgrFlags] |= zq::kFlActDone;
  RebuildSentence();
}

// "Report X to Y": one reports about the thing (сообщить о+prepositional)
// to the person, who takes the dative without a preposition (Report this
// error to the administrator: Сообщите об этой ошибке администратору, was
// сообщите эту ошибку к администратору). A phrase the dictionary gave
// whole (Report bugs: сообщить об ошибках) keeps its own object.
void CEnRuParser::ReadReportTo() {
  using namespace zq::literals;
  for (short k = 1; k + 3 < word_count; ++k) {
    in_word* report = words[k];
    if (cls_string[k] != 'V' || (IsWord(report, "report") == 0 && IsWord(report, "reports") == 0 &&
                                 std::strncmp(report->text, "report ", 7) != 0 &&
                                 std::strncmp(report->text, "Report ", 7) != 0))
      continue;
    short to = 0;
    // A phrase holds its object already: "to" may follow it at once.
    const short from = static_cast<short>(report->mark == 'w' ? k + 1 : k + 2);
    for (short j = from; j < word_count && j <= k + 7; ++j) {
      if (std::strchr(",;:*VXUCJ", cls_string[j]) != nullptr) break;
      if (IsWord(words[j], "to") != 0 && cls_string[j] == 'P') {
        to = j;
        break;
      }
    }
    if (to == 0 || to + 1 >= word_count || std::strchr("TANnOSRM", cls_string[to + 1]) == nullptr) return;
    SetTranslation(words[to], "");
    words[to]->var_count = 0;
    words[to]->agr[zq::kAgrCase] = zq::kCaseBitDative;
    if (report->mark != 'w') {
      SetTranslation(report, "сообщить"_w1251);
      report->var_count = 0;
      if (in_word* about = InsertNewWord(static_cast<short>(k + 1), 'P', "о"_w1251, 'P'); about != nullptr)
        about->agr[zq::kAgrCase] = zq::kCaseBitPrepositional;
    }
    RebuildSentence();
    return;
  }
}

// A product is named by its maker and a capitalised word (Microsoft
// Windows, Google Chrome, Adobe Reader): the pair is a name, which Russian
// keeps as written and in its order, where the word alone would be read as
// a common noun put after the maker's name as its owner (окна Microsoft).
// Only known makers count: after any unknown name a capitalised word is
// mostly a title-case label's noun (Firefox Settings: Параметры Firefox).
// The words that name the maker's service to its users stay translated
// (Google Account: Аккаунт Google).
void CEnRuParser::ReadProductNames() {
  static constexpr const char* kMakers[] = {"microsoft", "google", "apple",  "mozilla", "adobe",  "oracle",
                                            "ibm",       "intel",  "nvidia", "amd",     "samsung", "sony",
                                            "amazon",    "novell", "opera",  "yahoo",   "sun"};
  static constexpr const char* kServices[] = {"account", "accounts", "settings", "support", "services", "id"};
  const auto oneOf = [](const in_word* w, const auto& list) {
    for (const char* t : list)
      if (strcasecmp(w->text, t) == 0) return true;
    return false;
  };
  bool changed = false;
  for (short k = 1; k + 2 < word_count; ++k) {
    in_word* maker = words[k];
    in_word* product = words[k + 1];
    if (maker == nullptr || product == nullptr || maker->kind != zq::kWordKind || product->kind != zq::kWordKind) continue;
    if (!oneOf(maker, kMakers) || product->caps == 0 || oneOf(product, kServices)) continue;
    // A maker's name written in small letters is a word of the language.
    if (maker->caps == 0) continue;
    MarkUnknownCapitalWord(maker);
    MarkUnknownCapitalWord(product);
    // The lookup found the product's name as a word in small letters; the
    // writer, which now writes it as written, takes its capital back.
    product->text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(product->text[0])));
    changed = true;
    ++k;
  }
  if (changed) RebuildSentence();
}

// Windows written with its capital in mid-line is the system (For use with
// Windows: Для использования с Windows, not с Окнами), where the line is
// written in sentence case: a title-case label capitalises every word, and
// there it stays the plural of window (Reopen All Windows: Открыть вновь
// все окна). A version after it (Windows 10, Windows XP) names the system
// in any case.
void CEnRuParser::ReadSystemName() {
  bool changed = false;
  for (short k = 2; k < word_count; ++k) {
    in_word* name = words[k];
    if (name == nullptr || name->kind != zq::kWordKind || name->caps == 0) continue;
    if (strcasecmp(name->text, "windows") != 0) continue;
    const in_word* next = k + 1 < word_count ? words[k + 1] : nullptr;
    bool version = next != nullptr && next->kind == zq::kWordKind &&
                   (cls_string[k + 1] == 'H' || IsWord(next, "XP") != 0 || IsWord(next, "Vista") != 0 ||
                    IsWord(next, "NT") != 0 || IsWord(next, "Server") != 0);
    bool sentenceCase = false;
    for (short j = 1; j < word_count && !sentenceCase; ++j) {
      const in_word* w = words[j];
      // Short words stay small in a title too (of, the, to, and).
      sentenceCase = j != k && w != nullptr && w->kind == zq::kWordKind && w->caps == 0 && std::strlen(w->text) > 3 &&
                     std::isalpha(static_cast<unsigned char>(w->text[0])) != 0;
    }
    if (!version && !sentenceCase) continue;
    MarkUnknownCapitalWord(name);
    // The lookup left the name in small letters; the writer keeps it as written.
    name->text[0] = 'W';
    changed = true;
  }
  if (changed) RebuildSentence();
}

// A capitalised word the lookup took for a name (#) whose entry has no
// sense of the name's class, only senses of others (";Nвзгляд в
// прошлое;..." for Flashback after GNOME), is written as the source has
// it: the senses are not its translation, and written whole they would
// reach the output with their class letters.
void CEnRuParser::ReadNameWithoutSense() {
  for (short k = 1; k < word_count; ++k) {
    in_word* w = words[k];
    if (cls_string[k] != '#' || w->kind != zq::kWordKind || w->tran == nullptr || w->tran[0] != ';') continue;
    SetTranslation(w, "");
    w->var_count = 0;
    // The lookup gave the name in small letters; the writer keeps it as written.
    if (w->caps != 0) w->text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(w->text[0])));
  }
}

// "Not enough" and what is lacking opening a message (Not enough free
// memory, There is not enough space on the disk) say недостаточно and the
// genitive, as "No" before a noun says нет: Недостаточно свободной
// памяти, not Достаточно не свободная память.
void CEnRuParser::ReadNotEnough() {
  using namespace zq::literals;
  short not_ = 1;
  if (word_count > 5 && IsWord(words[1], "there") != 0 && (IsWord(words[2], "is") != 0 || IsWord(words[2], "are") != 0))
    not_ = 3;
  if (not_ + 2 >= word_count || IsWord(words[not_], "not") == 0 || IsWord(words[not_ + 1], "enough") == 0) return;
  const short thing = static_cast<short>(not_ + 2);
  if (std::strchr("ANnE", cls_string[thing]) == nullptr) return;
  for (short k = 1; k <= not_; ++k) zq::enru::SetClass(words[k], zq::cls::kDeleted);
  in_word* enough = words[not_ + 1];
  SetWordClass(static_cast<short>(not_ + 1), "P");
  enough->entry_cls = 'P';
  enough->var_count = 0;
  SetTranslation(enough, "недостаточно"_w1251);
  enough->agr[zq::kAgrCase] = zq::kCaseBitGenitive;
  RebuildSentence();
}

// The keys of a keyboard keep their Latin names in Russian text (Shift +
// Alt, Caps Lock is on: Caps Lock включён, Press Enter: Нажмите Enter),
// not Сдвиг, Кепки or Ввести. Shift, Ctrl, Alt and Esc with a capital are
// keys wherever they stand; a word with a sense of its own (Tab, Enter,
// Home, Space) only beside a "+", before "key" or after press or hold; a
// Lock after Caps, Num or Scroll.
void CEnRuParser::ReadKeyNames() {
  static constexpr const char* kAlways[] = {"shift", "ctrl", "alt", "esc", "altgr", "backspace", "caps"};
  static constexpr const char* kInContext[] = {"tab",    "enter", "return", "space", "home", "end",
                                               "insert", "delete", "del",   "super", "meta", "escape"};
  const auto oneOf = [this](const in_word* w, const auto& list) {
    for (const char* t : list)
      if (IsWord(w, t) != 0) return true;
    return false;
  };
  bool changed = false;
  for (short k = 1; k + 1 < word_count; ++k) {
    in_word* w = words[k];
    if (w->kind != zq::kWordKind || !std::isupper(static_cast<unsigned char>(w->text[0])) ||
        static_cast<unsigned char>(cls_string[k]) == zq::cls::kUnknownCapital)
      continue;
    const in_word* before = words[k - 1];
    const in_word* after = words[k + 1];
    bool key = oneOf(w, kAlways);
    if (!key && IsWord(w, "lock") != 0)
      key = IsWord(before, "caps") != 0 || IsWord(before, "num") != 0 || IsWord(before, "scroll") != 0;
    if (!key && oneOf(w, kInContext))
      key = cls_string[k - 1] == '+' || cls_string[k + 1] == '+' || IsWord(after, "key") != 0 ||
            IsWord(after, "keys") != 0 || IsWord(before, "press") != 0 || IsWord(before, "hold") != 0;
    // A command's verb stays one (Shift the image right): a key opening
    // the line names itself in a chord, before "key" or as Caps Lock.
    const bool chord = cls_string[k - 1] == '+' || cls_string[k + 1] == '+';
    const bool pressed = IsWord(before, "press") != 0 || IsWord(before, "hold") != 0;
    const bool named = IsWord(after, "key") != 0 || IsWord(after, "keys") != 0 || IsWord(after, "lock") != 0;
    if (!key || (!chord && !pressed && !named && (k == 1 || cls_string[k] == 'V'))) continue;
    // In a chord (Shift + Click) the key stays a noun of the chord, named
    // as written: as an unknown name it would draw the "+" into itself.
    if (chord) {
      SetTranslation(w, w->text);
      w->var_count = 0;
      if (cls_string[k] != 'N') {
        SetWordClass(k, "N");
        w->entry_cls = 'N';
        changed = true;
      }
      continue;
    }
    MarkUnknownCapitalWord(w);
    changed = true;
  }
  if (changed) RebuildSentence();
}

// child and children in text about widgets, windows and processes are the
// element nested in another (Space between the label and the child:
// Пространство между меткой и дочерним элементом; between two children:
// между двумя дочерними элементами), not ребёнок; among people (The children
// played: Дети играли) the dictionary's own sense stays. child before its
// noun keeps the adjective дочерний (the child label: дочерняя метка).
void CEnRuParser::ReadChildElement() {
  using namespace zq::literals;
  short first = 0;
  for (short k = 1; k < word_count && first == 0; ++k)
    if (IsWord(words[k], "child") != 0 || IsWord(words[k], "children") != 0) first = k;
  if (first == 0) return;
  static constexpr const char* kTechnical[] = {
      "widget", "widgets", "window",  "windows",   "container", "frame",    "label",    "parent", "pane",
      "paned",  "panel",   "tab",     "node",      "nodes",     "item",     "items",    "element", "process",
      "processes", "menu", "box",     "overlay",   "expander",  "space",    "spacing",  "padding", "pixels",
      "model",  "tree",    "row",     "column",    "allocated", "allocation", "layout", "orientation",
      "toolbar", "grid",   "cell",    "notebook",  "button",    "thread",   "threads",  "object", "objects"};
  static constexpr const char* kPeople[] = {"people", "person", "parental", "family", "school", "kid",   "kids",
                                            "adult",  "adults", "age",      "born",   "mother", "father", "play",
                                            "plays",  "played", "playing",  "toys",   "game",   "games"};
  bool technical = false;
  for (short j = 1; j < word_count; ++j) {
    const in_word* w = words[j];
    if (w == nullptr || w->kind != zq::kWordKind) continue;
    for (const char* t : kPeople)
      if (IsWord(w, t) != 0) return;
    if (technical) continue;
    for (const char* t : kTechnical)
      if (IsWord(w, t) != 0) {
        technical = true;
        break;
      }
  }
  if (!technical) return;
  bool changed = false;
  for (short k = first; k < word_count; ++k) {
    in_word* child = words[k];
    if (IsWord(child, "child") == 0 && IsWord(child, "children") == 0) continue;
    const auto cls = static_cast<unsigned char>(cls_string[k]);
    const auto after = k + 1 < word_count ? static_cast<unsigned char>(cls_string[k + 1]) : '*';
    // Before its noun child modifies it (the child label, child widgets).
    const bool modifier = std::strchr("NnAZz", after) != nullptr && k + 1 < word_count &&
                          words[k + 1]->kind == zq::kWordKind;
    if (modifier) continue;
    if (cls != 'N' && cls != 'n' && cls != 'A') continue;
    if (cls == 'A') SetWordClass(k, IsWord(child, "children") != 0 ? "n" : "N");
    SetTranslation(child, "дочерний элемент"_w1251);
    // Its context senses (children of: потомок) are the family's.
    child->var_count = 0;
    changed = true;
  }
  if (changed) RebuildSentence();
}

// "that" between a verb and an article, a pronoun or "no" cannot point at
// a thing (no one says "that the file"): it opens what the verb says,
// means or shows, Russian что after a comma (This means that the file is
// locked: Это означает, что файл заблокирован; The value 0 means that no
// limit is set), not the demonstrative тот.
//
// After a verb that says, shows or keeps in mind (Note, Remember, means,
// ensure) that opens what it says before a bare noun too (Remember that
// layers can be larger: Помните, что слои могут быть больше, not Помните
// те слои); such a verb opening the line is the command (Note that files
// are deleted: Обратите внимание… , not Заметка).
void CEnRuParser::ReadThatClause() {
  using namespace zq::literals;
  static constexpr const char* kSaying[] = {"note",   "remember", "means",  "mean",   "ensure", "indicates",
                                            "indicate", "says",   "notice", "assume", "states", "implies"};
  bool changed = false;
  for (short k = 2; k + 1 < word_count; ++k) {
    in_word* that = words[k];
    if (IsWord(that, "that") == 0 || cls_string[k] != 'A') continue;
    const bool comma = cls_string[k - 1] == ';' || cls_string[k - 1] == ',';
    const short v = static_cast<short>(comma ? k - 2 : k - 1);
    if (v < 1) continue;
    bool saying = false;
    for (const char* t : kSaying)
      if (IsWord(words[v], t) != 0) saying = true;
    const bool command = saying && v == 1 && !comma && std::strchr("NZV", cls_string[v]) != nullptr &&
                         HasVerbReading(words[v]->tran);
    if (cls_string[v] != 'V' && !command) continue;
    const bool bareNoun = saying && std::strchr("NnAOS", cls_string[k + 1]) != nullptr;
    if (std::strchr("TKR", cls_string[k + 1]) == nullptr && !bareNoun) continue;
    if (command && cls_string[v] != 'V') {
      SetWordClass(v, "V");
      words[v]->entry_cls = 'V';
    }
    // Note that: the reader is asked to mind it, обратить внимание.
    if (command && IsWord(words[v], "note") != 0) {
      SetTranslation(words[v], "обратить внимание"_w1251);
      words[v]->var_count = 0;
    }
    SetWordClass(k, "C");
    that->entry_cls = 'C';
    SetTranslation(that, comma ? "что"_w1251 : ", что"_w1251);
    changed = true;
  }
  if (changed) RebuildSentence();
}

// "on" or "off" closing a clause after a form of be tells the state of a
// switch, an option or a mode: Russian says it was switched on or off, the
// short passive (the limit is off: предел отключён; The sound is on: Звук
// включён), not a preposition left without its noun (предел от).
void CEnRuParser::ReadSwitchState() {
  using namespace zq::literals;
  static constexpr const char* kBe[] = {"is", "are", "was", "were", "be"};
  bool changed = false;
  for (short k = 2; k < word_count; ++k) {
    in_word* state = words[k];
    const bool on = IsWord(state, "on") != 0;
    if (!on && IsWord(state, "off") == 0) continue;
    bool be = false;
    for (const char* b : kBe) be = be || IsWord(words[k - 1], b) != 0;
    if (!be || cls_string[k - 1] != 'X') continue;
    // Nothing after it in its clause: the end of the line or a comma.
    if (k + 1 < word_count && std::strchr(",;", cls_string[k + 1]) == nullptr &&
        static_cast<unsigned char>(cls_string[k + 1]) != zq::cls::kBound)
      continue;
    SetWordClass(k, "E");
    state->entry_cls = 'E';
    SetTranslation(state, on ? "включить"_w1251 : "отключить"_w1251);
    changed = true;
  }
  if (changed) RebuildSentence();
}

// A message that names a failure and then an -ing form names the action
// that failed (Error loading file, Problem saving the document): Russian
// makes it the noun of the failure's genitive (Ошибка загрузки файла),
// where the -ing form after a noun would be read as a participle or an
// adverbial one (Ошибка загрузив файл). An -ing form with no noun reading
// is left as it is.
void CEnRuParser::ReadErrorDoing() {
  using namespace zq::literals;
  static constexpr const char* kFailures[] = {"error", "errors", "problem", "problems", "failure", "trouble"};
  bool changed = false;
  for (short k = 1; k + 2 < word_count; ++k) {
    // The part-of-speech model may have read the -ing form as the
    // adjective it also is (saving: спасительный).
    const bool ing = cls_string[k + 1] == 'G' || (cls_string[k + 1] == 'A' && words[k + 1]->entry_cls == 'G');
    if (cls_string[k] != 'N' || !ing) continue;
    bool failure = false;
    for (const char* f : kFailures) failure = failure || strcasecmp(words[k]->text, f) == 0;
    char noun[kTranBufSize];
    if (!failure || !ActionReading(words[k + 1]->tran, noun)) continue;
    SetTranslation(words[k + 1], noun);
    SetWordClass(static_cast<short>(k + 1), "N");
    changed = true;
    // An -s form right after it is its object, a plural noun (Error
    // saving changes: Ошибка сохранения изменений), not a verb.
    in_word* object = words[k + 2];
    if (std::strchr("VN", cls_string[k + 2]) != nullptr && IsSForm(object) && HasNounReading(object->tran)) {
      SetWordClass(static_cast<short>(k + 2), "N");
      object->agr[zq::kAgrNumber] = 1;
      object->agr[zq::kAgrPerson] = 0;
    }
  }
  // "while" or "when" before an -ing form names when something happens:
  // при and the action's noun (Error while reading the file: Ошибка при
  // чтении файла; when writing: при записи), where word by word "пока" or
  // "когда" would stand before a noun.
  for (short k = 1; k + 2 < word_count; ++k) {
    if (IsWord(words[k], "while") == 0 && IsWord(words[k], "when") == 0) continue;
    const bool ing = cls_string[k + 1] == 'G' || (cls_string[k + 1] == 'A' && words[k + 1]->entry_cls == 'G');
    // The dictionary may know the -ing form with its object as one noun
    // phrase (deleting files: удаление файлов), or the -ing form as a noun
    // of its own (processing: обработка): it is the act already.
    const in_word* next = words[k + 1];
    const std::size_t len = std::strlen(next->text);
    const bool ingNoun = cls_string[k + 1] == zq::cls::kNoun && next->entry_cls == zq::cls::kNoun && len > 5 &&
                         strcasecmp(next->text + len - 3, "ing") == 0;
    if (!ing && (ingNoun || IsActPhrase(words[k + 1]))) {
      in_word* when = words[k];
      SetWordClass(k, "P");
      when->entry_cls = 'P';
      SetTranslation(when, "при"_w1251);
      when->agr[zq::kAgrCase] = zq::kCaseBitPrepositional;
      words[k + 1]->agr[zq::kAgrCase] = zq::kCaseBitPrepositional;
      // As the act an -ing form names, it heads the noun phrase after it,
      // its object in the genitive (while opening the device: при
      // открытии устройства), not a word describing it.
      if (ingNoun) words[k + 1]->entry_cls = 'G';
      changed = true;
      continue;
    }
    char noun[kTranBufSize];
    if (!ing || !ActionReading(words[k + 1]->tran, noun)) continue;
    in_word* when = words[k];
    SetWordClass(k, "P");
    when->entry_cls = 'P';
    SetTranslation(when, "при"_w1251);
    when->agr[zq::kAgrCase] = zq::kCaseBitPrepositional;
    SetTranslation(words[k + 1], noun);
    SetWordClass(static_cast<short>(k + 1), "N");
    changed = true;
  }
  if (changed) RebuildSentence();
}

// A setting's description that opens with "Whether to ..." asks whether
// the program should do a thing: Russian asks it with the infinitive and
// ли after it (Whether to use the system font: Использовать ли системный
// шрифт), the imperfective, as a setting names a habit of the program
// (Показывать ли номера строк). "or not" adds nothing Russian says.
void CEnRuParser::ReadWhetherTo() {

  if (word_count < 5 || IsWord(words[1], "whether") == 0) return;
  short to = 2;
  if (IsWord(words[2], "or") != 0 && IsWord(words[3], "not") != 0) to = 4;
  const short verb = static_cast<short>(to + 1);
  if (verb + 1 >= word_count || IsWord(words[to], "to") == 0 || cls_string[to] != 'B' || cls_string[verb] != 'V')
    return;
  zq::Set(words[verb], zq::src::kNotPerfective);
  // ли follows the verb: "whether" goes after it, "or not" goes.
  MoveBefore(static_cast<short>(verb + 1), 1, 1);
  RebuildSentence();
  if (to == 4) {
    DeleteWord(words[1]);
    DeleteWord(words[1]);
  }
}

// "No" opening a line before what there is none of says there is none:
// нет and the genitive, as "without" takes it (No new messages: Нет новых
// сообщений; No input window: Нет окна ввода). A status line (No file
// selected) was read before and keeps its own "no".
void CEnRuParser::ReadNoneOf() {
  using namespace zq::literals;
  // "more" before a noun counts it as "many" does: больше and the
  // genitive (Show more options: Показать больше параметров; more space:
  // больше места), not an adverb beside a noun in its own case.
  for (short k = 1; k + 2 < word_count; ++k) {
    in_word* more = words[k];
    if (IsWord(more, "more") == 0 || std::strchr("DA", cls_string[k]) == nullptr) continue;
    if (std::strchr("Nn", cls_string[k + 1]) == nullptr || words[k + 1]->mark == 'w') continue;
    if (k > 1 && (cls_string[k - 1] == 'T' || IsWord(words[k - 1], "no") != 0 || IsWord(words[k - 1], "any") != 0))
      continue;
    SetWordClass(k, "I");
    more->entry_cls = 'I';
    SetTranslation(more, "больше"_w1251);
    // A plural counts things (больше файлов), a singular an amount
    // (больше места).
    const in_word* counted = words[k + 1];
    more->agr[zq::kAgrNumber] = counted->agr[zq::kAgrNumber] != 0 || counted->entry_cls == 'n' ? 1 : 0;
    RebuildSentence();
  }
  // A label of one -s form names the things (Changes: Изменения,
  // Updates: Обновления), where a verb would need a subject.
  if (word_count == 3 && std::strchr("VZ", cls_string[1]) != nullptr && IsSForm(words[1]) &&
      HasNounReading(words[1]->tran) && sentence_mark != '.' && sentence_mark != '?' && sentence_mark != '!') {
    SetWordClass(1, "N");
    words[1]->agr[zq::kAgrNumber] = 1;
    words[1]->agr[zq::kAgrPerson] = 0;
    RebuildSentence();
    return;
  }
  if (word_count < 4 || IsWord(words[1], "no") == 0 || std::strchr("KP", cls_string[1]) == nullptr) return;
  // An -s form after it is the plural of a noun (No updates available).
  in_word* thing = words[2];
  if (std::strchr("VZ", cls_string[2]) != nullptr && IsSForm(thing) && HasNounReading(thing->tran)) {
    SetWordClass(2, "N");
    thing->agr[zq::kAgrNumber] = 1;
    thing->agr[zq::kAgrPerson] = 0;
    RebuildSentence();
  }
  if (std::strchr("NAEGn", cls_string[2]) == nullptr) return;
  // A clause with a verb of its own says what none of them did (No
  // changes were made), which нет does not.
  for (short k = 3; k < word_count; ++k)
    if (std::strchr("XVUY", cls_string[k]) != nullptr) return;
  SetWordClass(1, "P");
  words[1]->agr[zq::kAgrCase] = zq::kCaseBitGenitive;
  // "available" closing the line describes the thing there is none of,
  // and Russian puts it before it (No data available: Нет доступных
  // данных).
  const short last = static_cast<short>(word_count - 2);
  if (last > 2 && IsWord(words[last], "available") != 0 && std::strchr("Nn", cls_string[last - 1]) != nullptr) {
    SetWordClass(last, "A");
    MoveBefore(2, last, 1);
    RebuildSentence();
  }
}

// "either ... or" offers a choice that "или" alone says in Russian (Select
// either a file or a folder: Выберите файл или папку); either read as the
// pronoun (любой) there agrees with nothing (любому файл). Either with no
// "or" after it in its clause keeps its own sense (on either side).
void CEnRuParser::ReadEitherOr() {
  bool changed = false;
  for (short k = 1; k + 2 < word_count; ++k) {
    if (IsWord(words[k], "either") == 0) continue;
    bool choice = false;
    for (short j = static_cast<short>(k + 2); j < word_count && !choice; ++j) {
      if (std::strchr(";:*", cls_string[j]) != nullptr) break;
      choice = IsWord(words[j], "or") != 0;
    }
    if (!choice) continue;
    DeleteWord(words[k]);
    changed = true;
  }
  if (changed) RebuildSentence();
}

// "Undo" or "Redo" before a command's name in an edit menu acts on that
// command, which Russian names by its act's noun, the object after it in
// the genitive (Undo Create Link: Отменить создание ссылки, Redo Delete:
// Повторить удаление), not a second verb with a subject (Undo создаст
// ссылку). An article or a plural after it is the object itself (Undo the
// last change, Undo changes).
void CEnRuParser::ReadUndoCommand() {
  if (word_count < 4 || (IsWord(words[1], "undo") == 0 && IsWord(words[1], "redo") == 0)) return;
  in_word* command = words[2];
  if (command->kind != zq::kWordKind || IsSForm(command) || std::strchr("VNAZ", cls_string[2]) == nullptr) return;
  if (command->mark == 'w') {
    // A phrase of a verb and its object: as its -ing form is read (Undo
    // creating link), the act's noun heading the object's genitive.
    if (command->entry_cls != 'V') return;
    SetWordClass(2, "G");
    command->entry_cls = 'G';
  } else {
    const char* verb = VerbSenses(command);
    char noun[kTranBufSize];
    if (verb == nullptr || !RegularActionReading(verb, noun)) return;
    SetTranslation(command, noun);
    SetWordClass(2, "N");
    command->entry_cls = 'G';
  }
  command->agr[zq::kAgrNumber] = 0;
  command->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
  SetWordClass(1, "V");
  words[1]->entry_cls = 'V';
  words[1]->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
  RebuildSentence();
}

// "un" before a verb undoes the act, which не before the Russian verb
// does not say (Непроверьте поле for Uncheck the box): an interface's
// undoing verbs have Russian of their own. Where it names what is undone
// (снять флажок, отменить выделение), the object goes into the genitive
// (Unselect all items: Отмените выделение всех элементов), and the box a
// check mark stands in is the флажок itself.
void CEnRuParser::ReadUndoingVerbs() {
  using namespace zq::literals;
  struct Undoing {
    const char* verb;        // the verb the prefix was cut from
    const char* russian;     // the Russian of the undoing verb
    bool genitive;           // its object takes the genitive
  };
  static const Undoing kUndoing[] = {
      {"check", "снять флажок"_w1251, true},     {"tick", "снять флажок"_w1251, true},
      {"select", "отменить выделение"_w1251, true}, {"highlight", "отменить выделение"_w1251, true},
      {"hide", "показать"_w1251, false},          {"register", "отменить регистрацию"_w1251, true},
  };
  static constexpr const char* kBoxes[] = {"box", "checkbox", "check box", "checkboxes", "boxes"};
  bool changed = false;
  for (short k = 1; k + 1 < word_count; ++k) {
    in_word* w = words[k];
    if (w == nullptr || strcasecmp(w->prefix, "un") != 0 || std::strchr("VAN", cls_string[k]) == nullptr) continue;
    const Undoing* found = nullptr;
    for (const Undoing& u : kUndoing)
      if (strcasecmp(w->text, u.verb) == 0) found = &u;
    if (found == nullptr) continue;
    w->prefix_tran[0] = '\0';
    SetTranslation(w, found->russian);
    SetWordClass(k, "V");
    changed = true;
    if (found->genitive) w->agr[zq::kAgrCase] = zq::kCaseBitGenitive;
    // "Uncheck the box": the box is what снять флажок names already.
    short object = static_cast<short>(k + 1);
    if (object < word_count && cls_string[object] == 'T') ++object;
    if (object + 1 < word_count && std::strchr("*.,", cls_string[object + 1]) != nullptr &&
        std::strcmp(found->verb, "check") == 0) {
      bool box = false;
      for (const char* b : kBoxes) box = box || strcasecmp(words[object]->text, b) == 0;
      if (box) {
        for (short j = object; j > k; --j) DeleteWord(words[j]);
      }
    }
  }
  if (changed) RebuildSentence();
}

// A line that opens with a verb's base form and then an -s form that may
// be a plural noun gives a command and its object (Discard changes:
// Отменить изменения, Check updates: Проверить обновления), not two verbs.
// After an -ing form opening the line the same word is the object of the
// act it names (Downloading updates...: Скачивание обновлений), not the
// verb of a sentence whose subject is the act.
void CEnRuParser::ReadCommandObject() {
  if (word_count < 4) return;
  const bool command = cls_string[1] == 'V' && !IsSForm(words[1]);
  const bool act = cls_string[1] == 'G' && sentence_mark != '.' && sentence_mark != '?';
  if (!command && !act) return;
  in_word* object = words[2];
  if (std::strchr("VZ", cls_string[2]) == nullptr || !IsSForm(object) || !HasNounReading(object->tran)) return;
  if (std::strchr(act ? "*P," : "*PD,", cls_string[3]) == nullptr) return;
  SetWordClass(2, "N");
  object->agr[zq::kAgrNumber] = 1;
  object->agr[zq::kAgrPerson] = 0;
  if (command) object->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
  RebuildSentence();
}

// "make sure" asks the reader to check a thing: убедиться, and что before
// the clause that says what (Make sure the file exists: Убедитесь, что
// файл существует), where word by word it would make something certain
// (Сделайте уверенный файл). "make sure to" before a verb reminds the
// reader to do it (Не забудьте сохранить).
void CEnRuParser::ReadMakeSure() {
  using namespace zq::literals;
  for (short k = 1; k + 1 < word_count; ++k) {
    if (IsWord(words[k], "make") == 0 || IsWord(words[k + 1], "sure") == 0) continue;
    if (std::strchr("VA", cls_string[k]) == nullptr) continue;
    const short after = static_cast<short>(k + 2);
    in_word* make = words[k];
    if (after < word_count && IsWord(words[after], "to") != 0) {
      // "make sure to save": a reminder (Не забудьте сохранить).
      if (after + 1 >= word_count || cls_string[after + 1] != 'V') continue;
      SetWordClass(k, "V");
      SetTranslation(make, "не забыть"_w1251);
      make->agr[zq::kAgrCase] = 0;
      DeleteWord(words[k + 1]);
      return;
    }
    SetWordClass(k, "V");
    SetTranslation(make, "убедиться"_w1251);
    make->agr[zq::kAgrCase] = 0;
    in_word* sure = words[k + 1];
    const bool clause = after < word_count && std::strchr("*.,", cls_string[after]) == nullptr;
    if (!clause) {
      DeleteWord(sure);
      return;
    }
    SetWordClass(static_cast<short>(k + 1), "C");
    sure->entry_cls = 'C';
    SetTranslation(sure, ", что"_w1251);
    if (IsWord(words[after], "that") != 0) DeleteWord(words[after]);
    RebuildSentence();
    return;
  }
}

// "any", "some" before a noun pick among the things it names (Use any
// font: Использовать любой шрифт), and agree with it as an adjective; read
// as the pronoun they also are, the relations take them for a second
// object and put them in the dative (любому шрифт).
void CEnRuParser::ReadDeterminersBeforeNouns() {
  using namespace zq::literals;
  bool changed = false;
  for (short k = 1; k + 1 < word_count; ++k) {
    in_word* w = words[k];
    if (cls_string[k] != 'M' || !IsDeterminer(w)) continue;
    short n = static_cast<short>(k + 1);
    while (n < word_count && cls_string[n] == 'A') ++n;
    char adjective[kTranBufSize];
    if (n >= word_count || std::strchr("Nn", cls_string[n]) == nullptr || !AdjectiveReading(w->tran, adjective)) continue;
    // The first sense that declines as an adjective (некоторый), not a
    // counting word that would want the genitive (несколько).
    const char* sense = nullptr;
    for (char* p = adjective; p != nullptr && sense == nullptr;) {
      char* next = std::strchr(p, ';');
      if (next != nullptr) *next++ = '\0';
      const std::size_t len = std::strlen(p);
      if (len > 3 && std::strchr(p, ' ') == nullptr &&
          (std::strcmp(p + len - 2, "ый"_w1251) == 0 || std::strcmp(p + len - 2, "ий"_w1251) == 0 ||
           std::strcmp(p + len - 2, "ой"_w1251) == 0))
        sense = p;
      p = next;
    }
    if (sense == nullptr) continue;
    SetWordClass(k, "A");
    w->entry_cls = 'A';
    SetTranslation(w, sense);
    changed = true;
  }
  if (changed) RebuildSentence();
}

namespace {

// A fixed phrase Russian says with words of its own: the English words,
// the class the phrase takes and its Russian, the case a preposition
// governs (0 for none).
struct FixedPhrase {
  const char* english;
  char cls;
  const char* russian;
  unsigned char governs;
};

// The phrase's words from word `k` on, several of them possibly one word
// of the lookup (a phrase of the dictionary): the number of words of the
// sentence it takes, 0 when they differ.
short MatchPhrase(in_word* const* words, short k, short count, const char* phrase) {
  const char* p = phrase;
  short n = 0;
  while (*p != '\0') {
    if (k + n >= count || words[k + n] == nullptr || words[k + n]->kind != zq::kWordKind) return 0;
    const char* t = words[k + n]->text;
    const std::size_t len = std::strlen(t);
    if (len == 0 || strncasecmp(p, t, len) != 0 || (p[len] != '\0' && p[len] != ' ')) return 0;
    p += len;
    if (*p == ' ') ++p;
    ++n;
  }
  return n;
}

}  // namespace

// Fixed phrases that word by word make no sense in Russian (at least: в
// менее всего, as well as: как хорошо как, up to 10 files: выше к 10
// файлам, no longer: нет больше): the first word takes the Russian of the
// whole, the others go. "in order to" keeps its "to" for the clause of
// purpose the rules make of it (чтобы сохранить).
void CEnRuParser::ReadFixedPhrases() {
  using namespace zq::literals;
  static const FixedPhrase kPhrases[] = {
      {"one at a time", 'D', "по одному"_w1251, 0},
      {"at the same time", 'D', "одновременно"_w1251, 0},
      {"at any time", 'D', "в любое время"_w1251, 0},
      {"at a time", 'D', "за раз"_w1251, 0},
      {"as well as", 'C', ", а также"_w1251, 0},
      {"as soon as", 'C', "как только"_w1251, 0},
      {"in addition to", 'P', "помимо"_w1251, zq::kCaseBitGenitive},
      {"in addition", 'D', "кроме того"_w1251, 0},
      {"rather than", 'C', ", а не"_w1251, 0},
      {"no longer", 'D', "больше не"_w1251, 0},
      {"for more information", 'D', "для получения дополнительной информации"_w1251, 0},
      {"for further information", 'D', "для получения дополнительной информации"_w1251, 0},
      {"for more details", 'D', "для получения подробностей"_w1251, 0},
      {"for further details", 'D', "для получения подробностей"_w1251, 0},

      {"up to date", 'A', "актуальный"_w1251, 0},
      {"up-to-date", 'A', "актуальный"_w1251, 0},
      {"up to", 'P', "до"_w1251, zq::kCaseBitGenitive},
      {"in order", ' ', ""_w1251, 0},
  };
  bool changed = false;
  for (short k = 1; k + 1 < word_count; ++k) {
    for (const FixedPhrase& f : kPhrases) {
      const short n = MatchPhrase(words, k, static_cast<short>(word_count - 1), f.english);
      if (n == 0) continue;
      const unsigned char next = k + n < word_count ? static_cast<unsigned char>(cls_string[k + n]) : '*';
      // "in order" only before "to" and its verb; "up to" only before a
      // number (up to 10 files: до 10 файлов), not after a verb it
      // completes (catch up to).
      if (f.cls == ' ' && (k + n + 1 >= word_count || IsWord(words[k + n], "to") == 0)) continue;
      const bool number = next == 'H' || next == '#' || next == 'I' || next == 'Q';
      if (std::strcmp(f.english, "up to") == 0 && !number) continue;
      in_word* first = words[k];
      if (f.cls == ' ') {
        // The "to" after it opens the clause of purpose whatever came
        // before (Changes were made in order to satisfy the dependencies:
        // Изменения были сделаны, чтобы удовлетворить зависимости).
        SetTranslation(words[k + n], ", чтобы"_w1251);
        for (short j = k; j < k + n; ++j) zq::enru::SetClass(words[j], zq::cls::kDeleted);
      } else {
        const char cls[2] = {f.cls, '\0'};
        SetWordClass(k, cls);
        first->entry_cls = f.cls;
        // A comma of its own sets the pair off, save after a bracket or a
        // stop (Show the descriptions (rather than the names)).
        const char* russian = f.russian;
        if (russian[0] == ',' && std::strchr("(,;:*-", cls_string[k - 1]) != nullptr) russian += 2;
        SetTranslation(first, russian);
        first->agr[zq::kAgrCase] = f.governs;
        for (short j = static_cast<short>(k + 1); j < k + n; ++j) zq::enru::SetClass(words[j], zq::cls::kDeleted);
      }
      changed = true;
      k = static_cast<short>(k + n - 1);
      break;
    }
  }
  if (changed) RebuildSentence();
  // "at least" and "at most" before a number bound it and take its
  // genitive (at least 5 files: не менее 5 файлов); elsewhere they concede
  // or cap (at least one file: по крайней мере один файл; at most one
  // file: максимум один файл).
  for (short k = 1; k + 1 < word_count; ++k) {
    const bool most = MatchPhrase(words, k, static_cast<short>(word_count - 1), "at most") != 0;
    const short n = most ? 2 : MatchPhrase(words, k, static_cast<short>(word_count - 1), "at least");
    if (n == 0) continue;
    const auto next = static_cast<unsigned char>(cls_string[k + n]);
    // A numeral that agrees with its noun (one file) keeps its case:
    // максимум один файл.
    const bool number = next == 'H' || next == '#' || next == 'I';
    in_word* first = words[k];
    SetWordClass(k, number ? "P" : "D");
    first->entry_cls = number ? 'P' : 'D';
    SetTranslation(first, number ? (most ? "не более"_w1251 : "не менее"_w1251)
                                 : (most ? "максимум"_w1251 : "по крайней мере"_w1251));
    first->agr[zq::kAgrCase] = number ? zq::kCaseBitGenitive : 0;
    for (short j = static_cast<short>(k + 1); j < k + n; ++j) zq::enru::SetClass(words[j], zq::cls::kDeleted);
    RebuildSentence();
  }
}

// How often something is done counts times in a span of time: English
// says "a" or "per" before the span, Russian в and its accusative (once a
// day: раз в день, three times a week: три раза в неделю), where word by
// word the article vanishes and the span stands bare (раз день).
void CEnRuParser::ReadFrequency() {
  using namespace zq::literals;
  static constexpr const char* kSpans[] = {"second", "minute", "hour", "day", "week", "month", "year"};
  bool changed = false;
  for (short k = 1; k + 2 < word_count; ++k) {
    in_word* count = words[k];
    const bool times = IsWord(count, "times") != 0 && k > 1 &&
                       (cls_string[k - 1] == 'S' || words[k - 1]->entry_cls == 'I');
    if (IsWord(count, "once") == 0 && IsWord(count, "twice") == 0 && !times) continue;
    in_word* per = words[k + 1];
    if (IsWord(per, "a") == 0 && IsWord(per, "an") == 0 && IsWord(per, "per") == 0) continue;
    in_word* span = words[k + 2];
    bool isSpan = false;
    for (const char* t : kSpans) isSpan = isSpan || strcasecmp(span->text, t) == 0;
    if (!isSpan || cls_string[k + 2] != 'N') continue;
    if (times) {
      // After two, three, four the genitive singular (три раза), after
      // more the genitive plural (пять раз); the count is said as an
      // adverb that no agreement changes again.
      static constexpr const char* kFew[] = {"two", "three", "four", "2", "3", "4"};
      bool few = false;
      for (const char* f : kFew) few = few || strcasecmp(words[k - 1]->text, f) == 0;
      SetWordClass(k, "D");
      count->entry_cls = 'D';
      SetTranslation(count, few ? "раза"_w1251 : "раз"_w1251);
    }
    SetWordClass(static_cast<short>(k + 1), "P");
    per->entry_cls = 'P';
    SetTranslation(per, "в"_w1251);
    per->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
    span->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
    changed = true;
  }
  if (changed) RebuildSentence();
}

// A span of time just gone is counted with за and its accusative (Changes
// from the last hour: Изменения за последний час; in the past 7 days: за
// последние 7 дней), where word by word "from" comes out из and "in" в.
void CEnRuParser::ReadRecentSpan() {
  using namespace zq::literals;
  static constexpr const char* kPrepositions[] = {"from", "in", "over", "during", "within", "for"};
  static constexpr const char* kSpans[] = {"second", "minute", "hour", "day", "week", "month", "year"};
  bool changed = false;
  for (short k = 1; k + 3 < word_count; ++k) {
    in_word* from = words[k];
    if (cls_string[k] != 'P') continue;
    bool known = false;
    for (const char* p : kPrepositions) known = known || IsWord(from, p) != 0;
    if (!known || IsWord(words[k + 1], "the") == 0) continue;
    if (IsWord(words[k + 2], "last") == 0 && IsWord(words[k + 2], "past") == 0) continue;
    short s = static_cast<short>(k + 3);
    if (s + 1 < word_count && std::strchr("SH", cls_string[s]) != nullptr) ++s;
    in_word* span = words[s];
    if (cls_string[s] != 'N') continue;
    bool isSpan = false;
    for (const char* t : kSpans) {
      const std::size_t n = std::strlen(t);
      isSpan = isSpan || (strncasecmp(span->text, t, n) == 0 &&
                          (span->text[n] == '\0' || (span->text[n] == 's' && span->text[n + 1] == '\0')));
    }
    if (!isSpan) continue;
    SetTranslation(from, "за"_w1251);
    // Fixed: the noun's place or kind would choose the preposition again.
    from->mark = 'P';
    from->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
    span->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
    changed = true;
  }
  if (changed) RebuildSentence();
}

// A label of two acts joined by "and" (Save and close, Apply and exit)
// names two commands: the second is a verb as the first is, not a noun
// (Сохранить и закрыть, not Сохранить и конец).
void CEnRuParser::ReadTwoActsLabel() {
  if (word_count != 5 || cls_string[1] != 'V' || words[1]->entry_cls != 'V' || std::strchr("&C", cls_string[2]) == nullptr ||
      !IsWord(words[2], "and") || cls_string[3] != 'N' || words[3]->entry_cls != 'V')
    return;
  SetWordClass(3, "V");
  words[3]->entry_cls = 'V';
  RebuildSentence();
}

// "if" or "when" and a lone adjective or participle say under what state
// something holds, with no subject: Russian says it with the neuter short
// form (if possible: если возможно, if empty: если пусто, if checked: если
// отмечено), or with при and the noun of the need (if necessary, when
// needed: при необходимости), where word by word the adjective would
// agree with nothing (если возможный).
void CEnRuParser::ReadIfPossible() {
  using namespace zq::literals;
  struct State {
    const char* english;
    const char* russian;
  };
  static const State kStates[] = {
      {"possible", "возможно"_w1251},   {"applicable", "применимо"_w1251}, {"available", "доступно"_w1251},
      {"empty", "пусто"_w1251},         {"enabled", "включено"_w1251},     {"disabled", "отключено"_w1251},
      {"checked", "отмечено"_w1251},    {"selected", "выбрано"_w1251},     {"specified", "указано"_w1251},
      {"set", "задано"_w1251},          {"supported", "поддерживается"_w1251},
  };
  static constexpr const char* kNeeds[] = {"necessary", "needed", "required"};
  bool changed = false;
  for (short k = 1; k + 2 < word_count; ++k) {
    in_word* conj = words[k];
    if (IsWord(conj, "if") == 0 && IsWord(conj, "when") == 0) continue;
    if (std::strchr("*,.;:)", cls_string[k + 2]) == nullptr) continue;
    in_word* state = words[k + 1];
    bool need = false;
    for (const char* n : kNeeds) need = need || strcasecmp(state->text, n) == 0;
    const char* russian = nullptr;
    for (const State& st : kStates)
      if (strcasecmp(state->text, st.english) == 0) russian = st.russian;
    if (!need && russian == nullptr) continue;
    if (need) {
      SetTranslation(conj, "при"_w1251);
      russian = "необходимости"_w1251;
    } else if (k > 1 && std::strchr(",(", cls_string[k - 1]) == nullptr) {
      // Russian sets a clause of condition or time off by a comma.
      SetTranslation(conj, IsWord(conj, "if") != 0 ? ", если"_w1251 : ", когда"_w1251);
    } else {
      SetTranslation(conj, IsWord(conj, "if") != 0 ? "если"_w1251 : "когда"_w1251);
    }
    SetWordClass(k, "D");
    conj->entry_cls = 'D';
    SetWordClass(static_cast<short>(k + 1), "D");
    state->entry_cls = 'D';
    SetTranslation(state, russian);
    changed = true;
  }
  if (changed) RebuildSentence();
}

// Two words of commands that their first sense misreads: "auto" before a
// verb says how the act is done (Auto hide the panel: Автоматически
// скрыть панель, not Автоматический скрыть), and "now" closing a command
// asks for it at once (Restart now, Install now: Установить сейчас), where
// теперь would say that things have changed.
void CEnRuParser::ReadAutoAndNow() {
  using namespace zq::literals;
  bool changed = false;
  for (short k = 1; k + 1 < word_count; ++k) {
    in_word* w = words[k];
    if (IsWord(w, "auto") != 0 && cls_string[k] == 'A' && cls_string[k + 1] == 'V') {
      SetWordClass(k, "D");
      w->entry_cls = 'D';
      SetTranslation(w, "автоматически"_w1251);
      changed = true;
    } else if (IsWord(w, "now") != 0 && k > 1 && cls_string[1] == 'V' && cls_string[k + 1] == '*') {
      SetTranslation(w, "сейчас"_w1251);
    }
  }
  if (changed) RebuildSentence();
}

// "to" after a verb that writes, saves or turns a thing into something,
// or after the act it names, says where it goes or what it becomes: в
// with the accusative (Write the key to the file: Записать ключ в файл;
// Rename the project to Notes: Переименовать проект в Notes; Writing to
// the file: Запись в файл; на for a disk or a server comes later), and на
// before a language (Translate to French: Перевести на французский), not
// к, which only comes near.
void CEnRuParser::ReadDirectionTo() {
  using namespace zq::literals;
  static constexpr const char* kStems[] = {"writ",     "wrote",  "renam",    "switch",  "sav",    "export",
                                           "convert",  "extract", "redirect", "output",  "append", "upload",
                                           "download", "install", "print",    "translat"};
  bool changed = false;
  for (short k = 2; k + 1 < word_count; ++k) {
    in_word* to = words[k];
    if (cls_string[k] != 'P' || IsWord(to, "to") == 0) continue;
    const bool number = cls_string[k + 1] == 'H';
    if (!number && std::strchr("TANOЙ#"_w1251, cls_string[k + 1]) == nullptr) continue;
    // The head: the word before "to", or the verb before its object; a
    // participle between describes the object and heads nothing here.
    short h = static_cast<short>(k - 1);
    // An act named by an -ing form heads its object as a verb does (Error
    // exporting the key to the file: экспорта ключа в файл).
    while (h > 1 && std::strchr("TANO#", cls_string[h]) != nullptr && words[h]->entry_cls != 'E' &&
           words[h]->entry_cls != 'G' && cls_string[h - 1] != 'P')
      --h;
    const in_word* head = words[h];
    const bool act = cls_string[h] == 'G' || (cls_string[h] == zq::cls::kNoun && head->entry_cls == 'G');
    const auto headCls = static_cast<unsigned char>(cls_string[h]);
    if (headCls != 'V' && headCls != "З"_c1251 && headCls != 'E' && !act) continue;
    // A thing changed or set to a new value or state becomes it with на
    // (Change the value to 10: Измените значение на 10; Set the delay to
    // 100 ms: Установите задержку на 100 мс), not к.
    const bool sets = IsWord(head, "set") != 0 || IsWord(head, "sets") != 0;
    const bool participle = headCls == "З"_c1251 || headCls == 'E';
    if ((strncasecmp(head->text, "chang", 5) == 0 && (h < k - 1 || strncasecmp(head->text, "changed", 7) == 0)) ||
        (sets && (h < k - 1 || participle))) {
      // Set to a value is установить (задать would want для and значение).
      if (sets && !participle && std::strstr(head->tran, "установить"_w1251) != nullptr)
        SetTranslation(words[h], "установить"_w1251);
      SetTranslation(to, "на"_w1251);
      to->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
      changed = true;
      continue;
    }
    if (number) continue;
    bool known = false;
    for (const char* stem : kStems) known = known || strncasecmp(head->text, stem, std::strlen(stem)) == 0;
    if (!known) continue;
    short n = static_cast<short>(k + 1);
    while (n + 2 < word_count && std::strchr("TAO", cls_string[n]) != nullptr && cls_string[n + 1] != '*') ++n;
    const in_word* goal = words[n];
    if (Has(goal, zq::src::kAnimate)) continue;
    // A language: so marked, or named by an adjective in -ский (French:
    // французский).
    const bool language = NamesLanguage(goal);
    if (strncasecmp(head->text, "translat", 8) == 0 && !language) continue;
    SetTranslation(to, language ? "на"_w1251 : "в"_w1251);
    to->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
    changed = true;
  }
  if (changed) RebuildSentence();
}

// A noun and "to" with a verb that closes the line names what the thing
// is for: для and the act's noun (Select a file to open: Выберите файл для
// открытия; Name of theme to load: Имя темы для загрузки), where word by
// word нужно or чтобы would stand with an infinitive that has no object.
void CEnRuParser::ReadPurposeTo() {
  using namespace zq::literals;
  bool changed = false;
  for (short k = 2; k + 2 < word_count; ++k) {
    in_word* to = words[k];
    in_word* act = words[k + 1];
    if (cls_string[k] != 'B' || IsWord(to, "to") == 0 || cls_string[k + 1] != 'V') continue;
    if (static_cast<unsigned char>(cls_string[k - 1]) != zq::cls::kNoun || IsIndefinitePronoun(words[k - 1])) continue;
    if (std::strchr("*:;,)", cls_string[k + 2]) == nullptr) continue;
    // What a click or a key press is for is a clause of aim (Click the
    // button to start: Щёлкните кнопку, чтобы начать).
    if (IsWord(words[1], "click") != 0 || IsWord(words[1], "double-click") != 0 || IsWord(words[1], "press") != 0 ||
        IsWord(words[1], "tap") != 0)
      continue;
    // The verb's own senses, where the entry is another word's (open:
    // открытый ... Vоткрыть).
    const char* verb = VerbSenses(act);
    char noun[kTranBufSize];
    if (verb == nullptr || !RegularActionReading(verb, noun)) continue;
    SetTranslation(to, "для"_w1251);
    SetWordClass(k, "P");
    to->entry_cls = 'P';
    to->agr[zq::kAgrCase] = zq::kCaseBitGenitive;
    // для is no "to" a verb before may govern (Enter the passphrase to
    // unlock: для разблокировки, not в разблокировку).
    zq::Put(to, zq::src::kPrepositionLetter, 0);
    SetTranslation(act, noun);
    SetWordClass(static_cast<short>(k + 1), "N");
    // As an -ing form's: the generation makes a verb's sense its act's noun.
    act->entry_cls = 'G';
    act->agr[zq::kAgrCase] = zq::kCaseBitGenitive;
    act->agr[zq::kAgrNumber] = 0;
    changed = true;
  }
  if (changed) RebuildSentence();
}

// An act named by an -ing form and two or more bare nouns after it: the
// nouns are its object, the last one their head (Error while changing
// database password: Ошибка при изменении пароля базы данных; Deleting
// theme file: Удаление файла темы), as they are after an article; without
// one the whole run, the act too, was read as one chain of nouns.
void CEnRuParser::ReadActObjectChain() {
  bool changed = false;
  for (short k = 1; k + 2 < word_count; ++k) {
    const in_word* act = words[k];
    if (act->entry_cls != 'G' || (cls_string[k] != 'N' && !(cls_string[k] == 'G' && k == 1))) continue;
    if (cls_string[k + 1] != 'N' || cls_string[k + 2] != 'N') continue;
    if (InsertNewWord(k + 1, 'T', "") == nullptr) break;
    changed = true;
    k = static_cast<short>(k + 2);
  }
  if (changed) RebuildSentence();
}

// An -ing form between a preposition and a noun phrase with no article
// names the act done to the thing (A tool for editing images: Инструмент
// для редактирования изображений; for encrypting this part: для
// шифрования этой части), not a participle that describes it (для
// изменивших изображений). An empty article after it makes the tables
// read the act and its object, as they do before "the". The -ing forms
// of a state or a manner describe their noun as adjectives do (for
// existing users: для существующих пользователей, in ascending order).
void CEnRuParser::ReadActAfterPreposition() {
  static constexpr const char* kStates[] = {"existing", "missing",   "remaining", "following", "matching",
                                            "running",  "pending",   "incoming",  "outgoing",  "corresponding",
                                            "upcoming", "waiting",   "working",   "leading",   "trailing",
                                            "surrounding", "preceding", "resulting", "containing", "supporting",
                                            "increasing", "decreasing", "underlying", "loading", "blinking",
                                            "playing", "ascending", "descending", "floating"};
  bool changed = false;
  for (short k = 2; k + 1 < word_count; ++k) {
    const in_word* act = words[k];
    if (cls_string[k - 1] != 'P' || act->entry_cls != 'G' || std::strchr("GAN", cls_string[k]) == nullptr) continue;
    if (act->mark == 'w') continue;
    // The object: adjectives, determiners, a noun.
    short n = static_cast<short>(k + 1);
    const bool article = cls_string[n] == 'T';
    while (n < word_count && std::strchr("ASOT", cls_string[n]) != nullptr) ++n;
    if (n >= word_count || std::strchr("Nn", cls_string[n]) == nullptr) continue;
    bool state = false;
    for (const char* s : kStates) state = state || IsWord(act, s) != 0;
    if (state) continue;
    // The act's noun, as an -ing form before an article is read.
    if (cls_string[k] != 'N') SetWordClass(k, "N");
    changed = true;
    if (article) continue;
    if (InsertNewWord(k + 1, 'T', "") == nullptr) break;
    k = static_cast<short>(n + 1);
  }
  if (changed) RebuildSentence();
}

// "on" or "at" before an event of a program's life or of an act names the
// moment something happens then: при and the prepositional (Show the
// column on startup: Показать столбец при запуске; on exit: при выходе;
// on error: при ошибке), not на.
void CEnRuParser::ReadOnOccasion() {
  using namespace zq::literals;
  static constexpr const char* kEvents[] = {"startup", "start-up", "exit", "login", "logon", "logout", "shutdown",
                                            "launch", "error", "errors", "failure", "completion",
                                            "close", "boot", "reboot", "restart"};
  bool changed = false;
  for (short k = 2; k + 1 < word_count; ++k) {
    in_word* on = words[k];
    if (cls_string[k] != 'P' || (IsWord(on, "on") == 0 && IsWord(on, "at") == 0)) continue;
    // The event, or a noun and the event it names (at system startup: при
    // запуске системы).
    short e = static_cast<short>(k + 1);
    // The noun may have been read as its adjective reading, as a modifier
    // is (system: системный); the event's owner is the noun all the same.
    const bool modifier = e + 1 < word_count && std::strchr("NV", cls_string[e + 1]) != nullptr &&
                          (cls_string[e] == 'N' || (cls_string[e] == 'A' && std::strchr("NA", words[e]->entry_cls) != nullptr &&
                                                    std::strchr(words[e]->tran, 'A') != nullptr));
    if (modifier) ++e;
    const in_word* event = words[e];
    if (std::strchr("NV", cls_string[e]) == nullptr) continue;
    bool known = false;
    for (const char* name : kEvents) known = known || IsWord(event, name) != 0;
    if (!known) continue;
    // Only the event alone: on startup, not on the startup disk; a
    // bracket may follow (at system startup [!noauto]).
    if (e + 1 < word_count && std::strchr("*P,.;:)C&", cls_string[e + 1]) == nullptr &&
        words[e + 1]->kind != zq::kDelimKind)
      continue;
    if (cls_string[e] != 'N') SetWordClass(e, "N");
    if (modifier && cls_string[e - 1] == 'A') {
      // A noun entry's own senses open its text, before the first part
      // letter (система;метод Aсистемный).
      in_word* owner = words[e - 1];
      char noun[kTranBufSize];
      const std::size_t n = std::min<std::size_t>(std::strcspn(owner->tran, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"), kTranBufSize - 1);
      std::memcpy(noun, owner->tran, n);
      noun[n] = '\0';
      if (n > 0) {
        SetTranslation(owner, noun);
        SetWordClass(static_cast<short>(e - 1), "N");
        owner->entry_cls = 'N';
        // Nor may the later passes read it as that adjective again.
        zq::Clear(owner, zq::src::kAdjectiveReading);
      }
    }
    SetTranslation(on, "при"_w1251);
    on->agr[zq::kAgrCase] = zq::kCaseBitPrepositional;
    on->var_count = 0;
    // при is no "on" the verb before may govern.
    zq::Put(on, zq::src::kPrepositionLetter, 0);
    changed = true;
  }
  if (changed) RebuildSentence();
}

// "If set to true" describes a setting by the value it is given: Russian
// says that the value is set (Если установлено значение true), the
// value kept as the program writes it, where word by word the verb took a
// subject of its own and to became к (Если установите к верному).
void CEnRuParser::ReadIfSetToValue() {
  using namespace zq::literals;
  if (word_count < 6) return;
  if (IsWord(words[1], "if") == 0 || IsWord(words[2], "set") == 0 || IsWord(words[3], "to") == 0) return;
  in_word* value = words[4];
  const bool literal = IsWord(value, "true") != 0 || IsWord(value, "false") != 0;
  if (!literal && cls_string[4] != 'H') return;
  if (std::strchr("*,", cls_string[5]) == nullptr && cls_string[5] != 'j') return;
  in_word* set = words[2];
  SetWordClass(2, "D");
  set->entry_cls = 'D';
  set->var_count = 0;
  SetTranslation(set, "установлено значение"_w1251);
  zq::enru::SetClass(words[3], zq::cls::kDeleted);
  if (literal) {
    // A name kept as written, as an unknown word is.
    SetWordClass(4, "#");
    value->entry_cls = '#';
    value->var_count = 0;
    SetTranslation(value, value->text);
  }
  RebuildSentence();
}

// check said of an option or a box of a dialog marks it, it does not
// test it: отметить (If this option is checked: Если этот параметр
// отмечен; Check this box: Отметьте это поле), where its first sense
// проверить stood. The option is its subject or its object, a few words
// away at most.
void CEnRuParser::ReadCheckedOption() {
  using namespace zq::literals;
  static constexpr const char* kMarked[] = {"option", "options", "box", "boxes", "checkbox", "checkboxes",
                                            "check box", "check boxes"};
  const auto marked = [](const in_word* w) {
    for (const char* m : kMarked)
      if (strcasecmp(w->text, m) == 0) return true;
    return false;
  };
  for (short k = 1; k < word_count; ++k) {
    in_word* check = words[k];
    if (IsWord(check, "check") == 0 && IsWord(check, "checked") == 0 && IsWord(check, "checks") == 0) continue;
    if (check->tran == nullptr || std::strstr(check->tran, "отметить"_w1251) == nullptr) continue;
    bool near = false;
    constexpr short kReach = 3;
    for (short j = static_cast<short>(k - kReach); j <= k + kReach && !near; ++j)
      if (j != k && j >= 1 && j < word_count && cls_string[j] == 'N' && marked(words[j])) near = true;
    if (!near) continue;
    SetTranslation(check, "отметить"_w1251);
    check->var_count = 0;
  }
  // A thing checked for faults is tested for them: на and the accusative
  // (Check the disk for errors: Проверьте диск на ошибки), not для.
  bool changed = false;
  for (short k = 1; k + 3 < word_count; ++k) {
    const in_word* check = words[k];
    if (cls_string[k] != 'V' || (IsWord(check, "check") == 0 && IsWord(check, "checks") == 0)) continue;
    // A box that is marked is no thing tested.
    if (check->tran != nullptr && std::strncmp(check->tran, "отметить"_w1251, std::strlen("отметить"_w1251)) == 0) continue;
    short f = static_cast<short>(k + 1);
    while (f < word_count && std::strchr("TAON", cls_string[f]) != nullptr) ++f;
    // The object first: check for updates says something else.
    if (f == k + 1 || f + 1 >= word_count || cls_string[f - 1] != 'N') continue;
    in_word* forWord = words[f];
    if (cls_string[f] != 'P' || IsWord(forWord, "for") == 0) continue;
    SetTranslation(forWord, "на"_w1251);
    forWord->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
    forWord->var_count = 0;
    zq::Put(forWord, zq::src::kPrepositionLetter, 0);
    changed = true;
  }
  if (changed) RebuildSentence();
}

// "see" that sends the reader to another place of the text or to a
// manual opens a sentence or stands after a comma or a bracket: Russian
// writes смотрите, as a manual does (See the manual pages: Смотрите
// справочные страницы; (see below): (смотрите ниже)), not увидьте. A label
// without a stop (See the full message) is a command and keeps the verb.
void CEnRuParser::ReadSeeReference() {
  using namespace zq::literals;
  bool changed = false;
  for (short k = 1; k + 1 < word_count; ++k) {
    in_word* see = words[k];
    if (IsWord(see, "see") == 0) continue;
    const auto before = static_cast<unsigned char>(cls_string[k - 1]);
    const bool opens = k == 1 && sentence_mark != '\n' && sentence_mark != '?';
    const bool inserted = k > 1 && (before == ',' || before == 'j' || before == '(' || before == ';');
    if (!opens && !inserted) continue;
    // What it sends to: a noun phrase, a name, or below and above.
    const in_word* next = words[k + 1];
    const auto after = static_cast<unsigned char>(cls_string[k + 1]);
    const bool place = IsWord(next, "below") != 0 || IsWord(next, "above") != 0;
    if (!place && std::strchr("TANnO#?H", after) == nullptr && after != "х"_c1251) continue;
    // Before a noun phrase it governs the accusative as a preposition does,
    // so the phrase is its object (смотрите справочную страницу).
    SetWordClass(k, place ? "D" : "P");
    see->entry_cls = place ? 'D' : 'P';
    if (!place) see->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
    SetTranslation(see, "смотрите"_w1251);
    // After a fixed phrase of one word's class that opens the line (For
    // more information, see ...) Russian sets no comma.
    if (k == 3 && cls_string[1] == 'D' && (before == ',' || before == 'j'))
      zq::enru::SetClass(words[2], zq::cls::kDeleted);
    // The dictionary's context senses (see below: смотреть ниже) no longer apply.
    see->var_count = 0;
    changed = true;
  }
  if (changed) RebuildSentence();
}

// Some verbs reach their object through a preposition in Russian where
// English names it directly or through one of its own: one contacts a
// person with связаться с (Contact your administrator: Свяжитесь с вашим
// администратором, not Свяжитесь ваш администратор), and in an interface
// one goes to a page or a tab by перейти к (Go to the next page:
// Перейдите к следующей странице, not Идите на). The preposition rides
// with the verb or stands as a word of its own.
void CEnRuParser::ReadGovernedObject() {
  using namespace zq::literals;
  struct Governed {
    const char* verb;     // the English verb, base form
    const char* through;  // the English preposition before the object, or null
    const char* russian;      // the Russian verb (and the preposition it carries)
    const char* preposition;  // a Russian preposition standing on its own, or null
    unsigned char case_bit;
    bool command_only;        // only as a command to the reader
  };
  static const Governed kGoverned[] = {
      {"contact", nullptr, "связаться"_w1251, "с"_w1251, zq::kCaseBitInstrumental, false},
      // One who goes to school or to the theatre still идёт в.
      {"go", "to", "перейти к"_w1251, nullptr, zq::kCaseBitDative, true},
      {"navigate", "to", "перейти к"_w1251, nullptr, zq::kCaseBitDative, false},
  };
  bool changed = false;
  for (short k = 1; k + 2 < word_count; ++k) {
    if (std::strchr("VZ", cls_string[k]) == nullptr) continue;
    in_word* verb = words[k];
    const Governed* found = nullptr;
    for (const Governed& g : kGoverned)
      if (strcasecmp(verb->text, g.verb) == 0) found = &g;
    if (found == nullptr) continue;
    if (found->command_only && k > 1 && IsWord(words[k - 1], "please") == 0 && cls_string[k - 1] != ',') continue;
    short object = static_cast<short>(k + 1);
    if (found->through != nullptr) {
      if (IsWord(words[object], found->through) == 0 || std::strchr("PB", cls_string[object]) == nullptr) continue;
      ++object;
    }
    if (object >= word_count || std::strchr("TAONnHEM", cls_string[object]) == nullptr) continue;
    SetWordClass(k, "V");
    changed = true;
    if (found->through != nullptr) {
      // The English preposition gives way to the Russian one the verb
      // carries, and its case then governs the object.
      zq::enru::SetClass(words[k + 1], zq::cls::kDeleted);
      SetTranslation(verb, found->russian);
      verb->agr[zq::kAgrCase] = found->case_bit;
      continue;
    }
    // A reflexive verb takes no object case of its own: the preposition
    // stands as a word, and the object takes its case as after any other.
    SetTranslation(verb, found->russian);
    verb->agr[zq::kAgrCase] = 0;
    in_word* p = InsertNewWord(k + 1, 'P', found->preposition, 'P');
    if (p == nullptr) continue;
    SetTranslation(p, found->preposition);
    p->agr[zq::kAgrCase] = found->case_bit;
    RebuildSentence();
  }
  if (changed) RebuildSentence();
}

// English puts no adjective before a verb: a base form after a describing
// adjective that opens a noun phrase is the noun it describes (Full
// update: Полное обновление, Previous boot: Предыдущая загрузка), not an
// infinitive.
void CEnRuParser::ReadNounAfterAdjective() {
  bool changed = false;
  for (short k = 2; k + 1 < word_count; ++k) {
    const short a = static_cast<short>(k - 1);
    if (cls_string[a] != 'A' || IsDeterminer(words[a]) || cls_string[k] != 'V') continue;
    in_word* w = words[k];
    if (IsSForm(w) || !HasNounReading(w->tran)) continue;
    // The phrase opens the line or follows an article, a preposition or
    // the verb whose object it is (Enable automatic update).
    if (std::strchr("*TPV,", cls_string[a - 1]) == nullptr) continue;
    if (std::strchr("*P,:", cls_string[k + 1]) == nullptr) continue;
    SetWordClass(k, "N");
    w->agr[zq::kAgrCase] = 0;
    changed = true;
  }
  if (changed) RebuildSentence();
}

// A possessive stands before its noun only: an -s form after it is the
// plural noun (Save your changes: Сохраните ваши изменения, not ваш
// изменяется; their updates: их обновления). her stays out: it is the
// object pronoun as well (let her decide).
void CEnRuParser::ReadNounAfterPossessive() {
  static constexpr const char* kPossessives[] = {"my", "your", "his", "its", "our", "their"};
  bool changed = false;
  for (short k = 2; k < word_count; ++k) {
    if (std::strchr("Vv", cls_string[k]) == nullptr) continue;
    bool possessive = false;
    for (const char* p : kPossessives) possessive = possessive || IsWord(words[k - 1], p) != 0;
    in_word* w = words[k];
    if (!possessive || !IsSForm(w) || !EndsInPluralS(w->text) || !HasNounReading(w->tran)) continue;
    SetWordClass(k, "N");
    w->agr[zq::kAgrNumber] = 1;
    w->agr[zq::kAgrCase] = 0;
    changed = true;
  }
  if (changed) RebuildSentence();
}

// A preposition takes a noun, never a verb's base form: a word after it
// that is a verb or a noun is the noun (For use with Windows: Для
// использования с Windows, not Для, использовать; ready for update).
// "to" takes the infinitive and stays out.
void CEnRuParser::ReadNounAfterPreposition() {
  static constexpr const char* kPrepositions[] = {"for", "with", "without", "of", "by", "in", "on", "after",
                                                  "before", "during", "from", "about", "under", "via"};
  bool changed = false;
  for (short k = 1; k + 2 < word_count; ++k) {
    if (cls_string[k] != 'P' || cls_string[k + 1] != 'V') continue;
    bool preposition = false;
    for (const char* p : kPrepositions) preposition = preposition || IsWord(words[k], p) != 0;
    if (!preposition) continue;
    in_word* w = words[k + 1];
    if (IsSForm(w) || !HasNounReading(w->tran)) continue;
    // What follows closes the phrase or begins another (for use with), a
    // dictionary's phrase of when or where too (Check for update on
    // startup: Проверить обновление при запуске, was для обновить).
    const bool phrase = cls_string[k + 2] == 'D' && words[k + 2]->mark == 'w';
    if (std::strchr("*P,:;)", cls_string[k + 2]) == nullptr && !phrase) continue;
    SetWordClass(static_cast<short>(k + 1), "N");
    w->agr[zq::kAgrCase] = 0;
    changed = true;
  }
  if (changed) RebuildSentence();
}

// ---- Helpers of the cases. ----

short CEnRuParser::FirstOfClass(short from, short end, unsigned char c) const {
  for (short k = from < 0 ? 0 : from; k < end && k < word_count; ++k)
    if (static_cast<unsigned char>(cls_string[k]) == c) return k;
  return end;
}

void CEnRuParser::Absorb(in_word* into, in_word* first, in_word* second) {
  if (into == nullptr) return;
  // A word named twice (e-1 is s when the match has two words) is folded once.
  in_word* folded[2] = {first, second != first ? second : nullptr};
  for (in_word* w : folded) {
    if (w == nullptr || w == into) continue;
    w->grp_cls = static_cast<char>(zq::cls::kDeleted);
    w->cls = static_cast<char>(zq::cls::kDeleted);
  }
  // The rebuild unlinks them (a blank group class keeps them alive); only
  // then are their links free for the new queue.
  RebuildSentence();
  for (in_word* w : folded) {
    if (w == nullptr || w == into) continue;
    enque1(&into->before, w);
  }
}

in_word* CEnRuParser::NewRuleWord(unsigned char cls, const char* text) {
  in_word* w = enque_word(nullptr, static_cast<char>(cls), text);
  if (w != nullptr) w->state = zq::kStateFixed;
  return w;
}

void CEnRuParser::InsertBefore(in_word* w, short pos) {
  if (w == nullptr) return;
  word_count = InsertWordBefore(queue, words, cls_string, w, pos);
}

void CEnRuParser::MoveBefore(short before, short from, short n) {
  word_count = MoveWordBlock(queue, words, cls_string, before, from, n);
}

void CEnRuParser::Exchange(short i, short j) { ExchangeWords(words, cls_string, i, j); }

void CEnRuParser::PrependPreText(in_word* w, const char* text) {
  if (w != nullptr) insfst(w->prefix_tran, sizeof w->prefix_tran, text);
}

// Russian sets a participle phrase after its noun off with commas, before
// it and, where the sentence goes on, after it (Файлы, созданные
// программой, удалены); English writes none. A participle alone after its
// noun gets none: it is no phrase. The commas ride with the phrase's first
// and last words, out of the sentence's own words, so that the participle
// still agrees with its noun and stays beside it.
void CEnRuParser::CommasAroundParticiplePhrase() {
  // Before a future (will be deleted) the tables leave the participle a
  // past form: a future after the phrase shows it is none.
  const auto willAt = [&](short pos) {
    for (short j = pos; j < word_count && j <= pos + 1; ++j)
      if (IsWord(words[j], "will") != 0) return true;
    return false;
  };
  for (short k = 2; k + 1 < word_count; ++k) {
    if (cls_string[k] != 'e' && cls_string[k] != 'E') continue;
    const auto noun = static_cast<unsigned char>(cls_string[k - 1]);
    if (noun != zq::cls::kNoun && noun != zq::cls::kNounPlural && noun != zq::cls::kUnknownCapital) continue;
    short end = static_cast<short>(k + 1);
    while (end < word_count && (cls_string[end] == 'P' || cls_string[end] == 'D')) ++end;
    if (end == k + 1) continue;
    if (cls_string[k] == 'E' && !willAt(end)) continue;
    in_word* first = words[k]->grp_first != nullptr ? words[k]->grp_first : words[k];
    in_word* last = words[end - 1]->grp_last != nullptr ? words[end - 1]->grp_last : words[end - 1];
    enque_dlm(&first->before, ',', 0);
    const auto after = static_cast<unsigned char>(cls_string[end]);
    if (after != zq::cls::kBound && after != ',' && after != ';') enque_dlm(&last->after, ',', 0);
    k = end;
  }
}

bool CEnRuParser::IsFieldLabel() {
  if (word_count < 3) return false;
  for (short k = 1; k + 1 < word_count; ++k) {
    const auto c = static_cast<unsigned char>(cls_string[k]);
    if (c == 'T' || c == 'R' || c == 'M' || c == ',' || IsWord(words[k], "please") != 0) return false;
  }
  return word_count <= 6;
}
