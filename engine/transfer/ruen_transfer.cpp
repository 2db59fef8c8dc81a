// The transfer passes of Russian to English.

#include "engine/parser/parser_base.h"

short CRuEnParser::PreTransfer() { return 1; }
short CRuEnParser::PostTransfer() { return rebuild; }
bool CRuEnParser::RuEnPreTransferCase(int, const RuleRow&, RuleMatch&) { return false; }
bool CRuEnParser::RuEnPostTransferCase(int, const RuleRow&, RuleMatch&) { return false; }
