#pragma once

// A readable listing of a sentence as a parser sees it, for the tests of
// each pass and for debugging: one line per entry of the view
//
//   3 N "dogs" -> "собака" entry=Z old=N grp=n mark=w feat=S form=F state=3 agr0=1 agr4=8
//       + A "big" -> "большой"
//
// with the index, the class letter, the source text, the translation (when
// there is one), the fields of the rule passes that are set, and the
// members of a phrase group indented under its head. Texts are converted to
// UTF-8 from the code pages given.

#include <cstdio>
#include <string>

#include "common/in_word.h"
#include "engine/core/engine_api.h"

namespace zq {

// The listing of count entries of a view (wordArray and its classes).
ZQENGINE_API std::string DumpWordArray(in_word* const* wordArray, const char* classes, int count, int sourceCodePage,
                                       int targetCodePage);

// The same for every word of a queue, in queue order.
ZQENGINE_API std::string DumpQueue(const QUE* q, int sourceCodePage, int targetCodePage);

// Where the parsers write the listing after each pass of a sentence
// (ketrel --dump-words); null, the default, writes nothing.
ZQENGINE_API void SetParserTrace(std::FILE* stream);
ZQENGINE_API std::FILE* GetParserTrace();
// The listing of the calling thread's passes alone goes to `stream` while
// it is not null (a translation split over threads keeps each piece's
// listing apart, to be written out in the text's order).
ZQENGINE_API void SetThreadParserTrace(std::FILE* stream);

}  // namespace zq
