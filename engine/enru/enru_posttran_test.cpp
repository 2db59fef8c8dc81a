// The English to Russian post-transfer on sentences built as word queues:
// the words are given the classes and grammar bits that the analysis would
// leave, the whole pass runs, and the checks read the queue it leaves.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "common/grammar_names.h"
#include "common/word_queue.h"
#include "engine/core/subject_labels.h"
#include "engine/enru/enru_parser.h"
#include "engine/rules/testing/parser_fixture.h"

using namespace zq::literals;

namespace {

using Parser = zq::testing::ParserOn<CEnRuParser>;
using namespace zq::names;

// A parser whose group table sees one group a word: the tests that use it
// give the table the groups they name, not what the phrase builders would
// make of their words.
class WordGroupParser : public Parser {
 public:
  short GroupWords(QUE* q, in_word** groupArray, char* groupClasses) override {
    return CParser::GroupWords(q, groupArray, groupClasses);
  }
};

std::string Cp(const char* text) { return text; }


// The governed preposition of a chosen translation: its letter, the case
// it names after `&` (one of the five in order, genitive first) and the
// number.
void Govern(in_word* w, unsigned char letter, int row, unsigned number) {
  constexpr zq::src::Bit kCases[] = {zq::src::kTakesGenitive, zq::src::kTakesDative, zq::src::kTakesAccusative,
                                     zq::src::kTakesInstrumental, zq::src::kTakesPrepositional};
  w->src_gram.w[6] = 0;
  Put(w, zq::src::kPrepositionLetter, letter);
  Set(w, kCases[row]);
  Put(w, zq::src::kPrepositionNumber, number);
}

// The words of the queue in order, each as "class:translation" (the
// translation only when it is not empty).
std::string Words(Parser& p) {
  std::string out;
  for (in_word* w = first_word(p.Queue()); w != nullptr; w = next_word(w)) {
    if (!out.empty()) out += ' ';
    out += w->cls;
    if (w->tran != nullptr && w->tran[0] != '\0') out += std::string(":") + w->tran;
  }
  return out;
}

in_word* FindByText(Parser& p, const char* text) {
  for (in_word* w = first_word(p.Queue()); w != nullptr; w = next_word(w))
    if (std::string(w->text) == text) return w;
  return nullptr;
}

// ---- The pass as a whole ----

TEST(EnRuPostTransfer, ASentenceWithoutWordsStillRunsTheClosingSteps) {
  Parser p;
  p.Append({'*', "<s>"})->subkind = zq::kSubBound;
  p.RebuildSentence();
  EXPECT_EQ(p.PostTransfer(), 0);
  EXPECT_EQ(p.word_count, 1);
  EXPECT_EQ(p.ClassString(), "*");
}

TEST(EnRuPostTransfer, NoWordKeepsTheLetterSmallG) {
  Parser p;
  p.Sentence({{'Z', "a"}, {'g', "b"}, {'Z', "c"}, {'g', "d"}});
  p.PostTransfer();
  EXPECT_EQ(p.ClassString(), "*ZGZG*");
}

// ---- The pairing of link letters ----

struct PairingCase {
  const char* name;
  const char* letters;  // one link letter per word ('.' none)
  int seeker;           // the word with the capital
  int expectedValue;    // the value it ends with (its own: 100 + position)
  const char* marked;   // 'x' where sem bit 26 is expected
};

void PrintTo(const PairingCase& c, std::ostream* os) { *os << c.name; }

class LinkLetterPairing : public ::testing::TestWithParam<PairingCase> {};

TEST_P(LinkLetterPairing, TakesTheValueOfTheRightPartner) {
  const PairingCase& c = GetParam();
  Parser p;
  p.Classes(std::string(std::string(c.letters).size(), 'Z').c_str());
  for (int i = 0; c.letters[i] != '\0'; ++i) {
    in_word* w = p.words[i + 1];
    w->tran_mark = c.letters[i] == '.' ? 0 : static_cast<unsigned char>(c.letters[i]);
    w->tran_mark2 = static_cast<unsigned char>(100 + i + 1);
  }
  p.PostTransfer();
  EXPECT_EQ(p.words[c.seeker]->tran_mark2, c.expectedValue);
  std::string marked;
  for (int i = 1; i < p.word_count - 1; ++i) marked += Has(p.words[i], sem::kSenseCode) ? 'x' : '.';
  EXPECT_EQ(marked, c.marked);
}

INSTANTIATE_TEST_SUITE_P(
    EnRuPostTransfer, LinkLetterPairing,
    ::testing::Values(
        PairingCase{"NoPartner", "..A.b.", 3, 103, "......"},
        PairingCase{"OtherLetterIsNoPartner", "a.B..", 3, 103, "....."},
        PairingCase{"NearestRight", ".Aa", 2, 103, ".xx"},
        PairingCase{"LeftAtThreeBeatsRightAtOne", "a..Aa", 4, 101, "x..xx"},
        PairingCase{"LeftAtTwoOnly", "a.A..", 3, 101, "x.x.."},
        // The left side runs out: the search goes on to the right.
        PairingCase{"FarRightAfterTheLeftRunsOut", ".A...a", 2, 106, ".x...x"},
        PairingCase{"TwoSeekersShareAPartner", "AaA", 1, 102, "xxx"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The word table ----

TEST(EnRuPostTransferWords, AModalBeforeAnInfinitiveBecomesInTheThatClause) {
  // "the aim is to win": the purpose verb takes "в том, чтобы".
  Parser p;
  p.Sentence({{'X', "is", "есть"_w1251}, {'B', "to"}, {'V', "win", "победить"_w1251}});
  in_word* is = p.words[1];
  Set(is, sem::kSubject);
  p.PostTransfer();
  in_word* to = FindByText(p, "to");
  ASSERT_NE(to, nullptr);
  EXPECT_EQ(to->cls, 'b');
  EXPECT_EQ(Cp(to->tran), "в том, чтобы"_w1251);
}

TEST(EnRuPostTransferWords, AnInfinitiveAfterTheSubjectGetsNeedTo) {
  // "he to go" (a verb without person): "нужно" goes before the verb.
  Parser p;
  p.Sentence({{'N', "he", "он"_w1251}, {'B', "to"}, {'V', "go", "идти"_w1251}});
  p.PostTransfer();
  in_word* go = FindByText(p, "go");
  ASSERT_NE(go, nullptr);
  EXPECT_TRUE(Has(go, src::kTransitive));
  EXPECT_EQ(FindByText(p, "to")->cls, 'L');
  in_word* must = nullptr;
  for (in_word* w = first_word(p.Queue()); w != nullptr; w = next_word(w))
    if (next_word(w) == go) must = w;
  ASSERT_NE(must, nullptr);
  EXPECT_EQ(Cp(must->tran), "нужно"_w1251);
  EXPECT_EQ(must->state, zq::kStateFixed);
  EXPECT_TRUE(Has(must, src::kFlagSmallN));
}

TEST(EnRuPostTransferWords, ANegatedWordBeforeAnOrdinalTakesNot) {
  // A negated word before an ordinal-like group: "не " goes before it.
  Parser p;
  p.Sentence({{static_cast<char>("Г"_c1251), "never", "никогда"_w1251}, {'O', "first", "первый"_w1251}});
  Set(p.words[2], src::kNegation);
  p.PostTransfer();
  EXPECT_EQ(Cp(p.words[1]->prefix_tran), "не "_w1251);
}

TEST(EnRuPostTransferWords, AnAuxiliaryBeforeAWordOfAClauseIsDroppedWithItsNumber) {
  // "have just done": the auxiliary goes, the participle takes the finite
  // verb's agreement and "-" stands for nothing to translate.
  Parser p;
  p.Sentence({{'X', "have", "иметь"_w1251}, {'N', "just", "только что"_w1251}});
  Set(p.words[2], src::kAdjectiveReading);
  p.PostTransfer();
  EXPECT_EQ(Words(p), "* X:- A:" + Cp("только что"_w1251) + " *");
}

TEST(EnRuPostTransferWords, AQuestionWordAndItsPrepositionChangePlaces) {
  // "which house do you live in": the final preposition moves before the
  // question word.
  Parser p;
  p.Sentence({{'Q', "which"}, {'N', "house"}, {'V', "live"}, {static_cast<char>("П"_c1251), "in"}});
  p.PostTransfer();
  EXPECT_EQ(p.QueueTexts(), "<s> in which house live </s>");
  EXPECT_EQ(FindByText(p, "in")->cls, 'P');
  EXPECT_EQ(FindByText(p, "which")->cls, 'O');
}

TEST(EnRuPostTransferWords, TheWordAfterTheLastOneCountsAsMissing) {
  // A sentence whose view ends at the verb: the test of the word after it
  // fails instead of reading past the array.
  Parser p;
  p.Append({'*', "<s>"})->subkind = zq::kSubBound;
  p.Append({'x', "will"});
  p.Append({'V', "go"});
  p.RebuildSentence();
  p.PostTransfer();
  in_word* go = FindByText(p, "go");
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->mark2, 0) << "no form letter without a word after the verb";
  EXPECT_EQ(go->agr[zq::kAgrTense], 2);
  EXPECT_EQ(go->agr[zq::kAgrPerson], 3);
  EXPECT_EQ(FindByText(p, "will"), nullptr);
}

TEST(EnRuPostTransferWords, AFutureAuxiliaryBeforeACommaMarksTheVerbForm) {
  Parser p;
  p.Sentence({{'x', "will"}, {'V', "go"}, {'C', "and"}});
  p.PostTransfer();
  in_word* go = FindByText(p, "go");
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->mark2, 'F');
  EXPECT_TRUE(go->agr[zq::kAgrFlags] & 8);
}

TEST(EnRuPostTransferWords, IsPresentBecomesOneVerbWithTheAuxiliarysAgreement) {
  Parser p;
  p.Sentence({{'N', "they"}, {'X', "are"}, {'Z', "present"}});
  in_word* are = p.words[2];
  are->agr[zq::kAgrNumber] = 1;
  are->agr[zq::kAgrPerson] = 3;
  are->agr[zq::kAgrTense] = 1;
  in_word* present = p.words[3];
  Set(present, src::kDativeObject);
  p.PostTransfer();
  EXPECT_EQ(p.QueueTexts(), "<s> they present </s>");
  EXPECT_EQ(present->cls, 'V');
  EXPECT_EQ(present->agr[zq::kAgrNumber], 1);
  EXPECT_EQ(present->agr[zq::kAgrPerson], 3);
  EXPECT_EQ(present->agr[zq::kAgrTense], 1);
  EXPECT_FALSE(Has(present, src::kDativeObject));
}

TEST(EnRuPostTransferWords, ToOfPurposeBeforeAVerbWritesInOrderTo) {
  // "came to see": the particle "to" of an infinitive of purpose.
  Parser p;
  p.Sentence({{'P', "to", "к"_w1251}, {'V', "see", "видеть"_w1251}});
  p.words[1]->entry_cls = 'B';
  p.PostTransfer();
  in_word* to = FindByText(p, "to");
  EXPECT_EQ(to->cls, 'B');
  EXPECT_EQ(Cp(to->tran), ", чтобы"_w1251);
}

TEST(EnRuPostTransferWords, AnAdverbBeforeTheInfinitiveParticleMarksIt) {
  // A replacement rule alone: the particle after the adverb becomes b.
  Parser p;
  p.Sentence({{static_cast<char>("Г"_c1251), "not"}, {'B', "to"}});
  p.PostTransfer();
  EXPECT_EQ(FindByText(p, "to")->cls, 'b');
}

TEST(EnRuPostTransferWords, AFiniteAuxiliaryBeforeAnAdverbAndParticleGoes) {
  // "will soon to go": the replacement of rule XdBV applies only to a
  // finite auxiliary with a translation.
  for (bool finite : {true, false}) {
    SCOPED_TRACE(finite);
    Parser p;
    p.Sentence({{'X', "will", "будет"_w1251}, {'d', "soon"}, {'B', "to"}, {'V', "go"}});
    p.words[1]->agr[zq::kAgrPerson] = finite ? 3 : 0;
    p.PostTransfer();
    EXPECT_EQ(p.QueueTexts(), finite ? "<s> soon to go </s>" : "<s> will soon to go </s>");
    EXPECT_EQ(p.ClassString(), finite ? "*DUV*" : "*XdBV*");
  }
}

TEST(EnRuPostTransferWords, APluralNounBeforeCoordinatedNounsMovesToTheFront) {
  // "cats and dogs food" as a whole sentence: the plural noun before the
  // bound goes first, marked as moved.
  Parser p;
  p.Sentence({{'N', "cats"}, {'&', "and"}, {'N', "dogs"}, {'N', "food"}});
  p.words[4]->agr[zq::kAgrNumber] = 1;
  p.PostTransfer();
  EXPECT_EQ(p.QueueTexts(), "<s> food cats and dogs </s>");
  EXPECT_EQ(FindByText(p, "food")->mark, '%');
}

// ---- The group table ----

struct ThatCase {
  const char* name;
  zq::src::Bit clause;  // what the main verb takes
  const char* word;  // what the inserted word translates as
  int tense;         // the tense the clause's verb ends with
};

void PrintTo(const ThatCase& c, std::ostream* os) { *os << c.name; }

class ThatClauses : public ::testing::TestWithParam<ThatCase> {};

TEST_P(ThatClauses, AVerbOfSayingOrWishingOpensItsClause) {
  // "I know he works" / "I want he works": ", что" and ", чтобы" before the
  // clause; after ", чтобы" the Russian verb takes the past form.
  const ThatCase& c = GetParam();
  Parser p;
  p.Sentence({{'N', "I", "я"_w1251}, {'V', "know", "знать"_w1251}, {'N', "he", "он"_w1251}, {'V', "works", "работать"_w1251}});
  Set(p.words[2], c.clause);
  p.PostTransfer();
  in_word* he = FindByText(p, "he");
  ASSERT_NE(he, nullptr);
  in_word* that = nullptr;
  for (in_word* w = first_word(p.Queue()); w != nullptr; w = next_word(w))
    if (next_word(w) == he) that = w;
  ASSERT_NE(that, nullptr);
  EXPECT_EQ(that->cls, 's');
  EXPECT_EQ(Cp(that->tran), Cp(c.word));
  EXPECT_EQ(that->state, zq::kStateFixed);
  EXPECT_EQ(FindByText(p, "works")->agr[zq::kAgrTense], c.tense);
  EXPECT_TRUE(Has(FindByText(p, "know"), src::kTransitive));
}

INSTANTIATE_TEST_SUITE_P(EnRuPostTransfer, ThatClauses,
                         ::testing::Values(ThatCase{"Say", zq::src::kThatClause, ", что"_w1251, 0},
                                           ThatCase{"Wish", zq::src::kPurposeClause, ", чтобы"_w1251, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EnRuPostTransferGroups, NoThatAfterAQuestionWordClause) {
  Parser p;
  p.Sentence({{'N', "I"}, {'V', "know"}, {'N', "he"}, {'V', "works"}});
  Set(p.words[2], src::kThatClause);
  Set(p.words[2], src::kNoInfinitive);
  p.PostTransfer();
  EXPECT_EQ(p.QueueTexts(), "<s> I know he works </s>");
}

TEST(EnRuPostTransferGroups, ARelativeClauseGetsWhichExceptInAQuestion) {
  for (char end : {'.', '?'}) {
    SCOPED_TRACE(end);
    Parser p;
    p.sentence_mark = end;
    p.Sentence({{'V', "saw", "видеть"_w1251}, {'N', "man", "человек"_w1251}, {'R', "whom", "которого"_w1251}});
    p.PostTransfer();
    in_word* whom = FindByText(p, "whom");
    ASSERT_NE(whom, nullptr);
    in_word* before = nullptr;
    for (in_word* w = first_word(p.Queue()); w != nullptr; w = next_word(w))
      if (next_word(w) == whom) before = w;
    ASSERT_NE(before, nullptr);
    if (end == '?') {
      EXPECT_EQ(std::string(before->text), "man");
    } else {
      EXPECT_EQ(before->cls, 'L');
      EXPECT_EQ(Cp(before->tran), ", который"_w1251);
    }
  }
}

TEST(EnRuPostTransferGroups, AContactClauseGetsWhich) {
  // "I saw the man you like": ", который" before the clause's subject.
  WordGroupParser p;
  p.Sentence({{'V', "saw"}, {'N', "man"}, {'N', "you"}, {'V', "like"}});
  p.PostTransfer();
  EXPECT_EQ(Words(p), "* V N L:" + Cp(", который"_w1251) + " N V *");
  in_word* which = next_word(FindByText(p, "man"));
  EXPECT_EQ(which->agr[zq::kAgrCase], 4);
}

struct NegationCase {
  const char* name;
  zq::src::Bit negation;  // how the conjunction negates
  const char* particle;  // put before the verb
  int tense, aspect;
};

void PrintTo(const NegationCase& c, std::ostream* os) { *os << c.name; }

class ClauseNegation : public ::testing::TestWithParam<NegationCase> {};

TEST_P(ClauseNegation, TheConjunctionNegatesItsVerb) {
  // "unless he comes" -> "если не"; "no matter what he does" -> "ни".
  const NegationCase& c = GetParam();
  Parser p;
  p.Sentence({{'J', "unless"}, {'N', "he"}, {'V', "comes", "приходить"_w1251}});
  Set(p.words[1], c.negation);
  p.PostTransfer();
  in_word* verb = FindByText(p, "comes");
  EXPECT_EQ(Cp(verb->prefix_tran), Cp(c.particle));
  EXPECT_EQ(verb->agr[zq::kAgrTense], c.tense);
  EXPECT_EQ(verb->agr[zq::kAgrAspect], c.aspect);
}

INSTANTIATE_TEST_SUITE_P(EnRuPostTransfer, ClauseNegation,
                         ::testing::Values(NegationCase{"Not", zq::src::kNegation, "не "_w1251, 0, 0},
                                           NegationCase{"Nor", zq::src::kFlagSmallW, "ни "_w1251, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EnRuPostTransferGroups, NegationRoomIsBounded) {
  Parser p;
  p.Sentence({{'J', "unless"}, {'N', "he"}, {'V', "comes"}});
  Set(p.words[1], src::kNegation);
  std::string full(sizeof p.words[3]->prefix_tran - 2, 'x');
  strncpy0(p.words[3]->prefix_tran, full.c_str(), sizeof p.words[3]->prefix_tran - 1);
  p.PostTransfer();
  EXPECT_EQ(std::string(FindByText(p, "comes")->prefix_tran), full) << "a particle that does not fit is left out";
}

struct PrepositionCase {
  const char* name;
  int row;
  unsigned number;
  const char* word;   // the preposition's translation afterwards
  unsigned char marker;
  unsigned char caseBit;
};

void PrintTo(const PrepositionCase& c, std::ostream* os) { *os << c.name; }

class GovernedPrepositions : public ::testing::TestWithParam<PrepositionCase> {};

TEST_P(GovernedPrepositions, TheVerbChoosesItsPrepositionAndCase) {
  // "depend on": the verb's translation governs "от" with the genitive.
  const PrepositionCase& c = GetParam();
  Parser p;
  p.Sentence({{'V', "depend", "зависеть"_w1251}, {'P', "on", "на"_w1251}, {'N', "weather", "погода"_w1251}});
  Govern(p.words[1], "б"_c1251, c.row, c.number);
  p.words[2]->src_gram.w[6] = "б"_c1251;
  p.PostTransfer();
  in_word* verb = FindByText(p, "depend");
  in_word* prep = FindByText(p, "on");
  EXPECT_EQ(Cp(prep->tran), Cp(c.word));
  EXPECT_EQ(prep->mark, 'P');
  EXPECT_EQ(prep->agr[zq::kAgrCase], c.caseBit);
  EXPECT_EQ(static_cast<unsigned char>(verb->feat), c.marker);
  EXPECT_EQ(static_cast<unsigned char>(verb->mark), "и"_c1251) << "the verb's case is settled by its preposition";
}

INSTANTIATE_TEST_SUITE_P(
    EnRuPostTransfer, GovernedPrepositions,
    ::testing::Values(PrepositionCase{"GenitiveFrom", 0, 2, "от"_w1251, "Р"_c1251, 2},
                      PrepositionCase{"GenitiveForPresenceOf", 0, 6, "на наличие "_w1251, "Р"_c1251, 2},
                      PrepositionCase{"DativeAlong", 1, 2, "по"_w1251, "Д"_c1251, 4},
                      PrepositionCase{"AccusativeBehind", 2, 3, "за"_w1251, "В"_c1251, 8},
                      PrepositionCase{"InstrumentalBefore", 3, 2, "перед"_w1251, "Т"_c1251, 0x10},
                      PrepositionCase{"PrepositionalOn", 4, 4, "на"_w1251, "П"_c1251, 0x20},
                      // A number that its row does not list: no word, the rest is set.
                      PrepositionCase{"NumberWithoutAWord", 4, 2, "", "П"_c1251, 0x20},
                      PrepositionCase{"NumberZero", 1, 0, "", "Д"_c1251, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EnRuPostTransferGroups, APrepositionOfAnotherMarkerKeepsItsTranslation) {
  Parser p;
  // A subject first: a verb opening the line is a command, which never
  // takes the reflexive marker.
  p.Sentence({{'N', "prices", "цены"_w1251},
              {'V', "depend", "зависеть"_w1251},
              {'P', "on", "на"_w1251},
              {'N', "weather"}});
  Govern(p.words[2], "б"_c1251, 0, 2);
  p.words[3]->src_gram.w[6] = "в"_c1251;
  p.PostTransfer();
  in_word* prep = FindByText(p, "on");
  EXPECT_EQ(Cp(prep->tran), "на"_w1251);
  EXPECT_EQ(prep->mark, 0);
  EXPECT_EQ(static_cast<unsigned char>(FindByText(p, "depend")->feat), "и"_c1251);
}

TEST(EnRuPostTransferGroups, FromAndToBecomeOtAndDo) {
  Parser p;
  p.Sentence({{'P', "from", "из"_w1251}, {'P', "to", "к"_w1251}});
  p.words[1]->src_gram.w[6] = "д"_c1251;
  p.words[2]->src_gram.w[6] = "а"_c1251;
  p.PostTransfer();
  EXPECT_EQ(Words(p), "* P:" + Cp("от"_w1251) + " P:" + Cp("до"_w1251) + " *");
  for (int i : {1, 2}) {
    EXPECT_EQ(p.words[i]->agr[zq::kAgrCase], 2);
    EXPECT_EQ(p.words[i]->mark, 'P');
  }
}

TEST(EnRuPostTransferGroups, AQuestionWordAndAFinalPrepositionBecomeAPrepositionalPhrase) {
  // "what do you think about": the word table makes the question word q,
  // the group table puts the preposition before it.
  Parser p;
  p.Sentence({{'Q', "what"}, {'R', "you"}, {'V', "think"}, {static_cast<char>("П"_c1251), "about"}});
  p.PostTransfer();
  EXPECT_EQ(p.QueueTexts(), "<s> about what you think </s>");
  EXPECT_EQ(p.ClassString(), "*PMRV*");
}

TEST(EnRuPostTransferGroups, AQuestionOrAColonMarksTheLastVerb) {
  for (char end : {'?', ':', '.'}) {
    SCOPED_TRACE(end);
    Parser p;
    p.sentence_mark = end;
    p.Sentence({{'N', "who"}, {'V', "knows"}});
    p.PostTransfer();
    EXPECT_EQ((FindByText(p, "knows")->src_gram.w[1] >> 8) & 1u, end == '.' ? 0u : 1u);
  }
}

TEST(EnRuPostTransferGroups, ACommaBeforeAWordOfTheClauseJoinsUnlessMarkedInside) {
  for (char mark : {'\0', '='}) {
    SCOPED_TRACE(mark);
    Parser p;
    p.Sentence({{'P', "with"}, {',', ","}, {'W', "who"}});
    p.words[2]->subkind = mark;
    p.PostTransfer();
    EXPECT_EQ(FindByText(p, ",")->cls, mark == '=' ? ',' : '&');
  }
}

TEST(EnRuPostTransferGroups, AReplacementGoesOnAtTheNextStartAndMeetsOverlappingMatches) {
  // Two "verb noun b verb" stretches share their middle verb: both b's are
  // rewritten, since a default match goes on right after its start.
  Parser p;
  p.Sentence({{'V', "a"}, {'N', "b"}, {'b', "c"}, {'V', "d"}, {'N', "e"}, {'b', "f"}, {'V', "g"}});
  p.PostTransfer();
  EXPECT_EQ(p.ClassString(), "*VNBVNBV*");
}

TEST(EnRuPostTransferGroups, TwoAdjectivesJoinedByAConjunctionAreCoordinated) {
  // "is big and strong": the conjunction becomes the coordination mark.
  Parser p;
  p.Sentence({{'V', "is"}, {'A', "big"}, {'C', "and"}, {'A', "strong"}});
  p.PostTransfer();
  EXPECT_EQ(p.ClassString(), "*VA&A*");
}

TEST(EnRuPostTransferGroups, ATimeConjunctionTakesItsMarkerOnlyWhereTheTopicIsKnown) {
  // "when he came": the conjunction of time takes the marker Т when the
  // engine's label table knows the label "time".
  for (bool known : {true, false}) {
    SCOPED_TRACE(known);
    Parser p;
    if (known) addlab(&p.Engine(), 1, "time", 0, 0);
    p.Sentence({{'J', "when"}, {'N', "he"}, {'V', "came"}});
    p.words[1]->entry_cls = 'c';
    p.PostTransfer();
    EXPECT_EQ(static_cast<unsigned char>(FindByText(p, "when")->feat), known ? "Т"_c1251 : 0);
  }
}

TEST(EnRuPostTransferGroups, ARuleThatEndsItsScanInsertsOneCommaASentence) {
  // Two "verb preposition noun verb" stretches: only the first gets its
  // comma.
  WordGroupParser p;
  p.Sentence({{'V', "a"}, {'P', "b"}, {'N', "c"}, {'V', "d"}, {'P', "e"}, {'N', "f"}, {'V', "g"}});
  p.PostTransfer();
  EXPECT_EQ(p.QueueTexts(), "<s> a b  c d e f g </s>");
  int commas = 0;
  for (in_word* w = first_word(p.Queue()); w != nullptr; w = next_word(w)) commas += w->cls == ';';
  EXPECT_EQ(commas, 1);
}

TEST(EnRuPostTransferGroups, AParticipleComesBackToTheGerundItWas) {
  Parser p;
  p.Sentence({{'N', "people"}, {'F', "living"}, {'N', "here"}});
  p.words[2]->entry_cls = 'G';
  p.PostTransfer();
  EXPECT_EQ(FindByText(p, "living")->cls, 'G');
  EXPECT_EQ(p.words[0]->cls, '*') << "the sentence bound keeps its class";
}

TEST(EnRuPostTransferGroups, AParticipleTheAnalysisReadAsDescribingItsNounStays) {
  // A file containing the data: Файл, содержащий данные.
  Parser p;
  p.Sentence({{'N', "file"}, {'F', "containing"}, {'N', "data"}});
  p.words[2]->entry_cls = 'G';
  p.words[2]->agr[zq::kAgrFlags] |= zq::kFlAttribute;
  p.PostTransfer();
  EXPECT_EQ(FindByText(p, "containing")->cls, 'F');
}

TEST(EnRuPostTransferGroups, ItBeforeAnAdjectiveLosesItsTranslationEvenAtTheEnd) {
  // "it is d" with nothing after d: the test of the word after d fails.
  Parser p;
  p.Append({'*', "<s>"})->subkind = zq::kSubBound;
  p.Append({'N', "it", "оно"_w1251});
  p.Append({'x', "is"});
  p.Append({'d', "likely"});
  p.RebuildSentence();
  Set(p.words[3], src::kPurposeClause);
  p.PostTransfer();
  EXPECT_EQ(Cp(FindByText(p, "it")->tran), "");
  EXPECT_EQ(FindByText(p, "likely")->cls, 'D');
}

}  // namespace

namespace {

class ActsDoneParser : public Parser {
 public:
  using CEnRuParser::MarkActsDone;
  using CEnRuParser::MarkForbiddenActs;
};

}  // namespace

// Only an active simple past the analysis made perfective is marked as one
// act done: a present, a past left imperfective and a passive keep the
// dictionaries' imperfective.
TEST(EnRuPostTransfer, ASimplePastOfOneActIsMarkedDone) {
  struct Case {
    const char* name;
    unsigned char tense, aspect, passive;
    bool done;
  };
  const Case cases[] = {
      {"opened", 1, 1, 0, true},
      {"opens", 0, 1, 0, false},
      {"worked", 1, 0, 0, false},
      {"was opened", 1, 1, 1, false},
  };
  for (const Case& c : cases) {
    ActsDoneParser p;
    p.Sentence({{'R', "you"}, {'V', "opened", "открывать"_w1251}, {'N', "file", "файл"_w1251}});
    in_word* verb = p.words[2];
    verb->agr[zq::kAgrTense] = c.tense;
    verb->agr[zq::kAgrAspect] = c.aspect;
    verb->agr[zq::kAgrPassive] = c.passive;
    p.MarkActsDone();
    EXPECT_EQ((verb->agr[zq::kAgrFlags] & zq::kFlActDone) != 0, c.done) << c.name;
    EXPECT_EQ(p.words[3]->agr[zq::kAgrFlags], 0) << "the noun is no verb: " << c.name;
  }
}

// Only a negated должен hands the imperfective to its infinitive: must
// close stays one act (должны закрыть), and so does a negated other modal
// (не можете удалить).
TEST(EnRuPostTransfer, AnInfinitiveAfterMustNotIsNoOneAct) {
  struct Case {
    const char* modal;
    bool negated;
    bool imperfective;
  };
  const Case cases[] = {
      {"должен"_w1251, true, true},
      {"должен"_w1251, false, false},
      {"мочь"_w1251, true, false},
  };
  for (const Case& c : cases) {
    ActsDoneParser p;
    if (c.negated)
      p.Sentence({{'R', "you"}, {'U', "must", c.modal}, {'K', "not", "не"_w1251},
                  {'V', "close", "закрыть"_w1251}});
    else
      p.Sentence({{'R', "you"}, {'U', "must", c.modal}, {'V', "close", "закрыть"_w1251}});
    in_word* verb = p.words[c.negated ? 4 : 3];
    verb->agr[zq::kAgrAspect] = 1;
    p.MarkForbiddenActs();
    EXPECT_EQ(verb->agr[zq::kAgrAspect] == 0, c.imperfective) << (c.negated ? "negated " : "") << c.imperfective;
    EXPECT_EQ(Has(verb, zq::src::kNotPerfective), c.imperfective);
  }
}

// ---- Words read through their prefix ----

struct PrefixCase {
  const char* name;
  char cls;
  const char* prefix;      // what the prefix analysis cut off the source word
  const char* prefixTran;  // and put before its translation
  const char* tran;
  const char* expected;
};

void PrintTo(const PrefixCase& c, std::ostream* os) { *os << c.name; }

class PrefixedWords : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(PrefixedWords, ThePrefixIsWrittenAsTheWordsClassAsks) {
  const PrefixCase& c = GetParam();
  Parser p;
  p.Sentence({{c.cls, "word", c.tran}});
  strncpy0(p.words[1]->prefix, c.prefix, sizeof p.words[1]->prefix - 1);
  strncpy0(p.words[1]->prefix_tran, c.prefixTran, sizeof p.words[1]->prefix_tran - 1);
  p.PostTransfer();
  EXPECT_EQ(Cp(p.words[1]->prefix_tran), Cp(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    EnRuPostTransfer, PrefixedWords,
    ::testing::Values(
        PrefixCase{"ReBeforeAVerbRepeatsIt", 'V', "Re-", "пере-"_w1251, "включить"_w1251, "повторно "_w1251},
        PrefixCase{"ReBeforeAParticiple", 'E', "re", "пере "_w1251, "использованный"_w1251, "повторно "_w1251},
        PrefixCase{"ReJoinsANoun", 'N', "re", "пере "_w1251, "назначение;задание"_w1251, "пере"_w1251},
        PrefixCase{"ReLeavesANounOfTwoWords", 'N', "re", "пере "_w1251, "панель инструментов"_w1251,
                   "пере "_w1251},
        PrefixCase{"NonJoinsAnAdjective", 'A', "non-", "не-"_w1251, "пустой"_w1251, "не"_w1251},
        PrefixCase{"UnBeforeAVerbIsLeft", 'V', "un", "не"_w1251, "выбрать"_w1251, "не"_w1251},
        PrefixCase{"AnotherPrefixIsLeft", 'V', "over", "пере"_w1251, "писать"_w1251, "пере"_w1251}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The transitive sense before a direct object ----

struct TransitiveCase {
  const char* name;
  const char* classes;  // the words after the verb, one class letter each
  const char* tran;     // the verb's senses as the entry gives them
  const char* expected;
  char before = '\0';  // a word before the verb, when not '\0'
};

void PrintTo(const TransitiveCase& c, std::ostream* os) { *os << c.name; }

class TransitiveSenses : public ::testing::TestWithParam<TransitiveCase> {};

TEST_P(TransitiveSenses, TheVerbTakesTheSenseItsObjectAsksFor) {
  const TransitiveCase& c = GetParam();
  Parser p;
  p.Append({'*', "<s>"})->subkind = zq::kSubBound;
  if (c.before != '\0') p.Append({c.before, "auto"});
  in_word* verb = p.Append({'V', "connect", c.tran});
  verb->entry_cls = 'V';
  for (const char* k = c.classes; *k != '\0'; ++k) p.Append({*k, "word"});
  p.Append({'*', "</s>"})->subkind = zq::kSubBound;
  p.RebuildSentence();
  p.PostTransfer();
  EXPECT_EQ(Cp(verb->tran), Cp(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    EnRuPostTransfer, TransitiveSenses,
    ::testing::Values(
        TransitiveCase{"AfterAnArticle", "TN", "подключиться;подключить;соединять"_w1251, "подключить"_w1251},
        TransitiveCase{"AfterAnObjectPronoun", "M", "отключиться;отключить"_w1251, "отключить"_w1251},
        TransitiveCase{"AfterAnAdjectiveAndItsNoun", "AN", "подключиться;подключить"_w1251, "подключить"_w1251},
        TransitiveCase{"AfterANumeral", "IN", "подключиться;подключить"_w1251, "подключить"_w1251},
        TransitiveCase{"OfAVerbInSj", "N", "нестись;нести"_w1251, "нести"_w1251},
        TransitiveCase{"NotBeforeAPreposition", "PTN", "подключиться;подключить"_w1251,
                       "подключиться;подключить"_w1251},
        TransitiveCase{"NotBeforeAnAdjectiveAlone", "A", "подключиться;подключить"_w1251,
                       "подключиться;подключить"_w1251},
        TransitiveCase{"NotForAnotherVerb", "TN", "становиться;ставить"_w1251, "становиться;ставить"_w1251},
        TransitiveCase{"NotWhenTheTransitiveComesFirst", "TN", "подключить;подключиться"_w1251,
                       "подключить;подключиться"_w1251},
        TransitiveCase{"NotFromAnotherClassPart", "TN", "подключитьсяNподключить"_w1251,
                       "подключитьсяNподключить"_w1251},
        TransitiveCase{"NotInAHyphenatedWord", "N", "подключиться;подключить"_w1251, "подключиться;подключить"_w1251,
                       '-'}),
    [](const auto& info) { return std::string(info.param.name); });
