// The one-line report written for a fatal internal error.
#include <unistd.h>

#include <cerrno>
#include <exception>

#include "base/log.h"
#include "base/unicode.h"

namespace inkwright::base {
namespace {

constexpr std::string_view kPanicTarget = "quillet::logging";

std::terminate_handler g_previous_terminate = nullptr;

[[noreturn]] void on_terminate() {
  if (const std::exception_ptr error = std::current_exception()) {
    const std::optional<std::string> message = exception_message(error);
    report_panic(std::nullopt, message ? std::optional<std::string_view>(*message) : std::nullopt);
  }
  if (g_previous_terminate != nullptr) g_previous_terminate();
  std::abort();
}

}  // namespace

std::string redact_backquoted(std::string_view message) {
  std::string out;
  out.reserve(message.size());
  bool inside = false;
  for (char c : message) {
    if (c == '`') {
      if (!inside) {
        out += '`';
        out += "\u2026";
      } else {
        out += '`';
      }
      inside = !inside;
    } else if (!inside) {
      out += c;
    }
  }
  return out;
}

std::string panic_report_text(const std::optional<PanicLocation>& location,
                              const std::optional<std::string_view>& message,
                              std::string_view stack_trace) {
  std::string report = "panic at ";
  if (location) {
    report += location->file + ":" + std::to_string(location->line) + ":" +
              std::to_string(location->column);
  } else {
    report += "an unknown place";
  }
  report += ": ";
  report += message ? redact_backquoted(*message) : std::string("(no message)");
  std::string_view trace = stack_trace;
  while (!trace.empty()) {
    const Utf8Char last = decode_utf8_before(trace, trace.size());
    if (!last.valid || !is_white_space(last.code_point)) break;
    trace.remove_suffix(last.length);
  }
  if (!trace.empty()) {
    report += '\n';
    report += trace;
  }
  return report;
}

void emit_panic_report(std::string_view report) {
  if (max_log_level() != LevelFilter::Off && logger_enabled(LogLevel::Error, kPanicTarget)) {
    logger_log(LogLevel::Error, kPanicTarget, report);
    return;
  }
  std::string line = "quillet: ";
  line += report;
  line += '\n';
  std::string_view rest = line;
  while (!rest.empty()) {
    const ssize_t n = ::write(STDERR_FILENO, rest.data(), rest.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
}

void report_panic(const std::optional<PanicLocation>& location,
                  const std::optional<std::string_view>& message) {
  emit_panic_report(panic_report_text(location, message));
}

std::optional<std::string> exception_message(const std::exception_ptr& error) {
  if (!error) return std::nullopt;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return std::string(e.what());
  } catch (const std::string& s) {
    return s;
  } catch (const char* s) {
    return s != nullptr ? std::optional<std::string>(s) : std::nullopt;
  } catch (...) {
    return std::nullopt;
  }
}

void install_panic_handler() {
  std::terminate_handler previous = std::set_terminate(on_terminate);
  if (previous != on_terminate) g_previous_terminate = previous;
}

}  // namespace inkwright::base
