/**
 * Candidate base forms of an inflected English word, tried in order when a thesaurus has no
 * entry for the word itself: "studies" → "study", "happier" → "happy", "running" → "run".
 */

/** The candidates for `word` (already lower-cased), most likely first, without repeats. */
export function englishBaseForms(word: string): string[] {
  const candidates: string[] = [];
  const add = (candidate: string) => {
    if (candidate.length >= 2 && candidate !== word && !candidates.includes(candidate)) {
      candidates.push(candidate);
    }
  };
  const stem = (ending: string) => word.slice(0, word.length - ending.length);

  if (word.endsWith("'s")) add(stem("'s"));
  else if (word.endsWith("'")) add(stem("'"));

  if (word.endsWith("ies")) add(`${stem("ies")}y`);
  if (word.endsWith("ied")) add(`${stem("ied")}y`);
  if (word.endsWith("es")) add(stem("es"));
  if (word.endsWith("s") && !word.endsWith("ss")) add(stem("s"));

  for (const ending of ["ing", "ed", "er", "est"]) {
    if (!word.endsWith(ending)) continue;
    const root = stem(ending);
    add(root);
    add(`${root}e`);
    if (root.length > 2 && root.at(-1) === root.at(-2)) add(root.slice(0, -1));
    if (root.endsWith("i")) add(`${root.slice(0, -1)}y`);
  }

  if (word.endsWith("ly")) add(stem("ly"));
  if (word.endsWith("ily")) add(`${stem("ily")}y`);
  return candidates;
}
