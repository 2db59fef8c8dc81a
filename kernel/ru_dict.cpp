/*
 * Opens a Russian morphology data set and answers three questions from it: which paradigm forms a
 * word matches, which forms an unlisted word probably has, and how a form is spelt for a given
 * stem. Open maps the data files, then either adopts the compact tables or builds the same tables
 * from JSON, and every later call reads through the view v_, whichever way it was filled. Analyse
 * and Predict both gather parses through Collect. Each parse names a paradigm and a form, which
 * Stem and BuildForm turn back into text. Lookups return nothing until Open has succeeded, and
 * Close resets everything.
 */
#include "kernel/ru_dict.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "common/cp_literal.h"
#include "kernel/json_strings.h"
#include "platform/atomic_file.h"
#include "platform/checksum_memo.h"

namespace zq::kern {

namespace {

using namespace zq::literals;

// The values index both files_ and kFiles, so the two orders must agree. The three prediction
// automata must stay consecutive, since Open reaches them as kPredict0 + p.
enum FileIndex { kWords, kParadigms, kSuffixes, kGramtab, kGrammemes, kPredict0, kPredict1, kPredict2, kMeta };

// The paradigm prefixes the data was compiled with, by prefix number.
constexpr std::string_view kPrefixes[] = {"", "по"_v1251, "наи"_v1251};
// Stands in an automaton key between the spelling and the encoded numbers that follow it.
constexpr unsigned char kSeparator = 0x01;
constexpr unsigned char kLowerE = "е"_c1251;
constexpr unsigned char kLowerYo = "ё"_c1251;
// Completions read below one key at most: far above the largest homonym set,
// and a bound on a corrupt automaton whose guide loops.
constexpr std::size_t kMaxCompletions = 4096;

// Reads a number spread over two bytes, seven bits in the upper part of each, with the lowest bit
// of the first byte expected to be set. The bytes 0x03 0x05 give (0x03 ^ 1) << 6 = 128, plus 0x05
// >> 1 = 2, so 130. With that bit set the result stays below 16384.
std::uint16_t Decode16(const unsigned char* k) {
  return static_cast<std::uint16_t>(((k[0] ^ 1u) << 6) + (k[1] >> 1));
}

// Rejects a tag that carries at least one of the closed-class grammemes. Predict uses it so that
// an unknown word is never guessed to be, say, a preposition or a conjunction.
bool IsProductive(const RuTag& t) {
  static constexpr GmSet kClosed{kNUMR, kNPRO, kPRED, kPREP, kCONJ, kPRCL, kINTJ, kApro};
  return !t.gms.HasAny(kClosed);
}

}  // namespace

// The order is that of FileIndex: an entry moved here without its enumerator would hand one file's
// bytes to another file's loader.
const char* const RuDict::kFiles[] = {
    "words.dawg",
    "paradigms.array",
    "suffixes.json",
    "gramtab-opencorpora-int.json",
    "grammemes.json",
    "prediction-suffixes-0.dawg",
    "prediction-suffixes-1.dawg",
    "prediction-suffixes-2.dawg",
};
const std::size_t RuDict::kFileCount = sizeof(kFiles) / sizeof(kFiles[0]);

// Can be called again on an open dictionary, because it closes the old data first. Each failure
// path closes everything again, so a failed call leaves no half-loaded state, only the message in
// error.
bool RuDict::Open(const std::string& folder, std::string& error, Tables tables) {
  Close();
  std::string base = folder;
  if (!base.empty() && base.back() != '/') base += '/';
  for (std::size_t f = 0; f < kFileCount; ++f) {
    std::string why;
    if (!files_[f].Open(base + kFiles[f], why)) {
      error = "Russian morphology data: cannot read " + why;
      Close();
      return false;
    }
  }
  auto fail = [&](std::size_t f, const std::string& why) {
    error = std::string("Russian morphology data: ") + base + kFiles[f] + ": " + why;
    Close();
    return false;
  };
  std::string why;
  if (!words_.Attach(files_[kWords].data(), files_[kWords].size(), why)) return fail(kWords, why);
  for (int p = 0; p < 3; ++p)
    if (!predict_[p].Attach(files_[kPredict0 + p].data(), files_[kPredict0 + p].size(), why))
      return fail(kPredict0 + p, why);
  // LoadCompactTables answers with 1 when the tables are in use, 0 when there is no such file,
  // kDamagedData when the data files themselves do not match, and another negative value when the
  // tables file cannot be used. Only 0 goes on to the JSON path; a bad file is reported, not
  // silently bypassed.
  if (tables == Tables::kCompactWhenPresent) {
    const int compact = LoadCompactTables(base, why);
    if (compact == kDamagedData) {
      // Made again from this data, the file would vouch for the damage.
      error = "Russian morphology data: " + base + why + "; set the data up again (data/fetch-morphology.sh " + base +
              ", which set-up runs)";
      Close();
      return false;
    }
    if (compact < 0) {
      error = "Russian morphology data: " + base + kRuTablesFile + ": " + why +
              "; make it again with ketrel-rugram --tables " + base + " (set-up does)";
      Close();
      return false;
    }
    // The loader has already set v_ and para_data_, so t_ stays empty on this path.
    if (compact > 0) {
      open_ = true;
      return true;
    }
  }
  // Tags and suffixes must be loaded before the paradigms, because LoadParadigms checks its
  // numbers against the sizes of both tables.
  if (!CheckGrammemes(why)) return fail(kGrammemes, why);
  if (!LoadTags(why)) return fail(kGramtab, why);
  if (!LoadSuffixes(why)) return fail(kSuffixes, why);
  if (!LoadParadigms(why)) return fail(kParadigms, why);
  // The view is taken only once t_ is complete: a vector that grew afterwards could move its
  // storage and leave the view pointing at freed memory.
  v_ = RuTableView::Of(t_);
  open_ = true;
  return true;
}

// Describes the data files by size and checksum, so that compact tables can be matched to the data
// they were made from. With fresh set, remembered sums are not accepted. The remembered flag, when
// asked for, is set if at least one sum came from the memo.
RuTableSources RuDict::Sources(bool fresh, bool* remembered) const {
  // The files used in place are summed as read, not through their
  // mappings: a sentence touches a few pages of an automaton or of the
  // paradigms, the check all of them. A file that cannot be read so (no
  // descriptor for an empty one) is summed as mapped. Files unchanged since
  // an earlier run summed them are not read again.
  platform::ChecksumMemo& memo = platform::ChecksumMemo::Shared();
  const auto source = fresh ? platform::ChecksumMemo::Source::kFresh : platform::ChecksumMemo::Source::kRemembered;
  if (remembered != nullptr) *remembered = false;
  auto checksum = [&](FileIndex f) {
    const MappedFile& file = files_[f];
    std::uint64_t sum = 0;
    bool from_memo = false;
    if (file.fd() < 0 ||
        !memo.Value(
            file.fd(), file.size(), platform::ChecksumMemo::Kind::kRuFileChecksum, sum,
            [&](std::uint64_t& v) { return RuTablesChecksumOfFile(file.fd(), file.size(), v); }, source, &from_memo))
      sum = RuTablesChecksum(file.data(), file.size());
    if (remembered != nullptr && from_memo) *remembered = true;
    return sum;
  };
  RuTableSources s;
  // The suffix, tag and grammeme files enter by size alone; the paradigms and the four automata
  // also get checksums. The slot order counts, since both the writing and the checking of the
  // tables receive it from here.
  const FileIndex from[4] = {kSuffixes, kGramtab, kGrammemes, kParadigms};
  for (int f = 0; f < 4; ++f) s.sizes[f] = files_[from[f]].size();
  s.paradigms_checksum = checksum(kParadigms);
  const FileIndex automata[4] = {kWords, kPredict0, kPredict1, kPredict2};
  for (int f = 0; f < 4; ++f) {
    s.automaton_sizes[f] = files_[automata[f]].size();
    s.automaton_checksums[f] = checksum(automata[f]);
  }
  return s;
}

int RuDict::LoadCompactTables(const std::string& base, std::string& error) {
  MappedFile& file = tables_file_;
  file.Close();
  const std::string path = base + kRuTablesFile;
  struct stat st {};
  // Only a file that does not exist counts as absent. After another stat failure the open below is
  // still tried, so that its error is reported instead of a quiet switch to JSON.
  if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) return 0;
  if (!file.Open(path, error)) return -1;
  // Nothing of the data is decoded, not even the tags: the tables are
  // checked and read in place from the mapping, which the dictionary keeps
  // (copied, they were a tenth of the pages a sentence touches), and
  // paradigms.array is used in place as the JSON path uses it.
  // A file found whole before and unchanged since is not summed and walked
  // again: that was most of the start of a program.
  bool remembered = false;
  RuTableSources sources = Sources(false, &remembered);
  const std::size_t paradigm_words = files_[kParadigms].size() / 2;
  constexpr auto kKind = platform::ChecksumMemo::Kind::kRuTablesChecked;
  platform::ChecksumMemo& memo = platform::ChecksumMemo::Shared();
  platform::ChecksumMemo::Stamp stamp;
  // The stamp comes from the open descriptor, not from the path, so it describes the file that was
  // mapped even if another has since been renamed into its place.
  const bool stamped = platform::ChecksumMemo::StampOf(file.fd(), file.size(), stamp);
  std::uint64_t whole = RuTablesWholeMark(sources, paradigm_words);
  std::uint64_t known = 0;
  // The remembered mark must equal the one derived from the present data files. An unchanged
  // tables file is therefore checked in full again when the data beside it has changed.
  bool known_whole = stamped && memo.Recall(stamp, kKind, known) && known == whole;
  RuTablesFault fault =
      ViewRuTables(file.data(), file.size(), sources, paradigm_words, v_, nullptr, error, known_whole);
  // The memo is only a cache: a sum it remembered that disagrees with the
  // one recorded in the tables is worked out again from the file before
  // the data is called damaged or the tables stale (and the fresh sum
  // replaces it). A fault of the tables file itself owes nothing to them.
  if ((fault == RuTablesFault::kDataDamaged || fault == RuTablesFault::kStale) && remembered) {
    sources = Sources(true);
    whole = RuTablesWholeMark(sources, paradigm_words);
    known_whole = false;
    error.clear();
    fault = ViewRuTables(file.data(), file.size(), sources, paradigm_words, v_, nullptr, error, false);
  }
  // Only a clean result that was not already known is stored, so a faulty file is examined again
  // on each start.
  if (fault == RuTablesFault::kNone && stamped && !known_whole) memo.Remember(stamp, kKind, whole);
  if (fault != RuTablesFault::kNone) file.Close();
  if (fault == RuTablesFault::kDataDamaged) return kDamagedData;
  if (fault != RuTablesFault::kNone) return -1;
  para_data_ = files_[kParadigms].data();
  from_tables_ = true;
  return 1;
}

// Works from tables(), so it can write the file whether the open dictionary came from JSON or from
// compact tables.
bool RuDict::WriteCompactTables(const std::string& folder, std::string& error) const {
  if (!open_) {
    error = "no dictionary is open";
    return false;
  }
  std::string base = folder;
  if (!base.empty() && base.back() != '/') base += '/';
  const std::string bytes = WriteRuTables(tables(), Sources());
  const std::string path = base + kRuTablesFile;
  // Written beside and renamed over the old one: a reader sees the old file
  // or the new one, never half of it.
  int cause = 0;
  if (!platform::WriteFileAtomically(path, bytes, &cause, 0644)) {
    error = path + ": " + std::strerror(cause);
    return false;
  }
  return true;
}

// Drops the views and pointers along with the mappings and tables they refer to. String views got
// from the dictionary earlier must not be used after this.
void RuDict::Close() {
  for (auto& f : files_) f.Close();
  words_ = Dawg();
  for (auto& p : predict_) p = Dawg();
  para_data_ = nullptr;
  t_ = RuTables{};
  v_ = RuTableView{};
  tables_file_.Close();
  from_tables_ = false;
  open_ = false;
}

// Returns a copy that owns its storage and outlives Close. Tags are the one part that depends on
// the load path: with compact tables t_.tags is empty, so each tag is decoded from the view.
RuTables RuDict::tables() const {
  RuTables t;
  t.suffix_text.assign(v_.suffix_text);
  t.suffix_offsets.assign(v_.suffix_offsets.begin(), v_.suffix_offsets.end());
  if (from_tables_) {
    t.tags.reserve(v_.tag_count);
    for (std::size_t id = 0; id < v_.tag_count; ++id) t.tags.push_back(v_.TagAt(id));
  } else {
    t.tags = t_.tags;
  }
  t.para_offsets.assign(v_.para_offsets.begin(), v_.para_offsets.end());
  t.para_sizes.assign(v_.para_sizes.begin(), v_.para_sizes.end());
  t.both_aspects.assign(v_.both_aspects.begin(), v_.both_aspects.end());
  return t;
}

bool RuDict::CheckGrammemes(std::string& error) {
  // Every grammeme the kernel knows must be declared: another tag set would
  // make every form choice wrong.
  GmSet declared;
  bool ok = ReadJsonStrings(files_[kGrammemes].data(), files_[kGrammemes].size(),
                            [&](std::size_t depth, std::size_t index, std::string_view s) {
                              // Only the first string of each inner list is taken as a grammeme
                              // name. Names the kernel does not know are passed over, so extra
                              // grammemes in the data do no harm.
                              if (depth == 2 && index == 0) {
                                Gm g = GmByName(s);
                                if (g != kGmCount) declared.Add(g);
                              }
                              return true;
                            });
  if (!ok) {
    error = "not a grammeme table";
    return false;
  }
  for (int g = 0; g < kGmCount; ++g)
    if (!declared.Has(static_cast<Gm>(g))) {
      error = "grammeme " + std::string(kGmNames[g]) + " is not declared";
      return false;
    }
  return true;
}

// A tag's number is its position in the array, so a string with no known grammeme still gets an
// entry; skipping it would shift every later number. The cap of 0xFFFF entries keeps the numbers
// within 16 bits.
bool RuDict::LoadTags(std::string& error) {
  t_.tags.reserve(5000);
  bool ok = ReadJsonStrings(files_[kGramtab].data(), files_[kGramtab].size(),
                            [&](std::size_t depth, std::size_t, std::string_view s) {
                              if (depth != 1 || t_.tags.size() >= 0xFFFF) return false;
                              RuTag tag;
                              std::size_t start = 0;
                              // Runs one step past the end so that the last piece is handled like
                              // the others. "NOUN,anim,masc sing,nomn" is cut at offsets 0, 5, 10,
                              // 15 and 20, and only the piece at offset 0 can set the part of
                              // speech.
                              for (std::size_t i = 0; i <= s.size(); ++i) {
                                if (i < s.size() && s[i] != ',' && s[i] != ' ') continue;
                                Gm g = GmByName(s.substr(start, i - start));
                                if (g != kGmCount) {
                                  tag.gms.Add(g);
                                  if (start == 0) tag.pos = g;
                                }
                                start = i + 1;
                              }
                              t_.tags.push_back(tag);
                              return true;
                            });
  if (!ok || t_.tags.empty()) {
    error = "not a tag table";
    return false;
  }
  return true;
}

// Joins all suffixes into one text and records where each begins. Strings of 0, 1 and 3 bytes give
// the offsets 0, 0 and 1, then a closing 4.
bool RuDict::LoadSuffixes(std::string& error) {
  t_.suffix_text.reserve(files_[kSuffixes].size());
  t_.suffix_offsets.reserve(16384);
  bool ok = ReadJsonStrings(files_[kSuffixes].data(), files_[kSuffixes].size(),
                            [&](std::size_t depth, std::size_t, std::string_view s) {
                              if (depth != 1 || s.size() > kMaxWord || t_.suffix_offsets.size() >= 0xFFFF)
                                return false;
                              t_.suffix_offsets.push_back(static_cast<std::uint32_t>(t_.suffix_text.size()));
                              t_.suffix_text += s;
                              return true;
                            });
  if (!ok || t_.suffix_offsets.empty()) {
    error = "not a suffix table";
    return false;
  }
  // The closing offset gives the last suffix an end like the others. LoadParadigms subtracts it
  // again when it counts the suffixes.
  t_.suffix_offsets.push_back(static_cast<std::uint32_t>(t_.suffix_text.size()));
  return true;
}

// The file is a run of 16-bit words: the number of paradigms, then for each one its size and that
// many words. Those hold all suffix numbers, then all tag numbers, then all prefix numbers. A size
// of 6 means two forms, with suffixes at words 0 and 1, tags at 2 and 3, prefixes at 4 and 5.
bool RuDict::LoadParadigms(std::string& error) {
  const unsigned char* p = files_[kParadigms].data();
  std::size_t words = files_[kParadigms].size() / 2;
  auto at = [&](std::size_t i) {
    std::uint16_t v;
    // Copied instead of read through a cast pointer, which would need suitable alignment. The
    // bytes are taken in the machine's own order.
    std::memcpy(&v, p + i * 2, 2);
    return v;
  };
  if (words < 1) {
    error = "too short for a paradigm table";
    return false;
  }
  std::size_t count = at(0), pos = 1;
  t_.para_offsets.reserve(count);
  t_.para_sizes.reserve(count);
  t_.both_aspects.reserve(count);
  std::size_t suffixes = t_.suffix_offsets.size() - 1;
  // Bit 0: the tag is perfective, bit 1: imperfective.
  std::vector<std::uint8_t> aspect(t_.tags.size());
  for (std::size_t t = 0; t < t_.tags.size(); ++t)
    aspect[t] = static_cast<std::uint8_t>((t_.tags[t].gms.Has(kperf) ? 1 : 0) | (t_.tags[t].gms.Has(kimpf) ? 2 : 0));
  for (std::size_t k = 0; k < count; ++k) {
    if (pos >= words) {
      error = "paradigm " + std::to_string(k) + " runs past the end of the file";
      return false;
    }
    std::size_t size = at(pos++);
    if (size == 0 || size % 3 != 0 || pos + size > words) {
      error = "paradigm " + std::to_string(k) + " has a bad size";
      return false;
    }
    std::size_t forms = size / 3;
    unsigned aspects = 0;
    for (std::size_t f = 0; f < forms; ++f) {
      std::uint16_t tag = at(pos + forms + f);
      // Checking each number once here lets Prefix and the other lookups index their tables
      // without checks of their own.
      if (at(pos + f) >= suffixes || tag >= t_.tags.size() || at(pos + 2 * forms + f) >= 3) {
        error = "paradigm " + std::to_string(k) + " names a suffix, tag or prefix that does not exist";
        return false;
      }
      aspects |= aspect[tag];
    }
    // Set when the paradigm has at least one perfective and one imperfective form, whether on the
    // same tag or on different ones (1 | 2 = 3).
    t_.both_aspects.push_back(aspects == 3 ? 1 : 0);
    // The offset points past the size word, at the first suffix number, and the stored size counts
    // forms, not words.
    t_.para_offsets.push_back(static_cast<std::uint32_t>(pos));
    t_.para_sizes.push_back(static_cast<std::uint16_t>(forms));
    pos += size;
  }
  para_data_ = p;
  return true;
}

// The prefix numbers are the third block of a paradigm, hence twice the form count plus the form.
// Both arguments must already be in range.
std::string_view RuDict::Prefix(std::uint16_t para, std::uint16_t form) const {
  return kPrefixes[ParaWord(para, std::size_t{v_.para_sizes[para]} * 2 + form)];
}

// Appends to out from position n and returns the new count, so callers can gather several keys
// into one array. index is the automaton state reached after the spelling.
std::size_t RuDict::Collect(const Dawg& dawg, std::uint32_t index, bool with_count, std::uint64_t yo_mask,
                            RuParse* out, std::size_t n, std::size_t max) const {
  index = dawg.Follow(kSeparator, index);
  if (index == Dawg::kMissing) return n;
  DawgCompleter c(dawg, index);
  // Each number takes two bytes: paradigm and form make 4, and the prediction automata put a count
  // in front, making 6. Completions of another length are skipped.
  std::size_t want = with_count ? 6 : 4;
  for (std::size_t seen = 0; n < max && seen < kMaxCompletions && c.Next(); ++seen) {
    if (c.length() != want) continue;
    const unsigned char* k = c.key();
    RuParse r;
    if (with_count) {
      r.count = Decode16(k);
      k += 2;
    }
    r.para = Decode16(k);
    r.form = Decode16(k + 2);
    // Numbers outside the loaded tables are dropped before TagId would index with them.
    if (r.para >= v_.para_sizes.size() || r.form >= v_.para_sizes[r.para]) continue;
    r.tag = TagId(r.para, r.form);
    r.yo_mask = yo_mask;
    out[n++] = r;
  }
  return n;
}

// Finds each listed spelling that equals the word once some of its written е are read as ё. The
// comparison uses lower-case byte values, so the word should arrive in lower-case windows-1251.
// Returns the number of parses, at most max.
std::size_t RuDict::Analyse(std::string_view word, RuParse* out, std::size_t max) const {
  if (!open_ || word.empty() || word.size() > kMaxWord) return 0;
  // Depth-first over the word, trying ё wherever е is written.
  struct Step {
    std::uint32_t index;
    std::uint8_t pos;
    std::uint64_t yo;
  };
  Step stack[kMaxWord + 1];
  std::size_t top = 0, n = 0;
  stack[top++] = {Dawg::kRoot, 0, 0};
  while (top > 0 && n < max) {
    Step s = stack[--top];
    if (s.pos == word.size()) {
      n = Collect(words_, s.index, false, s.yo, out, n, max);
      continue;
    }
    unsigned char c = static_cast<unsigned char>(word[s.pos]);
    // The limit leaves room for both pushes of this round. The ё branch goes on the stack first
    // and is popped last, so parses of the word as written come before those with ё at this
    // position.
    if (c == kLowerE && top < kMaxWord) {
      std::uint32_t yo = words_.Follow(kLowerYo, s.index);
      // The mask has one bit per byte position: ё read at the third letter sets bit 2, value 4.
      // Positions must therefore stay below 64, which bounds how far kMaxWord can be raised.
      if (yo != Dawg::kMissing) stack[top++] = {yo, static_cast<std::uint8_t>(s.pos + 1), s.yo | (1ull << s.pos)};
    }
    std::uint32_t next = words_.Follow(c, s.index);
    if (next != Dawg::kMissing) stack[top++] = {next, static_cast<std::uint8_t>(s.pos + 1), s.yo};
  }
  return n;
}

// Guesses parses from the ending, trying the longest first, up to 5 bytes. Shorter endings add to
// the result while there is room, so out is ordered by ending length and then by count.
std::size_t RuDict::Predict(std::string_view word, RuParse* out, std::size_t max) const {
  if (!open_ || word.size() < 2 || word.size() > kMaxWord) return 0;
  std::size_t n = 0;
  for (std::size_t len = std::min<std::size_t>(5, word.size() - 1); len >= 1 && n < max; --len) {
    std::size_t group = n;
    for (int p = 0; p < 3 && n < max; ++p) {
      std::string_view prefix = kPrefixes[p];
      // The ending must be shorter than what follows the prefix. In a six-letter word beginning
      // with "по", four letters remain, so that prefix is tried with endings of at most 3.
      if (word.substr(0, prefix.size()) != prefix || word.size() - prefix.size() <= len) continue;
      std::size_t start = word.size() - len;
      const unsigned char* key = reinterpret_cast<const unsigned char*>(word.data()) + start;
      std::uint32_t index = predict_[p].Follow(key, len, Dawg::kRoot);
      if (index == Dawg::kMissing) continue;
      std::size_t before = n;
      n = Collect(predict_[p], index, true, 0, out, n, max);
      // Keep what fits the whole word and is productive.
      std::size_t kept = before;
      // The survivors are moved down over the rejected parses, which frees their slots for the
      // next prefix or length. Stem is called only for its verdict; the text it writes is
      // discarded.
      char stem[kMaxWord + 1];
      std::size_t stem_len;
      for (std::size_t i = before; i < n; ++i)
        if (IsProductive(TagById(out[i].tag)) && Stem(word, out[i], stem, stem_len) && stem_len > 0)
          out[kept++] = out[i];
      n = kept;
    }
    // Sorts only this length's group, across all three prefixes, and equal counts keep the order
    // in which they were found.
    std::stable_sort(out + group, out + n, [](const RuParse& a, const RuParse& b) { return a.count > b.count; });
  }
  return n;
}

// Strips the parse's prefix and suffix from the word. Returns false if they do not fit or would
// overlap. The buffer needs kMaxWord + 1 bytes for the longest stem and its terminator, and a
// length of 0 is a valid result that Predict rejects itself.
bool RuDict::Stem(std::string_view word, const RuParse& parse, char* stem, std::size_t& len) const {
  std::string_view prefix = Prefix(parse.para, parse.form);
  std::string_view suffix = Suffix(parse.para, parse.form);
  if (word.size() > kMaxWord || prefix.size() + suffix.size() > word.size()) return false;
  // The ё letters found by Analyse are put back first, since the suffix table may spell them out
  // and a comparison with the plain е would then fail.
  char spelt[kMaxWord];
  for (std::size_t i = 0; i < word.size(); ++i)
    spelt[i] = (parse.yo_mask >> i) & 1 ? static_cast<char>(kLowerYo) : word[i];
  std::string_view w(spelt, word.size());
  if (w.substr(0, prefix.size()) != prefix || w.substr(w.size() - suffix.size()) != suffix) return false;
  len = w.size() - prefix.size() - suffix.size();
  std::memcpy(stem, w.data() + prefix.size(), len);
  stem[len] = '\0';
  return true;
}

// The reverse of Stem: the stem cut from one form, given with another form number of the same
// paradigm, yields that other form. Returns the length without the terminator, or 0 when a number
// is out of range or the buffer is too small. out must not overlap stem.
std::size_t RuDict::BuildForm(std::uint16_t para, std::string_view stem, std::uint16_t form, char* out,
                              std::size_t cap) const {
  if (para >= v_.para_sizes.size() || form >= v_.para_sizes[para]) return 0;
  std::string_view prefix = Prefix(para, form);
  std::string_view suffix = Suffix(para, form);
  std::size_t len = prefix.size() + stem.size() + suffix.size();
  // Checked before anything is written, so a refused call leaves out untouched. A form of 10 bytes
  // needs a cap of at least 11.
  if (len + 1 > cap) return 0;
  char* o = out;
  std::memcpy(o, prefix.data(), prefix.size());
  o += prefix.size();
  std::memcpy(o, stem.data(), stem.size());
  o += stem.size();
  std::memcpy(o, suffix.data(), suffix.size());
  out[len] = '\0';
  return len;
}

}  // namespace zq::kern
