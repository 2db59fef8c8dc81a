// Text ranges: the text a reader sees, moves, search, and writing.

#include "controls/dom/text_range.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using dom::Document;
using dom::EndPoints;
using dom::TextRange;
using dom::Unit;

// Owns one parsed document per test. Each TextRange keeps a plain pointer to that document, so a
// Page must outlive the ranges taken from it.
struct Page {
  explicit Page(const std::string& body) : doc(Document::Parse("<html><head><title>T</title></head><body>" + body)) {}
  // Finds the n-th match counting from zero in the order of All(). n goes down only when the tag
  // matches, because && skips its right side otherwise; nullptr when there are too few.
  dom::Element* Tag(const std::string& tag, int n = 0) {
    for (dom::Element* e : doc->All())
      if (e->tag() == tag && n-- == 0) return e;
    return nullptr;
  }
  TextRange Of(const std::string& tag, int n = 0) {
    TextRange r(*doc);
    // A missing tag passes nullptr here, which fails the check without stopping the test; the
    // range returned then still covers the whole body.
    EXPECT_TRUE(r.MoveToElementText(Tag(tag, n)));
    return r;
  }
  std::string Html() { return doc->Body()->InnerHtml(); }
  std::unique_ptr<Document> doc;
};

// Each body is read through the default range. The list case has both the second li and the ul
// ending before "x", yet gives one line break, since a break right after another adds nothing.
TEST(TextRangeTest, BlanksFoldAndBlocksBreakLines) {
  struct Case {
    const char* body;
    const char16_t* text;
  } cases[] = {
      {"  a \n\t b  ", u"a b "},
      {"<p>one</p><p>two</p>", u"one\r\ntwo"},
      {"a<br>b<br><br>c", u"a\r\nb\r\nc"},
      {"x<b> y </b> z", u"x y z"},
      {"<pre>a\n  b</pre>c", u"a\n  b\r\nc"},
      {"a&nbsp; b", u"a\u00A0 b"},
      {"a<script>var x;</script><style>p{}</style>b<select><option>o</select>", u"ab"},
      {"<ul><li>1<li>2</ul>x", u"1\r\n2\r\nx"},
  };
  for (const Case& c : cases) {
    Page p(c.body);
    EXPECT_EQ(TextRange(*p.doc).Text(), c.text) << c.body;
  }
}

TEST(TextRangeTest, AnElementsTextAndItsTrimmedRange) {
  Page p("<p> \u00A0 The <b>big</b> cat\u00A0 </p>");
  TextRange r = p.Of("p");
  // Blanks at the start are hidden, but a no-break space is a character.
  EXPECT_EQ(r.Text(), u"\u00A0 The big cat\u00A0 ");
  ASSERT_TRUE(r.Trim());
  EXPECT_EQ(r.Text(), u"The big cat");
  TextRange b = p.Of("b");
  EXPECT_TRUE(r.InRange(b));
  EXPECT_FALSE(b.InRange(r));
  // Counted from the trimmed start: "The " is 4 characters. Before Trim it would be 6, with the
  // no-break space and the blank after it.
  EXPECT_EQ(r.OffsetOf(b.start()), 4);
  EXPECT_EQ(b.ParentElement(), p.Tag("b"));
  // Only blanks: nothing to trim to.
  Page blank("<span> &nbsp; </span>");
  TextRange s = blank.Of("span");
  EXPECT_FALSE(s.Trim());
}

TEST(TextRangeTest, MovesByCharactersAndWords) {
  Page p("<p>Hello, big world</p>");
  TextRange r = p.Of("p");
  EXPECT_EQ(r.MoveStart(Unit::kCharacter, 7), 7);
  EXPECT_EQ(r.Text(), u"big world");
  // "big world" has 9 characters; taking 6 off the end leaves 3.
  EXPECT_EQ(r.MoveEnd(Unit::kCharacter, -6), -6);
  EXPECT_EQ(r.Text(), u"big");
  TextRange w = p.Of("p");
  EXPECT_EQ(w.MoveStart(Unit::kWord, 2), 2);  // past "Hello" and ","
  EXPECT_EQ(w.Text(), u"big world");
  // The comma counts as a word of its own, so one step back from "big" stops there and not at
  // "Hello".
  EXPECT_EQ(w.MoveStart(Unit::kWord, -1), -1);
  EXPECT_EQ(w.Text(), u", big world");
  // A start moved past the end takes the end along.
  TextRange c = p.Of("p");
  c.MoveEnd(Unit::kCharacter, -12);
  // The end stands at 16 - 12 = 4, so a start moved to 8 passes it and both ends meet.
  c.MoveStart(Unit::kCharacter, 8);
  EXPECT_TRUE(c.IsEmpty());
}

TEST(TextRangeTest, EndPointsAreSetAndCompared) {
  Page p("<p>one <i>two</i> three <u>four</u> five</p>");
  TextRange seg = p.Of("p");
  TextRange i = p.Of("i");
  TextRange u = p.Of("u");
  TextRange between = seg;
  // The first half of the name is this range's end point, the second the source's: the start goes
  // to where <i> ends.
  between.SetEndPoint(EndPoints::kStartToEnd, i);
  between.SetEndPoint(EndPoints::kEndToStart, u);
  // The blank at the range's start is hidden.
  EXPECT_EQ(between.Text(), u"three ");
  EXPECT_EQ(i.CompareEndPoints(EndPoints::kStartToStart, u), -1);
  EXPECT_EQ(u.CompareEndPoints(EndPoints::kStartToEnd, i), 1);
  EXPECT_EQ(seg.CompareEndPoints(EndPoints::kEndToEnd, seg), 0);
}

TEST(TextRangeTest, FindTextIgnoresCaseUnlessAsked) {
  Page p("<p>The cat and the <b>Cat</b></p>");
  TextRange r = p.Of("p");
  // A successful search narrows the range to its match, so each search below begins with a fresh
  // copy of r.
  TextRange a = r;
  ASSERT_TRUE(a.FindText(u"CAT"));
  EXPECT_EQ(r.OffsetOf(a.start()), 4);
  TextRange b = r;
  ASSERT_TRUE(b.FindText(u"Cat", dom::kFindMatchCase));
  EXPECT_EQ(b.ParentElement(), p.Tag("b"));
  TextRange c = r;
  EXPECT_FALSE(c.FindText(u"ca", dom::kFindWholeWord));
  // Reuses c, which relies on the failed search above leaving its range as it was.
  EXPECT_TRUE(c.FindText(u"and the", dom::kFindWholeWord));
}

TEST(TextRangeTest, WritingTextKeepsPartlyCoveredElements) {
  Page p("<p>one <b>two <i>three</i></b> four</p>");
  TextRange r = p.Of("p");
  ASSERT_TRUE(r.FindText(u"two three four"));
  r.SetText(u"2 3 4");
  // The text cut at both ends, the <i> wholly inside removed, <b> kept.
  EXPECT_EQ(p.Html(), "<p>one <b>2 3 4</b></p>");
  EXPECT_EQ(r.Text(), u"2 3 4");
  // An element's own text.
  Page q("<p>a <b>big</b> cat</p>");
  TextRange b = q.Of("b");
  b.SetText(u"большой");
  EXPECT_EQ(q.Html(), "<p>a <b>большой</b> cat</p>");
  TextRange e = q.Of("b");
  e.SetText(u"");
  EXPECT_EQ(q.Html(), "<p>a <b></b> cat</p>");
}

TEST(TextRangeTest, HtmlOfARangeAndPastedHtml) {
  Page p("<p>one <b>two</b> three</p>");
  TextRange r = p.Of("p");
  ASSERT_TRUE(r.FindText(u"ne two th"));
  EXPECT_EQ(r.HtmlText(), "ne <b>two</b> th");
  r.PasteHtml("<i>x</i> & y");
  // Here <b> lies wholly inside the range, so it goes with its text, while the cut "o" and "ree"
  // stay. The bare & is parsed as text and written back as an entity.
  EXPECT_EQ(p.Html(), "<p>o<i>x</i> &amp; yree</p>");
}

TEST(TextRangeTest, ARangeNeverLeavesItsDocument) {
  Page p("<p>x</p>");
  Page q("<p>y</p>");
  TextRange r(*p.doc);
  EXPECT_FALSE(r.MoveToElementText(q.Tag("p")));
  EXPECT_FALSE(r.MoveToElementText(nullptr));
  dom::Element* gone = p.Tag("p");
  gone->Remove();
  EXPECT_FALSE(r.MoveToElementText(gone));
  // The refused moves left r over the whole body, which is empty now that its only paragraph is
  // gone.
  EXPECT_EQ(r.Text(), u"");
}

}  // namespace
