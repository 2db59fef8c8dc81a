/*
 * Shows the header of one dictionary file as a dialog and writes back its description and
 * identifier. A path comes from the application or SetPath; Refresh locks the dialog and
 * ReadHeader fills the text fields that Controls lists. OnEvent stores edits in those same fields,
 * and the change button sends them to the file through Write, which reads the header again on
 * success. An access code, kept in the profile only as a hash, unlocks the identifier and the
 * editing of system dictionaries.
 */
#include "interface/dic_properties.h"

#include <crypt.h>
#include <sys/random.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ctime>

#include "common/cp_literal.h"
#include "dictionary/dic_array.h"
#include "dictionary/dic_header.h"
#include "interface/engine_app.h"
#include "interface/zqwin.h"
#include "platform/profile_file.h"

using namespace zq::literals;

namespace zqwin {

namespace {

constexpr const char* kSection = "DicProperties";
constexpr const char* kHashKey = "AccessCodeHash";

// Formats seconds since the epoch as UTC, in the date and time form of the current C locale. A
// text that does not fit the buffer makes strftime return 0, which gives an empty string.
std::string TimeText(std::uint32_t t) {
  std::time_t when = static_cast<std::time_t>(t);
  std::tm parts{};
  if (gmtime_r(&when, &parts) == nullptr) return {};
  char buffer[128];
  std::size_t n = std::strftime(buffer, sizeof buffer, "%x  %X", &parts);
  return std::string(buffer, n);
}

// Header fields have a fixed size and may lack a NUL, so reading stops at the field's size, at
// `most`, or at a NUL, whichever comes first.
std::string Field(const char* field, std::size_t size, std::size_t most) {
  std::size_t n = 0;
  while (n < size && n < most && field[n] != '\0') ++n;
  return std::string(field, n);
}

bool DictionaryName(const std::string& path) {
  std::string lower = path;
  // The cast to unsigned char is required: tolower is undefined for negative values, which
  // Cyrillic bytes in a path would give where char is signed.
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  for (const char* ext : {".dis", ".dit", ".dih", ".dig", ".dic"})
    if (lower.find(ext) != std::string::npos) return true;
  return false;
}

// Compares without an early exit, so the time taken tells nothing of how
// much of the hash matched.
bool SameText(const std::string& a, const std::string& b) {
  // The length may be told apart early; for one setting crypt gives hashes of one length, so it
  // says nothing of the code.
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

}  // namespace

// Stores a salted hash of the code, or removes the entry for an empty one, after which no code
// unlocks the dialog. Any failure before the write returns false and leaves the old hash in force.
bool SetAccessCode(platform::ProfileFile& profile, const std::string& code) {
  if (code.empty()) {
    profile.Remove(kSection, kHashKey);
    return true;
  }
  char random[32];
  if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) return false;
  char setting[CRYPT_GENSALT_OUTPUT_SIZE];
  // "$y$" selects yescrypt and a count of 0 its default cost. Both end up inside the hash together
  // with the salt, so nothing else has to be stored.
  if (crypt_gensalt_rn("$y$", 0, random, sizeof random, setting, sizeof setting) == nullptr) return false;
  crypt_data data{};
  const char* hash = crypt_rn(code.c_str(), setting, &data, sizeof data);
  // crypt reports some failures as a string starting with '*', which must not be stored as a hash.
  if (hash == nullptr || hash[0] == '*') return false;
  return profile.WriteString(kSection, kHashKey, hash);
}

bool IsAccessCode(const platform::ProfileFile& profile, const std::string& typed) {
  const std::string stored = profile.GetString(kSection, kHashKey, "");
  // An entry that does not start with '$' is refused, so a plain text put in the profile by hand
  // never works as a code.
  if (stored.empty() || typed.empty() || stored[0] != '$') return false;
  crypt_data data{};
  // The stored hash serves as the setting: crypt takes method, cost and salt from its front, so
  // the same code yields the same whole string. The result lies in `data`, which must outlive the
  // comparison.
  const char* hash = crypt_rn(typed.c_str(), stored.c_str(), &data, sizeof data);
  return hash != nullptr && hash[0] != '*' && SameText(hash, stored);
}

DicPropertiesDlg::DicPropertiesDlg(CEngineApp& app) : app_(app) { ReInitialize(); }

// Looks the text up under this dialog's template and the control id, with `builtIn` as the
// fallback; the caption uses control 0.
const char* DicPropertiesDlg::Text(int control, const char* builtIn) const {
  return app_.texts().Control(static_cast<unsigned>(TemplateId()), static_cast<unsigned>(control), builtIn);
}

std::string DicPropertiesDlg::Caption() const { return Text(0, "Свойства Словаря"_w1251); }

int DicPropertiesDlg::ReInitialize() {
  path_ = app_.currentDictionaryPath;
  Refresh();
  return 1;
}

// Changes what the dialog shows, while the application keeps its own path until ApplyPath.
void DicPropertiesDlg::SetPath(const std::string& path) {
  path_ = path;
  Refresh();
}

int DicPropertiesDlg::ApplyPath() {
  app_.currentDictionaryPath = path_;
  UpdateDicChain(kInterfaceOperation);
  return 1;
}

void DicPropertiesDlg::Clear() {
  // This flag alone disables the description, identifier and change controls, since Controls
  // combines it with their other conditions.
  headerRead_ = false;
  description_.clear();
  identifier_.clear();
  languageKind_.clear();
  created_.clear();
  modified_.clear();
  entries_.clear();
  dataSize_.clear();
}

void DicPropertiesDlg::Refresh() {
  changeEnabled_ = false;
  // The unlock holds for one shown dictionary; choosing a path or initializing again asks for the
  // code anew.
  unlocked_ = false;
  if (!path_.empty() && DictionaryName(path_))
    ReadHeader();
  else
    Clear();
}

// Leaves unlocked_ alone, because Write also comes here after saving; resetting it is the work of
// Refresh.
void DicPropertiesDlg::ReadHeader() {
  tagDIC_FILE_HEADER h{};
  std::uint32_t fileTime = 0;
  if (path_.empty() || DicHeaderOpen(path_.c_str(), &h, &fileTime) != 0) {
    Clear();
    return;
  }
  headerRead_ = true;
  created_ = TimeText(h.time);
  modified_ = TimeText(fileTime);
  languageKind_ = Field(h.language, sizeof h.language, sizeof h.language) + " " + Field(h.kind, sizeof h.kind, 1);
  identifier_ = Field(h.id, sizeof h.id, 7);
  description_ = Field(h.description, sizeof h.description, 39);
  // Going through uint32_t first keeps a count with the top bit set from showing as negative where
  // long has 64 bits.
  entries_ = std::to_string(static_cast<long>(static_cast<std::uint32_t>(h.entryCount)));
  // The size is the index offset less 154: an offset of 1154 shows as 1000.
  dataSize_ = std::to_string(static_cast<long>(static_cast<std::uint32_t>(h.indexOffset)) - 154);
  access_ = h.access != '\0' ? std::string(1, h.access) : std::string();
  // A system dictionary starts with its description and change button disabled, until OnEvent
  // accepts the access code.
  const bool system = h.access == 'S';
  changeEnabled_ = !system;
  descriptionEnabled_ = !system;
}

std::vector<DialogControl> DicPropertiesDlg::Controls() const {
  auto label = [&](int id, const char* caption, const std::string& value) {
    DialogControl c;
    c.id = id;
    c.kind = ControlKind::kLabel;
    c.caption = Text(id, caption);
    c.value = value;
    return c;
  };
  std::vector<DialogControl> c;
  DialogControl d;
  d.id = kDicDescription;
  d.kind = ControlKind::kEdit;
  d.caption = Text(kDicDescription, "Словарь:"_w1251);
  d.value = description_;
  // Enabled flags do more than grey out a control: Apply refuses events for a disabled one, so
  // OnEvent never gets an edit through it.
  d.enabled = descriptionEnabled_ && headerRead_;
  d.maxLength = 39;
  c.push_back(d);
  DialogControl p;
  p.id = kDicPath;
  p.kind = ControlKind::kEdit;
  p.value = path_;
  // A path is never typed in from the page: it comes from the Dictionaries
  // page or from the server's file chooser (SetPath).
  p.enabled = false;
  c.push_back(p);
  DialogControl b;
  b.id = kDicBrowse;
  b.kind = ControlKind::kButton;
  b.caption = "...";
  c.push_back(b);
  c.push_back(label(kDicLanguageKind, "ID:", languageKind_));
  DialogControl id;
  id.id = kDicIdentifier;
  id.kind = ControlKind::kEdit;
  id.value = identifier_;
  id.enabled = unlocked_ && headerRead_;
  // Matches the seven characters ReadHeader takes from the field, as 39 does for the description.
  id.maxLength = 7;
  c.push_back(id);
  c.push_back(label(kDicCreated, "Создан:"_w1251, created_));
  c.push_back(label(kDicModified, "Модифицирован:"_w1251, modified_));
  c.push_back(label(kDicEntries, "Статей:"_w1251, entries_));
  c.push_back(label(kDicDataSize, "Размер данных:"_w1251, dataSize_));
  // The access letter is shown; the code typed into the same box is not.
  DialogControl a;
  a.id = kDicAccess;
  a.kind = ControlKind::kEdit;
  a.caption = Text(kDicAccess, "Доступ:"_w1251);
  a.value = access_;
  // Bounds the typed code before it is hashed; a longer one is refused by Apply.
  a.maxLength = 64;
  c.push_back(a);
  DialogControl w;
  w.id = kDicChange;
  w.kind = ControlKind::kButton;
  w.caption = Text(kDicChange, "&Изменить"_w1251);
  w.enabled = changeEnabled_ && headerRead_;
  c.push_back(w);
  return c;
}

void DicPropertiesDlg::Write() {
  CDicSys* sys = static_cast<CDicSys*>(GetDicSys(kInterfaceOperation));
  // Only the description and, when unlocked, the identifier are written;
  // the access letter and the password stay as the file has them.
  lastWrite_ = DicSysHeaderSetProperties(sys, path_.c_str(), description_.c_str(),
                                         unlocked_ ? identifier_.c_str() : nullptr, 0, nullptr);
  // Reading back shows what the file now holds; after a failure the user's edits stay in the
  // fields for another try.
  if (lastWrite_ == 0) ReadHeader();
}

bool DicPropertiesDlg::OnEvent(const DialogEvent& e) {
  switch (e.id) {
    case kDicDescription:
      description_ = e.value;
      return true;
    case kDicIdentifier:
      identifier_ = e.value;
      return true;
    case kDicAccess:
      // Focus events also reach this case and carry no code to check.
      if (e.kind != EventKind::kChange) return false;
      // The typed code is compared and dropped, never stored in a field. A wrong one still returns
      // true, so the visible sign of success is the controls becoming enabled.
      if (headerRead_ && IsAccessCode(app_.profile(), e.value)) {
        unlocked_ = true;
        changeEnabled_ = true;
        descriptionEnabled_ = true;
      }
      return true;
    case kDicChange:
      Write();
      // A failed write comes back to the renderer as a refused event.
      return lastWrite_ == 0;
    case kDicBrowse:
      // The host answers with the server's file chooser and SetPath.
      return true;
    default:
      return false;
  }
}

}  // namespace zqwin
