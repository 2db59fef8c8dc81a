// The paradigm pages' side of CRuParadigm: candidate paradigms of a lemma,
// their forms by page row, and the forms the user changed.

#include <cstdio>
#include <cstring>

#include "common/misc_text.h"
#include "kernel/paradigm.h"
#include "kernel/ru_dict.h"
#include "kernel/ru_gram.h"
#include "kernel/ru_lexeme.h"
#include "kernel/ru_page_forms.h"

using namespace zq::kern;

namespace zq::kern {

// Gives the grammemes a form must have to fill the row; FillPageForms looks for them in the
// paradigm. The row is reset first because only the noun branch sets `second`, and a flag from an
// earlier call would survive.
bool PageRowOf(char cls, int index, bool perfective, PageRow& row) {
  static constexpr Gm kCases[] = {knomn, kgent, kdatv, kaccs, kablt, kloct};
  row = PageRow();
  if (index < 0 || index >= kParaFormCount) return false;
  switch (cls) {
    case 'N':
      if (index < 24) {
        // The case repeats every six rows and the number every twelve: row 20 gives 20 % 6 = 2,
        // dative, and 20 % 12 = 8, plural; being past 11, it asks for the second form.
        row.wish = GmSet{kNOUN, kCases[index % 6], (index % 12) < 6 ? ksing : kplur};
        row.second = index >= 12;
        return true;
      }
      if (index == 24) row.wish = GmSet{kNOUN, ksing, kgen2};
      else if (index == 25) row.wish = GmSet{kNOUN, ksing, kloc2};
      else return false;
      return true;
    case 'A':
      if (index < 18) {
        Gm c = kCases[index % 6];
        row.wish = index < 6 ? GmSet{kADJF, kmasc, ksing, c} : index < 12 ? GmSet{kADJF, kfemn, ksing, c}
                                                                         : GmSet{kADJF, kplur, c};
        // Masculine and plural accusatives depend on animacy, so rows 3 and 15 also ask for the
        // inanimate; the feminine row 9 returns before that is added.
        if (c == kaccs && index >= 6 && index < 12) return true;
        if (c == kaccs) row.wish.Add(kinan);
        return true;
      }
      switch (index) {
        case 18: row.wish = GmSet{kCOMP}; return true;
        case 19: row.wish = GmSet{kADJF, kneut, ksing, knomn}; return true;
        case 20: row.wish = GmSet{kCOMP, kV_ej}; return true;
        case 21: row.wish = GmSet{kADJS, kmasc, ksing}; return true;
        case 22: row.wish = GmSet{kADJS, kfemn, ksing}; return true;
        case 23: row.wish = GmSet{kADJS, kneut, ksing}; return true;
        case 24: row.wish = GmSet{kADJS, kplur}; return true;
        default: return false;
      }
    case 'V': {
      static constexpr Gm kPersons[] = {k1per, k2per, k3per};
      static constexpr Gm kGenders[] = {kmasc, kfemn, kneut};
      // Each test relies on those above having taken the lower indexes. Row 5 of a perfective verb
      // gives (5 - 1) % 3 = 1, second person, plural, future; row 20 gives kGenders[20 - 18], the
      // neuter short form.
      if (index == 0) row.wish = GmSet{kINFN};
      else if (index <= 6)
        row.wish = GmSet{kVERB, perfective ? kfutr : kpres, kPersons[(index - 1) % 3], index <= 3 ? ksing : kplur};
      else if (index <= 9) row.wish = GmSet{kVERB, kpast, ksing, kGenders[index - 7]};
      else if (index == 10) row.wish = GmSet{kVERB, kpast, kplur};
      else if (index == 11) row.wish = GmSet{kVERB, kimpr, kexcl, ksing};
      else if (index == 12) row.wish = GmSet{kVERB, kimpr, kexcl, kplur};
      else if (index == 13) row.wish = GmSet{kGRND, kpres};
      else if (index == 14) row.wish = GmSet{kGRND, kpast};
      else if (index == 15) row.wish = GmSet{kPRTF, kactv, kpres, kmasc, ksing, knomn};
      else if (index == 16) row.wish = GmSet{kPRTF, kactv, kpast, kmasc, ksing, knomn};
      else if (index == 17) row.wish = GmSet{kPRTF, kpssv, kpast, kmasc, ksing, knomn};
      else if (index <= 21)
        row.wish = index == 21 ? GmSet{kPRTS, kpssv, kpast, kplur}
                               : GmSet{kPRTS, kpssv, kpast, ksing, kGenders[index - 18]};
      else if (index == 22) row.wish = GmSet{kPRTF, kpssv, kpres, kmasc, ksing, knomn};
      else if (index <= 26)
        row.wish = index == 26 ? GmSet{kPRTS, kpssv, kpres, kplur}
                               : GmSet{kPRTS, kpssv, kpres, ksing, kGenders[index - 23]};
      else row.wish = GmSet{kVERB, kimpr, kincl, kplur};
      return true;
    }
    default:
      return false;
  }
}

}  // namespace zq::kern

namespace {

Gm LemmaPos(char cls) { return cls == 'N' ? kNOUN : cls == 'A' ? kADJF : kINFN; }

}  // namespace

// Keeps the candidates of the last lemma and class and moves `current_` among them: mode 0 picks
// the paradigm numbered in `value`, 1 the next, 2 the previous, 4 the first. Mode 3 searches anew
// even for the same lemma and returns the candidate count; the others return MakeParadigm's
// result. Bad arguments, an unknown mode or no candidates give -1.
std::int32_t CRuParadigm::GetParadigmForms(int mode, ParadigmValue value, const char* lemma, char cls,
                                           GRAMINFO* gram, std::uint32_t flags) {
  if (!dict_->is_open() || !lemma || (cls != 'N' && cls != 'A' && cls != 'V')) return -1;
  bool same = candidate_count_ > 0 && page_cls_ == cls && std::strcmp(lemma_, lemma) == 0;
  if (mode == 3 || !same) {
    // The candidates: the dictionary's lexemes whose lemma this is, of the
    // page's part of speech (and aspect, when asked and some fit); else the
    // guesses from its ending.
    candidate_count_ = 0;
    current_ = -1;
    page_cls_ = cls;
    strncpy0(lemma_, lemma, kParadigmBufSize - 1);
    char lower[kMaxWord + 1];
    std::size_t len;
    unsigned char caps;
    if (!LowerWord(lemma, lower, len, caps)) return -1;
    std::string_view word(lower, len);
    RuParse parses[64];
    std::size_t n = dict_->Analyse(word, parses, 64);
    std::size_t limit = kMaxCandidates;
    // Guessing needs a word with no parse at all, not just none of the asked class, and keeps at
    // most four candidates.
    if (n == 0 && auto_rus_) {
      n = dict_->Predict(word, parses, 64);
      limit = 4;
    }
    Gm aspect = flags & 0x40000 ? kperf : flags & 0x20000 ? kimpf : kGmCount;
    // The first pass holds verbs to the asked aspect; the second runs only if nothing was found
    // and drops that condition. With both aspect flags set, perfective wins.
    for (int pass = 0; pass < 2 && candidate_count_ == 0; ++pass) {
      for (std::size_t i = 0; i < n && static_cast<std::size_t>(candidate_count_) < limit; ++i) {
        const RuParse& p = parses[i];
        const RuTag& tag = dict_->TagById(p.tag);
        if (p.form != 0 || tag.pos != LemmaPos(cls)) continue;
        if (pass == 0 && cls == 'V' && aspect != kGmCount && !tag.gms.Has(aspect)) continue;
        // Paradigm numbers are stored one higher than the dictionary's, so 41 is kept as 42, and
        // FillPageForms takes the one off again. Several parses of one paradigm give a single
        // candidate.
        bool dup = false;
        for (int c = 0; c < candidate_count_; ++c)
          dup |= zq::GrGet(candidates_[c], zq::kGrParaNumber) == p.para + 1u;
        char stem[kMaxWord + 1];
        std::size_t stem_len;
        if (dup || !dict_->Stem(word, p, stem, stem_len)) continue;
        GRAMINFO& g = candidates_[candidate_count_++];
        g = TagToGram(tag);
        zq::GrPut(g, zq::kGrParaNumber, p.para + 1u);
        zq::GrPut(g, zq::kGrAttrClass, static_cast<unsigned char>(cls));
      }
    }
    if (candidate_count_ == 0) return -1;
    current_ = 0;
    if (mode == 3) {
      FillPageForms(lemma);
      return candidate_count_;
    }
  }
  switch (mode) {
    case 0:
      for (int c = 0; c < candidate_count_; ++c)
        if (static_cast<short>(zq::GrGet(candidates_[c], zq::kGrParaNumber)) == GetParaNum(value)) current_ = c;
      break;
    case 1: current_ = (current_ + 1) % candidate_count_; break;
    // Adding the count less one steps back without a negative remainder: from 0 of 3, (0 + 2) % 3
    // = 2, the last.
    case 2: current_ = (current_ + candidate_count_ - 1) % candidate_count_; break;
    case 4: current_ = 0; break;
    default: return -1;
  }
  FillPageForms(lemma);
  std::uint16_t number = static_cast<std::uint16_t>(zq::GrGet(candidates_[current_], zq::kGrParaNumber));
  if (gram) {
    zq::GrPut(*gram, zq::kGrParaNumber, number);
    zq::GrPut(*gram, zq::kGrParaBase, 0);
    zq::GrPut(*gram, zq::kGrParaFlag, 0);
  }
  return static_cast<std::int32_t>(MakeParadigm(static_cast<short>(number), 0));
}

// Clears the pages before anything can fail, so an early return leaves them blank. The user's
// changes are dropped too, since user_state_ is reset on each call.
void CRuParadigm::FillPageForms(const char* lemma) {
  std::memset(Pages().forms, 0, sizeof Pages().forms);
  std::memset(user_state_, 0, sizeof user_state_);
  if (current_ < 0 || current_ >= candidate_count_) return;
  RuLexeme lex;
  char lower[kMaxWord + 1];
  std::size_t len;
  if (!LowerWord(lemma, lower, len, lex.caps)) return;
  RuParse p;
  p.para = static_cast<std::uint16_t>(zq::GrGet(candidates_[current_], zq::kGrParaNumber) - 1);
  p.form = 0;
  if (p.para >= dict_->paradigm_count() || !dict_->Stem(std::string_view(lower, len), p, lex.stem, lex.stem_len))
    return;
  lex.para = p.para;
  bool perf = dict_->Tag(p.para, 0).gms.Has(kperf);
  std::uint16_t forms = dict_->FormCount(p.para);
  for (int row = 0; row < kParaFormCount; ++row) {
    PageRow r;
    if (!PageRowOf(page_cls_, row, perf, r)) continue;
    int first = PickForm(*dict_, p.para, {r.wish});
    if (first < 0) continue;
    int chosen = first;
    if (r.second) {
      // Another form of the same slot with a different spelling.
      chosen = -1;
      char a[kParadigmBufSize], b[kParadigmBufSize];
      if (!WriteForm(*dict_, lex, first, a, sizeof a)) continue;
      // Spelling decides, not the tag alone: forms with all the wished grammemes may be written
      // alike, and showing such a one would repeat the first. With no different spelling the row
      // stays empty.
      for (std::uint16_t f = 0; f < forms && chosen < 0; ++f)
        if (f != first && dict_->Tag(p.para, f).gms.HasAll(r.wish) && WriteForm(*dict_, lex, f, b, sizeof b) &&
            std::strcmp(a, b) != 0)
          chosen = f;
      if (chosen < 0) continue;
    }
    WriteForm(*dict_, lex, chosen, pages_->forms[row], kParadigmBufSize);
  }
}

// Lists the rows the user changed, one "row text" line each, and returns the number of lines; a
// negative `index` means all rows. State 1 prints the user's own form, any other non-zero state a
// dash.
int CRuParadigm::GetAllAddForms(int index, char* buffer) {
  if (!buffer) return 0;
  std::size_t pos = 0;
  int lines = 0;
  buffer[0] = '\0';
  for (int row = 0; row < kParaFormCount; ++row) {
    if ((index >= 0 && row != index) || user_state_[row] == 0) continue;
    const char* text = user_state_[row] == 1 ? pages_->userForms[row] : "-";
    // 28 rows of at most 255 bytes fit the buffer many times over.
    int n = std::snprintf(buffer + pos, kAddFormsBufSize - pos, "%d %s\n", row, text);
    // snprintf returns the length it needed even when it cut the line, so a total reaching the
    // buffer size means the line did not fit; it is not counted.
    if (n < 0 || pos + static_cast<std::size_t>(n) >= kAddFormsBufSize) break;
    pos += static_cast<std::size_t>(n);
    ++lines;
  }
  return lines;
}
