#include <span>
#include <utility>

#include "brevane/core/settings.hpp"
#include "brevane/fdx/fdx_signature.hpp"
#include "signature_text.hpp"

// The fifteen settings sections, each written as its own compact text and
// hashed on its own, so that export can tell which section changed.

namespace brevane::fdx {
namespace {

template <class Enum>
void wire(SignatureText& out, std::span<const std::string_view> names, Enum value) {
  out.string(names[static_cast<std::size_t>(value)]);
}

std::string element_formats_text(const core::ElementFormatOverrides& formats) {
  SignatureText out;
  out.begin_object();
  // The map's order is the element-type order.
  for (const auto& [type, format] : formats) {
    out.key(core::element_type_name(type));
    out.begin_object();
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
    f64("left_indent", format.left_indent);
    f64("right_indent", format.right_indent);
    if (format.alignment) {
      out.key("alignment");
      wire(out, core::alignment_names, *format.alignment);
    }
    whole("space_before", format.space_before);
    whole("space_after", format.space_after);
    flag("uppercase", format.uppercase);
    flag("bold", format.bold);
    flag("italic", format.italic);
    flag("underline", format.underline);
    flag("starts_new_page", format.starts_new_page);
    whole("line_spacing", format.line_spacing);
    if (format.next_element) {
      out.key("next_element");
      out.string(core::element_type_name(*format.next_element));
    }
    out.extra_fields(format.extra_fields);
    out.end_object();
  }
  out.end_object();
  return out.text();
}

std::string revisions_text(const core::Revisions& revisions) {
  SignatureText out;
  out.begin_object();
  if (revisions.mode) {
    out.key("mode");
    out.boolean(true);
  }
  if (revisions.current) {
    out.key("current");
    out.whole(*revisions.current);
  }
  if (!revisions.sets.empty()) {
    out.key("sets");
    out.begin_array();
    for (const core::RevisionSet& set : revisions.sets) {
      out.begin_object();
      out.key("id");
      out.whole(set.id);
      out.key("name");
      out.string(set.name);
      out.key("color");
      out.string(set.color);
      if (set.page_color) {
        out.key("page_color");
        out.string(*set.page_color);
      }
      out.key("mark");
      out.string(set.mark);
      if (set.started) {
        out.key("started");
        out.string(*set.started);
      }
      if (set.issued) {
        out.key("issued");
        out.string(*set.issued);
      }
      out.extra_fields(set.extra_fields);
      out.end_object();
    }
    out.end_array();
  }
  if (revisions.preset != core::RevisionPreset::wga) {
    out.key("preset");
    wire(out, core::revision_preset_names, revisions.preset);
  }
  if (!revisions.custom_order.empty()) {
    out.key("custom_order");
    out.begin_array();
    for (const core::RevisionColor& colour : revisions.custom_order) {
      out.begin_object();
      out.key("name");
      out.string(colour.name);
      out.key("color");
      out.string(colour.color);
      out.key("page_color");
      out.string(colour.page_color);
      out.end_object();
    }
    out.end_array();
  }
  if (revisions.shown != core::RevisionsShown::all) {
    out.key("shown");
    wire(out, core::revisions_shown_names, revisions.shown);
  }
  if (revisions.shown_pass) {
    out.key("shown_pass");
    out.whole(*revisions.shown_pass);
  }
  if (!revisions.text_color) {
    out.key("text_color");
    out.boolean(false);
  }
  if (!revisions.marks) {
    out.key("marks");
    out.boolean(false);
  }
  if (revisions.page_color) {
    out.key("page_color");
    out.boolean(true);
  }
  if (revisions.print_page_color) {
    out.key("print_page_color");
    out.boolean(true);
  }
  const core::RevisionHeader& header = revisions.header;
  if (header != core::RevisionHeader{}) {
    out.key("header");
    out.begin_object();
    out.key("pages");
    wire(out, core::revision_header_pages_names, header.pages);
    out.key("style");
    wire(out, core::revision_date_style_names, header.style);
    if (!header.custom.empty()) {
      out.key("custom");
      out.string(header.custom);
    }
    out.key("position");
    wire(out, core::revision_header_side_names, header.position);
    out.end_object();
  }
  out.extra_fields(revisions.extra_fields);
  out.end_object();
  return out.text();
}

}  // namespace

json::JsonObject settings_signature(const core::DocumentSettings& settings) {
  json::JsonObject signatures;
  const auto put = [&](std::string key, FdxSignature signature) {
    signatures.insert_or_assign(std::move(key), json::JsonValue(std::move(signature)));
  };
  const auto hashed = [](auto&& write) {
    SignatureText out;
    write(out);
    return fdx_signature(out.text());
  };

  put("page_size",
      hashed([&](SignatureText& out) { wire(out, core::page_size_names, settings.page_size); }));
  put("element_formats", fdx_signature(element_formats_text(settings.element_formats)));
  put("continuations", hashed([&](SignatureText& out) {
        out.begin_object();
        out.key("returning_speaker");
        out.boolean(settings.continuations.returning_speaker);
        out.key("split_speeches");
        out.boolean(settings.continuations.split_speeches);
        out.key("split_scenes");
        out.boolean(settings.continuations.split_scenes);
        out.end_object();
      }));
  put("watermark", hashed([&](SignatureText& out) { out.string(settings.watermark); }));
  put("cast_list_order", hashed([&](SignatureText& out) {
        wire(out, core::cast_list_order_names, settings.cast_list_order);
      }));
  put("page_numbers", bool_signature(settings.page_numbers));
  put("revisions", fdx_signature(revisions_text(settings.revisions)));
  put("whole_sentences", bool_signature(settings.whole_sentences));
  put("target_pages", hashed([&](SignatureText& out) {
        if (settings.target_pages) {
          out.whole(*settings.target_pages);
        } else {
          out.null();
        }
      }));
  put("skip_first_page_number", bool_signature(settings.skip_first_page_number));
  put("page_number_format", hashed([&](SignatureText& out) {
        out.begin_object();
        out.key("position");
        wire(out, core::page_number_position_names, settings.page_number_format.position);
        out.key("style");
        wire(out, core::page_number_style_names, settings.page_number_format.style);
        out.extra_fields(settings.page_number_format.extra_fields);
        out.end_object();
      }));
  put("header", page_band_signature(settings.header));
  put("footer", page_band_signature(settings.footer));
  put("margins", hashed([&](SignatureText& out) {
        out.begin_object();
        out.key("top");
        out.f64(settings.margins.top);
        out.key("bottom");
        out.f64(settings.margins.bottom);
        out.key("header");
        out.f64(settings.margins.header);
        out.key("footer");
        out.f64(settings.margins.footer);
        out.end_object();
      }));
  put("scene_number_display", hashed([&](SignatureText& out) {
        const core::SceneNumberDisplay& d = settings.scene_number_display;
        out.begin_object();
        out.key("left");
        out.boolean(d.left);
        out.key("right");
        out.boolean(d.right);
        out.key("left_position");
        out.f64(d.left_position);
        out.key("right_position");
        out.f64(d.right_position);
        out.end_object();
      }));
  return signatures;
}

}  // namespace brevane::fdx
