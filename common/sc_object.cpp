#include "common/sc_object.h"

// Defined here so that the class's type information lives in the library.
SCObject::~SCObject() = default;
