// `run` through the real program: scripts and --cmd values driving the
// editing commands over new and corpus documents, and the script file rules.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "run_program.h"

namespace inkwright::cli {
namespace {

using testing::run_program;
namespace fs = std::filesystem;

const std::string kCorpusDocx = std::string(INKWRIGHT_CORPUS_DIR) + "/generated/bench-1p.docx";

class RunScript : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "run-script-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  std::string write(const std::string& name, const std::string& text) {
    const fs::path path = dir / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  std::string read(const std::string& name) {
    std::ifstream in(dir / name, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
  }
  fs::path dir;
};

std::string typed(std::string_view text) {
  std::string out;
  for (char c : text) {
    std::string value(1, c);
    if (c == '"' || c == '\\') value = "\\" + value;
    out += R"({"command": "text.insert", "params": {"text": ")" + value + R"("}},)";
  }
  return out;
}

TEST_F(RunScript, TypingWithAutoFormatSavesText) {
  const std::string script = write("type.json", "{\"commands\": [" + typed("\"Hi\" -- there ") + R"("text.newParagraph",)" +
                                                    typed("* item") + R"("text.newParagraph",)" + typed("---") +
                                                    R"("text.newParagraph"], "save": "out.txt"})");
  auto ran = run_program({"run", "--script", script});
  ASSERT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(ran.err, "wrote " + (dir / "out.txt").string() + "\n");
  const std::string text = read("out.txt");
  EXPECT_NE(text.find("\u201CHi\u201D \u2013 there"), std::string::npos) << text;
  EXPECT_NE(text.find("item"), std::string::npos);
  EXPECT_EQ(text.find("* item"), std::string::npos) << text;
  EXPECT_EQ(text.find("---"), std::string::npos) << text;
}

TEST_F(RunScript, EditsOfACorpusDocumentUndoBackToTheOriginal) {
  const std::string script = write("edit.json", R"({"commands": [
    "caret.docEnd", "text.newParagraph", )" + typed("New \"text\" here. ") +
                                                    R"(
    {"command": "caret.wordLeft", "params": {"extend": true}}, "select.word", "select.sentence",
    "select.paragraph", "caret.paraUp", {"command": "caret.down", "params": {"extend": true}}, "edit.copy",
    "caret.docStart", "edit.paste", "select.all", "edit.cut", "edit.paste",
    {"command": "edit.pasteSpecial", "params": {"as": "text", "text": "plain"}},
    {"command": "edit.replaceAll", "params": {"text": "<(t[a-z]@)>", "with": "[\\1]", "wildcards": true}},
    {"command": "edit.replaceAll", "params": {"text": "^p^p", "with": "^p"}},
    {"command": "edit.insertMarkdown", "params": {"markdown": "## Section\n\n- a\n- b"}},
    {"command": "edit.undoTo", "params": {"count": 500}}
  ], "save": ["undone.json"]})");
  auto edited = run_program({"run", "--file", kCorpusDocx, "--script", script});
  ASSERT_EQ(edited.status, 0) << edited.err;
  auto original = run_program({"run", "--file", kCorpusDocx, "--save", (dir / "original.json").string()});
  ASSERT_EQ(original.status, 0) << original.err;
  // Saving stamps the creation and change times of a document that has none:
  // the two runs may fall in different seconds.
  auto unstamped = [](std::string text) {
    for (const std::string key : {"\"created\": ", "\"modified\": "}) {
      for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
        const std::size_t end = text.find('\n', at);
        text.erase(at + key.size(), end - at - key.size());
      }
    }
    return text;
  };
  EXPECT_EQ(unstamped(read("undone.json")), unstamped(read("original.json")));
}

TEST_F(RunScript, FindAndReplaceOverACorpusDocument) {
  auto ran = run_program({"run", "--file", kCorpusDocx, "--print", "--cmd",
                          R"(edit.replaceAll={"text":"<(t[a-z]@)>","with":"[\\1]","wildcards":true})", "--cmd",
                          R"(edit.find={"text":"[table]","special":false})", "--save", (dir / "out.txt").string()});
  ASSERT_EQ(ran.status, 0) << ran.err;
  EXPECT_NE(ran.out.find("edit.replaceAll: {\"replaced\":"), std::string::npos) << ran.out;
  EXPECT_EQ(ran.out.find("edit.find: {\"count\":0"), std::string::npos) << ran.out;
  EXPECT_NE(read("out.txt").find("[table]"), std::string::npos);
}

TEST_F(RunScript, MarkdownComesOutOfTheDocument) {
  auto ran = run_program({"run", "--print", "--cmd", R"(edit.insertMarkdown={"markdown":"# Title\n\nBody text"})",
                          "--cmd", "document.markdown"});
  ASSERT_EQ(ran.status, 0) << ran.err;
  EXPECT_NE(ran.out.find(R"(document.markdown: {"chars":)"), std::string::npos) << ran.out;
  EXPECT_NE(ran.out.find(R"(# Title\n\nBody text\n)"), std::string::npos) << ran.out;
}

TEST_F(RunScript, FailuresNameTheCommand) {
  const std::string script = write("bad.json", R"({"commands": ["select.all", {"command": "edit.find", "params": {"text": "(a", "regex": true}}], "save": "never.txt"})");
  auto ran = run_program({"run", "--script", script});
  EXPECT_EQ(ran.status, 1);
  EXPECT_TRUE(ran.err.starts_with("quillet-cli: command 2 (edit.find): bad parameters: bad pattern: ")) << ran.err;
  EXPECT_FALSE(fs::exists(dir / "never.txt"));
  auto cmd = run_program({"run", "--cmd", "edit.findNext", "--cmd", "edit.undo"});
  EXPECT_EQ(cmd.err, "quillet-cli: edit.findNext: no matches\n");
  auto json = run_program({"run", "--cmd", "text.insert="});
  EXPECT_TRUE(json.err.starts_with("quillet-cli: text.insert: bad JSON params: ")) << json.err;
  auto last = run_program({"run", "--cmd"});
  EXPECT_EQ(last.err, "quillet-cli: --cmd needs a value\n");
  auto unknown = run_program({"run", "--cmd", "no.such"});
  EXPECT_EQ(unknown.err, "quillet-cli: no.such: unknown command `no.such`\n");
}

TEST_F(RunScript, ScriptFileRules) {
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"[]", "a script is a JSON object with a `commands` list"},
      {R"({"commands": 1})", "`commands` must be a list"},
      {R"({"commands": []})", "`commands` is empty"},
      {R"({"commands": [""]})", "command 1: empty command id"},
      {R"({"commands": ["edit.undo", 5]})", "command 2: expected a command id or {\"command\": id, \"params\": {\u2026}}"},
      {R"({"commands": [{"params": {}}]})", "command 1: expected a command id or {\"command\": id, \"params\": {\u2026}}"},
      {R"({"commands": ["edit.undo"], "save": [1]})", "`save` entries must be strings"},
      {R"({"commands": ["edit.undo"], "save": 3})", "`save` must be a path or a list of at most 64 paths"},
      {R"({"commands": ["edit.undo"], "file": 3})", "`file` must be a string"},
      {R"({"commands": ["edit.undo"], "template": true})", "`template` must be a string"},
  };
  for (const Case& c : cases) {
    const std::string path = write("case.json", c.text);
    auto ran = run_program({"run", "--script", path});
    EXPECT_EQ(ran.err, "quillet-cli: --script " + path + ": " + c.message + "\n") << c.text;
  }
  const std::string invalid = write("invalid.json", "{\"commands\": [\"\xff\"]}");
  EXPECT_EQ(run_program({"run", "--script", invalid}).err, "quillet-cli: --script " + invalid + ": not valid UTF-8\n");
  const std::string big = write("big.json", std::string(4 * 1024 * 1024 + 1, ' '));
  EXPECT_EQ(run_program({"run", "--script", big}).err,
            "quillet-cli: --script " + big + ": script too large (over 4 MiB)\n");
  EXPECT_EQ(run_program({"run", "--script"}).err, "quillet-cli: run: --script requires a value\n");
}

TEST_F(RunScript, SavePathsAndChecks) {
  const std::string script = write("paths.json", R"({"commands": [{"command": "text.insert", "params": {"text": "x"}}],
    "save": ["rel.txt"], "unknown": 1})");
  auto ran = run_program({"run", "--script", script});
  ASSERT_EQ(ran.status, 0) << ran.err;
  EXPECT_TRUE(fs::exists(dir / "rel.txt"));
  const std::string missing = (dir / "nope" / "a.txt").string();
  auto bad = run_program({"run", "--script", script, "--save", missing});
  EXPECT_EQ(bad.err, "quillet-cli: " + missing + ": folder " + (dir / "nope").string() + " does not exist\n");
  auto folder = run_program({"run", "--save", dir.string()});
  EXPECT_EQ(folder.err, "quillet-cli: " + dir.string() + ": is a folder, not a file\n");
}

}  // namespace
}  // namespace inkwright::cli
