#pragma once

// Making and releasing word records (common/in_word.h) and word queues.
//
// A word queue is a QUE of in_word records linked through `next`; a
// sentence queue holds a sentence-start bound, the words and delimiters, and
// a sentence-end bound. The queue functions of common/que.h only link and
// unlink; what a record owns is released here. Whoever takes a record off a
// queue owns it and releases it with free_wrd followed by zq_misc_free, or
// with release_word.
//
// Records released here (clrtrans, free_mm, free_wrd's queues and chains,
// release_word) are kept in a pool of at most kWordPoolMax records and
// handed out again, empty as if new, by enque_word, enque_dlm and
// enque_word2, so that a sentence loop once warm takes no block from the
// heap per word. Only the record blocks are kept: what a record owns is
// released as before. The pool belongs to the calling thread and needs no
// lock: engines on several threads each keep their own.

#include <cstddef>

#include "common/in_word.h"
#include "common/zqcommon_api.h"

// Makes a word record of class cls and appends it to q (when q is not null
// and a text is given). For the classes '?', '#' and 'H' (a source word, an
// untranslatable word, a number) the text goes into `text`; a text of 79
// characters or more is cut to 79 and makes the class '#'. For any other
// class (a target word made by a rule pass or a generator) the text goes
// into `tran_buf`, cut to kTranBufMax characters. With a null text the record
// is returned in no queue. Null when memory is exhausted.
ZQCOMMON_API in_word* enque_word(QUE* q, char cls, const char* text);

// Makes a delimiter record for the character ch with the given subkind and
// appends it to q when q is not null. Null when memory is exhausted.
ZQCOMMON_API in_word* enque_dlm(QUE* q, char ch, char subkind);

// Makes an alternative-meaning record: a copy of src whose translation is
// text (semantic labels, one blank and a leading bracketed label skipped, a
// bracketed label before the next ';' cut out) and whose `variant` is number.
// The copy is linked into no queue (q is not used). It owns everything it
// holds: its queues, chain, variants, choices, lemma and the reserved
// pointers start empty, its information text and formatting lists are its
// own copies, and the pending combinations of src are not carried over.
// Null when memory is exhausted or nothing of the text is left.
ZQCOMMON_API in_word* enque_word2(QUE* q, in_word* src, const char* text, char number);

// Moves w's `tran` past leading semantic labels (up to seven characters
// closed by ')', as often as they follow each other; a ';' or the end of the
// text stops) and returns the new `tran`.
ZQCOMMON_API char* skip_sem(in_word* w);

// Releases every element of q as plain memory, without its contents, and
// empties q. The elements go back to the heap, not to the pool, since a
// queue released this way need not hold word records.
ZQCOMMON_API void clrque(QUE* q);

// Releases the variant block of every word of q and nulls `vars`
// (`var_count` is left as it was).
ZQCOMMON_API void clrmque(QUE* q);

// Releases w's variant block, its pending combination nodes and its lemma.
ZQCOMMON_API void clrwque(in_word* w);

// Releases w's chain of alternative-meaning records and w's `alt_text`.
ZQCOMMON_API void free_mm(in_word* w);

// Releases everything that w owns; the record itself stays. Returns w.
ZQCOMMON_API in_word* free_wrd(in_word* w);

// free_wrd and release for every element of q; then empties q.
ZQCOMMON_API void clrtrans(QUE* q);

// free_wrd, then the record goes back to the pool (to the heap when the pool
// is full). w must be in no queue any more; null is ignored.
ZQCOMMON_API void release_word(in_word* w);

// Records the pool keeps at most; further released records go back to the
// heap. A sentence rarely holds more than a few hundred. Each thread has a
// pool of its own (and one of blocks, below), so that engines on several
// threads take and release records without waiting for each other.
inline constexpr int kWordPoolMax = 4096;

// Gives every record the calling thread's pool keeps back to the heap. Done
// at the thread's end too, so leak checkers see nothing; a release after
// that goes to the heap.
ZQCOMMON_API void trim_word_pool();

// Word records handed out (enque_word, enque_word2, ...) on the calling
// thread and not yet released there. Tests and fuzz targets compare it
// before and after a pass to find a record that was lost.
ZQCOMMON_API long live_word_records();

// The number of records the calling thread's pool keeps now.
ZQCOMMON_API int word_pool_size();

// Small blocks that records own (a lemma, a pending combination node, an
// alternative text) are kept for reuse in the same way when a record
// releases them, so that the lookup of a warm sentence loop takes no block
// from the heap per word either. A block of this size or more is kept.
inline constexpr std::size_t kWordBlockSize = 512;
inline constexpr int kWordBlockPoolMax = 4096;

// A block of at least n bytes, the first n zero-filled, for a record to own: a kept one
// when n fits kWordBlockSize, else a new one. Null when memory is exhausted
// (the heap's failure injection fails a reuse as it fails an allocation).
// Released with release_word_block or zq_misc_free.
ZQCOMMON_API void* new_word_block(std::size_t n);
// A copy of text in such a block; null for a null text or when memory is
// exhausted.
ZQCOMMON_API char* word_block_dup(const char* text);
// Keeps a block of the common heap for reuse when it holds at least
// kWordBlockSize bytes and there is room, else frees it; null is ignored.
ZQCOMMON_API void release_word_block(void* block);

// Copies the four formatting lists of from into to (to's own lists; a list
// that cannot be made is skipped). Nothing happens when either is null.
ZQCOMMON_API void CopyFmtWrd(const in_word* from, in_word* to);

// Does nothing; returns 0.
ZQCOMMON_API int in_wordlex();
