#pragma once

// The dialogs the browser's pages open by name. Adding one is a line in
// RegisterBrowserDialogs: a name and a factory that makes its model (and,
// when it has them, its file buttons and what its OK does); the page's
// renderer draws any model from its control list, with a layout file
// browser/web/layouts/<name>.json when one exists.

#include <string>
#include <vector>

#include "browser/dialog_board.h"

namespace ketrel::browser {

class App;

void RegisterBrowserDialogs(DialogBoard& board, App& app);

// The font the page draws its dialogs in (style.css: 13px Tahoma), from
// which the library builds the two fonts of dictionary text the first time
// a dialog shows such text.
inline constexpr int kPageDialogFontHeight = -13;
inline constexpr const char* kPageDialogFontFace = "Tahoma";

// Adds to a dialog's state the library's two fonts for dictionary text
// ({"fonts":{"latin":{face,height,weight,italic,underline},"cyrillic":...}})
// when one of its controls shows such text, and the help of the page a
// sheet shows.
void DecorateDialog(nlohmann::json& state);

// The sections of the manual the dialogs' help opens at (the registered
// dialogs by name and the sheets' pages), for the test that the manual has
// them all.
std::vector<std::string> DialogHelpSections(const DialogBoard& board);

}  // namespace ketrel::browser
