/*
 * Builds the header and footer texts of one page, each with a left, a center and a right slot. The
 * band templates are expanded first, then the revision label and the page number are appended, so
 * both stand after whatever the slot already holds. Expansion is a single pass that takes its
 * values from the `BandContext`. The validity check looks at the templates as stored, not at the
 * expanded texts.
 */
#include "brevane/core/page_bands.hpp"

#include "brevane/core/unicode_text.hpp"

namespace brevane::core {

namespace {

/// The value of the placeholder at `text[pos]` and its length, or none when
/// no placeholder starts there.
std::optional<std::pair<std::string, std::size_t>> placeholder_at(std::string_view text,
                                                                  std::size_t pos,
                                                                  const BandContext& context) {
  const std::string_view rest = text.substr(pos);
  for (std::size_t i = 0; i < band_placeholders.size(); ++i) {
    const std::string_view name = band_placeholders[i];
    if (!rest.starts_with(name)) continue;
    // The index decides the value, so the order of `band_placeholders` and these cases must change
    // together. A placeholder added at the end without a case of its own would show the revision.
    switch (i) {
      case 0:
        return std::pair{context.page, name.size()};
      case 1:
        return std::pair{std::to_string(context.pages), name.size()};
      case 2:
        return std::pair{context.title, name.size()};
      case 3:
        return std::pair{context.author, name.size()};
      case 4:
        return std::pair{context.draft, name.size()};
      default:
        return std::pair{context.revision, name.size()};
    }
  }
  return std::nullopt;
}

/// Puts `text` into `slot`: an empty slot takes it, a filled one gets three
/// blanks and the text after its own.
void append_to_slot(std::string& slot, std::string_view text) {
  if (!slot.empty()) slot += "   ";
  slot += text;
}

BandSlots expanded_band(const PageBand& band, const BandContext& context) {
  // Trimming comes before expansion, so blanks that a placeholder's value brings in are kept.
  return BandSlots{expand_band_template(trim_white_space(band.left), context),
                   expand_band_template(trim_white_space(band.center), context),
                   expand_band_template(trim_white_space(band.right), context)};
}

bool slot_is_valid(std::string_view text) {
  // The limit counts code points, not bytes, so accented letters cost no more than plain ones. A
  // slot must also stay on one line.
  return text.find_first_of("\r\n") == std::string_view::npos &&
         code_point_count(text) <= max_band_slot_length;
}

}  // namespace

BandTexts page_band_texts(const DocumentSettings& settings, std::uint64_t page_ordinal,
                          const BandContext& context,
                          std::optional<std::string_view> revision_label) {
  BandTexts texts;
  const bool first_page = page_ordinal == 1;
  // A band switched off for the first page leaves its slots empty, but the label and number below
  // can still fill them.
  if (!first_page || settings.header.first_page) {
    texts.header = expanded_band(settings.header, context);
  }
  if (!first_page || settings.footer.first_page) {
    texts.footer = expanded_band(settings.footer, context);
  }
  if (revision_label && !revision_label->empty()) {
    const bool left = settings.revisions.header.position == RevisionHeaderSide::left;
    append_to_slot(left ? texts.header.left : texts.header.right, *revision_label);
  }
  // The number joins after the label: a right slot holding "Blue" becomes "Blue   5." for page 5
  // in the period style.
  if (settings.page_numbers && !(first_page && settings.skip_first_page_number)) {
    // The printed number comes from the page's label, not from `page_ordinal`, which only tells
    // whether this is the first page.
    const std::string number = format_page_number(settings.page_number_format.style, context.page);
    switch (settings.page_number_format.position) {
      case PageNumberPosition::top_right:
        append_to_slot(texts.header.right, number);
        break;
      case PageNumberPosition::top_center:
        append_to_slot(texts.header.center, number);
        break;
      case PageNumberPosition::bottom_center:
        append_to_slot(texts.footer.center, number);
        break;
      case PageNumberPosition::bottom_right:
        append_to_slot(texts.footer.right, number);
        break;
    }
  }
  return texts;
}

std::string expand_band_template(std::string_view text, const BandContext& context) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (text[pos] == '{') {
      if (auto value = placeholder_at(text, pos, context)) {
        // The value goes straight to the output and is not scanned, so a title that contains a
        // placeholder shows it literally. A brace that starts no placeholder is copied like any
        // other character.
        out += value->first;
        pos += value->second;
        continue;
      }
    }
    out += text[pos++];
  }
  return out;
}

std::string format_page_number(PageNumberStyle style, std::string_view label) {
  switch (style) {
    case PageNumberStyle::plain:
      return std::string(label);
    case PageNumberStyle::dashes:
      return "- " + std::string(label) + " -";
    case PageNumberStyle::word:
      return "Page " + std::string(label);
    case PageNumberStyle::period:
      // Leaves the switch for the last return, which turns the label "12" into "12."; the dashes
      // style gives "- 12 -".
      break;
  }
  return std::string(label) + ".";
}

bool page_band_is_valid(const PageBand& band) {
  return slot_is_valid(band.left) && slot_is_valid(band.center) && slot_is_valid(band.right);
}

bool page_number_format_is_default(const PageNumberFormat& format) {
  // Extra fields count as a change even when position and style have their default values.
  return format.position == PageNumberPosition::top_right &&
         format.style == PageNumberStyle::period && !format.extra_fields;
}

}  // namespace brevane::core
