// The pull reader of the held roads: the same steps as the JSON text reader
// (peek, open, step, key, scalar, skip, close), taken over a buffered value,
// so that the one reading walk serves values as it serves text. Messages
// carry no position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include <base/json.h>
#include <base/json_reader.h>
#include <native/buffered_value.h>

#include "read/read_road.h"

namespace inkwright::native {

/// Reads the value at a text reader's position into a buffered value
/// (instantiated for the slice and the stream reader).
template <class Reader>
std::expected<BufferedValue, base::JsonReadError> buffer_text_value(Reader& r, std::string& scratch);

}  // namespace inkwright::native

namespace inkwright::native::read {

/// What a held road reads: the value and the road's rules.
struct TreeSource {
  const BufferedValue* root = nullptr;
  const RoadRules* rules = &kBufferedRules;
};

class TreeReader {
public:
  static constexpr std::uint8_t kDefaultDepth = 128;

  TreeReader(TreeSource source, std::uint8_t depth = kDefaultDepth)
      : m_rules(source.rules), m_next(source.root), m_depth(depth) {}

  [[nodiscard]] const RoadRules& rules() const { return *m_rules; }
  /// Switches the rules (the rest of a tagged record is read by the buffered
  /// rules on every road); gives the rules in force before.
  const RoadRules* set_rules(const RoadRules* rules) {
    const RoadRules* old = m_rules;
    m_rules = rules;
    return old;
  }

  [[nodiscard]] std::uint64_t line() const { return 0; }
  [[nodiscard]] std::uint64_t column() const { return 0; }
  [[nodiscard]] std::uint8_t remaining_depth() const { return m_depth; }
  [[nodiscard]] base::JsonReadError error_here(std::string message) const { return {std::move(message), 0, 0}; }
  [[nodiscard]] base::JsonReadError error_at_next(std::string message) const { return {std::move(message), 0, 0}; }
  [[nodiscard]] base::JsonReadError error_at_end(std::string message) const { return {std::move(message), 0, 0}; }

  [[nodiscard]] base::JsonPeek peek_value() const;
  /// The value waiting to be read, or null when none waits.
  [[nodiscard]] const BufferedValue* pending() const { return m_next; }

  [[nodiscard]] std::expected<void, base::JsonReadError> begin_array();
  [[nodiscard]] std::expected<void, base::JsonReadError> begin_object();
  [[nodiscard]] std::expected<bool, base::JsonReadError> array_step(bool first);
  [[nodiscard]] std::expected<void, base::JsonReadError> array_end();
  [[nodiscard]] std::expected<bool, base::JsonReadError> object_step(bool first);
  [[nodiscard]] std::expected<std::string_view, base::JsonReadError> read_key(std::string& scratch);
  [[nodiscard]] std::expected<base::JsonNumber, base::JsonReadError> read_numeric_key();
  void leave_level();

  /// The members of the object just opened, for readers that look ahead
  /// (the tag of a tagged record).
  [[nodiscard]] const BufferedMap& open_map() const { return m_frames.back().node->as_map(); }
  /// Makes the member at `index` of the open object the value waiting.
  void take_member(std::size_t index);
  /// Leaves the member at `index` of the open object out of its walk.
  void hide_member(std::size_t index) { m_frames.back().hidden = index; }
  /// Counts the open array's elements from the next one on (the rest of a
  /// tagged record after its tag).
  void rebase() { m_frames.back().base = m_frames.back().next; }

  [[nodiscard]] std::expected<std::string_view, base::JsonReadError> read_string(std::string& scratch);
  [[nodiscard]] std::expected<base::JsonNumber, base::JsonReadError> read_number(
      base::JsonFloatWidth width = base::JsonFloatWidth::F64);
  [[nodiscard]] std::expected<void, base::JsonReadError> read_null();
  [[nodiscard]] std::expected<bool, base::JsonReadError> read_bool();
  [[nodiscard]] std::expected<base::JsonValue, base::JsonReadError> read_value();
  [[nodiscard]] std::expected<void, base::JsonReadError> skip_value();
  [[nodiscard]] std::expected<std::string, base::JsonReadError> read_found();
  [[nodiscard]] std::expected<void, base::JsonReadError> finish() { return {}; }

private:
  struct Frame {
    const BufferedValue* node;
    std::size_t next = 0;
    std::size_t base = 0;
    std::size_t hidden = static_cast<std::size_t>(-1);
  };
  std::expected<void, base::JsonReadError> open(BufferedValue::Kind kind);
  [[nodiscard]] base::JsonReadError misuse() const { return error_here("value is missing"); }

  const RoadRules* m_rules;
  const BufferedValue* m_next;
  const std::string* m_key = nullptr;
  std::uint8_t m_depth;
  std::vector<Frame> m_frames;
};

}  // namespace inkwright::native::read
