// Multi-producer, single-consumer channels between threads, unbounded or with
// a fixed capacity. Either side notices when the other side is gone.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <expected>
#include <memory>
#include <mutex>
#include <utility>

namespace inkwright::base {

/// Why a receive gave nothing.
enum class RecvError {
  Empty,         ///< nothing queued yet (only from try_recv)
  Timeout,       ///< nothing arrived in time (only from the timed receives)
  Disconnected,  ///< nothing queued and every sender is gone
};

/// A send that failed because the receiver is gone; the value comes back.
template <typename T>
struct SendError {
  T value;
};

/// A non-blocking send that failed; the value comes back.
template <typename T>
struct TrySendError {
  enum class Kind { Full, Disconnected };
  Kind kind;
  T value;
};

namespace detail {

template <typename T>
struct ChannelState {
  std::mutex mutex;
  std::condition_variable not_empty;
  std::condition_variable not_full;
  std::deque<T> queue;
  std::size_t capacity = 0;  // 0: unbounded
  std::size_t senders = 1;
  bool receiver_alive = true;

  bool full() const { return capacity != 0 && queue.size() >= capacity; }
};

}  // namespace detail

template <typename T>
class Receiver;

/// The sending half. Copies are further senders of the same channel; the
/// channel counts as disconnected for the receiver once every copy is gone.
template <typename T>
class Sender {
 public:
  Sender(const Sender& other) : m_state(other.m_state) {
    if (m_state) {
      std::lock_guard lock(m_state->mutex);
      ++m_state->senders;
    }
  }
  Sender(Sender&& other) noexcept : m_state(std::move(other.m_state)) {}
  Sender& operator=(Sender other) noexcept {
    std::swap(m_state, other.m_state);
    return *this;
  }
  ~Sender() { release(); }

  /// Queues a value, waiting for room when the channel is bounded and full.
  /// Fails, handing the value back, when the receiver is gone.
  [[nodiscard]] std::expected<void, SendError<T>> send(T value) {
    if (!m_state) return std::unexpected(SendError<T>{std::move(value)});
    std::unique_lock lock(m_state->mutex);
    m_state->not_full.wait(lock, [&] { return !m_state->receiver_alive || !m_state->full(); });
    if (!m_state->receiver_alive) return std::unexpected(SendError<T>{std::move(value)});
    m_state->queue.push_back(std::move(value));
    lock.unlock();
    m_state->not_empty.notify_one();
    return {};
  }

  /// Queues a value only when that needs no waiting.
  [[nodiscard]] std::expected<void, TrySendError<T>> try_send(T value) {
    using Kind = typename TrySendError<T>::Kind;
    if (!m_state) return std::unexpected(TrySendError<T>{Kind::Disconnected, std::move(value)});
    std::unique_lock lock(m_state->mutex);
    if (!m_state->receiver_alive)
      return std::unexpected(TrySendError<T>{Kind::Disconnected, std::move(value)});
    if (m_state->full()) return std::unexpected(TrySendError<T>{Kind::Full, std::move(value)});
    m_state->queue.push_back(std::move(value));
    lock.unlock();
    m_state->not_empty.notify_one();
    return {};
  }

  /// False once the receiver is gone.
  [[nodiscard]] bool connected() const {
    if (!m_state) return false;
    std::lock_guard lock(m_state->mutex);
    return m_state->receiver_alive;
  }

 private:
  template <typename U>
  friend std::pair<Sender<U>, Receiver<U>> make_channel(std::size_t capacity);

  explicit Sender(std::shared_ptr<detail::ChannelState<T>> state) : m_state(std::move(state)) {}

  void release() {
    if (!m_state) return;
    bool last = false;
    {
      std::lock_guard lock(m_state->mutex);
      last = --m_state->senders == 0;
    }
    if (last) m_state->not_empty.notify_all();
    m_state.reset();
  }

  std::shared_ptr<detail::ChannelState<T>> m_state;
};

/// The receiving half; there is exactly one per channel. Dropping it makes
/// every later send fail and discards what is still queued.
template <typename T>
class Receiver {
 public:
  Receiver(const Receiver&) = delete;
  Receiver& operator=(const Receiver&) = delete;
  Receiver(Receiver&& other) noexcept : m_state(std::move(other.m_state)) {}
  Receiver& operator=(Receiver&& other) noexcept {
    if (this != &other) {
      release();
      m_state = std::move(other.m_state);
    }
    return *this;
  }
  ~Receiver() { release(); }

  /// Waits for a value. Queued values are still delivered after the senders
  /// are gone; then the result is Disconnected.
  [[nodiscard]] std::expected<T, RecvError> recv() {
    if (!m_state) return std::unexpected(RecvError::Disconnected);
    std::unique_lock lock(m_state->mutex);
    m_state->not_empty.wait(lock, [&] { return !m_state->queue.empty() || m_state->senders == 0; });
    return take(lock);
  }

  /// A value when one is queued; Empty or Disconnected otherwise.
  [[nodiscard]] std::expected<T, RecvError> try_recv() {
    if (!m_state) return std::unexpected(RecvError::Disconnected);
    std::unique_lock lock(m_state->mutex);
    if (m_state->queue.empty() && m_state->senders != 0) return std::unexpected(RecvError::Empty);
    return take(lock);
  }

  /// Waits at most `timeout` for a value.
  template <typename Rep, typename Period>
  [[nodiscard]] std::expected<T, RecvError> recv_for(std::chrono::duration<Rep, Period> timeout) {
    using Seconds = std::chrono::duration<double>;
    const auto now = std::chrono::steady_clock::now();
    // A timeout past the clock's range (hours::max(), say) means no timeout;
    // adding it to `now` would overflow.
    if (std::chrono::duration_cast<Seconds>(timeout) >=
        std::chrono::duration_cast<Seconds>(std::chrono::steady_clock::time_point::max() - now))
      return recv();
    return recv_until(now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(timeout));
  }

  /// Waits until `deadline` for a value.
  template <typename Clock, typename Duration>
  [[nodiscard]] std::expected<T, RecvError> recv_until(
      std::chrono::time_point<Clock, Duration> deadline) {
    if (!m_state) return std::unexpected(RecvError::Disconnected);
    std::unique_lock lock(m_state->mutex);
    const bool ready = m_state->not_empty.wait_until(
        lock, deadline, [&] { return !m_state->queue.empty() || m_state->senders == 0; });
    if (!ready) return std::unexpected(RecvError::Timeout);
    return take(lock);
  }

 private:
  template <typename U>
  friend std::pair<Sender<U>, Receiver<U>> make_channel(std::size_t capacity);

  explicit Receiver(std::shared_ptr<detail::ChannelState<T>> state) : m_state(std::move(state)) {}

  // With the lock held and either a value queued or no sender left.
  std::expected<T, RecvError> take(std::unique_lock<std::mutex>& lock) {
    if (m_state->queue.empty()) return std::unexpected(RecvError::Disconnected);
    T value = std::move(m_state->queue.front());
    m_state->queue.pop_front();
    lock.unlock();
    m_state->not_full.notify_one();
    return value;
  }

  void release() {
    if (!m_state) return;
    std::deque<T> discarded;
    {
      std::lock_guard lock(m_state->mutex);
      m_state->receiver_alive = false;
      discarded.swap(m_state->queue);
    }
    m_state->not_full.notify_all();
    m_state.reset();
  }

  std::shared_ptr<detail::ChannelState<T>> m_state;
};

/// Creates a channel; `capacity` 0 means unbounded.
template <typename T>
[[nodiscard]] std::pair<Sender<T>, Receiver<T>> make_channel(std::size_t capacity) {
  auto state = std::make_shared<detail::ChannelState<T>>();
  state->capacity = capacity;
  return {Sender<T>(state), Receiver<T>(state)};
}

/// An unbounded channel: sends never wait.
template <typename T>
[[nodiscard]] std::pair<Sender<T>, Receiver<T>> channel() {
  return make_channel<T>(0);
}

/// A channel holding at most `capacity` values (at least 1); sends wait for room.
template <typename T>
[[nodiscard]] std::pair<Sender<T>, Receiver<T>> bounded_channel(std::size_t capacity) {
  return make_channel<T>(capacity == 0 ? 1 : capacity);
}

}  // namespace inkwright::base
