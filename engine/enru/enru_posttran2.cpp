// English to Russian post-transfer, the group table: over the phrase group
// heads it inserts ", который", ", что", "о", commas and empty г-words,
// puts "не " and "ни " before words, writes "быть", "как", ", чтобы", "от"
// and "до" and the prepositions that the chosen translations govern, and
// sets agreement bytes and case markers.

#include <cstdio>
#include <cstring>
#include <iterator>

#include "common/cp_literal.h"
#include "engine/enru/enru_parser.h"
#include "engine/rules/parser_base.h"
#include "engine/transfer/enru_transfer_actions.h"

using namespace zq::literals;
using namespace zq::xfer;
using zq::kAgrAspect;
using zq::kAgrCase;
using zq::kAgrFlags;
using zq::kAgrGender;
using zq::kAgrNumber;
using zq::kAgrPassive;
using zq::kAgrPerson;
using zq::kAgrShort;
using zq::kAgrTense;

namespace {

#define ZQ_RULE ZQ_RULE_ROW
constexpr RuleRow kPostTranGroups[] = {
#include "engine/enru/tables/enru_posttran2.inc"
};
#undef ZQ_RULE
static_assert(std::size(kPostTranGroups) == 125);

using zq::cls::kDeleted;
constexpr unsigned char kEmptyWord = "г"_c1251;
// Marker letters.
constexpr unsigned char kMarkI = "и"_c1251;
constexpr unsigned char kMarkY = "й"_c1251;

const char* const kNot = "не "_w1251;
const char* const kNor = "ни "_w1251;
const char* const kWhich = ", который"_w1251;
const char* const kThat = ", что"_w1251;

// The governed prepositions: a row per case that the governing word names
// after `&`, with the case's marker letter, its case bit and the words that
// the preposition numbers 1 to 7 stand for (null: none).
struct GovernedCase {
  src::Bit flag;
  unsigned char marker;
  unsigned char caseBit;
  const char* words[7];
};
const GovernedCase kGovernedCases[] = {
    {src::kTakesGenitive,
     "Р"_c1251,
     kCaseBitGenitive,
     {"для"_w1251, "от"_w1251, "из"_w1251, "до"_w1251, "с помощью"_w1251, "на наличие "_w1251, "с"_w1251}},
    {src::kTakesDative, "Д"_c1251, kCaseBitDative, {"к"_w1251, "по"_w1251}},
    {src::kTakesAccusative, "В"_c1251, kCaseBitAccusative, {"на"_w1251, "в"_w1251, "за"_w1251}},
    {src::kTakesInstrumental, "Т"_c1251, kCaseBitInstrumental, {"с"_w1251, "перед"_w1251}},
    {src::kTakesPrepositional, "П"_c1251, kCaseBitPrepositional, {"о"_w1251, nullptr, "в"_w1251, "на"_w1251}},
};

// A sentence closed by a stop, not a line that ends without one (10) or is
// cut at a blank (32), nor a question.
bool IsInstruction(short mark) { return mark != 0 && mark != 10 && mark != 32 && mark != '?'; }

// A line that says what its action is for tells the reader what to do,
// stop or no stop (Click to add a date: Щёлкните, чтобы добавить дату); a
// label names only the action.
bool TellsItsPurpose(const in_word* v) {
  const in_word* to = NextInQueue(v);
  while (to != nullptr && to->cls == 'D') to = NextInQueue(to);  // Click here to ...
  return to != nullptr && to->cls == 'B' && to->tran != nullptr &&
         std::strncmp(to->tran, ", чтобы"_w1251, std::strlen(", чтобы"_w1251)) == 0;
}

// A command told to the reader. Without an object it is still no
// reflexive: "Wait." is подождите, not a verb turned back on itself as "The
// file opens." (открывается) is.
bool Command(const in_word* v) {
  return (v->agr[kAgrFlags] & kFlImperative) != 0 && v->agr[kAgrPerson] == 2;
}

bool SaysThat(const in_word* w) {
  return (Has(w, src::kPurposeClause) || Has(w, src::kThatClause)) && !Has(w, src::kNoInfinitive);
}

}  // namespace

void CEnRuParser::RunPostTransferGroupTable() {
  RowStarts starts(zq::rules::CompiledRowIndex<kPostTranGroups>());
  // Matching changes no class: the starts need syncing only after a match
  // was applied, which the scan below does at once.
  starts.Sync(cls_string, word_count);
  for (std::size_t r = starts.NextAny(0); r < std::size(kPostTranGroups); r = starts.NextAny(r + 1)) {
    const RuleRow& row = kPostTranGroups[r];
    if (row.pattern == nullptr) break;
    bool going = true;
    short i = 0;
    while (going && i < word_count - 1) {
      short end = starts.May(r, i) ? MatchRow(words, cls_string, i, word_count, starts, r) : 0;
      if (end == 0) {
        ++i;
        continue;
      }
      RuleMatch m{i, end, end};
      if (row.action == 0 || !PostTransferGroupCase(row, m)) {
        // The default: the replacement, a rebuild when it deleted, and on
        // at the next start, so a rewritten stretch is tried again.
        if (row.replacement != nullptr) ApplyReplacement(words, cls_string, i, end, row.pattern, row.replacement);
        if (rebuild) RebuildSentence();
        m.resume = i;
      }
      if (m.stop) going = false;
      i = static_cast<short>(m.resume >= i ? m.resume + 1 : i + 1);
      starts.Sync(cls_string, word_count);
    }
  }
}

void CEnRuParser::ChooseGovernedPreposition(short s, short e) {
  const WordView v{words, word_count};
  in_word* S = v.At(s);
  in_word* E = v.At(e);
  if (S == nullptr || E == nullptr) return;
  in_word* before = v.At(e - 1);
  if (IsCls(before, 'P') && Mark(before) == 'P') return;

  const unsigned char gov = src::PrepositionLetter(S);
  const bool governs = (EntryCls(E) == 'B' && gov == "а"_c1251) ||
                       (gov == src::PrepositionLetter(E) && gov > "а"_c1251 && gov < "к"_c1251);
  if (Mark(E) != 'w' && Marker(E) == 0 && governs) {
    for (const GovernedCase& row : kGovernedCases) {
      if (!Has(S, row.flag)) continue;
      const unsigned number = Get(S, src::kPrepositionNumber);
      const char* word = number >= 1 && number <= 7 ? row.words[number - 1] : nullptr;
      S->feat = static_cast<char>(row.marker);
      E->agr[kAgrCase] = row.caseBit;
      SetTranslation(E, word != nullptr ? word : "");
      E->mark = 'P';
      break;
    }
  }
  if (Has(E, src::kTransitive)) Set(S, src::kTransitive);
  // A command or a label's verb with no object acts on what the line is
  // about (Open in browser: Открыть в браузере), never on itself.
  const bool commanded = s == 1 && (S->agr[kAgrFlags] & kFlImperative) != 0 &&
                         (S->agr[kAgrPerson] == 0 || S->agr[kAgrPerson] == 2);
  if (Mark(S) != 'w' && !Has(S, src::kPassive) && !Has(S, src::kTransitive) && Gb(S, kAgrShort) == 0 &&
      !IsCls(S, 'e') && !IsCls(S, 'E') && !Has(S, src::kIntransitive) && !Has(S, src::kFlagSmallF)) {
    if (Mark(E) == 'P')
      S->mark = static_cast<char>(kMarkI);
    else if (!commanded)
      S->feat = static_cast<char>(kMarkI);
  }
  if (Mark(E) == 'P') {
    in_word* after = v.After(e);
    if (IsCls(after, 'M') && Has(after, src::kFlagNotSmallF)) SetTranslation(E, "");
  }
}

void CEnRuParser::SettleClauseVerb(short s, short e) {
  const WordView v{words, word_count};
  in_word* S = v.At(s);
  in_word* E = v.At(e);
  if (S == nullptr || E == nullptr) return;
  if (Has(S, src::kTransitive) && s >= 6) {
    S->feat = '1';
    return;
  }
  if (EntryCls(S) == 's') {
    SetCls(S, 's');
    RebuildSentence();
    return;
  }
  if (Has(S, sem::kTime) && Has(S, src::kPast)) {
    if (E->agr[kAgrTense] == 0) {
      E->agr[kAgrTense] = 2;
      E->agr[kAgrAspect] = 1;
    }
    return;
  }
  if (Has(S, src::kPurposeClause) && Has(S, src::kPast) && (IsCls(E, 'V') || IsCls(E, 'x'))) {
    E->agr[kAgrTense] = 1;
    if (IsCls(E, 'x')) {
      SetCls(E, 'X');
      RebuildSentence();
    }
    return;
  }
  if (EntryCls(S) == 'c' && NoteLabel("time", 1) == 1) S->feat = static_cast<char>("Т"_c1251);
  if (Has(S, sem::kCondition) && E->agr[kAgrTense] == 1) {
    E->agr[kAgrFlags] &= static_cast<unsigned char>(~kFlConditional);
    return;
  }
  if (Has(S, src::kNegation)) {
    PrependPreText(E, kNot);
  } else if (Has(S, src::kFlagSmallW) && S->agr[kAgrTense] != 2) {
    PrependPreText(E, kNor);
    E->agr[kAgrTense] = 1;
    E->agr[kAgrAspect] = 1;
  } else if (Has(S, src::kNoTranslation) && !IsCls(E, 'X')) {
    E->agr[kAgrFlags] |= kFlQuestion;
    SetTranslation(S, "");
  }
  if (S->agr[kAgrTense] == 2 && !Has(E, src::kPerfective)) {
    E->agr[kAgrTense] = 2;
    if (IsCls(E, 'y')) {
      SetCls(E, 'x');
      RebuildSentence();
    }
    E->agr[kAgrAspect] = 1;
    E->mark2 = 'F';
  }
}

bool CEnRuParser::PostTransferGroupCase(const RuleRow& row, RuleMatch& m) {
  const short s = m.start;
  const short e = m.end;
  const WordView v{words, word_count};
  in_word* S = v.At(s);
  in_word* E = v.At(e);
  if (S == nullptr || E == nullptr) return true;
  in_word* S1 = v.At(s + 1);
  in_word* E1 = v.At(e - 1);
  auto rebuildNow = [this] { RebuildSentence(); };
  auto insertBefore = [this](unsigned char c, const char* text, int pos) {
    return InsertNewWord(pos, c, text);
  };

  switch (row.action) {
    // rules 8 "*[OW]XB", 9 "X<KkD>dPMB"
    case 1:
      SetCls(E, 'b');
      rebuildNow();
      return true;
    // rule 10 "X<,DP>B"
    case 2:
      if (OwnCls(S) != 'Q' || Has(S, src::kGovernsInfinitive)) {
        SetCls(E, 'b');
        rebuildNow();
      }
      return true;
    // rule 12 "Y,<VN>,E" -> " ,$,V"
    case 3:
      E->agr[kAgrAspect] = 1;
      E->agr[kAgrTense] = 1;
      m.stop = true;
      return false;
    // rules 54 "[gGEeFV]<NЙSMDiIH>P", 55 "[gGEeFV]PP"
    case 4:
      ChooseGovernedPreposition(s, e);
      return true;
    // rule 62 "[bB]V<NP>[C,]<KDbB>V"
    case 5:
      E->agr[kAgrFlags] |= kFlCompound;
      E->agr[kAgrAspect] = Gb(S1, kAgrAspect);
      m.stop = true;
      return true;
    // rule 31 "*N`is`BV" -> "@@ U"
    case 6: {
      const in_word* head = S1 != nullptr ? S1->head : nullptr;
      if (IsCls(head, 'N') && Has(head, src::kGovernsInfinitive)) {
        SetCls(v.At(s + 2), kDeleted);
        SetCls(E1, 'b');
        rebuildNow();
        return true;
      }
      m.stop = true;
      return false;
    }
    // rules 63 "~[bBL]V~<jJUbB;|=^г>[C,]<KD>V", 64 "~[bBL]V<P>[C,]<KD>V", 65 ",<dDK>V<P>,<CKD>V"
    case 7: {
      in_word* verb = v.At(v.FirstOfClass(s, e - 1, 'V', e));
      if ((verb->agr[kAgrFlags] & kFlImperative) != 0) {
        E->agr[kAgrFlags] = verb->agr[kAgrFlags];
        E->agr[kAgrNumber] = 1;
        // The second verb of a command is told to the same reader (Введите
        // текст и щёлкните кнопку); a label's stays the infinitive.
        E->agr[kAgrPerson] = verb->agr[kAgrPerson];
      } else if (Has(verb, src::kPassive) && EntryCls(E) == 'E') {
        Set(E, src::kPassive);
        if ((verb->agr[kAgrFlags] & kFlReflexive) == 0) {
          E->agr[kAgrAspect] = 1;
          E->agr[kAgrPassive] = verb->agr[kAgrPassive];
          E->agr[kAgrShort] = verb->agr[kAgrShort];
        } else {
          E->agr[kAgrFlags] = verb->agr[kAgrFlags];
        }
      }
      E->agr[kAgrTense] = verb->agr[kAgrTense];
      m.resume = s;
      return true;
    }
    // rule 50 "[gGEeFV][NWIHЙSM]"
    case 8:
      if (IsCls(E, 'H') && Has(E, sem::kTime)) {
        if (IsCls(S, 'V')) S->feat = static_cast<char>(kMarkI);
      } else {
        Set(S, src::kTransitive);
      }
      return true;
    // rules 25 "[:;*]G[?N#Й]<KDP>[XYUV]", 26 "[:;*]G[?N#Й]<P>(<$>)[XYUV]", 27 "[:;*]GbVN(<$>)<P>V", ... (4 rules)
    case 9:
      if (Gb(E, kAgrPerson) != 0 || IsCls(E, 'U')) {
        if (in_word* next = NextInQueue(S); next != nullptr) {
          SetCls(next, 'N');
          rebuildNow();
        }
      }
      return true;
    // rule 5 "x<dDKk>Y"
    case 11:
      if (Has(S, src::kFlagL)) {
        SetCls(S, 'U');
        rebuildNow();
      }
      return true;
    // rule 30 "[NRS]<P>l<DV>s"
    case 12: {
      const int l = v.FirstOfClass(s, e - 1, 'l', e);
      if (IsCls(v.At(l), 'l'))
        word_count = MoveWordBlock(queue, words, cls_string, s, static_cast<short>(l), static_cast<short>(e - l + 1));
      return true;
    }
    // rule 51 "VP"
    case 13:
      if (Mark(S) == 'w' && Mark(E) == 'w' && S->id < E->id) Set(S, src::kTransitive);
      return true;
    // rule 6 "V[NW]E"
    case 15:
      if (Has(S, src::kGovernsInfinitive)) {
        SetCls(E, 'V');
        E->agr[kAgrTense] = 0;
        rebuildNow();
      }
      m.stop = true;
      return true;
    // rule 121 "X[*:;]"
    case 16:
      if (HasTranslation(S) && S->agr[kAgrTense] == 0 && (S->agr[kAgrPerson] != 0 || S->agr[kAgrNumber] != 0))
        SetTranslation(S, "");
      m.resume = s + 1;
      return true;
    // rule 3 "N<DdFP>x"
    case 17:
      if (Has(E, src::kFlagL)) {
        SetCls(E, 'U');
        rebuildNow();
      }
      return true;
    // rule 122 "X~[A*:;]"
    case 18:
      if (HasTranslation(S) && S->agr[kAgrTense] == 0 && S->agr[kAgrPerson] != 0) {
        SetTranslation(S, "-");
        S->state = zq::kStateFixed;
      }
      m.resume = s + 1;
      return true;
    // rules 35 "NX<KD>N", 36 "LX<KD>[AN]"
    case 20: {
      in_word* next = NextInQueue(S);
      if (S->head != nullptr && !Has(S->head, sem::kSubject) && next != nullptr && next->agr[kAgrTense] == 0) {
        SetCls(next, 'V');
        Put(next, ru::kGovernedCases, kCaseBitInstrumental);
        Set(next, ru::kFlagX);
        rebuildNow();
      }
      return true;
    }
    // rules 39 "гE", 40 "QV<$>E", 41 ":W<,>E", 42 "[WN]<Lk>E", 43 "NEs", 44 "LVN<,>E", ... (11 rules)
    case 21: {
      in_word* verb = v.At(v.FirstOfClass(s + 1, e, 'E', e));
      SetCls(verb, 'V');
      verb->old_cls = 'V';
      verb->agr[kAgrPassive] = 0;
      verb->agr[kAgrTense] = 1;
      rebuildNow();
      return true;
    }
    // rule 57 "VN"
    case 22:
      if (Marker(S) == kMarkI) S->feat = 0;
      if (Mark(S) == kMarkI) S->mark = 0;
      if (Has(S, src::kTransitive) && Has(S, src::kFlagZ) && Has(S, sem::kFlagPe) && Has(S, sem::kFlag1)) {
        if (in_word* about = insertBefore('P', "о"_w1251, e); about != nullptr)
          about->agr[kAgrCase] = kCaseBitPrepositional;
      }
      m.stop = true;
      return true;
    // rule 11 "VP[NWIH]"
    case 23:
      if (Has(S, src::kDativeObject)) Set(S, src::kTransitive);
      m.stop = true;
      return true;
    // rule 20 "`it`x<KD>d"
    case 24:
      if (Has(E, src::kAdverbReading) || Has(E, src::kThatClause) || Has(E, src::kPurposeClause)) {
        SetTranslation(S, "");
        S->agr[kAgrGender] = 0;
        SetCls(E, 'D');
        if (in_word* after = v.After(e); IsCls(after, 'B')) SetCls(after, 'b');
        rebuildNow();
      }
      return true;
    // rule 21 "[(:;^j*]VbV" -> ".f-"
    case 26:
      if (Has(S1, src::kNoInfinitive) && Has(S1, src::kImperative) && Gb(S1, kAgrPerson) == 0) {
        E->agr[kAgrAspect] = 1;
        E->agr[kAgrPerson] = 1;
        E->agr[kAgrNumber] = 1;
        E->agr[kAgrTense] = 2;
        return false;
      }
      return true;
    // rule 99 "U<KkD,>V"
    case 27:
      // Must not, should not: a rule against doing something at all, the
      // imperfective (не должны открывать). Could not, cannot: one act that
      // failed, the perfective (не мог открыть).
      if (Has(S, src::kNegation) && IsWord(S, "can") == 0 && IsWord(S, "could") == 0 && IsWord(S, "cannot") == 0)
        E->agr[kAgrAspect] = 0;
      else if (EntryCls(E) == 'V' && !Has(E, src::kNotPerfective) && Marker(E) != kMarkI)
        E->agr[kAgrAspect] = 1;
      return true;
    // rule 52 "V<PFNM,>C<D>E"
    case 28:
      if (EntryCls(S) == 'E' && S->agr[kAgrPassive] == 0) {
        SetCls(E, 'V');
        E->old_cls = 'V';
        E->agr[kAgrPassive] = 0;
        rebuildNow();
      }
      return true;
    // rule 22 "[|(:;j*]<PKDd,C>[VX]"
    case 29:
    // rule 23 "fV"
    case 30: {
      const unsigned person = Get(E, src::kPerson);
      bool settle;
      if (row.action == 29) {
        if (E->agr[kAgrPerson] == 0 && person != 0) {
          E->agr[kAgrPerson] = static_cast<unsigned char>(person);
          return true;
        }
        settle = (EntryCls(E) != 'E' && E->agr[kAgrPerson] == 0 && person == 0) || Has(E, src::kImperative);
      } else {
        settle = Has(S, src::kImperative);
      }
      if (settle) {
        // Rule 22 also asks that the word before is no K.
        const bool notAfterK = row.action == 30 || !IsCls(E1, 'K');
        if (notAfterK && !Has(E, src::kNotPerfective) && !Has(E, src::kImperfectiveOnly)) E->agr[kAgrAspect] = 1;
        E->agr[kAgrFlags] |= kFlImperative;
        E->agr[kAgrNumber] = 1;
        // An instruction, a sentence with its stop, is told to the reader
        // (Сохраните файл.); a label, a line without one, names the action
        // (Сохранить файл).
        if (IsInstruction(sentence_mark) || TellsItsPurpose(E)) E->agr[kAgrPerson] = 2;
        if (Command(E) && Marker(E) == kMarkI) E->feat = 0;
        // Do not + command: the negation joins the verb, which asks the
        // generator for the prohibition's imperfective (Не закрывайте окно).
        const bool negated = IsCls(E1, 'K') && E1->tran != nullptr && std::strncmp(E1->tran, "не"_w1251, 2) == 0 &&
                             (E1->tran[2] == '\0' || E1->tran[2] == ';' || (E1->tran[2] >= 'A' && E1->tran[2] <= 'Z'));
        if (E->agr[kAgrPerson] == 2 && negated && E->prefix_tran[0] == '\0') {
          std::snprintf(E->prefix_tran, sizeof E->prefix_tran, "%s", "не "_w1251);
          SetTranslation(E1, "");
        }
      }
      return true;
    }
    // rule 37 "[SR]<dDK>v" -> "M"
    case 31:
      if (Has(E, src::kFlagSmallS)) S->agr[kAgrCase] = static_cast<unsigned char>(Get(E, src::kGovernedCases));
      m.stop = true;
      return false;
    // rule 24 "vV"
    case 32:
      if (Has(S, src::kComparative)) E->agr[kAgrAspect] = 1;
      m.stop = true;
      return true;
    // rule 83 "s[NWI#R]<KD>[UVXY]"
    case 35:
      Set(E, src::kTransitive);
      if (Marker(S) == kMarkY) E->agr[kAgrTense] = 1;
      return true;
    // rule 69 "J<ryV>NR"
    case 36:
      E->grp_cls = 'R';
      m.stop = true;
      return true;
    // rule 70 "NMv<P>[UVXY]"
    case 38:
      insertBefore('L', kWhich, s + 1);
      m.stop = true;
      return true;
    // rule 71 "[sJ*VX][PWN]R[UVY]"
    case 39:
      if (IsCls(S1, 'P') && S1->head == nullptr) return true;
      [[fallthrough]];
    // rules 73 "V[NP]<P>[ГR]", 74 "N<w>m"
    case 41: {
      // No relative clause in a question, after a clause mark, or where
      // the group already stands for one.
      if (E->grp_cls == 'R' || sentence_mark == '?' || OwnCls(S1) == 'Q') {
        m.resume = s;
        return true;
      }
      insertBefore('L', kWhich, row.action == 39 ? e - 1 : e);
      m.stop = true;
      return true;
    }
    // rule 72 "PRY*"
    case 40:
      insertBefore('L', kWhich, e - 2);
      m.stop = true;
      return true;
    // rules 75 "[VXY]N[N#][UVXY]", 78 "[VXY]N(<$>)[N#][UVXY]"
    case 42:
      if (OwnCls(S1) == 'Q') {
        Set(E, src::kTransitive);
      } else {
        in_word* w = SaysThat(S) ? insertBefore('s', kThat, e - 1) : insertBefore('L', kWhich, e - 1);
        if (w != nullptr) w->agr[kAgrCase] = kCaseBitDative;
        Set(S, src::kTransitive);
      }
      m.stop = true;
      return true;
    // rules 79 "[VEeFGg][WNRЙ]<KD>[UVXY^]", 80 "V[WNRЙ](<$>)[UVXY^]"
    case 43: {
      const in_word* next = NextInQueue(S);
      if (SaysThat(S) && next != nullptr && OwnCls(next) != 'Q' && OwnCls(next) != "х"_c1251) {
        insertBefore('s', kThat, s + 1);
        Set(S, src::kTransitive);
      }
      m.stop = true;
      return true;
    }
    // rule 82 "[VeEFGg]s[NWIЙ#RMr]<KD>[UVXYxy]"
    case 44:
      S->feat = static_cast<char>(kMarkY);
      if (Has(S, src::kPurposeClause) && S1 != nullptr) {
        SetTranslation(S1, ", чтобы"_w1251);
        E->agr[kAgrTense] = 1;
      }
      if (Has(S, src::kFlagSmallA) && S1 != nullptr) {
        SetTranslation(S1, "как"_w1251);
        E->agr[kAgrTense] = 1;
      }
      if (Has(S, src::kFlagSmallO) && Has(S, src::kThatClause) && !Has(S, src::kFlagSmallA) && !IsCls(E, 'X') &&
          E->agr[kAgrTense] == 0) {
        E->agr[kAgrTense] = 2;
        E->agr[kAgrAspect] = 1;
      }
      m.stop = true;
      return true;
    // rules 90 "[UV]<b>V", 91 "V<N>bV"
    case 45:
      if (Has(S, src::kTransitive)) Set(E, src::kTransitive);
      if (Has(S, src::kFlagT)) E->agr[kAgrAspect] = 1;
      E->agr[kAgrPerson] = 0;
      return true;
    // rule 53 "V<P>*"
    case 46:
      if (sentence_mark == '?' || sentence_mark == ':') Set(v.At(v.LastOfClass(e, s, 'V', -1)), src::kTransitive);
      return true;
    // rule 58 "VN"
    case 47:
      if (Has(S, src::kGerund) && IsCls(E->head, 'N') && Has(E->head, sem::kAction))
        S->feat = static_cast<char>("г"_c1251);
      return true;
    // rule 85 "ЛNRV"
    case 48:
      Set(E, src::kTransitive);
      return true;
    // rules 87 "ГV", 88 "[pL][NWIORS]<IKU>V", 89 "VN<P>[,C]V"
    case 49:
      if (!(IsCls(S, 'L') && s > 1 && IsCls(v.At(s - 1), 'p'))) Set(E, src::kTransitive);
      return true;
    // rules 92 "V<dDAK,ху>[*Bp|-j;XgGc]", 93 "V<dDK>J"
    case 50: {
      const unsigned char flags = S->agr[kAgrFlags];
      // A label's opening verb names an action on something the interface
      // shows (Filter, Group by type: Отфильтровать, Сгруппировать по
      // типу), not an action turned back on itself.
      // So is the second of two joined by "and" (Save and close: Сохранить и
      // закрыть, not закрыться).
      const bool secondOfTwo = s == 3 && IsCls(v.At(1), 'V') && IsWord(v.At(2), "and") != 0;
      const bool labelVerb = (s == 1 || secondOfTwo) && !IsInstruction(sentence_mark);
      if (!labelVerb && !Has(S, src::kTransitive) && !Has(S, src::kPassive) && !Has(E, src::kFlagL) && !Has(E, src::kQualitative) &&
          !Has(E, src::kTransitive) && (!Has(S, src::kDativeObject) || Has(S, src::kCaseNotByRole)) &&
          !Has(S, src::kIntransitive) && (flags == 0 || (flags & 0x0E) != 0) && Mark(S) != 'w' && !Command(S))
        S->feat = static_cast<char>(kMarkI);
      return true;
    }
    // rule 94 "*V,V"
    case 52:
      if (S1 != nullptr && S1->agr[kAgrPerson] == 0) S1->feat = static_cast<char>(kMarkI);
      return true;
    // rule 97 "~Uk<DWNRSMP>[xXYVUГGgEe]"
    case 53:
    // rule 100 "[XYVU]k"
    case 54: {
      in_word* w = row.action == 53 ? E : S;
      PrependPreText(w, kNot);
      if (w->agr[kAgrTense] == 1) w->agr[kAgrAspect] = 0;
      return true;
    }
    // rule 96 "[XГ]<KD>d"
    case 55:
      if (Has(E, src::kFlagBefore)) {
        SetCls(E, 'A');
        rebuildNow();
      }
      return true;
    // rule 101 "[Bb]V"
    case 56:
      if (IsCls(S, 'b') && S->agr[kAgrCase] != 0 && EntryCls(S) != 'p') SetTranslation(S, "");
      E->agr[kAgrPerson] = 0;
      E->agr[kAgrNumber] = 0;
      E->agr[kAgrTense] = 0;
      return true;
    // rule 86 "[AD][Bb]V"
    case 58:
      if (EntryCls(S) == 'd') Set(E, src::kTransitive);
      return true;
    // rule 59 "D[RNB][VUY]"
    case 59:
      if (Has(S, src::kQualitative)) {
        SetCls(S, 'J');
        E->agr[kAgrFlags] |= kFlQuestion;
        if (IsCls(S1, 'B')) SetCls(S1, 'b');
        rebuildNow();
      }
      return true;
    // rule 66 "`if`[NR]`were`"
    case 61:
      Set(S, src::kSubjunctive);
      S->agr[kAgrFlags] = kFlConditional;
      E->agr[kAgrNumber] = 0;
      E->agr[kAgrPerson] = 0;
      return true;
    // rule 119 "NXA"
    case 62:
      if (S->grp_cls == 'k' && Has(E, src::kQualitative)) E->feat = '1';
      return true;
    // rule 107 "F"
    case 63:
      S->agr[kAgrAspect] = 0;
      S->agr[kAgrTense] = 0;
      if (Has(S, src::kPassive)) S->agr[kAgrPassive] = 1;
      if (Has(S, src::kTransitive)) {
        Set(S, src::kNoPassive);
        S->agr[kAgrPassive] = 0;
      }
      m.resume = s + 1;
      return true;
    // rule 106 "[Ee]"
    case 64:
      if ((!Has(S, sem::kFlagSmallA) || !Has(S, sem::kFlag3)) && EntryCls(S) != "Г"_c1251) {
        if (IsCls(S, 'e')) {
          S->entry_cls = S->cls = S->old_cls = 'E';
          rebuildNow();
        }
        if (!Has(S, src::kShortForm)) {
          S->agr[kAgrAspect] = 1;
          S->agr[kAgrTense] = 1;
          S->agr[kAgrPassive] = 1;
          // A participle of a transitive verb with no object of its own
          // tells what was done to its noun (Data copied to clipboard:
          // скопированные), not what the noun did (копировавшие).
          const in_word* next = v.After(s);
          const bool object = next != nullptr && std::strchr("NTAMn", next->cls) != nullptr;
          if (!Has(S, src::kTransitive) || (EntryCls(S) == 'E' && !object)) {
            Set(S, src::kPassive);
          } else {
            Set(S, src::kNoPassive);
            S->agr[kAgrPassive] = 0;
          }
        }
      } else {
        SetCls(S, 'A');
        rebuildNow();
      }
      m.resume = s + 1;
      return true;
    // rule 95 "bV<DNP>Xd*"
    case 65:
      if (E1 != nullptr) {
        SetCls(E1, 'D');
        rebuildNow();
      }
      return true;
    // rule 81 "V<K>V"
    case 66:
      if (SaysThat(S) && Has(S, src::kFlagH)) insertBefore('s', kThat, s + 1);
      m.stop = true;
      return true;
    // rule 102 "VD"
    case 67:
      if (EntryCls(S) == 'E' && S->agr[kAgrPassive] == 0 && S->agr[kAgrFlags] == 0) {
        if (Has(E, src::kNotPerfective))
          S->agr[kAgrAspect] = 0;
        else if (Has(E, src::kPerfectiveAfter))
          S->agr[kAgrAspect] = 1;
      }
      if (Has(S, src::kFlagSmallW) && Has(E, src::kQualitative)) {
        SetCls(E, kDeleted);
        rebuildNow();
      }
      return true;
    // rule 103 "[VG]MAB"
    case 68:
      if (Has(S1, src::kFlagSmallN)) {
        SetCls(S1, kDeleted);
        rebuildNow();
      }
      return true;
    // rule 98 "UK"
    case 69:
      Set(S, src::kNotPerfective);
      Set(S, src::kNegation);
      return true;
    // rule 34 "P,W"
    case 70: {
      in_word* w = v.At(v.FirstOfClass(s, e - 2, '*', e - 1));
      if ((IsCls(w, ',') || IsCls(w, 'C')) && w->subkind != '=') {
        SetCls(w, '&');
        rebuildNow();
      }
      return true;
    }
    // rule 109 "V[VYxXU]"
    case 71:
      if (E->id == 0 && !Has(S, src::kGerund) && !Has(S, src::kNoInfinitive) && EntryCls(S) != 'x')
        insertBefore(kEmptyWord, ",", e);
      return true;
    // rules 76 "s<UN>VN<CBbV>N[UVXYx]", 77 "L<U>V<PNM>[UVXYx]", 108 "FN[UVXYx]"
    case 72:
      insertBefore(kEmptyWord, "", e);
      return true;
    // rule 19 "N~<V>г"
    case 73:
      for (int k = s + 1; k <= e - 1; ++k) {
        in_word* w = v.At(k);
        if (IsCls(w, kEmptyWord)) break;
        if (IsCls(w, 'E')) SetCls(w, 'e');
      }
      rebuildNow();
      return true;
    // rule 105 "[FEe][PbB]"
    case 74:
      if (!Has(S, src::kShortForm) && EntryCls(S) != "Г"_c1251 && Has(E, src::kPassive)) {
        SetCls(S, 'F');
        S->agr[kAgrTense] = 0;
        S->agr[kAgrAspect] = 0;
        Set(S, src::kPassive);
        rebuildNow();
      }
      return true;
    // rules 14 "*BVN<P>R[UV]", 15 "*JN<DK>VPDV", 16 "*PgRU"
    case 75:
    // rule 17 "VP<P>N[xXYUV]"
    case 76:
      insertBefore(row.action == 75 ? 'j' : ';', ",", e - 1);
      m.stop = true;
      return true;
    // rule 114 "~[Bb]V<$>j[NR]V"
    case 77:
      if (EntryCls(E) == 'e') E->agr[kAgrTense] = Gb(S1, kAgrTense);
      return true;
    // rule 56 "PP"
    case 78:
      if (Mark(S) == 0 && Marker(S) == 0 && Mark(E) == 0 && Marker(E) == 0 && src::PrepositionLetter(S) == "д"_c1251 &&
          src::PrepositionLetter(E) == "а"_c1251) {
        S->agr[kAgrCase] = kCaseBitGenitive;
        E->agr[kAgrCase] = kCaseBitGenitive;
        S->mark = 'P';
        E->mark = 'P';
        SetTranslation(S, "от"_w1251);
        SetTranslation(E, "до"_w1251);
      }
      return true;
    // rule 115 "`if`Б<$>V"
    case 80:
      if (S1 != nullptr) {
        if (E->agr[kAgrTense] == 1) S1->agr[kAgrTense] = 1;
        SetTranslation(S1, "быть"_w1251);
      }
      return true;
    // rule 116 "J<$>j<$>V"
    case 82:
      if (Has(S, src::kPast) && E->agr[kAgrTense] == 1) E->agr[kAgrAspect] = 1;
      return true;
    // rule 104 "[*:;J][NЙ]FN"
    case 84: {
      // The participle found goes back to the gerund it came from, unless
      // the analysis read it as describing its noun (A file containing the
      // data: Файл, содержащий данные).
      in_word* f = v.At(v.FirstOfClass(s + 2, e - 1, 'F', e));
      if (EntryCls(f) == 'G' && f->agr[kAgrPassive] == 0 &&
          (f->agr[kAgrFlags] & zq::kFlAttribute) == 0) {
        SetCls(f, 'G');
        rebuildNow();
      }
      return true;
    }
    // rule 60 "J~<|JQ>[VUXYxy]"
    case 87:
      SettleClauseVerb(s, e);
      return true;
    // rule 61 "J~<|JQ>Г"
    case 88:
      if (Has(S, src::kNegation)) PrependPreText(E, kNot);
      return true;
    // rule 117 "[GEV]<NP>[dD]"
    case 90:
      if (Has(S, sem::kDirection) && Has(E, sem::kDirection))
        E->feat = static_cast<char>("д"_c1251);
      else if (Has(S, src::kAnimate) && Has(E, src::kAnimate))
        E->feat = static_cast<char>("А"_c1251);
      else if (Has(S, sem::kFlag1) && Has(E, sem::kFlag1))
        E->feat = '1';
      else if (Has(S, sem::kFlag2) && Has(E, sem::kFlag2))
        E->feat = '2';
      if (IsCls(E, 'd')) {
        SetCls(E, 'D');
        rebuildNow();
      }
      return true;
    // rule 118 "K<$>D"
    case 91:
      if (Has(E, sem::kPlace)) E->feat = static_cast<char>("н"_c1251);
      return true;
    // rule 7 "x<KkdDl,>X"
    case 92:
      SetCls(S, kDeleted);
      E->agr[kAgrTense] = 2;
      rebuildNow();
      return true;
    // rule 120 "`call`M~N"
    case 93:
      S->feat = '1';
      return true;
    // rule 84 "[QqL][RNЙW][UVXY]<$>П"
    case 95:
      if (IsCls(S, 'L')) {
        SetCls(E, 'p');
      } else {
        SetCls(S, 'M');
        SetCls(E, 'P');
      }
      word_count = MoveWordBlock(queue, words, cls_string, s, e, 1);
      m.stop = true;
      return true;
    // rule 0 "R<dDx>Y[SHINЙ]"
    case 97:
      if (IsCls(S1, 'x') && !Has(S1, src::kSubjunctive) && E1 != nullptr) {
        SetCls(S1, kDeleted);
        E1->agr[kAgrTense] = 2;
        E1->agr[kAgrPerson] = 3;
      }
      SetCls(S, 'r');
      if (E1 != nullptr) E1->cls = E1->agr[kAgrTense] == 0 ? 'y' : 'x';
      rebuildNow();
      return true;
    // rule 1 "rDy"
    case 98:
      if (Has(E1, src::kNegation) || EntryCls(E1) == 'K') {
        SetCls(E, 'f');
        SetCls(E1, kDeleted);
      }
      rebuildNow();
      return true;
    // rule 2 "rDx"
    case 99:
      if (Has(E1, src::kNegation) || EntryCls(E1) == 'K') Set(E, src::kFlagSmallN);
      return true;
    default:
      return false;
  }
}
