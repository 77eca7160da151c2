// Name keys, lower-case forms and the name and path orders.
#include "fonts/name_key.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "base/ascii.h"
#include "base/unicode.h"

namespace inkwright::fonts {

std::string name_key(std::string_view name) {
  std::string key;
  key.reserve(name.size());
  for (std::size_t at = 0; at < name.size();) {
    const base::Utf8Char c = base::decode_utf8(name, at);
    at += c.length;
    if (!c.valid) continue;
    const char32_t cp = c.code_point;
    if (cp < 0x80) {
      const char ch = static_cast<char>(cp);
      if ((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z')) key.push_back(ch);
      else if (ch >= 'A' && ch <= 'Z') key.push_back(base::ascii_lower(ch));
      continue;
    }
    if (base::is_alphabetic(cp) || base::is_number_category(cp)) key += base::lower_of(cp);
  }
  return key;
}

std::string full_lower(std::string_view name) {
  // Most names are ASCII; lower-case those without the Unicode machinery.
  if (std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    std::string out(name);
    for (char& c : out) c = base::ascii_lower(c);
    return out;
  }
  return base::to_lower(name);
}

bool name_less_ignoring_case(std::string_view a, std::string_view b) {
  return full_lower(a) < full_lower(b);
}

void sort_unique_names(std::vector<std::string>& names) {
  std::stable_sort(names.begin(), names.end(),
                   [](const std::string& a, const std::string& b) { return name_less_ignoring_case(a, b); });
  auto out = names.begin();
  for (auto it = names.begin(); it != names.end(); ++it) {
    if (out != names.begin() && base::ascii_iequals(*(out - 1), *it)) continue;
    if (out != it) *out = std::move(*it);
    ++out;
  }
  names.erase(out, names.end());
}

namespace {

enum class PartKind : std::uint8_t { Prefix, Root, CurDir, ParentDir, Name };

struct PathPart {
  PartKind kind;
  std::string_view text;
  bool drive = false;
};

bool is_sep(char c) { return c == '/' || c == '\\'; }

std::vector<PathPart> path_parts(std::string_view p) {
  std::vector<PathPart> parts;
  std::size_t at = 0;
  auto take_name = [&](std::size_t from) {
    std::size_t end = from;
    while (end < p.size() && !is_sep(p[end])) ++end;
    return end;
  };
  if (p.size() >= 2 && is_sep(p[0]) && is_sep(p[1])) {
    // \\?\ and \\.\ prefixes run to the end of their next name; a UNC prefix
    // is \\server\share.
    std::size_t end = take_name(2);
    if (end - 2 == 1 && (p[2] == '?' || p[2] == '.') && end < p.size()) end = take_name(end + 1);
    else if (end < p.size()) end = take_name(end + 1);
    parts.push_back({PartKind::Prefix, p.substr(0, end)});
    at = end;
  } else if (p.size() >= 2 && p[1] == ':' &&
             ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'))) {
    parts.push_back({PartKind::Prefix, p.substr(0, 2), true});
    at = 2;
  }
  if (at < p.size() && is_sep(p[at])) {
    parts.push_back({PartKind::Root, p.substr(at, 1)});
    while (at < p.size() && is_sep(p[at])) ++at;
  }
  bool first = parts.empty();
  while (at < p.size()) {
    const std::size_t end = take_name(at);
    const std::string_view name = p.substr(at, end - at);
    if (name == "." ) {
      if (first) parts.push_back({PartKind::CurDir, name});
    } else if (name == "..") {
      parts.push_back({PartKind::ParentDir, name});
    } else if (!name.empty()) {
      parts.push_back({PartKind::Name, name});
    }
    first = false;
    at = end;
    while (at < p.size() && is_sep(p[at])) ++at;
  }
  return parts;
}

int compare_part(const PathPart& a, const PathPart& b) {
  if (a.kind != b.kind) return a.kind < b.kind ? -1 : 1;
  if (a.kind == PartKind::Prefix && a.drive && b.drive) {
    const char x = base::ascii_lower(a.text[0]);
    const char y = base::ascii_lower(b.text[0]);
    return x == y ? 0 : (x < y ? -1 : 1);
  }
  if (a.kind == PartKind::Prefix && a.drive != b.drive) return a.drive ? -1 : 1;
  if (a.kind == PartKind::Root) return 0;  // "/" and "\" are the same root
  const int c = a.text.compare(b.text);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

bool path_less(std::string_view a, std::string_view b) {
  const auto pa = path_parts(a);
  const auto pb = path_parts(b);
  const std::size_t n = std::min(pa.size(), pb.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int c = compare_part(pa[i], pb[i]);
    if (c != 0) return c < 0;
  }
  return pa.size() < pb.size();
}

bool stop_offset_less(float a, float b) noexcept {
  auto key = [](float f) {
    auto bits = std::bit_cast<std::int32_t>(f);
    if (bits < 0) bits ^= 0x7FFFFFFF;
    return bits;
  };
  return key(a) < key(b);
}

std::string_view take_chars(std::string_view text, std::size_t n) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < n && at < text.size(); ++i) at = base::next_char_boundary(text, at);
  return text.substr(0, at);
}

DisplayNameMap display_name_map(const std::vector<FamilyNamePair>& pairs) {
  DisplayNameMap map;
  for (const auto& p : pairs) map.insert_or_assign(full_lower(p.family), p.localized);
  return map;
}

std::vector<std::string> apply_display_names(std::vector<std::string> names, const DisplayNameMap& map) {
  if (map.empty()) return names;
  for (auto& name : names) {
    const auto it = map.find(full_lower(name));
    if (it != map.end()) name = it->second;
  }
  return names;
}

}  // namespace inkwright::fonts
