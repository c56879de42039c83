"""Shared by the browser tests: the page served on 127.0.0.1, and Debian's
Chromium driven through Debian's chromedriver, headless, at a scale of 1."""
import functools
import http.server
import json
import subprocess
import tempfile
import threading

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
