// The letter index and the front-coded entry stream of a dictionary file,
// read from bytes of any kind: an index of any size for any parameters, and
// a stream cut anywhere. They must end in an error code or a result, never
// in a read or write outside their buffers.
//
// Input: byte 0 chooses depth, alphabet, open mode and language; bytes 1-2
// the record count (signed, little-endian); byte 3 the block size of the
// stream reader; the rest is the index file, and also the stream.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/cp_literal.h"
#include "common/misc_heap.h"
#include "common/sc_file.h"
#include "dictionary/dic_error.h"
#include "dictionary/dic_index.h"
#include "dictionary/dic_steno.h"

namespace {

using namespace zq::literals;

// A file in memory holding the bytes, at position 0.
class MemoryFile {
 public:
  MemoryFile(const std::uint8_t* data, std::size_t size) : fd_(memfd_create("dic_index_fuzz", 0)) {
    if (fd_ >= 0 && size > 0 && write(fd_, data, size) != static_cast<ssize_t>(size)) {
      close(fd_);
      fd_ = -1;
    }
    if (fd_ >= 0) lseek(fd_, 0, SEEK_SET);
  }
  ~MemoryFile() {
    if (fd_ >= 0) close(fd_);
  }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Short words cut from the data at its control bytes.
std::vector<std::vector<char>> WordsOf(const std::uint8_t* data, std::size_t size) {
  std::vector<std::vector<char>> words;
  std::vector<char> word;
  for (std::size_t n = 0; n < size && words.size() < 16; ++n) {
    if (data[n] < 0x20 || word.size() == 8) {
      word.push_back('\0');
      words.push_back(word);
      word.clear();
    }
    if (data[n] >= 0x20) word.push_back(static_cast<char>(data[n]));
  }
  word.push_back('\0');
  words.push_back(word);
  for (const char* fixed : {"1a", "a", "ab*", "a-b", "abc", "аб"_w1251, "абвгде"_w1251, "éa"_w1252})
    words.emplace_back(fixed, fixed + std::strlen(fixed) + 1);
  return words;
}

void SearchIndex(CDicIndex& index, const std::vector<std::vector<char>>& words) {
  for (const auto& w : words) {
    index.SizeX(w.data());
    index.OffsetX(w.data());
    if (!index.SelectPrefix(w.data()) || index.GetPrefixOffset() == -1) continue;
    index.GetRangeSize();
    if (index.GetCurrentBlock() == nullptr) {
      void* block = zq_misc_malloc(4);
      index.SetCurrentBlock(block);
      if (index.GetCurrentBlock() != block) zq_misc_free(block);
    }
    index.SetK(-1);
    index.GetRangeSize();
    index.GetCurrentBlock();
    index.SetK(0);
  }
}

// Every entry from the first on; each takes at least one byte.
void ReadStream(CDicStenoReader& reader, std::size_t limit) {
  char text[kDicEntryTextMax + 1];
  std::size_t entries = 0;
  for (bool more = reader.First(); more; more = reader.Next()) {
    reader.Decode(text, sizeof text);
    if (++entries > limit) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  static const short kDepths[] = {2, 3, 5, 2};
  static const short kAlphabets[] = {32, 26, 43, 30};
  static const short kModes[] = {0, 2, 4, 0};
  static const char* const kLanguages[] = {"RUEN", "ENRU", "FRRU", ""};
  const short depth = kDepths[data[0] & 3];
  const short alphabet = kAlphabets[(data[0] >> 2) & 3];
  const short mode = kModes[(data[0] >> 4) & 3];
  const char* language = kLanguages[(data[0] >> 6) & 3];
  const long records = static_cast<std::int16_t>(data[1] | (data[2] << 8));
  const std::size_t capacity = 2 + data[3];
  const std::uint8_t* body = data + 4;
  const std::size_t bodySize = size - 4;
  const auto words = WordsOf(body, bodySize);

  MemoryFile memory(body, bodySize);
  if (memory.fd() < 0) return 0;

  // The index as a dictionary opens it.
  {
    SCFile file(memory.fd());
    CDicIndex index('R');
    if (index.Init(mode, language, "C", alphabet, 0, depth, 539, static_cast<long>(bodySize), records) &&
        index.Read(file) == 0) {
      SearchIndex(index, words);
      SCFile sink("/dev/null", SCFile::modeWrite);
      index.PrintAllOffsets(&sink);
    }
  }

  // The index as a writer builds it from the words, in whatever order.
  {
    CDicIndex index('W');
    if (index.Init(0, language, "C", alphabet, 0, depth, 539, static_cast<long>(bodySize), 0)) {
      long position = 154;
      for (const auto& w : words) index.SetFileIndex(position += static_cast<long>(w.size()), w.data());
      SearchIndex(index, words);
      // The cell tables are written as they stand; the records are the part
      // that grows with the words.
      if (depth == 5) {
        SCFile sink("/dev/null", SCFile::modeWrite);
        index.Write(sink);
      }
    }
  }

  // The stream, whole in memory and block by block from the file.
  CDicStenoReader reader;
  reader.BeginMemory(body, bodySize);
  ReadStream(reader, bodySize);
  for (const auto& w : words) {
    char key[kDicEntryTextMax + 1];
    const int length = CDicStenoReader::StoreText(w.data(), key, sizeof key);
    if (length < 0) continue;
    reader.BeginMemory(body, bodySize);
    if (reader.FindKey(key, static_cast<std::size_t>(length), false, true)) reader.Next();
    reader.BeginMemory(body, bodySize);
    reader.FindKey(key, static_cast<std::size_t>(length), true, w.size() % 2 == 0);
  }
  {
    SCFile file(memory.fd());
    std::vector<unsigned char> block(capacity);
    file.Seek(0, SCFile::begin);
    if (reader.BeginFile(file, block.data(), block.size(), static_cast<long>(bodySize)) == 0)
      ReadStream(reader, bodySize);
    for (const auto& w : words) {
      char key[kDicEntryTextMax + 1];
      const int length = CDicStenoReader::StoreText(w.data(), key, sizeof key);
      if (length < 0) continue;
      file.Seek(0, SCFile::begin);
      if (reader.BeginFile(file, block.data(), block.size(), static_cast<long>(bodySize) + (w.size() & 1)) ==
          0)
        reader.FindKey(key, static_cast<std::size_t>(length), false, true);
    }
  }

  // Coding the words again must give a stream that reads back as they were.
  {
    CGenSteno coder;
    std::vector<char> stream;
    char out[kDicEntryTextMax + 2];
    for (const auto& w : words) {
      const short n = coder.CodeOrfo(w.data(), out, sizeof out);
      if (n > 0) stream.insert(stream.end(), out, out + n);
    }
    stream.insert(stream.end(), kStenoStreamEnd, kStenoStreamEnd + sizeof kStenoStreamEnd);
    reader.BeginMemory(reinterpret_cast<const unsigned char*>(stream.data()), stream.size());
    std::size_t n = 0;
    for (bool more = reader.First(); more; more = reader.Next()) {
      while (n < words.size() && (words[n][0] == '\0' || !CGenSteno::IsCodable(words[n].data()))) ++n;
      if (n == words.size() || std::strcmp(reader.Decode(out, sizeof out), words[n].data()) != 0) __builtin_trap();
      ++n;
    }
  }
  return 0;
}
