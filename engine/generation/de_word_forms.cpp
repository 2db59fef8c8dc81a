// German word forms: the chosen translation of one word rewritten into the
// form the sentence needs, from the word's class letter, its agreement bytes
// (number, tense, person, case, gender), grammar bits of the Russian source
// word and the irregular class of the German entry. All of it is built-in
// endings and word lists (engine/generation/tables/de_*.inc); no morphology
// data is read.
//
// The case is read as the German four: 0 nominative, 2 genitive, 4 dative,
// 8 accusative; any other value takes the tables' "other" column. Gender 0
// is neuter, 1 masculine, 2 feminine, 3 takes the feminine (or, for the
// articles, neuter) row.
//
// Strong verbs bring their stored forms from the grammar dictionary in the
// translation: "fahre1fährt2fuhr5gefahren" is the first and third person
// present, the past and the past participle; an irregular plural noun brings
// its plural whole ("häuser"). Weak verbs are conjugated from their stem
// (the infinitive less "en", or less "n" after "el" and "er").

#include <cstring>
#include <string_view>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/misc_text.h"
#include "common/translit.h"
#include "engine/generation/de_fr_bits.h"
#include "engine/generation/de_fr_tables.h"
#include "engine/generation/gener_text.h"
#include "engine/generation/generator_base.h"
#include "engine/generation/ru_gener_bits.h"

using namespace zq::literals;
using namespace zq::gen;

namespace {

constexpr unsigned char kUnknownCapital = "Й"_c1251;
constexpr char kSharpS = static_cast<char>("ß"_c1252);

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool EndsIn(const char* t, const char* tail) { return EndsWith(t, tail); }
bool EndsInAny(const char* t, std::initializer_list<const char*> tails) {
  for (const char* x : tails)
    if (EndsIn(t, x)) return true;
  return false;
}
char Last(const char* t) {
  std::size_t n = std::strlen(t);
  return n != 0 ? t[n - 1] : '\0';
}
void DropLast(char* t, std::size_t k = 1) {
  std::size_t n = std::strlen(t);
  t[n >= k ? n - k : 0] = '\0';
}

// The column of the case in the tables: nominative, genitive, dative,
// accusative, other.
int CaseColumn(unsigned char c) {
  switch (c) {
    case 0:
      return 0;
    case 2:
      return 1;
    case 4:
      return 2;
    case 8:
      return 3;
    default:
      return 4;
  }
}

bool Plural(in_word* w) { return Number(w) != 0; }
bool Same(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

// The text of the stored form behind `digit` (the part before the first
// digit for 0), cut at the next digit; empty when the digit is absent.
void StoredPart(const char* text, char digit, char* out) {
  out[0] = '\0';
  const char* p = text;
  if (digit != '0') {
    p = std::strchr(text, digit);
    if (p == nullptr) return;
    ++p;
  }
  std::size_t n = 0;
  while (p[n] != '\0' && !IsDigit(p[n]) && n < static_cast<std::size_t>(kTranBufMax)) ++n;
  std::memcpy(out, p, n);
  out[n] = '\0';
}

// ---- Adjectives ----------------------------------------------------------

void Determiner(in_word* w);
bool IsListedPronoun(const char* t);

void WeakParticiple(in_word* w, const char* infinitive);

// A participle before its noun whose translation is still the verb's
// infinitive (unterstützen for поддерживаемые): the participle, which
// Adjective then declines (unterstützte Dateien, angezeigte Spalten).
void AttributiveParticiple(in_word* w) {
  if (w->entry_cls != 'E' && w->entry_cls != 'V') return;
  const char* t = OwnTranslation(w);
  if (IrregularClass(w) != 0) {
    if (const char* five = std::strchr(t, '5')) {
      char participle[kTranBufSize];
      strncpy0(participle, five + 1, kTranBufMax);
      for (char* p = participle; *p != '\0'; ++p)
        if (IsDigit(*p)) *p = '\0';
      SetTranText(w, participle);
    }
    return;
  }
  if (std::strchr(t, ' ') != nullptr || !(EndsIn(t, "en") || EndsIn(t, "ern") || EndsIn(t, "eln"))) return;
  char infinitive[kTranBufSize];
  strncpy0(infinitive, t, kTranBufMax);
  WeakParticiple(w, infinitive);
}

// The comparative of an adjective: its own form for the few that change
// their vowel or stem (größer, älter, besser), -er or -r for the others.
void ComparativeStem(in_word* w) {
  static constexpr struct {
    const char* base;
    const char* comparative;
  } kIrregular[] = {
      {"groß"_w1252, "größer"_w1252}, {"alt", "älter"_w1252},   {"lang", "länger"_w1252},
      {"kurz", "kürzer"_w1252},       {"hoch", "höher"_w1252},   {"gut", "besser"},
      {"viel", "mehr"},               {"nah", "näher"_w1252},    {"stark", "stärker"_w1252},
      {"schwach", "schwächer"_w1252}, {"warm", "wärmer"_w1252},  {"kalt", "kälter"_w1252},
      {"jung", "jünger"_w1252},       {"scharf", "schärfer"_w1252}, {"arm", "ärmer"_w1252},
  };
  char* t = OwnTranslation(w);
  if (Last(t) == 'e' && std::strlen(t) > 3) DropLast(t);
  for (const auto& i : kIrregular)
    if (std::strcmp(t, i.base) == 0) {
      SetTranText(w, i.comparative);
      return;
    }
  AppendTran(w, EndsIn(t, "e") ? "r" : "er");
}

void Adjective(in_word* w) {
  AttributiveParticiple(w);
  if (Has(w, ru::kShortForm) || !HasParadigm(w)) return;
  char* t = OwnTranslation(w);
  // A possessive or demonstrative that the Russian side took for an
  // adjective (мой, этот) is declined as one: "dieserer" is no word.
  if (IsListedPronoun(t)) {
    Determiner(w);
    return;
  }
  if (Has(w, ru::kComparative)) {
    ComparativeStem(w);
    // Before its noun it declines as any adjective (einen schnelleren Modus,
    // die neuere Version); as a predicate it stays (ist größer).
    const in_word* next = next_word(w);
    while (next != nullptr && next->cls == 'A') next = next_word(next);
    if (next == nullptr || next->cls != 'N') return;
    t = OwnTranslation(w);
  }
  if (Has(w, ru::kSuperlative)) {
    const char last = Last(t);
    AppendTran(w, last == 'd' || last == 't' || last == 'z' || last == kSharpS || EndsIn(t, "sch") ? "este" : "ste");
    return;
  }
  if (Last(t) == 'e') DropLast(t);
  const DeDecl decl = Has(w, ru::kPossessive) ? DeDecl::mixed : Has(w, ru::kDefinite) ? DeDecl::weak : DeDecl::strong;
  DeColumn column = DeColumn::plural;
  if (!Plural(w)) {
    const unsigned char g = Gender(w);
    column = g == 1 ? DeColumn::masculine : g == 0 ? DeColumn::neuter : DeColumn::feminine;
  }
  for (const DeAdjRow& row : kDeAdjectiveEndings)
    if (row.decl == decl && row.column == column) {
      const char* ending = row.ending[CaseColumn(Case(w))];
      // An adjective in -el loses that e before its ending (flexible,
      // irreversibler, dunkles).
      const std::size_t n = std::strlen(t);
      if (ending[0] == 'e' && n > 4 && EndsIn(t, "el")) {
        t[n - 2] = 'l';
        t[n - 1] = '\0';
      }
      AppendTran(w, ending);
      return;
    }
}

// ---- Nouns ---------------------------------------------------------------

// A noun that takes over its prefix text: a word the analysis put in front
// of it (a transliterated name, an adjective or noun written together).
void TakeOverPrefix(in_word* w) {
  const auto mark = static_cast<unsigned char>(w->mark);
  if (mark != kUnknownCapital && mark != 'A' && mark != 'N') return;
  char kept[kTranBufSize];
  strncpy0(kept, OwnTranslation(w), kTranBufMax);
  char front[kTranBufSize] = {};
  if (mark == kUnknownCapital) {
    strncpy0(w->text, w->prefix_tran, kWordTextMax);
    w->prefix_tran[0] = '\0';
    xliteratr(front, sizeof front, w->text, 1);
  } else {
    const char* from = w->prefix_tran;
    if (mark == 'A') {
      if (const char* r = std::strstr(from, ";r)")) from = r + 3;
    }
    strncpy0(front, from, kTranBufMax);
    w->prefix_tran[0] = '\0';
  }
  // After a name and its hyphen the noun keeps its own capital (MIDI-Datei).
  const std::size_t frontLength = std::strlen(front);
  if (frontLength > 0 && front[frontLength - 1] == '-')
    kept[0] = static_cast<char>(toansiupper(static_cast<unsigned char>(kept[0])));
  SetTranText(w, front);
  AppendTran(w, kept);
  w->state = zq::kStateGrammarRead;
}

// The masculines that end in "n" in every case but the nominative, with
// "ns" in the genitive.
bool MixedMasculine(const char* t) {
  // The noun is capitalised by now.
  for (const char* word : {"Name", "Buchstabe", "Gedanke", "Wille", "Glaube", "Friede", "Funke", "Same"})
    if (Same(t, word)) return true;
  // The compounds of Name decline as it does (des Dateinamens, des
  // Benutzernamens).
  return std::strlen(t) > 4 && EndsIn(t, "name");
}

// A masculine of the weak declension (der Kollege: den Kollegen, der
// Student: des Studenten), against the strong one of most others (der
// Benutzer: den Benutzer, des Benutzers).
bool WeakMasculine(const char* t, bool animate) {
  if (Last(t) == 'e') return !Same(t, "Käse"_w1252);
  // The noun is capitalised by now: the endings are matched in small letters.
  char lower[kTranBufSize];
  strncpy0(lower, t, kTranBufMax);
  if (lower[0] >= 'A' && lower[0] <= 'Z') lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
  if (animate && EndsInAny(lower, {"ent", "ant", "ist", "oge", "oph", "nom", "graf", "mensch", "held", "prinz",
                                   "herr", "nachbar", "soldat", "kandidat", "diplomat", "pilot"}))
    return true;
  // Not every Russian noun of a person is marked animate (студент): a
  // masculine in -ent, -ant or -ist is a person, weak, but for these few
  // things.
  for (const char* thing : {"moment", "kontinent", "akzent", "zement", "advent", "orient", "okzident", "client",
                            "proviant", "mist", "zwist", "twist"})
    if (Same(lower, thing)) return false;
  return EndsInAny(lower, {"ent", "ant", "ist"});
}

// который after its noun and a comma is the relative pronoun, which the
// dictionary gives as welcher: German says der, die, das in the gender and
// number of the noun and the case of the pronoun (Die Dateien, die
// existieren; Der Ordner, den Sie öffnen). The noun's word writes it, as
// the pronoun cannot look back.
void RelativeAfter(in_word* noun) {
  in_word* comma = next_word(noun);
  // The particle of a separable verb may close the main clause between
  // them (Wählen Sie den Ordner aus, der ...).
  if (comma != nullptr && comma->cls == 'D' && comma->text[0] == '\0') comma = next_word(comma);
  if (comma == nullptr || comma->cls != ',') return;
  in_word* rel = next_word(comma);
  // A preposition may stand in front of it (das Fenster, in dem ...).
  if (rel != nullptr && rel->cls == 'P') rel = next_word(rel);
  if (rel == nullptr || rel->cls != 'A' || rel->tran == nullptr || !Same(rel->tran, "welcher")) return;
  static constexpr const char* kForms[4][4] = {{"das", "dessen", "dem", "das"},
                                               {"der", "dessen", "dem", "den"},
                                               {"die", "deren", "der", "die"},
                                               {"die", "deren", "denen", "die"}};
  const unsigned char g = Gender(noun);
  const int row = Plural(noun) ? 3 : g == 1 ? 1 : g == 0 ? 0 : 2;
  const int column = CaseColumn(Case(rel));
  SetTranText(rel, kForms[row][column < 4 ? column : 0]);
  // A pronoun now, not an adjective to decline.
  rel->cls = 'R';
}

// A noun on a full vowel (Makro, Menü, Kamera, Video) and the borrowed
// words of computing on a consonant (Link, Clip, Thread, Plugin) take s in
// the plural. -ma (Thema, Firma) takes -en and comes as an irregular plural
// when the grammar dictionary knows it.
bool TakesPluralS(const char* t) {
  static constexpr const char* kBorrowed[] = {"link", "clip", "thread", "feed", "job", "chat", "account", "update",
                                              "download", "upload", "plugin", "widget", "cookie", "team", "ticket",
                                              "shop", "blog", "podcast", "stream", "hotspot", "token", "layout",
                                              "button", "tab", "backup", "bookmark", "hashtag", "playlist", "app"};
  const std::size_t n = std::strlen(t);
  if (n < 3) return false;
  const auto last = static_cast<unsigned char>(t[n - 1]);
  if (std::strchr("aiouy", static_cast<char>(last)) != nullptr || last == "ü"_c1252)
    return !EndsInAny(t, {"ma", "ie", "au", "eu", "ei"});
  char lower[kTranBufSize];
  strncpy0(lower, t, kTranBufMax);
  lower[0] = static_cast<char>(toansilower(static_cast<unsigned char>(lower[0])));
  for (const char* b : kBorrowed)
    if (EndsIn(lower, b)) return true;
  return false;
}

void Noun(in_word* w) {
  RelativeAfter(w);
  TakeOverPrefix(w);
  char* t = OwnTranslation(w);
  // A noun's capital, an umlaut's too (Änderungen, Übersicht); a prefix
  // glued to it (halb, un, mikro of полу-, не-, микро-) makes one word with
  // it, whose capital is the prefix's (Halbkreis, Ungleichmäßigkeit).
  const std::size_t prefix = strnlen(w->prefix_tran, sizeof w->prefix_tran);
  if (prefix > 0 && isansialpha(static_cast<unsigned char>(w->prefix_tran[prefix - 1]))) {
    w->prefix_tran[0] = static_cast<char>(toansiupper(static_cast<unsigned char>(w->prefix_tran[0])));
    t[0] = static_cast<char>(toansilower(static_cast<unsigned char>(t[0])));
  } else {
    t[0] = static_cast<char>(toansiupper(static_cast<unsigned char>(t[0])));
  }
  const unsigned char g = Gender(w), c = Case(w);
  if (!Plural(w) && (c == 0 || g == 2)) return;
  const bool singular = !Plural(w) || Has(w, ru::kProperNoun) || Has(w, ru::kCollectiveNoun) ||
                        Has(w, ru::kUncountable) || w->mark == '=' || Has(w, ru::kSingular);
  if (singular) {
    if (g == 1 && !Has(w, ru::kProperNoun) && MixedMasculine(t)) {
      // der Name: den Namen, des Namens.
      AppendTran(w, c == 2 ? "ns" : "n");
    } else if (g == 1 && !Has(w, ru::kProperNoun) && WeakMasculine(t, Has(w, ru::kAnimate))) {
      AppendTran(w, Last(t) == 'e' ? "n" : "en");
    } else if (c == 2 && g != 2) {
      // A masculine or neuter takes "s" in the genitive (des Fensters), a
      // noun ending in a hissing sound "es" (des Hauses), one in -nis its
      // s doubled (des Verzeichnisses).
      const char last = Last(t);
      AppendTran(w, EndsIn(t, "nis")                                                                ? "ses"
                    : last == 's' || last == kSharpS || last == 'z' || last == 'x' || EndsIn(t, "sch") ? "es"
                                                                                                      : "s");
    }
    return;
  }
  const bool plainEnd = Last(t) == 'e' || EndsInAny(t, {"el", "en", "er"});
  if (IrregularClass(w) == 0 && TakesPluralS(t)) {
    // Makros, Menüs, Videos, Links: the s plural, in every case.
    AppendTran(w, "s");
    return;
  }
  if (IrregularClass(w) == 0 && EndsIn(t, "nis")) {
    // Verzeichnis, Ergebnis, Erlaubnis: Verzeichnisse, whatever the gender.
    AppendTran(w, "se");
  } else if (IrregularClass(w) == 0) {
    if (g == 1 && !Has(w, ru::kProperNoun) && (MixedMasculine(t) || WeakMasculine(t, Has(w, ru::kAnimate)))) {
      // The weak masculines keep their -(e)n through the plural (die
      // Studenten, drei Jungen, die Namen).
      if (!EndsIn(t, "en")) AppendTran(w, Last(t) == 'e' ? "n" : "en");
    } else if (g == 1) {
      if (!plainEnd) AppendTran(w, "e");
    } else if (g == 2) {
      // Ziffer, Regel: Ziffern, Regeln.
      AppendTran(w, Last(t) == 'e' || EndsInAny(t, {"el", "er"}) ? "n" : "en");
    } else if (EndsIn(t, "wort")) {
      // Wort and its compounds count words (Wörter, Passwörter,
      // Schlüsselwörter); Worte, of what is said, is not what an interface
      // means.
      const std::size_t n = std::strlen(t);
      t[n - 3] = static_cast<char>("ö"_c1252);
      AppendTran(w, "er");
    } else if (!plainEnd) {
      // The neuters whose plural is "-er" (Kinder, Häuser) bring it from the
      // grammar dictionary as an irregular plural; a neuter without one
      // takes "-e" (Pakete, Jahre).
      AppendTran(w, "e");
    }
  }
  t = OwnTranslation(w);
  // The dative plural ends in n: Tagen, Kindern, but Regeln, Ziffern as
  // they are.
  if (c == 4 && Last(t) != 'n' && Last(t) != 's')
    AppendTran(w, Last(t) == 'e' || EndsInAny(t, {"el", "er"}) ? "n" : "en");
}

// ---- Determiners and pronouns ---------------------------------------------


void SetLast(char* t, char c) {
  std::size_t n = std::strlen(t);
  if (n != 0) t[n - 1] = c;
}

bool IsListedPronoun(const char* t) {
  for (const WordCode& e : kDePronounWords)
    if (Same(t, e.word)) return true;
  return false;
}

void Determiner(in_word* w) {
  const bool det = w->cls == 'O';
  const unsigned char g = Gender(w), c = Case(w);
  const bool plural = Plural(w);
  if (det && g == 1 && !plural && c == 0) return;
  char* t = OwnTranslation(w);
  for (const WordCode& e : kDePronounWords)
    if (Same(t, e.word)) {
      w->paradigm = e.code;
      break;
    }
  if (w->paradigm == 1) {
    const char* ending = "";
    if (plural)
      ending = c == 0 || c == 8 ? "e" : c == 2 ? "er" : "en";
    else if (det && g == 0 && (c == 0 || c == 8))
      ending = "";
    else if (g == 1 && c == 8)
      ending = "en";
    else if (g == 1 || g == 0)
      ending = c == 2 ? "es" : c == 4 ? "em" : "";
    else
      ending = c == 0 || c == 8 ? "e" : "er";
    AppendTran(w, ending);
  } else if (w->paradigm == 2) {
    // The ending "er" of the word as listed is the masculine nominative, the
    // feminine genitive and dative and the plural genitive: those forms keep it.
    if (plural) {
      if (c == 2) return;
      if (c == 0 || c == 8)
        DropLast(t);
      else
        SetLast(t, 'n');
    } else if (g == 1 || g == 0) {
      if (g == 1 && c == 0) return;
      if (c == 2 || (g == 0 && c != 4))
        SetLast(t, 's');
      else
        SetLast(t, c == 4 ? 'm' : 'n');
    } else if (c != 2 && c != 4) {
      DropLast(t);
    }
  }
}

// ---- Articles ------------------------------------------------------------

void GenitiveArticle(in_word* w) {
  in_word* next = next_word(w);
  if (!Has(w, ru::kDefinite) || Case(w) != 2 || Aspect(w) != 1 || next == nullptr) return;
  if (next->cls == 'O' || next->cls == 'S' || next->cls == 'M') return;
  SetTranText(w, !Plural(w) && Gender(w) != 2 ? "des" : "der");
}

void Article(in_word* w) {
  const bool plural = Plural(w);
  const unsigned char g = Gender(w);
  const DeArticleRow* table = nullptr;
  std::size_t rows = 0;
  DeColumn column;
  if (Has(w, ru::kDefinite) && (!Has(w, ru::kIndefinite) || plural)) {
    table = kDeDefiniteArticle;
    rows = std::size(kDeDefiniteArticle);
    column = plural ? DeColumn::plural : g == 1 ? DeColumn::masculine : g == 2 ? DeColumn::feminine : DeColumn::neuter;
  } else if (Has(w, ru::kIndefinite) && !plural) {
    table = kDeIndefiniteArticle;
    rows = std::size(kDeIndefiniteArticle);
    column = g == 1 ? DeColumn::masculine : g == 0 ? DeColumn::neuter : DeColumn::feminine;
  } else {
    return;
  }
  for (std::size_t i = 0; i < rows; ++i)
    if (table[i].column == column) {
      const char* form = table[i].form[CaseColumn(Case(w))];
      if (form[0] != '\0') SetTranText(w, form);
      return;
    }
}

// ---- Verbs ---------------------------------------------------------------

void Modal(in_word* w) {
  const unsigned char person = Person(w);
  if (person == 0) return;
  const bool plural = Plural(w);
  const bool present = Tense(w) == 0;
  if (present && plural && person != 2) return;
  const char* t = OwnTranslation(w);
  for (unsigned i = 0; i < std::size(kDeModalInfinitives); ++i)
    if (Same(t, kDeModalInfinitives[i])) w->paradigm = i + 1;
  for (const DeModalRow& row : kDeModalForms) {
    if (row.code != w->paradigm) continue;
    int col;
    if (present)
      col = plural ? 3 : person == 2 ? 2 : person == 1 ? 0 : 1;
    else
      col = 4 + (plural ? 2 : 0) + (person == 2 ? 1 : 0);
    SetTranText(w, row.form[col]);
    break;
  }
  OwnTranslation(w);
}

void Auxiliary(in_word* w) {
  const unsigned char person = Person(w);
  if (person == 0) return;
  for (const DeAuxRow& row : kDeAuxiliaryForms) {
    if (row.cls != w->cls) continue;
    const bool plural = Plural(w);
    int col;
    if (Tense(w) == 0)
      col = plural ? (person == 2 ? 4 : 3) : person == 1 ? 0 : person == 2 ? 1 : 2;
    else
      col = 5 + (plural ? 2 : 0) + (person == 2 ? 1 : 0);
    if (row.form[col][0] != '\0') SetTranText(w, row.form[col]);
    return;
  }
}

// The stem of a weak verb's infinitive.
void WeakStem(const char* infinitive, char* stem) {
  strncpy0(stem, infinitive, kTranBufMax);
  if (EndsIn(stem, "en"))
    DropLast(stem, 2);
  else if (EndsIn(stem, "eln") || EndsIn(stem, "ern") || Last(stem) == 'n')
    DropLast(stem, 1);
}

// A stem that needs an "e" before a "t" or "st" ending: one in d or t, or
// in m or n after another consonant (atm-, öffn-).
bool NeedsLinkE(const char* stem) {
  const std::size_t n = std::strlen(stem);
  if (n == 0) return false;
  const char last = stem[n - 1];
  if (last == 'd' || last == 't') return true;
  if ((last == 'm' || last == 'n') && n >= 2) {
    const char before = stem[n - 2];
    // The h of ch is no vowel's: zeichnet, rechnet (but wohnt).
    if (before == 'h' && n >= 3 && stem[n - 3] == 'c') return true;
    return std::strchr("aeiouylrhmn", before) == nullptr && static_cast<unsigned char>(before) < 0x80;
  }
  return false;
}

bool Hissing(const char* stem) {
  const char last = Last(stem);
  return last == 's' || last == kSharpS || last == 'z' || last == 'x';
}

// The separable particles; a weak verb's participle takes its ge- after
// one (ausgewählt, eingefügt, angemeldet, neugestartet).
constexpr const char* kParticles[] = {"herunter", "zusammen", "zurück"_w1252, "heraus", "herein", "hinzu",
                                      "überein"_w1252, "weiter", "fort", "fest", "nach", "auf", "aus", "ein", "her", "hin", "los",
                                      "mit", "neu", "vor", "weg", "ab", "an", "zu"};

}  // namespace

bool zq::gen::IsGermanSeparableParticle(const char* word) {
  for (const char* p : kParticles)
    if (std::strcmp(word, p) == 0) return true;
  return false;
}

std::size_t zq::gen::GermanSeparableParticle(const char* infinitive) {
  static constexpr const char* kLookAlikes[] = {"antworten", "angeln", "herrschen", "ahnen", "hindern", "zucken",
                                                "einigen", "mitteln", "ankern", "losen"};
  if (EndsIn(infinitive, "ieren")) return 0;
  // hinter- is a prefix of its own, not hin- (hinterlegt).
  if (std::strncmp(infinitive, "hinter", 6) == 0) return 0;
  for (const char* verb : kLookAlikes)
    if (std::strcmp(infinitive, verb) == 0) return 0;
  const std::size_t n = std::strlen(infinitive);
  for (const char* p : kParticles) {
    const std::size_t k = std::strlen(p);
    if (n >= k + 4 && std::strncmp(infinitive, p, k) == 0) return k;
  }
  return 0;
}

namespace {

// The past participle of a weak verb from its infinitive: ge- and -t, with
// no ge- after an inseparable prefix or on a verb in -ieren (gespeichert,
// geöffnet, gelöscht; verändert, installiert).
void WeakParticiple(in_word* w, const char* infinitive) {
  const std::size_t particle = zq::gen::GermanSeparableParticle(infinitive);
  const char* verb = infinitive + particle;
  char stem[kTranBufSize];
  WeakStem(verb, stem);
  bool ge = !EndsIn(verb, "ieren");
  // (wiederholen, to repeat, holds its wieder- as the others hold theirs:
  // wiederholt.)
  for (const char* prefix : {"be", "ver", "er", "ent", "zer", "ge", "emp", "miss", "unter", "über"_w1252, "hinter",
                             "wider", "wiederhol"})
    if (std::strncmp(verb, prefix, std::strlen(prefix)) == 0) ge = false;
  char head[kTranBufSize];
  strncpy0(head, infinitive, static_cast<unsigned>(particle));
  SetTranText(w, head);
  // neu is an adjective before its verb rather than a particle, and is
  // written apart from the participle (neu gestartet).
  if (std::strcmp(head, "neu") == 0) AppendTran(w, " ");
  AppendTran(w, ge ? "ge" : "");
  AppendTran(w, stem);
  AppendTran(w, NeedsLinkE(stem) ? "et" : "t");
}

// The present of a weak verb (or of the persons a strong verb builds the
// weak way) from its infinitive.
void WeakPresent(in_word* w, const char* infinitive) {
  char stem[kTranBufSize];
  WeakStem(infinitive, stem);
  const unsigned char person = Person(w);
  const char* ending;
  if (Plural(w))
    ending = person == 2 ? (NeedsLinkE(stem) ? "et" : "t") : nullptr;
  else if (person == 1)
    ending = "e";
  else if (person == 2)
    ending = NeedsLinkE(stem) ? "est" : Hissing(stem) ? "t" : "st";
  else
    ending = NeedsLinkE(stem) ? "et" : "t";
  if (ending == nullptr) {
    SetTranText(w, infinitive);
    return;
  }
  SetTranText(w, stem);
  AppendTran(w, ending);
}

void WeakPast(in_word* w, const char* infinitive) {
  char stem[kTranBufSize];
  WeakStem(infinitive, stem);
  SetTranText(w, stem);
  AppendTran(w, NeedsLinkE(stem) ? "ete" : "te");
  const unsigned char person = Person(w);
  if (Plural(w))
    AppendTran(w, person == 2 ? "t" : "n");
  else if (person == 2)
    AppendTran(w, "st");
}

// A strong verb from its stored forms.
void StrongVerb(in_word* w) {
  char stored[kTranBufSize];
  strncpy0(stored, OwnTranslation(w), kTranBufMax);
  char first[kTranBufSize], third[kTranBufSize], past[kTranBufSize];
  StoredPart(stored, '0', first);
  StoredPart(stored, '1', third);
  StoredPart(stored, '2', past);
  // The infinitive, which the stored forms replaced: the first person and "n".
  char infinitive[kTranBufSize];
  strncpy0(infinitive, first, kTranBufMax - 1);
  if (Last(infinitive) == 'e') std::strcat(infinitive, "n");
  const unsigned char person = Person(w);
  const bool plural = Plural(w);
  if (Tense(w) == 0) {
    if (!plural && person == 1) {
      // A third person without -t (weiß) is the first person's too: ich
      // weiß, not wisse.
      SetTranText(w, third[0] != '\0' && Last(third) != 't' ? third : first);
    } else if (!plural && third[0] != '\0' && person != 2) {
      SetTranText(w, third);
    } else if (!plural && person == 2 && third[0] != '\0') {
      // fährt: fährst; liest: liest.
      char stem[kTranBufSize];
      strncpy0(stem, third, kTranBufMax);
      if (Last(stem) == 't') DropLast(stem);
      SetTranText(w, stem);
      AppendTran(w, Hissing(stem) ? "t" : "st");
    } else {
      WeakPresent(w, infinitive);
    }
  } else if (Tense(w) == 1 && past[0] != '\0') {
    SetTranText(w, past);
    if (plural)
      AppendTran(w, person == 2 ? (NeedsLinkE(past) ? "et" : "t") : Last(past) == 'e' ? "n" : "en");
    else if (person == 2)
      AppendTran(w, Hissing(past) || NeedsLinkE(past) ? "est" : "st");
  } else if (Tense(w) == 1) {
    WeakPast(w, infinitive);
  } else {
    SetTranText(w, infinitive);
  }
}

void Verb(in_word* w) {
  // A command to the reader, as German interface text speaks to them: the
  // infinitive and the polite pronoun (Speichern Sie).
  if (Person(w) == 0 && (Flags(w) & kFlImperative) != 0 && Plural(w)) {
    AppendTran(w, " Sie");
    if (Has(w, ru::kReflexiveOnly)) AppendTran(w, " sich");
    return;
  }
  if (Person(w) == 0) return;
  // A modal that no infinitive follows next (Er kann es nicht, Das Programm
  // kann ihn löschen) still has a modal's forms, not a weak verb's (könnt).
  for (const char* modal : kDeModalInfinitives)
    if (Same(OwnTranslation(w), modal)) {
      Modal(w);
      return;
    }
  if (IrregularClass(w) != 0 && std::strpbrk(OwnTranslation(w), "0123456789") != nullptr) {
    StrongVerb(w);
  } else {
    char infinitive[kTranBufSize];
    strncpy0(infinitive, OwnTranslation(w), kTranBufMax);
    if (Tense(w) == 0)
      WeakPresent(w, infinitive);
    else if (Tense(w) == 1)
      WeakPast(w, infinitive);
  }
  CDeGener::AddReflexive(w);
}

// The declension of an adjective that the dictionary wrote into its noun's
// translation (privater schlüssel), by the word before the noun as the
// analysis left it: an article, a determiner or another adjective.
DeDecl DeclensionAfter(const in_word* before, bool plural) {
  if (before == nullptr) return DeDecl::strong;
  // A possessive or kein declined before (mein, keinen) wants the mixed
  // endings, dieser and its kind the weak ones.
  if (std::strchr("AOS", before->cls) != nullptr && before->tran != nullptr) {
    const std::size_t n = std::strlen(before->tran);
    for (const WordCode& e : kDePronounWords) {
      if (e.code != 1 && e.code != 2) continue;
      std::size_t k = std::strlen(e.word);
      if (e.code == 2) k -= 2;  // dies-er
      if (n >= k && n <= k + 2 && std::strncmp(before->tran, e.word, k) == 0)
        return e.code == 1 && !plural ? DeDecl::mixed : DeDecl::weak;
    }
  }
  switch (before->cls) {
    case 'T':
    case 't':
      if (before->tran != nullptr && before->tran[0] == '\0') return DeDecl::strong;
      if (Has(before, ru::kDefinite) && (!Has(before, ru::kIndefinite) || plural)) return DeDecl::weak;
      return Has(before, ru::kIndefinite) && !plural ? DeDecl::mixed : DeDecl::strong;
    case 'O':
    case 'S':
      return Has(before, ru::kPossessive) || Has(before, ru::kIndefinite) ? DeDecl::mixed : DeDecl::weak;
    case 'A':
      return Has(before, ru::kPossessive) ? DeDecl::mixed : Has(before, ru::kDefinite) ? DeDecl::weak : DeDecl::strong;
    default:
      return DeDecl::strong;
  }
}

// The noun of an adjective-noun rendering declined as a noun, and the
// adjective before it by the noun's gender, number and case (den privaten
// Schlüssel, mit einem privaten Schlüssel, private Schlüssel).
void AdjectiveAndNoun(in_word* w, const char* blank, const in_word* before) {
  char adjective[kTranBufSize];
  const char* t = OwnTranslation(w);
  const unsigned char g = Gender(w);
  const std::size_t ending = g == 1 || g == 0 ? 2 : 1;
  strncpy0(adjective, t, static_cast<unsigned>(blank - t - ending));
  char noun[kTranBufSize];
  strncpy0(noun, blank + 1, kTranBufMax);
  SetTranText(w, noun);
  Noun(w);
  const bool plural = Plural(w);
  DeColumn column = DeColumn::plural;
  if (!plural) column = g == 1 ? DeColumn::masculine : g == 0 ? DeColumn::neuter : DeColumn::feminine;
  const DeDecl decl = DeclensionAfter(before, plural);
  for (const DeAdjRow& row : kDeAdjectiveEndings)
    if (row.decl == decl && row.column == column) {
      std::strcat(adjective, row.ending[CaseColumn(Case(w))]);
      break;
    }
  char declined[kTranBufSize];
  strncpy0(declined, OwnTranslation(w), kTranBufMax);
  if (std::strlen(adjective) + 1 + std::strlen(declined) > static_cast<std::size_t>(kTranBufMax)) return;
  SetJoined(w, adjective, declined);
}

}  // namespace

void CDeGener::AddReflexive(in_word* w) {
  if (!Has(w, ru::kReflexiveOnly)) return;
  const unsigned char person = Person(w);
  const bool plural = Plural(w);
  if (person == 1)
    AppendTran(w, plural ? " uns" : " mich");
  else if (person == 2)
    AppendTran(w, plural ? " euch" : " dich");
  else
    AppendTran(w, " sich");
}

namespace {

// Whether a German word reads as an infinitive (öffnen, ändern, sein).
bool LooksInfinitive(const char* word, std::size_t n) {
  const std::string_view v(word, n);
  return v == "sein" || v == "tun" || (n > 3 && (v.ends_with("en") || v.ends_with("ern") || v.ends_with("eln")));
}

// A finite verb whose translation is a phrase with the verb last (aus sein,
// dabei sein, um sich greifen): the verb takes the form and the words
// before it follow it, as in a main clause (Das Spiel ist aus, Der Fehler
// greift um sich); the first word would otherwise be conjugated (auste
// sein). A phrase that opens with its verb (löschen lassen) or a form with
// no person or of the future (wird aus sein) is not one. False when the
// word is none.
bool VerbLastInPhrase(in_word* w) {
  if (w->cls != 'V' || Person(w) == 0 || Tense(w) > 1 || IrregularClass(w) != 0) return false;
  const char* t = OwnTranslation(w);
  const char* first = std::strchr(t, ' ');
  const char* last = std::strrchr(t, ' ');
  if (first == nullptr || std::strpbrk(t, "0123456789") != nullptr) return false;
  if (LooksInfinitive(t, static_cast<std::size_t>(first - t)) || !LooksInfinitive(last + 1, std::strlen(last + 1)))
    return false;
  char tail[kTranBufSize];
  strncpy0(tail, t, static_cast<unsigned>(last - t));
  char verb[kTranBufSize];
  strncpy0(verb, last + 1, kTranBufMax);
  SetTranText(w, verb);
  if (std::strcmp(verb, "sein") == 0) {
    // sein takes its forms from the auxiliary's table.
    w->cls = 'X';
    Auxiliary(w);
    w->cls = 'V';
  } else {
    Verb(w);
  }
  AppendTran(w, " ");
  AppendTran(w, tail);
  return true;
}

}  // namespace

void CDeGener::GenerWordForm(in_word* w) {
  if (w != nullptr && VerbLastInPhrase(w)) return;
  if (w == nullptr) return;
  char* t = OwnTranslation(w);
  if (w->cls == 'N') {
    if (const char* blank = GermanAdjectiveNoun(dic_sys, t, Gender(w), nullptr, 0)) {
      const in_word* before = nullptr;
      if (words != nullptr)
        for (const in_word* p = first_word(words); p != nullptr && p != w; p = next_word(p)) before = p;
      AdjectiveAndNoun(w, blank, before != nullptr && next_word(before) == w ? before : nullptr);
      return;
    }
  }
  char tail[kTranBufSize] = {};
  if (char* blank = VerbNounTailBlank(t, w->entry_cls2)) CutTailAt(blank, tail);
  switch (w->cls) {
    case 'A':
      Adjective(w);
      break;
    case 'E':
    case 'e':
      if (IrregularClass(w) != 0) {
        if (const char* five = std::strchr(OwnTranslation(w), '5')) SetTranText(w, five + 1);
      } else if (w->entry_cls == 'V' && EndsIn(t, "n") && std::strchr(t, ' ') == nullptr) {
        char infinitive[kTranBufSize];
        strncpy0(infinitive, t, kTranBufMax);
        WeakParticiple(w, infinitive);
      }
      break;
    case 'N':
      Noun(w);
      break;
    case 'O':
    case 'S':
      Determiner(w);
      break;
    case 'P':
      GenitiveArticle(w);
      break;
    case 'T':
      Article(w);
      break;
    case 'U':
      Modal(w);
      break;
    case 'X':
    case 'Y':
    case 'x':
      Auxiliary(w);
      break;
    case 'V':
      Verb(w);
      break;
    case 'D':
      // A command that the dictionary holds whole ("speichern sie"): the
      // pronoun after the verb is the polite one.
      if (EndsIn(t, " sie")) t[std::strlen(t) - 3] = 'S';
      break;
    default:
      break;
  }
  t = OwnTranslation(w);
  for (char* p = t; *p != '\0'; ++p)
    if (IsDigit(*p)) {
      *p = '\0';
      break;
    }
  if (tail[0] != '\0') AppendTran(w, tail);
}
