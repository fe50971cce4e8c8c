/**
 * mulberry32: a small number generator that gives the same sequence for the same seed, so that
 * the randomised tests make the same inputs on every run and a failure can be replayed.
 */
export function seededRandom(seed: number) {
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  /** A whole number from 0 up to `n`, `n` excluded. */
  const below = (n: number) => Math.floor(next() * n);
  return {
    next,
    below,
    /** True with the probability `p`. */
    chance: (p: number) => next() < p,
    pick: <T>(list: readonly T[]): T => list[below(list.length)]!,
  };
}

export type Random = ReturnType<typeof seededRandom>;
