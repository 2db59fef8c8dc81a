// The Russian form builders of CRuParadigm: each finds the lexeme of its
// base word (by the paradigm in the grammar, the dictionary, or a guess) and
// picks the form by its grammemes.

#include <cstring>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/gram_text.h"
#include "common/misc_text.h"
#include "kernel/paradigm.h"
#include "kernel/ru_dict.h"
#include "kernel/ru_gram.h"
#include "kernel/ru_lexeme.h"
#include "kernel/ru_pattern_codes.h"

using namespace zq::kern;
using namespace zq::literals;

namespace {

// Code below copies three bytes from here, the two letters and the NUL behind them, so this must
// stay a view of a NUL-terminated literal.
constexpr std::string_view kReflexive = "ся"_v1251;
constexpr std::string_view kReflexiveAfterVowel = "сь"_v1251;

// The length is tested first because the subtraction would wrap round for a shorter word and make
// substr throw. A word equal to the tail counts as ending in it.
bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// The part of speech a base is inflected as: short forms and comparatives
// inflect as the full adjective, short participles as full ones.
Gm FullPos(Gm pos) {
  if (pos == kADJS || pos == kCOMP) return kADJF;
  if (pos == kPRTS) return kPRTF;
  return pos;
}

// The voice and tense of a participle base, which its forms keep.
GmSet ParticipleKind(const RuTag& tag) {
  // A base with none of the four grammemes gives an empty set, which GetPartShortForm replaces
  // with a default.
  GmSet k;
  for (Gm g : {kactv, kpssv, kpres, kpast})
    if (tag.gms.Has(g)) k.Add(g);
  return k;
}

// The set is taken by value, so one core can be extended again and again without the candidates
// affecting each other.
GmSet With(GmSet s, std::initializer_list<Gm> more) {
  for (Gm g : more) s.Add(g);
  return s;
}

// The case form of a noun, adjective, participle, numeral or pronoun.
int PickNominal(const RuDict& dict, const RuLexeme& lex, int gender, int number, int case_index, bool animate,
                bool after_preposition) {
  // Tag returns by value; binding the result to a const reference keeps it alive to the end of the
  // function.
  const RuTag& base = dict.Tag(lex.para, lex.form);
  Gm pos = FullPos(base.pos);
  // The part of speech and the case are in every candidate below, so the looser candidates give up
  // only number, gender or animacy.
  GmSet core{pos, CaseGm(case_index)};
  if (pos == kPRTF) {
    GmSet kind = ParticipleKind(base);
    core.bits[0] |= kind.bits[0];
    core.bits[1] |= kind.bits[1];
  }
  Gm num = NumberGm(number), gen = GenderGm(gender), an = animate ? kanim : kinan;
  GmSet avoid;
  // Without a preposition the forms marked kAf_p are to be passed over: его, not него.
  if (!after_preposition) avoid.Add(kAf_p);
  // The morphology files some words as forms of another (лучший under
  // хороший, первый under один): such a word keeps its own degree or
  // ordinal reading in every form, and the other words of the lexeme do
  // not take it.
  bool own_reading = false;
  for (Gm own : {kSupr, kAnum}) {
    if (base.gms.Has(own)) {
      core.Add(own);
      own_reading = true;
    } else {
      avoid.Add(own);
    }
  }
  // After a preposition the marked forms are tried first. Words that have none, such as nouns, go
  // on to the ordinary list, where kAf_p is then not avoided.
  if (after_preposition) {
    int f = PickFormLike(dict, lex,
                         {With(core, {num, gen, an, kAf_p}), With(core, {num, gen, kAf_p}),
                          With(core, {num, an, kAf_p}), With(core, {num, kAf_p}), With(core, {kAf_p})},
                         GmSet(), own_reading);
    if (f >= 0) return f;
  }
  // The sets go from the most exact to the loosest. A plural adjective has no gender, so {num, an}
  // is the one that can tell новых from новые in the accusative; the sets without number serve
  // words whose tags carry none.
  return PickFormLike(dict, lex,
                      {With(core, {num, gen, an}), With(core, {num, gen}), With(core, {num, an}), With(core, {num}),
                       With(core, {gen, an}), With(core, {an}), With(core, {gen}), core},
                      avoid, own_reading);
}

}  // namespace

// Finds the lexeme for a base in one of three ways: by a pattern code in the grammar, by a
// paradigm number there used as a hint, or by a plain search. `family_index` must be 0 to 4, an
// index into kFamilies. The capitals are kept in lex.caps (1 for a capital first letter, 2 for all
// capitals) because the search itself works on lower case.
bool CRuParadigm::Resolve(const char* base, const GRAMINFO* gram, int family_index, RuLexeme& lex) const {
  static const GmSet kFamilies[] = {kFamNoun, kFamAdjLike, kFamVerb, kFamPron, kFamAdj};
  if (!dict_->is_open() || !base) return false;
  const GmSet& family = kFamilies[family_index];
  char lower[kMaxWord + 1];
  std::size_t len;
  unsigned char caps;
  if (!LowerWord(base, lower, len, caps)) return false;
  std::string_view word(lower, len);
  std::uint16_t number = gram ? static_cast<std::uint16_t>(zq::GrGet(*gram, zq::kGrParaNumber)) : 0;
  int hint = -1;
  // The number field has three readings: kNoParadigmNumber for none, a pattern code when the bit
  // is set, otherwise a paradigm counted from one. A pattern code that FindPatternCode does not
  // know falls through to the search without a hint.
  if (number != kNoParadigmNumber && (number & kPatternCodeBit)) {
    const RuPatternCode* pc = FindPatternCode(number & ~kPatternCodeBit);
    if (pc) {
      // A word found in its own right keeps its own lexeme; the model of the pattern is used only
      // when this search fails.
      if (!lexemes_->Find(*dict_, word, pc->family, -1, GmSet(), false, lex)) {
        RuLexeme model;
        if (!lexemes_->Find(*dict_, pc->model, pc->family, -1, GmSet(), false, model)) return false;
        std::string_view suffix = dict_->Suffix(model.para, 0);
        std::size_t value = zq::GrGet(*gram, zq::kGrParaBase);
        // If the word ends like the model's lemma, it can take over the whole paradigm with a stem
        // of its own: a word of 9 letters and a suffix of 2 leave a stem of 7. The strict size
        // test keeps that stem from being empty.
        if (!suffix.empty() && dict_->Prefix(model.para, 0).empty() && EndsWith(word, suffix) &&
            word.size() > suffix.size()) {
          // The model is copied first, since the assignment would overwrite the stem set after it.
          lex = model;
          lex.form = 0;
          lex.stem_len = word.size() - suffix.size();
          std::memcpy(lex.stem, word.data(), lex.stem_len);
        } else if (value <= word.size() && value <= pc->model.size()) {
          lex = model;
          lex.form = 0;
          lex.graft = true;
          lex.head_len = word.size() - value;
          std::memcpy(lex.head, word.data(), lex.head_len);
          lex.model_cut = pc->model.size() - value;
          lex.model_len = pc->model.size();
        } else {
          return false;
        }
      }
      // Set after the lexeme is settled, because copying the model replaces the whole of `lex`.
      lex.caps = caps;
      return true;
    }
  } else if (number != kNoParadigmNumber && number >= 1) {
    // The grammar counts paradigms from one, so 1 means paradigm 0. A stored 0, or no grammar at
    // all, leaves the hint at -1.
    hint = number - 1;
  }
  // The preference settles spellings with several readings: a verb base is taken as an infinitive
  // and an adjective base as a full form where possible.
  GmSet prefer;
  if (family_index == 2) prefer.Add(kINFN);
  if (family_index == 1 || family_index == 4) prefer.Add(kADJF);
  if (!lexemes_->Find(*dict_, word, family, hint, prefer, auto_rus_ != 0, lex)) return false;
  lex.caps = caps;
  return true;
}

// Writes the form and the tail into a local buffer and then moves them to `out`, or over the base
// itself when `out` is null. In that case the base must lie in writable memory with room for a
// form longer than itself, up to kParadigmBufSize bytes. Nothing is written to the target when the
// form fails or does not fit.
const char* CRuParadigm::Emit(const RuLexeme& lex, int form, const char* base, char* out, const char* tail) {
  char text[kParadigmBufSize];
  std::size_t len = WriteForm(*dict_, lex, form, text, sizeof text);
  if (len == 0) return nullptr;
  std::size_t extra = std::strlen(tail);
  if (len + extra + 1 > kParadigmBufSize) return nullptr;
  std::memcpy(text + len, tail, extra + 1);
  char* dst = out ? out : const_cast<char*>(base);
  if (!dst) return nullptr;
  std::memmove(dst, text, len + extra + 1);
  return dst;
}

const char* CRuParadigm::GetNounForm(const char* base, char* out, GRAMINFO* gram, short gender, short number,
                                     short case_index) {
  RuLexeme lex;
  if (!Resolve(base, gram, 0, lex)) return nullptr;
  // Animacy belongs to the noun, so it is read from the lemma and not from the grammar; it decides
  // accusatives such as кота against стол.
  bool animate = dict_->Tag(lex.para, 0).gms.Has(kanim);
  int f = PickNominal(*dict_, lex, gender, number, case_index, animate, false);
  return f < 0 ? nullptr : Emit(lex, f, base, out);
}

const char* CRuParadigm::GetAdjForm(const char* base, char* out, GRAMINFO* gram, short gender, short number,
                                    short case_index, short, short) {
  RuLexeme lex;
  if (!Resolve(base, gram, 1, lex)) return nullptr;
  // An adjective takes its animacy from the noun it goes with, which only the grammar can tell
  // (вижу нового, вижу новый). Without a grammar it counts as inanimate.
  bool animate = gram && zq::GrTest(*gram, zq::kGrAnimate);
  int f = PickNominal(*dict_, lex, gender, number, case_index, animate, false);
  return f < 0 ? nullptr : Emit(lex, f, base, out);
}

namespace {

int PickShort(const RuDict& dict, const RuLexeme& lex, Gm pos, GmSet kind, int number, int gender) {
  GmSet core = kind;
  core.Add(pos);
  // Short plurals have no gender, so asking for one here would find nothing.
  if (number == 1) return PickForm(dict, lex.para, {With(core, {kplur})});
  return PickForm(dict, lex.para, {With(core, {ksing, GenderGm(gender)})});
}

}  // namespace

const char* CRuParadigm::GetAdjShortForm(const char* base, char* out, short number, unsigned char gender) {
  RuLexeme lex;
  if (!Resolve(base, nullptr, 4, lex)) return nullptr;
  // A superlative or an ordinal filed under another word has no short
  // form: those of the lexeme are the other word's (лучший is no хорош).
  if (dict_->Tag(lex.para, lex.form).gms.HasAny(GmSet{kSupr, kAnum})) return nullptr;
  int f = PickShort(*dict_, lex, kADJS, GmSet(), number, gender);
  return f < 0 ? nullptr : Emit(lex, f, base, out);
}

const char* CRuParadigm::GetPartShortForm(const char* base, char* out, short number, unsigned char gender) {
  RuLexeme lex;
  if (!Resolve(base, nullptr, 2, lex)) return nullptr;
  GmSet kind = ParticipleKind(dict_->Tag(lex.para, lex.form));
  // An infinitive has neither voice nor tense to keep and gets the past passive: прочитать gives
  // прочитан.
  if (kind == GmSet()) kind = GmSet{kpssv, kpast};
  int f = PickShort(*dict_, lex, kPRTS, kind, number, gender);
  return f < 0 ? nullptr : Emit(lex, f, base, out);
}

// Only a comparative listed in the lexeme is returned; without one the result is null, and no
// phrase with более is built.
const char* CRuParadigm::GetAdjCompForm(const char* base, char* out) {
  RuLexeme lex;
  if (!Resolve(base, nullptr, 4, lex)) return nullptr;
  int f = PickForm(*dict_, lex.para, {GmSet{kCOMP}});
  return f < 0 ? nullptr : Emit(lex, f, base, out);
}

namespace {

// The polite imperative is the singular one and -те (уведоми, уведомите;
// учись, учитесь). Where the morphology gives two singulars, the first is
// the standard one and the plural it lists may follow the variant the
// stress rules out (уведоми, уведомь, уведомьте): the plural is built from
// the first. A lone singular keeps the listed plural, which the stress may
// set apart from it (упорядочи, упорядочьте).
std::size_t PluralFromSingularImperative(const RuDict& d, const RuLexeme& lex, char* text, std::size_t n,
                                         std::size_t cap) {
  // Each early return below hands back `n` with `text` untouched, so the caller keeps the listed
  // plural.
  int sing = -1, singulars = 0;
  for (std::uint16_t f = 0, forms = d.FormCount(lex.para); f < forms; ++f) {
    const GmSet g = d.Tag(lex.para, f).gms;
    // Forms marked kincl include the speaker (пойдём) and must not be counted as a second
    // singular.
    if (!g.HasAll(GmSet{kVERB, kimpr, ksing}) || g.Has(kincl)) continue;
    if (sing < 0) sing = f;
    ++singulars;
  }
  if (singulars < 2) return n;
  char one[kParadigmBufSize];
  std::size_t len = WriteForm(d, lex, sing, one, sizeof one);
  if (len < 2) return n;
  const auto lower = [](char c) { return static_cast<char>(toruansilower(static_cast<unsigned char>(c))); };
  // The singular's ending alone does not prove a reflexive verb: повесь also ends in -сь. So the
  // listed plural must end like -тесь too; in повесьте the fourth letter from the end is с, not т,
  // and the verb is taken as plain.
  const bool reflexive = lower(one[len - 2]) == "с"_v1251[0] &&
                         (lower(one[len - 1]) == "ь"_v1251[0] || lower(one[len - 1]) == "я"_v1251[0]) &&
                         n >= 4 && lower(text[n - 4]) == "т"_v1251[0] && lower(text[n - 2]) == "с"_v1251[0];
  // The particle is dropped because the new ending brings its own: учись is cut to учи and becomes
  // учитесь.
  if (reflexive) len -= 2;
  // WriteForm has already applied the capitals to the singular, so an all-capitals word needs the
  // ending in capitals as well.
  const std::string_view ending = lex.caps == 2 ? (reflexive ? "ТЕСЬ"_v1251 : "ТЕ"_v1251)
                                                 : (reflexive ? "тесь"_v1251 : "те"_v1251);
  if (len + ending.size() + 1 > cap || len + ending.size() + 1 > sizeof one) return n;
  std::memcpy(one + len, ending.data(), ending.size());
  len += ending.size();
  std::memcpy(text, one, len);
  text[len] = '\0';
  return len;
}

}  // namespace

// Works in four steps: find the lexeme and decide whether a particle must be added, settle the
// aspect, pick the form by person and tense, then append the particle and the words бы and ли.
// Person 0 asks for the infinitive unless the conditional is set. The result goes to `out` or to
// verb_buf_, never over the base, and text in verb_buf_ lasts only until it is next written.
const char* CRuParadigm::GetVerbForm(const char* base, char* out, GRAMINFO* gram, short aspect, short flags,
                                     short person, short number, short tense, short gender) {
  if (!base) return nullptr;
  // A reflexive verb is a lexeme of its own; a verb without one takes the
  // particle after its form.
  char word[kParadigmBufSize];
  strncpy0(word, base, kParadigmBufSize - 1);
  std::size_t len = std::strlen(word);
  bool add_particle = false;
  RuLexeme lex;
  bool found = false;
  bool reflexive_base = IsReflexive(word) != 0;
  if ((flags & kVerbReflexive) && !reflexive_base && len + 2 < kParadigmBufSize) {
    char with[kParadigmBufSize];
    std::memcpy(with, word, len);
    std::memcpy(with + len, kReflexive.data(), 3);
    // The paradigm number in `gram` describes the base as given, not the word with the particle
    // added or removed, so these searches get an empty grammar without a hint.
    GRAMINFO none{};
    zq::GrPut(none, zq::kGrParaNumber, kNoParadigmNumber);
    // Guessing is switched off through the member that Resolve reads, so it has to be restored
    // before leaving the block. A guess here would pass for a real reflexive lexeme, and the
    // particle would not be added.
    short saved = auto_rus_;
    auto_rus_ = 0;
    found = Resolve(with, &none, 2, lex);
    auto_rus_ = saved;
    add_particle = !found;
  }
  // A reflexive verb the morphology lacks whose plain verb it has
  // (маркироваться, маркировать) takes the plain verb's forms and the
  // particle: a guess from its last letters gives маркироваются.
  if (!found && reflexive_base && len > 2) {
    short saved = auto_rus_;
    auto_rus_ = 0;
    GRAMINFO none{};
    zq::GrPut(none, zq::kGrParaNumber, kNoParadigmNumber);
    RuLexeme own;
    // `own` only tests whether the reflexive verb is known. If it is, `found` stays false and the
    // search below resolves the word again with the caller's grammar.
    if (!Resolve(word, &none, 2, own)) {
      char bare[kParadigmBufSize];
      // Cutting two letters turns маркироваться, 13 letters, into маркировать, 11. If that is
      // unknown too, no particle is set and the search below takes the reflexive word as it
      // stands.
      std::memcpy(bare, word, len - 2);
      bare[len - 2] = '\0';
      found = add_particle = Resolve(bare, &none, 2, lex);
    }
    auto_rus_ = saved;
  }
  if (!found && !Resolve(word, gram, 2, lex)) return nullptr;

  const RuDict& d = *dict_;
  // A verb of both aspects takes the aspect it is asked for.
  bool both = d.BothAspects(lex.para);
  // For a verb of both aspects a nonzero `aspect` means perfective; for others the argument is
  // ignored and the lemma's tag decides.
  bool perf = both ? aspect != 0 : d.Tag(lex.para, 0).gms.Has(kperf);
  Gm num = NumberGm(number), per = PersonGm(person), gen = GenderGm(gender);
  const char* tail = "";
  if ((flags & kVerbConditional) && (flags & kVerbQuestion)) tail = " бы ли"_w1251;
  else if (flags & kVerbConditional) tail = " бы"_w1251;
  else if (flags & kVerbQuestion) tail = " ли"_w1251;
  int f = -1;
  bool compound = false;
  // The order of the branches matters: the conditional is built on the past form, so it must leave
  // this branch and enter the next whatever the person and tense.
  if (person == 0 && !(flags & kVerbConditional)) {
    f = PickForm(d, lex.para, {GmSet{kINFN}});
  } else if (tense == 1 || (flags & kVerbConditional)) {
    // The past plural has no gender; the singular falls back to a form without the gender asked
    // for.
    f = number == 1 ? PickForm(d, lex.para, {GmSet{kVERB, kpast, kplur}})
                    : PickForm(d, lex.para, {GmSet{kVERB, kpast, ksing, gen}, GmSet{kVERB, kpast, ksing}});
  } else if (tense == 3) {
    f = PickForm(d, lex.para, {GmSet{kVERB, kimpr, num, kexcl}, GmSet{kVERB, kimpr, num}}, GmSet{kincl});
  } else if (tense == 2) {
    // A verb of both aspects lists a future for its perfective side, which is skipped when the
    // imperfective is wanted: буду использовать, not использую. A perfective verb without a listed
    // future ends with null, while быть has its own (буду) and needs no compound.
    if (!both || perf) f = PickForm(d, lex.para, {GmSet{kVERB, kfutr, per, num}});
    compound = f < 0 && !perf;
  } else {
    // The dictionary's own present; быть says "есть" in every person.
    GmSet avoid{kArch};
    // A perfective verb has no present, so the last set gives its simple future: сделает.
    f = PickForm(d, lex.para, {GmSet{kVERB, kpres, per, num}, GmSet{kVERB, kpres, k3per, num},
                               GmSet{kVERB, kfutr, per, num}},
                 avoid);
    if (f >= 0 && d.Tag(lex.para, f).gms.Has(kArch))
      f = PickForm(d, lex.para, {GmSet{kVERB, kpres, k3per, ksing}});
  }
  if (compound) {
    // Imperfective future: the future of быть and the infinitive.
    RuLexeme aux;
    if (!lexemes_->Find(d, "быть"_v1251, kFamVerb, -1, GmSet{kINFN}, false, aux)) return nullptr;
    int af = PickForm(d, aux.para, {GmSet{kVERB, kfutr, per, num}});
    int inf = PickForm(d, lex.para, {GmSet{kINFN}});
    char a[kParadigmBufSize], v[kParadigmBufSize];
    // The auxiliary comes first and takes over the capitals, while the infinitive is written in
    // lower case: Читать gives Буду читать.
    aux.caps = lex.caps;
    RuLexeme plain = lex;
    plain.caps = 0;
    if (af < 0 || inf < 0 || !WriteForm(d, aux, af, a, sizeof a) || !WriteForm(d, plain, inf, v, sizeof v))
      return nullptr;
    // The particle belongs to the infinitive, not to the auxiliary: буду фокусироваться. The 3
    // stands for two letters and the NUL.
    if (add_particle) {
      std::size_t vl = std::strlen(v);
      if (vl + 3 > sizeof v) return nullptr;
      std::memcpy(v + vl, kReflexive.data(), 3);
    }
    char text[kParadigmBufSize];
    std::size_t al = std::strlen(a), vl = std::strlen(v), tl = std::strlen(tail);
    // The two ones are the space between the words and the closing NUL; the space before бы or ли
    // is already part of `tail`.
    if (al + 1 + vl + tl + 1 > sizeof text) return nullptr;
    std::memcpy(text, a, al);
    text[al] = ' ';
    std::memcpy(text + al + 1, v, vl);
    std::memcpy(text + al + 1 + vl, tail, tl + 1);
    char* dst = out ? out : verb_buf_;
    std::memmove(dst, text, std::strlen(text) + 1);
    return dst;
  }
  if (f < 0) return nullptr;
  char text[kParadigmBufSize];
  std::size_t n = WriteForm(d, lex, f, text, sizeof text);
  if (n == 0) return nullptr;
  // This has to run before the particle is added, as it may replace the text with one built anew
  // from the singular.
  if (tense == 3 && number == 1) n = PluralFromSingularImperative(d, lex, text, n, sizeof text);
  if (add_particle) {
    // Only a vowel letter takes -сь: сфокусироваться, маркируйся, not
    // сфокусироватьсь, маркируйсь.
    const char last = static_cast<char>(toruansilower(static_cast<unsigned char>(text[n - 1])));
    std::string_view particle =
        std::strchr("аеёиоуыэюя"_w1251, last) != nullptr ? kReflexiveAfterVowel : kReflexive;
    if (n + particle.size() + 1 > sizeof text) return nullptr;
    std::memcpy(text + n, particle.data(), particle.size());
    n += particle.size();
    text[n] = '\0';
  }
  std::size_t tl = std::strlen(tail);
  if (n + tl + 1 > kParadigmBufSize - 1) return nullptr;
  std::memcpy(text + n, tail, tl + 1);
  char* dst = out ? out : verb_buf_;
  std::memmove(dst, text, n + tl + 1);
  return dst;
}

// Gives a verbal adverb for kAdverbialParticiple and otherwise the masculine singular nominative
// of a participle, from which the other cases can be formed. The result goes through Emit, so
// unlike GetVerbForm it replaces the base when `out` is null.
const char* CRuParadigm::GetVerbAttrForm(const char* base, char* out, GRAMINFO* gram, short aspect, unsigned char cls,
                                         short voice, short tense, short, short, short) {
  RuLexeme lex;
  if (!Resolve(base, gram, 2, lex)) return nullptr;
  const RuDict& d = *dict_;
  bool perf = d.BothAspects(lex.para) ? aspect != 0 : d.Tag(lex.para, 0).gms.Has(kperf);
  int f;
  if (cls == kAdverbialParticiple) {
    // Perfective verbs form it from the past (прочитав), others from the present (читая); a verb
    // lacking that one gets any it lists.
    f = PickForm(d, lex.para, {GmSet{kGRND, perf ? kpast : kpres}, GmSet{kGRND}});
  } else {
    Gm v = voice == 1 ? kpssv : kactv, ov = voice == 1 ? kactv : kpssv;
    Gm t = tense == 1 ? kpast : kpres, ot = tense == 1 ? kpres : kpast;
    // When the exact participle is missing, the tense is given up before the voice, and at last
    // any participle will do.
    f = PickForm(d, lex.para,
                 {GmSet{kPRTF, v, t, kmasc, ksing, knomn}, GmSet{kPRTF, v, ot, kmasc, ksing, knomn},
                  GmSet{kPRTF, ov, t, kmasc, ksing, knomn}, GmSet{kPRTF, kmasc, ksing, knomn}});
  }
  if (f < 0) return nullptr;
  return Emit(lex, f, base, out);
}

// Resolves the base without a grammar hint or guessing, switches to the pronoun that fits the
// number and gender asked for, and then picks the case. An `aspect` of 1 asks for the form used
// after a preposition.
const char* CRuParadigm::GetPronForm(const char* base, char* out, short, short gender, short number,
                                     short case_index, short aspect) {
  RuLexeme lex;
  GRAMINFO none{};
  zq::GrPut(none, zq::kGrParaNumber, kNoParadigmNumber);
  short saved = auto_rus_;
  auto_rus_ = 0;
  // The second search is for pronouns inflected like adjectives, such as мой and этот.
  bool found = Resolve(base, &none, 3, lex) || Resolve(base, &none, 1, lex);
  auto_rus_ = saved;
  if (!found) return nullptr;
  const RuTag& tag = dict_->Tag(lex.para, lex.form);
  // The second search also lets ordinary adjectives in; they are turned away here.
  if (tag.pos != kNPRO && !tag.gms.Has(kApro)) return nullptr;
  // Personal pronouns are one lexeme per person, number and (in the third
  // person) gender: я мы, ты вы, он она оно они.
  static constexpr std::string_view kPersonal[3][4] = {
      {"я"_v1251, "я"_v1251, "я"_v1251, "мы"_v1251},
      {"ты"_v1251, "ты"_v1251, "ты"_v1251, "вы"_v1251},
      {"оно"_v1251, "он"_v1251, "она"_v1251, "они"_v1251},
  };
  int person = tag.gms.Has(k1per) ? 0 : tag.gms.Has(k2per) ? 1 : tag.gms.Has(k3per) ? 2 : -1;
  if (tag.pos == kNPRO && person >= 0) {
    // Column 3 is the plural; in the singular the columns are neuter, masculine and feminine.
    // Gender 3 and values outside 0 to 2 count as masculine. From он, number 0 and gender 2 give
    // row 2, column 2: она.
    std::string_view want = kPersonal[person][number == 1 ? 3 : gender == 3 ? 1 : (gender >= 0 && gender <= 2 ? gender : 1)];
    RuLexeme other;
    // If the wanted pronoun is not found or shares the paradigm, the lexeme already found stays in
    // use.
    if (lexemes_->Find(*dict_, want, kFamPron, -1, GmSet(), false, other) && other.para != lex.para) {
      other.caps = lex.caps;
      lex = other;
    }
  }
  int f = PickNominal(*dict_, lex, gender, number, case_index, false, aspect == 1);
  return f < 0 ? nullptr : Emit(lex, f, base, out);
}

// Tries adverbs the dictionary confirms first: the neuter short form, по- with -ски, then по- with
// the dative. Only when none is confirmed does it return an unconfirmed one, in the order short
// form, по- with -ски, ending -о. Candidates are built in lower case, as Analyse requires, and
// emit_text puts the capitals back.
const char* CRuParadigm::AdjToAdv(const char* base, char* out) {
  RuLexeme lex;
  if (!Resolve(base, nullptr, 4, lex)) return nullptr;
  const RuDict& d = *dict_;
  RuLexeme plain = lex;
  plain.caps = 0;
  // One adverb reading among the analyses is enough, since such spellings often have other
  // readings too.
  auto is_adverb = [&](const char* w) {
    RuParse p[16];
    std::size_t n = d.Analyse(w, p, 16);
    for (std::size_t i = 0; i < n; ++i)
      if (d.TagById(p[i].tag).pos == kADVB) return true;
    return false;
  };
  char lemma[kParadigmBufSize], cand[kParadigmBufSize + 8];
  if (!WriteForm(d, plain, 0, lemma, sizeof lemma)) return nullptr;
  std::string_view lw(lemma);
  auto emit_text = [&](const char* text) -> const char* {
    char tmp[kParadigmBufSize];
    std::size_t n = std::strlen(text);
    if (n + 1 > sizeof tmp) return nullptr;
    for (std::size_t i = 0; i <= n; ++i) {
      unsigned char c = static_cast<unsigned char>(text[i]);
      tmp[i] = static_cast<char>(lex.caps == 2 || (lex.caps == 1 && i == 0) ? toruansiupper(c) : c);
    }
    char* dst = out ? out : const_cast<char*>(base);
    std::memmove(dst, tmp, n + 1);
    return dst;
  };
  // The neuter short form, when the dictionary has it as an adverb.
  int shortf = PickForm(d, lex.para, {GmSet{kADJS, kneut, ksing}});
  char short_text[kParadigmBufSize] = "";
  if (shortf >= 0 && WriteForm(d, plain, shortf, short_text, sizeof short_text) && is_adverb(short_text))
    return emit_text(short_text);
  // по-русски from русский, по-новому from новый.
  bool sky = EndsWith(lw, "ский"_v1251) || EndsWith(lw, "цкий"_v1251) || EndsWith(lw, "ской"_v1251);
  if (sky && lw.size() + 4 < sizeof cand) {
    // Cutting two letters and adding и turns русский into русск and then по-русски.
    std::snprintf(cand, sizeof cand, "%s%.*s%s", "по-"_w1251, static_cast<int>(lw.size() - 2), lemma,
                  "и"_w1251);
    if (is_adverb(cand)) return emit_text(cand);
  }
  int datf = PickForm(d, lex.para, {GmSet{kADJF, kmasc, ksing, kdatv}});
  char dat[kParadigmBufSize];
  if (datf >= 0 && WriteForm(d, plain, datf, dat, sizeof dat) && std::strlen(dat) + 4 < sizeof cand) {
    std::snprintf(cand, sizeof cand, "%s%s", "по-"_w1251, dat);
    if (is_adverb(cand)) return emit_text(cand);
  }
  // From here on nothing is confirmed as an adverb, but a short form listed in the lexeme is still
  // better founded than one pieced together.
  if (short_text[0]) return emit_text(short_text);
  if (sky) {
    std::snprintf(cand, sizeof cand, "%s%.*s%s", "по-"_w1251, static_cast<int>(lw.size() - 2), lemma,
                  "и"_w1251);
    return emit_text(cand);
  }
  if (IsRuAdjNormFlex(lemma)) {
    // The two-letter ending is replaced by о: быстрый, 7 letters, keeps быстр and gives быстро.
    std::snprintf(cand, sizeof cand, "%.*s%s", static_cast<int>(lw.size() - 2), lemma, "о"_w1251);
    return emit_text(cand);
  }
  return nullptr;
}

// Reads number, gender, case, tense and person from the grammar and hands the base to the builder
// for its class. Only the first analysis decides the class, even when the word has several.
const char* CRuParadigm::GenFlex(const char* base, char* out, GRAMINFO* gram) {
  if (!gram || !base) return nullptr;
  RuWordAnalysis a[4];
  if (FindSrcFlex(base, a, 4) == 0) return nullptr;
  short number = zq::GrTest(*gram, zq::kGrPlural) ? 1 : 0;
  short gender = GetGender1(gram);
  short case_index = x_case(zq::GrGet(*gram, zq::kGrCaseSet));
  switch (a[0].cls) {
    case 'N':
      return GetNounForm(base, out, gram, gender, number, case_index);
    case 'A':
    case 'E':
      return GetAdjForm(base, out, gram, gender, number, case_index, 0, 0);
    case 'V': {
      short tense = zq::GrTest(*gram, zq::kGrPast) ? 1 : zq::GrTest(*gram, zq::kGrFuture) ? 2 : 0;
      // The imperative overrides a past or future mark, as GetVerbForm takes one tense value and 3
      // stands for the imperative.
      if (zq::GrTest(*gram, zq::kGrImperative)) tense = 3;
      short person = static_cast<short>(zq::GrGet(*gram, zq::kGrPerson));
      // Aspect 0 makes a verb of both aspects imperfective, and flags 0 means no added particle,
      // бы or ли. A person of 0 in the grammar yields the infinitive.
      return GetVerbForm(base, out, gram, 0, 0, person, number, tense, gender);
    }
    case 'M':
      return GetPronForm(base, out, 3, gender, number, case_index, 0);
    default:
      return nullptr;
  }
}
