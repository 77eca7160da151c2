// Texts of edit errors and story references.
#include <doc/edit_error.h>

#include <type_traits>

namespace inkwright::doc {

std::string story_ref_text(const StoryRef& story) {
  if (story.is_body()) return "Body";
  return "Part(" + std::to_string(*story.part) + ")";
}

std::string path_display(std::span<const std::uint32_t> path) {
  std::string out;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (i > 0) out += '/';
    out += std::to_string(path[i]);
  }
  return out;
}

std::string EditError::message() const {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, NotCharBoundary>)
          return "offset " + std::to_string(v.offset) + " is not a character boundary in the paragraph";
        else if constexpr (std::is_same_v<T, NoParagraph>)
          return "no paragraph at " + v.path;
        else if constexpr (std::is_same_v<T, NoStory>)
          return "no story " + story_ref_text(v.story);
        else
          return v.text;
      },
      m_value);
}

}  // namespace inkwright::doc
