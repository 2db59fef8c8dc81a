#pragma once

// The steps in which the phrase-group builders of every direction agree:
// into Russian from English and German (group_builders.cpp), from French
// (frru_group_builders.cpp) and out of Russian (fromru_groups.cpp). Each
// builder keeps its own rules of which words open a group; these are the
// moves they make the same way once that is settled.

#include "engine/groups/group_frame.h"

namespace zq::groups {

// The current group is a noun group (or one of its keyed kinds) that a
// quote or a light word may still join.
inline bool InNounGroup(const GroupFrame& f) { return In(static_cast<unsigned char>(f.hd->grp_cls), "KWw"); }

// A quote joins the noun group it stands in, else starts a group by what
// follows it.
inline void PlaceQuote(GroupFrame& f) {
  if (InNounGroup(f))
    f.Join();
  else
    f.OpenByNext();
}

// gf 6.8: an adverb or particle that stays out of a noun group.
inline bool StaysOut(const in_word* w) { return Has(w, src::kQualitative); }

// The words that join the opening bound of a sentence's first phrase
// group.
inline bool JoinsOpeningPhrase(const GroupFrame& f) {
  const unsigned char wc = f.wc;
  return f.Count() == 0 &&
         (In(wc, "D,C)/") || (wc == 'H' && In(f.nxc, ".)")) || (wc == '#' && In(f.nxc, "/)")));
}

// The same for the first word group, where an adverb that stays out of
// noun groups is left for a group of its own.
inline bool JoinsOpeningWords(const GroupFrame& f) {
  const unsigned char wc = f.wc;
  return f.Count() == 0 && ((wc == 'D' && !StaysOut(f.wd)) || In(wc, ",C){/") || (wc == 'H' && In(f.nxc, ".)")) ||
                            (wc == '#' && In(f.nxc, "/)}")));
}

// An adverb or particle joins a noun group unless it stays out of it, a
// verb follows, or its gf 4.30 or semantic flags 5 or 6 keep it apart.
inline void PlaceAdverb(GroupFrame& f) {
  const in_word* wd = f.wd;
  if (InNounGroup(f) && f.hd->cls != 'R' && !StaysOut(wd) && f.nxc != 'V' && !Has(wd, src::kFlagH) &&
      !Has(wd, sem::kPlace) && !Has(wd, sem::kDirection))
    f.Join();
  else
    f.OpenByNext();
}

// A nominal word joins the current word group: a word of a plain class
// relabels the group, a P word makes it a 'w' one, and a conjunction after
// a noun makes it a coordinated 'W' group.
inline void JoinNominalWord(GroupFrame& f, unsigned char hc) {
  const unsigned char wc = f.wc;
  if (!In(wc, "Ph&") && !In(hc, "PNtW") && f.hd->grp_cls != 'K' && f.hd->grp_cls != 'w')
    f.Relabel(wc);
  else if (wc == 'P' && f.hd->grp_cls != 'k' && hc != 'O')
    f.hd->grp_cls = 'w';
  else if (wc == '&' && hc == 'N')
    f.Relabel('W');
  f.Join();
}

// After a nominal word is placed in a word group: it is the previous word
// from now on; an I or H word makes the group a 'K' one, an O word with an
// aspect a 'k' one, and a noun is its key word.
inline void MarkNominalWord(GroupFrame& f) {
  in_word* wd = f.wd;
  const unsigned char wc = f.wc;
  f.pv = wd;
  if (wc == 'I' || wc == 'H') f.hd->grp_cls = 'K';
  if (wc == 'O' && wd->agr[zq::kAgrAspect] != 0) f.hd->grp_cls = 'k';
  if (wc == 'N' && f.hd->grp_cls != 'w') f.hd->head = wd;
}

// A word that is no part of a noun phrase ends it: a phrase whose last
// word was of class S or O becomes an 'O' one; the word then opens its own
// group (the end bound a '*' one; an M word with gf 4.7 a 'k' one, one
// before a conjunction a 'W' one).
inline void OpenAfterPhrase(GroupFrame& f, unsigned char pc) {
  const unsigned char wc = f.wc;
  if (IsEndBound(f.wd)) {
    if (pc == 'S' || pc == 'O') f.hd->grp_cls = 'O';
    f.Open('*');
    return;
  }
  if ((pc == 'S' || pc == 'O') && f.hd->grp_cls != 'k') f.hd->grp_cls = 'O';
  if (wc == 'M' && Has(f.wd, src::kNegation))
    f.Open('k');
  else if (wc == 'M' && f.nxc == '&')
    f.Open('W');
  else
    f.Open(wc);
}

// An adjective or noun joining a noun phrase becomes its key word while
// the phrase has no nominal key yet.
inline void TakeKeyWord(in_word* hd, in_word* wd, unsigned char wc) {
  const unsigned char keyCls = Cls(hd->head);
  if (wc == 'A' && !In(Cls(hd), "NW") && !In(keyCls, "AN")) hd->head = wd;
  if (wc == 'N' && Cls(hd) != 'W' && keyCls != 'N') hd->head = wd;
}

}  // namespace zq::groups
