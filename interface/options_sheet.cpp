/*
 * Describes the pages of the options sheet as lists of controls and applies the host's events to
 * them. A page copies engine settings into its own fields when it is activated or, for statistics,
 * constructed; events mostly change those copies, and OnLeave writes them back. Some actions reach
 * the engine at once instead: choosing a language or a project, loading or removing a dictionary,
 * the on-top box. The sheet sends an event first to its tabs and then to the active page, and OK
 * writes back the active page only.
 */
#include "interface/options_sheet.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "common/cp_literal.h"
#include "dictionary/dic.h"
#include "dictionary/dic_sys.h"
#include "interface/engine_app.h"
#include "interface/file_chooser.h"
#include "interface/sheet_tabs.h"
#include "interface/user_dictionaries.h"
#include "interface/zqwin.h"

using namespace zq::literals;

namespace zqwin {

namespace {

// The pages read and write engine settings through this one operation, so a value written by one
// page is what another finds when it next reads.
constexpr unsigned short kOp = kInterfaceOperation;

// A std::string must not be built from a null pointer, so null becomes the empty string. After
// this an absent text and an empty one look the same.
std::string Safe(const char* s) { return s != nullptr ? s : ""; }

// The state travels as "1" or "0", the same form the pages' OnEvent compares with when an event
// carries a value.
DialogControl Check(int id, const char* caption, bool on) {
  DialogControl c;
  c.id = id;
  c.kind = ControlKind::kCheck;
  c.caption = caption;
  c.value = on ? "1" : "0";
  return c;
}

DialogControl Edit(int id, const char* caption, const std::string& value, int maxLength) {
  DialogControl c;
  c.id = id;
  c.kind = ControlKind::kEdit;
  c.caption = caption;
  c.value = value;
  c.maxLength = maxLength;
  return c;
}

DialogControl Button(int id, const char* caption, bool enabled = true) {
  DialogControl c;
  c.id = id;
  c.kind = ControlKind::kButton;
  c.caption = caption;
  c.enabled = enabled;
  return c;
}

// Serves both drop-down combos and plain lists. The choice is given as the text of the line, not
// its index, and select events bring text back in the same way.
DialogControl Combo(int id, const char* caption, const std::string& value, std::vector<std::string> items,
                    ControlKind kind = ControlKind::kCombo) {
  DialogControl c;
  c.id = id;
  c.kind = kind;
  c.caption = caption;
  c.value = value;
  c.items = std::move(items);
  return c;
}

// A project file named on a page: only its base name is taken, in the
// folder of the project file in use, so that a page cannot make the
// library write elsewhere. False (the field unchanged) for a refused name.
bool ConfinedProjectPath(const std::string& current, const std::string& typed, std::string& out) {
  auto base = FileChooser::BaseName(typed);
  if (!base) return false;
  // With "conf/a.cfg" in use and the base name "b.cfg", the slash is at 4, substr(0, 5) keeps
  // "conf/" and the result is "conf/b.cfg". Without a slash the base name stands alone.
  std::size_t slash = current.find_last_of('/');
  out = slash == std::string::npos ? *base : current.substr(0, slash + 1) + *base;
  return true;
}

// Languages are compared by the engine's display name. This works because the combos are filled
// from the same _GetLanguageString call.
bool IsRussian(const std::string& name) { return name == Safe(_GetLanguageString(1049)); }

}  // namespace

// Captions are looked up by the page's template and the control's id; id 0 asks for the caption of
// the page itself.
const char* OptionsPage::Text(int control, const char* builtIn) const {
  return app_.texts().Control(static_cast<unsigned>(TemplateId()), static_cast<unsigned>(control), builtIn);
}

// ---- Translation page ----

std::string TranslationPage::Caption() const { return Text(0, "Перевод"_w1251); }

std::vector<std::string> TranslationPage::Languages() const {
  std::vector<std::string> out;
  for (unsigned short id : {1033, 1049, 1031, 1036}) out.push_back(Safe(_GetLanguageString(id)));
  return out;
}

std::vector<std::string> TranslationPage::Codings() const {
  std::vector<std::string> out;
  for (unsigned short id : {1251, 866, 9999, 1018}) out.push_back(Safe(_GetCodingString(id)));
  return out;
}

std::vector<DialogControl> TranslationPage::Controls() const {
  std::vector<DialogControl> c;
  // style_ may be negative or lie past the end when no project is selected; the list then gets an
  // empty value instead of a read outside styles_.
  c.push_back(Combo(kOptStyleList, "", style_ >= 0 && style_ < static_cast<int>(styles_.size()) ? styles_[style_] : "",
                    styles_, ControlKind::kList));
  c.push_back(Combo(kOptSourceLanguage, "", source_, Languages()));
  c.push_back(Combo(kOptTargetLanguage, "", target_, Languages()));
  c.push_back(Combo(kOptInCoding, "", inCoding_, Codings()));
  c.push_back(Combo(kOptOutCoding, "", outCoding_, Codings()));
  // The index into switches_ is the only link between a box and its setting. Controls, OnActive,
  // OnLeave and OnEvent must agree on it, so a new switch needs a change in all four.
  c.push_back(Check(kOptPostEdit, Text(kOptPostEdit, "Интерактивный"_w1251), switches_[0]));
  c.push_back(Check(kOptMultiLex, Text(kOptMultiLex, "Множеств. значения"_w1251), switches_[1]));
  c.push_back(Check(kOptSkipUpper, Text(kOptSkipUpper, "Пропускать СЛОВА"_w1251), switches_[2]));
  c.push_back(Check(kOptAutoLanguage, Text(kOptAutoLanguage, "Авто переключение"_w1251), switches_[3]));
  c.push_back(Check(kOptTelex, Text(kOptTelex, "Телекс"_w1251), switches_[4]));
  c.push_back(Check(kOptTranslit, Text(kOptTranslit, "Транслитерация"_w1251), switches_[5]));
  c.push_back(Edit(kOptProjectFile, "", projectFile_, 256));
  c.push_back(Edit(kOptEnglishDescription, "", english_, 28));
  c.push_back(Edit(kOptRussianDescription, "", russian_, 28));
  c.push_back(Button(kOptSaveStyle, Text(kOptSaveStyle, "&Сохранить"_w1251)));
  return c;
}

// Overwrites the fields with what the engine and the project list hold now, so edits not yet
// written back are lost.
void TranslationPage::OnActive() {
  source_ = Safe(_GetLanguageInString(kOp));
  target_ = Safe(_GetLanguageOutString(kOp));
  inCoding_ = Safe(_GetCodingInString(kOp));
  outCoding_ = Safe(_GetCodingOutString(kOp));
  switches_[0] = GetPostEdit(kOp) != 0;
  switches_[1] = _GetMultiLex(kOp) != 0;
  switches_[2] = _GetInUpper(kOp) != 0;
  // Unlike the other switches, a negative value counts as off here, and OnLeave then writes it
  // back as 0.
  switches_[3] = _GetAutoLanguage(kOp) > 0;
  switches_[4] = _GetTelexOut(kOp) != 0;
  switches_[5] = _GetTranslit(kOp) != 0;
  ListBoxModel box;
  app_.projects().FillListBox(box);
  // The lines and the selected index come from the same fill and must be taken together, since
  // style_ is an index into styles_.
  styles_ = box.items;
  style_ = box.selected;
  projectFile_ = Safe(get_cfg_path(kOp));
  english_ = app_.projects().current().english;
  russian_ = app_.projects().current().russian;
}

// The settings go to the engine first and the project is saved last, so that the engine already
// holds the page's values when SaveFromPage runs.
void TranslationPage::OnLeave() {
  _SetLanguageInString(kOp, source_.c_str());
  _SetLanguageOutString(kOp, target_.c_str());
  _SetCodingInString(kOp, inCoding_.c_str());
  _SetCodingOutString(kOp, outCoding_.c_str());
  SetPostEdit(kOp, switches_[0] ? 1 : 0);
  _SetMultiLex(kOp, switches_[1] ? 1 : 0);
  _SetInUpper(kOp, switches_[2] ? 1 : 0);
  _SetAutoLanguage(kOp, switches_[3] ? 1 : 0);
  _SetTelexOut(kOp, switches_[4] ? 1 : 0);
  _SetTranslit(kOp, switches_[5] ? 1 : 0);
  Save();
}

void TranslationPage::Save() {
  app_.projects().SaveFromPage(projectFile_, english_, russian_);
  // The list is filled again because saving may change the descriptions shown in it, and the old
  // index may no longer fit.
  ListBoxModel box;
  app_.projects().FillListBox(box);
  styles_ = box.items;
  style_ = box.selected;
}

// Keeps Russian on one side of the pair. From English to Russian, choosing Russian as source moves
// English to the target; choosing another language as source leaves Russian as the target. The
// pair goes to the engine at once, so that code asking the engine for the direction does not have
// to wait for OnLeave.
void TranslationPage::SourceChosen(const std::string& name) {
  // Needed for more than speed: choosing Russian when it is already the source would take Russian
  // as the previous language too and put it on both sides.
  if (name == source_) return;
  const std::string previous = source_;
  source_ = name;
  target_ = IsRussian(name) ? previous : Safe(_GetLanguageString(1049));
  _SetLanguageInString(kOp, source_.c_str());
  _SetLanguageOutString(kOp, target_.c_str());
}

// The mirror of SourceChosen. From English to Russian, choosing English as target makes the source
// Russian. The early return again prevents Russian from landing on both sides.
void TranslationPage::TargetChosen(const std::string& name) {
  if (name == target_) return;
  const std::string previous = target_;
  target_ = name;
  source_ = IsRussian(name) ? previous : Safe(_GetLanguageString(1049));
  _SetLanguageInString(kOp, source_.c_str());
  _SetLanguageOutString(kOp, target_.c_str());
}

bool TranslationPage::OnEvent(const DialogEvent& e) {
  auto setSwitch = [&](int index) {
    // A click carries no state and flips the switch; an event of another kind brings the new
    // state, where "1" is on and anything else is off.
    switches_[index] = e.kind == EventKind::kClick ? !switches_[index] : e.value == "1";
    return true;
  };
  switch (e.id) {
    case kOptSourceLanguage:
      if (e.kind != EventKind::kSelect) return false;
      SourceChosen(e.value);
      return true;
    case kOptTargetLanguage:
      if (e.kind != EventKind::kSelect) return false;
      TargetChosen(e.value);
      return true;
    case kOptInCoding:
    case kOptOutCoding:
      if (e.kind != EventKind::kSelect) return false;
      (e.id == kOptInCoding ? inCoding_ : outCoding_) = e.value;
      return true;
    case kOptPostEdit: return setSwitch(0);
    case kOptMultiLex: return setSwitch(1);
    case kOptSkipUpper: return setSwitch(2);
    case kOptAutoLanguage: return setSwitch(3);
    case kOptTelex: return setSwitch(4);
    case kOptTranslit: return setSwitch(5);
    // The folder comes from the project file in use, not from the text now in the field, so
    // repeated edits do not build on one another. A refused name leaves the field as it was and
    // returns false.
    case kOptProjectFile: return ConfinedProjectPath(Safe(get_cfg_path(kOp)), e.value, projectFile_);
    case kOptEnglishDescription: english_ = e.value; return true;
    case kOptRussianDescription: russian_ = e.value; return true;
    case kOptSaveStyle: Save(); return true;
    case kOptStyleList: {
      if (e.kind != EventKind::kSelect) return false;
      // The event brings the description shown in the list, which has to be turned into a project
      // index; a negative result means no project has it, and nothing is opened.
      int index = app_.projects().FindByDescription(e.value);
      if (index < 0) return false;
      app_.projects().Open(kOp, static_cast<short>(index));
      // The fields still hold the former project's values. Without reading them again, the next
      // OnLeave would write those values over the project just opened.
      OnActive();
      return true;
    }
    default: return false;
  }
}

// ---- Dictionaries page ----

std::string DictionariesPage::Caption() const { return Text(0, "Словари"_w1251); }

std::vector<DialogControl> DictionariesPage::Controls() const {
  std::vector<DialogControl> c;
  for (int list = 0; list < 2; ++list) {
    int sel = selected_[list];
    c.push_back(Combo(list == 0 ? kOptBilingualList : kOptGrammarList, "",
                      sel >= 0 ? lists_[list][static_cast<std::size_t>(sel)] : "", lists_[list], ControlKind::kList));
  }
  c.push_back(Edit(kOptProjectDictionary, "", projectDictionary_, 256));
  c.push_back(Edit(kOptDictionaryFolder, "", folder_, 256));
  c.push_back(Edit(kOptPrefixFile, "", prefixFile_, 256));
  // Replace and Remove act on the active list, so they are enabled only when a real dictionary is
  // selected there. Insert needs no selection.
  const bool chosen = HasDictionary(active_);
  c.push_back(Button(kOptDicReplace, Text(kOptDicReplace, "&Заменить"_w1251), chosen));
  c.push_back(Button(kOptDicRemove, Text(kOptDicRemove, "&Удалить"_w1251), chosen));
  c.push_back(Button(kOptDicInsert, Text(kOptDicInsert, "&Вставить"_w1251)));
  c.push_back(Button(kOptDicProperties, Text(kOptDicProperties, "Свойства"_w1251)));
  return c;
}

namespace {
// Stands as an ordinary line in a list whose chain is empty. HasDictionary compares against this
// text, so it must be the same string in both places.
const char* NoDictionaries() { return "Нет словарей"_w1251; }
}  // namespace

// The first list shows the chain of the translation direction. The second shows chain 3 or 2
// depending on the engine's current language, so after a language change the same list stands for
// another chain and must be filled again.
short DictionariesPage::Chain(int list) const {
  if (list == 0) return kDicChainDirection;
  return IsRuLanguage(kOp, nullptr) ? 3 : 2;
}

bool DictionariesPage::HasDictionary(int list) const {
  int sel = selected_[list];
  return sel >= 0 && lists_[list][static_cast<std::size_t>(sel)] != NoDictionaries();
}

void DictionariesPage::FillLists() {
  for (int list = 0; list < 2; ++list) {
    const std::string remembered = selected_[list] >= 0 ? lists_[list][static_cast<std::size_t>(selected_[list])] : "";
    lists_[list].clear();
    short id = 0;
    // DicNext is given no current dictionary, so the engine keeps the position of the walk. Do not
    // start another walk of the chain inside this loop.
    for (CDic* d = DicFirst(kOp, Chain(list), 0); d != nullptr; d = DicNext(kOp, Chain(list))) {
      // Dictionaries are numbered from 0 in chain order, so m_id equals the line's index in the
      // list just built.
      d->m_id = id++;
      lists_[list].push_back(static_cast<const char*>(d->m_path));
    }
    if (lists_[list].empty()) lists_[list].push_back(NoDictionaries());
    auto it = std::find(lists_[list].begin(), lists_[list].end(), remembered);
    selected_[list] = it != lists_[list].end() ? static_cast<int>(it - lists_[list].begin()) : -1;
  }
  DicEnumerate(kOp);
  // This path is shared through the application object; with no dictionary selected it keeps its
  // former value.
  if (HasDictionary(active_)) app_.currentDictionaryPath = lists_[active_][static_cast<std::size_t>(selected_[active_])];
}

void DictionariesPage::OnActive() {
  // Must come before FillLists, which shows whatever chains the engine holds at that moment.
  LoadNewDicChain(kOp);
  FillLists();
  projectDictionary_ = Safe(get_pro_dic(kOp));
  folder_ = Safe(get_dics_path(kOp));
  prefixFile_ = Safe(get_pre_file(kOp));
}

// Insertions and removals reached the engine when they were made, so only the three text fields
// and the current path are left to write here.
void DictionariesPage::OnLeave() {
  set_pro_dic(kOp, projectDictionary_.c_str());
  UpdateDicChain(kOp);
  if (HasDictionary(active_)) app_.currentDictionaryPath = lists_[active_][static_cast<std::size_t>(selected_[active_])];
  set_dics_path(kOp, folder_.c_str());
  set_pre_file(kOp, prefixFile_.c_str());
}

std::string DictionariesPage::ChooserPattern() const { return active_ == 0 ? "*.dic" : "*.dig"; }

// Asks for the new dictionary at the selected line, or at the first when none is selected. A
// failed load returns false before the lists are touched. Afterwards the new line is looked for by
// its exact path in the active list; if it is not there, nothing is selected but the insertion
// still counts as done.
bool DictionariesPage::InsertFile(const std::string& path) {
  short pos = static_cast<short>(selected_[active_] < 0 ? 0 : selected_[active_]);
  if (DicLoad(kOp, pos, path.c_str(), 0) == nullptr) return false;
  FillLists();
  auto& lines = lists_[active_];
  auto it = std::find(lines.begin(), lines.end(), path);
  selected_[active_] = it != lines.end() ? static_cast<int>(it - lines.begin()) : -1;
  return true;
}

// The engine is asked first, and its answer 1 means success. On any other answer the list stays as
// it is, still matching the chain.
bool DictionariesPage::Remove() {
  if (!HasDictionary(active_)) return false;
  auto& lines = lists_[active_];
  const std::size_t sel = static_cast<std::size_t>(selected_[active_]);
  if (DicUnload(kOp, lines[sel].c_str(), 0) != 1) return false;
  // Taken out of the chain, the user's own dictionary stays out in every
  // program.
  zqwin::ForgetUserDictionary(app_.profile(), lines[sel]);
  // The path in this line is needed by both calls above, so it is erased only after them.
  lines.erase(lines.begin() + static_cast<long>(sel));
  if (lines.empty()) {
    lines.push_back(NoDictionaries());
    selected_[active_] = -1;
  } else {
    selected_[active_] = static_cast<int>(std::min(sel, lines.size() - 1));
  }
  return true;
}

// The old dictionary leaves the chain before the new one is loaded, with all that Remove does.
// False can therefore mean that nothing changed, or that only the removal took place.
bool DictionariesPage::ReplaceWith(const std::string& path) {
  if (!HasDictionary(active_)) return false;
  const int sel = selected_[active_];
  if (!Remove()) return false;
  selected_[active_] = sel;
  if (DicLoad(kOp, static_cast<short>(sel), path.c_str(), 0) == nullptr) {
    FillLists();
    return false;
  }
  FillLists();
  auto& lines = lists_[active_];
  auto it = std::find(lines.begin(), lines.end(), path);
  selected_[active_] = it != lines.end() ? static_cast<int>(it - lines.begin()) : -1;
  return true;
}

bool DictionariesPage::OnEvent(const DialogEvent& e) {
  if (e.id == kOptBilingualList || e.id == kOptGrammarList) {
    const int list = e.id == kOptBilingualList ? 0 : 1;
    // Focus makes a list the active one but keeps its own selection. The other list's selection is
    // cleared, so the buttons have only one possible target.
    if (e.kind == EventKind::kFocus) {
      active_ = list;
      selected_[1 - list] = -1;
      return true;
    }
    if (e.kind != EventKind::kSelect && e.kind != EventKind::kDoubleClick) return false;
    active_ = list;
    selected_[1 - list] = -1;
    auto& lines = lists_[list];
    selected_[list] = static_cast<int>(std::find(lines.begin(), lines.end(), e.value) - lines.begin());
    if (HasDictionary(list)) app_.currentDictionaryPath = e.value;
    // A double click makes a two-language dictionary the project's one.
    if (e.kind == EventKind::kDoubleClick && list == 0 && HasDictionary(0)) projectDictionary_ = e.value;
    return true;
  }
  switch (e.id) {
    case kOptDicRemove: return Remove();
    // The host answers these with the file chooser, or opens the
    // dictionary properties dialog.
    case kOptDicReplace:
    case kOptDicInsert:
    case kOptDicProperties: return true;
    case kOptProjectDictionary: projectDictionary_ = e.value; return true;
    case kOptDictionaryFolder: folder_ = e.value; return true;
    case kOptPrefixFile: prefixFile_ = e.value; return true;
    default: return false;
  }
}

// Returns the message to show, or an empty string when the paths are acceptable. A tab (9) is
// refused and a space (32) passes. The cast to unsigned char matters where char is signed: a
// Cyrillic letter such as 0xC0 would otherwise be -64 and count as a control character.
std::string DictionariesPage::Validate() {
  // A control character in a path would reach the engine's file names.
  for (const std::string* s : {&projectDictionary_, &folder_, &prefixFile_})
    for (char ch : *s)
      if (static_cast<unsigned char>(ch) < 0x20) return "Недопустимый символ в имени файла"_w1251;
  return {};
}

// ---- Statistics-settings page ----

StatSettingsPage::StatSettingsPage(CEngineApp& app) : OptionsPage(app) { Read(); }

std::string StatSettingsPage::Caption() const { return Text(0, "Статистика"_w1251); }

// The numbers 0 to 8 follow the order of the ids tables in Controls and OnEvent, and OnLeave uses
// the same numbers. Moving one entry means changing all of these places.
void StatSettingsPage::Read() {
  checks_[0] = GetShowStat(kOp) != 0;
  checks_[1] = get_sm_on_top(kOp) != 0;
  checks_[2] = get_sm_input(kOp) != 0;
  checks_[3] = get_sm_trans(kOp) != 0;
  checks_[4] = get_sm_proc(kOp) != 0;
  checks_[5] = get_sm_rat(kOp) != 0;
  checks_[6] = get_sm_time(kOp) != 0;
  checks_[7] = get_sm_pay(kOp) != 0;
  checks_[8] = get_print_sep(kOp) != 0;
  price_ = Safe(get_smod_str(kOp));
  // Cut to the same 24 characters that the price field allows.
  if (price_.size() > 24) price_.resize(24);
}

std::vector<DialogControl> StatSettingsPage::Controls() const {
  static const int ids[9] = {kOptShowStat, kOptOnTop, kOptStatInput, kOptStatTranslated, kOptStatShare,
                             kOptStatRate, kOptStatTime, kOptStatPay, kOptDateStamp};
  // Runs parallel to ids and checks_: entry i of each belongs to the same box.
  static const char* const captions[9] = {
      "Показывать"_w1251, "Всегда сверху"_w1251,  "Введено"_w1251,        "Переведено"_w1251,
      "Проценты"_w1251,   "Скорость"_w1251,       "Время сессии"_w1251,   "Сумма платежа"_w1251,
      "Отметка Даты и Времени перевода"_w1251};
  std::vector<DialogControl> c;
  for (int i = 0; i < 9; ++i) c.push_back(Check(ids[i], Text(ids[i], captions[i]), checks_[i]));
  c.push_back(Edit(kOptPrice, Text(kOptPrice, "Цена за слово:"_w1251), price_, 24));
  return c;
}

void StatSettingsPage::OnLeave() {
  SetShowStat(kOp, checks_[0] ? 1 : 0, -1);
  set_print_sep(kOp, checks_[8] ? 1 : 0);
  set_sm_proc(kOp, checks_[4] ? 1 : 0);
  set_sm_input(kOp, checks_[2] ? 1 : 0);
  set_sm_pay(kOp, checks_[7] ? 1 : 0);
  set_sm_rat(kOp, checks_[5] ? 1 : 0);
  set_sm_time(kOp, checks_[6] ? 1 : 0);
  set_sm_trans(kOp, checks_[3] ? 1 : 0);
  set_smod_str(kOp, price_.c_str());
  set_sm_on_top(kOp, checks_[1] ? 1 : 0);
}

bool StatSettingsPage::OnEvent(const DialogEvent& e) {
  static const int ids[9] = {kOptShowStat, kOptOnTop, kOptStatInput, kOptStatTranslated, kOptStatShare,
                             kOptStatRate, kOptStatTime, kOptStatPay, kOptDateStamp};
  if (e.id == kOptPrice) {
    price_ = e.value;
    return true;
  }
  for (int i = 0; i < 9; ++i) {
    if (ids[i] != e.id) continue;
    checks_[i] = e.kind == EventKind::kClick ? !checks_[i] : e.value == "1";
    // Box 1 is the only one with an effect before OnLeave.
    if (i == 1) {
      // The window moves on top (or off it) at once, made when needed.
      set_sm_on_top(kOp, checks_[1] ? 1 : 0);
      app_.StatWindow().SetOnTop(checks_[1]);
    }
    return true;
  }
  return false;
}

// ---- Identifiers page ----

std::string IdentifiersPage::Caption() const { return Text(0, "Идентификаторы"_w1251); }

// Decides whether Load and Save are enabled. Case is ignored, so "IDS.NOT" qualifies, while an
// empty name does not. std::tolower needs a value in the range of unsigned char, hence the inner
// cast for letters above 127.
bool IdentifiersPage::FileIsList() const {
  std::string lower = file_;
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return lower.find(".not") != std::string::npos;
}

std::vector<DialogControl> IdentifiersPage::Controls() const {
  DialogControl text = Edit(kOptIdentifiers, "", text_, 0);
  text.kind = ControlKind::kMultiLineEdit;
  return {Edit(kOptNotFile, "", file_, 256), Button(kOptIdBrowse, "..."), text,
          Button(kOptIdLoad, Text(kOptIdLoad, "&Загрузить"_w1251), FileIsList()),
          Button(kOptIdSave, Text(kOptIdSave, "&Сохранить"_w1251), FileIsList()),
          Button(kOptIdClear, Text(kOptIdClear, "&Очистить"_w1251))};
}

void IdentifiersPage::OnActive() {
  file_ = Safe(get_not_file(kOp));
  // A buffer of five characters yields the last three; one of two or fewer yields an empty text,
  // and the size test keeps substr from throwing on a shorter buffer.
  std::string buffer = Safe(GetIgnoreIDBuffer(kOp));
  // The buffer's first two characters are its own, not the user's text.
  text_ = buffer.size() > 2 ? buffer.substr(2) : std::string();
}

void IdentifiersPage::OnLeave() {
  set_not_file(kOp, file_.c_str());
  SetIgnoreIDBuffer(kOp, text_.c_str());
}

bool IdentifiersPage::OnEvent(const DialogEvent& e) {
  switch (e.id) {
    case kOptNotFile: file_ = e.value; return true;
    case kOptIdentifiers: text_ = e.value; return true;
    case kOptIdLoad:
      // LoadIgnoreIDBuffer receives only the operation, so the engine must be given the file name
      // first. Here 0 means success; on another result the text in the page is kept.
      set_not_file(kOp, file_.c_str());
      if (LoadIgnoreIDBuffer(kOp) == 0) OnActive();
      return true;
    case kOptIdSave:
      // Hands over the file name and the text before saving, because the save call takes neither
      // and works from what the engine holds.
      OnLeave();
      SaveIgnoreIDBuffer(kOp);
      return true;
    case kOptIdClear:
      // Both copies are cleared. If text_ were kept, the next OnLeave would put the old
      // identifiers back into the engine.
      text_.clear();
      ClearIgnoreIDBuffer(kOp);
      return true;
    case kOptIdBrowse:
      // The file comes from the host's chooser (ChooseFile).
      return true;
    default: return false;
  }
}

// ---- Projects page ----

std::string ProjectsPage::Caption() const { return Text(0, "Проекты"_w1251); }

// Several of these ids also appear on the translation and dictionaries pages. They do not clash,
// because the sheet shows and serves one page at a time.
std::vector<DialogControl> ProjectsPage::Controls() const {
  return {Edit(kOptDictionaryFolder, "", folder_, 256), Edit(kOptPrefixFile, "", prefixFile_, 256),
          Edit(kOptProjectFile, "", projectFile_, 256),  Edit(kOptEnglishDescription, "", english_, 28),
          Edit(kOptRussianDescription, "", russian_, 28), Button(kOptSaveStyle, Text(kOptSaveStyle, "&Сохранить"_w1251))};
}

void ProjectsPage::OnActive() {
  folder_ = Safe(get_dics_path(kOp));
  prefixFile_ = Safe(get_pre_file(kOp));
  projectFile_ = Safe(get_cfg_path(kOp));
  english_ = app_.projects().current().english;
  russian_ = app_.projects().current().russian;
}

// The folder and prefix file are set before SaveFromPage, so the engine has them when the project
// is saved. The page's Save button runs this same method.
void ProjectsPage::OnLeave() {
  set_dics_path(kOp, folder_.c_str());
  set_pre_file(kOp, prefixFile_.c_str());
  app_.projects().SaveFromPage(projectFile_, english_, russian_);
}

bool ProjectsPage::OnEvent(const DialogEvent& e) {
  switch (e.id) {
    case kOptDictionaryFolder: folder_ = e.value; return true;
    case kOptPrefixFile: prefixFile_ = e.value; return true;
    case kOptProjectFile: return ConfinedProjectPath(Safe(get_cfg_path(kOp)), e.value, projectFile_);
    case kOptEnglishDescription: english_ = e.value; return true;
    case kOptRussianDescription: russian_ = e.value; return true;
    case kOptSaveStyle: OnLeave(); return true;
    default: return false;
  }
}

// ---- The sheet ----

OptionSheet::OptionSheet(CEngineApp& app) : app_(app) {
  pages_.push_back(std::make_unique<TranslationPage>(app));
  pages_.push_back(std::make_unique<DictionariesPage>(app));
  pages_.push_back(std::make_unique<StatSettingsPage>(app));
  // The first page needs its values at once. The statistics page has read its own in its
  // constructor, and the dictionaries page stays unfilled, so its chains are not loaded just for
  // opening the sheet.
  pages_[0]->OnActive();
}

std::string OptionSheet::Caption() const {
  return app_.texts().Control(0, 0, "Кетрель"_w1251);
}

std::vector<DialogControl> OptionSheet::Controls() const {
  // The tabs come first, followed by the controls of the active page alone.
  std::vector<DialogControl> c = SheetTabs(pages_, active_);
  std::vector<DialogControl> page = pages_[static_cast<std::size_t>(active_)]->Controls();
  c.insert(c.end(), page.begin(), page.end());
  return c;
}

bool OptionSheet::SelectPage(int index) { return SwitchSheetPage(pages_, active_, index); }

bool OptionSheet::OnEvent(const DialogEvent& e) {
  // Tabs are tried before the page; a negative result means the event was not a click on a tab.
  if (int tab = ClickedSheetTab(pages_, e); tab >= 0) return SelectPage(tab);
  return pages_[static_cast<std::size_t>(active_)]->Apply(e);
}

// Checks the active page only, the same one that OnOk writes back.
std::string OptionSheet::Validate() {
  return pages_[static_cast<std::size_t>(active_)]->CheckValues();
}

// Edits on another page count only if its OnLeave ran when the sheet moved away from it.
void OptionSheet::OnOk() {
  pages_[static_cast<std::size_t>(active_)]->OnLeave();
  // The flag lives in the application object, not in the sheet. _DoEditOperation reads the same
  // field to decide whether an edit was confirmed.
  app_.sheetConfirmed = 1;
}

// Drops what is still only in the pages' fields. Nothing is undone in the engine: a language pair,
// a loaded dictionary or the on-top setting already sent there stays.
bool OptionSheet::OnCancel() {
  app_.sheetConfirmed = 0;
  return true;
}

}  // namespace zqwin
