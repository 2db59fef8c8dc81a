// The editing steps that the actions of the English to Russian first
// analysis share. The first group is the same as the one beside table 1's
// driver (enru_synt.cpp); one copy stays when the two meet.

#include "engine/enru/enru_parser.h"
#include "engine/rules/case_actions.h"

#include <cstring>

#include "common/misc.h"
#include "common/word_queue.h"
#include "engine/lookup/class_letters.h"
#include "engine/rules/parser_base.h"

// ---- Tables 2 and 3 and the correction pass. ----

in_word* CEnRuParser::FindFirst(int from, int e, const char* letters) const {
  for (int k = from < 0 ? 0 : from; k <= e && k < word_count; ++k)
    if (cls_string[k] != '\0' && std::strchr(letters, cls_string[k]) != nullptr) return words[k];
  return nullptr;
}

short CEnRuParser::LastOf(int from, int e, const char* letters) const {
  for (int k = e < word_count ? e : word_count - 1; k >= from && k >= 0; --k)
    if (cls_string[k] != '\0' && std::strchr(letters, cls_string[k]) != nullptr) return static_cast<short>(k);
  return -1;
}

in_word* CEnRuParser::InsertNewWord(int pos, unsigned char cls, const char* text, unsigned char entry) {
  // Only a place inside the sentence takes a word (the opening bound stays
  // first); a word made for no place would only be released again.
  if (pos <= 0 || WordAt(pos - 1) == nullptr || WordAt(pos) == nullptr) return nullptr;
  in_word* w = NewRuleWord(cls, text);
  if (w == nullptr) return nullptr;
  w->entry_cls = static_cast<char>(entry);
  InsertBefore(w, static_cast<short>(pos));
  return w;
}

void CEnRuParser::CutTranslation(in_word* w) {
  if (w == nullptr) return;
  // A translation outside the record's buffer is copied into it first, so
  // that the cut never writes into text the record does not own.
  SetTranslation(w, zq::enru::TranOf(w));
  for (char* p = w->tran; *p != '\0'; ++p) {
    if (_isalpha(static_cast<unsigned char>(*p)) || *p == ';') {
      *p = '\0';
      return;
    }
  }
}
