// The availability tests of the object, equation and mail-merge commands,
// which look at what the selection holds.
#pragma once

#include <engine/command_catalogue.h>
#include <engine/command_registry.h>

namespace inkwright::engine {

/// The test of one of those records, or null for the tests kept elsewhere.
[[nodiscard]] AvailabilityFn object_availability_test(AvailabilityTest test);

}  // namespace inkwright::engine
