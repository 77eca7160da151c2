// Saving: where the document goes, with which password and flags, what the
// document records about the save, and whether the session adopts the file.
#include <engine/file_commands.h>
#include <engine/recovery_client.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include <engine/dispatch.h>
#include <engine/edit_primitives.h>
#include <engine/file_format.h>
#include <engine/file_open.h>
#include <engine/file_read.h>

#include "commands/file/file_args.h"

namespace inkwright::engine {

namespace {

constexpr std::size_t kMaxPasswordChars = 255;
constexpr std::size_t kWordXmlSniffBytes = 65536;

std::mutex g_language_mutex;
std::optional<std::string> g_interface_language;

// "system" numerals follow the interface language: hindi for the languages
// written right to left with Eastern Arabic digits, else arabic.
bool interface_uses_hindi_numerals() {
  std::lock_guard lock(g_language_mutex);
  if (!g_interface_language) return false;
  const std::string& tag = *g_interface_language;
  std::string primary = tag.substr(0, tag.find_first_of("-._"));
  std::transform(primary.begin(), primary.end(), primary.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  for (std::string_view hindi : {"ar", "fa", "ur", "ps", "dv", "ku", "ckb"})
    if (primary == hindi) return true;
  return false;
}

std::uint8_t numeral_flag(std::string_view style) {
  if (style == "hindi") return 1;
  if (style == "context") return 2;
  if (style == "system") return interface_uses_hindi_numerals() ? 1 : 0;
  return 0;
}

std::optional<CommandError> check_password_length(std::string_view password) {
  if (file_args::scalar_count(password) <= kMaxPasswordChars) return std::nullopt;
  return CommandError::bad_parameters("encrypted document: passwords are at most " +
                                      std::to_string(kMaxPasswordChars) + " characters");
}

void set_session_password(Session& session, std::string_view password) {
  session.password = SecretBytes(std::vector<std::uint8_t>(password.begin(), password.end()));
}

std::optional<std::string> session_password_text(const Session& session) {
  if (!session.password) return std::nullopt;
  const auto& bytes = session.password->bytes();
  return std::string(bytes.begin(), bytes.end());
}

bool same_path(std::string_view a, std::string_view b) {
  if (a == b) return true;
  const std::filesystem::path pa{std::string(a)};
  const std::filesystem::path pb{std::string(b)};
  return pa.lexically_normal() == pb.lexically_normal();
}

bool adopted_extension(std::string_view ext) {
  for (std::string_view adopted : {"docx", "docm", "dotx", "dotm", "json", "odt", "rtf", "xml"})
    if (ext == adopted) return true;
  return false;
}

bool existing_word2003_xml(const std::string& path) {
  auto prefix = read_file_prefix(path, kWordXmlSniffBytes);
  if (!prefix) return false;
  const auto readers = document_readers();
  if (!readers || !readers->sniff_word_xml) return false;
  return readers->sniff_word_xml(ByteView(prefix->data(), prefix->size())) == WordXmlKind::Word2003;
}

// The values a save stamps, so that a failed write can put them back.
struct Stamp {
  std::optional<doc::Zoom> zoom;
  std::string last_modified_by;
  std::string created;
  std::string modified;
  std::uint32_t revision = 0;
};

Stamp take_stamp(const doc::Document& document) {
  const doc::CoreProps& core = document.core;
  return Stamp{document.settings.zoom, core.lastModifiedBy, core.created, core.modified, core.revision};
}

void restore_stamp(doc::Document& document, Stamp stamp) {
  document.settings.zoom = stamp.zoom;
  document.core.lastModifiedBy = std::move(stamp.last_modified_by);
  document.core.created = std::move(stamp.created);
  document.core.modified = std::move(stamp.modified);
  document.core.revision = stamp.revision;
}

std::uint64_t now_seconds() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since).count();
  return seconds < 0 ? 0 : static_cast<std::uint64_t>(seconds);
}

}  // namespace

void set_interface_language(std::string_view tag) {
  std::lock_guard lock(g_language_mutex);
  if (!g_interface_language) g_interface_language = std::string(tag);
}

SaveOptions save_options_from_params(const Session& session, const base::JsonValue& args) {
  SaveOptions options;
  const std::optional<bool> markup = file_args::boolean(args, "markup");
  options.markup = markup.value_or(session.prefs.print_markup) ? 1 : 0;
  // The session keeps no separate comments switch: markup shows comments.
  options.comments = options.markup;
  const std::string* format = file_args::string(args, "format");
  options.word2003_xml = (format && *format == "wordml2003") ? 1 : 0;
  options.locale_layout_flag = numeral_flag(session.view.numeral);
  return options;
}

void stamp_document_for_save(Session& session) {
  doc::Document& document = session.document;
  const float factor = session.view.zoom;
  std::uint32_t percent = 100;
  if (std::isfinite(factor)) {
    const double rounded = std::round(static_cast<double>(factor) * 100.0);
    percent = static_cast<std::uint32_t>(std::clamp(rounded, 10.0, 500.0));
  }
  std::optional<doc::ZoomFit> fit;
  if (session.view.fit == "onePage") {
    fit = doc::ZoomFit::OnePage;
  } else if (session.view.fit == "pageWidth") {
    fit = doc::ZoomFit::PageWidth;
  } else if (session.view.fit == "textWidth") {
    fit = doc::ZoomFit::TextWidth;
  }
  if (percent == 100 && !fit) {
    document.settings.zoom.reset();
  } else {
    document.settings.zoom = doc::Zoom{percent, fit};
  }
  const std::string now = format_utc_timestamp(now_seconds());
  document.core.modified = now;
  if (document.core.created.empty()) document.core.created = now;
  document.core.lastModifiedBy = session.author;
  if (document.core.revision != UINT32_MAX) ++document.core.revision;
}

CommandResult file_save(Session& session, const base::JsonValue& args) {
  std::string target;
  if (const std::string* path = file_args::string(args, "path")) {
    target = *path;
  } else if (session.path) {
    target = *session.path;
  } else {
    session_request_ui(session, file_args::object({{"open", "saveAs"}}));
    return file_args::object({{"saved", false}});
  }
  const std::string ext = file_args::extension(target);

  if (const base::JsonValue* password = file_args::member(args, "password"); password && !password->is_null()) {
    const std::string* text = password->as_string();
    if (!text || text->empty())
      return std::unexpected(
          CommandError::bad_parameters("`password` must be a non-empty string (file.encrypt removes a password)"));
    if (!is_docx_family_path(target))
      return std::unexpected(CommandError::bad_parameters(
          "only Word documents (.docx, .docm, .dotx, .dotm) can be saved with a password"));
    if (auto refused = check_password_length(*text)) return std::unexpected(std::move(*refused));
    // A protected document keeps no recovery copy: the unprotected one on
    // disk goes before the password is set.
    if (auto discarded = recovery_discard_before_protect(session); !discarded)
      return std::unexpected(std::move(discarded.error()));
    set_session_password(session, *text);
  }

  SaveOptions options = save_options_from_params(session, args);
  const base::JsonValue* format = file_args::member(args, "format");
  if (!format || format->is_null()) {
    options.word2003_xml = (ext == "xml" && existing_word2003_xml(target)) ? 1 : 0;
  } else {
    const std::string* name = format->as_string();
    if (!name || (*name != "wordml2003" && *name != "flatopc") || ext != "xml")
      return std::unexpected(CommandError::bad_parameters(
          "`format` is \"wordml2003\" or \"flatopc\", and only for an .xml file"));
  }

  Stamp before = take_stamp(session.document);
  stamp_document_for_save(session);
  const std::optional<std::string> password = session_password_text(session);
  auto written = save_to_path(target, session.document, password, options);
  if (!written) {
    restore_stamp(session.document, std::move(before));
    return std::unexpected(CommandError::failed(std::move(written.error())));
  }
  const bool encrypted = session.password.has_value() && is_docx_family_path(target);
  if ((session.path && same_path(*session.path, target)) || adopted_extension(ext)) {
    session.path = target;
    session.modified = false;
    session_invalidate_layout(session);
  }
  return file_args::object({{"saved", true}, {"path", target}, {"encrypted", encrypted}});
}

CommandResult file_save_as(Session& session, const base::JsonValue& args) {
  if (file_args::string(args, "path")) return file_save(session, args);
  session_request_ui(session, file_args::object({{"open", "saveAs"}}));
  return file_args::object({{"saved", false}});
}

CommandResult file_encrypt(Session& session, const base::JsonValue& args) {
  const base::JsonValue* password = file_args::member(args, "password");
  if (!password || !(password->is_null() || password->is_string()))
    return std::unexpected(CommandError::bad_parameters("`password` must be a string, or null to remove the password"));
  const std::string* text = password->as_string();
  if (!text || text->empty()) {
    if (session.password) {
      session.password.reset();
      session.modified = true;
    }
    return file_args::object({{"encrypted", false}});
  }
  if (auto refused = check_password_length(*text)) return std::unexpected(std::move(*refused));
  const bool same = session.password && session.password->bytes().size() == text->size() &&
                    std::equal(text->begin(), text->end(), session.password->bytes().begin(),
                               [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
  if (!same) {
    if (auto discarded = recovery_discard_before_protect(session); !discarded)
      return std::unexpected(std::move(discarded.error()));
    set_session_password(session, *text);
    session.modified = true;
  }
  return file_args::object({{"encrypted", true}});
}

}  // namespace inkwright::engine
