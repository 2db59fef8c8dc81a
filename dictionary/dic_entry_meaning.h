#pragma once

// The meanings of an entry: Build (dictionary/dic_entry.h) cuts the body
// into meanings, each with a tag (a numbered label such as "1. label", a
// part letter or the part code of the class letter), a cross-reference mark,
// a definition ('{...}') and its synonyms (the ';'-separated alternatives).
// The word dialogs show an entry as its meanings; the flat functions below
// hand the pieces out.

#include <cstddef>

#include "common/sc_array.h"
#include "common/sc_object.h"
#include "common/sc_string.h"
#include "dictionary/dic_entry.h"
#include "dictionary/zqdic_api.h"

// One meaning of an entry.
class ZQDIC_API CDicEntryMeaning : public SCObject {
 public:
  // Stores the texts, the language code (at most 4 characters) and the entry
  // kind, and cuts `synonymText` at every ';' into `Synonyms`, each piece
  // normalised by kind: 'C' (combination entries) keeps the words of the
  // combination, 'c' (bilingual entries) sets blanks around the markup, any
  // other kind keeps the piece. Empty pieces are kept.
  CDicEntryMeaning(SCString tag, SCString mark, SCString definition, SCString synonymText, const char* language,
                   char kind);
  ~CDicEntryMeaning() override;

  char Language[5] = {};     // the entry's language code
  char Kind = 0;             // the entry's kind
  SCString Tag;              // "1. label", a part letter (with its '.') or a part code
  SCString Mark;             // "=" for meanings of cross-reference entries
  SCString Definition;       // the definition, without its braces
  SCStringArray Synonyms;    // the normalised synonyms
  SCString SynonymText;      // the synonym text before it was cut
  SCString Work;             // work text of the normalisation
};

// The flat meaning functions; a null entry gives the failure value (0,
// null) without doing anything. The getters copy into `out` when it is
// given (the sized forms at most size - 1 bytes, always terminated).
ZQDIC_API short DicEntryGetMeaningsSize(CDicEntry* entry);
ZQDIC_API short DicEntryGetSynonymsSize(CDicEntry* entry, short n);
ZQDIC_API const char* DicEntryGetMeaningTag(CDicEntry* entry, short n, char* out);
ZQDIC_API const char* DicEntryGetMeaningTag(CDicEntry* entry, short n, char* out, std::size_t size);
ZQDIC_API const char* DicEntryGetMeaningDefinition(CDicEntry* entry, short n, char* out);
ZQDIC_API const char* DicEntryGetMeaningDefinition(CDicEntry* entry, short n, char* out, std::size_t size);
ZQDIC_API const char* DicEntryGetSynonym(CDicEntry* entry, short n, short k, char* out);
ZQDIC_API const char* DicEntryGetSynonym(CDicEntry* entry, short n, short k, char* out, std::size_t size);
// GetSynonymValues on `text` in place: `text` keeps the text, `labels` and
// `numbers` (each when given) receive the labels and numbers cut off it.
// Neither is longer than the text, so buffers as large as `text` hold them;
// the sized form cuts them to their buffers. -1, with `labels` and
// `numbers` emptied, when the entry or `text` is missing.
ZQDIC_API short DicEntryGetSynonymValues(CDicEntry* entry, char* text, char* labels, char* numbers);
ZQDIC_API short DicEntryGetSynonymValues(CDicEntry* entry, char* text, char* labels, std::size_t labelsSize,
                                         char* numbers, std::size_t numbersSize);
