/*
 * Turns one grammar record into a set of pages and lets them edit the caller's buffers in place.
 * The constructor saves the caller's text and class letter, then AddPages picks the pages by class
 * letter and language, and the first page is activated. Later events either switch the tab or go
 * to the shown page. OK runs the shown page's OnLeave, while Cancel writes the saved copies back
 * through the record's pointers, so the buffers must outlive the sheet.
 */
#include "interface/gram_sheet.h"

#include <cstring>

#include "common/cp_literal.h"
#include "interface/engine_app.h"
#include "interface/gram_pages.h"
#include "interface/paradigm_pages.h"
#include "interface/sheet_tabs.h"
#include "interface/text_catalog.h"
#include "kernel/paradigm.h"
#include "platform/profile_file.h"

using namespace zq::literals;

namespace zqwin {

namespace {

bool IsOneOf(unsigned char cls, const char* letters) {
  // strchr also matches the closing zero of the list, so without the test for 0 a word with no
  // class letter would count as a member of every list.
  return cls != 0 && std::strchr(letters, static_cast<char>(cls)) != nullptr;
}

}  // namespace

bool ParadigmPagesAllowed(const GramSheetRecord& record) {
  if (record.pair == "RUDE" || record.pair == "RUFR") return false;
  // RUEN loses its paradigm pages only when the word comes from the word builder; RUDE and RUFR
  // never have them.
  return !(record.fromWordBuilder == 1 && record.pair == "RUEN");
}

CGramSheet::CGramSheet(const GramSheetRecord& record, ParadigmService& paradigms, const TextCatalog* texts)
    : record_(record), texts_(texts ? texts : &TheApp().texts()) {
  // The length is bounded because the buffer may be full with no closing zero. The copies must be
  // taken before a page can touch the buffers.
  if (record_.grammar) originalGrammar_.assign(record_.grammar, strnlen(record_.grammar, kGramBufSize));
  if (record_.classBuffer) originalClass_.assign(record_.classBuffer, strnlen(record_.classBuffer, kClassBufSize));
  // Any other id, such as 5, leaves the sheet without pages: it shows no controls and OnEvent
  // returns false.
  if (record_.controlId != -1 && record_.controlId != 0 && record_.controlId != 1161) return;
  // The pages always work as for the word builder's word.
  record_.controlId = 1161;
  AddPages(record_.classLetter, paradigms, texts_);
  if (!pages_.empty()) pages_[0]->OnActive();
}

CGramSheet::~CGramSheet() {
  // Nothing is written unless UsePositionFrom was called; the profile is kept by pointer and must
  // still exist here.
  if (profile_) {
    profile_->WriteInt("GramDlg", "GramDlgX", x_);
    profile_->WriteInt("GramDlg", "GramDlgY", y_);
  }
}

void CGramSheet::UsePositionFrom(platform::ProfileFile& profile) {
  profile_ = &profile;
  x_ = static_cast<int>(profile.GetInt("GramDlg", "GramDlgX", 20));
  y_ = static_cast<int>(profile.GetInt("GramDlg", "GramDlgY", 20));
}

void CGramSheet::OnMove(int x, int y) {
  x_ = x;
  y_ = y;
}

void CGramSheet::AddPages(unsigned char cls, ParadigmService& paradigms, const TextCatalog* texts) {
  bool allowed = ParadigmPagesAllowed(record_);
  bool russian = GramWordLanguage(record_) == "RU";
  bool paradigmPages = allowed && russian;
  if (IsOneOf(cls, "Nn#") || cls == "Й"_c1251) {
    pages_.push_back(std::make_unique<NounGramPage>(record_, cls, paradigms, texts));
    if (paradigmPages) pages_.push_back(std::make_unique<ParadigmPage>(record_, 'N', paradigms, texts));
    pages_.push_back(std::make_unique<SemanticsPage>(record_, 'N', paradigms, texts));
  } else if (IsOneOf(cls, "VvEeGhUXYZz")) {
    pages_.push_back(std::make_unique<VerbGramPage>(record_, cls, paradigms, texts));
    if (paradigmPages) pages_.push_back(std::make_unique<ParadigmPage>(record_, 'V', paradigms, texts));
  } else if (IsOneOf(cls, "Aa")) {
    pages_.push_back(std::make_unique<AdjGramPage>(record_, cls, paradigms, texts));
    if (paradigmPages) pages_.push_back(std::make_unique<ParadigmPage>(record_, 'A', paradigms, texts));
  } else if (cls == '?') {
    if (!russian) return;
    // An empty lemma counts as missing, and the word itself is looked up instead.
    const char* lemma = record_.lemma && *record_.lemma ? record_.lemma : record_.word;
    if (!lemma || !*lemma) return;
    std::string language = GramWordLanguage(record_);
    for (char part : {'N', 'A', 'V'}) {
      char copy[kParadigmBufSize] = {};
      // The buffer is zeroed and filled anew for each part, one byte short of its size, so a long
      // lemma is cut but stays terminated.
      std::strncpy(copy, lemma, sizeof copy - 1);
      GRAMINFO gram{};
      // The kernel answers for one part of speech at a time: whether the
      // lemma has candidate paradigms of this one.
      if (paradigms.GetParadigmForms(language.c_str(), 3, kNoParadigm, copy, part, &gram, 1) <= 0) continue;
      auto cls1 = static_cast<unsigned char>(part);
      // Outside the word builder only paradigm pages are added. For a builder's word with noun and
      // verb candidates the order is noun, its paradigm, verb, its paradigm, then semantics; for
      // RUEN the paradigm pages drop out.
      if (record_.fromWordBuilder == 1) {
        if (part == 'N') pages_.push_back(std::make_unique<NounGramPage>(record_, cls1, paradigms, texts));
        if (part == 'A') pages_.push_back(std::make_unique<AdjGramPage>(record_, cls1, paradigms, texts));
        if (part == 'V') pages_.push_back(std::make_unique<VerbGramPage>(record_, cls1, paradigms, texts));
      }
      if (allowed) pages_.push_back(std::make_unique<ParadigmPage>(record_, cls1, paradigms, texts));
    }
    if (record_.fromWordBuilder == 1 && !pages_.empty())
      pages_.push_back(std::make_unique<SemanticsPage>(record_, 'N', paradigms, texts));
  }
}

std::string CGramSheet::Caption() const {
  return texts_->Control(57344, 0, "Грамматика"_w1251);
}

std::vector<DialogControl> CGramSheet::Controls() const {
  std::vector<DialogControl> c = SheetTabs(pages_, active_, kGramTabBase);
  if (!pages_.empty()) {
    std::vector<DialogControl> page = pages_[static_cast<std::size_t>(active_)]->Controls();
    c.insert(c.end(), page.begin(), page.end());
  }
  return c;
}

bool CGramSheet::HasWordPage() const {
  for (const auto& p : pages_) {
    int t = p->TemplateId();
    if (t == 1229 || t == 1238 || t == 2229) return true;
  }
  return false;
}

std::vector<int> CGramSheet::PageTemplates() const {
  std::vector<int> t;
  for (const auto& p : pages_) t.push_back(p->TemplateId());
  return t;
}

bool CGramSheet::SelectPage(int index) { return SwitchSheetPage(pages_, active_, index); }

bool CGramSheet::OnEvent(const DialogEvent& e) {
  if (pages_.empty()) return false;
  // Tab ids are tried first; -1 means the event belongs to the shown page.
  if (int tab = ClickedSheetTab(pages_, e, kGramTabBase); tab >= 0) return SelectPage(tab);
  return pages_[static_cast<std::size_t>(active_)]->Apply(e);
}

void CGramSheet::OnOk() {
  if (!pages_.empty()) pages_[static_cast<std::size_t>(active_)]->OnLeave();
}

bool CGramSheet::OnCancel() {
  if (record_.grammar) {
    // Clearing the whole buffer removes the tail of a longer edited text, and copying at most size
    // - 1 bytes keeps the last byte zero.
    std::memset(record_.grammar, 0, kGramBufSize);
    std::memcpy(record_.grammar, originalGrammar_.data(), std::min(originalGrammar_.size(), kGramBufSize - 1));
  }
  if (record_.classBuffer) {
    std::memset(record_.classBuffer, 0, kClassBufSize);
    std::memcpy(record_.classBuffer, originalClass_.data(), std::min(originalClass_.size(), kClassBufSize - 1));
  }
  return true;
}

}  // namespace zqwin
