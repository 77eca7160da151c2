#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/log.h"
#include "base/platform.h"

namespace inkwright::base {
namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t nl = text.find('\n', start);
    if (nl == std::string::npos) nl = text.size();
    out.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
  return out;
}

// The part of a log line after the timestamp.
std::string_view after_time(std::string_view line) {
  const std::size_t space = line.find(' ');
  return space == std::string_view::npos ? line : line.substr(space + 1);
}

class TempDir {
 public:
  TempDir() {
    std::byte bytes[8];
    EXPECT_TRUE(random_bytes(bytes));
    std::string name = "inkwright-log-test-";
    for (std::byte b : bytes) name += "0123456789abcdef"[static_cast<unsigned>(b) & 15];
    m_path = fs::temp_directory_path() / name;
    fs::create_directories(m_path);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(m_path, ec);
  }
  const fs::path& path() const { return m_path; }

 private:
  fs::path m_path;
};

// A logger whose standard-error lines are collected instead of printed.
struct CapturingLogger {
  explicit CapturingLogger(std::string_view filter, std::uint64_t limit = Logger::kDefaultByteLimit)
      : logger(parse_log_filter(filter), limit,
               [this](std::string_view line) { err.emplace_back(line); }) {}
  std::vector<std::string> err;
  Logger logger;
};

TEST(LogFilter, Parsing) {
  using D = std::vector<LogDirective>;
  struct Case {
    std::string_view text;
    LevelFilter default_level;
    D directives;
  };
  const Case cases[] = {
      {"", LevelFilter::Error, {}},
      {" , ,", LevelFilter::Error, {}},
      {"debug", LevelFilter::Debug, {}},
      {"WARN", LevelFilter::Warn, {}},
      {"warn,debug", LevelFilter::Debug, {}},  // the last bare level wins
      {"warn,inkwright*=info,quillet=info",
       LevelFilter::Warn,
       {{"inkwright*", LevelFilter::Info}, {"quillet", LevelFilter::Info}}},
      {" a = DEBUG , b ", LevelFilter::Error, {{"a", LevelFilter::Debug}, {"b", LevelFilter::Trace}}},
      {"x::y=off", LevelFilter::Error, {{"x::y", LevelFilter::Off}}},
      {"=debug", LevelFilter::Error, {}},      // empty name
      {"a=loud", LevelFilter::Error, {}},      // not a level name
      {"a=", LevelFilter::Error, {}},
      {"a=b=c", LevelFilter::Error, {}},       // the level is "b=c"
      {"a=info,=x,info", LevelFilter::Info, {{"a", LevelFilter::Info}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const LogFilter f = parse_log_filter(c.text);
    EXPECT_EQ(f.default_level, c.default_level);
    EXPECT_EQ(f.directives, c.directives);
  }
}

TEST(LogFilter, Matching) {
  struct Case {
    std::string_view filter;
    LogLevel level;
    std::string_view target;
    bool enabled;
  };
  const std::string_view def = kDefaultLogFilter;
  const Case cases[] = {
      {def, LogLevel::Info, "inkwright_docx::read", true},
      {def, LogLevel::Debug, "inkwright_docx::read", false},
      {def, LogLevel::Warn, "hyper::client", true},
      {def, LogLevel::Info, "hyper::client", false},
      {def, LogLevel::Info, "quillet", true},
      {def, LogLevel::Info, "quillet::control_server", true},
      {def, LogLevel::Info, "quilletx", false},  // not a sub-module of quillet
      {"debug", LogLevel::Debug, "anything", true},
      {"debug", LogLevel::Trace, "anything", false},
      {"inkwright_docx=trace", LogLevel::Trace, "inkwright_docx::read", true},
      {"inkwright_docx=trace", LogLevel::Warn, "other", false},  // default stays error
      {"inkwright_docx=trace", LogLevel::Error, "other", true},
      {"inkwright_docx=trace,inkwright_docx::read=off", LogLevel::Error, "inkwright_docx::read", false},
      {"inkwright_docx=trace,inkwright_docx::read=off", LogLevel::Error, "inkwright_docx::read::rels", false},
      {"inkwright_docx=trace,inkwright_docx::read=off", LogLevel::Trace, "inkwright_docx::write", true},
      {"inkwright_doc=debug", LogLevel::Debug, "inkwright_docx::read", false},
      {"inkwright_doc*=debug", LogLevel::Debug, "inkwright_docx::read", true},
      {"inkwright_doc=debug", LogLevel::Debug, "inkwright_doc", true},
      // Equal lengths: the later directive wins.
      {"ab*=off,abc=trace", LogLevel::Trace, "abc", true},
      {"abc=trace,ab*=off", LogLevel::Error, "abc", false},
      {"off", LogLevel::Error, "x", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.filter) + " / " + std::string(c.target));
    EXPECT_EQ(parse_log_filter(c.filter).enabled(c.level, c.target), c.enabled);
  }
}

TEST(LogFilter, VariableFallsBackToTheDefault) {
  const LogFilter def = parse_log_filter(kDefaultLogFilter);
  const std::pair<std::optional<std::string>, LogFilter> cases[] = {
      {std::nullopt, def},
      {"", def},
      {" \t ", def},
      {"\xE3\x80\x80", def},  // ideographic space only
      {"debug\xFF", def},     // not valid UTF-8
      {"trace", parse_log_filter("trace")},
      {"bogus=loud", parse_log_filter("bogus=loud")},  // bad pieces ignored, not the default
  };
  for (const auto& [value, expected] : cases) {
    SCOPED_TRACE(value.value_or("(unset)"));
    EXPECT_EQ(log_filter_from_variable(value), expected);
  }
}

TEST(LogFilter, MaxLevel) {
  EXPECT_EQ(parse_log_filter(kDefaultLogFilter).max_level(), LevelFilter::Info);
  EXPECT_EQ(parse_log_filter("off").max_level(), LevelFilter::Off);
  EXPECT_EQ(parse_log_filter("off,a=trace").max_level(), LevelFilter::Trace);
  EXPECT_EQ(parse_log_filter("").max_level(), LevelFilter::Error);
}

TEST(LogLine, Format) {
  struct Case {
    long long unix_ms;
    LogLevel level;
    std::string_view thread, target, message, expected;
  };
  const Case cases[] = {
      {1797533746007LL, LogLevel::Info, "main", "quillet_docx::read", "opened",
       "2026-12-17T18:55:46.007Z INFO  [main] quillet_docx::read: opened\n"},
      {0, LogLevel::Error, "?", "t", "boom", "1970-01-01T00:00:00.000Z ERROR [?] t: boom\n"},
      {999, LogLevel::Warn, "w", "t", "m\n", "1970-01-01T00:00:00.999Z WARN  [w] t: m\n"},
      {0, LogLevel::Debug, "d", "t", "two\n\n", "1970-01-01T00:00:00.000Z DEBUG [d] t: two\n\n"},
      {0, LogLevel::Trace, "x", "t", "", "1970-01-01T00:00:00.000Z TRACE [x] t: \n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(format_log_line(SystemTime{std::chrono::milliseconds(c.unix_ms)}, c.level, c.thread,
                              c.target, c.message),
              c.expected);
  }
}

TEST(LogLine, DisplayNames) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"inkwright_docx::read", "quillet_docx::read"},
      {"inkwright-recovery", "quillet-recovery"},
      {"inkwright", "quillet"},
      {"quillet::logging", "quillet::logging"},
      {"my_inkwright", "my_inkwright"},
      {"Inkwright", "Inkwright"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(log_display_name(in), out);
}

TEST(LogLine, ThreadNames) {
  EXPECT_EQ(current_thread_name(), "main");
  std::string unnamed, named;
  std::thread([&] {
    unnamed = current_thread_name();
    set_current_thread_name("inkwright-recovery");
    named = current_thread_name();
  }).join();
  EXPECT_EQ(unnamed, "?");
  EXPECT_EQ(named, "inkwright-recovery");
  // Naming another thread does not touch this one.
  EXPECT_EQ(current_thread_name(), "main");
}

TEST(Logger, WritesAcceptedRecordsWithDisplayNames) {
  CapturingLogger cap("warn,inkwright*=info");
  cap.logger.log(LogLevel::Info, "inkwright_docx::read", "kept\n");
  cap.logger.log(LogLevel::Debug, "inkwright_docx::read", "filtered");
  cap.logger.log(LogLevel::Info, "other", "filtered");
  std::thread([&] {
    set_current_thread_name("inkwright-worker");
    cap.logger.log(LogLevel::Error, "other", "from worker");
  }).join();
  ASSERT_EQ(cap.err.size(), 2u);
  EXPECT_EQ(after_time(cap.err[0]), "INFO  [main] quillet_docx::read: kept\n");
  EXPECT_EQ(after_time(cap.err[1]), "ERROR [quillet-worker] other: from worker\n");
  EXPECT_EQ(cap.logger.pending_count(), 2u);
}

TEST(Logger, HeldLinesGoIntoTheFileWithADropCount) {
  TempDir dir;
  CapturingLogger cap("info");
  for (int i = 0; i < 600; ++i) cap.logger.log(LogLevel::Info, "t", "line " + std::to_string(i));
  EXPECT_EQ(cap.logger.pending_count(), 512u);
  EXPECT_EQ(cap.logger.dropped_count(), 88u);
  const auto path = cap.logger.open_log_file(dir.path() / "logs");
  ASSERT_TRUE(path) << path.error();
  EXPECT_EQ(*path, dir.path() / "logs" / "quillet.log");
  cap.logger.log(LogLevel::Info, "t", "after open");

  const auto lines = lines_of(read_file(*path));
  ASSERT_EQ(lines.size(), 514u);
  EXPECT_EQ(after_time(lines[0]), "INFO  [main] t: line 0");
  EXPECT_EQ(after_time(lines[511]), "INFO  [main] t: line 511");
  EXPECT_EQ(lines[512], "88 earlier log lines were dropped before the log file was opened");
  EXPECT_EQ(after_time(lines[513]), "INFO  [main] t: after open");
  EXPECT_EQ(cap.logger.pending_count(), 0u);
  EXPECT_EQ(cap.logger.dropped_count(), 0u);
  EXPECT_EQ(cap.err.size(), 601u);  // standard error saw every line
}

TEST(Logger, EachOpenRotatesTheFiles) {
  TempDir dir;
  for (int run = 1; run <= 3; ++run) {
    CapturingLogger cap("info");
    cap.logger.log(LogLevel::Info, "t", "run " + std::to_string(run));
    ASSERT_TRUE(cap.logger.open_log_file(dir.path()));
  }
  EXPECT_NE(read_file(dir.path() / "quillet.log").find("run 3"), std::string::npos);
  EXPECT_NE(read_file(dir.path() / "quillet.1.log").find("run 2"), std::string::npos);
  EXPECT_NE(read_file(dir.path() / "quillet.2.log").find("run 1"), std::string::npos);
  {
    CapturingLogger cap("info");
    ASSERT_TRUE(cap.logger.open_log_file(dir.path()));
  }
  // Only three runs are kept: the first run's log is gone.
  EXPECT_NE(read_file(dir.path() / "quillet.2.log").find("run 2"), std::string::npos);
  EXPECT_EQ(read_file(dir.path() / "quillet.log"), "");
  EXPECT_FALSE(fs::exists(dir.path() / "quillet.3.log"));
}

TEST(Logger, SizeLimitEndsTheFileWithOneLine) {
  TempDir dir;
  CapturingLogger cap("info", 150);
  ASSERT_TRUE(cap.logger.open_log_file(dir.path()));
  // Each line is 24 (time) + 1 + 5 + 9 ("[main] t: ") + 2 + 40 + 1 = 82 bytes.
  const std::string msg(40, 'x');
  cap.logger.log(LogLevel::Info, "t", "1" + msg);
  cap.logger.log(LogLevel::Info, "t", "2" + msg);
  cap.logger.log(LogLevel::Info, "t", "3" + msg);
  const auto lines = lines_of(read_file(dir.path() / "quillet.log"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(after_time(lines[0]), "INFO  [main] t: 1" + msg);
  EXPECT_EQ(lines[1], "log file reached 150 bytes; later records go to standard error only");
  EXPECT_EQ(cap.err.size(), 3u);
  EXPECT_EQ(cap.logger.pending_count(), 0u);
}

TEST(Logger, ClosedFileHoldsNothingBack) {
  CapturingLogger cap("info");
  cap.logger.log(LogLevel::Info, "t", "before");
  cap.logger.close_log_file();
  EXPECT_EQ(cap.logger.pending_count(), 0u);
  for (int i = 0; i < 600; ++i) cap.logger.log(LogLevel::Info, "t", "later");
  EXPECT_EQ(cap.logger.pending_count(), 0u);
  EXPECT_EQ(cap.logger.dropped_count(), 0u);
  EXPECT_EQ(cap.err.size(), 601u);
}

TEST(Logger, FailedOpenNamesTheFolder) {
  TempDir dir;
  const fs::path blocker = dir.path() / "file";
  std::ofstream(blocker) << "x";
  CapturingLogger cap("info");
  cap.logger.log(LogLevel::Info, "t", "waiting");
  const auto result = cap.logger.open_log_file(blocker / "logs");
  ASSERT_FALSE(result);
  EXPECT_TRUE(result.error().starts_with((blocker / "logs").string() + ": ")) << result.error();
  EXPECT_GT(result.error().size(), (blocker / "logs").string().size() + 2);
  EXPECT_EQ(cap.logger.pending_count(), 0u);
  cap.logger.log(LogLevel::Info, "t", "after");
  EXPECT_EQ(cap.logger.pending_count(), 0u);
}

TEST(Logger, LinesFromManyThreadsStayWhole) {
  TempDir dir;
  Logger logger(parse_log_filter("info"), Logger::kDefaultByteLimit, [](std::string_view) {});
  ASSERT_TRUE(logger.open_log_file(dir.path()));
  constexpr int kThreads = 6, kLines = 300;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      set_current_thread_name("w" + std::to_string(t));
      for (int i = 0; i < kLines; ++i)
        logger.log(LogLevel::Info, "t", std::string(50, static_cast<char>('a' + t)) + std::to_string(i));
    });
  }
  for (auto& th : threads) th.join();
  const auto lines = lines_of(read_file(dir.path() / "quillet.log"));
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLines));
  std::set<std::string> seen;
  for (const auto& line : lines) {
    const std::string_view rest = after_time(line);
    ASSERT_TRUE(rest.starts_with("INFO  [w")) << line;
    const char letter = rest[std::string_view("INFO  [w0] t: ").size()];
    EXPECT_EQ(rest.substr(8, 1), std::string(1, static_cast<char>('0' + (letter - 'a'))));
    seen.insert(std::string(rest));
  }
  EXPECT_EQ(seen.size(), lines.size());
}

TEST(Panic, Redaction) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"a`x`b", "a`\u2026`b"},
      {"unknown command `table.insertRowAbove`", "unknown command `\u2026`"},
      {"`one` and `two`", "`\u2026` and `\u2026`"},
      {"open `rest of it", "open `\u2026"},
      {"no quotes", "no quotes"},
      {"``", "`\u2026`"},
  };
  for (const auto& [in, out] : cases) {
    SCOPED_TRACE(in);
    EXPECT_EQ(redact_backquoted(in), out);
  }
}

TEST(Panic, ReportText) {
  const PanicLocation loc{"components/engine/src/x.cpp", 12, 7};
  EXPECT_EQ(panic_report_text(loc, std::string_view("bad `id`")),
            "panic at components/engine/src/x.cpp:12:7: bad `\u2026`");
  EXPECT_EQ(panic_report_text(std::nullopt, std::nullopt), "panic at an unknown place: (no message)");
  EXPECT_EQ(panic_report_text(std::nullopt, std::string_view("m"), "  0: f\n  1: g \n\n"),
            "panic at an unknown place: m\n  0: f\n  1: g");
  EXPECT_EQ(panic_report_text(std::nullopt, std::string_view("m"), " \n"), "panic at an unknown place: m");
  const auto here = PanicLocation::from(std::source_location::current());
  EXPECT_TRUE(here.file.ends_with("log_test.cpp")) << here.file;
  EXPECT_GT(here.line, 0u);
}

TEST(Panic, ExceptionMessages) {
  EXPECT_EQ(exception_message(std::make_exception_ptr(std::runtime_error("oops"))), "oops");
  EXPECT_EQ(exception_message(std::make_exception_ptr(std::string("text"))), "text");
  EXPECT_EQ(exception_message(std::make_exception_ptr(42)), std::nullopt);
  EXPECT_EQ(exception_message(nullptr), std::nullopt);
}

TEST(PanicDeathTest, UncaughtExceptionIsReportedRedacted) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        install_panic_handler();
        std::thread([] { throw std::runtime_error("no paragraph `secret`"); }).join();
      },
      "panic at an unknown place: no paragraph `\xE2\x80\xA6`");
}

// Runs last in its own process state: installs the process-wide logger.
TEST(ProcessLogger, InstallsOnceAndRoutesPanicReports) {
  const auto saved = env_var(kLogFilterVariable);
  ::setenv(kLogFilterVariable, "warn,inkwright*=info,quillet=info", 1);
  Logger* first = logging_init();
  if (saved) ::setenv(kLogFilterVariable, saved->c_str(), 1);
  else ::unsetenv(kLogFilterVariable);
  if (first == nullptr) GTEST_SKIP() << "a logger was installed before this test";

  EXPECT_EQ(logging_init(), nullptr);
  EXPECT_EQ(installed_logger(), first);
  EXPECT_EQ(max_log_level(), LevelFilter::Info);
  EXPECT_TRUE(log_level_passes(LogLevel::Info));
  EXPECT_FALSE(log_level_passes(LogLevel::Debug));
  EXPECT_TRUE(logger_enabled(LogLevel::Info, "inkwright_engine::recovery"));
  EXPECT_FALSE(logger_enabled(LogLevel::Info, "other"));

  // A message expression below the level is never evaluated.
  int built = 0;
  auto build = [&] {
    ++built;
    return std::string("x");
  };
  INKWRIGHT_LOG_DEBUG("inkwright_engine::recovery", build());
  EXPECT_EQ(built, 0);

  testing::internal::CaptureStderr();
  log_info("inkwright_engine::recovery", "saved");
  INKWRIGHT_LOG_INFO("inkwright_engine::recovery", "saved " + build());
  report_panic(std::nullopt, std::string_view("bad `x`"));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(built, 1);
  const auto lines = lines_of(err);
  ASSERT_EQ(lines.size(), 3u) << err;
  EXPECT_EQ(after_time(lines[0]), "INFO  [main] quillet_engine::recovery: saved");
  EXPECT_EQ(after_time(lines[1]), "INFO  [main] quillet_engine::recovery: saved x");
  EXPECT_EQ(after_time(lines[2]),
            "ERROR [main] quillet::logging: panic at an unknown place: bad `\u2026`");
  first->close_log_file();
}

}  // namespace
}  // namespace inkwright::base
