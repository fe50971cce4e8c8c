#pragma once
/// The FinalDraft root's sections in file order. The Content comes first;
/// sections kept from an import keep the imported file's order and are
/// written back as kept while the part behind them is unchanged, refreshed
/// by their writer when it changed, and passed through when the document
/// does not model them; the element settings join the kept ones as one
/// block; sections that were not kept follow in a fixed order, each only
/// when the document has something for it.

#include <vector>

#include "brevane/fdx/xml_tree.hpp"
#include "export/export_context.hpp"

namespace brevane::fdx {

/// The root's children; takes `kept_nodes` out of the context.
std::vector<XmlElement> write_fdx_body(FdxExportContext& context);

}  // namespace brevane::fdx
