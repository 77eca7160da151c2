// Trims for web addresses and captions, the correction-place test and the
// safe-save temporary file guard.
#include <engine/autoformat_support.h>

#include <unistd.h>

#include <cstdio>
#include <utility>

#include <base/unicode.h>

namespace inkwright::engine {

namespace {

bool in_web_address_tail(char32_t c) {
  switch (c) {
    case '.': case ',': case ';': case ':': case '!': case '?': case ')': case ']':
    case '"': case '\'': case 0x201D: case 0x2019:
      return true;
    default:
      return false;
  }
}

bool is_caption_separator(char32_t c) {
  return base::is_white_space(c) || c == '-' || c == '.' || c == ':' || c == 0x2013 || c == 0x2014;
}

}  // namespace

std::string_view trim_web_address_tail(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0) {
    const auto last = base::decode_utf8_before(text, end);
    if (!in_web_address_tail(last.code_point)) break;
    end -= last.length;
  }
  return text.substr(0, end);
}

std::string_view trim_caption_separator(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    const auto next = base::decode_utf8(text, start);
    if (!is_caption_separator(next.code_point)) break;
    start += next.length;
  }
  return text.substr(start);
}

bool same_correction_place(const std::optional<LastCorrection>& last, const CorrectionPlace& place) {
  return last && last->armed && last->place == place;
}

SaveTempGuard::SaveTempGuard(SaveTempGuard&& other) noexcept
    : file(std::exchange(other.file, std::nullopt)), path(std::move(other.path)), kept(other.kept) {
  // The moved-from guard owns nothing any more.
  other.path.clear();
  other.kept = true;
}

SaveTempGuard& SaveTempGuard::operator=(SaveTempGuard&& other) noexcept {
  if (this != &other) {
    release();
    file = std::exchange(other.file, std::nullopt);
    path = std::move(other.path);
    kept = other.kept;
    other.path.clear();
    other.kept = true;
  }
  return *this;
}

SaveTempGuard::~SaveTempGuard() { release(); }

void SaveTempGuard::release() noexcept {
  if (file) {
    (void)::close(*file);
    file.reset();
  }
  if (!kept && !path.empty()) (void)::unlink(path.c_str());
  path.clear();
}

}  // namespace inkwright::engine
