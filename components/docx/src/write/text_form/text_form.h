// The canonical one-line text of model values: a stable comparison key and
// the input of the glossary fingerprint. The bytes must never change between
// versions, since fingerprints are stored in documents.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <doc/block_list.h>
#include <doc/char_props.h>
#include <doc/content_control.h>
#include <doc/math.h>

namespace inkwright::doc {
struct BuildingBlock;
struct Document;
struct ParaProps;
struct SectionProps;
struct TableProps;
struct RowProps;
struct CellProps;
struct InlineObject;
}  // namespace inkwright::doc

namespace inkwright::docx {

/// Where canonical text goes: a string, or straight into a hash state.
class TextSink {
 public:
  virtual ~TextSink() = default;
  virtual void write(std::string_view bytes) = 0;
};

class StringTextSink final : public TextSink {
 public:
  explicit StringTextSink(std::string& out) : m_out(out) {}
  void write(std::string_view bytes) override { m_out.append(bytes); }

 private:
  std::string& m_out;
};

/// 64-bit FNV-1a over every byte written; the text itself is never kept.
class FnvTextSink final : public TextSink {
 public:
  void write(std::string_view bytes) override;
  [[nodiscard]] std::uint64_t state() const { return m_state; }
  /// The state as 16 lower-case hexadecimal digits.
  [[nodiscard]] std::string hex() const;

 private:
  std::uint64_t m_state = 0xcbf29ce484222325ull;
};

// Streaming forms.
void canonical_text(TextSink& sink, std::span<const doc::BuildingBlock> glossary);
void canonical_text(TextSink& sink, const doc::BuildingBlock& value);
void canonical_text(TextSink& sink, const doc::BlockList& value);
void canonical_text(TextSink& sink, const doc::InlineObject& value);
void canonical_text(TextSink& sink, const doc::CharProps& value);
void canonical_text(TextSink& sink, const doc::ParaProps& value);
void canonical_text(TextSink& sink, const doc::SectionProps& value);
void canonical_text(TextSink& sink, const doc::TableProps& value);
void canonical_text(TextSink& sink, const doc::RowProps& value);
void canonical_text(TextSink& sink, const doc::CellProps& value);
void canonical_text(TextSink& sink, const doc::ContentControl& value);
void canonical_text(TextSink& sink, const doc::Math& value);
void canonical_text(TextSink& sink, const doc::MNode& value);

/// The same as strings.
template <class T>
[[nodiscard]] std::string canonical_text(const T& value) {
  std::string out;
  StringTextSink sink(out);
  canonical_text(sink, value);
  return out;
}

/// Scalar forms, exposed for their exact rules.
[[nodiscard]] std::string canonical_f32(float value);
[[nodiscard]] std::string canonical_f64(double value);
[[nodiscard]] std::string canonical_string(std::string_view text);
[[nodiscard]] std::string canonical_char(char32_t c);

/// 16 lower-case hexadecimal digits of the FNV-1a hash of the glossary's canonical text.
[[nodiscard]] std::string glossary_text_fingerprint(std::span<const doc::BuildingBlock> glossary);

/// True when the document's building blocks differ from those that were read
/// (the fingerprint stored under "inkwright:glossary.read" when reading).
[[nodiscard]] bool glossary_changed(const doc::Document& document);

}  // namespace inkwright::docx
