// The document's descriptive properties, the user name changes are recorded
// under, and the privacy settings the writers apply on save.
#include <engine/file_commands.h>

#include <algorithm>
#include <string>
#include <utility>

#include <base/ascii.h>
#include <base/unicode.h>
#include <engine/edit_primitives.h>
#include <native/native_json.h>
#include <engine/text_clean.h>

#include "commands/file/file_args.h"

namespace inkwright::engine {

namespace {

constexpr std::size_t kMaxCustomNameChars = 255;
constexpr std::size_t kMaxCustomValueBytes = 1048576;
constexpr std::size_t kMaxUserNameChars = 255;

void remove_custom_property(doc::Document& document, std::string_view name) {
  auto& props = document.customProps;
  props.erase(std::remove_if(props.begin(), props.end(),
                             [&](const doc::CustomProp& p) { return base::ascii_iequals(p.name, name); }),
              props.end());
}

base::JsonValue custom_props_json(const doc::Document& document) {
  base::JsonArray list;
  list.reserve(document.customProps.size());
  for (const doc::CustomProp& prop : document.customProps) list.push_back(native::docjson_custom_prop_to_value(prop));
  return base::JsonValue(std::move(list));
}

std::optional<CommandError> apply_custom(doc::Document& document, const base::JsonValue& custom) {
  const base::JsonObject* members = custom.as_object();
  if (!members) {
    return CommandError::bad_parameters("`custom` must be an object of name \u2192 string or null");
  }
  for (const auto& [name, value] : *members) {
    if (trim_white_space(name).empty() || file_args::scalar_count(name) > kMaxCustomNameChars) {
      return CommandError::bad_parameters("custom property names are 1\u2013" + std::to_string(kMaxCustomNameChars) +
                                          " characters");
    }
    if (value.is_null()) {
      remove_custom_property(document, name);
      continue;
    }
    const std::string* text = value.as_string();
    if (!text || text->size() > kMaxCustomValueBytes) {
      return CommandError::bad_parameters("custom property `" + name + "` must be a string (\u2264 " +
                                          std::to_string(kMaxCustomValueBytes) + " bytes) or null");
    }
    doc::set_custom_prop(document, name, *text);
  }
  return std::nullopt;
}

}  // namespace

std::expected<std::string, std::string> clean_user_name(std::string_view name) {
  const std::string kept = clean_text_limited(trim_white_space(name), kMaxUserNameChars);
  std::string cleaned(trim_white_space(kept));
  if (cleaned.empty()) return std::unexpected(std::string("`name` must not be blank"));
  return cleaned;
}

base::JsonValue privacy_result(bool remove_personal_info, bool remove_date_time) {
  return file_args::object({{"removePersonalInfo", remove_personal_info}, {"removeDateTime", remove_date_time}});
}

CommandResult file_properties(Session& session, const base::JsonValue& args) {
  doc::CoreProps& core = session.document.core;
  const std::pair<std::string_view, std::string doc::CoreProps::*> fields[] = {
      {"title", &doc::CoreProps::title},       {"subject", &doc::CoreProps::subject},
      {"author", &doc::CoreProps::creator},    {"keywords", &doc::CoreProps::keywords},
      {"comments", &doc::CoreProps::description}, {"category", &doc::CoreProps::category},
  };
  for (const auto& [key, field] : fields)
    if (const std::string* text = file_args::string(args, key)) core.*field = *text;
  if (const base::JsonValue* custom = file_args::member(args, "custom")) {
    if (auto error = apply_custom(session.document, *custom)) return std::unexpected(std::move(*error));
  }
  base::JsonValue result = native::docjson_core_props_to_value(core);
  if (base::JsonObject* object = result.as_object())
    object->insert_or_assign("custom", custom_props_json(session.document));
  return result;
}

CommandResult file_set_author(Session& session, const base::JsonValue& args) {
  if (session.document.settings.protection) {
    return std::unexpected(
        CommandError::not_available("file.setAuthor: stop protection before changing the user name"));
  }
  const std::string* given = file_args::string(args, "name");
  if (!given) return std::unexpected(CommandError::bad_parameters("`name` (string) is required"));
  auto cleaned = clean_user_name(*given);
  if (!cleaned) return std::unexpected(CommandError::bad_parameters(std::move(cleaned.error())));
  session.author = std::move(*cleaned);
  base::JsonValue result = selection_result(session);
  if (base::JsonObject* object = result.as_object()) object->insert_or_assign("name", session.author);
  return result;
}

CommandResult file_privacy_options(Session& session, const base::JsonValue& args) {
  const std::optional<bool> personal = file_args::boolean(args, "removePersonalInfo");
  const std::optional<bool> dates = file_args::boolean(args, "removeDateTime");
  if (!personal && !dates) {
    return std::unexpected(
        CommandError::bad_parameters("give removePersonalInfo or removeDateTime (file.privacy reads them)"));
  }
  doc::Settings& settings = session.document.settings;
  if (personal) settings.removePersonalInfo = *personal;
  if (dates) settings.removeDateTime = *dates;
  return privacy_result(settings.removePersonalInfo, settings.removeDateTime);
}

CommandResult file_privacy(Session& session, const base::JsonValue&) {
  const doc::Settings& settings = session.document.settings;
  return privacy_result(settings.removePersonalInfo, settings.removeDateTime);
}

}  // namespace inkwright::engine
