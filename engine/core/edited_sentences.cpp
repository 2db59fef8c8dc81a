// Sentences the user edited in the client's sentence editor: a pair written
// to the outputs as it stands, or a source sentence translated again.
//
// Both may come after the operation has ended, when its output file has
// been closed: it is then opened again at its end, so that the edited
// sentence follows the translation instead of overwriting its start.

#include <cstring>
#include <ctime>
#include <string>

#include "common/char_class.h"
#include "common/misc.h"
#include "engine/core/engine.h"
#include "platform/clipboard.h"

namespace {

constexpr short kClipboardAction = 1;
constexpr short kModeTranslate = 0;
constexpr short kModeReplay = 4;
constexpr short kWaitingForEditor = 3;

bool IsOpen(const SCFile& f) { return static_cast<int>(f) != SCFile::hFileNull; }

// At most the first kWorkBufferSize - 1 bytes of text, with CR LF turned
// into LF, into a sentence buffer.
void CopySentence(char* buffer, const char* text) {
  std::string cut(text, ::strnlen(text, zq::kWorkBufferSize - 1));
  strcpy_rn(buffer, zq::kWorkBufferSize, cut.c_str());
}

}  // namespace

void CEngine::editor_done() {
  eof_ = 0;
  editorReq_ = 0;
}

short CEngine::editor_save(const char* source, const char* target) {
  editorReq_ = 0;
  if (source == nullptr || target == nullptr) return 0;
  if (inSentence_ == nullptr || outSentence_ == nullptr) return 0;
  short result = 0;
  const bool ended = eof_ != 0;
  bool clipboard = false;
  if (ended) {
    if (op_->write_out != 0) OpenOutputFile(op_->outpath, false);
    if (op_->ActionCode == kClipboardAction) {
      if (!platform::OpenClipboard(static_cast<platform::WindowHandle>(parentWindow_))) {
        result = -1;
      } else if (!platform::EmptyClipboard()) {
        platform::CloseClipboard();
        result = -1;
      } else {
        clipboard = true;
      }
    }
  }
  if (op_->write_in != 0 && source[0] != '\0') {
    CopySentence(inSentence_, source);
    SourceAnsiToOutCode(inSentence_, inSentence_);
    PutTargetText("\n");
    PutTargetText(inSentence_, SourceCodePage());
    PutTargetText("\n");
  }
  if ((op_->write_out != 0 || op_->inmode == 'B') && target[0] != '\0') {
    CopySentence(outSentence_, target);
    TargetAnsiToOutCode(outSentence_, outSentence_);
    PutTargetText(outSentence_);
  }
  if (ended) {
    if (clipboard) result = PutClipboard(0);
    CloseOutFile();
  }
  return result;
}

short CEngine::x_replay(short mode, const char* sentence) {
  if (sentence == nullptr) return 0;
  if (inSentence_ == nullptr || outSentence_ == nullptr || !sentence_.lines.IsAllocated()) return 0;
  if (sentence[0] == '\0') {
    outSentence_[0] = '\0';
    return 0;
  }
  // 2. The sentence within the buffer, whatever its length.
  CopySentence(inSentence_, sentence);
  char marker[zq::kMarkerSize];
  strcpy_rn(marker, sizeof marker, sentence_.marker);
  UpdateLanguageFiles();

  // 3.
  if (mode == 0) {
    ResetSentenceState();
    stat_clr();
    op_->inmode = 'W';
  }

  // 4. The sentence's end mark is written after its translation.
  std::size_t len = std::strlen(inSentence_);
  std::size_t markLen = std::strlen(marker);
  if (markLen > 0 && len >= markLen && std::memcmp(inSentence_ + len - markLen, marker, markLen) == 0) {
    inSentence_[len - markLen] = '\0';
  } else if (len > 0 && std::strchr(".!?", inSentence_[len - 1]) != nullptr) {
    marker[0] = inSentence_[len - 1];
    marker[1] = '\0';
    inSentence_[len - 1] = '\0';
  }
  zq::CopyTextField(sentence_.marker, zq::kMarkerSize, marker);

  // 5. The indentation of the sentence's first line.
  zq::LineSlot& first = sentence_.lines[0];
  if (mode != 0 && first.indent > 0) {
    std::size_t indent = first.indent;
    if (first.text != nullptr && indent <= first.length && std::strlen(inSentence_) >= indent &&
        zq::AsciiEqualNoCase(inSentence_, first.text, indent)) {
      std::size_t blanks = std::strspn(inSentence_, " \t");
      if (blanks < indent) std::memmove(inSentence_, inSentence_ + indent, std::strlen(inSentence_ + indent) + 1);
    } else {
      first.indent = 0;
    }
  } else if (mode == 0) {
    first.indent = 0;
  }

  // 6. As a step prepares a new start, except that the output goes on at
  // its end.
  if (op_->write_out != 0) {
    OpenOutputFile(op_->outpath, false);
    if (!IsOpen(outFile_)) op_->write_out = op_->write_out_saved = 0;
  }
  if (prefixList_ != nullptr) {
    prefixList_->FreeList();
    prefixList_->Load(get_pre_file(), op_->dics_path);
  }
  if (chainChanged_ != 0) LoadDicChain(0);

  // 7-8.
  unsigned char endChar = static_cast<unsigned char>(sentence_.marker[0]);
  if (mode == 0) {
    len = std::strlen(inSentence_);
    op_->num_signs += static_cast<std::int32_t>(len);
    layout_.sent_lines = 1;
    TranslateSentence(inSentence_, GetSentenceQueue(), endChar, kModeTranslate);
    sentence_.lines.Store(0, inSentence_, len, zq::ClampHoldLineSize(op_->hold_line_size));
    editorReq_ = kWaitingForEditor;
    CountTranslationTime();
  } else {
    TranslateSentence(inSentence_, GetSentenceQueue(), endChar, kModeReplay);
  }

  // 9.
  WriteTranslation(sentence_.marker);
  return 1;
}
