/*
 * Takes a dictionary line apart into headword, class, attributes, body, reference and source word,
 * and puts it together again. Build fills the fields, either by splitting a whole line or from
 * parts given separately, and then parses the meanings; Merge writes the fields back into the full
 * line. Setters change one string only, so the other fields follow only after a Split, Merge or
 * Build. Getters return pointers into the entry's own strings, which a later change can
 * invalidate, and can also copy the text out. The free functions at the end forward to the methods
 * and accept a null entry.
 */
#include "dictionary/dic_entry.h"

#include <cstring>
#include <functional>
#include <initializer_list>
#include <new>

#include "common/misc_text.h"
#include "dictionary/dic_entry_meaning.h"
#include "dictionary/dic_entry_scan.h"
#include "dictionary/dic_entry_text.h"

namespace zq::dic {

// Copies n characters that need not end in a terminator, and p may point into s itself. With n of
// 0 p is never read, so it may be null.
void AssignRange(SCString& s, const char* p, std::size_t n) {
  if (n == 0) {
    if (!s.IsEmpty()) s.GetBufferSetLength(0);
    return;
  }
  const char* own = s;
  // Comparing unrelated pointers with the plain operators has no specified result; std::less_equal
  // gives a total order.
  std::less_equal<const char*> le;
  if (le(own, p) && le(p, own + s.GetAllocLength())) {
    // Growing the buffer would free the text being copied.
    s = SCString(p, static_cast<int>(n));
    return;
  }
  std::memcpy(s.GetBufferSetLength(static_cast<int>(n)), p, n);
}

// A null `out` means the caller wants only the returned pointer. kUnsized copies without a limit,
// so the buffer must be large enough. A size of 0 writes nothing, which also keeps size - 1 from
// wrapping round; a size of 8 gives a limit of 7 characters.
void CopyOut(const char* text, char* out, std::size_t size) {
  if (out == nullptr) return;
  if (size == kUnsized) {
    std::strcpy(out, text);
  } else if (size > 0) {
    strncpy0(out, text, static_cast<unsigned>(size - 1));
  }
}

}  // namespace zq::dic

using zq::dic::AssignRange;
using zq::dic::CopyOut;
using zq::dic::kUnsized;

namespace {

std::size_t LengthOf(const char* text) { return text != nullptr ? std::strlen(text) : 0; }

// A null text empties the string, because its length counts as 0.
void Assign(SCString& s, const char* text) { AssignRange(s, text, LengthOf(text)); }

}  // namespace

CDicEntry::CDicEntry(const char* language, char kind) : Kind(kind) {
  if (language != nullptr) strncpy0(Language, language, sizeof Language - 1);
}

CDicEntry::~CDicEntry() { ClearMeanings(); }

// The entry owns its meanings, so each is deleted before the array drops the pointers. Pointers to
// meanings taken earlier are dead after this, and so after every Build.
void CDicEntry::ClearMeanings() {
  for (int i = 0; i < Meanings.GetSize(); ++i) delete Meanings[i];
  Meanings.RemoveAll();
}

// A class letter of 0 means that `text` is a whole line, and `body` and `srcRef` are ignored.
// Otherwise `text` is the headword alone and the other arguments supply the parts; FullEntry is
// not set on that path, so Merge has to follow before the full line is read.
void CDicEntry::Build(const char* text, char classLetter, const char* body, const char* srcRef) {
  if (classLetter == 0) {
    // The line is copied before Split changes the other fields, so `text` may point into one of
    // them.
    SetFullEntry(text);
    Split();
  } else {
    // The texts may have been handed out by this entry: they are read
    // before the fields that may hold them change.
    SCString word(text), newBody(body), ref(srcRef);
    InWord = word;
    SrcWord = word;
    PartLetter = classLetter;
    AssignRange(Part, &classLetter, 1);
    Entry = newBody;
    SrcRef = ref;
    Attr.Empty();
    AttrView.Empty();
    split_ = false;
  }
  // Must be reset before the parse: a flag left from the previous text could make Merge leave out
  // the attribute group.
  attrInBody_ = false;
  ClearMeanings();
  try {
    ParseMeanings();
  } catch (const std::bad_alloc&) {
    // Out of memory: the meanings parsed so far stay.
  }
}

// Cuts FullEntry from the outside in: headword, source word, reference, then attributes. With no
// attribute group found, ab*Nx\r\\s gives InWord "ab", class 'N', SrcWord "s", SrcRef "r" and
// Entry "x". The source word has to go first, since its double backslash would otherwise be taken
// for the start of a reference.
void CDicEntry::Split() {
  const char* line = FullEntry;
  // The last star divides the line, so a headword may contain stars itself: a*b*Nx has the
  // headword "a*b".
  const char* star = std::strrchr(line, '*');
  PartLetter = 0;
  // Emptied first because the early returns below would otherwise leave parts of the previous
  // line. FullEntry is not among them, as `line` points into it.
  for (SCString* part : {&SrcWord, &Part, &Attr, &AttrView, &Entry, &SrcRef}) AssignRange(*part, "", 0);
  split_ = true;
  attrInBody_ = false;
  if (star == nullptr) {
    AssignRange(InWord, line, static_cast<std::size_t>(FullEntry.GetLength()));
    return;
  }
  AssignRange(InWord, line, static_cast<std::size_t>(star - line));
  // A line that ends in its star has a headword and no class; PartLetter stays 0.
  if (star[1] == '\0') return;
  PartLetter = star[1];
  const char* body = star + 2;
  std::size_t bodyLength = std::strlen(body);
  // A "\\" with nothing after it is no source word: its first '\' is then
  // taken for the reference below.
  if (const char* twin = std::strstr(body, "\\\\"); twin != nullptr && twin[2] != '\0') {
    AssignRange(SrcWord, twin + 2, std::strlen(twin + 2));
    bodyLength = static_cast<std::size_t>(twin - body);
  }
  // In class '$' a single backslash belongs to the body.
  if (PartLetter != '$') {
    // The search is bounded by bodyLength because the body has no terminator where the source word
    // was cut off.
    if (const void* found = std::memchr(body, '\\', bodyLength)) {
      const char* backslash = static_cast<const char*>(found);
      AssignRange(SrcRef, backslash + 1, bodyLength - static_cast<std::size_t>(backslash + 1 - body));
      bodyLength = static_cast<std::size_t>(backslash - body);
    }
  }
  zq::dic::AttrGroup group;
  // For these three classes the group stays unfound and the whole body goes to Entry.
  if (PartLetter != 'W' && PartLetter != 'w' && PartLetter != '$') group = zq::dic::FindAttrGroup(body, bodyLength);
  // The part tail follows the class letter directly.
  AssignRange(Part, star + 1, 1 + group.begin);
  if (group.found) {
    AssignRange(AttrView, body + group.begin, group.end - group.begin);
    AssignRange(Entry, body + group.end, bodyLength - group.end);
    // AttrView keeps the group as written and Attr drops the enclosing brackets: "[x]" is stored
    // as "[x]" and "x". The length test guards a lone "[", which has nothing left after the first
    // step.
    const char* attr = body + group.begin;
    std::size_t attrLength = group.end - group.begin;
    if (*attr == '[') {
      ++attr;
      --attrLength;
    }
    if (attrLength > 0 && attr[attrLength - 1] == ']') --attrLength;
    AssignRange(Attr, attr, attrLength);
  } else {
    AssignRange(Entry, body, bodyLength);
  }
}

// Rebuilds FullEntry in the order that Split expects. The star is written even when there is no
// class, and an empty headword gives an empty line.
void CDicEntry::Merge() {
  if (InWord.IsEmpty()) {
    AssignRange(FullEntry, "", 0);
    return;
  }
  // An attribute group that the meaning parse found in the body and that
  // still stands there is written once, where the body has it.
  const bool writeAttr = !(attrInBody_ && std::strstr(Entry, AttrView) != nullptr);
  // The null in second place stands for the star, which the starting length of 1 already counts.
  const SCString* pieces[] = {&InWord, nullptr, &Part, writeAttr ? &AttrView : nullptr, &Entry};
  std::size_t length = 1;
  for (const SCString* piece : pieces)
    if (piece != nullptr) length += static_cast<std::size_t>(piece->GetLength());
  if (!SrcRef.IsEmpty()) length += 1 + static_cast<std::size_t>(SrcRef.GetLength());
  if (!SrcWord.IsEmpty()) length += 2 + static_cast<std::size_t>(SrcWord.GetLength());

  // The length must match exactly what is written below, so a new piece has to be added in both
  // places. For ab*Nx\r\\s it is 1 + 2 + 1 + 1, then 2 for the reference and 3 for the source
  // word: 10.
  char* out = FullEntry.GetBufferSetLength(static_cast<int>(length));
  auto put = [&out](const char* text, std::size_t n) {
    std::memcpy(out, text, n);
    out += n;
  };
  auto putString = [&put](const SCString& s) { put(s, static_cast<std::size_t>(s.GetLength())); };
  putString(InWord);
  put("*", 1);
  putString(Part);
  if (writeAttr) putString(AttrView);
  putString(Entry);
  if (!SrcRef.IsEmpty()) {
    put("\\", 1);
    putString(SrcRef);
  }
  if (!SrcWord.IsEmpty()) {
    put("\\\\", 2);
    putString(SrcWord);
  }
}

// Changes the body only; the full line and the parsed meanings still show the old one until Merge
// or Build.
void CDicEntry::SetEntry(const char* body) { Assign(Entry, body); }

const char* CDicEntry::GetEntry(char* /*unused*/) const { return Entry; }

// Stores the line without splitting it; the fields follow only when Split is called.
void CDicEntry::SetFullEntry(const char* text) { Assign(FullEntry, text); }

const char* CDicEntry::GetFullEntry(char* out) const { return GetFullEntry(out, kUnsized); }

// The returned pointer gives the whole line even when the copy in `out` was cut to fit.
const char* CDicEntry::GetFullEntry(char* out, std::size_t size) const {
  CopyOut(FullEntry, out, size);
  return FullEntry;
}

char CDicEntry::GetPart(char* out) const { return GetPart(out, kUnsized); }

// `out` receives the whole part, the class letter with its tail, while the return value is the
// letter alone.
char CDicEntry::GetPart(char* out, std::size_t size) const {
  CopyOut(Part, out, size);
  return PartLetter;
}

const char* CDicEntry::GetInWord(char* out) const { return GetInWord(out, kUnsized); }

const char* CDicEntry::GetInWord(char* out, std::size_t size) const {
  CopyOut(InWord, out, size);
  return InWord;
}

const char* CDicEntry::GetAttr(char* out) const { return GetAttr(out, kUnsized); }

const char* CDicEntry::GetAttr(char* out, std::size_t size) const {
  CopyOut(Attr, out, size);
  return Attr;
}

const char* CDicEntry::GetAttrView(char* out) const { return GetAttrView(out, kUnsized); }

const char* CDicEntry::GetAttrView(char* out, std::size_t size) const {
  CopyOut(AttrView, out, size);
  return AttrView;
}

const char* CDicEntry::GetSrcRef(char* out) const { return GetSrcRef(out, kUnsized); }

const char* CDicEntry::GetSrcRef(char* out, std::size_t size) const {
  CopyOut(SrcRef, out, size);
  return SrcRef;
}

const char* CDicEntry::GetSrcWord(char* out) const { return GetSrcWord(out, kUnsized); }

// An entry without a source word of its own answers with its headword.
const char* CDicEntry::GetSrcWord(char* out, std::size_t size) const {
  const SCString& word = SrcWord.IsEmpty() ? InWord : SrcWord;
  CopyOut(word, out, size);
  return word;
}

char* CDicEntry::PackEntry(char* out) { return PackEntry(out, kUnsized); }

// With a null `out` the packed text goes into Result, and the next such call overwrites it.
// Otherwise it goes straight to the caller's buffer.
char* CDicEntry::PackEntry(char* out, std::size_t size) {
  if (out == nullptr) {
    // The packed body is never longer than the body.
    const int room = Entry.GetLength();
    if (room == 0) {
      AssignRange(Result, "", 0);
    } else {
      ::PackEntry(Entry, Result.GetBufferSetLength(room), static_cast<std::size_t>(room) + 1, Language, PartLetter);
      // Packing may shorten the text, so the string has to take its length again from the
      // terminator.
      Result.ReleaseBuffer();
    }
    return const_cast<char*>(static_cast<const char*>(Result));
  }
  if (size == kUnsized) return ::PackEntry(Entry, out, Language, PartLetter);
  return ::PackEntry(Entry, out, size, Language, PartLetter);
}

const char* CDicEntry::Code(const char* text, char* out) { return Code(text, out, kUnsized); }

const char* CDicEntry::Code(const char* text, char* out, std::size_t size) {
  // Lines are stored as they are written: coding the line changes nothing
  // beyond rebuilding it from its parts.
  Build(text, 0, nullptr, nullptr);
  Merge();
  CopyOut(FullEntry, out, size);
  return FullEntry;
}

const char* CDicEntry::Decode(const char* text, char* out) { return Decode(text, out, kUnsized); }

// Does the same as Code, but with Decoding set while the line is built and merged; it is back to 0
// before the text is copied out.
const char* CDicEntry::Decode(const char* text, char* out, std::size_t size) {
  Decoding = 1;
  Build(text, 0, nullptr, nullptr);
  Merge();
  Decoding = 0;
  CopyOut(FullEntry, out, size);
  return FullEntry;
}

// Returns null when there is no memory for the entry. The caller owns the result and gives it back
// through DicEntryClose.
CDicEntry* DicEntryOpen(const char* text, char classLetter, const char* body, const char* srcRef,
                        const char* language, short kind) {
  CDicEntry* entry = new (std::nothrow) CDicEntry(language, static_cast<char>(kind));
  if (entry != nullptr) entry->Build(text, classLetter, body, srcRef);
  return entry;
}

// Null is allowed, as delete ignores it.
void DicEntryClose(CDicEntry* entry) { delete entry; }

void DicEntryBuild(CDicEntry* entry, const char* text, char classLetter, const char* body, const char* srcRef) {
  if (entry != nullptr) entry->Build(text, classLetter, body, srcRef);
}

void DicEntrySplit(CDicEntry* entry) {
  if (entry != nullptr) entry->Split();
}

void DicEntryMerge(CDicEntry* entry) {
  if (entry != nullptr) entry->Merge();
}

// A null entry gives 0, the same answer as an entry without a class, and leaves `out` untouched.
char DicEntryGetPart(CDicEntry* entry, char* out) { return entry != nullptr ? entry->GetPart(out) : 0; }

char DicEntryGetPart(CDicEntry* entry, char* out, std::size_t size) {
  return entry != nullptr ? entry->GetPart(out, size) : 0;
}

// For a null entry this and the text getters below return null and write nothing, so `out` must
// not be read without checking the result.
const char* DicEntryGetInWord(CDicEntry* entry, char* out) {
  return entry != nullptr ? entry->GetInWord(out) : nullptr;
}

const char* DicEntryGetInWord(CDicEntry* entry, char* out, std::size_t size) {
  return entry != nullptr ? entry->GetInWord(out, size) : nullptr;
}

const char* DicEntryGetSrcWord(CDicEntry* entry, char* out) {
  return entry != nullptr ? entry->GetSrcWord(out) : nullptr;
}

const char* DicEntryGetSrcWord(CDicEntry* entry, char* out, std::size_t size) {
  return entry != nullptr ? entry->GetSrcWord(out, size) : nullptr;
}

const char* DicEntryGetSrcRef(CDicEntry* entry, char* out) {
  return entry != nullptr ? entry->GetSrcRef(out) : nullptr;
}

const char* DicEntryGetSrcRef(CDicEntry* entry, char* out, std::size_t size) {
  return entry != nullptr ? entry->GetSrcRef(out, size) : nullptr;
}

const char* DicEntryGetAttrView(CDicEntry* entry, char* out) {
  return entry != nullptr ? entry->GetAttrView(out) : nullptr;
}

const char* DicEntryGetAttrView(CDicEntry* entry, char* out, std::size_t size) {
  return entry != nullptr ? entry->GetAttrView(out, size) : nullptr;
}

const char* DicEntryGetAttr(CDicEntry* entry, char* out) { return entry != nullptr ? entry->GetAttr(out) : nullptr; }

const char* DicEntryGetAttr(CDicEntry* entry, char* out, std::size_t size) {
  return entry != nullptr ? entry->GetAttr(out, size) : nullptr;
}

// With a null `out` the result points into the entry and must not be freed by the caller.
char* DicEntryPack(CDicEntry* entry, char* out) { return entry != nullptr ? entry->PackEntry(out) : nullptr; }

char* DicEntryPack(CDicEntry* entry, char* out, std::size_t size) {
  return entry != nullptr ? entry->PackEntry(out, size) : nullptr;
}
