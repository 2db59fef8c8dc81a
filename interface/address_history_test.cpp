// The address box's history and completion.

#include "interface/address_history.h"

#include <gtest/gtest.h>

#include "platform/profile_file.h"
#include "platform/test_temp_dir.h"

namespace {

using zqwin::AddressHistory;

// Each test gets a new fixture and so an empty history. The directory is declared before the
// settings because members are built in that order and the settings path is made from it.
class AddressHistoryTest : public ::testing::Test {
 protected:
  platform::test_support::TempDir dir;
  platform::ProfileFile settings{dir.path() + "/browser.ini"};
};

TEST_F(AddressHistoryTest, WhatIsKeptAndHow) {
  struct Case {
    const char* typed;
    const char* kept;  // null: not added
  } cases[] = {
      {"example.org", "http://example.org"},
      {"https://secure.example.org/", "https://secure.example.org/"},
      {"ftp://files.example.org", "ftp://files.example.org"},
      {"HTTP://EXAMPLE.ORG", nullptr},  // already listed, without regard to case
      {"C:\\pages\\a.htm", nullptr},    // a local path
      {"", nullptr},
      {"a\tb", nullptr},
      {"page?u=a://b", "http://page?u=a://b"},
  };
  AddressHistory h(settings);
  h.Load();
  // The cases share one history, so their order matters: the upper-case address is refused only
  // because the first case has already added it.
  for (const Case& k : cases) {
    bool added = h.Add(k.typed);
    EXPECT_EQ(added, k.kept != nullptr) << k.typed;
    if (added) {
      EXPECT_EQ(h.items().front(), k.kept);
    }
  }
  EXPECT_FALSE(h.Add(std::string(300, 'a')));
  AddressHistory again(settings);
  again.Load();
  EXPECT_EQ(again.items(), h.items());
  EXPECT_EQ(settings.GetString("TypedURLs", "url1", ""), "http://page?u=a://b");
}

TEST_F(AddressHistoryTest, TheOldestGoesAfterTwentyFive) {
  AddressHistory h(settings);
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(h.Add("site" + std::to_string(i) + ".org"));
  EXPECT_EQ(h.items().size(), zqwin::kMaxTypedAddresses);
  EXPECT_EQ(h.items().front(), "http://site29.org");
  // Sites 0 to 29 are added and the last 25 stay, which leaves 5 as the oldest.
  EXPECT_EQ(h.items().back(), "http://site5.org");
  EXPECT_FALSE(settings.Has("TypedURLs", "url26"));
  AddressHistory again(settings);
  again.Load();
  EXPECT_EQ(again.items(), h.items());
}

TEST_F(AddressHistoryTest, CompletesFromTheHistoryUntilABackspace) {
  AddressHistory h(settings);
  h.Add("example.org/b");
  h.Add("Example.org/a");
  zqwin::Completion c = h.Complete("exa");
  EXPECT_EQ(c.text, "http://Example.org/a");  // the newest that begins so
  EXPECT_EQ(c.selectionStart, 10u);            // after "http://exa"
  EXPECT_EQ(c.item, 0);
  c = h.Complete("nothing");
  EXPECT_EQ(c.text, "http://nothing");
  EXPECT_EQ(c.item, -1);
  EXPECT_EQ(c.selectionStart, c.text.size());
  h.KeyDown(true);
  c = h.Complete("exa");
  // With completion off the text comes back as typed, without even the scheme.
  EXPECT_EQ(c.text, "exa");
  EXPECT_EQ(c.item, -1);
  h.KeyDown(false);
  EXPECT_EQ(h.Complete("exa").item, 0);
}

}  // namespace
