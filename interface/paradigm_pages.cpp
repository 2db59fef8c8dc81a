/*
 * Shows and edits the word forms of a noun, adjective or verb as rows of an edit field and a tick
 * box. A row's position in its table is also the form number given to the kernel, so tables,
 * kernel calls and stored variants share one index. Activating the page parses the caller's text,
 * looks the paradigm up and fills the rows; the spin control moves between variants. What is shown
 * must be stored in para_ before a lookup changes the current candidate. Around lookups, kept_
 * holds the grammar record, and only the paradigm fields are taken over from gram_.
 */
#include "interface/paradigm_pages.h"

#include <cstdlib>
#include <cstring>

#include "common/cp_literal.h"
#include "kernel/paradigm.h"

using namespace zq::literals;

namespace zqwin {

namespace {

// Pairs two runs of consecutive ids: (901, 1972, 6) adds 901/1972 up to 906/1977.
void AddRun(ParadigmRows& rows, int edit, int check, int count) {
  for (int i = 0; i < count; ++i) rows.emplace_back(edit + i, check + i);
}

// The order of the rows is the kernel's form order, not the order of the ids: row 24 is 926 and
// row 25 is 925. Reordering them would put forms into the wrong fields.
ParadigmRows NounRows() {
  ParadigmRows r;
  AddRun(r, 901, 1972, 6);
  AddRun(r, 907, 1990, 6);
  AddRun(r, 913, 1978, 6);
  AddRun(r, 919, 1984, 6);
  r.emplace_back(926, 1997);
  r.emplace_back(925, 1996);
  return r;
}

// Gives 25 rows. Edit id 914 is left out here because the adjective page uses it for a label.
ParadigmRows AdjectiveRows() {
  ParadigmRows r;
  AddRun(r, 901, 1972, 6);
  AddRun(r, 907, 1990, 6);
  AddRun(r, 919, 1984, 6);
  r.emplace_back(913, 1978);
  r.emplace_back(925, 1996);
  r.emplace_back(926, 1997);
  AddRun(r, 915, 1980, 4);
  return r;
}

// These 28 rows follow no regular run, so they are listed one by one. The per-variant arrays in
// para_ are indexed by row and need room for all of them.
ParadigmRows VerbRows() {
  return {{901, 1972}, {902, 1973}, {903, 1974}, {904, 1975}, {916, 1981}, {917, 1982}, {918, 1983},
          {906, 1977}, {907, 1990}, {920, 1985}, {921, 1986}, {905, 1976}, {919, 1984}, {908, 1991},
          {922, 1987}, {909, 1992}, {923, 1988}, {924, 1989}, {925, 1996}, {926, 1997}, {927, 1998},
          {928, 1999}, {910, 1993}, {911, 1994}, {912, 1995}, {913, 1978}, {914, 1979}, {915, 1980}};
}

// The verb rows whose forms hang on another row: the short forms of the
// past passive participle (row 17) and of the present one (row 22).
constexpr int kPastPassive = 17;
// Rows 18 to 21 hang on row 17, and rows 23 to 26 on row 22. These numbers are positions in
// VerbRows and must change with it.
constexpr int kPresentPassive = 22;
// Stored as the paradigm flag while row 17 is unticked; ticking the row puts 0 back.
constexpr char kNoPastPassiveFlag = 'e';

}  // namespace

// Any class other than 'N' and 'A' gets the verb table, as it does in TemplateId and Caption. The
// tables are built once and live until the program ends, so a page may keep the reference.
const ParadigmRows& ParadigmRowsOf(unsigned char pageClass) {
  static const ParadigmRows noun = NounRows(), adjective = AdjectiveRows(), verb = VerbRows();
  return pageClass == 'N' ? noun : pageClass == 'A' ? adjective : verb;
}

ParadigmPage::ParadigmPage(const GramSheetRecord& record, unsigned char pageClass, ParadigmService& paradigms,
                           const TextCatalog* texts)
    : CGramDlg(record, pageClass, paradigms, texts), rows_(ParadigmRowsOf(pageClass)) {
  // The field shows the lemma if there is a non-empty one, else the word, else nothing.
  Add(kGramLemma, ControlKind::kEdit, nullptr).value = record_.lemma && *record_.lemma ? record_.lemma
                                                       : record_.word                  ? record_.word
                                                                                       : "";
  Find(kGramLemma)->enabled = false;
  AddParadigmControls();
  if (class_ == 'A') Add(914, ControlKind::kLabel, "<<");
  for (const auto& [edit, check] : rows_) {
    Add(edit, ControlKind::kEdit, nullptr).enabled = false;
    Add(check, ControlKind::kCheck, "");
  }
  // The variants are loaded before the caller's text is parsed, and kept_ is copied only after
  // parsing, so it starts from the parsed record.
  working_ = CallerText();
  if (paradigmAllowed_) LoadAll();
  ParseCaller();
  kept_ = gram_;
  Rebuild();
  LockForWordBuilder();
  Refresh();
}

int ParadigmPage::TemplateId() const { return class_ == 'N' ? 1303 : class_ == 'A' ? 1204 : 1302; }

std::string ParadigmPage::Caption() const {
  return Text(0, class_ == 'N'   ? "Парадигма существительного"_w1251
                 : class_ == 'A' ? "Парадигма прилагательного"_w1251
                                 : "Парадигма глагола"_w1251);
}

// Gives -1 without a kernel; callers treat a negative number as having no variant to store or
// show.
int ParadigmPage::currentCandidate() const {
  CParadigm* kernel = Kernel();
  return kernel ? kernel->GetCurrentCandidate() : -1;
}

// The paradigm is taken from the record only if the text carries a paradigm mark. The aspect is
// read last because it depends on the parsed gram_.
void ParadigmPage::ParseCaller() {
  ParseText(working_);
  if (HasParadigmMark(working_)) ParadigmFromGram();
  perfective_ = zq::GrTest(gram_, zq::kGrPerfective);
}

void ParadigmPage::LoadAll() {
  CParadigm* kernel = Kernel();
  if (!kernel || !Lookable()) return;
  GRAMINFO gram{};
  char lemma[kParadigmBufSize] = {};
  // One byte less than the buffer is copied into zeroed memory, so a long word is cut but still
  // terminated.
  std::strncpy(lemma, loadWord_.c_str(), sizeof lemma - 1);
  // Our kernel lists the candidates of one part of speech at a time, so
  // the count asks for the page's own.
  std::int32_t count = paradigms_.GetParadigmForms(wordLanguage_.c_str(), 3, kNoParadigm, lemma,
                                                   static_cast<short>(class_), &gram, LookupFlags());
  if (count <= 0) return;
  paradigms_.GetParadigmForms(wordLanguage_.c_str(), 4, kNoParadigm, lemma, static_cast<short>(class_), &gram,
                              LookupFlags());
  // The second limit keeps j within the variants para_ can hold when the kernel counts more.
  for (int j = 0; j < count && j < kGramVariants; ++j) {
    for (int i = 0; i < kGramFormRows; ++i) {
      const char* form = kernel->GetParaForm(i, nullptr);
      para_.forms[j][i] = form ? form : "";
      // A form that is null or empty counts as absent, so its row will be unticked when the
      // variant is shown.
      para_.present[j][i] = !para_.forms[j][i].empty();
    }
    loaded_[j] = true;
    const GRAMINFO* cand = kernel->GetCandidateGram(kernel->GetCurrentCandidate());
    // The next step asks with the class of the current candidate, falling back to the page's own
    // class if the kernel gives no record.
    short cls = cand ? static_cast<short>(zq::GrGet(*cand, zq::kGrAttrClass)) : static_cast<short>(class_);
    paradigms_.GetParadigmForms(wordLanguage_.c_str(), 1, kNoParadigm, lemma, cls, &gram, LookupFlags());
  }
}

// Without a kernel, or with a count of -1, every field is emptied, so no forms of an earlier
// lookup stay visible.
void ParadigmPage::ShowKernelForms() {
  CParadigm* kernel = Kernel();
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const char* form = kernel && para_.count != -1 ? kernel->GetParaForm(static_cast<int>(i), nullptr) : "";
    SetValue(rows_[i].first, form ? form : "");
  }
}

// Ticks come from the stored state, not from the text, so a row ticked by the user with an empty
// field returns as it was. Fields stay locked when the record comes from the word builder.
void ParadigmPage::ShowVariant(int variant) {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    SetValue(rows_[i].first, para_.forms[variant][i]);
    SetCheck(rows_[i].second, para_.present[variant][i]);
    Enable(rows_[i].first, para_.present[variant][i] && record_.fromWordBuilder != 1);
  }
}

// Stores the rows under the kernel's current candidate, so it has to run before a lookup moves on.
// A candidate outside the range of para_ is not stored.
void ParadigmPage::KeepShown() {
  int current = currentCandidate();
  if (current < 0 || current >= kGramVariants) return;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    para_.forms[current][i] = Find(rows_[i].first)->value;
    para_.present[current][i] = Checked(rows_[i].second);
  }
  loaded_[current] = true;
}

// Used after forms come fresh from the kernel, when there is no stored tick state: a row is ticked
// exactly when it has text.
void ParadigmPage::TickByText() {
  for (const auto& [edit, check] : rows_) {
    bool has = !Find(edit)->value.empty();
    SetCheck(check, has);
    Enable(edit, has && record_.fromWordBuilder != 1);
  }
}

void ParadigmPage::Refresh() {
  SetValue(kGramParadigm, ParadigmText());
  Enable(kGramSpin, para_.count > 1);
}

void ParadigmPage::OnActive() {
  working_ = CallerText();
  if (!HasParadigmMark(working_)) ResetParadigm();
  if (!working_.empty()) ParseCaller();
  // The lookup works on gram_, so the parsed record is set aside first. Afterwards just the
  // paradigm fields are carried into kept_, and gram_ is restored from it with its other fields
  // unchanged.
  kept_ = gram_;
  Lookup(para_.value == kNoParadigm ? 3 : 0);
  ShowKernelForms();
  TickByText();
  CopyParadigmFields(gram_, kept_);
  gram_ = kept_;
  // If rebuilding reports true, the text is parsed again to bring the record into line with it.
  if (Rebuild()) ParseCaller();
  Refresh();
  WriteClassLetter();
}

void ParadigmPage::OnLeave() { KeepShown(); }

// Both records get the flag, so a later restore of gram_ from kept_ does not bring the old one
// back.
void ParadigmPage::SetFlag(char flag) {
  para_.flag = flag;
  zq::GrPut(gram_, zq::kGrParaFlag, static_cast<unsigned char>(flag));
  zq::GrPut(kept_, zq::kGrParaFlag, static_cast<unsigned char>(flag));
}

void ParadigmPage::RowTicked(int index, bool on) {
  const auto& [edit, check] = rows_[static_cast<std::size_t>(index)];
  SetCheck(check, on);
  Enable(edit, on && record_.fromWordBuilder != 1);
  if (class_ == 'V' && (index == kPastPassive || index == kPresentPassive)) {
    if (index == kPastPassive) SetFlag(on ? 0 : kNoPastPassiveFlag);
    // Unticking a participle clears and locks the four rows after it: 17 takes 18 to 21 with it.
    // Ticking it again does not bring their text back.
    if (!on)
      for (int dep = index + 1; dep <= index + 4; ++dep) {
        const auto& [depEdit, depCheck] = rows_[static_cast<std::size_t>(dep)];
        SetCheck(depCheck, false);
        SetValue(depEdit, "");
        Enable(depEdit, false);
      }
  }
  Refresh();
  Rebuild();
}

int ParadigmPage::RowOfControl(int id, bool& isCheck) const {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].first == id) {
      isCheck = false;
      return static_cast<int>(i);
    }
    if (rows_[i].second == id) {
      isCheck = true;
      return static_cast<int>(i);
    }
  }
  return -1;
}

// The shown rows are stored for any language, but the kernel is updated only for "RU", which the
// cast below relies on. An unticked row is passed as null, even if its field still has text.
void ParadigmPage::Save() {
  KeepShown();
  CParadigm* kernel = Kernel();
  if (!kernel || wordLanguage_ != "RU") return;
  for (std::size_t i = 0; i < rows_.size(); ++i)
    kernel->SetParaForm(static_cast<int>(i), Checked(rows_[i].second) ? Find(rows_[i].first)->value.c_str() : nullptr);
  // The Russian language's paradigm object is the Russian kernel's.
  std::string buffer(kAddFormsBufSize, '\0');
  static_cast<CRuParadigm*>(kernel)->GetAllAddForms(-1, buffer.data());
  // Going through c_str() cuts the string at the first zero byte, dropping the unused rest of the
  // buffer.
  savedForms_ = buffer.c_str();
}

bool ParadigmPage::OnEvent(const DialogEvent& e) {
  if (e.id == kGramSpin) {
    if (e.kind != EventKind::kChange) return false;
    // The sign gives the direction. Text that is not a number becomes 0 and is refused like a real
    // 0.
    int step = std::atoi(e.value.c_str());
    if (step == 0) return false;
    KeepShown();
    if (para_.value == kNoParadigm) {
      Lookup(3);
      ShowKernelForms();
      TickByText();
    } else {
      Lookup(step < 0 ? 1 : 2);
      int current = currentCandidate();
      // A variant already stored is shown from para_, which keeps the user's edits; otherwise its
      // forms come from the kernel.
      if (current >= 0 && current < kGramVariants && loaded_[current]) {
        ShowVariant(current);
      } else {
        ShowKernelForms();
        TickByText();
      }
    }
    CopyParadigmFields(gram_, kept_);
    gram_ = kept_;
    Rebuild();
    Refresh();
    return true;
  }
  if (e.id == kGramSave) {
    if (e.kind != EventKind::kClick) return false;
    Save();
    return true;
  }
  bool isCheck = false;
  int index = RowOfControl(e.id, isCheck);
  if (index < 0) return false;
  if (isCheck) {
    // A click inverts the box, while other events carry the wanted state, with "1" for ticked.
    bool on = e.kind == EventKind::kClick ? !Checked(e.id) : e.value == "1";
    RowTicked(index, on);
    return true;
  }
  if (e.kind != EventKind::kChange) return false;
  // The limit leaves room for the terminating zero, so kParadigmBufSize - 1 characters is the
  // longest accepted form. A longer one is refused whole and the field keeps its old text.
  if (e.value.size() >= kParadigmBufSize) {
    WarnRefused(std::string("Словоформа длиннее "_w1251) + std::to_string(kParadigmBufSize - 1) +
                " знаков не принята."_w1251);
    return false;
  }
  SetValue(e.id, e.value);
  return true;
}

}  // namespace zqwin
