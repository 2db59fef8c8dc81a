#include "automation/dbus/translator_service.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <system_error>
#include <cstring>
#include <exception>
#include <future>
#include <optional>
#include <sstream>
#include <thread>

#include "automation/dispatch.h"
#include "automation/translator.h"
#include "automation/utf16_text.h"
#include "platform/cpu_count.h"
#include "platform/host_loop.h"

namespace ketrel {

namespace {

using Tuning = sdbus::Struct<uint16_t, uint16_t, int16_t, int16_t, int16_t, int32_t, int16_t>;
using Run = sdbus::Struct<int32_t, int32_t, int32_t, int32_t, int32_t, int32_t>;

const char* kTuningSignature = "(qqnnnin)";
const char* kRunsSignature = "a(iiiiii)";

// The D-Bus type of an argument kind of the dispatch table.
std::string SignatureOf(char kind) {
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

std::vector<std::string> Words(const char* text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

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

std::u16string FromUtf8(const std::string& text) {
  std::u16string out;
  if (!Utf8ToUtf16(text, out)) throw sdbus::Error(ErrorName(Status::kInvalidArgument), "the text is not UTF-8");
  return out;
}

[[noreturn]] void Fail(Status s, const std::string& what) { throw sdbus::Error(ErrorName(s), what); }

// The service is the user's own: a call from another user's program (a bus
// that lets other users in) is refused before anything else is read.
void CheckCaller(sdbus::MethodCall& call) {
  if (call.getCredsUid() != ::getuid())
    throw sdbus::Error("org.freedesktop.DBus.Error.AccessDenied", "the translator serves its own user's programs only");
}

// The language ids of a pair such as "DERU".
std::optional<std::pair<uint16_t, uint16_t>> PairIds(const std::string& pair) {
  auto id = [](const std::string& l) -> uint16_t {
    if (l == "EN") return 1033;
    if (l == "DE") return 1031;
    if (l == "FR") return 1036;
    if (l == "RU") return 1049;
    return 0;
  };
  if (pair.size() != 4) return std::nullopt;
  std::string up = pair;
  for (char& c : up)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  const uint16_t in = id(up.substr(0, 2)), out = id(up.substr(2, 2));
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
  return "org.ketrel.Translator.Error.Failed";
}

namespace {

// What each method and argument means, one line each, written into the
// installed interface description: a program that calls the service reads
// there what to send. The arguments are in the methods' order.
struct MethodNote {
  const char* method;
  const char* what;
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

const MethodNote* NoteOf(const MethodNote* notes, std::size_t n, const char* method) {
  for (std::size_t i = 0; i < n; ++i)
    if (std::strcmp(notes[i].method, method) == 0) return &notes[i];
  return nullptr;
}

// "<!-- text -->" on one line, indented; a "--" would end the comment early.
void Comment(std::ostringstream& x, const char* indent, const std::string& text) {
  std::string safe = text;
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
    for (std::size_t i = 0; i < kinds.size(); ++i) arguments.push_back({names[i], SignatureOf(kinds[i]), IsOut(kinds[i])});
    WriteMethod(x, NoteOf(kTranslatorNotes, std::size(kTranslatorNotes), m.name), m.name, m.id, arguments);
  }
  x << " </interface>\n</node>\n";
  return x.str();
}

struct TranslatorService::TranslatorObject {
  std::string path;
  std::string owner;
  Worker* worker = nullptr;
  std::unique_ptr<Translator> translator;  // made, used and deleted on the worker's thread
  // Made on the bus thread, deleted on the worker's after the last answer
  // to a call on it: an answer is checked against the registration's
  // signatures when it is sent.
  std::unique_ptr<sdbus::IObject> object;
  bool released = false;  // the bus thread's: no call is handed on any more
  TUNING tuning{};
  short coding = F_C_ANSI;
};

// An engine thread of the pool: its loop, and what only that thread touches.
struct TranslatorService::Worker {
  platform::HostLoop loop;
  std::thread thread;
  std::size_t clients = 0;  // objects made on it and not released (the bus thread's count)
  // The object whose settings the thread's engine holds now.
  const TranslatorObject* lastServed = nullptr;
  // The translator of the factory's one-call Translate on this thread.
  std::unique_ptr<TranslatorObject> shared;
  // The bus thread's wake-up: what a task sends or drops on the bus may
  // leave bytes queued that only that thread's loop writes out.
  int wakeFd = -1;

  template <class F>
  void Post(F f) {
    loop.Post([this, f = std::move(f)]() mutable {
      f();
      const std::uint64_t one = 1;
      if (wakeFd >= 0) (void)!::write(wakeFd, &one, sizeof one);
    });
  }

  ~Worker() {
    if (!thread.joinable()) return;
    loop.Quit();
    thread.join();
  }
};

std::size_t DefaultWorkerCount() { return static_cast<std::size_t>(platform::AvailableCores()); }

namespace {

// Answers a call with the error, from any thread.
void Answer(const sdbus::MethodCall& call, const sdbus::Error& error) { call.createErrorReply(error).send(); }

}  // namespace

TranslatorService::TranslatorService(sdbus::IConnection& connection, std::size_t workers)
    : connection_(connection) {
  const std::size_t count = workers > 0 ? workers : DefaultWorkerCount();
  for (std::size_t i = 0; i < count; ++i) {
    auto w = std::make_unique<Worker>();
    w->wakeFd = wakeFd_;
    Worker* self = w.get();
    std::promise<void> started;
    std::future<void> ready = started.get_future();
    w->thread = std::thread([self, &started] {
      // The engines of this thread, for its translators alone.
      TranslatorThread engines;
      started.set_value();
      self->loop.Run();
      if (self->shared) self->shared->translator.reset();
      self->shared.reset();
    });
    ready.wait();
    workers_.push_back(std::move(w));
  }

  factory_ = sdbus::createObject(connection_, kFactoryPath);
  factory_->registerMethod(kFactoryInterface, "Create", "", {}, "o", {"translator"}, [this](sdbus::MethodCall call) {
    CheckCaller(call);
    const std::string path = Create(call.getSender());
    auto reply = call.createReply();
    reply << sdbus::ObjectPath(path);
    reply.send();
  });
  factory_->registerMethod(kFactoryInterface, "Release", "o", {"translator"}, "", {}, [this](sdbus::MethodCall call) {
    CheckCaller(call);
    sdbus::ObjectPath path;
    call >> path;
    Release(path, call.getSender());
    call.createReply().send();
  });
  factory_->registerMethod(kFactoryInterface, "Translate", "ss", {"pair", "text"}, "s", {"translation"},
                           [this](sdbus::MethodCall call) {
                             CheckCaller(call);
                             Translate(std::move(call));
                           });
  factory_->registerMethod(kFactoryInterface, "GetDispatchIds", "", {}, "a{si}", {"ids"},
                           [](sdbus::MethodCall call) {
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
        std::string name, oldOwner, newOwner;
        msg >> name >> oldOwner >> newOwner;
        if (newOwner.empty() && !name.empty() && name[0] == ':') ReleaseAllOf(name);
      });
}

void TranslatorService::ServeBus() {
  // The connection's own loop would not wake when an engine thread's answer
  // stays queued on a busy bus: it waits on the bus and on that wake-up.
  for (;;) {
    while (connection_.processPendingRequest()) {
    }
    const sdbus::IConnection::PollData data = connection_.getEventLoopPollData();
    pollfd fds[2] = {{data.fd, static_cast<short>(data.events), 0}, {wakeFd_, POLLIN, 0}};
    int ms = 1000;
    if (data.timeout_usec != UINT64_MAX) ms = static_cast<int>(std::min<std::uint64_t>((data.timeout_usec + 999) / 1000, 1000));
    if (::poll(fds, 2, ms) < 0 && errno != EINTR) throw std::system_error(errno, std::generic_category(), "poll");
    if (fds[1].revents & POLLIN) {
      std::uint64_t count = 0;
      (void)!::read(wakeFd_, &count, sizeof count);
    }
  }
}

TranslatorService::~TranslatorService() {
  for (auto& entry : objects_) Drop(std::move(entry.second));
  objects_.clear();
  // Each thread ends after what was handed to it, and lets its engines go.
  for (auto& w : workers_) w->loop.Quit();
  for (auto& w : workers_) w->thread.join();
  // Last: the threads may have been answering one-call translations.
  factory_.reset();
  ::close(wakeFd_);
}

std::size_t TranslatorService::objectCount() const { return objects_.size(); }

void TranslatorService::Drop(ObjectPtr o) {
  o->released = true;
  Worker* w = o->worker;
  --w->clients;
  // After the calls handed to the thread before, which still answer
  // through the object's registration: the translator and the object go
  // with the last of them.
  w->Post([w, o] {
    if (w->lastServed == o.get()) w->lastServed = nullptr;
    o->translator.reset();
    o->object.reset();
  });
}

std::string TranslatorService::Create(const std::string& owner) {
  Worker* w = workers_.front().get();
  for (auto& candidate : workers_)
    if (candidate->clients < w->clients) w = candidate.get();
  auto o = std::make_shared<TranslatorObject>();
  o->worker = w;
  Status why = Status::kOk;
  w->loop.Call([&] {
    o->translator = Translator::Create(&why);
    if (o->translator) o->translator->GetTuningEx(&o->tuning);
  });
  if (!o->translator) Fail(why, "the translation engine cannot start (are the dictionaries set up?)");
  ++w->clients;
  o->owner = owner;
  o->path = std::string(kFactoryPath) + "/" + std::to_string(next_++);
  Register(o);
  objects_[o->path] = o;
  return o->path;
}

void TranslatorService::Register(const ObjectPtr& o) {
  o->object = sdbus::createObject(connection_, o->path);
  for (const DispatchMethod& m : DispatchTable()) {
    std::string in, out;
    std::vector<std::string> inNames, outNames;
    const std::vector<std::string> names = Words(m.argumentNames);
    const std::string kinds = m.arguments;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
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

void TranslatorService::Serve(const ObjectPtr& object, int id, sdbus::MethodCall& call) {
  // Released, its object still on the bus until its thread lets it go.
  if (object->released) Fail(Status::kInvalidHandle, "no such translator");
  const DispatchMethod& m = DispatchTable()[static_cast<std::size_t>(id - 1)];
  const std::string kinds = m.arguments;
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
        if (!t.empty()) (*args)[i] = Variant::Tuning(FromBus(t[0]));
        break;
      }
      case 'r': {
        std::vector<Run> runs;
        call >> runs;
        if (runs.size() > static_cast<std::size_t>(kMaxRunCount)) Fail(Status::kTooLong, "too many runs");
        std::vector<TEXTFORMAT_C> r;
        r.reserve(runs.size());
        for (const Run& x : runs) r.push_back({x.get<0>(), x.get<1>(), x.get<2>(), x.get<3>(), x.get<4>(), x.get<5>()});
        (*args)[i] = Variant::Runs(std::move(r));
        break;
      }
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
  w->Post([w, o = object, id, args, call]() {
    Status status = Status::kOk;
    try {
      if (w->lastServed != o.get()) {
        o->translator->SetTuningEx(&o->tuning);
        o->translator->BeginTranslate(nullptr, o->coding);
      }
      w->lastServed = o.get();
      status = Invoke(*o->translator, id, *args);
      if (status == Status::kOk) {
        // The object's own settings, put back when another object ran.
        if (id == 6 || id == 26) o->coding = (*args)[1].s;
        if (id == 6 || id == 10 || id == 25 || id == 26 || id == 2) o->translator->GetTuningEx(&o->tuning);
      }
    } catch (const std::exception& e) {
      Answer(call, sdbus::Error(ErrorName(Status::kFail), e.what()));
      return;
    }
    const DispatchMethod& method = DispatchTable()[static_cast<std::size_t>(id - 1)];
    if (status != Status::kOk) {
      Answer(call, sdbus::Error(ErrorName(status), std::string(method.name) + " failed"));
      return;
    }
    const std::string out = method.arguments;
    auto reply = call.createReply();
    for (std::size_t i = 0; i < out.size(); ++i) {
      const Variant& a = (*args)[i];
      switch (out[i]) {
        case 'S': reply << Utf16ToUtf8(a.text); break;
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
  });
}

void TranslatorService::Release(const std::string& path, const std::string& caller) {
  auto it = objects_.find(path);
  if (it == objects_.end()) Fail(Status::kInvalidHandle, "no such translator");
  if (it->second->owner != caller) Fail(Status::kInvalidHandle, "the translator belongs to another client");
  ObjectPtr o = std::move(it->second);
  objects_.erase(it);
  Drop(std::move(o));
}

void TranslatorService::ReleaseAllOf(const std::string& owner) {
  for (auto it = objects_.begin(); it != objects_.end();) {
    if (it->second->owner != owner) {
      ++it;
      continue;
    }
    ObjectPtr o = std::move(it->second);
    it = objects_.erase(it);
    Drop(std::move(o));
  }
}

void TranslatorService::Translate(sdbus::MethodCall call) {
  std::string pair, text;
  call >> pair >> text;
  const auto ids = PairIds(pair);
  if (!ids) Fail(Status::kInvalidArgument, "a pair is one of ENRU DERU FRRU RUEN RUDE RUFR");
  auto in = std::make_shared<std::u16string>(FromUtf8(text));
  Worker* w = workers_[nextShared_++ % workers_.size()].get();
  const std::pair<uint16_t, uint16_t> languages = *ids;
  w->Post([w, in, languages, call]() {
    // An exception here would end the loop's thread, and with it the
    // service: it becomes this call's error instead.
    try {
      if (!w->shared) {
        auto o = std::make_unique<TranslatorObject>();
        o->worker = w;
        Status why = Status::kOk;
        o->translator = Translator::Create(&why);
        if (!o->translator) {
          Answer(call, sdbus::Error(ErrorName(why), "the translation engine cannot start (are the dictionaries set up?)"));
          return;
        }
        w->shared = std::move(o);
      }
      TranslatorObject& o = *w->shared;
      std::u16string out;
      o.translator->GetTuningEx(&o.tuning);
      o.tuning.InLanguage = languages.first;
      o.tuning.OutLanguage = languages.second;
      o.tuning.Interactive = 0;
      o.coding = F_C_ANSI;
      o.translator->SetTuningEx(&o.tuning);
      o.translator->BeginTranslate(nullptr, o.coding);
      w->lastServed = &o;
      std::vector<TEXTFORMAT_C> runs;
      const Status status = o.translator->TranslatePara(&out, *in, &runs, nullptr, 0, 0, 1251, 1251);
      if (status != Status::kOk) {
        Answer(call, sdbus::Error(ErrorName(status), "the translation failed"));
        return;
      }
      auto reply = call.createReply();
      reply << Utf16ToUtf8(out);
      reply.send();
    } catch (const std::exception& e) {
      Answer(call, sdbus::Error(ErrorName(Status::kFail), e.what()));
    }
  });
}

}  // namespace ketrel
