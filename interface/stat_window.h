#pragma once

// The statistics window as a model: the running figures of the translation
// operation (handle 0) as the window's fields show them, by control id, its
// place on the screen, and the Stop button's request, which the operation
// driver polls between steps. A host that draws the window reads the fields
// and forwards the buttons; nothing here draws.
//
// Which groups of figures are refreshed, whether the window stays on top
// and the price per word are the engine's statistics settings.

#include <map>
#include <string>

#include "interface/zqwin_api.h"

class CEngineApp;
class CZARoriza;

// The running figures of a translation operation, as one engine counts them:
// taken where that engine runs, shown by a window of another thread.
struct StatFigures {
  unsigned long signs = 0;
  unsigned long words = 0;
  unsigned long sentences = 0;
  unsigned long badWords = 0;
  double seconds = 0;  // of translation, with its fraction
  long long now = 0;
  unsigned percentDone = 0;
};

// The session date as the statistics show it (in the engine's 8-bit text,
// which digits and separators are): in the order of the user's LC_TIME
// locale, or, under the C locale, day first for a Russian interface and
// year first for another.
ZQWIN_API std::string SessionDate(long long when, bool russian);

// Control ids of the fields.
enum StatField : int {
  kStatStop = 1145,
  kStatDate = 1146,
  kStatSigns = 1147,
  kStatWords = 1148,
  kStatSentences = 1149,
  kStatInPath = 1150,
  kStatOutPath = 1151,
  kStatTranslated = 1154,
  kStatProgress = 1156,
  kStatShare = 1157,
  kStatSignsPerMinute = 1160,
  kStatWordsPerMinute = 1162,
  kStatSentencesPerMinute = 1164,
  kStatElapsed = 1166,
  kStatCost = 1168,
};

class ZQWIN_API CStatDlg {
 public:
  // Made modeless and laid out at once (place from the profile, on top by
  // the engine's switch, the fields of groups that are off blanked, then a
  // fresh display).
  explicit CStatDlg(CEngineApp& app);
  // Writes the place back to the profile.
  ~CStatDlg();
  CStatDlg(const CStatDlg&) = delete;
  CStatDlg& operator=(const CStatDlg&) = delete;

  // kind -1 starts a fresh display, 0 refreshes the groups that are on, 1
  // every group. Returns the stop request and clears it.
  int Refresh(int kind);
  // As Refresh, with the figures of an operation another engine runs (a
  // thread of its own translating a page); the groups shown are still this
  // window's settings.
  int Refresh(int kind, const StatFigures& figures);
  // The figures of the translation operation of `engine`; on the thread
  // that runs it.
  static StatFigures FiguresOf(CZARoriza& engine);
  void Hide() { visible_ = false; }
  bool visible() const { return visible_; }
  bool onTop() const { return onTop_; }
  // Moves the window on top of all windows or off it, keeping its place.
  void SetOnTop(bool on) { onTop_ = on; }
  int x() const { return x_; }
  int y() const { return y_; }
  int refreshKind() const { return refreshKind_; }
  // The text of a field; empty when never filled.
  std::string Field(int controlId) const;

  // Buttons and window events.
  void OnStop() { stopRequest_ = 1; }
  void OnOk() {
    stopRequest_ = 0;
    Hide();
  }
  void OnCancel() { Hide(); }
  void OnMove(int x, int y);

  // The library-wide stop request (the Stop button's), for tests.
  static int stopRequest() { return stopRequest_; }

 private:
  void FreshDisplay();
  int Refresh(int kind, const StatFigures* figures);
  void Fill(int kind, const StatFigures& figures);
  void Set(int controlId, const std::string& text) { fields_[controlId] = text; }

  CEngineApp& app_;
  bool initialised_ = false;
  bool visible_ = false;
  bool onTop_ = false;
  int x_ = 20;
  int y_ = 20;
  int refreshKind_ = 0;
  std::map<int, std::string> fields_;
  static int stopRequest_;
};
