// The interface library's dictionary exports: inserting a dictionary into
// the translation's chain and removing it, and updating one entry of a
// dictionary file by running the dictionary operation (handle 1) of the
// maintenance engine on a one-line text, as the word builder does.

#include <cstdio>
#include <cstring>
#include <string>

#include "common/misc_text.h"
#include "dictionary/dic.h"
#include "dictionary/dic_entry_text.h"
#include "dictionary/dic_file_name.h"
#include "dictionary/dic_sys.h"
#include "engine/facade/engine_facade.h"
#include "interface/dialog_host.h"
#include "interface/engine_app.h"
#include "interface/zqwin.h"

namespace {

CZARoriza& Zq() { return *TheApp().engine(); }

// Bytes of the entry line work buffer.
constexpr std::size_t kEntryBuffer = 8196;

// A path as the dictionary functions take it; false when it does not fit
// the path buffer. File names are bytes of the file system and go through
// unconverted: turning them into another code page would name another file.
bool DictionaryPath(const char* path, char (&out)[kEntryBuffer]) {
  if (path == nullptr || std::strlen(path) >= sizeof out) return false;
  std::strcpy(out, path);
  return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

extern "C" {

short _DicInsert(unsigned short handle, const char* path, short id) {
  char file[kEntryBuffer];
  if (!DictionaryPath(path, file)) return 0;
  CDic* dic = Zq().DicLoad(handle, id, file, static_cast<short>(0));
  if (dic == nullptr) return 0;
  Zq().UpdateThesaurusDicChain(handle);
  return DicGetId(dic);
}

short _DicOpenInsert(unsigned short handle, char* buffer, short id) {
  if (buffer == nullptr) return 0;
  zqwin::DialogHost* host = zqwin::CurrentDialogHost();
  if (host == nullptr) return 0;
  const std::string chosen = host->ChooseDictionaryFile();
  // The caller's buffer holds a path of the host's size (260 bytes).
  if (chosen.empty() || chosen.size() >= 260) return 0;
  std::strcpy(buffer, chosen.c_str());
  CDic* dic = Zq().DicLoad(handle, id, buffer, static_cast<short>(0));
  if (dic == nullptr) return 0;
  std::snprintf(buffer, 260, "%s", DicGetPath(dic));
  Zq().UpdateThesaurusDicChain(handle);
  return DicGetId(dic);
}

short _DicRemove(unsigned short handle, const char* path) {
  char file[kEntryBuffer];
  if (!DictionaryPath(path, file)) return 0;
  if (Zq().DicUnload(handle, file, static_cast<short>(0)) == 0) return 0;
  Zq().UpdateThesaurusDicChain(handle);
  return 1;
}

short _DicUpdate(unsigned short handle, const char* dictionary, char kind, const char* entryText) {
  CZARoriza& zq = Zq();
  const unsigned short d = kDictionaryOperation;
  if (dictionary == nullptr) return -1;
  zq.SetInCoding(d, static_cast<short>(1), static_cast<short>(0));
  zq.SetOutCoding(d, static_cast<short>(1), static_cast<short>(0));
  zq.SetMenuLanguage(d, zq.GetMenuLanguage(handle));
  char language[8] = {}, dicKind[8] = {};
  if (DicDefineLangType(dictionary, language, dicKind) == 0) return -1;
  zq.set_dictype(d, dicKind);
  zq.SetLanguage(d, language);

  // The entry as one line: blanks around it cut, runs of white space made
  // one blank, the part after the class letter compacted.
  std::string text = entryText != nullptr ? entryText : "";
  std::size_t b = 0, e = text.size();
  while (b < e && IsBlank(text[b])) ++b;
  while (e > b && IsBlank(text[e - 1])) --e;
  text = text.substr(b, e - b);
  // An entry longer than the work buffer would be cut into another entry:
  // it is refused.
  if (text.size() + 3 > kEntryBuffer) return -1;
  char line[kEntryBuffer] = {};
  if (!text.empty()) {
    for (char& c : text)
      if (IsBlank(c)) c = ' ';
    strcpyleft1(line, sizeof line, text.c_str());
    std::string collapsed = line;
    std::size_t star = collapsed.rfind('*');
    if (star != std::string::npos && star + 1 < collapsed.size()) {
      const std::string head = collapsed.substr(0, star);
      const char letter = collapsed[star + 1];
      const std::string rest = collapsed.substr(star + 2);
      char packed[kEntryBuffer] = {};
      PackEntry(rest.c_str(), packed, sizeof packed, language, letter);
      collapsed = head + "*" + letter + packed;
    } else if (star != std::string::npos) {
      collapsed = collapsed.substr(star + 1);
    }
    collapsed += "\r\n";
    if (collapsed.size() >= sizeof line) return -1;
    std::memcpy(line, collapsed.c_str(), collapsed.size() + 1);
  }

  CDicSys* sys = static_cast<CDicSys*>(zq.GetDicSys(handle));
  char file[kEntryBuffer];
  const bool own = sys != nullptr && DictionaryPath(dictionary, file) && ChkOemDicInList(sys, file) != nullptr;
  if (own) {
    zq.UpdateThesaurusDicChain(handle);
    zq.ClearSpellDicChain(handle);
  }
  char name[] = "WordBuilder";
  std::string dicPath = dictionary;
  short r = zq.RunLines(d, static_cast<short>(static_cast<unsigned char>(kind)), line, nullptr, name, dicPath.data());
  if (own) zq.LoadThesaurusDicChain(handle);
  return r;
}

short _UpdateDicEntry(unsigned short handle, const char* dictionary, const char* word, const char* code,
                      const char* semantics, const char* extra, const char* lemma, char kind) {
  if (kind == 0) kind = 'R';
  std::string line;
  if (word != nullptr) {
    line = word;
    line += '*';
    line += code != nullptr && *code != '\0' ? code : "#";
    if (semantics != nullptr && *semantics != '\0') {
      std::string s = semantics;
      if (s.front() != '[') s.insert(s.begin(), '[');
      if (s.back() != ']') s.push_back(']');
      line += s;
    }
    if (extra != nullptr) line += extra;
    if (lemma != nullptr && *lemma != '\0' && std::strcmp(lemma, word) != 0) {
      line += '\\';
      line += lemma;
    }
  }
  return _DicUpdate(handle, dictionary, kind, line.c_str());
}

}  // extern "C"
