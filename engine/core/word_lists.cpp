/*
 * Parses word-list files into an index and answers whether a word, or a beginning or ending of it,
 * stands in a given list. Read takes the text apart line by line, orders the lists as the program
 * declares them, then builds one hash table over the declared ones; Find recomputes the same hash
 * and probes that table. SharedWordLists checks a file against its recorded sum, parses it once
 * per state and keeps the result for the life of the program. LoadDirectionLists picks the two
 * languages of a direction. Items point into the text their WordLists keeps.
 */
#include "engine/core/word_lists.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <unordered_map>

#include "platform/sha256.h"

namespace zq {

namespace word_lists_detail {

// One pointer per thread, so translations on two threads can have different lists active. It
// starts null on each new thread.
thread_local const ListSet* active = nullptr;

void NoActiveLists(ListLanguage language) {
  std::fprintf(stderr, "ketrel: a rule asked for the %s word lists outside a translation\n",
               ListFileName(language));
  std::abort();
}

}  // namespace word_lists_detail

namespace {

using Form = WordLists::Form;

// Only the ASCII letters are folded. Bytes from 0x80 up pass unchanged, so accented and Cyrillic
// letters still compare by case in a list that is not exact.
unsigned char Fold(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

// FNV-1a, seeded by the kind of key, so that one text compared two ways
// is two keys.
constexpr std::uint32_t kFnvPrime = 16777619u;
// Read and Find must both start from this seed and add bytes with Step in the same order, or
// stored keys would no longer be found.
std::uint32_t Seed(std::uint8_t variant) { return 2166136261u ^ (variant * 0x9E3779B1u); }
std::uint32_t Step(std::uint32_t h, unsigned char c) { return (h ^ c) * kFnvPrime; }

// The low bit tells exact from folded and the bits above it hold the form, so each pairing of the
// two has its own number.
std::uint8_t VariantOf(Form form, bool exact) {
  return static_cast<std::uint8_t>(static_cast<unsigned>(form) * 2 + (exact ? 1 : 0));
}

// The k-th byte of a word as a list of that form compares it.
unsigned char KeyByte(const char* text, std::size_t n, std::size_t k, Form form, bool exact) {
  // An ending is read from the back: for "ing", k = 0 gives 'g' and k = 2 gives 'i'. This lets
  // endings be matched byte by byte just like prefixes. The caller keeps k below n.
  const auto c = static_cast<unsigned char>(form == Form::kEnding ? text[n - 1 - k] : text[k]);
  return exact ? c : Fold(c);
}

WordListsStatus Fail(WordListsError e, int line, std::string message) { return {e, line, std::move(message)}; }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A carriage return is dropped only at the back, which lets files with CRLF line ends read the
// same as those with LF.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool IsName(std::string_view name) {
  if (name.empty() || name.size() > WordLists::kMaxNameLength || !(name[0] >= 'a' && name[0] <= 'z')) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

// Splits at blanks.
template <class F>
void ForEachToken(std::string_view s, F&& f) {
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && IsBlank(s[i])) ++i;
    std::size_t j = i;
    while (j < s.size() && !IsBlank(s[j])) ++j;
    // A run of blanks gives no empty token. The second argument is the token's offset in s.
    if (j > i) f(s.substr(i, j - i), i);
    i = j;
  }
}

}  // namespace

WordLists::~WordLists() = default;

// Empties everything Read builds, so a failed Read leaves no half-filled lists behind. The path is
// not touched.
void WordLists::Clear() {
  text_.clear();
  lists_.clear();
  items_.clear();
  keys_.clear();
  keys_text_.clear();
  members_.clear();
  slots_.clear();
  undeclared_.clear();
}

WordListsStatus WordLists::Read(std::string_view text, std::span<const std::string_view> declared) {
  Clear();
  if (text.size() > kMaxBytes) return Fail(WordListsError::kTooLarge, 0, "the file is larger than a lists file can be");
  // The text is copied first because items are views into it: from here on text_ must not change
  // while items exist.
  text_.assign(text);
  // What the file holds, before it is matched with the declarations.
  struct Found {
    std::string name;
    Form form = Form::kWhole;
    bool exact = false;
    Layout layout = Layout::kWords;
    int line = 0;
    std::vector<Item> items;
  };
  std::vector<Found> found;
  std::unordered_map<std::string, std::size_t> byName;
  // Every refusal after this point goes through here or clears by itself, so the object is empty
  // whenever the status is not ok.
  auto fail = [&](WordListsError e, int line, std::string message) {
    Clear();
    return Fail(e, line, std::move(message));
  };
  // Whether a list is empty is known only once the next header or the end of the file is reached,
  // so this is called at both and reports the line of the list's own header.
  auto emptyList = [&]() -> WordListsStatus {
    if (!found.empty() && found.back().items.empty())
      return fail(WordListsError::kEmpty, found.back().line, "the list " + found.back().name + " has no words");
    return {};
  };

  bool commented = false;  // the line before is a comment
  int lineNo = 0;
  std::unordered_map<std::string, int> seen;  // the words of the current list, as it compares them
  for (std::size_t at = 0; at < text_.size();) {
    // A last line without a newline ends at the end of the text: for "a\nb" the second line starts
    // at 2 and ends at 3, and the next start, 4, stops the loop.
    const std::size_t end = std::min(text_.find('\n', at), text_.size());
    const std::string_view raw(text_.data() + at, end - at);
    const std::size_t lineStart = at;
    at = end + 1;
    ++lineNo;
    for (std::size_t k = 0; k < raw.size(); ++k) {
      const auto c = static_cast<unsigned char>(raw[k]);
      // A tab is allowed anywhere, a carriage return only as the last byte of the line.
      if ((c < 0x20 && c != '\t' && !(c == '\r' && k + 1 == raw.size())) || c == 0x7F)
        return fail(WordListsError::kSyntax, lineNo, "a control character in the line");
    }
    const std::string_view line = Trim(raw);
    if (line.empty()) {
      // A blank line breaks the tie between a comment and the header below it, so the comment has
      // to stand directly above.
      commented = false;
      continue;
    }
    if (line[0] == '#') {
      commented = true;
      continue;
    }
    if (line[0] == '[') {
      if (line.back() != ']') return fail(WordListsError::kSyntax, lineNo, "a header that does not end with ']'");
      if (WordListsStatus s = emptyList(); !s.ok()) return s;
      Found list;
      list.line = lineNo;
      bool ok = true, formGiven = false, exactGiven = false, layoutGiven = false, wantLanguage = false;
      std::string bad;
      int token = 0;
      // The callback cannot return from Read, so it records a problem in ok and bad. Later tokens
      // do not overwrite the first reason, which is the one reported.
      ForEachToken(line.substr(1, line.size() - 2), [&](std::string_view t, std::size_t) {
        if (token++ == 0) {
          list.name.assign(t);
          if (!IsName(t)) {
            ok = false;
            bad = "the list name '" + std::string(t) + "' is not of small letters, digits and _";
          }
        } else if (wantLanguage) {
          // The token after "map" is always taken as the language, so "[x map exact]" is refused
          // for "exact" instead of being read as an exact map.
          wantLanguage = false;
          if (t != "en" && t != "de" && t != "fr" && t != "ru" && ok) {
            ok = false;
            bad = "'" + std::string(t) + "' is no language of the engine (en, de, fr, ru) for the map's translations";
          }
        } else if ((t == "prefix" || t == "ending") && !formGiven) {
          // prefix and ending share one flag, so a header with both is refused just like one that
          // repeats either.
          formGiven = true;
          list.form = t == "prefix" ? Form::kPrefix : Form::kEnding;
        } else if (t == "exact" && !exactGiven) {
          exactGiven = true;
          list.exact = true;
        } else if ((t == "map" || t == "text") && !layoutGiven) {
          layoutGiven = true;
          list.layout = t == "map" ? Layout::kMap : Layout::kText;
          wantLanguage = t == "map";
        } else if (ok) {
          ok = false;
          bad = "'" + std::string(t) + "' is not a kind of list (prefix, ending, exact, map, text), or is given twice";
        }
      });
      if (token == 0) return fail(WordListsError::kSyntax, lineNo, "a header without a list name");
      // Reached when "map" was the last token and no language followed it.
      if (ok && wantLanguage) {
        ok = false;
        bad = "a map names the language of its translations (map ru)";
      }
      if (ok && list.layout == Layout::kText && formGiven) {
        ok = false;
        bad = "a list of texts is matched whole";
      }
      if (!ok) return fail(WordListsError::kSyntax, lineNo, bad);
      if (!commented)
        return fail(WordListsError::kSyntax, lineNo,
                    "the list " + list.name + " has no comment line before it that says what it is for");
      // The index is stored, not a pointer, because found may move its elements as it grows. The
      // list is pushed right after, so the current size is its index.
      if (!byName.emplace(list.name, found.size()).second)
        return fail(WordListsError::kDuplicate, lineNo, "the list " + list.name + " is named twice");
      found.push_back(std::move(list));
      // Duplicates are refused within one list only; the same word may stand in several lists.
      seen.clear();
      commented = false;
      continue;
    }
    commented = false;
    if (found.empty()) return fail(WordListsError::kSyntax, lineNo, "words before the first list's header");
    Found& list = found.back();
    WordListsStatus status;
    // A view of the kept text for a piece of the line.
    const auto kept = [&](std::string_view piece) {
      return std::string_view(text_.data() + lineStart + static_cast<std::size_t>(piece.data() - raw.data()),
                              piece.size());
    };
    const auto take = [&](std::string_view t, std::string_view value, std::size_t limit) {
      // After the first refused word the rest of the line is skipped, so its status is the one
      // returned.
      if (!status.ok()) return;
      // Without this, a comment put after the words of a line would be taken in as more words. In
      // a list of texts, these characters may stand inside the line.
      if (list.layout != Layout::kText && (t[0] == '#' || t[0] == '[')) {
        status = Fail(WordListsError::kSyntax, lineNo,
                      "'" + std::string(t) + "': a comment or a header stands on a line of its own");
        return;
      }
      if (t.size() > limit || value.size() > kTranBufMax) {
        status = Fail(WordListsError::kSyntax, lineNo,
                      list.layout == Layout::kWords ? "a word longer than a word can be"
                                                    : "a text longer than a translation can be");
        return;
      }
      std::string key(t);
      // The key is folded the way lookups fold it, so "Haus" and "haus" count as one word here
      // unless the list is exact.
      if (!list.exact)
        for (char& c : key) c = static_cast<char>(Fold(static_cast<unsigned char>(c)));
      // When the word is already there, emplace leaves the old entry, and its line number goes
      // into the message.
      if (auto [it, added] = seen.emplace(key, lineNo); !added) {
        status = Fail(WordListsError::kDuplicate, lineNo,
                      "'" + std::string(t) + "' is in the list " + list.name + " twice (line " +
                          std::to_string(it->second) + ")");
        return;
      }
      // The item keeps the spelling of the file; folding touches only the key. Outside maps the
      // value is an empty view.
      list.items.push_back({kept(t), lineNo, value.empty() ? std::string_view() : kept(value)});
    };
    switch (list.layout) {
      case Layout::kWords:
        ForEachToken(line, [&](std::string_view t, std::size_t) { take(t, {}, kWordTextMax); });
        break;
      case Layout::kMap: {
        std::size_t cut = 0;
        while (cut < line.size() && !IsBlank(line[cut])) ++cut;
        // Everything after the first word is the translation, inner blanks included: "abc  x y"
        // gives the word "abc" and the value "x y".
        const std::string_view value = Trim(line.substr(cut));
        if (value.empty()) {
          status = Fail(WordListsError::kSyntax, lineNo, "a word of the map without its translation");
          break;
        }
        take(line.substr(0, cut), value, kWordTextMax);
        break;
      }
      case Layout::kText:
        take(line, {}, kTranBufMax);
        break;
    }
    if (!status.ok()) {
      Clear();
      return status;
    }
  }
  if (WordListsStatus s = emptyList(); !s.ok()) return s;

  // The declared lists, in the program's order.
  std::string missing;
  int missingCount = 0;
  std::vector<const Found*> chosen(declared.size(), nullptr);
  for (std::size_t d = 0; d < declared.size(); ++d) {
    const auto it = byName.find(std::string(declared[d]));
    if (it == byName.end()) {
      // The first three names are spelled out and the rest only counted: five missing lists give
      // three names "and 2 more".
      if (missingCount++ < 3) missing += (missing.empty() ? "" : ", ") + std::string(declared[d]);
      continue;
    }
    // found no longer grows, so pointers into it stay valid from here on.
    chosen[d] = &found[it->second];
  }
  if (missingCount > 0)
    return fail(WordListsError::kMissingList, 0,
                "the file lacks the list" + std::string(missingCount > 1 ? "s " : " ") + missing +
                    (missingCount > 3 ? " and " + std::to_string(missingCount - 3) + " more" : "") +
                    " that the program uses");
  {
    std::vector<bool> used(found.size(), false);
    // The distance from the start of found gives the list's index. Lists the program does not
    // declare are noted by name but not refused, and their items are not indexed.
    for (const Found* r : chosen) used[static_cast<std::size_t>(r - found.data())] = true;
    for (std::size_t k = 0; k < found.size(); ++k)
      if (!used[k]) undeclared_.push_back(found[k].name);
  }

  // The keys: each distinct item as its form compares it, with the lists
  // that hold it.
  std::unordered_map<std::string, std::uint32_t> keyIndex;
  std::vector<std::vector<Member>> keyMembers;
  lists_.resize(declared.size());
  for (std::size_t d = 0; d < declared.size(); ++d) {
    const Found& r = *chosen[d];
    // A list's number is its position in the declarations, whatever its place in the file; Find
    // and Items take this number.
    ListInfo& l = lists_[d];
    l.form = r.form;
    l.exact = r.exact;
    l.layout = r.layout;
    l.header_line = r.line;
    // The items of one list lie side by side in items_, so a first index and a count describe
    // them.
    l.first_item = static_cast<std::uint32_t>(items_.size());
    l.item_count = static_cast<std::uint32_t>(r.items.size());
    const std::uint8_t variant = VariantOf(r.form, r.exact);
    for (const Item& item : r.items) {
      const std::size_t n = item.text.size();
      // Find uses these bounds to skip prefix or ending lengths that no item of the list has.
      l.min_length = static_cast<std::uint8_t>(std::min<std::size_t>(l.min_length, n));
      l.max_length = static_cast<std::uint8_t>(std::max<std::size_t>(l.max_length, n));
      // For an ending the lead is its last byte, the first one KeyByte compares.
      const auto lead = static_cast<unsigned char>(r.form == Form::kEnding ? item.text.back() : item.text.front());
      auto markIn = [](std::uint64_t(&set)[4], unsigned char c, bool exact) {
        // The set has one bit per byte value in four 64-bit words: 'a' is 97, so it is bit 33 of
        // word 1.
        auto one = [&set](unsigned char b) { set[b >> 6] |= std::uint64_t{1} << (b & 63); };
        one(c);
        // In a folded list both cases of an ASCII letter are marked, so the set can be asked with
        // the raw byte of a text.
        if (!exact) {
          one(Fold(c));
          if (c >= 'a' && c <= 'z') one(static_cast<unsigned char>(c - 32));
        }
      };
      markIn(l.lead, lead, r.exact);
      // The byte after the first: any byte after a one-byte stem, the end of
      // a one-byte word.
      if (r.form != Form::kEnding) {
        if (n >= 2)
          markIn(l.second, static_cast<unsigned char>(item.text[1]), r.exact);
        else if (r.form == Form::kPrefix)
          for (std::uint64_t& bits : l.second) bits = ~std::uint64_t{0};
        else
          markIn(l.second, 0, true);
      }
      // The variant leads the key, so equal bytes compared under different forms stay separate.
      // The ending "ing" is stored as its variant followed by "gni".
      std::string key(1, static_cast<char>(variant));
      for (std::size_t k = 0; k < n; ++k)
        key += static_cast<char>(KeyByte(item.text.data(), n, k, r.form, r.exact));
      // A new key gets the next number and a new member row is added with it, so the two stay in
      // step. A text in two lists of the same variant has one key with two members.
      auto [it, added] = keyIndex.emplace(key, static_cast<std::uint32_t>(keyMembers.size()));
      if (added) keyMembers.emplace_back();
      // The item is pushed just after this, so the current size is its index.
      keyMembers[it->second].push_back({static_cast<std::uint16_t>(d), static_cast<std::uint32_t>(items_.size())});
      items_.push_back(item);
    }
  }
  keys_.resize(keyMembers.size());
  // The map runs in no fixed order, so each key is put at the index it was given, where its member
  // row is. The order of the key texts does not matter because each offset is recorded.
  for (const auto& [key, index] : keyIndex) {
    Key& k = keys_[index];
    k.variant = static_cast<std::uint8_t>(key[0]);
    k.offset = static_cast<std::uint32_t>(keys_text_.size());
    k.length = static_cast<std::uint16_t>(key.size() - 1);
    // The copy starts at byte 1, leaving out the variant, which has its own field.
    keys_text_.append(key, 1);
    std::uint32_t h = Seed(k.variant);
    for (std::size_t i = 1; i < key.size(); ++i) h = Step(h, static_cast<unsigned char>(key[i]));
    k.hash = h;
  }
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    keys_[i].first_member = static_cast<std::uint32_t>(members_.size());
    keys_[i].member_count = static_cast<std::uint16_t>(keyMembers[i].size());
    members_.insert(members_.end(), keyMembers[i].begin(), keyMembers[i].end());
  }
  // The size is a power of two, so a mask can replace the remainder, and at least twice the number
  // of keys: 8 keys give 16 slots, 10 give 32. With half the slots or more empty, a probe always
  // meets an empty one and stops.
  std::size_t size = 16;
  while (size < keys_.size() * 2) size *= 2;
  slots_.assign(size, 0);
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    std::size_t s = keys_[i].hash & (size - 1);
    while (slots_[s] != 0) s = (s + 1) & (size - 1);
    // Slots hold the key's index plus one, because 0 marks an empty slot.
    slots_[s] = static_cast<std::uint32_t>(i + 1);
  }
  return {};
}

// The list number is not checked against the count of lists. The span lasts until the next Read or
// Clear.
std::span<const WordLists::Item> WordLists::Items(unsigned list) const {
  const ListInfo& l = lists_[list];
  return std::span<const Item>(items_.data() + l.first_item, l.item_count);
}

// Here n is the size of the whole text and length the number of key bytes compared. Both are
// needed because an ending is counted back from the end of the text. The table must have been
// filled by a successful Read.
const WordLists::Item* WordLists::FindKey(unsigned list, std::uint8_t variant, std::uint32_t hash, const char* text,
                                          std::size_t n, std::size_t length) const {
  const ListInfo& l = lists_[list];
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t s = hash & mask; slots_[s] != 0; s = (s + 1) & mask) {
    const Key& k = keys_[slots_[s] - 1];
    // The hash is compared first to rule out most keys cheaply; the bytes are still compared
    // below, as two texts can share a hash.
    if (k.hash != hash || k.variant != variant || k.length != length) continue;
    const char* key = keys_text_.data() + k.offset;
    std::size_t i = 0;
    while (i < length && static_cast<unsigned char>(key[i]) == KeyByte(text, n, i, l.form, l.exact)) ++i;
    if (i < length) continue;
    // One key per text and variant: its lists decide.
    for (std::uint32_t m = k.first_member; m < k.first_member + k.member_count; ++m)
      if (members_[m].list == list) return &items_[members_[m].item];
    // The text is a key, but of other lists only. No later slot can hold it under the same
    // variant, so the search ends.
    return nullptr;
  }
  return nullptr;
}

const WordLists::Item* WordLists::Find(unsigned list, const char* text, std::size_t n) const {
  const ListInfo& l = lists_[list];
  const std::uint8_t variant = VariantOf(l.form, l.exact);
  std::uint32_t h = Seed(variant);
  if (l.form == Form::kWhole) {
    for (std::size_t k = 0; k < n; ++k) h = Step(h, KeyByte(text, n, k, l.form, l.exact));
    // An empty text finds nothing, since no item is empty.
    return FindKey(list, variant, h, text, n, n);
  }
  // A prefix or an ending: each length the list's items have, the hash
  // grown a byte at a time.
  const std::size_t longest = std::min<std::size_t>(n, l.max_length);
  for (std::size_t k = 0; k < longest; ++k) {
    h = Step(h, KeyByte(text, n, k, l.form, l.exact));
    if (k + 1 < l.min_length) continue;
    // The shortest match wins: with the prefixes "un" and "under" in a list, "understand" gives
    // "un". Growing the hash byte by byte saves starting again for each length.
    if (const Item* item = FindKey(list, variant, h, text, n, k + 1); item != nullptr) return item;
  }
  return nullptr;
}

// ---- The languages and their files ----

std::span<const std::string_view> DeclaredListNames(ListLanguage language) {
  using namespace word_lists_detail;
  switch (language) {
    case ListLanguage::kEn:
      return kEnNames;
    case ListLanguage::kDe:
      return kDeNames;
    case ListLanguage::kFr:
      return kFrNames;
    case ListLanguage::kRu:
      return kRuNames;
  }
  return {};
}

const char* ListFileName(ListLanguage language) {
  // The order has to follow the numbers of ListLanguage, which index this array.
  static constexpr const char* kNames[kListLanguageCount] = {"lists-en.txt", "lists-de.txt", "lists-fr.txt",
                                                             "lists-ru.txt"};
  return kNames[static_cast<int>(language)];
}

// German and French lists are in code page 1252, English and Russian ones in 1251.
int ListCodePage(ListLanguage language) {
  return language == ListLanguage::kDe || language == ListLanguage::kFr ? 1252 : 1251;
}

namespace {

// Reads a whole file of at most `limit` bytes; false when it cannot.
bool ReadFile(const std::string& path, std::size_t limit, std::string& out, bool& tooLarge) {
  tooLarge = false;
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) return false;
  out.clear();
  char buffer[1 << 14];
  bool ok = true;
  for (;;) {
    const std::size_t n = std::fread(buffer, 1, sizeof buffer, in);
    out.append(buffer, n);
    // Checked after each block, so an oversized file stops the reading at most one buffer past the
    // limit.
    if (out.size() > limit) {
      tooLarge = true;
      ok = false;
      break;
    }
    // A short read means the end or an error, and ferror tells which. A file that exactly fills
    // its last buffer takes one more read, of 0 bytes.
    if (n < sizeof buffer) {
      ok = std::ferror(in) == 0;
      break;
    }
  }
  std::fclose(in);
  return ok;
}

// Device, inode, size and both times make the stamp, so a file replaced under the same name gets a
// new one. "-" stands for a file that cannot be examined and never equals a real stamp.
std::string StampOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return "-";
  return std::to_string(st.st_dev) + ':' + std::to_string(st.st_ino) + ':' + std::to_string(st.st_size) + ':' +
         std::to_string(st.st_mtim.tv_sec) + '.' + std::to_string(st.st_mtim.tv_nsec) + ':' +
         std::to_string(st.st_ctim.tv_sec) + '.' + std::to_string(st.st_ctim.tv_nsec);
}

bool LanguageOfCode(std::string_view code, ListLanguage& language) {
  auto is = [&](const char* c) {
    // Setting bit 0x20 turns ASCII capitals into small letters, so "EN" and "en" both match.
    return code.size() == 2 && (code[0] | 0x20) == c[0] && (code[1] | 0x20) == c[1];
  };
  if (is("en")) language = ListLanguage::kEn;
  else if (is("de")) language = ListLanguage::kDe;
  else if (is("fr")) language = ListLanguage::kFr;
  else if (is("ru")) language = ListLanguage::kRu;
  else return false;
  return true;
}

}  // namespace

const WordLists* SharedWordLists(const char* folder, ListLanguage language, std::string* problem) {
  std::string base = folder != nullptr ? folder : "";
  if (!base.empty() && base.back() != '/') base += '/';
  const std::string name = ListFileName(language);
  const std::string path = base + name;
  const std::string sumPath = path + ".sha256";
  auto refuse = [&](const std::string& why) -> const WordLists* {
    if (problem != nullptr) *problem = path + ": " + why;
    return nullptr;
  };
  // A missing file is refused before the cache is used, so it leaves no entry there.
  const std::string stamp = StampOf(path);
  if (stamp == "-") return refuse("there is no such file");

  // Each state of a file read once, with its lists or the reason they
  // cannot be used; never released, so the lists handed out stay valid.
  struct Entry {
    std::unique_ptr<WordLists> lists;
    std::string problem;
  };
  static std::mutex lock;
  static std::map<std::string, Entry> read;
  // The sum's stamp is part of the key, so a sum written later leads to a new reading even when
  // the list itself has not changed.
  const std::string key = path + '\n' + stamp + '\n' + StampOf(sumPath);
  // Held through reading and parsing, so a second thread asking for the same file waits and then
  // finds the finished entry.
  std::lock_guard guard(lock);
  if (auto it = read.find(key); it != read.end()) {
    if (it->second.lists == nullptr) return refuse(it->second.problem);
    return it->second.lists.get();
  }
  // The entry is made before the reading, so a failure is remembered too and the file is not read
  // again in the same state. References into the map stay valid as it grows.
  Entry& entry = read[key];
  auto remember = [&](std::string why) -> const WordLists* {
    entry.problem = std::move(why);
    return refuse(entry.problem);
  };
  std::string bytes, sum;
  bool tooLarge = false;
  if (!ReadFile(path, WordLists::kMaxBytes, bytes, tooLarge))
    return remember(tooLarge ? "the file is larger than a lists file can be" : "the file cannot be read");
  if (!ReadFile(sumPath, 4096, sum, tooLarge))
    return remember("no sum is recorded beside it (" + name + ".sha256); set-up writes one");
  const std::string recorded = platform::RecordedSha256(sum, name);
  if (recorded.empty()) return remember(name + ".sha256 is no sum of it");
  // The sum is taken of the bytes in memory, the same ones parsed next, so a change on disk in
  // between cannot slip past the check.
  if (recorded != platform::Sha256::Hex(platform::Sha256::Of(bytes))) return remember("its bytes differ from the sum set-up recorded");
  auto lists = std::make_unique<WordLists>();
  const WordListsStatus status = lists->Read(bytes, DeclaredListNames(language));
  if (!status.ok())
    return remember(status.line > 0 ? "line " + std::to_string(status.line) + ": " + status.message : status.message);
  lists->SetPath(path);
  entry.lists = std::move(lists);
  // The entry keeps ownership; callers must not delete the lists.
  return entry.lists.get();
}

bool LoadDirectionLists(const char* folder, const char* direction, ListSet& set, std::string* problem) {
  set = ListSet{};
  // A null, short or unknown direction is no failure: it gives true with an empty set. Only the
  // first four letters count.
  if (direction == nullptr || std::strlen(direction) < 4) return true;
  ListLanguage source, target;
  if (!LanguageOfCode(std::string_view(direction, 2), source) || !LanguageOfCode(std::string_view(direction + 2, 2), target))
    return true;
  for (ListLanguage language : {source, target}) {
    const WordLists* lists = SharedWordLists(folder, language, problem);
    if (lists == nullptr) {
      // When the second language fails, the first is taken out again, so a caller never gets half
      // a pair.
      set = ListSet{};
      return false;
    }
    set.of[static_cast<int>(language)] = lists;
  }
  return true;
}

}  // namespace zq
