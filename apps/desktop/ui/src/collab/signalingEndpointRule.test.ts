import { describe, expect, it } from "vitest";
import { checkSignalingEndpoint } from "./signalingEndpointRule";

describe("signaling endpoint setting", () => {
  it.each([
    ["wss://signal.brevane.app", false, true],
    ["wss://signal.example:8443", false, true],
    ["ws://127.0.0.1:8787", true, true],
    ["ws://127.0.0.1:8787", false, false],
    ["ws://signal.example", true, false],
    ["wss://signal.example/v1", false, false],
    ["wss://signal.example; script-src *", false, false],
  ])("%s (test build %s) is accepted: %s", (value, testBuild, accepted) => {
    const check = () => checkSignalingEndpoint(value, testBuild);
    if (accepted) expect(check()).toBe(value);
    else expect(check).toThrow(/signaling endpoint/);
  });
});
