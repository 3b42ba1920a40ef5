// A private PostgreSQL cluster, reached only through a socket in a folder of its own.

import { spawn } from 'node:child_process';
import { once } from 'node:events';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const role = 'virelle';
const isRoot = process.getuid() === 0;
/** PostgreSQL refuses to run as root. */
const nobody = 65534;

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

/** Starts a PostgreSQL program that ends with this process, even when that is killed. */
function launch(name, args) {
  const user = isRoot ? [`--reuid=${nobody}`, `--regid=${nobody}`, '--clear-groups'] : [];
  const child = spawn('setpriv', [...user, '--pdeathsig=INT', programPath(name), ...args], {
    cwd: '/',
    detached: true,
    env: { PATH: process.env.PATH, LC_ALL: 'C' },
    stdio: ['ignore', 'ignore', 'pipe'],
  });
  return { child, log: child.stderr.setEncoding('utf8'), ended: once(child, 'close') };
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
    ended.then(() => reject(new Error(`cannot start the database: ${said}`)), reject);
  });
}

export async function startDatabase(folder) {
  if (!fs.existsSync(path.join(folder, 'PG_VERSION'))) await createCluster(makePrivate(folder));
  const socketFolder = makePrivate(fs.mkdtempSync(path.join(os.tmpdir(), 'virelle-database-')));
  process.on('exit', () => fs.rmSync(socketFolder, { recursive: true, force: true }));
  const server = launch('postgres', ['-D', folder, '-k', socketFolder, '-c', 'listen_addresses=']);
  await untilReady(server);
  return {
    uri: `postgres://${role}@localhost/postgres`,
    socketFolder,
    async stop() {
      // The first signal lets the clients leave by themselves; the second sends them away.
      server.child.kill('SIGTERM');
      const impatience = setTimeout(() => server.child.kill('SIGINT'), 3000);
      await server.ended;
      clearTimeout(impatience);
    },
  };
}
