/*
 * Runs one translation request at a time: what the host hands over is classified first and ends as
 * an alert, as a translated text passed to an event, or as a page translated in place. Both entry
 * points meet in Request, which keeps document_ set for the length of the run; that pointer is the
 * busy flag and also the page that TranslatePage works on. Settings come from the store anew for
 * each accepted request, so a direction must be set before the document. A run asks the factory
 * for its own translator, prepares a project, and brackets the work with BeginTranslate and
 * EndTranslate.
 */
#include "controls/iectl/ie_control.h"

#include <algorithm>

namespace ketrel::iectl {

namespace {

// Used both as the fixed side of the two direction properties and as the interface language that
// selects the Russian dialog texts.
constexpr unsigned short kRussian = 1049;
// The longest selection translated at once.
constexpr std::size_t kMaxSelection = 4999;

}  // namespace

IeControl::IeControl(platform::HostLoop& loop, platform::SettingsStore& settings, TranslatorFactory factory,
                     std::string moduleFolder)
    : loop_(loop), settings_(settings), factory_(std::move(factory)), folder_(std::move(moduleFolder)), page_(loop) {}

IeSettings IeControl::ReadSettings() const {
  IeSettings s;
  // Keeps the low 16 bits, so 66569 (65536 + 1033) reads as 1033, and -1 passes through 0xFFFF and
  // is -1 again once cast to short.
  auto low16 = [](long v) { return static_cast<unsigned short>(static_cast<unsigned long>(v) & 0xFFFF); };
  s.inLanguage = low16(settings_.GetNumber("Translate", "InLanguage", s.inLanguage));
  s.outLanguage = low16(settings_.GetNumber("Translate", "OutLanguage", s.outLanguage));
  s.autoLanguage = static_cast<short>(low16(settings_.GetNumber("Translate", "AutoLanguage", s.autoLanguage)));
  s.interactive = static_cast<short>(low16(settings_.GetNumber("Translate", "Interactive", s.interactive)));
  s.language = static_cast<short>(low16(settings_.GetNumber("View", "Language", s.language)));
  s.scrollOrig = settings_.GetNumber("View", "ScrollOrig", 0) != 0;
  s.scrollTrans = settings_.GetNumber("View", "ScrollTrans", 1) != 0;
  s.translatePre = settings_.GetNumber("View", "TranslatePre", 0) != 0;
  return s;
}

// Shares its two keys with SetTransFromRus, so the later call of either replaces the whole
// direction.
void IeControl::SetTransToRus(long language) {
  settings_.SetNumber("Translate", "InLanguage", language);
  settings_.SetNumber("Translate", "OutLanguage", kRussian);
}

void IeControl::SetTransFromRus(long language) {
  settings_.SetNumber("Translate", "InLanguage", kRussian);
  settings_.SetNumber("Translate", "OutLanguage", language);
}

SelectionKind IeControl::ClassifySelection(const dom::TextRange* selection, std::u16string* text) {
  if (selection == nullptr) return SelectionKind::kNone;
  *text = selection->Text();
  return ClassifyText(true, *text);
}

SelectionKind IeControl::ClassifyText(bool textSelected, const std::u16string& text) {
  if (!textSelected) return SelectionKind::kNone;
  if (text.empty()) return SelectionKind::kEmpty;
  // Counts UTF-16 units, so a character stored as a surrogate pair uses up two of the 4999.
  return text.size() > kMaxSelection ? SelectionKind::kTooLarge : SelectionKind::kText;
}

TUNING IeControl::Tuning(const IeSettings& s) {
  TUNING t{};
  t.InLanguage = s.inLanguage;
  t.OutLanguage = s.outLanguage;
  t.AutoLanguage = s.autoLanguage;
  t.Interactive = s.interactive;
  t.MultiLex = s.multiLex;
  return t;
}

bool IeControl::PrepareProject(ITranslator& t) const {
  std::u16string folder;
  // Read as unsigned, byte 0xE9 becomes U+00E9; a signed char would be sign-extended to U+FFE9.
  for (unsigned char c : folder_) folder += static_cast<char16_t>(c);
  short count = 0;
  t.InitProjects(folder, &count);
  // With no project counted, one is added so that OpenProject(0) below has an entry to open.
  if (count == 0) {
    t.AddProject(folder + u"orbel.pro", u"", u"");
    t.CloseProject();
  }
  return t.OpenProject(0) == Status::kOk;
}

void IeControl::SetDocument(dom::Document* document, const dom::TextRange* selection) {
  // The run pumps the host's loop, so a host can call back in here before it ends; such a call is
  // dropped, not queued.
  if (document_ != nullptr || document == nullptr) return;
  if (selection != nullptr && &selection->document() != document) return;
  std::u16string text;
  const SelectionKind kind = ClassifySelection(selection, &text);
  Request(document, kind, text);
}

void IeControl::SetSelection(dom::Document* document, bool textSelected, const std::u16string& text) {
  if (document_ != nullptr || document == nullptr) return;
  Request(document, ClassifyText(textSelected, text), text);
}

void IeControl::Request(dom::Document* document, SelectionKind kind, const std::u16string& text) {
  // Refused before document_ is set and before a translator is made, so Busy() is still false
  // inside OnAlert.
  if (kind == SelectionKind::kTooLarge || kind == SelectionKind::kEmpty) {
    if (OnAlert)
      OnAlert(kind == SelectionKind::kTooLarge ? u"Выделен слишком большой участок текста"
                                               : u"В выделенном фрагменте текст отсутствует");
    return;
  }
  document_ = document;
  const IeSettings s = ReadSettings();
  if (kind == SelectionKind::kText) TranslateSelection(s, text);
  else TranslatePage(s);
  document_ = nullptr;
}

void IeControl::TranslateSelection(const IeSettings& s, const std::u16string& text) {
  page_.SetUserLanguage(s.language);
  std::unique_ptr<ITranslator> t = factory_ ? factory_() : nullptr;
  if (t == nullptr) return;
  PrepareProject(*t);
  const TUNING tune = Tuning(s);
  t->BeginTranslate(&tune, F_C_ANSI);
  std::u16string out;
  const bool ok = page_.TranslateText(t.get(), text, &out);
  t->EndTranslate();
  t->CloseProject();
  // A failed translation ends the request with no event at all.
  if (ok && OnSelectionTranslated) OnSelectionTranslated(out);
}

void IeControl::TranslatePage(const IeSettings& s) {
  page_.SetUserLanguage(s.language);
  page_.SetScrollOriginal(s.scrollOrig);
  page_.SetScrollTranslate(s.scrollTrans);
  page_.SetTranslatePre(s.translatePre);
  // Starts from an empty model, so progress and status of the previous page don't show in the new
  // dialog.
  dialog_ = PageDialogModel{};
  dialog_.open = true;
  if (s.language != kRussian) {
    dialog_.caption = u"Ketrel 98 Internet";
    dialog_.stopButton = u"Stop";
  } else {
    dialog_.caption = u"Перевод страницы";
    dialog_.stopButton = u"Отмена";
  }
  std::unique_ptr<ITranslator> t = factory_ ? factory_() : nullptr;
  if (t == nullptr) return;
  PrepareProject(*t);
  if (OnPageDialog) OnPageDialog(dialog_);
  bool ended = false;
  page_.OnChangeStatus = [&](short progress, const std::u16string& status) {
    dialog_.progress = progress;
    dialog_.status = status;
    if (OnPageDialog) OnPageDialog(dialog_);
  };
  page_.OnStop = [&] { ended = true; };
  const TUNING tune = Tuning(s);
  t->BeginTranslate(&tune, F_C_HTML);
  // When the frame doesn't start there is no wait. Otherwise the loop ends on OnStop, or when Pump
  // returns zero or less.
  if (page_.TranslateFrame(t.get(), document_, nullptr)) {
    // The dialog's modal loop: the host's loop pumped until the run ends.
    while (!ended && loop_.Pump() > 0) {
    }
  }
  t->EndTranslate();
  t->CloseProject();
  // Both handlers capture locals of this call by reference while page_ lives on, so they must be
  // removed before returning.
  page_.OnChangeStatus = nullptr;
  page_.OnStop = nullptr;
  dialog_.open = false;
  if (OnPageDialog) OnPageDialog(dialog_);
}

// Only passes the wish on: TranslatePage keeps pumping until page_ fires OnStop.
void IeControl::Stop() { page_.StopTranslate(); }

}  // namespace ketrel::iectl
