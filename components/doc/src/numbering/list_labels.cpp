// Counting list items and writing their labels.
#include "doc/list_labels.h"

#include <algorithm>
#include <limits>

#include "doc/num_fmt.h"
#include "doc/numbering_ops.h"

namespace inkwright::doc {
namespace {

constexpr std::uint32_t kLastLevel = kListLevelCount - 1;

std::uint64_t seen_key(std::uint32_t num_id, std::uint32_t level) {
  return (static_cast<std::uint64_t>(num_id) << 8) | level;
}

const std::pair<std::uint8_t, std::uint32_t>* start_override_for(const Num& num, std::uint32_t level) {
  for (const auto& entry : num.startOverrides)
    if (entry.first == level) return &entry;
  return nullptr;
}

/// Whether counting level `counted` leaves the deeper level `deeper` alone.
bool keeps_counting(const Level* deeper_level, std::uint32_t counted) {
  if (!deeper_level) return false;
  if (!deeper_level->restart) return true;
  return deeper_level->restartAfter && counted >= *deeper_level->restartAfter;
}

}  // namespace

std::optional<ListLabel> list_label_text(ListCounters& counters, const Numbering& numbering, std::uint32_t num_id,
                                         std::uint8_t level) {
  const Num* num = find_num(numbering, num_id);
  if (!num) return std::nullopt;
  const AbstractNum* abs = find_abstract_num(numbering, num->abstractId);
  if (!abs) return std::nullopt;
  const std::uint32_t l = std::min<std::uint32_t>(level, kLastLevel);
  const Level* d = label_level(numbering, num_id, l);
  if (!d || d->format == NumFormat::None) return std::nullopt;

  auto& c = counters.counts.try_emplace(abs->id, LevelCounters{}).first->second;
  auto& s = counters.level_states[abs->id];

  if (counters.seen.insert(seen_key(num_id, l)).second) {
    if (const auto* override_entry = start_override_for(*num, l)) {
      c[l] = 0;
      s[l] = ListLevelState{override_entry->second, false};
    }
  }

  if (s[l].started)
    c[l] = c[l] == std::numeric_limits<std::uint32_t>::max() ? c[l] : c[l] + 1;
  else
    c[l] = s[l].pending_start.value_or(d->start);
  s[l] = ListLevelState{std::nullopt, true};

  for (std::uint32_t w = l + 1; w <= kLastLevel; ++w) {
    if (keeps_counting(effective_level(numbering, num_id, w), l)) continue;
    c[w] = 0;
    s[w] = ListLevelState{};
  }

  ListLabel label{{}, *d};
  if (d->format == NumFormat::Bullet) {
    label.text = d->text;
    return label;
  }
  const std::string& text = d->text;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch != '%' || i + 1 >= text.size() || text[i + 1] < '0' || text[i + 1] > '9') {
      label.text += ch;
      continue;
    }
    const std::uint32_t digit = static_cast<std::uint32_t>(text[i + 1] - '0');
    const std::uint32_t k = digit == 0 ? 0 : digit - 1;
    ++i;
    const Level* lk = effective_level(numbering, num_id, k);
    const std::uint32_t value = s[k].started ? c[k] : (lk ? lk->start : 1);
    NumFormat format = NumFormat::Decimal;
    if (lk && lk->format == NumFormat::DecimalZero)
      format = NumFormat::DecimalZero;
    else if (!d->legal && lk)
      format = lk->format;
    label.text += format_number(format, value);
  }
  return label;
}

std::optional<LevelCounters> list_counters_for_num(const ListCounters& counters, const Numbering& numbering,
                                                   std::uint32_t num_id) {
  const Num* num = find_num(numbering, num_id);
  if (!num) return std::nullopt;
  const AbstractNum* abs = find_abstract_num(numbering, num->abstractId);
  if (!abs) return std::nullopt;
  auto it = counters.counts.find(abs->id);
  return it == counters.counts.end() ? LevelCounters{} : it->second;
}

}  // namespace inkwright::doc
