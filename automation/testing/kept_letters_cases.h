#pragma once

// The sentences of cli/testdata/kept_letters.tsv: letters the code page of
// their direction lacks, which every surface must give back as written.

#include <fstream>
#include <string>
#include <vector>

namespace ketrel::test_support {

struct KeptLettersCase {
  std::string pair;                // ENRU, RUEN, ...
  std::string source;              // UTF-8
  std::vector<std::string> words;  // each must come out exactly so
};

inline std::vector<KeptLettersCase> ReadKeptLettersCases(const std::string& path) {
  std::vector<KeptLettersCase> cases;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t a = line.find('\t'), b = line.find('\t', a + 1);
    if (a == std::string::npos || b == std::string::npos) continue;
    KeptLettersCase c{line.substr(0, a), line.substr(a + 1, b - a - 1), {}};
    for (std::size_t from = b + 1; from <= line.size();) {
      std::size_t end = line.find(" | ", from);
      if (end == std::string::npos) end = line.size();
      c.words.push_back(line.substr(from, end - from));
      from = end + 3;
    }
    cases.push_back(std::move(c));
  }
  return cases;
}

// What a translation must not hold: a seal's stem, in any case, or Latin-1
// read as Cyrillic and the other way round.
inline bool HasInternalMarker(std::string utf8) {
  for (char& c : utf8) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return utf8.find("qzjv") != std::string::npos || utf8.find("xqzj") != std::string::npos;
}

}  // namespace ketrel::test_support
