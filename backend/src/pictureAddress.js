// What a player's picture may be: an address of the web, which every app that shows it fetches.

/** The longest picture address that is kept or shown. */
export const longestPictureAddress = 2048;

/**
 * Whether a text is an `http` or `https` address with a host, of at most 2048 characters and
 * without blanks or control characters. Nothing else is stored as a picture, nor handed out.
 */
export function isPictureAddress(address) {
  if (typeof address !== 'string' || address.length > longestPictureAddress) return false;
  if (!/^https?:\/\/[^/?#]/i.test(address) || /[\s\p{Cc}]/u.test(address)) return false;
  try {
    return new URL(address).hostname !== '';
  } catch {
    return false;
  }
}
