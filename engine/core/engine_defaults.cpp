// What a fresh operation starts from, and the per-direction file names kept
// in step with the current direction.

#include <ctime>
#include <filesystem>
#include <cstring>
#include <iterator>
#include <string>

#include "common/char_class.h"
#include "common/misc.h"
#include "engine/core/engine.h"
#include "platform/folders.h"

namespace {

// The word-list files of one direction.
struct DirectionFiles {
  const char* direction;
  const char* newWords;      // unknown words, named after the direction
  const char* newGramWords;  // unknown words with grammar, after the target
  const char* prefixToRu;    // the two prefix files of the language pair
  const char* prefixFromRu;
  bool intoRussian;
};

constexpr DirectionFiles kDirectionFiles[] = {
    {"ENRU", "unknenru.unw", "unknru.ung", "prefenru.pre", "prefruen.pre", true},
    {"RUEN", "unknruen.unw", "unknen.ung", "prefenru.pre", "prefruen.pre", false},
    {"DERU", "unknderu.unw", "unknru.ung", "prefderu.pre", "prefrude.pre", true},
    {"RUDE", "unknrude.unw", "unknde.ung", "prefderu.pre", "prefrude.pre", false},
    {"FRRU", "unknfrru.unw", "unknru.ung", "preffrru.pre", "prefrufr.pre", true},
    {"RUFR", "unknrufr.unw", "unknfr.ung", "preffrru.pre", "prefrufr.pre", false},
};

constexpr const char* kChangesFile = "changes.cha";
constexpr const char* kNotFile = "words.not";
constexpr const char* kUntitled = "UNTITLED";

const DirectionFiles* FilesOf(const char* direction) {
  if (direction == nullptr) return nullptr;
  for (const DirectionFiles& f : kDirectionFiles)
    if (zq::AsciiEqualNoCase(direction, f.direction)) return &f;
  return nullptr;
}

// A prefix-file field still holds a name that no client chose: empty, or
// the standard name of some pair.
bool IsStandardPrefixName(const char* name) {
  if (name[0] == '\0') return true;
  for (const DirectionFiles& f : kDirectionFiles)
    if (std::strcmp(name, f.prefixToRu) == 0 || std::strcmp(name, f.prefixFromRu) == 0) return true;
  return false;
}

// The user's own lists (the non-translatable words, the changes) are kept
// with the settings. Their standard names carry no folder, and a name
// without one would be read and written in whatever folder the program
// happens to be started in; a standard name is therefore given the
// configuration folder. A name the user chose later is kept as given.
void PlaceInConfigFolder(char* field, std::size_t size) {
  if (field[0] == '\0' || std::strchr(field, '/') != nullptr) return;
  const std::string path = platform::ConfigFolder() + field;
  // A path that does not fit would be cut into another file's name.
  if (path.size() < size) zq::CopyTextField(field, size, path.c_str());
}

}  // namespace

short CEngine::SetDefaults() {
  // 1. The sentence copies and the formatting runs are the engine's own:
  // release them rather than forget them.
  zq_misc_free(op_->StrIn);
  zq_misc_free(op_->StrOut);
  op_->StrIn = op_->StrOut = nullptr;

  // 2-3.
  if (op_->Language[0] == '\0') zq::CopyTextField(op_->Language, "ENRU");
  SetSourceLanguage(op_->Language);
  SetPairFileNames(op_->Language);

  // 4.
  SetInFileName(kUntitled);
  SetOutFileName(kUntitled);
  zq_misc_free(op_->Formatting);
  zq_misc_free(op_->FormattingIn);
  op_->Formatting = op_->FormattingIn = nullptr;
  op_->FormattingSize = 0;
  formattingOut_ = formattingIn_ = nullptr;

  // 5.
  UpdateLanguageFiles();
  if (proDic_ != nullptr) proDic_[0] = '\0';

  // 6. The settings of the field table, then those set through accessors.
  op_->SetFieldDefaults();
  PlaceInConfigFolder(op_->not_file, sizeof op_->not_file);
  PlaceInConfigFolder(op_->cha_file, sizeof op_->cha_file);
  SetHelpLanguage(1);
  SetMenuLanguage(1);
  SetInCoding(1, 0);
  SetOutCoding(1, 0);
  SetEosSpace(static_cast<char>(0xA0), 0);
  // The statistics start now.
  std::int32_t now = static_cast<std::int32_t>(std::time(nullptr));
  op_->start_time = op_->current_time = now;
  return 1;
}

void CEngine::SetPairFileNames(const char* direction) {
  const DirectionFiles* f = FilesOf(direction);
  if (f == nullptr) return;
  zq::CopyTextField(op_->NewWordsFile, f->newWords);
  zq::CopyTextField(op_->NewGramWordsFile, f->newGramWords);
  zq::CopyTextField(op_->pre_file_to_ru, f->prefixToRu);
  zq::CopyTextField(op_->pre_file_from_ru, f->prefixFromRu);
  zq::CopyTextField(op_->cha_file, kChangesFile);
  zq::CopyTextField(op_->not_file, kNotFile);
}

void CEngine::UpdateLanguageFiles() {
  notFile_ = op_->not_file;
  SetDictionaryDirection();
  if (const DirectionFiles* f = FilesOf(op_->Language)) {
    zq::CopyTextField(op_->NewWordsFile, f->newWords);
    zq::CopyTextField(op_->NewGramWordsFile, f->newGramWords);
    // A change of language pair must not leave the previous pair's prefix
    // files in force; a name the client chose stays.
    if (IsStandardPrefixName(op_->pre_file_to_ru)) zq::CopyTextField(op_->pre_file_to_ru, f->prefixToRu);
    if (IsStandardPrefixName(op_->pre_file_from_ru)) zq::CopyTextField(op_->pre_file_from_ru, f->prefixFromRu);
    if (f->intoRussian) {
      proDic_ = op_->pro_dic_to_ru;
      preFile_ = op_->pre_file_to_ru;
      labelsYes_ = op_->labels_yes_to_ru;
      labelsNo_ = op_->labels_no_to_ru;
    } else {
      proDic_ = op_->pro_dic_from_ru;
      preFile_ = op_->pre_file_from_ru;
      labelsYes_ = op_->labels_yes_from_ru;
      labelsNo_ = op_->labels_no_from_ru;
    }
  }
  op_->InFileName = op_->inpath;
  op_->OutFileName = op_->outpath;
  zq::CopyTextField(op_->SpellingLanguage, op_->Language);
}

namespace {
constexpr std::size_t kNameField = 260;
}

char* CEngine::get_pro_dic() {
  UpdateLanguageFiles();
  return proDic_;
}
char* CEngine::set_pro_dic(const char* name) {
  UpdateLanguageFiles();
  return proDic_ != nullptr ? zq::CopyTextField(proDic_, kNameField, name) : nullptr;
}
char* CEngine::get_pre_file() {
  UpdateLanguageFiles();
  return preFile_;
}
char* CEngine::set_pre_file(const char* name) {
  UpdateLanguageFiles();
  return preFile_ != nullptr ? zq::CopyTextField(preFile_, kNameField, name) : nullptr;
}
char* CEngine::get_not_file() {
  UpdateLanguageFiles();
  return notFile_;
}
char* CEngine::set_not_file(const char* name) {
  UpdateLanguageFiles();
  return zq::CopyTextField(notFile_, kNameField, name);
}

static_assert(sizeof(tag_OperationMessage::pro_dic_to_ru) == kNameField &&
              sizeof(tag_OperationMessage::pro_dic_from_ru) == kNameField &&
              sizeof(tag_OperationMessage::pre_file_to_ru) == kNameField &&
              sizeof(tag_OperationMessage::pre_file_from_ru) == kNameField &&
              sizeof(tag_OperationMessage::not_file) == kNameField);

void zq::MakeFolderForUserList(const char* path) {
  if (path == nullptr) return;
  const std::string folder = platform::ConfigFolder();
  if (std::strncmp(path, folder.c_str(), folder.size()) != 0) return;
  // A folder that cannot be made shows as the failed write that follows.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
}
