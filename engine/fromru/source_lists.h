#pragma once

// The Russian words of the source text tested against the named lists of
// lists-ru.txt (engine/core/word_lists.h) as the rules out of Russian
// compare them: in either case. The lists hold their words in small
// letters, so a text that the lists do not hold as it stands is tried again
// in small letters only when it has a Russian capital.

#include "common/in_word.h"
#include "engine/core/engine_api.h"
#include "engine/core/word_lists.h"

namespace zq::fromru {

// Whether the text of n bytes, in small letters, is in the list.
ZQENGINE_API bool FoldedInList(const char* text, std::size_t n, RuList list);

// Whether the word's text is in the list; false for no word.
ZQENGINE_API bool TextIn(const in_word* w, RuList list);

// Whether the word's lemma, or its text where it has none, is in the list,
// as LemmaIs compares one word; false for no word.
ZQENGINE_API bool LemmaIn(const in_word* w, RuList list);

}  // namespace zq::fromru
