// Shared encoders and inline rewrites of the format readers and writers.
#include <formats/inline_routines.h>

#include <algorithm>

#include <base/base64.h>
#include <doc/story_text.h>

namespace inkwright::formats {

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Length of the white-space character at `i` (Unicode White_Space), or 0.
std::size_t white_space_at(std::string_view s, std::size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  if ((b >= 0x09 && b <= 0x0D) || b == 0x20) return 1;
  auto seq = [&](std::string_view prefix) { return s.substr(i).starts_with(prefix); };
  if (seq("\xC2\x85") || seq("\xC2\xA0")) return 2;
  if (seq("\xE1\x9A\x80") || seq("\xE2\x80\xA8") || seq("\xE2\x80\xA9") || seq("\xE2\x80\xAF") ||
      seq("\xE2\x81\x9F") || seq("\xE3\x80\x80"))
    return 3;
  if (i + 2 < s.size() && b == 0xE2 && static_cast<unsigned char>(s[i + 1]) == 0x80 &&
      static_cast<unsigned char>(s[i + 2]) >= 0x80 && static_cast<unsigned char>(s[i + 2]) <= 0x8A)
    return 3;  // U+2000-U+200A
  return 0;
}

}  // namespace

std::string base64_encode(std::span<const std::uint8_t> bytes) { return base::base64_encode(bytes); }

std::vector<std::uint8_t> percent_decode(std::string_view text) {
  std::vector<std::uint8_t> out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 && hex_value(text[i + 2]) >= 0) {
      out.push_back(static_cast<std::uint8_t>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2])));
      i += 2;
      continue;
    }
    out.push_back(static_cast<std::uint8_t>(text[i]));
  }
  return out;
}

std::string_view mime_type_for(std::string_view format) {
  if (format == "png") return "image/png";
  if (format == "jpg" || format == "jpeg") return "image/jpeg";
  if (format == "gif") return "image/gif";
  if (format == "bmp") return "image/bmp";
  if (format == "webp") return "image/webp";
  if (format == "svg") return "image/svg+xml";
  if (format == "ico") return "image/x-icon";
  return "application/octet-stream";
}

InlinesOrCopy flatten_ruby_inlines(const std::vector<ImInline>& inlines) {
  if (std::none_of(inlines.begin(), inlines.end(), [](const auto& i) { return std::holds_alternative<ImRuby>(i); }))
    return &inlines;
  std::vector<ImInline> out;
  for (const auto& item : inlines) {
    if (const auto* r = std::get_if<ImRuby>(&item)) push_im_text(out, r->base, r->style);
    else out.push_back(item);
  }
  return out;
}

InlinesOrCopy flatten_math_inlines(const std::vector<ImInline>& inlines) {
  if (std::none_of(inlines.begin(), inlines.end(), [](const auto& i) { return std::holds_alternative<ImMath>(i); }))
    return &inlines;
  std::vector<ImInline> out;
  for (const auto& item : inlines) {
    if (const auto* t = std::get_if<ImText>(&item)) push_im_text(out, t->text, t->style);
    else if (const auto* m = std::get_if<ImMath>(&item)) push_im_text(out, m->linear, ImStyle{});
    else out.push_back(item);
  }
  return out;
}

std::string part_text_collapsed(const doc::Document& doc, std::uint32_t part_id) {
  if (!doc.parts.contains(part_id)) return {};
  const std::string text = doc::story_plain_text(doc, doc::StoryRef::of_part(part_id), doc::TextMode::Plain);
  std::string out;
  bool gap = false;
  for (std::size_t i = 0; i < text.size();) {
    if (const std::size_t n = white_space_at(text, i)) {
      gap = true;
      i += n;
      continue;
    }
    if (gap && !out.empty()) out += ' ';
    gap = false;
    out += text[i++];
  }
  return out;
}

}  // namespace inkwright::formats
