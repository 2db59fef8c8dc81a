#pragma once

// Our HTML5 serialiser: a node, or the content of one, as the markup a
// browser would read back into the same tree. Void elements get no end tag,
// the text of script, style and the like is written as it stands, other
// text and attribute values are escaped (&amp; &lt; &gt; &quot; &nbsp;),
// the doctype keeps its public and system identifiers (they choose the
// page's rendering mode), and a <pre>, <listing> or <textarea> whose text
// begins with a line feed gets the extra one the parser drops.

#include <string>

#include "controls/dom/dom.h"

namespace dom {

// The node's markup (UTF-8); with `outer` false only its content.
std::string WriteHtml(const Node& node, bool outer);
// Escaped text as it appears in content, or in an attribute value.
void AppendEscaped(std::string& out, std::u16string_view text, bool attribute);

}  // namespace dom
