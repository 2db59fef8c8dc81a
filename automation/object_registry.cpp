/*
 * CreateObject looks up an id or name through FindClass in the fixed table of RegisteredClasses
 * and calls the entry's make function. The caller owns the resulting object and reaches the
 * translator, if the class has one, through translator().
 */
#include "automation/object_registry.h"

#include <strings.h>

#include "automation/translator.h"

namespace ketrel {

AutomationObject::~AutomationObject() = default;

namespace {

class TranslatorObject : public AutomationObject {
 public:
  explicit TranslatorObject(std::unique_ptr<Translator> t) : t_(std::move(t)) {}
  // The pointer is borrowed and dies with this object.
  ITranslator* translator() override { return t_.get(); }

 private:
  std::unique_ptr<Translator> t_;
};

std::unique_ptr<AutomationObject> MakeTranslator(Status* why) {
  std::unique_ptr<Translator> t = Translator::Create(why);
  if (!t) return nullptr;
  return std::make_unique<TranslatorObject>(std::move(t));
}

std::unique_ptr<AutomationObject> MakeDictionary(Status* why) {
  if (why != nullptr) *why = Status::kOk;
  return std::make_unique<DictionaryObject>();
}

bool SameId(std::string_view a, std::string_view b) {
  auto strip = [](std::string_view s) {
    // The size test keeps front() and back() off an empty view.
    if (s.size() >= 2 && s.front() == '{' && s.back() == '}') s = s.substr(1, s.size() - 2);
    return s;
  };
  a = strip(a);
  b = strip(b);
  // Sizes are compared first because views need not be terminated; "{AB}" and "ab" both strip to 2
  // characters and match.
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

const std::vector<ClassEntry>& RegisteredClasses() {
  // The table is never changed after it is built, so pointers returned by FindClass stay valid.
  static const std::vector<ClassEntry> classes = {
      {"{0B8856F1-B1CE-11D1-9C6F-00A0C9171280}", "Translator.Translator.1", "Translator.Translator",
       "Translator Class", MakeTranslator},
      {"{566FD2B5-2137-11D2-8965-00A0D2041D85}", "Ketrel32.IDictionary.1", "Ketrel32.IDictionary",
       "IDictionary Class", MakeDictionary},
  };
  return classes;
}

const ClassEntry* FindClass(std::string_view idOrName) {
  for (const ClassEntry& c : RegisteredClasses())
    if (SameId(idOrName, c.classId) || SameId(idOrName, c.progId) || SameId(idOrName, c.versionless)) return &c;
  return nullptr;
}

std::unique_ptr<AutomationObject> CreateObject(std::string_view idOrName, Status* why) {
  const ClassEntry* c = FindClass(idOrName);
  if (c == nullptr) {
    if (why != nullptr) *why = Status::kInvalidArgument;
    return nullptr;
  }
  return c->make(why);
}

}  // namespace ketrel
