/**
 * Per-address token buckets: each address may do `burst` things at once and regains
 * `perMinute` of them a minute. Buckets that are full again are forgotten, so the table holds
 * only addresses that were busy lately. Addresses are keyed by `addressKey`.
 */

import type { IncomingMessage } from "node:http";
import { isIP, isIPv6 } from "node:net";

/**
 * The key an address is counted under: an IPv4 address as it is (also when it arrives mapped
 * into IPv6), an IPv6 address by its /64, since one subscriber is usually given a whole /64 and
 * could otherwise take a fresh address for every connection.
 */
export function addressKey(address: string): string {
  const mapped = /^::ffff:(\d+\.\d+\.\d+\.\d+)$/i.exec(address);
  if (mapped) return mapped[1]!;
  if (!isIPv6(address)) return address;
  const [head = "", tail = ""] = address.toLowerCase().split("%")[0]!.split("::");
  const left = head ? head.split(":") : [];
  const right = tail ? tail.split(":") : [];
  // An embedded IPv4 tail ("::1.2.3.4") stands for two groups; only the first four matter.
  const groups = address.includes("::")
    ? [...left, ...Array<string>(Math.max(0, 8 - left.length - right.length)).fill("0"), ...right]
    : left;
  return `${groups
    .slice(0, 4)
    .map((group) => Number.parseInt(group, 16).toString(16))
    .join(":")}::/64`;
}

/**
 * The address a request comes from: the connection's own, or, when that is one of
 * `trustedProxies` (the load balancer), the last address the proxy added to X-Forwarded-For.
 */
export function clientAddress(request: IncomingMessage, trustedProxies: readonly string[]): string {
  const own = request.socket.remoteAddress ?? "";
  if (!isTrustedProxy(own, trustedProxies)) return own;
  const header = request.headers["x-forwarded-for"];
  const last = (Array.isArray(header) ? header.join(",") : (header ?? "")).split(",").pop()?.trim();
  return last && isIP(last) ? last : own;
}

/** Whether `address` is one of `trustedProxies`, IPv4 also when it arrives mapped into IPv6. */
export function isTrustedProxy(address: string, trustedProxies: readonly string[]): boolean {
  const plain = (text: string) => text.replace(/^::ffff:(?=\d+\.\d+\.\d+\.\d+$)/i, "");
  return trustedProxies.some((proxy) => plain(proxy) === plain(address));
}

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
