// The German verb complex (table 3) and the correction of questions over
// grouped sentences. The tests build one group per word (the head stands for
// itself) and give a group members where the merge of groups matters.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/cp_literal.h"
#include "common/grammar_names.h"
#include "common/misc_heap.h"
#include "common/word_queue.h"
#include "engine/deru/testing/deru_fixture.h"
#include "engine/rules/word_dump.h"

using namespace zq::literals;
using namespace std::string_literals;
using namespace zq::enru;
using zq::testing::DeRuParserOn;
using zq::testing::kDeCls;
using namespace zq::names;

namespace {

constexpr char kZe = kDeCls<"З">;
constexpr char kI = kDeCls<"И">;

// Gives the group head at pos one member with the text.
in_word* AddMember(DeRuParserOn& p, int pos, const char* text) {
  in_word* m = DeRuParserOn::MakeWord({'K', text});
  in_word& head = p.W(pos);
  head.grp_first = head.grp_last = m;
  m->next = nullptr;
  return m;
}

// Whether the group head has the member.
bool HasMember(const in_word& head, const in_word* m) {
  for (in_word* w = head.grp_first; w != nullptr; w = w == head.grp_last ? nullptr : next_word(w))
    if (w == m) return true;
  return false;
}

// "er wird das Buch nicht lesen": the main verb takes the auxiliary's person
// and number, moves with the particle before it into the auxiliary's place,
// and the auxiliary goes.
TEST(DeRuSynt3, VerbTakeOverMovesTheVerbWithItsParticle) {
  DeRuParserOn p;
  p.Sentence({{'R', "er"}, {'Y', "wird"}, {'N', "Buch"}, {'K', "nicht"}, {'e', "lesen"}});
  p.W(2).agr[zq::kAgrPerson] = 3;
  p.W(2).agr[zq::kAgrNumber] = 0;
  in_word* member = AddMember(p, 2, "ja");
  p.Table3(DeRuParserOn::Row3(12));
  EXPECT_EQ(p.ViewTexts(), "<s> er nicht lesen Buch </s>");
  EXPECT_EQ(p.ClassString(), "*RKVN*");
  const in_word& verb = p.W(3);
  EXPECT_EQ(verb.agr[zq::kAgrPerson], 3);
  EXPECT_EQ(verb.agr[zq::kAgrTense], 1);
  EXPECT_EQ(verb.agr[zq::kAgrAspect], 1);
  EXPECT_TRUE(Has(&verb, src::kPerfectiveOnly));
  EXPECT_EQ(verb.entry_cls, 'E');
  EXPECT_TRUE(HasMember(verb, member)) << "the auxiliary's members join the verb's group";

  // An imperfective-only verb keeps its aspect.
  DeRuParserOn q;
  q.Sentence({{'X', "hat"}, {'E', "gelesen"}});
  Set(&q.W(2), src::kNotPerfective);
  q.Table3(DeRuParserOn::Row3(12));
  EXPECT_EQ(q.ViewTexts(), "<s> gelesen </s>");
  EXPECT_EQ(q.W(1).agr[zq::kAgrAspect], 0);
  EXPECT_FALSE(Has(&q.W(1), src::kPerfectiveOnly));
}

// The participle after an auxiliary at the sentence end: a passive reading
// (reflexive flag, the auxiliary's tense) when one of the further tests
// holds, else a perfect form; a participle that the entry makes adjectival
// is 'И'.
TEST(DeRuSynt3, ParticipleTakeOver) {
  struct Case {
    const char* what;
    bool e128;
    unsigned char auxTense, auxPerson;
    bool adjectival;
    char cls;
    unsigned char flags, aspect;
    char form;
    const char* aux = "sei";  // a form whose bytes alone say its tense
  } cases[] = {
      {"passive reading", true, 1, 3, false, kZe, 1, 0, 0},
      {"perfect after a finite auxiliary", false, 0, 3, false, kZe, 0, 1, 0},
      {"perfect after a past auxiliary", false, 1, 3, false, kZe, 0, 1, 'X'},
      {"perfect after a bare auxiliary", false, 0, 0, false, kZe, 8, 1, 'X'},
      {"adjectival participle", false, 0, 3, true, kI, 0, 1, 0},
      // The present of sein with a participle is a state with no copula
      // (ist gebaut: построен), its past one with был (war gebaut).
      {"state in the present", false, 0, 0, false, kZe, 0, 1, 0, "ist"},
      {"state in the past", false, 0, 0, false, kZe, 0, 1, 'X', "war"},
  };
  for (const Case& c : cases) {
    DeRuParserOn p;
    p.Sentence({{'R', "er"}, {'X', c.aux}, {'N', "Haus"}, {'E', "gebaut"}});
    in_word& aux = p.W(2);
    aux.agr[zq::kAgrTense] = c.auxTense;
    aux.agr[zq::kAgrPerson] = c.auxPerson;
    in_word* member = AddMember(p, 2, "schon");
    in_word& t = p.W(4);
    if (c.e128) Set(&t, src::kReflexiveOnly);
    if (c.adjectival) {
      Set(&t, src::kFlagSmallS);
      Set(&t, src::kFlagNotT);
    }
    p.Table3(DeRuParserOn::Row3(5));
    ASSERT_EQ(p.ViewTexts(), "<s> er gebaut Haus </s>") << c.what;
    const in_word& v = p.W(2);
    EXPECT_EQ(p.ClassString()[2], c.cls) << c.what;
    EXPECT_EQ(v.agr[zq::kAgrFlags], c.flags) << c.what;
    EXPECT_EQ(v.agr[zq::kAgrAspect], c.aspect) << c.what;
    EXPECT_EQ(v.mark2, c.form) << c.what;
    EXPECT_EQ(v.agr[zq::kAgrPerson], c.auxPerson) << c.what;
    EXPECT_TRUE(HasMember(v, member)) << c.what;
  }
  // haben with a participle is the active past: the participle becomes the
  // finite verb, in the past, with no passive and no copula.
  DeRuParserOn perfect;
  perfect.Sentence({{'R', "er"}, {'X', "hat"}, {'N', "Datei"}, {'E', "gespeichert"}});
  perfect.W(2).agr[zq::kAgrPerson] = 3;
  perfect.W(4).mark2 = 'X';
  perfect.W(4).agr[zq::kAgrPassive] = 1;
  perfect.Table3(DeRuParserOn::Row3(5));
  ASSERT_EQ(perfect.ViewTexts(), "<s> er gespeichert Datei </s>");
  const in_word& verb = perfect.W(2);
  EXPECT_EQ(perfect.ClassString()[2], 'V');
  EXPECT_EQ(verb.agr[zq::kAgrTense], 1);
  EXPECT_EQ(verb.agr[zq::kAgrPassive], 0);
  EXPECT_EQ(verb.agr[zq::kAgrPerson], 3);
}

// sein with the participle of a verb of movement or change is its perfect,
// an act done (the generator's perfective), whether the verb is one of
// those that take sein whole, a verb of movement alone or after a
// separable particle; a verb that takes sein only after a particle, or
// after a prefix that is none, is a state, as any other participle. haben
// makes every participle a perfect. A verb whose perfect with sein states
// an act of its own takes it (gehen: уйти, ablaufen: истечь).
TEST(DeRuSynt3, PerfectWithSeinOrHaben) {
  struct Case {
    const char* aux;
    const char* lemma;
    char cls;             // the participle's class after the table
    const char* tran;     // its translation after it, null: unchanged
  } cases[] = {
      {"ist", "gehen", 'V', "уйти"_w1251},
      {"ist", "ablaufen", 'V', "истечь"_w1251},
      {"war", "ablaufen", 'V', "истечь"_w1251},
      {"ist", "weggehen", 'V', "уйти"_w1251},
      {"ist", "scheitern", 'V', nullptr},
      {"ist", "umziehen", 'V', nullptr},
      {"ist", "Zurückkommen"_w1252, 'V', nullptr},
      {"ist", "ziehen", kZe, nullptr},
      {"ist", "vergehen", 'V', nullptr},
      {"ist", "verfahren", kZe, nullptr},
      {"ist", "speichern", kZe, nullptr},
      {"hat", "speichern", 'V', nullptr},
      {"hat", "gehen", 'V', nullptr},
  };
  for (const Case& c : cases) {
    DeRuParserOn p;
    p.Sentence({{'N', "Sitzung"}, {'X', c.aux}, {'E', "geworden", "был"_w1251}});
    p.W(3).lemma = zq_misc_strdup(c.lemma);
    p.Table3(DeRuParserOn::Row3(5));
    const std::string what = std::string(c.aux) + " " + c.lemma;
    ASSERT_EQ(p.ViewTexts(), "<s> Sitzung geworden </s>") << what;
    const in_word& v = p.W(2);
    EXPECT_EQ(p.ClassString()[2], c.cls) << what;
    EXPECT_STREQ(v.tran, c.tran != nullptr ? c.tran : "был"_w1251) << what;
    const bool perfect = c.cls == 'V';
    EXPECT_EQ((v.agr[zq::kAgrFlags] & zq::kFlActDone) != 0, perfect) << what;
    EXPECT_EQ(v.agr[zq::kAgrPassive], perfect ? 0 : 1) << what;
    if (perfect) {
      EXPECT_EQ(v.agr[zq::kAgrTense], 1) << what;
    }
  }
}

// The passive with "worden", "worden sein" and "werden", and the perfect
// with "haben" or "sein" after a participle: the auxiliary and the literal
// groups go, the participle stands where the auxiliary stood.
TEST(DeRuSynt3, AuxiliariesAfterTheParticipleGo) {
  struct Case {
    int row;
    std::initializer_list<zq::testing::TestWord> words;
    const char* texts;
    char cls;
  } cases[] = {
      {7, {{'X', "ist"}, {'N', "Haus"}, {'E', "gebaut"}, {'V', "worden"}}, "<s> gebaut Haus </s>", kZe},
      {14, {{'x', "soll"}, {'N', "Haus"}, {'E', "gebaut"}, {'V', "worden"}, {'V', "sein"}}, "<s> gebaut Haus </s>", kZe},
      {16, {{'x', "muss"}, {'N', "Haus"}, {'E', "gebaut"}, {'V', "werden"}}, "<s> gebaut Haus </s>", kZe},
      {15, {{'x', "muss"}, {'N', "Haus"}, {'E', "gebaut"}, {'V', "haben"}}, "<s> gebaut Haus </s>", 'V'},
  };
  for (const Case& c : cases) {
    DeRuParserOn p;
    p.Sentence(c.words);
    p.W(1).agr[zq::kAgrPerson] = 3;
    p.Table3(DeRuParserOn::Row3(c.row));
    EXPECT_EQ(p.ViewTexts(), c.texts) << "rule " << c.row;
    EXPECT_EQ(p.ClassString()[1], c.cls) << "rule " << c.row;
    EXPECT_EQ(p.W(1).agr[zq::kAgrPerson], 3) << "rule " << c.row;
  }
}

// A modal verb, its infinitive and a second modal at the end ("ich werde
// kommen können"): the subject pronoun before the first modal gives person
// and number; "Sie" only with a capital S and the rest in lower case.
TEST(DeRuSynt3, ModalPairTakesPersonFromThePronoun) {
  struct Case {
    const char* pronoun;
    unsigned char number, person;
  } cases[] = {{"ich", 0, 1}, {"ICH", 0, 1}, {"wir", 1, 1}, {"Sie", 1, 3}, {"sie", 0, 3}, {"SIE", 0, 3}, {"er", 1, 2}};
  for (const Case& c : cases) {
    DeRuParserOn p;
    p.Sentence({{'R', c.pronoun}, {'Y', "werde"}, {'V', "kommen"}, {'U', "können"_w1252}});
    p.W(2).agr[zq::kAgrNumber] = 1;  // what the modal gives when no pronoun decides
    p.W(2).agr[zq::kAgrPerson] = 2;
    p.Table3(DeRuParserOn::Row3(11));
    EXPECT_EQ(p.ViewTexts(), "<s> "s + c.pronoun + " können kommen </s>"_w1252) << c.pronoun;
    const in_word& inf = p.W(3);
    EXPECT_EQ(inf.agr[zq::kAgrNumber], c.number) << c.pronoun;
    EXPECT_EQ(inf.agr[zq::kAgrPerson], c.person) << c.pronoun;
    EXPECT_EQ(inf.mark2, 'X') << c.pronoun;
    EXPECT_EQ(p.ClassString()[3], 'V') << c.pronoun;
  }
  // At the sentence start no pronoun is looked for.
  DeRuParserOn q;
  q.Sentence({{'Y', "werde"}, {'V', "kommen"}, {'U', "können"_w1252}});
  q.W(1).agr[zq::kAgrPerson] = 2;
  q.Table3(DeRuParserOn::Row3(11));
  EXPECT_EQ(q.W(2).agr[zq::kAgrPerson], 2);
}

// Smaller cases of table 3.
TEST(DeRuSynt3, SmallCases) {
  // An auxiliary with no tense of its own at the sentence end loses its
  // translation; one with a tense keeps it.
  DeRuParserOn p;
  p.Sentence({{'X', "hat", "имеет"_w1251}, {'N', "Zeit"}});
  p.Table3(DeRuParserOn::Row3(6));
  EXPECT_STREQ(p.W(1).tran, "");
  DeRuParserOn past;
  past.Sentence({{'X', "hatte", "имел"_w1251}, {'N', "Zeit"}});
  past.W(1).agr[zq::kAgrTense] = 1;
  past.Table3(DeRuParserOn::Row3(6));
  EXPECT_STREQ(past.W(1).tran, "имел"_w1251);

  // "lassen sich": U, and "sich" goes.
  DeRuParserOn l;
  l.Sentence({{'V', "lassen"}, {'R', "sich"}, {'N', "Dinge"}, {'V', "machen"}});
  l.Table3(DeRuParserOn::Row3(2));
  EXPECT_EQ(l.ClassString(), "*UNV*");

  // A clause bound in front of the auxiliary after an opening preposition
  // group.
  DeRuParserOn b;
  b.Sentence({{'P', "heute"}, {'X', "hat"}, {'R', "er"}});
  b.Table3(DeRuParserOn::Row3(1));
  EXPECT_EQ(b.ClassString(), "*P;XR*");
  EXPECT_EQ(b.W(2).state, zq::kStateFixed);

  // A modal verb with a perfect infinitive: "по-видимому".
  DeRuParserOn m;
  m.Sentence({{'U', "muss"}, {'N', "er"}, {'E', "gegangen"}, {'X', "sein"}});
  m.W(1).agr[zq::kAgrPerson] = 3;
  m.Table3(DeRuParserOn::Row3(8));
  EXPECT_EQ(m.ViewTexts(), "<s> muss gegangen er </s>");
  EXPECT_EQ(m.ClassString(), "*DVN*");
  EXPECT_STREQ(m.W(1).tran, ", по-видимому,"_w1251);
  EXPECT_EQ(m.W(2).agr[zq::kAgrPerson], 3);

  // A reflexive pronoun that the verb marks goes; the verb takes the 'r'
  // part of its translation.
  DeRuParserOn r;
  r.Sentence({{kDeCls<"м">, "sich"}, {'N', "Haus"}, {'V', "freut"}});
  Set(&r.W(1), src::kReflexive);
  r.Table3(DeRuParserOn::Row3(4));
  EXPECT_EQ(r.ClassString(), "*NV*");
  EXPECT_EQ(r.W(2).feat, 'r');
}

// A question's auxiliary that the correction pass deleted keeps its letter
// in the class string; table 3 still moves the verb into its place, and the
// move's reload releases the auxiliary, which the case then leaves alone.
TEST(DeRuSynt3, CorrectedQuestionAuxiliaryReleasedByTheMove) {
  DeRuParserOn p;
  p.Sentence({{'x', "kann"}, {'N', "Mann"}, {'V', "kommen"}});
  p.W(1).agr[zq::kAgrPerson] = 3;
  p.W(1).agr[zq::kAgrTense] = 0;
  p.sentence_mark = '?';
  p.Corr();
  EXPECT_EQ(p.ClassString(), "*xNV*") << "the class string keeps the auxiliary's letter";
  EXPECT_EQ(p.W(1).cls, ' ');
  EXPECT_EQ(p.W(3).mark2, 'F');
  EXPECT_EQ(p.W(3).agr[zq::kAgrPerson], 3);
  p.Table3(DeRuParserOn::Row3(17));
  EXPECT_EQ(p.ViewTexts(), "<s> kommen Mann </s>");
  EXPECT_EQ(p.ClassString(), "*VN*");
  EXPECT_EQ(p.W(1).agr[zq::kAgrTense], 2);
}

// The correction pass: the auxiliary and the noun group before the
// participle change places; only the first "Y E" pair is read; a
// participle at the end of the array has no group after it.
TEST(DeRuSyntCorr, QuestionOrder) {
  DeRuParserOn p;
  p.Sentence({{'X', "hat"}, {'N', "Peter"}, {'E', "gekauft"}});
  p.Corr(DeRuParserOn::RowCorr(3));
  EXPECT_EQ(p.ViewTexts(), "<s> Peter hat gekauft </s>");

  DeRuParserOn y;
  y.Sentence({{'Y', "wird"}, {'E', "gebaut"}, {';', ","}, {'Y', "wird"}, {'E', "gekauft"}});
  y.Corr(DeRuParserOn::RowCorr(9));
  EXPECT_EQ(y.ClassString(), "*V;YE*");
  EXPECT_EQ(y.W(1).agr[zq::kAgrAspect], 1);

  // sein straight before the participle of a verb that makes its perfect
  // with haben: a state, or the passive before a comma.
  for (bool open : {false, true}) {
    DeRuParserOn e;
    if (open) e.OpenSentence({{'X', "ist"}, {'E', "gekauft"}});
    else e.Sentence({{'X', "ist"}, {'E', "gekauft"}, {',', ","}});
    e.W(1).agr[zq::kAgrTense] = 1;
    e.Corr(DeRuParserOn::RowCorr(6));
    EXPECT_EQ(e.ClassString().substr(0, 2), "*V") << open;
    if (open) {
      EXPECT_EQ(e.W(1).agr[zq::kAgrAspect], 1) << "no group after the participle: the perfect";
      EXPECT_EQ(e.W(1).mark2, 'X');
    } else {
      EXPECT_EQ(e.W(1).agr[zq::kAgrFlags] & 1, 1) << "a comma after it: the passive";
      EXPECT_EQ(e.W(1).agr[zq::kAgrTense], 1);
    }
  }
  // haben there, and sein with a verb of movement, make the perfect, the
  // act done, whatever follows (Ist das Zertifikat abgelaufen?: Сертификат
  // истёк?).
  for (const char* aux : {"hat", "ist"}) {
    DeRuParserOn e;
    e.Sentence({{'N', "Zertifikat"}, {'X', aux}, {'E', "abgelaufen"}, {',', ","}});
    e.W(3).lemma = zq_misc_strdup("ablaufen");
    e.Corr(DeRuParserOn::RowCorr(6));
    EXPECT_EQ(e.ClassString().substr(0, 3), "*NV") << aux;
    const in_word& v = e.W(2);
    EXPECT_EQ(v.agr[zq::kAgrFlags] & kFlReflexive, 0) << aux;
    EXPECT_NE(v.agr[zq::kAgrFlags] & zq::kFlActDone, 0) << aux;
    EXPECT_EQ(v.agr[zq::kAgrPassive], 0) << aux;
    EXPECT_EQ(v.agr[zq::kAgrTense], 1) << aux;
  }
}

// A question whose verb an earlier pass put after its subject (Hat der
// Benutzer die Datei gespeichert?) keeps that order: the noun group after
// the auxiliary is the object, and neither the swap of rule 3 nor that of
// rule 11 may take it for the subject.
TEST(DeRuSyntCorr, AQuestionInStatementOrderKeepsIt) {
  for (bool reordered : {true, false}) {
    DeRuParserOn p;
    p.Sentence({{'N', "Benutzer"}, {'X', "hat"}, {'N', "Datei"}, {'E', "gespeichert"}});
    p.sentence_mark = '?';
    p.question_in_statement_order = reordered;
    p.Corr(DeRuParserOn::RowCorr(3));
    p.Corr(DeRuParserOn::RowCorr(11));
    EXPECT_EQ(p.ViewTexts(), reordered ? "<s> Benutzer hat Datei gespeichert </s>"
                                       : "<s> Benutzer Datei hat gespeichert </s>")
        << reordered;
  }
}

// The whole analysis runs the correction only for a sentence that ends
// with '?'.
TEST(DeRuSyntAnalys, CorrectionOnlyForQuestions) {
  for (short end : {short{'?'}, short{'.'}}) {
    DeRuParserOn p;
    p.Sentence({{'X', "hat"}, {'R', "er"}, {'d', "dort"}});
    p.sentence_mark = end;
    EXPECT_EQ(p.SyntAnalys(), 1);
    const std::string texts = p.ViewTexts();
    EXPECT_EQ(texts, end == '?' ? "<s> er hat dort </s>" : "<s> hat er dort </s>") << end;
  }
}

// A capitalised word that the ending analysis made a verb but whose entry
// is a noun's is that noun's plural (Effekte); a lower-case one, or one
// whose entry is a verb's, stays a verb.
TEST(DeRuSyntAnalys, CapitalisedVerbFormOfANounEntryIsItsPlural) {
  struct Case {
    const char* text;
    char entry;
    char cls;
  };
  for (const Case& c : {Case{"Effekte", 'N', 'N'}, Case{"effekte", 'N', 'V'}, Case{"Entfernen", 'V', 'V'}}) {
    DeRuParserOn p;
    p.Sentence({{'V', c.text}});
    p.W(1).entry_cls = c.entry;
    in_word* w = &p.W(1);
    p.SyntAnalys();
    EXPECT_EQ(w->cls, c.cls) << c.text;
    if (c.cls == 'N') {
      EXPECT_EQ(w->agr[zq::kAgrNumber], 1) << c.text;
      EXPECT_EQ(w->agr[zq::kAgrPerson], 3) << c.text;
    }
  }
}

}  // namespace

namespace {

// The listing of --dump-words shows the German sentence after the verb
// complex and after each transfer pass, in the order they run.
TEST(DeRuSyntAnalys, ListingShowsEveryPass) {
  std::FILE* trace = std::tmpfile();
  ASSERT_NE(trace, nullptr);
  zq::SetParserTrace(trace);
  {
    DeRuParserOn p;
    p.Sentence({{'R', "er"}, {'X', "hat"}, {'N', "Haus"}, {'E', "gebaut"}});
    p.Parse('.', 0);
  }
  zq::SetParserTrace(nullptr);
  std::rewind(trace);
  std::string listing;
  for (int c; (c = std::fgetc(trace)) != EOF;) listing += static_cast<char>(c);
  std::fclose(trace);
  std::size_t at = 0;
  for (const char* stage : {"-- verb complex\n", "-- analysis\n", "-- pre-transfer\n", "-- lexical choice\n",
                            "-- transfer\n"}) {
    const std::size_t found = listing.find(stage, at);
    ASSERT_NE(found, std::string::npos) << stage << listing;
    at = found + 1;
  }
  EXPECT_NE(listing.find("\"gebaut\""), std::string::npos) << listing;
}

}  // namespace

namespace {

// The remaining cases of table 3 and of the correction pass, one small
// grouped sentence each: the row, the groups, what their entries say, and
// the order and classes the groups end with.
struct GroupCase {
  const char* what;
  bool corr;  // a row of the correction pass, else of table 3
  int row;
  std::initializer_list<zq::testing::TestWord> words;
  void (*setUp)(DeRuParserOn& p);
  const char* texts;
  const char* classes;  // Latin letters only
};

TEST(DeRuSynt3, EachCaseOnASmallSentence) {
  const GroupCase cases[] = {
      {"a pronoun subject after the participle and its auxiliary", false, 18,
       {{'R', "er"}, {'N', "Haus"}, {'E', "gekauft"}, {'X', "hat"}},
       [](DeRuParserOn& p) { p.W(4).agr[zq::kAgrPerson] = 3; }, "<s> gekauft er Haus </s>", "*VRN*"},
      {"participle and auxiliary side by side", false, 19, {{'E', "gekauft"}, {'X', "hat"}},
       [](DeRuParserOn& p) { p.W(2).agr[zq::kAgrPerson] = 3; }, "<s> gekauft </s>", "*V*"},
      {"impersonal man", false, 10, {{'X', "hat"}, {'R', "man"}, {'N', "Haus"}, {'E', "gebaut"}},
       [](DeRuParserOn&) {}, "<s> gebaut Haus </s>", "*VN*"},
      {"R N V reads R V N", false, 21, {{'R', "er"}, {'N', "Haus"}, {'V', "kauft"}}, [](DeRuParserOn&) {},
       "<s> er kauft Haus </s>", "*RVN*"},
      {"the participle group follows its noun", false, 22, {{'N', "Haus"}, {'D', "dort"}, {'P', "am"}, {kZe, "gebaut"}},
       [](DeRuParserOn&) {}, "<s> Haus gebaut dort am </s>", nullptr},
      {"V R P: the pronoun first", false, 24, {{'V', "gibt"}, {'R', "es"}, {'P', "im"}}, [](DeRuParserOn&) {},
       "<s> es gibt im </s>", "*RVP*"},
      {"a modal verb and its infinitive", false, 9, {{'U', "muss"}, {'N', "Haus"}, {'V', "kaufen"}},
       [](DeRuParserOn&) {}, "<s> muss kaufen Haus </s>", "*UVN*"},
      {"question: the noun and the P group before the auxiliary", true, 2,
       {{'X', "hat"}, {'N', "Peter"}, {'P', "im"}, {'V', "gekauft"}}, [](DeRuParserOn&) {},
       "<s> Peter im hat gekauft </s>", "*NPXV*"},
      {"question: the subject before the auxiliary", true, 5, {{'X', "ist"}, {'R', "er"}, {'d', "da"}},
       [](DeRuParserOn&) {}, "<s> er ist da </s>", "*RXd*"},
      {"perfect question: the pronoun subject before the auxiliary", true, 11,
       {{'X', "hat"}, {'R', "er"}, {'N', "Datei"}, {'E', "gespeichert"}}, [](DeRuParserOn&) {},
       "<s> er hat Datei gespeichert </s>", "*RXNE*"},
      {"perfect question: the noun subject before the auxiliary, the object stays", true, 11,
       {{'X', "hat"}, {'N', "Benutzer"}, {'N', "Datei"}, {'E', "gespeichert"}}, [](DeRuParserOn&) {},
       "<s> Benutzer hat Datei gespeichert </s>", "*NXNE*"},
      {"perfect question: a place before the participle", true, 11,
       {{'X', "ist"}, {'N', "Datei"}, {'P', "im"}, {'D', "dort"}, {'e', "gespeichert"}}, [](DeRuParserOn&) {},
       "<s> Datei ist im dort gespeichert </s>", "*NXPDe*"},
      {"no participle: the question keeps its order", true, 11, {{'X', "hat"}, {'R', "er"}, {'N', "Zeit"}},
       [](DeRuParserOn&) {}, "<s> hat er Zeit </s>", "*XRN*"},
      {"a verb, not an auxiliary, opens it: the order stays", true, 11,
       {{'V', "sieht"}, {'R', "er"}, {'N', "Datei"}, {'E', "gespeichert"}}, [](DeRuParserOn&) {},
       "<s> sieht er Datei gespeichert </s>", "*VRNE*"},
  };
  for (const GroupCase& c : cases) {
    DeRuParserOn p;
    p.Sentence(c.words);
    c.setUp(p);
    if (c.corr) p.Corr(DeRuParserOn::RowCorr(c.row));
    else p.Table3(DeRuParserOn::Row3(c.row));
    EXPECT_EQ(p.ViewTexts(), c.texts) << c.what;
    if (c.classes != nullptr) {
      EXPECT_EQ(p.ClassString(), c.classes) << c.what;
    }
  }
  // The participle of a P З pair whose entry says so takes the 'v' part of
  // its translation.
  DeRuParserOn v;
  v.Sentence({{'P', "ohne"}, {kDeCls<"З">, "gefragt"}});
  Set(&v.W(1), src::kPassive);
  v.Table3(DeRuParserOn::Row3(20));
  EXPECT_EQ(v.W(1).feat, 'v');
}

}  // namespace
