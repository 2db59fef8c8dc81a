// The Russian finder: what Russian changes in the lookup. The morphology
// (morph_ru.cpp) cuts the endings, a capitalised word no ending explains
// is kept from the verb readings a name would otherwise take, and the
// lemma steps of finder_ru_lemma.cpp run after the lookup.

#include <strings.h>

#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "common/char_class.h"
#include "common/graminfo.h"
#include "common/kept_name.h"
#include "common/misc.h"
#include "common/sc_message_box.h"
#include "common/word_queue.h"
#include "dictionary/dic.h"
#include "dictionary/dic_file_sum.h"
#include "dictionary/dic_word_char.h"
#include "engine/core/engine.h"
#include "engine/lookup/class_letters.h"
#include "engine/lookup/finder_base.h"
#include "engine/lookup/finder_shared.h"
#include "platform/fs.h"
#include "platform/message_sink.h"

using namespace zq::literals;
using finder_detail::ConvertApart;
using finder_detail::DirectionCode;

CRuFinder::CRuFinder() : CFinder("RU") {}
CRuFinder::~CRuFinder() = default;

short CRuFinder::IsValidWordBegin(const char* text) { return zq_dict_is_valid_ru_word_begin(text); }

short CRuFinder::stricmp(const char* a, const char* b) { return static_cast<short>(strruansiicmp(a, b)); }

short CRuFinder::DefineFindWc(const char* stem, char entryClass, short flexResult) {
  if ((entryClass == zq::cls::kVerb || entryClass == zq::cls::kVerb3rd) && flexResult == 2 && stem != nullptr) {
    const std::size_t n = std::strlen(stem);
    const auto c = n >= 2 ? static_cast<unsigned char>(stem[n - 2]) : 0;
    if (c != "с"_c1251 && c != "я"_c1251) return 0;
  }
  return 1;
}

short CRuFinder::OpenFinder(CEngine* e) {
  if (!CFinder::OpenFinder(e)) return 0;
  morph = zq::morph::CRuMorphology(DirectionCode(settings, "RUEN"));
  if (!OpenLemmaData()) {
    CloseFinder();
    return 0;
  }
  return 1;
}

short CRuFinder::ConvertAccent(const char* src, char* dst, in_word* w) {
  return ConvertApart(src, dst, [&](const char* text) { return morph.ConvertAccent(text, dst, kFinderWorkSize, w); });
}

// A capitalised word whose form no ending of the table explains is most
// often a name (Вася, Люся, Петя): the guessed stem would otherwise settle
// it as a verb (вить, лить, петь) that no reading of the sentence wants.
// The stem road gives such a word no verb reading, and it is left to
// DefUnknownWord, when it stands after the sentence's first word (there a
// capital tells a name from a word) or when its "ся" follows a vowel: a
// verb form has "сь" there, and the verb forms that keep "ся" (participles
// such as учащаяся) end in an ending of the table.
bool CRuFinder::NameLikeGuess(const char* word, std::size_t len, const in_word* w) const {
  if (!isruansiupper(static_cast<unsigned char>(w->text[0]))) return false;
  const bool vowelSya = len >= 3 && static_cast<unsigned char>(word[len - 2]) == "с"_c1251 &&
                        static_cast<unsigned char>(word[len - 1]) == "я"_c1251 &&
                        IsRuVowel(static_cast<unsigned char>(word[len - 3])) != 0;
  if (vowelSya) return true;
  return !OpensSentence(w);
}

bool CRuFinder::OpensSentence(const in_word* w) const {
  for (in_word* r = queue != nullptr ? first_word(queue) : nullptr; r != nullptr && r != w; r = next_word(r))
    if (r->kind == zq::kWordKind) return false;
  return true;
}

char* CRuFinder::MorphAnalys(char* word, short len, in_word* w, char* letter) {
  name_guess = false;
  if (word == nullptr || w == nullptr) return morph.MorphAnalys(word, len, w, letter);
  std::size_t n = std::strlen(word);
  if (len >= 0 && static_cast<std::size_t>(len) < n) n = static_cast<std::size_t>(len);
  const bool nameLike = NameLikeGuess(word, n, w);
  char* stem = morph.MorphAnalys(word, len, w, letter);
  name_guess = nameLike && morph.Guessed();
  return stem;
}

void CRuFinder::MorphMerge(char cls, in_word* w, in_word* other) { morph.MorphMerge(cls, w, other); }

char CRuFinder::MorphCorr(char entryClass, char flexClass, in_word* w, char* entry) {
  return morph.MorphCorr(entryClass, flexClass, w, entry);
}

short CRuFinder::IsSynMorphOk(char entryClass, char flexClass) {
  if (name_guess && (entryClass == zq::cls::kVerb || entryClass == zq::cls::kVerb3rd ||
                     entryClass == zq::cls::kVerbNoun))
    return 0;
  return morph.IsSynMorphOk(entryClass, flexClass);
}

short CRuFinder::WordMorphFlexFound(char flexClass, const char* entryClass, char* entryRest, char* stem) {
  return morph.WordMorphFlexFound(flexClass, entryClass, entryRest, stem);
}

void CRuFinder::SetDicQue() {
  chain = kFinderChain;
  name_guess = false;  // a new word: nothing guessed yet
}

char* CRuFinder::StrLwr(char* text) { return text != nullptr ? strruansilwr(text) : nullptr; }
