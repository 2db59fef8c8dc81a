/*
 * Runs the life cycle and the fixed pass order that the language-pair parsers share. Opening
 * borrows the engine's settings, dictionaries and sentence queue and allocates two class strings;
 * parsing then calls virtual-style passes that a pair's parser replaces, as CFrRuParser does with
 * SyntAnalys.
 */
#include "engine/parser/parser_base.h"

#include <cstring>

#include "common/misc.h"
#include "engine/core/engine.h"

CParser::CParser(const char* pairTag) : pattern_lex("`~<[!") {
  // At most sizeof pair_tag - 1 bytes are copied, so the last byte is not written here.
  if (pairTag != nullptr) std::strncpy(pair_tag, pairTag, sizeof pair_tag - 1);
}

// The strings are the open parser's; closing frees them, not destruction.
CParser::~CParser() = default;

short CParser::OpenParser(CEngine* e) {
  // Reopening frees the earlier strings first, since both pointers are overwritten below.
  if (is_open) CloseParser();
  if (e == nullptr) return 1;
  engine = e;
  settings = e->GetOperation();
  dic_sys = e->GetDicSys();
  cls_string = static_cast<char*>(zq_misc_calloc(1, kParserClassSize));
  group_string = static_cast<char*>(zq_misc_calloc(1, kParserClassSize));
  if (cls_string == nullptr || group_string == nullptr) {
    // Either allocation may have succeeded alone; closing releases it and nulls both pointers.
    CloseParser();
    return 0;
  }
  queue = e->GetSentenceQueue();
  is_open = 1;
  return 1;
}

void CParser::CloseParser() {
  zq_misc_free(cls_string);
  zq_misc_free(group_string);
  cls_string = group_string = nullptr;
  is_open = 0;
}

void CParser::Parse(short sentenceEnd, short second) {
  sentence_mark = sentenceEnd;
  parse_second = second;
  // Only a result of 1 lets the later passes run; their own results are ignored.
  if (SyntAnalys() != 1) return;
  PreTransfer();
  ChooseVariant();
  PostTransfer();
}

// The default 0 makes Parse stop after this pass.
short CParser::SyntAnalys() { return 0; }
short CParser::PreTransfer() { return 0; }
short CParser::ChooseVariant() { return 0; }
short CParser::PostTransfer() { return 0; }
void CParser::FixEuphony() {}
void CParser::SetRelations() {}

CToRuParser::CToRuParser(const char* pairTag) : CParser(pairTag) {}
CToRuParser::~CToRuParser() = default;
CFromRuParser::CFromRuParser(const char* pairTag) : CParser(pairTag) {}
CFromRuParser::~CFromRuParser() = default;

CEnRuParser::CEnRuParser() : CToRuParser("ENRU") {}
CEnRuParser::~CEnRuParser() = default;
CDeRuParser::CDeRuParser() = default;
CDeRuParser::~CDeRuParser() = default;
CFrRuParser::CFrRuParser() = default;
CFrRuParser::~CFrRuParser() = default;
CRuEnParser::CRuEnParser() : CFromRuParser("RUEN") {}
CRuEnParser::~CRuEnParser() = default;
CRuDeParser::CRuDeParser() = default;
CRuDeParser::~CRuDeParser() = default;
CRuFrParser::CRuFrParser() = default;
CRuFrParser::~CRuFrParser() = default;
