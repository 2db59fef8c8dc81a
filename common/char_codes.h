#pragma once

// Class letters, delimiter classes and grammar letters above 0x7F that the
// word record, the rule tables and the grammar text share. They are bytes
// of Windows-1251 and are compared as unsigned char everywhere.

#include "common/cp_literal.h"

namespace zq {

using namespace zq::literals;

// Word classes.
inline constexpr unsigned char kClsUnknownCapital = "Й"_c1251;  // a capitalised word not in the dictionary (0xC9)

// Class letters that the source-word attributes give.
inline constexpr unsigned char kClsAdverbialParticiple = "д"_c1251;  // 0xE4
inline constexpr unsigned char kClsPredicate = "Я"_c1251;            // a predicative word (0xDF)
inline constexpr unsigned char kClsInsertedWord = "Ы"_c1251;         // a parenthetic word (0xDB)

// Delimiter classes.
inline constexpr unsigned char kClsOpenQuote = "х"_c1251;   // an opening quotation mark or apostrophe (0xF5)
inline constexpr unsigned char kClsCloseQuote = "у"_c1251;  // the matching closing one (0xF3)

// Case letters of the grammar text, in the order of the cases.
inline constexpr unsigned char kCaseNominative = "И"_c1251;     // 0xC8
inline constexpr unsigned char kCaseGenitive = "Р"_c1251;       // 0xD0
inline constexpr unsigned char kCaseDative = "Д"_c1251;         // 0xC4
inline constexpr unsigned char kCaseAccusative = "В"_c1251;     // 0xC2
inline constexpr unsigned char kCaseInstrumental = "Т"_c1251;   // 0xD2
inline constexpr unsigned char kCasePrepositional = "П"_c1251;  // 0xCF
inline constexpr unsigned char kCaseLetters[6] = {kCaseNominative, kCaseGenitive,   kCaseDative,
                                                  kCaseAccusative, kCaseInstrumental, kCasePrepositional};

// Grammar-text letters above 0x7F (besides the case letters).
inline constexpr unsigned char kGramLetterNa = "н"_c1251;      // nouns taking на (0xED)
inline constexpr unsigned char kGramLetterStatic = "г"_c1251;  // a static verb (0xE3)
inline constexpr unsigned char kGramLetterDe = "д"_c1251;      // a verb flag (0xE4)

static_assert(kClsUnknownCapital == 0xC9 && kClsOpenQuote == 0xF5 && kClsCloseQuote == 0xF3);
static_assert(kCaseNominative == 0xC8 && kCasePrepositional == 0xCF);

}  // namespace zq
