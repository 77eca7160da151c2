// The connected back end against a stand-in control channel on a loopback
// port: request lines, reply handling, reconnects and the key rules.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "mcp/connected_backend.h"

namespace inkwright::cli::mcp {
namespace {

// What the stand-in does with one request line.
struct Answer {
  std::string line;          ///< sent back followed by a line feed, unless `hang_up`
  bool hang_up = false;      ///< close the connection instead of answering
  bool close_after = false;  ///< answer, then close the connection
};

// One connection at a time, like the back end uses it.
class StandIn {
public:
  using Handler = std::function<Answer(const std::string& line)>;

  explicit StandIn(Handler handler) : m_handler(std::move(handler)) {
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::bind(m_listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t size = sizeof addr;
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&addr), &size);
    m_port = ntohs(addr.sin_port);
    ::listen(m_listener, 4);
    m_thread = std::thread([this] { serve(); });
  }
  ~StandIn() {
    m_stop = true;
    m_thread.join();
    ::close(m_listener);
  }

  [[nodiscard]] std::string address() const { return "127.0.0.1:" + std::to_string(m_port); }
  [[nodiscard]] std::vector<std::string> lines() {
    const std::lock_guard lock(m_mutex);
    return m_lines;
  }
  [[nodiscard]] int connections() const { return m_connections; }
  [[nodiscard]] int closed() const { return m_closed; }

private:
  bool wait_readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    while (!m_stop) {
      if (::poll(&p, 1, 20) > 0) return true;
    }
    return false;
  }

  void serve() {
    while (wait_readable(m_listener)) {
      const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      ++m_connections;
      std::string pending;
      bool open = true;
      while (open && wait_readable(fd)) {
        char buffer[4096];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t feed; open && (feed = pending.find('\n')) != std::string::npos;) {
          const std::string line = pending.substr(0, feed);
          pending.erase(0, feed + 1);
          {
            const std::lock_guard lock(m_mutex);
            m_lines.push_back(line);
          }
          const Answer answer = m_handler(line);
          if (answer.hang_up) {
            open = false;
            break;
          }
          const std::string reply = answer.line + "\n";
          (void)::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
          if (answer.close_after) open = false;
        }
      }
      ::close(fd);
      ++m_closed;
    }
  }

  Handler m_handler;
  int m_listener = -1;
  std::uint16_t m_port = 0;
  std::atomic<bool> m_stop{false};
  std::atomic<int> m_connections{0};
  std::atomic<int> m_closed{0};
  std::mutex m_mutex;
  std::vector<std::string> m_lines;
  std::thread m_thread;
};

ConnectedOptions with_key(std::string key, std::size_t reply_limit = kMaxReplyBytes) {
  return {[key](std::string_view) -> std::expected<std::string, std::string> { return key; }, reply_limit};
}

std::unique_ptr<ConnectedBackend> connect(const StandIn& app, ConnectedOptions options) {
  auto backend = ConnectedBackend::connect(app.address(), std::move(options));
  EXPECT_TRUE(backend.has_value()) << backend.error();
  return backend ? std::move(*backend) : nullptr;
}

std::string result_text(const BackendResult& result) {
  return result ? "ok " + base::to_json_text(*result) : "error " + result.error();
}

TEST(McpConnected, SendsOneKeyedLinePerCallAndReadsTheReply) {
  struct Row {
    const char* reply;
    const char* expected;
  };
  const Row rows[] = {
      {R"({"id":1,"ok":true})", "ok null"},
      {R"(  {"id":2,"ok":true,"result":{"a":1}}  )", R"(ok {"a":1})"},
      {R"({"error":"timeout","id":3,"ok":false})", "error timeout"},
      {R"({"id":4,"ok":"true"})", "error unknown error"},
      {"{}", "error unknown error"},
      {"[1]", "error unknown error"},
      {R"({"error":"","ok":false})", "error "},
      {"not json", "error bad reply from app: expected ident at line 1 column 2"},
      {R"({"ok":true,"result":"same connection"})", R"(ok "same connection")"},
  };
  std::size_t next = 0;
  StandIn app([&](const std::string&) { return Answer{rows[next++].reply}; });
  auto backend = connect(app, with_key("K"));
  ASSERT_TRUE(backend);
  EXPECT_EQ(backend->loopback_warning(), std::nullopt);
  EXPECT_EQ(backend->describe(), "connected to the Quillet AI app at " + app.address());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.reply);
    EXPECT_EQ(result_text(backend->call("m", base::JsonValue::object())), row.expected);
  }
  const std::vector<std::string> lines = app.lines();
  ASSERT_EQ(lines.size(), std::size(rows));
  EXPECT_EQ(lines[0], R"({"id":1,"key":"K","method":"m","params":{}})");
  EXPECT_EQ(lines[8], R"({"id":9,"key":"K","method":"m","params":{}})");
  EXPECT_EQ(app.connections(), 1);
}

TEST(McpConnected, NeverSendsARequestTwiceOnceItWentOut) {
  // The app reads the request and closes without answering: the command may
  // have run, so the call fails instead of sending it again.
  int seen = 0;
  StandIn app([&](const std::string&) {
    return ++seen == 1 ? Answer{"", true} : Answer{R"({"ok":true,"result":2})"};
  });
  auto backend = connect(app, with_key("K"));
  ASSERT_TRUE(backend);
  const BackendResult first = backend->call("engine.execute", base::JsonValue::object());
  EXPECT_EQ(result_text(first), "error Quillet AI app at " + app.address() + " is not reachable: control channel closed");
  EXPECT_EQ(app.lines().size(), 1u);
  // The next call opens a new connection.
  EXPECT_EQ(result_text(backend->call("engine.execute", base::JsonValue::object())), "ok 2");
  EXPECT_EQ(app.lines().size(), 2u);
  EXPECT_EQ(app.connections(), 2);
}

TEST(McpConnected, ReconnectsBeforeWritingWhenTheAppHungUpWhileIdle) {
  StandIn app([](const std::string&) { return Answer{R"({"ok":true,"result":1})", false, true}; });
  auto backend = connect(app, with_key("K"));
  ASSERT_TRUE(backend);
  for (int i = 0; i < 3; ++i) {
    // The app has hung up before the next call, as it would between an agent's calls.
    while (app.closed() < i) std::this_thread::yield();
    EXPECT_EQ(result_text(backend->call("m", base::JsonValue())), "ok 1");
  }
  EXPECT_EQ(app.lines().size(), 3u);
  EXPECT_EQ(app.connections(), 3);
}

TEST(McpConnected, TakesTheKeyAfreshOnceWhenRefused) {
  int lookups = 0;
  ConnectedOptions options{[&](std::string_view) -> std::expected<std::string, std::string> {
                             return "key" + std::to_string(++lookups);
                           },
                           kMaxReplyBytes};
  StandIn app([](const std::string&) { return Answer{R"({"error":"unauthorized","ok":false})", false, true}; });
  auto backend = connect(app, std::move(options));
  ASSERT_TRUE(backend);
  EXPECT_EQ(result_text(backend->call("m", base::JsonValue())),
            "error unauthorized: the Quillet AI app at " + app.address() +
                " refused the control key (from INKWRIGHT_CONTROL_KEY or the app's key file)");
  const std::vector<std::string> lines = app.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], R"({"id":1,"key":"key1","method":"m","params":null})");
  EXPECT_EQ(lines[1], R"({"id":1,"key":"key2","method":"m","params":null})");
}

TEST(McpConnected, AKeyErrorSendsNothing) {
  StandIn app([](const std::string&) { return Answer{R"({"ok":true})"}; });
  ConnectedOptions options{[](std::string_view) -> std::expected<std::string, std::string> {
                             return std::unexpected(std::string("no control key: test"));
                           },
                           kMaxReplyBytes};
  auto backend = connect(app, std::move(options));
  ASSERT_TRUE(backend);
  EXPECT_EQ(result_text(backend->call("m", base::JsonValue())), "error no control key: test");
  EXPECT_TRUE(app.lines().empty());
}

TEST(McpConnected, AnOversizeReplyFailsWithoutGrowingOrResending) {
  StandIn app([](const std::string&) { return Answer{"\"" + std::string(100'000, 'x') + "\""}; });
  auto backend = connect(app, with_key("K", 1000));
  ASSERT_TRUE(backend);
  EXPECT_EQ(result_text(backend->call("m", base::JsonValue())),
            "error Quillet AI app at " + app.address() + " is not reachable: reply over the 1000-byte limit");
  EXPECT_EQ(app.lines().size(), 1u);
}

TEST(McpConnected, ConnectFailsWhenNothingListens) {
  int port = 0;
  {
    StandIn gone([](const std::string&) { return Answer{}; });
    port = std::stoi(gone.address().substr(10));
  }
  auto backend = ConnectedBackend::connect("127.0.0.1:" + std::to_string(port));
  ASSERT_FALSE(backend.has_value());
  EXPECT_EQ(backend.error(), "Connection refused");
  EXPECT_FALSE(ConnectedBackend::connect("127.0.0.1").has_value());
}

TEST(McpConnected, OnlyLoopbackAddressesCount) {
  const std::pair<const char*, bool> rows[] = {
      {"127.0.0.1:7981", true},      {"127.8.9.10:7981", true},  {"localhost:7981", true},
      {"LocalHost:7981", true},      {"[::1]:7981", true},       {"[::ffff:127.0.0.1]:7981", true},
      {"::1", true},                 {"10.0.0.1:7981", false},   {"[::ffff:10.0.0.1]:7981", false},
      {"example.org:7981", false},   {"localhost.evil:1", false}, {"127.0.0.1.nip.io:7981", false},
  };
  for (const auto& [address, loopback] : rows) EXPECT_EQ(is_loopback_address_text(address), loopback) << address;
}

TEST(McpConnected, KeyFileNameFollowsTheSandboxInstance) {
  const std::pair<std::optional<std::string_view>, const char*> rows[] = {
      {std::nullopt, "control-key.local-7981"},
      {"[Instance]\ninstance-id=abc-1_2\r\n", "control-key.abc-1_2"},
      {"instance-id=  \n", "control-key.local-7981"},
      {"instance-id=a/b\ninstance-id=ok\n", "control-key.local-7981"},
      {"x=1\n", "control-key.local-7981"},
  };
  for (const auto& [info, name] : rows) EXPECT_EQ(control_key_file_name(7981, info), name);
}

TEST(McpConnected, FindsTheKeyInTheEnvironmentThenTheKeyFile) {
  const std::filesystem::path profile = std::filesystem::temp_directory_path() / ("mcp-key-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(profile);
  ::setenv("INKWRIGHT_PROFILE_DIR", profile.c_str(), 1);
  ::setenv("INKWRIGHT_CONTROL_KEY", "  k1\n", 1);
  EXPECT_EQ(find_control_key("127.0.0.1:7981"), "k1");
  ::setenv("INKWRIGHT_CONTROL_KEY", " \t", 1);
  const std::filesystem::path file = control_key_file_path(profile, 7981);
  std::filesystem::remove(file);
  EXPECT_EQ(find_control_key("127.0.0.1:7981"),
            std::unexpected("no control key: set INKWRIGHT_CONTROL_KEY, or start the app with --control 7981 (it writes " +
                            file.string() + ")"));
  std::ofstream(file) << "k2\n";
  EXPECT_EQ(find_control_key("127.0.0.1:+7981"), "k2");
  EXPECT_EQ(find_control_key("127.0.0.1"),
            std::unexpected(std::string(
                "no control key: set INKWRIGHT_CONTROL_KEY (no settings folder or port to find the key file)")));
  ::unsetenv("INKWRIGHT_CONTROL_KEY");
  ::unsetenv("INKWRIGHT_PROFILE_DIR");
  std::filesystem::remove_all(profile);
}

}  // namespace
}  // namespace inkwright::cli::mcp
