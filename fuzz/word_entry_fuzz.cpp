// The word builder's entry lines over arbitrary parts: a line built from
// typed parts never outgrows the entry record and starts with its word and
// class, a refused one leaves the line alone, and every line, built or
// given, splits into the record without running past a buffer.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/model_check.h"
#include "interface/entry_parts.h"
#include "interface/word_builder.h"
#include "platform/message_sink.h"

namespace {

// The byte that separates the parts in the input.
constexpr char kSeparator = 1;

const char* const kPairs[] = {"ENRU", "RUEN", "DERU", "FRRU", "RUDE", "RUFR"};

std::vector<std::string> Fields(const std::string& text) {
  std::vector<std::string> fields(1);
  for (char c : text) {
    if (c == kSeparator)
      fields.emplace_back();
    else
      fields.back().push_back(c);
  }
  fields.resize(5);
  return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static platform::ScriptedMessageSink sink;
  static platform::ScopedMessageSink scoped{&sink};
  sink.Clear();
  if (size == 0) return 0;
  const std::string pair = kPairs[data[0] % 6];
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::vector<std::string> f = Fields(text);

  zqwin::EntrySource s;
  s.word = f[0];
  s.classLetter = f[1].empty() ? '?' : f[1][0];
  s.grammar = f[2];
  s.translations = f[3];
  s.lemma = f[4];
  // A NUL inside a part would end the line early; the page never has one.
  for (std::string* part : {&s.word, &s.grammar, &s.translations, &s.lemma})
    part->erase(std::remove(part->begin(), part->end(), '\0'), part->end());
  std::string line = "(unchanged)";
  const bool built = zqwin::BuildEntryLine(s, pair, line, false);
  if (!built) {
    ZQ_FUZZ_CHECK(line == "(unchanged)", zq_fuzz::Printable(text));
    ZQ_FUZZ_CHECK(!sink.messages().empty(), zq_fuzz::Printable(text));
  } else if (s.word.empty()) {
    ZQ_FUZZ_CHECK(line.empty(), zq_fuzz::Printable(text));
  } else {
    ZQ_FUZZ_CHECK(line.size() < zqwin::kEntryLineSize, zq_fuzz::Printable(line));
    ZQ_FUZZ_CHECK(line.compare(0, s.word.size() + 2, s.word + "*" + s.classLetter) == 0, zq_fuzz::Printable(line));
    zqwin::EntryParts parts;
    if (zqwin::SplitEntryLine(parts, static_cast<short>(pair[0]), 0, line, false))
      ZQ_FUZZ_CHECK(std::string(parts.entry) == line, zq_fuzz::Printable(line));
  }

  // The raw text as a line from a dictionary or a list.
  zqwin::EntryParts raw;
  const bool split = zqwin::SplitEntryLine(raw, static_cast<short>(pair[0]), data[0] % 3, text, false);
  if (!split) {
    ZQ_FUZZ_CHECK(raw.word[0] == '\0' && raw.entry[0] == '\0', zq_fuzz::Printable(text));
  }
  (void)zqwin::DisplayLine(text);
  (void)zqwin::ListRunText(f, 'R', zqwin::kListGrammar, pair.compare(2, 2, "RU") == 0);
  (void)zqwin::ListRunText(f, 'D', zqwin::kListEntries, false);
  return 0;
}
