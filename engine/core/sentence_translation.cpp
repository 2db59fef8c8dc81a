// The road of a sentence through the engine: lines gathered into the line
// slots until a sentence end, the sentence cut into a word queue, the pair
// engine of the direction run over it and the target text written.

#include <algorithm>
#include <cstring>
#include <ctime>
#include <string>

#include "common/char_class.h"
#include "common/misc.h"
#include "common/misc_text.h"
#include "common/misc_heap.h"
#include "common/word_queue.h"
#include "engine/core/engine.h"

namespace {

// Run modes of the line translation.
constexpr short kModeTranslate = 0;
constexpr short kModeNoHeadings = 1;
constexpr short kModeSentenceDone = 2;
constexpr short kModeEditRequest = 3;
constexpr short kModeReplay = 4;
constexpr short kModeEdited = 7;

// States of the line translation (edit_stat).
constexpr short kIdle = 0;
constexpr short kRestHeld = 1;
constexpr short kCutForEdit = 2;
constexpr short kEmptyLineWaits = 3;
constexpr short kRestWritten = 4;

// The action of line mode.
constexpr short kLineModeAction = 4;

constexpr int kUsedWordCapacity = 512;

// Bytes the text takes once appended with strcatrn: a lone LF grows to CR LF.
std::size_t JoinedLength(const char* text, std::size_t n) {
  std::size_t joined = n;
  for (std::size_t i = 0; i < n; ++i)
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) ++joined;
  return joined;
}

bool IsWaiting(short r) { return r == kModeEditRequest || r == kModeEdited; }

bool IsBlankText(const char* s) {
  for (; *s != '\0'; ++s)
    if (!_isspace(static_cast<unsigned char>(*s))) return false;
  return true;
}

}  // namespace

short CEngine::OpenSentenceBuffers() {
  zq::SentenceState& st = sentence_;
  auto block = [](char*& p, std::size_t n) {
    p = static_cast<char*>(zq_misc_calloc(static_cast<int>(n), 1));
    return p != nullptr;
  };
  if (!st.lines.Allocate() || !block(st.lineRest, zq::kMaxHoldLineSize) || !block(st.indentBuf, zq::kIndentSize) ||
      !block(st.marker, zq::kMarkerSize) || !block(st.piece, zq::kMaxHoldLineSize))
    return 0;
  layout_.line_slots = st.lines.Slots();
  layout_.indent_buf = st.indentBuf;
  return 1;
}

void CEngine::CloseSentenceBuffers() {
  zq::SentenceState& st = sentence_;
  st.lines.Release();
  for (char** p : {&st.lineRest, &st.indentBuf, &st.marker, &st.piece}) {
    zq_misc_free(*p);
    *p = nullptr;
  }
  layout_ = zq::SentenceLayout{};
}

void CEngine::ResetLineState() {
  zq::SentenceState& st = sentence_;
  st.curLine = 0;
  st.restBlank = 0;
  st.heldBytes = 0;
  layout_.sent_lines = layout_.held_rest = layout_.multi_line = 0;
  layout_.first_line_len = layout_.indent_len = 0;
  layout_.first_indent = layout_.layout_column = layout_.layout_line = 0;
  if (st.lineRest != nullptr) st.lineRest[0] = '\0';
  if (st.indentBuf != nullptr) st.indentBuf[0] = '\0';
  if (st.marker != nullptr) std::strcpy(st.marker, "\n");
  editStat_ = nEditInSentence_ = editorReq_ = 0;
  lineGoesOn_ = false;
  lexState_.pending_ctl[0] = '\0';
  lexState_.join_pending = false;
  lexState_.join_len = 0;
  ResetFormatting();
}

void CEngine::ResetSentenceState() {
  sentence_.lines.Reset();
  ResetLineState();
  op_->n_switch = 0;
  ResetLabels(0);
  if (op_->SaveEntries != 1) CreateUsedWordList(0, kUsedWordCapacity);
  if (op_->SaveUnknown != 1) CreateUsedWordList(1, kUsedWordCapacity);
  SetAlternativesBrackets();
  std::strcpy(writer_.dlm_buf, " ");
  // A new operation starts with nothing pending from the last one's text:
  // neither control characters waiting for a word nor half a hyphenated one.
  lexState_.pending_ctl[0] = '\0';
  lexState_.join_len = 0;
  lexState_.join_pending = false;
}

short CEngine::LineKind(int length, const char* line) {
  zq::LineSlot& slot = sentence_.lines[sentence_.curLine];
  if (length <= 0 || line[0] == '\n' || line[0] == '\r') return -1;
  const char* token = lexer_.First(line, nullptr);
  if (token == nullptr) {
    slot.indent = 0;
    return -1;
  }
  slot.indent = static_cast<unsigned short>(token - line);
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (((token[0] == '*' || token[0] == '-') && _isspace(static_cast<unsigned char>(token[1]))) ||
      (digit(token[0]) && token[1] == '.') || (token[0] != '\0' && digit(token[1]) && token[2] == '.'))
    return 1;
  for (const char* p = line; *p != '\0'; ++p)
    if (IsSourceAlpha(static_cast<unsigned char>(*p))) return 0;
  return -1;
}

short CEngine::TranslateLines(short mode, short lines, short endChar) {
  zq::SentenceState& st = sentence_;
  if (inSentence_ == nullptr || !st.lines.IsAllocated()) return kModeSentenceDone;
  int n = std::clamp<int>(lines, 0, zq::kMaxHoldLines);
  if (mode != kModeEdited) {
    nEditInSentence_ = 0;
    const zq::LineSlot& first = st.lines[0];
    unsigned short indent = std::min(first.indent, first.length);
    layout_.first_indent = static_cast<short>(indent);
    layout_.layout_column = static_cast<short>(layout_.layout_column + indent);
    inSentence_[0] = '\0';
    if (n > 0) zq::CopyTextBounded(inSentence_, zq::kWorkBufferSize, first.text + indent);
    for (int i = 1; i < n; ++i) strcatrn(inSentence_, zq::kWorkBufferSize, st.lines[i].text);
    if (op_->OperationCode != 0) zq::CopyTextBounded(outSentence_, zq::kWorkBufferSize, inSentence_);
    if (inSentence_[0] == '\0') {
      outSentence_[0] = '\0';
      return kModeSentenceDone;
    }
  }
  short r = TranslateSentence(inSentence_, GetSentenceQueue(), endChar, mode);
  if (mode == kModeTranslate) {
    CountTranslationTime();
  }
  return r;
}

namespace {

// The passes analyse a sentence of at most kParserMaxWords elements (words
// and signs); a longer one is translated in parts of at most this many
// blank-separated tokens, which leaves room for the signs and the parts the
// lexer splits off.
constexpr std::size_t kPartTokens = 200;

bool IsBlankChar(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Whether a token ends a clause: a comma, semicolon or colon after it, or a
// dash standing alone.
bool EndsClause(const char* token, std::size_t n) {
  const char last = token[n - 1];
  if (last == ',' || last == ';' || last == ':') return true;
  return n == 1 && last == '-';
}

}  // namespace

std::size_t CEngine::LongSentenceCut(const char* text) const {
  // The end of the last clause that ends within the first kPartTokens
  // tokens and in their second half; without one, the last blank there.
  std::size_t tokens = 0, clauseEnd = 0, lastBlank = 0;
  const char* p = text;
  while (*p != '\0') {
    while (IsBlankChar(*p)) ++p;
    if (*p == '\0') break;
    const char* start = p;
    while (*p != '\0' && !IsBlankChar(*p)) ++p;
    if (++tokens > kPartTokens) {
      if (clauseEnd != 0) return clauseEnd;
      return lastBlank;
    }
    const std::size_t end = static_cast<std::size_t>(p - text);
    if (tokens >= kPartTokens / 2 && EndsClause(start, static_cast<std::size_t>(p - start))) clauseEnd = end;
    lastBlank = end;
  }
  return 0;
}

short CEngine::TranslateSentence(char* text, QUE* q, short endChar, short mode) {
  // A sentence too long for the passes is translated clause by clause, the
  // parts written one after another as one sentence; a sentence the editor
  // is to see goes whole.
  std::size_t cut = op_->PostEdit == 0 && text != nullptr ? LongSentenceCut(text) : 0;
  if (cut == 0) return TranslateSentencePart(text, q, endChar, mode);
  std::string whole;
  bool cutOut = false;
  short r = 0;
  while (cut != 0) {
    const char saved = text[cut];
    text[cut] = '\0';
    r = TranslateSentencePart(text, q, endChar, mode);
    text[cut] = saved;
    cutOut = cutOut || writer_.out_cut;
    const char* part = outSentence_[0] == ' ' ? outSentence_ + 1 : outSentence_;
    if (!whole.empty() && part[0] != '\0' && part[0] != ',' && part[0] != '.') whole += ' ';
    whole += part;
    text += cut;
    cut = LongSentenceCut(text);
  }
  r = TranslateSentencePart(text, q, endChar, mode);
  cutOut = cutOut || writer_.out_cut;
  const char* part = outSentence_[0] == ' ' ? outSentence_ + 1 : outSentence_;
  if (!whole.empty() && part[0] != '\0' && part[0] != ',' && part[0] != '.') whole += ' ';
  whole += part;
  if (whole.size() >= zq::kOutSentenceSize) {
    outputCut_ = true;
    whole.resize(zq::kOutSentenceSize - 1);
  }
  std::memcpy(outSentence_, whole.c_str(), whole.size() + 1);
  if (cutOut) outputCut_ = true;
  return r;
}

short CEngine::TranslateSentencePart(char* text, QUE* q, short endChar, short mode) {
  clrtrans(q);
  enque_dlm(q, '*', '*');
  short count = SentenceLexer(text, q, endChar);
  if (enque_dlm(q, '*', '*') == nullptr) {
    if (in_word* last = last_word(q)) {
      last->cls = '*';
      last->subkind = '*';
      last->kind = 'D';
    }
  }
  if (count <= 0) {
    editorReq_ = 0;
  } else {
    short id = 1;
    for (in_word* w = first_word(q); w != nullptr; w = next_word(w)) w->second_id = id++;
    if (mode == kModeTranslate) op_->num_words += count;
    ResetLabels(1);
    if (op_->SaveEntries == 1) CreateUsedWordList(0, kUsedWordCapacity);
    if (op_->SaveUnknown == 1) CreateUsedWordList(1, kUsedWordCapacity);
    if (passes_ != nullptr) passes_->Translate(op_->Language, endChar, 0);
  }
  outSentence_[0] = '\0';
  WriteSentence(q, outSentence_, mode, zq::kOutSentenceSize);
  // A translation the sentence buffer cannot hold fails, never comes out cut.
  if (writer_.out_cut) outputCut_ = true;
  if (mode == kModeTranslate) {
    ++op_->num_sents;
    ++op_->sentence_count;
    if (badSentence_ != 0) ++op_->bad_sents;
  }
  editorReq_ = op_->PostEdit != 0 && (badSentence_ != 0 || op_->edit_sentence != 0) ? kModeEditRequest : 0;
  if (mode == kModeReplay || editorReq_ == 0) clrtrans(q);
  return kModeSentenceDone;
}

short CEngine::CutSentence(char* line, short mode, short r) {
  zq::SentenceState& st = sentence_;
  zq::LineSlot& slot = st.lines[st.curLine];
  char* end = FindSentenceEnd(slot.text + std::min(slot.indent, slot.length), st.marker);
  if (end == nullptr) {
    st.heldBytes += JoinedLength(slot.text, slot.length);
    ++st.curLine;
    editStat_ = kIdle;
    return r;
  }
  // 2. The sentence keeps what comes before its end; the rest waits.
  std::size_t markLen = strnlen(st.marker, zq::kMarkerSize - 1);
  const char* rest = std::min(end + markLen, slot.text + slot.length);
  zq::CopyTextBounded(st.lineRest, zq::kMaxHoldLineSize, rest);
  unsigned short fullLength = slot.length;
  *end = '\0';
  slot.length = static_cast<unsigned short>(end - slot.text);

  if (layout_.held_rest == 0) {
    layout_.indent_len = static_cast<short>(std::min(slot.indent, fullLength));
    std::memcpy(st.indentBuf, slot.text, static_cast<std::size_t>(layout_.indent_len));
    st.indentBuf[layout_.indent_len] = '\0';
    layout_.first_line_len = static_cast<short>(fullLength);
  }
  layout_.sent_lines = static_cast<short>(st.curLine + 1);
  if (layout_.sent_lines > 1) layout_.multi_line = 1;
  editStat_ = kIdle;
  st.restBlank = IsBlankText(st.lineRest) ? 1 : 0;

  r = TranslateLines(mode, layout_.sent_lines, static_cast<unsigned char>(st.marker[0]));
  if (WriteSentenceResult(1, st.marker, layout_.sent_lines) == 0) {
    if (r == kModeEdited) {
      if (editStat_ != kCutForEdit) editStat_ = kRestHeld;
      return kModeEdited;
    }
    r = kModeEditRequest;
  }

  if (editStat_ != kCutForEdit) {
    st.curLine = 0;
    st.heldBytes = 0;
    if (st.restBlank == 0) {
      zq::LineSlot& first = st.lines[0];
      std::size_t n = st.lines.Store(0, st.lineRest, std::strlen(st.lineRest), zq::kMaxHoldLineSize);
      const char* token = lexer_.First(first.text, nullptr);
      first.indent = static_cast<unsigned short>(token != nullptr ? token - first.text : 0);
      ++layout_.held_rest;
      // The reader hands the same line again: it holds the rest from now on.
      if (line != nullptr && line != first.text) std::memmove(line, first.text, n + 1);
      editStat_ = kRestHeld;
    } else {
      WriteSourceLine(st.lineRest);
      layout_.layout_line = layout_.layout_column = layout_.held_rest = 0;
      layout_.indent_len = 0;
      st.indentBuf[0] = '\0';
      editStat_ = kRestWritten;
    }
  }
  return r;
}

namespace {

// Where a piece of an overlong line ends: within the slot, and within what
// the sentence buffer takes once joined, after a blank when one is near.
std::size_t PieceLength(const char* text, std::size_t n, std::size_t slotMax, std::size_t joinMax) {
  std::size_t len = std::min(n, slotMax);
  while (len > 0 && JoinedLength(text, len) > joinMax) len -= std::min<std::size_t>(len, 64);
  if (len == 0) len = std::min<std::size_t>(n, 1);
  if (len < n) {
    std::size_t cut = len;
    while (cut > len / 2 && text[cut - 1] != ' ') --cut;
    if (cut > len / 2) len = cut;
  }
  return len;
}

}  // namespace

short CEngine::TranslateLine(char* line, int length, short mode, bool continues) {
  zq::SentenceState& st = sentence_;
  editorReq_ = 0;
  if (line == nullptr || length <= 0 || !st.lines.IsAllocated()) return 0;
  std::size_t n = strnlen(line, static_cast<std::size_t>(length));
  if (n == 0) return 0;
  int lineSize = zq::ClampHoldLineSize(op_->hold_line_size);
  std::size_t slotMax = static_cast<std::size_t>(lineSize - 1);
  std::size_t joinMax = zq::kWorkBufferSize - 1;
  if (n <= slotMax && JoinedLength(line, n) <= joinMax) return TranslateOneLine(line, n, mode, continues);

  // An overlong line goes on in pieces, each a line of its own to the slots
  // and the sentence buffer, but none of them a heading or a list item.
  short r = 0;
  bool first = true;
  const char* p = line;
  std::size_t left = n;
  while (left > 0 && !IsWaiting(r)) {
    std::size_t len = PieceLength(p, left, slotMax, joinMax);
    std::memcpy(st.piece, p, len);
    st.piece[len] = '\0';
    if (editStat_ == kRestWritten) editStat_ = kIdle;
    r = TranslateOneLine(st.piece, len, mode, !first || continues);
    while (editStat_ == kRestHeld && !IsWaiting(r)) r = TranslateOneLine(st.piece, len, kModeSentenceDone, true);
    p += len;
    left -= len;
    first = false;
  }
  return r;
}

short CEngine::TranslateOneLine(char* line, std::size_t length, short mode, bool continuation) {
  zq::SentenceState& st = sentence_;
  short r = 0;
  int lineSize = zq::ClampHoldLineSize(op_->hold_line_size);
  // 2. What the previous call left.
  switch (editStat_) {
    case kEmptyLineWaits:
      if (mode != kModeEdited) {
        editStat_ = kIdle;
        st.marker[0] = '\0';
        WriteSourceLine(line);
        layout_.layout_line = layout_.layout_column = layout_.held_rest = layout_.multi_line = 0;
        return kModeSentenceDone;
      }
      break;
    case kRestHeld:
      return CutSentence(line, mode, r);
    case kCutForEdit:
      st.lines.Store(st.curLine, line, length, lineSize);
      return CutSentence(line, mode, r);
    case kRestWritten:
      editStat_ = kIdle;
      st.marker[0] = '\0';
      return 0;
    default:
      editStat_ = kIdle;
      break;
  }

  // 3-4. Whether the lines held so far make a sentence of their own.
  short k = LineKind(static_cast<int>(length), line);
  if (continuation && k == 1) k = 0;
  int holdLines = zq::ClampHoldLines(op_->hold_lines);
  std::size_t joined = JoinedLength(line, length);
  bool flush = k != 0 || st.curLine >= holdLines || st.heldBytes + joined > zq::kWorkBufferSize - 1 ||
               (!continuation && layout_.held_rest == 0 && mode != kModeNoHeadings && st.curLine > 0 &&
                st.lines[st.curLine - 1].length * 2u < length);
  if (flush && (st.curLine > 0 || (mode == kModeEdited && (editStat_ == kCutForEdit || editStat_ == kEmptyLineWaits)))) {
    unsigned short indent = st.lines[st.curLine].indent;
    st.restBlank = 1;
    layout_.sent_lines = st.curLine;
    if (st.curLine > 1) layout_.multi_line = 1;
    // Held text that the line goes on after (a piece of a line too long for
    // the buffers) ends in no line end: its translation is followed by a
    // blank and the rest of the line.
    const zq::LineSlot* held = st.curLine > 0 ? &st.lines[st.curLine - 1] : nullptr;
    const bool goesOn = held != nullptr && held->length > 0 && held->text[held->length - 1] != '\n' &&
                        held->text[held->length - 1] != '\r';
    r = TranslateLines(mode, st.curLine, '\n');
    if (WriteSentenceResult(0, goesOn ? " " : "\n", st.curLine) == 0) {
      if (r != kModeEdited) r = kModeEditRequest;
      editStat_ = kCutForEdit;
    } else {
      editStat_ = kRestHeld;
    }
    if (k != -1) st.lines[0].indent = indent;
    st.curLine = 0;
    st.heldBytes = 0;
    layout_.layout_line = layout_.layout_column = layout_.held_rest = 0;
  }

  // 6. An empty line is written as it came.
  if (k == -1) {
    if (IsWaiting(r)) {
      editStat_ = kEmptyLineWaits;
      return r;
    }
    WriteSourceLine(line);
    layout_.layout_line = layout_.layout_column = layout_.held_rest = layout_.multi_line = 0;
    if (r == 0)
      r = kModeSentenceDone;
    else if (op_->ActionCode == kLineModeAction)
      strcatrn(inSentence_, zq::kWorkBufferSize, line);
    editStat_ = kIdle;
    return r;
  }
  if (IsWaiting(r)) return r;

  // 8. The line joins the slots and may end a sentence.
  std::size_t stored = st.lines.Store(st.curLine, line, length, lineSize);
  if (stored > 0 && line[stored - 1] == '\n') layout_.multi_line = 1;
  if (r != kModeSentenceDone) r = CutSentence(line, mode, r);
  return r;
}
