import { fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { describe, expect, it, vi } from "vitest";
import { DateField } from "./DateField";
import { RevisionsDialog } from "./RevisionsDialog";

describe("the Revision Colors dialog", () => {
  it("names new passes by the WGA order and saves the second as current", () => {
    const onApply = vi.fn();
    render(
      <RevisionsDialog
        initial={undefined}
        counts={() => ({ marks: 0, elements: 0 })}
        onApply={onApply}
        onClearMarks={() => {}}
        onClose={() => {}}
      />,
    );
    expect(screen.getByText("No passes yet. The first one is Blue Rev.")).toBeTruthy();
    expect(
      (screen.getByRole("checkbox", { name: /Revision Mode/ }) as HTMLInputElement).disabled,
    ).toBe(true);
    fireEvent.click(screen.getByRole("button", { name: "Add Blue Rev." }));
    fireEvent.click(screen.getByRole("button", { name: "Add Pink Rev." }));
    expect(screen.getByRole("button", { name: "Add Yellow Rev." })).toBeTruthy();

    // A two-character mark holds Save back; one emoji is a valid mark.
    const mark = screen.getByLabelText("Pink Rev. mark") as HTMLInputElement;
    fireEvent.change(mark, { target: { value: "**" } });
    expect((screen.getByRole("button", { name: "Save" }) as HTMLButtonElement).disabled).toBe(true);
    fireEvent.change(mark, { target: { value: "🔥" } });
    fireEvent.click(screen.getByRole("button", { name: "Save" }));
    const [block, removed] = onApply.mock.calls[0]!;
    expect(block.sets.map((pass: { id: number; name: string }) => [pass.id, pass.name])).toEqual([
      [1, "Blue Rev."],
      [2, "Pink Rev."],
    ]);
    expect(block.current).toBe(2);
    expect(block.sets[1].mark).toBe("🔥");
    expect(removed).toEqual([]);
  });

  it("asks before clearing every mark and names the issued passes", () => {
    const onClearMarks = vi.fn();
    render(
      <RevisionsDialog
        initial={{
          sets: [
            { id: 1, name: "Blue Rev.", color: "#2563c9", issued: "2026-03-05" },
            { id: 2, name: "Pink Rev.", color: "#cc3d7a", issued: "2026-03-09" },
          ],
        }}
        counts={() => ({ marks: 3, elements: 2 })}
        onApply={() => {}}
        onClearMarks={onClearMarks}
        onClose={() => {}}
      />,
    );
    expect(screen.getByRole("status").textContent).toBe(
      "Every pass is issued. Add Yellow Rev. to keep revising.",
    );
    fireEvent.click(screen.getByRole("tab", { name: "Advanced" }));
    fireEvent.click(screen.getByRole("button", { name: "Clear all…" }));
    const box = screen.getByRole("alertdialog", { name: "Confirm" });
    expect(box.textContent).toContain("This removes 3 marks on 2 lines from every pass");
    expect(box.textContent).toContain(
      "Blue Rev. (issued 03/05/2026), Pink Rev. (issued 03/09/2026) have already gone",
    );
    fireEvent.click(screen.getByRole("button", { name: "Remove issued marks" }));
    expect(onClearMarks).toHaveBeenCalledWith(null);
  });
});

function Field({ initial = null as string | null, onChange = (_: string | null) => {} }) {
  const [value, setValue] = useState(initial);
  return (
    <DateField
      label="Issue date"
      value={value}
      onChange={(date) => {
        setValue(date);
        onChange(date);
      }}
    />
  );
}

describe("the date field", () => {
  const input = () => screen.getByLabelText("Issue date") as HTMLInputElement;

  it("commits a typed date and keeps a four-digit year being typed", () => {
    const onChange = vi.fn();
    render(<Field onChange={onChange} />);
    fireEvent.change(input(), { target: { value: "1/5/24" } });
    expect(onChange).toHaveBeenLastCalledWith("2024-01-05");
    fireEvent.blur(input());
    expect(input().value).toBe("01/05/2024");
    for (const typed of ["01/05/20", "01/05/202", "01/05/2024"]) {
      fireEvent.change(input(), { target: { value: typed } });
    }
    expect(input().value).toBe("01/05/2024");
    expect(onChange).toHaveBeenLastCalledWith("2024-01-05");
  });

  it("refuses an impossible date and empties to none", () => {
    const onChange = vi.fn();
    render(<Field initial="2026-03-05" onChange={onChange} />);
    fireEvent.change(input(), { target: { value: "02/30/2024" } });
    expect(onChange).not.toHaveBeenCalled();
    expect(input().getAttribute("aria-invalid")).toBe("true");
    fireEvent.change(input(), { target: { value: "" } });
    expect(onChange).toHaveBeenLastCalledWith(null);
  });

  it("opens February 2024 on its Thursday with 29 days", () => {
    render(<Field initial="2024-02-10" />);
    fireEvent.click(input());
    const calendar = screen.getByRole("dialog", { name: "Issue date: calendar" });
    expect(calendar.querySelectorAll(".date-picker__empty")).toHaveLength(4);
    expect(calendar.querySelectorAll(".date-picker__day")).toHaveLength(29);
    fireEvent.click(screen.getByRole("button", { name: "02/29/2024" }));
    expect(input().value).toBe("02/29/2024");
  });
});
