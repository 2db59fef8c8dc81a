#include "common/misc_path.h"

#include <cstdio>
#include <cstring>

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Index where the file-name part of the first n characters begins.
std::size_t FileNameStart(const char* path, std::size_t n) {
  for (std::size_t i = n; i > 0; --i)
    if (IsSeparator(path[i - 1])) return i;
  for (std::size_t i = n; i > 0; --i)
    if (path[i - 1] == ':') return i;
  return 0;
}

}  // namespace

char* set_pathsep(char* path, std::size_t cap) {
  const std::size_t n = std::strlen(path);
  if (n == 0 || IsSeparator(path[n - 1])) return path;
  if (n + 2 > cap) return nullptr;
  path[n] = '/';
  path[n + 1] = '\0';
  return path;
}

char* set_pathsep(char* path) { return set_pathsep(path, static_cast<std::size_t>(-1)); }

int SetExt(char* out, std::size_t cap, const char* name, const char* ext) {
  if (!ext) ext = "";
  const std::size_t nameLen = std::strlen(name);
  const std::size_t extLen = std::strlen(ext);
  std::size_t base = nameLen;
  bool dot = false;
  if (ext[0] == '.') {
    const std::size_t start = FileNameStart(name, nameLen);
    for (std::size_t i = nameLen; i > start; --i) {
      if (name[i - 1] == '.') {
        base = i - 1;
        break;
      }
    }
  } else {
    dot = true;
  }
  const std::size_t total = base + (dot ? 1 : 0) + extLen;
  if (total + 1 > cap) {
    if (cap > 0 && out != name) out[0] = '\0';
    return 0;
  }
  // ext is read before anything of out beyond the name part is written, in
  // case it points into the same buffer.
  std::memmove(out + base + (dot ? 1 : 0), ext, extLen + 1);
  if (out != name) std::memmove(out, name, base);
  if (dot) out[base] = '.';
  return 1;
}

void SetExt(char* out, const char* name, const char* ext) {
  SetExt(out, static_cast<std::size_t>(-1), name, ext);
}

const char* GetFileName(const char* path) {
  if (!path) return nullptr;
  return path + FileNameStart(path, std::strlen(path));
}

const char* GetExt(const char* path) {
  if (!path) return nullptr;
  const std::size_t n = std::strlen(path);
  const std::size_t start = FileNameStart(path, n);
  for (std::size_t i = n; i > start; --i)
    if (path[i - 1] == '.') return path + i - 1;
  return path + n;
}

int HasWildCards(const char* s) {
  if (!s) return 0;
  return std::strpbrk(s, "*?") ? 1 : 0;
}

void get_short_path(char* path, short width) {
  if (!path || width < 16) return;
  const std::size_t len = std::strlen(path);
  if (len <= static_cast<std::size_t>(width)) return;
  const std::size_t excess = len - static_cast<std::size_t>(width);

  // Drive, folders (up to and with the last separator), file name.
  const std::size_t drive = (len >= 2 && path[1] == ':') ? 2 : 0;
  std::size_t dirEnd = drive;
  for (std::size_t i = len; i > drive; --i) {
    if (IsSeparator(path[i - 1])) {
      dirEnd = i;
      break;
    }
  }
  const std::size_t dirLen = dirEnd - drive;
  // A bare file name has no folders to leave out.
  if (dirLen == 0) return;
  const char* dir = path + drive;

  // The first separator whose tail, behind "\...", saves enough.
  std::size_t found = dirLen;
  for (std::size_t i = 1; i < dirLen; ++i) {
    if (!IsSeparator(dir[i])) continue;
    if (dirLen >= (dirLen - i) + 4 + excess) {
      found = i;
      break;
    }
  }
  // When even the last folder is too long to keep, keep only the marker,
  // so the result never reads as a file at the root of the drive.
  if (found == dirLen) found = dirLen - 1;
  const std::size_t tailLen = dirLen - found;
  if (tailLen + 4 >= dirLen) return;  // nothing would be saved

  char* out = path + drive;
  const char sep = dir[found];
  // The tail and the file name move left: the new text is shorter.
  std::memmove(out + 4, dir + found, len - drive - found + 1);
  out[0] = sep;
  out[1] = out[2] = out[3] = '.';
}

void beep() {
  std::fputc('\a', stderr);
  std::fflush(stderr);
}
