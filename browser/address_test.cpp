/*
 * Runs the browser's address and request checks on accepted and refused input. Most tests go
 * through a table or list and print the input with a failure, so the failing case can be told
 * apart. Addresses are just parsed, so no network is needed; the local-file test works on a real
 * page in a temporary folder.
 */
#include "browser/address.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/test_temp_dir.h"

namespace ketrel::browser {
namespace {

TEST(NormalizeAddress, WebAddressesOnly) {
  struct Case {
    const char* typed;
    const char* address;  // null: refused
  } cases[] = {
      {"example.org", "http://example.org/"},
      {"  https://Example.ORG/a b?x=1#f  ", "https://example.org/a%20b?x=1#f"},
      {"127.0.0.1:8080/page.html", "http://127.0.0.1:8080/page.html"},
      {"localhost:3000", "http://localhost:3000/"},
      {"file:///etc/passwd", nullptr},
      {"javascript:alert(1)", nullptr},
      {"ftp://example.org/", nullptr},
      {"data:text/html,<script>", nullptr},
      {"http://", nullptr},
      {"http://exa\nmple.org/", nullptr},
      {"", nullptr},
      {"   ", nullptr},
  };
  for (const Case& c : cases) {
    const auto got = NormalizeAddress(c.typed);
    if (c.address == nullptr) {
      EXPECT_FALSE(got.has_value()) << c.typed << " -> " << got.value_or("");
    } else {
      // ASSERT leaves the test here, since the next line would read an empty optional.
      ASSERT_TRUE(got.has_value()) << c.typed;
      EXPECT_EQ(*got, c.address) << c.typed;
    }
  }
  // The prefix has 19 characters, so the address is 4115 long, past the limit of 4096.
  EXPECT_FALSE(NormalizeAddress("http://example.org/" + std::string(kMaxAddress, 'a')).has_value());
}

TEST(ResolveAddress, LinksAndFramesReadAgainstThePage) {
  const std::string base = "http://example.org/dir/page.html?q=1";
  // value_or turns a refusal into a plain mismatch instead of a read of an empty optional.
  EXPECT_EQ(ResolveAddress(base, "other.html").value_or(""), "http://example.org/dir/other.html");
  EXPECT_EQ(ResolveAddress(base, "../up.html").value_or(""), "http://example.org/up.html");
  EXPECT_EQ(ResolveAddress(base, "/root").value_or(""), "http://example.org/root");
  EXPECT_EQ(ResolveAddress(base, "//cdn.example/x").value_or(""), "http://cdn.example/x");
  EXPECT_EQ(ResolveAddress(base, "https://b.example/").value_or(""), "https://b.example/");
  // A reference with a scheme of its own replaces the base, so the http page it stands on does not
  // make it acceptable.
  for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "data:text/html,x", "about:blank",
                          "ketrel-frame:0", "mailto:a@b.c"})
    EXPECT_FALSE(ResolveAddress(base, bad).has_value()) << bad;
  // Fails on the base, before the reference is read.
  EXPECT_FALSE(ResolveAddress("not an address", "x.html").has_value());
}

TEST(Requests, HostMustNameThisServer) {
  EXPECT_TRUE(HostAllowed("127.0.0.1:8123", 8123));
  EXPECT_TRUE(HostAllowed("localhost:8123", 8123));
  // The list covers a missing or wrong port, a foreign name, an accepted address used as a prefix,
  // and extra text after the port.
  for (const char* host : {"127.0.0.1", "127.0.0.1:8124", "evil.example:8123", "127.0.0.1.evil.example:8123",
                           "", "LOCALHOST:8123x", "[::1]:8123"})
    EXPECT_FALSE(HostAllowed(host, 8123)) << host;
}

TEST(Requests, TokenComparedWhole) {
  const std::string token = NewToken();
  EXPECT_EQ(token.size(), 32u);
  // Two tokens of 128 random bits could be equal, but the chance is negligible.
  EXPECT_NE(token, NewToken());
  EXPECT_TRUE(TokenEquals(token, token));
  EXPECT_FALSE(TokenEquals("", token));
  EXPECT_FALSE(TokenEquals(token.substr(0, 31), token));
  // The first 32 characters all match, so just the length difference can refuse this one.
  EXPECT_FALSE(TokenEquals(token + "0", token));
  EXPECT_FALSE(TokenEquals("", ""));
}

// A local page the user typed: its path, by any of the forms a user types,
// and nothing for what is not a file there.
TEST(TypedLocalFile, PathsHomeAndFileAddresses) {
  platform::test_support::TempDir dir;
  const std::filesystem::path pages = std::filesystem::path(dir.path()) / "my pages";
  std::filesystem::create_directories(pages);
  // The temporary stream closes at the end of this statement, so the page is on disk before its
  // path is resolved.
  std::ofstream(pages / "story.html") << "<p>x</p>";
  // TypedLocalFile returns canonical paths, so the expected one is made canonical too; a link
  // above the temporary folder would otherwise break the comparison.
  const std::string file = std::filesystem::canonical(pages / "story.html").string();
  const std::string home = std::filesystem::canonical(dir.path()).string();
  struct Case {
    std::string typed;
    bool found;
  } cases[] = {
      {file, true},
      {"  " + file + "  ", true},
      {"~/my pages/story.html", true},
      {"file://" + EncodePath(file), true},
      {"file://" + file, true},
      {home + "/my pages/../my pages/story.html", true},
      {home + "/my pages", false},           // a folder
      {home + "/my pages/none.html", false},  // not there
      {"my pages/story.html", false},         // not a path from the root
      {"http://example.org/", false},
      {"", false},
  };
  for (const Case& c : cases) {
    const auto got = TypedLocalFile(c.typed, home);
    EXPECT_EQ(got.has_value(), c.found) << c.typed;
    if (got) {
      EXPECT_EQ(*got, file) << c.typed;
    }
  }
  // The same text was found above with a home folder; without one "~/" leads nowhere.
  EXPECT_FALSE(TypedLocalFile("~/my pages/story.html", "").has_value());
  EXPECT_EQ(EncodePath("/a b/ü#?.html"), "/a%20b/%C3%BC%23%3F.html");
}

TEST(FirstWord, CutBeforeTheFirstSeparator) {
  EXPECT_EQ(FirstWord("Ketrel is here"), "Ketrel");
  EXPECT_EQ(FirstWord("word.next"), "word");
  // The literal holds one backslash, which is the separator tested.
  EXPECT_EQ(FirstWord("a\\b"), "a");
  EXPECT_EQ(FirstWord("alone"), "alone");
  EXPECT_EQ(FirstWord("?x"), "");
}

}  // namespace
}  // namespace ketrel::browser
