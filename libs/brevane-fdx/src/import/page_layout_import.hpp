#pragma once
/// The page setup and two script options of an FDX file: page size and
/// sentence breaks (read before everything else, since element formats are
/// compared against the page size), then margins, target length and scene
/// number options. Only US Letter and A4 and margins inside the document's
/// bounds are kept; the report says when a file's are not. A file without
/// PageLayout has the standard one (`standard_page_layout`).

#include <optional>

#include "brevane/core/settings.hpp"
#include "brevane/fdx/import_report.hpp"
#include "brevane/fdx/xml_tree.hpp"

namespace brevane::fdx {

/// The BreakDialogueAndActionAtSentences flag: absent, on ("Yes" or
/// "True"), or any other value.
enum class WholeSentences { absent, yes, no };

/// Reads the flag from PageLayout's attributes.
WholeSentences read_whole_sentences(const XmlElement& page_layout);

/// PageLayout's PageSize and sentence breaks into `settings`; answers true
/// when the page was taken as A4. Sets the report's `page_size_assumed` when
/// the file names no usable size.
bool import_page_size(const XmlElement& root, core::DocumentSettings& settings,
                      FdxImportReport& report);

/// PageLayout's four margins, all or none.
void import_margins(const XmlElement& root, core::DocumentSettings& settings,
                    FdxImportReport& report);

/// TargetScriptLength: 1 to 1000 pages, else none.
void import_target_length(const XmlElement& root, core::DocumentSettings& settings);

/// SceneNumberOptions: sides and positions.
void import_scene_number_options(const XmlElement& root, core::DocumentSettings& settings);

}  // namespace brevane::fdx
