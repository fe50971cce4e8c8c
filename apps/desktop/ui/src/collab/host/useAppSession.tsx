// Mounts the live session in the App: made once with the App and torn down with it; hands the
// ribbon, home screen, status bar, title bar and the planning views what they show of it.

import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { presenceByItem, type RemoteMark } from "../presence";
import { safeColor } from "../../model/presenceIdentity";
import { CollabStatusChip } from "../ui/CollabNotices";
import { PresenceBar, RemoteSelectionMarks } from "../ui/PresenceMarks";
import { useSessionSnapshot } from "../ui/remoteColor";
import type { CardOthers } from "../../planning/indexCards/IndexCard";
import type { AppState } from "../../app/appState";
import { appSettings } from "../../app/appSettings";
import {
  createAppSession,
  hostOnlyNotice,
  isCollaborating,
  type AppSession,
  type AppSessionDeps,
} from "./appSession";
import { CollabHost } from "./CollabHost";

export interface AppCollaboration {
  appSession: AppSession;
  collaborating: boolean;
  /** The host-only notice while this window is a guest, else null. */
  hostOnly: string | null;
  /** The status bar's chip, the title bar's presence list, and the session's dialogs. */
  chip: ReactNode;
  presence: ReactNode;
  host: ReactNode;
  /** Other writers' selected beats; the Beat Board view reports its own selection. */
  boardMarks: ReadonlyMap<string, readonly RemoteMark[]>;
  /** Other writers' selected index cards: the ring and the tags of each. */
  cardMarks: ReadonlyMap<string, CardOthers>;
  /** The Beat Board's or the index cards' selection, as the writer's presence. */
  onFocus: (ids: readonly string[]) => void;
}

export function useAppSession(
  deps: Omit<AppSessionDeps, "settings">,
  state: AppState,
  view: string,
): AppCollaboration {
  const [appSession] = useState(() => createAppSession({ ...deps, settings: appSettings }));
  useEffect(() => () => appSession.dispose(), [appSession]);
  const { session } = appSession;
  const snapshot = useSessionSnapshot(session);
  const [focus, setFocus] = useState<{ view: string; ids: readonly string[] }>({
    view,
    ids: [],
  });
  const shownView = state.screen === "home" ? "home" : view;
  const ids = focus.view === shownView ? focus.ids : noIds;
  const boardMarks = useMemo(() => presenceByItem(snapshot, "beatBoard"), [snapshot]);
  const cardMarks = useMemo(() => cardOthers(presenceByItem(snapshot, "indexCards")), [snapshot]);
  // A selection report belongs to the view shown when it arrives.
  const viewNow = useRef(shownView);
  viewNow.current = shownView;
  const onFocus = useCallback(
    (next: readonly string[]) => setFocus({ view: viewNow.current, ids: next }),
    [],
  );
  const open = () => deps.store.set({ openDialog: "collaborate" });
  return {
    appSession,
    collaborating: isCollaborating(snapshot),
    hostOnly: isCollaborating(snapshot) && snapshot.self?.host !== true ? hostOnlyNotice : null,
    chip: <CollabStatusChip session={session} onOpen={open} />,
    presence: isCollaborating(snapshot) ? <PresenceBar session={session} view={shownView} /> : null,
    host: (
      <CollabHost
        appSession={appSession}
        store={deps.store}
        state={state}
        view={shownView}
        focus={ids}
      />
    ),
    boardMarks,
    cardMarks,
    onFocus,
  };
}

/** Each card's tags, ringed in the first collaborator's colour. */
export function cardOthers(
  byItem: ReadonlyMap<string, readonly RemoteMark[]>,
): ReadonlyMap<string, CardOthers> {
  const cards = new Map<string, CardOthers>();
  for (const [id, marks] of byItem)
    cards.set(id, {
      ring: safeColor(marks[0]!.color),
      marks: <RemoteSelectionMarks marks={marks} />,
    });
  return cards;
}

const noIds: readonly string[] = [];
