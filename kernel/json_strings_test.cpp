#include "kernel/json_strings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp_literal.h"

namespace zq::kern {
namespace {

using namespace zq::literals;

// Each string as "depth.index:text", or "fail" when the reader refuses.
std::string Read(std::string_view json) {
  std::string out;
  bool ok = ReadJsonStrings(reinterpret_cast<const unsigned char*>(json.data()), json.size(),
                            [&](std::size_t depth, std::size_t index, std::string_view s) {
                              out += std::to_string(depth) + "." + std::to_string(index) + ":" + std::string(s) + "|";
                              return true;
                            });
  return ok ? out : "fail";
}

TEST(JsonStrings, DecodesTheTablesShapes) {
  struct Case {
    std::string json;  // UTF-8, as the tables hold it
    std::string want;  // Windows-1251
  };
  const Case cases[] = {
      {"[]", ""},
      {" [ \"a\" , \"bc\" ]\n", "1.0:a|1.1:bc|"},
      {"[\"\", \"-в\"]", std::string("1.0:|1.1:-") + "в"_w1251 + "|"},
      // Runs of plain text stop at every escape and at the closing quote.
      {R"(["a\"b\\c\/d\ne\tf\rg\bh\fi"])", "1.0:a\"b\\c/d\ne\tf\rg\bh\fi|"},
      {R"(["\u0427\u0420 x", "ёж"])", std::string("1.0:") + "ЧР"_w1251 + " x|1.1:" + "ёж"_w1251 + "|"},
      {R"([["POST", ""], ["NOUN", "POST", "€№"]])",
       std::string("2.0:POST|2.1:|2.0:NOUN|2.1:POST|2.2:") + "€№"_w1251 + "|"},
      {"[[[[[[[\"seven\"]]]]]]]", "7.0:seven|"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.json), c.want) << c.json;
}

TEST(JsonStrings, RefusesWhatIsNoTable) {
  const char* const bad[] = {
      "",                          // nothing
      "\"a\"",                     // a string outside any array
      "[\"abc",                    // the text ends inside a string
      "[\"abc\\",                  // ... inside an escape
      "[\"\\u04",                  // ... inside a \u escape
      "[\"a\"",                    // ... inside the array
      "[\"a\"]]",                  // a bracket too many
      "[\"a\"] x",                 // text after the table
      "[1]",                       // a number
      "[\"\\q\"]",                 // an unknown escape
      "[\"\\u00g1\"]",             // a bad hex digit
      "[\"\\u00e4\"]",             // a letter Windows-1251 lacks
      "[\"ä\"]",                   // the same in UTF-8
      "[\"\xD0\"]",                // a lead byte without its follower
      "[\"\x80\"]",                // a follower without its lead byte
      "[[[[[[[[\"eight\"]]]]]]]]",  // deeper than the reader follows
  };
  for (const char* json : bad) EXPECT_EQ(Read(json), "fail") << json;
}

}  // namespace
}  // namespace zq::kern
