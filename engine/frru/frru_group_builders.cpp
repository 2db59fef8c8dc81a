// The French to Russian phrase-group builders. They follow the builders
// into Russian (group_builders.cpp) with the differences of French text:
// the quotes that join a group are the ASCII '"' and the apostrophe of
// elided words (l', d', qu'), not the Cyrillic quote classes; an unknown
// capitalised word (Й) is no nominal word of GroupWords but joins a run of
// its own kind, or a group after a conjunction, so that "Jean et Marie"
// stays one group; a comma after the first group joins it only when it is
// no inner comma and the next word is no verb form; and GroupPhrases counts
// every joining preposition and marks a coordinated group whatever the key
// word of a prepositional group is. GroupNouns is the one into Russian.

#include "common/cp_literal.h"
#include "common/grammar_names.h"
#include "common/word_queue.h"
#include "engine/frru/frru_parser.h"
#include "engine/groups/group_frame.h"
#include "engine/groups/group_steps.h"
#include "engine/lookup/class_letters.h"

using zq::groups::Cls;
using zq::groups::GroupFrame;
using zq::groups::In;
using namespace zq::names;

namespace {

constexpr unsigned char kCap = zq::cls::kUnknownCapital;  // Й

bool IsFrenchQuote(unsigned char c) { return c == '"' || c == '\''; }

constexpr auto kFrWordsNominal = zq::W1251<u8"TNAOIH#?SRrPi$-/&%Qath">;
constexpr auto kFrPhrasesNominal = zq::W1251<u8"TNAOIH#?SRrPi${Й-/&Q%ath">;

}  // namespace

short CFrRuParser::GroupWords(QUE* q, in_word** groupArray, char* groupClasses) {
  GroupFrame f(q, groupArray, groupClasses, group_count);
  if (!f.Begin()) return group_count = 0;
  while (f.Next()) {
    in_word* wd = f.wd;
    const unsigned char wc = f.wc;
    if (zq::groups::JoinsOpeningWords(f)) {
      f.Join();
      continue;
    }
    if (!In(wc, kFrWordsNominal.data()) && !IsFrenchQuote(wc) && wc != 'D' && wc != 'K') {
      if (f.Count() == 1 && (wc == 'C' || wc == ',')) {
        if (In(Cls(f.hd), "NWI?#A") && !In(f.nxc, "EeFGJDSTsLgP") && f.pv->mark != '=' &&
            (f.nx == nullptr || !Has(f.nx, src::kProperNoun))) {
          if (f.nxc == 'Z') f.nx->cls = 'N';
          wd->cls = '&';
          f.Relabel('W');
          f.Join();
        } else if (f.hd->cls == 'P' && wc == 'C') {
          wd->cls = '&';
          f.Join();
        } else {
          f.Open(wc);
        }
      } else if (wc == 'w' || wc == 'c' || (wc == '{' && f.hd->cls != 'G') || wc == '}' ||
                 (wc == 'M' && Cls(f.pv) == '&') || (wc == kCap && Cls(f.hd) == kCap)) {
        f.Join();
      } else if (wc == kCap && Cls(f.pv) == '&') {
        f.Relabel(kCap);
        f.Join();
      } else if (zq::groups::IsEndBound(wd)) {
        f.Open('*');
      } else {
        f.Open(wc);
        if (wc == 'Z') f.hd->head = wd;
      }
      continue;
    }
    if (wc == 'D' || wc == 'K') {
      zq::groups::PlaceAdverb(f);
      continue;
    }
    if (IsFrenchQuote(wc)) {
      if (zq::groups::InNounGroup(f) && f.hd->cls != 'S')
        f.Join();
      else
        f.OpenByNext();
      continue;
    }
    // A nominal word.
    const unsigned char pc = Cls(f.pv);
    const unsigned char hc = Cls(f.hd);
    const bool opens = !In(static_cast<unsigned char>(f.hd->grp_cls), "WwKk") ||
                       (wc == 'P' && (wd->agr[zq::kAgrAspect] == 0 || hc == 'A')) || (wc == 'T' && !In(pc, "PI&")) ||
                       (wc == 'Q' && pc != 'P') || (wc == 'R' && pc != '&') || (wc == 'S' && pc != 'P') ||
                       (wc == 'O' && pc == 'N') || (pc == 'R' && wc != '&');
    if (opens)
      f.Open(wc == '&' && pc != 'R' ? '&' : 'W');
    else
      zq::groups::JoinNominalWord(f, hc);
    zq::groups::MarkNominalWord(f);
  }
  return f.Finish();
}

short CFrRuParser::GroupPhrases(QUE* q, in_word** groupArray, char* groupClasses) {
  GroupFrame f(q, groupArray, groupClasses, group_count);
  if (!f.Begin()) return group_count = 0;
  int coord = 0;  // coordinating conjunctions in the current noun group
  int preps = 0;  // prepositions that joined it
  while (f.Next()) {
    in_word* wd = f.wd;
    const unsigned char wc = f.wc;
    const unsigned char pc = Cls(f.pv);
    if (zq::groups::JoinsOpeningPhrase(f)) {
      f.Join();
      continue;
    }
    if (!In(wc, kFrPhrasesNominal.data())) {
      if (IsFrenchQuote(wc)) {
        zq::groups::PlaceQuote(f);
      } else if (wc == 'D' || wc == 'K') {
        if (pc != 'N' && f.hd->cls != 'R')
          f.Join();
        else
          f.Open(wc);
      } else if (wc == 'w' || wc == 'c' || wc == '}') {
        f.Join();
      } else if (wc == 'M' && pc == '&') {
        f.hd->grp_cls = 'M';
        f.Join();
      } else {
        zq::groups::OpenAfterPhrase(f, pc);
      }
      continue;
    }
    if (wc == 'P' && wd->mark == 'w' && f.nxc == 's') {
      // Dropped from the sentence; released when the pass ungroups.
      DropWord(wd);
      continue;
    }
    if (wc == 'N' && f.nxc == 'P' && f.nx->agr[zq::kAgrAspect] != 0) wd->feat = 'p';
    const unsigned char hc = Cls(f.hd);
    const bool opens = !In(static_cast<unsigned char>(f.hd->grp_cls), "WwKk") ||
                       (wc == 'P' && (wd->agr[zq::kAgrAspect] == 0 || hc == 'A' || f.nxc == 'M')) ||
                       (wc == 'T' && !In(pc, "PI&")) || (wc == 'Q' && pc != 'P') || (wc == 'R' && pc != '&') ||
                       (wc == 'S' && !In(pc, "T&P") && !In(hc, "TO")) ||
                       (wc == 'O' && pc == 'N' && f.pv->entry_cls != 'G' && wd->mark != '%') ||
                       (wc == 'a' && pc == 'N' && f.pv->entry_cls != 'G') || (wc == 'A' && pc == 'N' && f.nxc == '*');
    if (opens) {
      coord = preps = 0;
      f.Open('W');
      if (wc == 'A' || wc == 'N') f.hd->head = wd;
    } else {
      in_word* hd = f.hd;
      zq::groups::TakeKeyWord(hd, wd, wc);
      const unsigned char hc2 = Cls(hd);
      if (!In(wc, "Ph&") && !In(hc2, "PNtW") && hd->grp_cls != 'K' && hd->grp_cls != 'w') {
        f.Relabel(wc);
      } else if (wc == 'P') {
        ++preps;
        if (hd->grp_cls != 'k' && hc2 != 'O') hd->grp_cls = 'w';
      } else if (wc == '&') {
        if (hc2 == 'N' || hc2 == 'R') {
          ++coord;
          if (hd->grp_cls == 'W') hd->agr[zq::kAgrFlags] = zq::kFlJoined;
          if (hd->agr[zq::kAgrFlags] != 0) f.Relabel('W');
        }
        if (hc2 == 'P' && pc != 'A' && f.nxc != 'C') hd->agr[zq::kAgrFlags] = zq::kFlJoined;
      } else if (wc == 'R') {
        hd->grp_cls = 'R';
      }
      if (Cls(hd) == 'N' && coord != 0 && preps >= 2) f.Relabel('W');
      f.Join();
    }
    f.pv = wd;
    if (In(wc, "IH")) f.hd->grp_cls = 'K';
    if (In(wc, "ORS") && Has(wd, src::kNegation)) f.hd->grp_cls = 'k';
  }
  return f.Finish();
}
