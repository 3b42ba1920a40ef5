import { master } from '../cloud/support.js';
import { oauthRoutes, requireAccount } from './oauth.js';
import { escapeHtml, page } from './page.js';
import { sendPhoto } from './photo.js';

/** Here everybody who has signed in with Facebook is everybody else's friend. */
async function friendsOf({ id }) {
  const others = new Parse.Query(Parse.User).exists('facebookId').notEqualTo('facebookId', id);
  const users = await others.findAll(master);
  return users.map((user) => ({ id: user.get('facebookId'), name: user.get('displayName') }));
}

function showDialog({ query }, response) {
  const { title, name, message, description, picture } = query;
  const body = `<p>${escapeHtml(message ?? description ?? '')}</p>
    ${picture ? `<img src="${escapeHtml(picture)}" alt="">` : ''}
    <p><small>This page stands in for Facebook. Nothing is sent to anybody.</small></p>`;
  response.send(page(title ?? name ?? 'Violin Virelle', body));
}

/** Where the app has its page on the social network, which is mounted at "/facebook". */
const appPageRoute = '/pages/violin-virelle';
export const socialPagePath = `/facebook${appPageRoute}`;

const socialPage = page(
  'Violin Virelle',
  `<p>Play and learn the violin on a touch screen, and share your rank with your friends.</p>
  <p><small>This page stands in for the app's page on Facebook.</small></p>`,
);

/**
 * Stands in for Facebook: sign-in, the profile with its friends and picture, the web dialogs and
 * the app's page.
 */
export function facebookRoutes(provider) {
  const signedIn = requireAccount(provider);
  return oauthRoutes(provider)
    .get('/graph/me', signedIn, (request, response) => response.json(response.locals.account))
    .get('/graph/me/friends', signedIn, async (request, response) =>
      response.json({ data: await friendsOf(response.locals.account) }),
    )
    .get('/graph/:id/picture', sendPhoto)
    .get('/dialog/:name', showDialog)
    .get(appPageRoute, (request, response) => response.send(socialPage));
}
