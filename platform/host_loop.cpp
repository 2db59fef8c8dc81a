/*
 * Hands work from other threads to one owner thread through a queue guarded by a mutex. Posting
 * adds an item and wakes a waiter; Pump, Run and RunUntil take items off and run them with the
 * mutex released, so an item may itself post or quit. After Quit new posts are refused, but Run
 * still finishes what is queued.
 */
#include "platform/host_loop.h"

#include <stdexcept>

namespace platform {

HostLoop::HostLoop() = default;
HostLoop::~HostLoop() = default;

bool HostLoop::Post(Task task) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (quit_) return false;
    queue_.push_back(Item{std::move(task), {}, false});
  }
  wake_.notify_one();
  return true;
}

bool HostLoop::PostMessage(WindowHandle window, unsigned message, std::intptr_t wParam, std::intptr_t lParam) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (quit_) return false;
    queue_.push_back(Item{{}, PostedMessage{window, message, wParam, lParam}, true});
  }
  wake_.notify_one();
  return true;
}

void HostLoop::SetMessageHandler(MessageHandler handler) {
  std::lock_guard<std::mutex> lock(mutex_);
  handler_ = std::move(handler);
}

void HostLoop::RunItem(Item& item) {
  if (!item.isMessage) {
    item.task();
    return;
  }
  // The handler is copied under the lock and called outside it, because the mutex is not recursive
  // and a handler may post or install another handler.
  MessageHandler handler;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    handler = handler_;
    if (!handler) {
      unhandled_.push_back(item.message);
      return;
    }
  }
  handler(item.message);
}

int HostLoop::Pump() {
  std::deque<Item> now;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A default id means that no thread owns the loop yet. Only the first pump claims it, whereas
    // Run always takes it over.
    if (owner_ == std::thread::id()) owner_ = std::this_thread::get_id();
    // Taking the whole queue at once bounds the call: items posted while these run wait for the
    // next pump.
    now.swap(queue_);
  }
  int count = 0;
  for (Item& item : now) {
    RunItem(item);
    ++count;
  }
  return count;
}

void HostLoop::Run() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    owner_ = std::this_thread::get_id();
  }
  for (;;) {
    Item item;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return quit_ || !queue_.empty(); });
      // The wait ends on an item or on quitting, so an empty queue here means quit.
      if (queue_.empty()) return;
      item = std::move(queue_.front());
      queue_.pop_front();
    }
    RunItem(item);
  }
}

bool HostLoop::RunUntil(const std::function<bool()>& done) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (owner_ == std::thread::id()) owner_ = std::this_thread::get_id();
  }
  // done() is asked only between items. A condition changed by another thread goes unnoticed
  // during the wait unless something is posted too.
  while (!done()) {
    Item item;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return quit_ || !queue_.empty(); });
      if (queue_.empty()) return false;
      item = std::move(queue_.front());
      queue_.pop_front();
    }
    RunItem(item);
  }
  return true;
}

void HostLoop::Quit() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
  }
  wake_.notify_all();
}

bool HostLoop::Quitting() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return quit_;
}

bool HostLoop::OnOwnerThread() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return owner_ == std::this_thread::get_id();
}

std::deque<PostedMessage> HostLoop::TakeMessages() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::deque<PostedMessage> out;
  out.swap(unhandled_);
  return out;
}

void HostLoop::ThrowQuit() { throw std::runtime_error("the host loop has quit"); }

HostLoop& ProcessLoop() {
  static HostLoop loop;
  return loop;
}

}  // namespace platform
