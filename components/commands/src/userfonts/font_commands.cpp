// Fonts the user adds to the program (not to the document): adding from a
// file or from base64 data, listing, removing, and asking the interface to
// load the system's fonts. None of these takes an undo step.
#include "userfonts/font_commands.h"

#include <base/base64.h>
#include <base/unicode.h>
#include <engine/file_read.h>
#include <fonts/catalog.h>
#include <fonts/classify_names.h>
#include <fonts/user_fonts.h>

#include <commands/args.h>

#include "support.h"

namespace inkwright::commands::userfonts {

using engine::CommandResult;
using engine::Session;

namespace {

// The longest base64 text that can still decode to at most 50 MB (white
// space allowed), checked before decoding.
constexpr std::size_t kMaxDataChars = 69'905'071;

base::JsonValue user_font_json(const fonts::UserFontRecord& record) {
  base::JsonArray families;
  for (std::string& family : fonts::user_font_family_names(record)) families.push_back(base::JsonValue(family));
  base::JsonArray faces;
  for (const auto& [family, style] : record.faces) faces.push_back(object({{"family", family}, {"style", style}}));
  return object({{"faces", base::JsonValue(std::move(faces))},
                 {"families", base::JsonValue(std::move(families))},
                 {"file", record.file_name},
                 {"path", record.stored_path ? base::JsonValue(record.stored_path->string()) : base::JsonValue()}});
}

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) {
    if (!out.empty()) out += ", ";
    out += name;
  }
  return out;
}

// Text measured with the old faces must not be reused.
void drop_layout(Session& session) {
  session.view_layout.reset();
  session.layout_cache.clear();
}

CommandResult pending(Session& session, std::string_view dialog) {
  engine::session_request_ui(session, object({{"open", dialog}}));
  return object({{"pending", true}});
}

CommandResult add_font(Session& session, const base::JsonValue& args) {
  if (json_get_str(args, "url"))
    return failed(
        "adding a font from a link isn't available yet: download the font file and add it with {\"path\"} or "
        "{\"data\"}");
  std::vector<std::uint8_t> bytes;
  std::string name;
  if (auto data = json_get_str(args, "data")) {
    if (data->size() > kMaxDataChars) return failed("the font file is larger than 50 MB");
    auto decoded = base::base64_decode_lenient(*data);
    if (!decoded) return bad("bad base64 data");
    bytes = std::move(*decoded);
    name = std::string(json_get_str(args, "name").value_or("font"));
  } else if (auto path = json_get_str(args, "path")) {
    auto read = engine::read_input_file_limited(*path, fonts::kMaxUserFontBytes, "font file");
    if (!read) return failed(std::move(read.error()));
    bytes = std::move(*read);
    name = std::string(*path);
  } else {
    return pending(session, "addFont");
  }
  auto added = fonts::add_user_font(fonts::font_catalog(), name, bytes);
  if (!added) return failed(added.error().message());
  drop_layout(session);
  session.notice = "Added " + joined(fonts::user_font_family_names(added->record));
  if (added->warning) session.notice += " (" + *added->warning + ")";
  base::JsonValue out = user_font_json(added->record);
  if (added->warning) out.set("warning", *added->warning);
  return out;
}

CommandResult list_fonts(Session&, const base::JsonValue& args) {
  fonts::FontCatalog& catalog = fonts::font_catalog();
  base::JsonArray list;
  for (const fonts::UserFontRecord& record : fonts::user_font_records(catalog)) list.push_back(user_font_json(record));
  const auto folder = fonts::user_font_folder(catalog);
  base::JsonValue out = object({{"folder", folder ? base::JsonValue(folder->string()) : base::JsonValue()},
                                {"fonts", base::JsonValue(std::move(list))}});
  if (flag(args, "all")) {
    base::JsonArray families;
    for (std::string& family : fonts::all_family_names(catalog)) families.push_back(base::JsonValue(family));
    out.set("families", base::JsonValue(std::move(families)));
  }
  return out;
}

CommandResult remove_font(Session& session, const base::JsonValue& args) {
  const std::string family(base::trim_white_space(json_get_str(args, "family").value_or("")));
  if (family.empty()) return bad("family is required");
  auto removed = fonts::remove_user_font(fonts::font_catalog(), family);
  if (!removed) {
    if (removed.error().kind == fonts::UserFontError::Kind::NotAdded) return failed(family + " isn't a font you added");
    return failed(removed.error().message());
  }
  drop_layout(session);
  session.notice = "Removed " + family;
  base::JsonArray list;
  for (const fonts::UserFontRecord& record : *removed) list.push_back(user_font_json(record));
  return object({{"removed", base::JsonValue(std::move(list))}});
}

CommandResult load_system(Session& session, const base::JsonValue&) { return pending(session, "loadSystemFonts"); }

constexpr HandlerRow kRows[] = {
    {"font.add", &add_font},
    {"font.list", &list_fonts},
    {"font.remove", &remove_font},
    {"font.loadSystem", &load_system},
};

}  // namespace

void install_font_commands(engine::CommandRegistry& registry) { install_rows(registry, kRows); }

}  // namespace inkwright::commands::userfonts
