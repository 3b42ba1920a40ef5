import { fork, spawn } from 'node:child_process';
import { randomBytes } from 'node:crypto';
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

const newKey = () => randomBytes(20).toString('hex');

/** The keys of a run, made once: the app and the tests hold them for as long as it lasts. */
const newKeys = () => ({
  applicationId: newKey(),
  restKey: newKey(),
  masterKey: newKey(),
  maintenanceKey: newKey(),
  databaseSecret: newKey(),
  identityKey: newKey(),
  googleClientSecret: newKey(),
});

/** A server that ends this soon after it started is started again only after a pause. */
const shortestRun = 10_000;
const pauseBeforeRestart = 1_000;
/** How long a server may take to stop when it is asked to. */
const stopping = 5_000;

/**
 * The server, in a process of its own that loads while the database starts. Whenever it ends
 * unasked, it is started again: on the same port, with the same keys and database, and at the
 * server's date where it was.
 */
class SupervisedServer {
  #settings;
  #database;
  #dateOffset;
  #child;
  #isStopping = false;

  constructor(settings) {
    const { now, ...rest } = settings;
    this.#settings = rest;
    this.#dateOffset = now === undefined ? 0 : Number(now) - Date.now();
    this.#child = SupervisedServer.#load();
  }

  static #load() {
    const program = path.join(import.meta.dirname, 'serverProcess.js');
    // In a process group of its own, so that a signal from the terminal reaches only the backend.
    const stdio = ['ignore', 'inherit', 'inherit', 'ipc'];
    return fork(program, [], { detached: true, stdio });
  }

  /** Starts the server on the database, and gives its origin. */
  start({ uri, socketFolder }) {
    this.#database = { uri, socketFolder };
    return this.#run(this.#child, false);
  }

  async stop() {
    this.#isStopping = true;
    const child = this.#child;
    if (child.exitCode !== null || child.signalCode !== null) return;
    const ended = once(child, 'exit');
    if (child.connected) child.disconnect();
    else child.kill();
    const impatience = setTimeout(() => child.kill('SIGKILL'), stopping);
    await ended;
    clearTimeout(impatience);
  }

  #run(child, isRestart) {
    const startedAt = Date.now();
    const now = startedAt + this.#dateOffset;
    child.send({ ...this.#settings, database: this.#database, now, isRestart });
    const started = new Promise((resolve, reject) => {
      child.on('message', ({ origin, dateOffset }) => {
        if (origin) resolve(origin);
        if (dateOffset !== undefined) this.#dateOffset = dateOffset;
      });
      child.once('exit', () => reject(new Error('the server did not start')));
    });
    child.once('exit', async (status, signal) => {
      const hadStarted = await started.then(
        () => true,
        () => false,
      );
      if (this.#isStopping || (!hadStarted && !isRestart)) return;
      console.error(`backend: the server ended (${signal ?? `status ${status}`}); it starts again`);
      const pause = Date.now() - startedAt < shortestRun ? pauseBeforeRestart : 0;
      setTimeout(() => this.#isStopping || this.#restart(), pause);
    });
    return started;
  }

  #restart() {
    this.#child = SupervisedServer.#load();
    this.#run(this.#child, true).catch(() => {});
  }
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
  const keys = newKeys();
  const server = new SupervisedServer({ ...options, keys });
  let database;
  try {
    database = await startDatabase(path.join(options.data, 'database'));
    const origin = await server.start(database);
    const writePrivately = (file, content) =>
      fs.writeFileSync(file, JSON.stringify(content, null, 2), { mode: 0o600 });
    const { masterKey, databaseSecret } = keys;
    writePrivately(keysFile, { masterKey, databaseSecret });
    writePrivately(deploymentFile, describeDeployment({ origin, keys }));
    return await serveUntilDone(options.program, deploymentFile);
  } finally {
    await server.stop();
    fs.rmSync(deploymentFile, { force: true });
    fs.rmSync(keysFile, { force: true });
    await database?.stop();
  }
}

try {
  process.exit(await main());
} catch (error) {
  console.error(`backend: ${error.message ?? error}`);
  process.exit(1);
}
