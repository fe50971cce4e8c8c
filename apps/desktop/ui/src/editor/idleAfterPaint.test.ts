import { afterEach, describe, expect, it, vi } from "vitest";
import { idleAfterPaint } from "./idleAfterPaint";

function setHidden(hidden: boolean) {
  Object.defineProperty(document, "hidden", { configurable: true, get: () => hidden });
}

describe("idleAfterPaint", () => {
  afterEach(() => {
    setHidden(false);
    vi.restoreAllMocks();
  });

  it("runs once after the next frame, and never once cancelled", async () => {
    const frames: FrameRequestCallback[] = [];
    vi.spyOn(window, "requestAnimationFrame").mockImplementation((callback) => {
      frames.push(callback);
      return frames.length;
    });
    const ran: string[] = [];
    idleAfterPaint(() => ran.push("kept"));
    const cancel = idleAfterPaint(() => ran.push("cancelled"));
    cancel();
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(ran).toEqual([]);
    for (const frame of frames) frame(0);
    await vi.waitFor(() => expect(ran).toEqual(["kept"]));
  });

  it("runs in a hidden page, which draws no frames", async () => {
    vi.spyOn(window, "requestAnimationFrame").mockImplementation(() => 1);
    const ran = vi.fn();
    idleAfterPaint(ran);
    setHidden(true);
    document.dispatchEvent(new Event("visibilitychange"));
    await vi.waitFor(() => expect(ran).toHaveBeenCalledOnce());
  });

  it("closes the channel its task was posted through", async () => {
    // An open channel stays registered with the engine for good.
    const closed = vi.fn();
    const Native = MessageChannel;
    vi.stubGlobal(
      "MessageChannel",
      class extends Native {
        constructor() {
          super();
          const close = this.port1.close.bind(this.port1);
          this.port1.close = () => {
            closed();
            close();
          };
        }
      },
    );
    vi.spyOn(window, "requestAnimationFrame").mockImplementation((callback) => {
      callback(0);
      return 1;
    });
    const ran = vi.fn();
    idleAfterPaint(ran);
    await vi.waitFor(() => expect(ran).toHaveBeenCalledOnce());
    expect(closed).toHaveBeenCalledOnce();
    vi.unstubAllGlobals();
  });
});
