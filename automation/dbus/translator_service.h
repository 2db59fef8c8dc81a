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
// Text on the bus is UTF-8. The calls are served by a pool of engine
// threads, one per core of the machine unless told otherwise, each with
// engines of its own (a TranslatorThread): a translator object belongs to
// one of them, the least busy when it was made, and every call on it is
// handed to that thread, which sends the answer itself, so that the bus
// thread goes straight on to the next client. The translators of one
// thread share its engine, so each object's own direction and coding are
// put back before it is served after another one. Calls that open a dialog
// (the word builder, the interactive mode) are answered with the error
// ...Error.NeedsScreen.

#include <sys/eventfd.h>

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sdbus-c++/sdbus-c++.h>

#include "automation/itranslator.h"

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

// The number of engine threads of a pool sized to the machine: its cores.
std::size_t DefaultWorkerCount();

class TranslatorService {
 public:
  // Registers the factory object on the connection and starts `workers`
  // engine threads (0: DefaultWorkerCount()); the connection's event loop
  // runs on another thread.
  explicit TranslatorService(sdbus::IConnection& connection, std::size_t workers = 0);
  ~TranslatorService();
  TranslatorService(const TranslatorService&) = delete;
  TranslatorService& operator=(const TranslatorService&) = delete;

  std::size_t objectCount() const;
  std::size_t workerCount() const { return workers_.size(); }
  // Serves the bus until it goes away (an sdbus::Error then).
  void ServeBus();

 private:
  struct TranslatorObject;
  struct Worker;
  using ObjectPtr = std::shared_ptr<TranslatorObject>;

  // Makes the translator on the least busy engine thread (waiting for it:
  // a client makes one at its start) and registers its object.
  std::string Create(const std::string& owner);
  void Release(const std::string& path, const std::string& caller);
  void ReleaseAllOf(const std::string& owner);
  // Hands the one-call translation to the next engine thread, which answers.
  void Translate(sdbus::MethodCall call);
  // Reads the call's arguments and hands the call to the object's engine
  // thread, which runs it with the object's settings put back first when
  // another object of that thread ran last, and answers.
  void Serve(const ObjectPtr& object, int dispatchId, sdbus::MethodCall& call);
  void Register(const ObjectPtr& object);
  // Lets the object go: no call is handed on any more, and its thread
  // deletes the translator and the bus object after its last answer.
  void Drop(ObjectPtr object);

  sdbus::IConnection& connection_;
  int wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  std::vector<std::unique_ptr<Worker>> workers_;
  std::unique_ptr<sdbus::IObject> factory_;
  // The objects by path; the bus thread alone reads and changes them.
  std::map<std::string, ObjectPtr> objects_;
  unsigned long next_ = 1;
  // The engine thread of the next one-call translation.
  std::size_t nextShared_ = 0;
  sdbus::Slot ownerWatch_;
};

}  // namespace ketrel
