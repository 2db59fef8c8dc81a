// Languages and codings as clients and dialogs name them: Windows language
// ids and coding ids with their display names, mapped to the engine's
// four-letter pair and its small coding numbers. Each change asks the client
// to refresh its controls (update-controls value 2).

#include <cstring>

#include "common/language.h"
#include "engine/facade/engine_facade.h"
#include "interface/engine_app.h"
#include "interface/zqwin.h"

namespace {

// The text member is a catalogue text number, not a string. The name is fetched from the app's
// texts at each lookup, so name comparisons depend on what the catalogue returns at that moment.
struct LanguageName {
  unsigned short id;
  unsigned text;
};

// 783 is here only to be displayed: DirectionLanguageByName leaves it out and the direction
// setters refuse it.
const LanguageName kLanguages[] = {
    {1033, zqwin::kTextLanguageEnglish}, {1036, zqwin::kTextLanguageFrench}, {1031, zqwin::kTextLanguageGerman},
    {1049, zqwin::kTextLanguageRussian}, {783, zqwin::kTextLanguageFarsi},
};

// One row ties the client's id to the engine's small number, so the setters and the getters
// translate through the same data.
struct CodingName {
  unsigned short id;
  short engine;
  unsigned text;
};

// Each id and each engine number occurs once, so a listed coding that is set and read back gives
// the same id. Keep that when adding a row, since the searches stop at the first match.
const CodingName kCodings[] = {
    {866, 0, zqwin::kTextCodingOem},  {1251, 1, zqwin::kTextCodingAnsi}, {9999, 2, zqwin::kTextCodingMac},
    {1018, 3, zqwin::kTextCodingKoi8}, {1600, 4, zqwin::kTextCodingIso}, {1601, 5, zqwin::kTextCodingQwerty},
};

// The engine pointer is dereferenced unchecked, so the app must have its engine before a function
// that uses this is called.
CZARoriza& Zq() { return *TheApp().engine(); }

// The coding id of an engine coding: 1 and every unknown value read as ANSI.
unsigned short CodingIdOf(short engineCoding) {
  for (const CodingName& c : kCodings)
    if (c.engine == engineCoding) return c.id;
  return 1251;
}

// The result points into the constant table, so it stays valid and nobody frees it. Null means an
// unknown id, which the coding setters turn into a 0 result.
const CodingName* CodingById(unsigned short id) {
  for (const CodingName& c : kCodings)
    if (c.id == id) return &c;
  return nullptr;
}

// The language id a display name stands for among those a direction can
// take; 0 for any other name.
unsigned short DirectionLanguageByName(const char* name) {
  if (name == nullptr) return 0;
  // Names are compared byte for byte with the catalogue's text, so letter case and code page must
  // match.
  for (unsigned short id : {1049, 1033, 1031, 1036})
    if (std::strcmp(name, _GetLanguageString(id)) == 0) return id;
  return 0;
}

// Tries just the two ids the interface setters accept, so the display name of German gives 0 here
// although it is a valid direction name.
unsigned short InterfaceLanguageByName(const char* name) {
  if (name == nullptr) return 0;
  if (std::strcmp(name, _GetLanguageString(1049)) == 0) return 1049;
  if (std::strcmp(name, _GetLanguageString(1033)) == 0) return 1033;
  return 0;
}

// 0 can stand for "not found" because no row has that id.
unsigned short CodingByName(const char* name) {
  if (name == nullptr) return 0;
  for (const CodingName& c : kCodings)
    if (std::strcmp(name, _GetCodingString(c.id)) == 0) return c.id;
  return 0;
}

// A null pair becomes an empty string, so callers test the length. The text is copied, and a later
// engine call cannot change it under the caller.
std::string EnginePair(unsigned short handle) {
  const char* pair = Zq().GetLanguage(handle, nullptr);
  return pair != nullptr ? pair : "";
}

}  // namespace

// Refreshes the app's cached source and target from the engine's pair: "DERU" gives 1031 and 1049.
// A pair shorter than four characters leaves both as they were.
void CEngineApp::DeriveLanguages(unsigned short handle) {
  const std::string pair = EnginePair(handle);
  if (pair.size() < 4) return;
  const std::string from = pair.substr(0, 2), to = pair.substr(2, 2);
  if (to == "RU") {
    targetLanguage = 1049;
    // With Russian as the target, any source other than DE or FR reads as English.
    sourceLanguage = from == "DE" ? 1031 : from == "FR" ? 1036 : 1033;
  } else if (from == "RU") {
    // With Russian as the source, a target other than DE, FR or EN leaves the cached target
    // untouched, unlike the branch above.
    sourceLanguage = 1049;
    if (to == "DE") targetLanguage = 1031;
    else if (to == "FR") targetLanguage = 1036;
    else if (to == "EN") targetLanguage = 1033;
  }
}

extern "C" {

const char* _GetLanguageString(unsigned short languageId) {
  for (const LanguageName& l : kLanguages)
    if (l.id == languageId) return TheApp().texts().Get(l.text);
  return TheApp().texts().Get(zqwin::kTextLanguageUnknown);
}

const char* _GetCodingString(unsigned short codingId) {
  if (const CodingName* c = CodingById(codingId)) return TheApp().texts().Get(c->text);
  return TheApp().texts().Get(zqwin::kTextCodingUnknown);
}

// These getters take no handle and read the app's own languages. The setters below write to the
// engine for one handle, so a value set there is not what is read here.
int _GetInterfaceMenuLanguage() { return TheApp().interfaceLanguage(); }
int _GetInterfaceHelpLanguage() { return TheApp().helpLanguage(); }
const char* _GetInterfaceMenuLanguageString() { return _GetLanguageString(TheApp().interfaceLanguage()); }
const char* _GetInterfaceHelpLanguageString() { return _GetLanguageString(TheApp().helpLanguage()); }

// The engine numbers the menu languages 0 for 1033 and 1 for 1049. Other ids are refused before
// the engine is called.
short _SetInterfaceMenuLanguage(unsigned short handle, unsigned short languageId) {
  if (languageId != 1033 && languageId != 1049) return 0;
  Zq().SetMenuLanguage(handle, static_cast<short>(languageId == 1049 ? 1 : 0));
  return 1;
}

short _SetInterfaceHelpLanguage(unsigned short handle, unsigned short languageId) {
  if (languageId != 1033 && languageId != 1049) return 0;
  Zq().SetHelpLanguage(handle, static_cast<short>(languageId == 1049 ? 1 : 0));
  return 1;
}

short _SetInterfaceMenuLanguageString(unsigned short handle, const char* name) {
  unsigned short id = InterfaceLanguageByName(name);
  return id == 0 ? 0 : _SetInterfaceMenuLanguage(handle, id);
}

short _SetInterfaceHelpLanguageString(unsigned short handle, const char* name) {
  unsigned short id = InterfaceLanguageByName(name);
  return id == 0 ? 0 : _SetInterfaceHelpLanguage(handle, id);
}

unsigned short _GetLanguageIn(unsigned short handle) {
  // The pair can also be changed through the engine directly, which leaves the cached language
  // stale, so it is derived again on each read.
  TheApp().DeriveLanguages(handle);
  return TheApp().sourceLanguage;
}

unsigned short _GetLanguageOut(unsigned short handle) {
  TheApp().DeriveLanguages(handle);
  return TheApp().targetLanguage;
}

short _SetLanguageIn(unsigned short handle, unsigned short languageId) {
  CEngineApp& app = TheApp();
  // The comparison uses the cached source, not the engine's pair. After a direct change of the
  // pair, call DeriveLanguages first. An unchanged language counts as success but asks for no
  // refresh.
  if (languageId == app.sourceLanguage) return 1;
  switch (languageId) {
    case 1031:
    case 1033:
    case 1036:
      // The pairs set here have Russian on one side, so a German, English or French source fixes
      // the target as 1049.
      app.targetLanguage = 1049;
      Zq().SetLanguage(handle, languageId == 1031 ? "DERU" : languageId == 1036 ? "FRRU" : "ENRU");
      break;
    // Russian as the source turns the current pair around, which keeps the other language: "DERU"
    // becomes "RUDE" and the target 1031. Copying four characters into the zeroed buffer of eight
    // leaves it terminated.
    case 1049: {
      char pair[8] = {};
      std::strncpy(pair, EnginePair(handle).c_str(), 4);
      InvertLanguages(pair);
      Zq().SetLanguage(handle, pair);
      app.targetLanguage = std::strcmp(pair, "RUDE") == 0 ? 1031 : std::strcmp(pair, "RUFR") == 0 ? 1036 : 1033;
      break;
    }
    default:
      return 0;
  }
  // Reached only for an accepted id; a refused one has returned with the pair, the cache and the
  // refresh value unchanged.
  app.sourceLanguage = languageId;
  Zq().SetUpdateControls(handle, 2);
  return 1;
}

// The mirror of _SetLanguageIn: a non-Russian target fixes the source as 1049, while a Russian one
// inverts the pair, so "RUFR" becomes "FRRU" with source 1036.
short _SetLanguageOut(unsigned short handle, unsigned short languageId) {
  CEngineApp& app = TheApp();
  if (languageId == app.targetLanguage) return 1;
  switch (languageId) {
    case 1031:
    case 1033:
    case 1036:
      app.sourceLanguage = 1049;
      Zq().SetLanguage(handle, languageId == 1031 ? "RUDE" : languageId == 1036 ? "RUFR" : "RUEN");
      break;
    case 1049: {
      char pair[8] = {};
      std::strncpy(pair, EnginePair(handle).c_str(), 4);
      InvertLanguages(pair);
      Zq().SetLanguage(handle, pair);
      app.sourceLanguage = std::strcmp(pair, "DERU") == 0 ? 1031 : std::strcmp(pair, "FRRU") == 0 ? 1036 : 1033;
      break;
    }
    default:
      return 0;
  }
  app.targetLanguage = languageId;
  Zq().SetUpdateControls(handle, 2);
  return 1;
}

short _SetLanguageInString(unsigned short handle, const char* name) {
  unsigned short id = DirectionLanguageByName(name);
  return id == 0 ? 0 : _SetLanguageIn(handle, id);
}

short _SetLanguageOutString(unsigned short handle, const char* name) {
  unsigned short id = DirectionLanguageByName(name);
  return id == 0 ? 0 : _SetLanguageOut(handle, id);
}

const char* _GetLanguageInString(unsigned short handle) { return _GetLanguageString(_GetLanguageIn(handle)); }
const char* _GetLanguageOutString(unsigned short handle) { return _GetLanguageString(_GetLanguageOut(handle)); }

short _SetCodingIn(unsigned short handle, unsigned short codingId) {
  const CodingName* c = CodingById(codingId);
  if (c == nullptr) return 0;
  // The coding type is read back and passed along unchanged, because the engine call takes both
  // values and only the coding is meant to change.
  Zq().SetInCoding(handle, c->engine, Zq().GetInCodingType(handle));
  TheApp().inCoding = codingId;
  Zq().SetUpdateControls(handle, 2);
  return 1;
}

short _SetCodingOut(unsigned short handle, unsigned short codingId) {
  const CodingName* c = CodingById(codingId);
  if (c == nullptr) return 0;
  Zq().SetOutCoding(handle, c->engine, Zq().GetOutCodingType(handle));
  TheApp().outCoding = codingId;
  Zq().SetUpdateControls(handle, 2);
  return 1;
}

unsigned short _GetCodingIn(unsigned short handle) {
  // Reading also updates the app's cached coding. An engine number outside the table, such as 6,
  // is cached and returned as 1251.
  TheApp().inCoding = CodingIdOf(Zq().GetInCoding(handle));
  return TheApp().inCoding;
}

unsigned short _GetCodingOut(unsigned short handle) {
  TheApp().outCoding = CodingIdOf(Zq().GetOutCoding(handle));
  return TheApp().outCoding;
}

short _SetCodingInString(unsigned short handle, const char* name) {
  unsigned short id = CodingByName(name);
  return id == 0 ? 0 : _SetCodingIn(handle, id);
}

short _SetCodingOutString(unsigned short handle, const char* name) {
  unsigned short id = CodingByName(name);
  return id == 0 ? 0 : _SetCodingOut(handle, id);
}

const char* _GetCodingInString(unsigned short handle) { return _GetCodingString(_GetCodingIn(handle)); }
const char* _GetCodingOutString(unsigned short handle) { return _GetCodingString(_GetCodingOut(handle)); }

}  // extern "C"
