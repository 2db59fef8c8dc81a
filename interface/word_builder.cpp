/*
 * Edits dictionary entries and hands lists of them to the dictionary engine. An entry exists
 * twice, as one line of text and as separate fields: Build joins the fields into the line, and
 * Split takes the line apart again. Enter moves the finished line into one of the lists, which the
 * whole process shares and which outlive the page. RunList turns a list into a text, and RunText
 * gives that text to a second engine operation that writes the dictionary while the first has it
 * closed. OnActive has to run before the fields mean anything, since it picks the selected line
 * and splits it; OnLeave enters the line in hand and refreshes the dictionary chain after a run.
 */
#include "interface/word_builder.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "common/char_class.h"
#include "common/codepage.h"
#include "common/language.h"
#include "common/cp_literal.h"
#include "common/misc_text.h"
#include "dictionary/dic.h"
#include "dictionary/dic_entry.h"
#include "dictionary/dic_entry_meaning.h"
#include "dictionary/dic_entry_text.h"
#include "dictionary/dic_sys.h"
#include "engine/facade/engine_facade.h"
#include "engine/dictools/entry_parts.h"
#include "interface/engine_app.h"
#include "interface/zqwin.h"
#include "kernel/paradigm.h"
#include "platform/message_sink.h"
#include "platform/profile_file.h"

using namespace zq::literals;

namespace zqwin {

namespace {

// The operation whose language pair, menu language and open dictionaries the page follows.
constexpr unsigned short kOp = kInterfaceOperation;
// The operation that RunText sets up and runs. Its language, sorting and coding are set there
// without touching those of kOp.
constexpr unsigned short kDicOp = kDictionaryOperation;
constexpr const char* kSection = "WordBldr";
// Lines of the translations text that count.
constexpr int kMostTranslationLines = 11;
// A word handed to the page is cut to this many characters.
constexpr std::size_t kMostGivenWord = 80;
// Target words taken off one translation line at most (a guard: each call
// takes one word off the line).
constexpr int kMostWordsOfALine = 64;
// Bytes that may lead a meaning's tag as marks of how it was written; the
// user never sees them.
constexpr char kTagMarkA = 0x10, kTagMarkB = 0x11;

// Needs an engine that already exists, since the pointer is followed without a test.
CZARoriza& Zq() { return *TheApp().engine(); }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A text of blanks alone moves b up to e, so the result is empty.
std::string Trim(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

std::string Lower(std::string s) {
  // The cast is needed because tolower is undefined for negative values, which letters above 127
  // have where char is signed.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool EndsWithNoCase(const std::string& s, const char* tail) {
  // The length is compared before the subtraction, which would wrap round for a text shorter than
  // the tail.
  const std::size_t n = std::strlen(tail);
  return s.size() >= n && Lower(s.substr(s.size() - n)) == Lower(tail);
}

// The lines of a multi-line text; CR LF and LF both end a line.
std::vector<std::string> TextLines(const std::string& text) {
  // Empty lines in the middle are kept, so an index counts them, but a break at the end adds no
  // further line: "a", an empty line and "b", each with its CR LF, give three lines.
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    // Without a further break the end is the text's size, so pos then passes the size and the loop
    // stops.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    pos = end + 1;
  }
  return lines;
}

// Byte order without case, as a sorted list box orders its lines.
int CompareNoCase(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int x = toansilower(static_cast<unsigned char>(a[i])), y = toansilower(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  // When the common part is equal the shorter text comes first, so "run" sorts before "runs".
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The word part of a display line: the text before its last blank.
std::string DisplayWord(const std::string& display) {
  // The last blank counts because the word may hold blanks itself: "ice cream N" gives "ice
  // cream".
  const std::size_t blank = display.rfind(' ');
  return blank == std::string::npos ? display : display.substr(0, blank);
}

bool IsClassCharacter(char c) {
  // Where char is signed, the test for a positive value keeps out the letters above 127, whatever
  // the locale says of them.
  return (c > 0 && std::isalpha(static_cast<unsigned char>(c)) != 0) || c == '#' || c == '$' || c == '&' || c == '=';
}

void ShowText(const std::string& text, unsigned type, bool russian) {
  platform::Message m;
  m.caption = zqwin::WordBuilderName(russian);
  m.text = text;
  m.type = type;
  platform::ShowMessage(m);
}

}  // namespace

// ---- The library's lists ----

WordBuilderLists& WordLists() {
  // Made at the first call and kept until the process ends, so every page works on the same lists
  // and the same marks of unsaved words.
  static WordBuilderLists lists;
  return lists;
}

// Asks nothing when no list is marked. Any answer but yes returns false and leaves the marks
// alone; yes clears them unless keepMarks is set. The lines themselves stay in their lists either
// way.
bool ConfirmUnsavedWords(bool russianMenu, bool keepMarks) {
  WordBuilderLists& lists = WordLists();
  if (!lists.AnyModified()) return true;
  platform::Message m;
  m.caption = zqwin::WordBuilderName(russianMenu);
  m.text = russianMenu ? "Есть несохраненные слова в конструкторе слов. Продолжить (Y/N)?"_w1251
                       : "There are unsaved words in the Word Builder. Continue (Y/N)?";
  m.type = platform::kMbYesNo | platform::kMbIconQuestion;
  if (platform::ShowMessage(m) != platform::kIdYes) return false;
  if (!keepMarks)
    for (bool& f : lists.modified) f = false;
  return true;
}

// ---- Lines ----

bool BuildEntryLine(const EntrySource& s, const std::string& pair, std::string& line, bool russian) {
  // An entry without a word is an empty line and a success, so clearing the word is not refused.
  // The other fields are not looked at then.
  if (s.word.empty()) {
    line.clear();
    return true;
  }
  // The sizes count the closing zero, so the longest text that fits, and the one named to the
  // user, is one shorter.
  if (s.word.size() >= kEntryLineSize) {
    RefuseOverlong(EntryField::kWord, kEntryLineSize - 1, russian);
    return false;
  }
  if (s.lemma.size() >= kEntryPartSize) {
    RefuseOverlong(EntryField::kLemma, kEntryPartSize - 1, russian);
    return false;
  }
  std::string view;
  if (!s.grammar.empty()) {
    // Missing brackets are added before the length is checked, as they take room too: "x" becomes
    // "[x]" and counts as three characters.
    view = s.grammar;
    if (view.front() != '[') view.insert(view.begin(), '[');
    if (view.back() != ']') view.push_back(']');
    if (view.size() >= kEntryGramSize) {
      RefuseOverlong(EntryField::kGrammar, kEntryGramSize - 1, russian);
      return false;
    }
  }
  const char cls = s.classLetter;
  const char clsText[2] = {cls, '\0'};
  // True when the class letter is itself the part code the engine gives for this class. The first
  // line then keeps its leading letter as text, in the choice of the code below.
  const bool ownPartCode = DicEntryGetSynPartCode(clsText, pair.c_str()) == static_cast<unsigned char>(cls);

  std::string parts;
  std::vector<std::string> lines = TextLines(s.translations);
  // Lines past the limit are dropped without a message. BuildGrammarList applies the same limit to
  // the same text.
  if (lines.size() > static_cast<std::size_t>(kMostTranslationLines)) lines.resize(kMostTranslationLines);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string t = Trim(lines[i]);
    // A blank line is passed over but still counts in i, so a text whose first line is blank has
    // its next one treated as a later line.
    if (t.empty()) continue;
    if (t.size() >= kEntryLineSize) {
      RefuseOverlong(EntryField::kTranslation, kEntryLineSize - 1, russian);
      return false;
    }
    std::string code;
    // The code of a part is either two characters ending in a point, or one letter. The cases
    // below are tried in this order, and where none fits the line belongs to the entry's own
    // class.
    if (t.size() >= 2 && t[1] == '.') {
      code = t.substr(0, 2);
    } else if (i > 0) {
      // A later line has to open with its code, because its first character is taken as one
      // whatever follows: "V run" gives the code "V" and the text "run".
      code = t.substr(0, 1);
    } else if (t[0] != cls && !ownPartCode && t.size() > 1 && t[1] == ' ') {
      // On the first line a letter before a blank is a code only when it differs from the entry's
      // class and the class is not its own part code.
      code = t.substr(0, 1);
    }
    t = Trim(t.substr(code.size()));
    if (!t.empty() && t.back() == ';') t.pop_back();
    // A text with a capital W in it has to end in a slash; one that ends so already gets no
    // second.
    if (t.find('W') != std::string::npos && (t.empty() || t.back() != '/')) t.push_back('/');
    char collapsed[kEntryLineSize], packed[kEntryLineSize];
    strcpyleft1(collapsed, sizeof collapsed, t.c_str());
    // Each line is one part of the entry, which the record holds in a
    // buffer of its own.
    if (PackEntry(collapsed, packed, sizeof packed, pair.c_str(), code.empty() ? cls : code[0]) == nullptr ||
        std::strlen(packed) >= kEntryPartSize) {
      RefuseOverlong(EntryField::kTranslation, kEntryPartSize - 1, russian);
      return false;
    }
    // The parts follow each other without a separator: the code, if the line has one, and then the
    // packed text.
    parts += code;
    parts += packed;
  }
  // The closing slash is dropped only at the very end of the entry. With an initial form given it
  // stays, even if the form equals the word and is not written.
  if (!parts.empty() && parts.back() == '/' && s.lemma.empty()) parts.pop_back();

  // With the word "ran", class V, grammar "x", parts "y" and the initial form "run", this gives
  // ran*V[x]y\run. A form equal to the word is left out, which makes the line shorter and says the
  // same.
  std::string built = s.word + "*" + std::string(1, cls) + view + parts;
  if (!s.lemma.empty() && s.lemma != s.word) built += "\\" + s.lemma;
  if (built.size() >= kEntryLineSize) {
    RefuseOverlong(EntryField::kEntryLine, kEntryLineSize - 1, russian);
    return false;
  }
  // The caller's line is written only here and for an empty word, so a refusal leaves it as it
  // was. Build relies on this when it passes line_ itself.
  line = built;
  return true;
}

std::string DisplayLine(const std::string& element) {
  // An element without a star is shown whole; otherwise the result is the word, a blank and the
  // class letter, so run*V[x]y is shown as "run V".
  const std::size_t star = element.find('*');
  if (star == std::string::npos) return element;
  std::string word = element.substr(0, star);
  const std::size_t twin = element.find("\\\\");
  // Text behind two backslashes takes the place of the word, but the class still comes from behind
  // the star.
  if (twin != std::string::npos && twin + 2 < element.size()) word = element.substr(twin + 2);
  if (star + 1 < element.size()) return word + " " + element[star + 1];
  // The blank stays even without a class, so that DisplayWord still finds where the word ends.
  return word + " ";
}

std::string ListRunText(const std::vector<std::string>& list, char letter, int kind, bool russianTarget) {
  std::string text;
  // Works on a copy of each line, as the changes below are meant for the run's text and not for
  // the list.
  for (std::string e : list) {
    if (e.empty()) continue;
    if (e[0] == ' ') {
      // A line behind a blank has not been confirmed by Enter. It is left out of an addition,
      // while a deletion takes it without the blank.
      if (letter != 'D') continue;
      e.erase(0, 1);
    }
    const std::size_t star = e.rfind('*');
    if (star == std::string::npos || star == 0) continue;
    // A word with nothing behind its star can be deleted but not added.
    if (star + 1 >= e.size() && letter != 'D') continue;
    // For a Russian adjective that IsRuAdjNormFlex accepts, the last two letters before the star
    // are cut: красивый*A goes out as красив*A. Extract does the reverse when it reads such an
    // entry. The test of star leaves at least one letter of the word.
    if (kind == kListGrammar && russianTarget && star + 1 < e.size() && e[star + 1] == 'A' && star > 2) {
      const std::string word = e.substr(0, star);
      if (IsRuAdjNormFlex(word.c_str()) != 0) e.erase(star - 2, 2);
    }
    text += e;
    text += "\r\n";
  }
  return text;
}

// ---- The page ----

WordBuilderPage::WordBuilderPage(CEngineApp& app, const char* dictionary, const char* word, short mode)
    : OptionsPage(app), startMode_(mode) {
  platform::ProfileFile& profile = app_.profile();
  // The keys are WordBldrX and WordBldrY, and the destructor writes the place back under the same
  // ones.
  x_ = profile.GetInt(kSection, std::string(kSection) + "X", 20);
  y_ = profile.GetInt(kSection, std::string(kSection) + "Y", 20);
  if (const char* p = Zq().GetLanguage(kOp); p != nullptr && *p != '\0') pair_ = p;

  std::string line;
  if (word != nullptr && *word != '\0') {
    // The buffer is one longer than the limit and filled with zeros, because strncpy adds no
    // closing zero when it copies the full count.
    char cut[kMostGivenWord + 1] = {};
    std::strncpy(cut, word, kMostGivenWord);
    if (IsWordRuLanguage(cut, pair_.c_str()) == 1)
      strruansilwr(cut);
    else
      stransilwr(cut);
    line = cut;
  }
  kind_ = kListEntries;
  if (dictionary != nullptr && *dictionary != '\0') {
    const std::string path = dictionary;
    const std::string lower = Lower(path);
    // Both extensions are sought anywhere in the path, but the grammar list needs .dig at the very
    // end. A path such as a.dig/b.dic therefore counts as a dictionary of entries.
    const bool dig = lower.find(".dig") != std::string::npos;
    const bool dic = lower.find(".dic") != std::string::npos;
    if (dig || dic) {
      if (EndsWithNoCase(path, ".dig")) {
        kind_ = kListGrammar;
        path2_ = path;
      } else if (dic) {
        // Has to come before get_pro_dic is read at the end of the constructor, which takes
        // path01_ from the engine.
        Zq().set_pro_dic(kOp, path.c_str());
        // The word counts as new until the dictionary is found to hold it; then its record
        // replaces the bare word and the list of entries is used.
        kind_ = kListNewWords;
        if (!line.empty()) {
          char buffer[zq::kDicTextSize] = {};
          std::snprintf(buffer, sizeof buffer, "%s", line.c_str());
          // The buffer carries the word in and the found record out; zero means that the entry was
          // found.
          if (DicOpenGetEntry(path.c_str(), buffer, sizeof buffer, 0) == 0) {
            line = buffer;
            kind_ = kListEntries;
          }
        }
      }
      if (line.size() < kEntryLineSize) {
        // The list holds the word alone; without a word it is left empty
        // rather than given an empty line.
        WordLists().lines[kind_].clear();
        if (!line.empty()) WordLists().lines[kind_].push_back(line);
      } else {
        RefuseOverlong(EntryField::kEntryLine, kEntryLineSize - 1, Russian());
      }
    }
  }
  // The line is only kept here. It is split into fields later, when OnActive loads the selected
  // line of the list.
  if (line.size() < kEntryLineSize) line_ = line;
  ResetRecord();
  classLetter_ = '?';
  if (const char* p = Zq().get_pro_dic(kOp)) path01_ = p;
  // Paths the page was opened with join those the combo offers, so they can be chosen even if the
  // engine's chain does not hold them.
  if (!path01_.empty()) given_[0].push_back(path01_);
  if (!path2_.empty()) given_[1].push_back(path2_);
}

WordBuilderPage::~WordBuilderPage() {
  // The handle from the last FillTranslationsFromEntry stays open between calls and belongs to the
  // page.
  if (entryHandle_ != nullptr) DicEntryClose(entryHandle_);
  platform::ProfileFile& profile = app_.profile();
  profile.WriteInt(kSection, std::string(kSection) + "X", x_);
  profile.WriteInt(kSection, std::string(kSection) + "Y", y_);
}

std::string WordBuilderPage::Caption() const { return Text(0, WordBuilderName(true)); }

const char* WordBuilderName(bool russian) { return russian ? "Конструктор слов"_w1251 : "Word Builder"; }

bool WordBuilderPage::Russian() const { return Zq().GetMenuLanguage(kOp) != 0; }

// A const method may return a list that can be changed, as the list belongs to the process and not
// to the page.
std::vector<std::string>& WordBuilderPage::List() const { return WordLists().lines[kind_]; }

const std::string& WordBuilderPage::dictionaryPath() const { return kind_ == kListGrammar ? path2_ : path01_; }

// Leaves line_ and classLetter_ alone; a caller that wants the page empty sets those itself, as
// LoadSelected does.
void WordBuilderPage::ResetRecord() {
  parts_.Reset();
  word_.clear();
  grammar_.clear();
  translations_.clear();
  lemma_.clear();
}

std::vector<std::string> WordBuilderPage::DisplayLines() const {
  std::vector<std::string> out;
  // One display line for each element in the same order, so an index in one serves for the other.
  // The list's selection event depends on this.
  for (const std::string& e : List()) out.push_back(DisplayLine(e));
  return out;
}

int WordBuilderPage::TakeRequest() {
  // Hands the request over once: a second call gives 0 until the page asks for something again.
  const int r = request_;
  request_ = 0;
  return r;
}

// ---- Activation ----

void WordBuilderPage::OnActive() {
  // Read again at each activation, since the direction may have changed after the page was made.
  if (const char* p = Zq().GetLanguage(kOp); p != nullptr && *p != '\0') pair_ = p;
  // A path chosen in the combo is kept; without such a choice the page follows the engine's
  // current dictionary.
  if (kind_ != kListGrammar && !pathChosen_)
    if (const char* p = Zq().get_pro_dic(kOp)) {
      path01_ = p;
      Remember(path01_);
    }
  dictionaryItems_ = DictionaryPaths();
  const int size = static_cast<int>(List().size());
  // The grammar list opens at its first line, the others where the user left them. The place is
  // then brought into range, because the shared list may have become shorter, and an empty list
  // gives -1.
  selected_ = kind_ == kListGrammar ? 0 : remembered_[kind_];
  if (selected_ >= size) selected_ = size - 1;
  if (size == 0) selected_ = -1;
  LoadSelected();
  if (startMode_ == 1 || startMode_ == 2) request_ = kWbWizard;
}

void WordBuilderPage::OnLeave() {
  // Puts the line in hand into its list, which would otherwise be lost to the list when the user
  // turns to another page.
  Enter();
  // No selection, -1, is remembered as 0, the first line.
  remembered_[kind_] = std::max(selected_, 0);
  // The chain is refreshed once here, however many runs wrote a dictionary since the page was
  // shown.
  if (dictionaryChanged_) {
    dictionaryChanged_ = false;
    Zq().UpdateDicChain(kOp);
  }
}

void WordBuilderPage::LoadSelected() {
  if (selected_ < 0 || selected_ >= static_cast<int>(List().size())) {
    ResetRecord();
    classLetter_ = '?';
    line_.clear();
    return;
  }
  std::string e = List()[static_cast<std::size_t>(selected_)];
  // The leading mark is taken off the copy alone. The list's own line keeps its blank and so
  // differs from line_, which lets Enter replace it with the confirmed one.
  if (!e.empty() && (e[0] == ' ' || e[0] == '*')) e.erase(0, 1);
  LoadLine(e);
}

bool WordBuilderPage::LoadLine(const std::string& line) {
  if (line.size() >= kEntryLineSize) {
    RefuseOverlong(EntryField::kEntryLine, kEntryLineSize - 1, Russian());
    return false;
  }
  // Split changes the other fields only after the line has been accepted, so putting back the line
  // and the record is enough to undo a refusal.
  const std::string previous = line_;
  const EntryParts record = parts_;
  line_ = line;
  parts_.Reset();
  if (Split()) return true;
  line_ = previous;
  parts_ = record;
  return false;
}

// ---- Building and splitting ----

bool WordBuilderPage::Build() {
  EntrySource s;
  s.word = word_;
  s.classLetter = classLetter_;
  s.grammar = grammar_;
  s.translations = translations_;
  s.lemma = lemma_;
  if (!BuildEntryLine(s, pair_, line_, Russian())) return false;
  const bool russian = Russian();
  // The record repeats the fields for the code that reads its buffers: the grammar sheet takes the
  // texts from there, and BuildGrammarList passes parts_.word to the engine.
  StoreEntryText(parts_.word, word_, EntryField::kWord, russian);
  StoreEntryText(parts_.lemma, lemma_, EntryField::kLemma, russian);
  std::string view = grammar_;
  if (!view.empty() && view.front() != '[') view.insert(view.begin(), '[');
  if (!view.empty() && view.back() != ']') view.push_back(']');
  StoreEntryText(parts_.gramView, view, EntryField::kGrammar, russian);
  StoreEntryText(parts_.entry, line_, EntryField::kEntryLine, russian);
  return true;
}

bool WordBuilderPage::Split() {
  const std::size_t star = line_.rfind('*');
  const char lang = pair_.empty() ? 'E' : pair_[0];
  // Nothing of the page's own fields is touched before this succeeds, which LoadLine depends on.
  if (!SplitEntryLine(parts_, static_cast<short>(lang), static_cast<short>(kind_), line_, Russian())) return false;
  // A line without a star is all word.
  word_ = star != std::string::npos ? line_.substr(0, star) : line_;
  lemma_ = parts_.lemma;
  // The question mark stands for an entry without a class; the grammar sheet's button stays off
  // for it.
  classLetter_ = parts_.cls[0] != '\0' ? parts_.cls[0] : '?';
  std::string view = parts_.gramView;
  if (!view.empty() && view.front() == '[') view.erase(0, 1);
  if (!view.empty() && view.back() == ']') view.pop_back();
  grammar_ = view;
  // Comes after grammar_ is set, because it replaces the grammar with the entry's own attribute
  // text when there is one.
  FillTranslationsFromEntry();
  return true;
}

void WordBuilderPage::FillTranslationsFromEntry() {
  translations_.clear();
  // The earlier entry is closed first, as the single handle is about to be overwritten.
  if (entryHandle_ != nullptr) {
    DicEntryClose(entryHandle_);
    entryHandle_ = nullptr;
  }
  const std::size_t star = line_.rfind('*');
  if (star == std::string::npos || star + 1 >= line_.size()) return;
  char language[8] = {};
  std::snprintf(language, sizeof language, "%s", pair_.c_str());
  // Lines of the grammar list are read in one language and not in a pair, so the turned pair is
  // cut to two letters. RunText likewise sets a single language for this list.
  if (kind_ == kListGrammar) {
    InvertLanguages(language);
    language[2] = '\0';
  }
  entryHandle_ = DicEntryOpen(line_.c_str(), 0, nullptr, nullptr, language, 'c');
  if (entryHandle_ == nullptr) return;
  char buffer[zq::kDicTextSize];
  const short meanings = DicEntryGetMeaningsSize(entryHandle_);
  for (short n = 0; n < meanings; ++n) {
    std::string tag = DicEntryGetMeaningTag(entryHandle_, n, buffer, sizeof buffer) != nullptr ? buffer : "";
    if (!tag.empty() && (tag[0] == kTagMarkA || tag[0] == kTagMarkB)) tag.erase(0, 1);
    // Each meaning becomes one line that BuildEntryLine can read back: the tag "V" with the
    // synonyms "run/" and " go" gives "V run; go".
    std::string line = tag + " ";
    const short synonyms = DicEntryGetSynonymsSize(entryHandle_, n);
    for (short k = 0; k < synonyms; ++k) {
      std::string syn = DicEntryGetSynonym(entryHandle_, n, k, buffer, sizeof buffer) != nullptr ? buffer : "";
      if (!syn.empty() && syn.back() == '/') syn.pop_back();
      if (!syn.empty() && syn.front() == ' ') syn.erase(0, 1);
      if (k > 0) line += "; ";
      line += syn;
    }
    translations_ += line + "\r\n";
  }
  char view[kEntryGramSize] = {};
  // An empty attribute text leaves the grammar that Split took from the line.
  if (DicEntryGetAttrView(entryHandle_, view, sizeof view) != nullptr && view[0] != '\0') {
    std::string v = view;
    if (v.front() == '[') v.erase(0, 1);
    if (!v.empty() && v.back() == ']') v.pop_back();
    grammar_ = v;
  }
}

void WordBuilderPage::SetClassLetter(char letter) {
  classLetter_ = letter;
  // The letter is changed in the line itself and the fields are then read from it again. Without a
  // star there is no place for it, and only classLetter_ changes.
  const std::size_t star = line_.find('*');
  if (star == std::string::npos) return;
  if (star + 1 < line_.size())
    line_[star + 1] = letter;
  else
    line_.push_back(letter);
  Split();
}

// ---- The texts of the entry ----

bool WordBuilderPage::SetPart(std::string& part, const std::string& value) {
  // The part is one of the page's own fields, and Build reads the fields, so the new value must be
  // in place first. The old one returns if the entry is refused.
  const std::string old = part;
  part = value;
  if (Build()) return true;
  part = old;
  return false;
}

bool WordBuilderPage::SetWord(const std::string& word) {
  // Both are saved because the initial form may change along with the word, and a refusal has to
  // undo the two together.
  const std::string oldWord = word_, oldLemma = lemma_;
  // The initial form follows the word while it is empty, the word itself
  // or the word without its last character.
  if (lemma_.empty() || lemma_ == word_ || (!word.empty() && lemma_ == word.substr(0, word.size() - 1)))
    lemma_ = word;
  word_ = word;
  if (Build()) return true;
  word_ = oldWord;
  lemma_ = oldLemma;
  return false;
}

bool WordBuilderPage::SetClass(char letter) {
  // Without a star the line has to be built from the fields to take the class at all. With one,
  // changing the letter in place keeps the rest of the line as it is.
  if (line_.find('*') == std::string::npos) {
    const char old = classLetter_;
    classLetter_ = letter;
    if (Build()) return true;
    classLetter_ = old;
    return false;
  }
  SetClassLetter(letter);
  return true;
}

// ---- The grammar sheet ----

WordBuilderPage::GrammarSheetArgs WordBuilderPage::PrepareGrammarSheet(int control, char partClass) {
  GrammarSheetArgs a;
  // The control -1 means the sheet of one part of speech, which may bring a class of its own;
  // otherwise the entry's class is used.
  a.classLetter = static_cast<unsigned char>(control == -1 && partClass != 0 ? partClass : classLetter_);
  // The record's class buffer goes to the sheet, and TakeGrammarSheet reads the class from it
  // afterwards. The record must not be reset between the two calls.
  parts_.cls[0] = static_cast<char>(a.classLetter);
  parts_.cls[1] = '\0';
  a.classBuffer = parts_.cls;
  a.pair = pair_;
  a.controlId = control;
  a.listKind = kind_;
  const bool russian = Russian();
  StoreEntryText(parts_.word, word_, EntryField::kWord, russian);
  // For a part the initial form is the word; for the entry it is the word only while no form is
  // given. The word is cut to the length the record can hold.
  if (control == -1)
    StoreEntryText(parts_.lemma, word_.substr(0, kEntryPartSize - 1), EntryField::kLemma, russian);
  else
    StoreEntryText(parts_.lemma, lemma_.empty() ? word_.substr(0, kEntryPartSize - 1) : lemma_, EntryField::kLemma,
                   russian);
  a.word = parts_.word;
  a.lemma = parts_.lemma;
  // The sheet edits the text without the brackets, in a buffer of its own
  // full size, so that its longest text cannot run past the view.
  std::string text = control == -1 ? parts_.partGram : parts_.gramView;
  if (!text.empty() && text.front() == '[') text.erase(0, 1);
  if (!text.empty() && text.back() == ']') text.pop_back();
  // Copying at most one less than the buffer's size keeps the closing zero that was just set.
  std::memset(gramStage_, 0, sizeof gramStage_);
  std::memcpy(gramStage_, text.data(), std::min(text.size(), sizeof gramStage_ - 1));
  a.grammar = gramStage_;
  return a;
}

bool WordBuilderPage::TakeGrammarSheet(int control) {
  const bool russian = Russian();
  // The sheet writes into this buffer, so its end is closed before it is read as a C string.
  gramStage_[sizeof gramStage_ - 1] = '\0';
  const std::string text = gramStage_;
  // An empty text gives an empty view and not a pair of empty brackets.
  const std::string view = text.empty() ? std::string() : "[" + text + "]";
  if (control == -1) {
    if (!StoreEntryText(parts_.partGram, view, EntryField::kGrammar, russian)) return false;
  } else {
    if (view.size() >= kEntryGramSize) {
      // The limit told to the user leaves out the two brackets and the closing zero: a size of 100
      // would let 97 characters be typed.
      RefuseOverlong(EntryField::kGrammar, kEntryGramSize - 3, russian);
      return false;
    }
    grammar_ = text;
  }
  // A part of speech's class is the part's own, never the entry's.
  if (control != -1 && parts_.cls[0] != '\0') classLetter_ = parts_.cls[0];
  if (!Build()) return false;
  // A sheet opened from the class combo finishes the entry, so the line goes straight into the
  // list.
  if (control == kWbCode) Enter();
  return true;
}

// ---- The lists ----

void WordBuilderPage::Enter() {
  // Brings line_ up to date with the fields first. A refused entry, or one without a word, leaves
  // the list as it is.
  if (!Build()) return;
  if (line_.empty() || line_.find('*') == std::string::npos) return;
  std::vector<std::string>& list = List();
  const std::string display = DisplayLine(line_);
  bool replace = false;
  if (selected_ >= 0 && selected_ < static_cast<int>(list.size())) {
    const std::string& old = list[static_cast<std::size_t>(selected_)];
    // The same line is there already, so the list is not marked as changed.
    if (old == line_) return;
    // A line the sentence editor left (behind a blank) is confirmed by
    // entering it: it takes its own place.
    const std::string bare = !old.empty() && old[0] == ' ' ? old.substr(1) : old;
    const std::string oldDisplay = DisplayLine(bare);
    // The selected line is replaced when it shows the same text, and outside the grammar list also
    // when just the class differs. With "run N" selected, entering "run V" replaces it among the
    // entries but adds a second line to the grammar list.
    if (oldDisplay == display)
      replace = true;
    else if (kind_ != kListGrammar)
      replace = DisplayWord(oldDisplay) == DisplayWord(display);
  }
  // Removed before the new place is sought, so that the index counts the list without it.
  if (replace) list.erase(list.begin() + selected_);
  // The sorted list box puts the line before the first one that sorts
  // after it; the list keeps the line at the same place.
  std::size_t at = 0;
  while (at < list.size() && CompareNoCase(DisplayLine(list[at]), display) <= 0) ++at;
  // Lines that show the same text are passed over, so the new one comes after them.
  list.insert(list.begin() + static_cast<long>(at), line_);
  WordLists().modified[kind_] = true;
  selected_ = static_cast<int>(at);
}

void WordBuilderPage::RemoveSelected() {
  std::vector<std::string>& list = List();
  if (selected_ < 0 || selected_ >= static_cast<int>(list.size())) return;
  list.erase(list.begin() + selected_);
  // An empty list holds nothing unsaved, so its mark is cleared. A removal that leaves lines does
  // not touch the mark.
  if (list.empty()) {
    WordLists().modified[kind_] = false;
    selected_ = -1;
  } else if (selected_ >= static_cast<int>(list.size())) {
    // After the last line is removed the one before it is selected; elsewhere the index stays and
    // now means the next line.
    selected_ = static_cast<int>(list.size()) - 1;
  }
  LoadSelected();
}

void WordBuilderPage::SetListKind(int kind) {
  if (kind < 0 || kind >= kWordListKinds || kind == kind_) return;
  remembered_[kind_] = std::max(selected_, 0);
  int firstNew = -1;
  if (kind == kListGrammar) {
    // Must come before kind_ changes, as Enter writes into the list of the current kind.
    Enter();
    grammar_.clear();
    parts_.gramView[0] = '\0';
    lemma_.clear();
    // BuildGrammarList adds at the end, so the old size is the index of the first line it adds.
    // That line is then selected.
    const std::size_t before = WordLists().lines[kListGrammar].size();
    kind_ = kind;
    // Reads the translations and the word of the entry being left, so it has to run before
    // LoadSelected replaces them.
    BuildGrammarList();
    if (WordLists().lines[kListGrammar].size() > before) firstNew = static_cast<int>(before);
  }
  kind_ = kind;
  dictionaryItems_ = DictionaryPaths();
  if (kind == kListNewWords) word_.clear();
  const int size = static_cast<int>(List().size());
  selected_ = firstNew >= 0 ? firstNew : remembered_[kind_];
  if (selected_ >= size) selected_ = size - 1;
  LoadSelected();
}

void WordBuilderPage::BuildGrammarList() {
  std::vector<std::string>& list = WordLists().lines[kListGrammar];
  std::vector<std::string> lines = TextLines(translations_);
  if (lines.size() > static_cast<std::size_t>(kMostTranslationLines)) lines.resize(kMostTranslationLines);
  const char lang = pair_.empty() ? 'E' : pair_[0];
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string t = Trim(lines[i]);
    if (t.empty()) continue;
    std::string code;
    // The code is found much as in BuildEntryLine, except that the engine decides whether the
    // first line opens a new part.
    if (t.size() >= 2 && t[1] == '.') {
      code = t.substr(0, 2);
      t.erase(0, 2);
    } else if (i > 0 || IsDicEntryNewPart(t.c_str(), pair_.c_str(), classLetter_) != 0) {
      code = t.substr(0, 1);
      t.erase(0, 1);
    } else {
      code = std::string(1, classLetter_);
    }
    t = Trim(t);
    if (!t.empty() && t.back() == ';') t.pop_back();
    if (!t.empty() && t.back() == '/') t.pop_back();
    classLetter_ = code[0];
    // A line too long for the engine's buffer is passed over, and the remaining ones are still
    // handled.
    if (t.size() >= kEntryLineSize) continue;
    char rest[kEntryLineSize];
    std::snprintf(rest, sizeof rest, "%s", t.c_str());
    char spare[kEntryCodeSize] = {code[0], '\0', '\0'};
    for (int n = 0; n < kMostWordsOfALine && rest[0] != '\0'; ++n) {
      char out[kEntryLineSize] = {};
      zq_word_get_gram_entry(static_cast<short>(lang), parts_.word, rest, out, sizeof out, spare);
      // The line also ends early when the engine finds no further word in it.
      if (out[0] == '\0') break;
      // Only the letter of a code goes into the element: for the code "V." and the word "run" it
      // is run*V.
      const std::string element = std::string(out) + "*" + code[0];
      // Compares up to and including the class letter, so a line whose grammar is already filled
      // in counts as present. For run*V[x] the star is at 3, five characters are compared, and
      // run*V matches.
      const bool present = std::any_of(list.begin(), list.end(), [&](const std::string& e) {
        const std::size_t star = e.find('*');
        const std::size_t n1 = star == std::string::npos ? e.size() : std::min(e.size(), star + 2);
        return e.compare(0, n1, element, 0, std::min(element.size(), n1)) == 0 && n1 <= element.size();
      });
      // Added at the end and not in sorted order, since SetListKind finds the first new line by
      // the old size.
      if (!present) list.push_back(element);
    }
  }
}

// ---- The dictionary ----

bool WordBuilderPage::RunList(char letter) {
  // Enters the line in hand first, so that the run includes it.
  Enter();
  const bool russianTarget = pair_.size() >= 4 && pair_.compare(2, 2, "RU") == 0;
  std::string text = ListRunText(List(), letter, kind_, russianTarget);
  if (text.empty()) {
    ShowText(Russian() ? "Нечего делать!"_w1251 : "Nothing to do!", platform::kMbOk | platform::kMbIconInformation,
             Russian());
    return false;
  }
  if (!RunText(letter, text)) return false;
  // The mark goes only after a run that succeeded. The lines stay in the list.
  WordLists().modified[kind_] = false;
  return true;
}

bool WordBuilderPage::RunEntryLine(char letter) {
  // Works on the line in hand without entering it in a list. An empty word builds an empty line,
  // which has no star and ends here.
  if (!Build() || line_.find('*') == std::string::npos) return false;
  return RunText(letter, line_ + "\r\n");
}

bool WordBuilderPage::RunText(char letter, std::string text) {
  CZARoriza& zq = Zq();
  zq.set_dictype(kDicOp, kind_ == kListGrammar ? "G" : "C");
  std::string language = pair_;
  // A grammar dictionary belongs to the target language alone: ENRU gives RU.
  if (kind_ == kListGrammar) language = pair_.substr(2, 2);
  zq.SetLanguage(kDicOp, language.c_str());
  zq.set_sort(kDicOp, static_cast<short>(1));
  zq.SetInCoding(kDicOp, static_cast<short>(1), static_cast<short>(0));
  zq.SetOutCoding(kDicOp, static_cast<short>(1), static_cast<short>(0));

  std::string path = dictionaryPath();
  // A deletion walks its list once beside the dictionary and refuses a list
  // out of the dictionary's order; the list as the user sees it is in the
  // order of its display lines, so it is put in the dictionary's first.
  if (letter == 'D') SortForDictionary(text, path);

  // A dictionary the translation has open is closed while the operation
  // writes it, and opened again afterwards.
  CDicSys* sys = static_cast<CDicSys*>(zq.GetDicSys(kOp));
  const bool open = sys != nullptr && !path.empty() && ChkOemDicInList(sys, path.c_str()) != nullptr;
  if (open) {
    zq.UpdateDicChain(kOp);
    DicQueClear(sys);
  }
  char name[] = "WordBuilder";
  const short r = zq.RunLines(kDicOp, static_cast<short>(static_cast<unsigned char>(letter)), text.data(), nullptr,
                              name, path.data());
  // Both the result and the operation's error code must be good before the run counts as done.
  const bool ok = r != -1 && zq.get_error_code(kDicOp) == 0;
  // Done before the result is looked at, so that a failed run also gives the translation its
  // dictionaries back.
  if (open) zq.LoadDicChain(kOp, static_cast<short>(0));
  if (!ok) return false;
  dictionaryChanged_ = true;
  // Each dictionary of entries is noted once, however often it is written; grammar dictionaries
  // are not noted.
  if (kind_ != kListGrammar && std::find(written_.begin(), written_.end(), path) == written_.end())
    written_.push_back(path);
  // Has to follow the reloading of the chain, because the dictionary is looked up there.
  MarkDictionary(path);
  return true;
}

void WordBuilderPage::SortForDictionary(std::string& text, const std::string& path) {
  CQRX* q = dynamic_cast<CQRX*>(ZQQRXEngine(kDicOp));
  // If the engine is of another kind or cannot take over the file's order, the text keeps the
  // order of the list.
  if (q == nullptr || !q->UseMergeOrderOf(path.c_str())) return;
  std::vector<std::string> lines;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t end = text.find("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 2;
  }
  // The stable sort keeps entries that compare as equal in the order the list had them.
  std::stable_sort(lines.begin(), lines.end(), [q](const std::string& a, const std::string& b) {
    return q->CompareEntries(a.c_str(), b.c_str()) < 0;
  });
  text.clear();
  for (const std::string& l : lines) text += l + "\r\n";
}

void WordBuilderPage::MarkDictionary(const std::string& path) {
  CDicSys* sys = static_cast<CDicSys*>(Zq().GetDicSys(kOp));
  // A dictionary that the chain does not hold is left unmarked.
  if (sys != nullptr && !path.empty())
    if (CDic* d = ChkOemDicInList(sys, path.c_str())) DicSetMode(sys, d, kDicModeMark);
}

bool WordBuilderPage::Extract() {
  const std::string path = dictionaryPath();
  if (path.empty()) return false;
  const std::size_t star = line_.rfind('*');
  // The key is the word before the last star, else the whole line, else the word field when the
  // line is empty.
  std::string key = star != std::string::npos ? line_.substr(0, star) : line_;
  if (key.empty()) key = word_;
  short withClass = 0;
  std::string ending;
  // Lines of the grammar list are looked up with their class, as the same word may stand there
  // under several. Other lists look up the word alone.
  if (kind_ == kListGrammar && star != std::string::npos && star + 1 < line_.size() &&
      IsClassCharacter(line_[star + 1])) {
    const char cls = line_[star + 1];
    withClass = 1;
    const bool russianTarget = pair_.size() >= 4 && pair_.compare(2, 2, "RU") == 0;
    // The grammar dictionary holds these adjectives without their ending, as ListRunText sends
    // them: красивый with class A is looked up as красив*A, and the ending ый is kept for the
    // result.
    if (russianTarget && cls == 'A' && key.size() > 2 && IsRuAdjNormFlex(key.c_str()) != 0) {
      ending = key.substr(key.size() - 2);
      key.erase(key.size() - 2);
    }
    key += "*";
    key += cls;
  }
  char buffer[zq::kDicTextSize] = {};
  if (key.size() >= sizeof buffer) return false;
  std::memcpy(buffer, key.c_str(), key.size() + 1);
  // The same buffer carries the key in and the record out, so the message below shows key and not
  // the buffer.
  if (DicOpenGetEntry(path.c_str(), buffer, sizeof buffer, withClass) != 0) {
    const std::string shown = key;
    char text[zq::kDicTextSize + 64];
    std::snprintf(text, sizeof text, Russian() ? "Слово '%s' не найдено"_w1251 : "Word '%s' not found", shown.c_str());
    ShowText(text, platform::kMbOk | platform::kMbIconExclamation, Russian());
    return false;
  }
  std::string found = buffer;
  if (!ending.empty()) {
    const std::size_t s = found.find('*');
    // Puts the ending back before the star, so красив*A is loaded as красивый*A.
    if (s != std::string::npos) found.insert(s, ending);
  }
  // The record becomes the line in hand, but it joins the list only through Enter.
  return LoadLine(found);
}

void WordBuilderPage::SetDictionaryPath(const std::string& path) {
  if (kind_ == kListGrammar)
    path2_ = path;
  else
    path01_ = path;
  // From now on OnActive no longer replaces the path with the engine's.
  pathChosen_ = true;
  Remember(path);
}

void WordBuilderPage::Remember(const std::string& path) {
  if (path.empty()) return;
  std::vector<std::string>& given = given_[kind_ == kListGrammar ? 1 : 0];
  if (std::find(given.begin(), given.end(), path) == given.end()) given.push_back(path);
}

std::vector<std::string> WordBuilderPage::OfferedPaths() const {
  // The dictionaries of the chain come first, then the remembered paths that are not among them.
  // OnEvent accepts no path outside this result.
  std::vector<std::string> offered = dictionaryItems_;
  for (const std::string& p : given_[kind_ == kListGrammar ? 1 : 0])
    if (std::find(offered.begin(), offered.end(), p) == offered.end()) offered.push_back(p);
  return offered;
}

int WordBuilderPage::CodePageOf(int control) const {
  // A pair shorter than four letters names no target language, so the Cyrillic code page is used.
  if (pair_.size() < 4) return 1251;
  const char* source = pair_.c_str();
  const char* target = pair_.c_str() + 2;
  // The grammar list holds words of the target language.
  const char* words = kind_ == kListGrammar ? target : source;
  switch (control) {
    case kWbWord:
    case kWbList:
    case kWbLemma:
      // For DERU the word is in 1252 among the entries, but in 1251 in the grammar list, whose
      // words are Russian.
      return (words[0] == 'D' && words[1] == 'E') || (words[0] == 'F' && words[1] == 'R') ? 1252 : 1251;
    case kWbTranslations:
      return (target[0] == 'D' && target[1] == 'E') || (target[0] == 'F' && target[1] == 'R') ? 1252 : 1251;
    default:
      return 1251;
  }
}

bool WordBuilderPage::TypedPathFits() const {
  const std::string lower = Lower(dictionaryPath());
  return lower.find(kind_ == kListGrammar ? ".dig" : ".dic") != std::string::npos;
}

// ---- Controls ----

std::vector<std::string> WordBuilderPage::CodeLabels() const {
  std::vector<std::string> labels;
  const short side = static_cast<short>(pair_.empty() ? 'E' : pair_[0]);
  // The table ends with a null pointer. There may be no table at all, and the combo is then empty.
  const char** table = zq_word_synbase(side, kind_ == kListGrammar ? -1 : kWbCode, static_cast<short>(kind_));
  for (int i = 0; table != nullptr && table[i] != nullptr; ++i) labels.emplace_back(table[i]);
  return labels;
}

std::vector<std::string> WordBuilderPage::DictionaryPaths() const {
  std::vector<std::string> paths;
  short chain = kDicChainDirection;
  // The grammar list needs dictionaries of the target language: from Russian that is the chain of
  // the other languages, otherwise the Russian one.
  if (kind_ == kListGrammar) chain = pair_.compare(0, 2, "RU") == 0 ? kDicChainOther : kDicChainRussian;
  for (CDic* d = Zq().DicFirst(kOp, chain, static_cast<short>(0)); d != nullptr; d = Zq().DicNext(kOp, chain))
    if (const char* p = DicGetPath(d)) paths.emplace_back(p);
  return paths;
}

std::vector<DialogControl> WordBuilderPage::Controls() const {
  std::vector<DialogControl> c;
  // The reference returned is good only until the next call, because adding to the vector may move
  // its elements. Each control has to be completed before the next is added.
  auto add = [&](int id, ControlKind kind, const char* caption, std::string value = {}) -> DialogControl& {
    DialogControl d;
    d.id = id;
    d.kind = kind;
    d.caption = caption != nullptr ? Text(id, caption) : "";
    d.value = std::move(value);
    c.push_back(std::move(d));
    return c.back();
  };
  // These arrays are indexed by the list's kind, so their order must match the kinds that OnEvent
  // sets for the same controls.
  const int kinds[kWordListKinds] = {kWbKindEntries, kWbKindNewWords, kWbKindGrammar};
  const int marks[kWordListKinds] = {kWbMarkEntries, kWbMarkNewWords, kWbMarkGrammar};
  const char* names[kWordListKinds] = {"&Словарные статьи"_w1251, "&Новые слова"_w1251,
                                       "&Грамматика слов перевода"_w1251};
  for (int k = 0; k < kWordListKinds; ++k) {
    add(kinds[k], ControlKind::kCheck, names[k], kind_ == k ? "1" : "0");
    add(marks[k], ControlKind::kLabel, nullptr, WordLists().modified[k] ? "*" : " ");
  }
  add(kWbSplitMerge, ControlKind::kCheck, "Разл./Слить"_w1251, splitMerge_ ? "1" : "0").visible = false;

  // Fonts by direction: the texts of the source side in the font of its
  // alphabet, the translations and their grammar in the other.
  const bool fromRussianToWest = pair_ == "RUDE" || pair_ == "RUFR";
  const bool westToRussian = pair_ == "DERU" || pair_ == "FRRU";
  // The code and the grammar are always the Cyrillic font's.
  FontRole wordFont = FontRole::kCyrillic, translationFont = FontRole::kCyrillic;
  const FontRole codeFont = FontRole::kCyrillic;
  if (fromRussianToWest || westToRussian) {
    // For RUDE the entries show a Cyrillic word with Latin translations, and the grammar list the
    // reverse. Pairs outside these four, such as ENRU, keep the Cyrillic font for both.
    const bool westernWord = (fromRussianToWest && kind_ == kListGrammar) || (westToRussian && kind_ != kListGrammar);
    wordFont = westernWord ? FontRole::kLatin : FontRole::kCyrillic;
    translationFont = westernWord ? FontRole::kCyrillic : FontRole::kLatin;
  }

  const bool hasWord = !word_.empty();
  const bool hasStar = line_.find('*') != std::string::npos;
  add(kWbWord, ControlKind::kEdit, nullptr, word_).font = wordFont;
  DialogControl& list = add(kWbList, ControlKind::kList, nullptr);
  list.items = DisplayLines();
  if (selected_ >= 0 && selected_ < static_cast<int>(list.items.size()))
    list.value = list.items[static_cast<std::size_t>(selected_)];
  list.font = wordFont;
  DialogControl& code = add(kWbCode, ControlKind::kCombo, nullptr);
  code.items = CodeLabels();
  code.font = codeFont;
  // The first label that begins with the class letter is shown as chosen.
  for (const std::string& l : code.items)
    if (!l.empty() && l[0] == classLetter_) {
      code.value = l;
      break;
    }
  // An unknown class shows the first label, while classLetter_ itself stays as it is.
  if (code.value.empty() && !code.items.empty()) code.value = code.items.front();
  code.enabled = hasWord;
  DialogControl& gram = add(kWbGrammar, ControlKind::kEdit, "Признаки"_w1251, grammar_);
  // Leaves room for the two brackets that Build adds and for the closing zero.
  gram.maxLength = static_cast<int>(kEntryGramSize) - 3;
  gram.font = codeFont;
  add(kWbGrammarSheet, ControlKind::kButton, "[...]").enabled = hasWord && hasStar && classLetter_ != '?';
  DialogControl& lemma = add(kWbLemma, ControlKind::kEdit, "Начальная форма"_w1251, lemma_);
  lemma.maxLength = static_cast<int>(kEntryPartSize) - 1;
  lemma.font = wordFont;
  add(kWbSwap, ControlKind::kButton, "<>").enabled = !lemma_.empty();
  add(kWbTranslations, ControlKind::kMultiLineEdit, "Слова перевода"_w1251, translations_).font = translationFont;
  add(kWbEnter, ControlKind::kButton, "&Ввести в список"_w1251).enabled = hasWord && hasStar;
  add(kWbRemove, ControlKind::kButton, "Удалить &из списка"_w1251).enabled =
      selected_ >= 0 && selected_ < static_cast<int>(List().size());
  DialogControl& dic = add(kWbDictionary, ControlKind::kCombo, "Словарь"_w1251, dictionaryPath());
  dic.items = OfferedPaths();
  // The buttons that reach the dictionary need a path whose extension suits the current list.
  const bool pathOk = !dictionaryPath().empty() && TypedPathFits();
  add(kWbAddList, ControlKind::kButton, "&Добавить список"_w1251).enabled = pathOk && !List().empty();
  add(kWbDeleteList, ControlKind::kButton, "&Удалить список"_w1251).enabled = pathOk && !List().empty();
  add(kWbExtract, ControlKind::kButton, "&Извлечь слово"_w1251).enabled = pathOk && hasWord;
  add(kWbWizard, ControlKind::kButton, "&Мастер Слов"_w1251);
  return c;
}

bool WordBuilderPage::OnEvent(const DialogEvent& e) {
  switch (e.id) {
    case kWbKindEntries:
      SetListKind(kListEntries);
      return true;
    case kWbKindNewWords:
      SetListKind(kListNewWords);
      return true;
    case kWbKindGrammar:
      SetListKind(kListGrammar);
      return true;
    case kWbWord:
      return SetWord(e.value);
    case kWbLemma:
      return SetPart(lemma_, e.value);
    case kWbGrammar:
      return SetPart(grammar_, e.value);
    case kWbTranslations:
      return SetPart(translations_, e.value);
    case kWbCode:
      // The class is the first character of the chosen label, so an empty value has none to give.
      if (e.value.empty()) return false;
      return SetClass(e.value[0]);
    case kWbSwap:
      // With no line yet, the initial form alone becomes the line.
      if (line_.empty()) {
        line_ = lemma_;
        return Split();
      } else {
        const std::size_t star = line_.rfind('*');
        std::string tail = star != std::string::npos ? line_.substr(star) : "*";
        const std::size_t slash = tail.find('\\');
        // The old initial form is cut off before the word takes its place, or the line would carry
        // two: ran*V[x]y\run becomes run*V[x]y\ran.
        if (slash != std::string::npos) tail.erase(slash);
        const std::string swapped = lemma_ + tail + "\\" + word_;
        return LoadLine(swapped);
      }
    case kWbList: {
      if (e.kind != EventKind::kSelect && e.kind != EventKind::kDoubleClick) return false;
      const std::vector<std::string> shown = DisplayLines();
      // The event brings the row's text and not its index, so among rows that show the same text
      // the first one is taken.
      auto it = std::find(shown.begin(), shown.end(), e.value);
      if (it == shown.end()) return false;
      selected_ = static_cast<int>(it - shown.begin());
      LoadSelected();
      return true;
    }
    case kWbEnter:
      Enter();
      return true;
    case kWbRemove:
      RemoveSelected();
      return true;
    case kWbDictionary: {
      // Only a dictionary the combo offers: a path typed in (or sent by
      // whatever drives the page) could have the dictionary operation
      // create or rewrite any file the user may write.
      const std::vector<std::string> offered = OfferedPaths();
      if (std::find(offered.begin(), offered.end(), e.value) == offered.end()) return false;
      SetDictionaryPath(e.value);
      return true;
    }
    case kWbAddList:
      // The letter goes through to the engine's run. ListRunText and RunText test for D, and any
      // other letter follows the rules of an addition.
      return RunList('R');
    case kWbDeleteList:
      return RunList('D');
    case kWbExtract:
      return Extract();
    case kWbGrammarSheet:
    case kWbWizard:
      // Shown by the host, which reads the request and the page's state.
      request_ = e.id;
      return true;
    default:
      return false;
  }
}

}  // namespace zqwin
