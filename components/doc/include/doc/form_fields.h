// Legacy form fields: the check boxes, drop-down lists and text inputs kept as
// XML text on simple field objects, read on demand by plain text search.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <doc/inline_object.h>

namespace inkwright::doc {

/// Most drop-down entries kept.
inline constexpr std::size_t kMaxFormEntries = 64;
/// Largest check-box size in points.
inline constexpr float kMaxFormCheckBoxSize = 1584;

struct FormCheckBox {
  std::string name;
  bool checked = false;
  std::optional<float> size;  ///< points
  friend bool operator==(const FormCheckBox&, const FormCheckBox&) = default;
};
struct FormDropDown {
  std::string name;
  std::vector<std::string> entries;
  std::size_t result = 0;  ///< index into entries
  friend bool operator==(const FormDropDown&, const FormDropDown&) = default;
};
struct FormTextInput {
  std::string name;
  std::optional<std::uint32_t> max_length;
  friend bool operator==(const FormTextInput&, const FormTextInput&) = default;
};

struct FormField {
  using CheckBox = FormCheckBox;
  using DropDown = FormDropDown;
  using TextInput = FormTextInput;
  std::variant<CheckBox, DropDown, TextInput> v;

  template <typename T> [[nodiscard]] const T* get() const { return std::get_if<T>(&v); }
  friend bool operator==(const FormField&, const FormField&) = default;
};

/// The first start tag of the element, from its "<" through its ">"; an
/// element whose name merely begins with `name` is passed over.
[[nodiscard]] std::optional<std::string_view> xml_find_start_tag(std::string_view text, std::string_view name);
/// The whole element (the start tag alone when it is empty), or none when it
/// is missing or never closed.
[[nodiscard]] std::optional<std::string_view> xml_find_element(std::string_view text, std::string_view name);
/// The decoded `w:val` value of a start tag, or none.
[[nodiscard]] std::optional<std::string> xml_attr_val(std::string_view tag);

/// The form field described by the XML text, or none when it holds no check
/// box, drop-down list or text input.
[[nodiscard]] std::optional<FormField> form_field_from_xml(std::string_view xml);
/// The form field of a Field object with a non-empty definition; none for
/// every other object.
[[nodiscard]] std::optional<FormField> inline_form_field(const InlineObject& obj);

}  // namespace inkwright::doc
