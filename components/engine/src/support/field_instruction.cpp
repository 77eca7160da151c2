// Tokenising field codes into name, arguments and switches.
#include <engine/field_instruction.h>

#include <base/unicode.h>

namespace inkwright::engine {

namespace {

struct Token {
  std::string text;
  bool quoted = false;
};

std::vector<Token> tokenize(std::string_view code) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < code.size()) {
    auto ch = base::decode_utf8(code, i);
    std::size_t len = ch.length == 0 ? 1 : ch.length;
    if (base::is_white_space(ch.code_point)) {
      i += len;
      continue;
    }
    Token token;
    if (code[i] == '"') {
      token.quoted = true;
      ++i;
      while (i < code.size() && code[i] != '"') {
        if (code[i] == '\\' && i + 1 < code.size() && (code[i + 1] == '"' || code[i + 1] == '\\')) {
          token.text.push_back(code[i + 1]);
          i += 2;
        } else if (code[i] == '\\' && i + 1 < code.size()) {
          // Kept with the character after it, whatever its length.
          auto next = base::decode_utf8(code, i + 1);
          std::size_t next_len = next.length == 0 ? 1 : next.length;
          token.text.append(code.substr(i, 1 + next_len));
          i += 1 + next_len;
        } else {
          token.text.push_back(code[i]);
          ++i;
        }
      }
      if (i < code.size()) ++i;  // the closing quote
    } else {
      while (i < code.size() && code[i] != '"') {
        auto c = base::decode_utf8(code, i);
        std::size_t clen = c.length == 0 ? 1 : c.length;
        if (base::is_white_space(c.code_point)) break;
        token.text.append(code.substr(i, clen));
        i += clen;
      }
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

bool is_switch(const Token& token) { return !token.quoted && token.text.size() >= 2 && token.text[0] == '\\'; }

}  // namespace

FieldInstruction parse_field_instruction(std::string_view code) {
  FieldInstruction field;
  auto tokens = tokenize(code);
  if (tokens.empty()) return field;
  std::string_view name = tokens[0].text;
  while (!name.empty() && name.front() == '=') name.remove_prefix(1);
  for (char c : name) field.name.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c);
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    const Token& token = tokens[i];
    if (!is_switch(token)) {
      field.args.push_back(token.text);
      continue;
    }
    auto letter = base::decode_utf8(token.text, 1).code_point;
    if (letter >= U'A' && letter <= U'Z') letter += 32;
    std::optional<std::string> value;
    if (i + 1 < tokens.size()) {
      const Token& next = tokens[i + 1];
      if (next.quoted || next.text.empty() || next.text[0] != '\\') {
        value = next.text;
        ++i;
      }
    }
    field.switches.emplace_back(letter, std::move(value));
  }
  return field;
}

bool is_table_of_figures(const FieldInstruction& field) {
  if (field.name != "TOC") return false;
  for (const auto& [letter, value] : field.switches)
    if (letter == U'c' || letter == U'a') return true;
  return false;
}

bool field_has_p_switch(std::string_view code) {
  std::size_t at = code.find('\\');
  while (at != std::string_view::npos) {
    std::size_t next = code.find('\\', at + 1);
    std::string_view piece = code.substr(at + 1, next == std::string_view::npos ? std::string_view::npos : next - at - 1);
    if (!piece.empty() && (piece[0] == 'p' || piece[0] == 'P')) {
      if (piece.size() == 1) return true;
      char32_t second = base::decode_utf8(piece, 1).code_point;
      auto cat = base::general_category(second);
      bool alnum = base::is_alphabetic(second) || cat == base::GeneralCategory::DecimalNumber ||
                   cat == base::GeneralCategory::LetterNumber || cat == base::GeneralCategory::OtherNumber;
      if (!alnum) return true;
    }
    at = next;
  }
  return false;
}

}  // namespace inkwright::engine
