// Word combinations: entries whose headword holds several words. The first
// pass (FindWordComb, FindWc) runs inside the lookup of the combination's
// first word and prefers the longest combination of the first dictionary
// that has any; what fails to match stays on the word (GetModel) for the
// second pass (FindWordw, FindWcw), which matches it again against words
// already looked up, by their headwords. HandleWc rewrites the queue for a
// combination found.

#include <strings.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/misc.h"
#include "common/word_queue.h"
#include "dictionary/dic.h"
#include "dictionary/dic_entry_text.h"
#include "dictionary/dic_sys.h"
#include "engine/core/engine.h"
#include "engine/core/statistics.h"
#include "engine/core/word_lists.h"
#include "engine/lookup/class_letters.h"
#include "engine/lookup/finder_base.h"

namespace {

// A pending combination kept on a word for the second pass: the entry's
// class letter in the head's spare byte, then the headword rest from the
// word on, with its class part.
struct WcModel : QUEELEM {
  char text[1];
};
// Room a pending node gets beyond its text.
constexpr int kWcModelSlack = 20;

// The gap word of a combination headword: any one sentence word.
constexpr const char* kGapToken = "~";

// Letters that end the per-word parts of a combination entry: the tail
// follows them.
bool EndsParts(char c) { return c == '\0' || c == '/' || c == ';' || c == '\\'; }

bool IsLetter(unsigned char c) { return _isalpha(c) || isruansialpha(c) || isansiupper(c) || isansilower(c); }

bool IsUpper(unsigned char c) { return _isupper(c) || isruansiupper(c); }

bool IsLower(unsigned char c) { return _islower(c) || (isruansialpha(c) && !isruansiupper(c)); }

// The class of a part that begins at `p` and where its grammar starts. The
// letter (or '#') that begins a part is its class; a blank begins a part of
// class 'w'. Russian entries name parts by capitals only, and a small
// letter begins the grammar of a 'w' part. The end of the text and the
// tail marks are classes of their own, never passed over.
char PartClass(char*& p, bool russian) {
  const auto c = static_cast<unsigned char>(*p);
  if (EndsParts(static_cast<char>(c))) return static_cast<char>(c);
  if (russian) {
    if (c == '#' || IsUpper(c)) {
      ++p;
      return static_cast<char>(c);
    }
    if (!IsLower(c)) ++p;
    return zq::cls::kCombination2;
  }
  ++p;
  if (c == '#' || IsLetter(c)) return static_cast<char>(c);
  return zq::cls::kCombination2;
}

}  // namespace

bool CFinder::BeginsWithKey(const char* text, const char* key, std::size_t n) const {
  std::size_t i = 0;
  while (i < n && key[i] != '\0' && text[i] == key[i]) ++i;
  if (i == n) return true;
  const auto a = static_cast<unsigned char>(text[i]);
  const auto b = static_cast<unsigned char>(key[i]);
  if (a < 0x80 && b < 0x80) return a == b;
  return stransiancmp(text + i, key + i, static_cast<int>(n - i), lang) == 0;
}

bool CFinder::AtSentenceEnd(const in_word* r) { return r == nullptr || r->subkind == zq::kSubBound; }

void CFinder::LinkPast(in_word* before, in_word* stop) {
  before->next = stop;
  if (stop == nullptr && queue != nullptr && queue->first != nullptr) queue->last = before;
}

in_word* CFinder::RecordBefore(in_word* w, in_word* hint) {
  if (hint != nullptr && hint != w && hint->next == w) return hint;
  if (queue == nullptr) return nullptr;
  for (in_word* r = first_word(queue); r != nullptr; r = next_word(r))
    if (r->next == w) return r;
  return nullptr;
}

void CFinder::ReleaseRecord(in_word* r, bool dropFormatting) {
  if (r == nullptr) return;
  if (dropFormatting && engine != nullptr) engine->DropCoveredFormatting(r);
  release_word(r);
}

// ---- The first pass ----

in_word* CFinder::FindWordComb(char* entry, char* key, short keyLen, char* best, in_word* w, in_word** prev,
                               char* /*tag*/, short road) {
  wc_applied = false;
  wc_first_gone = false;
  if (w == nullptr || key == nullptr || best == nullptr || dic_sys == nullptr) return nullptr;
  in_word* last = w;
  in_word* gap = nullptr;
  short bestKeyLen = -1;
  char text[kFinderCandidateSize];
  const char* e = entry;
  wc_stop_entry = nullptr;
  bool firstDictionary = true;
  for (;;) {
    CDic* dic = DicGetCurrentHandler(dic_sys, chain);
    for (; e != nullptr && gap == nullptr && BeginsWithKey(e, key, static_cast<std::size_t>(keyLen));
         e = DicFindNext(dic, 2)) {
      // An entry longer than the winning-entry buffer cannot be held whole.
      if (std::strlen(e) >= sizeof text) continue;
      strncpy0(text, e, sizeof text - 1);
      in_word* matched = FindWc(last, text + keyLen, &gap);
      if (matched == nullptr) continue;
      if (!AccentsAgree(text, w, matched)) continue;
      if (!PhraseTakesNoun(text, w, prev != nullptr ? *prev : nullptr)) continue;
      bestKeyLen = keyLen;
      last = matched;
      strncpy0(best, e, kFinderCandidateSize - 1);
      // The key becomes the matched headword and a blank: only entries
      // that go on from it are tried further.
      strncpy0(key, e, kFinderWorkSize - 1);
      char* star = std::strchr(key, '*');
      if (star != nullptr) {
        star[0] = ' ';
        star[1] = '\0';
      }
      keyLen = static_cast<short>(std::strlen(key));
    }
    if (bestKeyLen >= 0) {
      if (IsSaveEntry()) SaveEntry(engine, best, 0);
      // HandleWc reads the entry from a copy: it may release the word whose
      // pending nodes or buffers the caller's text lies in.
      strncpy0(text, best + bestKeyLen, sizeof text - 1);
      in_word* next = HandleWc(text, w, prev, last, gap, road);
      wc_applied = true;
      dic_handler = DicGetCurrentHandler(dic_sys, chain);
      return next;
    }
    if (firstDictionary) wc_stop_entry = e;
    firstDictionary = false;
    // The first dictionary in which any combination matches decides.
    dic = DicQueNext(dic_sys, chain);
    if (dic == nullptr) return nullptr;
    e = DicFind(dic, key, 1, 2);
  }
}

bool CFinder::PhraseTakesNoun(const char* entry, const in_word* noun, const in_word* before) {
  if (settings == nullptr || std::strncmp(settings->Language, "DE", 2) != 0) return true;
  const char* star = std::strrchr(entry, '*');
  if (star == nullptr || star[1] != zq::cls::kVerb || isansiupper(static_cast<unsigned char>(noun->text[0])) == 0)
    return true;
  // The headword's first word, which the dictionary files folded and small.
  const char* blank = std::strchr(entry, ' ');
  if (blank == nullptr || blank > star) return true;
  char lowered[kFinderWorkSize];
  strncpy0(lowered, noun->text, kFinderWorkSize - 1);
  StrLwr(lowered);
  char folded[kFinderWorkSize];
  ConvertAccent(lowered, folded, nullptr);
  const auto n = static_cast<std::size_t>(blank - entry);
  if (std::strlen(folded) != n || strncasecmp(folded, entry, n) != 0) return false;
  if (before == nullptr) return true;
  if (_isdigit(static_cast<unsigned char>(before->text[0])) != 0) return false;
  // The head of a compound written with a hyphen (PNG-Datei speichern).
  if (before->kind != zq::kWordKind) return before->cls != '-';
  // A noun after als is what something else is taken as (Dokument als
  // Datei speichern).
  if (zq::InList(before, zq::DeList::taken_as)) return false;
  // The articles add nothing the phrase loses (Die Datei öffnen).
  if (zq::InList(before, zq::DeList::article)) return true;
  for (const char c : {before->cls, before->entry_cls})
    if (c == 'T' || c == 'A' || c == 'M' || c == 'H' || c == 'Q') return false;
  return true;
}

namespace {

// A row of the French fused prepositions (à le au), split once for the
// lists it came from: the search of a combination asks at each of its last
// words.
struct FusedRow {
  std::string preposition, fused;
  std::string_view article;  // into the lists' item, which lives as long
};

const std::vector<FusedRow>& FusedRows() {
  thread_local const zq::WordLists* from = nullptr;
  thread_local std::vector<FusedRow> rows;
  const zq::WordLists& lists = zq::ActiveLists(zq::ListLanguage::kFr);
  if (&lists == from) return rows;
  rows.clear();
  for (const zq::WordLists::Item& row : lists.Items(static_cast<unsigned>(zq::FrList::fused_preposition))) {
    // PREPOSITION ARTICLE FUSED
    std::string_view part[4];
    std::size_t n = 0;
    for (std::size_t i = 0; i < row.text.size() && n < 4;) {
      while (i < row.text.size() && row.text[i] == ' ') ++i;
      std::size_t j = i;
      while (j < row.text.size() && row.text[j] != ' ') ++j;
      if (j > i) part[n++] = row.text.substr(i, j - i);
      i = j;
    }
    if (n != 3 || part[2].size() >= kFinderWorkSize || part[0].size() >= kFinderWorkSize) continue;
    rows.push_back({std::string(part[0]), std::string(part[2]), part[1]});
  }
  from = &lists;
  return rows;
}

}  // namespace

std::string_view CFinder::ArticleInFused(const char* preposition, const char* word) {
  for (const FusedRow& row : FusedRows()) {
    if (stricmp(word, row.fused.c_str()) != 0) continue;
    // The entry holds the preposition folded (a for à), as the search does.
    char folded[kFinderWorkSize];
    ConvertAccent(row.preposition.c_str(), folded, nullptr);
    if (stricmp(preposition, row.preposition.c_str()) == 0 || stricmp(preposition, folded) == 0) return row.article;
  }
  return {};
}

bool CFinder::AccentsAgree(const char* entry, const in_word* first, const in_word* last) {
  const char* star = std::strrchr(entry, '*');
  if (star == nullptr || star[1] == '\0' || star[2] != '[') return true;
  const char* close = std::strchr(star + 3, ']');
  if (close == nullptr || std::memchr(star + 3, '$', static_cast<std::size_t>(close - star - 3)) == nullptr) return true;
  // The headword has accents of its own ("drücken Sie"), which the search
  // folded away: words written without any are another combination
  // ("Drucken Sie": print, not press).
  for (const in_word* r = first; r != nullptr; r = r == last ? nullptr : next_word(r))
    if (WrittenWithAccents(r->text)) return true;
  return false;
}

bool CFinder::TryCombination(in_word* w, in_word** previous, const char* first, char* key, short road, CDic* noted,
                             in_word** next, short mode) {
  wc_applied = false;
  wc_first_gone = false;
  if (dic_sys == nullptr || key == nullptr) return false;
  if (first == nullptr) {
    DicSetCurrent(dic_sys, chain, 0);
    first = DicQueFind(dic_sys, chain, key, mode, 2);
  }
  if (first != nullptr) {
    const auto keyLen = static_cast<short>(std::strlen(key));
    char tag[] = "!";
    in_word* r = FindWordComb(const_cast<char*>(first), key, keyLen, cand[0], w, previous, tag, road);
    if (wc_applied) {
      *next = r;
      return true;
    }
  }
  if (noted != nullptr) DicSetCurrentHandler(dic_sys, chain, noted);
  return false;
}

in_word* CFinder::FindWc(in_word* first, char* rest, in_word** gapOut) {
  in_word* dummy = nullptr;
  in_word** gap = gapOut != nullptr ? gapOut : &dummy;
  *gap = nullptr;
  if (first == nullptr || rest == nullptr) return nullptr;
  char token[kFinderWorkSize];
  if (lex.First(rest, token, sizeof token) == nullptr) return nullptr;
  const bool french = settings != nullptr && std::strncmp(settings->Language, "FR", 2) == 0;
  // A German verb phrase (Datei öffnen: открыть файл) is left to its
  // words: as one record it would hide the verb's number and the modal
  // before it from the verb complex (Alle Ordner löschen, Du kannst die
  // Datei öffnen).
  const char* restStar = std::strrchr(rest, '*');
  const bool german = settings != nullptr && std::strncmp(settings->Language, "DE", 2) == 0 &&
                      (restStar == nullptr || restStar[1] != zq::cls::kVerb);
  auto lastToken = [&] { return lex.LastEnd() == nullptr || *lex.LastEnd() == '*'; };
  // The French and German dictionaries file their headwords with the
  // accents folded away (mettre a jour, zur verfugung, in der nahe von), as
  // the search folds the first word: the words after it match folded too,
  // or "mettre à jour" and "zur Verfügung" never meet their entries. German
  // folds only lower-case umlauts, so the word is lowered first (Übersicht).
  auto same = [&](const char* text) {
    if (stricmp(text, token) == 0) return true;
    if (!(french || german) || !WrittenWithAccents(text)) return false;
    char lowered[kFinderWorkSize];
    strncpy0(lowered, text, kFinderWorkSize - 1);
    if (german) StrLwr(lowered);
    char folded[kFinderWorkSize];
    ConvertAccent(lowered, folded, nullptr);
    return stricmp(folded, token) == 0;
  };
  auto fail = [&]() -> in_word* {
    GetModel(first, rest);
    *gap = nullptr;
    return nullptr;
  };
  in_word* before = first;
  in_word* r = next_word(first);
  in_word* gapRec = nullptr;
  in_word* beforeGap = nullptr;
  in_word* result = nullptr;
  for (;;) {
    if (r == nullptr) return fail();
    if (std::strcmp(token, kGapToken) == 0) {
      if (lex.Next(token, sizeof token) == nullptr) return fail();
      if (!same(r->text)) {
        in_word* after = next_word(r);
        if (after == nullptr || !same(after->text)) return fail();
        gapRec = r;
        beforeGap = before;
        before = r;
        r = after;
      }
    } else if (french && lastToken()) {
      // The last word elided before the next one: "parce qu'il" ends the
      // combination "parce que" before "il", "près d'ici" ends "près de".
      char* t = r->text;
      const std::size_t n = std::strlen(t);
      int cut = 0;
      if (n >= 3 && t[0] == 'q' && t[2] == '\'' && token[0] == 'q' && std::strlen(token) >= 3 && token[2] == 'e')
        cut = 3;
      else if (n >= 2 && (t[0] == 'd' || t[0] == 'D') && t[1] == '\'' && token[0] == 'd' && token[1] == 'e' &&
               !IsLetter(static_cast<unsigned char>(token[2])))
        cut = 2;
      if (cut != 0) {
        // What is left of the word is a word of its own: its text and span
        // lose the elided part.
        std::memmove(t, t + cut, n - cut + 1);
        r->len = static_cast<short>(n - cut);
        r->pos = static_cast<short>(r->pos + cut);
        result = before;
        break;
      }
      // The last word contracted with the article after it: "à partir du",
      // "grâce aux" end the combinations "à partir de", "grâce à", and the
      // word stays as the article it holds.
      if (const std::string_view article = ArticleInFused(token, t); !article.empty()) {
        std::memcpy(t, article.data(), article.size());
        t[article.size()] = '\0';
        result = before;
        break;
      }
      if (!same(r->text)) return fail();
    } else if (!same(r->text)) {
      return fail();
    }
    if (lastToken()) {
      result = r;
      break;
    }
    if (lex.Next(token, sizeof token) == nullptr) {
      result = r;
      break;
    }
    before = r;
    r = next_word(r);
  }
  if (gapRec != nullptr && result != nullptr) {
    if (result == gapRec) {
      // Elided right after the gap: the gap word ends the combination.
      gapRec = nullptr;
    } else {
      LinkPast(beforeGap, next_word(gapRec));
      gapRec->mark = zq::cls::kCombination;
    }
  }
  *gap = gapRec;
  return result;
}

short CFinder::GetModel(in_word* w, char* rest) {
  if (w == nullptr || w->kind != zq::kWordKind || rest == nullptr || rest[0] == '\0') return 0;
  if (rest[0] == ' ') ++rest;
  const char* star = std::strrchr(rest, '*');
  if (star == nullptr) return 1;
  const char cls = star[1];
  if (cls == '$') {
    // A translation of the word that depends on the words around it.
    if (w->var_count >= kVarCount) return 1;
    if (w->vars == nullptr) {
      w->vars = static_cast<in_var*>(zq_misc_calloc(kVarCount, sizeof(in_var)));
      if (w->vars == nullptr) return 0;
    }
    in_var& v = w->vars[w->var_count];
    const std::size_t n = static_cast<std::size_t>(star - rest);
    strncpy0(v.pattern, rest, static_cast<unsigned>(n < kVarPatternMax ? n : kVarPatternMax));
    strncpy0(v.text, star + 2, kVarTextMax);
    ++w->var_count;
    return 1;
  }
  if (cls == zq::cls::kCombination || cls == zq::cls::kNoun) {
    const std::size_t n = std::strlen(rest);
    auto* node = static_cast<WcModel*>(new_word_block(sizeof(WcModel) + n + kWcModelSlack));
    if (node == nullptr) return 0;
    node->spare = static_cast<unsigned char>(cls);
    std::memcpy(node->text, rest, n + 1);
    enque(&w->comb_list, node);
  }
  return 1;
}

// ---- The second pass ----

in_word* CFinder::FindWcw(in_word* first, char* rest, in_word** gapOut) {
  in_word* dummy = nullptr;
  in_word** gap = gapOut != nullptr ? gapOut : &dummy;
  *gap = nullptr;
  if (first == nullptr || rest == nullptr) return nullptr;
  char token[kFinderWorkSize];
  if (lex.First(rest, token, sizeof token) == nullptr) return nullptr;
  // A word matches by its text, without regard to case and accents, or by
  // the headword it was found under.
  auto matches = [&](const in_word* r) {
    return stransiaicmp(r->text, token, lang) == 0 ||
           (r->kind == zq::kWordKind && r->lemma != nullptr && std::strcmp(r->lemma, token) == 0);
  };
  in_word* r = next_word(first);
  for (;;) {
    if (r == nullptr) return nullptr;
    if (std::strcmp(token, kGapToken) == 0) {
      if (lex.Next(token, sizeof token) == nullptr) return nullptr;
      if (!matches(r)) {
        in_word* after = next_word(r);
        if (after == nullptr || !matches(after)) return nullptr;
        *gap = r;
        r = after;
      }
    } else if (!matches(r)) {
      *gap = nullptr;
      return nullptr;
    }
    if (lex.LastEnd() == nullptr || *lex.LastEnd() == '*' || lex.Next(token, sizeof token) == nullptr) break;
    r = next_word(r);
    if (r == nullptr) *gap = nullptr;
  }
  // The gap word stays in the sentence: only the candidate that the second
  // pass chooses takes it out (FindWordw).
  return r;
}

in_word* CFinder::FindWordw(short mode, in_word* w, in_word** prev) {
  if (w == nullptr) return nullptr;
  in_word* before = w;
  if (prev == nullptr) prev = &before;
  find_mode = mode;
  in_word* best = nullptr;
  in_word* bestGap = nullptr;
  short bestId = 0;
  char bestText[kFinderWorkSize];
  bestText[0] = '\0';
  for (auto* node = static_cast<WcModel*>(w->comb_list.first); node != nullptr;
       node = static_cast<WcModel*>(node->next)) {
    if (node->text[0] == '\0') break;
    // HandleWc may release `w` and its nodes: the chosen text is copied,
    // and a text that does not fit is not tried.
    if (std::strlen(node->text) >= sizeof bestText) continue;
    in_word* gap = nullptr;
    in_word* r = FindWcw(w, node->text, &gap);
    if (r != nullptr && r->id > bestId) {
      best = r;
      bestId = r->id;
      bestGap = gap;
      strncpy0(bestText, node->text, sizeof bestText - 1);
    }
  }
  if (best == nullptr || !is_open) {
    *prev = w;
    return next_word(w);
  }
  if (bestGap != nullptr) {
    if (in_word* b = RecordBefore(bestGap, nullptr); b != nullptr) {
      LinkPast(b, next_word(bestGap));
      bestGap->mark = zq::cls::kCombination;
    } else {
      bestGap = nullptr;
    }
  }
  wc_first_gone = false;
  return HandleWc(bestText, w, prev, best, bestGap, 2);
}

// ---- Rewriting the queue for a found combination ----

in_word* CFinder::HandleWc(char* /*rest*/, in_word* /*first*/, in_word** /*prev*/, in_word* /*last*/,
                           in_word* /*gap*/, short /*road*/) {
  return nullptr;
}

in_word* CEnFinder::HandleWc(char* rest, in_word* first, in_word** prev, in_word* last, in_word* gap, short road) {
  return HandleWcStyle(WcStyle::kGermanic, rest, first, prev, last, gap, road);
}

in_word* CDeFinder::HandleWc(char* rest, in_word* first, in_word** prev, in_word* last, in_word* gap, short road) {
  return HandleWcStyle(WcStyle::kGermanic, rest, first, prev, last, gap, road);
}

in_word* CFrFinder::HandleWc(char* rest, in_word* first, in_word** prev, in_word* last, in_word* gap, short road) {
  return HandleWcStyle(WcStyle::kFrench, rest, first, prev, last, gap, road);
}

in_word* CRuFinder::HandleWc(char* rest, in_word* first, in_word** prev, in_word* last, in_word* gap, short road) {
  return HandleWcStyle(WcStyle::kRussian, rest, first, prev, last, gap, road);
}

in_word* CFinder::HandleWcStyle(WcStyle style, char* rest, in_word* w, in_word** prev, in_word* last, in_word* gap,
                                short road) {
  wc_first_gone = false;
  if (w == nullptr || last == nullptr || rest == nullptr) return nullptr;
  in_word* before = RecordBefore(w, prev != nullptr ? *prev : nullptr);
  in_word* prevStore = before != nullptr ? before : w;
  if (prev == nullptr) prev = &prevStore;
  if (before != nullptr) *prev = before;
  const bool russian = style == WcStyle::kRussian;
  const bool french = style == WcStyle::kFrench;
  in_word* const stop = next_word(last);  // A: the record after the combination
  char* tail = nullptr;
  char tailMark = '\0';
  in_word* relink = nullptr;
  bool gapLinked = false;
  bool phrase = false;
  short counter = 0;
  char* star = std::strchr(rest, '*');
  char* cls = star != nullptr ? star + 1 : (russian ? rest : rest + std::strlen(rest));
  const char letter = cls[0];
  // Merges the records from `r` up to the end of the combination into `w`:
  // their text appended (when `appendText`), the Russian forms settled
  // (when `toRussian`), the records released.
  auto merge = [&](in_word* r, bool appendText, bool toRussian) {
    for (; r != nullptr && r != stop;) {
      in_word* nx = next_word(r);
      if (r != w) {
        if (appendText) {
          AppendText(w->text, sizeof w->text, " ");
          AppendText(w->text, sizeof w->text, r->text);
          w->len = static_cast<short>(r->pos - w->pos + r->len);
        }
        if (toRussian) MorphMerge(r->cls, w, r);
        if (r == gap) {
          gap = nullptr;
          gapLinked = false;
        }
        ReleaseRecord(r, true);
      }
      r = nx;
    }
  };

  if (russian && letter == zq::cls::kCombination && cls[1] == '\0') {
    // The combination leaves the sentence, its first word too: the caller
    // goes on after it and must not touch that word again.
    in_word* b = RecordBefore(w, *prev);
    if (b != nullptr) {
      LinkPast(b, stop);
    } else if (queue != nullptr && first_word(queue) == w) {
      queue->first = stop;
      if (stop == nullptr) queue->last = nullptr;
    }
    for (in_word* r = w; r != nullptr && r != stop;) {
      in_word* nx = next_word(r);
      ReleaseRecord(r, true);
      r = nx;
    }
    ReleaseRecord(gap, true);
    wc_first_gone = true;
    if (b != nullptr) *prev = b;
    return stop;
  }

  char K = '\0';
  char* p = nullptr;
  if (letter == '\0') {
    // No class part: nothing to apply.
  } else if (letter == zq::cls::kCombination || letter == zq::cls::kCombination2) {
    const char firstCls = w->cls;
    const char firstNumber = static_cast<char>(w->agr[zq::kAgrNumber]);
    char auxNumber = static_cast<char>(zq::en_morph::kNoAuxNumber);
    char auxTense = 0;
    if (!russian && letter == zq::cls::kCombination && (firstCls == zq::cls::kAuxiliary || firstCls == zq::cls::kLetterY)) {
      auxNumber = static_cast<char>(w->agr[zq::kAgrNumber]);
      auxTense = static_cast<char>(w->agr[zq::kAgrTense]);
    }
    in_word* r = w;
    if (!russian && letter == zq::cls::kCombination2) {
      *prev = w;
      r = next_word(w);
    }
    p = cls + 1;
    if (*p == '~') {
      if (gap != nullptr && *prev != nullptr && *prev != w) {
        LinkInQueue(*prev, gap);
        relink = *prev;
        *prev = gap;
        gapLinked = true;
      } else if (gap != nullptr && r != w) {
        LinkInQueue(w, gap);
        relink = w;
        *prev = gap;
        gapLinked = true;
      }
      ++p;
    }
    // The class of the part at `p`; a tail mark starts the tail.
    auto classAt = [&] {
      K = PartClass(p, russian);
      if (EndsParts(K) && K != '\0') {
        tailMark = K;
        tail = p + 1;
      }
    };
    classAt();
    // The language the part boundaries are read in: that of the entry's
    // other side.
    const char* partLanguage = russian ? "EN" : "RU";
    // The class the entry gives a record, settled by the language.
    auto settle = [&](in_word* rec, char k, bool surplus) {
      if (!russian) {
        rec->cls = WcMorphCorr(k, rec, firstCls, firstNumber, auxNumber, auxTense);
        return;
      }
      const char written = k;
      if (k == zq::cls::kVerb || (!surplus && k == zq::cls::kAuxiliary)) {
        const char keep = surplus ? zq::cls::kNounPlural : zq::cls::kLetterY;
        if (road == 1 && firstCls != keep) k = firstCls;
        rec->agr[zq::kAgrCase] = 8;
        if (rec->cls == zq::cls::kEdForm) rec->agr[zq::kAgrTense] = 1;
      }
      rec->cls = k;
      rec->entry_cls = written;
      rec->entry_cls2 = written;
    };
    // Reads the part at `p` of class K into `rec`; moves `p` to the next
    // part and K to its class.
    auto readPart = [&](in_word* rec, bool surplus) {
      char* part = p;
      char* end;
      char saved;
      char* restore = nullptr;
      if (K == '#') {
        end = std::strchr(part, '#');
        if (end == nullptr) end = part + std::strlen(part);
        restore = end;
      } else {
        end = GetNextPart(part, partLanguage, 'W');
      }
      saved = *end;
      *end = '\0';
      if (surplus) {
        in_word* n = enque_word(nullptr, K, part);
        if (n == nullptr) {
          *end = saved;
          return static_cast<in_word*>(nullptr);
        }
        rec = n;
        n->tran_buf[0] = '\0';
        if (!russian) n->id = counter++;
        n->mark = zq::cls::kCombination2;
        n->state = zq::kStateFound;
      } else {
        if (!russian) rec->state = zq::kStateFound;
        rec->tran_buf[0] = '\0';
        rec->tran = rec->tran_buf;
      }
      GetGram(part, rec, K, 0);
      if (!surplus && !russian && K == '#' && rec->tran != nullptr) strncpy0(rec->text, rec->tran, kWordTextMax);
      settle(rec, K, surplus);
      if (!russian) {
        if (surplus) {
          rec->entry_cls = rec->cls;
        } else {
          rec->id = static_cast<short>(counter++ & 0xFF);
          if (rec->mark == 0) rec->mark = zq::cls::kCombination2;
          const auto e = static_cast<unsigned char>(rec->entry_cls);
          if (e != zq::cls::kCyrHardSign && e != zq::cls::kCyrSha) rec->entry_cls = rec->cls;
        }
      } else if (rec->mark == 0) {
        rec->mark = zq::cls::kCombination2;
      }
      *end = saved;
      // The character that ended the part gives the next part's class.
      p = end;
      if (restore != nullptr && *p == '#') ++p;
      if (*p == '~') {
        K = '~';
      } else if (russian || EndsParts(*p) || *p == ' ') {
        classAt();
      } else {
        K = *p++;
      }
      return rec;
    };
    // After a part: the gap word stands where the entry puts '~'.
    auto placeGap = [&](in_word* rec) {
      if (K != '~') return rec;
      ++p;
      classAt();
      if (gap == nullptr || gapLinked) return rec;
      if (!russian) gap->id = counter++;
      LinkInQueue(rec, gap);
      relink = rec;
      gapLinked = true;
      return gap;
    };

    bool surplus = false;
    for (;;) {
      if (r == nullptr || r == stop || r == next_word(last) || AtSentenceEnd(r)) {
        surplus = true;
        break;
      }
      if (EndsParts(K)) {
        // Fewer parts than words: the rest is merged into the first word.
        if (r == w) {
          *prev = w;
          r = next_word(w);
        }
        LinkPast(*prev, stop);
        merge(r, !french, false);
        break;
      }
      readPart(r, false);
      in_word* at = placeGap(r);
      *prev = at;
      r = next_word(at);
    }
    if (surplus) {
      // More parts than words: records are made for the rest, in front of
      // the record where the words ran out.
      in_word* a = r;
      while (a != nullptr && !EndsParts(K) && K != '~') {
        in_word* n = readPart(nullptr, true);
        if (n == nullptr) break;
        n->pos = static_cast<short>((*prev)->pos + (*prev)->len + 1);
        CopyFmtWrd(*prev, n);
        LinkInQueue(*prev, n);
        in_word* at = placeGap(n);
        *prev = at;
        at->next = a;
      }
    }
  } else {
    // The combination becomes one record. A noun combination keeps the
    // number its head noun has in the text (address books: адресные книги):
    // the last word, or the first where the words after it hang on it
    // (tables of contents, clés privées).
    in_word* const second = next_word(w);
    const bool headFirst = french || (second != nullptr && second != stop && std::strcmp(second->text, "of") == 0);
    const in_word* head = headFirst ? w : last;
    const bool pluralHead = !russian && letter == zq::cls::kNoun &&
                            (head->cls == zq::cls::kNounPlural ||
                             (head->cls == zq::cls::kNoun && head->agr[zq::kAgrNumber] != 0));
    if (!russian) {
      if (letter == zq::cls::kGermanZu) w->agr[zq::kAgrCase] = 0;
      if (road == 1 && letter == zq::cls::kFrVerbE &&
          (w->entry_cls == zq::cls::kVerb || w->entry_cls == zq::cls::kIngForm))
        w->agr[zq::kAgrTense] = 0;
    }
    w->entry_cls = letter;
    w->entry_cls2 = letter;
    if (russian) {
      if (w->cls != zq::cls::kIngForm && w->cls != zq::cls::kEdForm) w->cls = letter;
    } else if (road == 0 || (w->cls == zq::cls::kAuxiliary &&
                             (letter == zq::cls::kVerb || letter == zq::cls::kLetterU))) {
      w->cls = letter;
    }
    // Such a combination is a noun whatever its first word was (private
    // keys: the adjective private would decline the whole term).
    if (pluralHead) {
      w->agr[zq::kAgrNumber] = 1;
      if (w->cls != zq::cls::kNounPlural) w->cls = zq::cls::kNoun;
    }
    if (!russian && w->cls == zq::cls::kVerb) {
      const std::size_t n = std::strlen(w->text);
      if (n == 0 || w->text[n - 1] != '\'') w->agr[zq::kAgrNumber] = 0;
    }
    w->mark = zq::cls::kCombination2;
    w->tran_buf[0] = '\0';
    w->tran = w->tran_buf;
    // The first word's context variants choose among that word's own senses;
    // the combination's translation is settled by the entry, so a variant
    // would put a sense of the single word in place of the whole term
    // (Tracer la ligne de commande: линия for командная строка).
    w->var_count = 0;
    GetGram(cls + 1, w, w->cls, 0);
    phrase = w->mark == '=' || w->mark == '%';
    if (russian) {
      const auto c = static_cast<unsigned char>(w->cls);
      if ((c == zq::cls::kAdjective || c == zq::cls::kAdjective2 || c == zq::cls::kNoun ||
           c == zq::cls::kNounPlural) &&
          w->agr[zq::kAgrCase] != 0)
        w->agr[zq::kAgrCase2] = w->agr[zq::kAgrCase];
    }
    *prev = w;
    const bool append = !french || w->cls == zq::cls::kIdentifier || phrase;
    in_word* from = next_word(w);
    LinkPast(w, stop);
    merge(from, append, russian);
    const bool modeOk = russian ? TSwitch() == 0 : (french || find_mode == 0);
    const bool translit = settings != nullptr && settings->Translit != 0;
    if (modeOk && phrase && (!translit || w->tran_buf[0] == '\0')) w->state = zq::kStateNew;
  }

  // Finish.
  if (gap != nullptr && !gapLinked) ReleaseRecord(gap, !french);
  if (gapLinked && relink != nullptr) *prev = relink;
  if (tail != nullptr && (tailMark == '/' || tailMark == ';' || tailMark == '\\')) {
    if (*tail == '{') {
      if (char* close = std::strchr(tail, '}'); close != nullptr) tail = close + 1;
    }
    if (tailMark == '\\') {
      if (*tail == '\\') ++tail;
      SetLemma(w, tail);
    } else {
      in_word* to = tailMark == ';' ? *prev : w;
      if (to != nullptr) {
        if (to->tran != to->tran_buf) {
          char copy[kTranBufSize];
          strncpy0(copy, to->tran != nullptr ? to->tran : "", kTranBufMax);
          strncpy0(to->tran_buf, copy, kTranBufMax);
          to->tran = to->tran_buf;
        }
        if (tailMark == ';') AppendText(to->tran_buf, sizeof to->tran_buf, ";");
        AppendText(to->tran_buf, sizeof to->tran_buf, tail);
      }
    }
  }
  return gapLinked ? gap : stop;
}
