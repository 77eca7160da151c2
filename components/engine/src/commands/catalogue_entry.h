// Shorthands shared by the command record tables.
#pragma once

#include "engine/command_catalogue.h"

namespace inkwright::engine::catalogue {

using enum AvailabilityTest;

inline constexpr bool kEdits = true;
inline constexpr bool kNoEdits = false;

}  // namespace inkwright::engine::catalogue
