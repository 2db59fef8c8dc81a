#pragma once

// The Russian generator's tables of word forms, read from the word lists of
// Russian (data/lists/lists-ru.txt): the pronouns, determiners and numerals
// whose forms the kernel builds by a paradigm of their own.
//
//   [pronoun_declension text]   ENDING : TYPE CODE VALUE [singular] [cut]
//       какой : A E8 2
//   a word ending (tried from the top: the first that ends the word
//   decides); the declension type (A as an adjective, N as a noun); the
//   kernel's paradigm code (hexadecimal) and the number of letters its case
//   forms replace; "singular" for a word without a plural of its own; "cut"
//   for a word whose last letter goes before its oblique forms are made
//   (это: этого), which keeps its nominative and accusative as written.
//
// The rows are compiled once for each lists file the process reads, and a
// row that does not read refuses the file by name when it is read.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/engine_api.h"
#include "engine/core/word_lists.h"

namespace zq::gen {

class ZQENGINE_API RuGenTables {
 public:
  struct Pronoun {
    std::string_view ending;
    char type = 'A';
    std::uint16_t code = 0;
    std::uint16_t value = 0;
    bool singular = false;
    bool cut = false;
  };

  WordListsStatus Compile(const WordLists& lists);

  // The first row whose ending ends `text`, or null.
  const Pronoun* PronounOf(std::string_view text) const;
  const std::vector<Pronoun>& Pronouns() const { return pronouns_; }

 private:
  std::vector<Pronoun> pronouns_;
};

// The tables of the thread's active Russian lists.
ZQENGINE_API const RuGenTables& ActiveRuGenTables();

}  // namespace zq::gen
