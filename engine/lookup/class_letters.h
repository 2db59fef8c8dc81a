#pragma once

// The class letters: the one byte in a word record's `cls` (and in
// `entry_cls`, `entry_cls2`, `orig_cls` and the parsers' class strings)
// that names what the word is for the rest of the pipeline. The lexer gives
// the first letter, the finders replace it with the letter of the dictionary
// entry or of the ending found, the rule passes rewrite it, the generators
// build target forms by it. There is no enumeration: every byte is a
// possible letter, compared as unsigned char.
//
// Letters above 0x7F are Windows-1251 bytes (German and French entries
// store their class letters in the same bytes). Cyrillic letters that look
// like Latin ones carry "Cyr" in their name, so that the two are told apart
// where they are used. Self-contained: it depends on the converter only.

#include <array>
#include <string_view>

#include "common/cp_literal.h"

namespace zq::cls {

using namespace zq::literals;

// ---- Given before lookup (the lexer and the record makers) ----

// Set by the lexer on every ordinary word; the finders look up every word
// that still has it. After lookup: a word found nowhere, class "other".
inline constexpr unsigned char kUnknown = '?';
// Set by the lexer on tokens left untranslated (and on any '?', '#' or 'H'
// token cut to 79 characters); the finders set it on unfound short or dotted
// words, on words of two to four characters whose first two are equal and
// on unfound English words that an ending made 'A' or 'Z'. "identifier".
inline constexpr unsigned char kIdentifier = '#';
// Set by the lexer on a number written in digits.
inline constexpr unsigned char kNumber = 'H';
// Written by the rule passes on a deleted word; the parser drops it when it
// rebuilds its word array.
inline constexpr unsigned char kDeleted = ' ';
// The class of the two delimiters that bound a sentence (their `subkind` is
// the same '*'). Every other delimiter carries its own character.
inline constexpr unsigned char kBound = '*';
// Set by the finder on an entry whose class letter is followed by this: the
// entry is not settled and the lookup goes on in the next dictionaries.
inline constexpr unsigned char kUnsettled = ':';

// ---- Set by the finders on words no dictionary holds ----

// A word found nowhere that begins with a capital (the French and Russian
// finders), and an English capitalised word with a further capital after its
// second letter, which is not looked up at all (McDonald).
inline constexpr unsigned char kUnknownCapital = "Й"_c1251;
// The German finder's unknown capitalised word: a German noun.
inline constexpr unsigned char kUnknownGermanNoun = 'N';
// Set by the English walk on an identifier that ends in a digit and "st",
// "nd", "rd" or "th" (21st), cut before those letters, with `mark` 'h'.
inline constexpr unsigned char kOrdinal = 'O';

// ---- Given by the parser framework ----

// An underscore token that no dictionary holds.
inline constexpr unsigned char kUnderscore = '_';
// A bracket of the sentence ('[', ']', '<', '>'), which the rule patterns
// cannot name themselves.
inline constexpr unsigned char kBracket = "й"_c1251;

// ---- The main word classes: the letters of dictionary entries of the
// European source languages and of the class string after lookup ----

inline constexpr unsigned char kNoun = 'N';             // noun
inline constexpr unsigned char kVerb = 'V';             // verb, infinitive or base form
inline constexpr unsigned char kAdjective = 'A';        // adjective
inline constexpr unsigned char kVerbNoun = 'Z';         // the same form is a verb or a noun
inline constexpr unsigned char kAdverb = 'D';           // adverb; also a listed prefix standing alone
inline constexpr unsigned char kEdForm = 'E';           // -ed form: past tense or past participle
inline constexpr unsigned char kIngForm = 'G';          // -ing form
inline constexpr unsigned char kCombination = 'W';      // word combination
inline constexpr unsigned char kCombination2 = 'w';     // word combination, second kind
inline constexpr unsigned char kNounPlural = 'n';       // plural noun
inline constexpr unsigned char kVerb3rd = 'v';          // verb in the third person singular
inline constexpr unsigned char kVerb3rdNounPl = 'z';    // third-person verb or plural noun
inline constexpr unsigned char kAdverbAdjective = 'd';  // adverb or adjective
inline constexpr unsigned char kAdjective2 = 'a';       // Russian source: adjective (second kind)

// ---- Entry letters that the entry grammar turns into main classes ----

// An English entry 'h' becomes 'V' with the past tense.
inline constexpr unsigned char kPastVerb = 'h';
// An entry 'F' becomes 'E' with `feat` 'n'.
inline constexpr unsigned char kEdFormN = 'F';
// Entry letters with per-letter grammar defaults besides the main ones.
inline constexpr unsigned char kPronounO = 'O';     // 'O' and 'S': person 3
inline constexpr unsigned char kPronounS = 'S';
inline constexpr unsigned char kPreposition = 'P';  // 'P', 'Q', 'f', 'p': a following case letter is the case
inline constexpr unsigned char kPrepositionQ = 'Q';
inline constexpr unsigned char kPrepositionF = 'f';
inline constexpr unsigned char kPrepositionP = 'p';
inline constexpr unsigned char kLetterU = 'U';  // accusative, person 3
inline constexpr unsigned char kAuxiliary = 'X';  // auxiliary verb ("is", "will", "have")
inline constexpr unsigned char kLetterY = 'Y';    // 'Y': accusative
inline constexpr unsigned char kLetterX = 'x';
inline constexpr unsigned char kLetterG = 'g';    // French: accusative, governed accusative; Russian: adverbial participle
inline constexpr unsigned char kLetterY2 = 'y';   // genitive
// Cyrillic ъ (0xFA): accusative and the past tense.
inline constexpr unsigned char kCyrHardSign = "ъ"_c1251;

// ---- Flexion classes: what the ending the morphology strips shows ----

// English: 'G' -ing, 'E' -ed, 'Z' -s/-es/-ies, 'N' a noun suffix or plural
// -men, 'A' an adjective suffix or a degree, 'D' -ly, 'V' -fy/-se, 's'
// -sation, Cyrillic Ф (0xD4) the possessive 's.
inline constexpr unsigned char kEnSation = 's';
inline constexpr unsigned char kCyrEf = "Ф"_c1251;
inline constexpr std::string_view kEnFlexionClasses = "GEZNADVsФ"_v1251;
// German: 'd' superlative, 'a' inflected or graded adjective, 'G'/'g'
// present participle, 'z' verb ending, 'N'/'n' noun ending, 'Z' past-tense
// or adjectival -te, 'A' adjectival -tes/-tem, 'E' past participle.
inline constexpr std::string_view kDeFlexionClasses = "daGgzNnZAE";
// French: 'V' finite verb, 'Z' -ons, 'n' feminine noun, 'E' past
// participle, 'z' -e/-es/-s, 'A' adjective in -qué, 'e' -is/-it, 'G'
// present participle.
// 'e' is also the German and Russian passive participle or noun.
inline constexpr unsigned char kFrVerbE = 'e';
inline constexpr std::string_view kFrFlexionClasses = "VZnEzAeG";
// Russian: 'a' superlative, 'A' comparative and other adjective forms, 'D'
// adverb, 'G' active participle, 'E' passive participle, 'e' passive
// participle or noun, 'H'/'P' short passive participles, 'h' short
// adjective, 'S' verbal noun, 'N'/'n' noun forms, 'V'/'v' finite verbs, 'Z'
// imperative or past, 'z' present, 'g' adverbial participle.
inline constexpr std::string_view kRuFlexionClasses = "aADGEeHPhSNnVvZzg";

// Results of settling a class from entry and ending besides the main
// letters: French Л (0xCB), an adjective combination in the plural; Russian
// 'F', a reflexive verb form, and 'I'.
inline constexpr unsigned char kCyrEl = "Л"_c1251;
inline constexpr unsigned char kReflexiveVerb = 'F';
inline constexpr unsigned char kPronounI = 'I';
// Russian: Ф (kCyrEf above) is also an adjective form whose grammar is
// settled later from the lemma; Э an entry of a participle, Ю an entry of a
// pronoun-adjective.
inline constexpr unsigned char kRuParticiple = "Э"_c1251;
inline constexpr unsigned char kRuPronounAdjective = "Ю"_c1251;
// Russian flexion classes whose letters name other things elsewhere: 'H'
// and 'P' short passive participles, 'S' a verbal noun.
inline constexpr unsigned char kRuShortPassiveH = 'H';
inline constexpr unsigned char kRuShortPassiveP = 'P';
inline constexpr unsigned char kRuVerbalNoun = 'S';
// German: the "zu" split off a zu-infinitive.
inline constexpr unsigned char kGermanZu = 'b';
// English combination rules: ш (0xF8) and щ (0xF9), participle-like
// letters of a combination's first word.
inline constexpr unsigned char kCyrSha = "ш"_c1251;
inline constexpr unsigned char kCyrShcha = "щ"_c1251;

// ---- Letters of the contraction tables ----

// English: 'M' "us" of "let's", 'X' "is"/"will"/"would"/"have", 'K' "not",
// 'T' "am"/"are". French: 'R' "je", 'T' "le", 'K' "ne", ю (0xFE) "se",
// 'P' "de", 'L' "que".
inline constexpr unsigned char kCyrYu = "ю"_c1251;

// ---- The nominal set ----

// Inside a rule set ([...] or <...>) the two characters "_N" stand for
// these fourteen letters, in this order.
inline constexpr std::string_view kNominalSetName = "_N";
inline constexpr std::string_view kNominalSet = "TANOMD?#\"()'[]";
static_assert(kNominalSet.size() == 14);

// ---- The label lists of the interface ----

// One label: its class letter and its English and Russian text (the Russian
// in Windows-1251).
struct ClassLabel {
  unsigned char letter;
  const char* english;
  const char* russian;
};

// The full list of the European source languages, in menu order.
inline constexpr std::array<ClassLabel, 15> kLabels = {{
    {'?', "? other", "? прочие"_w1251},
    {'N', "N noun", "N существительное"_w1251},
    {'V', "V verb", "V глагол"_w1251},
    {'A', "A adjective", "A прилагательное"_w1251},
    {'Z', "Z verb/noun", "Z глаг./сущ. (V/N)"_w1251},
    {'D', "D adverb", "D наречие"_w1251},
    {'E', "E -ed forms", "E -ed формы"_w1251},
    {'G', "G -ing forms", "G -ing формы"_w1251},
    {'W', "W word comb.", "W оборот"_w1251},
    {'w', "w word comb.", "w оборот"_w1251},
    {'n', "n noun plural", "n сущ. мн.ч."_w1251},
    {'v', "v verb 3rd person", "v глаг. 3л. ед.ч."_w1251},
    {'z', "z verb 3/noun", "z глаг. 3/сущ. (V3/N)"_w1251},
    {'d', "d adv/adj", "d нареч./прил."_w1251},
    {'#', "# identifier", "# идентификатор"_w1251},
}};

// The full list when the source language is Russian, in menu order.
inline constexpr std::array<ClassLabel, 15> kRuLabels = {{
    {'?', "? other", "? прочие"_w1251},
    {'N', "N noun", "N существительное"_w1251},
    {'n', "n noun", "n существительное"_w1251},
    {'V', "V Verb inf", "V Глагол инф."_w1251},
    {'v', "v verb", "v глагол"_w1251},
    {'A', "A adjective", "A прилагательное"_w1251},
    {'a', "a adjective", "a прилагательное"_w1251},
    {'Z', "Z verb/noun", "Z глаг./сущ. (V/N)"_w1251},
    {'D', "D adverb", "D наречие"_w1251},
    {'E', "E -ed forms", "E причастие страд."_w1251},
    {'G', "G -ing forms", "G причастие действ."_w1251},
    {'W', "W word comb.", "W оборот"_w1251},
    {'w', "w word comb.", "w оборот"_w1251},
    {'z', "z verb/noun/adj", "z глаг./сущ./прил."_w1251},
    {'#', "# identifier", "# идентификатор"_w1251},
}};

// The sub-lists, as class letters in menu order; each letter's label is the
// one it has in the full list of its side.
inline constexpr std::string_view kNounLetters = "?Nn#";
inline constexpr std::string_view kVerbLetters = "?VvEG";
inline constexpr std::string_view kAdjectiveLetters = "?AD";
inline constexpr std::string_view kAdverbLetters = "?Dd";
inline constexpr std::string_view kShortLetters = "?NVA";
inline constexpr std::string_view kRuVerbLetters = "?VvEG";
inline constexpr std::string_view kRuAdjectiveLetters = "?Aa";
inline constexpr std::string_view kRuAdverbLetters = "?D";

// The full lists as class letters, in menu order.
inline constexpr std::string_view kFullLetters = "?NVAZDEGWwnvzd#";
inline constexpr std::string_view kRuFullLetters = "?NnVvAaZDEGWwz#";

// The control identifiers of the interface's class lists.
inline constexpr int kListFull = 1161;
inline constexpr int kListNouns = 1171;
inline constexpr int kListVerbs = 1174;
inline constexpr int kListAdjectives = 1177;
inline constexpr int kListAdverbs = 1180;

// The letters of the list the interface shows for a control: side 'R' the
// lists of a Russian source; on the other side variant 2 of the full list
// is the short list; an unknown control gets the short list.
constexpr std::string_view ListLetters(char side, int control, int variant) {
  const bool ru = side == 'R';
  switch (control) {
    case kListFull:
      if (!ru && variant == 2) return kShortLetters;
      return ru ? kRuFullLetters : kFullLetters;
    case kListNouns:
      return kNounLetters;
    case kListVerbs:
      return ru ? kRuVerbLetters : kVerbLetters;
    case kListAdjectives:
      return ru ? kRuAdjectiveLetters : kAdjectiveLetters;
    case kListAdverbs:
      return ru ? kRuAdverbLetters : kAdverbLetters;
    default:
      return kShortLetters;
  }
}

// The label of a letter in the full list of its side, in the menu language
// (Russian when `russianMenu`); null for a letter the list lacks.
constexpr const char* Label(char side, unsigned char letter, bool russianMenu) {
  for (const ClassLabel& l : side == 'R' ? kRuLabels : kLabels)
    if (l.letter == letter) return russianMenu ? l.russian : l.english;
  return nullptr;
}

static_assert(kUnknownCapital == 0xC9 && kCyrEf == 0xD4 && kCyrEl == 0xCB && kCyrYu == 0xFE &&
              kCyrHardSign == 0xFA);

}  // namespace zq::cls
