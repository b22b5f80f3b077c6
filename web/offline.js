// Served from a web server, the pages keep the folder's files in the
// browser (sw.js), so that Wegu opens without a network. A page opened from
// file:// has no service worker.
'use strict';

if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol))
  navigator.serviceWorker.register('sw.js').catch(() => {
    // Refused (a private window, a policy of the school's): the pages work on
    // as before, only not without the network.
  });
