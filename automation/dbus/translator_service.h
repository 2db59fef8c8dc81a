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
// one of them, the least busy when it was made, and every call on it runs
// there. The threads take turns at the bus: one of them reads it and hands
// each call to the thread it belongs to, or keeps the calls that are its
// own and answers them itself, giving the bus to an idle thread first
// while other clients may be calling. While a single client calls, the bus
// stays with the thread that serves it, so a call is read, translated and
// answered on one thread without waking another. The translators of one
// thread share its engine, so each object's own direction and coding are
// put back before it is served after another one. Calls that open a dialog
// (the word builder, the interactive mode) are answered with the error
// ...Error.NeedsScreen.

#include <sys/eventfd.h>
#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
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
  // engine threads (0: DefaultWorkerCount()), which read the bus once
  // ServeBus is called.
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
  using Task = std::function<void()>;

  // An engine thread: it runs what is handed to it, reads the bus when the
  // bus is its turn, and waits otherwise.
  void Work(Worker& self);
  // Reads and dispatches the bus until this thread has calls of its own to
  // answer, has handed the bus on, or the service ends.
  void Lead(Worker& self);
  // Queues a task on a thread and wakes it (mutex_ held).
  void PostLocked(Worker& w, Task task);
  // Gives the bus to an idle thread, or to whichever is idle first
  // (mutex_ held).
  void HandBusOn(Worker& self);
  // Whether one client alone has called for a while, so that the bus may
  // wait while its calls are served (mutex_ held).
  bool OneClient(std::chrono::steady_clock::time_point now) const;
  // Refuses another user's call; remembers each client's user, which a
  // bus name keeps for its life, instead of asking the bus every call.
  void CheckCaller(sdbus::MethodCall& call);

  // Makes the translator on its thread, registers its object and answers.
  void MakeObject(Worker& w, sdbus::MethodCall call, const std::string& owner);
  void Release(const std::string& path, const std::string& caller);
  void ReleaseAllOf(const std::string& owner);
  // The one-call translation, on the thread that reads the call.
  void Translate(sdbus::MethodCall call);
  // Reads the call's arguments and hands the call to the object's engine
  // thread, which runs it with the object's settings put back first when
  // another object of that thread ran last, and answers.
  void Serve(const ObjectPtr& object, int dispatchId, sdbus::MethodCall& call);
  void Register(const ObjectPtr& object);
  // Lets the object go: no call is handed on any more, and its thread
  // deletes the translator and the bus object after its last answer
  // (mutex_ held).
  void DropLocked(ObjectPtr object);
  // After an answer sent off the thread that reads the bus: what stays
  // queued on the connection is written out by that thread, which is woken.
  void AfterAnswer();

  sdbus::IConnection& connection_;
  // Wakes the thread that polls the bus.
  int wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  std::vector<std::unique_ptr<Worker>> workers_;
  std::unique_ptr<sdbus::IObject> factory_;

  mutable std::mutex mutex_;  // guards all below
  std::condition_variable ended_;
  // The thread whose turn the bus is (it may be serving its calls first),
  // or none: the next thread to be idle takes it.
  Worker* leader_ = nullptr;
  // The thread a call was handed to while the bus was read.
  Worker* handed_ = nullptr;
  bool serving_ = false;
  bool quit_ = false;
  bool busGone_ = false;
  std::exception_ptr busError_;
  // The client of the last call, and when the caller last changed.
  std::string lastCaller_;
  std::chrono::steady_clock::time_point callerChanged_;
  std::unordered_map<std::string, uid_t> callerUids_;
  // The objects by path.
  std::map<std::string, ObjectPtr> objects_;
  unsigned long next_ = 1;
  sdbus::Slot ownerWatch_;
};

}  // namespace ketrel
