// The sentence relations out of Russian, over the parser's own phrase
// groups: English drops or moves a few function-word groups; German sets
// object cases and puts a separable verb prefix after its object; French
// elides articles and pronouns before vowels, sets the indefinite article
// and turns a question into "Est-ce que".

#include <cstring>

#include "common/char_class.h"
#include "common/word_queue.h"
#include "engine/fromru/fromru_actions.h"
#include "engine/groups/group_tables.h"
#include "engine/groups/relation_step.h"
#include "engine/lookup/class_letters.h"

using namespace zq::literals;
using namespace zq::groups;

namespace {

using Step = CParser::RelationStep;

// A head that is to vanish: it prints nothing, and with members it is
// dropped when the sentence is ungrouped.
void Vanish(in_word* h) {
  if (h == nullptr) return;
  h->old_cls = static_cast<char>(zq::cls::kDeleted);
  Step::EmptyTranslation(h);
}

bool BeginsWithVowel(const in_word* w) { return IsFrVowel(static_cast<unsigned char>(TextOf(w)[0])) != 0; }

// Whether the subject group is это, which points at a thing and names it
// after the copula (Это файл: Das ist eine Datei).
bool PointsAtThing(const in_word* g) {
  return g != nullptr && (zq::fromru::LemmaIs(g, "это"_w1251) || zq::fromru::LemmaIs(g->head, "это"_w1251));
}

// Whether the group has an adjective of its own (not a determiner):
// хороший друг. The adjective that opened the group is the group's word
// itself, under its old class.
bool Qualified(const in_word* g) {
  auto own = [](const in_word* m) {
    return (m->old_cls == 'A' || Cls(m) == 'A') && !zq::fromru::IsPossessiveOrDemonstrative(m) &&
           !zq::fromru::IsAll(m);
  };
  if (own(g)) return true;
  for (const in_word* m = g->grp_first; m != nullptr; m = m == g->grp_last ? nullptr : next_word(m))
    if (own(m)) return true;
  return false;
}

// Whether the analysis marked the group's noun as the dative object before
// a second one (the aspect byte of a noun: 2).
bool GivenTo(in_word* g) {
  if (Cls(g) == 'N' && g->agr[kAgrAspect] == 2) return true;
  for (in_word* m = g->grp_first; m != nullptr; m = m == g->grp_last ? nullptr : next_word(m))
    if (Cls(m) == 'N' && m->agr[kAgrAspect] == 2) return true;
  return false;
}

void SetPrefix(in_word* w, const char* text) { strncpy0(w->prefix_tran, text, sizeof w->prefix_tran - 1); }

}  // namespace

void CFromRuParser::RuEnSetRelations() {
  RebuildSentence();
  DropArticlesBeforeDeterminers(ArticleBeforeAll::kDrop);
  RelationStep s{*this, queue, groups, group_string, GroupPhrases(queue, groups, group_string)};
  if (s.n < 3) {
    Ungroup();
    return;
  }
  for (const RuleRow& row : kRuEnRelations) {
    for (short i = 1; i < group_count - 1; ++i) {
      const short e = MatchRow(groups, group_string, i, group_count, row);
      if (e == 0) continue;
      s.n = group_count;
      s.i = i;
      s.end = e;
      s.a = groups[i];
      s.b = groups[e];
      switch (row.action) {
        // rules 1 "AЧN", 2 "Ч[*,CJj]"
        case 5:
          Vanish(s.G(e - 1));
          break;
        // rule 3 "BDV"
        case 10:
          ExchangeWordBlocks(queue, groups, group_string, static_cast<short>(i + 1), e, 1);
          break;
        // rules 4 "Д[МN]", 5 "П[MN]"
        case 11:
          ExchangeWordBlocks(queue, groups, group_string, i, e, 1);
          break;
        // rules 6 "ПP", 7 "Ч[Pp]"
        case 15:
          if (s.b != nullptr) {
            strncpy0(s.b->tran_buf, TextOf(s.a), kTranBufMax);
            s.b->tran = s.b->tran_buf;
            Vanish(s.a);
            free_mm(s.b);
          }
          break;
        default:
          break;
      }
      i = e;
    }
  }
  Ungroup();
}

void CFromRuParser::RuDeSetRelations() {
  RebuildSentence();
  DropArticlesBeforeDeterminers(ArticleBeforeAll::kDropBeforePlural);
  RelationStep s{*this, queue, groups, group_string, GroupPhrases(queue, groups, group_string)};
  if (s.n < 3) {
    Ungroup();
    return;
  }
  for (s.i = 1; s.i < group_count - 1; ++s.i) {
    for (const RuleRow& row : kRuDeRelations1) {
      if (s.i >= group_count - 1) break;
      const short e = MatchRow(groups, group_string, s.i, group_count, row);
      if (e == 0) continue;
      s.n = group_count;
      s.end = e;
      in_word* A = s.a = groups[s.i];
      in_word* B = s.b = groups[e];
      bool move = true;
      switch (row.action) {
        // rule 1 "V<D>N"
        case 2:  // the object case from the verb
          if (!Has(B, sem::kSubject) && !Has(Key(B), sem::kSubject)) {
            // The noun the analysis found given to (дал другу книгу: dem
            // Freund) keeps the dative; the verb's own case goes to the
            // noun after it.
            in_word* key = Key(B);
            const unsigned char verbCase = A->agr[kAgrCase];
            if (GivenTo(B) && verbCase != kCaseBitDative) {
              key->agr[kAgrCase] = kCaseBitDative;
              if (e + 1 < group_count - 1 && (group_string[e + 1] == 'N' || group_string[e + 1] == 'W'))
                Key(groups[e + 1])->agr[kAgrCase] = verbCase;
            } else {
              key->agr[kAgrCase] = verbCase;
            }
          }
          break;
        // rule 2 "VP"
        case 3:  // a preposition of either case
          if ((B->agr[kAgrCase] & kCaseBitDative) != 0 && (B->agr[kAgrCase] & kCaseBitAccusative) != 0) {
            const bool dative =
                Has(A, ru::kReflexive) || Has(A, ru::kReflexiveOnly) || Get(B, ru::kCases) == kCaseBitPrepositional;
            B->agr[kAgrCase] = dative ? kCaseBitDative : kCaseBitAccusative;
          }
          break;
        // rule 3 "X[WN]"
        case 5:
          if (B->old_cls == 'N' && !Has(B, ru::kFlagX)) Set(B, ru::kHasArticle);
          // Это важный файл: a thing named after the copula is one of its
          // kind, with the indefinite article (Das ist eine wichtige Datei,
          // Er ist ein guter Freund); a bare noun after a person is a
          // trade (Er ist Lehrer). A plural, a name and a determined noun
          // take none.
          // The werden of a passive (Будет создан файл: Es wird eine Datei
          // erstellt) names no predicate: its noun is the subject.
          if (const in_word* x = Key(A); x != nullptr && x->tran != nullptr && x->tran[0] == 'w') {
            bool participle = false;
            for (const in_word* w = next_word(const_cast<in_word*>(x)); w != nullptr && !participle; w = next_word(w))
              participle = w->cls == 'E';
            if (participle) break;
          }
          if (in_word* noun = Key(B); Cls(noun) == 'N' && !Has(B, ru::kFlagX) && noun->agr[kAgrNumber] == 0 &&
                                      !Has(noun, ru::kUncountable) && !Has(noun, ru::kNoArticle) &&
                                      !isruansiupper(static_cast<unsigned char>(noun->text[0])) &&
                                      !zq::fromru::GroupHasDeterminer(B) &&
                                      (PointsAtThing(s.i > 1 ? groups[s.i - 1] : nullptr) || Qualified(B)))
            PutInFront(B, noun->agr[kAgrGender] == 2 ? "eine " : "ein ");
          break;
        // rule 4 "[WN]<K>V"
        case 6:
          if (!Has(A, sem::kObject) && !Has(Key(A), sem::kObject)) {
            move = false;
            break;
          }
          Key(A)->agr[kAgrCase] = B->agr[kAgrCase] != 0 ? B->agr[kAgrCase] : kCaseBitAccusative;
          s.Agree(A);
          break;
        // rule 5 "Y[NW]"
        case 28:
          // The Perfekt's objects as the verb's own (Ich habe dem Freund
          // einen Schlüssel gegeben): the one given to keeps the dative.
          if (GivenTo(B)) {
            Key(B)->agr[kAgrCase] = kCaseBitDative;
            if (e + 1 < group_count - 1 && (group_string[e + 1] == 'N' || group_string[e + 1] == 'W'))
              Key(groups[e + 1])->agr[kAgrCase] = kCaseBitAccusative;
          } else {
            Key(B)->agr[kAgrCase] = kCaseBitAccusative;
          }
          break;
        default:
          break;
      }
      if (move) s.i = e;
    }
    if (s.i < group_count) s.Agree(groups[s.i]);
  }
  for (const RuleRow& row : kRuDeRelations2) {
    for (short i = 0; i < group_count - 1; ++i) {
      const short e = MatchRow(groups, group_string, i, group_count, row);
      if (e == 0) continue;
      if (row.action == 2) {
        // The separable prefix of the verb's translation after its object.
        in_word* A = groups[i];
        if (A->tran_mark == 'z' && A->prefix_tran[0] != '\0') {
          if (in_word* prefix = enque_word(nullptr, static_cast<char>("п"_c1251), A->prefix_tran)) {
            A->prefix_tran[0] = '\0';
            prefix->state = zq::kStateFixed;
            InsertWordBefore(queue, groups, group_string, prefix, static_cast<short>(e + 1));
          }
        }
        i = e;
      }
    }
  }
  Ungroup();
}

void CFromRuParser::RuFrSetRelations() {
  RebuildSentence();
  DropArticlesBeforeDeterminers();
  RelationStep s{*this, queue, groups, group_string, GroupPhrases(queue, groups, group_string)};
  if (s.n < 3) {
    Ungroup();
    return;
  }
  for (s.i = 1; s.i < group_count - 1; ++s.i) {
    for (const RuleRow& row : kRuFrRelations1) {
      if (s.i >= group_count - 1) break;
      const short e = MatchRow(groups, group_string, s.i, group_count, row);
      if (e == 0) continue;
      s.n = group_count;
      s.end = e;
      in_word* A = s.a = groups[s.i];
      in_word* B = s.b = groups[e];
      switch (row.action) {
        // rule 1 "BV"
        case 1:  // de before a vowel
          if (TextOf(A)[0] == 'd' && BeginsWithVowel(B)) {
            Step::EmptyTranslation(A);
            SetPrefix(B, "d'");
          }
          break;
        // rule 2 "RY"
        case 2:  // je before a vowel
          if (std::strncmp(TextOf(A), "je", 2) == 0 && BeginsWithVowel(B)) {
            Step::EmptyTranslation(A);
            A->agr[kAgrPassive] = 1;
            SetPrefix(B, "J'");
          }
          break;
        // rule 3 "MV"
        case 3:  // me, te, se, le, la before a vowel
          if (A->agr[kAgrNumber] == 0 && TextOf(A)[0] != '\0' && (TextOf(A)[1] == 'e' || TextOf(A)[1] == 'a') &&
              BeginsWithVowel(B)) {
            char elided[kTranBufSize];
            strncpy0(elided, TextOf(A), kTranBufMax);
            elided[1] = '\'';
            PutInFront(B, elided);
            Step::EmptyTranslation(A);
          }
          break;
        // rule 4 "X[WN]"
        case 5:  // the indefinite article: none before a determiner (C'est mon fichier), nor
                 // before a bare noun after a person, a trade (Il est enseignant)
          if (B->old_cls == 'N' && !zq::fromru::GroupHasDeterminer(B) &&
              (PointsAtThing(s.i > 1 ? groups[s.i - 1] : nullptr) || Qualified(B)))
            PutInFront(B, B->agr[kAgrNumber] != 0 ? "des " : B->agr[kAgrGender] == 2 ? "une " : "un ");
          break;
        // rule 5 "N<D>X"
        case 10:
          if (B->entry_cls == 0) {
            B->agr[kAgrPerson] = 3;
            B->agr[kAgrNumber] = Key(A)->agr[kAgrNumber];
          }
          break;
        // no row of the table asks for it: two neighbouring groups change places
        case 11:
          ExchangeWordBlocks(queue, groups, group_string, s.i, e, 1);
          break;
        // rule 6 "E[NW]"
        case 15:
          if (Has(B, sem::kSubject)) TakeNumberGender(A, Key(B));
          break;
        default:
          break;
      }
      s.i = e;
    }
    if (s.i < group_count) s.Agree(groups[s.i]);
  }
  for (const RuleRow& row : kRuFrRelations2) {
    for (short i = 0; i < group_count - 1; ++i) {
      const short e = MatchRow(groups, group_string, i, group_count, row);
      if (e == 0 || row.action != 1 || sentence_mark != '?') continue;
      in_word* B = groups[e];
      if (TextOf(B)[0] == '\0' && B->agr[kAgrPassive] == 1) {
        Step::SetText(B, "Est-ce que");
      } else {
        SetPrefix(B, BeginsWithVowel(B) ? "qu'" : "que ");
        PutInFront(B, "Est-ce ");
      }
    }
  }
  Ungroup();
}
