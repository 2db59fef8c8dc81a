#pragma once

// Golden translation files and their known failures, and the verdict on one
// run of the program over them. A golden line is the translation a
// translator accepts; a source line the program still gets wrong is listed
// in the known-failures file beside the golden file. The verdict fails on
// an unlisted line that comes out wrong, on a listed one that comes out
// right (it must leave the list, so the list only shrinks) and on a listed
// line the golden file lacks, and counts the listed lines still wrong.

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace zq_test {

struct GoldenCase {
  int line;
  std::string source, target;  // UTF-8
};

// "Source<TAB>Translation" a line; '#' begins a comment line. A line
// without a tab is named in `problems`. Where a translator accepts more
// than one wording, the translation lists them separated by " || ".
inline std::vector<GoldenCase> ReadGolden(const std::string& path, std::vector<std::string>& problems) {
  std::vector<GoldenCase> cases;
  std::ifstream in(path);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) {
      problems.push_back(path + ":" + std::to_string(number) + ": no tab between the source and the translation");
      continue;
    }
    cases.push_back({number, line.substr(0, tab), line.substr(tab + 1)});
  }
  return cases;
}

// The known failures of a golden file (its name with _known_failures.txt
// for _golden.txt): the source lines, one a line; '#' begins a comment
// line. A missing file lists none.
inline std::set<std::string> ReadKnownFailures(const std::string& goldenPath) {
  std::string path = goldenPath;
  const std::string suffix = "_golden.txt";
  if (path.size() > suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
    path.replace(path.size() - suffix.size(), suffix.size(), "_known_failures.txt");
  std::set<std::string> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') out.insert(line);
  return out;
}

// Whether `output` is one of the wordings " || " separates in `wanted`.
inline bool AcceptedWording(const std::string& output, const std::string& wanted) {
  static const std::string kOr = " || ";
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = wanted.find(kOr, start);
    const std::size_t length = (end == std::string::npos ? wanted.size() : end) - start;
    if (output.size() == length && wanted.compare(start, length, output) == 0) return true;
    if (end == std::string::npos) return false;
    start = end + kOr.size();
  }
}

struct GoldenVerdict {
  std::vector<std::string> failures;  // why the run fails, one a case
  int right = 0;                      // unlisted lines that came out right
  int stillFailing = 0;               // listed lines still wrong
};

// The verdict on the outputs of a run: outputs[k] is the program's line for
// cases[k], wanted[k] the golden translation in the output's coding.
inline GoldenVerdict JudgeGolden(const std::vector<GoldenCase>& cases, const std::vector<std::string>& wanted,
                                 const std::vector<std::string>& outputs, const std::set<std::string>& known) {
  GoldenVerdict v;
  for (std::size_t k = 0; k < cases.size(); ++k) {
    const GoldenCase& c = cases[k];
    const std::string where = "golden line " + std::to_string(c.line) + ": " + c.source;
    if (k >= outputs.size()) {
      v.failures.push_back("no output for " + where);
      break;
    }
    const bool right = AcceptedWording(outputs[k], wanted[k]);
    if (known.count(c.source) != 0) {
      if (right)
        v.failures.push_back(where + " is listed as a known failure but now comes out right (take it off the list)");
      else
        ++v.stillFailing;
    } else if (right) {
      ++v.right;
    } else {
      v.failures.push_back(where + "\n  got:  " + outputs[k] + "\n  want: " + wanted[k]);
    }
  }
  for (const std::string& listed : known)
    if (std::none_of(cases.begin(), cases.end(), [&](const GoldenCase& c) { return c.source == listed; }))
      v.failures.push_back("known failure not in the golden file: " + listed);
  return v;
}

}  // namespace zq_test
