#pragma once

// Named word lists: the words a rule consults (the pronouns it tests, the
// verbs of telling, the units, the formulas that open a message) kept as
// data a linguist edits, one file per language, so that a rule names a list
// and never spells its words.
//
// The file (data/lists/lists-<language>.txt in the repository, UTF-8;
// installed by set-up into the data folder in the engine's code page, with
// its sum recorded beside it as lists-<language>.txt.sha256) holds lists of
// single tokens:
//
//   # The object pronouns that stand between a subject and its verb.
//   [object_clitic]
//   le la les l' lui leur
//
// A list is a `#` comment line that says what it is for, directly followed
// by its header, then its words, separated by blanks, on as many lines as
// one likes, up to the next header. Other `#` lines and blank lines are free.
// A word is matched as a whole token, ASCII letters in either case (the
// accented letters exactly, as the rules compared them); the header may add
//
//   exact   the word is matched byte for byte, case included;
//   prefix  the word begins with an item (an item is a stem: cliqu, obten);
//   ending  the word ends with an item;
//   map ru  each line is a word and, after blanks, the translation a rule
//           writes for it, in the language named (installed in that
//           language's code page): "affiche отображать";
//   text    each line is one item, blanks and all: a phrase a rule writes
//           (in lists-ru.txt, "прежде чем").
//
// The program declares the lists it uses, one X-macro file per language
// (word_lists_<language>.def: ZQ_WORD_LIST(object_clitic)); a rule tests
// InList(w, FrList::object_clitic). A file that lacks a declared list, or
// that does not read, or whose bytes differ from the recorded sum, is
// refused by name with the other data, before anything is translated. A list
// the file holds and the program does not declare is only reported
// (Undeclared), so that a test can flag it.
//
// A list is found by a hash of its words, built once when the file is read:
// a test first looks at the word's length and first (for an ending list,
// last) byte, which settles nearly every word a rule asks about, and only
// then hashes it. The lists of a data folder are read once per process and
// shared read-only by every pair engine and thread; the pair engine makes
// its two languages' lists the thread's active set while it translates
// (ListScope), which InList reads.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/in_word.h"
#include "engine/core/engine_api.h"

namespace zq {

// The languages that have a word-lists file.
enum class ListLanguage : std::uint8_t { kEn = 0, kDe = 1, kFr = 2, kRu = 3 };
inline constexpr int kListLanguageCount = 4;

// The lists each language's rules name, in the order of the .def files.
#define ZQ_WORD_LIST(name) name,
enum class EnList : std::uint16_t {
#include "engine/core/word_lists_en.def"
};
enum class DeList : std::uint16_t {
#include "engine/core/word_lists_de.def"
};
enum class FrList : std::uint16_t {
#include "engine/core/word_lists_fr.def"
};
enum class RuList : std::uint16_t {
#include "engine/core/word_lists_ru.def"
};
#undef ZQ_WORD_LIST

namespace word_lists_detail {
#define ZQ_WORD_LIST(name) +1
inline constexpr std::size_t kEnCount = 0
#include "engine/core/word_lists_en.def"
    ;
inline constexpr std::size_t kDeCount = 0
#include "engine/core/word_lists_de.def"
    ;
inline constexpr std::size_t kFrCount = 0
#include "engine/core/word_lists_fr.def"
    ;
inline constexpr std::size_t kRuCount = 0
#include "engine/core/word_lists_ru.def"
    ;
#undef ZQ_WORD_LIST
#define ZQ_WORD_LIST(name) std::string_view(#name),
inline constexpr std::array<std::string_view, kEnCount> kEnNames = {
#include "engine/core/word_lists_en.def"
};
inline constexpr std::array<std::string_view, kDeCount> kDeNames = {
#include "engine/core/word_lists_de.def"
};
inline constexpr std::array<std::string_view, kFrCount> kFrNames = {
#include "engine/core/word_lists_fr.def"
};
inline constexpr std::array<std::string_view, kRuCount> kRuNames = {
#include "engine/core/word_lists_ru.def"
};
#undef ZQ_WORD_LIST
}  // namespace word_lists_detail

// The language of each kind of list name.
template <class L>
struct ListTraits;
template <>
struct ListTraits<EnList> {
  static constexpr ListLanguage kLanguage = ListLanguage::kEn;
};
template <>
struct ListTraits<DeList> {
  static constexpr ListLanguage kLanguage = ListLanguage::kDe;
};
template <>
struct ListTraits<FrList> {
  static constexpr ListLanguage kLanguage = ListLanguage::kFr;
};
template <>
struct ListTraits<RuList> {
  static constexpr ListLanguage kLanguage = ListLanguage::kRu;
};

// The names the program declares for a language, in declaration order.
ZQENGINE_API std::span<const std::string_view> DeclaredListNames(ListLanguage language);
// The file's name in the data folder ("lists-fr.txt") and its code page
// (1251 for English and Russian, 1252 for German and French).
ZQENGINE_API const char* ListFileName(ListLanguage language);
ZQENGINE_API int ListCodePage(ListLanguage language);

enum class WordListsError {
  kNone = 0,
  kMissingFile,  // no file, or it cannot be read
  kSum,          // no recorded sum, or the bytes differ from it
  kTooLarge,     // larger than any lists file can be
  kSyntax,       // a line that does not read (a header, a word, a list with no comment)
  kDuplicate,    // a list named twice, or a word twice in one list
  kEmpty,        // a list without words
  kMissingList,  // a list the program declares is not in the file
};

struct WordListsStatus {
  WordListsError error = WordListsError::kNone;
  int line = 0;         // 1-based line of the fault; 0 for the whole file
  std::string message;  // readable, without the file's name
  bool ok() const { return error == WordListsError::kNone; }
};

// One language's lists as read from its file; read-only once read.
class ZQENGINE_API WordLists {
 public:
  // How a list's items match a word.
  enum class Form : std::uint8_t { kWhole = 0, kPrefix = 1, kEnding = 2 };
  // What a line of the list holds: words separated by blanks; a word and
  // its translation (map); one text, blanks and all (text).
  enum class Layout : std::uint8_t { kWords = 0, kMap = 1, kText = 2 };
  // One item of a list, as the file spells it, its line, and in a map the
  // translation the word maps to.
  struct Item {
    std::string_view text;
    int line = 0;
    std::string_view value;
  };
  static constexpr std::size_t kMaxBytes = std::size_t{4} << 20;
  static constexpr std::size_t kMaxNameLength = 64;

  WordLists() = default;
  WordLists(const WordLists&) = delete;
  WordLists& operator=(const WordLists&) = delete;
  ~WordLists();

  // Reads the lists from a file's text (in the engine's code page) for a
  // program that declares `declared` (list i of the program is
  // declared[i]). On an error nothing is kept and the status says what and
  // where.
  WordListsStatus Read(std::string_view text, std::span<const std::string_view> declared);

  // Whether the word of n bytes is in the program's list `list` (its index
  // among the declared names).
  bool Has(unsigned list, const char* text, std::size_t n) const {
    return MayHold(list, text, n) && Find(list, text, n) != nullptr;
  }
  // The same of a NUL-ended text of at most `cap` bytes (a word's source
  // text): its first byte is looked at before its length is counted, which
  // settles most words a rule asks about at the cost of one load.
  bool HasText(unsigned list, const char* text, std::size_t cap) const {
    const ListInfo& l = lists_[list];
    if (l.form != Form::kEnding) {
      const auto lead = static_cast<unsigned char>(text[0]);
      if (((l.lead[lead >> 6] >> (lead & 63)) & 1u) == 0) return false;
      const auto second = static_cast<unsigned char>(text[1]);
      if (((l.second[second >> 6] >> (second & 63)) & 1u) == 0) return false;
    }
    return Has(list, text, strnlen(text, cap));
  }
  // The item of the list that the word matches, or null.
  const Item* Match(unsigned list, const char* text, std::size_t n) const {
    return MayHold(list, text, n) ? Find(list, text, n) : nullptr;
  }
  // The items of a program's list, in the file's order.
  std::span<const Item> Items(unsigned list) const;
  Form FormOf(unsigned list) const { return lists_[list].form; }
  Layout LayoutOf(unsigned list) const { return lists_[list].layout; }
  bool Exact(unsigned list) const { return lists_[list].exact; }
  // The line of a list's header.
  int HeaderLine(unsigned list) const { return lists_[list].header_line; }
  std::size_t Count() const { return lists_.size(); }
  // The lists of the file that the program does not declare.
  const std::vector<std::string>& Undeclared() const { return undeclared_; }

  // Where the lists were read from, for messages and for the word dump.
  void SetPath(std::string path) { path_ = std::move(path); }
  const std::string& Path() const { return path_; }

 private:
  struct ListInfo {
    Form form = Form::kWhole;
    bool exact = false;
    Layout layout = Layout::kWords;
    std::uint8_t min_length = 0xFF;
    std::uint8_t max_length = 0;
    std::uint64_t lead[4] = {};  // bytes an item begins (an ending list: ends) with
    std::uint64_t second[4] = {};  // bytes that may follow the first (0 after an item of one byte)
    std::uint32_t first_item = 0, item_count = 0;
    int header_line = 0;
  };
  // One distinct key (an item as its form compares it: folded, reversed)
  // and the lists that hold it.
  struct Key {
    std::uint32_t hash = 0;
    std::uint32_t offset = 0;  // into keys_text_
    std::uint16_t length = 0;
    std::uint8_t variant = 0;
    std::uint32_t first_member = 0;
    std::uint16_t member_count = 0;
  };
  struct Member {
    std::uint16_t list = 0;
    std::uint32_t item = 0;  // into items_
  };

  // Whether the word's length and first (last) byte leave it a chance.
  bool MayHold(unsigned list, const char* text, std::size_t n) const {
    const ListInfo& l = lists_[list];
    if (n < l.min_length || (l.form == Form::kWhole && n > l.max_length)) return false;
    const auto lead = static_cast<unsigned char>(l.form == Form::kEnding ? text[n - 1] : text[0]);
    return ((l.lead[lead >> 6] >> (lead & 63)) & 1u) != 0;
  }
  const Item* Find(unsigned list, const char* text, std::size_t n) const;
  const Item* FindKey(unsigned list, std::uint8_t variant, std::uint32_t hash, const char* text, std::size_t n,
                      std::size_t length) const;
  void Clear();

  std::string text_;  // the file's text, which the items point into
  std::vector<ListInfo> lists_;
  std::vector<Item> items_;
  std::vector<Key> keys_;
  std::string keys_text_;
  std::vector<Member> members_;
  std::vector<std::uint32_t> slots_;  // key index + 1, or 0 where empty; a power of two
  std::vector<std::string> undeclared_;
  std::string path_;
};

// A check of what a language's lists hold beyond the file's syntax: the
// rows of a table that a layer above compiles from a list (the Russian
// morphology's endings). It answers a failed status naming the line where
// the lists cannot serve. The layer that reads the rows registers its check
// once, at start; SharedWordLists runs the checks of the language on every
// file it reads and refuses a file that fails one, as it refuses a file
// that does not read.
using WordListsCheck = WordListsStatus (*)(const WordLists& lists);
ZQENGINE_API bool RegisterWordListsCheck(ListLanguage language, WordListsCheck check);
// Runs the registered checks of a language; the first failure, or ok.
ZQENGINE_API WordListsStatus CheckWordLists(ListLanguage language, const WordLists& lists);

// The lists of the languages a pair engine reads, by ListLanguage.
struct ListSet {
  const WordLists* of[kListLanguageCount] = {};
};

// The lists of a language in a data folder, read and checked once per state
// of the file (they stay valid for the life of the process); null when they
// cannot be used, with the reason, naming the file, in `problem`.
ZQENGINE_API const WordLists* SharedWordLists(const char* folder, ListLanguage language, std::string* problem);
// The two languages of a direction ("FRRU": French and Russian) into `set`,
// and English for German and French into Russian, whose text may hold
// English words that the shared passes test; false with the problem when
// one cannot be used. A direction of no known language pair asks for
// nothing.
ZQENGINE_API bool LoadDirectionLists(const char* folder, const char* direction, ListSet& set, std::string* problem);

namespace word_lists_detail {
extern ZQENGINE_API thread_local const ListSet* active __attribute__((tls_model("initial-exec")));
[[noreturn]] ZQENGINE_API void NoActiveLists(ListLanguage language);
}  // namespace word_lists_detail

// Makes a set the calling thread's active lists while it lives; the set
// before it comes back at its end.
class ListScope {
 public:
  explicit ListScope(const ListSet* set) : before_(word_lists_detail::active) { word_lists_detail::active = set; }
  ~ListScope() { word_lists_detail::active = before_; }
  ListScope(const ListScope&) = delete;
  ListScope& operator=(const ListScope&) = delete;

 private:
  const ListSet* before_;
};

// The active lists of a language; a call outside any scope is a fault of
// the program and stops it.
inline const WordLists& ActiveLists(ListLanguage language) {
  const ListSet* set = word_lists_detail::active;
  const WordLists* lists = set != nullptr ? set->of[static_cast<int>(language)] : nullptr;
  if (lists == nullptr) word_lists_detail::NoActiveLists(language);
  return *lists;
}

// Whether a text is in a list of the active set.
template <class L>
inline bool InList(const char* text, std::size_t n, L list) {
  return ActiveLists(ListTraits<L>::kLanguage).Has(static_cast<unsigned>(list), text, n);
}
template <class L>
inline bool InList(std::string_view text, L list) {
  return InList(text.data(), text.size(), list);
}
// Whether a word's source text is in the list; false for no word.
template <class L>
__attribute__((always_inline)) inline bool InList(const in_word* w, L list) {
  return w != nullptr &&
         ActiveLists(ListTraits<L>::kLanguage).HasText(static_cast<unsigned>(list), w->text, sizeof w->text);
}
// The item a text matches in a list of the active set, or null.
template <class L>
inline const WordLists::Item* ListMatch(std::string_view text, L list) {
  return ActiveLists(ListTraits<L>::kLanguage).Match(static_cast<unsigned>(list), text.data(), text.size());
}
// The items of a list of the active set, in the file's order.
template <class L>
inline std::span<const WordLists::Item> ListItems(L list) {
  return ActiveLists(ListTraits<L>::kLanguage).Items(static_cast<unsigned>(list));
}
// The first item of a list of the active set: the text of a list that
// names one phrase.
template <class L>
inline const WordLists::Item& ListFirst(L list) {
  return ActiveLists(ListTraits<L>::kLanguage).Items(static_cast<unsigned>(list)).front();
}
// A list item's text (or a map's translation) as a C string, cut to a
// translation's size, with a blank before it where asked, for the
// interfaces that take one.
class ItemString {
 public:
  explicit ItemString(std::string_view text, bool blank_before = false) {
    std::size_t n = 0;
    if (blank_before) text_[n++] = ' ';
    const std::size_t k = std::min<std::size_t>(text.size(), kTranBufMax - n);
    std::memcpy(text_ + n, text.data(), k);
    text_[n + k] = '\0';
  }
  const char* c_str() const { return text_; }
  operator const char*() const { return text_; }

 private:
  char text_[kTranBufSize];
};

// The first item of a list as a C string: the phrase or word a text list
// of one item names.
template <class L>
inline ItemString ListString(L list, bool blank_before = false) {
  return ItemString(ListFirst(list).text, blank_before);
}

// Records a list's item as what set a word's translation (the word dump
// names its file and line).
template <class L>
inline void RecordListOrigin(in_word* w, L list, const WordLists::Item& item) {
  (void)list;
  w->origin.kind = TranOrigin::kListItem;
  w->origin.source = &ActiveLists(ListTraits<L>::kLanguage);
  w->origin.item = &item;
}

// Records a layer compiles from a lists file (a table's rows read into
// structs), made at the first use for each file and kept for the process
// with the file's lists. T has WordListsStatus Compile(const WordLists&);
// null, with the status of the row that does not read, when it fails.
template <class T>
const T* CompiledFrom(const WordLists& lists, WordListsStatus* status = nullptr) {
  struct Entry {
    std::unique_ptr<T> made;
    WordListsStatus status;
  };
  static std::mutex lock;
  static std::map<const WordLists*, Entry> made;
  std::lock_guard guard(lock);
  auto [it, added] = made.try_emplace(&lists);
  if (added) {
    auto compiled = std::make_unique<T>();
    it->second.status = compiled->Compile(lists);
    if (it->second.status.ok()) it->second.made = std::move(compiled);
  }
  if (status != nullptr) *status = it->second.status;
  return it->second.made.get();
}

namespace word_lists_detail {
[[noreturn]] ZQENGINE_API void NotCompiled(const WordLists& lists, const WordListsStatus& status);
}  // namespace word_lists_detail

// The records compiled from the active lists of a language; the lists of
// one thread stay the same from one word to the next, so the last records
// are kept beside the lists they came from. A file is checked when it is
// read (RegisterWordListsCheck), so only lists made without that check
// can fail here, which stops the program.
template <class T>
const T& ActiveCompiled(ListLanguage language) {
  thread_local const WordLists* seen = nullptr;
  thread_local const T* made = nullptr;
  const WordLists& lists = ActiveLists(language);
  if (&lists != seen) {
    WordListsStatus status;
    made = CompiledFrom<T>(lists, &status);
    if (made == nullptr) word_lists_detail::NotCompiled(lists, status);
    seen = &lists;
  }
  return *made;
}

}  // namespace zq
