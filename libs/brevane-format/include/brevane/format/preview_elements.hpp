#pragma once
/// Screenplay elements read straight from JSON text: the elements of a
/// screenplay's first page that the preview cache keeps, and the styled runs
/// they and other cached records carry.
///
/// The records, keys, required keys, defaults, array forms and messages are
/// those of the tree readers (`element_json`, `text_ranges_json`); reading
/// from text changes three things. Keys are taken in the order written, so
/// the first fault in the text ends the read. A declared key given twice in
/// one object fails ("duplicate field `id`"), even with equal values. Every
/// array and object opened takes a level of the reader's one nesting budget,
/// so omitted scenes nest only as deep as the budget allows; the undeclared
/// keys of the small inline records are skipped unread and take no levels.
///
/// Every failure is one message ending with the reader's position. The
/// preview cache treats any failure as a cache that reads as empty, so the
/// wording matters less than that nothing partly read survives.

#include <vector>

#include "brevane/core/element.hpp"
#include "brevane/core/result.hpp"
#include "brevane/format/json_engine.hpp"
#include "brevane/json/json_text_reader.hpp"

namespace brevane::format {

/// Reads the array of element objects that is the reader's next value,
/// leaving the reader just past its closing bracket. Anything but an array
/// fails ("expected a sequence"), null included; so does an item that is not
/// an object ("expected struct ScreenplayElement"): elements have no array
/// form. An element's undeclared keys are kept in `extra_fields`, ordered by
/// key, the last of a repeated one winning. Omitted scenes' elements are
/// read by the same function.
core::Result<std::vector<core::ScreenplayElement>> elements_from_json(JsonTextReader& reader);

/// Reads a list of styled runs ("a sequence") at the reader: each an object
/// {"style", "from", "to", "value"} or an array of three or four of those
/// values; the kind a name or a one-key object naming it with null as value.
core::Result<std::vector<core::TextStyle>> text_styles_from_json(JsonTextReader& reader);

}  // namespace brevane::format
