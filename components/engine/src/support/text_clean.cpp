// Cleaning of user texts: character filters with limits, initials, previews.
#include <engine/text_clean.h>

#include <base/unicode.h>

namespace inkwright::engine {

namespace {

constexpr char32_t kObjectReplacement = 0xFFFC;

template <typename Drop>
std::string filter(std::string_view text, std::size_t limit, Drop drop) {
  std::string out;
  std::size_t kept = 0;
  std::size_t i = 0;
  while (i < text.size() && kept < limit) {
    auto ch = base::decode_utf8(text, i);
    std::size_t len = ch.length == 0 ? 1 : ch.length;
    if (!drop(ch.code_point)) {
      out.append(text.substr(i, len));
      ++kept;
    }
    i += len;
  }
  return out;
}

bool is_alnum(char32_t c) {
  if (base::is_alphabetic(c)) return true;
  auto cat = base::general_category(c);
  return cat == base::GeneralCategory::DecimalNumber || cat == base::GeneralCategory::LetterNumber ||
         cat == base::GeneralCategory::OtherNumber;
}

}  // namespace

std::string clean_text_limited(std::string_view text, std::size_t limit) {
  return filter(text, limit, [](char32_t c) { return is_control_char(c); });
}

std::string clean_object_text(std::string_view text, std::size_t limit) {
  return filter(text, limit, [](char32_t c) { return is_control_char(c) || c == kObjectReplacement; });
}

std::string clean_field_text(std::string_view text, std::size_t limit) {
  return filter(text, limit, [](char32_t c) { return is_control_char(c) || c == U'"' || c == U'\\'; });
}

std::string clean_quoted_text(std::string_view text, std::size_t limit) {
  return filter(text, limit, [](char32_t c) { return is_control_char(c) || c == U'"'; });
}

std::string strip_field_delimiters(std::string_view text, std::size_t limit) {
  return filter(text, limit, [](char32_t c) { return c == U'"' || c == U',' || c == U'\\'; });
}

std::string strip_word_separators(std::string_view text) {
  return filter(text, static_cast<std::size_t>(-1), [](char32_t c) { return c == U' ' || c == U'-' || c == U'_'; });
}

std::string take_alphanumerics(std::string_view text, std::size_t limit) {
  return filter(text, limit, [](char32_t c) { return !is_alnum(c); });
}

std::string_view comparison_prefix(std::string_view text) {
  std::size_t n = 0;
  while (n < text.size() && (text[n] == '<' || text[n] == '=' || text[n] == '>')) ++n;
  return text.substr(0, n);
}

std::string initials_from_name(std::string_view name) {
  std::string out;
  bool at_word_start = true;
  std::size_t i = 0;
  while (i < name.size()) {
    auto ch = base::decode_utf8(name, i);
    std::size_t len = ch.length == 0 ? 1 : ch.length;
    if (base::is_white_space(ch.code_point)) {
      at_word_start = true;
    } else if (at_word_start) {
      out.append(name.substr(i, len));
      at_word_start = false;
    }
    i += len;
  }
  return out;
}

std::string preview_text(std::string_view text) {
  constexpr std::size_t kLimit = 120;
  std::string out;
  std::size_t written = 0;
  bool pending_space = false;
  std::size_t i = 0;
  while (i < text.size()) {
    auto ch = base::decode_utf8(text, i);
    std::size_t len = ch.length == 0 ? 1 : ch.length;
    if (base::is_white_space(ch.code_point) || ch.code_point == kObjectReplacement) {
      if (!out.empty()) pending_space = true;
      i += len;
      continue;
    }
    if (pending_space) {
      // Separators are written without a check; only word characters are.
      out.push_back(' ');
      ++written;
      pending_space = false;
    }
    if (written >= kLimit) return out + "\xE2\x80\xA6";
    out.append(text.substr(i, len));
    ++written;
    i += len;
  }
  return out;
}

std::string replace_crlf(std::string_view text, char32_t replacement) {
  std::string with = base::encode_utf8(replacement);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out += with;
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

std::string_view trim_white_space(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    auto ch = base::decode_utf8(text, start);
    if (ch.length == 0 || !base::is_white_space(ch.code_point)) break;
    start += ch.length;
  }
  std::size_t end = text.size();
  while (end > start) {
    auto ch = base::decode_utf8_before(text, end);
    if (ch.length == 0 || !base::is_white_space(ch.code_point)) break;
    end -= ch.length;
  }
  return text.substr(start, end - start);
}

std::optional<std::uint64_t> html_clipboard_header_value(std::string_view text, std::string_view key) {
  auto at = text.find(key);
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view rest = text.substr(at + key.size());
  auto eol = rest.find_first_of("\r\n");
  if (eol != std::string_view::npos) rest = rest.substr(0, eol);
  rest = trim_white_space(rest);
  if (!rest.empty() && rest.front() == '+') rest.remove_prefix(1);
  if (rest.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : rest) {
    if (c < '0' || c > '9') return std::nullopt;
    std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
    if (value > (UINT64_MAX - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

}  // namespace inkwright::engine
