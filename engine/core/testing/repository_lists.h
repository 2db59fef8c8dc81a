#pragma once

// The word lists of the repository (data/lists/lists-<language>.txt) for
// tests that run rules without a data folder: read as set-up installs them
// (in the engine's code pages) and checked against the program's
// declarations, once per test program. A file that does not read stops the
// test program with the reason, as the engine would refuse it.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/sha256.h"
#include "engine/core/word_lists.h"
#include "platform/text_coding.h"

#ifndef ZQ_SOURCE_DIR
#error "the test program gives the repository's folder as ZQ_SOURCE_DIR"
#endif

namespace zq::testing {

// The bytes set-up installs for a language's lists file.
inline std::string InstalledListBytes(ListLanguage language) {
  const std::string path = std::string(ZQ_SOURCE_DIR) + "/data/lists/" + ListFileName(language);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    std::abort();
  }
  std::string bytes;
  int valuePage = 0;  // the code page of a map's translations ([name map ru])
  int number = 0;
  auto append = [&](std::string_view text, int page) {
    const platform::Utf8Counts counts = platform::AppendInCodePage(bytes, text, page);
    if (counts.replaced != 0 || counts.invalid != 0) {
      std::fprintf(stderr, "%s:%d: a character the code page %d lacks\n", path.c_str(), number, page);
      std::abort();
    }
  };
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t first = line.find_first_not_of(" \t");
    const char lead = first == std::string::npos ? '\0' : line[first];
    if (lead == '[') {
      valuePage = 0;
      const std::size_t map = line.find(" map ");
      if (map != std::string::npos) {
        const std::string code = line.substr(map + 5, 2);
        valuePage = code == "de" || code == "fr" ? 1252 : 1251;
      }
    }
    if (valuePage != 0 && lead != '\0' && lead != '#' && lead != '[') {
      const std::size_t cut = line.find_first_of(" \t", first);
      append(std::string_view(line).substr(0, cut), ListCodePage(language));
      if (cut != std::string::npos) append(std::string_view(line).substr(cut), valuePage);
    } else {
      append(line, ListCodePage(language));
    }
    bytes += '\n';
  }
  return bytes;
}

// The repository's lists of every language, as the active set of a scope.
inline const ListSet& RepositoryLists() {
  static const ListSet set = [] {
    ListSet s;
    for (int k = 0; k < kListLanguageCount; ++k) {
      const auto language = static_cast<ListLanguage>(k);
      auto* lists = new WordLists();  // lives as long as the program
      const WordListsStatus status = lists->Read(InstalledListBytes(language), DeclaredListNames(language));
      if (!status.ok()) {
        std::fprintf(stderr, "data/lists/%s:%d: %s\n", ListFileName(language), status.line, status.message.c_str());
        std::abort();
      }
      lists->SetPath(std::string(ZQ_SOURCE_DIR) + "/data/lists/" + ListFileName(language));
      s.of[k] = lists;
    }
    return s;
  }();
  return set;
}

// Writes the repository's lists, with their sums, into a data folder as
// set-up does.
inline void InstallRepositoryLists(const std::string& folder) {
  for (int k = 0; k < kListLanguageCount; ++k) {
    const auto language = static_cast<ListLanguage>(k);
    const std::string bytes = InstalledListBytes(language);
    const std::string name = ListFileName(language);
    std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
    std::ofstream(folder + "/" + name + ".sha256", std::ios::binary) << platform::Sha256::Hex(platform::Sha256::Of(bytes)) << "  " << name << "\n";
  }
}

}  // namespace zq::testing
