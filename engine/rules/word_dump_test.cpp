// The listing of --dump-words names what set each translation: the entry
// (with the hand-written lexicon's line from set-up's side file), the rule's
// statement, or a list's word.

#include "engine/rules/word_dump.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/cp_literal.h"
#include "common/misc_text.h"
#include "common/word_queue.h"
#include "dictionary/dic.h"
#include "engine/core/word_lists.h"
#include "platform/test_temp_dir.h"

using namespace zq::literals;

namespace {

// Three words, each translated "x", so the expected lines differ only in source text and origin.
// `tran` points into the word's own `tran_buf`; the destructor releases all three.
struct Words {
  in_word* w[3] = {};
  Words() {
    const char* texts[] = {"Fichier", "auquel", "vide"};
    for (int k = 0; k < 3; ++k) {
      w[k] = enque_word(nullptr, 'N', nullptr);
      strncpy0(w[k]->text, texts[k], kWordTextMax);
      strncpy0(w[k]->tran_buf, "x", kTranBufMax);
      w[k]->tran = w[k]->tran_buf;
    }
  }
  ~Words() {
    for (in_word* x : w) release_word(x);
  }
};

TEST(WordDump, NamesWhatSetEachTranslation) {
  platform::test_support::TempDir dir;
  std::filesystem::create_directories(dir.path() + "/text");
  // The side file shares the dictionary's stem, basefrru. One headword has two lines here, and the
  // dump must list both in file order, separated by a blank.
  std::ofstream(dir.path() + "/text/basefrru.origin") << "fichier\tdata/core/frru-interface.txt:50\n"
                                                     << "fichier\tdata/core/frru.txt:7\n";
  CDic dic((dir.path() + "/basefrru.dic").c_str(), 0);
  zq::WordLists lists;
  const std::string_view declared[] = {"empty"};
  // The item's line counts comments and blanks: "# c" is 1, the blank 2, the second comment 3, the
  // heading 4 and the word 5, hence lists-ru.txt:5 below.
  ASSERT_TRUE(lists.Read("# c\n\n# What laisser vide makes of vide.\n[empty text]\nпустым\n"_w1251, declared).ok());
  lists.SetPath(dir.path() + "/lists-ru.txt");

  Words words;
  words.w[0]->origin = {TranOrigin::kEntry, &dic, nullptr, nullptr, 0};
  const int here = __LINE__;
  words.w[1]->origin = {TranOrigin::kRule, nullptr, nullptr, __FILE__, here};
  words.w[2]->origin = {TranOrigin::kListItem, &lists, &lists.Items(0)[0], nullptr, 0};
  const std::string dump = zq::DumpWordArray(words.w, nullptr, 3, 1252, 1251, true);
  // The text keeps its capital while the headword is expected in lower case, the spelling the side
  // file is keyed by.
  EXPECT_NE(dump.find("\"Fichier\" -> \"x\" from=entry basefrru.dic «fichier» data/core/frru-interface.txt:50 "
                      "data/core/frru.txt:7\n"),
            std::string::npos)
      << dump;
  EXPECT_NE(dump.find("from=rule engine/rules/word_dump_test.cpp:" + std::to_string(here) + "\n"),
            std::string::npos)
      << dump;
  // Only the file name of the path given to SetPath survives; the temporary directory is replaced
  // by data/lists.
  EXPECT_NE(dump.find("from=list data/lists/lists-ru.txt:5\n"), std::string::npos) << dump;
  // Without the origins, as the passes' tests list a sentence.
  EXPECT_EQ(zq::DumpWordArray(words.w, nullptr, 3, 1252, 1251).find("from="), std::string::npos);
  // A word no one recorded says nothing.
  words.w[0]->origin = {};
  // The count of 1 keeps the other two words, whose origins are still set, out of this listing.
  EXPECT_EQ(zq::DumpWordArray(words.w, nullptr, 1, 1252, 1251, true).find("from="), std::string::npos);
}

}  // namespace
