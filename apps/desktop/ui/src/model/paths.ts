// File names and paths as the user interface shows and compares them. Paths arrive from the
// native side (Linux: "/" separated, case-sensitive) and from documents and library entries
// written on Windows ("C:\..." or "\\server\..."), which compare without regard to letter case.
// A path counts as Windows-style when it starts with a drive letter or holds a backslash, and
// only such paths are compared case-blind: on Linux "/home/a/Pilot.brevane" and
// "/home/a/pilot.brevane" are two different files.

import { untitledScreenplayName } from "./document";

/** The extension of screenplay files, without its point. */
const documentExtension = "brevane";

/** The last segment of `path`, split at "/" and "\"; "Untitled Screenplay" for null or "". */
export function documentFileName(path: string | null | undefined): string {
  if (!path) return untitledScreenplayName;
  return path.split(/[\\/]/).pop() ?? "";
}

/** `path` unchanged when it ends with "." + `extension` in any letter case, else with it added. */
export function withExtension(path: string, extension: string): string {
  const suffix = "." + extension;
  return path.toLowerCase().endsWith(suffix.toLowerCase()) ? path : path + suffix;
}

/** `path` with ".brevane" added unless it already ends with it in any letter case. */
export function withDocumentExtension(path: string): string {
  return withExtension(path, documentExtension);
}

/** `name` without a final ".brevane" in any letter case. */
export function stripDocumentExtension(name: string): string {
  return name.replace(/\.brevane$/i, "");
}

/**
 * The base name of exported files: the file name of `path` without ".brevane" when there is a
 * path, else the trimmed title, else "Untitled Screenplay".
 */
export function exportBaseName(path: string | null | undefined, title: string): string {
  if (path) return stripDocumentExtension(documentFileName(path));
  return title.trim() || untitledScreenplayName;
}

/** True when `path` is written the Windows way: a drive letter first, or any backslash. */
function isWindowsStylePath(path: string): boolean {
  return /^[A-Za-z]:/.test(path) || path.includes("\\");
}

/**
 * The form in which paths are compared: "\" turned into "/", trailing "/" removed, and for
 * Windows-style paths lower case. POSIX paths keep their case.
 */
export function pathKey(path: string): string {
  const slashed = path.replaceAll("\\", "/").replace(/\/+$/, "");
  return isWindowsStylePath(path) ? slashed.toLowerCase() : slashed;
}

/**
 * The components `isSamePath` compares: a leading "\\?\", "\\" (a server share), root
 * separator or drive letter (in lower case) as a token of its own kind, then the names between
 * separators ("/" and "\" alike), leaving out empty names and ".". ".." stays a name.
 */
function pathComponents(path: string): string[] {
  const parts: string[] = [];
  let rest = path;
  if (/^[\\/]{2}\?[\\/]/.test(rest)) {
    parts.push("\u0001verbatim");
    rest = rest.slice(4);
  } else if (/^[\\/]{2}/.test(rest)) {
    parts.push("\u0001share");
    rest = rest.slice(2);
  } else if (/^[\\/]/.test(rest)) {
    parts.push("\u0001root");
    rest = rest.slice(1);
  } else if (/^[A-Za-z]:/.test(rest)) {
    parts.push("\u0002" + rest.charAt(0).toLowerCase());
    rest = rest.slice(2);
    if (/^[\\/]/.test(rest)) {
      parts.push("\u0001root");
      rest = rest.slice(1);
    }
  }
  for (const part of rest.split(/[\\/]/)) if (part !== "" && part !== ".") parts.push(part);
  return parts;
}

/**
 * True when `a` and `b` name the same file or folder: the same components, compared exactly, or
 * in any letter case when both are Windows-style. The native side's `same_path` holds the same
 * rule (tests/fixtures/shared/model/same_paths.json).
 */
export function isSamePath(a: string, b: string): boolean {
  const first = pathComponents(a);
  const second = pathComponents(b);
  if (first.length !== second.length) return false;
  const fold = isWindowsStylePath(a) && isWindowsStylePath(b);
  return first.every((part, index) => {
    const other = second[index] ?? "";
    return part === other || (fold && part.toLowerCase() === other.toLowerCase());
  });
}

/**
 * The folder that holds `path`: everything before its last "/" or "\" (the root itself for a
 * file at the root, "C:\" for one on a drive's root); null when `path` names no folder.
 */
export function parentFolder(path: string): string | null {
  const cut = Math.max(path.lastIndexOf("/"), path.lastIndexOf("\\"));
  if (cut < 0) return null;
  const folder = path.slice(0, cut);
  return folder === "" || /^[A-Za-z]:$/.test(folder) ? path.slice(0, cut + 1) : folder;
}

/**
 * `folder` and `name` joined with the folder's own separator ("\" when it holds one, else "/"),
 * adding none when the folder already ends with a separator.
 */
export function joinPath(folder: string, name: string): string {
  if (folder === "" || /[\\/]$/.test(folder)) return folder + name;
  return folder + (folder.includes("\\") ? "\\" : "/") + name;
}

/**
 * Where `path` lies after the folder `base` was moved to `replacement`: `replacement` itself when
 * `path` is `base`, `replacement` joined with the rest of `path` when `path` lies below `base`,
 * else null.
 *
 * The rest is cut from `path` after as many separators as `base` has segments, not at `base`'s
 * length, so that a base written with a trailing separator, or the root "/", still cuts at the
 * right place.
 */
export function rebasePath(path: string, base: string, replacement: string): string | null {
  if (isSamePath(path, base)) return replacement;
  const baseKey = pathKey(base);
  if (!pathKey(path).startsWith(baseKey + "/")) return null;
  const rest = afterSeparators(path, baseKey.split("/").length);
  return joinPath(replacement, rest);
}

// The text of `path` after its `count`-th separator ("/" or "\").
function afterSeparators(path: string, count: number): string {
  let seen = 0;
  for (let index = 0; index < path.length; index += 1) {
    const char = path[index];
    if (char === "/" || char === "\\") {
      seen += 1;
      if (seen === count) return path.slice(index + 1);
    }
  }
  return "";
}
