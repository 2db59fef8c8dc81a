// The phrase-group builders into Russian. Each folds the sentence queue
// into groups by its own rules of which classes join the current group and
// which open a new one; the group string then stands to groups as the class
// string stands to words, so the rule passes match over groups unchanged.

#include <cstring>
#include <string_view>

#include "common/cp_literal.h"
#include "common/grammar_names.h"
#include "common/word_queue.h"
#include "engine/core/word_lists.h"
#include "engine/groups/group_frame.h"
#include "engine/groups/group_steps.h"
#include "engine/lookup/class_letters.h"

using namespace zq::literals;
using zq::groups::Cls;
using zq::groups::GroupFrame;
using zq::groups::In;
using namespace zq::names;

namespace zq::groups {

bool FitsGroupArrays(const QUE* q) {
  int words = 0;
  for (const in_word* w = first_word(q); w != nullptr; w = next_word(w))
    if (++words > kParserArraySize - 1) return false;
  return true;
}

bool GroupFrame::Begin() {
  count_ = 0;
  in_word* bound = first_word(q_);
  if (bound == nullptr || next_word(bound) == nullptr || IsEndBound(next_word(bound))) return false;
  if (!FitsGroupArrays(q_)) return false;
  deque(q_);
  groups_[0] = bound;
  bound->old_cls = bound->cls;
  bound->grp_cls = '*';
  bound->grp_first = bound->grp_last = nullptr;
  string_[0] = '*';
  bound->next = nullptr;
  chain_.first = chain_.last = bound;
  hd = pv = bound;
  return true;
}

bool GroupFrame::Next() {
  wd = first_word(q_);
  if (wd == nullptr) return false;
  nx = next_word(wd);
  q_->first = nx;
  if (nx == nullptr) q_->last = nullptr;
  wd->next = nullptr;
  wc = static_cast<unsigned char>(wd->cls);
  nxc = Cls(nx);
  return true;
}

void GroupFrame::Open(unsigned char groupClass) {
  ++count_;
  chain_.last->next = wd;
  chain_.last = wd;
  wd->next = nullptr;
  hd = wd;
  groups_[count_] = wd;
  wd->old_cls = static_cast<char>(wc);
  string_[count_] = static_cast<char>(wc);
  // A blank group class marks a word folded into another one, which the
  // rebuild of the sentence unlinks without releasing; a word waiting to be
  // deleted (class blank) that heads a group must not carry it, or the
  // rebuild would drop it from the queue and nobody would release it.
  wd->grp_cls = groupClass == static_cast<unsigned char>(zq::cls::kDeleted) ? '\0' : static_cast<char>(groupClass);
}

short GroupFrame::Finish() {
  ++count_;
  string_[count_] = '\0';
  groups_[count_] = nullptr;
  q_->first = chain_.first;
  q_->last = chain_.last;
  return count_;
}

}  // namespace zq::groups

namespace {

constexpr unsigned char kCap = zq::cls::kUnknownCapital;  // Й
constexpr unsigned char kOpenQuote = "х"_c1251;
constexpr unsigned char kCloseQuote = "у"_c1251;
constexpr unsigned char kSmallShortI = "й"_c1251;

bool IsQuoteClass(unsigned char c) { return c == kOpenQuote || c == kCloseQuote || c == kSmallShortI; }

constexpr auto kWordsNominal = zq::W1251<u8"TNAOIH#?SRrPi$Й-/&%Qath">;
constexpr auto kNounsNominal = zq::W1251<u8"NAO#?-/&ath">;
constexpr auto kPhrasesNominal = zq::W1251<u8"TNAOIH#?SRrPi${Й-/&Q%ath">;

}  // namespace

short CToRuParser::GroupWords(QUE* q, in_word** groupArray, char* groupClasses) {
  GroupFrame f(q, groupArray, groupClasses, group_count);
  if (!f.Begin()) return group_count = 0;
  while (f.Next()) {
    in_word* wd = f.wd;
    const unsigned char wc = f.wc;
    if (zq::groups::JoinsOpeningWords(f)) {
      f.Join();
      continue;
    }
    if (!In(wc, kWordsNominal.data()) && !IsQuoteClass(wc) && wc != 'D' && wc != 'K') {
      if (f.Count() == 1 && (wc == 'C' || wc == ',')) {
        f.pv = wd;
        if (In(Cls(f.hd), "NWI?#A") && !In(f.nxc, "EeFGJDSQTsLgP")) {
          if (f.nxc == 'Z') f.nx->cls = 'N';
          wd->cls = '&';
          f.Relabel('W');
          f.Join();
        } else if (f.hd->cls == 'P' && wc == 'C') {
          wd->cls = '&';
          f.Join();
        } else {
          f.Open(wc);
        }
      } else if (wc == 'w' || (wc == '{' && f.hd->cls != 'G') || wc == '}' || (wc == '=' && wd->entry_cls != ',') ||
                 (wc == 'M' && f.pv->cls == '&')) {
        f.Join();
      } else if (zq::groups::IsEndBound(wd)) {
        f.Open('*');
      } else {
        f.Open(wc);
        if (wc == 'Z') f.hd->head = wd;
      }
      continue;
    }
    if (wc == 'D' || wc == 'K') {
      f.pv = wd;
      zq::groups::PlaceAdverb(f);
      continue;
    }
    if (IsQuoteClass(wc)) {
      if (zq::groups::InNounGroup(f) && f.hd->cls != 'S')
        f.Join();
      else
        f.OpenByNext();
      continue;
    }
    // A nominal word.
    const unsigned char pc = Cls(f.pv);
    const unsigned char hc = Cls(f.hd);
    const bool opens = !In(static_cast<unsigned char>(f.hd->grp_cls), "WwKk") ||
                       (wc == 'P' && (wd->agr[zq::kAgrAspect] == 0 || hc == 'A')) ||
                       (wc == 'T' && !In(pc, "PI&") && f.pv->entry_cls != 'G') || (wc == 'H' && pc == 'N') ||
                       (wc == 'Q' && pc != 'P') || (wc == 'R' && pc != '&') || (wc == 'S' && pc != 'P') ||
                       (wc == 'O' && pc == 'N' && f.pv->entry_cls != 'G' && wd->mark != '%') ||
                       (pc == 'R' && wc != '&') || (wc == 'A' && pc == 'N' && hc == 'P' && f.Count() < 3);
    if (opens)
      f.Open(wc == '&' && pc != 'R' ? '&' : 'W');
    else
      zq::groups::JoinNominalWord(f, hc);
    zq::groups::MarkNominalWord(f);
    if (wc == kCap && f.hd->grp_cls != 'w' && f.hd->cls != 'N') f.hd->head = wd;
  }
  return f.Finish();
}

short CToRuParser::GroupNouns(QUE* q, in_word** groupArray, char* groupClasses) {
  GroupFrame f(q, groupArray, groupClasses, group_count);
  if (!f.Begin()) return group_count = 0;
  while (f.Next()) {
    in_word* wd = f.wd;
    const unsigned char wc = f.wc;
    if (!In(wc, kNounsNominal.data())) {
      if (wc == 'w') {
        f.Join();
      } else if (zq::groups::IsEndBound(wd)) {
        f.Open('*');
      } else {
        f.Open(wc);
        if (wc == 'Z') f.hd->head = wd;
      }
      continue;
    }
    const unsigned char hc = Cls(f.hd);
    if (!In(static_cast<unsigned char>(f.hd->grp_cls), "WwK") || (wc == 'N' && wd->mark != 'w') ||
        (In(wc, "OAa") && Cls(f.pv) == 'N')) {
      f.Open('W');
    } else {
      if (!In(wc, "h&") && !In(hc, "NtW") && f.hd->grp_cls != 'K' && f.hd->grp_cls != 'w')
        f.Relabel(wc);
      else if (wc == '&' && hc == 'N')
        f.Relabel('W');
      f.Join();
    }
    f.pv = wd;
  }
  return f.Finish();
}

short CToRuParser::GroupPhrases(QUE* q, in_word** groupArray, char* groupClasses) {
  GroupFrame f(q, groupArray, groupClasses, group_count);
  if (!f.Begin()) return group_count = 0;
  int coord = 0;  // coordinating conjunctions in the current noun group
  int preps = 0;  // prepositions counted in it
  while (f.Next()) {
    in_word* wd = f.wd;
    const unsigned char wc = f.wc;
    const unsigned char pc = Cls(f.pv);
    if (zq::groups::JoinsOpeningPhrase(f)) {
      f.Join();
      continue;
    }
    if (!In(wc, kPhrasesNominal.data())) {
      if (IsQuoteClass(wc) && wd->agr[zq::kAgrAspect] == 0) {
        zq::groups::PlaceQuote(f);
      } else if (wc == 'D' || wc == 'K') {
        if (pc != 'N' && f.hd->cls != 'R')
          f.Join();
        else
          f.Open('D');
      } else if (wc == 'w' || wc == '}' || (wc == '=' && wd->entry_cls != ',')) {
        f.Join();
      } else if (wc == 'M' && pc == '&' && f.hd->grp_cls != 'V') {
        f.hd->grp_cls = 'M';
        f.Join();
      } else {
        zq::groups::OpenAfterPhrase(f, pc);
      }
      continue;
    }
    if (wc == 'P' && wd->mark == 'w' && f.nxc == 's') {
      // Dropped from the sentence; kept until the pass ungroups.
      enque(&dropped_words, wd);
      continue;
    }
    if (wc == 'N' && f.nxc == 'P' && src::PrepositionLetter(f.nx) == 0xE5) wd->feat = 'p';
    const unsigned char hc = Cls(f.hd);
    const bool opens = !In(static_cast<unsigned char>(f.hd->grp_cls), "WwKk") ||
                       (wc == 'P' && (wd->agr[zq::kAgrAspect] == 0 || hc == 'A' || f.nxc == 'M')) ||
                       (wc == 'T' && !In(pc, "PI&") && f.pv->entry_cls != 'G') || (wc == 'Q' && pc != 'P') ||
                       (wc == 'R' && pc != '&') || (wc == 'H' && pc == 'N') ||
                       (wc == 'S' && !In(pc, "T&P") && !In(hc, "TO")) ||
                       (wc == 'O' && pc == 'N' && f.pv->entry_cls != 'G' && wd->mark != '%') ||
                       (wc == 'a' && pc == 'N' && f.pv->entry_cls != 'G') ||
                       (wc == 'A' && pc == 'N' && (f.nxc == '*' || Has(wd, src::kGovernsInfinitive)));
    if (opens) {
      coord = preps = 0;
      f.Open('W');
      if (wc == 'A' || wc == 'N') f.hd->head = wd;
    } else {
      in_word* hd = f.hd;
      if (wc == 'N' && hc != 'W' && hd->agr[zq::kAgrFlags] != 0) f.Relabel('W');
      zq::groups::TakeKeyWord(hd, wd, wc);
      const unsigned char hc2 = Cls(hd);
      if (!In(wc, "Ph&") && !In(hc2, "PNtW") && hd->grp_cls != 'K' && hd->grp_cls != 'w') {
        f.Relabel(wc);
      } else if (wc == 'P' && src::PrepositionLetter(wd) == 0xE5) {
        ++preps;
        if (hd->grp_cls != 'k' && hc2 != 'O') hd->grp_cls = 'w';
      } else if (wc == '&' && (wd->tran == nullptr || wd->tran[0] != '-')) {
        if (hc2 == 'N' || hc2 == 'R') {
          ++coord;
          if (hd->grp_cls == 'W') hd->agr[zq::kAgrFlags] = zq::kFlJoined;
        } else if (hc2 == 'P' && f.nxc != 'C') {
          if (hd->agr[zq::kAgrFlags] == 0 && Cls(hd->head) == 'N') hd->agr[zq::kAgrFlags] = zq::kFlJoined;
        } else if (hc2 == 'A') {
          Set(hd, sem::kNumber);
        }
      } else if (wc == 'R') {
        hd->grp_cls = 'R';
      }
      if (Cls(hd) == 'N' && coord != 0 && preps >= 2) f.Relabel('W');
      f.Join();
    }
    f.pv = wd;
    if (In(wc, "IiH")) f.hd->grp_cls = 'K';
    if (In(wc, "ORS") && Has(wd, src::kNegation)) f.hd->grp_cls = 'k';
  }
  return f.Finish();
}

namespace {

// Whether a phrase opens with an -ing form (changing database): the act,
// which heads the nouns after it (while changing database password: при
// изменении пароля базы данных) rather than modifying them.
bool OpensWithAct(const char* text) {
  const std::size_t first = std::strcspn(text, " ");
  return first > 4 && zq::InList(text, first, zq::EnList::act_ending);
}

// Whether a phrase ends in "of" (number of: количество): the noun after it
// is what it governs, in the order written.
bool EndsInOf(const char* text) {
  const char* blank = std::strrchr(text, ' ');
  return blank != nullptr && blank > text && zq::InList(std::string_view(blank + 1), zq::EnList::governing_of);
}

}  // namespace

short CToRuParser::GroupCombinations(QUE* q, in_word** groupArray, char* groupClasses) {
  GroupFrame f(q, groupArray, groupClasses, group_count);
  if (!f.Begin()) return group_count = 0;
  // Whether the open group is a phrase the dictionary gave whole (File
  // name: имя файла): a noun after it is a noun of its own, which the
  // relations put the phrase before in the genitive (File name settings:
  // параметры имени файла), not a word of the phrase. A phrase whose first
  // word the generation writes apart (User interface: пользовательский
  // интерфейс) opens its group all the same, never joining the words
  // before it.
  bool phrase = false;
  const in_word* prev = nullptr;
  for (; f.Next(); prev = f.wd) {
    in_word* wd = f.wd;
    const unsigned char wc = f.wc;
    const unsigned char hg = static_cast<unsigned char>(f.hd->grp_cls);
    if (wd->kind == zq::kWordKind && (In(wc, "AN#&") || wc == kCap)) {
      const bool variant = wd->mark == 'w';
      const bool afterPhrase = wc == 'N' && !variant && phrase;
      // A possessive ('s) names the owner of what follows, never a word of
      // its phrase: the phrase after it heads a group of its own, which the
      // relations put first (the user's home folder: домашняя папка
      // пользователя).
      const bool afterOwner = prev != nullptr && prev->mark == '\'' && In(wc, "AN");
      if ((variant && wd->id == 0) || afterOwner || (wc == kCap && hg != kCap) || (wc == '#' && hg != '#') ||
          (wc == 'N' && !variant && hg != 'W') || (wc == 'N' && variant && f.hd->cls == 'P') ||
          (wc == 'A' && !variant && hg != 'W') || (wc == '&' && !variant) || afterPhrase ||
          (variant && wd->id != 0 && !In(hg, "NW") && !EndsInOf(wd->text))) {
        f.Open(wc);
        // After an act, the nouns are its object's, in the order the act's
        // rules give them.
        phrase = variant && wc == 'N' && !OpensWithAct(wd->text) && !EndsInOf(wd->text) &&
                 !(prev != nullptr && prev->entry_cls == 'G');
      } else {
        if (wc == 'N' && f.hd->cls == 'A') f.Relabel('N');
        f.Join();
      }
      continue;
    }
    if (In(wc, "-/\\w") && (hg == 'N' || hg == kCap)) {
      if (hg == 'N') f.hd->grp_cls = 'W';
      f.Join();
    } else if (wc == 'w') {
      f.Join();
    } else if (zq::groups::IsEndBound(wd)) {
      f.Open('*');
      phrase = false;
    } else {
      f.Open(wc);
      phrase = false;
    }
  }
  return f.Finish();
}

void CToRuParser::ReleaseDroppedWords() {
  if (que_empty(&dropped_words)) return;
  clrtrans(&dropped_words);
  initque(&dropped_words);
  RebuildSentence();
}

void CToRuParser::Ungroup() {
  CParser::Ungroup();
  ReleaseDroppedWords();
}

void CToRuParser::UngroupQue(QUE* q) {
  CParser::UngroupQue(q);
  ReleaseDroppedWords();
}

CToRuParser::~CToRuParser() {
  clrtrans(&dropped_words);
  initque(&dropped_words);
}
