#pragma once

// The automation layer on the D-Bus session bus. The service owns the bus
// name org.ketrel.Translator; its object /org/ketrel/Translator (interface
// org.ketrel.TranslatorFactory) makes one object per translator a client
// asks for, /org/ketrel/Translator/<n>, whose interface org.ketrel.Translator
// has ITranslator's 26 methods (their dispatch ids are those of the
// interface description, org.ketrel.Translator.xml). A translator object
// belongs to the client that made it: it goes when the client releases it
// or leaves the bus.
//
// Text on the bus is UTF-8. Every call is posted to the one engine thread
// and waited for; the translators there share the engine's operations, so
// each object's own direction and coding are put back before it is served
// after another one. Calls that open a dialog (the word builder, the
// interactive mode) are answered with the error ...Error.NeedsScreen.

#include <map>
#include <memory>
#include <string>

#include <sdbus-c++/sdbus-c++.h>

#include "automation/itranslator.h"
#include "platform/host_loop.h"

namespace ketrel {

class Translator;

inline constexpr const char* kBusName = "org.ketrel.Translator";
inline constexpr const char* kFactoryPath = "/org/ketrel/Translator";
inline constexpr const char* kFactoryInterface = "org.ketrel.TranslatorFactory";
inline constexpr const char* kTranslatorInterface = "org.ketrel.Translator";
inline constexpr const char* kDispatchAnnotation = "org.ketrel.Translator.DispatchId";

// The D-Bus interface description of both interfaces, with each method's
// dispatch id as an annotation.
std::string InterfaceXml();

// The D-Bus error name of a status.
std::string ErrorName(Status status);

class TranslatorService {
 public:
  // Registers the factory object on the connection; every engine call goes
  // to `engine`, whose loop another thread runs.
  TranslatorService(sdbus::IConnection& connection, platform::HostLoop& engine);
  ~TranslatorService();
  TranslatorService(const TranslatorService&) = delete;
  TranslatorService& operator=(const TranslatorService&) = delete;

  std::size_t objectCount() const { return objects_.size(); }

 private:
  struct TranslatorObject;

  std::string Create(const std::string& owner);
  void Release(const std::string& path, const std::string& caller);
  void ReleaseAllOf(const std::string& owner);
  std::string Translate(const std::string& pair, const std::string& text);
  // Runs a method of the object on the engine thread, with the object's
  // settings put back first when another object ran last.
  void Serve(TranslatorObject& object, int dispatchId, sdbus::MethodCall& call);
  void Register(TranslatorObject& object);

  sdbus::IConnection& connection_;
  platform::HostLoop& engine_;
  std::unique_ptr<sdbus::IObject> factory_;
  std::map<std::string, std::unique_ptr<TranslatorObject>> objects_;
  // The translator of the factory's one-call Translate.
  std::unique_ptr<TranslatorObject> shared_;
  // The object whose settings the engine holds now.
  const TranslatorObject* lastServed_ = nullptr;
  unsigned long next_ = 1;
  sdbus::Slot ownerWatch_;
};

}  // namespace ketrel
