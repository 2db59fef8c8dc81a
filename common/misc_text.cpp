/*
 * Converts, trims, searches and tests NUL-terminated byte strings in buffers that the caller owns.
 * The converting and deleting copies send their output through one bounded Writer, which stops
 * storing at the end of the buffer and reports a cut as null. Their unsized forms run the same
 * code with the largest size_t as capacity. Left trimming, prefixing and strncpy0 use memmove
 * instead, because source and destination may overlap.
 */
#include "common/misc_text.h"

#include <cstring>
#include <functional>

#include "common/char_class.h"
#include "common/cp_literal.h"

namespace {

constexpr std::size_t kUnbounded = static_cast<std::size_t>(-1);

// Takes an unsigned char so that bytes above 0x7F do not reach _isspace as negative values where
// char is signed.
bool IsWhite(unsigned char c) { return _isspace(c) != 0; }

// Writes bytes into a buffer of cap bytes, always leaving room for the
// terminator and noting when something had to be left out.
class Writer {
 public:
  // start must be below cap unless cap is 0, since Finish writes the terminator at n_ without a
  // further check.
  Writer(char* base, std::size_t start, std::size_t cap) : base_(base), n_(start), cap_(cap) {}
  void Put(char c) {
    // One byte is kept back for the NUL. After the first refusal n_ stands still, so later bytes
    // are refused too and the stored text is an unbroken beginning of the full result.
    if (n_ + 1 < cap_)
      base_[n_++] = c;
    else
      cut_ = true;
  }
  // Terminates the text; the terminator on success, null when cut.
  char* Finish() {
    // With no capacity there is not even room for the terminator, so nothing is written.
    if (cap_ == 0) return nullptr;
    base_[n_] = '\0';
    return cut_ ? nullptr : base_ + n_;
  }

 private:
  char* base_;
  std::size_t n_;
  std::size_t cap_;
  bool cut_ = false;
};

// CR LF stays, a lone LF becomes CR LF, a lone CR goes.
char* CopyToCrLf(char* dst, std::size_t start, std::size_t cap, const char* src) {
  // The output can be longer than the input, so dst must not overlap src: a lone LF would
  // overwrite source bytes not yet read. CR and LF are stored separately, so a cut may fall
  // between them.
  Writer out(dst, start, cap);
  for (const char* p = src; *p; ++p) {
    if (*p == '\r') {
      if (p[1] == '\n') {
        out.Put('\r');
        out.Put('\n');
        ++p;
      }
    } else if (*p == '\n') {
      out.Put('\r');
      out.Put('\n');
    } else {
      out.Put(*p);
    }
  }
  return out.Finish();
}

// Each CR LF becomes `with` (nothing when it is 0).
char* ReplaceCrLf(char* dst, std::size_t cap, const char* src, char with) {
  Writer out(dst, 0, cap);
  for (const char* p = src; *p; ++p) {
    // Reading p[1] is within the text because p[0] is not the NUL. At most one byte is written for
    // each byte read, so writing never overtakes reading when dst is src.
    if (p[0] == '\r' && p[1] == '\n') {
      out.Put(with);
      ++p;
    } else {
      out.Put(*p);
    }
  }
  return out.Finish();
}

}  // namespace

char* strcatrn(char* dst, std::size_t cap, const char* src) {
  // The search for the old end stops at cap. If no NUL is found there, dst is left untouched and
  // null is returned.
  const std::size_t start = strnlen(dst, cap);
  if (start >= cap) return nullptr;
  return CopyToCrLf(dst, start, cap, src);
}
char* strcatrn(char* dst, const char* src) { return CopyToCrLf(dst, std::strlen(dst), kUnbounded, src); }

char* strcat_crn(char* dst, std::size_t cap, const char* src) { return CopyToCrLf(dst, 0, cap, src); }
char* strcat_crn(char* dst, const char* src) { return CopyToCrLf(dst, 0, kUnbounded, src); }

char* strcpy_rn(char* dst, std::size_t cap, const char* src) { return ReplaceCrLf(dst, cap, src, '\n'); }
char* strcpy_rn(char* dst, const char* src) { return ReplaceCrLf(dst, kUnbounded, src, '\n'); }

char* strcpy_rr(char* dst, std::size_t cap, const char* src) { return ReplaceCrLf(dst, cap, src, '\r'); }
char* strcpy_rr(char* dst, const char* src) { return ReplaceCrLf(dst, kUnbounded, src, '\r'); }

char* strcpydelcrlf(char* dst, std::size_t cap, const char* src) { return ReplaceCrLf(dst, cap, src, ' '); }
char* strcpydelcrlf(char* dst, const char* src) { return ReplaceCrLf(dst, kUnbounded, src, ' '); }

// A run at either end also shrinks to one blank and is not removed. The whole run is skipped
// before the blank is stored, which keeps copying over the source correct.
char* strcpyleft1(char* dst, std::size_t cap, const char* src) {
  Writer out(dst, 0, cap);
  for (const char* p = src; *p; ++p) {
    if (IsWhite(static_cast<unsigned char>(*p))) {
      while (IsWhite(static_cast<unsigned char>(p[1]))) ++p;
      out.Put(' ');
    } else {
      out.Put(*p);
    }
  }
  return out.Finish();
}
char* strcpyleft1(char* dst, const char* src) { return strcpyleft1(dst, kUnbounded, src); }

// The byte is compared as 0 to 255, so 0xE9 must be passed as 233; values outside that range match
// nothing.
char* strcpydel(char* dst, std::size_t cap, const char* src, short ch) {
  Writer out(dst, 0, cap);
  for (const char* p = src; *p; ++p)
    if (static_cast<unsigned char>(*p) != ch) out.Put(*p);
  return out.Finish();
}
char* strcpydel(char* dst, const char* src, short ch) { return strcpydel(dst, kUnbounded, src, ch); }

// The loop ends before the source's NUL reaches strchr, which would otherwise find it as the
// terminator of set.
char* strcpydelm(char* dst, std::size_t cap, const char* src, const char* set) {
  Writer out(dst, 0, cap);
  for (const char* p = src; *p; ++p)
    if (!std::strchr(set, *p)) out.Put(*p);
  return out.Finish();
}
char* strcpydelm(char* dst, const char* src, const char* set) { return strcpydelm(dst, kUnbounded, src, set); }

char* strncpy0(char* dst, const char* src, unsigned n) {
  // src needs no terminator if it has at least n bytes. Unlike strncpy, the rest of dst is not
  // padded.
  const std::size_t len = strnlen(src, n);
  std::memmove(dst, src, len);
  dst[len] = '\0';
  return dst;
}

// White bytes are cleared from the end backwards. When the last of the len characters is not white
// nothing is written, so a full field without a terminator stays without one.
char* trimright(char* s, short len) {
  std::size_t n = len < 0 ? std::strlen(s) : strnlen(s, static_cast<std::size_t>(len));
  while (n > 0 && IsWhite(static_cast<unsigned char>(s[n - 1]))) s[--n] = '\0';
  return s;
}

char* trimleft(char* s) {
  std::size_t skip = 0;
  while (IsWhite(static_cast<unsigned char>(s[skip]))) ++skip;
  // The added 1 moves the terminator along with the text.
  if (skip > 0) std::memmove(s, s + skip, std::strlen(s + skip) + 1);
  return s;
}

char* insfst(char* s, std::size_t cap, const char* prefix) {
  const std::size_t len = std::strlen(s);
  const std::size_t plen = std::strlen(prefix);
  if (plen == 0) return s;
  if (len + plen + 1 > cap) return nullptr;
  // The prefix may be a tail of s itself: it then moves along with s.
  const bool inside = std::less_equal<const char*>()(s, prefix) && std::less_equal<const char*>()(prefix, s + len);
  // The move below shifts a prefix that lies in s, so its offset is noted first. For "abc" with
  // the prefix at s + 1, offset is 1 and plen 2: the buffer becomes "ababc", and the two bytes at
  // index 3 give "bcabc". std::less_equal orders even unrelated pointers, which the plain operator
  // does not promise.
  const std::size_t offset = inside ? static_cast<std::size_t>(prefix - s) : 0;
  std::memmove(s + plen, s, len + 1);
  std::memmove(s, inside ? s + plen + offset : prefix, plen);
  return s;
}
char* insfst(char* s, const char* prefix) { return insfst(s, kUnbounded, prefix); }

short isflex(const char* word, short len, const char* ending) {
  const std::size_t elen = std::strlen(ending);
  // This must come before the subtraction below, which would otherwise point in front of word. An
  // empty ending also returns 0, just like a mismatch.
  if (len < 0 || elen > static_cast<std::size_t>(len)) return 0;
  return std::memcmp(word + len - elen, ending, elen) == 0 ? static_cast<short>(elen) : 0;
}

short isiflex(const char* word, short len, const char* ending) {
  const std::size_t elen = std::strlen(ending);
  if (len < 0 || elen > static_cast<std::size_t>(len)) return 0;
  return zq::AsciiEqualNoCase(word + len - elen, ending, elen) ? static_cast<short>(elen) : 0;
}

const char* _strchr(const char* s, int ch) {
  const char c = static_cast<char>(ch);
  for (;; ++s) {
    // Testing for c before the NUL is what lets ch 0 find the terminator.
    if (*s == c) return s;
    if (*s == '\0') return nullptr;
  }
}

const char* _strrchr(const char* s, int ch) {
  const char c = static_cast<char>(ch);
  const char* found = nullptr;
  for (;; ++s) {
    if (*s == c) found = s;
    if (*s == '\0') return found;
  }
}

short isvowel(char c) {
  static constexpr char kVowels[] = "aeiouyAEIOUY";
  // Without this test strchr would find the terminator of kVowels and return 13.
  if (c == '\0') return 0;
  const char* p = std::strchr(kVowels, c);
  return p ? static_cast<short>(p - kVowels + 1) : 0;
}

short isrvowel(char c) {
  static constexpr const auto& kVowels = zq::W1251<"аеиоуыАЕИОУЫ">;
  // Pins the first and last letter of each case to their Windows-1251 bytes, so a wrongly
  // converted literal stops the build.
  static_assert(static_cast<unsigned char>(kVowels[0]) == 0xE0 && static_cast<unsigned char>(kVowels[5]) == 0xFB &&
                static_cast<unsigned char>(kVowels[6]) == 0xC0 && static_cast<unsigned char>(kVowels[11]) == 0xDB);
  if (c == '\0') return 0;
  // The last array element is left out of the search. memchr compares as unsigned char, so a
  // negative c still matches.
  return std::memchr(kVowels.data(), c, kVowels.size() - 1) ? 1 : 0;
}
