// The shared argument grammar: option check, positional arguments, option
// values, --page, --scale, --cmd and --port.
#include "arguments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "commands/mcp.h"

namespace inkwright::cli {
namespace {

using enum OptionArity;

constexpr CliOption kTable[] = {
    {"--page", Value},
    {"--markup", Flag},
    {"--format", Value},
};

using Strings = std::vector<std::string>;

TEST(CheckOptions, WalksOptionsAndTheirValues) {
  struct Case {
    const char* what;
    Strings args;
    std::string error;  // empty: the check passes
  };
  const Case cases[] = {
      {"known options", {"a", "--page", "2", "--markup", "b"}, ""},
      {"value-taking option last", {"a", "--page"}, ""},
      {"value that is a single character", {"--page", "-", "--format", ""}, ""},
      {"value that is an unknown option is examined", {"--page", "--frob"}, "cmd: unknown option --frob"},
      {"joined form", {"--format=flatopc"}, "cmd: unknown option --format=flatopc"},
      {"bare --", {"a", "--"}, "cmd: unknown option --"},
      {"flag does not take the next argument", {"--markup", "--nope"}, "cmd: unknown option --nope"},
      {"value is stepped over", {"--format", "-x", "--markup"}, ""},
      {"single hyphen is not examined", {"-page", "-", "---"}, "cmd: unknown option ---"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto result = check_options("cmd", c.args, kTable);
    if (c.error.empty()) {
      EXPECT_TRUE(result.has_value());
    } else {
      ASSERT_FALSE(result.has_value());
      EXPECT_EQ(result.error(), c.error);
    }
  }
}

TEST(PositionalArgs, SkipOptionsAndTheValuesTheyTake) {
  struct Case {
    Strings args;
    Strings positional;
  };
  const Case cases[] = {
      {{"in", "--page", "3", "out"}, {"in", "out"}},
      {{"--markup", "in", "out"}, {"in", "out"}},
      {{"--page", "--markup", "in"}, {"in"}},
      {{"-", "-x", "--format", "x", "y"}, {"-", "-x", "y"}},
      {{"--page"}, {}},
      {{"", "--format", ""}, {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    EXPECT_EQ(positional_args(c.args, kTable), c.positional);
  }
}

TEST(OptionValue, TakesTheArgumentAfterTheFirstOccurrence) {
  const Strings args{"--format", "--page", "--format", "b"};
  EXPECT_EQ(option_value(args, "--format"), "--page");
  EXPECT_EQ(option_value(args, "--page"), "--format");
  EXPECT_EQ(option_value(Strings{"x", "--format"}, "--format"), std::nullopt);
  EXPECT_EQ(option_value(Strings{"x"}, "--format"), std::nullopt);
  EXPECT_TRUE(has_flag(Strings{"a", "--markup"}, "--markup"));
  EXPECT_FALSE(has_flag(Strings{"--markup=1"}, "--markup"));
}

TEST(PageOption, ReadsAPageCountedFromOne) {
  struct Case {
    Strings args;
    std::optional<std::uint64_t> page;
    std::string error;
  };
  const Case cases[] = {
      {{"a", "b"}, std::nullopt, ""},
      {{"--page", "3"}, 3, ""},
      {{"--page", "+3"}, 3, ""},
      {{"--page", "007"}, 7, ""},
      {{"--page", "18446744073709551615"}, 18446744073709551615ull, ""},
      {{"--page", "18446744073709551616"},
       {},
       "render: invalid --page `18446744073709551616`: not a valid integer"},
      {{"--page", "0"}, {}, "render: invalid --page `0`: page numbers start at 1"},
      {{"--page", "+000"}, {}, "render: invalid --page `0`: page numbers start at 1"},
      {{"--page", ""}, {}, "render: invalid --page ``: not a valid integer"},
      {{"--page", "+"}, {}, "render: invalid --page `+`: not a valid integer"},
      {{"--page", "-"}, {}, "render: invalid --page `-`: not a valid integer"},
      {{"--page", "-0"}, {}, "render: invalid --page `-0`: not a valid integer"},
      {{"--page", "++1"}, {}, "render: invalid --page `++1`: not a valid integer"},
      {{"--page", " 1"}, {}, "render: invalid --page ` 1`: not a valid integer"},
      {{"--page", "1.0"}, {}, "render: invalid --page `1.0`: not a valid integer"},
      {{"--page", "\xD9\xA1"},
       {},
       "render: invalid --page `\xD9\xA1`: not a valid integer"},  // Arabic-Indic one
      {{"--page"}, {}, "render: --page requires a value"},
      {{"--page", "--scale"}, {}, "render: --page requires a value"},
      {{"--page", "x", "--page"}, {}, "render: duplicate --page option"},
      {{"--page", "--page"}, {}, "render: duplicate --page option"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const auto result = page_option("render", c.args);
    if (c.error.empty()) {
      ASSERT_TRUE(result.has_value()) << result.error();
      EXPECT_EQ(*result, c.page);
    } else {
      ASSERT_FALSE(result.has_value());
      EXPECT_EQ(result.error(), c.error);
    }
  }
}

TEST(ScaleOption, ReadsAPositiveFiniteNumber) {
  struct Case {
    std::string value;
    double scale;  // 0: an error is expected
    const char* error_tail;
  };
  const char* positive = "`: scale must be a positive number";
  const char* no_number = "`: not a number";
  const Case cases[] = {
      {"2", 2, ""},
      {"1e1", 10, ""},
      {"+0.5", 0.5, ""},
      {".25", 0.25, ""},
      {"3.", 3, ""},
      {"1E-2", 0.01, ""},
      {"1e-320", 1e-320, ""},
      {"0", 0, positive},
      {"-1", 0, positive},
      {"-0", 0, positive},
      {"inf", 0, positive},
      {"Infinity", 0, positive},
      {"NaN", 0, positive},
      {"-inf", 0, positive},
      {"1e999", 0, positive},
      {"1e-999", 0, positive},
      {"big", 0, no_number},
      {"", 0, no_number},
      {".", 0, no_number},
      {"1e", 0, no_number},
      {"0x10", 0, no_number},
      {" 2", 0, no_number},
      {"2 ", 0, no_number},
      {"1,5", 0, no_number},
      {"nan(1)", 0, no_number},
      {"infin", 0, no_number},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const auto result = scale_option("run", Strings{"--scale", c.value});
    if (c.scale != 0) {
      ASSERT_TRUE(result.has_value()) << result.error();
      ASSERT_TRUE(result->has_value());
      EXPECT_DOUBLE_EQ(**result, c.scale);
    } else {
      ASSERT_FALSE(result.has_value());
      EXPECT_EQ(result.error(), "run: invalid --scale `" + c.value + c.error_tail);
    }
  }
  EXPECT_EQ(scale_option("run", Strings{"x"}).value(), std::nullopt);
  EXPECT_EQ(scale_option("run", Strings{"--scale"}).error(), "run: --scale requires a value");
  EXPECT_EQ(scale_option("run", Strings{"--scale", "--page"}).error(), "run: --scale requires a value");
  EXPECT_EQ(scale_option("run", Strings{"--scale", "1", "--scale", "2"}).error(),
            "run: duplicate --scale option");
}

TEST(CmdValues, SplitAtTheFirstEquals) {
  struct Case {
    std::string value;
    std::string id;
    std::optional<std::string> params;
  };
  const Case cases[] = {
      {"edit.undo", "edit.undo", std::nullopt},
      {R"(edit.insertText={"text":"a=b"})", "edit.insertText", R"({"text":"a=b"})"},
      {"x=", "x", ""},
      {"x={", "x", "{"},
      {"=1", "", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const CmdValue split = split_cmd_value(c.value);
    EXPECT_EQ(split.id, c.id);
    EXPECT_EQ(split.params_json, c.params);
  }
}

TEST(CmdValues, ParamsAreOneJsonValue) {
  const auto none = cmd_params(split_cmd_value("edit.undo"));
  ASSERT_TRUE(none.has_value());
  EXPECT_EQ(*none, base::JsonValue::object());

  // The JSON text keeps every "=" after the first.
  const auto text = cmd_params(split_cmd_value(R"(edit.insertText={"text":"a=b"})"));
  ASSERT_TRUE(text.has_value()) << text.error();
  EXPECT_EQ(base::to_json_text(*text), R"({"text":"a=b"})");

  const auto scalar = cmd_params(split_cmd_value("view.zoom= 5 "));
  ASSERT_TRUE(scalar.has_value()) << scalar.error();
  EXPECT_EQ(*scalar, base::JsonValue(5));

  for (const char* bad : {"table.insert={", "table.insert=", "table.insert={} x", "table.insert='a'"}) {
    SCOPED_TRACE(bad);
    const auto params = cmd_params(split_cmd_value(bad));
    ASSERT_FALSE(params.has_value());
    const std::string prefix = "table.insert: bad JSON params: ";
    EXPECT_TRUE(params.error().starts_with(prefix)) << params.error();
    EXPECT_GT(params.error().size(), prefix.size());
  }
}

std::vector<std::string> ids(const std::vector<CmdValue>& values) {
  std::vector<std::string> out;
  for (const CmdValue& value : values) out.push_back(value.id);
  return out;
}

TEST(CmdValues, RunAndZoteroWalkDifferently) {
  const Strings doubled{"--cmd", "--cmd", "b"};
  ASSERT_TRUE(run_cmd_values(doubled).has_value());
  EXPECT_EQ(ids(*run_cmd_values(doubled)), (Strings{"--cmd"}));
  EXPECT_EQ(ids(zotero_cmd_values(doubled)), (Strings{"--cmd", "b"}));

  const Strings trailing{"--cmd", "a", "--cmd"};
  EXPECT_EQ(run_cmd_values(trailing).error(), "--cmd needs a value");
  EXPECT_EQ(ids(zotero_cmd_values(trailing)), (Strings{"a"}));

  const Strings spread{"--print", "--cmd", "a=1", "x", "--cmd", "--save"};
  EXPECT_EQ(ids(*run_cmd_values(spread)), (Strings{"a", "--save"}));
}

TEST(ParsePort, AcceptsZeroTo65535) {
  struct Case {
    std::string value;
    std::optional<std::uint16_t> port;
  };
  const Case cases[] = {
      {"23116", 23116},  {"0", 0},      {"+80", 80},   {"65535", 65535},
      {"065535", 65535}, {"65536", {}}, {"70000", {}}, {"-1", {}},
      {"", {}},          {"+", {}},     {"80 ", {}},   {"99999999999999999999999", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const auto result = parse_port(c.value);
    if (c.port) {
      ASSERT_TRUE(result.has_value());
      EXPECT_EQ(*result, *c.port);
    } else {
      ASSERT_FALSE(result.has_value());
      EXPECT_EQ(result.error(), "bad port `" + c.value + "`");
    }
  }
}

TEST(AutomationRoots, AreTakenOutBeforeTheOptionCheck) {
  struct Case {
    const char* what;
    Strings args;
    std::string error;
    Strings remaining;
    std::optional<std::string> read;
    std::optional<std::string> write;
  };
  const Case cases[] = {
      {"separate and joined",
       {"--author", "--automation-read-root", "r", "x", "--automation-write-root=-w"},
       "",
       {"--author", "x"},
       "r",
       "-w"},
      {"an option's value is still examined",
       {"--connect", "--automation-write-root", "w"},
       "",
       {"--connect"},
       std::nullopt,
       "w"},
      {"value consumed even when it is a root option",
       {"--automation-read-root", "--automation-write-root=x"},
       "mcp: --automation-read-root needs a folder; use --automation-read-root=<dir> for a folder starting "
       "with '-'",
       {},
       {},
       {}},
      {"last", {"--automation-read-root"}, "mcp: --automation-read-root needs a folder", {}, {}, {}},
      {"empty separate",
       {"--automation-write-root", ""},
       "mcp: --automation-write-root needs a non-empty folder",
       {},
       {},
       {}},
      {"empty joined",
       {"--automation-write-root="},
       "mcp: --automation-write-root needs a non-empty folder",
       {},
       {},
       {}},
      {"lone hyphen",
       {"--automation-read-root", "-"},
       "mcp: --automation-read-root needs a folder; use --automation-read-root=<dir> for a folder starting "
       "with '-'",
       {},
       {},
       {}},
      {"twice in two forms",
       {"--automation-read-root=a", "--automation-read-root", "b"},
       "mcp: --automation-read-root given twice",
       {},
       {},
       {}},
      {"other spellings stay",
       {"--automation-read-roots=a", "--AUTOMATION-READ-ROOT", "b"},
       "",
       {"--automation-read-roots=a", "--AUTOMATION-READ-ROOT", "b"},
       std::nullopt,
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto taken = take_automation_roots(c.args);
    if (!c.error.empty()) {
      ASSERT_FALSE(taken.has_value());
      EXPECT_EQ(taken.error(), c.error);
      continue;
    }
    ASSERT_TRUE(taken.has_value()) << taken.error();
    EXPECT_EQ(taken->remaining, c.remaining);
    EXPECT_EQ(taken->roots.read, c.read);
    EXPECT_EQ(taken->roots.write, c.write);
  }
}

}  // namespace
}  // namespace inkwright::cli
