#pragma once

// The Russian morphology's tables, read from the word lists of Russian
// (data/lists/lists-ru.txt) rather than written into the program: the
// endings the lookup cuts off a word form, the endings a headword found
// through the stem may have, and the grammar of a noun read through another
// flexion by the difference between word and headword. A linguist mends
// them in the file; the program keeps what each code does.
//
// Each table is a list of rows (a `text` list, one row a line):
//
//   [ru_form_endings text]       ENDINGS : CLASS [CLASS2] CODE
//       чайшее ейшее : a00 1
//   the endings, tried from the top and in their order within a row; the
//   flexion class with its grammar tail (tense, number, person, gender and
//   flags for a verb; gender, number and case letters И Р Д В Т П for the
//   others); the class of another reading of the same ending; the code that
//   says how the stem is cut and read (CRuMorphology::MorphAnalys).
//
//   [ru_headword_endings text]   CLASSES [rN | sN | cN] : ENDINGS
//       E r1 : нный ийся вшийся ...
//   for the flexion classes named, under a condition on the state of the
//   analysis (the reflexive mark N, the secondary code N, the flexion code
//   N; none: whatever the state), the endings a headword may have after
//   the stem, "-" for none, "&" any vowel. The first row of the class whose
//   condition holds decides.
//
//   [ru_noun_differences text]  DIFFERENCES : GENDER NUMBER CASE
//       а* ка*ок : 2 1 Р
//   differences between headword and word ("ка*ок": the headword's rest
//   ка, the word's ок) and the grammar bytes they give a noun entry reached
//   through another flexion: gender and number as digits, the case as its
//   letter, "-" leaving a byte as it is. The first row that lists the
//   difference decides.
//
// The rows are compiled once for each lists file the process reads (the
// file is checked when it is read, so that a row that does not read
// refuses the file by name, as a damaged one is) and shared read-only. The
// ending table is indexed by the last letter, so that a word is tried only
// against the endings that can end it, in the table's order.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <vector>

#include "engine/core/engine_api.h"
#include "engine/core/word_lists.h"
#include "engine/lookup/morph_table.h"

namespace zq::morph {

// Grammar of a noun entry reached through another flexion, by the
// difference between headword and word: gender, number and case set (-1
// leaves the byte alone).
struct NounDiffRow {
  const char* diffs;  // blank-separated differences
  signed char gender;
  signed char number;
  signed char cases;
};

class ZQENGINE_API RuMorphTables {
 public:
  // Compiles the three lists of `lists`; on a row that does not read, the
  // tables are left empty and the status names its line.
  WordListsStatus Compile(const WordLists& lists);

  std::span<const EndingRecord> Endings() const { return records_; }
  std::span<const BaseEndingList> BaseLists() const { return base_lists_; }
  std::span<const NounDiffRow> NounDiffs() const { return noun_diffs_; }

  // The first ending of the table (row order, then the order within the
  // row) that ends the first `len` characters of `word` and leaves at
  // least `min_stem` characters before it; MatchEnding over Endings(),
  // from the index.
  bool Match(const char* word, std::size_t len, std::size_t min_stem, EndingMatch& out) const;

 private:
  // One ending of the table: its record, its text inside the record and
  // its place in the order of the whole table.
  struct Ending {
    std::uint32_t record;
    std::uint32_t offset;  // into the record's endings text
    std::uint8_t length;
  };
  const char* Keep(std::string text);

  std::deque<std::string> texts_;  // every text the records point to
  std::vector<EndingRecord> records_;
  std::vector<std::vector<Ending>> by_last_ = std::vector<std::vector<Ending>>(256);  // in table order
  std::deque<std::vector<const char*>> base_items_;
  std::vector<BaseEndingList> base_lists_;
  std::vector<NounDiffRow> noun_diffs_;
};

// The tables compiled from a lists file the process read (one instance for
// each, made at its first use and kept); null, with the reason, when a row
// does not read.
ZQENGINE_API const RuMorphTables* RuMorphTablesOf(const WordLists& lists, WordListsStatus* status = nullptr);

// The tables of the thread's active Russian lists (the lists a pair engine
// makes active while it translates).
ZQENGINE_API const RuMorphTables& ActiveRuMorphTables();

}  // namespace zq::morph
