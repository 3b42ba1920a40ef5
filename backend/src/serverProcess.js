// The server, in a process of its own: the backend hands it the options of the run, its keys and
// the database, and starts it again if it ends. It stops when the backend lets go of it.

import { once } from 'node:events';

import { containFailures } from './containment.js';
import { startServer } from './server.js';

containFailures();
let server;
process.once('disconnect', async () => {
  // What is still under way as the server stops may fail, and nothing waits for it any more.
  process.removeAllListeners('unhandledRejection').on('unhandledRejection', () => {});
  await server?.stop();
  process.exit(0);
});
try {
  const [options] = await once(process, 'message');
  server = await startServer({
    ...options,
    onDateSet: (now) => process.connected && process.send({ dateOffset: now - Date.now() }),
  });
  process.send({ origin: server.origin });
} catch (error) {
  console.error(`backend: ${error.message ?? error}`);
  process.exit(1);
}
