#pragma once

// Which of the system's four languages a text is plainly written in, told
// from its start, and what the program says when that is not the language
// the user named as the source.
//
// Russian is told by its letters: more Cyrillic than Latin letters. English,
// German and French share their letters, so among them the guess counts the
// short words each language writes in every sentence (articles, pronouns,
// prepositions, auxiliaries) and the accented letters only German or only
// French has; it names a language only when that one is well ahead of the
// others, and says nothing about a few words of a catalogue or a heading.
// A wrong warning would teach the user to ignore the right ones.

#include <optional>
#include <string>
#include <string_view>

#include "cli/command_line.h"

namespace ketrel {

// The language id (1033, 1031, 1036, 1049) the UTF-8 text is plainly in, or
// 0 when it cannot be told. A sequence cut at the end of the sample is
// ignored.
unsigned short GuessTextLanguage(std::string_view utf8);

// The language's name in English ("German"), "" for another id.
const char* NameOfLanguage(unsigned short id);

// Text in another language than the direction's source.
struct LanguageMismatch {
  // "the text seems to be German", "the text does not seem to be Russian"
  std::string finding;
  // The direction that fits the text, and its options ("--from de").
  Direction fits;
  std::string options;
};

// What the program tells the user about the text before translating it in
// the `asked` direction: nothing when the text fits it or cannot be told.
// The direction that fits keeps Russian on one side: German text under
// ru-en fits de-ru, Russian text under de-ru fits ru-de. When the text is
// plainly not Russian under a direction out of Russian, yet its language
// cannot be told, the direction turned round fits it.
std::optional<LanguageMismatch> CheckTextLanguage(std::string_view utf8, const Direction& asked);

// The note on standard error (without the program's name or line end):
// the finding, the direction kept, and the options that fit; or, when the
// program follows the text, the direction it takes.
std::string LanguageNote(const LanguageMismatch& mismatch, const Direction& asked, bool followed);

}  // namespace ketrel
