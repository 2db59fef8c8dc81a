#pragma once

// What the group builders, the group agreement and the relation passes
// share: letter-set and bit tests on word records, the member lists of
// group heads, and the frame in which every builder folds a sentence queue
// into phrase groups.

#include <cstdint>
#include <cstring>

#include "common/grammar_names.h"
#include "common/in_word.h"
#include "common/que.h"
#include "engine/rules/parser_base.h"

namespace zq::groups {

using namespace zq::names;

// Whether the class byte c is one of the letters of set (NUL is in none).
inline bool In(unsigned char c, const char* set) { return c != 0 && std::strchr(set, c) != nullptr; }
inline unsigned char Cls(const in_word* w) { return w != nullptr ? static_cast<unsigned char>(w->cls) : 0; }
// The end bound of a sentence: class and second type character both '*'.
inline bool IsEndBound(const in_word* w) { return w != nullptr && w->cls == '*' && w->subkind == '*'; }

// Whether a sentence is short enough for the group arrays: a group array
// holds one head per word at most, so a sentence that fits never overruns
// it. Longer sentences are left as they are by the grouping passes.
bool FitsGroupArrays(const QUE* q);

// The member list of a head as a queue head, and back.
inline QUE MembersOf(const in_word* head) { return QUE{head->grp_first, head->grp_first ? head->grp_last : nullptr}; }
inline void SetMembers(in_word* head, const QUE& m) {
  head->grp_first = first_word(&m);
  head->grp_last = last_word(&m);
}
// Appends w to the member list of head; w's link becomes null.
inline void AppendMember(in_word* head, in_word* w) {
  w->next = nullptr;
  if (head->grp_first == nullptr) {
    head->grp_first = w;
  } else {
    in_word* last = head->grp_last;
    if (last == nullptr)
      for (last = head->grp_first; next_word(last) != nullptr;) last = next_word(last);
    last->next = w;
  }
  head->grp_last = w;
}

// One run of a builder. Begin checks the sentence and opens group 0 with
// the opening bound; Next takes the following word off the queue (wd, its
// class wc, its successor nx); the rules then Join or Open it; Finish ends
// the arrays and hands the queue the chain of heads.
class GroupFrame {
 public:
  GroupFrame(QUE* q, in_word** groupArray, char* groupClasses, short& count)
      : q_(q), groups_(groupArray), string_(groupClasses), count_(count) {}

  // False when there is nothing to group: the queue is left as it is. A
  // sentence of more words than the group arrays hold is not grouped
  // either, so that no grouping can overrun them.
  bool Begin();
  bool Next();
  void Join() { AppendMember(hd, wd); }
  void Open(unsigned char groupClass);
  // A 'W' group when the next word is nominal, a closed 'D' group else.
  void OpenByNext() { Open(In(nxc, "N#?AOT") ? 'W' : 'D'); }
  void Relabel(unsigned char letter) {
    string_[count_] = static_cast<char>(letter);
    hd->cls = static_cast<char>(letter);
  }
  short Finish();

  in_word* hd = nullptr;  // head of the current group
  in_word* pv = nullptr;  // the previous word, as the rules keep it
  in_word* wd = nullptr;  // the word being placed
  in_word* nx = nullptr;  // its successor in the sentence, or null
  unsigned char wc = 0;   // wd's class
  unsigned char nxc = 0;  // nx's class, 0 when there is none
  short Count() const { return count_; }

 private:
  QUE* q_;
  in_word** groups_;
  char* string_;
  short& count_;
  QUE chain_ = {};
};

}  // namespace zq::groups
