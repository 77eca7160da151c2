// The process-wide logger: levels, targets named after the module path, a
// filter read from the environment, standard error and a log file sink, and
// the report written for fatal internal errors.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "base/platform.h"

namespace inkwright::base {

/// The level of one record, most severe first.
enum class LogLevel : std::uint8_t { Error = 1, Warn, Info, Debug, Trace };
/// A filter threshold; a record passes when its level is at most the filter.
enum class LevelFilter : std::uint8_t { Off = 0, Error, Warn, Info, Debug, Trace };

/// "off", "error", "warn", "info", "debug" or "trace" in any letter case.
[[nodiscard]] std::optional<LevelFilter> parse_level_filter(std::string_view name);
/// "ERROR", "WARN", "INFO", "DEBUG" or "TRACE".
[[nodiscard]] std::string_view level_label(LogLevel level);

struct LogDirective {
  std::string name;  ///< a target, a module prefix, or a prefix ending in "*"
  LevelFilter level = LevelFilter::Trace;
  friend bool operator==(const LogDirective&, const LogDirective&) = default;
};

/// Which records pass: per-target directives over a default level.
struct LogFilter {
  LevelFilter default_level = LevelFilter::Error;
  std::vector<LogDirective> directives;

  /// The longest matching directive decides (a later one on equal length);
  /// without a match the default level does.
  [[nodiscard]] bool enabled(LogLevel level, std::string_view target) const;
  /// The highest level any target can pass.
  [[nodiscard]] LevelFilter max_level() const;

  friend bool operator==(const LogFilter&, const LogFilter&) = default;
};

/// The environment variable holding the filter text.
inline constexpr const char* kLogFilterVariable = "INKWRIGHT_LOG";
/// Warnings everywhere, information from the program's own modules.
inline constexpr std::string_view kDefaultLogFilter = "warn,inkwright*=info,quillet=info";

/// Parses comma-separated directives: a bare level sets the default level (the
/// last wins), "name=level" adds a directive, a bare name adds it at trace.
/// Pieces that are empty or malformed are ignored.
[[nodiscard]] LogFilter parse_log_filter(std::string_view text);
/// The filter for a value of the logging variable: the default filter text
/// when the value is missing, not valid UTF-8 or blank.
[[nodiscard]] LogFilter log_filter_from_variable(const std::optional<std::string>& value);

/// A thread name or target as shown in log lines: a leading "inkwright" reads
/// "quillet".
[[nodiscard]] std::string log_display_name(std::string_view name);
/// One log line: "2026-12-17T18:55:46.123Z INFO  [main] target: message\n".
/// `thread` and `target` are shown as given; one trailing newline of the
/// message is dropped.
[[nodiscard]] std::string format_log_line(SystemTime time, LogLevel level, std::string_view thread,
                                          std::string_view target, std::string_view message);

/// Names the calling thread in log lines (and for debuggers).
void set_current_thread_name(std::string_view name);
/// The name given to this thread, or "main" for the unnamed main thread and
/// "?" for any other unnamed thread.
[[nodiscard]] std::string current_thread_name();

/// Writes accepted records to standard error and to the log file. Lines that
/// arrive before the file is opened wait in memory (at most 512; the rest are
/// counted) and go into the file when it opens. Any thread may log.
class Logger {
 public:
  static constexpr std::uint64_t kDefaultByteLimit = 16 * 1024 * 1024;
  static constexpr std::size_t kPendingLimit = 512;
  /// Receives each line meant for standard error; empty means file descriptor 2.
  using StderrWriter = std::function<void(std::string_view line)>;

  explicit Logger(LogFilter filter, std::uint64_t byte_limit = kDefaultByteLimit,
                  StderrWriter stderr_writer = {});
  ~Logger();
  Logger(const Logger&) = delete;
  Logger& operator=(const Logger&) = delete;

  [[nodiscard]] const LogFilter& filter() const { return m_filter; }
  [[nodiscard]] bool enabled(LogLevel level, std::string_view target) const {
    return m_filter.enabled(level, target);
  }
  /// Formats and writes one record when the filter accepts it.
  void log(LogLevel level, std::string_view target, std::string_view message);

  /// Rotates quillet.log → quillet.1.log → quillet.2.log in `folder` (created
  /// when missing) and opens a fresh quillet.log, then copies the waiting lines
  /// into it. Returns the file's path, or "folder: system error".
  [[nodiscard]] std::expected<std::filesystem::path, std::string> open_log_file(
      const std::filesystem::path& folder);
  /// Gives up the log file for this run: later lines go to standard error only.
  void close_log_file();

  [[nodiscard]] std::size_t pending_count() const;
  [[nodiscard]] std::uint64_t dropped_count() const;

 private:
  void write_stderr(std::string_view line) const;
  void sink_write(std::string_view line);  // with m_mutex held
  void close_file();                       // with m_mutex held

  const LogFilter m_filter;
  const StderrWriter m_stderr_writer;
  mutable std::mutex m_mutex;
  int m_fd = -1;
  std::uint64_t m_bytes_written = 0;
  const std::uint64_t m_byte_limit;
  bool m_closed = false;
  std::vector<std::string> m_pending;
  std::uint64_t m_dropped = 0;
};

namespace detail {
/// The highest level any record can pass; Off until a logger is installed.
extern std::atomic<std::uint8_t> g_log_max_level;
}  // namespace detail

/// Reads the logging variable, builds the filter and installs the process's
/// logger. Returns it, or null when a logger was installed before.
Logger* logging_init();
/// The process's logger, or null before `logging_init`.
[[nodiscard]] Logger* installed_logger();
[[nodiscard]] inline LevelFilter max_log_level() {
  return static_cast<LevelFilter>(detail::g_log_max_level.load(std::memory_order_relaxed));
}
/// A quick test that needs no target: false means no record of this level can
/// pass, so no text needs to be built.
[[nodiscard]] inline bool log_level_passes(LogLevel level) {
  return static_cast<std::uint8_t>(level) <=
         detail::g_log_max_level.load(std::memory_order_relaxed);
}
/// Whether the process's logger accepts a record (false without a logger).
[[nodiscard]] bool logger_enabled(LogLevel level, std::string_view target);
/// Sends a record to the process's logger; dropped without one.
void logger_log(LogLevel level, std::string_view target, std::string_view message);

inline void log_error(std::string_view target, std::string_view message) {
  if (log_level_passes(LogLevel::Error)) logger_log(LogLevel::Error, target, message);
}
inline void log_warn(std::string_view target, std::string_view message) {
  if (log_level_passes(LogLevel::Warn)) logger_log(LogLevel::Warn, target, message);
}
inline void log_info(std::string_view target, std::string_view message) {
  if (log_level_passes(LogLevel::Info)) logger_log(LogLevel::Info, target, message);
}
inline void log_debug(std::string_view target, std::string_view message) {
  if (log_level_passes(LogLevel::Debug)) logger_log(LogLevel::Debug, target, message);
}
inline void log_trace(std::string_view target, std::string_view message) {
  if (log_level_passes(LogLevel::Trace)) logger_log(LogLevel::Trace, target, message);
}

// The macros build their message only when the record would be written:
//   INKWRIGHT_LOG_DEBUG("inkwright_docx::read", "part " + name + " skipped");
#define INKWRIGHT_LOG(level, target, message)                                  \
  do {                                                                         \
    if (::inkwright::base::log_level_passes(level) &&                          \
        ::inkwright::base::logger_enabled(level, target))                      \
      ::inkwright::base::logger_log(level, target, message);                   \
  } while (0)
#define INKWRIGHT_LOG_ERROR(target, message) \
  INKWRIGHT_LOG(::inkwright::base::LogLevel::Error, target, message)
#define INKWRIGHT_LOG_WARN(target, message) \
  INKWRIGHT_LOG(::inkwright::base::LogLevel::Warn, target, message)
#define INKWRIGHT_LOG_INFO(target, message) \
  INKWRIGHT_LOG(::inkwright::base::LogLevel::Info, target, message)
#define INKWRIGHT_LOG_DEBUG(target, message) \
  INKWRIGHT_LOG(::inkwright::base::LogLevel::Debug, target, message)
#define INKWRIGHT_LOG_TRACE(target, message) \
  INKWRIGHT_LOG(::inkwright::base::LogLevel::Trace, target, message)

// ---------------------------------------------------------------------------
// Fatal internal errors

/// Where a fatal error was raised.
struct PanicLocation {
  std::string file;
  std::uint32_t line = 0;
  std::uint32_t column = 0;

  static PanicLocation from(const std::source_location& where) {
    return PanicLocation{where.file_name(), where.line(), where.column()};
  }
};

/// Replaces every stretch between backquotes with an ellipsis (U+2026),
/// keeping the backquotes; an unclosed stretch runs to the end. Keeps user
/// content, which messages put in backquotes, out of reports.
[[nodiscard]] std::string redact_backquoted(std::string_view message);
/// "panic at file:line:column: message" ("an unknown place" without a
/// location, "(no message)" without text), the message redacted; a non-empty
/// stack trace follows on the next line with trailing white space removed.
[[nodiscard]] std::string panic_report_text(const std::optional<PanicLocation>& location,
                                            const std::optional<std::string_view>& message,
                                            std::string_view stack_trace = {});
/// Writes a report: through the process's logger at error level with the
/// target `quillet::logging` when that record is enabled, otherwise to
/// standard error after "quillet: ".
void emit_panic_report(std::string_view report);
/// Builds and writes the report for an error; the caller decides what happens
/// to the thread afterwards.
void report_panic(const std::optional<PanicLocation>& location,
                  const std::optional<std::string_view>& message);
/// The text of an exception (`what()` of a std::exception, or a thrown string),
/// or none.
[[nodiscard]] std::optional<std::string> exception_message(const std::exception_ptr& error);
/// Reports an exception that escapes every handler before the process ends.
void install_panic_handler();

}  // namespace inkwright::base
