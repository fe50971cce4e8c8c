// The New Project dialog: a title, a check of the folder name it gives (120 ms after typing
// pauses), and Create Project once the check for exactly this title found a free folder name.
// Enter pressed before that check has answered asks at once and creates when the name is free.

import { useEffect, useState, type FormEvent, type KeyboardEvent } from "react";
import { Dialog } from "../kit/Dialog";
import { DialogActions } from "../kit/DialogActions";
import { friendlyFolderPath } from "./libraryPaths";
import type { ProjectNameCheck } from "./libraryRecords";

/** How long the title must stay unchanged before its folder name is checked. */
const nameCheckDelay = 120;

/** Props of `NewProjectDialog`. */
interface NewProjectDialogProps {
  projectsDir: string;
  checkName: (title: string) => Promise<ProjectNameCheck>;
  onCreate: (title: string) => Promise<unknown>;
  onClose: () => void;
}

const errorText = (reason: unknown) => (typeof reason === "string" ? reason : String(reason));

/** The New Project dialog. */
export function NewProjectDialog({
  projectsDir,
  checkName,
  onCreate,
  onClose,
}: NewProjectDialogProps) {
  const [title, setTitle] = useState("");
  /** The last reply received, with the title it was asked for. */
  const [checked, setChecked] = useState<{ title: string; reply: ProjectNameCheck } | null>(null);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const trimmed = title.trim();

  useEffect(() => {
    if (trimmed === "") return;
    let live = true;
    const timer = setTimeout(() => {
      checkName(trimmed).then(
        (reply) => {
          if (live) setChecked({ title: trimmed, reply });
        },
        () => {},
      );
    }, nameCheckDelay);
    return () => {
      live = false;
      clearTimeout(timer);
    };
  }, [trimmed, checkName]);

  const current = checked && checked.title === trimmed ? checked.reply : null;
  const usable = current !== null && current.folderName !== "" && !current.exists;
  const canCreate = trimmed !== "" && usable && !busy;
  const shown = trimmed === "" ? null : (checked?.reply ?? null);

  const create = (name: string) => {
    setBusy(true);
    setError(null);
    onCreate(name).catch((reason: unknown) => {
      setError(errorText(reason));
      setBusy(false);
    });
  };

  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (canCreate) create(trimmed);
  };

  // Enter while the check of this title is still to come: check now, then create if free.
  const enterBeforeCheck = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key !== "Enter" || trimmed === "" || current !== null || busy) return;
    event.preventDefault();
    const name = trimmed;
    setBusy(true);
    checkName(name).then(
      (reply) => {
        setChecked({ title: name, reply });
        if (reply.folderName !== "" && !reply.exists) create(name);
        else setBusy(false);
      },
      (reason: unknown) => {
        setError(errorText(reason));
        setBusy(false);
      },
    );
  };

  let hint;
  if (shown === null) {
    hint = <>A folder for the project is made in {friendlyFolderPath(projectsDir)}.</>;
  } else if (shown.folderName === "") {
    hint = (
      <span className="new-project__problem">
        Use some letters or numbers: a folder name cannot be made from this title.
      </span>
    );
  } else if (shown.exists) {
    const suggestion = shown.suggestion;
    hint = (
      <span className="new-project__problem">
        A project folder named <strong>{shown.folderName}</strong> already exists.
        {suggestion !== null && (
          <>
            {" "}
            <button
              type="button"
              className="settings-link"
              onClick={() => {
                setTitle(suggestion);
                setError(null);
              }}
            >
              Use “{suggestion}”
            </button>
          </>
        )}
      </span>
    );
  } else {
    hint = (
      <>
        Creates <strong>{friendlyFolderPath(shown.folder)}</strong>
        {shown.folderName !== (checked?.title ?? "") &&
          " (characters that cannot be used in folder names are left out)"}
        , with a first screenplay inside, ready to write.
      </>
    );
  }

  const invalid = current !== null && (current.folderName === "" || current.exists);
  return (
    <Dialog title="New Project" onClose={onClose} className="new-project-dialog">
      <form className="new-project" onSubmit={submit}>
        <label className="new-project__label" htmlFor="new-project-title">
          Project title
        </label>
        <input
          id="new-project-title"
          className="new-project__input"
          value={title}
          placeholder="Metropolis"
          maxLength={200}
          autoComplete="off"
          spellCheck={false}
          autoFocus
          required
          aria-invalid={invalid}
          aria-describedby="new-project-hint"
          onKeyDown={enterBeforeCheck}
          onChange={(event) => {
            setTitle(event.target.value);
            setError(null);
          }}
        />
        <p id="new-project-hint" className="new-project__hint" aria-live="polite">
          {hint}
        </p>
        {error !== null && (
          <p className="new-project__error" role="alert">
            {error}
          </p>
        )}
        <DialogActions
          cancel={{ onClick: onClose }}
          primary={{
            label: busy ? "Creating…" : "Create Project",
            submit: true,
            disabled: !canCreate,
          }}
        />
      </form>
    </Dialog>
  );
}
