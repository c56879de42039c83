#!/usr/bin/env python3
"""The Windows program and its installer as Windows reads them, without
running either: the version information through its translation table (as
Explorer's Details tab and Task Manager look it up), the embedded manifest,
and the MSI's properties an administrator's deployment depends on.

usage: resources.py TMDEMO.EXE MSI VERSION"""
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

import pefile

EXE, MSI, VERSION = sys.argv[1:4]
NAME = 'Машина Тьюринга'
DESCRIPTION = 'Машина Тьюринга на одном примере, шаг за шагом'
WINDOWS_10 = '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}'
failures = []


def check(condition, what):
    print(('ok: ' if condition else 'FAIL: ') + what)
    if not condition:
        failures.append(what)


def version_strings(pe):
    """The strings Windows shows: those of the string table that the
    translation table names, as {name: value}, and the names of both."""
    translations = []
    tables = {}
    for info in getattr(pe, 'FileInfo', []):
        for entry in info:
            if entry.Key == b'VarFileInfo':
                for var in entry.Var:
                    for pair in var.entry.values():
                        language, codepage = (int(x, 16) for x in pair.split())
                        translations.append(f'{language:04x}{codepage:04x}')
            elif entry.Key == b'StringFileInfo':
                for table in entry.StringTable:
                    tables[table.LangID.decode().lower()] = {k.decode(): v.decode() for k, v in table.entries.items()}
    shown = next((tables[t] for t in translations if t in tables), {})
    return shown, translations, sorted(tables)


def manifest(pe):
    for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if kind.id == pefile.RESOURCE_TYPE['RT_MANIFEST']:
            data = kind.directory.entries[0].directory.entries[0].data.struct
            return pe.get_data(data.OffsetToData, data.Size)
    return b''


def msi_table(table):
    out = subprocess.run(['msiinfo', 'export', MSI, table], capture_output=True, check=True).stdout
    rows = out.decode('utf-8').replace('\r', '').split('\n')[3:]
    return [row.split('\t') for row in rows if row]


def main():
    pe = pefile.PE(EXE)
    shown, translations, tables = version_strings(pe)
    check(bool(shown), f'the version information has a string table its translation table names '
                       f'(translations {translations}, tables {tables})')
    for key, value in (('FileDescription', 'Машина Тьюринга: пример'), ('ProductName', 'Turing Machine Demo'),
                       ('CompanyName', 'The tmdemo developers'), ('ProductVersion', VERSION),
                       ('FileVersion', VERSION)):
        check(shown.get(key) == value, f'Windows shows {key} {shown.get(key)!r}')
    check('LegalCopyright' in shown and 'LGPL' in shown['LegalCopyright'],
          f'Windows shows LegalCopyright {shown.get("LegalCopyright")!r}')

    text = manifest(pe)
    check(bool(text), 'the program carries its manifest')
    if text:
        root = ElementTree.fromstring(text)
        values = {element.tag.split('}')[1]: (element.text or '').strip() for element in root.iter()}
        levels = [e.get('level') for e in root.iter() if e.tag.endswith('requestedExecutionLevel')]
        systems = [e.get('Id', '').lower() for e in root.iter() if e.tag.endswith('supportedOS')]
        check(values.get('dpiAwareness') == 'PerMonitorV2' and values.get('dpiAware') == 'true/pm',
              f'the manifest asks for per-monitor DPI awareness (dpiAwareness {values.get("dpiAwareness")!r}, '
              f'dpiAware {values.get("dpiAware")!r})')
        check(WINDOWS_10 in systems, 'the manifest declares Windows 10 and 11')
        check(levels == ['asInvoker'], f'the manifest runs as the user who starts it ({levels})')

    properties = {row[0]: row[1] for row in msi_table('Property') if len(row) > 1}
    check(properties.get('ALLUSERS') == '1', f'the MSI installs per machine (ALLUSERS {properties.get("ALLUSERS")!r})')
    check(properties.get('ProductName') == NAME, f'the MSI names the program {properties.get("ProductName")!r}')
    check(properties.get('ARPCOMMENTS') == DESCRIPTION,
          f'its entry under installed apps is described {properties.get("ARPCOMMENTS")!r}')
    check(properties.get('ProductVersion') == VERSION, f'the MSI is version {properties.get("ProductVersion")!r}')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
