/*
 * Drives a CEngine through its public calls and checks the record it keeps, the registry entry it
 * takes and the heap blocks it holds. Tests of the life cycle go through OpenOperation, which
 * claims a slot in the process-wide table, so an engine left open would make a later open of the
 * same kind fail. The others build a bare engine and work straight on the record that GetOperation
 * returns, often after SetDefaults, since several accessors choose a field by the current
 * direction. Folders come from environment variables, which the tests override for their own
 * scope.
 */
#include "engine/core/engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "common/cp_literal.h"
#include "common/misc.h"
#include "common/misc_heap.h"
#include "engine/core/engine_registry.h"
#include "engine/core/testing/engine_folders.h"
#include "engine/core/testing/engine_data.h"
#include "platform/folders.h"
#include "platform/test_env.h"
#include "platform/test_temp_dir.h"

using namespace zq::literals;
using platform::test_support::ScopedEnv;
using platform::test_support::TempDir;

namespace {

// Windows language identifiers, the numeric form of the two-letter codes: an open with kEn and kRu
// gives the direction ENRU.
constexpr unsigned short kEn = 1033, kRu = 1049, kDe = 1031, kFr = 1036;

// An engine whose folders are a test's own, opened for a translation.
struct OpenEngine : zq::test_support::EngineFolders {
  // The EngineFolders base is built before this body runs, so its folders stand when the operation
  // opens. A refused open is not reported here: handle then holds kNoHandle and the test decides
  // whether that was expected.
  explicit OpenEngine(short opType = zq::kTranslationOperation) {
    engine = std::make_unique<CEngine>("test", "/opt/ketrel/ketrel.exe", "");
    handle = engine->OpenOperation(0, opType, 0, 0, kEn, kRu, nullptr, 0, 1, nullptr, 1, nullptr, 0);
  }
  ~OpenEngine() {
    // A test may have closed the engine, reset the pointer or been refused a handle, and a close
    // belongs to none of these cases. The body runs before the members and the base are destroyed,
    // so the engine and its folders still exist during the close.
    if (engine && engine->GetHandle() != zq::kNoHandle) engine->CloseOperation();
  }
  std::unique_ptr<CEngine> engine;
  unsigned short handle;
};

// ---- Start-up, paths, life cycle ----

TEST(Engine, ConstructionClearsTheRecordAndRegistersNothing) {
  CEngine e("n", nullptr, nullptr);
  EXPECT_EQ(e.GetHandle(), zq::kNoHandle);
  EXPECT_EQ(e.GetOperation()->Language[0], '\0');
  EXPECT_EQ(e.GetDicSys(), nullptr);
  EXPECT_EQ(e.Reserved1(), 1);
  EXPECT_EQ(e.Reserved2(), 1);
}

TEST(Engine, OpenAndCloseATranslationOperation) {
  OpenEngine o;
  ASSERT_EQ(o.handle, 0);
  CEngine& e = *o.engine;
  // FindEngine compares the stored kind exactly, so 2 must be the kind under which the open
  // registered the engine. The slot follows from SlotOfKind, which sends every kind but 1 to
  // handle 0.
  EXPECT_EQ(zq::FindEngine(0, 2), &e);
  EXPECT_STREQ(e.GetLanguage(), "ENRU");
  EXPECT_NE(e.GetPrefixList(), nullptr);
  EXPECT_NE(e.GetInSentence(), nullptr);
  EXPECT_NE(e.GetIgnoreIDBuffer(), nullptr);
  EXPECT_NE(e.GetChangeBuffer(), nullptr);
  EXPECT_STREQ(e.GetProjectDescription(0), "Common");
  EXPECT_STREQ(e.GetProjectDescription(1), "Общий"_w1251);
  EXPECT_EQ(e.GetFormattingCarried(), 1);

  // Closed by hand so that the state after it can be checked; the destructor of OpenEngine then
  // sees kNoHandle and does not close a second time.
  EXPECT_EQ(e.CloseOperation(), 0);
  EXPECT_EQ(e.GetHandle(), zq::kNoHandle);
  EXPECT_EQ(zq::FindEngine(0, 2), nullptr);
  EXPECT_EQ(e.GetPrefixList(), nullptr);
  EXPECT_EQ(e.GetInSentence(), nullptr);
  // The whole record is zero after a close.
  tag_OperationMessage zero;
  // The answer -1 means that no stored field differs; another result points at a field that the
  // close left behind.
  EXPECT_EQ(zq::FirstStoredFieldDifference(*e.GetOperation(), zero), -1);
}

TEST(Engine, EachOperationKindHasItsOwnHandle) {
  // The dictionary opens first on purpose: if handles went out in order of opening, it would get 0
  // here and the next open 1.
  OpenEngine dictionary(zq::kDictionaryOperation);
  EXPECT_EQ(dictionary.handle, 1);
  EXPECT_EQ(dictionary.engine->GetPrefixList(), nullptr);  // only a translation keeps one
  OpenEngine translation;
  EXPECT_EQ(translation.handle, 0);
  // A second engine of a kind that is open is refused, and its deletion
  // without a close leaves the first registered.
  OpenEngine second;
  // Slot 0 is in use by the translation engine, so SetZARoriza answers 0xFFFF and the open ends
  // without a handle.
  EXPECT_EQ(second.handle, zq::kNoHandle);
  // Deleting the refused engine must not clear slot 0, which belongs to the other one. The pointer
  // is null afterwards, so the destructor of this OpenEngine skips its close.
  second.engine.reset();
  EXPECT_EQ(zq::FindEngine(0, 2), translation.engine.get());
}

TEST(Engine, ProgramPathFromTheStartString) {
  // ZQBIN takes precedence over the start string, so a value inherited from the caller's
  // environment would hide what is tested here.
  ScopedEnv bin("ZQBIN", nullptr);
  struct Case {
    const char* start;
    const char* sys;
  };
  // A name ending in .exe, in any mix of case shown, is cut back to the last separator, slash or
  // backslash: /opt/ketrel/KETREL.EXE gives /opt/ketrel/. Without the extension the whole string
  // is taken as a folder, and gets a closing slash if it has none.
  const Case cases[] = {
      {"/opt/ketrel/ketrel.exe", "/opt/ketrel/"},
      {"/opt/ketrel/KETREL.EXE", "/opt/ketrel/"},
      {"C:\\zq\\bin\\zq.Exe", "C:\\zq\\bin\\"},
      {"/opt/ketrel/", "/opt/ketrel/"},
      {"/opt/ketrel/ketrel", "/opt/ketrel/ketrel/"},  // no extension: kept, as a folder
  };
  for (const Case& c : cases) {
    CEngine e("n", c.start, nullptr);
    e.SetEnginePaths(c.start);
    EXPECT_STREQ(e.get_sys_path(), c.sys) << c.start;
  }
}

TEST(Engine, PathsFromTheEnvironmentAndTheXdgFolders) {
  // All four are neutralised so that the fallbacks show: the working folder for programs and
  // temporary files, the XDG data folder for dictionaries.
  ScopedEnv bin("ZQBIN", nullptr), lib("ZQLIB", nullptr), tmp("ZQTMP", nullptr), tmpdir("TMPDIR", nullptr);
  ScopedEnv data("XDG_DATA_HOME", "/d"), config("XDG_CONFIG_HOME", "/c");
  {
    CEngine e("n", nullptr, nullptr);
    e.set_curr_path("/work/here/");
    e.SetEnginePaths(nullptr);
    EXPECT_STREQ(e.get_sys_path(), "/work/here/");  // no start string: the current path
    EXPECT_STREQ(e.get_dics_path(), "/d/ketrel/");
    EXPECT_STREQ(e.get_temp_path(), "/work/here/");
    EXPECT_STREQ(e.GetOperation()->cfg_path, "/c/ketrel/common.pro");
  }
  {
    // These override the outer settings until the block ends. ZQBIN wins over the folder of
    // /x/y.exe, and the mixed separators in ZQLIB must come through unchanged.
    ScopedEnv lib2("ZQLIB", "/lib\\dics/"), tmp2("ZQTMP", "/scratch/"), bin2("ZQBIN", "/bin/zq/");
    CEngine e("n", "/x/y.exe", nullptr);
    // Must precede SetEnginePaths, which fills in the common project only where none is set.
    e.GetOperation()->set_cfg_path("/p/mine.pro");
    e.SetEnginePaths("/x/y.exe");
    EXPECT_STREQ(e.get_sys_path(), "/bin/zq/");
    EXPECT_STREQ(e.get_dics_path(), "/lib\\dics/");
    EXPECT_STREQ(e.get_temp_path(), "/scratch/");
    EXPECT_STREQ(e.GetOperation()->cfg_path, "/p/mine.pro");  // a project already set stays
  }
}

// ---- Unwinding a failed start ----

// The state an engine holds once started; a failed start holds none of it.
void ExpectNothingHeld(CEngine& e) {
  EXPECT_EQ(e.GetDicSys(), nullptr);
  EXPECT_EQ(e.GetPrefixList(), nullptr);
  EXPECT_EQ(e.GetInSentence(), nullptr);
  EXPECT_EQ(e.GetOutSentence(), nullptr);
  EXPECT_EQ(e.GetIgnoreIDBuffer(), nullptr);
  EXPECT_EQ(e.GetChangeBuffer(), nullptr);
  EXPECT_EQ(e.GetHandle(), zq::kNoHandle);
}

// The heap blocks that a start takes up to the end of the pair engines'
// opening. What follows loads the dictionary chain, whose strings stop the
// process when the heap is exhausted rather than fail, so an injected
// failure is only survivable before it.
long AllocationsUpToTheEngines() {
  // OpenOperation reaches the pair engines through the virtual OpenEngines, so this override can
  // read the allocation counter at the moment the base version returns, before the rest of the
  // start adds its own blocks.
  struct Counting : CEngine {
    Counting() : CEngine("n", "/opt/k/k.exe", nullptr) {}
    short OpenEngines() override {
      short ok = CEngine::OpenEngines();
      end = zq_misc_heap_allocations();
      return ok;
    }
    // Stays 0 if the start never gets as far as OpenEngines; the difference from the starting
    // count is then not positive, and the caller's check on the number of steps fails.
    long end = 0;
  } e;
  // Read after the engine is built, so blocks taken by its constructor are not counted, just as
  // the failure in the caller's loop is armed after construction.
  const long start = zq_misc_heap_allocations();
  EXPECT_NE(e.OpenOperation(0, 2, 0, 0, kEn, kRu, nullptr, 0, 1, nullptr, 1, nullptr, 0), zq::kNoHandle);
  e.CloseOperation();
  return e.end - start;
}

TEST(Engine, AFailedAllocationAtAnyStepOfTheStartUnwindsEverything) {
  TempDir dir;
  ScopedEnv lib("ZQLIB", dir.path().c_str()), config("XDG_CONFIG_HOME", dir.path().c_str());
  zq::test_support::InstallEngineData(dir.path());
  // Counted with the same folders and the same arguments as the loop below, so that the number of
  // steps matches the allocations which the loop makes fail.
  const long steps = AllocationsUpToTheEngines();
  ASSERT_GT(steps, 0);
  int failed = 0;
  for (long skip = 0; skip < steps; ++skip) {
    CEngine e("n", "/opt/k/k.exe", nullptr);
    unsigned short h;
    {
      // Lets `skip` allocations succeed and fails the next one: with skip 0 the first fails, with
      // skip 3 the fourth. The inner block ends the injection before the checks and the close,
      // which need a working heap.
      zq::ScopedHeapFailure fail(static_cast<int>(skip), 1);
      h = e.OpenOperation(0, 2, 0, 0, kEn, kRu, nullptr, 0, 1, nullptr, 1, nullptr, 0);
    }
    // Both outcomes are accepted, since a start may get along without some block. A successful one
    // must be closed here, or slot 0 would stay taken and the following opens would be refused for
    // that reason instead of the injected one.
    if (h == zq::kNoHandle) {
      ++failed;
      ExpectNothingHeld(e);
    } else {
      e.CloseOperation();
    }
    // The engine is deleted here without a close, as a failed open is.
  }
  // Guards against a loop that proves nothing: at least one injected failure must really have
  // stopped the start.
  EXPECT_GT(failed, 0);
  // After all the failed starts an ordinary open must still succeed, which it could not do if one
  // of them had kept slot 0.
  CEngine e("n", "/opt/k/k.exe", nullptr);
  EXPECT_NE(e.OpenOperation(0, 2, 0, 0, kEn, kRu, nullptr, 0, 1, nullptr, 1, nullptr, 0), zq::kNoHandle);
  e.CloseOperation();
}

// Fails its start at a chosen point after the pair engines were opened.
class FailingEngine : public CEngine {
 public:
  // AfterEngines reports failure although the base opened the engines; ErrorWord returns the
  // base's result but leaves an error code set. The second shows that the start looks at the error
  // word as well as at the return value.
  enum class Fault { AfterEngines, ErrorWord };
  FailingEngine(Fault f) : CEngine("n", "/opt/k/k.exe", nullptr), fault_(f) {}
  short OpenEngines() override {
    short ok = CEngine::OpenEngines();
    if (fault_ == Fault::ErrorWord) SetErrorCode(7);
    return fault_ == Fault::AfterEngines ? 0 : ok;
  }
  int closeCalls = 0;
  // Counts the call and still runs the base version, so that the engines are really released and
  // ExpectNothingHeld can pass.
  void CloseEngines() override {
    ++closeCalls;
    CEngine::CloseEngines();
  }

 private:
  Fault fault_;
};

TEST(Engine, AStartThatFailsAfterTheEnginesOpenedClosesThem) {
  TempDir dir;
  ScopedEnv lib("ZQLIB", dir.path().c_str()), config("XDG_CONFIG_HOME", dir.path().c_str());
  for (auto fault : {FailingEngine::Fault::AfterEngines, FailingEngine::Fault::ErrorWord}) {
    auto e = std::make_unique<FailingEngine>(fault);
    EXPECT_EQ(e->OpenOperation(0, 2, 0, 0, kEn, kRu, nullptr, 0, 1, nullptr, 1, nullptr, 0), zq::kNoHandle);
    // One close is required, but more are allowed: the unwinding may come through CloseEngines
    // again, which therefore has to bear a repeated call.
    EXPECT_GE(e->closeCalls, 1);
    ExpectNothingHeld(*e);
    EXPECT_EQ(zq::FindEngine(0, 2), nullptr);
  }
}

// ---- Defaults ----

TEST(Engine, SetDefaultsGivesEveryDefault) {
  // SetDefaults builds the paths of the user's two lists from the settings folder, so the test
  // supplies one whose path it knows.
  TempDir config;
  ScopedEnv configHome("XDG_CONFIG_HOME", config.path().c_str());
  CEngine e("n", nullptr, nullptr);
  tag_OperationMessage& r = *e.GetOperation();
  // Junk first, so that every default is seen to be written.
  std::memset(static_cast<void*>(&r), 0x5A, sizeof r);
  // The fill has also overwritten the record's pointers. Clear has to come before SetDefaults,
  // which releases the sentence copies it finds and would otherwise try to free addresses made of
  // filler bytes.
  r.Clear();
  // The values from here on differ from the defaults expected below, for example 5 against 72 for
  // r_margin and 3 against 20 for hold_lines, so a default that is not written shows up.
  r.r_margin = 5;
  r.sifter = 1;
  r.hold_lines = 3;
  r.per1000 = 9;
  r.set_syn_chain("X");
  r.SetMenuLanguage(0);
  r.InCodingType = 6;
  r.Translit = 3;  // not a default: kept
  EXPECT_EQ(e.SetDefaults(), 1);

  EXPECT_STREQ(r.Language, "ENRU");
  EXPECT_EQ(r.InLanguageId, kEn);
  EXPECT_EQ(r.OutLanguageId, kRu);
  EXPECT_STREQ(r.SpellingLanguage, "ENRU");
  EXPECT_STREQ(r.inpath, "UNTITLED");
  EXPECT_STREQ(r.outpath, "UNTITLED");
  // Compares addresses, not text: the file name pointers must lead into this record's own path
  // buffers.
  EXPECT_EQ(r.InFileName, r.inpath);
  EXPECT_EQ(r.OutFileName, r.outpath);
  EXPECT_EQ(r.StrIn, nullptr);
  EXPECT_EQ(r.Formatting, nullptr);
  // The list of new words is named after both halves of the direction, the grammar list after the
  // target alone: ENRU gives unknenru.unw but unknru.ung.
  EXPECT_STREQ(r.NewWordsFile, "unknenru.unw");
  EXPECT_STREQ(r.NewGramWordsFile, "unknru.ung");
  EXPECT_STREQ(r.pre_file_to_ru, "prefenru.pre");
  EXPECT_STREQ(r.pre_file_from_ru, "prefruen.pre");
  // The user's lists are kept with the settings, not in the working folder.
  EXPECT_EQ(std::string(r.cha_file), config.path() + "/ketrel/changes.cha");
  EXPECT_EQ(std::string(r.not_file), config.path() + "/ketrel/words.not");
  EXPECT_EQ(r.pro_dic_to_ru[0], '\0');

  struct Number {
    const char* field;
    double value;
    double actual;
  };
  // Every field is widened to double so that characters, integers and floats fit one table. The
  // comparison is exact, which is why per1000 is expected as 0.1f: the float widened to double is
  // not equal to the double 0.1.
  const Number numbers[] = {
      {"inmode", 'F', double(r.inmode)},         {"save_pro", 1, double(r.save_pro)},
      {"quiet_mode", 0, double(r.quiet_mode)},   {"query_mode", 0, double(r.query_mode)},
      {"filemode", 'A', double(r.filemode)},     {"HelpLanguage", 1, double(r.HelpLanguage)},
      {"MenuLanguage", 1, double(r.MenuLanguage)}, {"beep_yes", 0, double(r.beep_yes)},
      {"ShowStat", 0, double(r.ShowStat)},       {"show_in", 1, double(r.show_in)},
      {"show_out", 1, double(r.show_out)},       {"fl_out", 0, double(r.fl_out)},
      {"write_in", 0, double(r.write_in)},       {"FormatOut", 0, double(r.FormatOut)},
      {"write_out_saved", 0, double(r.write_out_saved)}, {"write_out", 0, double(r.write_out)},
      {"PostEdit", 0, double(r.PostEdit)},       {"edit_sentence", 1, double(r.edit_sentence)},
      {"pre_edit", 0, double(r.pre_edit)},       {"spare_flag1", 0, double(r.spare_flag1)},
      {"mixture", 1, double(r.mixture)},         {"SaveUnknown", 1, double(r.SaveUnknown)},
      {"SaveEntries", 1, double(r.SaveEntries)}, {"write_unknown", 0, double(r.write_unknown)},
      {"auto_rus", 1, double(r.auto_rus)},       {"auto_lex", 1, double(r.auto_lex)},
      {"l_margin", 0, double(r.l_margin)},       {"r_margin", 72, double(r.r_margin)},
      {"spare_flag2", 1, double(r.spare_flag2)}, {"TelexOut", 0, double(r.TelexOut)},
      {"TranslitAll", 0, double(r.TranslitAll)}, {"li_margin", 0, double(r.li_margin)},
      {"ri_margin", 8192, double(r.ri_margin)},  {"show_syn", 0, double(r.show_syn)},
      {"MultiLex", 0, double(r.MultiLex)},       {"multi_all", 0, double(r.multi_all)},
      {"write_syn", 0, double(r.write_syn)},     {"InCoding", 1, double(r.InCoding)},
      {"OutCoding", 1, double(r.OutCoding)},     {"InCodingType", 0, double(r.InCodingType)},
      {"OutCodingType", 0, double(r.OutCodingType)}, {"spare_flag3", 0, double(r.spare_flag3)},
      {"spare_flag4", 0, double(r.spare_flag4)}, {"spare_flag5", 1, double(r.spare_flag5)},
      {"InUpper", 0, double(r.InUpper)},         {"t_switch", 0, double(r.t_switch)},
      {"sifter", 0, double(r.sifter)},           {"write_wrd", 0, double(r.write_wrd)},
      {"n_switch", 0, double(r.n_switch)},       {"hold_lines", 20, double(r.hold_lines)},
      {"hold_line_size", 8193, double(r.hold_line_size)}, {"ew_count", 0, double(r.ew_count)},
      {"EosSpace", 0, double(r.EosSpace)},       {"range_p_begin", -1, double(r.range_p_begin)},
      {"range_p_end", -1, double(r.range_p_end)}, {"lab_yes", 1, double(r.lab_yes)},
      {"syn_yes", 1, double(r.syn_yes)},         {"progress_total", 0, double(r.progress_total)},
      {"progress_done", 0, double(r.progress_done)}, {"done_ratio", 0, r.done_ratio},
      {"per1000", 0.1f, double(r.per1000)},      {"sm_input", 1, double(r.sm_input)},
      {"sm_trans", 1, double(r.sm_trans)},       {"sm_proc", 1, double(r.sm_proc)},
      {"sm_rat", 1, double(r.sm_rat)},           {"sm_time", 1, double(r.sm_time)},
      {"sm_pay", 1, double(r.sm_pay)},           {"BiMixture", 1, double(r.BiMixture)},
      {"num_words", 0, double(r.num_words)},     {"Translit (kept)", 3, double(r.Translit)},
  };
  for (const Number& n : numbers) EXPECT_EQ(n.actual, n.value) << n.field;

  struct Text {
    const char* field;
    const char* value;
    const char* actual;
  };
  const Text texts[] = {
      {"cfg_path", "", r.cfg_path},     {"sys_path", "", r.sys_path},
      {"dics_path", "", r.dics_path},   {"curr_path", "", r.curr_path},
      {"temp_path", "", r.temp_path},   {"EosSpaceText", "", r.EosSpaceText},
      {"syn_chain", "VN", r.syn_chain}, {"entry_chain", "VvNnAaDdZzEG#", r.entry_chain},
      {"mark_beg", "{~", r.mark_beg},   {"mark_end", "~}", r.mark_end},
      {"mmbeg", "(", r.mmbeg},          {"mmend", ")", r.mmend},
      {"smod_str", ".10", r.smod_str},  {"labels_yes_to_ru", "", r.labels_yes_to_ru},
      {"labels_yes_from_ru", "", r.labels_yes_from_ru}, {"labels_no_to_ru", "", r.labels_no_to_ru},
      {"labels_no_from_ru", "", r.labels_no_from_ru},
  };
  for (const Text& t : texts) EXPECT_STREQ(t.actual, t.value) << t.field;
  EXPECT_NE(r.start_time, 0);
}

TEST(Engine, SetDefaultsReleasesTheSentenceCopiesAndRuns) {
  CEngine e("n", nullptr, nullptr);
  e.SetStrIn("source");
  e.SetStrOut("target");
  // One formatting run is six 32-bit numbers, and the second argument of SetFormatting counts
  // runs, not numbers.
  std::int32_t run[6] = {0, 3, 10, 0, 0, 0};
  e.SetFormatting(run, 1);
  e.SetDefaults();  // LeakSanitizer reports the copies if they are only forgotten
  EXPECT_EQ(e.GetOperation()->StrIn, nullptr);
  EXPECT_EQ(e.GetOperation()->Formatting, nullptr);
  EXPECT_EQ(e.GetFormattingSize(), 0);
}

// ---- Directions ----

TEST(Engine, EachDirectionSelectsItsFilesAndLanguages) {
  struct Case {
    const char* direction;
    unsigned short in, out;
    const char* newWords;
    const char* newGram;
    const char* preFile;  // the current one
    bool intoRussian;
  };
  // Russian is on one side of each pair, and intoRussian says which of the paired fields is
  // current: the to_ru one when Russian is the target, otherwise the from_ru one.
  const Case cases[] = {
      {"ENRU", kEn, kRu, "unknenru.unw", "unknru.ung", "prefenru.pre", true},
      {"RUEN", kRu, kEn, "unknruen.unw", "unknen.ung", "prefruen.pre", false},
      {"DERU", kDe, kRu, "unknderu.unw", "unknru.ung", "prefderu.pre", true},
      {"RUDE", kRu, kDe, "unknrude.unw", "unknde.ung", "prefrude.pre", false},
      {"FRRU", kFr, kRu, "unknfrru.unw", "unknru.ung", "preffrru.pre", true},
      {"RUFR", kRu, kFr, "unknrufr.unw", "unknfr.ung", "prefrufr.pre", false},
  };
  for (const Case& c : cases) {
    // From ENRU defaults, the way a client switches direction between steps.
    CEngine e("n", nullptr, nullptr);
    e.SetDefaults();
    e.SetLanguage(c.direction);
    e.GetOperation()->SetNewWordsFile("mine.unw");  // replaced at the next update
    e.UpdateLanguageFiles();
    tag_OperationMessage& r = *e.GetOperation();
    EXPECT_EQ(r.InLanguageId, c.in) << c.direction;
    EXPECT_EQ(r.OutLanguageId, c.out) << c.direction;
    EXPECT_STREQ(r.NewWordsFile, c.newWords) << c.direction;
    EXPECT_STREQ(r.NewGramWordsFile, c.newGram) << c.direction;
    EXPECT_STREQ(e.get_pre_file(), c.preFile) << c.direction;
    // Addresses are compared here and for the labels below. By default both label fields of a pair
    // are empty strings, so comparing their text could not tell a right choice from a wrong one.
    EXPECT_EQ(e.get_pro_dic(), c.intoRussian ? r.pro_dic_to_ru : r.pro_dic_from_ru) << c.direction;
    EXPECT_EQ(e.GetCurrentLabelsYes(), c.intoRussian ? r.labels_yes_to_ru : r.labels_yes_from_ru);
    EXPECT_EQ(e.GetCurrentLabelsNo(), c.intoRussian ? r.labels_no_to_ru : r.labels_no_from_ru);
    EXPECT_EQ(std::string(e.get_not_file()), platform::ConfigFolder() + "words.not");
    EXPECT_STREQ(r.SpellingLanguage, c.direction);
    EXPECT_EQ(r.InCoding, 1);
    EXPECT_EQ(r.OutCoding, 1);
  }
}

TEST(Engine, AClientsPrefixFileSurvivesAndAStandardOneFollowsThePair) {
  CEngine e("n", nullptr, nullptr);
  e.SetDefaults();
  e.SetLanguage("RUEN");
  // With RUEN current this goes into the from_ru field; the to_ru field still holds the standard
  // prefenru.pre.
  e.set_pre_file("custom.pre");
  e.SetLanguage("RUDE");
  EXPECT_STREQ(e.get_pre_file(), "custom.pre");
  // The to_ru field held a standard name, so it follows the new pair and names the reverse
  // direction, DERU. The client's own name in the from_ru field is not of that form and stays.
  EXPECT_STREQ(e.GetOperation()->pre_file_to_ru, "prefderu.pre");
}

TEST(Engine, AnUnknownDirectionLeavesTheFiles) {
  CEngine e("n", nullptr, nullptr);
  e.SetDefaults();
  e.SetLanguage("XXYY");
  e.SetPairFileNames("XXYY");
  e.UpdateLanguageFiles();
  EXPECT_STREQ(e.GetOperation()->NewWordsFile, "unknenru.unw");
  EXPECT_STREQ(e.get_pre_file(), "prefenru.pre");
  // The spelling language takes over even a direction that has no files, while the file names keep
  // their ENRU values.
  EXPECT_STREQ(e.GetOperation()->SpellingLanguage, "XXYY");
}

TEST(Engine, LanguageTests) {
  CEngine e("n", nullptr, nullptr);
  e.SetLanguage("RUEN");
  EXPECT_EQ(e.IsLanguage("ru"), 1);
  // A match on the full direction answers with its first letter and a match on the source alone
  // with 1, so callers should test for nonzero and not for 1. Letter case does not matter.
  EXPECT_EQ(e.IsLanguage("RUEN"), 'R');
  EXPECT_EQ(e.IsLanguage("ruen"), 'R');
  EXPECT_EQ(e.IsLanguage("XX"), 0);
  EXPECT_EQ(e.IsLanguage("EN"), 0);
  EXPECT_EQ(e.IsLanguage(""), 0);
  EXPECT_EQ(e.IsLanguage(nullptr), 0);
  EXPECT_EQ(e.IsTargetLanguage("E"), 0);
  EXPECT_EQ(e.IsTargetLanguage("en"), 'E');  // the target part itself
  EXPECT_EQ(e.IsRuLanguage(), 1);
  EXPECT_EQ(e.IsEnLanguage(), 0);
  // With an argument the test is about that text, not about the engine's direction, which is still
  // RUEN and gave 0 just above.
  EXPECT_EQ(e.IsEnLanguage("en"), 1);
  e.SetLanguage("ENRU");
  EXPECT_EQ(e.IsTargetLanguage("RU"), 'R');
  EXPECT_EQ(e.IsSpellingLanguage("EN"), 1);
}

TEST(Engine, LanguageSetters) {
  CEngine e("n", nullptr, nullptr);
  tag_OperationMessage& r = *e.GetOperation();
  e.SetLanguage(kEn, kRu);
  EXPECT_STREQ(r.Language, "ENRU");
  EXPECT_EQ(r.InLanguageId, kEn);
  EXPECT_EQ(r.OutLanguageId, kRu);
  EXPECT_STREQ(r.WordLanguage, "ENRU");

  // An unknown target leaves the direction with its source half only, and OutLanguageId keeps the
  // value of the call before.
  e.SetLanguage(kFr, 1234);
  EXPECT_STREQ(r.Language, "FR");
  EXPECT_EQ(r.InLanguageId, kFr);
  EXPECT_EQ(r.OutLanguageId, kRu);  // unchanged

  e.SetLanguage(1234, kRu);  // an unknown source empties the direction
  EXPECT_STREQ(r.Language, "");
  e.SetLanguage(0, 0);  // nothing
  EXPECT_STREQ(r.Language, "");

  e.SetLanguage("ENRUXXXX");  // cut to four letters
  EXPECT_STREQ(r.Language, "ENRU");

  e.SetSourceLanguage("DERU");
  EXPECT_EQ(r.InLanguageId, kDe);
  EXPECT_EQ(r.OutLanguageId, kRu);
  // A marker that belongs to no language used here: it must survive the next call, because a
  // two-letter source says nothing about the target.
  r.OutLanguageId = 7;
  e.SetSourceLanguage("DE");
  EXPECT_STREQ(r.Language, "DE");
  EXPECT_EQ(r.InLanguageId, kDe);
  EXPECT_EQ(r.OutLanguageId, 7);

  e.SetTargetLanguage("FRENCH");  // two letters at most
  EXPECT_STREQ(r.Language, "DEFR");
  EXPECT_EQ(r.OutLanguageId, kFr);

  char buf[8];
  EXPECT_STREQ(e.GetSourceLanguage(buf), "DE");
  EXPECT_STREQ(e.GetTargetLanguage(), "FR");
  e.SetLanguage("XXRU");
  // An unknown source is reported as null, not as its letters, so the result needs a check before
  // use. The target half is still read on its own.
  EXPECT_EQ(e.GetSourceLanguage(), nullptr);
  EXPECT_STREQ(e.GetTargetLanguage(), "RU");

  e.SetWordLanguage("ABCDEFG");
  EXPECT_STREQ(r.WordLanguage, "ABCD");
  EXPECT_STREQ(r.SpellingLanguage, "ABCD");
}

TEST(Engine, WordSpellingLanguageFollowsTheWord) {
  CEngine e("n", nullptr, nullptr);
  e.SetLanguage("ENRU");
  EXPECT_EQ(e.SetWordSpellingLanguage("house"), 0);  // English word, English spelling
  // The results agree with a flag for a changed spelling: ENRU stays for the English word (0),
  // becomes RUEN for the Russian one (1), and stays RUEN for the digits (0). Each call starts from
  // what the last one left, so the order of these lines matters.
  EXPECT_EQ(e.SetWordSpellingLanguage("дом"_w1251), 1);
  EXPECT_STREQ(e.GetSpellingLanguage(), "RUEN");
  EXPECT_EQ(e.SetWordSpellingLanguage("123"), 0);  // undecided counts as Russian
}

TEST(Engine, Codings) {
  CEngine e("n", nullptr, nullptr);
  // Coding 6 is not stored as such: it becomes coding 1 with type 6, which reads back as html.
  e.SetInCoding(6, 0);
  EXPECT_EQ(e.GetInCoding(), 1);
  EXPECT_EQ(e.GetInCodingType(), 6);
  EXPECT_STREQ(e.get_f_ins(), "html");
  e.SetOutCoding(3, 6);
  EXPECT_EQ(e.GetOutCoding(), 3);
  EXPECT_EQ(e.GetOutCodingType(), 6);
  struct Case {
    const char* name;
    short coding;
    const char* back;
  };
  // The names ansi and html share coding 1, and the coding type tells them apart when the name is
  // read back. A shortened name is enough, as qw shows, and comes back in full.
  const Case cases[] = {{"ansi", 1, "ansi"}, {"mac", 2, "mac"},  {"koi8", 3, "koi8"}, {"iso", 4, "iso"},
                        {"html", 1, "html"}, {"qw", 5, "qwerty"}, {"oem", 0, "oem"}};
  for (const Case& c : cases) {
    e.set_f_outs(c.name);
    EXPECT_EQ(e.GetOutCoding(), c.coding) << c.name;
    EXPECT_STREQ(e.get_f_outs(), c.back) << c.name;
  }
  e.set_f_outs("x");  // unknown letter: unchanged
  // The 0 is left from oem, the last row of the table.
  EXPECT_EQ(e.GetOutCoding(), 0);
}

// ---- Accessors ----

TEST(Engine, TextSettersCutToTheirField) {
  CEngine e("n", nullptr, nullptr);
  std::string longWord(200, 'w');
  e.SetCurrentWord(longWord.c_str());
  // The text is cut to 80 characters, and the stored length must be that of the cut text, not the
  // 200 that were passed.
  EXPECT_EQ(std::strlen(e.GetCurrentWord()), 80u);
  EXPECT_EQ(e.GetOperation()->CurrentWordLen, 80);
  EXPECT_EQ(e.GetOperation()->CurrentWordTo[0], '\0');  // the neighbour untouched
  e.SetCurrentWordTo(longWord.c_str());
  EXPECT_EQ(e.GetOperation()->CurrentWordToLen, 80);
  e.SetCurrentSpellWord("spell");
  EXPECT_STREQ(e.GetCurrentSpellWord(), "spell");

  std::string longPath(400, 'p');
  e.SetInFileName(longPath.c_str());
  // With its terminating zero the cut path takes 260 bytes.
  EXPECT_EQ(std::strlen(e.GetInFileName()), 259u);
  e.set_dics_path(longPath.c_str());
  EXPECT_EQ(std::strlen(e.get_dics_path()), 259u);
  // Sets the direction to ENRU, by which set_pro_dic and get_pro_dic choose their field.
  e.SetDefaults();
  e.set_pro_dic(longPath.c_str());
  EXPECT_EQ(std::strlen(e.get_pro_dic()), 259u);
  EXPECT_EQ(e.GetOperation()->pre_file_to_ru[0], 'p');  // the next field
  e.set_entry_chain(std::string(100, 'V').c_str());
  EXPECT_EQ(std::strlen(e.get_entry_chain()), 64u);
}

TEST(Engine, CurrentWordOffsetPastSixteenBits) {
  CEngine e("n", nullptr, nullptr);
  e.GetOperation()->CurrentStartChar = 65000;
  e.GetOperation()->CurrentWordOffset = 30;
  // 65000 + 30 = 65030 is above 32767, so a sum passed through a signed 16-bit short would come
  // back as -506.
  EXPECT_EQ(e.GetCurrentWordOffset(), 65030);
}

TEST(Engine, SentenceCopies) {
  CEngine e("n", nullptr, nullptr);
  e.SetStrIn("first");
  EXPECT_EQ(e.GetStrInLen(), 5);
  // A copy of itself: the old copy is read before it is released.
  e.SetStrIn(e.GetStrIn(nullptr) + 1);
  EXPECT_STREQ(e.GetOperation()->StrIn, "irst");
  char buf[16];
  EXPECT_STREQ(e.GetStrIn(buf), "irst");
  EXPECT_STREQ(buf, "irst");
  e.SetStrOut(nullptr);
  EXPECT_EQ(e.GetStrOut(nullptr), nullptr);
  // With -1 the given length is ignored and the 4 of "irst" stands; with 0, below, the 99 is taken
  // as given even though the string is shorter.
  e.GetOperation()->BufferLen = -1;
  e.SetStrInLen(99);
  EXPECT_EQ(e.GetStrInLen(), 4);
  e.GetOperation()->BufferLen = 0;
  e.SetStrInLen(99);
  EXPECT_EQ(e.GetStrInLen(), 99);
  e.SetStrIn(nullptr);
}

TEST(Engine, MarginsChainFillRate) {
  CEngine e("n", nullptr, nullptr);
  char m[zq::kMarginsTextSize];
  // Two numbers separated by other characters are accepted, and read back as four digits each. A
  // text with a single number is refused as a whole, so 77 does not end up as one half of the
  // pair.
  EXPECT_EQ(e.set_in_margins("  12 x 345"), 1);
  EXPECT_STREQ(e.get_in_margins(m), "0012 0345");
  EXPECT_EQ(e.set_out_margins("77"), 0);
  EXPECT_STREQ(e.get_out_margins(m), "0000 0000");

  struct Chain {
    const char* in;
    const char* out;
  };
  // Known letters stay in their order and the rest are dropped, so VxNy# becomes VN#. When nothing
  // is left, or the text is empty or spells "all" in capitals, the chain becomes "all".
  for (const Chain& c : {Chain{"xyq", "all"}, Chain{"VxNy#", "VN#"}, Chain{"ALL", "all"}, Chain{"", "all"}})
    EXPECT_STREQ(e.set_entry_chain(c.in), c.out) << c.in;

  e.SetEosSpace('.', 4);
  EXPECT_STREQ(e.GetEosSpaceText(), "....");
  // A refused count changes nothing, so the 4 set before remains; 0 is accepted and empties the
  // text.
  for (short bad : {2, 16, -1}) {
    e.SetEosSpace('x', bad);
    EXPECT_EQ(e.GetEosSpace(), 4);
  }
  e.SetEosSpace('x', 0);
  EXPECT_STREQ(e.GetEosSpaceText(), "");

  e.set_smod_str(" .25");
  EXPECT_FLOAT_EQ(e.GetOperation()->per1000, 0.25f);
  e.set_write_out(1);
  EXPECT_EQ(e.GetOperation()->write_out_saved, 1);
  e.SetShowStat(1, -1);
  EXPECT_EQ(e.GetOperation()->sm_on_top, 0);
  e.SetShowStat(1, 2);
  EXPECT_EQ(e.GetOperation()->sm_on_top, 2);
  e.set_ew_count(-3);
  EXPECT_EQ(e.get_ew_count(), 0);
}

TEST(Engine, FormattingRuns) {
  CEngine e("n", nullptr, nullptr);
  std::int32_t runs[12] = {0, 5, 10, 1, 0, 0, 5, 3, 0, 2, 0, 0};
  e.SetFormatting(runs, 2);
  EXPECT_EQ(e.GetFormattingSize(), 2);
  EXPECT_EQ(e.GetOperation()->FormatOut, 1);
  EXPECT_EQ(std::memcmp(e.GetFormatting(0), runs, sizeof runs), 0);
  // The record keeps two separate copies of the runs, so a change to one cannot show in the other.
  EXPECT_NE(e.GetOperation()->FormattingIn, e.GetOperation()->Formatting);
  {
    // The first copy succeeds and is then useless without the second, so both must be dropped and
    // the count must return to 0.
    zq::ScopedHeapFailure fail(1, 1);  // the second copy fails
    e.SetFormatting(runs, 2);
  }
  EXPECT_EQ(e.GetFormattingSize(), 0);
  EXPECT_EQ(e.GetFormatting(0), nullptr);
  EXPECT_EQ(e.GetOperation()->FormattingIn, nullptr);
  e.SetFormatting(runs, -4);
  EXPECT_EQ(e.GetFormattingSize(), 0);
}

TEST(Engine, UsedWordLists) {
  CEngine e("n", nullptr, nullptr);
  e.SetDefaults();
  // An address with all bits set is what GetUsedWordNext gives at the end of a list, while
  // GetUsedWordFirst gives null when there is no first word. A loop over the words has to test for
  // both and must not dereference the marker.
  char* const kEnd = reinterpret_cast<char*>(~std::uintptr_t{0});
  EXPECT_EQ(e.GetUsedWordFirst(0), nullptr);  // never created
  EXPECT_EQ(e.GetUsedWordNext(0), kEnd);
  ASSERT_EQ(e.CreateUsedWordList(0, 2), 1);
  EXPECT_EQ(e.GetUsedWordFirst(0), nullptr);  // empty
  EXPECT_EQ(e.AddUsedWord(0, "one"), 1);
  EXPECT_EQ(e.AddUsedWord(0, "one"), 0);  // once only
  EXPECT_EQ(e.AddUsedWord(0, "two"), 1);
  EXPECT_EQ(e.AddUsedWord(0, "three"), 0);  // full
  EXPECT_STREQ(e.GetUsedWordFirst(0), "one");
  EXPECT_STREQ(e.GetUsedWordNext(0), "two");
  EXPECT_EQ(e.GetUsedWordNext(0), kEnd);
  EXPECT_EQ(e.GetUsedWordNext(0), kEnd);
  EXPECT_EQ(e.GetUsedWordFirst(7), nullptr);
  // Creating a list reports success even when neither unknown words nor entries are to be saved.
  e.GetOperation()->SaveUnknown = e.GetOperation()->SaveEntries = 0;
  EXPECT_EQ(e.CreateUsedWordList(1, 5), 1);
  EXPECT_EQ(e.GetUsedWordFirst(1), nullptr);
  e.FreeUsedWordLists();
  EXPECT_EQ(e.GetUsedWordFirst(0), nullptr);
}

TEST(Engine, UsedWordListRemadeWithItsSizeKeepsItsBlockAndStartsEmpty) {
  CEngine e("n", nullptr, nullptr);
  e.SetDefaults();
  e.GetOperation()->SaveEntries = 1;
  ASSERT_EQ(e.CreateUsedWordList(0, 2), 1);
  EXPECT_EQ(e.AddUsedWord(0, "one"), 1);
  EXPECT_EQ(e.AddUsedWord(0, "two"), 1);
  EXPECT_STREQ(e.GetUsedWordFirst(0), "one");
  // Taken after the words were added, so their own allocations do not count; an unchanged counter
  // then shows that remaking the list took no new block.
  const long before = zq_misc_heap_allocations();
  ASSERT_EQ(e.CreateUsedWordList(0, 2), 1);
  EXPECT_EQ(zq_misc_heap_allocations(), before);
  EXPECT_EQ(e.GetUsedWordFirst(0), nullptr);  // the old words are gone (and freed)
  // Full capacity again, and a word of the old list is new to it.
  EXPECT_EQ(e.AddUsedWord(0, "two"), 1);
  EXPECT_EQ(e.AddUsedWord(0, "three"), 1);
  EXPECT_EQ(e.AddUsedWord(0, "four"), 0);
  EXPECT_STREQ(e.GetUsedWordFirst(0), "two");
  EXPECT_STREQ(e.GetUsedWordNext(0), "three");
  // Another size makes a new list.
  ASSERT_EQ(e.CreateUsedWordList(0, 3), 1);
  EXPECT_EQ(e.AddUsedWord(0, "a"), 1);
  EXPECT_EQ(e.AddUsedWord(0, "b"), 1);
  EXPECT_EQ(e.AddUsedWord(0, "c"), 1);
  EXPECT_EQ(e.AddUsedWord(0, "d"), 0);
  e.FreeUsedWordLists();
}

TEST(Engine, TextBuffers) {
  CEngine e("n", nullptr, nullptr);
  char* in = e.GetInBuffer();
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(e.GetInBuffer(), in);
  // Puts text into the buffer so that the clearing by InitOutBuffer can be seen.
  std::strcpy(e.GetOutBuffer(), "x");
  EXPECT_STREQ(e.InitOutBuffer(), "");
  EXPECT_EQ(e.SetOutputLine(), e.GetOutBuffer());
  EXPECT_EQ(e.SetInSentence("x"), nullptr);  // no sentence buffer before the engines open
}

TEST(Engine, IgnoredWordsAreWholeLines) {
  CEngine e("n", nullptr, nullptr);
  EXPECT_EQ(e.IsIgnoredWord("word"), 0);  // no buffer
  ASSERT_EQ(e.CreateWordBuffers(), 1);
  EXPECT_EQ(e.IsIgnoredWord("word"), 0);  // empty buffer
  // Each word sits between line breaks, the first and last included. "Ket" is found in the text
  // but is followed by "r" instead of a line break, so it does not match.
  ASSERT_EQ(e.GetIgnoreIDBuffer()->SetBuffer("\r\nKetrel\r\nIBM\r\n"), 1);
  EXPECT_EQ(e.IsIgnoredWord("IBM"), 1);
  EXPECT_EQ(e.IsIgnoredWord("Ket"), 0);  // a prefix of a line
  EXPECT_EQ(e.IsIgnoredWord(""), 0);
  EXPECT_EQ(e.IsIgnoredWord(nullptr), 0);
  e.DeleteWordBuffers();
  EXPECT_EQ(e.GetIgnoreIDBuffer(), nullptr);
}

}  // namespace

namespace {

TEST(Engine, SplitFoundEntry) {
  struct Case {
    const char* entry;
    const char* word;
    const char* cls;
    const char* grammar;
    const char* translation;  // "-" when none is handed out
  };
  // After the last '*' come the class letter and the grammar text, which keeps its backslashes.
  // The part between the first backslash and the next is the translation, and text after a double
  // backslash replaces the headword: the second row hands out House and ref.
  const Case cases[] = {
      {"house*N[&1]дом"_w1251, "house", "N", "[&1]дом"_w1251, "-"},
      {"house*Nдом\\ref\\\\House"_w1251, "House", "N", "дом\\ref\\\\House"_w1251, "ref"},
      {"house*Nдом\\ref"_w1251, "house", "N", "дом\\ref"_w1251, "ref"},
      {"a*b*V\\\\src", "src", "V", "\\\\src", "-"},  // the last '*' ends the headword; empty reference
      {"bare", "bare", "-", "-", "-"},
  };
  for (const Case& c : cases) {
    // The dash marks a buffer that was not written, which differs from one that was emptied. The
    // entry "bare", without a '*', fills the word and leaves the other three alone.
    char word[64] = "-", cls[4] = "-", grammar[64] = "-", translation[64] = "-";
    zq::SplitFoundEntry(c.entry, word, cls, grammar, translation);
    EXPECT_STREQ(word, c.word) << c.entry;
    EXPECT_STREQ(cls, c.cls) << c.entry;
    EXPECT_STREQ(grammar, c.grammar) << c.entry;
    EXPECT_STREQ(translation, c.translation) << c.entry;
  }
  zq::SplitFoundEntry("x*N", nullptr, nullptr, nullptr, nullptr);  // no buffers given
}

}  // namespace
