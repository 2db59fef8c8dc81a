// The English forms that the generator writes out of Russian, for words set
// up as the relation pass leaves them: one row per ending rule, irregular
// forms from their slots, and the function words.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "common/graminfo.h"
#include "common/word_queue.h"
#include "engine/core/engine.h"
#include "engine/core/testing/repository_lists.h"
#include "engine/core/word_lists.h"
#include "engine/generation/generator_base.h"

using namespace zq::literals;

namespace {

// The engine handed to OpenGener in SetUp. Its operation is set to a translation for the pair RUEN
// before the generator sees it, and the Articles test also takes its sentence queue from here.
struct Host : CEngine {
  Host() : CEngine("gener", nullptr, nullptr) {
    GetOperation()->OperationType = zq::kTranslationOperation;
    std::strcpy(GetOperation()->Language, "RUEN");
  }
};

// How a row sets its word up before the form is built.
using Setup = void (*)(in_word*);

// One row: a word of class cls with the translation tran is changed by setup, and GenerWordForm
// must then leave form as its translation and prefix in prefix_tran. A row that leaves prefix out
// still checks it, as the default demands that nothing was put in front.
struct FormCase {
  const char* what;
  char cls;
  const char* tran;
  Setup setup;
  const char* form;
  const char* prefix = "";
};

void None(in_word*) {}
void Past(in_word* w) { w->agr[zq::kAgrTense] = 1; }
// Sets the person alone. The third person ending also needs tense, number and aspect at 0, so a
// row that uses this relies on a fresh word having them so.
void Third(in_word* w) { w->agr[zq::kAgrPerson] = 3; }
void Plural(in_word* w) { w->agr[zq::kAgrNumber] = 1; }
// Endings skips DoubleFinalConsonant for a paradigm of 3, so the spelling rules and stress lists
// are not asked at all.
void NoDoubling(in_word* w) { w->paradigm = 3; }
void Gram(in_word* w, zq::GramBit b) { zq::GrSet(w->gram, b); }

// Each row gets a word of its own, since GenerWordForm overwrites the translation and may change
// agreement bytes and the prefix as well.
class EnFormsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(gen.OpenGener(&host), 1); }
  // These words were made without a queue, so the fixture has to release them itself, and does so
  // while the generator is still open.
  void TearDown() override {
    for (in_word* w : made) release_word(w);
    gen.CloseGener();
  }
  // Makes a word that stands in no queue. Paradigm 0 keeps all the rules in force: 0xFFFFFFFF
  // would stop the past of a 'V' word, and 3 would stop doubling.
  in_word* Word(char cls, const char* tran) {
    in_word* w = enque_word(nullptr, cls, tran);
    w->state = zq::kStateSettled;
    w->paradigm = 0;
    made.push_back(w);
    return w;
  }
  // Returns a copy of the built text and leaves the word in last, where Check finds the prefix.
  // The word stays valid until TearDown because Word has put it into made.
  std::string Form(const FormCase& c) {
    in_word* w = Word(c.cls, c.tran);
    c.setup(w);
    gen.GenerWordForm(w);
    last = w;
    return w->tran;
  }
  // Form must run before last is read, as it sets it. The expectations are not fatal, so one
  // failing row does not hide the rest, and the trace names the row.
  void Check(const std::vector<FormCase>& cases) {
    for (const FormCase& c : cases) {
      SCOPED_TRACE(c.what);
      EXPECT_EQ(Form(c), c.form);
      EXPECT_STREQ(last->prefix_tran, c.prefix);
    }
  }

  // The repository's lists, as a translation makes them active.
  zq::ListScope lists{&zq::testing::RepositoryLists()};
  // Declared before gen, so that it is destroyed after the generator that was opened on it.
  Host host;
  CEnGener gen;
  std::vector<in_word*> made;
  // Borrowed from made, not owned; null until the first call of Form.
  in_word* last = nullptr;
};

// Most rows use a noun with a verb entry, which GenerWordForm always sends to the "ing" rule:
// "stop" becomes "stopp", then "stopping". The 'G' rows take the other way in, where a P entry or
// a text already in "ing" is left alone and slot 4 goes before the rule. The enter and commit rows
// depend on the stress lists.
TEST_F(EnFormsTest, IngEndings) {
  auto ing = [](in_word* w) { w->entry_cls = 'V'; };
  Check({
      {"final e dropped", 'N', "make", ing, "making"},
      {"e after e kept", 'N', "see", ing, "seeing"},
      {"e after o kept", 'N', "hoe", ing, "hoeing"},
      {"final hyphen dropped", 'N', "co-", ing, "coing"},
      {"consonant doubled", 'N', "stop", ing, "stopping"},
      {"after a diphthong not doubled", 'N', "rain", ing, "raining"},
      {"paradigm 3 never doubles", 'N', "open", [](in_word* w) { w->entry_cls = 'V', w->paradigm = 3; }, "opening"},
      {"unstressed last syllable", 'N', "enter", ing, "entering"},
      {"unstressed, capitalised", 'N', "Filter", ing, "Filtering"},
      {"stressed last syllable", 'N', "commit", ing, "committing"},
      {"one syllable doubles", 'N', "get", ing, "getting"},
      {"be takes ing alone", 'G', "be", None, "being"},
      {"stored ing form", 'G', "die4dying", None, "dying"},
      {"an ing text stays", 'G', "sing", None, "sing"},
      {"a participle-adverb entry stays", 'G', "go", [](in_word* w) { w->entry_cls = 'P'; }, "go"},
  });
}

// No row has a slot 1, so each past falls through to the rule. A text is kept as a participle from
// six letters up, if it ends in "ed" with no 'e' before that: "undefined" stays, "need" is too
// short and "proceed" has the 'e', so both take the ending. "consider" is stopped by its ending
// before stress is looked at, "fail" by the vowel pair "ai".
TEST_F(EnFormsTest, EdEndings) {
  Check({
      {"final e takes d", 'V', "like", Past, "liked"},
      {"consonant and y", 'V', "cry", Past, "cried"},
      {"vowel and y", 'V', "play", Past, "played"},
      {"final hyphen dropped", 'V', "re-", Past, "reed"},
      {"doubled", 'V', "stop", Past, "stopped"},
      {"l doubles after one vowel", 'V', "travel", Past, "travelled"},
      {"-ider not doubled", 'V', "consider", Past, "considered"},
      {"-iver not doubled", 'V', "deliver", Past, "delivered"},
      {"-imit not doubled", 'V', "limit", Past, "limited"},
      {"ll not doubled", 'V', "fill", Past, "filled"},
      {"l after two vowels not doubled", 'V', "fail", Past, "failed"},
      {"paradigm 3", 'V', "visit", [](in_word* w) { Past(w), NoDoubling(w); }, "visited"},
      // The English dictionary's paradigm is not there for a word a rule or a
      // Russian entry wrote: the stress of the last syllable decides.
      {"unstressed -er", 'V', "enter", Past, "entered"},
      {"unstressed -en", 'V', "open", Past, "opened"},
      {"unstressed -it", 'V', "edit", Past, "edited"},
      {"unstressed -et", 'V', "target", Past, "targeted"},
      {"unstressed -or", 'V', "monitor", Past, "monitored"},
      {"stressed -er", 'V', "prefer", Past, "preferred"},
      {"stressed -it", 'V', "submit", Past, "submitted"},
      {"one syllable in -et", 'V', "pet", Past, "petted"},
      {"one syllable in -it", 'V', "fit", Past, "fitted"},
      {"-at is no listed ending", 'V', "format", Past, "formatted"},
      {"without a slot the rule", 'V', "make", Past, "maked"},
      // A translation that is a participle already takes no second ending;
      // verbs that end in "ed" themselves still do.
      {"participle kept", 'V', "undefined", Past, "undefined"},
      {"participle after ie kept", 'V', "unspecified", Past, "unspecified"},
      {"participle of a participle entry kept", 'E', "undefined", [](in_word* w) { w->entry_cls = 'V'; },
       "undefined"},
      {"eed takes ed", 'V', "proceed", Past, "proceeded"},
      {"need takes ed", 'V', "need", Past, "needed"},
  });
}

// Nouns reach the rule through their number and verbs through the third person. A slot 3 goes
// before the rule, and the singular row shows that an unused slot is still cut off. In "house of
// cards" the tail is set aside first, so the ending lands on "house".
TEST_F(EnFormsTest, SEndings) {
  Check({
      {"consonant and y", 'N', "city", Plural, "cities"},
      {"vowel and y", 'N', "day", Plural, "days"},
      {"x", 'N', "box", Plural, "boxes"},
      {"s", 'N', "bus", Plural, "buses"},
      {"o", 'V', "go", Third, "goes"},
      {"zz", 'N', "buzz", Plural, "buzzes"},
      {"sh", 'V', "wish", Third, "wishes"},
      {"ch", 'N', "watch", Plural, "watches"},
      {"other", 'N', "book", Plural, "books"},
      {"stored plural", 'N', "child3children", Plural, "children"},
      {"uncountable keeps its form", 'N', "milk", [](in_word* w) { Plural(w), Gram(w, zq::kGrUncountable); }, "milk"},
      {"a noun tail stays behind", 'N', "house of cards", Plural, "houses of cards"},
      {"singular", 'N', "child3children", None, "child"},
      {"a Russian plural noun", 'n', "dog", Plural, "dogs"},
  });
}

// In "make12made" slot 1 passes over the '2' after it, while slot 2 is found at the '2' itself, so
// both give "made". For "give1gave2given up" the tail " up" is cut first, slot 1 gives "gave" and
// the tail is put back. The prefix "having " needs the gerund bit, here {4, 5}, together with
// aspect 1.
TEST_F(EnFormsTest, IrregularVerbs) {
  Check({
      {"simple past", 'V', "go1went2gone", Past, "went"},
      {"participle", 'E', "go1went2gone", [](in_word* w) { w->entry_cls = 'V'; }, "gone"},
      {"one form for both, past", 'V', "make12made", Past, "made"},
      {"one form for both, participle", 'E', "make12made", [](in_word* w) { w->entry_cls = 'v'; }, "made"},
      {"participle adjective", 'A', "break1broke2broken", [](in_word* w) { w->entry_cls = 'E'; }, "broken"},
      {"participle by rule", 'E', "open", [](in_word* w) { w->entry_cls = 'G', w->paradigm = 3; }, "opened"},
      {"present third person", 'V', "have12had3has", Third, "has"},
      {"present, other persons", 'V', "go1went2gone", [](in_word* w) { w->agr[zq::kAgrPerson] = 1; }, "go"},
      {"a passive past takes the rule", 'V', "go1went2gone", [](in_word* w) { Past(w), w->agr[zq::kAgrPassive] = 1; },
       "goed"},
      {"no paradigm, no past", 'V', "go1went2gone", [](in_word* w) { Past(w), w->paradigm = 0xFFFFFFFFu; }, "go"},
      {"imperative", 'V', "go1went2gone", [](in_word* w) { Past(w), Gram(w, zq::kGrImperative); }, "go"},
      {"phrasal verb", 'V', "give1gave2given up", Past, "gave up"},
      {"a perfect participle", 'E', "do1did2done",
       [](in_word* w) { w->entry_cls = 'V', w->agr[zq::kAgrAspect] = 1, Gram(w, {4, 5}); }, "done", "having "},
  });
}

// 'M' swaps a pronoun for the one at the same place of a second list, so "you", which is in
// neither, passes unchanged. 'R' makes up a pronoun only for an empty text, from number and person
// or from the bit {2, 7}; with none of these the text stays empty.
TEST_F(EnFormsTest, Pronouns) {
  Check({
      {"me", 'M', "i", None, "me"},
      {"him", 'M', "he", None, "him"},
      {"her", 'M', "she", None, "her"},
      {"them", 'M', "they", None, "them"},
      {"us", 'M', "we", None, "us"},
      {"you stays", 'M', "you", None, "you"},
      {"I", 'R', "i", None, "I"},
      {"we", 'R', "", [](in_word* w) { Plural(w), w->agr[zq::kAgrPerson] = 1; }, "we"},
      {"you", 'R', "", [](in_word* w) { Plural(w), w->agr[zq::kAgrPerson] = 2; }, "you"},
      {"it", 'R', "", [](in_word* w) { Gram(w, {2, 7}); }, "it"},
      {"nothing known", 'R', "", None, ""},
  });
}

TEST_F(EnFormsTest, AuxiliariesAndModals) {
  // The inner lambda copies the three values, as the parameters are gone by the time it is called.
  // Because it captures, it cannot become a Setup pointer, which is why this test has its own row
  // type and loop.
  auto set = [](unsigned char number, unsigned char tense, unsigned char person) {
    return [=](in_word* w) {
      w->agr[zq::kAgrNumber] = number;
      w->agr[zq::kAgrTense] = tense;
      w->agr[zq::kAgrPerson] = person;
    };
  };
  struct Agr {
    const char* what;
    char cls;
    const char* tran;
    unsigned char number, tense, person;
    const char* form;
  };
  // The order of the tests in GenerWordForm shows here: 'X' with neither person nor number is left
  // as "be" before anything else is tried, and person 2 gives "were" even in the singular. For 'x'
  // the person alone chooses between shall and will, so the plural "shall" row is no exception.
  const Agr rows[] = {
      {"was", 'X', "be", 0, 1, 3, "was"},       {"were", 'X', "be", 1, 1, 3, "were"},
      {"you were", 'X', "be", 0, 1, 2, "were"}, {"am", 'X', "be", 0, 0, 1, "am"},
      {"are, you", 'X', "be", 0, 0, 2, "are"},  {"are, plural", 'X', "be", 1, 0, 3, "are"},
      {"is", 'X', "be", 0, 0, 3, "is"},         {"be without agreement", 'X', "be", 0, 0, 0, "be"},
      {"did", 'X', "do", 1, 1, 1, "did"},       {"does", 'X', "do", 0, 0, 3, "does"},
      {"do", 'X', "do", 1, 0, 3, "do"},         {"had", 'Y', "have", 0, 1, 3, "had"},
      {"has", 'Y', "have", 0, 0, 3, "has"},     {"have", 'Y', "have", 1, 0, 3, "have"},
      {"should", 'x', "will", 0, 1, 1, "should"}, {"would", 'x', "will", 0, 1, 3, "would"},
      {"shall", 'x', "will", 1, 0, 1, "shall"}, {"will", 'x', "will", 0, 0, 2, "will"},
      {"could", 'U', "can", 0, 1, 3, "could"},  {"ought to", 'U', "must", 0, 1, 3, "ought to"},
      {"can", 'U', "can", 0, 0, 3, "can"},
  };
  for (const Agr& r : rows) {
    SCOPED_TRACE(r.what);
    in_word* w = Word(r.cls, r.tran);
    set(r.number, r.tense, r.person)(w);
    gen.GenerWordForm(w);
    EXPECT_STREQ(w->tran, r.form);
  }
}

// The synthetic bit decides where the comparison goes: without it into the prefix, with it onto
// the word. "nice" takes only "st" after its 'e', and "happy" turns its 'y' into 'i' before "er".
// A verb entry of class G gives the adjective an "ing" form.
TEST_F(EnFormsTest, Adjectives) {
  // Neither comparative nor superlative is set, so the word must come out without an ending.
  auto synthetic = [](in_word* w) { Gram(w, zq::kGrSyntheticComparison); };
  Check({
      {"more", 'A', "beautiful", [](in_word* w) { Gram(w, zq::kGrComparative); }, "beautiful", "more "},
      {"most", 'A', "beautiful", [](in_word* w) { Gram(w, zq::kGrSuperlative); }, "beautiful", "most "},
      {"a member of a combination takes no prefix", 'A', "beautiful",
       [](in_word* w) { Gram(w, zq::kGrComparative), w->mark = 'w'; }, "beautiful"},
      {"er", 'A', "big", [](in_word* w) { Gram(w, zq::kGrSyntheticComparison), Gram(w, zq::kGrComparative); }, "bigger"},
      {"est after e", 'A', "nice", [](in_word* w) { Gram(w, zq::kGrSyntheticComparison), Gram(w, zq::kGrSuperlative); },
       "nicest"},
      {"ier", 'A', "happy", [](in_word* w) { Gram(w, zq::kGrSyntheticComparison), Gram(w, zq::kGrComparative); },
       "happier"},
      {"plain", 'A', "big", synthetic, "big"},
      {"verb entry", 'A', "run", [](in_word* w) { w->entry_cls = 'G'; }, "running"},
  });
}

// The capital needs the proper noun bit and both sem bits together. That branch leaves the noun
// case early, so the plural rule and slot 3 are not reached; the base form has already lost
// "3moscows".
TEST_F(EnFormsTest, ProperNameTakesACapital) {
  Check({{"capital", 'N', "moscow3moscows", [](in_word* w) { Gram(w, zq::kGrProperNoun), w->sem.w = (1u << 4) | (1u << 21); },
          "Moscow"}});
}

// A letter is added only if the text, that letter and the terminator fit: "stop" needs 4 + 2 = 6
// bytes and just fits, "stopp" would need 7.
TEST_F(EnFormsTest, DoubleFinalConsonantKeepsToItsBuffer) {
  char text[6] = "stop";
  gen.DoubleFinalConsonant(text, sizeof text);
  EXPECT_STREQ(text, "stopp");
  // No room for one more letter and its terminator.
  gen.DoubleFinalConsonant(text, sizeof text);
  EXPECT_STREQ(text, "stopp");
  char big[kTranBufSize];
  // Builds a text of exactly kTranBufMax characters ending in a vowel and 't', which would
  // otherwise double and take "ed". Form::Add drops an ending that does not fit as a whole, so the
  // length must not change.
  std::memset(big, 'a', kTranBufMax - 1);
  std::strcpy(big + kTranBufMax - 1, "t");
  in_word* w = Word('V', big);
  Past(w);
  gen.GenerWordForm(w);
  EXPECT_EQ(std::strlen(w->tran), static_cast<std::size_t>(kTranBufMax));
}

// The article: its text chosen by the grammar, "an" before a vowel, and a
// second article in a row taken out of the sentence.
TEST_F(EnFormsTest, Articles) {
  // An article looks at the words after it, and GenerateForms walks the sentence, so these words
  // have to stand in the engine's own queue.
  QUE* q = host.GetSentenceQueue();
  // The words belong to the queue and are kept out of made, so TearDown does not release them;
  // clrtrans empties the queue between sentences, after which the returned pointers must not be
  // used.
  auto sentence = [&](std::initializer_list<std::pair<char, const char*>> words) {
    std::vector<in_word*> out;
    for (auto [cls, tran] : words) {
      in_word* w = enque_word(q, cls, tran);
      w->state = zq::kStateSettled;
      out.push_back(w);
    }
    return out;
  };
  // Walks the queue itself, not the returned pointers, so an article that was not unlinked would
  // show up in the text.
  auto texts = [&] {
    std::string s;
    for (in_word* w = first_word(q); w != nullptr; w = next_word(w)) s += std::string(s.empty() ? "" : " ") + w->tran;
    return s;
  };
  // "an" needs a vowel and a following noun or adjective: "apple" and "old" qualify, "house" has
  // no vowel in front, and "eat" has one but is a verb.
  sentence({{'T', "a"}, {'N', "apple"}, {'T', "a"}, {'A', "old"}, {'N', "house"}, {'T', "a"}, {'N', "house"},
            {'T', "a"}, {'V', "eat"}});
  gen.GenerateForms();
  EXPECT_EQ(texts(), "an apple an old house a house a eat");
  clrtrans(q);

  // The empty article gets "the" from the bit {5, 14}. It then finds another 'T' next and blanks
  // its class, so the second "the" leaves the queue.
  std::vector<in_word*> ws = sentence({{'T', ""}, {'T', "the"}, {'N', "cat"}});
  zq::GrSet(ws[0]->gram, {5, 14});
  gen.GenerateForms();
  EXPECT_EQ(texts(), "the cat");
  clrtrans(q);

  ws = sentence({{'T', ""}, {'N', "cat"}});
  zq::GrSet(ws[0]->gram, {5, 14});
  // With both bits set the indefinite one, {5, 15}, is asked first, so the result is "a" although
  // {5, 14} is there too.
  zq::GrSet(ws[0]->gram, {5, 15});
  gen.GenerateForms();
  EXPECT_EQ(texts(), "a cat");
  clrtrans(q);
}

}  // namespace
