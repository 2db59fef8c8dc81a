// ketrel-rugram: the entry lines of the Russian grammar dictionary for a list
// of Russian words, with the morphology kernel's paradigm numbers.
//
//   ketrel-rugram [--corpus TEXT]... [--senses DICTIONARY]... DATA_FOLDER < words > entries
//   ketrel-rugram --lemmas DATA_FOLDER < forms > lemmas
//   ketrel-rugram --readings DATA_FOLDER < forms > readings
//   ketrel-rugram --tables MORPHOLOGY_FOLDER
//
// Each input line is a word, a tab and its class letter, and for a verb
// optionally a tab and a comma-separated list of verbs that may be its
// aspect partner, for a noun a tab and a noun it declines as (a loan the
// morphology lacks, эмодзи, takes the paradigm of пальто and so stays
// unchanged in every case) (Windows-1251). For the nouns, verbs and adjectives that the
// kernel knows as lemmas of that class it writes `word*C[grammar]`: the
// grammar text of the kernel's reading (paradigm, gender, animacy, aspect),
// and after it, for a verb, the first candidate of the other aspect. Other
// lines are left out and counted. The output keeps the input order, which
// the converter already sorts.
//
// An imperfective verb whose candidates give no partner gets
// the commonest prefixed perfective of the morphology that the Russian
// texts given with --corpus (UTF-8) use, unless the out-of-Russian text
// dictionaries given with --senses give both verbs translations and none
// of them is shared (работать/обработать): копировать gets скопировать,
// ждать gets подождать.
//
// A verb of the small table of pairs no ending tells apart (дать/давать,
// взять/брать) takes its partner from there; other verbs, reflexive ones
// too, pair with the verb of the other aspect made from their own stem
// (подключиться/подключаться, нажать/нажимать, найти/находить) where the
// corpus uses it.
//
// With --lemmas each input line is a word form, and the output line is the
// form, a tab and the comma-separated lemmas of the dictionary's readings
// (nothing after the tab for a form it does not know): what the coverage
// figures count a form's lemma by.
//
// With --readings the output line is the form, a tab and its readings,
// separated by commas, each `lemma class features cases`: the features
// m, f, n (gender), s, p (number), a (animate), the cases N G D A I P
// (nominative to prepositional), '-' for none. What tells the converter whether the words
// of a phrase agree (пассивный сокет) or only stand side by side (рисунок
// параметры).
//
// With --tables it makes the compact tables file (ru-tables.bin) in the
// morphology folder from the JSON tables there, unless a current one is
// present: what the kernel then reads at start-up instead of the JSON.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/cp_literal.h"
#include "common/gram_text.h"
#include "common/graminfo.h"
#include "kernel/paradigm.h"
#include "kernel/ru_dict.h"
#include "kernel/ru_lexeme.h"
#include "platform/program_version.h"
#include "platform/text_coding.h"

using namespace zq::literals;

namespace {

// The dictionary's analysis of the word as a lemma of the class, if it has
// one: a word that is only a form of another lemma (a translation given as
// an adverb where the source said adjective), or a lemma of another class,
// gets no grammar of that class. Guessed readings do not count.
const RuWordAnalysis* LemmaOf(CRuParadigm& kernel, const char* word, char cls, RuWordAnalysis (&found)[8]) {
  short n = kernel.FindSrcFlex(word, found, 8);
  for (short i = 0; i < n; ++i)
    if (found[i].cls == cls && std::strcmp(found[i].lemma, word) == 0) return &found[i];
  return nullptr;
}

// The kernel's gender argument: 0 neuter, 1 masculine, 2 feminine.
short GenderOf(const GRAMINFO& gram) {
  if (zq::GrTest(gram, zq::kGrFeminine)) return 2;
  if (zq::GrTest(gram, zq::kGrNeuter)) return 0;
  return 1;
}

// Whether a Russian verb ends in its reflexive ending.
bool EndsReflexive(const char* word) {
  const std::size_t n = std::strlen(word);
  const char* tail = n >= 2 ? word + n - 2 : "";
  return std::strcmp(tail, "ся"_w1251) == 0 || std::strcmp(tail, "сь"_w1251) == 0;
}

// A lower-case noun that is also a first name or a surname (том and Том,
// роман and Роман, вера and Вера) is the common noun: the kernel may pick the
// name's lexeme, whose animacy would make "Увеличить том" take the
// accusative of a person (тома). The name keeps its own paradigm where the
// morphology has no common noun of that spelling.
void PreferCommonNoun(CRuParadigm& kernel, const char* word, GRAMINFO& gram) {
  if (!zq::GrTest(gram, zq::kGrProperNoun)) return;
  char lower[zq::kern::kMaxWord + 1];
  std::size_t len;
  unsigned char caps;
  if (!zq::kern::LowerWord(word, lower, len, caps) || caps != 0) return;
  RuWordAnalysis found[8];
  const short n = kernel.FindSrcFlex(word, found, 8);
  // A common noun of the name's animacy first (лев the lion before лев the
  // currency), then any.
  const GRAMINFO* common = nullptr;
  for (short i = 0; i < n; ++i) {
    const GRAMINFO& g = found[i].gram;
    if (found[i].cls != 'N' || std::strcmp(found[i].lemma, word) != 0 || zq::GrTest(g, zq::kGrProperNoun)) continue;
    if (common == nullptr || zq::GrTest(g, zq::kGrAnimate) == zq::GrTest(gram, zq::kGrAnimate)) common = &g;
    if (zq::GrTest(g, zq::kGrAnimate) == zq::GrTest(gram, zq::kGrAnimate)) break;
  }
  if (common != nullptr) {
    const GRAMINFO& candidate = *common;
    // The lexical grammar the kernel gives a lexeme, taken from the common
    // noun's reading instead of the name's.
    static constexpr zq::GramBit kLexical[] = {zq::kGrMasculine,    zq::kGrFeminine,   zq::kGrNeuter,
                                               zq::kGrSingularOnly, zq::kGrPluralOnly, zq::kGrAnimate,
                                               zq::kGrProperNoun};
    for (zq::GramBit b : kLexical) {
      if (zq::GrTest(candidate, b))
        zq::GrSet(gram, b);
      else
        zq::GrClear(gram, b);
    }
    zq::GrPut(gram, zq::kGrParaNumber, zq::GrGet(candidate, zq::kGrParaNumber));
  }
}

// The grammar of one word, or false when the kernel gives it no paradigm.
// `aspect` becomes 1 for a perfective verb.
bool GrammarOf(CRuParadigm& kernel, char* word, char cls, GRAMINFO& gram, unsigned char& aspect) {
  gram = GRAMINFO{};
  aspect = 0;
  RuWordAnalysis found[8];
  const RuWordAnalysis* lemma = LemmaOf(kernel, word, cls, found);
  if (lemma == nullptr) return false;
  ParadigmValue v = kNoParadigm;
  switch (cls) {
    case 'N': v = kernel.DefineParadigm(word, 'N', &gram, GenderOf(lemma->gram)); break;
    case 'V': v = kernel.DefineParadigm(word, 'V', &gram, reinterpret_cast<std::intptr_t>(&aspect)); break;
    case 'A': v = kernel.DefineAdjParadigm(word, &gram); break;
    default: return false;
  }
  if (v == kNoParadigm) return false;
  if (cls == 'N') PreferCommonNoun(kernel, word, gram);
  // The kernel tells a verb's aspect apart from its grammar; the entry must
  // carry it, or the generator takes the partner of a perfective verb for
  // the perfective it wants (удалить would give удалять).
  if (cls == 'V' && aspect == 1) zq::GrSet(gram, zq::kGrPerfective);
  // An intransitive verb has no reflexive of its own (жить, бежать): the
  // generator must not make one for an English verb used without an object.
  if (cls == 'V' && zq::GrTest(gram, zq::kGrIntransitive) && !EndsReflexive(word))
    zq::GrSet(gram, zq::kGrNonReflexiveOnly);
  return true;
}

// What a partner is derived by where the dictionaries pair a verb with
// none: how often the corpus uses each verb lemma, and the translations the
// out-of-Russian dictionaries give each verb, one map a dictionary.
struct PartnerEvidence {
  std::unordered_map<std::string, long> uses;
  std::vector<std::unordered_map<std::string, std::vector<std::string>>> senses;
};

bool IsRussianLetter(unsigned char c) { return c >= 0xC0 || c == 0xA8 || c == 0xB8; }

unsigned char LowerRussian(unsigned char c) {
  if (c >= 0xC0 && c <= 0xDF) return static_cast<unsigned char>(c + 0x20);
  return c == 0xA8 ? 0xB8 : c;
}

// Counts the words of a UTF-8 text, lower-cased, in Windows-1251.
bool CountWords(const std::string& path, std::unordered_map<std::string, long>& words) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line, text, word;
  while (std::getline(in, line)) {
    text.clear();
    platform::AppendInCodePage(text, line, 1251, platform::Unmapped::kQuestionMark);
    for (std::size_t i = 0; i <= text.size(); ++i) {
      const unsigned char c = i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
      if (IsRussianLetter(c)) {
        word += static_cast<char>(LowerRussian(c));
      } else if (!word.empty()) {
        ++words[word];
        word.clear();
      }
    }
  }
  return true;
}

// The uses of each verb lemma: every form counts once for each verb it may
// be a form of.
void CountVerbUses(CRuParadigm& kernel, const std::unordered_map<std::string, long>& words,
                   std::unordered_map<std::string, long>& uses) {
  RuWordAnalysis found[8];
  for (const auto& [form, count] : words) {
    if (form.size() >= kParadigmBufSize) continue;
    const short n = kernel.FindSrcFlex(form.c_str(), found, 8);
    std::string counted;
    for (short i = 0; i < n; ++i) {
      if (found[i].cls != 'V') continue;
      const std::string lemma = found[i].lemma;
      if (counted.find('|' + lemma + '|') != std::string::npos) continue;
      counted += '|' + lemma + '|';
      uses[lemma] += count;
    }
  }
}

// The verb translations of a text dictionary's lines (`head*V...`, where a
// class letter right after a lower-case letter opens the next class).
bool ReadSenses(const std::string& path, std::unordered_map<std::string, std::vector<std::string>>& senses) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t star = line.find('*');
    if (star == std::string::npos || star == 0) continue;
    std::string cls, sense;
    auto close = [&] {
      if (cls == "V" && !sense.empty()) {
        std::vector<std::string>& of = senses[line.substr(0, star)];
        if (std::find(of.begin(), of.end(), sense) == of.end()) of.push_back(sense);
      }
      sense.clear();
    };
    for (std::size_t i = star + 1; i < line.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(line[i]);
      const unsigned char before = static_cast<unsigned char>(line[i - 1]);
      if (c == '\r') break;
      const bool opensClass = i == star + 1 || (c >= 'A' && c <= 'Z' && ((before >= 'a' && before <= 'z') || before >= 0xDF));
      if (opensClass) {
        close();
        cls = static_cast<char>(c);
      } else if (c == '[' && i == star + 2) {
        const std::size_t end = line.find(']', i);
        if (end == std::string::npos) break;
        i = end;
      } else if (c == ';') {
        close();
      } else {
        sense += static_cast<char>(c);
      }
    }
    close();
  }
  return true;
}

// How the dictionaries that translate both verbs see them: alike where in
// most of them the first (commonest) translation of one is a translation of
// the other; a shared side sense is not enough (брать and собрать share
// "pick up").
enum class Senses { kUnknown, kAlike, kApart };

Senses CompareSenses(const PartnerEvidence& evidence, const std::string& verb, const std::string& other) {
  auto has = [](const std::vector<std::string>& of, const std::string& sense) {
    return std::find(of.begin(), of.end(), sense) != of.end();
  };
  int both = 0, alike = 0;
  for (const auto& senses : evidence.senses) {
    const auto x = senses.find(verb), y = senses.find(other);
    if (x == senses.end() || y == senses.end()) continue;
    ++both;
    if (has(y->second, x->second.front()) || has(x->second, y->second.front())) ++alike;
  }
  if (both == 0) return Senses::kUnknown;
  return alike * 2 > both ? Senses::kAlike : Senses::kApart;
}

// Whether a prefixed verb may be the plain verb's perfective partner: by the
// dictionaries' senses, or where they do not translate both, when the
// corpus uses it about as much as a partner is used, not as rarely as a
// verb of its own meaning made with the same prefix.
bool MayBePartner(const PartnerEvidence& evidence, const std::string& verb, long verbUses,
                  const std::string& prefixed, long prefixedUses) {
  const Senses senses = CompareSenses(evidence, verb, prefixed);
  if (senses != Senses::kUnknown) return senses == Senses::kAlike;
  // Without the dictionaries' word only a verb in -овать (копировать,
  // тестировать), which a prefix mostly makes perfective and nothing more;
  // a short native root takes a meaning with it (вести, привести).
  constexpr long kPartnerShare = 8;
  const std::string tail = "овать"_w1251;
  const bool suffixed = verb.size() > tail.size() && verb.compare(verb.size() - tail.size(), tail.size(), tail) == 0;
  return suffixed && prefixedUses * kPartnerShare >= verbUses;
}

// Whether every dictionary that translates both an imperfective verb and
// a perfective candidate gives the perfective a first translation the
// imperfective lacks: a prefix that starts the act rather than completes
// it (говорить, заговорить: to start talking).
bool PerfectiveMeansOtherwise(const PartnerEvidence& evidence, const std::string& imperfective,
                              const std::string& perfective) {
  int both = 0;
  for (const auto& senses : evidence.senses) {
    const auto x = senses.find(imperfective), y = senses.find(perfective);
    if (x == senses.end() || y == senses.end()) continue;
    ++both;
    if (std::find(x->second.begin(), x->second.end(), y->second.front()) != x->second.end()) return false;
  }
  return both > 0;
}

// The first candidate that the kernel knows as a verb of the other aspect;
// for an imperfective verb, not one that means otherwise or takes no object
// where the verb takes one.
std::string PartnerOf(CRuParadigm& kernel, const std::string& verbText, const GRAMINFO& verbGram,
                      unsigned char aspect, const std::string& candidates, const PartnerEvidence& evidence) {
  std::size_t from = 0;
  while (from < candidates.size()) {
    std::size_t comma = candidates.find(',', from);
    if (comma == std::string::npos) comma = candidates.size();
    std::string verb = candidates.substr(from, comma - from);
    from = comma + 1;
    char buf[kParadigmBufSize];
    if (verb.empty() || verb.size() >= sizeof buf) continue;
    std::memcpy(buf, verb.c_str(), verb.size() + 1);
    GRAMINFO gram;
    unsigned char other = 0;
    if (!GrammarOf(kernel, buf, 'V', gram, other) || other == aspect) continue;
    // A partner keeps the verb's object: говорить takes one, поговорить
    // (to talk a while) none.
    if (aspect == 0 && (zq::GrTest(gram, zq::kGrTransitive) != zq::GrTest(verbGram, zq::kGrTransitive) ||
                        PerfectiveMeansOtherwise(evidence, verbText, verb)))
      continue;
    return verb;
  }
  return "";
}

// The perfective an imperfective verb makes with a prefix that takes only
// its aspect away (с-копировать, по-дождать, на-писать): among the prefixed
// verbs the kernel knows as perfective, the one the corpus uses most.
std::string DerivedPartner(CRuParadigm& kernel, const std::string& verb, const PartnerEvidence& evidence) {
  static const char* const kPrefixes[] = {"по"_w1251,  "с"_w1251,   "со"_w1251, "на"_w1251,  "про"_w1251,
                                          "за"_w1251,  "вы"_w1251,  "о"_w1251,  "у"_w1251,   "из"_w1251,
                                          "ис"_w1251,  "от"_w1251,  "под"_w1251,
                                          "подо"_w1251, "при"_w1251};
  // A prefix must find a verb the texts use more than in passing.
  constexpr long kFewestUses = 3;
  std::string best;
  long bestUses = kFewestUses - 1;
  const auto verbUsed = evidence.uses.find(verb);
  const long verbUses = verbUsed == evidence.uses.end() ? 0 : verbUsed->second;
  for (const char* prefix : kPrefixes) {
    const std::string candidate = prefix + verb;
    const auto used = evidence.uses.find(candidate);
    if (used == evidence.uses.end() || used->second <= bestUses || candidate.size() >= kParadigmBufSize) continue;
    char buf[kParadigmBufSize];
    std::memcpy(buf, candidate.c_str(), candidate.size() + 1);
    GRAMINFO gram;
    unsigned char aspect = 0;
    if (!GrammarOf(kernel, buf, 'V', gram, aspect) || aspect != 1 ||
        !MayBePartner(evidence, verb, verbUses, candidate, used->second))
      continue;
    best = candidate;
    bestUses = used->second;
  }
  return best;
}

// The endings by which a perfective and the imperfective made from its stem
// differ (выключить/выключать, вызвать/вызывать, ввести/вводить,
// установить/устанавливать, дать/давать): perfective, imperfective.
struct StemChange {
  const char* perfective;
  const char* imperfective;
};
const StemChange kStemChanges[] = {
    {"ить"_w1251, "ать"_w1251},        {"ить"_w1251, "ять"_w1251},       {"вить"_w1251, "влять"_w1251},
    {"бить"_w1251, "блять"_w1251},     {"пить"_w1251, "плять"_w1251},    {"мить"_w1251, "млять"_w1251},
    {"зить"_w1251, "жать"_w1251},      {"дить"_w1251, "ждать"_w1251},    {"стить"_w1251, "щать"_w1251},
    {"тить"_w1251, "щать"_w1251},      {"тить"_w1251, "чать"_w1251},      {"стить"_w1251, "скать"_w1251},   {"ять"_w1251, "имать"_w1251},
    {"ать"_w1251, "инать"_w1251},      {"рать"_w1251, "ирать"_w1251},    {"ыть"_w1251, "ывать"_w1251},
    {"ать"_w1251, "авать"_w1251},      {"ать"_w1251, "ывать"_w1251},     {"ать"_w1251, "ивать"_w1251},
    {"звать"_w1251, "зывать"_w1251},   {"ести"_w1251, "одить"_w1251},    {"ести"_w1251, "осить"_w1251},
    {"овить"_w1251, "авливать"_w1251}, {"отать"_w1251, "атывать"_w1251}, {"оить"_w1251, "аивать"_w1251},
    // The going verbs (найти/находить, перейти/переходить, подойти/подходить).
    {"йти"_w1251, "ходить"_w1251},     {"ойти"_w1251, "ходить"_w1251},
    // A root vowel that turns into а or ы (ограничить/ограничивать,
    // закончить/заканчивать, сбросить/сбрасывать, спросить/спрашивать,
    // развернуть/разворачивать, послать/посылать, разобрать/разбирать).
    {"ить"_w1251, "ивать"_w1251},      {"ончить"_w1251, "анчивать"_w1251}, {"осить"_w1251, "асывать"_w1251},
    {"осить"_w1251, "ашивать"_w1251},  {"сить"_w1251, "шать"_w1251},      {"ернуть"_w1251, "орачивать"_w1251},
    {"слать"_w1251, "сылать"_w1251},   {"обрать"_w1251, "бирать"_w1251},  {"озвать"_w1251, "зывать"_w1251},
    {"рвать"_w1251, "рывать"_w1251},   {"ровнять"_w1251, "равнивать"_w1251},
    {"омнить"_w1251, "оминать"_w1251}, {"ложить"_w1251, "лагать"_w1251},  {"ложить"_w1251, "кладывать"_w1251},
    // A suffix -ну- that the imperfective drops or widens (возникнуть/
    // возникать, сдвинуть/сдвигать, растянуть/растягивать).
    {"нуть"_w1251, "ать"_w1251},       {"инуть"_w1251, "игать"_w1251},    {"януть"_w1251, "ягивать"_w1251},
    // Stems that change their consonant or lose a vowel (нажать/нажимать,
    // стереть/стирать, извлечь/извлекать, помочь/помогать).
    {"жать"_w1251, "жимать"_w1251},    {"ереть"_w1251, "ирать"_w1251},    {"ечь"_w1251, "екать"_w1251},
    {"очь"_w1251, "огать"_w1251},
};

// Pairs no ending tells apart, whose parts the corpus alone cannot pair
// (дать has a stem of one letter; брать shares no letter with взять):
// perfective, imperfective, and whether the imperfective names the
// perfective too. It does not where its commonest sense is its own:
// говорить also means to talk, which сказать does not; читать pairs with
// прочитать, of which прочесть is the bookish double. A verb of the table
// takes its partner from here before any dictionary's candidate (взять is
// no partner of взимать).
struct AspectPair {
  const char* perfective;
  const char* imperfective;
  bool bothWays;
};
const AspectPair kAspectPairs[] = {
    {"дать"_w1251, "давать"_w1251, true},           {"взять"_w1251, "брать"_w1251, true},
    {"сказать"_w1251, "говорить"_w1251, false},     {"положить"_w1251, "класть"_w1251, true},
    {"лечь"_w1251, "ложиться"_w1251, true},         {"сесть"_w1251, "садиться"_w1251, true},
    {"стать"_w1251, "становиться"_w1251, true},     {"поймать"_w1251, "ловить"_w1251, true},
    {"войти"_w1251, "входить"_w1251, true},         {"вернуть"_w1251, "возвращать"_w1251, true},
    {"вернуться"_w1251, "возвращаться"_w1251, true}, {"произойти"_w1251, "происходить"_w1251, true},
    {"прочесть"_w1251, "читать"_w1251, false},      {"купить"_w1251, "покупать"_w1251, true},
    {"прийти"_w1251, "приходить"_w1251, true},      {"уйти"_w1251, "уходить"_w1251, true},
};

// Verbs whose perfective by the stem means otherwise: находиться is mostly
// to be somewhere, найтись to turn up.
const char* const kNoPartner[] = {"находиться"_w1251};

// The partner the table gives the verb, where the kernel knows it as a verb
// of the other aspect; `listed` tells whether the table speaks of the verb
// at all (then it has the last word, even to give none).
std::string TablePartner(CRuParadigm& kernel, const std::string& verb, unsigned char aspect, bool& listed) {
  listed = false;
  for (const char* none : kNoPartner)
    if (verb == none) listed = true;
  if (listed) return "";
  for (const AspectPair& p : kAspectPairs) {
    const bool perfective = verb == p.perfective;
    if (!perfective && verb != p.imperfective) continue;
    if (!perfective && !p.bothWays) return "";
    listed = true;
    const std::string other = perfective ? p.imperfective : p.perfective;
    char buf[kParadigmBufSize];
    std::memcpy(buf, other.c_str(), other.size() + 1);
    GRAMINFO gram;
    unsigned char otherAspect = 0;
    if (GrammarOf(kernel, buf, 'V', gram, otherAspect) && otherAspect != aspect && (aspect == 1) == perfective)
      return other;
    return "";
  }
  return "";
}

// Whether the word ends in the tail after a stem of two letters or more.
bool EndsWith(const std::string& word, const char* tail) {
  const std::size_t n = std::strlen(tail);
  return word.size() >= n + 2 && word.compare(word.size() - n, n, tail) == 0;
}

// The verbs of the other aspect that a verb makes by changing its ending
// (see kStemChanges): those that the kernel knows, that take an object
// where the verb does and that the corpus uses, best first. A stem of two
// letters pairs only by a long suffix (вы-зывать, вв-одить, вы-давать): by
// a vowel alone it pairs roots of their own (слать, слить). The narrower
// change goes first (замещать: заместить by стить/щать before заметить by
// тить/щать), then the verb the corpus uses more.
struct StemCandidate {
  std::string verb;
  GRAMINFO gram;
  std::size_t narrowness;
  long uses;
};
std::vector<StemCandidate> StemCandidates(CRuParadigm& kernel, const std::string& verb, const GRAMINFO& verbGram,
                                          unsigned char aspect, const PartnerEvidence& evidence) {
  constexpr long kFewestUses = 3;
  std::vector<StemCandidate> out;
  // A reflexive verb pairs as its stem does (подключиться/подключаться,
  // найтись/находиться), with the ending the partner's vowel asks for.
  const std::string core = EndsReflexive(verb.c_str()) ? verb.substr(0, verb.size() - 2) : verb;
  const bool reflexive = core.size() != verb.size();
  for (const StemChange& c : kStemChanges) {
    const char* from = aspect == 1 ? c.perfective : c.imperfective;
    const char* to = aspect == 1 ? c.imperfective : c.perfective;
    if (!EndsWith(core, from)) continue;
    const std::size_t ending = std::strlen(from);
    if (core.size() - ending < 3 && std::strlen(c.imperfective) < 5) continue;
    std::string candidate = core.substr(0, core.size() - ending) + to;
    if (reflexive) candidate += candidate.back() == "и"_w1251[0] ? "сь"_w1251 : "ся"_w1251;
    const auto used = evidence.uses.find(candidate);
    if (used == evidence.uses.end() || used->second < kFewestUses || candidate.size() >= kParadigmBufSize) continue;
    char buf[kParadigmBufSize];
    std::memcpy(buf, candidate.c_str(), candidate.size() + 1);
    GRAMINFO gram;
    unsigned char other = 0;
    if (!GrammarOf(kernel, buf, 'V', gram, other) || other == aspect ||
        zq::GrTest(gram, zq::kGrTransitive) != zq::GrTest(verbGram, zq::kGrTransitive))
      continue;
    out.push_back({candidate, gram, std::strlen(c.perfective) + std::strlen(c.imperfective), used->second});
  }
  std::stable_sort(out.begin(), out.end(), [](const StemCandidate& x, const StemCandidate& y) {
    return x.narrowness != y.narrowness ? x.narrowness > y.narrowness : x.uses > y.uses;
  });
  return out;
}

// The partner by the stem: the best candidate whose own best candidate is
// the verb again (пометить: помечать, not помещать, whose own is
// поместить).
std::string StemPartner(CRuParadigm& kernel, const std::string& verb, const GRAMINFO& verbGram, unsigned char aspect,
                        const PartnerEvidence& evidence) {
  for (const StemCandidate& c : StemCandidates(kernel, verb, verbGram, aspect, evidence)) {
    const std::vector<StemCandidate> back = StemCandidates(kernel, c.verb, c.gram, aspect == 1 ? 0 : 1, evidence);
    if (!back.empty() && back.front().verb == verb) return c.verb;
  }
  return "";
}

// Whether the perfective is the partner with a prefix put in front
// (вызвать of звать, написать of писать).
bool PrefixedOf(const std::string& perfective, const std::string& partner) {
  return perfective.size() > partner.size() &&
         perfective.compare(perfective.size() - partner.size(), partner.size(), partner) == 0;
}

}  // namespace

// The lemmas of each form of the input.
int Lemmatise(CRuParadigm& kernel) {
  std::string line;
  RuWordAnalysis found[8];
  while (std::getline(std::cin, line)) {
    std::string lemmas;
    if (!line.empty() && line.size() < kParadigmBufSize) {
      short n = kernel.FindSrcFlex(line.c_str(), found, 8);
      for (short i = 0; i < n; ++i) {
        if (!lemmas.empty()) lemmas += ',';
        lemmas += found[i].lemma;
      }
    }
    std::cout << line << '\t' << lemmas << '\n';
  }
  return 0;
}

// The readings of each form of the input, with gender, number and cases.
int Readings(CRuParadigm& kernel) {
  static constexpr struct {
    zq::GramBit bit;
    char letter;
  } kFeatures[] = {{zq::kGrMasculine, 'm'}, {zq::kGrFeminine, 'f'}, {zq::kGrNeuter, 'n'},
                   {zq::kGrSingular, 's'}, {zq::kGrPlural, 'p'}, {zq::kGrAnimate, 'a'}};
  static constexpr char kCases[] = "NGDAIP";
  std::string line;
  RuWordAnalysis found[16];
  while (std::getline(std::cin, line)) {
    std::string out = line + '\t';
    const short n = !line.empty() && line.size() < kParadigmBufSize ? kernel.FindSrcFlex(line.c_str(), found, 16) : 0;
    for (short i = 0; i < n; ++i) {
      if (i > 0) out += ',';
      out += found[i].lemma;
      out += ' ';
      out += found[i].cls != '\0' ? found[i].cls : '-';
      out += ' ';
      const std::size_t features = out.size();
      for (const auto& f : kFeatures)
        if (zq::GrTest(found[i].gram, f.bit)) out += f.letter;
      if (out.size() == features) out += '-';
      out += ' ';
      const std::uint32_t cases = zq::GrGet(found[i].gram, zq::kGrCaseSet);
      const std::size_t caseAt = out.size();
      for (unsigned c = 0; c < 6; ++c)
        if ((cases & (1u << c)) != 0) out += kCases[c];
      if (out.size() == caseAt) out += '-';
    }
    std::cout << out << '\n';
  }
  return 0;
}

// Makes the folder's compact tables unless a current file is there.
static int MakeTables(const std::string& folder) {
  zq::kern::RuDict dict;
  std::string error;
  if (dict.Open(folder, error) && dict.from_compact_tables()) {
    std::printf("Russian morphology tables: present in %s\n", folder.c_str());
    return 0;
  }
  if (!dict.Open(folder, error, zq::kern::RuDict::Tables::kJson) || !dict.WriteCompactTables(folder, error)) {
    std::fprintf(stderr, "ketrel-rugram: %s\n", error.c_str());
    return 1;
  }
  std::printf("Russian morphology tables: written to %s/%s\n", folder.c_str(), zq::kern::kRuTablesFile);
  return 0;
}

static constexpr char kUsage[] =
    "usage: ketrel-rugram [--corpus TEXT]... [--senses DICTIONARY]... DATA_FOLDER < words > entries\n"
    "       ketrel-rugram --lemmas|--readings DATA_FOLDER < forms > lemmas\n"
    "       ketrel-rugram --tables MORPHOLOGY_FOLDER\n";

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kUsage, stdout);
    std::fputs("The set-up's helper: the Russian grammar dictionary's lines (or, with\n"
               "--lemmas, the lemmas; with --readings, lemmas, gender, number and cases)\n"
               "of a list of words, from the morphology kernel; the Russian texts of\n"
               "--corpus and the out-of-Russian dictionaries of --senses find verbs\n"
               "the dictionaries pair with none their aspect partner;\n"
               "--tables compiles the morphology's tables into ru-tables.bin.\n",
               stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    platform::PrintVersion("ketrel-rugram");
    return 0;
  }
  if (argc == 3 && std::strcmp(argv[1], "--tables") == 0) return MakeTables(argv[2]);
  const bool lemmas = argc == 3 && std::strcmp(argv[1], "--lemmas") == 0;
  const bool readings = argc == 3 && std::strcmp(argv[1], "--readings") == 0;
  std::vector<std::string> corpora, dictionaries;
  int arg = 1;
  if (!lemmas && !readings) {
    for (; arg + 2 < argc; arg += 2) {
      if (std::strcmp(argv[arg], "--corpus") == 0) corpora.emplace_back(argv[arg + 1]);
      else if (std::strcmp(argv[arg], "--senses") == 0) dictionaries.emplace_back(argv[arg + 1]);
      else break;
    }
  }
  if ((!lemmas && !readings && arg != argc - 1) || argc < 2) {
    std::fprintf(stderr, "%s", kUsage);
    return 2;
  }
  CRuParadigm kernel;
  if (!kernel.OpenParadigm(argv[argc - 1], 0)) {
    std::fprintf(stderr, "ketrel-rugram: %s\n", kernel.LastError().c_str());
    return 1;
  }
  if (lemmas) return Lemmatise(kernel);
  if (readings) return Readings(kernel);
  PartnerEvidence evidence;
  std::unordered_map<std::string, long> words;
  for (const std::string& path : corpora) {
    if (!CountWords(path, words)) {
      std::fprintf(stderr, "ketrel-rugram: cannot read the corpus %s\n", path.c_str());
      return 1;
    }
  }
  CountVerbUses(kernel, words, evidence.uses);
  for (const std::string& path : dictionaries) {
    if (!ReadSenses(path, evidence.senses.emplace_back())) {
      std::fprintf(stderr, "ketrel-rugram: cannot read the dictionary %s\n", path.c_str());
      return 1;
    }
  }
  std::string line;
  long written = 0, skipped = 0, derived = 0;
  char word[kParadigmBufSize];
  char text[kGramTextSize];
  while (std::getline(std::cin, line)) {
    std::size_t tab = line.find('\t');
    // A word the kernel's buffers cannot hold, or a line without a class,
    // is no entry.
    if (tab == std::string::npos || tab == 0 || tab >= sizeof word || tab + 1 >= line.size()) {
      ++skipped;
      continue;
    }
    std::memcpy(word, line.data(), tab);
    word[tab] = '\0';
    char cls = line[tab + 1];
    GRAMINFO gram;
    unsigned char aspect = 0;
    if (cls == 'N' && line.size() > tab + 3 && line[tab + 2] == '\t') {
      // The model's grammar: its paradigm builds the word's forms from the
      // word itself.
      char model[kParadigmBufSize];
      const std::string name = line.substr(tab + 3);
      if (name.size() >= sizeof model) {
        ++skipped;
        continue;
      }
      std::memcpy(model, name.c_str(), name.size() + 1);
      if (!GrammarOf(kernel, model, cls, gram, aspect)) {
        std::fprintf(stderr, "ketrel-rugram: %s declines as %s, which the morphology does not know\n", word, name.c_str());
        ++skipped;
        continue;
      }
      GramToStr(cls, &gram, nullptr, text);
      std::cout << word << '*' << cls << '[' << text << "]\r\n";
      ++written;
      continue;
    }
    if (!GrammarOf(kernel, word, cls, gram, aspect)) {
      ++skipped;
      continue;
    }
    bool tabled = false;
    std::string partner = cls == 'V' ? TablePartner(kernel, line.substr(0, tab), aspect, tabled) : std::string();
    const bool candidates = cls == 'V' && line.size() > tab + 3 && line[tab + 2] == '\t';
    if (candidates && !tabled) partner = PartnerOf(kernel, line.substr(0, tab), gram, aspect, line.substr(tab + 3), evidence);
    // Derived only for a verb the dictionaries pair with nothing: one whose
    // candidates all mean otherwise has no partner to find by a prefix.
    if (cls == 'V' && !candidates && !tabled && zq::GrTest(gram, zq::kGrImperfectiveOnly) &&
        !evidence.uses.empty()) {
      partner = DerivedPartner(kernel, line.substr(0, tab), evidence);
      if (!partner.empty()) ++derived;
    }
    // A prefixed verb pairs with the imperfective made from its own stem
    // (выключить/выключать, ввести/вводить), which the dictionaries often
    // list under different source verbs, or not at all. A perfective that
    // is only a prefix on its partner keeps it where the corpus uses the
    // plain verb more (написать/писать, not написывать) and gives it up
    // where it uses the stem's imperfective more (вызвать/вызывать, not
    // звать).
    if (cls == 'V' && !tabled && !evidence.uses.empty()) {
      const std::string verb = line.substr(0, tab);
      const bool replaceable = partner.empty() || (aspect == 1 && PrefixedOf(verb, partner));
      const std::string stem = replaceable ? StemPartner(kernel, verb, gram, aspect, evidence) : std::string();
      const auto uses = [&](const std::string& v) {
        const auto u = evidence.uses.find(v);
        return u == evidence.uses.end() ? 0L : u->second;
      };
      if (!stem.empty() && (partner.empty() || uses(stem) > uses(partner))) {
        partner = stem;
        ++derived;
      }
    }
    GramToStr(cls, &gram, nullptr, text);
    // The kernel may have written its stem into the buffer: write the word.
    std::cout << line.substr(0, tab) << '*' << cls << '[' << text << ']' << partner << "\r\n";
    ++written;
  }
  std::fprintf(stderr, "  baseru.txt: %ld entries (%ld partners from the corpus), %ld words without a paradigm left out\n",
               written, derived, skipped);
  return 0;
}
