/** Which signaling endpoints a build accepts. */

const secureEndpoint = /^wss:\/\/[A-Za-z0-9.-]+(:[0-9]{1,5})?$/;
const loopbackEndpoint = /^ws:\/\/127\.0\.0\.1:[0-9]{1,5}$/;

/**
 * `value` when it may be the endpoint: a "wss://" origin, or in a test build a plain
 * "ws://127.0.0.1:PORT". Anything else throws, which stops the build.
 */
export function checkSignalingEndpoint(value: string, testBuild: boolean): string {
  if (secureEndpoint.test(value) || (testBuild && loopbackEndpoint.test(value))) return value;
  throw new Error(
    `signaling endpoint ${JSON.stringify(value)} must be wss://HOST[:PORT]` +
      (testBuild ? " or ws://127.0.0.1:PORT" : " (ws://127.0.0.1:PORT only in test builds)"),
  );
}
