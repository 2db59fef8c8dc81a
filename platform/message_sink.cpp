/*
 * Passes messages for the user to one sink per process and converts their 8-bit text to UTF-8.
 * ShowMessage uses the installed sink, or the standard-error one when none is installed. Only the
 * address of an installed sink is stored, so it must outlive its use here.
 */
#include "platform/message_sink.h"

#include <cstdio>

#include "platform/codepage_tables.h"

namespace platform {

namespace {

StderrMessageSink g_stderrSink;
MessageSink* g_sink = nullptr;
WindowHandle g_focus = nullptr;

// Three bytes reach up to U+FFFF, which covers both code pages and U+FFFD. For example, U+0410
// becomes 0xD0 0x90.
void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

}  // namespace

MessageSink::~MessageSink() = default;

std::vector<int> MessageButtons(unsigned type) {
  switch (type & kMbButtonMask) {
    case kMbOkCancel: return {kIdOk, kIdCancel};
    case kMbAbortRetryIgnore: return {kIdAbort, kIdRetry, kIdIgnore};
    case kMbYesNoCancel: return {kIdYes, kIdNo, kIdCancel};
    case kMbYesNo: return {kIdYes, kIdNo};
    case kMbRetryCancel: return {kIdRetry, kIdCancel};
    default: return {kIdOk};
  }
}

int DefaultAnswer(unsigned type) {
  std::vector<int> buttons = MessageButtons(type);
  // The choice sits in bits 8 to 11: kMbDefButton2 gives index 1, which is kIdNo for kMbYesNo. An
  // index past the last button falls back to the first.
  size_t index = (type & kMbDefButtonMask) >> 8;
  return index < buttons.size() ? buttons[index] : buttons.front();
}

std::string CodePageToUtf8(const std::string& text, int codePage) {
  std::string out;
  out.reserve(text.size() * 2);
  for (unsigned char byte : text) {
    char32_t ch = CodePageToUnicode(byte, codePage);
    // A result of 0 marks an undefined byte, except for the zero byte itself, which is kept.
    AppendUtf8(out, ch == 0 && byte != 0 ? char32_t{0xFFFD} : ch);
  }
  return out;
}

int StderrMessageSink::Show(const Message& message) {
  std::string caption = CodePageToUtf8(message.caption, message.codePage);
  std::string text = CodePageToUtf8(message.text, message.codePage);
  std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
  return DefaultAnswer(message.type);
}

int ScriptedMessageSink::Show(const Message& message) {
  messages_.push_back(message);
  if (answers_.empty()) return DefaultAnswer(message.type);
  int answer = answers_.front();
  answers_.pop_front();
  return answer;
}

MessageSink* SetMessageSink(MessageSink* sink) {
  // The caller gets the standard-error sink instead of null, so the result can be used directly or
  // handed back later to restore it.
  MessageSink* previous = g_sink ? g_sink : &g_stderrSink;
  g_sink = sink;
  return previous;
}

MessageSink& CurrentMessageSink() { return g_sink ? *g_sink : g_stderrSink; }

int ShowMessage(const Message& message) { return CurrentMessageSink().Show(message); }

WindowHandle FocusWindow() { return g_focus; }
void SetFocusWindow(WindowHandle window) { g_focus = window; }

}  // namespace platform
