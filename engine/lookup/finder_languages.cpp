// The four language finders: what each language changes in the lookup.

#include <strings.h>

#include <cstring>
#include <string>

#include "common/char_class.h"
#include "common/misc.h"
#include "dictionary/dic_word_char.h"
#include "engine/core/engine.h"
#include "engine/lookup/class_letters.h"
#include "engine/lookup/finder_base.h"
#include "platform/fs.h"

using namespace zq::literals;

// ---- English ----

CEnFinder::CEnFinder() : CFinder("EN") {}
CEnFinder::~CEnFinder() = default;

short CEnFinder::stricmp(const char* a, const char* b) {
  // English words are ASCII: the standard library's comparison will do.
  return static_cast<short>(strcasecmp(a, b));
}

namespace {

// A number with an English ordinal ending (21st, 2nd, 3RD, 4th).
bool IsEnglishOrdinal(const in_word* w) {
  if (w->cls != zq::cls::kIdentifier || w->len <= 2) return false;
  const short n = static_cast<short>(std::strlen(w->text));
  if (n < 3 || !_isdigit(static_cast<unsigned char>(w->text[n - 3]))) return false;
  for (const char* ending : {"st", "nd", "rd", "th"})
    if (isiflex(w->text, n, ending)) return true;
  return false;
}

// A capitalised word with a capital after its first two letters.
bool HasInnerCapital(const in_word* w) {
  const auto* t = reinterpret_cast<const unsigned char*>(w->text);
  if (!isansiupper(t[0]) || !isansilower(t[1])) return false;
  for (const unsigned char* p = t + 2; *p != '\0'; ++p)
    if (isansiupper(*p)) return true;
  return false;
}

}  // namespace

short CEnFinder::FindWords(short mode, QUE* q) {
  QueueScope scope(*this, q);
  short counter = 0;
  in_word* w = queue != nullptr ? first_word(queue) : nullptr;
  in_word* previous = w;
  while (w != nullptr) {
    // The English walk numbers its elements in one byte.
    w->id = static_cast<short>(counter++ & 0xFF);
    if (IsLookupCandidate(w) && !HasInnerCapital(w)) {
      w = FindWord(mode, w, &previous);
      continue;
    }
    if (IsLookupCandidate(w)) {
      // A name with an inner capital (McDonald) is not looked up.
      w->cls = static_cast<char>(zq::cls::kUnknownCapital);
      w->entry_cls = zq::cls::kUnknown;
    } else if (IsEnglishOrdinal(w)) {
      // The ending goes; the ordinal mark goes in `mark`, since `subkind`
      // on a word means it is glued to what goes before it.
      w->text[std::strlen(w->text) - 2] = '\0';
      w->cls = static_cast<char>(zq::cls::kOrdinal);
      w->mark = 'h';
      w->state = zq::kStateLookAgain;
    }
    previous = w;
    w = next_word(w);
  }
  return 1;
}

// ---- German ----

CDeFinder::CDeFinder() : CFinder("DE") {}
CDeFinder::~CDeFinder() = default;

short CDeFinder::OpenFinder(CEngine* e) {
  if (!CFinder::OpenFinder(e)) {
    CloseFinder();
    return 0;
  }
  // Found at each open anew: a list of an earlier open goes.
  prefixes.FreeList();
  prefix_item = nullptr;
  prefixes_loaded = false;
  // The list is looked for in the current folder, then in the dictionary
  // folder. It is read when first asked for: its strings stop the process
  // when the heap is exhausted, while an open must be able to fail.
  prefix_path = kGermanPrefixFile;
  if (!platform::FileExists(prefix_path)) {
    prefix_path = settings->dics_path;
    if (!prefix_path.empty() && prefix_path.back() != '/' && prefix_path.back() != '\\') prefix_path += '/';
    prefix_path += kGermanPrefixFile;
    if (!platform::FileExists(prefix_path)) {
      CloseFinder();
      return 0;
    }
  }
  return 1;
}

CListFile& CDeFinder::SeparablePrefixes() {
  if (!prefixes_loaded) {
    prefixes_loaded = true;
    prefixes._LoadList(prefix_path.c_str());
  }
  return prefixes;
}

short CDeFinder::SetDicMode() { return flex_mark == 'E' ? 0 : 1; }

short CDeFinder::ContinueSearchAfterMorphAnalys(in_word* w) { return w->cls == 'b' ? 0 : 1; }

// ---- French ----

CFrFinder::CFrFinder() : CFinder("FR") {}
CFrFinder::~CFrFinder() = default;

// ---- Russian ----

CRuFinder::CRuFinder() : CFinder("RU") {}
CRuFinder::~CRuFinder() = default;

short CRuFinder::IsValidWordBegin(const char* text) { return zq_dict_is_valid_ru_word_begin(text); }

short CRuFinder::stricmp(const char* a, const char* b) { return static_cast<short>(strruansiicmp(a, b)); }

short CRuFinder::DefineFindWc(const char* stem, char entryClass, short flexResult) {
  if ((entryClass == zq::cls::kVerb || entryClass == zq::cls::kVerb3rd) && flexResult == 2 && stem != nullptr) {
    const std::size_t n = std::strlen(stem);
    const auto c = n >= 2 ? static_cast<unsigned char>(stem[n - 2]) : 0;
    if (c != "с"_c1251 && c != "я"_c1251) return 0;
  }
  return 1;
}

void CRuFinder::SetDicQue() { chain = kFinderChain; }

char* CRuFinder::StrLwr(char* text) { return text != nullptr ? strruansilwr(text) : nullptr; }
