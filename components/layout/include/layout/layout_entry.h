// The one entry that turns a document into pages, its options and the cache
// of laid-out paragraphs kept between layouts.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "layout/pages.h"

namespace inkwright::doc {
struct Document;
}

namespace inkwright::fonts {
class FontCatalog;
class FaceResolver;
}  // namespace inkwright::fonts

namespace inkwright::layout {

enum class ViewMode : std::uint8_t { Print = 0, Web = 1, Draft = 2, Read = 3, Outline = 4 };

struct OutlineView {
  std::set<std::uint64_t> collapsed;
  std::uint8_t show_level = 9;
  bool first_line_only = false;
  bool hide_formatting = false;
};

struct LayoutOptions {
  std::optional<std::tuple<std::uint64_t, std::uint64_t, std::uint64_t>> caret_stamp;
  std::optional<float> read_line_spacing;
  std::optional<OutlineView> outline;
  std::shared_ptr<const std::string> file_name;
  std::shared_ptr<const std::string> file_path;
  bool mark_grammar = true;
  bool ignore_uppercase = true;
  bool ignore_numbers = true;
  bool ignore_internet = true;
  float view_width = 0;
  float view_height = 0;
  bool hide_deletions = false;
  bool hide_moved_from = false;
  bool show_hidden_text = false;
  bool markup_off = false;
  bool changes_in_balloons = false;
  bool check_spelling = false;
  bool show_comments = false;
  bool show_field_codes = false;
  std::uint8_t numeral_mode = 0;
  std::uint8_t view_mode = 0;  ///< a `ViewMode`
};

/// The options of a print layout, as export and the command-line tools use.
[[nodiscard]] LayoutOptions print_layout_options();

/// "arabic", "hindi", "context", "system" to 0..3; none otherwise.
[[nodiscard]] std::optional<std::uint8_t> numeral_mode_from_name(std::string_view name);
/// Mode 3 (system) becomes 1 for languages written with Arabic-Indic digits.
[[nodiscard]] std::uint8_t resolve_numeral_mode(std::uint8_t mode, std::optional<std::string_view> system_language);

/// Laid-out paragraphs kept between passes and layouts; one owner, one thread.
struct LayoutCache;

struct LayoutCacheDeleter {
  void operator()(LayoutCache* cache) const noexcept;
};
using LayoutCachePtr = std::unique_ptr<LayoutCache, LayoutCacheDeleter>;

/// A fresh cache; null catalog and resolver mean the process's own fonts.
[[nodiscard]] LayoutCachePtr layout_cache_new(fonts::FontCatalog* catalog = nullptr,
                                              fonts::FaceResolver* resolver = nullptr);
void layout_cache_clear(LayoutCache& cache);

struct LayoutCacheStats {
  std::uint64_t entries = 0;
  std::uint64_t reused = 0;     ///< paragraph layouts found in the cache
  std::uint64_t laid_out = 0;   ///< paragraph layouts made afresh
};
[[nodiscard]] LayoutCacheStats layout_cache_stats(const LayoutCache& cache);

/// Lays the document out, repeating the main pass until the page counts it
/// assumed hold (bounded). Never fails on document content.
[[nodiscard]] LaidOutDocument layout_document(const doc::Document& document, LayoutCache& cache,
                                              const LayoutOptions& options);

}  // namespace inkwright::layout
