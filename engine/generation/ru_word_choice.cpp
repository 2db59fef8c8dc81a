// The Russian generator's first step: the class-tagged variant of each word,
// and the analysis of the chosen Russian text (its grammar, paradigm,
// reflexive ending and, for verbs, aspect) that the form builders work from.

#include <strings.h>

#include <cstring>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/en_ru_gram.h"
#include "common/gram_text.h"
#include "common/graminfo.h"
#include "common/kept_name.h"
#include "common/misc_heap.h"
#include "common/misc_text.h"
#include "common/word_queue.h"
#include "dictionary/dic_sys.h"
#include "dictionary/dic_word_char.h"
#include "engine/core/engine.h"
#include "engine/generation/gener_text.h"
#include "engine/generation/generator_base.h"
#include "engine/generation/ru_gener_bits.h"

using namespace zq::literals;
using namespace zq::gen;

namespace {

constexpr unsigned char kUnknownCapital = "Й"_c1251;
constexpr unsigned char kRoleNominative = "И"_c1251;
constexpr unsigned char kRoleI = "и"_c1251;
constexpr const char* kSja = "ся"_w1251;
// An entry text of the Russian chain, copied out of the library's buffer.
constexpr std::size_t kEntrySize = 2049;

bool IsAsciiLetter(char c) { return _isalpha(static_cast<unsigned char>(c)) != 0; }

// Where the text of a variant that starts at p ends: at an ASCII letter that
// starts the next variant (a letter and a digit are a sense code, a letter
// and ')' a subject label), at '#' or '\'. Braces and brackets are passed
// over whole; a combination (or a 'W' inside the text) runs to its '/' and
// ends after it unless a further meaning follows.
const char* VariantEnd(const char* p, bool combination) {
  bool skipToSlash = combination;
  while (*p != '\0') {
    if (skipToSlash || *p == 'W') {
      skipToSlash = false;
      const char* slash = std::strchr(p, '/');
      if (slash == nullptr) return p + std::strlen(p);
      p = slash + 1;
      if (*p != ';') return p;
      continue;
    }
    // The Russian text, most of a field, holds none of the marks looked for.
    if (static_cast<unsigned char>(*p) >= 0x80) {
      ++p;
      continue;
    }
    if (*p == '{' || *p == '[') {
      const char* close = std::strchr(p, *p == '{' ? '}' : ']');
      p = close != nullptr ? close + 1 : p + std::strlen(p);
      continue;
    }
    if (IsAsciiLetter(*p)) {
      if (_isdigit(static_cast<unsigned char>(p[1]))) {
        p += 2;
        if (*p != '\0') ++p;
        continue;
      }
      if (p[1] == ')') {
        p += 2;
        continue;
      }
      return p;
    }
    if (*p == '#' || *p == '\\') return p;
    ++p;
  }
  return p;
}

// Whether the text holds a ';' outside braces.
bool HasMeaningOutsideBraces(const char* t) {
  int depth = 0;
  for (; *t != '\0'; ++t) {
    if (*t == '{') ++depth;
    if (*t == '}' && depth > 0) --depth;
    if (*t == ';' && depth == 0) return true;
  }
  return false;
}

void FreeChoiceTexts(in_word* w) {
  for (int i = 0; i < kChoiceAlloc; ++i) {
    release_word_block(w->choices[i].text);
    w->choices[i] = in_choice{};
  }
}

bool OneOf(char c, const char* set) { return c != '\0' && std::strchr(set, c) != nullptr; }

// Cuts the translation at its first `mark` and reads the grammar text after
// it (mode 0) under the class; the rest becomes the translation when the
// text was grammar alone or text follows it. Whether there was grammar.
bool ReadBracketGrammar(in_word* w, char cls) {
  char* t = OwnTranslation(w);
  char* open = std::strchr(t, '[');
  if (open == nullptr) return false;
  bool leading = open == t;
  char grammar[kTranBufSize];
  strncpy0(grammar, open, kTranBufMax);
  *open = '\0';
  const char* rest = er_get_wgram(0, grammar, w, static_cast<unsigned char>(cls));
  if (rest != nullptr && (leading || *rest != '\0')) SetTranText(w, rest);
  w->state = zq::kStateGrammarRead;
  return true;
}

// The grammar that follows a generated word's text: the translation moves
// past what the reader took (a bracketed grammar text, a preposition's case
// letters).
void ReadGrammarAfterText(in_word* w) {
  char* t = OwnTranslation(w);
  char* rest = er_get_rgram_gt(t, w);
  if (rest != nullptr && rest != t && rest >= t && rest <= t + std::strlen(t)) SetTranText(w, rest);
}

}  // namespace

const char* CRuGener::FindRussian(const char* key, short mode) {
  auto* sys = static_cast<CDicSys*>(dic_sys);
  if (sys == nullptr || key == nullptr || key[0] == '\0') return nullptr;
  if (const std::uint32_t changes = DicSysChanges(sys); russian_cache.empty() || changes != russian_cache_changes) {
    russian_cache.assign(kRussianSlots, RussianSlot{});
    russian_cache_changes = changes;
  }
  const std::size_t length = std::strlen(key);
  std::uint32_t hash = 2166136261u ^ static_cast<std::uint16_t>(mode);
  for (std::size_t i = 0; i < length; ++i) hash = (hash ^ static_cast<unsigned char>(key[i])) * 16777619u;
  RussianSlot& slot = russian_cache[hash % kRussianSlots];
  if (slot.used && slot.mode == mode && slot.key.size() == length && std::memcmp(slot.key.data(), key, length) == 0)
    return slot.found ? slot.text.c_str() : nullptr;
  DicSetCurrent(sys, kDicChainRussian, 0);
  const char* found = DicQueFind(sys, kDicChainRussian, key, mode, 0);
  slot.used = true;
  slot.mode = mode;
  slot.key.assign(key, length);
  slot.found = found != nullptr;
  if (found != nullptr) slot.text.assign(found);
  return found;
}

namespace {

// The entry found, copied; the class letter after its '*' goes to the
// word's part-of-speech code, and its bracketed grammar is read. The text
// after the grammar (a verb's aspect partner); null when the entry carries
// no grammar of its own (a reverse bilingual entry), which tells nothing
// about the Russian word.
const char* ReadRussianEntry(const char* found, char* copy, in_word* w, char cls) {
  if (found == nullptr) return nullptr;
  strncpy0(copy, found, kEntrySize - 1);
  char* star = std::strchr(copy, '*');
  if (star == nullptr || star[1] == '\0' || star[2] != '[') return nullptr;
  w->gen_flag = static_cast<unsigned char>(star[1]);
  return er_get_wgram(0, star + 2, w, static_cast<unsigned char>(cls));
}

// A partner text usable as a Russian verb: its first word, when it begins
// with a Russian letter; empty otherwise.
void PartnerWord(const char* after, char* out) {
  out[0] = '\0';
  if (after == nullptr || !isruansialpha(static_cast<unsigned char>(after[0]))) return;
  std::size_t n = 0;
  while (after[n] != '\0' && (isruansialpha(static_cast<unsigned char>(after[n])) || after[n] == '-') &&
         n < static_cast<std::size_t>(kTranBufMax))
    ++n;
  std::memcpy(out, after, n);
  out[n] = '\0';
}

}  // namespace

namespace {

using namespace zq::literals;

// The nouns of action Russian makes of an infinitive, in the order tried:
// an ending the infinitive loses and the endings its noun may take. Before
// -ение a consonant of an -ить verb may alternate (переместить:
// перемещение, установить: установление), which is tried first.
struct ActionNounRule {
  const char* verbEnd;
  const char* nounEnds[3];
  bool alternates;
};

const ActionNounRule kActionNounRules[] = {
    {"ировать"_w1251, {"ация"_w1251, "ирование"_w1251, "ировка"_w1251}, false},
    {"овать"_w1251, {"ование"_w1251, "ация"_w1251, nullptr}, false},
    {"оить"_w1251, {"ойка"_w1251, "оение"_w1251, nullptr}, false},
    // запустить: запуск, пропустить: пропуск.
    {"стить"_w1251, {"щение"_w1251, "ск"_w1251, "стка"_w1251}, false},
    {"ить"_w1251, {"ение"_w1251, "ка"_w1251, nullptr}, true},
    {"ывать"_w1251, {"ывание"_w1251, nullptr, nullptr}, false},
    {"ивать"_w1251, {"ивание"_w1251, nullptr, nullptr}, false},
    // An imperfective of an -ить verb names its act as the perfective
    // does (завершать: завершение).
    {"ать"_w1251, {"ание"_w1251, "ка"_w1251, "ение"_w1251}, false},
    {"ять"_w1251, {"яние"_w1251, "ение"_w1251, nullptr}, false},
    {"еть"_w1251, {"ение"_w1251, nullptr, nullptr}, false},
    // открыть: открытие, закрыть: закрытие.
    {"ыть"_w1251, {"ытие"_w1251, nullptr, nullptr}, false},
    // извлечь: извлечение, пересечь: пересечение.
    {"ечь"_w1251, {"ечение"_w1251, nullptr, nullptr}, false},
};

// The consonants before -ить that alternate before -ение: a labial takes
// л after it, ст becomes щ, д жд, т щ.
const struct {
  const char* from;
  const char* to;
} kIenieAlternations[] = {{"б"_w1251, "бл"_w1251}, {"в"_w1251, "вл"_w1251}, {"м"_w1251, "мл"_w1251},
                          {"п"_w1251, "пл"_w1251}, {"ф"_w1251, "фл"_w1251}, {"ст"_w1251, "щ"_w1251},
                          {"д"_w1251, "жд"_w1251}, {"т"_w1251, "щ"_w1251}};

}  // namespace

namespace {

bool EndsWithAscii(const char* text, const char* end) {
  const std::size_t n = std::strlen(text), m = std::strlen(end);
  return n >= m && strcasecmp(text + n - m, end) == 0;
}

}  // namespace

// The noun of the act an infinitive names, written into `noun`; false when
// the Russian dictionary holds none of the shapes tried.
bool CRuGener::ActionNounOf(const char* infinitive, char* noun) {
  char verb[kTranBufSize];
  strncpy0(verb, infinitive, kTranBufMax);
  std::size_t n = std::strlen(verb);
  // A reflexive infinitive names the same act.
  if (n < 5) return false;
  if (EndsWith(verb, "ся"_w1251)) verb[n -= 2] = '\0';
  if (!EndsWith(verb, "ть"_w1251) && !EndsWith(verb, "чь"_w1251)) return false;
  char key[kTranBufSize + 2];
  const auto tryNoun = [&](std::size_t stemLen, const char* middle, const char* end) {
    const std::size_t m = std::strlen(middle), e = std::strlen(end);
    if (stemLen + m + e + 3 > sizeof key) return false;
    std::memcpy(key, verb, stemLen);
    std::memcpy(key + stemLen, middle, m);
    std::memcpy(key + stemLen + m, end, e);
    std::memcpy(key + stemLen + m + e, "*N", 3);
    if (FindRussian(key, 1) == nullptr) return false;
    key[stemLen + m + e] = '\0';
    strncpy0(noun, key, kTranBufMax);
    return true;
  };
  // The verbs of -становить name the act of software by -ка (установка,
  // остановка), where -ление is an abstract of its own (установление:
  // establishment); восстановить has no -ка and keeps восстановление.
  if (EndsWith(verb, "становить"_w1251) && tryNoun(n - 3, "ка"_w1251, "")) return true;
  for (const ActionNounRule& rule : kActionNounRules) {
    if (!EndsWith(verb, rule.verbEnd)) continue;
    const std::size_t stem = n - std::strlen(rule.verbEnd);
    if (stem < 2) return false;
    for (const char* nounEnd : rule.nounEnds) {
      if (nounEnd == nullptr) break;
      if (rule.alternates && nounEnd == rule.nounEnds[0]) {
        for (const auto& a : kIenieAlternations) {
          const std::size_t f = std::strlen(a.from);
          if (stem > f && std::memcmp(verb + stem - f, a.from, f) == 0 && tryNoun(stem - f, a.to, nounEnd))
            return true;
        }
      }
      if (tryNoun(stem, "", nounEnd)) return true;
    }
    // A verb made of its noun names its act by the noun itself
    // (просмотреть: просмотр, обменять: обмен), which only the dictionary
    // can tell; a short stem is too often some other word.
    constexpr std::size_t kNounStem = 5;
    if (!rule.alternates && stem >= kNounStem && (EndsWith(rule.verbEnd, "еть"_w1251) ||
                                                  EndsWith(rule.verbEnd, "ять"_w1251) ||
                                                  std::strcmp(rule.verbEnd, "ать"_w1251) == 0))
      return tryNoun(stem, "", "");
    return false;
  }
  return false;
}

// The genitive of a noun form the dictionary wrote as a verb's object (the
// accusative: обновления, файлы), in `out`; false when the form is no
// such noun.
bool CRuGener::ObjectGenitive(const char* object, char* out) {
  RuWordAnalysis found[8];
  const short count = FindSrcFlex(object, found, 8);
  for (short i = 0; i < count; ++i) {
    const RuWordAnalysis& a = found[i];
    if (a.cls != 'N' || (zq::GrGet(a.gram, zq::kGrCaseSet) & kCaseBitAccusative) == 0) continue;
    // An animate object's accusative is its genitive already.
    if (zq::GrTest(a.gram, zq::kGrAnimate)) return false;
    const short number = zq::GrTest(a.gram, zq::kGrPlural) ? 1 : 0;
    const short gender = static_cast<short>(zq::GrTest(a.gram, zq::kGrMasculine) + 2 * zq::GrTest(a.gram, zq::kGrFeminine));
    GRAMINFO gram{};
    if (DefineParadigm(a.lemma, 'N', &gram, gender) == kNoParadigm) return false;
    return GetNounForm(a.lemma, out, &gram, gender, number, x_case(kCaseBitGenitive)) != nullptr;
  }
  return false;
}

bool CRuGener::TakeActionNoun(in_word* w) {
  char verb[kTranBufSize];
  strncpy0(verb, OwnTranslation(w), kTranBufMax);
  if (std::strchr(verb, ';') != nullptr) return false;
  // A phrase of the act and its object (Installing updates: установить
  // обновления) names the act and puts the object in the genitive
  // (установка обновлений).
  char object[kTranBufSize] = "";
  if (char* space = std::strchr(verb, ' '); space != nullptr) {
    if (std::strchr(space + 1, ' ') != nullptr || !isruansilower(static_cast<unsigned char>(space[1]))) return false;
    strncpy0(object, space + 1, kTranBufMax);
    *space = '\0';
  }
  // The noun sense the entry gave may end like an infinitive (печать,
  // область): it is the act's noun already, not a verb to make one of
  // (печать is no печка).
  const std::size_t len = std::strlen(verb);
  if (len + 3 > sizeof verb) return false;
  std::memcpy(verb + len, "*N", 3);
  const bool isNoun = FindRussian(verb, 1) != nullptr;
  verb[len] = '\0';
  if (isNoun) return false;
  char noun[kTranBufSize];
  if (!ActionNounOf(verb, noun)) {
    // A perfective that makes no noun of its own (скачать) names its act
    // by its imperfective partner's (скачивать: скачивание).
    std::memcpy(verb + len, "*V", 3);
    const char* found = FindRussian(verb, 1);
    if (found == nullptr) return false;
    char copy[kEntrySize];
    // The entry's grammar is read into a scratch word: this one stays a noun.
    in_word scratch = *w;
    char partner[kTranBufSize];
    PartnerWord(ReadRussianEntry(found, copy, &scratch, 'V'), partner);
    if (partner[0] == '\0' || !ActionNounOf(partner, noun)) return false;
  }
  if (object[0] != '\0') {
    char genitive[kParadigmBufSize];
    if (!ObjectGenitive(object, genitive)) return false;
    const std::size_t a = std::strlen(noun), b = std::strlen(genitive);
    if (a + 1 + b > static_cast<std::size_t>(kTranBufMax)) return false;
    noun[a] = ' ';
    std::memcpy(noun + a + 1, genitive, b + 1);
  }
  SetTranText(w, noun);
  return true;
}

const char* CRuGener::FindRussianKey(in_word* w, char cls) {
  char* t = OwnTranslation(w);
  std::size_t n = std::strlen(t);
  if (n + 2 > static_cast<std::size_t>(kTranBufMax)) return nullptr;
  t[n] = '*';
  t[n + 1] = cls;
  t[n + 2] = '\0';
  const char* found = FindRussian(t, 1);
  t[n] = '\0';
  return found;
}

short CRuGener::SelectVariant(in_word* w, short) {
  cur_cls = w->cls;
  if (static_cast<unsigned char>(w->cls) == kUnknownCapital) {
    cur_cls = w->entry_cls;
    if (w->entry_cls == 'N' && Has(w, src::kProperNoun)) {
      if (Has(w, src::kFlagZ)) w->feat = static_cast<char>(kRoleNominative);
    } else if (Has(w, sem::kName)) {
      if (!Has(w, src::kFlagZ)) {
        w->state = zq::kStateNew;
      } else {
        w->entry_cls = 'N';
        w->feat = static_cast<char>(kRoleNominative);
      }
    }
  }
  if (cur_cls == 'V' && w->entry_cls == 'z') Number(w) = 0;
  char* field = OwnTranslation(w);
  if (cur_cls == 'G' || cur_cls == 'F') {
    if (char* at = std::strchr(field, cur_cls))
      w->tran = at;
    else
      cur_cls = 'V';
  } else if (cur_cls == 'E' || cur_cls == 'e' || (cur_cls == 'A' && w->entry_cls == 'F')) {
    cur_cls = 'V';
  }

  if (w->choices == nullptr) {
    w->choices = static_cast<in_choice*>(new_word_block(kChoiceAlloc * sizeof(in_choice)));
    if (w->choices == nullptr) return 1;
  } else {
    FreeChoiceTexts(w);
  }
  const char* p = field;
  for (int i = 0; i < kChoiceCount && *p != '\0' && *p != '\\'; ++i) {
    in_choice& r = w->choices[i];
    const char* start = p;
    if (*p == 'W' && (IsAsciiLetter(p[1]) || p[1] == '#')) {
      r.kind = kChoiceKindCombination;
      ++p;
    }
    if (IsAsciiLetter(*p) || *p == '#') {
      r.cls = *p++;
      if (*p == '.') ++p;
    }
    const char* end = VariantEnd(p, r.kind == kChoiceKindCombination);
    std::size_t n = static_cast<std::size_t>(end - p);
    if (n > 0 && (p[n - 1] == ';' || p[n - 1] == ' ' || p[n - 1] == '/')) --n;
    r.text = static_cast<char*>(new_word_block(n + 1));
    if (r.text != nullptr) {
      std::memcpy(r.text, p, n);
      r.text[n] = '\0';
      r.used = 1;
    }
    p = end == start ? end + 1 : end;
  }

  // An English -ing form read as a noun takes the noun senses of its own
  // headword (saving: сохранение), and its verb's noun only where that
  // noun shares its stem with one of the verb's senses and so names the
  // act (export: экспорт, filter: фильтр), not a thing of its own
  // (collect: a prayer, remove: a degree, copy: копия): otherwise it names the verb's act (see
  // TakeActionNoun).
  bool verbsNounOnly = cur_cls == 'N' && w->entry_cls == 'G' && w->lemma != nullptr &&
                       !EndsWithAscii(w->lemma, "ing");
  if (verbsNounOnly) {
    const char* noun = nullptr;
    for (int i = 0; i < kChoiceCount && noun == nullptr; ++i)
      if (w->choices[i].used && w->choices[i].cls == 'N' && w->choices[i].text != nullptr) noun = w->choices[i].text;
    for (int i = 0; i < kChoiceCount && noun != nullptr && verbsNounOnly; ++i) {
      const in_choice& r = w->choices[i];
      if (r.used && r.cls != 'N' && r.text != nullptr && std::strlen(noun) >= 5 && std::strncmp(r.text, noun, 5) == 0)
        verbsNounOnly = false;
    }
  }
  int chosen = -1;
  for (int i = 0; i < kChoiceCount && !verbsNounOnly; ++i) {
    const in_choice& r = w->choices[i];
    if (r.used && (r.cls == cur_cls || (cur_cls == 'N' && r.cls == 'n'))) {
      chosen = i;
      break;
    }
  }
  if (chosen >= 0) {
    if (cur_cls == 'A' && w->mark == '=') {
      w->state = zq::kStateFixed;
      w->mark = 0;
    }
  } else {
    chosen = 0;
    w->choices[0].cls = cur_cls;
    w->sel_flag |= 1;
  }
  in_choice& r = w->choices[chosen];
  if (r.cls == 'n') {
    r.cls = 'N';
    Number(w) = 1;
  }
  w->variant = static_cast<unsigned char>(chosen);
  if (r.text != nullptr) SetTranText(w, r.text);
  w->sel_info = r.value;
  if (r.kind == kChoiceKindCombination) w->sel_flag |= 2;
  if (settings != nullptr && settings->auto_lex != 0 && r.text != nullptr && HasMeaningOutsideBraces(r.text))
    w->variant_flag = 1;
  return 1;
}

bool CRuGener::MarkAdjFlex(in_word* w) {
  Gender(w) = 1;
  if (!HasParadigm(w)) {
    w->state = zq::kStateFixed;
    return false;
  }
  char* t = OwnTranslation(w);
  if (tran_len < 0 || static_cast<std::size_t>(tran_len) > std::strlen(t)) tran_len = static_cast<short>(std::strlen(t));
  if (tran_len >= 2 && IsRuAdjNormFlex(t)) {
    saved_end[0] = t[tran_len - 2];
    saved_end[1] = t[tran_len - 1];
    t[tran_len - 2] = '*';
    t[tran_len - 1] = 'A';
  } else if (tran_len + 2 <= kTranBufMax) {
    t[tran_len] = '*';
    t[tran_len + 1] = 'A';
    t[tran_len + 2] = '\0';
  }
  return true;
}

void CRuGener::GenerUnknownWord(in_word* w) {
  if (w->tran == nullptr || w->tran[0] == '\0') w->state = zq::kStateNew;
}

short CRuGener::DefineTranWords(in_word* head, in_word* w, short fallback, char combinationCls, short combination,
                                char roleMarker) {
  if (head != w || w == nullptr) return 0;
  if (w->mark != 'w') w->id = 0;
  cur_cls = GenCls(w);
  char* t = OwnTranslation(w);
  if (t[0] == 'W' || combinationCls == 'W' || combination) {
    cur_cls = GetTranWc(engine, w, w);
    if (cur_cls == 0) return 0;
  }
  if (cur_cls == 'N' && w->entry_cls == 'A' && (w->mark == 'w' || w->mark == 'W')) {
    cur_cls = w->cls = 'A';
    Case(w) = 0;
  }

  bool lookup = true;
  switch (cur_cls) {
    case '#':
      if (settings != nullptr && settings->Translit != 0) {
        if (OwnTranslation(w)[0] == '\0')
          w->state = zq::kStateNew;
        else
          cur_cls = w->cls = 'N';
      }
      if (Gender(w) == 0) Gender(w) = 1;
      Person(w) = 3;
      break;
    case 'A':
    case 'E':
    case 'F':
    case 'G':
    case 'V':
    case 'v':
      if (cur_cls != 'A' || (fallback && OneOf(w->entry_cls, "EeVFG"))) return DefineVerb(w, cur_cls, fallback, roleMarker);
      if (OneOf(w->entry_cls, "#?H")) {
        w->state = zq::kStateLookAgain;
        lookup = false;
      } else if (w->entry_cls == 'I' || std::strlen(OwnTranslation(w)) < 3) {
        lookup = false;
      } else {
        if (!fallback) w->entry_cls = 'A';
        lookup = HasParadigm(w);
      }
      break;
    case 'D':
      if (w->entry_cls == 'P') ReadGrammarAfterText(w);
      if (!fallback) w->entry_cls = 'D';
      lookup = false;
      break;
    case 'J':
    case 'f':
      if (w->entry_cls == 'P' && isruansiupper(static_cast<unsigned char>(OwnTranslation(w)[0]))) w->cls = 'P';
      ReadGrammarAfterText(w);
      lookup = false;
      break;
    case 'L':
      Person(w) = 3;
      Gender(w) = 1;
      lookup = false;
      break;
    case 'M':
    case 'O':
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
    case 'p':
    case 'r':
    case 'x':
    case 'y':
      ReadGrammarAfterText(w);
      if (w->cls == 'P' && Aspect(w) != 0 && Has(w, ru::kFlagO)) Aspect(w) = 0;
      if (w->cls == 'x' && Has(w, src::kFlagSmallS)) Person(w) = 3;
      lookup = false;
      break;
    case 'N':
      if (w->entry_cls == '#' || w->entry_cls == '?' || zq::IsKeptName(w)) {
        w->state = zq::kStateLookAgain;
        return 1;
      }
      if (FlagH(w) == 0) Case(w) = 0;
      Person(w) = 3;
      // A source noun phrase whose Russian is an adverb of manner (in
      // English: по-английски) keeps its form: a guessed paradigm would
      // decline it (по-английскиом).
      if (StartsWith(OwnTranslation(w), "по-"_w1251)) {
        w->paradigm = kNoParadigm;
        lookup = false;
      }
      // An act whose verb makes no noun the dictionary knows keeps its
      // infinitive as written: a paradigm guessed from its last letters
      // would decline it into no word at all (при отвечати).
      if (w->entry_cls == 'G' && !TakeActionNoun(w)) {
        const char* verb = OwnTranslation(w);
        const bool infinitive = std::strchr(verb, ' ') == nullptr && std::strchr(verb, ';') == nullptr &&
                                (EndsWith(verb, "ть"_w1251) || EndsWith(verb, "ться"_w1251) ||
                                 EndsWith(verb, "чь"_w1251));
        if (infinitive && FindRussianKey(w, 'N') == nullptr) {
          w->paradigm = kNoParadigm;
          lookup = false;
        }
      }
      break;
    case 'd':
      w->cls = 'D';
      lookup = false;
      break;
    case 'n':
      cur_cls = w->cls = 'N';
      break;
    default:
      lookup = false;
      break;
  }

  if (std::strchr(OwnTranslation(w), '[') != nullptr) ReadBracketGrammar(w, cur_cls);
  if (w->cls == 'f' && Has(w, src::kFlagSmallW))
    Gender(w) = static_cast<unsigned char>(Has(w, src::kMasculine) + 2 * Has(w, src::kFeminine));

  t = OwnTranslation(w);
  if (!lookup || t[0] == '\0' || w->paradigm != 0 || !zq_dict_is_valid_ru_word_begin(t)) return 1;

  // A term that adjectives open (адресная книга) is the paradigm of its
  // noun: the dictionary knows книга, and a guess from the whole text would
  // take the gender of its last letters alone.
  LeadCut lead(t, cur_cls == 'N' ? AdjectiveLead(t) : 0);
  TailCut tail = cur_cls == 'N' ? TailCut(t, NounFirstTail(t)) : TailCut(t, cur_cls);
  tran_len = static_cast<short>(std::strlen(t));
  char entry[kEntrySize];
  const char* found = nullptr;
  if (cur_cls == 'A') {
    if (MarkAdjFlex(w)) {
      found = FindRussian(t, 1);
      if (found != nullptr) strncpy0(entry, found, kEntrySize - 1);
      // The ending was replaced by the marker when the key kept the text's
      // length; otherwise the marker follows the text.
      if (std::strlen(t) == static_cast<std::size_t>(tran_len) && tran_len >= 2) {
        t[tran_len - 2] = saved_end[0];
        t[tran_len - 1] = saved_end[1];
      }
      t[tran_len] = '\0';
      saved_end[0] = saved_end[1] = ' ';
    }
  } else {
    found = FindRussianKey(w, cur_cls);
    if (found != nullptr) strncpy0(entry, found, kEntrySize - 1);
  }
  char copy[kEntrySize];
  // An entry without grammar of its own still says that the Russian word
  // exists: the kernel's paradigm is then no guess, whatever its length.
  const bool known = found != nullptr;
  if (known && ReadRussianEntry(entry, copy, w, cur_cls) != nullptr) {
    if (cur_cls == 'A') {
      Gender(w) = 1;
      Case(w) = 0;
    }
    w->state = zq::kStateSettled;
    tail.Restore(w, tail.HadBlank());
    lead.Restore(w);
    return 1;
  }
  if (cur_cls == 'A') {
    Gender(w) = 1;
    if (w->paradigm == 0) w->paradigm = DefineAdjParadigm(t, &w->gram);
  } else if (cur_cls == 'N') {
    if (settings == nullptr || (settings->auto_rus == 0 && !known) || w->paradigm != 0 || (tran_len < 4 && !known)) {
      w->paradigm = kNoParadigm;
    } else {
      w->paradigm = DefineParadigm(t, 'N', &w->gram, Gender(w));
      Gender(w) = w->paradigm == kNoParadigm ? 1 : static_cast<unsigned char>(GetGender1(&w->gram));
    }
    Person(w) = 3;
  }
  tail.Restore(w, tail.HadBlank());
  lead.Restore(w);
  return 0;
}

short CRuGener::DefineVerb(in_word* w, char cls, short fallback, char roleMarker) {
  (void)fallback;
  // The aspect the analysis asked for; reading the Russian entry below
  // replaces it with the entry's own.
  const bool askedPerfective = Aspect(w) != 0;
  const bool askedPastPassive = w->agr[zq::kAgrPassive] != 0 && Tense(w) == 1;
  // A past participle before its noun comes as an adjective, without the
  // passive mark of one after être.
  const bool askedAttributive = cls == 'A' && Tense(w) == 1 && OneOf(w->entry_cls, "Ee");
  if (cls == 'A' && Tense(w) == 1 && OneOf(w->entry_cls, "Ee")) {
    Aspect(w) = 1;
    FlagV(w) = 1;
  }
  if (std::strchr(OwnTranslation(w), '[') != nullptr) {
    ReadBracketGrammar(w, cls);
    Case(w) = static_cast<unsigned char>(Get(w, src::kGovernedCases));
    if (Has(w, ru::kFlagSmallC)) Clear(w, src::kDativeObject);
  }
  char* t = OwnTranslation(w);
  bool tookPerfective = false;
  if (char* bar = std::strchr(t, '|')) {
    if (Aspect(w) == 1) {
      SetTranText(w, bar + 1);
      tookPerfective = true;
    } else {
      *bar = '\0';
    }
  }
  t = OwnTranslation(w);
  TailCut tail(t, cls);
  tran_len = static_cast<short>(std::strlen(t));
  if (cls != 'E' && cls != 'v' && !Has(w, src::kFlagSmallN)) Gender(w) = 1;
  if (w->entry_cls == 'Z' && Person(w) == 0 && (Flags(w) & ~0x04u) != 0) Number(w) = 0;

  char entry[kEntrySize];
  const char* found = nullptr;
  if (t[0] != '\0' && HasParadigm(w) && zq_dict_is_valid_ru_word_begin(t)) {
    found = FindRussianKey(w, 'V');
    if (found == nullptr && EndsWith(t, kSja) && tran_len > 2) {
      // Reflexive verbs stand in the dictionary without their ending.
      t[tran_len - 2] = '\0';
      found = FindRussianKey(w, 'V');
      Flags(w) |= kFlReflexive;
      if (found == nullptr) std::memcpy(t + tran_len - 2, kSja, 3);
      else tran_len = static_cast<short>(tran_len - 2);
    }
    if (found != nullptr) strncpy0(entry, found, kEntrySize - 1);
  }
  char copy[kEntrySize];
  // Read for an adjective, the entry's grammar tells no aspect: a
  // participle before its noun asks its bracket whether the verb is
  // imperfective only ("-E").
  bool imperfectiveEntry = false;
  if (askedAttributive && found != nullptr) {
    const char* open = std::strchr(entry, '[');
    const char* close = open != nullptr ? std::strchr(open, ']') : nullptr;
    for (const char* p = open; close != nullptr && p + 1 < close && !imperfectiveEntry; ++p)
      imperfectiveEntry = p[0] == '-' && p[1] == 'E';
  }
  const char* after = found != nullptr ? ReadRussianEntry(entry, copy, w, cls) : nullptr;
  if (after == nullptr) {
    const bool known = found != nullptr;
    if (settings == nullptr || (settings->auto_rus == 0 && !known) || w->paradigm != 0 || (tran_len < 5 && !known)) {
      w->paradigm = kNoParadigm;
    } else {
      // The kernel knows a reflexive verb as a word of its own: it is defined
      // with its ending.
      if ((Flags(w) & kFlReflexive) && !EndsWith(t, kSja)) AppendTran(w, kSja);
      w->paradigm = DefineParadigm(OwnTranslation(w), 'V', &w->gram, reinterpret_cast<std::intptr_t>(&Aspect(w)));
      Set(w, ru::kStaticVerb);
    }
    if ((Flags(w) & kFlReflexive) && !EndsWith(OwnTranslation(w), kSja)) AppendTran(w, kSja);
    tail.Restore(w, tail.HadBlank());
    if (w->paradigm == kNoParadigm) return 0;
    if (Tense(w) == 2 && w->mark2 != 0) {
      if (Aspect(w) == 0) {
        Flags(w) = kFlCompound;
        Person(w) = Number(w) = 0;
      } else {
        w->mark2 = 0;
      }
    }
    return 1;
  }

  char partner[kTranBufSize];
  PartnerWord(after, partner);
  char entryCls = static_cast<char>(w->gen_flag);
  if (Tense(w) == 2) {
    Aspect(w) = 1;
    if ((Has(w, ru::kImperfectiveOnly) && !Has(w, ru::kPerfectiveOnly)) || Has(w, ru::kVerbNotGerund) ||
        (Has(w, src::kPassive) && Has(w, ru::kReflexiveOnly))) {
      // An imperfective has no past participle to make a future passive
      // of: it says it by its reflexive (will be stored: будут храниться,
      // not будут хранить, which reads as the subject doing it).
      const bool passive = FlagV(w) != 0 && FlagH(w) != 0 && !Has(w, ru::kNonReflexiveOnly);
      w->mark2 = 'F';
      Flags(w) = static_cast<unsigned char>((Flags(w) | kFlCompound) & ~kFlQuestion);
      if (passive) Flags(w) |= kFlReflexive;
      Aspect(w) = FlagV(w) = FlagH(w) = 0;
      Clear(w, ru::kReflexiveOnly);
    }
  } else if (cls == 'E' && Aspect(w) != 0 && Has(w, ru::kFlagZ)) {
    Aspect(w) = Tense(w) = 0;
    FlagV(w) = 0;
    Set(w, ru::kReflexive);
  } else if (Aspect(w) != 0 && Has(w, src::kNotPerfective)) {
    Aspect(w) = 0;
    if (cls == 'V') FlagV(w) = 0;
  }
  if (Aspect(w) == 0 && Has(w, src::kPerfective) && !Has(w, ru::kImperfectiveOnly)) Aspect(w) = 1;
  // A command asks for one act, the perfective (Напечатайте, Откройте),
  // whatever aspect the sense has; a prohibition asks for the imperfective
  // (Не закрывайте). The grammar dictionary marks every imperfective "of
  // that aspect only", which the tenses rely on (will see: будет видеть); a
  // command still takes the perfective partner its entry names (Откройте).
  // A label (Print document: Напечатать документ) names the same one act as
  // the command it stands for, so its infinitive takes the perfective too.
  const bool oneActCommand =
      cls == 'V' && (Flags(w) & kFlImperative) != 0 && (Person(w) == 2 || Person(w) == 0);
  // A prohibition whose не stands as a word of its own (Don't ask: Не
  // спрашивать) comes marked not perfective by the analysis instead.
  if (oneActCommand)
    Aspect(w) = StartsWith(w->prefix_tran, "не "_w1251) || Has(w, src::kNotPerfective) ? 0 : 1;
  // An infinitive the analysis made perfective, after a modal (не мог
  // открыть, можете ли вы открыть) or in a clause of purpose, names one act
  // as a command does, and the same partner serves it where the
  // imperfective is derived from that perfective (открывать of открыть,
  // удалять of удалить). Where the perfective only adds a prefix to the
  // imperfective (прочитать, увидеть), the imperfective is the verb's plain
  // form and stays (можете видеть, пришёл читать).
  const bool oneActInfinitive = cls == 'V' && askedPerfective && Person(w) == 0 && Tense(w) == 0 &&
                                FlagV(w) == 0 && (Flags(w) & (kFlCompound | kFlConditional)) == 0 &&
                                !EndsWith(partner, OwnTranslation(w));
  if (oneActInfinitive) Aspect(w) = 1;
  // A past passive with its auxiliary (mark X: был) that the analysis made
  // perfective names the act as done (wurde kopiert, was copied: был
  // скопирован), and takes the partner the way a command does; the
  // imperfective would read as a process (копировался). A short passive
  // without its auxiliary that the analysis marks as an act done (French
  // "a été copié": скопирован) is the same.
  const bool donePassive = cls == 'V' && askedPerfective && askedPastPassive &&
                           (w->mark2 == 'X' || (Flags(w) & zq::kFlActDone) != 0);
  if (donePassive) Aspect(w) = 1;
  // So does a past the analysis reads as one act done (you opened: вы
  // открыли), where the perfective is more than a prefix on it (I read: я
  // читал stays).
  const bool donePast = cls == 'V' && (Flags(w) & zq::kFlActDone) != 0 && Tense(w) == 1 && w->mark2 == 0 &&
                        !EndsWith(partner, OwnTranslation(w));
  if (donePast) Aspect(w) = 1;
  // An infinitive of purpose (чтобы прочитать) carries the same mark: the
  // aim is one act, whatever the partner's shape.
  const bool aimedAct = cls == 'V' && (Flags(w) & zq::kFlActDone) != 0 && Tense(w) == 0 && Person(w) == 0 &&
                        w->mark2 == 0 && (Flags(w) & kFlImperative) == 0;
  if (aimedAct) Aspect(w) = 1;
  // A past passive participle the analysis made perfective says what was
  // done to its noun (the data provided: предоставленные данные); an
  // imperfective sense has only the present one (предоставляемые), which
  // says what is being done. A participle before its noun comes here as
  // an adjective and is the same (Certificat révoqué: Отозванный, not
  // Отзываемый сертификат).
  const bool doneParticiple = askedPerfective && ((cls == 'E' && askedPastPassive) || (askedAttributive && imperfectiveEntry));
  if (doneParticiple) Aspect(w) = 1;
  // A present the analysis marks as one act to come (si vous activez:
  // если вы включите) takes the perfective, whose present is the future.
  const bool comingAct = cls == 'V' && (Flags(w) & zq::kFlActDone) != 0 && Tense(w) == 0 && Person(w) != 0 &&
                         w->mark2 == 0 && (Flags(w) & kFlImperative) == 0;
  if (comingAct) Aspect(w) = 1;
  // A gerund the analysis marks as an act done before the main one (après
  // avoir dessiné: нарисовав) takes the perfective, whatever its entry.
  const bool doneGerund = cls == 'G' && (Flags(w) & zq::kFlActDone) != 0;
  if (doneGerund) Aspect(w) = 1;
  bool tookPartner = tookPerfective;
  if (Aspect(w) != 0 && !tookPerfective && (entryCls == 'V' || doneGerund || (doneParticiple && (entryCls == 'E' || askedAttributive))) &&
      partner[0] != '\0' &&
      (!Has(w, ru::kImperfectiveOnly) || oneActCommand || oneActInfinitive || donePassive || donePast || aimedAct ||
       doneParticiple || comingAct || doneGerund) &&
      !Has(w, ru::kPerfective)) {
    tookPartner = true;
    SetTranText(w, partner);
    if (EndsWith(partner, kSja)) Flags(w) |= kFlReflexive;
    const char* p2 = OwnTranslation(w);
    if (isruansilower(static_cast<unsigned char>(p2[0])) && isruansilower(static_cast<unsigned char>(p2[1]))) {
      const char* f2 = FindRussianKey(w, 'V');
      char copy2[kEntrySize];
      if (f2 != nullptr && ReadRussianEntry(f2, copy2, w, cls) != nullptr && EndsWith(partner, kSja) &&
          Has(w, ru::kNonReflexiveOnly))
        Flags(w) = 0;
    }
  }

  // The dictionaries give a verb's perfective first, and a present-tense
  // form of a perfective reads as the future ("покажет" for shows): a
  // present form takes the imperfective partner ("Говорите медленно"). A
  // command keeps the aspect the analysis gave it: the perfective asks for
  // one act ("Нажмите кнопку"), the imperfective for a manner or a
  // prohibition ("Не закрывайте окно"). An infinitive the analysis marks
  // not perfective (не должны закрывать) takes the imperfective too.
  const bool command = (Flags(w) & kFlImperative) != 0 && Person(w) == 2;
  // A perfective has no present active participle: the one describing its
  // noun (the window showing the list: показывающее) is the imperfective's,
  // not the past that the perfective would give (показавшее).
  const bool presentParticiple = cls == 'F' && w->cls == 'F' && Tense(w) == 0;
  // A gerund the analysis marks not perfective tells of an act that goes
  // with the main one, or is left out of it (не сохраняя), not of one done
  // before it (сохранив).
  const bool plainGerund = cls == 'G' && Has(w, src::kNotPerfective);
  if (Has(w, ru::kPerfective) && !tookPerfective && (entryCls == 'V' || presentParticiple || plainGerund) &&
      partner[0] != '\0' && (cls == 'V' || presentParticiple || plainGerund) && Tense(w) == 0 &&
      (Person(w) != 0 || Has(w, src::kNotPerfective) || presentParticiple) && (Flags(w) & (kFlConditional | kFlCompound)) == 0 && FlagV(w) == 0 &&
      w->mark2 == 0 && (!command || Aspect(w) == 0) && !comingAct) {
    SetTranText(w, partner);
    if (EndsWith(partner, kSja)) Flags(w) |= kFlReflexive;
    char copy2[kEntrySize];
    if (const char* f2 = FindRussianKey(w, 'V'); f2 != nullptr) ReadRussianEntry(f2, copy2, w, cls);
    Aspect(w) = 0;
    // The perfective's marks would still make the participle a past one.
    if (presentParticiple) {
      Clear(w, ru::kPerfectiveOnly);
      Clear(w, ru::kPerfective);
    }
  }

  t = OwnTranslation(w);
  if (EndsWith(t, kSja)) {
    Case(w) = Case2(w);
  } else if (Has(w, ru::kReflexiveOnly)) {
    AppendTran(w, kSja);
    Case(w) = Case2(w);
  } else {
    if ((Flags(w) & kFlReflexive) && !Has(w, ru::kNonReflexiveOnly)) {
      AppendTran(w, kSja);
      Case(w) = Case2(w);
    } else if ((Flags(w) & kFlReflexive) && Has(w, ru::kNonReflexiveOnly)) {
      Flags(w) &= static_cast<unsigned char>(~kFlReflexive);
      if (!Has(w, src::kPassive)) {
        FlagV(w) = (cls == 'V' && Tense(w) == 1) ? 0 : 1;
      } else {
        FlagV(w) = FlagH(w) = 1;
        if (Tense(w) == 1) w->mark2 = 'X';
      }
      FlagH(w) = 1;
      Tense(w) = 1;
      if (partner[0] != '\0' && Aspect(w) == 0 && !(Has(w, ru::kImperfectiveOnly) && Has(w, src::kNotPerfective)) &&
          !Has(w, ru::kPerfective)) {
        SetTranText(w, partner);
        char copy2[kEntrySize];
        if (const char* f2 = FindRussian(partner, 0)) ReadRussianEntry(f2, copy2, w, cls);
      }
      Aspect(w) = 1;
    }
    if ((static_cast<unsigned char>(roleMarker) == kRoleI || static_cast<unsigned char>(w->mark) == kRoleI) &&
        !Has(w, ru::kNonReflexiveOnly)) {
      if (!EndsWith(OwnTranslation(w), kSja)) AppendTran(w, kSja);
      Case(w) = Case2(w);
    }
  }
  if (Tense(w) == 2 && Aspect(w) != 0 && !Has(w, src::kPassive) && w->mark2 != 0) {
    if (!Has(w, ru::kImperfectiveOnly) && !Has(w, src::kNotPerfective)) {
      w->mark2 = 0;
      Flags(w) &= static_cast<unsigned char>(~kFlCompound);
    } else {
      Flags(w) = kFlCompound;
      Person(w) = Number(w) = Aspect(w) = 0;
    }
  }
  // An act reported done whose imperfective has no perfective to give its
  // participle is said by the reflexive all the same (удостоверяется, not
  // the present participle удостоверяемо); a verb in -ировать serves both
  // aspects and has the past participle (архивировано, делегировано).
  const bool bothAspects = EndsWith(OwnTranslation(w), "ировать"_w1251);
  if (cls == 'V' && FlagV(w) != 0 && w->mark2 == 0 && Has(w, ru::kImperfectiveOnly) && !Has(w, src::kFlagSmallS) &&
      (!donePassive || (!tookPartner && !bothAspects))) {
    Aspect(w) = 0;
    Flags(w) = kFlReflexive;
    Tense(w) = 0;
    if (!EndsWith(OwnTranslation(w), kSja)) AppendTran(w, kSja);
    FlagV(w) = FlagH(w) = 0;
  }
  if (FlagV(w) != 0 && w->mark2 != 0) {
    if ((!Has(w, ru::kImperfectiveOnly) || Has(w, ru::kPerfectiveOnly)) && !Has(w, src::kNotPerfective) &&
        !Has(w, ru::kReflexiveOnly)) {
      Tense(w) = 1;
    } else {
      Aspect(w) = 0;
      Flags(w) = kFlReflexive;
      if (!EndsWith(OwnTranslation(w), kSja)) AppendTran(w, kSja);
      FlagV(w) = FlagH(w) = 0;
      if (w->mark2 == 'F') {
        // A future passive keeps its future: будут анализироваться, not
        // the past анализировались.
        Flags(w) |= kFlCompound;
        Tense(w) = 0;
      } else if (Tense(w) != 2) {
        w->mark2 = 0;
      }
    }
  }
  w->state = zq::kStateSettled;
  tail.Restore(w, tail.HadBlank());
  return 1;
}
