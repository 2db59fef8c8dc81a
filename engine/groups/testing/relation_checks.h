#pragma once

// Checks that the into-Russian relation passes of several directions share:
// each direction's test calls them with its own words and fields. For
// tests only.

#include <gtest/gtest.h>

#include <string>

#include "common/word_queue.h"
#include "engine/rules/parser_base.h"

namespace zq::testing {

// A noun subject gives the verb its number, person and gender and settles
// it: a second run with a changed subject leaves the verb as it is.
template <class P>
void ExpectVerbAgreesWithItsSubject(const char* noun, const char* verb) {
  for (unsigned char number : {0, 1}) {
    P p;
    p.Sentence({{'N', noun}, {'V', verb}});
    in_word* n = p.words[1];
    in_word* v = p.words[2];
    n->entry_cls = 'N';
    n->agr[zq::kAgrNumber] = number;
    n->agr[zq::kAgrPerson] = 3;
    n->agr[zq::kAgrGender] = 2;
    p.SetRelations();
    EXPECT_EQ(v->agr[zq::kAgrNumber], number);
    EXPECT_EQ(v->agr[zq::kAgrPerson], 3);
    EXPECT_EQ(v->agr[zq::kAgrGender], 2);
    EXPECT_EQ(v->mark, 1);
    EXPECT_EQ(p.QueueTexts(), std::string("<s> ") + noun + " " + verb + " </s>");
    n->agr[zq::kAgrNumber] = static_cast<unsigned char>(1 - number);
    p.SetRelations();
    EXPECT_EQ(v->agr[zq::kAgrNumber], number);
  }
}

// An empty sentence passes unchanged; so do the longest sentence that
// groups and one word longer, of nouns and verbs alternating, except that
// the first is related (`related` of its first verb) and the second not.
// `prepare` sets up each word.
template <class P, class Prepare, class Related>
void ExpectNothingToRelateOrTooLongPassesUnchanged(Prepare&& prepare, Related&& related) {
  P empty;
  empty.Sentence({});
  empty.SetRelations();
  EXPECT_EQ(empty.QueueTexts(), "<s> </s>");

  for (std::size_t length : {std::size_t{kParserArraySize - 3}, std::size_t{kParserArraySize}}) {
    P p;
    std::string classes;
    for (std::size_t k = 0; k < length; ++k) classes += k % 2 == 0 ? 'N' : 'V';
    p.Classes(classes.c_str());
    for (in_word* w = first_word(p.Queue()); w != nullptr; w = next_word(w)) {
      w->entry_cls = 'N';
      prepare(w);
    }
    const std::string before = p.QueueTexts();
    p.SetRelations();
    EXPECT_EQ(p.QueueTexts(), before);
    for (in_word* w = first_word(p.Queue()); w != nullptr; w = next_word(w)) EXPECT_EQ(w->grp_first, nullptr);
    EXPECT_EQ(related(p.words[2]), length < kParserArraySize) << length;
  }
}

}  // namespace zq::testing
