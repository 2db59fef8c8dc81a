// The engine's dictionary set over the dictionary library's system of
// chains and lists.
//
// The dictionary system is not part of the library yet: an operation opens
// with no dictionaries, finds no entry, and loads no chain.

#include <cstring>

#include "engine/core/engine.h"

short CEngine::OpenDictionarySet(short) { return 1; }
void CEngine::CloseDictionarySet() { dicSys_ = nullptr; }
void CEngine::SetDictionaryDirection() {}
short CEngine::LoadCommonDictionaries() {
  labelCount_ = 0;
  return 1;
}
short CEngine::LoadDicChain(short) {
  chainChanged_ = 0;
  lastChainAdd_ = 0;
  return 0;
}
char* CEngine::GetChainText(char* buffer) { return buffer; }
short CEngine::AddDictionaryPath(const char*, const char* list) {
  if (list == nullptr) return 0;
  chainChanged_ = 1;
  return 1;
}
short CEngine::GetDicEntry(const char*, char*, char*, char*, char*, short) { return 0; }
char* CEngine::GetEntryBuffer() { return nullptr; }
short CEngine::IsChainWord(const char*) { return 0; }
char* CEngine::GetGrammarBuffer() { return nullptr; }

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
