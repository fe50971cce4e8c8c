#pragma once
/// The pagination dump: a pagination as JSON text, one line of text per
/// placed line, so that two paginations can be compared line by line and a
/// difference reads as a diff.
///
/// `brevane-dev paginate` prints it, and the pagination corpus stores the
/// expected dump of every case; the user interface's paginator writes the
/// same form, so both sides are held to the same files. Shape:
///
///     {"rows_per_page": 54, "pages": [
///       {"label": "1", "lines": [
///         {"row":0,"kind":"text","element":0,"line":0,"text":"INT. HOUSE","x":108},
///         {"row":2,"kind":"picture","element":1,"line":0,"text":"","x":108,
///          "width":144,"height":72}]}]}
///
/// Lines keep their placement order. Points are rounded to two decimals, so
/// single-precision x values compare with the user interface's doubles.

#include <string>

#include "brevane/pagination/paginate.hpp"

namespace brevane::pagination {

/// The dump of `script`, ending with a line feed.
std::string pagination_dump(const PaginatedScript& script);

}  // namespace brevane::pagination
