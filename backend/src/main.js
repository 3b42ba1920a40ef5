import { spawn } from 'node:child_process';
import { once } from 'node:events';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { parseArgs } from 'node:util';

import { startDatabase } from './database.js';
import { describeDeployment } from './deployment.js';
import { limitsUsage, readLimits } from './limits.js';

const usage = `Usage: backend/start [options] [-- PROGRAM ARGUMENTS...]

Runs the local backend, on loopback only, with fresh keys.
With a program: runs it with "--deployment FILE" added, and stops when it ends.
Without: prints the path of the deployment file, and stops at the end of input or on a signal.
The master key and the database secret are in "server-keys.json" beside the deployment file,
for the operator only.

  --data DIR       where accounts, records and uploads are kept (default ${defaultDataFolder()})
  --resources DIR  the app's resource folder, whose songs are served (default build/resources)
  --country XX     the country that the location service reports (default: the locale's)
  --now MS         the date at start, in ms since the epoch (default: the real one)
  --limit NAME=N   another value for one of these limits (again for more):
${limitsUsage}`;

function defaultDataFolder() {
  // The database refuses to run as root, and the user it runs as cannot enter root's home.
  if (process.getuid() === 0) return '/var/lib/virelle-backend';
  const dataHome = process.env.XDG_DATA_HOME || path.join(os.homedir(), '.local/share');
  return path.join(dataHome, 'virelle-backend');
}

function readOptions() {
  const locale = new Intl.Locale(Intl.DateTimeFormat().resolvedOptions().locale);
  const resources = path.join(import.meta.dirname, '../../build/resources');
  const { values, positionals } = parseArgs({
    allowPositionals: true,
    options: {
      data: { type: 'string', default: defaultDataFolder() },
      resources: { type: 'string', default: resources },
      country: { type: 'string', default: locale.maximize().region },
      now: { type: 'string' },
      limit: { type: 'string', multiple: true },
      help: { type: 'boolean' },
    },
  });
  const { limit, ...chosen } = values;
  const data = path.resolve(values.data);
  return { ...chosen, data, limits: readLimits(limit), program: positionals };
}

/** Runs the program, or just waits, and gives the exit status. */
async function serveUntilDone([program, ...args], deploymentFile) {
  const signals = ['SIGINT', 'SIGTERM', 'SIGHUP'];
  if (!program) {
    console.log(deploymentFile);
    const interrupted = signals.map((signal) => once(process, signal));
    await Promise.race([once(process.stdin.resume(), 'end'), ...interrupted]);
    return 0;
  }
  const child = spawn(program, [...args, '--deployment', deploymentFile], { stdio: 'inherit' });
  for (const signal of signals) process.on(signal, () => child.kill(signal));
  const [status, signal] = await once(child, 'exit');
  return status ?? 128 + os.constants.signals[signal];
}

async function main() {
  const options = readOptions();
  if (options.help) {
    console.log(usage);
    return 0;
  }
  fs.mkdirSync(options.data, { recursive: true });
  const deploymentFile = path.join(options.data, 'deployment.json');
  const keysFile = path.join(options.data, 'server-keys.json');
  // Loading the server takes about as long as starting the database.
  const [database, { startServer }] = await Promise.all([
    startDatabase(path.join(options.data, 'database')),
    import('./server.js'),
  ]);
  try {
    const server = await startServer({ ...options, database });
    const writePrivately = (file, content) =>
      fs.writeFileSync(file, JSON.stringify(content, null, 2), { mode: 0o600 });
    const { masterKey, databaseSecret } = server.keys;
    writePrivately(keysFile, { masterKey, databaseSecret });
    writePrivately(deploymentFile, describeDeployment(server));
    const status = await serveUntilDone(options.program, deploymentFile);
    await server.stop();
    return status;
  } finally {
    fs.rmSync(deploymentFile, { force: true });
    fs.rmSync(keysFile, { force: true });
    await database.stop();
  }
}

try {
  process.exit(await main());
} catch (error) {
  console.error(`backend: ${error.message ?? error}`);
  process.exit(1);
}
