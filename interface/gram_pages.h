#pragma once

// The word pages of the grammar sheet (noun, verb, adjective) and its
// semantics page. A word page maps check boxes to GRAMINFO bits by a table
// of rows: a "form" row only for the classes of word forms (a noun form, a
// verb form, an adjective form), an "all" row for every class of the page,
// a "lexical" row only for the dictionary form of an adjective. A few
// controls are not one bit (gender radios, the person, "Краткая" and
// "Синтетические формы" of the adjective) and are read and written by the
// page's own code. Check boxes that contradict each other clear each other
// at once (the rules), and typed grammar text presets a few of them.

#include <vector>

#include "interface/gram_dlg.h"

namespace zqwin {

// Where a bit row of a word page applies.
enum class GramRowScope : unsigned char {
  kForm,     // word-form classes only
  kAll,      // every class of the page
  kLexical,  // the dictionary form only (class 'A' of the adjective page)
};

// One check box of a word page that is one grammar bit.
struct GramBitRow {
  int control;
  const char* caption;  // Windows-1251
  GramRowScope scope;
  zq::GramBit bit;
  bool hidden = false;
};

// The bit rows of each page, in control order (the tests walk them).
ZQWIN_API const std::vector<GramBitRow>& NounBitRows();
ZQWIN_API const std::vector<GramBitRow>& VerbBitRows();
ZQWIN_API const std::vector<GramBitRow>& AdjectiveBitRows();
// The semantics page: control and SEMANTICS bit.
struct SemanticsRow {
  int control;
  const char* caption;
  unsigned bit;
  bool hidden;
};
ZQWIN_API const std::vector<SemanticsRow>& SemanticsRows();

// What the three word pages share: the word, lemma and grammar text edits,
// the paradigm number with its spin control, and the bit table.
class ZQWIN_API WordGramPage : public CGramDlg {
 public:
  WordGramPage(const GramSheetRecord& record, unsigned char pageClass, ParadigmService& paradigms,
               const TextCatalog* texts, const std::vector<GramBitRow>& rows);
  void OnActive() override;
  void OnLeave() override;

 protected:
  bool OnEvent(const DialogEvent& event) override;
  // Whether the page's class is one of word forms.
  virtual bool FormClass() const = 0;
  bool RowApplies(const GramBitRow& row) const;
  void LoadControls() override;
  void SaveControls() override;
  // What a page does beyond its bit rows.
  virtual void LoadSpecial() {}
  virtual void SaveSpecial() {}
  // A check box the user ticked or unticked: the page's rules.
  virtual void Rules(int id, bool on) = 0;
  // Typed grammar text presets check boxes before it is read.
  virtual void TypedPresets(const std::string& text) = 0;
  // Construction steps shared by the pages, after their own presets.
  void Initialise();
  void Parse();
  void AddCommon();
  void AddRows();
  // Radio groups: ticking one clears the others.
  void AddRadio(std::vector<int> group);
  // Gender radios (neuter first, ticked) and person check boxes.
  void AddGenderAndPerson(const int gender[3], const int person[3]);
  void RefreshParadigm();
  // Gender radios (neuter, masculine, feminine) and persons (1st, 2nd, 3rd).
  void LoadGender(const int ids[3]);
  void SaveGender(const int ids[3]);
  void LoadPerson(const int ids[3]);
  void SavePerson(const int ids[3]);

  const std::vector<GramBitRow>& rows_;
  std::vector<std::vector<int>> radios_;
};

class ZQWIN_API NounGramPage : public WordGramPage {
 public:
  NounGramPage(const GramSheetRecord& record, unsigned char pageClass, ParadigmService& paradigms,
               const TextCatalog* texts);
  int TemplateId() const override { return 1229; }
  std::string Caption() const override;

 protected:
  bool FormClass() const override;
  void LoadSpecial() override;
  void SaveSpecial() override;
  void Rules(int id, bool on) override;
  void TypedPresets(const std::string& text) override;
};

class ZQWIN_API VerbGramPage : public WordGramPage {
 public:
  VerbGramPage(const GramSheetRecord& record, unsigned char pageClass, ParadigmService& paradigms,
               const TextCatalog* texts);
  int TemplateId() const override { return 1238; }
  std::string Caption() const override;
  void OnLeave() override;

 protected:
  bool FormClass() const override;
  void LoadSpecial() override;
  void SaveSpecial() override;
  void Rules(int id, bool on) override;
  void TypedPresets(const std::string& text) override;
};

class ZQWIN_API AdjGramPage : public WordGramPage {
 public:
  AdjGramPage(const GramSheetRecord& record, unsigned char pageClass, ParadigmService& paradigms,
              const TextCatalog* texts);
  int TemplateId() const override { return 2229; }
  std::string Caption() const override;

 protected:
  bool FormClass() const override;
  void LoadSpecial() override;
  void SaveSpecial() override;
  void Rules(int id, bool on) override;
  void TypedPresets(const std::string& text) override;

 private:
  void QualitativeChanged(bool on);
};

// The semantics page: the classes of the SEMANTICS word, written after the
// '%' of the caller's grammar text.
class ZQWIN_API SemanticsPage : public CGramDlg {
 public:
  SemanticsPage(const GramSheetRecord& record, unsigned char pageClass, ParadigmService& paradigms,
                const TextCatalog* texts);
  int TemplateId() const override { return 1233; }
  std::string Caption() const override;
  void OnActive() override;
  void OnLeave() override {}

 protected:
  bool OnEvent(const DialogEvent& event) override;

 private:
  void ParseSemantics();
  bool WriteSemantics();
};

// Control ids of the word pages used by name in code and tests.
enum WordPageControl : int {
  kNounSingular = 1842,
  kNounPlural = 1843,
  kNounSingularOnly = 1861,
  kNounPluralOnly = 1862,
  kVerbPerfective = 1911,
  kVerbPerfectiveOnly = 1901,
  kVerbImperfectiveOnly = 1902,
  kVerbReflexive = 1915,
  kVerbReflexiveOnly = 1906,
  kVerbNonReflexiveOnly = 1907,
  kAdjShort = 1117,
  kAdjQualitative = 2866,
  kAdjComparative = 1110,
  kAdjSuperlative = 1114,
  kAdjSynthetic = 2873,
  kAdjFullOnly = 2862,
  kAdjShortOnly = 2861,
  kSemText = 1813,
};

}  // namespace zqwin
