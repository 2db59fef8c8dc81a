/*
 * Checks the language, message box, number and header-line functions of common/language.h, mostly
 * by running tables of inputs against expected results. Where a call may show a message, a
 * ScopedMessageSink puts a ScriptedMessageSink in place for the block, and the test reads back
 * from it what was shown. The header tests let init_header write into a HeaderLine and compare its
 * name part and its date part separately. Expected dates go through the same local time zone as
 * the code, so they hold in whatever zone the tests run.
 */
#include "common/language.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "platform/message_sink.h"

namespace {

using namespace zq::literals;

TEST(LanguageIds, CodesOfTheFourLanguages) {
  EXPECT_STREQ(LanguageIdToStr(zq::kLangIdRussian), "RU");
  EXPECT_STREQ(LanguageIdToStr(zq::kLangIdEnglish), "EN");
  EXPECT_STREQ(LanguageIdToStr(zq::kLangIdGerman), "DE");
  EXPECT_STREQ(LanguageIdToStr(zq::kLangIdFrench), "FR");
  EXPECT_EQ(zq::kLangIdRussian, 1049);
  EXPECT_EQ(zq::kLangIdEnglish, 1033);
  EXPECT_EQ(zq::kLangIdGerman, 1031);
  EXPECT_EQ(zq::kLangIdFrench, 1036);
  EXPECT_EQ(LanguageIdToStr(783), nullptr);
  EXPECT_EQ(LanguageIdToStr(0), nullptr);
}

TEST(LanguageIds, LanguageOfAStringOrPair) {
  struct Case {
    const char* text;
    int ru, en, de, fr;
    const char* language;
  };
  // "R" matches nothing because two characters are compared and its second is the NUL. "RÜ" fails
  // in the same way on the first byte of the Ü.
  const Case cases[] = {
      {"RUEN", 1, 0, 0, 0, "RU"}, {"deru", 0, 0, 1, 0, "DE"}, {"En", 0, 1, 0, 0, "EN"},
      {"fRRU", 0, 0, 0, 1, "FR"}, {"XX", 0, 0, 0, 0, nullptr}, {"R", 0, 0, 0, 0, nullptr},
      {"", 0, 0, 0, 0, nullptr},  {nullptr, 0, 0, 0, 0, nullptr}, {"RÜ", 0, 0, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "null");
    EXPECT_EQ(zq_locl_is_ru_language(c.text), c.ru);
    EXPECT_EQ(zq_locl_is_en_language(c.text), c.en);
    EXPECT_EQ(zq_locl_is_de_language(c.text), c.de);
    EXPECT_EQ(zq_locl_is_fr_language(c.text), c.fr);
    if (c.language == nullptr) {
      EXPECT_EQ(zq_locl_language(c.text), nullptr);
    } else {
      EXPECT_STREQ(zq_locl_language(c.text), c.language);
    }
  }
  // The code strings are the library's own.
  EXPECT_EQ(zq_locl_language("ru"), zq_locl_language("RUDE"));
  // EXPECT_EQ on two char pointers compares addresses, so this holds only while both functions
  // return the same array. EXPECT_STREQ would also pass on equal copies.
  EXPECT_EQ(zq_locl_language("ru"), LanguageIdToStr(1049));
}

TEST(LanguageIds, BeginsWithRIsLooserThanRussian) {
  EXPECT_TRUE(zq::BeginsWithR("RUEN"));
  EXPECT_TRUE(zq::BeginsWithR("ru"));
  EXPECT_TRUE(zq::BeginsWithR("R"));   // zq_locl_is_ru_language says no
  EXPECT_TRUE(zq::BeginsWithR("rx"));  // so does it here
  EXPECT_FALSE(zq::BeginsWithR("ENRU"));
  EXPECT_FALSE(zq::BeginsWithR(""));
  EXPECT_FALSE(zq::BeginsWithR(nullptr));
}

TEST(LanguageIds, InvertLanguagesSwapsTheHalvesInPlace) {
  // The pairs are arrays, not pointers to literals, because InvertLanguages writes into them.
  char pair[] = "DERU";
  EXPECT_EQ(InvertLanguages(pair), pair);
  EXPECT_STREQ(pair, "RUDE");
  char lower[] = "enru";
  EXPECT_STREQ(InvertLanguages(lower), "ruen");
  char two[] = "EN";
  EXPECT_STREQ(InvertLanguages(two), "EN");
  // With three letters there are no equal halves: E and N move behind the R, giving REN.
  char three[] = "ENR";
  EXPECT_STREQ(InvertLanguages(three), "REN");
  // Only the first four characters are exchanged; what follows them stays in place.
  char longer[] = "FRRU.TXT";
  EXPECT_STREQ(InvertLanguages(longer), "RUFR.TXT");
  EXPECT_EQ(InvertLanguages(nullptr), nullptr);
}

TEST(MsgBox, GoesToTheSinkOverTheFocusWindow) {
  platform::ScriptedMessageSink sink;
  platform::ScopedMessageSink scope(&sink);
  // The address of the sink serves merely as a recognizable non-null handle to compare with the
  // message's owner.
  auto* focus = reinterpret_cast<platform::WindowHandle>(&sink);
  platform::WindowHandle previous = platform::FocusWindow();
  platform::SetFocusWindow(focus);
  // One answer is scripted for two boxes: the first returns kIdNo, the second falls back to kIdOk.
  sink.Answer(platform::kIdNo);
  EXPECT_EQ(MsgBox("Сохранить словарь?"_w1251, platform::kMbYesNo, 1), platform::kIdNo);
  EXPECT_EQ(MsgBox("Done.", platform::kMbOk, 0), platform::kIdOk);
  // Restored before the ASSERT below, which leaves the test on failure and would otherwise keep
  // the made-up handle as the focus window for later tests.
  platform::SetFocusWindow(previous);
  ASSERT_EQ(sink.messages().size(), 2u);
  const platform::Message& ru = sink.messages()[0];
  EXPECT_EQ(ru.owner, focus);
  EXPECT_EQ(ru.caption, "Сообщение"_w1251);
  EXPECT_EQ(ru.text, "Сохранить словарь?"_w1251);
  EXPECT_EQ(ru.type, platform::kMbYesNo);
  EXPECT_EQ(ru.codePage, 1251);
  EXPECT_EQ(sink.messages()[1].caption, "Message");
  EXPECT_EQ(sink.messages()[1].text, "Done.");
}

TEST(Numbers, HexToByte) {
  EXPECT_EQ(hex_to_byte("7f"), 0x7F);
  EXPECT_EQ(hex_to_byte("A0rest"), 0xA0);
  EXPECT_EQ(hex_to_byte("ff"), 0xFF);
  // One bad digit voids the whole byte; the good 7 is not kept.
  EXPECT_EQ(hex_to_byte("7g"), 0);
  EXPECT_EQ(hex_to_byte("g7"), 0);
  // The NUL after the 7 is taken as the second digit and fails, so the result is 0 and not 7.
  EXPECT_EQ(hex_to_byte("7"), 0);
  EXPECT_EQ(hex_to_byte(""), 0);
  EXPECT_EQ(hex_to_byte(nullptr), 0);
}

// The texts of the messages shown while reading a number.
std::vector<std::string> Reports(const platform::ScriptedMessageSink& sink) {
  std::vector<std::string> texts;
  for (const platform::Message& m : sink.messages()) {
    // The number parsers ask for the Russian caption although their texts are English. This has to
    // be EXPECT, since ASSERT works only in functions that return void.
    EXPECT_EQ(m.caption, "Сообщение"_w1251);
    texts.push_back(m.text);
  }
  return texts;
}

TEST(Numbers, ConvertNumber) {
  struct Case {
    const char* text;
    std::uint16_t value16;
    std::uint32_t value32;
    std::vector<std::string> reports;
  };
  // The value stops at the first bad digit, but reporting runs on to white space or the
  // 12-character limit: "$x1y" gives 0 and two reports. "$12345" is 0x12345, of which 16 bits keep
  // 0x2345. "-5" is negated in 64 bits before the cut, hence 0xFFFB. In "4-" the sign is a bad
  // digit because it is not in first place. The x of "123456789012x" is the 13th character, so it
  // is not reported.
  const std::vector<Case> cases = {
      {"1234", 1234, 1234, {}},
      {"$1G", 1, 1, {"Error: Invalid hexadecimal digit G."}},
      {"$ff", 0xFF, 0xFF, {}},
      {"$12345", 0x2345, 0x12345, {}},
      {"$FFFFFFFFFFF", 0xFFFF, 0xFFFFFFFF, {}},
      {"$", 0, 0, {}},
      {"$ 12", 0, 0, {}},
      {"$x1y", 0, 0, {"Error: Invalid hexadecimal digit x.", "Error: Invalid hexadecimal digit y."}},
      {"12 34", 12, 12, {}},
      {"12\t3x", 12, 12, {}},
      {"-5", 0xFFFB, 0xFFFFFFFB, {}},
      {"+7", 7, 7, {}},
      {"1a2", 1, 1, {"Error: Invalid decimal digit a."}},
      {"4-", 4, 4, {"Error: Invalid decimal digit -."}},
      {"70000", 70000 & 0xFFFF, 70000, {}},
      // Only the first 12 characters are read.
      {"123456789012345", 123456789012 & 0xFFFF, 123456789012 & 0xFFFFFFFF, {}},
      {"12345678901x", 12345678901 & 0xFFFF, 12345678901 & 0xFFFFFFFF, {"Error: Invalid decimal digit x."}},
      {"123456789012x", 123456789012 & 0xFFFF, 123456789012 & 0xFFFFFFFF, {}},
      {"", 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    platform::ScriptedMessageSink sink;
    platform::ScopedMessageSink scope(&sink);
    EXPECT_EQ(convert_number(c.text), c.value16);
    EXPECT_EQ(Reports(sink), c.reports);
    // The second conversion reads the same text and reports the same digits again; without
    // clearing, the list would hold them twice.
    sink.Clear();
    EXPECT_EQ(convert_lnumber(c.text), c.value32);
    EXPECT_EQ(Reports(sink), c.reports);
  }
  // No sink is needed here: a null text returns 0 before a digit is looked at.
  EXPECT_EQ(convert_number(nullptr), 0);
  EXPECT_EQ(convert_lnumber(nullptr), 0u);
}

// The date part of the header line for a time, formatted independently.
std::string ExpectedDate(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  // %b follows the locale, so the comparison with the fixed month names needs English short names,
  // as in the C locale a program starts in.
  char date[32];
  std::strftime(date, sizeof date, "%b %d %H:%M:%S %Y\n", &local);
  return date;
}

// A line in a buffer of exactly its size, so that a write past it shows.
struct HeaderLine {
  // The bytes start out uninitialized, so blanks found later were written by init_header.
  std::unique_ptr<char[]> buffer{new char[zq::kHeaderLineSize]};
  // The date starts at 72 - 21 = 51. Names may fill positions 0 to 49, and position 50 stays
  // blank.
  std::string Names() const { return std::string(buffer.get(), 51); }
  std::string Date() const { return std::string(buffer.get() + 51, 21); }
};

TEST(Header, NamesAndDate) {
  std::time_t when = 1700000000;  // mid-November 2023
  HeaderLine line;
  init_header(line.buffer.get(), "C:\\WORK\\TEXT.TXT", "C:\\WORK\\LONGNAME.OUT", when);
  EXPECT_EQ(std::strlen(line.buffer.get()), 72u);
  // The cut to 8 counts the backslash, so "\LONGNAME" becomes "\LONGNAM" and loses its separator.
  // The names take 8 + 1 + 11 = 20 positions, which leaves 31 blanks.
  EXPECT_EQ(line.Names(), "TEXT.TXT LONGNAM.OUT" + std::string(31, ' '));
  EXPECT_EQ(line.Date(), ExpectedDate(when));
  // A day in mid-month falls in November in every time zone.
  EXPECT_EQ(line.Date().substr(0, 4), "Nov ");
}

// The time of a local date (times past 2038 and years of five digits
// included, which the library's 32-bit SCTime cannot hold).
std::time_t LocalTimeOf(int year, int month, int day, int hour, int minute, int second) {
  std::tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  parts.tm_sec = second;
  // A negative value lets mktime work out whether daylight saving time applies; 0 would shift
  // summer dates by an hour in zones that have it.
  parts.tm_isdst = -1;
  return std::mktime(&parts);
}

TEST(Header, DateFieldsHaveTwoDigits) {
  std::time_t when = LocalTimeOf(2024, 1, 5, 7, 3, 9);
  HeaderLine line;
  init_header(line.buffer.get(), "a.b", nullptr, when);
  // The zero padding keeps the date at exactly 21 characters, the fixed number that init_header
  // copies.
  EXPECT_EQ(line.Date(), "Jan 05 07:03:09 2024\n");
}

TEST(Header, PathForms) {
  struct Case {
    const char* path1;
    const char* path2;
    std::string names;
  };
  // The dot is looked for only after the last separator, so "dir.d" does not split "file", and the
  // last dot counts, so "a.tar" is the name in "a.tar.gz". A dot at the very end is dropped. An
  // empty first path writes nothing, yet the second name still starts at position 1, hence " B".
  const Case cases[] = {
      {"text.txt", nullptr, "TEXT.TXT"},
      {"verylongname.txt", nullptr, "VERYLONG.TXT"},
      {"c:\\dir\\name", nullptr, "NAME"},
      {"c:\\dir\\name.", nullptr, "NAME"},
      {"c:\\dir.d\\file", nullptr, "FILE"},
      {"/home/user/Статья.txt"_w1251, nullptr, std::string("Статья"_w1251) + ".TXT"},
      {"c:readme.1st", nullptr, "README.1ST"},
      // The name is cut to 8 characters counting its leading separator.
      {"\\autoexec.bat", "d:\\x\\y.z", "AUTOEXE.BAT Y.Z"},
      {"a.tar.gz", nullptr, "A.TAR.GZ"},
      {"", "b", " B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path1);
    HeaderLine line;
    init_header(line.buffer.get(), c.path1, c.path2, 0);
    // Padding to the full 51 positions also proves that nothing stray was written behind the
    // names. An expected name longer than 51 would wrap the unsigned subtraction.
    EXPECT_EQ(line.Names(), c.names + std::string(51 - c.names.size(), ' '));
  }
}

TEST(Header, LongNamesStopBeforeTheDate) {
  std::time_t when = 1700000000;
  // The extension is not shortened to three letters: "REPORT." takes 7 of the 50 positions and 43
  // X fill the rest.
  const std::string longExtension = "report." + std::string(200, 'x');
  // The cut to 8 applies only to names with a dot, so this one runs until the room is full.
  const std::string noDot = std::string(300, 'n');
  struct Case {
    std::string path1;
    const char* path2;
    std::string names;
  };
  // After 45 letters the second name starts at 46 and gets the 4 positions up to 50; after 48 it
  // gets one. After 49 it would start at 50, where the room ends, so it is left out. One path2
  // points into noDot, which must outlive the table.
  const Case cases[] = {
      // A name fills the room up to one blank before the date.
      {longExtension, nullptr, "REPORT." + std::string(43, 'X')},
      {"c:\\" + noDot, nullptr, std::string(50, 'N')},
      // The second name gets what the first leaves.
      {"c:\\" + std::string(45, 'a'), "out.txt", std::string(45, 'A') + " OUT."},
      {"c:\\" + std::string(48, 'a'), "out.txt", std::string(48, 'A') + " O"},
      {"c:\\" + std::string(49, 'a'), "out.txt", std::string(49, 'A')},
      {noDot, noDot.c_str(), std::string(50, 'N')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path1);
    HeaderLine line;
    init_header(line.buffer.get(), c.path1.c_str(), c.path2, when);
    EXPECT_EQ(std::strlen(line.buffer.get()), 72u);
    EXPECT_EQ(line.Names(), c.names + std::string(51 - c.names.size(), ' '));
    EXPECT_EQ(line.Date(), ExpectedDate(when));
  }
}

// The largest (or, going down, the smallest) time that the C library can
// break down into local calendar parts, found by bisection.
std::time_t LastLocalTime(bool upwards) {
  using Wide = std::uint64_t;  // distances between the two ends overflow a time_t
  // Throughout the search, good is a time that breaks down and bad one taken not to; the limit of
  // the type is assumed to be bad without a test.
  std::time_t good = 0;
  std::time_t bad = upwards ? std::numeric_limits<std::time_t>::max() : std::numeric_limits<std::time_t>::min();
  for (;;) {
    Wide distance = upwards ? Wide(bad) - Wide(good) : Wide(good) - Wide(bad);
    if (distance <= 1) return good;
    // The distance is at least 2 here, so mid lies strictly between the ends and each round
    // narrows the search.
    auto mid = static_cast<std::time_t>(upwards ? Wide(good) + distance / 2 : Wide(good) - distance / 2);
    // The conditional below yields good or bad itself, not a copy, so mid replaces the end it
    // belongs to.
    std::tm local{};
    (localtime_r(&mid, &local) != nullptr ? good : bad) = mid;
  }
}


// Times far from today have years of five digits or more, up to the largest
// an int holds; counting the year in an int overflowed there.
TEST(Header, YearsOutsideFourDigitsLeaveTheDateBlank) {
  const std::string blank(21, ' ');
  struct Case {
    std::time_t when;
    std::string date;
  };
  // The years 9999 and 10000 mark the upper border of what is printed; -1 lies just below the
  // lower one.
  const Case cases[] = {
      {LastLocalTime(true), blank},
      {LastLocalTime(false), blank},
      {std::numeric_limits<std::time_t>::max(), blank},  // not even a calendar date
      {LocalTimeOf(10000, 1, 1, 0, 0, 0), blank},
      {LocalTimeOf(9999, 12, 31, 23, 59, 59), "Dec 31 23:59:59 9999\n"},
      {LocalTimeOf(-1, 6, 1, 12, 0, 0), blank},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    HeaderLine line;
    init_header(line.buffer.get(), "in.txt", nullptr, c.when);
    EXPECT_EQ(std::strlen(line.buffer.get()), 72u);
    // The names are written before the time is examined, so they appear even when the date stays
    // blank.
    EXPECT_EQ(line.Names().substr(0, 7), "IN.TXT ");
    EXPECT_EQ(line.Date(), c.date);
  }
}

TEST(Header, CurrentTime) {
  HeaderLine line;
  std::time_t before = std::time(nullptr);
  init_header(line.buffer.get(), "in.txt", "out.txt");
  std::time_t after = std::time(nullptr);
  EXPECT_EQ(line.Names().substr(0, 15), "IN.TXT OUT.TXT ");
  // The clock may move on to the next second during the call, so the line may match the time
  // before or after it.
  EXPECT_TRUE(line.Date() == ExpectedDate(before) || line.Date() == ExpectedDate(after)) << line.Date();
}

}  // namespace
