// The tokenizer CStrLex in both modes and the line splitter CStrLine, over
// texts and delimiter sets the input chooses, against a model that cuts the
// text with std::string: tokens are the maximal runs of bytes outside the
// set, lines the pieces between CR LF pairs.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/sc_string.h"
#include "common/str_lex.h"
#include "fuzz/model_check.h"

namespace {

using zq_fuzz::Printable;

struct Token {
  std::size_t begin;
  std::size_t length;
};

// The runs of non-delimiters of a NUL-terminated text.
std::vector<Token> Tokens(const std::string& text, const std::string& delimiters) {
  auto isDelimiter = [&](char c) { return delimiters.find(c) != std::string::npos; };
  std::vector<Token> tokens;
  for (std::size_t i = 0; i < text.size();) {
    if (isDelimiter(text[i])) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < text.size() && !isDelimiter(text[j])) ++j;
    tokens.push_back({i, j - i});
    i = j;
  }
  return tokens;
}

void CheckPointerMode(const std::string& text, const char* pic, const std::string& delimiters, std::size_t outSize) {
  const std::vector<Token> tokens = Tokens(text, delimiters);
  auto where = [&] { return "text " + Printable(text) + " delimiters " + Printable(delimiters); };
  CStrLex lex(pic);
  std::vector<char> out(text.size() + 2, '#');
  std::vector<char> small(outSize + 1, '#');
  for (std::size_t k = 0; k <= tokens.size(); ++k) {
    // The sized and the unsized forms take turns.
    const bool sized = k % 2 == 1;
    char* buffer = sized ? small.data() : out.data();
    const char* got = k == 0 ? (sized ? lex.First(text.c_str(), buffer, outSize) : lex.First(text.c_str(), buffer))
                             : (sized ? lex.Next(buffer, outSize) : lex.Next(buffer));
    auto at = [&] { return where() + " token " + std::to_string(k); };
    if (k == tokens.size()) {
      ZQ_FUZZ_CHECK(got == nullptr && lex.LastBegin() == nullptr, at() + ": a token after the last");
      ZQ_FUZZ_CHECK(lex.Next(nullptr) == nullptr, at() + ": a token after the end");
      return;
    }
    const Token& t = tokens[k];
    const char* begin = text.c_str() + t.begin;
    ZQ_FUZZ_CHECK(got == begin && lex.LastBegin() == begin, at() + ": wrong start");
    ZQ_FUZZ_CHECK(lex.LastLen() == static_cast<int>(t.length), at() + ": wrong length");
    const std::size_t end = t.begin + t.length;
    ZQ_FUZZ_CHECK(lex.LastEnd() == (end < text.size() ? text.c_str() + end : nullptr), at() + ": wrong end");
    const std::string token = text.substr(t.begin, t.length);
    if (sized) {
      const std::string cut = outSize == 0 ? "" : token.substr(0, outSize - 1);
      ZQ_FUZZ_CHECK(small[outSize] == '#', at() + ": the sized copy ran past its buffer");
      if (outSize > 0) ZQ_FUZZ_CHECK(std::string(small.data()) == cut, at() + ": sized copy " + Printable(small.data()));
    } else {
      ZQ_FUZZ_CHECK(std::string(out.data()) == token, at() + ": copy " + Printable(out.data()));
    }
  }
}

void CheckStringMode(const std::string& text, const char* pic, const std::string& delimiters) {
  const std::vector<Token> tokens = Tokens(text, delimiters);
  // Past the last token: the last token again, or nothing when the text
  // ends with a delimiter (or has no token).
  const bool endsWithDelimiter = !text.empty() && delimiters.find(text.back()) != std::string::npos;
  auto expected = [&](int i) -> std::string {
    if (i < 0) return text;  // no step taken: the whole source
    if (static_cast<std::size_t>(i) < tokens.size()) return text.substr(tokens[i].begin, tokens[i].length);
    if (tokens.empty() || endsWithDelimiter) return "";
    return text.substr(tokens.back().begin, tokens.back().length);
  };
  auto where = [&] { return "text " + Printable(text) + " delimiters " + Printable(delimiters); };
  CStrLex lex(pic);
  ZQ_FUZZ_CHECK(std::string(lex.FirstStr(text.c_str())) == expected(0), where() + ": FirstStr");
  // String mode rescans the text for every token: the first few tokens and
  // the ones past the end are enough.
  const int last = static_cast<int>(std::min<std::size_t>(tokens.size(), 24)) + 2;
  for (int i = 1; i <= last; ++i) {
    // GetAtStr looks anywhere without moving the walk.
    const int probe = (i * 7) % (last + 2) - 1;
    ZQ_FUZZ_CHECK(std::string(lex.GetAtStr(probe)) == expected(probe),
                  where() + ": GetAtStr(" + std::to_string(probe) + ")");
    ZQ_FUZZ_CHECK(std::string(lex.NextStr()) == expected(i), where() + ": NextStr " + std::to_string(i));
    ZQ_FUZZ_CHECK(std::string(lex.GetStr()) == expected(i), where() + ": GetStr " + std::to_string(i));
  }
}

void CheckLines(const std::string& bytes) {
  std::vector<std::string> pieces;
  for (std::size_t from = 0;;) {
    std::size_t crlf = bytes.find("\r\n", from);
    if (crlf == std::string::npos) {
      pieces.push_back(bytes.substr(from));
      break;
    }
    pieces.push_back(bytes.substr(from, crlf - from));
    from = crlf + 2;
  }
  // After the last piece the splitter gives empty lines, and says the text
  // is used up once it has given an empty last piece.
  auto where = [&] { return "lines of " + Printable(bytes); };
  CStrLine lines;
  for (std::size_t k = 0; k < pieces.size() + 2; ++k) {
    SCString line = k == 0 ? lines.GetFirst(SCString(bytes.data(), static_cast<int>(bytes.size()))) : lines.GetNext();
    const std::string want = k < pieces.size() ? pieces[k] : "";
    const bool wantEnd = k + 1 >= pieces.size() && (k >= pieces.size() || pieces.back().empty());
    const std::string got(static_cast<const char*>(line), static_cast<std::size_t>(line.GetLength()));
    ZQ_FUZZ_CHECK(got == want, where() + ": line " + std::to_string(k) + " " + Printable(got));
    ZQ_FUZZ_CHECK((lines.EndOfBuffer() != 0) == wantEnd, where() + ": end flag after line " + std::to_string(k));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const int pick = input.ConsumeIntegralInRange<int>(0, 2);
  const std::size_t outSize = input.ConsumeIntegralInRange<std::size_t>(0, 8);
  std::string delimiters = input.ConsumeRandomLengthString(8);
  delimiters = delimiters.substr(0, delimiters.find('\0'));
  const std::string bytes = input.ConsumeRemainingBytesAsString();
  const std::string text = bytes.substr(0, bytes.find('\0'));

  // The default set, the input's set, or no delimiter at all.
  const char* pic = pick == 0 ? nullptr : pick == 1 ? delimiters.c_str() : "";
  const std::string set = pick == 0 ? std::string(CStrLex::kDefaultDelimiters) : pick == 1 ? delimiters : "";
  CheckPointerMode(text, pic, set, outSize);
  CheckStringMode(text, pic, set);
  CheckLines(bytes);
  return 0;
}
