// Editing helpers of the German and French passes out of Russian. They are
// where the limits of the view are kept: a word is inserted only inside the
// sentence (after its opening bound, up to its closing one) and only while
// the view can still show every word, so that an insertion into a sentence
// of the greatest length never pushes its closing bound out of the view.

#include "common/word_queue.h"
#include "engine/parser/parser_base.h"

in_word* CFromRuParser::RuInsert(int pos, unsigned char cls, const char* text) {
  if (queue == nullptr || pos < 1 || pos >= word_count || word_count >= kParserMaxWords) return nullptr;
  in_word* w = enque_word(nullptr, static_cast<char>(cls), text);
  if (w == nullptr) return nullptr;
  w->state = zq::kStateFixed;
  word_count = InsertWordBefore(queue, words, cls_string, w, static_cast<short>(pos));
  return w;
}

void CFromRuParser::RuMove(int before, int from, int n) {
  if (queue == nullptr) return;
  word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(before), static_cast<short>(from),
                             static_cast<short>(n));
}

void CFromRuParser::RuExchange(int i, int j) {
  if (i < 0 || j < 0 || i >= word_count || j >= word_count) return;
  ExchangeWords(words, cls_string, static_cast<short>(i), static_cast<short>(j));
}

short CFromRuParser::RuFirstOf(int from, int end, unsigned char c) const {
  for (int k = from < 0 ? 0 : from; k < end && k < word_count; ++k)
    if (static_cast<unsigned char>(cls_string[k]) == c) return static_cast<short>(k);
  return static_cast<short>(end);
}
