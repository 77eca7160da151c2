// The feature catalogue text, its parser and the parity report.
#include <engine/feature_catalog.h>

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace inkwright::engine {
namespace {

CommandResult built_handler(Session&, const base::JsonValue&) { return base::JsonValue(); }

constexpr std::string_view kUnserved[] = {
    "tools.dictate",   "insert.onlinePicture", "insert.model3d",      "insert.screenshot",  "addins.get",
    "insert.video",    "insert.inkEquation",   "draw.inkToMath",      "review.translate",   "review.blockAuthors",
    "view.arrangeAll", "view.sideBySide",      "view.syncScroll",     "view.switchWindows",
};

bool unserved(std::string_view id) {
  for (auto u : kUnserved)
    if (u == id) return true;
  return false;
}

// Every catalogue command but the unserved ones, each with `run`.
CommandRegistry registry_serving_catalogue(HandlerFn run) {
  std::vector<CommandSpec> specs;
  std::set<std::string_view> seen;
  for (const CatalogEntry& entry : parse_ribbon_catalog(kFeatureCatalog))
    if (!unserved(entry.id) && seen.insert(entry.id).second)
      specs.push_back(CommandSpec{entry.id, entry.label, "", "", "{}", &always_available, run, false});
  return CommandRegistry::from_specs(std::move(specs));
}

struct TabCounts {
  std::string tab;
  std::uint64_t live;
  std::uint64_t total;
  std::vector<std::string> missing;
};

std::vector<TabCounts> tab_counts(const base::JsonValue& report) {
  std::vector<TabCounts> out;
  for (const auto& tab : *report.find("tabs")->as_array()) {
    TabCounts counts{*tab.find("tab")->as_string(), *tab.find("live")->as_u64(), *tab.find("total")->as_u64(), {}};
    for (const auto& line : *tab.find("missing")->as_array()) counts.missing.push_back(*line.as_string());
    out.push_back(std::move(counts));
  }
  return out;
}

TEST(FeatureCatalog, TextIsWellFormed) {
  EXPECT_EQ(kFeatureCatalog.size(), 24653u);
  EXPECT_EQ(kFeatureCatalog.back(), '\n');
  for (char c : kFeatureCatalog) {
    ASSERT_LT(static_cast<unsigned char>(c), 0x80u);
    ASSERT_NE(c, '\r');
  }
  const auto entries = parse_ribbon_catalog(kFeatureCatalog);
  ASSERT_EQ(entries.size(), 517u);
  std::set<std::string_view> tabs;
  std::set<std::string_view> ids;
  std::size_t runs = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto& e = entries[i];
    for (auto field : {e.tab, e.group, e.label, e.id}) {
      ASSERT_FALSE(field.empty());
      EXPECT_NE(field.front(), ' ');
      EXPECT_NE(field.back(), ' ');
    }
    tabs.insert(e.tab);
    ids.insert(e.id);
    if (i == 0 || entries[i - 1].tab != e.tab || entries[i - 1].group != e.group) ++runs;
  }
  EXPECT_EQ(tabs.size(), 24u);
  EXPECT_EQ(ids.size(), 494u);
  EXPECT_EQ(runs, 108u);
}

TEST(FeatureCatalog, ParsesLines) {
  struct Case {
    std::string_view name;
    std::string_view text;
    std::vector<CatalogEntry> entries;
  };
  const Case cases[] = {
      {"empty", "", {}},
      {"three fields only", "A|B|C\n", {}},
      {"empty id", "A|B|C|\n", {{"A", "B", "C", ""}}},
      {"fifth field ignored", "A|B|C|d.e|extra\n", {{"A", "B", "C", "d.e"}}},
      {"carriage return before feed", "A|B|C|d.e\r\n", {{"A", "B", "C", "d.e"}}},
      {"last line without feed", "A|B|C|d.e\nF|G|H|i.j", {{"A", "B", "C", "d.e"}, {"F", "G", "H", "i.j"}}},
      {"empty lines skipped", "\n\nA|B|C|d.e\n\n", {{"A", "B", "C", "d.e"}}},
      {"spaces kept", " A | B |C|d.e\n", {{" A ", " B ", "C", "d.e"}}},
      {"empty fields", "||||\n", {{"", "", "", ""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(parse_ribbon_catalog(c.text), c.entries);
  }
}

TEST(FeatureCatalog, ReportCountsServedCommands) {
  const auto report = catalog_parity_report(registry_serving_catalogue(&built_handler));
  EXPECT_EQ(report.find("live")->as_u64(), 502u);
  EXPECT_EQ(report.find("total")->as_u64(), 517u);
  EXPECT_EQ(report.find("percent")->as_f64(), 97.1);
  EXPECT_EQ(report.find("percent")->kind(), base::JsonKind::F64);

  const std::vector<std::string> order = {
      "File",          "Quick Access",   "Title Bar",      "Home",        "Insert",          "Draw",
      "Design",        "Layout",         "References",     "Mailings",    "Review",          "View",
      "Developer",     "Table Design",   "Table Layout",   "Equation",    "Outlining",       "Picture Format",
      "Shape Format",  "SmartArt Design", "Chart Design",  "Header & Footer", "Editing",       "Tools"};
  const auto tabs = tab_counts(report);
  ASSERT_EQ(tabs.size(), order.size());
  struct Short {
    std::string tab;
    std::uint64_t live;
    std::uint64_t total;
    std::vector<std::string> missing;
  };
  const std::vector<Short> shorts = {
      {"Home", 104, 105, {"Voice \u203A Dictate (`tools.dictate`)"}},
      {"Insert",
       47,
       53,
       {"Illustrations \u203A Online Pictures (`insert.onlinePicture`)", "Illustrations \u203A 3D Models (`insert.model3d`)",
        "Illustrations \u203A Screenshot (`insert.screenshot`)", "Add-ins \u203A Get Add-ins (`addins.get`)",
        "Media \u203A Online Video (`insert.video`)", "Symbols \u203A Ink Equation (`insert.inkEquation`)"}},
      {"Draw", 10, 11, {"Convert \u203A Ink to Math (`draw.inkToMath`)"}},
      {"Review", 29, 31, {"Language \u203A Translate (`review.translate`)", "Protect \u203A Block Authors (`review.blockAuthors`)"}},
      {"View",
       25,
       29,
       {"Window \u203A Arrange All (`view.arrangeAll`)", "Window \u203A View Side by Side (`view.sideBySide`)",
        "Window \u203A Synchronous Scrolling (`view.syncScroll`)", "Window \u203A Switch Windows (`view.switchWindows`)"}},
      {"Equation", 21, 22, {"Tools \u203A Ink Equation (`insert.inkEquation`)"}},
  };
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    SCOPED_TRACE(tabs[i].tab);
    EXPECT_EQ(tabs[i].tab, order[i]);
    const Short* expected = nullptr;
    for (const auto& s : shorts)
      if (s.tab == tabs[i].tab) expected = &s;
    if (expected) {
      EXPECT_EQ(tabs[i].live, expected->live);
      EXPECT_EQ(tabs[i].total, expected->total);
      EXPECT_EQ(tabs[i].missing, expected->missing);
    } else {
      EXPECT_EQ(tabs[i].live, tabs[i].total);
      EXPECT_TRUE(tabs[i].missing.empty());
    }
  }
}

TEST(FeatureCatalog, UnbuiltHandlersAreMissing) {
  struct Case {
    std::string_view name;
    CommandRegistry registry;
  };
  const Case cases[] = {
      {"empty registry", CommandRegistry{}},
      {"registered, not built", registry_serving_catalogue(nullptr)},
      {"registered, answering not implemented", registry_serving_catalogue(&not_implemented_handler)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto report = catalog_parity_report(c.registry);
    EXPECT_EQ(report.find("live")->as_u64(), 0u);
    EXPECT_EQ(report.find("total")->as_u64(), 517u);
    EXPECT_EQ(report.find("percent")->as_f64(), 0.0);
    std::uint64_t missing = 0;
    for (const auto& tab : tab_counts(report)) {
      EXPECT_EQ(tab.live, 0u);
      missing += tab.missing.size();
    }
    EXPECT_EQ(missing, 517u);
  }
}

TEST(FeatureCatalog, IndexPastTheListIsMissing) {
  CommandRegistry registry = registry_serving_catalogue(&built_handler);
  registry.index["file.new"] = registry.commands.size();
  const auto report = catalog_parity_report(registry);
  EXPECT_EQ(report.find("live")->as_u64(), 501u);
  const auto tabs = tab_counts(report);
  ASSERT_FALSE(tabs.empty());
  EXPECT_EQ(tabs.front().missing, std::vector<std::string>{"Backstage \u203A New (`file.new`)"});
}

}  // namespace
}  // namespace inkwright::engine
