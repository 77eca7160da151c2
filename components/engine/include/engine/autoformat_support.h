// Support routines of AutoFormat, captions, AutoCorrect and safe save: two
// text trims, the test for the place of the last correction and the guard
// that removes the temporary file of a failed save.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <doc/pos.h>
#include <doc/story_ref.h>

namespace inkwright::engine {

/// The text without its trailing web-address punctuation (. , ; : ! ? ) ]
/// and the straight and closing quotation marks).
[[nodiscard]] std::string_view trim_web_address_tail(std::string_view text);

/// The text after its leading caption separators: white space, "-", ".",
/// ":", en dash and em dash.
[[nodiscard]] std::string_view trim_caption_separator(std::string_view text);

/// Where AutoCorrect made a correction, and what it left there.
struct CorrectionPlace {
  doc::StoryRef story;
  doc::Path path;
  std::uint64_t off = 0;
  std::string text;
  friend bool operator==(const CorrectionPlace&, const CorrectionPlace&) = default;
};
/// The last automatic correction; `armed` is the AutoCorrect logic's own flag.
struct LastCorrection {
  CorrectionPlace place;
  bool armed = false;
};
/// True only for an armed record at exactly this place with this text.
[[nodiscard]] bool same_correction_place(const std::optional<LastCorrection>& last, const CorrectionPlace& place);

/// Owns the temporary file of a safe save while it is written: dropping it
/// closes the file and, unless `kept` was set once the file replaced its
/// target, deletes it (a failure to delete is ignored).
struct SaveTempGuard {
  std::optional<int> file;  ///< open descriptor
  std::string path;
  bool kept = false;

  SaveTempGuard() = default;
  explicit SaveTempGuard(std::string temp_path) : path(std::move(temp_path)) {}
  SaveTempGuard(const SaveTempGuard&) = delete;
  SaveTempGuard& operator=(const SaveTempGuard&) = delete;
  SaveTempGuard(SaveTempGuard&& other) noexcept;
  SaveTempGuard& operator=(SaveTempGuard&& other) noexcept;
  ~SaveTempGuard();

 private:
  void release() noexcept;
};

}  // namespace inkwright::engine
