// The dictionary sources live twice in a process that uses both the common
// library and the stand-alone dictionary library. Each copy keeps its own
// state, reaches its own functions from inside, and works on the objects the
// other made.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "common/cp_literal.h"
#include "dictionary/dic.h"
#include "dictionary/dic_error.h"
#include "dictionary/dic_sys.h"
#include "dictionary/dic_sys_test_util.h"

// This program loads the dictionary library a second time, beside the copy
// inside the common library, on purpose: each keeps its own state. clang's
// address sanitizer takes the two copies of the classes' virtual tables for
// a broken one-definition rule, so that check is off for this program.
extern "C" const char* __asan_default_options() { return "detect_odr_violation=0"; }

namespace {

using namespace zq::literals;

#ifdef ZQ_DICTIONARY_LIBRARY

// The stand-alone library, loaded privately beside the common library that
// this program links.
class StandAlone {
 public:
  StandAlone() : handle_(dlopen(ZQ_DICTIONARY_LIBRARY, RTLD_NOW | RTLD_LOCAL)) {}
  ~StandAlone() {
    if (handle_ != nullptr) dlclose(handle_);
  }
  StandAlone(const StandAlone&) = delete;
  StandAlone& operator=(const StandAlone&) = delete;

  bool ok() const { return handle_ != nullptr; }
  // The library's own copy of `ours`, looked up by the same name.
  template <typename F>
  F* Get(const char* name, F* ours) const {
    auto* theirs = reinterpret_cast<F*>(dlsym(handle_, name));
    EXPECT_NE(theirs, nullptr) << name;
    EXPECT_NE(theirs, ours) << name << " is not a copy of its own";
    return theirs;
  }

 private:
  void* handle_;
};

class DicLibrariesTest : public zq::test_support::DicSysFixture {
 protected:
  void SetUp() override {
    DicSysFixture::SetUp();
    ASSERT_TRUE(lib_.ok()) << dlerror();
    sysOpen_ = lib_.Get("DicSysOpen", &DicSysOpen);
    sysClose_ = lib_.Get("DicSysClose", &DicSysClose);
    load_ = lib_.Get("DicQueLoad", &DicQueLoad);
    setCurrent_ = lib_.Get("DicSetCurrent", &DicSetCurrent);
    find_ = lib_.Get("DicQueFind", &DicQueFind);
    errorWord_ = lib_.Get("zq_dict_dic_errno", &zq_dict_dic_errno);
    ASSERT_FALSE(HasFailure());
  }

  StandAlone lib_;
  decltype(DicSysOpen)* sysOpen_ = nullptr;
  decltype(DicSysClose)* sysClose_ = nullptr;
  decltype(DicQueLoad)* load_ = nullptr;
  decltype(DicSetCurrent)* setCurrent_ = nullptr;
  decltype(DicQueFind)* find_ = nullptr;
  decltype(zq_dict_dic_errno)* errorWord_ = nullptr;
};

TEST_F(DicLibrariesTest, ALoadFailureIsSeenOnlyByTheLibraryThatRanIt) {
  dir_.Write("short.dic", "too short for a header");
  CDicSys* ours = Open("ENRU");
  CDicSys* theirs = sysOpen_(0, "ENRU", (dir_.path() + "/").c_str());
  ASSERT_NE(theirs, nullptr);

  // The stand-alone system's load reaches the stand-alone open: only its
  // error word tells of the missing file.
  EXPECT_EQ(DicQueLoad(ours, -1, (dir_ / "short.dic").c_str(), 0), nullptr);
  EXPECT_EQ(zq_dict_dic_errno(), zq::kDicErrorFormat);
  EXPECT_EQ(load_(theirs, -1, (dir_ / "missing.dic").c_str(), 0), nullptr);
  EXPECT_EQ(errorWord_(), zq::kDicErrorFile);
  EXPECT_EQ(zq_dict_dic_errno(), zq::kDicErrorFormat);

  // A good load in one clears its word alone.
  const std::string good = Make("good.dic", "ENRU", 'C', {"cat*Nкот"_w1251});
  EXPECT_NE(DicQueLoad(ours, -1, good.c_str(), 0), nullptr);
  EXPECT_EQ(zq_dict_dic_errno(), 0);
  EXPECT_EQ(errorWord_(), zq::kDicErrorFile);
  sysClose_(theirs);
}

TEST_F(DicLibrariesTest, ASystemMadeByOneIsSearchedByTheOther) {
  const std::string user = Make("user.dic", "ENRU", 'C', {"cat*Nкошечка"_w1251});
  const std::string base = Make("base.dic", "ENRU", 'C', {"cat*Nкот"_w1251, "dog*Nпёс"_w1251});

  CDicSys* theirs = sysOpen_(1, "ENRU", (dir_.path() + "/").c_str());
  ASSERT_NE(theirs, nullptr);
  ASSERT_NE(load_(theirs, -1, user.c_str(), 4), nullptr);
  ASSERT_NE(load_(theirs, -1, base.c_str(), 0), nullptr);
  ASSERT_EQ(DicQueGetSize(theirs, 1), 2);
  ASSERT_NE(DicGetEBuf(theirs), nullptr);
  DicSetCurrent(theirs, 1, 0);
  EXPECT_STREQ(DicQueFind(theirs, 1, "dog", 0, 2), "dog*Nпёс"_w1251);
  EXPECT_EQ(DicGetCurrent(theirs, 1), 1);

  // And the other way round, closed by the library that did not make it.
  CDicSys* ours = Open("ENRU");
  ASSERT_NE(DicQueLoad(ours, -1, user.c_str(), 0), nullptr);
  ASSERT_NE(DicQueLoad(ours, -1, base.c_str(), 0), nullptr);
  setCurrent_(ours, 1, 0);
  EXPECT_STREQ(find_(ours, 1, "cat", 0, 2), "cat*Nкошечка"_w1251);
  EXPECT_STREQ(find_(ours, 1, "dog", 0, 2), "dog*Nпёс"_w1251);
  DicSysClose(theirs);
}

#endif

}  // namespace
