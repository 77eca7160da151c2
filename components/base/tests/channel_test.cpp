#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/channel.h"

namespace inkwright::base {
namespace {

using namespace std::chrono_literals;

TEST(Channel, DeliversInOrderAndAfterSendersAreGone) {
  auto [tx, rx] = channel<int>();
  {
    Sender<int> second = tx;
    ASSERT_TRUE(tx.send(1));
    ASSERT_TRUE(second.send(2));
    ASSERT_TRUE(tx.send(3));
    Sender<int> gone = std::move(tx);
  }
  // Every sender is gone, but what was queued still arrives.
  EXPECT_EQ(rx.recv(), 1);
  EXPECT_EQ(rx.try_recv(), 2);
  EXPECT_EQ(rx.recv_for(10ms), 3);
  EXPECT_EQ(rx.recv(), std::unexpected(RecvError::Disconnected));
  EXPECT_EQ(rx.try_recv(), std::unexpected(RecvError::Disconnected));
  EXPECT_EQ(rx.recv_for(1h), std::unexpected(RecvError::Disconnected));
  // A timeout beyond the clock's range must not overflow into the past.
  EXPECT_EQ(rx.recv_for(std::chrono::hours::max()), std::unexpected(RecvError::Disconnected));
}

TEST(Channel, EmptyAndTimeoutWhileSendersLive) {
  auto [tx, rx] = channel<int>();
  EXPECT_EQ(rx.try_recv(), std::unexpected(RecvError::Empty));
  EXPECT_EQ(rx.recv_for(5ms), std::unexpected(RecvError::Timeout));
  EXPECT_EQ(rx.recv_until(std::chrono::steady_clock::now() - 1s),
            std::unexpected(RecvError::Timeout));
  ASSERT_TRUE(tx.send(7));
  EXPECT_EQ(rx.recv_until(std::chrono::system_clock::now() + 1s), 7);
  ASSERT_TRUE(tx.send(8));
  EXPECT_EQ(rx.recv_for(std::chrono::hours::max()), 8);
}

TEST(Channel, SendFailsAfterTheReceiverIsGoneAndReturnsTheValue) {
  auto [tx, rx] = channel<std::unique_ptr<std::string>>();
  EXPECT_TRUE(tx.connected());
  { auto dropped = std::move(rx); }
  EXPECT_FALSE(tx.connected());
  auto result = tx.send(std::make_unique<std::string>("kept"));
  ASSERT_FALSE(result);
  ASSERT_NE(result.error().value, nullptr);
  EXPECT_EQ(*result.error().value, "kept");
  auto tried = tx.try_send(std::make_unique<std::string>("again"));
  ASSERT_FALSE(tried);
  EXPECT_EQ(tried.error().kind, TrySendError<std::unique_ptr<std::string>>::Kind::Disconnected);
  EXPECT_EQ(*tried.error().value, "again");
}

TEST(Channel, QueuedValuesAreReleasedWithTheReceiver) {
  auto value = std::make_shared<int>(1);
  auto [tx, rx] = channel<std::shared_ptr<int>>();
  ASSERT_TRUE(tx.send(value));
  EXPECT_EQ(value.use_count(), 2);
  { auto dropped = std::move(rx); }
  EXPECT_EQ(value.use_count(), 1);
}

TEST(Channel, MovedFromHalvesActDisconnected) {
  auto [tx, rx] = channel<int>();
  Sender<int> moved = std::move(tx);
  EXPECT_FALSE(tx.send(1));  // NOLINT(bugprone-use-after-move): the contract under test
  Receiver<int> rx2 = std::move(rx);
  EXPECT_EQ(rx.try_recv(), std::unexpected(RecvError::Disconnected));
  ASSERT_TRUE(moved.send(2));
  EXPECT_EQ(rx2.recv(), 2);
}

TEST(Channel, BlockedReceiverWakesWhenTheLastSenderGoes) {
  auto [tx, rx] = channel<int>();
  std::thread t([tx = std::move(tx)]() mutable {
    std::this_thread::sleep_for(20ms);
    Sender<int> last = std::move(tx);
  });
  EXPECT_EQ(rx.recv(), std::unexpected(RecvError::Disconnected));
  t.join();
}

TEST(BoundedChannel, TrySendReportsFull) {
  auto [tx, rx] = bounded_channel<int>(2);
  ASSERT_TRUE(tx.try_send(1));
  ASSERT_TRUE(tx.try_send(2));
  auto full = tx.try_send(3);
  ASSERT_FALSE(full);
  EXPECT_EQ(full.error().kind, TrySendError<int>::Kind::Full);
  EXPECT_EQ(full.error().value, 3);
  EXPECT_EQ(rx.recv(), 1);
  EXPECT_TRUE(tx.try_send(3));
}

TEST(BoundedChannel, ZeroCapacityStillCarriesValues) {
  auto [tx, rx] = bounded_channel<int>(0);
  ASSERT_TRUE(tx.try_send(1));
  EXPECT_FALSE(tx.try_send(2));
  EXPECT_EQ(rx.recv(), 1);
}

TEST(BoundedChannel, SenderWaitsForRoom) {
  constexpr std::size_t kCapacity = 2;
  constexpr int kCount = 200;
  auto [tx, rx] = bounded_channel<int>(kCapacity);
  std::atomic<int> sent{0};
  std::thread producer([&, tx = std::move(tx)]() mutable {
    for (int i = 0; i < kCount; ++i) {
      ASSERT_TRUE(tx.send(i));
      sent.fetch_add(1);
    }
  });
  std::this_thread::sleep_for(20ms);
  EXPECT_LE(sent.load(), static_cast<int>(kCapacity));
  for (int received = 0; received < kCount; ++received) {
    // A send completes only once there is room, so the producer can never be
    // more than the capacity ahead of what was taken.
    EXPECT_LE(sent.load(), received + static_cast<int>(kCapacity));
    ASSERT_EQ(rx.recv(), received);
  }
  producer.join();
  EXPECT_EQ(rx.recv(), std::unexpected(RecvError::Disconnected));
}

TEST(BoundedChannel, BlockedSenderFailsWhenTheReceiverGoes) {
  auto [tx, rx] = bounded_channel<int>(1);
  ASSERT_TRUE(tx.send(1));
  std::atomic<bool> started{false};
  std::expected<void, SendError<int>> result;
  std::thread producer([&] {
    started = true;
    result = tx.send(2);  // blocks: the channel is full
  });
  while (!started) std::this_thread::yield();
  std::this_thread::sleep_for(20ms);
  { auto dropped = std::move(rx); }
  producer.join();
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().value, 2);
}

TEST(BoundedChannel, ManyProducersKeepTheirOwnOrder) {
  constexpr int kProducers = 4, kEach = 2000;
  auto [tx, rx] = bounded_channel<std::pair<int, int>>(8);
  std::vector<std::thread> producers;
  for (int p = 0; p < kProducers; ++p) {
    producers.emplace_back([p, tx]() mutable {
      for (int i = 0; i < kEach; ++i) ASSERT_TRUE(tx.send({p, i}));
    });
  }
  { auto gone = std::move(tx); }
  std::vector<int> next(kProducers, 0);
  int total = 0;
  while (auto item = rx.recv()) {
    ASSERT_EQ(item->second, next[item->first]);
    ++next[item->first];
    ++total;
  }
  for (auto& t : producers) t.join();
  EXPECT_EQ(total, kProducers * kEach);
}

}  // namespace
}  // namespace inkwright::base
