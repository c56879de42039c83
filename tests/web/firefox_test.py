#!/usr/bin/env python3
"""The page in Debian's headless Firefox, a second engine: it starts, the
frame it draws looks like the Linux program's (a screenshot), and after two
clicks on «Пошагово» it shows the halt as Linux does. Debian packages no
geckodriver, so Firefox is driven through its own WebDriver BiDi server
(--remote-debugging-port), over a WebSocket.

usage: firefox_test.py STAGE-DIR REFERENCE-DIR ARTEFACTS-DIR"""
import base64
import json
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import browser  # noqa: E402

STAGE, REFERENCE, ARTEFACTS = map(Path, sys.argv[1:4])


def main():
    ARTEFACTS.mkdir(parents=True, exist_ok=True)
    server = browser.Server(STAGE / 'tmdemo')
    try:
        with browser.firefox() as session:
            if session is None:
                print('FAIL: Firefox started no WebDriver BiDi server')
                return 1
            return check_page(*session, server)
    finally:
        server.stop()


def check_page(bidi, context, server):
    version = bidi.evaluate(context, 'navigator.userAgent')
    start = time.monotonic()
    bidi.send('browsingContext.navigate', context=context, url=server.url + 'index.html', wait='complete')
    started = False
    while time.monotonic() - start < 30 and not started:
        started = bidi.evaluate(context, "(() => { const s = document.getElementById('status');"
                                "return s.hidden && !s.classList.contains('problem') &&"
                                "document.querySelector('#qt-shadow-container').shadowRoot.querySelector('canvas') !== null })()")
        time.sleep(0.1)
    if not started:
        problem = bidi.evaluate(context, "document.getElementById('status').textContent")
        print(f'FAIL: the page does not start in {version}: {problem!r}')
        return 1
    print(f'ok: the page starts in {version}')
    box = json.loads(bidi.evaluate(context, "JSON.stringify(document.getElementById('frame').getBoundingClientRect())"))
    total = round(box['width'] * box['height'])

    def looks_like(reference, name):
        shot = ARTEFACTS / f'{name}.png'
        pixels, deadline = None, time.monotonic() + 10
        while time.monotonic() < deadline:
            picture = bidi.send('browsingContext.captureScreenshot', context=context, origin='viewport',
                                clip={'type': 'box', 'x': box['x'], 'y': box['y'],
                                      'width': box['width'], 'height': box['height']})
            shot.write_bytes(base64.b64decode(picture['data']))
            pixels = browser.different_pixels(shot, reference)
            if pixels is not None and pixels <= browser.MOST_DIFFERENT_PIXELS * total:
                break
            time.sleep(0.2)
        close = pixels is not None and pixels <= browser.MOST_DIFFERENT_PIXELS * total
        print(('ok' if close else 'FAIL') + f': {name}: Firefox draws the frame as Linux does '
              f'({pixels} of {total} pixels differ)')
        return close

    passed = looks_like(REFERENCE / 'start.png', 'firefox-start')
    step = json.loads((REFERENCE / 'buttons.json').read_text())['Пошагово']
    click = [{'type': 'pointerMove', 'x': round(box['x'] + step['x']), 'y': round(box['y'] + step['y'])},
             {'type': 'pointerDown', 'button': 0}, {'type': 'pointerUp', 'button': 0}]
    said = "document.getElementById('announcement').textContent"
    for _ in range(2):
        before = bidi.evaluate(context, said)
        bidi.send('input.performActions', context=context,
                  actions=[{'type': 'pointer', 'id': 'mouse', 'actions': click}])
        deadline = time.monotonic() + 5
        while bidi.evaluate(context, said) == before and time.monotonic() < deadline:
            time.sleep(0.05)
    passed = looks_like(REFERENCE / 'halt.png', 'firefox-halt') and passed
    return 0 if passed else 1


if __name__ == '__main__':
    sys.exit(main())
