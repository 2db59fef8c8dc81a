#pragma once

// The morphology kernel's paradigm classes. CRuParadigm builds every Russian
// word form of the system over the OpenCorpora dictionary (kernel/ru_dict.h):
// the noun in its case, the adjective in agreement, the verb in its person,
// tense and gender, participles and pronouns, and the paradigm pages'
// candidate lists. CDeParadigm and CFrParadigm are the German and French
// parts that their generators carry; they hold no data.
//
// Text is Windows-1251. The form builders work in place: `base` and `out`
// may be the same buffer, which must hold kParadigmBufSize bytes (the word
// record's translation buffer); a form that would not fit leaves it
// unchanged and the builder answers null.
//
// Arguments as the generator passes them: gender 0 neuter, 1 masculine,
// 2 feminine (3, both, counts as masculine); number 0 singular, 1 plural;
// case 0 nominative, 1 genitive, 2 dative, 3 accusative, 4 instrumental,
// 5 prepositional (x_case of a case set); tense 0 present, 1 past, 2 future,
// 3 imperative (person 0: the infinitive); aspect 0 imperfective,
// 1 perfective.
//
// The paradigm value: the paradigm number in the low 16 bits (the
// OpenCorpora paradigm number plus one, so that 0 stays "not yet defined"),
// the base in the high 16 bits (always 0: the stem is the lemma's own); in a
// GRAMINFO the number sits in word 3 bits 8-23 (#number:base in grammar
// text). A number with bit 15 set is a pattern code of SetParadigmInfo.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/graminfo.h"
#include "kernel/kernel_api.h"

namespace zq::kern {
class RuDict;
struct RuLexeme;
class RuMorphData;
class RuLexemeCache;
}  // namespace zq::kern

// The size of every buffer a builder writes.
inline constexpr std::size_t kParadigmBufSize = 255;
// The forms of one paradigm page.
inline constexpr int kParaFormCount = 28;
// The size of the buffer GetAllAddForms fills.
inline constexpr std::size_t kAddFormsBufSize = 20000;
// The folder under the dictionary folder that holds the Russian data.
inline constexpr const char* kRuMorphFolder = "ru-morph";

// agr_flags bits that the verb builder reads.
inline constexpr unsigned kVerbReflexive = 0x01;    // the form takes -ся
inline constexpr unsigned kVerbConditional = 0x02;  // past form and " бы"
inline constexpr unsigned kVerbQuestion = 0x10;     // " ли" follows

// GetVerbAttrForm's class for the adverbial participle.
inline constexpr unsigned char kAdverbialParticiple = 0xE4;

// One analysis of a word form: its lemma, the system's class letter of its
// part of speech and its grammar (the paradigm in word 3).
struct RuWordAnalysis {
  char lemma[kParadigmBufSize];
  char cls;
  GRAMINFO gram;
};

// What the paradigm classes of all three languages share.
class ZQKERN_API CParadigm {
 public:
  CParadigm();
  virtual ~CParadigm();
  CParadigm(const CParadigm&) = delete;
  CParadigm& operator=(const CParadigm&) = delete;

  // Builds the form of `base` that `gram` describes (case, number, gender,
  // tense, person); null when the language has no paradigms here.
  virtual const char* GenFlex(const char* base, char* out, GRAMINFO* gram);

  // Gender of the grammar after DefineParadigm: 0 neuter or none,
  // 1 masculine (also for both), 2 feminine.
  short GetGender1(const GRAMINFO* gram) const;
  // A pattern code of the table in kernel/ru_pattern_codes.h and its value,
  // or a paradigm value, into word 3 of `gram` for the next form call.
  void SetParadigmInfo(GRAMINFO* gram, std::uint16_t code, std::uint16_t value);
  void SetParadigmInfo(GRAMINFO* gram, ParadigmValue value);

  // The paradigm pages: the forms of the current candidate by row (see
  // kernel/ru_page_forms.h); empty text when the form does not exist.
  const char* GetParaForm(int index, char* out);
  // The form the user gives for a row (null: the form does not exist).
  void SetParaForm(int index, const char* text);
  // Non-zero when the current candidate has a form in the row.
  short IsPartExist(int index) const;
  // The index of the current candidate and the candidates' grammar.
  int GetCurrentCandidate() const { return current_; }
  int GetCandidateCount() const { return candidate_count_; }
  const GRAMINFO* GetCandidateGram(int index) const;

 protected:
  static constexpr int kMaxCandidates = 16;
  // The forms of the pages, made when a page is first filled or edited:
  // only the paradigm pages use them, and a translation makes a paradigm
  // of each language without ever showing one (14 KB of zeroed pages each).
  struct PageForms {
    char forms[kParaFormCount][kParadigmBufSize] = {};
    char userForms[kParaFormCount][kParadigmBufSize] = {};
  };
  PageForms& Pages();
  // The built form of a row, empty before any page was filled.
  const char* BuiltForm(int row) const { return pages_ != nullptr ? pages_->forms[row] : ""; }
  std::unique_ptr<PageForms> pages_;
  // Forms the user set: 0 as built, 1 replaced by the user's form, 2 removed.
  unsigned char user_state_[kParaFormCount] = {};
  GRAMINFO candidates_[kMaxCandidates] = {};
  int candidate_count_ = 0;
  int current_ = -1;
};

class ZQKERN_API CRuParadigm : public CParadigm {
 public:
  CRuParadigm();
  ~CRuParadigm() override;

  const char* GenFlex(const char* base, char* out, GRAMINFO* gram) override;
  // Maps the Russian data of the dictionary folder (its ru-morph folder, or
  // the folder itself when it holds the files); non-zero when ready. On
  // failure the message names the missing or damaged file and goes to the
  // user through the message sink. `auto_rus` 0 turns off the guessing of
  // paradigms for words the dictionary lacks.
  virtual short OpenParadigm(const char* dics_path, short auto_rus);
  virtual void CloseParadigm();
  // The first analysis of a word form: lemma into `lemma`
  // (kParadigmBufSize bytes), grammar into `gram`; the number of analyses,
  // 0 when the word is unknown.
  virtual short FindFlex(const char* word, char* lemma, GRAMINFO* gram);
  // Every analysis of a word form, at most `max`; guessed from the ending
  // when the dictionary lacks the word (and guessing is on).
  virtual short FindSrcFlex(const char* word, RuWordAnalysis* out, short max);

  bool IsOpen() const;
  // The message of the last failed open.
  const std::string& LastError() const { return error_; }

  // The paradigm of a lemma: for 'N' `extra` is the gender (as above), for
  // 'V' the address of the word's agr_aspect byte (set to 1 for a
  // perfective verb, 0 otherwise), else unused. Fills `gram` (paradigm,
  // gender, animacy, aspect) and returns the paradigm value, kNoParadigm
  // when there is none.
  ParadigmValue DefineParadigm(const char* lemma, char cls, GRAMINFO* gram, std::intptr_t extra);
  ParadigmValue DefineAdjParadigm(const char* lemma, GRAMINFO* gram);
  // The paradigm of a participle (masculine nominative singular); 0xFFFF
  // when none.
  ParadigmValue DefinePartParadigm(const char* participle, GRAMINFO* gram);

  const char* GetNounForm(const char* base, char* out, GRAMINFO* gram, short gender, short number,
                          short case_index);
  const char* GetAdjForm(const char* base, char* out, GRAMINFO* gram, short gender, short number,
                         short case_index, short reserved1, short reserved2);
  const char* GetAdjShortForm(const char* base, char* out, short number, unsigned char gender);
  const char* GetPartShortForm(const char* base, char* out, short number, unsigned char gender);
  // The simple comparative (красивее, лучше); null when there is none.
  const char* GetAdjCompForm(const char* base, char* out);
  // With a null `out`, the form is in a kernel buffer that has room for one
  // more character.
  const char* GetVerbForm(const char* base, char* out, GRAMINFO* gram, short aspect, short flags,
                          short person, short number, short tense, short gender);
  // cls kAdverbialParticiple: the adverbial participle (present for an
  // imperfective verb, past for a perfective one); any other class: the
  // participle, passive when `voice` is 1, past when `tense` is 1, in its
  // masculine nominative singular.
  const char* GetVerbAttrForm(const char* base, char* out, GRAMINFO* gram, short aspect, unsigned char cls,
                              short voice, short tense, short reserved1, short reserved2, short reserved3);
  // Personal, reflexive, interrogative and other pronouns; `aspect` 1 asks
  // for the form after a preposition (него). Null when the base is no
  // pronoun.
  const char* GetPronForm(const char* base, char* out, short person, short gender, short number,
                          short case_index, short aspect);
  const char* AdjToAdv(const char* base, char* out);

  // Non-zero when the lemma is a reflexive verb (ends in -ся or -сь).
  short IsReflexive(const char* lemma) const;
  // The candidate paradigms of a lemma for the paradigm pages: mode 3
  // counts them (-1 none), 4 takes the first, 1 and 2 step forwards and
  // backwards, 0 gives the current one; modes 0, 1, 2 and 4 answer the
  // paradigm value and put the paradigm into `gram`. `flags` 0x40000 asks
  // for perfective verbs, 0x20000 for imperfective ones.
  std::int32_t GetParadigmForms(int mode, ParadigmValue value, const char* lemma, char cls, GRAMINFO* gram,
                                std::uint32_t flags);
  // The rows the user changed, one line each ("row form", "row -" for a
  // removed form), into `buffer` of kAddFormsBufSize bytes; `index` -1 for
  // every row, else that row alone. The number of lines.
  int GetAllAddForms(int index, char* buffer);

 private:
  bool Resolve(const char* base, const GRAMINFO* gram, int family, zq::kern::RuLexeme& lex) const;
  const char* Emit(const zq::kern::RuLexeme& lex, int form, const char* base, char* out, const char* tail = "");
  void FillPageForms(const char* lemma);

  // The open data, shared with the other paradigms open on the same files.
  std::shared_ptr<const zq::kern::RuMorphData> data_;
  // The dictionary of data_, or an empty one that is not open.
  const zq::kern::RuDict* dict_;
  // The lexemes found in dict_; a memo, so the const builders fill it too.
  std::unique_ptr<zq::kern::RuLexemeCache> lexemes_;
  short auto_rus_ = 1;
  std::string error_;
  char lemma_[kParadigmBufSize] = {};
  char page_cls_ = 0;
  char verb_buf_[kParadigmBufSize + 1] = {};
};

// English words have no generated paradigms; the object holds the forms the
// paradigm pages show and the user edits for an English word.
class ZQKERN_API CEnParadigm : public CParadigm {
 public:
  CEnParadigm();
  ~CEnParadigm() override;
};

class ZQKERN_API CDeParadigm : public CParadigm {
 public:
  CDeParadigm();
  ~CDeParadigm() override;
};

class ZQKERN_API CFrParadigm : public CParadigm {
 public:
  CFrParadigm();
  ~CFrParadigm() override;
};

// Non-zero when the text ends in an adjective's dictionary-form ending
// (-ый, -ий, -ой).
ZQKERN_API short IsRuAdjNormFlex(const char* word);
