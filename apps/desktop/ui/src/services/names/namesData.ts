/**
 * The two name lists of the Names Database: reading the bundled files (gzip or plain UTF-8),
 * parsing their rows, and loading both once per run on the dialog's first opening.
 */

/** One row of the first-name list. */
export interface FirstNameEntry {
  name: string;
  /** 1-based row number, most given first. */
  rank: number;
  /** Percentage of the babies given the name who were girls, 0 to 100. */
  girls: number;
  /** First year of the decade the name was given most: 1880 … 2020. */
  peak: number;
  /** Bit i: among the 1,000 names most given in the decade 1880 + 10 × i. */
  decades: number;
}

/** One row of the surname list. */
export interface SurnameEntry {
  name: string;
  rank: number;
}

/** Both lists. */
export interface NameLists {
  firstNames: FirstNameEntry[];
  surnames: SurnameEntry[];
}

/** The first year of the first decade; bit i of `decades` is the decade 1880 + 10 × i. */
export const firstDecade = 1880;

/** The decades offered: 1880 to 2020. */
export const decades: readonly number[] = Array.from(
  { length: 15 },
  (_, i) => firstDecade + i * 10,
);

/** Gunzips `bytes` when they start with the gzip magic, and reads the result as UTF-8. */
export async function decodeNamesData(bytes: Uint8Array): Promise<string> {
  if (bytes.length >= 2 && bytes[0] === 0x1f && bytes[1] === 0x8b) {
    const stream = new Response(bytes as BodyInit).body!.pipeThrough(
      new DecompressionStream("gzip"),
    );
    return new TextDecoder().decode(await new Response(stream).arrayBuffer());
  }
  return new TextDecoder().decode(bytes);
}

/** `field` as a number, 0 when missing or not a number; white space around it is allowed. */
function numberField(field: string | undefined): number {
  if (field === undefined || field.trim() === "") return 0;
  const value = Number(field);
  return Number.isFinite(value) ? value : 0;
}

/** The first-name rows of `text`; lines without a name are skipped. */
export function parseFirstNames(text: string): FirstNameEntry[] {
  const entries: FirstNameEntry[] = [];
  for (const line of text.split("\n")) {
    if (line === "") continue;
    const [name = "", girls, peak, decadeBits] = line.split("\t");
    if (name === "") continue;
    entries.push({
      name,
      rank: entries.length + 1,
      girls: numberField(girls),
      peak: firstDecade + 10 * numberField(peak),
      decades: numberField(decadeBits),
    });
  }
  return entries;
}

/** The surname rows of `text`, one per non-blank line. */
export function parseSurnames(text: string): SurnameEntry[] {
  const entries: SurnameEntry[] = [];
  for (const line of text.split("\n")) {
    const name = line.trim();
    if (name !== "") entries.push({ name, rank: entries.length + 1 });
  }
  return entries;
}

/** Fetches the bytes at `url`; the seam tests replace. */
type FetchBytes = (url: string) => Promise<Uint8Array>;

const fetchBytes: FetchBytes = async (url) => {
  const answer = await fetch(url);
  if (!answer.ok) throw new Error(`could not read the names data (${answer.status})`);
  return new Uint8Array(await answer.arrayBuffer());
};

let shared: Promise<NameLists> | null = null;

/**
 * Both lists, fetched and parsed on the first call and shared by every later one (the work in
 * progress too). A failure is forgotten, so that the next opening of the dialog tries again.
 */
export function loadNames(fetchFile: FetchBytes = fetchBytes): Promise<NameLists> {
  if (!shared) {
    const loading = readBoth(fetchFile);
    shared = loading;
    loading.catch(() => {
      if (shared === loading) shared = null;
    });
  }
  return shared;
}

async function readBoth(fetchFile: FetchBytes): Promise<NameLists> {
  const [{ firstNamesUrl }, { surnamesUrl }] = await Promise.all([
    import("./firstNamesAddress"),
    import("./surnamesAddress"),
  ]);
  const [first, last] = await Promise.all([
    fetchFile(firstNamesUrl).then(decodeNamesData),
    fetchFile(surnamesUrl).then(decodeNamesData),
  ]);
  return { firstNames: parseFirstNames(first), surnames: parseSurnames(last) };
}
