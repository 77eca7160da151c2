// Legacy form fields read from their stored XML by plain text search; no XML
// tree is built, and only the listed elements are looked at.
#include <doc/form_fields.h>

#include <charconv>
#include <cmath>
#include <limits>

#include <base/unicode.h>

namespace inkwright::doc {

namespace {

void replace_all(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

std::optional<std::string> tag_value(std::string_view text, std::string_view element) {
  const auto tag = xml_find_start_tag(text, element);
  if (!tag) return std::nullopt;
  return xml_attr_val(*tag);
}

std::string_view trimmed(const std::string& value) { return base::trim_white_space(value); }

// Optional "+", then decimal digits only, without overflow.
std::optional<std::uint32_t> parse_unsigned(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const std::uint32_t digit = static_cast<std::uint32_t>(c - '0');
    if (value > (std::numeric_limits<std::uint32_t>::max() - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

std::optional<double> parse_decimal(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// A flag is on unless its value is one of the words that switch it off.
bool flag_value(std::string_view value) { return value != "false" && value != "off" && value != "0"; }

FormCheckBox read_check_box(std::string_view element, std::string name) {
  FormCheckBox box;
  box.name = std::move(name);
  if (const auto tag = xml_find_start_tag(element, "w:default")) {
    const auto value = xml_attr_val(*tag);
    box.checked = value && flag_value(trimmed(*value));
  }
  if (const auto tag = xml_find_start_tag(element, "w:checked")) {
    const auto value = xml_attr_val(*tag);
    box.checked = !value || flag_value(trimmed(*value));
  }
  if (const auto value = tag_value(element, "w:size")) {
    const auto half_points = parse_decimal(trimmed(*value));
    if (half_points && std::isfinite(*half_points) && *half_points > 0)
      box.size = static_cast<float>(std::min(*half_points * 0.5, static_cast<double>(kMaxFormCheckBoxSize)));
  }
  return box;
}

FormDropDown read_drop_down(std::string_view element, std::string name) {
  FormDropDown list;
  list.name = std::move(name);
  std::string_view rest = element;
  while (list.entries.size() < kMaxFormEntries) {
    const auto tag = xml_find_start_tag(rest, "w:listEntry");
    if (!tag) break;
    if (auto value = xml_attr_val(*tag)) list.entries.push_back(std::move(*value));
    rest = rest.substr(static_cast<std::size_t>(tag->data() - rest.data()) + tag->size());
  }
  auto index_from = [&](std::string_view tag_name) -> std::optional<std::uint32_t> {
    const auto value = tag_value(element, tag_name);
    if (!value) return std::nullopt;
    return parse_unsigned(trimmed(*value));
  };
  auto index = index_from("w:result");
  if (!index) index = index_from("w:default");
  if (index && *index < list.entries.size()) list.result = *index;
  return list;
}

FormTextInput read_text_input(std::string_view text, std::string name) {
  FormTextInput input;
  input.name = std::move(name);
  if (const auto element = xml_find_element(text, "w:textInput")) {
    if (const auto value = tag_value(*element, "w:maxLength")) input.max_length = parse_unsigned(trimmed(*value));
  }
  return input;
}

}  // namespace

std::optional<std::string_view> xml_find_start_tag(std::string_view text, std::string_view name) {
  std::size_t from = 0;
  while (true) {
    const std::size_t lt = text.find('<', from);
    if (lt == std::string_view::npos) return std::nullopt;
    if (text.substr(lt + 1, name.size()) != name) {
      from = lt + 1;
      continue;
    }
    const std::size_t after = lt + 1 + name.size();
    if (after >= text.size()) return std::nullopt;
    const char c = text[after];
    if (c != ' ' && c != '/' && c != '>') {
      from = after;
      continue;
    }
    const std::size_t gt = text.find('>', after);
    if (gt == std::string_view::npos) return std::nullopt;
    return text.substr(lt, gt - lt + 1);
  }
}

std::optional<std::string_view> xml_find_element(std::string_view text, std::string_view name) {
  const auto tag = xml_find_start_tag(text, name);
  if (!tag) return std::nullopt;
  if (tag->size() >= 2 && tag->substr(tag->size() - 2) == "/>") return tag;
  const std::size_t start = static_cast<std::size_t>(tag->data() - text.data());
  std::string closing = "</";
  closing += name;
  closing += '>';
  const std::size_t end = text.find(closing, start);
  if (end == std::string_view::npos) return std::nullopt;
  return text.substr(start, end + closing.size() - start);
}

std::optional<std::string> xml_attr_val(std::string_view tag) {
  constexpr std::string_view kAttr = "w:val=";
  const std::size_t at = tag.find(kAttr);
  if (at == std::string_view::npos) return std::nullopt;
  const std::size_t open = at + kAttr.size();
  if (open >= tag.size() || (tag[open] != '"' && tag[open] != '\'')) return std::nullopt;
  const std::size_t close = tag.find(tag[open], open + 1);
  if (close == std::string_view::npos) return std::nullopt;
  std::string value(tag.substr(open + 1, close - open - 1));
  replace_all(value, "&lt;", "<");
  replace_all(value, "&gt;", ">");
  replace_all(value, "&quot;", "\"");
  replace_all(value, "&apos;", "'");
  replace_all(value, "&amp;", "&");
  return value;
}

std::optional<FormField> form_field_from_xml(std::string_view xml) {
  std::string name = tag_value(xml, "w:name").value_or(std::string());
  if (const auto element = xml_find_element(xml, "w:checkBox"))
    return FormField{read_check_box(*element, std::move(name))};
  if (const auto element = xml_find_element(xml, "w:ddList"))
    return FormField{read_drop_down(*element, std::move(name))};
  if (xml.find("<w:textInput") != std::string_view::npos) return FormField{read_text_input(xml, std::move(name))};
  return std::nullopt;
}

std::optional<FormField> inline_form_field(const InlineObject& obj) {
  const auto* field = obj.get<InlineObject::Field>();
  if (!field || field->form.empty()) return std::nullopt;
  return form_field_from_xml(field->form);
}

}  // namespace inkwright::doc
