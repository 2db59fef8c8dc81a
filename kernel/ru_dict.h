#pragma once

// The Russian dictionary of the kernel: the OpenCorpora lexicon as compiled
// into a folder of files (words.dawg, paradigms.array, suffixes.json, the tag
// table gramtab-opencorpora-int.json, grammemes.json and the three
// prediction-suffixes-N.dawg). The automata and the paradigm table are used
// in place in their mappings; the two JSON tables are decoded into compact
// tables (suffixes into Windows-1251 text, tags into grammeme sets), since
// JSON text cannot be indexed in place. Set-up decodes them once into the
// folder's ru-tables.bin (kernel/ru_tables.h), which an open then copies
// after its checks; a folder without it is decoded at each open.
//
// A paradigm gives, for each of its forms, a suffix, a tag and a prefix; a
// lexeme is a paradigm and a stem, and its form i is prefix(i) + stem +
// suffix(i). Form 0 is the lemma. Every word is Windows-1251 text in lower
// case.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/dawg.h"
#include "kernel/kernel_api.h"
#include "kernel/mapped_file.h"
#include "kernel/ru_grammemes.h"
#include "kernel/ru_tables.h"

namespace zq::kern {

// The longest word the dictionary handles; longer words have no analysis.
inline constexpr std::size_t kMaxWord = 64;

// One analysis of a word: a paradigm, the form of the word in it, and the
// spelling under which the dictionary holds the word (ё where the word was
// written with е).
struct RuParse {
  std::uint16_t para = 0;
  std::uint16_t form = 0;
  std::uint16_t tag = 0;
  // Bit i set: letter i of the word is ё in the dictionary.
  std::uint64_t yo_mask = 0;
  // For a guessed analysis, how many lexemes of the dictionary end the same
  // way with this paradigm and form; 0 for a dictionary word.
  std::uint32_t count = 0;
};

class ZQKERN_API RuDict {
 public:
  // The names of the files the dictionary needs, in the order they are read.
  static const char* const kFiles[];
  static const std::size_t kFileCount;

  // Where the decoded tables come from: the folder's compact file
  // (ru-tables.bin) when it has one, else the JSON tables; or the JSON
  // tables whatever is there, as the maker of the compact file reads them.
  enum class Tables { kCompactWhenPresent, kJson };

  // Maps and checks the folder; false with a message naming the file that is
  // missing or does not hold what it should. A compact file that is damaged
  // or was made from other data is refused, not passed over.
  bool Open(const std::string& folder, std::string& error, Tables tables = Tables::kCompactWhenPresent);
  void Close();
  bool is_open() const { return open_; }
  // Whether the tables came from the compact file.
  bool from_compact_tables() const { return from_tables_; }
  // A copy of the tables (the compact file's are read in place).
  RuTables tables() const;
  // What the open folder's compact file must have been made from. The sums
  // of files unchanged since an earlier run come from the checksum memo
  // unless `fresh`; `remembered`, when given, says whether any did.
  RuTableSources Sources(bool fresh = false, bool* remembered = nullptr) const;
  // Writes the compact file of the open dictionary into `folder` (whole or
  // not at all); false with the reason.
  bool WriteCompactTables(const std::string& folder, std::string& error) const;

  std::size_t paradigm_count() const { return v_.para_offsets.size(); }
  std::size_t tag_count() const { return from_tables_ ? v_.tag_count : t_.tags.size(); }
  std::uint16_t FormCount(std::uint16_t para) const { return v_.para_sizes[para]; }
  std::string_view Suffix(std::uint16_t para, std::uint16_t form) const {
    return SuffixText(ParaWord(para, form));
  }
  std::string_view Prefix(std::uint16_t para, std::uint16_t form) const;
  std::uint16_t TagId(std::uint16_t para, std::uint16_t form) const {
    return ParaWord(para, v_.para_sizes[para] + form);
  }
  RuTag Tag(std::uint16_t para, std::uint16_t form) const { return TagById(TagId(para, form)); }
  RuTag TagById(std::uint16_t id) const { return from_tables_ ? v_.TagAt(id) : t_.tags[id]; }
  // Whether the paradigm holds forms of both aspects (a verb such as
  // использовать, perfective and imperfective in one lexeme).
  bool BothAspects(std::uint16_t para) const { return v_.both_aspects[para] != 0; }

  // The dictionary analyses of a lower-case word, at most `max`; е in the
  // word also matches ё. Exact spellings come first.
  std::size_t Analyse(std::string_view word, RuParse* out, std::size_t max) const;
  // Guesses from the ending of an unknown word (the longest known ending
  // wins; the entries of one ending in the order of their counts), at most
  // `max`. Only productive parts of speech are guessed.
  std::size_t Predict(std::string_view word, RuParse* out, std::size_t max) const;

  // The stem of the word under an analysis (the word less the form's prefix
  // and suffix, with ё restored from the mask) into `stem` (kMaxWord + 1
  // bytes) and its length, which is 0 for a paradigm that spells every form
  // whole (я, меня); false when the analysis does not fit the word.
  bool Stem(std::string_view word, const RuParse& parse, char* stem, std::size_t& len) const;
  // Form `form` of the lexeme (para, stem) into `out` of `cap` bytes with a
  // NUL: its length, or 0 when it does not fit.
  std::size_t BuildForm(std::uint16_t para, std::string_view stem, std::uint16_t form, char* out,
                        std::size_t cap) const;

 private:
  std::uint16_t ParaWord(std::uint16_t para, std::size_t i) const {
    std::uint16_t v;
    std::memcpy(&v, para_data_ + (std::size_t{v_.para_offsets[para]} + i) * 2, 2);
    return v;
  }
  std::string_view SuffixText(std::uint16_t id) const {
    return v_.suffix_text.substr(v_.suffix_offsets[id], v_.suffix_offsets[id + 1] - v_.suffix_offsets[id]);
  }
  bool LoadParadigms(std::string& error);
  // 1 read, 0 the folder has no compact file, -1 refused (with `error`),
  // kDamagedData when an automaton is not what the file was made from
  // (`error` names it).
  static constexpr int kDamagedData = -2;
  int LoadCompactTables(const std::string& base, std::string& error);
  bool LoadSuffixes(std::string& error);
  bool LoadTags(std::string& error);
  bool CheckGrammemes(std::string& error);
  // Adds the payloads below `index` (after the separator) as analyses.
  std::size_t Collect(const Dawg& dawg, std::uint32_t index, bool with_count, std::uint64_t yo_mask,
                      RuParse* out, std::size_t n, std::size_t max) const;

  bool open_ = false;
  MappedFile files_[9];
  Dawg words_;
  Dawg predict_[3];
  const unsigned char* para_data_ = nullptr;
  // The tables are read through v_ (the tags through Tag): in place in
  // the mapped compact file (tables_file_), or in t_ when made from the
  // data's own files.
  RuTables t_;
  RuTableView v_;
  MappedFile tables_file_;
  bool from_tables_ = false;
};

}  // namespace zq::kern
