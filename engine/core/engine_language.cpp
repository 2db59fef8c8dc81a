// Languages and codings of an operation: the direction and what derives
// from it, the word and spelling languages, and the input and output codings.

#include <cstring>

#include "common/char_class.h"
#include "common/codepage.h"
#include "common/language.h"
#include "engine/core/engine.h"

namespace {

// Direction and spelling texts hold four letters; the target part two.
constexpr std::size_t kDirectionLetters = 4;
// Also the offset of the target part: in "RUEN" the target "EN" begins at index 2.
constexpr std::size_t kPartLetters = 2;

// The codings of the record's InCoding and OutCoding.
constexpr short kCodingAnsi = 1;
constexpr short kCodingHtml = 6;
// The same number as kCodingHtml, but stored as a coding type: the setters below turn coding 6
// into coding 1 with type 6.
constexpr short kCodingTypeHtml = 6;

constexpr const char* kLanguageCodes[] = {"RU", "EN", "DE", "FR"};

bool IsLanguageCode(const char* text) {
  for (const char* code : kLanguageCodes)
    if (zq::AsciiEqualNoCase(text, code)) return true;
  return false;
}

// The language test of a field: the field's first character when the text
// is the field itself, 1 or 0 for a bare language code, 0 otherwise.
short TestLanguage(const char* field, const char* text) {
  if (text == nullptr || text[0] == '\0') return 0;
  // The whole field is compared first, so the order decides the result. With the field "RUEN",
  // "ruen" gives 82, the code of 'R', while "RU" gives 1 and "EN" gives 0.
  if (zq::AsciiEqualNoCase(text, field)) return static_cast<unsigned char>(field[0]);
  if (IsLanguageCode(text)) return zq::AsciiEqualNoCase(field, text, kPartLetters) ? 1 : 0;
  return 0;
}

// The id of a two-letter code in capitals; 0 for any other text.
unsigned short IdOfCode(const char* code) {
  struct Row {
    const char* code;
    unsigned short id;
  };
  static constexpr Row kRows[] = {{"RU", zq::kLangIdRussian},
                                  {"EN", zq::kLangIdEnglish},
                                  {"DE", zq::kLangIdGerman},
                                  {"FR", zq::kLangIdFrench}};
  // Only the first two letters are compared, so a whole direction such as "RUEN" gives the id of
  // its source. Small letters match no row.
  for (const Row& r : kRows)
    if (std::strncmp(code, r.code, kPartLetters) == 0) return r.id;
  return 0;
}

// Copies at most n characters of text into a field and clears the rest.
template <std::size_t N>
void CopyLetters(char (&field)[N], const char* text, std::size_t n) {
  static_assert(N >= 1);
  // The length stays below N whatever n is, so the clearing below leaves at least one NUL at the
  // end of the field.
  std::size_t len = ::strnlen(text, n < N - 1 ? n : N - 1);
  // The text may be the field itself, as GetLanguage hands out a pointer to it, so the copy has to
  // allow for overlap.
  std::memmove(field, text, len);
  std::memset(field + len, 0, N - len);
}

// The two letters of a part and a NUL into the buffer.
const char* PartInto(const char* part, char* buffer) {
  // A part may be shorter than two letters or empty; the buffer needs three bytes at most.
  std::size_t n = ::strnlen(part, kPartLetters);
  std::memcpy(buffer, part, n);
  buffer[n] = '\0';
  return buffer;
}

}  // namespace

short CEngine::IsRuLanguage(const char* text) const {
  // Without a text, this test and the three after it look at the operation's own direction.
  return static_cast<short>(zq_locl_is_ru_language(text ? text : op_->Language));
}
short CEngine::IsEnLanguage(const char* text) const {
  return static_cast<short>(zq_locl_is_en_language(text ? text : op_->Language));
}
short CEngine::IsDeLanguage(const char* text) const {
  return static_cast<short>(zq_locl_is_de_language(text ? text : op_->Language));
}
short CEngine::IsFrLanguage(const char* text) const {
  return static_cast<short>(zq_locl_is_fr_language(text ? text : op_->Language));
}

short CEngine::IsLanguage(const char* text) const { return TestLanguage(op_->Language, text); }

short CEngine::IsTargetLanguage(const char* text) const {
  if (text == nullptr || text[0] == '\0' || text[1] == '\0') return 0;
  // The field here is just the target part, so a matching code equals the whole of it: for "RUEN",
  // "EN" gives 69, the code of 'E', and not 1. Callers should test for nonzero.
  return TestLanguage(op_->Language + kPartLetters, text);
}

short CEngine::IsSpellingLanguage(const char* text) const { return TestLanguage(op_->SpellingLanguage, text); }

// The buffer gets a copy, but the result is the operation's own field, so writing through it
// changes the direction. GetWordLanguage does the same, whereas GetSpellingLanguage returns the
// buffer when one is given.
char* CEngine::GetLanguage(char* buffer) {
  if (buffer != nullptr) std::memcpy(buffer, op_->Language, std::strlen(op_->Language) + 1);
  return op_->Language;
}

const char* CEngine::GetSourceLanguage(char* buffer) const {
  if (buffer != nullptr) return PartInto(op_->Language, buffer);
  return zq_locl_language(op_->Language);
}

const char* CEngine::GetTargetLanguage(char* buffer) const {
  const char* target = op_->Language + kPartLetters;
  if (buffer != nullptr) return PartInto(target, buffer);
  return zq_locl_language(target);
}

// Sets the direction together with all that derives from it: both language ids, the spelling
// language and the word language.
void CEngine::SetLanguage(const char* text) {
  if (text == nullptr) return;
  CopyLetters(op_->Language, text, kDirectionLetters);
  // A code without an id, such as one in small letters, leaves the earlier id in place although
  // the letters have changed.
  if (unsigned short id = IdOfCode(op_->Language)) op_->InLanguageId = id;
  if (unsigned short id = IdOfCode(op_->Language + kPartLetters)) op_->OutLanguageId = id;
  SetSpellingLanguage(text);
  SetWordLanguage(text);
}

void CEngine::SetLanguage(unsigned short sourceId, unsigned short targetId) {
  // One id of 0 still goes through; only when both are 0 does the direction stay as it was.
  if (sourceId == 0 && targetId == 0) return;
  // Zeroed, with a byte to spare, so the pair is terminated even when an id has no code and its
  // two letters are not filled in.
  char pair[kDirectionLetters + 1] = {};
  if (const char* code = LanguageIdToStr(sourceId)) std::memcpy(pair, code, kPartLetters);
  if (const char* code = LanguageIdToStr(targetId)) std::memcpy(pair + kPartLetters, code, kPartLetters);
  SetLanguage(pair);
}

// Takes a direction of up to four letters, so the target part is replaced too. Unlike SetLanguage,
// it leaves the word and spelling languages alone.
char* CEngine::SetSourceLanguage(const char* text) {
  if (text == nullptr) return op_->Language;
  CopyLetters(op_->Language, text, kDirectionLetters);
  if (unsigned short id = IdOfCode(op_->Language)) op_->InLanguageId = id;
  if (unsigned short id = IdOfCode(op_->Language + kPartLetters)) op_->OutLanguageId = id;
  return op_->Language;
}

char* CEngine::SetTargetLanguage(const char* text) {
  char* target = op_->Language + kPartLetters;
  if (text == nullptr) return target;
  std::size_t n = ::strnlen(text, kPartLetters);
  std::memcpy(target, text, n);
  // Clears from the end of the new code to the end of the field. The source part before it is
  // untouched: "RUEN" with "DE" becomes "RUDE".
  std::memset(target + n, 0, sizeof op_->Language - kPartLetters - n);
  if (unsigned short id = IdOfCode(target)) op_->OutLanguageId = id;
  return target;
}

void CEngine::SetWordLanguage(const char* text) {
  if (text == nullptr) return;
  CopyLetters(op_->WordLanguage, text, kDirectionLetters);
  // The spelling language follows the word language, so a caller that wants them to differ must
  // set the spelling language afterwards.
  SetSpellingLanguage(text);
}

char* CEngine::GetWordLanguage(char* buffer) {
  if (buffer != nullptr) std::memcpy(buffer, op_->WordLanguage, std::strlen(op_->WordLanguage) + 1);
  return op_->WordLanguage;
}

void CEngine::SetSpellingLanguage(const char* text) {
  if (text == nullptr) return;
  CopyLetters(op_->SpellingLanguage, text, kDirectionLetters);
}

char* CEngine::GetSpellingLanguage(char* buffer) {
  if (buffer == nullptr) return op_->SpellingLanguage;
  std::memcpy(buffer, op_->SpellingLanguage, std::strlen(op_->SpellingLanguage) + 1);
  return buffer;
}

// Changes the spelling language when the word and the current spelling disagree on being Russian,
// and returns 1 if it did. Two languages other than Russian count as agreeing, so an English word
// under German spelling changes nothing.
short CEngine::SetWordSpellingLanguage(const char* word) {
  // A word whose language cannot be told counts as Russian.
  bool wordRussian = IsWordRuLanguage(word, op_->SpellingLanguage) != 0;
  bool spellingRussian = IsSpellingLanguage("RU") != 0;
  if (wordRussian == spellingRussian) return 0;
  char inverted[sizeof op_->Language];
  // The inversion works on a copy, which keeps the operation's direction as it is. It starts from
  // that direction and not from the current spelling language.
  std::memcpy(inverted, op_->Language, sizeof inverted);
  inverted[sizeof inverted - 1] = '\0';
  SetSpellingLanguage(InvertLanguages(inverted));
  return 1;
}

void CEngine::SetInCoding(short coding, short codingType) {
  // Coding 6 is not stored as such and overrides the type passed with it: (6, 3) is kept as coding
  // 1, type 6. Other pairs are stored as given, without a range check.
  if (coding == kCodingHtml) {
    op_->InCoding = kCodingAnsi;
    op_->InCodingType = kCodingTypeHtml;
  } else {
    op_->InCoding = coding;
    op_->InCodingType = codingType;
  }
}

void CEngine::SetOutCoding(short coding, short codingType) {
  // The same rule as for the input, kept in separate fields, so the two sides can have different
  // codings.
  if (coding == kCodingHtml) {
    op_->OutCoding = kCodingAnsi;
    op_->OutCodingType = kCodingTypeHtml;
  } else {
    op_->OutCoding = coding;
    op_->OutCodingType = codingType;
  }
}
