// List definitions of a document: abstract definitions with their levels, and the
// list instances that paragraphs name, with their start and level overrides.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <doc/char_props.h>
#include <doc/cow_containers.h>
#include <doc/num_fmt.h>
#include <doc/para_props.h>
#include <doc/record_fields.h>
#include <doc/out_of_line.h>

namespace inkwright::doc {

/// What follows a list label.
enum class LevelSuffix : std::uint8_t { Tab, Space, Nothing };
inline constexpr std::array<std::string_view, 3> kLevelSuffixNames = {"tab", "space", "nothing"};
constexpr std::span<const std::string_view> enum_names(LevelSuffix) { return kLevelSuffixNames; }

/// One list level; default-constructed it is the default level ("%1.", decimal,
/// indent 36, hanging 18, restarting after any higher level).
struct Level {
  INKWRIGHT_RECORD_OUT_OF_LINE(Level);
  std::uint32_t start = 1;
  NumFormat format = NumFormat::Decimal;
  std::string text = "%1.";  ///< "%1".."%9" stand for the counters of levels 1..9
  Align align = Align::Left;
  float indent = 36;   ///< points
  float hanging = 18;  ///< points; negative means a first-line indent
  LevelSuffix suffix = LevelSuffix::Tab;
  CharProps chr;
  bool restart = true;
  std::optional<std::uint8_t> restartAfter;  ///< one-based level number
  std::optional<float> tab;
  bool legal = false;
  std::optional<std::string> style;

  static constexpr auto fields = FieldList{
      field("start", &Level::start),
      field("format", &Level::format),
      field("text", &Level::text),
      field("align", &Level::align),
      field("indent", &Level::indent),
      field("hanging", &Level::hanging),
      field("suffix", &Level::suffix),
      field("chr", &Level::chr),
      field("restart", &Level::restart),
      field<kJsonOmitUnset>("restartAfter", &Level::restartAfter),
      field<kJsonOmitUnset>("tab", &Level::tab),
      field("legal", &Level::legal),
      field("style", &Level::style)};
  friend bool operator==(const Level& a, const Level& b);
};

[[nodiscard]] inline Level level_default() { return Level{}; }

struct AbstractNum {
  INKWRIGHT_RECORD_OUT_OF_LINE(AbstractNum);
  std::uint32_t id = 0;
  std::optional<std::string> name;
  std::vector<Level> levels;  ///< index = level (0 outermost)
  std::optional<std::string> nsid;
  std::optional<std::string> tmpl;
  std::optional<std::string> multi_level_type;

  static constexpr auto fields = FieldList{
      field("id", &AbstractNum::id),
      field("name", &AbstractNum::name),
      field("levels", &AbstractNum::levels),
      field<kJsonOmitUnset>("nsid", &AbstractNum::nsid),
      field<kJsonOmitUnset>("tmpl", &AbstractNum::tmpl),
      field<kJsonOmitUnset>("multi_level_type", &AbstractNum::multi_level_type)};
  friend bool operator==(const AbstractNum& a, const AbstractNum& b);
};

struct Num {
  std::uint32_t id = 0;  ///< 0 is never a list: it marks a paragraph as not numbered
  std::uint32_t abstractId = 0;
  std::vector<std::pair<std::uint8_t, std::uint32_t>> startOverrides;  ///< (level, start)
  std::vector<std::pair<std::uint8_t, Level>> levelOverrides;          ///< (level, replacement)

  static constexpr auto fields = FieldList{
      field("id", &Num::id), field("abstractId", &Num::abstractId),
      field("startOverrides", &Num::startOverrides),
      field<kJsonOmitEmpty>("levelOverrides", &Num::levelOverrides)};
  friend bool operator==(const Num& a, const Num& b);
};

struct Numbering {
  INKWRIGHT_RECORD_OUT_OF_LINE(Numbering);
  /// Shared between copies until one changes: the table is large and rarely
  /// edited, and every undo step copies it.
  CowVector<AbstractNum> abstracts;
  std::vector<Num> nums;
  static constexpr auto fields = FieldList{
      field("abstracts", &Numbering::abstracts), field("nums", &Numbering::nums)};
  friend bool operator==(const Numbering& a, const Numbering& b);
};

}  // namespace inkwright::doc
