// English to Russian pre-transfer, the table over the phrase groups: every
// entry of the word array is a group head (its own class in `old_cls`, the
// kind of group in `grp_cls`, the word that stands for it in literal tests
// in `head`). The rules insert "что" or ", чтобы" and commas, give commas
// the classes '&', ';' or 'j' or mark them as inside a clause, settle verb,
// noun and adjective groups, and move or exchange a few groups.

#include <cstring>
#include <iterator>

#include "common/cp_literal.h"
#include "engine/enru/enru_parser.h"
#include "engine/rules/parser_base.h"
#include "engine/enru/enru_pretran_shared.h"
#include "engine/transfer/enru_transfer_actions.h"

using namespace zq::literals;
using namespace zq::xfer;

namespace {

// ZQ_RULE gets a meaning just for the include below, which expands the rows of the .inc table into
// the array, and is undefined again after it.
#define ZQ_RULE ZQ_RULE_ROW
constexpr RuleRow kGroupRules[] = {
#include "engine/enru/tables/enru_pretran2.inc"
};
#undef ZQ_RULE
// Adding or removing a row in the .inc file means changing this number too. The rule numbers
// quoted at the cases go up to 183, which fits 184 rows counted from 0, so a row put in the middle
// also shifts the numbers quoted after it.
static_assert(std::size(kGroupRules) == 184);

// Stored in `subkind` by cases 50 and 52 for a comma that belongs inside a clause. Cases 60 and 61
// test for it and do not turn such a comma into '&'.
constexpr char kInnerComma = '=';

// A group whose head word is a bare noun phrase of class T.
bool HeadWasT(const in_word* w) { return w != nullptr && w->old_cls == 'T'; }
// A verb that takes a clause with "что" (bit 3) or "чтобы" (bit 2).
bool TakesClause(const in_word* w) { return Has(w, src::kPurposeClause) || Has(w, src::kThatClause); }
// Commas and conjunctions count alike as links between list members; cases 51, 60 and 61 look for
// them with this test.
bool IsCommaOrConj(const in_word* w) { return IsCls(w, ',') || IsCls(w, 'C'); }

// A verb form made finite drops its analytic form and the marks that go
// with it.
void DropFormCode(in_word* w) {
  // With mark2 at zero the aspect and short-form bytes are kept, so a caller that has just set the
  // aspect keeps its value for such a word and loses it for the others.
  if (w->mark2 == 0) return;
  w->mark2 = 0;
  w->agr[zq::kAgrAspect] = 0;
  w->agr[zq::kAgrShort] = 0;
}

}  // namespace

void CEnRuParser::PreTransferGroups() {
  // The static reference is bound once, on the first call. The index is built from kGroupRules as
  // a template argument, which is why the table must be a constant with static storage.
  static const RuleRowIndex& kIndex = zq::rules::CompiledRowIndex<kGroupRules>();
  RunRuleTable(kGroupRules, {.index = &kIndex}, [this](const RuleRow& row, RuleMatch& m) { return PreTransferGroupCase(row, m); });
}

// Carries out the action of one matched row; s and e are the first and last group of the match,
// both included. True means the case has dealt with the match itself. False comes from cases whose
// rule is noted with "->", and from the default, and leaves the replacement to the row. A case can
// also pass back through m.resume where matching goes on, or set m.stop.
bool CEnRuParser::PreTransferGroupCase(const RuleRow& row, RuleMatch& m) {
  const WordView v{words, word_count};
  const short s = m.start;
  const short e = m.end;
  in_word* ws = v.At(s);
  in_word* we = v.At(e);
  // The first word of class c after w(s) up to w(e), or none.
  auto firstAfter = [&](unsigned char c) { return v.At(v.FirstOfClass(s + 1, e, c, -1)); };
  // Falls back to w(e) when the range holds no group of class c. Callers that search s to e - 1
  // rely on this: for "[bB]<kKdD>Z" the Z is the last group, so the search finds nothing and the
  // fallback supplies it. Where w(e) may be of another class, the caller has to check the result.
  auto firstOr = [&](int from, int to, unsigned char c) { return v.At(v.FirstOfClass(from, to, c, e)); };
  auto rebuildNow = [this] { RebuildSentence(); };
  switch (row.action) {
    // rule 77 "V[RMN#?Й][VXY]"
    case 2:
      // The infinitive reading in the else branch needs a verb marked for or against an
      // infinitive, a second verb with number 0, and no clause feature on the first verb. Failing
      // that, a link word is inserted, provided the verb takes a clause.
      if ((!Has(ws, src::kGovernsInfinitive) && !Has(ws, src::kNoInfinitive)) || we->agr[zq::kAgrNumber] != 0 ||
          TakesClause(ws)) {
        const in_word* next = NextInQueue(ws);
        if (TakesClause(ws) && next != nullptr && next->old_cls != 'Q' &&
            static_cast<unsigned char>(next->old_cls) != "х"_c1251) {
          // A verb with both features gets ", чтобы", because the purpose feature alone decides.
          const bool purpose = Has(ws, src::kPurposeClause);
          InsertNewWord(static_cast<short>(s + 1), 'J', purpose ? ", чтобы"_w1251 : "что"_w1251);
          Set(ws, src::kTransitive);
        }
      } else {
        ws->feat = static_cast<char>("б"_c1251);
        if (ws->agr[zq::kAgrTense] == 1) ws->agr[zq::kAgrAspect] = 1;
        // The object goes from R to M here, while case 3 turns M into R, because there the same
        // group ends up behind a clause link.
        if (in_word* obj = v.At(e - 1); IsCls(obj, 'R')) {
          SetCls(obj, 'M');
          rebuildNow();
        }
        // A plain assignment, so the other flags of the second verb are lost.
        v.At(e)->agr[zq::kAgrFlags] = zq::kFlCompound;
      }
      return true;
    // rule 78 "[EVZ][RMN#Й]B[VXY]"
    case 3:
      if (v.At(s + 1)->grp_cls != 'k' && Has(ws, src::kFlagSmallO) && TakesClause(ws)) {
        // The class is set while e - 1 still points at the B group; the move changes what stands
        // there. With s = 4 and e = 7, the object at 5 and the B at 6 change places, so the new
        // 's' link comes before the group that follows it in the clause.
        SetCls(v.At(e - 1), 's');
        if (in_word* obj = v.At(s + 1); IsCls(obj, 'M') || IsCls(obj, "м"_c1251)) SetCls(obj, 'R');
        word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(s + 1), static_cast<short>(e - 1), 1);
      }
      return true;
    // rule 47 "[ZE]<MNP>s"
    case 4:
      if (TakesClause(ws)) {
        SetCls(ws, 'V');
        SetCls(we, 'J');
        Set(ws, src::kTransitive);
        ws->agr[zq::kAgrPassive] = 0;
        rebuildNow();
      }
      return true;
    // rule 79 "[Vg]s<">[ZN]"
    case 5:
      // The counterpart of case 4: a verb that takes no clause cannot have 's' as its clause link,
      // so that group is settled as 'O' and a following Z as a noun.
      if (!TakesClause(ws) && !Has(ws, src::kFlagSmallO) && !HeadWasT(we)) {
        SetCls(v.At(s + 1), 'O');
        if (IsCls(we, 'Z')) SetCls(we, 'N');
        rebuildNow();
      }
      return true;
    // rule 80 "V<SRMNЙхуdDK>B<D>[VYZX]"
    case 6: {
      // An E group just past the match leaves the whole match untouched, and m.resume is not set
      // on this path.
      if (IsCls(we, 'X') && IsCls(v.After(e), 'E')) return true;
      if (Has(ws, src::kGovernsInfinitive)) {
        SetCls(firstAfter('B'), 'b');
        ws->feat = static_cast<char>("б"_c1251);
        if (IsCls(we, 'Z')) SetCls(we, 'V');
        rebuildNow();
      }
      // Set whether or not the verb governed an infinitive, so the last verb of this match is not
      // skipped as part of a later one.
      m.resume = static_cast<short>(e - 1);
      return true;
    }
    // rules 81 "[VZ]BY" -> "Vb", 82 "VBY[VZ]" -> "Vb V"
    case 7:
      // True holds back the replacement, so "Vb" is written only for a verb that governs an
      // infinitive.
      return !Has(ws, src::kGovernsInfinitive);
    // rules 90 "[GEF]<SRMN"K>B<D">[VXY]", 91 "v<K>B[VXYZ]"
    case 8:
      if (Has(ws, src::kGovernsInfinitive)) {
        ws->feat = static_cast<char>("б"_c1251);
        // Searches backwards because adverbs may stand between B and the verb. For G N B D V with
        // s = 2 and e = 6 it tries 5, then finds the B at 4. The fallback is s, the governing verb
        // itself, so a row using this action must have a B between its ends.
        SetCls(v.At(v.LastOfClass(e - 1, s + 1, 'B', s)), 'b');
        rebuildNow();
      }
      return true;
    // rules 41 "[EGV]<P>s[HIWNRS]<KDN>[UVYXx]", 42 "[EGV]N<FGNP>s[HIWNR]<KDN>[UVYXx]"
    case 9:
      if (in_word* k = firstAfter('s')) {
        // Decides what 's' is. If the first verb neither takes a clause nor is passive, it becomes
        // 'L' and the later verb is marked transitive; otherwise it becomes 'J' and the mark goes
        // to the first verb.
        if (!TakesClause(ws) && !Has(ws, src::kPassive)) {
          SetCls(k, 'L');
          Set(we, src::kTransitive);
        } else {
          SetCls(k, 'J');
          Set(ws, src::kTransitive);
        }
        rebuildNow();
      }
      return true;
    // rule 44 "V<KdD>B[VYZX]"
    case 10:
      // Verbs with this pair of features are left alone here; case 56 tests for the same pair when
      // an X follows the B.
      if (Has(ws, sem::kCharacteristic) && Has(ws, src::kDativeObject)) return true;
      // The first verb stops being a verb group here, so its person and tense have to be carried
      // over to the second. The next branch passes on the person but not the tense. The branches
      // exclude each other, and the first that fits wins.
      if (Has(ws, src::kNegation) && Has(ws, src::kGovernsInfinitive)) {
        SetCls(ws, 'K');
        SetCls(v.At(e - 1), ' ');
        we->agr[zq::kAgrPerson] = ws->agr[zq::kAgrPerson];
        we->agr[zq::kAgrTense] = ws->agr[zq::kAgrTense];
        rebuildNow();
      } else if (Has(ws, src::kFlagSmallL)) {
        we->agr[zq::kAgrPerson] = ws->agr[zq::kAgrPerson];
        SetCls(ws, 'l');
        SetCls(v.At(e - 1), ' ');
        rebuildNow();
      } else if (Has(ws, src::kFlagSmallO) && Has(ws, src::kThatClause)) {
        SetCls(v.At(e - 1), 's');
        we->agr[zq::kAgrTense] = 2;
        we->agr[zq::kAgrAspect] = 1;
        rebuildNow();
      }
      return true;
    // rule 40 "[EGV]<P>s[HIWNRS]<KDN>x[VYX]"
    case 11:
      if (TakesClause(ws)) {
        // The mark is set for any verb that takes a clause, but the link, tense and aspect change
        // only when the x group before the last verb is subjunctive.
        Set(ws, src::kTransitive);
        if (Has(v.At(e - 1), src::kSubjunctive)) {
          SetCls(firstAfter('s'), 'J');
          SetCls(v.At(e - 1), ' ');
          we->agr[zq::kAgrTense] = 2;
          we->agr[zq::kAgrAspect] = 1;
          rebuildNow();
        }
      }
      return true;
    // rules 160 "[VG]R~[&DKUVXY]" -> ".M", 161 "VRV" -> "@M", 163 "V<M>s[Jj,CP*E]" -> "@$S"
    case 12:
      // True keeps the row's replacement from being applied when the match ends at a bound whose
      // translation starts with a colon.
      return IsCls(we, zq::cls::kBound) && TranslationOf(we)[0] == ':';
    // rule 39 "[PN]s[HIWNRS]<KDP>[UVYXxZ]"
    case 13:
      if (in_word* h = ws->head; TakesClause(h)) {
        // The mark goes on the head word, whose own features were tested, and not on the group
        // that stands for it.
        h->feat = static_cast<char>("й"_c1251);
        SetCls(v.At(s + 1), 'J');
        if (Has(h, src::kPurposeClause)) {
          // The link's translation is replaced for a purpose clause alone. Tense 1 is the past, as
          // case 55 shows, and Russian "чтобы" with a finite verb requires the past form.
          SetTranslation(v.At(s + 1), ", чтобы"_w1251);
          we->agr[zq::kAgrTense] = 1;
        }
        rebuildNow();
      }
      return true;
    // rule 95 "V<bM>V"
    case 14:
      // Only the aspect depends on this test; the tense of the second verb is cleared whatever the
      // outcome.
      if (EntryCls(we) != 'G' && !IsCls(v.At(e - 1), 'b') &&
          ((ws->agr[zq::kAgrFlags] & zq::kFlConditional) != 0 || Has(ws, src::kFlagSmallO) || Has(ws, src::kGovernsInfinitive)))
        we->agr[zq::kAgrAspect] = 1;
      we->agr[zq::kAgrTense] = 0;
      return true;
    // rule 1 "в[RN]в"
    case 15:
      // The first в is blanked, so its tense must pass to the second, which becomes the verb. The
      // person is set to 3 whichever of R or N stands between them.
      we->agr[zq::kAgrTense] = ws->agr[zq::kAgrTense];
      we->agr[zq::kAgrPerson] = 3;
      SetCls(ws, ' ');
      SetCls(we, 'V');
      rebuildNow();
      return true;
    // rule 5 "И" -> "V"
    case 16:
      Set(ws, src::kPassive);
      return false;
    // rule 18 "З"
    case 17:
      // Any one of these conditions gives an ordinary verb group. The 'v' form needs the feature,
      // a nonzero person, no kFlagNotT and no P group next.
      if (!Has(ws, src::kFlagSmallS) || ws->agr[zq::kAgrPerson] == 0 || Has(ws, src::kFlagNotT) ||
          IsCls(NextInQueue(ws), 'P')) {
        SetCls(ws, 'V');
      } else {
        SetCls(ws, 'v');
        ws->agr[zq::kAgrAspect] = 1;
        ws->agr[zq::kAgrNumber] = 1;
        ws->agr[zq::kAgrPassive] = 0;
        ws->agr[zq::kAgrFlags] = 0;
        DropFormCode(ws);
      }
      // Comes after both branches and so overrides the aspect and flags either has left; number
      // and person stay. kPassive is still set below for these verbs.
      if (Has(ws, src::kNoPassive)) {
        ws->mark2 = 0;
        ws->agr[zq::kAgrAspect] = ws->agr[zq::kAgrShort] = ws->agr[zq::kAgrPassive] = ws->agr[zq::kAgrFlags] = 0;
      }
      Set(ws, src::kPassive);
      rebuildNow();
      return true;
    // rule 4 "И[NHI]"
    case 18:
      if (Has(ws, src::kFlagSmallS)) {
        // The same 'v' form as in case 17, except that the person is forced to 3 and mark2 is
        // kept.
        SetCls(ws, 'v');
        ws->agr[zq::kAgrAspect] = 1;
        ws->agr[zq::kAgrNumber] = 1;
        ws->agr[zq::kAgrPerson] = 3;
        ws->agr[zq::kAgrPassive] = 0;
        ws->agr[zq::kAgrFlags] = 0;
      }
      rebuildNow();
      return true;
    // rule 54 "kx[WNRЙ]<ZP>[XVUY]"
    case 19:
      if (in_word* next = NextInQueue(ws); Has(next, src::kFlagL)) SetCls(next, 'U');
      // The count e - s - 2 covers the groups between x and the last verb. With s = 3 and e = 7
      // these are the 2 groups at 5 and 6, which change places with the x at 4, so x ends up right
      // before the verb.
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(s + 1), static_cast<short>(s + 2),
                                 static_cast<short>(e - s - 2));
      return true;
    // rule 55 "x[WNRr]<P,CDKdNW>[XVUYy]"
    case 20:
      SetCls(ws, 'J');
      // A subjunctive link calls for the past form, tense 1, as ", чтобы" does in case 13. The
      // compound flag is taken off only where mark2 is set.
      if (Has(ws, src::kSubjunctive)) {
        we->agr[zq::kAgrTense] = 1;
        if (we->mark2 != 0) we->agr[zq::kAgrFlags] &= static_cast<unsigned char>(~zq::kFlCompound);
      }
      if (IsCls(we, 'y')) SetCls(we, 'x');
      rebuildNow();
      return true;
    // rules 126 "j<dDK,>Z~[UVXY]", 130 "[bB]<kKdD>Z", 131 "*GbVN(<$>)<P>Z<NPЙ>*"
    case 21:
      // In rule 130 the Z is the last group and comes from the fallback to w(e); in rules 126 and
      // 131 it lies inside the range.
      SetCls(firstOr(s, e - 1, 'Z'), 'V');
      rebuildNow();
      m.stop = true;
      return true;
    // rule 43 "[EGV]<RM>sP<г>[UVYXx]"
    case 22:
      if (TakesClause(ws) || Has(ws, src::kPassive)) {
        SetCls(firstAfter('s'), 'J');
        // If no R or M stood before the link, s + 1 is the link itself, by now 'J', and the test
        // fails harmlessly.
        if (IsCls(v.At(s + 1), 'R')) SetCls(v.At(s + 1), 'M');
        Set(ws, src::kTransitive);
        rebuildNow();
      }
      return true;
    // rule 2 "в<KD>X" -> " "
    case 23:
      // The row then blanks the first group, so its person and number are saved on the X group.
      // The tense is not passed on.
      we->agr[zq::kAgrPerson] = ws->agr[zq::kAgrPerson];
      we->agr[zq::kAgrNumber] = ws->agr[zq::kAgrNumber];
      return false;
    // rule 149 "p<aRtSIPNC#ЙGFEK>[xVUXY]" -> "J"
    case 24:
      // Three kinds of match stay as they are: a p with case 0, which case 64 handles, a short
      // form, and a p directly before the verb. With s = 3 and e = 4 the difference is 1, so there
      // is nothing between them to make a clause.
      if (ws->agr[zq::kAgrCase] == 0 || ws->agr[zq::kAgrShort] != 0 || e - s <= 1) return true;
      if (Has(ws, sem::kTime) && Has(we, sem::kTime)) ws->feat = static_cast<char>("Т"_c1251);
      return false;
    // rule 151 "p<N>E<MPH>[j*]"
    case 25:
      if (ws->agr[zq::kAgrShort] == 0) {
        SetCls(ws, 'J');
        in_word* verb = firstOr(s, e - 1, 'E');
        SetCls(verb, 'V');
        verb->agr[zq::kAgrGender] = 0;
        // Replaces all former flags, so the participle becomes a third-person reflexive verb and
        // keeps no compound or conditional flag.
        verb->agr[zq::kAgrFlags] = zq::kFlReflexive;
        verb->agr[zq::kAgrPerson] = 3;
        rebuildNow();
      }
      return true;
    // rule 76 "VsV"
    case 26:
      if (Has(ws, src::kNoInfinitive)) {
        SetCls(v.At(s + 1), 'M');
        rebuildNow();
      }
      return true;
    // rule 89 "G[RMNOS]B[VXYZ]"
    case 27:
      if (Has(ws, src::kThatClause)) {
        if (IsCls(we, 'X')) SetTranslation(we, "");
        // As in case 3, B is reclassed before the move, while e - 1 still names it. The object
        // then loses its object class: M becomes R, and O becomes S.
        SetCls(v.At(e - 1), 's');
        in_word* obj = v.At(s + 1);
        if (IsCls(obj, 'M') || IsCls(obj, "м"_c1251))
          SetCls(obj, 'R');
        else if (IsCls(obj, 'O'))
          SetCls(obj, 'S');
        word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(s + 1), static_cast<short>(e - 1), 1);
      }
      return true;
    // rule 127 "U<KD>NV"
    case 28: {
      // A K group right before U is taken into the move so that the noun lands in front of it.
      // With K at 4, U at 5, N at 6 and V at 7, k is 4 and the order becomes N K U V. At most one
      // K is taken, and s >= 2 keeps s - 1 at 1 or more.
      const short k = s >= 2 && IsCls(v.At(s - 1), 'K') ? static_cast<short>(s - 1) : s;
      word_count = MoveWordBlock(queue, words, cls_string, k, static_cast<short>(e - 1), 1);
      return true;
    }
    // rule 128 "Nм"
    case 30:
      if (ws->head == nullptr || EntryCls(ws->head) != 'G') {
        // The class is chosen from the noun group's own head before the two groups change places.
        // With a head of entry class G they keep their order instead.
        SetCls(we, HeadWasT(ws) ? "Щ"_c1251 : 'O');
        ExchangeWords(words, cls_string, s, e);
        rebuildNow();
      } else {
        SetCls(we, 'M');
      }
      return true;
    // rules 88 "*GN<P>E[NW]<P>*", 112 "A`in`G", 113 "[Bb]VG"
    case 31:
      // The check is needed because firstOr may return w(e). In rules 112 and 113 that is the
      // wanted G, but rule 88 ends with another class.
      if (in_word* g = firstOr(s, e - 1, 'G'); IsCls(g, 'G')) {
        SetCls(g, 'N');
        rebuildNow();
      }
      return true;
    // rule 179 "~[XxV]A[,C][AN]" -> "@@&"
    case 32:
      // The match is four groups long, so e - 2 is its first A. With s = 2 and e = 5, matching
      // goes on at 3, and the link just found does not hide the next one in a longer list.
      m.resume = static_cast<short>(e - 2);
      return false;
    // rule 132 "V<pPNiDIHMFG"'>[,C/]<C"'KdD>[EG]"
    case 33: {
      // The change stays on the word and is not undone after the comparison below.
      if (ws->entry_cls == 'e') ws->entry_cls = 'E';
      // No group after w(e) is no B group either, so the test fails.
      const in_word* after = v.After(e);
      // A G or E group joined to a verb becomes a verb too if its class equals the entry class of
      // that verb. A first verb flagged as reflexive and nothing else can pass this on to an E
      // group, but not to a G.
      if (we->cls == ws->entry_cls && after != nullptr && !IsCls(after, 'B') &&
          !(ws->agr[zq::kAgrFlags] == zq::kFlReflexive && !IsCls(we, 'E'))) {
        SetCls(we, 'V');
        we->agr[zq::kAgrPassive] = 0;
        rebuildNow();
        m.resume = s;
      }
      return true;
    }
    // rule 133 "V<pPNMW"'>[,C/]<C"'KdD>Z"
    case 34:
      if (ws->agr[zq::kAgrPerson] == we->agr[zq::kAgrPerson] || ws->mark == 'p') {
        if (EntryCls(ws) != 'E' && EntryCls(ws) != 'G') {
          SetCls(we, 'V');
          rebuildNow();
        }
        // Set once the person or mark test has passed, even if the entry class of the first verb
        // kept Z from changing.
        m.resume = s;
      }
      return true;
    // rules 121 "sE<NP>*", 122 "LE[NP]", 123 "[NPp]L[WN]E"
    case 35: {
      // The range runs up to e itself because in rule 123 the E is the last group; in the other
      // two it is at s + 1.
      in_word* verb = firstOr(s + 1, e, 'E');
      SetCls(verb, 'V');
      verb->agr[zq::kAgrPassive] = 0;
      rebuildNow();
      return true;
    }
    // rule 19 "x<D>v" -> " "
    case 36:
      // The row blanks x afterwards, so the tense it stood for is kept on the verb.
      we->agr[zq::kAgrTense] = 2;
      return false;
    // rule 144 "NdN"
    case 37:
      SetCls(v.At(e - 1), !Has(v.At(e - 1), src::kCaseNotByRole) ? 'A' : 'P');
      rebuildNow();
      return true;
    // rule 13 "jV<N#>Z"
    case 38:
      SetCls(firstOr(s, e - 1, 'Z'), 'N');
      rebuildNow();
      m.stop = true;
      return true;
    // rules 51 "V<NW>[,C]<P>ZN", 52 "[ЙN]<P>ZN", 53 "[jJ,*][#?]ZN"
    case 39:
      // A T or O group after Z is taken as its object, which makes Z a verb. Time heads are
      // excluded, since a time group can follow without being an object.
      if (we->head != nullptr && !Has(we->head, sem::kTime) && (we->old_cls == 'T' || we->old_cls == 'O')) {
        SetCls(v.At(e - 1), 'V');
        rebuildNow();
      }
      return true;
    // rule 98 "~[VXYP]N<P>Z<,D>[HINPs]"
    case 40: {
      in_word* z = firstOr(s, e - 1, 'Z');
      const in_word* h = v.At(s + 1)->head;
      // Compares the number bytes of noun and Z. Head 1 and Z 0 differ, so Z is a verb; 1 and 1
      // agree and give a noun. A group with no head word counts as differing.
      SetCls(z, h == nullptr || h->agr[zq::kAgrNumber] != z->agr[zq::kAgrNumber] ? 'V' : 'N');
      rebuildNow();
      m.stop = true;
      return true;
    }
    // rule 101 "IZ"
    case 41:
      SetCls(we, we->agr[zq::kAgrNumber] == 0 ? 'V' : 'N');
      rebuildNow();
      m.stop = true;
      return true;
    // rules 102 "[|*]ZN<PR>[|*]", 103 "j<C>Z[ZN]<P>*", 104 "*ZRB[MR]*", 105 "[*;]WZ", 106 "[bB]VN[,C]<dDK>Z"
    case 42:
      // A Z with nonzero number stays undecided, yet m.stop is set for it as well.
      if (in_word* z = firstOr(s, e - 1, 'Z'); z->agr[zq::kAgrNumber] == 0) {
        SetCls(z, 'V');
        rebuildNow();
      }
      m.stop = true;
      return true;
    // rule 20 "a[VXYU]"
    case 43:
      // The noun reading wins when a word has both; with neither, the group keeps its class.
      if (Has(ws, src::kNounReading)) {
        SetCls(ws, 'N');
        Set(ws, src::kGovernsInfinitive);
      } else if (Has(ws, src::kAdverbReading)) {
        SetCls(ws, 'D');
      }
      rebuildNow();
      return true;
    // rules 99 "[*;JLps]NZ", 100 "NNZ"
    case 44: {
      const int zPos = v.FirstOfClass(s + 1, e - 1, 'Z', e);
      in_word* z = v.At(zPos);
      // The noun is sought from s + 1, so in "NNZ" the second one is compared. With s = 2 the Z is
      // found at 4 by the fallback, and the range for N is just 3.
      const in_word* h = v.At(v.FirstOfClass(s + 1, zPos - 1, 'N', zPos))->head;
      SetCls(z, h == nullptr || h->agr[zq::kAgrNumber] != z->agr[zq::kAgrNumber] ? 'V' : 'N');
      rebuildNow();
      m.resume = s;
      return true;
    }
    // rule 139 "~[RMs]Z"
    case 45: {
      const char* t = TranslationOf(we);
      // The decision rests on the text of the translation: the letter N in either case makes the
      // group a noun, anything else an adjective.
      SetCls(we, std::strchr(t, 'N') != nullptr || std::strchr(t, 'n') != nullptr ? 'N' : 'A');
      rebuildNow();
      m.resume = s;
      return true;
    }
    // rule 21 "[NR?#]XД"
    case 46:
      SetCls(v.At(e - 1), 'P');
      ExchangeWords(words, cls_string, s, static_cast<short>(e - 1));
      rebuildNow();
      return true;
    // rule 97 "[J*:;][#?]ZP<P>*"
    case 47:
      // Reads the number the opposite way to case 41: nonzero gives a verb here, and zero leaves Z
      // as it was.
      if (in_word* z = firstOr(s, e - 1, 'Z'); z->agr[zq::kAgrNumber] != 0) SetCls(z, 'V');
      rebuildNow();
      m.stop = true;
      return true;
    // rule 138 "VGN"
    case 48:
      SetCls(v.At(e - 1), !Has(ws, src::kPassive) ? 'N' : 'g');
      rebuildNow();
      m.stop = true;
      return true;
    // rule 129 "N<xP>X<K>[BG]"
    case 49:
      if (const in_word* h = ws->head; IsCls(h, 'N') && Has(h, sem::kSubject))
        Set(firstOr(s, e - 1, 'X'), sem::kSubject);
      return true;
    // rules 134 "[XVY],<$>,[ANd]", 135 "V,P,N"
    case 50:
      Set(ws, src::kTransitive);
      // Marks both commas around the insertion, the one after the verb and the one before the last
      // group, so that cases 60 and 61 do not take them for list commas.
      if (in_word* next = NextInQueue(ws)) next->subkind = kInnerComma;
      v.At(e - 1)->subkind = kInnerComma;
      if (IsCls(ws, 'X') && ws->agr[zq::kAgrPerson] != 0 && ws->agr[zq::kAgrTense] == 0) {
        SetCls(ws, 'V');
        Put(ws, src::kSecondGovernedCases, kCaseBitInstrumental);
        Set(ws, sem::kAction);
        rebuildNow();
      }
      return true;
    // rules 22 "[*;:V]<P>,N", 23 "[EV]<DdA>,CN", 34 "=E[?#N],", 35 "*E<dD>,", 36 "*GN,NE", ... (8 rules)
    case 51: {
      const int k = [&] {
        for (int p = s + 1; p <= e - 1; ++p)
          if (IsCommaOrConj(v.At(p))) return p;
        // Rules such as "*E<dD>," have their comma as the last group, outside the loop, so e is
        // the right answer when nothing is found between.
        return static_cast<int>(e);
      }();
      SetCls(v.At(k), ';');
      // A conjunction directly after the comma gets the same class, so the pair works as one
      // separator. It may lie just past the end of the match.
      if (in_word* after = v.After(k); IsCls(after, 'C')) SetCls(after, ';');
      rebuildNow();
      return true;
    }
    // rule 136 "C,~<,>,"
    case 52:
      // Starts after the opening C and marks commas alone; conjunctions keep their subkind.
      for (int k = s + 1; k <= e; ++k)
        if (IsCls(v.At(k), ',')) v.At(k)->subkind = kInnerComma;
      return true;
    // rule 74 "*N<D>VPFP,"
    case 53: {
      const int verb = v.FirstOfClass(s + 1, e - 1, 'V', e);
      if (Has(v.At(verb), src::kTransitive) && !Has(v.At(verb), src::kPassive))
        word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(verb), static_cast<short>(verb + 1),
                                   static_cast<short>(e - verb));
      return true;
    }
    // rule 26 "[,C]EN[:;*]" -> "&A"
    case 54:
      // A noun group that began as class T vetoes the row's replacement; cases 67 and 70 use the
      // same test.
      return HeadWasT(v.At(e - 1));
    // rule 8 "Y[SN]p"
    case 55:
      if (Has(we, src::kPast)) ws->agr[zq::kAgrTense] = 1;
      return true;
    // rule 83 "V<NPW>BX"
    case 56:
      if (Has(ws, sem::kCharacteristic) && Has(ws, src::kDativeObject)) {
        SetCls(v.At(e - 1), ' ');
        SetTranslation(we, "");
        Set(we, src::kFlagX);
        rebuildNow();
      }
      return true;
    // rule 17 "UЗ"
    case 57:
      if (Has(we, src::kFlagSmallS)) {
        SetCls(ws, 'v');
        Put(ws, src::kGovernedCases, kCaseBitGenitive);
        Set(ws, src::kFlagSmallS);
        ws->agr[zq::kAgrNumber] = 1;
        SetCls(we, 'V');
        we->agr[zq::kAgrTense] = 0;
        we->agr[zq::kAgrPassive] = 0;
        DropFormCode(we);
        we->agr[zq::kAgrFlags] = zq::kFlCompound;
        rebuildNow();
      }
      return true;
    // rule 3 "[ИЗ]<P>[,C]<CD>E"
    case 58: {
      SetCls(ws, 'V');
      const in_word* next = NextInQueue(we);
      // З can open this same rule again, so a further participle joined by a comma or conjunction
      // can still be matched. That is why number and tense are copied on, and why matching resumes
      // inside the match.
      SetCls(we, next == nullptr || IsCls(next, 'C') || IsCls(next, ',') ? "З"_c1251 : 'V');
      Set(ws, src::kPassive);
      Set(we, src::kPassive);
      we->agr[zq::kAgrNumber] = ws->agr[zq::kAgrNumber];
      we->agr[zq::kAgrTense] = ws->agr[zq::kAgrTense];
      rebuildNow();
      m.resume = static_cast<short>(s + 1);
      return true;
    }
    // rule 7 "[PN]pN"
    case 59:
      if (Has(v.At(s + 1), sem::kFlag1)) {
        SetCls(v.At(s + 1), '&');
        rebuildNow();
      }
      return true;
    // rules 174 "P<N#?AW,>[гC]", 175 "[,C]<N#?AW,C>C[VY]"
    case 60:
      // The group at e - 1 is never tested: in rule 175 it is the C that leads to the closing
      // verb, not a link between list members. A link right after a verb is passed over too.
      for (int k = s; k < e - 1 && !IsCls(v.At(k), zq::cls::kBound); ++k) {
        in_word* c = v.At(k);
        if (IsCommaOrConj(c) && c->subkind != kInnerComma && !IsCls(v.At(k - 1), 'V')) SetCls(c, '&');
      }
      rebuildNow();
      return true;
    // rules 166 "[PNE][,C]<C&>[WN]<,C&ANWHPDd>[()LJjeGEFBR;:p*]", 167 ")[,C]<,CANWHP>[eEFB*]", ... (8 rules)
    case 61:
      // Unless the match opens with N or P, the group at s + 1 is skipped: in rule 167 with s = 4
      // the comma at 5 stays a comma and the scan starts at 6. The limit k < e - 1 also keeps the
      // look ahead to k + 2 within the match.
      for (int k = ClsIn(ws, "NP") ? s + 1 : s + 2; k < e - 1 && !IsCls(v.At(k), zq::cls::kBound); ++k) {
        in_word* c = v.At(k);
        if (IsCommaOrConj(c) && c->subkind != kInnerComma && !ClsIn(v.At(k + 1), "EGFgPpSJ") &&
            !IsCls(v.At(k + 2), 'E') && !ClsIn(v.At(k - 1), "EFVM"))
          SetCls(c, '&');
      }
      rebuildNow();
      m.resume = static_cast<short>(e - 1);
      return true;
    // rules 84 "~L[XБV]<NP>E", 85 "x<XYNP>E", 86 "X<AN>PE", 87 "E<N,WMDdPGepc()Iг>[UVxXY]"
    case 63: {
      // The search starts at s because in rule 87 the E opens the match; in rules 84 to 86 it is
      // last and comes from the fallback.
      in_word* ed = firstOr(s, e - 1, 'E');
      SetCls(ed, 'e');
      // Tests the entry class of the word, not the class set just above.
      if (ed->entry_cls == 'e') ed->feat = 'n';
      rebuildNow();
      return true;
    }
    // rule 150 "p[RN]<D>[xVUXY]"
    case 64:
      if (ws->agr[zq::kAgrCase] == 0) {
        SetCls(ws, 'J');
        rebuildNow();
      }
      return true;
    // rules 180 "~x`get`[MN?#Й][eE]", 182 "~xY[?#ЙN][eE]"
    case 65:
      // The `get` or Y group is blanked and the participle becomes a plain past verb, moved ahead
      // of its object. With s = 2, `get` at 3, the object at 4 and E at 5, the verb ends up at 3.
      SetCls(NextInQueue(ws), ' ');
      SetCls(we, 'V');
      we->agr[zq::kAgrTense] = 1;
      we->agr[zq::kAgrPassive] = 0;
      we->agr[zq::kAgrAspect] = 1;
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(s + 1), e, 1);
      return true;
    // rules 181 "`get`[MN?#]<B>V", 183 "Y[MSN?#Й]<B>V"
    case 66: {
      const in_word* obj = v.At(s + 1);
      // Restricts noun objects to proper nouns and those with kFlagSmallW. M, # and ? groups, and
      // an N without a head word, go on without this test.
      if (IsCls(obj, 'N') && obj->head != nullptr && !Has(obj->head, src::kProperNoun) &&
          !Has(obj->head, src::kFlagSmallW))
        return true;
      if (IsCls(ws, 'Y')) SetCls(ws, 'V');
      if (IsCls(v.At(e - 1), 'B')) SetCls(v.At(e - 1), 'b');
      ws->feat = static_cast<char>("х"_c1251);
      if (ws->agr[zq::kAgrTense] != 0) ws->agr[zq::kAgrAspect] = 1;
      rebuildNow();
      return true;
    }
    // rule 153 ",EN<CN>[*J:]" -> "@A"
    case 67:
      return HeadWasT(v.At(s + 2));
    // rule 143 "[NWЙ]<p>Q<KD>[UXYV]"
    case 68:
      if (IndirectQuestionWord(v, s, e, 'L')) rebuildNow();
      return true;
    // rule 117 "[NHIWP]<d,>s[xUVXR]"
    case 69:
      // The choice case 9 makes after a verb, made here after a noun: 'J' if the head word takes a
      // clause, 'L' if not.
      if (in_word* h = ws->head; TakesClause(h)) {
        SetCls(v.At(e - 1), 'J');
        h->feat = static_cast<char>("й"_c1251);
      } else {
        SetCls(v.At(e - 1), 'L');
      }
      rebuildNow();
      return true;
    // rule 114 "S<"'>N" -> "O"
    case 70:
      return HeadWasT(we);
    // rules 10 "*B<dD>VN<PD>V", 11 "[pJ]R<D>VR", 12 "[pJ][NR]<$>m"
    case 71:
      // The comma takes position e, so it stands right before the last group of the match.
      InsertNewWord(e, 'j', ",");
      return true;
    // rule 50 "*BVNLVN<PD>Z[#N]*"
    case 73:
      // The pattern ends with Z, one # or N, and the closing group, so e - 2 is the Z and the
      // comma goes in front of it.
      InsertNewWord(static_cast<short>(e - 2), 'j', ",");
      return true;
    // Actions without a case of their own add no condition and change nothing here.
    default:
      return false;
  }
}
