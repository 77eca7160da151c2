// Table, row and cell property operations.
#include <doc/table_props.h>

namespace inkwright::doc {

bool table_props_eq(const TableProps& a, const TableProps& b) { return value_eq(a, b); }
bool row_props_eq(const RowProps& a, const RowProps& b) { return value_eq(a, b); }
bool cell_props_eq(const CellProps& a, const CellProps& b) { return value_eq(a, b); }

TextDirection text_direction_from_name(std::string_view name) {
  static constexpr std::string_view kDown[] = {"tbRl", "rl", "tbRlV", "rlV", "tbLrV", "lrV"};
  static constexpr std::string_view kUp[] = {"btLr", "lr"};
  for (auto n : kDown)
    if (n == name) return TextDirection::Down;
  for (auto n : kUp)
    if (n == name) return TextDirection::Up;
  return TextDirection::Horizontal;
}

}  // namespace inkwright::doc
