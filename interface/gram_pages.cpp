/*
 * Maps the bits of a word's grammar and semantics to check boxes and back, so a dictionary word
 * can be edited without typing its grammar text. Tables of rows tie a control to a bit, and
 * WordGramPage walks them for nouns, verbs and adjectives, which add only what a plain bit cannot
 * express. Text goes through ParseText into gram_ and on to the boxes. A click runs the page's
 * Rules and then Rebuild, which carries the boxes back through gram_ into the text. SemanticsPage
 * does the same for the part of the text after '%'. The pages meet in the caller's buffer, so
 * OnActive reads it afresh.
 */
#include "interface/gram_pages.h"

#include <cstdlib>
#include <cstring>

#include "common/cp_literal.h"
#include "common/gram_text.h"

using namespace zq::literals;

namespace zqwin {

namespace {

using S = GramRowScope;

// The place of a flag in GRAMINFO as a word number and a bit number inside that word, short enough
// to keep the tables below readable.
constexpr zq::GramBit W(std::uint8_t word, std::uint8_t bit) { return zq::GramBit{word, bit}; }

// Gender radios (neuter, masculine, feminine) and persons of each page.
constexpr int kNounGender[3] = {1841, 1854, 1855};
// The position matters, not the id: element i stands for person i + 1 in LoadPerson and
// SavePerson.
constexpr int kNounPerson[3] = {1863, 1864, 1865};
constexpr int kVerbGender[3] = {1874, 1875, 1876};
constexpr int kVerbPerson[3] = {1883, 1884, 1885};
constexpr int kNounCases[6] = {1844, 1845, 1846, 1858, 1859, 1860};
// Listed in case order, not id order: 1882 comes fourth because the fourth case is the accusative.
// Sorting the ids would tie three boxes to the wrong bits.
constexpr int kVerbCases[6] = {1877, 1878, 1879, 1882, 1880, 1881};
constexpr int kVerbObjectCases[6] = {1887, 1888, 1889, 1890, 1891, 1892};

// Same order as the id arrays above, since one index picks both the caption and the control.
constexpr const char* kCaseCaptions[6] = {"И"_w1251, "Р"_w1251, "Д"_w1251, "В"_w1251, "Т"_w1251, "П"_w1251};
constexpr const char* kGenderCaptions[3] = {"Сред."_w1251, "Муж."_w1251, "Жен."_w1251};
constexpr const char* kPersonCaptions[3] = {"1-е"_w1251, "2-е"_w1251, "3-е"_w1251};

// A plain, case-sensitive substring test. A text with "-E" also contains "E", so callers that tell
// the two apart must ask for the form with the minus first.
bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Six case rows, nominative first, on the six bits from `first` up.
void AddCaseRows(std::vector<GramBitRow>& rows, const int ids[6], GramRowScope scope, zq::GramBit first, bool hidden) {
  // The bit follows from the position: with first at bit 16, the accusative (i = 3) lands on bit
  // 19.
  for (int i = 0; i < 6; ++i)
    rows.push_back({ids[i], kCaseCaptions[i], scope, W(first.word, static_cast<std::uint8_t>(first.bit + i)), hidden});
}

// The rows every word page opens with: the number and the case of a word
// form, followed by the page's own rows.
std::vector<GramBitRow> FormRows(int singular, int plural, const int cases[6], bool casesHidden,
                                 std::initializer_list<GramBitRow> own) {
  // The order of the rows is the order in which AddRows creates the controls.
  std::vector<GramBitRow> rows = {{singular, "Ед"_w1251, S::kForm, W(1, 3)}, {plural, "Мн"_w1251, S::kForm, W(1, 4)}};
  AddCaseRows(rows, cases, S::kForm, W(1, 16), casesHidden);
  rows.insert(rows.end(), own);
  return rows;
}

}  // namespace

const std::vector<GramBitRow>& NounBitRows() {
  static const std::vector<GramBitRow> rows = FormRows(kNounSingular, kNounPlural, kNounCases, false, {
      {1850, "Одушевленное"_w1251, S::kAll, W(1, 7)},
      {1861, "Ед. число только"_w1251, S::kAll, W(1, 5)},
      {1862, "Мн. число только"_w1251, S::kAll, W(1, 6)},
      {1852, "Собственное"_w1251, S::kAll, W(5, 8)},
      {1849, "Абстрактное"_w1251, S::kAll, W(5, 9)},
      {1969, "Вещественное"_w1251, S::kAll, W(5, 10)},
      {1857, "Собирательное"_w1251, S::kAll, W(5, 11)},
      {1847, "Исчисляемое"_w1251, S::kAll, W(5, 12)},
      {1848, "Неисчислимое"_w1251, S::kAll, W(5, 13)},
      {1970, "Предлог 'на' вместо 'в'"_w1251, S::kAll, W(5, 22)},
      {1866, "Прилагательное"_w1251, S::kAll, W(4, 24)},
  });
  return rows;
}

const std::vector<GramBitRow>& VerbBitRows() {
  static const std::vector<GramBitRow> rows = [] {
    // The form's cases are hidden here, yet a hidden row still gets a control, so its bit is
    // loaded and saved like that of a visible one.
    std::vector<GramBitRow> r = FormRows(1832, 1834, kVerbCases, true, {
        {1886, "Краткая"_w1251, S::kForm, W(5, 31)},
        {1229, "Пр."_w1251, S::kForm, W(1, 10)},
        {1230, "Нас."_w1251, S::kForm, W(1, 13)},
        {1231, "Буд."_w1251, S::kForm, W(1, 14)},
        {1912, "Пассив"_w1251, S::kForm, W(1, 11)},
        {1913, "Повелит."_w1251, S::kForm, W(1, 12)},
        {1914, "Сослагат."_w1251, S::kForm, W(1, 15)},
        {1915, "Возвратная"_w1251, S::kAll, W(1, 22)},
        {1908, "Переходный"_w1251, S::kAll, W(1, 8)},
        {1910, "Непереходный"_w1251, S::kAll, W(4, 18)},
        {1911, "Сов. вида"_w1251, S::kAll, W(1, 9)},
        {1901, "Совершенный вид только"_w1251, S::kAll, W(1, 26)},
        {1902, "Несовершен. вид только"_w1251, S::kAll, W(1, 27)},
        {1906, "Возвратный только"_w1251, S::kAll, W(1, 28)},
        {1907, "Невозвратный только"_w1251, S::kAll, W(1, 29)},
        {1905, "Статическое"_w1251, S::kAll, W(1, 30)},
        {1903, "Одушевленное"_w1251, S::kAll, W(1, 7)},
        {1904, "Инфинитивное"_w1251, S::kAll, W(4, 28)},
        {1893, "", S::kAll, W(2, 0), true},
        {1894, "", S::kAll, W(2, 1)},
        {1895, "", S::kAll, W(2, 2)},
        {1896, "", S::kAll, W(2, 3)},
        {1897, "", S::kAll, W(2, 4)},
        {1898, "", S::kAll, W(2, 5)},
    });
    // The case of the object, its nominative box not shown.
    AddCaseRows(r, kVerbObjectCases, S::kAll, W(4, 8), false);
    // The six object cases were appended last, so size - 6 is the first of them, the nominative.
    // With 32 rows before them the size is 38 and the index 32, control 1887. Rows added after
    // AddCaseRows would shift this.
    r[r.size() - 6].hidden = true;
    return r;
  }();
  return rows;
}

const std::vector<GramBitRow>& AdjectiveBitRows() {
  // Number and case reuse the control ids of the verb page, but the cases are visible here. The
  // two kLexical rows are loaded and saved for class 'A' alone.
  static const std::vector<GramBitRow> rows = FormRows(1832, 1834, kVerbCases, false, {
      {2866, "Качественное"_w1251, S::kAll, W(6, 8)},
      {2869, "Порядковое"_w1251, S::kAll, W(6, 9)},
      {2867, "Притяжательное"_w1251, S::kAll, W(6, 10)},
      {2868, "Относительное"_w1251, S::kAll, W(6, 11)},
      {1110, "Сравнительная"_w1251, S::kAll, W(6, 12)},
      {1114, "Превосходная"_w1251, S::kAll, W(6, 13)},
      {2862, "Полная форма только"_w1251, S::kLexical, W(5, 24)},
      {2861, "Краткая форма только"_w1251, S::kLexical, W(5, 31)},
      {2872, "Существительное"_w1251, S::kAll, W(4, 25)},
  });
  return rows;
}

const std::vector<SemanticsRow>& SemanticsRows() {
  // The bits have gaps (no row for 9 or 16), so each row states its own and none can be derived
  // from the position in the table.
  static const std::vector<SemanticsRow> rows = {
      {1802, "Действие"_w1251, 0, false},     {1811, "Целое"_w1251, 1, false},
      {1804, "Субъект"_w1251, 2, true},       {1803, "Объект"_w1251, 3, true},
      {1805, "Время"_w1251, 4, false},        {1806, "Место"_w1251, 5, false},
      {1807, "Направление"_w1251, 6, false},  {1801, "Условие"_w1251, 7, true},
      {1810, "Качество"_w1251, 8, false},     {1808, "Размер"_w1251, 10, false},
      {1809, "Цвет"_w1251, 11, false},        {1812, "Часть"_w1251, 12, true},
      {1963, "Мера"_w1251, 13, false},        {1965, "Характеристика"_w1251, 14, false},
      {1966, "География"_w1251, 15, false},   {1968, "Единичность"_w1251, 17, true},
      {1967, "Язык"_w1251, 24, false},        {1814, "Число"_w1251, 25, false},
  };
  return rows;
}

// ---- Word pages ----

WordGramPage::WordGramPage(const GramSheetRecord& record, unsigned char pageClass, ParadigmService& paradigms,
                           const TextCatalog* texts, const std::vector<GramBitRow>& rows)
    : CGramDlg(record, pageClass, paradigms, texts), rows_(rows) {}

// Must run before Initialise, which writes the grammar text and the paradigm into controls made
// here. A null word or lemma is shown as an empty field.
void WordGramPage::AddCommon() {
  Add(kGramWord, ControlKind::kEdit, nullptr).value = record_.word ? record_.word : "";
  Find(kGramWord)->enabled = false;
  Add(kGramLemma, ControlKind::kEdit, nullptr).value = record_.lemma ? record_.lemma : "";
  Find(kGramLemma)->enabled = false;
  // No length limit here: an overlong text reaches the page, which refuses
  // it with a message.
  Add(kGramText, ControlKind::kEdit, nullptr);
  AddParadigmControls();
}

void WordGramPage::AddRows() {
  for (const GramBitRow& row : rows_) Add(row.control, ControlKind::kCheck, row.caption).visible = !row.hidden;
}

// Registers check boxes that behave as radio buttons: OnEvent keeps exactly the one last chosen
// ticked.
void WordGramPage::AddRadio(std::vector<int> group) { radios_.push_back(std::move(group)); }

// Gender becomes a radio group that starts on neuter. The person boxes are not grouped, so several
// may be ticked at once, and SavePerson settles which one counts.
void WordGramPage::AddGenderAndPerson(const int gender[3], const int person[3]) {
  for (int i = 0; i < 3; ++i) Add(gender[i], ControlKind::kCheck, kGenderCaptions[i]);
  for (int i = 0; i < 3; ++i) Add(person[i], ControlKind::kCheck, kPersonCaptions[i]);
  AddRadio({gender[0], gender[1], gender[2]});
  SetCheck(gender[0], true);
}

// A row that does not apply is skipped in both directions: its box keeps whatever the constructor
// preset and its bit in gram_ stays untouched. This is how a headword page can show a fixed number
// and case without writing them into the grammar.
bool WordGramPage::RowApplies(const GramBitRow& row) const {
  switch (row.scope) {
    case S::kForm: return FormClass();
    case S::kAll: return true;
    case S::kLexical: return class_ == 'A';
  }
  return false;
}

void WordGramPage::LoadControls() {
  for (const GramBitRow& row : rows_)
    if (RowApplies(row)) SetCheck(row.control, zq::GrTest(gram_, row.bit));
  // Comes after the rows because the adjective page reads its qualitative box here, which the loop
  // has just set.
  LoadSpecial();
  SetValue(kGramText, working_);
}

void WordGramPage::SaveControls() {
  for (const GramBitRow& row : rows_) {
    if (!RowApplies(row)) continue;
    if (Checked(row.control))
      zq::GrSet(gram_, row.bit);
    else
      zq::GrClear(gram_, row.bit);
  }
  // Comes after the rows so that a page can overrule them: the adjective page clears the
  // comparison bits the loop may have set when the word is not qualitative.
  SaveSpecial();
}

void WordGramPage::LoadGender(const int ids[3]) {
  // Neuter has no bit of its own: it is shown when neither bit is set. If both were set, masculine
  // would win.
  int chosen = zq::GrTest(gram_, zq::kGrMasculine) ? 1 : zq::GrTest(gram_, zq::kGrFeminine) ? 2 : 0;
  for (int i = 0; i < 3; ++i) SetCheck(ids[i], i == chosen);
}

void WordGramPage::SaveGender(const int ids[3]) {
  // Both bits go first, so a ticked neuter box is stored as the absence of the other two.
  zq::GrClear(gram_, zq::kGrMasculine);
  zq::GrClear(gram_, zq::kGrFeminine);
  if (Checked(ids[1]))
    zq::GrSet(gram_, zq::kGrMasculine);
  else if (Checked(ids[2]))
    zq::GrSet(gram_, zq::kGrFeminine);
}

void WordGramPage::LoadPerson(const int ids[3]) {
  // The field holds 1 to 3 for a known person; 0 leaves all three boxes clear.
  std::uint32_t person = zq::GrGet(gram_, zq::kGrPerson);
  for (int i = 0; i < 3; ++i) SetCheck(ids[i], person == static_cast<std::uint32_t>(i + 1));
}

void WordGramPage::SavePerson(const int ids[3]) {
  // Written 3rd, 2nd, 1st: the last one ticked of that order stays.
  std::uint32_t person = 0;
  for (int i = 2; i >= 0; --i)
    if (Checked(ids[i])) person = static_cast<std::uint32_t>(i + 1);
  // With 1st and 3rd ticked the loop sets 3, then 1, and 1 is stored. With none ticked the field
  // becomes 0.
  zq::GrPut(gram_, zq::kGrPerson, person);
}

// Without a paradigm mark in the text para_ is left as it was, so a caller that wants the old
// paradigm gone has to call ResetParadigm first.
void WordGramPage::Parse() {
  ParseText(working_);
  if (HasParadigmMark(working_)) ParadigmFromGram();
  LoadControls();
}

void WordGramPage::RefreshParadigm() {
  SetValue(kGramParadigm, ParadigmText());
  // Stepping needs at least two candidates; a count of -1, 0 or 1 disables the spin control.
  Enable(kGramSpin, para_.count > 1);
}

// Called at the end of each derived constructor, not from the base one: Parse and Rebuild reach
// LoadSpecial and SaveSpecial, which dispatch to the derived page only once its constructor runs,
// and they need its controls to exist.
void WordGramPage::Initialise() {
  working_ = CallerText();
  Parse();
  kept_ = gram_;
  Rebuild();
  LockForWordBuilder();
  SetValue(kGramParadigm, ParadigmText());
}

void WordGramPage::OnActive() {
  // Dictionary text in the fixed-pitch fonts: the word and its initial form
  // in the one of their language, the grammar letters always Cyrillic.
  bool western = wordLanguage_ == "DE" || wordLanguage_ == "FR" || wordLanguage_ == "EN";
  for (int id : {int{kGramWord}, int{kGramLemma}}) Find(id)->font = western ? FontRole::kLatin : FontRole::kCyrillic;
  Find(kGramText)->font = FontRole::kCyrillic;
  // Another page of the sheet may have rewritten the buffer since this one was last shown, so the
  // working copy cannot be relied on here.
  working_ = CallerText();
  // Otherwise a paradigm removed from the text elsewhere would live on in para_ and the lookup
  // below would start from it.
  if (!HasParadigmMark(working_)) ResetParadigm();
  Parse();
  kept_ = gram_;
  Rebuild();
  if (paradigmAllowed_) {
    // A value already known from the text is looked up as the current one (0), so opening the page
    // does not swap the user's choice for another candidate.
    Lookup(para_.value == kNoParadigm ? 3 : 0);
    if (para_.value != kNoParadigm) {
      // Only the paradigm fields of the lookup are taken over. Going back to kept_ drops anything
      // else that changed in gram_ since the text was read; Parse then brings the boxes and para_
      // in line with the rewritten text.
      CopyParadigmFields(gram_, kept_);
      gram_ = kept_;
      if (Rebuild()) Parse();
    } else {
      gram_ = kept_;
    }
    RefreshParadigm();
  }
  WriteClassLetter();
}

void WordGramPage::OnLeave() {
  // Brings gram_ level with the boxes, but does not regenerate the text: what is written next is
  // working_ as it stands, including letters typed by hand.
  SaveControls();
  WriteCaller(working_);
  kept_ = gram_;
}

bool WordGramPage::OnEvent(const DialogEvent& e) {
  if (e.id == kGramText) {
    if (e.kind != EventKind::kChange) return false;
    // Tried before any state changes, so a refused text leaves the grammar, the boxes and working_
    // alone. 39 characters fit, 40 do not, as the NUL needs the last byte.
    if (!WriteCaller(e.value)) return false;
    working_ = e.value;
    // Deleting the mark from the typed text also gives up the paradigm; Parse-like reading alone
    // would keep the old one.
    if (!HasParadigmMark(e.value)) ResetParadigm();
    ParseText(working_);
    if (HasParadigmMark(working_)) ParadigmFromGram();
    LoadControls();
    // The letters typed stand for more than their own bits (an "R" verb is
    // reflexive as well as reflexive only): the presets go over what the
    // text gave, and the grammar takes them; the text stays as typed until
    // the next click rewrites it.
    TypedPresets(e.value);
    SaveControls();
    return true;
  }
  if (e.id == kGramSpin) {
    if (e.kind != EventKind::kChange) return false;
    // Text that is not a number gives 0 and is ignored. Only the sign counts: "-5" makes a single
    // step, just as "-1" does.
    int step = std::atoi(e.value.c_str());
    if (step == 0) return false;
    GRAMINFO before = gram_;
    // With no paradigm yet there is nothing to step from, so either direction starts the lookup.
    if (para_.value == kNoParadigm)
      Lookup(3);
    else
      Lookup(step < 0 ? 1 : 2);
    CopyParadigmFields(gram_, kept_);
    if (!Rebuild()) gram_ = before;
    RefreshParadigm();
    return true;
  }
  if (e.id == kGramSave) return true;
  const DialogControl* c = Find(e.id);
  if (!c || c->kind != ControlKind::kCheck) return false;
  // A click toggles the present state, while other events carry the new state as "1" or something
  // else in their value.
  bool on = e.kind == EventKind::kClick ? c->value != "1" : e.value == "1";
  for (const std::vector<int>& group : radios_)
    for (int id : group)
      if (id == e.id) {
        for (int other : group) SetCheck(other, other == e.id);
        // Clicking the ticked member of a group would otherwise toggle it off and leave the group
        // with no choice.
        on = true;
      }
  SetCheck(e.id, on);
  // Runs after the box itself is set and before Rebuild, so that the boxes it changes in
  // consequence enter the same text.
  Rules(e.id, on);
  // A grammar too long for the caller's buffer is refused: Rebuild puts
  // the grammar and the check boxes back as they were.
  Rebuild();
  return true;
}

// ---- Noun page ----

NounGramPage::NounGramPage(const GramSheetRecord& record, unsigned char pageClass, ParadigmService& paradigms,
                           const TextCatalog* texts)
    : WordGramPage(record, pageClass, paradigms, texts, NounBitRows()) {
  // Comes before any text is read, because the class decides how the letters are read and written.
  TextClass('N');
  AddCommon();
  AddRows();
  AddGenderAndPerson(kNounGender, kNounPerson);
  // These boxes have no row in the table, so loading and saving the grammar pass them by.
  for (int id : {1853, 1867, 1856, 1851}) Add(id, ControlKind::kCheck, "").visible = false;
  working_ = CallerText();
  if (class_ == 'N') {
    // Presets for a headword: nominative and third person. They stay as set because for class 'N'
    // the form rows and the person are not loaded, and being disabled they cannot be clicked away.
    SetCheck(kNounCases[0], true);
    SetCheck(kNounPerson[2], true);
    for (int id : kNounPerson) Enable(id, false);
    for (int id : kNounCases) Enable(id, false);
    Enable(kNounSingular, false);
    Enable(kNounPlural, false);
  }
  // "-S" rules out the singular, so it shows as plural. For class 'N' this choice stands; for the
  // form classes Initialise replaces it with the number bits.
  bool plural = Has(working_, "-S");
  SetCheck(kNounSingular, !plural);
  SetCheck(kNounPlural, plural);
  Initialise();
}

std::string NounGramPage::Caption() const { return Text(0, "Существительное"_w1251); }

// These classes stand for a form of a noun, so number, case and person become editable grammar.
// For 'N' they are display only.
bool NounGramPage::FormClass() const { return class_ == '#' || class_ == 'n' || class_ == "Й"_c1251; }

void NounGramPage::LoadSpecial() {
  LoadGender(kNounGender);
  if (FormClass()) LoadPerson(kNounPerson);
}

void NounGramPage::SaveSpecial() {
  SaveGender(kNounGender);
  if (FormClass()) SavePerson(kNounPerson);
}

// The "only" boxes pull the number with them: ticking plural only sets plural and clears singular
// and singular only. The number boxes merely release the opposite restriction, whether ticked or
// unticked, and do not exclude each other.
void NounGramPage::Rules(int id, bool on) {
  if (id == kNounPluralOnly && on) {
    SetCheck(kNounPlural, true);
    SetCheck(kNounSingular, false);
    SetCheck(kNounSingularOnly, false);
  } else if (id == kNounSingularOnly && on) {
    SetCheck(kNounSingular, true);
    SetCheck(kNounPlural, false);
    SetCheck(kNounPluralOnly, false);
  } else if (id == kNounPlural) {
    SetCheck(kNounSingularOnly, false);
  } else if (id == kNounSingular) {
    SetCheck(kNounPluralOnly, false);
  }
}

void NounGramPage::TypedPresets(const std::string& text) {
  // The two tests are independent and the later one prevails: a text with both "-S" and "-P" ends
  // with singular ticked and both "only" boxes clear.
  if (Has(text, "-S")) {
    SetCheck(kNounPlural, true);
    SetCheck(kNounSingular, false);
    SetCheck(kNounSingularOnly, false);
  }
  if (Has(text, "-P")) {
    SetCheck(kNounSingular, true);
    SetCheck(kNounPlural, false);
    SetCheck(kNounPluralOnly, false);
  }
}

// ---- Verb page ----

VerbGramPage::VerbGramPage(const GramSheetRecord& record, unsigned char pageClass, ParadigmService& paradigms,
                           const TextCatalog* texts)
    : WordGramPage(record, pageClass, paradigms, texts, VerbBitRows()) {
  TextClass('V');
  AddCommon();
  AddRows();
  AddGenderAndPerson(kVerbGender, kVerbPerson);
  working_ = CallerText();
  if (class_ == 'V') {
    // A headword has no person, gender, case, tense or mood of its own to choose, so these boxes
    // are shown but locked.
    for (int id : kVerbPerson) Enable(id, false);
    for (int id : kVerbGender) Enable(id, false);
    for (int id : kVerbCases) Enable(id, false);
    for (int id : {1832, 1834, 1229, 1230, 1231, 1886, 1912, 1913, 1914}) Enable(id, false);
  }
  if (Checked(kVerbReflexiveOnly) || Has(working_, "R")) SetCheck(kVerbReflexive, true);
  if (Checked(kVerbPerfectiveOnly)) SetCheck(kVerbPerfective, true);
  if (Has(working_, "-E"))
    SetCheck(kVerbPerfective, false);
  else if (Has(working_, "E"))
    SetCheck(kVerbPerfective, true);
  Initialise();
  // Read after Initialise, when the box reflects the parsed text; the paradigm lookup of a verb
  // depends on this value.
  perfective_ = Checked(kVerbPerfective);
}

std::string VerbGramPage::Caption() const { return Text(0, "Глагол"_w1251); }

bool VerbGramPage::FormClass() const { return class_ != 'V'; }

void VerbGramPage::LoadSpecial() {
  // For the headword the gender and person bits of gram_ are neither shown nor overwritten.
  if (!FormClass()) return;
  LoadGender(kVerbGender);
  LoadPerson(kVerbPerson);
}

void VerbGramPage::SaveSpecial() {
  if (!FormClass()) return;
  SaveGender(kVerbGender);
  SavePerson(kVerbPerson);
}

void VerbGramPage::Rules(int id, bool on) {
  // Only ticking has consequences; unticking a box leaves the others as they are.
  if (!on) return;
  switch (id) {
    case kVerbImperfectiveOnly: SetCheck(kVerbPerfective, false); break;
    case kVerbPerfective: SetCheck(kVerbImperfectiveOnly, false); break;
    case kVerbPerfectiveOnly: SetCheck(kVerbPerfective, true); break;
    case kVerbNonReflexiveOnly:
      SetCheck(kVerbReflexive, false);
      SetCheck(kVerbReflexiveOnly, false);
      break;
    case kVerbReflexiveOnly:
      SetCheck(kVerbReflexive, true);
      SetCheck(kVerbNonReflexiveOnly, false);
      break;
    case kVerbReflexive: SetCheck(kVerbNonReflexiveOnly, false); break;
    default: break;
  }
}

void VerbGramPage::TypedPresets(const std::string& text) {
  if (Has(text, "-E"))
    SetCheck(kVerbPerfective, false);
  else if (Has(text, "E"))
    SetCheck(kVerbPerfective, true);
  // "X" is handled before "R", so a text with both ends up reflexive with the non-reflexive
  // restriction cleared.
  if (Has(text, "X")) {
    SetCheck(kVerbReflexive, false);
    SetCheck(kVerbReflexiveOnly, false);
  }
  if (Has(text, "R")) {
    SetCheck(kVerbReflexive, true);
    SetCheck(kVerbNonReflexiveOnly, false);
  }
}

void VerbGramPage::OnLeave() {
  WordGramPage::OnLeave();
  // Taken before Parse reloads the boxes from the text, since presets may have ticked the box
  // beyond what the text's own bits say.
  perfective_ = Checked(kVerbPerfective);
  Parse();
}

// ---- Adjective page ----

AdjGramPage::AdjGramPage(const GramSheetRecord& record, unsigned char pageClass, ParadigmService& paradigms,
                         const TextCatalog* texts)
    : WordGramPage(record, pageClass, paradigms, texts, AdjectiveBitRows()) {
  TextClass('A');
  AddCommon();
  AddRows();
  // Neither this box nor the synthetic one has a row; LoadSpecial and SaveSpecial carry them,
  // because their bits depend on other boxes.
  Add(kAdjShort, ControlKind::kCheck, "Краткая"_w1251);
  Add(kAdjSynthetic, ControlKind::kCheck, "Синтетические формы"_w1251);
  AddGenderAndPerson(kVerbGender, kVerbPerson);
  Add(2855, ControlKind::kCheck, "").visible = false;
  working_ = CallerText();
  if (class_ == 'A') {
    SetCheck(1832, true);
    SetCheck(kVerbCases[0], true);
    SetCheck(kVerbPerson[2], true);
    // AddGenderAndPerson has ticked neuter, so it must be cleared for the masculine singular
    // nominative in which a headword is shown.
    SetCheck(kVerbGender[0], false);
    SetCheck(kVerbGender[1], true);
    for (int id : {1832, 1834, int{kAdjShort}}) Enable(id, false);
    for (int id : kVerbGender) Enable(id, false);
    for (int id : kVerbPerson) Enable(id, false);
    for (int id : kVerbCases) Enable(id, false);
  } else {
    for (int id : {int{kAdjSynthetic}, int{kAdjFullOnly}, int{kAdjShortOnly}, 2872, 2869, 2868, 2867, int{kAdjQualitative}})
      Enable(id, false);
  }
  TypedPresets(working_);
  Initialise();
  if (class_ == 'A' && !zq::GrTest(gram_, zq::kGrQualitative))
    for (int id : {int{kAdjSynthetic}, int{kAdjSuperlative}, int{kAdjComparative}}) Enable(id, false);
}

std::string AdjGramPage::Caption() const { return Text(0, "Прилагательное"_w1251); }

// A class that is neither 'a' nor 'A' gets just the kAll rows: form rows need the former, lexical
// rows the latter.
bool AdjGramPage::FormClass() const { return class_ == 'a'; }

void AdjGramPage::LoadSpecial() {
  if (FormClass()) {
    LoadGender(kVerbGender);
    // Person is cleared and SaveSpecial does not write it: an adjective form has none.
    for (int id : kVerbPerson) SetCheck(id, false);
    SetCheck(kAdjShort, zq::GrTest(gram_, zq::kGrShortForm));
  } else if (class_ == 'A') {
    SetCheck(kAdjShort, zq::GrTest(gram_, zq::kGrShortForm));
  }
  SetCheck(kAdjSynthetic, zq::GrTest(gram_, zq::kGrSyntheticComparison));
  // Comparison makes sense for qualitative adjectives alone, so without that tick its three boxes
  // are emptied and locked. They are unlocked only if the qualitative box is itself enabled; on a
  // form's page it is not, and they stay locked.
  if (!Checked(kAdjQualitative)) {
    for (int id : {int{kAdjComparative}, int{kAdjSuperlative}, int{kAdjSynthetic}}) {
      SetCheck(id, false);
      Enable(id, false);
    }
  } else if (Enabled(kAdjQualitative)) {
    for (int id : {int{kAdjComparative}, int{kAdjSuperlative}, int{kAdjSynthetic}}) Enable(id, true);
  }
}

void AdjGramPage::SaveSpecial() {
  if (FormClass()) {
    SaveGender(kVerbGender);
    // A form gets exactly one of the two bits: ticked is short, unticked is full only. The
    // full-form row is lexical and so does not interfere for class 'a'.
    bool shortForm = Checked(kAdjShort);
    if (shortForm) {
      zq::GrSet(gram_, zq::kGrShortForm);
      zq::GrClear(gram_, zq::kGrFullFormOnly);
    } else {
      zq::GrClear(gram_, zq::kGrShortForm);
      zq::GrSet(gram_, zq::kGrFullFormOnly);
    }
  }
  bool qualitative = Checked(kAdjQualitative);
  if (!qualitative) {
    zq::GrClear(gram_, zq::kGrComparative);
    zq::GrClear(gram_, zq::kGrSuperlative);
    zq::GrClear(gram_, zq::kGrSyntheticComparison);
  } else if (Checked(kAdjComparative) || Checked(kAdjSuperlative)) {
    zq::GrSet(gram_, zq::kGrSyntheticComparison);
  } else {
    zq::GrClear(gram_, zq::kGrSyntheticComparison);
  }
}

void AdjGramPage::QualitativeChanged(bool on) {
  // Ticking only unlocks the three boxes; unticking also clears them, so no degree remains behind
  // a locked box.
  for (int id : {int{kAdjComparative}, int{kAdjSuperlative}, int{kAdjSynthetic}}) {
    if (!on) SetCheck(id, false);
    Enable(id, on);
  }
}

void AdjGramPage::Rules(int id, bool on) {
  switch (id) {
    case kAdjQualitative: QualitativeChanged(on); break;
    case kAdjComparative:
    case kAdjSuperlative:
      if (on)
        SetCheck(kAdjSynthetic, true);
      else if (!Checked(id == kAdjComparative ? kAdjSuperlative : kAdjComparative))
        SetCheck(kAdjSynthetic, false);
      break;
    case kAdjSynthetic:
      // The synthetic box acts as a switch for both degrees at once.
      SetCheck(kAdjComparative, on);
      SetCheck(kAdjSuperlative, on);
      break;
    case kAdjFullOnly:
      if (on) {
        SetCheck(kAdjShort, false);
        SetCheck(kAdjShortOnly, false);
      }
      break;
    case kAdjShortOnly:
      if (on) {
        SetCheck(kAdjShort, true);
        SetCheck(kAdjFullOnly, false);
      } else if (class_ == 'A') {
        // For a headword the short box is locked, so the user could not clear it by hand after
        // giving up this restriction.
        SetCheck(kAdjShort, false);
      }
      break;
    case kAdjShort:
      if (on) SetCheck(kAdjFullOnly, false);
      break;
    default: break;
  }
}

void AdjGramPage::TypedPresets(const std::string& text) {
  if (Has(text, "-H")) {
    SetCheck(kAdjShort, false);
    SetCheck(kAdjShortOnly, false);
  } else if (Has(text, "H")) {
    SetCheck(kAdjShort, true);
    // In a headword "H" restricts the word to its short form; in a form it just says that this
    // form is short.
    if (class_ == 'A') {
      SetCheck(kAdjFullOnly, false);
      SetCheck(kAdjShortOnly, true);
    }
  } else if (Has(text, "-F")) {
    SetCheck(kAdjShort, true);
    SetCheck(kAdjFullOnly, false);
  }
  if (Has(text, "q")) SetCheck(kAdjQualitative, true);
}

// ---- Semantics page ----

SemanticsPage::SemanticsPage(const GramSheetRecord& record, unsigned char pageClass, ParadigmService& paradigms,
                             const TextCatalog* texts)
    : CGramDlg(record, pageClass, paradigms, texts) {
  Add(kSemText, ControlKind::kEdit, nullptr).font = FontRole::kCyrillic;
  for (const SemanticsRow& row : SemanticsRows()) Add(row.control, ControlKind::kCheck, row.caption).visible = !row.hidden;
  working_ = CallerText();
  ParseSemantics();
}

std::string SemanticsPage::Caption() const { return Text(0, "Семантика"_w1251); }

void SemanticsPage::ParseSemantics() {
  sem_ = SEMANTICS{};
  std::size_t pct = working_.rfind('%');
  // The semantic letters follow '%'. Without one, sem_ stays empty and all the boxes are cleared.
  if (pct != std::string::npos) get_semantics(working_.c_str() + pct + 1, &sem_);
  for (const SemanticsRow& row : SemanticsRows()) SetCheck(row.control, (sem_.w >> row.bit) & 1u);
  SetValue(kSemText, working_);
}

bool SemanticsPage::WriteSemantics() {
  SEMANTICS sem{};
  // Hidden boxes are collected too, so a semantic bit the user cannot see survives a click on
  // another box.
  for (const SemanticsRow& row : SemanticsRows())
    if (Checked(row.control)) sem.w |= 1u << row.bit;
  char part[40] = {};
  // The return value points just past the last character written; the terminator is put there by
  // hand.
  char* end = set_semantics(part, &sem);
  *end = '\0';
  if (part[0] == '\0') return true;
  std::string text = working_;
  std::size_t pct = text.find('%');
  // The grammar before '%' belongs to the word page and is kept. The old '%' is erased with the
  // rest and none is added here, so part has to bring its own.
  if (pct != std::string::npos) text.erase(pct);
  text += part;
  // Nothing is committed until the buffer has taken the text, so after a refusal working_ and sem_
  // still describe what the caller holds.
  if (!WriteCaller(text)) return false;
  sem_ = sem;
  working_ = text;
  SetValue(kSemText, working_);
  return true;
}

void SemanticsPage::OnActive() {
  // A word page may have rewritten the grammar part in the meantime; a stale copy would put the
  // old text back on the next click.
  working_ = CallerText();
  ParseSemantics();
}

bool SemanticsPage::OnEvent(const DialogEvent& e) {
  if (e.id == kSemText) {
    if (e.kind != EventKind::kChange || !WriteCaller(e.value)) return false;
    working_ = e.value;
    ParseSemantics();
    return true;
  }
  const DialogControl* c = Find(e.id);
  if (!c || c->kind != ControlKind::kCheck) return false;
  bool on = e.kind == EventKind::kClick ? c->value != "1" : e.value == "1";
  SetCheck(e.id, on);
  // After a refusal the boxes are loaded again from the unchanged text, which undoes the click.
  if (!WriteSemantics()) ParseSemantics();
  return true;
}

}  // namespace zqwin
