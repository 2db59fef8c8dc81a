// SCFile's line readers, on a disk file and on a pipe, against a model of
// where each line starts and ends in the bytes: calls of the two forms
// (ReadString into a buffer of n characters, ReadString into an SCString)
// follow each other in an order the input chooses, and every result, the
// end of the file and, on the disk file, the file position after each call
// must be what the model says. No byte of the file may go missing between
// two calls.

#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "common/sc_file.h"
#include "common/sc_string.h"
#include "fuzz/model_check.h"

namespace {

using zq_fuzz::Printable;

// One call: which form, and the room n of the buffer form.
struct Call {
  bool intoString;
  unsigned n;
};

// The reader's model: a position in the bytes and what each call gives.
class Model {
 public:
  Model(const std::string& bytes, bool seekable) : bytes_(bytes), seekable_(seekable) {}

  std::size_t position() const { return pos_; }

  // The line of the next call, or nothing at the end of the file.
  std::optional<std::string> Read(const Call& call) {
    if (pos_ == bytes_.size()) return std::nullopt;
    std::size_t lf = bytes_.find('\n', pos_);
    std::size_t end = lf == std::string::npos ? bytes_.size() : lf;
    std::size_t next = lf == std::string::npos ? bytes_.size() : lf + 1;
    std::string raw = bytes_.substr(pos_, end - pos_);
    // A CR right before the line feed or the end of the file is half of
    // the line end.
    std::string line = raw;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (call.intoString) {
      pos_ = next;
      return line;
    }
    // On a file that can seek, a line end right after a full buffer goes
    // with it; a pipe stops at the cut and gives the line end next time.
    bool whole = seekable_ ? line.size() <= call.n : raw.size() < call.n;
    if (whole) {
      pos_ = next;
      return line;
    }
    pos_ += call.n;
    return raw.substr(0, call.n);
  }

 private:
  const std::string& bytes_;
  bool seekable_;
  std::size_t pos_ = 0;
};

std::optional<std::string> ReadWithFile(SCFile& file, const Call& call) {
  if (call.intoString) {
    SCString line;
    if (file.ReadString(line) == nullptr) return std::nullopt;
    return std::string(static_cast<const char*>(line), static_cast<std::size_t>(line.GetLength()));
  }
  std::vector<char> buf(call.n + 2, '#');
  const char* got = file.ReadString(buf.data(), call.n);
  if (got == nullptr) return std::nullopt;
  ZQ_FUZZ_CHECK(got == buf.data(), "the buffer form returns its buffer");
  ZQ_FUZZ_CHECK(buf[call.n + 1] == '#', "the buffer form wrote past its n + 1 bytes");
  // The line may hold NULs of the file; its end is the terminator the
  // reader wrote, found from the model's length below.
  return std::string(buf.data(), call.n + 1);
}

void Run(SCFile& file, const std::string& bytes, bool seekable, const std::vector<Call>& calls) {
  Model model(bytes, seekable);
  // Every call that gives a line takes at least one byte, so the file ends
  // after at most size + 1 calls.
  for (std::size_t k = 0; k <= bytes.size() + 1; ++k) {
    const Call& call = calls[k % calls.size()];
    std::optional<std::string> want = model.Read(call);
    std::optional<std::string> got = ReadWithFile(file, call);
    auto where = [&] {
      return std::string(seekable ? "file" : "pipe") + " call " + std::to_string(k) +
             (call.intoString ? " (string)" : " (buffer of " + std::to_string(call.n) + ")") + " over " +
             Printable(bytes);
    };
    ZQ_FUZZ_CHECK(want.has_value() == got.has_value(), where() + ": end of file at the wrong call");
    if (!want) return;
    if (!call.intoString) {
      ZQ_FUZZ_CHECK(want->size() <= call.n && (*got)[want->size()] == '\0',
                    where() + ": line should be " + Printable(*want) + ", got " + Printable(*got));
      got->resize(want->size());
    }
    ZQ_FUZZ_CHECK(*want == *got, where() + ": line should be " + Printable(*want) + ", got " + Printable(*got));
    if (seekable)
      ZQ_FUZZ_CHECK(file.GetPosition() == model.position(),
                    where() + ": position " + std::to_string(file.GetPosition()) + ", the model says " +
                        std::to_string(model.position()));
  }
  ZQ_FUZZ_CHECK(false, "the reader never reached the end of " + Printable(bytes));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  std::vector<Call> calls(1 + input.ConsumeIntegralInRange<int>(0, 15));
  for (Call& call : calls) {
    const auto code = input.ConsumeIntegral<std::uint8_t>();
    call.intoString = (code & 1) != 0;
    call.n = 1 + (code >> 1) % 24;
  }
  // Lines short enough to meet the cut often, over a few of the reader's
  // 512-byte blocks; every call reads the file anew.
  const std::string bytes = input.ConsumeRemainingBytesAsString().substr(0, 1536);

  const std::string path = zq_fuzz::WorkDir() / "lines";
  zq_fuzz::WorkDir().Write("lines", bytes);
  {
    SCFile file;
    ZQ_FUZZ_CHECK(file.Open(path.c_str(), SCFile::modeRead) == 1, "cannot open " + path);
    Run(file, bytes, true, calls);
  }

  int fds[2];
  ZQ_FUZZ_CHECK(::pipe(fds) == 0, "no pipe");
  ZQ_FUZZ_CHECK(::write(fds[1], bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()),
                "the pipe took less than the bytes");
  ::close(fds[1]);
  {
    SCFile pipe(fds[0]);
    Run(pipe, bytes, false, calls);
  }
  ::close(fds[0]);
  return 0;
}
