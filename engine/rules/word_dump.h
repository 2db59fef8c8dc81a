#pragma once

// A readable listing of a sentence as a parser sees it, for the tests of
// each pass and for debugging: one line per entry of the view
//
//   3 N "dogs" -> "собака" entry=Z old=N grp=n mark=w feat=S form=F state=3 agr0=1 agr4=8 from=entry baseenru.dic «dog»
//       + A "big" -> "большой" from=rule engine/enru/enru_synt.cpp:120
//
// with the index, the class letter, the source text, the translation (when
// there is one), the fields of the rule passes that are set, and the
// members of a phrase group indented under its head. Texts are converted to
// UTF-8 from the code pages given.
//
// The last field, `from=` (in the listing of --dump-words, which asks for
// it), takes the rest of the line and says what set the
// translation: a dictionary entry (`entry`, the dictionary and the headword
// it was looked up under, and the lines of the hand-written lexicon the
// headword stands on, data/core/frru.txt:12, from set-up's side file
// text/<dictionary>.origin), a rule (`rule`, the file and line of the
// statement that wrote it) or a named list (`list`, the file and line of the
// word it wrote). Nothing is written when nothing was recorded.

#include <cstdio>
#include <string>

#include "common/in_word.h"
#include "engine/core/engine_api.h"

namespace zq {

// The listing of count entries of a view (wordArray and its classes); with
// `origins`, the `from=` field of each translation too.
ZQENGINE_API std::string DumpWordArray(in_word* const* wordArray, const char* classes, int count, int sourceCodePage,
                                       int targetCodePage, bool origins = false);

// The same for every word of a queue, in queue order (ketrel --dump-words
// lists it with the origins after each pass).
ZQENGINE_API std::string DumpQueue(const QUE* q, int sourceCodePage, int targetCodePage, bool origins = false);

// Where the parsers write the listing after each pass of a sentence
// (ketrel --dump-words); null, the default, writes nothing.
ZQENGINE_API void SetParserTrace(std::FILE* stream);
ZQENGINE_API std::FILE* GetParserTrace();
// The listing of the calling thread's passes alone goes to `stream` while
// it is not null (a translation split over threads keeps each piece's
// listing apart, to be written out in the text's order).
ZQENGINE_API void SetThreadParserTrace(std::FILE* stream);

}  // namespace zq
