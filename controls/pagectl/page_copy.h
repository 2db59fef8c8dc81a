#pragma once

// A local copy of a page with the body it now shows: the page file's own
// head and tail kept byte for byte, and the body between them replaced by
// the document's current body (translated, in the translated pane). The
// page file is outside input: the scan only looks for the html, head, body
// and title tags, and the copy's name is the base name of the page's
// address, never a path.

#include <optional>
#include <string>
#include <string_view>

#include "controls/pagectl/page_control.h"

namespace ketrel::pagectl {

enum PageTag : int { kTagNone = 0, kTagHtml = 1, kTagHead = 2, kTagTitle = 3, kTagBody = 4, kTagScript = 5 };

// The tag whose name starts the text (just after "<" or "</"); a name
// counts only when a blank or '>' follows it.
WCKETREL_API int ClassifyTag(std::string_view text);

// Offsets of the '<' of each tag, -1 when not found.
struct PageTags {
  long htmlOpen = -1, htmlClose = -1, headOpen = -1, headClose = -1, bodyOpen = -1, bodyClose = -1;
};

WCKETREL_API PageTags ScanPageTags(std::string_view page);

// The page with its body replaced by `body` (the body element's outer
// HTML). A page without any html or body tag becomes the body alone; one
// with an html tag but no body opening is kept unchanged.
WCKETREL_API std::string SplicePageBody(std::string_view page, std::string_view body);

// The name of the copy: the last part of the address's path, with %XX
// decoded, reduced to a base name again; nothing for an empty name, "." or
// "..", or a control character.
WCKETREL_API std::optional<std::string> PageCopyName(std::string_view address);

}  // namespace ketrel::pagectl
