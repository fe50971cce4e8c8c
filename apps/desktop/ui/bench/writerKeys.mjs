// The keys the soak benchmarks type, as a writer types them: words of the script itself, a slip
// taken back now and then, sentences ending with a full stop and every other one with Enter.

/** The words of the script's action and dialogue, lower-cased. */
export function vocabulary(document) {
  const words = new Set();
  for (const element of document.project.elements) {
    if (element.type !== "action" && element.type !== "dialogue") continue;
    for (const word of element.text.toLowerCase().match(/[a-z]+/g) ?? []) words.add(word);
  }
  return [...words];
}

/**
 * `total` keys from a fixed seed: "\n" is Enter, "\b" Backspace, every other key a character.
 * The generator's product overflows a double, so it runs in BigInt.
 */
export function writerKeys(words, total) {
  let seed = 70n;
  const next = (n) => {
    seed = (seed * 1103515245n + 12345n) % 2147483648n;
    return Number(seed % BigInt(n));
  };
  const keys = [];
  let inSentence = 0;
  while (keys.length < total) {
    for (const letter of words[next(words.length)]) {
      if (next(30) === 0) keys.push(String.fromCharCode(97 + next(26)), "\b");
      keys.push(letter);
    }
    inSentence += 1;
    if (inSentence >= 6 + next(9)) {
      keys.push(".", next(2) === 0 ? "\n" : " ");
      inSentence = 0;
    } else {
      keys.push(" ");
    }
  }
  return keys.slice(0, total);
}
