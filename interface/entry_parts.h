#pragma once

// The parts of one dictionary entry line as the word dialogs edit them: the
// word builder page, the grammar sheet and the new-word wizard all work on
// one of these. The buffers have fixed sizes (the dictionaries' own limits
// for a headword line, a translation part and a grammar group), so every
// text that goes in passes through StoreEntryText: a text that does not fit
// is refused whole, with a message to the user, and the field keeps what it
// had. Nothing is ever cut silently into another word.

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "interface/zqwin_api.h"

namespace zqwin {

// Bytes of the buffers, terminator included.
inline constexpr std::size_t kEntryLineSize = 356;
inline constexpr std::size_t kEntryPartSize = 129;
inline constexpr std::size_t kEntryGramSize = 40;
inline constexpr std::size_t kEntryCodeSize = 3;
inline constexpr int kEntryPartCount = 5;

// The translation parts of an entry, in the order the entry text keeps them.
enum EntryPart : int { kPartVerb = 0, kPartNoun, kPartAdjective, kPartAdverb, kPartOther };

struct ZQWIN_API EntryParts {
  EntryParts() { Reset(); }
  // Every text empty, the class letter empty and the part codes back to
  // V, N, A, D and none.
  void Reset();

  char word[kEntryLineSize];      // the headword (a word form or a phrase)
  char entry[kEntryLineSize];     // work copy of the entry line
  char partText[kEntryPartCount][kEntryPartSize];  // translations, by EntryPart
  char lemma[kEntryPartSize];     // the initial form (the text after '\')
  char gramView[kEntryGramSize];  // the grammar group with its brackets
  char spare[4][kEntryGramSize];  // cleared with the record; no fixed use
  char partGram[kEntryGramSize];  // the wizard's grammar of one part
  char cls[kEntryCodeSize];       // the class letter and NUL
  char partCode[kEntryPartCount][kEntryCodeSize];  // a code letter, maybe '.', NUL
};

// Which text a refusal names.
enum class EntryField { kWord, kEntryLine, kTranslation, kLemma, kGrammar, kCode };

// The user's message for a text too long for its field (Windows-1251, in
// Russian when `russian`): names the field and the most characters it
// takes.
ZQWIN_API std::string OverlongMessage(EntryField field, std::size_t most, bool russian);
// Shows that message through the process's message sink.
ZQWIN_API void RefuseOverlong(EntryField field, std::size_t most, bool russian);

// Copies `text` into `field` when it fits with its terminator and answers
// true; otherwise shows the refusal and leaves the field as it was.
template <std::size_t N>
bool StoreEntryText(char (&field)[N], std::string_view text, EntryField what, bool russian) {
  if (text.size() >= N || text.find('\0') != std::string_view::npos) {
    RefuseOverlong(what, N - 1, russian);
    return false;
  }
  std::memcpy(field, text.data(), text.size());
  field[text.size()] = '\0';
  return true;
}

// Cuts an entry line into the record (SplitEntry of the engine library,
// through buffers as large as any entry): lang is the first letter of the
// entries' source language, mode the word builder's list kind. The line is
// refused (false, the record unchanged, the refusal shown) when it or any
// of its parts does not fit the record.
ZQWIN_API bool SplitEntryLine(EntryParts& parts, short lang, short mode, std::string_view line, bool russian);

}  // namespace zqwin
