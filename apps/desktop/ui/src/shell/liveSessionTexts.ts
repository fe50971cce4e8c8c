// Texts the application shows while a live co-writing session is running.

/** Shown to a guest whose host keeps the screenplay private. */
export const guestPrivateNotice =
  "The host keeps this screenplay private: it cannot be saved, exported or printed here, and it closes when you leave the session.";

/** Shown when a guest asks for something only the host may do. */
export const hostOnlyNotice =
  "In a live session, the host runs revisions, page locking, scene numbering and issuing.";

/** Added to the shown document name while a session runs (note the leading space). */
export const liveSessionSuffix = " (live session)";
