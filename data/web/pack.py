#!/usr/bin/env python3
"""Makes the program's two forms for the browser from its built files.

The folder for a web server: the page, its script, Qt's loader, the program
(tmdemo.js and tmdemo.wasm), the web app manifest with its icons, and the
service worker, whose list of files and cache name (a hash of the files) are
filled in here.

The one file: the same page with every script inside it and the program
compressed with gzip, in base64, which the page unpacks itself; it opens from
a file (a USB stick, a shared folder), where a browser fetches nothing beside
the page.

usage: pack.py SOURCE-DIR PROGRAM-DIR QTLOADER ICON-DIR SITE-DIR ONE-FILE
"""
import base64
import gzip
import hashlib
import shutil
import sys
from pathlib import Path


def inline_script(text):
    # A script inside the page ends at the first "</script", wherever it is.
    return '<script>\n' + text.replace('</script', '<\\/script') + '\n</script>'


def main():
    source, program, qtloader, icons, site, one_file = map(Path, sys.argv[1:7])
    site.mkdir(parents=True, exist_ok=True)
    for name in ('index.html', 'start.js', 'tmdemo.webmanifest'):
        shutil.copyfile(source / name, site / name)
    for name in ('tmdemo.js', 'tmdemo.wasm'):
        shutil.copyfile(program / name, site / name)
    shutil.copyfile(qtloader, site / 'qtloader.js')
    for size in (48, 192, 512):
        shutil.copyfile(icons / f'{size}.png', site / f'tmdemo-{size}.png')

    files = sorted(p.name for p in site.iterdir() if p.is_file() and p.name != 'sw.js')
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b'\0' + (site / name).read_bytes())
    worker = (source / 'sw.js.in').read_text(encoding='utf-8')
    worker = worker.replace('@FILES_HASH@', digest.hexdigest()[:16])
    worker = worker.replace('@FILES@', ', '.join(["'./'"] + [f"'{name}'" for name in files]))
    (site / 'sw.js').write_text(worker, encoding='utf-8')

    page = (site / 'index.html').read_text(encoding='utf-8')
    wasm = gzip.compress((site / 'tmdemo.wasm').read_bytes(), compresslevel=9, mtime=0)
    icon = base64.b64encode((site / 'tmdemo-48.png').read_bytes()).decode()
    replacements = {
        '<link rel="manifest" href="tmdemo.webmanifest">\n': '',
        'href="tmdemo-48.png"': f'href="data:image/png;base64,{icon}"',
        '<script src="qtloader.js"></script>': inline_script((site / 'qtloader.js').read_text(encoding='utf-8')),
        '<script src="tmdemo.js"></script>': inline_script((site / 'tmdemo.js').read_text(encoding='utf-8')),
        '<script src="start.js"></script>':
            '<script>window.tmdemoWasmGzip = "' + base64.b64encode(wasm).decode() + '";</script>\n'
            + inline_script((site / 'start.js').read_text(encoding='utf-8')),
    }
    for old, new in replacements.items():
        if old not in page:
            sys.exit(f'pack.py: the page no longer has {old!r}')
        page = page.replace(old, new)
    one_file.write_text(page, encoding='utf-8')


if __name__ == '__main__':
    main()
