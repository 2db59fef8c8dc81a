// A word-lists file is data anyone may edit or damage. Any bytes must read
// without fault: refused with a message, or read into lists where every
// item matches itself and every test agrees with a plain scan of the items.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/word_lists.h"

namespace {

// The plain answer: the word against each item as the list's form says.
bool Plain(const zq::WordLists& lists, unsigned list, std::string_view word) {
  auto fold = [&](std::string_view s) {
    std::string out(s);
    if (!lists.Exact(list))
      for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return out;
  };
  const std::string w = fold(word);
  for (const zq::WordLists::Item& item : lists.Items(list)) {
    const std::string i = fold(item.text);
    switch (lists.FormOf(list)) {
      case zq::WordLists::Form::kWhole:
        if (w == i) return true;
        break;
      case zq::WordLists::Form::kPrefix:
        if (w.starts_with(i)) return true;
        break;
      case zq::WordLists::Form::kEnding:
        if (w.ends_with(i)) return true;
        break;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  static constexpr std::string_view kDeclared[] = {"a", "clitic", "click", "keys"};
  zq::WordLists lists;
  const zq::WordListsStatus s = lists.Read(bytes, kDeclared);
  if (!s.ok()) {
    if (s.message.empty() || s.line < 0 || lists.Count() != 0) std::abort();
    return 0;
  }
  if (lists.Count() != std::size(kDeclared)) std::abort();
  for (unsigned list = 0; list < lists.Count(); ++list) {
    for (const zq::WordLists::Item& item : lists.Items(list)) {
      if (item.text.empty() || item.line <= 0) std::abort();
      if (!lists.Has(list, item.text.data(), item.text.size())) std::abort();
    }
    // Pieces of the file as words.
    for (std::size_t at = 0; at < size; at += 7)
      for (std::size_t n = 0; n <= 9 && at + n <= size; n += 3) {
        const std::string_view word = bytes.substr(at, n);
        if (lists.Has(list, word.data(), word.size()) != Plain(lists, list, word)) std::abort();
      }
  }
  return 0;
}
