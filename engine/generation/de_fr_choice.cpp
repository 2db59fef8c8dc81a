// The German and French generators' first step: the class-tagged variant of
// each word, and the analysis of the chosen text against the target
// language's grammar dictionary.
//
// A translation field out of Russian is a run of variants, each an optional
// 'W' (a word combination), an optional class letter ('#' or an ASCII
// capital), an optional '.', then lower-case text:
//
//     Vmachen;Ntun          two variants: 'V' "machen" and 'N' "tun"
//     WVauf den tisch legen;Vlegen
//                           a combination 'V' and a plain 'V' "legen"
//
// so a capital inside the field starts the next variant, braces hold
// comments and brackets grammar, a backslash ends the field. The German
// scan finds the end of a variant itself; the French one asks GetNextPart.
//
// The chosen text is then looked up as "word*C" in the grammar dictionary
// (chain 3): its grammar text sets the entry's grammar and irregular class,
// and for German strong verbs and irregular plurals the stored forms that
// follow the grammar ("fahren*V[&1]fahre1fährt2fuhr5gefahren") become the
// text the form builders take apart. A German separable verb arrives as
// "aufmachen<auf": the prefix goes to the prefix text, to be moved behind
// the object by the relation pass, and the verb keeps "machen".

#include <cstring>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/en_ru_gram.h"
#include "common/misc_heap.h"
#include "common/misc_text.h"
#include "common/translit.h"
#include "common/word_queue.h"
#include "dictionary/dic_entry_text.h"
#include "dictionary/dic_sys.h"
#include "dictionary/dic_word_char.h"
#include "engine/core/engine.h"
#include "engine/generation/de_fr_bits.h"
#include "engine/generation/gener_text.h"
#include "engine/generation/generator_base.h"
#include "engine/generation/ru_gener_bits.h"

using namespace zq::literals;
using namespace zq::gen;

namespace {

constexpr unsigned char kUnknownCapital = "Й"_c1251;
// The role a proper name takes when it stands as a subject.
constexpr unsigned char kRoleProperSubject = 200;
// An entry text of the grammar dictionary, copied out of the library's buffer.
constexpr std::size_t kEntrySize = 2049;

bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void FreeChoiceTexts(in_word* w) {
  for (int i = 0; i < kChoiceAlloc; ++i) {
    release_word_block(w->choices[i].text);
    w->choices[i] = in_choice{};
  }
}

// The German end of a variant's text that starts at p: the next ASCII
// capital, '#' or '\'; braces and brackets are passed over whole (an
// unclosed one runs to the end). A 'W' inside the text runs to the next
// '/': `resume` then points behind the '/', where the next variant begins.
const char* GermanVariantEnd(const char* p, const char*& resume) {
  resume = nullptr;
  while (*p != '\0') {
    if (*p == '{' || *p == '[') {
      const char* close = std::strchr(p, *p == '{' ? '}' : ']');
      p = close != nullptr ? close + 1 : p + std::strlen(p);
      continue;
    }
    if (*p == 'W') {
      const char* slash = std::strchr(p, '/');
      if (slash == nullptr) return p + std::strlen(p);
      resume = slash + 1;
      return slash;
    }
    if (IsCapital(*p) || *p == '#' || *p == '\\') return p;
    ++p;
  }
  return p;
}

// Whether the text, from its first '{' or ';' on, holds a ';' outside braces.
bool HasFurtherMeaning(const char* t) {
  const char* p = std::strpbrk(t, "{;");
  for (; p != nullptr && *p != '\0'; ++p) {
    if (*p == '{') {
      p = std::strchr(p, '}');
      if (p == nullptr) return false;
    } else if (*p == ';') {
      return true;
    }
  }
  return false;
}

}  // namespace

namespace zq::gen {

short SelectTargetVariant(in_word* w, char curCls, const tag_OperationMessage* settings, const char* field,
                          bool french) {
  if (w->choices == nullptr) {
    w->choices = static_cast<in_choice*>(new_word_block(kChoiceAlloc * sizeof(in_choice)));
  } else {
    FreeChoiceTexts(w);
  }
  if (w->choices != nullptr) {
    const char* p = field;
    for (int i = 0; i < kChoiceCount && p != nullptr && *p != '\0' && *p != '\\'; ++i) {
      in_choice& r = w->choices[i];
      const char* start = p;
      if (*p == '#' || IsCapital(*p)) {
        if (*p == 'W') {
          r.kind = kChoiceKindCombination;
          ++p;
        }
        if (*p != '\0') r.cls = *p++;
      }
      if (*p == '.') ++p;
      const char* resume = nullptr;
      const char* end = french ? GetNextPart(p, "FR", 0) : GermanVariantEnd(p, resume);
      if (end == nullptr || end < p) end = p + std::strlen(p);
      std::size_t n = static_cast<std::size_t>(end - p);
      if (n > 0 && (p[n - 1] == ';' || p[n - 1] == ' ' || p[n - 1] == '/')) --n;
      r.text = static_cast<char*>(new_word_block(n + 1));
      if (r.text != nullptr) {
        std::memcpy(r.text, p, n);
        r.text[n] = '\0';
        r.used = 1;
      }
      if (resume != nullptr) {
        p = resume;
      } else if (*end == '\0' || *end == '\\') {
        break;
      } else {
        p = end;
      }
      // A variant that took nothing (no class, no text) cannot hold up the scan.
      if (p == start) ++p;
    }

    int chosen = -1;
    for (int i = 0; i < kChoiceCount; ++i) {
      const in_choice& r = w->choices[i];
      if (r.used && r.cls != 0 && (r.cls == w->cls || r.cls == curCls)) {
        chosen = i;
        break;
      }
    }
    if (chosen < 0) {
      chosen = 0;
      w->choices[0].cls = curCls;
      w->sel_flag |= 1;
    }
    const in_choice& r = w->choices[chosen];
    w->variant = static_cast<unsigned char>(chosen);
    if (r.text != nullptr) SetTranText(w, r.text);
    w->sel_info = r.value;
    if (r.kind == kChoiceKindCombination) w->sel_flag |= 2;
  }
  if (settings != nullptr && settings->auto_lex != 0 && w->tran != nullptr && HasFurtherMeaning(w->tran))
    w->variant_flag = 1;
  return 1;
}

}  // namespace zq::gen

short CDeGener::IsGenerAlternatives() { return 1; }
short CFrGener::IsGenerAlternatives() { return 1; }

short CDeGener::SelectVariant(in_word* w, short) {
  cur_cls = GenCls(w);
  return SelectTargetVariant(w, cur_cls, settings, OwnTranslation(w), false);
}

short CFrGener::SelectVariant(in_word* w, short) {
  cur_cls = w->cls;
  if (static_cast<unsigned char>(w->cls) == kUnknownCapital) {
    cur_cls = w->entry_cls;
    if (w->entry_cls == 'N' && Has(w, tgt::kProperNoun)) {
      if (Has(w, tgt::kFlagZ)) w->feat = static_cast<char>(kRoleProperSubject);
    } else if (Has(w, sem::kName) && Has(w, tgt::kFlagZ)) {
      w->entry_cls = 'N';
      w->feat = static_cast<char>(kRoleProperSubject);
    }
  }
  if (cur_cls == 'V' && w->entry_cls == 'z') Number(w) = 0;
  char* field = OwnTranslation(w);
  if (cur_cls == 'G' || cur_cls == 'F') {
    if (char* at = std::strchr(field, cur_cls))
      w->tran = at;
    else
      cur_cls = 'V';
  } else if (cur_cls == 'E' || cur_cls == 'e' || (cur_cls == 'A' && w->entry_cls == 'F')) {
    cur_cls = 'V';
  }
  return SelectTargetVariant(w, cur_cls, settings, field, true);
}

namespace {

// The entry of "key*cls" in the grammar dictionaries, or null. `key` is
// given back as it came.
const char* FindGrammarEntry(void* dicSys, char* key, char cls) {
  auto* sys = static_cast<CDicSys*>(dicSys);
  std::size_t n = std::strlen(key);
  if (sys == nullptr || n == 0 || n + 2 > static_cast<std::size_t>(kTranBufMax)) return nullptr;
  key[n] = '*';
  key[n + 1] = cls;
  key[n + 2] = '\0';
  DicSetCurrent(sys, kDicChainOther, 0);
  const char* found = DicQueFind(sys, kDicChainOther, key, 1, 2);
  key[n] = '\0';
  // A prefix search also answers a longer headword: only the word itself counts.
  if (found != nullptr && (std::strncmp(found, key, n) != 0 || found[n] != '*')) found = nullptr;
  return found;
}

}  // namespace

namespace {

// The strong nominative ending of an adjective before a noun of gender `g`
// (0 neuter, 1 masculine, 2 feminine): privater, private, privates.
const char* StrongNominative(unsigned char g) { return g == 1 ? "er" : g == 0 ? "es" : "e"; }

// The gender a German noun's grammar text names ("[M&1]"), or -1.
int GenderOfEntry(const char* entry) {
  const char* open = std::strchr(entry, '[');
  for (const char* p = open; p != nullptr && *p != '\0' && *p != ']'; ++p) {
    if (*p == 'M') return 1;
    if (*p == 'F') return 2;
    if (*p == 'N') return 0;
  }
  return -1;
}

// The gender a German noun's ending makes near certain (Information,
// Autor, Dokument), for a noun the grammar dictionary lacks: without it the
// noun would take the neuter (das Information). -1 where the ending tells
// nothing.
int GenderOfEnding(const char* noun) {
  const std::size_t n = std::strlen(noun);
  auto ends = [&](const char* tail) {
    const std::size_t k = std::strlen(tail);
    return n > k + 1 && std::strcmp(noun + n - k, tail) == 0;
  };
  // Raum, Baum, Sprung and Schwung end their compounds (Zeitraum, Rücksprung).
  for (const char* tail : {"aum", "sprung", "schwung"})
    if (ends(tail)) return 1;
  for (const char* tail : {"ung", "heit", "keit", "schaft", "ion", "tät"_w1252, "ik", "ie", "ur", "enz", "anz", "ance",
                           "ence", "ade", "age", "ette", "ose"})
    if (ends(tail)) return 2;
  for (const char* tail : {"or", "ismus", "ling", "eur"})
    if (ends(tail)) return 1;
  for (const char* tail : {"ment", "um", "chen", "lein"})
    if (ends(tail)) return 0;
  return -1;
}

bool SmallLetters(const char* from, const char* to) {
  if (from == to) return false;
  for (const char* p = from; p != to; ++p)
    if (isansilower(static_cast<unsigned char>(*p)) == 0) return false;
  return true;
}

// The articles, and the prepositions fused with one, after which a word of
// a German phrase that the grammar dictionary knows as a noun is one (in
// der Nähe von, im Laufe). After a bare preposition it is as often an
// adverb the dictionary also lists as a noun (nach links: Link, mit mehr).
bool ArticleBefore(const char* word, std::size_t n) {
  static constexpr const char* kWords[] = {"der",   "die",   "das", "dem", "den", "des", "ein",
                                           "eine",  "einem", "einen", "einer", "eines", "im", "am",
                                           "zum",   "zur",   "vom", "beim", "ins", "ans"};
  for (const char* w : kWords)
    if (std::strlen(w) == n && std::strncmp(w, word, n) == 0) return true;
  return false;
}

// A German phrase that stands for an adverb or a preposition is written in
// small letters, as a capital in an entry's text starts its next part: its
// nouns take their capitals back here, a dative on -e through its headword
// (im Laufe). Nouns and verbs are left alone: their words are inflected
// later.
void PhraseNounCapitals(void* dicSys, char* t) {
  constexpr std::size_t kShortest = 4;         // am Ob: the river is the rarer reading
  constexpr std::size_t kShortestDative = 5;   // für alle is no All
  if (dicSys == nullptr || std::strchr(t, ' ') == nullptr || std::strchr(t, ';') != nullptr) return;
  const char* previous = nullptr;
  std::size_t previousLength = 0;
  for (char* p = t; *p != '\0';) {
    char* end = p;
    while (*end != '\0' && *end != ' ') ++end;
    const auto n = static_cast<std::size_t>(end - p);
    if (previous != nullptr && n >= kShortest && n + 3 <= static_cast<std::size_t>(kTranBufMax) &&
        SmallLetters(p, end) && ArticleBefore(previous, previousLength)) {
      char key[kTranBufSize];
      strncpy0(key, p, static_cast<unsigned>(n));
      bool noun = FindGrammarEntry(dicSys, key, 'N') != nullptr;
      if (!noun && n >= kShortestDative && p[n - 1] == 'e') {
        key[n - 1] = '\0';
        noun = FindGrammarEntry(dicSys, key, 'N') != nullptr;
      }
      if (noun) *p = static_cast<char>(toansiupper(static_cast<unsigned char>(*p)));
    }
    previous = p;
    previousLength = n;
    p = *end == ' ' ? end + 1 : end;
  }
}

}  // namespace

const char* zq::gen::GermanAdjectiveNoun(void* dicSys, const char* t, unsigned char gender, char* nounEntry,
                                         std::size_t entrySize) {
  if (nounEntry != nullptr && entrySize != 0) nounEntry[0] = '\0';
  const char* blank = std::strchr(t, ' ');
  if (blank == nullptr || !SmallLetters(t, blank) || !SmallLetters(blank + 1, blank + 1 + std::strlen(blank + 1)))
    return nullptr;
  const auto adjectiveLength = static_cast<std::size_t>(blank - t);
  if (dicSys != nullptr) {
    if (adjectiveLength + 3 > static_cast<std::size_t>(kTranBufMax) ||
        std::strlen(blank + 1) + 3 > static_cast<std::size_t>(kTranBufMax))
      return nullptr;
    char key[kTranBufSize];
    strncpy0(key, t, static_cast<unsigned>(adjectiveLength));
    // A noun first (name der datei is looked up by its first word).
    if (FindGrammarEntry(dicSys, key, 'N') != nullptr) return nullptr;
  }
  if (dicSys != nullptr && nounEntry != nullptr) {
    char key[kTranBufSize];
    strncpy0(key, blank + 1, kTranBufMax);
    const char* found = FindGrammarEntry(dicSys, key, 'N');
    if (found == nullptr) return nullptr;
    const int g = GenderOfEntry(found);
    if (g < 0) return nullptr;
    gender = static_cast<unsigned char>(g);
    if (entrySize != 0) strncpy0(nounEntry, found, static_cast<unsigned>(entrySize - 1));
  }
  const char* ending = StrongNominative(gender);
  const std::size_t n = std::strlen(ending);
  if (adjectiveLength < n + 3 || std::strncmp(blank - n, ending, n) != 0) return nullptr;
  return blank;
}

namespace {

// The German separable prefix: "aufmachen<auf" becomes "machen" with the
// prefix text "auf".
void TakeSeparablePrefix(in_word* w) {
  char* t = OwnTranslation(w);
  char* lt = std::strchr(t, '<');
  if (w->tran_mark != 'z' || w->prefix_tran[0] != '\0' || lt == nullptr) return;
  strncpy0(w->prefix_tran, lt + 1, sizeof w->prefix_tran - 1);
  *lt = '\0';
  std::size_t len = std::strlen(w->prefix_tran);
  // A verb that does not begin with its prefix is left whole rather than
  // cut at a wrong place.
  if (std::strncmp(t, w->prefix_tran, len) == 0) std::memmove(t, t + len, std::strlen(t + len) + 1);
}

// A finite verb with a separable particle the dictionary wrote together
// (zurückgeben, auftreten) is conjugated as the verb after the particle,
// which stands apart: gab ... zurück, trat ... auf, not zurückgebte. The
// particle waits in front of the verb until the sentence's order is known.
// The verb after it is looked up for its own forms, strong (gab) or weak
// (wählte), and must be an infinitive of its own.
void SplitSeparableParticle(in_word* w) {
  if (w->prefix_tran[0] != '\0') return;
  char* t = OwnTranslation(w);
  if (std::strpbrk(t, " ;[<0123456789") != nullptr) return;
  const std::size_t particle = GermanSeparableParticle(t);
  if (particle == 0 || particle >= sizeof w->prefix_tran) return;
  const char* rest = t + particle;
  const std::size_t n = std::strlen(rest);
  // -en, -ern, -eln, -un: an infinitive (tun), not an adverb (aufwärts).
  if (n < 4 || rest[n - 1] != 'n' || std::strchr("erlu", rest[n - 2]) == nullptr) return;
  strncpy0(w->prefix_tran, t, static_cast<unsigned>(particle));
  std::memmove(t, t + particle, std::strlen(t + particle) + 1);
}

// Shows the stored forms as alternatives: the first digit of every run of
// digits becomes ';', the rest of the run goes.
void StoredFormsAsAlternatives(char* t) {
  char* out = t;
  for (const char* p = t; *p != '\0';) {
    if (IsDigit(*p)) {
      while (IsDigit(*p)) ++p;
      *out++ = ';';
    } else {
      *out++ = *p++;
    }
  }
  *out = '\0';
}

}  // namespace

short zq::gen::DefineTargetWords(CEngine* engine, const tag_OperationMessage* settings, void* dicSys, in_word* head,
                                 in_word* w, short fallback, char combinationCls, short combination, char& curCls,
                                 bool french) {
  curCls = w->cls;
  char* t = OwnTranslation(w);
  if ((head == w && t[0] == 'W') || combinationCls == 'W' || combination) {
    curCls = GetTranWcRu(engine, head, w);
    if (curCls == 0) return 0;
  }
  if (w->cls != '#') w->state = zq::kStateSettled;

  bool lookup = true;
  switch (curCls) {
    case '#':
      if (french && settings != nullptr && settings->Translit != 0 && OwnTranslation(w)[0] == '\0')
        w->state = zq::kStateNew;
      if (Gender(w) == 0) Gender(w) = 1;
      Person(w) = 3;
      lookup = false;
      break;
    case 'E':
    case 'N':
      break;
    case 'P':
      lookup = !french;
      break;
    case 'V':
      if (!french) {
        TakeSeparablePrefix(w);
        if (Person(w) == 0) lookup = false;
        else SplitSeparableParticle(w);
      }
      break;
    case 'A':
      if (!french) {
        lookup = false;
        break;
      }
      if (!fallback || !(w->entry_cls == 'E' || w->entry_cls == 'e' || w->entry_cls == 'V' || w->entry_cls == 'G')) {
        if (w->entry_cls == '#' || w->entry_cls == '?' || w->entry_cls == 'H') {
          w->state = zq::kStateLookAgain;
        } else if (w->entry_cls != 'I' && std::strlen(OwnTranslation(w)) >= 3 && !fallback) {
          w->entry_cls = 'A';
        }
      }
      break;
    case 'F':
    case 'G':
    case 'Z':
    case 'e':
    case 'v':
      lookup = french;
      break;
    default:
      lookup = false;
      break;
  }
  if (curCls == 'G' || curCls == 'F' || curCls == 'E' || curCls == 'e' || curCls == 'v' || (french && curCls == 'Z'))
    curCls = 'V';

  t = OwnTranslation(w);
  if (!french && (curCls == 'P' || curCls == 'D' || curCls == 'A' || curCls == 'C')) PhraseNounCapitals(dicSys, t);
  if (char* open = std::strchr(t, '[')) {
    char grammar[kTranBufSize];
    strncpy0(grammar, open, kTranBufMax);
    *open = '\0';
    re_get_wgram(1, grammar, w, static_cast<unsigned char>(curCls));
    w->state = zq::kStateGrammarRead;
    return 1;
  }
  // A French noun of several words (carnet d'adresses, clé privée) takes
  // the gender of its first, whatever the Russian phrase it stands for.
  const bool frenchPhraseNoun = french && curCls == 'N' && std::strchr(t, ' ') != nullptr;
  if (!lookup || (!HasParadigm(w) && !frenchPhraseNoun)) return 1;
  // The gender the lookup gave the Russian phrase would stay where the
  // French dictionary lacks the first word: the ending decides later.
  if (frenchPhraseNoun) Gender(w) = 0;

  // An adjective and its noun (privater schlüssel) take the grammar of the
  // noun; an irregular plural's stored form stands after the adjective.
  if (!french && curCls == 'N') {
    char nounEntry[kEntrySize];
    if (const char* blank = GermanAdjectiveNoun(dicSys, t, Gender(w), nounEntry, sizeof nounEntry)) {
      char* star = std::strrchr(nounEntry, '*');
      if (star != nullptr && star[1] != '\0') {
        re_get_wgram(1, star + 2, w, static_cast<unsigned char>(curCls));
        w->state = zq::kStateGrammarRead;
        const char* close = std::strchr(star, ']');
        if (close != nullptr && close[1] != '\0' && Number(w) != 0 && IrregularClass(w) != 0) {
          char phrase[kTranBufSize];
          strncpy0(phrase, t, static_cast<unsigned>(blank - t + 1));
          if (std::strlen(phrase) + std::strlen(close + 1) <= static_cast<std::size_t>(kTranBufMax)) {
            std::strcat(phrase, close + 1);
            SetTranText(w, phrase);
          }
        }
        return 1;
      }
    }
  }

  // A verb or noun of several words is looked up by its first.
  char tail[kTranBufSize] = {};
  if (char* blank = VerbNounTailBlank(t, curCls)) CutTailAt(blank, tail);
  char key[kTranBufSize];
  strncpy0(key, t, kTranBufMax);
  const char* found = nullptr;
  if (key[0] != '\0' && zq_dict_is_valid_en_word_begin(t)) found = FindGrammarEntry(dicSys, key, curCls);
  if (found == nullptr && !french && curCls == 'N' && std::strchr(key, ' ') == nullptr) {
    const int g = GenderOfEnding(key);
    if (g >= 0) Gender(w) = static_cast<unsigned char>(g);
  }
  char entry[kEntrySize];
  if (found != nullptr) strncpy0(entry, found, kEntrySize - 1);
  char* star = found != nullptr ? std::strrchr(entry, '*') : nullptr;
  if (star != nullptr && star[1] != '\0') {
    const char* text = star + 1;
    if (french) {
      w->entry_cls2 = text[0];
      curCls = text[0];
    }
    // The reader takes the grammar from its bracket; the class letter
    // stands in front of it.
    re_get_wgram(1, text + 1, w, static_cast<unsigned char>(curCls));
    w->state = zq::kStateGrammarRead;
    const char* close = std::strchr(text, ']');
    // French finite verbs and participles take their stored forms too:
    // without them the irregular conjugation has nothing to build from. An
    // infinitive keeps its text, which the stored forms do not hold, and so
    // does a past participle when they hold none ("4").
    const bool frenchForms = w->cls == 'G' || w->cls == 'g' ||
                             (w->cls == 'V' && (Person(w) != 0 || Flags(w) != 0)) ||
                             ((w->cls == 'E' || w->cls == 'e') && close != nullptr && std::strchr(close, '4') != nullptr);
    if (close != nullptr && close[1] != '\0' &&
        (french ? frenchForms
                : curCls == 'V' || curCls == 'E' || (curCls == 'N' && Number(w) != 0 && IrregularClass(w) != 0)))
      SetTranText(w, close + 1);
    if (!french && settings != nullptr && settings->sifter != 0) StoredFormsAsAlternatives(OwnTranslation(w));
  }
  if (tail[0] != '\0') AppendTran(w, tail);
  return 1;
}

short CDeGener::DefineTranWords(in_word* head, in_word* w, short fallback, char combinationCls, short combination,
                                char) {
  if (w == nullptr) return 0;
  return DefineTargetWords(engine, settings, dic_sys, head, w, fallback, combinationCls, combination, cur_cls,
                           false);
}

short CFrGener::DefineTranWords(in_word* head, in_word* w, short fallback, char combinationCls, short combination,
                                char) {
  if (w == nullptr) return 0;
  return DefineTargetWords(engine, settings, dic_sys, head, w, fallback, combinationCls, combination, cur_cls,
                           true);
}

namespace {

// A Russian word without translation written in Latin letters, capitals kept.
void Transliterate(in_word* w) {
  if (!isruansialpha(static_cast<unsigned char>(w->text[0]))) return;
  if (w->tran != nullptr && w->tran[0] != '\0') return;
  char out[kTranBufSize] = {};
  xliteratr(out, sizeof out, w->text, 1);
  SetTranText(w, out);
  w->state = zq::kStateGrammarRead;
}

}  // namespace

// Only a name is spelt in Latin letters; any other word the dictionaries
// lack stays as written, in Cyrillic, which the writer carries into the
// output where its coding can hold it.
void CDeGener::GenerUnknownWord(in_word* w) {
  if (w == nullptr) return;
  if (static_cast<unsigned char>(w->cls) == kUnknownCapital || w->cls == '#' ||
      static_cast<unsigned char>(w->mark) == kUnknownCapital)
    Transliterate(w);
}

void CFrGener::GenerUnknownWord(in_word* w) {
  if (w == nullptr) return;
  if (static_cast<unsigned char>(w->cls) == kUnknownCapital || w->cls == '#') Transliterate(w);
}
