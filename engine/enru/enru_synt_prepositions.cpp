// The analysis's prepositions and adverbials: the case and Russian of a
// preposition by what it joins (to after a verb of writing or of moving,
// on at an event, for after search), spans and frequencies of time, and
// the fixed phrases a preposition opens (at least, up to, in order to).

#include <strings.h>

#include <algorithm>
#include <array>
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
#include "engine/enru/enru_synt_readings.h"
#include "engine/lookup/class_letters.h"
#include "engine/rules/case_actions.h"
#include "engine/rules/parser_base.h"

using namespace enru_synt;
using zq::EnList;
using zq::enru::WordInList;

// "left" or "right" closing what a verb of motion does, after the verb or
// its object, says where to: влево, вправо (Scroll left: Прокрутить влево;
// Move the layer right: Переместите слой вправо), not the adjective, which
// would go before the object's noun, nor a right one has. Aligning is no
// motion: Align left is по левому краю, which this leaves alone.
void CEnRuParser::ReadDirections() {
  if (!(sentence_words.MayHoldAny({"left", "right"}))) return;
  using namespace zq::literals;
  bool changed = false;
  for (short k = 2; k + 1 < word_count; ++k) {
    in_word* w = words[k];
    const bool left = IsWord(w, "left") != 0;
    if (!left && IsWord(w, "right") == 0) continue;
    if (std::strchr("*,;:P", cls_string[k + 1]) == nullptr) continue;
    // Back over the object, if any, to the verb.
    short v = static_cast<short>(k - 1);
    while (v > 1 && std::strchr("TANnHSIO", cls_string[v]) != nullptr) --v;
    if (!WordInList(words[v], EnList::motion_verb) || (v != 1 && cls_string[v] != 'V')) continue;
    SetWordClass(k, "D");
    w->entry_cls = 'D';
    SetTranslation(w, left ? "влево"_w1251 : "вправо"_w1251);
    changed = true;
  }
  if (changed) RebuildSentence();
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
  bool changed = false;
  for (short k = 1; k + 1 < word_count; ++k) {
    if (cls_string[k] != 'A' || cls_string[k + 1] != 'N') continue;
    if (IsWord(words[k], "every") == 0 && IsWord(words[k], "each") == 0) continue;
    if (k > 1 && cls_string[k - 1] == 'P') continue;
    // Opening the line the pair may be the subject (Each week has seven
    // days); a comma after it or every time marks it as when.
    const bool opening = k == 1 && cls_string[k + 2] != ',' && IsWord(words[k + 1], "time") == 0;
    if (opening) continue;
    if (const zq::WordLists::Item* u = zq::enru::WordMatch(words[k + 1], EnList::every_span)) {
      SetWordClass(k, "D");
      words[k]->entry_cls = 'D';
      SetListTranslation(words[k], EnList::every_span, *u);
      words[k]->var_count = 0;
      words[k]->state = zq::kStateFixed;
      SetTranslation(words[k + 1], "");
      zq::enru::SetClass(words[k + 1], zq::cls::kDeleted);
      changed = true;
    }
  }
  if (changed) RebuildSentence();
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
  const auto governing = [](const in_word* w) { return WordInList(w, EnList::attempt_word); };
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

// Whether a word may open a phrase whose first letters are marked: a
// word of the sentence whose first letter, folded to small as
// strncasecmp folds the Latin letters, is marked.
unsigned char FoldedFirst(const in_word* w) {
  auto c = static_cast<unsigned char>(w->text[0]);
  if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
  return c;
}
bool OpensPhrase(const in_word* w, const std::array<bool, 256>& opens) {
  return w != nullptr && w->kind == zq::kWordKind && opens[FoldedFirst(w)];
}
// The same for the one phrase whose first letter is `first`.
bool OpensPhrase(const in_word* w, char first) { return FoldedFirst(w) == static_cast<unsigned char>(first); }

}  // namespace

// Fixed phrases that word by word make no sense in Russian (at least: в
// менее всего, as well as: как хорошо как, up to 10 files: выше к 10
// файлам) and that a condition or a comma keeps out of the lexicon, where
// the others are entries the lookup combines (no longer, at the same
// time): the first word takes the Russian of the whole, the others go.
// "in order to" keeps its "to" for the clause of purpose the rules make of
// it (чтобы сохранить).
void CEnRuParser::ReadFixedPhrases() {
  using namespace zq::literals;
  static const FixedPhrase kPhrases[] = {
      {"as well as", 'C', ", а также"_w1251, 0},
      {"rather than", 'C', ", а не"_w1251, 0},

      {"up to date", 'A', "актуальный"_w1251, 0},
      {"up-to-date", 'A', "актуальный"_w1251, 0},
      {"up to", 'P', "до"_w1251, zq::kCaseBitGenitive},
      {"in order", ' ', ""_w1251, 0},
  };
  // Most words open no phrase: their first letter, folded as the match
  // folds it, is none of the phrases' first letters.
  static const std::array<bool, 256> kOpens = [] {
    std::array<bool, 256> opens{};
    for (const FixedPhrase& f : kPhrases) opens[static_cast<unsigned char>(f.english[0])] = true;
    return opens;
  }();
  bool changed = false;
  for (short k = 1; k + 1 < word_count; ++k) {
    if (!OpensPhrase(words[k], kOpens)) continue;
    for (const FixedPhrase& f : kPhrases) {
      if (!OpensPhrase(words[k], f.english[0])) continue;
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
  static const std::array<bool, 256> kOpensBound = [] {
    std::array<bool, 256> opens{};
    opens['a'] = true;
    return opens;
  }();
  for (short k = 1; k + 1 < word_count; ++k) {
    if (!OpensPhrase(words[k], kOpensBound)) continue;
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
  if (!(sentence_words.MayHoldAny({"once", "twice", "times"}))) return;
  using namespace zq::literals;
  bool changed = false;
  for (short k = 1; k + 2 < word_count; ++k) {
    in_word* count = words[k];
    const bool times = IsWord(count, "times") != 0 && k > 1 &&
                       (cls_string[k - 1] == 'S' || words[k - 1]->entry_cls == 'I');
    if (IsWord(count, "once") == 0 && IsWord(count, "twice") == 0 && !times) continue;
    in_word* per = words[k + 1];
    if (IsWord(per, "a") == 0 && IsWord(per, "an") == 0 && IsWord(per, "per") == 0) continue;
    in_word* span = words[k + 2];
    if (!zq::InList(span, zq::EnList::frequency_span) || cls_string[k + 2] != 'N') continue;
    if (times) {
      // After two, three, four the genitive singular (три раза), after
      // more the genitive plural (пять раз); the count is said as an
      // adverb that no agreement changes again.
      const bool few = zq::InList(words[k - 1], zq::EnList::few_times);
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
  bool changed = false;
  for (short k = 1; k + 3 < word_count; ++k) {
    in_word* from = words[k];
    if (cls_string[k] != 'P') continue;
    if (!WordInList(from, EnList::recent_span_preposition) || IsWord(words[k + 1], "the") == 0) continue;
    if (IsWord(words[k + 2], "last") == 0 && IsWord(words[k + 2], "past") == 0) continue;
    short s = static_cast<short>(k + 3);
    if (s + 1 < word_count && std::strchr("SH", cls_string[s]) != nullptr) ++s;
    in_word* span = words[s];
    if (cls_string[s] != 'N') continue;
    // The span, singular or plural (the last 7 days).
    const std::size_t n = strnlen(span->text, kWordTextMax);
    const bool isSpan = zq::InList(span, EnList::frequency_span) ||
                        (n > 1 && span->text[n - 1] == 's' && zq::InList(span->text, n - 1, EnList::frequency_span));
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

// Two words of commands that their first sense misreads: "auto" before a
// verb says how the act is done (Auto hide the panel: Автоматически
// скрыть панель, not Автоматический скрыть), and "now" closing a command
// asks for it at once (Restart now, Install now: Установить сейчас), where
// теперь would say that things have changed.
void CEnRuParser::ReadAutoAndNow() {
  if (!(sentence_words.MayHoldAny({"auto", "now"}))) return;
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
    if (!zq::InList(head, EnList::directed_act_stem)) continue;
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

// An -ing form between a preposition and a noun phrase with no article
// names the act done to the thing (A tool for editing images: Инструмент
// для редактирования изображений; for encrypting this part: для
// шифрования этой части), not a participle that describes it (для
// изменивших изображений). An empty article after it makes the tables
// read the act and its object, as they do before "the". The -ing forms
// of a state or a manner describe their noun as adjectives do (for
// existing users: для существующих пользователей, in ascending order).
void CEnRuParser::ReadActAfterPreposition() {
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
    if (WordInList(act, EnList::state_participle)) continue;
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
    if (!WordInList(event, EnList::program_event)) continue;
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

// "see" that sends the reader to another place of the text or to a
// manual opens a sentence or stands after a comma or a bracket: Russian
// writes смотрите, as a manual does (See the manual pages: Смотрите
// справочные страницы; (see below): (смотрите ниже)), not увидьте. A label
// without a stop (See the full message) is a command and keeps the verb.
void CEnRuParser::ReadSeeReference() {
  if (!(sentence_words.MayHold("see"))) return;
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
