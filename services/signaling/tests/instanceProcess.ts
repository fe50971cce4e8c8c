// One instance in a process of its own, so that a test can kill it: settings as JSON in the
// first argument; it tells its address over IPC.

import { startInstance, type InstanceSettings } from "../src/instance.js";

const settings = JSON.parse(process.argv[2] ?? "{}") as InstanceSettings;
const instance = await startInstance({
  ...settings,
  service: { ...settings.service, log: () => {} },
});
process.send?.({ url: instance.url });
process.on("disconnect", () => void instance.stop().then(() => process.exit(0)));
