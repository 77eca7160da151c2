// Embedded fonts of a kept font table. The files are obfuscated by XORing
// their first 32 bytes with a key taken from a GUID written beside them.
#include "docx/read_fonts.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "docx/passthrough.h"
#include "docx/xml.h"

namespace inkwright::docx {
namespace {

constexpr std::string_view kFontTable = "word/fontTable.xml";
constexpr std::array<std::string_view, 4> kEmbedNames = {"w:embedRegular", "w:embedBold", "w:embedItalic",
                                                         "w:embedBoldItalic"};
using FontKey = std::array<std::uint8_t, 16>;

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The GUID's bytes in reverse order of its written digits.
std::optional<FontKey> parse_font_key(std::string_view text) {
  std::string digits;
  for (char c : text) {
    if (c != '{' && c != '}' && c != '-') digits.push_back(c);
  }
  if (digits.size() != 32) return std::nullopt;
  FontKey key{};
  for (std::size_t k = 0; k < 16; ++k) {
    const char a = digits[2 * k];
    const char b = digits[2 * k + 1];
    int value = 0;
    if (a == '+') {
      value = hex_digit(b);  // a group may carry a plus sign in front of one digit
    } else {
      const int hi = hex_digit(a);
      const int lo = hex_digit(b);
      value = hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
    }
    if (value < 0) return std::nullopt;
    key[15 - k] = static_cast<std::uint8_t>(value);
  }
  return key;
}

bool is_embed(std::string_view name) {
  for (std::string_view n : kEmbedNames) {
    if (n == name) return true;
  }
  return false;
}

}  // namespace

std::vector<std::pair<std::string, Bytes>> read_embedded_fonts(const doc::Document& document) {
  std::vector<std::pair<std::string, Bytes>> out;
  const auto table_it = document.passthrough.find(std::string(kFontTable));
  if (table_it == document.passthrough.end() || !table_it->second) return out;
  const auto root = xml_parse(std::span<const std::uint8_t>(*table_it->second));
  if (!root) return out;
  const auto manifest_it = document.passthrough.find(std::string(kKeyEmbeddedParts));
  if (manifest_it == document.passthrough.end() || !manifest_it->second) return out;
  const PartManifest manifest = parse_part_manifest(std::span<const std::uint8_t>(*manifest_it->second));
  const auto entry = manifest.find(kFontTable);
  if (entry == manifest.end()) return out;
  const std::vector<Relationship>& rels = entry->second.rels;

  for (const XmlNode& font_node : root->children) {
    const XmlElement* font = font_node.element();
    if (font == nullptr || font->name != "w:font") continue;
    for (const XmlNode& embed_node : font->children) {
      const XmlElement* embed = embed_node.element();
      if (embed == nullptr || !is_embed(embed->name)) continue;
      if (out.size() >= kMaxEmbeddedFonts) {
        docx_warn(kLogFonts, "docx: more than " + std::to_string(kMaxEmbeddedFonts) +
                                 " embedded fonts; the rest are not loaded");
        return out;
      }
      const std::string family(xml_attr(*font, "w:name").value_or(""));
      const auto rel_id = xml_attr(*embed, "r:id");
      if (!rel_id) continue;
      const Relationship* rel = nullptr;
      for (const Relationship& r : rels) {
        if (r.id == *rel_id && !r.external) {
          rel = &r;
          break;
        }
      }
      if (rel == nullptr) continue;
      const auto file = document.passthrough.find(rel->target);
      if (file == document.passthrough.end() || !file->second) continue;
      FontKey key{};
      if (const auto raw = xml_attr(*embed, "w:fontKey")) {
        const auto parsed = parse_font_key(*raw);
        if (!parsed) {
          docx_warn(kLogFonts, "docx: embedded font " + rel->target + " has an unreadable key " + std::string(*raw));
          continue;
        }
        key = *parsed;
      }
      Bytes bytes = *file->second;
      for (std::size_t i = 0; i < std::min<std::size_t>(bytes.size(), 32); ++i) bytes[i] ^= key[i % 16];
      out.emplace_back(family, std::move(bytes));
    }
  }
  return out;
}

}  // namespace inkwright::docx
