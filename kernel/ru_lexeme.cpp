#include "kernel/ru_lexeme.h"

#include <algorithm>
#include <cstring>

#include "common/char_class.h"
#include "common/cp_literal.h"

namespace zq::kern {

namespace {

using namespace zq::literals;

constexpr unsigned char kLowerYo = "ё"_c1251;
constexpr unsigned char kLowerE = "е"_c1251;
constexpr std::size_t kMaxParses = 64;

int Penalty(const GmSet& g, const GmSet& avoid) {
  static constexpr GmSet kErrors{kErro, kDist};
  static constexpr GmSet kStyle{kArch, kSlng, kInfr};
  static constexpr GmSet kVariants{kV_ey, kV_oy, kV_ej, kV_be, kV_en, kV_ie, kV_bi, kV_sh, kCmp2, kCoun, kAf_p};
  int p = 0;
  if (g.HasAny(kErrors)) p += 8;
  if (g.HasAny(kStyle)) p += 4;
  if (g.HasAny(kVariants)) p += 1;
  if (g.HasAny(avoid)) p += 2;
  return p;
}

bool Usable(const RuDict& dict, std::string_view lower, const RuParse& p, RuLexeme& lex) {
  std::size_t len = 0;
  if (!dict.Stem(lower, p, lex.stem, len)) return false;
  lex.para = p.para;
  lex.form = p.form;
  lex.stem_len = len;
  lex.e_for_yo = p.yo_mask != 0;
  return true;
}

}  // namespace

bool LowerWord(std::string_view word, char* lower, std::size_t& len, unsigned char& caps) {
  if (word.empty() || word.size() > kMaxWord) return false;
  std::size_t upper = 0, letters = 0;
  for (std::size_t i = 0; i < word.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(word[i]);
    if (isruansialpha(c) || _isalpha(c)) {
      ++letters;
      if (isruansiupper(c) || _isupper(c)) ++upper;
    }
    lower[i] = static_cast<char>(toruansilower(c));
  }
  lower[word.size()] = '\0';
  len = word.size();
  unsigned char first = static_cast<unsigned char>(word[0]);
  caps = upper > 1 && upper == letters ? 2 : (isruansiupper(first) || _isupper(first)) ? 1 : 0;
  return true;
}

bool FindLexeme(const RuDict& dict, std::string_view lower, const GmSet& family, int hint, const GmSet& prefer,
                bool guess, RuLexeme& lex) {
  RuParse parses[kMaxParses];
  std::size_t n = dict.Analyse(lower, parses, kMaxParses);
  int best = -1, best_score = -1;
  for (std::size_t i = 0; i < n; ++i) {
    const RuTag& tag = dict.TagById(parses[i].tag);
    if (tag.pos == kGmCount || !family.Has(tag.pos)) continue;
    const RuTag& lemma_tag = dict.Tag(parses[i].para, 0);
    int score = 0;
    if (hint >= 0 && parses[i].para == hint) score += 64;
    if (parses[i].form == 0) score += 16;
    if (parses[i].yo_mask == 0) score += 8;
    score += 2 * static_cast<int>(__builtin_popcountll((lemma_tag.gms & prefer).bits[0]) +
                                  __builtin_popcountll((lemma_tag.gms & prefer).bits[1]));
    // Between homonyms the lexeme with the fuller paradigm is the more
    // common word (писать пишу, not писать писаю).
    score = score * 1024 + std::min<int>(dict.FormCount(parses[i].para), 1023);
    if (score > best_score) {
      RuLexeme probe;
      if (!Usable(dict, lower, parses[i], probe)) continue;
      best = static_cast<int>(i);
      best_score = score;
    }
  }
  lex = RuLexeme();
  if (best >= 0) return Usable(dict, lower, parses[best], lex);

  // The word read as a form of its paradigm: the lemma form first.
  if (hint >= 0 && static_cast<std::size_t>(hint) < dict.paradigm_count()) {
    RuParse p;
    p.para = static_cast<std::uint16_t>(hint);
    for (std::uint16_t f = 0; f < dict.FormCount(p.para); ++f) {
      p.form = f;
      p.tag = dict.TagId(p.para, f);
      if (Usable(dict, lower, p, lex)) {
        lex.guessed = true;
        return true;
      }
    }
  }
  if (!guess) return false;

  n = dict.Predict(lower, parses, kMaxParses);
  best = -1;
  best_score = -1;
  for (std::size_t i = 0; i < n; ++i) {
    const RuTag& tag = dict.TagById(parses[i].tag);
    if (tag.pos == kGmCount || !family.Has(tag.pos)) continue;
    const RuTag& lemma_tag = dict.Tag(parses[i].para, 0);
    int score = (parses[i].form == 0 ? 4 : 0) + (lemma_tag.gms.HasAny(prefer) ? 2 : 0);
    if (score > best_score) {
      best = static_cast<int>(i);
      best_score = score;
    }
  }
  if (best < 0 || !Usable(dict, lower, parses[best], lex)) return false;
  lex.guessed = true;
  return true;
}

int PickForm(const RuDict& dict, std::uint16_t para, std::initializer_list<GmSet> wishes, const GmSet& avoid) {
  if (para >= dict.paradigm_count()) return -1;
  std::uint16_t forms = dict.FormCount(para);
  for (const GmSet& wish : wishes) {
    int best = -1, best_penalty = 1 << 30;
    for (std::uint16_t f = 0; f < forms; ++f) {
      const GmSet& g = dict.Tag(para, f).gms;
      if (!g.HasAll(wish)) continue;
      int p = Penalty(g, avoid);
      if (p < best_penalty) {
        best = f;
        best_penalty = p;
      }
    }
    if (best >= 0) return best;
  }
  return -1;
}

std::size_t WriteForm(const RuDict& dict, const RuLexeme& lex, int form, char* out, std::size_t cap) {
  if (form < 0) return 0;
  char built[3 * kMaxWord + 8];
  std::size_t len = dict.BuildForm(lex.para, std::string_view(lex.stem, lex.stem_len),
                                   static_cast<std::uint16_t>(form), built, sizeof built);
  if (len == 0) return 0;
  if (lex.graft) {
    if (len < lex.model_cut || lex.model_cut > lex.model_len) return 0;
    std::size_t tail = len - lex.model_cut;
    if (lex.head_len + tail + 1 > sizeof built) return 0;
    char grafted[sizeof built];
    std::memcpy(grafted, lex.head, lex.head_len);
    std::memcpy(grafted + lex.head_len, built + lex.model_cut, tail);
    len = lex.head_len + tail;
    std::memcpy(built, grafted, len);
    built[len] = '\0';
  }
  if (len + 1 > cap) return 0;
  for (std::size_t i = 0; i < len; ++i) {
    unsigned char c = static_cast<unsigned char>(built[i]);
    if (lex.e_for_yo && c == kLowerYo) c = kLowerE;
    if (lex.caps == 2 || (lex.caps == 1 && i == 0)) c = toruansiupper(c);
    out[i] = static_cast<char>(c);
  }
  out[len] = '\0';
  return len;
}

}  // namespace zq::kern
