export const escapeHtml = (text) =>
  String(text).replace(/[&<>"']/g, (character) => `&#${character.charCodeAt(0)};`);

/** A plain page of the local sign-in provider. */
export const page = (title, body) => `<!doctype html>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width">
<title>${escapeHtml(title)}</title>
<style>
  body { font: 18px/1.5 sans-serif; max-width: 28em; margin: 4em auto; padding: 0 1em;
         background: #10142a; color: #f6f0e1 }
  input, button { font: inherit; padding: .3em .7em }
  img { max-width: 100% }
</style>
<h1>${escapeHtml(title)}</h1>
${body}`;
