#pragma once

// The word builder: the page on which a user puts words into a dictionary of
// their own. The page keeps one entry line being edited, built from its
// parts as the user types them (word, class code, grammar, translations one
// part of speech a line, initial form), and three word lists of such lines:
// dictionary entries, new words and the grammar of translation words. A
// whole list goes to the dictionary operation (handle 1), which adds its
// entries to the chosen dictionary or deletes them from it; an entry of the
// dictionary can be fetched back onto the page.
//
// The entry line has the form
//
//   word*C[grammar]parts\initial-form
//
// where C is the class letter, the grammar group is optional, the parts are
// the translations, each after its part code (the first part may go without
// one), packed without the blanks next to their marks, and the initial form
// follows only when it differs from the word. For example the word "state"
// of class N with the translation lines "состояние; штат" and
// "A государственный" is state*Nсостояние;штатAгосударственный.
//
// The three lists are shared by the whole library: the sentence editor fills
// them with the words the engine used in its sentence (each line behind a
// blank until the user confirms it), and asks before it throws away words
// the user entered and has not yet saved.

#include <string>
#include <vector>

#include "interface/entry_parts.h"
#include "interface/options_sheet.h"
#include "interface/zqwin_api.h"

class CDicEntry;

namespace zqwin {

// Control ids of the page.
enum WordBuilderControl : int {
  kWbKindEntries = 1251,
  kWbKindNewWords = 1252,
  kWbKindGrammar = 1255,
  kWbMarkEntries = 1125,
  kWbMarkNewWords = 1123,
  kWbMarkGrammar = 1121,
  kWbSplitMerge = 1152,
  kWbWord = 1164,
  kWbList = 1243,
  kWbCode = 1161,
  kWbGrammar = 1168,
  kWbGrammarSheet = 1165,
  kWbLemma = 1163,
  kWbSwap = 1166,
  kWbTranslations = 1167,
  kWbEnter = 1185,
  kWbRemove = 1187,
  kWbDictionary = 1181,
  kWbAddList = 1183,
  kWbDeleteList = 1213,
  kWbExtract = 1186,
  kWbWizard = 1921,
};

// The kinds of word list.
enum WordListKind : int { kListEntries = 0, kListNewWords = 1, kListGrammar = 2 };
inline constexpr int kWordListKinds = 3;

// The library's three word lists, one entry line an element, and whether
// each holds a line the user entered and has not run into a dictionary.
struct ZQWIN_API WordBuilderLists {
  std::vector<std::string> lines[kWordListKinds];
  bool modified[kWordListKinds] = {};
  void Empty(int kind) {
    lines[kind].clear();
    modified[kind] = false;
  }
  void EmptyAll() {
    for (int k = 0; k < kWordListKinds; ++k) Empty(k);
  }
  bool AnyModified() const { return modified[0] || modified[1] || modified[2]; }
};

ZQWIN_API WordBuilderLists& WordLists();

// The word builder's one name, as its window and its messages say it (in
// the engine's 8-bit text).
ZQWIN_API const char* WordBuilderName(bool russian);

// Asks whether unsaved words may be dropped when any list holds some: true
// (and every modified flag cleared) when there are none or the user says
// yes; false when the user says no. With `keepMarks` the flags stay: the
// words stay in their lists, still unsaved (the word builder closing).
ZQWIN_API bool ConfirmUnsavedWords(bool russianMenu, bool keepMarks = false);

// What the entry line is built from.
struct EntrySource {
  std::string word;
  char classLetter = '?';
  std::string grammar;       // without brackets, or with them
  std::string translations;  // lines ended by "\r\n" (or "\n")
  std::string lemma;
};

// Builds the entry line for the language pair (four letters); false when a
// part is too long for the entry record (the refusal is shown, `line` is
// left as it was). An empty word builds an empty line.
ZQWIN_API bool BuildEntryLine(const EntrySource& source, const std::string& pair, std::string& line, bool russian);

// The line of the list box that shows a list element.
ZQWIN_API std::string DisplayLine(const std::string& element);

// The text that running a list sends to the dictionary operation with the
// operation letter ('R' add or replace, 'D' delete). In the grammar list of
// a pair into Russian, adjectives in their dictionary form go as the stem
// the grammar dictionary holds.
ZQWIN_API std::string ListRunText(const std::vector<std::string>& list, char letter, int kind,
                                  bool russianTarget);

class ZQWIN_API WordBuilderPage : public OptionsPage {
 public:
  // The page over the translation operation; `dictionary` and `word` may be
  // null (a word to look up in that dictionary); mode 0 normal, 1 and 2 the
  // wizard's starts.
  WordBuilderPage(CEngineApp& app, const char* dictionary, const char* word, short mode);
  ~WordBuilderPage() override;
  WordBuilderPage(const WordBuilderPage&) = delete;
  WordBuilderPage& operator=(const WordBuilderPage&) = delete;

  int TemplateId() const override { return 115; }
  std::string Caption() const override;
  std::vector<DialogControl> Controls() const override;
  void OnActive() override;
  void OnLeave() override;
  // The code page of a control's text: the words of the source side in the
  // source language's, the translations in the target language's.
  int CodePageOf(int control) const;

  // ---- State, for the grammar sheet, the wizard and tests ----
  int listKind() const { return kind_; }
  const std::string& pair() const { return pair_; }
  const std::string& entryLine() const { return line_; }
  const std::string& word() const { return word_; }
  const std::string& lemma() const { return lemma_; }
  const std::string& grammar() const { return grammar_; }
  const std::string& translations() const { return translations_; }
  char classLetter() const { return classLetter_; }
  const std::string& dictionaryPath() const;
  int selection() const { return selected_; }
  std::vector<std::string> DisplayLines() const;
  EntryParts& parts() { return parts_; }
  bool dictionaryChanged() const { return dictionaryChanged_; }
  // The bilingual dictionaries the page has saved words into while open.
  const std::vector<std::string>& written() const { return written_; }
  short startMode() const { return startMode_; }

  // ---- The texts of the entry, as typed (what the wizard sets too) ----
  // Each rebuilds the entry line; false, with the text put back as it was,
  // when the line would not fit the entry record.
  bool SetWord(const std::string& word);
  bool SetLemma(const std::string& lemma) { return SetPart(lemma_, lemma); }
  bool SetGrammar(const std::string& grammar) { return SetPart(grammar_, grammar); }
  bool SetTranslations(const std::string& translations) { return SetPart(translations_, translations); }
  bool SetClass(char letter);

  // ---- Operations (the buttons and what the wizard calls) ----
  // Rebuilds the entry line from the parts; false when refused.
  bool Build();
  // Cuts the entry line into the parts and the controls' texts.
  bool Split();
  // Enters the entry line into the current list.
  void Enter();
  // Runs the current list into the dictionary: true when the operation
  // succeeded.
  bool RunList(char letter);
  // Runs the entry line alone (the wizard's update and delete).
  bool RunEntryLine(char letter);
  // Marks a dictionary the translation has open as changed.
  void MarkDictionary(const std::string& path);
  // The labels of the class combo, and the dictionaries of the translation
  // that the dictionary combo offers (read from the engine).
  std::vector<std::string> CodeLabels() const;
  std::vector<std::string> DictionaryPaths() const;
  // Fetches the entry of the word from the dictionary onto the page.
  bool Extract();
  void SetListKind(int kind);
  // The dictionary of the list's kind. A path set here (by the program:
  // the host's file chooser, the wizard's choice among the offered ones)
  // stays offered; the page's own choice is one of OfferedPaths.
  void SetDictionaryPath(const std::string& path);
  // What the dictionary combo offers: the translation's dictionaries of
  // the list's kind and the paths the page was given.
  std::vector<std::string> OfferedPaths() const;
  // Loads an entry line onto the page as if it came from the list.
  bool LoadLine(const std::string& line);
  // The grammar sheet over the page's entry: what the sheet is made with
  // (its buffers are the page's and live as long as the page), and what
  // the page takes back once the sheet has been run or dismissed. `control`
  // says for what: kWbCode the word builder's entry, 0 the wizard's entry,
  // -1 the wizard's part of speech (whose class the wizard gives).
  struct GrammarSheetArgs {
    unsigned char classLetter = '?';
    char* classBuffer = nullptr;  // kEntryCodeSize bytes
    std::string pair;
    int controlId = kWbCode;
    int listKind = kListEntries;
    const char* word = nullptr;
    const char* lemma = nullptr;
    char* grammar = nullptr;  // kEntryGramSize bytes, the text without '['
  };
  GrammarSheetArgs PrepareGrammarSheet(int control, char partClass = 0);
  // False when the grammar the sheet left does not fit the entry (refused
  // with a message, the entry unchanged).
  bool TakeGrammarSheet(int control);

  // Asked for by the grammar-sheet and wizard buttons, for the host that
  // shows those dialogs: 0 none, else the button's id. Cleared when read.
  int TakeRequest();

 protected:
  bool OnEvent(const DialogEvent& event) override;
  std::string Validate() override { return {}; }

 private:
  bool Russian() const;
  bool SetPart(std::string& part, const std::string& value);
  void ResetRecord();
  void FillTranslationsFromEntry();
  void LoadSelected();
  void RemoveSelected();
  void BuildGrammarList();
  void SetClassLetter(char letter);
  bool RunText(char letter, std::string text);
  void SortForDictionary(std::string& text, const std::string& path);
  bool TypedPathFits() const;
  std::vector<std::string>& List() const;

  std::string pair_ = "ENRU";
  short startMode_ = 0;
  int x_ = 20, y_ = 20;
  CDicEntry* entryHandle_ = nullptr;
  bool dictionaryChanged_ = false;
  std::vector<std::string> written_;
  int kind_ = kListEntries;
  std::string line_;
  std::string word_, grammar_, translations_, lemma_;
  char classLetter_ = '?';
  bool splitMerge_ = true;
  std::string path01_, path2_;
  // The dictionaries the combo offers, read when the page is shown and when
  // the list kind changes.
  std::vector<std::string> dictionaryItems_;
  // The paths the page was given, for lists 0 and 1 and for list 2.
  std::vector<std::string> given_[2];
  void Remember(const std::string& path);
  bool pathChosen_ = false;
  int remembered_[kWordListKinds] = {};
  int selected_ = -1;
  int request_ = 0;
  EntryParts parts_;
  // The grammar text as the grammar sheet edits it: without the brackets
  // the entry's grammar view has, in a buffer of the view's full size.
  char gramStage_[kEntryGramSize] = {};
};

}  // namespace zqwin
