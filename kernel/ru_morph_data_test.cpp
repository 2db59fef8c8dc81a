#include "kernel/ru_morph_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "common/cp_literal.h"
#include "kernel/paradigm.h"
#include "kernel/ru_gram.h"
#include "kernel/test_data.h"
#include "platform/message_sink.h"
#include "platform/test_temp_dir.h"

namespace zq::kern {
namespace {

using namespace zq::literals;

// A copy of the data whose files a test may replace.
class CopiedData : public test_support::CopiedRuMorphData {
 public:
  void Replace(const char* file, const std::string& bytes) {
    std::filesystem::remove(path(file));
    std::ofstream(path(file), std::ios::binary) << bytes;
  }
};

TEST(RuMorphData, OneOpenServesEveryUserOfTheSameFiles) {
  std::string error;
  auto a = OpenRuMorphData(test_support::RuMorphDataDir(), error);
  ASSERT_TRUE(a) << error << "; " << test_support::kFetchHint;
  auto b = OpenRuMorphData(test_support::RuMorphDataDir() + "/", error);
  EXPECT_EQ(a.get(), b.get());
  // The tag grammar is made on first use, alike from any thread.
  ASSERT_GT(a->dict.tag_count(), 0u);
  auto check_all = [&a](bool& same) {
    same = true;
    for (std::size_t t = a->dict.tag_count(); t-- > 0;) {
      const auto id = static_cast<std::uint16_t>(t);
      same &= a->TagGram(id) == TagToGram(a->dict.TagById(id));
    }
  };
  bool same1 = false, same2 = false;
  std::thread other(check_all, std::ref(same2));
  check_all(same1);
  other.join();
  EXPECT_TRUE(same1 && same2);
  EXPECT_EQ(&a->TagGram(7), &b->TagGram(7));

  // Two generators' kernels on the one data build alike, and closing one
  // leaves the other working.
  char first[kParadigmBufSize] = "", second[kParadigmBufSize] = "";
  {
    CRuParadigm one, two;
    ASSERT_NE(one.OpenParadigm(test_support::RuMorphDataDir().c_str(), 1), 0);
    ASSERT_NE(two.OpenParadigm(test_support::RuMorphDataDir().c_str(), 1), 0);
    GRAMINFO gram{};
    std::strcpy(first, "стол"_w1251);
    ASSERT_NE(one.GetNounForm(first, first, &gram, 1, 1, 1), nullptr);
    one.CloseParadigm();
    std::strcpy(second, "стол"_w1251);
    GRAMINFO gram2{};
    ASSERT_NE(two.GetNounForm(second, second, &gram2, 1, 1, 1), nullptr);
  }
  EXPECT_STREQ(first, "столов"_w1251);
  EXPECT_STREQ(second, "столов"_w1251);
}

TEST(RuMorphData, ChangedFilesAreReadAgain) {
  CopiedData copy;
  std::string error;
  auto held = OpenRuMorphData(copy.folder(), error);
  ASSERT_TRUE(held) << error;
  // The same files, opened again while held: the same data.
  EXPECT_EQ(OpenRuMorphData(copy.folder(), error).get(), held.get());

  // set-up rewrote a table while a program still holds the old one: the
  // next open reads the new file and reports it spoilt, instead of handing
  // out the data it replaced.
  copy.Replace("gramtab-opencorpora-int.json", "{");
  error.clear();
  EXPECT_FALSE(OpenRuMorphData(copy.folder(), error));
  EXPECT_NE(error.find("gramtab-opencorpora-int.json"), std::string::npos) << error;

  platform::ScriptedMessageSink sink;
  platform::ScopedMessageSink scope(&sink);
  CRuParadigm kernel;
  EXPECT_EQ(kernel.OpenParadigm(copy.folder().c_str(), 1), 0);
  EXPECT_NE(kernel.LastError().find("gramtab-opencorpora-int.json"), std::string::npos) << kernel.LastError();
}

TEST(RuMorphData, DataNoLongerHeldIsOpenedAfresh) {
  CopiedData copy;
  std::string error;
  std::weak_ptr<const RuMorphData> gone;
  {
    auto data = OpenRuMorphData(copy.folder(), error);
    ASSERT_TRUE(data) << error;
    gone = data;
  }
  EXPECT_TRUE(gone.expired());
  auto again = OpenRuMorphData(copy.folder(), error);
  ASSERT_TRUE(again) << error;
  EXPECT_TRUE(again->dict.is_open());
}

}  // namespace
}  // namespace zq::kern
