// The word builder: entry lines built from their parts and split again, the
// list a line is entered into, a list run into a real user dictionary and
// its entries extracted back, and the question about unsaved words.

#include "interface/word_builder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "dictionary/dic.h"
#include "interface/testing/word_fixture.h"
#include "interface/testing/base_dictionaries.h"
#include "interface/dialog_host.h"
#include "interface/word_builder_sheet.h"
#include "platform/host_loop.h"

using namespace zq::literals;

namespace {

using namespace zqwin;

// Types the parts of an entry into the page.
void Type(WordBuilderPage& p, const std::string& word, const std::string& translations) {
  // A failed ASSERT_TRUE returns from this helper only, and the calling test runs on.
  ASSERT_TRUE(p.Apply({kWbWord, EventKind::kChange, word}));
  ASSERT_TRUE(p.Apply({kWbTranslations, EventKind::kChange, translations}));
}

class WordBuilderTest : public test_support::WithWordOperation {
 protected:
  static std::string Value(const DialogModel& m, int id) {
    // Reads the controls as a host would see them. The local keeps them alive while the found
    // pointer is used.
    auto c = m.Controls();
    const DialogControl* x = FindControl(c, id);
    return x != nullptr ? x->value : "<none>";
  }
  static bool Enabled(const DialogModel& m, int id) {
    auto c = m.Controls();
    const DialogControl* x = FindControl(c, id);
    // False for a missing control as well as for a disabled one, so only a true result proves that
    // the control is there.
    return x != nullptr && x->enabled;
  }
};

// The parts of an entry and the line they make. The line is the word, '*', the class letter, the
// grammar in brackets, the translations and, after a backslash, the initial form, as in
// "went*V[pt]пошёл\go".
struct BuildCase {
  const char* what;
  std::string word;
  char cls;
  std::string grammar, translations, lemma;
  std::string line;
};

TEST(EntryLine, IsBuiltFromItsParts) {
  // Twelve lines, one more than count: the expected line ends with "AB", and the text of the
  // twelfth, "Dлишнее", is dropped.
  const std::string twelve = "один\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\nA\r\nB\r\nDлишнее"_w1251;
  // In the first row the blank after the semicolon goes, the line break goes, and the A that opens
  // the second line becomes the letter of a second part: "состояние; штат", then "A
  // государственный", gives "состояние;штатAгосударственный". The two W rows differ only in the
  // initial form: with "go" a slash stands before the backslash, without it the line ends at the
  // translation.
  const BuildCase cases[] = {
      {"the state example", "state", 'N', "", "состояние; штат\r\nA государственный"_w1251, "",
       "state*Nсостояние;штатAгосударственный"_w1251},
      {"no word, no line", "", 'N', "x", "кот"_w1251, "", ""},
      {"grammar gets its brackets", "cat", 'N', "%A", "кот"_w1251, "", "cat*N[%A]кот"_w1251},
      {"bracketed grammar stays", "cat", 'N', "[%A]", "кот"_w1251, "", "cat*N[%A]кот"_w1251},
      {"a code with a period keeps both characters", "run", 'V', "", "бежать\r\nn. бег"_w1251, "",
       "run*Vбежатьn.бег"_w1251},
      {"a second line loses its first character", "run", 'V', "", "бежать\r\nNбег"_w1251, "",
       "run*VбежатьNбег"_w1251},
      {"a first line with a code and a blank", "fast", 'Z', "", "V поститься\r\nNпост"_w1251, "",
       "fast*ZVпоститьсяNпост"_w1251},
      {"a first line of the class's own part keeps its letter", "cat", 'N', "", "N кот"_w1251, "",
       "cat*NNкот"_w1251},
      {"one trailing semicolon goes", "cat", 'N', "", "кот;;"_w1251, "", "cat*Nкот;"_w1251},
      {"empty lines count but add nothing", "cat", 'N', "", "кот\r\n\r\n  \r\nAкошачий"_w1251, "",
       "cat*NкотAкошачий"_w1251},
      {"LF alone ends a line too", "cat", 'N', "", "кот\nAкошачий"_w1251, "", "cat*NкотAкошачий"_w1251},
      {"only eleven lines count", "one", 'N', "", twelve, "", "one*Nодин23456789AB"_w1251},
      {"an initial form equal to the word adds nothing", "cat", 'N', "", "кот"_w1251, "cat", "cat*Nкот"_w1251},
      {"another initial form follows a backslash", "went", 'V', "", "пошёл"_w1251, "go", "went*Vпошёл\\go"_w1251},
      {"a W line ends with a slash kept before an initial form", "goes", 'V', "", "Wпродолжать"_w1251, "go",
       "goes*VWпродолжать/\\go"_w1251},
      {"the last slash goes without an initial form", "go", 'V', "", "Wпродолжать"_w1251, "",
       "go*VWпродолжать"_w1251},
      {"blanks inside are collapsed", "cat", 'N', "", "кот  ;   кошка"_w1251, "", "cat*Nкот;кошка"_w1251},
  };
  for (const BuildCase& c : cases) {
    SCOPED_TRACE(c.what);
    EntrySource s{c.word, c.cls, c.grammar, c.translations, c.lemma};
    // The seed shows that the line is written even when it comes out empty: with no word the build
    // succeeds and clears it.
    std::string line = "(unchanged)";
    ASSERT_TRUE(BuildEntryLine(s, "ENRU", line, false));
    EXPECT_EQ(line, c.line);
  }
}

TEST(EntryLine, PartsTooLongForTheRecordAreRefusedWithAMessage) {
  platform::ScriptedMessageSink sink;
  // Catches the messages for the length of the test. It is declared after the sink it points to,
  // so it is destroyed first.
  platform::ScopedMessageSink scoped{&sink};
  // Each of the first five rows has one part that is too long. In the last row the parts are
  // shorter than the lengths refused above, but the line they make has 200 + 2 + 100 + 1 + 100 =
  // 403 characters.
  struct Case {
    const char* what;
    EntrySource source;
  } cases[] = {
      {"word", {std::string(356, 'w'), 'N', "", "", ""}},
      {"grammar", {"cat", 'N', std::string(38, 'g'), "", ""}},
      {"initial form", {"cat", 'N', "", "", std::string(129, 'l')}},
      {"translation line", {"cat", 'N', "", std::string(400, 'x'), ""}},
      {"translation part", {"cat", 'N', "", "кот\r\nA" + std::string(129, 'x'), ""}},
      {"whole line", {std::string(200, 'w'), 'N', "", std::string(100, 'x') + "\r\nA" + std::string(100, 'y'), ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each row, so the single message counted below belongs to this row.
    sink.Clear();
    // A refused build must leave the caller's line as it was, so that a good line survives a bad
    // edit.
    std::string line = "(unchanged)";
    EXPECT_FALSE(BuildEntryLine(c.source, "ENRU", line, false));
    EXPECT_EQ(line, "(unchanged)");
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_NE(sink.messages()[0].text.find("too long"), std::string::npos);
  }
  // One under each limit is built.
  std::string line;
  // 37 characters of grammar become 39 with the brackets, and 128 is the longest initial form; the
  // rows above fail with 38 and 129.
  EXPECT_TRUE(BuildEntryLine({"cat", 'N', std::string(37, 'g'), "", std::string(128, 'l')}, "ENRU", line, false));
}

TEST(EntryLine, DisplayLines) {
  // The list shows the word, a blank and the class letter, and leaves out the translations. After
  // a double backslash the initial form takes the place of the word, so "went" is shown as "go V";
  // when nothing follows the backslashes, the word stays. A line without '*' is shown as it is.
  const struct {
    std::string element, display;
  } cases[] = {
      {"cat*Nкот"_w1251, "cat N"},
      {"cat*", "cat "},
      {"went*Vпошёл\\\\go"_w1251, "go V"},
      {"went*V\\\\", "went V"},
      {"plain", "plain"},
  };
  for (const auto& c : cases) EXPECT_EQ(DisplayLine(c.element), c.display) << c.element;
}

TEST(EntryLine, TheTextOfAListRun) {
  // One good line at each end, and between them a line with a leading blank, an empty one, one
  // without '*', one without a word and one with nothing after the '*'.
  const std::vector<std::string> list = {"cat*Nкот"_w1251, " dog*Nпёс"_w1251, "", "nostar", "*N", "eel*",
                                         "ant*Nмуравей"_w1251};
  // Adding takes only full lines that do not start with a blank, so "dog" and "eel" are passed
  // over.
  EXPECT_EQ(ListRunText(list, 'R', kListEntries, true), "cat*Nкот\r\nant*Nмуравей\r\n"_w1251);
  // Deleting needs no more than a word and its '*', so "eel*" goes along, and "dog" goes without
  // its blank. An entry can be removed without knowing its translation.
  EXPECT_EQ(ListRunText(list, 'D', kListEntries, true),
            "cat*Nкот\r\ndog*Nпёс\r\neel*\r\nant*Nмуравей\r\n"_w1251);
  // The grammar list of a pair into Russian holds adjectives as stems.
  const std::vector<std::string> grammar = {"красный*A"_w1251, "синий*A"_w1251, "злой*N"_w1251, "ой*A"_w1251};
  // The ending goes from class A only: "красный*A" becomes "красн*A", but the noun "злой" keeps
  // its last letters. "ой*A" stays whole too, since nothing would be left of it.
  EXPECT_EQ(ListRunText(grammar, 'R', kListGrammar, true), "красн*A\r\nсин*A\r\nзлой*N\r\nой*A\r\n"_w1251);
  // With the last argument false the same adjectives keep their endings.
  EXPECT_EQ(ListRunText(grammar, 'R', kListGrammar, false), "красный*A\r\nсиний*A\r\nзлой*N\r\nой*A\r\n"_w1251);
  // When every line starts with a blank, the text to add is empty.
  EXPECT_EQ(ListRunText({" a*N", " b*N"}, 'R', kListEntries, false), "");
}

TEST_F(WordBuilderTest, TypedPartsBecomeTheEntryLineAndTheInitialFormFollowsTheWord) {
  WordBuilderPage p(*GetApp(), nullptr, nullptr, 0);
  p.OnActive();
  // With no word there is nothing to classify or enter, so both controls start disabled.
  EXPECT_FALSE(Enabled(p, kWbCode));
  EXPECT_FALSE(Enabled(p, kWbEnter));
  // Typed in two steps because the second word is the first with one more letter, which is the
  // case in which the initial form follows along.
  ASSERT_TRUE(p.Apply({kWbWord, EventKind::kChange, "stat"}));
  ASSERT_TRUE(p.Apply({kWbWord, EventKind::kChange, "state"}));
  EXPECT_EQ(p.lemma(), "state") << "the initial form follows while it is the word less its last letter";
  ASSERT_TRUE(p.Apply({kWbCode, EventKind::kSelect, "N noun"}));
  ASSERT_TRUE(p.Apply({kWbTranslations, EventKind::kChange, "состояние; штат\r\nA государственный"_w1251}));
  // The initial form equals the word here, so no backslash part is added.
  EXPECT_EQ(p.entryLine(), "state*Nсостояние;штатAгосударственный"_w1251);
  EXPECT_TRUE(Enabled(p, kWbCode));
  EXPECT_TRUE(Enabled(p, kWbEnter));
  EXPECT_TRUE(Enabled(p, kWbGrammarSheet));
  // A typed initial form stays once it differs.
  ASSERT_TRUE(p.Apply({kWbLemma, EventKind::kChange, "stately"}));
  // "stately" is not the word less its last letter, so it stays as typed and now shows up after
  // the backslash.
  ASSERT_TRUE(p.Apply({kWbWord, EventKind::kChange, "states"}));
  EXPECT_EQ(p.lemma(), "stately");
  EXPECT_EQ(p.entryLine(), "states*Nсостояние;штатAгосударственный\\stately"_w1251);
  EXPECT_TRUE(Enabled(p, kWbSwap));
  // The word and the initial form change places in the fields and in the line, and the class
  // letter and translations stay as they are.
  ASSERT_TRUE(p.Apply({kWbSwap, EventKind::kClick, ""}));
  EXPECT_EQ(p.entryLine(), "stately*Nсостояние;штатAгосударственный\\states"_w1251);
  EXPECT_EQ(p.word(), "stately");
  EXPECT_EQ(p.lemma(), "states");
}

TEST_F(WordBuilderTest, AnOverlongTypedTextIsRefusedAndTheLineKept) {
  WordBuilderPage p(*GetApp(), nullptr, nullptr, 0);
  p.OnActive();
  Type(p, "cat", "кот"_w1251);
  // Kept for comparison: a refused edit must change neither the line nor the fields it is built
  // from.
  const std::string before = p.entryLine();
  sink.Clear();
  EXPECT_FALSE(p.Apply({kWbWord, EventKind::kChange, std::string(400, 'c')}));
  // One character more than a translation part may have.
  EXPECT_FALSE(p.Apply({kWbTranslations, EventKind::kChange, std::string(129, 'x')}));
  EXPECT_EQ(p.entryLine(), before);
  EXPECT_EQ(p.translations(), "кот"_w1251) << "the refused text is not kept either";
  EXPECT_EQ(p.word(), "cat");
  EXPECT_GE(sink.messages().size(), 2u);
  // The grammar edit says how much it takes; the model refuses more.
  EXPECT_FALSE(p.Apply({kWbGrammar, EventKind::kChange, std::string(60, 'g')}));
}

TEST_F(WordBuilderTest, EnteringLinesKeepsTheListSortedAndMarksItModified) {
  WordBuilderPage p(*GetApp(), nullptr, nullptr, 0);
  p.OnActive();
  // The mark beside the list's name is a blank while the list is unmodified and "*" once a line
  // has been entered.
  EXPECT_EQ(Value(p, kWbMarkEntries), " ");
  // A word without a class letter chosen still has its '*'; a line with no
  // word is never entered.
  p.Enter();
  EXPECT_TRUE(WordLists().lines[kListEntries].empty());
  Type(p, "dog", "пёс"_w1251);
  ASSERT_TRUE(p.Apply({kWbCode, EventKind::kSelect, "N noun"}));
  ASSERT_TRUE(p.Apply({kWbEnter, EventKind::kClick, ""}));
  EXPECT_EQ(Value(p, kWbMarkEntries), "*");
  // A new word: the selected line's word differs, so it is added, sorted.
  Type(p, "cat", "кот"_w1251);
  ASSERT_TRUE(p.Apply({kWbEnter, EventKind::kClick, ""}));
  // "cat" was entered second but sorts first, and the selection moves to the place it got.
  EXPECT_EQ(WordLists().lines[kListEntries], (std::vector<std::string>{"cat*Nкот"_w1251, "dog*Nпёс"_w1251}));
  EXPECT_EQ(p.selection(), 0);
  // The same word with another translation replaces the selected line.
  ASSERT_TRUE(p.Apply({kWbTranslations, EventKind::kChange, "кошка"_w1251}));
  ASSERT_TRUE(p.Apply({kWbEnter, EventKind::kClick, ""}));
  EXPECT_EQ(WordLists().lines[kListEntries], (std::vector<std::string>{"cat*Nкошка"_w1251, "dog*Nпёс"_w1251}));
  for (const std::string& l : WordLists().lines[kListEntries]) EXPECT_NE(l.find('*'), std::string::npos);
  // Choosing a line loads it; removing keeps the place selected.
  ASSERT_TRUE(p.Apply({kWbList, EventKind::kSelect, "dog N"}));
  EXPECT_EQ(p.word(), "dog");
  // The loaded translations are laid out for editing: a blank stands where a later line has its
  // class letter, and each line ends with a line break. Build() reads this form back.
  EXPECT_EQ(p.translations(), " пёс\r\n"_w1251);
  // "dog" was the second of two lines, so the selection falls back to the one that is left and
  // loads it.
  ASSERT_TRUE(p.Apply({kWbRemove, EventKind::kClick, ""}));
  EXPECT_EQ(p.selection(), 0);
  EXPECT_EQ(p.word(), "cat");
  ASSERT_TRUE(p.Apply({kWbRemove, EventKind::kClick, ""}));
  EXPECT_TRUE(WordLists().lines[kListEntries].empty());
  // An emptied list has nothing to save, so its mark is cleared although lines were removed.
  EXPECT_EQ(Value(p, kWbMarkEntries), " ");
  EXPECT_FALSE(Enabled(p, kWbRemove));
}

TEST_F(WordBuilderTest, AListRunsIntoAUserDictionaryAndItsWordsComeBack) {
  // The file lies in the test's own folder, and adding the list is what creates it.
  const std::string dic = Path("userenru.dic");
  WordBuilderPage p(*GetApp(), nullptr, nullptr, 0);
  p.OnActive();
  p.SetDictionaryPath(dic);
  Type(p, "state", "состояние; штат\r\nA государственный"_w1251);
  ASSERT_TRUE(p.Apply({kWbCode, EventKind::kSelect, "N noun"}));
  ASSERT_TRUE(p.Apply({kWbEnter, EventKind::kClick, ""}));
  Type(p, "glorp", "ворчать"_w1251);
  ASSERT_TRUE(p.Apply({kWbCode, EventKind::kSelect, "V verb"}));
  ASSERT_TRUE(p.Apply({kWbEnter, EventKind::kClick, ""}));
  // A line the sentence editor left, not yet confirmed, is not added.
  WordLists().lines[kListEntries].push_back(" eel*Nугорь"_w1251);
  EXPECT_TRUE(Enabled(p, kWbAddList));
  ASSERT_TRUE(p.Apply({kWbAddList, EventKind::kClick, ""}));
  // A run that worked clears the mark, because the words are now in the dictionary.
  EXPECT_FALSE(WordLists().modified[kListEntries]);
  EXPECT_EQ(Value(p, kWbMarkEntries), " ");
  EXPECT_TRUE(p.dictionaryChanged());
  // The entries come back sorted, and "eel" is not among them.
  EXPECT_EQ(test_support::DictionaryEntries(dic), (std::vector<std::string>{"glorp*Vворчать"_w1251,
                                                     "state*Nсостояние;штатAгосударственный"_w1251}));

  // Extracted back onto a fresh page, split into its parts.
  WordBuilderPage q(*GetApp(), nullptr, nullptr, 0);
  q.OnActive();
  q.SetDictionaryPath(dic);
  // Only the word is given, so the class letter and the translations below can come from nowhere
  // but the dictionary.
  Type(q, "state", "");
  ASSERT_TRUE(q.Apply({kWbExtract, EventKind::kClick, ""}));
  EXPECT_EQ(q.entryLine(), "state*Nсостояние;штатAгосударственный"_w1251);
  EXPECT_EQ(q.classLetter(), 'N');
  EXPECT_EQ(q.translations(), " состояние; штат\r\nA государственный\r\n"_w1251);
  // Built again from what the page shows, the line is the same.
  EXPECT_TRUE(q.Build());
  EXPECT_EQ(q.entryLine(), "state*Nсостояние;штатAгосударственный"_w1251);

  // A word the dictionary lacks leaves the page as it was.
  sink.Clear();
  Type(q, "zebra", "");
  EXPECT_FALSE(q.Apply({kWbExtract, EventKind::kClick, ""}));
  ASSERT_FALSE(sink.messages().empty());
  EXPECT_EQ(sink.messages().back().text, "Word 'zebra' not found");

  // The entry line alone, as the wizard runs it.
  q.LoadLine("ant*Nмуравей"_w1251);
  ASSERT_TRUE(q.RunEntryLine('R'));
  EXPECT_EQ(test_support::DictionaryEntries(dic).size(), 3u);
  ASSERT_TRUE(q.RunEntryLine('D'));
  EXPECT_EQ(test_support::DictionaryEntries(dic).size(), 2u);

  // Deleting the list takes its entries out again; the editor's line goes
  // without its blank.
  WordLists().lines[kListEntries] = {" glorp*Vворчать"_w1251};
  // The page's line is entered on the way and sorts after the editor's:
  // the list is not in the dictionary's order, and goes whole all the same.
  ASSERT_TRUE(q.RunList('D'));
  EXPECT_EQ(test_support::DictionaryEntries(dic), (std::vector<std::string>{"state*Nсостояние;штатAгосударственный"_w1251}));
}

TEST_F(WordBuilderTest, TheDictionaryIsOneTheComboOffersNeverAPathSentIn) {
  // Whatever drives the page sends the combo's text; a path that is not
  // one of its items would have "Add list" create or rewrite any file the
  // user may write (the operation makes <path>enru.dic of a folder).
  const std::string mine = Path("userenru.dic");
  WordBuilderPage p(*GetApp(), nullptr, nullptr, 0);
  p.OnActive();
  p.SetDictionaryPath(mine);
  Type(p, "glorp", "ворчать"_w1251);
  ASSERT_TRUE(p.Apply({kWbCode, EventKind::kSelect, "V verb"}));
  ASSERT_TRUE(p.Apply({kWbEnter, EventKind::kClick, ""}));
  // The folder exists, so a path into it could be written to if the page accepted one.
  std::filesystem::create_directory(Path("elsewhere"));
  // A folder, a path that climbs out of a folder, a relative name, a neighbour of the chosen file
  // and an empty text: all are refused, and the earlier choice stays.
  for (const std::string& sent : {Path("elsewhere/"), Path("elsewhere/../") + "x", std::string("relative.dic"),
                                  Path("other.dic"), std::string("")}) {
    EXPECT_FALSE(p.Apply({kWbDictionary, EventKind::kChange, sent})) << sent;
    EXPECT_EQ(p.dictionaryPath(), mine);
  }
  // The run comes after the refused paths, so the checks below show where it really wrote: to the
  // chosen file, with the folder still empty and the neighbour not created.
  ASSERT_TRUE(p.Apply({kWbAddList, EventKind::kClick, ""}));
  EXPECT_TRUE(std::filesystem::exists(mine));
  EXPECT_TRUE(std::filesystem::is_empty(Path("elsewhere")));
  EXPECT_FALSE(std::filesystem::exists(Path("other.dic")));
  // Every item the combo shows may be chosen, the page's own among them.
  const std::vector<std::string> offered = p.OfferedPaths();
  EXPECT_NE(std::find(offered.begin(), offered.end(), mine), offered.end());
  // The page's own list is the rule for what may be chosen, so each item it offers has to be
  // accepted back.
  for (const std::string& item : offered) EXPECT_TRUE(p.Apply({kWbDictionary, EventKind::kChange, item})) << item;
}

TEST_F(WordBuilderTest, NothingToRunIsSaidAndRunsNothing) {
  WordBuilderPage p(*GetApp(), nullptr, nullptr, 0);
  p.OnActive();
  p.SetDictionaryPath(Path("userenru.dic"));
  sink.Clear();
  // The list is empty and no entry is typed, so the run fails with one message before it touches
  // the dictionary.
  EXPECT_FALSE(p.RunList('R'));
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_EQ(sink.messages()[0].text, "Nothing to do!");
  // The menu language is read when the message is shown, so the same page answers in Russian from
  // here on.
  _SetMenuLanguage(h, 1);
  EXPECT_FALSE(p.RunList('R'));
  EXPECT_EQ(sink.messages().back().text, "Нечего делать!"_w1251);
}

TEST_F(WordBuilderTest, AFailedRunLeavesTheListModified) {
  WordBuilderPage p(*GetApp(), nullptr, nullptr, 0);
  p.OnActive();
  // The dictionary operation is closed: the run fails.
  _ZqCloseOperation(d);
  // The handle no longer names an open operation, so it is set to the value for none.
  d = kZqNoOperation;
  p.SetDictionaryPath(Path("userenru.dic"));
  Type(p, "cat", "кот"_w1251);
  p.Enter();
  EXPECT_FALSE(p.RunList('R'));
  // The entry is in the list but reached no dictionary. The mark has to stay, or the user would
  // not be asked about it before it is lost.
  EXPECT_TRUE(WordLists().modified[kListEntries]);
  EXPECT_FALSE(p.dictionaryChanged());
}

TEST_F(WordBuilderTest, AGivenWordIsLookedUpInTheGivenDictionary) {
  const std::string dic = Path("userenru.dic");
  {
    // Makes the dictionary the later pages look in. RunList() enters the typed line itself, so no
    // separate Enter() is needed. The page is gone before the next one is made.
    WordBuilderPage p(*GetApp(), nullptr, nullptr, 0);
    p.OnActive();
    p.SetDictionaryPath(dic);
    Type(p, "cat", "кот"_w1251);
    ASSERT_TRUE(p.Apply({kWbCode, EventKind::kSelect, "N noun"}));
    ASSERT_TRUE(p.RunList('R'));
  }
  {
    // The lookup runs in the constructor, before OnActive(), and finds "cat" for "CAT". A word
    // that is found goes into the entry list with its full line.
    WordBuilderPage p(*GetApp(), dic.c_str(), "CAT", 0);
    EXPECT_EQ(p.listKind(), kListEntries);
    EXPECT_EQ(WordLists().lines[kListEntries], std::vector<std::string>{"cat*Nкот"_w1251});
    p.OnActive();
    EXPECT_EQ(p.translations(), " кот\r\n"_w1251);
  }
  {
    // A word the dictionary lacks goes into the list of new words in small letters, as the bare
    // word without a '*' or a class letter.
    WordBuilderPage p(*GetApp(), dic.c_str(), "Zebra", 0);
    EXPECT_EQ(p.listKind(), kListNewWords);
    EXPECT_EQ(WordLists().lines[kListNewWords], std::vector<std::string>{"zebra"});
  }
  // The extension picks the list, in capitals too: a .DIG file belongs to the grammar list.
  WordBuilderPage g(*GetApp(), Path("userru.DIG").c_str(), nullptr, 0);
  EXPECT_EQ(g.listKind(), kListGrammar);
  // A dictionary without a word: the new words, emptied.
  WordLists().lines[kListNewWords] = {"old*N"};
  // The old line is gone after this: the constructor empties the list of new words when it gets a
  // dictionary and no word.
  WordBuilderPage n(*GetApp(), dic.c_str(), nullptr, 0);
  EXPECT_EQ(n.listKind(), kListNewWords);
  EXPECT_TRUE(WordLists().lines[kListNewWords].empty());
  // A file of no dictionary kind changes nothing.
  WordBuilderPage t(*GetApp(), Path("notes.txt").c_str(), "cat", 0);
  EXPECT_EQ(t.listKind(), kListEntries);
  EXPECT_EQ(t.entryLine(), "cat");
}

TEST_F(WordBuilderTest, TheGrammarListKeepsRussianAdjectivesAsStemsAndFindsThemAgain) {
  const std::string dig = Path("userru.dig");
  WordBuilderPage p(*GetApp(), nullptr, nullptr, 0);
  p.OnActive();
  p.SetListKind(kListGrammar);
  p.SetDictionaryPath(dig);
  // One adjective and one noun, so the run has to treat them differently: "красный*A[%A]" is
  // stored as "красн*A[%A]", and "штат*N" as it is.
  WordLists().lines[kListGrammar] = {"красный*A[%A]"_w1251, "штат*N"_w1251};
  WordLists().modified[kListGrammar] = true;
  ASSERT_TRUE(p.RunList('R'));
  EXPECT_EQ(test_support::DictionaryEntries(dig), (std::vector<std::string>{"красн*A[%A]"_w1251, "штат*N"_w1251}));
  // Fetched by the dictionary form: the stem is looked up with its class,
  // and the ending comes back.
  WordLists().EmptyAll();
  ASSERT_TRUE(p.LoadLine("красный*A"_w1251));
  ASSERT_TRUE(p.Extract());
  EXPECT_EQ(p.entryLine(), "красный*A[%A]"_w1251);
  // A class the word does not have there is not found.
  ASSERT_TRUE(p.LoadLine("штат*V"_w1251));
  EXPECT_FALSE(p.Extract());
}

TEST_F(WordBuilderTest, TheGrammarListIsBuiltFromTheTranslations) {
  WordBuilderPage p(*GetApp(), nullptr, nullptr, 0);
  p.OnActive();
  Type(p, "state", "состояние; штат\r\nA государственный"_w1251);
  ASSERT_TRUE(p.Apply({kWbCode, EventKind::kSelect, "N noun"}));
  // The button's value "1" means it was switched on. Changing the kind enters the typed line first
  // and then builds the grammar list from it.
  ASSERT_TRUE(p.Apply({kWbKindGrammar, EventKind::kClick, "1"}));
  EXPECT_EQ(p.listKind(), kListGrammar);
  // Each translation becomes a line of its own with the class letter of its part: two nouns from
  // the first line, one adjective from the second. They stay in the order of the translations and
  // are not sorted.
  EXPECT_EQ(WordLists().lines[kListGrammar],
            (std::vector<std::string>{"состояние*N"_w1251, "штат*N"_w1251, "государственный*A"_w1251}));
  EXPECT_EQ(p.entryLine(), "состояние*N"_w1251);
  // The entry went into the entry list on the way.
  EXPECT_EQ(WordLists().lines[kListEntries].size(), 1u);
  // Built again, nothing is doubled.
  ASSERT_TRUE(p.Apply({kWbKindEntries, EventKind::kClick, "1"}));
  ASSERT_TRUE(p.Apply({kWbKindGrammar, EventKind::kClick, "1"}));
  EXPECT_EQ(WordLists().lines[kListGrammar].size(), 3u);
}

TEST_F(WordBuilderTest, TheGrammarSheetWorksOnTheEntrysBuffersAndItsResultIsBounded) {
  WordBuilderPage p(*GetApp(), nullptr, nullptr, 0);
  p.OnActive();
  Type(p, "went", "пошёл"_w1251);
  ASSERT_TRUE(p.Apply({kWbLemma, EventKind::kChange, "go"}));
  // Typed without brackets. The built line has them, as "[pt]", while the sheet and the page's own
  // field show the bare text.
  ASSERT_TRUE(p.Apply({kWbGrammar, EventKind::kChange, "pt"}));
  ASSERT_TRUE(p.Apply({kWbCode, EventKind::kSelect, "N noun"}));
  EXPECT_TRUE(Enabled(p, kWbGrammarSheet));
  ASSERT_TRUE(p.Apply({kWbGrammarSheet, EventKind::kClick, ""}));
  // A request is handed out once. The second call gives 0, so a host that polls does not open the
  // sheet twice.
  EXPECT_EQ(p.TakeRequest(), kWbGrammarSheet);
  EXPECT_EQ(p.TakeRequest(), 0);

  // The pointers lead into buffers of the page, not to copies. The sheet writes into them, and
  // TakeGrammarSheet() then reads them back, so the two calls go in pairs with the same control.
  WordBuilderPage::GrammarSheetArgs a = p.PrepareGrammarSheet(kWbCode);
  EXPECT_EQ(a.classLetter, 'N');
  EXPECT_STREQ(a.word, "went");
  EXPECT_STREQ(a.lemma, "go");
  EXPECT_STREQ(a.grammar, "pt") << "the text without its brackets";
  EXPECT_EQ(a.pair, "ENRU");
  // What a grammar sheet does: another class letter and grammar text, as
  // long as its buffer takes.
  std::strcpy(a.classBuffer, "V");
  // Fills the buffer to its last usable character, 39, and the next line ends the string. The text
  // fits the buffer but not the entry, as the brackets add two more.
  std::memset(a.grammar, 'g', kEntryGramSize - 1);
  a.grammar[kEntryGramSize - 1] = '\0';
  sink.Clear();
  EXPECT_FALSE(p.TakeGrammarSheet(kWbCode)) << "39 characters and two brackets do not fit the view";
  EXPECT_EQ(sink.messages().size(), 1u);
  // The refusal drops the whole result: the letter V is not taken either, and the line keeps N and
  // "pt".
  EXPECT_EQ(p.entryLine(), "went*N[pt]пошёл\\go"_w1251);

  // Prepared again, because the buffers still hold the refused text.
  a = p.PrepareGrammarSheet(kWbCode);
  std::strcpy(a.classBuffer, "V");
  std::strcpy(a.grammar, "pt%A");
  ASSERT_TRUE(p.TakeGrammarSheet(kWbCode));
  EXPECT_EQ(p.classLetter(), 'V');
  EXPECT_EQ(p.entryLine(), "went*V[pt%A]пошёл\\go"_w1251);
  // The typed entry was not entered before, so this line comes from taking the sheet's result.
  EXPECT_EQ(WordLists().lines[kListEntries], std::vector<std::string>{"went*V[pt%A]пошёл\\go"_w1251})
      << "the button enters the entry";

  // The wizard's part of speech keeps its grammar apart from the entry's.
  a = p.PrepareGrammarSheet(-1, 'N');
  EXPECT_EQ(a.classLetter, 'N');
  EXPECT_STREQ(a.lemma, "went");
  EXPECT_STREQ(a.grammar, "");
  std::strcpy(a.grammar, "%A");
  ASSERT_TRUE(p.TakeGrammarSheet(-1));
  // The result is kept with its brackets in partGram, and the entry's own grammar is still what
  // the first sheet gave.
  EXPECT_STREQ(p.parts().partGram, "[%A]");
  EXPECT_EQ(p.grammar(), "pt%A");
}

TEST_F(WordBuilderTest, DictionaryFontsFollowTheLanguageOfEachText) {
  const FontRole C = FontRole::kCyrillic, L = FontRole::kLatin;
  struct Case {
    const char* pair;
    int kind;
    FontRole word, translations;
  } cases[] = {
      {"RUDE", kListEntries, C, L}, {"RUDE", kListGrammar, L, C}, {"RUFR", kListNewWords, C, L},
      {"DERU", kListEntries, L, C}, {"FRRU", kListGrammar, C, L}, {"ENRU", kListEntries, C, C},
      {"RUEN", kListGrammar, C, C},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pair) + " " + std::to_string(c.kind));
    // Set before the page is made, so the page works with this pair from the start.
    _SetLanguage(h, c.pair);
    WordBuilderPage p(*GetApp(), nullptr, nullptr, 0);
    p.OnActive();
    p.SetListKind(c.kind);
    auto controls = p.Controls();
    EXPECT_EQ(FindControl(controls, kWbWord)->font, c.word);
    EXPECT_EQ(FindControl(controls, kWbList)->font, c.word);
    EXPECT_EQ(FindControl(controls, kWbLemma)->font, c.word);
    EXPECT_EQ(FindControl(controls, kWbTranslations)->font, c.translations);
    // The class list and the grammar text do not depend on the pair and keep the Cyrillic font.
    EXPECT_EQ(FindControl(controls, kWbCode)->font, C);
    EXPECT_EQ(FindControl(controls, kWbGrammar)->font, C);
  }
}

TEST_F(WordBuilderTest, ALoadedLineIsBuiltAgainAsItWas) {
  // Between them the lines have several parts, an initial form, bracketed grammar, a code with a
  // period, a first part with its own letter, and a translation with a blank inside it.
  const std::string lines[] = {
      "state*Nсостояние;штатAгосударственный"_w1251,
      "went*V[pt]пошёл\\go"_w1251,
      "run*Vбежатьn.бег"_w1251,
      "cat*N[%A]кот;кошка"_w1251,
      "fast*ZVпоститьсяNпост"_w1251,
      "house*Nдом;жилище;зданиеVпредоставлять жилище;поселить"_w1251,
  };
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    WordBuilderPage p(*GetApp(), nullptr, nullptr, 0);
    p.OnActive();
    ASSERT_TRUE(p.LoadLine(line));
    // LoadLine() splits the line into the fields and Build() puts it together from them alone, so
    // a part lost in the split shows up as a changed line.
    ASSERT_TRUE(p.Build());
    EXPECT_EQ(p.entryLine(), line) << p.translations();
  }
}

TEST_F(WordBuilderTest, TheUnsavedWordsQuestion) {
  EXPECT_TRUE(ConfirmUnsavedWords(false));
  EXPECT_TRUE(sink.messages().empty()) << "nothing unsaved, nothing asked";
  struct Case {
    int answer;
    bool goOn;
  } cases[] = {{platform::kIdNo, false}, {platform::kIdYes, true}};
  for (const Case& c : cases) {
    // Set again on each turn, as a "yes" clears it. The list itself can stay empty, since the
    // question looks at the mark.
    WordLists().modified[kListNewWords] = true;
    sink.Clear();
    sink.Answer(c.answer);
    EXPECT_EQ(ConfirmUnsavedWords(false), c.goOn);
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(sink.messages()[0].text, "There are unsaved words in the Word Builder. Continue (Y/N)?");
    // A "no" keeps the mark, so the next attempt asks again. A "yes" clears it, so the user is not
    // asked twice about the same words.
    EXPECT_EQ(WordLists().modified[kListNewWords], !c.goOn);
  }
  // The grammar list counts as much as the new words: one marked list is enough for the question.
  WordLists().modified[kListGrammar] = true;
  sink.Clear();
  sink.Answer(platform::kIdYes);
  // The argument picks the language of the message, and the menu language is not consulted.
  EXPECT_TRUE(ConfirmUnsavedWords(true));
  EXPECT_EQ(sink.messages()[0].text, "Есть несохраненные слова в конструкторе слов. Продолжить (Y/N)?"_w1251);
  // The window and its messages call it by one name.
  EXPECT_EQ(sink.messages()[0].caption, "Конструктор слов"_w1251);
}

// ---- Through the engine, on the base dictionaries ----

class WordBuilderTranslationTest : public test_support::StartedLibrary {
 protected:
  void SetUp() override {
    // The dictionaries have to be in the folder before the library starts. Without them the test
    // is skipped here, and no operation is opened.
    base = test_support::LinkBaseDictionaries(folders.dir.path());
    if (!base) GTEST_SKIP() << test_support::kNoBaseDictionaries;
    StartedLibrary::SetUp();
    h = OpenTranslationOperation();
    // 0 is a real handle, so kZqNoOperation and not 0 has to stand for "none".
    ASSERT_EQ(h, 0);
    d = _ZqOpenOperation(0, 1, 0, 5214, 1033, 1049, nullptr, 0, 1, nullptr, 1, nullptr, 0);
    ASSERT_EQ(d, 1);
    _SetMenuLanguage(h, 0);
    WordLists().EmptyAll();
  }
  void TearDown() override {
    // TearDown() runs after a skipped or failed SetUp() too, so a handle is closed only if it was
    // opened. The operation opened last is closed first.
    if (d != kZqNoOperation) _ZqCloseOperation(d);
    if (h != kZqNoOperation) _ZqCloseOperation(h);
    WordLists().EmptyAll();
    StartedLibrary::TearDown();
  }
  std::string Translate(const char* text) {
    char* out = nullptr;
    _ZqRunOperation(h, 0, 5204, 1033, 1049, nullptr, 0, 1, nullptr, 1, nullptr, 0);
    _ZgDoTextOperation(h, text, 0, nullptr, 0, &out, nullptr);
    // Returned as a string of its own, so two translations can be compared later. A null result
    // becomes "(failed)", which contains none of the words the test looks for as proof.
    return out != nullptr ? out : "(failed)";
  }
  bool base = false;
  unsigned short h = kZqNoOperation, d = kZqNoOperation;
};

TEST_F(WordBuilderTranslationTest, ANewVerbIsTranslatedInTheRightFormOnceItIsInTheUsersDictionary) {
  // The user's dictionary, with one word, already in the translation's
  // chain, as the Dictionaries page puts it there.
  const std::string dic = Path("userenru.dic");
  {
    // Makes the file with one entry, so that there is a dictionary to insert into the chain below.
    WordBuilderPage p(*GetApp(), nullptr, nullptr, 0);
    p.OnActive();
    p.SetDictionaryPath(dic);
    Type(p, "cat", "кот"_w1251);
    ASSERT_TRUE(p.Apply({kWbCode, EventKind::kSelect, "N noun"}));
    ASSERT_TRUE(p.RunList('R'));
  }
  ASSERT_GE(_DicInsert(h, dic.c_str(), 0), 0);
  {
    // The page offers the dictionaries of the translation.
    WordBuilderPage p(*GetApp(), nullptr, nullptr, 0);
    p.OnActive();
    // Both the user's dictionary and the base one are offered, so the page takes them from the
    // chain and not just from its own file.
    const std::vector<std::string> offered = p.DictionaryPaths();
    EXPECT_NE(std::find(offered.begin(), offered.end(), dic), offered.end());
    EXPECT_NE(std::find_if(offered.begin(), offered.end(),
                           [](const std::string& x) { return x.find("baseenru.dic") != std::string::npos; }),
              offered.end());
  }
  const std::string before = Translate("The man glorps the book.");
  // The starting point: a word no dictionary knows passes into the translation as it is, so its
  // absence further down means something.
  EXPECT_NE(before.find("glorp"), std::string::npos) << before;

  // The word builder opened through the library's export on the unknown
  // word and the user's dictionary, and driven as a renderer drives it:
  // UTF-8 events posted to the loop of the engine's thread.
  struct Host : DialogHost {
    SheetResult RunOptions(unsigned short, bool) override { return {}; }
    SheetResult RunWordEditor(unsigned short, const char*, short) override { return {}; }
    SheetResult RunWordBuilder(unsigned short, const char* dictionary, const char* word, short mode) override {
      // The function is called twice, with the sheet and later with null, and only the first call
      // posts events. They wait in the loop until the modal run takes them in order, and the sheet
      // is still alive then.
      return RunWordBuilderSheet(loop, dictionary, word, mode, [this](WordBuilderSheet* sheet) {
        if (sheet == nullptr) return;
        ASSERT_NE(sheet->builder(), nullptr);
        loop.Post([sheet] { EXPECT_TRUE(sheet->ApplyUtf8({115, EventKind::kClick, ""})); });
        loop.Post([sheet] {
          // Posted as a step of its own, because the state has to be read after the tab click and
          // before the word is retyped.
          EXPECT_EQ(sheet->builder()->listKind(), kListNewWords) << "a word the dictionary lacks is a new word";
          EXPECT_EQ(sheet->builder()->word(), "glorps");
        });
        // "glorps" is retyped as "glorp" so that the dictionary gets the base form. Adding the
        // list clears its mark, so the OK that follows meets no question and closes the sheet.
        for (DialogEvent e : {DialogEvent{kWbWord, EventKind::kChange, "glorp"},
                              DialogEvent{kWbCode, EventKind::kSelect, "V verb"},
                              DialogEvent{kWbTranslations, EventKind::kChange, "читать"},
                              DialogEvent{kWbAddList, EventKind::kClick, ""}, DialogEvent{kIdOk, EventKind::kClick, ""}})
          loop.Post([sheet, e] { EXPECT_TRUE(sheet->ApplyUtf8(e)) << e.id; });
      });
    }
    std::string ChooseDictionaryFile() override { return {}; }
    void OpenDocument(const std::string&) override {}
    void ShowHelp(const std::string&, unsigned long, unsigned) override {}
    platform::HostLoop loop;
  } host;
  DialogHost* previous = SetDialogHost(&host);
  // The call comes back only when the sheet has closed, and 1 means that it was confirmed.
  // "Glorps" has a capital to show that the page puts it in small letters.
  EXPECT_EQ(_WordBuilder(h, dic.c_str(), "Glorps", 0), 1);
  // The host is a local of this test, so the earlier one is put back before it goes out of scope.
  SetDialogHost(previous);
  EXPECT_EQ(test_support::DictionaryEntries(dic), (std::vector<std::string>{"cat*Nкот"_w1251, "glorp*Vчитать"_w1251}));

  // The next translations use it, conjugated.
  const std::string present = Translate("The man glorps the book.");
  // The entry gives only "читать"; the engine makes the third person from it. The missing "glorp"
  // shows that the word was translated and not just followed by its translation.
  EXPECT_NE(present.find("читает"_w1251), std::string::npos) << present;
  EXPECT_EQ(present.find("glorp"), std::string::npos) << present;
  // A past form with a plural subject, so the same entry has to give "читали".
  const std::string past = Translate("The women glorped the books.");
  EXPECT_NE(past.find("читали"_w1251), std::string::npos) << past;
}

}  // namespace
