#pragma once

// A parser of the fuzz targets, opened on the target's one engine for as
// long as an input runs; closing it frees the sentence it built. Its rules
// consult the repository's word lists meanwhile.

#include "common/word_queue.h"
#include "engine/core/engine.h"
#include "engine/core/testing/repository_lists.h"
#include "engine/rules/parser_base.h"

namespace zq_fuzz {

template <class Base>
class ParserOn : public Base {
 public:
  explicit ParserOn(CEngine* e) : lists_(&zq::testing::RepositoryLists()) { this->OpenParser(e); }
  ~ParserOn() override {
    ungroup_que(this->queue);
    clrtrans(this->queue);
    this->CloseParser();
  }

 private:
  zq::ListScope lists_;
};

}  // namespace zq_fuzz
