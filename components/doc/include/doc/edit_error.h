// The failure of a model edit or of a mutable lookup.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include <doc/story_ref.h>

namespace inkwright::doc {

/// Path text: the indices in decimal joined by "/" (2/0/1/0).
[[nodiscard]] std::string path_display(std::span<const std::uint32_t> path);

class EditError {
public:
  struct NotCharBoundary { std::uint64_t offset = 0; friend bool operator==(const NotCharBoundary&, const NotCharBoundary&) = default; };
  struct NoParagraph { std::string path; friend bool operator==(const NoParagraph&, const NoParagraph&) = default; };
  struct NoStory { StoryRef story; friend bool operator==(const NoStory&, const NoStory&) = default; };
  struct Message { std::string text; friend bool operator==(const Message&, const Message&) = default; };
  using Value = std::variant<NotCharBoundary, NoParagraph, NoStory, Message>;

  explicit EditError(Value value) : m_value(std::move(value)) {}

  [[nodiscard]] static EditError not_char_boundary(std::uint64_t offset) { return EditError(Value{NotCharBoundary{offset}}); }
  [[nodiscard]] static EditError no_paragraph(std::span<const std::uint32_t> path) {
    return EditError(Value{NoParagraph{path_display(path)}});
  }
  [[nodiscard]] static EditError no_story(StoryRef story) { return EditError(Value{NoStory{story}}); }
  [[nodiscard]] static EditError message(std::string text) { return EditError(Value{Message{std::move(text)}}); }

  [[nodiscard]] const Value& value() const { return m_value; }
  /// The English text shown to the user.
  [[nodiscard]] std::string message() const;

  friend bool operator==(const EditError&, const EditError&) = default;

private:
  Value m_value;
};

}  // namespace inkwright::doc
