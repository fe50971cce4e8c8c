/** The colour and name a collaborator shows to the others. */

/** The eight collaborator colours, in the order they are handed out. */
export const presenceColors = [
  "#2563eb",
  "#d6409f",
  "#2f9e44",
  "#e8590c",
  "#7c3aed",
  "#0b8a8a",
  "#c92a2a",
  "#a07a00",
] as const;

const hexColor = /^#[0-9a-f]{6}$/i;

/**
 * The wanted colour when it is a valid one nobody uses (compared case-blind), else the first
 * free collaborator colour, else one picked round-robin by how many are taken.
 */
export function pickPresenceColor(wanted: string, taken: readonly string[]): string {
  const used = new Set(taken.map((color) => color.toLowerCase()));
  if (hexColor.test(wanted) && !used.has(wanted.toLowerCase())) return wanted;
  const free = presenceColors.find((color) => !used.has(color));
  return free ?? presenceColors[taken.length % presenceColors.length]!;
}

/** `color` when it is "#rrggbb", else the first collaborator colour: the only form drawn. */
export function safeColor(color: string): string {
  return hexColor.test(color) ? color : presenceColors[0];
}

/** The longest display name, in UTF-16 code units. */
export const displayNameLength = 40;

/**
 * White space folded to single spaces, trimmed, cut to 40 units; nothing left is "Writer". The
 * cut never splits a surrogate pair nor leaves a space at the end, so a name that went through
 * once comes out of it again unchanged, which is how the others check it.
 */
export function normalizeDisplayName(name: string): string {
  let tidy = name.replace(/\s+/g, " ").trim();
  if (tidy.length > displayNameLength) {
    const last = tidy.charCodeAt(displayNameLength - 1);
    const splitsPair = last >= 0xd800 && last <= 0xdbff;
    tidy = tidy.slice(0, splitsPair ? displayNameLength - 1 : displayNameLength).trimEnd();
  }
  return tidy === "" ? "Writer" : tidy;
}
