import { render } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { SheetPageBand } from "./SheetPageBand";

describe("SheetPageBand", () => {
  it("draws the non-empty slots, and nothing for an empty band", () => {
    const { container, rerender } = render(
      <SheetPageBand place="header" text={{ left: "", center: "", right: "" }} />,
    );
    expect(container.innerHTML).toBe("");
    rerender(<SheetPageBand place="footer" text={{ left: "", center: "", right: "12." }} />);
    expect(container.innerHTML).toBe(
      '<div class="bv-page-band bv-page-band--footer bv-page-band--sheet" aria-hidden="true"><span class="bv-page-band__right">12.</span></div>',
    );
  });
});
