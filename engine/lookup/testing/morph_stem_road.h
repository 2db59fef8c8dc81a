#pragma once

// A small stand-in for the finder's stem search, for the morphology tests:
// a word list in dictionary order ("headword*class grammar"), searched for
// the entries that begin with the stem as the finder does, each judged by
// IsSynMorphOk and WordMorphFlexFound, the first accepted one settled by
// MorphCorr.

#include <cstring>
#include <string>
#include <vector>

#include "common/in_word.h"
#include "common/misc_text.h"

namespace zq::morph::testing {

// A zero-filled word record holding `text`, as the lexer makes it.
inline in_word MakeWord(const char* text) {
  in_word w{};
  w.kind = kWordKind;
  w.cls = '?';
  strncpy0(w.text, text, kWordTextMax);
  w.len = static_cast<short>(std::strlen(w.text));
  return w;
}

// What the stem road gave for one word.
struct StemResult {
  bool analysed = false;  // MorphAnalys gave a stem
  std::string stem;       // the stem searched
  char flex = 0;          // the flexion class
  std::string lemma;      // headword of the accepted entry; empty when none
  short fit = -1;         // WordMorphFlexFound's answer for it
  char cls = 0;           // the word's class after MorphCorr
};

// Runs the stem road of `m` (CDeMorphology or CRuMorphology) over `entries`.
// `lower` is the word as the lookup holds it (lower case); `exact` makes the
// search take only a headword equal to the stem.
template <class Morphology, class Exact>
StemResult StemRoad(Morphology& m, in_word& w, const char* lower,
                    const std::vector<std::string>& entries, Exact exact) {
  StemResult r;
  char buf[600];
  m.ConvertAccent(lower, buf, sizeof buf, &w);
  char* stem = m.MorphAnalys(buf, static_cast<short>(std::strlen(buf)), &w, nullptr);
  if (stem == nullptr) return r;
  r.analysed = true;
  r.stem = stem;
  r.flex = w.cls;
  const std::size_t n = r.stem.size();
  for (const std::string& e : entries) {
    const std::size_t star = e.find('*');
    const std::string head = e.substr(0, star);
    if (head.compare(0, n, r.stem) != 0) continue;
    if (exact(m) && head != r.stem) continue;
    const char letter = e[star + 1];
    const std::string rest = head.substr(n);
    const short fit = m.IsSynMorphOk(letter, r.flex)
                          ? m.WordMorphFlexFound(r.flex, e.c_str() + star + 1, rest.c_str(), stem)
                          : -1;
    if (fit == -1) continue;
    w.entry_cls = letter;
    r.fit = fit;
    r.lemma = head;
    r.cls = m.MorphCorr(letter, r.flex, &w, head.c_str());
    break;
  }
  return r;
}

}  // namespace zq::morph::testing
