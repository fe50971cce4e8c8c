// A focused name field for renaming in place: Enter or leaving it commits, Escape cancels.

import { useEffect, useRef } from "react";

/** Props of `InlineRenameInput`. */
interface InlineRenameInputProps {
  initial: string;
  label: string;
  onCommit: (text: string) => void;
  onCancel: () => void;
}

/** A focused name field: Enter or leaving it commits, Escape cancels. */
export function InlineRenameInput({ initial, label, onCommit, onCancel }: InlineRenameInputProps) {
  const ref = useRef<HTMLInputElement>(null);
  const done = useRef(false);
  useEffect(() => {
    ref.current?.focus();
    ref.current?.select();
  }, []);
  const finish = (commit: boolean) => {
    if (done.current) return;
    done.current = true;
    if (commit) onCommit(ref.current?.value ?? "");
    else onCancel();
  };
  return (
    <input
      ref={ref}
      type="text"
      className="inline-rename-input"
      aria-label={label}
      defaultValue={initial}
      onPointerDown={(event) => event.stopPropagation()}
      onBlur={() => finish(true)}
      onKeyDown={(event) => {
        event.stopPropagation();
        if (event.key === "Enter") finish(true);
        else if (event.key === "Escape") finish(false);
      }}
    />
  );
}
