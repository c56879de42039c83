#!/usr/bin/env python3
"""Makes the program's two forms for the browser.

pack.py site SOURCE-DIR PROGRAM-DIR QTLOADER ICON-DIR SITE-DIR
    The folder for a web server, from the built files: the page, its script,
    Qt's loader, the program (tmdemo.js and tmdemo.wasm), the web app manifest
    with its icons, and the service worker, whose list of files and cache
    name (a hash of the files) are filled in here.

pack.py one-file SITE-DIR ONE-FILE
    The one file, from the installed folder: the same page with every script
    inside it and the program compressed with gzip, in base64, which the page
    unpacks itself; it opens from a file (a USB stick, a shared folder), where
    a browser fetches nothing beside the page. The folder's README and
    licences travel inside it, as a comment at its top.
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


def make_site(source, program, qtloader, icons, site):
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


def notices(site):
    """The README and every licence file of the folder, as one HTML comment."""
    texts = [site / 'README-web.txt'] + sorted(p for p in (site / 'licenses').rglob('*') if p.is_file())
    parts = []
    for path in texts:
        text = path.read_text(encoding='utf-8', errors='replace')
        parts.append(f'==== {path.relative_to(site)} ====\n{text}')
    return '<!--\n' + '\n'.join(parts).replace('-->', '-- >').replace('--!>', '-- !>') + '\n-->\n'


def make_one_file(site, one_file):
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
    doctype = '<!doctype html>\n'
    one_file.write_text(doctype + notices(site) + page.removeprefix(doctype), encoding='utf-8')


if __name__ == '__main__':
    if sys.argv[1:2] == ['site'] and len(sys.argv) == 7:
        make_site(*map(Path, sys.argv[2:7]))
    elif sys.argv[1:2] == ['one-file'] and len(sys.argv) == 4:
        make_one_file(*map(Path, sys.argv[2:4]))
    else:
        sys.exit(__doc__)
