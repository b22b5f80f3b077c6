// The student page's links: "Copy link" puts the programs, their end markers
// and the file name into a Wegu link (link.js), copies it, shows it and draws
// it as a QR code (qrcode.js) for a tablet beside the screen; a link in the
// page's own address is opened as a file is.
'use strict';

const Share = (() => {
  let page;  // the page's side: work(), held(), open(link)

  // The link as a QR code on the canvas, its modules whole pixels with the
  // quiet zone around them; false when the link is too long for one.
  function drawCode(canvas, text) {
    let code = null;
    for (const level of ['M', 'L']) {
      try {
        code = qrcode(0, level);
        code.addData(text, 'Byte');
        code.make();
        break;
      } catch (e) {
        code = null;  // too long for this level
      }
    }
    if (!code) return false;
    const modules = code.getModuleCount(), cell = Math.max(2, Math.floor(320 / (modules + 8)));
    canvas.width = canvas.height = (modules + 8) * cell;
    const context = canvas.getContext('2d');
    context.fillStyle = '#ffffff';
    context.fillRect(0, 0, canvas.width, canvas.height);
    context.fillStyle = '#000000';
    for (let y = 0; y < modules; y++)
      for (let x = 0; x < modules; x++)
        if (code.isDark(y, x)) context.fillRect((x + 4) * cell, (y + 4) * cell, cell, cell);
    return true;
  }

  async function copyLink() {
    const { table, markers, name } = page.work();
    const link = await WeguLink.make(table, markers, name, location.href);
    const field = document.getElementById('link');
    field.value = link;
    document.getElementById('share').hidden = false;
    const drawn = drawCode(document.getElementById('qr'), link);
    document.getElementById('qr').hidden = !drawn;
    let copied = true;
    try {
      await navigator.clipboard.writeText(link);
    } catch (e) {
      copied = false;  // no clipboard here: the field shows it
    }
    field.select();
    document.getElementById('share-note').textContent =
      `${copied ? 'The link is copied' : 'Copy the link from the field'}: it holds your ten programs, their end markers and the name ${name}.` +
      (drawn ? ' A tablet\'s camera can take it from the QR code.' : ' It is too long for a QR code.');
    page.held();
  }

  // A link in the address (at load, or put there later) opened, and taken
  // out of the address, so that a reload keeps the table as it is then.
  async function openAddress() {
    const hash = location.hash;
    if (hash.length < 2) return;
    history.replaceState(null, '', location.href.split('#')[0]);
    page.open(await WeguLink.read(hash));
  }

  function connect(side) {
    page = side;
    document.getElementById('copy-link').addEventListener('click', copyLink);
    document.getElementById('share-close').addEventListener('click', () => {
      document.getElementById('share').hidden = true;
      document.getElementById('copy-link').focus();
    });
    window.addEventListener('hashchange', openAddress);
    return openAddress();
  }

  return { connect };
})();
