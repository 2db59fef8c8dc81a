#pragma once

// Operation arguments in the manner of a command line: options that begin
// with '-' or '/', file names, and response files whose lines are further
// arguments. The engine's members (ParseOptions, SetOptions,
// ReadOptionsFile) live in operation_options.cpp.
//
// Which arguments are options. Linux paths begin with '/', the option
// table's second option character, so an argument is a file name, not an
// option, when
//   - an argument "--" came before it (every later argument is taken as a
//     file name, literally: no '@', '#' or '+' forms either), or
//   - it begins with '/' and names something that exists, or
//   - it begins with '/' and its text up to the next '/' holds no ':' or
//     '=' ("/tmp/out.txt" is a path; "/D:/usr/dics" and "/O=/tmp/x" are
//     options with a path value; "/G-" is an option).
// Every option keeps working with '-', and with '/' in the forms above.
// A plain argument is cut into file names at blanks and tabs, unless the
// whole of it names an existing file.

#include <cstddef>

#include "engine/core/engine_api.h"

namespace zq {

// Response files read inside response files at most this deep; a file that
// names itself, directly or in a cycle, stops there with a message.
inline constexpr int kMaxResponseDepth = 8;

// Characters of a response-file line that are taken.
inline constexpr std::size_t kResponseLineLength = 267;

// Results of an argument.
inline constexpr short kOptionTaken = 0;
inline constexpr short kOptionBadValue = 2;
inline constexpr short kOptionNoRate = 3;
inline constexpr short kOptionNoValue = 4;

// Splits an option string into arguments, with the position kept between
// calls in process-wide state: a text starts a new string, null goes on
// with the last one. An argument ends before the white space that directly
// precedes a character of `starts`; a start character after anything else
// belongs to the argument. The argument is copied into out (outSize bytes,
// cut to fit); the result is its start in the text, or null when no
// argument is left (a single character at the very end is not one).
ZQENGINE_API const char* NextOptionToken(const char* text, const char* starts, char* out,
                                         std::size_t outSize);

// Whether ParseOptions reads the argument as an option rather than a file
// name (see above); optionsEnded says whether "--" came before.
ZQENGINE_API bool IsOptionArgument(const char* argument, bool optionsEnded);

}  // namespace zq
