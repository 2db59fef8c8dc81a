// The page run: the walk of the document into the node table, the four
// passes that prune and reshape it, and the translation of the table block
// by block, with the control's properties, events and check points around
// them.
//
// The node table lists the accepted elements in document order; each node
// names its parent node, and beside it a run record (offset, length,
// status, number, inline parent) that the paragraph calls copy. A node is
// a block (translated as one or more paragraphs, cut by its block-level
// children), a container (a table, a row, a list: only its children are
// translated), an inline element with text (a formatting run inside its
// block's paragraph), or a leaf (an image's alt, a button, a select ...).
// A dump of the table after the passes (DumpPreparedTable) shows one node
// a line: index, parent, sequence number, kind, layout, has_text, length,
// inline parent, tag.

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "controls/pagectl/page_control.h"

namespace ketrel::pagectl {

namespace {

// Deeper than this, an element is no node of its own: its text goes with
// its ancestor's paragraph (a page nested without end must not exhaust the
// stack of the recursive passes).
constexpr int kMaxDepth = 256;

bool IsPreTag(const dom::Element& e) {
  return e.Is("pre") || e.Is("xmp") || e.Is("listing") || e.Is("plaintext") || e.Is("tt");
}

// The elements of code: their text is a name, a command, a file, never
// words to translate.
bool IsCodeTag(const dom::Element& e) {
  return e.Is("code") || e.Is("kbd") || e.Is("samp") || e.Is("tt") || e.Is("var");
}

bool IsBlank16(char16_t c) { return c <= u' ' || c == u'\u00A0'; }

// True when the class attribute lists `name` among its words.
bool HasClass(const dom::Element& e, std::u16string_view name) {
  const std::u16string classes = e.GetAttribute("class");
  std::size_t i = 0;
  while (i < classes.size()) {
    while (i < classes.size() && IsBlank16(classes[i])) ++i;
    std::size_t j = i;
    while (j < classes.size() && !IsBlank16(classes[j])) ++j;
    if (j > i && std::u16string_view(classes).substr(i, j - i) == name) return true;
    i = j;
  }
  return false;
}

// Elements whose content is no text of the page around them: elements
// inside them get no text range of their own.
bool HidesText(const dom::Element& e) { return dom::IsSkippedElement(e); }

}  // namespace

PageControl::PageControl(platform::HostLoop& loop) : loop_(loop), pieceSize_(32000), alive_(std::make_shared<bool>(true)) {}

PageControl::~PageControl() { ReleaseTable(); }

std::u16string PageControl::StatusText(Phase phase) const {
  const int p = static_cast<int>(phase) - 1;
  static const char16_t* const kRussian[] = {u"Сбор элементов страницы", u"Подготовка к переводу", u"Перевод страницы"};
  static const char16_t* const kGerman[] = {u"Seitenelemente werden gesammelt", u"Übersetzung wird vorbereitet",
                                            u"Seite wird übersetzt"};
  static const char16_t* const kEnglish[] = {u"Collecting the page's elements", u"Preparing the translation",
                                             u"Translating the page"};
  if (p < 0 || p > 2) return {};
  if (userLanguage_ == 1049) return kRussian[p];
  if (userLanguage_ == 1031) return kGerman[p];
  return kEnglish[p];
}

bool PageControl::TranslateFrame(ITranslator* translator, dom::Document* out, dom::Document* in) {
  // A run already posted counts as busy too: a second one would share the
  // first one's state.
  if (running_ || posted_ || translator == nullptr || out == nullptr) return false;
  stop_ = 0;
  translator_ = translator;
  out_ = out;
  in_ = scrollOriginal_ ? in : nullptr;
  posted_ = true;
  std::weak_ptr<bool> alive = alive_;
  if (!loop_.Post([this, alive] {
        if (alive.expired()) return;
        OnTranslateFrame();
      })) {
    posted_ = false;
    translator_ = nullptr;
    out_ = in_ = nullptr;
    return false;
  }
  return true;
}

void PageControl::OnTranslateFrame() {
  posted_ = false;
  running_ = true;
  answers_.clear();
  ReleaseTable();
  body_ = -1;
  done_ = total_ = 0;
  report_ = RunReport{};
  idle_ = 0;
  TranslateElements();
  report_.stopped = stop_ != 0;
  answers_.clear();
  translator_ = nullptr;
  out_ = in_ = nullptr;
  originalAll_.clear();
  idle_ = 1;
  running_ = false;
  if (OnStop) OnStop();
}

void PageControl::StopTranslate() {
  if (!running_) return;
  stop_ = 1;
  idle_ = 1;
}

bool PageControl::TranslateText(ITranslator* translator, std::u16string_view in, std::u16string* out) {
  if (running_ || translator == nullptr || in.empty() || out == nullptr) return false;
  // A page run may be posted: its translator is put back.
  ITranslator* const page = translator_;
  translator_ = translator;
  std::u16string result;
  const bool ok = TranslatePlainText(in, &result);
  translator_ = page;
  // A failed call is reported as such, not as a text translated.
  if (!ok) return false;
  *out = std::move(result);
  return true;
}

bool PageControl::PumpMessages() {
  loop_.Pump();
  if (running_ && StopAsked && StopAsked()) StopTranslate();
  return idle_ == 1;
}

void PageControl::FireProgress() {
  int percent = 0;
  if (total_ > 0) percent = static_cast<int>(static_cast<double>(done_) * 100.0 / static_cast<double>(total_));
  percent = std::clamp(percent, 0, 100);
  if (OnChangeStatus) OnChangeStatus(static_cast<short>(percent), StatusText(phase_));
}

void PageControl::Follow(const dom::TextRange* range, int seq) {
  (void)range;
  if (!OnFollow) return;
  // The number is checked against the original before it is used there.
  if (scrollOriginal_ && in_ != nullptr && seq >= 0 && seq < static_cast<int>(originalAll_.size())) OnFollow(true, seq);
  if (scrollTranslate_) OnFollow(false, seq);
}

void PageControl::ReleaseTable() {
  nodes_.clear();
  records_.clear();
  spans_.clear();
  children_.clear();
  blockChildren_.clear();
  subtreeEnd_.clear();
  ResetSegment();
}

void PageControl::FixFontFace(dom::Element* e) {
  if (dom::KindOf(*e) != dom::Kind::kFont) return;
  const std::u16string face = e->GetAttribute("face");
  if (face.empty()) return;
  std::u16string lower = face;
  for (char16_t& c : lower)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  const std::size_t at = lower.find(u"verdana");
  if (at == std::u16string::npos) return;
  std::u16string result = at > 0 ? face.substr(0, at - 1) : std::u16string();
  result += face.substr(at + 7);
  if (!result.empty() && result[0] == u',') result.erase(0, 1);
  e->SetAttribute("face", result);
}

int PageControl::ElementTextLength(const dom::Element* e, bool hidden) const {
  // A script's or a style sheet's text is no text of the page: never sent,
  // never written.
  if (hidden) return -1;
  if (auto it = spans_.find(e); it != spans_.end()) return it->second.length;
  std::optional<dom::TextRange> r = ElementRange(e);
  return r ? static_cast<int>(r->Text().size()) : 0;
}

int PageControl::KeepMark(const dom::Element& e) const {
  // The HTML standard's mark, then the web's usual class, then the kind of
  // element.
  if (e.HasAttribute("translate")) {
    std::u16string v = e.GetAttribute("translate");
    for (char16_t& c : v)
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    if (v == u"no") return 1;
    if (v == u"yes" || v.empty()) return 0;
  }
  if (HasClass(e, u"notranslate")) return 1;
  if (IsCodeTag(e)) return 1;
  if (!translatePre_ && IsPreTag(e)) return 1;
  return -1;
}

bool PageControl::ClassifyElement(int parent, dom::Element* e, int depth, bool hidden, bool kept, PageNode& node,
                                  TEXTFORMAT_C& run) {
  FixFontFace(e);
  node = PageNode{};
  node.element = e;
  node.parent = parent;
  node.kept = kept;
  run = TEXTFORMAT_C{-1, 0, 0, static_cast<std::int32_t>(nodes_.size()), -1, 0};
  if (depth > kMaxDepth) return false;
  const dom::Kind k = dom::KindOf(*e);
  bool textTest = true;
  bool isBody = false;
  std::uint32_t layout = kBlock;
  int kind = kKindOther;
  if (k == dom::Kind::kBody && body_ < 0) {
    kind = kKindBody;
    isBody = true;
  } else if (IsPreTag(*e)) {
    kind = kKindPre;
  } else {
    switch (k) {
      case dom::Kind::kHeader: kind = kKindHeader; break;
      case dom::Kind::kArea: kind = kKindArea; textTest = false; break;
      case dom::Kind::kImage: kind = kKindImage; textTest = false; break;
      case dom::Kind::kButton: kind = kKindButton; textTest = false; break;
      case dom::Kind::kInputButton: kind = kKindInputButton; textTest = false; break;
      case dom::Kind::kInputImage: kind = kKindInputImage; textTest = false; break;
      case dom::Kind::kBr: kind = kKindBr; textTest = false; break;
      case dom::Kind::kTextArea: kind = kKindTextArea; textTest = false; break;
      case dom::Kind::kSelect: kind = kKindSelect; textTest = false; break;
      case dom::Kind::kTableCell: kind = kKindTableCell; break;
      case dom::Kind::kCaption: kind = kKindCaption; break;
      case dom::Kind::kListItem: kind = kKindListItem; break;
      case dom::Kind::kDiv: kind = kKindDiv; break;
      case dom::Kind::kDd: kind = kKindDd; break;
      case dom::Kind::kDt: kind = kKindDt; break;
      case dom::Kind::kForm: kind = kKindForm; break;
      case dom::Kind::kUList: kind = kKindUList; break;
      case dom::Kind::kPara: kind = kKindPara; break;
      case dom::Kind::kTable:
      case dom::Kind::kTableRow:
      case dom::Kind::kTableCol:
      case dom::Kind::kTableSection: kind = kKindTable; layout = kContainer; break;
      case dom::Kind::kDList:
      case dom::Kind::kOList: kind = kKindList; layout = kContainer; break;
      case dom::Kind::kTitle:
        if (body_ >= 0) return false;
        kind = kKindTitle;
        textTest = false;
        break;
      default:
        layout = kInlineUntested;
        run.parent = parent;
        break;
    }
  }
  node.kind = kind;
  if (textTest) {
    // Before the body there is no text to measure.
    if (body_ < 0 && !isBody) return false;
    const int len = ElementTextLength(e, hidden);
    if (len < 0 && !isBody) return false;
    if (len <= 0 && !isBody) return false;
    node.has_text = 2;
    if (layout == kInlineUntested) layout = kInlineText;
    run.len = len;
    if (isBody && len < 1) {
      layout = kContainer;
      run.len = 1;
    }
  }
  node.layout = layout;
  run.status = static_cast<std::int32_t>(layout);
  return true;
}

void PageControl::AddNode(const TEXTFORMAT_C& run, PageNode node) {
  const int index = static_cast<int>(nodes_.size());
  if (node.kind == kKindBody && body_ < 0) body_ = index;
  if (node.parent >= 0) ++nodes_[static_cast<std::size_t>(node.parent)].child_count;
  nodes_.push_back(std::move(node));
  records_.push_back(run);
}

int PageControl::Collect() {
  phase_ = Phase::kCollecting;
  const std::vector<dom::Element*> all = out_->All();
  total_ = static_cast<long>(all.size());
  done_ = 0;
  // Every element's text measured at once, before anything is edited.
  spans_ = dom::TrimmedTextSpans(*out_);
  // The node index under which an element's children go, its depth,
  // whether its text is hidden (inside a script, a style ...), and whether
  // it is kept as it is (code, or marked not to be translated), with all
  // inside it.
  struct Under {
    int node;
    int depth;
    bool hidden;
    bool kept;
  };
  std::unordered_map<const dom::Element*, Under> under;
  under.reserve(all.size());
  for (dom::Element* e : all) {
    int parent = -1;
    int depth = 0;
    bool hidden = HidesText(*e);
    bool keptAbove = false;
    if (auto it = under.find(e->ParentElement()); it != under.end()) {
      parent = it->second.node;
      depth = it->second.depth + 1;
      hidden = hidden || it->second.hidden;
      keptAbove = it->second.kept;
    }
    const bool kept = keptAbove || KeepMark(*e) == 1;
    PageNode node;
    TEXTFORMAT_C run{};
    int self = parent;
    const int seq = static_cast<int>(done_);
    // Inside a kept element nothing is a node: it goes through whole.
    if (!keptAbove && ClassifyElement(parent, e, depth, hidden, kept, node, run)) {
      node.seq = seq;
      self = static_cast<int>(nodes_.size());
      AddNode(run, std::move(node));
    }
    ++done_;
    under[e] = {self, depth, hidden, kept};
    if (PumpMessages()) return 3;
    FireProgress();
  }
  return 0;
}

bool PageControl::HasStrayChild(int i) {
  // A child's text must lie inside its parent's. Both were measured over
  // the document as it stood when collected, where they are found;
  // otherwise the ranges are made.
  const PageNode& self = nodes_[static_cast<std::size_t>(i)];
  const auto mineSpan = spans_.find(self.element);
  std::optional<dom::TextRange> mine;
  if (mineSpan == spans_.end()) {
    mine = ElementRange(self.element);
    if (!mine) return false;
  } else if (mineSpan->second.length < 1) {
    return false;
  }
  const int len = records_[static_cast<std::size_t>(i)].len;
  int seen = 0;
  const int n = static_cast<int>(nodes_.size());
  for (int j = i + 1; j < n && seen < nodes_[static_cast<std::size_t>(i)].child_count; ++j) {
    const PageNode& c = nodes_[static_cast<std::size_t>(j)];
    if (c.parent != i) continue;
    ++seen;
    if (PumpMessages()) return true;
    if (c.has_text != 2) continue;
    if (records_[static_cast<std::size_t>(j)].len > len) return true;
    const auto theirSpan = spans_.find(c.element);
    if (mineSpan != spans_.end() && theirSpan != spans_.end()) {
      const dom::TextSpan& a = mineSpan->second;
      const dom::TextSpan& b = theirSpan->second;
      if (b.length < 1 || b.start < a.start || b.end() > a.end()) return true;
      continue;
    }
    if (!mine) mine = ElementRange(self.element);
    std::optional<dom::TextRange> theirs = ElementRange(c.element);
    if (!mine || !theirs || !mine->InRange(*theirs)) return true;
  }
  return false;
}

void PageControl::RemoveNode(int i, bool dissolve) {
  const auto ui = static_cast<std::size_t>(i);
  const int parent = nodes_[ui].parent;
  const int children = nodes_[ui].child_count;
  if (parent >= 0) nodes_[static_cast<std::size_t>(parent)].child_count += children - 1;
  int moved = 0;
  for (PageNode& n : nodes_) {
    if (n.parent == i && (!dissolve || moved < children)) {
      n.parent = parent;
      ++moved;
    }
  }
  for (PageNode& n : nodes_)
    if (n.parent > i) --n.parent;
  const std::int32_t runParent = records_[ui].parent;
  for (TEXTFORMAT_C& r : records_) {
    if (r.number > i) --r.number;
    if (dissolve) continue;
    if (r.parent == i) r.parent = runParent;
    else if (r.parent > i) --r.parent;
  }
  nodes_.erase(nodes_.begin() + i);
  records_.erase(records_.begin() + i);
  if (body_ > i) --body_;
}

bool PageControl::PruneNodes() {
  phase_ = Phase::kPreparing;
  done_ = 0;
  FireProgress();
  auto isBlockLevel = [&](int j) { return (nodes_[static_cast<std::size_t>(j)].layout & kBlockLevel) != 0; };
  // 1: text-bearing nodes without children whose text measured empty.
  for (int i = 0; i < static_cast<int>(nodes_.size());) {
    if (PumpMessages()) return false;
    const PageNode& n = nodes_[static_cast<std::size_t>(i)];
    if (i != body_ && n.has_text == 2 && n.kind != kKindPre && n.child_count == 0 &&
        records_[static_cast<std::size_t>(i)].len < 1) {
      const int parent = n.parent;
      RemoveNode(i, false);
      i = parent >= 0 ? parent : i;
      continue;
    }
    ++i;
  }
  // 2: inline elements right under the body are translated each on its own.
  for (int i = 0; i < static_cast<int>(nodes_.size()); ++i) {
    if (PumpMessages()) return false;
    PageNode& n = nodes_[static_cast<std::size_t>(i)];
    if (body_ >= 0 && n.parent == body_ && !isBlockLevel(i)) n.layout = kBlock;
  }
  // 3: a node one of whose children does not nest in it is dissolved.
  for (int i = 0; i < static_cast<int>(nodes_.size());) {
    if (PumpMessages()) return false;
    const PageNode& n = nodes_[static_cast<std::size_t>(i)];
    if (i != body_ && n.has_text == 2 && HasStrayChild(i)) {
      if (idle_ == 1) return false;
      const int parent = n.parent;
      RemoveNode(i, true);
      i = parent >= 0 ? parent : i;
      continue;
    }
    ++i;
  }
  // 4: an inline element holding a block is a block, and so upwards: the
  // table is read from its end, so every node is settled after its
  // children (which follow it) are.
  std::vector<char> holdsBlock(nodes_.size(), 0);
  for (int i = static_cast<int>(nodes_.size()) - 1; i >= 0; --i) {
    if (PumpMessages()) return false;
    PageNode& n = nodes_[static_cast<std::size_t>(i)];
    if (!isBlockLevel(i) && n.child_count > 0 && holdsBlock[static_cast<std::size_t>(i)] != 0) {
      n.layout = kBlock;
      records_[static_cast<std::size_t>(i)].parent = -1;
    }
    if (isBlockLevel(i) && n.parent >= 0) holdsBlock[static_cast<std::size_t>(n.parent)] = 1;
  }
  spans_.clear();
  return true;
}

void PageControl::IndexTable() {
  const std::size_t n = nodes_.size();
  children_.assign(n, {});
  blockChildren_.assign(n, {});
  subtreeEnd_.resize(n);
  for (std::size_t j = 0; j < n; ++j) {
    subtreeEnd_[j] = static_cast<int>(j) + 1;
    const int p = nodes_[j].parent;
    if (p < 0) continue;
    children_[static_cast<std::size_t>(p)].push_back(static_cast<int>(j));
    if ((nodes_[j].layout & kBlockLevel) != 0) blockChildren_[static_cast<std::size_t>(p)].push_back(static_cast<int>(j));
  }
  // A subtree follows its root in the table, children after parents.
  for (std::size_t j = n; j-- > 0;) {
    const int p = nodes_[j].parent;
    if (p >= 0) subtreeEnd_[static_cast<std::size_t>(p)] = std::max(subtreeEnd_[static_cast<std::size_t>(p)], subtreeEnd_[j]);
  }
}

bool PageControl::TranslateBlock(int i) {
  ++done_;
  if (PumpMessages()) return false;
  const auto ui = static_cast<std::size_t>(i);
  if (nodes_[ui].kept) {
    nodes_[ui].done = 1;
    return true;
  }
  for (int j : children_[ui]) {
    const PageNode& c = nodes_[static_cast<std::size_t>(j)];
    if (records_[static_cast<std::size_t>(j)].parent == -1 || (nodes_[ui].layout & kContainer) != 0 ||
        (c.layout & kBlockLevel) != 0)
      if (!TranslateBlock(j)) return false;
  }
  FireProgress();
  PageNode& n = nodes_[ui];
  if (((n.layout & kContainer) != 0 && n.child_count > 0) || n.layout == kInlineUntested || n.done != 0) return true;
  if (n.child_count == 0) {
    const bool ok = TranslateLeaf(i);
    nodes_[ui].done = 1;
    return ok;
  }
  if (n.has_text == 2) {
    const int segments = CountSegments(i);
    for (int s = 0; s < segments; ++s) {
      ResetSegment();
      if (PumpMessages()) break;
      int prev = -1, next = -1, first = -1;
      if (!BeginSegment(s, i, &prev, &next, &first)) continue;
      CollectRuns(i, prev, next, first);
      if (runs_.empty()) continue;
      if (TranslateParaWithRuns()) {
        ++report_.segments;
        report_.runsSent += static_cast<int>(runs_.size()) - 1;
        WriteSegment(i, prev, next);
      }
      ResetSegment();
    }
  }
  nodes_[ui].done = 1;
  return true;
}

void PageControl::TranslateElements() {
  if (in_ != nullptr) originalAll_ = in_->All();
  const int collected = Collect();
  if (collected == 0 && PruneNodes()) {
    IndexTable();
    report_.nodes = static_cast<int>(nodes_.size());
    phase_ = Phase::kTranslating;
    total_ = static_cast<long>(nodes_.size());
    done_ = 0;
    for (int i = 0; i < static_cast<int>(nodes_.size()); ++i) {
      if (!nodes_[static_cast<std::size_t>(i)].kept) TranslateTitle(i);
      if (nodes_[static_cast<std::size_t>(i)].parent == -1 && !TranslateBlock(i)) break;
      if (PumpMessages()) break;
    }
    done_ = total_;
    FireProgress();
    if (OnFollow) {
      if (scrollOriginal_ && in_ != nullptr) OnFollow(true, -1);
      if (scrollTranslate_) OnFollow(false, -1);
    }
  }
  ReleaseTable();
}

std::string PageControl::DumpTable() const {
  std::string out;
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    const PageNode& n = nodes_[i];
    const TEXTFORMAT_C& r = records_[i];
    char line[160];
    std::snprintf(line, sizeof line, "%zu parent=%d seq=%d kind=%d layout=%u text=%d len=%d run_parent=%d ", i,
                  n.parent, n.seq, n.kind, n.layout, n.has_text, r.len, r.parent);
    out += line;
    out += n.element->tag();
    out += '\n';
  }
  return out;
}

std::string PageControl::DumpPreparedTable(dom::Document& doc) {
  if (running_) return {};
  ReleaseTable();
  body_ = -1;
  out_ = &doc;
  idle_ = 0;
  std::string dump;
  if (Collect() == 0 && PruneNodes()) dump = DumpTable();
  idle_ = 1;
  out_ = nullptr;
  ReleaseTable();
  return dump;
}

}  // namespace ketrel::pagectl
