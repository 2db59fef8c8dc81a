// The code-page converters, the HTML numeric references, the ss/oe
// expansions, the composition of accented letters and the Russian-or-not
// tests, over the input's bytes. The model of every converter is built from
// glibc's iconv: a Russian (or, between Windows-1252 and cp850, an accented
// Latin) letter becomes the same letter of the target code page, the
// typographic punctuation of an ANSI source and the box-drawing bytes of a
// source converted into ANSI fold to their ASCII look-alikes, and every
// other byte passes unchanged. String forms, in place and apart, and the
// single-character forms must agree with it byte for byte.

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/codepage.h"
#include "common/iconv_oracle.h"
#include "fuzz/letters.h"
#include "fuzz/model_check.h"

namespace {

using zq_fuzz::Printable;
using namespace zq::literals;
using zq_test::CodePage;

using ByteMap = std::array<unsigned char, 256>;

// Typographic quotes, dashes and apostrophes of an ANSI code page.
int PunctuationFold(unsigned char b) {
  switch (b) {
    case 0x84: case 0x93: case 0x94: case 0xAB: case 0xBB: return '"';
    case 0x82: return ',';
    case 0x91: return '`';
    case 0x92: case 0xB4: return '\'';
    case 0x96: case 0x97: case 0xAD: return '-';
    default: return -1;
  }
}

// Box-drawing bytes of OEM, KOI8-R and ISO 8859-5 text converted into ANSI.
int BoxFold(unsigned char b) {
  if (b == 0xB3 || b == 0xBA) return ':';
  if (b == 0xC4) return '-';
  if (b == 0xCD) return '=';
  if (b >= 0xB0 && b <= 0xDF) return '+';
  return -1;
}

// The accented letters that Windows-1252 and cp850 share.
const std::u32string kLatinLetters = U"äÄöÖüÜàÀâÂçÇèÈéÉêÊëËîÎïÏôÔùÙûÛß";

enum class Fold { kNone, kPunctuation, kBox };

// The byte map of one converter: letters of `letters` by iconv, the fold of
// the source or target side for the rest.
ByteMap Build(const char* from, const char* to, bool (*letter)(char32_t), Fold fold) {
  const CodePage& source = CodePage::Get(from);
  const CodePage& target = CodePage::Get(to);
  if (!source.Valid() || !target.Valid()) zq_fuzz::Fail(__FILE__, __LINE__, "iconv", std::string(from) + " " + to);
  ByteMap map{};
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    map[b] = byte;
    if (fold == Fold::kPunctuation && PunctuationFold(byte) >= 0) {
      map[b] = static_cast<unsigned char>(PunctuationFold(byte));
      continue;
    }
    std::optional<char32_t> ch = source.ToUnicode(byte);
    if (ch && letter(*ch)) {
      std::optional<unsigned char> out = target.FromUnicode(*ch);
      if (!out) zq_fuzz::Fail(__FILE__, __LINE__, "iconv", "a letter missing from " + std::string(to));
      map[b] = *out;
      continue;
    }
    if (fold == Fold::kBox && BoxFold(byte) >= 0) map[b] = static_cast<unsigned char>(BoxFold(byte));
  }
  return map;
}

bool Russian(char32_t ch) { return zq_test::IsRussianLetter(ch); }
bool Latin(char32_t ch) { return kLatinLetters.find(ch) != std::u32string::npos; }

struct Converter {
  const char* name;
  unsigned char (*one)(unsigned char);
  char* (*text)(const char*, char*);
  ByteMap map;
};

std::vector<Converter> MakeConverters() {
  std::vector<Converter> all = {
      {"mactooem", _mactooem, strmactooem, Build("MAC-CYRILLIC", "CP866", Russian, Fold::kNone)},
      {"rumactooem", _mactooem, strrumactooem, {}},
      {"oemtomac", _oemtomac, stroemtomac, Build("CP866", "MAC-CYRILLIC", Russian, Fold::kNone)},
      {"ruoemtomac", _oemtomac, strruoemtomac, {}},
      {"ruansitooem", _ruansitooem, strruansitooem, Build("CP1251", "CP866", Russian, Fold::kPunctuation)},
      {"ruoemtoansi", _ruoemtoansi, strruoemtoansi, Build("CP866", "CP1251", Russian, Fold::kBox)},
      {"ansitooem", _ansitooem, stransitooem, Build("CP1252", "CP850", Latin, Fold::kPunctuation)},
      {"oemtoansi", _oemtoansi, stroemtoansi, Build("CP850", "CP1252", Latin, Fold::kBox)},
      {"ansitokoi8", _ansitokoi8, stransitokoi8, Build("CP1251", "KOI8-R", Russian, Fold::kPunctuation)},
      {"koi8toansi", _koi8toansi, strkoi8toansi, Build("KOI8-R", "CP1251", Russian, Fold::kBox)},
      {"oemtokoi8", _oemtokoi8, stroemtokoi8, Build("CP866", "KOI8-R", Russian, Fold::kNone)},
      {"koi8tooem", _koi8tooem, strkoi8tooem, Build("KOI8-R", "CP866", Russian, Fold::kNone)},
      {"ansitoiso", _ansitoiso, stransitoiso, Build("CP1251", "ISO-8859-5", Russian, Fold::kPunctuation)},
      {"isotoansi", _isotoansi, strisotoansi, Build("ISO-8859-5", "CP1251", Russian, Fold::kBox)},
      {"oemtoiso", _oemtoiso, stroemtoiso, Build("CP866", "ISO-8859-5", Russian, Fold::kNone)},
      {"isotooem", _isotooem, strisotooem, Build("ISO-8859-5", "CP866", Russian, Fold::kNone)},
  };
  all[1].map = all[0].map;  // the two Mac forms of each direction are one
  all[3].map = all[2].map;
  // œ and Œ have no cp850 byte; the pair table keeps them as they are.
  return all;
}


// The output of an expanding conversion, whole and as a target of `room`
// bytes takes it: each piece is written whole or not at all, and the first
// piece that does not fit ends the writing.
struct Expanded {
  explicit Expanded(std::size_t r) : room(r), all(r > 0) {}
  void Put(std::string_view piece) {
    whole += piece;
    if (all && fitted.size() + piece.size() + 1 <= room)
      fitted += piece;
    else
      all = false;
  }
  std::size_t room;
  bool all;  // everything fitted (no room even for the NUL: nothing is written)
  std::string whole, fitted;
};

// Whether a sized target of `room` bytes holds what fitted and nothing
// past it; with no room at all it is left untouched.
bool HoldsFitted(const std::vector<char>& target, std::size_t room, const std::string& fitted) {
  return target[room] == '#' && (room == 0 || fitted == target.data());
}

void CheckHtml(const std::string& text, std::size_t room) {
  Expanded html(room);
  for (unsigned char c : text) {
    char ref[8];
    std::snprintf(ref, sizeof ref, "&#%03d;", c);
    html.Put(zq_fuzz::RussianLetter(c) ? std::string_view(ref) : std::string_view(reinterpret_cast<const char*>(&c), 1));
  }
  const std::string& whole = html.whole;
  std::vector<char> out(whole.size() + 1);
  char* end = stransitohtml(text.c_str(), out.data());
  ZQ_FUZZ_CHECK(end == out.data() + whole.size() && whole == out.data(), "stransitohtml of " + Printable(text));
  std::vector<char> small(room + 1, '#');
  end = stransitohtml(text.c_str(), small.data(), room);
  ZQ_FUZZ_CHECK((html.all ? end == small.data() + html.fitted.size() : end == nullptr) &&
                    HoldsFitted(small, room, html.fitted),
                "sized stransitohtml of " + Printable(text) + " into " + std::to_string(room));

  // Back: every reference of three digits whose byte is not NUL; the text
  // made from Russian letters comes back whole when it held no reference.
  auto decode = [](const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
      auto digit = [&](std::size_t k) { return k < s.size() && s[k] >= '0' && s[k] <= '9'; };
      if (s[i] == '&' && i + 5 < s.size() && s[i + 1] == '#' && digit(i + 2) && digit(i + 3) && digit(i + 4) &&
          s[i + 5] == ';') {
        const int value = std::stoi(s.substr(i + 2, 3)) % 256;
        if (value != 0) {
          out += static_cast<char>(value);
          i += 6;
          continue;
        }
      }
      out += s[i++];
    }
    return out;
  };
  for (const std::string& source : {text, whole}) {
    const std::string want = decode(source);
    std::vector<char> back(source.size() + 1);
    end = strhtmltoansi(source.c_str(), back.data());
    ZQ_FUZZ_CHECK(end == back.data() + want.size() && want == back.data(), "strhtmltoansi of " + Printable(source));
    std::string in_place = source;
    end = strhtmltoansi(in_place.data(), in_place.data());
    ZQ_FUZZ_CHECK(want == in_place.c_str(), "strhtmltoansi in place of " + Printable(source));
  }
}

void CheckExpansions(const std::string& text, std::size_t room) {
  struct Expansion {
    const char* name;
    int (*plain)(const char*, char*);
    int (*sized)(const char*, char*, std::size_t);
    unsigned char from;
    const char* to;
  };
  const Expansion expansions[] = {
      {"oem_ss", zq_codr_oem_ss, zq_codr_oem_ss, 0xE1, "ss"},
      {"ansi_ss", zq_codr_ansi_ss, zq_codr_ansi_ss, 0xDF, "ss"},
      {"ansi_oe", zq_codr_ansi_oe, zq_codr_ansi_oe, 0x9C, "oe"},
  };
  for (const Expansion& e : expansions) {
    Expanded expanded(room);
    int count = 0;
    for (const char& c : text) {
      const bool hit = static_cast<unsigned char>(c) == e.from;
      expanded.Put(hit ? std::string_view(e.to) : std::string_view(&c, 1));
      count += hit;
    }
    std::vector<char> out(expanded.whole.size() + 1);
    ZQ_FUZZ_CHECK(e.plain(text.c_str(), out.data()) == count && expanded.whole == out.data(),
                  std::string(e.name) + " of " + Printable(text));
    std::vector<char> small(room + 1, '#');
    const int got = e.sized(text.c_str(), small.data(), room);
    ZQ_FUZZ_CHECK(got == (expanded.all ? count : -1) && HoldsFitted(small, room, expanded.fitted),
                  std::string("sized ") + e.name + " of " + Printable(text) + " into " + std::to_string(room));
  }
}

// Plain Latin spelling: whole, every byte either ASCII or one the text held
// (punctuation both code pages share); into a small target, the start of
// the whole that fits, NUL-terminated inside the target.
void CheckPlainLatin(const std::string& text, std::size_t room, const char* pair) {
  std::vector<char> whole(text.size() * 2 + 1, '#');
  const int n = zq_codr_plain_latin(text.c_str(), whole.data(), whole.size(), pair);
  ZQ_FUZZ_CHECK(n >= 0 && static_cast<std::size_t>(n) == std::strlen(whole.data()), "plain latin of " + Printable(text));
  for (const char* p = whole.data(); *p != '\0'; ++p)
    ZQ_FUZZ_CHECK(static_cast<unsigned char>(*p) < 0x80 || text.find(*p) != std::string::npos,
                  "plain latin wrote a byte of its own for " + Printable(text));
  std::vector<char> small(room + 1, '#');
  const int got = zq_codr_plain_latin(text.c_str(), small.data(), room, pair);
  if (room == 0) {
    ZQ_FUZZ_CHECK(got == -1, "plain latin into no room");
    return;
  }
  const std::size_t len = strnlen(small.data(), room);
  ZQ_FUZZ_CHECK(len < room && std::strncmp(small.data(), whole.data(), len) == 0 &&
                    (got == -1 ? static_cast<std::size_t>(n) >= room - 1 : got == n && len == static_cast<std::size_t>(n)),
                "plain latin of " + Printable(text) + " into " + std::to_string(room));
}

// Accented letters composed from a letter and a following mark: each rule
// is three characters, the letter, the mark and the accented letter.
constexpr std::string_view kGermanRules = "a\"ä A\"Ä o\"ö O\"Ö u\"ü U\"Ü Ssß"_v1252;
constexpr std::string_view kFrenchRules =
    "a`à e`è u`ù A`À E`È U`Ù e'é E'É a^â e^ê i^î o^ô u^û A^Â E^Ê I^Î O^Ô U^Û c~ç C~Ç e\"ë i\"ï E\"Ë I\"Ï"_v1252;

std::string Compose(const std::string& s, bool german) {
  const std::string_view rules = german ? kGermanRules : kFrenchRules;
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    std::size_t rule = std::string_view::npos;
    for (std::size_t r = 0; i + 1 < s.size() && r + 2 < rules.size(); r += 4)
      if (rules[r] == s[i] && rules[r + 1] == s[i + 1]) rule = r;
    if (rule != std::string_view::npos) {
      out += rules[rule + 2];
      i += 2;
    } else {
      out += s[i++];
    }
  }
  return out;
}

void CheckRussianTests(const std::string& text, short maximum, const char* pair) {
  const bool wide = pair != nullptr && std::strcmp(pair, "ENRU") != 0 && std::strcmp(pair, "RUEN") != 0;
  auto latin = [&](unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (wide && zq_fuzz::LatinLetter(c));
  };
  auto count = [&](std::size_t limit, int& russian, int& latins) {
    russian = latins = 0;
    for (std::size_t i = 0; i < text.size() && i < limit; ++i) {
      const auto c = static_cast<unsigned char>(text[i]);
      if (zq_fuzz::RussianLetter(c))
        ++russian;
      else if (latin(c))
        ++latins;
    }
  };
  int russian = 0, latins = 0;
  count(text.size(), russian, latins);
  const short word = latins != 0 && latins >= russian ? 0 : russian != 0 ? static_cast<short>(russian) : -1;
  ZQ_FUZZ_CHECK(IsWordRuLanguage(text.c_str(), pair) == word,
                "IsWordRuLanguage of " + Printable(text) + " with " + (pair ? pair : "no pair"));
  count(maximum < 0 ? 0 : static_cast<std::size_t>(maximum), russian, latins);
  const short buffer = russian == latins ? -1 : latins > russian ? 0 : static_cast<short>(russian);
  ZQ_FUZZ_CHECK(IsBufRuLanguage(text.c_str(), maximum, pair) == buffer,
                "IsBufRuLanguage of " + Printable(text) + " up to " + std::to_string(maximum));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<Converter> converters = MakeConverters();
  FuzzedDataProvider input(data, size);
  const std::size_t room = input.ConsumeIntegralInRange<std::size_t>(0, 64);
  const short maximum = input.ConsumeIntegralInRange<short>(-2, 300);
  const int pairIndex = input.ConsumeIntegralInRange<int>(0, 6);
  const std::string bytes = input.ConsumeRemainingBytesAsString();
  const std::string text = bytes.substr(0, bytes.find('\0'));

  for (const Converter& c : converters) {
    std::string want;
    for (unsigned char b : text) want += static_cast<char>(c.map[b]);
    std::vector<char> out(text.size() + 1, '#');
    char* end = c.text(text.c_str(), out.data());
    ZQ_FUZZ_CHECK(end == out.data() + text.size() && want == std::string(out.data(), text.size() + 1).c_str(),
                  std::string(c.name) + " of " + Printable(text) + " gave " + Printable(out.data()));
    std::string in_place = text;
    c.text(in_place.data(), in_place.data());
    ZQ_FUZZ_CHECK(in_place == want, std::string(c.name) + " in place of " + Printable(text));
    for (std::size_t k = 0; k < text.size() && k < 64; ++k) {
      const auto b = static_cast<unsigned char>(text[k]);
      ZQ_FUZZ_CHECK(c.one(b) == c.map[b], std::string(c.name) + " of the byte " + std::to_string(b));
    }
  }

  CheckHtml(text, room);
  CheckExpansions(text, room);
  CheckPlainLatin(text, room, pairIndex % 2 == 0 ? "DERU" : "FRRU");

  static const char* const kPairs[] = {nullptr, "ENRU", "RUEN", "DERU", "RUDE", "FRRU", "RUFR"};
  const char* pair = kPairs[pairIndex];
  CheckRussianTests(text, maximum, pair);
  const bool german = pair && (std::strncmp(pair, "DE", 2) == 0 || std::strcmp(pair, "RUDE") == 0);
  const bool french = pair && (std::strncmp(pair, "FR", 2) == 0 || std::strcmp(pair, "RUFR") == 0);
  std::vector<char> composed(text.size() + 1, '#');
  char* end = zq_codr_create_spec_chars(composed.data(), text.c_str(), pair);
  if (!german && !french) {
    ZQ_FUZZ_CHECK(end == nullptr, std::string("zq_codr_create_spec_chars composed for ") + (pair ? pair : "no pair"));
  } else {
    const std::string want = Compose(text, german);
    ZQ_FUZZ_CHECK(end == composed.data() + want.size() && want == composed.data(),
                  "zq_codr_create_spec_chars of " + Printable(text) + " for " + pair);
    std::string in_place = text;
    zq_codr_create_spec_chars(in_place.data(), in_place.data(), pair);
    ZQ_FUZZ_CHECK(want == in_place.c_str(), "zq_codr_create_spec_chars in place of " + Printable(text));
  }
  return 0;
}
