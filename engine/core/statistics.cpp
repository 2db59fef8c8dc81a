/*
 * Gathers what a translation leaves behind: texts for the used-word lists, counts of subject
 * labels, and the counters and times behind the closing statistics. The counters live in the
 * operation record op_, which the CEngine methods share. stat_clr zeroes them and starts the
 * clock, CountTranslationTime adds each stretch of work, and st_info formats the sums that
 * WriteStatistics sends to the target. stat_clr has to come before the first CountTranslationTime,
 * since that call measures from the clock it sets.
 */
#include "engine/core/statistics.h"

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/misc_heap.h"
#include "engine/core/engine.h"

using namespace zq::literals;

namespace {

// Used-word lists the finders fill.
constexpr short kEntryList = 0;
constexpr short kNewWordList = 1;
constexpr short kNewGramWordList = 2;

// A word of a record is at most 79 characters; the head of a new entry adds
// two, and anything longer is no word worth offering.
constexpr std::size_t kNewWordSize = 256;

// The texts of the statistics line: English, then Russian.
struct StatTexts {
  // The texts are printf formats, so a changed or added one must keep the argument types st_info
  // passes: long for the first four, three ints for the time, an int for the rate, a string and a
  // double for the charge.
  const char* lines;
  const char* chars;
  const char* words;
  const char* found;
  const char* time;
  const char* rate;
  const char* charge;
};

constexpr StatTexts kEnglish = {
    "Lines: %-ld ",
    "Chars: %-ld ",
    "Words: %-ld ",
    "Found: %-ld ",
    "Time %d:%02d:%02d ",
    "\nWords per min: %-6d",
    "Charge per Word: %s Amount Payable: %-8.2f",
};

constexpr StatTexts kRussian = {
    "Строк: %-ld "_w1251,
    "Симв.: %-ld "_w1251,
    "Слов: %-ld "_w1251,
    "Найдено: %-ld "_w1251,
    "Время %d:%02d:%02d "_w1251,
    "\nСлов в мин: %-6d"_w1251,
    "Цена за Слово: %s Всего к Оплате: %-8.2f"_w1251,
};

// Appends a formatted piece to the line, never past its end.
class LineWriter {
 public:
  LineWriter(char* buffer, std::size_t size) : buffer_(buffer), size_(size) { buffer_[0] = '\0'; }

  void Add(const char* format, ...) {
    if (used_ + 1 >= size_) return;
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buffer_ + used_, size_ - used_, format, args);
    va_end(args);
    // vsnprintf returns the length the whole piece would have had, even when it was cut. With size
    // 512, used 500 and a piece of 40, used_ stops at 511, the place of the terminator.
    if (n > 0) used_ = std::min(size_ - 1, used_ + static_cast<std::size_t>(n));
  }

 private:
  char* buffer_;
  std::size_t size_;
  std::size_t used_ = 0;
};

std::int32_t Now() { return static_cast<std::int32_t>(std::time(nullptr)); }

// Whether an input or output path names no real file: standard input or
// output, or a pattern.
bool IsUntitledPath(const char* path) {
  // A dash in first place is enough, so "-x.txt" counts as untitled too.
  return path[0] == '-' || std::strchr(path, '*') != nullptr || std::strchr(path, '?') != nullptr;
}

}  // namespace

short SaveEntry(CEngine* engine, const char* entry, char classLetter) {
  if (engine == nullptr) return 0;
  const char* chain = engine->get_entry_chain();
  // Class 0 and class W in either case pass any chain, and an empty chain or "all" passes any
  // class. Otherwise the letter must occur in the chain in the same case: "NV" keeps N and drops
  // A.
  if (classLetter != 0 && classLetter != 'W' && classLetter != 'w' && chain[0] != '\0' &&
      !zq::AsciiEqualNoCase(chain, "all") && std::strchr(chain, classLetter) == nullptr)
    return 0;
  return engine->SaveUsedWord(kEntryList, entry);
}

short SaveNewWord(CEngine* engine, const char* word) {
  // The result is 0 whether or not the word was kept, so callers can't learn from it.
  if (engine == nullptr || word == nullptr || engine->GetOperation()->PostEdit == 0) return 0;
  char head[kNewWordSize];
  int n = std::snprintf(head, sizeof head, "%s*", word);
  // snprintf gives the full length even when it cuts, so a head of 256 characters or more is
  // dropped rather than stored shortened.
  if (n > 0 && static_cast<std::size_t>(n) < sizeof head) engine->SaveUsedWord(kNewWordList, head);
  return 0;
}

short SaveNewGramWord(CEngine* engine, const char* word, char classLetter) {
  if (engine == nullptr || word == nullptr || engine->GetOperation()->PostEdit == 0) return 0;
  const char* source = engine->GetSourceLanguage();
  // The first letter of the source language decides, and a null language counts as not Russian.
  if (source != nullptr && source[0] == 'R') return 0;
  char head[kNewWordSize];
  int n = std::snprintf(head, sizeof head, "%s*%c", word, classLetter);
  if (n > 0 && static_cast<std::size_t>(n) < sizeof head) engine->SaveUsedWord(kNewGramWordList, head);
  return 0;
}

short CEngine::SaveUsedWord(short list, const char* text) {
  // Returns 1 when the text is in the list afterwards and 0 when it was refused. Room is checked
  // before the search, so a full list gives 0 even for a text it holds.
  if (list < 0 || list >= zq::kUsedWordLists || text == nullptr || text[0] == '\0') return 0;
  const zq::UsedWordList& l = usedWords_[list];
  if (l.entries == nullptr || l.count >= l.capacity) return 0;
  // The comparison is exact, so "house*" and "House*" are two entries.
  for (int i = 0; i < l.count; ++i)
    if (std::strcmp(l.entries[i].word, text) == 0) return 1;
  return AddUsedWord(list, text);
}

zq::LabelTable* CEngine::GetLabelTable(short kind) {
  return kind == 0 || kind == 1 ? &labelTables_[kind] : nullptr;
}

short CEngine::ResetLabels(short kind) {
  zq::LabelTable* table = GetLabelTable(kind);
  if (table == nullptr) return 0;
  table->count = 0;
  // Table 0 covers the whole text, so its reset also starts the sentence count again; a reset of
  // table 1 leaves that count alone.
  if (kind == 0) op_->sentence_count = 0;
  // With auto_lex off no table is wanted: the block is released and having no records counts as
  // success, so a result of 1 does not promise that records exist.
  if (op_->auto_lex == 0) {
    zq_misc_free(table->records);
    table->records = nullptr;
    return 1;
  }
  // The sentence table is reset for every sentence: its block is cleared and
  // kept rather than made again.
  if (table->records != nullptr) {
    // The size must match the allocation below, which includes the one record beyond kMaxLabels.
    std::memset(table->records, 0, sizeof(zq::LabelRecord) * zq::kLabelTableRecords);
    return 1;
  }
  table->records = static_cast<zq::LabelRecord*>(
      zq_misc_calloc(zq::kLabelTableRecords, static_cast<int>(sizeof(zq::LabelRecord))));
  return table->records != nullptr ? 1 : 0;
}

void CEngine::FreeLabels() {
  for (zq::LabelTable& table : labelTables_) {
    zq_misc_free(table.records);
    // Clearing pointer and count leaves no address of freed memory, and a later ResetLabels makes
    // a new block.
    table = {};
  }
}

void CEngine::stat_clr() {
  op_->num_signs = op_->num_words = op_->num_sents = 0;
  op_->bad_words = op_->bad_sents = 0;
  op_->in_line = op_->out_line = 0;
  op_->total_time = op_->trans_time = 0.0;
  op_->current_time = op_->start_time = Now();
  // The steady clock is separate from the wall time above: it measures parts of a second and does
  // not jump when the system time is set.
  statClock_ = std::chrono::steady_clock::now();
}

void CEngine::CountTranslationTime() {
  const auto now = std::chrono::steady_clock::now();
  op_->trans_time += std::chrono::duration<double>(now - statClock_).count();
  // The same reading closes this stretch and opens the next, so no time is lost or counted twice
  // between calls.
  statClock_ = now;
  op_->current_time = Now();
}

short CEngine::init_stat(short flag) {
  if (flag != 0) {
    if (IsUntitledPath(op_->inpath)) zq::CopyTextField(op_->inpath, "UNTITLED");
    if (IsUntitledPath(op_->outpath)) zq::CopyTextField(op_->outpath, "UNTITLED");
  }
  return 1;
}

void CEngine::SetProgress(std::int32_t done, std::int32_t total) {
  // The zero test comes first and keeps the division from a zero total; the next one holds the
  // ratio at 1 when done passes total.
  if (done == 0 || total == 0)
    op_->done_ratio = 0.0;
  else if (done >= total)
    op_->done_ratio = 1.0;
  else
    op_->done_ratio = static_cast<double>(done) / total;
}

// The cast cuts the fraction: 2 of 3 gives 66.
int CEngine::get_percentage_done() const { return static_cast<int>(op_->done_ratio * 100); }

void CEngine::set_hundred_percent() {
  op_->done_ratio = 1.0;
  op_->total_time = static_cast<double>(Now() - op_->start_time);
}

// The buffer must hold kStatisticsTextSize bytes, as the method has no size to check against. Each
// switch adds its own piece, and the two line ends come whatever the switches say.
short CEngine::st_info(char* text) {
  if (text == nullptr) return 0;
  const StatTexts& t = op_->MenuLanguage == 0 ? kEnglish : kRussian;
  LineWriter line(text, zq::kStatisticsTextSize);
  long words = op_->num_words;
  long found = words - op_->bad_words;
  if (op_->sm_input != 0) {
    line.Add(t.lines, static_cast<long>(op_->in_line));
    line.Add(t.chars, static_cast<long>(op_->num_signs));
    line.Add(t.words, words);
  }
  if (op_->sm_trans != 0) line.Add(t.found, found);
  // Without words there is no percentage, which also avoids dividing by zero. 7 found of 9 gives
  // 700 / 9, cut to 77.
  if (op_->sm_proc != 0 && words != 0) line.Add("(%-3d%%) ", static_cast<int>(found * 100 / words));
  if (op_->sm_time != 0 || op_->sm_rat != 0) {
    // The fraction is dropped: 3725.9 becomes 3725, shown as 1:02:05.
    long seconds = static_cast<long>(op_->trans_time);
    if (op_->sm_time != 0)
      line.Add(t.time, static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
               static_cast<int>(seconds % 60));
    // Less than one whole second leaves nothing to divide by, so the rate is left out.
    if (op_->sm_rat != 0 && seconds != 0) line.Add(t.rate, static_cast<int>(words * 60 / seconds));
  }
  if (op_->sm_pay != 0) {
    // The text field may come from a project without its terminator.
    char charge[sizeof op_->smod_str + 1] = {};
    std::memcpy(charge, op_->smod_str, sizeof op_->smod_str);
    // The amount is reckoned from per1000; the charge text is only shown.
    line.Add(t.charge, charge, static_cast<double>(static_cast<float>(words) * op_->per1000));
  }
  line.Add("\n\n");
  return 1;
}

void CEngine::WriteStatistics(const char* /*inName*/, const char* /*outName*/) {
  if (op_->print_sep == 0 || op_->from_app != 0) return;
  char text[zq::kStatisticsTextSize];
  st_info(text);
  WriteTargetLine("\n\n");
  WriteTargetLine(text);
}
