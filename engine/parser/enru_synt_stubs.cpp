// Tables 2 and 3 of the English to Russian first analysis without their
// cases yet: every rule applies its replacement.

#include "engine/parser/parser_base.h"

bool CEnRuParser::SyntTable2Case(const RuleRow&, RuleMatch&) { return false; }
bool CEnRuParser::SyntTable3Case(const RuleRow&, RuleMatch&) { return false; }
