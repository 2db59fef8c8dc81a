/*
 * Takes a dictionary entry apart into the text buffers of an editing form and puts it together
 * again. The text before the last '*' is the headword, the letter after it is the class, and the
 * body holds parts that each begin with a class letter, with a remainder after a backslash.
 * SplitEntry walks the body, files each part under its word group in a Parts record and copies
 * that out; MergeEntry writes back just the letters, dots and closing marks that the walk needs to
 * find the parts. Further functions cut the first translation off a list in place and test the
 * spelling of a headword. Output goes to the caller's buffers, cut to their sizes, and a null
 * output is passed over.
 */
#include "engine/dictools/entry_parts.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "common/char_class.h"
#include "common/translit.h"
#include "dictionary/dic_entry_text.h"
#include "dictionary/dic_word_char.h"

namespace {

// Several class letters share one group, and SplitEntry keeps one text for each of noun,
// adjective, adverb and verb. Rest stands for the backslash; Combination and Other both end up in
// the "o" part.
enum class Group { Noun, Adjective, Adverb, Verb, Combination, Rest, Other };

constexpr unsigned char kUnknownCapital = 0xC9;  // the class byte of an unknown capitalised word

Group GroupOf(unsigned char c) {
  if (c == 'N' || c == 'n' || c == '#' || c == kUnknownCapital) return Group::Noun;
  if (c == 'A' || c == 'a') return Group::Adjective;
  if (c == 'D' || c == 'd') return Group::Adverb;
  // strchr also finds the closing zero of its string, so a zero class has to be kept out first or
  // it would count as a verb.
  if (c != '\0' && std::strchr("EGUVXYZeghvz", c) != nullptr) return Group::Verb;
  if (c == 'W' || c == 'w' || c == '$') return Group::Combination;
  if (c == '\\') return Group::Rest;
  return Group::Other;
}

// Whether the body is divided into parts or handed over whole. Mode -1 divides every class not
// refused by the first test, mode 2 only N, V and A. In other modes the list depends on the
// language: small 'a' is divided only for R, small 'd' only for the others. W and w stand in both
// lists but are already refused above.
bool IsSplit(unsigned char c, short lang, short mode) {
  if (c == '\0' || std::strchr("Ww$=&?", c) != nullptr) return false;
  if (mode == -1) return true;
  if (mode == 2) return c == 'N' || c == 'V' || c == 'A';
  return std::strchr(lang == 'R' ? "NnVvAaDEGWwZz#" : "NnVvADEGWwZzd#", c) != nullptr;
}

bool IsRu(unsigned char c) { return isruansialpha(c) != 0; }
bool IsLatinLower(unsigned char c) { return c >= 'a' && c <= 'z'; }
bool IsLatin(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Copies text into a buffer of `size` bytes, cut to fit; nothing without a
// buffer.
void Put(char* out, std::size_t size, const std::string& text) {
  if (out == nullptr || size == 0) return;
  // One byte is kept for the closing zero: "abcd" into a buffer of 4 becomes "abc", without notice
  // to the caller.
  const std::size_t n = text.size() < size ? text.size() : size - 1;
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

void PutClass(char* out, char c) { Put(out, zq::kEntryClassSize, std::string(1, c)); }

// Where the part that starts at `text` ends: the next character that cannot
// stand in a translation of the language.
std::size_t FindNextClassPart(short lang, const std::string& text, std::size_t from) {
  // A 'W' anywhere from here on changes the meaning of '/': it then ends a part, where otherwise
  // it is ordinary text of the translation.
  const bool holdsW = text.find('W', from) != std::string::npos;
  for (std::size_t i = from; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '{' || c == '[') {
      // A group in braces or brackets is jumped over whole, so capitals inside it are not taken
      // for class letters. A group that is never closed takes the rest of the text with it.
      const std::size_t close = text.find(c == '{' ? '}' : ']', i);
      if (close == std::string::npos) return text.size();
      i = close;
      continue;
    }
    // Translations out of Russian are in small Latin letters, so a Latin capital ends the part;
    // for other languages Cyrillic of either case belongs to the translation and any Latin letter
    // ends it.
    const bool letter = lang == 'R' ? IsLatinLower(c) : IsRu(c);
    if (letter || (c >= '0' && c <= '9') || c == ' ' || std::strchr(";|=%\"'&$-().", c) != nullptr) continue;
    if (c == '/' && !holdsW) continue;
    return i;
  }
  return text.size();
}

struct Parts {
  std::string labels, v, n, a, d, o, rest;
  char vc = 0, nc = 0, ac = 0, dc = 0, oc = 0;
};

// Files one part under its group. Out of Russian the exact class letter is kept; otherwise it is
// folded to N, A, D or V, so a part of class Z is reported as V. A second part of the same named
// group replaces the first.
void Assign(Parts& p, short lang, unsigned char cls, const std::string& text) {
  const bool r = lang == 'R';
  switch (GroupOf(cls)) {
    case Group::Noun:
      p.n = text;
      p.nc = r ? static_cast<char>(cls) : 'N';
      break;
    case Group::Adjective:
      p.a = text;
      p.ac = r ? static_cast<char>(cls) : 'A';
      break;
    case Group::Adverb:
      p.d = text;
      p.dc = r ? static_cast<char>(cls) : 'D';
      break;
    case Group::Verb:
      p.v = text;
      p.vc = r ? static_cast<char>(cls) : 'V';
      break;
    case Group::Rest:
      p.rest = text;
      break;
    default:
      // Parts outside the named groups share one text. The first gives the class, and each later
      // one is added with its letter in front: class C with "ab", then class F with "cd", gives
      // class C and the text "abFcd".
      if (p.oc == 0)
        p.oc = static_cast<char>(cls);
      else
        p.o += static_cast<char>(cls);
      p.o += text;
      break;
  }
}

}  // namespace

// Traced for language R in mode 0, "x*VrunNrace\note" gives head "x", class V, verb "run", noun
// "race" and rest "note". In mode 2 the body is not divided into parts: only headword, class,
// labels and rest are filled. A null entry leaves all outputs as they were, and an entry without
// '*' sets the head alone.
void SplitEntry(short lang, short mode, const char* entry, std::size_t textSize, char* head, char* cls, char* labels,
                char* v_cls, char* v_text, char* n_cls, char* n_text, char* a_cls, char* a_text, char* d_cls,
                char* d_text, char* o_cls, char* o_text, char* rest) {
  if (entry == nullptr) return;
  const std::string text(entry);
  // The last '*' is the one that counts, so a headword may contain others.
  const std::size_t star = text.rfind('*');
  if (star == std::string::npos) {
    Put(head, textSize, text);
    return;
  }
  Put(head, textSize, text.substr(0, star));
  if (star + 1 >= text.size()) {
    PutClass(cls, '?');
    return;
  }
  unsigned char letter = static_cast<unsigned char>(text[star + 1]);
  PutClass(cls, static_cast<char>(letter));
  std::string body = text.substr(star + 2);
  // An undivided entry goes out under its own class in the "o" buffers. This returns before the
  // clearing below, so the part buffers not written here keep what the caller had in them.
  if (!IsSplit(letter, lang, mode)) {
    const std::size_t slash = text.find('\\');
    if (slash != std::string::npos) Put(rest, textSize, text.substr(slash + 1));
    PutClass(o_cls, static_cast<char>(letter));
    Put(o_text, textSize, body);
    return;
  }
  for (char* out : {labels, v_text, n_text, a_text, d_text, o_text, rest}) Put(out, textSize, "");
  for (char* out : {v_cls, n_cls, a_cls, d_cls, o_cls}) Put(out, zq::kEntryClassSize, "");

  Parts p;
  const bool beginsW = !body.empty() && body[0] == 'W';
  // A 'W' in front means that the real class letter of the first part is the one after it; both
  // are taken off the body.
  if (beginsW && body.size() > 1) {
    letter = static_cast<unsigned char>(body[1]);
    body.erase(0, 2);
  }
  // A class letter right after the class letter starts the first part.
  const bool firstIsLetter = !body.empty() && IsLatin(static_cast<unsigned char>(body[0]));
  std::size_t pos = 0;
  // Decides whose letter classes the first part. Normally it is the entry's own; only in a
  // language other than R, outside mode 2, does a Latin letter at the start of the body take its
  // place.
  if (lang == 'R' || mode == 2 || !firstIsLetter || beginsW) {
    if (!beginsW && lang != 'R') {
      const Group g = GroupOf(letter);
      const char byGroup = g == Group::Verb ? 'V' : g == Group::Noun ? 'N' : g == Group::Adjective ? 'A' : g == Group::Adverb ? 'D' : 0;
      if (byGroup != 0) letter = static_cast<unsigned char>(byGroup);
    }
    if (mode == 2) {
      // The grammar pages show the headword as the group's text.
      const std::string h = text.substr(0, star);
      switch (GroupOf(letter)) {
        case Group::Verb: Put(v_text, textSize, h); PutClass(v_cls, 'V'); break;
        case Group::Noun: Put(n_text, textSize, h); PutClass(n_cls, 'N'); break;
        case Group::Adjective: Put(a_text, textSize, h); PutClass(a_cls, 'A'); break;
        case Group::Adverb: Put(d_text, textSize, h); PutClass(d_cls, 'D'); break;
        default: break;
      }
    }
    if (body.empty()) return;
    const unsigned char c0 = static_cast<unsigned char>(body[0]);
    // Labels normally need their '['. In mode 2 they may come without it, since a body that begins
    // with neither Cyrillic nor a backslash is read as labels: "x*Nabc\def" gives labels "[abc]"
    // and rest "def".
    if (c0 != '\\' && (c0 == '[' || (mode == 2 && !IsRu(c0)))) {
      std::size_t end = 0;
      while (end < body.size() && body[end] != '\\' && body[end] != ']') ++end;
      const bool closed = end < body.size() && body[end] == ']';
      std::string group = body.substr(0, closed ? end + 1 : end);
      if (group.empty() || group[0] != '[') group.insert(group.begin(), '[');
      if (group.back() != ']') group.push_back(']');
      Put(labels, textSize, group);
      body.erase(0, closed ? end + 1 : end);
      if (body.empty()) return;
      if (mode == 2 && body[0] == '\\') {
        Put(rest, textSize, body.substr(1));
        return;
      }
    }
  } else {
    letter = static_cast<unsigned char>(body[0]);
    pos = 1;
  }
  if (mode == 2 && pos < body.size() && body[pos] == '\\') {
    Put(rest, textSize, body.substr(pos + 1));
    return;
  }
  if (mode == 2) return;

  // The parts, each from its class letter to the next.
  for (;;) {
    // A dot after a class letter only sets it off from the text; MergeEntry writes it, and it is
    // dropped here.
    if (pos < body.size() && body[pos] == '.') ++pos;
    if (letter == '\\') {
      p.rest = body.substr(pos);
      break;
    }
    std::size_t end;
    // A part of class '#' runs to the next '#', whatever capitals lie between, or to the end of
    // the body without one.
    if (letter == '#') {
      end = body.find('#', pos);
      if (end == std::string::npos) end = body.size();
    } else if (pos < body.size() && body[pos] == 'W') {
      // A part that begins with 'W' may contain class letters, so only a '/' ends it, and not one
      // followed by ';'. Without such a '/' it runs to the backslash or the end; npos is the
      // largest value, so min then picks the size.
      end = body.find('/', pos);
      while (end != std::string::npos && end + 1 < body.size() && body[end + 1] == ';') end = body.find('/', end + 1);
      if (end == std::string::npos) end = std::min(body.find('\\', pos), body.size());
    } else {
      end = FindNextClassPart(lang, body, pos);
    }
    std::string part = body.substr(pos, end - pos);
    if (!part.empty() && part.back() == '/') part.pop_back();  // the '/' between parts
    Assign(p, lang, letter, part);
    if (end >= body.size()) break;
    pos = end;
    // Steps over the mark that closed the part, so that the next character read is a class letter.
    if (body[pos] == '/' || (letter == '#' && body[pos] == '#')) ++pos;
    // As at the start of the body, a 'W' may stand before the class letter of a later part.
    if (pos < body.size() && body[pos] == 'W' && pos + 1 < body.size()) ++pos;
    if (pos >= body.size()) break;
    letter = static_cast<unsigned char>(body[pos]);
    ++pos;
  }
  Put(labels, textSize, p.labels.empty() ? std::string(labels != nullptr ? labels : "") : p.labels);
  Put(v_text, textSize, p.v.empty() && v_text != nullptr ? std::string(v_text) : p.v);
  Put(n_text, textSize, p.n.empty() && n_text != nullptr ? std::string(n_text) : p.n);
  Put(a_text, textSize, p.a);
  Put(d_text, textSize, p.d);
  Put(o_text, textSize, p.o);
  Put(rest, textSize, p.rest);
  // Classes are written only for groups that were met; the others stay empty from the clearing
  // above.
  if (p.vc != 0) PutClass(v_cls, p.vc);
  if (p.nc != 0) PutClass(n_cls, p.nc);
  if (p.ac != 0) PutClass(a_cls, p.ac);
  if (p.dc != 0) PutClass(d_cls, p.dc);
  if (p.oc != 0) PutClass(o_cls, p.oc);
}

// The reverse of SplitEntry: head "x", class V, verb "run", noun "race" of class N and rest "note"
// give "x*VrunNrace\note" for language R in mode 0. Parts are written in the order verb, noun,
// adjective, other, adverb. In mode 2 head and cls are outputs too, and no parts are written.
void MergeEntry(short lang, short mode, char* entry, std::size_t entrySize, char* head, char* cls,
                const char* labels, const char* v_cls, const char* v_text, const char* n_cls, const char* n_text,
                const char* a_cls, const char* a_text, const char* d_cls, const char* d_text, const char* o_cls,
                const char* o_text, const char* rest) {
  if (entry == nullptr || entrySize == 0) return;
  auto s = [](const char* t) { return std::string(t != nullptr ? t : ""); };
  auto c = [](const char* t) { return t != nullptr ? t[0] : '\0'; };
  const std::string v = s(v_text), n = s(n_text), a = s(a_text), d = s(d_text), o = s(o_text);
  if (mode == 2) {
    // The first present part gives the headword and class.
    const std::pair<const std::string*, const char*> order[] = {{&n, n_cls}, {&v, v_cls}, {&a, a_cls}, {&d, d_cls}};
    // The order is noun, verb, adjective, adverb. A part without a class counts as N, and if all
    // four are empty the caller's head and class stand. The head buffer must hold
    // kEntryPartTextSize bytes, as no size is passed for it.
    for (const auto& [t, k] : order)
      if (!t->empty()) {
        Put(head, zq::kEntryPartTextSize, *t);
        Put(cls, zq::kEntryClassSize, std::string(1, c(k) != 0 ? c(k) : 'N'));
        break;
      }
  }
  const char klass = c(cls);
  // Combinations are not merged; the caller's entry stays as it was.
  if (klass == 'W' || klass == 'w') return;
  std::string out = s(head) + "*" + std::string(klass != 0 ? 1 : 0, klass);
  const std::string lab = s(labels);
  if (!lab.empty()) {
    // In mode 2 the '[' is left off labels that do not begin with Cyrillic, because SplitEntry
    // recognises them without it: "abc" is written "abc]" and read back as "[abc]".
    const bool addOpen = lab[0] != '[' && (mode != 2 || IsRu(static_cast<unsigned char>(lab[0])));
    out += (addOpen ? "[" : "") + lab + (lab.back() != ']' ? "]" : "");
  }
  if (mode != 2) {
    // A trial joining of the parts, used only for searching: a class letter found in it tells the
    // steps below that the part's letter has to be written out.
    std::string joined = v;
    if (!n.empty()) joined += (joined.empty() ? "" : std::string(1, c(n_cls))) + n;
    if (!a.empty()) joined += (joined.empty() ? "" : std::string(1, c(a_cls))) + a;
    if (!o.empty()) joined += std::string(1, c(o_cls)) + o;
    if (!d.empty()) joined += std::string(1, c(d_cls)) + d;
    const bool notR = lang != 'R';
    // Outside R a single '{' in any part makes every letter be written, with a dot after it in the
    // verb, noun, adjective and adverb parts.
    const bool brace = notR && joined.find('{') != std::string::npos;
    auto has = [&](const std::string& t, const char* what) { return t.find(what) != std::string::npos; };
    const bool verbClass = klass != 0 && std::strchr("VvZzGEeh", klass) != nullptr;
    if (verbClass || !v.empty()) {
      const bool write = brace || has(v, "W") || has(joined, "V.") || has(joined, "v.") || has(joined, "V") ||
                         (notR && has(joined, "v"));
      if (write) out += brace ? std::string("V.") : std::string(1, c(v_cls) != 0 ? c(v_cls) : 'V');
      out += v;
      // SplitEntry reads a part that begins with 'W' up to a '/', so the mark is added here and
      // after the other parts.
      if (has(v, "W")) out += '/';
    }
    if (!n.empty()) {
      const char nc = c(n_cls) != 0 ? c(n_cls) : 'N';
      // The dot is added when the verb text already contains the noun's letter.
      const bool dot = brace || has(v, "N.") || has(v, "n.") || has(v, "N") || (notR && has(v, "n"));
      const bool write = brace || (nc != 'N' && nc != 'n' && nc != '#') || has(n, "W") || has(joined, "N.") ||
                         has(joined, "n.") || has(joined, "N") || (notR && has(joined, "n"));
      if (write) {
        out += nc;
        if (dot) out += '.';
      }
      out += n;
      if (nc == '#')
        out += '#';
      else if (has(n, "W"))
        out += '/';
    }
    if (!a.empty()) {
      const char ac = c(a_cls) != 0 ? c(a_cls) : 'A';
      const bool dot = brace || has(v, "A.") || has(v, "A") || has(n, "A.") || has(n, "A");
      const bool write = brace || !v.empty() || !n.empty() || (ac != 'A' && ac != 'a') || has(a, "W") ||
                         has(joined, "A.") || has(joined, "A");
      if (write) {
        out += ac;
        if (dot) out += '.';
      }
      out += a;
      if (has(a, "W")) out += '/';
    }
    if (!o.empty()) {
      const char oc = c(o_cls);
      // The search starts at 1 because, when this is the only part, its own class letter stands at
      // 0 of the joined text and would always be found.
      const bool write = brace || !v.empty() || !n.empty() || !a.empty() || oc != klass || has(o, "W") ||
                         (oc != 0 && joined.find(oc, 1) != std::string::npos);
      if (write && oc != 0) {
        out += oc;
        if (brace && (o_cls == nullptr || o_cls[1] != '.')) out += '.';
      }
      out += o;
      if (oc == '#')
        out += '#';
      else if (has(o, "W"))
        out += '/';
    }
    if (!d.empty()) {
      const char dc = c(d_cls) != 0 ? c(d_cls) : 'D';
      const bool dot = brace || has(v, "D") || has(n, "D") || has(a, "D");
      const bool write = brace || dc != 'D' || !v.empty() || !n.empty() || !a.empty() || has(d, "W") ||
                         joined.find('D', 1) != std::string::npos;
      if (write) {
        out += dc;
        if (dot) out += '.';
      }
      out += d;
      if (has(d, "W")) out += '/';
    }
  }
  const std::string r = s(rest);
  // The backslash is put in once, whether or not the caller's rest brings its own. Reading the
  // last character needs no test, as the text holds at least the '*'.
  if (!r.empty() && out.back() != '\\' && r[0] != '\\') out += '\\';
  out += r;
  // A closing mark at the very end separates nothing, and SplitEntry takes the end of the body in
  // its place. An entry of class '#' keeps its '#'.
  if (mode != 2 && !out.empty() && (out.back() == '/' || (out.back() == '#' && klass != '#'))) out.pop_back();
  Put(entry, entrySize, out);
}

// Moves the first translation from list to out and shortens list in place, so repeated calls walk
// through it. For language R, "=abc;def" gives "abc" and leaves "def". Once no translation is
// left, both come back empty.
void zq_word_get_gram_entry(short lang, const char* head, char* list, char* out, std::size_t outSize, char* /*spare*/) {
  if (list == nullptr) return;
  const bool r = lang == 'R';
  const char* p = SkipLabels(static_cast<const char*>(list));
  // Passes over class letters and marks up to a form marker or the first letter of the target
  // alphabet.
  while (*p != '\0') {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c == '=' || c == '%' || (r ? IsLatinLower(c) : IsRu(c))) break;
    ++p;
  }
  if (*p == '\0') {
    list[0] = '\0';
    Put(out, outSize, "");
    return;
  }
  if (*p == 'W') ++p;
  const char* begin = p;
  const char* end = p;
  while (*end != '\0') {
    const unsigned char c = static_cast<unsigned char>(*end);
    // A '|' or a capital ends the translation but stays in the list, where the next call passes
    // over it; only a ';' is taken away with the translation.
    if (c == ';' || c == '|' || (c >= 'A' && c <= 'Z') || isruansiupper(c)) break;
    if (c == '{' || c == '[') {
      // A group there is cut off; a ';' right after it ends the translation too.
      const char* close = std::strchr(end, c == '{' ? '}' : ']');
      std::string t(begin, static_cast<std::size_t>(end - begin));
      end = close != nullptr ? close + 1 : end + std::strlen(end);
      if (*end == ';') ++end;
      while (!t.empty() && t.back() == ' ') t.pop_back();
      Put(out, outSize, t);
      // The tail moves within its own buffer, so the ranges may overlap and memcpy would not do;
      // the extra byte carries the closing zero.
      std::memmove(list, end, std::strlen(end) + 1);
      return;
    }
    ++end;
  }
  std::string t(begin, static_cast<std::size_t>(end - begin));
  if (!r && !t.empty() && isruansiupper(static_cast<unsigned char>(t[0]))) {
    std::size_t k = 1;
    while (k < t.size() && k < 4 && t[k] >= '0' && t[k] <= '9') ++k;
    t.erase(0, k);
  }
  if (!t.empty() && (t[0] == '=' || t[0] == '%')) {
    const unsigned char next = t.size() > 1 ? static_cast<unsigned char>(t[1]) : 0;
    // A marker before a letter of the target alphabet is merely dropped. With anything else after
    // it, the whole text is replaced by the respelled headword.
    if (next != 0 && (r ? IsLatin(next) : IsRu(next))) {
      t.erase(0, 1);
    } else {
      // A form marker alone: the headword spelled in the other alphabet.
      std::string spelled(4 * std::strlen(head != nullptr ? head : "") + 8, '\0');
      // Out of Russian the Cyrillic-to-Latin table; into Russian the
      // Latin-to-Cyrillic scheme of the source language.
      const char* pair = r ? "RUEN" : lang == 'D' ? "DERU" : lang == 'F' ? "FRRU" : nullptr;
      strtransliterate(head != nullptr ? head : "", spelled.data(), spelled.size(), pair, 0);
      // Assigning through c_str stops at the first zero and so drops the unused tail of the
      // buffer.
      t.assign(spelled.c_str());
    }
  }
  Put(out, outSize, t);
  if (*end == ';') ++end;
  std::memmove(list, end, std::strlen(end) + 1);
}

// Returns 1 when the headword consists of small letters of its language and characters the
// dictionary allows, with a separate test for those allowed in first place. E, D and F expect
// Latin letters; any other language, or none, expects Cyrillic. An empty headword gives 0.
short zq_word_check_src_word(const char* entry, const char* language) {
  if (entry == nullptr || entry[0] == '\0') return 0;
  const char* lastStar = std::strrchr(entry, '*');
  std::size_t n = lastStar != nullptr ? static_cast<std::size_t>(lastStar - entry) : std::strlen(entry);
  // For class '$' only the first word is tested: of "ab cd*$x" just "ab".
  if (lastStar != nullptr && lastStar[1] == '$') {
    const char* blank = std::strchr(entry, ' ');
    if (blank != nullptr && blank < lastStar) n = static_cast<std::size_t>(blank - entry);
  }
  if (n == 0) return 0;
  const char l = language != nullptr ? language[0] : '\0';
  const bool latin = l == 'E' || l == 'D' || l == 'F';
  auto lower = [&](unsigned char c) { return latin ? IsLatinLower(c) || isansilower(c) != 0 : isruansilower(c) != 0; };
  if (!lower(static_cast<unsigned char>(entry[0])) && zq_dict_is_valid_char1(entry[0]) == 0) return 0;
  for (std::size_t i = 1; i < n; ++i)
    if (!lower(static_cast<unsigned char>(entry[i])) && zq_dict_is_valid_char(entry[i]) == 0) return 0;
  return 1;
}

// Gives the errno left by the latest call that set it, so it has to be read before another library
// call can change it.
short zq_word_get_errno(void) { return static_cast<short>(errno); }
