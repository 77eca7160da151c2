// Fuzz entry: arbitrary bytes as font data. Reading face records, counting
// faces and walking the character map must never crash or hang, whatever the
// tables hold.
#include <cstddef>
#include <cstdint>
#include <span>

#include <fonts/face.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace inkwright::fonts;
  const std::span<const std::uint8_t> bytes(data, size);
  const std::uint32_t count = count_faces(bytes);
  for (std::uint32_t i = 0; i < count && i < 4; ++i)
    for (const auto& record : read_face_records(bytes, i))
      if (record.family.empty() || record.index != i) __builtin_trap();
  (void)font_is_cjk(bytes, 0);
  return 0;
}
