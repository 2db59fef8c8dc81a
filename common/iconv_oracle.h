#pragma once

// Test oracle for code pages and case: glibc's iconv for what a byte means in
// a code page, and the C.UTF-8 locale's tables for Unicode case. Used by the
// tests only.

#include <iconv.h>
#include <locale.h>
#include <wctype.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace zq_test {

// One code page as glibc's iconv knows it.
class CodePage {
 public:
  explicit CodePage(const char* name)
      : toUnicode_(iconv_open("UTF-32LE", name)), fromUnicode_(iconv_open(name, "UTF-32LE")) {}
  ~CodePage() {
    if (Valid()) {
      iconv_close(toUnicode_);
      iconv_close(fromUnicode_);
    }
  }
  CodePage(const CodePage&) = delete;
  CodePage& operator=(const CodePage&) = delete;

  bool Valid() const { return toUnicode_ != kBad && fromUnicode_ != kBad; }

  // The character of a byte; nothing when the code page leaves it undefined.
  std::optional<char32_t> ToUnicode(unsigned char byte) const {
    char in[1] = {static_cast<char>(byte)};
    unsigned char out[4] = {};
    if (!Run(toUnicode_, in, 1, reinterpret_cast<char*>(out), 4)) return std::nullopt;
    return static_cast<char32_t>(out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<char32_t>(out[3]) << 24));
  }

  // The byte of a character; nothing when the code page lacks it.
  std::optional<unsigned char> FromUnicode(char32_t ch) const {
    char in[4] = {static_cast<char>(ch & 0xFF), static_cast<char>((ch >> 8) & 0xFF),
                  static_cast<char>((ch >> 16) & 0xFF), static_cast<char>((ch >> 24) & 0xFF)};
    char out[4] = {};
    size_t left = 4;
    char* inp = in;
    char* outp = out;
    size_t outLeft = sizeof out;
    iconv(fromUnicode_, nullptr, nullptr, nullptr, nullptr);
    if (iconv(fromUnicode_, &inp, &left, &outp, &outLeft) == static_cast<size_t>(-1)) return std::nullopt;
    if (sizeof out - outLeft != 1) return std::nullopt;
    return static_cast<unsigned char>(out[0]);
  }

  // A UTF-8 text in this code page (every character must exist in it).
  std::string FromUtf8(const std::string& text) const { return Convert(name_.c_str(), "UTF-8", text); }

  // A text of this code page in UTF-8.
  std::string ToUtf8(const std::string& text) const { return Convert("UTF-8", name_.c_str(), text); }

  // A code page by name, opened once per test program.
  static const CodePage& Get(const char* name) {
    static std::map<std::string, std::unique_ptr<CodePage>> cache;
    std::unique_ptr<CodePage>& page = cache[name];
    if (page == nullptr) {
      page = std::make_unique<CodePage>(name);
      page->name_ = name;
    }
    return *page;
  }

 private:
  static inline const iconv_t kBad = reinterpret_cast<iconv_t>(-1);

  static std::string Convert(const char* to, const char* from, const std::string& text) {
    iconv_t cd = iconv_open(to, from);
    std::string out(text.size() * 4 + 4, '\0');
    char* inp = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char* outp = out.data();
    size_t outLeft = out.size();
    size_t rc = iconv(cd, &inp, &inLeft, &outp, &outLeft);
    iconv_close(cd);
    if (rc == static_cast<size_t>(-1)) return "<not convertible>";
    out.resize(out.size() - outLeft);
    return out;
  }

  static bool Run(iconv_t cd, char* in, size_t inSize, char* out, size_t outSize) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* inp = in;
    char* outp = out;
    size_t inLeft = inSize, outLeft = outSize;
    return iconv(cd, &inp, &inLeft, &outp, &outLeft) != static_cast<size_t>(-1) && inLeft == 0;
  }

  iconv_t toUnicode_;
  iconv_t fromUnicode_;
  std::string name_;
};

// Unicode case of one character, by the C.UTF-8 locale.
inline locale_t UnicodeLocale() {
  static locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return locale;
}
inline char32_t UnicodeUpper(char32_t ch) { return static_cast<char32_t>(towupper_l(static_cast<wint_t>(ch), UnicodeLocale())); }
inline char32_t UnicodeLower(char32_t ch) { return static_cast<char32_t>(towlower_l(static_cast<wint_t>(ch), UnicodeLocale())); }

// Whether a byte's character (none for an undefined byte) is in the set.
inline bool In(const std::u32string& set, std::optional<char32_t> ch) {
  return ch && set.find(*ch) != std::u32string::npos;
}

// The 66 letters of the Russian alphabet.
inline bool IsRussianLetter(char32_t ch) { return (ch >= 0x410 && ch <= 0x44F) || ch == 0x401 || ch == 0x451; }
inline bool IsRussianCapital(char32_t ch) { return (ch >= 0x410 && ch <= 0x42F) || ch == 0x401; }

inline std::u32string RussianLetters() {
  std::u32string letters;
  for (char32_t ch = 0x410; ch <= 0x44F; ++ch) letters += ch;
  letters += U"Ёё";
  return letters;
}

}  // namespace zq_test
