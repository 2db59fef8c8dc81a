// The language of any bytes, as the command line tells it before it
// translates them: the guess is one of the four languages or none, it agrees
// with the check made under each of the six directions (a mismatch names a
// language other than the source, or says the text is not Russian), the
// direction that fits keeps Russian on one side, and its options choose it.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/text_language.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const unsigned short guess = ketrel::GuessTextLanguage(text);
  if (guess != 0 && guess != 1033 && guess != 1031 && guess != 1036 && guess != 1049) std::abort();
  const ketrel::Direction directions[] = {{1033, 1049}, {1049, 1033}, {1031, 1049},
                                          {1049, 1031}, {1036, 1049}, {1049, 1036}};
  for (const ketrel::Direction& asked : directions) {
    const auto m = ketrel::CheckTextLanguage(text, asked);
    if (!m) {
      // No note: the text fits the source or cannot be told (out of
      // Russian, only Russian or no letters at all).
      if (guess != 0 && guess != asked.source) std::abort();
      continue;
    }
    const ketrel::Direction& fits = m->fits;
    if ((fits.source == 1049) == (fits.target == 1049) || fits.source == asked.source) std::abort();
    if (guess != 0 && fits.source != guess) std::abort();
    // The options of the note choose that direction.
    std::vector<std::string> words{"ketrel"};
    for (std::size_t at = 0, end; at < m->options.size(); at = end + 1) {
      end = m->options.find(' ', at);
      if (end == std::string::npos) end = m->options.size();
      words.push_back(m->options.substr(at, end - at));
    }
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    ketrel::ProgramOptions options;
    ketrel::Direction chosen;
    std::string error;
    if (!ketrel::ParseProgramOptions(static_cast<int>(argv.size()), argv.data(), options, error) ||
        !ketrel::ChooseDirection(options, chosen, error) || chosen.source != fits.source ||
        chosen.target != fits.target)
      std::abort();
    if (ketrel::LanguageNote(*m, asked, false).find(m->options) == std::string::npos) std::abort();
  }
  return 0;
}
