// The English generator's first step: the class-tagged variant of each word,
// and the English word's stored irregular forms.
//
// The translation field of a Russian entry lists English variants, each
// behind its class: an ASCII capital or '#' ("Nhouse Vhouse"); lower-case
// letters belong to the text, so a variant ends at the next capital, '#' or
// '\' outside braces and brackets. A "W" in front of the class marks a word
// combination; a 'W' inside a text makes it run to its '/'.
//
// An English word keeps its irregular forms behind digits after its base
// form, as the English grammar dictionary gives them: "go1went2gone" (1
// simple past, 2 past participle, 3 third person or plural, 4 "ing" form;
// "12made" one form for both). The form builder (en_word_forms.cpp) takes a
// form from its slot and cuts the translation at its first digit.

#include <cstring>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/en_ru_gram.h"
#include "common/graminfo.h"
#include "common/misc_heap.h"
#include "common/misc_text.h"
#include "common/translit.h"
#include "common/word_queue.h"
#include "dictionary/dic_sys.h"
#include "dictionary/dic_word_char.h"
#include "engine/core/engine.h"
#include "engine/generation/gener_text.h"
#include "engine/generation/generator_base.h"
#include "engine/generation/ru_gener_bits.h"

using namespace zq::literals;
using namespace zq::gen;

namespace {

constexpr unsigned char kUnknownCapital = "Й"_c1251;
// An entry of the English grammar dictionary, copied out of the library's buffer.
constexpr std::size_t kEntrySize = 2049;

bool IsCapital(char c) { return _isupper(static_cast<unsigned char>(c)) != 0; }
bool IsClassMark(char c) { return c == '#' || IsCapital(c); }

// Where the text of a variant that starts at p ends: at an ASCII capital
// or '#' that starts the next variant, or at '\'; braces and brackets are
// passed over whole. A 'W' inside the text runs to the next '/' and ends
// just after it.
const char* VariantEnd(const char* p) {
  while (*p != '\0') {
    const auto c = static_cast<unsigned char>(*p);
    if (c == '{' || c == '[') {
      const char* close = std::strchr(p, c == '{' ? '}' : ']');
      p = close != nullptr ? close + 1 : p + std::strlen(p);
      continue;
    }
    if (c == 'W') {
      const char* slash = std::strchr(p, '/');
      return slash != nullptr ? slash + 1 : p + std::strlen(p);
    }
    if (IsClassMark(*p) || c == '\\') return p;
    ++p;
  }
  return p;
}

// Whether the text holds a ';' outside braces.
bool HasMeaningOutsideBraces(const char* t) {
  int depth = 0;
  for (; *t != '\0'; ++t) {
    if (*t == '{') ++depth;
    if (*t == '}' && depth > 0) --depth;
    if (*t == ';' && depth == 0) return true;
  }
  return false;
}

void FreeChoiceTexts(in_word* w) {
  for (int i = 0; i < kChoiceAlloc; ++i) {
    release_word_block(w->choices[i].text);
    w->choices[i] = in_choice{};
  }
}

}  // namespace

short CEnGener::IsGenerAlternatives() { return 1; }

short CEnGener::SelectVariant(in_word* w, short) {
  // A Russian plural noun ('n') takes the noun's variant.
  cur_cls = GenCls(w) == 'n' ? 'N' : xv_syn(GenCls(w));
  char* field = OwnTranslation(w);
  if (w->choices == nullptr) {
    w->choices = static_cast<in_choice*>(new_word_block(kChoiceAlloc * sizeof(in_choice)));
    if (w->choices == nullptr) return 1;
  } else {
    FreeChoiceTexts(w);
  }
  const char* p = field;
  for (int i = 0; i < kChoiceCount && *p != '\0' && *p != '\\'; ++i) {
    in_choice& r = w->choices[i];
    const char* start = p;
    if (*p == 'W' && IsClassMark(p[1])) {
      r.kind = kChoiceKindCombination;
      ++p;
    }
    if (IsClassMark(*p)) {
      r.cls = *p++;
      if (*p == '.') ++p;
    }
    const char* end = VariantEnd(p);
    std::size_t n = static_cast<std::size_t>(end - p);
    if (n > 0 && (p[n - 1] == ';' || p[n - 1] == ' ' || p[n - 1] == '/')) --n;
    r.text = static_cast<char*>(new_word_block(n + 1));
    if (r.text != nullptr) {
      std::memcpy(r.text, p, n);
      r.text[n] = '\0';
      r.used = 1;
    }
    p = end == start ? end + 1 : end;
  }

  int chosen = -1;
  for (int i = 0; i < kChoiceCount; ++i) {
    if (w->choices[i].used && w->choices[i].cls == cur_cls) {
      chosen = i;
      break;
    }
  }
  if (chosen < 0) {
    chosen = 0;
    w->choices[0].cls = cur_cls;
    w->sel_flag |= 1;
  }
  in_choice& r = w->choices[chosen];
  w->variant = static_cast<unsigned char>(chosen);
  if (r.text != nullptr) SetTranText(w, r.text);
  w->sel_info = r.value;
  if (r.kind == kChoiceKindCombination) w->sel_flag |= 2;
  if (settings != nullptr && settings->auto_lex != 0 && r.text != nullptr && HasMeaningOutsideBraces(r.text))
    w->variant_flag = 1;
  return 1;
}

const char* CEnGener::FindEnglish(const char* key) {
  auto* sys = static_cast<CDicSys*>(dic_sys);
  if (sys == nullptr || key == nullptr || key[0] == '\0') return nullptr;
  DicSetCurrent(sys, kDicChainOther, 0);
  return DicQueFind(sys, kDicChainOther, key, 1, 0);
}

short CEnGener::DefineTranWords(in_word* head, in_word* w, short, char combinationCls, short combination, char) {
  if (w == nullptr) return 0;
  cur_cls = GenCls(w) == 'n' ? 'N' : GenCls(w);
  if (head == w && (OwnTranslation(w)[0] == 'W' || combinationCls == 'W' || combination)) {
    cur_cls = GetTranWcRu(engine, w, w);
    if (cur_cls == 0) return 0;
  }
  if (w->cls != '#') w->state = zq::kStateSettled;

  // Which words carry stored forms. Past verbs and participles take their
  // simple past and participle; the present verbs (has, does), "ing" forms
  // (dying) and nouns (children) have stored forms too, so every verb and
  // noun is looked up.
  bool lookup = false;
  switch (cur_cls) {
    case '#':
      if (Gender(w) == 0) Gender(w) = 1;
      Person(w) = 3;
      break;
    case 'A':
      lookup = w->entry_cls == 'E';
      break;
    case 'E':
    case 'F':
    case 'G':
    case 'V':
    case 'e':
    case 'v':
    case 'N':
    case 'z':
      lookup = true;
      break;
    default:
      break;
  }
  cur_cls = GenCls(w);
  if (cur_cls == 'n') cur_cls = 'N';
  if (cur_cls == 'G' || cur_cls == 'F' || cur_cls == 'E' || cur_cls == 'e' || (cur_cls == 'A' && w->entry_cls == 'E'))
    cur_cls = 'V';
  if (cur_cls == 'z') cur_cls = 'N';

  char* t = OwnTranslation(w);
  if (char* open = std::strchr(t, '[')) {
    char grammar[kTranBufSize];
    strncpy0(grammar, open, kTranBufMax);
    *open = '\0';
    w->state = zq::kStateGrammarRead;
    re_get_wgram(1, grammar, w, static_cast<unsigned char>(cur_cls));
    return 1;
  }
  // The paradigm the Russian word brought (a number of the Russian kernel,
  // or none for a word it does not inflect) tells nothing about the English
  // word, which inflects all the same: only an English entry gives one (3,
  // no doubled consonant).
  w->paradigm = 0;
  if (!lookup || (cur_cls != 'V' && cur_cls != 'N')) return 1;

  // The tail of a phrasal verb or of a noun phrase is set aside: the key,
  // and the forms, belong to the first word.
  char tail[kTranBufSize] = {};
  if (char* blank = EnTailBlank(t, cur_cls)) {
    CutTailAt(blank, tail);
    // The form builder finds the tail again by the entry's class.
    w->entry_cls2 = cur_cls;
  }
  const std::size_t n = std::strlen(t);
  if (n > 0 && n + 2 <= static_cast<std::size_t>(kTranBufMax) && zq_dict_is_valid_en_word_begin(t)) {
    t[n] = '*';
    t[n + 1] = cur_cls;
    t[n + 2] = '\0';
    const char* found = FindEnglish(t);
    t[n] = '\0';
    char entry[kEntrySize];
    if (found != nullptr) strncpy0(entry, found, kEntrySize - 1);
    char* star = found != nullptr ? std::strrchr(entry, '*') : nullptr;
    if (star != nullptr && star[1] != '\0' && star[2] == '[') {
      w->entry_cls2 = star[1];
      cur_cls = star[1];
      w->state = zq::kStateGrammarRead;
      // Appends the entry's forms to the translation (go -> go1went2gone).
      re_get_wgram(1, star + 2, w, static_cast<unsigned char>(cur_cls));
      // The reader leaves an "ing" form's paradigm alone; the entry's own
      // says whether the word doubles its consonant.
      w->paradigm = zq::GrGet(w->src_gram, zq::kGrParaNumber);
    }
  }
  if (tail[0] != '\0') AppendTran(w, tail);
  return 1;
}

void CEnGener::GenerUnknownWord(in_word* w) {
  const auto cls = static_cast<unsigned char>(w->cls);
  if (cls != kUnknownCapital && cls != '#') return;
  if (!isruansialpha(static_cast<unsigned char>(w->text[0]))) return;
  if (w->tran != nullptr && w->tran[0] != '\0') return;
  xliteratr(w->tran_buf, sizeof w->tran_buf, w->text, 1);
  w->tran = w->tran_buf;
  w->state = zq::kStateGrammarRead;
}
