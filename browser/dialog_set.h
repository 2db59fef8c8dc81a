#pragma once

// The dialogs the browser's pages open by name. Adding one is a line in
// RegisterBrowserDialogs: a name and a factory that makes its model (and,
// when it has them, its file buttons and what its OK does); the page's
// renderer draws any model from its control list, with a layout file
// browser/web/layouts/<name>.json when one exists.

#include "browser/dialog_board.h"

namespace ketrel::browser {

class App;

void RegisterBrowserDialogs(DialogBoard& board, App& app);

}  // namespace ketrel::browser
