#pragma once

// The semantic classes of a word (`sem`), as the grammar text writes them
// after `%`, one letter a class. One name per class the rules and the
// generators read or set; a class whose meaning the dictionaries give only
// as a letter is named after its letter.

#include "common/cp_literal.h"
#include "common/word_bits.h"

namespace zq::sem {

inline constexpr SemBit kAction{zq::kSemAction, 'A'};
inline constexpr SemBit kWhole{zq::kSemWhole, 'W'};
inline constexpr SemBit kSubject{zq::kSemSubject, 'S'};
inline constexpr SemBit kObject{zq::kSemObject, 'O'};
inline constexpr SemBit kTime{zq::kSemTime, 'T'};
inline constexpr SemBit kPlace{zq::kSemPlace, 'P'};
inline constexpr SemBit kDirection{zq::kSemDirection, 'D'};
inline constexpr SemBit kCondition{zq::kSemCondition, 'I'};
inline constexpr SemBit kQuality{zq::kSemQuality, 'Q'};
inline constexpr SemBit kName{1u << 9, 'N'};  // a proper name
inline constexpr SemBit kSize{zq::kSemSize, 'Z'};
inline constexpr SemBit kColour{zq::kSemColour, 'C'};
inline constexpr SemBit kPart{zq::kSemPart, 'p'};
inline constexpr SemBit kMeasure{zq::kSemMeasure, 'M'};
// a characteristic (an adverb of manner that a label may mark)
inline constexpr SemBit kCharacteristic{zq::kSemCharacteristic, 'F'};
inline constexpr SemBit kGeography{zq::kSemGeography, 'G'};
inline constexpr SemBit kFlagSmallA{1u << 16, 'a'};  // `a`: read as an adjective
inline constexpr SemBit kSingularity{zq::kSemSingularity, 's'};
inline constexpr SemBit kFlagSmallD{1u << 18, 'd'};  // `d`
inline constexpr SemBit kFlagAt{1u << 19, '@'};  // `@`
inline constexpr SemBit kFlag1{1u << 20, '1'};  // `1`
inline constexpr SemBit kFlag2{1u << 21, '2'};  // `2`
inline constexpr SemBit kFlag3{1u << 22, '3'};  // `3`
inline constexpr SemBit kFlag4{1u << 23, '4'};  // `4`
inline constexpr SemBit kLanguage{zq::kSemLanguage, 'L'};
inline constexpr SemBit kNumber{zq::kSemNumber, 'n'};  // a number word
inline constexpr SemBit kSenseCode{1u << 26, 'r'};  // `r`: a sense the lexical choice settled between two words
inline constexpr SemBit kFlagSmallI{1u << 27, 'i'};  // `i`
inline constexpr SemBit kFlagSmallO{1u << 28, 'o'};  // `o`
inline constexpr SemBit kFlagVe{1u << 29, cp1251(U'В')};  // `В`
inline constexpr SemBit kFlagTe{1u << 30, cp1251(U'Т')};  // `Т`
inline constexpr SemBit kFlagPe{1u << 31, cp1251(U'П')};  // `П`

// Every name above, for the checks that walk them.
inline constexpr SemBit kNamed[] = {
    kAction, kWhole, kSubject, kObject, kTime, kPlace, kDirection, kCondition, kQuality, kName, kSize, kColour,
    kPart, kMeasure, kCharacteristic, kGeography, kFlagSmallA, kSingularity, kFlagSmallD, kFlagAt, kFlag1, kFlag2,
    kFlag3, kFlag4, kLanguage, kNumber, kSenseCode, kFlagSmallI, kFlagSmallO, kFlagVe, kFlagTe, kFlagPe,
};

}  // namespace zq::sem
