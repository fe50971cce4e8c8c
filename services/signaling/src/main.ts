/**
 * Starts the signaling service: `node main.js [--listen HOST:PORT] [--cert FILE --key FILE]
 * [--ice-servers FILE]`. Without a certificate it speaks plain ws://, meant for 127.0.0.1 and
 * tests; with one, wss://.
 */

import { readFileSync } from "node:fs";
import { createServer } from "node:http";
import { createServer as createSecureServer } from "node:https";
import { attachSignaling } from "./server.js";
import type { IceServerRecord } from "../../../apps/desktop/ui/src/collab/signalingProtocol.js";

interface CommandLine {
  host: string;
  port: number;
  cert?: string;
  key?: string;
  iceServers?: string;
}

/** Reads the arguments; throws with a message for anything it does not understand. */
function parseCommandLine(args: readonly string[]): CommandLine {
  const line: CommandLine = { host: "127.0.0.1", port: 8787 };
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
    else throw new Error(`unknown option ${flag}`);
  }
  if ((line.cert === undefined) !== (line.key === undefined))
    throw new Error("--cert and --key go together");
  return line;
}

function main(): void {
  let line: CommandLine;
  try {
    line = parseCommandLine(process.argv.slice(2));
  } catch (error) {
    console.error(`signaling: ${(error as Error).message}`);
    process.exit(2);
  }
  const server =
    line.cert !== undefined && line.key !== undefined
      ? createSecureServer({
          cert: readFileSync(line.cert),
          key: readFileSync(line.key),
        })
      : createServer();
  server.on("request", (_request, response) => response.writeHead(404).end());
  const iceServers = line.iceServers
    ? (JSON.parse(readFileSync(line.iceServers, "utf8")) as IceServerRecord[])
    : [];
  const service = attachSignaling(server, { iceServers });
  server.listen(line.port, line.host, () => {
    const scheme = line.cert ? "wss" : "ws";
    const host = line.host.includes(":") ? `[${line.host}]` : line.host;
    console.error(`signaling: listening on ${scheme}://${host}:${line.port}`);
  });
  const stop = () => void service.close().then(() => server.close(() => process.exit(0)));
  process.on("SIGINT", stop);
  process.on("SIGTERM", stop);
}

main();
