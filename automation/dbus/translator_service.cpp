/*
 * Serves a pool of engine threads on the bus, where one thread at a time, the leader, reads calls.
 * A handler checks the caller, takes the arguments out of the message and queues a task for the
 * thread that owns the translator; that thread runs it and answers. Lead, PostLocked and HandBusOn
 * move the reading role between threads, with every queue and flag under one mutex. A translator
 * stays on the thread that made it, and its settings are put back when another one ran there in
 * between. The interface description and the registrations come from the same dispatch table.
 * Nothing is read until ServeBus is called, and destruction lets the queued tasks finish first.
 */
#include "automation/dbus/translator_service.h"

#include <poll.h>
#include <time.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <system_error>
#include <cstring>
#include <deque>
#include <exception>
#include <future>
#include <optional>
#include <sstream>
#include <string_view>
#include <thread>
#include <utility>

#include "automation/dispatch.h"
#include "automation/translator.h"
#include "automation/utf16_text.h"
#include "platform/cpu_count.h"

namespace ketrel {

namespace {

using Tuning = sdbus::Struct<uint16_t, uint16_t, int16_t, int16_t, int16_t, int32_t, int16_t>;
using Run = sdbus::Struct<int32_t, int32_t, int32_t, int32_t, int32_t, int32_t>;

// These must spell the fields of Tuning and Run in order: q is uint16_t, n int16_t, i int32_t. A
// field added to one of the structs has to be added here too, or the registered signature and the
// message content differ.
const char* kTuningSignature = "(qqnnnin)";
const char* kRunsSignature = "a(iiiiii)";

// The D-Bus type of an argument kind of the dispatch table.
std::string SignatureOf(char kind) {
  // A lower-case kind is read from the call, an upper-case one is written to the reply, and both
  // map to the same bus type. The kind o is an array, since D-Bus has no null: an empty array
  // stands for no record. An unknown kind adds nothing to a signature.
  switch (kind) {
    case 's':
    case 'S': return "s";
    case 'n':
    case 'N': return "n";
    case 'l':
    case 'L': return "i";
    case 't':
    case 'T': return kTuningSignature;
    case 'o': return std::string("a") + kTuningSignature;
    case 'r':
    case 'R': return kRunsSignature;
    default: return "";
  }
}

bool IsOut(char kind) { return kind >= 'A' && kind <= 'Z'; }

// Splits at white space. InterfaceXml and Register index the result by the position of the kind
// letter, so the table needs one name for each letter; neither checks it.
std::vector<std::string> Words(const char* text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// The indexes follow the order of the Tuning struct, which is the order on the wire; ToBus must
// list the same fields in the same order.
TUNING FromBus(const Tuning& t) {
  TUNING out{};
  out.InLanguage = t.get<0>();
  out.OutLanguage = t.get<1>();
  out.AutoLanguage = t.get<2>();
  out.Interactive = t.get<3>();
  out.MultiLex = t.get<4>();
  out.cbSize = t.get<5>();
  out.MenuLanguage = t.get<6>();
  return out;
}

Tuning ToBus(const TUNING& t) {
  return Tuning(t.InLanguage, t.OutLanguage, t.AutoLanguage, t.Interactive, t.MultiLex, t.cbSize, t.MenuLanguage);
}

// Throws instead of returning a status, so it belongs in a bus handler, where sdbus-c++ turns an
// sdbus::Error into the error reply of the call.
std::u16string FromUtf8(const std::string& text) {
  std::u16string out;
  if (!Utf8ToUtf16(text, out)) throw sdbus::Error(ErrorName(Status::kInvalidArgument), "the text is not UTF-8");
  return out;
}

[[noreturn]] void Fail(Status s, const std::string& what) { throw sdbus::Error(ErrorName(s), what); }

// The language ids of a pair such as "DERU".
std::optional<std::pair<uint16_t, uint16_t>> PairIds(const std::string& pair) {
  // Zero marks an unknown language; PairIds tests for it below.
  auto id = [](const std::string& l) -> uint16_t {
    if (l == "EN") return 1033;
    if (l == "DE") return 1031;
    if (l == "FR") return 1036;
    if (l == "RU") return 1049;
    return 0;
  };
  if (pair.size() != 4) return std::nullopt;
  std::string up = pair;
  // Only ASCII letters are raised, whatever the locale, so "deru" is taken like "DERU".
  for (char& c : up)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  const uint16_t in = id(up.substr(0, 2)), out = id(up.substr(2, 2));
  // Exactly one side must be Russian. "DERU" gives 1031 and 1049 and passes; "DEEN" has Russian on
  // neither side and "RURU" on both, so the two comparisons are equal and the pair is refused.
  if (in == 0 || out == 0 || (in == 1049) == (out == 1049)) return std::nullopt;
  return std::make_pair(in, out);
}

}  // namespace

std::string ErrorName(Status status) {
  switch (status) {
    case Status::kOk: return "org.ketrel.Translator.Error.None";
    case Status::kFail: return "org.ketrel.Translator.Error.Failed";
    case Status::kInvalidHandle: return "org.ketrel.Translator.Error.InvalidHandle";
    case Status::kInvalidArgument: return "org.ketrel.Translator.Error.InvalidArgument";
    case Status::kTooLong: return "org.ketrel.Translator.Error.TooLong";
    case Status::kNoEngine: return "org.ketrel.Translator.Error.NoEngine";
    case Status::kNeedsScreen: return "org.ketrel.Translator.Error.NeedsScreen";
  }
  // Reached only by a value that is none of the enumerators; it is reported as a plain failure.
  return "org.ketrel.Translator.Error.Failed";
}

namespace {

// What each method and argument means, one line each, written into the
// installed interface description: a program that calls the service reads
// there what to send. The arguments are in the methods' order.
struct MethodNote {
  const char* method;
  const char* what;
  // Seven places, as many as TranslatePara fills. Places a note leaves out are null, and
  // WriteMethod writes an empty explanation for them.
  std::array<const char*, 7> arguments;
};

constexpr const char kTuningNote[] =
    "the settings record (InLanguage, OutLanguage: language ids 1033 English, 1031 German, 1036 French, "
    "1049 Russian; AutoLanguage; Interactive, which must be 0 on the bus; MultiLex; cbSize; MenuLanguage)";
constexpr const char kPairs[] = "the direction: ENRU, RUEN, DERU, RUDE, FRRU or RUFR";

constexpr MethodNote kFactoryNotes[] = {
    {"Create", "makes a translator object of the caller's own; it goes when the caller releases it or leaves the bus",
     {"the new object's path (/org/ketrel/Translator/N), whose interface is org.ketrel.Translator"}},
    {"Release", "removes a translator object the caller made", {"the object's path, as Create gave it"}},
    {"Translate", "translates one paragraph in one call, on a translator the service keeps for these calls",
     {kPairs, "the paragraph, UTF-8", "its translation, UTF-8"}},
    {"GetDispatchIds", "the dispatch id of each method of org.ketrel.Translator",
     {"method name to dispatch id, as the annotation org.ketrel.Translator.DispatchId of each method says"}},
};

// Looked up by method name, so the order of the entries does not matter to the lookup. The order
// inside an entry does: the texts are matched to the arguments by position.
constexpr MethodNote kTranslatorNotes[] = {
    {"InitProjects", "lists the project files (*.pro) of a folder and opens the project last used",
     {"the folder of the project files", "how many projects it holds"}},
    {"OpenProject", "opens a listed project: its direction, settings and dictionaries",
     {"the project's index in the list, from 0"}},
    {"CloseProject", "closes the open project", {}},
    {"AddProject", "makes a project file the translator's settings; its non-translatable words lie beside it as NAME.not",
     {"the project file", "its description in English", "its description in Russian"}},
    {"GetProjectName", "the descriptions of the open project", {"in English", "in Russian"}},
    {"BeginTranslate", "starts a run of translations (a page, a document); TranslatePara calls follow",
     {"the settings record, or an empty array to keep the current settings",
      "the engine's output coding: 1 text, 6 HTML (characters the code page lacks come as references, decoded in the "
      "reply)"}},
    {"EndTranslate", "ends the run of translations", {}},
    {"TranslatePara", "translates one paragraph with its formatting runs",
     {"the translation, UTF-8",
      "the paragraph, UTF-8",
      "the runs placed in the translation, in the order given (offset and length in characters of the translation)",
      "the paragraph's runs (offset, length in characters; status, number, parent, child as the caller keeps them); "
      "the first spans the paragraph",
      "the text's style: 10 for a paragraph of a page, as the page translator sends; 0 plain text",
      "not used (the text on the bus is UTF-8); any value", "not used; any value"}},
    {"GetTuning", "the current settings", {kTuningNote}},
    {"SetTuning", "sets the direction and switches, and loads the direction's dictionaries again", {kTuningNote}},
    {"RunWordBuilder", "opens the word builder: not on the bus, which answers org.ketrel.Translator.Error.NeedsScreen",
     {"the user dictionary", "the word", "the builder's mode"}},
    {"AddWordToNot", "adds a word to the non-translatable words", {"the word"}},
    {"GetNotFile", "the file of the non-translatable words", {"its path"}},
    {"RemoveAllNot", "empties the non-translatable words", {}},
    {"InsertDictionary", "puts a user dictionary into the chain of the current direction",
     {"the dictionary file", "its place in the chain, from 0"}},
    {"RemoveDictionary", "takes a user dictionary out of the chain", {"the dictionary file"}},
    {"GetFirstDictionary", "the first dictionary of the chain",
     {"its handle for GetDictionaryPath, 0 when the chain is empty"}},
    {"GetNextDictionary", "the next dictionary of the chain", {"its handle, 0 after the last"}},
    {"GetDictionaryPath", "the file of a dictionary of the chain",
     {"its path", "the handle from GetFirstDictionary or GetNextDictionary"}},
    {"GetDictionaryName", "the description in a dictionary file's header",
     {"the dictionary file", "its description"}},
    {"SetDictionaryName", "writes the description into a dictionary file's header",
     {"the dictionary file", "the new description"}},
    {"SelectGroup", "selects a direction's dictionary set and empties it", {kPairs}},
    {"IsRuAnsiAlpha", "whether a Windows-1251 byte is a Russian letter",
     {"the byte, 0 to 255", "non-zero when it is a Russian letter"}},
    {"GetTuningEx", "the current settings, with MenuLanguage: 1049 Russian messages, 1033 English", {kTuningNote}},
    {"SetTuningEx", "as SetTuning, and MenuLanguage chooses the language of messages (1049 Russian, else English)",
     {kTuningNote}},
    {"BeginTranslateEx", "as BeginTranslate, the settings set as by SetTuningEx",
     {"the settings record, or an empty array to keep the current settings",
      "the engine's output coding, as for BeginTranslate"}},
};

// Returns null when no note has the name; WriteMethod then still writes the method, with an empty
// explanation.
const MethodNote* NoteOf(const MethodNote* notes, std::size_t n, const char* method) {
  for (std::size_t i = 0; i < n; ++i)
    if (std::strcmp(notes[i].method, method) == 0) return &notes[i];
  return nullptr;
}

// "<!-- text -->" on one line, indented; a "--" would end the comment early.
void Comment(std::ostringstream& x, const char* indent, const std::string& text) {
  std::string safe = text;
  // The search starts again from the front after each change, because a replacement can leave a
  // new pair with the dash that follows: "a---b" becomes "a- --b" and then "a- - -b".
  for (std::size_t at; (at = safe.find("--")) != std::string::npos;) safe.replace(at, 2, "- -");
  x << indent << "<!-- " << safe << " -->\n";
}

struct XmlArgument {
  std::string name, type;
  bool out;
};

void WriteMethod(std::ostringstream& x, const MethodNote* note, const char* name, int dispatchId,
                 const std::vector<XmlArgument>& arguments) {
  Comment(x, "  ", std::string(name) + ": " + (note != nullptr ? note->what : ""));
  x << "  <method name=\"" << name << "\">\n";
  // The factory's methods pass 0 and get no annotation; they are not in the dispatch table.
  if (dispatchId > 0) x << "   <annotation name=\"" << kDispatchAnnotation << "\" value=\"" << dispatchId << "\"/>\n";
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const char* what = note != nullptr && i < note->arguments.size() ? note->arguments[i] : nullptr;
    Comment(x, "   ", arguments[i].name + ": " + (what != nullptr ? what : ""));
    x << "   <arg name=\"" << arguments[i].name << "\" type=\"" << arguments[i].type << "\" direction=\""
      << (arguments[i].out ? "out" : "in") << "\"/>\n";
  }
  x << "  </method>\n";
}

}  // namespace

// Builds the text from the tables alone, so it needs neither a bus connection nor an engine.
std::string InterfaceXml() {
  std::ostringstream x;
  x << "<!DOCTYPE node PUBLIC \"-//freedesktop//DTD D-BUS Object Introspection 1.0//EN\"\n"
       " \"http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd\">\n"
       "<!-- The translator on the session bus: the service org.ketrel.Translator (ketrel-translatord),\n"
       "     object /org/ketrel/Translator. Text is UTF-8. Errors are org.ketrel.Translator.Error.*:\n"
       "     Failed, InvalidHandle, InvalidArgument, TooLong, NoEngine, NeedsScreen. -->\n"
       "<node>\n";
  Comment(x, " ", std::string(kFactoryInterface) + ": the object /org/ketrel/Translator, which makes translators");
  x << " <interface name=\"" << kFactoryInterface << "\">\n";
  const std::size_t factoryCount = std::size(kFactoryNotes);
  // The factory's signatures are written out by hand here and again in the constructor's
  // registerMethod calls; a change to one must be made in the other.
  WriteMethod(x, NoteOf(kFactoryNotes, factoryCount, "Create"), "Create", 0, {{"translator", "o", true}});
  WriteMethod(x, NoteOf(kFactoryNotes, factoryCount, "Release"), "Release", 0, {{"translator", "o", false}});
  WriteMethod(x, NoteOf(kFactoryNotes, factoryCount, "Translate"), "Translate", 0,
              {{"pair", "s", false}, {"text", "s", false}, {"translation", "s", true}});
  WriteMethod(x, NoteOf(kFactoryNotes, factoryCount, "GetDispatchIds"), "GetDispatchIds", 0, {{"ids", "a{si}", true}});
  x << " </interface>\n";
  Comment(x, " ", std::string(kTranslatorInterface) + ": a translator object, /org/ketrel/Translator/N");
  x << " <interface name=\"" << kTranslatorInterface << "\">\n";
  for (const DispatchMethod& m : DispatchTable()) {
    const std::vector<std::string> names = Words(m.argumentNames);
    const std::string kinds = m.arguments;
    std::vector<XmlArgument> arguments;
    // Signature and direction come from the same two helpers that Register uses, so the printed
    // description and the registered methods agree.
    for (std::size_t i = 0; i < kinds.size(); ++i) arguments.push_back({names[i], SignatureOf(kinds[i]), IsOut(kinds[i])});
    WriteMethod(x, NoteOf(kTranslatorNotes, std::size(kTranslatorNotes), m.name), m.name, m.id, arguments);
  }
  x << " </interface>\n</node>\n";
  return x.str();
}

struct TranslatorService::TranslatorObject {
  std::string path;
  // The unique bus name of the client that called Create. Release compares it with its caller, and
  // ReleaseAllOf finds a departed client's objects by it.
  std::string owner;
  Worker* worker = nullptr;
  std::unique_ptr<Translator> translator;  // made, used and deleted on the worker's thread
  // Made and deleted on the worker's thread, after the last answer to a
  // call on it: an answer is checked against the registration's signatures
  // when it is sent.
  std::unique_ptr<sdbus::IObject> object;
  bool released = false;  // under the service's mutex: no call is handed on any more
  // The settings and coding to give back to the engine when another object was served on the
  // thread in between. Serve refreshes them after calls that change them.
  TUNING tuning{};
  short coding = F_C_ANSI;
};

// An engine thread of the pool. Its tasks and flags are under the
// service's mutex; the rest only its own thread touches.
struct TranslatorService::Worker {
  std::thread thread;
  // First in, first out: calls on one object are answered in the order they were read, and the
  // task that deletes the object runs after them.
  std::deque<Task> tasks;
  std::condition_variable wake;
  bool waiting = false;  // asleep on `wake`
  bool polling = false;  // asleep on the bus
  std::size_t clients = 0;  // objects made on it and not released
  // The object whose settings the thread's engine holds now.
  const TranslatorObject* lastServed = nullptr;
  // The translator of the factory's one-call Translate on this thread.
  std::unique_ptr<TranslatorObject> shared;
};

std::size_t DefaultWorkerCount() { return static_cast<std::size_t>(platform::AvailableCores()); }

namespace {

// Answers a call with the error, from any thread; a client gone meanwhile
// is not answered.
void Answer(const sdbus::MethodCall& call, const sdbus::Error& error) {
  try {
    call.createErrorReply(error).send();
  } catch (const sdbus::Error&) {
  }
}

// The engine thread running now, if it is one of the pool's.
thread_local void* tCurrentWorker = nullptr;

// A second of calls from one client alone before the bus waits while its
// calls are served: a client that joins waits at most one call for its first.
constexpr std::chrono::seconds kOneClientAfter{1};

// The bus library gives its poll timeout as an absolute time on the monotonic clock in
// microseconds, so Lead needs the same clock and unit to work out how long to wait. 2 s and 500000
// ns give 2000500.
std::uint64_t MonotonicMicroseconds() {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000u;
}

}  // namespace

TranslatorService::TranslatorService(sdbus::IConnection& connection, std::size_t workers)
    : connection_(connection), callerChanged_(std::chrono::steady_clock::now()) {
  if (wakeFd_ < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
  const std::size_t count = workers > 0 ? workers : DefaultWorkerCount();
  // The vector is filled completely before the first thread starts, because running threads walk
  // through it.
  for (std::size_t i = 0; i < count; ++i) workers_.push_back(std::make_unique<Worker>());
  for (auto& w : workers_) {
    // The constructor waits until the thread has set up its engines, so they start one after
    // another, and the promise, which the thread holds by reference, is still there when it is
    // set.
    std::promise<void> started;
    std::future<void> ready = started.get_future();
    Worker* self = w.get();
    w->thread = std::thread([this, self, &started] {
      tCurrentWorker = self;
      // The engines of this thread, for its translators alone.
      TranslatorThread engines;
      started.set_value();
      Work(*self);
      // The shared translator goes here, while the thread's engines still exist; they are a local
      // of this function and are destroyed when it returns.
      if (self->shared) self->shared->translator.reset();
      self->shared.reset();
    });
    ready.wait();
  }

  factory_ = sdbus::createObject(connection_, kFactoryPath);
  // The handler only chooses a thread and queues the work. The reply is sent from MakeObject, once
  // the translator exists.
  factory_->registerMethod(kFactoryInterface, "Create", "", {}, "o", {"translator"}, [this](sdbus::MethodCall call) {
    CheckCaller(call);
    std::string owner = call.getSender();
    std::lock_guard lock(mutex_);
    // The least busy thread; of those, the one reading the bus, which then
    // serves the call without waking another.
    Worker* w = static_cast<Worker*>(tCurrentWorker);
    // A handler may run on a thread outside the pool, where there is no current worker; the first
    // one is then the starting point.
    if (w == nullptr) w = workers_.front().get();
    // The strict comparison keeps the starting thread on a tie. With 2 clients on the reading
    // thread and 1 on each of two others, the first of those two is taken.
    for (auto& candidate : workers_)
      if (candidate->clients < w->clients) w = candidate.get();
    // Counted at once, under the lock, so that a second Create read before this one is finished
    // sees the thread as busier. MakeObject takes the count back when it fails.
    ++w->clients;
    PostLocked(*w, [this, w, call, owner = std::move(owner)] { MakeObject(*w, call, owner); });
  });
  factory_->registerMethod(kFactoryInterface, "Release", "o", {"translator"}, "", {}, [this](sdbus::MethodCall call) {
    CheckCaller(call);
    sdbus::ObjectPath path;
    call >> path;
    // Throws for an unknown path or another client's object, and the success reply below is then
    // not sent.
    Release(path, call.getSender());
    call.createReply().send();
  });
  factory_->registerMethod(kFactoryInterface, "Translate", "ss", {"pair", "text"}, "s", {"translation"},
                           [this](sdbus::MethodCall call) {
                             CheckCaller(call);
                             Translate(std::move(call));
                           });
  factory_->registerMethod(kFactoryInterface, "GetDispatchIds", "", {}, "a{si}", {"ids"},
                           [this](sdbus::MethodCall call) {
                             CheckCaller(call);
                             std::map<std::string, int32_t> ids;
                             for (const DispatchMethod& m : DispatchTable()) ids[m.name] = m.id;
                             auto reply = call.createReply();
                             reply << ids;
                             reply.send();
                           });
  factory_->finishRegistration();

  // A client that leaves the bus leaves its translators behind: they go.
  ownerWatch_ = connection_.addMatch(
      "type='signal',sender='org.freedesktop.DBus',interface='org.freedesktop.DBus',member='NameOwnerChanged'",
      [this](sdbus::Message& msg) {
        // The three strings are the name, its old owner and its new one. An empty new owner means
        // the name is gone, and a leading colon marks a connection's unique name, so a program
        // that merely gives up a well-known name keeps its translators.
        std::string name, oldOwner, newOwner;
        msg >> name >> oldOwner >> newOwner;
        if (newOwner.empty() && !name.empty() && name[0] == ':') ReleaseAllOf(name);
      });
}

// Every handler calls this first. It notes who is calling, for OneClient, and looks up the
// caller's user id. The entry in callerUids_ also tells MakeObject that the client is still on the
// bus; ReleaseAllOf removes it.
void TranslatorService::CheckCaller(sdbus::MethodCall& call) {
  const std::string sender = call.getSender();
  {
    std::lock_guard lock(mutex_);
    // The time moves only when the sender differs from the one before, so two clients calling in
    // turn keep resetting it and neither counts as alone.
    if (sender != lastCaller_) {
      lastCaller_ = sender;
      callerChanged_ = std::chrono::steady_clock::now();
    }
    auto it = callerUids_.find(sender);
    if (it != callerUids_.end()) {
      if (it->second == ::getuid()) return;
      throw sdbus::Error("org.freedesktop.DBus.Error.AccessDenied", "the translator serves its own user's programs only");
    }
  }
  // Asking the bus is a call of its own to the bus daemon: once per client.
  const uid_t uid = call.getCredsUid();
  {
    std::lock_guard lock(mutex_);
    // Stored before the test below, so that a refused client's next call is refused from the table
    // without asking the bus again.
    callerUids_[sender] = uid;
  }
  // The service is the user's own: a call from another user's program (a bus
  // that lets other users in) is refused before anything else is read.
  if (uid != ::getuid())
    throw sdbus::Error("org.freedesktop.DBus.Error.AccessDenied", "the translator serves its own user's programs only");
}

// The caller holds the mutex. If the sender last changed at 5.0 s, this is false at 5.4 s and true
// from 6.0 s on; it is also false for the first second after construction.
bool TranslatorService::OneClient(std::chrono::steady_clock::time_point now) const {
  return now - callerChanged_ >= kOneClientAfter;
}

// The caller holds the mutex. The task is queued first and the thread woken after, by the means
// that fits how it sleeps.
void TranslatorService::PostLocked(Worker& w, Task task) {
  w.tasks.push_back(std::move(task));
  // A thread posting to itself is awake and finds the task when it is back in Work.
  if (&w == tCurrentWorker) return;
  // A thread asleep on its condition variable is notified, while one inside poll can be woken only
  // through a descriptor. One that is doing neither is busy and looks at its queue before it
  // sleeps.
  if (w.waiting) {
    w.wake.notify_one();
  } else if (w.polling) {
    const std::uint64_t one = 1;
    (void)!::write(wakeFd_, &one, sizeof one);
  }
  // Only the thread reading the bus leaves this mark. Lead takes it after the pending messages to
  // see whether the calls were served elsewhere.
  if (leader_ != nullptr && leader_ == tCurrentWorker) handed_ = &w;
}

// The caller holds the mutex. One idle thread is woken to become leader. If none is idle, the bus
// stays unread until some thread has emptied its queue and finds leader_ null in Work.
void TranslatorService::HandBusOn(Worker& self) {
  leader_ = nullptr;
  for (auto& w : workers_) {
    if (w.get() != &self && w->waiting && w->tasks.empty()) {
      w->wake.notify_one();
      return;
    }
  }
}

// Blocks the calling thread, which does no bus work itself, until Lead reports the end. Lead
// stores its exception together with busGone_, so the end comes to the caller as that exception.
void TranslatorService::ServeBus() {
  std::unique_lock lock(mutex_);
  // Until this is set no thread takes the bus, so calls wait unread while the service is being put
  // together.
  serving_ = true;
  // Any thread may take the bus now: one that waits is woken.
  for (auto& w : workers_)
    if (w->waiting) {
      w->wake.notify_one();
      break;
    }
  ended_.wait(lock, [this] { return busGone_; });
  if (busError_) std::rethrow_exception(busError_);
}

void TranslatorService::Work(Worker& self) {
  std::unique_lock lock(mutex_);
  for (;;) {
    // The queue is looked at before quit_, so a closing service still answers what was queued and
    // runs the tasks that delete the objects.
    if (!self.tasks.empty()) {
      // Moved out and run without the lock: tasks such as MakeObject and AfterAnswer take the
      // mutex themselves and would block on it, and other threads must be able to post meanwhile.
      Task task = std::move(self.tasks.front());
      self.tasks.pop_front();
      lock.unlock();
      try {
        task();
      } catch (const std::exception&) {
        // A call whose answer could not be sent (its client gone) ends
        // there; the thread serves on.
      }
      // Drops what the task captured, perhaps the last reference to a translator or a message,
      // before the lock is taken again.
      task = nullptr;
      lock.lock();
      continue;
    }
    if (quit_) break;
    // leader_ is already this thread when Lead returned to let it run its own tasks without giving
    // up the bus, or when another leader named it.
    if (serving_ && !busGone_ && (leader_ == nullptr || leader_ == &self)) {
      leader_ = &self;
      lock.unlock();
      Lead(self);
      lock.lock();
      continue;
    }
    self.waiting = true;
    // Waits without a condition of its own: whatever woke it, even nothing at all, the loop looks
    // at queue, quit_ and leader_ again before it sleeps once more.
    self.wake.wait(lock);
    self.waiting = false;
  }
}

// Runs without the lock on the thread named by leader_. It returns when this thread has tasks,
// when the role goes elsewhere, on quit_ or when the bus fails; Work decides what comes next.
void TranslatorService::Lead(Worker& self) {
  try {
    for (;;) {
      // Handlers run inside this call, on this thread. It is repeated until nothing is pending,
      // since messages already read into the connection's queue would not make the descriptor
      // readable for poll.
      while (connection_.processPendingRequest()) {
      }
      {
        std::lock_guard lock(mutex_);
        // Taken and cleared in one step, so a mark from this round cannot influence a later one.
        Worker* handed = std::exchange(handed_, nullptr);
        if (quit_) {
          leader_ = nullptr;
          return;
        }
        const bool alone = OneClient(std::chrono::steady_clock::now());
        if (!self.tasks.empty()) {
          // Calls of its own to answer: the bus goes to an idle thread
          // unless one client alone is calling, whose next call comes after
          // this answer, to this thread again.
          if (!alone) HandBusOn(self);
          return;
        }
        if (handed != nullptr && alone) {
          // The one client's calls are served there: that thread reads the
          // bus after its answer.
          leader_ = handed;
          return;
        }
        // From here an answer sent on another thread wakes this one.
        self.polling = true;
      }
      // Asked for after polling is set. An answer queued before that already shows in these
      // events, and one queued after it makes AfterAnswer write to wakeFd_, so no unsent answer is
      // overlooked.
      const sdbus::IConnection::PollData data = connection_.getEventLoopPollData();
      pollfd fds[2] = {{data.fd, static_cast<short>(data.events), 0}, {wakeFd_, POLLIN, 0}};
      int ms = 1000;
      if (data.timeout_usec != UINT64_MAX) {
        const std::uint64_t now = MonotonicMicroseconds();
        // The timeout is a point in time, not a length. One already past gives 0 and poll returns
        // at once; the test also keeps the unsigned subtraction from wrapping.
        const std::uint64_t wait = data.timeout_usec > now ? data.timeout_usec - now : 0;
        // Rounded up, so that poll does not return just before the deadline and spin: 1500
        // microseconds give 2 ms. The cap makes 5 seconds into 1000 ms.
        ms = static_cast<int>(std::min<std::uint64_t>((wait + 999) / 1000, 1000));
      }
      const int polled = ::poll(fds, 2, ms);
      // Kept at once, because locking and unlocking the mutex may change errno before it is
      // tested.
      const int pollError = errno;
      {
        std::lock_guard lock(mutex_);
        self.polling = false;
      }
      // An interrupted poll just goes round again; revents were set to 0 above, so nothing is read
      // by mistake. Other failures end the service through the handler below.
      if (polled < 0 && pollError != EINTR) throw std::system_error(pollError, std::generic_category(), "poll");
      // The counter is read so that the next poll does not return at once for a wake already seen.
      if (fds[1].revents & POLLIN) {
        std::uint64_t count = 0;
        (void)!::read(wakeFd_, &count, sizeof count);
      }
    }
  } catch (...) {
    // The bus went away: the service ends with it.
    std::lock_guard lock(mutex_);
    // The exception may have come between setting polling and clearing it.
    self.polling = false;
    // Carried over to ServeBus, which throws it again on its own thread.
    busError_ = std::current_exception();
    busGone_ = true;
    leader_ = nullptr;
    handed_ = nullptr;
    for (auto& w : workers_) w->wake.notify_one();
    ended_.notify_all();
  }
}

void TranslatorService::AfterAnswer() {
  // An answer the socket did not take at once stays queued on the
  // connection: the thread polling the bus must wait for it to be writable.
  std::lock_guard lock(mutex_);
  // No wake is needed on the leader's own thread or while the leader is not yet polling: in both
  // cases it asks for fresh poll data before it sleeps.
  if (leader_ != nullptr && leader_ != tCurrentWorker && leader_->polling) {
    const std::uint64_t one = 1;
    (void)!::write(wakeFd_, &one, sizeof one);
  }
}

TranslatorService::~TranslatorService() {
  {
    std::lock_guard lock(mutex_);
    // Translators may be deleted only on their own threads, so each is queued there rather than
    // destroyed here.
    for (auto& entry : objects_) DropLocked(std::move(entry.second));
    objects_.clear();
    // Each thread ends after what was handed to it, and lets its engines go.
    quit_ = true;
    // The notification reaches the idle threads and the write below the one that may be in poll.
    for (auto& w : workers_) w->wake.notify_one();
    const std::uint64_t one = 1;
    (void)!::write(wakeFd_, &one, sizeof one);
  }
  // The lock is released by now: the threads need it to empty their queues and leave.
  for (auto& w : workers_) w->thread.join();
  // Last: the threads may have been answering one-call translations.
  factory_.reset();
  ::close(wakeFd_);
}

std::size_t TranslatorService::objectCount() const {
  std::lock_guard lock(mutex_);
  return objects_.size();
}

// The caller holds the mutex and takes the object out of objects_. The queued task holds a
// reference, which keeps the object alive until its thread gets to it.
void TranslatorService::DropLocked(ObjectPtr o) {
  o->released = true;
  Worker* w = o->worker;
  --w->clients;
  // After the calls handed to the thread before, which still answer
  // through the object's registration: the translator and the object go
  // with the last of them.
  PostLocked(*w, [w, o] {
    // Without this a later object placed at the same address would pass for the one last served,
    // and its settings would not be loaded.
    if (w->lastServed == o.get()) w->lastServed = nullptr;
    o->translator.reset();
    o->object.reset();
  });
}

// Runs as a task on the thread that will own the translator. Each way out without an object gives
// back the count Create added to the thread's clients.
void TranslatorService::MakeObject(Worker& w, sdbus::MethodCall call, const std::string& owner) {
  auto o = std::make_shared<TranslatorObject>();
  o->worker = &w;
  Status why = Status::kOk;
  try {
    o->translator = Translator::Create(&why);
    // The engine's initial settings are kept from the start, since the first call through Serve
    // puts them back into the engine.
    if (o->translator) o->translator->GetTuningEx(&o->tuning);
  } catch (const std::exception&) {
    o->translator.reset();
    why = Status::kFail;
  }
  if (!o->translator) {
    {
      std::lock_guard lock(mutex_);
      --w.clients;
    }
    Answer(call, sdbus::Error(ErrorName(why), "the translation engine cannot start (are the dictionaries set up?)"));
    AfterAnswer();
    return;
  }
  o->owner = owner;
  {
    std::lock_guard lock(mutex_);
    // The counter only goes up, so the path of a released translator is not given to a new one.
    o->path = std::string(kFactoryPath) + "/" + std::to_string(next_++);
  }
  try {
    Register(o);
  } catch (const sdbus::Error& e) {
    {
      std::lock_guard lock(mutex_);
      --w.clients;
    }
    o->translator.reset();
    Answer(call, e);
    AfterAnswer();
    return;
  }
  bool gone = false;
  {
    // Test and insertion share one lock with ReleaseAllOf. A client's departure has either removed
    // its entry already, and is seen here, or comes later and finds the object in the map.
    std::lock_guard lock(mutex_);
    // A client that left while its translator was being made has none.
    gone = callerUids_.find(owner) == callerUids_.end();
    if (gone)
      --w.clients;
    else
      objects_[o->path] = o;
  }
  if (gone) {
    o->object.reset();
    o->translator.reset();
    return;
  }
  // Sent only after the object is in the map, so a client that calls Release as soon as it has the
  // path finds it there.
  auto reply = call.createReply();
  reply << sdbus::ObjectPath(o->path);
  reply.send();
  AfterAnswer();
}

void TranslatorService::Register(const ObjectPtr& o) {
  o->object = sdbus::createObject(connection_, o->path);
  for (const DispatchMethod& m : DispatchTable()) {
    std::string in, out;
    std::vector<std::string> inNames, outNames;
    const std::vector<std::string> names = Words(m.argumentNames);
    const std::string kinds = m.arguments;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      // The table mixes inputs and outputs in one list, while D-Bus wants them apart. The kinds
      // "sL", for example, give the input signature "s" and the output signature "i", each with
      // its own name.
      if (IsOut(kinds[i])) {
        out += SignatureOf(kinds[i]);
        outNames.push_back(names[i]);
      } else {
        in += SignatureOf(kinds[i]);
        inNames.push_back(names[i]);
      }
    }
    const int id = m.id;
    // The registration holds no reference of its own: it goes with the
    // object it belongs to.
    std::weak_ptr<TranslatorObject> weak = o;
    o->object->registerMethod(kTranslatorInterface, m.name, in, inNames, out, outNames,
                              [this, weak, id](sdbus::MethodCall call) {
                                CheckCaller(call);
                                if (ObjectPtr self = weak.lock()) Serve(self, id, call);
                              });
  }
  o->object->finishRegistration();
}

// Runs on the thread reading the bus. Reading and checking happen here, where a thrown
// sdbus::Error becomes the reply; the engine work is queued for the object's thread.
void TranslatorService::Serve(const ObjectPtr& object, int id, sdbus::MethodCall& call) {
  // Ids count from 1, so id 1 is the table's first entry. This holds only while the table is in id
  // order without gaps.
  const DispatchMethod& m = DispatchTable()[static_cast<std::size_t>(id - 1)];
  const std::string_view kinds = m.arguments;
  // The arguments from the message, in the table's order.
  auto args = std::make_shared<std::vector<Variant>>(kinds.size());
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    switch (kinds[i]) {
      case 's': {
        std::string s;
        call >> s;
        (*args)[i] = Variant::Text(FromUtf8(s));
        break;
      }
      case 'n': {
        int16_t v;
        call >> v;
        (*args)[i] = Variant::Short(v);
        break;
      }
      case 'l': {
        int32_t v;
        call >> v;
        (*args)[i] = Variant::Long(v);
        break;
      }
      case 't': {
        Tuning t;
        call >> t;
        (*args)[i] = Variant::Tuning(FromBus(t));
        break;
      }
      case 'o': {
        std::vector<Tuning> t;
        call >> t;
        if (t.size() > 1) Fail(Status::kInvalidArgument, "at most one tuning record");
        // With an empty array the Variant stays as it was made, which is how a call says that the
        // current settings are kept.
        if (!t.empty()) (*args)[i] = Variant::Tuning(FromBus(t[0]));
        break;
      }
      case 'r': {
        std::vector<Run> runs;
        call >> runs;
        // Refused before the runs are converted and handed to the engine.
        if (runs.size() > static_cast<std::size_t>(kMaxRunCount)) Fail(Status::kTooLong, "too many runs");
        std::vector<TEXTFORMAT_C> r;
        r.reserve(runs.size());
        for (const Run& x : runs) r.push_back({x.get<0>(), x.get<1>(), x.get<2>(), x.get<3>(), x.get<4>(), x.get<5>()});
        (*args)[i] = Variant::Runs(std::move(r));
        break;
      }
      // Upper-case kinds are not in the message; their places stay empty for Invoke to fill.
      default:
        break;
    }
  }
  // What needs a screen is refused before the engine sees it.
  if (id == 11) Fail(Status::kNeedsScreen, "the word builder needs a screen");
  for (const Variant& a : *args)
    if (a.kind == Variant::Kind::kTuning && a.tuning.Interactive != 0)
      Fail(Status::kNeedsScreen, "the interactive mode needs a screen");

  Worker* w = object->worker;
  // The test of released and the posting share one lock. A release either came before, and the
  // call is refused, or comes after, and its deleting task queues behind this call.
  std::lock_guard lock(mutex_);
  // Released, its object still on the bus until its thread lets it go.
  if (object->released) Fail(Status::kInvalidHandle, "no such translator");
  PostLocked(*w, [this, w, o = object, id, args, call]() {
    Status status = Status::kOk;
    try {
      // The object's settings are loaded only when another one was served last. For calls on A, A,
      // B, A that is at the first, third and fourth; the second goes straight on with the state
      // the first left.
      if (w->lastServed != o.get()) {
        o->translator->SetTuningEx(&o->tuning);
        o->translator->BeginTranslate(nullptr, o->coding);
      }
      w->lastServed = o.get();
      status = Invoke(*o->translator, id, *args);
      if (status == Status::kOk) {
        // The object's own settings, put back when another object ran.
        if (id == 6 || id == 26) o->coding = (*args)[1].s;
        // Read back from the engine instead of copied from the arguments, so that what is restored
        // later is what the engine really took.
        if (id == 6 || id == 10 || id == 25 || id == 26 || id == 2) o->translator->GetTuningEx(&o->tuning);
      }
    } catch (const std::exception& e) {
      Answer(call, sdbus::Error(ErrorName(Status::kFail), e.what()));
      AfterAnswer();
      return;
    }
    const DispatchMethod& method = DispatchTable()[static_cast<std::size_t>(id - 1)];
    if (status != Status::kOk) {
      Answer(call, sdbus::Error(ErrorName(status), std::string(method.name) + " failed"));
      AfterAnswer();
      return;
    }
    const std::string_view out = method.arguments;
    try {
      auto reply = call.createReply();
      // Outputs go into the reply in table order, the order in which Register built the output
      // signature; inputs fall to the default.
      for (std::size_t i = 0; i < out.size(); ++i) {
        const Variant& a = (*args)[i];
        switch (out[i]) {
          case 'S': reply << Utf16ToUtf8(a.text); break;
          // The bus type follows from the C++ type streamed, so this cast and the next fix the n
          // and i that the signature promises.
          case 'N': reply << static_cast<int16_t>(a.s); break;
          case 'L': reply << static_cast<int32_t>(a.l); break;
          case 'T': reply << ToBus(a.tuning); break;
          case 'R': {
            std::vector<Run> runs;
            for (const TEXTFORMAT_C& r : a.runs) runs.emplace_back(r.offset, r.len, r.status, r.number, r.parent, r.child);
            reply << runs;
            break;
          }
          default:
            break;
        }
      }
      reply.send();
    } catch (const sdbus::Error&) {
      // The client is gone: nothing to answer.
    }
    AfterAnswer();
  });
}

void TranslatorService::Release(const std::string& path, const std::string& caller) {
  std::lock_guard lock(mutex_);
  auto it = objects_.find(path);
  if (it == objects_.end()) Fail(Status::kInvalidHandle, "no such translator");
  // Answered under the same error name as an unknown path; only the message differs.
  if (it->second->owner != caller) Fail(Status::kInvalidHandle, "the translator belongs to another client");
  // The pointer is taken out before the entry is erased, so that the object is still there for
  // DropLocked to mark and queue.
  ObjectPtr o = std::move(it->second);
  objects_.erase(it);
  DropLocked(std::move(o));
}

void TranslatorService::ReleaseAllOf(const std::string& owner) {
  std::lock_guard lock(mutex_);
  // With the entry gone, a Create of this client that is still queued finds in MakeObject that
  // there is nobody to make it for.
  callerUids_.erase(owner);
  for (auto it = objects_.begin(); it != objects_.end();) {
    if (it->second->owner != owner) {
      ++it;
      continue;
    }
    ObjectPtr o = std::move(it->second);
    // erase returns the following entry, so the walk goes on without touching the removed one.
    it = objects_.erase(it);
    DropLocked(std::move(o));
  }
}

// Reads and checks the call on the thread reading the bus, so that a bad pair or bad UTF-8 is
// answered at once, then queues the translation and leaves the reply to the task.
void TranslatorService::Translate(sdbus::MethodCall call) {
  std::string pair, text;
  call >> pair >> text;
  const auto ids = PairIds(pair);
  if (!ids) Fail(Status::kInvalidArgument, "a pair is one of ENRU DERU FRRU RUEN RUDE RUFR");
  auto in = std::make_shared<std::u16string>(FromUtf8(text));
  // Any thread serves it: the one reading the call, which keeps it.
  Worker* w = static_cast<Worker*>(tCurrentWorker);
  if (w == nullptr) w = workers_.front().get();
  const std::pair<uint16_t, uint16_t> languages = *ids;
  std::lock_guard lock(mutex_);
  PostLocked(*w, [this, w, in, languages, call]() {
    // An exception here would end the thread, and with it the service: it
    // becomes this call's error instead.
    try {
      // Made at the first such call on the thread. If that fails, shared stays empty and the next
      // call tries again.
      if (!w->shared) {
        auto o = std::make_unique<TranslatorObject>();
        o->worker = w;
        Status why = Status::kOk;
        o->translator = Translator::Create(&why);
        if (!o->translator) {
          Answer(call, sdbus::Error(ErrorName(why), "the translation engine cannot start (are the dictionaries set up?)"));
          AfterAnswer();
          return;
        }
        w->shared = std::move(o);
      }
      TranslatorObject& o = *w->shared;
      std::u16string out;
      // The current settings are fetched first, so that only direction and interactive mode are
      // replaced and the others stay. The direction is set for every call, since the one before
      // may have used another.
      o.translator->GetTuningEx(&o.tuning);
      o.tuning.InLanguage = languages.first;
      o.tuning.OutLanguage = languages.second;
      o.tuning.Interactive = 0;
      o.coding = F_C_ANSI;
      o.translator->SetTuningEx(&o.tuning);
      o.translator->BeginTranslate(nullptr, o.coding);
      // Marks the engine as holding the shared translator's settings, so that the next call on a
      // client's own object loads that object's again.
      w->lastServed = &o;
      std::vector<TEXTFORMAT_C> runs;
      // No formatting runs are given, and style 0 is plain text; the runs that come back are
      // dropped, as the reply carries only the text.
      const Status status = o.translator->TranslatePara(&out, *in, &runs, nullptr, 0, 0, 1251, 1251);
      if (status != Status::kOk) {
        Answer(call, sdbus::Error(ErrorName(status), "the translation failed"));
      } else {
        auto reply = call.createReply();
        reply << Utf16ToUtf8(out);
        reply.send();
      }
    } catch (const std::exception& e) {
      // Answer swallows only sdbus::Error. Another exception, from building the error itself,
      // stops here, so that AfterAnswer below still runs.
      try {
        Answer(call, sdbus::Error(ErrorName(Status::kFail), e.what()));
      } catch (const std::exception&) {
      }
    }
    AfterAnswer();
  });
}

}  // namespace ketrel
