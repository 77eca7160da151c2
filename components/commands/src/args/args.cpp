#include <commands/args.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace inkwright::commands {

namespace {

const base::JsonValue* entry(const base::JsonValue& args, std::string_view key) {
  return args.is_object() ? args.find(key) : nullptr;
}

}  // namespace

std::optional<std::string_view> json_get_str(const base::JsonValue& args, std::string_view key) {
  const base::JsonValue* value = entry(args, key);
  if (!value) return std::nullopt;
  const std::string* text = value->as_string();
  if (!text) return std::nullopt;
  return std::string_view(*text);
}

std::optional<bool> json_get_bool(const base::JsonValue& args, std::string_view key) {
  const base::JsonValue* value = entry(args, key);
  if (!value || !value->is_bool()) return std::nullopt;
  return value->as_bool();
}

std::optional<float> json_get_f32(const base::JsonValue& args, std::string_view key) {
  const base::JsonValue* value = entry(args, key);
  if (!value || !value->is_number()) return std::nullopt;
  auto wide = value->as_f64();
  if (!wide) return std::nullopt;
  // Beyond the float range the conversion would be undefined, so test first.
  if (!std::isfinite(*wide) || std::fabs(*wide) > static_cast<double>(std::numeric_limits<float>::max()))
    return std::nullopt;
  return static_cast<float>(*wide);
}

std::optional<std::uint64_t> json_get_u64(const base::JsonValue& args, std::string_view key) {
  const base::JsonValue* value = entry(args, key);
  if (!value || !value->is_number()) return std::nullopt;
  if (value->is_integer()) return value->as_u64();  // none for a negative integer
  auto f = value->as_f64();
  if (!f || !std::isfinite(*f) || *f < 0) return std::nullopt;
  // 2^64 is exactly representable; anything from there saturates.
  if (*f >= 18446744073709551616.0) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(*f);
}

std::string required_number_text(std::string_view key) { return "`" + std::string(key) + "` (number) is required"; }

std::string required_string_text(std::string_view key) { return "`" + std::string(key) + "` (string) is required"; }

std::expected<float, std::string> json_require_f32(const base::JsonValue& args, std::string_view key) {
  if (auto v = json_get_f32(args, key)) return *v;
  return std::unexpected(required_number_text(key));
}

std::expected<std::string_view, std::string> json_require_str(const base::JsonValue& args, std::string_view key) {
  if (auto v = json_get_str(args, key)) return *v;
  return std::unexpected(required_string_text(key));
}

std::expected<float, engine::CommandError> require_number(const base::JsonValue& args, std::string_view key) {
  if (auto v = json_get_f32(args, key)) return *v;
  return std::unexpected(engine::CommandError::bad_parameters(required_number_text(key)));
}

std::expected<std::string_view, engine::CommandError> require_string(const base::JsonValue& args,
                                                                    std::string_view key) {
  if (auto v = json_get_str(args, key)) return *v;
  return std::unexpected(engine::CommandError::bad_parameters(required_string_text(key)));
}

std::optional<float> json_get_clamped(const base::JsonValue& args, std::string_view key, float lo, float hi) {
  auto v = json_get_f32(args, key);
  if (!v) return std::nullopt;
  return std::clamp(*v, lo, hi);
}

engine::CommandError object_not_laid_out_error() { return engine::CommandError::failed("the object isn't laid out"); }

}  // namespace inkwright::commands
