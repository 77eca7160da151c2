// The values the reader gives absent keys agree with what the writer leaves
// out: a key the writer omits because its value is empty, false, zero or
// default must read back as that same value, or a written document would not
// read back equal.
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>

#include <gtest/gtest.h>

#include "read/read_rules.h"

namespace inkwright::native {
namespace {

template <class T>
void expect_default_is_what_the_writer_omits() {
  const T d = read::make_default<T>();
  ::inkwright::doc::apply_fields(
      [&](const auto&... f) {
        auto one = [&](const auto& fd) {
          using F = std::decay_t<decltype(fd)>;
          if constexpr (!IsComputed<F>::value) {
            constexpr std::uint32_t kOmitFlags = doc::kJsonOmitUnset | doc::kJsonOmitFalse | doc::kJsonOmitZero |
                                                 doc::kJsonOmitDefault | doc::kJsonOmitEmpty;
            if constexpr ((F::kFlags & kOmitFlags) != 0) {
              EXPECT_TRUE(omitted<F::kFlags>(d.*(fd.member))) << typeid(T).name() << " " << fd.name;
            }
          }
        };
        (one(f), ...);
      },
      read::read_fields<T>());
}

TEST(ReadDefaults, RecordDefaultsAreWhatTheWriterLeavesOut) {
  expect_default_is_what_the_writer_omits<doc::Document>();
  expect_default_is_what_the_writer_omits<doc::Settings>();
  expect_default_is_what_the_writer_omits<doc::StyleSheet>();
  expect_default_is_what_the_writer_omits<doc::Style>();
  expect_default_is_what_the_writer_omits<doc::Watermark>();
  expect_default_is_what_the_writer_omits<doc::MathProps>();
  expect_default_is_what_the_writer_omits<doc::TextBody>();
  expect_default_is_what_the_writer_omits<doc::Part>();
  expect_default_is_what_the_writer_omits<doc::Comment>();
  expect_default_is_what_the_writer_omits<doc::Revision>();
  expect_default_is_what_the_writer_omits<doc::BuildingBlock>();
  expect_default_is_what_the_writer_omits<doc::SectionProps>();
  expect_default_is_what_the_writer_omits<doc::DocGrid>();
  expect_default_is_what_the_writer_omits<doc::NoteProps>();
  expect_default_is_what_the_writer_omits<doc::CharProps>();
  expect_default_is_what_the_writer_omits<doc::ParaProps>();
  expect_default_is_what_the_writer_omits<doc::TextEffects>();
  expect_default_is_what_the_writer_omits<doc::TextOutline>();
  expect_default_is_what_the_writer_omits<doc::Shadow>();
  expect_default_is_what_the_writer_omits<doc::Glow>();
  expect_default_is_what_the_writer_omits<doc::Reflection>();
  expect_default_is_what_the_writer_omits<doc::TableProps>();
  expect_default_is_what_the_writer_omits<doc::TableLook>();
  expect_default_is_what_the_writer_omits<doc::RowProps>();
  expect_default_is_what_the_writer_omits<doc::CellProps>();
  expect_default_is_what_the_writer_omits<doc::Level>();
  expect_default_is_what_the_writer_omits<doc::AbstractNum>();
  expect_default_is_what_the_writer_omits<doc::Num>();
  expect_default_is_what_the_writer_omits<doc::Paragraph>();
  expect_default_is_what_the_writer_omits<doc::Run>();
  expect_default_is_what_the_writer_omits<doc::Table>();
  expect_default_is_what_the_writer_omits<doc::Row>();
  expect_default_is_what_the_writer_omits<doc::Cell>();
  expect_default_is_what_the_writer_omits<doc::ContentControl>();
  expect_default_is_what_the_writer_omits<doc::Float>();
  expect_default_is_what_the_writer_omits<doc::AltText>();
  expect_default_is_what_the_writer_omits<doc::Graphic>();
  expect_default_is_what_the_writer_omits<doc::GraphicText>();
  expect_default_is_what_the_writer_omits<doc::ShapeEffects>();
  expect_default_is_what_the_writer_omits<doc::ShapeExtra>();
  expect_default_is_what_the_writer_omits<doc::TextWarp>();
  expect_default_is_what_the_writer_omits<doc::Gradient>();
  expect_default_is_what_the_writer_omits<doc::Freeform>();
  expect_default_is_what_the_writer_omits<doc::Math>();
  expect_default_is_what_the_writer_omits<doc::MRun>();
  expect_default_is_what_the_writer_omits<doc::MDelim>();
  expect_default_is_what_the_writer_omits<doc::object::Shape>();
  expect_default_is_what_the_writer_omits<doc::object::Group>();
  expect_default_is_what_the_writer_omits<doc::object::Field>();
  expect_default_is_what_the_writer_omits<doc::object::Ruby>();
  expect_default_is_what_the_writer_omits<doc::object::PermStart>();
}

}  // namespace
}  // namespace inkwright::native
