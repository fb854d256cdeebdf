#!/usr/bin/env python3
"""What a screen reader must find on one page of the wizard, and the texts
the rows expect of it, worked out apart from the program:

    page_facts.py TAG PAGE     the key=value lines that `a11y_reader page`
                               must print among its own for PAGE in the
                               table TAG (en, de, fr-CA, ...)
    page_facts.py TAG text ID  text ID of table TAG as a reader gets it,
                               escaped as the programs print it

The lines of a page are the dialog's name, then each child of the dialog in
reading order (the two buttons, the heading and status line, the three step
labels, the body) with its control id, its name, and whether it is hidden,
unavailable, focused and the default button. Names are texts with their tags
taken out, BR and line feeds as CR LF, escaped as the reader prints them.

The title, the captions, the step labels, the headings and the status line
come from the reviewed list tests/resources/reviewed_words.txt, never from
the tables that ship, so a slip in a shipped one fails the rows. The bodies
are long markup texts, and are read from the table that ships,
res/lang/TAG.rc: those rows tell whether the right body is on the right
page, not whether it is well written.

PAGE is one of welcome, built_in, update_xp, update_vista, installing,
ready, sorry.
"""

import os
import re
import sys

TOP = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..'))
REVIEWED = os.path.join(TOP, 'tests', 'resources', 'reviewed_words.txt')
# The bodies, as they ship.
SHIPPED_IDS = {160, 204, 205, 210, 206, 141, 137}

# Per page: the caption of Next and of Cancel with whether the button is
# shown (a hidden button keeps its last caption), the heading and the status
# line (None: none), the body, the current step (0: none, and blank labels),
# which control has the focus, and which button is the default one (the
# hidden Next, still the dialog's default for Enter, is no default button to
# a reader).
PAGES = {
    'welcome': dict(next=(207, True), cancel=(202, True), heading=214, status=None, body=160, step=1,
                    focus=9002, default=9002),
    'built_in': dict(next=(207, False), cancel=(201, True), heading=None, status=None, body=204, step=1,
                     focus=9001, default=None),
    'update_xp': dict(next=(209, True), cancel=(202, True), heading=216, status=None, body=205, step=1,
                      focus=9002, default=9002),
    'update_vista': dict(next=(209, True), cancel=(202, True), heading=216, status=None, body=210, step=1,
                         focus=9002, default=9002),
    # No button to take the focus: the dialog gives it to its first text.
    'installing': dict(next=(207, False), cancel=(202, False), heading=215, status=219, body=206, step=1,
                       focus=210, default=None),
    'ready': dict(next=(207, False), cancel=(201, True), heading=218, status=None, body=141, step=2,
                  focus=9001, default=9001),
    'sorry': dict(next=(207, False), cancel=(208, True), heading=217, status=None, body=137, step=0,
                  focus=9001, default=None),
}


def read_catalogue(path):
    texts = {}
    line_re = re.compile(r'^\s*(\d+)\s+"(.*)"\s*$')
    with open(path, encoding='utf-8') as f:
        for raw in f:
            m = line_re.match(raw)
            if not m:
                continue
            text = m.group(2).replace('""', '"').replace('\\n', '\n')
            texts[int(m.group(1))] = text
    return texts


def read_reviewed(tag):
    texts = {}
    with open(REVIEWED, encoding='utf-8') as f:
        for raw in f:
            line = raw.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            entry_tag, sid, text = line.split(' ', 2)
            if entry_tag == tag:
                texts[int(sid)] = text
    return texts


def texts_of(tag):
    """Every text the rows expect in table TAG: the bodies as they ship,
    the rest as reviewed (an id in neither is a KeyError)."""
    shipped = read_catalogue(os.path.join(TOP, 'res', 'lang', tag + '.rc'))
    texts = {sid: shipped[sid] for sid in SHIPPED_IDS}
    texts.update(read_reviewed(tag))
    return texts


def plain(text):
    # Readers get no word joiner (U+2060): it is never drawn either.
    text = text.replace('\n', '\r\n').replace('<br>', '\r\n').replace('\u2060', '')
    return re.sub(r'<[^>]*>', '', text)


def escape(text):
    return text.replace('\\', '\\\\').replace('\n', '\\n').replace('\r', '\\r').replace('\t', '\\t')


def facts(texts, page):
    p = PAGES[page]

    def name(sid):
        return escape(plain(texts[sid])) if sid else ''

    def child(index, cid, text, shown, unavailable=False):
        key = f'child.{index}.'
        return [f'{key}id={cid}', f'{key}name={text}', f'{key}invisible={int(not shown)}',
                f'{key}unavailable={int(unavailable)}', f'{key}focused={int(p["focus"] == cid)}',
                f'{key}default={int(p["default"] == cid)}']

    out = [f'dialog.name={name(151)}', 'child.count=8']
    out += child(0, 9002, name(p['next'][0]), p['next'][1])
    out += child(1, 9001, name(p['cancel'][0]), p['cancel'][1])
    out += child(2, 210, name(p['heading']), p['heading'] is not None)
    out += child(3, 211, name(p['status']), p['status'] is not None)
    for step in (1, 2, 3):
        label = name(210 + step) if p['step'] else ' '
        out += child(3 + step, 200, label, True, unavailable=step != p['step'])
    out += child(7, 200, name(p['body']), True)
    return out


def main():
    args = sys.argv[1:]
    if len(args) == 3 and args[1] == 'text':
        print(escape(plain(texts_of(args[0])[int(args[2])])))
    elif len(args) == 2 and args[1] in PAGES:
        for line in facts(texts_of(args[0]), args[1]):
            print(line)
    else:
        sys.exit('usage: page_facts.py TAG (' + '|'.join(PAGES) + ' | text ID)')


if __name__ == '__main__':
    main()
