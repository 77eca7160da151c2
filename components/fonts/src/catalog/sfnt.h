// A small bounds-checked reader of OpenType tables: enough to name faces, read
// their style attributes, variation axes and character map without a font
// library, so the system scan and the record readers stay cheap and safe on
// damaged files.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace inkwright::fonts::detail {

using Bytes = std::span<const std::uint8_t>;

[[nodiscard]] inline std::uint16_t be16(Bytes b, std::size_t at) {
  return at + 2 <= b.size() ? static_cast<std::uint16_t>(b[at] << 8 | b[at + 1]) : 0;
}
[[nodiscard]] inline std::uint32_t be32(Bytes b, std::size_t at) {
  return at + 4 <= b.size() ? (std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 |
                               std::uint32_t{b[at + 2]} << 8 | b[at + 3])
                            : 0;
}
[[nodiscard]] constexpr std::uint32_t tag32(const char (&s)[5]) {
  return std::uint32_t(std::uint8_t(s[0])) << 24 | std::uint32_t(std::uint8_t(s[1])) << 16 |
         std::uint32_t(std::uint8_t(s[2])) << 8 | std::uint8_t(s[3]);
}
[[nodiscard]] bool starts_with_tag(Bytes data, const char (&tag)[5]);

/// One font of a file (or of a collection) with its table directory.
class Sfnt {
 public:
  /// The face at `index`: a collection member, or the single font at 0.
  [[nodiscard]] static std::optional<Sfnt> open(Bytes data, std::uint32_t index);
  /// The table's bytes; none when absent or outside the data.
  [[nodiscard]] std::optional<Bytes> table(std::uint32_t tag) const;
  [[nodiscard]] Bytes data() const { return m_data; }

 private:
  Bytes m_data;
  std::size_t m_dir = 0;
  std::uint16_t m_count = 0;
};

/// A record of the `name` table with its text decoded; `readable` is false
/// when the platform's encoding is not one we decode.
struct NameEntry {
  std::uint16_t name_id = 0;
  std::optional<std::string> language;  ///< BCP 47 tag, when known
  std::string text;
  bool readable = false;
};
[[nodiscard]] std::vector<NameEntry> read_name_table(Bytes name);

/// Picks the record for `ids` in order: en-US, then en, then untagged, then the
/// first; the first id with a non-empty text wins.
[[nodiscard]] std::optional<std::string> pick_name(const std::vector<NameEntry>& names,
                                                   std::initializer_list<std::uint16_t> ids);

struct FvarAxis {
  std::uint32_t tag = 0;
  float min = 0, def = 0, max = 0;
};
struct FvarInstance {
  std::uint16_t subfamily_id = 0;
  std::vector<float> coords;
};
struct Fvar {
  std::vector<FvarAxis> axes;
  std::vector<std::optional<FvarInstance>> instances;  ///< none for an unreadable record
};
/// None when the table is shorter than 16 bytes or its header is damaged.
[[nodiscard]] std::optional<Fvar> read_fvar(Bytes fvar);

/// The Unicode character map the reader chooses, walked or looked up.
class CharMap {
 public:
  /// None when the table is missing, shorter than 4 bytes or has no Unicode map.
  [[nodiscard]] static std::optional<CharMap> open(Bytes cmap);
  [[nodiscard]] std::uint32_t lookup(char32_t cp) const;
  /// Calls `visit(code point, glyph)` for every mapping in code point order
  /// (zero glyphs included); stops when it returns false.
  void walk(const std::function<bool(char32_t, std::uint32_t)>& visit) const;

 private:
  Bytes m_sub;
  std::uint16_t m_format = 0;
};

}  // namespace inkwright::fonts::detail
