#pragma once

// IeControl: lets a page shown in a browser translate itself, or the text
// selected in it. The host hands over the document (and its selection);
// with a text selected, the text is translated and shown in the selection
// dialog's model; without one, the whole page is translated in place
// through the page translation control, with the progress dialog's model
// showing how far it got and its Stop button stopping it. The translation
// settings are the user's settings of the browser ("Translate" and "View"
// in the settings store); two properties set the direction.
//
// The dialogs are models here (texts, progress, result); the browser's web
// front end draws them. A request runs to its end inside SetDocument, as a
// modal dialog does, pumping the host's loop meanwhile.

#include <functional>
#include <memory>
#include <string>

#include "automation/itranslator.h"
#include "controls/dom/dom.h"
#include "controls/dom/text_range.h"
#include "controls/iectl/whketrel_api.h"
#include "controls/pagectl/page_control.h"
#include "platform/host_loop.h"
#include "platform/settings_store.h"

namespace ketrel::iectl {

// The user's settings, read for each request.
struct IeSettings {
  unsigned short inLanguage = 1033;
  unsigned short outLanguage = 1049;
  short autoLanguage = -1;
  short interactive = 0;
  short multiLex = 0;
  short language = 1033;    // interface language
  bool scrollOrig = false;
  bool scrollTrans = true;
  bool translatePre = false;  // preformatted blocks are prose (webket98's view setting)
};

// What the selection handed over holds.
enum class SelectionKind {
  kNone = 0,      // no text selection: the whole page
  kText = 1,      // a text of 1 to 4999 characters
  kEmpty = 2,     // a text selection without text (a caret)
  kTooLarge = 3,  // 5000 characters or more
};

// The progress dialog as the user sees it.
struct PageDialogModel {
  std::u16string caption;
  std::u16string stopButton;
  std::u16string status;
  int progress = 0;
  bool open = false;
};

class WHKETREL_API IeControl {
 public:
  using TranslatorFactory = std::function<std::unique_ptr<ITranslator>()>;
  // `moduleFolder` holds the projects (with its separator at the end).
  IeControl(platform::HostLoop& loop, platform::SettingsStore& settings, TranslatorFactory factory,
            std::string moduleFolder);

  // The Document property: starts a request for the document, with the
  // text selection when there is one (null: none). Ignored while a request
  // runs or without a document.
  void SetDocument(dom::Document* document, const dom::TextRange* selection);
  // The same request for a host whose page lives elsewhere (the browser
  // extension, whose page is in the user's tab): whether a text selection
  // is there and its text. `document` is the page as the host has it
  // (needed when nothing is selected, to translate it whole).
  void SetSelection(dom::Document* document, bool textSelected, const std::u16string& text);
  bool Busy() const { return document_ != nullptr; }

  // The direction properties: into Russian from `language`, and out of
  // Russian into it. Reading them gives 0.
  long TransToRus() const { return 0; }
  void SetTransToRus(long language);
  long TransFromRus() const { return 0; }
  void SetTransFromRus(long language);

  // The Stop button of the progress dialog.
  void Stop();

  // The settings as the next request reads them.
  IeSettings ReadSettings() const;
  static SelectionKind ClassifySelection(const dom::TextRange* selection, std::u16string* text);
  static SelectionKind ClassifyText(bool textSelected, const std::u16string& text);

  // Events: an alert of the page's window; the progress dialog changed; the
  // selection's translation (shown in the selection dialog).
  std::function<void(const std::u16string&)> OnAlert;
  std::function<void(const PageDialogModel&)> OnPageDialog;
  std::function<void(const std::u16string&)> OnSelectionTranslated;

  pagectl::PageControl& pageControl() { return page_; }

 private:
  void Request(dom::Document* document, SelectionKind kind, const std::u16string& text);
  bool PrepareProject(ITranslator& t) const;
  void TranslatePage(const IeSettings& s);
  void TranslateSelection(const IeSettings& s, const std::u16string& text);
  static TUNING Tuning(const IeSettings& s);

  platform::HostLoop& loop_;
  platform::SettingsStore& settings_;
  TranslatorFactory factory_;
  std::string folder_;
  pagectl::PageControl page_;
  dom::Document* document_ = nullptr;
  PageDialogModel dialog_;
};

}  // namespace ketrel::iectl
