/**
 * Whether a text mentions a speaker: the speaker's key stands in it as a whole word, ignoring
 * case. A prediction asks this of every known speaker, so the words of the text are gathered
 * once, and a key with a word that is not among them is ruled out without searching the text.
 */

/** The whole-word patterns of the keys seen lately. */
const patterns = new Map<string, RegExp>();

function patternOf(key: string): RegExp {
  let pattern = patterns.get(key);
  if (!pattern) {
    if (patterns.size >= 1000) patterns.clear();
    const escaped = key.replace(/[.*+?^${}()|[\]\\/]/g, "\\$&");
    pattern = new RegExp(`(?<![\\p{L}\\p{N}])${escaped}(?![\\p{L}\\p{N}])`, "iu");
    patterns.set(key, pattern);
  }
  return pattern;
}

/** Runs of letters and digits: the words a whole-word match begins and ends on. */
const words = /[\p{L}\p{N}]+/gu;

const ascii = /^[\u0000-\u007f]*$/;

/**
 * A word of the text as the index compares it. Ignoring case reads only two letters outside
 * ASCII as ASCII ones (the long s and the Kelvin sign); with those replaced, a word that matches
 * an ASCII word ignoring case has the same lower case.
 */
function wordKey(word: string): string {
  return word.replaceAll("\u017f", "s").replaceAll("\u212a", "k").toLowerCase();
}

/** The test of `text` for mentions of a speaker key. */
export function mentionsIn(text: string): (key: string) => boolean {
  let known: Set<string> | null = null;
  return (key) => {
    // Every word of an ASCII key stands in a matching text as a word of its own; keys with other
    // characters are left to the search, where case folding has more to say.
    if (ascii.test(key)) {
      known ??= new Set(Array.from(text.matchAll(words), ([word]) => wordKey(word)));
      for (const [word] of key.matchAll(words)) if (!known.has(word.toLowerCase())) return false;
    }
    return patternOf(key).test(text);
  };
}
