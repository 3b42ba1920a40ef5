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

Runs the local backend, on loopback only, with the keys of its data folder.
With a program: runs it with "--deployment FILE" added, and stops when it ends.
Without: prints the path of the deployment file, and stops at the end of input or on a signal.
The keys are in "server-keys.json" beside the deployment file, for the operator only; with the
backend stopped, delete that file for new ones.

  --data DIR       where accounts, records and uploads are kept (default ${defaultDataFolder()})
  --resources DIR  the app's resource folder, whose songs are served (default build/resources)
  --country XX     the country that the location service reports (default: the locale's)
  --now MS         the date at start, in ms since the epoch (default: the real one)
  --limit NAME=N   another value for one of these limits (again for more):
${limitsUsage}`;

/**
 * Writes all of the text to a descriptor that the backend shares with its program and whoever
 * started it. A stream of Node's own would make the descriptor's file non-blocking for all of them,
 * so the text is written as it is, and waited for while the file takes no more.
 */
function writeAll(descriptor, text) {
  const bytes = Buffer.from(text);
  for (let written = 0; written < bytes.length; ) {
    try {
      written += fs.writeSync(descriptor, bytes, written);
    } catch (error) {
      if (error.code !== 'EAGAIN') return;
      Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, 10);
    }
  }
}

/** The backend's log, on its standard error. */
const say = (message) => writeAll(2, `backend: ${message}\n`);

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
    writeAll(1, `${deploymentFile}\n`);
    const interrupted = signals.map((signal) => once(process, signal));
    await Promise.race([once(process.stdin.resume(), 'end'), ...interrupted]);
    return 0;
  }
  const child = spawn(program, [...args, '--deployment', deploymentFile], { stdio: 'inherit' });
  for (const signal of signals) process.on(signal, () => child.kill(signal));
  const [status, signal] = await once(child, 'exit');
  return status ?? 128 + os.constants.signals[signal];
}

const keyNames = [
  'applicationId',
  'restKey',
  'masterKey',
  'maintenanceKey',
  'databaseSecret',
  'identityKey',
  'googleClientSecret',
];
const newKey = () => randomBytes(20).toString('hex');
const isKey = (value) => typeof value === 'string' && /^[0-9a-f]{40}$/.test(value);

/**
 * The keys of the data folder, which the app, the tests and every deployment file handed out hold
 * from run to run, as the folder keeps its accounts and records. They are kept in a file that only
 * the operator may read; one that others may read or write is refused, since they may have taken
 * the keys. A key that the file lacks is made, and so are all of them the first time.
 */
function keysOf(file) {
  const status = fs.statSync(file, { throwIfNoEntry: false });
  if (status && ((status.mode & 0o077) !== 0 || status.uid !== process.getuid())) {
    throw new Error(
      `others than the operator may read or change ${file}: let only the operator read it ` +
        `(chmod 600), or delete it for new keys`,
    );
  }
  let kept = {};
  try {
    kept = status ? JSON.parse(fs.readFileSync(file, 'utf8')) : {};
  } catch {
    say(`${file} holds no keys; new ones are made`);
  }
  const keys = Object.fromEntries(
    keyNames.map((name) => [name, isKey(kept?.[name]) ? kept[name] : newKey()]),
  );
  if (keyNames.some((name) => keys[name] !== kept?.[name])) writePrivately(file, keys);
  return keys;
}

/** Writes the file whole, for the operator alone, in place of what it held. */
function writePrivately(file, content) {
  const draft = `${file}.new`;
  fs.rmSync(draft, { force: true });
  fs.writeFileSync(draft, JSON.stringify(content, null, 2), { mode: 0o600, flag: 'wx' });
  fs.renameSync(draft, file);
}

/** A server that ends this soon after it started is started again only after a pause. */
const shortestRun = 10_000;
const pauseBeforeRestart = 1_000;
/** How long a server may take to stop when it is asked to. */
const stopping = 5_000;

/**
 * The server, in a process of its own that loads while the database starts. Whenever it ends
 * unasked, it is started again: on the same port, with the same keys and database, and at the
 * server's date where it would have been. Its output goes through pipes of its own, whose text
 * the backend passes on, so that no start of it changes the files that the program writes to.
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
    const stdio = ['ignore', 'pipe', 'pipe', 'ipc'];
    const child = fork(program, [], { detached: true, stdio });
    child.stdout.on('data', (text) => writeAll(1, text));
    child.stderr.on('data', (text) => writeAll(2, text));
    return child;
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
    // The date goes as its distance from the machine's, which the server adds to the machine's
    // date once it has loaded, however long that takes.
    const dateOffset = this.#dateOffset;
    child.send({ ...this.#settings, database: this.#database, dateOffset, isRestart });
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
      say(`the server ended (${signal ?? `status ${status}`}); it starts again`);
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
  const keys = keysOf(path.join(options.data, 'server-keys.json'));
  const server = new SupervisedServer({ ...options, keys });
  let database;
  try {
    database = await startDatabase(path.join(options.data, 'database'), { log: say });
    const origin = await server.start(database);
    writePrivately(deploymentFile, describeDeployment({ origin, keys }));
    return await serveUntilDone(options.program, deploymentFile);
  } finally {
    await server.stop();
    fs.rmSync(deploymentFile, { force: true });
    await database?.stop();
  }
}

try {
  process.exit(await main());
} catch (error) {
  say(error.message ?? error);
  process.exit(1);
}
