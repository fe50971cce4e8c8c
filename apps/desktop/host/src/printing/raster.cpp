/*
 * Opens a PDF from memory with Poppler and draws its pages through cairo, either as pixels for a
 * preview or into a new PDF for the printer. Opening yields a shared handle that holds the bytes
 * and the Poppler document together, and the other functions work on that handle. Pages are loaded
 * for one use at a time through a scope guard. Page sizes come from the PDF, so both drawing
 * functions test them before a size reaches cairo.
 */
#include "printing/raster.hpp"

#include <cairo-pdf.h>
#include <cairo.h>
#include <poppler.h>

#include <cmath>
#include <utility>

namespace brevane::host {

// The destructor body runs before the members are destroyed, so the document is released while
// `bytes` still exists. Keep the release in the body for that reason.
struct RasterDocument::Handle {
  // Poppler reads the document from this buffer; it is released after the
  // document.
  std::vector<std::uint8_t> bytes;
  PopplerDocument* document = nullptr;

  ~Handle() {
    if (document != nullptr) g_object_unref(document);
  }
};

namespace {

// A page of the document, released with its scope.
struct PageRef {
  PopplerPage* page = nullptr;
  // An index above INT32_MAX would turn negative in the cast to int, so it is never passed on and
  // `page` stays null. Callers must test `page` before use.
  PageRef(const RasterDocument& document, std::uint32_t index) {
    if (index <= static_cast<std::uint32_t>(INT32_MAX)) {
      page = poppler_document_get_page(document.handle->document, static_cast<int>(index));
    }
  }
  ~PageRef() {
    if (page != nullptr) g_object_unref(page);
  }
  // A copy would hold the same pointer and release the page twice.
  PageRef(const PageRef&) = delete;
  PageRef& operator=(const PageRef&) = delete;
};

// Infinities and NaN are refused as well as zero and negative sizes, because these values become
// divisors in the preview scale and sheet sizes in the print PDF.
bool drawable(PageSize size) {
  return std::isfinite(size.width) && std::isfinite(size.height) && size.width > 0 &&
         size.height > 0;
}

// Cairo calls this with each piece of the PDF it writes; `closure` is the output vector, which
// must outlive the surface.
cairo_status_t append_to_vector(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::optional<RasterDocument> open_raster_document(std::vector<std::uint8_t> bytes) {
  if (bytes.empty() || bytes.size() > max_raster_pdf_bytes) return std::nullopt;
  // The handle exists before the document does, so the early return below frees the bytes and the
  // destructor skips the null document.
  auto handle = std::make_shared<RasterDocument::Handle>();
  handle->bytes = std::move(bytes);
  // The GBytes borrows the handle's buffer; Poppler keeps a reference to it
  // for as long as the document lives, and the handle outlives both.
  GBytes* view = g_bytes_new_static(handle->bytes.data(), handle->bytes.size());
  GError* error = nullptr;
  handle->document = poppler_document_new_from_bytes(view, nullptr, &error);
  g_bytes_unref(view);
  if (error != nullptr) g_error_free(error);
  if (handle->document == nullptr) return std::nullopt;
  return RasterDocument{std::move(handle)};
}

std::uint32_t raster_page_count(const RasterDocument& document) {
  int count = poppler_document_get_n_pages(document.handle->document);
  return count < 1 ? 0 : static_cast<std::uint32_t>(count);
}

std::optional<PageSize> raster_page_size(const RasterDocument& document, std::uint32_t index) {
  PageRef page(document, index);
  if (page.page == nullptr) return std::nullopt;
  double width = 0;
  double height = 0;
  poppler_page_get_size(page.page, &width, &height);
  return PageSize{static_cast<float>(width), static_cast<float>(height)};
}

core::Result<std::vector<std::uint8_t>, PreviewError> render_page_rgba(
    const RasterDocument& document, std::uint32_t index, std::uint32_t width,
    std::uint32_t height) {
  PageRef page(document, index);
  if (page.page == nullptr) return core::fail(PreviewError::page_unreadable);
  double page_width = 0;
  double page_height = 0;
  poppler_page_get_size(page.page, &page_width, &page_height);
  // The size is checked before anything is allocated: the pixel limits bound the surface, and a
  // page size of zero would otherwise be divided by below.
  if (!drawable({static_cast<float>(page_width), static_cast<float>(page_height)}) || width == 0 ||
      height == 0 || width > max_preview_width || height > max_preview_height) {
    return core::fail(PreviewError::not_drawn);
  }

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(width),
                                                        static_cast<int>(height));
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return core::fail(PreviewError::not_drawn);
  }
  cairo_t* cr = cairo_create(surface);
  // The white fill comes before the scaling and the page, since a PDF page paints no background of
  // its own.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  // A page of 612 by 792 points asked for at 1224 by 1584 pixels is scaled by 2 both ways. The two
  // factors are independent, so a request of another shape stretches the page.
  cairo_scale(cr, width / page_width, height / page_height);
  poppler_page_render(page.page, cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);

  // RGB24 keeps each pixel as a native 32-bit word 0xXXRRGGBB.
  std::vector<std::uint8_t> pixels;
  pixels.reserve(std::size_t{width} * height * 4);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const auto stride = static_cast<std::size_t>(cairo_image_surface_get_stride(surface));
  // Rows are found by cairo's stride, a length in bytes that may be more than four times the
  // width.
  for (std::uint32_t row = 0; row < height; ++row) {
    const auto* words = reinterpret_cast<const std::uint32_t*>(data + row * stride);
    for (std::uint32_t column = 0; column < width; ++column) {
      // Shifting the word works on either byte order: 0x00336699 gives 0x33, 0x66, 0x99, and the
      // fourth byte is set to 255 because the top byte of RGB24 is unused.
      const std::uint32_t word = words[column];
      pixels.push_back(static_cast<std::uint8_t>(word >> 16));
      pixels.push_back(static_cast<std::uint8_t>(word >> 8));
      pixels.push_back(static_cast<std::uint8_t>(word));
      pixels.push_back(255);
    }
  }
  cairo_surface_destroy(surface);
  return pixels;
}

core::Result<std::vector<std::uint8_t>> render_sheets(const RasterDocument& document,
                                                      const std::vector<SheetSide>& sides,
                                                      const std::vector<PageSize>& sizes) {
  const char* const failed = "the pages could not be drawn for the printer";
  if (sides.empty()) return core::fail(failed);
  std::vector<std::uint8_t> out;
  // The first side's size is set again before it is drawn.
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(append_to_vector, &out, 612, 792);
  cairo_t* cr = cairo_create(surface);
  PageSize sheet{};
  for (const SheetSide& side : sides) {
    // `sheet` carries over from side to side, which is how a blank takes the size before it: for
    // page 0, blank, page 1, the blank is as large as page 0.
    if (side.page && *side.page < sizes.size()) sheet = sizes[*side.page];
    if (!drawable(sheet)) {
      // A blank first side takes the size of the first page it precedes.
      for (const SheetSide& later : sides) {
        if (later.page && *later.page < sizes.size() && drawable(sizes[*later.page])) {
          sheet = sizes[*later.page];
          break;
        }
      }
    }
    // Here no side of the plan has a usable size; leaving the loop with `sheet` undrawable makes
    // the check after it fail the call.
    if (!drawable(sheet)) break;
    // Cairo applies a new size only to a page with nothing drawn on it yet, so this must come
    // before the rendering.
    cairo_pdf_surface_set_size(surface, sheet.width, sheet.height);
    if (side.page) {
      PageRef page(document, *side.page);
      if (page.page != nullptr) {
        cairo_save(cr);
        poppler_page_render_for_printing(page.page, cr);
        cairo_restore(cr);
      }
    }
    // Runs for blank and unloadable sides too, so the output keeps one page per side and fronts
    // and backs stay paired.
    cairo_show_page(cr);
  }
  // Cairo keeps its first error in the context, so one check after the loop covers every drawing
  // call in it.
  const bool drawn = drawable(sheet) && cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  // Finishing writes the rest of the PDF into `out`, so its status is read afterwards and `out` is
  // not returned before it.
  cairo_surface_finish(surface);
  const bool finished = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!drawn || !finished) return core::fail(failed);
  return out;
}

}  // namespace brevane::host
