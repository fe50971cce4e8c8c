#pragma once
/// The `ScriptNotes` section: one `ScriptNote` per note that lies on script
/// text the Content holds, with its UTF-16 range, colour, dates, writer and
/// one paragraph per line. A note unchanged since the import goes back as
/// kept with only its range renewed; the notes the import could not place
/// follow at the end as kept.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "brevane/core/document.hpp"
#include "brevane/fdx/xml_tree.hpp"
#include "export/export_content.hpp"

namespace brevane::fdx {

/// `time` in UTC as "yyyymmddThhmmss"; a time before 1970 counts as 1970.
std::string fdx_note_timestamp(std::chrono::system_clock::time_point time);

/// The section for the document's notes, placed through `positions`; with
/// `kept`, that element emptied and refilled. `timestamp` dates new and
/// changed notes.
XmlElement write_script_notes(const core::BrevaneDocument& document, std::optional<XmlElement> kept,
                              const ContentPositionIndex& positions, std::string_view timestamp);

}  // namespace brevane::fdx
