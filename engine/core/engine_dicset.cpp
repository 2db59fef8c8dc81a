// The engine's dictionary set: the dictionary system of the operation with
// its chains and descriptor lists, the chain text that projects store, and
// the single-entry lookup that clients ask for.

#include <cstring>

#include <string>

#include "common/char_class.h"
#include "common/codepage.h"
#include "common/cp_literal.h"
#include "dictionary/dic.h"
#include "dictionary/dic_array.h"
#include "dictionary/dic_error.h"
#include "dictionary/dic_sys.h"
#include "engine/core/engine.h"
#include "platform/message_sink.h"

using namespace zq::literals;

namespace {

// Letters of a direction code.
constexpr std::size_t kDirectionLetters = 4;

// A converted lookup key may come out longer than the word it was made
// from; it is made in room enough for any entry, and only then measured
// against the key size of a search.
constexpr std::size_t kConvertRoom = zq::kDicTextSize;

// Whether a word can be searched: it must leave room in a search key for
// '*', a class letter and the terminator.
bool FitsSearchKey(const char* word) { return std::strlen(word) + 3 <= zq::kDicKeySize; }

}  // namespace

short CEngine::OpenDictionarySet(short buffers) {
  CloseDictionarySet();
  char direction[kDirectionLetters + 1] = {};
  std::memcpy(direction, op_->Language, kDirectionLetters);
  dicSys_ = DicSysOpen(buffers, direction, op_->dics_path);
  if (dicSys_ == nullptr) return 0;
  DicSysSetBaseMode(dicSys_, baseDicMode_);
  if (op_->OperationType == zq::kTranslationOperation && !DicArrayInit(dicSys_)) {
    DicSysClose(dicSys_);
    dicSys_ = nullptr;
    return 0;
  }
  return 1;
}

void CEngine::CloseDictionarySet() {
  if (dicSys_ == nullptr) return;
  if (op_->OperationType == zq::kTranslationOperation) DicArrayFree(dicSys_);
  DicSysClose(dicSys_);
  dicSys_ = nullptr;
}

short CEngine::SetBaseDictionaryMode(short mode) {
  if (!DicIsBaseMode(mode)) return 0;
  baseDicMode_ = mode;
  DicSysSetBaseMode(dicSys_, mode);
  return 1;
}

void CEngine::SetDictionaryDirection() {
  if (dicSys_ != nullptr) DicSysSetLanguage(dicSys_, op_->Language);
}

char* CEngine::GetEntryBuffer() { return DicGetEBuf(dicSys_); }
char* CEngine::GetGrammarBuffer() { return DicGetGBuf(dicSys_); }

short CEngine::LoadCommonDictionaries() {
  // A chain the user or a project chose is kept; otherwise every direction
  // starts from its base dictionaries.
  if (chainChanged_ == 0) {
    DicSysClearFailures(dicSys_);
    DicSysLoadCommon(dicSys_);
    TakeDictionaryFailures();
  } else {
    LoadDicChain(1);
  }
  labelCount_ = 0;
  return 1;
}

short CEngine::LoadDicChain(short report) {
  char direction[kDirectionLetters + 1] = {};
  std::memcpy(direction, op_->Language, kDirectionLetters);
  SCObArray* list = DicArraySelect(dicSys_, direction);
  DicSysClearFailures(dicSys_);
  short result = DicArrayLoad(dicSys_, list, report);
  TakeDictionaryFailures();
  chainChanged_ = 0;
  lastChainAdd_ = 0;
  return result;
}

void CEngine::TakeDictionaryFailures() {
  dictionaryFailures_.clear();
  dictionaryStatus_ = zq::kDictionariesUsable;
  if (dicSys_ != nullptr) dictionaryFailures_.swap(dicSys_->m_failures);
  for (const DicLoadFailure& f : dictionaryFailures_) {
    const bool base = DicIsBaseDictionary(op_->Language, f.path.c_str()) != 0;
    if (base)
      dictionaryStatus_ = zq::kBaseDictionaryUnusable;
    else if (dictionaryStatus_ == zq::kDictionariesUsable)
      dictionaryStatus_ = zq::kUserDictionaryLeftOut;
  }
  dictionaryFailuresShown_ = dictionaryFailures_.empty();
}

short CEngine::CheckDictionaries() {
  if (!dictionaryFailuresShown_) {
    dictionaryFailuresShown_ = true;
    const bool russian = op_->MenuLanguage != 0;
    for (const DicLoadFailure& f : dictionaryFailures_) {
      char reason[200];
      DicDescribeFailure(f.error, f.defect, f.runtimeError, russian ? 1 : 0, reason, sizeof reason);
      const bool base = DicIsBaseDictionary(op_->Language, f.path.c_str()) != 0;
      std::string text;
      if (russian) {
        text = "Словарь "_w1251 + f.path + " нельзя использовать: "_w1251 + reason + ".\n";
        text += base ? "Это основной словарь направления, без него перевод невозможен; "
                       "постройте словари заново (./setup.sh)."_w1251
                     : "Он пропущен, перевод идёт по остальным словарям."_w1251;
      } else {
        text = "Dictionary " + f.path + " cannot be used: " + reason + ".\n";
        text += base ? "It is a base dictionary of the direction and the translation cannot go on without it; "
                       "build the dictionaries again (./setup.sh)."
                     : "It is left out; the translation goes on with the other dictionaries.";
      }
      ShowMessage(text.c_str(), base ? platform::kMbIconStop : platform::kMbIconExclamation, -1);
    }
  }
  return dictionaryStatus_;
}

void CEngine::ChangeDictionaryFolder(const char* path) {
  set_dics_path(path);
  if (op_->OperationType != zq::kTranslationOperation || dicSys_ == nullptr || chainChanged_ != 0) return;
  // The base dictionaries come from the new folder; those of the old one
  // go, and so do the failures found there.
  DicSysSetPath(dicSys_, op_->dics_path);
  SetCurrentDicHandler(nullptr);  // it belonged to the chain that goes
  DicQueClear(dicSys_);
  LoadCommonDictionaries();
}

int CEngine::GetChainText(char* buffer, std::size_t cap) { return DicArrayParmStr(dicSys_, buffer, cap); }
int CEngine::GetChainText(SCString& text) { return DicArrayParmStr(dicSys_, text); }

short CEngine::AddDictionaryPath(const char* direction, const char* list) {
  if (list == nullptr) return 0;
  // Without a system, or for a text that names none of the six directions,
  // no list can take the text: a success would be a lie.
  if (dicSys_ == nullptr || direction == nullptr || !zq::IsPairDirection(direction)) return 0;
  lastChainAdd_ = DicArrayAddPath(dicSys_, -1, direction, list);
  chainChanged_ = 1;
  return 1;
}

void CEngine::LowerForLookup(char* word) const {
  if (IsWordRuLanguage(word, op_->SpellingLanguage) != 0 || IsSpellingLanguage("RU") != 0 ||
      IsSpellingLanguage("EN") != 0)
    strruansilwr(word);
  else
    stransilwr(word);
}

std::size_t CEngine::LookupKey(const char* word, char* key) {
  // A pair engine without a finder leaves the key as the word is.
  std::memcpy(key, word, std::strlen(word) + 1);
  ConvertAccent(word, key);
  return std::strlen(key);
}

short CEngine::GetDicEntry(const char* dictionary, char* word, char* classLetter, char* grammar,
                           char* translation, short mode) {
  if (dictionary == nullptr || word == nullptr || !FitsSearchKey(word)) return 0;

  // 1-2. The word part alone decides the language and is lower-cased; a
  // class after '*' keeps its letter as given.
  char copy[zq::kDicKeySize];
  std::memcpy(copy, word, std::strlen(word) + 1);
  char* star = std::strrchr(copy, '*');
  const char* tail = nullptr;
  if (star != nullptr) {
    *star = '\0';
    tail = star + 1;
  }
  LowerForLookup(copy);
  SetWordSpellingLanguage(copy);

  // 3-4.
  SetCurrentDicHandler(nullptr);
  CDic* dic = ChkOemDicInList(dicSys_, dictionary);
  CDic* own = nullptr;
  if (dic == nullptr) dic = own = DicOpen(dictionary, 0);
  if (dic == nullptr) return 0;

  // 5-6.
  char key[kConvertRoom];
  const std::size_t length = LookupKey(copy, key);
  const std::size_t tailLength = tail != nullptr ? std::strlen(tail) : 0;
  const char* entry = nullptr;
  if (length + tailLength + 3 <= zq::kDicKeySize) {
    if (tail != nullptr) {
      key[length] = '*';
      std::memcpy(key + length + 1, tail, tailLength + 1);
    } else if (mode == 1 && classLetter != nullptr && classLetter[0] != '\0') {
      key[length] = '*';
      key[length + 1] = classLetter[0];
      key[length + 2] = '\0';
    }
    // 7.
    entry = DicFind(dic, key, mode, 2);
  }

  // 8.
  if (entry != nullptr) {
    SetCurrentDicHandler(dic);
    zq::SplitFoundEntry(entry, word, classLetter, grammar, translation);
  }

  // 9.
  if (own != nullptr) {
    DicClose(own);
    SetCurrentDicHandler(nullptr);
  }
  return entry != nullptr ? 1 : 0;
}

short CEngine::IsChainWord(const char* word) {
  if (dicSys_ == nullptr || word == nullptr || word[0] == '\0' || !FitsSearchKey(word)) return 0;
  char copy[zq::kDicKeySize];
  std::memcpy(copy, word, std::strlen(word) + 1);
  LowerForLookup(copy);
  char key[kConvertRoom];
  if (LookupKey(copy, key) + 3 > zq::kDicKeySize) return 0;
  DicSetCurrent(dicSys_, kDicChainDirection, 0);
  const bool found = DicQueFind(dicSys_, kDicChainDirection, key, 0, 0) != nullptr;
  // The finder searches each word from the chain's first dictionary on.
  DicSetCurrent(dicSys_, kDicChainDirection, 0);
  return found ? 1 : 0;
}

// ---- Services of the dictionary system ----

char* CEngine::GetDicPassword(const char* path, char* out) { return DicSysGetDicPassword(dicSys_, path, out); }
short CEngine::SetDicHeaderProperties(const char* path, const char* description, const char* id, short access,
                                      const char* password) {
  return DicSysHeaderSetProperties(dicSys_, path, description, id, access, password);
}
CDic* CEngine::DicFirst(short chain, short pos) { return DicQueFirst(dicSys_, chain, pos); }
CDic* CEngine::DicNext(short chain) { return DicQueNext(dicSys_, chain); }
CDic* CEngine::DicLoad(short pos, const char* path, short mode) { return DicQueLoad(dicSys_, pos, path, mode); }
short CEngine::DicUnload(const char* path, short mode) { return DicQueUnLoad(dicSys_, path, mode); }
short CEngine::UpdateDicChain() { return DicArrayUpdate(dicSys_); }
void CEngine::ClearSpellDicChain() { DicQueClearSpellDicChain(dicSys_); }
short CEngine::LoadSpellDicChain() { return DicQueLoadSpellDicChain(dicSys_); }
short CEngine::UpdateSpellDicChain() { return DicQueUpdateSpellDicChain(dicSys_); }
short CEngine::LoadThesaurusDicChain() { return DicQueLoadThesaurusDicChain(dicSys_); }
short CEngine::UpdateThesaurusDicChain() { return DicQueUpdateThesaurusDicChain(dicSys_); }
void CEngine::DicEnumerate() { DicQueEnumerate(dicSys_); }

short CEngine::LoadNewDicChain() {
  if (dicSys_ == nullptr || !DicQueClearIfChanged(dicSys_, op_->Language)) return 0;
  return LoadDicChain(1);
}

namespace zq {

void SplitFoundEntry(const char* entry, char* word, char* classLetter, char* grammar, char* translation) {
  if (entry == nullptr) return;
  const char* star = std::strrchr(entry, '*');
  std::size_t headLength = star != nullptr ? static_cast<std::size_t>(star - entry) : std::strlen(entry);
  const char* rest = star != nullptr ? star + 1 : entry + headLength;

  const char* reference = nullptr;  // the first reference, up to the next '\'
  std::size_t referenceLength = 0;
  const char* sourceWord = nullptr;  // the text after "\\"
  if (const char* slash = std::strchr(rest, '\\')) {
    if (slash[1] == '\\') {
      sourceWord = slash + 2;
    } else {
      reference = slash + 1;
      const char* end = std::strchr(reference, '\\');
      referenceLength = end != nullptr ? static_cast<std::size_t>(end - reference) : std::strlen(reference);
      if (end != nullptr && end[1] == '\\') sourceWord = end + 2;
    }
  }
  if (word != nullptr) {
    if (sourceWord != nullptr) {
      std::memmove(word, sourceWord, std::strlen(sourceWord) + 1);
    } else {
      std::memmove(word, entry, headLength);
      word[headLength] = '\0';
    }
  }
  if (grammar != nullptr && rest[0] != '\0') std::memmove(grammar, rest + 1, std::strlen(rest + 1) + 1);
  if (translation != nullptr && reference != nullptr) {
    std::memmove(translation, reference, referenceLength);
    translation[referenceLength] = '\0';
  }
  if (classLetter != nullptr && rest[0] != '\0') {
    classLetter[0] = rest[0];
    classLetter[1] = '\0';
  }
}

}  // namespace zq
