#include "dictionary/dic_entry_text.h"

#include <cstdint>
#include <cstring>

#include "common/misc_heap.h"
#include "dictionary/dic_entry_scan.h"

namespace zq::dic {

AttrGroup FindAttrGroup(const char* text, std::size_t length) {
  AttrGroup group;
  for (std::size_t i = 0; i < 8 && i < length; ++i) {
    const char c = text[i];
    if (c != '[' && c != ' ' && c != '{') continue;
    // The ']' is looked for from the opening position: one that stood in
    // the part tail would close the group before it opened.
    const void* close = std::memchr(text + i, ']', length - i);
    if (close != nullptr) {
      group.begin = i;
      group.end = static_cast<std::size_t>(static_cast<const char*>(close) - text) + 1;
      group.found = true;
    }
    break;
  }
  return group;
}

}  // namespace zq::dic

namespace {

using zq::dic::At;
using zq::dic::EntryTarget;
using zq::dic::IsCyrillic;
using zq::dic::IsDigit;
using zq::dic::IsLatin;
using zq::dic::IsLatinUpper;

// Whether the character at p starts a part in text of the target t. '&'
// starts one in Russian-target text only where the caller counts it.
bool StartsPart(const char* p, EntryTarget t, bool ampersand) {
  const unsigned char c = At(p);
  switch (t) {
    case EntryTarget::kRussian:
      return (IsLatin(c) && !IsDigit(At(p + 1))) || (ampersand && c == '&');
    case EntryTarget::kEnglish:
      return IsLatinUpper(c) || IsCyrillic(c);
    case EntryTarget::kLatin:
      return IsLatinUpper(c);
  }
  return false;
}

// Part letters of the combination scans: any Latin letter into Russian,
// upper-case Latin letters otherwise; the word scan ('w') of English also
// takes Cyrillic letters.
bool StartsCombinationPart(unsigned char c, EntryTarget t, char mode) {
  if (t == EntryTarget::kRussian) return IsLatin(c);
  return IsLatinUpper(c) || (t == EntryTarget::kEnglish && mode == 'w' && IsCyrillic(c));
}

bool IsCombinationStop(char c, char mode) {
  return std::strchr(mode == 'W' ? " #\\~/;&" : " #&", c) != nullptr;
}

const char* NextPart(const char* p, const char* language, char mode) {
  if (p == nullptr) return nullptr;
  const EntryTarget t = zq::dic::TargetOf(language);
  const bool combination = mode == 'W' || mode == 'w';
  while (*p != '\0') {
    const char c = *p;
    if (!combination && c == 'W') {
      const char* slash = std::strchr(p, '/');
      return slash != nullptr ? slash + 1 : p + std::strlen(p);
    }
    if (const char close = zq::dic::GroupClose(c)) {
      p = zq::dic::FindClose(p + 1, close);
      if (*p == '\0') return p;
      ++p;
      continue;
    }
    if (combination) {
      if (StartsCombinationPart(At(p), t, mode) || IsCombinationStop(c, mode)) return p;
    } else if (t == EntryTarget::kRussian && IsLatin(At(p)) && IsDigit(At(p + 1))) {
      // A sense code such as "a1)": the letter, its digit and what follows.
      p += 2;
      if (*p != '\0') ++p;
      continue;
    } else if (c == '#' || c == '\\' || StartsPart(p, t, false)) {
      return p;
    }
    ++p;
  }
  return p;
}

// The packed text as it is written: bytes beyond the buffer are counted but
// not stored, so a cut is known at the end. Only the last byte written is
// ever taken back, and only when it is a blank.
class PackedText {
 public:
  PackedText(char* out, std::size_t size) : out_(out), size_(size) {}

  void Put(char c) {
    if (count_ + 1 < size_) out_[count_] = c;
    ++count_;
    last_ = c;
  }
  // Drops the blank just written, unless it is the leading blank kept on
  // purpose.
  void TakeBackBlank() {
    if (last_ == ' ' && count_ > kept_) {
      --count_;
      last_ = '\0';
    }
  }
  void KeepWritten() { kept_ = count_; }
  // Terminates the text; false when it was cut.
  bool Finish() {
    if (size_ == 0) return false;
    const bool fits = count_ < size_;
    out_[fits ? count_ : size_ - 1] = '\0';
    return fits;
  }

 private:
  char* out_;
  std::size_t size_;
  std::size_t count_ = 0;
  std::size_t kept_ = 0;
  char last_ = '\0';
};

char GroupEnd(char open) {
  if (open == '#') return '#';
  return zq::dic::GroupClose(open);
}

bool IsPackMark(const char* p, EntryTarget t) {
  return std::strchr(";()|/\\W", *p) != nullptr || StartsPart(p, t, true);
}

// Copies source into target as PackEntry describes. Each source byte gives
// at most one target byte, so target may be source.
bool Pack(const char* source, PackedText& out, const char* language) {
  const EntryTarget t = zq::dic::TargetOf(language);
  const char* p = source;
  if (*p == ' ') {
    if (p[1] == '\\' || p[1] == '\0') {
      out.Put(' ');
      out.KeepWritten();
    }
    ++p;
  }
  while (*p != '\0') {
    const char c = *p;
    if (const char close = GroupEnd(c)) {
      out.TakeBackBlank();
      out.Put(c);
      ++p;
      if (*p == ' ') ++p;
      while (*p != '\0' && *p != close) out.Put(*p++);
      if (*p == '\0') break;
      out.TakeBackBlank();
      out.Put(close);
      ++p;
      if (*p == ' ') ++p;
    } else if (IsPackMark(p, t)) {
      out.TakeBackBlank();
      out.Put(c);
      ++p;
      if (*p == ' ') ++p;
    } else {
      out.Put(c);
      ++p;
    }
  }
  return out.Finish();
}

const char* LabelsEnd(const char* text) {
  if (text == nullptr) return nullptr;
  const char* start = text;
  for (int i = 0; i < 9 && start[i] != '\0' && start[i] != ';'; ++i) {
    if (start[i] == ')') {
      start += i + 1;
      i = -1;
    }
  }
  return start;
}

const char* ExtSyn(const char* text, in_word* word) {
  if (text == nullptr || word == nullptr) return text;
  if (text[0] != '\0' && text[1] == 'W') return text;
  const char* p = text;
  while (p - text < kExtCodeSize && *p != '\0' && std::strchr("[{] \\", *p) == nullptr &&
         !zq::dic::IsCyrillicLower(At(p)))
    ++p;
  const std::size_t n = static_cast<std::size_t>(p - text);
  if (n >= sizeof word->ext_code) {
    std::memset(word->ext_code, 0, sizeof word->ext_code);
    return text;
  }
  std::memcpy(word->ext_code, text, n);
  word->ext_code[n] = '\0';
  if (*p == ' ') ++p;
  return p;
}

const char* AttrBegin(const char* text) {
  if (text == nullptr || text[0] == '\0' || text[1] == '\0') return text;
  for (int i = 0; i < 7 && text[i] != '\0'; ++i) {
    if (text[i] == '[') return text + i;
    if (std::strchr("{]; \\", text[i]) != nullptr) break;
  }
  return text;
}

}  // namespace

char* GetNextPart(char* text, const char* language, char mode) {
  return const_cast<char*>(NextPart(text, language, mode));
}

const char* GetNextPart(const char* text, const char* language, char mode) {
  return NextPart(text, language, mode);
}

short IsDicEntryNewPart(const char* position, const char* language, char /*classLetter*/) {
  if (position == nullptr || *position == '\0') return 0;
  return StartsPart(position, zq::dic::TargetOf(language), true) ? At(position) : 0;
}

short DicEntryGetSynPartCode(const char* position, const char* /*language*/) {
  if (position == nullptr || *position == '\0') return 0;
  return std::strchr("EGUVXYZeghvz", *position) != nullptr ? 'V' : At(position);
}

char* PackEntry(const char* source, char* target, const char* language, char /*classLetter*/) {
  if (source == nullptr || target == nullptr) return nullptr;
  PackedText out(target, SIZE_MAX);
  Pack(source, out, language);
  return target;
}

char* PackEntry(const char* source, char* target, std::size_t targetSize, const char* language,
                char /*classLetter*/) {
  if (source == nullptr || target == nullptr) return nullptr;
  PackedText out(target, targetSize);
  return Pack(source, out, language) ? target : nullptr;
}

char* SkipLabels(char* text) { return const_cast<char*>(LabelsEnd(text)); }

const char* SkipLabels(const char* text) { return LabelsEnd(text); }

char* SkipCLabels(char* text) {
  if (text == nullptr) return nullptr;
  char* p = SkipLabels(text);
  if (*p == ' ') ++p;
  if (*p == '[') {
    char* close = std::strchr(p, ']');
    if (close == nullptr) return p + std::strlen(p);
    p = close + 1;
    if (*p == ' ') ++p;
  }
  if (*p != '\0') {
    char* semicolon = std::strchr(p, ';');
    char* bracket = std::strchr(p, '[');
    if (bracket != nullptr && (semicolon == nullptr || bracket < semicolon)) {
      if (semicolon != nullptr)
        std::memmove(bracket, semicolon, std::strlen(semicolon) + 1);
      else
        *bracket = '\0';
    }
  }
  return p;
}

const char* GetInf(const char* text, in_word* word) {
  if (text == nullptr || word == nullptr) return nullptr;
  // The look starts at the second character, where there is one.
  const char* p = text[0] != '\0' ? text + 1 : text;
  while (*p != '\0' && *p != ']' && *p != '\\' && *p != '%' && !(*p == 'C' && p[1] == ':')) ++p;
  const std::size_t n = static_cast<std::size_t>(p - text);
  char* copy = static_cast<char*>(zq_misc_malloc(static_cast<int>(n + 1)));
  if (copy != nullptr) {
    std::memcpy(copy, text, n);
    copy[n] = '\0';
  }
  zq_misc_free(word->info_text);
  word->info_text = copy;
  return *p != '\0' ? p : nullptr;
}

char* GetInf(char* text, in_word* word) {
  return const_cast<char*>(GetInf(static_cast<const char*>(text), word));
}

const char* GetExtSyn(const char* text, in_word* word) { return ExtSyn(text, word); }

char* GetExtSyn(char* text, in_word* word) { return const_cast<char*>(ExtSyn(text, word)); }

const char* GetAttrBegin(const char* text) { return AttrBegin(text); }

char* GetAttrBegin(char* text) { return const_cast<char*>(AttrBegin(text)); }
