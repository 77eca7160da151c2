// The bookkeeping types of one package write: relationships of one source
// part, the ordered part and override lists, extension defaults and the queue
// of extra parts waiting to be added.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "docx/package.h"
#include "docx/relationships.h"
#include "docx/writer.h"

namespace inkwright::docx {

/// The relationships of one source part in registration order, with a
/// lookup from (type, target, external) to the id already given.
struct RelationshipList {
  std::vector<Relationship> items;  ///< `target` as written in the Target attribute
  std::map<std::tuple<std::string, std::string, bool>, std::string, std::less<>> index;
  [[nodiscard]] bool empty() const { return items.empty(); }
  [[nodiscard]] std::size_t size() const { return items.size(); }
};

/// Registers a relationship and returns its id ("rId" + count); an equal
/// type, target and mode returns the id already given.
[[nodiscard]] std::string add_relationship(RelationshipList& rels, std::string_view type, std::string_view target,
                                           bool external = false);
/// The complete bytes of a relationships part.
[[nodiscard]] Bytes write_rels_xml(const RelationshipList& rels);

/// ("/" + part name, content type) in the order parts were added.
using OverrideList = std::vector<std::pair<std::string, std::string>>;
/// Lower-case extension to content type, written in key order.
using DefaultTypeMap = std::map<std::string, std::string, std::less<>>;

/// One extra part waiting to be added to the package.
struct QueuedPart {
  std::string name;
  Bytes bytes;
  std::string content_type;
  RelationshipList rels;
};

/// The extra parts in the order they were queued, with the lower-cased part
/// names already taken.
struct KeptPartQueue {
  std::vector<QueuedPart> entries;
  std::set<std::string, std::less<>> taken;
};

/// Media key to file name under word/media/.
using MediaNameMap = std::map<std::string, std::string, std::less<>>;
/// Media keys the written stories refer to.
using ReferencedMedia = std::set<std::string, std::less<>>;

}  // namespace inkwright::docx
