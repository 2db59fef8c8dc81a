#pragma once

// Projects: the project files of one folder with their English and Russian
// descriptions, the current project, and the path of the project file last
// opened, which the profile keeps ([General] ProjectFile) from one start to
// the next. Every engine call here goes to the translation operation
// (handle 0). A list box of the options pages is a list of texts and a
// selection.

#include <memory>
#include <string>
#include <vector>

#include "interface/zqwin_api.h"

class CEngineApp;

// Bytes a description takes with its terminator.
inline constexpr int kProjectDescriptionBuffer = 31;

// One project: a project file and its two descriptions (at most 30
// characters each when read from the file).
struct ZQWIN_API CProjectInfo {
  std::string english;
  std::string russian;
  std::string path;
  // Reads the descriptions of the file through the engine (which points its
  // configuration path at it); false when they cannot be read.
  bool Read(CEngineApp& app, const std::string& file);
  // The description shown for the interface language.
  const std::string& Display(unsigned short interfaceLanguage) const {
    return interfaceLanguage == 1033 ? english : russian;
  }
};

// A list box as the options pages fill it.
struct ListBoxModel {
  std::vector<std::string> items;
  int selected = -1;
};

class ZQWIN_API ProjectList {
 public:
  explicit ProjectList(CEngineApp& app) : app_(app) {}

  // Lists the "*.pro" files of the folder (the current folder when null),
  // then opens the remembered project when it is listed; returns 1.
  short Init(const char* folder);
  // 0, the engine's code when it cannot load the file, -1 for an index
  // outside the list. Index -1 (or the current index) opens the file at the
  // engine's configuration path of the handle.
  short Open(unsigned short handle, short index);
  // Opens a descriptor: 0, or the engine's code.
  short OpenDescriptor(const CProjectInfo& info);
  // Adds the file; false when listed already (case aside) or unreadable.
  bool Add(const std::string& path);
  int FindByPath(const std::string& path) const;
  int FindByDescription(const std::string& text) const;
  // Gives a descriptor the descriptions and has the engine write them.
  void SaveDescriptions(CProjectInfo& info, const std::string& english, const std::string& russian);
  // The options page's save: writes the current settings as a project.
  void SaveFromPage(const std::string& path, const std::string& english, const std::string& russian);
  void FillListBox(ListBoxModel& box) const;

  // The display description of an entry, copied into the buffer (at least
  // kProjectDescriptionBuffer bytes) when one is given; null outside the list.
  const char* Description(short index, char* buffer) const;
  short count() const { return static_cast<short>(list_.size()); }
  int currentIndex() const { return currentIndex_; }
  const CProjectInfo& current() const { return current_; }
  const std::string& projectFile() const { return projectFile_; }
  void SetProjectFile(const std::string& path) { projectFile_ = path; }
  const CProjectInfo& at(int index) const { return *list_[static_cast<std::size_t>(index)]; }
  // Empties the list (shutdown).
  void Clear();

 private:
  CEngineApp& app_;
  std::vector<std::unique_ptr<CProjectInfo>> list_;
  CProjectInfo current_;
  std::string projectFile_ = "COMMON.PRO";
  int currentIndex_ = -1;
  // The text _GetProjectDescription hands out without a buffer.
  mutable std::string description_;
};
