/*
 * Runs a word-entry wizard of two or three steps, chosen from the link's list kind and language
 * pair. A step copies the shared fields when it is built, edits its copies and controls, and saves
 * them when it is destroyed, so the frame must destroy one step before building the next. The
 * frame handles Next and Back and passes other events to the step. Operations behind the link work
 * on the shared fields, so a step stores its copies there first and reads back what may have
 * changed. One step splits the translations into part lines and joins them again.
 */
#include "interface/new_word_wizard.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "common/cp_literal.h"
#include "common/misc_text.h"
#include "dictionary/dic_entry_text.h"
#include "interface/engine_app.h"
#include "interface/text_catalog.h"
#include "platform/message_sink.h"

using namespace zq::literals;

namespace zqwin {

WizardLink::~WizardLink() = default;

namespace {

// The cast matters: Cyrillic letters in code page 1251 can be negative as char, and std::isspace
// is undefined for such values.
std::string TrimRight(std::string s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
  return s;
}

std::string TrimLeft(std::string s) {
  std::size_t i = 0;
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  return s.substr(i);
}

std::string Trim(std::string s) { return TrimLeft(TrimRight(std::move(s))); }

// Removes at most one ';' and then at most one '/', in that order. "word /;" becomes "word", but
// "word;/" becomes "word;" because the ';' is not last when it is looked for.
std::string DropTrailing(std::string s) {
  s = TrimRight(std::move(s));
  if (!s.empty() && s.back() == ';') s = TrimRight(s.substr(0, s.size() - 1));
  if (!s.empty() && s.back() == '/') s = TrimRight(s.substr(0, s.size() - 1));
  return s;
}

// Splits at '\n' and drops every '\r'. Empty lines in between are kept, but a final line end adds
// none: "a\r\n\r\nb\r\n" gives "a", "" and "b".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char ch : text) {
    if (ch == '\r') continue;
    if (ch == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line.push_back(ch);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The length of a part line's code: two when its second character is '.'.
std::size_t CodeLength(const std::string& line) { return line.size() > 1 && line[1] == '.' ? 2 : 1; }

// True means refused, after the message was shown. The size is one more than the longest text
// accepted: with 10, nine characters pass, ten are refused, and the message names 9.
bool Refuse(const std::string& text, std::size_t size, const char* what) {
  if (text.size() < size) return false;
  platform::Message m;
  m.caption = "Мастер слов"_w1251;
  m.text = std::string(what) + " длиннее "_w1251 + std::to_string(size - 1) + " знаков: текст не принят."_w1251;
  m.type = platform::kMbOk | platform::kMbIconExclamation;
  platform::ShowMessage(m);
  return true;
}

bool IsWordClass(unsigned char cls) { return cls == 'W' || cls == 'w'; }

// A caption in the interface language: the catalogue's, else the built-in.
std::string Catalogued(int dialog, int control, const char* builtIn) {
  return TheApp().texts().Control(static_cast<unsigned>(dialog), static_cast<unsigned>(control), builtIn);
}

}  // namespace

// Works out the class letter of the whole entry from the codes of its parts. The tests run in
// order of precedence, and where none decides, the current class stays.
unsigned char DeriveEntryClass(const std::vector<std::string>& codes, unsigned char current, bool russian) {
  if (codes.empty()) return current;
  std::string letters;
  // An empty code counts as '?', and with several parts one unknown code is enough to keep the
  // current class.
  for (const std::string& c : codes) letters.push_back(c.empty() ? '?' : c[0]);
  if (letters.size() == 1) return static_cast<unsigned char>(letters[0]);
  if (letters.find('?') != std::string::npos) return current;
  auto has = [&](char c) { return letters.find(c) != std::string::npos; };
  // Must come before the 'z' result: N, A and v together give 'N' here, though N with v would
  // otherwise end as 'z'.
  if (!has('V') && has('N') && (has('A') || has('a') || has('d') || has('D'))) return 'N';
  // Both capitals give 'Z'. A mix such as n with V, or N with v, passes the next test and ends as
  // 'z'.
  if (has('N') && has('V')) return 'Z';
  if ((!has('N') && !has('n')) || (!has('V') && !has('v'))) {
    std::size_t a = letters.find('A'), d = letters.find('D');
    // When there is no 'D', d is npos, which is greater than any position, so the comparison also
    // holds for an 'A' without a 'D'.
    if (a != std::string::npos && a < d && !russian) return 'd';
    return current;
  }
  return 'z';
}

// Turns the translations into lines of a code, a space and a text. A line "N.house;" becomes "N.
// house", and a line with no recognised code gets '?'. JoinPartList does the reverse.
std::vector<std::string> PartListOf(const std::string& translations, unsigned char classLetter,
                                    const std::string& language) {
  std::vector<std::string> list;
  for (const std::string& line : Lines(translations)) {
    // The list is capped at kWizardPartLines; later lines do not enter it.
    if (static_cast<int>(list.size()) >= kWizardPartLines) break;
    std::string code, rest;
    if (line.size() > 1 && line[1] == '.') {
      code = line.substr(0, 2);
      rest = line.substr(2);
    } else if (line.size() > 1 && line[1] == ' ' && IsDicEntryNewPart(line.c_str(), language.c_str(), 0)) {
      // In a W or w entry the first letter is not cut off as a code: the entry's class serves as
      // the code and the line is kept whole.
      if (IsWordClass(classLetter)) {
        code = std::string(1, static_cast<char>(classLetter));
        rest = line;
      } else {
        code = line.substr(0, 1);
        rest = line.substr(1);
      }
    } else {
      code = "?";
      rest = line;
    }
    rest = DropTrailing(Trim(rest));
    // Only the first line can inherit the entry's class. Later lines keep '?', which JoinPartList
    // takes as a continuation of the line before.
    if (list.empty() && code == "?" && classLetter) code = std::string(1, static_cast<char>(classLetter));
    list.push_back(code + " " + rest);
  }
  return list;
}

// Rebuilds the translations, each line ended by "\r\n". For class 'N', the lines "N house" and "?
// home" give "house; home\r\n": the first loses a code that merely repeats the class, and the
// second is joined on.
std::string JoinPartList(const std::vector<std::string>& lines, unsigned char classLetter,
                         const std::string& language) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (i == 0) {
      std::size_t n = CodeLength(line);
      // A two-character code such as "N." is always written out, even when its letter equals the
      // class.
      bool oneLetter = n == 1;
      bool sameClass = !line.empty() && (static_cast<unsigned char>(line[0]) == classLetter ||
                                         DicEntryGetSynPartCode(line.c_str(), language.c_str()) == classLetter);
      if (oneLetter && sameClass)
        text += TrimLeft(line.substr(std::min(line.size(), n)));
      else
        text += line;
    } else if (!line.empty() && (line[0] == ' ' || line[0] == ';' || line[0] == '?') && !text.empty()) {
      // Takes off the "\r\n" of the line before. The text is not empty here and every pass ends by
      // adding those two characters, so the subtraction cannot underflow.
      text.resize(text.size() - 2);
      text += ";" + line.substr(1);
    } else {
      text += line;
    }
    text += "\r\n";
  }
  return text;
}

// ---- The step ----

class CWizardDlg::StepDlg {
 public:
  // Copies the shared fields, so edits to these copies stay in the step until an event or Save
  // stores them. BuildControls comes last because it fills the controls from the copies.
  StepDlg(WizardLink& link, int templateId) : link_(link), template_(templateId) {
    const WizardFields& f = link_.fields();
    word_ = f.word;
    initialForm_ = f.initialForm;
    translations_ = f.translations;
    grammar_ = f.grammar;
    path_ = f.dictionaryPath;
    classLabel_ = f.classLabel;
    partGrammar_ = f.partGrammar;
    std::string pair = link_.pair();
    // For list kind 2 the language is the second half of the pair, "EN" for "RUEN". Otherwise it
    // is the whole pair, so tests of its beginning look at the first language.
    language_ = link_.listKind() == 2 ? (pair.size() >= 4 ? pair.substr(2, 2) : pair) : pair;
    BuildControls();
  }

  int templateId() const { return template_; }
  const std::vector<DialogControl>& controls() const { return controls_; }
  // The part line selected, remembered by the frame between two showings.
  int selected() const { return selected_; }
  void Remember(int selected) { selected_ = selected; }

  // The step's window became visible.
  void Shown() {
    if (template_ == 2245 || template_ == 2247 || template_ == 2250) {
      SetItems(kWizClass, link_.classLabels());
      Value(kWizClass) = classLabel_;
    }
    if (template_ == 2248 || template_ == 2251) {
      // On this step the translations can be read but not edited when the language begins with
      // 'R'.
      if (template_ == 2248 && !language_.empty() && language_[0] == 'R') C(kWizTranslations).enabled = false;
      SetItems(kWizDictionary, link_.dictionaryPaths());
      Value(kWizDictionary) = path_;
      DictionaryButtons(false);
    }
    if (template_ == 2245) AspectPair();
    if (template_ == 2249) {
      SetItems(kWizClass, link_.classLabels());
      SetItems(kWizPartCode, Codes(link_.classLabels()));
      Value(kWizClass) = classLabel_;
      // The class label must already be set, because the first part line may take its letter from
      // it.
      parts_ = PartListOf(translations_, ClassLetter(), language_);
      ShowParts();
      // The remembered line may be gone after the translations changed on another step; then the
      // first line is selected. With no lines at all, SelectPart disables the part's grammar
      // controls.
      SelectPart(selected_ < static_cast<int>(parts_.size()) ? selected_ : 0);
    }
    Fonts();
  }

  // The step's window goes away.
  void Save() {
    // Stores only what this template edits. The entry line is built last in each case, so that it
    // is made from the fields just saved.
    WizardFields& f = link_.fields();
    f.word = word_;
    switch (template_) {
      case 2245:
      case 2250:
        f.translations = translations_;
        SaveInitialForm(f);
        CommonEnd(f);
        break;
      case 2247:
        f.translations = translations_;
        SaveInitialForm(f);
        link_.BuildEntryLine();
        break;
      case 2248:
      case 2251:
        f.translations = translations_;
        f.dictionaryPath = path_;
        link_.BuildEntryLine();
        break;
      case 2249:
        // This step edits the part lines, not translations_, so the text is rebuilt from the
        // lines.
        f.translations = JoinPartList(parts_, ClassLetter(), language_);
        CommonEnd(f);
        break;
      default: break;
    }
  }

  // A refused edit returns false before anything is stored, so the copy, the shared field and the
  // control keep their old text. True means the event was handled, even if it had nothing to do.
  bool OnEvent(const DialogEvent& e) {
    WizardFields& f = link_.fields();
    switch (e.id) {
      case kWizWord:
        if (Refuse(e.value, kWizardWordSize, "Слово"_w1251)) return false;
        word_ = TrimRight(e.value);
        f.word = word_;
        Value(kWizWord) = word_;
        // The word decides whether a dictionary operation is possible, so the buttons follow each
        // change of it.
        DictionaryButtons(false);
        return true;
      case kWizInitialForm:
        if (Refuse(e.value, kWizardPartSize, "Начальная форма"_w1251)) return false;
        initialForm_ = TrimRight(e.value);
        f.initialForm = initialForm_;
        Value(kWizInitialForm) = initialForm_;
        return true;
      case kWizTranslations:
        // The limit applies to each line by itself. All lines are checked before any text is
        // stored, so one long line refuses the whole edit.
        for (const std::string& line : Lines(e.value))
          if (Refuse(line, kWizardPartSize, "Строка перевода"_w1251)) return false;
        translations_ = e.value;
        f.translations = translations_;
        Value(kWizTranslations) = translations_;
        return true;
      case kWizGrammar:
        if (Refuse(e.value, kWizardGramSize, "Грамматические признаки"_w1251)) return false;
        grammar_ = e.value;
        f.grammar = grammar_;
        Value(kWizGrammar) = grammar_;
        return true;
      case kWizPartTranslations:
        if (Refuse(e.value, kWizardPartSize, "Перевод части речи"_w1251)) return false;
        // Held in the step alone; the selected line takes it when Replace is pressed or the part's
        // grammar changes.
        partTranslations_ = TrimLeft(e.value);
        Value(kWizPartTranslations) = partTranslations_;
        return true;
      case kWizPartGrammar:
        if (Refuse(e.value, kWizardGramSize, "Признаки части речи"_w1251)) return false;
        partGrammar_ = e.value;
        Value(kWizPartGrammar) = partGrammar_;
        PartGrammarTyped();
        return true;
      case kWizClass:
        classLabel_ = e.value;
        f.classLabel = classLabel_;
        Value(kWizClass) = classLabel_;
        // Runs after the label is stored, because it takes the class letter from it.
        ClassChosen();
        return true;
      case kWizPartCode:
        PartCodeChanged(e.value);
        return true;
      case kWizPartList: {
        // Lines are found by their text, so of two equal lines the first is selected.
        auto it = std::find(parts_.begin(), parts_.end(), e.value);
        if (it == parts_.end()) return false;
        SelectPart(static_cast<int>(it - parts_.begin()));
        return true;
      }
      case kWizReplace:
        ReplacePart();
        return true;
      case kWizGrammarButton:
        EntryGrammar();
        return true;
      case kWizPartGrammarButton:
        PartGrammar();
        return true;
      case kWizDictionary: {
        // One of the dictionaries offered, never a path sent in: the
        // dictionary operation would create or rewrite any file named.
        const std::vector<std::string>& offered = C(kWizDictionary).items;
        if (e.value != path_ && std::find(offered.begin(), offered.end(), e.value) == offered.end()) return false;
        path_ = e.value;
        Value(kWizDictionary) = path_;
        DictionaryButtons(true);
        return true;
      }
      case kWizUpdate:
        return RunLine('R');
      case kWizDelete:
        return RunLine('D');
      case kWizExtract:
        return ExtractEntry();
      default:
        return false;
    }
  }

 private:
  // Falls back to the first control for an unknown id, which needs a list that is not empty.
  // BuildControls adds every id this class asks for, whatever the template.
  DialogControl& C(int id) {
    for (DialogControl& c : controls_)
      if (c.id == id) return c;
    return controls_.front();
  }
  std::string& Value(int id) { return C(id).value; }
  void SetItems(int id, std::vector<std::string> items) { C(id).items = std::move(items); }

  void Add(int id, ControlKind kind, const char* caption, bool visible) {
    DialogControl c;
    c.id = id;
    c.kind = kind;
    c.caption = Catalogued(template_, id, caption);
    c.visible = visible;
    controls_.push_back(c);
  }

  // Every template gets the full set of controls, and those it does not use are only made
  // invisible. Code here can therefore set any control without asking which step is shown.
  void BuildControls() {
    const int t = template_;
    auto on = [&](std::initializer_list<int> templates) {
      return std::find(templates.begin(), templates.end(), t) != templates.end();
    };
    const char* wordCaption = t == 2247 ? "Входное слово ( словоформа ) или оборот:"_w1251 : "Входное слово:"_w1251;
    Add(kWizWord, ControlKind::kEdit, wordCaption, true);
    Add(kWizInitialForm, ControlKind::kEdit, t == 2245 ? "Видовая пара:"_w1251 : "Начальная форма:"_w1251,
        on({2247, 2245}));
    const char* translationsCaption =
        t == 2250 || t == 2251 ? "Нерегулярные формы:"_w1251 : "Слова перевода:"_w1251;
    Add(kWizTranslations, ControlKind::kMultiLineEdit, translationsCaption, on({2247, 2250, 2248, 2251}));
    Add(kWizClass, ControlKind::kCombo, t == 2249 ? "Код словарной статьи:"_w1251 : "Часть речи:"_w1251,
        on({2249, 2245, 2250}));
    Add(kWizGrammar, ControlKind::kEdit,
        t == 2249 ? "Признаки словарной статьи:"_w1251 : "Грамматические признаки:"_w1251, on({2249, 2245, 2250}));
    Add(kWizGrammarButton, ControlKind::kButton, "&Изменить..."_w1251, on({2249, 2245, 2250}));
    Add(kWizPartTranslations, ControlKind::kEdit, "Перевод части речи:"_w1251, on({2249}));
    Add(kWizReplace, ControlKind::kButton, "&Заменить"_w1251, on({2249}));
    Add(kWizPartList, ControlKind::kList, "", on({2249}));
    Add(kWizPartCode, ControlKind::kCombo, "Код части речи:"_w1251, on({2249}));
    Add(kWizPartGrammar, ControlKind::kEdit, "Признаки части речи:"_w1251, on({2249}));
    Add(kWizPartGrammarButton, ControlKind::kButton, "&Изменить..."_w1251, on({2249}));
    Add(kWizEncodePhrase, ControlKind::kButton, "&Кодировать оборот"_w1251, false);
    Add(kWizDictionary, ControlKind::kCombo, "Словари:"_w1251, on({2248, 2251}));
    Add(kWizExtract, ControlKind::kButton, "&Извлечь "_w1251, on({2248, 2251}));
    Add(kWizDelete, ControlKind::kButton, "&Удалить "_w1251, on({2248, 2251}));
    Add(kWizUpdate, ControlKind::kButton, "&Обновить"_w1251, on({2248, 2251}));
    Value(kWizWord) = word_;
    Value(kWizInitialForm) = initialForm_;
    Value(kWizTranslations) = translations_;
    Value(kWizGrammar) = grammar_;
    Value(kWizClass) = classLabel_;
    Value(kWizDictionary) = path_;
    Value(kWizPartGrammar) = partGrammar_;
  }

  // The class is the first character of its label; 0 means that no class was chosen.
  unsigned char ClassLetter() const { return classLabel_.empty() ? 0 : static_cast<unsigned char>(classLabel_[0]); }

  // A label that starts with "N." gives the code "N.", any other gives its first character, and
  // empty labels are left out.
  static std::vector<std::string> Codes(const std::vector<std::string>& labels) {
    std::vector<std::string> codes;
    for (const std::string& l : labels)
      if (!l.empty()) codes.push_back(l.substr(0, CodeLength(l)));
    return codes;
  }

  void SaveInitialForm(WizardFields& f) {
    // An initial form equal to the word carries no information, so the record gets an empty one.
    // On 2245 the step's own copy is cleared as well, while on other templates it still shows the
    // word.
    f.recordInitialForm = initialForm_ != word_ ? initialForm_ : std::string();
    if (template_ == 2245 && initialForm_ == word_) initialForm_.clear();
    f.initialForm = initialForm_;
  }

  // The order matters: the class and grammar must be in the fields before the view is written from
  // them. The grammar is taken back after the view was read, and the entry line is built last.
  void CommonEnd(WizardFields& f) {
    f.classLabel = classLabel_;
    f.classLetter = ClassLetter();
    f.grammar = grammar_;
    link_.WriteGrammarView();
    link_.ReadGrammarView();
    grammar_ = f.grammar;
    link_.BuildEntryLine();
  }

  // The aspect pair belongs to verbs alone.
  void AspectPair() {
    // Only a capital 'V' counts. For any other class the form is both disabled and emptied, so a
    // value typed earlier cannot be saved.
    bool verb = ClassLetter() == 'V';
    C(kWizInitialForm).enabled = verb;
    if (!verb) {
      initialForm_.clear();
      Value(kWizInitialForm).clear();
    }
  }

  void ClassChosen() {
    // Only an unknown first code takes the chosen class: "? run" with class V becomes "V run". A
    // code already known is kept.
    if (template_ == 2249 && !parts_.empty() && parts_[0].compare(0, 1, "?") == 0 && ClassLetter()) {
      parts_[0][0] = static_cast<char>(ClassLetter());
      ShowParts();
    }
    if (template_ == 2245) AspectPair();
  }

  void ShowParts() {
    SetItems(kWizPartList, parts_);
    Value(kWizPartList) = selected_ >= 0 && selected_ < static_cast<int>(parts_.size()) ? parts_[selected_] : "";
  }

  void SelectPart(int index) {
    // An index outside the list means no selection, marked by -1, which the other part methods
    // test before they touch parts_.
    if (index < 0 || index >= static_cast<int>(parts_.size())) {
      selected_ = -1;
      C(kWizPartGrammar).enabled = false;
      C(kWizPartGrammarButton).enabled = false;
      return;
    }
    selected_ = index;
    const std::string& line = parts_[index];
    std::size_t n = CodeLength(line);
    Value(kWizPartCode) = line.substr(0, std::min(n, line.size()));
    std::string rest = line.size() > n ? TrimLeft(line.substr(n)) : std::string();
    partGrammar_.clear();
    // Splits leading brackets off as the part's grammar: "N [pl] houses" gives "pl" and "houses".
    // Without a closing bracket the whole rest is grammar. In a W or w entry brackets belong to
    // the text.
    if (!IsWordClass(ClassLetter()) && !rest.empty() && rest[0] == '[') {
      std::size_t close = rest.find(']');
      if (close == std::string::npos) close = rest.size();
      partGrammar_ = rest.substr(1, close - 1);
      partTranslations_ = close < rest.size() ? TrimLeft(rest.substr(close + 1)) : std::string();
    } else {
      partTranslations_ = rest;
    }
    Value(kWizPartGrammar) = partGrammar_;
    Value(kWizPartTranslations) = partTranslations_;
    // The first line's grammar is the entry's own.
    C(kWizPartGrammar).enabled = index > 0;
    C(kWizPartGrammarButton).enabled = index > 0;
    ShowParts();
  }

  // Ignores '?', an empty code and a missing selection. Only the first character is replaced, so
  // choosing A for "N. house" gives "A. house" and the dot remains.
  void PartCodeChanged(const std::string& code) {
    if (code.empty() || code[0] == '?' || selected_ < 0) return;
    std::string& line = parts_[selected_];
    if (line.empty())
      line = code.substr(0, 1);
    else
      line[0] = code[0];
    Value(kWizPartCode) = line.substr(0, std::min(CodeLength(line), line.size()));
    std::vector<std::string> codes;
    for (const std::string& l : parts_) codes.push_back(l.substr(0, 1));
    bool russian = language_.compare(0, 2, "RU") == 0;
    // A new part code can change the class of the entire entry: with N in the first line, changing
    // the second to V derives 'Z'.
    unsigned char derived = DeriveEntryClass(codes, ClassLetter(), russian);
    if (derived != ClassLetter()) SetClassLetter(derived);
    ShowParts();
  }

  void SetClassLetter(unsigned char cls) {
    // If no label begins with the letter, the bare letter serves as the label; if several do, the
    // last one wins. The shared fields are updated at once with label and letter together.
    std::string label(1, static_cast<char>(cls));
    for (const std::string& l : link_.classLabels())
      if (!l.empty() && static_cast<unsigned char>(l[0]) == cls) label = l;
    classLabel_ = label;
    Value(kWizClass) = label;
    link_.fields().classLabel = label;
    link_.fields().classLetter = cls;
  }

  // Rebuilds the selected line from its code, grammar and translation: "N. house" with grammar
  // "pl" becomes "N. [pl] house". Empty grammar leaves no brackets.
  void PartGrammarTyped() {
    if (selected_ < 0) return;
    std::string& line = parts_[selected_];
    // Two characters cover both forms of code: "N." stays as it is, and "N " is trimmed to "N".
    std::string code = Trim(line.substr(0, std::min<std::size_t>(2, line.size())));
    line = code + " ";
    if (!partGrammar_.empty()) line += "[" + partGrammar_ + "] ";
    line += partTranslations_;
    ShowParts();
  }

  void ReplacePart() {
    std::string trimmed = Trim(partTranslations_);
    // One character longer than the text, for the terminator. The result is then read as a C
    // string, so unused zeros at the end are not kept.
    std::string collapsed(trimmed.size() + 1, '\0');
    strcpyleft1(collapsed.data(), collapsed.size(), trimmed.c_str());
    partTranslations_ = collapsed.c_str();
    Value(kWizPartTranslations) = partTranslations_;
    if (selected_ < 0) return;
    std::string& line = parts_[selected_];
    std::size_t n = CodeLength(line);
    // A line that holds a code but no text is left as it is.
    if (line.size() <= n || Trim(line.substr(n)).empty()) return;
    line = line.substr(0, n) + " " + DropTrailing(partTranslations_);
    ShowParts();
  }

  // Lends the entry to the grammar sheet through the shared fields. The word, the initial form and
  // the grammar are read back, since the sheet can change them there.
  void EntryGrammar() {
    WizardFields& f = link_.fields();
    // What the step holds goes to the page first, as when it goes away.
    f.word = word_;
    f.translations = translations_;
    SaveInitialForm(f);
    f.classLabel = classLabel_;
    f.classLetter = ClassLetter();
    f.grammar = grammar_;
    // Disabled while the sheet runs, so that the button cannot start a second one.
    C(kWizGrammarButton).enabled = false;
    link_.RunGrammarSheet(0, ClassLetter());
    C(kWizGrammarButton).enabled = true;
    grammar_ = f.grammar;
    word_ = f.word;
    initialForm_ = f.initialForm;
    // As in SaveInitialForm, a form equal to the word counts as none; here it is cleared in the
    // step and in the shared field.
    if (initialForm_ == word_) {
      initialForm_.clear();
      f.initialForm.clear();
    }
    Value(kWizGrammar) = grammar_;
    Value(kWizWord) = word_;
    Value(kWizInitialForm) = initialForm_;
  }

  // Like EntryGrammar, but for the selected part: it passes -1 instead of 0, and the part's code,
  // or '?' when there is none, instead of the entry's class.
  void PartGrammar() {
    if (selected_ < 0) return;
    WizardFields& f = link_.fields();
    f.partGrammar = partGrammar_;
    f.word = word_;
    std::string code = Value(kWizPartCode);
    C(kWizPartGrammarButton).enabled = false;
    link_.RunGrammarSheet(-1, code.empty() ? '?' : static_cast<unsigned char>(code[0]));
    C(kWizPartGrammarButton).enabled = true;
    partGrammar_ = f.partGrammar;
    word_ = f.word;
    Value(kWizWord) = word_;
    Value(kWizPartGrammar) = partGrammar_;
    // The sheet leaves the part's code in the record.
    if (f.classLetter && f.classLetter != '?') {
      std::string& line = parts_[selected_];
      if (!line.empty()) line[0] = static_cast<char>(f.classLetter);
      Value(kWizPartCode) = line.substr(0, std::min(CodeLength(line), line.size()));
    }
    // Must follow the change of the code, because the line is rebuilt around the code it already
    // contains.
    PartGrammarTyped();
  }

  // Without a word or a path no dictionary operation is possible. A path chosen by the user must
  // also contain ".dig" for list kind 2 or ".dic" otherwise. The case is ignored, so "WORDS.DIC"
  // passes.
  bool PathAccepted(bool typed) const {
    if (path_.empty() || word_.empty()) return false;
    if (!typed) return true;
    std::string lower = path_;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return lower.find(link_.listKind() == 2 ? ".dig" : ".dic") != std::string::npos;
  }

  void DictionaryButtons(bool typed) {
    bool on = PathAccepted(typed);
    for (int id : {int{kWizExtract}, int{kWizDelete}, int{kWizUpdate}}) C(id).enabled = on;
  }

  // The fields are filled before BuildEntryLine and the line is built before it is run. The
  // dictionary is marked only if the run succeeded. The event counts as handled either way.
  bool RunLine(char letter) {
    if (word_.empty()) return true;
    WizardFields& f = link_.fields();
    f.word = word_;
    f.translations = translations_;
    f.dictionaryPath = path_;
    link_.BuildEntryLine();
    if (link_.RunEntryLine(letter)) link_.MarkDictionary(path_);
    return true;
  }

  bool ExtractEntry() {
    WizardFields& f = link_.fields();
    f.word = word_;
    f.dictionaryPath = path_;
    // If nothing was extracted, the step's copies and controls stay as they were.
    if (!link_.Extract()) return true;
    word_ = f.word;
    initialForm_ = f.initialForm;
    translations_ = f.translations;
    grammar_ = f.grammar;
    classLabel_ = f.classLabel;
    Value(kWizWord) = word_;
    Value(kWizInitialForm) = initialForm_;
    Value(kWizTranslations) = translations_;
    Value(kWizGrammar) = grammar_;
    Value(kWizClass) = classLabel_;
    return true;
  }

  // Dictionary text in the fixed-pitch font of its language.
  void Fonts() {
    std::string pair = link_.pair();
    int kind = link_.listKind();
    // List kind 2 swaps the sides: for "RUDE" the word is in the Latin font with kind 2, and the
    // translations with any other. English pairs are not named, so their text gets the Cyrillic
    // font.
    bool westernSource = ((pair == "RUDE" || pair == "RUFR") && kind == 2) ||
                         ((pair == "DERU" || pair == "FRRU") && kind != 2);
    bool westernTarget = ((pair == "RUDE" || pair == "RUFR") && kind != 2) ||
                         ((pair == "DERU" || pair == "FRRU") && kind == 2);
    for (DialogControl& c : controls_) {
      if (c.kind == ControlKind::kButton) continue;
      bool western = false;
      if (c.id == kWizWord || c.id == kWizInitialForm) western = westernSource;
      if (c.id == kWizTranslations || c.id == kWizPartList || c.id == kWizPartTranslations) western = westernTarget;
      c.font = western ? FontRole::kLatin : FontRole::kCyrillic;
    }
  }

  // Not owned. It must outlive the step, whose Save still writes through it.
  WizardLink& link_;
  int template_;
  std::string word_, initialForm_, translations_, grammar_, path_, classLabel_, partGrammar_, partTranslations_;
  std::string language_;
  std::vector<std::string> parts_;
  // Index into parts_, or -1 for no selection. The frame carries it over when the step is built
  // again.
  int selected_ = 0;
  std::vector<DialogControl> controls_;
};

// ---- The frame ----

CWizardDlg::CWizardDlg(WizardLink& link, bool pictures) : link_(link), pictures_(pictures) {
  // List kind 2 has two steps, chosen by whether the second language begins with 'R'; any other
  // kind has three. Each step pairs a template with its picture.
  int kind = link_.listKind();
  title_ = kind == 1 ? Catalogued(103, 1, "Мастер новых слов"_w1251) : Catalogued(103, 0, "Мастер слов"_w1251);
  if (kind == 2) {
    std::string pair = link_.pair();
    // The target language of the translation words' grammar: the pair
    // turned around.
    std::string target = pair.size() >= 4 ? pair.substr(2, 2) : pair;
    if (!target.empty() && target[0] == 'R')
      steps_ = {{2245, 123}, {2248, 125}};
    else
      steps_ = {{2250, 123}, {2251, 125}};
  } else {
    steps_ = {{2247, 123}, {2249, 124}, {2248, 125}};
  }
  ShowStep(0);
}

// Destroying the frame still saves the step that is shown, so the link must be alive at this
// point.
CWizardDlg::~CWizardDlg() { DestroyStep(); }

int CWizardDlg::stepTemplate() const { return current_ ? current_->templateId() : 0; }

const char* CWizardDlg::PictureFile(int bitmapId) {
  switch (bitmapId) {
    case 123: return "wizard-word.svg";
    case 124: return "wizard-parts.svg";
    case 125: return "wizard-dictionary.svg";
    default: return "";
  }
}

// Does nothing without a step, so the destructor can safely follow Next or Cancel. Save runs, and
// the selected line is fetched, before the step is freed.
void CWizardDlg::DestroyStep() {
  if (!current_) return;
  current_->Save();
  if (current_->templateId() == 2249) partSelected_ = current_->selected();
  current_.reset();
  shownTemplate_ = 0;
}

void CWizardDlg::ShowStep(int index) {
  step_ = index;
  int t = steps_[static_cast<std::size_t>(index)].templateId;
  // The old step is saved before the new one is built, since the new one copies the fields in its
  // constructor. Asking for the template already shown keeps the step and its edits.
  if (t != shownTemplate_ && t != 0) {
    DestroyStep();
    current_ = std::make_unique<StepDlg>(link_, t);
    // Must come before Shown, which uses the remembered line to choose the selection.
    current_->Remember(partSelected_);
    shownTemplate_ = t;
    current_->Shown();
  }
}

std::vector<DialogControl> CWizardDlg::Controls() const {
  std::vector<DialogControl> c;
  auto add = [&](int id, ControlKind kind, const char* caption, bool enabled, bool visible) {
    DialogControl d;
    d.id = id;
    d.kind = kind;
    d.caption = Catalogued(103, id, caption);
    d.enabled = enabled;
    d.visible = visible;
    c.push_back(d);
    // This pointer is valid only until the next call, which may move the vector's contents. The
    // picture's value is therefore set before another control is added.
    return &c.back();
  };
  add(kWizClose, ControlKind::kButton, "&Закрыть"_w1251, true, true);
  add(kWizBack, ControlKind::kButton, "<&<", step_ > 0, true);
  add(kWizNext, ControlKind::kButton, step_ < lastStep() ? "&>>" : "OK", true, true);
  DialogControl* picture = add(kWizPicture, ControlKind::kLabel, "", true, pictures_);
  if (pictures_) picture->value = PictureFile(steps_[static_cast<std::size_t>(step_)].bitmapId);
  add(kWizPictureArea, ControlKind::kLabel, "", true, false);
  // The step's controls are copied, so changing the returned list does not change the step.
  if (current_) c.insert(c.end(), current_->controls().begin(), current_->controls().end());
  return c;
}

bool CWizardDlg::OnEvent(const DialogEvent& e) {
  if (e.id == kWizNext) {
    if (e.kind != EventKind::kClick) return false;
    if (step_ < lastStep()) {
      ShowStep(step_ + 1);
    } else {
      // The last step is saved before the dialog closes as confirmed, so the fields are complete
      // by then.
      DestroyStep();
      Close(DialogState::kConfirmed);
    }
    return true;
  }
  if (e.id == kWizBack) {
    // Back is refused on the first step, matching its disabled button, so ShowStep never gets a
    // negative index.
    if (e.kind != EventKind::kClick || step_ == 0) return false;
    ShowStep(step_ - 1);
    return true;
  }
  return current_ && current_->OnEvent(e);
}

bool CWizardDlg::OnCancel() {
  // Closing keeps what the step holds: its window saves as it goes.
  DestroyStep();
  return true;
}

}  // namespace zqwin
