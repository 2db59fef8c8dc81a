#pragma once

// The Russian verbs whose object English says otherwise (affect all users:
// влиять на всех пользователей; depend on the settings: зависеть от
// настроек), read from the rows of the Russian list verb_government: the
// case each verb governs, the preposition before its object and the English
// prepositions that stand where Russian says that one. An English object or
// complement the other way would keep the accusative or the English
// preposition's own sense (управляют вывод, зависит на).

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/word_lists.h"

namespace zq::enru {

struct ZQENGINE_API RussianGovernment {
  unsigned char cases = 0;
  std::string preposition;           // empty: the bare case
  std::vector<std::string> english;  // empty: only a direct object is the verb's
  // Only a determined object or a name: a bare noun after the verb is
  // what it names (Exit status: код выхода, not Выйти из статуса).
  bool determinedOnly = false;

  // The preposition as the rules write it; null for the bare case.
  const char* Preposition() const { return preposition.empty() ? nullptr : preposition.c_str(); }
  // Whether an English preposition (its text, in either case) stands where
  // Russian says this one.
  bool Complement(const char* text) const;
};

// The rows compiled once for each Russian lists file.
class ZQENGINE_API RussianGovernmentTable {
 public:
  // Reads the rows; a row that does not read refuses the file with its line.
  WordListsStatus Compile(const WordLists& lists);
  // The government of a verb by its translation, whole; null for a verb
  // the table lacks.
  const RussianGovernment* Find(std::string_view verb) const;
  std::size_t Size() const { return verbs_.size(); }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, RussianGovernment, Hash, std::equal_to<>> verbs_;
};

// The government of a verb in the table of the active Russian lists.
ZQENGINE_API const RussianGovernment* RussianGovernmentOf(std::string_view verb);

}  // namespace zq::enru
