#include "engine/generation/generator_base.h"

#include <cstring>

#include "engine/core/engine.h"

CGener::CGener(const char* language) {
  if (language != nullptr) std::strncpy(lang, language, sizeof lang - 1);
}

CGener::~CGener() = default;

short CGener::OpenGener(CEngine* e) {
  if (is_open) CloseGener();
  if (e == nullptr) return 0;
  engine = e;
  settings = e->GetOperation();
  dic_sys = e->GetDicSys();
  words = e->GetSentenceQueue();
  is_open = 1;
  return is_open;
}

void CGener::CloseGener() { is_open = 0; }

short CGener::GenerateSentence(short lvl) {
  level = lvl;
  return 0;
}

short CGener::GenerateForms() { return 0; }

CRuGener::CRuGener() : CGener("RU") { scratch[0] = ' '; }
CRuGener::~CRuGener() = default;

short CRuGener::OpenGener(CEngine* e) {
  if (is_open) CloseGener();
  if (!CGener::OpenGener(e)) return 0;
  if (!OpenParadigm(settings->dics_path, settings->auto_rus)) {
    CloseGener();
    return 0;
  }
  return 1;
}

void CRuGener::CloseGener() {
  CloseParadigm();
  CGener::CloseGener();
}

CEnGener::CEnGener() : CGener("EN") {}
CEnGener::~CEnGener() = default;
CDeGener::CDeGener() : CGener("DE") {}
CDeGener::~CDeGener() = default;
CFrGener::CFrGener() : CGener("FR") {}
CFrGener::~CFrGener() = default;

// The unfolding belongs to the target generation; until the generators
// build target words the combination stays one word with its whole
// translation, as the finder left it.
void GetTranWcRu(CEngine* /*engine*/, in_word* /*w*/, in_word* /*same*/) {}
