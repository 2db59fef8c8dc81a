#include "dictionary/dic_error.h"

#include <cerrno>

namespace {

// Plain process-wide data used from one thread; hidden, so each library
// that holds the dictionary sources has its own.
short g_dicError = 0;
int g_runtimeError = 0;

}  // namespace

namespace zq {

void DicClearError() {
  errno = 0;
  g_runtimeError = 0;
  g_dicError = 0;
}

short DicSetError(short error) {
  g_runtimeError = errno;
  g_dicError = error;
  return error;
}

}  // namespace zq

short zq_dict_dic_errno(void) { return g_dicError; }

int zq_dict_errno(void) { return g_runtimeError; }
