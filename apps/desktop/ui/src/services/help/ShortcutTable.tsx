import type { ReactNode } from "react";
import "./helpDialogs.css";

/** A captioned two-column table of the Help dialogs: a row heading and a right-aligned value. */
export function ShortcutTable({
  caption,
  rows,
}: {
  caption: string;
  rows: readonly { label: string; value: ReactNode; muted?: boolean }[];
}) {
  return (
    <table className="shortcut-table">
      <caption>{caption}</caption>
      <tbody>
        {rows.map((row, i) =>
          row.muted ? (
            <tr key={i}>
              <td className="shortcut-table__empty" colSpan={2}>
                {row.label}
              </td>
            </tr>
          ) : (
            <tr key={i}>
              <th scope="row">{row.label}</th>
              <td>{row.value}</td>
            </tr>
          ),
        )}
      </tbody>
    </table>
  );
}
