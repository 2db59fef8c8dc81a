// ketrel-rugram: the entry lines of the Russian grammar dictionary for a list
// of Russian words, with the morphology kernel's paradigm numbers.
//
//   ketrel-rugram DATA_FOLDER < words > entries
//   ketrel-rugram --lemmas DATA_FOLDER < forms > lemmas
//   ketrel-rugram --readings DATA_FOLDER < forms > readings
//   ketrel-rugram --tables MORPHOLOGY_FOLDER
//
// Each input line is a word, a tab and its class letter, and for a verb
// optionally a tab and a comma-separated list of verbs that may be its
// aspect partner (Windows-1251). For the nouns, verbs and adjectives that the
// kernel knows as lemmas of that class it writes `word*C[grammar]`: the
// grammar text of the kernel's reading (paradigm, gender, animacy, aspect),
// and after it, for a verb, the first candidate of the other aspect. Other
// lines are left out and counted. The output keeps the input order, which
// the converter already sorts.
//
// With --lemmas each input line is a word form, and the output line is the
// form, a tab and the comma-separated lemmas of the dictionary's readings
// (nothing after the tab for a form it does not know): what the coverage
// figures count a form's lemma by.
//
// With --readings the output line is the form, a tab and its readings,
// separated by commas, each `lemma class features cases`: the features
// m, f, n (gender), s, p (number), the cases N G D A I P (nominative to
// prepositional), '-' for none. What tells the converter whether the words
// of a phrase agree (пассивный сокет) or only stand side by side (рисунок
// параметры).
//
// With --tables it makes the compact tables file (ru-tables.bin) in the
// morphology folder from the JSON tables there, unless a current one is
// present: what the kernel then reads at start-up instead of the JSON.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "common/cp_literal.h"
#include "common/gram_text.h"
#include "common/graminfo.h"
#include "kernel/paradigm.h"
#include "kernel/ru_dict.h"
#include "platform/program_version.h"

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

// The first candidate that the kernel knows as a verb of the other aspect.
std::string PartnerOf(CRuParadigm& kernel, unsigned char aspect, const std::string& candidates) {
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
    if (GrammarOf(kernel, buf, 'V', gram, other) && other != aspect) return verb;
  }
  return "";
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
                   {zq::kGrSingular, 's'}, {zq::kGrPlural, 'p'}};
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

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs("usage: ketrel-rugram [--lemmas|--readings] DATA_FOLDER < words > entries\n"
               "       ketrel-rugram --tables MORPHOLOGY_FOLDER\n"
               "The set-up's helper: the Russian grammar dictionary's lines (or, with\n"
               "--lemmas, the lemmas; with --readings, lemmas, gender, number and cases)\n"
               "of a list of words, from the morphology kernel;\n"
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
  if (argc != 2 && !lemmas && !readings) {
    std::fprintf(stderr, "usage: ketrel-rugram [--lemmas|--readings] DATA_FOLDER < words > entries\n       ketrel-rugram --tables MORPHOLOGY_FOLDER\n");
    return 2;
  }
  CRuParadigm kernel;
  if (!kernel.OpenParadigm(argv[argc - 1], 0)) {
    std::fprintf(stderr, "ketrel-rugram: %s\n", kernel.LastError().c_str());
    return 1;
  }
  if (lemmas) return Lemmatise(kernel);
  if (readings) return Readings(kernel);
  std::string line;
  long written = 0, skipped = 0;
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
    if (!GrammarOf(kernel, word, cls, gram, aspect)) {
      ++skipped;
      continue;
    }
    GramToStr(cls, &gram, nullptr, text);
    std::string partner;
    if (cls == 'V' && line.size() > tab + 3 && line[tab + 2] == '\t')
      partner = PartnerOf(kernel, aspect, line.substr(tab + 3));
    // The kernel may have written its stem into the buffer: write the word.
    std::cout << line.substr(0, tab) << '*' << cls << '[' << text << ']' << partner << "\r\n";
    ++written;
  }
  std::fprintf(stderr, "  baseru.txt: %ld entries, %ld words without a paradigm left out\n", written, skipped);
  return 0;
}
