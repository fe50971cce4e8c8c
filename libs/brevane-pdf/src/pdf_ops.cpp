#include "brevane/pdf/pdf_ops.hpp"

#include "brevane/pagination/page_geometry.hpp"

namespace brevane::pdf {

PageGeometry page_geometry(const core::DocumentSettings& settings) {
  // Rows and paper come from the pagination's page grid, so the PDF and the
  // page breaks agree.
  const pagination::PaperSize paper = pagination::paper_size(settings.page_size);
  PageGeometry geometry;
  geometry.lines_per_page = pagination::rows_per_page(settings.page_size, settings.margins);
  geometry.width = paper.width_pt;
  geometry.height = paper.height_pt;
  geometry.width_mm = paper.width_mm;
  geometry.height_mm = paper.height_mm;
  geometry.top = static_cast<float>(settings.margins.top * 72);
  geometry.header = static_cast<float>(settings.margins.header * 72);
  geometry.footer = static_cast<float>(settings.margins.footer * 72);
  return geometry;
}

}  // namespace brevane::pdf
