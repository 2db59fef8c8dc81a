// The dictionary properties dialog: the header as the controls show it,
// the access code kept only as a hash, and the write of the header.

#include "interface/dic_properties.h"

#include <gtest/gtest.h>

#include "dictionary/dic_header.h"
#include "dictionary/testing/dic_fixture.h"
#include "common/cp_literal.h"
#include "interface/testing/app_fixture.h"

using namespace zq::literals;

namespace {

using namespace zqwin;

// Gives each case a small dictionary file to work on and reads the dialog through its control
// list, so the checks see what a client of the model would see.
class DicPropertiesTest : public test_support::WithTranslation {
 protected:
  // The identifier has eight characters on purpose, one more than the dialog shows: GEN12345 reads
  // back as GEN1234.
  std::string MakeDic(char access = 'W', const std::string& name = "words.dic") {
    zq::test_support::DicFixtureOptions o;
    o.access = access;
    o.description = "Общий словарь"_w1251;
    o.id = "GEN12345";
    auto f = zq::test_support::WriteDicFixture(Path(name), {"cat*N=кот"}, o);
    return f.path;
  }
  static std::string Value(const DialogModel& m, int id) {
    auto c = m.Controls();
    const DialogControl* x = FindControl(c, id);
    return x != nullptr ? x->value : "<none>";
  }
  // A control that is not in the list counts as disabled.
  static bool Enabled(const DialogModel& m, int id) {
    auto c = m.Controls();
    const DialogControl* x = FindControl(c, id);
    return x != nullptr && x->enabled;
  }
};

TEST_F(DicPropertiesTest, TheAccessCodeIsKeptOnlyAsAHash) {
  platform::ProfileFile& profile = GetApp()->profile();
  EXPECT_FALSE(IsAccessCode(profile, "QobiX")) << "no built-in code";
  EXPECT_FALSE(IsAccessCode(profile, ""));
  ASSERT_TRUE(SetAccessCode(profile, "s3cret"));
  const std::string stored = profile.GetString("DicProperties", "AccessCodeHash", "");
  EXPECT_EQ(stored.find("s3cret"), std::string::npos);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test; $y$ is the mark libcrypt puts before a yescrypt hash.
  EXPECT_EQ(stored.rfind("$y$", 0), 0u);
  // The file on disk is searched as well, since the clear code could have reached it under another
  // key.
  EXPECT_EQ(test_support::ReadFile(profile.path()).find("s3cret"), std::string::npos);
  struct Case {
    const char* typed;
    // Near misses around the right code: one character short, a trailing blank, the other letter
    // case, nothing at all, and the bare prefix of the stored hash.
    bool matches;
  } cases[] = {{"s3cret", true}, {"s3cre", false}, {"s3cret ", false}, {"S3CRET", false}, {"", false}, {"$y$", false}};
  for (const Case& k : cases) EXPECT_EQ(IsAccessCode(profile, k.typed), k.matches) << k.typed;
  // A stored value that is not a hash opens nothing, not even when typed.
  profile.WriteString("DicProperties", "AccessCodeHash", "plain");
  EXPECT_FALSE(IsAccessCode(profile, "plain"));
  ASSERT_TRUE(SetAccessCode(profile, ""));
  EXPECT_FALSE(IsAccessCode(profile, "s3cret"));
}

TEST_F(DicPropertiesTest, TheHeaderAsTheControlsShowIt) {
  GetApp()->currentDictionaryPath = MakeDic();
  // The constructor takes the path from currentDictionaryPath and reads the header at once, so the
  // path has to be set before this line.
  DicPropertiesDlg d(*GetApp());
  ASSERT_TRUE(d.headerRead());
  EXPECT_EQ(Value(d, kDicDescription), "Общий словарь"_w1251);
  EXPECT_EQ(Value(d, kDicIdentifier), "GEN1234");  // at most seven characters
  EXPECT_EQ(Value(d, kDicAccess), "W");
  EXPECT_EQ(Value(d, kDicEntries), "1");
  EXPECT_FALSE(Value(d, kDicCreated).empty());
  // Access letter W leaves the description and the change button open without a code, while the
  // identifier still waits for one.
  EXPECT_TRUE(Enabled(d, kDicChange));
  EXPECT_TRUE(Enabled(d, kDicDescription));
  EXPECT_FALSE(Enabled(d, kDicIdentifier));
}

TEST_F(DicPropertiesTest, PathsThatShowNothing) {
  // A readable words.dic lies in the folder, yet no path below names it.
  MakeDic();
  struct Case {
    std::string path;
  } cases[] = {{""}, {Path("words.txt")}, {Path("missing.dic")}, {Path("")}};
  for (const Case& k : cases) {
    // A new dialog for each path, so no value can be left over from the path before.
    DicPropertiesDlg d(*GetApp());
    d.SetPath(k.path);
    EXPECT_FALSE(d.headerRead()) << k.path;
    EXPECT_EQ(Value(d, kDicDescription), "");
    EXPECT_EQ(Value(d, kDicEntries), "");
    EXPECT_FALSE(Enabled(d, kDicChange));
  }
}

TEST_F(DicPropertiesTest, ASystemDictionaryOpensOnlyWithTheCode) {
  // The space and the mark keep the code from turning up by chance in the
  // random name of the test's folder, which the controls show in the path.
  const std::string code = "k9 code!";
  ASSERT_TRUE(SetAccessCode(GetApp()->profile(), code));
  GetApp()->currentDictionaryPath = MakeDic('S');
  DicPropertiesDlg d(*GetApp());
  ASSERT_TRUE(d.headerRead());
  // With access letter S the header can be read, but even the description is closed until the code
  // is typed.
  EXPECT_FALSE(Enabled(d, kDicChange));
  EXPECT_FALSE(Enabled(d, kDicDescription));
  EXPECT_FALSE(d.Apply({kDicIdentifier, EventKind::kChange, "NEW"}));
  // A wrong code is still an event the dialog handles, so Apply answers true; only unlocked()
  // tells whether the code matched.
  ASSERT_TRUE(d.Apply({kDicAccess, EventKind::kChange, "wrong"}));
  EXPECT_FALSE(d.unlocked());
  ASSERT_TRUE(d.Apply({kDicAccess, EventKind::kChange, code}));
  EXPECT_TRUE(d.unlocked());
  EXPECT_EQ(Value(d, kDicAccess), "S") << "the typed code is not shown";
  // Looks through the whole list as JSON, in case the code shows up in a control other than the
  // access one.
  EXPECT_EQ(ControlsToJson(d).find(code), std::string::npos);
  ASSERT_TRUE(d.Apply({kDicIdentifier, EventKind::kChange, "NEWID"}));
  ASSERT_TRUE(d.Apply({kDicDescription, EventKind::kChange, "Другой"_w1251}));
  ASSERT_TRUE(d.Apply({kDicChange, EventKind::kClick, ""}));
  // lastWrite starts at -1, so 0 also proves that the click led to a write.
  EXPECT_EQ(d.lastWrite(), 0);
  // A second dialog reads the header from the file again, so these values cannot come from the
  // memory of the first.
  DicPropertiesDlg again(*GetApp());
  EXPECT_EQ(Value(again, kDicIdentifier), "NEWID");
  EXPECT_EQ(Value(again, kDicDescription), "Другой"_w1251);
  EXPECT_EQ(Value(again, kDicAccess), "S") << "the access letter stays";
}

TEST_F(DicPropertiesTest, WithoutTheCodeOnlyTheDescriptionIsWritten) {
  GetApp()->currentDictionaryPath = MakeDic();
  DicPropertiesDlg d(*GetApp());
  ASSERT_TRUE(d.Apply({kDicDescription, EventKind::kChange, "Новое"_w1251}));
  ASSERT_TRUE(d.Apply({kDicChange, EventKind::kClick, ""}));
  DicPropertiesDlg again(*GetApp());
  EXPECT_EQ(Value(again, kDicDescription), "Новое"_w1251);
  EXPECT_EQ(Value(again, kDicIdentifier), "GEN1234");
  EXPECT_FALSE(d.Apply({kDicPath, EventKind::kChange, "/etc/other.dic"})) << "no path typed in from the page";
  // SetPath changes the dialog's own path; the library's current path follows only with ApplyPath,
  // which answers 1 though no other.dic was made here.
  d.SetPath(Path("other.dic"));
  EXPECT_EQ(d.ApplyPath(), 1);
  EXPECT_EQ(GetApp()->currentDictionaryPath, Path("other.dic"));
}

}  // namespace
