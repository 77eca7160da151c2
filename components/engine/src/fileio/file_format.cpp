// The extension rule and the content signatures.
#include "engine/file_format.h"

#include <algorithm>
#include <array>

#include "engine/text_decoding.h"

namespace inkwright::engine {
namespace {

std::string_view as_chars(ByteView bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

bool starts_with_bytes(ByteView bytes, std::string_view prefix) {
  return bytes.size() >= prefix.size() && as_chars(bytes).substr(0, prefix.size()) == prefix;
}

bool is_html_space(char c) {
  return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ';
}

// Skips tab, LF, CR, space (and form feed, which the tag test allows too) and
// U+FEFF.
void skip_space(std::string_view& text) {
  for (;;) {
    if (!text.empty() && (text[0] == '\t' || text[0] == '\n' || text[0] == '\r' || text[0] == ' ')) {
      text.remove_prefix(1);
    } else if (text.starts_with("\xEF\xBB\xBF")) {
      text.remove_prefix(3);
    } else {
      return;
    }
  }
}

bool starts_tag(std::string_view text, std::string_view tag) {
  if (!text.starts_with(tag)) return false;
  if (text.size() == tag.size()) return true;
  const char next = text[tag.size()];
  return is_html_space(next) || next == '/' || next == '>';
}

// The name of the first element, after the prolog, comments, processing
// instructions and the document type.
std::string_view root_element_name(std::string_view text) {
  for (int guard = 0; guard < 256; ++guard) {
    skip_space(text);
    if (text.starts_with("<?")) {
      const std::size_t end = text.find("?>");
      if (end == std::string_view::npos) return {};
      text.remove_prefix(end + 2);
    } else if (text.starts_with("<!--")) {
      const std::size_t end = text.find("-->", 4);
      if (end == std::string_view::npos) return {};
      text.remove_prefix(end + 3);
    } else if (text.starts_with("<!")) {
      const std::size_t end = text.find('>');
      if (end == std::string_view::npos) return {};
      text.remove_prefix(end + 1);
    } else if (text.starts_with("<")) {
      text.remove_prefix(1);
      std::size_t end = 0;
      while (end < text.size() && !is_html_space(text[end]) && text[end] != '>' &&
             text[end] != '/')
        ++end;
      return text.substr(0, end);
    } else {
      return {};
    }
  }
  return {};
}

}  // namespace

std::string file_extension(std::string_view name) {
  const std::size_t sep = name.find_last_of("/\\");
  const std::string_view file = sep == std::string_view::npos ? name : name.substr(sep + 1);
  const std::size_t dot = file.rfind('.');
  if (dot == std::string_view::npos || dot + 1 == file.size()) return {};
  std::string ext(file.substr(dot + 1));
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext;
}

std::string_view content_class_name(ContentClass c) {
  switch (c) {
    case ContentClass::Ole: return "ole";
    case ContentClass::Zip: return "zip";
    case ContentClass::Rtf: return "rtf";
    case ContentClass::Xml: return "xml";
  }
  return "";
}

std::optional<ContentClass> expected_class_for_extension(std::string_view ext) {
  if (ext == "doc" || ext == "dot") return ContentClass::Ole;
  if (ext == "rtf") return ContentClass::Rtf;
  if (is_docx_family_extension(ext)) return ContentClass::Zip;
  return std::nullopt;
}

bool has_zip_signature(ByteView bytes) { return starts_with_bytes(bytes, "PK\x03\x04"); }

bool has_ole_signature(ByteView bytes) {
  return starts_with_bytes(bytes, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
}

bool has_rtf_signature(ByteView bytes) { return starts_with_bytes(bytes, "{\\rtf"); }

bool is_docx_family_extension(std::string_view ext) {
  return docx_kind_for_extension(ext).has_value();
}

bool is_docx_family_path(std::string_view path) {
  return is_docx_family_extension(file_extension(path));
}

std::optional<int> docx_kind_for_extension(std::string_view ext) {
  static constexpr std::array<std::string_view, 4> kKinds = {"docx", "docm", "dotx", "dotm"};
  std::string lower(ext);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (std::size_t i = 0; i < kKinds.size(); ++i)
    if (lower == kKinds[i]) return static_cast<int>(i);
  return std::nullopt;
}

WordXmlKind word_xml_kind_by_root(ByteView bytes) {
  constexpr std::size_t kLook = 65536;
  std::string text;
  if (starts_with_bytes(bytes, "\xFF\xFE") || starts_with_bytes(bytes, "\xFE\xFF")) {
    text = decode_text_bytes(as_chars(bytes.first(std::min(bytes.size(), 2 * kLook))));
  } else {
    text = std::string(as_chars(bytes.first(std::min(bytes.size(), kLook))));
  }
  const std::string_view root = root_element_name(text);
  const std::size_t colon = root.find(':');
  const std::string_view local = colon == std::string_view::npos ? root : root.substr(colon + 1);
  if (local == "package") return WordXmlKind::FlatOpc;
  if (local == "wordDocument") return WordXmlKind::Word2003;
  return WordXmlKind::Neither;
}

bool looks_like_html(ByteView bytes) {
  std::string text = decode_text_bytes(as_chars(bytes.first(std::min<std::size_t>(bytes.size(), 4096))));
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  std::string_view rest = text;
  skip_space(rest);
  for (int i = 0; i < 64; ++i) {
    if (rest.starts_with("<!--")) {
      const std::size_t end = rest.find("-->");
      if (end == std::string_view::npos) return false;
      rest.remove_prefix(end + 3);
    } else if (rest.starts_with("<?")) {
      const std::size_t end = rest.find("?>");
      if (end == std::string_view::npos) return false;
      rest.remove_prefix(end + 2);
    } else {
      break;
    }
    skip_space(rest);
  }
  return starts_tag(rest, "<!doctype html") || starts_tag(rest, "<html");
}

}  // namespace inkwright::engine
