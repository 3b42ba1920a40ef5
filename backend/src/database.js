// A private PostgreSQL cluster, reached only through a socket in a folder of its own. Should the
// cluster end unasked, it is started again on the same data and socket, so that the server's
// connections find it where they left it.

import { spawn } from 'node:child_process';
import { once } from 'node:events';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';

const role = 'virelle';
const isRoot = process.getuid() === 0;
/** PostgreSQL refuses to run as root. */
const nobody = 65534;
/** A cluster that ends this soon after it started is started again only after a pause. */
const shortestRun = 10_000;
const pauseBeforeRestart = 1_000;
/** The pauses between attempts to start a cluster again, longer after each failure. */
const firstPause = 250;
const longestPause = 10_000;

function programPath(name) {
  const versions = '/usr/lib/postgresql';
  const newest = Math.max(...fs.readdirSync(versions).map(Number));
  return path.join(versions, String(newest), 'bin', name);
}

function makePrivate(folder) {
  fs.mkdirSync(folder, { recursive: true, mode: 0o700 });
  if (isRoot) fs.chownSync(folder, nobody, nobody);
  return folder;
}

/**
 * Starts a PostgreSQL program that ends with this process, even when that is killed. It leads a
 * process group of its own, which its children join.
 */
function launch(name, args) {
  const user = isRoot ? [`--reuid=${nobody}`, `--regid=${nobody}`, '--clear-groups'] : [];
  const child = spawn('setpriv', [...user, '--pdeathsig=INT', programPath(name), ...args], {
    cwd: '/',
    detached: true,
    env: { PATH: process.env.PATH, LC_ALL: 'C' },
    stdio: ['ignore', 'ignore', 'pipe'],
  });
  // It has exited as soon as it has, and ended once its children have let go of its output too.
  const exited = once(child, 'exit');
  return { child, log: child.stderr.setEncoding('utf8'), exited, ended: once(child, 'close') };
}

async function createCluster(folder) {
  const args = ['-D', folder, '-U', role, '--auth=trust', '--encoding=UTF8', '--no-sync'];
  const { log, ended } = launch('initdb', args);
  const [complaints, [status]] = await Promise.all([log.toArray(), ended]);
  if (status !== 0) throw new Error(`cannot create the database: ${complaints.join('')}`);
}

function untilReady({ log, ended }) {
  return new Promise((resolve, reject) => {
    let said = '';
    const listen = (text) => {
      said += text;
      if (!said.includes('ready to accept connections')) return;
      log.off('data', listen).resume();
      resolve();
    };
    log.on('data', listen);
    ended.then(([status, signal]) => {
      const why = said.trim() ? `: ${said.trim()}` : '';
      reject(new Error(`cannot start the database (${signal ?? `status ${status}`})${why}`));
    }, reject);
  });
}

/** Whether any process of the group is left. */
function hasMembers(group) {
  try {
    process.kill(-group, 0);
    return true;
  } catch (error) {
    return error.code !== 'ESRCH';
  }
}

/**
 * Ends what is left of a postmaster that has ended: its children outlive it for a moment, and hold
 * its shared memory, which keeps a new one from starting. They share its process group, whose
 * number no other process takes while any of them lives.
 */
async function endChildrenOf(postmaster) {
  try {
    process.kill(-postmaster, 'SIGKILL');
  } catch {
    // None is left.
  }
  for (let waited = 0; hasMembers(postmaster) && waited < 5000; waited += 50) await sleep(50);
}

/**
 * Removes the lock files that a killed postmaster leaves behind, while they name it: the cluster
 * would take a lock whose number another process has since been given for another postmaster's.
 */
function removeLocksOf(postmaster, lockFiles) {
  for (const file of lockFiles) {
    const named = Number(readFirstLine(file));
    if (named === postmaster) fs.rmSync(file, { force: true });
  }
}

function readFirstLine(file) {
  try {
    return fs.readFileSync(file, 'utf8').split('\n')[0];
  } catch {
    return undefined;
  }
}

/**
 * Starts the cluster of the folder, making it first if there is none, and keeps it running until
 * `stop()`. `log` hears why it ended and whether it is back.
 */
export async function startDatabase(folder, { log = () => {} } = {}) {
  if (!fs.existsSync(path.join(folder, 'PG_VERSION'))) await createCluster(makePrivate(folder));
  const socketFolder = makePrivate(fs.mkdtempSync(path.join(os.tmpdir(), 'virelle-database-')));
  process.on('exit', () => fs.rmSync(socketFolder, { recursive: true, force: true }));
  const args = ['-D', folder, '-k', socketFolder, '-c', 'listen_addresses='];
  const lockFiles = [
    path.join(folder, 'postmaster.pid'),
    path.join(socketFolder, '.s.PGSQL.5432.lock'),
  ];
  let server;
  let isStopping = false;

  const run = async () => {
    server = launch('postgres', args);
    const startedAt = Date.now();
    await untilReady(server);
    const { child, exited } = server;
    exited.then(([status, signal]) => {
      if (isStopping) return;
      log(`the database ended (${signal ?? `status ${status}`}); it starts again`);
      const pause = Date.now() - startedAt < shortestRun ? pauseBeforeRestart : 0;
      runAgain(child.pid, pause);
    });
  };
  const runAgain = async (postmaster, pause) => {
    const ending = endChildrenOf(postmaster);
    await sleep(pause);
    await ending;
    for (let wait = firstPause; !isStopping; wait = Math.min(2 * wait, longestPause)) {
      try {
        removeLocksOf(postmaster, lockFiles);
        await run();
        log('the database is back');
        return;
      } catch (error) {
        log(`${error.message}; it is tried again in ${wait} ms`);
        postmaster = server.child.pid;
        await sleep(wait);
        await endChildrenOf(postmaster);
      }
    }
  };

  await run();
  return {
    uri: `postgres://${role}@localhost/postgres`,
    socketFolder,
    async stop() {
      isStopping = true;
      const { child, ended } = server;
      if (child.exitCode !== null || child.signalCode !== null) return;
      // The first signal lets the clients leave by themselves; the second sends them away.
      child.kill('SIGTERM');
      const impatience = setTimeout(() => child.kill('SIGINT'), 3000);
      await ended;
      clearTimeout(impatience);
    },
  };
}
