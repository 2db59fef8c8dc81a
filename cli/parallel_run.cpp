#include "cli/parallel_run.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

#include "cli/command_line.h"
#include "cli/translation_run.h"
#include "engine/core/engine.h"
#include "engine/core/engine_registry.h"
#include "engine/facade/engine_facade.h"
#include "engine/rules/word_dump.h"

namespace ketrel {

namespace {

// How often the calling thread reports the words done while pieces run.
constexpr auto kReportInterval = std::chrono::milliseconds(250);

bool ReadFile(const std::string& path, std::string* text) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  char buffer[1 << 16];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text->append(buffer, n);
  const bool ok = std::ferror(f) == 0;
  std::fclose(f);
  return ok;
}

bool WriteFile(const std::string& path, std::string_view text) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && written;
}

// A new file of the run in `folder`, or "" (errno says why).
std::string MakeTemp(const std::string& folder, const char* what) {
  std::string name = folder + "/ketrel-" + what + "-XXXXXX";
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return "";
  ::close(fd);
  return name;
}

// One piece of the text and what its translation gave.
struct Piece {
  std::size_t begin = 0, end = 0;
  std::string output;
  std::string trace;
  // The piece left subject labels counted for the text after it.
  bool carries = false;
  int status = 0;
  int writeError = 0;
  std::atomic<std::size_t> words{0};
};

// Translates the piece on the calling thread, on an operation of the
// thread's own.
void TranslatePiece(const ParallelSetup& setup, std::string_view text, Piece& piece) {
  struct Files {
    std::string in, out;
    ~Files() {
      if (!in.empty()) std::remove(in.c_str());
      if (!out.empty()) std::remove(out.c_str());
    }
  } files;
  files.in = MakeTemp(setup.tempFolder, "piece");
  files.out = files.in.empty() ? "" : MakeTemp(setup.tempFolder, "piece-out");
  if (files.out.empty() || !WriteFile(files.in, text.substr(piece.begin, piece.end - piece.begin))) {
    piece.status = kExitNoOutput;
    piece.writeError = errno != 0 ? errno : EIO;
    return;
  }

  zq::ThreadOperations handles;
  CZARoriza zq("ketrel");
  unsigned short h = kZqNoOperation;
  {
    ProgramMessages::Silence quiet;
    zq.InitInstance(setup.programFolder.c_str(), "");
    const int status = setup.open(zq, h);
    if (status >= 0) {
      if (h != kZqNoOperation) zq.ZqCloseOperation(h);
      piece.status = status;
      return;
    }
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> trace(setup.dumpWords ? std::tmpfile() : nullptr, &std::fclose);
  zq::SetThreadParserTrace(trace.get());
  const bool done = RunFileTranslation(zq, h, files.in, files.out,
                                       [&](std::size_t words, int) { piece.words.store(words); });
  zq::SetThreadParserTrace(nullptr);
  CEngine* engine = zq.ZARorizaOperation(h);
  piece.writeError = engine->GetOutputWriteError();
  const zq::LabelTable* labels = engine->GetLabelTable(0);
  piece.carries = labels != nullptr && labels->records != nullptr && labels->count > 0;
  zq.ZqCloseOperation(h);
  if (piece.writeError != 0) {
    piece.status = kExitNoOutput;
    return;
  }
  if (!done) {
    piece.status = kExitFailed;
    return;
  }
  if (!ReadFile(files.out, &piece.output)) {
    piece.status = kExitFailed;
    return;
  }
  if (trace != nullptr) {
    std::rewind(trace.get());
    char buffer[1 << 16];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, trace.get())) > 0;) piece.trace.append(buffer, n);
  }
}

// Runs the pieces, each on a thread of its own, telling `onWords` the words
// done by all of them (and `before` more) now and then.
void RunPieces(const ParallelSetup& setup, std::string_view text, const std::vector<Piece*>& pieces,
               std::size_t before, const std::function<void(std::size_t)>& onWords) {
  std::mutex mutex;
  std::condition_variable ended;
  std::size_t running = pieces.size();
  std::vector<std::thread> threads;
  threads.reserve(pieces.size());
  for (Piece* piece : pieces) {
    threads.emplace_back([&, piece] {
      TranslatePiece(setup, text, *piece);
      std::lock_guard<std::mutex> lock(mutex);
      --running;
      ended.notify_one();
    });
  }
  auto wordsDone = [&] {
    std::size_t words = before;
    for (const Piece* piece : pieces) words += piece->words.load();
    return words;
  };
  {
    std::unique_lock<std::mutex> lock(mutex);
    while (!ended.wait_for(lock, kReportInterval, [&] { return running == 0; })) {
      lock.unlock();
      if (onWords) onWords(wordsDone());
      lock.lock();
    }
  }
  for (std::thread& t : threads) t.join();
  if (onWords) onWords(wordsDone());
}

}  // namespace

std::vector<std::size_t> ParagraphCuts(std::string_view text, std::size_t pieces, std::size_t minBytes) {
  std::vector<std::size_t> cuts;
  if (pieces < 2 || text.empty()) return cuts;
  const std::size_t step = std::max<std::size_t>({text.size() / pieces, minBytes, 1});
  std::size_t from = 0;
  while (cuts.size() + 1 < pieces) {
    // The first paragraph that begins at or after the piece's share.
    std::size_t at = from + step;
    if (at >= text.size()) break;
    std::size_t cut = std::string_view::npos;
    std::size_t nl = text.rfind('\n', at - 1);
    if (nl == std::string_view::npos) nl = text.find('\n', at);
    for (; nl != std::string_view::npos; nl = text.find('\n', nl + 1)) {
      // nl ends a line; the line after it is empty when only "\r" stands
      // before its own line end.
      std::size_t next = nl + 1;
      if (next < text.size() && text[next] == '\r') ++next;
      if (next >= text.size() || text[next] != '\n') continue;
      // Past the empty lines, at the paragraph's first line.
      std::size_t start = next + 1;
      for (;;) {
        std::size_t probe = start;
        if (probe < text.size() && text[probe] == '\r') ++probe;
        if (probe >= text.size() || text[probe] != '\n') break;
        start = probe + 1;
      }
      if (start >= text.size()) break;
      if (start > from) {
        cut = start;
        break;
      }
    }
    if (cut == std::string_view::npos) break;
    cuts.push_back(cut);
    from = cut;
  }
  return cuts;
}

ParallelOutcome TranslateInParallel(const ParallelSetup& setup, const std::string& inPath, const std::string& outPath,
                                    int threads, const std::function<void(std::size_t words)>& onWords) {
  ParallelOutcome outcome;
  std::string text;
  if (!ReadFile(inPath, &text)) {
    outcome.status = kExitNoInput;
    return outcome;
  }
  const std::vector<std::size_t> cuts = ParagraphCuts(text, static_cast<std::size_t>(std::max(threads, 1)), setup.minPieceBytes);
  if (cuts.empty() && setup.translateAlone) {
    outcome.pieces = 1;
    if (!setup.translateAlone()) outcome.status = kExitFailed;
    return outcome;
  }
  std::vector<std::unique_ptr<Piece>> pieces;
  for (std::size_t i = 0; i <= cuts.size(); ++i) {
    auto piece = std::make_unique<Piece>();
    piece->begin = i == 0 ? 0 : cuts[i - 1];
    piece->end = i < cuts.size() ? cuts[i] : text.size();
    pieces.push_back(std::move(piece));
  }
  outcome.pieces = static_cast<int>(pieces.size());
  std::vector<Piece*> all;
  for (auto& p : pieces) all.push_back(p.get());
  RunPieces(setup, text, all, 0, onWords);

  // Labels counted by a piece steer the pieces after it: from the first
  // piece that leaves any, the text is translated on one operation, which
  // starts from none exactly as that piece did.
  for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
    if (pieces[i]->status != 0) break;
    if (!pieces[i]->carries) continue;
    outcome.carriedFrom = static_cast<int>(i);
    auto rest = std::make_unique<Piece>();
    rest->begin = pieces[i]->begin;
    rest->end = text.size();
    std::size_t before = 0;
    for (std::size_t k = 0; k < i; ++k) before += pieces[k]->words.load();
    RunPieces(setup, text, {rest.get()}, before, onWords);
    pieces.resize(i);
    pieces.push_back(std::move(rest));
    break;
  }

  for (const auto& piece : pieces) {
    if (piece->status == 0) continue;
    outcome.status = piece->status;
    outcome.writeError = piece->writeError;
    return outcome;
  }
  std::FILE* out = std::fopen(outPath.c_str(), "wb");
  if (out == nullptr) {
    outcome.status = kExitNoOutput;
    outcome.writeError = errno;
    return outcome;
  }
  bool written = true;
  for (const auto& piece : pieces)
    written = written && std::fwrite(piece->output.data(), 1, piece->output.size(), out) == piece->output.size();
  if (!written) outcome.writeError = errno != 0 ? errno : EIO;
  if (std::fclose(out) != 0 && outcome.writeError == 0) outcome.writeError = errno;
  if (outcome.writeError != 0) {
    outcome.status = kExitNoOutput;
    return outcome;
  }
  if (setup.trace != nullptr) {
    for (const auto& piece : pieces) std::fwrite(piece->trace.data(), 1, piece->trace.size(), setup.trace);
    std::fflush(setup.trace);
  }
  return outcome;
}

}  // namespace ketrel
