#!/usr/bin/env python3
"""The page in headless Chromium, as pupils use it: served on 127.0.0.1 it
starts and looks like the Linux program (REFERENCE-DIR from web_reference);
«Пошагово» clicked, tapped, or pressed from the keyboard steps, and «Старт»
steps on its own; the accessibility tree names the buttons, the tape and the
state caption, and the live region says each step; the page works offline
on a second visit; the one file starts from file://; a missing tmdemo.wasm
and a browser without WebAssembly get a Russian message.
Screenshots are kept in ARTEFACTS-DIR.

usage: page_test.py STAGE-DIR REFERENCE-DIR ARTEFACTS-DIR"""
import json
import shutil
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import browser  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

STAGE, REFERENCE, ARTEFACTS = map(Path, sys.argv[1:4])
BUTTONS = json.loads((REFERENCE / 'buttons.json').read_text())
STEP = 'Пошагово'
failures = []


def check(condition, what):
    print(('ok: ' if condition else 'FAIL: ') + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


def wait_for(condition, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    return condition()


def started(driver):
    return wait_for(lambda: driver.execute_script(
        "const s = document.getElementById('status');"
        "return s.hidden && !s.classList.contains('problem') && document.querySelector('#qt-shadow-container').shadowRoot.querySelector('canvas') !== null"))


def problem(driver):
    return wait_for(lambda: driver.execute_script(
        "const s = document.getElementById('status');"
        "return s.classList.contains('problem') ? s.textContent : ''"))


def announcement(driver):
    return driver.execute_script("return document.getElementById('announcement').textContent")


def looks_like(driver, reference, name):
    """Whether the frame comes to look like the Linux program's drawing
    `reference` (waiting for the page to draw it), its screenshot kept."""
    shot = ARTEFACTS / f'{name}.png'
    frame = driver.find_element(By.ID, 'frame')
    total = frame.size['width'] * frame.size['height']

    def close():
        frame.screenshot(str(shot))
        pixels = browser.different_pixels(shot, reference)
        return pixels is not None and pixels <= browser.MOST_DIFFERENT_PIXELS * total
    close = wait_for(close, 10)
    pixels = browser.different_pixels(shot, reference)
    return check(close, f'{name}: the frame as Linux draws it ({pixels} of {total} pixels differ)')


def press(driver, button, touch=False):
    """A click (or a tap) in the middle of a button of the frame."""
    frame = driver.find_element(By.ID, 'frame')
    x, y = BUTTONS[button]['x'], BUTTONS[button]['y']
    if not touch:
        ActionChains(driver).move_to_element_with_offset(frame, x - frame.size['width'] // 2,
                                                         y - frame.size['height'] // 2).click().perform()
        return
    left, top = driver.execute_script(
        "const r = document.getElementById('frame').getBoundingClientRect(); return [r.left, r.top]")
    point = {'x': left + x, 'y': top + y}
    driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': [point]})
    driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})


def next_announcement(driver, before, seconds=5):
    return wait_for(lambda: (lambda now: now if now != before else '')(announcement(driver)), seconds)


def accessible_names(driver):
    tree = driver.execute_cdp_cmd('Accessibility.getFullAXTree', {})
    return {(node.get('name') or {}).get('value', '') for node in tree['nodes']} - {''}


def served_page(driver, server, name):
    driver.get(server.url + 'index.html')
    return check(started(driver), f'{name}: the page starts')


def main():
    ARTEFACTS.mkdir(parents=True, exist_ok=True)
    profile = tempfile.mkdtemp(prefix='tmdemo-chromium-')
    server = browser.Server(STAGE / 'tmdemo')
    driver = browser.chromium(profile)
    try:
        if served_page(driver, server, 'served'):
            looks_like(driver, REFERENCE / 'start.png', 'chromium-start')
            names = wait_for(lambda: (lambda found: found if {'Старт', 'Лента'} <= found else None)(
                accessible_names(driver)), 10) or accessible_names(driver)
            wanted = {'Старт', 'Стоп', STEP, 'Программа МТ (в виде таблицы)', 'Лента', 'Текущее состояние:', 'Q1'}
            check(wanted <= names, f'the accessibility tree names the buttons, the tape and the state caption '
                                   f'(missing: {sorted(wanted - names)})')
            said = []
            for _ in range(2):
                before = announcement(driver)
                press(driver, STEP)
                said.append(next_announcement(driver, before))
            print('the live region said: ' + ' | '.join(said))
            check(len(said) == 2 and 'Q2' in said[0] and 'Под головкой: 0. Лента: 0 1 1 1' in said[0]
                  and 'Q0' in said[1] and 'Под головкой: 1. Лента: 1 1 1 1' in said[1],
                  'the live region says each step: the state, the head\'s symbol and the tape')
            looks_like(driver, REFERENCE / 'halt.png', 'chromium-halt')

        # «Старт»: a step every 600 ms until the halt.
        driver.refresh()
        if check(started(driver), 'reloaded'):
            before = announcement(driver)
            press(driver, 'Старт')
            pressed = time.monotonic()
            first = next_announcement(driver, before)
            after_first = time.monotonic()
            second = next_announcement(driver, first)
            after_second = time.monotonic()
            print(f'«Старт»: steps after {1000 * (after_first - pressed):.0f} and {1000 * (after_second - pressed):.0f} ms')
            check(first and second and after_first - pressed >= 0.5, '«Старт» steps on the timer, not at once')

        # The keyboard: Tab to «Пошагово», Space, then Return.
        driver.refresh()
        if check(started(driver), 'reloaded for the keyboard'):
            ActionChains(driver).move_to_element_with_offset(driver.find_element(By.ID, 'frame'), 0, 100).click().perform()
            before = announcement(driver)
            keys = ActionChains(driver)
            for _ in range(3):
                keys.send_keys(Keys.TAB)
            keys.send_keys(Keys.SPACE).perform()
            first = next_announcement(driver, before)
            ActionChains(driver).send_keys(Keys.RETURN).perform()
            second = next_announcement(driver, first)
            check(bool(first) and bool(second), f'Tab, Space and Return step ({first!r}, {second!r})')

        # A tap, as on a tablet.
        driver.refresh()
        if check(started(driver), 'reloaded for a tap'):
            before = announcement(driver)
            press(driver, STEP, touch=True)
            check(bool(next_announcement(driver, before)), 'a tap on «Пошагово» steps')

        # Offline: the service worker has the files; the server is gone.
        ready = wait_for(lambda: driver.execute_script(
            "return navigator.serviceWorker.controller !== null"), 20)
        check(ready, 'the service worker controls the page')
        server.stop()
        server = None
        driver.refresh()
        if check(started(driver), 'offline: the page starts from the service worker\'s cache'):
            looks_like(driver, REFERENCE / 'start.png', 'chromium-offline')
    finally:
        driver.quit()
        if server:
            server.stop()

    # A server without tmdemo.wasm, in a browser that has not cached the page.
    broken = Path(tempfile.mkdtemp(prefix='tmdemo-broken-'))
    shutil.copytree(STAGE / 'tmdemo', broken / 'tmdemo')
    (broken / 'tmdemo' / 'tmdemo.wasm').unlink()
    server = browser.Server(broken / 'tmdemo')
    driver = browser.chromium()
    try:
        driver.get(server.url + 'index.html')
        text = problem(driver)
        check('tmdemo.wasm' in text and 'Не удалось' in text, f'a missing tmdemo.wasm is said in Russian: {text!r}')
        driver.save_screenshot(str(ARTEFACTS / 'chromium-missing-wasm.png'))
    finally:
        driver.quit()
        server.stop()
        shutil.rmtree(broken)

    # A browser without WebAssembly (as if it had none: taken away before the
    # page's scripts run).
    driver = browser.chromium()
    try:
        driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': 'delete window.WebAssembly;'})
        driver.get((STAGE / 'tmdemo.html').resolve().as_uri())
        text = problem(driver)
        check('WebAssembly' in text and 'браузер' in text, f'a browser without WebAssembly is told so: {text!r}')
    finally:
        driver.quit()

    # The one file, from file://, in a fresh browser.
    driver = browser.chromium()
    try:
        driver.get((STAGE / 'tmdemo.html').resolve().as_uri())
        if check(started(driver), 'the one file starts from file://'):
            looks_like(driver, REFERENCE / 'start.png', 'chromium-one-file')
    finally:
        driver.quit()

    # A phone held upright: the frame starts at the page's edge and the page
    # scrolls to the rest of it, rather than cutting it off.
    driver = browser.chromium(width=360, height=640)
    try:
        driver.get((STAGE / 'tmdemo.html').resolve().as_uri())
        if check(started(driver), 'the page starts on a page narrower than the frame'):
            left, top, width = driver.execute_script(
                "const r = document.getElementById('frame').getBoundingClientRect();"
                "return [r.left, r.top, document.documentElement.scrollWidth]")
            check(left >= 0 and top >= 0 and width >= 599,
                  f'nothing is cut off on a narrow page (frame at {left}, {top}; the page scrolls to {width} px)')
    finally:
        driver.quit()

    if failures:
        print(f'{len(failures)} browser checks failed')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
