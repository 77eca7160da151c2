// Log filter parsing and matching, line formatting and thread names.
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>

#include "base/ascii.h"
#include "base/log.h"
#include "base/unicode.h"

namespace inkwright::base {
namespace {

bool directive_matches(std::string_view name, std::string_view target) {
  if (!name.empty() && name.back() == '*') return target.starts_with(name.substr(0, name.size() - 1));
  if (!target.starts_with(name)) return false;
  const std::string_view rest = target.substr(name.size());
  return rest.empty() || rest.starts_with("::");
}

thread_local std::string t_thread_name;

bool on_main_thread() { return ::syscall(SYS_gettid) == ::getpid(); }

}  // namespace

std::optional<LevelFilter> parse_level_filter(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, LevelFilter>, 6> kNames{{
      {"off", LevelFilter::Off},
      {"error", LevelFilter::Error},
      {"warn", LevelFilter::Warn},
      {"info", LevelFilter::Info},
      {"debug", LevelFilter::Debug},
      {"trace", LevelFilter::Trace},
  }};
  for (const auto& [text, level] : kNames)
    if (base::ascii_iequals(name, text)) return level;
  return std::nullopt;
}

std::string_view level_label(LogLevel level) {
  switch (level) {
    case LogLevel::Error: return "ERROR";
    case LogLevel::Warn: return "WARN";
    case LogLevel::Info: return "INFO";
    case LogLevel::Debug: return "DEBUG";
    case LogLevel::Trace: return "TRACE";
  }
  return "?";
}

bool LogFilter::enabled(LogLevel level, std::string_view target) const {
  const LogDirective* best = nullptr;
  for (const LogDirective& d : directives) {
    // `>=` lets a later directive of equal length win.
    if (directive_matches(d.name, target) && (best == nullptr || d.name.size() >= best->name.size()))
      best = &d;
  }
  const LevelFilter limit = best != nullptr ? best->level : default_level;
  return static_cast<std::uint8_t>(level) <= static_cast<std::uint8_t>(limit);
}

LevelFilter LogFilter::max_level() const {
  LevelFilter max = default_level;
  for (const LogDirective& d : directives)
    if (d.level > max) max = d.level;
  return max;
}

LogFilter parse_log_filter(std::string_view text) {
  LogFilter filter;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t comma = text.find(',', pos);
    if (comma == std::string_view::npos) comma = text.size();
    const std::string_view piece = trim_white_space(text.substr(pos, comma - pos));
    pos = comma + 1;
    if (piece.empty()) continue;
    if (const std::size_t eq = piece.find('='); eq != std::string_view::npos) {
      const std::string_view name = trim_white_space(piece.substr(0, eq));
      const auto level = parse_level_filter(trim_white_space(piece.substr(eq + 1)));
      if (!name.empty() && level) filter.directives.push_back({std::string(name), *level});
    } else if (const auto level = parse_level_filter(piece)) {
      filter.default_level = *level;
    } else {
      filter.directives.push_back({std::string(piece), LevelFilter::Trace});
    }
  }
  return filter;
}

LogFilter log_filter_from_variable(const std::optional<std::string>& value) {
  if (value && is_valid_utf8(*value) && !trim_white_space(*value).empty())
    return parse_log_filter(*value);
  return parse_log_filter(kDefaultLogFilter);
}

std::string log_display_name(std::string_view name) {
  static constexpr std::string_view kOwn = "inkwright";
  if (!name.starts_with(kOwn)) return std::string(name);
  std::string out = "quillet";
  out.append(name.substr(kOwn.size()));
  return out;
}

std::string format_log_line(SystemTime time, LogLevel level, std::string_view thread,
                            std::string_view target, std::string_view message) {
  if (message.ends_with('\n')) message.remove_suffix(1);
  std::string line = iso8601_utc_millis(time);
  line.reserve(line.size() + thread.size() + target.size() + message.size() + 16);
  line += ' ';
  const std::string_view label = level_label(level);
  line += label;
  line.append(5 - std::min<std::size_t>(5, label.size()), ' ');
  line += " [";
  line += thread;
  line += "] ";
  line += target;
  line += ": ";
  line += message;
  line += '\n';
  return line;
}

void set_current_thread_name(std::string_view name) {
  t_thread_name.assign(name);
  // The kernel keeps at most 15 bytes; cut on a character boundary.
  std::string short_name(name.substr(0, floor_char_boundary(name, 15)));
  ::pthread_setname_np(::pthread_self(), short_name.c_str());
}

std::string current_thread_name() {
  if (!t_thread_name.empty()) return t_thread_name;
  return on_main_thread() ? "main" : "?";
}

}  // namespace inkwright::base
