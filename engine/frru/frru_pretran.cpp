// French to Russian pre-transfer: the analysed sentence is turned towards
// Russian in four rule tables. Table 1, over the words, drops what Russian
// does not say (the reflexive or object pronoun before certain verbs, a
// repeated preposition, a preposition before a verb), marks the comparison
// words "plus", "moins" and "aussi" and fixes agreement bytes. Table 2,
// over the noun groups, puts an adjective that follows its noun in front of
// it. A question is then corrected (frru_syntcorr.cpp) over the phrase
// groups, and table 3 gives the commas between clauses the classes ';' and
// '&' by what stands around them and settles the verb pairs of "faire" and
// "laisser". Table 4, over the words again, sets the translation markers
// the generator reads and writes the possessive "свой".
//
// Names in the cases as in the first analysis (frru_synt.cpp): s, e, s1,
// e1; a name outside the sentence is null and fails every test.

#include "common/cp_literal.h"
#include "common/char_class.h"
#include "common/graminfo.h"
#include "common/misc.h"
#include "common/word_queue.h"
#include "engine/frru/frru_parser.h"
#include "engine/lookup/class_letters.h"
#include "engine/frru/frru_actions.h"
#include "engine/frru/frru_tables.h"
#include "engine/rules/parser_base.h"

using namespace zq::frru;
using namespace zq::literals;

namespace {

constexpr unsigned char kDeleted = zq::cls::kDeleted;
constexpr unsigned char kCyrYu = "ю"_c1251;   // a pronoun that repeats its subject
constexpr unsigned char kCyrEm = "М"_c1251;   // marker: the pronoun's own form
constexpr unsigned char kCyrBe = "б"_c1251;   // marker: the causative verb
constexpr unsigned char kCyrTe = "Т"_c1251;   // marker: a time preposition
// A comma that the first analysis keeps inside a clause.
constexpr char kInnerComma = '=';

bool IsCommaOrConj(const in_word* w) { return Is(w, ',') || Is(w, 'C'); }

// The first word of a sentence has its capital from its place: when another
// word is put in front of it ("Propriétés vidéo" becomes "видео свойства"),
// the capital goes with the place, not with the word. A name keeps its own.
void DropPlaceCapital(in_word* w) {
  if (w == nullptr || Is(w, zq::cls::kUnknownCapital) || Has(w, src::kProperNoun) || Has(w, sem::kName) ||
      Has(w, sem::kGeography))
    return;
  const auto first = static_cast<unsigned char>(w->text[0]);
  const auto second = static_cast<unsigned char>(w->text[1]);
  if (first != 0 && isansiupper(first) && second != 0 && isansilower(second))
    w->text[0] = static_cast<char>(toansilower(first));
}

// A name written in Latin letters that is a noun of its own (URI, CSS,
// RGBA, MakerNote): capitals after its first letter, or any capital past
// the sentence's first word, where the capital is the word's own.
bool NamesAThing(const in_word* w, bool first) {
  const bool unknown = Is(w, zq::cls::kUnknownCapital) && w->entry_cls == 'N';
  if (!unknown && !Is(w, '#') && !Is(w, 'N')) return false;
  for (const char* c = w->text + 1; *c != 0; ++c)
    if (isansiupper(static_cast<unsigned char>(*c))) return isansiupper(static_cast<unsigned char>(w->text[0]));
  return unknown && !first;
}

}  // namespace

// An adjective after a name in Latin letters that heads its noun group
// (un URI valide, le CSS personnalisé) goes in front of it as after any
// noun (допустимый URI, пользовательский CSS): the name reads as a noun
// from here on, so that the adjective agrees with it. A participle with
// its agent or object after it stays behind (GFile utilisé par…). True
// when it changed the sentence.
bool CFrRuParser::FrReadNameAsNoun() {
  bool changed = false;
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* name = words[i];
    const in_word* a = words[i + 1];
    const in_word* before = words[i - 1];
    if (name == nullptr || a == nullptr || before == nullptr || !Is(a, 'A') || !NamesAThing(name, i == 1) ||
        Is(before, zq::cls::kUnknownCapital))
      continue;
    const in_word* after = i + 2 < word_count ? words[i + 2] : nullptr;
    if (after != nullptr && ClsIn(after, "NЙ"_w1251)) continue;
    if (EntryIs(a, 'E') && after != nullptr && ClsIn(after, "PTN")) continue;
    // A line in capitals throughout keeps its order.
    if (a->text[0] != 0 && isansiupper(static_cast<unsigned char>(a->text[1]))) continue;
    if (Is(before, 'N')) {
      // The name after a noun says which one it is (le fichier PDF
      // sélectionné, le dossier GNOME personnel): the adjective is the
      // noun's and goes in front of it (выбранный файл PDF).
      if (i - 1 == 1) DropPlaceCapital(words[i - 1]);
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(i - 1), static_cast<short>(i + 1), 1);
      ++i;
    } else if (Is(name, zq::cls::kUnknownCapital)) {
      SetClass(name, 'N');
      name->old_cls = 'N';
    } else {
      // An abbreviation keeps its class, before which the adjective agrees.
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(i), static_cast<short>(i + 1), 1);
      ++i;
    }
    changed = true;
  }
  return changed;
}

short CFrRuParser::PreTransfer() {
  if (queue == nullptr || cls_string == nullptr) return 1;
  RebuildSentence();
  static const RuleRowIndex& kIndex1 = zq::rules::CompiledRowIndex<kPreTran1Rows>();
  RunRuleTable(kPreTran1Rows, {.index = &kIndex1}, [this](const RuleRow& r, RuleMatch& m) { return FrPreTran1Case(r, m); });
  if (rebuild) RebuildSentence();

  if (FrReadNameAsNoun()) RebuildSentence();
  // Table 2 over the noun groups: nothing is rebuilt between its rules, so
  // a deletion waits for the next move or for the ungrouping.
  word_count = GroupNouns(queue, words, cls_string);
  for (const RuleRow& row : kPreTran2Rows) {
    for (short i = 0; i < word_count - 1;) {
      const short end = MatchRow(words, cls_string, i, word_count, row);
      if (end == 0) {
        ++i;
        continue;
      }
      RuleMatch m{i, end, end};
      if (row.action == 0 || !FrPreTran2Case(row, m))
        ApplyReplacement(words, cls_string, i, end, row.pattern, row.replacement);
      i = static_cast<short>(m.resume >= i ? m.resume + 1 : i + 1);
    }
  }
  Ungroup();
  RebuildSentence();

  word_count = GroupWords(queue, words, cls_string);
  if (sentence_mark == '?') {
    SyntCorr();
    if (rebuild) RebuildSentence();
  }
  static const RuleRowIndex& kIndex3 = zq::rules::CompiledRowIndex<kPreTran3Rows>();
  RunRuleTable(kPreTran3Rows, {.index = &kIndex3}, [this](const RuleRow& r, RuleMatch& m) { return FrPreTran3Case(r, m); });
  if (rebuild) RebuildSentence();
  Ungroup();
  RebuildSentence();

  static const RuleRowIndex& kIndex4 = zq::rules::CompiledRowIndex<kPreTran4Rows>();
  RunRuleTable(kPreTran4Rows, {.index = &kIndex4}, [this](const RuleRow& r, RuleMatch& m) { return FrPreTran4Case(r, m); });
  if (rebuild) RebuildSentence();
  FrFrontOnly();
  FrFrontMannerAdverb();
  FrReadDegreeOfAdverb();
  return 1;
}

// "plus" before an adverb in -ment compares the manner, which Russian says
// with более as it does before an adjective (plus facilement: более легко,
// not больше легко); больше stays the amount (plus de fichiers).
void CFrRuParser::FrReadDegreeOfAdverb() {
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* degree = words[i];
    const in_word* adverb = words[i + 1];
    if (!Is(degree, 'a') || !Is(adverb, 'D') || !zq::AsciiEqualNoCase(degree->text, "plus")) continue;
    const std::size_t n = std::strlen(adverb->text);
    if (n < 6 || !zq::AsciiEqualNoCase(adverb->text + n - 4, "ment")) continue;
    SetTranslation(degree, "более"_w1251);
  }
}

// French puts an adverb in -ment after its verb and before the object
// (Recharger automatiquement le document, Vous pouvez désactiver
// temporairement ce module), Russian before the verb: Автоматически
// перезагрузить документ, Вы можете временно отключить этот модуль. An
// adverb at the end of the clause (Régler la luminosité automatiquement)
// may stay there; "notamment", "uniquement" and "seulement" point to what
// follows them (écouter uniquement l'élément: слушать только элемент).
void CFrRuParser::FrFrontMannerAdverb() {
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    if (!Is(words[i], 'V')) continue;
    int k = i + 1;
    while (k < word_count && k < kParserArraySize && Is(words[k], 'D')) {
      const char* text = words[k]->text;
      const std::size_t n = std::strlen(text);
      if (n < 6 || !zq::AsciiEqualNoCase(text + n - 4, "ment") || zq::AsciiEqualNoCase(text, "notamment") ||
          zq::AsciiEqualNoCase(text, "uniquement") || zq::AsciiEqualNoCase(text, "seulement"))
        break;
      ++k;
    }
    if (k == i + 1 || k >= word_count || k >= kParserArraySize || !ClsIn(words[k], "TANO")) continue;
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(i), static_cast<short>(i + 1),
                               static_cast<short>(k - i - 1));
    i = k;
  }
}

bool CFrRuParser::FrPreTran1Case(const RuleRow& row, RuleMatch& m) {
  const short sp = m.start;
  const short ep = m.end;
  in_word* s = FrAt(sp);
  in_word* e = FrAt(ep);
  in_word* s1 = FrAt(sp + 1);
  in_word* e1 = FrAt(ep - 1);
  if (s == nullptr || e == nullptr) return true;

  switch (row.action) {
    // rule 0 "RГ"
    case 1:
      if (Has(s, src::kFlagSmallN)) {
        SetClass(s, kDeleted);
        RebuildSentence();
      }
      return true;
    // rule 1 "SV"
    case 2:
      if (Has(s, src::kFlagSmallN) && Has(e, src::kAdverbReading)) {
        SetClass(s, kDeleted);
        SetClass(e, 'f');
        RebuildSentence();
      }
      return true;
    // rule 2 "IN"
    case 6:
      if (Gb(e, kAgrNumber) == 2) {
        SetGb(e, kAgrNumber, 1);
        Clear(e, src::kSingular);
        Clear(e, src::kPlural);
      }
      return true;
    // rule 3 "[,V]N"
    case 10:
      if (Has(e, src::kAdverbReading) && Has(e, sem::kTime) && Has(e, sem::kFlag1)) {
        SetClass(e, 'D');
        RebuildSentence();
      }
      return true;
    // rule 4 "CPV"
    case 12:
      if (Has(e1, src::kGovernsInfinitive) && GbZero(e, kAgrPerson)) {
        SetClass(e1, kDeleted);
        RebuildSentence();
      }
      return true;
    // rules 9 "T`plus`[AD]" -> " a", 11 "T`moins`[AD]" -> " a"
    case 15:
      // "le plus ancien": the superlative, which the generator writes with
      // самый in the adjective's own form (самый старый дублон).
      if (e1 != nullptr && zq::AsciiEqualNoCase(e1->text, "plus") && Is(e, 'A')) {
        e->mark = 'a';
        SetGb(e, kAgrTense, 2);
        SetClass(e1, kDeleted);
        if (Is(s, 'T')) SetClass(s, kDeleted);
        RebuildSentence();
        return true;
      }
      SetTranMarker(e1, '1');
      Set(e, src::kFullFormOnly);
      return false;
    // rule 12 "aA`de`"
    case 17:
      SetTranMarker(e, '1');
      return true;
    // rule 13 "V[,C]<D>E"
    case 30:
      m.resume = static_cast<short>(sp + 1);
      if (EntryIs(s, 'E')) {
        SetClass(e, 'V');
        SetEntry(e, 'E');
        RebuildSentence();
      }
      return true;
    // rule 14 "R[RM]"
    case 38:
      if (SameGb(s, e, kAgrPerson) && SameGb(s, e, kAgrNumber)) {
        SetClass(e, kCyrYu);
        RebuildSentence();
      }
      return true;
    // rule 15 "ю[VEGe]" -> " "
    case 40:
      SetTranMarker(e, kCyrEm);
      return false;
    // rule 16 "P<A>N<Aw>[&C]P"
    case 44:
      // The same preposition twice: only the first two letters are compared.
      if (TextLength(s) >= 2 && TextLength(e) >= 2 && s->text[0] == e->text[0] && s->text[1] == e->text[1]) {
        SetClass(e, kDeleted);
        RebuildSentence();
      }
      return true;
    // rule 17 "[XYVEGgp*]P[AON]"
    case 45:
      if (s1 != nullptr && !MarkIs(s1, 'w') && Has(s1, src::kFlagT)) {
        SetClass(s1, 'T');
        RebuildSentence();
      }
      return true;
    // rules 18 "[OPpEGgs]PT", 19 "[VXY]<dD>PT"
    case 46:
      if (e1 != nullptr && !MarkIs(e1, 'w') && Has(e1, src::kFlagT)) {
        SetClass(e1, kDeleted);
        RebuildSentence();
      }
      return true;
    default:
      return false;
  }
}

bool CFrRuParser::FrPreTran2Case(const RuleRow& row, RuleMatch& m) {
  const short sp = m.start;
  const short ep = m.end;
  if (FrAt(sp) == nullptr || FrAt(ep) == nullptr) return true;
  if (sp == 1 && (row.action == 4 || row.action == 5)) DropPlaceCapital(FrAt(sp));
  switch (row.action) {
    // rule 0 "N<ЙA>м"
    case 4:
      SetClass(FrAt(ep), 'O');
      word_count = MoveWordBlock(queue, words, cls_string, sp, ep, 1);
      return true;
    // rules 1 "WA", 2 "N<Й>A"
    case 5:
      // The adjective that follows its noun goes in front of it.
      word_count = MoveWordBlock(queue, words, cls_string, sp, ep, 1);
      return true;
    default:
      return false;
  }
}

bool CFrRuParser::FrPreTran3Case(const RuleRow& row, RuleMatch& m) {
  const short sp = m.start;
  const short ep = m.end;
  in_word* s = FrAt(sp);
  in_word* e = FrAt(ep);
  if (s == nullptr || e == nullptr) return true;

  // The walk of actions 60 and 61 over the commas and conjunctions of a
  // match, which stops at a sentence bound.
  auto walkCommas = [&](int from, bool clauseTest) {
    for (int k = from; k < ep - 1; ++k) {
      in_word* c = FrAt(k);
      if (c == nullptr || Is(c, '*')) break;
      if (!IsCommaOrConj(c) || c->subkind == kInnerComma) continue;
      if (!clauseTest) {
        if (!Is(FrAt(k - 1), 'V')) SetClass(c, '&');
      } else if (!ClsIn(FrAt(k + 1), "EGFgPpSJ") && !ClsIn(FrAt(k - 1), "EFVM")) {
        SetClass(c, '&');
      }
    }
    RebuildSentence();
  };

  switch (row.action) {
    // rule 4 "[VGe]P<M>V"
    case 6: {
      const short k = FrFirstOf(sp + 1, ep, 'P');
      in_word* wk = FrAt(k);
      if (Has(s, src::kGovernsInfinitive) && Has(wk, src::kGovernsInfinitive) && GbZero(e, kAgrPerson)) {
        SetClass(wk, 'b');
        SetTranMarker(s, kCyrBe);
        if (Is(s, 'V') && Has(s, src::kAdverbReading) && Has(s, src::kGovernsInfinitive)) {
          SetClass(s, 'D');
          TakeGb(e, s, kAgrPerson);
          TakeGb(e, s, kAgrNumber);
          SetGb(e, kAgrTense, 1);
          SetGb(e, kAgrAspect, 1);
          Set(e, src::kTransitive);
          if (wk != e) SetClass(wk, kDeleted);
        }
        RebuildSentence();
      }
      return true;
    }
    // rule 5 "[VGe]V"
    case 7:
      if (Is(s, 'V') && Has(s, src::kAdverbReading) && Has(s, src::kGovernsInfinitive)) {
        SetClass(s, 'D');
        TakeGb(e, s, kAgrPerson);
        TakeGb(e, s, kAgrNumber);
        SetGb(e, kAgrTense, 2);
        SetGb(e, kAgrAspect, 1);
        Set(e, src::kTransitive);
        RebuildSentence();
      } else {
        if (Has(s, src::kGovernsInfinitive) && Has(s, src::kNoInfinitive) && GbZero(e, kAgrPerson))
          SetTranMarker(s, kCyrBe);
        if (Has(s, src::kGovernsInfinitive) && GbZero(e, kAgrPerson)) SetGb(e, kAgrAspect, 1);
      }
      return true;
    // rule 7 "pRV" -> "J"
    case 22:
      if (Has(s, src::kPast)) SetGb(s, kAgrTense, 1);
      return false;
    // rule 8 "p[RV]"
    case 23:
      if (GbZero(e, kAgrPerson)) {
        SetClass(s, Has(s, src::kGovernsInfinitive) ? 'B' : 'J');
        RebuildSentence();
      }
      return true;
    // rules 9 "*P<NP&>,N<P>[UVXYEe]", 10 "*P<LRVDP>,N", 11 "*gN<PЙ>,[N#]<P>[UVXYEe]"
    case 51: {
      const short k = FrFirstOf(sp + 1, ep, ',');
      SetClass(FrAt(k), ';');
      RebuildSentence();
      return true;
    }
    // rules 26 "P<N#?AW,>C", 27 "[,C]<N#?AW,>C[VY]"
    case 60:
      walkCommas(sp, false);
      return true;
    // rules 18 "[PNE][,C]<C>[WN]<,C&ANWHPDd>[()LJjeGEFB;:p*]", 19 ")[,C]<,CANWHP>[eEFB*]", ... (8 rules)
    case 61:
      walkCommas(Is(s, 'N') || Is(s, 'P') ? sp + 1 : sp + 2, true);
      // The last entry of the match may start the next try.
      m.resume = static_cast<short>(ep - 1);
      return true;
    default:
      return false;
  }
}

bool CFrRuParser::FrPreTran4Case(const RuleRow& row, RuleMatch& m) {
  const short sp = m.start;
  const short ep = m.end;
  in_word* s = FrAt(sp);
  in_word* e = FrAt(ep);
  in_word* s1 = FrAt(sp + 1);
  if (s == nullptr || e == nullptr) return true;

  switch (row.action) {
    // rule 1 "PV" -> "NULL"
    case 1:
      if (Has(s, src::kGovernsInfinitive) && GbZero(e, kAgrPerson)) {
        SetClass(s, 'b');
        RebuildSentence();
      }
      return true;
    // rule 3 "KMV"
    case 4:
      ExchangeWords(words, cls_string, static_cast<short>(sp + 1), ep);
      return true;
    // rule 4 "[TOAP]N"
    case 10:
      if (Gb(e, kAgrNumber) == 2) {
        TakeGb(e, s, kAgrNumber);
        Clear(e, src::kSingular);
        Clear(e, src::kPlural);
      }
      return true;
    // rule 9 "p~[RL]" -> "P"
    case 17:
      return !GbSet(s, kAgrCase);
    // rule 11 "P[MЙ]"
    case 18:
      if (s->mark == 0) SetTranMarker(s, kCyrEm);
      return true;
    // rule 5 "R<$>V<$>O"
    case 19:
      // "son" after a first-person subject of the same clause: "свой".
      if (GbIs(s, kAgrPerson, 1) && GbIs(s, kAgrNumber, 0) && GbIs(e, kAgrPerson, 1)) SetTranslation(e, "свой"_w1251);
      return true;
    // rule 6 "TN`de`<A>N&"
    case 20:
      if (GbSet(s, kAgrNumber) && GbZero(s1, kAgrNumber)) SetGb(s1, kAgrNumber, 1);
      return true;
    // rule 7 "KMMV"
    case 32:
      word_count = MoveWordBlock(queue, words, cls_string, sp, static_cast<short>(ep - 2), 2);
      return true;
    // rule 8 "P<{}TAOdDIHi->N"
    case 45:
      if (Has(s, sem::kTime) && Has(e, sem::kTime) && !MarkIs(s, 'w')) SetTranMarker(s, kCyrTe);
      return true;
    // rule 13 "Pi" -> "@A"
    case 61:
      return !Has(e, src::kFlagT);
    // rule 15 "~NЙ"
    case 65:
      if (EntryIs(e, 'N')) {
        SetClass(e, 'N');
        SetLookupState(e, zq::kStateFixed);
        RebuildSentence();
      }
      return true;
    default:
      return false;
  }
}
