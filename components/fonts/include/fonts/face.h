// The face record every part of the program holds shared handles to, the bytes
// it was read from, and the readers that turn font data into face records.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace inkwright::fonts {

using FaceId = std::uint32_t;

/// The bytes of one font file (a single font or a collection): either a range
/// that lives as long as the program (compiled-in faces) or a shared heap
/// buffer that every face made from it refers to. Copying never copies bytes.
class FontData {
 public:
  FontData() = default;
  /// Bytes that outlive the program's use of them (linked-in data).
  [[nodiscard]] static FontData from_static(std::span<const std::uint8_t> bytes);
  /// Takes the buffer over; all faces made from the result share it.
  [[nodiscard]] static FontData from_bytes(std::vector<std::uint8_t> bytes);

  [[nodiscard]] std::span<const std::uint8_t> bytes() const noexcept { return m_bytes; }
  [[nodiscard]] std::size_t size() const noexcept { return m_bytes.size(); }
  [[nodiscard]] bool is_static() const noexcept { return !m_owner; }
  /// Number of holders of a shared buffer (0 for static data); for tests.
  [[nodiscard]] long use_count() const noexcept { return m_owner.use_count(); }

 private:
  std::shared_ptr<const std::vector<std::uint8_t>> m_owner;
  std::span<const std::uint8_t> m_bytes;
};

/// One non-English family name of a face.
struct LocalizedName {
  std::string language;  ///< lower-cased tag, never "en" or "en-..."
  std::string name;      ///< the family name in that language
  std::string family;    ///< the English family it stands for
  friend bool operator==(const LocalizedName&, const LocalizedName&) = default;
};

/// An OpenType tag as its four bytes.
using Tag = std::array<char, 4>;
[[nodiscard]] constexpr Tag make_tag(const char (&s)[5]) { return {s[0], s[1], s[2], s[3]}; }
[[nodiscard]] inline std::string_view tag_text(const Tag& t) { return {t.data(), 4}; }

/// One axis setting: the axis tag and the value in the axis's user units.
struct AxisValue {
  Tag tag{};
  float value = 0;
  friend bool operator==(const AxisValue&, const AxisValue&) = default;
};

/// Shaper-ready per-face tables; built when the face is made, opaque here.
struct ShapingData;
/// A prepared hinting instance; built on first use by the outline code.
struct HintingInstance;

/// A value built once, on first use, by whichever thread needs it first;
/// concurrent first users wait for the one that builds.
template <class T>
class OnceValue {
 public:
  template <class Build>
  const T& get(Build&& build) const {
    std::call_once(m_once, [&] { m_value.emplace(build()); });
    return *m_value;
  }
  [[nodiscard]] bool is_built() const noexcept { return m_value.has_value(); }

 private:
  mutable std::once_flag m_once;
  mutable std::optional<T> m_value;
};

/// One bit per code point U+0000..U+FFFF, set when the character map maps it.
using BmpCoverage = std::array<std::uint64_t, 65536 / 64>;

/// One face the catalog can draw with. Made once (`make_face`) and not changed
/// after it is shared, apart from its two lazily built values.
struct FontFace {
  std::vector<float> location;  ///< normalised coordinates (-1..1), one per fvar axis
  std::string family;
  std::string style;
  std::string legacy_family;
  std::vector<LocalizedName> localized_names;
  std::shared_ptr<const ShapingData> shaping_data;
  std::vector<AxisValue> variation;
  std::optional<std::string> full_name;
  std::optional<std::string> postscript_name;
  /// The shaper's normalised coordinates (2.14 fixed point as int), one per axis.
  std::optional<std::vector<int>> shaper_coords;
  FontData data;
  double units_per_em = 1;
  double ascent = 0;
  double descent = 0;
  double cap_height = 0;
  double x_height = 0;
  OnceValue<std::shared_ptr<const BmpCoverage>> bmp_coverage;
  OnceValue<std::shared_ptr<const HintingInstance>> hinting;
  FaceId id = 0;
  float weight = 400;
  std::uint32_t index = 0;
  bool italic = false;

  /// "FontFace(" family, a space, style, ")".
  [[nodiscard]] std::string text() const;
};

using FaceHandle = std::shared_ptr<const FontFace>;

/// The description of one face read from a font's own tables.
struct FaceRecord {
  std::string family;
  std::string style;
  std::string legacy_family;
  std::vector<LocalizedName> localized_names;
  std::vector<AxisValue> variation;
  std::optional<std::string> full_name;
  std::optional<std::string> postscript_name;
  std::uint32_t index = 0;
  bool cjk = false;
  friend bool operator==(const FaceRecord&, const FaceRecord&) = default;
};

/// Records of the face at `index` of the font data (a collection member, or the
/// single font at 0). Empty when the face does not open or has no family name;
/// a variable font with named instances gives one record per distinct instance.
[[nodiscard]] std::vector<FaceRecord> read_face_records(std::span<const std::uint8_t> data,
                                                        std::uint32_t index);
/// Records of the faces `first` to `last - 1`, in index order.
[[nodiscard]] std::vector<FaceRecord> data_face_records(const FontData& data, std::uint32_t first,
                                                        std::uint32_t last);
/// Faces in the data: a `ttcf` header's count (0 when its offsets do not fit),
/// else 1 when the data opens as a font, else 0.
[[nodiscard]] std::uint32_t count_faces(std::span<const std::uint8_t> data);

/// Builds a face with a fresh id; none when the font does not open or the
/// shaper cannot take it. `localized_names` start empty.
[[nodiscard]] std::shared_ptr<FontFace> make_face(const FontData& data, std::uint32_t index,
                                                  std::string family, std::string style,
                                                  std::string legacy_family,
                                                  std::vector<AxisValue> variation);
/// `make_face` from a record, with the record's localized names copied in.
[[nodiscard]] std::shared_ptr<FontFace> make_face_from_record(const FontData& data,
                                                              const FaceRecord& record);

[[nodiscard]] bool style_is_italic(std::string_view style);
[[nodiscard]] float weight_from_style(std::string_view style);
/// Family followed by the style words that are not bold, italic, normal,
/// oblique or regular (variation settings in braces ignored).
[[nodiscard]] std::string instance_legacy_family(std::string_view family, std::string_view style);
/// Whether the font at `index` covers Chinese, Japanese or Korean.
[[nodiscard]] bool font_is_cjk(std::span<const std::uint8_t> data, std::uint32_t index);

/// Takes the next id of the process-wide face counter (starts at 1).
[[nodiscard]] FaceId next_face_id();

}  // namespace inkwright::fonts
