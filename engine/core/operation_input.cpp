// The steps of an operation and its input: a text file, a text buffer, one
// line at a time from the client, or the clipboard. Each is cut into lines,
// each line converted into the engine's coding and handed to the line
// translation; the run mode each step returns tells the protocol what
// happened.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>

#include "common/char_class.h"
#include "common/codepage.h"
#include "common/cp_literal.h"
#include "common/language.h"
#include "common/misc.h"
#include "common/misc_path.h"
#include "engine/core/engine.h"
#include "platform/clipboard.h"
#include "platform/message_sink.h"

using namespace zq::literals;

namespace {

// Run modes.
constexpr short kError = -1;
constexpr short kFinished = 0;
constexpr short kStopped = 1;
constexpr short kSentenceDone = 2;
constexpr short kEditRequest = 3;
constexpr short kNextLine = 5;
constexpr short kPrepared = 6;
constexpr short kEdited = 7;

// Actions.
constexpr short kClipboardAction = 1;
constexpr short kFileAction = 2;
constexpr short kBufferAction = 3;
constexpr short kLineAction = 4;

// Where-from-app codes whose text is never passed through untouched.
constexpr short kWhereEditor = 5201;
constexpr short kWhereWholeText = 5215;

// The bytes of a line the readers keep: room is left for the line end the
// file reader stores, the LF it adds, CR LF in the copy and the NUL.
constexpr std::size_t kLineMax = zq::kWorkBufferSize - 4;

bool Waits(short r) { return r == kEditRequest || r == kEdited; }

bool IsOpen(const SCFile& f) { return static_cast<int>(f) != SCFile::hFileNull; }

}  // namespace

// ---- Text buffers ----

short CEngine::AllocTextBuffers() {
  if (hInBuffer_ != nullptr && hOutBuffer_ != nullptr) return 1;
  FreeTextBuffers();
  hInBuffer_ = platform::AllocBlock(zq::kTextBufferSize);
  hOutBuffer_ = platform::AllocBlock(zq::kTextBufferSize);
  inBuffer_ = platform::LockBlock(hInBuffer_);
  outBuffer_ = platform::LockBlock(hOutBuffer_);
  if (inBuffer_ == nullptr || outBuffer_ == nullptr) {
    FreeTextBuffers();
    return 0;
  }
  outStart_ = outputLine_ = outPos_ = outBuffer_;
  return 1;
}

void CEngine::FreeTextBuffers() {
  // Pointers into the output buffer die with it.
  if (outStart_ != nullptr && outStart_ == outBuffer_) outStart_ = outPos_ = nullptr;
  if (outputLine_ != nullptr && outputLine_ == outBuffer_) outputLine_ = nullptr;
  if (inRest_ != nullptr && inBuffer_ != nullptr && inRest_ >= inBuffer_ && inRest_ < inBuffer_ + zq::kTextBufferSize)
    inRest_ = inputLine_ = nullptr;
  for (platform::BlockHandle* h : {&hInBuffer_, &hOutBuffer_}) {
    platform::UnlockBlock(*h);
    platform::FreeBlock(*h);
    *h = nullptr;
  }
  inBuffer_ = outBuffer_ = nullptr;
}

// ---- The language of the input ----

short CEngine::CheckInputLanguage(const char* text) {
  if (op_->AutoLanguage == -1 || text == nullptr) return 1;
  char sample[zq::kLanguageSampleSize + 1];
  std::size_t n = strnlen(text, zq::kLanguageSampleSize);
  std::memcpy(sample, text, n);
  sample[n] = '\0';
  SourceToInCode(sample, sample);
  short russian = IsBufRuLanguage(sample, static_cast<short>(zq::kLanguageSampleSize), op_->Language);
  if (russian == -1) return 1;

  bool fromRussian = op_->Language[0] == 'R';
  bool english = op_->MenuLanguage == 0;
  const char* question;
  const char* caption;
  if (russian == 0 && fromRussian) {
    question = english ? "Text seems to be not in Russian\nChange language (Y/N)?"
                       : "Текст, кажется, не на Русском языке\nПереключить язык (Y/N)"_w1251;
    caption = english ? "Translation from Russian" : "Перевод с Русского"_w1251;
  } else if (russian > 0 && !fromRussian) {
    question = english ? "Text seems to be in Russian\nChange language (Y/N)?"
                       : "Текст, кажется, на Русском языке\nПереключить язык (Y/N)"_w1251;
    caption = english ? "Translation to Russian" : "Перевод на Русский"_w1251;
  } else {
    return 1;
  }

  int answer = platform::kIdYes;
  if (op_->AutoLanguage == 0) {
    platform::Message m;
    m.owner = platform::FocusWindow();
    m.caption = caption;
    m.text = question;
    m.type = platform::kMbYesNoCancel;
    answer = platform::ShowMessage(m);
  }
  if (answer == platform::kIdCancel) return 0;
  if (answer == platform::kIdYes) {
    char pair[sizeof op_->Language];
    zq::CopyTextField(pair, op_->Language);
    InvertLanguages(pair);
    SetLanguage(pair);
  }
  return 1;
}

// ---- Starting an operation ----

short CEngine::StartFile(short mode, char* inName, char* outName) {
  if (mode == kFinished && (CreateOutputFile(outName) == -1 || OpenInputFile(inName) == -1)) return kError;
  return Step(mode, inName, outName);
}

short CEngine::StartText(short mode, char* text, char* out, char* inName, char* outName) {
  if (text == nullptr || out == nullptr) return kError;
  if (mode == kFinished || mode == kPrepared) {
    std::size_t n = std::strlen(text);
    inLen_ = static_cast<std::int32_t>(n < 0x7FFFFFFF ? n : 0x7FFFFFFF);
    if (inLen_ == 0 && op_->from_app == 0) return kError;
  }
  bool client = op_->from_app != 0;
  bool ownCode = op_->WhereFromApp == kWhereEditor || op_->WhereFromApp == kWhereWholeText;
  if (mode == kFinished) {
    op_->progress_total = client && !ownCode && op_->InFileLen != 0 ? op_->InFileLen : inLen_;
    op_->progress_done = 0;
    if (CheckInputLanguage(text) == 0) return kError;
  }
  if (mode == kFinished || mode == kPrepared) {
    outPos_ = outputLine_ = outStart_ = out;
    out[0] = '\0';
    inRest_ = inputLine_ = text;
    eof_ = 0;
    outputCut_ = false;
  }
  op_->inmode = 'B';

  // Texts that are not for translation come back as they are.
  bool nothing = client && inLen_ <= 1 && (text[0] == '\0' || text[0] == '\r' || text[0] == '\n');
  bool controls = !ownCode && (std::strchr(text, 0x01) != nullptr || std::strchr(text, 0x15) != nullptr);
  if (nothing || controls) {
    if (outPos_ == nullptr || outStart_ == nullptr) outPos_ = outStart_ = out;
    std::size_t offset = static_cast<std::size_t>(outPos_ - outStart_);
    std::size_t room = offset < zq::kTextBufferSize - 1 ? zq::kTextBufferSize - 1 - offset : 0;
    std::size_t n = strnlen(text, room + 1);
    bool cut = n > room;
    if (cut) n = room;
    std::memmove(outPos_, text, n);
    outPos_ += n;
    *outPos_ = '\0';
    if (cut) {
      outputCut_ = true;
      return kError;
    }
    return kFinished;
  }
  return Step(mode, inName, outName);
}

short CEngine::StartLines(short mode, char* line, char* out, char* inName, char* outName) {
  if (out == nullptr) return kError;
  inLen_ = line != nullptr ? static_cast<std::int32_t>(strnlen(line, 0x7FFFFFFF)) : 0;
  if (inLen_ == 0) {
    if (mode == kFinished) return kError;
    eof_ = 1;
  }
  if (mode == kFinished || mode == kSentenceDone || mode == kNextLine || mode == kPrepared) {
    if (mode == kFinished) {
      op_->progress_total = op_->InFileLen;
      op_->progress_done = 0;
      if (inLen_ != 0 && CheckInputLanguage(line) == 0) return kError;
      outputCut_ = false;
    }
    outPos_ = outputLine_ = outStart_ = out;
    out[0] = '\0';
    inRest_ = inputLine_ = line != nullptr ? line : out;
    if (inLen_ != 0) eof_ = 0;
  }
  if (op_->ActionCode == kLineAction) {
    outStart_ = outputLine_ = outPos_ = out;
    out[0] = '\0';
  }
  op_->inmode = 'B';
  return Step(mode, inName, outName);
}

short CEngine::OpenInputFile(const char* name) {
  op_->inmode = 'F';
  inFile_.Close();
  if (inCursor_ == nullptr) inCursor_ = new (std::nothrow) zq::InputFileCursor;
  if (inCursor_ == nullptr) return kError;
  *inCursor_ = zq::InputFileCursor{};

  errno = 0;
  if (name == nullptr || name[0] == '\0' || !inFile_.Open(name, SCFile::modeRead | SCFile::shareDenyWrite)) {
    int error = errno != 0 ? errno : ENOENT;
    char text[600];
    if (op_->MenuLanguage == 0)
      std::snprintf(text, sizeof text, "Error %d opening file %s", error, name != nullptr ? name : "");
    else
      std::snprintf(text, sizeof text, "Ошибка %d при открытии файла %s"_w1251, error, name != nullptr ? name : "");
    ShowMessage(text, 0, -1);
    return kError;
  }
  char sample[zq::kLanguageSampleSize + 1];
  unsigned n = inFile_.Read(sample, static_cast<unsigned>(zq::kLanguageSampleSize));
  if (n == 0) {
    ShowMessage("Empty File or File error", 0, -1);
    inFile_.Close();
    return kError;
  }
  sample[n] = '\0';
  if (CheckInputLanguage(sample) == 0) {
    inFile_.Close();
    return kError;
  }
  // The length stands for the progress total of every later call; read
  // once here, not three seeks for each line.
  inCursor_->length = inFile_.GetLength();
  inFile_.Seek(0, SCFile::begin);
  return 0;
}

short CEngine::ReadClipboard(short mode, char* inName, char* outName) {
  // A prepared operation takes the clipboard's text as a new one does.
  if (mode == kFinished || mode == kPrepared) {
    if (!AllocTextBuffers()) return kError;
    ReleaseClipboard();
    if (!platform::OpenClipboard(platform::FocusWindow())) return kError;
    clipboardHeld_ = true;
    platform::BlockHandle data = platform::GetClipboardData(platform::kClipboardText);
    const char* text = platform::LockBlock(data);
    auto fail = [this, data] {
      platform::UnlockBlock(data);
      ReleaseClipboard();
      return kError;
    };
    if (text == nullptr) return fail();
    // The clipboard's text need not end inside its block. A text too long
    // for the input buffer is refused whole: a cut one would come back as a
    // shorter translation that replaces all of it on the clipboard.
    std::size_t n = strnlen(text, platform::BlockSize(data));
    if (n == 0 || n > zq::kTextBufferSize - 1) return fail();
    // The clipboard is emptied below; its text is kept until the
    // translation is placed there instead.
    platform::FreeBlock(clipboardKept_);
    clipboardKept_ = platform::AllocBlock(n + 1);
    char* kept = platform::LockBlock(clipboardKept_);
    if (kept == nullptr) return fail();
    std::memcpy(kept, text, n);
    kept[n] = '\0';
    platform::UnlockBlock(clipboardKept_);
    inLen_ = static_cast<std::int32_t>(n);
    op_->progress_total = inLen_;
    op_->progress_done = 0;
    std::memcpy(inBuffer_, text, n);
    inBuffer_[n] = '\0';
    platform::UnlockBlock(data);
    if (CheckInputLanguage(inBuffer_) == 0 || !platform::EmptyClipboard()) {
      ReleaseClipboard();
      return kError;
    }
    outBuffer_[0] = '\0';
    outPos_ = outputLine_ = outStart_ = outBuffer_;
    inRest_ = inputLine_ = inBuffer_;
    eof_ = 0;
    outputCut_ = false;
  }
  op_->inmode = 'B';
  return Step(mode, inName, outName);
}

// ---- One step ----

short CEngine::Step(short mode, char* inName, char* outName) {
  // 1-2.
  if (op_->ActionCode == kFileAction && op_->write_out == 0) op_->write_out = 1;
  op_->Stop = 0;
  UpdateLanguageFiles();

  // 3. A first step, or one that resumes after a stop or an edit request.
  if (mode != kSentenceDone && mode != kNextLine && mode != kPrepared && mode != kEdited) {
    if (op_->write_out != 0) {
      // A new start rewrites the output; a resumed one adds to it.
      OpenOutputFile(outName, mode == kFinished);
      if (!IsOpen(outFile_))
        op_->write_out = op_->write_out_saved = 0;
      else
        SetOutputNamed(1);
    }
    if (prefixList_ != nullptr) {
      prefixList_->FreeList();
      prefixList_->Load(get_pre_file(), op_->dics_path);
    }
  }

  // 4-5.
  if (mode == kFinished) {
    op_->AppBusy = 1;
    ResetSentenceState();
    stat_clr();
  } else if (mode == kPrepared) {
    ResetLineState();
    mode = kFinished;
    inSentenceLen_ = 0;
    op_->CurrentStartChar = op_->CurrentEndChar = op_->PreviousEndChar = 0;
  }

  // 6.
  if (op_->ActionCode == kClipboardAction && (mode == kStopped || mode == kEditRequest) && !ReopenClipboard())
    return kError;

  // 7.
  if (op_->ActionCode == kLineAction && mode != kEdited && outStart_ != nullptr) {
    outputLine_ = outPos_ = outStart_;
    outStart_[0] = '\0';
  }

  // 8-11.
  short r;
  if (op_->inmode == 'F')
    r = ReadFileLines(mode);
  else if (op_->ActionCode == kLineAction)
    r = ReadClientLine(mode, inputLine_);
  else
    r = ReadBufferLines(mode);
  if (r == kFinished) EndOperation(inName, outName);
  if (op_->ActionCode == kClipboardAction && r != kSentenceDone) r = PutClipboard(r);
  // Text the output buffer or file could not take is a failure, not an end.
  if ((outputCut_ || outWriteError_ != 0) && r == kFinished) r = kError;
  return r;
}

// ---- The readers ----

short CEngine::ReadFileLines(short mode) {
  char* line = readBuffer1_;
  if (line == nullptr || inCursor_ == nullptr || !IsOpen(inFile_)) return kError;
  zq::InputFileCursor& c = *inCursor_;
  if (mode == kSentenceDone && editStat_ == 0) mode = kFinished;
  if (mode != kSentenceDone) {
    op_->progress_total = static_cast<std::int32_t>(c.length);
    eof_ = 0;
  }
  // The next byte of the file, or -1 at its end.
  auto next = [&]() -> int {
    if (c.next == c.have) {
      c.start += static_cast<long>(c.have);
      c.have = inFile_.Read(c.bytes, sizeof c.bytes);
      c.next = 0;
      if (c.have == 0) return -1;
    }
    return static_cast<unsigned char>(c.bytes[c.next++]);
  };

  for (;;) {
    short r;
    if (mode == kFinished) {
      // A line is its text and its line end, followed by an LF; a line too
      // long for the buffer goes on as the next line.
      std::size_t n = 0;
      int ch = -1;
      const bool continues = lineGoesOn_;
      lineGoesOn_ = false;
      while (n < kLineMax) {
        ch = next();
        if (ch < 0) break;
        line[n++] = ch == 0 ? ' ' : static_cast<char>(ch);
        if (ch == '\r' || ch == '\n') break;
      }
      if (ch < 0) {
        eof_ = 1;
        if (n == 0) return kFinished;
        line[n++] = '\r';
      } else if (n == kLineMax && ch != '\r' && ch != '\n') {
        // The buffer is full in the middle of a line: the piece ends after
        // its last blank, so that no word is cut in two, and the rest is read
        // again as the next line.
        std::size_t keep = n;
        while (keep > n / 2 && line[keep - 1] != ' ') --keep;
        if (keep > n / 2) {
          long back = static_cast<long>(n - keep);
          if (c.next >= static_cast<std::size_t>(back)) {
            c.next -= static_cast<std::size_t>(back);
          } else {
            c.start = c.Position() - back;
            c.have = c.next = 0;
            inFile_.Seek(c.start, SCFile::begin);
          }
          n = keep;
        }
        // The piece ends in no line end: the line goes on in the next one,
        // and its translation in the same output line.
        lineGoesOn_ = true;
      }
      if (!lineGoesOn_ && line[n - 1] == '\r') {
        int after = next();
        if (after == '\n')
          line[n++] = '\n';
        else if (after >= 0)
          --c.next;  // the first byte of the next line
      }
      if (!lineGoesOn_) line[n++] = '\n';
      line[n] = '\0';

      if (!continues) ++op_->in_line;
      long position = c.Position();
      op_->progress_done = static_cast<std::int32_t>(position);
      SetProgress(op_->progress_done, op_->progress_total);

      if (op_->range_p_end != -1 && op_->range_p_end != 0 && position > op_->range_p_end) {
        long keep = static_cast<long>(n) - (position - op_->range_p_end) + 1;
        n = static_cast<std::size_t>(keep < 1 ? 1 : (keep > static_cast<long>(n) ? static_cast<long>(n) : keep));
        eof_ = 1;
      } else if (op_->range_line_end > 0 && op_->in_line > op_->range_line_end) {
        // The range's last line; it ends the range whether or not a first
        // line was given.
        if (op_->range_col_end > 0 && static_cast<std::size_t>(op_->range_col_end) + 1 < n)
          n = static_cast<std::size_t>(op_->range_col_end) + 1;
        eof_ = 1;
      }
      // Lines before the range's first one (counted from 0) are read past.
      if (op_->range_line_begin > 0 && op_->in_line <= op_->range_line_begin) {
        if (eof_) return kFinished;
        continue;
      }
      // Exactly one LF ends the line, with no white space before it.
      if (!lineGoesOn_) {
        line[n - 1] = '\n';
        while (n > 1 && _isspace(static_cast<unsigned char>(line[n - 2]))) line[--n - 1] = '\n';
        line[n] = '\0';
      }

      op_->num_signs += static_cast<std::int32_t>(n);
      SourceToInCode(line, line);
      r = TranslateLine(line, static_cast<int>(n), kFinished, continues);
    } else {
      r = TranslateLine(line, static_cast<int>(std::strlen(line)), mode == kEdited ? kEdited : kFinished);
    }
    if (Waits(r)) return r;
    // The rest of the last line is still to be translated before the end.
    if (eof_ && editStat_ == 0) return kFinished;
    if (r == kSentenceDone && op_->ForeGroundMode == 0) return kSentenceDone;
    mode = editStat_ != 0 ? kSentenceDone : kFinished;
  }
}

short CEngine::ReadBufferLines(short mode) {
  char* line = readBuffer1_;
  char* copy = readBuffer2_;
  if (line == nullptr || copy == nullptr || inRest_ == nullptr) return kError;
  if (mode == kSentenceDone && editStat_ == 0) mode = kFinished;

  for (;;) {
    short r;
    if (mode == kFinished) {
      char* s = inputLine_ = inRest_;
      const bool continues = lineGoesOn_;
      lineGoesOn_ = false;
      std::size_t n = 0;
      while (n < kLineMax && s[n] != '\r' && s[n] != '\0') ++n;
      if (s[n] == '\0') {
        eof_ = 1;
        inRest_ = s + n;
      } else if (s[n] == '\r') {
        if (op_->from_app == 0) {
          op_->progress_done = op_->progress_total - static_cast<std::int32_t>(std::strlen(s + n));
          SetProgress(op_->progress_done, op_->progress_total);
        }
        s[n++] = '\n';  // the input reads LF where it had CR
        if (s[n] == '\n') {
          inRest_ = s + n + 1;
          if (s[n + 1] == '\0') eof_ = 1;
        } else {
          inRest_ = s + n;
          if (s[n] == '\0') eof_ = 1;
        }
      } else {
        inRest_ = s + n;  // an overlong line goes on in the next piece
        lineGoesOn_ = true;
      }
      if (n == 0 && eof_) return kFinished;

      std::memcpy(line, s, n);
      line[n] = '\0';
      SourceToInCode(line, line);
      std::memcpy(copy, line, n + 1);
      if (n > 0 && copy[n - 1] == '\n') std::memcpy(copy + n - 1, "\r\n", 3);

      ++op_->in_line;
      op_->num_signs += static_cast<std::int32_t>(n);
      if (op_->from_app != 0) {
        op_->progress_done = op_->num_signs;
        SetProgress(op_->progress_done, op_->progress_total);
      }
      zq::CopyTextBounded(inSentence_, zq::kWorkBufferSize, copy);
      r = TranslateLine(line, static_cast<int>(n), kFinished, continues);
    } else {
      zq::CopyTextBounded(inSentence_, zq::kWorkBufferSize, copy);
      r = TranslateLine(line, static_cast<int>(std::strlen(line)), mode == kEdited ? kEdited : kFinished);
    }
    if (Waits(r)) return r;
    if (r == kSentenceDone && editStat_ != 0) return kSentenceDone;
    if (eof_ && editStat_ == 0) return kFinished;
    if (r == kSentenceDone && op_->ForeGroundMode == 0) return kSentenceDone;
    mode = kFinished;
  }
}

short CEngine::ReadClientLine(short mode, char* clientLine) {
  char* line = readBuffer1_;
  if (line == nullptr) return kError;
  if (mode == kNextLine || (mode == kSentenceDone && editStat_ == 0)) mode = kFinished;
  short r;
  if (mode == kFinished) {
    std::size_t n = clientLine != nullptr ? strnlen(clientLine, kLineMax + 1) : 0;
    // A line longer than the buffer is refused whole: cut, it would lose its
    // end without a word to the client.
    if (n > kLineMax) return kError;
    ++op_->in_line;
    if (n == 0 || (clientLine[n - 1] != '\r' && clientLine[n - 1] != '\n')) eof_ = 1;
    op_->num_signs += static_cast<std::int32_t>(n);
    op_->progress_done = op_->num_signs;
    SetProgress(op_->progress_done, op_->progress_total);
    if (n > 0) std::memcpy(line, clientLine, n);
    line[n] = '\0';
    SourceToInCode(line, line);
    zq::CopyTextBounded(inSentence_, zq::kWorkBufferSize, line);
    r = TranslateLine(line, static_cast<int>(n), kFinished);
    if (Waits(r)) return r;
    if (r == kSentenceDone && editStat_ != 0) return kSentenceDone;
    if (eof_) return kFinished;
  } else {
    zq::CopyTextBounded(inSentence_, zq::kWorkBufferSize, line);
    r = TranslateLine(line, static_cast<int>(std::strlen(line)), mode == kEdited ? kEdited : kFinished);
    if (Waits(r)) return r;
    // The rest of the last line done: nothing more will come.
    if (eof_ && editStat_ == 0) return kFinished;
  }
  return r == kSentenceDone ? kSentenceDone : kNextLine;
}

// ---- The end ----

void CEngine::EndOperation(char* inName, char* outName) {
  zq::SentenceState& st = sentence_;
  if (st.curLine != 0) {
    short lines = st.curLine;
    TranslateLines(kFinished, lines, '\n');
    WriteSentenceResult(0, "", lines);
    st.curLine = 0;
    st.heldBytes = 0;
  }
  if (op_->ActionCode == kBufferAction && op_->from_app != 0) return;
  set_hundred_percent();
  if (op_->OperationCode == 0) WriteStatistics(inName, outName);
  if (op_->inmode != 'B') inFile_.Close();
  CloseOutFile();
  SetInputNamed(0);
  SetOutputNamed(0);
  if (op_->beep_yes != 0) beep();
  op_->AppBusy = 0;
}
