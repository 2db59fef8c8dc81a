#pragma once

// Russian source morphology: the language steps that the Russian finder
// runs while it looks a word up. ConvertAccent reads ё as е for the
// dictionary search; MorphAnalys cuts a reflexive suffix and an
// inflectional ending off a word form and leaves a stem, a flexion class
// and a flexion code; IsSynMorphOk and WordMorphFlexFound decide whether an
// entry found through the stem fits the ending; MorphCorr sets the class
// letter and the grammar bytes from the entry class, the flexion and the
// difference between the word and the headword; MorphMerge passes grammar
// from the members of a found word combination to the merged word.
//
// The finder owns one CRuMorphology; the state of one lookup (reflexive
// mark, codes, grammar tails, the base ending accepted) lives here between
// the steps. Everything is Windows-1251. The tables of endings are data
// (morph_ru_tables.h): the morphology reads those of the thread's active
// Russian word lists.

#include <cstddef>
#include <span>

#include "common/cp_literal.h"
#include "common/in_word.h"
#include "engine/core/engine_api.h"
#include "engine/lookup/morph_table.h"

namespace zq::morph {

class RuMorphTables;

// The word-record field that carries the "grammar settled later" flags.
inline unsigned char& RuTranFlags(in_word* w) { return w->sel_flag; }

class ZQENGINE_API CRuMorphology {
 public:
  // `pair` is the direction code ("RUEN", "RUDE", "RUFR") for the
  // accent-blind comparisons.
  explicit CRuMorphology(const char* pair = "RUEN");

  // Copies `word` (already lower case) into `out` (cap bytes) with every ё
  // as е; returns the number of replacements.
  short ConvertAccent(const char* word, char* out, std::size_t cap, in_word* w) const;

  // Cuts the reflexive suffix and the ending of the word in `word` (`len`
  // characters) in place and returns the stem (never null); sets w->cls to
  // the flexion class, or to V or '?' when no ending matched.
  char* MorphAnalys(char* word, short len, in_word* w, char* alt);

  short IsSynMorphOk(char entry_class, char flex_class) const;
  // -1 when `rest` (the headword after the stem) is no base ending of the
  // flexion; 0 for an empty rest of a flexion without a list; else 3, or 2
  // for a reflexive form and the verbal nouns of a non-noun entry.
  short WordMorphFlexFound(char flex_class, const char* entry_class_string, const char* rest,
                           const char* stem);
  // Sets w->cls and the grammar from the entry class, the flexion class and
  // the difference between the word's text and `headword`.
  char MorphCorr(char entry_class, char flex_class, in_word* w, const char* headword);
  // Passes grammar of a member of a word combination to the merged word.
  void MorphMerge(char member_class, in_word* merged, const in_word* member) const;

  // Whether the last MorphAnalys matched no ending of the table and only
  // guessed the class (and cut a final vowel).
  bool Guessed() const { return guessed_; }
  short Reflexive() const { return reflexive_; }
  short Secondary() const { return secondary_; }
  short RawCode() const { return raw_; }
  const char* Tail() const { return tail_; }
  const char* Tail2() const { return tail2_; }
  const char* BaseEnding() const { return base_; }

 private:
  // The tables the last MorphAnalys read, or those of the active lists.
  const RuMorphTables& Tables();
  void ApplyVerbTail(in_word* w, int digits) const;
  void ApplyNominalTail(in_word* w, int parts) const;

  char pair_[5] = {};
  short reflexive_ = 0;  // 1 after ся/сь, 2 when the stem also lost ю or я
  short secondary_ = 0;  // secondary code
  short raw_ = 0;        // flexion code of the matched record
  bool guessed_ = false; // no ending of the table matched
  bool l_form_ = false;  // a verb-or-noun ending in л matched (видел, видела, видели)
  char tail_[16] = {};   // grammar tail of the class string
  char tail2_[16] = {};  // grammar tail of the second class string
  char base_[16] = {};   // base ending accepted by WordMorphFlexFound
  const RuMorphTables* tables_ = nullptr;  // the tables of the active lists, taken at each word
};

}  // namespace zq::morph
