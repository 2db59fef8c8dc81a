#pragma once

// The output writer: walks a translated sentence queue and writes the target
// sentence (the members are CEngine::WriteSentence and its helpers, in
// output_writer.cpp), and the line layout that it follows.

#include <cstddef>

#include "engine/core/engine_api.h"

struct in_word;

namespace zq {

// One held line of the sentence being gathered.
struct LineSlot {
  unsigned short length = 0;  // length of the line
  unsigned short indent = 0;  // offset of the line's first token
  char* text = nullptr;       // the line's storage
};

// The lines of the current sentence as the line translation gathered them;
// the writer breaks its output into lines of the same lengths and
// indentation when `FormatOut` is on. The line translation fills it.
struct SentenceLayout {
  const LineSlot* line_slots = nullptr;   // the lines of the sentence (sent_lines of them)
  short sent_lines = 0;             // number of lines of the sentence just cut
  short held_rest = 0;              // slot 0 holds the rest of a line of the previous sentence
  short multi_line = 0;             // the sentence spans more than one line
  short first_line_len = 0;         // length of the sentence's first line
  const char* indent_buf = nullptr; // indentation of the first line
  short indent_len = 0;
  short first_indent = 0;           // offset of the first token in the first line
  short layout_line = 0;            // output line of the layout
  short layout_column = 0;          // output column of the layout
};

// Bytes of the writer's element buffer: a prefix, a translation and their
// character references fit it.
inline constexpr std::size_t kWordBufSize = 2048;

// The writer's state, reset for each sentence.
struct WriterState {
  short out_pos = 0;     // where the next text goes in the output
  short cap_count = 0;   // capital count carried from word to word
  short first_word = 1;  // 1 until the first word with capitals has been written
  short first_caps = 0;  // capitals of the sentence's first word
  // The word that opened the source sentence; its capital, if the sentence
  // gave it, is no capital of its own where the translation moved it.
  const in_word* source_first = nullptr;
  std::size_t out_size = 0;  // bytes of the output buffer being written
  bool out_cut = false;      // the sentence did not fit the output and was cut
  bool broke = false;        // the last BreakLine made a break
  char word_buf[kWordBufSize] = {};
  char dlm_buf[2] = {};
  const char* mm_open = "(";   // the alternatives brackets
  short mm_open_len = 1;
  const char* mm_close = ")";
  short mm_close_len = 1;
};

}  // namespace zq
