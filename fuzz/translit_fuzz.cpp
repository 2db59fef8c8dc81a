// Transliteration over the input's text, against a model written from the
// letter tables and the rules of each scheme: Cyrillic to Latin (plain and
// for English), Latin to Cyrillic by pair, the English spelling read with
// its neighbours, the keyboard-layout swap and the look-alike repairs. The
// sized forms must give what fits of the whole result, never a part of one
// character's output and never a byte past their room.

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/cp_literal.h"
#include "common/translit.h"
#include "fuzz/letters.h"
#include "fuzz/model_check.h"

namespace {

using zq_fuzz::Printable;

// Table indexes and range tests need 0 to 255; where char is signed, a Cyrillic byte such as 0xC0
// would otherwise come out negative.
unsigned char U(char c) { return static_cast<unsigned char>(c); }
bool AsciiUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
unsigned char AsciiLower(unsigned char c) { return AsciiUpper(c) ? c + 0x20 : c; }
bool IsSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
using zq_fuzz::RussianCapital;
using zq_fuzz::RussianSmall;
// 0xB8 and 0xA8 lie outside the run of the other letters and need their own case. From 0xE0 up the
// capital is 0x20 lower, so 0xE6 gives 0xC6. Anything else, Latin included, comes back as it is.
unsigned char RussianUpper(unsigned char c) { return c == 0xB8 ? 0xA8 : c >= 0xE0 ? c - 0x20 : c; }

// A table written as "key value key value ...", blank-separated, in
// Windows-1251; the value of a key, or nothing.
class Table {
 public:
  // Takes a key and a value by turns until the text runs out. Keys are one byte, and exactly one
  // blank must stand between items: a doubled blank would yield an empty key, whose key[0] may not
  // be read. A key given twice keeps its last value.
  explicit Table(const char* text) {
    std::string_view rest = text;
    while (!rest.empty()) {
      std::size_t blank = rest.find(' ');
      std::string_view key = rest.substr(0, blank);
      rest = blank == std::string_view::npos ? "" : rest.substr(blank + 1);
      blank = rest.find(' ');
      std::string_view value = rest.substr(0, blank);
      rest = blank == std::string_view::npos ? "" : rest.substr(blank + 1);
      entries_[U(key[0])] = std::string(value);
      has_[U(key[0])] = true;
    }
  }
  // Null means the key is not in the table. Some callers dereference the result untested, so the
  // tables they use must hold every byte they can ask about.
  const std::string* Find(unsigned char c) const { return has_[c] ? &entries_[c] : nullptr; }

 private:
  std::array<std::string, 256> entries_;
  std::array<bool, 256> has_{};
};

using namespace zq::literals;

// Cyrillic capitals into Latin.
const Table& CyrillicToLatin() {
  // The two literals join into one, so the blank ending the first is needed: without it the last
  // value would swallow the next key and every later pair would shift. Only capitals are keys;
  // callers raise a small letter first. One() dereferences the result for Russian letters, so none
  // may be dropped.
  static const Table t("А A Б B В V Г G Д D Е E Ё YO Ж ZH З Z И I Й Y К K Л L М M Н N О O П P Р R С S Т T "
                       "У U Ф F Х H Ц C Ч CH Ш SH Щ SCH Ъ ' Ы Y Ь I Э E Ю YU Я YA"_w1251);
  return t;
}

// Latin letters into Cyrillic, small and capital.
const Table& LatinToCyrillic() {
  // All 26 letters are present in both cases, which lets One() dereference the result for any base
  // from a to z. Several letters share a value, as k and q do, so the mapping cannot be reversed.
  static const Table t("a а b б c с d д e е f ф g г h х i и j й k к l л m м n н o о p п q к r р s с t т "
                       "u у v в w в x х y и z з A А B Б C Ц D Д E Е F Ф G Г H Х I И J Й K К L Л M М N Н O О "
                       "P П Q К R Р S С T Т U У V В W В X Х Y И Z З"_w1251);
  return t;
}

// The accented letters of German and French and their base letters.
const Table& GermanBase() {
  // Keys are Windows-1252 bytes, unlike the Windows-1251 tables above. Capitals fold to small
  // letters too; One() takes the case from the original byte.
  static const Table t("S s ß s A a ä a Ä a O o ö o Ö o U u ü u Ü u"_w1252);
  return t;
}
const Table& FrenchBase() {
  static const Table t("A a à a À a â a Â a C c ç c Ç c E e è e È e é e É e ê e Ê e ë e Ë e I i î i Î i ï i Ï i "
                       "O o ô o Ô o U u ù u Ù u û u Û u"_w1252);
  return t;
}

// Compares the first two letters without regard to case, so "DERU" and "de" are both German. A
// null or empty pair matches nothing, and pair[1] is read only after pair[0] has proved not to be
// the terminator.
bool SameLanguage(const char* pair, const char* code) {
  return pair && AsciiLower(U(pair[0])) == AsciiLower(U(code[0])) && pair[0] &&
         AsciiLower(U(pair[1])) == AsciiLower(U(code[1]));
}

// One character by the scheme the pair chooses.
std::string One(unsigned char c, const char* pair) {
  if (c == 0) return "";
  // Only the first letter of the pair counts here, in either case.
  if (pair && (pair[0] == 'R' || pair[0] == 'r')) {
    const std::string* latin = RussianCapital(c) || RussianSmall(c) ? CyrillicToLatin().Find(RussianUpper(c)) : nullptr;
    if (!latin) return std::string(1, static_cast<char>(c));
    std::string out = *latin;
    // A small letter lowers its whole output: Ж gives "ZH" and ж gives "zh".
    if (RussianSmall(c))
      for (char& o : out) o = static_cast<char>(AsciiLower(U(o)));
    return out;
  }
  // English is matched by exact spelling, not by SameLanguage, so a mixed-case "En" would go on to
  // the Latin-to-Cyrillic rules below.
  const bool english = pair && (std::strcmp(pair, "EN") == 0 || std::strcmp(pair, "ENRU") == 0 ||
                                std::strcmp(pair, "en") == 0 || std::strcmp(pair, "enru") == 0);
  if (english) {
    // Unlike the Russian pairs, the case is not carried over: ж and Ж both give "ZH".
    if (RussianCapital(c) || RussianSmall(c)) return *CyrillicToLatin().Find(RussianUpper(c));
    switch (c) {
      case ';': return ",";
      case '<': case '[': return "(";
      case '>': case ']': return ")";
      case '@': return "::";
      default: return std::string(1, static_cast<char>(c));
    }
  }
  // Latin to Cyrillic: the base letter of an accented one (French rules
  // without a pair), then the Cyrillic letter of its place.
  unsigned char base = c;
  // Pairs such as "XX" or "" get no folding, so their accented letters fail the a to z test below
  // and pass through unchanged. With "FRRU", é folds to e and then becomes е.
  const Table* folds = !pair || SameLanguage(pair, "FR") ? &FrenchBase() : SameLanguage(pair, "DE") ? &GermanBase() : nullptr;
  if (folds && folds->Find(c)) base = U((*folds->Find(c))[0]);
  base = AsciiLower(base);
  if (base < 'a' || base > 'z') return std::string(1, static_cast<char>(c));
  // base has been lowered by now, so the case must be asked of c itself.
  return *LatinToCyrillic().Find(zq_fuzz::LatinCapital(c) ? base - 0x20 : base);
}

// --- the English spelling read with its neighbours ----------------------------

bool Vowel(unsigned char c) { return std::string_view("aeiouy").find(static_cast<char>(AsciiLower(c))) != std::string_view::npos && c; }
// Punctuation is no end: in "the," the comma keeps the rule for a lone "the" from applying.
bool End(unsigned char c) { return c == 0 || IsSpace(c); }

struct Step {
  std::string out;  // Windows-1251
  // Source bytes consumed, at least 1 in every rule even when out is empty; English() relies on
  // that to advance.
  int used;
};

// Reads one piece at position p by looking at the byte before and the bytes after; the first rule
// that matches wins, so the order within a case matters. Positions count from the start of the
// whole text, not of the word. For "name" the steps give н, ей, м and nothing for the final e:
// "нейм".
Step EnglishStep(const std::string& s, std::size_t p) {
  // Reading past the end gives zero, which lets the rules look ahead without length checks.
  auto at = [&](std::size_t i) -> unsigned char { return i < s.size() ? U(s[i]) : 0; };
  const unsigned char c = AsciiLower(at(p));
  const unsigned char c1 = AsciiLower(at(p + 1));
  const unsigned char c2 = c1 ? AsciiLower(at(p + 2)) : 0;
  const unsigned char prev = p ? at(p - 1) : 0;
  // Compares with small letters from the given distance after p. Past the end the zero matches
  // nothing, so a cut ending fails cleanly.
  auto follows = [&](std::string_view text, std::size_t from = 1) {
    for (std::size_t i = 0; i < text.size(); ++i)
      if (AsciiLower(at(p + from + i)) != U(text[i])) return false;
    return true;
  };
  // c1 may also be a blank or a sign: in "a year" the a is followed by a blank and y, and so gives
  // ей.
  const bool shortNext = c1 && !Vowel(c1) && (c2 == 'e' || c2 == 'y');  // "c1 no vowel, c2 e or y"
  auto r = [](const char* text, int used = 1) { return Step{text, used}; };
  switch (c) {
    case 'b': return r("б"_w1251);
    case 'f': return r("ф"_w1251);
    case 'h': return r("х"_w1251);
    case 'l': return r("л"_w1251);
    case 'm': return r("м"_w1251);
    case 'n': return r("н"_w1251);
    case 'q': return r("к"_w1251);
    case 'v': return r("в"_w1251);
    case 'z': return r("з"_w1251);
    case 'a':
      if (c1 == 'u' || c1 == 'w') return r("о"_w1251, 2);
      if (c1 == 'i') return r(c2 == 'r' ? "еа"_w1251 : "ей"_w1251, 2);
      // The second letter of the pair is consumed but the third is left for its own step: "ball"
      // gives б, ол, л.
      if (c1 == 'l' && !Vowel(c2)) return c2 == 'k' ? r("ок"_w1251, 2) : c2 == 'l' ? r("ол"_w1251, 2) : r("а"_w1251);
      if (c1 == 'y') return r("ей"_w1251, 2);
      if (shortNext) return r("ей"_w1251);
      // Takes only the a and b; l and e follow by their own rules, so "table" becomes "тейбл".
      if (follows("ble")) return r("ейб"_w1251, 2);
      return r("а"_w1251);
    case 'c':
      if (c1 == 'h') return r("ч"_w1251, 2);
      // The endings are tried before the soft c: they all begin with i.
      if (follows("ion")) return r("шн"_w1251, 4);
      if (follows("ial")) return r("шл"_w1251, 4);
      if (p >= 1 && follows("ian")) return r("шн"_w1251, 4);
      if (follows("ious")) return r("кшас"_w1251, 5);
      if (c1 == 'e' || c1 == 'i' || c1 == 'y') return r("с"_w1251);
      return r("к"_w1251, c1 == 'k' ? 2 : 1);
    case 'd':
      return follows("ge") ? r("дж"_w1251, 3) : r("д"_w1251);
    case 'e':
      if (c1 == 'u' || c1 == 'w') return r(p == 0 ? "ю"_w1251 : "ью"_w1251, 2);
      if (c1 == 'a' || c1 == 'e') return r(c2 == 'r' ? "иа"_w1251 : "и"_w1251, 2);
      if (c1 == 'i') return r(c2 == 'r' ? "еа"_w1251 : "ей"_w1251, 2);
      if (c1 == 'y') return r("ей"_w1251, 2);
      if (shortNext) return r("и"_w1251);
      // A final e is silent only from the fourth byte of the text on and after a non-vowel. The
      // shortNext test comes first, so an e before a blank and then e or y gives и instead.
      if (p >= 3 && !Vowel(prev) && End(c1)) return r("");
      // "names" ends here: e and s together give з, hence "неймз".
      if (p >= 3 && c1 == 's' && End(c2)) return r("з"_w1251, 2);
      return r("е"_w1251);
    case 'g':
      // Consumes the vowel as well, whereas the soft c leaves it to the next step: "gem" gives
      // "джм".
      if (c1 == 'e' || c1 == 'i' || c1 == 'y') return r("дж"_w1251, 2);
      // For "gh" only the g is dropped; the h is read next and gives х, so "night" becomes "нихт".
      return c1 == 'h' ? r("") : r("г"_w1251);
    case 'i':
      return shortNext || follows("ld") || follows("nd") ? r("ай"_w1251) : r("и"_w1251);
    case 'j':
      return r("дж"_w1251);
    case 'k':
      return c1 == 'n' ? r("н"_w1251, 2) : r("к"_w1251);
    case 'o':
      if (c1 == 'o') return r(c2 == 'r' ? "уа"_w1251 : "у"_w1251, 2);
      if (c1 == 'a') return r(c2 == 'r' ? "о"_w1251 : "оу"_w1251, 2);
      // The second test skips one byte, whatever it is, and looks for "ld" after it. It must
      // precede the plain "ou" rule: "could" gives "коулд", not ау.
      if (c1 == 'e' || (c1 && follows("ld", 2))) return r("оу"_w1251, 2);
      // Uses just the o, so the u is still read by its own rule.
      if (c1 == 'u' && follows("ght", 2)) return r("о"_w1251);
      if (c1 == 'u') return r(c2 == 'r' ? "аа"_w1251 : "ау"_w1251, 2);
      return shortNext ? r("оу"_w1251) : r("о"_w1251);
    case 'p':
      return c1 == 'h' ? r("ф"_w1251, 2) : r("п"_w1251);
    case 'r':
      return follows("ui") ? r("рю"_w1251, 3) : r("р"_w1251);
    case 's':
      if (c1 == 'h') return r("ш"_w1251, 2);
      if (follows("tion")) return r("счн"_w1251, 5);
      if (follows("sion")) return r("шн"_w1251, 5);
      // The byte before decides: "vision" gives "вижн", "pension" gives "пеншн".
      if (follows("ion")) return r(p >= 1 && Vowel(prev) ? "жн"_w1251 : "шн"_w1251, 4);
      return r("с"_w1251);
    case 't':
      // Dropped only as the first word of the text, and only before a blank or the end; the blank
      // itself stays.
      if (c1 == 'h' && p == 0 && c2 == 'e' && End(at(3))) return r("", 3);
      if (c1 == 'h' && End(c2)) return r("т"_w1251, 2);
      // Between a vowel and e: "mother" gives м, о, зе, р.
      if (c1 == 'h' && p >= 1 && Vowel(prev) && c2 == 'e') return r("зе"_w1251, 3);
      if (c1 == 'h') return r("т"_w1251, 2);
      if (follows("ch")) return r("ч"_w1251, 3);
      if (follows("ion")) return r("шн"_w1251, 4);
      return r("т"_w1251);
    case 'u':
      return shortNext ? r("ьу"_w1251) : r("у"_w1251);
    case 'w':
      if (c1 == 'r') return r("р"_w1251, 2);
      if (c1 == 'a') return r("уо"_w1251, 2);
      if (c1 == 'h') return r(c2 == 'o' ? "х"_w1251 : "у"_w1251, 2);
      return r("у"_w1251);
    case 'x':
      if (follows("ion")) return r("кшн"_w1251, 4);
      if (follows("ious")) return r("кшас"_w1251, 5);
      return r("кс"_w1251);
    case 'y':
      if (Vowel(c1)) {
        // Holds the same six letters that Vowel() accepts, so Find() cannot return null here. c1
        // is already lowered, so small keys suffice.
        static const Table kAfterY("a а e е i и o о u у y ы"_w1251);
        std::string out = "й"_w1251;
        out += *kAfterY.Find(c1);
        return {out, 2};
      }
      return shortNext ? r("ей"_w1251) : r("и"_w1251);
    default:
      return {std::string(1, s[p]), 1};
  }
}

// The pieces of the English scheme, one a step.
std::vector<std::string> English(const std::string& s, bool keepCase) {
  std::vector<std::string> pieces;
  for (std::size_t p = 0; p < s.size();) {
    Step step = EnglishStep(s, p);
    if (keepCase && AsciiUpper(U(s[p])) && !step.out.empty()) {
      const bool all = p + 1 < s.size() && AsciiUpper(U(s[p + 1]));
      for (std::size_t k = 0; k < step.out.size() && (k == 0 || all); ++k)
        step.out[k] = static_cast<char>(RussianUpper(U(step.out[k])));
    }
    pieces.push_back(step.out);
    p = std::min(s.size(), p + static_cast<std::size_t>(step.used));
  }
  return pieces;
}

// --- checks --------------------------------------------------------------------

std::string Join(const std::vector<std::string>& pieces) {
  std::string out;
  for (const std::string& p : pieces) out += p;
  return out;
}

// What a target of `room` bytes holds: the pieces that fit whole, before
// the first that does not.
std::string Fitted(const std::vector<std::string>& pieces, std::size_t room, bool& all) {
  std::string out;
  // Room 0 cannot hold even the terminator, so it fails with no pieces at all.
  all = room > 0;
  for (const std::string& p : pieces) {
    if (!all || out.size() + p.size() + 1 > room) {
      all = false;
      break;
    }
    out += p;
  }
  return out;
}

// A whole and a sized conversion of the same text agree with the pieces.
template <class Whole, class Sized>
void CheckForms(const std::string& what, const std::vector<std::string>& pieces, std::size_t room, Whole whole,
                Sized sized) {
  const std::string want = Join(pieces);
  // Exactly the result and its terminator, so one byte more lands outside the vector.
  std::vector<char> out(want.size() + 1, '#');
  char* end = whole(out.data());
  ZQ_FUZZ_CHECK(end == out.data() + want.size() && want == std::string(out.data(), want.size()) &&
                    out[want.size()] == '\0',
                what + ": should be " + Printable(want) + ", got " + Printable(out.data()));
  bool all = true;
  const std::string fitted = Fitted(pieces, room, all);
  // One byte beyond the room stays '#' as a guard against writing too far.
  std::vector<char> small(room + 1, '#');
  end = sized(small.data(), room);
  // A full fit returns the address of the terminator, a cut one returns null yet still leaves the
  // fitted pieces terminated. With room 0 there is no text to compare, only the guard.
  ZQ_FUZZ_CHECK((all ? end == small.data() + fitted.size() : end == nullptr) && small[room] == '#' &&
                    (room == 0 || fitted == small.data()),
                what + " into " + std::to_string(room) + ": should be " + Printable(fitted) + ", got " +
                    Printable(std::string(small.data(), room)));
}

// Position-for-position replacement of the bytes of `from` by those of `to`,
// up to a stop byte.
std::string Swap(const std::string& s, std::string_view from, std::string_view to, char stop, std::size_t& stopped) {
  std::string out = s;
  for (stopped = 0; stopped < out.size(); ++stopped) {
    if (stop != '\0' && out[stopped] == stop) break;
    std::size_t at = from.find(out[stopped]);
    if (at != std::string_view::npos) out[stopped] = to[at];
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  // Covers each branch of One(): no pair, Russian, English, German and French, some in both cases,
  // then an unknown and an empty pair.
  static const char* const kPairs[] = {nullptr, "RUEN", "ru", "ENRU", "enru", "EN", "DERU", "FRRU", "de", "XX", ""};
  // The order and ranges of these draws decide how input bytes are read; changing them gives saved
  // inputs another meaning.
  const char* pair = kPairs[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kPairs) - 1)];
  const std::size_t room = input.ConsumeIntegralInRange<std::size_t>(0, 48);
  const bool flag = input.ConsumeBool();
  const char stop = input.ConsumeIntegral<char>();
  const std::string bytes = input.ConsumeRemainingBytesAsString();
  // The functions take C strings, so the model must end at the first zero too.
  const std::string text = bytes.substr(0, bytes.find('\0'));
  const char* src = text.c_str();
  const std::string about = " of " + Printable(text) + " with " + (pair ? Printable(pair) : "no pair");

  // translit, one character at a time, and strtransliterate.
  std::vector<std::string> pieces;
  for (char c : text) {
    char out[kTranslitMaxOut + 2];
    // The filling keeps leftover zero bytes from hiding a missing terminator.
    std::memset(out, '#', sizeof out);
    const std::string want = One(U(c), pair);
    // The call stands first in the && chain, so out is filled before it is compared.
    ZQ_FUZZ_CHECK(translit(c, out, pair) == out && want == out,
                  "translit of the byte " + std::to_string(U(c)) + about + " gave " + Printable(out));
    pieces.push_back(want);
  }
  // The pieces come from single characters, so this also demands that the string form ignores
  // neighbours.
  CheckForms("strtransliterate" + about, pieces, room,
             [&](char* t) { return strtransliterate(src, t, pair, 0); },
             [&](char* t, std::size_t n) { return strtransliterate(src, t, n, pair, 0); });

  // xliteratr: Cyrillic to Latin, the output of all but capitals in lower
  // case when asked. An empty source leaves the target alone.
  char untouched[2] = {'#', '#'};
  ZQ_FUZZ_CHECK(xliteratr(untouched, "", flag) == untouched && xliteratr(untouched, nullptr, flag) == untouched &&
                    untouched[0] == '#',
                "xliteratr of nothing wrote to its target");
  // CheckForms expects a terminator even for an empty result, which xliteratr does not write for
  // an empty source.
  if (!text.empty()) {
    pieces.clear();
    for (char c : text) {
      std::string one = One(U(c), "RU");
      // Russian small letters are lowered already; this step matters for the rest, such as a Latin
      // A that becomes a.
      if (flag && !RussianCapital(U(c)))
        for (char& o : one) o = static_cast<char>(AsciiLower(U(o)));
      pieces.push_back(one);
    }
    CheckForms("xliteratr" + about, pieces, room, [&](char* t) { return xliteratr(t, src, flag); },
               [&](char* t, std::size_t n) { return xliteratr(t, n, src, flag); });

    // Here the flag asks to keep capitals, while for xliteratr it asks for lower case.
    CheckForms("strtransliterateenrusmart" + about, English(text, flag), room,
               [&](char* t) { return strtransliterateenrusmart(src, t, flag); },
               [&](char* t, std::size_t n) { return strtransliterateenrusmart(src, t, n, flag); });
  }

  // Keyboard layouts, both ways.
  static constexpr std::string_view kRussianKeys =
      "йцукенгшщзхъфывапролджэячсмитьбюёЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮЁ"_v1251;
  // Must match kRussianKeys position by position, as й does q; an added or missing character would
  // shift every later key.
  static constexpr std::string_view kLatinKeys = "qwertyuiop[]asdfghjkl;'zxcvbnm,.`QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>~";
  std::size_t stopped = 0;
  std::string work = text;
  char* end = strlatcase(work.data());
  ZQ_FUZZ_CHECK(work == Swap(text, kRussianKeys, kLatinKeys, '\0', stopped) && end == work.data() + work.size(),
                "strlatcase" + about + " gave " + Printable(work));
  work = text;
  end = strruscase(work.data());
  ZQ_FUZZ_CHECK(work == Swap(text, kLatinKeys, kRussianKeys, '\0', stopped) && end == work.data() + work.size(),
                "strruscase" + about + " gave " + Printable(work));

  // Look-alike letters, up to the stop byte: capitals and small letters by
  // their own lists.
  static constexpr std::string_view kCyrillic = "адеикмопрсухАВЕКМНОРСУХ"_v1251;
  // Paired by position with kCyrillic. Small н is not listed while capital Н is, so only the
  // capital changes.
  static constexpr std::string_view kLatin = "ageukmonpcyxABEKMHOPCYX";
  work = text;
  end = strlat(work.data(), stop);
  // Swap also sets stopped, so it must run before the check of the returned pointer.
  std::string want = Swap(text, kCyrillic, kLatin, stop, stopped);
  ZQ_FUZZ_CHECK(work == want && end == work.data() + stopped, "strlat" + about + " gave " + Printable(work));
  // Starts again from the source, since the letters changed by strlat are not assumed to come
  // back.
  work = text;
  end = strrus(work.data(), stop);
  want = Swap(text, kLatin, kCyrillic, stop, stopped);
  ZQ_FUZZ_CHECK(work == want && end == work.data() + stopped, "strrus" + about + " gave " + Printable(work));
  return 0;
}
