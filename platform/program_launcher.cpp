/*
 * Starts other programs with posix_spawnp from a list of arguments. LaunchEditor splits $VISUAL
 * and then $EDITOR with SplitCommandWords, adds the file as one last argument and hands the list
 * to Launch, which either waits for the child or leaves a detached thread to reap it.
 */
#include "platform/program_launcher.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

extern char** environ;

namespace platform {

std::vector<std::string> SplitCommandWords(const std::string& text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i >= text.size()) break;
    std::string word;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') {
      // Quoted text joins the word around it, so a"b c"d gives ab cd. An unclosed quote runs to
      // the end of the text, and a pair of quotes alone gives an empty word.
      if (text[i] == '"') {
        std::size_t close = text.find('"', i + 1);
        if (close == std::string::npos) close = text.size();
        word.append(text, i + 1, close - i - 1);
        i = close < text.size() ? close + 1 : close;
      } else {
        word.push_back(text[i++]);
      }
    }
    words.push_back(word);
  }
  return words;
}

LaunchResult Launch(const std::vector<std::string>& argv, const std::string& folder, bool wait) {
  LaunchResult r;
  if (argv.empty() || argv[0].empty()) {
    r.error = "no program";
    return r;
  }
  r.program = argv[0];
  std::vector<char*> args;
  // The pointers borrow the strings of argv, which outlive the spawn; the list must end in a null
  // pointer.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    // posix_spawnp returns the error number itself, so errno is not consulted.
    r.error = std::strerror(rc);
    return r;
  }
  int status = 0;
  if (wait) {
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child that could not change to the folder or run its program
    // exits with 127 from the spawn itself.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.started = true;
    return r;
  }
  r.started = true;
  r.processId = pid;
  // Without a wait the ended child would stay a zombie while this program runs. The thread takes
  // pid by value because Launch may have returned by then.
  std::thread([pid] {
    int s = 0;
    while (waitpid(pid, &s, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return r;
}

LaunchResult LaunchEditor(const std::string& file, bool wait) {
  std::string folder = std::filesystem::path(file).parent_path().string();
  LaunchResult last;
  last.error = "no editor";
  for (const char* variable : {"VISUAL", "EDITOR"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    std::vector<std::string> argv = SplitCommandWords(value);
    if (argv.empty()) continue;
    argv.push_back(file);
    last = Launch(argv, folder, wait);
    if (last.started) return last;
  }
  // When xdg-open fails too, the report is that of the last editor tried, or its own when no
  // variable named one.
  LaunchResult open = Launch({"xdg-open", file}, folder, wait);
  return open.started ? open : (last.program.empty() ? open : last);
}

}  // namespace platform
