#pragma once

// The rows of the paradigm pages: which form of a candidate paradigm each
// of the 28 form indexes shows, by the page's class.
//
// Noun ('N'): 0-5 singular И Р Д В Т П, 6-11 plural, 12-17 the second
// singular form of each case where the dictionary gives one (водою),
// 18-23 the same for the plural, 24 the second genitive (чаю), 25 the
// second prepositional (в лесу).
// Adjective ('A'): 0-5 masculine singular (inanimate accusative), 6-11
// feminine, 12-17 plural, 18 comparative, 19 neuter nominative, 20 the
// comparative in -ей, 21-24 short forms masculine, feminine, neuter,
// plural.
// Verb ('V'): 0 infinitive, 1-6 present (future of a perfective verb)
// 1st-3rd person singular then plural, 7-10 past masculine, feminine,
// neuter, plural, 11-12 imperative singular and plural, 13 adverbial
// participle present, 14 past, 15 active participle present, 16 past,
// 17 passive participle past with 18-21 its short forms (masculine,
// feminine, neuter, plural), 22 passive participle present with 23-26 its
// short forms, 27 the imperative of joint action (пойдём).

#include "kernel/ru_grammemes.h"

namespace zq::kern {

// One row: the grammemes of its form, and whether it shows the second form
// of that slot.
struct PageRow {
  GmSet wish;
  bool second = false;
};

// The row of a page; false when the page has no such row. `perfective` picks
// the future for the verb's personal forms.
bool PageRowOf(char cls, int index, bool perfective, PageRow& row);

}  // namespace zq::kern
