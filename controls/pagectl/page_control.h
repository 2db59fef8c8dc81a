#pragma once

// PageControl: translates a web page in place, keeping its markup. The host
// hands it a Translator and the document to translate (and, to follow the
// work in it, the untouched original); the control walks the page into a
// table of nodes, prunes and reshapes the table so that every node is a
// block translated as paragraphs, a container whose children are
// translated one by one, an inline element carried inside its block's
// paragraph as a formatting run, or a leaf whose text lives in an attribute
// or a form control; then it sends each paragraph with one run per inline
// element through TranslatePara and writes the translation back bottom-up,
// so that each inline element keeps its markup and gets its own words, and
// elements the translation puts in another order change places.
//
// The run is asynchronous as a window message is: TranslateFrame posts it
// to the host's loop and returns; the host pumps its loop, the control
// pumps it too at its check points (so StopTranslate and the host's own
// work run during a page), and every accepted run ends with the stop event.
//
// Everything taken from the page (element numbers, run offsets the engine
// hands back, ranges) is checked against the document before use; a
// paragraph or preformatted text longer than the engine takes at once is
// translated in pieces, never cut off.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "automation/itranslator.h"
#include "controls/dom/dom.h"
#include "controls/dom/text_range.h"
#include "controls/pagectl/wcketrel_api.h"
#include "engine/core/word_format.h"
#include "platform/host_loop.h"

namespace ketrel::pagectl {

// Layout of a node (flags).
inline constexpr std::uint32_t kInlineText = 1;     // an inline element with text
inline constexpr std::uint32_t kInlineUntested = 2; // an inline element not yet tested for text
inline constexpr std::uint32_t kBlock = 8;           // translated as its own paragraphs
inline constexpr std::uint32_t kContainer = 16;      // its children are translated one by one
inline constexpr std::uint32_t kBlockLevel = kBlock | kContainer;

// Kinds of node, by what the element is.
enum NodeKind : int {
  kKindOther = 0,
  kKindArea = 4,
  kKindImage = 5,
  kKindInputButton = 6,
  kKindTable = 7,
  kKindTableCell = 8,
  kKindTitle = 9,
  kKindButton = 10,
  kKindBody = 11,
  kKindCaption = 12,
  kKindPara = 13,
  kKindUList = 16,
  kKindListItem = 17,
  kKindForm = 18,
  kKindSelect = 19,
  kKindOptionButton = 20,
  kKindBr = 21,
  kKindHeader = 22,
  kKindDiv = 23,
  kKindPre = 24,
  kKindDt = 25,
  kKindDd = 26,
  kKindList = 27,
  kKindTextArea = 29,
  kKindInputImage = 30,
};

// Status of a run whose element is preformatted.
inline constexpr std::int32_t kRunPreformatted = 10;

// The most runs sent in one call: the engine places every run against every
// word of the text, so a paragraph with more inline elements than this
// (hardly a real one) goes in pieces, and its cost stays linear.
inline constexpr std::size_t kRunsPerCall = 256;

// One accepted element of the page.
struct PageNode {
  int parent = -1;          // index of the parent node; -1 at the top
  int seq = 0;              // the element's number in the document's `all` list
  int child_count = 0;      // nodes whose parent this is
  std::uint32_t layout = 0; // kInlineText ... kContainer
  int kind = kKindOther;
  int has_text = 0;         // 2 when the element has non-blank text
  int node_index = -1;      // in a run's copy: the node the run stands for
  int in_run = 0;           // in a run's copy: 1
  int done = 0;             // 1 once translated
  bool kept = false;        // code or marked not to be translated: passed through as it is
  bool label = false;       // in a run's copy: the number that opens a heading or an item, never sent
  dom::Element* element = nullptr;
  std::optional<dom::TextRange> range;  // the element's trimmed text, while held
  std::u16string text;                  // that text, while held
};

// Phases of a run, for the progress event.
enum class Phase { kCollecting = 1, kPreparing = 2, kTranslating = 3 };

// What a finished run did, for the host and the tests.
struct RunReport {
  int nodes = 0;            // nodes after preparing
  int segments = 0;         // paragraphs sent with their runs
  int runsSent = 0;         // inline runs sent (run 0 not counted)
  int runsOwnWords = 0;     // inline runs that came back on words of their own
  int moves = 0;            // elements that changed places
  int leaves = 0;           // attribute, form and preformatted texts translated
  int pieces = 0;           // texts too long for one call, sent in pieces
  int failedCalls = 0;      // calls of the translator that failed (text left as it was)
  bool stopped = false;     // the run ended on a stop request
  double engineSeconds = 0; // time spent inside the translator's calls
  // Elements moved, each as (sequence number of the element that was at
  // the place in the original page, sequence number of the element now there).
  std::vector<std::pair<int, int>> moved;
};

class WCKETREL_API PageControl {
 public:
  // The control posts its runs to `loop` and pumps it at its check points.
  explicit PageControl(platform::HostLoop& loop);
  ~PageControl();
  PageControl(const PageControl&) = delete;
  PageControl& operator=(const PageControl&) = delete;

  // Properties.
  bool ScrollOriginal() const { return scrollOriginal_; }
  void SetScrollOriginal(bool on) { scrollOriginal_ = on; }
  bool ScrollTranslate() const { return scrollTranslate_; }
  void SetScrollTranslate(bool on) { scrollTranslate_ = on; }
  short UserLanguage() const { return userLanguage_; }
  void SetUserLanguage(short id) { userLanguage_ = id; }
  // Preformatted blocks (pre, listing, xmp, plaintext) are code and pass
  // through unchanged; pages that use them for prose (poems, letters) have
  // them translated line by line, their line breaks kept.
  bool TranslatePre() const { return translatePre_; }
  void SetTranslatePre(bool on) { translatePre_ = on; }

  // Events: the end of every accepted run; progress (percent and the status
  // text of the phase, in the interface language); the element the work is
  // at, to scroll to (in the original when `original`, by its number in the
  // `all` list; else in the translated page); -1 is the top of the page, to
  // which both are scrolled when the page is done.
  std::function<void()> OnStop;
  std::function<void(short, const std::u16string&)> OnChangeStatus;
  std::function<void(bool original, int seq)> OnFollow;

  // Starts translating `out` in place (posted to the loop); `in`, when
  // given, is the untouched original that the control follows along.
  // False, with no event, when busy or without a translator or document.
  // The translator and the documents must live until OnStop.
  bool TranslateFrame(ITranslator* translator, dom::Document* out, dom::Document* in);
  // Translates one text at once; false when busy, without translator or
  // without text.
  bool TranslateText(ITranslator* translator, std::u16string_view in, std::u16string* out);
  // Asks the running page to stop at its next check point.
  void StopTranslate();
  // Asked at every check point of a run, from the run's own thread: true
  // stops it there as StopTranslate does. For a host whose stop request
  // comes from another thread and may come before the run has begun (a
  // request posted behind it would find nothing running to stop).
  std::function<bool()> StopAsked;
  bool Busy() const { return running_ || posted_; }

  // The status text of a phase in the interface language.
  std::u16string StatusText(Phase phase) const;
  const RunReport& report() const { return report_; }

  // For the tests: the node table after collecting and preparing `doc`,
  // one line per node; nothing is translated.
  std::string DumpPreparedTable(dom::Document& doc);

  // Longest text sent in one call; a longer one goes in pieces. (The engine
  // takes a little under 64K characters; the tests set less.)
  void SetPieceSize(std::size_t chars) { pieceSize_ = chars; }

 private:
  friend struct PageControlTestAccess;
  // The run (page_walk.cpp).
  void OnTranslateFrame();
  void TranslateElements();
  int Collect();
  bool ClassifyElement(int parent, dom::Element* e, int depth, bool hidden, bool kept, PageNode& node,
                       TEXTFORMAT_C& run);
  // 1 when the element itself is code or marked not to be translated, 0
  // when it is marked to be translated, -1 when it says nothing.
  int KeepMark(const dom::Element& e) const;
  void IndexTable();
  void AddNode(const TEXTFORMAT_C& run, PageNode node);
  bool PruneNodes();
  void RemoveNode(int i, bool dissolve);
  bool HasStrayChild(int i);
  bool TranslateBlock(int i);
  void FixFontFace(dom::Element* e);
  bool PumpMessages();
  void FireProgress();
  void Follow(const dom::TextRange* range, int seq);
  void ReleaseTable();
  std::string DumpTable() const;

  // Text ranges, segments and runs (page_runs.cpp).
  std::optional<dom::TextRange> ElementRange(const dom::Element* e) const;
  bool ElementText(int i);
  int ElementTextLength(const dom::Element* e, bool hidden) const;
  int CountSegments(int i) const;
  void SegmentBounds(int s, int i, int* prev, int* next, int* first) const;
  std::optional<dom::TextRange> SegmentRange(int i, int prev, int next) const;
  bool BeginSegment(int s, int i, int* prev, int* next, int* first);
  void CollectRuns(int i, int prev, int next, int first);
  void DropMismatchedRun();
  void LinkRuns(int k);
  void ResetSegment();
  bool TranslateParaWithRuns();
  bool TranslateSegmentOnce();
  bool TranslatePlainText(std::u16string_view text, std::u16string* result);
  // The translator's paragraph call, timed.
  Status CallTranslator(std::u16string* out, std::u16string_view text, std::vector<TEXTFORMAT_C>* placed,
                        const TEXTFORMAT_C* runs, std::size_t count);
  bool TranslateInPieces(std::u16string_view text, std::u16string* result);
  bool TranslateRunsInPieces();
  enum class Piecewise { kOk, kFailed, kTooLong };
  // `lines`: each line on its own, its line break kept (a preformatted
  // block translated as prose).
  Piecewise RunsInPieces(std::size_t limit, bool lines);
  // Code inside a paragraph goes to the translator as a name: a token the
  // engine keeps as it keeps an unknown word, in place of the code's text.
  // `spacing`: a word glued to code at a sign is sent apart from it.
  void MaskKeptRuns(bool spacing);
  // A number that opens the segment ("4.1. " before a heading's title) is
  // kept as code is and not sent at all.
  void MarkLabelRuns();
  // Where each token came back; the code's element is never written.
  void PlaceKeptRuns();
  // Takes out the character at `at` of the translation, the runs after it
  // moved back.
  void EraseFromTranslation(std::size_t at);
  // Puts the second half of a hyphenated word the translation split around
  // the token at `at` (of `size` units) back beside its first half.
  void RejoinSplitWord(std::size_t at, std::size_t size);
  bool TranslateLines(std::u16string_view text, std::u16string* result);
  Piecewise TextInPieces(std::u16string_view text, std::u16string* result, std::size_t limit);

  // Writing back (page_write.cpp).
  void WriteSegment(int i, int prev, int next);
  void WriteRunTree(int i, int prev, int next, int k);
  void WriteLeafRun(int k);
  void WriteBack(int i, int prev, int next, int k, const std::vector<int>& children);
  void MoveElements(const std::vector<int>& src, const std::vector<int>& dst);
  bool TranslateLeaf(int i);
  bool GetLeafText(int i, std::u16string* text);
  void SetLeafText(int i, const std::u16string& text);
  bool TranslatePreformatted(int i);
  void TranslateTitle(int i);
  std::u16string Slice(std::int64_t from, std::int64_t to) const;
  // Writes a range of the segment, leaving code as it is: an end inside a
  // kept element is moved to its edge.
  void Write(dom::TextRange& range, const std::u16string& text);

  platform::HostLoop& loop_;
  bool scrollOriginal_ = true;
  bool scrollTranslate_ = true;
  bool translatePre_ = false;
  short userLanguage_ = 1033;
  int idle_ = 1;
  int stop_ = 0;
  bool posted_ = false;
  bool running_ = false;
  std::size_t pieceSize_;
  std::shared_ptr<bool> alive_;

  ITranslator* translator_ = nullptr;
  dom::Document* out_ = nullptr;
  dom::Document* in_ = nullptr;
  std::vector<dom::Element*> originalAll_;

  // The node table and the run records beside it.
  std::vector<PageNode> nodes_;
  std::vector<TEXTFORMAT_C> records_;
  // While collecting and preparing: where each element's trimmed text lies
  // in the document's text (the document is not edited before translating).
  std::unordered_map<const dom::Element*, dom::TextSpan> spans_;
  // While translating (the table no longer changes): each node's children,
  // its block-level children, and the first node after its subtree.
  std::vector<std::vector<int>> children_;
  std::vector<std::vector<int>> blockChildren_;
  std::vector<int> subtreeEnd_;
  int body_ = -1;
  long done_ = 0;
  long total_ = 0;
  Phase phase_ = Phase::kCollecting;

  // The segment being translated: its text read once, where its runs are
  // looked up; each run's children (by run index, after linking).
  std::optional<dom::TextIndex> segmentIndex_;
  std::vector<std::vector<int>> runChildren_;
  std::vector<TEXTFORMAT_C> runs_;
  std::vector<PageNode> runNodes_;
  // Code inside the segment goes to the translator as tokens: code
  // elements with nothing but blanks between them make one token, each
  // element on a part of it. A token is a letter that gives it the case of
  // its place (a capital where a sentence starts), a stem the paragraph does
  // not hold and tokenWidth_ letters that number it.
  struct KeptToken {
    std::u16string text;
    std::vector<std::size_t> runs;  // the kept runs it stands for, in order
    bool spacedBefore = false;      // a blank put between it and a glued word
    bool spacedAfter = false;
    char16_t before = 0;            // the character beside it on a side not spaced (0: none)
    char16_t after = 0;
    // The innermost element that ends at the token with the glued word
    // (starts at it, after): its translation must stay beside the token.
    int wordRunBefore = -1;
    int wordRunAfter = -1;
  };
  std::vector<KeptToken> keptTokens_;
  // The segment as it was before the tokens were spaced from glued words,
  // sent again unspaced when the translation moved such a token.
  struct Unspaced {
    std::vector<TEXTFORMAT_C> runs;
    std::u16string text;
  };
  Unspaced unspaced_;
  bool spacingLost_ = false;
  std::u16string tokenStem_;
  std::size_t tokenWidth_ = 0;
  // The kept runs' elements, whose content no write of the segment touches.
  std::unordered_set<const dom::Node*> keptElements_;
  // The translator's answers during a page run, by the call's text and runs.
  struct Answer {
    std::u16string text;
    std::vector<TEXTFORMAT_C> runs;
  };
  std::unordered_map<std::u16string, Answer> answers_;
  std::vector<TEXTFORMAT_C> newRuns_;
  std::u16string translation_;
  bool translated_ = false;

  RunReport report_;
};

}  // namespace ketrel::pagectl
