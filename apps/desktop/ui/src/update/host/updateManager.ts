// The update state machine of the page: background checks (15 s after start, then every four
// hours, and on coming back online after ten minutes), the writer's own check, versions put
// off for this run, the download with its progress and the install, now or on quitting.

import type { UpdateInfo } from "../../app/commandRecords";
import type { UpdateCommands } from "./updateCommands";

export type UpdateThen = "now" | "quit";

export type UpdateState =
  | { phase: "idle" }
  | { phase: "available"; info: UpdateInfo }
  | { phase: "downloading"; info: UpdateInfo; progress: number | null; then: UpdateThen }
  | { phase: "ready"; info: UpdateInfo }
  | { phase: "failed"; info: UpdateInfo; message: string; then: UpdateThen };

export type UpdatePhase = UpdateState["phase"];
export type CheckAnswer = "available" | "latest" | "offline" | "failed";
/** Answers whether the program may restart now. */
export type SettleStep = () => Promise<boolean>;

export const firstCheckDelayMs = 15_000;
export const checkIntervalMs = 14_400_000;
export const onlineRecheckMs = 600_000;

const messageOf = (reason: unknown) => (typeof reason === "string" ? reason : String(reason));

export class UpdateManager {
  private state: UpdateState = { phase: "idle" };
  private readonly listeners = new Set<() => void>();
  readonly postponed = new Set<string>();
  lastCheck = 0;
  checking = false;

  constructor(
    readonly native: UpdateCommands,
    private settle: SettleStep = async () => true,
  ) {}

  subscribe(listener: () => void): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  snapshot(): UpdateState {
    return this.state;
  }

  setSettle(step: SettleStep): void {
    this.settle = step;
  }

  start(): () => void {
    const first = setTimeout(() => void this.check(), firstCheckDelayMs);
    const every = setInterval(() => void this.check(), checkIntervalMs);
    const onOnline = () => {
      if (Date.now() - this.lastCheck >= onlineRecheckMs) void this.check();
    };
    window.addEventListener("online", onOnline);
    return () => {
      clearTimeout(first);
      clearInterval(every);
      window.removeEventListener("online", onOnline);
    };
  }

  async check(): Promise<void> {
    if (this.checking || !navigator.onLine || this.busy()) return;
    this.checking = true;
    this.lastCheck = Date.now();
    try {
      const info = await this.native.check();
      if (info && !this.postponed.has(info.version) && !this.busy()) {
        this.set({ phase: "available", info });
      }
    } catch {
      // A background check that fails says nothing; the next one tries again.
    } finally {
      this.checking = false;
    }
  }

  async checkNow(): Promise<CheckAnswer> {
    if (this.state.phase !== "idle") return "available";
    if (!navigator.onLine) return "offline";
    this.lastCheck = Date.now();
    try {
      const info = await this.native.check();
      if (!info) return "latest";
      this.postponed.delete(info.version);
      if (this.state.phase === "idle") this.set({ phase: "available", info });
      return "available";
    } catch {
      return "failed";
    }
  }

  postpone(): void {
    const now = this.state;
    if (now.phase === "available" || now.phase === "failed") this.postponed.add(now.info.version);
    this.set({ phase: "idle" });
  }

  async download(then: UpdateThen): Promise<boolean> {
    const now = this.state;
    if (now.phase === "ready") return true;
    if (now.phase !== "available" && now.phase !== "failed") return false;
    const { info } = now;
    if (info.systemPackage) return false;
    if (info.downloaded) {
      this.set({ phase: "ready", info });
      return true;
    }
    this.set({ phase: "downloading", info, progress: 0, then });
    try {
      await this.native.download((progress) => {
        const current = this.state;
        if (current.phase === "downloading") this.set({ ...current, progress });
      });
    } catch (reason) {
      this.set({ phase: "failed", info, message: messageOf(reason), then });
      return false;
    }
    this.set({ phase: "ready", info: { ...info, downloaded: true } });
    return true;
  }

  async installOnQuit(): Promise<void> {
    await this.download("quit");
  }

  async restartNow(): Promise<void> {
    if (this.state.phase !== "ready" && !(await this.download("now"))) return;
    const may = await this.settle();
    const now = this.state;
    if (!may) {
      if (now.phase === "downloading" || now.phase === "ready") {
        this.set({ phase: "ready", info: now.info });
      }
      return;
    }
    try {
      await this.native.install(true);
    } catch (reason) {
      const after = this.state;
      if (after.phase === "ready") {
        this.set({ phase: "failed", info: after.info, message: messageOf(reason), then: "now" });
      }
    }
  }

  async installIfReady(): Promise<void> {
    if (this.state.phase !== "ready") return;
    try {
      await this.native.install(false);
    } catch {
      // The window closes whether or not the update went in.
    }
  }

  private busy(): boolean {
    return this.state.phase === "downloading" || this.state.phase === "ready";
  }

  private set(next: UpdateState): void {
    this.state = next;
    for (const listener of [...this.listeners]) listener();
  }
}
