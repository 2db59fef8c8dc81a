#pragma once

// The server routes of the page files: the save dialog's folder listing
// (the server's file chooser, confined to the user's home folder), saving
// the source or translated copy of a window's page there, and showing the
// translated copy's HTML in the user's editor. The page names folders and
// files by base names only; every path is made here.
//
//   POST /api/pagefiles/folder  {window, enter?: name, up?: true}
//        -> {folder, entries: [{name, folder}], name}
//   POST /api/pagefiles/save    {window, name, translated, replace?}
//        -> {ok, file} | {exists: true} | {error}
//   POST /api/pagefiles/edit    {window} -> {ok, program} | {error}

#include <string>

namespace httplib {
class Server;
}

namespace ketrel::browser {

class App;

// `root` confines the chooser; empty: the user's home folder.
void PageFileRoutes(httplib::Server& ui, App& app, const std::string& root = std::string());

}  // namespace ketrel::browser
