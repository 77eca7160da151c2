// The session's layout caches: the shared view layout and the key it was made
// under, rebuilt only when the document or the view changed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <doc/document.h>
#include <doc/pos.h>

namespace inkwright::engine {

struct Session;

/// The result of laying a document out. The layout engine supplies it; the
/// session only keeps it shared.
struct LaidOutDocument {
  std::uint64_t generation = 0;
  std::shared_ptr<const void> pages;  ///< owned by the layout engine
};

/// The options the session fills for a layout.
struct LayoutOptions {
  std::optional<std::uint64_t> typing_stamp;
  std::uint64_t typing_start = 0;
  std::uint64_t typing_end = 0;
  std::optional<float> read_line_spacing;
  std::optional<std::vector<std::uint64_t>> outline_collapsed;
  std::uint8_t outline_level = 0;
  bool outline_first_line_only = false;
  bool outline_hide_formatting = false;
  float width = 0.0f;
  float height = 0.0f;
  bool hide_deletions = false;
  bool hide_moved_from = false;
  bool show_hidden = false;
  bool final_view = false;
  bool revision_balloons = false;
  bool proofing = false;
  bool print_comments = false;
  bool field_codes = false;
  std::uint8_t digits = 0;
  std::uint8_t mode = 0;  ///< 0 print, 1 web, 2 draft, 3 read, 4 outline
};

/// Results kept between layouts; cleared when what they depend on changes.
struct LayoutCache {
  std::shared_ptr<void> entries;
  std::uint64_t clears = 0;
  void clear() {
    entries.reset();
    ++clears;
  }
};

/// The last view layout and the key it was made under.
struct ViewLayoutCache {
  std::optional<float> read_line_spacing;
  std::optional<std::vector<std::uint64_t>> outline;
  std::uint8_t outline_level = 0;
  bool outline_first_line_only = false;
  bool outline_hide_formatting = false;
  std::shared_ptr<const LaidOutDocument> layout;
  std::uint64_t generation = 0;
  bool final_view = false;
  bool hide_deletions = false;
  bool hide_moved_from = false;
  bool revision_balloons = false;
  float width = 0.0f;
  float height = 0.0f;
  bool proofing = false;
  std::uint8_t numeral = 0;
  std::uint8_t mode = 0;
  std::uint8_t typing = 2;  ///< 0 no typing hint, 1 with the identity below, 2 nothing cached
  std::uint64_t typing_stamp = 0;
  std::uint64_t typing_start = 0;
  std::uint64_t typing_end = 0;
};

/// Lays a document out. Until the layout engine is linked in, the installed
/// function is empty and layouts are empty results.
using LayoutFunction =
    std::function<std::shared_ptr<const LaidOutDocument>(const doc::Document&, LayoutCache&, const LayoutOptions&)>;
/// Installs the layout engine (process-wide, set once at start-up).
void set_layout_function(LayoutFunction function);

/// The page x of the caret at a position of a layout, searching from the
/// hinted page; none when the position is not laid out. Supplied by the
/// layout engine with its layout function.
using CaretXQuery = std::function<std::optional<float>(const LaidOutDocument&, const doc::Pos&, std::uint64_t page_hint)>;
/// Installs the caret query (process-wide, set once at start-up).
void set_caret_x_query(CaretXQuery query);
/// The installed query's answer; none while no layout engine is linked in.
[[nodiscard]] std::optional<float> query_caret_x(const LaidOutDocument& layout, const doc::Pos& pos,
                                                 std::uint64_t page_hint);

/// The shared view layout, laid out afresh only when its key changed.
[[nodiscard]] std::shared_ptr<const LaidOutDocument> session_layout(Session& session);
/// A fresh layout with print options that no cache holds.
[[nodiscard]] std::shared_ptr<const LaidOutDocument> session_relayout(Session& session, bool markup);

}  // namespace inkwright::engine
