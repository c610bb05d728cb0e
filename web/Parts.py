#!/usr/bin/env python3
"""Splits the game's data into parts the page loads one after the other, screen by screen.

    Parts.py --assets DIR --scenes DIR --out DIR [--list FILE]

The first part holds what the first screens need (the scene data, the font, the texts and every
picture and sound the start screen and the menu name); each later screen in the order of
scenes/scenes.json gets a part with what it names that no earlier screen did. A picture the scene
data never names (the wardrobe's, which its table names) goes with the screen that names most of
of its folder first, or, where no screen names any picture of its folders, with the first screen
after the start screens (whose pictures their scene data names). A screen waits for its own part
and every earlier one, so such a picture is there wherever it shows.

A language's own files (its catalogue Locale/<code>.mo, its voices Sounds/voice/<code>/, its privacy
texts Privacy Policy/<code>/ and its copies of the pictures with words, picture.<code>.webp) go
into a part of their own beside their screen's, <screen>-<code>: a player downloads only the
language she plays in. English is every other language's fallback, so its files stay in the
screens' parts, which everyone downloads.
Every file of the asset folder lands in exactly one part, and every language's file in a part of
that language; the build stops if one does not.

A part is one file, petalpress-<name>.data: a 4-byte little-endian length, a JSON index of that
length ([[path, offset, bytes], ...], the paths under /share/petalpress) and the files' bytes one
after the other. parts.json beside them lists the parts in loading order with their screens and
their language (null for the parts everyone downloads).
"""
import argparse
import json
import os
import re
import sys

FIRST_SCREENS = 2  # the start screen (age gate, consent) and the menu: loaded before the first frame
# Pictures that a component draws from its own code on whichever screen it is (its defaults, an
# ad's): a screen placing the component names them. The wardrobe's pictures need no line here:
# every screen showing them comes after the start screens (see below).
DRAWN_BY = {
    'AdBanner': ['Sprites/Ads/'], 'AdInterstitial': ['Sprites/Ads/'], 'AdMob': ['Sprites/Ads/'],
    'Dropdown': ['Sprites/UI/dropdown', 'Sprites/UI/scroll-thumb'],
    'Scrollbar': ['Sprites/UI/slider-knob', 'Sprites/UI/slider-track'],
    'Slider': ['Sprites/UI/slider-fill', 'Sprites/UI/slider-knob', 'Sprites/UI/slider-track'],
    'Toggle': ['Sprites/UI/toggle-off', 'Sprites/UI/toggle-on'],
    'UndoArrows': ['Sprites/UI/btn-redo', 'Sprites/UI/btn-undo'],
}
# What the game itself shows before any screen: the window's icon, the logo of its failure screens.
SHOWN_FIRST = ['Sprites/UI/icon', 'Sprites/UI/logo']
LANGUAGE = re.compile(r'\.([a-z]{2}(?:_[A-Z]{2})?)$')


PLACEHOLDER = re.compile(r'\{([A-Za-z_][A-Za-z0-9_]*)\}')


def copies(rule, strings):
    """The strings of a repeated object once for each copy, its placeholders filled in; one the
    rule does not know stays a pattern (a repeat around this one fills it)."""
    count = int(rule.get('count', 0))
    first = int(rule.get('first', 1))
    index = rule.get('index', 'i')
    each = rule.get('each', {})
    out = []
    for k in range(count):
        values = {index: str(first + k)}
        for name, given in each.items():
            if isinstance(given, list) and k < len(given) and isinstance(given[k], (str, int, float)):
                values[name] = str(given[k])
        out += [PLACEHOLDER.sub(lambda m: values.get(m.group(1), m.group(0)), t) for t in strings]
    return out


def scene_strings(path, prefab_dir, seen=None):
    """Every string of a scene file and of the prefabs it instances (and theirs), the copies of a
    repeated object each with its own."""
    seen = set() if seen is None else seen
    with open(path, encoding='utf-8') as f:
        data = json.load(f)

    def walk(node):
        out = []
        if isinstance(node, dict):
            prefab = node.get('prefab')
            if isinstance(prefab, str) and prefab not in seen:
                seen.add(prefab)
                file = os.path.join(prefab_dir, prefab + '.json')
                if os.path.isfile(file):
                    out += scene_strings(file, prefab_dir, seen)
            rule = node.get('repeat')
            inner = []
            for key, v in node.items():
                if key != 'repeat':
                    inner += walk(v)
            out += copies(rule, inner) if isinstance(rule, dict) else inner
        elif isinstance(node, list):
            for v in node:
                out += walk(v)
        elif isinstance(node, str):
            out.append(node)
        return out

    return walk(data)


def asset_keys(rel):
    """The names scene data may give a file: its path without extension (and without a language's
    own ending, picture.de.webp being picture's German copy); a spoken line's key."""
    stem = os.path.splitext(rel)[0]
    keys = {stem, LANGUAGE.sub('', stem)}
    parts = rel.split('/')
    if len(parts) == 4 and parts[0] == 'Sounds' and parts[1] == 'voice':
        keys.add(os.path.splitext(parts[3])[0])
    return keys


def matcher(strings):
    """Exact names and the patterns of repeated objects ("Sprites/Particles/{particle}")."""
    exact, patterns = set(), []
    for s in strings:
        if s.endswith('/'):
            patterns.append(re.compile('^' + re.escape(s)))
        elif '{' in s and '}' in s:
            pieces = re.split(r'\{[^{}]*\}', s)
            if '/' not in ''.join(pieces):
                continue  # a placeholder alone ("{at}") names no file
            patterns.append(re.compile('^' + '[^/]*'.join(re.escape(p) for p in pieces) + '$'))
        else:
            exact.add(s)
    return lambda keys: any(k in exact for k in keys) or any(p.match(k) for p in patterns for k in keys)


def shipped_languages(assets):
    """The languages the build ships besides English (Locale/languages.txt)."""
    listed = os.path.join(assets, 'Locale', 'languages.txt')
    if not os.path.isfile(listed):
        return []
    with open(listed, encoding='utf-8') as f:
        return [code for code in f.read().split() if code != 'en']


def language_of(rel, languages):
    """The language whose player alone needs a file; None for a file every player needs (English
    included: it is the fallback of every other language)."""
    parts = rel.split('/')
    if len(parts) == 2 and parts[0] == 'Locale':
        code = os.path.splitext(parts[1])[0]
    elif len(parts) >= 3 and parts[:2] == ['Sounds', 'voice']:
        code = parts[2]
    elif len(parts) >= 3 and parts[0] == 'Privacy Policy':
        code = parts[1]
    else:
        m = LANGUAGE.search(os.path.splitext(rel)[0])
        code = m.group(1) if m else None
    return code if code in languages else None


def split(assets, scenes):
    with open(os.path.join(scenes, 'scenes.json'), encoding='utf-8') as f:
        screens = sorted(json.load(f)['scenes'], key=lambda s: s['number'])
    prefab_dir = os.path.join(scenes, 'prefabs')
    names = [s['name'] for s in screens]
    # Part names: the first screens share one, each later screen has its own.
    part_of_screen = {n: ('start' if i < FIRST_SCREENS else n) for i, n in enumerate(names)}
    order = []
    for n in names:
        if part_of_screen[n] not in order:
            order.append(part_of_screen[n])
    named_by = []
    for s in screens:
        strings = scene_strings(os.path.join(scenes, s['file']), prefab_dir)
        strings += [name for t, names in DRAWN_BY.items() if t in strings for name in names]
        if not named_by:
            strings += SHOWN_FIRST
        named_by.append(matcher(strings))

    files = []
    for root, _, found in os.walk(assets):
        for f in found:
            files.append(os.path.relpath(os.path.join(root, f), assets).replace(os.sep, '/'))
    files.sort()
    part = {}
    unnamed = []
    for rel in files:
        if not rel.startswith(('Sprites/', 'Sounds/')):
            part[rel] = 'start'  # the font, the texts, the pictures' offsets: read from the start
            continue
        keys = asset_keys(rel)
        first = next((i for i, m in enumerate(named_by) if m(keys)), None)
        if first is None:
            unnamed.append(rel)
        else:
            part[rel] = part_of_screen[names[first]]
    later = order[1] if len(order) > 1 else order[0]
    for rel in unnamed:
        folder = os.path.dirname(rel)
        votes = set()
        while '/' in folder:
            votes = {p for other, p in part.items() if other.startswith(('Sprites/', 'Sounds/')) and
                     (os.path.dirname(other) + '/').startswith(folder + '/')}
            if votes:
                break
            folder = os.path.dirname(folder)
        # The earliest part that names a picture of the nearest folder: the screens a child
        # reaches later have it then too. Nothing of its folders named: the start screens show
        # only what they name, so the first screen after them.
        part[rel] = min(votes, key=order.index) if votes else later

    parts = {p: [] for p in order}
    for rel in files:
        parts[part[rel]].append(rel)
    # Each file in exactly one part, every part's file from the asset folder.
    # A language's files beside their screen's part: <part>-<code>, loaded after it.
    languages = shipped_languages(assets)
    language_of_part = {p: None for p in order}
    with_languages = []
    for p in order:
        with_languages.append(p)
        for code in languages:
            own = [rel for rel in parts[p] if language_of(rel, languages) == code]
            if own:
                name = p + '-' + code
                parts[name] = own
                taken = set(own)
                parts[p] = [rel for rel in parts[p] if rel not in taken]
                language_of_part[name] = code
                with_languages.append(name)
    order = with_languages
    # Each file in exactly one part, every part's file from the asset folder, every language's file
    # in a part of that language.
    listed = [rel for p in order for rel in parts[p]]
    if sorted(listed) != files or len(set(listed)) != len(listed):
        sys.exit('Parts.py: the parts do not hold every file exactly once')
    strays = [rel for p in order for rel in parts[p] if language_of(rel, languages) != language_of_part[p]]
    if strays:
        sys.exit('Parts.py: files in a part of another language: ' + ', '.join(strays[:5]))
    return order, part_of_screen, parts, language_of_part


def write_part(path, entries):
    index, offset = [], 0
    for dest, src in entries:
        size = os.path.getsize(src)
        index.append([dest, offset, size])
        offset += size
    head = json.dumps(index, separators=(',', ':'), ensure_ascii=False).encode('utf-8')
    tmp = path + '.part'
    with open(tmp, 'wb') as out:
        out.write(len(head).to_bytes(4, 'little'))
        out.write(head)
        for _, src in entries:
            with open(src, 'rb') as f:
                out.write(f.read())
    os.replace(tmp, path)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--assets', required=True)
    ap.add_argument('--scenes', required=True)
    ap.add_argument('--out', required=True)
    ap.add_argument('--list', help='writes which part each file is in, for a developer to read')
    a = ap.parse_args()
    order, part_of_screen, parts, language_of_part = split(a.assets, a.scenes)
    os.makedirs(a.out, exist_ok=True)
    listing = []
    described = []
    for p in order:
        entries = [('/share/petalpress/assets/' + rel, os.path.join(a.assets, rel)) for rel in parts[p]]
        if p == 'start':
            for root, _, found in os.walk(a.scenes):
                for f in sorted(found):
                    src = os.path.join(root, f)
                    rel = os.path.relpath(src, a.scenes).replace(os.sep, '/')
                    entries.append(('/share/petalpress/scenes/' + rel, src))
        file = 'petalpress-' + p + '.data'
        write_part(os.path.join(a.out, file), entries)
        screen_part = p if language_of_part[p] is None else p[:-len(language_of_part[p]) - 1]
        described.append({'name': p, 'file': file, 'language': language_of_part[p],
                          'screens': [s for s, q in part_of_screen.items() if q == screen_part]})
        listing += [p + '\t' + dest for dest, _ in entries]
    with open(os.path.join(a.out, 'parts.json.part'), 'w', encoding='utf-8') as f:
        json.dump(described, f, indent=1)
    os.replace(os.path.join(a.out, 'parts.json.part'), os.path.join(a.out, 'parts.json'))
    if a.list:
        with open(a.list, 'w', encoding='utf-8') as f:
            f.write('\n'.join(listing) + '\n')


if __name__ == '__main__':
    main()
