// German word forms built from words set up as the passes leave them: one
// row of cases per row of the inflection tables, the weak masculines, the
// stored forms of strong verbs and irregular plurals.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/cp_literal.h"
#include "engine/generation/de_fr_tables.h"
#include "engine/generation/gener_text.h"
#include "engine/generation/testing/target_gener_fixture.h"

using namespace zq::literals;

namespace {

using zq::test_support::Form;

using Case = zq::test_support::FormCase;

using DeFormsTest = zq::test_support::TargetGenerFixture<CDeGener>;

TEST(DeTables, HoldTheirRows) {
  EXPECT_EQ(std::size(zq::gen::kDeAdjectiveEndings), 12u);
  EXPECT_EQ(std::size(zq::gen::kDePronounWords), 16u);
  EXPECT_EQ(std::size(zq::gen::kDeDefiniteArticle), 4u);
  EXPECT_EQ(std::size(zq::gen::kDeIndefiniteArticle), 3u);
  EXPECT_EQ(std::size(zq::gen::kDeModalForms), 7u);
  EXPECT_EQ(std::size(zq::gen::kDeAuxiliaryForms), 3u);
}

// One case of each row of the declension table; gender 0 neuter, 1
// masculine, 2 feminine; case 0, 2, 4, 8 and another value.
TEST_F(DeFormsTest, AdjectivesInEveryDeclension) {
  const Case cases[] = {
      {'A', "gut", {.cases = 0, .gender = 1, .russian = {zq::ru::kPossessive}}, "guter"},
      // An -el stem drops its e before the ending.
      {'A', "flexibel", {.cases = 0, .gender = 1}, "flexibler"},
      {'A', "dunkel", {.cases = 4, .gender = 0, .russian = {zq::ru::kDefinite}}, "dunklen"},
      {'A', "gut", {.cases = 8, .gender = 0, .russian = {zq::ru::kPossessive}}, "gutes"},
      {'A', "gut", {.cases = 4, .gender = 2, .russian = {zq::ru::kPossessive}}, "guten"},
      {'A', "gut", {.number = 1, .cases = 0, .russian = {zq::ru::kPossessive}}, "guten"},
      {'A', "gut", {.cases = 0, .gender = 1, .russian = {zq::ru::kDefinite}}, "gute"},
      {'A', "gut", {.cases = 4, .gender = 0, .russian = {zq::ru::kDefinite}}, "guten"},
      {'A', "gut", {.cases = 8, .gender = 2, .russian = {zq::ru::kDefinite}}, "gute"},
      {'A', "gut", {.number = 1, .cases = 8, .russian = {zq::ru::kDefinite}}, "guten"},
      {'A', "gut", {.cases = 4, .gender = 1}, "gutem"},
      {'A', "gut", {.cases = 0, .gender = 0}, "gutes"},
      {'A', "gut", {.cases = 2, .gender = 2}, "guter"},
      {'A', "gut", {.number = 1, .cases = 2}, "guter"},
      {'A', "gut", {.number = 1, .cases = 16}, "gut"},
      {'A', "gut", {.cases = 16, .gender = 1}, "gutem"},
      {'A', "leise", {.cases = 0, .gender = 2}, "leise"},
      {'A', "leise", {.cases = 0, .gender = 3}, "leise"},
      {'A', "klein", {.russian = {zq::ru::kComparative}}, "kleiner"},
      {'A', "alt", {.russian = {zq::ru::kSuperlative}}, "alteste"},
      {'A', "klein", {.russian = {zq::ru::kSuperlative}}, "kleinste"},
      {'A', "guter", {.cases = 8, .gender = 1, .russian = {zq::ru::kShortForm}}, "guter"},
  };
  Check(cases);
  in_word* w = Word('A', "gut");
  w->paradigm = 0xFFFF;
  zq::test_support::Apply(w, {.cases = 4, .gender = 1});
  gen.GenerWordForm(w);
  EXPECT_STREQ(w->tran, "gut");
}

TEST_F(DeFormsTest, ComparativesChangeTheirVowelAndDeclineBeforeTheirNoun) {
  // As a predicate the comparative stays as it is; before its noun it takes
  // the ending of its case, gender and article.
  const Case alone[] = {
      {'A', "groß", {.russian = {zq::ru::kComparative}}, "größer"},
      {'A', "gut", {.russian = {zq::ru::kComparative}}, "besser"},
      {'A', "neue", {.russian = {zq::ru::kComparative}}, "neuer"},
  };
  Check(alone);
  struct Attributive {
    const char* adjective;
    zq::test_support::Form form;
    const char* expected;
  } attributive[] = {
      {"schnell", {.cases = 8, .gender = 1, .russian = {zq::ru::kComparative}}, "schnelleren"},
      {"neu", {.cases = 4, .gender = 2, .russian = {zq::ru::kComparative, zq::ru::kDefinite}}, "neueren"},
      {"lang", {.cases = 0, .gender = 0, .russian = {zq::ru::kComparative}}, "längeres"},
  };
  for (const Attributive& c : attributive) {
    in_word* a = Word('A', c.adjective);
    in_word* n = Word('N', "Modus");
    zq::test_support::Apply(a, c.form);
    a->next = n;
    gen.GenerWordForm(a);
    a->next = nullptr;
    EXPECT_STREQ(a->tran, zq::test_support::Cp1252(c.expected).c_str()) << c.adjective;
  }
}

TEST_F(DeFormsTest, NounsAndWeakMasculines) {
  const Case cases[] = {
      {'N', "mensch", {.cases = 8, .gender = 1, .russian = {zq::ru::kAnimate}}, "Menschen"},
      {'N', "name", {.cases = 8, .gender = 1, .russian = {zq::ru::kAnimate}}, "Namen"},
      {'N', "mensch", {.cases = 0, .gender = 1, .russian = {zq::ru::kAnimate}}, "Mensch"},
      {'N', "frau", {.cases = 4, .gender = 2}, "Frau"},
      {'N', "frau", {.number = 1, .gender = 2}, "Frauen"},
      {'N', "frau", {.number = 1, .cases = 4, .gender = 2}, "Frauen"},
      {'N', "blume", {.number = 1, .gender = 2}, "Blumen"},
      {'N', "ziffer", {.number = 1, .gender = 2}, "Ziffern"},
      {'N', "regel", {.number = 1, .cases = 4, .gender = 2}, "Regeln"},
      {'N', "tag", {.number = 1, .cases = 4, .gender = 1}, "Tagen"},
      {'N', "tag", {.number = 1, .gender = 1}, "Tage"},
      {'N', "lehrer", {.number = 1, .gender = 1}, "Lehrer"},
      {'N', "paket", {.number = 1, .gender = 0}, "Pakete"},
      // Wort and its compounds count words; a feminine in -wort is none.
      {'N', "passwort", {.number = 1, .gender = 0}, "Passwörter"},
      {'N', "kennwort", {.number = 1, .cases = 4, .gender = 0}, "Kennwörtern"},
      {'N', "antwort", {.number = 1, .gender = 2}, "Antworten"},
      {'N', "jahr", {.number = 1, .cases = 4, .gender = 0}, "Jahren"},
      {'N', "kinder", {.number = 1, .gender = 0, .irregular = 1}, "Kinder"},
      {'N', "kinder", {.number = 1, .cases = 4, .gender = 0, .irregular = 1}, "Kindern"},
      {'N', "zimmer", {.number = 1, .gender = 0}, "Zimmer"},
      {'N', "häuser", {.number = 1, .cases = 4, .gender = 0, .irregular = 1}, "Häusern"},
      {'N', "vater", {.cases = 2, .gender = 1, .russian = {zq::ru::kProperNoun}}, "Vaters"},
      {'N', "haus", {.cases = 2, .gender = 0, .russian = {zq::ru::kProperNoun}}, "Hauses"},
      {'N', "tag", {.number = 1, .cases = 4, .gender = 1, .russian = {zq::ru::kSingular}}, "Tag"},
      // The genitive of a common masculine or neuter, the mixed and weak
      // masculines against the strong ones.
      {'N', "fenster", {.cases = 2, .gender = 0}, "Fensters"},
      {'N', "prozess", {.cases = 2, .gender = 1}, "Prozesses"},
      {'N', "datei", {.cases = 2, .gender = 2}, "Datei"},
      {'N', "name", {.cases = 2, .gender = 1}, "Namens"},
      {'N', "name", {.cases = 4, .gender = 1}, "Namen"},
      {'N', "dateiname", {.cases = 2, .gender = 1}, "Dateinamens"},
      {'N', "benutzername", {.number = 1, .cases = 4, .gender = 1}, "Benutzernamen"},
      {'N', "kollege", {.cases = 8, .gender = 1}, "Kollegen"},
      {'N', "student", {.cases = 4, .gender = 1, .russian = {zq::ru::kAnimate}}, "Studenten"},
      {'N', "benutzer", {.cases = 8, .gender = 1, .russian = {zq::ru::kAnimate}}, "Benutzer"},
      {'N', "benutzer", {.cases = 2, .gender = 1, .russian = {zq::ru::kAnimate}}, "Benutzers"},
      {'N', "monat", {.cases = 4, .gender = 1}, "Monat"},
      // The weak masculines keep -(e)n through the plural; a strong one in
      // -er does not take it.
      {'N', "student", {.number = 1, .gender = 1, .russian = {zq::ru::kAnimate}}, "Studenten"},
      {'N', "student", {.number = 1, .cases = 4, .gender = 1, .russian = {zq::ru::kAnimate}}, "Studenten"},
      {'N', "junge", {.number = 1, .gender = 1, .russian = {zq::ru::kAnimate}}, "Jungen"},
      {'N', "student", {.number = 1, .gender = 1}, "Studenten"},
      {'N', "polizist", {.cases = 8, .gender = 1}, "Polizisten"},
      {'N', "moment", {.number = 1, .gender = 1}, "Momente"},
      {'N', "kontinent", {.cases = 8, .gender = 1}, "Kontinent"},
      // A noun that opens with an umlaut takes its capital too.
      {'N', "öl", {.gender = 0}, "Öl"},
      {'N', "änderung", {.number = 1, .gender = 2}, "Änderungen"},
      {'N', "überblick", {.cases = 2, .gender = 1}, "Überblicks"},
      {'N', "name", {.number = 1, .cases = 4, .gender = 1}, "Namen"},
      {'N', "lehrer", {.number = 1, .cases = 4, .gender = 1, .russian = {zq::ru::kAnimate}}, "Lehrern"},
  };
  Check(cases);
}

TEST_F(DeFormsTest, NounTakesOverItsPrefixText) {
  in_word* a = Word('N', "haus");
  a->mark = 'A';
  std::strcpy(a->prefix_tran, "x;r)rat");
  gen.GenerWordForm(a);
  EXPECT_STREQ(a->tran, "Rathaus");
  EXPECT_STREQ(a->prefix_tran, "");
  EXPECT_EQ(a->state, zq::kStateGrammarRead);

  in_word* c = Word('N', "platz");
  c->mark = static_cast<char>(0xC9);
  std::strcpy(c->prefix_tran, zq::test_support::Cp1251("Пушкин").c_str());
  gen.GenerWordForm(c);
  EXPECT_STREQ(c->tran, "Pushkinplatz");
}

TEST_F(DeFormsTest, PossessivesAndDemonstratives) {
  const Case cases[] = {
      {'O', "mein", {.cases = 8, .gender = 1}, "meinen"},
      {'O', "mein", {.cases = 8, .gender = 0}, "mein"},
      {'O', "mein", {.number = 1, .cases = 4}, "meinen"},
      {'O', "mein", {.number = 1, .cases = 2}, "meiner"},
      {'O', "mein", {.number = 1, .cases = 0}, "meine"},
      {'O', "unser", {.cases = 2, .gender = 0}, "unseres"},
      {'O', "dein", {.cases = 4, .gender = 1}, "deinem"},
      {'O', "ihr", {.cases = 0, .gender = 2}, "ihre"},
      {'O', "ihr", {.cases = 4, .gender = 2}, "ihrer"},
      {'O', "mein", {.cases = 0, .gender = 1}, "mein"},
      {'S', "sein", {.cases = 2, .gender = 1}, "seines"},
      {'O', "dieser", {.cases = 0, .gender = 2}, "diese"},
      {'O', "dieser", {.cases = 4, .gender = 0}, "diesem"},
      {'O', "dieser", {.number = 1, .cases = 2}, "dieser"},
      {'O', "dieser", {.number = 1, .cases = 0}, "diese"},
      {'O', "jener", {.number = 1, .cases = 4}, "jenen"},
      {'O', "dieser", {.cases = 8, .gender = 1}, "diesen"},
      {'O', "dieser", {.cases = 2, .gender = 1}, "dieses"},
      {'O', "solcher", {.cases = 0, .gender = 0}, "solches"},
      {'O', "dieser", {.cases = 4, .gender = 2}, "dieser"},
      {'S', "dieser", {.cases = 0, .gender = 1}, "dieser"},
      {'O', "derselbe", {.cases = 4, .gender = 1}, "derselbe"},
      {'O', "derjenige", {.cases = 4, .gender = 1}, "derjenige"},
      {'A', "dieser", {.cases = 0, .gender = 1}, "dieser"},
      {'A', "mein", {.cases = 4, .gender = 2}, "meiner"},
      {'A', "mein", {.cases = 0, .gender = 1}, "mein"},
      {'A', "mein", {.cases = 8, .gender = 1}, "meinen"},
      {'A', "Ihr", {.cases = 8, .gender = 1}, "Ihren"},
      {'A', "Ihr", {.number = 1, .cases = 4}, "Ihren"},
      // alle before a plural noun, for все: declined as dieser, not as an
      // adjective (allen Fenster).
      {'A', "aller", {.number = 1, .cases = 8}, "alle"},
      {'A', "aller", {.number = 1, .cases = 4}, "allen"},
      {'A', "aller", {.number = 1, .cases = 2}, "aller"},
      // jeder (каждый) and welcher (какой, который) are declined as dieser,
      // not given an adjective's ending on top (jedere, welchere).
      {'A', "jeder", {.cases = 0, .gender = 2}, "jede"},
      {'A', "jeder", {.cases = 4, .gender = 1}, "jedem"},
      {'A', "welcher", {.number = 1, .cases = 0}, "welche"},
      {'A', "welcher", {.cases = 8, .gender = 1}, "welchen"},
  };
  Check(cases);
  Build('O', "derjenige", {.cases = 4, .gender = 1});
  EXPECT_EQ(last->paradigm, 5u);
}

TEST_F(DeFormsTest, Articles) {
  const Case cases[] = {
      {'T', "der", {.cases = 4, .gender = 1, .russian = {zq::ru::kDefinite}}, "dem"},
      // After a preposition of the instrumental or the prepositional case
      // (mit dem Vater, auf dem Tisch) a masculine article is a dative too.
      {'T', "", {.cases = 16, .gender = 1, .russian = {zq::ru::kDefinite}}, "dem"},
      {'T', "", {.cases = 32, .gender = 1, .russian = {zq::ru::kIndefinite}}, "einem"},
      {'T', "", {.cases = 32, .gender = 0, .russian = {zq::ru::kIndefinite}}, "einem"},
      {'T', "der", {.cases = 2, .gender = 2, .russian = {zq::ru::kDefinite}}, "der"},
      {'T', "der", {.cases = 8, .gender = 0, .russian = {zq::ru::kDefinite}}, "das"},
      {'T', "der", {.cases = 16, .gender = 3, .russian = {zq::ru::kDefinite}}, "dem"},
      {'T', "der", {.number = 1, .cases = 4, .russian = {zq::ru::kDefinite, zq::ru::kIndefinite}}, "den"},
      {'T', "ein", {.cases = 8, .gender = 1, .russian = {zq::ru::kIndefinite}}, "einen"},
      {'T', "ein", {.cases = 2, .gender = 0, .russian = {zq::ru::kIndefinite}}, "eines"},
      {'T', "ein", {.cases = 4, .gender = 2, .russian = {zq::ru::kIndefinite}}, "einer"},
      {'T', "ein", {.cases = 4, .gender = 1, .russian = {zq::ru::kDefinite, zq::ru::kIndefinite}}, "einem"},
      {'T', "ein", {.number = 1, .cases = 4, .russian = {zq::ru::kIndefinite}}, "ein"},
      {'T', "der", {.cases = 4, .gender = 1}, "der"},
  };
  Check(cases);
}

TEST_F(DeFormsTest, GenitiveArticleBeforeItsNoun) {
  in_word* art = Word('P', "der");
  in_word* noun = Word('N', "vater");
  art->next = noun;
  zq::test_support::Apply(art, {.aspect = 1, .cases = 2, .gender = 1, .russian = {zq::ru::kDefinite}});
  gen.GenerWordForm(art);
  EXPECT_STREQ(art->tran, "des");
  noun->cls = 'O';
  zq::test_support::Apply(art, {.aspect = 1, .cases = 2, .gender = 2, .russian = {zq::ru::kDefinite}});
  zq::gen::SetTranText(art, "x");
  gen.GenerWordForm(art);
  EXPECT_STREQ(art->tran, "x");
  art->next = nullptr;
  gen.GenerWordForm(art);
  EXPECT_STREQ(art->tran, "x");
}

TEST_F(DeFormsTest, ModalVerbs) {
  const Case cases[] = {
      {'U', "können", {.number = 1, .person = 3}, "können"},
      {'U', "können", {.tense = 1, .person = 2}, "konntest"},
      {'U', "können", {.person = 1}, "kann"},
      {'U', "dürfen", {.number = 1, .person = 2}, "dürft"},
      // The reformed spelling, as interface text writes it: musst, lässt.
      {'U', "müssen", {.person = 2}, "musst"},
      {'U', "sollen", {.tense = 1, .number = 1, .person = 1}, "sollten"},
      {'U', "wollen", {.tense = 2, .number = 1, .person = 2}, "wolltet"},
      {'U', "mögen", {.tense = 1, .person = 3}, "mochte"},
      {'U', "lassen", {.person = 1}, "lasse"},
      {'U', "lassen", {.person = 3}, "lässt"},
      {'U', "lassen", {.tense = 1, .person = 2}, "ließest"},
      {'U', "können", {}, "können"},
  };
  Check(cases);
}

TEST_F(DeFormsTest, SeinHabenWerden) {
  const Case cases[] = {
      {'X', "sein", {.person = 1}, "bin"},
      {'X', "sein", {.number = 1, .person = 2}, "seid"},
      {'X', "sein", {.tense = 1, .number = 1, .person = 3}, "waren"},
      {'Y', "haben", {.person = 2}, "hast"},
      {'Y', "haben", {.number = 1, .person = 1}, "haben"},
      {'Y', "haben", {.tense = 1, .person = 3}, "hatte"},
      {'x', "werden", {.person = 3}, "wird"},
      {'x', "werden", {.tense = 1, .number = 1, .person = 2}, "wurdet"},
      {'x', "werden", {}, "werden"},
  };
  Check(cases);
}

// A verb phrase whose verb stands last: the verb takes the form and the
// words before it follow (was: the first word conjugated, auste sein).
TEST_F(DeFormsTest, PhraseWithTheVerbLast) {
  const Case cases[] = {
      {'V', "aus sein", {.tense = 1, .person = 3}, "war aus"},
      {'V', "dabei sein", {.person = 3}, "ist dabei"},
      {'V', "dabei sein", {.number = 1, .person = 1}, "sind dabei"},
      {'V', "um sich greifen", {.person = 3}, "greift um sich"},
      {'V', "in den schatten stellen", {.tense = 1, .number = 1, .person = 3}, "stellten in den schatten"},
      // No person, or the future: the phrase stays whole.
      {'V', "aus sein", {}, "aus sein"},
      {'V', "aus sein", {.tense = 2, .person = 3}, "aus sein"},
  };
  Check(cases);
}

TEST_F(DeFormsTest, RegularVerbs) {
  const Case cases[] = {
      {'V', "machen", {.person = 1}, "mache"},
      {'V', "machen", {.person = 2}, "machst"},
      {'V', "machen", {.person = 3}, "macht"},
      {'V', "machen", {.number = 1, .person = 2}, "macht"},
      {'V', "machen", {.number = 1, .person = 1}, "machen"},
      {'V', "machen", {.number = 1, .person = 3}, "machen"},
      {'V', "sagen", {.person = 3}, "sagt"},
      {'V', "sagen", {.tense = 1, .person = 3}, "sagte"},
      {'V', "sagen", {.tense = 1, .number = 1, .person = 2}, "sagtet"},
      {'V', "sagen", {.tense = 1, .person = 2}, "sagtest"},
      {'V', "arbeiten", {.person = 3}, "arbeitet"},
      {'V', "arbeiten", {.tense = 1, .number = 1, .person = 3}, "arbeiteten"},
      {'V', "reisen", {.person = 2}, "reist"},
      {'V', "wandern", {.person = 3}, "wandert"},
      {'V', "waschen", {.person = 3, .russian = {zq::ru::kReflexiveOnly}}, "wascht sich"},
      {'V', "waschen", {.person = 1, .russian = {zq::ru::kReflexiveOnly}}, "wasche mich"},
      {'V', "waschen", {.number = 1, .person = 1, .russian = {zq::ru::kReflexiveOnly}}, "waschen uns"},
      {'V', "waschen", {.person = 2, .russian = {zq::ru::kReflexiveOnly}}, "waschst dich"},
      {'V', "waschen", {.number = 1, .person = 2, .russian = {zq::ru::kReflexiveOnly}}, "wascht euch"},
      {'V', "machen", {}, "machen"},
  };
  Check(cases);
}

// A command to the reader: the infinitive and the polite pronoun, also for
// a command the dictionary holds whole.
TEST_F(DeFormsTest, CommandsTakeThePolitePronoun) {
  const Case cases[] = {
      {'V', "speichern", {.number = 1, .flags = zq::kFlImperative}, "speichern Sie"},
      {'V', "melden", {.number = 1, .flags = zq::kFlImperative, .russian = {zq::ru::kReflexiveOnly}},
       "melden Sie sich"},
      {'D', "speichern sie", {}, "speichern Sie"},
      {'D', "nach links", {}, "nach links"},
  };
  Check(cases);
}

// The participle of a weak verb read from a verb entry (Die Datei wurde
// gespeichert); a participle the entry gives as it stands is kept.
TEST_F(DeFormsTest, WeakPastParticiples) {
  const struct {
    const char* infinitive;
    char entry;
    const char* expected;
  } cases[] = {
      {"speichern", 'V', "gespeichert"}, {"öffnen", 'V', "geöffnet"},        {"löschen", 'V', "gelöscht"},
      {"arbeiten", 'V', "gearbeitet"},   {"installieren", 'V', "installiert"}, {"verändern", 'V', "verändert"},
      {"gemacht", 'V', "gemacht"},       {"speichern", 'A', "speichern"},
      // A separable particle takes the ge- after it; a look-alike does not.
      {"auswählen", 'V', "ausgewählt"},  {"einfügen", 'V', "eingefügt"},      {"anmelden", 'V', "angemeldet"},
      {"zurücksetzen", 'V', "zurückgesetzt"}, {"antworten", 'V', "geantwortet"}, {"aufbewahren", 'V', "aufbewahrt"},
      {"hindern", 'V', "gehindert"},     {"einigen", 'V', "geeinigt"},
      {"fortsetzen", 'V', "fortgesetzt"}, {"übereinstimmen", 'V', "übereingestimmt"},
      // neu before its verb parts from it, apart in writing too; a verb
      // that only begins with its letters keeps its ge- in front.
      {"neustarten", 'V', "neu gestartet"}, {"neuberechnen", 'V', "neu berechnet"},
      {"neutralisieren", 'V', "neutralisiert"},
      // The e between a stem in -chn and its ending; an h after a vowel is
      // none of a ch.
      {"zeichnen", 'V', "gezeichnet"},   {"berechnen", 'V', "berechnet"},     {"wohnen", 'V', "gewohnt"},
      // unter-, über-, hinter-, wider- of a weak verb do not part.
      {"unterstützen", 'V', "unterstützt"}, {"überprüfen", 'V', "überprüft"}, {"hinterlegen", 'V', "hinterlegt"},
      {"wiederholen", 'V', "wiederholt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.infinitive);
    in_word* w = Word('E', c.infinitive);
    w->entry_cls = c.entry;
    gen.GenerWordForm(w);
    EXPECT_EQ(zq::test_support::FromCp1252(w->tran), c.expected);
  }
}

// A strong verb as the grammar dictionary stores it: first and third person
// present, past, past participle.
TEST_F(DeFormsTest, StrongVerbsFromStoredForms) {
  const char* fahren = "fahre1fährt2fuhr5gefahren";
  const Case cases[] = {
      {'V', fahren, {.person = 1, .irregular = 1}, "fahre"},
      {'V', fahren, {.person = 2, .irregular = 1}, "fährst"},
      {'V', fahren, {.person = 3, .irregular = 1}, "fährt"},
      {'V', fahren, {.number = 1, .person = 1, .irregular = 1}, "fahren"},
      {'V', fahren, {.number = 1, .person = 2, .irregular = 1}, "fahrt"},
      {'V', fahren, {.tense = 1, .person = 3, .irregular = 1}, "fuhr"},
      {'V', fahren, {.tense = 1, .person = 2, .irregular = 1}, "fuhrst"},
      {'V', fahren, {.tense = 1, .number = 1, .person = 3, .irregular = 1}, "fuhren"},
      {'V', fahren, {.tense = 1, .number = 1, .person = 2, .irregular = 1}, "fuhrt"},
      {'V', "lese1liest2las5gelesen", {.person = 2, .irregular = 1}, "liest"},
      {'V', "bringe1bringt2brachte5gebracht", {.tense = 1, .number = 1, .person = 1, .irregular = 1}, "brachten"},
      {'V', fahren, {.person = 3, .irregular = 1, .russian = {zq::ru::kReflexiveOnly}}, "fährt sich"},
      {'E', fahren, {.irregular = 1}, "gefahren"},
      {'E', "gemacht", {}, "gemacht"},
      {'V', fahren, {.irregular = 1}, "fahre"},
      // wissen stores weiß as its third person: the first and second take it.
      {'V', "wisse1weiß2wusste5gewusst", {.person = 1, .irregular = 1}, "weiß"},
      {'V', "wisse1weiß2wusste5gewusst", {.person = 2, .irregular = 1}, "weißt"},
      {'V', "wisse1weiß2wusste5gewusst", {.number = 1, .person = 1, .irregular = 1}, "wissen"},
  };
  Check(cases);
}

// Only the first word of a verb or noun of several words is inflected.
TEST_F(DeFormsTest, TailOfSeveralWordsIsKept) {
  in_word* w = Word('V', "fahren rad");
  w->entry_cls2 = 'V';
  zq::test_support::Apply(w, {.person = 3});
  gen.GenerWordForm(w);
  EXPECT_STREQ(w->tran, "fahrt rad");
}

// A generator whose sentence queue the test sets, for the forms that read
// the word before.
class QueuedDeGener : public CDeGener {
 public:
  using CGener::words;
};

class DeAdjectiveNounTest : public zq::test_support::TargetGenerFixture<QueuedDeGener> {
 protected:
  void TearDown() override {
    clrque(&sentence);
    TargetGenerFixture::TearDown();
  }
  // The form of the rendering `text` of a noun of gender `gender` after the
  // word `before` (class letter and the flags of its article; 0: none).
  std::string After(char before, std::vector<zq::ru::Bit> flags, const char* text, const zq::test_support::Form& f) {
    clrque(&sentence);
    gen.words = &sentence;
    if (before != 0) {
      in_word* b = enque_word(&sentence, before, "");
      for (zq::ru::Bit bit : flags) zq::Set(b, bit);
      zq::gen::SetTranText(b, before == 'T' ? "der" : "mein");
    }
    in_word* w = enque_word(&sentence, 'N', zq::test_support::Cp1252(text).c_str());
    w->state = zq::kStateFixed;
    w->entry_cls2 = 'N';
    zq::test_support::Apply(w, f);
    gen.GenerWordForm(w);
    gen.words = nullptr;
    return zq::test_support::FromCp1252(w->tran);
  }
  QUE sentence{};
};

// An adjective that the dictionary wrote into its noun's rendering in the
// nominative is declined by the noun's gender, number and case and by the
// article before it; the noun takes its own form.
TEST_F(DeAdjectiveNounTest, AdjectiveDeclinedByItsNounAndArticle) {
  using zq::ru::kDefinite;
  using zq::ru::kIndefinite;
  using zq::ru::kPossessive;
  struct Row {
    char before;
    std::vector<zq::ru::Bit> flags;
    const char* text;
    zq::test_support::Form form;
    const char* expected;
  } rows[] = {
      {'T', {kDefinite}, "privater schlüssel", {.cases = 8, .gender = 1}, "privaten Schlüssel"},
      {'T', {kDefinite}, "privater schlüssel", {.cases = 0, .gender = 1}, "private Schlüssel"},
      {'T', {kDefinite}, "privater schlüssel", {.cases = 4, .gender = 1}, "privaten Schlüssel"},
      {'T', {kDefinite}, "privater schlüssel", {.cases = 2, .gender = 1}, "privaten Schlüssels"},
      {'T', {kIndefinite}, "privater schlüssel", {.cases = 0, .gender = 1}, "privater Schlüssel"},
      {'T', {kIndefinite}, "privater schlüssel", {.cases = 8, .gender = 1}, "privaten Schlüssel"},
      {'T', {kDefinite}, "privater schlüssel", {.number = 1, .cases = 0, .gender = 1}, "privaten Schlüssel"},
      {'T', {kDefinite}, "privater schlüssel", {.number = 1, .cases = 4, .gender = 1}, "privaten Schlüsseln"},
      // No article: the strong endings.
      {0, {}, "privater schlüssel", {.cases = 8, .gender = 1}, "privaten Schlüssel"},
      {0, {}, "privater schlüssel", {.cases = 4, .gender = 1}, "privatem Schlüssel"},
      {0, {}, "privater schlüssel", {.number = 1, .cases = 0, .gender = 1}, "private Schlüssel"},
      {0, {}, "neue datei", {.cases = 4, .gender = 2}, "neuer Datei"},
      {'T', {kDefinite}, "neue datei", {.cases = 4, .gender = 2}, "neuen Datei"},
      {'T', {kDefinite}, "neue datei", {.cases = 8, .gender = 2}, "neue Datei"},
      {'T', {kDefinite}, "neue datei", {.number = 1, .cases = 0, .gender = 2}, "neuen Dateien"},
      {'T', {kIndefinite}, "öffentliches netz", {.cases = 0, .gender = 0}, "öffentliches Netz"},
      {'T', {kDefinite}, "öffentliches netz", {.cases = 0, .gender = 0}, "öffentliche Netz"},
      {'S', {kPossessive}, "öffentliches netz", {.cases = 4, .gender = 0}, "öffentlichen Netz"},
      // A rendering of another shape keeps its first word as the noun.
      {'T', {kDefinite}, "schlüssel bund", {.number = 1, .gender = 1}, "Schlüssel bund"},
      {'T', {kDefinite}, "Privater schlüssel", {.cases = 8, .gender = 1}, "Privater schlüssel"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.text) + " -> " + r.expected);
    EXPECT_EQ(After(r.before, r.flags, r.text, r.form), r.expected);
  }
}

// A noun in -nis doubles its s before an ending: Verzeichnisse, des
// Verzeichnisses, Erlaubnisse.
TEST_F(DeFormsTest, NounsInNisDoubleTheirS) {
  const Case cases[] = {
      {'N', "verzeichnis", {.number = 1, .gender = 0}, "Verzeichnisse"},
      {'N', "verzeichnis", {.number = 1, .cases = 4, .gender = 0}, "Verzeichnissen"},
      {'N', "verzeichnis", {.cases = 2, .gender = 0}, "Verzeichnisses"},
      {'N', "verzeichnis", {.cases = 8, .gender = 0}, "Verzeichnis"},
      {'N', "erlaubnis", {.number = 1, .gender = 2}, "Erlaubnisse"},
  };
  Check(cases);
}

// A full vowel at the end and the borrowed words of computing take s, in
// the dative plural too; -ma and the other endings keep their plurals.
TEST_F(DeFormsTest, PluralsInS) {
  const Case cases[] = {
      {'N', "makro", {.number = 1, .gender = 0}, "Makros"},
      {'N', "menü", {.number = 1, .cases = 4, .gender = 0}, "Menüs"},
      {'N', "kamera", {.number = 1, .gender = 2}, "Kameras"},
      {'N', "clip", {.number = 1, .gender = 1}, "Clips"},
      {'N', "hyperlink", {.number = 1, .cases = 4, .gender = 1}, "Hyperlinks"},
      {'N', "thema", {.number = 1, .gender = 0, .irregular = 1}, "Thema"},
      {'N', "datei", {.number = 1, .gender = 2}, "Dateien"},
      {'N', "tag", {.number = 1, .gender = 1}, "Tage"},
      {'N', "video", {.cases = 2, .gender = 0}, "Videos"},
  };
  Check(cases);
}

// A modal the lexicon gave as a plain verb (its object stands between it
// and the infinitive) still has a modal's forms.
TEST_F(DeFormsTest, ModalReadAsAVerb) {
  const Case cases[] = {
      {'V', "können", {.person = 3}, "kann"},
      {'V', "dürfen", {.person = 3}, "darf"},
      {'V', "müssen", {.tense = 1, .person = 1}, "musste"},
      {'V', "öffnen", {.person = 3}, "öffnet"},
  };
  Check(cases);
}

// A participle before its noun whose translation is still its verb's
// infinitive: the participle, declined.
TEST_F(DeFormsTest, AttributiveParticipleFromTheInfinitive) {
  struct {
    const char* infinitive;
    Form setup;
    const char* form;
  } cases[] = {
      {"anzeigen", {.number = 1, .cases = 0}, "angezeigte"},
      {"unterstützen", {.number = 1, .cases = 0, .russian = {zq::ru::kDefinite}}, "unterstützten"_w1252},
      {"ändern", {.cases = 0, .gender = 2}, "geänderte"_w1252},
      {"aktivieren", {.cases = 0, .gender = 1}, "aktivierter"},
  };
  for (const auto& c : cases) {
    in_word* w = Word('A', c.infinitive);
    w->entry_cls = 'E';
    zq::test_support::Apply(w, c.setup);
    gen.GenerWordForm(w);
    EXPECT_STREQ(w->tran, c.form) << c.infinitive;
  }
  // A plain adjective keeps its stem.
  in_word* a = Word('A', "offen");
  zq::test_support::Apply(a, {.cases = 0, .gender = 2});
  gen.GenerWordForm(a);
  EXPECT_STREQ(a->tran, "offene");
}

// Endings stop at the end of the translation buffer.
TEST_F(DeFormsTest, LongTranslationStaysInItsBuffer) {
  std::string longText(kTranBufMax, 'a');
  in_word* w = Word('N', longText);
  zq::test_support::Apply(w, {.number = 1, .cases = 4, .gender = 1});
  gen.GenerWordForm(w);
  EXPECT_EQ(std::strlen(w->tran), static_cast<std::size_t>(kTranBufMax));
}

}  // namespace
