#pragma once
/// The `Revisions` section: revision mode, the active pass, what is shown,
/// page colours, and one `Revision` per revision set with its mark, its name
/// with the date in parentheses and its page colour. A kept section is
/// patched: a set updates the `Revision` of its ID, attributes and children
/// the document does not model stay.

#include <optional>
#include <string>

#include "brevane/core/settings.hpp"
#include "brevane/fdx/xml_tree.hpp"

namespace brevane::fdx {

/// The set's name, a blank and its date (issued, else started) as
/// "(mm/dd/yy)", or the literal " (mm/dd/yy)" when it has no valid date.
std::string fdx_revision_name(const core::RevisionSet& set);

/// The section for `revisions`; with `kept`, that element patched.
XmlElement write_revisions(const core::Revisions& revisions, std::optional<XmlElement> kept);

}  // namespace brevane::fdx
