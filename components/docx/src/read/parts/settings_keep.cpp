// The open-side half of keeping settings the model does not hold: a small tag
// scanner over the settings text, and the test whether any top-level child is
// something the settings writer cannot produce again.
#include "docx/read_settings.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "package/utf8.h"

namespace inkwright::docx {
namespace {

// Elements whose content the model owns and the writer regenerates.
constexpr std::array<std::string_view, 19> kRegenerated = {
    "w:removePersonalInformation", "w:removeDateAndTime", "w:mirrorMargins",
    "w:attachedTemplate",          "w:linkStyles",        "w:trackRevisions",
    "w:doNotTrackMoves",           "w:documentProtection", "w:defaultTabStop",
    "w:autoHyphenation",           "w:consecutiveHyphenLimit", "w:hyphenationZone",
    "w:doNotHyphenateCaps",        "w:evenAndOddHeaders", "w:drawingGridHorizontalSpacing",
    "w:drawingGridVerticalSpacing", "w:characterSpacingControl", "w:footnotePr",
    "w:endnotePr",
};

// The writer produces these too, but a stored copy wins on save.
constexpr std::array<std::string_view, 2> kStoredFirst = {"m:mathPr", "w:displayBackgroundShape"};

bool listed(std::span<const std::string_view> names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The ">" that ends the tag starting at `from`, outside quoted values; npos
// when there is none before `limit`.
std::size_t tag_end(std::string_view text, std::size_t from, std::size_t limit) {
  char quote = 0;
  for (std::size_t i = from; i < limit; ++i) {
    const char c = text[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i;
    }
  }
  return std::string_view::npos;
}

std::size_t count_of(std::string_view text, std::string_view needle) {
  std::size_t n = 0;
  for (std::size_t at = text.find(needle); at != std::string_view::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

// A w:compat that holds nothing but an optional compatibility-mode setting.
bool compat_reproducible(std::string_view element) {
  const std::size_t k = element.find("w:name=\"compatibilityMode\"") != std::string_view::npos ? 1 : 0;
  return count_of(element, "<w:") <= 1 + k;
}

}  // namespace

std::optional<SettingsScan> scan_settings(std::string_view text) {
  const std::size_t open = text.find("<w:settings");
  if (open == std::string_view::npos) return std::nullopt;
  const std::size_t open_end = tag_end(text, open, text.size());
  if (open_end == std::string_view::npos || text[open_end - 1] == '/') return std::nullopt;

  std::size_t close = std::string_view::npos;
  for (std::size_t at = text.rfind("</w:settings"); at != std::string_view::npos;
       at = at == 0 ? std::string_view::npos : text.rfind("</w:settings", at - 1)) {
    if (at + 12 < text.size() && text[at + 12] == '>') {
      close = at;
      break;
    }
  }
  if (close == std::string_view::npos || close <= open_end) return std::nullopt;

  SettingsScan scan;
  scan.body_start = open_end + 1;
  scan.body_end = close;
  std::size_t depth = 0;
  SettingsChild pending;
  std::size_t i = scan.body_start;
  for (;;) {
    const std::size_t lt = text.find('<', i);
    if (lt == std::string_view::npos || lt >= scan.body_end) break;
    const std::string_view rest = text.substr(lt);
    if (rest.starts_with("<!--")) {
      const std::size_t e = text.find("-->", lt + 4);
      if (e == std::string_view::npos) return std::nullopt;
      i = e + 3;
      continue;
    }
    if (rest.starts_with("<!")) return std::nullopt;
    if (rest.starts_with("<?")) {
      const std::size_t e = text.find("?>", lt + 2);
      if (e == std::string_view::npos) return std::nullopt;
      i = e + 2;
      continue;
    }
    const std::size_t gt = tag_end(text, lt, scan.body_end);
    if (gt == std::string_view::npos) return std::nullopt;
    i = gt + 1;
    if (rest.starts_with("</")) {
      if (depth == 0) return std::nullopt;
      if (--depth == 0) {
        pending.end = gt + 1;
        scan.children.push_back(pending);
      }
      continue;
    }
    std::size_t name_end = lt + 1;
    while (name_end < gt) {
      const char c = text[name_end];
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '/' || c == '>') break;
      ++name_end;
    }
    const bool empty = text[gt - 1] == '/';
    if (depth == 0) {
      SettingsChild child{std::string(text.substr(lt + 1, name_end - lt - 1)), lt, gt + 1};
      if (empty) {
        scan.children.push_back(std::move(child));
      } else {
        pending = std::move(child);
        depth = 1;
      }
    } else if (!empty) {
      ++depth;
    }
  }
  if (depth != 0) return std::nullopt;
  return scan;
}

bool settings_need_keeping(std::span<const std::uint8_t> bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (detail::utf8_first_invalid(text) != std::string_view::npos) return false;
  const auto scan = scan_settings(text);
  if (!scan) return false;
  for (const SettingsChild& child : scan->children) {
    const std::string_view name = child.name;
    if (listed(kRegenerated, name) || listed(kStoredFirst, name) || name == "w:zoom") continue;
    if (name == "w:compat" && compat_reproducible(text.substr(child.start, child.end - child.start))) continue;
    return true;
  }
  return false;
}

}  // namespace inkwright::docx
