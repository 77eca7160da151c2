// Helpers shared by several command families.
#include <engine/support_helpers.h>

#include <array>
#include <limits>

#include <native/native_json.h>

namespace inkwright::engine {

namespace {

constexpr std::array<CellAlignName, 9> kCellAlignNames = {{
    {"topLeft", 0, 0},
    {"topCenter", 0, 1},
    {"topRight", 0, 2},
    {"centerLeft", 1, 0},
    {"center", 1, 1},
    {"centerRight", 1, 2},
    {"bottomLeft", 2, 0},
    {"bottomCenter", 2, 1},
    {"bottomRight", 2, 2},
}};

char fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::optional<FieldLocation> find_field_at(std::span<const FieldLocation> fields, const doc::Path& path,
                                           std::uint64_t off) {
  for (const auto& field : fields)
    if (!field.range && field.pos.path == path && field.pos.off == off) return field;
  return std::nullopt;
}

base::JsonValue field_location_json(const FieldLocation& field) {
  base::JsonObject object;
  object.insert_or_assign("pos", native::docjson_pos_to_value(field.pos));
  object.insert_or_assign("instr", base::JsonValue(field.instr));
  object.insert_or_assign("locked", base::JsonValue(field.locked));
  object.insert_or_assign("range", base::JsonValue(field.range.has_value()));
  object.insert_or_assign("code", base::JsonValue(field.code));
  return base::JsonValue(std::move(object));
}

std::span<const CellAlignName> cell_align_names() { return kCellAlignNames; }

bool name_eq_ignore_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (fold(a[i]) != fold(b[i])) return false;
  return true;
}

std::optional<std::pair<std::uint8_t, std::uint8_t>> cell_align_from_name(std::string_view name) {
  std::span<const CellAlignName> cursor = kCellAlignNames;
  auto found = next_name_eq_ignore_case(cursor, name);
  if (!found) return std::nullopt;
  return std::pair{found->vertical, found->horizontal};
}

std::string unknown_underline_message(std::string_view value) { return "unknown underline " + std::string(value); }

doc::Pos move_selection_end(std::uint32_t lo, std::uint32_t hi, MoveDirection direction, std::size_t block_count,
                            const doc::Pos& pos) {
  doc::Pos out = pos;
  const std::uint32_t c = pos.path.empty() ? 0 : pos.path.back();
  auto set_index = [&](std::uint32_t index) {
    if (out.path.empty()) out.path.push_back(0);
    out.path.back() = index;
  };
  if (lo <= c && c <= hi) {
    // Moving up from block 0 or down past the last index cannot happen for a
    // real move; the index saturates rather than wrapping.
    if (direction == MoveDirection::Up) {
      if (c > 0) set_index(c - 1);
    } else if (c < std::numeric_limits<std::uint32_t>::max()) {
      set_index(c + 1);
    }
    return out;
  }
  if (direction == MoveDirection::Down && hi < std::numeric_limits<std::uint32_t>::max() - 1 && c == hi + 1) {
    if (static_cast<std::size_t>(hi) + 2 < block_count) {
      set_index(hi + 2);
      out.off = 0;
    } else {
      // The greatest offset stands for the paragraph's end; the selection
      // check after the command clamps it.
      out.off = std::numeric_limits<std::uint64_t>::max();
    }
  }
  return out;
}

doc::Pos cell_start_pos(const doc::Path& table_path, std::uint32_t row, std::uint32_t cell) {
  doc::Path path = table_path;
  path.push_back(row);
  path.push_back(cell);
  path.push_back(0);
  return doc::Pos{doc::StoryRef::body(), std::move(path), 0};
}

void set_run_change_record(const std::optional<doc::PropChange<doc::CharProps>>& record, doc::CharProps& props) {
  if (record) {
    props.fmt_change = *record;
  } else {
    props.fmt_change.reset();
  }
}

}  // namespace inkwright::engine
