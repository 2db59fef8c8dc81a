// The part-of-speech model's say in the first analysis into Russian: a
// word whose entry holds a noun and a verb reading takes the one the model
// is sure of, before the direction's tables read the sentence.

#include <algorithm>
#include <cstring>
#include <string_view>

#include "common/in_word.h"
#include "engine/rules/parser_base.h"
#include "engine/rules/tag_model.h"

namespace {

// The readings the model may choose between.
constexpr unsigned kNounOrVerb = 3;

// The tags of the model (bit 0 noun, 1 verb, 2 adjective) that begin a part
// of the translation text: a Latin capital between two Russian letters, or
// at the start before one (давать правоNлицензия).
unsigned TranslationReadings(const char* tran) {
  unsigned mask = 0;
  if (tran == nullptr) return 0;
  for (const char* p = tran; *p != '\0'; ++p) {
    const int t = zq::TagModel::TagIndex(*p);
    if (t < 0) continue;
    const bool after = p == tran || static_cast<unsigned char>(p[-1]) >= 0x80;
    if (after && static_cast<unsigned char>(p[1]) >= 0x80) mask |= 1u << t;
  }
  return mask;
}

}  // namespace

void CToRuParser::ReadModelReadings() {
  if (tag_model == nullptr || word_count < 3) return;
  // The neighbours as the lookup left them, as the model was counted: a
  // word changed on the left does not change the reading of the next.
  char lookup[kParserArraySize];
  const int n = std::min<int>(word_count, kParserArraySize);
  std::memcpy(lookup, cls_string, static_cast<std::size_t>(n));
  bool changed = false;
  for (int k = 1; k + 1 < n; ++k) {
    in_word* w = words[k];
    const char own = lookup[k];
    // A noun or verb in its base form only: an -s or plural form read
    // otherwise needs its number settled too, and an adjective read as a
    // verb its mood (Wrong login name), which the tables do.
    if (w == nullptr || (own != 'N' && own != 'V') || w->cls != own || w->entry_cls != own) continue;
    const unsigned readings = (TranslationReadings(w->tran) | (1u << zq::TagModel::TagIndex(own))) & kNounOrVerb;
    if ((readings & (readings - 1)) == 0) continue;
    unsigned char context[zq::TagModel::kFeatureCount];
    for (int f = 0; f < zq::TagModel::kFeatureCount; ++f) {
      const int i = k + zq::TagModel::kOffsets[f];
      context[f] = i >= 0 && i < n ? static_cast<unsigned char>(lookup[i]) : '*';
    }
    const char tag = tag_model->Choose(std::string_view(w->text, strnlen(w->text, kWordTextMax)), own, readings,
                                       context);
    if (tag == 0) continue;
    const char element[2] = {tag, '\0'};
    SetWordClass(static_cast<short>(k), element);
    changed = true;
  }
  if (changed) RebuildSentence();
}

