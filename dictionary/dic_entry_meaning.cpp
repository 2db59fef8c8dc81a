#include "dictionary/dic_entry_meaning.h"

#include <cstring>
#include <initializer_list>
#include <memory>

#include "common/cp_literal.h"
#include "common/misc_text.h"
#include "dictionary/dic_entry_scan.h"
#include "dictionary/dic_entry_text.h"

using namespace zq::literals;
using zq::dic::AssignRange;
using zq::dic::At;
using zq::dic::CopyOut;
using zq::dic::FindClose;
using zq::dic::IsLatin;
using zq::dic::IsLatinUpper;
using zq::dic::IsNumberedTag;
using zq::dic::kUnsized;

namespace {

// The letters that start a class-tagged part of a body: upper-case Latin
// letters in entries out of Russian (and, into English, Cyrillic capitals
// that are no sense code), any Latin letter in entries into Russian. The
// meaning parse knows them only for bilingual and combination entries and
// not inside a combination entry's parts.
class PartLetters {
 public:
  PartLetters(const char* language, bool active)
      : active_(active), third_(zq::dic::ThirdOf(language)), fromRussian_(language[0] == 'R' && third_ != 0) {}

  // The parse's test, which looks at the next character too.
  bool Starts(const char* p) const {
    if (!active_) return false;
    const unsigned char c = At(p);
    if (fromRussian_) {
      if (IsLatinUpper(c)) return true;
      if (third_ == 'E' && zq::dic::IsCyrillicUpper(c) && !zq::dic::IsDigit(At(p + 1))) return true;
    }
    return third_ == 'R' && IsLatin(c) && p[1] != ')';
  }
  // The synonym normalisation's test: the letter alone.
  bool IsLetter(char ch) const {
    const unsigned char c = static_cast<unsigned char>(ch);
    return (fromRussian_ && IsLatinUpper(c)) || (third_ == 'R' && IsLatin(c));
  }

 private:
  bool active_;
  char third_;
  bool fromRussian_;
};

// A further word combination begins at p: a 'W', or one or two part letters
// and a 'W'.
bool OpensCombination(const char* p, const PartLetters& letters) {
  if (*p == 'W') return true;
  if (!letters.Starts(p)) return false;
  if (p[1] == 'W') return true;
  return letters.Starts(p + 1) && p[2] == 'W';
}

// Where the synonym text that starts at p ends: at a '/', '\', numbered tag
// or part letter, or the end. Groups in braces, brackets and parentheses
// are passed over whole. A text that begins with a combination 'W' reads
// every 'W' as a combination running to the next '/' (the text goes on
// after it) or '\' (the text ends there).
const char* SynonymEnd(const char* p, const PartLetters& letters) {
  const bool combination = *p == 'W' && letters.Starts(p);
  while (*p != '\0') {
    if (combination && *p == 'W') {
      p += std::strcspn(p, "/\\");
      if (*p != '/') return p;
      ++p;
      if (*p == ';') {
        ++p;
        if (*p != '\0' && !OpensCombination(p, letters)) ++p;
      }
      continue;
    }
    const char c = *p;
    if (c == '/' || c == '\\' || IsNumberedTag(p) || letters.Starts(p)) return p;
    const char close = c == '(' ? ')' : zq::dic::GroupClose(c);
    if (close != 0) {
      p = FindClose(p + 1, close);
      if (*p == '\0') return p;
    }
    ++p;
  }
  return p;
}

// The normalisation for combination entries ('C'): the words of the
// combination after its 'W', label groups as plain words, part letters as
// word separators. Never longer than its piece.
std::size_t NormaliseCombination(const char* p, const char* end, char* out, const PartLetters& letters) {
  if (const void* w = std::memchr(p, 'W', static_cast<std::size_t>(end - p))) p = static_cast<const char*>(w) + 1;
  if (p < end && *p == ')') ++p;
  char* o = out;
  auto copy = [&o](const char* from, const char* to) {
    std::memcpy(o, from, static_cast<std::size_t>(to - from));
    o += to - from;
  };
  while (p < end) {
    const char c = *p;
    if (c == '#' || c == '{') {
      const char close = c == '#' ? '#' : '}';
      const char* q = static_cast<const char*>(std::memchr(p + 1, close, static_cast<std::size_t>(end - p - 1)));
      if (c == '#') {
        *o++ = ' ';
        copy(p + 1, q != nullptr ? q : end);
        if (q == nullptr) break;
        *o++ = ' ';
      } else {
        copy(p, q != nullptr ? q + 1 : end);
        if (q == nullptr) break;
      }
      p = q + 1;
    } else if (letters.IsLetter(c)) {
      ++p;
      if (o == out) {
        *o++ = ' ';
        continue;
      }
      if (o[-1] != ' ') *o++ = ' ';
      if (p < end && *p == ')') ++p;
    } else {
      *o++ = c;
      ++p;
    }
  }
  if (o > out && o[-1] == '/') --o;
  return static_cast<std::size_t>(o - out);
}

// The normalisation for bilingual entries ('c'): blanks around the markup
// and the part letters, 'W' as a blank. At most three bytes per byte of
// the piece.
std::size_t NormaliseBilingual(const char* p, const char* end, char* out, const PartLetters& letters) {
  char* o = out;
  auto blankBefore = [&o, out] {
    if (o > out && o[-1] != ' ') *o++ = ' ';
  };
  auto blankAfter = [&o, end](const char* next) {
    if (next < end && *next != ' ') *o++ = ' ';
  };
  while (p < end) {
    const char c = *p;
    if (c == 'W') {
      *o++ = ' ';
      ++p;
    } else if (c == '#' || c == '{' || c == '[') {
      const char close = c == '#' ? '#' : zq::dic::GroupClose(c);
      const char* q = static_cast<const char*>(std::memchr(p + 1, close, static_cast<std::size_t>(end - p - 1)));
      const char* stop = q != nullptr ? q + 1 : end;
      blankBefore();
      std::memcpy(o, p, static_cast<std::size_t>(stop - p));
      o += stop - p;
      p = stop;
      if (q == nullptr) break;
      blankAfter(p);
    } else if (c == '(') {
      blankBefore();
      *o++ = c;
      ++p;
    } else if (c == ')') {
      *o++ = c;
      blankAfter(++p);
    } else if (c == '|' || letters.IsLetter(c)) {
      blankBefore();
      *o++ = c;
      blankAfter(++p);
    } else {
      *o++ = c;
      ++p;
    }
  }
  if (o > out && o[-1] == '/') --o;
  return static_cast<std::size_t>(o - out);
}

}  // namespace

CDicEntryMeaning::CDicEntryMeaning(SCString tag, SCString mark, SCString definition, SCString synonymText,
                                   const char* language, char kind)
    : Kind(kind), Tag(tag), Mark(mark), Definition(definition), SynonymText(synonymText) {
  if (language != nullptr) strncpy0(Language, language, sizeof Language - 1);
  const PartLetters letters(Language, true);
  const char* text = SynonymText;
  const std::size_t length = static_cast<std::size_t>(SynonymText.GetLength());
  // One work buffer serves every piece: however long a piece is, its
  // normalised form fits in three bytes a byte.
  char* work = Work.GetBuffer(static_cast<int>(3 * length + 1));
  const char* piece = text;
  for (;;) {
    const char* end = piece + std::strcspn(piece, ";");
    std::size_t n = 0;
    const char* start = work;
    if (Kind == 'C') {
      n = NormaliseCombination(piece, end, work, letters);
      if (n > 0 && (work[0] == ' ' || work[0] == ')')) ++start, --n;
    } else if (Kind == 'c') {
      n = NormaliseBilingual(piece, end, work, letters);
      if (n > 0 && work[0] == ' ') ++start, --n;
    } else {
      n = static_cast<std::size_t>(end - piece);
      std::memcpy(work, piece, n);
    }
    work[start - work + static_cast<std::ptrdiff_t>(n)] = '\0';
    Synonyms.Add(start);
    if (*end == '\0') break;
    piece = end + 1;
  }
  Work.Empty();
}

CDicEntryMeaning::~CDicEntryMeaning() = default;

void CDicEntry::RebuildAttrView() {
  if (Attr.IsEmpty()) {
    AttrView.Empty();
    return;
  }
  AttrView = Attr;
  if (Attr[0] != '[') AttrView = "[" + AttrView;
  if (Attr[Attr.GetLength() - 1] != ']') AttrView += ']';
}

void CDicEntry::AddMeaning() {
  auto meaning = std::make_unique<CDicEntryMeaning>(WorkTag, WorkMark, WorkDefinition, WorkSynonyms, Language, Kind);
  Meanings.Add(meaning.get());
  meaning.release();
}

void CDicEntry::ParseMeanings() {
  const bool bilingual = Kind == 'c';
  const PartLetters letters(Language, (Kind == 'C' || bilingual) && PartLetter != 'W' && PartLetter != 'w');
  // Whether this parse took an attribute group from the body.
  bool attrTaken = false;

  // The work texts are shared with the meanings made from them: emptying
  // them lets those keep the texts without a copy.
  for (SCString* work : {&WorkTag, &WorkMark, &WorkDefinition, &WorkSynonyms}) work->Empty();
  if (bilingual && PartLetter != 0) {
    const char code = static_cast<char>(DicEntryGetSynPartCode(&PartLetter, Language));
    if (!(Part.GetLength() == 1 && Part[0] == code)) AssignRange(WorkTag, &code, 1);
  }

  const char* p = Entry;
  while (*p != '\0') {
    if (*p == '{' || *p == '[') {
      const char* close = FindClose(p + 1, zq::dic::GroupClose(*p));
      const std::size_t n = static_cast<std::size_t>(close - p - 1);
      if (*p == '{') {
        AssignRange(WorkDefinition, p + 1, n);
      } else if (!split_ && Attr.IsEmpty()) {
        AssignRange(Attr, p + 1, n);
        RebuildAttrView();
        attrTaken = attrInBody_ = !Attr.IsEmpty();
      }
      p = *close != '\0' ? close + 1 : close;
      continue;
    }
    const bool numbered = IsNumberedTag(p);
    if (numbered || (*p != 'W' && letters.Starts(p))) {
      const char* tag = p;
      if (numbered) {
        p += p[1] == '.' ? 2 : 3;
      } else if (*++p == '.') {
        ++p;
      }
      if (*p == ' ') {
        ++p;
        if (numbered) p += std::strcspn(p, ":{");
      }
      if (numbered || bilingual) AssignRange(WorkTag, tag, static_cast<std::size_t>(p - tag));
      if (*p == ':') ++p;
      if (*p != '\0') continue;
      if (!WorkTag.IsEmpty() || attrTaken || !WorkDefinition.IsEmpty()) AddMeaning();
      return;
    }
    const char* end = SynonymEnd(p, letters);
    AssignRange(WorkSynonyms, p, static_cast<std::size_t>(end - p));
    if (PartLetter == '=') AssignRange(WorkMark, "=", 1);
    AddMeaning();
    if (*end == '\\' || *end == '\0') return;
    for (SCString* work : {&WorkTag, &WorkMark, &WorkDefinition, &WorkSynonyms}) work->Empty();
    p = *end == '/' ? end + 1 : end;
  }
}

const CDicEntryMeaning* CDicEntry::MeaningAt(short n) const {
  if (n < 0 || n >= Meanings.GetSize()) return nullptr;
  return static_cast<const CDicEntryMeaning*>(Meanings.GetAt(n));
}

short CDicEntry::GetMeaningsSize() const { return static_cast<short>(Meanings.GetSize()); }

short CDicEntry::GetSynonymsSize(short n) const {
  const CDicEntryMeaning* meaning = MeaningAt(n);
  return meaning != nullptr ? static_cast<short>(meaning->Synonyms.GetSize()) : 0;
}

namespace {

// Hands a meaning's text out through the entry's result text; an empty
// text gives null. `out` is emptied first.
const char* HandOut(SCString& result, const SCString& text, char* out, std::size_t size) {
  CopyOut("", out, size);
  if (text.IsEmpty()) return nullptr;
  result = text;
  CopyOut(result, out, size);
  return result;
}

}  // namespace

const char* CDicEntry::GetMeaningTag(short n, char* out) { return GetMeaningTag(n, out, kUnsized); }

const char* CDicEntry::GetMeaningTag(short n, char* out, std::size_t size) {
  const CDicEntryMeaning* meaning = MeaningAt(n);
  return HandOut(Result, meaning != nullptr ? meaning->Tag : SCString(), out, size);
}

const char* CDicEntry::GetMeaningDefinition(short n, char* out) { return GetMeaningDefinition(n, out, kUnsized); }

const char* CDicEntry::GetMeaningDefinition(short n, char* out, std::size_t size) {
  const CDicEntryMeaning* meaning = MeaningAt(n);
  return HandOut(Result, meaning != nullptr ? meaning->Definition : SCString(), out, size);
}

const char* CDicEntry::GetSynonym(short n, short k, char* out) { return GetSynonym(n, k, out, kUnsized); }

const char* CDicEntry::GetSynonym(short n, short k, char* out, std::size_t size) {
  const CDicEntryMeaning* meaning = MeaningAt(n);
  if (meaning == nullptr || k < 0 || k >= meaning->Synonyms.GetSize()) return HandOut(Result, SCString(), out, size);
  const SCString synonym = meaning->Synonyms.GetAt(k);
  if (Kind != 'c' && synonym.GetLength() > 1 && synonym[0] == '=') {
    // A cross-reference names a headword: one of the source language, so
    // Latin into Russian and anything but Latin out of it.
    const bool latin = IsLatin(static_cast<unsigned char>(synonym[1]));
    if (latin == (zq::dic::ThirdOf(Language) == 'R')) return HandOut(Result, "See: " + synonym.Mid(1), out, size);
  }
  return HandOut(Result, synonym, out, size);
}

short CDicEntry::GetSynonymValues(SCString& text, SCString& labels, SCString& numbers) {
  Labels.Empty();
  Numbers.Empty();
  short crossReference = 0;
  if (!text.IsEmpty()) {
    if (text.Find("See: ") >= 0 || text.Find("См.: "_w1251) >= 0) crossReference = 1;
    char* buffer = text.GetBuffer(text.GetLength());
    const char* rest = SkipCLabels(buffer);
    Labels = SCString(buffer, static_cast<int>(rest - buffer));
    SCString remaining(rest);
    text.ReleaseBuffer();
    text = remaining;
  }
  int keep = text.GetLength();
  while (keep > 0) {
    const char c = text[keep - 1];
    if (!zq::dic::IsDigit(static_cast<unsigned char>(c)) && c != ',' && c != ' ') break;
    --keep;
  }
  Numbers = text.Mid(keep);
  text = text.Left(keep);
  labels = Labels;
  numbers = Numbers;
  return crossReference;
}

short DicEntryGetMeaningsSize(CDicEntry* entry) { return entry != nullptr ? entry->GetMeaningsSize() : 0; }

short DicEntryGetSynonymsSize(CDicEntry* entry, short n) { return entry != nullptr ? entry->GetSynonymsSize(n) : 0; }

const char* DicEntryGetMeaningTag(CDicEntry* entry, short n, char* out) {
  return entry != nullptr ? entry->GetMeaningTag(n, out) : nullptr;
}

const char* DicEntryGetMeaningTag(CDicEntry* entry, short n, char* out, std::size_t size) {
  return entry != nullptr ? entry->GetMeaningTag(n, out, size) : nullptr;
}

const char* DicEntryGetMeaningDefinition(CDicEntry* entry, short n, char* out) {
  return entry != nullptr ? entry->GetMeaningDefinition(n, out) : nullptr;
}

const char* DicEntryGetMeaningDefinition(CDicEntry* entry, short n, char* out, std::size_t size) {
  return entry != nullptr ? entry->GetMeaningDefinition(n, out, size) : nullptr;
}

const char* DicEntryGetSynonym(CDicEntry* entry, short n, short k, char* out) {
  return entry != nullptr ? entry->GetSynonym(n, k, out) : nullptr;
}

const char* DicEntryGetSynonym(CDicEntry* entry, short n, short k, char* out, std::size_t size) {
  return entry != nullptr ? entry->GetSynonym(n, k, out, size) : nullptr;
}

short DicEntryGetSynonymValues(CDicEntry* entry, char* text, char* labels, char* numbers) {
  return DicEntryGetSynonymValues(entry, text, labels, kUnsized, numbers, kUnsized);
}

short DicEntryGetSynonymValues(CDicEntry* entry, char* text, char* labels, std::size_t labelsSize, char* numbers,
                               std::size_t numbersSize) {
  CopyOut("", labels, labelsSize);
  CopyOut("", numbers, numbersSize);
  if (entry == nullptr || text == nullptr) return -1;
  SCString value(text), labelText, numberText;
  const short result = entry->GetSynonymValues(value, labelText, numberText);
  // The text only ever loses characters, so it fits where it came from.
  std::strcpy(text, value);
  CopyOut(labelText, labels, labelsSize);
  CopyOut(numberText, numbers, numbersSize);
  return result;
}
