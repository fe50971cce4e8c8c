/*
 * Turns the document's revision settings and sets into one Revisions element. write_revisions
 * starts from the kept element or a default one, sets the section's own attributes, then walks the
 * sets: revision_child looks for a set's Revision by ID, update_revision patches a found one, and
 * a set without a match gets a new element. A kept Revision whose ID belongs to no set stays as it
 * was.
 */
#include "export/export_revisions.hpp"

#include <cstdio>
#include <utility>

#include "brevane/core/dates.hpp"
#include "export/export_text_runs.hpp"
#include "fdx_values.hpp"

namespace brevane::fdx {
namespace {

// The result refers into `set` and is valid only as long as the set is; with neither date it is an
// empty optional.
const std::optional<std::string>& set_date(const core::RevisionSet& set) {
  return set.issued ? set.issued : set.started;
}

// The matching Revision: the first whose ID is exactly `id`.
XmlElement* revision_child(XmlElement& section, std::string_view id) {
  for (XmlNode& child : section.children) {
    if (child.is_element() && child.element->name == "Revision" &&
        xml_attribute(*child.element, "ID") == id) {
      return child.element.get();
    }
  }
  return nullptr;
}

// Each value is compared in the document's terms before it is written, so a kept spelling that
// already means the same stays untouched.
void update_revision(XmlElement& revision, const core::RevisionSet& set,
                     const std::optional<std::string>& page_colour) {
  const RevisionName kept = split_revision_name(xml_attribute(revision, "Name").value_or(""));
  const std::optional<std::string>& date = set_date(set);
  // Name and date share one attribute, so a difference in either rewrites both.
  if (kept.name != set.name || kept.date != date) {
    set_xml_attribute_owned(revision, "Name", fdx_revision_name(set));
  }
  if (xml_attribute(revision, "Mark") != set.mark) set_xml_attribute(revision, "Mark", set.mark);
  // Without a page colour that converts to FDX, the kept PageColor stays.
  if (page_colour) {
    const auto kept_colour = xml_attribute(revision, "PageColor");
    if (!kept_colour || colour_from_fdx(*kept_colour) != set.page_color) {
      set_xml_attribute(revision, "PageColor", *page_colour);
    }
  }
  if (revision.attributes.size() >= 2) sort_xml_attributes(revision);
}

}  // namespace

std::string fdx_revision_name(const core::RevisionSet& set) {
  const std::optional<std::string>& date = set_date(set);
  const auto day = date ? core::parse_iso_date(*date) : std::nullopt;
  if (!day) return set.name + " (mm/dd/yy)";
  char text[16];
  // 2024-03-05 gives " (03/05/24)", which is 11 characters and the closing zero.
  std::snprintf(text, sizeof text, " (%02u/%02u/%02u)", static_cast<unsigned>(day->month),
                static_cast<unsigned>(day->day), static_cast<unsigned>(day->year % 100));
  return set.name + text;
}

XmlElement write_revisions(const core::Revisions& revisions, std::optional<XmlElement> kept) {
  XmlElement section = kept ? std::move(*kept)
                            : XmlElement{"Revisions",
                                         {{"ActiveSet", "1"},
                                          {"Location", "7.75"},
                                          {"RevisionMode", "No"},
                                          {"RevisionsShown", "Active"},
                                          {"ShowPageColor", "No"}},
                                         {}};
  set_xml_attribute(section, "RevisionMode", fdx_flag(revisions.mode));
  // Without a current set, ActiveSet keeps the kept value or the default "1".
  if (revisions.current) {
    set_xml_attribute_owned(section, "ActiveSet", std::to_string(*revisions.current));
  }
  // Another value of `shown` matches neither branch and leaves the attribute as it stands.
  if (revisions.shown == core::RevisionsShown::active) {
    set_xml_attribute(section, "RevisionsShown", "Active");
  } else if (revisions.shown == core::RevisionsShown::all) {
    set_xml_attribute(section, "RevisionsShown", "All");
  }
  set_xml_attribute(section, "ShowPageColor", fdx_flag(revisions.print_page_color));

  for (const core::RevisionSet& set : revisions.sets) {
    const std::optional<std::string> page_colour =
        set.page_color ? fdx_colour(*set.page_color) : std::nullopt;
    // IDs are matched as text, so a kept "01" is not the Revision of set 1.
    const std::string id = std::to_string(set.id);
    if (XmlElement* existing = revision_child(section, id)) {
      update_revision(*existing, set, page_colour);
      continue;
    }
    // The lookup also sees elements added here, so a second set with the same id patches this one
    // instead of adding another.
    append_xml_child(section, XmlElement{"Revision",
                                         {{"FullRevision", "No"},
                                          {"ID", id},
                                          {"Mark", set.mark},
                                          {"Name", fdx_revision_name(set)},
                                          {"PageColor", page_colour.value_or("#FFFFFFFFFFFF")},
                                          {"Style", ""}},
                                         {}});
  }
  if (section.attributes.size() >= 2) sort_xml_attributes(section);
  return section;
}

}  // namespace brevane::fdx
