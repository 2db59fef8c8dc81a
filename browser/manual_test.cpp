#include "browser/manual.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "browser/dialog_set.h"
#include "browser/testing/stub_program.h"
#include "browser/web_server.h"

namespace ketrel::browser {
namespace {

const char kSample[] =
    "name: tool\n"
    "section: 1\n"
    "date: 2026-12-15\n"
    "summary: does <things>\n"
    "synopsis: `tool` [`--x`]\n"
    "\n"
    "== First Ёлка {#first}\n"
    "A paragraph\n"
    "on two lines with `a\\b` in it.\n"
    "\n"
    ".starts with a dot\n"
    "\n"
    ": `--x`\n"
    "  The x\n"
    "  option.\n"
    "- one\n"
    "- two\n"
    "=== Inner {#inner}\n"
    "After.\n";

TEST(Manual, SectionsTermsItemsAndParagraphs) {
  const Manual m = ParseManual(kSample);
  EXPECT_EQ(m.name, "tool");
  EXPECT_EQ(m.synopsis, (std::vector<std::string>{"`tool` [`--x`]"}));
  ASSERT_EQ(m.sections.size(), 2u);
  EXPECT_EQ(m.Anchors(), (std::vector<std::string>{"first", "inner"}));
  const auto& b = m.sections[0].blocks;
  ASSERT_EQ(b.size(), 5u);
  EXPECT_EQ(b[0].text, "A paragraph on two lines with `a\\b` in it.");
  EXPECT_EQ(b[1].text, ".starts with a dot");
  EXPECT_EQ(b[2].kind, ManualBlock::kTerm);
  EXPECT_EQ(b[2].text, "The x option.");
  EXPECT_EQ(b[4].kind, ManualBlock::kItem);
  EXPECT_EQ(m.sections[1].level, 3);
}

// The two forms of one text: the help escapes HTML, the manual page roff
// (a line that would be a request, a backslash, a command's dashes).
TEST(Manual, HtmlAndRoffEscapeWhatTheyMust) {
  const Manual m = ParseManual(kSample);
  const std::string html = ManualHtml(m, "/manual.css");
  EXPECT_NE(html.find("does &lt;things&gt;"), std::string::npos);
  EXPECT_NE(html.find("<section id=\"first\">"), std::string::npos);
  EXPECT_NE(html.find("<a href=\"#first\">"), std::string::npos);
  EXPECT_NE(html.find("<code>a\\b</code>"), std::string::npos);
  EXPECT_NE(html.find("<dt><code>--x</code></dt><dd>The x option.</dd>"), std::string::npos);
  const std::string roff = ManualRoff(m);
  EXPECT_EQ(roff.rfind(".\\\" -*- coding: UTF-8 -*-\n", 0), 0u);
  EXPECT_NE(roff.find(".TH TOOL 1 2026-12-15"), std::string::npos);
  EXPECT_NE(roff.find("\\fBa\\eb\\fR"), std::string::npos);
  EXPECT_NE(roff.find("\n\\&.starts with a dot\n"), std::string::npos);
  EXPECT_NE(roff.find(".TP\n\\fB\\-\\-x\\fR\nThe x option.\n"), std::string::npos);
  EXPECT_NE(roff.find(".SS \"Inner\"\n"), std::string::npos);
  EXPECT_NE(roff.find(".SH \"FIRST ЁЛКА\"\n"), std::string::npos);
}

// The English manual is the Russian one's: the same sections, at the same
// anchors, and the words its two forms add in English.
TEST(Manual, TheEnglishManualHasEverySectionOfTheRussianOne) {
  const WebAsset* ru = FindWebAsset("/manual.txt");
  const WebAsset* en = FindWebAsset("/manual.en.txt");
  ASSERT_NE(ru, nullptr);
  ASSERT_NE(en, nullptr);
  const Manual russian = ParseManual(ru->body);
  const Manual english = ParseManual(en->body);
  EXPECT_EQ(russian.language, "ru");
  EXPECT_EQ(english.language, "en");
  EXPECT_EQ(english.Anchors(), russian.Anchors());
  EXPECT_EQ(english.synopsis.size(), russian.synopsis.size());
  for (const std::string& form : {ManualRoff(english), ManualHtml(english, "/manual.css")}) {
    // No Cyrillic letter (lead bytes 0xD0 to 0xD3) but in the names of the
    // languages a user may choose.
    std::string bare = form;
    for (const char* name : {"Русский", "русский"})
      for (std::size_t at; (at = bare.find(name)) != std::string::npos;) bare.erase(at, std::string(name).size());
    const auto cyrillic = std::find_if(bare.begin(), bare.end(), [](char c) {
      return (static_cast<unsigned char>(c) & 0xFC) == 0xD0;
    });
    EXPECT_EQ(cyrillic, bare.end()) << bare.substr(static_cast<std::size_t>(std::max<std::ptrdiff_t>(
                                           0, (cyrillic - bare.begin()) - 80)), 160);
  }
  const std::string roff = ManualRoff(english);
  EXPECT_NE(roff.find("\"User Commands\"\n.SH NAME\nwebket98 \\- "), std::string::npos) << roff.substr(0, 300);
  EXPECT_NE(roff.find("\n.SH SYNOPSIS\n"), std::string::npos);
  EXPECT_NE(ManualHtml(english, "/manual.css").find("<html lang=\"en\">"), std::string::npos);
}

// Every dialog's Help, and the Help menu, opens a section the manual has.
TEST(Manual, EveryDialogsHelpHasItsSection) {
  const WebAsset* text = FindWebAsset("/manual.txt");
  ASSERT_NE(text, nullptr);
  const std::vector<std::string> anchors = ParseManual(text->body).Anchors();
  platform::test_support::TempDir dir;
  App app(test_support::StubOptions(dir, test_support::Offline));
  std::vector<std::string> sections = app.Call([&] { return DialogHelpSections(app.dialogs()); });
  for (const char* more : {"chooser", "gramsheet", "wizard", "window", "translation"}) sections.emplace_back(more);
  for (const std::string& s : sections) {
    if (s == "message") continue;  // a message box has no Help
    EXPECT_NE(std::find(anchors.begin(), anchors.end(), s), anchors.end()) << s;
  }
  app.Shutdown();
}

}  // namespace
}  // namespace ketrel::browser
