#!/bin/sh
# Writes a long formatted document as HTML and has LibreOffice convert it to RTF, giving the
# rtf_roundtrip benchmark a large file in LibreOffice's own RTF dialect.
# Usage: make_rtf_sample.sh OUT.rtf [PARAGRAPHS]
set -eu
out=${1:?usage: make_rtf_sample.sh OUT.rtf [PARAGRAPHS]}
count=${2:-8600}
command -v soffice >/dev/null || { echo "soffice is missing (apt-get install libreoffice-writer-nogui)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

python3 - "$work/sample.html" "$count" <<'PY'
import base64, struct, sys, zlib

def png(w, h):
    raw = b''.join(b'\0' + b''.join(bytes(((x // 4 + y // 4) % 2 * 200, 80, 160)) for x in range(w))
                   for y in range(h))
    def chunk(t, d):
        c = struct.pack('>I', len(d)) + t + d
        return c + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))

path, count = sys.argv[1], int(sys.argv[2])
img = base64.b64encode(png(24, 16)).decode()
words = ('lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor '
         'incididunt ut labore et dolore magna aliqua café naïve Ærøskøbing Καλημέρα κόσμε 你好世界').split()
out = ['<!DOCTYPE html><html><head><meta charset="utf-8"><title>Sample</title></head><body>']
for i in range(count):
    w = [words[(i * 7 + k * 3) % len(words)] for k in range(40)]
    kind = i % 10
    if kind == 0:
        out.append('<h2>Section %d %s</h2>' % (i, ' '.join(w[:4])))
    elif kind == 3:
        out.append('<ul><li>%s</li><li><b>%s</b></li></ul>' % (' '.join(w[:12]), ' '.join(w[12:20])))
    elif kind == 6:
        out.append('<ol><li>%s</li><li>%s</li></ol>' % (' '.join(w[:10]), ' '.join(w[10:22])))
    else:
        align = ('left', 'center', 'right', 'justify')[i % 4]
        out.append('<p style="text-align:%s">%s <b>%s</b> <i>%s</i> <u>%s</u> '
                   '<span style="color:#c00000">%s</span> <a href="https://example.org/p%d">%s</a> '
                   '%s<sup>2</sup> %s%s</p>'
                   % (align, ' '.join(w[:10]), ' '.join(w[10:14]), ' '.join(w[14:18]),
                      ' '.join(w[18:21]), ' '.join(w[21:24]), i, ' '.join(w[24:26]),
                      ' '.join(w[26:34]), ' '.join(w[34:40]),
                      ' <img src="data:image/png;base64,%s" width="24" height="16">' % img if i % 50 == 1 else ''))
out.append('</body></html>')
open(path, 'w', encoding='utf-8').write('\n'.join(out))
PY

soffice -env:UserInstallation="file://$work/profile" --headless --infilter="HTML (StarWriter)" \
    --convert-to rtf --outdir "$work" "$work/sample.html" >/dev/null 2>&1
mv "$work/sample.rtf" "$out"
ls -l "$out"
