#pragma once

// The dictionary properties dialog as a model: the header of one dictionary
// file (description, identifier, language and kind, times, entry count,
// data size, access letter), with the description and, once the access
// code has been typed, the identifier open to change.
//
// The access code is a setting of the installation, never a built-in one
// and never kept in the clear: the profile holds only its salted hash
// ([DicProperties] AccessCodeHash, yescrypt through libcrypt). Without a
// hash the code cannot be typed at all, so a dictionary's identifier stays
// closed until an administrator sets a code (SetAccessCode). What is typed
// is compared and then forgotten; the control list never shows it.

#include <cstdint>
#include <string>

#include "interface/dialog_model.h"
#include "interface/zqwin_api.h"

class CEngineApp;

namespace platform {
class ProfileFile;
}

namespace zqwin {

enum DicPropertyControl : int {
  kDicDescription = 1181,
  kDicPath = 1146,
  kDicBrowse = 1153,
  kDicLanguageKind = 1180,
  kDicIdentifier = 1182,
  kDicCreated = 1172,
  kDicModified = 1173,
  kDicEntries = 1174,
  kDicDataSize = 1175,
  kDicAccess = 1179,
  kDicChange = 1176,
  kDicLocation = 1177,
  kDicLoad = 1178,
};

// Stores the hash of a new access code; an empty code removes it (no code
// opens the identifier then). False when the code cannot be hashed or
// written.
ZQWIN_API bool SetAccessCode(platform::ProfileFile& profile, const std::string& code);
// Whether the typed text is the access code of the profile.
ZQWIN_API bool IsAccessCode(const platform::ProfileFile& profile, const std::string& typed);

class ZQWIN_API DicPropertiesDlg : public DialogModel {
 public:
  // Starts on the library's current dictionary path and reads its header.
  explicit DicPropertiesDlg(CEngineApp& app);

  int TemplateId() const override { return 2234; }
  std::string Caption() const override;
  std::vector<DialogControl> Controls() const override;

  // Takes the current dictionary path again and reads the header; 1.
  int ReInitialize();
  // A path chosen through the server's file chooser (the "..." button's
  // answer) or typed: becomes the dictionary path, then the refresh.
  void SetPath(const std::string& path);
  // Stores the path as the library's current dictionary path and reloads
  // the operation's chain; 1.
  int ApplyPath();

  const std::string& path() const { return path_; }
  bool headerRead() const { return headerRead_; }
  bool unlocked() const { return unlocked_; }
  // The answer of the last write of the header (0 written).
  short lastWrite() const { return lastWrite_; }

 protected:
  bool OnEvent(const DialogEvent& event) override;

 private:
  void Refresh();
  void ReadHeader();
  void Clear();
  void Write();
  const char* Text(int control, const char* builtIn) const;

  CEngineApp& app_;
  std::string path_;
  bool headerRead_ = false;
  bool changeEnabled_ = false;
  bool descriptionEnabled_ = false;
  bool unlocked_ = false;
  short lastWrite_ = -1;
  std::string description_, identifier_, languageKind_, created_, modified_, entries_, dataSize_;
  std::string access_ = "W";
};

}  // namespace zqwin
