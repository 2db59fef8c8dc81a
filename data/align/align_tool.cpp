// ketrel-align: word alignment of a lemmatised parallel corpus.
//
//   ketrel-align [--iterations N] [--threads N] [--floor F] [--links FILE] SOURCE TARGET TABLE
//
// SOURCE and TARGET hold one sentence a line, the same number of lines, its
// words (lemmas) separated by blanks, in any 8-bit-clean coding (UTF-8 as the
// converter writes them). Trains IBM Model 1 both ways (word_aligner.h) and
// writes TABLE: a line for each source and target word that the sentence
// links join at least once,
//
//   source TAB target TAB links TAB expected count TAB t(target|source) TAB t(source|target)
//
// links being how many sentence pairs link the two, the expected count what
// the source-to-target model credits the pair with. With --links, FILE gets a
// line per sentence pair: "i-j" for each link (word positions from 0).
// Progress goes to standard error.

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/align/word_aligner.h"

namespace {

using zq::align::Side;

struct Vocabulary {
  std::unordered_map<std::string, std::uint32_t> ids;
  std::vector<std::string> words;

  std::uint32_t Id(const std::string& word) {
    auto [it, added] = ids.emplace(word, static_cast<std::uint32_t>(words.size()));
    if (added) words.push_back(word);
    return it->second;
  }
};

bool ReadSide(const char* path, Vocabulary& vocabulary, Side& side) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line, word;
  std::vector<std::uint32_t> sentence;
  while (std::getline(in, line)) {
    sentence.clear();
    std::istringstream words(line);
    while (words >> word) sentence.push_back(vocabulary.Id(word));
    side.Add(sentence);
  }
  side.vocabulary = static_cast<std::uint32_t>(vocabulary.words.size());
  return true;
}

int Usage() {
  std::fprintf(stderr,
               "usage: ketrel-align [--iterations N] [--threads N] [--floor F] [--links FILE] SOURCE TARGET TABLE\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int iterations = 5, threads = 4;
  float floor = 0.01f;
  const char* links_path = nullptr;
  std::vector<const char*> files;
  for (int a = 1; a < argc; ++a) {
    const bool value = a + 1 < argc;
    if (std::strcmp(argv[a], "--iterations") == 0 && value) {
      iterations = std::atoi(argv[++a]);
    } else if (std::strcmp(argv[a], "--threads") == 0 && value) {
      threads = std::atoi(argv[++a]);
    } else if (std::strcmp(argv[a], "--floor") == 0 && value) {
      floor = std::strtof(argv[++a], nullptr);
    } else if (std::strcmp(argv[a], "--links") == 0 && value) {
      links_path = argv[++a];
    } else if (argv[a][0] == '-') {
      return Usage();
    } else {
      files.push_back(argv[a]);
    }
  }
  if (files.size() != 3 || iterations < 1 || threads < 1) return Usage();

  Vocabulary sv, tv;
  Side source, target;
  if (!ReadSide(files[0], sv, source) || !ReadSide(files[1], tv, target)) {
    std::fprintf(stderr, "ketrel-align: cannot read %s or %s\n", files[0], files[1]);
    return 1;
  }
  if (source.Sentences() != target.Sentences()) {
    std::fprintf(stderr, "ketrel-align: %s has %zu lines, %s %zu\n", files[0], source.Sentences(), files[1],
                 target.Sentences());
    return 1;
  }
  std::fprintf(stderr, "  aligning %zu sentence pairs (%zu and %zu words)\n", source.Sentences(), sv.words.size(),
               tv.words.size());
  const auto forward = zq::align::Model1::Train(source, target, iterations, threads);
  const auto backward = zq::align::Model1::Train(target, source, iterations, threads);

  std::vector<std::unordered_map<std::uint32_t, std::uint32_t>> linked(sv.words.size());
  std::FILE* links = links_path != nullptr ? std::fopen(links_path, "w") : nullptr;
  if (links_path != nullptr && links == nullptr) {
    std::fprintf(stderr, "ketrel-align: cannot write %s\n", links_path);
    return 1;
  }
  for (std::size_t k = 0; k < source.Sentences(); ++k) {
    const auto found = zq::align::AlignSentence(source, target, k, forward, backward, floor);
    const std::uint32_t* s = &source.words[source.starts[k]];
    const std::uint32_t* t = &target.words[target.starts[k]];
    for (std::size_t n = 0; n < found.size(); ++n) {
      ++linked[s[found[n].source]][t[found[n].target]];
      if (links != nullptr) std::fprintf(links, "%s%u-%u", n ? " " : "", found[n].source, found[n].target);
    }
    if (links != nullptr) std::fputc('\n', links);
  }
  if (links != nullptr && std::fclose(links) != 0) {
    std::fprintf(stderr, "ketrel-align: cannot write %s\n", links_path);
    return 1;
  }

  std::FILE* out = std::fopen(files[2], "w");
  if (out == nullptr) {
    std::fprintf(stderr, "ketrel-align: cannot write %s\n", files[2]);
    return 1;
  }
  std::size_t written = 0;
  forward.ForEach([&](std::uint32_t e, std::uint32_t f, float p, float count) {
    if (e >= linked.size()) return;  // the empty word
    const auto it = linked[e].find(f);
    if (it == linked[e].end()) return;
    std::fprintf(out, "%s\t%s\t%u\t%.2f\t%.4g\t%.4g\n", sv.words[e].c_str(), tv.words[f].c_str(), it->second, count, p,
                 backward.Get(f, e));
    ++written;
  });
  if (std::fclose(out) != 0) {
    std::fprintf(stderr, "ketrel-align: cannot write %s\n", files[2]);
    return 1;
  }
  std::fprintf(stderr, "  %zu linked word pairs\n", written);
  return 0;
}
