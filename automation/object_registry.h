#pragma once

// The classes a client may create by class id or by name, as a component
// registry offers them: Translator ({0B8856F1-B1CE-11D1-9C6F-00A0C9171280},
// "Translator.Translator.1", "Translator.Translator") and the empty class
// IDictionary ({566FD2B5-2137-11D2-8965-00A0D2041D85},
// "Ketrel32.IDictionary.1", "Ketrel32.IDictionary"). Names and ids are
// compared without regard to case; the braces of a class id may be left out.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "automation/itranslator.h"

namespace ketrel {

// The base of every class the registry makes.
class KETREL32_API AutomationObject {
 public:
  virtual ~AutomationObject();
  // The object's ITranslator, or null for a class without one.
  virtual ITranslator* translator() { return nullptr; }
};

// An object of the class IDictionary: registered, without methods.
class KETREL32_API DictionaryObject : public AutomationObject {};

struct ClassEntry {
  const char* classId;       // "{...}" in upper case
  const char* progId;        // version-dependent name
  const char* versionless;   // version-independent name
  const char* description;
  std::unique_ptr<AutomationObject> (*make)(Status* why);
};

KETREL32_API const std::vector<ClassEntry>& RegisteredClasses();
// The class of an id or a name, or null.
KETREL32_API const ClassEntry* FindClass(std::string_view idOrName);
// Makes an object of the class; null (with the reason) when the class is
// unknown or the object cannot start.
KETREL32_API std::unique_ptr<AutomationObject> CreateObject(std::string_view idOrName, Status* why = nullptr);

}  // namespace ketrel
