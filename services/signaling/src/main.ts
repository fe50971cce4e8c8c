/**
 * Starts the signaling service: `node main.js [--listen HOST:PORT] [--cert FILE --key FILE]
 * [--ice-servers FILE] [--redis URL] [--trusted-proxy ADDRESS]...`. Without a certificate it
 * speaks plain ws://, meant for 127.0.0.1 and tests; with one, wss://. With Redis (`--redis`
 * or BREVANE_SIGNALING_REDIS) any number of instances serve the same rooms; behind a load
 * balancer, `--trusted-proxy` names it so that limits count the clients it forwards.
 */

import { readFileSync } from "node:fs";
import { startInstance, type InstanceSettings } from "./instance.js";
import type { IceServerRecord } from "../../../apps/desktop/ui/src/collab/signalingProtocol.js";

interface CommandLine extends InstanceSettings {
  iceServers?: string;
  trustedProxies: string[];
}

/** Reads the arguments; throws with a message for anything it does not understand. */
function parseCommandLine(args: readonly string[]): CommandLine {
  const line: CommandLine = { host: "127.0.0.1", port: 8787, trustedProxies: [] };
  const fromEnvironment = process.env.BREVANE_SIGNALING_REDIS;
  if (fromEnvironment) line.redis = fromEnvironment;
  for (let i = 0; i < args.length; i += 2) {
    const [flag, value] = [args[i], args[i + 1]];
    if (value === undefined) throw new Error(`${flag} needs a value`);
    if (flag === "--listen") {
      const match = /^(?:\[([^\]]+)\]|([^:]+)):(\d{1,5})$/.exec(value);
      const port = Number(match?.[3]);
      if (!match || port > 65535) throw new Error(`--listen wants HOST:PORT, not ${value}`);
      line.host = match[1] ?? match[2]!;
      line.port = port;
    } else if (flag === "--cert") line.cert = value;
    else if (flag === "--key") line.key = value;
    else if (flag === "--ice-servers") line.iceServers = value;
    else if (flag === "--redis") line.redis = value;
    else if (flag === "--trusted-proxy") line.trustedProxies.push(value);
    else throw new Error(`unknown option ${flag}`);
  }
  if ((line.cert === undefined) !== (line.key === undefined))
    throw new Error("--cert and --key go together");
  return line;
}

async function main(): Promise<void> {
  let line: CommandLine;
  try {
    line = parseCommandLine(process.argv.slice(2));
  } catch (error) {
    console.error(`signaling: ${(error as Error).message}`);
    process.exit(2);
  }
  const iceServers = line.iceServers
    ? (JSON.parse(readFileSync(line.iceServers, "utf8")) as IceServerRecord[])
    : [];
  let instance;
  try {
    instance = await startInstance({
      ...line,
      service: { iceServers, trustedProxies: line.trustedProxies },
    });
  } catch (error) {
    console.error(`signaling: ${(error as Error).message}`);
    process.exit(1);
  }
  console.error(`signaling: listening on ${instance.url}`);
  const stop = () => void instance.stop().then(() => process.exit(0));
  process.on("SIGINT", stop);
  process.on("SIGTERM", stop);
}

void main();
