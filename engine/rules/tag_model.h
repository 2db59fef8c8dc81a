#pragma once

// The part-of-speech model of a source language: which reading (noun, verb
// or adjective) a word whose dictionary entry holds several takes, from the
// classes the lookup gave its two neighbours on each side and from how the
// word itself was read in the training corpus. Set-up counts it
// (data/tagmodel) into tags<language>.tgm in the dictionary folder.
//
// The parsers ask it only where no rule has spoken yet, before their tables
// run, so the tables keep the last word. The file records a sum of its
// bytes on its end line, so that a changed digit is found, not read as
// another count. A model that is damaged, of another version, older than
// the dictionary it was counted over, or missing where set-up counted one
// is reported once and not used: the words keep the lookup's reading.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine_api.h"

namespace zq {

enum class TagModelError {
  kNone = 0,
  kHeader,     // not a model file of this format
  kSyntax,     // a line that does not read
  kValue,      // a count or letter out of range
  kOrder,      // words not in strictly rising order
  kTruncated,  // no end line, or its count differs from the words read
  kTooLarge,   // larger than any model set-up writes
  kSum,        // the bytes differ from the sum the end line records
};

struct TagModelStatus {
  TagModelError error = TagModelError::kNone;
  int line = 0;           // 1-based line of the fault; 0 for the whole file
  std::string message;    // readable, without the file's name
  bool ok() const { return error == TagModelError::kNone; }
};

class ZQENGINE_API TagModel {
 public:
  // The tags, in the order of their counts in the file and of the bits of a
  // reading mask (bit 0: noun).
  static constexpr std::string_view kTags = "NVA";
  static constexpr int kTagCount = 3;
  // Context positions: two words before, one before, one after, two after.
  static constexpr int kOffsets[4] = {-2, -1, 1, 2};
  static constexpr int kFeatureCount = 4;
  // The longest model file accepted.
  static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;

  TagModel() = default;
  // The words point into the model's own text: a model is moved, never
  // copied.
  TagModel(const TagModel&) = delete;
  TagModel& operator=(const TagModel&) = delete;
  TagModel(TagModel&&) = default;
  TagModel& operator=(TagModel&&) = default;

  // The sum a model's end line records: 64-bit FNV-1a of every byte before
  // that line, written as 16 hexadecimal digits.
  static std::uint64_t Sum(std::string_view bytes);

  // Reads a model from a file's bytes. On an error the model is left empty
  // and the status says what and where.
  TagModelStatus Read(std::string_view bytes);
  // The same of a text the model may keep (the words stay in it).
  TagModelStatus ReadText(std::string&& text);
  bool Empty() const { return !loaded_; }
  std::string_view Language() const { return language_; }

  // The tag index (0..2) of a class letter of the tags, or -1. Inline: the
  // model's readings ask it of every byte of a word's translation text.
  static constexpr int TagIndex(char letter) {
    return letter == kTags[0] ? 0 : letter == kTags[1] ? 1 : letter == kTags[2] ? 2 : -1;
  }
  // The letter a neighbour's class counts as in the context: printable
  // ASCII as it is, any other byte one letter for all.
  static unsigned char ContextLetter(unsigned char cls);

  // The reading the model is sure of for a word (its source text; compared
  // in small letters) whose lookup gave it the tag `own` and whose entry
  // holds the readings of the mask; context holds the neighbours' classes
  // at kOffsets ('*' outside the sentence). 0 when the model is not sure
  // enough, keeps `own`, or would change it on the word's own counts alone
  // (the neighbours by themselves must lean the same way).
  char Choose(std::string_view word, char own, unsigned readings, const unsigned char (&context)[kFeatureCount]) const;
  // The probability the model gives each reading of the mask (0 outside
  // it); an empty word counts as one never seen.
  void Posterior(std::string_view word, char own, unsigned readings, const unsigned char (&context)[kFeatureCount],
                 double (&out)[kTagCount]) const;

  // How sure the model must be of a reading other than the lookup's before
  // it replaces it: a wrong switch costs more than a kept misread.
  static constexpr double kSure = 0.95;

 private:
  struct Word {
    std::string_view text;  // in text_
    std::uint32_t counts[kTagCount];
  };
  const Word* Find(std::string_view lower) const;

  bool loaded_ = false;
  std::string language_;
  double prior_[kTagCount][kTagCount] = {};                    // [own][tag], normalised
  double context_log_[kFeatureCount][kTagCount][128] = {};     // log P(letter | tag)
  std::vector<Word> words_;
  std::unique_ptr<const std::string> text_;  // the file the words lie in
};

// The model of a source language ("en") in a dictionary folder, read once
// per process and file; null when there is none, when it is older than the
// dictionary it serves (`dictionary`, a file name in the same folder) or
// when it cannot be read. Each of these but the first is written once on
// standard error; so is a missing model where set-up counted one (it
// leaves its record, tags<language>.tgm.stamp, beside the model).
ZQENGINE_API const TagModel* SharedTagModel(const char* folder, const char* language, const char* dictionary);

// Small letters of a Windows-1252 word, into buf (at most size-1 bytes);
// the length.
ZQENGINE_API std::size_t LowerWord(std::string_view word, char* buf, std::size_t size);

}  // namespace zq
