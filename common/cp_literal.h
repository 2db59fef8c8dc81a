#pragma once

// Compile-time conversion of readable UTF-8 source text into the engine's
// 8-bit code pages.
//
//   "Сообщение"_w1251   const char* to NUL-terminated Windows-1251 bytes
//   "äöü"_w1252         the same in Windows-1252
//   "И"_c1251           one Windows-1251 byte, as unsigned char
//   zq::cp1251(U'я')    one byte from a character literal
//   zq::W1251<"ab">     the std::array of bytes (with the NUL), for tables
//   zq::W1251<u8"ab">   the same from a u8 literal, as the rule tables write
//
// A character that the code page lacks, or text that is not UTF-8, stops the
// build: the conversion runs in a constant expression and fails there.

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/codepage_tables.h"

namespace zq {

namespace cp_detail {

// A string literal, plain or u8, as a template argument.
template <std::size_t N>
struct Utf8Text {
  char text[N]{};
  consteval Utf8Text(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
  }
  consteval Utf8Text(const char8_t (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) text[i] = static_cast<char>(s[i]);
  }
  static constexpr std::size_t size = N - 1;
};

// Decodes one UTF-8 character at `pos`, advancing `pos`.
consteval char32_t Decode(const char* s, std::size_t n, std::size_t& pos) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char lead = byte(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0 || pos + extra >= n) throw "source text is not valid UTF-8";
  char32_t ch = lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char next = byte(pos + k);
    if ((next & 0xC0) != 0x80) throw "source text is not valid UTF-8";
    ch = (ch << 6) | (next & 0x3F);
  }
  pos += extra + 1;
  return ch;
}

consteval unsigned char Encode(char32_t ch, int codePage) {
  int byte = platform::UnicodeToCodePage(ch, codePage);
  if (byte < 0) throw "character not in the code page";
  return static_cast<unsigned char>(byte);
}

template <Utf8Text S>
consteval std::size_t EncodedSize() {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < S.size; ++count) Decode(S.text, S.size, pos);
  return count;
}

template <Utf8Text S, int CodePage>
consteval std::array<char, EncodedSize<S>() + 1> EncodeAll() {
  std::array<char, EncodedSize<S>() + 1> out{};
  std::size_t pos = 0;
  for (std::size_t i = 0; i < out.size() - 1; ++i)
    out[i] = static_cast<char>(Encode(Decode(S.text, S.size, pos), CodePage));
  out[out.size() - 1] = '\0';
  return out;
}

template <Utf8Text S, int CodePage>
inline constexpr auto kEncoded = EncodeAll<S, CodePage>();

template <Utf8Text S, int CodePage>
consteval unsigned char EncodeOne() {
  static_assert(EncodedSize<S>() == 1, "a byte literal holds exactly one character");
  std::size_t pos = 0;
  return Encode(Decode(S.text, S.size, pos), CodePage);
}

}  // namespace cp_detail

// The Windows-1251 or Windows-1252 bytes of a text, with a final NUL.
template <cp_detail::Utf8Text S>
inline constexpr const auto& W1251 = cp_detail::kEncoded<S, 1251>;
template <cp_detail::Utf8Text S>
inline constexpr const auto& W1252 = cp_detail::kEncoded<S, 1252>;

// One character.
consteval unsigned char cp1251(char32_t ch) { return cp_detail::Encode(ch, 1251); }
consteval unsigned char cp1252(char32_t ch) { return cp_detail::Encode(ch, 1252); }

// Whether every character of a Windows-1251 text made by W1251 (its final
// NUL aside) is one of the letters А to я: a guard for letter lists written
// in Cyrillic, where a Latin look-alike typed by mistake would land below
// 0xC0 (Ё and ё, below it too, have no place in such lists).
template <std::size_t N>
consteval bool AllCyrillic(const std::array<char, N>& text) {
  for (std::size_t i = 0; i + 1 < N; ++i)
    if (static_cast<unsigned char>(text[i]) < 0xC0) return false;
  return true;
}

namespace cp_detail {

// A literal's characters given one by one, as text.
template <class Ch, Ch... C>
struct PackChars {
  static constexpr char chars[sizeof...(C) + 1] = {static_cast<char>(C)..., '\0'};
};
template <class Ch, Ch... C>
struct PackText {
  static constexpr Utf8Text<sizeof...(C) + 1> value{PackChars<Ch, C...>::chars};
};

}  // namespace cp_detail

// clang 14 crashes when it prints the call of a literal operator whose
// template argument is a class object (it does so for notes it then drops,
// e.g. around a vector's braced list), so there the literal's characters come
// as a pack: a GNU form that both compilers take.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wgnu-string-literal-operator-template"
#define ZQ_CP_LITERAL_TEMPLATE template <class Ch, Ch... C>
#define ZQ_CP_LITERAL_TEXT cp_detail::PackText<Ch, C...>::value
#else
#define ZQ_CP_LITERAL_TEMPLATE template <cp_detail::Utf8Text S>
#define ZQ_CP_LITERAL_TEXT S
#endif

inline namespace literals {

ZQ_CP_LITERAL_TEMPLATE
constexpr const char* operator""_w1251() {
  return cp_detail::kEncoded<ZQ_CP_LITERAL_TEXT, 1251>.data();
}
ZQ_CP_LITERAL_TEMPLATE
constexpr const char* operator""_w1252() {
  return cp_detail::kEncoded<ZQ_CP_LITERAL_TEXT, 1252>.data();
}
ZQ_CP_LITERAL_TEMPLATE
constexpr unsigned char operator""_c1251() {
  return cp_detail::EncodeOne<ZQ_CP_LITERAL_TEXT, 1251>();
}
ZQ_CP_LITERAL_TEMPLATE
constexpr unsigned char operator""_c1252() {
  return cp_detail::EncodeOne<ZQ_CP_LITERAL_TEXT, 1252>();
}
// A text as a view, for lengths and comparisons.
ZQ_CP_LITERAL_TEMPLATE
constexpr std::string_view operator""_v1251() {
  return {cp_detail::kEncoded<ZQ_CP_LITERAL_TEXT, 1251>.data(), cp_detail::kEncoded<ZQ_CP_LITERAL_TEXT, 1251>.size() - 1};
}
ZQ_CP_LITERAL_TEMPLATE
constexpr std::string_view operator""_v1252() {
  return {cp_detail::kEncoded<ZQ_CP_LITERAL_TEXT, 1252>.data(), cp_detail::kEncoded<ZQ_CP_LITERAL_TEXT, 1252>.size() - 1};
}

}  // namespace literals

#if defined(__clang__)
#pragma clang diagnostic pop
#endif
#undef ZQ_CP_LITERAL_TEMPLATE
#undef ZQ_CP_LITERAL_TEXT

}  // namespace zq
