/*
 * Keeps the list of project files and opens, describes and saves them through the engine. The
 * engine calls for descriptions take no file name: they work on the configuration path of the
 * operation, so that path is set first, and reading a project moves it. Init fills the list
 * through Add, and OpenDescriptor is the common way by which Init, Open and SaveFromPage load a
 * project. The current project is a copy, not a pointer into the list, so it can be a file that is
 * not listed; its index is then -1.
 */
#include "interface/projects.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/facade/engine_facade.h"
#include "interface/engine_app.h"

namespace {

// Compares the text of the paths apart from case. A bare name and a full path to the same file
// count as different.
bool SamePathNoCase(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// The name must be longer than the extension, so a file called just ".pro" is left out while
// "a.PRO" is taken.
bool EndsWithPro(const std::string& name) {
  return name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".pro") == 0;
}

}  // namespace

bool CProjectInfo::Read(CEngineApp& app, const std::string& file) {
  path = file;
  CZARoriza& zq = *app.engine();
  // Has to come before GetProDescriptions, which reads from this path. The path stays on the file
  // afterwards, also when the read fails.
  zq.set_cfg_path(kInterfaceOperation, file.c_str());
  char en[kProjectDescriptionBuffer] = {}, ru[kProjectDescriptionBuffer] = {};
  if (zq.GetProDescriptions(kInterfaceOperation, en, ru) != 0) return false;
  english = en;
  russian = ru;
  return true;
}

int ProjectList::FindByPath(const std::string& path) const {
  for (std::size_t i = 0; i < list_.size(); ++i)
    if (SamePathNoCase(list_[i]->path, path)) return static_cast<int>(i);
  return -1;
}

// The whole list is searched in English before Russian is tried, so an English match at index 3
// wins over a Russian match at index 0. Case counts here.
int ProjectList::FindByDescription(const std::string& text) const {
  for (std::size_t i = 0; i < list_.size(); ++i)
    if (list_[i]->english == text) return static_cast<int>(i);
  for (std::size_t i = 0; i < list_.size(); ++i)
    if (list_[i]->russian == text) return static_cast<int>(i);
  return -1;
}

bool ProjectList::Add(const std::string& path) {
  // Checked before the read, so a file already listed does not move the engine's configuration
  // path.
  if (FindByPath(path) >= 0) return false;
  auto info = std::make_unique<CProjectInfo>();
  if (!info->Read(app_, path)) return false;
  list_.push_back(std::move(info));
  return true;
}

short ProjectList::Init(const char* folder) {
  std::string dir = folder != nullptr && *folder != '\0' ? folder : std::filesystem::current_path().string();
  // The listed paths are the folder plus the name, so the folder must end in a separator.
  if (dir.back() != '/' && dir.back() != '\\') dir += '/';
  std::error_code ec;
  // With the error code a folder that cannot be opened gives an empty loop and not an exception.
  // The list is not emptied first, so a second Init adds only files that are new.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (EndsWithPro(name) && entry.is_regular_file(ec)) Add(dir + name);
  }
  // The default is a bare name, while listed paths contain a folder, so on a first start it
  // matches nothing and no project is opened.
  projectFile_ = app_.profile().GetString("General", "ProjectFile", "COMMON.PRO");
  if (int i = FindByPath(projectFile_); i >= 0) OpenDescriptor(*list_[static_cast<std::size_t>(i)]);
  return 1;
}

short ProjectList::OpenDescriptor(const CProjectInfo& info) {
  current_ = info;
  CZARoriza& zq = *app_.engine();
  zq.set_cfg_path(kInterfaceOperation, current_.path.c_str());
  short r = zq.OpenProject(kInterfaceOperation);
  if (r != 0) return r;
  char en[kProjectDescriptionBuffer] = {}, ru[kProjectDescriptionBuffer] = {};
  if (zq.GetProDescriptions(kInterfaceOperation, en, ru) == 0) {
    current_.english = en;
    current_.russian = ru;
  }
  projectFile_ = current_.path;
  // Gives -1 when the opened file is not in the list.
  currentIndex_ = FindByPath(current_.path);
  app_.SynchroniseLanguagesAndCodings(kInterfaceOperation);
  zq.SetUpdateControls(kInterfaceOperation, 1);
  return 0;
}

short ProjectList::Open(unsigned short handle, short index) {
  CZARoriza& zq = *app_.engine();
  short r;
  // Here the engine's path decides and not the list, which is how a file outside the list can be
  // opened.
  if (index == -1 || index == currentIndex_) {
    const char* cfg = zq.get_cfg_path(handle);
    projectFile_ = cfg != nullptr ? cfg : "";
    CProjectInfo info;
    info.Read(app_, projectFile_);
    r = OpenDescriptor(info);
  } else {
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    if (index < 0 || static_cast<std::size_t>(index) >= list_.size()) return -1;
    r = OpenDescriptor(*list_[static_cast<std::size_t>(index)]);
  }
  if (r == 0 && zq.GetShowStat(handle) != 0) app_.StatWindow().Refresh(-1);
  return r;
}

// Expects the configuration path to point at the target file already. The descriptions are handed
// over before CloseProject, which ends the write.
void ProjectList::SaveDescriptions(CProjectInfo& info, const std::string& english, const std::string& russian) {
  info.english = english;
  info.russian = russian;
  CZARoriza& zq = *app_.engine();
  zq.SetProDescriptions(kInterfaceOperation, english.c_str(), russian.c_str());
  zq.CloseProject(kInterfaceOperation);
}

void ProjectList::SaveFromPage(const std::string& path, const std::string& english, const std::string& russian) {
  CZARoriza& zq = *app_.engine();
  const char* cfg = zq.get_cfg_path(kInterfaceOperation);
  const std::string current = cfg != nullptr ? cfg : "";
  if (path != current) {
    zq.set_cfg_path(kInterfaceOperation, path.c_str());
    // Writes the current settings to the new path first, because Add lists only a file whose
    // descriptions can be read.
    zq.CloseProject(kInterfaceOperation);
    Add(path);
    if (int i = FindByPath(path); i >= 0) {
      SaveDescriptions(*list_[static_cast<std::size_t>(i)], english, russian);
      OpenDescriptor(*list_[static_cast<std::size_t>(i)]);
    }
    return;
  }
  if (int i = FindByPath(path); i >= 0) {
    SaveDescriptions(*list_[static_cast<std::size_t>(i)], english, russian);
    // Opened again so that the current project, being a copy, takes over the new descriptions.
    OpenDescriptor(*list_[static_cast<std::size_t>(i)]);
    return;
  }
  // The current file is not listed, so only the copy in current_ is updated.
  SaveDescriptions(current_, english, russian);
}

void ProjectList::FillListBox(ListBoxModel& box) const {
  box.items.clear();
  box.selected = -1;
  const unsigned short language = app_.interfaceLanguage();
  for (const auto& p : list_) box.items.push_back(p->Display(language));
  const std::string& want = current_.Display(language);
  // The selection goes by the text shown, so of two projects with the same description the first
  // is marked.
  for (std::size_t i = 0; i < box.items.size(); ++i)
    if (box.items[i] == want) {
      box.selected = static_cast<int>(i);
      break;
    }
}

// Without a buffer the result points into description_ and holds until the next call that changes
// it. With one, the text is cut to 30 characters and the terminator.
const char* ProjectList::Description(short index, char* buffer) const {
  if (index < 0 || static_cast<std::size_t>(index) >= list_.size()) return nullptr;
  description_ = list_[static_cast<std::size_t>(index)]->Display(app_.interfaceLanguage());
  if (buffer == nullptr) return description_.c_str();
  std::snprintf(buffer, kProjectDescriptionBuffer, "%s", description_.c_str());
  return buffer;
}

// The path in projectFile_ is left as it is, so the last opened project is still known after the
// list is gone.
void ProjectList::Clear() {
  list_.clear();
  current_ = CProjectInfo();
  currentIndex_ = -1;
}
