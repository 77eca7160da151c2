// `convert` and `text` through the real program on real documents: the
// files written, the streams, and the exact failure texts.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <base/json.h>
#include "run_program.h"
#include <inkwright/test_paths.h>

namespace {

namespace fs = std::filesystem;

using inkwright::cli::testing::Ran;

Ran run_cli(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
  return inkwright::cli::testing::run_program(args, env);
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

TEST_F(ConvertProcess, UnwritableOutputFailsNamingTheFormatAndKeepsTheTarget) {
  const std::string target = at("kept.pdf");
  std::ofstream(target, std::ios::binary) << "old";
  const Ran run = run_cli({"convert", kCommented, target});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("PDF"), std::string::npos) << run.err;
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

namespace {

TEST_F(ConvertProcess, PasswordsComeFromTheOptionTheFileOrTheEnvironment) {
  const std::string crlf_file = at("pw-crlf");
  std::ofstream(crlf_file, std::ios::binary) << "pass\r\n";
  const std::string wrong_file = at("pw-wrong");
  std::ofstream(wrong_file, std::ios::binary) << "pass ";
  const std::string missing_file = at("no-such-password-file");
  struct Case {
    const char* what;
    std::vector<std::string> extra;
    std::vector<std::string> env;
    std::string err;  // empty: success
  };
  const Case cases[] = {
      {"environment", {}, {"INKWRIGHT_PASSWORD=pass"}, ""},
      {"file with CR LF", {"--password-file", crlf_file}, {}, ""},
      {"option beats the environment", {"--password", "pass"}, {"INKWRIGHT_PASSWORD=wrong"}, ""},
      {"option in last place leaves the environment", {"--password"}, {"INKWRIGHT_PASSWORD=pass"}, ""},
      {"file keeps its spaces", {"--password-file", wrong_file}, {}, "quillet-cli: the password is incorrect\n"},
      {"wrong environment", {}, {"INKWRIGHT_PASSWORD=wrong"}, "quillet-cli: the password is incorrect\n"},
      {"empty environment is unset", {}, {"INKWRIGHT_PASSWORD="},
       "quillet-cli: this document is protected with a password\n"},
      {"unreadable file", {"--password-file", missing_file}, {"INKWRIGHT_PASSWORD=pass"},
       "quillet-cli: --password-file " + missing_file + ": No such file or directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* command : {"convert", "text"}) {
      SCOPED_TRACE(command);
      const std::string out = at("decrypted.txt");
      std::vector<std::string> args{command, kEncrypted};
      if (std::string_view(command) == "convert") args.push_back(out);
      args.insert(args.end(), c.extra.begin(), c.extra.end());
      const Ran run = run_cli(args, c.env);
      if (c.err.empty()) {
        EXPECT_EQ(run.status, 0) << run.err;
        const std::string& text = std::string_view(command) == "convert" ? read_all(out) : run.out;
        EXPECT_NE(text.find("The is a password protected document."), std::string::npos) << text;
      } else {
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
        EXPECT_FALSE(fs::exists(out));
      }
      std::error_code ec;
      fs::remove(out, ec);
    }
  }
}

TEST_F(ConvertProcess, FormatsThisBuildLacksAreNamed) {
  const std::string odt_input = std::string(INKWRIGHT_CORPUS_DIR) + "/odt/fonts-sil-abyssinica__AbyssinicaSILFontFeatures.odt";
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {{"convert", kCommented, at("out.pdf")}, "this build can't write PDF files"},
      {{"convert", kCommented, at("out.PNG")}, "this build can't write PNG files"},
      {{"convert", kCommented, at("out.odt")}, "this build can't write ODT files"},
      {{"convert", kCommented, at("out.xml"), "--format", "wordml2003"}, "this build can't write Word 2003 XML files"},
      {{"convert", odt_input, at("out.txt")}, odt_input + ": this build can't read ODT files"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args.back());
    const Ran run = run_cli(c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "quillet-cli: " + c.err + "\n");
    EXPECT_TRUE(fs::is_empty(m_dir)) << "something was written";
  }
}

TEST_F(ConvertProcess, MarkdownIsWrittenAndReadBack) {
  const Ran written = run_cli({"convert", kCommented, at("out.md")});
  ASSERT_EQ(written.status, 0) << written.err;
  const Ran read = run_cli({"text", at("out.md")});
  EXPECT_EQ(read.status, 0) << read.err;
  EXPECT_FALSE(read.out.empty());
}

TEST_F(ConvertProcess, MarkupToTextAppendsTheCommentList) {
  const Ran run = run_cli({"convert", kCommented, at("out.txt"), "--markup"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::ifstream in(at("out.txt"), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  const auto list = text.find("\r\n\r\nComments\r\n\r\n[1] ");
  ASSERT_NE(list, std::string::npos) << text;
  EXPECT_GT(list, 0u) << "the document's own text comes first";
}

TEST_F(ConvertProcess, WordBinaryFilesOpenOrAreRefusedInTheReadersWords) {
  const std::string dir = std::string(INKWRIGHT_CORPUS_DIR) + "/doc/";
  const std::string fields = dir + "abiword__fields.doc";
  const std::string word6 = dir + "libapache-poi-java__Word6.doc";
  const std::string locked = dir + "libapache-poi-java__password_password_cryptoapi.doc";
  const Ran text = run_cli({"text", fields});
  EXPECT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("Fields you can add through the UI"), std::string::npos);
  const Ran converted = run_cli({"convert", fields, at("out.docx")});
  EXPECT_EQ(converted.status, 0) << converted.err;
  EXPECT_TRUE(fs::exists(at("out.docx")));
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case refused[] = {
      {{"text", word6}, "not a Word 97-2003 document: Word 6.0/95 format, only Word 97-2003 is supported"},
      {{"text", locked}, "this document is protected with a password"},
      {{"text", locked, "--password", "wrong"}, "the password is incorrect"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.args.back());
    const Ran run = run_cli(c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
  }
  const Ran opened = run_cli({"text", locked, "--password", "password"});
  EXPECT_EQ(opened.status, 0) << opened.err;
  EXPECT_FALSE(opened.out.empty());
}

TEST_F(ConvertProcess, MarkupWithoutCommentsWritesTheText) {
  const std::string input = corpus("pandoc__tables.docx");
  const std::string with = at("with.txt");
  const std::string without = at("without.txt");
  const Ran marked = run_cli({"convert", input, with, "--markup"});
  EXPECT_EQ(marked.status, 0) << marked.err;
  ASSERT_EQ(run_cli({"convert", input, without}).status, 0);
  EXPECT_EQ(read_all(with), read_all(without));
}

}  // namespace
