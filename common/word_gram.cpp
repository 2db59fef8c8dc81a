/*
 * Keeps the grammar of one word form as packed bits and translates between those bits and small
 * numbers. The getters decode m_GramInfo on every call and nothing is cached, so an edit made
 * directly through G() shows in the next answer. The number and gender setters change single bits,
 * so their outcome can depend on what was already set.
 */
#include "common/word_gram.h"

using zq::GrGet;
using zq::GrPut;
using zq::GrSet;
using zq::GrTest;

CGramInfo::CGramInfo() { ClearAllGramInfo(); }

CGramInfo::~CGramInfo() = default;

void CGramInfo::ClearAllGramInfo() {
  ClearGramInfo();
  ClearSemantics();
}

void CGramInfo::ClearGramInfo() { m_GramInfo = GRAMINFO{}; }

void CGramInfo::ClearSemantics() { m_Semantics = SEMANTICS{}; }

void CGramInfo::SetGramInfo(const GRAMINFO* gram) {
  // A null pointer keeps the old record instead of emptying it; emptying takes ClearGramInfo.
  if (gram) m_GramInfo = *gram;
}

void CGramInfo::SetSemantics(const SEMANTICS* sem) {
  if (sem) m_Semantics = *sem;
}

void CGramInfo::SetParadigmInfo(ParadigmValue value, char flag) {
  GrPut(m_GramInfo, zq::kGrParaNumber, value & 0xFFFFu);
  // For 0x0003000C the number is 12 and the base 3. Bits 24-31 are dropped, so 0x12FF0007 stores
  // base 0xFF.
  GrPut(m_GramInfo, zq::kGrParaBase, (value >> 16) & 0xFFu);
  GrPut(m_GramInfo, zq::kGrParaFlag, static_cast<unsigned char>(flag));
}

void CGramInfo::SetParadigmInfo(short number, short base, char flag) {
  // The cast to uint16_t keeps a negative short from being sign-extended to 32 bits: -25536 goes
  // in as 40000.
  GrPut(m_GramInfo, zq::kGrParaNumber, static_cast<std::uint16_t>(number));
  GrPut(m_GramInfo, zq::kGrParaBase, static_cast<std::uint16_t>(base) & 0xFFu);
  GrPut(m_GramInfo, zq::kGrParaFlag, static_cast<unsigned char>(flag));
}

ParadigmValue CGramInfo::MakeParadigm() const {
  const auto number = static_cast<short>(GrGet(m_GramInfo, zq::kGrParaNumber));
  const auto base = static_cast<signed char>(GrGet(m_GramInfo, zq::kGrParaBase));
  // The :: is required, since the member's own name hides the free function.
  return ::MakeParadigm(number, base);
}

short CGramInfo::IsPerfective() const {
  const bool perfOnly = GrTest(m_GramInfo, zq::kGrPerfectiveOnly);
  const bool imperfOnly = GrTest(m_GramInfo, zq::kGrImperfectiveOnly);
  short result = 0;
  // When both aspect-only bits are set they cancel out and the result stays 0.
  if (perfOnly && !imperfOnly) result = 1;
  if (imperfOnly && !perfOnly) result = 0;
  if (GrTest(m_GramInfo, zq::kGrPerfective)) result = 1;
  if (GrTest(m_GramInfo, zq::kGrNotPerfective)) result = 0;
  return result;
}

short CGramInfo::IsReflexive() const {
  return GrTest(m_GramInfo, zq::kGrReflexive) || GrTest(m_GramInfo, zq::kGrReflexiveOnly) ? 1 : 0;
}

short CGramInfo::GetNumber() const {
  const bool plural = GrTest(m_GramInfo, zq::kGrPlural);
  // The singular bit counts only beside the plural bit; plural-only with singular still reads as
  // 1.
  if (plural && GrTest(m_GramInfo, zq::kGrSingular)) return 2;
  if (plural || GrTest(m_GramInfo, zq::kGrPluralOnly)) return 1;
  return 0;
}

// The singular-only and plural-only bits are read here but never changed, and they block only the
// setting of the opposite bit, not the clearing. On a plural-only word, 0 clears plural yet adds
// no singular, so GetNumber still returns 1.
void CGramInfo::SetNumber(short number) {
  const bool singularOnly = GrTest(m_GramInfo, zq::kGrSingularOnly);
  const bool pluralOnly = GrTest(m_GramInfo, zq::kGrPluralOnly);
  switch (number) {
    case 0:
      zq::GrClear(m_GramInfo, zq::kGrPlural);
      if (!pluralOnly) GrSet(m_GramInfo, zq::kGrSingular);
      break;
    case 1:
      if (!singularOnly) GrSet(m_GramInfo, zq::kGrPlural);
      zq::GrClear(m_GramInfo, zq::kGrSingular);
      break;
    case 2:
      if (!singularOnly) GrSet(m_GramInfo, zq::kGrPlural);
      if (!pluralOnly) GrSet(m_GramInfo, zq::kGrSingular);
      break;
    default:
      break;
  }
}

// Nothing is cleared first: 1 followed by 2 leaves both bits, and GetGender then returns 3.
void CGramInfo::SetGender(short gender) {
  switch (gender) {
    case 0:
      GrSet(m_GramInfo, zq::kGrNeuter);
      break;
    case 1:
      GrSet(m_GramInfo, zq::kGrMasculine);
      break;
    case 2:
      GrSet(m_GramInfo, zq::kGrFeminine);
      break;
    case 3:
      GrSet(m_GramInfo, zq::kGrMasculine);
      GrSet(m_GramInfo, zq::kGrFeminine);
      break;
    default:
      break;
  }
}

short CGramInfo::GetGender() const {
  return static_cast<short>((GrTest(m_GramInfo, zq::kGrMasculine) ? 1 : 0) +
                            (GrTest(m_GramInfo, zq::kGrFeminine) ? 2 : 0));
}

short CGramInfo::GetGender1() const {
  const short gender = GetGender();
  return gender == 3 ? 1 : gender;
}

char CGramInfo::GetSyn() const { return static_cast<char>(GrGet(m_GramInfo, zq::kGrAttrClass)); }

short CGramInfo::GetPerson() const { return static_cast<short>(GrGet(m_GramInfo, zq::kGrPerson)); }

char CGramInfo::GetCase() const { return static_cast<char>(GrGet(m_GramInfo, zq::kGrCaseSet)); }

char CGramInfo::GetCase2() const { return static_cast<char>(GrGet(m_GramInfo, zq::kGrGovern2)); }

// The three tense flags are independent, so more than one of these getters can return 1.
short CGramInfo::GetTensePast() const { return GrTest(m_GramInfo, zq::kGrPast) ? 1 : 0; }

short CGramInfo::GetTensePresent() const { return GrTest(m_GramInfo, zq::kGrPresent) ? 1 : 0; }

short CGramInfo::GetTenseFuture() const { return GrTest(m_GramInfo, zq::kGrFuture) ? 1 : 0; }

CWordGram::CWordGram() = default;

CWordGram::~CWordGram() { m_Word.Empty(); }

void CWordGram::SetWord(const SCString& word) { m_Word = word; }

void CWordGram::SetWord(const char* word) { m_Word = word; }
