/*
 * Converts text between UTF-8 and an 8-bit code page, 1251 or 1252. On the way in, bytes are
 * decoded to a code point, which becomes its byte in the page, or else plain ASCII letters from a
 * sorted table, or else a numeric reference or '?'. On the way out, each high byte goes through
 * the code page table and is encoded as UTF-8, and a separate pass can turn wide numeric
 * references back into characters. The functions share no mutable state, only the constant tables,
 * and report through their output strings and counts.
 */
#include "platform/text_coding.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "platform/codepage_tables.h"

namespace platform {

namespace {

// One row of the fallback table: a code point and the ASCII string, one to three characters long,
// written in its place.
struct Nearest {
  char32_t ch;
  const char* letters;
};

// Latin letters with marks fold to their base letters, ligatures to their
// letters, typographic signs to their ASCII forms. Sorted by character.
constexpr Nearest kNearest[] = {
    {U'\u00A0', " "},
    {U'¤', "o"},
    {U'¦', "|"},
    {U'§', "S"},
    {U'©', "(C)"},
    {U'«', "\""},
    {U'¬', "-"},
    {U'\u00AD', "-"},
    {U'®', "(R)"},
    {U'°', "o"},
    {U'±', "+-"},
    {U'µ', "u"},
    {U'¶', "P"},
    {U'·', "."},
    {U'»', "\""},
    {U'À', "A"},
    {U'Á', "A"},
    {U'Â', "A"},
    {U'Ã', "A"},
    {U'Ä', "A"},
    {U'Å', "A"},
    {U'Æ', "AE"},
    {U'Ç', "C"},
    {U'È', "E"},
    {U'É', "E"},
    {U'Ê', "E"},
    {U'Ë', "E"},
    {U'Ì', "I"},
    {U'Í', "I"},
    {U'Î', "I"},
    {U'Ï', "I"},
    {U'Ð', "D"},
    {U'Ñ', "N"},
    {U'Ò', "O"},
    {U'Ó', "O"},
    {U'Ô', "O"},
    {U'Õ', "O"},
    {U'Ö', "O"},
    {U'×', "x"},
    {U'Ø', "O"},
    {U'Ù', "U"},
    {U'Ú', "U"},
    {U'Û', "U"},
    {U'Ü', "U"},
    {U'Ý', "Y"},
    {U'Þ', "Th"},
    {U'ß', "ss"},
    {U'à', "a"},
    {U'á', "a"},
    {U'â', "a"},
    {U'ã', "a"},
    {U'ä', "a"},
    {U'å', "a"},
    {U'æ', "ae"},
    {U'ç', "c"},
    {U'è', "e"},
    {U'é', "e"},
    {U'ê', "e"},
    {U'ë', "e"},
    {U'ì', "i"},
    {U'í', "i"},
    {U'î', "i"},
    {U'ï', "i"},
    {U'ð', "d"},
    {U'ñ', "n"},
    {U'ò', "o"},
    {U'ó', "o"},
    {U'ô', "o"},
    {U'õ', "o"},
    {U'ö', "o"},
    {U'÷', "/"},
    {U'ø', "o"},
    {U'ù', "u"},
    {U'ú', "u"},
    {U'û', "u"},
    {U'ü', "u"},
    {U'ý', "y"},
    {U'þ', "th"},
    {U'ÿ', "y"},
    {U'Ā', "A"},
    {U'ā', "a"},
    {U'Ă', "A"},
    {U'ă', "a"},
    {U'Ą', "A"},
    {U'ą', "a"},
    {U'Ć', "C"},
    {U'ć', "c"},
    {U'Ĉ', "C"},
    {U'ĉ', "c"},
    {U'Ċ', "C"},
    {U'ċ', "c"},
    {U'Č', "C"},
    {U'č', "c"},
    {U'Ď', "D"},
    {U'ď', "d"},
    {U'Đ', "D"},
    {U'đ', "d"},
    {U'Ē', "E"},
    {U'ē', "e"},
    {U'Ĕ', "E"},
    {U'ĕ', "e"},
    {U'Ė', "E"},
    {U'ė', "e"},
    {U'Ę', "E"},
    {U'ę', "e"},
    {U'Ě', "E"},
    {U'ě', "e"},
    {U'Ĝ', "G"},
    {U'ĝ', "g"},
    {U'Ğ', "G"},
    {U'ğ', "g"},
    {U'Ġ', "G"},
    {U'ġ', "g"},
    {U'Ģ', "G"},
    {U'ģ', "g"},
    {U'Ĥ', "H"},
    {U'ĥ', "h"},
    {U'Ħ', "H"},
    {U'ħ', "h"},
    {U'Ĩ', "I"},
    {U'ĩ', "i"},
    {U'Ī', "I"},
    {U'ī', "i"},
    {U'Ĭ', "I"},
    {U'ĭ', "i"},
    {U'Į', "I"},
    {U'į', "i"},
    {U'İ', "I"},
    {U'ı', "i"},
    {U'Ĳ', "IJ"},
    {U'ĳ', "ij"},
    {U'Ĵ', "J"},
    {U'ĵ', "j"},
    {U'Ķ', "K"},
    {U'ķ', "k"},
    {U'ĸ', "k"},
    {U'Ĺ', "L"},
    {U'ĺ', "l"},
    {U'Ļ', "L"},
    {U'ļ', "l"},
    {U'Ľ', "L"},
    {U'ľ', "l"},
    {U'Ŀ', "L"},
    {U'ŀ', "l"},
    {U'Ł', "L"},
    {U'ł', "l"},
    {U'Ń', "N"},
    {U'ń', "n"},
    {U'Ņ', "N"},
    {U'ņ', "n"},
    {U'Ň', "N"},
    {U'ň', "n"},
    {U'ŉ', "n"},
    {U'Ŋ', "N"},
    {U'ŋ', "n"},
    {U'Ō', "O"},
    {U'ō', "o"},
    {U'Ŏ', "O"},
    {U'ŏ', "o"},
    {U'Ő', "O"},
    {U'ő', "o"},
    {U'Œ', "OE"},
    {U'œ', "oe"},
    {U'Ŕ', "R"},
    {U'ŕ', "r"},
    {U'Ŗ', "R"},
    {U'ŗ', "r"},
    {U'Ř', "R"},
    {U'ř', "r"},
    {U'Ś', "S"},
    {U'ś', "s"},
    {U'Ŝ', "S"},
    {U'ŝ', "s"},
    {U'Ş', "S"},
    {U'ş', "s"},
    {U'Š', "S"},
    {U'š', "s"},
    {U'Ţ', "T"},
    {U'ţ', "t"},
    {U'Ť', "T"},
    {U'ť', "t"},
    {U'Ŧ', "T"},
    {U'ŧ', "t"},
    {U'Ũ', "U"},
    {U'ũ', "u"},
    {U'Ū', "U"},
    {U'ū', "u"},
    {U'Ŭ', "U"},
    {U'ŭ', "u"},
    {U'Ů', "U"},
    {U'ů', "u"},
    {U'Ű', "U"},
    {U'ű', "u"},
    {U'Ų', "U"},
    {U'ų', "u"},
    {U'Ŵ', "W"},
    {U'ŵ', "w"},
    {U'Ŷ', "Y"},
    {U'ŷ', "y"},
    {U'Ÿ', "Y"},
    {U'Ź', "Z"},
    {U'ź', "z"},
    {U'Ż', "Z"},
    {U'ż', "z"},
    {U'Ž', "Z"},
    {U'ž', "z"},
    {U'ſ', "s"},
    {U'ƒ', "f"},
    {U'ˆ', "^"},
    {U'˜', "~"},
    {U'\u2010', "-"},
    {U'\u2011', "-"},
    {U'\u2012', "-"},
    {U'–', "-"},
    {U'—', "-"},
    {U'\u2015', "-"},
    {U'‘', "'"},
    {U'’', "'"},
    {U'‚', "'"},
    {U'‛', "'"},
    {U'“', "\""},
    {U'”', "\""},
    {U'„', "\""},
    {U'‟', "\""},
    {U'•', "*"},
    {U'…', "..."},
    {U'\u202F', " "},
    {U'′', "'"},
    {U'″', "\""},
    {U'‹', "<"},
    {U'›', ">"},
    {U'€', "EUR"},
    {U'№', "No"},
    {U'™', "TM"},
};

// The lookup is a binary search, so a row added out of order could make other rows unreachable;
// this stops the build instead.
static_assert(std::is_sorted(std::begin(kNearest), std::end(kNearest),
                             [](const Nearest& a, const Nearest& b) { return a.ch < b.ch; }));

// The byte of a character in the code page, or -1. The letters, most of
// any text, are found without a search.
int ByteOf(char32_t ch, int codePage) {
  // ASCII has the same values in both pages.
  if (ch < 0x80) return static_cast<int>(ch);
  if (codePage == 1251) {
    // Windows-1251 keeps А to я in Unicode order from 0xC0 to 0xFF, so an offset is enough: ж is
    // U+0436, 0x26 past U+0410, giving 0xE6. Ё and ё lie outside this range and go to the table
    // lookup.
    if (ch >= 0x0410 && ch <= 0x044F) return static_cast<int>(ch - 0x0410 + 0xC0);
  } else if (ch >= 0x00C0 && ch <= 0x00FF) {
    // Windows-1252 matches Latin-1 here, so é, U+00E9, is simply byte 0xE9. Any page number other
    // than 1251 takes this branch.
    return static_cast<int>(ch);
  }
  return UnicodeToCodePage(ch, codePage);
}

// Does no checking of its own: the caller must pass a valid code point, neither a surrogate nor
// above U+10FFFF. The lead byte tells the length and each following byte carries six bits, so
// U+2192 becomes E2 86 92.
void AppendUtf8(std::string& out, char32_t ch) {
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

// Decodes one UTF-8 character at text[pos]: its length, or 0 when the bytes
// there are no UTF-8 (an overlong form, a surrogate, a stray continuation
// byte), or -1 when a sequence that could still be valid is cut by the end.
int Decode(std::string_view text, std::size_t pos, char32_t& ch) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(pos);
  if (lead < 0x80) {
    ch = lead;
    return 1;
  }
  // Counts the continuation bytes from the lead. C0 and C1 could only start overlong forms, 80 to
  // BF are continuation bytes, and F5 and up would exceed U+10FFFF, so these give -1 and are
  // rejected.
  int extra = lead >= 0xC2 && lead <= 0xDF ? 1 : lead >= 0xE0 && lead <= 0xEF ? 2 : lead >= 0xF0 && lead <= 0xF4 ? 3 : -1;
  if (extra < 0) return 0;
  // Keeps the payload bits of the lead: the mask is 0x1F, 0x0F or 0x07 for one, two or three
  // continuation bytes.
  char32_t value = lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    // Bytes are checked in order, so a wrong byte before the end gives 0, and -1 is returned only
    // if those present are continuation bytes.
    if (pos + k >= text.size()) return -1;
    unsigned char next = byte(pos + k);
    if ((next & 0xC0) != 0x80) return 0;
    value = (value << 6) | (next & 0x3F);
  }
  // Two-byte forms need no overlong check, as the lead starts at C2. Longer ones do: E0 80 AF
  // would decode to 0x2F, below 0x800.
  if ((extra == 2 && value < 0x800) || (extra == 3 && (value < 0x10000 || value > 0x10FFFF)) ||
      (value >= 0xD800 && value <= 0xDFFF))
    return 0;
  ch = value;
  return extra + 1;
}

}  // namespace

const char* NearestLetters(char32_t ch, int codePage) {
  const Nearest* end = std::end(kNearest);
  const Nearest* n = std::lower_bound(std::begin(kNearest), end, ch, [](const Nearest& a, char32_t c) { return a.ch < c; });
  // The search stops at the first row not below the character, which may be a different one, so
  // equality must be tested too.
  if (n == end || n->ch != ch) return nullptr;
  (void)codePage;  // the letters are ASCII, in every code page
  return n->letters;
}

// `text` must not point into `out`, which may reallocate as it grows. Offsets in the counts are
// relative to this piece of text, so a caller feeding several pieces has to add its own base.
Utf8Counts AppendInCodePage(std::string& out, std::string_view text, int codePage, Unmapped unmapped,
                            std::size_t* pending) {
  Utf8Counts counts;
  if (pending != nullptr) *pending = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    // A run of ASCII goes across whole.
    std::size_t run = pos;
    while (run < text.size() && static_cast<unsigned char>(text[run]) < 0x80) ++run;
    if (run > pos) {
      out.append(text.data() + pos, run - pos);
      pos = run;
      continue;
    }
    char32_t ch = 0;
    int n = Decode(text, pos, ch);
    // Stops with everything before the cut sequence already in `out`; at most three bytes are left
    // pending.
    if (n < 0 && pending != nullptr) {
      *pending = text.size() - pos;
      break;
    }
    // Also reached by a cut sequence when the caller gave no `pending`. Only one byte is consumed,
    // so decoding resumes at the very next one: ED A0 80, a surrogate, counts as three invalid
    // bytes.
    if (n <= 0) {
      if (counts.invalid++ == 0) counts.firstInvalid = pos;
      out += text[pos++];
      continue;
    }
    pos += static_cast<std::size_t>(n);
    int b = ByteOf(ch, codePage);
    if (b >= 0) {
      out += static_cast<char>(b);
      continue;
    }
    ++counts.replaced;
    if (const char* letters = NearestLetters(ch, codePage)) {
      out += letters;
    } else if (unmapped == Unmapped::kReference) {
      // The longest reference, "&#1114111;", takes 11 bytes with its terminator, so 16 are enough.
      char reference[16];
      std::snprintf(reference, sizeof reference, "&#%u;", static_cast<unsigned>(ch));
      out += reference;
    } else {
      out += '?';
    }
  }
  return counts;
}

void AppendAsUtf8(std::string& out, std::string_view text, int codePage) {
  for (char c : text) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
      continue;
    }
    // A zero from the table marks an undefined byte, since real zero bytes were copied above as
    // ASCII.
    char32_t ch = CodePageToUnicode(byte, codePage);
    AppendUtf8(out, ch == 0 ? char32_t{0xFFFD} : ch);
  }
}

void RestoreWideReferences(std::string& utf8) {
  std::size_t at = utf8.find("&#");
  if (at == std::string::npos) return;
  std::string out;
  out.reserve(utf8.size());
  // Everything before `copied` in the input is already in `out`; text that is not restored is
  // carried over later in one append.
  std::size_t copied = 0;
  // Searching from the next character lets "&&#1046;" match at its second ampersand.
  for (; at != std::string::npos; at = utf8.find("&#", at + 1)) {
    std::size_t end = at + 2;
    char32_t ch = 0;
    // Reads at most eight digits, so the number cannot overflow 32 bits; the eighth serves only to
    // show that the reference is too long.
    while (end < utf8.size() && end - at < 10 && utf8[end] >= '0' && utf8[end] <= '9')
      ch = ch * 10 + static_cast<char32_t>(utf8[end++] - '0');
    const std::size_t digits = end - at - 2;
    if (digits == 0 || digits > 7 || end >= utf8.size() || utf8[end] != ';') continue;
    if (ch < 256 || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) continue;
    out.append(utf8, copied, at - copied);
    AppendUtf8(out, ch);
    // Skips the semicolon. In "a &#1046;b" the reference starts at 2 and its semicolon is at 8, so
    // copying resumes at 9, the "b".
    copied = end + 1;
    at = end;
  }
  // Any restored reference moves `copied` past zero, so zero means nothing changed and the string
  // is left as it was.
  if (copied == 0) return;
  out.append(utf8, copied, std::string::npos);
  utf8.swap(out);
}

void CharInCodePage(unsigned char byte, int from, int to, char* out) {
  const char32_t ch = CodePageToUnicode(byte, from);
  int b = ch == 0 ? -1 : ByteOf(ch, to);
  // An undefined byte has no character to look up in the other page, so it skips both fallbacks
  // and is copied as is.
  if (ch == 0 || b >= 0) {
    out[0] = static_cast<char>(ch == 0 ? byte : b);
    out[1] = '\0';
  } else if (const char* letters = NearestLetters(ch, to)) {
    std::snprintf(out, 16, "%s", letters);
  } else {
    std::snprintf(out, 16, "&#%u;", static_cast<unsigned>(ch));
  }
}

// Needs a writable, NUL-terminated string. The result is built in a separate buffer and then
// copied back over the text.
void Utf8ToCodePageInPlace(char* text, int codePage) {
  if (text == nullptr) return;
  std::size_t n = std::strlen(text);
  std::string converted;
  converted.reserve(n);
  // A reference would not fit here: ж takes two bytes in UTF-8 but seven as "&#1078;". With no
  // `pending` passed, a sequence cut at the end is kept as raw bytes.
  AppendInCodePage(converted, std::string_view(text, n), codePage, Unmapped::kQuestionMark);
  // Nearest letters of a character are never longer than its UTF-8 form,
  // save a few signs ("..." for the ellipsis, "(C)" for the copyright sign);
  // what would not fit is cut, never written past the text.
  std::size_t m = std::min(converted.size(), n);
  std::memcpy(text, converted.data(), m);
  text[m] = '\0';
}

}  // namespace platform
