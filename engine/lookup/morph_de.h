#pragma once

// German source morphology: the language steps that the German finder runs
// while it looks a word up. ConvertAccent folds umlauts and ß for the
// dictionary search; MorphAnalys splits the "zu" off a zu-infinitive or cuts
// an inflectional ending (turning a weak past participle into its
// infinitive on the way); IsSynMorphOk and WordMorphFlexFound decide whether
// an entry found through the stem fits the ending; MorphCorr then sets the
// class letter and the grammar bytes, MorphCorr1 corrects an exact match and
// WcMorphCorr settles the class of a found word combination.
//
// The finder owns one CDeMorphology and keeps it for its life; the state of
// one lookup (the ending found, its code, the base ending accepted, the
// participle mark, the separable prefix) lives here between the steps.
// Everything is Windows-1252.

#include <cstddef>
#include <span>

#include "common/in_word.h"
#include "engine/core/engine_api.h"
#include "engine/lookup/morph_table.h"

namespace zq::morph {

// What the German morphology needs of its finder.
struct DeMorphLookup {
  virtual ~DeMorphLookup() = default;
  // The first column of the first item of the separable-prefix list
  // ("prefde.pre") that begins `word`, or null.
  virtual const char* FindSeparablePrefix(const char* word) = 0;
  // Links the new record `added` into the sentence queue right after `w`.
  virtual void LinkAfter(in_word* w, in_word* added) = 0;
  // The accent flag of the word being looked up (what ConvertAccent gave).
  virtual short GetAccent() = 0;
};

// The German ending table and the lists of dictionary-form endings, in the
// order in which they are tried.
ZQENGINE_API std::span<const EndingRecord> DeEndingTable();
ZQENGINE_API std::span<const BaseEndingList> DeBaseEndingLists();

// Whether a verb stem ends in t, d, dn, tm, fn, gn, dm or chn (a stem that
// takes an e before the endings -st and -t).
ZQENGINE_API bool DeStemNeedsE(const char* stem, std::size_t len);

class ZQENGINE_API CDeMorphology {
 public:
  // `lookup` may be null (then no zu-infinitive split and no accent flag);
  // `pair` is the direction code ("DERU") for the accent-blind comparisons.
  explicit CDeMorphology(DeMorphLookup* lookup = nullptr, const char* pair = "DERU");

  // Copies `word` (already lower case) into `out` (cap bytes) with ä ö ü
  // as a o u and ß as ss; returns the number of replacements. A text that
  // does not fit is cut at a character boundary.
  short ConvertAccent(const char* word, char* out, std::size_t cap, in_word* w);

  // Cuts the ending of the word in `word` (the lookup's own buffer, `len`
  // characters) and leaves the stem there; sets w->cls to the flexion class.
  // Null when the lookup goes no further on this road: after a zu-infinitive
  // split, or when the stem would be a letter or less.
  char* MorphAnalys(char* word, short len, in_word* w, char* alt);

  short IsSynMorphOk(char entry_class, char flex_class) const;
  // 2 when `rest` (the headword after the stem) is a base ending of the
  // flexion (and records it), 3 for a participle already made an
  // infinitive, 0 for an empty rest of a flexion without a list, else -1.
  short WordMorphFlexFound(char flex_class, const char* entry_class_string, const char* rest,
                           const char* stem);
  // The longest rest WordMorphFlexFound can take for the flexion now.
  std::size_t LongestFlexRest(char flex_class) const;
  // Sets w->cls and the grammar bytes from the entry class and the flexion
  // class; `entry_text` is the entry's headword (up to '*' or a blank).
  char MorphCorr(char entry_class, char flex_class, in_word* w, const char* entry_text);
  // Correction after an exact match; `accent` is ConvertAccent's result.
  void MorphCorr1(char cls, short accent, in_word* w) const;
  // The class of a word combination whose entry class is `wc_class`.
  char WcMorphCorr(char wc_class, in_word* w, char first_class) const;

  // 'E' when MorphAnalys has turned a participle into its infinitive (the
  // finder then searches the stem exactly), else 0.
  short ParticipleMark() const { return participle_; }
  short FlexCode() const { return code_; }
  const char* Ending() const { return ending_; }
  const char* BaseEnding() const { return has_base_ ? base_ : nullptr; }
  const char* Prefix() const { return prefix_len_ > 0 ? prefix_ : nullptr; }

 private:
  bool SplitZuInfinitive(char* word, std::size_t len, in_word* w);
  void ApplyDigits(in_word* w) const;
  short Accent() const;
  bool BaseBeginsWithT() const { return has_base_ && base_[0] == 't'; }

  DeMorphLookup* lookup_;
  char pair_[5] = {};
  short code_ = 0;           // flexion code of the matched record
  char tail_[8] = {};        // grammar digits of its class string
  char ending_[33] = {};     // the ending cut
  short ending_len_ = 0;
  char base_[16] = {};       // the base ending that WordMorphFlexFound accepted
  bool has_base_ = false;
  short participle_ = 0;     // 'E' after a participle was made an infinitive
  char prefix_[kPrefixSize] = {};  // separable prefix that begins the word
  short prefix_len_ = 0;
};

}  // namespace zq::morph
