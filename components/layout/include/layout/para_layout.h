// A paragraph laid out at one width: shaped clusters, style runs, glyphs,
// lines with metrics and visual order, and the side lists later stages read.
// Built once by `layout_paragraph` and never changed afterwards.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <doc/effective_format.h>
#include <doc/numbering.h>
#include <fonts/face.h>

#include "layout/exclusions.h"
#include "layout/fields.h"

namespace inkwright::doc {
struct Document;
struct Paragraph;
}  // namespace inkwright::doc

namespace inkwright::fonts {
class FontCatalog;
class FaceResolver;
}  // namespace inkwright::fonts

namespace inkwright::layout {

using ResolvedChar = doc::EffectiveCharFormat;
using ResolvedPara = doc::EffectiveParaFormat;
using ResolvedCharHandle = std::shared_ptr<const ResolvedChar>;

/// Input of one paragraph layout, filled by the page builder.
struct ParaLayoutContext {
  std::optional<std::pair<std::uint64_t, std::uint64_t>> typing_range;
  /// The list label text and its level, when the paragraph shows a label.
  std::optional<std::pair<std::string, doc::Level>> list;
  std::pair<bool, float> spacing_override{false, 1.0f};
  std::uint32_t grid_mode = 0;
  float line_pitch = 0;
  bool char_grid = false;
  float char_pitch = 0;
  float char_base_size = 0;
  bool snap_all_text = false;
  const doc::Document* document = nullptr;  ///< required
  FieldContext field_context;
  std::vector<Exclusion> exclusions;
  std::vector<std::pair<std::uint64_t, float>> object_heights;
  /// The paragraph sits in a table cell with table-style formatting: a page
  /// break inside it only keeps its place.
  bool cell_format_present = false;
  std::uint8_t proof_mode = 2;
  float width = 468;
  bool hide_deleted = false;
  bool hide_moved = false;
  bool show_hidden = false;
  bool show_field_codes = false;
  bool fit_objects = false;
  std::uint8_t numeral = 0;  ///< 0 arabic, 1 hindi, 2 by context
  /// The font catalog and resolver to use; both null: the process's own.
  fonts::FontCatalog* catalog = nullptr;
  fonts::FaceResolver* resolver = nullptr;
};

enum class ClusterKind : std::uint8_t { Text, Space, Tab, LineBreak, PageBreak, ColumnBreak, Object, Marker };

struct Cluster {
  std::uint64_t start = 0, end = 0;
  float adv = 0;
  ClusterKind kind = ClusterKind::Text;
  std::uint64_t object = 0;  ///< index into the paragraph's objects, for Object clusters
  std::uint32_t style = 0;
  std::uint32_t g0 = 0, g1 = 0;
  bool break_after = false;
  float obj_h = 0, obj_d = 0;
  bool dot = false;
};

struct StyleRun {
  fonts::FaceHandle face;
  float size = 0;
  bool synth_bold = false, synth_italic = false;
  ResolvedCharHandle rc;
  float ascent = 0, descent = 0;
  float shift = 0;
};

struct Glyph {
  std::uint32_t gid = 0;
  float dx = 0, dy = 0;
};

enum class LineEnd : std::uint8_t { Wrap, LineBreak, PageBreak, ColumnBreak, Para };

struct VisCl {
  float x = 0, w = 0;
  std::uint8_t level = 0;
};

struct LineHyphen {
  std::uint32_t style = 0;
  std::uint32_t gid = 0;
  float adv = 0;
};

struct Line {
  float top = 0, height = 0, baseline = 0;
  float text_asc = 0, text_desc = 0;
  std::uint64_t c0 = 0, c1 = 0;
  std::vector<float> xs;
  std::vector<std::pair<std::uint64_t, std::uint8_t>> leaders;
  LineEnd end = LineEnd::Para;
  std::uint64_t start = 0, stop = 0;
  float left = 0, right = 0;
  std::optional<LineHyphen> hyphen;
  bool beside = false;
  std::vector<VisCl> vis;
  bool rtl = false;
};

struct LabelRun {
  std::uint32_t style = 0;
  std::pair<std::uint32_t, std::uint32_t> glyphs;
  std::string text;
};

struct Label {
  std::string text;
  float ascent = 0;
  std::uint32_t style = 0;
  std::vector<Glyph> glyphs;
  std::vector<LabelRun> runs;
  float x = 0;
  float width = 0;
};

enum class PtabRelativeTo : std::uint8_t { Margin, Indent };
enum class PtabAlignment : std::uint8_t { Left, Center, Right };

struct PositionalTabEntry {
  std::uint64_t cluster = 0;
  PtabRelativeTo relative_to = PtabRelativeTo::Margin;
  PtabAlignment align = PtabAlignment::Left;
  std::uint8_t leader = 0;
};

struct ShownText {
  std::string text;
  std::uint64_t cluster = 0;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> ranges;
};

struct ParaLayout {
  ResolvedPara rp;
  std::vector<StyleRun> styles;
  std::vector<Glyph> glyphs;
  std::vector<Cluster> clusters;
  std::vector<Line> lines;
  std::optional<Label> label;
  float height = 0;
  std::uint64_t text_len = 0;
  bool has_page_fields = false;
  std::vector<std::pair<std::uint64_t, std::uint32_t>> notes;
  std::vector<std::tuple<std::uint64_t, std::uint64_t, bool>> issues;
  std::vector<std::uint32_t> hyph_after;
  std::vector<std::uint8_t> bidi_levels;
  std::vector<PositionalTabEntry> ptabs;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> left_out;
  std::vector<ShownText> shown;
  std::vector<std::pair<std::uint64_t, float>> auto_space;
};

using ParaLayoutHandle = std::shared_ptr<const ParaLayout>;

/// Lays out one paragraph; never fails (bad input degrades to fallbacks).
[[nodiscard]] ParaLayout layout_paragraph(const doc::Paragraph& para, const ParaLayoutContext& ctx);

/// Cuts the clusters of a prepared paragraph into lines (fills `lines`,
/// `height` and the label's `x`). `mark_style` is the paragraph mark's style run.
void build_paragraph_lines(ParaLayout& pl, const ParaLayoutContext& ctx, std::uint32_t mark_style,
                           const doc::Level* level);

/// Indices in left-to-right display order for items at the given bidi levels.
[[nodiscard]] std::vector<std::size_t> visual_order(const std::vector<std::uint8_t>& levels);

/// One bidi level per byte, or empty for left-to-right text without R or AL characters.
[[nodiscard]] std::vector<std::uint8_t> bidi_levels_for_text(std::string_view text, bool rtl);

/// "Cambria" for a family listed in the document's roman fonts; else the name.
[[nodiscard]] std::string layout_font_name(const std::vector<std::string>& roman_fonts, std::string_view family);

}  // namespace inkwright::layout
