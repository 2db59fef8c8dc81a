// Agreement inside one phrase group into Russian: which case, number,
// gender and person each word of the group takes, the case a preposition
// governs (and the Russian preposition it becomes), and a few fixed Russian
// words and endings. The rules match over the head and its members; the
// English and German versions share their actions but for a few.

#include <cctype>
#include <cstring>

#include "common/char_class.h"
#include "engine/core/word_lists.h"
#include "engine/groups/group_tables.h"
#include "engine/groups/relation_step.h"
#include "engine/lookup/class_letters.h"

using namespace zq::literals;
using namespace zq::groups;

struct CToRuParser::AgreementStep {
  CToRuParser& parser;
  QUE* members;
  in_word* head;
  in_word** list;  // the head at 0 and its members after it
  char* classes;   // their classes
  short count;     // entries of list
  short i = 0;     // the start of the match
  short e = 0;     // its last word
  bool resumeAtEnd = false;  // set by an action whose scan goes on at e

  in_word* At(int k) const { return k >= 0 && k < count ? list[k] : nullptr; }
  // The key noun of the group, or null.
  in_word* KeyNoun() const { return Cls(head->head) == 'N' ? head->head : nullptr; }
  // The list from the members alone: the head takes no part any more.
  void DropHead() {
    count = parser.RebuildWordArray(members, list, classes);
  }
};

short CToRuParser::RunGroupAgreement(QUE* members, in_word* head, const char* tableALetters,
                                     std::span<const RuleRow> tableA, std::span<const RuleRow> tableB,
                                     AgreementCases cases) {
  if (members == nullptr || head == nullptr || que_empty(members)) return 1;
  const unsigned char g = Cls(head);
  std::span<const RuleRow> table;
  if (In(g, tableALetters))
    table = tableA;
  else if (g == 'A' || g == 'O')
    table = tableB;
  else
    return 1;
  // The list has a view of its own; the sentence's word count and rebuild
  // flag are the sentence's again afterwards.
  const short savedCount = word_count;
  const short savedRebuild = rebuild;
  in_word* list[kParserArraySize];
  char classes[kParserClassSize];
  if (head->old_cls != 0) head->cls = head->old_cls;
  list[0] = head;
  classes[0] = head->cls;
  AgreementStep s{*this, members, head, list, classes,
                  static_cast<short>(RebuildWordArray(members, list + 1, classes + 1) + 1)};
  for (const RuleRow& row : table) {
    if (row.pattern == nullptr) break;
    // A group's last word is a word like the others (a sentence's is its
    // bound), so the scan starts there too.
    for (s.i = 0; s.i < s.count;) {
      short e = MatchRow(list, classes, s.i, s.count, row);
      if (e == 0) {
        ++s.i;
        continue;
      }
      s.e = e;
      s.resumeAtEnd = false;
      short at = s.i;
      cases(s, row.action);
      s.i = s.resumeAtEnd && s.e > at ? s.e : static_cast<short>(s.i + 1);
    }
  }
  head->old_cls = head->cls;
  head->cls = static_cast<char>(g);
  word_count = savedCount;
  rebuild = savedRebuild;
  return 1;
}

namespace {

using Step = CToRuParser::AgreementStep;

constexpr unsigned char kCap = zq::cls::kUnknownCapital;

bool AccusativeOrNone(const in_word* w) { return w->agr[kAgrCase] == 0 || w->agr[kAgrCase] == kCaseBitAccusative; }

// A number in digits whose last digit is 1 and whose last two are not 11.
bool EndsInOne(const in_word* w) {
  const std::size_t n = strnlen(w->text, kWordTextMax);
  if (n == 0) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (w->text[i] < '0' || w->text[i] > '9') return false;
  return w->text[n - 1] == '1' && !(n >= 2 && w->text[n - 2] == '1');
}

void SetText(in_word* w, const char* text) { CParser::RelationStep::SetText(w, text); }

// Appends an ending to the word as written, whole or not at all.
void AppendEnding(in_word* w, const char* ending) {
  std::size_t used = strnlen(w->text, kWordTextMax);
  std::size_t add = std::strlen(ending);
  if (used + add > kWordTextMax) return;
  std::memcpy(w->text + used, ending, add + 1);
  w->len = static_cast<short>(used + add);
}

// The ending of an ordinal written in digits, by the word it agrees with.
const char* OrdinalEnding(const in_word* w) {
  unsigned char gender = w->agr[kAgrGender], number = w->agr[kAgrNumber], cases = w->agr[kAgrCase];
  if (gender == 1 && number == 0) return cases == kCaseBitGenitive ? "-го"_w1251 : "-й"_w1251;
  if (gender == 2) {
    if (cases == kCaseBitAccusative) return "-ю"_w1251;
    if (cases == 0) return "-я"_w1251;
    return "-й"_w1251;
  }
  return "-е"_w1251;
}

// A preposition (w1) and the word it governs (w2): the case, and the
// Russian preposition that the place or the kind of w2 asks for.
void GovernCase(in_word* w1, in_word* w2, bool german) {
  const bool place = german ? Has(w2, ru::kGovernsInfinitive) : Has(w2, ru::kPrepositionNa);
  if ((In(static_cast<unsigned char>(w1->mark), "wmP") || w1->feat != 0) && !Has(w1, src::kCaseNotByRole)) {
    w2->agr[kAgrCase] = w1->agr[kAgrCase];
    return;
  }
  const unsigned char governed = w1->agr[kAgrCase];
  if ((governed == kCaseBitAccusative || governed == kCaseBitPrepositional) &&
      static_cast<unsigned char>(TextOf(w1)[0]) == "в"_c1251) {
    if (place) SetText(w1, "на"_w1251);
    w2->agr[kAgrCase] = w1->agr[kAgrCase];
    return;
  }
  const bool animate = Has(w2, ru::kAnimate) || Has(w2, src::kAnimate);
  if (zq::InList(w1, zq::EnList::preposition_from) && !Has(w1, src::kFlagSmallW) && !animate)
    SetText(w1, place ? "с"_w1251 : "из"_w1251);
  if (!animate) {
    const unsigned char kind = src::PrepositionLetter(w1);
    if ((governed == kCaseBitAccusative || governed == kCaseBitPrepositional) &&
        (kind == 0xE0 || kind == 0xE7 || kind == 0xE6 || kind == 0xE1))
      SetText(w1, place ? "на"_w1251 : "в"_w1251);
  } else if (src::PrepositionLetter(w1) == 0xE0) {
    w1->agr[kAgrCase] = kCaseBitDative;
    SetText(w1, w1->feat == 'D' ? "к"_w1251 : "");
  } else if (Has(w2, ru::kAnimate) && w1->agr[kAgrCase] == kCaseBitAccusative) {
    w1->agr[kAgrCase] = kCaseBitGenitive;
  }
  w2->agr[kAgrCase] = w1->agr[kAgrCase];
}

// The English words for the parts of an interface that a quoted title
// names (the “Save” button, the “Images” dialog, the “Memory” column).
bool NamesEnglishElement(const in_word* w) { return zq::InList(w, zq::EnList::interface_element); }

template <bool German>
void Agreement(Step& s, int action) {
  in_word* w1 = s.At(s.i);
  in_word* w2 = s.At(s.e);
  in_word* wn = s.At(s.i + 1);
  in_word* h = s.head;
  if (w1 == nullptr || w2 == nullptr) return;
  switch (action) {
    // en A 10 "I<TAO?#хH{}w>N"; de A 10 "I<TAO?#хH{}w>N"
    case 1:
      w1->agr[kAgrGender] = w2->agr[kAgrGender];
      if (AccusativeOrNone(w2)) {
        w2->agr[kAgrCase] = kCaseBitGenitive;
        w2->agr[kAgrNumber] = Has(w2, ru::kAdjectiveReading) ? 1 : w1->agr[kAgrNumber];
      } else {
        w2->agr[kAgrNumber] = 1;
      }
      break;
    // en A 4 "P<$>N", 5 "P<TA>{<IOA>N}N"; de A 4 "P<$>N", 5 "P<TA>{<IOA>N}N"
    case 2:
      GovernCase(w1, w2, German);
      break;
    // en A 12 "[IH][-&][IH]", 22 "N<w>A", 33 "[AO]<&aDwху>[OA]"; en B 1 "A<&KDw-a>[OA]", ... (7 rules)
    case 4:
      TakePersonNumberGender(w2, w1);
      w2->agr[kAgrCase] = w1->agr[kAgrCase];
      break;
    // en A 27 "[AO]<AO#H-х>[?#ЙNt]", 28 "[AO]~<PHIt>N"; en B 2 "O<&Dw->A", ... (6 rules)
    case 5:
      TakePersonNumberGender(w1, w2);
      w1->agr[kAgrCase] = w2->agr[kAgrCase];
      if (w1->cls == 'O' && w1->mark == 'h' && w1->entry_cls != 'h') {
        w1->entry_cls = 'h';
        AppendEnding(w1, OrdinalEnding(w1));
      }
      break;
    // en A 15 "N<AOD?w#ху>[NH#?]"; de A 15 "N<AOD?w#>[NH#?]", 16 "i<AOD?#х>N"
    case 6:
      // A title in quotes after the word that says what it is, a dialog, a
      // button or a column, is the interface's own name and stays as it is
      // written (the “Images” dialog: диалог «Изображения», not
      // «Изображений»).
      if constexpr (!German) {
        const in_word* before = s.At(s.e - 1);
        if (before != nullptr && static_cast<unsigned char>(before->cls) == "х"_c1251 && NamesEnglishElement(w1)) {
          w2->agr[kAgrCase] = kCaseBitNominative;
          break;
        }
        // So is a capitalised name written before the element in the
        // English (the File menu: меню Файл, not меню Файла).
        if (NamesEnglishElement(w1) && w2->pos < w1->pos && w2->pos > 0 &&
            std::isupper(static_cast<unsigned char>(w2->text[0])) != 0 && w2->mark != 'w') {
          w2->agr[kAgrCase] = kCaseBitNominative;
          break;
        }
      }
      if (static_cast<unsigned char>(w1->entry_cls) == kCap && static_cast<unsigned char>(w2->entry_cls) == kCap &&
          Has(w1, src::kAnimate) && Has(w2, src::kAnimate))
        w2->agr[kAgrCase] = w1->agr[kAgrCase];
      else if (!Has(w1, src::kFlagSmallW) ||
               (!Has(w2, src::kProperNoun) && static_cast<unsigned char>(w2->entry_cls) != kCap))
        w2->agr[kAgrCase] = kCaseBitGenitive;
      else
        w2->agr[kAgrCase] = w1->agr[kAgrCase];
      break;
    // en A 17 "NN[&({]<AOD#?х>N"; de A 17 "N<AO?#Nw{>[&(]<a-TAOD#?х>N"
    case 7:
      if constexpr (German) {
        bool withoutArticle = true;
        for (int k = s.i + 1; k <= s.e; ++k)
          if (Cls(s.At(k)) == 'T') withoutArticle = false;
        in_word* key = s.KeyNoun();
        if (h->grp_cls == 'w' && withoutArticle && w2->feat != 'p')
          w2->agr[kAgrCase] = w1->agr[kAgrCase];
        else
          w2->agr[kAgrCase] = key != nullptr ? key->agr[kAgrCase] : w1->agr[kAgrCase];
      } else {
        if (wn == nullptr) break;
        w2->agr[kAgrCase] = wn->agr[kAgrCase];
        Set(wn, src::kNotGerund);
      }
      s.resumeAtEnd = true;
      break;
    // en A 3 "P<$>[#Й?QS]"; de A 3 "P<$>[#?QOS]"
    case 8:
      if (src::PrepositionLetter(w1) == 0xE4 && w2->cls == '#') SetText(w1, "из"_w1251);
      w2->agr[kAgrCase] = w1->agr[kAgrCase];
      break;
    // en A 8 "QP<AO>N"; de A 8 "QP<AO>N"
    case 9:
      w1->agr[kAgrGender] = w2->agr[kAgrGender];
      break;
    // en A 19 "N&N", 20 "N<Й>[{&]~<T>N"; de A 18 "N[{&]N", 19 "N[{&]~<T>N"
    case 10:
      if constexpr (German) {
        in_word* key = s.KeyNoun();
        if (h->grp_cls == 'w' && w2->feat != 'p')
          w2->agr[kAgrCase] = w1->agr[kAgrCase];
        else
          w2->agr[kAgrCase] = key != nullptr ? key->agr[kAgrCase] : w1->agr[kAgrCase];
        s.resumeAtEnd = true;
      } else if (!Has(w1, src::kNotGerund)) {
        w2->agr[kAgrCase] = w1->agr[kAgrCase];
        s.resumeAtEnd = true;
      }
      break;
    // en A 31 "[IH]<T>[AO]"; de A 29 "[IH]<T>[AO]"
    case 11:
      w2->agr[kAgrNumber] = 1;
      if (AccusativeOrNone(w1)) {
        if (!(w1->agr[kAgrNumber] == 0 && w1->agr[kAgrGender] == 2)) w2->agr[kAgrCase] = kCaseBitGenitive;
      } else {
        w2->agr[kAgrCase] = w1->agr[kAgrCase];
      }
      break;
    // en A 9 "Q<AO?х>N"; de A 9 "Q<AO?х>N"
    case 12:
      TakeNumberGender(w1, w2);
      w1->agr[kAgrCase] = w2->agr[kAgrCase];
      break;
    // en A 23 "H<AOD(?#w)х>N", 24 "H{<IAO>N}<A>N"; de A 21 "H<AOD(?#)х>N", 22 "H{<IAO>N}<A>N"
    case 13:
      if (AccusativeOrNone(w1)) {
        w2->agr[kAgrNumber] = Has(w2, ru::kAdjectiveReading) ? 1 : w1->agr[kAgrNumber];
        w2->agr[kAgrCase] = kCaseBitGenitive;
      } else {
        w2->agr[kAgrCase] = w1->agr[kAgrCase];
        w2->agr[kAgrNumber] = 1;
      }
      break;
    // en A 34 "O&I"; de A 32 "O&I"
    case 14:
      w1->agr[kAgrNumber] = 0;
      w1->agr[kAgrGender] = w2->agr[kAgrGender];
      break;
    // en A 29 "M&<TAO>N"; de A 27 "M&<TAO>N"
    case 15:
      w1->agr[kAgrCase] = w2->agr[kAgrCase];
      break;
    // en A 26 "N<?#Hw{>&&<a-TAOD#?х>N"; de A 24 "N<?#Hw{>&&<a-TAOD#?х>N"
    case 16:
      if (h->old_cls == 'P')
        w2->agr[kAgrCase] = h->agr[kAgrCase];
      else if (in_word* key = s.KeyNoun())
        w2->agr[kAgrCase] = key->agr[kAgrCase];
      break;
    // en A 25 "N<wP{}#HaDK&>A"; de A 23 "N<wP{}#HaDK&>A"
    case 17: {
      in_word* from = s.KeyNoun() != nullptr ? s.KeyNoun() : w1;
      w2->agr[kAgrCase] = from->agr[kAgrCase];
      TakeNumberGender(w2, from);
      break;
    }
    // en A 11 "P<TAODNw{&$>[IH]"; de A 11 "P<TAODNw{&$>[IH]"
    case 18:
      w2->agr[kAgrCase] = w1->agr[kAgrCase];
      w2->agr[kAgrNumber] = 1;
      break;
    // en A 1 "IP<$>N"; de A 1 "IP<$>N"
    case 19:
      w1->agr[kAgrGender] = w2->agr[kAgrGender];
      if (wn != nullptr && wn->agr[kAgrAspect] != 0) SetText(wn, "из"_w1251);
      break;
    // en A 2 "[SO]P<$>N"; de A 2 "[SO]P<$>N"
    case 20:
      if (w1->mark != 'w') break;
      if constexpr (German) {
        w1->agr[kAgrNumber] = 0;
        w1->agr[kAgrGender] = w2->agr[kAgrGender];
        if (wn != nullptr) w2->agr[kAgrCase] = wn->agr[kAgrCase];
      } else {
        w1->agr[kAgrGender] = w2->agr[kAgrGender];
        w1->agr[kAgrCase] = w2->agr[kAgrCase];
        if (static_cast<unsigned char>(w2->entry_cls) == "Т"_c1251) w2->agr[kAgrNumber] = 1;
      }
      break;
    // en A 7 "O<A>N"; de A 7 "O<A>N"
    case 21:
      if (zq::InList(w1, zq::EnList::quantity_some) && Has(w2, ru::kCollectiveNoun)) {
        SetText(w1, zq::ListString(zq::RuList::small_quantity));
        w1->cls = 'i';
        w2->agr[kAgrCase] = kCaseBitGenitive;
        s.DropHead();
      }
      break;
    // en A 32 "[AO]<AO#ху>[HI]"; de A 30 "[AO]<AO#х>[HI]"
    case 22:
      w1->agr[kAgrCase] = w2->agr[kAgrCase];
      w1->agr[kAgrNumber] = 1;
      break;
    // en A 6 "[AO]<T>N"; de A 6 "[AO]<T>N"
    case 24:
      if (w2->agr[kAgrShort] == 0) break;
      w1->agr[kAgrNumber] = 1;
      w1->agr[kAgrCase] = w2->agr[kAgrCase];
      w2->agr[kAgrCase] = kCaseBitGenitive;
      w1->agr[kAgrGender] = w2->agr[kAgrGender];
      w2->cls = s.classes[s.e] = 'n';
      break;
    // en A 35 "n"; de A 33 "n"
    case 25:
      w2->cls = s.classes[s.e] = 'N';
      break;
    // en A 18 "Й<AO>N"
    case 23:
      if constexpr (German) {
        w2->agr[kAgrCase] = w1->agr[kAgrCase];
      } else {
        w2->agr[kAgrCase] = kCaseBitGenitive;
      }
      break;
    // en A 36 "N{=}"
    case 26:
      if constexpr (German) {
        w2->agr[kAgrCase] = w1->agr[kAgrCase];
      } else if (in_word* wp = s.At(s.e - 1); wp != nullptr && s.e - 1 > s.i) {
        // The word before the '=' becomes another instance of the noun.
        wp->cls = wp->entry_cls = s.classes[s.e - 1] = 'N';
        wp->kind = zq::kWordKind;
        SetText(wp, TextOf(w1));
        wp->agr[kAgrGender] = w1->agr[kAgrGender];
        wp->agr[kAgrCase] = w1->agr[kAgrCase];
        wp->paradigm = w1->paradigm;
        wp->gram = w1->gram;
        wp->agr[kAgrNumber] = 1;
      }
      break;
    // en A 16 "i<AOD?#ху>N"
    case 27:
      if constexpr (German) {
        w2->agr[kAgrCase] = w1->agr[kAgrCase];
      } else if (w2->agr[kAgrCase] == 0) {
        w2->agr[kAgrCase] = kCaseBitGenitive;
      } else {
        w1->agr[kAgrCase] = w2->agr[kAgrCase];
        w1->agr[kAgrGender] = w2->agr[kAgrGender];
      }
      break;
    default:
      w2->agr[kAgrCase] = w1->agr[kAgrCase];
      break;
  }
}

constexpr auto kTableALetters = zq::W1251<u8"#?BHILMNPQSUVWbit">;

// The Russian preposition for a French one (w1) before w2, and the case
// it gives w2: "dans", "au" and "en" of a place or direction become "на"
// or "в"; "à" before an animate word the dative (with "к" for a
// direction, else nothing).
void FrenchGovernCase(in_word* w1, in_word* w2) {
  if (w2->mark == 'f' && w2->agr[kAgrCase] != 0) return;
  const bool place = Has(w2, ru::kGovernsInfinitive);
  const unsigned char governed = w1->agr[kAgrCase];
  const bool accOrPrep = governed == kCaseBitAccusative || governed == kCaseBitPrepositional;
  if (w1->mark == 'w' && !Has(w1, src::kCaseNotByRole)) {
    w2->agr[kAgrCase] = governed;
    return;
  }
  if (accOrPrep && w1->feat == 0 && zq::InList(w1, zq::FrList::preposition_inside)) {
    SetText(w1, place ? "на"_w1251 : "в"_w1251);
    w2->agr[kAgrCase] = governed;
    return;
  }
  const bool animate = Has(w2, src::kAnimate) || Has(w2, ru::kAnimate);
  if (zq::InList(w1, zq::EnList::preposition_from) && !Has(w1, src::kFlagSmallW) && !animate)
    SetText(w1, place ? "с"_w1251 : "из"_w1251);
  if (!animate && !Has(w2, src::kProperNoun)) {
    if (w1->feat == 0 && accOrPrep && zq::InList(w1, zq::FrList::preposition_of_place))
      SetText(w1, place ? "на"_w1251 : "в"_w1251);
  } else if (zq::InList(w1, zq::FrList::preposition_a) && !Has(w2, sem::kGeography)) {
    w1->agr[kAgrCase] = kCaseBitDative;
    SetText(w1, w1->feat == 'D' ? "к"_w1251 : "");
  } else if (Has(w2, ru::kAnimate) && w1->agr[kAgrCase] == kCaseBitAccusative) {
    w1->agr[kAgrCase] = kCaseBitGenitive;
  }
  w2->agr[kAgrCase] = w1->agr[kAgrCase];
}

// "лет" for the years of a number that asks for the genitive plural; the
// word then has no paradigm of its own to inflect.
void Years(in_word* w) {
  SetText(w, zq::ListString(zq::RuList::years_counted));
  w->paradigm = kNoParadigm;
}

// A French word for an element of a program's interface, which its name
// written with a capital may follow.
bool NamesInterfaceElement(const in_word* w) { return zq::InList(w, zq::FrList::interface_element); }

void FrenchAgreement(Step& s, int action) {
  in_word* w1 = s.At(s.i);
  in_word* w2 = s.At(s.e);
  in_word* wn = s.At(s.i + 1);
  in_word* h = s.head;
  if (w1 == nullptr || w2 == nullptr) return;
  switch (action) {
    // A 21 "I<TAO?#"H{}>N"
    case 1:  // a number and the noun it counts
      if (zq::InList(w2, zq::FrList::noun_years)) {
        const unsigned char c = w1->agr[kAgrCase];
        if (c == kCaseBitGenitive) {
          Years(w2);
          w1->agr[kAgrNumber] = 1;
        } else if (c != kCaseBitDative && c != kCaseBitInstrumental && c != kCaseBitPrepositional &&
                   w1->agr[kAgrNumber] != 0) {
          Years(w2);
        }
        w2->agr[kAgrCase] = c == 0 ? kCaseBitGenitive : c;
        w2->agr[kAgrNumber] = 0;
      } else {
        w1->agr[kAgrGender] = w2->agr[kAgrGender];
        if (AccusativeOrNone(w1)) {
          w2->agr[kAgrNumber] = Has(w2, ru::kAdjectiveReading) ? 1 : w1->agr[kAgrNumber];
          w1->agr[kAgrNumber] = 1;
          w2->agr[kAgrCase] = kCaseBitGenitive;
        } else {
          w2->agr[kAgrCase] = w1->agr[kAgrCase];
          w1->agr[kAgrNumber] = w2->agr[kAgrNumber] = 1;
        }
      }
      break;
    // A 5 "P<$>N", 6 "P<TA>{<IOA>N}N"
    case 2:
      FrenchGovernCase(w1, w2);
      break;
    // A 25 "N&<AO>N"
    case 3:
      if (wn != nullptr && wn->entry_cls == 'C' && w1->entry_cls == 'G' && w2->entry_cls == 'G')
        w2->agr[kAgrCase] = w1->agr[kAgrCase];
      break;
    // A 27 "[AO]<AO#H-"'>[?#Nt]", 28 "[AO]~<PHIt>N", 33 "[AO]<AO#">[HI]"; B 2 "O<&D->A"
    case 5:  // an ordinal in digits: the ending goes on once, whatever matches again
      TakePersonNumberGender(w1, w2);
      w1->agr[kAgrCase] = w2->agr[kAgrCase];
      if (w1->cls == 'O' && w1->mark == 'h' && std::strchr(w1->text, '-') == nullptr)
        AppendEnding(w1, w1->agr[kAgrGender] == 1 ? "-й"_w1251 : w1->agr[kAgrGender] == 2 ? "-я"_w1251 : "-е"_w1251);
      break;
    // A 15 "N<AOD(?)w#'">[H#?]", 16 "N<AOD(?)w#'">N", 17 "i<AOD?#'">N"
    case 6:
      // The name of a menu, a tab or a button after the word that says what
      // it is stays as the interface writes it: через меню Фильтры, во
      // вкладке Общие, not меню Фильтров.
      if (NamesInterfaceElement(w1) && isansiupper(static_cast<unsigned char>(w2->text[0]))) {
        w2->agr[kAgrCase] = kCaseBitNominative;
        break;
      }
      w2->agr[kAgrCase] = w1->cls == 'N' && w1->mark == '=' ? w1->agr[kAgrCase] : kCaseBitGenitive;
      break;
    // A 18 "N<?#Hw{>&<-TAOD#?"'>N", 19 "N<w>(<AOD>N"
    case 7:
      if (h->grp_cls == 'w' && wn != nullptr && wn->entry_cls == 'C' && w2->feat != 'p')
        w2->agr[kAgrCase] = w1->agr[kAgrCase];
      else
        w2->agr[kAgrCase] = s.KeyNoun() != nullptr ? s.KeyNoun()->agr[kAgrCase] : w1->agr[kAgrCase];
      break;
    // A 3 "P<$>[#?QOS]", 4 "P<$>[#?]"
    case 8:
      if (zq::InList(w1, zq::EnList::preposition_from) && w2->cls == '#') SetText(w1, "из"_w1251);
      w2->agr[kAgrCase] = w1->agr[kAgrCase];
      break;
    // A 31 "NN"
    case 10:
      if (Has(w2, src::kProperNoun)) w2->agr[kAgrCase] = Has(w1, src::kProperNoun) ? w1->agr[kAgrCase] : 0;
      break;
    // A 22 "H<AOD(?#)">N", 23 "H{<IAO>N}<A>N"
    case 13: {
      const std::size_t n = strnlen(w1->text, kWordTextMax);
      const unsigned char last = n != 0 ? static_cast<unsigned char>(w1->text[n - 1]) : 0;
      if (zq::InList(w2, zq::EnList::noun_years) && (last == '0' || last > '4')) {
        Years(w2);
      } else if (EndsInOne(w1)) {
        // 1, 21, 101 count one thing: the noun stays singular in the
        // number's own case (1 файл, в 21 файле), not the genitive of 2 to 4.
        w1->agr[kAgrGender] = w2->agr[kAgrGender];
        w1->agr[kAgrNumber] = w2->agr[kAgrNumber] = 0;
        w2->agr[kAgrCase] = w1->agr[kAgrCase];
      } else {
        Agreement<false>(s, action);
      }
      break;
    }
    // A 1 "[SO]P<$>N"
    case 20:
      Agreement<true>(s, action);
      break;
    // A 2 "AN"
    case 24:
      if (w2->mark == 'f') w2->cls = s.classes[s.e] = 'n';
      break;
    // A 32 "[IH]<T>[AO]"
    case 11:
      // An adjective after 1, 21, 101 stays singular in the number's case
      // (1 fichier sélectionné: 1 выбранный файл), as its noun does, not
      // the genitive plural of 2 to 4.
      if (EndsInOne(w1)) {
        w2->agr[kAgrNumber] = 0;
        if (!AccusativeOrNone(w1)) w2->agr[kAgrCase] = w1->agr[kAgrCase];
        break;
      }
      Agreement<false>(s, action);
      break;
    // A 11 "[IH][-&][IH]", 34 "[AO]<&aD"'>[OA]"; B 1 "A<&KD->[OA]"
    case 4:
    // A 7 "QP<AO>N"
    case 9:
    // A 8 "Q<AO?">N"
    case 12:
    // A 35 "O&I"
    case 14:
    // A 29 "M&<AO>N"
    case 15:
    // A 26 "N<?#Hw{>&&<-TAOD#?"'>N"
    case 16:
    // A 24 "N<wP{}#HaDK&>A"
    case 17:
      Agreement<false>(s, action);
      break;
    default:
      w2->agr[kAgrCase] = w1->agr[kAgrCase];
      break;
  }
}

constexpr auto kFrenchTableALetters = zq::W1251<u8"#?BHILMNPQSUVWbt">;

}  // namespace

short CToRuParser::EnRuGroupAgreement(QUE* members, in_word* head) {
  return RunGroupAgreement(members, head, kTableALetters.data(), kEnRuAgreementA, kEnRuAgreementB,
                           Agreement<false>);
}

short CToRuParser::DeRuGroupAgreement(QUE* members, in_word* head) {
  return RunGroupAgreement(members, head, kTableALetters.data(), kDeRuAgreementA, kDeRuAgreementB,
                           Agreement<true>);
}

short CToRuParser::FrRuGroupAgreement(QUE* members, in_word* head) {
  return RunGroupAgreement(members, head, kFrenchTableALetters.data(), kFrRuAgreementA, kFrRuAgreementB,
                           FrenchAgreement);
}
