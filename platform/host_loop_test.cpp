/*
 * Checks the loop on one thread and across several: the order and count of items, results handed
 * back to callers, refusal after quitting, and delivery to a handler.
 */
#include "platform/host_loop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using platform::HostLoop;

namespace {

TEST(HostLoop, PumpRunsTasksAndMessagesInOrder) {
  HostLoop loop;
  std::vector<int> seen;
  loop.Post([&] { seen.push_back(1); });
  loop.PostMessage(nullptr, 5201, 121, 0);
  loop.Post([&] { seen.push_back(2); });
  // The count includes the message, which no handler takes, so it is kept for TakeMessages.
  EXPECT_EQ(loop.Pump(), 3);
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  auto messages = loop.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].message, 5201u);
  EXPECT_EQ(messages[0].wParam, 121);
  EXPECT_TRUE(loop.TakeMessages().empty());
}

TEST(HostLoop, CallsFromOtherThreadsRunOnTheOwner) {
  HostLoop loop;
  std::thread owner([&] { loop.Run(); });
  // Read before the join, after which get_id() no longer names the thread.
  std::thread::id ownerId = owner.get_id();
  std::atomic<int> onOwner{0};
  std::vector<std::thread> callers;
  for (int i = 0; i < 4; ++i)
    callers.emplace_back([&, i] {
      for (int k = 0; k < 50; ++k) {
        // Each result is distinct, such as 307 for i = 3 and k = 7, so an answer delivered to the
        // wrong caller would show.
        int r = loop.Call([&, i, k] {
          if (std::this_thread::get_id() == ownerId) ++onOwner;
          return i * 100 + k;
        });
        EXPECT_EQ(r, i * 100 + k);
      }
    });
  for (auto& t : callers) t.join();
  // Quitting only after the callers have finished matters, since a Call refused by the loop throws
  // in its caller's thread.
  loop.Quit();
  owner.join();
  EXPECT_EQ(onOwner.load(), 200);
  EXPECT_FALSE(loop.Post([] {}));
  EXPECT_THROW(loop.Call([] { return 1; }), std::runtime_error);
}

TEST(HostLoop, AHandlerReceivesThePostedMessages) {
  HostLoop loop;
  unsigned got = 0;
  loop.SetMessageHandler([&](const platform::PostedMessage& m) { got = m.message; });
  loop.PostMessage(nullptr, 5205, -1, 0);
  loop.Pump();
  EXPECT_EQ(got, 5205u);
  EXPECT_TRUE(loop.TakeMessages().empty());
}

}  // namespace
