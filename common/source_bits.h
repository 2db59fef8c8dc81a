#pragma once

// The grammar of a source word: what an English, German or French word that
// is translated into Russian carries in `src_gram`, as the grammar text of
// its dictionary entry gives it and as the rule passes settle it. One name
// per bit that the rules and the generators read or set; each name gives
// the letters that write it for a word of its class, and the laid-out
// meaning of common/graminfo.h where the bit has one. A flag whose meaning
// the dictionaries give only as a letter is named after its letter.

#include "common/cp_literal.h"
#include "common/word_bits.h"

namespace zq::src {

using Bit = RecordBit<GramRecord::kSource>;
using Field = RecordField<GramRecord::kSource>;

// `.` (every part of speech): a pronoun of table 3 that takes the next group's word into it ("о")
inline constexpr Bit kFlagDot{kGrDot, 'N', "."};
inline constexpr Bit kMasculine{kGrMasculine, 'N', "M"};
inline constexpr Bit kFeminine{kGrFeminine, 'N', "F"};
inline constexpr Bit kSingular{kGrSingular, 'N', "S"};
inline constexpr Bit kPlural{kGrPlural, 'N', "P"};
inline constexpr Bit kAnimate{kGrAnimate, 'N', "@"};
// a verb that takes a direct object; the passes also set it where a verb has one
inline constexpr Bit kTransitive{kGrTransitive, 'V', "T"};
inline constexpr Bit kPerfective{kGrPerfective, 'V', "e"};  // perfective aspect of this form
inline constexpr Bit kPast{kGrPast, 'V', "<"};  // past tense
inline constexpr Bit kPassive{kGrPassive, 'V', "V"};  // passive voice
inline constexpr Bit kImperative{kGrImperative, 'V', "!"};
inline constexpr Bit kSubjunctive{kGrSubjunctive, 'V', "U"};  // subjunctive or conditional ("would", "should")
inline constexpr Bit kReflexive{kGrReflexive, 'V', "r"};
// no letter: the word's translation is dropped when its verb is settled
inline constexpr Bit kNoTranslation{GramBit{1, 23}, 0, nullptr};
inline constexpr Bit kFlagT{kGrFlagT, 'N', "T"};  // `T` (`t` of verbs)
inline constexpr Bit kFlagNotT{kGrFlagNotT, 'N', "-T"};  // `-T` (`-t` of verbs)
inline constexpr Bit kPerfectiveOnly{kGrPerfectiveOnly, 'V', "E"};  // the Russian verb is perfective only
inline constexpr Bit kImperfectiveOnly{kGrImperfectiveOnly, 'V', "-E"};  // the Russian verb is imperfective only
// the Russian verb is reflexive only (it takes no object)
inline constexpr Bit kReflexiveOnly{kGrReflexiveOnly, 'V', "R"};
inline constexpr Bit kNonReflexiveOnly{kGrNonReflexiveOnly, 'V', "X"};  // the Russian verb is never reflexive
inline constexpr Bit kStaticVerb{kGrStaticVerb, 'V', W1251<"г">.data()};  // a verb of place, not of motion
// `e` of adjectives and adverbs: the verb after it is perfective
inline constexpr Bit kPerfectiveAfter{GramBit{2, 6}, 'A', "e"};
// `n` of verbs (the infinitive "be"), `I` of pronouns (the subject form)
inline constexpr Bit kFlagSmallN{GramBit{2, 7}, 'V', "n"};
inline constexpr Bit kFlagX{GramBit{4, 0}, 'N', "x"};  // `x`
inline constexpr Bit kFlagY{GramBit{4, 1}, 'N', "y"};  // `y`
inline constexpr Bit kFlagZ{GramBit{4, 2}, 'N', "z"};  // `z`
inline constexpr Bit kFlagSmallI{GramBit{4, 3}, 'N', "i"};  // `i` of nouns
inline constexpr Bit kGerund{GramBit{4, 5}, 'N', "g"};  // `g`: the -ing form (a verb's gerund, a noun's verbal stem)
inline constexpr Bit kNotGerund{GramBit{4, 6}, 'N', "-g"};  // `-g` of nouns
inline constexpr Bit kNegation{GramBit{4, 7}, 'A', "K"};  // `K`: a word that negates (no, none, never)
inline constexpr Bit kNotNoun{GramBit{4, 14}, 0, nullptr};  // no letter: a noun reading the passes have ruled out
inline constexpr Bit kFlagSmallW{GramBit{4, 15}, 'N', "w"};  // `w`
inline constexpr Bit kQuestion{GramBit{4, 16}, 'V', "?"};  // `?`: a word that asks ("ли")
inline constexpr Bit kNotPerfective{kGrNotPerfective, 'V', "i"};  // `i`: not perfective
inline constexpr Bit kIntransitive{kGrIntransitive, 'V', "I"};
inline constexpr Bit kNoPassive{GramBit{4, 19}, 'V', "-V"};  // `-V`: not passive
inline constexpr Bit kFlagSmallO{GramBit{4, 21}, 'V', "o"};  // `o` of verbs
inline constexpr Bit kVerbNotGerund{GramBit{4, 22}, 'V', "-g"};  // `-g` of verbs
inline constexpr Bit kFlagSmallL{GramBit{4, 23}, 'V', "l"};  // `l` of verbs
inline constexpr Bit kAdjectiveReading{kGrSubstAdjective, 'N', "A"};  // `A`: the word may be read as an adjective
inline constexpr Bit kNounReading{kGrUsedAsNoun, 'V', "N"};  // `N`: the word may be read as a noun
inline constexpr Bit kAdverbReading{GramBit{4, 26}, 'N', "D"};  // `D`: the word may be read as an adverb
// `O` of verbs, `p` of adjectives: the role of the group does not settle its case
inline constexpr Bit kCaseNotByRole{GramBit{4, 27}, 'V', "O"};
inline constexpr Bit kGovernsInfinitive{kGrInfGovern, 'V', "b"};  // `b`: takes an infinitive
inline constexpr Bit kNoInfinitive{kGrNoInfGovern, 'V', "-b"};  // `-b`: takes no infinitive
inline constexpr Bit kFlagH{GramBit{4, 30}, 'V', "h"};  // `h` of verbs, `t` of adjectives and adverbs
inline constexpr Bit kFlagL{GramBit{4, 31}, 'V', "L"};  // `L`
inline constexpr Bit kFlagSmallC{GramBit{5, 1}, 'N', "c"};  // `c`
inline constexpr Bit kPurposeClause{GramBit{5, 2}, 'V', "j"};  // `j`: takes a clause of purpose ("чтобы")
inline constexpr Bit kThatClause{GramBit{5, 3}, 'V', "J"};  // `J`: takes a clause with "что"
inline constexpr Bit kDativeObject{GramBit{5, 4}, 'V', "d"};  // `d`: takes an indirect object, in the dative
inline constexpr Bit kFlagSmallA{GramBit{5, 5}, 'V', "a"};  // `a` of verbs, `e` of nouns
inline constexpr Bit kFlagSmallS{GramBit{5, 6}, 'V', "s"};  // `s` of verbs, `i` of pronouns
inline constexpr Bit kProperNoun{kGrProperNoun, 'N', "O"};
inline constexpr Bit kAbstractNoun{kGrAbstractNoun, 'N', "a"};
inline constexpr Bit kCollectiveNoun{kGrCollectiveNoun, 'N', "L"};
inline constexpr Bit kFlagSmallF{GramBit{5, 14}, 'N', "f"};  // `f`
inline constexpr Bit kFlagNotSmallF{GramBit{5, 15}, 'N', "-f"};  // `-f`
inline constexpr Bit kFullFormOnly{kGrFullFormOnly, 'A', "-H"};  // adjectives without short forms
inline constexpr Bit kFlagV{GramBit{5, 28}, 'A', "V"};  // `V` of adjectives
inline constexpr Bit kFlagBefore{GramBit{5, 29}, 'A', "<"};  // `<` of adjectives
inline constexpr Bit kFlagAfter{GramBit{5, 30}, 'A', ">"};  // `>` of adjectives
inline constexpr Bit kShortForm{kGrShortForm, 'A', "H"};  // `H`: a short form
// `q`: a qualitative adjective; an adverb or particle that stays out of a noun group
inline constexpr Bit kQualitative{kGrQualitative, 'A', "q"};
inline constexpr Bit kPossessive{kGrPossessive, 'A', "m"};
inline constexpr Bit kComparative{kGrComparative, 'A', "c"};
inline constexpr Bit kSuperlative{kGrSuperlative, 'A', "s"};
// `&Р`: the word's complement takes the genitive
inline constexpr Bit kTakesGenitive{GramBit{6, 14}, 'N', W1251<"&Р">.data()};
// `&Д`: the word's complement takes the dative
inline constexpr Bit kTakesDative{GramBit{6, 15}, 'N', W1251<"&Д">.data()};
// `&В`: the word's complement takes the accusative
inline constexpr Bit kTakesAccusative{GramBit{6, 16}, 'N', W1251<"&В">.data()};
// `&Т`: the word's complement takes the instrumental
inline constexpr Bit kTakesInstrumental{GramBit{6, 17}, 'N', W1251<"&Т">.data()};
// `&П`: the word's complement takes the prepositional
inline constexpr Bit kTakesPrepositional{GramBit{6, 18}, 'N', W1251<"&П">.data()};

inline constexpr Field kCases{kGrCaseSet};               // the cases the form may stand in
inline constexpr Field kGovernedCases{kGrGovern1};       // `C`: the cases the word governs
inline constexpr Field kSecondGovernedCases{kGrGovern2}; // `:` after `C`: its second governed cases
inline constexpr Field kPerson{kGrPerson};               // the person digit, 0 for none
// `&` and a lower-case Russian letter: the preposition the word governs, by
// its first letter ("to" [&в], and the verbs that take it), or that it is.
inline constexpr Field kPrepositionLetter{kGrAmpLetter};
// `&` and a number: which of the Russian prepositions of that letter and the
// governed case the word takes (engine/enru/enru_prepositions.inc).
inline constexpr Field kPrepositionNumber{kGrAmpNumber};

// The preposition letter as a byte; 0 for a missing word.
inline unsigned char PrepositionLetter(const in_word* w) {
  return static_cast<unsigned char>(Get(w, kPrepositionLetter));
}

// Every name above, for the checks that walk them.
inline constexpr Bit kNamed[] = {
    kFlagDot, kMasculine, kFeminine, kSingular, kPlural, kAnimate, kTransitive, kPerfective, kPast, kPassive,
    kImperative, kSubjunctive, kReflexive, kNoTranslation, kFlagT, kFlagNotT, kPerfectiveOnly, kImperfectiveOnly,
    kReflexiveOnly, kNonReflexiveOnly, kStaticVerb, kPerfectiveAfter, kFlagSmallN, kFlagX, kFlagY, kFlagZ,
    kFlagSmallI, kGerund, kNotGerund, kNegation, kNotNoun, kFlagSmallW, kQuestion, kNotPerfective, kIntransitive,
    kNoPassive, kFlagSmallO, kVerbNotGerund, kFlagSmallL, kAdjectiveReading, kNounReading, kAdverbReading,
    kCaseNotByRole, kGovernsInfinitive, kNoInfinitive, kFlagH, kFlagL, kFlagSmallC, kPurposeClause, kThatClause,
    kDativeObject, kFlagSmallA, kFlagSmallS, kProperNoun, kAbstractNoun, kCollectiveNoun, kFlagSmallF,
    kFlagNotSmallF, kFullFormOnly, kFlagV, kFlagBefore, kFlagAfter, kShortForm, kQualitative, kPossessive,
    kComparative, kSuperlative, kTakesGenitive, kTakesDative, kTakesAccusative, kTakesInstrumental,
    kTakesPrepositional,
};

}  // namespace zq::src
