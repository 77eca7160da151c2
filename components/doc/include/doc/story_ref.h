// Which story of a document a position or an operation means.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace inkwright::doc {

/// The body, or a secondary story (part) by id. Body orders first, then parts
/// by id.
struct StoryRef {
  std::optional<std::uint32_t> part;

  [[nodiscard]] static StoryRef body() { return {}; }
  [[nodiscard]] static StoryRef of_part(std::uint32_t id) { return StoryRef{id}; }
  [[nodiscard]] bool is_body() const { return !part.has_value(); }

  friend bool operator==(const StoryRef&, const StoryRef&) = default;
  friend std::strong_ordering operator<=>(const StoryRef& a, const StoryRef& b) {
    return a.part <=> b.part;
  }
};

/// Debug text: "Body" or "Part(7)".
[[nodiscard]] std::string story_ref_text(const StoryRef& story);

}  // namespace inkwright::doc
