/*
 * Carries Unicode text through an 8-bit code page by rewriting words the page cannot hold as runs
 * of ASCII letters closed by a zero, and turns them back. Both AppendSealed overloads decode their
 * input into units; Seal then settles how characters are written and seals a hyphenated word whole
 * when one character in it needs that. On the way back NextStem finds candidates, ReadSeal checks
 * and decodes them, and the openers write UTF-8, UTF-16 or code page bytes. AppendSeal and
 * ReadSeal share the stem, digit alphabets and base, so the two must change together.
 */
#include "platform/sealed_text.h"

#include <cstring>

#include "platform/codepage_tables.h"

namespace platform {

namespace {

constexpr char kStem[] = "qzjv";
constexpr std::size_t kStemLength = 4;
// The two alphabets have no letter in common, so the letter that ends a number also marks its end
// and no separator is needed. Both must hold kBase letters.
constexpr char kLast[] = "abcdefghijklm";  // the last digit of a number
constexpr char kMore[] = "nopqrstuvwxyz";  // a digit with more after it
constexpr unsigned kBase = 13;
constexpr char kEnd = '0';
// A byte that is no UTF-8 stands for itself, kept as a byte of the code page.
constexpr char32_t kRawByte = 0x110000;

// One character of the input: where it came from, in code units.
struct Unit {
  // A raw byte is held as kRawByte plus its value, 0x110000 to 0x1100FF, just above the last
  // Unicode character, so the two cannot be confused.
  char32_t ch;
  std::uint32_t from;
  std::uint32_t length;
};

bool IsAsciiAlnum(char32_t c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Punctuation, signs and blanks that never belong to a word.
bool IsSign(char32_t c) {
  // D7 and F7, the multiplication and division signs, sit among the Latin-1 letters and are named
  // one by one.
  return (c >= 0x80 && c <= 0xBF) || c == 0xD7 || c == 0xF7 || (c >= 0x2000 && c <= 0x2BFF) ||
         (c >= 0x3000 && c <= 0x303F) || (c >= 0xFE10 && c <= 0xFE6F) || (c >= 0xFF01 && c <= 0xFF0F) ||
         (c >= 0x1F000 && c <= 0x1FBFF);
}

// How a character goes into the code page.
enum class Fate { kByte, kSigns, kReference, kSeal };

// The tests run from the least change to the greatest: a byte of the page, plain ASCII signs, a
// numeric reference, a seal. *byte is set just for kByte and *signs just for kSigns; otherwise
// they keep the caller's values.
Fate FateOf(char32_t c, int codePage, int* byte, const char** signs) {
  if (c >= kRawByte) {
    *byte = static_cast<int>(c - kRawByte);
    return Fate::kByte;
  }
  if (const int b = UnicodeToCodePage(c, codePage); b >= 0) {
    *byte = b;
    return Fate::kByte;
  }
  // A sign with a plain ASCII form is written so; a letter (ü has u) keeps
  // its own form.
  if (const char* n = NearestLetters(c, codePage)) {
    bool letters = false;
    for (const char* p = n; *p != '\0'; ++p) letters = letters || IsAsciiAlnum(static_cast<unsigned char>(*p));
    if (!letters) {
      *signs = n;
      return Fate::kSigns;
    }
  }
  // A sign with none (an arrow between the items of a menu path) stands
  // between words as its numeric reference, which the engine reads as a
  // sign and the output edges turn back into the character.
  if (IsSign(c) && c >= 0x100) return Fate::kReference;
  // Signs below 0x100 with neither a byte nor a plain form end here too: OpenWideReferences leaves
  // references below 256 closed, so as references they would not come back.
  return Fate::kSeal;
}

bool IsWordChar(char32_t c, Fate fate) {
  // A character that must be sealed counts as part of the word even if it is a sign, so it is
  // sealed together with the letters beside it.
  if (fate == Fate::kSeal) return true;
  if (c < 0x80) return IsAsciiAlnum(c);
  if (c >= kRawByte) return true;
  return !IsSign(c);
}

// Decides nothing but whether a seal begins with Q or q. ReadSeal ignores that case, so a wrong
// guess by these ranges does not change the opened text.
bool IsCapital(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x100 && c <= 0x17F && c % 2 == 0) ||
         (c >= 0x391 && c <= 0x3A9) || (c >= 0x400 && c <= 0x42F);
}

// Writes the stem, then the difference of each character from the one before it (the first from 0)
// in base 13, then the end mark. U+00FC alone is 252, doubled to 504, which is 2, 12, 10 in base
// 13: p and z from kMore, k from kLast, giving qzjvpzk0.
void AppendSeal(std::string& out, const Unit* units, std::size_t count) {
  out += IsCapital(units[0].ch) ? 'Q' : 'q';
  out.append(kStem + 1, kStemLength - 1);
  std::int64_t prev = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::int64_t d = static_cast<std::int64_t>(units[i].ch) - prev;
    prev = units[i].ch;
    // The sign goes into the lowest bit: 3 becomes 6 and -3 becomes 5, so small steps either way
    // stay short.
    std::uint64_t z = d >= 0 ? static_cast<std::uint64_t>(d) * 2 : static_cast<std::uint64_t>(-d) * 2 - 1;
    char digits[24];
    std::size_t n = 0;
    // Runs at least once, so a doubled letter, whose difference is 0, still writes its one digit.
    // A 64-bit number needs at most 18 digits in base 13, so the array is large enough.
    do {
      digits[n++] = static_cast<char>(z % kBase);
      z /= kBase;
    } while (z != 0);
    // The digits were collected lowest first and are written highest first; the lowest, at k = 0,
    // takes the alphabet that ends the number.
    for (std::size_t k = n; k-- > 0;) out += k == 0 ? kLast[static_cast<int>(digits[k])] : kMore[static_cast<int>(digits[k])];
  }
  out += kEnd;
}

// Whether the word of `count` units holds the stem in any case.
bool HoldsStem(const Unit* units, std::size_t count) {
  // The sum is compared, not count - kStemLength, which would wrap round for a word shorter than
  // the stem.
  for (std::size_t i = 0; i + kStemLength <= count; ++i) {
    std::size_t k = 0;
    while (k < kStemLength && units[i + k].ch < 0x80 && AsciiLower(static_cast<char>(units[i + k].ch)) == kStem[k]) ++k;
    if (k == kStemLength) return true;
  }
  return false;
}

// Converts the units; `starts` and `ends` (when given) are indexed by code
// unit and sized by the caller.
void Seal(std::string& out, const std::vector<Unit>& units, int codePage, std::int32_t* starts, std::int32_t* ends) {
  const std::size_t n = units.size();
  std::vector<Fate> fates(n);
  std::vector<int> bytes(n, 0);
  std::vector<const char*> signs(n, nullptr);
  // Settled for the whole text before anything is written, because a character late in a word
  // decides how its first one is written.
  for (std::size_t i = 0; i < n; ++i) fates[i] = FateOf(units[i].ch, codePage, &bytes[i], &signs[i]);
  auto word = [&](std::size_t i) { return IsWordChar(units[i].ch, fates[i]); };
  // Gives every code unit of a character the same output range, so both halves of a surrogate pair
  // point to one place. Testing starts alone is enough because the caller passes both arrays or
  // neither.
  auto mark = [&](const Unit& u, std::size_t a, std::size_t b) {
    if (starts == nullptr) return;
    for (std::uint32_t k = 0; k < u.length; ++k) {
      starts[u.from + k] = static_cast<std::int32_t>(a);
      ends[u.from + k] = static_cast<std::int32_t>(b);
    }
  };
  std::size_t i = 0;
  while (i < n) {
    if (!word(i)) {
      const std::size_t at = out.size();
      if (fates[i] == Fate::kSigns) {
        out += signs[i];
      } else if (fates[i] == Fate::kReference) {
        out += "&#" + std::to_string(static_cast<unsigned>(units[i].ch)) + ";";
      } else
        out += static_cast<char>(bytes[i]);
      mark(units[i], at, out.size());
      ++i;
      continue;
    }
    // The word, its hyphenated parts joined.
    std::size_t end = i;
    bool seal = false;
    for (;;) {
      for (; end < n && word(end); ++end)
        if (fates[end] == Fate::kSeal) seal = true;
      // A hyphen joins when a word character follows it; a trailing hyphen or the first of two
      // ends the word and is written as an ordinary sign.
      if (end + 1 < n && units[end].ch == '-' && word(end + 1)) {
        ++end;
        continue;
      }
      break;
    }
    // A word that fits the page but holds the stem is sealed as well, or the openers could take
    // the user's own text for a seal.
    if (!seal) seal = HoldsStem(units.data() + i, end - i);
    const std::size_t at = out.size();
    if (seal) {
      AppendSeal(out, units.data() + i, end - i);
      // No part of a seal stands for one character alone, so all characters of the word map to the
      // whole seal.
      for (std::size_t k = i; k < end; ++k) mark(units[k], at, out.size());
    } else {
      for (std::size_t k = i; k < end; ++k) {
        const std::size_t from = out.size();
        out += static_cast<char>(bytes[k]);
        mark(units[k], from, out.size());
      }
    }
    i = end;
  }
}

// One UTF-8 character at text[pos]: its length, 0 when the bytes there are
// no UTF-8, -1 when a sequence that could be valid is cut by the end.
int DecodeUtf8(std::string_view text, std::size_t pos, char32_t& ch) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) {
    ch = lead;
    return 1;
  }
  // C0, C1 and F5 upward cannot start valid UTF-8, and 80 to BF only continue a sequence; these
  // all give -1 here and 0 to the caller.
  const int extra = lead >= 0xC2 && lead <= 0xDF ? 1 : lead >= 0xE0 && lead <= 0xEF ? 2 : lead >= 0xF0 && lead <= 0xF4 ? 3 : -1;
  if (extra < 0) return 0;
  // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three bytes more.
  char32_t value = lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    if (pos + static_cast<std::size_t>(k) >= text.size()) return -1;
    const auto next = static_cast<unsigned char>(text[pos + static_cast<std::size_t>(k)]);
    if ((next & 0xC0) != 0x80) return 0;
    value = (value << 6) | (next & 0x3F);
  }
  // Refuses characters written longer than needed, values past U+10FFFF and surrogates. Two-byte
  // forms need no such test, since the lead bytes C0 and C1 are already out.
  if ((extra == 2 && value < 0x800) || (extra == 3 && (value < 0x10000 || value > 0x10FFFF)) ||
      (value >= 0xD800 && value <= 0xDFFF))
    return 0;
  ch = value;
  return extra + 1;
}

// Does not check for surrogates: the words it is given come from ReadSeal, which has turned them
// into U+FFFD.
void AppendUtf8Char(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

int DigitOf(const char* set, char c) {
  const char* p = std::strchr(set, AsciiLower(c));
  // strchr also finds the terminating zero of the set, so a zero character has to be ruled out
  // apart.
  return c != '\0' && p != nullptr ? static_cast<int>(p - set) : -1;
}

// Reads a seal at text[at]: its length, and its characters into `word`
// (raw bytes as U+FFFD); 0 when none starts there.
template <class Text>
std::size_t ReadSeal(const Text& text, std::size_t at, std::u32string& word) {
  // The shortest seal is the stem, one digit and the end mark. The caller must pass an `at` within
  // the text, as the subtraction is unsigned.
  if (text.size() - at < kStemLength + 2) return 0;
  for (std::size_t k = 0; k < kStemLength; ++k) {
    const auto c = text[at + k];
    // In UTF-16 text the test comes before the cast: U+0171 cut to one byte would look like a q.
    if (c >= 0x80 || AsciiLower(static_cast<char>(c)) != kStem[k]) return 0;
  }
  word.clear();
  std::size_t p = at + kStemLength;
  std::int64_t prev = 0;
  std::uint64_t z = 0;
  bool open = false;  // digits read since the last character
  for (; p < text.size(); ++p) {
    const auto c = text[p];
    if (c >= 0x80) return 0;
    const char a = static_cast<char>(c);
    if (a == kEnd) break;
    if (const int more = DigitOf(kMore, a); more >= 0) {
      z = z * kBase + static_cast<unsigned>(more);
      open = true;
    } else if (const int last = DigitOf(kLast, a); last >= 0) {
      z = z * kBase + static_cast<unsigned>(last);
      // Undoes the sign folding of AppendSeal: 504 is even and gives 252, 307 is odd and gives
      // -154.
      const std::int64_t d = z % 2 == 0 ? static_cast<std::int64_t>(z / 2) : -static_cast<std::int64_t>((z + 1) / 2);
      prev += d;
      // Raw bytes reach up to 0x1100FF, so the limit lies above Unicode's; a sum outside it means
      // this is no seal at all.
      if (prev < 0 || prev >= static_cast<std::int64_t>(kRawByte + 0x100)) return 0;
      const auto ch = static_cast<char32_t>(prev);
      word += ch >= kRawByte || (ch >= 0xD800 && ch <= 0xDFFF) || ch > 0x10FFFF ? U'\uFFFD' : ch;
      z = 0;
      open = false;
    } else {
      return 0;
    }
    // Checked after each digit, so the next multiplication by 13 cannot overflow 64 bits however
    // long the run of letters is.
    if (z > 0xFFFFFFFFu) return 0;
  }
  // Text that ends before the end mark, a number left unfinished or a stem without characters is
  // no seal.
  if (p >= text.size() || open || word.empty()) return 0;
  return p + 1 - at;
}

// The first place at or after `from` where a seal may start.
template <class Text>
std::size_t NextStem(const Text& text, std::size_t from) {
  // Looks at two letters as a cheap filter and leaves the rest to ReadSeal. When nothing is found
  // the result is the text's size, which ends the callers' loops.
  for (std::size_t i = from; i + kStemLength < text.size(); ++i)
    if ((text[i] == 'q' || text[i] == 'Q') && (text[i + 1] == 'z' || text[i + 1] == 'Z')) return i;
  return text.size();
}

}  // namespace

Utf8Counts AppendSealed(std::string& out, std::string_view text, int codePage, std::size_t* pending) {
  Utf8Counts counts;
  if (pending != nullptr) {
    *pending = 0;
    // The part after the last blank is held back, since more of its word may follow and a word
    // must be sealed whole: "ab cd" leaves 2 bytes pending. Text without a blank is converted at
    // once.
    const std::size_t blank = text.find_last_of(" \t\r\n\f\v");
    if (blank != std::string_view::npos) {
      *pending = text.size() - blank - 1;
      text = text.substr(0, blank + 1);
    }
  }
  std::vector<Unit> units;
  units.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    char32_t ch = 0;
    const int n = DecodeUtf8(text, pos, ch);
    // With `pending` given, a sequence cut by the end is left for the next call; without it, its
    // bytes go the way of invalid ones.
    if (n < 0 && pending != nullptr) {
      *pending += text.size() - pos;
      break;
    }
    if (n <= 0) {
      if (counts.invalid++ == 0) counts.firstInvalid = pos;
      // One byte at a time, so that decoding picks up again at the next valid character.
      units.push_back({kRawByte + static_cast<unsigned char>(text[pos]), static_cast<std::uint32_t>(pos), 1});
      ++pos;
      continue;
    }
    int byte = 0;
    const char* signs = nullptr;
    // Counts characters without a byte of their own, not words: the plain letters sealed along
    // with them are not included.
    if (FateOf(ch, codePage, &byte, &signs) != Fate::kByte) ++counts.replaced;
    units.push_back({ch, static_cast<std::uint32_t>(pos), static_cast<std::uint32_t>(n)});
    pos += static_cast<std::size_t>(n);
  }
  Seal(out, units, codePage, nullptr, nullptr);
  return counts;
}

void AppendSealed(std::string& out, std::u16string_view text, int codePage, std::vector<std::int32_t>* starts,
                  std::vector<std::int32_t>* ends) {
  std::vector<Unit> units;
  units.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = text[i];
    std::uint32_t length = 1;
    // A high and a low surrogate make one character of two units: D83D DE00 gives U+1F600. A lone
    // half becomes U+FFFD.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      length = 2;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    units.push_back({c, static_cast<std::uint32_t>(i), length});
    i += length;
  }
  const bool mapped = starts != nullptr && ends != nullptr;
  if (mapped) {
    // One entry more than the text has units; the last holds the end of the output.
    starts->assign(text.size() + 1, 0);
    ends->assign(text.size() + 1, 0);
  }
  const std::size_t base = out.size();
  Seal(out, units, codePage, mapped ? starts->data() : nullptr, mapped ? ends->data() : nullptr);
  if (mapped) {
    (*starts)[text.size()] = (*ends)[text.size()] = static_cast<std::int32_t>(out.size());
    if (base != 0)
      for (std::size_t i = 0; i < text.size(); ++i) (*starts)[i] += static_cast<std::int32_t>(base), (*ends)[i] += static_cast<std::int32_t>(base);
  }
}

bool OpenSeals(std::string& utf8) {
  std::size_t at = NextStem(utf8, 0);
  if (at == utf8.size()) return false;
  std::string out;
  std::u32string word;
  std::size_t copied = 0;
  for (; at < utf8.size(); at = NextStem(utf8, at)) {
    const std::size_t length = ReadSeal(utf8, at, word);
    if (length == 0) {
      // A false start moves on by one unit, as a real seal may begin inside what was just refused.
      ++at;
      continue;
    }
    out.append(utf8, copied, at - copied);
    for (char32_t c : word) AppendUtf8Char(out, c);
    at += length;
    copied = at;
  }
  // A seal is at least six units long, so 0 means that none was opened, even at the start of the
  // text; the text is then left untouched.
  if (copied == 0) return false;
  out.append(utf8, copied, std::string::npos);
  utf8.swap(out);
  return true;
}

bool OpenSeals(std::u16string& text, std::vector<OpenedSeal>* opened) {
  std::size_t at = NextStem(text, 0);
  if (at == text.size()) return false;
  std::u16string out;
  std::u32string word;
  std::size_t copied = 0;
  for (; at < text.size(); at = NextStem(text, at)) {
    const std::size_t length = ReadSeal(text, at, word);
    if (length == 0) {
      ++at;
      continue;
    }
    out.append(text, copied, at - copied);
    const std::size_t where = out.size();
    for (char32_t c : word) {
      if (c >= 0x10000) {
        out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
      } else {
        out += static_cast<char16_t>(c);
      }
    }
    // Places in the text as it was before any opening.
    if (opened != nullptr) opened->push_back({at, length, out.size() - where});
    at += length;
    copied = at;
  }
  if (copied == 0) return false;
  out.append(text, copied, std::u16string::npos);
  text.swap(out);
  return true;
}

bool OpenWideReferences(std::u16string& text, std::vector<OpenedSeal>* opened) {
  std::size_t at = text.find(u"&#");
  if (at == std::u16string::npos) return false;
  std::u16string out;
  std::size_t copied = 0;
  for (; at != std::u16string::npos; at = text.find(u"&#", at + 1)) {
    std::size_t end = at + 2;
    // Characters come from at most eight digits, so the number stays within 32 bits; eight are
    // then refused below, as U+10FFFF has seven.
    char32_t ch = 0;
    while (end < text.size() && end - at < 10 && text[end] >= u'0' && text[end] <= u'9') ch = ch * 10 + (text[end++] - u'0');
    const std::size_t digits = end - at - 2;
    if (digits == 0 || digits > 7 || end >= text.size() || text[end] != u';') continue;
    // References below 256 stay as written, since FateOf makes none of those and they belong to
    // the text itself.
    if (ch < 256 || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) continue;
    out.append(text, copied, at - copied);
    const std::size_t where = out.size();
    if (ch >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((ch - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((ch - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(ch);
    }
    // The length takes in the ampersand and the semicolon: &#8594; is 7 units and opens to one,
    // U+2192.
    if (opened != nullptr) opened->push_back({at, end + 1 - at, out.size() - where});
    copied = end + 1;
    at = end;
  }
  if (copied == 0) return false;
  out.append(text, copied, std::u16string::npos);
  text.swap(out);
  return true;
}

bool OpenSealsInCodePage(std::string& text, int codePage) {
  std::size_t at = NextStem(text, 0);
  if (at == text.size()) return false;
  std::string out;
  std::u32string word;
  std::size_t copied = 0;
  for (; at < text.size(); at = NextStem(text, at)) {
    const std::size_t length = ReadSeal(text, at, word);
    if (length == 0) {
      ++at;
      continue;
    }
    out.append(text, copied, at - copied);
    // This way back can lose characters: one without a byte becomes its nearest letters, or a
    // question mark when it has none.
    for (char32_t c : word) {
      if (const int b = UnicodeToCodePage(c, codePage); b >= 0)
        out += static_cast<char>(b);
      else if (const char* n = NearestLetters(c, codePage))
        out += n;
      else
        out += '?';
    }
    at += length;
    copied = at;
  }
  if (copied == 0) return false;
  out.append(text, copied, std::string::npos);
  text.swap(out);
  return true;
}

bool IsSeal(const char* word) {
  if (word == nullptr) return false;
  const std::string_view w(word);
  std::u32string letters;
  // True when a seal starts the word; what follows its end mark is not looked at.
  return ReadSeal(w, 0, letters) != 0;
}

}  // namespace platform
