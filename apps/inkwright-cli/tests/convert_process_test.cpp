// `convert` and `text` through the real program on real documents: the
// files written, the streams, and the exact failure texts.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <base/json.h>
#include "pipe_drain.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Ran {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the program with the environment's password variable removed, so a
// password set by whoever runs the tests cannot change the outcome.
Ran run_cli(const std::vector<std::string>& args) {
  Ran run;
  int out_pipe[2];
  int err_pipe[2];
  if (pipe2(out_pipe, O_CLOEXEC) != 0 || pipe2(err_pipe, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe failed";
    return run;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out_pipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err_pipe[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

  std::vector<std::string> storage{QUILLET_CLI_PATH};
  storage.insert(storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : storage) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<char*> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "INKWRIGHT_PASSWORD=", 19) != 0) env.push_back(*e);
  env.push_back(nullptr);

  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, QUILLET_CLI_PATH, &actions, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out_pipe[1]);
  close(err_pipe[1]);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << QUILLET_CLI_PATH;
    close(out_pipe[0]);
    close(err_pipe[0]);
    return run;
  }
  inkwright::cli::testing::drain_pipes(out_pipe[0], err_pipe[0], run.out, run.err, 60'000);
  int wait_status = 0;
  while (waitpid(pid, &wait_status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(wait_status)) run.status = WEXITSTATUS(wait_status);
  return run;
}

std::string corpus(std::string_view name) {
  return std::string(INKWRIGHT_CORPUS_DIR) + "/docx/" + std::string(name);
}

const std::string kCommented = corpus("pandoc__comments.docx");
const std::string kEncrypted = corpus("libapache-poi-java__bug53475-password-is-pass.docx");

std::string read_all(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ConvertProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "convert-process-XXXXXX").string();
    m_dir = ::mkdtemp(tmpl.data());
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }
  [[nodiscard]] std::string at(std::string_view name) const { return (m_dir / name).string(); }

  fs::path m_dir;
};

TEST_F(ConvertProcess, WritesNativeJsonAndPlainText) {
  const std::string json_out = at("comments.json");
  const Ran to_json = run_cli({"convert", kCommented, json_out});
  EXPECT_EQ(to_json.status, 0) << to_json.err;
  EXPECT_EQ(to_json.out, "");
  EXPECT_EQ(to_json.err, "wrote " + json_out + "\n");
  const std::string json = read_all(json_out);
  auto parsed = inkwright::base::parse_json(json);
  ASSERT_TRUE(parsed.has_value()) << json.substr(0, 200);
  EXPECT_TRUE(parsed->is_object());
  // Comment anchors sit in the native text as object placeholders.
  EXPECT_NE(json.find("\"text\": \"I want \xEF\xBF\xBCsome text to have a comment \xEF\xBF\xBCon it.\""),
            std::string::npos);

  const std::string txt_out = at("comments.txt");
  const Ran to_text = run_cli({"convert", kCommented, txt_out});
  EXPECT_EQ(to_text.status, 0) << to_text.err;
  EXPECT_EQ(to_text.out, "");
  EXPECT_EQ(to_text.err, "wrote " + txt_out + "\n");
  const std::string text = read_all(txt_out);
  EXPECT_NE(text.find("I want some text to have a comment on it."), std::string::npos) << text;
  EXPECT_NE(text.find("This is a new paragraph.\r\n"), std::string::npos) << text;
}

TEST_F(ConvertProcess, TextPrintsLineFeedsAndOneMoreAtTheEnd) {
  const Ran run = run_cli({"text", kCommented});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find("I want some text to have a comment on it."), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find('\r'), std::string::npos);
  ASSERT_FALSE(run.out.empty());
  EXPECT_EQ(run.out.back(), '\n');
  // The text of a file converted to .txt, with LF line ends, then one line feed.
  const std::string txt_out = at("same.txt");
  ASSERT_EQ(run_cli({"convert", kCommented, txt_out}).status, 0);
  std::string file_text = read_all(txt_out);
  std::string expected;
  for (std::size_t i = 0; i < file_text.size(); ++i)
    if (!(file_text[i] == '\r' && i + 1 < file_text.size() && file_text[i + 1] == '\n')) expected += file_text[i];
  EXPECT_EQ(run.out, expected + "\n");
}

TEST_F(ConvertProcess, FailuresWriteNothing) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string err;
    std::string output;  // must not exist afterwards
  };
  const Case cases[] = {
      {"unknown output extension",
       {"convert", kCommented, at("out.xyz")},
       "quillet-cli: " + at("out.xyz") + ": can't save as `.xyz`\n",
       at("out.xyz")},
      {"doc is read but not written",
       {"convert", kCommented, at("out.doc")},
       "quillet-cli: " + at("out.doc") + ": can't save as `.doc`\n",
       at("out.doc")},
      {"an extension that only begins with png",
       {"convert", kCommented, at("out.pngx")},
       "quillet-cli: " + at("out.pngx") + ": can't save as `.pngx`\n",
       at("out.pngx")},
      {"format for a docx target",
       {"convert", kCommented, at("out.docx"), "--format", "wordml2003"},
       "quillet-cli: bad parameters: `format` is \"wordml2003\" or \"flatopc\", and only for an .xml file\n",
       at("out.docx")},
      {"encrypted without a password",
       {"convert", kEncrypted, at("plain.txt")},
       "quillet-cli: this document is protected with a password\n",
       at("plain.txt")},
      {"encrypted with a wrong password",
       {"convert", kEncrypted, at("plain.txt"), "--password", "wrong"},
       "quillet-cli: the password is incorrect\n",
       at("plain.txt")},
      {"text of an encrypted file with a wrong password",
       {"text", kEncrypted, "--password", "wrong"},
       "quillet-cli: the password is incorrect\n",
       ""},
      {"text of an encrypted file without a password",
       {"text", kEncrypted},
       "quillet-cli: this document is protected with a password\n",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Ran run = run_cli(c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
    if (!c.output.empty()) {
      EXPECT_FALSE(fs::exists(c.output));
    }
  }
}

TEST_F(ConvertProcess, MissingInputIsReportedByItsPath) {
  const std::string missing = at("missing.docx");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"convert", missing, at("out.txt")}, std::vector<std::string>{"text", missing}}) {
    SCOPED_TRACE(args[0]);
    const Ran run = run_cli(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "quillet-cli: " + missing + ": No such file or directory\n");
    EXPECT_FALSE(fs::exists(at("out.txt")));
  }
}

TEST_F(ConvertProcess, DocxOutputFailsNamingTheFormatAndKeepsTheTarget) {
  const std::string target = at("kept.docx");
  std::ofstream(target, std::ios::binary) << "old";
  const Ran run = run_cli({"convert", kCommented, target});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("DOCX"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("wrote"), std::string::npos);
  EXPECT_EQ(read_all(target), "old");
}

TEST_F(ConvertProcess, EncryptedInputOpensWithItsPasswordAndExportsPlain) {
  const std::string txt_out = at("decrypted.txt");
  const Ran run = run_cli({"convert", kEncrypted, txt_out, "--password", "pass"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "wrote " + txt_out + "\n");
  const std::string text = read_all(txt_out);
  EXPECT_NE(text.find("The is a password protected document."), std::string::npos) << text;

  const Ran printed = run_cli({"text", kEncrypted, "--password", "pass"});
  EXPECT_EQ(printed.status, 0) << printed.err;
  std::string expected;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) expected += text[i];
  EXPECT_EQ(printed.out, expected + "\n");
}

}  // namespace
