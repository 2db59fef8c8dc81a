/*
 * Runs the sentence editor: a source and a target text, translation of the source by the engine,
 * and the answer the engine gets when the page closes. Texts, selections and undo copies are kept
 * in pairs, index 0 for the source and 1 for the target, and active_ names the one that the case
 * and undo buttons act on. With editor flag 1 the page edits a sentence the engine has already
 * translated; with 0 it sets up a run of its own. OK and Cancel answer the engine and set
 * finished_; otherwise the destructor does.
 */
#include "interface/sentence_editor.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/cp_literal.h"
#include "engine/facade/engine_facade.h"
#include "interface/engine_app.h"
#include "interface/word_builder.h"
#include "interface/zqwin.h"

using namespace zq::literals;

namespace zqwin {

namespace {

constexpr unsigned short kOp = kInterfaceOperation;
// The text-buffer source of a re-run translation.
constexpr short kFromProgram = 5215;

// For use while the engine exists. The destructor asks for the pointer itself, because the engine
// may be gone by then.
CZARoriza& Zq() { return *TheApp().engine(); }

// The end of a used-word list: none at all, or the list's end mark.
bool EndOfList(const char* w) { return w == nullptr || w == reinterpret_cast<const char*>(~std::uintptr_t{0}); }

// The engine's strings can be null, and a std::string must not be built from a null pointer.
std::string OrEmpty(const char* s) { return s != nullptr ? s : ""; }

}  // namespace

// Looks at two capital letters only, so a pair is asked twice: "DERU" gives 1252 for the source,
// and from its third letter 1251 for the target. A null pointer and other languages give 1251.
int CodePageOfLanguage(const char* letters) {
  if (letters == nullptr) return 1251;
  if ((letters[0] == 'D' && letters[1] == 'E') || (letters[0] == 'F' && letters[1] == 'R')) return 1252;
  return 1251;
}

SentenceEditorPage::SentenceEditorPage(CEngineApp& app, int editorFlag, const char* text, short mode)
    : OptionsPage(app), editorFlag_(editorFlag), startMode_(mode) {
  CZARoriza& zq = Zq();
  // A null text keeps the sentences the application still holds. A new one is taken as SetStrIn
  // returns it, and the old translation is emptied with it.
  if (text != nullptr) {
    app_.editorInput = OrEmpty(zq.SetStrIn(kOp, text));
    app_.editedSentence = OrEmpty(zq.SetStrOut(kOp, ""));
  }
  text_[0] = app_.editorInput;
  text_[1] = app_.editedSentence;
  multiLex_ = zq.GetMultiLex(kOp) != 0;
  interactive_ = zq.GetPostEdit(kOp) != 0;
  app_.sheetConfirmed = 0;
  if (editorFlag_ == 1) {
    text_[1] = OrEmpty(zq.GetOutSentence(kOp));
    // Both sentences are kept as they stood at the opening, since Cancel hands these back to the
    // engine whatever was typed.
    engineSource_ = text_[0];
    engineTarget_ = text_[1];
    // Words the user entered in the word builder and has not saved are
    // not replaced by this sentence's without asking.
    if (ConfirmUnsavedWords(zq.GetMenuLanguage(kOp) != 0)) FillWordLists();
  }
}

// Gives the engine its answer if the page has not done so. After OK or Cancel a skip is enough;
// without them the confirmation flag of the sheet decides between saving the texts and cancelling.
SentenceEditorPage::~SentenceEditorPage() {
  CZARoriza* zq = app_.engine();
  if (zq == nullptr) return;
  if (finished_) {
    zq->editor_skip(kOp);
  } else if (app_.sheetConfirmed != 0) {
    zq->editor_save(kOp, app_.editorInput.c_str(), app_.editedSentence.c_str());
    // At the end of the input no further sentence follows, so the editor is also reported as done.
    if (zq->get_eof(kOp) != 0) zq->editor_done(kOp);
  } else {
    AnswerCancelled();
  }
}

// With flag 1 the engine still gets a sentence back, the one it gave at the opening, so edits are
// dropped but the text has no gap. With flag 0 there is no such sentence and the editor is just
// cancelled.
void SentenceEditorPage::AnswerCancelled() {
  CZARoriza& zq = Zq();
  if (editorFlag_ == 1) {
    zq.editor_save(kOp, engineSource_.c_str(), engineTarget_.c_str());
    if (zq.get_eof(kOp) != 0) zq.editor_done(kOp);
  } else {
    zq.editor_cancel(kOp);
  }
}

std::string SentenceEditorPage::Caption() const { return OptionsPage::Text(0, "Редактор"_w1251); }

std::string SentenceEditorPage::Pair() const {
  const char* p = Zq().GetLanguage(kOp);
  // The result has four letters in either case, so callers can look at the target language from
  // the third letter without a length test.
  return p != nullptr && std::strlen(p) >= 4 ? std::string(p, 4) : std::string("ENRU");
}

int SentenceEditorPage::CodePageOf(int control) const {
  const std::string pair = Pair();
  if (control == kEdSource) return CodePageOfLanguage(pair.c_str());
  if (control == kEdTarget) return CodePageOfLanguage(pair.c_str() + 2);
  return 1251;
}

void SentenceEditorPage::OnActive() {
  CZARoriza& zq = Zq();
  // Read again on each activation, so the check boxes follow the engine if the modes were changed
  // while the page was not shown.
  multiLex_ = zq.GetMultiLex(kOp) != 0;
  interactive_ = zq.GetPostEdit(kOp) != 0;
  // The start mode asks for one translation when the page is first shown. It is cleared below even
  // if the input was empty, so coming back to the page does not translate again.
  if (startMode_ != 0 && !app_.editorInput.empty()) Translate(false);
  startMode_ = 0;
}

void SentenceEditorPage::OnLeave() {
  app_.editorInput = text_[0];
  app_.editedSentence = text_[1];
  if (editorFlag_ == 1) {
    CZARoriza& zq = Zq();
    // Sent as 0 or 1, so ticking Continue again also takes back an earlier stop. StopRule below
    // only ever sets the stop.
    const short stop = continue_ ? 0 : 1;
    if (zq.get_from_app(kOp) != 0)
      zq.SetStopFromApp(kOp, stop);
    else
      zq.SetStop(kOp, stop);
  }
}

// ---- Translation ----

void SentenceEditorPage::FillWordLists() {
  CZARoriza& zq = Zq();
  WordBuilderLists& lists = WordLists();
  // The third list holds words of another kind depending on the language. The cast gives the null
  // argument a definite pointer type.
  const short grammarKind = zq.IsRuLanguage(kOp, static_cast<const char*>(nullptr)) != 0 ? 3 : 2;
  const short kinds[kWordListKinds] = {0, 1, grammarKind};
  for (int k = 0; k < kWordListKinds; ++k) {
    // Emptied before the engine is asked, so a kind without words does not keep those of the
    // previous sentence.
    lists.Empty(k);
    // The end mark is a pointer value and not a string, so it has to be tested before the word is
    // looked at.
    for (const char* w = zq.GetUsedWordFirst(kOp, kinds[k]); !EndOfList(w); w = zq.GetUsedWordNext(kOp, kinds[k])) {
      if (*w == '\0' || std::strcmp(w, "\r\n") == 0 || std::strcmp(w, "\n") == 0) continue;
      // The lines of the word builder start with a space: "table" is stored as " table".
      lists.lines[k].push_back(std::string(" ") + w);
    }
  }
}

bool SentenceEditorPage::Translate(bool wordByWord) {
  CZARoriza& zq = Zq();
  // Asked before anything is touched: if the user declines, texts, undo copies and lists stay as
  // they are.
  if (!ConfirmUnsavedWords(zq.GetMenuLanguage(kOp) != 0)) return false;
  if (editorFlag_ == 0)
    _ZqRunOperation(kOp, 0, kFromProgram, _GetLanguageIn(kOp), _GetLanguageOut(kOp), nullptr, 0,
                    static_cast<short>(_GetCodingIn(kOp)), nullptr, static_cast<short>(_GetCodingOut(kOp)), nullptr,
                    0);
  // Both texts are kept, because Undo works on whichever edit is active when it is pressed.
  undo_[0] = text_[0];
  undo_[1] = text_[1];
  const bool part = Selected(0);
  // A selection in the source limits the translation to that piece. The engine reads editorInput
  // below, and the full source is put back into it after the run.
  app_.editorInput = part ? text_[0].substr(selStart_[0], selEnd_[0] - selStart_[0]) : text_[0];
  if (editorFlag_ == 0) zq.SetFormatting(kOp, static_cast<const void*>(nullptr), 0);

  std::string chain;
  short synonyms = 0, sifter = 0, all = 0;
  if (wordByWord) {
    // Word-by-word translation borrows four engine settings for one run. They are read before
    // being overwritten and put back right after the replay, so the next normal translation is not
    // affected.
    chain = OrEmpty(zq.get_syn_chain(kOp));
    synonyms = zq.get_syn_yes(kOp);
    sifter = zq.get_sifter(kOp);
    all = zq.get_multi_all(kOp);
    zq.set_syn_chain(kOp, "");
    zq.set_syn_yes(kOp, static_cast<short>(1));
    zq.set_sifter(kOp, static_cast<short>(1));
    zq.set_multi_all(kOp, static_cast<short>(1));
  }
  zq.x_replay(kOp, static_cast<short>(editorFlag_), app_.editorInput.c_str());
  if (wordByWord) {
    zq.set_syn_chain(kOp, chain.c_str());
    zq.set_syn_yes(kOp, synonyms);
    zq.set_sifter(kOp, sifter);
    zq.set_multi_all(kOp, all);
  }
  const std::string translation = OrEmpty(zq.GetOutSentence(kOp));
  app_.editedSentence = translation;
  FillWordLists();
  // Restores the whole source, since editorInput held just the selected piece during the run.
  if (part) app_.editorInput = text_[0];
  if (Selected(1)) {
    // Only the first line goes into a selected piece: "one\r\ntwo" inserts "one". Without a line
    // break the search gives npos and the whole translation is taken.
    const std::string firstLine = translation.substr(0, translation.find_first_of("\r\n"));
    text_[1].replace(selStart_[1], selEnd_[1] - selStart_[1], firstLine);
    // The selection is stretched over the inserted text, so another translation replaces the same
    // piece. From position 4 with five inserted characters it ends at 9.
    selEnd_[1] = selStart_[1] + firstLine.size();
  } else {
    text_[1] = translation;
    ClearSelection(1);
  }
  return true;
}

// ---- Editing ----

void SentenceEditorPage::Select(int edit, std::size_t start, std::size_t end) {
  // Offsets past the end are cut to the text length first and put in order after that. In a text
  // of 10 characters, start 20 and end 4 become 10 and 4 and then 4 to 10.
  if (edit != 0 && edit != 1) return;
  const std::size_t size = text_[edit].size();
  if (start > size) start = size;
  if (end > size) end = size;
  if (end < start) std::swap(start, end);
  selStart_[edit] = start;
  selEnd_[edit] = end;
  active_ = edit;
}

void SentenceEditorPage::ChangeCase(bool upper) {
  CZARoriza& zq = Zq();
  std::string& t = text_[active_];
  // One step of undo per edit: the next change of case or translation overwrites this copy.
  undo_[active_] = t;
  // Without a selection the whole text is converted.
  const std::size_t from = Selected(active_) ? selStart_[active_] : 0;
  const std::size_t to = Selected(active_) ? selEnd_[active_] : t.size();
  // The engine converts in place and takes no length, so it gets a copy of the piece with its own
  // terminator.
  std::vector<char> piece(t.begin() + static_cast<long>(from), t.begin() + static_cast<long>(to));
  piece.push_back('\0');
  // Source and target can be in different languages, so each side has its own conversion.
  if (active_ == 0) {
    if (upper)
      zq.SourceAnsiStrUpr(kOp, piece.data());
    else
      zq.SourceAnsiStrLwr(kOp, piece.data());
  } else {
    if (upper)
      zq.TargetAnsiStrUpr(kOp, piece.data());
    else
      zq.TargetAnsiStrLwr(kOp, piece.data());
  }
  t.replace(from, to - from, piece.data());
}

void SentenceEditorPage::Undo() {
  // An empty copy means there is nothing to go back to. The copy is kept after use, so a second
  // Undo gives the same text, and the selection is dropped because its offsets belonged to the
  // replaced text.
  if (!undo_[active_].empty()) {
    text_[active_] = undo_[active_];
    ClearSelection(active_);
  }
}

bool SentenceEditorPage::MarkIdentifier() {
  // Identifiers are marked in the source only, and without a selection there is no word to take.
  if (active_ != 0 || !Selected(0)) return false;
  CZARoriza& zq = Zq();
  const std::string word = text_[0].substr(selStart_[0], selEnd_[0] - selStart_[0]);
  zq.WordToNot(kOp, word.c_str());
  zq.SaveIgnoreIDBuffer(kOp);
  // Leaves an empty selection at the end of the text, so the marked word is no longer selected.
  selStart_[0] = selEnd_[0] = text_[0].size();
  return true;
}

// ---- OK and Cancel ----

void SentenceEditorPage::StopRule() {
  CZARoriza& zq = Zq();
  // With flag 1 and Continue ticked neither branch runs, and the stop and busy flags stay as they
  // are.
  if (editorFlag_ == 1 && !continue_) {
    if (zq.get_from_app(kOp) != 0)
      zq.SetStopFromApp(kOp, static_cast<short>(1));
    else
      zq.SetStop(kOp, static_cast<short>(1));
    zq.SetAppBusy(kOp, static_cast<short>(0));
  } else if (editorFlag_ == 0) {
    zq.SetAppBusy(kOp, static_cast<short>(0));
  }
}

void SentenceEditorPage::PageOk() {
  CZARoriza& zq = Zq();
  app_.editorInput = text_[0];
  app_.editedSentence = text_[1];
  // The texts are answered first, the stop and busy flags follow, and finished_ is set at the end
  // so that the destructor does not save the sentence a second time.
  zq.editor_save(kOp, app_.editorInput.c_str(), app_.editedSentence.c_str());
  if (zq.get_eof(kOp) != 0) zq.editor_done(kOp);
  StopRule();
  WordLists().EmptyAll();
  app_.sheetConfirmed = 1;
  finished_ = true;
}

void SentenceEditorPage::PageCancel() {
  // Uses the same answer as closing without a button; finished_ below keeps the destructor from
  // giving it again.
  AnswerCancelled();
  StopRule();
  WordLists().EmptyAll();
  app_.sheetConfirmed = 0;
  finished_ = true;
}

// ---- Controls ----

std::vector<DialogControl> SentenceEditorPage::Controls() const {
  std::vector<DialogControl> c;
  // A null caption leaves the control without one and asks for no text, as for the edits.
  auto add = [&](int id, ControlKind kind, const char* caption, std::string value = {}) -> DialogControl& {
    DialogControl d;
    d.id = id;
    d.kind = kind;
    d.caption = caption != nullptr ? OptionsPage::Text(id, caption) : "";
    d.value = std::move(value);
    c.push_back(std::move(d));
    return c.back();
  };
  add(kEdTranslate, ControlKind::kButton, "&Перевод"_w1251);
  add(kEdWordByWord, ControlKind::kButton, "Под&строчн."_w1251);
  add(kEdUndo, ControlKind::kButton, "Откат"_w1251);
  add(kEdLower, ControlKind::kButton, "A-a");
  add(kEdUpper, ControlKind::kButton, "a-A");
  add(kEdIdentifier, ControlKind::kButton, "#");
  // Fonts by direction: a German or French text in the Western font.
  const std::string pair = Pair();
  // Each edit gets the font of its own language: for "DERU" the source is Latin and the target
  // Cyrillic.
  const FontRole sourceFont = CodePageOfLanguage(pair.c_str()) == 1252 ? FontRole::kLatin : FontRole::kCyrillic;
  const FontRole targetFont = CodePageOfLanguage(pair.c_str() + 2) == 1252 ? FontRole::kLatin : FontRole::kCyrillic;
  add(kEdSource, ControlKind::kMultiLineEdit, nullptr, text_[0]).font = sourceFont;
  add(kEdTarget, ControlKind::kMultiLineEdit, nullptr, text_[1]).font = targetFont;
  add(kEdMultiLex, ControlKind::kCheck, "Множественные значения"_w1251, multiLex_ ? "1" : "0");
  DialogControl& interactive = add(kEdInteractive, ControlKind::kCheck, "Интерактивный"_w1251, interactive_ ? "1" : "0");
  DialogControl& cont = add(kEdContinue, ControlKind::kCheck, "Продол&жить"_w1251, continue_ ? "1" : "0");
  if (editorFlag_ == 0) {
    interactive.visible = interactive.enabled = false;
    cont.visible = cont.enabled = false;
  }
  // The controls from here on belong to the dialog but are hidden, and OnEvent has no case for
  // them.
  add(kEdSpelling, ControlKind::kButton, "abc").visible = false;
  add(kEdThesaurus, ControlKind::kButton, "Thesaurus").visible = false;
  add(kEdEqual, ControlKind::kButton, "=").visible = false;
  add(kEdModes, ControlKind::kButton, "&Режимы"_w1251).visible = false;
  add(kEdHiddenCombo, ControlKind::kCombo, nullptr).visible = false;
  return c;
}

bool SentenceEditorPage::OnEvent(const DialogEvent& e) {
  CZARoriza& zq = Zq();
  switch (e.id) {
    case kEdSource:
    case kEdTarget: {
      const int edit = e.id == kEdSource ? 0 : 1;
      if (e.kind == EventKind::kChange) {
        // The event brings the complete new text, so the old selection offsets no longer fit and
        // are cleared.
        text_[edit] = e.value;
        ClearSelection(edit);
        active_ = edit;
        return true;
      }
      if (e.kind != EventKind::kFocus) return false;
      active_ = edit;
      ClearSelection(edit);
      // A focus event can carry the selection as "start:end": "3:8" selects from 3 to 8. Without a
      // colon the edit just becomes active with nothing selected. Select takes care of offsets
      // that are too large or reversed.
      if (const std::size_t colon = e.value.find(':'); colon != std::string::npos) {
        char* end = nullptr;
        const unsigned long start = std::strtoul(e.value.c_str(), &end, 10);
        const unsigned long stop = std::strtoul(e.value.c_str() + colon + 1, &end, 10);
        Select(edit, start, stop);
      }
      return true;
    }
    case kEdTranslate:
      return Translate(false);
    case kEdWordByWord:
      return Translate(true);
    case kEdUndo:
      Undo();
      return true;
    case kEdLower:
      ChangeCase(false);
      return true;
    case kEdUpper:
      ChangeCase(true);
      return true;
    case kEdIdentifier:
      return MarkIdentifier();
    case kEdMultiLex:
      // A change event brings the new state; another kind, such as a click, toggles the old one.
      // The two check boxes below follow the same rule.
      multiLex_ = e.kind == EventKind::kChange ? e.value == "1" : !multiLex_;
      zq.SetMultiLex(kOp, static_cast<short>(multiLex_ ? 1 : 0));
      return true;
    case kEdInteractive:
      interactive_ = e.kind == EventKind::kChange ? e.value == "1" : !interactive_;
      zq.editor_skip(kOp);
      zq.SetPostEdit(kOp, static_cast<short>(interactive_ ? 1 : 0));
      return true;
    case kEdContinue:
      // Kept in the page for now. The engine hears of it when the page is left or closed, through
      // OnLeave or StopRule.
      continue_ = e.kind == EventKind::kChange ? e.value == "1" : !continue_;
      return true;
    default:
      return false;
  }
}

}  // namespace zqwin
