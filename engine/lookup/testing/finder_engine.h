#pragma once

// A translation operation for the finder tests, opened on a data folder of
// its own that holds a base dictionary (and a prefix list) of one direction
// written before the open, with a sentence queue to look words up in and
// the finders opened on it as a pair engine opens its finder. For tests
// only.

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/word_queue.h"
#include "dictionary/dic_sys.h"
#include "dictionary/testing/dic_fixture.h"
#include "engine/core/engine.h"
#include "engine/core/testing/engine_folders.h"
#include "engine/core/testing/repository_lists.h"
#include "engine/core/word_lists.h"
#include "engine/lookup/finder_base.h"
#include "engine/lookup/testing/open_finders.h"

namespace zq::test_support {

inline constexpr unsigned short kLangEn = 1033, kLangRu = 1049, kLangDe = 1031, kLangFr = 1036;

struct FinderEngine : EngineFolders {
  FinderEngine(unsigned short from, unsigned short to, const char* direction, const std::vector<std::string>& lines,
               const std::vector<std::string>& prefixes = {}) {
    std::string lower = direction;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    DicFixtureOptions options;
    options.language = direction;
    const std::string path = dir / ("base" + lower + ".dic");
    EXPECT_EQ(WriteDicFixture(path, lines, options).path, path);
    if (!prefixes.empty()) {
      std::ofstream list(dir / ("pref" + lower + ".pre"), std::ios::binary);
      for (const auto& p : prefixes) list << p << "\n";
    }
    engine = std::make_unique<CEngine>("test", "", "");
    handle = engine->OpenOperation(0, zq::kTranslationOperation, 0, 0, from, to, nullptr, 0, 1, nullptr, 1, nullptr,
                                   0);
    // The direction's prefix list, loaded as a translation step loads it.
    if (engine->GetPrefixList() != nullptr)
      engine->GetPrefixList()->Load(engine->get_pre_file(), engine->get_dics_path());
  }
  ~FinderEngine() {
    clrtrans(&q);
    finders.Close();
    if (engine && engine->GetHandle() != zq::kNoHandle) engine->CloseOperation();
  }

  // The finder of class F (CEnFinder, CDeFinder, CFrFinder, CRuFinder: the
  // one of every direction out of Russian) opened on the operation, made at
  // the first call; null when it does not open.
  template <class F>
  F* Finder() {
    return finders.Of<F>(engine.get());
  }

  // Puts a second dictionary of these lines behind the base one in the
  // direction's chain; true when the chain then holds both.
  bool AddSecondDictionary(const char* direction, const std::vector<std::string>& lines) {
    DicFixtureOptions options;
    options.language = direction;
    const std::string second = dir / "second.dic";
    if (WriteDicFixture(second, lines, options).path != second) return false;
    std::string lower = direction;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (engine->AddDictionaryPath(direction, ("base" + lower + ".dic:0;" + second + ":0").c_str()) != 1) return false;
    return engine->LoadDicChain(1) == 0 && DicQueGetSize(Sys(), kDicChainDirection) == 2;
  }

  // The words of a sentence between its two bounds, each at its place in
  // the sentence's text (one blank between two words).
  void Queue(const std::vector<std::string>& words) {
    clrtrans(&q);
    enque_dlm(&q, '*', '*');
    short pos = 0;
    for (const std::string& t : words) {
      in_word* w = enque_word(&q, '?', t.c_str());
      w->pos = pos;
      pos = static_cast<short>(pos + w->len + 1);
    }
    enque_dlm(&q, '*', '*');
  }
  // The sentence looked up by `finder`.
  void Find(CFinder* finder, const std::vector<std::string>& words) {
    Queue(words);
    finder->FindWords(0, &q);
  }
  void Find(CFinder* finder, std::initializer_list<const char*> words) {
    Find(finder, std::vector<std::string>(words.begin(), words.end()));
  }
  void Find(CFinder* finder, const std::vector<const char*>& words) {
    Find(finder, std::vector<std::string>(words.begin(), words.end()));
  }
  // The n-th word of the sentence (0 the first after the bound).
  in_word* Word(int n) const {
    in_word* w = next_word(first_word(&q));
    while (n-- > 0) w = next_word(w);
    return w;
  }
  // The texts of the sentence's records between its bounds, one blank
  // between two, a record made by a combination's entry in brackets.
  std::string Texts() const {
    std::string s;
    for (in_word* w = next_word(first_word(&q)); w != nullptr && w->subkind != zq::kSubBound; w = next_word(w)) {
      if (!s.empty()) s += ' ';
      s += w->text[0] != '\0' ? std::string(w->text) : "[" + std::string(w->tran_buf) + "]";
    }
    return s;
  }
  CDicSys* Sys() const { return static_cast<CDicSys*>(engine->GetDicSys()); }

  // The lookup's rules test words against the named lists (the English
  // possessives, the German articles, the Russian morphology's endings): the
  // repository's lists are active as a translation makes its own.
  zq::ListScope lists{&zq::testing::RepositoryLists()};
  std::unique_ptr<CEngine> engine;
  unsigned short handle = zq::kNoHandle;
  QUE q{};
  OpenFinders finders;
};

}  // namespace zq::test_support
