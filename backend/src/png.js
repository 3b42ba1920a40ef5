import { promisify } from 'node:util';
import zlib from 'node:zlib';

const inflate = promisify(zlib.inflate);
const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

/** For each colour type: the samples of a pixel, and the bit depths that it allows. */
const colourTypes = new Map([
  [0, { samples: 1, depths: [1, 2, 4, 8, 16] }], // grey
  [2, { samples: 3, depths: [8, 16] }], // red, green, blue
  [3, { samples: 1, depths: [1, 2, 4, 8] }], // palette index
  [4, { samples: 2, depths: [8, 16] }], // grey and alpha
  [6, { samples: 4, depths: [8, 16] }], // red, green, blue and alpha
]);
/** The seven passes of an interlaced picture: first column, first row, and the steps. */
const interlacePasses = [
  [0, 0, 8, 8],
  [4, 0, 8, 8],
  [0, 4, 4, 8],
  [2, 0, 4, 4],
  [0, 2, 2, 4],
  [1, 0, 2, 2],
  [0, 1, 1, 2],
];
const criticalChunks = new Set(['IHDR', 'PLTE', 'IDAT', 'IEND']);
const largestLength = 2 ** 31 - 1;
const highestFilter = 4;

/** The chunks after the signature, or nothing when one is cut short, misnamed or damaged. */
function chunksOf(bytes) {
  const chunks = [];
  for (let at = signature.length; at < bytes.length; ) {
    const end = bytes.length - at >= 12 ? at + 12 + bytes.readUInt32BE(at) : Infinity;
    if (end > bytes.length) return undefined;
    const typeAndData = bytes.subarray(at + 4, end - 4);
    const type = typeAndData.toString('latin1', 0, 4);
    if (!/^[A-Za-z]{4}$/.test(type) || zlib.crc32(typeAndData) !== bytes.readUInt32BE(end - 4))
      return undefined;
    chunks.push({ type, data: typeAndData.subarray(4) });
    at = end;
  }
  return chunks;
}

/** The header's fields, when they describe a picture. */
function headerOf({ type, data }) {
  if (type !== 'IHDR' || data.length !== 13) return undefined;
  const header = {
    width: data.readUInt32BE(0),
    height: data.readUInt32BE(4),
    depth: data[8],
    colour: colourTypes.get(data[9]),
    isInterlaced: data[12] === 1,
  };
  const isValid =
    [header.width, header.height].every((side) => side >= 1 && side <= largestLength) &&
    header.colour?.depths.includes(header.depth) &&
    data[10] === 0 &&
    data[11] === 0 &&
    data[12] <= 1;
  return isValid ? header : undefined;
}

/** The rows of each pass and the bytes of each row, its filter byte included. */
function scanlinesOf({ width, height, depth, colour, isInterlaced }) {
  const passes = isInterlaced ? interlacePasses : [[0, 0, 1, 1]];
  return passes
    .map(([column, row, columnStep, rowStep]) => ({
      columns: Math.ceil((width - column) / columnStep),
      rows: Math.ceil((height - row) / rowStep),
    }))
    .filter(({ columns, rows }) => columns > 0 && rows > 0)
    .map(({ columns, rows }) => ({
      rows,
      rowBytes: 1 + Math.ceil((columns * colour.samples * depth) / 8),
    }));
}

/** Whether the chunks come in the order that a decoder expects. */
function isInOrder(types, colourType) {
  const firstData = types.indexOf('IDAT');
  const lastData = types.lastIndexOf('IDAT');
  const palette = types.indexOf('PLTE');
  return (
    firstData > 0 &&
    types.slice(firstData, lastData + 1).every((type) => type === 'IDAT') &&
    types.indexOf('IEND') === types.length - 1 &&
    types.lastIndexOf('IHDR') === 0 &&
    types.every((type) => criticalChunks.has(type) || type[0] === type[0].toLowerCase()) &&
    (colourType !== 3 || (palette > 0 && palette < firstData))
  );
}

/**
 * Whether the bytes are a whole PNG picture: the signature, chunks with their CRCs in a decoder's
 * order, a valid header, and compressed rows that inflate to exactly the picture's rows. A picture
 * whose rows would take more than `largestPixelBytes` is refused before anything is inflated.
 */
export async function isPng(bytes, largestPixelBytes) {
  if (!bytes.subarray(0, signature.length).equals(signature)) return false;
  const chunks = chunksOf(bytes);
  const header = chunks?.length > 0 && headerOf(chunks[0]);
  if (!header || !isInOrder(chunks.map(({ type }) => type), chunks[0].data[9])) return false;

  const scanlines = scanlinesOf(header);
  const size = scanlines.reduce((sum, { rows, rowBytes }) => sum + rows * rowBytes, 0);
  if (size > largestPixelBytes) return false;
  const data = chunks.filter(({ type }) => type === 'IDAT').map((chunk) => chunk.data);
  const compressed = Buffer.concat(data);
  const rows = await inflate(compressed, { maxOutputLength: size }).catch(() => undefined);
  if (rows?.length !== size) return false;
  let at = 0;
  for (const { rows: count, rowBytes } of scanlines) {
    for (let row = 0; row < count; row += 1, at += rowBytes) {
      if (rows[at] > highestFilter) return false;
    }
  }
  return true;
}
