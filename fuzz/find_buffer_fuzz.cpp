// The word-list buffer CFindBuffer and its plain functions, driven by a
// sequence of operations the input chooses (set, add, concatenate, find,
// replace, walk, rewrite through the list, save and load), against a model
// that keeps the list text in a std::string and searches it with find.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/find_buffer.h"
#include "fuzz/model_check.h"

namespace {

using zq_fuzz::Printable;

// The list text keeps this in front, so even the first entry follows an LF and the searches need
// no special case for the start of the text.
const std::string kCrLf = "\r\n";

// Tests characters directly instead of through isspace, so neither the locale nor a negative char
// changes the answer. The range from tab to CR also covers LF, VT and FF.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string TrimRight(std::string s) {
  while (!s.empty() && IsSpace(s.back())) s.pop_back();
  return s;
}

// The part of s from the given position up to the first stop character, or to the end when there
// is none. The position may equal s.size(), which gives an empty string, but past that substr
// throws.
std::string UpTo(const std::string& s, std::size_t from, const char* stops) {
  std::size_t end = s.find_first_of(stops, from);
  return s.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

// The list text and what the operations do to it.
class Model {
 public:
  std::string text = kCrLf;
  // SetBuffer sets it, and Load or a save that wrote something clears it. Add, Concat and Clear
  // leave it as it was.
  short modified = 0;
  // Counts successful Replace calls over the whole run; no operation resets it.
  short corrected = 0;

  // Where the line that matches starts, or npos.
  std::size_t Find(const std::string& word, short mode) const {
    if (word.empty() || word.size() >= static_cast<std::size_t>(kFindWordLimit)) return std::string::npos;
    // The leading LF ties the match to a line start. With the text "\r\ncat=dog\r\n", mode 0
    // misses "cat" because the line goes on, mode 1 finds it at offset 2, and mode 2 also accepts
    // the beginning "ca". The LF belongs to the key only, hence the step of one on return.
    std::string key = "\n" + word + (mode == 0 ? "\r" : mode == 1 ? "=" : "");
    std::size_t at = text.find(key);
    return at == std::string::npos ? at : at + 1;
  }
  // Whether extra characters keep the list below its limit.
  bool Fits(std::size_t extra) const { return text.size() + extra < static_cast<std::size_t>(kFindListLimit); }

  // The limit is tested before the CR LF is put in front, so an accepted text may end up two
  // characters longer than the one given.
  short SetBuffer(const std::string& t) {
    if (t.size() >= static_cast<std::size_t>(kFindListLimit)) return 0;
    text = t.compare(0, 2, kCrLf) == 0 ? t : kCrLf + t;
    modified = 1;
    return 1;
  }
  // The order of the tests decides the result: a word that already stands alone on a line gives 1
  // even when the list is full. A word of blanks only is refused, but other words are stored
  // untrimmed.
  short Add(const std::string& word) {
    if (word.empty()) return 0;
    if (Find(word, 0) != std::string::npos) return 1;
    if (word.size() >= static_cast<std::size_t>(kFindAddWordLimit) || !Fits(word.size() + 2)) return 0;
    if (TrimRight(word).empty()) return 0;
    text += word + kCrLf;
    return 1;
  }
  // Only a bare line with the word counts as present. An existing "cat=dog" does not stop
  // "cat=cow" from being appended; both lines stay, and Find returns the earlier one.
  short Add(const std::string& word, const std::string& to) {
    if (word.empty()) return 0;
    if (Find(word, 0) != std::string::npos) return 1;
    std::string line = word + "=" + to + kCrLf;
    if (!Fits(line.size())) return 0;
    text += line;
    return 1;
  }
  // No line end is added, so whatever is appended later continues the last line unless t ends with
  // CR LF.
  short Concat(const std::string& t) {
    if (t.empty() || t.size() >= static_cast<std::size_t>(kFindConcatLimit) || !Fits(t.size())) return 0;
    text += t;
    return 1;
  }
  // The words of the walk, one after each LF that does not end the text.
  std::vector<std::string> Walk() const {
    std::vector<std::string> words;
    // An LF that is the last character starts no entry, so the bare "\r\n" of an empty list yields
    // no words. An empty line inside the text does yield an empty word.
    for (std::size_t lf = text.find('\n'); lf != std::string::npos && lf + 1 < text.size();
         lf = text.find('\n', lf + 1))
      words.push_back(UpTo(text, lf + 1, "=\r\n"));
    return words;
  }
  // The text as ChangeWord writes it, piece by piece: a piece is one
  // replacement or one copied character (views into the list and src).
  std::vector<std::string_view> Change(const std::string& src) const {
    struct Entry {
      std::string_view word, to;
    };
    std::vector<Entry> entries;
    const std::string_view all = text;
    // Splitting at CR and at LF separately produces an empty line within each CR LF, which is
    // dropped for having no '='. Lines that begin with '=' are dropped too: an empty word would
    // match everywhere and the loop below would never advance.
    for (std::size_t at = 0; at < all.size();) {
      std::size_t end = std::min(all.find_first_of("\r\n", at), all.size());
      const std::string_view line = all.substr(at, end - at);
      const std::size_t eq = line.find('=');
      if (eq != std::string_view::npos && eq > 0) entries.push_back({line.substr(0, eq), line.substr(eq + 1)});
      at = end + 1;
    }
    std::vector<std::string_view> pieces;
    const std::string_view s = src;
    for (std::size_t i = 0; i < s.size();) {
      const Entry* match = nullptr;
      // The first entry in list order wins, not the longest. With "a=1" before "ab=2", the source
      // "abc" becomes "1", "b", "c". Replacements are not searched again.
      for (const Entry& e : entries)
        if (s.substr(i, e.word.size()) == e.word) {
          match = &e;
          break;
        }
      pieces.push_back(match ? match->to : s.substr(i, 1));
      i += match ? match->word.size() : 1;
    }
    return pieces;
  }
  // What Load makes of a file's bytes.
  void Load(const std::string& bytes) {
    std::string t = kCrLf + bytes.substr(0, bytes.find('\0'));
    // Trailing blanks and empty lines shrink to one line end: "cat \r\n\r\n" is held as
    // "\r\ncat\r\n".
    text = t.size() > 2 ? TrimRight(t) + kCrLf : t;
    modified = 0;
  }
  // What Save writes; empty for nothing to save.
  std::string Saved() const {
    // Leading white space, including the CR LF in front, is not written; Load puts that CR LF
    // back. A list of white space only therefore leaves nothing to save.
    std::size_t first = 0;
    while (first < text.size() && IsSpace(text[first])) ++first;
    std::string out = text.substr(first);
    return out.size() >= static_cast<std::size_t>(kFindListLimit) ? TrimRight(out) : out;
  }
};

// A word or text for an operation: from the input, sometimes a line of the
// list, so that finds and adds meet what is there.
std::string Pick(FuzzedDataProvider& input, const Model& model) {
  if (input.ConsumeBool()) {
    // Takes the line start at or before a random position. Position 0 lies before the first LF, so
    // it falls through to the random string below.
    std::size_t lf = model.text.rfind('\n', input.ConsumeIntegralInRange<std::size_t>(0, model.text.size()));
    if (lf != std::string::npos) return UpTo(model.text, lf + 1, "=\r\n");
  }
  std::string s = input.ConsumeRandomLengthString(300);
  // The list receives c_str() and would stop at a NUL, so the model must not see anything beyond
  // it.
  return s.substr(0, s.find('\0'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  CFindBuffer list;
  Model model;
  const std::string path = zq_fuzz::WorkDir() / "list.txt";
  for (int step = 0; step < 24 && input.remaining_bytes() > 0; ++step) {
    const int op = input.ConsumeIntegralInRange<int>(0, 11);
    std::string detail = "step " + std::to_string(step) + " op " + std::to_string(op);
    switch (op) {
      case 0: {  // replace the list by a text, sometimes a long one
        std::string t = Pick(input, model);
        if (input.ConsumeIntegralInRange<int>(0, 31) == 0) t = std::string(input.ConsumeIntegralInRange<int>(15990, 16010), 'w') + t;
        ZQ_FUZZ_CHECK(list.SetBuffer(t.c_str()) == model.SetBuffer(t), detail + " SetBuffer");
        break;
      }
      case 1: {
        std::string w = Pick(input, model);
        ZQ_FUZZ_CHECK(list.Add(w.c_str()) == model.Add(w), detail + " Add " + Printable(w));
        break;
      }
      case 2: {
        std::string w = Pick(input, model), to = Pick(input, model);
        ZQ_FUZZ_CHECK(list.Add(w.c_str(), to.c_str()) == model.Add(w, to), detail + " Add " + Printable(w));
        break;
      }
      case 3: {
        std::string t = Pick(input, model);
        ZQ_FUZZ_CHECK(list.Concat(t.c_str()) == model.Concat(t), detail + " Concat " + Printable(t));
        break;
      }
      case 4: {
        std::string w = Pick(input, model);
        const auto mode = static_cast<short>(input.ConsumeIntegralInRange<int>(0, 2));
        // The result points into the list's own buffer, so it is compared as an offset from
        // GetBuffer.
        const char* got = list.Find(w.c_str(), mode);
        const std::size_t want = model.Find(w, mode);
        const char* base = list.GetBuffer();
        ZQ_FUZZ_CHECK(want == std::string::npos ? got == nullptr : got == base + want,
                      detail + " Find " + Printable(w) + " mode " + std::to_string(mode));
        ZQ_FUZZ_CHECK(list.Find(w.c_str()) == (model.Find(w, 0) != std::string::npos ? 1 : 0), detail + " Find");
        ZQ_FUZZ_CHECK(FindWordInBuffer(base, w.c_str(), mode) == got, detail + " FindWordInBuffer");
        break;
      }
      case 5: {  // look up a replacement, into a room the input chooses
        std::string w = Pick(input, model);
        const std::size_t room = input.ConsumeIntegralInRange<std::size_t>(1, 40);
        // The extra byte past the room is a guard that must still hold '#' after the call.
        std::vector<char> to(room + 1, '#');
        const char* got = list.Replace(w.c_str(), to.data(), room);
        const std::size_t line = model.Find(w, 1);
        ZQ_FUZZ_CHECK(to[room] == '#', detail + " Replace wrote past its room");
        if (line == std::string::npos) {
          ZQ_FUZZ_CHECK(got == nullptr && to[0] == '\0', detail + " Replace of a missing word");
        } else {
          // Skips the word and its '='. For "cat" in "\r\ncat=dog\r\n" the line is at 2 and the
          // replacement at 6.
          const std::size_t at = line + w.size() + 1;
          ++model.corrected;
          ZQ_FUZZ_CHECK(got == list.GetBuffer() + at, detail + " Replace points at the replacement");
          // One character of the room goes to the NUL, so a room of 3 receives "do" from "dog".
          ZQ_FUZZ_CHECK(std::string(to.data()) == UpTo(model.text, at, "\r\n").substr(0, room - 1),
                        detail + " Replace copied " + Printable(to.data()));
        }
        ZQ_FUZZ_CHECK(list.GetCorrected() == model.corrected, detail + " corrections");
        break;
      }
      case 6: {  // walk the entries
        const std::vector<std::string> words = model.Walk();
        // No word can be longer than the whole list, so this size holds any of them with its NUL.
        std::vector<char> out(model.text.size() + 1);
        std::size_t k = 0;
        for (const char* w = list.First(out.data()); w != nullptr; w = list.Next(out.data()), ++k) {
          // The bound is tested first, so a walk that yields too many words fails here instead of
          // indexing past the vector.
          ZQ_FUZZ_CHECK(k < words.size() && words[k] == w, detail + " walk word " + std::to_string(k));
        }
        ZQ_FUZZ_CHECK(k == words.size(), detail + " walk ended after " + std::to_string(k));
        break;
      }
      case 7: {  // rewrite a text through the list, into a room the input chooses
        std::string src = Pick(input, model);
        const std::vector<std::string_view> pieces = model.Change(src);
        std::string whole;
        for (std::string_view p : pieces) whole += p;
        // Exactly the expected length plus the NUL, leaving no slack to hide a longer result.
        std::vector<char> dst(whole.size() + 1);
        ZQ_FUZZ_CHECK(ChangeWord(&list, src.c_str(), dst.data()) == dst.data() && whole == dst.data(),
                      detail + " ChangeWord of " + Printable(src) + " gave " + Printable(dst.data()));
        // The range runs from a room for the NUL alone to one byte more than needed, covering both
        // outcomes.
        const std::size_t room = input.ConsumeIntegralInRange<std::size_t>(1, whole.size() + 2);
        std::string fitted;
        bool all = true;
        for (std::string_view p : pieces) {
          // A piece goes in whole or not at all, and the first that does not fit ends the text.
          // With room 4 and the pieces "dog" and "s", "dog" is kept, "s" would make 4 characters
          // where 3 fit, and the call must return null.
          if (fitted.size() + p.size() > room - 1) {
            all = false;
            break;
          }
          fitted += p;
        }
        std::vector<char> small(room + 1, '#');
        const char* got = ChangeWord(&list, src.c_str(), small.data(), room);
        ZQ_FUZZ_CHECK((got != nullptr) == all && fitted == small.data() && small[room] == '#',
                      detail + " sized ChangeWord of " + Printable(src) + " gave " + Printable(small.data()));
        break;
      }
      case 8: {  // save, and load what was saved
        const std::string saved = model.Saved();
        // Known contents let the check below tell a save that wrote nothing from one that emptied
        // the file.
        zq_fuzz::WorkDir().Write("list.txt", "old");
        const short result = list.Save(path.c_str());
        ZQ_FUZZ_CHECK(result == (saved.empty() ? kFindBufferNoBuffer : kFindBufferOk), detail + " Save");
        if (saved.empty()) {
          ZQ_FUZZ_CHECK(zq_fuzz::WorkDir().Read("list.txt") == "old", detail + " Save of nothing wrote");
          break;
        }
        model.modified = 0;
        ZQ_FUZZ_CHECK(zq_fuzz::WorkDir().Read("list.txt") == saved, detail + " Save wrote another text");
        ZQ_FUZZ_CHECK(list.Load(path.c_str()) == kFindBufferOk, detail + " Load of a saved list");
        // The model reloads as well, because the round trip can change the text: leading blanks
        // and trailing empty lines disappear.
        model.Load(saved);
        break;
      }
      case 9: {  // load a file of the input's bytes
        std::string bytes = input.ConsumeRandomLengthString(400);
        if (input.ConsumeIntegralInRange<int>(0, 31) == 0) bytes += std::string(input.ConsumeIntegralInRange<int>(15590, 15610), 'x');
        zq_fuzz::WorkDir().Write("list.txt", bytes);
        // The whole file size counts, including bytes after a NUL that the loaded text leaves out.
        // After a refused load the model stays unchanged, so the checks after the switch require
        // the old list and flag to survive.
        const short want = bytes.size() >= static_cast<std::size_t>(kFindListLimit) ? kFindBufferBadFile : kFindBufferOk;
        ZQ_FUZZ_CHECK(list.Load(path.c_str()) == want, detail + " Load of " + std::to_string(bytes.size()) + " bytes");
        if (want == kFindBufferOk) model.Load(bytes);
        break;
      }
      case 10: {  // the word and replacement of any line
        std::string line = Pick(input, model);
        std::vector<char> out(line.size() + 1, '#');
        const char* forGot = list.GetWordFor(line.c_str(), out.data());
        // One leading LF is skipped, so a line may be passed with the LF before it.
        const std::string body = line.substr(!line.empty() && line[0] == '\n' ? 1 : 0);
        ZQ_FUZZ_CHECK(body.empty() ? forGot == nullptr : forGot == out.data() && UpTo(body, 0, "=\r\n") == out.data(),
                      detail + " GetWordFor " + Printable(line));
        const char* toGot = list.GetWordTo(line.c_str(), out.data());
        // Cutting at the line end first keeps an '=' on a later line from counting. Only the first
        // '=' divides, so "cat=a=b" gives "a=b".
        const std::string head = UpTo(body, 0, "\r\n");
        const std::size_t eq = head.find('=');
        ZQ_FUZZ_CHECK(eq == std::string::npos ? toGot == nullptr && out[0] == '\0'
                                              : toGot == out.data() && head.substr(eq + 1) == out.data(),
                      detail + " GetWordTo " + Printable(line));
        break;
      }
      case 11:
        ZQ_FUZZ_CHECK(list.Clear() != nullptr, detail + " Clear");
        model.text = kCrLf;
        break;
    }
    const char* text = list.GetBuffer();
    // Runs after each operation, so a difference is reported at the step that caused it. Comparing
    // with a C string stops at its NUL, which works because the model's text never holds one.
    ZQ_FUZZ_CHECK(text != nullptr && model.text == text,
                  detail + ": the list holds " + Printable(text ? text : "") + ", the model " + Printable(model.text));
    ZQ_FUZZ_CHECK(list.GetModified() == model.modified, detail + ": modified flag");
  }
  return 0;
}
