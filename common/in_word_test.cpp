#include "common/in_word.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// The fixed texts and byte blocks keep their sizes: lookup, the lexer and
// the generators cut their texts to them.
static_assert(sizeof(in_word::text) == 80);
static_assert(sizeof(in_word::tran_buf) == 255);
static_assert(sizeof(in_word::ext_code) == 7);
static_assert(sizeof(in_word::prefix) == 40);
static_assert(sizeof(in_word::prefix_tran) == 60);
static_assert(sizeof(in_word::ctl_before) == 4 && sizeof(in_word::ctl_after) == 4);
static_assert(sizeof(in_word::agr) == 10);
static_assert(sizeof(in_word::reserved2) == 7 && sizeof(in_word::reserved3) == 2);
static_assert(sizeof(in_word::paradigm) == 4 && sizeof(in_word::sel_info) == 4);
static_assert(sizeof(in_word::pos) == 2 && sizeof(in_word::len) == 2 && sizeof(in_word::ctl_count) == 2);
// A variant record is the 335 bytes of its two texts.
static_assert(sizeof(in_var) == 335);

// The fields lie in the record's order, so that a field moved or dropped
// while the record was edited shows.
TEST(InWord, FieldsKeepTheirOrder) {
  in_word w{};
  auto at = [&](const void* p) {
    return reinterpret_cast<std::uintptr_t>(p) - reinterpret_cast<std::uintptr_t>(&w);
  };
  const std::vector<std::uintptr_t> order = {
      at(&w.next),       at(&w.next_back),  at(&w.id),           at(&w.second_id),
      at(&w.sequence),   at(&w.priority),   at(&w.state),        at(&w.cls),
      at(&w.subkind),    at(&w.old_cls),    at(&w.grp_cls),      at(&w.kind),
      at(&w.mark),       at(&w.pos),        at(&w.grp_first),    at(&w.grp_last),
      at(&w.before),     at(&w.after),      at(&w.head),         at(&w.text),
      at(&w.compound),   at(&w.sel_flag),   at(&w.feat),         at(&w.mark2),
      at(&w.entry_cls),  at(&w.entry_cls2), at(&w.gen_flag),     at(&w.src_gram),
      at(&w.gram),       at(&w.sem),        at(&w.agr),          at(&w.tran_mark),
      at(&w.tran_mark2), at(&w.reserved2),  at(&w.paradigm),     at(&w.len),
      at(&w.ctl_count),  at(&w.alt_count),  at(&w.variant),      at(&w.variant_flag),
      at(&w.reserved_ptr1), at(&w.alt_text), at(&w.info_text),   at(&w.reserved3),
      at(&w.orig_cls),   at(&w.ext_code),   at(&w.reserved4),    at(&w.alt_next),
      at(&w.comb_list),  at(&w.var_count),  at(&w.vars),         at(&w.tran),
      at(&w.lemma),      at(&w.reserved_ptr2), at(&w.tran_buf),  at(&w.sel_info),
      at(&w.choices),    at(&w.prefix),     at(&w.prefix_tran),  at(&w.ctl_before),
      at(&w.ctl_after),  at(&w.caps),       at(&w.fmt_cover),    at(&w.fmt_start),
      at(&w.fmt_around), at(&w.fmt_end),
  };
  for (std::size_t i = 1; i < order.size(); ++i) EXPECT_LT(order[i - 1], order[i]) << "field " << i;
}

}  // namespace
