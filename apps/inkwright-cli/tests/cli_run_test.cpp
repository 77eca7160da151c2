// The dispatch of quillet-cli run in process: which command runs, what it
// writes, and the exact failure texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli.h"
#include "expected_usage.h"

namespace inkwright::cli {
namespace {

using testing::kExpectedUsage;

class StringOutput final : public OutputStream {
public:
  CommandOutcome write(std::string_view text) override {
    text_ += text;
    ++writes_;
    return {};
  }
  const std::string& text() const { return text_; }
  int writes() const { return writes_; }

private:
  std::string text_;
  int writes_ = 0;
};

// Standard output whose reader went away, or that fails otherwise.
class BrokenOutput final : public OutputStream {
public:
  explicit BrokenOutput(CommandStop stop) : stop_(std::move(stop)) {}
  CommandOutcome write(std::string_view) override { return std::unexpected(stop_); }

private:
  CommandStop stop_;
};

struct RunResult {
  int status;
  std::string out;
  std::string err;
};

RunResult run(std::vector<std::string> args) {
  StringOutput out;
  StringOutput err;
  CliStreams streams{out, err, nullptr};
  const int status = cli_main(args, streams);
  return RunResult{status, out.text(), err.text()};
}

std::string with_usage(std::string_view head) {
  std::string text(head);
  text += kExpectedUsage;
  return text;
}

// The error stream of a failed run.
std::string failure(std::string_view message) { return "quillet-cli: " + std::string(message) + "\n"; }

const std::string kUsage(kExpectedUsage);
const std::string kVersion = "quillet-cli 1.0.0\n";

struct Case {
  const char* what;
  std::vector<std::string> args;
  int status;
  std::string out;
  std::string err;
};

const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      // Help and version, whatever follows them.
      {"no arguments", {}, 0, kUsage, ""},
      {"empty first argument", {"", "info"}, 0, kUsage, ""},
      {"-h", {"-h"}, 0, kUsage, ""},
      {"--help with more", {"--help", "convert", "--nonsense"}, 0, kUsage, ""},
      {"help word", {"help", "zotero"}, 0, kUsage, ""},
      {"--version", {"--version"}, 0, kVersion, ""},
      {"-V with more", {"-V", "--help"}, 0, kVersion, ""},
      // The first argument chooses the command; options may not come first.
      {"unknown command", {"frobnicate"}, 1, "", failure(with_usage("unknown command `frobnicate`\n\n"))},
      {"option before the command",
       {"--password", "secret", "info", "a.docx"},
       1,
       "",
       failure(with_usage("unknown command `--password`\n\n"))},
      {"commands are case-sensitive",
       {"Info", "a.docx"},
       1,
       "",
       failure(with_usage("unknown command `Info`\n\n"))},
      // The help scan comes before every check of the command.
      {"trailing -h after paths", {"convert", "a.docx", "b.pdf", "-h"}, 0, kUsage, ""},
      {"unknown option then -h", {"convert", "--bogus", "-h"}, 0, kUsage, ""},
      {"--help as an option's value", {"render", "a.docx", "b.png", "--page", "--help"}, 0, kUsage, ""},
      {"mcp help before roots", {"mcp", "--automation-read-root", "-h"}, 0, kUsage, ""},
      // Option check.
      {"joined --page",
       {"render", "a.docx", "b.png", "--page=2"},
       1,
       "",
       failure("render: unknown option --page=2")},
      {"bare --", {"info", "--", "a.docx"}, 1, "", failure("info: unknown option --")},
      {"option of another command",
       {"commands", "--markdown"},
       1,
       "",
       failure("commands: unknown option --markdown")},
      {"option case matters", {"parity", "--Markdown"}, 1, "", failure("parity: unknown option --Markdown")},
      {"value that looks like an option is checked",
       {"convert", "a", "b", "--format", "--bogus"},
       1,
       "",
       failure("convert: unknown option --bogus")},
      {"single-hyphen arguments are not options",
       {"info", "-x"},
       1,
       "",
       failure("-x: No such file or directory")},
      // Missing positional arguments.
      {"info without a file", {"info"}, 1, "", failure(with_usage("missing argument\n\n"))},
      {"info whose only plain argument is a value",
       {"info", "--password", "pw"},
       1,
       "",
       failure(with_usage("missing argument\n\n"))},
      {"info with two files", {"info", "a.docx", "b.docx"}, 1, "", failure("a.docx: No such file or directory")},
      {"text of a missing file", {"text", "a.docx"}, 1, "", failure("a.docx: No such file or directory")},
      {"inspect", {"inspect", "a.docx"}, 1, "", failure("inspect: not implemented yet")},
      {"convert with one path",
       {"convert", "a.docx", "--markup"},
       1,
       "",
       failure(with_usage("missing argument\n\n"))},
      {"convert of a missing file",
       {"convert", "a.docx", "b.pdf", "--format", "flatopc"},
       1,
       "",
       failure("a.docx: No such file or directory")},
      {"render with one path",
       {"render", "a.docx", "--page", "0"},
       1,
       "",
       failure(with_usage("missing argument\n\n"))},
      // --page and --scale of render, after the positional check.
      {"page zero",
       {"render", "a", "b.png", "--page", "0"},
       1,
       "",
       failure("render: invalid --page `0`: page numbers start at 1")},
      {"page 000",
       {"render", "a", "b.png", "--page", "000"},
       1,
       "",
       failure("render: invalid --page `0`: page numbers start at 1")},
      {"page -1",
       {"render", "a", "b.png", "--page", "-1"},
       1,
       "",
       failure("render: invalid --page `-1`: not a valid integer")},
      {"page twice",
       {"render", "a", "b.png", "--page", "1", "--page", "2"},
       1,
       "",
       failure("render: duplicate --page option")},
      {"page then scale",
       {"render", "a", "b.png", "--page", "--scale", "2"},
       1,
       "",
       failure("render: --page requires a value")},
      {"page last", {"render", "a", "b.png", "--page"}, 1, "", failure("render: --page requires a value")},
      {"page +3", {"render", "a", "b.png", "--page", "+3"}, 1, "", failure("render: not implemented yet")},
      {"page checked before scale",
       {"render", "a", "b.png", "--scale", "0", "--page", "x"},
       1,
       "",
       failure("render: invalid --page `x`: not a valid integer")},
      {"scale zero",
       {"render", "a", "b.png", "--scale", "0"},
       1,
       "",
       failure("render: invalid --scale `0`: scale must be a positive number")},
      {"scale word",
       {"render", "a", "b.png", "--scale", "big"},
       1,
       "",
       failure("render: invalid --scale `big`: not a number")},
      {"scale 1e1",
       {"render", "a", "b.png", "--scale", "1e1"},
       1,
       "",
       failure("render: not implemented yet")},
      // run: page, scale, then --script.
      {"run page",
       {"run", "--page", "0"},
       1,
       "",
       failure("run: invalid --page `0`: page numbers start at 1")},
      {"run scale", {"run", "--scale", "--print"}, 1, "", failure("run: --scale requires a value")},
      {"run script last", {"run", "--script"}, 1, "", failure("run: --script requires a value")},
      {"run script then option",
       {"run", "--script", "--print"},
       1,
       "",
       failure("run: --script requires a value")},
      {"run script from stdin", {"run", "--script", "-"}, 1, "", failure("--script -: standard input is not available")},
      {"run stray positional arguments", {"run", "stray", "--print"}, 0, "", ""},
      {"run option check first", {"run", "--script", "--nope"}, 1, "", failure("run: unknown option --nope")},
      // mcp: roots taken out first, then the option check and the conflicts.
      {"mcp connect and author",
       {"mcp", "--connect", "127.0.0.1:1", "--author", "Ann"},
       1,
       "",
       failure("mcp: --author applies to the headless server; with --connect, run file.setAuthor")},
      {"mcp connect and a root",
       {"mcp", "--connect", "127.0.0.1:1", "--automation-read-root", "/tmp", "--author", "Ann"},
       1,
       "",
       failure(
           "mcp: --automation-read-root and --automation-write-root confine the headless server; a running "
           "app is not confined by them")},
      {"mcp joined root and connect",
       {"mcp", "--automation-write-root=/tmp", "--connect", "h:1"},
       1,
       "",
       failure(
           "mcp: --automation-read-root and --automation-write-root confine the headless server; a running "
           "app is not confined by them")},
      {"mcp root errors before unknown options",
       {"mcp", "--bogus", "--automation-read-root"},
       1,
       "",
       failure("mcp: --automation-read-root needs a folder")},
      {"mcp unknown option",
       {"mcp", "--automation-read-root=/tmp", "--bogus"},
       1,
       "",
       failure("mcp: unknown option --bogus")},
      {"mcp root option is not in the table",
       {"mcp", "--Automation-read-root", "/tmp"},
       1,
       "",
       failure("mcp: unknown option --Automation-read-root")},
      {"mcp trailing connect is absent",
       {"mcp", "--author", "Ann", "--connect"},
       1,
       "",
       failure("mcp: standard input is not available")},
      // zotero.
      {"zotero without a file", {"zotero", "refresh"}, 1, "", failure(with_usage("missing argument\n\n"))},
      {"zotero unknown command",
       {"zotero", "frob", "a.docx"},
       1,
       "",
       failure(with_usage("unknown Zotero command `frob`\n\n"))},
      {"zotero command in other case",
       {"zotero", "REFRESH", "a.docx"},
       1,
       "",
       failure("zotero: not implemented yet")},
      {"zotero trailing --cmd",
       {"zotero", "addNote", "a.docx", "--cmd"},
       1,
       "",
       failure("zotero: not implemented yet")},
      {"zotero option check",
       {"zotero", "refresh", "a.docx", "--port=1"},
       1,
       "",
       failure("zotero: unknown option --port=1")},
  };
  return all;
}

TEST(CliRun, ChoosesCommandAndReportsExactly) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.what);
    const RunResult result = run(c.args);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
  }
}

TEST(CliRun, EachCommandAcceptsItsWholeOptionTable) {
  const std::vector<std::vector<std::string>> runs = {
      {"convert", "in", "out", "--markup", "--format", "flatopc", "--update-fields", "--password", "p",
       "--password-file", "f"},
      {"info", "in", "--password", "p", "--password-file", "f"},
      {"text", "in", "--password", "p", "--password-file", "f"},
      {"inspect", "in", "--password", "p", "--password-file", "f"},
      {"render", "in", "out", "--page", "2", "--scale", "1.5", "--password", "p", "--password-file", "f"},
      {"run",      "--file",   "f", "--password", "p", "--password-file", "pf", "--template", "t", "--cmd",
       "c",        "--script", "s", "--save",     "o", "--page",          "1",  "--scale",    "2", "--print",
       "--author", "a"},
      {"mcp", "--author", "a"},
      {"mcp", "--connect", "h:1"},
      {"zotero", "refresh", "in", "--cmd", "c", "--save", "o", "--trace", "--port", "1"},
  };
  for (const auto& args : runs) {
    SCOPED_TRACE(args.front());
    const RunResult result = run(args);
    EXPECT_EQ(result.status, 1);
    // The commands that work get as far as opening their (missing) document.
    const bool opens = args.front() == "convert" || args.front() == "text" || args.front() == "info";
    if (args.front() == "run") {
      // `run` reads its script first.
      EXPECT_EQ(result.err, failure("--script s: No such file or directory"));
      continue;
    }
    if (args.front() == "mcp") {
      // The server starts only with a standard input to serve.
      EXPECT_EQ(result.err, failure("mcp: standard input is not available"));
      continue;
    }
    EXPECT_EQ(result.err, opens ? failure("in: No such file or directory")
                                : failure(args.front() + ": not implemented yet"));
  }
}

TEST(CliRun, CommandsListsTheCatalogueInRegistryOrder) {
  const RunResult table = run({"commands"});
  EXPECT_EQ(table.status, 0);
  EXPECT_EQ(table.err, "");
  EXPECT_EQ(table.out.substr(0, table.out.find('\n') + 1),
            "text.insert                      Type Text                            "
            "                         Editing\n");
  EXPECT_EQ(std::count(table.out.begin(), table.out.end(), '\n'), 646);

  const RunResult json = run({"commands", "stray", "--json"});
  EXPECT_EQ(json.status, 0);
  EXPECT_EQ(json.err, "");
  EXPECT_EQ(json.out.substr(0, 14), "[\n  {\n    \"id\"");
  EXPECT_EQ(json.out.back(), '\n');
}

struct UnicodeCase {
  const char* what;
  std::vector<std::string> args;
  std::string err;
};

TEST(CliRun, RefusesInvalidUnicodeExceptWhereAFileIsNamed) {
  const std::string bad = "r\xC3\xA9sum\xE9.docx";  // Latin-1 é
  const std::string shown = "r\xC3\xA9sum\xEF\xBF\xBD.docx";
  const UnicodeCase cases[] = {
      {"unknown first argument", {"\xFF"}, failure("argument 1 is not valid Unicode: \xEF\xBF\xBD")},
      {"before help", {"--help", bad}, failure("argument 2 is not valid Unicode: " + shown)},
      {"document argument accepted", {"info", bad}, failure(bad + ": No such file or directory")},
      {"second path refused",
       {"convert", "a.docx", bad},
       failure("argument 3 is not valid Unicode: " + shown)},
      {"option value refused",
       {"convert", "a", "b", "--format", bad},
       failure("argument 5 is not valid Unicode: " + shown)},
      {"zotero document accepted", {"zotero", "refresh", bad}, failure("zotero: not implemented yet")},
      {"zotero command name refused",
       {"zotero", bad, "a.docx"},
       failure("argument 2 is not valid Unicode: " + shown)},
      {"run file accepted", {"run", "--file", bad}, failure(bad + ": No such file or directory")},
      {"run script accepted", {"run", "--script", bad}, failure("--script " + bad + ": No such file or directory")},
      {"run save refused", {"run", "--save", bad}, failure("argument 3 is not valid Unicode: " + shown)},
      {"first invalid one reported",
       {"commands", "\xC0", "\xFF"},
       failure("argument 2 is not valid Unicode: \xEF\xBF\xBD")},
  };
  for (const UnicodeCase& c : cases) {
    SCOPED_TRACE(c.what);
    const RunResult result = run(c.args);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, c.err);
  }
}

TEST(ArgumentText, ReplacesEachMaximalIllFormedPart) {
  struct TextCase {
    std::string bytes;
    std::string text;
    bool valid;
  };
  const std::string r = "\xEF\xBF\xBD";
  const TextCase cases[] = {
      {"plain", "plain", true},
      {"", "", true},
      {"\xE2\x80\x94\xF0\x9F\x98\x80", "\xE2\x80\x94\xF0\x9F\x98\x80", true},
      {"a\xFF"
       "b",
       "a" + r + "b", false},
      {"\xC0\xAF", r + r, false},                  // overlong lead byte
      {"\xE0\x80\xAF", r + r + r, false},          // overlong three-byte form
      {"\xED\xA0\x80", r + r + r, false},          // surrogate
      {"\xF4\x90\x80\x80", r + r + r + r, false},  // above U+10FFFF
      {"\xE2\x80", r, false},                      // truncated at the end
      {"\xE2\x80"
       "x",
       r + "x", false},  // truncated before ASCII
      {"\xF0\x9F\x98"
       "\xE2\x80\x94",
       r + "\xE2\x80\x94", false},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.bytes);
    const ArgumentText converted = argument_text(c.bytes);
    EXPECT_EQ(converted.text, c.text);
    EXPECT_EQ(converted.valid, c.valid);
  }
}

TEST(CliRun, HelpAndVersionAreEachOneFlushedWrite) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--help"}, {"--version"}, {"info", "-h"}}) {
    StringOutput out;
    StringOutput err;
    CliStreams streams{out, err, nullptr};
    ASSERT_TRUE(cli_run(args, streams));
    EXPECT_EQ(out.writes(), 1);
    EXPECT_EQ(err.writes(), 0);
  }
}

TEST(CliRun, ClosedOutputIsQuietSuccessOtherWriteErrorsFail) {
  BrokenOutput closed(CommandStop::output_closed());
  BrokenOutput full(CommandStop::failed("No space left on device"));
  StringOutput err;
  const std::vector<std::string> args{"--help"};

  CliStreams closed_streams{closed, err, nullptr};
  EXPECT_EQ(cli_main(args, closed_streams), 0);
  EXPECT_EQ(err.text(), "");

  CliStreams full_streams{full, err, nullptr};
  EXPECT_EQ(cli_main(args, full_streams), 1);
  EXPECT_EQ(err.text(), "quillet-cli: No space left on device\n");
}

}  // namespace
}  // namespace inkwright::cli
