/*
 * Turns the engine's counters for one translation operation into the texts of a statistics window,
 * kept in a map by control id. A refresh runs in a fixed order: show the window and start a fresh
 * display if needed, take the figures from the engine or the caller, format the groups that apply,
 * then hand back the stop request and clear it. The engine's switches decide which groups change;
 * the others keep their last text. The window's place is read from the profile at construction and
 * written back on a move and at destruction.
 */
#include "interface/stat_window.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdio>
#include <cstring>
#include <ctime>

#include "common/misc_path.h"
#include "engine/facade/engine_facade.h"
#include "interface/engine_app.h"

// Static, so one request serves all windows: it outlasts a window that is hidden or destroyed,
// until the next Refresh or OnOk clears it.
int CStatDlg::stopRequest_ = 0;

namespace {

template <class... A>
std::string Format(const char* format, A... args) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

// A null path counts as an empty one. The copy is needed because get_short_path shortens the
// buffer in place.
std::string ShortPath(const char* path) {
  char buffer[300] = {};
  if (path != nullptr) std::snprintf(buffer, sizeof buffer, "%s", path);
  get_short_path(buffer, 30);
  return buffer;
}

}  // namespace

// Gives an empty string when the time cannot be broken down into a local date.
std::string SessionDate(long long when, bool russian) {
  const std::time_t t = static_cast<std::time_t>(when);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) return {};
  char date[96] = {};
  // The user's own date order where the locale names one; without a
  // locale, the interface language's (never the C locale's month first).
  locale_t user = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
  // newlocale fails when the environment names a locale that is not installed; that counts as C.
  const char* name = user != static_cast<locale_t>(0) ? nl_langinfo_l(_NL_LOCALE_NAME(LC_TIME), user) : "C";
  const bool plain = name == nullptr || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0 ||
                     std::strncmp(name, "C.", 2) == 0;
  if (!plain)
    strftime_l(date, sizeof date, "%x  %X", &local, user);
  else
    std::strftime(date, sizeof date, russian ? "%d.%m.%Y  %H:%M:%S" : "%Y-%m-%d  %H:%M:%S", &local);
  if (user != static_cast<locale_t>(0)) freelocale(user);
  return date;
}

CStatDlg::CStatDlg(CEngineApp& app) : app_(app) {
  x_ = static_cast<int>(app_.profile().GetInt("StatDlg", "StatDlgX", 20));
  y_ = static_cast<int>(app_.profile().GetInt("StatDlg", "StatDlgY", 20));
  // Layout: place, on top by the switch, shown.
  CZARoriza& zq = *app_.engine();
  onTop_ = zq.get_sm_on_top(kInterfaceOperation) != 0;
  visible_ = true;
  initialised_ = true;
  const bool input = zq.get_sm_input(kInterfaceOperation) != 0, trans = zq.get_sm_trans(kInterfaceOperation) != 0,
             share = zq.get_sm_proc(kInterfaceOperation) != 0, rate = zq.get_sm_rat(kInterfaceOperation) != 0,
             time = zq.get_sm_time(kInterfaceOperation) != 0, pay = zq.get_sm_pay(kInterfaceOperation) != 0;
  if (!input)
    for (int id : {kStatSigns, kStatWords, kStatSentences, kStatProgress}) Set(id, "");
  if (!trans) Set(kStatTranslated, "");
  if (!share) Set(kStatShare, "");
  if (!time) Set(kStatElapsed, "");
  if (!rate)
    for (int id : {kStatSignsPerMinute, kStatWordsPerMinute, kStatSentencesPerMinute}) Set(id, "");
  if (!pay) Set(kStatCost, "");
  // Runs after the blanking, so groups that are on get their figures at once. The stop request it
  // returns is dropped, so a press made before this window existed is cleared.
  Refresh(-1);
}

CStatDlg::~CStatDlg() {
  app_.profile().WriteInt("StatDlg", "StatDlgX", x_);
  app_.profile().WriteInt("StatDlg", "StatDlgY", y_);
}

void CStatDlg::OnMove(int x, int y) {
  if (!initialised_) return;
  x_ = x;
  y_ = y;
  // Kept at once, not only when the library stops: a program ended by a
  // signal may never get there, and the place the user chose is theirs.
  app_.profile().WriteInt("StatDlg", "StatDlgX", x_);
  app_.profile().WriteInt("StatDlg", "StatDlgY", y_);
}

std::string CStatDlg::Field(int controlId) const {
  auto it = fields_.find(controlId);
  return it == fields_.end() ? std::string() : it->second;
}

// The paths are set here alone, so a plain refresh of a visible window does not pick up a changed
// path.
void CStatDlg::FreshDisplay() {
  CZARoriza& zq = *app_.engine();
  zq.init_stat(kInterfaceOperation, 1);
  Set(kStatInPath, ShortPath(zq.get_inpath(kInterfaceOperation)));
  Set(kStatOutPath, ShortPath(zq.get_outpath(kInterfaceOperation)));
}

int CStatDlg::Refresh(int kind) { return Refresh(kind, nullptr); }

int CStatDlg::Refresh(int kind, const StatFigures& figures) { return Refresh(kind, &figures); }

StatFigures CStatDlg::FiguresOf(CZARoriza& zq) {
  const unsigned short h = kInterfaceOperation;
  StatFigures f;
  f.signs = static_cast<unsigned long>(zq.get_num_signs(h));
  f.words = static_cast<unsigned long>(zq.get_num_words(h));
  f.sentences = static_cast<unsigned long>(zq.get_num_sents(h));
  f.badWords = static_cast<unsigned long>(zq.get_bad_words(h));
  f.seconds = zq.get_trans_time(h);
  f.now = static_cast<long long>(zq.get_current_time(h));
  f.percentDone = static_cast<unsigned>(zq.get_percentage_done(h));
  return f;
}

// A hidden window is shown again and started afresh whatever the kind; kind 1 still fills every
// group afterwards, while -1 becomes 0. The engine's own figures are read after FreshDisplay, so
// they are those left by its init_stat.
int CStatDlg::Refresh(int kind, const StatFigures* figures) {
  if (!visible_) {
    visible_ = true;
    FreshDisplay();
    if (kind == -1) kind = 0;
  } else if (kind == -1) {
    FreshDisplay();
    kind = 0;
  }
  refreshKind_ = kind;
  Fill(kind, figures != nullptr ? *figures : FiguresOf(*app_.engine()));
  int request = stopRequest_;
  stopRequest_ = 0;
  return request;
}

void CStatDlg::Fill(int kind, const StatFigures& f) {
  CZARoriza& zq = *app_.engine();
  const unsigned short h = kInterfaceOperation;
  const bool all = kind == 1;
  const unsigned long signs = f.signs, words = f.words, sentences = f.sentences, bad = f.badWords;
  // The rates come from the time with its fraction: a run of a few seconds
  // counted in whole ones would be off by a third.
  const double seconds = f.seconds > 0 ? f.seconds : 0;
  if (all || zq.get_sm_time(h) != 0) {
    Set(kStatDate, SessionDate(static_cast<long long>(f.now), zq.GetMenuLanguage(h) != 0));
    // The fraction is cut here: 3725.9 seconds become 3725 and show as 1:02:05.
    const auto whole = static_cast<unsigned long>(seconds);
    Set(kStatElapsed, Format("%d:%02d:%02d", static_cast<int>(whole / 3600), static_cast<int>(whole / 60 % 60),
                             static_cast<int>(whole % 60)));
  }
  if (all || zq.get_sm_input(h) != 0) {
    Set(kStatSigns, Format("%-lu", signs));
    Set(kStatWords, Format("%-lu", words));
    Set(kStatSentences, Format("%-lu", sentences));
    Set(kStatProgress, Format("%3u%%", f.percentDone));
  }
  if (all || zq.get_sm_trans(h) != 0) Set(kStatTranslated, Format("%-lu", words - bad));
  // Multiplied before dividing, since whole-number 750 / 1000 would give 0 where 750 * 100 / 1000
  // gives 75. With no words the old share stays.
  if ((all || zq.get_sm_proc(h) != 0) && words != 0)
    Set(kStatShare, Format("%u%%", static_cast<unsigned>((words - bad) * 100 / words)));
  if ((all || zq.get_sm_rat(h) != 0) && seconds > 0) {
    // The fraction of a rate is dropped: 1000 words in 3725 seconds are 16.1 a minute, shown as
    // 16.
    auto perMinute = [seconds](unsigned long n) { return static_cast<unsigned>(static_cast<double>(n) * 60 / seconds); };
    Set(kStatSignsPerMinute, Format("%-7u", perMinute(signs)));
    Set(kStatWordsPerMinute, Format("%-5u", perMinute(words)));
    Set(kStatSentencesPerMinute, Format("%-3u", perMinute(sentences)));
  }
  // The price is applied to each word, with no division by a thousand: 1200 words at 0.05 cost
  // 60.00.
  if (all || zq.get_sm_pay(h) != 0)
    Set(kStatCost, Format("%-8.2f", static_cast<double>(words) * static_cast<double>(zq.get_per1000(h))));
}
