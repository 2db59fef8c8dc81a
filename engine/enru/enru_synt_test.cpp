// The English to Russian first analysis as a whole: the order of its
// steps, the correction pass of questions and the grouping around table 3.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "engine/enru/enru_parser.h"
#include "engine/rules/testing/parser_fixture.h"

using namespace zq::literals;
using zq::testing::ParserOn;

namespace {

// Records the steps that SyntAnalys calls through the virtual table, with
// the class string each one sees.
class Recording : public ParserOn<CEnRuParser> {
 public:
  std::vector<std::string> steps;
  short corrResult = 0;
  // The correction pass deletes this word (by position) when set.
  int corrDeletes = -1;

  short GroupWords(QUE* q, in_word** groupArray, char* groupClasses) override {
    steps.push_back("group " + ClassString());
    return CEnRuParser::GroupWords(q, groupArray, groupClasses);
  }
  short SyntCorr() override {
    steps.push_back("corr " + ClassString());
    if (corrDeletes >= 0) words[corrDeletes]->cls = ' ';
    return corrResult;
  }
  void Ungroup() override {
    steps.push_back("ungroup " + ClassString());
    CEnRuParser::Ungroup();
  }

  void Build(const char* classes, std::vector<const char*> texts) {
    Append({'*', "<s>"})->subkind = zq::kSubBound;
    for (std::size_t i = 0; classes[i] != '\0'; ++i) {
      in_word* w = Append({classes[i], texts[i]});
      w->entry_cls = classes[i];
    }
    Append({'*', "</s>"})->subkind = zq::kSubBound;
  }
};

TEST(EnRuAnalysis, AStatementRunsNoCorrection) {
  for (char end : {'.', '!', '\n', ' ', ':'}) {
    Recording p;
    p.Build("TZz", {"The", "dog", "runs"});
    p.sentence_mark = end;
    EXPECT_EQ(p.SyntAnalys(), 1);
    ASSERT_EQ(p.steps.size(), 2u);
    EXPECT_EQ(p.steps[0].rfind("group ", 0), 0u);
    EXPECT_EQ(p.steps[1].rfind("ungroup ", 0), 0u);
    EXPECT_EQ(p.QueueTexts(), "<s> The dog runs </s>");
    EXPECT_EQ(p.ViewTexts(), p.QueueTexts()) << "the view is rebuilt after ungrouping";
  }
}

TEST(EnRuAnalysis, AQuestionRunsTheCorrectionBetweenGroupingAndTable3) {
  Recording p;
  p.Build("xRZz", {"Do", "you", "like", "dogs"});
  p.sentence_mark = '?';
  EXPECT_EQ(p.SyntAnalys(), 1);
  ASSERT_EQ(p.steps.size(), 3u);
  EXPECT_EQ(p.steps[0].rfind("group ", 0), 0u);
  EXPECT_EQ(p.steps[1].rfind("corr ", 0), 0u);
  EXPECT_EQ(p.steps[2].rfind("ungroup ", 0), 0u);
}

// The flag that the correction returns asks for a rebuild before table 3.
TEST(EnRuAnalysis, TheCorrectionsFlagRebuilds) {
  Recording p;
  p.Build("xRZz", {"Do", "you", "like", "dogs"});
  p.sentence_mark = '?';
  p.corrDeletes = 1;
  p.corrResult = 1;
  EXPECT_EQ(p.SyntAnalys(), 1);
  // Table 2 has folded the auxiliary into its verb; the correction here
  // deletes the word at 1, the subject.
  EXPECT_EQ(p.QueueTexts(), "<s> like dogs </s>") << p.steps[0] << " | " << p.steps[1];
  ASSERT_EQ(p.steps.size(), 3u);
  EXPECT_EQ(p.steps[2].find(' ', 8), std::string::npos) << "no blank left for table 3: " << p.steps[2];

  // A flag of 0 leaves the blank in the view for table 3; the rebuild
  // after ungrouping still drops the word.
  Recording q;
  q.Build("xRZz", {"Do", "you", "like", "dogs"});
  q.sentence_mark = '?';
  q.corrDeletes = 1;
  EXPECT_EQ(q.SyntAnalys(), 1);
  EXPECT_EQ(q.QueueTexts(), "<s> like dogs </s>");
}

// The class string starts from the queue: what the lookup left in the word
// records, brackets marked.
TEST(EnRuAnalysis, StartsFromTheQueueWithBracketsMarked) {
  Recording p;
  p.Build("N[N]", {"page", "[", "x", "]"});
  p.sentence_mark = '.';
  p.SyntAnalys();
  ASSERT_FALSE(p.steps.empty());
  EXPECT_EQ(p.steps[0].find('['), std::string::npos) << p.steps[0];
}

}  // namespace

namespace {

class Reads : public ParserOn<CEnRuParser> {
 public:
  using CEnRuParser::ReadThereIs;
  using CEnRuParser::ReadAreYouSure;
  using CEnRuParser::ReadUndoingVerbs;
  using CEnRuParser::ReadThereWasError;
  using CEnRuParser::ReadSwitchState;
  using CEnRuParser::ReadTimeEvery;
  using CEnRuParser::ReadRecentSpan;
  using CEnRuParser::ReadChildElement;

  void Build(const char* classes, std::vector<const char*> texts) {
    Append({'*', "<s>"})->subkind = zq::kSubBound;
    for (std::size_t i = 0; classes[i] != '\0'; ++i) {
      in_word* w = Append({classes[i], texts[i]});
      w->entry_cls = classes[i];
    }
    Append({'*', "</s>"})->subkind = zq::kSubBound;
    RebuildSentence();
  }
};

std::string TranOf(const in_word* w) { return w->tran != nullptr ? w->tran : ""; }

}  // namespace

// "there" of existence opens a clause before is/are and no negation; a
// "there" that points at a place keeps its own reading.
TEST(EnRuAnalysis, ThereIsOfExistenceReadsEst) {
  struct Case {
    const char* classes;
    std::vector<const char*> texts;
    int there;
    bool existence;
  };
  const Case cases[] = {
      {"DXTN", {"There", "is", "a", "problem"}, 1, true},
      {"CDXN", {"if", "there", "are", "files"}, 2, true},
      {"DXKN", {"there", "is", "no", "file"}, 1, false},
      {"DXTN", {"there", "was", "an", "error"}, 1, false},
      {"NXD", {"file", "is", "there"}, 3, false},
      {"XDTN", {"is", "there", "a", "file"}, 2, false},
  };
  for (const Case& c : cases) {
    Reads p;
    p.Build(c.classes, c.texts);
    p.ReadThereIs();
    EXPECT_EQ(TranOf(p.words[c.there]) == std::string("есть"_w1251), c.existence) << c.texts[0] << " " << c.texts[1];
  }
}

// "there" and a form of be before "no": нет (не было, не будет) and an
// empty preposition that puts what is missing in the genitive; "there"
// and the verb go.
TEST(EnRuAnalysis, ThereIsNoPutsTheMissingInTheGenitive) {
  struct Case {
    const char* classes;
    std::vector<const char*> texts;
    const char* classesAfter;
    const char* denial;  // empty: left alone
  };
  const Case cases[] = {
      {"DXKN", {"There", "is", "no", "file"}, "*DPN*", "нет"_w1251},
      {"DXKAN", {"there", "were", "no", "new", "errors"}, "*DPAN*", "не было"_w1251},
      {"DxXKn", {"There", "will", "be", "no", "updates"}, "*DPn*", "не будет"_w1251},
      {"CDXKN", {"if", "there", "is", "no", "network"}, "*CDPN*", "нет"_w1251},
      // Not a clause of its own: "no" answers, nothing is missing.
      {"NXDKN", {"file", "is", "there", "no", "doubt"}, "*NXDKN*", ""},
      {"DXK", {"There", "is", "no"}, "*DXK*", ""},
  };
  for (const Case& c : cases) {
    Reads p;
    p.Build(c.classes, c.texts);
    p.ReadThereIs();
    ASSERT_EQ(p.ClassString(), c.classesAfter) << c.texts[0] << " " << c.texts[1];
    if (c.denial[0] == '\0') continue;
    short at = 1;
    while (p.words[at]->cls != 'D') ++at;
    EXPECT_EQ(TranOf(p.words[at]), c.denial) << c.texts[1];
    EXPECT_EQ(p.words[at + 1]->agr[zq::kAgrCase], zq::kCaseBitGenitive) << c.texts[1];
  }
}

// "Are you sure" before a clause of its own, or alone, asks to confirm;
// followed by anything else it is left to the tables.
TEST(EnRuAnalysis, AreYouSureAsksToConfirm) {
  struct Case {
    const char* classes;
    std::vector<const char*> texts;
    const char* sure;
    const char* classesAfter;
  };
  const Case cases[] = {
      // The second "you" goes: Вы уверены, что хотите ...
      {"XRARV", {"Are", "you", "sure", "you", "want"}, "уверены, что"_w1251, "*RDV*"},
      {"XRALRV", {"Are", "you", "sure", "that", "you", "want"}, "уверены, что"_w1251, "*RDV*"},
      // Another subject stays: Вы уверены, что оно ...
      {"XRARX", {"Are", "you", "sure", "it", "is"}, "уверены, что"_w1251, "*RDRX*"},
      {"XRA", {"Are", "you", "sure"}, "уверены"_w1251, "*RD*"},
      {"XRAPN", {"Are", "you", "sure", "of", "it"}, "", "*XRAPN*"},
  };
  for (const Case& c : cases) {
    Reads p;
    p.Build(c.classes, c.texts);
    p.ReadAreYouSure();
    EXPECT_EQ(p.ClassString(), c.classesAfter) << c.classes;
    if (c.sure[0] != '\0') {
      EXPECT_EQ(TranOf(p.words[2]), c.sure) << c.classes;
    }
    // With its subject gone the verb still agrees with the reader: хотите.
    if (std::string(c.classesAfter) == "*RDV*") {
      EXPECT_EQ(p.words[3]->agr[zq::kAgrPerson], 2) << c.classes;
      EXPECT_EQ(p.words[3]->agr[zq::kAgrNumber], 1) << c.classes;
    }
  }
}

// "un" before a verb of the interface undoes it: the undoing verb's
// Russian; a verb and its noun (снять флажок) take what is undone in the
// genitive, and the box of "Uncheck the box" is the флажок itself.
TEST(EnRuAnalysis, UndoingVerbs) {
  struct Case {
    const char* verb;
    const char* object;
    const char* expected;
    unsigned char objectCase;
    const char* left;
  };
  const Case cases[] = {
      {"check", "box", "снять флажок"_w1251, zq::kCaseBitGenitive, "<s> check </s>"},
      {"check", "Check Box", "снять флажок"_w1251, zq::kCaseBitGenitive, "<s> check </s>"},
      {"tick", "box", "снять флажок"_w1251, zq::kCaseBitGenitive, "<s> tick the box </s>"},
      {"select", "items", "отменить выделение"_w1251, zq::kCaseBitGenitive, "<s> select the items </s>"},
      {"hide", "panel", "показать"_w1251, 0, "<s> hide the panel </s>"},
      {"open", "file", "открыть"_w1251, 0, "<s> open the file </s>"},
  };
  for (const Case& c : cases) {
    Reads p;
    p.Sentence({{'V', c.verb, "открыть"_w1251}, {'T', "the"}, {'N', c.object}});
    std::strcpy(p.words[1]->prefix, "un");
    p.ReadUndoingVerbs();
    EXPECT_STREQ(p.words[1]->tran, c.expected) << c.verb;
    EXPECT_EQ(p.words[1]->agr[zq::kAgrCase], c.objectCase) << c.verb;
    EXPECT_EQ(p.QueueTexts(), c.left) << c.verb;
  }
}

// "There was" and a failure reports that it happened: the verb of its
// happening, agreeing with it, rides in front of the noun and "there", the
// verb and the article go; a thing that is no failure is left alone.
TEST(EnRuAnalysis, ThereWasAFailureHappened) {
  struct Case {
    const char* classes;
    std::vector<const char*> texts;
    int noun;
    const char* happened;
  };
  const Case cases[] = {
      {"DXTN", {"There", "was", "an", "error"}, 4, "произошла "_w1251},
      {"DXN", {"There", "were", "errors"}, 3, "произошли "_w1251},
      {"DXTN", {"there", "was", "some", "Conflict"}, 4, "возник "_w1251},
      {"DXTN", {"There", "was", "a", "failure"}, 4, "произошёл "_w1251},
      {"DXTN", {"There", "was", "a", "file"}, 4, ""},
      {"DXTN", {"There", "is", "an", "error"}, 4, ""},
  };
  for (const Case& c : cases) {
    Reads p;
    p.Build(c.classes, c.texts);
    const in_word* noun = p.words[c.noun];
    p.ReadThereWasError();
    EXPECT_STREQ(noun->prefix_tran, c.happened) << c.texts.back();
  }
}

// on or off closing a clause after a form of be is a switch's state, the
// verb of switching; not after another verb, nor before more of the clause.
TEST(EnRuAnalysis, OnOrOffAfterBeIsASwitchsState) {
  struct Case {
    const char* classes;
    std::vector<const char*> texts;
    const char* state;
  };
  const Case cases[] = {
      {"NXP", {"sound", "is", "on"}, "включить"_w1251},
      {"NXP", {"limit", "were", "OFF"}, "отключить"_w1251},
      {"NXP", {"limit", "be", "off"}, "отключить"_w1251},
      {"NVP", {"limit", "goes", "off"}, ""},
      {"NXPN", {"limit", "is", "on", "top"}, ""},
  };
  for (const Case& c : cases) {
    Reads p;
    p.Build(c.classes, c.texts);
    const in_word* state = p.words[3];
    p.ReadSwitchState();
    EXPECT_EQ(TranOf(state), c.state) << c.texts[1] << " " << c.texts[2];
  }
}

// every or each before a span is one adverb of time, the span's own Russian
// (every day: каждый день, each week: каждую неделю); opening the line it
// may be the subject, save "every time"; another noun is left alone.
TEST(EnRuAnalysis, EverySpanIsATimeAdverb) {
  struct Case {
    const char* classes;
    std::vector<const char*> texts;
    int every;
    const char* adverb;
  };
  const Case cases[] = {
      {"VAN", {"save", "every", "day"}, 2, "каждый день"_w1251},
      {"VAN", {"save", "each", "Week"}, 2, "каждую неделю"_w1251},
      {"VAN", {"check", "every", "morning"}, 2, "каждое утро"_w1251},
      {"AN", {"Every", "time"}, 1, "каждый раз"_w1251},
      {"ANV", {"Each", "week", "has"}, 1, ""},
      {"VAN", {"save", "every", "file"}, 2, ""},
  };
  for (const Case& c : cases) {
    Reads p;
    p.Build(c.classes, c.texts);
    const in_word* every = p.words[c.every];
    p.ReadTimeEvery();
    EXPECT_EQ(TranOf(every), c.adverb) << c.texts.back();
  }
}

// from, in or over "the last" span, singular or plural in small letters, is
// за (Changes from the last hour: Изменения за последний час; in the past 7
// days: за последние 7 дней); another noun, or another preposition, is not.
TEST(EnRuAnalysis, TheLastSpanIsCountedWithZa) {
  struct Case {
    const char* classes;
    std::vector<const char*> texts;
    bool za;
  };
  const Case cases[] = {
      {"NPTAN", {"changes", "from", "the", "last", "hour"}, true},
      {"NPTAHN", {"changes", "in", "the", "past", "7", "days"}, true},
      {"NPTAN", {"changes", "over", "the", "last", "Months"}, true},
      {"NPTAN", {"changes", "from", "the", "last", "DAYS"}, false},
      {"NPTAN", {"changes", "from", "the", "last", "file"}, false},
      {"NPTAN", {"changes", "to", "the", "last", "hour"}, false},
  };
  for (const Case& c : cases) {
    Reads p;
    p.Build(c.classes, c.texts);
    const in_word* from = p.words[2];
    p.ReadRecentSpan();
    EXPECT_EQ(TranOf(from), c.za ? std::string("за"_w1251) : std::string()) << c.texts[1] << " " << c.texts.back();
  }
}

// child among widgets, windows and processes is the nested element; a word
// of people anywhere in the line keeps the dictionary's child, and so does
// a line with neither; before its noun child stays its modifier.
TEST(EnRuAnalysis, ChildOfAWidgetIsTheNestedElement) {
  struct Case {
    const char* classes;
    std::vector<const char*> texts;
    int child;
    bool element;
  };
  const Case cases[] = {
      {"NPTNCTN", {"Space", "between", "the", "label", "and", "the", "child"}, 7, true},
      {"VTNPTN", {"removes", "the", "children", "of", "the", "Widget"}, 3, true},
      {"TNVPTN", {"the", "children", "play", "in", "the", "window"}, 2, false},
      {"TNPTN", {"the", "child", "of", "the", "family"}, 2, false},
      {"TNPTN", {"the", "child", "of", "the", "house"}, 2, false},
      {"TNNPTN", {"the", "child", "label", "of", "the", "window"}, 2, false},
  };
  for (const Case& c : cases) {
    Reads p;
    p.Build(c.classes, c.texts);
    const in_word* child = p.words[c.child];
    p.ReadChildElement();
    EXPECT_EQ(TranOf(child), c.element ? std::string("дочерний элемент"_w1251) : std::string())
        << c.texts[0] << " " << c.texts[1] << " " << c.texts.back();
  }
}
