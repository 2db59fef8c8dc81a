// The readers of the language module over the input's text: the number
// parsers with their reports of bad digits, the hexadecimal byte reader, the
// language codes and pairs, and the 72-character header line made from two
// paths and a time. Each is checked against a model written here: numbers
// read with their own digit loop, the header line assembled from the path
// split and from the C library's broken-down time.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "common/language.h"
#include "fuzz/model_check.h"
#include "platform/message_sink.h"

namespace {

using zq_fuzz::Printable;

bool IsSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
int Hex(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct Number {
  std::uint64_t value = 0;
  std::vector<std::string> reports;
};

// A number of at most 12 characters: "$" and hexadecimal digits, or a
// decimal number with an optional sign; every character before the first
// white space that is no digit (a leading sign aside) is reported.
Number ReadNumber(const std::string& whole) {
  const std::string text = whole.substr(0, 12);
  Number n;
  auto report = [&](const char* format, unsigned char c) {
    char line[64];
    std::snprintf(line, sizeof line, format, c);
    n.reports.push_back(line);
  };
  if (!text.empty() && text[0] == '$') {
    for (std::size_t i = 1; i < text.size() && !IsSpace(text[i]); ++i)
      if (Hex(text[i]) < 0) report("Error: Invalid hexadecimal digit %c.", text[i]);
    for (std::size_t i = 1; i < text.size() && Hex(text[i]) >= 0; ++i) n.value = n.value * 16 + Hex(text[i]);
    return n;
  }
  std::size_t i = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  for (; i < text.size() && !IsSpace(text[i]); ++i)
    if (text[i] < '0' || text[i] > '9') report("Error: Invalid decimal digit %c.", text[i]);
  i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) n.value = n.value * 10 + (text[i] - '0');
  if (negative) n.value = 0 - n.value;
  return n;
}

// The name of a path as the header line writes it: the part after the last
// separator (a backslash, slash or colon after the first character), its
// name cut to 8 characters counting that separator, the extension after the
// last dot, upper-cased, without the separator.
std::string HeaderName(const std::string& path) {
  std::size_t restStart = 0;
  for (std::size_t i = path.size(); i-- > 1;)
    if (path[i] == '\\' || path[i] == '/' || path[i] == ':') {
      restStart = i;
      break;
    }
  const std::string rest = path.substr(restStart);
  const std::size_t dot = rest.size() > 1 ? rest.find_last_of('.') : std::string::npos;
  std::string name = rest;
  if (dot != std::string::npos && dot >= 1) {
    name = rest.substr(0, std::min<std::size_t>(dot, 8));
    if (dot + 1 < rest.size()) name += rest.substr(dot);
  }
  if (!name.empty() && (name[0] == '\\' || name[0] == '/' || name[0] == ':')) name.erase(0, 1);
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 0x20);
  return name;
}

std::string HeaderLine(const char* path1, const char* path2, std::time_t when) {
  std::string line(72, ' ');
  // Names stop one blank before the date, which takes the last 21 places.
  const std::size_t room = 72 - 21 - 1;
  std::size_t pos = 0;
  auto put = [&](const std::string& name, std::size_t from) {
    pos = from;
    for (char c : name) {
      if (pos >= room) break;
      line[pos++] = c;
    }
  };
  if (path1) put(HeaderName(path1), 0);
  if (path2 && pos + 1 < room) put(HeaderName(path2), pos + 1);
  std::tm local{};
  if (localtime_r(&when, &local) == nullptr) return line;
  const long long year = local.tm_year + 1900LL;
  if (year < 0 || year > 9999) return line;
  char date[40];
  std::strftime(date, sizeof date, "%b %d %H:%M:%S ", &local);
  std::snprintf(date + 16, sizeof date - 16, "%04lld\n", year);
  return line.replace(51, 21, date, 21);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static platform::ScriptedMessageSink* sink = [] {
    auto* s = new platform::ScriptedMessageSink;
    platform::SetMessageSink(s);
    return s;
  }();
  FuzzedDataProvider input(data, size);
  const auto when = input.ConsumeIntegral<std::int64_t>();
  const int pathForm = input.ConsumeIntegralInRange<int>(0, 3);
  std::string path1 = input.ConsumeRandomLengthString(120);
  std::string path2 = input.ConsumeRandomLengthString(120);
  path1 = path1.substr(0, path1.find('\0'));
  path2 = path2.substr(0, path2.find('\0'));
  std::string text = input.ConsumeRemainingBytesAsString();
  text = text.substr(0, text.find('\0'));

  // Numbers.
  const Number n = ReadNumber(text);
  for (int width : {16, 32}) {
    sink->Clear();
    const std::uint32_t got = width == 16 ? convert_number(text.c_str()) : convert_lnumber(text.c_str());
    const std::uint32_t want = static_cast<std::uint32_t>(width == 16 ? n.value & 0xFFFF : n.value & 0xFFFFFFFF);
    ZQ_FUZZ_CHECK(got == want, "convert of " + Printable(text) + " gave " + std::to_string(got) + ", not " +
                                   std::to_string(want) + " (" + std::to_string(width) + " bits)");
    std::vector<std::string> reports;
    for (const platform::Message& m : sink->messages()) reports.push_back(m.text);
    ZQ_FUZZ_CHECK(reports == n.reports, "reports for " + Printable(text) + ": " + std::to_string(reports.size()) +
                                            ", the model has " + std::to_string(n.reports.size()));
  }
  const int high = text.size() > 0 ? Hex(text[0]) : -1, low = text.size() > 1 ? Hex(text[1]) : -1;
  ZQ_FUZZ_CHECK(hex_to_byte(text.c_str()) == (high >= 0 && low >= 0 ? high * 16 + low : 0),
                "hex_to_byte of " + Printable(text));

  // Languages and pairs.
  static const char* const kCodes[] = {"RU", "EN", "DE", "FR"};
  const char* language = nullptr;
  for (const char* code : kCodes)
    if (!language && text.size() >= 2 && (text[0] & ~0x20) == code[0] && (text[1] & ~0x20) == code[1])
      language = code;
  const char* got = zq_locl_language(text.c_str());
  ZQ_FUZZ_CHECK(got == language || (got && language && std::strcmp(got, language) == 0),
                "zq_locl_language of " + Printable(text));
  ZQ_FUZZ_CHECK(zq_locl_is_ru_language(text.c_str()) == (language == kCodes[0] ? 1 : 0) &&
                    zq_locl_is_en_language(text.c_str()) == (language == kCodes[1] ? 1 : 0) &&
                    zq_locl_is_de_language(text.c_str()) == (language == kCodes[2] ? 1 : 0) &&
                    zq_locl_is_fr_language(text.c_str()) == (language == kCodes[3] ? 1 : 0),
                "language tests of " + Printable(text));
  std::string swapped = text;
  if (swapped.size() == 3) swapped = swapped.substr(2) + swapped.substr(0, 2);
  else if (swapped.size() >= 4) swapped = swapped.substr(2, 2) + swapped.substr(0, 2) + swapped.substr(4);
  std::string pair = text;
  ZQ_FUZZ_CHECK(InvertLanguages(pair.data()) == pair.data() && pair == swapped, "InvertLanguages of " + Printable(text));

  // The header line, into a buffer of exactly its size.
  const char* p1 = pathForm & 1 ? path1.c_str() : nullptr;
  const char* p2 = pathForm & 2 ? path2.c_str() : nullptr;
  std::vector<char> line(zq::kHeaderLineSize + 1, '#');
  init_header(line.data(), p1, p2, static_cast<std::time_t>(when));
  const std::string want = HeaderLine(p1, p2, static_cast<std::time_t>(when));
  ZQ_FUZZ_CHECK(line[72] == '\0' && line[73] == '#' && want == std::string(line.data(), 72),
                "header of " + Printable(p1 ? p1 : "(none)") + " and " + Printable(p2 ? p2 : "(none)") + " at " +
                    std::to_string(when) + ": " + Printable(std::string(line.data(), 72)) + ", the model " +
                    Printable(want));
  return 0;
}
