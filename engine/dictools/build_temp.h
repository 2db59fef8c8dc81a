#pragma once

// The temporary file of a dictionary build. A build writes the new
// dictionary beside the old one, under a name that tells whose it is
// (the dictionary's own name, then ".ketrel-tmp-" and six random
// characters), and renames it over the old file only when it is complete.
// A build that is killed leaves that file behind; the next build of the
// same dictionary removes it.
//
// Whether a build still runs is told by a lock, not by guessing from
// times: each build holds an exclusive flock on its own temporary file for
// as long as the file exists. A leftover whose lock can be taken belongs to
// no running build. Creating a temporary file and clearing leftovers are
// done under an flock on the dictionary's folder, so a cleaner never sees a
// new file in the instant before its build locks it.

#include <string>

namespace zq::dictools {

// The text between a dictionary's name and the random characters.
inline constexpr char kBuildTempMark[] = ".ketrel-tmp-";

// Whether `name` (a file name without its folder) is the temporary file of
// a build of the dictionary whose file name is `dicName`.
bool IsBuildTempOf(const std::string& name, const std::string& dicName);

// Removes the temporary files of builds of `dic` (a path) that no running
// build holds. Files of other dictionaries are never touched. Returns the
// number removed.
int RemoveStaleBuildTemps(const std::string& dic);

// Clears the leftovers of `dic` and creates its build's temporary file in
// its folder, locked. Returns the open descriptor (the lock lasts until it
// is closed) and sets `path`; -1 with errno set when the file cannot be
// made.
int CreateBuildTemp(const std::string& dic, std::string* path);

}  // namespace zq::dictools
