/*
 * Exercises project files from both sides: the byte helpers called directly, and the engine's own
 * open, save and close calls run on real files. Each test that touches the disk makes its own
 * temporary folder first and then one or more ProjectEngine objects whose environment points into
 * it. Files come either from an engine's save or from ProjectFile, which lays out a sound file by
 * hand so that single bytes can then be spoiled. ReadAll and WriteAll carry the bytes between disk
 * and memory, which lets a test move, damage or compare a file without the engine taking part.
 */
#include "engine/core/project_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "common/little_endian.h"
#include "engine/core/engine.h"
#include "engine/core/testing/engine_data.h"
#include "platform/fs.h"
#include "platform/test_env.h"
#include "platform/test_temp_dir.h"

using namespace zq::literals;
using platform::test_support::ScopedEnv;
using platform::test_support::TempDir;

namespace {

using Bytes = std::vector<unsigned char>;

// A file that cannot be opened reads as empty, so callers compare the size or content instead of
// testing for an error.
Bytes ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Stream buffer iterators take the bytes raw; formatted extraction would skip those that look
  // like white space.
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::string& path, const Bytes& bytes) {
  // Truncation matters where one path is written repeatedly: a shorter file must not keep the tail
  // of the longer one before it.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A whole project file: the record and a text part given with its
// terminators.
Bytes ProjectFile(const tag_OperationMessage& record, const std::string& text, const char* d1 = "One",
                  const char* d2 = "Two") {
  // Everything starts as zero, which already supplies the four zero bytes before the record and
  // the two after the text; both are counted in the fixed body size.
  Bytes file(zq::kProjectHeaderSize + zq::kProjectBodyFixedSize + text.size(), 0);
  zq::MakeProjectHeader(file.data(), d1, d2);
  unsigned char* body = file.data() + zq::kProjectHeaderSize;
  zq::PutLittleEndian(body, zq::kProjectMark, 2);
  // Only two bytes hold the length, so the text given here must not exceed 65535 bytes.
  zq::PutLittleEndian(body + 2, text.size(), 2);
  zq::WriteOperationImage(record, body + zq::kProjectRecordAt, zq::kOperationImageSize);
  std::memcpy(body + zq::kProjectTextAt, text.data(), text.size());
  // The length can be filled in after the header is made: it sits at offset 170, and the sum
  // covers bytes 0 to 169, so the sum stays right.
  zq::PutLittleEndian(file.data() + zq::kProjectLengthAt, file.size(), 4);
  return file;
}

// An engine with its defaults and paths, without dictionaries or pair
// engines: what project files touch. The program folder is a test's own.
// Opened, it has the line buffer in which a stopped job's line is kept.
struct ProjectEngine {
  // With open set, the engine data is installed and a translation operation is opened, and opened
  // tells whether that worked; tests assert it before going on. Otherwise only the defaults and
  // then the paths are set, which is enough to save and load a project. Tests that open create the
  // dics folder beforehand.
  explicit ProjectEngine(const TempDir& dir, bool open = false)
      : bin("ZQBIN", (dir.path() + "/bin/").c_str()), lib("ZQLIB", (dir.path() + "/dics/").c_str()),
        tmp("ZQTMP", dir.path().c_str()), config("XDG_CONFIG_HOME", dir.path().c_str()),
        engine("test", "/opt/ketrel/ketrel", "") {
    if (open) {
      zq::test_support::InstallEngineData(dir.path() + "/dics");
      opened = engine.OpenOperation(0, zq::kTranslationOperation, 0, 0, 1033, 1049, nullptr, 0, 1, nullptr, 1,
                                    nullptr, 0) != zq::kNoHandle;
    } else {
      engine.SetDefaults();
      engine.SetEnginePaths(nullptr);
    }
  }
  ~ProjectEngine() {
    // This runs before the members are destroyed, so the operation is closed while the engine and
    // its environment still exist.
    if (opened) engine.CloseOperation();
  }
  // Declared ahead of the engine on purpose: members are built in this order and destroyed in
  // reverse, so the variables are in place for the engine's whole life.
  ScopedEnv bin, lib, tmp, config;
  bool opened = false;
  CEngine engine;
  tag_OperationMessage& rec() { return *engine.GetOperation(); }
};

TEST(ProjectFile, HeaderFields) {
  unsigned char h[zq::kProjectHeaderSize];
  zq::MakeProjectHeader(h, "A description longer than twenty-nine characters", "Общий"_w1251);
  // The explicit length of 20 keeps the four zero bytes after the 16 visible characters; a plain
  // string conversion would stop at the first of them.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(h), 20), std::string("ZQ Project 2.50 \0\0\0\0", 20));
  char d[zq::kProjectDescriptionSize];
  zq::ProjectDescription(h, 1, d);
  // Exactly 29 characters are left, which with the terminator fill the 30-byte field.
  EXPECT_STREQ(d, "A description longer than twe");
  zq::ProjectDescription(h, 2, d);
  EXPECT_STREQ(d, "Общий"_w1251);
  // The second description occupies bytes 50 to 79, so this is the first byte after it.
  EXPECT_EQ(h[80], 0x1A);
  EXPECT_EQ(zq::GetLittleEndian(h + 82, 2), 592u);
  EXPECT_EQ(zq::GetLittleEndian(h + 174, 2), zq::ProjectHeaderSum(h));
  EXPECT_EQ(zq::CheckProjectHeader(h, sizeof h), 0);
  EXPECT_EQ(zq::CheckProjectHeader(h, sizeof h - 1), zq::kProjectCorrupt);
}

TEST(ProjectFile, SavedLoadedFromAnotherFolderAndApplied) {
  TempDir dir;
  ASSERT_EQ(::mkdir((dir.path() + "/old").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir((dir.path() + "/new").c_str(), 0755), 0);
  std::string saved = dir.path() + "/old/job.pro";
  std::string moved = dir.path() + "/new/job.pro";
  ASSERT_EQ(::mkdir((dir.path() + "/dics").c_str(), 0755), 0);
  // Kept outside the block because the saving engine is gone by the time the file is examined.
  std::string chain;
  {
    // The block ends the first engine before the second one starts, so what is seen later can only
    // have come through the file.
    ProjectEngine p(dir, true);
    ASSERT_TRUE(p.opened);
    tag_OperationMessage& r = p.rec();
    zq::CopyTextField(r.cfg_path, saved.c_str());
    zq::CopyTextField(r.pro_dic_to_ru, (dir.path() + "/old/jobenru.dic").c_str());
    zq::CopyTextField(r.pro_dic_from_ru, (dir.path() + "/old/jobruen.dic").c_str());
    r.r_margin = 60;
    r.RunMode = 2;
    r.AppBusy = 1;
    zq::CopyTextField(p.engine.GetLineBuffer(), zq::kWorkBufferSize, "the line it had reached");
    p.engine.SetProDescriptions("Report", "Отчёт"_w1251);
    SCString chainText;
    p.engine.GetChainText(chainText);
    chain = static_cast<const char*>(chainText);
    ASSERT_NE(chain.find("-CENRU"), std::string::npos);
    ASSERT_EQ(p.engine.SaveProject(1, saved.c_str()), 0);
  }
  Bytes file = ReadAll(saved);
  ASSERT_GT(file.size(), zq::kProjectHeaderSize + zq::kProjectBodyFixedSize);
  EXPECT_EQ(zq::GetLittleEndian(file.data() + zq::kProjectLengthAt, 4), file.size());
  // Skips the header, the mark and length and the record, and drops the two closing zeros. What
  // remains is the chain text with its terminator and the held line with its own, hence the
  // counted 25 bytes in the comparison: 23 characters and a zero on either side.
  std::string text(file.begin() + zq::kProjectHeaderSize + zq::kProjectTextAt, file.end() - 2);
  // The dictionary lists of every direction, then the line it had reached.
  EXPECT_EQ(text, chain + std::string("\0the line it had reached\0", 25));
  WriteAll(moved, file);

  ProjectEngine p(dir, true);
  ASSERT_TRUE(p.opened);
  // The stored record still names the old folder, while the engine is told the new path; the file
  // keeps its name, job.pro, and only the folder differs.
  zq::CopyTextField(p.rec().cfg_path, moved.c_str());
  ASSERT_EQ(p.engine.OpenProject(), 0);
  const tag_OperationMessage& r = p.rec();
  EXPECT_STREQ(r.cfg_path, moved.c_str());
  // The dictionaries follow the program folder, the project having moved.
  EXPECT_EQ(std::string(r.pro_dic_to_ru), dir.path() + "/bin/jobenru.dic");
  EXPECT_EQ(std::string(r.pro_dic_from_ru), dir.path() + "/bin/jobruen.dic");
  EXPECT_EQ(r.r_margin, 60);
  // The record was saved with 1 here, so the flag is cleared on opening, although the margin
  // beside it is taken over.
  EXPECT_EQ(r.AppBusy, 0);
  EXPECT_STREQ(p.engine.GetLineBuffer(), "the line it had reached");
  EXPECT_STREQ(p.engine.GetProjectDescription(0), "Report");
  EXPECT_STREQ(p.engine.GetProjectDescription(1), "Отчёт"_w1251);
  EXPECT_STREQ(p.engine.GetProjectPair(), "ENRU");
  EXPECT_STREQ(r.NewWordsFile, "job.unw");
  EXPECT_EQ(p.engine.GetChainChanged(), 1);
}

TEST(ProjectFile, LoadedUnderAnotherNameKeepsStoredPathsButNotTheProjectPath) {
  TempDir dir;
  std::string saved = dir.path() + "/job.pro";
  std::string other = dir.path() + "/other.pro";
  {
    ProjectEngine p(dir);
    zq::CopyTextField(p.rec().cfg_path, saved.c_str());
    zq::CopyTextField(p.rec().pro_dic_to_ru, "/elsewhere/jobenru.dic");
    ASSERT_EQ(p.engine.SaveProject(0, saved.c_str()), 0);
  }
  WriteAll(other, ReadAll(saved));
  ProjectEngine p(dir);
  ASSERT_EQ(p.engine.OpenProjectFile(other.c_str()), 0);
  EXPECT_STREQ(p.rec().pro_dic_to_ru, "/elsewhere/jobenru.dic");
  // The next save goes to the file that was opened, never over job.pro.
  EXPECT_STREQ(p.rec().cfg_path, other.c_str());
  // Taken before the change so that an accidental write to the first file would show.
  Bytes before = ReadAll(saved);
  p.rec().r_margin = 40;
  // Closing saves the changed margin to the path in cfg_path; the new engine below reads 40 back
  // from that file.
  ASSERT_EQ(p.engine.CloseProject(), 0);
  EXPECT_EQ(ReadAll(saved), before);
  ProjectEngine q(dir);
  ASSERT_EQ(q.engine.OpenProjectFile(other.c_str()), 0);
  EXPECT_EQ(q.rec().r_margin, 40);
}

TEST(ProjectFile, ChainsOfTheTextPartGoToTheirDirections) {
  struct Case {
    const char* text;
    const char* current;
    const char* direction;
    const char* first;
    // The fourth row falls back to the current direction because X begins no known one, and its
    // letters then stay in the dictionary list. The fifth does so because two letters are too few,
    // although E is a valid start. In the last, a second mark with nothing after it gives an empty
    // string, not null.
    const char* second;  // null: none
  } const kCases[] = {
      {"\n-CENRU a.dic:2 b.dic", "DERU", "ENRU", "a.dic:2 b.dic", nullptr},
      {"\n-CENRU a.dic\n-CRUEN c.dic", "ENRU", "ENRU", "a.dic", "c.dic"},
      {"\n-CDERU a.dic\n-CRUDE c.dic", "ENRU", "DERU", "a.dic", "c.dic"},
      {"\n-CXXXX a.dic", "FRRU", "FRRU", "XXXX a.dic", nullptr},
      {"\n-CEN", "RUEN", "RUEN", "EN", nullptr},
      {"\n-CENRU a.dic\n-C", "ENRU", "ENRU", "a.dic", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    zq::ProjectChains ch;
    ASSERT_TRUE(zq::SplitProjectChains(c.text, c.current, ch));
    EXPECT_STREQ(ch.direction, c.direction);
    // The first list is not terminated where it ends, since the second chain may follow in the
    // same text; its length must be used. The second runs to the end of the text and can be
    // compared as a string.
    EXPECT_EQ(std::string(ch.first, ch.firstLength), c.first);
    if (c.second == nullptr)
      EXPECT_EQ(ch.second, nullptr);
    else
      EXPECT_STREQ(ch.second, c.second);
  }
  zq::ProjectChains ch;
  EXPECT_FALSE(zq::SplitProjectChains("", "ENRU", ch));
}

// A file that is short or broken anywhere fails with its code and leaves
// the engine exactly as it was.
TEST(ProjectFile, ShortOrCorruptFilesChangeNothing) {
  TempDir dir;
  tag_OperationMessage stored;
  stored.SetFieldDefaults();
  stored.r_margin = 33;
  // The text part is 14 bytes: 13 characters and the terminator.
  Bytes good = ProjectFile(stored, std::string("\n-CENRU a.dic\0", 14));
  // Returns a copy with one byte changed, leaving the sound file intact. Numbers are
  // little-endian: 0x51 at offset 82 turns version 0x0250 (592) into 0x0251, and 0x10 in the high
  // byte of the text length turns 14 into 4110, more than the body holds.
  auto with = [&](std::size_t at, unsigned char v) {
    Bytes b = good;
    b[at] = v;
    return b;
  };
  const std::size_t body = zq::kProjectHeaderSize;
  struct Case {
    const char* what;
    Bytes bytes;
    short code;
  } const kCases[] = {
      {"empty", {}, zq::kProjectCorrupt},
      {"half a header", Bytes(good.begin(), good.begin() + 100), zq::kProjectCorrupt},
      {"header only", Bytes(good.begin(), good.begin() + 176), zq::kProjectCorrupt},
      {"wrong signature", with(3, 'X'), zq::kProjectCorrupt},
      {"other version", with(82, 0x51), zq::kProjectBadVersion},
      {"no mark", with(body, 0), zq::kProjectCorrupt},
      {"record cut", Bytes(good.begin(), good.begin() + body + 3000), zq::kProjectCorrupt},
      {"text longer than the body", with(body + 3, 0x10), zq::kProjectCorrupt},
      {"no text at all", with(body + 2, 0), zq::kProjectCorrupt},
      {"final zeros missing", Bytes(good.begin(), good.end() - 1), zq::kProjectCorrupt},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    std::string path = dir.path() + "/bad.pro";
    WriteAll(path, c.bytes);
    ProjectEngine p(dir);
    // Descriptions unlike those in the file, so that a partly applied load would be noticed.
    p.engine.SetProDescriptions("Mine", "Моё"_w1251);
    // A copy by value, since the engine's own record is the one that might change.
    tag_OperationMessage before = p.rec();
    EXPECT_EQ(p.engine.OpenProjectFile(path.c_str()), c.code);
    EXPECT_EQ(zq::FirstStoredFieldDifference(before, p.rec()), -1);
    EXPECT_STREQ(p.engine.GetProjectDescription(0), "Mine");
    EXPECT_STREQ(p.engine.GetProjectDescription(1), "Моё"_w1251);
  }
  ProjectEngine p(dir);
  // A file that is absent has its own code, distinct from the one for a broken file.
  EXPECT_EQ(p.engine.LoadProject((dir.path() + "/missing.pro").c_str()), zq::kProjectCannotOpen);

  // The header sum is not checked.
  std::string path = dir.path() + "/sum.pro";
  // Adding one and cutting to a byte changes the stored sum whatever its value was, 255 becoming
  // 0.
  WriteAll(path, with(174, static_cast<unsigned char>(good[174] + 1)));
  ASSERT_EQ(p.engine.OpenProjectFile(path.c_str()), 0);
  EXPECT_EQ(p.rec().r_margin, 33);
}

TEST(ProjectFile, StoredTextsWithoutTerminatorsAreCutInsideTheirFields) {
  TempDir dir;
  tag_OperationMessage stored;
  stored.SetFieldDefaults();
  stored.RunMode = 1;
  // The 18 bytes are the 14 of the terminated chain text and the four letters of the line, with no
  // terminator counted.
  Bytes file = ProjectFile(stored, std::string("\n-CENRU a.dic\0line", 18));
  unsigned char* image = file.data() + zq::kProjectHeaderSize + zq::kProjectRecordAt;
  const zq::OperationFieldInfo* in = zq::FindOperationField("inpath");
  // Fills the field to its last byte, so the load has to give up that byte for a terminator; the
  // length found below is therefore one less than the size.
  std::memset(image + in->offset, 'A', in->size);
  const zq::OperationFieldInfo* lang = zq::FindOperationField("Language");
  // Five bytes with no terminator among them; the fifth, X, is the one replaced.
  std::memcpy(image + lang->offset, "RUENX", 5);
  std::string path = dir.path() + "/x.pro";
  WriteAll(path, file);

  ASSERT_EQ(::mkdir((dir.path() + "/dics").c_str(), 0755), 0);
  ProjectEngine p(dir, true);
  ASSERT_TRUE(p.opened);
  ASSERT_EQ(p.engine.OpenProjectFile(path.c_str()), 0);
  EXPECT_EQ(std::strlen(p.rec().inpath), in->size - 1u);
  EXPECT_STREQ(p.rec().Language, "RUEN");
  // The held line had no terminator of its own: the text part's last byte
  // became one.
  EXPECT_STREQ(p.engine.GetLineBuffer(), "lin");
}

TEST(ProjectFile, SavingReplacesTheFileInsteadOfRewritingIt) {
  TempDir dir;
  std::string path = dir.path() + "/job.pro";
  std::string keep = dir.path() + "/keep.lnk";
  ProjectEngine p(dir);
  ASSERT_EQ(p.engine.SaveProject(0, path.c_str()), 0);
  Bytes old = ReadAll(path);
  // A second name for the old file sees it whole after the save: the new
  // project was written beside it and renamed over it.
  ASSERT_EQ(::link(path.c_str(), keep.c_str()), 0);
  p.engine.SetProDescriptions("New", nullptr);
  ASSERT_EQ(p.engine.SaveProject(0, path.c_str()), 0);
  EXPECT_EQ(ReadAll(keep), old);
  // The changed description makes the bytes differ, which proves that the second save really wrote
  // something.
  EXPECT_NE(ReadAll(path), old);
  EXPECT_EQ(p.engine.SaveProject(0, (dir.path() + "/no/such/folder/job.pro").c_str()),
            zq::kProjectCannotOpen);
}

TEST(ProjectFile, SaveByModeChoosesWhetherAndWhere) {
  TempDir dir;
  char cwd[4096];
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  // The names below are relative, so the test works inside its own folder and returns to the
  // previous one at the end.
  ASSERT_EQ(::chdir(dir.path().c_str()), 0);
  {
    ProjectEngine p(dir);
    tag_OperationMessage& r = p.rec();
    char project[260] = "UNTITLED";
    r.save_pro = 0;
    EXPECT_EQ(p.engine.SaveProjectByMode(1, project, "UNTITLED"), 0);
    // Modes 0 and 2 both report success here yet leave no file behind; mode 1 writes one.
    r.save_pro = 2;
    EXPECT_EQ(p.engine.SaveProjectByMode(1, project, "UNTITLED"), 0);
    EXPECT_FALSE(platform::FileExists("UNTITLED.PRO"));
    r.save_pro = 1;
    EXPECT_EQ(p.engine.SaveProjectByMode(1, project, "UNTITLED"), 0);
    EXPECT_STREQ(project, "UNTITLED.PRO");
    EXPECT_TRUE(platform::FileExists(dir.path() + "/UNTITLED.PRO"));
    std::strcpy(project, "nothing");
    // The name in project has no .pro extension, so the path is made from the last argument, its
    // extension replaced by .PRO. The folder texts does not exist, so the save fails, but project
    // has received the new path all the same.
    EXPECT_EQ(p.engine.SaveProjectByMode(1, project, "texts/report.txt"), zq::kProjectCannotOpen);
    EXPECT_STREQ(project, "texts/report.PRO");
    // A project path stays as it is.
    std::strcpy(project, "mine.pro");
    EXPECT_EQ(p.engine.SaveProjectByMode(1, project, "report.txt"), 0);
    EXPECT_STREQ(project, "mine.pro");
  }
  ASSERT_EQ(::chdir(cwd), 0);
}

TEST(ProjectFile, DescriptionsAreSetCutAndReadBack) {
  TempDir dir;
  ProjectEngine p(dir);
  std::string path = dir.path() + "/d.pro";
  zq::CopyTextField(p.rec().cfg_path, path.c_str());
  EXPECT_EQ(p.engine.SetProDescriptions("1234567890123456789012345678901234567890", "Второе"_w1251), 0);
  EXPECT_STREQ(p.engine.GetProjectDescription(0), "12345678901234567890123456789");
  // Closing writes the descriptions to the file in cfg_path, where the second engine finds them.
  ASSERT_EQ(p.engine.CloseProject(), 0);

  ProjectEngine q(dir);
  zq::CopyTextField(q.rec().cfg_path, path.c_str());
  // Room for 29 characters and a terminator; the first letters are there to be overwritten.
  char d1[30] = "x", d2[30] = "y";
  // This engine has opened no project, so the descriptions are read from the file that cfg_path
  // names.
  EXPECT_EQ(q.engine.GetProDescriptions(d1, d2), 0);
  EXPECT_STREQ(d1, "12345678901234567890123456789");
  EXPECT_STREQ(d2, "Второе"_w1251);
  // Either output may be null when the caller does not want it.
  EXPECT_EQ(q.engine.GetProDescriptions(nullptr, nullptr), 0);
  zq::CopyTextField(q.rec().cfg_path, (dir.path() + "/gone.pro").c_str());
  EXPECT_EQ(q.engine.GetProDescriptions(d1, d2), zq::kProjectCannotOpen);
  // Not a project: nothing opened, nothing failed.
  zq::CopyTextField(q.rec().cfg_path, (dir.path() + "/notes.txt").c_str());
  EXPECT_EQ(q.engine.OpenProject(), 0);
}

TEST(ProjectFile, NewWordFileNamesFollowTheProject) {
  TempDir dir;
  ProjectEngine p(dir);
  // The word files keep the whole name and its capitals, while the dictionary takes the first four
  // letters in lower case and the direction: Common and ENRU give commenru.dic. A shorter name is
  // used whole, as x gives xruen.dic below.
  p.engine.SetNewWordFileNames("/prj/Common.pro");
  EXPECT_STREQ(p.rec().NewWordsFile, "Common.unw");
  EXPECT_STREQ(p.rec().NewGramWordsFile, "Common.ung");
  EXPECT_STREQ(p.rec().pro_dic_to_ru, "/prj/commenru.dic");
  // A project dictionary already named stays.
  p.engine.SetNewWordFileNames("/other/x.pro");
  EXPECT_STREQ(p.rec().pro_dic_to_ru, "/prj/commenru.dic");
  // Out of Russian the other dictionary field is used; it is still empty, so this time the name is
  // filled in.
  p.engine.SetLanguage("RUEN");
  p.engine.SetNewWordFileNames("/other/x.pro");
  EXPECT_STREQ(p.rec().pro_dic_from_ru, "/other/xruen.dic");
}

TEST(ProjectFile, OtherDirectionIsNeitherTheProjectsNorItsReverse) {
  TempDir dir;
  ProjectEngine p(dir);
  std::string path = dir.path() + "/a.pro";
  ASSERT_EQ(p.engine.SaveProject(0, path.c_str()), 0);
  ASSERT_EQ(p.engine.OpenProjectFile(path.c_str()), 0);
  ASSERT_STREQ(p.engine.GetProjectPair(), "ENRU");
  struct Case {
    const char* direction;
    short other;
  } const kCases[] = {{"ENRU", 0}, {"RUEN", 0}, {"enru", 0}, {"DERU", 1}, {"RUFR", 1}};
  // The project's pair stays ENRU while the engine's current direction changes. Letter case does
  // not matter, and sharing one language is not enough: DERU has the same target and still counts
  // as another direction.
  for (const Case& c : kCases) {
    p.engine.SetLanguage(c.direction);
    EXPECT_EQ(p.engine.IsOtherDirection(), c.other) << c.direction;
  }
}

}  // namespace
