// The operation engine's sentence lexer: sentence ends, tokens, word parts
// and their classes.

#include <cstring>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/in_word.h"
#include "common/char_codes.h"
#include "common/translit.h"
#include "common/word_queue.h"
#include "engine/core/engine.h"
#include "engine/core/sentence_lexer.h"

using namespace zq::literals;

namespace zq {

namespace {

constexpr unsigned char kEllipsis = "…"_c1251;
constexpr unsigned char kNoBreakSpace = 0xA0;

bool IsWhite(unsigned char c) { return _isspace(c) || c == kNoBreakSpace; }
bool IsControlMark(unsigned char c) { return c == 0x02 || c == 0x1F; }
bool IsEndChar(unsigned char c) {
  return c == '.' || c == '?' || c == '!' || c == ':' || c == ';' || c == kEllipsis;
}
bool IsTokenDelimiter(unsigned char c) {
  return c == ' ' || c == '\r' || c == '\n' || c == '\t' || c == 0x0C || c == 0x0B || c == kNoBreakSpace;
}

// Appends characters to the end mark, bounded by its buffer.
struct Marker {
  char* out;
  std::size_t n = 0;
  void Add(char c) {
    if (out != nullptr && n + 1 < kSentenceMarkerSize) out[n++] = c, out[n] = '\0';
  }
  // CR (with the LF after it) or LF at p; the characters taken.
  std::size_t AddLineEnd(const char* p) {
    if (p[0] == '\r') {
      Add('\r');
      if (p[1] == '\n') return Add('\n'), 2;
      return 1;
    }
    if (p[0] == '\n') return Add('\n'), 1;
    return 0;
  }
};

}  // namespace

}  // namespace zq

using zq::IsControlMark;
using zq::IsWhite;

namespace {

void PresetUntranslated(in_word* w) {
  w->agr[zq::kAgrPerson] = 3;
  w->agr[zq::kAgrGender] = 1;
}

// Appends a word of class cls with the text (len bytes). A text longer than a
// record holds is kept whole, as untranslated pieces glued to each other;
// finish(record, offset of its piece) completes each record. The last record,
// or null when memory runs out.
template <class Finish>
in_word* EnqueueWordText(QUE* q, char cls, const char* text, std::size_t len, Finish finish) {
  in_word* w = nullptr;
  std::size_t done = 0;
  do {
    const std::size_t n = len - done < zq::kLexPieceMax ? len - done : zq::kLexPieceMax;
    char piece[zq::kLexPieceMax + 1];
    std::memcpy(piece, text + done, n);
    piece[n] = '\0';
    w = enque_word(q, len > zq::kLexPieceMax ? '#' : cls, piece);
    if (w == nullptr) return nullptr;
    if (done != 0) w->subkind = zq::kSubBlank;
    finish(w, done);
    if (w->cls == '#') PresetUntranslated(w);
    done += n;
  } while (done < len);
  return w;
}

}  // namespace

namespace {

// The tests of the sentence-end search, over the operation's languages.
struct EndTests {
  const CEngine& e;
  const char* text;

  bool StartsSentence(const char* p) const {
    while (IsWhite(static_cast<unsigned char>(*p))) ++p;
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c == '\0') return false;
    return e.IsSourceUpper(c) || e.IsTargetUpper(c) || c == '(' || c == '[' || IsSourceQmark(c) ||
           IsSourceApostrophe(c) || _isdigit(c);
  }
  bool StartsLowerWord(const char* p) const {
    while (IsWhite(static_cast<unsigned char>(*p))) ++p;
    return *p != '\0' && !StartsSentence(p);
  }
  bool IsGluedSentenceEnd(const char* c) const {
    if (c == text) return false;
    const unsigned char next = static_cast<unsigned char>(c[1]), prev = static_cast<unsigned char>(c[-1]);
    if (_isdigit(next) || _iscntrl(next) || IsSourceApostrophe(next) || !StartsSentence(c + 1)) return false;
    // A letter and its period between two others (z.B., d.h.) is no end.
    if (c[2] == '.' && e.IsSourceAlpha(next) && e.IsSourceAlpha(prev) &&
        (c - 1 == text || !e.IsSourceAlpha(static_cast<unsigned char>(c[-2]))))
      return false;
    if (QuotedPeriods(c)) return false;
    return !_isdigit(prev) && !IsWhite(prev) && !e.IsSourceUpper(prev);
  }
  // Periods alone between quotes are a name quoted (Ordner mit ».« am
  // Anfang, nicht »..« nennen), no end.
  bool QuotedPeriods(const char* c) const {
    const char* q = c;
    while (q > text && q[-1] == '.') --q;
    const char* r = c;
    while (*r == '.') ++r;
    return q > text && IsSourceQmark(static_cast<unsigned char>(q[-1])) && IsSourceQmark(static_cast<unsigned char>(*r));
  }
  bool IsAbbreviation(const char* c) const {
    if (c == text || !e.IsSourceAlpha(static_cast<unsigned char>(c[-1]))) return false;
    const char* w = c - 1;
    while (w > text && (e.IsSourceAlpha(static_cast<unsigned char>(w[-1])) || w[-1] == '.')) --w;
    if (w > text && !IsWhite(static_cast<unsigned char>(w[-1])) && !_isdigit(static_cast<unsigned char>(w[-1])))
      return false;
    const std::size_t len = static_cast<std::size_t>(c - w);
    // я is a word that closes many a Russian sentence (Он такой же, как я.),
    // no abbreviation.
    if (const auto first = static_cast<unsigned char>(*w);
        len == 1 && e.IsRuLanguage() && (first == "я"_c1251 || first == "Я"_c1251))
      return false;
    return len == 1 || zq::IsAbbreviationWord(w, len) || IsInitials(w, c);
  }
  // Single letters each with its period (z.B., d.h., e.g.): an
  // abbreviation, never a word that ends a sentence.
  static bool IsInitials(const char* w, const char* end) {
    if (end - w < 3) return false;
    for (const char* p = w; p < end; p += 2)
      if (p + 1 < end && p[1] != '.') return false;
    return true;
  }
};

}  // namespace

char* CEngine::FindSentenceEnd(char* text, char* marker) {
  if (marker != nullptr) marker[0] = '\0';
  if (text == nullptr) return nullptr;
  zq::Marker mark{marker};
  const EndTests t{*this, text};
  const char* eos = op_->EosSpace > 0 && op_->EosSpaceText[0] != '\0' ? op_->EosSpaceText : nullptr;
  // The next occurrence of the end-of-sentence space, searched again only
  // once the scan has passed it, so the search stays linear.
  char* eosAt = nullptr;
  bool eosKnown = false;
  char* p = text;
  for (;;) {
    char* c = p;
    while (*c != '\0' && !zq::IsEndChar(static_cast<unsigned char>(*c))) ++c;
    if (*c == '\0') c = nullptr;
    if (eos != nullptr) {
      if (!eosKnown || (eosAt != nullptr && eosAt < p)) {
        eosAt = std::strstr(p, eos);
        eosKnown = true;
      }
      if (eosAt != nullptr && (c == nullptr || eosAt < c)) {
        for (const char* s = eos; *s != '\0'; ++s) mark.Add(*s);
        return eosAt;
      }
    }
    if (c == nullptr) return nullptr;
    const unsigned char ch = static_cast<unsigned char>(*c);
    const unsigned char next = static_cast<unsigned char>(c[1]);
    if (ch == ':' || ch == ';') {
      if (next == '\r' || next == '\n' || next == '\0') {
        mark.Add(*c);
        mark.AddLineEnd(c + 1);
        return c;
      }
      if (ch == ';' && IsWhite(next)) {
        mark.Add(';');
        return c;
      }
      p = c + 1;
      continue;
    }
    if (ch == zq::kEllipsis) {
      mark.Add(*c);
      return c;
    }
    if (next != '\0' && !IsWhite(next)) {
      if (ch == '.' && t.QuotedPeriods(c)) {
        p = c + 1;
        continue;
      }
      const unsigned char after = static_cast<unsigned char>(c[2]);
      const bool closer = next == ')' || next == '.' || next == ']' || IsSourceQmark(next) || IsSourceApostrophe(next);
      if (closer && (after == '\0' || after == '\r' || after == '\n' || after == ')' || after == ']' || after == '.' ||
                     t.StartsSentence(c + 2))) {
        mark.Add(*c);
        mark.Add(c[1]);
        if (mark.AddLineEnd(c + 2) == 0 && (after == ')' || after == '.' || after == ']')) {
          mark.Add(c[2]);
          mark.AddLineEnd(c + 3);
        }
        return c;
      }
      if (t.IsGluedSentenceEnd(c)) {
        mark.Add(*c);
        return c;
      }
      p = c + 1;
      continue;
    }
    if (ch == '.' && (t.StartsLowerWord(c + 1) || t.IsAbbreviation(c))) {
      p = c + 1;
      continue;
    }
    mark.Add(*c);
    mark.AddLineEnd(c + 1);
    return c;
  }
}

namespace {

// One run of the lexer over a sentence.
struct LexRun {
  CEngine& e;
  zq::LexerState& st;
  QUE* q;
  const char* text;
  short count = 0;
  bool quoteOpen = false;
  bool aposOpen = false;
  bool failed = false;

  // A control character beside a token: kept for the next record, or after
  // the last one; false when both are full.
  bool KeepControl(char c) {
    std::size_t n = std::strlen(st.pending_ctl);
    if (n < zq::kLexCtlMax) {
      st.pending_ctl[n] = c;
      st.pending_ctl[n + 1] = '\0';
      return true;
    }
    in_word* last = last_word(q);
    if (last == nullptr) return false;
    n = std::strlen(last->ctl_after);
    if (n >= zq::kLexCtlMax) return false;
    last->ctl_after[n] = c;
    last->ctl_after[n + 1] = '\0';
    return true;
  }

  void Finish(in_word* r, short pos) {
    r->pos = pos;
    std::memcpy(r->ctl_before, st.pending_ctl, sizeof r->ctl_before);
    st.pending_ctl[0] = '\0';
    e.AssignFormatting(r);
  }

  in_word* Delimiter(unsigned char ch, char subkind, std::size_t offset) {
    in_word* r = enque_dlm(q, static_cast<char>(ch), subkind);
    if (r == nullptr) {
      failed = true;
      return nullptr;
    }
    Finish(r, static_cast<short>(offset));
    return r;
  }

  void Lex(std::size_t start, std::size_t len, bool endsLine, bool lastToken);
  void LexPart(const char* part, std::size_t len, short pos);
};

// Punctuation at the edge of a token. The shared table knows only the
// Russian letters among the upper half of the code page: a letter of the
// source's own there (œ of œuvre, š) is no punctuation.
bool IsEdgePunctuation(const CEngine& e, unsigned char c) { return IsSourcePunct(c) && !e.IsSourceAlpha(c); }

// Leading punctuation: every punctuation character but '.' and '_'; '#' and
// '/' before a letter begin a word.
bool OpensWithPunctuation(const CEngine& e, const unsigned char* t, std::size_t len) {
  const unsigned char c = t[0];
  if (!IsEdgePunctuation(e, c) || c == '.' || c == '_') return false;
  return !((c == '#' || c == '/') && len > 1 && e.IsSourceAlpha(t[1]));
}

void LexRun::Lex(std::size_t start, std::size_t len, bool endsLine, bool lastToken) {
  const auto* t = reinterpret_cast<const unsigned char*>(text + start);
  std::size_t a = 0;
  in_word* lastLead = nullptr;
  if (OpensWithPunctuation(e, t, len)) {
    for (;;) {
      const unsigned char ch = t[a];
      if (!(IsControlMark(ch) && KeepControl(static_cast<char>(ch)))) {
        in_word* r = Delimiter(ch, lastLead == nullptr ? zq::kSubBlank : 0, start + a);
        if (r == nullptr) return;
        if (IsSourceQmark(ch) || IsSourceApostrophe(ch)) {
          (IsSourceQmark(ch) ? quoteOpen : aposOpen) = true;
          r->cls = static_cast<char>(zq::kClsOpenQuote);
          r->entry_cls = static_cast<char>(ch);
        } else if (a == 0 && IsSourceDash(ch)) {
          r->cls = zq::kDlmDashOpen;
          r->entry_cls = static_cast<char>(ch);
        } else if (ch == '.') {
          r->cls = zq::kDlmInnerStop;
        }
        lastLead = r;
      }
      ++a;
      if (a >= len || !IsEdgePunctuation(e, t[a]) || t[a] == '_') break;
    }
  }

  // The word part ends before the trailing punctuation; a dash that ends a
  // line after a letter stays with it, as the first half of a hyphenated word.
  std::size_t z = len;
  const bool lineHyphen = endsLine && len - a >= 2 && IsSourceDash(t[len - 1]) && e.IsSourceAlpha(t[len - 2]);
  if (!lineHyphen) {
    if (len >= 2 && z > a && IsSourceApostrophe(t[0]) && IsSourceApostrophe(t[len - 1])) --z;
    while (z > a) {
      const unsigned char ch = t[z - 1];
      const bool trailing = ch == '.' ? !(z - 1 > a && e.IsSourceAlpha(t[z - 2])) : IsEdgePunctuation(e, ch) && ch != '_';
      if (!trailing) break;
      --z;
    }
  }
  if (lastLead != nullptr && z > a && !st.join_pending) lastLead->mark = ' ';

  if (z > a) {
    const char* part = text + start + a;
    const std::size_t n = z - a;
    const short pos = static_cast<short>(start + a);
    if (lineHyphen) {
      if (!st.join_pending && n < sizeof st.join) {
        std::memcpy(st.join, part, n);
        st.join_len = n;
        st.join_pos = pos;
        st.join_pending = true;
      } else if (st.join_pending && st.join_len + n < sizeof st.join) {
        std::memcpy(st.join + st.join_len, part, n);
        st.join_len += n;
      } else {
        LexPart(part, n, pos);
      }
    } else if (!st.join_pending) {
      LexPart(part, n, pos);
    } else {
      st.join_pending = false;
      if (st.join_len + n < sizeof st.join) {
        std::memcpy(st.join + st.join_len, part, n);
        st.join[st.join_len + n] = '\0';
        if (!e.IsChainWord(st.join)) {
          // The hyphen was the line's, not the word's.
          std::memmove(st.join + st.join_len - 1, st.join + st.join_len, n + 1);
          LexPart(st.join, st.join_len + n - 1, st.join_pos);
        } else {
          LexPart(st.join, st.join_len + n, st.join_pos);
        }
      } else {
        LexPart(st.join, st.join_len, st.join_pos);
        LexPart(part, n, pos);
      }
      st.join_len = 0;
    }
  }
  if (failed) return;

  for (std::size_t k = z; k < len; ++k) {
    const unsigned char ch = t[k];
    const bool last = k + 1 == len;
    if (IsControlMark(ch) && KeepControl(static_cast<char>(ch))) continue;
    // The period that closes the sentence's text is the sentence end itself.
    if (last && lastToken && ch == '.' && !(k > 0 && _isdigit(t[k - 1]))) continue;
    in_word* r = Delimiter(ch, 0, start + k);
    if (r == nullptr) return;
    if (ch == '.') {
      r->cls = zq::kDlmInnerStop;
    } else if (last && IsSourceQmark(ch)) {
      if (quoteOpen && !(k > 0 && _isdigit(t[k - 1]))) {
        r->cls = static_cast<char>(zq::kClsCloseQuote);
        r->entry_cls = static_cast<char>(ch);
        quoteOpen = false;
      }
    } else if (last && IsSourceApostrophe(ch) && aposOpen) {
      r->cls = static_cast<char>(zq::kClsCloseQuote);
      r->entry_cls = static_cast<char>(ch);
      aposOpen = false;
    }
  }
}

void LexRun::LexPart(const char* part, std::size_t len, short pos) {
  if (len < sizeof st.work) {
    std::memcpy(st.work, part, len);
    st.work[len] = '\0';
    if (e.LexWord(q, st.work, &count, pos, 0) == nullptr) failed = true;
    return;
  }
  // A part longer than the work copy is no word to look up: it is kept
  // whole, as untranslated pieces.
  if (EnqueueWordText(q, '#', part, len, [&](in_word* w, std::size_t at) { Finish(w, static_cast<short>(pos + at)); }) ==
      nullptr)
    failed = true;
}

}  // namespace

short CEngine::SentenceLexer(const char* text, QUE* q, short /*endChar: handed on, not used*/) {
  if (text == nullptr || q == nullptr) return 0;
  LexRun run{*this, lexState_, q, text};
  const std::size_t n = strnlen(text, zq::kLexTextMax);
  std::size_t i = 0;
  while (i < n && !run.failed) {
    while (i < n && zq::IsTokenDelimiter(static_cast<unsigned char>(text[i]))) ++i;
    if (i >= n) break;
    const std::size_t start = i;
    while (i < n && !zq::IsTokenDelimiter(static_cast<unsigned char>(text[i]))) ++i;
    std::size_t j = i;
    while (j < n && zq::IsTokenDelimiter(static_cast<unsigned char>(text[j])) && text[j] != '\r' && text[j] != '\n') ++j;
    const bool endsLine = i < n && (text[i] == '\r' || text[i] == '\n');
    run.Lex(start, i - start, endsLine, j >= n);
  }
  // A hyphenated first half that no second half followed keeps its hyphen.
  if (lexState_.join_pending && !run.failed) {
    lexState_.join_pending = false;
    run.LexPart(lexState_.join, lexState_.join_len, lexState_.join_pos);
  }
  lexState_.join_pending = false;
  lexState_.join_len = 0;
  return run.count;
}

namespace {

// Letter counts of a word part.
struct PartCounts {
  int main = 0, caps = 0, foreign = 0, digits = 0, other = 0;
  bool MainOnly() const { return main > 0 && foreign == 0 && digits == 0 && other == 0; }
  // The capitals the writer reads: a word with small letters is no word in
  // capitals however many it has ("Frame-Periode", "AuswahlLeiste").
  int WrittenCaps() const { return caps > 1 && caps < main ? 1 : caps; }
};

// The two alphabets of the source: its own and the other one.
struct Alphabets {
  const CEngine& e;
  bool russian;
  bool Main(unsigned char c) const { return e.IsSourceAlpha(c) != 0; }
  bool Foreign(unsigned char c) const { return russian ? _isalpha(c) != 0 : isruansialpha(c) && !Main(c); }
  // ß counts as both cases in the letter tables; it is no capital.
  bool Capital(unsigned char c) const { return Main(c) && e.IsSourceUpper(c) && !e.IsSourceLower(c); }
  void Count(unsigned char c, PartCounts& k) const {
    if (Main(c)) {
      ++k.main;
      if (Capital(c)) ++k.caps;
    } else if (Foreign(c)) {
      ++k.foreign;
    } else if (_isdigit(c)) {
      ++k.digits;
    } else if (c != '.' && !IsSourceApostrophe(c)) {
      ++k.other;
    }
  }
  PartCounts CountAll(const char* s, std::size_t n) const {
    PartCounts k;
    for (std::size_t i = 0; i < n; ++i) Count(static_cast<unsigned char>(s[i]), k);
    return k;
  }
};

char ClassOf(const PartCounts& k, bool inUpper) {
  if (k.foreign != 0 || k.other != 0 || (k.main > 0 && k.digits > 0)) return '#';
  if (inUpper && k.main > 0 && k.caps > 1) return '#';
  if (k.digits > 0 && k.main == 0) return 'H';
  return '?';
}

}  // namespace

in_word* CEngine::LexWord(QUE* q, char* token, short* count, short pos, short /*endChar*/) {
  if (q == nullptr || token == nullptr || token[0] == '\0') return nullptr;
  short dummy = 0;
  if (count == nullptr) count = &dummy;
  const Alphabets abc{*this, IsRuLanguage() != 0};
  auto finish = [&](in_word* r, short at) {
    r->pos = at;
    std::memcpy(r->ctl_before, lexState_.pending_ctl, sizeof r->ctl_before);
    lexState_.pending_ctl[0] = '\0';
    AssignFormatting(r);
  };
  auto word = [&](char cls, const char* text, short at) -> in_word* {
    return EnqueueWordText(q, cls, text, std::strlen(text),
                           [&](in_word* w, std::size_t piece) { finish(w, static_cast<short>(at + piece)); });
  };
  auto countWord = [&](in_word* w, int caps) {
    w->caps = static_cast<unsigned char>(caps > 255 ? 255 : caps);
    if (w->cls != '?') return;
    if (*count == 0 && first_word(q) != nullptr) first_word(q)->caps = w->caps;
    ++*count;
  };

  const auto c0 = static_cast<unsigned char>(token[0]);
  if (_isdigit(c0) && std::strspn(token, "0123456789.,") == std::strlen(token)) return word('H', token, pos);
  // An absolute path (/proc/net/snmp) names a file: no part of it is a word
  // to translate, so it stays whole as written.
  const bool path = c0 == '/' && std::strchr(token + 1, '/') != nullptr && IsSourceAlpha(static_cast<unsigned char>(token[1]));
  // The capitalised truth values and the null pointer are a program's
  // literals (set it to TRUE): the user types them as written.
  const bool literal = std::strcmp(token, "TRUE") == 0 || std::strcmp(token, "FALSE") == 0 || std::strcmp(token, "NULL") == 0;
  if (c0 == '.' || c0 == '#' || c0 == '_' || c0 == '?' || path || literal || IsIgnoredWord(token)) {
    in_word* w = word(c0 == '_' ? '?' : '#', token, pos);
    if (w != nullptr) {
      PresetUntranslated(w);
      countWord(w, 0);
    }
    return w;
  }

  const bool inUpper = op_->InUpper != 0;
  std::size_t n = std::strlen(token);
  std::size_t partStart = 0, i = token[0] == '/' ? 1 : 0;
  short partPos = pos;
  int partCtl = 0;
  PartCounts k;
  if (i == 1) ++k.other;
  in_word* last = nullptr;

  // Makes the part [partStart, end) a word; mixed alphabets are read as the
  // source's own where look-alike letters allow.
  auto makePart = [&](std::size_t end) -> in_word* {
    char* s = token + partStart;
    const char saved = token[end];
    token[end] = '\0';
    char cls = ClassOf(k, inUpper);
    int caps = k.WrittenCaps();
    if (cls == '#' && op_->BiMixture == 0 && k.other == 0 && k.digits == 0 && k.foreign > 0 && k.main > 0) {
      char copy[zq::kLexWorkSize];
      std::memcpy(copy, s, end - partStart + 1);
      abc.russian ? strrus(s, 0) : strlat(s, 0);
      const PartCounts after = abc.CountAll(s, end - partStart);
      if (after.foreign == 0 && after.main > 0) {
        cls = ClassOf(after, inUpper);
        caps = after.WrittenCaps();
      } else {
        std::memcpy(s, copy, end - partStart + 1);
      }
    }
    in_word* w = word(cls, s, partPos);
    token[end] = saved;
    if (w != nullptr) {
      w->ctl_count = static_cast<short>(partCtl);
      w->caps = static_cast<unsigned char>(caps > 255 ? 255 : caps);
    }
    return w;
  };

  while (i < n) {
    const auto ch = static_cast<unsigned char>(token[i]);
    if (IsControlMark(ch)) {
      std::memmove(token + i, token + i + 1, n - i);
      --n;
      ++partCtl;
      continue;
    }
    const bool dashOrSlash = IsSourceDash(ch) || ch == '/';
    // A closing bracket inside a token ends a word as an opening one begins
    // one: [Yes]/[No] holds the words Yes and No.
    const bool split = dashOrSlash || ch == '(' || ch == '[' || ch == ')' || ch == ']' ||
                       (IsSourceComma(ch) && !_isdigit(static_cast<unsigned char>(token[i + 1])));
    if (!split) {
      abc.Count(ch, k);
      ++i;
      continue;
    }
    if (dashOrSlash && k.MainOnly() && ClassOf(k, inUpper) == '?') {
      ++i;  // a hyphenated or slashed word stays one word for the finders
      continue;
    }
    const std::size_t partLen = i - partStart;
    if (partLen > 0) {
      last = makePart(i);
      if (last == nullptr) return nullptr;
    }
    in_word* d = enque_dlm(q, static_cast<char>(ch), 0);
    if (d == nullptr) return nullptr;
    d->mark = ' ';
    if (IsSourceDash(ch)) {
      d->cls = zq::kDlmSplitDash;
      d->entry_cls = static_cast<char>(ch);
    } else if (IsSourceComma(ch)) {
      d->cls = zq::kDlmSplitComma;
    }
    finish(d, static_cast<short>(partPos + partLen + partCtl));
    ++*count;
    partPos = static_cast<short>(partPos + partLen + partCtl + 1);
    partCtl = 0;
    partStart = ++i;
    k = PartCounts{};
  }
  if (n > partStart) {
    in_word* w = makePart(n);
    if (w == nullptr) return nullptr;
    countWord(w, w->caps);
    last = w;
  }
  return last;
}
