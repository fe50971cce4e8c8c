// The row under the ribbon while Revision Mode writes into an open pass: the pass and when it
// started, which revisions are shown, and the ways to issue, change passes or leave.

import { useRef, type CSSProperties } from "react";
import { usePointerFocusReturn } from "../../kit/pointerFocus";
import { workSurface } from "../workspace/workSurface";
import { formatDisplayDate } from "../../model/dates";
import { withEllipsis } from "../../model/sentences";
import type { RevisionSet } from "../../model/settings";
import { RevisionsShownSelect } from "./RibbonComposites";
import type { RibbonProps } from "./ribbonModel";

/** Props of `RevisionBanner`: the pass written into and the ribbon's revision properties. */
interface RevisionBannerProps extends Pick<
  RibbonProps,
  | "revisionShown"
  | "revisionShownPass"
  | "revisionPasses"
  | "hostOnly"
  | "onShowRevisions"
  | "onIssueRevision"
  | "onRevisionColors"
  | "onToggleRevisionMode"
> {
  pass: RevisionSet;
}

/** The revision banner. */
export function RevisionBanner(p: RevisionBannerProps) {
  const { pass, hostOnly } = p;
  const banner = useRef<HTMLDivElement>(null);
  usePointerFocusReturn(banner, workSurface);
  const button = (label: string, onClick: () => void) => (
    <button
      type="button"
      className="revision-banner__button"
      disabled={hostOnly !== null}
      title={hostOnly ?? undefined}
      onClick={onClick}
    >
      {label}
    </button>
  );
  return (
    <div
      ref={banner}
      className="revision-banner"
      role="status"
      style={{ "--revision-color": pass.color } as CSSProperties}
    >
      <span className="revision-banner__badge">Revision Mode</span>
      <span className="revision-banner__text">
        Writing <b>{pass.name}</b>
        {pass.started ? ` · started ${formatDisplayDate(pass.started)}` : ""}
      </span>
      <span className="revision-banner__spacer" />
      <RevisionsShownSelect {...p} />
      {button(withEllipsis(`Issue ${pass.name}`), p.onIssueRevision)}
      {button("Revision Colors", p.onRevisionColors)}
      {button("Leave Revision Mode", p.onToggleRevisionMode)}
    </div>
  );
}
