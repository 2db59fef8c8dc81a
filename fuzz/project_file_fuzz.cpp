// The project reader over arbitrary files. A stored record is 5,491 bytes,
// more than an input is allowed to be, so an input stands for a file in a
// compact form: its first 184 bytes are the header and the start of the
// body; then two bytes give an offset into the record and one byte a count
// of bytes that overwrite a default record there; what follows is the text
// part and whatever comes after it. An input that does not begin with 'Z'
// is taken as the whole file.
//
// Every load either succeeds, with every stored text ending inside its
// field and the project path being the file read, or fails with its code
// and leaves the record exactly as it was. A loaded project saves and loads
// back.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/little_endian.h"
#include "engine/core/engine.h"
#include "engine/core/project_file.h"
#include "platform/message_sink.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

class QuietSink : public platform::MessageSink {
 public:
  int Show(const platform::Message& m) override { return platform::DefaultAnswer(m.type); }
};

std::string TempPath(const char* name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir && *dir ? dir : "/tmp") + "/zq_project_fuzz_" + std::to_string(getpid()) + name;
}

void WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  Require(f != nullptr);
  if (!bytes.empty()) Require(std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size());
  std::fclose(f);
}

std::vector<unsigned char> Expand(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kPrefix = zq::kProjectHeaderSize + zq::kProjectRecordAt;
  if (size < kPrefix + 3 || data[0] != 'Z') return {data, data + size};
  std::vector<unsigned char> file(data, data + kPrefix);
  tag_OperationMessage record;
  record.SetFieldDefaults();
  auto image = zq::OperationImage(record);
  std::size_t at = zq::GetLittleEndian(data + kPrefix, 2) % image.size();
  std::size_t count = data[kPrefix + 2];
  std::size_t rest = kPrefix + 3;
  if (count > size - rest) count = size - rest;
  if (count > image.size() - at) count = image.size() - at;
  std::memcpy(image.data() + at, data + rest, count);
  file.insert(file.end(), image.begin(), image.end());
  file.insert(file.end(), data + rest + count, data + size);
  return file;
}

void CheckLoaded(CEngine& engine, const std::string& path) {
  const tag_OperationMessage& r = *engine.GetOperation();
  Require(::strnlen(r.inpath, sizeof r.inpath) < sizeof r.inpath);
  Require(::strnlen(r.Language, sizeof r.Language) < sizeof r.Language);
  Require(::strnlen(r.syn_chain, sizeof r.syn_chain) < sizeof r.syn_chain);
  Require(std::strcmp(r.cfg_path, path.c_str()) == 0);
  if (engine.GetLineBuffer() != nullptr)
    Require(::strnlen(engine.GetLineBuffer(), zq::kWorkBufferSize) < zq::kWorkBufferSize);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static QuietSink sink;
  static platform::ScopedMessageSink scoped(&sink);
  static const std::string path = TempPath(".pro");
  static const std::string copy = TempPath("_saved.pro");

  WriteFile(path, Expand(data, size));
  CEngine engine("fuzz", nullptr, nullptr);
  engine.SetDefaults();
  tag_OperationMessage before = *engine.GetOperation();
  short r = engine.LoadProject(path.c_str());
  if (r != 0) {
    Require(r == zq::kProjectCannotOpen || r == zq::kProjectNoMemory || r == zq::kProjectCorrupt ||
            r == zq::kProjectBadVersion);
    Require(zq::FirstStoredFieldDifference(before, *engine.GetOperation()) == -1);
    return 0;
  }
  CheckLoaded(engine, path);

  // What was loaded saves and loads back to the same record.
  Require(engine.SaveProject(1, copy.c_str()) == 0);
  tag_OperationMessage loaded = *engine.GetOperation();
  CEngine again("fuzz", nullptr, nullptr);
  again.SetDefaults();
  Require(again.LoadProject(copy.c_str()) == 0);
  // The names made from the project's file name follow the new name (whole
  // fields: what follows a stored text's terminator travels too), and the
  // sentence lengths are not stored.
  const tag_OperationMessage& reread = *again.GetOperation();
  zq::CopyTextField(loaded.cfg_path, copy.c_str());
  std::memcpy(loaded.NewWordsFile, reread.NewWordsFile, sizeof loaded.NewWordsFile);
  std::memcpy(loaded.NewGramWordsFile, reread.NewGramWordsFile, sizeof loaded.NewGramWordsFile);
  std::memcpy(loaded.pro_dic_to_ru, reread.pro_dic_to_ru, sizeof loaded.pro_dic_to_ru);
  std::memcpy(loaded.pro_dic_from_ru, reread.pro_dic_from_ru, sizeof loaded.pro_dic_from_ru);
  loaded.StrInLen = loaded.StrOutLen = 0;
  int diff = zq::FirstStoredFieldDifference(loaded, *again.GetOperation());
  if (diff != -1) std::fprintf(stderr, "differs: %s\n", zq::kOperationFields[diff].name);
  Require(diff == -1);
  return 0;
}
