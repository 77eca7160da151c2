// The shaping state of one paragraph under construction: style runs, segment
// shaping and substitute text, shared by the paragraph preparation steps.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <fonts/resolve.h>

#include "layout/para_layout.h"

namespace inkwright::fonts {
class FontCatalog;
}

namespace inkwright::layout::detail {

/// Where the bidi levels of a shaped text come from.
struct LevelSource {
  enum class Kind : std::uint8_t { None, Para, Own };
  Kind kind = Kind::None;
  const std::vector<std::uint8_t>* own = nullptr;
};

class ParaBuilder {
 public:
  ParaBuilder(ParaLayout& pl, const ParaLayoutContext& ctx);

  ParaLayout& pl;
  const ParaLayoutContext& ctx;
  fonts::FontCatalog& catalog;

  [[nodiscard]] fonts::ResolvedFace resolve(std::string_view family, bool bold, bool italic);
  /// Index of the style run for the format, made when missing.
  std::uint32_t style_run_for(const ResolvedCharHandle& format, const fonts::FaceHandle& face, bool small_caps);
  void shape_text_runs(std::string_view text, std::uint64_t base, const ResolvedCharHandle& format,
                       LevelSource levels);
  /// One cluster over [start, end) showing `text`, recorded in `shown`.
  void shape_substitute_text(std::string_view text, std::uint64_t start, std::uint64_t end,
                             const ResolvedCharHandle& format);

 private:
  std::unordered_map<std::uint64_t, std::vector<std::pair<std::uint32_t, bool>>> m_style_index;
  std::unordered_map<std::string, fonts::ResolvedFace> m_faces;
};

/// A non-owning handle to a face the catalog keeps for the life of the process.
[[nodiscard]] fonts::FaceHandle permanent_handle(fonts::PermanentFace face);

}  // namespace inkwright::layout::detail
