// "Pages are locked": what locked pages do, shown after the writer locks them until the writer
// asks not to see it again. The choice is kept in local storage.

import { useState } from "react";
import { Dialog } from "../../kit/Dialog";
import { DialogActions } from "../../kit/DialogActions";
import "../../styles/revisions.css";

const hiddenKey = "brevane.page-lock-guide-hidden";

/** True only when the stored value is exactly "true"; a storage failure reads as shown. */
export function isPageLockGuideHidden(): boolean {
  try {
    return globalThis.localStorage?.getItem(hiddenKey) === "true";
  } catch {
    return false;
  }
}

interface PageLockGuideDialogProps {
  onClose: () => void;
}

export function PageLockGuideDialog({ onClose }: PageLockGuideDialogProps) {
  const [hide, setHide] = useState(false);
  const close = () => {
    if (hide) {
      try {
        globalThis.localStorage?.setItem(hiddenKey, "true");
      } catch {
        // The guide then shows again next time; nothing else depends on the flag.
      }
    }
    onClose();
  };
  return (
    <Dialog title="Pages are locked" className="page-lock-guide" onClose={close}>
      <p className="page-lock-guide__lead">
        Every page keeps its number and where it starts, so revised pages replace the old ones page
        for page.
      </p>
      <ul className="page-lock-guide__rules">
        <li>
          Text you add flows onto <strong>A pages</strong>: 24, 24A, 24B, then 25 as before.
        </li>
        <li>Text you remove leaves a shorter page; later pages do not move up.</li>
        <li>
          When all of a page&apos;s text is gone, its number joins the page before:{" "}
          <strong>24-25</strong>.
        </li>
        <li>Production → Unlock Pages numbers the pages 1, 2, 3 … again.</li>
      </ul>
      <label className="page-lock-guide__hide">
        <input type="checkbox" checked={hide} onChange={(event) => setHide(event.target.checked)} />{" "}
        Don&apos;t show this again
      </label>
      <DialogActions primary={{ label: "OK", onClick: close }} />
    </Dialog>
  );
}
