// The record accessors that do more than store and read, the engine's
// sentence buffers, and the used-word lists.

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "common/char_class.h"
#include "common/codepage.h"
#include "common/language.h"
#include "common/misc.h"
#include "engine/core/engine.h"

namespace {

// The value with all bits set that asks for the current input or output line.
char* const kCurrentLine = reinterpret_cast<char*>(~std::uintptr_t{0});

// Formatting runs: {offset, length, status, number, parent, child}.
constexpr int kRunInts = 6;
constexpr std::size_t kRunBytes = kRunInts * sizeof(std::int32_t);
constexpr std::int32_t kRunStatusFormatted = 10;

constexpr const char* kEntryClasses = "VvNnAaDdZzEG#";

constexpr short kEosFillMax = 15;

// A length as the record's 16-bit fields hold it.
short Length16(const char* s) {
  // A null text counts as empty, and a text longer than 32767 bytes is held at that value, so the
  // cast cannot turn a length negative.
  std::size_t n = s != nullptr ? std::strlen(s) : 0;
  return static_cast<short>(n > 0x7FFF ? 0x7FFF : n);
}

// Replaces an engine-owned copy; the text may lie in the old copy, so the
// new one is made first. Keeps the old length when the copy fails.
char* ReplaceCopy(char*& field, short& length, const char* text) {
  char* copy = zq_misc_strdup(text);
  zq_misc_free(field);
  field = copy;
  if (copy != nullptr) length = Length16(copy);
  return field;
}

// A decimal number after leading blanks, up to the first non-digit.
long LeadingNumber(const char* s) {
  while (*s == ' ') ++s;
  long v = 0;
  for (; *s >= '0' && *s <= '9'; ++s) {
    v = v * 10 + (*s - '0');
    // Capping inside the loop keeps the product from overflowing on a long row of digits and makes
    // the result fit the 16-bit margins: "99999" comes out as 32767.
    if (v > 0x7FFF) v = 0x7FFF;
  }
  return v;
}

// Reads the left margin from the start of the text and the right one from behind the last blank,
// so "0005 0070" gives 5 and 70. Without a blank there is no second number: 0 is returned and both
// margins stay as they were.
short SetMargins(const char* text, std::int16_t& left, std::int16_t& right) {
  if (text == nullptr) return 0;
  const char* lastBlank = std::strrchr(text, ' ');
  if (lastBlank == nullptr) return 0;
  left = static_cast<std::int16_t>(LeadingNumber(text));
  right = static_cast<std::int16_t>(LeadingNumber(lastBlank + 1));
  return 1;
}

}  // namespace

// ---- Current word ----

std::int32_t CEngine::GetCurrentWordOffset() const {
  // The sum is made in unsigned arithmetic, where wrapping is defined, so a negative offset still
  // subtracts: start 100 and offset -3 give 97.
  return static_cast<std::int32_t>(op_->CurrentStartChar + static_cast<std::uint32_t>(op_->CurrentWordOffset));
}

char* CEngine::SetCurrentWord(const char* word) {
  if (word != nullptr) {
    zq::CopyTextField(op_->CurrentWord, word);
    op_->CurrentWordLen = Length16(op_->CurrentWord);
  }
  return op_->CurrentWord;
}

char* CEngine::GetCurrentWord(char* dest) {
  if (dest != nullptr) std::memcpy(dest, op_->CurrentWord, std::strlen(op_->CurrentWord) + 1);
  return op_->CurrentWord;
}

char* CEngine::SetCurrentWordTo(const char* word) {
  if (word != nullptr) {
    zq::CopyTextField(op_->CurrentWordTo, word);
    op_->CurrentWordToLen = Length16(op_->CurrentWordTo);
  }
  return op_->CurrentWordTo;
}

char* CEngine::GetCurrentWordTo(char* dest) {
  if (dest != nullptr) std::memcpy(dest, op_->CurrentWordTo, std::strlen(op_->CurrentWordTo) + 1);
  return op_->CurrentWordTo;
}

// A client that sets the spelled word expects it set: the spelled word is
// the current word.
char* CEngine::SetCurrentSpellWord(const char* word) { return SetCurrentWord(word); }

// ---- Sentence copies ----

char* CEngine::SetStrIn(const char* text) {
  // kCurrentLine is an address to compare with, not to read: it must be swapped for the input line
  // before ReplaceCopy touches the text.
  return ReplaceCopy(op_->StrIn, op_->StrInLen, text == kCurrentLine ? inputLine_ : text);
}

char* CEngine::GetStrIn(char* dest) {
  if (dest == kCurrentLine) SetStrIn(kCurrentLine);
  op_->StrInLen = Length16(op_->StrIn);
  // kCurrentLine is not null, so it has to be ruled out by name, or the copy would write to that
  // address.
  if (dest != nullptr && dest != kCurrentLine && op_->StrIn != nullptr)
    std::memcpy(dest, op_->StrIn, std::strlen(op_->StrIn) + 1);
  return op_->StrIn;
}

char* CEngine::SetStrOut(const char* text) {
  return ReplaceCopy(op_->StrOut, op_->StrOutLen, text == kCurrentLine ? outputLine_ : text);
}

char* CEngine::GetStrOut(char* dest) {
  if (dest == kCurrentLine) SetStrOut(kCurrentLine);
  op_->StrOutLen = Length16(op_->StrOut);
  if (dest != nullptr && dest != kCurrentLine && op_->StrOut != nullptr)
    std::memcpy(dest, op_->StrOut, std::strlen(op_->StrOut) + 1);
  return op_->StrOut;
}

void CEngine::SetStrInLen(short length) { op_->StrInLen = op_->BufferLen == -1 ? Length16(op_->StrIn) : length; }
void CEngine::SetStrOutLen(short length) { op_->StrOutLen = op_->BufferLen == -1 ? Length16(op_->StrOut) : length; }

// ---- Client buffer and file names ----

char* CEngine::SetBuffer(const char* text) {
  op_->Buffer = const_cast<char*>(text);  // the client's text, borrowed
  // Taken once: the length does not follow later changes to the borrowed text, which must live as
  // long as the record points to it.
  op_->BufferLen = text != nullptr ? static_cast<std::int32_t>(std::strlen(text)) : 0;
  return op_->Buffer;
}

char* CEngine::GetBuffer(char* dest) {
  if (dest != nullptr && op_->Buffer != nullptr) std::memcpy(dest, op_->Buffer, std::strlen(op_->Buffer) + 1);
  return op_->Buffer;
}

void CEngine::SetInFileName(const char* name) {
  if (name == nullptr) return;
  zq::CopyTextField(op_->inpath, name);
  op_->InFileName = op_->inpath;
}

void CEngine::SetOutFileName(const char* name) {
  if (name == nullptr) return;
  zq::CopyTextField(op_->outpath, name);
  op_->OutFileName = op_->outpath;
}

// ---- Formatting runs ----

void CEngine::SetFormatting(const void* runs, int count) {
  // The old blocks go before the new ones are made, so the given runs must not lie in either of
  // them. Clearing both pointers leaves the record without runs if an allocation below fails.
  zq_misc_free(op_->Formatting);
  zq_misc_free(op_->FormattingIn);
  op_->Formatting = op_->FormattingIn = nullptr;
  // Unusable input is treated as no runs. The bound of 89478485 runs keeps the byte count within
  // an int: 89478485 * 24 = 2147483640.
  if (runs == nullptr || count < 0 || static_cast<std::size_t>(count) > 0x7FFFFFFF / kRunBytes) count = 0;
  if (count != 0) {
    int bytes = static_cast<int>(count * kRunBytes);
    op_->FormattingIn = zq_misc_malloc(bytes);
    if (op_->FormattingIn != nullptr) op_->Formatting = zq_misc_malloc(bytes);
    // The second block is tried only when the first was obtained, so this one test catches either
    // failure. The record holds both copies or none.
    if (op_->Formatting == nullptr) {
      zq_misc_free(op_->FormattingIn);
      op_->FormattingIn = nullptr;
      count = 0;
    } else {
      std::memcpy(op_->FormattingIn, runs, bytes);
      std::memcpy(op_->Formatting, runs, bytes);
    }
  }
  // The engine's own pointers must follow the record's here, or they would still point to the
  // freed blocks. Clearing placed lets the next finishing GetFormatting place the new runs.
  formattingOut_ = op_->Formatting;
  formattingIn_ = op_->FormattingIn;
  fmt_.placed = false;
  op_->FormattingSize = count;
  if (count != 0) {
    std::int32_t status;
    // The status is the third number of a run, 8 bytes in. Only the first run is asked, and
    // FormatOut is left alone when the status differs.
    std::memcpy(&status, static_cast<const char*>(op_->Formatting) + 2 * sizeof(std::int32_t), sizeof status);
    if (status == kRunStatusFormatted) op_->FormatOut = 1;
  }
}

void* CEngine::GetFormatting(short finish) {
  // The runs are placed in the target text once, when the client first asks
  // for them finished; later calls return the placed copy as it stands.
  if (finish != 0 && !fmt_.placed && op_->Formatting != nullptr && op_->FormattingSize > 0) {
    fmt_.placed = true;
    PlaceRuns(0, 0, static_cast<const TEXTFORMAT_C*>(op_->Formatting)[0].len);
  }
  return op_->Formatting;
}

// ---- Margins, codings by name, other settings ----

char* CEngine::get_in_margins(char* dest) const {
  // The buffer must hold kMarginsTextSize bytes. Margins 5 and 70 are written as "0005 0070", the
  // form set_in_margins reads back.
  if (dest != nullptr) std::snprintf(dest, zq::kMarginsTextSize, "%04d %04d", op_->li_margin, op_->ri_margin);
  return dest;
}

char* CEngine::get_out_margins(char* dest) const {
  if (dest != nullptr) std::snprintf(dest, zq::kMarginsTextSize, "%04d %04d", op_->l_margin, op_->r_margin);
  return dest;
}

short CEngine::set_in_margins(const char* text) { return SetMargins(text, op_->li_margin, op_->ri_margin); }
short CEngine::set_out_margins(const char* text) { return SetMargins(text, op_->l_margin, op_->r_margin); }

namespace {

const char* CodingName(short coding, short codingType) {
  switch (coding) {
    case 1:
      return codingType == 6 ? "html" : "ansi";
    case 2:
      return "mac";
    case 3:
      return "koi8";
    case 4:
      return "iso";
    case 5:
      return "qwerty";
    case 6:
      return "html";
    case 7:
      return "utf8";
    default:
      return "oem";
  }
}

// The coding of a name's first letter, or -1.
short CodingOfName(const char* name) {
  // The first letter alone decides, and it must be lower case: "ansi" gives 1, "ANSI" gives -1. A
  // name from CodingName leads back to its coding, but "html" gives 6 even where it stood for
  // coding 1 of type 6.
  if (name == nullptr) return -1;
  switch (name[0]) {
    case 'a':
      return 1;
    case 'm':
      return 2;
    case 'k':
      return 3;
    case 'i':
      return 4;
    case 'h':
      return 6;
    case 'q':
      return 5;
    case 'o':
      return 0;
    case 'u':
      return 7;
    default:
      return -1;
  }
}

}  // namespace

const char* CEngine::get_f_ins() const { return CodingName(op_->InCoding, op_->InCodingType); }
const char* CEngine::get_f_outs() const { return CodingName(op_->OutCoding, op_->OutCodingType); }

void CEngine::set_f_ins(const char* name) {
  if (short c = CodingOfName(name); c >= 0) SetInCoding(c, 0);
}

void CEngine::set_f_outs(const char* name) {
  if (short c = CodingOfName(name); c >= 0) SetOutCoding(c, 0);
}

// Keeps the letters of the text that name an entry class, in their order and with repeats, and
// drops the rest: "V, N" becomes "VN". An empty text, "all" in any case, or a text with no known
// letter is stored as "all".
char* CEngine::set_entry_chain(const char* text) {
  char* field = op_->entry_chain;
  if (text == nullptr) return field;
  std::size_t n = 0;
  if (text[0] != '\0' && !zq::AsciiEqualNoCase(text, "all")) {
    for (const char* p = text; *p != '\0' && n + 1 < sizeof op_->entry_chain; ++p)
      if (std::strchr(kEntryClasses, *p) != nullptr) field[n++] = *p;
  }
  std::memset(field + n, 0, sizeof op_->entry_chain - n);
  if (n == 0) zq::CopyTextField(op_->entry_chain, "all");
  return field;
}

void CEngine::SetEosSpace(char fill, short count) {
  // Accepts 0, which empties the fill, or 3 to 15; another count changes nothing.
  if (count != 0 && (count < 3 || count > kEosFillMax)) return;
  op_->EosSpace = count;
  std::memset(op_->EosSpaceText, 0, sizeof op_->EosSpaceText);
  std::memset(op_->EosSpaceText, static_cast<unsigned char>(fill), count);
}

char* CEngine::set_smod_str(const char* text) {
  if (text == nullptr) return op_->smod_str;
  zq::CopyTextField(op_->smod_str, text);
  // std::from_chars does not skip blanks, so they are passed by hand. The stored text keeps them.
  const char* p = op_->smod_str;
  while (*p == ' ') ++p;
  float rate = 0;
  // Read without the locale: the rate is written with a point.
  if (std::from_chars(p, p + std::strlen(p), rate).ec == std::errc()) op_->per1000 = rate;
  else op_->per1000 = 0;
  return op_->smod_str;
}

void CEngine::set_write_out(short value) { op_->write_out = op_->write_out_saved = value; }

void CEngine::SetShowStat(short show, short onTop) {
  op_->ShowStat = show;
  if (onTop != -1) op_->sm_on_top = onTop;
}

// Sets WordLanguage from two tests, one of the word and one of the spelling direction. If both say
// Russian the answer is "RU"; if just one does, it is the first code of the inverted pair; if
// neither does, 0 is returned and WordLanguage is untouched.
short CEngine::SetWordCurrentLanguage(const char* word) {
  bool wordRussian = IsWordRuLanguage(word, op_->Language) != 0;
  bool spellingRussian = IsSpellingLanguage("RU") != 0;
  if (!wordRussian && !spellingRussian) return 0;
  if (wordRussian && spellingRussian) {
    zq::CopyTextField(op_->WordLanguage, "RU");
  } else {
    char inverted[sizeof op_->Language];
    std::memcpy(inverted, op_->Language, sizeof inverted);
    inverted[sizeof inverted - 1] = '\0';
    InvertLanguages(inverted);
    inverted[2] = '\0';
    zq::CopyTextField(op_->WordLanguage, inverted);
  }
  return 1;
}

void CEngine::set_ew_count(short v) {
  if (v >= 0) op_->ew_count = v;
}

char* CEngine::set_sys_path(const char* path) {
  zq::CopyTextField(op_->sys_path, path);
  return set_pathsep(op_->sys_path, sizeof op_->sys_path);
}
char* CEngine::set_dics_path(const char* path) {
  zq::CopyTextField(op_->dics_path, path);
  return set_pathsep(op_->dics_path, sizeof op_->dics_path);
}
char* CEngine::set_curr_path(const char* path) {
  zq::CopyTextField(op_->curr_path, path);
  return set_pathsep(op_->curr_path, sizeof op_->curr_path);
}
char* CEngine::set_temp_path(const char* path) {
  zq::CopyTextField(op_->temp_path, path);
  return set_pathsep(op_->temp_path, sizeof op_->temp_path);
}

// ---- Sentence buffers and lines ----

char* CEngine::GetInSentence(char* dest) {
  if (dest != nullptr && inSentence_ != nullptr) std::memcpy(dest, inSentence_, std::strlen(inSentence_) + 1);
  return inSentence_;
}

char* CEngine::GetOutSentence(char* dest) {
  // A client's buffer is a work buffer long, the sentence may be longer.
  if (dest != nullptr && outSentence_ != nullptr) {
    const std::size_t n = ::strnlen(outSentence_, zq::kWorkBufferSize - 1);
    std::memcpy(dest, outSentence_, n);
    dest[n] = '\0';
  }
  return outSentence_;
}

namespace {
char* SetSentence(char* buffer, const char* text) {
  if (text == nullptr || buffer == nullptr) return nullptr;
  // A longer text is cut at kWorkBufferSize - 1 bytes to leave room for the closing zero. memmove
  // allows a text that lies in the buffer itself, such as one returned by GetInSentence.
  std::size_t n = ::strnlen(text, zq::kWorkBufferSize - 1);
  std::memmove(buffer, text, n);
  buffer[n] = '\0';
  return buffer;
}
}  // namespace

char* CEngine::SetInSentence(const char* text) { return SetSentence(inSentence_, text); }
char* CEngine::SetOutSentence(const char* text) { return SetSentence(outSentence_, text); }

char* CEngine::GetInBuffer() {
  AllocTextBuffers();
  return inBuffer_;
}

char* CEngine::GetOutBuffer() {
  GetInBuffer();
  return outBuffer_;
}

char* CEngine::InitOutBuffer() {
  if (GetOutBuffer() != nullptr) outBuffer_[0] = '\0';
  return outBuffer_;
}

char* CEngine::SetOutputLine() {
  // While the line points here, SetStrOut and GetStrOut with kCurrentLine copy from the output
  // buffer.
  outputLine_ = GetOutBuffer();
  return outputLine_;
}

// ---- Used-word lists ----

char* CEngine::GetUsedWordFirst(short list) {
  // A missing or empty list gives null here, while GetUsedWordNext marks its end with
  // kCurrentLine, so a loop has to test for each in its place. The returned word belongs to the
  // list.
  if (list < 0 || list >= zq::kUsedWordLists || usedWords_[list].entries == nullptr) return nullptr;
  zq::UsedWordList& l = usedWords_[list];
  l.cursor = 0;
  return l.count > 0 ? l.entries[0].word : nullptr;
}

char* CEngine::GetUsedWordNext(short list) {
  if (list < 0 || list >= zq::kUsedWordLists || usedWords_[list].entries == nullptr) return kCurrentLine;
  zq::UsedWordList& l = usedWords_[list];
  // Tested before the step so that the cursor stops at the count: with two words the first call
  // gives the second word, and every later one the end mark.
  if (l.cursor >= l.count) return kCurrentLine;
  ++l.cursor;
  return l.cursor < l.count ? l.entries[l.cursor].word : kCurrentLine;
}

namespace {
void ReleaseList(zq::UsedWordList& l) {
  if (l.entries != nullptr)
    for (int i = 0; i < l.count; ++i) zq_misc_free(l.entries[i].word);
  zq_misc_free(l.entries);
  l = {};
}
}  // namespace

short CEngine::CreateUsedWordList(short list, int capacity) {
  if (list < 0 || list >= zq::kUsedWordLists || capacity < 0) return 0;
  zq::UsedWordList& l = usedWords_[list];
  // With neither setting on, an existing list is released and 1 is still returned; AddUsedWord
  // then turns words away, because there are no entries.
  const bool wanted = op_->SaveUnknown != 0 || op_->SaveEntries != 0;
  // A list remade for every sentence keeps its block when the size stays.
  // Only AddUsedWord fills entries, in order, so the entries past the count
  // are still zero and only the used ones need clearing.
  if (wanted && l.entries != nullptr && l.capacity == capacity) {
    for (int i = 0; i < l.count; ++i) zq_misc_free(l.entries[i].word);
    std::memset(static_cast<void*>(l.entries), 0, sizeof(zq::UsedWordEntry) * static_cast<std::size_t>(l.count));
    l.count = l.cursor = 0;
    return 1;
  }
  ReleaseList(l);
  if (wanted) {
    // One entry more than the capacity is taken, so a capacity of 0 still asks for a real block.
    // Zeroed memory is what the reuse above counts on.
    l.entries = static_cast<zq::UsedWordEntry*>(
        zq_misc_calloc(capacity + 1, static_cast<int>(sizeof(zq::UsedWordEntry))));
    if (l.entries == nullptr) return 0;
    l.capacity = capacity;
  }
  return 1;
}

short CEngine::AddUsedWord(short list, const char* word) {
  if (list < 0 || list >= zq::kUsedWordLists || word == nullptr) return 0;
  zq::UsedWordList& l = usedWords_[list];
  if (l.entries == nullptr || l.count >= l.capacity) return 0;
  // The match is exact, case included. A repeated word returns 0 just as a full list does, so a
  // caller cannot tell the two apart.
  for (int i = 0; i < l.count; ++i)
    if (std::strcmp(l.entries[i].word, word) == 0) return 0;
  char* copy = zq_misc_strdup(word);
  if (copy == nullptr) return 0;
  l.entries[l.count++] = {1, copy};
  return 1;
}

void CEngine::FreeUsedWordLists() {
  for (auto& l : usedWords_) ReleaseList(l);
}
