// Private part of the namespace table.
#pragma once

#include "docx/xml.h"

namespace inkwright::docx {

/// Bindings consulted only when rewriting Requires values.
std::span<const NamespaceEntry> requires_only_namespaces();

}  // namespace inkwright::docx
