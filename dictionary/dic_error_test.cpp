#include "dictionary/dic_error.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>

#include "dictionary/dic_header.h"
#include "platform/test_temp_dir.h"

namespace {

#ifdef ZQ_DICTIONARY_LIBRARY

// The stand-alone dictionary library, loaded privately beside the common
// library that this program links: the same functions, its own state.
class StandAloneDictionaryLibrary {
 public:
  StandAloneDictionaryLibrary() : handle_(dlopen(ZQ_DICTIONARY_LIBRARY, RTLD_NOW | RTLD_LOCAL)) {}
  ~StandAloneDictionaryLibrary() {
    if (handle_) dlclose(handle_);
  }
  StandAloneDictionaryLibrary(const StandAloneDictionaryLibrary&) = delete;
  StandAloneDictionaryLibrary& operator=(const StandAloneDictionaryLibrary&) = delete;

  bool ok() const { return handle_ != nullptr; }
  template <typename F>
  F* Get(const char* name) const {
    return reinterpret_cast<F*>(dlsym(handle_, name));
  }

 private:
  void* handle_;
};

TEST(DicErrorWord, EachLibraryKeepsItsOwn) {
  platform::test_support::TempDir dir;
  dir.Write("short.dic", "too short for a header");
  StandAloneDictionaryLibrary other;
  ASSERT_TRUE(other.ok()) << dlerror();
  auto* otherErrorWord = other.Get<short()>("zq_dict_dic_errno");
  auto* otherRuntimeError = other.Get<int()>("zq_dict_errno");
  auto* otherHeaderOpen = other.Get<decltype(DicHeaderOpen)>("DicHeaderOpen");
  ASSERT_NE(otherErrorWord, nullptr);
  ASSERT_NE(otherRuntimeError, nullptr);
  ASSERT_NE(otherHeaderOpen, nullptr);
  ASSERT_NE(otherHeaderOpen, &DicHeaderOpen);  // really the other copy

  tagDIC_FILE_HEADER header;
  EXPECT_EQ(DicHeaderOpen((dir / "missing.dic").c_str(), &header, nullptr), zq::kDicErrorFile);
  EXPECT_EQ(zq_dict_dic_errno(), zq::kDicErrorFile);
  EXPECT_EQ(zq_dict_errno(), ENOENT);
  EXPECT_EQ(otherErrorWord(), 0);
  EXPECT_EQ(otherRuntimeError(), 0);

  EXPECT_EQ(otherHeaderOpen((dir / "short.dic").c_str(), &header, nullptr), zq::kDicErrorFormat);
  EXPECT_EQ(otherErrorWord(), zq::kDicErrorFormat);
  EXPECT_EQ(otherRuntimeError(), 0);  // the file opened; only its header was wrong
  EXPECT_EQ(zq_dict_dic_errno(), zq::kDicErrorFile);
  EXPECT_EQ(zq_dict_errno(), ENOENT);

  // A success clears only the word of the library that ran.
  EXPECT_EQ(DicHeaderOpen((dir / "short.dic").c_str(), nullptr, nullptr), 0);
  EXPECT_EQ(zq_dict_dic_errno(), 0);
  EXPECT_EQ(otherErrorWord(), zq::kDicErrorFormat);
}

#endif

}  // namespace
