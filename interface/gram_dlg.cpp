/*
 * Holds what the grammar pages of a word dialog share: a table of controls, the grammar text taken
 * from the caller's record, and the paradigm shown for the word. ParseText turns the text into
 * gram_ and sem_, and after a change Rebuild saves the controls, forms the text again and writes
 * it to the caller's buffer, undoing the change if it does not fit. Lookup asks the paradigm
 * service for the candidates and the current choice, which ParadigmText then formats. The text
 * class in code_ must be settled before text is parsed or rebuilt.
 */
#include "interface/gram_dlg.h"

#include <cstdio>
#include <cstring>

#include "common/cp_literal.h"
#include "common/gram_text.h"
#include "engine/core/engine.h"
#include "engine/facade/engine_facade.h"
#include "interface/engine_app.h"
#include "interface/text_catalog.h"
#include "kernel/paradigm.h"
#include "platform/message_sink.h"

using namespace zq::literals;

namespace zqwin {

ParadigmService::~ParadigmService() = default;

namespace {

// The engine's paradigm services, on the translation operation.
class EngineParadigmService final : public ParadigmService {
 public:
  CParadigm* GetParadigm(const char* language) override {
    CEngine* engine = ZARoriza(kInterfaceOperation);
    return engine ? engine->GetParadigm(language) : nullptr;
  }
  std::int32_t GetParadigmForms(const char* language, short mode, ParadigmValue value, const char* lemma, short cls,
                                GRAMINFO* gram, std::uint32_t flags) override {
    CEngine* engine = ZARoriza(kInterfaceOperation);
    // Without an engine the answer is -1, the value Lookup treats as "no paradigm".
    if (!engine) return -1;
    return static_cast<std::int32_t>(engine->GetParadigmForms(language, mode, value, lemma, cls, gram, flags, nullptr));
  }
};

// Tests the ranges directly, so no locale matters and bytes from 0x80 up, such as Cyrillic in code
// page 1251, are not letters here.
bool AsciiLetter(unsigned char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }

}  // namespace

// A pair such as "ENRU" gives "EN" for control 1161 unless listKind is 2. Otherwise the word
// builder gets the second half, "RU", but only from a pair of exactly four letters, and anything
// else falls back to the first half.
std::string GramWordLanguage(const GramSheetRecord& record) {
  const std::string& pair = record.pair;
  if (record.controlId == 1161 && record.listKind != 2) return pair.substr(0, 2);
  if (record.fromWordBuilder == 1 && pair.size() == 4) return pair.substr(2, 2);
  return pair.substr(0, 2);
}

ParadigmService& EngineParadigms() {
  // Created on the first call and shared by later callers, so the returned reference stays valid
  // until the program ends.
  static EngineParadigmService service;
  return service;
}

CGramDlg::CGramDlg(const GramSheetRecord& record, unsigned char pageClass, ParadigmService& paradigms,
                   const TextCatalog* texts)
    : record_(record), class_(pageClass), paradigms_(paradigms), texts_(texts) {
  const std::string& pair = record_.pair;
  bool sourceEntry = record_.controlId == 1161 && record_.listKind != 2;
  wordLanguage_ = GramWordLanguage(record_);
  bool pairFromRussian = pair.compare(0, 2, "RU") == 0;
  // For "ENRU" a source entry is not Russian and any other entry is. For "RUEN" it is the other
  // way round, and there the source entry is also denied a paradigm.
  russian_ = sourceEntry ? pairFromRussian : !pairFromRussian;
  paradigmAllowed_ = !(sourceEntry && pairFromRussian);
  const char* word = record_.word ? record_.word : "";
  const char* lemma = record_.lemma ? record_.lemma : "";
  // The word builder loads the word itself except for class 'v'; otherwise the lemma is used. If
  // the choice is empty, the lemma and then the word are tried, so loadWord_ is empty only when
  // both are.
  loadWord_ = record_.fromWordBuilder == 1 && class_ != 'v' ? word : lemma;
  if (loadWord_.empty()) loadWord_ = *lemma ? lemma : word;
  original_ = CallerText();
  working_ = original_;
  code_ = static_cast<char>(class_);
}

// Parsing and formatting both use code_, so this has to be called before either of them.
void CGramDlg::TextClass(unsigned char pageLetter) {
  // A class letter whose grammar text has no letters of its own (a verb
  // class outside the verbal group) is read and written as the page's
  // dictionary class, so that a click never drops the bits it shows.
  if (GetGramGroup(class_) == GramGroup::kNone) code_ = static_cast<char>(pageLetter);
}

CGramDlg::~CGramDlg() = default;

void CGramDlg::RestoreOriginal() {
  if (record_.grammar) {
    std::memset(record_.grammar, 0, kGramBufSize);
    // The buffer is zeroed first and at most kGramBufSize - 1 bytes are copied, so the text is
    // always terminated.
    std::memcpy(record_.grammar, original_.data(), std::min(original_.size(), kGramBufSize - 1));
  }
}

bool CGramDlg::Checked(int id) const {
  const DialogControl* c = Find(id);
  return c && c->value == "1";
}

bool CGramDlg::Enabled(int id) const {
  const DialogControl* c = Find(id);
  return c && c->enabled;
}

// A null caption gives an empty text without asking the catalog. Check boxes start as "0", because
// Checked and SetCheck hold their state as "0" or "1". The returned control can be adjusted at
// once, as AddParadigmControls does with the spin control.
DialogControl& CGramDlg::Add(int id, ControlKind kind, const char* caption) {
  DialogControl c;
  c.id = id;
  c.kind = kind;
  c.caption = caption ? Text(id, caption) : "";
  if (kind == ControlKind::kCheck) c.value = "0";
  controls_.push_back(c);
  return controls_.back();
}

DialogControl* CGramDlg::Find(int id) {
  for (DialogControl& c : controls_)
    if (c.id == id) return &c;
  return nullptr;
}

const DialogControl* CGramDlg::Find(int id) const {
  for (const DialogControl& c : controls_)
    if (c.id == id) return &c;
  return nullptr;
}

// Like the setters below, it ignores an id that the page does not have, so shared code can run on
// pages without that control.
void CGramDlg::SetCheck(int id, bool on) {
  if (DialogControl* c = Find(id)) c->value = on ? "1" : "0";
}

void CGramDlg::Enable(int id, bool on) {
  if (DialogControl* c = Find(id)) c->enabled = on;
}

void CGramDlg::Show(int id, bool on) {
  if (DialogControl* c = Find(id)) c->visible = on;
}

void CGramDlg::SetValue(int id, const std::string& value) {
  if (DialogControl* c = Find(id)) c->value = value;
}

// Captions are looked up by template and control number, with the built-in text passed along;
// without a catalog the built-in text is used directly.
const char* CGramDlg::Text(int control, const char* builtIn) const {
  if (!texts_) return builtIn;
  return texts_->Control(static_cast<unsigned>(TemplateId()), static_cast<unsigned>(control), builtIn);
}

void CGramDlg::AddParadigmControls() {
  Add(kGramParadigm, ControlKind::kLabel, nullptr);
  Add(kGramSpin, ControlKind::kEdit, nullptr).enabled = false;
  Add(kGramSave, ControlKind::kButton, "Сохранить"_w1251);
}

// Has to run after AddParadigmControls, since controls not yet added are not found and would stay
// unlocked.
void CGramDlg::LockForWordBuilder() {
  if (record_.fromWordBuilder != 1) return;
  Enable(kGramSave, false);
  Show(kGramSave, false);
  Enable(kGramSpin, false);
}

void CGramDlg::WarnRefused(const std::string& text) const {
  platform::Message m;
  m.caption = Caption();
  m.text = text;
  m.type = platform::kMbOk | platform::kMbIconExclamation;
  platform::ShowMessage(m);
}

std::string CGramDlg::CallerText() const {
  if (!record_.grammar) return {};
  // The search for the terminator is bounded, so a buffer that is filled without one is not read
  // past its end.
  std::size_t n = strnlen(record_.grammar, kGramBufSize - 1);
  std::string text(record_.grammar, n);
  if (!text.empty() && text[0] == '[') text.erase(0, 1);
  return text;
}

bool CGramDlg::WriteCaller(const std::string& text) {
  // A text equal to the buffer size is refused too, as its terminator would not fit. Nothing is
  // cut: the caller's buffer stays as it was, and the text is kept in refused_.
  if (text.size() >= kGramBufSize) {
    refused_ = text;
    WarnRefused(std::string("Грамматические признаки длиннее "_w1251) + std::to_string(kGramBufSize - 1) +
                " знаков: изменение не принято."_w1251);
    return false;
  }
  if (record_.grammar) {
    std::memset(record_.grammar, 0, kGramBufSize);
    std::memcpy(record_.grammar, text.data(), text.size());
  }
  return true;
}

// Both structures are cleared so that nothing of an earlier text remains. The "no paradigm" number
// has to be set before StrToGram, or it would overwrite a number read from the text.
void CGramDlg::ParseText(const std::string& text) {
  sem_ = SEMANTICS{};
  gram_ = GRAMINFO{};
  // A text without '#' has no paradigm, which is not paradigm 0.
  zq::GrPut(gram_, zq::kGrParaNumber, kNoParadigmNumber);
  StrToGram(text.c_str(), nullptr, &gram_, &sem_, code_, nullptr);
}

bool CGramDlg::Rebuild() {
  // The copy is taken before SaveControls, so a refused text can put gram_ back and reload the
  // controls from it. The text is formed in a local buffer, and working_ and the shown text change
  // only once WriteCaller has accepted it.
  GRAMINFO before = gram_;
  SaveControls();
  char text[kGramTextSize] = {};
  GramToStr(code_, &gram_, &sem_, text, sizeof text);
  if (!WriteCaller(text)) {
    gram_ = before;
    LoadControls();
    return false;
  }
  working_ = text;
  SetValue(kGramText, text);
  return true;
}

// Only the capital classes A, N and V can be looked up, and only when the lemma, or the word if
// there is no lemma, does not begin with a Latin letter.
bool CGramDlg::Lookable() const {
  if (loadWord_.empty()) return false;
  const char* lemma = record_.lemma && *record_.lemma ? record_.lemma : record_.word;
  if (!lemma || !*lemma || AsciiLetter(static_cast<unsigned char>(lemma[0]))) return false;
  return class_ == 'A' || class_ == 'N' || class_ == 'V';
}

std::uint32_t CGramDlg::LookupFlags() const {
  // Verbs add one of two bits to the common 1: 0x40000 when perfective_ is set and 0x20000 when it
  // is not.
  if (class_ != 'V') return 1;
  return perfective_ ? 0x40001 : 0x20001;
}

// Mode 3 returns the number of candidates, kept in para_.count; other modes return a paradigm,
// kept in para_.value. After a successful count, mode 4 is asked for the value as well, so both
// are set together.
void CGramDlg::Lookup(short mode) {
  if (!Lookable()) {
    para_.count = -1;
    para_.value = kNoParadigm;
    return;
  }
  const char* source = record_.lemma && *record_.lemma ? record_.lemma : record_.word;
  char lemma[kParadigmBufSize] = {};
  // The buffer starts zeroed and one byte is left over, so a lemma that is too long is cut but
  // still terminated.
  std::strncpy(lemma, source, sizeof lemma - 1);
  // A paradigm known from the text but not yet counted: count first, so
  // that the display and the spin control know the candidates.
  if (mode != 3 && para_.count == -1) {
    // Counting works on a copy, so this extra call leaves gram_ as it was for the real lookup that
    // follows.
    GRAMINFO scratch = gram_;
    para_.count = paradigms_.GetParadigmForms(wordLanguage_.c_str(), 3, para_.value, lemma,
                                              static_cast<short>(class_), &scratch, LookupFlags());
  }
  std::int32_t r = paradigms_.GetParadigmForms(wordLanguage_.c_str(), mode, para_.value, lemma,
                                               static_cast<short>(class_), &gram_, LookupFlags());
  if (mode == 3)
    para_.count = r;
  else
    para_.value = static_cast<ParadigmValue>(r);
  // A failure resets count and value together, so the display never pairs a count with a paradigm
  // that was not found.
  if (para_.count == -1 || (mode != 3 && r == -1)) {
    para_.count = -1;
    para_.value = kNoParadigm;
    return;
  }
  if (mode == 3)
    para_.value = static_cast<ParadigmValue>(paradigms_.GetParadigmForms(
        wordLanguage_.c_str(), 4, para_.value, lemma, static_cast<short>(class_), &gram_, LookupFlags()));
  // The flag is read last, from the gram_ that the service calls above were given to fill.
  para_.flag = static_cast<char>(zq::GrGet(gram_, zq::kGrParaFlag));
}

// Number 12 with flag 'a', base 3 and two candidates gives "# 12a:3 (2)"; without a flag it is "#
// 12:3 (2)". The number passes through an unsigned 16-bit type so that values above 32767 do not
// print as negative.
std::string CGramDlg::ParadigmText() const {
  if (para_.count == -1 || para_.value == kNoParadigm) return "No Paradigm";
  char text[64];
  if (para_.flag)
    std::snprintf(text, sizeof text, "# %d%c:%d (%d)", static_cast<int>(static_cast<std::uint16_t>(GetParaNum(para_.value))),
                  para_.flag, static_cast<int>(GetParaBase(para_.value)), static_cast<int>(para_.count));
  else
    std::snprintf(text, sizeof text, "# %d:%d (%d)", static_cast<int>(static_cast<std::uint16_t>(GetParaNum(para_.value))),
                  static_cast<int>(GetParaBase(para_.value)), static_cast<int>(para_.count));
  return text;
}

// Only the three paradigm fields are carried over; the other grammar bits of the target stay as
// they are.
void CGramDlg::CopyParadigmFields(const GRAMINFO& from, GRAMINFO& to) {
  zq::GrPut(to, zq::kGrParaNumber, zq::GrGet(from, zq::kGrParaNumber));
  zq::GrPut(to, zq::kGrParaBase, zq::GrGet(from, zq::kGrParaBase));
  zq::GrPut(to, zq::kGrParaFlag, zq::GrGet(from, zq::kGrParaFlag));
}

bool CGramDlg::HasParadigmMark(const std::string& text) {
  // Comparing i + 1 with the size, rather than i with size - 1, keeps an empty text from wrapping
  // round. A "#0" does not count as a mark.
  for (std::size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == '#' && text[i + 1] >= '1' && text[i + 1] <= '9') return true;
  return false;
}

// The flag is left alone, which does no harm to the display: ParadigmText tests count and value
// before it looks at the flag.
void CGramDlg::ResetParadigm() {
  para_.count = -1;
  para_.value = kNoParadigm;
}

void CGramDlg::ParadigmFromGram() {
  std::uint32_t w3 = gram_.w[3];
  // The word holds the flag in its top byte, a 16-bit value in the middle and another value in the
  // low byte. 0x61000C03 gives MakeParadigm(12, 3) and the flag 'a'. The count is not touched, so
  // Lookup still counts first if it is -1.
  para_.value = MakeParadigm(static_cast<short>((w3 >> 8) & 0xFFFF), static_cast<short>(w3 & 0xFF));
  para_.flag = static_cast<char>(w3 >> 24);
}

CParadigm* CGramDlg::Kernel() const { return paradigms_.GetParadigm(wordLanguage_.c_str()); }

// Writes the letter and a terminator, so a class buffer, when given, must have room for two bytes.
void CGramDlg::WriteClassLetter() {
  if (!record_.classBuffer) return;
  record_.classBuffer[0] = static_cast<char>(class_);
  record_.classBuffer[1] = '\0';
}

}  // namespace zqwin
