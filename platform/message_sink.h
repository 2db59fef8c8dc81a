#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/platform_api.h"
#include "platform/window.h"

namespace platform {

// Button sets, icons and default-button choices of a message box type. The
// values are those the engine's callers and saved settings already use.
enum MessageBoxType : unsigned {
  kMbOk = 0x0000,
  kMbOkCancel = 0x0001,
  kMbAbortRetryIgnore = 0x0002,
  kMbYesNoCancel = 0x0003,
  kMbYesNo = 0x0004,
  kMbRetryCancel = 0x0005,
  kMbButtonMask = 0x000F,
  kMbIconStop = 0x0010,
  kMbIconQuestion = 0x0020,
  kMbIconExclamation = 0x0030,
  kMbIconInformation = 0x0040,
  kMbDefButton1 = 0x0000,
  kMbDefButton2 = 0x0100,
  kMbDefButton3 = 0x0200,
  kMbDefButtonMask = 0x0F00,
};

// The button that closed a message box.
enum MessageBoxAnswer : int {
  kIdOk = 1,
  kIdCancel = 2,
  kIdAbort = 3,
  kIdRetry = 4,
  kIdIgnore = 5,
  kIdYes = 6,
  kIdNo = 7,
};

// One message for the user. Caption and text are 8-bit text in `codePage`
// (1251 or 1252), as the engine holds them.
struct Message {
  WindowHandle owner = nullptr;
  std::string caption;
  std::string text;
  unsigned type = kMbOk;
  int codePage = 1251;
};

// The buttons a type offers, in order, and the one pressed by default.
PLATFORM_API std::vector<int> MessageButtons(unsigned type);
PLATFORM_API int DefaultAnswer(unsigned type);

// Where messages for the user go. There is one sink per process.
class PLATFORM_API MessageSink {
 public:
  virtual ~MessageSink();
  // Shows the message and returns the button pressed.
  virtual int Show(const Message& message) = 0;
};

// Writes each message to standard error in UTF-8 and answers with the
// default button: what a program without a user interface can do.
class PLATFORM_API StderrMessageSink : public MessageSink {
 public:
  int Show(const Message& message) override;
};

// Keeps every message and answers from a script, for tests. When the script
// runs out it answers with the default button.
class PLATFORM_API ScriptedMessageSink : public MessageSink {
 public:
  int Show(const Message& message) override;
  void Answer(int answer) { answers_.push_back(answer); }
  const std::vector<Message>& messages() const { return messages_; }
  void Clear() { messages_.clear(); answers_.clear(); }

 private:
  std::vector<Message> messages_;
  std::deque<int> answers_;
};

// Installs a sink and returns the one it replaces; null restores the
// standard-error sink.
PLATFORM_API MessageSink* SetMessageSink(MessageSink* sink);
PLATFORM_API MessageSink& CurrentMessageSink();

// Shows a message through the current sink.
PLATFORM_API int ShowMessage(const Message& message);

// Installs a sink for the life of a scope (a test) and restores the
// previous one after it.
class ScopedMessageSink {
 public:
  explicit ScopedMessageSink(MessageSink* sink) : previous_(SetMessageSink(sink)) {}
  ~ScopedMessageSink() { SetMessageSink(previous_); }
  ScopedMessageSink(const ScopedMessageSink&) = delete;
  ScopedMessageSink& operator=(const ScopedMessageSink&) = delete;

 private:
  MessageSink* previous_;
};

// The window that has the keyboard focus; a message box is modal over it.
// The host sets it; without a host there is none.
PLATFORM_API WindowHandle FocusWindow();
PLATFORM_API void SetFocusWindow(WindowHandle window);

// 8-bit text of code page 1251 or 1252 as UTF-8, for output to a terminal or
// a log. Bytes the code page leaves undefined become U+FFFD.
PLATFORM_API std::string CodePageToUtf8(const std::string& text, int codePage);

}  // namespace platform
