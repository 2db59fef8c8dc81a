// The engine's dictionary set over the dictionary library's system of
// chains and lists.
//
// The dictionary system is not part of the library yet: an operation opens
// with no dictionaries, finds no entry, and loads no chain.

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
char* CEngine::GetGrammarBuffer() { return nullptr; }
