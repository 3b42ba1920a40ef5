// Long work of one request in slices of a millisecond or so, with turns of the other requests
// between them, so that a request that carries much keeps nobody waiting for all of it.

/** Lets whatever else is ready run first. */
export const turn = () => new Promise((resolve) => setImmediate(resolve));

/** How long a request's work goes on before it lets the other requests go on. */
const sliceMilliseconds = 1;

/** Counts the steps of some work, and takes a turn once a slice of it has gone by. */
export class Slices {
  #since = performance.now();
  #steps = 0;

  /** After a step: a turn when the slice is over, else nothing to wait for. */
  step() {
    if (++this.#steps % 64 !== 0 || performance.now() - this.#since <= sliceMilliseconds) return;
    return turn().then(() => {
      this.#since = performance.now();
    });
  }
}

/** The items, each through `step`, in slices. */
export async function mapInSlices(items, step) {
  const results = new Array(items.length);
  const slices = new Slices();
  for (let index = 0; index < items.length; index++) {
    results[index] = step(items[index], index);
    const pause = slices.step();
    if (pause) await pause;
  }
  return results;
}
