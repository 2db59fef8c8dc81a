#pragma once

// The one thread that owns the engine, the interface library and whatever
// sits on them. Other threads (a D-Bus handler, a web handler) never call
// the engine themselves: they post a task, or a window message for the
// host's main window, to the loop of that thread and, when they need the
// answer, wait for it. The owner thread runs the loop (Run) or pumps what is
// queued at its check points (Pump), as a modal dialog pumps its owner's
// queue.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <type_traits>

#include "platform/platform_api.h"
#include "platform/window.h"

namespace platform {

// A window message posted to a window of the host: the message number and
// its two parameters.
struct PostedMessage {
  WindowHandle window = nullptr;
  unsigned message = 0;
  std::intptr_t wParam = 0;
  std::intptr_t lParam = 0;
};

class PLATFORM_API HostLoop {
 public:
  using Task = std::function<void()>;
  using MessageHandler = std::function<void(const PostedMessage&)>;

  HostLoop();
  ~HostLoop();
  HostLoop(const HostLoop&) = delete;
  HostLoop& operator=(const HostLoop&) = delete;

  // Queues a task; any thread may post. False once the loop has quit.
  bool Post(Task task);
  // Queues a window message for the message handler; false once quit.
  bool PostMessage(WindowHandle window, unsigned message, std::intptr_t wParam, std::intptr_t lParam);
  // Who receives the posted window messages on the owner thread. Without a
  // handler the messages are kept in order for Messages() (a host that looks
  // at them itself, and the tests).
  void SetMessageHandler(MessageHandler handler);

  // Runs every task and message queued now, in order, on the calling
  // thread; the count of those run.
  int Pump();
  // Runs tasks as they come until Quit; the calling thread becomes the owner.
  void Run();
  // The nested pump of a modal dialog: runs tasks and messages as they come,
  // on the calling thread, until done() answers true (asked before waiting
  // and after each item). False when the loop quit first.
  bool RunUntil(const std::function<bool()>& done);
  // Ends Run after the tasks queued before it; later posts are refused.
  void Quit();
  bool Quitting() const;

  // Runs the callable on the owner thread and returns its result; called on
  // the owner thread itself it runs at once. Throws std::runtime_error when
  // the loop has quit.
  template <class F>
  auto Call(F f) -> std::invoke_result_t<F> {
    using R = std::invoke_result_t<F>;
    if (OnOwnerThread()) return f();
    auto task = std::make_shared<std::packaged_task<R()>>(std::move(f));
    std::future<R> result = task->get_future();
    if (!Post([task] { (*task)(); })) ThrowQuit();
    return result.get();
  }
  bool OnOwnerThread() const;

  // The host's main window, as the loop's owner names it; messages meant
  // for "the main window of the calling thread" go there.
  WindowHandle MainWindow() const { return mainWindow_; }
  void SetMainWindow(WindowHandle window) { mainWindow_ = window; }

  // Messages that reached the loop without a handler, oldest first; taking
  // them empties the list.
  std::deque<PostedMessage> TakeMessages();

 private:
  struct Item {
    Task task;
    PostedMessage message;
    bool isMessage = false;
  };
  [[noreturn]] static void ThrowQuit();
  void RunItem(Item& item);

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Item> queue_;
  std::deque<PostedMessage> unhandled_;
  MessageHandler handler_;
  bool quit_ = false;
  std::thread::id owner_;
  WindowHandle mainWindow_ = nullptr;
};

// The process's loop: the one the interface library posts to. It belongs to
// the thread that first pumps or runs it.
PLATFORM_API HostLoop& ProcessLoop();

}  // namespace platform
