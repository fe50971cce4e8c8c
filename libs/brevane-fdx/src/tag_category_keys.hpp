#pragma once
/// Breakdown category keys of FDX tag categories: a category whose name is
/// a built-in label (in any case, with or without a plural s) is that
/// built-in category; any other is known by its UUID.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "brevane/fdx/xml_tree.hpp"

namespace brevane::fdx {

/// The key of the built-in category whose label matches `name`: both
/// lower-cased and stripped of every trailing "s", the name also trimmed.
std::optional<std::string> builtin_category_for_name(std::string_view name);

/// The key an FDX TagCategory stands for: the built-in key of its Name, else
/// its Id as a lower-case hyphenated UUID; none without a Name, or with
/// neither a built-in Name nor a UUID Id.
std::optional<std::string> fdx_tag_category_key(std::span<const XmlAttribute> attributes);

}  // namespace brevane::fdx
