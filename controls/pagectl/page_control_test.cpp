// The page control over small pages, with a scripted translator: what
// goes into the node table, which paragraphs and runs are sent, and what
// the page looks like afterwards.

#include "controls/pagectl/page_control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "controls/pagectl/testing/stub_translator.h"

namespace {

using ketrel::pagectl::PageControl;
using ketrel::pagectl::Phase;
using ketrel::pagectl::test_support::ScriptedAnswer;
using ketrel::pagectl::test_support::StubTranslator;

std::string U8(const std::u16string& s) { return dom::ToUtf8(s); }

struct PageRun {
  platform::HostLoop loop;
  PageControl control{loop};
  StubTranslator t;
  std::unique_ptr<dom::Document> doc;
  int stops = 0;
  std::vector<std::pair<short, std::u16string>> progress;

  PageRun() {
    control.OnStop = [this] { ++stops; };
    control.OnChangeStatus = [this](short p, const std::u16string& s) { progress.emplace_back(p, s); };
  }
  // Translates the page's body and returns it.
  std::string Body(const std::string& body, const std::string& head = "") {
    doc = dom::Document::Parse("<html><head>" + head + "</head><body>" + body + "</body></html>");
    EXPECT_TRUE(control.TranslateFrame(&t, doc.get(), nullptr));
    for (int i = 0; i < 100 && stops == 0; ++i) loop.Pump();
    EXPECT_EQ(stops, 1);
    return doc->Body()->InnerHtml();
  }
  std::string Table(const std::string& body) {
    doc = dom::Document::Parse("<html><head></head><body>" + body + "</body></html>");
    return control.DumpPreparedTable(*doc);
  }
};

TEST(PageControlTest, AParagraphWithABoldWordIsOneBlockWithOneRun) {
  PageRun r;
  EXPECT_EQ(r.Table("<p>The <b>big</b> cat</p>"),
            "0 parent=-1 seq=2 kind=11 layout=8 text=2 len=11 run_parent=-1 body\n"
            "1 parent=0 seq=3 kind=13 layout=8 text=2 len=11 run_parent=-1 p\n"
            "2 parent=1 seq=4 kind=0 layout=1 text=2 len=3 run_parent=1 b\n");
  EXPECT_EQ(r.Body("<p>The <b>big</b> cat</p>"), "<p>THE <b>BIG</b> CAT</p>");
  ASSERT_EQ(r.t.calls.size(), 1u);
  const auto& runs = r.t.calls[0].runs;
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ((std::vector<int>{runs[0].offset, runs[0].len, runs[0].status, runs[0].number, runs[0].parent, runs[0].child}),
            (std::vector<int>{0, 11, 0, 0, -1, 1}));
  EXPECT_EQ((std::vector<int>{runs[1].offset, runs[1].len, runs[1].status, runs[1].number, runs[1].parent, runs[1].child}),
            (std::vector<int>{4, 3, 0, 1, 0, 0}));
  EXPECT_EQ(r.control.report().runsOwnWords, 1);
}

TEST(PageControlTest, NestedInlineElementsAreLinkedRuns) {
  PageRun r;
  EXPECT_EQ(r.Body("<p><b>Big <i>red</i></b> cat</p>"), "<p><b>BIG <i>RED</i></b> CAT</p>");
  ASSERT_EQ(r.t.calls.size(), 1u);
  const auto& runs = r.t.calls[0].runs;
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].child, 1);
  EXPECT_EQ(runs[1].parent, 0);
  EXPECT_EQ(runs[1].child, 1);
  EXPECT_EQ(runs[2].parent, 1);
  EXPECT_EQ(runs[2].offset, 4);
  // Both the outer and the inner element came back on words of their own.
  EXPECT_EQ(r.control.report().runsOwnWords, 2);
}

TEST(PageControlTest, ElementsTheTranslationReordersChangePlaces) {
  PageRun r;
  r.t.script[u"red and blue"] = ScriptedAnswer{u"синий и красный", {{0, 15}, {8, 7}, {0, 5}}};
  EXPECT_EQ(r.Body("<p><b id=x>red</b> and <i>blue</i></p>"), "<p><i>синий</i> и <b id=\"x\">красный</b></p>");
  EXPECT_EQ(r.control.report().moves, 2);
  ASSERT_EQ(r.control.report().moved.size(), 2u);
  // The bold element (sequence 4) was first; the italic one (5) is there now.
  EXPECT_EQ(r.control.report().moved[0], std::make_pair(4, 5));
}

TEST(PageControlTest, TextAroundAnElementFollowsTheTranslation) {
  struct Case {
    const char* body;
    const char16_t* source;
    ScriptedAnswer answer;
    const char* expected;
  } cases[] = {
      // Before the bold word: the trimmed slice; after it: the rest as it is.
      {"<p>a <b>big</b> cat</p>", u"a big cat", {u"большой кот", {{0, 11}, {0, 7}}}, "<p> <b>большой</b> кот</p>"},
      // Words the translation puts before an element that began the paragraph.
      {"<p><b>Big</b> cat</p>", u"Big cat", {u"Очень большой кот", {{0, 17}, {6, 7}}},
       "<p>Очень <b>большой</b> кот</p>"},
      // A run that comes back empty: the paragraph takes the whole
      // translation, the element stays (empty).
      {"<p>The <b>big</b> cat</p>", u"The big cat", {u"Кот", {{0, 3}, {0, 0}}}, "<p>Кот<b></b></p>"},
      // Words between two elements that the translation has none for go.
      {"<p><b>one</b> and <i>two</i></p>", u"one and two", {u"раздва", {{0, 6}, {0, 3}, {3, 3}}},
       "<p><b>раз</b>  <i>два</i></p>"},
      // Offsets outside the translation are clamped, not followed: the run
      // comes back empty.
      {"<p>x <b>y</b> z</p>", u"x y z", {u"abc", {{0, 3}, {1000, 50}}}, "<p>abc<b></b></p>"},
      // An empty anchor inside the paragraph stays.
      {"<p>x <a id=n></a>y</p>", u"x y", {u"abc", {{0, 3}}}, "<p>abc<a id=\"n\"></a></p>"},
  };
  for (const Case& c : cases) {
    PageRun r;
    r.t.script[c.source] = c.answer;
    EXPECT_EQ(r.Body(c.body), c.expected) << c.body;
  }
}

TEST(PageControlTest, AnElementsWordsThatOccurTwiceGetItsOwnOffset) {
  PageRun r;
  r.Body("<p>cat and <b>cat</b></p>");
  ASSERT_EQ(r.t.calls.size(), 1u);
  ASSERT_EQ(r.t.calls[0].runs.size(), 2u);
  EXPECT_EQ(r.t.calls[0].runs[1].offset, 8);
}

TEST(PageControlTest, BlockLevelElementsCutParagraphsIntoSegments) {
  struct Case {
    const char* body;
    const char* expected;
    std::vector<std::u16string> sent;
  } cases[] = {
      {"<p>One two<br>three four</p>", "<p>ONE TWO<br>THREE FOUR</p>", {u"One two", u"three four"}},
      {"<p>See <img src=a.png alt=\"a dog\"> here</p>", "<p>SEE <img src=\"a.png\" alt=\"A DOG\"> HERE</p>",
       {u"a dog", u"See", u"here"}},
      // Inline elements right under the body go on their own.
      {"Hello <b>bold</b> world", "HELLO <b>BOLD</b> WORLD", {u"bold", u"Hello", u"world"}},
      // A list's stray text is not translated, its items are.
      {"<ol>stray<li>one</li><li>two</li></ol>", "<ol>stray<li>ONE</li><li>TWO</li></ol>", {u"one", u"two"}},
      {"<p>Fish &amp; chips &lt;3&nbsp;</p>", "<p>FISH &amp; CHIPS &lt;3&nbsp;</p>", {u"Fish & chips <3"}},
      // Scripts and style sheets are kept as they are.
      {"<p>a</p><script>var a = '<b>x</b>';</script><style>p { color: red }</style><noscript>no</noscript>",
       "<p>A</p><script>var a = '<b>x</b>';</script><style>p { color: red }</style><noscript>no</noscript>", {u"a"}},
      // Empty and blank inline elements are no runs, and stay.
      {"<p>a <span></span><span> </span>b</p>", "<p>A B<span></span><span> </span></p>", {u"a b"}},
  };
  for (const Case& c : cases) {
    PageRun r;
    EXPECT_EQ(r.Body(c.body), c.expected) << c.body;
    std::vector<std::u16string> sent;
    for (const auto& call : r.t.calls) sent.push_back(call.text);
    EXPECT_EQ(sent, c.sent) << c.body;
  }
}

TEST(PageControlTest, FormsAttributesAndTitles) {
  PageRun r;
  const std::string out = r.Body(
      "<form title=\"the form\">Name <input type=text value=hello> <input type=checkbox value=yes>"
      "<input type=submit value=\"Send it\"><input type=hidden value=secret><input type=image alt=go src=g.png>"
      "<textarea>some text</textarea><select><option>First</option><option>Second</option></select>"
      "<button>Push me</button></form>",
      "<title>My page</title>");
  EXPECT_EQ(out,
            "<form title=\"THE FORM\">NAME <input type=\"text\" value=\"HELLO\"> <input type=\"checkbox\" value=\"yes\">"
            "<input type=\"submit\" value=\"SEND IT\"><input type=\"hidden\" value=\"secret\">"
            "<input type=\"image\" alt=\"GO\" src=\"g.png\"><textarea>SOME TEXT</textarea><select><option>FIRST</option>"
            "<option>SECOND</option></select><button>PUSH ME</button></form>");
  EXPECT_EQ(r.doc->Title()->TextContent(), u"MY PAGE");
}

TEST(PageControlTest, PreformattedTextIsCodeUnlessTranslatedAsProseLineByLine) {
  // By default a preformatted block goes through as it is: nothing is sent.
  PageRun k;
  EXPECT_EQ(k.Body("<pre>$ tar xvzf foo.tar.gz\n$ make install\n</pre><p>Done.</p>"),
            "<pre>$ tar xvzf foo.tar.gz\n$ make install\n</pre><p>DONE.</p>");
  ASSERT_EQ(k.t.calls.size(), 1u);
  // As prose, each line goes on its own, its blanks and line break kept.
  PageRun r;
  r.control.SetTranslatePre(true);
  EXPECT_EQ(r.Body("<pre>line one.\n  line two.\n\n last</pre>"), "<pre>LINE ONE.\n  LINE TWO.\n\n LAST</pre>");
  ASSERT_EQ(r.t.calls.size(), 3u);
  EXPECT_EQ(r.t.calls[1].text, u"line two.");
  // A line longer than one call goes in pieces.
  PageRun p;
  p.control.SetTranslatePre(true);
  p.control.SetPieceSize(24);
  const std::string text = "first line.\nsecond line.\nthird line, no stop\nfourth line is longer than a piece";
  std::string upper = text;
  for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  EXPECT_EQ(p.Body("<pre>" + text + "</pre>"), "<pre>" + upper + "</pre>");
  for (const auto& call : p.t.calls) EXPECT_LE(call.text.size(), 24u) << U8(call.text);
  EXPECT_GT(p.t.calls.size(), 3u);
  ASSERT_FALSE(p.t.calls.empty());
  EXPECT_EQ(p.t.calls[0].text, u"first line.");
  // With inline elements, a line's elements go with its words.
  PageRun e;
  e.control.SetTranslatePre(true);
  EXPECT_EQ(e.Body("<pre>Dear <b>friend</b>,\n  I write.</pre>"), "<pre>DEAR <b>FRIEND</b>,\n  I WRITE.</pre>");
  ASSERT_EQ(e.t.calls.size(), 2u);
  EXPECT_EQ(e.t.calls[0].text, u"Dear friend,");
  EXPECT_EQ(e.t.calls[0].runs.size(), 2u);
}

TEST(PageControlTest, AParagraphLongerThanOneCallIsTranslatedInPiecesWithItsRuns) {
  PageRun r;
  r.control.SetPieceSize(30);
  std::string body = "<p>";
  std::string expected = "<p>";
  for (int i = 0; i < 6; ++i) {
    body += "Sentence <b>number</b> " + std::to_string(i) + " ends. ";
    expected += "SENTENCE <b>NUMBER</b> " + std::to_string(i) + " ENDS. ";
  }
  body += "</p>";
  expected.pop_back();
  expected += " </p>";
  EXPECT_EQ(r.Body(body), expected);
  EXPECT_EQ(r.control.report().runsOwnWords, 6);
  for (const auto& call : r.t.calls) EXPECT_LE(call.text.size(), 30u);
  // The engine's own limit refuses a longer text: the control cuts too.
  PageRun e;
  e.t.limit = 40;
  EXPECT_EQ(e.Body(body), expected);
  EXPECT_GE(e.control.report().pieces, 1);
}

TEST(PageControlTest, AFailedCallLeavesItsTextAsItWas) {
  PageRun r;
  r.t.before = [](std::u16string_view s) {
    return s == u"bad one" ? ketrel::Status::kFail : ketrel::Status::kOk;
  };
  EXPECT_EQ(r.Body("<p>good one</p><p>bad one</p>"), "<p>GOOD ONE</p><p>bad one</p>");
  EXPECT_EQ(r.control.report().failedCalls, 1);
}

TEST(PageControlTest, StopDuringCollectingLeavesThePageUntouched) {
  PageRun r;
  r.control.OnChangeStatus = [&](short, const std::u16string&) { r.control.StopTranslate(); };
  EXPECT_EQ(r.Body("<p>The <b>big</b> cat</p>"), "<p>The <b>big</b> cat</p>");
  EXPECT_TRUE(r.t.calls.empty());
  EXPECT_TRUE(r.control.report().stopped);
  EXPECT_FALSE(r.control.Busy());
}

TEST(PageControlTest, RefusalsAndTheEventsOfARun) {
  PageRun r;
  auto doc = dom::Document::Parse("<p>x</p>");
  EXPECT_FALSE(r.control.TranslateFrame(nullptr, doc.get(), nullptr));
  EXPECT_FALSE(r.control.TranslateFrame(&r.t, nullptr, nullptr));
  ASSERT_TRUE(r.control.TranslateFrame(&r.t, doc.get(), nullptr));
  // Posted but not yet run: a second page is refused; a text is not.
  EXPECT_FALSE(r.control.TranslateFrame(&r.t, doc.get(), nullptr));
  std::u16string out;
  EXPECT_TRUE(r.control.TranslateText(&r.t, u"x", &out));
  r.control.StopTranslate();  // idle: nothing
  r.loop.Pump();
  EXPECT_EQ(r.stops, 1);
  EXPECT_EQ(doc->Body()->InnerHtml(), "<p>X</p>");
  ASSERT_FALSE(r.progress.empty());
  EXPECT_EQ(r.progress.back().first, 100);
  EXPECT_EQ(r.progress.back().second, r.control.StatusText(Phase::kTranslating));
  EXPECT_TRUE(r.control.TranslateText(&r.t, u"a text", &out));
  EXPECT_EQ(out, u"A TEXT");
  EXPECT_FALSE(r.control.TranslateText(&r.t, u"", &out));
  r.control.SetUserLanguage(1049);
  EXPECT_EQ(r.control.StatusText(Phase::kCollecting), u"Сбор элементов страницы");
  r.control.SetUserLanguage(1036);
  EXPECT_EQ(r.control.StatusText(Phase::kCollecting), u"Collecting the page's elements");
}

TEST(PageControlTest, FollowingTheWorkChecksTheElementNumber) {
  PageRun r;
  auto original = dom::Document::Parse("<p>x</p>");
  auto page = dom::Document::Parse("<div><div><div><p>x</p></div></div></div>");
  std::vector<std::pair<bool, int>> follows;
  r.control.OnFollow = [&](bool original, int seq) { follows.emplace_back(original, seq); };
  ASSERT_TRUE(r.control.TranslateFrame(&r.t, page.get(), original.get()));
  r.loop.Pump();
  // The paragraph is element 6 of the page, but the original has only 4.
  for (const auto& [inOriginal, seq] : follows) {
    if (inOriginal) {
      EXPECT_LT(seq, 4);
    }
  }
  ASSERT_GE(follows.size(), 2u);
  // Both pages back to the top at the end.
  EXPECT_EQ(follows[follows.size() - 2], std::make_pair(true, -1));
  EXPECT_EQ(follows.back(), std::make_pair(false, -1));
  // With both properties off nothing scrolls.
  follows.clear();
  r.control.SetScrollOriginal(false);
  r.control.SetScrollTranslate(false);
  auto again = dom::Document::Parse("<p>y</p>");
  ASSERT_TRUE(r.control.TranslateFrame(&r.t, again.get(), original.get()));
  r.loop.Pump();
  EXPECT_TRUE(follows.empty());
}

TEST(PageControlTest, AVerdanaFaceIsTakenOutOfAFontList) {
  struct Case {
    const char* face;
    const char* expected;
  } cases[] = {{"Arial,Verdana,Helvetica", "Arial,Helvetica"}, {"Verdana,Arial", "Arial"}, {"Verdana", ""},
               {"Times,Verdana", "Times"}, {"Times", "Times"}};
  for (const Case& c : cases) {
    PageRun r;
    r.Body(std::string("<p><font face=\"") + c.face + "\">x</font> y</p>");
    EXPECT_EQ(dom::ToUtf8(r.doc->All()[4]->GetAttribute("face")), c.expected) << c.face;
  }
}

}  // namespace

namespace {

using ketrel::pagectl::test_support::ScriptedAnswer;

// Code, and what a page marks not to be translated, passes through byte for
// byte: nothing of it is sent, nothing of it written.
TEST(PageControlCodeTest, CodeAndMarkedTextPassThroughUnchanged) {
  const char* const kept[] = {
      "<pre>$ tar xvzf foo.tar.gz\n$ cat &gt; file</pre>",
      "<p><code>/usr/local/bin</code></p>",
      "<p><kbd>make install</kbd></p>",
      "<p><samp>Segmentation fault</samp></p>",
      "<p><tt>INSTALL</tt></p>",
      "<p><var>file name</var></p>",
      "<p translate=\"no\">Debian GNU/Linux</p>",
      "<p class=\"product notranslate\">The big cat</p>",
      "<div translate=\"NO\"><p>Deep <b>inside</b></p><img alt=\"a dog\" title=\"the title\"></div>",
      "<p><code title=\"the option\"><b>--auto</b> mode</code></p>",
  };
  for (const char* body : kept) {
    PageRun r;
    EXPECT_EQ(r.Body(body), dom::Document::Parse(body)->Body()->InnerHtml()) << body;
    EXPECT_TRUE(r.t.calls.empty()) << body;
  }
  // A mark that says to translate wins over the element's kind.
  PageRun y;
  EXPECT_EQ(y.Body("<p><code translate=\"yes\">the cat</code></p>"), "<p><code translate=\"yes\">THE CAT</code></p>");
}

// Code inside a sentence goes to the translator as a name the engine keeps,
// stays as it was, and takes the place the translation gives that name.
TEST(PageControlCodeTest, CodeInASentenceIsANameThatKeepsItsText) {
  PageRun r;
  // The tokens: a letter that gives the case of the place (small here), a
  // stem of the private use area and a letter that numbers it.
  r.t.script[u"Run \u0175\uF8F0\uF8F1a now, then \u0175\uF8F0\uF8F1b."] =
      ScriptedAnswer{u"\u0175\uF8F0\uF8F1b THEN, \u0175\uF8F0\uF8F1a NOW RUN.", {{0, 24}, {11, 4}, {0, 4}}};
  // (The blank between the dropped word and the first element stays.)
  EXPECT_EQ(r.Body("<p>Run <code>make install</code> now, then <kbd>tar xvzf</kbd>.</p>"),
            "<p> <kbd>tar xvzf</kbd> THEN, <code>make install</code> NOW RUN.</p>");
  ASSERT_EQ(r.t.calls.size(), 1u);
  ASSERT_EQ(r.t.calls[0].runs.size(), 3u);
  EXPECT_EQ(r.t.calls[0].runs[1].offset, 4);
  EXPECT_EQ(r.t.calls[0].runs[1].len, 4);
  // A token the engine kept without placing its run: the code goes where
  // the token is, and no token is ever written.
  PageRun u;
  u.t.script[u"See \u0175\uF8F0\uF8F1a."] = ScriptedAnswer{u"SEE \u0175\uF8F0\uF8F1a.", {{0, 9}, {0, 0}}};
  EXPECT_EQ(u.Body("<p>See <code>ls -l</code>.</p>"), "<p>SEE <code>ls -l</code>.</p>");
  // A token lost in the translation: the code stays as it was, where it was.
  PageRun l;
  l.t.script[u"See \u0175\uF8F0\uF8F1a."] = ScriptedAnswer{u"SEE IT.", {{0, 7}, {0, 0}}};
  EXPECT_EQ(l.Body("<p>See <code>ls -l</code>.</p>"), "<p>SEE IT.<code>ls -l</code></p>");
  // A paragraph that already holds the first stem gets another.
  PageRun s;
  s.t.script[u"\uF8F0\uF8F1 uses \u0175\uF8F2\uF8F3a."] =
      ScriptedAnswer{u"\uF8F0\uF8F1 USES \u0175\uF8F2\uF8F3a.", {{0, 13}, {8, 4}}};
  EXPECT_EQ(s.Body("<p>\uF8F0\uF8F1 uses <code>x</code>.</p>"), "<p>\uF8F0\uF8F1 USES <code>x</code>.</p>");
  ASSERT_EQ(s.t.calls.size(), 1u);
  EXPECT_EQ(s.t.calls[0].text, u"\uF8F0\uF8F1 uses \u0175\uF8F2\uF8F3a.");
}

// A word glued to code at a sign ("code-name" before "-security") goes
// apart from the code's token, so that the engine translates it; the blank
// goes again when the translation has them side by side. Where the
// translation writes the word in two halves around the token, the halves
// join again before it. Where it puts the token away from the word (or the
// word's element away from the token), the segment is sent again with the
// word glued to the token, and both keep their place.
TEST(PageControlCodeTest, AWordGluedToCodeIsTranslatedBesideIt) {
  const char* body = "<p>Set <em>code-name</em><code>-security</code> now.</p>";
  const std::u16string apart = u"Set code-name \u0175\uF8F0\uF8F1a now.";
  const std::u16string glued = u"Set code-name\u0175\uF8F0\uF8F1a now.";
  PageRun r;
  r.t.script[apart] = ScriptedAnswer{u"SET CODE-NAME \u0175\uF8F0\uF8F1a NOW.", {{0, 23}, {4, 9}, {14, 4}}};
  EXPECT_EQ(r.Body(body), "<p>SET <em>CODE-NAME</em><code>-security</code> NOW.</p>");
  ASSERT_EQ(r.t.calls.size(), 1u);
  EXPECT_EQ(r.t.calls[0].text, apart);

  struct Case {
    const char* name;
    ScriptedAnswer apart;
    const char* expected;
    std::size_t calls;
  };
  const Case cases[] = {
      {"halves around the token, the emphasis on the first",
       {u"SET CODE- \u0175\uF8F0\uF8F1a NAME NOW.", {{0, 24}, {4, 5}, {10, 4}}},
       "<p>SET <em>CODE-NAME</em><code>-security</code> NOW.</p>", 1},
      {"halves around the token, the emphasis on both",
       {u"SET CODE- \u0175\uF8F0\uF8F1a NAME NOW.", {{0, 24}, {4, 15}, {10, 4}}},
       "<p>SET <em>CODE-NAME</em><code>-security</code> NOW.</p>", 1},
      {"a word of three parts split after its first",
       {u"SET CODE- \u0175\uF8F0\uF8F1a NAME-TAG NOW.", {{0, 28}, {4, 5}, {10, 4}}},
       "<p>SET <em>CODE-NAME-TAG</em><code>-security</code> NOW.</p>", 1},
      {"the word's element away from the token, another word before it",
       {u"SET \u0175\uF8F0\uF8F1a NOW CODE-NAME.", {{0, 23}, {13, 9}, {4, 4}}},
       "<p>SET <em>code-name</em><code>-security</code> NOW.</p>", 2},
      {"the token away from the word",
       {u"\u0175\uF8F0\uF8F1a SET CODE-NAME NOW.", {{0, 23}, {9, 9}, {0, 4}}},
       "<p>SET <em>code-name</em><code>-security</code> NOW.</p>", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageRun m;
    m.t.script[apart] = c.apart;
    m.t.script[glued] = ScriptedAnswer{u"SET code-name\u0175\uF8F0\uF8F1a NOW.", {{0, 22}, {4, 9}, {13, 4}}};
    EXPECT_EQ(m.Body(body), c.expected);
    EXPECT_EQ(m.t.calls.size(), c.calls);
  }
}

// Letters glued to code ("Group" and its plural "s") are one word with it:
// sent sealed together, the engine places every run on the whole word;
// the code and the link around it get the code's own place and the letters
// stay after them, never inside the code.
TEST(PageControlCodeTest, LettersGluedToCodeStayOutsideIt) {
  PageRun r;
  r.t.script[u"Handle \u0175\uF8F0\uF8F1as now."] =
      ScriptedAnswer{u"HANDLE \u0175\uF8F0\uF8F1as NOW.", {{0, 17}, {7, 5}, {7, 5}}};
  EXPECT_EQ(r.Body("<p>Handle <a href=\"#g\"><code>Group</code></a>s now.</p>"),
            "<p>HANDLE <a href=\"#g\"><code>Group</code></a>s NOW.</p>");
}

// Code that opens a sentence goes as a capital token, so that the engine
// ends the sentence before it; code elements with only blanks between them
// are one token, each element on a part of it; and the number that opens a
// heading is never sent, staying first and whole.
TEST(PageControlCodeTest, TokensTakeTheirSentencesCaseAndNeighboursGoAsOne) {
  PageRun s;
  s.t.script[u"Use it. \u0174\uF8F0\uF8F1a lists files."] =
      ScriptedAnswer{u"USE IT. \u0174\uF8F0\uF8F1a LISTS FILES.", {{0, 25}, {8, 4}}};
  EXPECT_EQ(s.Body("<p>Use it. <code>ls</code> lists files.</p>"), "<p>USE IT. <code>ls</code> LISTS FILES.</p>");
  ASSERT_EQ(s.t.calls.size(), 1u);

  PageRun h;
  h.t.script[u"\u0174\uF8F0\uF8F1a Statements"] =
      ScriptedAnswer{u"STATEMENTS \u0174\uF8F0\uF8F1a", {{0, 15}, {0, 0}, {11, 1}, {12, 3}}};
  EXPECT_EQ(h.Body("<h2><span class=\"section-number\">4.2. </span><code>for</code> <code>x</code> Statements</h2>"),
            "<h2><span class=\"section-number\">4.2. </span>STATEMENTS <code>for</code> <code>x</code> </h2>");
  ASSERT_EQ(h.t.calls.size(), 1u);
  const auto& runs = h.t.calls[0].runs;
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ((std::vector<int>{runs[1].offset, runs[1].len, runs[2].offset, runs[2].len, runs[3].offset, runs[3].len}),
            (std::vector<int>{0, 0, 0, 1, 1, 3}));
}

// Every element of the page is there once after the translation, with its
// attributes: whatever the translation does with the words around them.
TEST(PageControlStructureTest, ElementsStayOnceWithTheirAttributes) {
  // Nested inline elements with ids, translated in place.
  PageRun n;
  EXPECT_EQ(n.Body("<p><a id=\"x\" href=\"#y\">Big <b id=\"y\">red</b></a> cat</p>"),
            "<p><a id=\"x\" href=\"#y\">BIG <b id=\"y\">RED</b></a> CAT</p>");
  // A moved word carries its element along, and the words the translation
  // puts between two elements are written there even where the page had
  // only a blank. (Blanks as a reader sees them: runs of them are one.)
  PageRun m;
  m.t.script[u"The red cat"] = ScriptedAnswer{u"RED CAT THE", {{0, 11}, {8, 3}, {0, 3}}};
  std::string moved = m.Body("<p><i id=\"i\">The</i> <b id=\"b\">red</b> cat</p>");
  moved.erase(std::unique(moved.begin(), moved.end(), [](char x, char y) { return x == ' ' && y == ' '; }),
              moved.end());
  EXPECT_EQ(moved, "<p><b id=\"b\">RED</b> CAT <i id=\"i\">THE</i> </p>");
  // An element whose words the translation left without a place of their
  // own stays where it was: it is never dropped, and its id never copied.
  PageRun e;
  e.t.script[u"a big cat"] = ScriptedAnswer{u"A CAT BIG", {{0, 9}, {0, 0}}};
  const std::string out = e.Body("<p>a <span id=\"s\" class=\"c\">big</span> cat</p>");
  EXPECT_NE(out.find("<span id=\"s\" class=\"c\">"), std::string::npos) << out;
  EXPECT_EQ(out.find("id=\"s\""), out.rfind("id=\"s\"")) << out;
}

// A page's tag left open is copied by the parser into every paragraph
// after it; the copies keep the element's look but not its id, so the page
// has each id once (an anchor of the source's self-closed form, <a id=x/>).
TEST(PageControlStructureTest, CopiesTheParserMakesOfAnOpenElementHaveNoId) {
  PageRun r;
  const std::string out = r.Body("<h2><a id=\"top\"/>Console basics</h2><p>First.</p><p>Second <b>bold</p><p>Third</p>");
  EXPECT_EQ(out.find("id=\"top\""), out.rfind("id=\"top\"")) << out;
  EXPECT_NE(out.find("id=\"top\""), std::string::npos) << out;
  // The copies are still there, as the browser makes them.
  EXPECT_GT(static_cast<int>(std::count(out.begin(), out.end(), '<')), 10) << out;
}

}  // namespace
