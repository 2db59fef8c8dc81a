#pragma once

// A group made by hand as the group builders leave it, for the agreement
// tests of every direction: a parser of the direction (ParserOn), the head
// with its own class and the group letter, and its members. For tests only.

#include <initializer_list>
#include <vector>

#include "engine/groups/group_frame.h"
#include "engine/rules/testing/parser_fixture.h"

namespace zq::testing {

template <class Base>
struct HandMadeGroup : ParserOn<Base> {
  in_word* head = nullptr;
  std::vector<in_word*> members;
  void Make(char letter, const TestWord& h, std::initializer_list<TestWord> list) {
    head = this->MakeWord(h);
    head->old_cls = h.cls;
    head->cls = letter;
    for (const TestWord& t : list) {
      in_word* m = this->MakeWord(t);
      members.push_back(m);
      zq::groups::AppendMember(head, m);
    }
  }
  void Agree() {
    QUE q = zq::groups::MembersOf(head);
    this->GroupAgreement(&q, head);
    zq::groups::SetMembers(head, q);
  }
  ~HandMadeGroup() override {
    QUE q = zq::groups::MembersOf(head);
    clrtrans(&q);
    head->grp_first = head->grp_last = nullptr;
    release_word(head);
  }
};

}  // namespace zq::testing
