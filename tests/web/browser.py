"""Shared by the browser tests and the page's benchmark: the page served on
127.0.0.1, Debian's Chromium driven through Debian's chromedriver, and
Debian's Firefox driven through its own WebDriver BiDi server (Debian
packages no geckodriver), both headless, at a scale of 1."""
import contextlib
import functools
import http.server
import itertools
import json
import re
import shutil
import subprocess
import tempfile
import threading

import websocket

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        '.wasm': 'application/wasm',
        '.js': 'text/javascript',
        '.webmanifest': 'application/manifest+json',
    }

    def log_message(self, format, *args):
        served = getattr(self.server, 'served', None)
        if served is not None and len(args) > 1 and args[1] == '200':
            served.append(self.path)


class Server:
    """A static server of `directory` on a free port of 127.0.0.1, in a thread."""

    def __init__(self, directory):
        self.httpd = http.server.ThreadingHTTPServer(
            ('127.0.0.1', 0), functools.partial(Handler, directory=str(directory)))
        self.httpd.served = []
        self.url = f'http://127.0.0.1:{self.httpd.server_address[1]}/'
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def chromium(user_data_dir=None, width=1280, height=800):
    """Headless Chromium with its console kept for get_log('browser')."""
    options = webdriver.ChromeOptions()
    options.binary_location = '/usr/bin/chromium'
    for flag in ('--headless=new', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
                 '--disable-background-networking', '--disable-component-update', '--disable-sync',
                 '--disable-dev-shm-usage', '--force-device-scale-factor=1', '--hide-scrollbars',
                 f'--window-size={width},{height}',
                 f'--user-data-dir={user_data_dir or tempfile.mkdtemp(prefix="tmdemo-chromium-")}'):
        options.add_argument(flag)
    options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
    return webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)


class BiDi:
    """A WebDriver BiDi session over a WebSocket."""

    def __init__(self, url):
        self.socket = websocket.create_connection(url, timeout=60, suppress_origin=True)
        self.ids = itertools.count(1)

    def send(self, method, **params):
        command = next(self.ids)
        self.socket.send(json.dumps({'id': command, 'method': method, 'params': params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get('id') == command:
                if message.get('type') == 'error':
                    raise RuntimeError(f'{method}: {message.get("error")}: {message.get("message")}')
                return message['result']

    def evaluate(self, context, expression):
        result = self.send('script.evaluate', expression=expression, target={'context': context},
                           awaitPromise=False)
        return result.get('result', {}).get('value')


@contextlib.contextmanager
def firefox():
    """Headless Firefox ESR in a fresh profile: its BiDi session and the
    browsing context of its window; None where it opens no BiDi server."""
    profile = tempfile.mkdtemp(prefix='tmdemo-firefox-')
    # Nothing that reaches for the network at start-up.
    with open(f'{profile}/user.js', 'w', encoding='utf-8') as prefs:
        prefs.write(''.join(f'user_pref("{name}", {value});\n' for name, value in {
            'app.update.disabledForTesting': 'true', 'browser.shell.checkDefaultBrowser': 'false',
            'datareporting.policy.dataSubmissionEnabled': 'false', 'toolkit.telemetry.reportingpolicy.firstRun': 'false',
            'browser.startup.homepage_override.mstone': '"ignore"', 'network.captive-portal-service.enabled': 'false',
            'browser.safebrowsing.update.enabled': 'false', 'extensions.update.enabled': 'false',
        }.items()))
    process = subprocess.Popen(['firefox-esr', '--headless', '--no-remote', '--profile', profile,
                                '--remote-debugging-port=0', '--width=1280', '--height=800'],
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        url = None
        for line in process.stderr:
            found = re.search(r'WebDriver BiDi listening on (ws://\S+)', line)
            if found:
                url = found[1]
                break
        if not url:
            yield None
            return
        bidi = BiDi(url + '/session')
        bidi.send('session.new', capabilities={})
        yield bidi, bidi.send('browsingContext.getTree')['contexts'][0]['context']
        bidi.send('session.end')
    finally:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
        shutil.rmtree(profile, ignore_errors=True)


def console_lines(driver):
    """What the page wrote to the console since the last call, as text: a
    string logged is quoted by Chromium after its source location."""
    lines = []
    for entry in driver.get_log('browser'):
        message = entry['message']
        quote = message.find(' "')
        if quote >= 0 and message.endswith('"'):
            try:
                message = json.loads(message[quote + 1:])
            except ValueError:
                pass
        lines.append(message)
    return lines


# How many of the frame's pixels may differ from the Linux program's drawing
# (by more than a quarter of the colour range): the text, where a browser
# smooths glyphs its own way.
MOST_DIFFERENT_PIXELS = 0.02


def different_pixels(shot, reference):
    """How many pixels of two pictures differ, or None if their sizes do."""
    result = subprocess.run(['compare', '-metric', 'AE', '-fuzz', '25%', str(reference), str(shot), 'null:'],
                            capture_output=True, text=True)
    try:
        return int(float(result.stderr.split()[0]))
    except (ValueError, IndexError):
        return None
