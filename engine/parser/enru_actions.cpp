// The editing steps that the actions of the English to Russian first
// analysis share: positions checked against the view, inserted words and
// words folded into a neighbour.

#include "engine/parser/enru_actions.h"

#include <cstring>

#include "common/word_queue.h"
#include "engine/parser/parser_base.h"

in_word* CEnRuParser::At(int pos) const {
  if (pos < 0 || pos >= word_count || pos >= kParserArraySize) return nullptr;
  return words[pos];
}

short CEnRuParser::FirstOf(int from, int e, const char* classes) const {
  for (int k = from < 0 ? 0 : from; k < e; ++k)
    if (zq::enru::IsAny(At(k), classes)) return static_cast<short>(k);
  return static_cast<short>(e);
}

short CEnRuParser::LastOf(int from, int e, const char* classes) const {
  for (int k = e; k >= from && k >= 0; --k)
    if (zq::enru::IsAny(At(k), classes)) return static_cast<short>(k);
  return -1;
}

in_word* CEnRuParser::FindFirst(int from, int e, const char* classes) const {
  in_word* k = At(FirstOf(from, e, classes));
  return zq::enru::IsAny(k, classes) ? k : nullptr;
}

in_word* CEnRuParser::InsertNewWord(int pos, unsigned char cls, const char* text) {
  // A place outside the sentence takes no word (the bound at 0 stays first).
  bool placeable = pos > 0 && At(pos - 1) != nullptr && At(pos) != nullptr;
  in_word* w = placeable ? enque_word(nullptr, static_cast<char>(cls), text) : nullptr;
  if (w == nullptr) return nullptr;
  w->state = zq::kStateFixed;
  word_count = InsertWordBefore(queue, words, cls_string, w, static_cast<short>(pos));
  return w;
}

void CEnRuParser::AbsorbInto(in_word* into, int first, int second) {
  in_word* a = At(first);
  in_word* b = second >= 0 && second != first ? At(second) : nullptr;
  // Without a word to hold them, the words stay where they are.
  if (into == nullptr || a == into || b == into) return;
  for (in_word* w : {a, b}) {
    if (w == nullptr) continue;
    w->grp_cls = ' ';
    w->cls = ' ';
  }
  RebuildSentence();
  for (in_word* w : {a, b})
    if (w != nullptr) enque1(&into->before, w);
}

void CEnRuParser::EndSyntAnalys(RuleMatch& m, short result) {
  synt_exit = result;
  m.stop = true;
  m.endTable = true;
}
