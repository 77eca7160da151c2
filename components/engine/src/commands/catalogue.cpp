// The command catalogue: the family lists joined in registry order, checked
// at compile time, and the index from command id to registry position.
#include "engine/command_catalogue.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "commands/catalogue_editing.h"
#include "commands/catalogue_formatting.h"
#include "commands/catalogue_insert.h"
#include "commands/catalogue_objects.h"
#include "commands/catalogue_review.h"
#include "commands/catalogue_tools.h"

namespace inkwright::engine {
namespace {

using namespace catalogue;

struct Step {
  std::string_view source;
  std::span<const CommandInfo> records;
};

// The join order; each list is appended whole, so a record's registry
// position follows from the sizes of the lists before it.
constexpr Step kSteps[] = {
    Step{"text_command_specs", kTextCommandSpecs},
    Step{"caret_command_specs", kCaretCommandSpecs},
    Step{"inline", kColumnSelectionSpecs},
    Step{"edit_command_specs", kEditCommandSpecs},
    Step{"inline", kPasteSpecialSpecs},
    Step{"inline", kAgentMarkdownSpecs},
    Step{"format_command_specs", kFormatCommandSpecs},
    Step{"font_command_specs", kFontCommandSpecs},
    Step{"inline", kPhoneticGuideSpecs},
    Step{"inline", kHanjaSpecs},
    Step{"para_command_specs", kParaCommandSpecs},
    Step{"lists_command_specs", kListsCommandSpecs},
    Step{"inspector_command_specs", kInspectorCommandSpecs},
    Step{"view_command_specs", kViewCommandSpecs},
    Step{"outline_command_specs", kOutlineCommandSpecs},
    Step{"insert_command_specs", kInsertCommandSpecs},
    Step{"equation_command_specs", kEquationCommandSpecs},
    Step{"page_command_specs", kPageCommandSpecs},
    Step{"table_command_specs", kTableCommandSpecs},
    Step{"table_style_command_specs", kTableStyleCommandSpecs},
    Step{"inline", kTableDrawSpecs},
    Step{"inline", kTableResizeSpecs},
    Step{"table_mouse_command_specs", kTableMouseCommandSpecs},
    Step{"review_command_specs", kReviewCommandSpecs},
    Step{"file_command_specs", kFileCommandSpecs},
    Step{"inline", kOptionsSpecs},
    Step{"design_command_specs", kDesignCommandSpecs},
    Step{"references_command_specs", kReferencesCommandSpecs},
    Step{"fields_command_specs", kFieldsCommandSpecs},
    Step{"mailings_command_specs", kMailingsCommandSpecs},
    Step{"citations_command_specs", kCitationsCommandSpecs},
    Step{"index_command_specs", kIndexCommandSpecs},
    Step{"objects_command_specs", kObjectsCommandSpecs},
    Step{"inline", kShapeFillSpecs},
    Step{"smart_art_command_specs", kSmartArtCommandSpecs},
    Step{"chart_command_specs", kChartCommandSpecs},
    Step{"draw_command_specs", kDrawCommandSpecs},
    Step{"canvas_command_specs", kCanvasCommandSpecs},
    Step{"wordart_command_specs", kWordartCommandSpecs},
    Step{"inline", kConnectorSpecs},
    Step{"tools_command_specs", kToolsCommandSpecs},
    Step{"templates_command_specs", kTemplatesCommandSpecs},
    Step{"inline", kUserTemplateSpecs},
    Step{"inline", kProtectSpecs},
    Step{"read_aloud_command_specs", kReadAloudCommandSpecs},
    Step{"controls_command_specs", kControlsCommandSpecs},
};

constexpr std::size_t kStepCount = std::size(kSteps);

consteval std::size_t joined_size() {
  std::size_t total = 0;
  for (const Step& step : kSteps) total += step.records.size();
  return total;
}
static_assert(joined_size() == kCommandCount, "the family lists must add up to the catalogue");

consteval std::array<CommandInfo, kCommandCount> join_steps() {
  std::array<CommandInfo, kCommandCount> out{};
  std::size_t next = 0;
  for (const Step& step : kSteps)
    for (const CommandInfo& info : step.records) out[next++] = info;
  return out;
}

consteval std::array<CommandFamily, kStepCount> family_table() {
  std::array<CommandFamily, kStepCount> out{};
  std::size_t first = 0;
  for (std::size_t i = 0; i < kStepCount; ++i) {
    out[i] = CommandFamily{kSteps[i].source, first, kSteps[i].records.size()};
    first += kSteps[i].records.size();
  }
  return out;
}

constexpr std::array<CommandInfo, kCommandCount> kCatalogue = join_steps();
constexpr std::array<CommandFamily, kStepCount> kFamilies = family_table();

struct IndexEntry {
  std::string_view id;
  std::uint16_t position = 0;
};

consteval std::array<IndexEntry, kCommandCount> build_index() {
  std::array<IndexEntry, kCommandCount> out{};
  for (std::size_t i = 0; i < kCommandCount; ++i)
    out[i] = IndexEntry{kCatalogue[i].id, static_cast<std::uint16_t>(i)};
  std::sort(out.begin(), out.end(),
            [](const IndexEntry& a, const IndexEntry& b) { return a.id < b.id; });
  return out;
}

constexpr std::array<IndexEntry, kCommandCount> kIndex = build_index();

consteval bool ids_distinct() {
  for (std::size_t i = 1; i < kIndex.size(); ++i)
    if (kIndex[i - 1].id == kIndex[i].id) return false;
  return true;
}
// A repeated id would make one of the two records unreachable by id.
static_assert(ids_distinct(), "command ids must be distinct");

}  // namespace

std::span<const CommandInfo> command_catalogue() { return kCatalogue; }

std::span<const CommandFamily> command_families() { return kFamilies; }

std::optional<std::size_t> command_position(std::string_view id) {
  auto it = std::lower_bound(
      kIndex.begin(), kIndex.end(), id,
      [](const IndexEntry& entry, std::string_view key) { return entry.id < key; });
  if (it == kIndex.end() || it->id != id) return std::nullopt;
  return it->position;
}

const CommandInfo* find_command(std::string_view id) {
  auto position = command_position(id);
  if (!position) return nullptr;
  return &kCatalogue[*position];
}

}  // namespace inkwright::engine
