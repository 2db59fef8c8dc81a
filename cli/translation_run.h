#pragma once

// Running an opened translation operation from the command line: a whole
// file through the engine's file step, with progress on a terminal, or one
// segment per line through the engine's line mode; and the messages the
// engine shows, as one-line notes on standard error that never wait for an
// answer.

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

#include "platform/message_sink.h"

class CZARoriza;

namespace ketrel {

// The engine's messages on standard error, one line each, in UTF-8. The
// language question ("the text seems to be in Russian, change?") is never
// put to the user: it is answered No with a note, or not asked at all when
// the direction follows the text (the engine then switches by itself).
// The question before an output file is rewritten is answered Yes: naming
// the file was the user's answer.
class ProgramMessages : public platform::MessageSink {
 public:
  explicit ProgramMessages(bool quiet) : quiet_(quiet) {}
  int Show(const platform::Message& message) override;
  void SetQuiet(bool quiet) { quiet_ = quiet; }

  // While one lives, the messages of the calling thread are answered as
  // they would be and shown to no one: a thread that opens the same
  // operation once more would only repeat what the first open said.
  class Silence {
   public:
    Silence();
    ~Silence();
    Silence(const Silence&) = delete;
    Silence& operator=(const Silence&) = delete;

   private:
    bool previous_;
  };
  bool Quiet() const { return quiet_; }

 private:
  bool quiet_;
};

// Progress of a long translation on standard error: words done, percent and
// rate, rewritten in place at most a few times a second.
class Progress {
 public:
  // Shown on `stream` only when `show` and the text has more than
  // `threshold` words, at most once every `interval` seconds.
  Progress(bool show, std::size_t words, std::FILE* stream = stderr, double interval = 0.25,
           std::size_t threshold = 100000);
  ~Progress();
  void Update(std::size_t wordsDone, int percent);
  void Finish();

 private:
  bool on_;
  std::size_t words_;
  std::FILE* stream_;
  double interval_;
  double start_ = 0, last_ = 0;
  bool shown_ = false;
};

// Runs the file step of the operation from inPath into outPath (both
// already named to the engine); true when it finished.
bool RunFileTranslation(CZARoriza& zq, unsigned short handle, std::string inPath, std::string outPath,
                        Progress& progress);
// The same, telling `onStep` the words done and the percent (-1 unknown)
// after each step.
bool RunFileTranslation(CZARoriza& zq, unsigned short handle, std::string inPath, std::string outPath,
                        const std::function<void(std::size_t words, int percent)>& onStep);

// Translates each line of `in` on its own through the engine's line mode
// and writes exactly one line for it to `out`; an empty line stays empty.
// `codePage` (1251 or 1252) converts UTF-8 lines into the engine's code page,
// 0 hands the bytes over as they are (the engine converts an 8-bit coding).
// The operation's output goes to its buffer, not to a file. Returns the
// exit status: 0, 1 when a line failed, 5 when the output could not be
// written.
int RunLineTranslation(CZARoriza& zq, unsigned short handle, std::FILE* in, std::FILE* out, int codePage,
                       Progress& progress);

}  // namespace ketrel
