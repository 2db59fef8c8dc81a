// French word forms built from words set up as the passes leave them: one
// row of cases per row of the inflection tables, the three groups in every
// tense, the stored forms of irregular verbs, elision of the reflexive.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/generation/de_fr_tables.h"
#include "engine/generation/testing/target_gener_fixture.h"

namespace {

using zq::test_support::Form;

using Case = zq::test_support::FormCase;

class FrFormsTest : public zq::test_support::TargetGenerFixture<CFrGener> {
 protected:
  std::string Prefix() const { return zq::test_support::FromCp1252(last->prefix_tran); }
};


TEST(FrTables, HoldTheirRows) {
  EXPECT_EQ(std::size(zq::gen::kFrFeminine), 23u);
  EXPECT_EQ(std::size(zq::gen::kFrDeterminerWords), 11u);
  EXPECT_EQ(std::size(zq::gen::kFrModalForms), 6u);
  EXPECT_EQ(std::size(zq::gen::kFrAuxiliaryForms), 6u);
}

// One adjective per row of the feminine table, and the plural.
TEST_F(FrFormsTest, AdjectivesFeminineAndPlural) {
  const Case cases[] = {
      {'A', "cruel", {.gender = 2}, "cruelle"},
      {'A', "pareil", {.gender = 2}, "pareille"},
      {'A', "ancien", {.gender = 2}, "ancienne"},
      {'A', "bon", {.gender = 2}, "bonne"},
      {'A', "paysan", {.gender = 2}, "paysanne"},
      {'A', "blanc", {.gender = 2}, "blanche"},
      {'A', "public", {.gender = 2}, "publique"},
      {'A', "vieux", {.gender = 2}, "vieille"},
      {'A', "long", {.gender = 2}, "longue"},
      {'A', "long", {.number = 1, .gender = 2}, "longues"},
      {'A', "nul", {.gender = 2}, "nulle"},
      {'A', "faux", {.gender = 2}, "fausse"},
      {'A', "bas", {.gender = 2}, "basse"},
      {'A', "gros", {.gender = 2}, "grosse"},
      {'A', "complet", {.gender = 2}, "complète"},
      // A noun used as an adjective does not change: la fenêtre enfant.
      {'A', "enfant", {.gender = 2}, "enfant"},
      {'A', "zéro", {.gender = 2}, "zéro"},
      {'A', "menteur", {.gender = 2}, "menteuse"},
      {'A', "heureux", {.gender = 2}, "heureuse"},
      {'A', "beau", {.gender = 2}, "belle"},
      {'A', "actif", {.gender = 2}, "active"},
      {'A', "secret", {.gender = 2}, "secrète"},
      {'A', "premier", {.gender = 2}, "première"},
      {'A', "petit", {.number = 1, .gender = 2}, "petites"},
      {'A', "rouge", {.number = 1, .gender = 2}, "rouges"},
      {'A', "normal", {.number = 1, .gender = 1}, "normaux"},
      {'A', "nouveau", {.number = 1, .gender = 1}, "nouveaux"},
      {'A', "nouveau", {.number = 1, .gender = 2}, "nouvelles"},
      {'A', "heureux", {.number = 1, .gender = 1}, "heureux"},
      {'A', "rouge", {.gender = 2}, "rouge"},
      {'A', "petit", {.gender = 1}, "petit"},
  };
  Check(cases);
}

// A short adjective after être agrees as the adjective: the e of
// indisponible is not doubled, actif gives active.
TEST_F(FrFormsTest, ShortAdjectiveAgreesAsTheAdjective) {
  const auto shortAdjective = [&](const char* text, const Form& f) {
    in_word* w = Word('E', text);
    w->entry_cls = 'A';
    zq::test_support::Apply(w, f);
    gen.GenerWordForm(w);
    return zq::test_support::FromCp1252(w->tran);
  };
  EXPECT_EQ(shortAdjective("indisponible", {.gender = 2}), "indisponible");
  EXPECT_EQ(shortAdjective("actif", {.gender = 2}), "active");
  EXPECT_EQ(shortAdjective("indisponible", {.number = 1, .gender = 2}), "indisponibles");
  EXPECT_EQ(shortAdjective("vide", {.gender = 1}), "vide");
  // A participle still takes its e: la fenêtre est fermée.
  EXPECT_EQ(Build('E', "fermer", {.gender = 2}), "fermée");
}

TEST_F(FrFormsTest, PassiveParticipleReadThroughItsVerbQualifiesAsAParticiple) {
  // используемой темы: the lookup gives the verb's entry and the passive.
  const auto attribute = [&](const char* text, const Form& f) {
    in_word* w = Word('A', text);
    w->entry_cls = 'V';
    zq::test_support::Apply(w, f);
    w->agr[zq::kAgrPassive] = 1;
    gen.GenerWordForm(w);
    return zq::test_support::FromCp1252(w->tran);
  };
  EXPECT_EQ(attribute("utiliser", {.gender = 1}), "utilisé");
  EXPECT_EQ(attribute("utiliser", {.number = 1, .gender = 2}), "utilisées");
  // An adjective put in the participle's place agrees as an adjective.
  EXPECT_EQ(attribute("introuvable", {.gender = 2}), "introuvable");
}

TEST_F(FrFormsTest, PartitiveAdjectiveGetsDeInItsPrefix) {
  in_word* w = Word('A', "bon");
  std::strcpy(w->prefix_tran, "x");
  zq::test_support::Apply(w, {.number = 1, .aspect = 1, .gender = 2});
  gen.GenerWordForm(w);
  EXPECT_STREQ(w->tran, "bon");
  EXPECT_STREQ(w->prefix_tran, "de x");
}

TEST_F(FrFormsTest, Participles) {
  const Case cases[] = {
      {'E', "parler", {}, "parlé"},
      {'E', "parler", {.number = 1, .gender = 2}, "parlées"},
      {'E', "finir", {}, "fini"},
      {'e', "écrire", {}, "écrit"},
      // Verbs of the third group that the dictionary gives no forms for (a
      // phrase such as prendre en charge) by their ending; the endings that
      // close longer ones must not take them (connaître is no naître,
      // savoir no voir).
      {'E', "prendre", {.number = 1, .gender = 2}, "prises"},
      {'E', "mettre", {}, "mis"},
      {'E', "rendre", {}, "rendu"},
      {'E', "éteindre", {}, "éteint"},
      {'E', "interrompre", {}, "interrompu"},
      {'E', "ouvrir", {.gender = 2}, "ouverte"},
      {'E', "recevoir", {.gender = 2}, "reçue"},
      {'E', "prévoir", {}, "prévu"},
      {'E', "savoir", {}, "su"},
      {'E', "connaître", {}, "connu"},
      {'E', "naître", {}, "né"},
      {'E', "inclure", {.number = 1}, "inclus"},
      {'E', "sortir", {}, "sorti"},
      {'E', "abc1def2ghi3jkl", {.irregular = 1}, "jkl"},
      {'E', "pren1prend2prenait3prendr4pris", {.irregular = 1}, "pris"},
      {'E', "pren1prend2prenait3prendr4pris", {.number = 1, .gender = 1, .irregular = 1}, "pris"},
      {'E', "pren1prend2prenait3prendr4pris", {.number = 1, .gender = 2, .irregular = 1}, "prises"},
      {'G', "parler", {}, "parlant"},
      {'G', "finir", {}, "finissant"},
      {'G', "saisir", {}, "saisissant"},
      {'G', "retenir", {}, "retenant"},
      {'G', "ouvrir", {}, "ouvrant"},
      {'G', "sortir", {}, "sortant"},
      {'G', "répartir", {}, "répartissant"},
      {'G', "recevoir", {}, "recevant"},
      {'G', "avoir", {}, "ayant"},
      {'G', "être", {}, "étant"},
      {'G', "rendre", {}, "rendant"},
      {'G', "prendre", {}, "prenant"},
      {'G', "faire", {}, "faisant"},
      {'G', "écrire", {}, "écrivant"},
      {'G', "produire", {}, "produisant"},
      {'G', "joindre", {}, "joignant"},
      {'G', "connaître", {}, "connaissant"},
      {'G', "extraire", {}, "extrayant"},
      {'G', "changer", {}, "changeant"},
      {'G', "remplacer", {}, "remplaçant"},
      {'G', "abc1def2ghi3jkl", {.irregular = 1}, "abcant"},
  };
  Check(cases);
  in_word* w = Word('G', "parlant");
  w->entry_cls = 'G';
  gen.GenerWordForm(w);
  EXPECT_STREQ(w->tran, "parlant");
}

TEST_F(FrFormsTest, NounPlurals) {
  const Case cases[] = {
      {'N', "cheval", {.number = 1}, "chevaux"},
      {'N', "bateau", {.number = 1}, "bateaux"},
      {'N', "jeu", {.number = 1}, "jeux"},
      {'N', "travail", {.number = 1, .irregular = 1}, "travaux"},
      {'N', "détail", {.number = 1}, "détails"},
      {'N', "prix", {.number = 1}, "prix"},
      {'N', "nez", {.number = 1}, "nez"},
      {'N', "maison", {.number = 1}, "maisons"},
      {'N', "maison", {}, "maison"},
      {'N', "maison", {.number = 1, .russian = {zq::ru::kCollectiveNoun}}, "maison"},
  };
  Check(cases);
}

TEST_F(FrFormsTest, DeterminersPronounsAndArticles) {
  const Case cases[] = {
      {'O', "ce", {.gender = 2}, "cette"},
      {'O', "ce", {.number = 1, .gender = 1}, "ces"},
      {'O', "ce", {.aspect = 1, .gender = 1}, "cet"},
      {'O', "ce", {.gender = 1}, "ce"},
      {'O', "mon", {.gender = 2}, "ma"},
      {'O', "mon", {.aspect = 1, .gender = 2}, "mon"},
      {'O', "mon", {.number = 1}, "mes"},
      {'O', "ton", {.gender = 2}, "ta"},
      {'O', "ton", {.number = 1}, "tes"},
      {'O', "son", {.gender = 2}, "sa"},
      {'O', "son", {.number = 1}, "ses"},
      {'O', "notre", {.number = 1}, "nos"},
      {'O', "votre", {.number = 1}, "vos"},
      {'O', "leur", {.number = 1}, "leurs"},
      {'O', "certain", {.number = 1, .gender = 2}, "certaines"},
      {'O', "tout", {.number = 1, .gender = 1}, "tous"},
      {'O', "tout", {.number = 1, .gender = 2}, "toutes"},
      {'O', "aucun", {.gender = 2}, "aucune"},
      {'O', "aucun", {.gender = 1}, "aucun"},
      // tout read as an adjective, standing alone (Supprimer tous).
      {'A', "tout", {.number = 1, .gender = 1}, "tous"},
      {'A', "tout", {.number = 1, .gender = 2}, "toutes"},
      {'R', "il", {.person = 1}, "je"},
      {'R', "il", {.person = 2}, "tu"},
      {'R', "il", {.person = 3}, "il"},
      {'R', "il", {.number = 1, .person = 1}, "nous"},
      {'R', "il", {.number = 1, .person = 2}, "vous"},
      {'R', "il", {.number = 1, .person = 3, .gender = 2}, "ils"},
      {'T', "le", {.gender = 2, .russian = {zq::ru::kDefinite}}, "la"},
      {'T', "le", {.gender = 1, .russian = {zq::ru::kIndefinite}}, "un"},
      {'T', "le", {.gender = 2, .russian = {zq::ru::kIndefinite}}, "une"},
      {'T', "le", {.number = 1, .russian = {zq::ru::kDefinite}}, "les"},
      {'T', "le", {.number = 1, .russian = {zq::ru::kIndefinite}}, "des"},
      {'T', "le", {.number = 1}, "le"},
  };
  Check(cases);
  in_word* r = Word('R', "elle");
  r->entry_cls = 'R';
  zq::test_support::Apply(r, {.person = 1});
  gen.GenerWordForm(r);
  EXPECT_STREQ(r->tran, "elle");
}

// One case of each row of the devoir/pouvoir and être/avoir tables.
TEST_F(FrFormsTest, DevoirPouvoirEtreAvoir) {
  const Case cases[] = {
      {'U', "devoir", {.person = 3}, "doit"},
      {'U', "devoir", {.tense = 1, .person = 3}, "devait"},
      {'U', "devoir", {.tense = 1, .person = 1}, "devais"},
      {'U', "devoir", {.tense = 2, .person = 2}, "devras"},
      {'U', "pouvoir", {.number = 1, .person = 3}, "peuvent"},
      {'U', "pouvoir", {.tense = 1, .number = 1, .person = 2}, "pouviez"},
      {'U', "pouvoir", {.tense = 2, .person = 1}, "pourrai"},
      {'U', "pouvoir", {.person = 3, .russian = {zq::ru::kNegation}}, "peut pas"},
      {'U', "pouvoir", {}, "pouvoir"},
      {'X', "être", {.number = 1, .person = 2}, "êtes"},
      {'X', "être", {.tense = 1, .person = 2}, "étais"},
      {'X', "être", {.tense = 2, .number = 1, .person = 3}, "seront"},
      {'Y', "avoir", {.person = 3}, "a"},
      {'Y', "avoir", {.tense = 1, .number = 1, .person = 1}, "avions"},
      {'Y', "avoir", {.tense = 2, .person = 1, .russian = {zq::ru::kNegation}}, "aurai pas"},
  };
  Check(cases);
}

TEST_F(FrFormsTest, RegularVerbsInEveryTense) {
  const Case cases[] = {
      {'V', "parler", {.person = 1}, "parle"},
      {'V', "parler", {.person = 2}, "parles"},
      {'V', "parler", {.person = 3}, "parle"},
      {'V', "parler", {.number = 1, .person = 1}, "parlons"},
      {'V', "parler", {.number = 1, .person = 2}, "parlez"},
      {'V', "parler", {.number = 1, .person = 3}, "parlent"},
      {'V', "parler", {.tense = 1, .person = 3}, "parlait"},
      {'V', "parler", {.tense = 1, .number = 1, .person = 1}, "parlions"},
      {'V', "parler", {.tense = 2, .person = 1}, "parlerai"},
      {'V', "parler", {.tense = 2, .number = 1, .person = 3}, "parleront"},
      {'V', "vendre", {.tense = 2, .person = 1}, "vendrai"},
      {'V', "finir", {.person = 3}, "finit"},
      {'V', "finir", {.person = 1}, "finis"},
      {'V', "finir", {.number = 1, .person = 1}, "finissons"},
      {'V', "finir", {.tense = 1, .person = 3}, "finissait"},
      {'V', "lire", {.number = 1, .person = 1}, "lisons"},
      {'V', "parler", {.flags = zq::kFlImperative}, "parle"},
      {'V', "parler", {.number = 1, .flags = zq::kFlImperative}, "parlez"},
      {'V', "finir", {.flags = zq::kFlImperative}, "finis"},
      {'V', "finir", {.number = 1, .flags = zq::kFlImperative}, "finissez"},
      {'V', "parler", {.person = 3, .russian = {zq::ru::kNegation}}, "parle pas"},
      {'V', "parler", {}, "parler"},
  };
  Check(cases);
}

TEST_F(FrFormsTest, ReflexivePronounIsElidedBeforeAVowel) {
  EXPECT_EQ(Build('V', "laver", {.person = 3, .russian = {zq::ru::kReflexiveOnly}}), "lave");
  EXPECT_EQ(Prefix(), "se ");
  EXPECT_EQ(Build('V', "amuser", {.person = 3, .russian = {zq::ru::kReflexiveOnly}}), "amuse");
  EXPECT_EQ(Prefix(), "s'");
  EXPECT_EQ(Build('V', "laver", {.person = 1, .russian = {zq::ru::kReflexiveOnly}}), "lave");
  EXPECT_EQ(Prefix(), "me ");
  EXPECT_EQ(Build('V', "habiller", {.number = 1, .person = 2, .russian = {zq::ru::kReflexiveOnly}}), "habillez");
  EXPECT_EQ(Prefix(), "vous ");
}

// A verb outside the groups, as the grammar dictionary stores it: present
// plural stem, third person present, third person imperfect, future stem.
// A translation that is already a finite form keeps it, whatever the
// person: sert, not serte.
TEST_F(FrFormsTest, FiniteFormWithoutInfinitiveEndingStaysAsItIs) {
  const Case cases[] = {
      {'V', "sert", {.person = 3}, "sert"},
      {'V', "requiert", {.number = 1, .person = 3}, "requiert"},
      {'V', "sert", {.person = 3, .russian = {zq::ru::kNegation}}, "sert pas"},
  };
  Check(cases);
}

TEST_F(FrFormsTest, IrregularVerbsFromStoredForms) {
  const char* prendre = "pren1prend2prenait3prendr";
  const char* venir = "ven1vient2venait3viendr";
  const Case cases[] = {
      {'V', prendre, {.person = 1, .irregular = 1}, "prends"},
      {'V', prendre, {.person = 3, .irregular = 1}, "prend"},
      {'V', prendre, {.number = 1, .person = 1, .irregular = 1}, "prenons"},
      {'V', prendre, {.number = 1, .person = 3, .irregular = 1}, "prennent"},
      {'V', prendre, {.tense = 1, .person = 1, .irregular = 1}, "prenais"},
      {'V', prendre, {.tense = 1, .person = 3, .irregular = 1}, "prenait"},
      {'V', prendre, {.tense = 1, .number = 1, .person = 2, .irregular = 1}, "preniez"},
      {'V', prendre, {.tense = 2, .person = 3, .irregular = 1}, "prendra"},
      {'V', prendre, {.tense = 2, .number = 1, .person = 3, .irregular = 1}, "prendront"},
      // The third person plurals no stem gives.
      {'V', "av1a2avait3aur4eu", {.number = 1, .person = 3, .irregular = 3}, "ont"},
      {'V', "fais1fait2faisait3fer4fait", {.number = 1, .person = 3, .irregular = 3}, "font"},
      {'V', "fais1fait2faisait3fer4fait", {.number = 1, .person = 1, .irregular = 3}, "faisons"},
      {'V', "all1va2allait3ir4allé", {.number = 1, .person = 3, .irregular = 3}, "vont"},
      {'V', venir, {.person = 2, .irregular = 3}, "viens"},
      {'V', "connaiss1connaît2connaissait3connaîtr", {.person = 1, .irregular = 3}, "connais"},
      {'V', venir, {.number = 1, .person = 2, .irregular = 3}, "venez"},
      {'V', venir, {.tense = 2, .person = 1, .irregular = 3}, "viendrai"},
      // The imperative plural is the present's second person plural.
      {'V', prendre, {.number = 1, .flags = zq::kFlImperative, .irregular = 1}, "prenez"},
      {'V', "ouvr1ouvre2ouvrait3ouvrir", {.number = 1, .flags = zq::kFlImperative, .irregular = 3}, "ouvrez"},
      // A present in -e (ouvrir, offrir) goes as the first group's, on the
      // plural stem, whichever class the dictionary gives it.
      {'V', "ouvr1ouvre2ouvrait3ouvrir", {.person = 1, .irregular = 1}, "ouvre"},
      {'V', "ouvr1ouvre2ouvrait3ouvrir", {.person = 2, .irregular = 1}, "ouvres"},
      {'V', "ouvr1ouvre2ouvrait3ouvrir", {.person = 3, .irregular = 1}, "ouvre"},
      {'V', "ouvr1ouvre2ouvrait3ouvrir", {.number = 1, .person = 1, .irregular = 1}, "ouvrons"},
      {'V', "ouvr1ouvre2ouvrait3ouvrir", {.number = 1, .person = 3, .irregular = 1}, "ouvrent"},
      {'V', "offr1offre2offrait3offrir", {.number = 1, .person = 3, .irregular = 3}, "offrent"},
      // The third person plural: the n doubled where the stem ends in -en,
      // the stem of a present in -e, the plural stem elsewhere.
      {'V', venir, {.number = 1, .person = 3, .irregular = 3}, "viennent"},
      {'V', "ten1tient2tenait3tiendr", {.number = 1, .person = 3, .irregular = 3}, "tiennent"},
      {'V', "accéd1accède2accédait3accéder", {.number = 1, .person = 3, .irregular = 3}, "accèdent"},
      {'V', "abroge1abroge2abrogeait3abroger", {.number = 1, .person = 2, .irregular = 3}, "abrogez"},
      {'V', "abroge1abroge2abrogeait3abroger", {.number = 1, .person = 1, .irregular = 3}, "abrogeons"},
      // The stored stem of a -cer verb is the one before o: c before e.
      {'V', "lanç1lance2lançait3lancer", {.number = 1, .person = 2, .irregular = 3}, "lancez"},
      {'V', "lanç1lance2lançait3lancer", {.number = 1, .flags = zq::kFlImperative, .irregular = 3}, "lancez"},
      {'V', "lanç1lance2lançait3lancer", {.number = 1, .person = 1, .irregular = 3}, "lançons"},
      {'V', "cour1court2courait3courr", {.number = 1, .person = 3, .irregular = 1}, "courent"},
      {'V', "dorm1dort2dormait3dormir", {.number = 1, .person = 3, .irregular = 3}, "dorment"},
      {'V', "connaiss1connaît2connaissait3connaîtr", {.number = 1, .person = 3, .irregular = 3}, "connaissent"},
      {'V', "pouv1peut2pouvait3pourr", {.number = 1, .person = 3, .irregular = 3}, "peuvent"},
      {'V', "voul1veut2voulait3voudr", {.number = 1, .person = 3, .irregular = 3}, "veulent"},
      {'V', "recev1reçoit2recevait3recevr", {.number = 1, .person = 3, .irregular = 3}, "reçoivent"},
      {'V', "voy1voit2voyait3verr", {.number = 1, .person = 3, .irregular = 3}, "voient"},
      {'V', "voy1voit2voyait3verr", {.number = 1, .person = 1, .irregular = 3}, "voyons"},
      // The t of the stem stays in the singular: j'abats, but je dors.
      {'V', "abatt1abat2abattait3abattr", {.person = 1, .irregular = 3}, "abats"},
      {'V', "dorm1dort2dormait3dormir", {.person = 1, .irregular = 3}, "dors"},
      // A stem in -eu or -au takes x: je veux, tu peux, je vaux.
      {'V', "voul1veut2voulait3voudr", {.person = 1, .irregular = 3}, "veux"},
      {'V', "pouv1peut2pouvait3pourr", {.person = 2, .irregular = 3}, "peux"},
      {'V', "val1vaut2valait3vaudr", {.person = 1, .irregular = 3}, "vaux"},
      // falloir has its third person only, in none of the groups' forms.
      {'V', "falloir", {.person = 3}, "faut"},
      {'V', "falloir", {.tense = 1, .person = 3}, "fallait"},
      // Negated, as every finite verb: Je ne prends pas, Nous ne lirons pas.
      {'V', prendre, {.person = 1, .irregular = 1, .russian = {zq::ru::kNegation}}, "prends pas"},
      {'V', prendre, {.tense = 2, .number = 1, .person = 1, .irregular = 1, .russian = {zq::ru::kNegation}},
       "prendrons pas"},
      {'V', prendre, {.number = 1, .flags = zq::kFlImperative, .irregular = 1, .russian = {zq::ru::kNegation}},
       "prenez pas"},
  };
  Check(cases);
}

}  // namespace
