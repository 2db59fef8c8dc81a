/*
 * Converts words between the Latin and Cyrillic alphabets, byte by byte through tables or, for
 * English spelling, by rules that look at neighbouring letters. The public functions come in sized
 * and unsized forms that share one worker, told apart by a `sized` flag. A worker converts one
 * step into a small local buffer and hands it to a Sink, which alone decides whether it still
 * fits. The in-place repairs take another path: they run the text through 256-entry maps built at
 * compile time.
 */
#include "common/translit.h"

#include <array>
#include <cstring>
#include <string_view>

#include "common/byte_map.h"
#include "common/char_class.h"
#include "common/codepage.h"
#include "common/cp_literal.h"
#include "common/language.h"
#include "common/misc_text.h"

using namespace zq::literals;

namespace {

// --- Cyrillic to Latin --------------------------------------------------------

// The capitals А to Я in alphabet order; Ё is kept apart.
constexpr auto kCyrCapitals = zq::W1251<"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ">;
// Indexed by the letter's byte minus 0xC0: Щ is 0xD9, so entry 25, "SCH". The table cannot be
// turned round, since Й and Ы both give Y, И and Ь both I, and Е and Э both E.
constexpr const char* kLatinOfCapital[32] = {
    "A", "B", "V", "G", "D", "E", "ZH", "Z", "I", "Y", "K", "L", "M",  "N",   "O", "P",
    "R", "S", "T", "U", "F", "H", "C",  "CH", "SH", "SCH", "'", "Y", "I", "E", "YU", "YA",
};
// Ё lies outside the run 0xC0 to 0xDF in Windows-1251, so the table cannot hold it and it needs
// its own test.
constexpr unsigned char kCapitalYo = "Ё"_c1251;

// 32 letters and the closing NUL.
static_assert(kCyrCapitals.size() == 33);
// The subtraction of 0xC0 in LatinOfCapital is right only while the capitals fill this range
// without a gap.
static_assert(static_cast<unsigned char>(kCyrCapitals[0]) == 0xC0 &&
              static_cast<unsigned char>(kCyrCapitals[31]) == 0xDF);

// The Latin letters of a Windows-1251 capital, or null for any other byte.
const char* LatinOfCapital(unsigned char ch) {
  if (ch == kCapitalYo) return "YO";
  if (ch >= 0xC0 && ch <= 0xDF) return kLatinOfCapital[ch - 0xC0];
  return nullptr;
}

// The signs that the English scheme writes in its own way.
const char* EnglishSign(unsigned char ch) {
  // A null result means that the sign has no form of its own, and the caller then copies the
  // character.
  switch (ch) {
    case ';': return ",";
    case '<':
    case '[': return "(";
    case '>':
    case ']': return ")";
    case '@': return "::";
    default: return nullptr;
  }
}

// A NUL gives null, but out is an empty string even then, so a caller that ignores the result
// still reads valid text.
char* PutOne(char* out, unsigned char ch) {
  out[0] = static_cast<char>(ch);
  out[1] = '\0';
  return ch ? out : nullptr;
}

// Copies the NUL as well, so out needs one byte more than the text. It cannot take a null text.
char* PutText(char* out, const char* text) {
  std::size_t n = std::strlen(text);
  std::memcpy(out, text, n + 1);
  return out;
}

// --- Latin to Cyrillic, letter by letter -------------------------------------------

constexpr auto kCyrOfLatinLower = zq::W1251<"абсдефгхийклмнопкрстуввхиз">;
// The two lists are not case twins: small c gives с, but capital C gives Ц. Deriving one from the
// other by changing case would alter the output.
constexpr auto kCyrOfLatinUpper = zq::W1251<"АБЦДЕФГХИЙКЛМНОПКРСТУВВХИЗ">;
static_assert(kCyrOfLatinLower.size() == 27 && kCyrOfLatinUpper.size() == 27);

// A Latin letter slipped into a Cyrillic list would be caught here.
static_assert(zq::AllCyrillic(kCyrOfLatinLower) && zq::AllCyrillic(kCyrOfLatinUpper));

// Folds the letter to its base, then uses base minus 'a' as the index. É of a French pair becomes
// e, index 4, and gives Е. A byte whose base is no Latin letter is copied as it came, not as
// folded.
char* LatinToCyrillic(unsigned char ch, char* out, const char* pair) {
  unsigned char base = __tolower(zq_codr_base_member(ch, pair ? pair : "FR"));
  if (base < 'a' || base > 'z') return PutOne(out, ch);
  // The case is read from the original byte, because base has been lowered by now.
  const auto& list = isansiupper(ch) ? kCyrOfLatinUpper : kCyrOfLatinLower;
  return PutOne(out, static_cast<unsigned char>(list[base - 'a']));
}

// Compares the whole pair, not its beginning, so ENDE is not taken as English here and goes to the
// letter scheme.
bool IsEnglishPair(const char* pair) { return zq::AsciiEqualNoCase(pair, "EN") || zq::AsciiEqualNoCase(pair, "ENRU"); }

// --- Output with or without a known size ----------------------------------------

// Appends outputs to a target; with a limit, refuses one that would leave no
// room for the final NUL.
class Sink {
 public:
  // A null end_ stands for "no limit". With a limit the size must be at least 1, and the callers
  // return before this point when it is 0.
  Sink(char* target, std::size_t size, bool sized) : pos_(target), end_(sized ? target + size : nullptr) {}
  bool Put(const char* text, std::size_t n) {
    // Equality is refused as well, since the NUL needs a byte. With 3 bytes left "sch" does not
    // fit, with 4 it does. This keeps pos_ below end_ after each accepted piece, so Finish has
    // room.
    if (end_ && n >= static_cast<std::size_t>(end_ - pos_)) return false;
    std::memcpy(pos_, text, n);
    pos_ += n;
    return true;
  }
  bool Put(const char* text) { return Put(text, std::strlen(text)); }
  // Writes the NUL; the result is its position, or null when something was
  // refused.
  char* Finish(bool complete) {
    if (!end_ || pos_ < end_) *pos_ = '\0';
    return complete ? pos_ : nullptr;
  }

 private:
  // Where the next byte goes. It moves only after a piece was accepted whole.
  char* pos_;
  char* end_;
};

char* Transliterate(const char* source, char* target, std::size_t size, bool sized, const char* pair) {
  // Size 0 has no room even for the NUL, so the function leaves before the Sink is made.
  if (!target || (sized && size == 0)) return nullptr;
  Sink sink(target, size, sized);
  char one[kTranslitMaxOut + 1];
  for (const char* s = source ? source : ""; *s; ++s) {
    // Stops at the first output that does not fit. Going on could let a later, shorter output in
    // and leave a hole in the word.
    if (translit(*s, one, pair) && !sink.Put(one)) return sink.Finish(false);
  }
  return sink.Finish(true);
}

char* RuToLatin(char* target, std::size_t size, bool sized, const char* source, short lowerOthers) {
  // Comes before the size test, so an empty source returns target even with size 0, and nothing is
  // written, not even a NUL.
  if (!source || !*source || !target) return target;
  if (sized && size == 0) return nullptr;
  Sink sink(target, size, sized);
  char one[kTranslitMaxOut + 1];
  for (const char* s = source; *s; ++s) {
    unsigned char ch = static_cast<unsigned char>(*s);
    translitru(*s, one);
    // The test looks at the source byte, not at its output. The SCH of a capital Щ stays as it is,
    // while a Latin "ABC" in the same text becomes "abc".
    if (lowerOthers && !isruansiupper(ch))
      for (char* o = one; *o; ++o) *o = static_cast<char>(__tolower(static_cast<unsigned char>(*o)));
    if (!sink.Put(one)) return sink.Finish(false);
  }
  return sink.Finish(true);
}

// --- English to Russian, letter with its neighbours ------------------------------

bool IsEnVowelLetter(unsigned char ch) { return isvowel(static_cast<char>(ch)) != 0; }

// Only NUL and white space end a word. Before a comma the rules for word endings do not apply:
// "the," gives "те,".
bool IsEnd(unsigned char ch) { return ch == 0 || _isspace(ch); }

// One step of the scheme at s[p] (not NUL): writes one to four Cyrillic
// characters (or none) into out and returns how many source characters it
// used.
int EnRuStep(const unsigned char* s, std::size_t p, char* out) {
  unsigned char c = __tolower(s[p]);
  if (c < 'a' || c > 'z') {
    PutOne(out, c);
    return 1;
  }
  const unsigned char c1 = __tolower(s[p + 1]);
  // Read only when c1 is not the NUL, so the look-ahead stays inside the string.
  const unsigned char c2 = c1 ? __tolower(s[p + 2]) : 0;
  // The neighbour comes from the source, not from the output. p counts from the start of the whole
  // text, so tests on p below do not start again at a later word.
  const unsigned char prev = p ? s[p - 1] : 0;
  // The characters right after c begin with `text` (ignoring case).
  auto follows = [&](std::string_view text, std::size_t from = 1) {
    // A NUL matches no letter, so the loop ends there and does not read on. With a larger `from`
    // the caller must know that the characters skipped are not the NUL.
    for (std::size_t i = 0; i < text.size(); ++i) {
      unsigned char got = s[p + from + i];
      if (__tolower(got) != static_cast<unsigned char>(text[i])) return false;
    }
    return true;
  };
  // Writes the output and passes the count on, so that a rule is one return statement. The count
  // is of source characters and has nothing to do with the output's length.
  auto put = [&](const char* text, int count) {
    PutText(out, text);
    return count;
  };
  // Both are false for a NUL and for signs too, hence the extra test of c1 wherever a rule needs a
  // real character after the letter.
  const bool vowel1 = IsEnVowelLetter(c1), vowel2 = IsEnVowelLetter(c2);

  // Within a letter the first rule that fits wins, so a rule with a narrower context has to stand
  // before the wider one that would also match.
  switch (c) {
    case 'b': return put("б"_w1251, 1);
    case 'f': return put("ф"_w1251, 1);
    case 'h': return put("х"_w1251, 1);
    case 'l': return put("л"_w1251, 1);
    case 'm': return put("м"_w1251, 1);
    case 'n': return put("н"_w1251, 1);
    case 'q': return put("к"_w1251, 1);
    case 'v': return put("в"_w1251, 1);
    case 'z': return put("з"_w1251, 1);

    case 'a':
      if (c1 == 'u' || c1 == 'w') return put("о"_w1251, 2);
      // Before r the pair gives еа, and the r is left for its own step: "air" becomes еа and р.
      if (c1 == 'i') return put(c2 == 'r' ? "еа"_w1251 : "ей"_w1251, 2);
      if (c1 == 'l' && !vowel2) {
        // Uses up a and l but not the k, which follows by itself: "talk" gives т, ок, к.
        if (c2 == 'k') return put("ок"_w1251, 2);
        if (c2 == 'l') return put("ол"_w1251, 2);
        return put("а"_w1251, 1);
      }
      if (c1 == 'y') return put("ей"_w1251, 2);
      // One character and then e or y makes the vowel long. Only the a is used, so in "make" k
      // comes next and the final e is dropped by its own rule.
      if (c1 && !vowel1 && (c2 == 'e' || c2 == 'y')) return put("ей"_w1251, 1);
      // "able" has two consonants before the e, so the rule above misses it. This one uses a and
      // b: "table" gives т, ейб, л.
      if (follows("ble")) return put("ейб"_w1251, 2);
      return put("а"_w1251, 1);

    case 'c':
      if (c1 == 'h') return put("ч"_w1251, 2);
      // The endings come before the soft c: "ion", "ial", "ian" and "ious"
      // all begin with i, and tried after it they could never match.
      if (follows("ion")) return put("шн"_w1251, 4);
      if (follows("ial")) return put("шл"_w1251, 4);
      // At the very start of the text "cian" keeps its soft c and vowel: сиан. After a letter, as
      // in "musician", the four letters shrink to шн.
      if (p >= 1 && follows("ian")) return put("шн"_w1251, 4);
      if (follows("ious")) return put("кшас"_w1251, 5);
      if (c1 == 'e' || c1 == 'i' || c1 == 'y') return put("с"_w1251, 1);
      return put("к"_w1251, c1 == 'k' ? 2 : 1);

    case 'd':
      if (follows("ge")) return put("дж"_w1251, 3);
      return put("д"_w1251, 1);

    case 'e':
      if (c1 == 'u' || c1 == 'w') return put(p == 0 ? "ю"_w1251 : "ью"_w1251, 2);
      if (c1 == 'a' || c1 == 'e') return put(c2 == 'r' ? "иа"_w1251 : "и"_w1251, 2);
      if (c1 == 'i') return put(c2 == 'r' ? "еа"_w1251 : "ей"_w1251, 2);
      if (c1 == 'y') return put("ей"_w1251, 2);
      if (c1 && !vowel1 && (c2 == 'e' || c2 == 'y')) return put("и"_w1251, 1);
      // A final e after a consonant is silent, but not within the first three characters, so "we"
      // keeps its е.
      if (p >= 3 && !IsEnVowelLetter(prev) && IsEnd(c1)) return put("", 1);
      // Takes the plural ending in one step: in "lines" the e is at offset 3, and "es" gives з.
      if (p >= 3 && c1 == 's' && IsEnd(c2)) return put("з"_w1251, 2);
      return put("е"_w1251, 1);

    case 'g':
      // Uses the vowel up together with the g, so "gem" gives джм.
      if (c1 == 'e' || c1 == 'i' || c1 == 'y') return put("дж"_w1251, 2);
      // Drops the g alone. The h then takes its own step and gives х, as in "high", хих.
      if (c1 == 'h') return put("", 1);
      return put("г"_w1251, 1);

    case 'i':
      if (c1 && !vowel1 && (c2 == 'e' || c2 == 'y')) return put("ай"_w1251, 1);
      if (follows("ld") || follows("nd")) return put("ай"_w1251, 1);
      return put("и"_w1251, 1);

    case 'j': return put("дж"_w1251, 1);

    case 'k':
      if (c1 == 'n') return put("н"_w1251, 2);
      return put("к"_w1251, 1);

    case 'o':
      if (c1 == 'o') return put(c2 == 'r' ? "уа"_w1251 : "у"_w1251, 2);
      if (c1 == 'a') return put(c2 == 'r' ? "о"_w1251 : "оу"_w1251, 2);
      // The test for "ld" has to come before the general ou rule, or "could" would get ау instead
      // of оу. c1 is tested first because follows starts reading two characters on.
      if (c1 == 'e' || (c1 && follows("ld", 2))) return put("оу"_w1251, 2);
      // Uses only the o. The u, the silent g and the h then take their own steps, and "bought"
      // becomes боухт.
      if (c1 == 'u' && follows("ght", 2)) return put("о"_w1251, 1);
      if (c1 == 'u') return put(c2 == 'r' ? "аа"_w1251 : "ау"_w1251, 2);
      if (c1 && !vowel1 && (c2 == 'e' || c2 == 'y')) return put("оу"_w1251, 1);
      return put("о"_w1251, 1);

    case 'p':
      if (c1 == 'h') return put("ф"_w1251, 2);
      return put("п"_w1251, 1);

    case 'r':
      if (follows("ui")) return put("рю"_w1251, 3);
      return put("р"_w1251, 1);

    case 's':
      if (c1 == 'h') return put("ш"_w1251, 2);
      if (follows("tion")) return put("счн"_w1251, 5);
      if (follows("sion")) return put("шн"_w1251, 5);
      // After a vowel the sound is voiced: "vision" gives вижн, while a consonant before the s, as
      // in "tension", gives шн.
      if (follows("ion")) return put(p >= 1 && IsEnVowelLetter(prev) ? "жн"_w1251 : "шн"_w1251, 4);
      return put("с"_w1251, 1);

    case 't':
      // Drops the article at the very start of the text, and only when a blank or the end follows.
      // The blank itself is kept.
      if (c1 == 'h' && p == 0 && c2 == 'e' && IsEnd(s[3])) return put("", 3);
      if (c1 == 'h' && IsEnd(c2)) return put("т"_w1251, 2);
      // Between vowels th is voiced, and the e is used up with it: "other" gives о, зе, р.
      if (c1 == 'h' && p >= 1 && IsEnVowelLetter(prev) && c2 == 'e') return put("зе"_w1251, 3);
      if (c1 == 'h') return put("т"_w1251, 2);
      if (follows("ch")) return put("ч"_w1251, 3);
      if (follows("ion")) return put("шн"_w1251, 4);
      return put("т"_w1251, 1);

    case 'u':
      if (c1 && !vowel1 && (c2 == 'e' || c2 == 'y')) return put("ьу"_w1251, 1);
      return put("у"_w1251, 1);

    case 'w':
      if (c1 == 'r') return put("р"_w1251, 2);
      if (c1 == 'a') return put("уо"_w1251, 2);
      // For "who" the w and h give х and the o follows on its own. Before another letter they give
      // у, as in "what".
      if (c1 == 'h') return put(c2 == 'o' ? "х"_w1251 : "у"_w1251, 2);
      return put("у"_w1251, 1);

    case 'x':
      if (follows("ion")) return put("кшн"_w1251, 4);
      // Four characters, the longest output of the scheme. A longer one would need a larger
      // kTranslitMaxOut, since the callers' step buffers are sized by it.
      if (follows("ious")) return put("кшас"_w1251, 5);
      return put("кс"_w1251, 1);

    case 'y':
      if (vowel1) {
        constexpr std::string_view kVowels = "aeiouy";
        const char* const kAfterY[6] = {"йа"_w1251, "йе"_w1251, "йи"_w1251, "йо"_w1251, "йу"_w1251, "йы"_w1251};
        // The position in kVowels is the index, so both lists must keep the same order. A byte
        // that isvowel accepts has to be in kVowels, or find returns npos and the index is out of
        // range.
        return put(kAfterY[kVowels.find(static_cast<char>(c1))], 2);
      }
      if (c1 && !vowel1 && (c2 == 'e' || c2 == 'y')) return put("ей"_w1251, 1);
      return put("и"_w1251, 1);
  }
  return put("", 1);  // not reached: every letter has its case above
}

char* EnRuSmart(const char* source, char* target, std::size_t size, bool sized, short keepCase) {
  if (!source || !*source || !target) return target;
  if (sized && size == 0) return nullptr;
  const auto* s = reinterpret_cast<const unsigned char*>(source);
  Sink sink(target, size, sized);
  char step[kTranslitMaxOut + 1];
  for (std::size_t p = 0; s[p];) {
    int used = EnRuStep(s, p, step);
    // The first source letter of the step decides the case, and it must be read before p moves on.
    // A step that wrote nothing, such as a silent letter, has nothing to raise.
    if (keepCase && _isupper(s[p]) && step[0]) {
      step[0] = static_cast<char>(toruansiupper(static_cast<unsigned char>(step[0])));
      // In "XY" the X is followed by a capital, so its кс becomes КС. In "Xy" it becomes Кс.
      if (_isupper(s[p + 1]))
        for (char* o = step + 1; *o; ++o) *o = static_cast<char>(toruansiupper(static_cast<unsigned char>(*o)));
    }
    if (!sink.Put(step)) return sink.Finish(false);
    // A step never reads past the NUL, so it never consumes past it either.
    for (int k = 0; k < used && s[p]; ++k) ++p;
  }
  return sink.Finish(true);
}

// --- Keyboard layouts and look-alike letters ----------------------------------------

using zq::ByteMap;

// Lays N pairs over a start map. Bytes not named in `from` keep what the start map gave them,
// which is themselves by default. N must leave out the closing NUL.
template <std::size_t N>
consteval ByteMap Pairs(const char* from, const char* to, ByteMap map = zq::IdentityByteMap()) {
  for (std::size_t i = 0; i < N; ++i)
    map[static_cast<unsigned char>(from[i])] = static_cast<unsigned char>(to[i]);
  return map;
}

// Place i in this list and in kLatinKeys is the same key: й and q at 0. The small letters come
// first and the shifted row follows in the same order.
constexpr auto kRussianKeys = zq::W1251<"йцукенгшщзхъфывапролджэячсмитьбюёЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮЁ">;
constexpr std::string_view kLatinKeys =
    "qwertyuiop[]asdfghjkl;'zxcvbnm,.`"
    "QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>~";
// The first count includes the NUL of the literal and the second does not, so both lists hold 66
// keys.
static_assert(kRussianKeys.size() == 67 && kLatinKeys.size() == 66);

constexpr ByteMap kRussianKeyToLatin = Pairs<66>(kRussianKeys.data(), kLatinKeys.data());
constexpr ByteMap kLatinKeyToRussian = Pairs<66>(kLatinKeys.data(), kRussianKeys.data());

// The small and capital lists are kept apart because the shapes differ: и, д and п pair with u, g
// and n only as small letters, В and Н with B and H only as capitals.
constexpr auto kCyrLookAlikeLower = zq::W1251<"адеикмопрсух">;
constexpr auto kCyrLookAlikeUpper = zq::W1251<"АВЕКМНОРСУХ">;
constexpr std::string_view kLatLookAlikeLower = "ageukmonpcyx";
constexpr std::string_view kLatLookAlikeUpper = "ABEKMHOPCYX";
static_assert(kCyrLookAlikeLower.size() == 13 && kCyrLookAlikeUpper.size() == 12);
static_assert(zq::AllCyrillic(kCyrLookAlikeLower) && zq::AllCyrillic(kCyrLookAlikeUpper));

// The inner call builds the map of the small letters and the outer one adds the capitals to it.
// The counts 12 and 11 are the sizes asserted above without the NUL.
constexpr ByteMap kCyrToLatTwin =
    Pairs<11>(kCyrLookAlikeUpper.data(), kLatLookAlikeUpper.data(),
              Pairs<12>(kCyrLookAlikeLower.data(), kLatLookAlikeLower.data()));
constexpr ByteMap kLatToCyrTwin =
    Pairs<11>(kLatLookAlikeUpper.data(), kCyrLookAlikeUpper.data(),
              Pairs<12>(kLatLookAlikeLower.data(), kCyrLookAlikeLower.data()));

char* MapUntil(char* text, char stop, const ByteMap& map) {
  if (!text) return nullptr;
  // The stop character is compared before it is mapped, so it has to be given as it stands in the
  // text, and it is left unchanged.
  for (; *text && (stop == '\0' || *text != stop); ++text)
    *text = static_cast<char>(map[static_cast<unsigned char>(*text)]);
  return text;
}

}  // namespace

char* translitru(char ch, char* out) {
  unsigned char c = static_cast<unsigned char>(ch);
  // PutText needs a real string, so this relies on isruansiupper accepting no byte for which
  // LatinOfCapital has no entry.
  if (isruansiupper(c)) return PutText(out, LatinOfCapital(c));
  if (isruansilower(c)) {
    PutText(out, LatinOfCapital(toruansiupper(c)));
    for (char* o = out; *o; ++o) *o = static_cast<char>(__tolower(static_cast<unsigned char>(*o)));
    return out;
  }
  return PutOne(out, c);
}

char* translitenru(char ch, char* out) {
  unsigned char c = static_cast<unsigned char>(ch);
  // Raising the letter first lets one table serve both cases, and it is why the output is in
  // capitals.
  if (isruansilower(c)) c = toruansiupper(c);
  if (const char* latin = LatinOfCapital(c)) return PutText(out, latin);
  if (const char* sign = EnglishSign(c)) return PutText(out, sign);
  return PutOne(out, c);
}

char* translit(char ch, char* out, const char* pair, short) {
  // The order matters: a pair from Russian is settled first, then English into Russian, and
  // whatever is left goes through the letter scheme, a null pair included.
  if (zq::BeginsWithR(pair)) return translitru(ch, out);
  if (pair && IsEnglishPair(pair)) return translitenru(ch, out);
  return LatinToCyrillic(static_cast<unsigned char>(ch), out, pair);
}

char* strtransliterate(const char* source, char* target, const char* pair, short) {
  return Transliterate(source, target, 0, false, pair);
}

char* strtransliterate(const char* source, char* target, std::size_t targetSize, const char* pair, short) {
  return Transliterate(source, target, targetSize, true, pair);
}

char* xliteratr(char* target, const char* source, short lowerOthers) {
  return RuToLatin(target, 0, false, source, lowerOthers);
}

char* xliteratr(char* target, std::size_t targetSize, const char* source, short lowerOthers) {
  return RuToLatin(target, targetSize, true, source, lowerOthers);
}

char* strtransliterateenrusmart(const char* source, char* target, short keepCase) {
  return EnRuSmart(source, target, 0, false, keepCase);
}

char* strtransliterateenrusmart(const char* source, char* target, std::size_t targetSize, short keepCase) {
  return EnRuSmart(source, target, targetSize, true, keepCase);
}

// Source and target are the same buffer. Each byte gives one byte, so the length stays.
char* strlatcase(char* text) { return zq::MapText(text, text, kRussianKeyToLatin); }
char* strruscase(char* text) { return zq::MapText(text, text, kLatinKeyToRussian); }
char* strlat(char* text, char stop) { return MapUntil(text, stop, kCyrToLatTwin); }
char* strrus(char* text, char stop) { return MapUntil(text, stop, kLatToCyrTwin); }
