/*
 * Turns a dispatch id and a list of variants into one call on an ITranslator. A constant table
 * describes each method's arguments as a string of kind letters. Invoke checks the list against
 * that string first, and the switch then unpacks the list by position with no check of its own.
 * The table and the switch therefore have to agree: a changed kind string needs its case changed
 * too.
 */
#include "automation/dispatch.h"

namespace ketrel {

// Row i must hold id i + 1, since Invoke picks the row by position, not by searching: id 8 reads
// row 7. TranslatePara has seven kinds for eight parameters, because its run count is taken from
// the run list.
const std::array<DispatchMethod, 26>& DispatchTable() {
  static const std::array<DispatchMethod, 26> table = {{
      {1, "InitProjects", "sN", "path number"},
      {2, "OpenProject", "n", "index"},
      {3, "CloseProject", "", ""},
      {4, "AddProject", "sss", "path english_name russian_name"},
      {5, "GetProjectName", "SS", "english_name russian_name"},
      {6, "BeginTranslate", "on", "tuning coding"},
      {7, "EndTranslate", "", ""},
      {8, "TranslatePara", "SsRrnll", "new_text old_text new_runs old_runs style in_page out_page"},
      {9, "GetTuning", "T", "tuning"},
      {10, "SetTuning", "t", "tuning"},
      {11, "RunWordBuilder", "ssn", "dictionary word mode"},
      {12, "AddWordToNot", "s", "word"},
      {13, "GetNotFile", "S", "file"},
      {14, "RemoveAllNot", "", ""},
      {15, "InsertDictionary", "sn", "path index"},
      {16, "RemoveDictionary", "s", "path"},
      {17, "GetFirstDictionary", "L", "dictionary"},
      {18, "GetNextDictionary", "L", "dictionary"},
      {19, "GetDictionaryPath", "Sl", "path dictionary"},
      {20, "GetDictionaryName", "sS", "file name"},
      {21, "SetDictionaryName", "ss", "file name"},
      {22, "SelectGroup", "s", "group"},
      {23, "IsRuAnsiAlpha", "nN", "letter result"},
      {24, "GetTuningEx", "T", "tuning"},
      {25, "SetTuningEx", "t", "tuning"},
      {26, "BeginTranslateEx", "on", "tuning coding"},
  }};
  return table;
}

// Compares names one by one, with case. The 0 for an unknown name is outside the id range, so
// Invoke refuses it if it is passed on unchecked.
int DispatchIdOf(std::string_view name) {
  for (const DispatchMethod& m : DispatchTable())
    if (name == m.name) return m.id;
  return 0;
}

namespace {

bool Fits(char kind, const Variant& v) {
  using K = Variant::Kind;
  switch (kind) {
    case 's': return v.kind == K::kText;
    case 'n': return v.kind == K::kShort;
    case 'l': return v.kind == K::kLong;
    case 't': return v.kind == K::kTuning;
    // An empty variant passes here but not for 't', which is why BeginTranslate can go without a
    // tuning and SetTuning cannot.
    case 'o': return v.kind == K::kTuning || v.kind == K::kEmpty;
    case 'r': return v.kind == K::kRuns;
    // A letter with no case above also ends here, so a new in kind needs its own case to be
    // checked at all.
    default: return true;  // out arguments are overwritten
  }
}

// The pointer leads into the caller's variant and is good only as long as the argument list is.
const TUNING* OptionalTuning(const Variant& v) { return v.kind == Variant::Kind::kTuning ? &v.tuning : nullptr; }

}  // namespace

Status Invoke(ITranslator& t, int dispatchId, std::vector<Variant>& a) {
  // Must come before the table is indexed: id 0 would give a huge index after the cast.
  if (dispatchId < 1 || dispatchId > 26) return Status::kInvalidArgument;
  const DispatchMethod& m = DispatchTable()[static_cast<std::size_t>(dispatchId - 1)];
  const std::string_view kinds = m.arguments;
  // Makes every a[i] below valid, in the loop and in the switch.
  if (a.size() != kinds.size()) return Status::kInvalidArgument;
  for (std::size_t i = 0; i < kinds.size(); ++i)
    if (!Fits(kinds[i], a[i])) return Status::kInvalidArgument;
  using K = Variant::Kind;
  // These set the kind before the method runs, so a failing call still leaves the out argument
  // with its new kind and whatever value it holds.
  auto outText = [&](std::size_t i) { a[i].kind = K::kText; return &a[i].text; };
  auto outShort = [&](std::size_t i) { a[i].kind = K::kShort; return &a[i].s; };
  auto outLong = [&](std::size_t i) { a[i].kind = K::kLong; return &a[i].l; };
  auto outTuning = [&](std::size_t i) { a[i].kind = K::kTuning; return &a[i].tuning; };
  switch (dispatchId) {
    case 1: return t.InitProjects(a[0].text, outShort(1));
    case 2: return t.OpenProject(a[0].s);
    case 3: return t.CloseProject();
    case 4: return t.AddProject(a[0].text, a[1].text, a[2].text);
    case 5: return t.GetProjectName(outText(0), outText(1));
    case 6: return t.BeginTranslate(OptionalTuning(a[0]), a[1].s);
    case 7: return t.EndTranslate();
    case 8: {
      // The count goes on as a short: 32767 fits, while 32768 would not.
      if (a[3].runs.size() > static_cast<std::size_t>(kMaxRunCount)) return Status::kTooLong;
      // The results are collected in locals and moved into the list only on kOk, so a failed
      // translation leaves both out arguments as they came.
      std::u16string text;
      std::vector<TEXTFORMAT_C> runs;
      Status s = t.TranslatePara(&text, a[1].text, &runs, a[3].runs.data(), static_cast<short>(a[3].runs.size()),
                                 a[4].s, a[5].l, a[6].l);
      if (s == Status::kOk) {
        a[0] = Variant::Text(std::move(text));
        a[2] = Variant::Runs(std::move(runs));
      }
      return s;
    }
    case 9: return t.GetTuning(outTuning(0));
    case 10: return t.SetTuning(&a[0].tuning);
    case 11: return t.RunWordBuilder(a[0].text, a[1].text, a[2].s);
    case 12: return t.AddWordToNot(a[0].text);
    case 13: return t.GetNotFile(outText(0));
    case 14: return t.RemoveAllNot();
    case 15: return t.InsertDictionary(a[0].text, a[1].s);
    case 16: return t.RemoveDictionary(a[0].text);
    case 17: return t.GetFirstDictionary(outLong(0));
    case 18: return t.GetNextDictionary(outLong(0));
    case 19: return t.GetDictionaryPath(outText(0), a[1].l);
    case 20: return t.GetDictionaryName(a[0].text, outText(1));
    case 21: return t.SetDictionaryName(a[0].text, a[1].text);
    case 22: return t.SelectGroup(a[0].text);
    case 23: return t.IsRuAnsiAlpha(a[0].s, outShort(1));
    case 24: return t.GetTuningEx(outTuning(0));
    case 25: return t.SetTuningEx(&a[0].tuning);
    case 26: return t.BeginTranslateEx(OptionalTuning(a[0]), a[1].s);
    default: return Status::kInvalidArgument;
  }
}

}  // namespace ketrel
