#include "engine/lookup/finder_base.h"

#include <strings.h>

#include <cctype>
#include <cstring>

#include "common/char_class.h"
#include "common/misc.h"
#include "common/word_queue.h"
#include "dictionary/dic.h"
#include "dictionary/dic_sys.h"
#include "dictionary/dic_word_char.h"
#include "engine/core/engine.h"
#include "engine/core/statistics.h"
#include "engine/core/word_lists.h"
#include "engine/lookup/class_letters.h"

namespace {

in_word* FirstWord(QUE* q) { return q != nullptr ? first_word(q) : nullptr; }

// References between entries are followed this many times at most, so that
// two entries that refer to each other end the search instead of looping.
constexpr int kMaxReferences = 8;

// The accent part of an entry's class part: the class and grammar to use
// for a word written with accents.
constexpr const char* kAccentPart = "|^";

}  // namespace

CFinder::CFinder(const char* language) : lex(" *") {
  if (language != nullptr) strncpy0(lang, language, sizeof lang - 1);
}

CFinder::~CFinder() { ForgetEnglish(); }

short CFinder::OpenFinder(CEngine* e) {
  if (is_open) CloseFinder();
  if (e == nullptr) {
    CloseFinder();
    return 0;
  }
  engine = e;
  // The English dictionary of another folder goes with the engine it served.
  ForgetEnglish();
  settings = e->GetOperation();
  dic_sys = static_cast<CDicSys*>(e->GetDicSys());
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

// ---- Small operations ----

short CFinder::IsValidWordBegin(const char* text) { return zq_dict_is_valid_en_word_begin(text); }

short CFinder::stricmp(const char* a, const char* b) { return static_cast<short>(stransiicmp(a, b)); }

short CFinder::SetDicMode() { return 1; }

short CFinder::ContinueSearchAfterMorphAnalys(in_word* /*w*/) { return 1; }

short CFinder::DefineFindWc(const char* /*stem*/, char /*entryClass*/, short /*flexResult*/) { return 1; }

void CFinder::SetDicQue() { chain = kFinderChain; }

char* CFinder::StrLwr(char* text) { return text != nullptr ? stransilwr(text) : nullptr; }

char* CFinder::GetSource(char* text, char** rest, short keep) {
  if (text == nullptr) return nullptr;
  char* cut = std::strchr(text, '\\');
  if (cut == nullptr) return nullptr;
  if (keep == 0) *cut = '\0';
  const bool moveRest = rest != nullptr && *rest != nullptr;
  if (cut[1] == '\\') {  // an empty source part
    if (moveRest) *rest = cut + 2;
    return nullptr;
  }
  char* source = cut + 1;
  if (moveRest) *rest = source;
  if (char* end = std::strchr(source, '\\'); end != nullptr) {
    *end = '\0';
    if (end[1] == '\\' && moveRest) *rest = end + 2;
    if (keep != 0) *end = '\\';
  }
  return source;
}

void CFinder::SetAccent(short value) { accent = value; }

short CFinder::GetAccent() { return accent; }

short CFinder::ConvertAccent(const char* src, char* dst, in_word* /*w*/) {
  if (dst == nullptr) return 0;
  if (src == nullptr) {
    dst[0] = '\0';
  } else if (src != dst) {
    strncpy0(dst, src, kFinderWorkSize - 1);
  }
  return 0;
}

// The source morphology of each language replaces the following; a finder
// without it recognises no contraction and no ending.
char* CFinder::ContrAnalys(char* /*word*/, short /*len*/, in_word* /*w*/) { return nullptr; }

char* CFinder::MorphAnalys(char* /*word*/, short /*len*/, in_word* /*w*/, char* /*letter*/) { return nullptr; }

void CFinder::MorphMerge(char /*cls*/, in_word* /*w*/, in_word* /*other*/) {}

char CFinder::MorphCorr(char /*entryClass*/, char /*flexClass*/, in_word* w, char* /*entry*/) { return w->cls; }

void CFinder::MorphCorr1(char /*wordClass*/, short /*accent*/, in_word* w) {
  if (w->cls == zq::cls::kAdjective && w->agr[zq::kAgrGender] == 0) w->agr[zq::kAgrGender] = 1;
}

char CFinder::WcMorphCorr(char entryClass, in_word* /*w*/, char, char, char, char) { return entryClass; }

short CFinder::IsSynMorphOk(char /*entryClass*/, char /*flexClass*/) { return 1; }

std::size_t CFinder::LongestFlexRest(char /*flexClass*/) { return static_cast<std::size_t>(-1); }

short CFinder::WordMorphFlexFound(char /*flexClass*/, const char* /*entryClass*/, char* /*entryRest*/,
                                  char* /*stem*/) {
  return -1;
}

short CFinder::IsSaveEntry() {
  if (settings == nullptr) return 0;
  return settings->SaveEntries != 0 && (settings->PostEdit != 0 || settings->write_unknown != 0) ? 1 : 0;
}

void CFinder::PrefAnalysCorr(char* /*prefix*/, in_word* /*w*/) {}

// ---- Helpers of the lookup ----

void CFinder::CopyEntry(char* slot, std::size_t size, const char* entry) {
  strncpy0(slot, entry != nullptr ? entry : "", static_cast<unsigned>(size - 1));
}

void CFinder::SetLemma(in_word* w, const char* text) {
  release_word_block(w->lemma);
  w->lemma = word_block_dup(text);
}

short CFinder::TSwitch() const { return settings != nullptr ? settings->t_switch : 0; }

void CFinder::AppendText(char* dst, std::size_t size, const char* text) {
  const std::size_t used = std::strlen(dst);
  if (used + 1 >= size || text == nullptr) return;
  strncpy0(dst + used, text, static_cast<unsigned>(size - used - 1));
}

void CFinder::AppendPrefixText(in_word* w, const char* text) { AppendText(w->prefix_tran, sizeof w->prefix_tran, text); }

void CFinder::SaveUnknown(in_word* w, const char* word) {
  if (settings == nullptr || settings->SaveUnknown == 0) return;
  char text[kPrefixSize + kFinderWorkSize];
  std::snprintf(text, sizeof text, "%s%s", w->prefix, word);
  SaveNewWord(engine, text);
}

// ---- The lookup of one word ----

in_word* CFinder::FindWord(short mode, in_word* w, in_word** previous) {
  if (w == nullptr) return nullptr;
  in_word* before = w;
  if (previous == nullptr) previous = &before;
  if (!is_open) {
    *previous = w;
    return next_word(w);
  }
  find_mode = mode;
  compound_head = nullptr;
  SetDicQue();
  char split = 0;  // set once the word was split: a later 'Z' is then a noun
  in_word* next = nullptr;
  // Each further cycle works on a shorter text (a prefix or the rest of a
  // split went), so the cycles end; the bound guards the reasoning.
  for (int cycle = 0; cycle <= kWordTextSize; ++cycle) {
    if (LookupCycle(w, previous, &next, &split) != Cycle::kDone) continue;
    // The modifier's lookup is a walk of its own, which starts afresh.
    const bool compound = compound_head == w && w->prefix[0] != '\0';
    compound_head = nullptr;
    AttachCompoundModifier(mode, w, compound);
    return next;
  }
  *previous = w;
  return next_word(w);
}

CFinder::Cycle CFinder::LookupCycle(in_word* w, in_word** previous, in_word** next, char* split) {
  const bool english = lang[0] == 'E';
  char word[kFinderWorkSize];
  char lower[kWordTextSize];
  strncpy0(lower, w->text, kWordTextMax);
  StrLwr(lower);
  if (english) {
    strncpy0(word, lower, kWordTextMax);
  } else {
    accent = ConvertAccent(lower, word, w);
  }
  char* stem = work[0];
  strncpy0(stem, word, kFinderWorkSize - 1);
  unsigned char lastClass = 0;
  bool contracted = false;
  bool combSwitch = true;  // a found entry may still start a word combination
  int references = 0;
  CDicSys* sys = DicSys();
  if (sys != nullptr) DicSetCurrent(sys, chain, 0);
  Walk walk;
  walk.previous = previous;

  auto done = [&]() {
    *previous = w;
    *next = next_word(w);
    return Cycle::kDone;
  };
  // A combination took the word: the walk goes on where it says.
  auto combined = [&]() {
    *next = walk.next;
    return Cycle::kDone;
  };

  if (!english && ReadAsPersonName(w, lower)) return done();

  // After an unsettled entry only the dictionaries that follow it are
  // searched: a search of the whole chain would find the same entry again
  // and never end.
  bool following = false;
  bool yieldAsked = false;  // asked once a cycle: a failed try searches again
  // The exact form, following references, through the chain's dictionaries.
  for (;;) {
    const char* found = nullptr;
    if (sys != nullptr && !stem_road_only)
      found = following ? DicQueFindRest(sys, chain, word, 0, 2) : DicQueFind(sys, chain, word, 0, 2);
    if (found == nullptr) {
      // Combinations that begin with the word as written.
      const std::size_t n = std::strlen(word);
      if (sys != nullptr && n + 1 < sizeof word) {
        word[n] = ' ';
        word[n + 1] = '\0';
        const bool took = TryCombination(w, previous, nullptr, word, 0, nullptr, &walk.next);
        word[n] = '\0';
        if (took) return combined();
      }
      // A contracted form is expanded once in a cycle and searched again.
      const bool contractions = !english || find_mode == 0 || find_mode == 'G' || find_mode == 'M';
      if (!contracted && contractions) {
        if (char* expanded = ContrAnalys(stem, w->len, w); expanded != nullptr) {
          contracted = true;
          strncpy0(word, expanded, kFinderWorkSize - 1);
          if (w->len >= 0 && w->len < kFinderWorkSize) word[w->len] = '\0';
          if (sys != nullptr) DicSetCurrent(sys, chain, 0);
          following = false;
          continue;
        }
      }
      break;
    }
    dic_handler = DicGetCurrentHandler(sys, chain);
    // The entry belongs to the dictionary: the finder works on its copy.
    char* entry = cand[2];
    CopyEntry(entry, kFinderCandidateSize, found);
    char* star = english ? std::strrchr(entry, '*') : std::strchr(entry, '*');
    if (star == nullptr) {
      dic_handler = nullptr;
      return done();
    }
    if (w->prefix[0] == '\0' && IsNameEntry(entry, star) && WrittenAsHeadword(w->text, entry, star, false)) {
      KeepName(w);
      return done();
    }
    if (star[1] == '=') {  // a reference: the word is looked up as its target
      const char* target = star + 2;
      // A reference to nothing would empty the word: the word stays as it is.
      if (++references > kMaxReferences || target[0] == '\0') break;
      strncpy0(word, target, kWordTextMax);
      strncpy0(w->text, target, kWordTextMax);
      strncpy0(stem, target, kFinderWorkSize - 1);
      w->len = static_cast<short>(std::strlen(w->text));
      lastClass = 0;
      combSwitch = true;
      following = false;
      DicSetCurrent(sys, chain, 0);
      continue;
    }
    if (!english && !yieldAsked && !following && references == 0 && !contracted) {
      yieldAsked = true;
      const Yield y = HeadwordYieldsToLemma(w, lower, star[1], walk);
      if (y == Yield::kSettled) return walk.combined ? combined() : done();
      if (y == Yield::kTried) {
        DicSetCurrent(sys, chain, 0);
        continue;
      }
    }
    *star = '\0';
    const Cycle c = ReadExactEntry(w, entry, star + 1, found, *split != 0, combSwitch,
                                   lastClass == zq::cls::kUnsettled, walk);
    if (walk.combined) return combined();
    if (c == Cycle::kDone) return done();
    // Not settled here: the next dictionaries of the chain may settle it.
    lastClass = zq::cls::kUnsettled;
    following = true;
    DicSetCurrentHandler(sys, chain, static_cast<CDic*>(dic_handler));
    if (DicQueNext(sys, chain) == nullptr) break;
  }

  if (!english && KeepAsWritten(w, lower)) {
    const Cycle c = SplitOrUnknown(w, split);
    if (c == Cycle::kDone) return done();
    return c;
  }

  // Short and dotted words.
  const short threshold = english ? 4 : 3;
  const short wordLen = static_cast<short>(std::strlen(word));
  const bool dotted = std::strchr(word, '.') != nullptr;
  const bool joined = std::strpbrk(word, "-/") != nullptr;
  if ((wordLen < threshold && !joined) || dotted) {
    *previous = w;
    SaveUnknown(w, word);
    if (dotted || lastClass == zq::cls::kUnsettled || wordLen < threshold ||
        (english && w->agr[zq::kAgrCase] == 2))
      w->cls = static_cast<char>(zq::cls::kIdentifier);
    PrefAnalys(word, w);
    w->agr[zq::kAgrPerson] = 3;
    w->agr[zq::kAgrGender] = 1;
    dic_handler = nullptr;
    *next = next_word(w);
    return Cycle::kDone;
  }

  // The lemma of a form that the language's morphology data knows, then
  // the stem road. A stem road that fails leaves the ending's class and
  // grammar in the word; the lemma road's second step (words derived from
  // a known one) starts again from the word as it came.
  const char subkindBefore = w->subkind;
  unsigned char agrBefore[sizeof w->agr];
  std::memcpy(agrBefore, w->agr, sizeof agrBefore);
  const GRAMINFO gramBefore = w->gram;
  const GRAMINFO srcGramBefore = w->src_gram;
  if (!english && LemmaRoad(w, lower, false, walk)) return walk.combined ? combined() : done();
  if (SearchStem(w, wordLen, *split != 0, walk)) return walk.combined ? combined() : done();
  if (!english) {
    // What the failed road left goes on to the prefix and split steps.
    const char subkindAfter = w->subkind;
    unsigned char agrAfter[sizeof w->agr];
    std::memcpy(agrAfter, w->agr, sizeof agrAfter);
    const GRAMINFO gramAfter = w->gram;
    const GRAMINFO srcGramAfter = w->src_gram;
    w->subkind = subkindBefore;
    std::memcpy(w->agr, agrBefore, sizeof agrBefore);
    w->gram = gramBefore;
    w->src_gram = srcGramBefore;
    if (LemmaRoad(w, lower, true, walk)) return walk.combined ? combined() : done();
    w->subkind = subkindAfter;
    std::memcpy(w->agr, agrAfter, sizeof agrAfter);
    w->gram = gramAfter;
    w->src_gram = srcGramAfter;
  }

  // A listed prefix: the rest is looked up in a new cycle. An English word
  // that a capital names inside a sentence and no dictionary holds whole is
  // a name, kept as written (Microsoft is no микро + мягкий); so is one
  // that opens a sentence before another capitalised word (Microsoft Windows).
  const in_word* after = next_word(w);
  const bool englishName = english && isansiupper(static_cast<unsigned char>(w->text[0])) &&
                           ((*previous != nullptr && (*previous)->kind == zq::kWordKind) ||
                            (after != nullptr && after->kind == zq::kWordKind &&
                             isansiupper(static_cast<unsigned char>(after->text[0]))));
  if (!englishName && std::strchr(word, '/') == nullptr && PrefAnalys(word, w) != nullptr) return Cycle::kAgain;
  if (CompoundAnalys(w) != nullptr) return Cycle::kAgain;

  const Cycle c = SplitOrUnknown(w, split);
  if (c == Cycle::kDone) return done();
  return c;
}

CFinder::Cycle CFinder::ReadExactEntry(in_word* w, char* entry, char* cls, const char* original, bool split,
                                       bool& combSwitch, bool wasUnsettled, Walk& walk) {
  const bool english = lang[0] == 'E';
  CDic* noted = static_cast<CDic*>(dic_handler);
  bool unsettled = false;
  char* sourcePart = nullptr;
  bool ownGrammar = false;
  if (cls[0] != '\0') {
    if (!english) cls = ApplyAccentPart(cls, w);
    const char letter = cls[0];
    if (english || w->cls == zq::cls::kUnknown) w->cls = letter;
    w->entry_cls = letter;
    w->entry_cls2 = letter;
    if (letter == '\0') return Cycle::kAgain;
    if (cls[1] == zq::cls::kUnsettled || w->cls == zq::cls::kUnsettled) {
      unsettled = true;
      // Unsettled twice: no combination is tried from it again.
      if (wasUnsettled) combSwitch = false;
    } else {
      if (IsSaveEntry() && (!english || find_mode == 0)) SaveEntry(engine, original, w->cls);
      char* grammar = cls + 1;
      char* source = entry;
      if (english) {
        if (char* cut = std::strrchr(grammar, '\\'); cut != nullptr) {
          *cut = '\0';
          sourcePart = cut + 1;
        }
      } else {
        sourcePart = GetSource(grammar, &source, 0);
        SetLemma(w, sourcePart != nullptr ? sourcePart : source);
      }
      ownGrammar = grammar[0] != '\0' && grammar[0] != '\\';
      GetGram(grammar, w, w->entry_cls, 0);
    }
  }
  // Combinations that begin with the word: "word " in the stem buffer.
  char* key = work[0];
  if (combSwitch && !AtSentenceEnd(next_word(w))) {
    const std::size_t n = std::strlen(key);
    if (n + 1 < kFinderWorkSize) {
      key[n] = ' ';
      key[n + 1] = '\0';
      const char* first = DicQueGetSize(dic_sys, chain) == 1 ? DicFindNext(noted, 2) : nullptr;
      const bool took = TryCombination(w, walk.previous, first, key, 0, noted, &walk.next);
      key[n] = '\0';
      if (took) {
        walk.combined = true;
        return Cycle::kDone;
      }
      dic_handler = noted;
    }
  }
  if (unsettled) return Cycle::kAgain;
  if (cls[0] == '\0') {
    if (!english) SetLemma(w, entry);
  } else if (!english) {
    // The headword of the base form of an inflected entry.
    SettleBaseForm(w, sourcePart, nullptr, ownGrammar, walk, false);
    if (walk.combined) return Cycle::kDone;
  } else if (sourcePart != nullptr && sourcePart[0] != '\0') {
    if (const char* baseEntry = DicQueFind(dic_sys, chain, sourcePart, 0, 2); baseEntry != nullptr) {
      char* base = cand[1];
      CopyEntry(base, kFinderCandidateSize, baseEntry);
      char* star = std::strchr(base, '*');
      char* baseCls = star != nullptr ? star + 1 : base + std::strlen(base);
      strncpy0(work[0], sourcePart, kFinderWorkSize - 1);
      SetLemma(w, sourcePart);
      if (baseCls[0] != '\0') GetGram(baseCls + 1, w, baseCls[0], 1);
      TryBaseFormCombination(w, walk, false, noted);
      if (walk.combined) return Cycle::kDone;
    }
    DicSetCurrentHandler(dic_sys, chain, noted);
    dic_handler = noted;
  }
  if (!english) MorphCorr1(w->cls, accent, w);
  // The first part of a split English word is no verb.
  if (english && split && w->cls == zq::cls::kVerbNoun) w->cls = static_cast<char>(zq::cls::kNoun);
  return Cycle::kDone;
}

namespace {

// English words after which a past or -ing form begins a noun phrase: an
// article, a demonstrative, a possessive.
bool StartsEnglishNounPhrase(const in_word* w) {
  if (w == nullptr || w->kind != zq::kWordKind) return false;
  const auto c = static_cast<unsigned char>(w->cls);
  if (c == 'T' || c == 'S' || c == 'O') return true;
  return zq::InList(w, zq::EnList::possessive);
}

// "the deleted files" are files that were deleted, not the verb phrase
// the base form begins (delete files: удалить файлы), which would come
// out as a command in the middle of a noun phrase.
bool PastFormOpensNounPhrase(bool english, const in_word* w, in_word* const* previous) {
  if (!english || previous == nullptr || !StartsEnglishNounPhrase(*previous)) return false;
  const auto c = static_cast<unsigned char>(w->cls);
  return c == 'E' || c == 'F' || c == 'G' || c == 'h';
}

}  // namespace

void CFinder::TryBaseFormCombination(in_word* w, Walk& walk, bool nextEntry, CDic* noted) {
  if (AtSentenceEnd(next_word(w))) return;
  if (PastFormOpensNounPhrase(lang[0] == 'E', w, walk.previous)) return;
  char* key = work[0];
  const std::size_t n = std::strlen(key);
  if (n + 1 >= kFinderWorkSize) return;
  key[n] = ' ';
  key[n + 1] = '\0';
  CDic* current = DicGetCurrentHandler(dic_sys, chain);
  const char* first =
      nextEntry || DicQueGetSize(dic_sys, chain) == 1 ? DicFindNext(current, 2) : nullptr;
  walk.combined = TryCombination(w, walk.previous, first, key, 1, noted, &walk.next);
  if (!walk.combined) key[n] = '\0';
}

char* CFinder::ApplyAccentPart(char* cls, in_word* w) {
  char* accented = std::strstr(cls, kAccentPart);
  if (accent == 0) {
    if (accented != nullptr) *accented = '\0';
  } else if (accented == nullptr) {
    w->feat = '^';
  } else {
    cls = accented + std::strlen(kAccentPart);
  }
  return cls;
}

bool CFinder::WrittenWithAccents(const char* text) {
  for (const char* c = text; *c != '\0'; ++c)
    if (static_cast<unsigned char>(*c) >= 0x80) return true;
  return false;
}

void CFinder::SettleBaseForm(in_word* w, const char* sourcePart, const char* headword, bool ownGrammar, Walk& walk,
                             bool stemRoad) {
  if (sourcePart == nullptr || sourcePart[0] == '\0') return;
  // The texts may lie in a candidate slot that the base entry's copy reuses.
  char source[kFinderWorkSize];
  strncpy0(source, sourcePart, kFinderWorkSize - 1);
  char converted[kFinderWorkSize];
  ConvertAccent(source, converted, nullptr);
  const char* current = headword != nullptr ? headword : work[0];
  const char* baseEntry = nullptr;
  CDic* noted = static_cast<CDic*>(dic_handler);
  if (std::strcmp(converted, current) != 0) baseEntry = DicQueFind(dic_sys, chain, converted, 0, 2);
  if (baseEntry == nullptr) {
    SetLemma(w, source);
  } else {
    char* base = cand[1];
    CopyEntry(base, kFinderCandidateSize, baseEntry);
    char* star = std::strchr(base, '*');
    char* baseCls = star != nullptr ? star + 1 : base + std::strlen(base);
    if (star != nullptr) *star = '\0';
    // The base entry may also hold the word its letters fold to with
    // accents (drucken and drücken): the source part names which one.
    if (char* accented = std::strstr(baseCls, kAccentPart); accented != nullptr) {
      if (WrittenWithAccents(source))
        baseCls = accented + std::strlen(kAccentPart);
      else
        *accented = '\0';
    }
    strncpy0(work[0], source, kFinderWorkSize - 1);
    // An inflected entry without a translation of its own takes the class
    // of its base form.
    if (baseCls[0] != '\0' && !ownGrammar) {
      w->entry_cls = baseCls[0];
      w->entry_cls2 = baseCls[0];
    }
    char* baseSource = base;
    char* baseGrammar = baseCls[0] != '\0' ? baseCls + 1 : baseCls;
    char* further = GetSource(baseGrammar, &baseSource, 1);
    SetLemma(w, further != nullptr ? further : source);
    // The base form's translation ends where its source part begins.
    if (char* cut = std::strchr(baseGrammar, '\\'); cut != nullptr) *cut = '\0';
    GetGram(baseGrammar, w, w->cls, 0);
    TryBaseFormCombination(w, walk, stemRoad, noted);
    if (walk.combined) return;
  }
  DicSetCurrentHandler(dic_sys, chain, noted);
  dic_handler = noted;
}

// The stem road: the flexion analysis leaves the stem in the stem buffer
// and the ending's class in the word; the entries that begin with the stem
// are judged dictionary by dictionary, and the first dictionary that gives
// a settled candidate fills the word. True when the road settled the word.
bool CFinder::SearchStem(in_word* w, short wordLen, bool split, Walk& walk) {
  const bool english = lang[0] == 'E';
  char* stem = work[0];
  char letter[zq::en_morph::kAltSize] = {};
  char* analysed = nullptr;
  if (english) {
    analysed = MorphAnalys(stem, wordLen, w, letter);
  } else {
    if (wordLen >= 3) analysed = MorphAnalys(stem, wordLen, w, nullptr);
    if (ContinueSearchAfterMorphAnalys(w) == 0) return true;
  }
  CDicSys* sys = DicSys();
  if (analysed == nullptr || sys == nullptr) return false;
  const char flex = w->cls;
  const std::size_t stemLen = std::strlen(stem);
  if (stemLen == 0) return false;
  short mode = english ? 1 : SetDicMode();
  if (mode == 1 && stemLen == 2) mode = 2;
  bool combSwitch = true;
  DicSetCurrent(sys, chain, 0);
  const char* entries = DicQueFind(sys, chain, stem, mode, 2);
  int kind = -1;
  while (entries != nullptr) {
    CDic* dic = DicGetCurrentHandler(sys, chain);
    dic_handler = dic;
    const int accepted = JudgeStemEntries(w, dic, entries, stemLen, flex, letter, combSwitch, walk);
    if (walk.combined) return true;
    if (accepted == -2) {
      // A line without a class part ends the lookup; the word stays as it is.
      dic_handler = nullptr;
      return true;
    }
    if (accepted >= 0) {
      kind = accepted;
      if (SettleStemEntry(w, cand[kind], flex, split, walk)) return true;
    }
    // Not settled here: the following dictionaries of the chain.
    DicSetCurrentHandler(sys, chain, dic);
    entries = nullptr;
    CDic* d = DicQueNext(sys, chain);
    if (d != nullptr && kind < 0) {
      entries = DicQueFindRest(sys, chain, stem, mode, 2);
    } else {
      // After a candidate only a dictionary that holds the stem itself can
      // settle what the earlier one left open.
      for (; d != nullptr && entries == nullptr; d = entries == nullptr ? DicQueNext(sys, chain) : d)
        entries = DicFind(d, stem, combSwitch ? 1 : 0, 2);
    }
  }
  dic_handler = nullptr;
  return false;
}

int CFinder::JudgeStemEntries(in_word* w, CDic* dic, const char* first, std::size_t stemLen, char flex,
                              const char* letter, bool& combSwitch, Walk& walk) {
  const bool english = lang[0] == 'E';
  char* stem = work[0];
  char* key = work[1];
  char* chosen = work[2];
  std::size_t compareLen = stemLen;
  if (english) {
    strncpy0(key, stem, kFinderWorkSize - 1);
    strncpy0(chosen, stem, kFinderWorkSize - 1);
  }
  const bool oneDictionary = DicQueGetSize(dic_sys, chain) == 1;
  int kind = -1;
  bool multiHit = false;  // a combination headword begins with an accepted form
  bool pending = false;   // the entry to go on with was read already
  char entry[kFinderCandidateSize];
  const char* e = first;
  while (e != nullptr) {
    if (english ? std::strncmp(e, key, compareLen) != 0 : !BeginsWithKey(e, stem, stemLen)) break;
    short fit = -1;
    bool multiword = false;
    bool hitNow = false;  // this entry marked a multiword hit
    char entryClass = 0;
    // An entry longer than a slot cannot be held whole: it is passed over.
    // Most entries under a short stem are other words that the class
    // rules out at once, so the entry is judged in place and copied only
    // when its rest is to be read.
    const std::size_t entryLen = std::strlen(e);
    if (entryLen < sizeof entry) {
      const char* const entryStar = static_cast<const char*>(memrchr(e, '*', entryLen));
      if (entryStar == nullptr) return -2;
      const std::size_t headLen = static_cast<std::size_t>(entryStar - e);
      // A reference explains no form here.
      bool restTooLong = false;
      if (entryStar[1] != '=' && entryLen >= stemLen) {
        entryClass = entryStar[1];
        const char* const blank = static_cast<const char*>(std::memchr(e, ' ', headLen));
        multiword = blank != nullptr;
        // Most entries under a short stem are longer words of their own,
        // whose rest no ending list holds.
        const std::size_t firstWord = blank != nullptr ? static_cast<std::size_t>(blank - e) : headLen;
        restTooLong = !english && firstWord > stemLen && firstWord - stemLen > LongestFlexRest(flex);
      }
      if (entryStar[1] != '=' && entryLen >= stemLen && !restTooLong &&
          (english || multiword || IsSynMorphOk(entryClass, flex) != 0)) {
        std::memcpy(entry, e, entryLen + 1);
        char* const star = entry + headLen;
        *star = '\0';
        char* const clsPart = star + 1;
        if (char* blank = std::strchr(entry, ' '); blank != nullptr) *blank = '\0';
        if (english) {
          // The headword is the stem, or the stem and the letter the ending took.
          const char after = entry[stemLen];
          const bool withLetter = letter[0] != '\0' && after == letter[0] && entry[stemLen + 1] == '\0';
          if (after == '\0' || withLetter) {
            if (multiword) {
              multiHit = true;
              hitNow = true;
            } else {
              fit = withLetter ? 1 : 0;
            }
          }
          if (withLetter) {
            if (compareLen == stemLen) {
              compareLen = stemLen + 1;
              AppendText(key, kFinderWorkSize, letter);
            }
            strncpy0(chosen, key, kFinderWorkSize - 1);
          }
        } else {
          fit = WordMorphFlexFound(flex, clsPart, entry + stemLen, stem);
          if (fit != -1 && multiword && kind < 0) {
            multiHit = true;
            hitNow = true;
          }
        }
        if (fit != -1 && !multiword) {
          kind = fit >= 2 ? 2 : fit;
          if (!english && kind == 2) strncpy0(stem, entry, kFinderWorkSize - 1);
          CopyEntry(cand[kind], kFinderCandidateSize, e);
        }
        if (!english && fit != -1) {
          strncpy0(key, entry, kFinderWorkSize - 1);
          strncpy0(chosen, key, kFinderWorkSize - 1);
        }
      }
    }
    // A combination that begins with the form found.
    if (!english && combSwitch) combSwitch = DefineFindWc(stem, entryClass, fit) != 0;
    const bool stopAfter = !english && kind == 2 && fit == 3;
    if (combSwitch && (kind >= 0 || multiHit) && (fit != -1 || hitNow) && !AtSentenceEnd(next_word(w)) &&
        !PastFormOpensNounPhrase(english, w, walk.previous)) {
      const std::size_t n = std::strlen(key);
      if (n + 1 < kFinderWorkSize) {
        if (n == 0 || key[n - 1] != ' ') {
          key[n] = ' ';
          key[n + 1] = '\0';
        }
        if (!multiword) pending = true;
        const bool here = oneDictionary || DicGetCurrentHandler(dic_sys, chain) == dic;
        const char* firstComb = here ? (pending ? DicFindNext(dic, 2) : e) : nullptr;
        const short searchMode = english ? 1 : SetDicMode();
        if (TryCombination(w, walk.previous, firstComb, key, 0, dic, &walk.next, searchMode)) {
          walk.combined = true;
          if (!wc_first_gone) {
            if (english) {
              w->cls = MorphCorr(w->entry_cls, flex, w, kind >= 0 ? cand[kind] : nullptr);
            } else {
              SetLemma(w, chosen);
              w->cls = MorphCorr(w->entry_cls, flex, w, chosen);
            }
          }
          return kind;
        }
        // Go on after the combinations that begin with the key.
        const std::size_t keyLen = std::strlen(key);
        if (here && firstComb != nullptr) {
          e = wc_stop_entry;
        } else {
          e = DicFind(dic, key, 1, 2);
          while (e != nullptr && (english ? std::strncmp(e, key, keyLen) == 0 : BeginsWithKey(e, key, keyLen)))
            e = DicFindNext(dic, 2);
          if (e == nullptr) {
            // Nothing went on from the key: the stem's entries from the one after this one.
            e = DicFind(dic, stem, english ? 1 : SetDicMode(), 2);
            while (e != nullptr && std::strcmp(e, entry) != 0) e = DicFindNext(dic, 2);
            if (e != nullptr) e = DicFindNext(dic, 2);
          }
        }
        pending = true;
        if (e != nullptr) {
          const char* end = std::strchr(e, '*');
          const std::size_t headLen = end != nullptr ? static_cast<std::size_t>(end - e) : std::strlen(e);
          strncpy0(chosen, e, static_cast<unsigned>(headLen < kFinderWorkSize - 1 ? headLen : kFinderWorkSize - 1));
          if (!english) strncpy0(key, chosen, kFinderWorkSize - 1);
        }
        multiHit = false;
        // The blank goes again.
        if (const std::size_t k = std::strlen(key); k > 0 && key[k - 1] == ' ') key[k - 1] = '\0';
        if (stopAfter || (english && kind == 1)) {
          combSwitch = false;
          break;
        }
      }
    }
    if (stopAfter) break;
    if (pending) {
      pending = false;
    } else {
      e = DicFindNext(dic, 2);
    }
  }
  return kind;
}

bool CFinder::SettleStemEntry(in_word* w, char* slot, char flex, bool split, Walk& walk) {
  const bool english = lang[0] == 'E';
  char* star = std::strrchr(slot, '*');
  if (star == nullptr || star[1] == '\0') return false;
  if (IsNameEntry(slot, star)) {
    // A name takes no ending but the plural's (CPUs, URLs); a longer word
    // that merely begins with one is no form of it.
    if (!english || flex != 'Z' || w->prefix[0] != '\0' || !WrittenAsHeadword(w->text, slot, star, true)) return false;
    KeepName(w);
    return true;
  }
  if (IsSaveEntry() && (!english || find_mode == 0)) SaveEntry(engine, slot, w->cls);
  *star = '\0';
  char* cls = star + 1;
  if (!english) cls = ApplyAccentPart(cls, w);
  const char letter = cls[0];
  w->entry_cls = letter;
  if (w->cls == zq::cls::kIdentifier) w->cls = letter;
  w->entry_cls2 = letter;
  if (english) w->cls = MorphCorr(letter, flex, w, slot);
  if (letter == '\0' || cls[1] == zq::cls::kUnsettled || w->cls == zq::cls::kUnsettled) return false;
  char* grammar = cls + 1;
  if (english) {
    if (char* cut = std::strrchr(grammar, '\\'); cut != nullptr) *cut = '\0';
    GetGram(grammar, w, w->cls, 0);
    if (split && w->cls == zq::cls::kVerbNoun) w->cls = static_cast<char>(zq::cls::kNoun);
    SetLemma(w, stricmp(slot, w->text) == 0 ? nullptr : slot);
    return true;
  }
  char* source = slot;
  char* sourcePart = GetSource(grammar, &source, 0);
  w->tran_buf[0] = '\0';
  w->cls = MorphCorr(letter, flex, w, slot);
  SetLemma(w, slot);
  GetGram(grammar, w, w->cls, 0);
  if (split && w->cls == zq::cls::kVerbNoun) w->cls = static_cast<char>(zq::cls::kNoun);
  SettleBaseForm(w, sourcePart, slot, grammar[0] != '\0', walk, true);
  return true;
}

bool CFinder::LemmaRoad(in_word* /*w*/, const char* /*lower*/, bool /*derived*/, Walk& /*walk*/) { return false; }
bool CFinder::ReadAsPersonName(in_word* /*w*/, const char* /*lower*/) { return false; }

bool CFinder::KeepAsWritten(const in_word* /*w*/, const char* /*lower*/) { return false; }

bool CFinder::IsNameEntry(const char* entry, const char* star) {
  if (star == nullptr || star[1] != zq::cls::kNoun) return false;
  const char* written = star + 2;
  const std::size_t n = static_cast<std::size_t>(star - entry);
  if (n == 0 || std::strlen(written) != n) return false;
  // ASCII only: a headword and a translation in two code pages agree there.
  for (std::size_t i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(written[i]);
    const bool joiner = c == '-' || c == '+' || c == '.' || c == '_';
    if (c >= 0x80 || !(std::isalnum(c) || joiner)) return false;
    if (std::tolower(c) != std::tolower(static_cast<unsigned char>(entry[i]))) return false;
  }
  return true;
}

bool CFinder::WrittenAsHeadword(const char* text, const char* entry, const char* star, bool stem) {
  // A search key folds accents: évolution finds the line of Evolution, but
  // only the name as written is the name.
  const auto n = static_cast<std::size_t>(star - entry);
  return zq::AsciiEqualNoCase(text, entry, n) && (stem || text[n] == '\0');
}

void CFinder::KeepName(in_word* w) {
  // The class a word no dictionary holds takes, so that the analysis puts
  // the name where it puts any other (параметры GNOME).
  const short threshold = lang[0] == 'E' ? 4 : 3;
  if (w->len < threshold && std::strpbrk(w->text, "-/") == nullptr) {
    w->cls = static_cast<char>(zq::cls::kIdentifier);
    w->agr[zq::kAgrPerson] = 3;
    w->agr[zq::kAgrGender] = 1;
  } else {
    DefUnknownWord(w);
  }
  MarkName(w);
  dic_handler = nullptr;
}

void CFinder::MarkName(in_word* w) {
  // Found all the same: the statistics and the evaluation count it known,
  // and the writer keeps the text the source has (GNOME, not gnome).
  w->entry_cls = static_cast<char>(zq::cls::kNoun);
  w->entry_cls2 = static_cast<char>(zq::cls::kNoun);
  strncpy0(w->tran_buf, w->text, sizeof w->tran_buf - 1);
  w->tran = w->tran_buf;
}

bool CFinder::FindNameEntry(in_word* w) {
  CDicSys* sys = DicSys();
  if (sys == nullptr) return false;
  char lower[kWordTextSize];
  strncpy0(lower, w->text, kWordTextMax);
  StrLwr(lower);
  SetDicQue();
  DicSetCurrent(sys, chain, 0);
  const char* found = DicQueFind(sys, chain, lower, 0, 2);
  if (found == nullptr) return false;
  char* entry = cand[2];
  CopyEntry(entry, kFinderCandidateSize, found);
  const char* star = std::strrchr(entry, '*');
  if (!IsNameEntry(entry, star) || !WrittenAsHeadword(w->text, entry, star, false)) return false;
  MarkName(w);
  return true;
}

CFinder::Yield CFinder::HeadwordYieldsToLemma(in_word* /*w*/, const char* /*lower*/, char /*entryClass*/,
                                              Walk& /*walk*/) {
  return Yield::kKept;
}

void CFinder::LinkInQueue(in_word* at, in_word* e) {
  e->next = at->next;
  at->next = e;
  if (queue != nullptr && queue->first != nullptr && queue->last == at) queue->last = e;
}

CFinder::Cycle CFinder::SplitOrUnknown(in_word* w, char* split) {
  char* at = std::strpbrk(w->text, "-/");
  if (at == nullptr) {
    // Prefixes cut off in earlier cycles go back: the word is unknown whole.
    if (w->prefix[0] != '\0') {
      if (w == compound_head) w->text[0] = compound_head_letter;
      insfst(w->text, sizeof w->text, w->prefix);
      w->prefix[0] = '\0';
      w->prefix_tran[0] = '\0';
    }
    if (settings != nullptr && settings->SaveUnknown != 0) SaveNewWord(engine, w->text);
    DefUnknownWord(w);
    dic_handler = nullptr;
    return Cycle::kDone;
  }
  SaveUnknown(w, w->text);
  const short cut = static_cast<short>(at - w->text);
  const char ch = *at;
  const bool doubleDash = ch == '-' && at[1] == '-';
  in_word* dlm = enque_dlm(nullptr, ch, 0);
  in_word* after = w;
  if (dlm != nullptr) {
    dlm->subkind = doubleDash ? zq::kSubSplitMark : zq::kSubSplitSlash;
    LinkInQueue(w, dlm);
    after = dlm;
  }
  if (ch == '/') w->subkind = zq::kSubSplitSlash;
  char rest[kWordTextSize];
  strncpy0(rest, at + (doubleDash ? 2 : 1), kWordTextMax);
  *at = '\0';
  w->len = cut;
  if (dlm != nullptr) {
    dlm->pos = static_cast<short>(w->pos + w->len);
    CopyFmtWrd(w, dlm);
    if (doubleDash) {
      strncpy0(dlm->text, "--", kWordTextMax);
      dlm->len = 2;
    }
  }
  if (w->cls == zq::cls::kAdjective && w->agr[zq::kAgrTense] != 0) {
    w->agr[zq::kAgrTense] = 0;
    w->subkind = 0;
  }
  w->cls = static_cast<char>(zq::cls::kUnknown);
  w->agr[zq::kAgrNumber] = 0;
  w->agr[zq::kAgrPerson] = 0;
  in_word* part = rest[0] != '\0' ? enque_word(nullptr, zq::cls::kUnknown, rest) : nullptr;
  if (part != nullptr) {
    // The rest follows the mark it was split at with no blank (anti-war,
    // input/output).
    if (dlm != nullptr) part->subkind = zq::kSubSplitMark;
    part->pos = dlm != nullptr ? static_cast<short>(dlm->pos + dlm->len) : static_cast<short>(w->pos + w->len);
    CopyFmtWrd(w, part);
    LinkInQueue(after, part);
  }
  *split = 1;
  return Cycle::kAgain;
}

// ---- The sentence walks ----

bool CFinder::IsLookupCandidate(in_word* w) {
  return w->kind == zq::kWordKind && (w->cls == zq::cls::kUnknown || w->state == zq::kStateLookAgain) &&
         w->len >= 1 && w->len < kFinderMaxWordLen && IsValidWordBegin(w->text);
}

bool CFinder::IsNameWithDigits(const in_word* w) {
  if (w->kind != zq::kWordKind || w->cls != zq::cls::kIdentifier || w->len < 2 || w->len >= kFinderMaxWordLen)
    return false;
  const auto* t = reinterpret_cast<const unsigned char*>(w->text);
  if (t[0] >= 0x80 || !std::isalpha(t[0])) return false;
  bool digit = false;
  for (const unsigned char* p = t + 1; *p != '\0'; ++p) {
    if (*p == '-') {
      if (p[-1] == '-' || p[1] == '\0') return false;
    } else if (*p < 0x80 && std::isdigit(*p)) {
      digit = true;
    } else if (*p >= 0x80 || !std::isalpha(*p)) {
      return false;
    }
  }
  return digit;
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
      // The lexer keeps a token with digits from the lookup; the name
      // entries alone may know it (MP3, IPv6), as written.
      if (IsNameWithDigits(w)) FindNameEntry(w);
      previous = w;
      w = next_word(w);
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
    if (w->kind == zq::kWordKind && w->mark != zq::cls::kCombination2 && w->mark != zq::cls::kCombination) {
      w = FindWordw(mode, w, &previous);
    } else {
      previous = w;
      w = next_word(w);
    }
  }
  return 1;
}

void CFinder::TakePlace(in_word* before, in_word* old, in_word* rec) {
  strncpy0(rec->text, old->text, kWordTextMax);
  rec->len = old->len;
  rec->pos = old->pos;
  rec->id = old->id;
  rec->subkind = old->subkind;
  rec->caps = old->caps;
  std::memcpy(rec->ctl_before, old->ctl_before, sizeof rec->ctl_before);
  std::memcpy(rec->ctl_after, old->ctl_after, sizeof rec->ctl_after);
  CopyFmtWrd(old, rec);
  rec->next = old->next;
  if (before != nullptr)
    before->next = rec;
  else
    queue->first = rec;
  if (queue->last == old) queue->last = rec;
  ReleaseRecord(old, false);
}

in_word* CFinder::LookUpAlone(short mode, const char* text) {
  in_word* rec = enque_word(nullptr, zq::cls::kUnknown, text);
  if (rec == nullptr) return nullptr;
  rec->kind = zq::kWordKind;
  rec->len = static_cast<short>(std::strlen(rec->text));
  QUE own;
  initque(&own);
  enque(&own, rec);
  CFinder::FindWords(mode, &own);
  if (first_word(&own) == rec && next_word(rec) == nullptr) return rec;
  for (in_word* r = first_word(&own); r != nullptr;) {
    in_word* n = next_word(r);
    ReleaseRecord(r, false);
    r = n;
  }
  return nullptr;
}
