// Code inside translated paragraphs, through the real engine on the base
// dictionaries: a page in the shape Sphinx writes (testdata/sphinx_page.html)
// and a table of paragraphs that once went wrong. The code elements (code,
// kbd, samp, tt, var, pre and what is marked not to be translated) keep
// their text byte for byte and stay in their paragraph and in the order the
// page has them; no prose enters them; the numbers that open headings stay
// whole before their titles; and no token that stood for code reaches the
// page.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "automation/testing/translator_folders.h"
#include "automation/translator.h"
#include "controls/dom/dom.h"
#include "controls/pagectl/page_control.h"
#include "platform/message_sink.h"

namespace {

using ketrel::pagectl::PageControl;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool IsKeptTag(const dom::Element& e) {
  for (const char* tag : {"code", "kbd", "samp", "tt", "var", "pre"})
    if (e.Is(tag)) return true;
  const std::u16string classes = u" " + e.GetAttribute("class") + u" ";
  return classes.find(u" notranslate ") != std::u16string::npos || e.GetAttribute("translate") == u"no";
}

// The outermost code elements of the body, in document order.
std::vector<dom::Element*> KeptElements(dom::Document& doc) {
  std::vector<dom::Element*> kept;
  for (dom::Element* e : doc.All()) {
    if (!IsKeptTag(*e)) continue;
    bool inside = false;
    for (dom::Element* p = e->ParentElement(); p != nullptr && !inside; p = p->ParentElement()) inside = IsKeptTag(*p);
    if (!inside) kept.push_back(e);
  }
  return kept;
}

// The nearest ancestor that is a paragraph, a heading, a list item or a
// table cell: the paragraph the code belongs to.
const dom::Element* Paragraph(const dom::Element* e) {
  for (const dom::Element* p = e->ParentElement(); p != nullptr; p = p->ParentElement())
    for (const char* tag : {"p", "li", "dt", "dd", "td", "th", "h1", "h2", "h3", "h4", "h5", "h6", "pre", "div"})
      if (p->Is(tag)) return p;
  return nullptr;
}

bool HasMarker(const std::string& utf8) {
  std::string lower = utf8;
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  // The private use area (U+F8F0 ...: EF A3 Bx), the letters that give a
  // token its case (U+0174, U+0175: C5 B4, C5 B5) and a seal's stem.
  return utf8.find("\xEF\xA3") != std::string::npos || utf8.find("\xC5\xB4") != std::string::npos ||
         utf8.find("\xC5\xB5") != std::string::npos || lower.find("qzjv") != std::string::npos;
}

class PageCodeEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!folders.baseFound) GTEST_SKIP() << ketrel::test_support::kBuildHint;
    translator = ketrel::Translator::Create();
    ASSERT_NE(translator, nullptr);
  }

  // Translates the page in place; false when the run did not end.
  bool Translate(dom::Document& doc, std::uint16_t from, std::uint16_t to) {
    ketrel::TUNING tune{from, to, -1, 0, 0, 0, 0, 0, 0};
    translator->SetTuning(&tune);
    translator->BeginTranslate(nullptr, ketrel::F_C_HTML);
    platform::HostLoop loop;
    PageControl control(loop);
    bool stopped = false;
    control.OnStop = [&] { stopped = true; };
    if (!control.TranslateFrame(translator.get(), &doc, nullptr)) return false;
    for (int i = 0; i < 1000 && !stopped; ++i) loop.Pump();
    translator->EndTranslate();
    return stopped;
  }

  // Every code element keeps its markup and text byte for byte and its
  // paragraph; with `inOrder`, the code of the page reads in the same order.
  static void ExpectCodeKept(dom::Document& doc, const std::vector<dom::Element*>& kept,
                             const std::vector<std::string>& before, const std::vector<const dom::Element*>& paragraphs,
                             bool inOrder) {
    for (std::size_t i = 0; i < kept.size(); ++i) {
      EXPECT_TRUE(kept[i]->Attached()) << before[i];
      EXPECT_EQ(kept[i]->OuterHtml(), before[i]);
      EXPECT_EQ(Paragraph(kept[i]), paragraphs[i]) << before[i] << " left its paragraph";
    }
    if (!inOrder) return;
    std::vector<std::string> now;
    for (dom::Element* e : KeptElements(doc)) now.push_back(e->OuterHtml());
    EXPECT_EQ(now, before);
  }

  ketrel::test_support::TranslatorFolders folders;
  platform::ScriptedMessageSink sink;
  platform::ScopedMessageSink scoped{&sink};
  std::unique_ptr<ketrel::Translator> translator;
};

TEST_F(PageCodeEngineTest, ASphinxPageKeepsItsCodeAndItsHeadingNumbers) {
  auto doc = dom::Document::Parse(Read(std::string(ZQ_SOURCE_DIR) + "/controls/pagectl/testdata/sphinx_page.html"));
  ASSERT_NE(doc, nullptr);
  const std::vector<dom::Element*> kept = KeptElements(*doc);
  ASSERT_GT(kept.size(), 20u);
  std::vector<std::string> before;
  std::vector<const dom::Element*> paragraphs;
  for (dom::Element* e : kept) {
    before.push_back(e->OuterHtml());
    paragraphs.push_back(Paragraph(e));
  }
  std::vector<std::pair<dom::Element*, std::u16string>> numbers;
  for (dom::Element* e : doc->All())
    if (e->GetAttribute("class") == u"section-number") numbers.emplace_back(e, e->TextContent());
  ASSERT_EQ(numbers.size(), 5u);
  const std::string original = doc->Body()->OuterHtml();

  ASSERT_TRUE(Translate(*doc, 1033, 1049));
  const std::string out = doc->Body()->OuterHtml();
  SCOPED_TRACE(out);
  EXPECT_NE(out, original);
  EXPECT_FALSE(HasMarker(out));
  ExpectCodeKept(*doc, kept, before, paragraphs, true);
  // "4.1. " stays whole, first in its heading (or link), the title after it.
  for (const auto& [e, text] : numbers) {
    EXPECT_EQ(e->TextContent(), text);
    ASSERT_NE(e->parent(), nullptr);
    EXPECT_EQ(e->IndexInParent(), 0) << dom::ToUtf8(text) << " is no longer first";
    const dom::Node* title = e->NextSibling();
    ASSERT_NE(title, nullptr);
    const std::string titleText = dom::ToUtf8(title->IsText() ? title->data() : static_cast<const dom::Element*>(title)->TextContent());
    // (The number's own dot once came out here, cut from it.)
    EXPECT_NE(titleText.substr(0, 1), ".") << "the title after " << dom::ToUtf8(text) << ": " << titleText;
  }
}

// Paragraphs that each showed a fault, in either direction: the code keeps
// its text, its paragraph and its order among the page's code, and what the
// case names comes out so.
struct Case {
  const char* name;
  std::uint16_t from, to;
  const char* body;
  std::vector<const char*> expected;  // pieces of the translated body
};

TEST_F(PageCodeEngineTest, CodeInParagraphsThatWentWrong) {
  const Case cases[] = {
      // A word glued to code at a hyphen: translated, with the code right
      // after it (the engine writes the word in two halves around the code).
      {"glued word", 1049, 1033,
       "<p>Укажите выпуск <em>кодовое-имя</em><code>-security</code>, прочтите раздел о безопасности.</p>",
       {"<em>code-name</em><code>-security</code>"}},
      // A glued word the translation would move away from the code (a
      // modifier put after its noun) stays beside it.
      {"glued word the translation moves", 1033, 1049, "<p>Run the <b>pre-release</b><code>-check</code> script now.</p>",
       {"</b><code>-check</code>"}},
      // A plural ending glued to linked code stays outside the code.
      {"plural of code", 1033, 1049,
       "<p>The <code>except*</code> clauses handle <a class=\"reference internal\" href=\"#g\"><code class=\"xref "
       "docutils literal notranslate\"><span class=\"pre\">ExceptionGroup</span></code></a>s. They run in turn.</p>",
       {"<span class=\"pre\">ExceptionGroup</span></code></a>s"}},
      // Code that opens a sentence stays in that sentence.
      {"code opens a sentence", 1033, 1049,
       "<p>Identity is found with the <a class=\"reference internal\" href=\"#id\"><code class=\"docutils literal "
       "notranslate\">id()</code></a> function.  <code class=\"docutils literal notranslate\">x is not y</code> "
       "yields the inverse value.</p>",
       {}},
      // An option and its value, two code elements side by side, stay in
      // their order and side by side.
      {"option and value", 1033, 1049,
       "<p>To avoid it, the <a class=\"reference internal\" href=\"#x\"><code class=\"docutils literal notranslate\">"
       "-X</code></a> <code class=\"docutils literal notranslate\">no_debug_ranges</code> command line flag can be "
       "used.</p>",
       {"<code class=\"docutils literal notranslate\">-X</code></a> <code class=\"docutils literal "
        "notranslate\">no_debug_ranges</code>"}},
      // A heading whose number is followed by code: the number stays first
      // and whole, and no word goes into it.
      {"number and code in a heading", 1033, 1049,
       "<h2><span class=\"section-number\">4.2. </span><code class=\"docutils literal notranslate\">for</code> "
       "Statements</h2>",
       {"<h2><span class=\"section-number\">4.2. </span>"}},
      // A heading number in a link of the navigation bar.
      {"number in a link", 1033, 1049,
       "<ul><li><a href=\"data.html\"><span class=\"section-number\">5. </span>Data Structures</a></li></ul>",
       {"<a href=\"data.html\"><span class=\"section-number\">5. </span>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = dom::Document::Parse(std::string("<html><body>") + c.body + "</body></html>");
    const std::vector<dom::Element*> kept = KeptElements(*doc);
    std::vector<std::string> before;
    std::vector<const dom::Element*> paragraphs;
    for (dom::Element* e : kept) {
      before.push_back(e->OuterHtml());
      paragraphs.push_back(Paragraph(e));
    }
    ASSERT_TRUE(Translate(*doc, c.from, c.to));
    const std::string out = doc->Body()->InnerHtml();
    SCOPED_TRACE(out);
    EXPECT_NE(out, c.body);
    EXPECT_FALSE(HasMarker(out));
    ExpectCodeKept(*doc, kept, before, paragraphs, true);
    for (const char* piece : c.expected) EXPECT_NE(out.find(piece), std::string::npos) << piece;
  }
}

// The translation may put code elsewhere in its sentence, as it does with
// words ("the try statement's else clause" is "предложение else оператора
// try"): the elements then change places, each with its text as it was.
TEST_F(PageCodeEngineTest, CodeTheTranslationReordersKeepsItsText) {
  auto doc = dom::Document::Parse(
      "<html><body><p>A <code class=\"docutils literal notranslate\">try</code> statement’s <code class=\"docutils "
      "literal notranslate\">else</code> clause runs when no exception occurs.</p></body></html>");
  const std::vector<dom::Element*> kept = KeptElements(*doc);
  ASSERT_EQ(kept.size(), 2u);
  std::vector<std::string> before{kept[0]->OuterHtml(), kept[1]->OuterHtml()};
  std::vector<const dom::Element*> paragraphs{Paragraph(kept[0]), Paragraph(kept[1])};
  ASSERT_TRUE(Translate(*doc, 1033, 1049));
  SCOPED_TRACE(doc->Body()->InnerHtml());
  EXPECT_FALSE(HasMarker(doc->Body()->InnerHtml()));
  ExpectCodeKept(*doc, kept, before, paragraphs, false);
}

}  // namespace
