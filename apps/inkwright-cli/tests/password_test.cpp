// Where a document password comes from: the option, a file, or the environment.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "password.h"

namespace inkwright::cli {
namespace {

class PasswordSources : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = std::filesystem::temp_directory_path() /
            ("quillet-password-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_dir);
    if (const char* old = std::getenv("INKWRIGHT_PASSWORD")) m_saved_env = old;
    ::unsetenv("INKWRIGHT_PASSWORD");
  }
  void TearDown() override {
    std::filesystem::remove_all(m_dir);
    if (m_saved_env) {
      ::setenv("INKWRIGHT_PASSWORD", m_saved_env->c_str(), 1);
    } else {
      ::unsetenv("INKWRIGHT_PASSWORD");
    }
  }
  std::string file_with(const std::string& name, const std::string& content) {
    const auto path = m_dir / name;
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
  }

  std::filesystem::path m_dir;
  std::optional<std::string> m_saved_env;
};

TEST_F(PasswordSources, FirstSourceWithAValueWins) {
  const std::string crlf = file_with("crlf", "secret\r\n");
  const std::string lines = file_with("lines", "\n\n");
  const std::string spaced = file_with("spaced", "  two words \t\n\n\n");
  const std::string leading = file_with("leading", "\nafter\n");

  struct Case {
    const char* what;
    std::vector<std::string> args;
    const char* env;  // null: unset
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"option", {"a.docx", "--password", "pw"}, nullptr, "pw"},
      {"option beats a missing file", {"--password-file", "/nonexistent/x", "--password", "pw"}, nullptr, "pw"},
      {"option value taken whatever it looks like", {"--password", "--json"}, nullptr, "--json"},
      {"empty option value is a password", {"--password", ""}, "env", ""},
      {"later occurrences ignored", {"--password", "one", "--password", "two"}, nullptr, "one"},
      {"option in last place falls through to env", {"a.docx", "--password"}, "env", "env"},
      {"file: CR LF dropped", {"--password-file", crlf}, "env", "secret"},
      {"file: only line feeds give the empty password", {"--password-file", lines}, "env", ""},
      {"file: spaces and tabs stay", {"--password-file", spaced}, nullptr, "  two words \t"},
      {"file: leading line breaks stay", {"--password-file", leading}, nullptr, "\nafter"},
      {"file option in last place falls through", {"--password-file"}, "env", "env"},
      {"environment", {"a.docx"}, "from env", "from env"},
      {"empty environment counts as unset", {"a.docx"}, "", std::nullopt},
      {"nothing", {"a.docx"}, nullptr, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.env) {
      ::setenv("INKWRIGHT_PASSWORD", c.env, 1);
    } else {
      ::unsetenv("INKWRIGHT_PASSWORD");
    }
    const auto result = resolve_password(c.args);
    ASSERT_TRUE(result.has_value()) << result.error();
    EXPECT_EQ(*result, c.expected);
  }
}

TEST_F(PasswordSources, UnreadableFileIsReportedWithItsPath) {
  const auto missing = resolve_password(std::vector<std::string>{"--password-file", "/nonexistent/pw.txt"});
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error(), "--password-file /nonexistent/pw.txt: No such file or directory");

  const std::string latin1 = file_with("latin1", "caf\xE9");
  const auto invalid = resolve_password(std::vector<std::string>{"--password-file", latin1});
  ASSERT_FALSE(invalid.has_value());
  EXPECT_EQ(invalid.error().rfind("--password-file " + latin1 + ": ", 0), 0u);

  // A file far longer than any password (or one that never ends) is refused
  // without being read whole.
  const std::string huge = file_with("huge", std::string(70000, 'p'));
  const auto too_long = resolve_password(std::vector<std::string>{"--password-file", huge});
  ASSERT_FALSE(too_long.has_value());
  EXPECT_EQ(too_long.error(), "--password-file " + huge + ": longer than 65536 bytes");
  const auto endless = resolve_password(std::vector<std::string>{"--password-file", "/dev/zero"});
  ASSERT_FALSE(endless.has_value());
  EXPECT_EQ(endless.error(), "--password-file /dev/zero: longer than 65536 bytes");
}

}  // namespace
}  // namespace inkwright::cli
