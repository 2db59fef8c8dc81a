#pragma once

// The entry object: one dictionary entry held both as its whole line and as
// its parts (the layout is described in dictionary/dic_entry_text.h), with
// the meanings that its body gives (dictionary/dic_entry_meaning.h).
//
// Every open dictionary owns one entry through which it splits and rebuilds
// the entries it reads; the dictionary maintenance engine uses its own; the
// word dialogs reach entries through the flat DicEntry functions below.
//
// Texts handed out point into the entry's own strings and stay valid until
// the entry changes (the meaning getters: until the next getter call). The
// getters that copy into a caller's buffer come in two forms: the one
// without a size trusts the caller to give room for the whole text, the
// sized one copies at most size - 1 bytes and always terminates; library
// code uses the sized forms.

#include <cstddef>

#include "common/sc_array.h"
#include "common/sc_string.h"
#include "dictionary/zqdic_api.h"

class CDicEntryMeaning;

class ZQDIC_API CDicEntry {
 public:
  // An empty entry of a dictionary with the language code `language` (at
  // most 4 characters are kept; null for none) and the entry kind `kind`.
  CDicEntry(const char* language, char kind);
  virtual ~CDicEntry();
  CDicEntry(const CDicEntry&) = delete;
  CDicEntry& operator=(const CDicEntry&) = delete;

  // Fills the entry and parses its body into meanings. With a class letter,
  // `text` is the headword (and the source word), `body` the body (which may
  // still begin with its attribute group; the meaning parse takes it) and
  // `srcRef` the source reference; with class letter 0, `text` is a whole
  // line that is split. Null texts count as empty.
  void Build(const char* text, char classLetter, const char* body, const char* srcRef);
  // Cuts `FullEntry` into the parts. The meanings stay as they are.
  void Split();
  // Rebuilds `FullEntry` from the parts: empty when the headword is empty,
  // else headword * Part AttrView Entry, then \ SrcRef and \\ SrcWord when
  // they are not empty. The meanings stay as they are.
  void Merge();

  void SetEntry(const char* body);
  // The body. The buffer argument is never written: callers take the result.
  const char* GetEntry(char* unused = nullptr) const;
  void SetFullEntry(const char* text);
  const char* GetFullEntry(char* out) const;
  const char* GetFullEntry(char* out, std::size_t size) const;
  // Copies `Part` (class letter and part tail) into `out` when given;
  // returns the class letter.
  char GetPart(char* out) const;
  char GetPart(char* out, std::size_t size) const;
  const char* GetInWord(char* out) const;
  const char* GetInWord(char* out, std::size_t size) const;
  const char* GetAttr(char* out) const;
  const char* GetAttr(char* out, std::size_t size) const;
  const char* GetAttrView(char* out) const;
  const char* GetAttrView(char* out, std::size_t size) const;
  const char* GetSrcRef(char* out) const;
  const char* GetSrcRef(char* out, std::size_t size) const;
  // The source word, or the headword when the entry has none.
  const char* GetSrcWord(char* out) const;
  const char* GetSrcWord(char* out, std::size_t size) const;
  // The body without the blanks next to its marks (PackEntry with the
  // entry's language and class letter), written into `out`; with a null
  // `out` into the entry's result text. The sized form gives null when the
  // packed body did not fit.
  char* PackEntry(char* out);
  char* PackEntry(char* out, std::size_t size);

  // Build(text, 0, ...), then Merge: the line as the entry writes it, copied
  // into `out` when given. Decode marks the entry as decoding meanwhile.
  const char* Code(const char* text, char* out);
  const char* Code(const char* text, char* out, std::size_t size);
  const char* Decode(const char* text, char* out);
  const char* Decode(const char* text, char* out, std::size_t size);

  // Meanings (dictionary/dic_entry_meaning.cpp). Indices outside the
  // meanings or synonyms give 0 or null, and an emptied `out`.
  short GetMeaningsSize() const;
  const char* GetMeaningTag(short n, char* out);
  const char* GetMeaningTag(short n, char* out, std::size_t size);
  const char* GetMeaningDefinition(short n, char* out);
  const char* GetMeaningDefinition(short n, char* out, std::size_t size);
  short GetSynonymsSize(short n) const;
  // Synonym k of meaning n; a cross-reference synonym ("=word") reads
  // "See: word" where the languages call for it.
  const char* GetSynonym(short n, short k, char* out);
  const char* GetSynonym(short n, short k, char* out, std::size_t size);
  // Cuts a synonym shown to the user into its leading labels, its text and
  // its trailing numbers: `text` keeps the text, `labels` and `numbers`
  // receive the rest. 1 when the text is a cross-reference ("See: " or
  // "См.: "), else 0.
  short GetSynonymValues(SCString& text, SCString& labels, SCString& numbers);

  // The record, field by field.
  short Decoding = 0;        // 1 while Decode runs
  char Language[5] = {};     // the dictionary's language code, NUL-terminated
  char Kind = 0;             // 'c' bilingual; the header's kind letter (S, T, G, H) otherwise; 'C' combinations
  SCString FullEntry;        // the whole line
  SCString InWord;           // the headword
  SCString SrcWord;          // the source word (after "\\")
  SCString Part;             // the class letter and the part tail
  char PartLetter = 0;       // the class letter; 0 when none
  SCString Attr;             // the attribute: grammar text without its brackets
  SCString AttrView;         // the attribute group as written
  SCString Entry;            // the body
  SCString SrcRef;           // the source reference (after the single '\')
  SCObArray Meanings;        // CDicEntryMeaning*, owned
  SCString WorkTag;          // work texts of the meaning parse
  SCString WorkMark;
  SCString WorkDefinition;
  SCString WorkSynonyms;
  SCString Result;           // text returned by the meaning getters
  SCString Labels;           // side results of GetSynonymValues
  SCString Numbers;

 private:
  // The meaning parse of the body (dictionary/dic_entry_meaning.cpp).
  void ParseMeanings();
  void ClearMeanings();
  void RebuildAttrView();
  const CDicEntryMeaning* MeaningAt(short n) const;
  // Appends a meaning made of the four work texts.
  void AddMeaning();

  // The parts came from Split: the attribute group, found or not, is the
  // line's own, and the meaning parse leaves it alone.
  bool split_ = false;
  // The meaning parse took the attribute group from the body, where it
  // still stands; Merge does not write it a second time.
  bool attrInBody_ = false;
};

// The flat interface. Each function takes the entry first; a null entry
// gives the failure value (0, null) without doing anything.

// A new entry (language, kind) built from the parts or the line as Build
// takes them; null when memory runs out. Close it with DicEntryClose.
ZQDIC_API CDicEntry* DicEntryOpen(const char* text, char classLetter, const char* body, const char* srcRef,
                                  const char* language, short kind);
ZQDIC_API void DicEntryClose(CDicEntry* entry);
ZQDIC_API void DicEntryBuild(CDicEntry* entry, const char* text, char classLetter, const char* body,
                             const char* srcRef);
ZQDIC_API void DicEntrySplit(CDicEntry* entry);
ZQDIC_API void DicEntryMerge(CDicEntry* entry);
ZQDIC_API char DicEntryGetPart(CDicEntry* entry, char* out);
ZQDIC_API char DicEntryGetPart(CDicEntry* entry, char* out, std::size_t size);
ZQDIC_API const char* DicEntryGetInWord(CDicEntry* entry, char* out);
ZQDIC_API const char* DicEntryGetInWord(CDicEntry* entry, char* out, std::size_t size);
ZQDIC_API const char* DicEntryGetSrcWord(CDicEntry* entry, char* out);
ZQDIC_API const char* DicEntryGetSrcWord(CDicEntry* entry, char* out, std::size_t size);
ZQDIC_API const char* DicEntryGetSrcRef(CDicEntry* entry, char* out);
ZQDIC_API const char* DicEntryGetSrcRef(CDicEntry* entry, char* out, std::size_t size);
ZQDIC_API const char* DicEntryGetAttrView(CDicEntry* entry, char* out);
ZQDIC_API const char* DicEntryGetAttrView(CDicEntry* entry, char* out, std::size_t size);
ZQDIC_API const char* DicEntryGetAttr(CDicEntry* entry, char* out);
ZQDIC_API const char* DicEntryGetAttr(CDicEntry* entry, char* out, std::size_t size);
ZQDIC_API char* DicEntryPack(CDicEntry* entry, char* out);
ZQDIC_API char* DicEntryPack(CDicEntry* entry, char* out, std::size_t size);
