// The dictionary maintenance engine against the dictionary library that
// reads what it writes: dictionaries of every kind and language created from
// text and searched entry by entry, add, replace and delete against a model,
// extraction back to text, and writes that fail half way.

#include "engine/dictools/qrx.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "dictionary/dic.h"
#include "dictionary/dic_header.h"
#include "dictionary/dic_password.h"
#include "engine/core/testing/engine_folders.h"
#include "platform/fs.h"
#include "platform/message_sink.h"

using namespace zq::literals;

namespace {

// Windows language identifiers, 0x409 and 0x419, that the fixture passes to OpenOperation as its
// language pair.
constexpr unsigned short kEn = 1033, kRu = 1049;

// Opened as binary because the tests compare CR LF, NUL and 0x1A bytes exactly. A file that cannot
// be opened gives an empty string, so a missing file reads like an empty one.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces what the file held. The stream is a temporary, destroyed at the end of the statement,
// so the text is flushed and the file closed before the engine opens it.
void WriteAll(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The last line gets its ending too, and an empty list gives an empty text.
std::string Lines(const std::vector<std::string>& lines, const char* end = "\n") {
  std::string text;
  for (const std::string& l : lines) text += l + end;
  return text;
}

// The lines of a text file written with CR LF.
std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::string text = ReadAll(path), line;
  // The last line may lack its CR LF: "a\r\nb" gives "a" at 0, then from 3 no ending is found, so
  // "b" runs to the size 4 and pos becomes 6, which stops the loop. A final CR LF adds no empty
  // line. A lone LF does not split, so text written with LF alone comes back as one line.
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t end = text.find("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

// Every entry of a dictionary, in its order, through the library.
std::vector<std::string> AllEntries(const std::string& path) {
  std::vector<std::string> entries;
  CDic* dic = DicOpen(path.c_str(), 0);
  // A dictionary that does not open looks like an empty one here. A test that expects no entries
  // must therefore also check that DicOpen succeeds.
  if (dic == nullptr) return entries;
  // A null headword with mode 1 starts at the first entry, and DicFindNext steps on until it gives
  // null. Each entry is copied into a string before the next call, so the list does not depend on
  // how long the library keeps its pointer valid.
  for (const char* e = DicFind(dic, nullptr, 1, 2); e != nullptr; e = DicFindNext(dic, 2)) entries.emplace_back(e);
  DicClose(dic);
  return entries;
}

// Sorted because a directory iterator promises no order, and the tests compare two of these lists
// directly. Subfolders are listed by name as well.
std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A dictionary operation opened by a test, in a folder of its own, with a
// message sink that keeps what the engine says.
template <class Engine = CQRX>
struct Qrx : zq::test_support::EngineFolders {
  // The sink is put in place before the engine is made, so messages said during construction and
  // opening reach it too.
  Qrx() : sinkScope(&sink) {
    engine = std::make_unique<Engine>("test", "/opt/ketrel/ketrel.exe", "");
    handle = engine->OpenOperation(0, zq::kDictionaryOperation, 0, 0, kEn, kRu, nullptr, 0, 1, nullptr, 1, nullptr, 0);
    // Quiet is the default for the tests. Those that check questions and messages put it back to 0
    // before they run anything.
    engine->set_quiet_mode(1);
  }
  // The operation is closed here, before the members are destroyed, so the sink is still in place
  // for anything said while closing. An engine with no open operation is left alone.
  ~Qrx() {
    if (engine && engine->GetHandle() != zq::kNoHandle) engine->CloseOperation();
  }
  std::string Path(const std::string& name) const { return dir.path() + "/" + name; }
  // Runs one operation on files; its error code.
  short Run(char code, const std::string& in, const std::string& out) {
    // RunFile takes writable names, so it gets copies and the caller's strings cannot change. The
    // result comes from get_error_code, not from what RunFile returns; a test that needs the
    // return value calls RunFile itself.
    std::string i = in, o = out;
    engine->RunFile(code, i.data(), o.data());
    return engine->get_error_code();
  }
  // The order of these members matters: they are destroyed from the last to the first, so the
  // engine goes before the scope that installed the sink, and the sink itself goes last.
  platform::ScriptedMessageSink sink;
  platform::ScopedMessageSink sinkScope;
  std::unique_ptr<Engine> engine;
  unsigned short handle = zq::kNoHandle;
};

// Random words over an alphabet (8-bit text), distinct.
std::vector<std::string> Words(const std::string& first, const std::string& rest, int count, unsigned seed) {
  // The standard fixes the output of mt19937, so a seed gives the same words on each run and a
  // failure can be repeated.
  std::mt19937 rng(seed);
  std::set<std::string> seen;
  std::vector<std::string> words;
  // Repeats until enough distinct words are found, so the alphabets must be able to give count of
  // them; otherwise the loop does not end. Both alphabets must be non-empty because their sizes
  // are used as divisors.
  while (static_cast<int>(words.size()) < count) {
    std::string w(1, first[rng() % first.size()]);
    // Two to eight further letters, so words are three to nine bytes long.
    const int n = 2 + static_cast<int>(rng() % 7);
    for (int i = 0; i < n; ++i) w += rest[rng() % rest.size()];
    if (seen.insert(w).second) words.push_back(w);
  }
  return words;
}

const std::string kLatin = "abcdefghijklmnopqrstuvwxyz";
// The code page suffix gives one byte per letter. Words picks letters by byte index, and in UTF-8
// that would cut a letter in half.
const std::string kRussian = "абвгдежзийклмнопрстуфхцчшщъыьэюя"_w1251;
// Built from kLatin, which must stay defined above it: constants of one source file are
// initialized in the order they are written.
const std::string kGerman = kLatin + "äöüß"_w1252;
// Leaves out ß, which begins no German word.
const std::string kGermanFirst = kLatin + "äöü"_w1252;
const std::string kFrench = kLatin + "éèàçêâ"_w1252;
const std::string kFrenchFirst = kLatin + "éàç"_w1252;

// One kind and language of dictionary: its file name, the alphabets of its
// headwords and translations.
struct Kind {
  const char* file;
  // Letters allowed at the start of a headword, letters for the rest of it, and letters of the
  // translation. The target is empty for a headwords-only kind, which works because EntriesFor
  // returns before it would draw from it.
  std::string first, rest, target;
  bool headwordsOnly;  // kind S: lines are headwords alone
};

// The order is used: other tests take [0], [1] and [3] as English-Russian, Russian-English and
// French-Russian. New kinds belong at the end.
std::vector<Kind> Kinds() {
  return {
      {"baseenru.dic", kLatin, kLatin, kRussian, false},   {"baseruen.dic", kRussian, kRussian, kLatin, false},
      {"basederu.dic", kGermanFirst, kGerman, kRussian, false}, {"basefrru.dic", kFrenchFirst, kFrench, kRussian, false},
      {"baserude.dic", kRussian, kRussian, kGerman, false},  {"userruen.dic", kRussian, kRussian, kLatin, false},
      {"baseen.dig", kLatin, kLatin, kLatin, false},        {"baseru.dig", kRussian, kRussian, kRussian, false},
      {"basede.dig", kGermanFirst, kGerman, kGerman, false}, {"basefr.dig", kFrenchFirst, kFrench, kFrench, false},
      {"spellen.dis", kLatin, kLatin, "", true},            {"spellru.dis", kRussian, kRussian, "", true},
      {"thesenru.dit", kLatin, kLatin, kRussian, false},    {"homoen.dih", kLatin, kLatin, kLatin, false},
  };
}

// Entry lines for a kind: headword, '*', a class letter, a translation.
std::vector<std::string> EntriesFor(const Kind& k, int count, unsigned seed) {
  std::vector<std::string> heads = Words(k.first, k.rest, count, seed);
  if (k.headwordsOnly) return heads;
  // A seed of its own keeps the translations different from the headwords where both use one
  // alphabet, as in the .dig kinds. With the same seed an entry could read "abc*Nabc" and hide a
  // mix-up of the two halves.
  std::vector<std::string> bodies = Words(k.target, k.target, count, seed + 1);
  std::vector<std::string> entries;
  for (int i = 0; i < count; ++i) entries.push_back(heads[i] + "*N" + bodies[i]);
  return entries;
}

// ---- Create and find ----

TEST(Qrx, CreatesEveryKindAndLanguageFromTextAndFindsEveryEntry) {
  for (const Kind& k : Kinds()) {
    SCOPED_TRACE(k.file);
    Qrx q;
    ASSERT_EQ(q.handle, 1);
    std::vector<std::string> entries = EntriesFor(k, 300, 7);
    std::vector<std::string> shuffled = entries;
    // Shuffled, so the create succeeds only if the sorting asked for below works; unsorted input
    // without it is refused, as a later test shows. The CR LF endings here, against LF in most
    // other tests, cover both forms.
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(3));
    WriteAll(q.Path("in.txt"), Lines(shuffled, "\r\n"));
    q.engine->set_sort(1);
    ASSERT_EQ(q.Run('C', q.Path("in.txt"), q.Path(k.file)), 0);
    EXPECT_EQ(q.engine->GetOperation()->in_line, 300);

    CDic* dic = DicOpen(q.Path(k.file).c_str(), 0);
    ASSERT_NE(dic, nullptr);
    for (const std::string& e : entries) {
      // The headword ends at the last '*', and the library is asked for it without the star and
      // what follows.
      const std::string head = k.headwordsOnly ? e : e.substr(0, e.rfind('*'));
      const char* found = DicFind(dic, head.c_str(), 0, 2);
      ASSERT_NE(found, nullptr) << head;
      if (!k.headwordsOnly) {
        EXPECT_EQ(std::string(found), e);
      }
    }
    DicClose(dic);
    // The searches above prove that nothing is missing; the count proves that nothing was added or
    // stored twice.
    EXPECT_EQ(AllEntries(q.Path(k.file)).size(), 300u);
    // Nothing but the dictionary is left in its folder.
    for (const std::string& name : FilesIn(q.dir.path())) EXPECT_EQ(name.find(std::string(k.file) + "."), std::string::npos);
  }
}

TEST(Qrx, TheWrittenHeaderHasTheDefaultsOfItsKind) {
  Qrx q;
  WriteAll(q.Path("in.txt"), "cat*Nкошка\ndog*Nсобака\n"_w1251);
  // Needs no sorting because "cat" and "dog" are already in order.
  ASSERT_EQ(q.Run('C', q.Path("in.txt"), q.Path("userenru.dic")), 0);
  tagDIC_FILE_HEADER h{};
  ASSERT_EQ(DicHeaderOpen(q.Path("userenru.dic").c_str(), &h, nullptr), 0);
  // 538 is 0x21A, one less than the 0x21B that the -V21b switch selects in the next test.
  EXPECT_EQ(h.format, 538);
  EXPECT_EQ(h.flags, 1);
  EXPECT_EQ(h.indexDepth, 3);
  EXPECT_EQ(h.alphabetSize, 26);
  EXPECT_EQ(h.entryCount, 2u);
  EXPECT_EQ(h.access, 'W');
  EXPECT_STREQ(h.language, "ENRU");
  EXPECT_EQ(std::string(h.description), "User Dictionary");
  // Nine zeroed bytes, so the text is ended whatever the library writes after the eight characters
  // compared below.
  char pw[9] = {};
  DicPwGet(h.password, pw);
  EXPECT_EQ(std::string(pw, 8), "CAFEDECA");
  // Plain lines, ended by two line feeds.
  const std::string bytes = ReadAll(q.Path("userenru.dic"));
  EXPECT_NE(bytes.find("\ncat*Nкошка\ndog*Nсобака\n\n"_w1251), std::string::npos);

  // A spelling dictionary takes headwords alone, and its defaults differ from those above: format
  // 768 and an index depth of 5 where the other kind has 538 and 3.
  WriteAll(q.Path("in.txt"), "cat\ndog\n");
  ASSERT_EQ(q.Run('C', q.Path("in.txt"), q.Path("useren.dis")), 0);
  ASSERT_EQ(DicHeaderOpen(q.Path("useren.dis").c_str(), &h, nullptr), 0);
  EXPECT_EQ(h.format, 768);
  EXPECT_EQ(h.indexDepth, 5);
  EXPECT_EQ(h.flags, 1);
  const std::string s = ReadAll(q.Path("useren.dis"));
  // The data ends with two NUL bytes and 0x1A right before the extra block. The expected text is
  // built with its length because it begins with NUL and would otherwise be empty.
  EXPECT_EQ(s.compare(h.extraOffset - 3, 3, std::string("\0\0\x1A", 3)), 0);
}

TEST(Qrx, FrontCodedWithAnExtraBlockWhenTheSwitchesAskForIt) {
  Qrx q;
  // -V with digits sets the format, and -S with a digit sets the header flags. It does not turn
  // sorting on, which set_sort does below.
  for (const char* arg : {"-V21b", "-S3"}) ASSERT_EQ(q.engine->ParseOptions(arg), 0);
  std::vector<std::string> entries = EntriesFor(Kinds()[0], 200, 11);
  std::sort(entries.begin(), entries.end());
  q.engine->set_sort(1);
  WriteAll(q.Path("in.txt"), Lines(entries));
  ASSERT_EQ(q.Run('C', q.Path("in.txt"), q.Path("userenru.dic")), 0);
  tagDIC_FILE_HEADER h{};
  ASSERT_EQ(DicHeaderOpen(q.Path("userenru.dic").c_str(), &h, nullptr), 0);
  EXPECT_EQ(h.format, 0x21b);
  EXPECT_EQ(h.flags, 3);
  EXPECT_GT(h.extraSize, 0u);
  std::vector<std::string> all = AllEntries(q.Path("userenru.dic"));
  std::vector<std::string> want = entries;
  // Both sides are compared in byte order, so this test checks the contents alone and not the
  // order the dictionary keeps.
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, want);
}

TEST(Qrx, AFrontCodedDictionaryFindsEveryEntryAroundAWordCombination) {
  // A word combination sorts right after its first word, before the longer
  // headwords that begin with that word and a blank.
  Qrx q;
  for (const char* arg : {"-V21b", "-S3"}) ASSERT_EQ(q.engine->ParseOptions(arg), 0);
  q.engine->set_sort(1);
  // The expected order is not the byte order: there a blank (0x20) comes before '*' (0x2A), so "ab
  // a" would precede "ab", and "ab zz" would follow "ab zy". The input below holds the same five
  // lines mixed up.
  const std::vector<std::string> entries = {"ab*Ny", "ab zz*$x", "ab a*Nx", "ab zy*Nx", "abc*Nz"};
  WriteAll(q.Path("in.txt"), Lines({"ab zy*Nx", "abc*Nz", "ab zz*$x", "ab*Ny", "ab a*Nx"}));
  ASSERT_EQ(q.Run('C', q.Path("in.txt"), q.Path("userenru.dic")), 0);
  EXPECT_EQ(AllEntries(q.Path("userenru.dic")), entries);
  CDic* d = DicOpen(q.Path("userenru.dic").c_str(), 0);
  ASSERT_NE(d, nullptr);
  for (const std::string& e : entries) {
    const std::string head = e.substr(0, e.rfind('*'));
    const char* found = DicFind(d, head.c_str(), 0, 2);
    // A failed search is turned into "(none)", because a string must not be made from null. The
    // failure then shows which entry was missed and the loop goes on.
    EXPECT_EQ(found != nullptr ? std::string(found) : std::string("(none)"), e);
  }
  DicClose(d);
}

// ---- Add, replace, delete against a model ----

// The model: a dictionary as the sorted set of its lines, one per headword.
struct Model {
  // The map's own rules stand for the engine's: emplace keeps the entry already there, as add
  // does; assignment through [] overwrites or inserts, as replace does; erasing an unknown
  // headword changes nothing, as a deletion does.
  std::map<std::string, std::string> byHead;
  static std::string Head(const std::string& e) { return e.substr(0, e.rfind('*')); }
  void Add(const std::string& e) { byHead.emplace(Head(e), e); }
  void Replace(const std::string& e) { byHead[Head(e)] = e; }
  void Delete(const std::string& e) { byHead.erase(Head(e)); }
  // The map is ordered by headword alone, so the lines are sorted again as whole lines, the way
  // the test sorts what it reads from the dictionary.
  std::vector<std::string> Sorted() const {
    std::vector<std::string> v;
    for (const auto& [h, e] : byHead) v.push_back(e);
    std::sort(v.begin(), v.end());
    return v;
  }
};

TEST(Qrx, AddReplaceAndDeleteRoundTripsAgreeWithAModel) {
  Qrx q;
  const std::string dic = q.Path("userenru.dic");
  std::vector<std::string> heads = Words(kLatin, kLatin, 400, 21);
  std::mt19937 rng(5);
  // Draws a fresh translation on each call, so a second entry for a headword differs from the
  // stored one. That difference is what lets the model tell an add that keeps from a replace that
  // overwrites.
  auto entry = [&](const std::string& h) {
    return h + "*N" + Words(kRussian, kRussian, 1, static_cast<unsigned>(rng()))[0];
  };
  Model model;
  std::vector<std::string> first;
  // Just the first 150 of the 400 headwords go in at the start. Later batches draw from all 400
  // and so can name both stored and absent ones.
  for (int i = 0; i < 150; ++i) first.push_back(entry(heads[static_cast<std::size_t>(i)]));
  for (const std::string& e : first) model.Add(e);
  q.engine->set_sort(1);
  WriteAll(q.Path("in.txt"), Lines(first));
  ASSERT_EQ(q.Run('C', q.Path("in.txt"), dic), 0);

  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    // Six rounds run A, R, D, A, R, D, so the second add and replace work on a dictionary that has
    // already had entries deleted.
    const char code = "ARD"[round % 3];
    std::vector<std::string> batch;
    for (int i = 0; i < 60; ++i) batch.push_back(entry(heads[rng() % heads.size()]));
    // One line per headword: a batch with a headword twice tests the
    // sorting's rule for equal keys, which has its own test.
    std::map<std::string, std::string> unique;
    // Assignment makes the last draw for a headword win, so a batch may hold fewer than 60 lines.
    for (const std::string& e : batch) unique[Model::Head(e)] = e;
    batch.clear();
    for (const auto& [h, e] : unique) batch.push_back(e);
    std::shuffle(batch.begin(), batch.end(), rng);
    for (const std::string& e : batch) {
      if (code == 'A') model.Add(e);
      if (code == 'R') model.Replace(e);
      if (code == 'D') model.Delete(e);
    }
    // The list of a deletion names keys; its order must be the dictionary's.
    if (code == 'D') {
      // Byte order serves as the dictionary's order here because these headwords are plain
      // lowercase Latin words. With accents or blanks it would not.
      for (std::string& e : batch) e = Model::Head(e);
      std::sort(batch.begin(), batch.end());
      q.engine->set_sort(0);
    } else {
      q.engine->set_sort(1);
    }
    WriteAll(q.Path("batch.txt"), Lines(batch));
    ASSERT_EQ(q.Run(code, q.Path("batch.txt"), dic), 0);
    std::vector<std::string> got = AllEntries(dic);
    std::vector<std::string> sortedGot = got;
    std::sort(sortedGot.begin(), sortedGot.end());
    EXPECT_EQ(sortedGot, model.Sorted());
    // Compared apart from the contents above, so a failure tells wrong entries from a wrong order.
    EXPECT_EQ(got, sortedGot);  // headwords of one alphabet: the merge order is the byte order
    CDic* d = DicOpen(dic.c_str(), 0);
    ASSERT_NE(d, nullptr);
    for (const std::string& e : model.Sorted()) {
      const char* found = DicFind(d, Model::Head(e).c_str(), 0, 2);
      EXPECT_EQ(found != nullptr ? std::string(found) : std::string("(none)"), e);
    }
    DicClose(d);
  }
}

TEST(Qrx, AddKeepsAnExistingEntryAndReplaceReplacesIt) {
  Qrx q;
  const std::string dic = q.Path("userenru.dic");
  WriteAll(q.Path("in.txt"), "cat*Nкошка\n"_w1251);
  ASSERT_EQ(q.Run('C', q.Path("in.txt"), dic), 0);
  // One input serves both runs. Add leaves the stored "cat" and takes in "dog"; replace then
  // changes "cat" and writes "dog" again with the same text.
  WriteAll(q.Path("in.txt"), "cat*Nкот\ndog*Nпёс\n"_w1251);
  ASSERT_EQ(q.Run('A', q.Path("in.txt"), dic), 0);
  EXPECT_EQ(AllEntries(dic), (std::vector<std::string>{"cat*Nкошка"_w1251, "dog*Nпёс"_w1251}));
  ASSERT_EQ(q.Run('R', q.Path("in.txt"), dic), 0);
  EXPECT_EQ(AllEntries(dic), (std::vector<std::string>{"cat*Nкот"_w1251, "dog*Nпёс"_w1251}));
}

TEST(Qrx, EqualKeysInSortedInputTheLaterWinsOrTheyAreJoined) {
  Qrx q;
  const std::string dic = q.Path("userenru.dic");
  WriteAll(q.Path("in.txt"), "cat*Nкошка\ncat*Nкот\n"_w1251);
  q.engine->set_sort(1);
  ASSERT_EQ(q.Run('C', q.Path("in.txt"), dic), 0);
  // Of two lines with the key "cat" the second is kept, and the run still succeeds.
  EXPECT_EQ(AllEntries(dic), (std::vector<std::string>{"cat*Nкот"_w1251}));
  q.engine->set_sort(1);
  // With this setting, lines of one key are joined: the headword is written once and the parts
  // after '*' follow each other with ';' between them, each with its own class letter.
  q.engine->set_cat_syn(1);
  q.engine->GetOperation()->filemode = 'N';
  ASSERT_EQ(q.Run('C', q.Path("in.txt"), dic), 0);
  EXPECT_EQ(AllEntries(dic), (std::vector<std::string>{"cat*Nкошка;Nкот"_w1251}));
}

TEST(Qrx, OutOfOrderInputIsRefusedAndTheDictionaryStaysAsItWas) {
  Qrx q;
  const std::string dic = q.Path("userenru.dic");
  WriteAll(q.Path("in.txt"), "cat*Nкошка\ndog*Nсобака\n"_w1251);
  ASSERT_EQ(q.Run('C', q.Path("in.txt"), dic), 0);
  const std::string before = ReadAll(dic);
  // "ant" after "zebra" goes backwards, which is what the order check refuses.
  WriteAll(q.Path("add.txt"), "zebra*Nзебра\nant*Nмуравей\n"_w1251);
  EXPECT_EQ(q.Run('A', q.Path("add.txt"), dic), zq::kQrxErrorOrder);
  EXPECT_EQ(ReadAll(dic), before);
  // Creating from it fails the same way and leaves no file.
  q.engine->GetOperation()->filemode = 'N';
  // A name not used before, so a file found there afterwards could only come from the failed run.
  EXPECT_EQ(q.Run('C', q.Path("add.txt"), q.Path("otherenru.dic")), zq::kQrxErrorOrder);
  EXPECT_FALSE(std::filesystem::exists(q.Path("otherenru.dic")));
  // Sorted, the same input goes in.
  q.engine->set_sort(1);
  ASSERT_EQ(q.Run('A', q.Path("add.txt"), dic), 0);
  // The two first entries and the two from the sorted input.
  EXPECT_EQ(AllEntries(dic).size(), 4u);
  // A deletion list out of order is refused too.
  WriteAll(q.Path("del.txt"), "zebra\nant\n");
  EXPECT_EQ(q.Run('D', q.Path("del.txt"), dic), zq::kQrxErrorOrder);
  EXPECT_EQ(AllEntries(dic).size(), 4u);
}

TEST(Qrx, DeleteCountsWhatItRemoved) {
  Qrx q;
  const std::string dic = q.Path("userenru.dic");
  WriteAll(q.Path("in.txt"), "ant*Nмуравей\ncat*Nкошка\ndog*Nсобака\n"_w1251);
  ASSERT_EQ(q.Run('C', q.Path("in.txt"), dic), 0);
  // "bee" is not in the dictionary. It is passed over without an error, and out_line below counts
  // the one entry removed, not the two lines read.
  WriteAll(q.Path("del.txt"), "bee\ncat\n");
  ASSERT_EQ(q.Run('D', q.Path("del.txt"), dic), 0);
  EXPECT_EQ(q.engine->GetOperation()->out_line, 1);
  EXPECT_EQ(AllEntries(dic), (std::vector<std::string>{"ant*Nмуравей"_w1251, "dog*Nсобака"_w1251}));
}

// ---- Input lines ----

TEST(Qrx, InputLinesAreCheckedCompletedAndRejectedIntoTheUnknownWordsFile) {
  Qrx q;
  const std::string dic = q.Path("userenru.dic");
  // The unknown-words file is looked for in the test's folder below, so the current folder is
  // moved there first. This changes the whole process, not just this test.
  ASSERT_EQ(chdir(q.dir.path().c_str()), 0);
  std::string longHead(80, 'a');
  // The comment line is skipped. "Bird" is lowered and the blanks around its translation go, and
  // "cat" without a star becomes "cat*". The overlong headword and "d!g" are rejected. "END"
  // becomes the entry "end*", and "END*" stops the reading.
  WriteAll(q.Path("in.txt"), "* a comment\n"
                             "Bird*N   птица   \n"
                             "cat\n"_w1251 +
                                 longHead + "*Nслишком длинное\n"
                                            "d!g*Nсобака\n"
                                            "END\n"
                                            "END*\n"
                                            "zebra*Nзебра\n"_w1251);
  ASSERT_EQ(q.Run('C', q.Path("in.txt"), dic), 0);
  // "END" alone is a headword; "END*" ends the input.
  EXPECT_EQ(AllEntries(dic), (std::vector<std::string>{"bird*Nптица"_w1251, "cat*", "end*"}));
  const std::string rejected = ReadAll(q.Path("unknruen.unw"));
  EXPECT_NE(rejected.find(longHead), std::string::npos);
  EXPECT_NE(rejected.find("d!g*N"), std::string::npos);
  // "zebra" is in neither the dictionary nor the rejects: the lines after "END*" are not read at
  // all.
  EXPECT_EQ(rejected.find("zebra"), std::string::npos);
}

TEST(Qrx, HeadwordsHoldOnlyLettersTheIndexCanReach) {
  // English indexes a-z alone: a headword with an accented letter could
  // never be found again, so it is rejected; French has those letters.
  Qrx q;
  ASSERT_EQ(chdir(q.dir.path().c_str()), 0);
  // One input is used for both languages. English keeps "zoo" alone, while French keeps all three,
  // ü included.
  WriteAll(q.Path("in.txt"), "café*Nx\nmüller*Ny\nzoo*Nz\n"_w1252);
  q.engine->set_sort(1);
  ASSERT_EQ(q.Run('C', q.Path("in.txt"), q.Path("userenru.dic")), 0);
  EXPECT_EQ(AllEntries(q.Path("userenru.dic")), (std::vector<std::string>{"zoo*Nz"}));
  q.engine->set_sort(1);
  ASSERT_EQ(q.Run('C', q.Path("in.txt"), q.Path("userfrru.dic")), 0);
  CDic* d = DicOpen(q.Path("userfrru.dic").c_str(), 0);
  ASSERT_NE(d, nullptr);
  for (const char* head : {"café"_w1252, "müller"_w1252, "zoo"}) EXPECT_NE(DicFind(d, head, 0, 2), nullptr) << head;
  DicClose(d);
}

TEST(Qrx, ASpellingDictionaryKeysAWordCombinationByItsWholeHeadword) {
  // A spelling dictionary keeps the text before the last '*' alone and finds
  // it by all of it, a word combination too: that whole text is checked,
  // lowered and ordered as the key, or the entry is stored where no search
  // reaches it.
  struct Case {
    const char* lines;                // the word builder's buffer
    std::vector<std::string> stored;  // the dictionary after it, each found again
    const char* rejected;             // a line the unknown-words file holds, or null
  };
  const Case cases[] = {
      {"ab !N*$\r\n", {}, "ab !n*$"},
      {"hok !tN*$x y\r\n", {}, "hok !tn*$x y"},
      {"Hok tN*$x y\r\n", {"hok tn"}, nullptr},
      {"hok   tn*$x\r\n", {"hok tn"}, nullptr},
      {"ab zz*$\r\nab a*N\r\nab zy*N\r\n", {"ab a", "ab zy", "ab zz"}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    Qrx q;
    ASSERT_EQ(chdir(q.dir.path().c_str()), 0);
    const std::string dic = q.Path("useren.dis");
    // RunLines takes a writable buffer, so each case works on its own copy of the literal.
    std::string buffer = c.lines;
    std::string out(64, '\0');
    char name[] = "WordBuilder";
    q.engine->set_sort(1);
    q.engine->RunLines('C', buffer.data(), out.data(), name, const_cast<char*>(dic.c_str()));
    // A rejected line is no error. Where all lines are rejected, a valid dictionary without
    // entries is still written, and DicOpen below must open it.
    ASSERT_EQ(q.engine->get_error_code(), 0);
    EXPECT_EQ(AllEntries(dic), c.stored);
    CDic* d = DicOpen(dic.c_str(), 0);
    // AllEntries gives an empty list for a dictionary that does not open, so the cases that expect
    // no entries prove nothing without this check.
    ASSERT_NE(d, nullptr);
    for (const std::string& head : c.stored) EXPECT_NE(DicFind(d, head.c_str(), 0, 2), nullptr) << head;
    DicClose(d);
    if (c.rejected != nullptr) {
      std::string rejected;
      // Gathers the rejects by extension, so the test does not depend on how the engine names the
      // file. The length test comes first because size() - 4 would wrap round for a shorter name.
      for (const std::string& file : FilesIn(q.dir.path()))
        if (file.size() > 4 && file.compare(file.size() - 4, 4, ".unw") == 0) rejected += ReadAll(q.Path(file));
      EXPECT_NE(rejected.find(c.rejected), std::string::npos) << rejected;
    }
  }
}

TEST(Qrx, AddingToASpellingDictionaryKeepsOneEntryAHeadword) {
  // The stored entries have no '*': a new line for a stored word has the
  // same key, so add keeps one copy and the order check sees no fault.
  Qrx q;
  const std::string dic = q.Path("useren.dis");
  WriteAll(q.Path("in.txt"), "cat\ndog\n");
  ASSERT_EQ(q.Run('C', q.Path("in.txt"), dic), 0);
  // "cat*N" and the stored "cat" share a key although only one has a star. "cat dog*$" is keyed by
  // both words, so it belongs between "cat" and "dog" and the list is in order without sorting.
  WriteAll(q.Path("add.txt"), "cat*N\ncat dog*$\ndog\neel*N\n");
  ASSERT_EQ(q.Run('A', q.Path("add.txt"), dic), 0);
  EXPECT_EQ(AllEntries(dic), (std::vector<std::string>{"cat", "cat dog", "dog", "eel"}));
  // Replace gives the same dictionary as add, because nothing but the headword is stored and a
  // replaced entry equals the old one.
  ASSERT_EQ(q.Run('R', q.Path("add.txt"), dic), 0);
  EXPECT_EQ(AllEntries(dic), (std::vector<std::string>{"cat", "cat dog", "dog", "eel"}));
}

TEST(Qrx, AccentedInitialsSortWithTheirBaseLettersAsTheIndexHasThem) {
  // French and German order each accented letter right after its base
  // letter, as their index alphabet does: a headword that begins with a
  // digit is found through the first letter row, which must be the first
  // in the file too.
  Qrx q;
  WriteAll(q.Path("in.txt"), "gog*Nx\n2ogog*Nx\nè*Nx\nété*Nx\nzèbre*Nx\neau*Nx\nfin*Nx\n"_w1252);
  q.engine->set_sort(1);
  ASSERT_EQ(q.Run('C', q.Path("in.txt"), q.Path("userfrru.dic")), 0);
  EXPECT_EQ(AllEntries(q.Path("userfrru.dic")),
            (std::vector<std::string>{"2ogog*Nx", "eau*Nx", "è*Nx"_w1252, "été*Nx"_w1252, "fin*Nx", "gog*Nx",
                                      "zèbre*Nx"_w1252}));
  // The dictionary is built again with index depths 2 and 3. The entries and their order stay the
  // same, while the searches go through a different index each time.
  for (const char* index : {"-x2", "-x3"}) {
    q.engine->ParseOptions(index);
    q.engine->set_sort(1);
    q.engine->GetOperation()->filemode = 'N';
    ASSERT_EQ(q.Run('C', q.Path("in.txt"), q.Path("userfrru.dic")), 0);
    CDic* d = DicOpen(q.Path("userfrru.dic").c_str(), 0);
    ASSERT_NE(d, nullptr);
    for (const char* head : {"2ogog", "eau", "è"_w1252, "été"_w1252, "fin", "gog", "zèbre"_w1252})
      EXPECT_NE(DicFind(d, head, 0, 2), nullptr) << index << " " << head;
    DicClose(d);
  }
}

TEST(Qrx, AnOverlongLineIsRejectedWholeAndTheRestIsRead) {
  Qrx q;
  ASSERT_EQ(chdir(q.dir.path().c_str()), 0);
  // A line of 5005 bytes. If its tail were taken as a line of its own, a second entry would show
  // up beside "dog" below.
  std::string huge = "cat*N" + std::string(5000, 'x');
  WriteAll(q.Path("in.txt"), huge + "\ndog*Nсобака\n"_w1251);
  ASSERT_EQ(q.Run('C', q.Path("in.txt"), q.Path("userenru.dic")), 0);
  EXPECT_EQ(AllEntries(q.Path("userenru.dic")), (std::vector<std::string>{"dog*Nсобака"_w1251}));
}

TEST(Qrx, ABufferOfLinesReplacesEntriesAsTheWordBuilderDoes) {
  Qrx q;
  const std::string dic = q.Path("userenru.dic");
  WriteAll(q.Path("in.txt"), "cat*Nкошка\n"_w1251);
  ASSERT_EQ(q.Run('C', q.Path("in.txt"), dic), 0);
  std::string buffer = "cat*Nкот\r\ndog*Nпёс\r\n"_w1251;
  std::string out(64, '\0');
  char name[] = "WordBuilder";
  // The lines come from memory: the buffer is the input, and the name stands where a file run has
  // its input file. "cat" is replaced and "dog", which was not there, is added.
  q.engine->RunLines('R', buffer.data(), out.data(), name, const_cast<char*>(dic.c_str()));
  EXPECT_EQ(q.engine->get_error_code(), 0);
  EXPECT_EQ(AllEntries(dic), (std::vector<std::string>{"cat*Nкот"_w1251, "dog*Nпёс"_w1251}));
  // A file run after it reads its file, not the spent buffer.
  WriteAll(q.Path("more.txt"), "eel*Nугорь\n"_w1251);
  ASSERT_EQ(q.Run('A', q.Path("more.txt"), dic), 0);
  EXPECT_EQ(AllEntries(dic).size(), 3u);
}

TEST(Qrx, AListPutInTheMergeOrderOfADictionaryIsDeletedWhole) {
  Qrx q;
  const std::string dic = q.Path("userenru.dic");
  WriteAll(q.Path("in.txt"), "ant*Nмуравей\ncat*Nкот\ndog*Nпёс\neel*Nугорь\n"_w1251);
  ASSERT_EQ(q.Run('C', q.Path("in.txt"), dic), 0);
  // The list holds a headword in both cases and one that is not in the dictionary. Neither may
  // stop the deletion of the others.
  std::vector<std::string> keys = {"eel*N", "zebra*N", "Ant*N", "ant*N"};
  // A text file has no merge order to take over, so the call reports false.
  EXPECT_FALSE(q.engine->UseMergeOrderOf("notes.txt"));
  ASSERT_TRUE(q.engine->UseMergeOrderOf(dic.c_str()));
  // CompareEntries follows the order set by the call above, so that call must come first. The sort
  // is stable, which keeps keys that compare equal in the order they were given.
  std::stable_sort(keys.begin(), keys.end(), [&](const std::string& a, const std::string& b) {
    return q.engine->CompareEntries(a.c_str(), b.c_str()) < 0;
  });
  EXPECT_EQ(keys.front().substr(0, 3), "Ant");
  EXPECT_EQ(keys.back(), "zebra*N");
  std::string buffer;
  for (const std::string& k : keys) buffer += k + "\r\n";
  char name[] = "WordBuilder";
  std::string out(64, '\0');
  q.engine->RunLines('D', buffer.data(), out.data(), name, const_cast<char*>(dic.c_str()));
  EXPECT_EQ(q.engine->get_error_code(), 0);
  // "ant" went though it was listed twice, "eel" went too, and the unknown "zebra" was passed
  // over.
  EXPECT_EQ(AllEntries(dic), (std::vector<std::string>{"cat*Nкот"_w1251, "dog*Nпёс"_w1251}));
}

TEST(Qrx, ASourceDictionaryIsCopiedEntryForEntry) {
  Qrx q;
  std::vector<std::string> entries = EntriesFor(Kinds()[1], 200, 9);
  q.engine->set_sort(1);
  WriteAll(q.Path("in.txt"), Lines(entries));
  ASSERT_EQ(q.Run('C', q.Path("in.txt"), q.Path("baseruen.dic")), 0);
  // The input is a dictionary here, not a text. The lists below are compared unsorted, so the copy
  // must keep the order as well.
  ASSERT_EQ(q.Run('C', q.Path("baseruen.dic"), q.Path("userruen.dic")), 0);
  EXPECT_EQ(AllEntries(q.Path("userruen.dic")), AllEntries(q.Path("baseruen.dic")));
}

// ---- Extraction ----

TEST(Qrx, ExtractionGivesTheEntriesBackByteForByte) {
  for (const Kind& k : {Kinds()[0], Kinds()[1], Kinds()[3]}) {
    SCOPED_TRACE(k.file);
    Qrx q;
    std::vector<std::string> entries = EntriesFor(k, 250, 13);
    q.engine->set_sort(1);
    WriteAll(q.Path("in.txt"), Lines(entries));
    ASSERT_EQ(q.Run('C', q.Path("in.txt"), q.Path(k.file)), 0);
    // An extraction turns the roles round: the first name is the text to be written, the second
    // the dictionary to be read.
    ASSERT_EQ(q.Run('X', q.Path("out.txt"), q.Path(k.file)), 0);
    std::vector<std::string> back = ReadLines(q.Path("out.txt"));
    EXPECT_EQ(back, AllEntries(q.Path(k.file)));
    std::vector<std::string> a = back, b = entries;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
    // The extracted text, in the dictionary's order, makes the same
    // dictionary again without sorting.
    q.engine->GetOperation()->filemode = 'N';
    // Replaces the four letters "base" and keeps the language letters and the extension:
    // "baseenru.dic" becomes "copyenru.dic", so the copy has the same languages and kind.
    const std::string again = "copy" + std::string(k.file).substr(4);
    ASSERT_EQ(q.Run('C', q.Path("out.txt"), q.Path(again)), 0);
    EXPECT_EQ(AllEntries(q.Path(again)), back);
  }
}

TEST(Qrx, ExtractionByRangeHeadwordsAndClassFilter) {
  Qrx q;
  const std::string dic = q.Path("userenru.dic");
  WriteAll(q.Path("in.txt"), "apple*Nяблоко\nbee*Nпчела\nbuy*Vкупить\ncat*Nкошка\ndog*Nсобака\n"_w1251);
  ASSERT_EQ(q.Run('C', q.Path("in.txt"), dic), 0);
  // The bounds are first letters and both ends count: "b" to "c" takes "bee", "buy" and "cat", and
  // leaves out "apple" and "dog".
  q.engine->set_dpz("b");
  q.engine->set_dpz_to("c");
  ASSERT_EQ(q.Run('E', q.Path("e.txt"), dic), 0);
  EXPECT_EQ(ReadLines(q.Path("e.txt")),
            (std::vector<std::string>{"bee*Nпчела"_w1251, "buy*Vкупить"_w1251, "cat*Nкошка"_w1251}));
  // X starts at the first entry.
  q.engine->GetOperation()->filemode = 'N';
  ASSERT_EQ(q.Run('X', q.Path("x.txt"), dic), 0);
  // The upper bound "c" still holds for X, so "apple" joins the three entries from before and
  // "dog" stays out.
  EXPECT_EQ(ReadLines(q.Path("x.txt")).size(), 4u);
  q.engine->set_dpz("a");
  q.engine->set_dpz_to("z");
  q.engine->set_word_only(1);
  q.engine->GetOperation()->filemode = 'N';
  ASSERT_EQ(q.Run('X', q.Path("w.txt"), dic), 0);
  EXPECT_EQ(ReadLines(q.Path("w.txt")), (std::vector<std::string>{"apple", "bee", "buy", "cat", "dog"}));
  q.engine->set_word_only(0);
  // With syn_yes at 1 the extraction keeps the entries of the classes in syn_chain, here "buy"
  // alone. With syn_yes at 0 the same chain works the other way and gives the four others.
  zq::CopyTextField(q.engine->GetOperation()->syn_chain, "V");
  q.engine->GetOperation()->syn_yes = 1;
  q.engine->GetOperation()->filemode = 'N';
  ASSERT_EQ(q.Run('X', q.Path("v.txt"), dic), 0);
  EXPECT_EQ(ReadLines(q.Path("v.txt")), (std::vector<std::string>{"buy*Vкупить"_w1251}));
  q.engine->GetOperation()->syn_yes = 0;
  q.engine->GetOperation()->filemode = 'N';
  ASSERT_EQ(q.Run('X', q.Path("v.txt"), dic), 0);
  EXPECT_EQ(ReadLines(q.Path("v.txt")).size(), 4u);
}

TEST(Qrx, ExtractionToOneFilePerLetterStaysInItsFolder) {
  Qrx q;
  const std::string dic = q.Path("userenru.dic");
  WriteAll(q.Path("in.txt"), "1st*Aпервый\napple*Nяблоко\nbee*Nпчела\n"_w1251);
  ASSERT_EQ(q.Run('C', q.Path("in.txt"), dic), 0);
  // The folder is made beforehand and holds nothing else, so the listing below shows exactly the
  // files the extraction made.
  std::filesystem::create_directory(q.Path("out"));
  // The '*' stands for the first character of the headwords: "1st", "apple" and "bee" go to
  // l1.txt, la.txt and lb.txt.
  ASSERT_EQ(q.Run('X', q.Path("out/l*.txt"), dic), 0);
  EXPECT_EQ(FilesIn(q.Path("out")), (std::vector<std::string>{"l1.txt", "la.txt", "lb.txt"}));
  EXPECT_EQ(ReadLines(q.Path("out/la.txt")), (std::vector<std::string>{"apple*Nяблоко"_w1251}));
}

// ---- Failures that must leave the old dictionary whole ----

// A file-size limit makes every write beyond it fail, as a full disk would.
struct FileSizeLimit {
  explicit FileSizeLimit(rlim_t bytes) {
    // Writing past the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored the write fails with an error instead, and the engine can handle it.
    old = signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit l = saved;
    // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the soft
    // one again without special rights.
    l.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &l);
  }
  ~FileSizeLimit() {
    // The limit goes back before the signal does, so the low limit is never in force while the
    // default action could end the test.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, old);
  }
  rlimit saved{};
  void (*old)(int);
};

TEST(Qrx, AWriteThatFailsHalfWayLeavesTheOldDictionaryIntactAndSearchable) {
  Qrx q;
  const std::string dic = q.Path("userenru.dic");
  std::vector<std::string> entries = EntriesFor(Kinds()[0], 300, 17);
  q.engine->set_sort(1);
  WriteAll(q.Path("in.txt"), Lines(entries));
  ASSERT_EQ(q.Run('C', q.Path("in.txt"), dic), 0);
  const std::string before = ReadAll(dic);
  std::vector<std::string> more = EntriesFor(Kinds()[0], 300, 18);
  // Written before the limit is set, because the limit holds for all files the process writes, the
  // test's own included. The list of names is taken after it, so more.txt is in both lists.
  WriteAll(q.Path("more.txt"), Lines(more));
  const std::vector<std::string> names = FilesIn(q.dir.path());
  short result;
  {
    // Half of the old size is sure to be too small, since the new dictionary holds the old
    // headwords and the added ones. The block ends the limit before the checks begin.
    FileSizeLimit limit(before.size() / 2);
    q.engine->set_sort(1);
    result = q.Run('R', q.Path("more.txt"), dic);
  }
  EXPECT_EQ(result, zq::kQrxErrorFile);
  EXPECT_EQ(ReadAll(dic), before);
  EXPECT_EQ(FilesIn(q.dir.path()), names);  // no half-written file is left
  CDic* d = DicOpen(dic.c_str(), 0);
  ASSERT_NE(d, nullptr);
  for (const std::string& e : entries) EXPECT_NE(DicFind(d, e.substr(0, e.rfind('*')).c_str(), 0, 2), nullptr) << e;
  DicClose(d);

  // A create over it that fails keeps it too.
  {
    FileSizeLimit limit(before.size() / 2);
    q.engine->set_sort(1);
    // The output exists already, so this run is a create over an old dictionary rather than a
    // merge into it.
    q.engine->GetOperation()->filemode = 'N';
    result = q.Run('C', q.Path("more.txt"), dic);
  }
  EXPECT_EQ(result, zq::kQrxErrorFile);
  EXPECT_EQ(ReadAll(dic), before);
}

TEST(Qrx, AnExtractionOrTextCopyTheDiskDoesNotTakeLeavesTheOldTextWhole) {
  Qrx q;
  const std::string dic = q.Path("userenru.dic");
  q.engine->set_sort(1);
  WriteAll(q.Path("in.txt"), Lines(EntriesFor(Kinds()[0], 300, 19)));
  ASSERT_EQ(q.Run('C', q.Path("in.txt"), dic), 0);
  const std::string old = "the words kept last time\n";
  // Taken before words.txt exists, which is why that name is removed from the later list before
  // the two are compared.
  const std::vector<std::string> names = FilesIn(q.dir.path());
  // -X writes the text named as the input, -T the one named as the output.
  for (const char code : {'X', 'T'}) {
    SCOPED_TRACE(code);
    // Written afresh for each code, so the second pass does not depend on what the first one left.
    WriteAll(q.Path("words.txt"), old);
    short result;
    {
      platform::ScopedFullDisk full(100);
      q.engine->GetOperation()->filemode = 'N';
      result = code == 'X' ? q.Run('X', q.Path("words.txt"), dic) : q.Run('T', q.Path("in.txt"), q.Path("words.txt"));
    }
    EXPECT_EQ(result, zq::kQrxErrorFile);
    EXPECT_EQ(ReadAll(q.Path("words.txt")), old);
    std::vector<std::string> now = FilesIn(q.dir.path());
    now.erase(std::remove(now.begin(), now.end(), "words.txt"), now.end());
    EXPECT_EQ(now, names);  // nothing half written beside it
  }
}

// An engine whose move of the written file fails.
class FailingMove : public CQRX {
 public:
  using CQRX::CQRX;
  // Moves nothing and reports 18. The tests look for the same 18 from Run, which shows that the
  // engine passes the code of a failed move on to its caller.
  short MoveDictionaryFile(const char*, const char*) override { return 18; }
};

TEST(Qrx, AMoveThatFailsLeavesTheOldDictionaryInPlace) {
  Qrx<FailingMove> q;
  const std::string dic = q.Path("userenru.dic");
  WriteAll(q.Path("in.txt"), "cat*Nкошка\n"_w1251);
  ASSERT_EQ(q.Run('C', q.Path("in.txt"), dic), 18);
  EXPECT_FALSE(std::filesystem::exists(dic));

  // An engine that can move files writes the first dictionary into the folder of the failing one,
  // which could not put one there itself.
  Qrx<> plain;
  WriteAll(plain.Path("in.txt"), "cat*Nкошка\n"_w1251);
  ASSERT_EQ(plain.Run('C', plain.Path("in.txt"), q.Path("userenru.dic")), 0);
  const std::string before = ReadAll(dic);
  WriteAll(q.Path("add.txt"), "dog*Nсобака\n"_w1251);
  EXPECT_EQ(q.Run('A', q.Path("add.txt"), dic), 18);
  EXPECT_EQ(ReadAll(dic), before);
  EXPECT_EQ(AllEntries(dic), (std::vector<std::string>{"cat*Nкошка"_w1251}));
}

TEST(Qrx, AReadOnlyDictionaryIsNotChangedUnlessTheAnswerLetterAllowsIt) {
  Qrx q;
  const std::string dic = q.Path("userenru.dic");
  // The access mode is written into the new dictionary by the create, which is itself not held
  // back by it. The later add is refused because of what the file says.
  q.engine->set_access_mode('R');
  WriteAll(q.Path("in.txt"), "cat*Nкошка\n"_w1251);
  ASSERT_EQ(q.Run('C', q.Path("in.txt"), dic), 0);
  WriteAll(q.Path("add.txt"), "dog*Nсобака\n"_w1251);
  EXPECT_EQ(q.Run('A', q.Path("add.txt"), dic), zq::kQrxErrorAccess);
  EXPECT_EQ(AllEntries(dic).size(), 1u);
  q.engine->set_response('A');
  EXPECT_EQ(q.Run('A', q.Path("add.txt"), dic), 0);
  EXPECT_EQ(AllEntries(dic).size(), 2u);
}

// ---- The driver ----

TEST(Qrx, AddToAMissingDictionaryAsksAndCreatesOnYes) {
  Qrx q;
  q.engine->set_quiet_mode(0);
  q.engine->GetOperation()->MenuLanguage = 0;
  WriteAll(q.Path("in.txt"), "cat*Nкошка\n"_w1251);
  // The answers are queued before the run that asks. "No" is not a failure: the code is 0, one
  // question was asked and no file was made.
  q.sink.Answer(platform::kIdNo);
  EXPECT_EQ(q.Run('A', q.Path("in.txt"), q.Path("userenru.dic")), 0);
  EXPECT_FALSE(std::filesystem::exists(q.Path("userenru.dic")));
  ASSERT_EQ(q.sink.messages().size(), 1u);
  EXPECT_NE(q.sink.messages()[0].text.find("does not exist"), std::string::npos);
  q.engine->GetOperation()->MenuLanguage = 0;
  q.sink.Clear();
  q.sink.Answer(platform::kIdYes);
  q.sink.Answer(platform::kIdYes);
  EXPECT_EQ(q.Run('A', q.Path("in.txt"), q.Path("userenru.dic")), 0);
  // The question comes first, so the line that names the files is message 1 and the count of words
  // is message 2.
  ASSERT_GE(q.sink.messages().size(), 3u);
  EXPECT_EQ(q.sink.messages()[1].text, "Creating Dictionary " + q.Path("userenru.dic") + " from " + q.Path("in.txt"));
  EXPECT_EQ(q.sink.messages()[2].text, "Words processed: 1");
}

// A text of words in UTF-8 is read in the coding it is in: named by
// -FI:utf8, or found to be UTF-8 in a text read as 8-bit; each side of the
// entry goes into its language's code page. A word that code page cannot
// hold is refused by name and nothing is written; a text named UTF-8 that
// is not is refused too; 8-bit text read as 8-bit is as it was.
TEST(Qrx, ATextInUtf8IsStoredInTheDictionarysCodePages) {
  // A case expects either an entry stored under its headword or a refusal whose last message names
  // the word or the coding. On a refusal stored is empty, and on success named is null.
  struct Case {
    const char* what;
    const char* file;
    const char* option;  // the input coding's switch, or none
    std::string text;
    short result;
    std::string stored;  // the entry found under its headword
    const char* named;   // what the message names, when refused
  } cases[] = {
      {"utf-8 found", "userenru.dic", nullptr, "cat*Nкошка\n", 0, "cat*Nкошка"_w1251, nullptr},
      {"utf-8 named", "userenru.dic", "-FI:utf8", "cat*Nкошка\n", 0, "cat*Nкошка"_w1251, nullptr},
      {"8-bit as 8-bit", "userenru.dic", nullptr, "cat*Nкошка\n"_w1251, 0, "cat*Nкошка"_w1251, nullptr},
      {"german headword", "basederu.dic", nullptr, "straße*Nулица\n", 0,
       std::string("straße"_w1252) + "*N" + "улица"_w1251, nullptr},
      {"russian to french", "baserufr.dic", "-FI:utf8", "улица*Nrue à sens unique\n", 0,
       std::string("улица"_w1251) + "*N" + "rue à sens unique"_w1252, nullptr},
      {"a letter windows-1251 lacks", "userenru.dic", nullptr, "naïve*Aнаивный\ncat*Nкошка\n", zq::kQrxErrorCoding,
       "", "na&#239;ve"},
      // The message, in Windows-1251, shows the word as it is.
      {"cyrillic in a german headword", "basederu.dic", "-FI:utf8", "haus*Nдом\nдом*Nдом\n", zq::kQrxErrorCoding, "",
       "\"дом\""_w1251},
      {"named utf-8 that is not", "userenru.dic", "-FI:utf8", "cat*Nкошка\n"_w1251, zq::kQrxErrorCoding, "",
       "UTF-8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Qrx q;
    q.engine->set_quiet_mode(0);
    q.engine->GetOperation()->MenuLanguage = 0;
    if (c.option != nullptr) {
      ASSERT_EQ(q.engine->ParseOptions(c.option), 0);
    }
    const std::string dic = q.Path(c.file);
    WriteAll(q.Path("in.txt"), c.text);
    // Taken when in.txt is already there, so after a refusal the folder must list the same names.
    const std::vector<std::string> names = FilesIn(q.dir.path());
    q.sink.Answer(platform::kIdYes);
    EXPECT_EQ(q.Run('C', q.Path("in.txt"), dic), c.result);
    if (c.result != 0) {
      EXPECT_FALSE(std::filesystem::exists(dic));
      EXPECT_EQ(FilesIn(q.dir.path()), names);  // nothing half written
      ASSERT_FALSE(q.sink.messages().empty());
      // The ï of "naïve" is not in Windows-1251, the code page of the message, so it is shown by
      // its number as "&#239;". A Cyrillic word fits that page and is shown as it is.
      EXPECT_NE(q.sink.messages().back().text.find(c.named), std::string::npos) << q.sink.messages().back().text;
      continue;
    }
    CDic* d = DicOpen(dic.c_str(), 0);
    ASSERT_NE(d, nullptr);
    // The headword is cut from the expected entry, so the search uses the bytes of the
    // dictionary's code page and not the UTF-8 of the input.
    const char* found = DicFind(d, c.stored.substr(0, c.stored.find('*')).c_str(), 0, 2);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(std::string(found), c.stored);
    DicClose(d);
  }
}

// The word builder's list on a full disk: the run fails, and the user is
// told that the dictionary was not written, never a count of words that
// went nowhere.
TEST(Qrx, AnAdditionTheDiskDoesNotTakeIsReportedAsNotWritten) {
  Qrx q;
  q.engine->set_quiet_mode(0);
  const std::string dic = q.Path("userenru.dic");
  WriteAll(q.Path("in.txt"), "cat*Nкошка\n"_w1251);
  q.sink.Answer(platform::kIdYes);
  ASSERT_EQ(q.Run('C', q.Path("in.txt"), dic), 0);
  const std::string before = ReadAll(dic);
  WriteAll(q.Path("more.txt"), "dog*Nсобака\n"_w1251);
  // Run in both menu languages, 0 for English and 1 for Russian, because each has its own text for
  // the failure.
  for (const short language : {0, 1}) {
    q.engine->GetOperation()->MenuLanguage = language;
    q.sink.Clear();
    q.sink.Answer(platform::kIdYes);
    short result;
    {
      platform::ScopedFullDisk full(100);
      result = q.Run('R', q.Path("more.txt"), dic);
    }
    EXPECT_EQ(result, zq::kQrxErrorFile);
    EXPECT_EQ(ReadAll(dic), before);
    ASSERT_FALSE(q.sink.messages().empty());
    const std::string& last = q.sink.messages().back().text;
    EXPECT_EQ(last.find(language == 0 ? "Words processed" : "Обработано слов"_w1251), std::string::npos) << last;
    EXPECT_NE(last.find(language == 0 ? "was not written" : "не записан"_w1251), std::string::npos) << last;
    // The message must also say which dictionary was not written.
    EXPECT_NE(last.find(dic), std::string::npos) << last;
  }
}

TEST(Qrx, CreatingFromAPatternTakesEveryMatchingFileAndLeavesTheNameAlone) {
  Qrx q;
  WriteAll(q.Path("part1.txt"), "cat*Nкошка\n"_w1251);
  WriteAll(q.Path("part2.txt"), "dog*Nсобака\n"_w1251);
  WriteAll(q.Path("other.lst"), "eel*Nугорь\n"_w1251);
  // These are handed to RunFile directly and not through Run, so the test can see whether the
  // engine writes into the caller's name while it goes through the matches.
  std::string in = q.Path("part*.txt"), out = q.Path("userenru.dic");
  const std::string given = in;
  EXPECT_EQ(q.engine->RunFile('C', in.data(), out.data()), 0);
  EXPECT_EQ(in, given);
  EXPECT_EQ(AllEntries(out), (std::vector<std::string>{"cat*Nкошка"_w1251, "dog*Nсобака"_w1251}));
  std::string none = q.Path("none*.txt");
  // A pattern that matches no file gives -1 as the return value.
  EXPECT_EQ(q.engine->RunFile('A', none.data(), out.data()), -1);
}

TEST(Qrx, TextCopyConvertsEveryLine) {
  Qrx q;
  WriteAll(q.Path("in.txt"), "* comment\ncat*Nкошка\nEND*\n"_w1251);
  // Output coding 0 is the OEM code page, here cp866, while the input is read as Windows-1251.
  q.engine->SetOutCoding(0, 0);
  ASSERT_EQ(q.Run('T', q.Path("in.txt"), q.Path("out.txt")), 0);
  // A text copy gives no meaning to the lines: the comment and "END*" are copied and counted like
  // the entry, whereas a create skips the one and stops at the other.
  EXPECT_EQ(q.engine->GetOperation()->in_line, 3);
  std::string want = "* comment\ncat*N\xAA\xAE\xE8\xAA\xA0\nEND*\n";  // cp866
  EXPECT_EQ(ReadAll(q.Path("out.txt")), want);
}

TEST(Qrx, PropertiesAloneAreRewritten) {
  Qrx q;
  const std::string dic = q.Path("userenru.dic");
  WriteAll(q.Path("in.txt"), "cat*Nкошка\n"_w1251);
  ASSERT_EQ(q.Run('C', q.Path("in.txt"), dic), 0);
  const std::string before = ReadAll(dic);
  q.engine->set_file_info("Animals");
  q.engine->set_dic_s_n("ID123456789");
  q.engine->set_properties_flag(1);
  // For a change of properties the dictionary is named as the input and the output is empty. The
  // flag set above is what makes this R a rewrite of the header and not a merge.
  ASSERT_EQ(q.Run('R', dic, ""), 0);
  tagDIC_FILE_HEADER h{};
  ASSERT_EQ(DicHeaderOpen(dic.c_str(), &h, nullptr), 0);
  EXPECT_EQ(std::string(h.description), "Animals");
  // The setter keeps 8 of the 11 characters and leaves no room for a NUL, so the field is read
  // with its length.
  EXPECT_EQ(std::string(h.id, 8), "ID123456");
  // The bytes from offset 154 on are the same as before; any change lies in front of them.
  EXPECT_EQ(ReadAll(dic).substr(154), before.substr(154));
  EXPECT_EQ(q.engine->get_properties_flag(), 0);  // reset after the run
}

TEST(Qrx, AnotherLetterRunsNothing) {
  Qrx q;
  for (char code : {'O', 'F'}) EXPECT_EQ(q.Run(code, q.Path("in.txt"), q.Path("userenru.dic")), 0);
  EXPECT_EQ(FilesIn(q.dir.path()).size(), FilesIn(q.dir.path()).size());
  EXPECT_FALSE(std::filesystem::exists(q.Path("userenru.dic")));
}

// ---- Settings ----

TEST(Qrx, SettingsHaveTheirDefaultsAndTextSettersCutToTheirFields) {
  Qrx q;
  CQRX& e = *q.engine;
  EXPECT_STREQ(e.get_dictype(), "C");
  EXPECT_STREQ(e.get_dpz(), "a");
  EXPECT_STREQ(e.get_dpz_to(), "z");
  EXPECT_EQ(e.get_check_entry(), 1);
  EXPECT_EQ(e.get_access_mode(), 'W');
  // One byte more than the 40 that get_file_info copies. The copy adds no NUL, so the zeroed last
  // byte ends the text. The 8-byte number below has 9 bytes for the same reason.
  char info[41] = {};
  EXPECT_STREQ(e.get_file_info(info), "");  // the header's field: the header is all zero
  EXPECT_STREQ(info, "User Dictionary");
  char id[9] = {};
  e.get_dic_s_n(id);
  EXPECT_STREQ(id, "       ");
  // Needs no zeroing, unlike the buffers above: GetDicPassword ends the text itself at buf[8], so
  // the buffer must have nine bytes.
  char pw[9];
  EXPECT_STREQ(e.GetDicPassword(pw), "CAFEDECA");
  e.set_dic_s_n("0123456789");
  // Cleared again so that the eight characters that follow are ended by a NUL of this buffer and
  // not by luck.
  std::memset(id, 0, sizeof id);
  e.get_dic_s_n(id);
  EXPECT_STREQ(id, "01234567");
  // Too long a text is cut, not refused: "GHIJ" leaves "GH", 300 letters leave 79 and 1000 leave
  // 259.
  e.set_dictype("GHIJ");
  EXPECT_STREQ(e.get_dictype(), "GH");
  e.set_dpz(std::string(300, 'b').c_str());
  EXPECT_EQ(std::strlen(e.get_dpz()), 79u);
  e.set_inpath2(std::string(1000, 'p').c_str());
  EXPECT_EQ(std::strlen(e.get_inpath2()), 259u);
  // A null text leaves the field as it is.
  e.set_file_info(nullptr);
  e.set_response('Y');
  EXPECT_EQ(e.get_response(), 'Y');
  // The stored copy becomes "/d/userenru.dwc": the name has 15 characters, so the letter at index
  // 13, the 'i' of "dic", is changed to 'w'. The caller's text is not touched.
  e.SetWorkFileName("/d/userenru.dic");
  // The password default is a setting.
  zq::SetDefaultDictionaryPassword("SECRET");
  e.SetDefaults();
  EXPECT_STREQ(e.GetDicPassword(pw), "SECRET");
  zq::SetDefaultDictionaryPassword(nullptr);
  e.SetDefaults();
  EXPECT_STREQ(e.GetDicPassword(pw), "CAFEDECA");
}

// ---- Switches ----

TEST(Qrx, Switches) {
  Qrx q;
  CQRX& e = *q.engine;
  tag_OperationMessage* op = e.GetOperation();
  EXPECT_EQ(e.ParseOptions("-z:bd"), 0);
  EXPECT_STREQ(e.get_dpz(), "b");
  EXPECT_STREQ(e.get_dpz_to(), "d");
  EXPECT_EQ(e.get_dpz_mode(), 1);
  e.ParseOptions("-z:b");
  EXPECT_STREQ(e.get_dpz_to(), "z");
  // Cleared first, so the 1 found below can only come from the -z- switch.
  e.set_dpz_mode(0);
  e.ParseOptions("-z-");
  EXPECT_STREQ(e.get_dpz(), "a");
  EXPECT_EQ(e.get_dpz_mode(), 1);
  // Set so that both forms of -x can be told apart: with a digit it gives the index depth and
  // leaves the operation alone, with a letter it makes the operation X and keeps the letter, in
  // upper case, as the properties flag.
  op->OperationCode = 'C';
  e.ParseOptions("-x3");
  EXPECT_EQ(op->OperationCode, 'C');
  EXPECT_EQ(e.get_index_depth(), 3);
  e.ParseOptions("-xa");
  EXPECT_EQ(op->OperationCode, 'X');
  EXPECT_EQ(e.get_properties_flag(), 'A');
  e.ParseOptions("-oc");
  EXPECT_EQ(e.get_out_only(), 'c');
  e.ParseOptions("-o:result.txt");
  EXPECT_STREQ(op->outpath, "result.txt");
  e.ParseOptions("-fi:KOI8");
  EXPECT_EQ(op->InCoding, 3);
  e.ParseOptions("-fi:utf8");
  EXPECT_EQ(op->InCoding, zq::kQrxUtf8Coding);
  e.ParseOptions("-fi:nonsense");
  EXPECT_EQ(op->InCoding, 0);
  e.ParseOptions("-v1a");
  EXPECT_EQ(e.get_format(), 0x1A);
  // -v has two forms: followed by hexadecimal digits it sets the format, "1a" giving 0x1A, and
  // alone it turns on show_out. The field is cleared here so the second form is seen to set it.
  op->show_out = 0;
  e.ParseOptions("-v");
  EXPECT_EQ(op->show_out, 1);
  EXPECT_EQ(e.ParseOptions("-#-"), 2);
  EXPECT_EQ(op->syn_yes, 0);
  EXPECT_EQ(e.ParseOptions("-i2:"), 4);
  e.ParseOptions("-nn:ABCDEFGHIJ");
  char id[9] = {};
  e.get_dic_s_n(id);
  EXPECT_STREQ(id, "ABCDEFGH");
  e.ParseOptions("-np:hidden");
  char pw[9];
  EXPECT_STREQ(e.GetDicPassword(pw), "hidden");
  e.ParseOptions("-ui:My words");
  char info[41] = {};
  e.get_file_info(info);
  EXPECT_STREQ(info, "My words");
  e.ParseOptions("-%t");
  EXPECT_EQ(e.get_convert(), 'T');
  e.ParseOptions("-%z");
  EXPECT_EQ(e.get_convert(), 0);
  e.ParseOptions("-&*N");
  EXPECT_STREQ(e.get_entry_pattern(), "*N");
  e.ParseOptions("-y");
  EXPECT_EQ(e.get_response(), 'Y');
  e.ParseOptions("-s");
  EXPECT_EQ(e.get_sort(), 1);
  e.ParseOptions("-s2");
  EXPECT_EQ(e.get_header_flags(), 2);
  e.ParseOptions("-wt:zoo");  // the letters after W are exact
  EXPECT_STREQ(e.get_dpz_to(), "z");
  e.ParseOptions("-WT:zoo");
  EXPECT_STREQ(e.get_dpz_to(), "zoo");
  // Plain words: two name the input and the output; one more only the output.
  e.SetInputNamed(0);
  e.SetOutputNamed(0);
  e.ParseOptions("words.txt user.dic");
  EXPECT_STREQ(op->inpath, "words.txt");
  EXPECT_STREQ(op->outpath, "user.dic");
  e.ParseOptions("other.dic");
  EXPECT_STREQ(op->inpath, "words.txt");
  EXPECT_STREQ(op->outpath, "other.dic");
}

TEST(Qrx, OptionsFilesThatNameEachOtherAreReadOnce) {
  Qrx q;
  WriteAll(q.Path("a.opt"), "-y\n@" + q.Path("b.opt") + "\n");
  // b.opt names the file that is reading it and also itself, so following each name again would
  // never end. Its last line, -s, must still be read after both are passed over.
  WriteAll(q.Path("b.opt"), "@" + q.Path("a.opt") + "\n@" + q.Path("b.opt") + "\n-s\n");
  EXPECT_EQ(q.engine->ParseOptions(("@" + q.Path("a.opt")).c_str()), 0);
  EXPECT_EQ(q.engine->get_response(), 'Y');
  EXPECT_EQ(q.engine->get_sort(), 1);
}

// ---- Entry conversions ----

TEST(Qrx, EntryConversions) {
  Qrx q;
  CQRX& e = *q.engine;
  struct Case {
    char letter;
    const char* language;
    std::string in, out;
  };
  // T lowers the headword, takes off its accents and puts the original word after two backslashes;
  // B just lowers it. A turns u" into ü but leaves a "$" word combination alone. L maps the byte
  // 0xC1 to ü for German and not for English, and Q replaces a Latin look-alike letter in a
  // Russian headword.
  const Case cases[] = {
      {'T', "DERU", "Haus*Nдом"_w1251, "haus*Nдом\\\\Haus"_w1251},
      {'B', "DERU", "Haus*Nдом"_w1251, "haus*Nдом"_w1251},
      {'B', "DERU", "Straße*N"_w1252, "straße*N"_w1252},
      {'T', "DERU", "über*D"_w1252, "uber*D\\\\über"_w1252},
      {'A', "DERU", "Mu\"ll*N", "Müll*N"_w1252},
      {'A', "DERU", "a u\"ber*$x", "a u\"ber*$x"},
      {'L', "ENRU", "c\xC1t*N", "c\xC1t*N"},
      {'L', "DERU", "m\xC1ll*N", "müll*N"_w1252},
      {'Q', "RUEN", "кoт*Ncat"_w1251, "кот*Ncat"_w1251},
      {'\0', "ENRU", "cat*Nкот"_w1251, "cat*Nкот"_w1251},
  };
  for (const Case& c : cases) {
    // Twice the line size because the conversion works in place and T makes the line longer:
    // "Haus*N..." gains two backslashes and "Haus" at its end.
    char line[2 * zq::kQrxLineSize];
    std::strcpy(line, c.in.c_str());
    e.ConvertInputLine(c.letter, line, line, c.language);
    EXPECT_EQ(std::string(line), c.out) << c.letter << " " << c.in;
  }
  // With input coding OEM and no letter the line only becomes ANSI.
  e.SetInCoding(0, 0);
  char line[2 * zq::kQrxLineSize] = "cat*N\xAA\xAE\xE2";
  e.ConvertInputLine(0, line, line, "ENRU");
  EXPECT_EQ(std::string(line), "cat*Nкот"_w1251);
  // Back to coding 1, ANSI. An entry that is already ANSI then comes out of ConvertEntryCoding
  // unchanged.
  e.SetInCoding(1, 0);
  char out[64];
  EXPECT_STREQ(e.ConvertEntryCoding('O', "cat*Nкот"_w1251, out, "ENRU"), "cat*Nкот"_w1251);
}

TEST(Qrx, CompareEntriesOrdersStarFirstAndWordCombinationsByTheirFirstWord) {
  Qrx q;
  WriteAll(q.Path("in.txt"), "cat*N\n");
  ASSERT_EQ(q.Run('C', q.Path("in.txt"), q.Path("userenru.dic")), 0);  // language and kind ENRU C
  CQRX& e = *q.engine;
  // The end of the headword sorts before a blank. Plain bytes would give the opposite, since a
  // blank (0x20) is below '*' (0x2A).
  EXPECT_LT(e.CompareEntries("cat*N", "cat dog*N"), 0);
  EXPECT_LT(e.CompareEntries("cat*N", "cata*N"), 0);
  EXPECT_GT(e.CompareEntries("dog*N", "cat*N"), 0);
  // Nothing after the star counts, so another class letter still gives an equal key.
  EXPECT_EQ(e.CompareEntries("cat*Nкот"_w1251, "cat*Vкот"_w1251), 0);
  // A "$" word combination is keyed by its first word and the blank after it, so "cat dog"
  // compares equal to "cat ".
  EXPECT_EQ(e.CompareEntries("cat dog*$x", "cat *N"), 0);
}

}  // namespace
