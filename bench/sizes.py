#!/usr/bin/env python3
"""The game's bytes by kind: what the install holds, or what an asset folder holds.

    bench/sizes.py [--brotli] [--code FILE]... DIR

DIR is an install prefix (the folder `cmake --install` was given: bin/, share/petalpress/, ...)
or an asset folder (build/assets). --code counts FILE as code besides what DIR holds (the game's
binary beside an asset folder). --brotli adds each kind compressed file by file at brotli's
highest quality, as the browser build sends it.

The kinds: pictures (each once: the English picture or one without words), language copies of
pictures with words (a rectangle over the English picture, or the whole copy), voices, music
(the looping songs), effects, fonts, texts (catalogues, privacy texts, the pictures' tables),
scenes, the desktop icon and entry, and code. A file that is none of them is counted as "other",
so that nothing installed goes unseen.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys

LANGUAGE_COPY = re.compile(r'\.[a-z]{2}(_[A-Z]{2})?\.webp$')
ORDER = ['pictures', 'language copies', 'voices', 'music', 'effects', 'fonts', 'texts', 'scenes',
         'desktop entry and icon', 'code', 'other']


def kind_of_asset(rel):
    if rel.startswith('Sprites/'):
        if LANGUAGE_COPY.search(rel):
            return 'language copies'
        return 'pictures' if rel.endswith(('.webp', '.png')) else 'other'
    if rel.startswith('Sounds/voice/'):
        return 'voices'
    if rel.startswith('Sounds/'):
        return 'music' if os.path.basename(rel).startswith('melodie') else 'effects'
    if rel.startswith('Fonts/'):
        return 'fonts'
    if rel.startswith(('Locale/', 'Privacy Policy/')) or rel.endswith('.txt'):
        return 'texts'
    return 'other'


def kind_of(rel, assets):
    """`rel` relative to the install prefix; `assets` the asset folder's path within it."""
    if rel.startswith(assets + '/'):
        return kind_of_asset(os.path.relpath(rel, assets))
    if rel.startswith('bin/'):
        return 'code'
    if '/petalpress/scenes/' in '/' + rel:
        return 'scenes'
    if rel.startswith(('share/applications/', 'share/icons/')):
        return 'desktop entry and icon'
    return 'other'


def brotli_size(path):
    out = subprocess.run(['brotli', '-q', '11', '-c', path], check=True, stdout=subprocess.PIPE).stdout
    return len(out)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    ap.add_argument('dir')
    ap.add_argument('--code', action='append', default=[])
    ap.add_argument('--brotli', action='store_true')
    args = ap.parse_args()
    if args.brotli and not shutil.which('brotli'):
        sys.exit('sizes.py: brotli is missing (apt-get install brotli)')
    root = args.dir
    assets = 'share/petalpress/assets' if os.path.isdir(os.path.join(root, 'share/petalpress/assets')) else '.'
    if assets == '.' and not os.path.isdir(os.path.join(root, 'Sprites')):
        sys.exit(f'sizes.py: {root} is neither an install prefix nor an asset folder')
    files = []
    for top, _, names in os.walk(root):
        for n in names:
            path = os.path.join(top, n)
            rel = os.path.relpath(path, root).replace(os.sep, '/')
            files.append((kind_of_asset(rel) if assets == '.' else kind_of(rel, assets), path))
    files += [('code', c) for c in args.code]
    totals = {k: [0, 0, 0] for k in ORDER}  # files, bytes, brotli bytes
    for kind, path in files:
        t = totals[kind]
        t[0] += 1
        t[1] += os.path.getsize(path)
        if args.brotli:
            t[2] += brotli_size(path)
    head = f'{"kind":<24}{"files":>7}{"bytes":>12}' + (f'{"brotli":>12}' if args.brotli else '')
    print(head)
    all_ = [0, 0, 0]
    for k in ORDER:
        t = totals[k]
        if t[0] == 0:
            continue
        all_ = [a + b for a, b in zip(all_, t)]
        print(f'{k:<24}{t[0]:>7}{t[1]:>12}' + (f'{t[2]:>12}' if args.brotli else ''))
    print(f'{"all":<24}{all_[0]:>7}{all_[1]:>12}' + (f'{all_[2]:>12}' if args.brotli else ''))


if __name__ == '__main__':
    main()
