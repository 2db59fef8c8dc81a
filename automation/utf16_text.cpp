#include "automation/utf16_text.h"

namespace ketrel {

const char16_t kCp1251High[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

const char16_t kCp1252Controls[32] = {
    0x0080, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x008E, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178,
};

namespace {

int IndexIn(const char16_t* table, int size, char16_t c) {
  for (int i = 0; i < size; ++i)
    if (table[i] == c) return i;
  return -1;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The value of a reference at text[i], or -1 when none starts there.
int ReferenceAt(std::string_view text, std::size_t i) {
  if (text.size() - i < 6 || text[i] != '&' || text[i + 1] != '#') return -1;
  const char a = text[i + 2], b = text[i + 3], c = text[i + 4];
  if (a < '0' || a > '2' || !IsDigit(b) || !IsDigit(c) || text[i + 5] != ';') return -1;
  return (a - '0') * 100 + (b - '0') * 10 + (c - '0');
}

// A reference of 4 or 5 digits at i to a character of Windows-1251 that
// Windows-1252 lacks (a Russian letter, №), as the engine writes one in
// Windows-1252 HTML output: its value, its length in *len; else -1.
int Cp1251ReferenceAt(std::string_view text, std::size_t i, std::size_t* len) {
  if (text.size() - i < 7 || text[i] != '&' || text[i + 1] != '#') return -1;
  std::size_t k = i + 2;
  int v = 0;
  while (k < text.size() && k < i + 7 && IsDigit(text[k])) v = v * 10 + (text[k++] - '0');
  if (k - (i + 2) < 4 || k >= text.size() || text[k] != ';' || text[i + 2] == '0') return -1;
  const bool cyrillic = (v >= 0x0400 && v <= 0x045F) || v == 0x0490 || v == 0x0491;
  bool high = false;
  for (char16_t c : kCp1251High) high = high || c == v;
  if (!cyrillic && !high) return -1;
  *len = k + 1 - i;
  return v;
}

char16_t FromCp1251(unsigned char b) {
  if (b >= 0xC0) return static_cast<char16_t>(0x0410 + (b - 0xC0));
  if (b >= 0x80) return kCp1251High[b - 0x80];
  return b;
}

// Above 0x9F Windows-1252 is Latin-1.
char16_t FromCp1252(unsigned char b) { return b >= 0x80 && b < 0xA0 ? kCp1252Controls[b - 0x80] : b; }

// The reference's `len` characters at [p, p + len) became one at p. A run
// that starts after them moves len - 1 to the left and one that holds them
// becomes that much shorter; a run that starts or ends among them starts at
// the new character or ends after it, so that no run gets a negative place
// or length.
void ShiftRuns(TEXTFORMAT_C* runs, int count, std::int32_t p, std::int64_t len) {
  auto mapStart = [p, len](std::int64_t x) { return x <= p ? x : x >= p + len ? x - (len - 1) : p; };
  auto mapEnd = [p, len](std::int64_t x) { return x <= p ? x : x >= p + len ? x - (len - 1) : p + 1; };
  for (int k = 0; k < count; ++k) {
    TEXTFORMAT_C& r = runs[k];
    if (r.len < 0) continue;
    const std::int64_t start = mapStart(r.offset), end = mapEnd(static_cast<std::int64_t>(r.offset) + r.len);
    r.offset = static_cast<std::int32_t>(start);
    r.len = static_cast<std::int32_t>(end > start ? end - start : 0);
  }
}

}  // namespace

std::string Utf16ToCp1251(std::u16string_view text) {
  std::string out(text.size(), '\0');
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char16_t c = text[k];
    const unsigned h = c >> 8, l = c & 0xFFu;
    unsigned b = l;
    if (h == 1 || h == 2) {
      if (int i = IndexIn(kCp1252Controls, 32, c); i >= 0) b = 0x80u + static_cast<unsigned>(i);
    } else if (h == 4 && l >= 0x10 && l < 0x50) {
      b = l + 0xB0;
    } else if (h >= 4) {
      if (int i = IndexIn(kCp1251High, 64, c); i >= 0) b = 0x80u + static_cast<unsigned>(i);
    }
    out[k] = static_cast<char>(b);
  }
  return out;
}

int EngineCodePage(unsigned short languageId) { return languageId == 1031 || languageId == 1036 ? 1252 : 1251; }

std::u16string EngineTextToUtf16(std::string_view text, int codePage, bool decodeReferences, TEXTFORMAT_C* runs,
                                 int runCount) {
  char16_t (*const decode)(unsigned char) = codePage == 1252 ? FromCp1252 : FromCp1251;
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (decodeReferences) {
      if (int v = ReferenceAt(text, i); v >= 0) {
        const std::int32_t p = static_cast<std::int32_t>(out.size());
        out.push_back(v >= 128 && v <= 159 ? kCp1252Controls[v - 128] : static_cast<char16_t>(v));
        if (runs != nullptr && runCount > 0) ShiftRuns(runs, runCount, p, 6);
        i += 6;
        continue;
      }
      // A Russian word kept in German or French output comes as references
      // to its letters, which the text shows as the letters.
      std::size_t len = 0;
      if (int v = codePage == 1252 ? Cp1251ReferenceAt(text, i, &len) : -1; v >= 0) {
        const std::int32_t p = static_cast<std::int32_t>(out.size());
        out.push_back(static_cast<char16_t>(v));
        if (runs != nullptr && runCount > 0) ShiftRuns(runs, runCount, p, static_cast<std::int64_t>(len));
        i += len;
        continue;
      }
    }
    out.push_back(decode(static_cast<unsigned char>(text[i])));
    ++i;
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

bool Utf8ToUtf16(std::string_view text, std::u16string& out) {
  out.clear();
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    char32_t c;
    std::size_t n;
    if (b < 0x80) {
      c = b;
      n = 1;
    } else if ((b & 0xE0) == 0xC0) {
      c = b & 0x1Fu;
      n = 2;
    } else if ((b & 0xF0) == 0xE0) {
      c = b & 0x0Fu;
      n = 3;
    } else if ((b & 0xF8) == 0xF0) {
      c = b & 0x07u;
      n = 4;
    } else {
      return false;
    }
    if (text.size() - i < n) return false;
    for (std::size_t k = 1; k < n; ++k) {
      const unsigned char t = static_cast<unsigned char>(text[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      c = (c << 6) | (t & 0x3Fu);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((n == 2 && c < 0x80) || (n == 3 && c < 0x800) || (n == 4 && c < 0x10000) || c > 0x10FFFF ||
        (c >= 0xD800 && c <= 0xDFFF))
      return false;
    if (c >= 0x10000) {
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
    i += n;
  }
  return true;
}

}  // namespace ketrel
