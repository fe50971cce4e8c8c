/**
 * The header or footer band drawn on the script sheet: the first page's header above the script
 * and the last page's footer below it.
 */

import { bandSlots, type BandSlotTexts } from "../../model/pageBands";

/** Props of `SheetPageBand`. */
interface SheetPageBandProps {
  text?: BandSlotTexts | null;
  place: "header" | "footer";
}

/** The band, or nothing when it is missing or all its slots are empty. */
export function SheetPageBand({ text, place }: SheetPageBandProps) {
  if (!text || bandSlots.every((slot) => !text[slot])) return null;
  return (
    <div className={`bv-page-band bv-page-band--${place} bv-page-band--sheet`} aria-hidden="true">
      {bandSlots.map((slot) =>
        text[slot] ? (
          <span key={slot} className={`bv-page-band__${slot}`}>
            {text[slot]}
          </span>
        ) : null,
      )}
    </div>
  );
}
