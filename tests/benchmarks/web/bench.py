#!/usr/bin/env python3
"""The page's figures for ./bench --web: the bytes a browser fetches (each
file gzip-compressed, as a web server sends it) and the time from navigation
to the first complete frame, for the program and for a bare window with one
label built by the same Qt and loaded by the same page, taking turns in
fresh headless Chromium profiles (a first visit); and the same two times in
headless Firefox, a second engine. The first complete frame is the first
frame the canvas shows that equals the one it settles on.

usage: bench.py STAGE-DIR BARE-JS RUNS"""
import gzip
import json
import shutil
import statistics
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / 'web'))
import browser  # noqa: E402

# Each animation frame, a checksum of the canvas Qt draws on, kept with the
# time since navigation whenever it changes.
WATCH_FRAMES = '''
window.tmdemoFrames = [];
(function watch() {
    const host = document.querySelector('#qt-shadow-container');
    const canvas = host && host.shadowRoot && host.shadowRoot.querySelector('canvas');
    if (canvas && canvas.width > 0) {
        // Whole pixels at a time, in 32-bit integers: the watch runs on the
        // page's own thread, and what it takes there delays the page.
        const image = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
        const pixels = new Uint32Array(image.data.buffer);
        let sum = 0;
        for (let i = 0; i < pixels.length; ++i)
            sum = (Math.imul(sum, 31) + pixels[i]) | 0;
        const frames = window.tmdemoFrames;
        if (!frames.length || frames[frames.length - 1][1] !== sum)
            frames.push([performance.now(), sum]);
    }
    requestAnimationFrame(watch);
})();
'''


def first_shown(frames):
    """The time of the first frame equal to the last."""
    if not frames:
        sys.exit('bench.py: the page drew nothing')
    final = frames[-1][1]
    return next(t for t, checksum in frames if checksum == final)


def first_complete_frame(site):
    """Milliseconds from navigation to the first frame equal to the last, and
    the gzip bytes of the files served."""
    server = browser.Server(site)
    driver = browser.chromium()
    try:
        driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': WATCH_FRAMES})
        driver.get(server.url + 'index.html')
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline and not driver.execute_script(
                "return document.getElementById('status').hidden"):
            time.sleep(0.05)
        time.sleep(2)  # settled
        frames = driver.execute_script('return window.tmdemoFrames')
        served = set(server.httpd.served)
    finally:
        driver.quit()
        server.stop()
    fetched = sum(len(gzip.compress((site / path.lstrip('/').split('?')[0]).read_bytes(), 9))
                  for path in served if (site / path.lstrip('/').split('?')[0]).is_file())
    return first_shown(frames), fetched


def first_complete_frame_in_firefox(site):
    """The same time in Firefox."""
    server = browser.Server(site)
    try:
        with browser.firefox() as session:
            if session is None:
                sys.exit('bench.py: Firefox started no WebDriver BiDi server')
            bidi, context = session
            bidi.send('script.addPreloadScript', functionDeclaration='() => {' + WATCH_FRAMES + '}')
            bidi.send('browsingContext.navigate', context=context, url=server.url + 'index.html', wait='complete')
            deadline = time.monotonic() + 30
            while time.monotonic() < deadline and not bidi.evaluate(
                    context, "document.getElementById('status').hidden"):
                time.sleep(0.05)
            time.sleep(2)  # settled
            frames = json.loads(bidi.evaluate(context, 'JSON.stringify(window.tmdemoFrames || [])'))
    finally:
        server.stop()
    return first_shown(frames)


def main():
    stage, bare_js, runs = Path(sys.argv[1]), Path(sys.argv[2]), int(sys.argv[3])
    work = Path(tempfile.mkdtemp(prefix='tmdemo-bench-'))
    try:
        program = stage / 'tmdemo'
        bare = work / 'bare'
        shutil.copytree(program, bare)
        shutil.copyfile(bare_js, bare / 'tmdemo.js')
        shutil.copyfile(bare_js.with_suffix('.wasm'), bare / 'tmdemo.wasm')
        start = (bare / 'start.js').read_text(encoding='utf-8')
        (bare / 'start.js').write_text(start.replace('tmdemo_entry', 'bare_entry'), encoding='utf-8')
        times = {'tmdemo': [], 'bare': []}
        firefox_times = {'tmdemo': [], 'bare': []}
        fetched = {}
        for _ in range(runs):
            for name, site in (('tmdemo', program), ('bare', bare)):
                shown, fetched[name] = first_complete_frame(site)
                times[name].append(shown)
                firefox_times[name].append(first_complete_frame_in_firefox(site))
        program_ms, bare_ms = statistics.median(times['tmdemo']), statistics.median(times['bare'])
        print(f"{'page: first complete frame, ms':34} {program_ms:10.1f} {bare_ms:10.1f} {program_ms / bare_ms:8.2f}x"
              f"   <= 1.2x the same page with a bare window and 1 label")
        program_ms, bare_ms = statistics.median(firefox_times['tmdemo']), statistics.median(firefox_times['bare'])
        print(f"{'  the same in Firefox, ms':34} {program_ms:10.1f} {bare_ms:10.1f} {program_ms / bare_ms:8.2f}x"
              f"   -")
        print(f"{'page: fetched with gzip, MB':34} {fetched['tmdemo'] / 1e6:10.2f} {fetched['bare'] / 1e6:10.2f}"
              f" {(fetched['tmdemo'] - fetched['bare']) / 1e6:+9.2f}   <= 4 MB")
    finally:
        shutil.rmtree(work)


if __name__ == '__main__':
    main()
