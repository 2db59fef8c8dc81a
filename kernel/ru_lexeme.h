#pragma once

// Lexemes of the Russian dictionary and the choice of one form of a lexeme
// by its grammemes: the layer under the form builders of CRuParadigm.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "kernel/kernel_api.h"
#include "kernel/ru_dict.h"

namespace zq::kern {

// Parts of speech a builder accepts for its base, as sets of POS grammemes.
inline constexpr GmSet kFamNoun{kNOUN};
inline constexpr GmSet kFamAdj{kADJF, kADJS, kCOMP, kPRTF, kPRTS};
inline constexpr GmSet kFamAdjLike{kADJF, kADJS, kCOMP, kPRTF, kPRTS, kNUMR, kNPRO};
inline constexpr GmSet kFamNounLike{kNOUN, kNUMR};
inline constexpr GmSet kFamVerb{kINFN, kVERB, kPRTF, kPRTS, kGRND};
inline constexpr GmSet kFamPron{kNPRO};

// A word of a paradigm: the paradigm, the form of the word it was found
// as, the stem, and how to write the forms like the word was written.
struct RuLexeme {
  std::uint16_t para = 0;
  std::uint16_t form = 0;
  char stem[kMaxWord + 1] = {};
  std::size_t stem_len = 0;
  bool guessed = false;
  // The word spelt е where the dictionary has ё: the forms do the same.
  bool e_for_yo = false;
  // 0 lower case, 1 first letter capital, 2 all capitals.
  unsigned char caps = 0;
  // A word inflected after a model lexeme: its first `head_len` letters are
  // kept and the model's forms give the rest from letter `model_cut` on.
  bool graft = false;
  char head[kMaxWord + 1] = {};
  std::size_t head_len = 0;
  std::size_t model_cut = 0;
  std::size_t model_len = 0;
};

// The word in lower case into `lower` (kMaxWord + 1 bytes) with the case
// pattern; false when it is empty or too long.
ZQKERN_API bool LowerWord(std::string_view word, char* lower, std::size_t& len, unsigned char& caps);

// The lexeme of a lower-case word whose part of speech is in `family`:
// the dictionary's analyses first (paradigm `hint` when the word has one,
// then the word as a lemma, then the grammemes of `prefer` on the lemma),
// else the word read as a form of paradigm `hint`, else, when `guess` is
// set, the guess from its ending.
ZQKERN_API bool FindLexeme(const RuDict& dict, std::string_view lower, const GmSet& family, int hint,
                           const GmSet& prefer, bool guess, RuLexeme& lex);

// A bounded memo of FindLexeme. The generator asks for the lexemes of the
// same few thousand words over and over (each translated noun, adjective
// and verb once to define its paradigm and again for each form built), and
// the dictionary walk behind each answer costs far more than a look-up.
// The slots are allocated once, at the first look-up; the cache holds at
// most capacity() keys and never grows: a new key takes the place of the
// older of the two keys of its set. Words longer than kMaxWord are not
// kept. An answer is valid for the dictionary it was made with: Clear()
// when another is opened.
class ZQKERN_API RuLexemeCache {
 public:
  RuLexemeCache();
  ~RuLexemeCache();
  RuLexemeCache(const RuLexemeCache&) = delete;
  RuLexemeCache& operator=(const RuLexemeCache&) = delete;

  // FindLexeme's answer, from the cache when it has it.
  bool Find(const RuDict& dict, std::string_view lower, const GmSet& family, int hint, const GmSet& prefer,
            bool guess, RuLexeme& lex);
  void Clear();
  // The keys held, at most capacity().
  std::size_t size() const { return size_; }
  static constexpr std::size_t capacity() { return kSets * kWays; }

 private:
  static constexpr std::size_t kSets = 2048;
  static constexpr std::size_t kWays = 2;
  struct Slot;

  std::unique_ptr<Slot[]> slots_;
  // The hash of each slot's key (0: empty), apart from the slots so that a
  // look-up reads one slot at most.
  std::vector<std::uint64_t> hashes_;
  // Per set, the way that was used last.
  std::vector<std::uint8_t> recent_;
  std::size_t size_ = 0;
};

// The form of paradigm `para` that carries every grammeme of the first
// wish that some form satisfies; among several, the standard one: the form
// without a variant, style or error mark (V-oy рукою, Arch, Infr, Erro,
// Dist, Slng, Coun, Af-p...), and among equals the first that the dictionary
// lists. `avoid` grammemes make a form second choice too. -1 when no wish is
// met.
ZQKERN_API int PickForm(const RuDict& dict, std::uint16_t para, std::initializer_list<GmSet> wishes,
                        const GmSet& avoid = GmSet());

// As PickForm on the lexeme's paradigm; with `like`, of the forms equally
// good, the one whose text begins most like the lexeme's own form: a
// lexeme may hold several words for one set of grammemes (лучший,
// наилучший and наихороший are all superlatives of хороший), and the form
// of the word that was found is wanted.
ZQKERN_API int PickFormLike(const RuDict& dict, const RuLexeme& lex, std::initializer_list<GmSet> wishes,
                            const GmSet& avoid, bool like);

// Form `form` of the lexeme, written like the base word, into `out` of
// `cap` bytes; its length, 0 when it does not fit.
ZQKERN_API std::size_t WriteForm(const RuDict& dict, const RuLexeme& lex, int form, char* out, std::size_t cap);

}  // namespace zq::kern
