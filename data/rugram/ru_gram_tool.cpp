// ketrel-rugram: the entry lines of the Russian grammar dictionary for a list
// of Russian words, with the morphology kernel's paradigm numbers.
//
//   ketrel-rugram DATA_FOLDER < words > entries
//
// Each input line is a word, a tab and its class letter (Windows-1251). For
// nouns, verbs and adjectives that the kernel can inflect it writes
// `word*C[grammar]`: the grammar text of the kernel's reading (paradigm,
// gender, animacy, aspect); other lines are left out and counted. The
// output keeps the input order, which the converter already sorts.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "common/gram_text.h"
#include "common/graminfo.h"
#include "kernel/paradigm.h"

namespace {

// The kernel's gender argument (0 neuter, 1 masculine, 2 feminine) from the
// first analysis of the word whose lemma is the word itself.
short GenderOf(CRuParadigm& kernel, const char* word) {
  RuWordAnalysis found[8];
  short n = kernel.FindSrcFlex(word, found, 8);
  for (short i = 0; i < n; ++i) {
    if (std::strcmp(found[i].lemma, word) != 0) continue;
    if (zq::GrTest(found[i].gram, zq::kGrFeminine)) return 2;
    if (zq::GrTest(found[i].gram, zq::kGrNeuter)) return 0;
    if (zq::GrTest(found[i].gram, zq::kGrMasculine)) return 1;
  }
  return 1;
}

// The grammar of one word, or false when the kernel gives it no paradigm.
bool GrammarOf(CRuParadigm& kernel, char* word, char cls, GRAMINFO& gram) {
  gram = GRAMINFO{};
  unsigned char aspect = 0;
  ParadigmValue v = kNoParadigm;
  switch (cls) {
    case 'N': v = kernel.DefineParadigm(word, 'N', &gram, GenderOf(kernel, word)); break;
    case 'V': v = kernel.DefineParadigm(word, 'V', &gram, reinterpret_cast<std::intptr_t>(&aspect)); break;
    case 'A': v = kernel.DefineAdjParadigm(word, &gram); break;
    default: return false;
  }
  return v != kNoParadigm;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ketrel-rugram DATA_FOLDER < words > entries\n");
    return 2;
  }
  CRuParadigm kernel;
  if (!kernel.OpenParadigm(argv[1], 0)) {
    std::fprintf(stderr, "ketrel-rugram: %s\n", kernel.LastError().c_str());
    return 1;
  }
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
    if (!GrammarOf(kernel, word, cls, gram)) {
      ++skipped;
      continue;
    }
    GramToStr(cls, &gram, nullptr, text);
    // The kernel may have written its stem into the buffer: write the word.
    std::cout << line.substr(0, tab) << '*' << cls << '[' << text << "]\r\n";
    ++written;
  }
  std::fprintf(stderr, "  baseru.txt: %ld entries, %ld words without a paradigm left out\n", written, skipped);
  return 0;
}
