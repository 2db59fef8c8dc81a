#pragma once

// A large text translated on several threads: cut at paragraph boundaries
// into pieces that shrink towards the end, which the threads take in the
// text's order as they come free, each thread translating its pieces on an
// operation (and so a pipeline) of its own; the translations are joined in
// the text's order. The small last pieces let the threads end together
// however unevenly the text's cost is spread.
//
// The result is the one a single operation gives, byte for byte, as long as
// no sentence reads what an earlier one left behind. Within one operation
// that is the whole-text count of subject labels alone (a label noted in one
// sentence steers the word choice of later ones): every other state of a
// sentence starts afresh at a paragraph's first line. So a piece that ends
// with labels counted hands them on to the text after it, which is then
// translated again on one operation from that piece on, the way one thread
// would have.

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CZARoriza;

namespace ketrel {

// A piece smaller than this is not worth cutting off: each of the first
// pieces opens a thread's operation (six pair engines, the chain), which
// costs about what translating a few kilobytes does, and every piece pays
// for its files.
inline constexpr std::size_t kMinPieceBytes = 4096;

// Where to cut the text for `threads` threads: each piece about what is
// left over twice the threads, none under `minBytes` but the last, so that
// the first pieces are large and the last ones small. The offsets at which
// the pieces after the first begin, each the start of a line that follows
// an empty line (a paragraph, with the empty lines before it left to the
// piece ahead). Fewer (none) when the text has fewer paragraphs.
std::vector<std::size_t> ParagraphCuts(std::string_view text, std::size_t threads,
                                       std::size_t minBytes = kMinPieceBytes);

// What a piece's translation needs to know of the program's run.
struct ParallelSetup {
  // Opens the translation operation on a thread's own facade as the
  // command line asked (direction, options, chain, user dictionary) and
  // sets its handle; -1 when it opened, else the exit status.
  std::function<int(CZARoriza& zq, unsigned short& handle)> open;
  // The program's folder, the facade's start.
  std::string programFolder;
  // The folder for the pieces' files.
  std::string tempFolder;
  // Each thread's listing of the passes (--dump-words), written out in
  // the text's order to `trace` once all are done.
  bool dumpWords = false;
  std::FILE* trace = nullptr;
  // Translates the whole text on the program's own operation, for a text
  // too small to cut: true when it finished.
  std::function<bool()> translateAlone;
  std::size_t minPieceBytes = kMinPieceBytes;
};

// What came of a parallel run.
struct ParallelOutcome {
  // 0, or the exit status of a piece that failed (the first in the text).
  int status = 0;
  // The error number of a file of the run that could not be written.
  int writeError = 0;
  // Pieces the text was cut into, and the piece from which it was
  // translated again on one operation (-1: none was).
  int pieces = 0;
  int carriedFrom = -1;
};

// Translates the file `inPath` (as the engine reads it) into `outPath` on
// up to `threads` threads; `onWords` hears the words done so far now and
// then (from the calling thread).
ParallelOutcome TranslateInParallel(const ParallelSetup& setup, const std::string& inPath, const std::string& outPath,
                                    int threads, const std::function<void(std::size_t words)>& onWords);

}  // namespace ketrel
