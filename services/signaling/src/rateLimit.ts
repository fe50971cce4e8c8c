/**
 * Per-address token buckets: each address may do `burst` things at once and regains
 * `perMinute` of them a minute. Buckets that are full again are forgotten, so the table holds
 * only addresses that were busy lately.
 */

export interface RateLimit {
  perMinute: number;
  burst: number;
}

export class AddressLimiter {
  private readonly buckets = new Map<string, { tokens: number; at: number }>();

  constructor(
    private readonly limit: RateLimit,
    private readonly clock: () => number,
  ) {}

  /** Takes one token for `address`; false when it has none left. */
  take(address: string): boolean {
    const now = this.clock();
    const bucket = this.buckets.get(address) ?? {
      tokens: this.limit.burst,
      at: now,
    };
    bucket.tokens = Math.min(
      this.limit.burst,
      bucket.tokens + ((now - bucket.at) * this.limit.perMinute) / 60_000,
    );
    bucket.at = now;
    if (bucket.tokens < 1) {
      this.buckets.set(address, bucket);
      return false;
    }
    bucket.tokens -= 1;
    this.buckets.set(address, bucket);
    return true;
  }

  /** Forgets the addresses whose buckets have refilled. */
  sweep(): void {
    const now = this.clock();
    for (const [address, bucket] of this.buckets) {
      const refilled = bucket.tokens + ((now - bucket.at) * this.limit.perMinute) / 60_000;
      if (refilled >= this.limit.burst) this.buckets.delete(address);
    }
  }
}
