/*
 * Checks how arguments reach the operation record, mostly by parsing text on an engine with
 * default settings and reading fields back. A table covers single options, and further tests
 * follow state that lasts across arguments: input and output names, "--", nested response files
 * and opened projects. OptionEngine gives each case its own temporary folder and configuration
 * path, so cases do not share files or settings. Field reads a value through the stored image of
 * the record, which lets the table name fields by text.
 */
#include "engine/core/operation_options.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "common/little_endian.h"
#include "engine/core/engine.h"
#include "engine/core/project_file.h"
#include "platform/message_sink.h"
#include "platform/test_env.h"
#include "platform/test_temp_dir.h"

using namespace zq::literals;
using platform::test_support::ScopedEnv;
using platform::test_support::TempDir;

namespace {

// An engine with the defaults the options start from.
struct OptionEngine {
  // Members are built in declaration order: the folder must exist before config can point at it,
  // and the variable must be set before the engine is constructed.
  OptionEngine() : config("XDG_CONFIG_HOME", dir.path().c_str()), engine("test", nullptr, nullptr) {
    engine.SetDefaults();
    engine.SetEnginePaths(nullptr);
  }
  TempDir dir;
  ScopedEnv config;
  CEngine engine;
  // Gives the live record, not a copy, so a test can both change a field and see later changes.
  tag_OperationMessage& rec() { return *engine.GetOperation(); }
};

// A stored field as text: numbers in decimal, texts as they are.
std::string Field(const tag_OperationMessage& r, const char* name) {
  const zq::OperationFieldInfo* f = zq::FindOperationField(name);
  // This text matches no expected value, so a misspelt field name in a table fails its case.
  if (f == nullptr) return "no such field";
  auto image = zq::OperationImage(r);
  // The offset applies to the stored image, not to the struct in memory.
  const unsigned char* p = image.data() + f->offset;
  switch (f->type) {
    case zq::OpFieldType::i16:
      // Narrowing to 16 bits before printing restores the sign of a negative value.
      return std::to_string(static_cast<std::int16_t>(zq::GetLittleEndian(p, 2)));
    case zq::OpFieldType::i32:
      return std::to_string(static_cast<std::int32_t>(zq::GetLittleEndian(p, 4)));
    case zq::OpFieldType::chr:
      return std::string(1, static_cast<char>(p[0]));
    case zq::OpFieldType::f32: {
      float v;
      std::uint32_t bits = static_cast<std::uint32_t>(zq::GetLittleEndian(p, 4));
      // Copying the bits gives the float without reading an integer through a float pointer.
      std::memcpy(&v, &bits, 4);
      return std::to_string(v);
    }
    case zq::OpFieldType::text:
    case zq::OpFieldType::bytes:
      // The length is bounded by the field size, as a full field need not hold a terminator.
      return std::string(reinterpret_cast<const char*>(p), ::strnlen(reinterpret_cast<const char*>(p), f->size));
    default:
      return "?";
  }
}

// One argument on fresh defaults: its result and the field it sets. A
// rejected argument must change nothing at all.
TEST(OperationOptions, TheOptionTable) {
  // Expected values are texts in the form Field returns, so the letter stored by "-TUa" appears as
  // "65" and the 'T' of OperationCode as "84". Rows for ranges sit at the edges: "-LS80" and
  // "-LS8193" fall just outside 81 to 8192. A row such as "-BW" passes because the option leaves
  // the default untouched.
  struct Case {
    const char* argument;
    short result;
    const char* field;  // null: check only the result
    const char* value;
  } const kCases[] = {
      {"-G-", 0, "sifter", "1"},
      {"-G", 0, "sifter", "0"},
      {"/g+", 0, "sifter", "0"},
      {"-ES:7", 0, "EosSpace", "7"},
      {"-ES:7", 0, "EosSpaceText", "       "},
      {"-ES:2", 2, nullptr, nullptr},
      {"-ES:16", 2, nullptr, nullptr},
      {"-ES", 0, "EosSpace", "6"},
      {"-es-", 0, "EosSpace", "0"},
      {"-EW", 0, "ew_count", "5"},
      {"-EW:9", 0, "ew_count", "9"},
      {"-EW:-1", 2, nullptr, nullptr},
      {"-LS100", 0, "hold_line_size", "101"},
      {"-LS80", 2, nullptr, nullptr},
      {"-LS8193", 2, nullptr, nullptr},
      {"-LH5", 0, "hold_lines", "5"},
      {"-LH26", 2, nullptr, nullptr},
      {"-LI8192", 0, "li_margin", "8192"},
      {"-LO8193", 2, nullptr, nullptr},
      {"-LE10", 0, "range_line_end", "9"},
      {"-LB3", 0, "range_line_begin", "2"},
      {"-L RU", 0, "Language", "RURU"},
      {"-L de", 2, nullptr, nullptr},
      {"-LX", 0, "Translit", "1"},
      {"-L-", 0, "Translit", "0"},
      {"-LA", 0, "TranslitAll", "1"},
      {"-LZ5", 2, nullptr, nullptr},
      {"-O", 4, nullptr, nullptr},
      {"-O:", 4, nullptr, nullptr},
      {"-O:out.txt", 0, "outpath", "out.txt"},
      {"-O-", 0, "save_pro", "0"},
      {"-D", 4, nullptr, nullptr},
      {"-D:/usr/share/dics", 0, "dics_path", "/usr/share/dics/"},
      {"-J", 4, nullptr, nullptr},
      {"-I", 4, nullptr, nullptr},
      {"-I:#mine.not", 0, "not_file", "mine.not"},
      {"-I:+mine.pre", 0, "pre_file_to_ru", "mine.pre"},
      {"-I:-", 0, "inpath", "-"},
      {"-#-", 0, "syn_yes", "0"},
      {"-#V", 2, nullptr, nullptr},
      {"-#:VNA", 0, "syn_chain", "VNA"},
      {"-#:ALL", 0, "syn_chain", ""},
      {"-$", 3, nullptr, nullptr},
      {"-$5", 3, nullptr, nullptr},
      {"-$ .25", 0, "smod_str", ".25"},
      {"-<[[[", 0, "mark_beg", "[["},
      {"->]", 0, "mark_end", "]"},
      {"-{<", 0, "mmbeg", "<"},
      {"-@-", 0, "SaveEntries", "0"},
      {"-AM-", 0, "auto_lex", "0"},
      {"-AR-", 0, "auto_rus", "0"},
      {"-N", 0, "filemode", "N"},
      {"-B", 0, "beep_yes", "1"},
      {"-BW", 0, "beep_yes", "0"},
      {"-BG", 0, "ForeGroundMode", "0"},
      {"-CE80", 0, "range_col_end", "79"},
      {"-CB5", 0, "range_col_begin", "4"},
      {"-EE-", 0, "edit_sentence", "0"},
      {"-EE", 0, "PostEdit", "1"},
      {"-E-", 0, "PostEdit", "0"},
      {"-F", 0, "FormatOut", "1"},
      {"-FL", 0, "fl_out", "1"},
      {"-FG", 0, "ForeGroundMode", "1"},
      {"-FI:koi8", 0, "InCoding", "3"},
      {"-FO=html", 0, "OutCodingType", "6"},
      {"-FO:utf8", 0, "OutCoding", "7"},
      {"-FI:latin", 0, "InCoding", "0"},
      {"-HE", 0, "HelpLanguage", "0"},
      {"-ME", 0, "MenuLanguage", "0"},
      {"-MM", 0, "MultiLex", "1"},
      {"-MA", 0, "multi_all", "1"},
      {"-M-", 0, "mixture", "0"},
      {"-P", 0, "pre_edit", "1"},
      {"-PE12", 0, "range_p_end", "12"},
      {"-PB7", 0, "range_p_begin", "7"},
      {"-Q", 0, "quiet_mode", "1"},
      {"-Q?", 0, "query_mode", "1"},
      {"-RI100", 0, "ri_margin", "100"},
      {"-R:60", 0, "r_margin", "60"},
      {"-R:24", 2, nullptr, nullptr},
      {"-SI-", 0, "show_in", "0"},
      {"-SE", 0, "print_sep", "1"},
      {"-SM", 0, "show_syn", "1"},
      {"-SL-", 0, "lab_yes", "0"},
      {"-ST", 0, "ShowStat", "1"},
      {"-TU-", 0, "InUpper", "0"},
      {"-TUa", 0, "InUpper", "65"},
      {"-T", 0, "OperationCode", "84"},
      {"-U-", 0, "SaveUnknown", "0"},
      {"-UW", 0, "write_unknown", "1"},
      {"-WI", 0, "write_in", "1"},
      {"-WO", 0, "write_out_saved", "1"},
      {"-WW-", 0, "show_out", "0"},
      {"-W-", 0, "write_out", "0"},
      {"-X", 0, "TelexOut", "1"},
      {"-\\N", 0, "n_switch", "1"},
      {"-\\T", 0, "t_switch", "1"},
      {"-?", 0, nullptr, nullptr},
      {"-~", 0, nullptr, nullptr},
      {"/", 2, nullptr, nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.argument);
    // A new engine for each row keeps one option from hiding the effect of another.
    OptionEngine o;
    // A full copy taken before the call, against which a rejected argument is compared.
    tag_OperationMessage before = o.rec();
    EXPECT_EQ(o.engine.ParseOptions(c.argument), c.result);
    if (c.result != 0) {
      // The result -1 stands for no difference in the stored fields.
      EXPECT_EQ(zq::FirstStoredFieldDifference(before, o.rec()), -1);
    }
    if (c.field != nullptr) {
      EXPECT_EQ(Field(o.rec(), c.field), c.value);
    }
  }
}

TEST(OperationOptions, LabelsOfTheSourceHalf) {
  OptionEngine o;
  // Of the two labels just "med" is expected in this field, and the '+' sets lab_yes as well.
  EXPECT_EQ(o.engine.ParseOptions("-SL+ med,tech"), 0);
  EXPECT_STREQ(o.rec().labels_yes_to_ru, "med");
  EXPECT_EQ(o.rec().lab_yes, 1);
  // Without a list the labels are emptied.
  EXPECT_EQ(o.engine.ParseOptions("-SL"), 0);
  EXPECT_STREQ(o.rec().labels_yes_to_ru, "");
}

// The three calls share one engine because the meaning of "-" depends on which names are already
// taken.
TEST(OperationOptions, DashesNameInputThenOutputThenFail) {
  OptionEngine o;
  EXPECT_EQ(o.engine.ParseOptions("-"), 0);
  EXPECT_STREQ(o.rec().inpath, "-");
  EXPECT_EQ(o.engine.ParseOptions("-"), 0);
  EXPECT_STREQ(o.rec().outpath, "-");
  // Input and output are both named by now, so the result is kOptionBadValue.
  EXPECT_EQ(o.engine.ParseOptions("-"), 2);
}

TEST(OperationOptions, PlainArgumentsAndAbsolutePaths) {
  struct Case {
    // Each entry is a separate call on the same engine. Three names in one entry lose the third,
    // while three entries let the last replace the output.
    std::vector<const char*> arguments;
    const char* inpath;
    const char* outpath;
    const char* dics;  // null: not checked
  } const kCases[] = {
      {{"in.txt out.txt"}, "in.txt", "out.txt", nullptr},
      {{"in.txt", "out.txt", "later.txt"}, "in.txt", "later.txt", nullptr},
      {{"in.txt out.txt ignored.txt"}, "in.txt", "out.txt", nullptr},
      {{"/tmp/none/in.txt", "/tmp/none/out.txt"}, "/tmp/none/in.txt", "/tmp/none/out.txt", nullptr},
      {{"/D:/usr/dics", "/tmp/none/in.txt"}, "/tmp/none/in.txt", "UNTITLED", "/usr/dics/"},
      {{"/D=/usr/dics", "-O:/tmp/out"}, "UNTITLED", "/tmp/out", "/usr/dics/"},
      {{"--", "-x.txt", "@out"}, "-x.txt", "@out", nullptr},
      {{"#ids.not in.txt"}, "in.txt", "UNTITLED", nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.arguments[0]);
    OptionEngine o;
    // The inputs named here need not exist: a failed open shows up in the error code, not in this
    // result.
    for (const char* a : c.arguments) EXPECT_EQ(o.engine.ParseOptions(a), 0) << a;
    EXPECT_STREQ(o.rec().inpath, c.inpath);
    EXPECT_STREQ(o.rec().outpath, c.outpath);
    if (c.dics != nullptr) {
      EXPECT_STREQ(o.rec().dics_path, c.dics);
    }
  }

  // A path that exists is a file whatever it looks like, blanks included.
  OptionEngine o;
  // The folder's name looks like the switch "-G-", and the file inside has a blank that would
  // split it if it were not found on disk.
  std::string folder = o.dir.path() + "/G-";
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  std::string spaced = folder + "/my text.txt";
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // parsed.
  std::ofstream(spaced) << "x";
  EXPECT_EQ(o.engine.ParseOptions(spaced.c_str()), 0);
  EXPECT_STREQ(o.rec().inpath, spaced.c_str());
  // Still the default, so no part of the path was read as "G-".
  EXPECT_EQ(o.rec().sifter, 0);
  EXPECT_TRUE(zq::IsOptionArgument("/G-", false));
  // The same text turns into a file name once "--" has been seen.
  EXPECT_FALSE(zq::IsOptionArgument("/G-", true));
  EXPECT_FALSE(zq::IsOptionArgument(folder.c_str(), false));
}

// A '-' or '/' starts a new argument just after white space, so "A-B" and "X/Y" stay whole. Names
// with blanks between them stay together too, and are left for ParseOptions to cut.
TEST(OperationOptions, SplittingAnOptionString) {
  struct Case {
    const char* text;
    std::vector<std::string> arguments;
  } const kCases[] = {
      {"-D:E:\\A-B -G-", {"-D:E:\\A-B", "-G-"}},
      {"-D:E:\\X/Y", {"-D:E:\\X/Y"}},
      {"  in.txt   out.txt -WI", {"in.txt   out.txt", "-WI"}},
      {"-A  -B", {"-A ", "-B"}},
      {"-G /tmp/x.txt", {"-G", "/tmp/x.txt"}},
      {"-G -", {"-G"}},
      {"   ", {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> got;
    char out[64];
    // The first call hands over the text and the later ones pass null to go on in it.
    for (const char* a = zq::NextOptionToken(c.text, "-/", out, sizeof out); a != nullptr;
         a = zq::NextOptionToken(nullptr, "-/", out, sizeof out))
      got.emplace_back(out);
    EXPECT_EQ(got, c.arguments);
  }
  // The copy is cut to the caller's buffer.
  char small[4];
  ASSERT_NE(zq::NextOptionToken("-O:long.txt", "-/", small, sizeof small), nullptr);
  EXPECT_STREQ(small, "-O:");
}

TEST(OperationOptions, SetOptionsStopsAtTheFirstRejectedArgument) {
  OptionEngine o;
  // An array and not a literal, because SetOptions cuts the line ending out of it.
  char text[] = "-G- -ES:7 -LS80 -WI\r\n";
  // "-LS80" is below the minimum of 81, so parsing stops there: the two options before it hold and
  // "-WI" is not reached.
  EXPECT_EQ(o.engine.SetOptions(text), 2);
  EXPECT_EQ(o.rec().sifter, 1);
  EXPECT_EQ(o.rec().EosSpace, 7);
  EXPECT_EQ(o.rec().write_in, 0);
  char all[] = "-WI -O:x.txt\n";
  EXPECT_EQ(o.engine.SetOptions(all), 0);
  EXPECT_EQ(o.rec().write_in, 1);
  EXPECT_STREQ(o.rec().outpath, "x.txt");
  char empty[] = "";
  // An empty string has no arguments and counts as success.
  EXPECT_EQ(o.engine.SetOptions(empty), 0);
  // "--" holds within its own string only.
  char ended[] = "-- -G-";
  // After "--" the text "-G-" is taken as the input name.
  EXPECT_EQ(o.engine.SetOptions(ended), 0);
  EXPECT_EQ(o.rec().sifter, 1);  // set before; "-G-" after "--" was no option
  char again[] = "-G";
  // If the earlier "--" still counted, "-G" would become a file name and sifter would stay 1.
  EXPECT_EQ(o.engine.SetOptions(again), 0);
  EXPECT_EQ(o.rec().sifter, 0);
}

TEST(OperationOptions, ResponseFilesWithCommentsAndNesting) {
  OptionEngine o;
  std::string inner = o.dir.path() + "/inner.rsp";
  std::string outer = o.dir.path() + "/outer.rsp";
  // Has a comment line and an empty line among the options; neither may disturb the lines after
  // it.
  std::ofstream(inner) << "* the margins\n-R:50\n\n-LH7\n";
  // "-R:30" and 262 blanks make exactly the 267 characters a line may have, so "-R:99" falls just
  // behind the cut. This line also comes after the nested file and so overrides its "-R:50".
  std::ofstream(outer) << "*-G\n-G-\r\n-I:@" << inner << "\n-R:30" << std::string(262, ' ') << "-R:99\n";
  EXPECT_EQ(o.engine.ParseOptions(("@" + outer).c_str()), 0);
  EXPECT_EQ(o.rec().sifter, 1);
  // Set in the inner file, which shows that the nested "-I:@" form was followed.
  EXPECT_EQ(o.rec().hold_lines, 7);
  // The long line is cut to the characters a line may have; its rest is no
  // argument of its own.
  EXPECT_EQ(o.rec().r_margin, 30);
  // A file that cannot be read is passed over.
  EXPECT_EQ(o.engine.ReadOptionsFile((o.dir.path() + "/none.rsp").c_str()), 0);
}

TEST(OperationOptions, AResponseFileNamingItselfIsNotReadAgain) {
  // Catches the messages in place of a dialog, so they can be counted and read. It is installed
  // before the engine exists.
  platform::ScriptedMessageSink sink;
  platform::ScopedMessageSink scoped(&sink);
  OptionEngine o;
  // Selects the English texts that the searches below look for.
  o.engine.SetMenuLanguage(0);
  std::string a = o.dir.path() + "/a.rsp";
  std::string b = o.dir.path() + "/b.rsp";
  // The cycle runs through both forms, "@" in a.rsp and "-I:@" in b.rsp. Since a.rsp is still open
  // when b.rsp names it, one message is expected.
  std::ofstream(a) << "-EW:1\n@" << b << "\n";
  std::ofstream(b) << "-I:@" << a << "\n";
  EXPECT_EQ(o.engine.ReadOptionsFile(a.c_str()), 0);
  EXPECT_EQ(o.rec().ew_count, 1);
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_NE(sink.messages()[0].text.find("not read again"), std::string::npos);
  // A chain of distinct files deeper than the cap stops with a message.
  sink.Clear();
  for (int i = 0; i < 12; ++i)
    std::ofstream(o.dir.path() + "/d" + std::to_string(i) + ".rsp")
        << "@" << o.dir.path() << "/d" << (i + 1) << ".rsp\n";
  // Sits beyond the limit: d0 to d7 are read and d8 is refused, so this value must not arrive.
  std::ofstream(o.dir.path() + "/d12.rsp") << "-EW:7\n";
  o.engine.ReadOptionsFile((o.dir.path() + "/d0.rsp").c_str());
  // Still the 1 set by a.rsp.
  EXPECT_EQ(o.rec().ew_count, 1);
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_NE(sink.messages()[0].text.find("nested too deeply"), std::string::npos);
  // The depth is given back: the next file reads again.
  std::ofstream(o.dir.path() + "/c.rsp") << "-EW:3\n";
  // Would be refused if the refused chain had left the depth counter raised.
  o.engine.ReadOptionsFile((o.dir.path() + "/c.rsp").c_str());
  EXPECT_EQ(o.rec().ew_count, 3);
}

TEST(OperationOptions, AnInputProjectIsOpened) {
  OptionEngine o;
  std::string path = o.dir.path() + "/job.pro";
  // The saved value, 44, differs from the 72 set afterwards, so finding 44 again proves that it
  // came from the file.
  o.rec().r_margin = 44;
  ASSERT_EQ(o.engine.SaveProject(0, path.c_str()), 0);
  o.rec().r_margin = 72;
  EXPECT_EQ(o.engine.ParseOptions(("-I:" + path).c_str()), 0);
  EXPECT_EQ(o.engine.get_error_code(), 0);
  EXPECT_EQ(o.rec().r_margin, 44);
  EXPECT_EQ(o.engine.GetInputNamed(), 1);

  // A separate engine, so the error code and the named input of the first do not carry over.
  OptionEngine bad;
  std::string broken = bad.dir.path() + "/broken.pro";
  std::ofstream(broken) << "not a project";
  // The argument itself is accepted; the damaged project is reported through get_error_code.
  EXPECT_EQ(bad.engine.ParseOptions(broken.c_str()), 0);
  EXPECT_EQ(bad.engine.get_error_code(), zq::kProjectCorrupt);
}

}  // namespace
