// The phrase-group builders out of Russian, shared by the Russian to
// English, German and French parsers. They fold the sentence queue as the
// builders into Russian do (engine/groups/group_builders.cpp), by their own
// rules of which classes join the current group: the Russian sentence
// keeps its pronouns out of noun groups (GroupWords), coordinates
// adjectives (GroupNouns), and counts every joining preposition of a noun
// phrase (GroupPhrases).

#include "common/char_codes.h"
#include "common/cp_literal.h"
#include "common/grammar_names.h"
#include "common/word_queue.h"
#include "engine/groups/group_frame.h"
#include "engine/groups/group_steps.h"
#include "engine/lookup/class_letters.h"

using namespace zq::literals;
using zq::groups::Cls;
using zq::groups::GroupFrame;
using zq::groups::In;
using namespace zq::names;

namespace {

// Quotation marks and apostrophes: the ASCII ones and the classes the
// lexer gives to the others.
bool IsQuote(unsigned char c) { return c == '"' || c == '\'' || c == zq::kClsOpenQuote || c == zq::kClsCloseQuote; }

// Letters that go through the joining rules of each builder; a class outside its list takes the
// short branch at the top of the loop. The lists differ on purpose: R and S are only in the last,
// and P is not in the noun list.
constexpr auto kWordsNominal = zq::W1251<u8"TNAOIH#?rPЙi${}-/&%Qaq">;
constexpr auto kNounsNominal = zq::W1251<u8"NAO#?-/ath">;
constexpr auto kPhrasesNominal = zq::W1251<u8"TNAOIH#?SRrPi${Й-/&Q%ath">;

}  // namespace

// Words parked by GroupPhrases may still be on this queue if no ungrouping followed, so they are
// let go here.
CFromRuParser::~CFromRuParser() {
  clrtrans(&dropped_words);
  initque(&dropped_words);
}

short CFromRuParser::GroupWords(QUE* q, in_word** groupArray, char* groupClasses) {
  GroupFrame f(q, groupArray, groupClasses, group_count);
  if (!f.Begin()) return group_count = 0;
  while (f.Next()) {
    in_word* wd = f.wd;
    const unsigned char wc = f.wc;
    if (f.Count() == 0 && wc == 'H' && In(f.nxc, ".)")) {
      f.Join();
      continue;
    }
    if (IsQuote(wc)) {
      zq::groups::PlaceQuote(f);
      continue;
    }
    if (!In(wc, kWordsNominal.data())) {
      if (wc == 'w' || wc == '+' || (wc == 'D' && f.hd->grp_cls == 'D'))
        f.Join();
      else if (zq::groups::IsEndBound(wd))
        f.Open('*');
      else
        f.Open(wc);
      continue;
    }
    const unsigned char pc = Cls(f.pv);
    const unsigned char hc = Cls(f.hd);
    // A new group starts when the current one cannot take nominal words or the word itself begins
    // a phrase. For P T N with aspect 0 on P, P opens, T joins because it follows P, and N joins
    // and becomes the head.
    if (!In(static_cast<unsigned char>(f.hd->grp_cls), "WwK") ||
        (wc == 'P' && (wd->agr[zq::kAgrAspect] == 0 || hc == 'A')) ||
        (wc == 'T' && wd->agr[zq::kAgrAspect] == 0 && pc != 'P' && pc != 'I') || (wc == 'Q' && pc != 'P')) {
      f.Open('W');
    } else {
      // A joined preposition turns the group to 'w', which stops later relabelling and, below,
      // keeps later nouns from becoming head: in N P N the first noun stays the head.
      if (wc != 'P' && wc != '&' && !In(hc, "PNW") && f.hd->grp_cls != 'K' && f.hd->grp_cls != 'w')
        f.Relabel(wc);
      else if (wc == 'P')
        f.hd->grp_cls = 'w';
      else if (wc == '&' && hc == 'N')
        f.Relabel('W');
      f.Join();
    }
    f.pv = wd;
    if (wc == 'I' || wc == 'H') f.hd->grp_cls = 'K';
    if (wc == 'N' && f.hd->grp_cls != 'w') f.hd->head = wd;
  }
  return f.Finish();
}

// Folds runs of adjectives and nouns marked 'w'. In A & A N with an unmarked N, the conjunction
// and second adjective stay with the first, and N opens its own group.
short CFromRuParser::GroupNouns(QUE* q, in_word** groupArray, char* groupClasses) {
  GroupFrame f(q, groupArray, groupClasses, group_count);
  if (!f.Begin()) return group_count = 0;
  while (f.Next()) {
    in_word* wd = f.wd;
    const unsigned char wc = f.wc;
    const unsigned char pc = Cls(f.pv);
    if (!In(wc, kNounsNominal.data())) {
      if (wc == 'w' || (wc == '&' && pc == 'A')) {
        f.Join();
      } else if (zq::groups::IsEndBound(wd)) {
        f.Open('*');
      } else {
        f.Open(wc);
        if (wc == 'Z') f.hd->head = wd;
      }
      continue;
    }
    if (!In(static_cast<unsigned char>(f.hd->grp_cls), "WwK") || (wc == 'N' && wd->mark != 'w') ||
        (In(wc, "Oa") && pc == 'N') || (wc == 'A' && (pc == 'N' || pc == 'O'))) {
      f.Open('W');
    } else {
      // An 'h' joins without giving the group its letter.
      if (wc != 'h' && !In(Cls(f.hd), "NtW") && f.hd->grp_cls != 'K' && f.hd->grp_cls != 'w') f.Relabel(wc);
      f.Join();
    }
    f.pv = wd;
  }
  return f.Finish();
}

short CFromRuParser::GroupPhrases(QUE* q, in_word** groupArray, char* groupClasses) {
  GroupFrame f(q, groupArray, groupClasses, group_count);
  if (!f.Begin()) return group_count = 0;
  // Both counts belong to one nominal group, so they restart when the rules below open the next.
  int coord = 0;  // coordinating conjunctions in the current noun group
  int preps = 0;  // prepositions in it
  while (f.Next()) {
    in_word* wd = f.wd;
    const unsigned char wc = f.wc;
    const unsigned char pc = Cls(f.pv);
    if (zq::groups::JoinsOpeningPhrase(f)) {
      f.Join();
      continue;
    }
    if (!In(wc, kPhrasesNominal.data())) {
      if (IsQuote(wc)) {
        zq::groups::PlaceQuote(f);
      } else if (wc == 'D' || wc == 'K') {
        if (!Has(wd, tgt::kFlagAfter) && pc != 'N' && f.hd->cls != 'R')
          f.Join();
        else
          f.Open(wc);
      } else if (wc == 'w' || wc == 'c' || wc == '}') {
        f.Join();
      } else if (wc == 'M' && pc == '&' && f.hd->grp_cls != 'V') {
        f.hd->grp_cls = 'M';
        f.Join();
      } else {
        zq::groups::OpenAfterPhrase(f, pc);
      }
      continue;
    }
    // This must come before the joining rules: the dropped preposition is not counted in preps,
    // and f.pv still points to the word before it.
    if (wc == 'P' && wd->mark == 'w' && f.nxc == 's') {
      // Dropped from the sentence; kept until the pass ungroups.
      enque(&dropped_words, wd);
      continue;
    }
    // Nonzero aspect is also what lets a preposition join below, so the noun is marked whether it
    // opens a group or joins one.
    if (wc == 'N' && f.nxc == 'P' && f.nx->agr[zq::kAgrAspect] != 0) wd->feat = 'p';
    const unsigned char hc = Cls(f.hd);
    const bool opens =
        !In(static_cast<unsigned char>(f.hd->grp_cls), "WwKk") ||
        (wc == 'P' && (wd->agr[zq::kAgrAspect] == 0 || hc == 'A' || f.nxc == 'M')) ||
        (wc == 'T' && !In(pc, "PI&") && f.pv->entry_cls != 'G') || (wc == 'Q' && pc != 'P') ||
        (wc == 'R' && pc != '&') || (wc == 'H' && pc == 'N') || (wc == 'S' && !In(pc, "T&P") && !In(hc, "TO")) ||
        (wc == 'O' && pc == 'N' && f.pv->entry_cls != 'G' && wd->mark != '%') ||
        (wc == 'a' && pc == 'N' && f.pv->entry_cls != 'G') || (wc == 'A' && pc == 'N' && f.nxc == '*');
    if (opens) {
      coord = preps = 0;
      f.Open('W');
      if (wc == 'A' || wc == 'N') f.hd->head = wd;
    } else {
      in_word* hd = f.hd;
      zq::groups::TakeKeyWord(hd, wd, wc);
      // The class is read again because the choices below must go by the head as TakeKeyWord
      // leaves it.
      const unsigned char hc2 = Cls(hd);
      if (!In(wc, "Ph&") && !In(hc2, "PNtW") && hd->grp_cls != 'K' && hd->grp_cls != 'w') {
        f.Relabel(wc);
      } else if (wc == 'P') {
        // Counted even where the label stays as it is, in a 'k' group or under an O head.
        ++preps;
        if (hd->grp_cls != 'k' && hc2 != 'O') hd->grp_cls = 'w';
      } else if (wc == '&') {
        if (hc2 != 'N' && hc2 != 'R') {
          if (hc2 == 'P' && pc != 'A' && f.nxc != 'C' && hd->agr[zq::kAgrFlags] == 0) hd->agr[zq::kAgrFlags] = zq::kFlJoined;
        } else {
          ++coord;
          // The joined flag is set only while the group is still 'W'; after a joined preposition
          // has made it 'w', an earlier flag is needed for the relabelling below.
          if (hd->grp_cls == 'W') hd->agr[zq::kAgrFlags] = zq::kFlJoined;
          // A conjunction of a dictionary combination coordinates nothing.
          if (hd->agr[zq::kAgrFlags] != 0 && wd->mark != 'w') f.Relabel('W');
        }
      } else if (wc == 'R') {
        hd->grp_cls = 'R';
      }
      // In N P N & P N with joining prepositions, the conjunction makes coord 1 and the second P
      // makes preps 2, so the group becomes 'W': what is coordinated with what is no longer clear
      // from the head noun.
      if (Cls(hd) == 'N' && coord != 0 && preps >= 2) f.Relabel('W');
      f.Join();
    }
    f.pv = wd;
    if (In(wc, "IiH")) f.hd->grp_cls = 'K';
    // Negation is looked for in both grammars. A 'k' group still takes nominal words, and a joined
    // preposition does not turn it to 'w'.
    if (In(wc, "ORS") && (Has(wd, tgt::kNegation) || Has(wd, ru::kNegation))) f.hd->grp_cls = 'k';
  }
  return f.Finish();
}

void CFromRuParser::ReleaseDroppedWords() {
  // With nothing dropped the sentence is unchanged, so the rebuild is skipped; a second call in a
  // row also ends here.
  if (que_empty(&dropped_words)) return;
  clrtrans(&dropped_words);
  initque(&dropped_words);
  RebuildSentence();
}

void CFromRuParser::Ungroup() {
  // The base class ungroups first, so that the rebuild after a release works on the unfolded
  // sentence.
  CParser::Ungroup();
  ReleaseDroppedWords();
}

// The release empties the whole shared queue, not just words that came from q.
void CFromRuParser::UngroupQue(QUE* q) {
  CParser::UngroupQue(q);
  ReleaseDroppedWords();
}
