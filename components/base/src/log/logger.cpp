// The logger's sinks: standard error, the waiting lines and the log file.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "base/log.h"

namespace inkwright::base {
namespace detail {
std::atomic<std::uint8_t> g_log_max_level{0};
}  // namespace detail

namespace {

std::atomic<Logger*> g_logger{nullptr};
std::atomic<bool> g_logger_claimed{false};

// Set while this thread holds a logger's lock. A fatal error raised there ends
// the process without unwinding, so the lock is never released; the report
// written on the way out must not wait for it.
thread_local bool t_holding_log_lock = false;

class LogLock {
 public:
  explicit LogLock(std::mutex& m) : m_lock(m) { t_holding_log_lock = true; }
  ~LogLock() { t_holding_log_lock = false; }
  LogLock(const LogLock&) = delete;
  LogLock& operator=(const LogLock&) = delete;

 private:
  std::lock_guard<std::mutex> m_lock;
};

// Writes all of `data`; false on any error other than an interruption.
bool write_all(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::filesystem::path numbered_log(const std::filesystem::path& folder, int n) {
  return folder / ("quillet." + std::to_string(n) + ".log");
}

// Renames `from` to `to`, replacing `to`; a missing `from` is fine.
std::error_code rotate(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0 && errno != ENOENT)
    return std::error_code(errno, std::generic_category());
  return {};
}

}  // namespace

Logger::Logger(LogFilter filter, std::uint64_t byte_limit, StderrWriter stderr_writer)
    : m_filter(std::move(filter)),
      m_stderr_writer(std::move(stderr_writer)),
      m_byte_limit(byte_limit) {}

Logger::~Logger() {
  if (m_fd >= 0) ::close(m_fd);
}

void Logger::write_stderr(std::string_view line) const {
  if (m_stderr_writer) m_stderr_writer(line);
  else (void)write_all(STDERR_FILENO, line);
}

void Logger::log(LogLevel level, std::string_view target, std::string_view message) {
  if (!enabled(level, target)) return;
  const std::string line =
      format_log_line(system_now(), level, log_display_name(current_thread_name()),
                      log_display_name(target), message);
  write_stderr(line);
  if (t_holding_log_lock) return;
  LogLock lock(m_mutex);
  if (m_fd >= 0) {
    sink_write(line);
  } else if (!m_closed) {
    if (m_pending.size() < kPendingLimit) m_pending.push_back(line);
    else if (m_dropped != UINT64_MAX) ++m_dropped;
  }
}

void Logger::sink_write(std::string_view line) {
  if (m_fd < 0 || m_closed) return;
  bool ok = true;
  if (m_bytes_written + line.size() > m_byte_limit) {
    const std::string last = "log file reached " + std::to_string(m_byte_limit) +
                             " bytes; later records go to standard error only\n";
    ok = write_all(m_fd, last);
    m_closed = true;
  } else {
    m_bytes_written += line.size();
    ok = write_all(m_fd, line);
  }
  if (!ok) {
    close_file();
    m_closed = true;
  }
}

void Logger::close_file() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
}

std::expected<std::filesystem::path, std::string> Logger::open_log_file(
    const std::filesystem::path& folder) {
  LogLock lock(m_mutex);
  close_file();
  const std::filesystem::path current = folder / "quillet.log";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!ec) ec = rotate(numbered_log(folder, 1), numbered_log(folder, 2));
  if (!ec) ec = rotate(current, numbered_log(folder, 1));
  if (!ec) {
    m_fd = ::open(current.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    if (m_fd < 0) ec = std::error_code(errno, std::generic_category());
  }
  if (ec) {
    close_file();
    m_pending.clear();
    m_dropped = 0;
    m_closed = true;
    return std::unexpected(folder.string() + ": " + ec.message());
  }
  m_bytes_written = 0;
  m_closed = false;
  for (const std::string& line : m_pending) sink_write(line);
  m_pending.clear();
  if (m_dropped != 0) {
    sink_write(std::to_string(m_dropped) +
               " earlier log lines were dropped before the log file was opened\n");
    m_dropped = 0;
  }
  return current;
}

void Logger::close_log_file() {
  LogLock lock(m_mutex);
  close_file();
  m_pending.clear();
  m_dropped = 0;
  m_closed = true;
}

std::size_t Logger::pending_count() const {
  std::lock_guard lock(m_mutex);
  return m_pending.size();
}

std::uint64_t Logger::dropped_count() const {
  std::lock_guard lock(m_mutex);
  return m_dropped;
}

Logger* logging_init() {
  if (g_logger_claimed.exchange(true)) return nullptr;
  // Never destroyed: records may still arrive while static objects go away.
  auto* logger = new Logger(log_filter_from_variable(env_var(kLogFilterVariable)));
  g_logger.store(logger, std::memory_order_release);
  detail::g_log_max_level.store(static_cast<std::uint8_t>(logger->filter().max_level()),
                                std::memory_order_relaxed);
  return logger;
}

Logger* installed_logger() { return g_logger.load(std::memory_order_acquire); }

bool logger_enabled(LogLevel level, std::string_view target) {
  if (!log_level_passes(level)) return false;
  const Logger* logger = installed_logger();
  return logger != nullptr && logger->enabled(level, target);
}

void logger_log(LogLevel level, std::string_view target, std::string_view message) {
  if (!log_level_passes(level)) return;
  if (Logger* logger = installed_logger()) logger->log(level, target, message);
}

}  // namespace inkwright::base
