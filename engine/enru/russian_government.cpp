/*
 * Turns the rows of the verb government list into a map from a verb to its case, preposition and
 * English complements, and answers lookups in it. Compile splits each row into blank-separated
 * tokens and fills the map; Find reads it, and RussianGovernmentOf does so on the active Russian
 * table. One bad row empties the map and fails the whole compile with that row's line.
 */
#include "engine/enru/russian_government.h"

#include <strings.h>

#include "common/cp_literal.h"
#include "common/graminfo.h"
#include "engine/core/list_tables_check.h"

namespace zq::enru {

namespace {

using namespace zq::literals;

// The blank-separated tokens of a text.
std::vector<std::string_view> Tokens(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    const std::size_t start = at;
    while (at < text.size() && text[at] != ' ' && text[at] != '\t') ++at;
    if (at > start) out.push_back(text.substr(start, at - start));
  }
  return out;
}

// Zero means no match, which Compile reports as an error; the letters are compared as Windows-1251
// bytes.
unsigned char CaseOfLetter(std::string_view t) {
  struct Row {
    const char* letter;
    unsigned bit;
  };
  static constexpr Row kCases[] = {{"Р"_w1251, kCaseBitGenitive},
                                   {"Д"_w1251, kCaseBitDative},
                                   {"В"_w1251, kCaseBitAccusative},
                                   {"Т"_w1251, kCaseBitInstrumental}};
  for (const Row& r : kCases)
    if (t == r.letter) return static_cast<unsigned char>(r.bit);
  return 0;
}

constexpr std::string_view kNamed = "named";

}  // namespace

// Matches a whole entry, ignoring case; an empty list gives false.
bool RussianGovernment::Complement(const char* text) const {
  for (const std::string& e : english)
    if (strcasecmp(text, e.c_str()) == 0) return true;
  return false;
}

WordListsStatus RussianGovernmentTable::Compile(const WordLists& lists) {
  verbs_.clear();
  const auto bad = [this](const WordLists::Item& item, const std::string& what) {
    verbs_.clear();
    return WordListsStatus{WordListsError::kSyntax, item.line, what};
  };
  for (const WordLists::Item& item : lists.Items(static_cast<unsigned>(RuList::verb_government))) {
    const std::vector<std::string_view> tokens = Tokens(item.text);
    std::size_t colon = 0;
    while (colon < tokens.size() && tokens[colon] != ":") ++colon;
    // Both case and preposition must follow the colon: "a b : Р -" has colon 2 and 5 tokens, so 4
    // < 5 passes. Without a colon, the index equals the size and fails here too.
    if (colon == 0 || colon + 2 >= tokens.size())
      return bad(item, "a row of verb government is VERB : CASE PREPOSITION [ENGLISH ...] [named]");
    // Single blanks between tokens make the key independent of the row's spacing.
    std::string verb;
    for (std::size_t k = 0; k < colon; ++k) {
      if (!verb.empty()) verb += ' ';
      verb += tokens[k];
    }
    RussianGovernment g;
    g.cases = CaseOfLetter(tokens[colon + 1]);
    if (g.cases == 0) return bad(item, "the case of a verb's government is one of Р Д В Т");
    if (tokens[colon + 2] != "-") g.preposition = tokens[colon + 2];
    for (std::size_t k = colon + 3; k < tokens.size(); ++k) {
      if (tokens[k] == ":") return bad(item, "a row of verb government has one colon");
      // Only in last place is this word the flag; earlier it is stored as a complement.
      if (tokens[k] == kNamed && k + 1 == tokens.size())
        g.determinedOnly = true;
      else
        g.english.emplace_back(tokens[k]);
    }
    if (!verbs_.emplace(std::move(verb), std::move(g)).second) return bad(item, "a verb's government is given twice");
  }
  return {};
}

// The pointer leads into the map, so the next Compile of this table invalidates it.
const RussianGovernment* RussianGovernmentTable::Find(std::string_view verb) const {
  const auto it = verbs_.find(verb);
  return it == verbs_.end() ? nullptr : &it->second;
}

const RussianGovernment* RussianGovernmentOf(std::string_view verb) {
  return ActiveCompiled<RussianGovernmentTable>(ListLanguage::kRu).Find(verb);
}

namespace {

[[maybe_unused]] const bool kChecked = RegisterCompiledCheck<RussianGovernmentTable>(ListLanguage::kRu);

}  // namespace

}  // namespace zq::enru
