#pragma once
/// `validate_document`: the one check every screenplay document passes
/// before it is loaded, saved, exported, printed or issued.
///
/// The rules run in a fixed order of steps, each step over all the records
/// it covers before the next begins, and the first rule that fails ends the
/// check with its one `DocumentError`. So a problem found by an early step
/// in the last element wins over a later step's problem in the first. The
/// order:
///
///    1 format marker             10 Beat Board                 19 issued revisions
///    2 format version            11 notes                      20 stored images, pictures
///    3 at least one element      12 characters                 21 breakdown
///    4 unique element ids        13 watermark                  22 outline and layers
///    5 no NUL in element text    14 element format overrides   23 target length
///    6 scene colours             15 title-page lines           24 header and footer
///    7 scene numbers             16 revisions and marks        25 margins
///    8 cue extensions            17 omitted scenes
///    9 styles, dual dialogue     18 locked pages
///
/// The rules of each step are in `element_validation`,
/// `settings_validation`, `revision_validation`, `image_validation` and
/// `planning_validation`.

#include "brevane/core/document.hpp"
#include "brevane/core/result.hpp"
#include "brevane/format/document_error.hpp"

namespace brevane::format {

/// Nothing when `document` keeps every rule, else the first failure in the
/// order above. Pure: reads only the document, changes nothing and keeps
/// nothing between calls; linear in the document's size apart from sorting
/// each element's own styles and marks and rebuilding every issued revision.
core::Result<void, DocumentError> validate_document(const core::BrevaneDocument& document);

}  // namespace brevane::format
