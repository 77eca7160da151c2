// Extensions of the conversion core's readers and writers.
#include "fileio/format_names.h"

namespace inkwright::engine::detail {
namespace {

struct FormatName {
  std::string_view ext;
  std::string_view name;
  bool reads;
  bool writes;
};

constexpr FormatName kFormats[] = {
    {"md", "Markdown", true, true},      {"markdown", "Markdown", true, true},
    {"txt", "plain text", true, true},   {"text", "plain text", true, true},
    {"htm", "HTML", true, true},         {"html", "HTML", true, true},
    {"xhtml", "HTML", true, true},       {"rtf", "RTF", true, true},
    {"odt", "ODT", true, true},          {"hwpx", "HWPX", true, false},
    {"tex", "LaTeX", true, true},        {"ltx", "LaTeX", true, true},
    {"latex", "LaTeX", true, true},
};

}  // namespace

std::optional<std::string_view> conversion_import_format(std::string_view ext) {
  for (const auto& f : kFormats)
    if (f.ext == ext && f.reads) return f.name;
  return std::nullopt;
}

std::optional<std::string_view> conversion_export_format(std::string_view ext) {
  for (const auto& f : kFormats)
    if (f.ext == ext && f.writes) return f.name;
  return std::nullopt;
}

}  // namespace inkwright::engine::detail
