import { Dialog } from "../../kit/Dialog";
import { RibbonIcon } from "../../icons/icons";
import { pageWidthInches, resolveElementFormat } from "../../model/elementFormats";
import {
  documentFieldValues,
  linesPerPage,
  marginsOf,
  withMargins,
  withPageBand,
  withPageNumberFormat,
} from "../../model/pageBands";
import type { BrevaneDocument } from "../../model/document";
import type { DocumentSettings } from "../../model/settings";
import { HeaderFooterDialog } from "./HeaderFooterDialog";
import { MarginsDialog } from "./MarginsDialog";
import { PageNumbersDialog, type PageNumbering } from "./PageNumbersDialog";
import { defaultTargetPages, TargetLengthDialog } from "./TargetLengthDialog";
import { WatermarkDialog } from "./WatermarkDialog";
import { withWatermark } from "../export/watermarkText";

/** The page setup dialogs, and the chooser that lists them. */
export type PageSetupDialog =
  "pageSetup" | "watermark" | "pageNumbers" | "headerFooter" | "margins" | "targetLength";

export const pageSetupDialogs: readonly PageSetupDialog[] = [
  "pageSetup",
  "watermark",
  "pageNumbers",
  "headerFooter",
  "margins",
  "targetLength",
];

interface PageSetupDialogsProps {
  which: PageSetupDialog;
  document: BrevaneDocument;
  /** The page count the editor drew, for the {pages} field. */
  pageCount: number | null;
  /** Switches to another dialog: a page setup dialog or the Elements Settings. */
  onOpen: (dialog: PageSetupDialog | "elementSettings") => void;
  /** Stores the new settings and shows the message in the status line. */
  onApply: (settings: DocumentSettings, message: string) => void;
  onClose: () => void;
}

const chooser: readonly { dialog: PageSetupDialog; icon: string; label: string }[] = [
  { dialog: "watermark", icon: "watermark", label: "Watermark…" },
  { dialog: "pageNumbers", icon: "pageNumbers", label: "Page Numbers…" },
  { dialog: "headerFooter", icon: "headerFooter", label: "Header & Footer…" },
  { dialog: "margins", icon: "margins", label: "Margins…" },
  { dialog: "targetLength", icon: "targetLength", label: "Target Length…" },
];

/** What the frame stores for a page numbering, and the status message it shows. */
function applyPageNumbering(
  settings: DocumentSettings,
  { numbers, firstPage, format }: PageNumbering,
): { settings: DocumentSettings; message: string } {
  const next = withPageNumberFormat({ ...settings }, format);
  if (numbers) next.page_numbers = true;
  else delete next.page_numbers;
  if (numbers && !firstPage) next.skip_first_page_number = true;
  else delete next.skip_first_page_number;
  const message = numbers
    ? `Pages are numbered${firstPage ? ", page 1 too" : " from page 2"}.`
    : "Page numbers are off.";
  return { settings: next, message };
}

/** Opens the page setup dialog the frame asks for and turns its result into new settings. */
export function PageSetupDialogs(props: PageSetupDialogsProps) {
  const { document, onApply, onOpen, onClose } = props;
  const settings = document.project.settings;
  switch (props.which) {
    case "pageSetup":
      return (
        <Dialog title="Page Setup" className="page-setup-dialog" onClose={onClose}>
          <div className="page-setup__choices">
            {chooser.map(({ dialog, icon, label }) => (
              <button
                key={dialog}
                type="button"
                className="page-setup__choice"
                onClick={() => onOpen(dialog)}
              >
                <RibbonIcon name={icon} />
                {label}
              </button>
            ))}
          </div>
        </Dialog>
      );
    case "watermark":
      return (
        <WatermarkDialog
          initial={settings.watermark ?? ""}
          onApply={(text) =>
            onApply(
              withWatermark(settings, text),
              text === ""
                ? "Watermark removed."
                : "Watermark saved. It is printed only when you export with it.",
            )
          }
          onClose={onClose}
        />
      );
    case "pageNumbers":
      return (
        <PageNumbersDialog
          numbers={settings.page_numbers === true}
          firstPage={settings.skip_first_page_number !== true}
          format={settings.page_number_format}
          onApply={(numbering) => {
            const result = applyPageNumbering(settings, numbering);
            onApply(result.settings, result.message);
          }}
          onHeaderFooter={() => onOpen("headerFooter")}
          onClose={onClose}
        />
      );
    case "headerFooter":
      return (
        <HeaderFooterDialog
          settings={settings}
          fields={{
            ...documentFieldValues({
              metadata: document.project.metadata,
              title_page: document.project.title_page,
            }),
            pages: props.pageCount ?? 0,
          }}
          onApply={(header, footer) =>
            onApply(
              withPageBand(withPageBand(settings, "header", header), "footer", footer),
              "Header and footer saved.",
            )
          }
          onPageNumbers={() => onOpen("pageNumbers")}
          onClose={onClose}
        />
      );
    case "targetLength":
      return (
        <TargetLengthDialog
          initial={settings.target_pages ?? null}
          pageCount={props.pageCount ?? 0}
          onApply={(pages) => {
            const { target_pages: _old, ...rest } = settings;
            onApply(
              pages === null ? rest : { ...rest, target_pages: pages },
              `Target length: ${pages ?? defaultTargetPages} pages.`,
            );
          }}
          onClose={onClose}
        />
      );
    case "margins": {
      const action = resolveElementFormat(settings, "action");
      return (
        <MarginsDialog
          margins={marginsOf(settings)}
          pageSize={settings.page_size}
          sideMargins={{
            left: action.left_indent,
            right: pageWidthInches(settings.page_size) - action.right_indent,
          }}
          onApply={(margins) =>
            onApply(
              withMargins(settings, margins),
              `Margins saved: ${linesPerPage(settings.page_size, margins)} lines per page.`,
            )
          }
          onElementSettings={() => onOpen("elementSettings")}
          onClose={onClose}
        />
      );
    }
  }
}
