// Writing one sentence: its source lines, when the client wants them in the
// output, and its translation after them. The text goes out through the
// engine's line writers, so a client sees every sentence as it is done.

#include <cstring>

#include "common/misc.h"
#include "common/misc_text.h"
#include "engine/core/engine.h"

short CEngine::WriteSentenceResult(short flag, const char* endMark, short lines) {
  zq::SentenceState& st = sentence_;
  int n = lines < 0 ? 0 : (lines > zq::kMaxHoldLines ? zq::kMaxHoldLines : lines);
  layout_.sent_lines = static_cast<short>(n);
  bool withMarker = flag != 0 && st.marker != nullptr && std::strcmp(st.marker, "\n") != 0;

  // The source lines, joined as the sentence came.
  inSentence_[0] = '\0';
  for (int i = 0; i < n; ++i) strcatrn(inSentence_, zq::kWorkBufferSize, st.lines[i].text);
  if (withMarker) strcatrn(inSentence_, zq::kWorkBufferSize, st.marker);
  if (editorReq_ == 0 && op_->write_in != 0) {
    WriteSourceLine("\n");
    for (int i = 0; i < n; ++i) WriteSourceLine(st.lines[i].text);
    if (withMarker) WriteSourceLine(st.marker);
    WriteSourceLine("\n");
  }

  // The translation, behind the first line's indentation and before its end.
  if (nEditInSentence_ < 2) {
    const char* body = outSentence_[0] == ' ' ? outSentence_ + 1 : outSentence_;
    char* text = readBuffer1_;  // free while a sentence is written
    text[0] = '\0';
    if (endMark != nullptr && n > 0) {
      const zq::LineSlot& first = st.lines[0];
      std::size_t indent = first.indent < first.length ? first.indent : first.length;
      std::memcpy(text, first.text, indent);
      text[indent] = '\0';
    }
    std::size_t used = std::strlen(text);
    zq::CopyTextField(text + used, zq::kWorkBufferSize - used, body);
    if (endMark != nullptr) {
      std::size_t len = std::strlen(text);
      bool endsWithLf = len > 0 && text[len - 1] == '\n';
      if (std::strcmp(endMark, "\n") != 0 || !endsWithLf)
        zq::CopyTextField(text + len, zq::kWorkBufferSize - len, endMark);
    }
    if (editorReq_ == 0) {
      zq::CopyTextField(outSentence_, zq::kWorkBufferSize, text);
      WriteTargetLine(outSentence_);
    } else {
      outSentence_[0] = '\0';
      strcatrn(outSentence_, zq::kWorkBufferSize, text);
    }
  }
  return editorReq_ == 0 ? 2 : 0;
}
