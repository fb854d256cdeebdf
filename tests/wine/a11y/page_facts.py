#!/usr/bin/env python3
"""What a screen reader must find on one page of the wizard, worked out from
the catalogue's .rc file of the language and not from the program:

    page_facts.py RC_FILE PAGE

prints the key=value lines that `a11y_reader page` must print among its own:
the dialog's name, then each child of the dialog in reading order (the two
buttons, the heading and status line, the three step labels, the body) with
its control id, its name, and whether it is hidden, unavailable, focused and
the default button. Names are the catalogue texts with their tags taken out,
BR and line feeds as CR LF, escaped as the reader prints them.

PAGE is one of welcome, built_in, update_xp, update_vista, installing,
ready, sorry.
"""

import re
import sys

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
    if len(sys.argv) != 3 or sys.argv[2] not in PAGES:
        sys.exit('usage: page_facts.py RC_FILE ' + '|'.join(PAGES))
    for line in facts(read_catalogue(sys.argv[1]), sys.argv[2]):
        print(line)


if __name__ == '__main__':
    main()
