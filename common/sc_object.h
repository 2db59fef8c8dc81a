#pragma once

#include "common/zqcommon_api.h"

// The root of the library's polymorphic classes (files, object arrays,
// maps, tokenizers, word lists, grammar objects, dictionary descriptors):
// deleting any of them through an SCObject pointer destroys it completely.
class ZQCOMMON_API SCObject {
 public:
  SCObject() = default;
  SCObject(const SCObject&) = default;
  SCObject& operator=(const SCObject&) = default;
  virtual ~SCObject();
};
