// French word forms: the chosen translation of one word rewritten into the
// form the sentence needs, the twin of the German word forms. Adjectives
// take the feminine and the plural, nouns the plural, participles their
// agreement, determiners, articles and subject pronouns their forms from
// word lists, devoir, pouvoir, être and avoir from whole-form tables
// (engine/generation/tables/fr_*.inc), and other verbs the present,
// imperfect, future and imperative of their group:
//
//   group 1 (-er), 2 (-ir, with "ss" in the plural) and 3 (-re);
//
// a verb outside the groups brings its stored forms from the grammar
// dictionary, "pren1prend2prenait3prendr4pris": the present plural stem,
// the third person present, the third person imperfect, the future stem
// and the past participle.
// The reflexive pronoun and the partitive "de " go into the prefix text; a
// negated verb gets " pas" behind it.

#include <algorithm>
#include <cstring>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/misc_text.h"
#include "engine/generation/de_fr_bits.h"
#include "engine/generation/de_fr_tables.h"
#include "engine/generation/gener_text.h"
#include "engine/generation/generator_base.h"
#include "engine/generation/ru_gener_bits.h"

using namespace zq::literals;
using namespace zq::gen;

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Last(const char* t) {
  std::size_t n = std::strlen(t);
  return n != 0 ? t[n - 1] : '\0';
}
void DropLast(char* t, std::size_t k = 1) {
  std::size_t n = std::strlen(t);
  t[n >= k ? n - k : 0] = '\0';
}
bool Plural(in_word* w) { return Number(w) != 0; }
bool Feminine(in_word* w) { return Gender(w) == 2; }
bool Same(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

// The column of a person in the French tables: singular 1, 2, 3, plural 1,
// 2, 3; persons other than 1 and 2 take the third.
int PersonColumn(in_word* w) {
  const unsigned char p = Person(w);
  return (Plural(w) ? 3 : 0) + (p == 1 ? 0 : p == 2 ? 1 : 2);
}

void Negate(in_word* w) {
  // A command is negated as a statement is: N'ouvrez pas la fenêtre.
  if (Has(w, ru::kNegation) && (Person(w) != 0 || (Flags(w) & 0x04u) != 0)) AppendTran(w, " pas");
}

// ---- Adjectives and participles -------------------------------------------

// Whether the text is a verb's infinitive, which a participle read through
// its verb has for translation (an adjective put in its place has not:
// introuvable).
bool IsInfinitive(const char* t) { return EndsWith(t, "er") || EndsWith(t, "ir") || EndsWith(t, "re"); }

void Feminize(in_word* w) {
  char* t = OwnTranslation(w);
  for (const FrFeminineRow& row : kFrFeminine) {
    if (row.kind == kWhole) {
      if (!Same(t, row.ending)) continue;
      SetTranText(w, row.add);
      return;
    }
    if (!EndsWith(t, row.ending)) continue;
    if (row.ending[0] == '\0' && Last(t) == 'e') return;
    if (row.kind == kGrave) {
      const std::size_t n = std::strlen(t);
      t[n - 2] = static_cast<char>("è"_c1252);
    }
    DropLast(t, row.drop);
    AppendTran(w, row.add);
    return;
  }
}

void Pluralize(in_word* w) {
  char* t = OwnTranslation(w);
  const char last = Last(t);
  if (last == 's' || last == 'x') return;
  // tout read as an adjective (Удалить все) is tous, as the determiner is.
  if (Same(t, "tout")) {
    SetTranText(w, "tous");
    return;
  }
  // beau, nouveau: beaux, nouveaux, as the nouns in "eau".
  if (EndsWith(t, "eau")) {
    AppendTran(w, "x");
  } else if (EndsWith(t, "al")) {
    DropLast(t);
    AppendTran(w, "ux");
  } else {
    AppendTran(w, "s");
  }
}

void Adjective(in_word* w) {
  if (Aspect(w) == 1) {
    PrefixInsert(w, "de ");
    return;
  }
  if (!Plural(w) && Last(OwnTranslation(w)) == 'e') return;
  if (Feminine(w)) Feminize(w);
  if (Plural(w)) Pluralize(w);
}

// The endings of verbs whose participle the rule for their class would
// get wrong, when the dictionary gives no forms for them (a phrase such as
// prendre en charge): the ending and what replaces it. An ending that
// closes another stands after it (savoir before avoir before voir).
struct ParticipleEnding {
  const char* ending;  // Windows-1252, as the translation
  const char* participle;
};
constexpr ParticipleEnding kParticipleEndings[] = {
    {"prendre"_w1252, "pris"_w1252}, {"mettre"_w1252, "mis"_w1252}, {"battre"_w1252, "battu"_w1252},
    {"faire"_w1252, "fait"_w1252}, {"indre"_w1252, "int"_w1252}, {"soudre"_w1252, "solu"_w1252},
    {"dre"_w1252, "du"_w1252}, {"rompre"_w1252, "rompu"_w1252}, {"vrir"_w1252, "vert"_w1252},
    {"frir"_w1252, "fert"_w1252}, {"tenir"_w1252, "tenu"_w1252}, {"venir"_w1252, "venu"_w1252},
    {"courir"_w1252, "couru"_w1252}, {"lire"_w1252, "lu"_w1252}, {"cevoir"_w1252, "çu"_w1252},
    {"savoir"_w1252, "su"_w1252}, {"pouvoir"_w1252, "pu"_w1252}, {"devoir"_w1252, "dû"_w1252},
    {"avoir"_w1252, "eu"_w1252}, {"voir"_w1252, "vu"_w1252}, {"connaître"_w1252, "connu"_w1252},
    {"naître"_w1252, "né"_w1252}, {"aître"_w1252, "u"_w1252}, {"inclure"_w1252, "inclus"_w1252},
    {"clure"_w1252, "clu"_w1252}, {"suivre"_w1252, "suivi"_w1252}, {"vivre"_w1252, "vécu"_w1252},
    {"croire"_w1252, "cru"_w1252}, {"boire"_w1252, "bu"_w1252}, {"vouloir"_w1252, "voulu"_w1252},
    {"quérir"_w1252, "quis"_w1252},
};

void PastParticiple(in_word* w) {
  char* t = OwnTranslation(w);
  const ParticipleEnding* irregular = nullptr;
  if (IrregularClass(w) == 0)
    for (const ParticipleEnding& row : kParticipleEndings)
      if (EndsWith(t, row.ending)) {
        irregular = &row;
        break;
      }
  if (irregular != nullptr) {
    DropLast(t, std::strlen(irregular->ending));
    AppendTran(w, irregular->participle);
  } else if (IrregularClass(w) == 0) {
    const std::size_t n = std::strlen(t);
    if (EndsWith(t, "er")) {
      DropLast(t);
      t[n - 2] = static_cast<char>("é"_c1252);
    } else if (EndsWith(t, "ir")) {
      DropLast(t);
    } else if (EndsWith(t, "re")) {
      DropLast(t);
      t[n - 2] = 't';
    }
  } else if (const char* part = std::strchr(t, '4') != nullptr ? std::strchr(t, '4') : std::strchr(t, '3')) {
    // The stored participle ("4"), or else the part behind "3".
    SetTranText(w, part + 1);
    t = OwnTranslation(w);
    for (char* p = t; *p != '\0'; ++p)
      if (IsDigit(*p)) *p = '\0';
  }
  if (Feminine(w)) AppendTran(w, "e");
  // pris: pris, as the plural of a word in -s.
  if (Plural(w) && Last(OwnTranslation(w)) != 's') AppendTran(w, "s");
}

// The endings of verbs whose present participle is not the infinitive's
// stem and -ant, when the dictionary gives no forms for them: the ending
// and the participle's ending. The -ir verbs of the second group take
// -issant (saisir: saisissant), those of the third listed before them do
// not (tenir: tenant); an ending that closes another stands after it.
constexpr ParticipleEnding kPresentParticipleEndings[] = {
    {"être"_w1252, "étant"_w1252},        {"savoir"_w1252, "sachant"_w1252},
    {"avoir"_w1252, "ayant"_w1252},       {"cevoir"_w1252, "cevant"_w1252},
    {"voir"_w1252, "voyant"_w1252},       {"oir"_w1252, "ant"_w1252},
    {"tenir"_w1252, "tenant"_w1252},      {"venir"_w1252, "venant"_w1252},
    {"quérir"_w1252, "quérant"_w1252},    {"courir"_w1252, "courant"_w1252},
    {"mourir"_w1252, "mourant"_w1252},    {"vrir"_w1252, "vrant"_w1252},
    {"frir"_w1252, "frant"_w1252},        {"répartir"_w1252, "répartissant"_w1252},
    {"partir"_w1252, "partant"_w1252},    {"assortir"_w1252, "assortissant"_w1252},
    {"sortir"_w1252, "sortant"_w1252},    {"sentir"_w1252, "sentant"_w1252},
    {"mentir"_w1252, "mentant"_w1252},    {"dormir"_w1252, "dormant"_w1252},
    {"servir"_w1252, "servant"_w1252},    {"cueillir"_w1252, "cueillant"_w1252},
    {"fuir"_w1252, "fuyant"_w1252},       {"ir"_w1252, "issant"_w1252},
    {"faire"_w1252, "faisant"_w1252},     {"plaire"_w1252, "plaisant"_w1252},
    {"taire"_w1252, "taisant"_w1252},     {"raire"_w1252, "rayant"_w1252},
    {"dire"_w1252, "disant"_w1252},       {"lire"_w1252, "lisant"_w1252},
    {"crire"_w1252, "crivant"_w1252},     {"uire"_w1252, "uisant"_w1252},
    {"prendre"_w1252, "prenant"_w1252},   {"indre"_w1252, "ignant"_w1252},
    {"soudre"_w1252, "solvant"_w1252},    {"aître"_w1252, "aissant"_w1252},
    {"croire"_w1252, "croyant"_w1252},    {"boire"_w1252, "buvant"_w1252},
    {"vaincre"_w1252, "vainquant"_w1252}, {"ger"_w1252, "geant"_w1252},
    {"cer"_w1252, "çant"_w1252},
};

void PresentParticiple(in_word* w) {
  if (w->entry_cls == 'g' || w->entry_cls == 'G') return;
  char* t = OwnTranslation(w);
  if (IrregularClass(w) == 0) {
    for (const ParticipleEnding& row : kPresentParticipleEndings) {
      if (!EndsWith(t, row.ending)) continue;
      DropLast(t, std::strlen(row.ending));
      AppendTran(w, row.participle);
      return;
    }
    if (EndsWith(t, "er") || EndsWith(t, "re"))
      DropLast(t, 2);
    else if (EndsWith(t, "ir"))
      DropLast(t);
  } else if (char* one = std::strchr(t, '1')) {
    *one = '\0';
  }
  AppendTran(w, "ant");
}

// ---- Nouns ---------------------------------------------------------------

void Noun(in_word* w) {
  if (!Plural(w) || Has(w, ru::kProperNoun) || Has(w, ru::kCollectiveNoun) || Has(w, ru::kUncountable) ||
      w->mark == '=' || Has(w, ru::kSingular))
    return;
  char* t = OwnTranslation(w);
  const char last = Last(t);
  if (last == 's' || last == 'x' || last == 'z') return;
  if (EndsWith(t, "au") || EndsWith(t, "eu") || EndsWith(t, "ou")) {
    AppendTran(w, "x");
  } else if (EndsWith(t, "al")) {
    DropLast(t);
    AppendTran(w, "ux");
  } else if (EndsWith(t, "ail") && IrregularClass(w) != 0) {
    DropLast(t, 2);
    AppendTran(w, "ux");
  } else {
    AppendTran(w, "s");
  }
}

// ---- Determiners, pronouns, articles ----------------------------------------

void Determiner(in_word* w) {
  const bool plural = Plural(w), feminine = Feminine(w);
  char* t = OwnTranslation(w);
  const bool cet = !feminine && !plural && Aspect(w) != 0 && Same(t, "ce");
  if (!plural && !feminine && !cet) return;
  if (cet) SetTranText(w, "cet");
  t = OwnTranslation(w);
  for (const WordCode& e : kFrDeterminerWords)
    if (Same(t, e.word)) {
      w->paradigm = e.code;
      break;
    }
  const std::uint32_t code = w->paradigm;
  if (feminine) {
    static constexpr const char* kShort[] = {"ma", "ta", "sa"};
    if (code == 1)
      SetTranText(w, "cette");
    else if (code >= 2 && code <= 4 && Aspect(w) == 0)
      SetTranText(w, kShort[code - 2]);
    else if (code == 8 || code == 9)
      AppendTran(w, "e");
  }
  if (plural) {
    static constexpr const char* kPlural[] = {"ces", "mes", "tes", "ses", "nos", "vos"};
    if (code >= 1 && code <= 6)
      SetTranText(w, kPlural[code - 1]);
    else if (code == 7 || code == 8)
      AppendTran(w, "s");
    else if (code == 9)
      feminine ? static_cast<void>(AppendTran(w, "s")) : SetTranText(w, "tous");
  }
}

void SubjectPronoun(in_word* w) {
  if (w->entry_cls != 0) return;
  static constexpr const char* kPronouns[] = {"je", "tu", "il", "nous", "vous", "ils"};
  SetTranText(w, kPronouns[PersonColumn(w)]);
}

void Article(in_word* w) {
  const bool feminine = Feminine(w);
  if (!Plural(w)) {
    if (Has(w, ru::kDefinite))
      SetTranText(w, feminine ? "la" : "le");
    else if (Has(w, ru::kIndefinite))
      SetTranText(w, feminine ? "une" : "un");
  } else if (Has(w, ru::kDefinite)) {
    SetTranText(w, "les");
  } else if (Has(w, ru::kIndefinite)) {
    SetTranText(w, "des");
  }
}

// ---- Verbs ---------------------------------------------------------------

void WholeForm(in_word* w, std::span<const FrVerbRow> rows, int key) {
  for (const FrVerbRow& row : rows)
    if (row.key == key && row.tense == Tense(w)) {
      SetTranText(w, row.form[PersonColumn(w)]);
      break;
    }
  OwnTranslation(w);
  Negate(w);
}

void Modal(in_word* w) {
  if (Person(w) == 0) return;
  const char* t = OwnTranslation(w);
  if (Same(t, "devoir")) w->paradigm = 1;
  if (Same(t, "pouvoir")) w->paradigm = 2;
  WholeForm(w, kFrModalForms, static_cast<int>(w->paradigm));
}

void Auxiliary(in_word* w) {
  if (Person(w) == 0) return;
  WholeForm(w, kFrAuxiliaryForms, w->cls);
}

// Endings of the future, after its stem, by person column.
constexpr const char* kFuture[] = {"ai", "as", "a", "ons", "ez", "ont"};
constexpr const char* kImperfect[] = {"ais", "ais", "ait", "ions", "iez", "aient"};

// The reflexive pronoun of the verb's person, elided before a vowel.
void Reflexive(in_word* w) {
  if (!Has(w, ru::kReflexiveOnly)) return;
  const bool vowel = IsFrVowel(static_cast<unsigned char>(OwnTranslation(w)[0])) != 0;
  static constexpr const char* kFull[] = {"me ", "te ", "se ", "nous ", "vous ", "se "};
  static constexpr const char* kElided[] = {"m'", "t'", "s'", "nous ", "vous ", "s'"};
  const int col = PersonColumn(w);
  strncpy0(w->prefix_tran, vowel ? kElided[col] : kFull[col], sizeof w->prefix_tran - 1);
}

void RegularVerb(in_word* w) {
  char* t = OwnTranslation(w);
  // falloir has only its third person, and no group's endings: il faut,
  // il fallait, il faudra.
  if (Same(t, "falloir") && !Plural(w) && Person(w) == 3) {
    static constexpr const char* kFalloir[] = {"faut", "fallait", "faudra"};
    SetTranText(w, kFalloir[std::min<unsigned>(Tense(w), 2)]);
    Negate(w);
    return;
  }
  if (EndsWith(t, "er"))
    w->paradigm = 1;
  else if (EndsWith(t, "ir"))
    w->paradigm = 2;
  else if (EndsWith(t, "re"))
    w->paradigm = 3;
  const std::uint32_t group = w->paradigm;
  // A translation that is already a finite form (sert, requiert: what the
  // reversed dictionary gives some -ся verbs) has no ending to replace.
  if (group < 1 || group > 3) {
    Reflexive(w);
    Negate(w);
    return;
  }
  const bool plural = Plural(w);
  const unsigned char person = Person(w);
  const int col = PersonColumn(w);
  const bool imperative = (Flags(w) & 0x04u) != 0;
  const unsigned tense = Tense(w);
  char infinitive[kTranBufSize];
  strncpy0(infinitive, t, kTranBufMax);
  if (imperative || tense == 0 || tense == 1) {
    DropLast(t, group == 1 || group == 3 ? 2 : group == 2 ? 1 : 0);
    if (imperative) {
      if (!plural) {
        AppendTran(w, group == 2 || group == 3 ? "s" : "e");
      } else {
        if (group == 2) AppendTran(w, "ss");
        AppendTran(w, "ez");
      }
    } else if (tense == 0) {
      if (!plural) {
        if (group == 2 || group == 3)
          AppendTran(w, person == 3 ? "t" : "s");
        else
          AppendTran(w, person == 2 ? "es" : "e");
      } else {
        if (group == 2) AppendTran(w, "ss");
        if (group == 3) AppendTran(w, "s");
        AppendTran(w, person == 1 ? "ons" : person == 2 ? "ez" : "ent");
      }
    } else {
      // finir: finissait, as in the plural of the present.
      if (group == 2) AppendTran(w, "ss");
      AppendTran(w, kImperfect[col]);
    }
  } else if (tense == 2) {
    if (EndsWith(t, "re")) DropLast(t);
    AppendTran(w, kFuture[col]);
  }
  Reflexive(w);
  Negate(w);
}

// The third person plural of the present that neither the singular nor the
// plural stem gives (ils ont, font, vont, not avent, faisent, allent), by
// the stored plural stem.
const char* IrregularThirdPlural(const char* stem) {
  static constexpr struct {
    const char* stem;
    const char* form;
  } kForms[] = {{"av", "ont"},         {"all", "vont"},       {"fais", "font"},
                {"refais", "refont"}, {"défais"_w1252, "défont"_w1252}, {"satisfais", "satisfont"}};
  for (const auto& row : kForms)
    if (std::strcmp(stem, row.stem) == 0) return row.form;
  return nullptr;
}

void IrregularVerb(in_word* w) {
  char stored[kTranBufSize];
  strncpy0(stored, OwnTranslation(w), kTranBufMax);
  char part0[kTranBufSize];
  strncpy0(part0, stored, kTranBufMax);
  for (char* p = part0; *p != '\0'; ++p)
    if (IsDigit(*p)) *p = '\0';
  auto part = [&](char digit, char* out) {
    out[0] = '\0';
    const char* p = std::strchr(stored, digit);
    if (p == nullptr) return false;
    strncpy0(out, p + 1, kTranBufMax);
    for (char* q = out; *q != '\0'; ++q)
      if (IsDigit(*q)) *q = '\0';
    return true;
  };
  char form[kTranBufSize];
  const unsigned cls = IrregularClass(w);
  const int col = PersonColumn(w);
  const bool plural = Plural(w);
  const unsigned char person = Person(w);
  switch (Tense(w)) {
    case 0:
      if (!part('1', form)) strncpy0(form, part0, kTranBufMax);
      SetTranText(w, form);
      if (!plural) {
        // vient: viens, fait: fais, connaît: connais; prend: prends.
        // ouvre, offre: j'ouvre, tu ouvres, as a verb of the first group.
        // A t of the stem stays (abattre, mettre: j'abats, je mets).
        if (Last(form) == 'e') {
          if (person == 2) AppendTran(w, "s");
        } else if (person != 3 && person != 0) {
          char* t = OwnTranslation(w);
          if (Last(form) == 't' && !EndsWith(part0, "tt")) DropLast(t);
          const std::size_t n = std::strlen(t);
          if (n != 0 && static_cast<unsigned char>(t[n - 1]) == "î"_c1252) t[n - 1] = 'i';
          // veut, peut, vaut: je veux, tu peux, je vaux.
          const bool x = n > 2 && t[n - 1] == 'u' && (t[n - 2] == 'e' || t[n - 2] == 'a');
          AppendTran(w, x ? "x" : "s");
        }
      } else if (person == 1 || person == 2) {
        // The plural stem: prenons, venez, ouvrons; abrégez, not abrégeez.
        SetTranText(w, part0);
        if (person == 2 && Last(part0) == 'e') DropLast(OwnTranslation(w));
        // dire and faire keep the old form of their second person plural:
        // vous dites, vous faites (but contredisez, which is regular).
        static constexpr const char* kOldSecondPlural[] = {"dis", "redis", "fais", "refais", "défais"_w1252,
                                                           "satisfais"};
        const bool old = person == 2 && std::any_of(std::begin(kOldSecondPlural), std::end(kOldSecondPlural),
                                                    [&](const char* s) { return std::strcmp(part0, s) == 0; });
        if (old) {
          DropLast(OwnTranslation(w));
          AppendTran(w, "tes");
        } else {
          // The stored stem of a -cer or -ger verb is the one before o
          // (lançons, mangeons): before e it is written c, g (lancez, mangez).
          char* stem = OwnTranslation(w);
          const std::size_t n = std::strlen(stem);
          if (person == 2 && n > 1 && static_cast<unsigned char>(stem[n - 1]) == "ç"_c1252)
            stem[n - 1] = 'c';
          else if (person == 2 && n > 2 && stem[n - 1] == 'e' && stem[n - 2] == 'g')
            stem[n - 1] = '\0';
          AppendTran(w, person == 1 ? "ons" : "ez");
        }
      } else if (const char* own = IrregularThirdPlural(part0); own != nullptr) {
        SetTranText(w, own);
      } else if (Last(form) == 'e') {
        // ouvre: ouvrent, cède: cèdent, appelle: appellent, the third
        // person singular as the first group builds it.
        AppendTran(w, "nt");
      } else if (EndsWith(form, "ient") || (cls == 1 && EndsWith(part0, "en") && EndsWith(form, "end"))) {
        // vient, tient: viennent, tiennent; prend: prennent, the n doubled.
        if (EndsWith(form, "ient")) {
          DropLast(OwnTranslation(w));
        } else {
          SetTranText(w, part0);
        }
        AppendTran(w, "nent");
      } else if (Last(part0) == 'y' && (EndsWith(form, "oit") || EndsWith(form, "ait"))) {
        // voit, croit, extrait: voient, croient, extraient.
        DropLast(OwnTranslation(w));
        AppendTran(w, "ent");
      } else if (EndsWith(form, "oit") || EndsWith(form, "eut")) {
        // doit, reçoit, boit: doivent, reçoivent, boivent; peut, veut:
        // peuvent, veulent, the singular's vowel and the plural stem's
        // consonant.
        const char consonant[2] = {Last(part0), '\0'};
        DropLast(OwnTranslation(w));
        AppendTran(w, consonant);
        AppendTran(w, "ent");
      } else {
        // abattent, courent, dorment, connaissent: the plural stem.
        SetTranText(w, part0);
        AppendTran(w, "ent");
      }
      break;
    case 1:
      // The stored third person less its ending is the stem of the whole
      // imperfect.
      if (!part('2', form)) strncpy0(form, part0, kTranBufMax);
      if (EndsWith(form, "ait")) DropLast(form, 3);
      SetTranText(w, form);
      AppendTran(w, kImperfect[col]);
      break;
    case 2:
      if (!part('3', form)) strncpy0(form, part0, kTranBufMax);
      SetTranText(w, form);
      AppendTran(w, kFuture[col]);
      break;
    default:
      break;
  }
  Negate(w);
}

void Verb(in_word* w) {
  if (Person(w) == 0 && Flags(w) == 0) return;
  if (IrregularClass(w) != 0 && std::strpbrk(OwnTranslation(w), "0123456789") != nullptr) {
    // The imperative of the plural is the present's second person plural
    // (ouvrez, appuyez, attendez), built from the stored forms as that is.
    const bool imperative = Person(w) == 0 && (Flags(w) & 0x04u) != 0 && Plural(w);
    if (imperative) {
      w->agr[kAgrPerson] = 2;
      w->agr[kAgrTense] = 0;
    }
    IrregularVerb(w);
    if (imperative) w->agr[kAgrPerson] = 0;
  } else
    RegularVerb(w);
}

}  // namespace

void CFrGener::GenerWordForm(in_word* w) {
  if (w == nullptr) return;
  char* t = OwnTranslation(w);
  char tail[kTranBufSize] = {};
  if (char* blank = VerbNounTailBlank(t, w->entry_cls2)) CutTailAt(blank, tail);
  switch (w->cls) {
    case 'A':
      // A participle that qualifies its noun (выключенные книги) has the
      // verb's infinitive for its translation: its participle agrees as an
      // adjective does (les livres désactivés).
      // So has a passive participle that the lookup read through its verb
      // (используемой темы: du thème utilisé).
      if ((w->entry_cls == 'E' && Aspect(w) != 1) ||
          (w->entry_cls == 'V' && w->agr[zq::kAgrPassive] == 1 && IsInfinitive(OwnTranslation(w))))
        PastParticiple(w);
      else
        Adjective(w);
      break;
    case 'E':
    case 'e':
      // A short adjective after être (недоступна: indisponible) agrees as
      // the adjective does: its e is not doubled, actif gives active.
      if (w->entry_cls == 'A') {
        if (Feminine(w)) Feminize(w);
        if (Plural(w)) Pluralize(w);
      } else {
        PastParticiple(w);
      }
      break;
    case 'G':
    case 'g':
      PresentParticiple(w);
      break;
    case 'N':
      Noun(w);
      break;
    case 'O':
      Determiner(w);
      break;
    case 'R':
      SubjectPronoun(w);
      break;
    case 'T':
      Article(w);
      break;
    case 'U':
      Modal(w);
      break;
    case 'X':
    case 'Y':
      Auxiliary(w);
      break;
    case 'V':
      Verb(w);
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
  if (tail[0] == '\0') return;
  // The adverb that stands in the place of pas goes between the verb and
  // the rest of its phrase (ne prend pas encore en charge, ne prend plus en
  // charge), not after the phrase.
  in_word* next = w->cls == 'V' ? next_word(w) : nullptr;
  if (next != nullptr && next->cls == 'D' && next->tran != nullptr && Has(next, ru::kNegation)) {
    const char* adverb = next->tran;
    if ((Same(adverb, "encore") || Same(adverb, "plus") || Same(adverb, "jamais")) && AppendTran(next, tail)) return;
  }
  AppendTran(w, tail);
}
