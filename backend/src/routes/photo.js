import { execFile } from 'node:child_process';
import { promisify } from 'node:util';

/** Answers with the portrait of account `:id`: a silhouette in a colour of its own. */
export async function sendPhoto(request, response) {
  const hue = Number.parseInt(request.params.id.slice(-6), 10) % 360 || 0;
  const drawing = promisify(execFile)('rsvg-convert', { encoding: 'buffer' });
  drawing.child.stdin.on('error', () => {}).end(`
    <svg xmlns="http://www.w3.org/2000/svg" width="192" height="192" viewBox="0 0 96 96">
      <rect width="96" height="96" fill="hsl(${hue}, 55%, 45%)"/>
      <g fill="hsl(${hue}, 70%, 88%)">
        <circle cx="48" cy="38" r="17"/><ellipse cx="48" cy="92" rx="33" ry="31"/>
      </g>
    </svg>`);
  response.type('png').send((await drawing).stdout);
}
