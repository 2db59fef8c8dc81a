#include "cli/parallel_run.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/stat.h>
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

// How much a thread's heap grows at a time while pieces run, and how much
// it keeps free rather than giving it back.
constexpr int kHeapStep = 4 << 20;
constexpr int kHeapKept = 64 << 20;

// How often the calling thread reports the words done while pieces run.
constexpr auto kReportInterval = std::chrono::milliseconds(250);

// The text to cut, mapped rather than copied: the pieces are written from
// the mapping, and only the pages around the cuts are read by this thread.
// Where it cannot be mapped (an empty file, a pipe) it is read whole.
class InputText {
 public:
  InputText() = default;
  InputText(const InputText&) = delete;
  InputText& operator=(const InputText&) = delete;
  ~InputText() {
    if (map_ != nullptr) ::munmap(map_, size_);
  }

  bool Open(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
      void* map = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (map != MAP_FAILED) {
        map_ = map;
        size_ = static_cast<std::size_t>(st.st_size);
        ::close(fd);
        return true;
      }
      copy_.reserve(static_cast<std::size_t>(st.st_size));
    }
    char buffer[1 << 16];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
      if (n > 0) copy_.append(buffer, static_cast<std::size_t>(n));
    const int why = errno;
    ::close(fd);
    errno = why;
    return n == 0;
  }

  std::string_view view() const {
    return map_ != nullptr ? std::string_view(static_cast<const char*>(map_), size_) : std::string_view(copy_);
  }

 private:
  void* map_ = nullptr;
  std::size_t size_ = 0;
  std::string copy_;
};

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool WriteFile(const std::string& path, std::string_view text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return false;
  const bool written = WriteAll(fd, text);
  const int why = errno;
  const bool closed = ::close(fd) == 0;
  if (!written) errno = why;
  return written && closed;
}

// Appends the file `path` to `out`, in the kernel where it can: the
// translations are never read into this process.
bool AppendFile(int out, const std::string& path) {
  const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  bool ok = true;
  bool inKernel = true;
  for (;;) {
    ssize_t n;
    if (inKernel) {
      n = ::copy_file_range(in, nullptr, out, nullptr, std::size_t{1} << 30, 0);
      if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
        inKernel = false;
        continue;
      }
    } else {
      char buffer[1 << 16];
      n = ::read(in, buffer, sizeof buffer);
      if (n > 0 && !WriteAll(out, std::string_view(buffer, static_cast<std::size_t>(n)))) {
        ok = false;
        break;
      }
    }
    if (n == 0) break;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ok = false;
      break;
    }
  }
  const int why = errno;
  ::close(in);
  if (!ok) errno = why;
  return ok;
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
  Piece() = default;
  Piece(const Piece&) = delete;
  Piece& operator=(const Piece&) = delete;
  ~Piece() {
    if (!output.empty()) std::remove(output.c_str());
  }
  std::size_t begin = 0, end = 0;
  // The file that holds the piece's translation, once it is done.
  std::string output;
  std::string trace;
  // The piece left subject labels counted for the text after it.
  bool carries = false;
  // A thread took the piece (all are, unless the run stopped early).
  bool taken = false;
  int status = 0;
  int writeError = 0;
  std::atomic<std::size_t> words{0};
};

// Translates the piece on the calling thread, on the thread's operation
// `h`.
void TranslatePiece(const ParallelSetup& setup, std::string_view text, CZARoriza& zq, unsigned short h, Piece& piece) {
  struct Input {
    std::string name;
    ~Input() {
      if (!name.empty()) std::remove(name.c_str());
    }
  } input;
  input.name = MakeTemp(setup.tempFolder, "piece");
  piece.output = input.name.empty() ? "" : MakeTemp(setup.tempFolder, "piece-out");
  if (piece.output.empty() || !WriteFile(input.name, text.substr(piece.begin, piece.end - piece.begin))) {
    piece.status = kExitNoOutput;
    piece.writeError = errno != 0 ? errno : EIO;
    return;
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> trace(setup.dumpWords ? std::tmpfile() : nullptr, &std::fclose);
  zq::SetThreadParserTrace(trace.get());
  const bool done = RunFileTranslation(zq, h, input.name, piece.output,
                                       [&](std::size_t words, int) { piece.words.store(words); });
  zq::SetThreadParserTrace(nullptr);
  CEngine* engine = zq.ZARorizaOperation(h);
  piece.writeError = engine->GetOutputWriteError();
  const zq::LabelTable* labels = engine->GetLabelTable(0);
  piece.carries = labels != nullptr && labels->records != nullptr && labels->count > 0;
  if (piece.writeError != 0) {
    piece.status = kExitNoOutput;
    return;
  }
  if (!done) {
    piece.status = kExitFailed;
    return;
  }
  if (trace != nullptr) {
    std::rewind(trace.get());
    char buffer[1 << 16];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, trace.get())) > 0;) piece.trace.append(buffer, n);
  }
}

// What the threads of a run share: the next piece to take, and whether
// taking more is still of use.
struct Queue {
  std::atomic<std::size_t> next{0};
  // Set once a piece failed (the run fails) or left labels counted (the
  // text after it is translated again on one operation): the pieces after
  // it would be thrown away.
  std::atomic<bool> stop{false};
};

// Takes the pieces in the text's order, one after the other, translating
// them on one operation of the thread's own: a new file starts the
// operation's sentence state afresh, so only its label count can pass from
// one piece to the next, and a piece that leaves labels counted stops the
// run's pieces after it anyway.
void TranslatePieces(const ParallelSetup& setup, std::string_view text, const std::vector<Piece*>& pieces,
                     Queue& queue) {
  zq::ThreadOperations handles;
  std::unique_ptr<CZARoriza> zq;
  unsigned short h = kZqNoOperation;
  while (!queue.stop.load(std::memory_order_relaxed)) {
    const std::size_t i = queue.next.fetch_add(1);
    if (i >= pieces.size()) break;
    Piece& piece = *pieces[i];
    piece.taken = true;
    if (zq == nullptr) {
      ProgramMessages::Silence quiet;
      zq = std::make_unique<CZARoriza>("ketrel");
      zq->InitInstance(setup.programFolder.c_str(), "");
      const int status = setup.open(*zq, h);
      if (status >= 0) {
        piece.status = status;
        queue.stop = true;
        break;
      }
    }
    TranslatePiece(setup, text, *zq, h, piece);
    if (piece.status != 0 || piece.carries) queue.stop = true;
  }
  if (zq != nullptr && h != kZqNoOperation) zq->ZqCloseOperation(h);
}

// Runs the pieces on up to `threads` threads, telling `onWords` the words
// done by all of them (and `before` more) now and then.
void RunPieces(const ParallelSetup& setup, std::string_view text, const std::vector<Piece*>& pieces,
               std::size_t threads, std::size_t before, const std::function<void(std::size_t)>& onWords) {
  std::mutex mutex;
  std::condition_variable ended;
  Queue queue;
  const std::size_t count = std::max<std::size_t>(std::min(threads, pieces.size()), 1);
  if (count > 1) {
    // Each thread's heap grows and shrinks again with every piece, by
    // default 128 kilobytes at a time, each step a system call that the
    // other threads wait on: the heaps grow in larger steps and keep what
    // a piece freed for the next one.
    mallopt(M_TOP_PAD, kHeapStep);
    mallopt(M_TRIM_THRESHOLD, kHeapKept);
  }
  std::size_t running = count;
  std::vector<std::thread> workers;
  workers.reserve(count);
  for (std::size_t t = 0; t < count; ++t) {
    workers.emplace_back([&] {
      TranslatePieces(setup, text, pieces, queue);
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
  for (std::thread& t : workers) t.join();
  if (onWords) onWords(wordsDone());
}

}  // namespace

namespace {

// The first paragraph that begins at or after `at` and after `from`: the
// start of a line that follows an empty line, past any more empty lines;
// npos when there is none.
std::size_t ParagraphAt(std::string_view text, std::size_t at, std::size_t from) {
  // From the line end before the one that would end an empty line just
  // ahead of `at`, so that a paragraph beginning right at `at` is found.
  std::size_t nl = at >= 2 ? text.rfind('\n', at - 2) : std::string_view::npos;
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
    if (start >= text.size()) return std::string_view::npos;
    if (start > from) return start;
  }
  return std::string_view::npos;
}

}  // namespace

std::vector<std::size_t> ParagraphCuts(std::string_view text, std::size_t threads, std::size_t minBytes) {
  std::vector<std::size_t> cuts;
  if (threads < 2 || text.empty()) return cuts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t left = text.size() - from;
    const std::size_t share = std::max<std::size_t>({left / (2 * threads), minBytes, 1});
    if (share >= left) break;
    const std::size_t cut = ParagraphAt(text, from + share, from);
    if (cut == std::string_view::npos) break;
    cuts.push_back(cut);
    from = cut;
  }
  return cuts;
}

ParallelOutcome TranslateInParallel(const ParallelSetup& setup, const std::string& inPath, const std::string& outPath,
                                    int threads, const std::function<void(std::size_t words)>& onWords) {
  ParallelOutcome outcome;
  InputText input;
  if (!input.Open(inPath)) {
    outcome.status = kExitNoInput;
    return outcome;
  }
  const std::string_view text = input.view();
  const std::size_t threadCount = static_cast<std::size_t>(std::max(threads, 1));
  const std::vector<std::size_t> cuts = ParagraphCuts(text, threadCount, setup.minPieceBytes);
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
  RunPieces(setup, text, all, threadCount, 0, onWords);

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
    RunPieces(setup, text, {rest.get()}, 1, before, onWords);
    pieces.resize(i);
    pieces.push_back(std::move(rest));
    break;
  }

  for (const auto& piece : pieces) {
    if (piece->status == 0 && piece->taken) continue;
    outcome.status = piece->status != 0 ? piece->status : kExitFailed;
    outcome.writeError = piece->writeError;
    return outcome;
  }
  const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (out < 0) {
    outcome.status = kExitNoOutput;
    outcome.writeError = errno;
    return outcome;
  }
  bool written = true;
  for (const auto& piece : pieces) written = written && AppendFile(out, piece->output);
  if (!written) outcome.writeError = errno != 0 ? errno : EIO;
  if (::close(out) != 0 && outcome.writeError == 0) outcome.writeError = errno;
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
