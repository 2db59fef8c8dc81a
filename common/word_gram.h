#pragma once

// Objects that carry the grammar of a word: CGramInfo holds a GRAMINFO and a
// SEMANTICS with the accessors the engine and the dialogs use; CWordGram adds
// the word itself.

#include "common/graminfo.h"
#include "common/sc_object.h"
#include "common/sc_string.h"
#include "common/zqcommon_api.h"

// The grammar and semantic classes of one word form, cleared when made.
class ZQCOMMON_API CGramInfo : public SCObject {
 public:
  CGramInfo();
  ~CGramInfo() override;

  void ClearAllGramInfo();
  void ClearGramInfo();
  void ClearSemantics();
  // Copy the argument in; a null argument changes nothing.
  void SetGramInfo(const GRAMINFO* gram);
  void SetSemantics(const SEMANTICS* sem);

  GRAMINFO& G() { return m_GramInfo; }
  GRAMINFO* GetGramInfo() { return &m_GramInfo; }
  SEMANTICS& S() { return m_Semantics; }
  SEMANTICS* GetSemantics() { return &m_Semantics; }

  // Word 3 from a paradigm value: number = its low 16 bits, base = its bits
  // 16-23, and the flag character.
  void SetParadigmInfo(ParadigmValue value, char flag);
  // Word 3 from a number, a base (its low 8 bits) and the flag character.
  void SetParadigmInfo(short number, short base, char flag);
  // The paradigm value of word 3, the base byte taken as signed.
  ParadigmValue MakeParadigm() const;

  // 1 when the verb is perfective: the aspect-only bits, then the perfective
  // form, then the not-perfective flag decide, the later winning.
  short IsPerfective() const;
  // 1 when reflexive or reflexive-only is set.
  short IsReflexive() const;
  // 0 singular, 1 plural, 2 both.
  short GetNumber() const;
  // 0 singular, 1 plural, 2 both, respecting singular-only and plural-only;
  // any other value changes nothing.
  void SetNumber(short number);
  // Adds gender bits: 0 neuter, 1 masculine, 2 feminine, 3 masculine and
  // feminine; any other value changes nothing.
  void SetGender(short gender);
  // Masculine + 2 x feminine: 0 none or neuter, 1, 2, 3 both.
  short GetGender() const;
  // As GetGender, with both returned as masculine.
  short GetGender1() const;
  // The class letter set from the source-word attributes.
  char GetSyn() const;
  short GetPerson() const;
  // The case set and the second governed case set.
  char GetCase() const;
  char GetCase2() const;
  short GetTensePast() const;
  short GetTensePresent() const;
  short GetTenseFuture() const;

  GRAMINFO m_GramInfo;
  SEMANTICS m_Semantics;
};

// A word with its grammar.
class ZQCOMMON_API CWordGram : public CGramInfo {
 public:
  CWordGram();
  ~CWordGram() override;

  SCString& GetWord() { return m_Word; }
  void SetWord(const SCString& word);
  void SetWord(const char* word);

  SCString m_Word;
};
