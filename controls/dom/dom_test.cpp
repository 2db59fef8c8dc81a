// The tree: what gumbo's parse gives, and what our serialiser writes back.

#include "controls/dom/dom.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Body(const std::string& html) {
  auto d = dom::Document::Parse(html);
  return d->Body()->InnerHtml();
}

TEST(DomTest, MarkupComesBackAsWritten) {
  struct Case {
    const char* in;
    const char* body;
  } cases[] = {
      {"<p class=\"a\">One <b>two</b> three</p>", "<p class=\"a\">One <b>two</b> three</p>"},
      {"<p>a &amp; b &lt;c&gt; &nbsp;d &eacute;</p>", "<p>a &amp; b &lt;c&gt; &nbsp;d \xC3\xA9</p>"},
      {"<img src=x alt='say \"hi\" & go'><br>", "<img src=\"x\" alt=\"say &quot;hi&quot; &amp; go\"><br>"},
      {"<p>a</p><script>if (a < b && c) x('</p>');</script>", "<p>a</p><script>if (a < b && c) x('</p>');</script>"},
      {"<pre>\n\nline</pre>", "<pre>\n\nline</pre>"},
      {"<p>a</p><!-- note --><p>x", "<p>a</p><!-- note --><p>x</p>"},
      {"<table><tr><td>1</table>", "<table><tbody><tr><td>1</td></tr></tbody></table>"},
      {"<svg viewBox=\"0 0 1 1\"><foreignObject>x</foreignObject></svg>",
       "<svg viewBox=\"0 0 1 1\"><foreignObject>x</foreignObject></svg>"},
      {"<textarea>a <b> c</textarea>", "<textarea>a &lt;b&gt; c</textarea>"},
  };
  for (const Case& c : cases) EXPECT_EQ(Body(c.in), c.body) << c.in;
}

TEST(DomTest, ADocumentKeepsItsDoctypeAndHead) {
  const std::string page =
      "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
      "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">"
      "<html><head><title>T</title></head><body><p>x</p></body></html>";
  auto d = dom::Document::Parse(page);
  EXPECT_EQ(d->Html(), page);
  ASSERT_NE(d->Title(), nullptr);
  EXPECT_EQ(d->Title()->TextContent(), u"T");
  // Written again, it reads back the same.
  EXPECT_EQ(dom::Document::Parse(d->Html())->Html(), page);
}

TEST(DomTest, AllListsEveryElementInDocumentOrder) {
  auto d = dom::Document::Parse("<p>a<b>b<i>c</i></b></p><ul><li>x</ul>");
  std::string tags;
  for (dom::Element* e : d->All()) tags += e->tag() + " ";
  EXPECT_EQ(tags, "html head body p b i ul li ");
  dom::Element* p = d->Body()->ChildElements()[0];
  EXPECT_TRUE(p->Contains(d->All()[5]));
  EXPECT_FALSE(p->Contains(d->All()[6]));
}

TEST(DomTest, OuterHtmlIsParsedInItsContext) {
  auto d = dom::Document::Parse("<table><tbody><tr id=r><td>1</td></tr></tbody></table><p id=p>x</p>");
  dom::Element* tr = d->All()[5];
  ASSERT_EQ(tr->tag(), "tr");
  // A row read in its table section stays a row (in a <div> it would lose
  // its tags).
  ASSERT_TRUE(tr->SetOuterHtml("<tr><td>2</td><td>3</td></tr>"));
  EXPECT_EQ(d->Body()->InnerHtml(), "<table><tbody><tr><td>2</td><td>3</td></tr></tbody></table><p id=\"p\">x</p>");
  // The replaced element is kept, detached, for whoever still holds it.
  EXPECT_FALSE(tr->Attached());
  EXPECT_EQ(tr->OuterHtml(), "<tr id=\"r\"><td>1</td></tr>");
  // An element without a parent element has no context.
  EXPECT_FALSE(tr->SetOuterHtml("<tr></tr>"));
}

TEST(DomTest, TextBesideAnElementJoinsTheTextThere) {
  auto d = dom::Document::Parse("<p>a <b>b</b></p>");
  dom::Element* b = d->All()[4];
  EXPECT_TRUE(b->InsertAdjacentText("beforebegin", u"x "));
  EXPECT_TRUE(b->InsertAdjacentText("afterend", u" y"));
  EXPECT_FALSE(b->InsertAdjacentText("inside", u"z"));
  EXPECT_EQ(d->Body()->InnerHtml(), "<p>a x <b>b</b> y</p>");
  EXPECT_EQ(d->All()[3]->ChildCount(), 3);
}

TEST(DomTest, BrokenUtf8ReadsAsReplacementCharacters) {
  auto d = dom::Document::Parse("<p>a\xC3(b\xF0\x9F\x98\x80</p>");
  EXPECT_EQ(d->Body()->TextContent(), u"a\uFFFD(b\U0001F600");
}

TEST(DomTest, ADeeplyNestedPageIsWrittenWithoutRecursion) {
  std::string html;
  for (int i = 0; i < 3000; ++i) html += "<span>";
  html += "x";
  auto d = dom::Document::Parse(html);
  const std::string out = d->Html();
  EXPECT_NE(out.find(">x</span>"), std::string::npos);
  EXPECT_EQ(d->All().size(), 3003u);
}

}  // namespace
