// What differs between the roads a native record is read on: `.json` text
// held in memory, a recovery snapshot read as a stream, a buffered value (the
// members of a tagged record, or a command argument kept in written order)
// and a JSON value (a command argument whose objects hold each key once, in
// key order). Every other reading rule is shared, and so is every reader.
#pragma once

#include <cstdint>
#include <string_view>

namespace inkwright::native::read {

/// What an array form says about values left after its last field.
enum class Surplus : std::uint8_t {
  TextReader,     ///< the JSON text reader's own "trailing characters"
  InSequence,     ///< "invalid length 5, expected 4 elements in sequence"
  FewerElements,  ///< "invalid length 5, expected fewer elements in array"
};

struct RoadRules {
  /// Put before the base64 decoder's message when a byte buffer's text does
  /// not decode: `.json` files name the cause, snapshots pass the decoder's
  /// text on alone.
  std::string_view base64_prefix;
  Surplus surplus = Surplus::TextReader;
  /// Whether a variant without content also takes an empty object as its
  /// content (beside null).
  bool unit_takes_empty_map = false;
  /// Whether a number beyond the 32-bit float range fails rather than giving
  /// an infinity. Documents must not hold infinite lengths; a command
  /// argument is checked by the command that takes it.
  bool f32_overflow_fails = true;
  /// Whether messages carry " at line L column C" (text roads only; errors
  /// of the held roads stand where the text reader that made the value
  /// stopped, when there was one).
  bool positions = true;
};

inline constexpr RoadRules kSliceRules{"bytes are not valid base64: "};
inline constexpr RoadRules kStreamRules{""};
inline constexpr RoadRules kBufferedRules{"bytes are not valid base64: ", Surplus::InSequence, true, true, false};
inline constexpr RoadRules kValueRules{"bytes are not valid base64: ", Surplus::FewerElements, false, false, false};

}  // namespace inkwright::native::read
