// The language of a text as the command line tells it before translating:
// plain running text in each of the four languages is named, and text that
// gives too little to go on (a heading, a catalogue line, names, numbers)
// is named only when its letters alone say so.

#include "cli/text_language.h"

#include <gtest/gtest.h>

#include <string>

namespace ketrel {
namespace {

constexpr unsigned short kEn = 1033, kDe = 1031, kFr = 1036, kRu = 1049;

TEST(TextLanguage, NamesPlainTextAndNothingLess) {
  struct Case {
    const char* text;
    unsigned short language;
  };
  const Case cases[] = {
      {"The file could not be saved because the disk is full. Choose another folder and try again.", kEn},
      {"Die Datei konnte nicht gespeichert werden, weil die Festplatte voll ist. Wählen Sie einen anderen Ordner.",
       kDe},
      {"Le fichier n'a pas pu être enregistré car le disque est plein. Choisissez un autre dossier et réessayez.",
       kFr},
      {"Файл не удалось сохранить: диск заполнен.", kRu},
      // Letters alone tell Russian, even in one word.
      {"Кошка.", kRu},
      // Nouns and verbs of no list: nothing to go on.
      {"Datei speichern", 0},
      {"[Working]", 0},
      {"Firefox Thunderbird LibreOffice 2024", 0},
      {"", 0},
      // German and English share "in", "was", "will": they count for neither.
      {"Was in Berlin will Hans?", 0},
      // German nouns with umlauts and a few function words.
      {"Öffnen Sie die Datei mit dem Editor, bevor Sie die Änderungen übernehmen.", kDe},
      // French accents outweigh a shared word.
      {"Vous pouvez modifier les paramètres de la connexion à tout moment.", kFr},
      // Half and half: no plain answer.
      {"Save the file. Die Datei speichern und die Arbeit ist getan. And the work is done.", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(GuessTextLanguage(c.text), c.language) << c.text;
}

TEST(TextLanguage, ASequenceCutAtTheEndIsIgnored) {
  const std::string text = "Le fichier est sur le disque et il est plein, mais vous pouvez le déplacer.";
  const std::string cut = text + "\xC3";  // the first byte of "é"
  EXPECT_EQ(GuessTextLanguage(cut), kFr);
}

// What the user is told, and the direction that fits the text, for each
// kind of mismatch the issue reports met.
TEST(TextLanguage, TheNoteNamesTheOptionsThatFit) {
  const std::string russian = "Кошка спит на столе.";
  const std::string german = "Die Katze schläft auf dem Tisch, und der Hund ist nicht im Haus.";
  const std::string english = "The cat is asleep on the table and the dog is not in the house.";
  struct Case {
    const std::string* text;
    Direction asked;
    const char* note;          // kept as asked
    Direction fits;
    const char* followed;      // with --switch-direction
  };
  const Case cases[] = {
      {&russian, {kDe, kRu},
       "the text seems to be Russian; translating from de to ru as asked (--from ru --to de fits the text; "
       "--switch-direction follows it)",
       {kRu, kDe}, "the text seems to be Russian; translating from ru to de"},
      {&russian, {kEn, kRu},
       "the text seems to be Russian; translating from en to ru as asked (--from ru fits the text; "
       "--switch-direction follows it)",
       {kRu, kEn}, "the text seems to be Russian; translating from ru to en"},
      {&german, {kEn, kRu},
       "the text seems to be German; translating from en to ru as asked (--from de fits the text; "
       "--switch-direction follows it)",
       {kDe, kRu}, "the text seems to be German; translating from de to ru"},
      {&german, {kRu, kFr},
       "the text seems to be German; translating from ru to fr as asked (--from de fits the text; "
       "--switch-direction follows it)",
       {kDe, kRu}, "the text seems to be German; translating from de to ru"},
      {&english, {kFr, kRu},
       "the text seems to be English; translating from fr to ru as asked (--from en fits the text; "
       "--switch-direction follows it)",
       {kEn, kRu}, "the text seems to be English; translating from en to ru"},
  };
  for (const Case& c : cases) {
    auto m = CheckTextLanguage(*c.text, c.asked);
    ASSERT_TRUE(m.has_value()) << c.note;
    EXPECT_EQ(LanguageNote(*m, c.asked, false), c.note);
    EXPECT_EQ(m->fits.source, c.fits.source) << c.note;
    EXPECT_EQ(m->fits.target, c.fits.target) << c.note;
    EXPECT_EQ(LanguageNote(*m, c.asked, true), c.followed);
  }
}

TEST(TextLanguage, NoNoteWhenTheTextFitsOrCannotBeTold) {
  EXPECT_FALSE(CheckTextLanguage("Кошка спит.", {kRu, kDe}));
  EXPECT_FALSE(CheckTextLanguage("The cat is on the table and it is asleep.", {kEn, kRu}));
  EXPECT_FALSE(CheckTextLanguage("Datei speichern", {kEn, kRu}));
  EXPECT_FALSE(CheckTextLanguage("Datei speichern", {kFr, kRu}));
  EXPECT_FALSE(CheckTextLanguage("2024-12-15 10:30", {kRu, kEn}));
}

// Out of Russian, Latin text whose language cannot be told still is not
// Russian: the direction turned round fits it.
TEST(TextLanguage, LatinTextOutOfRussianTurnsTheDirectionRound) {
  auto m = CheckTextLanguage("Datei speichern", {kRu, kDe});
  ASSERT_TRUE(m.has_value());
  EXPECT_EQ(m->finding, "the text does not seem to be Russian");
  EXPECT_EQ(m->fits.source, kDe);
  EXPECT_EQ(m->fits.target, kRu);
  EXPECT_EQ(m->options, "--from de");
}

}  // namespace
}  // namespace ketrel
