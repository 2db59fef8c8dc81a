// The operation engine's subject labels: counting them in its two tables,
// and the user's lists of labels to prefer or to avoid.

#include <cstring>

#include "common/str_lex.h"
#include "engine/core/engine.h"
#include "engine/core/subject_labels.h"

namespace {

// Bytes of an entry of a user list, which a stored project may leave
// without its terminator.
std::size_t EntryLength(const char* entry) { return strnlen(entry, zq::kLabelNameSize - 1); }

}  // namespace

// Finds the name in the table of this kind or adds it, and returns its number; 0 means no table, a
// lookup that found nothing, or no room for a new name. A name found counts one more occurrence
// even when lookupOnly is set.
unsigned short addlab(CEngine* engine, short kind, const char* name, unsigned long mask, short lookupOnly) {
  if (engine == nullptr || name == nullptr) return 0;
  zq::LabelTable* table = engine->GetLabelTable(kind);
  if (table == nullptr || table->records == nullptr) return 0;
  // Names are kept at 8 characters, so a longer one is the label they begin.
  char key[zq::kLabelNameSize] = {};
  std::memcpy(key, name, strnlen(name, zq::kLabelNameSize - 1));

  for (std::uint32_t i = 0; i < table->count; ++i) {
    zq::LabelRecord& r = table->records[i];
    if (std::strcmp(r.name, key) != 0) continue;
    ++r.occurrences;
    // A zero mask means none was given, so the record keeps the one it has.
    if (mask != 0) r.mask = static_cast<std::uint32_t>(mask);
    return r.number;
  }
  if (lookupOnly != 0 || table->count >= static_cast<std::uint32_t>(zq::kMaxLabels)) return 0;

  zq::LabelRecord& r = table->records[table->count++];
  // The count has already grown, so records[0] gets number 1. GetLabMask goes back from number to
  // record by subtracting 1, and 0 stays free to mean no label.
  r.number = static_cast<unsigned char>(table->count);
  r.mask = mask != 0 ? static_cast<std::uint32_t>(mask) : zq::LabelMask(r.number);
  r.occurrences = 1;
  std::memcpy(r.name, key, sizeof r.name);
  r.used = 1;
  return r.number;
}

unsigned long GetLabMask(CEngine* engine, const char* name, short lookupOnly) {
  if (engine == nullptr || name == nullptr || std::strlen(name) < 2) return 0;
  auto maskOf = [engine](short kind, unsigned short number) -> unsigned long {
    if (number < 1 || number > zq::kMaxLabels) return 0;
    return engine->GetLabelTable(kind)->records[number - 1].mask;
  };
  unsigned long mask = 0;
  zq::LabelTable* total = engine->GetLabelTable(0);
  if (total->records != nullptr) mask = maskOf(0, addlab(engine, 0, name, 0, lookupOnly));
  zq::LabelTable* sentence = engine->GetLabelTable(1);
  // lookupOnly holds back only table 0: a new label enters this table even then. It takes over the
  // mask found above, or gets one from its own number when that is 0.
  if (sentence->records != nullptr) return maskOf(1, addlab(engine, 1, name, mask, 0));
  return mask;
}

// Appends to the text already in out, which must be terminated and have room for the whole list.
// Empty entries after the first are skipped: "abc", "" and "de" add "abc;de".
char* CEngine::GetLabels(char* out) {
  if (out == nullptr) return out;
  const char* list = op_->lab_yes != 0 ? labelsYes_ : labelsNo_;
  if (list == nullptr || list[0] == '\0') return out;
  char* end = out + std::strlen(out);
  for (int i = 0; i < zq::kLabelListUsed; ++i) {
    const char* entry = list + i * zq::kLabelNameSize;
    std::size_t n = EntryLength(entry);
    if (i > 0) {
      if (n == 0) continue;
      *end++ = ';';
    }
    std::memcpy(end, entry, n);
    end += n;
  }
  *end = '\0';
  return out;
}

short CEngine::SetLabels(char* text) {
  // A zero count makes FillLabelList clear the list and start at its first entry; a count above
  // zero would make it append.
  labelCount_ = 0;
  short r = FillLabelList(text, op_->lab_yes != 0 ? labelsYes_ : labelsNo_);
  labelCount_ = 0;
  return r;
}

short CEngine::FillLabelList(const char* text, char* list) {
  if (text == nullptr) return 0;
  if (list == nullptr) {
    bool outOfRussian = IsRuLanguage() != 0;
    list = outOfRussian ? op_->labels_yes_from_ru : op_->labels_yes_to_ru;
    labelsNo_ = outOfRussian ? op_->labels_no_from_ru : op_->labels_no_to_ru;
  }
  if (text[0] == '\0') {
    // Clearing the first byte is enough, since GetLabels takes a list that begins with NUL as
    // empty.
    list[0] = '\0';
    return 0;
  }
  if (labelCount_ <= 0) {
    labelCount_ = 0;
    std::memset(list, 0, zq::kLabelListUsed * zq::kLabelNameSize);
  }
  CStrLex words(";, \t)");
  char word[zq::kLabelNameSize];
  for (const char* w = words.First(text, word, sizeof word); w != nullptr; w = words.Next(word, sizeof word)) {
    // Labels beyond the list's capacity are dropped, and the result is still 1.
    if (labelCount_ >= zq::kLabelListUsed) break;
    char* entry = list + labelCount_ * zq::kLabelNameSize;
    std::memset(entry, 0, zq::kLabelNameSize);
    std::memcpy(entry, word, std::strlen(word));
    ++labelCount_;
  }
  return 1;
}
