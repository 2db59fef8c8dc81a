/*
 * Renders a parser's words as UTF-8 text for a reader, either on request or as a trace after each
 * stage. The array and queue dumps both go through one entry writer, which prints a word and then
 * the members of its group. Each word line gives class, source text, translation and whichever
 * fields are set, and can end with what set the translation. For that, dictionary entries are
 * looked up in side files that are read on first use and shared by all threads under a lock. The
 * trace stream has a process-wide setting that a thread can override for itself.
 */
#include "engine/rules/word_dump.h"

#include <atomic>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <string_view>
#include <vector>

#include "dictionary/dic.h"
#include "engine/core/word_lists.h"
#include "engine/rules/parser_base.h"
#include "platform/message_sink.h"

namespace zq {

namespace {

// Atomic, so one thread may set the stream while others are tracing; the stream stays the caller's
// to close, as nothing here closes it.
std::atomic<std::FILE*> g_trace{nullptr};
thread_local std::FILE* t_trace = nullptr;

// A zero field leaves no trace in the line, so a name that is absent means the value was 0.
void AppendLetter(std::string& out, const char* name, char value) {
  if (value == 0) return;
  out += ' ';
  out += name;
  out += '=';
  out += platform::CodePageToUtf8(std::string(1, value), 1251);
}

// ---- What set the translation ----

// The repository's root as this file was compiled: a rule's file is named
// from there (engine/frru/frru_synt.cpp).
std::string_view RepositoryPath(std::string_view file) {
  // The root is this file's own compiled path minus the tail: "/src/engine/rules/word_dump.cpp"
  // gives "/src/", and "/src/engine/frru/frru_synt.cpp" becomes "engine/frru/frru_synt.cpp". The
  // tail must be changed if this file is moved or renamed.
  constexpr std::string_view self = __FILE__;
  constexpr std::string_view tail = "engine/rules/word_dump.cpp";
  if (self.ends_with(tail)) {
    const std::string_view root = self.substr(0, self.size() - tail.size());
    if (!root.empty() && file.starts_with(root)) return file.substr(root.size());
  }
  // Without a usable root, as when the compiler was given a relative path, the name is cut before
  // its last "engine/" directory, or kept whole if it has none.
  const std::size_t at = file.rfind("/engine/");
  return at != std::string_view::npos ? file.substr(at + 1) : file;
}

// A headword in small letters as set-up files it: ASCII, and the capitals
// of the code page's upper half (Cyrillic; the Latin letters of 1252).
std::string Lower(std::string_view text, int codePage) {
  std::string out(text);
  for (char& ch : out) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 'A' && c <= 'Z') ch = static_cast<char>(c + 32);
    else if (codePage == 1251 && c >= 0xC0 && c <= 0xDF) ch = static_cast<char>(c + 32);
    else if (codePage == 1251 && (c == 0xA8 || c == 0xB8)) ch = static_cast<char>(0xE5);  // ё files as е
    else if (codePage == 1252 && c >= 0xC0 && c <= 0xDE && c != 0xD7) ch = static_cast<char>(c + 32);
  }
  return out;
}

// The lines of the hand-written lexicons each headword of a dictionary came
// from: set-up's side file text/<dictionary>.origin beside the built text
// dictionaries, read once when first asked (the dump alone asks).
const std::vector<std::string>* LexiconLines(const std::string& dicPath, const std::string& headword) {
  // The lock covers the lookup and the first read alike, so two threads asking for the same
  // dictionary read its file once.
  static std::mutex lock;
  static std::map<std::string, std::multimap<std::string, std::string>> read;
  std::lock_guard guard(lock);
  auto it = read.find(dicPath);
  if (it == read.end()) {
    // For "dic/baseenru.dic" this opens "dic/text/baseenru.origin". A file that cannot be opened
    // leaves an empty map, which is stored too, so it is not tried again in this process.
    std::multimap<std::string, std::string> lines;
    const std::size_t slash = dicPath.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : dicPath.substr(0, slash + 1);
    std::string name = dicPath.substr(slash == std::string::npos ? 0 : slash + 1);
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
    std::ifstream in(folder + "text/" + name + ".origin", std::ios::binary);
    for (std::string line; std::getline(in, line);) {
      const std::size_t tab = line.find('\t');
      if (tab != std::string::npos) lines.emplace(line.substr(0, tab), line.substr(tab + 1));
    }
    it = read.emplace(dicPath, std::move(lines)).first;
  }
  // The result is per thread, so it outlives the lock, but the next call on the same thread
  // overwrites it: use it before asking again.
  static thread_local std::vector<std::string> found;
  found.clear();
  // Equal keys keep their order of insertion, so a headword's lines come out in the order of the
  // file.
  const auto [from, to] = it->second.equal_range(headword);
  for (auto k = from; k != to; ++k) found.push_back(k->second);
  return found.empty() ? nullptr : &found;
}

void AppendOrigin(std::string& out, const in_word* w, int sourceCp) {
  const TranOrigin& o = w->origin;
  // The kind decides what the untyped source and item pointers refer to, so each cast below holds
  // only within its own case.
  switch (o.kind) {
    case TranOrigin::kNone:
      return;
    case TranOrigin::kRule:
      out += " from=rule " + std::string(RepositoryPath(o.file != nullptr ? o.file : "")) + ':' +
             std::to_string(o.line);
      return;
    case TranOrigin::kListItem: {
      const auto* lists = static_cast<const zq::WordLists*>(o.source);
      const auto* item = static_cast<const zq::WordLists::Item*>(o.item);
      const std::string& path = lists->Path();
      // A path without a slash is kept whole, since npos + 1 wraps to 0.
      out += " from=list data/lists/" + path.substr(path.find_last_of('/') + 1) + ':' + std::to_string(item->line);
      return;
    }
    case TranOrigin::kEntry: {
      const char* dicPath = o.source != nullptr ? DicGetPath(static_cast<CDic*>(const_cast<void*>(o.source))) : nullptr;
      const std::string path = dicPath != nullptr ? dicPath : "";
      // The lemma is preferred because an inflected text would not match the headword; the result
      // must be lowered the same way as the keys of the origin file.
      const std::string headword =
          Lower(w->lemma != nullptr ? std::string_view(w->lemma) : std::string_view(w->text, strnlen(w->text, kWordTextSize)),
                sourceCp);
      out += " from=entry " + path.substr(path.find_last_of('/') + 1) + " «" +
             platform::CodePageToUtf8(headword, sourceCp) + "»";
      if (const std::vector<std::string>* lines = LexiconLines(path, headword); lines != nullptr)
        for (const std::string& line : *lines) out += ' ' + line;
      return;
    }
  }
}

// The class is passed in rather than taken from the word, because an array dump may show the
// letter of its class string instead.
void AppendWord(std::string& out, const in_word* w, char cls, int sourceCp, int targetCp, bool origins) {
  out += cls == 0 ? std::string("\\0") : platform::CodePageToUtf8(std::string(1, cls), 1251);
  // The fixed-size text fields are measured with a bound, so one that fills its array without a
  // terminator is not read past its end.
  out += " \"" + platform::CodePageToUtf8(std::string(w->text, strnlen(w->text, sizeof w->text)), sourceCp) + '"';
  if (w->tran != nullptr && w->tran[0] != '\0') out += " -> \"" + platform::CodePageToUtf8(w->tran, targetCp) + '"';
  AppendLetter(out, "entry", w->entry_cls);
  AppendLetter(out, "old", w->old_cls);
  AppendLetter(out, "grp", w->grp_cls);
  AppendLetter(out, "mark", w->mark);
  AppendLetter(out, "feat", w->feat);
  AppendLetter(out, "form", w->mark2);
  if (w->state != 0) out += " state=" + std::to_string(w->state);
  for (int k = 0; k < kAgrSize; ++k)
    if (w->agr[k] != 0) out += " agr" + std::to_string(k) + '=' + std::to_string(w->agr[k]);
  if (w->head != nullptr)
    out += " head=\"" + platform::CodePageToUtf8(std::string(w->head->text, strnlen(w->head->text, kWordTextSize)),
                                                  sourceCp) + '"';
  if (w->prefix_tran[0] != '\0')
    out += " pre=\"" +
           platform::CodePageToUtf8(std::string(w->prefix_tran, strnlen(w->prefix_tran, kPrefixTranSize)), targetCp) +
           '"';
  if (origins && w->tran != nullptr && w->tran[0] != '\0') AppendOrigin(out, w, sourceCp);
}

void AppendEntry(std::string& out, int i, const in_word* w, char cls, int sourceCp, int targetCp, bool origins) {
  out += std::to_string(i) + ' ';
  AppendWord(out, w, cls, sourceCp, targetCp, origins);
  out += '\n';
  // Walks from the first member to the last inclusive; the test against grp_last comes before the
  // step, so the walk does not run on into words after the group. Members' own groups are not
  // opened.
  for (const in_word* m = w->grp_first; m != nullptr; m = m == w->grp_last ? nullptr : next_word(m)) {
    out += "    + ";
    AppendWord(out, m, m->cls, sourceCp, targetCp, origins);
    out += '\n';
  }
}

}  // namespace

// Stops at the first null slot even if count is larger; without a class string each word shows its
// own class.
std::string DumpWordArray(in_word* const* wordArray, const char* classes, int count, int sourceCp, int targetCp,
                          bool origins) {
  std::string out;
  for (int i = 0; i < count && wordArray[i] != nullptr; ++i)
    AppendEntry(out, i, wordArray[i], classes != nullptr ? classes[i] : wordArray[i]->cls, sourceCp, targetCp,
                origins);
  return out;
}

std::string DumpQueue(const QUE* q, int sourceCp, int targetCp, bool origins) {
  std::string out;
  int i = 0;
  for (const in_word* w = q != nullptr ? first_word(q) : nullptr; w != nullptr; w = next_word(w))
    AppendEntry(out, i++, w, w->cls, sourceCp, targetCp, origins);
  return out;
}

void SetParserTrace(std::FILE* stream) { g_trace = stream; }
// The thread's own stream wins; setting it back to null returns the thread to the shared one.
std::FILE* GetParserTrace() { return t_trace != nullptr ? t_trace : g_trace.load(); }
void SetThreadParserTrace(std::FILE* stream) { t_trace = stream; }

}  // namespace zq

std::string CParser::DumpSentence() const {
  return zq::DumpWordArray(words, cls_string, word_count, source_cp, target_cp);
}

std::string CParser::DumpGroups() const {
  return zq::DumpWordArray(groups, group_string, group_count, source_cp, target_cp);
}

// Returns before any text is built when no stream is set, so an untraced run pays only for the
// check.
void CParser::TraceStage(const char* stage) const {
  std::FILE* trace = zq::GetParserTrace();
  if (trace == nullptr) return;
  // The queue, not the view: a pass may leave the view behind the queue.
  std::string text = std::string("-- ") + stage + '\n' + zq::DumpQueue(queue, source_cp, target_cp, true);
  // The stage goes out in one write and is flushed at once, so the trace is complete up to the
  // last stage reached if the process then dies.
  std::fputs(text.c_str(), trace);
  std::fflush(trace);
}
