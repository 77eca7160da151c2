// Saving the package: the zip archive, and the single-file flat OPC form.
#include <base/base64.h>
#include <base/unicode.h>

#include "docx/content_types.h"
#include "docx/writer.h"
#include "docx/xml_reader.h"
#include "docx/xml_writer.h"
#include "docx/zip.h"
#include "package/utf8.h"
#include "write/package/part_writers.h"

namespace inkwright::docx {

std::expected<Bytes, DocxError> docx_encode(const doc::Document& document, PackageKind kind) {
  const PartList parts = write_docx_package(document, kind);
  ZipWriter zip;
  for (const PackageFile& file : parts) {
    if (auto added = zip.add(file.name, file.data, zip_method_for_name(file.name)); !added) {
      return std::unexpected(DocxError::zip_package(added.error()));
    }
  }
  auto archive = zip.finish();
  if (!archive) return std::unexpected(DocxError::zip_package(archive.error()));
  return std::move(*archive);
}

namespace {

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

/// The text to inline for an XML part: after a byte-order mark, white space
/// and the XML declaration; none when the part must go as base64.
std::optional<std::string_view> inline_xml_text(std::string_view content_type, const Bytes& bytes) {
  const std::string type = ascii_lower(content_type);
  if (type.empty() || !(type.ends_with("+xml") || type.ends_with("/xml"))) return std::nullopt;
  std::string_view text = as_text(bytes);
  if (detail::utf8_first_invalid(text) != std::string_view::npos) return std::nullopt;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  text = skip_xml_white_space(text);
  if (text.empty()) return std::nullopt;
  if (text.starts_with("<?xml")) {
    const std::size_t end = text.find("?>", 5);
    if (end == std::string_view::npos) return std::nullopt;
    text = skip_xml_white_space(text.substr(end + 2));
    if (text.empty()) return std::nullopt;
  }
  if (!text.starts_with('<') || text.find("<!DOCTYPE") != std::string_view::npos) return std::nullopt;
  // A part that is not well formed would make the whole file unreadable.
  if (!xml_well_formed(text)) return std::nullopt;
  return text;
}

}  // namespace

Bytes flat_opc_from_parts(const PartList& parts) {
  ContentTypes types;
  for (const PackageFile& file : parts) {
    if (file.name == "[Content_Types].xml") {
      PartMap map;
      map.emplace(file.name, make_shared_bytes(file.data));
      types = read_content_types(map);
      break;
    }
  }
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<?mso-application progid=\"Word.Document\"?>\n";
  out += "<pkg:package xmlns:pkg=\"http://schemas.microsoft.com/office/2006/xmlPackage\">";
  for (const PackageFile& file : parts) {
    if (file.name == "[Content_Types].xml") continue;
    const auto found = content_type_of(types, file.name);
    const std::string_view type = found ? *found : std::string_view("application/octet-stream");
    out += "<pkg:part pkg:name=\"/";
    xml_escape_into(out, file.name);
    out += "\" pkg:contentType=\"";
    xml_escape_into(out, type);
    out += '"';
    if (const auto text = inline_xml_text(type, file.data)) {
      out += "><pkg:xmlData>";
      out += *text;
      out += "</pkg:xmlData></pkg:part>";
    } else {
      out += " pkg:compression=\"store\"><pkg:binaryData>";
      const std::string encoded = base::base64_encode(file.data);
      for (std::size_t i = 0; i < encoded.size(); i += 76) {
        if (i > 0) out += '\n';
        out.append(encoded, i, 76);
      }
      out += "</pkg:binaryData></pkg:part>";
    }
  }
  out += "</pkg:package>";
  return Bytes(out.begin(), out.end());
}

std::expected<Bytes, DocxError> flat_opc_encode(const doc::Document& document) {
  return flat_opc_from_parts(write_docx_package(document, PackageKind::Document));
}

}  // namespace inkwright::docx
