/**
 * Where the request limiter counts, in windows of the server's clock rather than the machine's, so
 * that a quota of an hour lifts when the clock is set an hour on.
 */
export class ClockStore {
  // Each limiter has a store of its own.
  localKeys = true;
  #clock;
  #windowMs;
  #counts = new Map();
  #nextSweep = 0;

  constructor(clock) {
    this.#clock = clock;
  }

  init({ windowMs }) {
    this.#windowMs = windowMs;
  }

  async get(key) {
    const count = this.#counts.get(key);
    return count && this.#info(count, this.#clock.now());
  }

  async increment(key) {
    const now = this.#clock.now();
    this.#sweep(now);
    let count = this.#counts.get(key);
    if (!count || this.#hasEnded(count, now)) {
      count = { totalHits: 0, endsAt: now + this.#windowMs };
      this.#counts.set(key, count);
    }
    count.totalHits += 1;
    return this.#info(count, now);
  }

  async decrement(key) {
    const count = this.#counts.get(key);
    if (count) count.totalHits = Math.max(0, count.totalHits - 1);
  }

  async resetKey(key) {
    this.#counts.delete(key);
  }

  async resetAll() {
    this.#counts.clear();
  }

  /** A window ends at its time, and when the clock has been set back before its start. */
  #hasEnded({ endsAt }, now) {
    return endsAt <= now || endsAt - now > this.#windowMs;
  }

  /** The limiter reckons the time left on the machine's clock. */
  #info({ totalHits, endsAt }, now) {
    return { totalHits, resetTime: new Date(Date.now() + Math.max(0, endsAt - now)) };
  }

  /** Forgets the windows that have ended, once a window, so that old addresses take no memory. */
  #sweep(now) {
    if (!this.#hasEnded({ endsAt: this.#nextSweep }, now)) return;
    for (const [key, count] of this.#counts) {
      if (this.#hasEnded(count, now)) this.#counts.delete(key);
    }
    this.#nextSweep = now + this.#windowMs;
  }
}
