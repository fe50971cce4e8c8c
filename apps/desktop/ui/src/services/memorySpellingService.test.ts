import { describe, expect, it } from "vitest";
import { MemorySpellingService } from "./memorySpellingService";

describe("the in-memory spelling service", () => {
  it("knows a word only after its batch, and accepts ignored and added words", () => {
    const service = new MemorySpellingService(["don't"]);
    let notified = 0;
    const unsubscribe = service.subscribe(() => (notified += 1));
    expect(service.isMisspelled("wrold")).toBeUndefined();
    service.request(["wrold", "Don\u2019t", "wrold"]);
    expect(service.flush()).toBe(true);
    expect(service.flush()).toBe(false);
    expect([service.isMisspelled("WROLD"), service.isMisspelled("don\u2019t")]).toEqual([
      true,
      false,
    ]);
    service.ignore("wrold");
    service.addToDictionary("zorg");
    expect([service.isMisspelled("wrold"), service.isMisspelled("Zorg")]).toEqual([false, false]);
    expect(notified).toBe(3);
    unsubscribe();
    service.ignore("x");
    expect(notified).toBe(3);
  });
});
