// The local copy of a page with its current body, and the copy's name.

#include "controls/pagectl/page_copy.h"

#include <gtest/gtest.h>

namespace {

using namespace ketrel::pagectl;

TEST(PageCopy, TagNames) {
  struct Case {
    const char* text;
    int tag;
  } cases[] = {{"html>", kTagHtml}, {"HEAD >", kTagHead}, {"body class=x>", kTagBody}, {"Title>", kTagTitle},
               {"script src=a>", kTagScript}, {"bodyx>", kTagNone}, {"body", kTagNone}, {"p>", kTagNone}, {"", kTagNone}};
  for (const Case& k : cases) EXPECT_EQ(ClassifyTag(k.text), k.tag) << k.text;
}

TEST(PageCopy, TheTranslatedBodyBetweenThePagesOwnHeadAndTail) {
  struct Case {
    const char* page;
    const char* expected;
  } cases[] = {
      {"<html><head><title>T</title></head><body><p>Hello</p></body>\n<!-- end --></html>\n",
       "<html><head><title>T</title></head><BODY>\n<!-- end --></html>\n"},
      // A closing tag with a blank is passed whole.
      {"<html><body>x</body ></html>", "<html><BODY></html>"},
      // Without a body closing the tail starts at the html closing.
      {"<html><body>x</html>", "<html><BODY></html>"},
      // An html tag but no body opening: unchanged.
      {"<html><p>x</p></html>", "<html><p>x</p></html>"},
      // No html or body tag at all: the body alone.
      {"<p>just text</p>", "<BODY>"},
      // Tags inside the title do not count; a body in an unclosed head neither.
      {"<html><title><body></title><body>x", "<html><title><body></title><BODY>"},
      {"<html><head><body>x", "<html><head><body>x"},
      {"<html><head><title>a</title></head><body a=1>x</body></html>", "<html><head><title>a</title></head><BODY></html>"},
  };
  for (const Case& k : cases) EXPECT_EQ(SplicePageBody(k.page, "<BODY>"), k.expected) << k.page;
}

TEST(PageCopy, ScanKeepsTheLastClosingTags) {
  PageTags t = ScanPageTags("<html><body>a</body>b</body></html></html>");
  EXPECT_EQ(t.htmlOpen, 0);
  EXPECT_EQ(t.bodyOpen, 6);
  EXPECT_EQ(t.bodyClose, 21);
  EXPECT_EQ(t.htmlClose, 35);
}

TEST(PageCopy, TheCopysNameIsABaseNameOnly) {
  struct Case {
    const char* address;
    const char* name;  // null: refused
  } cases[] = {
      {"http://example.org/docs/page.html", "page.html"},
      {"http://example.org/my%20page.htm?x=1#top", "my page.htm"},
      {"file:///home/u/a.htm", "a.htm"},
      {"http://example.org/a/..%2F..%2Fetc%2Fpasswd", "passwd"},
      {"http://example.org/%2e%2e", nullptr},
      {"http://example.org/..", nullptr},
      {"http://example.org/", nullptr},
      {"http://example.org/a%0Ab", nullptr},
      {"http://example.org/bad%zz", "bad%zz"},
      {"http://example.org/end%4", "end%4"},
  };
  for (const Case& k : cases) {
    auto n = PageCopyName(k.address);
    if (k.name == nullptr)
      EXPECT_FALSE(n) << k.address;
    else
      EXPECT_EQ(n.value_or("<refused>"), k.name) << k.address;
  }
}

}  // namespace
