/*
 * Puts up to three dialog pages behind tabs in one modal sheet and converts between the code pages
 * of their texts and the UTF-8 the host sees. pages_ owns the pages, and the plain pointers beside
 * it tell which kind the current one is. An event is tried as a tab click first, then converted
 * and applied to the current page; Controls() converts the other way. The Run functions lend the
 * sheet the loop, run it modally and read the result from its final state.
 */
#include "interface/word_builder_sheet.h"

#include "common/cp_literal.h"
#include "engine/facade/engine_facade.h"
#include "interface/engine_app.h"
#include "interface/options_sheet.h"
#include "interface/sentence_editor.h"
#include "interface/sheet_tabs.h"
#include "interface/word_builder.h"
#include "platform/host_loop.h"
#include "platform/text_coding.h"

using namespace zq::literals;

namespace zqwin {

namespace {

std::string ToUtf8(const std::string& text, int codePage) {
  std::string out;
  platform::AppendAsUtf8(out, text, codePage);
  return out;
}

// The text is a copy because the conversion writes over it. It can shrink, so the string is cut at
// the terminator: "кот" is 6 bytes in UTF-8 and 3 in code page 1251.
std::string FromUtf8(std::string text, int codePage) {
  platform::Utf8ToCodePageInPlace(text.data(), codePage);
  text.resize(std::char_traits<char>::length(text.c_str()));
  return text;
}

}  // namespace

WordBuilderSheet::WordBuilderSheet(CEngineApp& app, const char* text, short mode) : app_(app) {
  // 1 needs both a null text and mode 0: a null text with mode 1 gives 0, and so does a text with
  // mode 0. The destructor reads the flag again.
  editorFlag_ = text == nullptr && mode == 0 ? 1 : 0;
  auto editor = std::make_unique<SentenceEditorPage>(app, editorFlag_, text, mode);
  // Taken before the move, which leaves the unique_ptr null.
  editor_ = editor.get();
  Add(std::move(editor));
  auto builder = std::make_unique<WordBuilderPage>(app, nullptr, nullptr, static_cast<short>(0));
  builder_ = builder.get();
  Add(std::move(builder));
  auto identifiers = std::make_unique<IdentifiersPage>(app);
  identifiers_ = identifiers.get();
  Add(std::move(identifiers));
  pages_.front()->OnActive();
}

WordBuilderSheet::WordBuilderSheet(CEngineApp& app, const char* dictionary, const char* word, short mode)
    : app_(app) {
  if (CZARoriza* zq = app.engine()) zq->LoadNewDicChain(kInterfaceOperation);
  // In another mode the builder is page 0 instead of page 1, and editor_ and identifiers_ stay
  // null.
  if (mode == 0) {
    auto editor = std::make_unique<SentenceEditorPage>(app, 0, nullptr, static_cast<short>(0));
    editor_ = editor.get();
    Add(std::move(editor));
  }
  auto builder = std::make_unique<WordBuilderPage>(app, dictionary, word, mode);
  builder_ = builder.get();
  Add(std::move(builder));
  if (mode == 0) {
    auto identifiers = std::make_unique<IdentifiersPage>(app);
    identifiers_ = identifiers.get();
    Add(std::move(identifiers));
  }
  pages_.front()->OnActive();
}

WordBuilderSheet::~WordBuilderSheet() {
  if (editorFlag_ == 0)
    if (CZARoriza* zq = app_.engine()) zq->SetAppBusy(kInterfaceOperation, static_cast<short>(0));
  // The editor page answers the engine as it goes, when nothing else did.
  pages_.clear();
}

void WordBuilderSheet::Add(std::unique_ptr<OptionsPage> page) { pages_.push_back(std::move(page)); }

std::string WordBuilderSheet::Caption() const {
  return ToUtf8(app_.texts().Control(0, 0, "Кетрель"_w1251), 1251);
}

// The id is resolved on the current page, so the answer holds only for the controls shown now. A
// null editor_ or builder_ matches no page.
int WordBuilderSheet::CodePageOf(int control) const {
  const OptionsPage* page = pages_[static_cast<std::size_t>(current_)].get();
  if (page == editor_) return editor_->CodePageOf(control);
  if (page == builder_) return builder_->CodePageOf(control);
  return 1251;
}

std::vector<DialogControl> WordBuilderSheet::Controls() const {
  std::vector<DialogControl> c =
      SheetTabs(pages_, current_, 0, [](const std::string& caption) { return ToUtf8(caption, 1251); });
  for (DialogControl d : pages_[static_cast<std::size_t>(current_)]->Controls()) {
    const int cp = CodePageOf(d.id);
    d.caption = ToUtf8(d.caption, 1251);
    d.value = ToUtf8(d.value, cp);
    for (std::string& item : d.items) item = ToUtf8(item, cp);
    // The page measures its limits in its own code page.
    d.maxLength = 0;
    c.push_back(std::move(d));
  }
  return c;
}

bool WordBuilderSheet::SelectPage(int index) { return SwitchSheetPage(pages_, current_, index); }

bool WordBuilderSheet::OnEvent(const DialogEvent& e) {
  if (int tab = ClickedSheetTab(pages_, e); tab >= 0) return SelectPage(tab);
  DialogEvent converted = e;
  // The page gets a converted copy: "Straße" arrives as 7 bytes and becomes 6 in code page 1252.
  converted.value = FromUtf8(e.value, CodePageOf(e.id));
  return pages_[static_cast<std::size_t>(current_)]->Apply(converted);
}

// An empty result lets OK go on; a text keeps the sheet open and becomes its error.
// ConfirmUnsavedWords() is true both when nothing is unsaved and when the user says yes.
std::string WordBuilderSheet::Validate() {
  OptionsPage* page = pages_[static_cast<std::size_t>(current_)].get();
  if (page != editor_ && page != builder_) return {};
  // The entry being typed goes into its list first: left there unsaved, it
  // is one of the words the user is asked about.
  if (page == builder_) builder_->Enter();
  const bool russian = app_.engine() != nullptr && app_.engine()->GetMenuLanguage(kInterfaceOperation) != 0;
  if (ConfirmUnsavedWords(russian, page == builder_)) return {};
  return ToUtf8(russian ? "Есть несохраненные слова в конструкторе слов."_w1251 : "There are unsaved words in the Word Builder.", 1251);
}

void WordBuilderSheet::OnOk() {
  OptionsPage* page = pages_[static_cast<std::size_t>(current_)].get();
  if (page == editor_) {
    editor_->PageOk();
  } else {
    page->OnLeave();
    app_.sheetConfirmed = 1;
  }
}

// False keeps the sheet open. The question comes before PageCancel() and before the flag is
// cleared, so a "no" ends nothing.
bool WordBuilderSheet::OnCancel() {
  OptionsPage* page = pages_[static_cast<std::size_t>(current_)].get();
  const bool russian = app_.engine() != nullptr && app_.engine()->GetMenuLanguage(kInterfaceOperation) != 0;
  // A loop that quits cancels the sheet whatever the lists hold.
  const bool quitting = loop_ != nullptr && loop_->Quitting();
  if (page == editor_) {
    if (!quitting && !ConfirmUnsavedWords(russian)) return false;
    editor_->PageCancel();
  } else {
    // The word builder's unsaved words (the entry being typed among them)
    // are asked about as the editor's are.
    if (page == builder_ && !quitting) {
      builder_->Enter();
      if (!ConfirmUnsavedWords(russian, true)) return false;
    }
    app_.sheetConfirmed = 0;
  }
  return true;
}

void WordBuilderSheet::WizardFinished() {
  // A builder started in mode 0 ran the wizard from its own button and stays open. A sheet that
  // has already closed keeps its result.
  if (builder_ == nullptr || builder_->startMode() != 1 || state() != DialogState::kOpen) return;
  app_.sheetConfirmed = 1;
  Close(DialogState::kConfirmed);
}

SheetResult RunWordBuilderSheet(platform::HostLoop& loop, WordBuilderSheet& sheet) {
  // OnCancel() asks this loop whether it is quitting. The pointer is dropped after the run, so the
  // sheet holds no loop it is not running on.
  sheet.SetLoop(&loop);
  RunModal(loop, sheet);
  sheet.SetLoop(nullptr);
  SheetResult r;
  r.confirmed = sheet.state() == DialogState::kConfirmed ? 1 : 0;
  r.editedSentence = TheApp().editedSentence;
  return r;
}

}  // namespace zqwin

namespace zqwin {

namespace {

SheetResult Run(platform::HostLoop& loop, WordBuilderSheet& sheet, const ShowSheet& show) {
  // The host gets the sheet before the loop runs, so it can post events first, and gets null while
  // the sheet still exists, so it need not hold a dead pointer. An empty function is skipped.
  if (show) show(&sheet);
  SheetResult r = RunWordBuilderSheet(loop, sheet);
  if (show) show(nullptr);
  return r;
}

}  // namespace

SheetResult RunWordEditorSheet(platform::HostLoop& loop, const char* text, short mode, const ShowSheet& show) {
  WordBuilderSheet sheet(TheApp(), text, mode);
  return Run(loop, sheet, show);
}

SheetResult RunWordBuilderSheet(platform::HostLoop& loop, const char* dictionary, const char* word, short mode,
                                const ShowSheet& show) {
  WordBuilderSheet sheet(TheApp(), dictionary, word, mode);
  return Run(loop, sheet, show);
}

}  // namespace zqwin
