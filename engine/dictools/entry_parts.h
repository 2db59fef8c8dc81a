#pragma once

// Entry texts cut into their parts and built again, for the word builder:
// the headword, the class letter, the labels and the translations by word
// class (verb, noun, adjective, adverb, other) and the replacement part
// after '\'.
//
// Every output goes to a caller's buffer of stated size and is cut to fit:
// the texts to `textSize` bytes, the class characters to kEntryClassSize
// bytes (a letter and a following '.' or NUL).

#include <cstddef>

#include "engine/core/engine_api.h"

namespace zq {
// Bytes of a class-character buffer.
inline constexpr std::size_t kEntryClassSize = 3;
// The word builder's text buffers.
inline constexpr std::size_t kEntryPartTextSize = 129;
}  // namespace zq

extern "C" {

// Cuts `entry` (not changed) into its parts. lang: the first letter of the
// entry's source language ('R' Russian). mode 2 splits only nouns, verbs and
// adjectives (the word builder's grammar pages); -1 every class; any other
// the usual classes. An entry without '*' fills only `head`; one that ends
// with '*' gets the class "?" and nothing else.
ZQENGINE_API void SplitEntry(short lang, short mode, const char* entry, std::size_t textSize, char* head, char* cls,
                             char* labels, char* v_cls, char* v_text, char* n_cls, char* n_text, char* a_cls,
                             char* a_text, char* d_cls, char* d_text, char* o_cls, char* o_text, char* rest);

// Builds `entry` (entrySize bytes, cut to fit) from such parts; the inverse
// of SplitEntry. With mode 2 head and cls become those of the first present
// part among noun, verb, adjective and adverb.
ZQENGINE_API void MergeEntry(short lang, short mode, char* entry, std::size_t entrySize, char* head, char* cls,
                             const char* labels, const char* v_cls, const char* v_text, const char* n_cls,
                             const char* n_text, const char* a_cls, const char* a_text, const char* d_cls,
                             const char* d_text, const char* o_cls, const char* o_text, const char* rest);

// Takes the first translation of `list` into `out` (outSize bytes) and
// leaves the rest of the list in `list`. A form marker ('=' or '%') without
// a letter of the target alphabet after it gives the transliterated
// headword. `spare` is not used.
ZQENGINE_API void zq_word_get_gram_entry(short lang, const char* head, char* list, char* out, std::size_t outSize,
                                         char* spare);

// 1 when the entry's headword holds only what a headword of the language
// may hold (lower-case letters, digits and the headword punctuation), else
// 0; 0 for a null or empty entry.
ZQENGINE_API short zq_word_check_src_word(const char* entry, const char* language);

// The engine library's last run-time error number.
ZQENGINE_API short zq_word_get_errno(void);
}
