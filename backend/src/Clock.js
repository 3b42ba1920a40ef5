/** The server's date, in ms since the epoch. It can be set, to try the turn of a day. */
export class Clock {
  #offset;
  #onSet;

  /** `onSet` hears each date that the clock is set to. */
  constructor(now, onSet = () => {}) {
    this.#onSet = onSet;
    this.set(now);
  }

  now() {
    return Date.now() + this.#offset;
  }

  set(now) {
    this.#offset = now - Date.now();
    this.#onSet(now);
  }
}
