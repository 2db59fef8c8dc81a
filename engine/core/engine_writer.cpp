// The operation engine's output writer: a translated sentence queue back
// into target text, with its capitals, blanks, punctuation, control
// characters, alternatives and line layout.

#include <cstdio>
#include <cstring>

#include "common/char_class.h"
#include "common/char_codes.h"
#include "common/codepage.h"
#include "common/cp_literal.h"
#include "common/in_word.h"
#include "common/language.h"
#include "common/misc.h"
#include "common/translit.h"
#include "engine/core/engine.h"
#include "engine/core/output_writer.h"
#include "engine/core/source_letters.h"
#include "platform/sealed_text.h"
#include "platform/text_coding.h"

namespace {

bool Empty(const char* s) { return s == nullptr || s[0] == '\0'; }

// Appends src to dst (size bytes), cutting what does not fit.
void Append(char* dst, std::size_t size, const char* src) {
  const std::size_t n = std::strlen(dst);
  if (n + 1 >= size || src == nullptr) return;
  std::size_t m = std::strlen(src);
  if (m > size - 1 - n) m = size - 1 - n;
  std::memcpy(dst + n, src, m);
  dst[n + m] = '\0';
}

// Capitals of each side and the case map of the target.
struct CaseRules {
  const CEngine& e;
  bool intoRussian;
  // ß counts as both cases in the letter tables; it is no capital.
  bool SourceCapital(unsigned char c) const {
    return intoRussian ? isansiupper(c) && !isansilower(c) : isruansiupper(c) != 0;
  }
  bool SourceSmall(unsigned char c) const { return intoRussian ? isansilower(c) != 0 : isruansilower(c) != 0; }
  bool TargetCapital(unsigned char c) const { return intoRussian ? isruansiupper(c) : isansiupper(c); }
  char Upper(char c) const {
    const auto u = static_cast<unsigned char>(c);
    return static_cast<char>(intoRussian ? toruansiupper(u) : toansiupper(u));
  }
  int Capitals(const char* s) const {
    int n = 0;
    for (; *s != '\0'; ++s) n += SourceCapital(static_cast<unsigned char>(*s)) ? 1 : 0;
    return n;
  }
  // Capitals of a word's text; none on a word marked '=' unless its text
  // begins with a capital and its translation does not.
  int TextCapitals(const in_word* r) const {
    if (r->mark == '=' && !(SourceCapital(static_cast<unsigned char>(r->text[0])) &&
                            !TargetCapital(static_cast<unsigned char>(r->tran != nullptr ? r->tran[0] : 0))))
      return 0;
    return FirstWordCapitals(r->text);
  }
  // Capitals of the first word of a text that a dictionary phrase may have
  // joined ("New York", "Klicken Sie"): the later words' own capitals say
  // nothing of a text written in capitals.
  // A word with small letters is no word in capitals, however many it has
  // ("Frame-Periode", "AuswahlLeiste"): it counts one capital at most.
  int FirstWordCapitals(const char* s) const {
    int n = 0;
    bool small = false;
    for (; *s != '\0' && *s != ' '; ++s) {
      const auto c = static_cast<unsigned char>(*s);
      if (SourceCapital(c))
        ++n;
      else if (SourceSmall(c))
        small = true;
    }
    return small && n > 1 ? 1 : n;
  }
  void CapitalFirst(char* s) const {
    if (s != nullptr && s[0] != '\0') s[0] = Upper(s[0]);
  }
  void UpperFrom(char* s, int from) const {
    if (s == nullptr) return;
    for (int i = 0; s[i] != '\0'; ++i)
      if (i >= from) s[i] = Upper(s[i]);
  }
};

bool IsCombinationMember(const in_word* w) { return w != nullptr && (w->mark == 'w' || w->mark == 'W'); }

// An adjective of a people or a language, which Russian writes with a
// small letter wherever it stands (на французский, английского): one word
// whose ending follows -ск- or -цк-.
bool PeopleAdjective(const char* t) {
  using namespace zq::literals;
  if (t == nullptr) return false;
  std::size_t n = 0;
  while (t[n] != '\0' && isruansialpha(static_cast<unsigned char>(t[n])) != 0) ++n;
  if (t[n] != '\0') return false;
  static constexpr const char* kEndings[] = {"ий"_w1251, "ая"_w1251, "ое"_w1251, "ие"_w1251, "ого"_w1251,
                                             "ому"_w1251, "ом"_w1251, "ой"_w1251, "ую"_w1251, "их"_w1251,
                                             "им"_w1251, "ими"_w1251};
  for (const char* e : kEndings) {
    const std::size_t k = std::strlen(e);
    if (n < k + 5 || std::memcmp(t + n - k, e, k) != 0) continue;
    const char* stem = t + n - k - 2;
    if (std::memcmp(stem, "ск"_w1251, 2) == 0 || std::memcmp(stem, "цк"_w1251, 2) == 0) return true;
  }
  return false;
}

}  // namespace

void CEngine::SetAlternativesBrackets() {
  writer_.mm_open = op_->mmbeg;
  writer_.mm_open_len = static_cast<short>(strnlen(op_->mmbeg, sizeof op_->mmbeg));
  writer_.mm_close = op_->mmend;
  writer_.mm_close_len = static_cast<short>(strnlen(op_->mmend, sizeof op_->mmend));
}

short CEngine::BreakLine(char* out, short pos, short n, short lineMode) {
  writer_.broke = false;
  zq::SentenceLayout& l = layout_;
  if (op_->FormatOut == 0 || l.multi_line == 0) return pos;
  if (lineMode == 0 || l.line_slots == nullptr || l.sent_lines <= 0) {
    l.layout_column = static_cast<short>(l.layout_column + n);
    return pos;
  }
  const int lines = l.sent_lines;
  const int line = l.layout_line < 0 ? 0 : l.layout_line >= lines ? lines - 1 : l.layout_line;
  auto slotLen = [&](int i) -> int { return i >= 0 && i < lines ? l.line_slots[i].length : 0; };
  int width;
  if (l.held_rest == 0) {
    if (line == 0 && lines == 1)
      width = slotLen(0) > op_->r_margin ? slotLen(0) : op_->r_margin;
    else if (line == lines - 1)
      width = slotLen(line - 1);
    else
      width = slotLen(line);
  } else if (line == 0 || line == lines - 1) {
    width = l.first_line_len;
    if (line == 0 && lines == 1 && op_->r_margin > width) width = op_->r_margin;
  } else {
    width = slotLen(line);
  }
  if (width < 1 || l.layout_column + n <= width) {
    l.layout_column = static_cast<short>(l.layout_column + n);
    return pos;
  }
  l.layout_column = n;
  const char* indent = nullptr;
  int indentLen = 0;
  if (l.held_rest == 0) {
    if (l.layout_line < lines - 1) ++l.layout_line;
    if (l.layout_line < lines) {
      indent = l.line_slots[l.layout_line].text;
      indentLen = l.line_slots[l.layout_line].indent;
    }
  } else {
    if (lines > 1 && l.layout_line < lines - 2) ++l.layout_line;
    if (l.layout_line <= 1) {
      indent = l.indent_buf;
      indentLen = l.indent_len;
    } else {
      indent = l.line_slots[l.layout_line].text;
      indentLen = l.line_slots[l.layout_line].indent;
    }
  }
  const auto room = static_cast<int>(writer_.out_size) - 1 - pos;
  if (room < 2) return pos;
  out[pos++] = '\r';
  out[pos++] = '\n';
  if (indent != nullptr && indentLen > 0) {
    if (indentLen > room - 2) indentLen = room - 2;
    std::memcpy(out + pos, indent, static_cast<std::size_t>(indentLen));
    pos = static_cast<short>(pos + indentLen);
    l.layout_column = static_cast<short>(l.layout_column + indentLen);
  }
  out[pos] = '\0';
  writer_.broke = true;
  return pos;
}

namespace {

// Copies n bytes of text to out at pos, cutting what the output cannot hold.
short CopyOut(zq::WriterState& w, char* out, short pos, const char* text, std::size_t n) {
  const std::size_t room = w.out_size > static_cast<std::size_t>(pos) + 1 ? w.out_size - pos - 1 : 0;
  if (n > room) {
    n = room;
    w.out_cut = true;
  }
  std::memcpy(out + pos, text, n);
  pos = static_cast<short>(pos + n);
  out[pos] = '\0';
  w.out_pos = pos;
  return pos;
}

short Length16(const char* text, short len) {
  const std::size_t n = len < 0 ? std::strlen(text) : static_cast<std::size_t>(len);
  return static_cast<short>(n > 0x7FFF ? 0x7FFF : n);
}

}  // namespace

short CEngine::PutText(char* out, const char* text, short pos, short len, short lineMode) {
  if (out == nullptr || text == nullptr || pos < 0) return pos;
  const short n = Length16(text, len);
  pos = BreakLine(out, pos, n, lineMode);
  return CopyOut(writer_, out, pos, text, static_cast<std::size_t>(n));
}

short CEngine::PutBlank(char* out, short pos) {
  if (out == nullptr || pos <= 0) return pos;
  const short at = BreakLine(out, pos, 1, 1);
  if (writer_.broke) {
    --layout_.layout_column;  // a blank is never written at the start of a line
    return at;
  }
  return CopyOut(writer_, out, at, " ", 1);
}

short CEngine::PutWord(in_word* r, char* out, const char* text, short pos, short len, short lineMode) {
  if (out == nullptr || text == nullptr || pos < 0) return pos;
  const char c = r->text[0];
  if (c == '(' || c == ')' || c == '[' || c == ']') lineMode = 0;
  if (const in_word* next = next_word(r)) {
    if (next->subkind == 0 &&
        ((next->tran != nullptr && next->tran[0] == ',') || next->text[0] == ')' || next->text[0] == ']'))
      lineMode = 0;
  }
  const short n = Length16(text, len);
  const short start = BreakLine(out, pos, n, lineMode);
  pos = CopyOut(writer_, out, start, text, static_cast<std::size_t>(n));
  AddWordFormat(r, start, static_cast<short>(pos - start));
  return pos;
}

void CEngine::ToHtml(char* text, std::size_t size) {
  if (text == nullptr || op_->OutCodingType != 6 || zq::AsciiEqualNoCase(op_->Language, "ENRU") ||
      zq::AsciiEqualNoCase(op_->Language, "RUEN"))
    return;
  char html[zq::kWordBufSize * 6];
  std::size_t n = strnlen(text, size);
  if (n >= zq::kWordBufSize) n = zq::kWordBufSize - 1;
  char source[zq::kWordBufSize];
  std::memcpy(source, text, n);
  source[n] = '\0';
  stransitohtml(source, html, sizeof html);
  strncpy0(text, html, static_cast<unsigned>(size));
}

char* CEngine::Transliterate(const char* source, char* target, short flag, std::size_t targetSize) {
  if (source == nullptr || target == nullptr || targetSize == 0) return target;
  // Every pair has Russian on one side, so there is always a scheme.
  char pair[5] = {};
  std::memcpy(pair, op_->Language, 4);
  strtransliterate(source, target, targetSize, pair, flag);
  return target;
}

namespace {

// Whether a blank goes before word `r` after record `p`: a word glued to
// what precedes it has a subkind; the first part of a word split at a slash
// (input/output) carries the split's mark instead and stands where the
// whole word stood; the rest of a split word follows its mark with no blank,
// and with one when the translation moved it away (disc of the ray: Blu-ray).
// Whether a word holds a Cyrillic letter (its text is Windows-1251).
bool HasRussianLetter(const char* word) {
  for (const char* c = word; *c != '\0'; ++c) {
    const auto b = static_cast<unsigned char>(*c);
    if (b >= 0x80 && isruansialpha(b) != 0) return true;
  }
  return false;
}

bool BlankBefore(const in_word* r, const in_word* p) {
  if (r->subkind == zq::kSubSplitMark)
    return p == nullptr || p->kind != zq::kDelimKind ||
           (p->subkind != zq::kSubSplitSlash && p->subkind != zq::kSubSplitMark);
  return r->subkind == 0 || r->subkind == zq::kSubSplitSlash;
}

}  // namespace

void CEngine::WriteSentence(QUE* q, char* out, short mode, std::size_t outSize) {
  writer_.out_pos = 0;
  writer_.out_cut = false;
  writer_.out_size = outSize;
  badSentence_ = 0;
  if (out == nullptr || outSize == 0) return;
  out[0] = '\0';
  if (q == nullptr || first_word(q) == nullptr) return;
  writer_.cap_count = 0;
  writer_.first_word = 1;
  writer_.first_caps = first_word(q)->caps;
  writer_.source_first = nullptr;
  for (const in_word* r = first_word(q); r != nullptr; r = next_word(r))
    if (r->kind == zq::kWordKind && r->text[0] != '\0' &&
        (writer_.source_first == nullptr || r->pos < writer_.source_first->pos))
      writer_.source_first = r;
  // An opening word no dictionary knows (XML, USB) is a name in capitals,
  // not a sentence written in them.
  if (writer_.first_caps > 1 && writer_.source_first != nullptr && writer_.source_first->state < zq::kStateFound)
    writer_.first_caps = 1;
  WriteWords(q, out, mode);
}

namespace {

// Cleans a word-combination alternative ("W" and its markup) for the text.
void CleanCombination(const char* t, char* out, std::size_t size, bool intoRussian) {
  std::size_t n = 0;
  auto put = [&](char c) {
    if (n + 1 < size) out[n++] = c;
  };
  for (++t; *t != '\0'; ++t) {
    const auto c = static_cast<unsigned char>(*t);
    if (c == '#' || c == '{') {
      const char close = c == '#' ? '#' : '}';
      put(' ');
      for (++t; *t != '\0' && *t != close; ++t) put(*t);
      break;
    }
    put((intoRussian ? _isalpha(c) : _isupper(c)) ? ' ' : *t);
  }
  out[n] = '\0';
  if (out[0] == ' ') std::memmove(out, out + 1, n);
}

}  // namespace

void CEngine::WriteWords(QUE* q, char* out, short mode) {
  if (q == nullptr) return;
  const bool intoRussian = zq_locl_is_ru_language(op_->Language) == 0;
  char pair[5] = {};
  std::memcpy(pair, op_->Language, 4);
  const bool latinIntoRussian = intoRussian && (zq_locl_is_de_language(pair) != 0 || zq_locl_is_fr_language(pair) != 0);
  in_word* p = first_word(q);
  for (in_word* r = first_word(q); r != nullptr; p = r, r = next_word(r)) {
    WriteWords(&r->before, out, mode);
    short& pos = writer_.out_pos;
    if (r->ctl_before[0] != '\0') {
      pos = PutText(out, r->ctl_before, pos, -1, 0);
      r->ctl_before[0] = '\0';
    }
    if (r->kind == zq::kDelimKind) {
      writer_.dlm_buf[0] = r->text[0];
      writer_.dlm_buf[1] = '\0';
      // A German or French sign goes into the Russian text as the sign it
      // is (the euro sign has another byte in Windows-1251; the pound sign
      // none), not as the Cyrillic letter its byte reads as there.
      char sign[16];
      const char* dlm = writer_.dlm_buf;
      if (latinIntoRussian && static_cast<unsigned char>(r->text[0]) >= 0x80) {
        platform::CharInCodePage(static_cast<unsigned char>(r->text[0]), 1252, 1251, sign);
        dlm = sign;
      } else if (!intoRussian && TargetCodePage() == 1252 && static_cast<unsigned char>(r->text[0]) >= 0x80) {
        // And the other way: a Russian sign in a German or French text (the
        // number sign's byte is a superscript one there; those languages
        // write n° and Nr. for it).
        const auto b = static_cast<unsigned char>(r->text[0]);
        if (b == zq::cp1251(U'№'))
          std::snprintf(sign, sizeof sign, "%s", zq_locl_is_fr_language(pair + 2) != 0 ? zq::W1252<"n°">.data() : "Nr.");
        else
          platform::CharInCodePage(b, 1251, 1252, sign);
        dlm = sign;
      }
      // French sets a blank before : ; ! and ?, Russian none (Erreur :
      // Ошибка:).
      const bool frenchBlank = latinIntoRussian && zq_locl_is_fr_language(pair) != 0 &&
                               std::strchr(":;!?", r->text[0]) != nullptr && r->text[0] != '\0';
      if (r->subkind == zq::kSubBlank && !frenchBlank) {
        pos = PutBlank(out, pos);
        pos = PutWord(r, out, dlm, pos, -1, 1);
      } else if (r->subkind != zq::kSubBound && r->subkind != zq::kSubHidden && r->subkind != zq::kSubHidden2) {
        pos = PutWord(r, out, dlm, pos, -1, 1);
      }
      if (r->mark != 0) {
        in_word* next = next_word(r);
        if (next != nullptr && first_word(&next->before) != nullptr) next = first_word(&next->before);
        if (next != nullptr && next->kind == zq::kWordKind) next->subkind = zq::kSubBlank;
      }
    } else {
      const bool hasTran = !Empty(r->tran) || r->prefix_tran[0] != '\0';
      if (r->cls != '?' && hasTran) ApplyCapitals(r, p, intoRussian);
      const short before = writer_.out_pos;
      WriteWord(r, p, out, mode, intoRussian, pair);
      // A word written as it stands (a name, a word no dictionary knows)
      // opens the sentence all the same: the words after it are no first
      // words and keep their own small letters.
      if (writer_.out_pos != before) writer_.first_word = 0;
    }
    if (r->ctl_after[0] != '\0') {
      pos = PutText(out, r->ctl_after, pos, -1, 0);
      r->ctl_after[0] = '\0';
    }
    WriteWords(&r->after, out, mode);
  }
}

void CEngine::ApplyCapitals(in_word* r, const in_word* p, bool intoRussian) {
  const CaseRules cr{*this, intoRussian};
  zq::WriterState& w = writer_;
  char* tran = r->tran;
  const auto first = [](const char* s) { return static_cast<unsigned char>(s != nullptr ? s[0] : 0); };
  if (IsCombinationMember(r) && IsCombinationMember(p)) {
    // A later part of a translation split over several words ("панели
    // инструментов") is a name's part only when a later source word had its
    // own capital ("New York"); the sentence's capital stays on the first.
    // German writes every noun with one, so there only capitals count.
    const bool german = intoRussian && zq_locl_is_de_language(op_->Language);
    const auto laterWordCapital = [&](const char* s) {
      for (const char* b = std::strchr(s, ' '); b != nullptr; b = std::strchr(b + 1, ' '))
        if (cr.SourceCapital(static_cast<unsigned char>(b[1]))) return true;
      return false;
    };
    if ((cr.TargetCapital(first(p->tran)) && (w.cap_count > 1 || (!german && laterWordCapital(p->text)))) ||
        cr.SourceCapital(first(r->text))) {
      cr.CapitalFirst(tran);
      if (w.cap_count > 1) cr.UpperFrom(tran, 1);
    }
    return;
  }
  if (w.first_word == 0 || w.first_caps == 0) {
    // A German noun is written with a capital whatever it names; only a
    // name keeps its capital in the translation. So is a phrase that a noun
    // opens ("Datei speichern": сохранить файл); the polite Sie keeps its.
    const auto germanNoun = [&] {
      return w.cap_count < 2 && intoRussian && zq_locl_is_de_language(op_->Language) && r->cls != 'R' &&
             static_cast<unsigned char>(r->cls) != zq::kClsUnknownCapital &&
             (r->src_gram.w[zq::kGrProperNoun.word] & zq::kGrProperNoun.mask()) == 0 &&
             (r->sem.w & ((1u << 9) | zq::kSemGeography)) == 0;
    };
    // The source's first word moved into the sentence: its capital was the
    // sentence's, unless it names something.
    const auto movedOpening = [&] {
      return r == w.source_first && w.first_word == 0 && cr.TextCapitals(r) < 2 &&
             static_cast<unsigned char>(r->cls) != zq::kClsUnknownCapital &&
             (r->src_gram.w[zq::kGrProperNoun.word] & zq::kGrProperNoun.mask()) == 0 &&
             (r->sem.w & ((1u << 9) | zq::kSemGeography)) == 0;
    };
    // English writes "I" with a capital wherever it stands; Russian я not.
    const auto englishI = [&] {
      return intoRussian && zq_locl_is_en_language(op_->Language) != 0 && std::strcmp(r->text, "I") == 0 &&
             w.first_caps < 2;
    };
    if (r->prefix_tran[0] != '\0') {
      w.cap_count = static_cast<short>(cr.Capitals(r->prefix));
      if (cr.SourceCapital(first(r->prefix)) && !germanNoun() && !movedOpening()) cr.CapitalFirst(r->prefix_tran);
      if (w.cap_count > 1) cr.UpperFrom(r->prefix_tran, 1);
    }
    w.cap_count = static_cast<short>(cr.TextCapitals(r));
    const bool peopleAdjective = cr.intoRussian && r->cls == 'A' && w.cap_count < 2 && PeopleAdjective(tran);
    if (cr.SourceCapital(first(r->text)) && !germanNoun() && !movedOpening() && !englishI() && !peopleAdjective)
      cr.CapitalFirst(tran);
    if (w.cap_count > 1) cr.UpperFrom(tran, 1);
    return;
  }
  w.first_word = 0;
  if (r->prefix_tran[0] != '\0') {
    const int caps = cr.Capitals(r->prefix);
    w.cap_count = static_cast<short>(caps > w.first_caps ? caps : w.first_caps);
    if (w.cap_count < 2)
      cr.CapitalFirst(r->prefix_tran);
    else
      cr.UpperFrom(r->prefix_tran, 0);
  }
  const int caps = cr.TextCapitals(r);
  w.cap_count = static_cast<short>(r->mark == '=' && caps == 0 ? 0 : caps > w.first_caps ? caps : w.first_caps);
  if (tran == nullptr) return;
  // The auxiliary in front ("был ") took the sentence's capital already.
  if (w.cap_count < 2 && cr.TargetCapital(first(r->prefix_tran))) return;
  if (w.cap_count < 2) {
    char* t = tran;
    if (*t == ',') ++t;
    if (*t == ' ') ++t;
    cr.CapitalFirst(t);
  } else {
    cr.UpperFrom(tran, 0);
  }
}

void CEngine::WriteWord(in_word* r, const in_word* p, char* out, short mode, bool intoRussian, const char* pair) {
  short& pos = writer_.out_pos;
  char* wb = writer_.word_buf;
  const std::size_t wbSize = sizeof writer_.word_buf;
  const char* tran = r->tran != nullptr ? r->tran : "";
  const auto t0 = static_cast<unsigned char>(tran[0]);
  // Out of Russian a translation may begin with a letter of the target's
  // own (é, ä) at a byte that Windows-1251 gives a Cyrillic letter: the
  // target half of the pair says which.
  const bool untranslated =
      r->state < zq::kStateFound ||
      (intoRussian ? _isalpha(t0) != 0 : isruansialpha(t0) != 0 && zq_codr_is_spec_char(t0, pair + 2) == 0);
  const auto cls = static_cast<unsigned char>(r->cls);
  if (untranslated) {
    if (cls != 'H' && cls != '#' && r->text[0] != '_') {
      ++op_->bad_words;
      badSentence_ = 1;
    }
    if (BlankBefore(r, p)) pos = PutBlank(out, pos);
    wb[0] = '\0';
    if (cls == '#' && std::strchr(r->prefix_tran, '-') != nullptr)
      Append(wb, wbSize, r->prefix_tran);
    else if (r->prefix_tran[0] != '\0')
      Append(wb, wbSize, r->prefix);
    std::size_t textLen = strnlen(r->text, sizeof r->text);
    if (intoRussian && cls == '#') {
      // The possessive ending has no Russian counterpart.
      const char* ap = static_cast<const char*>(std::memchr(r->text, '\'', textLen));
      for (const char* x = ap; x != nullptr; x = static_cast<const char*>(std::memchr(x + 1, '\'', textLen - (x + 1 - r->text))))
        ap = x;
      if (ap != nullptr && (ap[1] == 's' || ap[1] == 'S')) textLen = static_cast<std::size_t>(ap - r->text);
    }
    const std::size_t have = std::strlen(wb);
    if (have + textLen >= wbSize) textLen = wbSize - 1 - have;
    std::memcpy(wb + have, r->text, textLen);
    wb[have + textLen] = '\0';
    // A sealed word (one the code page could not write) is written as it
    // stands: the edge that sealed it opens it again.
    bool translit = op_->Translit != 0 && !platform::IsSeal(wb) &&
                    (cls == '?' || cls == '#' || cls == zq::kClsUnknownCapital || r->state == zq::kStateLookAgain);
    if (!intoRussian && !translit && TargetCodePage() == 1252 && HasRussianLetter(wb)) {
      // A Russian word in a German or French sentence stays as written
      // where the output coding carries Cyrillic; where it cannot, it is
      // spelt in Latin letters rather than as the Latin letters that share
      // its bytes.
      char kept[sizeof writer_.word_buf];
      if (zq::KeepSourceLetters(wb, op_->OutCoding, op_->OutCodingType, kept, sizeof kept, 1251)) {
        strncpy0(r->tran_buf, wb, sizeof r->tran_buf);
        pos = PutWord(r, out, kept, pos, -1, 1);
        return;
      }
      translit = true;
    }
    if (intoRussian && (zq_locl_is_de_language(pair) != 0 || zq_locl_is_fr_language(pair) != 0)) {
      // The source word is Windows-1252: its accented letters would read as
      // Cyrillic ones in the Russian text. They go out as the output coding
      // carries them, else as their plain letters.
      char plain[sizeof writer_.word_buf];
      if (translit || !zq::KeepSourceLetters(wb, op_->OutCoding, op_->OutCodingType, plain, sizeof plain))
        zq_codr_plain_latin(wb, plain, sizeof plain, pair);
      strncpy0(wb, plain, wbSize - 1);
    }
    if (!translit) {
      if (IsWordRuLanguage(wb, pair) <= 0) ToHtml(wb, wbSize);
      strncpy0(r->tran_buf, wb, sizeof r->tran_buf);
      pos = PutWord(r, out, wb, pos, -1, 1);
    } else {
      Transliterate(wb, r->tran_buf, 1, sizeof r->tran_buf);
      pos = PutWord(r, out, r->tran_buf, pos, -1, 1);
    }
    return;
  }
  if (tran[0] == '\0') {
    DropCoveredFormatting(r);
    return;
  }
  if (BlankBefore(r, p) && tran[0] != ',' && tran[0] != ':') pos = PutBlank(out, pos);
  wb[0] = '\0';
  Append(wb, wbSize, r->prefix_tran);
  const char* t = tran;
  if (t[0] == ',' && p != nullptr && p->kind == zq::kDelimKind) {
    if (p->cls == ',') {
      ++t;
    } else if (p->subkind == zq::kSubBound || p->cls == '(') {
      ++t;
      if (*t == ' ') ++t;
    }
  }
  Append(wb, wbSize, t);
  if (!intoRussian) ToHtml(wb, wbSize);
  pos = PutWord(r, out, wb, pos, -1, 1);

  const bool wantAlternatives = (mode == 0 || op_->PostEdit != 0) &&
                                (op_->MultiLex != 0 || op_->multi_all != 0 || op_->sifter != 0) &&
                                (r->alt_next != nullptr || r->alt_text != nullptr);
  if (!wantAlternatives) return;
  badSentence_ = 1;
  const CaseRules cr{*this, intoRussian};
  pos = PutText(out, writer_.mm_open, pos, writer_.mm_open_len, 2);
  bool firstAlt = true;
  auto writeAlternative = [&](const char* at) {
    char alt[kTranBufSize];
    if (at[0] == 'W')
      CleanCombination(at, alt, sizeof alt, intoRussian);
    else
      strncpy0(alt, at, sizeof alt);
    if (alt[0] == '\0') return;
    if (cr.TargetCapital(t0)) cr.CapitalFirst(alt);
    if (t0 != 0 && cr.TargetCapital(static_cast<unsigned char>(tran[1]))) cr.UpperFrom(alt, 1);
    if (!firstAlt && pos > 0 && out[pos - 1] != ';') pos = PutText(out, ";", pos, 1, 0);
    wb[0] = '\0';
    Append(wb, wbSize, r->prefix_tran);
    Append(wb, wbSize, alt);
    if (!intoRussian) ToHtml(wb, wbSize);
    pos = PutText(out, wb, pos, -1, 2);
    firstAlt = false;
  };
  if (r->alt_next == nullptr) writeAlternative(r->alt_text);
  for (const in_word* a = r->alt_next; a != nullptr; a = a->alt_next) writeAlternative(a->tran != nullptr ? a->tran : "");
  pos = PutText(out, writer_.mm_close, pos, writer_.mm_close_len, 0);
}
