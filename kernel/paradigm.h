#pragma once

// The paradigm objects of the morphology kernel: what the engine's Russian
// finder and its generators carry as a base part, and what the paradigm
// pages of the interface ask for the forms of a word.
//
// This is the kernel without its data: a Russian paradigm object opens
// without reading anything and knows no paradigm, so every word is left in
// the form it was given. The paradigm data, the form builders and the
// paradigm-page calls come with the kernel proper.

#include <cstdint>

#include "common/graminfo.h"
#include "kernel/kernel_api.h"

// The result of a paradigm query: a count or value, kNoParadigmResult when
// the word has no paradigm.
using ParadigmResult = std::uint32_t;
inline constexpr ParadigmResult kNoParadigmResult = 0xFFFFFFFFu;

// What every language's paradigm object shares.
class ZQKERNEL_API CParadigm {
 public:
  CParadigm() = default;
  CParadigm(const CParadigm&) = delete;
  CParadigm& operator=(const CParadigm&) = delete;
  virtual ~CParadigm();
};

// Russian paradigms: opened with the dictionary folder before the first
// Russian form is built, closed when the generator closes.
class ZQKERNEL_API CRuParadigm : public CParadigm {
 public:
  CRuParadigm() = default;
  ~CRuParadigm() override;

  // Makes the Russian paradigm data ready; non-zero when it is. `folder` is
  // the dictionary folder, `autoRus` the operation's setting of that name.
  virtual short OpenParadigm(const char* folder, short autoRus);
  // Releases the data; harmless when nothing is open, also after a failed open.
  virtual void CloseParadigm();

  // The forms of a word for the paradigm pages: (mode, paradigm value, word,
  // class letter, grammar, flags, output). kNoParadigmResult when the word
  // has no paradigm; writes only into the buffers and records it is given.
  ParadigmResult GetParadigmForms(short mode, ParadigmValue paradigm, const char* word, short cls,
                                  GRAMINFO* gram, std::uint32_t flags, char* out);

  // Whether OpenParadigm succeeded and CloseParadigm has not run since.
  bool IsParadigmOpen() const { return open_; }

 private:
  bool open_ = false;
};

// German and French paradigm parts of the generators into those languages;
// they are only made and destroyed with their owner.
class ZQKERNEL_API CDeParadigm : public CParadigm {
 public:
  ~CDeParadigm() override;
};

class ZQKERNEL_API CFrParadigm : public CParadigm {
 public:
  ~CFrParadigm() override;
};
