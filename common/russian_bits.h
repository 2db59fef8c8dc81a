#pragma once

// The grammar of a Russian word (`gram`): the target word into Russian, as
// its translation's grammar and the morphology give it, and the source word
// out of Russian, where the rule passes also mark in it what the target
// generator needs (articles, negation, the part of the translation to take).
// One name per bit that the rules and the generators read or set; each name
// gives the letters that write it for a word of its class, and the laid-out
// meaning of common/graminfo.h where the bit has one. A flag whose meaning
// the dictionaries give only as a letter is named after its letter.

#include "common/cp_literal.h"
#include "common/word_bits.h"

namespace zq::ru {

using Bit = RecordBit<GramRecord::kRussian>;
using Field = RecordField<GramRecord::kRussian>;

inline constexpr Bit kSingular{kGrSingular, 'N', "S"};
inline constexpr Bit kPlural{kGrPlural, 'N', "P"};
inline constexpr Bit kPluralOnly{kGrPluralOnly, 'N', "-S"};  // a noun without singular forms
inline constexpr Bit kAnimate{kGrAnimate, 'N', "@"};
inline constexpr Bit kTransitive{kGrTransitive, 'V', "T"};
inline constexpr Bit kPerfective{kGrPerfective, 'V', "e"};  // perfective aspect of this form
inline constexpr Bit kPassive{kGrPassive, 'V', "V"};
inline constexpr Bit kImperative{kGrImperative, 'V', "!"};
inline constexpr Bit kReflexive{kGrReflexive, 'V', "r"};
inline constexpr Bit kHasArticle{kGrFlagT, 'N', "T"};  // `T`: the noun's article is settled (out of Russian)
inline constexpr Bit kNoArticle{kGrFlagNotT, 'N', "-T"};  // `-T`: the noun takes no article (out of Russian)
inline constexpr Bit kPerfectiveOnly{kGrPerfectiveOnly, 'V', "E"};
inline constexpr Bit kImperfectiveOnly{kGrImperfectiveOnly, 'V', "-E"};
inline constexpr Bit kReflexiveOnly{kGrReflexiveOnly, 'V', "R"};
inline constexpr Bit kNonReflexiveOnly{kGrNonReflexiveOnly, 'V', "X"};
// a verb of place, not of motion (в доме, not в дом)
inline constexpr Bit kStaticVerb{kGrStaticVerb, 'V', W1251<"г">.data()};
// `n` of verbs, `I` of pronouns: an empty singular pronoun is "it"
inline constexpr Bit kSubjectIt{GramBit{2, 7}, 'V', "n"};
inline constexpr Bit kFlagX{GramBit{4, 0}, 'N', "x"};  // `x`
inline constexpr Bit kFlagZ{GramBit{4, 2}, 'N', "z"};  // `z`
inline constexpr Bit kFlagSmallI{GramBit{4, 3}, 'N', "i"};  // `i` of nouns
// `g`: the translation's g part (the -ing form); English: no plural, a perfect participle, a verbal noun's stem
inline constexpr Bit kGerund{GramBit{4, 5}, 'N', "g"};
inline constexpr Bit kNotGerund{GramBit{4, 6}, 'N', "-g"};  // `-g` of nouns
inline constexpr Bit kNegation{GramBit{4, 7}, 'A', "K"};  // `K`: negated
inline constexpr Bit kFlagSmallW{GramBit{4, 15}, 'N', "w"};  // `w`
inline constexpr Bit kQuestion{GramBit{4, 16}, 'V', "?"};  // `?`
inline constexpr Bit kIntransitive{kGrIntransitive, 'V', "I"};
inline constexpr Bit kNoPassive{GramBit{4, 19}, 'V', "-V"};  // `-V`
inline constexpr Bit kFlagSmallO{GramBit{4, 21}, 'V', "o"};  // `o` of verbs
inline constexpr Bit kVerbNotGerund{GramBit{4, 22}, 'V', "-g"};  // `-g` of verbs
inline constexpr Bit kFlagSmallL{GramBit{4, 23}, 'V', "l"};  // `l` of verbs
// `A`: a substantivised adjective; a word whose translation reads as an adjective
inline constexpr Bit kAdjectiveReading{kGrSubstAdjective, 'N', "A"};
inline constexpr Bit kNounReading{kGrUsedAsNoun, 'V', "N"};  // `N`: may be read as a noun
inline constexpr Bit kAdverbReading{GramBit{4, 26}, 'N', "D"};  // `D`: may be read as an adverb
inline constexpr Bit kFlagO{GramBit{4, 27}, 'V', "O"};  // `O` of verbs, `p` of adjectives
inline constexpr Bit kGovernsInfinitive{kGrInfGovern, 'V', "b"};  // `b`
inline constexpr Bit kNoInfinitive{kGrNoInfGovern, 'V', "-b"};  // `-b`
inline constexpr Bit kFlagL{GramBit{4, 31}, 'V', "L"};  // `L`
inline constexpr Bit kFlagSmallC{GramBit{5, 1}, 'N', "c"};  // `c`
inline constexpr Bit kThatClause{GramBit{5, 3}, 'V', "J"};  // `J`
inline constexpr Bit kDativeObject{GramBit{5, 4}, 'V', "d"};  // `d`: takes an indirect object, in the dative
inline constexpr Bit kFlagSmallE{GramBit{5, 5}, 'N', "e"};  // `e` of nouns, `a` of verbs
inline constexpr Bit kFlagSmallP{GramBit{5, 7}, 'V', "p"};  // `p` of verbs
inline constexpr Bit kProperNoun{kGrProperNoun, 'N', "O"};
inline constexpr Bit kAbstractNoun{kGrAbstractNoun, 'N', "a"};
inline constexpr Bit kCollectiveNoun{kGrCollectiveNoun, 'N', "L"};
inline constexpr Bit kUncountable{kGrUncountable, 'N', "U"};
// `f`: takes the definite article (German: weak declension)
inline constexpr Bit kDefinite{GramBit{5, 14}, 'N', "f"};
inline constexpr Bit kIndefinite{GramBit{5, 15}, 'N', "-f"};  // `-f`: takes the indefinite article
inline constexpr Bit kNounFlagSmallP{GramBit{5, 21}, 'N', "p"};  // `p` of nouns
inline constexpr Bit kPrepositionNa{kGrPrepositionNa, 'N', W1251<"н">.data()};  // takes на where others take в
inline constexpr Bit kNounFlagV{GramBit{5, 23}, 'N', "V"};  // `V` of nouns
inline constexpr Bit kFullFormOnly{kGrFullFormOnly, 'A', "-H"};
// `y`: compared by its own forms (-er, -est), not by more and most
inline constexpr Bit kSyntheticComparison{kGrSyntheticComparison, 'A', "y"};
inline constexpr Bit kFlagBefore{GramBit{5, 29}, 'A', "<"};  // `<` of adjectives
inline constexpr Bit kShortForm{kGrShortForm, 'A', "H"};  // `H`: a short (predicative) form
inline constexpr Bit kQualitative{kGrQualitative, 'A', "q"};
inline constexpr Bit kPossessive{kGrPossessive, 'A', "m"};  // German: mixed declension
inline constexpr Bit kRelative{kGrRelative, 'A', "r"};
inline constexpr Bit kComparative{kGrComparative, 'A', "c"};
inline constexpr Bit kSuperlative{kGrSuperlative, 'A', "s"};
inline constexpr Bit kTakesGenitive{GramBit{6, 14}, 'N', W1251<"&Р">.data()};  // `&Р`
inline constexpr Bit kTakesDative{GramBit{6, 15}, 'N', W1251<"&Д">.data()};  // `&Д`
inline constexpr Bit kTakesInstrumental{GramBit{6, 17}, 'N', W1251<"&Т">.data()};  // `&Т`

inline constexpr Field kCases{kGrCaseSet};               // the cases the form may stand in
inline constexpr Field kGovernedCases{kGrGovern1};       // `C`: the cases the word governs
inline constexpr Field kSecondGovernedCases{kGrGovern2}; // `:` after `C`: its second governed cases
// `&` and a lower-case Russian letter: the preposition the word governs, by
// its first letter, or that it is.
inline constexpr Field kPrepositionLetter{kGrAmpLetter};
// `&` and a number: which preposition of that letter and case it takes.
inline constexpr Field kPrepositionNumber{kGrAmpNumber};

// The preposition letter as a byte; 0 for a missing word.
inline unsigned char PrepositionLetter(const in_word* w) {
  return static_cast<unsigned char>(Get(w, kPrepositionLetter));
}

// Every name above, for the checks that walk them.
inline constexpr Bit kNamed[] = {
    kSingular, kPlural, kPluralOnly, kAnimate, kTransitive, kPerfective, kPassive, kImperative, kReflexive,
    kHasArticle, kNoArticle, kPerfectiveOnly, kImperfectiveOnly, kReflexiveOnly, kNonReflexiveOnly, kStaticVerb,
    kSubjectIt, kFlagX, kFlagZ, kFlagSmallI, kGerund, kNotGerund, kNegation, kFlagSmallW, kQuestion, kIntransitive,
    kNoPassive, kFlagSmallO, kVerbNotGerund, kFlagSmallL, kAdjectiveReading, kNounReading, kAdverbReading, kFlagO,
    kGovernsInfinitive, kNoInfinitive, kFlagL, kFlagSmallC, kThatClause, kDativeObject, kFlagSmallE, kFlagSmallP,
    kProperNoun, kAbstractNoun, kCollectiveNoun, kUncountable, kDefinite, kIndefinite, kNounFlagSmallP,
    kPrepositionNa, kNounFlagV, kFullFormOnly, kSyntheticComparison, kFlagBefore, kShortForm, kQualitative,
    kPossessive, kRelative, kComparative, kSuperlative, kTakesGenitive, kTakesDative, kTakesInstrumental,
};

}  // namespace zq::ru
