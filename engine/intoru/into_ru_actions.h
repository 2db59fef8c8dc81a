#pragma once

// The actions of the sentence relations into Russian. The German and French
// passes share most of them with the English one: each direction's table
// code handles the actions that are its own and hands the rest here.

#include "engine/groups/relation_step.h"

namespace zq::groups {

// The first-table action `action` on the match in s, as the direction dir
// runs it; an action number without code does nothing.
void IntoRuAction(CParser::RelationStep& s, int action, IntoRu dir);
// Second-table action 1 of the English and German passes: a verb whose
// grammar asks for it changes places with the group after its conjunction.
void VerbBeforeComplement(CParser::RelationStep& s);

}  // namespace zq::groups
