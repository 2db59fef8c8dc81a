#include "common/language.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "platform/message_sink.h"

namespace {

using namespace zq::literals;

constexpr const char kRu[] = "RU";
constexpr const char kEn[] = "EN";
constexpr const char kDe[] = "DE";
constexpr const char kFr[] = "FR";

bool BeginsWith(const char* text, const char* code) { return text != nullptr && zq::AsciiEqualNoCase(text, code, 2); }

// Characters of the text read by the number parsers.
constexpr std::size_t kNumberWidth = 12;

int DigitValue(unsigned char ch) {
  if (_isdigit(ch)) return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

void ReportBadDigit(const char* format, unsigned char ch) {
  char text[64];
  std::snprintf(text, sizeof text, format, ch);
  MsgBox(text, platform::kMbOk | platform::kMbIconExclamation, 1);
}

// Reads the number of at most 12 characters as a 64-bit value; the callers
// keep its low 16 or 32 bits.
std::uint64_t ReadNumber(const char* source) {
  if (source == nullptr) return 0;
  char text[kNumberWidth + 1];
  std::size_t length = strnlen(source, kNumberWidth);
  std::memcpy(text, source, length);
  text[length] = '\0';

  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  std::uint64_t value = 0;
  if (text[0] == '$') {
    for (std::size_t i = 1; i < length && !_isspace(at(i)); ++i)
      if (!_isxdigit(at(i))) ReportBadDigit("Error: Invalid hexadecimal digit %c.", at(i));
    for (std::size_t i = 1; i < length && DigitValue(at(i)) >= 0; ++i) value = value * 16 + DigitValue(at(i));
    return value;
  }
  // A leading sign is part of a decimal number, not a bad digit.
  std::size_t start = text[0] == '-' || text[0] == '+' ? 1 : 0;
  for (std::size_t i = start; i < length && !_isspace(at(i)); ++i)
    if (!_isdigit(at(i))) ReportBadDigit("Error: Invalid decimal digit %c.", at(i));
  std::size_t i = 0;
  while (i < length && _isspace(at(i))) ++i;
  bool negative = false;
  if (i < length && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  for (; i < length && _isdigit(at(i)); ++i) value = value * 10 + (at(i) - '0');
  return negative ? ~value + 1 : value;
}

const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool IsSeparator(char ch) { return ch == '\\' || ch == '/' || ch == ':'; }

// Writes the file name of `path` (name cut to 8 characters counting its
// leading separator, a dot and the extension), upper-cased and without the
// leading separator, from `pos` to at most `end`; returns the position after
// it.
std::size_t WriteFileName(char* line, std::size_t pos, std::size_t end, const char* path) {
  std::size_t length = std::strlen(path);
  std::size_t restStart = 0;
  for (std::size_t i = length; i-- > 1;) {
    if (IsSeparator(path[i])) {
      restStart = i;
      break;
    }
  }
  const char* rest = path + restStart;
  std::size_t restLength = length - restStart;
  std::size_t dot = 0;
  for (std::size_t i = restLength; i-- > 1;) {
    if (rest[i] == '.') {
      dot = i;
      break;
    }
  }
  std::string name;
  if (dot != 0) {
    name.assign(rest, dot < 8 ? dot : 8);
    if (dot + 1 < restLength) name.append(rest + dot, restLength - dot);
  } else {
    name.assign(rest, restLength);
  }
  // The separator before the name is no part of it, nor is the colon of a
  // drive-relative path ("C:TEXT.TXT" names TEXT.TXT).
  std::size_t from = !name.empty() && IsSeparator(name[0]) ? 1 : 0;
  for (std::size_t i = from; i < name.size() && pos < end; ++i)
    line[pos++] = static_cast<char>(__toupper(static_cast<unsigned char>(name[i])));
  return pos;
}

}  // namespace

const char* LanguageIdToStr(unsigned short id) {
  switch (id) {
    case zq::kLangIdRussian: return kRu;
    case zq::kLangIdEnglish: return kEn;
    case zq::kLangIdGerman: return kDe;
    case zq::kLangIdFrench: return kFr;
    default: return nullptr;
  }
}

int zq_locl_is_ru_language(const char* language) { return BeginsWith(language, kRu) ? 1 : 0; }
int zq_locl_is_en_language(const char* language) { return BeginsWith(language, kEn) ? 1 : 0; }
int zq_locl_is_fr_language(const char* language) { return BeginsWith(language, kFr) ? 1 : 0; }
int zq_locl_is_de_language(const char* language) { return BeginsWith(language, kDe) ? 1 : 0; }

const char* zq_locl_language(const char* language) {
  for (const char* code : {kRu, kEn, kDe, kFr})
    if (BeginsWith(language, code)) return code;
  return nullptr;
}

char* InvertLanguages(char* pair) {
  if (pair == nullptr || strnlen(pair, 3) < 3) return pair;
  if (pair[3] == '\0') {
    // Three characters: the first two move behind the third.
    char first = pair[0], second = pair[1];
    pair[0] = pair[2];
    pair[1] = first;
    pair[2] = second;
    return pair;
  }
  std::swap(pair[0], pair[2]);
  std::swap(pair[1], pair[3]);
  return pair;
}

int MsgBox(const char* text, unsigned type, int russian) {
  platform::Message message;
  message.owner = platform::FocusWindow();
  message.caption = russian ? "Сообщение"_w1251 : "Message";
  message.text = text != nullptr ? text : "";
  message.type = type;
  message.codePage = 1251;
  return platform::ShowMessage(message);
}

unsigned char hex_to_byte(const char* text) {
  if (text == nullptr) return 0;
  int high = DigitValue(static_cast<unsigned char>(text[0]));
  if (high < 0) return 0;
  int low = DigitValue(static_cast<unsigned char>(text[1]));
  if (low < 0) return 0;
  return static_cast<unsigned char>(high * 16 + low);
}

std::uint16_t convert_number(const char* text) { return static_cast<std::uint16_t>(ReadNumber(text)); }
std::uint32_t convert_lnumber(const char* text) { return static_cast<std::uint32_t>(ReadNumber(text)); }

void init_header(char* line, const char* path1, const char* path2, std::time_t when) {
  using zq::kHeaderDateLength;
  using zq::kHeaderLineLength;
  std::memset(line, ' ', kHeaderLineLength);
  line[kHeaderLineLength] = '\0';

  // Names keep one blank between them and before the date.
  const std::size_t room = kHeaderLineLength - kHeaderDateLength - 1;
  std::size_t pos = 0;
  if (path1 != nullptr) pos = WriteFileName(line, 0, room, path1);
  if (path2 != nullptr && pos + 1 < room) WriteFileName(line, pos + 1, room, path2);

  // A time the C library cannot break down, or whose year does not fit the
  // four places of the line, leaves the date blank: a year cut to four
  // digits would be a wrong date. The year is counted wide, as tm_year may
  // be as large as an int holds.
  std::tm local{};
  if (localtime_r(&when, &local) == nullptr) return;
  const long long year = static_cast<long long>(local.tm_year) + 1900;
  if (year < 0 || year > 9999) return;
  char date[32];
  int month = local.tm_mon >= 0 && local.tm_mon < 12 ? local.tm_mon : 0;
  std::snprintf(date, sizeof date, "%s %02d %02d:%02d:%02d %04lld\n", kMonths[month], local.tm_mday % 100,
                local.tm_hour % 100, local.tm_min % 100, local.tm_sec % 100, year);
  std::memcpy(line + kHeaderLineLength - kHeaderDateLength, date, kHeaderDateLength);
}

void init_header(char* line, const char* path1, const char* path2) {
  init_header(line, path1, path2, std::time(nullptr));
}
