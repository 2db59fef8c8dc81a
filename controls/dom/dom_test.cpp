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
  // A page read is at most kMaxNesting deep, but edits may nest a tree
  // deeper: it is still written and freed without recursion.
  auto d = dom::Document::Parse("<p id=top></p>");
  dom::Node* at = d->Body()->ChildElements()[0];
  for (int i = 0; i < 3000; ++i) at = at->AppendChild(d->CreateElement("span"));
  at->AppendChild(d->CreateText(u"x"));
  const std::string out = d->Html();
  EXPECT_NE(out.find(">x</span>"), std::string::npos);
  EXPECT_EQ(d->All().size(), 3004u);
}

}  // namespace

namespace {

std::string Repeat(const std::string& s, int n) {
  std::string out;
  out.reserve(s.size() * static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Shapes that cost a parser far more than their size, made here: each is
// refused for its reason before the parser pays for it, while the common
// shapes of real pages that leave tags open are read whole.
TEST(DomTest, HostilePagesAreRefusedAndOpenTagsOfRealPagesAreNot) {
  std::string bolds;
  for (int i = 0; i < 400; ++i) bolds += "<b id=b" + std::to_string(i) + ">";
  // n attributes a0="v" a1="v" ...
  auto attributes = [](int n, int from = 0) {
    std::string out;
    for (int i = from; i < from + n; ++i) out += " a" + std::to_string(i) + "=\"v\"";
    return out;
  };
  struct Case {
    const char* what;
    std::string html;
    dom::ParseRefusal want;
  } cases[] = {
      {"nested divs", Repeat("<div>", 20000) + "x", dom::ParseRefusal::kTooDeep},
      {"nested spans closed", Repeat("<span>", 3000) + "x" + Repeat("</span>", 3000), dom::ParseRefusal::kTooDeep},
      {"nested tables", Repeat("<table><tr><td>", 4000) + "x", dom::ParseRefusal::kTooDeep},
      {"blocks under moved formatting", Repeat("<b><div>x</b>", 5000), dom::ParseRefusal::kTooDeep},
      // Every paragraph after the division gets copies of its 400 open bold
      // elements: millions of elements from 200 KB.
      {"formatting copied into every paragraph", "<div>" + bolds + "</div>" + Repeat("<p>x</p>", 20000),
       dom::ParseRefusal::kTooMuch},
      {"too large", std::string(dom::kMaxPageBytes + 1, 'a'), dom::ParseRefusal::kTooLarge},
      // The parser looks each attribute up among those before it.
      {"an element with one attribute too many", "<div" + attributes(dom::kMaxAttributes + 1) + ">x</div>",
       dom::ParseRefusal::kTooManyAttributes},
      {"an end tag with too many", "<div>x</div" + attributes(dom::kMaxAttributes + 1) + ">",
       dom::ParseRefusal::kTooManyAttributes},
      // A quote inside an unquoted value opens nothing: the names after it
      // are attributes all the same.
      {"attributes behind a stray quote", "<div a=x\"" + attributes(dom::kMaxAttributes) + " \">x</div>",
       dom::ParseRefusal::kTooManyAttributes},
      // The parser merges every <html> tag's attributes into one element.
      {"html tags merged past the limit",
       "<html" + attributes(200) + "><html" + attributes(200, 200) + "><body>x", dom::ParseRefusal::kTooManyAttributes},
      // Each bold element is compared, attribute by attribute, with every
      // one it is in that has as many attributes.
      {"nested formatting with many attributes", Repeat("<b" + attributes(200) + ">", 100) + "x",
       dom::ParseRefusal::kTooManyAttributes},
      {"an element at the limit", "<div" + attributes(dom::kMaxAttributes) + ">x</div>", dom::ParseRefusal::kNone},
      {"links with a few attributes each",
       Repeat("<a href=\"/x\" class=\"l\" title=\"t\" rel=\"n\">link</a> ", 20000), dom::ParseRefusal::kNone},
      {"nested fonts of a real page", Repeat("<font face=\"Arial\" size=\"2\">", 100) + "x", dom::ParseRefusal::kNone},
      {"one paragraph of bold letters", "<p>" + Repeat("<b>a</b> ", 20000), dom::ParseRefusal::kNone},
      {"unclosed list items", "<ul>" + Repeat("<li>item", 5000), dom::ParseRefusal::kNone},
      {"unclosed paragraphs", Repeat("<p>text", 5000), dom::ParseRefusal::kNone},
      {"unclosed cells and rows", "<table>" + Repeat("<tr><td>a<td>b", 3000), dom::ParseRefusal::kNone},
      {"unclosed options", "<select>" + Repeat("<option>o", 5000), dom::ParseRefusal::kNone},
      {"unclosed terms", "<dl>" + Repeat("<dt>t<dd>d", 3000), dom::ParseRefusal::kNone},
      {"misnested formatting", Repeat("<b><i>x</b></i>", 5000), dom::ParseRefusal::kNone},
      {"links left open", Repeat("<a href=x>link ", 5000), dom::ParseRefusal::kNone},
      {"headings left open", Repeat("<h2>title<h3>sub", 3000), dom::ParseRefusal::kNone},
      {"tables one after another", Repeat("<table><tr><td>x</table>", 3000), dom::ParseRefusal::kNone},
      {"self-closed anchors", Repeat("<h2><a id=a/>Title</h2><p>text</p>", 3000), dom::ParseRefusal::kNone},
  };
  for (const Case& c : cases) {
    dom::ParseRefusal why = dom::ParseRefusal::kNone;
    auto d = dom::Document::Parse(c.html, &why);
    EXPECT_EQ(why, c.want) << c.what;
    if (c.want == dom::ParseRefusal::kNone) {
      EXPECT_NE(d->Body(), nullptr) << c.what;
    } else {
      EXPECT_EQ(d->ChildCount(), 0) << c.what;
      EXPECT_NE(std::string(dom::RefusalMessage(why)), "") << c.what;
    }
  }
}

}  // namespace

namespace {

// Attributes are copied once each, in order, whatever their count; the
// parser's duplicates are dropped, and foreign elements keep their
// prefixed names.
TEST(DomTest, AttributesAreCopiedWholeAndOnce) {
  std::string tag = "<div";
  for (int i = 0; i < dom::kMaxAttributes - 1; ++i) tag += " a" + std::to_string(i) + "=" + std::to_string(i);
  tag += " a0=again>x</div><svg><a xlink:href=\"#t\" href=\"h\"></a></svg>";
  dom::ParseRefusal why = dom::ParseRefusal::kNone;
  auto d = dom::Document::Parse(tag, &why);
  ASSERT_EQ(why, dom::ParseRefusal::kNone);
  const dom::Element* div = d->Body()->ChildElements().at(0);
  ASSERT_EQ(div->attributes().size(), static_cast<std::size_t>(dom::kMaxAttributes - 1));
  for (int i = 0; i < dom::kMaxAttributes - 1; ++i) {
    EXPECT_EQ(div->attributes()[static_cast<std::size_t>(i)].name, "a" + std::to_string(i));
    EXPECT_EQ(dom::ToUtf8(div->attributes()[static_cast<std::size_t>(i)].value), std::to_string(i));
  }
  const dom::Element* link = d->Body()->ChildElements().at(1)->ChildElements().at(0);
  EXPECT_EQ(dom::ToUtf8(link->GetAttribute("xlink:href")), "#t");
  EXPECT_EQ(dom::ToUtf8(link->GetAttribute("href")), "h");
}

// The densest markup of real pages, read beyond the size the fixed part of
// the budget covers: the budget for each byte must hold it.
TEST(DomTest, ALargeTableOfShortCellsIsRead) {
  const std::string page = "<table>" + Repeat("<tr><td>a<td>b", 300000) + "</table>";
  dom::ParseRefusal why = dom::ParseRefusal::kNone;
  auto d = dom::Document::Parse(page, &why);
  ASSERT_EQ(why, dom::ParseRefusal::kNone) << dom::RefusalMessage(why);
  std::size_t cells = 0;
  for (const dom::Element* e : d->All()) cells += e->Is("td") ? 1 : 0;
  EXPECT_EQ(cells, 600000u);
}

}  // namespace
