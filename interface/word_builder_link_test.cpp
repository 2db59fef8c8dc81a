// The word builder joined to its dialogs: the wizard driving a real page
// into a real user dictionary, and the page's grammar button opening the
// grammar sheet whose result comes back into the entry (or, after Cancel,
// does not).

#include "interface/word_builder_link.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "dictionary/dic.h"
#include "interface/gram_sheet.h"
#include "interface/testing/word_fixture.h"
#include "interface/testing/gram_fixture.h"
#include "interface/word_builder.h"

using namespace zq::literals;

namespace {

using namespace zqwin;

DialogEvent Click(int id) { return {id, EventKind::kClick, ""}; }
DialogEvent Type(int id, const std::string& text) { return {id, EventKind::kChange, text}; }

class WordBuilderLinkTest : public test_support::WithWordOperation {
 protected:
  test_support::NoParadigms none;
};

TEST_F(WordBuilderLinkTest, TheWizardPutsItsEntryOnThePageAndIntoTheDictionary) {
  const std::string dic = Path("userenru.dic");
  WordBuilderPage page(*GetApp(), nullptr, nullptr, 0);
  page.OnActive();
  page.SetDictionaryPath(dic);
  int sheets = 0;
  PageWizardLink link(page, [&sheets](CGramSheet&) { ++sheets; }, none);
  CWizardDlg wizard(link);
  ASSERT_EQ(wizard.stepTemplate(), 2247);
  ASSERT_TRUE(wizard.Apply(Type(kWizWord, "glorp")));
  ASSERT_TRUE(wizard.Apply(Type(kWizTranslations, "читать"_w1251)));
  ASSERT_TRUE(wizard.Apply(Click(kWizNext)));
  ASSERT_EQ(wizard.stepTemplate(), 2249);
  ASSERT_TRUE(wizard.Apply({kWizClass, EventKind::kSelect, "V verb"}));
  ASSERT_TRUE(wizard.Apply(Click(kWizNext)));
  ASSERT_EQ(wizard.stepTemplate(), 2248);
  EXPECT_EQ(page.word(), "glorp") << "each step leaves its fields on the page";
  EXPECT_EQ(page.classLetter(), 'V');
  EXPECT_EQ(page.entryLine(), "glorp*Vчитать"_w1251);
  ASSERT_TRUE(wizard.Apply(Click(kWizUpdate)));
  EXPECT_EQ(test_support::DictionaryEntries(dic), std::vector<std::string>{"glorp*Vчитать"_w1251});
  ASSERT_TRUE(wizard.Apply(Click(kWizNext)));
  EXPECT_EQ(wizard.state(), DialogState::kConfirmed);
  EXPECT_EQ(sheets, 0);

  // Another wizard over the same page fetches the entry back.
  page.SetWord("glorp");
  page.SetTranslations("");
  PageWizardLink again(page, nullptr, none);
  again.fields().word = "glorp";
  again.fields().dictionaryPath = dic;
  ASSERT_TRUE(again.Extract());
  EXPECT_NE(again.fields().translations.find("читать"_w1251), std::string::npos) << again.fields().translations;
  EXPECT_EQ(again.fields().classLetter, 'V');
}

TEST_F(WordBuilderLinkTest, TheGrammarButtonOpensTheSheetAndItsResultComesBack) {
  WordBuilderPage page(*GetApp(), nullptr, nullptr, 0);
  page.OnActive();
  ASSERT_TRUE(page.Apply(Type(kWbWord, "people")));
  ASSERT_TRUE(page.Apply(Type(kWbTranslations, "люди"_w1251)));
  ASSERT_TRUE(page.Apply({kWbCode, EventKind::kSelect, "N noun"}));
  ASSERT_TRUE(page.Apply(Click(kWbGrammarSheet)));
  ASSERT_EQ(page.TakeRequest(), kWbGrammarSheet);
  const std::string before = page.entryLine();

  // Cancel: the entry as it was, nothing entered.
  {
    std::unique_ptr<CGramSheet> sheet = MakeGrammarSheet(page, kWbCode, 0, none);
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sheet->Apply(Type(kGramText, "-S")));
    ASSERT_TRUE(sheet->Apply(Click(kIdCancel)));
    EXPECT_FALSE(TakeGrammarSheet(page, kWbCode, *sheet));
    EXPECT_EQ(page.entryLine(), before);
    EXPECT_EQ(page.classLetter(), 'N');
    EXPECT_TRUE(WordLists().lines[kListEntries].empty());
  }
  // OK: the grammar goes into the entry, which is entered into the list.
  {
    std::unique_ptr<CGramSheet> sheet = MakeGrammarSheet(page, kWbCode, 0, none);
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sheet->Apply(Type(kGramText, "-S")));
    ASSERT_TRUE(sheet->Apply(Click(kIdOk)));
    EXPECT_TRUE(TakeGrammarSheet(page, kWbCode, *sheet));
    EXPECT_EQ(page.entryLine(), "people*N[-S]люди"_w1251);
    EXPECT_EQ(WordLists().lines[kListEntries], std::vector<std::string>{"people*N[-S]люди"_w1251});
  }
}

TEST_F(WordBuilderLinkTest, TheWizardsGrammarButtonsRunTheSheetOverThePage) {
  WordBuilderPage page(*GetApp(), nullptr, nullptr, 0);
  page.OnActive();
  ASSERT_TRUE(page.Apply(Type(kWbWord, "people")));
  ASSERT_TRUE(page.Apply(Type(kWbTranslations, "люди"_w1251)));
  ASSERT_TRUE(page.Apply({kWbCode, EventKind::kSelect, "N noun"}));
  std::vector<int> pages;
  PageWizardLink link(
      page,
      [&pages](CGramSheet& sheet) {
        pages.push_back(sheet.PageTemplates().front());
        sheet.Apply(Type(kGramText, "-S"));
        sheet.Apply(Click(kIdOk));
      },
      none);
  // The entry's grammar.
  EXPECT_TRUE(link.RunGrammarSheet(0, 'N'));
  EXPECT_EQ(link.fields().grammar, "-S");
  EXPECT_EQ(page.entryLine(), "people*N[-S]люди"_w1251);
  // A part of speech: its grammar and class are the part's, the entry keeps its own.
  link.fields().partGrammar.clear();
  EXPECT_TRUE(link.RunGrammarSheet(-1, 'N'));
  EXPECT_EQ(link.fields().partGrammar, "-S");
  EXPECT_EQ(link.fields().classLetter, 'N');
  EXPECT_EQ(page.classLetter(), 'N');
  EXPECT_EQ(pages.size(), 2u);
  // A class with no word page shows no sheet.
  EXPECT_FALSE(link.RunGrammarSheet(-1, 'W'));
  EXPECT_EQ(pages.size(), 2u);
}

}  // namespace
