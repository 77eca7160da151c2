// The MCP server facing bad and good input: every line is answered with a
// reply or skipped, and only the end of input or a stream failure ends it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "mcp/headless_backend.h"
#include "mcp/server.h"
#include "mcp_fake_backend.h"
#include "pipe_drain.h"
#include <inkwright/cli_path.h>

extern char** environ;

namespace inkwright::cli::mcp {
namespace {

class StringOutput final : public OutputStream {
public:
  CommandOutcome write(std::string_view text) override {
    m_text += text;
    return {};
  }
  [[nodiscard]] const std::string& text() const { return m_text; }

private:
  std::string m_text;
};

struct Served {
  std::string out;
  std::optional<std::string> failure;  ///< the loop's failure text, if it failed
};

Served serve_text(const std::string& input) {
  StringOutput out;
  McpServer server(std::make_unique<testing::FakeBackend>());
  // fmemopen refuses an empty buffer, so empty input reads from /dev/null.
  std::FILE* in = input.empty() ? std::fopen("/dev/null", "r")
                                : fmemopen(const_cast<char*>(input.data()), input.size(), "r");
  EXPECT_NE(in, nullptr);
  const CommandOutcome outcome = serve_stdio(server, in, out);
  std::fclose(in);
  Served served{out.text(), std::nullopt};
  if (!outcome) served.failure = outcome.error().message;
  return served;
}

std::string error_line(std::string_view id, int code, std::string_view message) {
  return "{\"error\":{\"code\":" + std::to_string(code) + ",\"message\":\"" + std::string(message) + "\"},\"id\":" +
         std::string(id) + ",\"jsonrpc\":\"2.0\"}\n";
}

std::string result_line(std::string_view id, std::string_view result) {
  return "{\"id\":" + std::string(id) + ",\"jsonrpc\":\"2.0\",\"result\":" + std::string(result) + "}\n";
}

std::string tool_error_line(std::string_view id, std::string_view text) {
  return result_line(id, "{\"content\":[{\"text\":\"" + std::string(text) + "\",\"type\":\"text\"}],\"isError\":true}");
}

const std::string kPing = "{\"id\":9,\"method\":\"ping\"}\n";
const std::string kPong = result_line("9", "{}");

struct Case {
  const char* what;
  std::string input;
  std::string out;
  std::optional<std::string> failure;
};

std::vector<Case> bad_request_cases() {
  const std::string long_line(kMaxLineBytes + 1, 'x');
  const std::string deep = std::string(128, '[') + std::string(128, ']');
  return {
      {"blank lines are skipped", " \t\n\r\n\n", "", {}},
      {"a line that is not JSON", "{\"id\":1,\n" + kPing,
       error_line("null", -32700, "parse error: EOF while parsing a value at line 1 column 8") + kPong, {}},
      {"two values on one line", "{} {}\n", error_line("null", -32700, "parse error: trailing characters at line 1 column 4"), {}},
      {"nesting past the limit", deep + "\n",
       error_line("null", -32700, "parse error: recursion limit exceeded at line 1 column 128"), {}},
      {"an empty batch", "[]\n", error_line("null", -32600, "empty batch"), {}},
      {"a message that is no object", "7\n", error_line("null", -32600, "message must be an object"), {}},
      {"a batch with a bare number, a request and a notification",
       "[1,{\"id\":\"a\",\"method\":\"ping\"},{\"method\":\"ping\"}]\n",
       "[{\"error\":{\"code\":-32600,\"message\":\"message must be an object\"},\"id\":null,\"jsonrpc\":\"2.0\"},"
       "{\"id\":\"a\",\"jsonrpc\":\"2.0\",\"result\":{}}]\n",
       {}},
      {"a batch of notifications and responses only", "[{\"method\":\"ping\"},{\"id\":1,\"result\":{}}]\n", "", {}},
      {"no method", "{\"id\":7}\n", error_line("7", -32600, "missing `method`"), {}},
      {"no method, an object id", "{\"id\":{\"a\":1}}\n", error_line("{\"a\":1}", -32600, "missing `method`"), {}},
      {"a method that is no text", "{\"id\":1,\"method\":5}\n", error_line("1", -32600, "missing `method`"), {}},
      {"a null id", "{\"id\":null,\"method\":\"ping\"}\n", error_line("null", -32600, "`id` must be a string or number"), {}},
      {"a boolean id", "{\"id\":true,\"method\":\"ping\"}\n", error_line("null", -32600, "`id` must be a string or number"), {}},
      {"an unknown method", "{\"id\":1,\"method\":\"tools/frob\"}\n", error_line("1", -32601, "method not found: tools/frob"), {}},
      {"a known notification sent as a request", "{\"id\":1,\"method\":\"notifications/initialized\"}\n",
       error_line("1", -32601, "method not found: notifications/initialized"), {}},
      {"a tool call sent as a notification", "{\"method\":\"tools/call\",\"params\":{\"name\":\"get_text\"}}\n", "", {}},
      {"tools/call without params", "{\"id\":1,\"method\":\"tools/call\"}\n", error_line("1", -32602, "missing tool `name`"), {}},
      {"tools/call with a number for the name", "{\"id\":1,\"method\":\"tools/call\",\"params\":{\"name\":5}}\n",
       error_line("1", -32602, "missing tool `name`"), {}},
      {"tools/call with params that are a text", "{\"id\":1,\"method\":\"tools/call\",\"params\":\"get_text\"}\n",
       error_line("1", -32602, "missing tool `name`"), {}},
      {"an unknown tool", "{\"id\":1,\"method\":\"tools/call\",\"params\":{\"name\":\"RENDER_PAGE\"}}\n",
       tool_error_line("1", "unknown tool `RENDER_PAGE`"), {}},
      {"execute with a number for the command",
       "{\"id\":1,\"method\":\"tools/call\",\"params\":{\"name\":\"execute\",\"arguments\":{\"command\":3}}}\n",
       tool_error_line("1", "missing `command`"), {}},
      {"execute with arguments that are an array",
       "{\"id\":1,\"method\":\"tools/call\",\"params\":{\"name\":\"execute\",\"arguments\":[\"format.bold\"]}}\n",
       tool_error_line("1", "missing `command`"), {}},
      {"resources/read with a number for the uri", "{\"id\":1,\"method\":\"resources/read\",\"params\":{\"uri\":7}}\n",
       error_line("1", -32602, "missing `uri`"), {}},
      {"resources/read of a uri in capitals",
       "{\"id\":1,\"method\":\"resources/read\",\"params\":{\"uri\":\"QUILLET://DOCUMENT\"}}\n",
       error_line("1", -32002, "resource not found: QUILLET://DOCUMENT"), {}},
      {"a line over the limit, then a good one", long_line + "\n" + kPing,
       error_line("null", -32600, "line too long (over 8388608 bytes)") + kPong, {}},
      {"a line over the limit cut by the end of input", long_line, error_line("null", -32600, "line too long (over 8388608 bytes)"), {}},
      {"a line ended by a carriage return and line feed", "{\"id\":9,\"method\":\"ping\"}\r\n", kPong, {}},
      {"input closed inside a request", kPing + "{\"id\":1,\"meth",
       kPong + error_line("null", -32700, "parse error: EOF while parsing a string at line 1 column 13"), {}},
      {"input closed after a whole request without its line feed", "{\"id\":9,\"method\":\"ping\"}", kPong, {}},
      {"a line that is not UTF-8 ends the loop", kPing + "{\"id\":1,\"method\":\"\xff\"}\n" + kPing, kPong,
       "stream did not contain valid UTF-8"},
      {"no input at all", "", "", {}},
  };
}

TEST(McpServe, AnswersBadRequestsWithErrorsAndGoesOn) {
  for (const Case& c : bad_request_cases()) {
    SCOPED_TRACE(c.what);
    const Served served = serve_text(c.input);
    EXPECT_EQ(served.out, c.out);
    EXPECT_EQ(served.failure, c.failure);
  }
}

// The same kinds of input through the real program: the exit status and the
// streams, including a reader of standard output that went away.
struct ProcessCase {
  const char* what;
  std::string input;
  int status;
  std::string out_prefix;
  std::string err;
  bool close_stdout = false;
};

struct ProcessRun {
  int status = -1;
  std::string out;
  std::string err;
};

ProcessRun run_mcp(const std::string& input, bool close_stdout) {
  ProcessRun run;
  char path[] = "/tmp/mcp-input-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0 || ::write(fd, input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
    ADD_FAILURE() << "cannot write the input file";
    return run;
  }
  ::close(fd);
  int out_pipe[2];
  int err_pipe[2];
  if (pipe2(out_pipe, O_CLOEXEC) != 0 || pipe2(err_pipe, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe failed";
    return run;
  }
  if (close_stdout) {
    ::close(out_pipe[0]);
    out_pipe[0] = -1;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out_pipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err_pipe[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, path, O_RDONLY, 0);
  std::string program = QUILLET_CLI_PATH;
  std::string command = "mcp";
  char* argv[] = {program.data(), command.data(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, QUILLET_CLI_PATH, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out_pipe[1]);
  ::close(err_pipe[1]);
  if (spawned == 0) {
    cli::testing::drain_pipes(out_pipe[0], err_pipe[0], run.out, run.err, 120'000);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  } else {
    ADD_FAILURE() << "cannot start " << QUILLET_CLI_PATH;
  }
  ::unlink(path);
  return run;
}

TEST(McpServe, TheProgramExitsCleanlyOnBadInput) {
  const std::string many_pings = [] {
    std::string text;
    for (int i = 0; i < 2000; ++i) text += kPing;
    return text;
  }();
  const ProcessCase cases[] = {
      {"input closed at once", "", 0, "", ""},
      {"malformed JSON, then the end", "{\"id\":\n", 0, "{\"error\":{\"code\":-32700", ""},
      {"an oversize line", std::string(kMaxLineBytes + 10, '[') + "\n" + kPing, 0,
       error_line("null", -32600, "line too long (over 8388608 bytes)") + kPong, ""},
      {"a line that is not UTF-8", "\xc3\x28\n", 1, "", "quillet-cli: stream did not contain valid UTF-8\n"},
      {"the reader of the replies gone", many_pings, 0, "", "", true},
  };
  for (const ProcessCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ProcessRun run = run_mcp(c.input, c.close_stdout);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out.substr(0, c.out_prefix.size()), c.out_prefix);
    if (c.out_prefix.empty() && !c.close_stdout) {
      EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(run.err, c.err);
  }
}

}  // namespace
}  // namespace inkwright::cli::mcp
