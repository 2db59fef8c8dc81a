// SCString against std::string: four strings that copy, share, lock and
// change each other in a sequence of operations the input chooses, each
// string beside a std::string that the model changes the same way. After
// every operation each string must hold exactly its model's bytes (NULs
// included) with a terminator after them, so a change that reached a
// string sharing the buffer, or a lost or extra byte, shows at once. Case
// mapping and the character tests follow the rules of the string's
// language, written here from the character tables.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/scramble.h"
#include "common/sc_string.h"
#include "fuzz/letters.h"
#include "fuzz/model_check.h"

namespace {

using zq_fuzz::Printable;

// Takes the length from the string itself, so bytes after an inner NUL reach the comparison with
// the model; building from the pointer alone would stop at the first NUL.
std::string Text(const SCString& s) {
  return std::string(static_cast<const char*>(s), static_cast<std::size_t>(s.GetLength()));
}

// The part a C function would see: "ab\0c" gives "ab". With no NUL, find returns npos and substr
// takes the whole text.
std::string CText(const std::string& s) { return s.substr(0, s.find('\0')); }

// Space and the codes 9 to 13, whatever the language; the no-break space 0xA0 of the Windows code
// pages does not count.
bool IsSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// --- the character tables of the languages ---------------------------------

enum class Rules { kLatin, kRussian, kOther };

// Picks the case table for a Windows language id. An id outside the four named here, 0 included,
// gets kOther, where only ASCII letters have case.
Rules RulesOf(int language) {
  if (language == 1031 || language == 1036) return Rules::kLatin;
  if (language == 1033 || language == 1049) return Rules::kRussian;
  return Rules::kOther;
}

using zq_fuzz::LatinCapital;
using zq_fuzz::LatinSmall;
using zq_fuzz::RussianCapital;
using zq_fuzz::RussianSmall;
bool Digit(unsigned char c) { return c >= '0' && c <= '9'; }

// Most pairs lie 0x20 apart, so the exceptions must come before the range. In kLatin 0xFF would
// otherwise turn into 0xDF, the sharp s, instead of 0x9F, and 0xF7 is the division sign, which has
// no capital. In kRussian the pair 0xB8 and 0xA8 is only 0x10 apart.
unsigned char Upper(Rules rules, unsigned char c) {
  switch (rules) {
    case Rules::kOther:
      return c >= 'a' && c <= 'z' ? c - 0x20 : c;
    case Rules::kLatin:
      if (c == 0x9C) return 0x8C;
      if (c == 0x9A) return 0x8A;
      if (c == 0x9E) return 0x8E;  // ž, as Unicode has it
      if (c == 0xFF) return 0x9F;
      return (c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) ? c - 0x20 : c;
    case Rules::kRussian:
      if (c == 0xFF) return 0xDF;
      if (c == 0xB8) return 0xA8;
      return (c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE) ? c - 0x20 : c;
  }
  return c;
}

// Undoes Upper for each letter that Upper changes, so the two tables must be edited together: 0xE9
// goes to 0xC9 and back. In kLatin 0xD7, the multiplication sign, stays as it is, like 0xF7 in
// Upper.
unsigned char Lower(Rules rules, unsigned char c) {
  switch (rules) {
    case Rules::kOther:
      return c >= 'A' && c <= 'Z' ? c + 0x20 : c;
    case Rules::kLatin:
      if (c == 0x9F) return 0xFF;
      if (c == 0x8C) return 0x9C;
      if (c == 0x8A) return 0x9A;
      if (c == 0x8E) return 0x9E;
      return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ? c + 0x20 : c;
    case Rules::kRussian:
      if (c == 0xDF) return 0xFF;
      if (c == 0xA8) return 0xB8;
      return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE) ? c + 0x20 : c;
  }
  return c;
}

// The character tests at an index: Russian and English strings take
// Cyrillic letters as well as the Latin ones.
int Test(const std::string& s, int i, Rules rules, bool (*russian)(unsigned char), bool (*latin)(unsigned char)) {
  // An index outside the text answers 0 instead of reading; operation 21 asks for -1 and for the
  // size on purpose.
  if (i < 0 || i >= static_cast<int>(s.size())) return 0;
  const auto c = static_cast<unsigned char>(s[i]);
  // The Latin test counts under all three rule sets, and the Cyrillic one is added for kRussian
  // only. The conditional covers the whole "or", so the result is exactly 1 or 0.
  return (rules == Rules::kRussian && russian(c)) || latin(c) ? 1 : 0;
}

// --- the model of the operations --------------------------------------------

std::string Mid(const std::string& s, int first, int count) {
  // A negative start moves to 0 without shortening the count: Mid("abcdef", -2, 3) gives "abc",
  // not "a". A count that runs past the end is cut by substr.
  first = std::max(first, 0);
  count = std::max(count, 0);
  if (first >= static_cast<int>(s.size())) return "";
  return s.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count));
}

// Scans the source and not the output, so inserted text is not searched again: "aaa" with "aa"
// replaced by "a" gives "aa". An empty old text has to return early, because it would match
// everywhere and i would stop advancing.
std::string ReplaceAll(const std::string& s, const std::string& old, const std::string& with) {
  if (old.empty()) return s;
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    if (s.compare(i, old.size(), old) == 0) {
      out += with;
      i += old.size();
    } else {
      out += s[i++];
    }
  }
  return out;
}

// Each byte is judged alone, and an empty replacement deletes it: "abc" with the set "ac" and "x"
// gives "xbx". A NUL is kept, since a set passed as a C string cannot name it.
std::string ReplaceOneOf(const std::string& s, const std::string& set, const std::string& with) {
  if (set.empty()) return s;
  std::string out;
  for (char c : s) out += c != '\0' && set.find(c) != std::string::npos ? with : std::string(1, c);
  return out;
}

// A run of spaces becomes one blank even at the ends, so nothing is trimmed: "\t a \n" gives " a
// ".
std::string OneSpace(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    if (IsSpace(static_cast<unsigned char>(s[i]))) {
      out += ' ';
      while (i < s.size() && IsSpace(static_cast<unsigned char>(s[i]))) ++i;
    } else {
      out += s[i++];
    }
  }
  return out;
}

// For a text of spaces only, i stops at the size, where substr is still allowed and gives an empty
// string.
std::string TrimLeft(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size() && IsSpace(static_cast<unsigned char>(s[i]))) ++i;
  return s.substr(i);
}

std::string TrimRight(std::string s) {
  while (!s.empty() && IsSpace(static_cast<unsigned char>(s.back()))) s.pop_back();
  return s;
}

// strcmp promises only the sign of its result, so comparisons are reduced to -1, 0 or 1 before
// they are matched.
int Sign(int v) { return (v > 0) - (v < 0); }

// Comparison as the C texts of both sides, byte by byte as unsigned.
int CompareC(const std::string& a, const std::string& b) { return Sign(std::strcmp(CText(a).c_str(), CText(b).c_str())); }

// --- the run -----------------------------------------------------------------

// A check of the run: the report (built only on failure) says which step.
#define CHECK(ok, what) ZQ_FUZZ_CHECK(ok, where_ + ": " + (what))

// Slot k of s_ and slot k of m_ must hold the same bytes between steps. The strings live through
// the whole run, so a buffer shared or locked in one step is still so when later steps change it.
class Run {
 public:
  explicit Run(FuzzedDataProvider& input) : in_(input) {}

  // One step draws an operation and its slots, applies it to the string and to the model, then
  // compares all the slots. A draw used by both sides is stored first, because drawing again would
  // give another value.
  void Step(int step) {
    // Appending a string to itself doubles it: long ones start over.
    for (int k = 0; k < kSlots; ++k) {
      // Both sides must be emptied together. A string of 1024 bytes may still double to 2048 in a
      // step, and the next step clears it; without the limit, 48 doublings would exhaust memory.
      if (m_[k].size() > 1024) {
        s_[k].Empty();
        m_[k].clear();
      }
    }
    // The upper bound must equal the last case label, or a new case would not be reached.
    const int op = in_.ConsumeIntegralInRange<int>(0, 21);
    // The two slots may be the same, which is how self-assignment and appending a string to itself
    // come up.
    const int i = Slot(), j = Slot();
    // Set before the operation runs, so that a check failing inside the switch already names this
    // step.
    where_ = "step " + std::to_string(step) + " op " + std::to_string(op) + " on " + std::to_string(i) + ", " +
             std::to_string(j);
    SCString& s = s_[i];
    std::string& m = m_[i];
    switch (op) {
      case 0: {  // bytes with NULs
        std::string b = in_.ConsumeRandomLengthString(40);
        s = SCString(b.data(), static_cast<int>(b.size()));
        m = b;
        break;
      }
      case 1: {
        std::string t = CString();
        if (in_.ConsumeBool()) {
          s = t.c_str();
        } else {
          // The temporary dies at the end of this branch, so s must keep the text alive on its own
          // afterwards.
          SCString made(t.c_str());
          s = made;
        }
        m = t;
        break;
      }
      case 2:
        s = s_[j];
        m = m_[j];
        break;
      case 3: {
        // Moving from the copy must leave s_[j] whole, even if the two shared a buffer; the check
        // after the switch compares that slot too.
        SCString copy(s_[j]);
        s = std::move(copy);
        m = m_[j];
        break;
      }
      case 4: {
        const int how = in_.ConsumeIntegralInRange<int>(0, 2);
        if (how == 0) {
          std::string t = CString();
          s += t.c_str();
          m += t;
        } else if (how == 1) {
          // Taken before either side changes, for the case of i equal to j: "ab" must become
          // "abab".
          const std::string other = m_[j];
          s += s_[j];
          m += other;
        } else {
          // The character may be NUL, which still has to lengthen the string by one byte.
          const char c = in_.ConsumeIntegral<char>();
          s += c;
          m += c;
        }
        break;
      }
      case 5: {
        const int how = in_.ConsumeIntegralInRange<int>(0, 4);
        const int k = Slot();
        const std::string t = CString();
        const char c = in_.ConsumeIntegral<char>();
        // The target slot may also be an operand, so the expected text is built from the models
        // while they hold their old values, and m takes it only after the switch.
        std::string want;
        switch (how) {
          case 0: s = s_[j] + s_[k]; want = m_[j] + m_[k]; break;
          case 1: s = s_[j] + t.c_str(); want = m_[j] + t; break;
          case 2: s = t.c_str() + s_[j]; want = t + m_[j]; break;
          case 3: s = s_[j] + c; want = m_[j] + c; break;
          default: s = c + s_[j]; want = c + m_[j]; break;
        }
        m = want;
        break;
      }
      case 6: {
        // The range goes below zero and past the end of short strings, so the limits of Mid, Left
        // and Right are met as well as ordinary cuts.
        const int a = in_.ConsumeIntegralInRange<int>(-3, 45), b = in_.ConsumeIntegralInRange<int>(-3, 45);
        const int n = static_cast<int>(m_[j].size());
        const int how = in_.ConsumeIntegralInRange<int>(0, 3);
        std::string want;
        switch (how) {
          case 0: s = s_[j].Mid(a, b); want = Mid(m_[j], a, b); break;
          // Without a count, Mid takes the rest. With n = 5 and a = 7 the count here is -2, and
          // the model gives an empty text.
          case 1: s = s_[j].Mid(a); want = Mid(m_[j], a, n - std::max(a, 0)); break;
          case 2: s = s_[j].Left(a); want = m_[j].substr(0, static_cast<std::size_t>(std::clamp(a, 0, n))); break;
          // With n = 5, a = 2 starts at index 3 and takes two characters; a = 45 is held to 5 and
          // takes the whole text, and a negative a takes nothing.
          default: s = s_[j].Right(a); want = m_[j].substr(static_cast<std::size_t>(n - std::clamp(a, 0, n))); break;
        }
        m = want;
        break;
      }
      case 7: {  // searches
        const char c = in_.ConsumeIntegral<char>();
        const std::string sub = CString(), set = CString();
        // Turns the "not found" of std::string into the -1 that the string's searches return.
        auto index = [](std::size_t at) { return at == std::string::npos ? -1 : static_cast<int>(at); };
        CHECK(s.Find(c) == index(m.find(c)), "Find of a character");
        CHECK(s.ReverseFind(c) == index(m.rfind(c)), "ReverseFind");
        // The model searches all its bytes, so a match behind an inner NUL counts, and an empty
        // text is found at 0.
        CHECK(s.Find(sub.c_str()) == index(m.find(sub)), "Find of " + Printable(sub));
        std::size_t one = std::string::npos;
        for (std::size_t k = 0; k < m.size() && one == std::string::npos; ++k)
          if (m[k] != '\0' && set.find(m[k]) != std::string::npos) one = k;
        CHECK(s.FindOneOf(set.c_str()) == index(one), "FindOneOf " + Printable(set));
        break;
      }
      case 8: {
        const std::string t = CString();
        const int pos = in_.ConsumeIntegralInRange<int>(-2, 42);
        SCString result = in_.ConsumeBool() ? s.Insert(t.c_str(), pos) : s.Insert(pos, t.c_str());
        // A position equal to the size appends. One outside 0 to the size leaves the text
        // unchanged, and the call must still return it.
        if (pos >= 0 && pos <= static_cast<int>(m.size())) m.insert(static_cast<std::size_t>(pos), t);
        CHECK(Text(result) == m, "Insert returns the new value");
        break;
      }
      case 9: {
        const std::string a = CString(), b = CString();
        const char c = in_.ConsumeIntegral<char>(), d = in_.ConsumeIntegral<char>();
        // A NUL character stands for an empty text. As the one to replace it matches nothing; as
        // the replacement it deletes, so 'a' to NUL turns "banana" into "bnn".
        const std::string cs = c ? std::string(1, c) : "", ds = d ? std::string(1, d) : "";
        SCString result;
        switch (in_.ConsumeIntegralInRange<int>(0, 5)) {
          case 0: result = s.Replace(a.c_str(), b.c_str()); m = ReplaceAll(m, a, b); break;
          case 1: result = s.Replace(c, d); m = ReplaceAll(m, cs, ds); break;
          case 2: result = s.Replace(a.c_str(), d); m = ReplaceAll(m, a, ds); break;
          case 3: result = s.Replace(c, b.c_str()); m = ReplaceAll(m, cs, b); break;
          case 4: result = s.ReplaceOneOf(a.c_str(), b.c_str()); m = ReplaceOneOf(m, a, b); break;
          default: result = s.ReplaceOneOf(a.c_str(), d); m = ReplaceOneOf(m, a, ds); break;
        }
        CHECK(Text(result) == m, "Replace returns the new value");
        break;
      }
      case 10:
        switch (in_.ConsumeIntegralInRange<int>(0, 4)) {
          case 0: s.MakeReverse(); std::reverse(m.begin(), m.end()); break;
          case 1: s.TrimLeft(); m = TrimLeft(m); break;
          case 2: s.TrimRight(); m = TrimRight(m); break;
          case 3: s.Trim(); m = TrimRight(TrimLeft(m)); break;
          default: {
            SCString result = s.MakeOneSpace();
            m = OneSpace(m);
            CHECK(Text(result) == m, "MakeOneSpace returns the new value");
          }
        }
        break;
      case 11:
        // On an empty model size() - 1 would wrap round to a huge index. Setting a NUL keeps the
        // length, since it is an ordinary byte here.
        if (!m.empty()) {
          const auto k = in_.ConsumeIntegralInRange<std::size_t>(0, m.size() - 1);
          const char c = in_.ConsumeIntegral<char>();
          s.SetAt(static_cast<int>(k), c);
          m[k] = c;
        }
        break;
      case 12: {  // write through the buffer
        const int n = in_.ConsumeIntegralInRange<int>(0, 48);
        // At most n bytes, so the copies below fit in the room that was asked for.
        const std::string b = in_.ConsumeRandomLengthString(static_cast<std::size_t>(n));
        const int how = in_.ConsumeIntegralInRange<int>(0, 2);
        char* p = how == 2 ? s.GetBufferSetLength(n) : s.GetBuffer(n);
        // The room must cover the old text as well as n, because asking for a smaller buffer does
        // not shorten the string.
        CHECK(s.GetAllocLength() >= std::max<int>(n, static_cast<int>(m.size())), "GetBuffer gave less room");
        if (how == 2) {
          // The old text stays in front; what lies past it is unknown.
          std::fill(p + std::min<int>(n, static_cast<int>(m.size())), p + n, 'z');
          // Has to follow the fill, which reads the old length from m. With "abc" and n = 5 both
          // sides become "abczz"; with n = 2 the fill is empty and both become "ab". The bytes of
          // b then overwrite the front.
          m.resize(static_cast<std::size_t>(n), 'z');
          std::memcpy(p, b.data(), b.size());
          m.replace(0, b.size(), b);
        } else {
          std::memcpy(p, b.data(), b.size());
          if (how == 0) {
            // With an explicit length the NULs inside b stay part of the text.
            s.ReleaseBuffer(static_cast<int>(b.size()));
            m = b;
          } else {
            // An allocation of 0 means that n was 0 and the text empty, so b is empty too and
            // there is no terminator to write.
            if (s.GetAllocLength() > 0) p[b.size()] = '\0';  // never into the shared empty text
            s.ReleaseBuffer(-1);
            // The -1 makes the string measure itself up to the first NUL, so "a\0b" leaves only
            // "a".
            m = CText(b);
          }
        }
        break;
      }
      case 13:
        if (in_.ConsumeBool()) {
          // The lock outlasts this step, as unlocking is a separate draw: later steps copy and
          // change a string that is still locked. A write through p must reach this slot alone.
          char* p = s.LockBuffer();
          if (!m.empty()) {
            const auto k = in_.ConsumeIntegralInRange<std::size_t>(0, m.size() - 1);
            p[k] = in_.ConsumeIntegral<char>();
            m[k] = p[k];
          }
        } else {
          // May also run on a string that was not locked, and must then leave its text alone.
          s.UnlockBuffer();
        }
        break;
      case 14:
        if (in_.ConsumeBool()) {
          s.Empty();
          m.clear();
        } else {
          // The model is left as it is: giving up spare room must not alter the text.
          s.FreeExtra();
          CHECK(s.GetAllocLength() == s.GetLength(), "FreeExtra left room");
        }
        break;
      case 15: {  // comparisons and ending tests
        const std::string t = CString();
        CHECK(Sign(s.Compare(t.c_str())) == CompareC(m, t), "Compare with " + Printable(t));
        // The operators stop at the first NUL, so "a\0b" and "a\0c" count as equal although their
        // bytes differ.
        CHECK((s == s_[j]) == (CompareC(m, m_[j]) == 0) && (s < s_[j]) == (CompareC(m, m_[j]) < 0) &&
                  (t.c_str() >= s) == (CompareC(t, m) >= 0),
              "comparison operators");
        // Unlike the comparisons, these two look at all the bytes: "ab\0cd" ends with "cd". An
        // empty text is found at both ends.
        auto starts = [&](const std::string& p) { return p.size() <= m.size() && m.compare(0, p.size(), p) == 0; };
        auto ends = [](const std::string& text, const std::string& e) {
          return e.size() <= text.size() && text.compare(text.size() - e.size(), e.size(), e) == 0;
        };
        CHECK(s.StartsWith(t.c_str()) == starts(t) && s.EndsWith(t.c_str()) == ends(m, t) &&
                  s.IsFlex(t.c_str()) == ends(m, t),
              "StartsWith/EndsWith " + Printable(t));
        if (!m.empty()) {
          const int n = in_.ConsumeIntegralInRange<int>(0, static_cast<int>(m.size()));
          // Here the ending is sought in the first n characters: for "tables" and n = 5 the text
          // tested is "table", which ends in "le".
          CHECK(s.IsFlex(n, t.c_str()) == ends(m.substr(0, static_cast<std::size_t>(n)), t), "IsFlex(n)");
        }
        break;
      }
      case 16: {
        int pos = in_.ConsumeIntegralInRange<int>(-2, 42);
        const char esc = in_.ConsumeIntegral<char>();
        // The expected value when the delimiter at pos has no partner: the whole text, with pos
        // unmoved.
        std::string want = m;
        int wantPos = pos;
        if (pos < 0 || pos >= static_cast<int>(m.size())) {
          want.clear();
        } else {
          // Searches from the end for the last repeat of the character at pos that does not follow
          // esc. With esc '#', "|a|b" from 0 gives "a" and moves pos to 2, while in "|a#|" the
          // second bar is skipped and the whole text comes back. As k stays above pos, k - 1 is a
          // valid index.
          for (int k = static_cast<int>(m.size()) - 1; k > pos; --k) {
            if (m[k] == m[pos] && m[k - 1] != esc) {
              want = m.substr(static_cast<std::size_t>(pos) + 1, static_cast<std::size_t>(k - pos - 1));
              wantPos = k;
              break;
            }
          }
        }
        // The call changes pos, so the check compares it afterwards with the place of the closing
        // delimiter.
        SCString inside = s.GetInside(pos, esc);
        CHECK(Text(inside) == want && pos == wantPos, "GetInside gave " + Printable(Text(inside)));
        break;
      }
      case 17: {
        const std::string set = CString();
        // A NUL counts as outside the set: it ends the including span, but the excluding span runs
        // over it. For "aab\0c" the set "a" gives in = 2, and the set "c" gives out = 4.
        std::size_t in = 0, out = 0;
        while (in < m.size() && m[in] != '\0' && set.find(m[in]) != std::string::npos) ++in;
        while (out < m.size() && !(m[out] != '\0' && set.find(m[out]) != std::string::npos)) ++out;
        CHECK(Text(s.SpanIncluding(set.c_str())) == m.substr(0, in) &&
                  Text(s.SpanExcluding(set.c_str())) == m.substr(0, out),
              "spans of " + Printable(set));
        break;
      }
      case 18:
        s.Code();
        // A byte equal to the key becomes NUL and must still count in the length. The same
        // exclusive-or applied again restores the text.
        for (char& c : m) c = static_cast<char>(static_cast<unsigned char>(c) ^ zq::kScrambleKey);
        if (in_.ConsumeBool()) {
          s.DeCode();
          for (char& c : m) c = static_cast<char>(static_cast<unsigned char>(c) ^ zq::kScrambleKey);
        }
        break;
      case 19: {
        const std::string t = CString();
        const int n = in_.ConsumeIntegral<int>();
        // The arguments may be this very string.
        const bool self = in_.ConsumeBool();
        // %s reads up to the first NUL. With "ab\0c" as its own argument and n = -7 the result is
        // "ab[-7]", so the old text must be read before it is overwritten.
        const std::string arg = self ? CText(m) : t;
        char expect[64];
        std::snprintf(expect, sizeof expect, "[%d]", n);
        s.Format("%s%s", self ? static_cast<const char*>(s) : t.c_str(), expect);
        m = arg + expect;
        break;
      }
      case 20: {
        static constexpr std::array<int, 6> kLanguages = {0, 1031, 1033, 1036, 1049, 777};
        const int language = kLanguages[in_.ConsumeIntegralInRange<std::size_t>(0, kLanguages.size() - 1)];
        s.SetLanguage(language);
        // Taken from what the string reports and not from the id just passed, so the model follows
        // the language the string really uses.
        const Rules rules = RulesOf(s.GetLanguage());
        const int how = in_.ConsumeIntegralInRange<int>(0, 3);
        if (how == 0) {
          s.MakeUpper();
          for (char& c : m) c = static_cast<char>(Upper(rules, static_cast<unsigned char>(c)));
        } else if (how == 1) {
          s.MakeLower();
          for (char& c : m) c = static_cast<char>(Lower(rules, static_cast<unsigned char>(c)));
        } else if (!m.empty()) {
          // One character by the rules of Windows-1252 unless Russian.
          const Rules one = rules == Rules::kRussian ? Rules::kRussian : Rules::kLatin;
          const auto k = in_.ConsumeIntegralInRange<std::size_t>(0, m.size() - 1);
          auto& c = reinterpret_cast<unsigned char&>(m[k]);
          // A single character can differ from the whole-string mapping: under kOther, MakeUpper
          // leaves 0xE9 alone while ToUpper makes it 0xC9. c refers into m, so assigning to it
          // updates the model.
          if (how == 2) {
            s.ToUpper(static_cast<int>(k));
            c = Upper(one, c);
          } else {
            s.ToLower(static_cast<int>(k));
            c = Lower(one, c);
          }
        }
        break;
      }
      case 21: {
        // Includes the index just before the text and the one just after it, where the four letter
        // tests must answer 0.
        const int k = in_.ConsumeIntegralInRange<int>(-1, static_cast<int>(m.size()));
        const Rules rules = RulesOf(s.GetLanguage());
        // The plus turns a lambda without captures into the plain function pointer that Test
        // takes.
        auto latinAlpha = +[](unsigned char c) { return zq_fuzz::LatinLetter(c); };
        auto russianAlpha = +[](unsigned char c) { return zq_fuzz::RussianLetter(c); };
        auto latinAlnum = +[](unsigned char c) { return zq_fuzz::LatinLetter(c) || Digit(c); };
        auto russianAlnum = +[](unsigned char c) { return zq_fuzz::RussianLetter(c) || Digit(c); };
        CHECK(s.IsAlpha(k) == Test(m, k, rules, russianAlpha, latinAlpha) &&
                  s.IsAlphaNum(k) == Test(m, k, rules, russianAlnum, latinAlnum) &&
                  s.IsUpper(k) == Test(m, k, rules, RussianCapital, LatinCapital) &&
                  s.IsLower(k) == Test(m, k, rules, RussianSmall, LatinSmall),
              "character tests at " + std::to_string(k) + " language " + std::to_string(s.GetLanguage()));
        // These two are asked only inside the text, and any nonzero answer counts as true. They do
        // not depend on the language.
        if (k >= 0 && k < static_cast<int>(m.size())) {
          const auto c = static_cast<unsigned char>(m[k]);
          CHECK((s.IsSpace(k) != 0) == IsSpace(c) && (s.IsDigit(k) != 0) == Digit(c), "IsSpace/IsDigit");
        }
        break;
      }
    }
    for (int k = 0; k < kSlots; ++k) {
      // Reading at the length itself is meant: that is where the terminator must stand.
      CHECK(Text(s_[k]) == m_[k] && s_[k][s_[k].GetLength()] == '\0',
            "string " + std::to_string(k) + " holds " + Printable(Text(s_[k])) + ", the model " + Printable(m_[k]));
      // Emptiness goes by the byte count, so a string holding a single NUL is not empty.
      CHECK(s_[k].GetLength() <= s_[k].GetAllocLength() && (s_[k].IsEmpty() != 0) == m_[k].empty(),
            "string " + std::to_string(k) + " length");
    }
  }

 private:
  static constexpr int kSlots = 4;

  int Slot() { return in_.ConsumeIntegralInRange<int>(0, kSlots - 1); }
  // Cut at the first NUL, so the c_str() given to the string and the text given to the model are
  // the same; the result is often empty.
  std::string CString() { return CText(in_.ConsumeRandomLengthString(12)); }

  // The caller's provider and not a copy, so the loop outside sees the bytes that the steps use
  // up.
  FuzzedDataProvider& in_;
  std::array<SCString, kSlots> s_;
  std::array<std::string, kSlots> m_;
  std::string where_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  Run run(input);
  // Ends when the input is used up, or after 48 steps. The strings are new for each input, so a
  // failure can be repeated from its bytes alone.
  for (int step = 0; step < 48 && input.remaining_bytes() > 0; ++step) run.Step(step);
  return 0;
}
