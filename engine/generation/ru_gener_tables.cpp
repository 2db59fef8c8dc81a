/*
 * Splits each row of the Russian pronoun declension list into blank-separated tokens, checks it
 * strictly and stores it in list order, which the ending lookup then relies on. Compilation stops
 * at the first bad row and reports its line. The check registered at the end ties this compilation
 * to the Russian lists.
 */
#include "engine/generation/ru_gener_tables.h"

#include "engine/core/list_tables_check.h"

namespace zq::gen {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::vector<std::string_view> Tokens(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && IsBlank(s[i])) ++i;
    std::size_t j = i;
    while (j < s.size() && !IsBlank(s[j])) ++j;
    // Trailing blanks leave j equal to i, so no empty token is added.
    if (j > i) out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

// Takes one to four uppercase digits, so the value fits 16 bits: 10E goes 0x1, 0x10, 0x10E. On
// failure out is left untouched.
bool ReadHex(std::string_view t, std::uint16_t& out) {
  if (t.empty() || t.size() > 4) return false;
  unsigned v = 0;
  for (char c : t) {
    v <<= 4;
    if (c >= '0' && c <= '9')
      v |= static_cast<unsigned>(c - '0');
    else if (c >= 'A' && c <= 'F')
      v |= static_cast<unsigned>(c - 'A' + 10);
    else
      return false;
  }
  out = static_cast<std::uint16_t>(v);
  return true;
}

}  // namespace

WordListsStatus RuGenTables::Compile(const WordLists& lists) {
  pronouns_.clear();
  for (const WordLists::Item& item : lists.Items(static_cast<unsigned>(RuList::pronoun_declension))) {
    const std::vector<std::string_view> t = Tokens(item.text);
    // Drops the rows already stored, so a refused list leaves an empty table, not a partial one.
    auto bad = [&] {
      pronouns_.clear();
      return WordListsStatus{WordListsError::kSyntax, item.line,
                             "a row of pronoun declensions is ENDING : A|N CODE VALUE [singular] [cut], the code "
                             "in hexadecimal, the value a digit"};
    };
    if (t.size() < 5 || t.size() > 7 || t[1] != ":" || (t[2] != "A" && t[2] != "N") || t[4].size() != 1 ||
        t[4][0] < '0' || t[4][0] > '9')
      return bad();
    Pronoun row;
    // A view into the item's text, not a copy: that text must outlive the table.
    row.ending = t[0];
    row.type = t[2][0];
    if (!ReadHex(t[3], row.code)) return bad();
    row.value = static_cast<std::uint16_t>(t[4][0] - '0');
    for (std::size_t k = 5; k < t.size(); ++k) {
      // The flags may come in either order; a repeated one fails its test and refuses the row.
      if (t[k] == "singular" && !row.singular)
        row.singular = true;
      else if (t[k] == "cut" && !row.cut)
        row.cut = true;
      else
        return bad();
    }
    pronouns_.push_back(row);
  }
  return {};
}

const RuGenTables::Pronoun* RuGenTables::PronounOf(std::string_view text) const {
  for (const Pronoun& row : pronouns_)
    if (text.ends_with(row.ending)) return &row;
  return nullptr;
}

const RuGenTables& ActiveRuGenTables() { return ActiveCompiled<RuGenTables>(ListLanguage::kRu); }

namespace {

// Initialised for the side effect of registering; the value itself is not read.
[[maybe_unused]] const bool kChecked = RegisterCompiledCheck<RuGenTables>(ListLanguage::kRu);

}  // namespace

}  // namespace zq::gen
