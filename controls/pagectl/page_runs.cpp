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
  const auto start = std::chrono::steady_clock::now();
  // The control always sends style 10 and code pages 1251.
  const Status st = translator_->TranslatePara(out, text, placed, count > 0 ? runs : nullptr,
                                               static_cast<short>(count), 10, 1251, 1251);
  report_.engineSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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
  int count = 1;
  int seen = 0;
  for (int j = i + 1; j < static_cast<int>(nodes_.size()) && seen < nodes_[static_cast<std::size_t>(i)].child_count; ++j) {
    if (nodes_[static_cast<std::size_t>(j)].parent != i) continue;
    ++seen;
    if ((nodes_[static_cast<std::size_t>(j)].layout & kBlockLevel) != 0) ++count;
  }
  return count;
}

void PageControl::SegmentBounds(int s, int i, int* prev, int* next, int* first) const {
  *prev = *next = *first = -1;
  int seen = 0;
  int blocks = 0;
  const int n = static_cast<int>(nodes_.size());
  for (int j = i + 1; j < n && seen < nodes_[static_cast<std::size_t>(i)].child_count; ++j) {
    if (nodes_[static_cast<std::size_t>(j)].parent != i) continue;
    ++seen;
    if ((nodes_[static_cast<std::size_t>(j)].layout & kBlockLevel) == 0) continue;
    if (blocks == s - 1) *prev = j;
    if (blocks == s) {
      *next = j;
      break;
    }
    ++blocks;
  }
  if (*prev >= 0) {
    // The subtree of prev follows it in the table.
    int j = *prev + 1;
    auto inside = [&](int k) {
      for (int p = nodes_[static_cast<std::size_t>(k)].parent; p >= 0; p = nodes_[static_cast<std::size_t>(p)].parent)
        if (p == *prev) return true;
      return false;
    };
    while (j < n && inside(j)) ++j;
    *first = j;
  }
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
  copy.text = r->Text();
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
  if (runs_.empty() || !runNodes_[0].range) return;
  const dom::TextRange segment = *runNodes_[0].range;  // a copy: the run arrays grow below
  const int n = static_cast<int>(nodes_.size());
  // Candidates end with the block's own subtree: nothing after it can lie
  // inside it.
  int end = i + 1;
  while (end < n) {
    bool inside = false;
    for (int p = nodes_[static_cast<std::size_t>(end)].parent; p >= 0; p = nodes_[static_cast<std::size_t>(p)].parent)
      if (p == i) {
        inside = true;
        break;
      }
    if (!inside) break;
    ++end;
  }
  if (next >= 0) end = std::min(end, next);
  const dom::Element* block = nodes_[static_cast<std::size_t>(i)].element;
  for (int j = first >= 0 ? first : i + 1; j < end; ++j) {
    const PageNode& c = nodes_[static_cast<std::size_t>(j)];
    if (!block->Contains(c.element) || c.has_text != 2) continue;
    std::optional<dom::TextRange> r = ElementRange(c.element);
    if (!r || !segment.InRange(*r)) continue;
    const int offset = segment.OffsetOf(r->start());
    if (offset < 0) continue;
    TEXTFORMAT_C run = records_[static_cast<std::size_t>(j)];
    PageNode copy;
    copy.element = c.element;
    copy.seq = c.seq;
    copy.kind = c.kind;
    copy.parent = c.parent;
    copy.text = r->Text();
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
}

void PageControl::DropMismatchedRun() {
  for (std::size_t k = 0; k < runs_.size(); ++k) {
    std::size_t only = 0;
    int count = 0;
    for (std::size_t j = k + 1; j < runs_.size(); ++j)
      if (runNodes_[j].parent == runNodes_[k].node_index) {
        ++count;
        only = j;
      }
    if (count != 1 || runs_[only].len <= 0) continue;
    const std::u16string& text = runNodes_[0].text;
    const auto off = static_cast<std::size_t>(runs_[only].offset);
    const auto len = static_cast<std::size_t>(runs_[only].len);
    if (off + len <= text.size() && text.compare(off, len, runNodes_[only].text) == 0) continue;
    runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(only));
    runNodes_.erase(runNodes_.begin() + static_cast<std::ptrdiff_t>(only));
  }
}

void PageControl::LinkRuns(int k) {
  for (std::size_t j = static_cast<std::size_t>(k) + 1; j < runs_.size(); ++j) {
    if (runNodes_[j].parent != runNodes_[static_cast<std::size_t>(k)].node_index) continue;
    runs_[j].parent = k;
    ++runs_[static_cast<std::size_t>(k)].child;
    LinkRuns(static_cast<int>(j));
  }
}

bool PageControl::TranslateParaWithRuns() {
  if (translator_ == nullptr || runs_.empty()) return false;
  const std::u16string& text = runNodes_[0].text;
  if (text.size() > pieceSize_ || runs_.size() > static_cast<std::size_t>(kMaxRunCount)) return TranslateRunsInPieces();
  std::u16string out;
  std::vector<TEXTFORMAT_C> placed;
  const Status st = CallTranslator(&out, text, &placed, runs_.data(), runs_.size());
  if (st == Status::kTooLong) return TranslateRunsInPieces();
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
  return true;
}

bool PageControl::TranslateRunsInPieces() {
  // The engine's own limit may be below the piece size: smaller pieces then.
  for (std::size_t limit = std::min<std::size_t>(pieceSize_, 32000); limit >= 16; limit /= 2) {
    const Piecewise r = RunsInPieces(limit);
    if (r != Piecewise::kTooLong) return r == Piecewise::kOk;
  }
  ++report_.failedCalls;
  return false;
}

PageControl::Piecewise PageControl::RunsInPieces(std::size_t limit) {
  const std::u16string text = runNodes_[0].text;
  std::u16string whole;
  std::vector<TEXTFORMAT_C> placed(runs_.size(), TEXTFORMAT_C{0, 0, 0, 0, -1, 0});
  // No cut inside an inline run, where a cut elsewhere can be found.
  auto outsideRuns = [&](std::size_t at) {
    for (std::size_t k = 1; k < runs_.size(); ++k)
      if (static_cast<std::size_t>(runs_[k].offset) < at &&
          at < static_cast<std::size_t>(runs_[k].offset) + static_cast<std::size_t>(runs_[k].len))
        return false;
    return true;
  };
  std::size_t from = 0;
  while (from < text.size()) {
    const std::u16string_view rest = std::u16string_view(text).substr(from);
    std::size_t cut = CutPoint(rest, limit, [&](std::size_t i) { return outsideRuns(from + i); });
    if (cut == rest.size() && rest.size() > limit) cut = limit;
    if (cut == 0 || cut > rest.size()) cut = std::min(rest.size(), limit);
    const std::size_t to = from + cut;
    // The runs wholly inside the piece go with it.
    std::vector<TEXTFORMAT_C> sent{{0, static_cast<std::int32_t>(cut), runs_[0].status, 0, -1, 0}};
    std::vector<std::size_t> which{0};
    std::vector<int> index(runs_.size(), -1);
    index[0] = 0;
    for (std::size_t k = 1; k < runs_.size() && sent.size() < static_cast<std::size_t>(kMaxRunCount); ++k) {
      const auto a = static_cast<std::size_t>(runs_[k].offset);
      const auto b = a + static_cast<std::size_t>(runs_[k].len);
      if (a < from || b > to) continue;
      TEXTFORMAT_C r = runs_[k];
      r.offset = static_cast<std::int32_t>(a - from);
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
    const Status st = CallTranslator(&out, rest.substr(0, cut), &back, sent.data(), sent.size());
    if (st == Status::kTooLong) return Piecewise::kTooLong;
    if (st != Status::kOk) {
      ++report_.failedCalls;
      return Piecewise::kFailed;
    }
    back.resize(sent.size(), TEXTFORMAT_C{0, 0, 0, 0, -1, 0});
    if (!whole.empty() && !out.empty() && !IsBlank(whole.back()) && !IsBlank(out.front())) whole += u' ';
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
    for (std::size_t k = 1; k < runs_.size(); ++k)
      if (index[k] < 0 && static_cast<std::size_t>(runs_[k].offset) >= from &&
          static_cast<std::size_t>(runs_[k].offset) < to)
        placed[k] = TEXTFORMAT_C{base, 0, 0, static_cast<std::int32_t>(k), runs_[k].parent, 0};
    whole += out;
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
