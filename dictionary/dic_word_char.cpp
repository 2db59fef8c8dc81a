/*
 * Answers which bytes may begin or stand in a headword, the first two tests through the character
 * classes of a language, the last through a table built at compile time.
 */
#include "dictionary/dic_word_char.h"

#include <array>
#include <string_view>

#include "common/char_class.h"

namespace {

constexpr std::string_view kWordPunctuation = " \"#$%&'()+,-./:;<=>@[]~";

constexpr std::array<bool, 256> MakeWordCharTable() {
  std::array<bool, 256> table{};
  for (char c : kWordPunctuation) table[static_cast<unsigned char>(c)] = true;
  for (int c = '0'; c <= '9'; ++c) table[c] = true;
  return table;
}

constexpr std::array<bool, 256> kWordChar = MakeWordCharTable();

}  // namespace

short zq_dict_is_valid_en_word_begin(const char* p) {
  if (p == nullptr) return 0;
  // Where char is signed, a letter above 127 would be negative; the cast gives 0 to 255. An empty
  // string gives its NUL, which is refused.
  const auto ch = static_cast<unsigned char>(*p);
  return (isansialpha(ch) || _isdigit(ch)) ? 1 : 0;
}

short zq_dict_is_valid_ru_word_begin(const char* p) {
  if (p == nullptr) return 0;
  const auto ch = static_cast<unsigned char>(*p);
  return (isruansialpha(ch) || _isdigit(ch)) ? 1 : 0;
}

short zq_dict_is_valid_char1(char ch) { return _isdigit(static_cast<unsigned char>(ch)) ? 1 : 0; }

short zq_dict_is_valid_char(char ch) { return kWordChar[static_cast<unsigned char>(ch)] ? 1 : 0; }
