#include "kernel/paradigm.h"

CParadigm::~CParadigm() = default;
CRuParadigm::~CRuParadigm() = default;
CDeParadigm::~CDeParadigm() = default;
CFrParadigm::~CFrParadigm() = default;

short CRuParadigm::OpenParadigm(const char* /*folder*/, short /*autoRus*/) {
  open_ = true;
  return 1;
}

void CRuParadigm::CloseParadigm() { open_ = false; }

ParadigmResult CRuParadigm::GetParadigmForms(short /*mode*/, ParadigmValue /*paradigm*/, const char* /*word*/,
                                             short /*cls*/, GRAMINFO* /*gram*/, std::uint32_t /*flags*/,
                                             char* /*out*/) {
  return kNoParadigmResult;
}
