// Paragraph text and formatting runs. A block is translated as segments:
// its text between two of its block-level children. Run 0 of a segment is
// the segment itself; runs 1 and up are the inline elements inside it, in
// table order, each at the character offset where its trimmed text starts
// in the segment's trimmed text, linked to the run of the element around it.
// A run's offset is the length of the segment's text up to the run's start
// (the text ranges read left to right, so that is exact), not a search for
// its words, so an element whose words occur twice gets its own place.
//
// A segment longer than one call takes is cut into pieces between
// sentences, never inside an inline element when that can be helped; each
// piece goes with the runs inside it, and the translations and their runs
// are put together again.

#include <algorithm>
#include <chrono>

#include "controls/pagectl/page_control.h"

namespace ketrel::pagectl {

namespace {

bool IsBlank(char16_t c) { return c <= u' ' || c == u'\u00A0'; }

// Where to cut `text` so that the piece before is at most `limit` long:
// after a line ending in a full stop, else after a sentence end and a
// blank, else after a line end, else after a blank, else at the limit (not
// between the halves of a surrogate pair). `allowed` says where a cut may go.
template <class Allowed>
std::size_t CutPoint(std::u16string_view text, std::size_t limit, Allowed allowed) {
  if (text.size() <= limit) return text.size();
  auto lastWhere = [&](auto test) -> std::size_t {
    for (std::size_t i = limit; i > 1; --i)
      if (test(i) && allowed(i)) return i;
    return 0;
  };
  auto at = [&](std::size_t i) { return text[i - 1]; };
  if (std::size_t c = lastWhere([&](std::size_t i) {
        return at(i) == u'\n' && ((i >= 2 && text[i - 2] == u'.') || (i >= 3 && text[i - 2] == u'\r' && text[i - 3] == u'.'));
      }))
    return c;
  if (std::size_t c = lastWhere([&](std::size_t i) {
        return IsBlank(at(i)) && i >= 2 && (text[i - 2] == u'.' || text[i - 2] == u'!' || text[i - 2] == u'?');
      }))
    return c;
  if (std::size_t c = lastWhere([&](std::size_t i) { return at(i) == u'\n'; })) return c;
  if (std::size_t c = lastWhere([&](std::size_t i) { return IsBlank(at(i)); })) return c;
  std::size_t c = limit;
  if (c > 0 && text[c - 1] >= 0xD800 && text[c - 1] <= 0xDBFF) --c;
  return std::max<std::size_t>(c, 1);
}

}  // namespace

Status PageControl::CallTranslator(std::u16string* out, std::u16string_view text, std::vector<TEXTFORMAT_C>* placed,
                                   const TEXTFORMAT_C* runs, std::size_t count) {
  // Within a page the same paragraph with the same runs (a table's cells, a
  // form's options, the alt text of every image, a menu repeated) is
  // translated once: the call's text and runs are the key.
  std::u16string key;
  if (running_) {
    key.reserve(text.size() + 1 + count * 12);
    key.append(text);
    key += u'\0';
    for (std::size_t k = 0; k < count; ++k) {
      const std::int32_t fields[] = {runs[k].offset, runs[k].len, runs[k].status,
                                     runs[k].number, runs[k].parent, runs[k].child};
      for (std::int32_t f : fields) {
        key += static_cast<char16_t>(static_cast<std::uint32_t>(f) & 0xFFFF);
        key += static_cast<char16_t>(static_cast<std::uint32_t>(f) >> 16);
      }
    }
    auto hit = answers_.find(key);
    if (hit != answers_.end()) {
      *out = hit->second.text;
      *placed = hit->second.runs;
      return Status::kOk;
    }
  }
  const auto start = std::chrono::steady_clock::now();
  // The control always sends style 10 and code pages 1251.
  const Status st = translator_->TranslatePara(out, text, placed, count > 0 ? runs : nullptr,
                                               static_cast<short>(count), 10, 1251, 1251);
  report_.engineSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (running_ && st == Status::kOk) answers_.emplace(std::move(key), Answer{*out, *placed});
  return st;
}

std::optional<dom::TextRange> PageControl::ElementRange(const dom::Element* e) const {
  if (out_ == nullptr || e == nullptr) return std::nullopt;
  dom::TextRange r(*out_);
  if (!r.MoveToElementText(e) || !r.Trim()) return std::nullopt;
  return r;
}

bool PageControl::ElementText(int i) {
  PageNode& n = nodes_[static_cast<std::size_t>(i)];
  n.range = ElementRange(n.element);
  if (!n.range) return false;
  n.text = n.range->Text();
  records_[static_cast<std::size_t>(i)].len = static_cast<std::int32_t>(n.text.size());
  return true;
}

int PageControl::CountSegments(int i) const {
  return 1 + static_cast<int>(blockChildren_[static_cast<std::size_t>(i)].size());
}

void PageControl::SegmentBounds(int s, int i, int* prev, int* next, int* first) const {
  const std::vector<int>& blocks = blockChildren_[static_cast<std::size_t>(i)];
  *prev = s >= 1 && s - 1 < static_cast<int>(blocks.size()) ? blocks[static_cast<std::size_t>(s - 1)] : -1;
  *next = s >= 0 && s < static_cast<int>(blocks.size()) ? blocks[static_cast<std::size_t>(s)] : -1;
  // The subtree of prev follows it in the table.
  *first = *prev >= 0 ? subtreeEnd_[static_cast<std::size_t>(*prev)] : -1;
}

std::optional<dom::TextRange> PageControl::SegmentRange(int i, int prev, int next) const {
  if (out_ == nullptr) return std::nullopt;
  dom::TextRange r(*out_);
  if (!r.MoveToElementText(nodes_[static_cast<std::size_t>(i)].element)) return std::nullopt;
  if (prev >= 0) {
    dom::TextRange p(*out_);
    if (!p.MoveToElementText(nodes_[static_cast<std::size_t>(prev)].element)) return std::nullopt;
    r.SetEndPoint(dom::EndPoints::kStartToEnd, p);
  }
  if (next >= 0) {
    dom::TextRange x(*out_);
    if (!x.MoveToElementText(nodes_[static_cast<std::size_t>(next)].element)) return std::nullopt;
    r.SetEndPoint(dom::EndPoints::kEndToStart, x);
  }
  if (!r.Trim()) return std::nullopt;
  return r;
}

void PageControl::ResetSegment() {
  segmentIndex_.reset();
  keptTokens_.clear();
  unspaced_ = Unspaced{};
  spacingLost_ = false;
  tokenStem_.clear();
  tokenWidth_ = 0;
  keptElements_.clear();
  runChildren_.clear();
  runs_.clear();
  runNodes_.clear();
  newRuns_.clear();
  translation_.clear();
  translated_ = false;
}

bool PageControl::BeginSegment(int s, int i, int* prev, int* next, int* first) {
  ResetSegment();
  SegmentBounds(s, i, prev, next, first);
  std::optional<dom::TextRange> r = SegmentRange(i, *prev, *next);
  if (!r) return false;
  const PageNode& n = nodes_[static_cast<std::size_t>(i)];
  TEXTFORMAT_C run = records_[static_cast<std::size_t>(i)];
  PageNode copy;
  copy.element = n.element;
  copy.seq = n.seq;
  copy.kind = n.kind;
  copy.parent = n.parent;
  // The segment's text is read once; the runs inside it are found in it.
  segmentIndex_.emplace(*r);
  copy.text = segmentIndex_->text();
  copy.range = std::move(r);
  copy.node_index = i;
  copy.in_run = 1;
  run.offset = 0;
  run.len = static_cast<std::int32_t>(copy.text.size());
  run.status = n.kind == kKindPre ? kRunPreformatted : 0;
  runs_.push_back(run);
  runNodes_.push_back(std::move(copy));
  return true;
}

void PageControl::CollectRuns(int i, int prev, int next, int first) {
  (void)prev;
  if (runs_.empty() || !runNodes_[0].range || !segmentIndex_) return;
  const dom::TextRange segment = *runNodes_[0].range;  // a copy: the run arrays grow below
  // Candidates end with the block's own subtree: nothing after it can lie
  // inside it.
  int end = subtreeEnd_[static_cast<std::size_t>(i)];
  if (next >= 0) end = std::min(end, next);
  const dom::Element* block = nodes_[static_cast<std::size_t>(i)].element;
  const std::u16string& whole = segmentIndex_->text();
  for (int j = first >= 0 ? first : i + 1; j < end; ++j) {
    const PageNode& c = nodes_[static_cast<std::size_t>(j)];
    if (!block->Contains(c.element) || c.has_text != 2) continue;
    std::optional<dom::TextRange> r = ElementRange(c.element);
    if (!r || !segment.InRange(*r)) continue;
    // The run's text is the segment's from the run's first character that
    // is not blank to its last (both inside text nodes).
    const int offset = segmentIndex_->OffsetOf(r->start());
    const int after = segmentIndex_->OffsetOf(r->end());
    if (offset < 0 || after < offset) continue;
    TEXTFORMAT_C run = records_[static_cast<std::size_t>(j)];
    PageNode copy;
    copy.element = c.element;
    copy.seq = c.seq;
    copy.kind = c.kind;
    copy.parent = c.parent;
    copy.kept = c.kept;
    copy.text = whole.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(after - offset));
    copy.range = std::move(r);
    copy.node_index = j;
    copy.in_run = 1;
    run.offset = offset;
    run.len = static_cast<std::int32_t>(copy.text.size());
    run.status = c.kind == kKindPre ? kRunPreformatted : 0;
    // A run must lie inside the segment's text.
    if (static_cast<std::size_t>(run.offset) + static_cast<std::size_t>(run.len) > runNodes_[0].text.size()) continue;
    runs_.push_back(run);
    runNodes_.push_back(std::move(copy));
  }
  DropMismatchedRun();
  for (std::size_t k = 0; k < runs_.size(); ++k) {
    runs_[k].number = static_cast<std::int32_t>(k);
    runs_[k].parent = -1;
    runs_[k].child = 0;
  }
  LinkRuns(0);
  for (std::size_t k = 1; k < runNodes_.size(); ++k) runNodes_[k].range.reset();
  MarkLabelRuns();
  MaskKeptRuns(true);
}

namespace {

// Letters and digits of any script: what the engine's edge joins into one
// word with a token glued to it.
bool IsWordChar(char16_t c) {
  if (c < 0x80) return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
  return c >= 0xC0 && c != 0xD7 && c != 0xF7 && !(c >= 0x2000 && c <= 0x2BFF) && !(c >= 0x3000 && c <= 0x303F);
}

// A number that labels a heading or an item ("4.", "4.1."): no words.
bool IsNumberLabel(std::u16string_view s) {
  if (s.size() < 2 || s.back() != u'.') return false;
  bool digit = false;
  for (std::size_t i = 0; i + 1 < s.size(); ++i) {
    if (s[i] >= u'0' && s[i] <= u'9') digit = true;
    else if (s[i] != u'.' || !digit || s[i - 1] == u'.') return false;
  }
  return digit;
}

// Letters of the word glued to text[at] on the side `step` (-1 left, +1
// right): the stretch of non-blank characters there.
int GluedLetters(const std::u16string& text, std::int64_t at, int step) {
  int letters = 0;
  for (std::int64_t i = at; i >= 0 && i < static_cast<std::int64_t>(text.size()) && !IsBlank(text[static_cast<std::size_t>(i)]);
       i += step)
    if (IsWordChar(text[static_cast<std::size_t>(i)])) ++letters;
  return letters;
}

}  // namespace

void PageControl::MarkLabelRuns() {
  // A number that opens the segment (Sphinx writes "4.1. " in a span of its
  // own before a heading's title) is no part of the sentence: sent, it
  // would be cut from its dot or moved behind the title.
  for (std::size_t k = 1; k < runs_.size(); ++k)
    if (runs_[k].offset == 0 && !runNodes_[k].kept && runChildren_[k].empty() && IsNumberLabel(runNodes_[k].text)) {
      runNodes_[k].kept = true;
      runNodes_[k].label = true;
    }
}

void PageControl::MaskKeptRuns(bool spacing) {
  keptTokens_.clear();
  std::vector<std::size_t> kept;
  for (std::size_t k = 1; k < runs_.size(); ++k)
    if (runNodes_[k].kept && runs_[k].len > 0) kept.push_back(k);
  if (kept.empty()) return;
  const std::u16string& text = runNodes_[0].text;
  // A stem the paragraph does not hold, then letters that number the
  // tokens, all of one length, so that none is the start of another. The
  // stem is of the private use area and the letter before it of Latin
  // Extended-A, which no code page of the engine holds: the translator
  // carries the token through sealed and hands it back as it was; no
  // letter of it can become part of a word.
  static const char16_t* const kStems[] = {u"\uF8F0\uF8F1", u"\uF8F2\uF8F3", u"\uF8F4\uF8F5", u"\uF8F6\uF8F7"};
  std::u16string stem;
  for (const char16_t* s : kStems)
    if (text.find(s) == std::u16string::npos) {
      stem = s;
      break;
    }
  if (stem.empty()) return;
  std::sort(kept.begin(), kept.end(), [&](std::size_t a, std::size_t b) { return runs_[a].offset < runs_[b].offset; });
  for (std::size_t k : kept) keptElements_.insert(runNodes_[k].element);
  // Code elements with only blanks between them are one name ("-X dev", a
  // section number and the keyword of its title): one token, so that the
  // engine can neither part them nor put words between them. The number
  // that opens the segment is taken out of the text altogether.
  std::vector<std::size_t> labels;
  std::size_t most = 1;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const std::size_t k = kept[i];
    if (runNodes_[k].label) {
      labels.push_back(k);
      continue;
    }
    const TEXTFORMAT_C& r = runs_[k];
    if (!keptTokens_.empty()) {
      const TEXTFORMAT_C& last = runs_[keptTokens_.back().runs.back()];
      const std::int64_t from = static_cast<std::int64_t>(last.offset) + last.len;
      bool blanks = from <= r.offset;
      for (std::int64_t j = from; blanks && j < r.offset; ++j) blanks = IsBlank(text[static_cast<std::size_t>(j)]);
      if (blanks && from < r.offset) {
        keptTokens_.back().runs.push_back(k);
        most = std::max(most, keptTokens_.back().runs.size());
        continue;
      }
    }
    keptTokens_.push_back(KeptToken{{}, {k}, false, false});
  }
  // Every token is as long as its largest group: each element of a group
  // gets a character of it.
  std::size_t width = 1;
  for (std::size_t n = 26; n < keptTokens_.size(); n *= 26) ++width;
  if (most > 1 + stem.size() + width) width = most - 1 - stem.size();
  tokenStem_ = stem;
  tokenWidth_ = width;
  // What each token replaces, and the blanks put around it.
  struct Cut {
    std::int64_t from, to;  // replaced span of the text
    std::u16string by;
  };
  std::vector<Cut> cuts;
  for (std::size_t k : labels) {
    std::int64_t to = static_cast<std::int64_t>(runs_[k].offset) + runs_[k].len;
    while (to < static_cast<std::int64_t>(text.size()) && IsBlank(text[static_cast<std::size_t>(to)])) ++to;
    cuts.push_back({runs_[k].offset, to, {}});
  }
  for (std::size_t t = 0; t < keptTokens_.size(); ++t) {
    KeptToken& token = keptTokens_[t];
    const std::int64_t a = runs_[token.runs.front()].offset;
    const std::int64_t b = static_cast<std::int64_t>(runs_[token.runs.back()].offset) + runs_[token.runs.back()].len;
    // A capital where a sentence starts, so that the engine ends the
    // sentence before it rather than running on into the next one.
    std::int64_t before = a - 1;
    while (before >= 0 && IsBlank(text[static_cast<std::size_t>(before)])) --before;
    bool starts = before < 0;
    if (!starts) {
      const char16_t c = text[static_cast<std::size_t>(before)];
      starts = (c == u'.' || c == u'!' || c == u'?') && before + 1 < a;
    }
    for (const Cut& c : cuts)
      if (c.to == a && c.by.empty()) starts = true;  // right after the number that opens a heading
    std::u16string letters(width, u'a');
    for (std::size_t n = t, d = width; d-- > 0; n /= 26) letters[d] = static_cast<char16_t>(u'a' + n % 26);
    token.text = std::u16string(1, starts ? u'\u0174' : u'\u0175') + stem + letters;
    // A word glued to the code (no blank between) is sealed with the token
    // into one untranslated word. Where the two meet at a sign (the word
    // "code-name" before the code "-security"), they are two words: a blank
    // between them lets the word be translated, and is taken out again
    // when the translation has them side by side. Where letters meet
    // letters (the code "Group" and its plural "s"), they are one word.
    auto glued = [&](std::int64_t at, std::int64_t code, int step) {
      if (at < 0 || at >= static_cast<std::int64_t>(text.size())) return false;
      const char16_t c = text[static_cast<std::size_t>(at)];
      const std::int64_t beyond = at + step;
      const bool joins = IsWordChar(c) || (c == u'-' && beyond >= 0 && beyond < static_cast<std::int64_t>(text.size()) &&
                                           IsWordChar(text[static_cast<std::size_t>(beyond)]));
      if (!joins) return false;
      const bool lettersMeet = IsWordChar(c) && IsWordChar(text[static_cast<std::size_t>(code)]);
      return !lettersMeet && GluedLetters(text, at, step) >= 2;
    };
    token.spacedBefore = spacing && glued(a - 1, a, -1);
    token.spacedAfter = spacing && glued(b, b - 1, +1);
    for (std::size_t k = 1; k < runs_.size(); ++k) {
      const TEXTFORMAT_C& r = runs_[k];
      if (runNodes_[k].kept || r.len <= 0) continue;
      if (token.spacedBefore && r.offset < a && r.offset + r.len == a &&
          (token.wordRunBefore < 0 || r.offset >= runs_[static_cast<std::size_t>(token.wordRunBefore)].offset))
        token.wordRunBefore = static_cast<int>(k);
      if (token.spacedAfter && r.offset == b &&
          (token.wordRunAfter < 0 || r.len <= runs_[static_cast<std::size_t>(token.wordRunAfter)].len))
        token.wordRunAfter = static_cast<int>(k);
    }
    // What the token has right beside it, on a side that is not spaced:
    // the translation must keep it so, or the code was moved.
    token.before = !token.spacedBefore && a > 0 ? text[static_cast<std::size_t>(a - 1)] : u'\0';
    token.after = !token.spacedAfter && b < static_cast<std::int64_t>(text.size()) ? text[static_cast<std::size_t>(b)] : u'\0';
    std::u16string by;
    if (token.spacedBefore) by += u' ';
    by += token.text;
    if (token.spacedAfter) by += u' ';
    cuts.push_back({a, b, std::move(by)});
  }
  std::sort(cuts.begin(), cuts.end(), [](const Cut& x, const Cut& y) { return x.from < y.from; });
  // Sent apart, a word may yet come back with the code put elsewhere: the
  // segment is then sent again as it was, unspaced.
  if (std::any_of(keptTokens_.begin(), keptTokens_.end(), [](const KeptToken& t) { return t.spacedBefore || t.spacedAfter; }))
    unspaced_ = Unspaced{runs_, text};
  // The text with the cuts made; every run's edges move with the text
  // before them.
  std::u16string masked;
  std::vector<std::pair<std::int64_t, std::int64_t>> shifts;  // (old end of a cut, shift after it)
  std::unordered_map<std::int64_t, std::int64_t> tokenAt;     // old start of a cut -> its token's start in masked
  std::int64_t pos = 0, shift = 0;
  for (const Cut& c : cuts) {
    if (c.from < pos) continue;  // cuts never overlap; a broken table is left alone
    masked.append(text, static_cast<std::size_t>(pos), static_cast<std::size_t>(c.from - pos));
    tokenAt[c.from] = static_cast<std::int64_t>(masked.size()) + (!c.by.empty() && c.by[0] == u' ' ? 1 : 0);
    masked += c.by;
    shift += static_cast<std::int64_t>(c.by.size()) - (c.to - c.from);
    shifts.emplace_back(c.to, shift);
    pos = c.to;
  }
  masked.append(text, static_cast<std::size_t>(pos), std::u16string::npos);
  auto moved = [&](std::int64_t x) {
    std::int64_t d = 0;
    auto it = std::upper_bound(shifts.begin(), shifts.end(), std::make_pair(x, INT64_MAX));
    if (it != shifts.begin()) d = std::prev(it)->second;
    return static_cast<std::int32_t>(x + d);
  };
  const std::vector<TEXTFORMAT_C> source = runs_;
  std::vector<char> done(runs_.size(), 0);
  for (const KeptToken& token : keptTokens_) {
    auto at = tokenAt.find(runs_[token.runs.front()].offset);
    if (at == tokenAt.end()) continue;
    const auto size = static_cast<std::int32_t>(token.text.size());
    for (std::size_t m = 0; m < token.runs.size(); ++m) {
      // Each element of the group on a character of the token, the last
      // one on the rest of it.
      TEXTFORMAT_C& r = runs_[token.runs[m]];
      r.offset = static_cast<std::int32_t>(at->second + static_cast<std::int64_t>(m));
      r.len = m + 1 == token.runs.size() ? size - static_cast<std::int32_t>(m) : 1;
      done[token.runs[m]] = 1;
    }
  }
  // A label has no text in the call.
  for (std::size_t k : labels) {
    runs_[k].offset = moved(runs_[k].offset);
    runs_[k].len = 0;
    done[k] = 1;
  }
  // A run around nothing but code (a link whose text is a code element)
  // goes on the parts of the token its elements have.
  for (std::size_t k = 1; k < runs_.size(); ++k) {
    if (done[k] != 0 || runNodes_[k].label) continue;
    const std::int64_t a = source[k].offset, b = a + source[k].len;
    for (const KeptToken& token : keptTokens_) {
      std::int32_t from = -1, to = -1;
      for (std::size_t m : token.runs)
        if (source[m].offset >= a && source[m].offset + source[m].len <= b) {
          if (from < 0) from = runs_[m].offset;
          to = runs_[m].offset + runs_[m].len;
        }
      const std::int64_t first = source[token.runs.front()].offset;
      const std::int64_t last = static_cast<std::int64_t>(source[token.runs.back()].offset) + source[token.runs.back()].len;
      if (from >= 0 && a >= first && b <= last) {
        runs_[k].offset = from;
        runs_[k].len = to - from;
        done[k] = 1;
        break;
      }
    }
  }
  for (std::size_t k = 0; k < runs_.size(); ++k) {
    if (done[k] != 0) continue;
    const std::int64_t a = runs_[k].offset, b = a + runs_[k].len;
    runs_[k].offset = moved(a);
    runs_[k].len = std::max(moved(b) - runs_[k].offset, 0);
  }
  runs_[0].offset = 0;
  runs_[0].len = static_cast<std::int32_t>(masked.size());
  runNodes_[0].text = std::move(masked);
}

void PageControl::EraseFromTranslation(std::size_t at) {
  if (at >= translation_.size()) return;
  translation_.erase(at, 1);
  const auto x = static_cast<std::int32_t>(at);
  for (TEXTFORMAT_C& r : newRuns_) {
    if (r.offset > x) --r.offset;
    else if (r.len > 0 && r.offset + r.len > x) --r.len;
  }
}

void PageControl::RejoinSplitWord(std::size_t at, std::size_t size) {
  // The engine may write a hyphenated word sent before the token in two
  // halves around it ("code- TOKEN name"): its second half goes back to
  // its first, before the token ("code-name TOKEN"), and the runs on the
  // first half take it too.
  const std::size_t end = at + size;
  if (at < 2 || translation_[at - 1] != u' ' || translation_[at - 2] != u'-' || end + 1 >= translation_.size() ||
      translation_[end] != u' ' || !IsWordChar(translation_[end + 1]))
    return;
  std::size_t tail = end + 1;
  while (tail < translation_.size() &&
         (IsWordChar(translation_[tail]) ||
          (translation_[tail] == u'-' && tail + 1 < translation_.size() && IsWordChar(translation_[tail + 1]))))
    ++tail;
  // (Another token after it is no half of the word.)
  if (std::u16string_view(translation_).substr(end + 1, tail - end - 1).find(tokenStem_) != std::u16string_view::npos)
    return;
  EraseFromTranslation(end);
  --tail;
  // [blank, token, half) becomes [half, blank, token).
  const auto from = static_cast<std::int32_t>(at - 1), mid = static_cast<std::int32_t>(end),
             to = static_cast<std::int32_t>(tail);
  const std::int32_t half = to - mid, front = mid - from;
  std::rotate(translation_.begin() + from, translation_.begin() + mid, translation_.begin() + to);
  auto place = [&](std::int32_t p) { return p < from || p >= to ? p : p < mid ? p + half : p - front; };
  for (TEXTFORMAT_C& r : newRuns_) {
    const std::int32_t a = r.offset, b = r.offset + r.len;
    if (r.len <= 0 || a >= to || b < from) continue;
    std::int32_t na = a, nb = b;
    if (a < from) {
      // A run on the word's first half takes the second; one on the whole
      // of what moved stays as it is.
      if (b < to) nb = from + half;
    } else {
      na = place(a);
      nb = place(b - 1) + 1;
      if (nb < na) std::swap(na, nb);
    }
    r.offset = na;
    r.len = nb - na;
  }
}

void PageControl::PlaceKeptRuns() {
  if (keptTokens_.empty() || newRuns_.size() != runs_.size()) return;
  // Runs the engine placed on a word glued to a token (the whole sealed
  // word) are put on their own part of it below.
  std::vector<std::pair<std::int32_t, std::int32_t>> found;  // each token's place, or (-1, 0)
  std::vector<char> isKept(runs_.size(), 0);
  // First the words split around their tokens, so that the places found
  // below stay where they are.
  for (const KeptToken& token : keptTokens_)
    if (token.spacedBefore && !token.spacedAfter)
      if (const std::size_t at = translation_.find(token.text); at != std::u16string::npos)
        RejoinSplitWord(at, token.text.size());
  for (const KeptToken& token : keptTokens_) {
    for (std::size_t k : token.runs) isKept[k] = 1;
    // Tokens are of one length and their stem is in no word: the first
    // place of the token's text is its place, whatever is glued to it.
    std::size_t at = translation_.find(token.text);
    if (at == std::u16string::npos) {
      found.emplace_back(-1, 0);
      continue;
    }
    // The blank put between the token and a glued word goes again where the
    // translation has them side by side; where it has not, or where the
    // other side of the token is no longer what it was, the translation put
    // the code inside or away from the word.
    if (token.spacedBefore || token.spacedAfter) {
      const std::size_t end = at + token.text.size();
      auto same = [&](char16_t was, std::size_t i, bool inside) {
        if (was == u'\0' || IsBlank(was)) return !inside || IsBlank(translation_[i]);
        return inside && translation_[i] == was;
      };
      bool kept = true;
      if (token.spacedAfter)
        kept = end + 1 < translation_.size() && translation_[end] == u' ' && !IsBlank(translation_[end + 1]);
      else
        kept = same(token.after, end, end < translation_.size());
      // The glued word's own element, where it has one, ends (or starts)
      // at the blank, or holds the token too: a translation that moved the
      // word away from the code and put another beside it is no
      // translation beside it.
      if (token.wordRunAfter >= 0) {
        const TEXTFORMAT_C& r = newRuns_[static_cast<std::size_t>(token.wordRunAfter)];
        const auto a = static_cast<std::size_t>(r.offset), b = a + static_cast<std::size_t>(r.len);
        kept = kept && r.len > 0 && (a == end + 1 || (a <= at && b > end + 1));
      }
      // (A word before it that ends in a hyphen is the first half of the
      // glued word, its second half put after the code.)
      if (token.spacedBefore)
        kept = kept && at >= 2 && translation_[at - 1] == u' ' && !IsBlank(translation_[at - 2]) &&
               translation_[at - 2] != u'-';
      if (token.spacedBefore && token.wordRunBefore >= 0) {
        const TEXTFORMAT_C& r = newRuns_[static_cast<std::size_t>(token.wordRunBefore)];
        const auto a = static_cast<std::size_t>(r.offset), b = a + static_cast<std::size_t>(r.len);
        kept = kept && r.len > 0 && a + 1 < at && (b == at - 1 || b >= end);
      }
      if (!token.spacedBefore)
        kept = kept && same(token.before, at > 0 ? at - 1 : 0, at > 0);
      if (!kept) {
        spacingLost_ = true;
        return;
      }
      if (token.spacedAfter) EraseFromTranslation(end);
      if (token.spacedBefore) {
        EraseFromTranslation(at - 1);
        --at;
      }
    }
    found.emplace_back(static_cast<std::int32_t>(at), static_cast<std::int32_t>(token.text.size()));
  }
  for (std::size_t t = 0; t < keptTokens_.size(); ++t) {
    const KeptToken& token = keptTokens_[t];
    const auto [at, size] = found[t];
    for (std::size_t m = 0; m < token.runs.size(); ++m) {
      TEXTFORMAT_C& placed = newRuns_[token.runs[m]];
      if (at < 0) {
        placed.offset = placed.len = 0;
        placed.child = 0;
        continue;
      }
      placed.offset = at + static_cast<std::int32_t>(m);
      placed.len = m + 1 == token.runs.size() ? size - static_cast<std::int32_t>(m) : 1;
    }
  }
  // Labels were not sent: they stay where they are.
  for (std::size_t k = 1; k < runs_.size(); ++k)
    if (runNodes_[k].label) newRuns_[k].offset = newRuns_[k].len = 0;
  // A run around nothing but code (a link whose text is a code element)
  // takes the code's place; any other run the engine placed over a token
  // and a word glued to it keeps the word, not the token.
  for (std::size_t k = 1; k < runs_.size(); ++k) {
    if (isKept[k] != 0 || runNodes_[k].label) continue;
    const TEXTFORMAT_C& sent = runs_[k];
    TEXTFORMAT_C& placed = newRuns_[k];
    for (std::size_t t = 0; t < keptTokens_.size(); ++t) {
      const auto [at, size] = found[t];
      if (at < 0) continue;
      const KeptToken& token = keptTokens_[t];
      const TEXTFORMAT_C& first = runs_[token.runs.front()];
      const TEXTFORMAT_C& last = runs_[token.runs.back()];
      if (sent.offset >= first.offset && sent.offset + sent.len <= last.offset + last.len) {
        // Inside the token: on the parts of the elements it holds.
        std::int32_t a = -1, b = -1;
        for (std::size_t m = 0; m < token.runs.size(); ++m) {
          const TEXTFORMAT_C& r = runs_[token.runs[m]];
          if (r.offset >= sent.offset && r.offset + r.len <= sent.offset + sent.len) {
            const TEXTFORMAT_C& p = newRuns_[token.runs[m]];
            if (a < 0) a = p.offset;
            b = p.offset + p.len;
          }
        }
        if (a >= 0) {
          placed.offset = a;
          placed.len = b - a;
        }
        break;
      }
      const std::int32_t end = placed.offset + placed.len;
      if (placed.len <= 0 || end <= at || placed.offset >= at + size) continue;
      // Over the token and beyond it: the larger side.
      const std::int32_t left = std::max(at - placed.offset, 0), right = std::max(end - (at + size), 0);
      if (placed.offset >= at || (placed.offset < at && end > at + size && right > left)) {
        if (sent.offset < first.offset && end > at + size) continue;  // holds the code and words on both sides
        placed.len = right;
        placed.offset = end - right;
      } else {
        placed.len = left;
      }
    }
  }
}

void PageControl::DropMismatchedRun() {
  // A run whose element is the only child run of its parent's element must
  // read in the segment's text as its own text does. Runs are grouped by
  // the node their element hangs under, so each is looked at once.
  const std::size_t n = runs_.size();
  std::unordered_map<int, std::vector<std::size_t>> under;
  for (std::size_t j = 1; j < n; ++j) under[runNodes_[j].parent].push_back(j);
  std::vector<char> dropped(n, 0);
  const std::u16string& text = runNodes_[0].text;
  for (std::size_t k = 0; k < n; ++k) {
    if (dropped[k] != 0) continue;
    auto it = under.find(runNodes_[k].node_index);
    if (it == under.end()) continue;
    std::size_t only = 0;
    int count = 0;
    for (std::size_t j : it->second)
      if (j > k && dropped[j] == 0) {
        ++count;
        only = j;
      }
    if (count != 1 || runs_[only].len <= 0) continue;
    const auto off = static_cast<std::size_t>(runs_[only].offset);
    const auto len = static_cast<std::size_t>(runs_[only].len);
    if (off + len <= text.size() && text.compare(off, len, runNodes_[only].text) == 0) continue;
    dropped[only] = 1;
  }
  std::size_t kept = 0;
  for (std::size_t k = 0; k < n; ++k) {
    if (dropped[k] != 0) continue;
    if (kept != k) {
      runs_[kept] = runs_[k];
      runNodes_[kept] = std::move(runNodes_[k]);
    }
    ++kept;
  }
  runs_.resize(kept);
  runNodes_.resize(kept);
}

void PageControl::LinkRuns(int k) {
  // A run's parent is the run of the element it hangs under, when that run
  // is itself linked up to run k; parents come before their children.
  const std::size_t n = runs_.size();
  std::unordered_map<int, std::size_t> runOf;
  for (std::size_t j = 0; j < n; ++j) runOf.emplace(runNodes_[j].node_index, j);
  std::vector<char> linked(n, 0);
  linked[static_cast<std::size_t>(k)] = 1;
  runChildren_.assign(n, {});
  for (std::size_t j = static_cast<std::size_t>(k) + 1; j < n; ++j) {
    auto it = runOf.find(runNodes_[j].parent);
    if (it == runOf.end() || it->second >= j || linked[it->second] == 0) continue;
    runs_[j].parent = static_cast<std::int32_t>(it->second);
    ++runs_[it->second].child;
    linked[j] = 1;
    runChildren_[it->second].push_back(static_cast<int>(j));
  }
}

bool PageControl::TranslateParaWithRuns() {
  if (!TranslateSegmentOnce()) return false;
  if (!spacingLost_) return true;
  // A word glued to code was sent apart from it and the translation put
  // the code elsewhere than beside that word's translation: the code keeps
  // its place, the word is left as it is, glued to it as it was.
  spacingLost_ = false;
  runs_ = std::move(unspaced_.runs);
  runNodes_[0].text = std::move(unspaced_.text);
  keptElements_.clear();
  newRuns_.clear();
  translation_.clear();
  translated_ = false;
  MaskKeptRuns(false);
  return TranslateSegmentOnce();
}

bool PageControl::TranslateSegmentOnce() {
  if (translator_ == nullptr || runs_.empty()) return false;
  const std::u16string& text = runNodes_[0].text;
  // A paragraph of nothing but code has nothing to translate.
  {
    std::vector<char> code(text.size(), 0);
    for (const KeptToken& token : keptTokens_) {
      const TEXTFORMAT_C& first = runs_[token.runs.front()];
      for (std::size_t i = static_cast<std::size_t>(first.offset); i < first.offset + token.text.size() && i < code.size(); ++i)
        code[i] = 1;
    }
    bool words = false;
    for (std::size_t i = 0; i < text.size() && !words; ++i) words = code[i] == 0 && !IsBlank(text[i]);
    if (!words) return false;
  }
  const bool lines = runs_[0].status == kRunPreformatted;
  if (text.size() > pieceSize_ || runs_.size() > kRunsPerCall || lines) {
    if (!TranslateRunsInPieces()) return false;
    PlaceKeptRuns();
    return true;
  }
  std::u16string out;
  std::vector<TEXTFORMAT_C> placed;
  const Status st = CallTranslator(&out, text, &placed, runs_.data(), runs_.size());
  if (st == Status::kTooLong) {
    if (!TranslateRunsInPieces()) return false;
    PlaceKeptRuns();
    return true;
  }
  if (st != Status::kOk) {
    ++report_.failedCalls;
    return false;
  }
  // What comes back is checked before it cuts the page's text: as many runs
  // as were sent, each inside the translation.
  placed.resize(runs_.size(), TEXTFORMAT_C{0, 0, 0, 0, -1, 0});
  const auto size = static_cast<std::int32_t>(out.size());
  for (TEXTFORMAT_C& r : placed) {
    r.offset = std::clamp(r.offset, 0, size);
    r.len = std::clamp(r.len, 0, size - r.offset);
  }
  newRuns_ = std::move(placed);
  translation_ = std::move(out);
  translated_ = true;
  PlaceKeptRuns();
  return true;
}

bool PageControl::TranslateRunsInPieces() {
  const bool lines = runs_[0].status == kRunPreformatted;
  // The engine's own limit may be below the piece size: smaller pieces then.
  for (std::size_t limit = std::min<std::size_t>(pieceSize_, 32000); limit >= 16; limit /= 2) {
    const Piecewise r = RunsInPieces(limit, lines);
    if (r != Piecewise::kTooLong) return r == Piecewise::kOk;
  }
  ++report_.failedCalls;
  return false;
}

PageControl::Piecewise PageControl::RunsInPieces(std::size_t limit, bool lines) {
  const std::u16string text = runNodes_[0].text;
  std::u16string whole;
  std::vector<TEXTFORMAT_C> placed(runs_.size(), TEXTFORMAT_C{0, 0, 0, 0, -1, 0});
  // Where a cut would fall inside an inline run: no cut there, where a cut
  // elsewhere can be found.
  std::vector<int> depth(text.size() + 2, 0);
  for (std::size_t k = 1; k < runs_.size(); ++k) {
    const auto a = static_cast<std::size_t>(runs_[k].offset);
    const auto b = a + static_cast<std::size_t>(runs_[k].len);
    if (runs_[k].len < 2 || b > text.size()) continue;
    ++depth[a + 1];
    --depth[b];
  }
  for (std::size_t at = 1; at < depth.size(); ++at) depth[at] += depth[at - 1];
  auto outsideRuns = [&](std::size_t at) { return at >= depth.size() || depth[at] == 0; };
  // The runs in the order of their places (table order already is).
  std::vector<std::size_t> order;
  for (std::size_t k = 1; k < runs_.size(); ++k) order.push_back(k);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t x, std::size_t y) { return runs_[x].offset < runs_[y].offset; });
  std::vector<int> index(runs_.size(), -1);
  std::size_t next = 0;  // the first run in `order` that starts at or after the piece
  std::size_t from = 0;
  while (from < text.size()) {
    const std::u16string_view rest = std::u16string_view(text).substr(from);
    // Few enough runs in one call: the engine places every run against
    // every word of its text.
    std::size_t room = limit;
    if (order.size() - next >= kRunsPerCall) {
      const auto far = static_cast<std::size_t>(runs_[order[next + kRunsPerCall - 1]].offset);
      if (far > from) room = std::min(room, far - from);
    }
    std::size_t cut = 0;
    const std::size_t lineEnd = lines ? rest.find(u'\n') : std::u16string_view::npos;
    if (lines && (lineEnd == std::u16string_view::npos ? rest.size() : lineEnd + 1) <= room) {
      cut = lineEnd == std::u16string_view::npos ? rest.size() : lineEnd + 1;
    } else {
      cut = CutPoint(rest, room, [&](std::size_t i) { return outsideRuns(from + i); });
      if (cut == rest.size() && rest.size() > room) cut = room;
      if (cut == 0 || cut > rest.size()) cut = std::min(rest.size(), room);
    }
    // A line keeps the blanks around its words and its line break as they
    // are; only its words go to the translator.
    std::size_t lead = 0, tail = cut;
    if (lines) {
      while (lead < tail && IsBlank(rest[lead])) ++lead;
      while (tail > lead && IsBlank(rest[tail - 1])) --tail;
    }
    const std::size_t to = from + cut;
    // The runs wholly inside the piece's words go with it.
    std::vector<TEXTFORMAT_C> sent{{0, static_cast<std::int32_t>(tail - lead), runs_[0].status, 0, -1, 0}};
    std::vector<std::size_t> which{0};
    index[0] = 0;
    std::size_t last = next;
    while (last < order.size() && static_cast<std::size_t>(runs_[order[last]].offset) < to) ++last;
    for (std::size_t o = next; o < last && sent.size() < static_cast<std::size_t>(kMaxRunCount); ++o) {
      const std::size_t k = order[o];
      const auto a = static_cast<std::size_t>(runs_[k].offset);
      const auto b = a + static_cast<std::size_t>(runs_[k].len);
      if (a < from + lead || b > from + tail) continue;
      TEXTFORMAT_C r = runs_[k];
      r.offset = static_cast<std::int32_t>(a - from - lead);
      r.number = static_cast<std::int32_t>(sent.size());
      r.parent = runs_[k].parent >= 0 && index[static_cast<std::size_t>(runs_[k].parent)] >= 0
                     ? index[static_cast<std::size_t>(runs_[k].parent)]
                     : 0;
      r.child = 0;
      index[k] = r.number;
      sent.push_back(r);
      which.push_back(k);
    }
    for (std::size_t k = 1; k < sent.size(); ++k) ++sent[static_cast<std::size_t>(sent[k].parent)].child;
    std::u16string out;
    std::vector<TEXTFORMAT_C> back;
    if (tail > lead) {
      const Status st = CallTranslator(&out, rest.substr(lead, tail - lead), &back, sent.data(), sent.size());
      if (st == Status::kTooLong) return Piecewise::kTooLong;
      if (st != Status::kOk) {
        ++report_.failedCalls;
        return Piecewise::kFailed;
      }
    }
    back.resize(sent.size(), TEXTFORMAT_C{0, 0, 0, 0, -1, 0});
    if (lines) whole.append(rest.substr(0, lead));
    else if (!whole.empty() && !out.empty() && !IsBlank(whole.back()) && !IsBlank(out.front())) whole += u' ';
    const auto base = static_cast<std::int32_t>(whole.size());
    const auto size = static_cast<std::int32_t>(out.size());
    for (std::size_t k = 1; k < sent.size(); ++k) {
      TEXTFORMAT_C r = back[k];
      r.offset = std::clamp(r.offset, 0, size);
      r.len = std::clamp(r.len, 0, size - r.offset);
      r.offset += base;
      placed[which[k]] = r;
    }
    // Runs cut by the piece's edge keep no words of their own.
    for (std::size_t o = next; o < last; ++o) {
      const std::size_t k = order[o];
      if (index[k] < 0 && static_cast<std::size_t>(runs_[k].offset) >= from)
        placed[k] = TEXTFORMAT_C{base, 0, 0, static_cast<std::int32_t>(k), runs_[k].parent, 0};
    }
    // A parent's index in this piece means nothing in the next.
    for (std::size_t k : which) index[k] = -1;
    next = last;
    whole += out;
    if (lines) whole.append(rest.substr(tail, cut - tail));
    from = to;
  }
  placed[0] = TEXTFORMAT_C{0, static_cast<std::int32_t>(whole.size()), 0, 0, -1, runs_[0].child};
  for (std::size_t k = 0; k < placed.size(); ++k) placed[k].number = static_cast<std::int32_t>(k);
  ++report_.pieces;
  newRuns_ = std::move(placed);
  translation_ = std::move(whole);
  translated_ = true;
  return Piecewise::kOk;
}

bool PageControl::TranslatePlainText(std::u16string_view text, std::u16string* result) {
  if (translator_ == nullptr) return false;
  if (text.size() > pieceSize_) return TranslateInPieces(text, result);
  std::u16string out;
  std::vector<TEXTFORMAT_C> none;
  const Status st = CallTranslator(&out, text, &none, nullptr, 0);
  if (st == Status::kTooLong) return TranslateInPieces(text, result);
  if (st != Status::kOk) {
    ++report_.failedCalls;
    return false;
  }
  *result = std::move(out);
  return true;
}

bool PageControl::TranslateLines(std::u16string_view text, std::u16string* result) {
  // Each line on its own, the blanks around its words and its line break
  // kept as they are.
  std::u16string whole;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t end = text.find(u'\n', from);
    end = end == std::u16string_view::npos ? text.size() : end + 1;
    std::size_t a = from, b = end;
    while (a < b && IsBlank(text[a])) ++a;
    while (b > a && IsBlank(text[b - 1])) --b;
    whole.append(text.substr(from, a - from));
    if (b > a) {
      std::u16string out;
      if (!TranslatePlainText(text.substr(a, b - a), &out)) return false;
      whole += out;
    }
    whole.append(text.substr(b, end - b));
    from = end;
  }
  *result = std::move(whole);
  return true;
}

bool PageControl::TranslateInPieces(std::u16string_view text, std::u16string* result) {
  for (std::size_t limit = std::min<std::size_t>(pieceSize_, 32000); limit >= 16; limit /= 2) {
    const Piecewise r = TextInPieces(text, result, limit);
    if (r != Piecewise::kTooLong) return r == Piecewise::kOk;
  }
  ++report_.failedCalls;
  return false;
}

PageControl::Piecewise PageControl::TextInPieces(std::u16string_view text, std::u16string* result, std::size_t limit) {
  std::u16string whole;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::u16string_view rest = text.substr(from);
    const std::size_t cut = CutPoint(rest, limit, [](std::size_t) { return true; });
    std::u16string_view piece = rest.substr(0, cut);
    // The blanks and line ends around a piece stay as they are: the lines
    // of a preformatted text keep their ends.
    std::size_t a = 0;
    while (a < piece.size() && IsBlank(piece[a])) ++a;
    std::size_t b = piece.size();
    while (b > a && IsBlank(piece[b - 1])) --b;
    whole += piece.substr(0, a);
    if (b > a) {
      std::u16string out;
      std::vector<TEXTFORMAT_C> none;
      const Status st = CallTranslator(&out, piece.substr(a, b - a), &none, nullptr, 0);
      if (st == Status::kTooLong) return Piecewise::kTooLong;
      if (st != Status::kOk) {
        ++report_.failedCalls;
        return Piecewise::kFailed;
      }
      whole += out;
    }
    whole += piece.substr(b);
    from += cut;
  }
  ++report_.pieces;
  *result = std::move(whole);
  return Piecewise::kOk;
}

}  // namespace ketrel::pagectl
