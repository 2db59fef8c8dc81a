#pragma once

// Test oracle for entry lines, shared by the tests and the fuzz target:
// what Merge after Split makes of a line, told from the line alone.

#include <string>

namespace zq_test {

// The line itself, except that a line without '*' gains one, a line with an
// empty headword becomes empty, and a '\' that ends the line with no other
// '\' after the class letter (an empty reference) goes. A context-variant
// entry ('$') keeps its '\' in the body.
inline std::string ExpectedMerge(const std::string& line) {
  const std::size_t star = line.rfind('*');
  if (star == std::string::npos) return line.empty() ? "" : line + "*";
  if (star == 0) return "";
  if (star + 1 == line.size() || line[star + 1] == '$') return line;
  const std::string rest = line.substr(star + 2);
  if (!rest.empty() && rest.back() == '\\' && rest.find('\\') == rest.size() - 1)
    return line.substr(0, line.size() - 1);
  return line;
}

}  // namespace zq_test
