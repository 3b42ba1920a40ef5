/**
 * The counts of a request limiter, kept on the server's date: setting the date forward lifts a
 * limit as the passing of that time would. It serves one limiter, as the limiter's own store does.
 */
export class ClockStore {
  localKeys = true;
  #clock;
  #windowMs;
  #clients = new Map();
  #nextSweep = 0;

  constructor(clock) {
    this.#clock = clock;
  }

  init({ windowMs }) {
    this.#windowMs = windowMs;
  }

  async get(key) {
    const client = this.#clients.get(key);
    return client && this.#info(client, this.#clock.now());
  }

  async increment(key) {
    const now = this.#clock.now();
    this.#forgetEnded(now);
    let client = this.#clients.get(key);
    if (!client || client.endsAt <= now) {
      client = { hits: 0, endsAt: now + this.#windowMs };
      this.#clients.set(key, client);
    }
    client.hits += 1;
    return this.#info(client, now);
  }

  async decrement(key) {
    const client = this.#clients.get(key);
    if (client?.hits > 0) client.hits -= 1;
  }

  async resetKey(key) {
    this.#clients.delete(key);
  }

  async resetAll() {
    this.#clients.clear();
  }

  /** The limiter tells the time left by the real clock. */
  #info(client, now) {
    return { totalHits: client.hits, resetTime: new Date(Date.now() + client.endsAt - now) };
  }

  /** Once a window, the clients whose window has ended go. */
  #forgetEnded(now) {
    if (now < this.#nextSweep) return;
    for (const [key, client] of this.#clients) if (client.endsAt <= now) this.#clients.delete(key);
    this.#nextSweep = now + this.#windowMs;
  }
}
