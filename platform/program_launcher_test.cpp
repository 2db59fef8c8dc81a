// Starting the user's editor from an argument list, with a fake editor
// that records its arguments and folder.

#include "platform/program_launcher.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/test_temp_dir.h"

namespace {

using platform::SplitCommandWords;

std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sets a variable, or unsets it for a null value, and puts the former state back at the end of the
// scope. The name is kept as a pointer and must outlive the object; the calls here pass literals.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied because setenv may change the storage getenv points to; had_ tells a
    // variable set to nothing from one that was not set.
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    if (value != nullptr)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (had_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

TEST(ProgramLauncher, SplitsWordsWithoutAShell) {
  // Shell characters must stay plain text: the substitution in the fifth case is cut at its blanks
  // and nowhere else.
  struct Case {
    const char* text;
    std::vector<std::string> words;
  } cases[] = {
      {"vim", {"vim"}},
      {"  code  --wait\t-n ", {"code", "--wait", "-n"}},
      {"\"/opt/my editor/ed\" -x", {"/opt/my editor/ed", "-x"}},
      {"ed a\"b c\"d", {"ed", "ab cd"}},
      {"ed $(rm -rf x); `y` | z", {"ed", "$(rm", "-rf", "x);", "`y`", "|", "z"}},
      {"\"unclosed", {"unclosed"}},
      {"", {}},
  };
  for (const Case& k : cases) EXPECT_EQ(SplitCommandWords(k.text), k.words) << k.text;
}

TEST(ProgramLauncher, TheEditorGetsTheFileAsOneArgumentInItsFolder) {
  platform::test_support::TempDir dir;
  const std::string log = dir.path() + "/log";
  const std::string script = dir.path() + "/fake editor";
  // The fake editor starts the log with its folder and adds one bracketed line per argument, so a
  // file name split at its blank would show as two lines.
  std::ofstream(script) << "#!/bin/sh\npwd > '" << log << "'\nfor a in \"$@\"; do echo \"[$a]\" >> '" << log
                        << "'; done\n";
  chmod(script.c_str(), 0755);
  std::filesystem::create_directories(dir.path() + "/pages");
  // A shell given this name would run touch and leave the file pwned in the pages folder, which is
  // checked below.
  const std::string file = dir.path() + "/pages/a b;$(touch pwned).htm";
  std::ofstream(file) << "<html></html>";
  {
    // The script's path holds a blank, so the variable needs quotes around it to keep it one word.
    ScopedEnv visual("VISUAL", ("\"" + script + "\" --flag").c_str());
    ScopedEnv editor("EDITOR", "/nonexistent/editor");
    platform::LaunchResult r = platform::LaunchEditor(file, true);
    ASSERT_TRUE(r.started) << r.error;
    EXPECT_EQ(r.exitCode, 0);
  }
  EXPECT_EQ(Slurp(log), dir.path() + "/pages\n[--flag]\n[" + file + "]\n");
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/pages/pwned"));

  // $VISUAL cannot be started: $EDITOR is next.
  std::filesystem::remove(log);
  {
    ScopedEnv visual("VISUAL", "/nonexistent/visual");
    ScopedEnv editor("EDITOR", ("\"" + script + "\"").c_str());
    ASSERT_TRUE(platform::LaunchEditor(file, true).started);
  }
  EXPECT_EQ(Slurp(log), dir.path() + "/pages\n[" + file + "]\n");
}

TEST(ProgramLauncher, AProgramThatIsNotThereIsAnErrorNotACrash) {
  platform::LaunchResult r = platform::Launch({"/nonexistent/program", "x"}, "", true);
  EXPECT_FALSE(r.started);
  EXPECT_FALSE(r.error.empty());
  EXPECT_FALSE(platform::Launch({}, "", true).started);
  // Not waited for, so the process number is filled in and the exit code is not.
  platform::LaunchResult bg = platform::Launch({"true"}, "", false);
  EXPECT_TRUE(bg.started);
  EXPECT_GT(bg.processId, 0);
}

}  // namespace
