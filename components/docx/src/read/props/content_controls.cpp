// The content-control properties reader.
#include "docx/read_controls.h"

#include <charconv>
#include <string>
#include <tuple>

#include <base/unicode.h>

#include "docx/ooxml_values.h"
#include "docx/xml_writer.h"

namespace inkwright::docx {
namespace {

constexpr std::size_t kMaxControlText = 1024;
constexpr std::size_t kMaxListItems = 1000;
constexpr std::size_t kMaxExtraBytes = 65536;

std::string capped(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (count == kMaxControlText) return std::string(text.substr(0, i));
      ++count;
    }
  }
  return std::string(text);
}

std::string attr_capped(const XmlElement& e, std::string_view name) {
  return capped(xml_attr(e, name).value_or(""));
}

std::string child_val_capped(const XmlElement& e, std::string_view child) {
  return capped(xml_child_val(e, child).value_or(""));
}

std::optional<std::int64_t> parse_id(std::string_view text) {
  text = ooxml_trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::int64_t v = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc{} || ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<std::uint32_t> parse_hex32(std::string_view text) {
  text = ooxml_trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : text) {
    unsigned d = 0;
    if (c >= '0' && c <= '9') {
      d = static_cast<unsigned>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      d = static_cast<unsigned>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      d = static_cast<unsigned>(c - 'A' + 10);
    } else {
      return std::nullopt;
    }
    v = v * 16 + d;
    if (v > 0xFFFFFFFFull) return std::nullopt;
  }
  return static_cast<std::uint32_t>(v);
}

bool child_flag(const XmlElement& e, std::string_view child) {
  const XmlElement* c = xml_child(e, child);
  return c != nullptr && sdt_flag_on(*c);
}

doc::ControlGallery read_gallery(const XmlElement& e, bool list) {
  doc::ControlGallery g;
  g.list = list;
  g.gallery = child_val_capped(e, "w:docPartGallery");
  g.category = child_val_capped(e, "w:docPartCategory");
  g.unique = child_flag(e, "w:docPartUnique");
  return g;
}

}  // namespace

bool sdt_flag_on(const XmlElement& element) {
  std::optional<std::string_view> v;
  for (const std::string_view name : {"w:val", "w14:val", "w15:val"}) {
    // Exact names: the local-name fallback would let w:val stand in for w14:val.
    for (const auto& a : element.attrs) {
      if (a.name == name) {
        v = a.value;
        break;
      }
    }
    if (v) break;
  }
  if (!v) return true;
  return !(*v == "0" || *v == "off" || *v == "false");
}

std::pair<char32_t, std::string> read_checkbox_symbol(const XmlElement* state, char32_t fallback) {
  if (state == nullptr) return {fallback, {}};
  std::optional<char32_t> ch;
  if (const auto v = xml_attr(*state, "w14:val")) {
    if (const auto n = parse_hex32(*v); n && *n <= 0x10FFFF && !(*n >= 0xD800 && *n <= 0xDFFF))
      ch = static_cast<char32_t>(*n);
  }
  if (!ch || *ch < 0x20 || *ch == 0xFFFC) ch = fallback;
  return {*ch, attr_capped(*state, "w14:font")};
}

std::string clean_item_text(std::string_view text) {
  std::string out;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < text.size() && kept < kMaxControlText;) {
    const base::Utf8Char c = base::decode_utf8(text, i);
    const std::size_t len = c.length == 0 ? 1 : c.length;
    const char32_t cp = c.code_point;
    const bool dropped = cp <= 0x1F || (cp >= 0x7F && cp <= 0x9F) || cp == 0xFFFC;
    if (!dropped) {
      base::append_utf8(out, cp);
      ++kept;
    }
    i += len;
  }
  return out;
}

std::vector<doc::ListItem> collect_sdt_list_items(std::span<const XmlNode> nodes, std::string_view child_name,
                                                  std::size_t limit) {
  std::vector<doc::ListItem> out;
  for (const auto& n : nodes) {
    const XmlElement* e = n.element();
    if (e == nullptr || e->name != child_name) continue;
    if (out.size() >= limit) break;
    out.push_back({clean_item_text(xml_attr(*e, "w:displayText").value_or("")),
                   clean_item_text(xml_attr(*e, "w:value").value_or(""))});
  }
  return out;
}

doc::ContentControl read_sdt_properties(const XmlElement* sdt_pr) {
  doc::ContentControl c;
  if (sdt_pr == nullptr) return c;
  std::size_t extra_bytes = 0;
  for (const auto& node : sdt_pr->children) {
    const XmlElement* child = node.element();
    if (child == nullptr) continue;
    const XmlElement& e = *child;
    const std::string_view name = e.name;
    if (name == "w:id") {
      const auto v = xml_attr(e, "w:val");
      c.id = v ? parse_id(*v) : std::nullopt;
    } else if (name == "w:tag") {
      c.tag = attr_capped(e, "w:val");
    } else if (name == "w:alias") {
      c.title = attr_capped(e, "w:val");
    } else if (name == "w:lock") {
      const std::string_view v = xml_attr(e, "w:val").value_or("");
      c.lock = v == "sdtLocked"          ? doc::ControlLock::SdtLocked
               : v == "contentLocked"    ? doc::ControlLock::ContentLocked
               : v == "sdtContentLocked" ? doc::ControlLock::SdtContentLocked
                                         : doc::ControlLock::Unlocked;
    } else if (name == "w:placeholder") {
      const XmlElement* part = xml_child(e, "w:docPart");
      c.placeholder = part != nullptr ? attr_capped(*part, "w:val") : std::string();
    } else if (name == "w:showingPlcHdr") {
      c.showing_placeholder = sdt_flag_on(e);
    } else if (name == "w:temporary") {
      c.temporary = sdt_flag_on(e);
    } else if (name == "w:rPr") {
      c.rpr_xml = xml_element_to_string(e);
    } else if (name == "w:richText") {
      c.kind = doc::ControlRichText{};
    } else if (name == "w:text") {
      const auto v = xml_attr(e, "w:multiLine");
      c.kind = doc::ControlText{v && !(*v == "false" || *v == "off" || *v == "0")};
    } else if (name == "w14:checkbox") {
      doc::ControlCheckBox box;
      box.checked = child_flag(e, "w14:checked");
      std::tie(box.checked_char, box.checked_font) = read_checkbox_symbol(xml_child(e, "w14:checkedState"), 0x2612);
      std::tie(box.unchecked_char, box.unchecked_font) =
          read_checkbox_symbol(xml_child(e, "w14:uncheckedState"), 0x2610);
      c.kind = std::move(box);
    } else if (name == "w:comboBox") {
      c.kind = doc::ControlComboBox{collect_sdt_list_items(e.children, "w:listItem", kMaxListItems),
                                    attr_capped(e, "w:lastValue")};
    } else if (name == "w:dropDownList") {
      c.kind = doc::ControlDropDown{collect_sdt_list_items(e.children, "w:listItem", kMaxListItems),
                                    attr_capped(e, "w:lastValue")};
    } else if (name == "w:date") {
      c.kind = doc::ControlDate{attr_capped(e, "w:fullDate"), child_val_capped(e, "w:dateFormat"),
                                child_val_capped(e, "w:lid"), child_val_capped(e, "w:calendar"),
                                child_val_capped(e, "w:storeMappedDataAs")};
    } else if (name == "w:picture") {
      c.kind = doc::ControlPicture{};
    } else if (name == "w:docPartObj") {
      c.kind = read_gallery(e, false);
    } else if (name == "w:docPartList") {
      c.kind = read_gallery(e, true);
    } else if (name == "w15:repeatingSection") {
      doc::ControlRepeatingSection section;
      if (const XmlElement* t = xml_child(e, "w15:sectionTitle")) {
        std::optional<std::string_view> v;
        for (const auto& a : t->attrs)
          if (a.name == "w:val") v = a.value;
        if (!v) {
          for (const auto& a : t->attrs)
            if (a.name == "w15:val") v = a.value;
        }
        section.title = capped(v.value_or(""));
      }
      section.no_insert_delete = child_flag(e, "w15:doNotAllowInsertDeleteSection");
      c.kind = std::move(section);
    } else if (name == "w15:repeatingSectionItem") {
      c.kind = doc::ControlRepeatingSectionItem{};
    } else {
      std::string text;
      xml_write_element(e, text, 0);
      if (text.empty() || extra_bytes + text.size() > kMaxExtraBytes) continue;
      extra_bytes += text.size();
      c.extra.push_back(std::move(text));
    }
  }
  return c;
}

}  // namespace inkwright::docx
