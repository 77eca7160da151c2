// What kind of file a name and its first bytes describe: the extension rule,
// the content classes and the signature tests that choose a reader.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace inkwright::engine {

using ByteView = std::span<const std::uint8_t>;

/// The text after the last "." of the file name (the part after the last "/"
/// or "\"), ASCII letters lower-cased; empty when the name has no "." or ends
/// in one. ".docx" has the extension "docx".
[[nodiscard]] std::string file_extension(std::string_view name);

enum class ContentClass { Ole, Zip, Rtf, Xml };

/// "ole", "zip", "rtf", "xml".
[[nodiscard]] std::string_view content_class_name(ContentClass c);
/// The class the extension promises: doc/dot "ole", rtf "rtf", the DOCX
/// family "zip"; none for every other extension (its content is not tested).
[[nodiscard]] std::optional<ContentClass> expected_class_for_extension(std::string_view ext);

[[nodiscard]] bool has_zip_signature(ByteView bytes);  ///< 50 4B 03 04
[[nodiscard]] bool has_ole_signature(ByteView bytes);  ///< D0 CF 11 E0 A1 B1 1A E1
[[nodiscard]] bool has_rtf_signature(ByteView bytes);  ///< "{\rtf"

/// The docx, docm, dotx and dotm extensions.
[[nodiscard]] bool is_docx_family_extension(std::string_view ext);
/// The extension of the path is of the DOCX family, in any letter case.
[[nodiscard]] bool is_docx_family_path(std::string_view path);
/// 0 docx, 1 docm, 2 dotx, 3 dotm; none otherwise (any letter case).
[[nodiscard]] std::optional<int> docx_kind_for_extension(std::string_view ext);

/// What an XML file holds when it is a Word document.
enum class WordXmlKind { FlatOpc, Word2003, Neither };

/// A built-in reading of the root element for when the package layer's own
/// classifier is not available: pkg:package is a flat package, w:wordDocument
/// Word 2003 XML.
[[nodiscard]] WordXmlKind word_xml_kind_by_root(ByteView bytes);

/// True when, after optional marks and white space, the bytes start an HTML
/// document ("<!doctype html" or "<html", after comments and processing
/// instructions). Looks at no more than the first 4096 bytes.
[[nodiscard]] bool looks_like_html(ByteView bytes);

}  // namespace inkwright::engine
