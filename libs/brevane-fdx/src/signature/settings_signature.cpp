/*
 * Gives each settings section a signature under its own key. A section is written into a fresh
 * SignatureText, or handed to the shared signers for flags and page bands, and the finished text
 * is hashed. The hash covers bytes, so the order of the key calls, the choice between leaving a
 * member out and writing it, and the form of numbers all decide the result. Changing any of these
 * makes signatures already stored in documents stop matching. Sections share no state, so an edit
 * to one leaves the signatures of the others as they were.
 */
#include <span>
#include <utility>

#include "brevane/core/settings.hpp"
#include "brevane/format/settings_keys.hpp"
#include "signature/fdx_signature.hpp"
#include "signature_text.hpp"

// The fifteen settings sections, each written as its own compact text and
// hashed on its own, so that export can tell which section changed.

namespace brevane::fdx {
namespace {

// Writes an enum as its name. The enum's numeric value is the index into `names`, so the table
// must list the names in enumerator order and have one for each value passed here; a value past
// its end would read out of bounds.
template <class Enum>
void wire(SignatureText& out, std::span<const std::string_view> names, Enum value) {
  out.string(names[static_cast<std::size_t>(value)]);
}

// Only overrides that are set are written, but a type present in the map is written even when none
// of them is: an entry without overrides gives the type name with {} after it, while an empty map
// gives just {}. The two therefore have different signatures.
std::string element_formats_text(const core::ElementFormatOverrides& formats) {
  SignatureText out;
  out.begin_object();
  // The map's order is the element-type order.
  for (const auto& [type, format] : formats) {
    out.key(core::element_type_name(type));
    out.begin_object();
    // These helpers leave an unset override out altogether, so unset differs from a set zero or
    // false: a left indent of 0 is written as 0.0, an unset one adds no bytes.
    const auto f64 = [&](std::string_view key, const std::optional<double>& v) {
      if (!v) return;
      out.key(key);
      out.f64(*v);
    };
    const auto whole = [&](std::string_view key, const std::optional<std::uint32_t>& v) {
      if (!v) return;
      out.key(key);
      out.whole(*v);
    };
    const auto flag = [&](std::string_view key, const std::optional<bool>& v) {
      if (!v) return;
      out.key(key);
      out.boolean(*v);
    };
    // The calls from here to the end of the object fix the member order in the text. A new
    // override has to be left out when unset, or the signatures of formats that don't use it would
    // change too.
    f64(format::element_format_keys.left_indent, format.left_indent);
    f64(format::element_format_keys.right_indent, format.right_indent);
    if (format.alignment) {
      out.key(format::element_format_keys.alignment);
      wire(out, core::alignment_names, *format.alignment);
    }
    whole(format::element_format_keys.space_before, format.space_before);
    whole(format::element_format_keys.space_after, format.space_after);
    flag(format::element_format_keys.uppercase, format.uppercase);
    flag(format::element_format_keys.bold, format.bold);
    flag(format::element_format_keys.italic, format.italic);
    flag(format::element_format_keys.underline, format.underline);
    flag(format::element_format_keys.starts_new_page, format.starts_new_page);
    whole(format::element_format_keys.line_spacing, format.line_spacing);
    if (format.next_element) {
      out.key(format::element_format_keys.next_element);
      out.string(core::element_type_name(*format.next_element));
    }
    // Kept keys become further members of this type's object, so they must be written before it is
    // closed.
    out.extra_fields(format.extra_fields);
    out.end_object();
  }
  out.end_object();
  return out.text();
}

// Top-level members are written only when they depart from the value tested for here, so revisions
// that pass none of the tests and hold no kept keys give the text {}. A member added in the same
// way leaves the signatures of documents that don't use it unchanged.
std::string revisions_text(const core::Revisions& revisions) {
  SignatureText out;
  out.begin_object();
  if (revisions.mode) {
    out.key(format::revisions_keys.mode);
    out.boolean(true);
  }
  // The test is for presence, not for value: a current id of 0 is still written.
  if (revisions.current) {
    out.key(format::revisions_keys.current);
    out.whole(*revisions.current);
  }
  // Sets are written in list order, so moving one changes the signature even when no set itself
  // was edited.
  if (!revisions.sets.empty()) {
    out.key(format::revisions_keys.sets);
    out.begin_array();
    for (const core::RevisionSet& set : revisions.sets) {
      out.begin_object();
      // Id, name, colour and mark are written for every set, even when the text is empty; page
      // colour and the two optional texts started and issued appear only when present, with no
      // null in their place.
      out.key(format::revision_set_keys.id);
      out.whole(set.id);
      out.key(format::revision_set_keys.name);
      out.string(set.name);
      out.key(format::revision_set_keys.color);
      out.string(set.color);
      if (set.page_color) {
        out.key(format::revision_set_keys.page_color);
        out.string(*set.page_color);
      }
      out.key(format::revision_set_keys.mark);
      out.string(set.mark);
      if (set.started) {
        out.key(format::revision_set_keys.started);
        out.string(*set.started);
      }
      if (set.issued) {
        out.key(format::revision_set_keys.issued);
        out.string(*set.issued);
      }
      out.extra_fields(set.extra_fields);
      out.end_object();
    }
    out.end_array();
  }
  // The preset `wga` is the unwritten case: it leaves the same text as if the member did not
  // exist.
  if (revisions.preset != core::RevisionPreset::wga) {
    out.key(format::revisions_keys.preset);
    wire(out, core::revision_preset_names, revisions.preset);
  }
  if (!revisions.custom_order.empty()) {
    out.key(format::revisions_keys.custom_order);
    out.begin_array();
    // All three texts of a colour are written each time, and the order of the list counts.
    for (const core::RevisionColor& colour : revisions.custom_order) {
      out.begin_object();
      out.key(format::revision_color_keys.name);
      out.string(colour.name);
      out.key(format::revision_color_keys.color);
      out.string(colour.color);
      out.key(format::revision_color_keys.page_color);
      out.string(colour.page_color);
      out.end_object();
    }
    out.end_array();
  }
  if (revisions.shown != core::RevisionsShown::all) {
    out.key(format::revisions_keys.shown);
    wire(out, core::revisions_shown_names, revisions.shown);
  }
  if (revisions.shown_pass) {
    out.key(format::revisions_keys.shown_pass);
    out.whole(*revisions.shown_pass);
  }
  // The flags are tested in opposite directions. Text colour and marks are written only when off,
  // page colour and printed page colour only when on. With text colour on, marks off and both page
  // colours off, marks is the one flag that adds a member.
  if (!revisions.text_color) {
    out.key(format::revisions_keys.text_color);
    out.boolean(false);
  }
  if (!revisions.marks) {
    out.key(format::revisions_keys.marks);
    out.boolean(false);
  }
  if (revisions.page_color) {
    out.key(format::revisions_keys.page_color);
    out.boolean(true);
  }
  if (revisions.print_page_color) {
    out.key(format::revisions_keys.print_page_color);
    out.boolean(true);
  }
  // The header is compared as a whole with a default-built one. Once anything differs, pages,
  // style and position are all written, including those still at their default; only an empty
  // custom text is left out. The defaults of RevisionHeader therefore decide which documents have
  // this member at all.
  const core::RevisionHeader& header = revisions.header;
  if (header != core::RevisionHeader{}) {
    out.key(format::revisions_keys.header);
    out.begin_object();
    out.key(format::revision_header_keys.pages);
    wire(out, core::revision_header_pages_names, header.pages);
    out.key(format::revision_header_keys.style);
    wire(out, core::revision_date_style_names, header.style);
    if (!header.custom.empty()) {
      out.key(format::revision_header_keys.custom);
      out.string(header.custom);
    }
    out.key(format::revision_header_keys.position);
    wire(out, core::revision_header_side_names, header.position);
    out.end_object();
  }
  out.extra_fields(revisions.extra_fields);
  out.end_object();
  return out.text();
}

}  // namespace

// Every section is put each time, whatever its value, so a section at its defaults still has a
// signature to compare with.
json::JsonObject settings_signature(const core::DocumentSettings& settings) {
  json::JsonObject signatures;
  const auto put = [&](std::string_view key, FdxSignature signature) {
    signatures.insert_or_assign(std::string(key), json::JsonValue(std::move(signature)));
  };
  // Each call starts a new writer with no open array or object, so no comma or byte of another
  // section can get into the text. A lone value, such as a page size, is hashed as a bare JSON
  // token with nothing around it.
  const auto hashed = [](auto&& write) {
    SignatureText out;
    write(out);
    return fdx_signature(out.text());
  };

  put(format::settings_keys.page_size,
      hashed([&](SignatureText& out) { wire(out, core::page_size_names, settings.page_size); }));
  put(format::settings_keys.element_formats,
      fdx_signature(element_formats_text(settings.element_formats)));
  // Unlike the flags in revisions, all three are written whether on or off, so the text always has
  // three members.
  put(format::settings_keys.continuations, hashed([&](SignatureText& out) {
        out.begin_object();
        out.key(format::continuations_keys.returning_speaker);
        out.boolean(settings.continuations.returning_speaker);
        out.key(format::continuations_keys.split_speeches);
        out.boolean(settings.continuations.split_speeches);
        out.key(format::continuations_keys.split_scenes);
        out.boolean(settings.continuations.split_scenes);
        out.end_object();
      }));
  // An empty watermark is written as an empty JSON string, not left out.
  put(format::settings_keys.watermark,
      hashed([&](SignatureText& out) { out.string(settings.watermark); }));
  put(format::settings_keys.cast_list_order, hashed([&](SignatureText& out) {
        wire(out, core::cast_list_order_names, settings.cast_list_order);
      }));
  // Flag sections sign the bare flag, so two sections that are both on have equal signatures; only
  // the key tells them apart.
  put(format::settings_keys.page_numbers, bool_signature(settings.page_numbers));
  put(format::settings_keys.revisions, fdx_signature(revisions_text(settings.revisions)));
  put(format::settings_keys.whole_sentences, bool_signature(settings.whole_sentences));
  // No target is written as null, which keeps it distinct from a target of 0, written as 0.
  put(format::settings_keys.target_pages, hashed([&](SignatureText& out) {
        if (settings.target_pages) {
          out.whole(*settings.target_pages);
        } else {
          out.null();
        }
      }));
  put(format::settings_keys.skip_first_page_number,
      bool_signature(settings.skip_first_page_number));
  put(format::settings_keys.page_number_format, hashed([&](SignatureText& out) {
        out.begin_object();
        out.key(format::page_number_format_keys.position);
        wire(out, core::page_number_position_names, settings.page_number_format.position);
        out.key(format::page_number_format_keys.style);
        wire(out, core::page_number_style_names, settings.page_number_format.style);
        out.extra_fields(settings.page_number_format.extra_fields);
        out.end_object();
      }));
  // Header and footer go through the same signer without any mark of which is which, so equal
  // bands give equal signatures.
  put(format::settings_keys.header, page_band_signature(settings.header));
  put(format::settings_keys.footer, page_band_signature(settings.footer));
  // Margins use the float form, where a whole number keeps its fraction: 1 is written as 1.0 and
  // 1.25 as 1.25.
  put(format::settings_keys.margins, hashed([&](SignatureText& out) {
        out.begin_object();
        out.key(format::margins_keys.top);
        out.f64(settings.margins.top);
        out.key(format::margins_keys.bottom);
        out.f64(settings.margins.bottom);
        out.key(format::margins_keys.header);
        out.f64(settings.margins.header);
        out.key(format::margins_keys.footer);
        out.f64(settings.margins.footer);
        out.end_object();
      }));
  // The positions are written even when their side is off, so moving a number that isn't shown
  // still changes this signature.
  put(format::settings_keys.scene_number_display, hashed([&](SignatureText& out) {
        const core::SceneNumberDisplay& d = settings.scene_number_display;
        out.begin_object();
        out.key(format::scene_number_display_keys.left);
        out.boolean(d.left);
        out.key(format::scene_number_display_keys.right);
        out.boolean(d.right);
        out.key(format::scene_number_display_keys.left_position);
        out.f64(d.left_position);
        out.key(format::scene_number_display_keys.right_position);
        out.f64(d.right_position);
        out.end_object();
      }));
  return signatures;
}

}  // namespace brevane::fdx
