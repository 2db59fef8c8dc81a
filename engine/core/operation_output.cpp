// Output of an operation: every text an operation writes goes to its output
// file, to its output buffer, or to both; a clipboard operation puts the
// buffer on the clipboard at the end. Also the output file's preparation
// with its overwrite question, and the engine's message box.

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/codepage.h"
#include "common/cp_literal.h"
#include "common/misc.h"
#include "common/misc_heap.h"
#include "common/misc_text.h"
#include "common/sc_file.h"
#include "engine/core/engine.h"
#include "engine/core/source_letters.h"
#include "platform/fs.h"
#include "platform/message_sink.h"
#include "platform/sealed_text.h"
#include "platform/text_coding.h"

using namespace zq::literals;

namespace {

enum Coding : short { kOem = 0, kMac = 2, kKoi8 = 3, kIso = 4, kUtf8 = 7 };

constexpr short kYesNo = 4;
constexpr short kNo = 7;

// Operation codes whose output line is kept as the sentence's input copy.
bool KeepsOutputLine(short code) { return code == 'S' || code == 'G' || code == 'M'; }

bool IsOpen(const SCFile& f) { return static_cast<int>(f) != SCFile::hFileNull; }

// Windows-1251 Russian text in an 8-bit output coding: the Russian tables,
// whatever the direction.
void RussianToOutCode(short coding, const char* text, char* out) {
  switch (coding) {
    case kOem: strruansitooem(text, out); break;
    case kMac:
      strruansitooem(text, out);
      strruoemtomac(out, out);
      break;
    case kKoi8: stransitokoi8(text, out); break;
    case kIso: stransitoiso(text, out); break;
    default: std::memmove(out, text, std::strlen(text) + 1); break;
  }
}

}  // namespace

int CEngine::SourceCodePage() const { return IsDeLanguage(op_->Language) || IsFrLanguage(op_->Language) ? 1252 : 1251; }

int CEngine::TargetCodePage() const {
  const char* target = op_->Language + 2;
  return IsDeLanguage(target) || IsFrLanguage(target) ? 1252 : 1251;
}

char* CEngine::ConvertBuffer(std::size_t n) {
  if (n <= convertSize_ && convert_ != nullptr) return convert_;
  std::size_t size = n < zq::kWorkBufferSize ? zq::kWorkBufferSize : n;
  char* p = static_cast<char*>(zq_misc_malloc(static_cast<int>(size)));
  if (p == nullptr) return nullptr;
  zq_misc_free(convert_);
  convert_ = p;
  convertSize_ = size;
  return convert_;
}

// ---- The line writers ----

void CEngine::WriteSourceLine(const char* text) {
  if (text == nullptr || text[0] == '\0') return;
  char* out = ConvertBuffer(std::strlen(text) + 1);
  if (out == nullptr) return;
  SourceToOutCode(text, out);
  PutSourceText(out);
}

void CEngine::WriteTargetLine(const char* text) {
  if (text == nullptr || text[0] == '\0') return;
  char* out = ConvertBuffer(std::strlen(text) + 1);
  if (out == nullptr) return;
  // The engine's own texts are Russian or English: the Russian tables serve
  // whatever the direction.
  switch (op_->OutCoding) {
    case kOem:
    case kMac:
    case kKoi8:
    case kIso: RussianToOutCode(op_->OutCoding, text, out); break;
    default: std::memcpy(out, text, std::strlen(text) + 1); break;
  }
  PutTargetText(out, 1251);
}

void CEngine::PutSourceText(const char* text) { PutText(text, SourceCodePage(), nullptr); }

void CEngine::PutTargetText(const char* text, int codePage) {
  PutText(text, codePage != 0 ? codePage : TargetCodePage(), inSentence_);
}

void CEngine::PutText(const char* text, int codePage, const char* formatSource) {
  if (text == nullptr || text[0] == '\0') return;
  if (op_->OutCoding == kUtf8) {
    utf8Out_.clear();
    // A Russian sentence may hold letters of German or French words that
    // the writer marked, and a German or French one letters of Russian
    // words (zq::SourceLetterMark).
    if (codePage != SourceCodePage())
      zq::AppendMarkedAsUtf8(utf8Out_, text, codePage, SourceCodePage());
    else
      platform::AppendAsUtf8(utf8Out_, text, codePage);
    platform::RestoreWideReferences(utf8Out_);
    // The words the input's edge sealed come out as they were written.
    platform::OpenSeals(utf8Out_);
    text = utf8Out_.c_str();
  }
  if (op_->write_out != 0) WriteOutFile(text);
  if (op_->inmode == 'B') outPos_ = AppendOutBuffer(outPos_, text, formatSource != nullptr ? formatSource : text);
}

void CEngine::WriteOutFile(const char* text) {
  if (text == nullptr || !IsOpen(outFile_)) return;
  outPending_.append(text);
  if (outPending_.size() >= zq::kOutFileBlock) FlushOutFile();
  ++op_->out_line;
}

void CEngine::FlushOutFile() {
  if (!outPending_.empty() && IsOpen(outFile_)) {
    errno = 0;
    // A write the disk did not take (full, over quota) leaves the output
    // cut: the run that wrote it fails instead of ending as done.
    if (outFile_.Write(outPending_.data(), static_cast<unsigned>(outPending_.size())) != outPending_.size() &&
        outWriteError_ == 0)
      outWriteError_ = errno != 0 ? errno : EIO;
  }
  outPending_.clear();
}

void CEngine::CloseOutFile() {
  FlushOutFile();
  outFile_.Close();
}

char* CEngine::AppendOutBuffer(char* pos, const char* text, const char* formatSource) {
  if (pos == nullptr || outStart_ == nullptr || text == nullptr) return pos;
  std::size_t offset = static_cast<std::size_t>(pos - outStart_);
  if (offset >= zq::kOutputLimit) {
    eof_ = 1;
    if (text[0] != '\0') outputCut_ = true;
    return pos;
  }
  // The copy stops where the block ends, so that its NUL still fits; a line
  // end is never split.
  char* end = outStart_ + zq::kTextBufferSize - 1;
  char* d = pos;
  const char* s = text;
  while (*s != '\0') {
    if (s[0] == '\r' && s[1] == '\n') {
      if (end - d < 2) break;
      *d++ = '\r';
      *d++ = '\n';
      s += 2;
    } else if (s[0] == '\r') {
      ++s;
    } else if (s[0] == '\n') {
      if (end - d < 2) break;
      *d++ = '\r';
      *d++ = '\n';
      ++s;
    } else {
      if (d == end) break;
      *d++ = *s++;
    }
  }
  *d = '\0';
  outPos_ = d;
  if (*s != '\0') {
    // What did not fit is lost: the operation ends after this line and
    // reports it.
    outputCut_ = true;
    eof_ = 1;
  }

  auto appended = static_cast<std::int32_t>(d - pos);
  if (op_->OperationCode == 0 && formatSource != nullptr && op_->Formatting != nullptr &&
      op_->FormattingSize > 0 && text[0] != '\0') {
    if (formatSource == text) {
      MovePassageFormatting(static_cast<std::int32_t>(offset), appended);
      fmt_.source_base += appended;
    } else {
      fmt_.source_base += static_cast<std::int32_t>(std::strlen(formatSource));
    }
    fmt_.target_base += appended;
    static_cast<TEXTFORMAT_C*>(op_->Formatting)[0].len = fmt_.target_base;
  }
  return d;
}

// ---- One sentence ----

short CEngine::WriteSentenceResult(short flag, const char* endMark, short lines) {
  int n = lines < 0 ? 0 : (lines > zq::kMaxHoldLines ? zq::kMaxHoldLines : lines);
  layout_.sent_lines = static_cast<short>(n);
  WriteSourceLines(flag, static_cast<short>(n));
  if (nEditInSentence_ < 2) WriteTranslation(endMark);
  if (editorReq_ != 0) return 0;
  if (KeepsOutputLine(op_->OperationCode) && outputLine_ != nullptr)
    zq::CopyTextBounded(inSentence_, zq::kWorkBufferSize, outputLine_);
  return 2;
}

void CEngine::WriteSourceLines(short flag, short count) {
  zq::SentenceState& st = sentence_;
  int n = count < 0 ? 0 : (count > zq::kMaxHoldLines ? zq::kMaxHoldLines : count);
  bool withMarker = flag != 0 && st.marker != nullptr && std::strcmp(st.marker, "\n") != 0;

  inSentence_[0] = '\0';
  for (int i = 0; i < n; ++i) strcatrn(inSentence_, zq::kWorkBufferSize, st.lines[i].text);
  if (withMarker) strcatrn(inSentence_, zq::kWorkBufferSize, st.marker);

  if (editorReq_ != 0 || op_->write_in == 0) return;
  // The source stands before its translation, framed by empty lines.
  auto put = [this](const char* text) {
    char* out = ConvertBuffer(std::strlen(text) + 1);
    if (out == nullptr) return;
    SourceToOutCode(text, out);
    PutTargetText(out, SourceCodePage());
  };
  PutTargetText("\n");
  for (int i = 0; i < n; ++i) put(st.lines[i].text);
  if (withMarker) put(st.marker);
  PutTargetText("\n");
}

void CEngine::WriteTranslation(const char* endMark) {
  zq::SentenceState& st = sentence_;
  const char* body = outSentence_[0] == ' ' ? outSentence_ + 1 : outSentence_;
  char* text = ConvertBuffer(zq::kOutSentenceSize);
  if (text == nullptr) return;
  text[0] = '\0';
  if (endMark != nullptr && st.lines.IsAllocated()) {
    const zq::LineSlot& first = st.lines[0];
    std::size_t indent = first.indent < first.length ? first.indent : first.length;
    if (first.text != nullptr && indent < zq::kWorkBufferSize) {
      std::memcpy(text, first.text, indent);
      text[indent] = '\0';
    }
  }
  std::size_t used = std::strlen(text);
  zq::CopyTextBounded(text + used, zq::kOutSentenceSize - used, body);
  if (endMark != nullptr) {
    std::size_t len = std::strlen(text);
    bool endsWithLf = len > 0 && text[len - 1] == '\n';
    // A translation that ends in an abbreviation's full stop (и т. д.) has
    // the sentence's own already.
    if (endMark[0] == '.' && endMark[1] != '.' && len > 0 && text[len - 1] == '.') ++endMark;
    if (std::strcmp(endMark, "\n") != 0 || !endsWithLf)
      zq::CopyTextBounded(text + len, zq::kOutSentenceSize - len, endMark);
  }

  if (editorReq_ == 0) {
    zq::CopyTextBounded(outSentence_, zq::kOutSentenceSize, text);
    TargetToOutCode(outSentence_, outSentence_);
    PutTargetText(outSentence_);
    return;
  }
  // Held for the client's editor, with the line ends it shows.
  outSentence_[0] = '\0';
  strcatrn(outSentence_, zq::kOutSentenceSize, text);
  if (KeepsOutputLine(op_->OperationCode) && outputLine_ != nullptr && op_->inmode == 'B')
    outPos_ = AppendOutBuffer(outputLine_, outSentence_, nullptr);
}

// ---- The clipboard ----

void CEngine::ReleaseClipboard() {
  if (clipboardHeld_) platform::CloseClipboard();
  clipboardHeld_ = false;
}

bool CEngine::ReopenClipboard() {
  ReleaseClipboard();
  if (!platform::OpenClipboard(platform::FocusWindow())) return false;
  clipboardHeld_ = true;
  if (platform::EmptyClipboard()) return true;
  ReleaseClipboard();
  return false;
}

short CEngine::PutClipboard(short result) {
  const char* text = outBuffer_ != nullptr ? outBuffer_ : "";
  std::size_t n = std::strlen(text);
  platform::BlockHandle block = platform::AllocBlock(n + 1);
  char* p = platform::LockBlock(block);
  if (p != nullptr) {
    std::memcpy(p, text, n + 1);
    platform::UnlockBlock(block);
    if (platform::SetClipboardData(platform::kClipboardText, block) != nullptr) {
      ReleaseClipboard();
      return result;
    }
  }
  // The translation did not arrive: the clipboard, emptied when its text
  // was taken, gets that text back, and the operation learns of the loss.
  platform::FreeBlock(block);
  if (clipboardKept_ != nullptr && platform::SetClipboardData(platform::kClipboardText, clipboardKept_) != nullptr)
    clipboardKept_ = nullptr;
  ReleaseClipboard();
  return -1;
}

// ---- The output file ----

namespace {

// "Error %d opening file %s" in the menu language.
void FormatOpenError(char* out, std::size_t size, short menuLanguage, int error, const char* name) {
  if (menuLanguage == 0)
    std::snprintf(out, size, "Error %d opening file %s", error, name);
  else
    std::snprintf(out, size, "Ошибка %d при открытии файла %s"_w1251, error, name);
}

}  // namespace

short CEngine::OpenOutputFile(const char* name, bool fresh) {
  CloseOutFile();
  if (fresh) outWriteError_ = 0;
  // A new start writes its output from the front: an older, longer output
  // must not leave its tail behind this one.
  errno = 0;
  if (name == nullptr || name[0] == '\0' ||
      !outFile_.Open(name, SCFile::modeReadWrite)) {
    int error = errno != 0 ? errno : ENOENT;
    char text[600];
    FormatOpenError(text, sizeof text, op_->MenuLanguage, error, name != nullptr ? name : "");
    ShowMessage(text, 0, -1);
    return -1;
  }
  if (fresh)
    outFile_.SetLength(0);
  else
    outFile_.Seek(0, SCFile::end);
  return 0;
}

short CEngine::CreateOutputFile(const char* name) {
  CloseOutFile();
  outWriteError_ = 0;
  if (name != nullptr && name[0] != '\0' && platform::FileExists(name) && !SCFile::IsEmpty(name)) {
    char text[600];
    if (op_->MenuLanguage == 0)
      std::snprintf(text, sizeof text, "File %s already exist\nit will be rewritten (Y/N)", name);
    else
      std::snprintf(text, sizeof text, "Файл %s уже существует\nон будет переписан (Y/N)"_w1251, name);
    if (ShowMessage(text, kYesNo, -1) == kNo) return -1;
    platform::DeleteFile(name);
  }
  errno = 0;
  if (name == nullptr || name[0] == '\0' ||
      !outFile_.Open(name, SCFile::modeReadWrite | SCFile::modeCreate)) {
    int error = errno != 0 ? errno : ENOENT;
    char text[600];
    FormatOpenError(text, sizeof text, op_->MenuLanguage, error, name != nullptr ? name : "");
    ShowMessage(text, 0, -1);
    return -1;
  }
  return 0;
}

// ---- Messages ----

short CEngine::ShowMessage(const char* text, short type, short languageSwitch) {
  platform::Message m;
  m.owner = platform::FocusWindow();
  bool russian = (languageSwitch == -1 || languageSwitch == 1) && op_->MenuLanguage != 0;
  m.caption = russian ? "Сообщение"_w1251 : "Message";
  m.text = text != nullptr ? text : "";
  m.type = static_cast<unsigned>(type);
  m.codePage = 1251;
  return static_cast<short>(platform::ShowMessage(m));
}
