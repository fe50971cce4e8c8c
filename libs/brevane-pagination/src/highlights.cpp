/*
 * Gives each distinct highlight value a small number, its position in the table's list; asking
 * again returns the same number.
 */
#include "brevane/pagination/highlights.hpp"

namespace brevane::pagination {

std::uint32_t highlight_id(HighlightTable& table, std::string_view value) {
  if (auto found = table.index.find(value); found != table.index.end()) return found->second;
  const auto id = static_cast<std::uint32_t>(table.values.size());
  table.values.emplace_back(value);
  table.index.emplace(std::string(value), id);
  return id;
}

}  // namespace brevane::pagination
