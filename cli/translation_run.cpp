#include "cli/translation_run.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/facade/engine_facade.h"
#include "platform/sealed_text.h"
#include "platform/text_coding.h"

namespace ketrel {

namespace {

// Run modes of the engine's steps.
constexpr short kFinished = 0;
constexpr short kSentenceDone = 2;
constexpr short kNextLine = 5;

// The line mode takes a line of at most this many bytes; a longer line goes
// in pieces cut after a blank, whose translations are joined on one line.
constexpr std::size_t kPieceMax = 4000;

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// 1234567 as "1,234,567".
std::string Grouped(std::size_t n) {
  std::string digits = std::to_string(n), out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::size_t CountWords(const std::string& text) {
  std::size_t words = 0;
  bool inWord = false;
  for (char c : text) {
    bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
    if (!blank && !inWord) ++words;
    inWord = !blank;
  }
  return words;
}

// The engine's output of one segment as one line: its line ends (the
// writer's CR LF, and breaks at the right margin) become blanks, and the
// blanks and tabs at both ends go (the caller puts the segment's own back).
void AppendSegment(std::string& line, const char* text) {
  std::string piece(text);
  for (char& c : piece)
    if (c == '\r' || c == '\n') c = ' ';
  std::size_t begin = piece.find_first_not_of(" \t");
  if (begin == std::string::npos) return;
  std::size_t end = piece.find_last_not_of(" \t");
  if (!line.empty()) line += ' ';
  line.append(piece, begin, end - begin + 1);
}

}  // namespace

namespace {
// Set on a thread that opens its own operation again after the program's
// first one has opened and said all there was to say.
thread_local bool t_silent = false;
}  // namespace

ProgramMessages::Silence::Silence() : previous_(t_silent) { t_silent = true; }
ProgramMessages::Silence::~Silence() { t_silent = previous_; }

int ProgramMessages::Show(const platform::Message& message) {
  const unsigned buttons = message.type & platform::kMbButtonMask;
  if (buttons == platform::kMbYesNo) return platform::kIdYes;
  if (t_silent) return buttons == platform::kMbYesNoCancel ? platform::kIdNo : platform::DefaultAnswer(message.type);
  std::string text = platform::CodePageToUtf8(message.text, message.codePage);
  if (buttons == platform::kMbYesNoCancel) {
    // The language question: its first line says what the text looks like.
    if (!quiet_) {
      std::string first = text.substr(0, text.find('\n'));
      std::fprintf(stderr, "ketrel: %s; the direction stays as asked (--switch-direction follows the text)\n",
                   first.c_str());
    }
    return platform::kIdNo;
  }
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  std::fprintf(stderr, "ketrel: %s\n", text.c_str());
  return platform::DefaultAnswer(message.type);
}

Progress::Progress(bool show, std::size_t words, std::FILE* stream, double interval, std::size_t threshold)
    : on_(show && words > threshold), words_(words), stream_(stream), interval_(interval), start_(Now()), last_(start_) {}

Progress::~Progress() { Finish(); }

void Progress::Update(std::size_t wordsDone, int percent) {
  if (!on_) return;
  double now = Now();
  if (now - last_ < interval_) return;
  last_ = now;
  if (percent < 0) percent = words_ > 0 ? static_cast<int>(100.0 * static_cast<double>(wordsDone) / static_cast<double>(words_)) : 0;
  if (percent > 100) percent = 100;
  double rate = now > start_ ? static_cast<double>(wordsDone) / (now - start_) : 0;
  std::fprintf(stream_, "\rketrel: %s of %s words, %d%%, %s words/s", Grouped(wordsDone).c_str(),
               Grouped(words_).c_str(), percent, Grouped(static_cast<std::size_t>(rate)).c_str());
  std::fflush(stream_);
  shown_ = true;
}

void Progress::Finish() {
  if (!shown_) return;
  // The line is cleared: what stays on the terminal is the translation.
  std::fputs("\r\033[K", stream_);
  std::fflush(stream_);
  shown_ = false;
}

bool RunFileTranslation(CZARoriza& zq, unsigned short handle, std::string inPath, std::string outPath,
                        Progress& progress) {
  const bool done = RunFileTranslation(zq, handle, std::move(inPath), std::move(outPath),
                                       [&](std::size_t words, int percent) { progress.Update(words, percent); });
  progress.Finish();
  return done;
}

bool RunFileTranslation(CZARoriza& zq, unsigned short handle, std::string inPath, std::string outPath,
                        const std::function<void(std::size_t words, int percent)>& onStep) {
  zq.set_write_out(handle, 1);
  tag_OperationMessage* op = zq.GetOperation(handle);
  short r = zq.RunFile(handle, 0, inPath.data(), outPath.data());
  for (int guard = 0; r > 0 && guard < 100000000; ++guard) {
    if (op != nullptr) {
      int percent = op->progress_total > 0
                        ? static_cast<int>(100.0 * static_cast<double>(op->progress_done) / op->progress_total)
                        : -1;
      onStep(static_cast<std::size_t>(op->num_words < 0 ? 0 : op->num_words), percent);
    }
    r = zq.ZqDoOperation(handle);
  }
  return r == kFinished;
}

int RunLineTranslation(CZARoriza& zq, unsigned short handle, std::FILE* in, std::FILE* out, int codePage,
                       Progress& progress) {
  CEngine* engine = zq.ZARorizaOperation(handle);
  tag_OperationMessage* op = zq.GetOperation(handle);
  if (engine == nullptr || op == nullptr) return 1;
  // The translation comes back in the engine's buffer; a long one is not
  // broken at a margin (what breaks remains is joined again).
  zq.set_write_out(handle, 0);
  op->write_out = 0;
  op->r_margin = 8192;
  std::vector<char> buffer(zq::kTextBufferSize);
  std::string inPath = op->inpath, outPath = op->outpath;

  bool first = true;
  std::size_t wordsDone = 0;
  int status = 0;
  char* raw = nullptr;
  std::size_t rawSize = 0;
  std::string piece, line;
  for (;;) {
    ssize_t n = ::getline(&raw, &rawSize, in);
    if (n < 0) break;
    std::string text(raw, static_cast<std::size_t>(n));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // The engine's texts end at a NUL; the file reader reads one as a blank.
    std::replace(text.begin(), text.end(), '\0', ' ');
    line.clear();
    std::size_t start = 0;
    // A line of blanks only is written as it came.
    if (text.find_first_not_of(" \t\f\v") == std::string::npos) {
      line = text;
      start = text.size();
    }
    // The blanks at the line's edges are the segment's own (an indented
    // menu item, a label followed by its value): the engine drops them, so
    // they are put back around the translation.
    const std::size_t lead = start < text.size() ? text.find_first_not_of(" \t") : text.size();
    const std::size_t trail = start < text.size() ? text.find_last_not_of(" \t") + 1 : text.size();
    while (start < text.size()) {
      std::size_t length = text.size() - start;
      if (length > kPieceMax) {
        length = kPieceMax;
        std::size_t blank = text.find_last_of(' ', start + kPieceMax);
        if (blank != std::string::npos && blank > start + kPieceMax / 2) length = blank + 1 - start;
        // Never in the middle of a UTF-8 character.
        while (codePage != 0 && length > 1 && (static_cast<unsigned char>(text[start + length]) & 0xC0) == 0x80)
          --length;
      }
      piece.clear();
      if (codePage != 0)
        platform::AppendSealed(piece, std::string_view(text).substr(start, length), codePage);
      else
        piece.assign(text, start, length);
      start += length;
      if (piece.find_first_not_of(" \t") == std::string::npos) continue;
      // The first line starts the operation; each later one goes on from
      // where the line before left it. A line with no line end is the last
      // of its input, so whatever it holds is translated before the step
      // returns, whether or not it ends a sentence.
      short r = engine->RunLineMode(first ? kFinished : kNextLine, piece.data(), buffer.data(), inPath.data(),
                                    outPath.data());
      first = false;
      AppendSegment(line, buffer.data());
      // A sentence done with more of the line to come: the engine goes on
      // with the line it holds. A line consumed with its end held back for
      // the next: an empty line says there is none, and the rest is
      // translated.
      char none[] = "";
      for (int guard = 0; (r == kSentenceDone || r == kNextLine) && guard < 100000; ++guard) {
        r = engine->RunLineMode(r, r == kNextLine ? none : piece.data(), buffer.data(), inPath.data(), outPath.data());
        AppendSegment(line, buffer.data());
      }
      if (r != kFinished) {
        std::fprintf(stderr, "ketrel: the translation of a line failed: %.60s\n", text.c_str());
        status = 1;
        // The next line starts afresh.
        first = true;
      }
    }
    if (lead < trail) line = text.substr(0, lead) + line + text.substr(trail);
    line += '\n';
    if (std::fwrite(line.data(), 1, line.size(), out) != line.size()) {
      status = 5;
      break;
    }
    wordsDone += CountWords(text);
    progress.Update(wordsDone, -1);
  }
  std::free(raw);
  progress.Finish();
  if (status != 5 && std::fflush(out) != 0) status = 5;
  return status;
}

}  // namespace ketrel
