#pragma once

// Path functions of the common library. Both '\' and '/' are accepted as
// separators on input; '/' is the one written.

#include <cstddef>

#include "common/zqcommon_api.h"

// Appends a separator unless the path is empty or already ends with one;
// returns path. The buffer needs room for one more character.
ZQCOMMON_API char* set_pathsep(char* path);
// The same within a buffer of cap bytes; null (path unchanged) when the
// separator does not fit.
ZQCOMMON_API char* set_pathsep(char* path, std::size_t cap);

// Copies name into out; when ext begins with '.' and the file-name part of
// name has a '.', the text from its last '.' is replaced by ext; otherwise
// ext is appended, preceded by a '.' when it does not begin with one. A dot
// in a folder name is never taken for an extension. out may be name.
ZQCOMMON_API void SetExt(char* out, const char* name, const char* ext);
// The same within a buffer of cap bytes. Returns 1, or 0 when the result
// does not fit; out is then left as it was when it is name, else emptied.
ZQCOMMON_API int SetExt(char* out, std::size_t cap, const char* name, const char* ext);

// The file-name part: the text after the last separator ('\' or '/'), or
// when there is none after the last ':', else the whole path. Null for null.
ZQCOMMON_API const char* GetFileName(const char* path);
inline char* GetFileName(char* path) {
  return const_cast<char*>(GetFileName(static_cast<const char*>(path)));
}

// The last '.' of the file-name part and what follows it; the end of the
// text when the file name has no '.'. Null for null.
ZQCOMMON_API const char* GetExt(const char* path);
inline char* GetExt(char* path) { return const_cast<char*>(GetExt(static_cast<const char*>(path))); }

// 1 when s contains '*' or '?', else 0 (also for null).
ZQCOMMON_API int HasWildCards(const char* s);

// Shortens a path in place to about width characters for display, by
// putting "..." in place of its leading folders: D:\aaa\bbb\ccc\file.txt
// at width 20 becomes D:\...\ccc\file.txt. Nothing happens for a null path,
// a width below 16 or a path that already fits.
ZQCOMMON_API void get_short_path(char* path, short width);

// Sounds the terminal's bell.
ZQCOMMON_API void beep();
