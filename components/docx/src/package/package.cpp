// Package map lookups, error display and the warning receiver.
#include "docx/package.h"

#include <cstdio>
#include <mutex>

namespace inkwright::docx {

namespace {

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equals_ascii_folded(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  }
  return true;
}

std::string_view strip_leading_slashes(std::string_view name) {
  while (!name.empty() && name.front() == '/') name.remove_prefix(1);
  return name;
}

struct WarningState {
  std::mutex mutex;
  WarningSink sink;
};

WarningState& warning_state() {
  static WarningState state;
  return state;
}

}  // namespace

SharedBytes make_shared_bytes(Bytes bytes) {
  return std::make_shared<const Bytes>(std::move(bytes));
}

void docx_error_fmt(const DocxError& error, std::string& out) {
  switch (error.kind) {
    case DocxErrorKind::ZipPackage: out += "not a valid zip package: "; break;
    case DocxErrorKind::MissingPart: out += "missing part: "; break;
    case DocxErrorKind::MalformedXml: out += "malformed XML: "; break;
    case DocxErrorKind::LimitExceeded: out += "limit exceeded: "; break;
    case DocxErrorKind::NotWord: out += "not a Word document: "; break;
    case DocxErrorKind::NotWordXml: out += "not a Word XML document"; return;
    case DocxErrorKind::PasswordRequired: out += "this document is protected with a password"; return;
    case DocxErrorKind::PasswordIncorrect: out += "the password is incorrect"; return;
    case DocxErrorKind::Encrypted: out += "encrypted document: "; break;
  }
  out += error.text;
}

std::string DocxError::display() const {
  std::string out;
  docx_error_fmt(*this, out);
  return out;
}

std::optional<DocxKind> docx_kind_from_extension(std::string_view extension) {
  if (extension.size() != 4) return std::nullopt;
  std::string lowered(extension);
  for (char& c : lowered) c = ascii_lower(c);
  if (lowered == "docx") return DocxKind::Docx;
  if (lowered == "docm") return DocxKind::Docm;
  if (lowered == "dotx") return DocxKind::Dotx;
  if (lowered == "dotm") return DocxKind::Dotm;
  return std::nullopt;
}

SharedBytes part_get(const PartMap& parts, std::string_view name) {
  name = strip_leading_slashes(name);
  if (auto it = parts.find(name); it != parts.end()) return it->second;
  for (const auto& [key, bytes] : parts) {
    if (equals_ascii_folded(key, name)) return bytes;
  }
  return nullptr;
}

std::optional<std::string> normalize_part_name(std::string_view name) {
  std::vector<std::string_view> segments;
  std::string unified(name);
  for (char& c : unified) {
    if (c == '\\') c = '/';
  }
  std::string_view rest = unified;
  while (true) {
    const auto slash = rest.find('/');
    const std::string_view piece = rest.substr(0, slash);
    if (piece == "..") {
      // A name that climbs above the package root would escape it on write.
      if (segments.empty()) return std::nullopt;
      segments.pop_back();
    } else if (!piece.empty() && piece != ".") {
      segments.push_back(piece);
    }
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  if (segments.empty()) return std::nullopt;
  std::string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (i > 0) out += '/';
    out += segments[i];
  }
  return out;
}

WarningSink set_warning_sink(WarningSink sink) {
  auto& state = warning_state();
  std::lock_guard lock(state.mutex);
  WarningSink previous = std::move(state.sink);
  state.sink = std::move(sink);
  return previous;
}

void docx_warn(std::string_view target, std::string_view message) {
  auto& state = warning_state();
  WarningSink sink;
  {
    std::lock_guard lock(state.mutex);
    sink = state.sink;
  }
  // Called outside the lock, so a sink may itself log or swap sinks.
  if (sink) {
    sink(target, message);
    return;
  }
  std::fprintf(stderr, "WARN %.*s: %.*s\n", static_cast<int>(target.size()), target.data(),
               static_cast<int>(message.size()), message.data());
}

}  // namespace inkwright::docx
