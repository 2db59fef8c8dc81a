#include "engine/lookup/finder_base.h"

#include <cstring>

#include "common/char_class.h"
#include "common/misc.h"
#include "engine/core/engine.h"

namespace {

in_word* FirstWord(QUE* q) { return q != nullptr ? static_cast<in_word*>(q->first) : nullptr; }
in_word* NextWord(in_word* w) { return static_cast<in_word*>(w->next); }

// The class an English word gets when it looks like a name with an inner
// capital (McDonald, LaSalle): it is left unknown rather than looked up.
constexpr unsigned char kClsUnknownCapital = 0xC9;

}  // namespace

CFinder::CFinder(const char* language) : lex(" *") {
  if (language != nullptr) std::strncpy(lang, language, sizeof lang - 1);
}

CFinder::~CFinder() = default;

short CFinder::OpenFinder(CEngine* e) {
  if (is_open) CloseFinder();
  if (e == nullptr) {
    CloseFinder();
    return 0;
  }
  engine = e;
  settings = e->GetOperation();
  dic_sys = e->GetDicSys();
  queue = e->GetSentenceQueue();
  for (char*& b : cand) {
    b = static_cast<char*>(zq_misc_calloc(1, kFinderCandidateSize));
    if (b == nullptr) {
      CloseFinder();
      return 0;
    }
  }
  for (char*& b : work) {
    b = static_cast<char*>(zq_misc_calloc(1, kFinderWorkSize));
    if (b == nullptr) {
      CloseFinder();
      return 0;
    }
  }
  is_open = 1;
  return 1;
}

void CFinder::CloseFinder() {
  for (char*& b : cand) {
    zq_misc_free(b);
    b = nullptr;
  }
  for (char*& b : work) {
    zq_misc_free(b);
    b = nullptr;
  }
  zq_misc_free(spare);
  spare = nullptr;
  is_open = 0;
}

// Which characters may begin a word of the dictionaries belongs to the
// dictionary library; until it decides, any word with text may.
short CFinder::IsValidWordBegin(const char* text) { return text != nullptr && text[0] != '\0'; }

short CFinder::ConvertAccent(const char* src, char* dst, in_word* /*word*/) {
  if (dst == nullptr) return 0;
  if (src == nullptr) {
    dst[0] = '\0';
  } else if (src != dst) {
    std::memmove(dst, src, std::strlen(src) + 1);
  }
  return 0;
}

// A finder without dictionaries finds nothing: the word keeps its record
// and the walk goes on after it.
in_word* CFinder::FindWord(short /*mode*/, in_word* word, in_word** previous) {
  if (word == nullptr) return nullptr;
  if (previous != nullptr) *previous = word;
  return NextWord(word);
}

in_word* CFinder::FindWordw(short /*mode*/, in_word* word, in_word** previous) {
  if (word == nullptr) return nullptr;
  if (previous != nullptr) *previous = word;
  return NextWord(word);
}

bool CFinder::IsLookupCandidate(in_word* w) {
  return w->kind == zq::kWordKind && (w->cls == '?' || w->state == zq::kStateLookAgain) && w->len >= 1 &&
         w->len < kFinderMaxWordLen && IsValidWordBegin(w->text);
}

short CFinder::FindWords(short mode, QUE* q) {
  QueueScope scope(*this, q);
  short counter = 0;
  in_word* w = FirstWord(queue);
  in_word* previous = w;
  while (w != nullptr) {
    w->id = counter++;
    if (IsLookupCandidate(w)) {
      w = FindWord(mode, w, &previous);
    } else {
      previous = w;
      w = NextWord(w);
    }
  }
  return 1;
}

short CFinder::FindWordsw(short mode, QUE* q) {
  QueueScope scope(*this, q);
  find_mode = mode;
  in_word* w = FirstWord(queue);
  in_word* previous = w;
  while (w != nullptr) {
    if (w->kind == zq::kWordKind && w->mark != 'w' && w->mark != 'W') {
      w = FindWordw(mode, w, &previous);
    } else {
      previous = w;
      w = NextWord(w);
    }
  }
  return 1;
}

CEnFinder::CEnFinder() : CFinder("EN") {}
CEnFinder::~CEnFinder() = default;

namespace {

// A number with an English ordinal ending (21st, 2nd, 3RD, 4th).
bool IsEnglishOrdinal(const in_word* w) {
  if (w->cls != '#' || w->len <= 2) return false;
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
  in_word* w = FirstWord(queue);
  in_word* previous = w;
  while (w != nullptr) {
    // The English walk numbers its elements in one byte.
    w->id = static_cast<short>(counter++ & 0xFF);
    if (IsLookupCandidate(w) && !HasInnerCapital(w)) {
      w = FindWord(mode, w, &previous);
      continue;
    }
    if (IsLookupCandidate(w)) {
      w->cls = static_cast<char>(kClsUnknownCapital);
      w->entry_cls = '?';
    } else if (IsEnglishOrdinal(w)) {
      // The ending goes; the ordinal mark goes in `mark`, since `subkind`
      // on a word means it is glued to what goes before it.
      w->text[std::strlen(w->text) - 2] = '\0';
      w->cls = 'O';
      w->mark = 'h';
      w->state = zq::kStateLookAgain;
    }
    previous = w;
    w = NextWord(w);
  }
  return 1;
}

CDeFinder::CDeFinder() : CFinder("DE") {}
CDeFinder::~CDeFinder() = default;

CFrFinder::CFrFinder() : CFinder("FR") {}
CFrFinder::~CFrFinder() = default;

CRuFinder::CRuFinder() : CFinder("RU") {}
CRuFinder::~CRuFinder() = default;
