/*
 * Finds the lemma, grammar and paradigm number of Russian words in an opened dictionary, and lets
 * a user's forms stand in for the built ones. OpenParadigm has to succeed first: until then dict_
 * points at a closed dictionary and lookups find nothing. FindSrcFlex leads from an inflected word
 * to its analyses, DefineParadigm from a lemma through the lexeme cache to a paradigm; both lower
 * the word first. The form methods of CParadigm go by user_state_, which picks the user's text,
 * nothing, or what BuiltForm returns.
 */
#include "kernel/paradigm.h"

#include <sys/stat.h>

#include <cstring>

#include "common/cp_literal.h"
#include "common/char_class.h"
#include "common/misc_text.h"
#include "common/sc_message_box.h"
#include "kernel/ru_dict.h"
#include "kernel/ru_gram.h"
#include "kernel/ru_lexeme.h"
#include "kernel/ru_morph_data.h"
#include "kernel/ru_pattern_codes.h"
#include "platform/message_sink.h"

using namespace zq::kern;
using namespace zq::literals;

// --- CParadigm ----------------------------------------------------------

CParadigm::CParadigm() = default;
CParadigm::~CParadigm() = default;

// Made at first use, so an object without user forms does not carry the buffers.
CParadigm::PageForms& CParadigm::Pages() {
  if (pages_ == nullptr) pages_ = std::make_unique<PageForms>();
  return *pages_;
}

const char* CParadigm::GenFlex(const char*, char*, GRAMINFO*) { return nullptr; }

// Masculine gives 1, feminine 2 and neither 0. A word with both bits adds up to 3 and counts as
// masculine.
short CParadigm::GetGender1(const GRAMINFO* gram) const {
  if (!gram) return 0;
  short g = static_cast<short>((zq::GrTest(*gram, zq::kGrMasculine) ? 1 : 0) +
                               (zq::GrTest(*gram, zq::kGrFeminine) ? 2 : 0));
  return g == 3 ? 1 : g;
}

void CParadigm::SetParadigmInfo(GRAMINFO* gram, std::uint16_t code, std::uint16_t value) {
  if (!gram) return;
  // The top bit of the code is dropped before kPatternCodeBit is set, so 0x8005 and 5 are stored
  // alike.
  zq::GrPut(*gram, zq::kGrParaNumber, kPatternCodeBit | (code & 0x7FFF));
  zq::GrPut(*gram, zq::kGrParaBase, value);
  zq::GrPut(*gram, zq::kGrParaFlag, 0);
}

void CParadigm::SetParadigmInfo(GRAMINFO* gram, ParadigmValue value) {
  if (!gram) return;
  // Both ways of having no paradigm store the same number and a zero base. Neither branch touches
  // kGrParaFlag, unlike the overload above.
  if (value == kNoParadigm || GetParaNum(value) == -1) {
    zq::GrPut(*gram, zq::kGrParaNumber, kNoParadigmNumber);
    zq::GrPut(*gram, zq::kGrParaBase, 0);
    return;
  }
  zq::GrPut(*gram, zq::kGrParaNumber, static_cast<std::uint16_t>(GetParaNum(value)));
  zq::GrPut(*gram, zq::kGrParaBase, static_cast<std::uint16_t>(GetParaBase(value)));
}

// State 1 reads pages_ without a test, which holds because SetParaForm calls Pages() before it
// sets that state. For an index out of range the result is empty and `out` is not written.
const char* CParadigm::GetParaForm(int index, char* out) {
  static const char kEmpty[] = "";
  if (index < 0 || index >= kParaFormCount) return kEmpty;
  const char* text = user_state_[index] == 1   ? pages_->userForms[index]
                     : user_state_[index] == 2 ? kEmpty
                                               : BuiltForm(index);
  if (out) {
    std::size_t n = std::strlen(text);
    std::memmove(out, text, n + 1);
    return out;
  }
  return text;
}

// Keeps only what differs from the built form. Where that is "a", setting "b" stores a user form
// (1), setting "a" returns to the built one (0), and setting nothing hides it (2). Hiding a form
// that is empty anyway leaves 0.
void CParadigm::SetParaForm(int index, const char* text) {
  if (index < 0 || index >= kParaFormCount) return;
  if (!text || !*text) {
    user_state_[index] = BuiltForm(index)[0] ? 2 : 0;
    return;
  }
  if (std::strcmp(text, BuiltForm(index)) == 0) {
    user_state_[index] = 0;
    return;
  }
  strncpy0(Pages().userForms[index], text, kParadigmBufSize - 1);
  user_state_[index] = 1;
}

short CParadigm::IsPartExist(int index) const {
  if (index < 0 || index >= kParaFormCount) return 0;
  if (user_state_[index] == 1) return 1;
  if (user_state_[index] == 2) return 0;
  return BuiltForm(index)[0] ? 1 : 0;
}

const GRAMINFO* CParadigm::GetCandidateGram(int index) const {
  return index >= 0 && index < candidate_count_ ? &candidates_[index] : nullptr;
}

// --- CRuParadigm: data ----------------------------------------------------

namespace {

// One closed dictionary serves every object that has none open, so dict_ is never null and callers
// need only ask is_open().
const RuDict& ClosedDict() {
  static const RuDict closed;
  return closed;
}

}  // namespace

CRuParadigm::CRuParadigm() : dict_(&ClosedDict()), lexemes_(std::make_unique<RuLexemeCache>()) {}
CRuParadigm::~CRuParadigm() = default;

bool CRuParadigm::IsOpen() const { return dict_->is_open(); }

// Closes the old data first, so a failed call leaves the object closed, with the reason in error_
// and in a message box. The data is taken from the kRuMorphFolder folder inside the given one if
// there is such a folder, else from the given one itself.
short CRuParadigm::OpenParadigm(const char* dics_path, short auto_rus) {
  CloseParadigm();
  auto_rus_ = auto_rus;
  if (!dics_path || !*dics_path) {
    error_ = "Russian morphology data: no dictionary folder given";
  } else {
    std::string folder = dics_path;
    if (folder.back() != '/' && folder.back() != '\\') folder += '/';
    std::string sub = folder + kRuMorphFolder;
    struct stat st {};
    if (::stat(sub.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) folder = sub;
    data_ = OpenRuMorphData(folder, error_);
    if (data_) {
      dict_ = &data_->dict;
      error_.clear();
      return 1;
    }
  }
  SMessageBox(error_.c_str(), "Message", platform::kMbOk | platform::kMbIconStop);
  return 0;
}

// dict_ points into data_ and has to be turned away once that is released. The cached lexemes go
// too, since they were found in that dictionary.
void CRuParadigm::CloseParadigm() {
  data_.reset();
  dict_ = &ClosedDict();
  lexemes_->Clear();
  candidate_count_ = 0;
  current_ = -1;
}

namespace {

// The lemma of a lexeme into `out`: form 0, capitalised for a name.
bool LemmaOf(const RuDict& dict, const RuLexeme& lex, char* out) {
  // Works on a copy, because the capitals are decided by the lemma's own tag and not by how the
  // word was written.
  RuLexeme l = lex;
  l.caps = dict.Tag(lex.para, 0).gms.HasAny(GmSet{kName, kSurn, kPatr, kGeox, kOrgn, kTrad}) ? 1 : 0;
  return WriteForm(dict, l, 0, out, kParadigmBufSize) > 0;
}

void FillAnalysis(const RuDict& dict, const RuLexeme& lex, std::uint16_t tag_id, const GRAMINFO& gram,
                  RuWordAnalysis& a) {
  const RuTag& tag = dict.TagById(tag_id);
  if (!LemmaOf(dict, lex, a.lemma)) a.lemma[0] = '\0';
  a.cls = PosClass(tag.pos);
  a.gram = gram;
  // Paradigm numbers are given out one above the dictionary's: para 0 is stored as 1. PutLexeme
  // and the Define methods do the same.
  zq::GrPut(a.gram, zq::kGrParaNumber, lex.para + 1u);
}

}  // namespace

// Writes up to `max` analyses and returns how many. Guessing is tried only when the dictionary has
// no parse and auto_rus_ is on, and each such lexeme is marked as guessed. A parse whose stem
// cannot be made is skipped, so the count may be lower than the number of parses.
short CRuParadigm::FindSrcFlex(const char* word, RuWordAnalysis* out, short max) {
  if (!dict_->is_open() || !word || !out || max <= 0) return 0;
  char lower[kMaxWord + 1];
  std::size_t len;
  unsigned char caps;
  if (!LowerWord(word, lower, len, caps)) return 0;
  RuParse parses[64];
  std::size_t n = dict_->Analyse(std::string_view(lower, len), parses, 64);
  bool guessed = false;
  if (n == 0 && auto_rus_) {
    n = dict_->Predict(std::string_view(lower, len), parses, 8);
    guessed = true;
  }
  short count = 0;
  for (std::size_t i = 0; i < n && count < max; ++i) {
    RuLexeme lex;
    std::size_t stem_len;
    if (!dict_->Stem(std::string_view(lower, len), parses[i], lex.stem, stem_len)) continue;
    lex.para = parses[i].para;
    lex.form = parses[i].form;
    lex.stem_len = stem_len;
    lex.guessed = guessed;
    FillAnalysis(*dict_, lex, parses[i].tag, data_->TagGram(parses[i].tag), out[count++]);
  }
  return count;
}

// Hands out the first analysis but returns the number found, up to 16. With no analysis, `lemma`
// and `gram` keep what they held. The lemma buffer should have room for kParadigmBufSize bytes.
short CRuParadigm::FindFlex(const char* word, char* lemma, GRAMINFO* gram) {
  RuWordAnalysis a[16];
  short n = FindSrcFlex(word, a, 16);
  if (n > 0) {
    if (lemma) std::memcpy(lemma, a[0].lemma, std::strlen(a[0].lemma) + 1);
    if (gram) *gram = a[0].gram;
  }
  return n;
}

// --- CRuParadigm: paradigms of lemmas -------------------------------------

namespace {

// Lexical grammar of a lexeme (its lemma's tag) and its paradigm number.
void PutLexeme(const RuDict& dict, const RuLexeme& lex, GRAMINFO* gram) {
  if (!gram) return;
  const RuTag& lemma = dict.Tag(lex.para, 0);
  GRAMINFO t = TagToGram(lemma);
  using namespace zq;
  static constexpr GramBit kLexical[] = {kGrMasculine,      kGrFeminine,         kGrNeuter,
                                         kGrSingularOnly,   kGrPluralOnly,       kGrAnimate,
                                         kGrTransitive,     kGrPerfectiveOnly,   kGrImperfectiveOnly,
                                         kGrNotPerfective,  kGrIntransitive,     kGrProperNoun,
                                         kGrQualitative};
  // Bits are only added: whatever the caller had set in `gram` before stays set.
  for (GramBit b : kLexical)
    if (GrTest(t, b)) GrSet(*gram, b);
  GrPut(*gram, kGrParaNumber, lex.para + 1u);
  GrPut(*gram, kGrParaBase, 0);
  GrPut(*gram, kGrParaFlag, 0);
}

}  // namespace

// The meaning of `extra` hangs on `cls`: for 'N' it is a gender number, for 'V' the address of a
// byte to fill or 0, and otherwise it is unused. The class picks the family of lexemes to search
// and the grammeme to prefer among them.
ParadigmValue CRuParadigm::DefineParadigm(const char* lemma, char cls, GRAMINFO* gram, std::intptr_t extra) {
  if (!dict_->is_open() || !lemma) return kNoParadigm;
  char lower[kMaxWord + 1];
  std::size_t len;
  unsigned char caps;
  if (!LowerWord(lemma, lower, len, caps)) return kNoParadigm;
  GmSet family = kFamAdjLike, prefer;
  switch (cls) {
    case 'N':
      family = kFamNoun;
      prefer.Add(GenderGm(static_cast<int>(extra)));
      break;
    case 'A':
      family = kFamAdj;
      prefer.Add(kADJF);
      break;
    case 'V':
      // The byte tells the aspect of the verb found; a verb of both aspects
      // (использовать) keeps the one the sentence asks for.
      family = kFamVerb;
      prefer.Add(kINFN);
      break;
    // Any other class searches widely: the adjective-like family with nouns and infinitives added,
    // and no preference.
    default:
      family.Add(kNOUN);
      family.Add(kINFN);
      break;
  }
  RuLexeme lex;
  if (!lexemes_->Find(*dict_, std::string_view(lower, len), family, -1, prefer, auto_rus_ != 0, lex))
    return kNoParadigm;
  PutLexeme(*dict_, lex, gram);
  if (cls == 'V' && extra && !dict_->BothAspects(lex.para))
    *reinterpret_cast<unsigned char*>(extra) = dict_->Tag(lex.para, 0).gms.Has(kperf) ? 1 : 0;
  // PutLexeme has just copied the aspect bits of the lemma's tag. They are cleared again for a
  // verb of both aspects, so that the grammar does not tie it to one.
  if (cls == 'V' && gram && dict_->BothAspects(lex.para)) {
    zq::GrClear(*gram, zq::kGrPerfectiveOnly);
    zq::GrClear(*gram, zq::kGrImperfectiveOnly);
    zq::GrClear(*gram, zq::kGrNotPerfective);
  }
  return MakeParadigm(static_cast<short>(lex.para + 1), 0);
}

ParadigmValue CRuParadigm::DefineAdjParadigm(const char* lemma, GRAMINFO* gram) {
  return DefineParadigm(lemma, 'A', gram, 0);
}

// Searches among kPRTF lexemes alone, with no preference, and reports failure as 0xFFFF.
ParadigmValue CRuParadigm::DefinePartParadigm(const char* participle, GRAMINFO* gram) {
  if (!dict_->is_open() || !participle) return 0xFFFF;
  char lower[kMaxWord + 1];
  std::size_t len;
  unsigned char caps;
  if (!LowerWord(participle, lower, len, caps)) return 0xFFFF;
  RuLexeme lex;
  if (!lexemes_->Find(*dict_, std::string_view(lower, len), GmSet{kPRTF}, -1, GmSet(), auto_rus_ != 0, lex))
    return 0xFFFF;
  PutLexeme(*dict_, lex, gram);
  return MakeParadigm(static_cast<short>(lex.para + 1), 0);
}

// Goes by the last two letters, in either case, and needs no open dictionary: мыться and моюсь
// give 1. The ending by itself is too short and gives 0.
short CRuParadigm::IsReflexive(const char* lemma) const {
  if (!lemma) return 0;
  std::size_t n = std::strlen(lemma);
  if (n < 3) return 0;
  unsigned char a = toruansilower(static_cast<unsigned char>(lemma[n - 2]));
  unsigned char b = toruansilower(static_cast<unsigned char>(lemma[n - 1]));
  return a == "с"_c1251 && (b == "я"_c1251 || b == "ь"_c1251) ? 1 : 0;
}

// Takes the endings ый, ий and ой, as in новый, синий and большой, when at least one letter stands
// before them.
short IsRuAdjNormFlex(const char* word) {
  if (!word) return 0;
  std::size_t n = std::strlen(word);
  if (n < 3) return 0;
  unsigned char a = toruansilower(static_cast<unsigned char>(word[n - 2]));
  unsigned char b = toruansilower(static_cast<unsigned char>(word[n - 1]));
  if (b != "й"_c1251) return 0;
  return a == "ы"_c1251 || a == "и"_c1251 || a == "о"_c1251 ? 1 : 0;
}

// --- CDeParadigm, CFrParadigm ---------------------------------------------

CEnParadigm::CEnParadigm() = default;
CEnParadigm::~CEnParadigm() = default;
CDeParadigm::CDeParadigm() = default;
CDeParadigm::~CDeParadigm() = default;
CFrParadigm::CFrParadigm() = default;
CFrParadigm::~CFrParadigm() = default;
