/*
 * Finds the paradigm and stem behind a lower-case Russian word, picks one of its forms by
 * grammemes and writes that form in the base word's spelling and capitals. LowerWord comes first;
 * the case pattern it reports has to be put into RuLexeme::caps by the caller, as FindLexeme
 * leaves it 0. The form number from PickForm or PickFormLike goes to WriteForm, which turns their
 * -1 into length 0. RuLexemeCache stands in front of FindLexeme and remembers its answers,
 * failures included.
 */
#include "kernel/ru_lexeme.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "common/char_class.h"
#include "common/cp_literal.h"

namespace zq::kern {

namespace {

using namespace zq::literals;

constexpr unsigned char kLowerYo = "ё"_c1251;
constexpr unsigned char kLowerE = "е"_c1251;
constexpr std::size_t kMaxParses = 64;

// Lower is better. Each group counts once however many of its marks are present, and the weights
// 8, 4, 2 and 1 rank the groups strictly: an error mark alone outweighs style, avoided and variant
// marks together (4 + 2 + 1 = 7).
int Penalty(const GmSet& g, const GmSet& avoid) {
  // A lexeme may list its abbreviation among its forms (мес of месяц):
  // written out where a case is asked for, it would drop the word's ending.
  static constexpr GmSet kErrors{kErro, kDist, kAbbr};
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
  // Only letters count, so ТВ-3 is all capitals, two of two. A lone capital letter gives 1, since
  // it cannot tell the patterns apart; МГу, two of three, also gives 1.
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
    // The weights add up rather than rank strictly: five preferred grammemes (10) beat a match
    // without ё restored (8). Scaling by 1024 lets the form count, capped at 1023, settle only
    // equal sums: 16 + 8 + 2 with 40 forms gives 26664, ahead of 16 + 8 with 1000 forms, 25576.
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
      // A parse about to take the lead is probed first, so one without a usable stem cannot shut
      // out a lower-scoring parse that works. On equal scores the earlier parse stays.
      RuLexeme probe;
      if (!Usable(dict, lower, parses[i], probe)) continue;
      best = static_cast<int>(i);
      best_score = score;
    }
  }
  // Drops whatever the caller's lexeme held, since Usable leaves caps and the graft fields alone.
  lex = RuLexeme();
  if (best >= 0) return Usable(dict, lower, parses[best], lex);

  // The word read as a form of its paradigm: the lemma form first.
  if (hint >= 0 && static_cast<std::size_t>(hint) < dict.paradigm_count()) {
    RuParse p;
    p.para = static_cast<std::uint16_t>(hint);
    for (std::uint16_t f = 0; f < dict.FormCount(p.para); ++f) {
      p.form = f;
      p.tag = dict.TagId(p.para, f);
      // This reading counts as guessed even when `guess` is false: that flag governs only the
      // prediction below.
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
    // Here a lemma reading (4) outranks a match with `prefer` (2), which counts once however many
    // grammemes agree.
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

// The first wish that some form meets decides, so a heavily penalised form for it wins over a
// clean one for the next wish. An empty wish is met by every form.
int PickForm(const RuDict& dict, std::uint16_t para, std::initializer_list<GmSet> wishes, const GmSet& avoid) {
  if (para >= dict.paradigm_count()) return -1;
  std::uint16_t forms = dict.FormCount(para);
  for (const GmSet& wish : wishes) {
    int best = -1, best_penalty = 1 << 30;
    for (std::uint16_t f = 0; f < forms; ++f) {
      const GmSet g = dict.Tag(para, f).gms;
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

int PickFormLike(const RuDict& dict, const RuLexeme& lex, std::initializer_list<GmSet> wishes, const GmSet& avoid,
                 bool like) {
  if (!like) return PickForm(dict, lex.para, wishes, avoid);
  if (lex.para >= dict.paradigm_count()) return -1;
  RuLexeme plain = lex;
  plain.caps = 0;
  char base[3 * kMaxWord + 8];
  char text[3 * kMaxWord + 8];
  const std::size_t base_len = WriteForm(dict, plain, lex.form, base, sizeof base);
  const std::uint16_t forms = dict.FormCount(lex.para);
  for (const GmSet& wish : wishes) {
    int best = -1, best_penalty = 1 << 30;
    std::size_t best_shared = 0;
    for (std::uint16_t f = 0; f < forms; ++f) {
      const GmSet g = dict.Tag(lex.para, f).gms;
      if (!g.HasAll(wish)) continue;
      const int p = Penalty(g, avoid);
      if (p > best_penalty) continue;
      const std::size_t len = WriteForm(dict, plain, f, text, sizeof text);
      std::size_t shared = 0;
      while (shared < len && shared < base_len && text[shared] == base[shared]) ++shared;
      // A smaller penalty wins whatever the shared length; at equal penalty a longer common
      // beginning is needed. From лучший, лучшего shares 4 letters and наилучшего none, so лучшего
      // is taken in either order.
      if (p < best_penalty || shared > best_shared) {
        best = f;
        best_penalty = p;
        best_shared = shared;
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
    // With head_len 5, model_cut 3 and a model form of 7 letters, the tail is 4 and the word 9
    // letters long.
    std::size_t tail = len - lex.model_cut;
    if (lex.head_len + tail + 1 > sizeof built) return 0;
    // A second buffer is needed because a head longer than model_cut would overwrite the start of
    // the tail still in `built`.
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
    // ё is replaced before capitals are applied, because the test knows only the lower-case
    // letter.
    if (lex.e_for_yo && c == kLowerYo) c = kLowerE;
    if (lex.caps == 2 || (lex.caps == 1 && i == 0)) c = toruansiupper(c);
    out[i] = static_cast<char>(c);
  }
  out[len] = '\0';
  return len;
}

}  // namespace zq::kern

namespace zq::kern {

// A key of FindLexeme and its answer, in a fixed size.
// A slot is read only once its hash is set, and every field is written
// with the hash: the slots are not cleared when made (a plain record, no
// member initialised), so that the cache's memory is taken as it fills
// rather than all written at the first word.
struct RuLexemeCache::Slot {
  std::uint64_t family[2], prefer[2];  // the bits of the grammeme sets
  std::int32_t hint;
  // Word and stem lengths run up to kMaxWord and are stored in one byte each, so kMaxWord must not
  // exceed 255.
  std::uint8_t word_len;
  bool guess;
  char word[kMaxWord];
  // The answer.
  bool found;
  bool guessed;
  bool e_for_yo;
  std::uint8_t stem_len;
  std::uint16_t para;
  std::uint16_t form;
  char stem[kMaxWord];

  // The whole key is compared because different keys can share a hash; the length test keeps
  // memcmp within the written part of `word`.
  bool Holds(std::string_view w, const GmSet& fam, int hi, const GmSet& pre, bool gu) const {
    return word_len == w.size() && hint == hi && guess == gu && family[0] == fam.bits[0] &&
           family[1] == fam.bits[1] && prefer[0] == pre.bits[0] && prefer[1] == pre.bits[1] &&
           std::memcmp(word, w.data(), w.size()) == 0;
  }
};

RuLexemeCache::RuLexemeCache() {
  static_assert(std::is_trivially_default_constructible_v<Slot>, "making the slots writes nothing");
}
RuLexemeCache::~RuLexemeCache() = default;

void RuLexemeCache::Clear() {
  slots_.reset();
  hashes_.clear();
  recent_.clear();
  size_ = 0;
}

bool RuLexemeCache::Find(const RuDict& dict, std::string_view lower, const GmSet& family, int hint,
                         const GmSet& prefer, bool guess, RuLexeme& lex) {
  if (lower.size() > kMaxWord) return FindLexeme(dict, lower, family, hint, prefer, guess, lex);
  // FNV-1a over the word, then the rest of the key.
  std::uint64_t h = 0xcbf29ce484222325ull;
  auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 0x100000001b3ull; };
  for (char c : lower) mix(static_cast<unsigned char>(c));
  for (std::uint64_t b : {family.bits[0], family.bits[1], prefer.bits[0], prefer.bits[1]}) mix(b);
  mix(static_cast<std::uint32_t>(hint));
  mix(guess ? 1 : 2);
  // Multiplying carries differences only upwards, so this brings bits 29 to 39 down onto the
  // eleven low bits that pick the set.
  h ^= h >> 29;
  // 0 marks an empty slot, so no key may hash to it.
  if (h == 0) h = 1;
  if (slots_ == nullptr) {
    slots_ = std::make_unique_for_overwrite<Slot[]>(kSets * kWays);
    hashes_.assign(kSets * kWays, 0);
    recent_.assign(kSets, 0);
  }
  // The mask works as a remainder only while kSets is a power of two: hash 5000 gives set 904,
  // whose ways are slots 1808 and 1809.
  std::size_t set = static_cast<std::size_t>(h) & (kSets - 1);
  Slot* ways = &slots_[set * kWays];
  std::uint64_t* hashes = &hashes_[set * kWays];
  for (std::size_t w = 0; w < kWays; ++w) {
    const Slot& s = ways[w];
    // The hash goes first: h is never 0, so an empty slot is rejected before its unwritten fields
    // are read.
    if (hashes[w] != h || !s.Holds(lower, family, hint, prefer, guess)) continue;
    recent_[set] = static_cast<std::uint8_t>(w);
    lex = RuLexeme();
    if (!s.found) return false;
    lex.para = s.para;
    lex.form = s.form;
    lex.stem_len = s.stem_len;
    std::memcpy(lex.stem, s.stem, s.stem_len);
    lex.guessed = s.guessed;
    lex.e_for_yo = s.e_for_yo;
    return true;
  }
  bool found = FindLexeme(dict, lower, family, hint, prefer, guess, lex);
  // A lexeme the slot cannot hold whole is answered, not kept.
  if (found && (lex.stem_len > kMaxWord || lex.graft || lex.caps != 0)) return found;
  std::size_t victim = kWays;
  for (std::size_t w = 0; w < kWays && victim == kWays; ++w)
    if (hashes[w] == 0) victim = w;
  // With two ways this is the one not used last: recent 1 gives 0. A replacement leaves size_
  // unchanged; only filling an empty slot raises it.
  if (victim == kWays) victim = (recent_[set] + 1) % kWays;
  else ++size_;
  Slot& s = ways[victim];
  hashes[victim] = h;
  std::memcpy(s.family, family.bits, sizeof s.family);
  std::memcpy(s.prefer, prefer.bits, sizeof s.prefer);
  s.hint = hint;
  s.guess = guess;
  s.word_len = static_cast<std::uint8_t>(lower.size());
  std::memcpy(s.word, lower.data(), lower.size());
  // Failures are kept too, with stem_len 0, so an unknown word is not walked again while its slot
  // lasts.
  s.found = found;
  s.para = lex.para;
  s.form = lex.form;
  s.stem_len = static_cast<std::uint8_t>(found ? lex.stem_len : 0);
  std::memcpy(s.stem, lex.stem, s.stem_len);
  s.guessed = lex.guessed;
  s.e_for_yo = lex.e_for_yo;
  recent_[set] = static_cast<std::uint8_t>(victim);
  return found;
}

}  // namespace zq::kern
