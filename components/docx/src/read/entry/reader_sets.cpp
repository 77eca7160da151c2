// Lookup sets computed once per document by the package reader and writer.
#include "docx/read_sets.h"

namespace inkwright::docx {
namespace {

bool is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool equals_ascii_folded(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (x != b[i]) return false;
  }
  return true;
}

}  // namespace

std::set<std::string, std::less<>> hyperlink_style_ids(std::span<const doc::Style> styles) {
  std::set<std::string, std::less<>> out{"Hyperlink"};
  for (const doc::Style& s : styles) {
    if (s.kind == doc::StyleKind::Character && equals_ascii_folded(s.name, "hyperlink")) out.insert(s.id);
  }
  return out;
}

std::map<std::string, std::uint8_t, std::less<>> move_name_sides(std::span<const doc::Revision> revisions) {
  std::map<std::string, std::uint8_t, std::less<>> out;
  for (const doc::Revision& r : revisions) {
    if (!r.move_name) continue;
    out[*r.move_name] |= r.kind == doc::RevisionKind::Delete ? 1 : 2;
  }
  return out;
}

std::set<std::string, std::less<>> complete_move_names(
    const std::map<std::string, std::uint8_t, std::less<>>& sides,
    const std::map<std::string, std::uint8_t, std::less<>>& move_names) {
  std::set<std::string, std::less<>> out;
  for (const auto& [name, bits] : sides) {
    if (bits != 3) continue;
    const auto it = move_names.find(name);
    if (it != move_names.end() && it->second == 15) out.insert(name);
  }
  return out;
}

std::map<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>> text_box_chain_index(
    std::span<const doc::TextBoxChain> chains) {
  std::map<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>> out;
  for (std::size_t k = 0; k < chains.size(); ++k) {
    for (std::size_t j = 0; j < chains[k].size(); ++j)
      out[chains[k][j]] = {static_cast<std::uint32_t>(k + 1), static_cast<std::uint32_t>(j)};
  }
  return out;
}

bool is_long_hex_number(std::string_view text) {
  if (text.size() != 8) return false;
  for (char c : text) {
    if (!is_hex(c)) return false;
  }
  return true;
}

}  // namespace inkwright::docx
