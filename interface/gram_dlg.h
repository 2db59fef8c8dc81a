#pragma once

// The common ground of the grammar pages: a page sets the grammar of one
// dictionary word with check boxes instead of grammar text. Every page works
// on the caller's grammar text buffer (a fixed 40-byte field of the word
// builder's entry record): it reads the text into a GRAMINFO and a SEMANTICS
// (StrToGram), shows their bits in its controls, and after every change
// writes the text again (GramToStr) into the caller's buffer. Cancel puts
// back the text the buffer held when the page was made.
//
// A text that would not fit the caller's buffer is refused with a message
// and the change that made it is undone: a cut grammar text reads back as
// another grammar.
//
// The Russian paradigm of the word comes from the morphology kernel through
// a ParadigmService: the engine's paradigm object of the word's language,
// and its candidate paradigms of a lemma (GetParadigmForms: mode 3 counts
// them, 4 takes the first, 1 and 2 step forwards and backwards, 0 gives the
// current one). The pages keep the state of that lookup (count, value, flag
// letter, up to four candidates' forms).

#include <cstdint>
#include <string>
#include <vector>

#include "common/graminfo.h"
#include "interface/dialog_model.h"
#include "interface/zqwin_api.h"

class CParadigm;

namespace zqwin {

class TextCatalog;

// Sizes of the caller's buffers.
inline constexpr std::size_t kGramBufSize = 40;   // grammar text, 39 characters and NUL
inline constexpr std::size_t kClassBufSize = 3;   // class letter, room for a letter and a period
inline constexpr int kGramVariants = 4;           // candidate paradigms whose forms a page keeps
inline constexpr int kGramFormRows = 28;          // forms of one candidate

// What the grammar pages ask of the engine.
class ZQWIN_API ParadigmService {
 public:
  virtual ~ParadigmService();
  // The kernel's paradigm object of a language ("RU", "EN", ...); null
  // when there is none.
  virtual CParadigm* GetParadigm(const char* language) = 0;
  // The kernel's candidate paradigms of a lemma (see above); -1 when none.
  virtual std::int32_t GetParadigmForms(const char* language, short mode, ParadigmValue value, const char* lemma,
                                        short cls, GRAMINFO* gram, std::uint32_t flags) = 0;
};

// The service over the library's translation operation (handle 0).
ZQWIN_API ParadigmService& EngineParadigms();

// What the caller of the grammar sheet gives it. The buffers are the
// caller's and outlive the sheet.
struct GramSheetRecord {
  unsigned char classLetter = 0;  // Windows-1251
  char* classBuffer = nullptr;    // kClassBufSize bytes: each page writes its class letter here when shown
  std::string pair;               // four letters, e.g. "ENRU"
  int controlId = 1161;           // -1 a part of an entry, 0 the entry, 1161 the word builder's word
  int listKind = 0;               // of the word builder: 0 entries, 1 new words, 2 grammar of translation words
  const char* word = nullptr;
  const char* lemma = nullptr;
  char* grammar = nullptr;        // kGramBufSize bytes, the text without a leading '['
  int fromWordBuilder = 1;        // 1 from the word builder and the wizard
};

// The language of the word a sheet is opened for: the pair's first two
// letters for the word builder's source entries, else its last two when
// opened from the word builder, else its first two.
ZQWIN_API std::string GramWordLanguage(const GramSheetRecord& record);

// Control ids the word and paradigm pages share.
enum GramControl : int {
  kGramWord = 1873,
  kGramLemma = 1871,
  kGramText = 1872,
  kGramParadigm = 1237,
  // The spin control beside the paradigm number: a change "-1" or "1"
  // steps to the neighbouring candidate paradigm.
  kGramSpin = 1930,
  kGramSave = 1971,
};

// The paradigm state of a page.
struct ParadigmState {
  std::int32_t count = -1;              // candidates of the lemma, -1 none
  ParadigmValue value = kNoParadigm;    // number low, base high 16 bits
  char flag = 0;                        // flag letter, 0 none
  std::string forms[kGramVariants][kGramFormRows];
  bool present[kGramVariants][kGramFormRows] = {};
};

// The base of all the grammar sheet's pages.
class ZQWIN_API CGramDlg : public DialogModel {
 public:
  CGramDlg(const GramSheetRecord& record, unsigned char pageClass, ParadigmService& paradigms,
           const TextCatalog* texts);
  ~CGramDlg() override;

  std::vector<DialogControl> Controls() const override { return controls_; }

  // The page became the shown one, and the shown one goes away.
  virtual void OnActive() = 0;
  virtual void OnLeave() = 0;
  // The sheet's Cancel: the caller's buffer gets back the text it held when
  // the page was made.
  void RestoreOriginal();

  unsigned char pageClass() const { return class_; }
  const std::string& wordLanguage() const { return wordLanguage_; }
  bool russianWord() const { return russian_; }
  const GRAMINFO& gram() const { return gram_; }
  const SEMANTICS& semantics() const { return sem_; }
  const ParadigmState& paradigm() const { return para_; }
  const std::string& original() const { return original_; }
  // The last text refused because it did not fit, or empty.
  const std::string& refusedText() const { return refused_; }

  // Whether a check box is ticked.
  bool Checked(int id) const;
  bool Enabled(int id) const;

 protected:
  // Controls.
  DialogControl& Add(int id, ControlKind kind, const char* caption);
  DialogControl* Find(int id);
  const DialogControl* Find(int id) const;
  void SetCheck(int id, bool on);
  void Enable(int id, bool on);
  void Show(int id, bool on);
  void SetValue(int id, const std::string& value);
  const char* Text(int control, const char* builtIn) const;
  // The paradigm display, its spin control and "Сохранить" of a page that
  // shows the paradigm.
  void AddParadigmControls();
  // Called from the word builder, the page neither saves nor steps through
  // paradigms: the builder owns the word.
  void LockForWordBuilder();
  // Tells the user why an input was not taken, under the page's caption.
  void WarnRefused(const std::string& text) const;

  // Grammar text: the caller's text without a leading '['.
  std::string CallerText() const;
  // Writes the text into the caller's buffer; false (and a message) when it
  // does not fit.
  bool WriteCaller(const std::string& text);
  // Reads the caller's text into the grammar (clearing it first).
  void ParseText(const std::string& text);
  // Controls to grammar to text; false when the text does not fit (the
  // grammar and the controls are put back as they were).
  bool Rebuild();
  // The class letter the grammar text is read and written with when the
  // page's own has no letters in the text.
  void TextClass(unsigned char pageLetter);
  virtual void LoadControls() {}
  virtual void SaveControls() {}

  // The paradigm lookup of the lemma with the mode; fills para_ and, with a
  // paradigm found, the paradigm fields of gram_.
  void Lookup(short mode);
  // Whether the lemma can be looked up at all.
  bool Lookable() const;
  std::uint32_t LookupFlags() const;
  // The paradigm display of static 1237.
  std::string ParadigmText() const;
  // Copies the paradigm fields of word 3 from `from` into `to`.
  static void CopyParadigmFields(const GRAMINFO& from, GRAMINFO& to);
  // The caller's text has a '#' with a digit 1-9 after it.
  static bool HasParadigmMark(const std::string& text);
  void ResetParadigm();
  // Takes the paradigm value and flag letter of the grammar just read.
  void ParadigmFromGram();
  CParadigm* Kernel() const;
  void WriteClassLetter();

  GramSheetRecord record_;
  unsigned char class_;
  ParadigmService& paradigms_;
  const TextCatalog* texts_;
  std::string wordLanguage_;
  bool russian_ = false;
  bool paradigmAllowed_ = true;
  std::string loadWord_;       // the word the candidates are loaded with
  std::string original_;       // the caller's text when the page was made
  std::string working_;        // the working copy
  char code_ = 0;              // part-of-speech code of the grammar side
  GRAMINFO gram_{};            // the grammar of the word's side
  GRAMINFO kept_{};            // the kept copy
  SEMANTICS sem_{};
  ParadigmState para_;
  bool perfective_ = false;    // "Сов. вида", for the verb lookup
  std::string refused_;
  std::vector<DialogControl> controls_;
};

}  // namespace zqwin
