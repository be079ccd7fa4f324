import math, os, re
# Writes the deep-sky symbols, icons and pattern tiles as XPM beside this script.
OUT = os.path.dirname(os.path.abspath(__file__))
os.makedirs(OUT, exist_ok=True)

def blank(w=16, h=16):
    return [['.'] * w for _ in range(h)]

def core(rows):
    g = blank()
    h = len(rows); w = len(rows[0])
    assert w % 2 == 1 and h % 2 == 1
    for j, row in enumerate(rows):
        assert len(row) == w, rows
        for i, ch in enumerate(row):
            g[7 - h // 2 + j][7 - w // 2 + i] = ch
    return g

def write(name, grid, colours):
    used = sorted({c for row in grid for c in row})
    h = len(grid); w = len(grid[0])
    lines = ['/* XPM */', 'static const char* const %s_xpm[] = {' % re.sub(r'(?<!^)(?=[A-Z])', '_', name).lower(),
             '    "%d %d %d 1",' % (w, h, len(used))]
    for c in used:
        lines.append('    "%s c %s",' % (c, colours[c]))
    for j, row in enumerate(grid):
        lines.append('    "%s"%s' % (''.join(row), ',' if j < h - 1 else '};'))
    open(os.path.join(OUT, re.sub(r'(?<!^)(?=[A-Z])', '_', name).lower() + '.xpm'), 'w').write('\n'.join(lines) + '\n')

C = {'.': '#000000', 'g': '#00FF00', 'G': '#008000', 'd': '#004000', 'y': '#FFFF00',
     'Y': '#808000', 'o': '#FFA000', 'O': '#805000', 'c': '#00FFC0', 'C': '#008060',
     'r': '#FF6060', 'R': '#803030', 'b': '#60A0FF', 'B': '#305080', 'w': '#FFFFFF',
     '1': '#FFFFC0', '2': '#E0C060', '3': '#A08030', '4': '#604018', 'W': '#C0C0C0'}

# Small symbols
write('BitmapNebel', core(['.ggg.', 'g...g', 'g...g', 'g...g', '.ggg.']), C)
write('BitmapOffHauf', core(['...y...', '.y...y.', '.......', 'y..Y..y', '.......', '.y...y.', '...y...']), C)
write('BitmapKugHauf', core(['.ooo.', 'o.o.o', 'ooooo', 'o.o.o', '.ooo.']), C)
write('BitmapPlanNeb', core(['...c...', '..ccc..', '.c...c.', 'cc.w.cc', '.c...c.', '..ccc..', '...c...']), C)
write('BitmapDiffNeb', core(['GgggggggG', 'g.......g', 'g.......g', 'g.......g', 'g.......g',
                             'g.......g', 'g.......g', 'g.......g', 'GgggggggG']), C)
write('BitmapGalaxie', core(['..RrrrR..', 'rr.....rr', 'r...w...r', 'rr.....rr', '..RrrrR..']), C)
write('BitmapRadioqu', core(['....b....', '...b.b...', '..b...b..', '.b.....b.', 'b...w...b',
                             '.b.....b.', '..b...b..', '...b.b...', '....b....']), C)

# Icons: the larger forms
def icon(fn):
    g = blank()
    for y in range(16):
        for x in range(16):
            ch = fn(x - 7, y - 7)
            if ch: g[y][x] = ch
    return g

def ring_nebel(dx, dy):
    d = math.hypot(dx, dy)
    if abs(d - 6) < 0.5: return 'g'
    if abs(d - 5) < 0.5 and (dx + dy) % 2 == 0: return 'd'
    if d < 1: return 'G'
    return None
write('BitmapIconNebel', icon(ring_nebel), C)

open_stars = {(0, 0): 'w', (-3, -2): 'y', (2, -3): '1', (3, 1): 'y', (-1, 3): 'y', (-4, 1): 'Y',
              (1, -1): 'Y', (-2, 0): '1', (1, 2): 'Y', (4, -1): 'Y', (-1, -4): 'Y', (2, 4): 'Y',
              (-3, 3): 'Y', (0, -2): 'Y'}
write('BitmapIconOffHauf', icon(lambda dx, dy: open_stars.get((dx, dy))), C)

def globular(dx, dy):
    d = math.hypot(dx, dy)
    if d < 1.6: return '1'
    if d < 3.2: return '2' if (dx * 3 + dy * 5) % 4 else '1'
    if d < 5.2: return '3' if ((dx * 13 + dy * 29) % 5) else '2'
    if d < 7.4: return '4' if (((dx + 8) * 131 + (dy + 8) * 71 + dx * dy * 17) % 11) in (0, 4, 7) else None
    return None
write('BitmapIconKugHauf', icon(globular), C)

def planetary(dx, dy):
    d = math.hypot(dx, dy)
    if dx == 0 and dy == 0: return 'w'
    if 3.5 <= d < 5.5: return 'c' if d < 4.5 else 'C'
    if abs(d - 6.8) < 0.4 and (dx == 0 or dy == 0 or abs(dx) == abs(dy)): return 'C'
    return None
write('BitmapIconPlanNeb', icon(planetary), C)

blobs = [(-2, -1, 3.6), (2, 1, 3.4), (1, -3, 2.5), (-2, 3, 2.3), (4, -1, 2.0)]
def diffuse(dx, dy):
    best = max((1 - math.hypot(dx - bx, dy - by) / br) for bx, by, br in blobs)
    if abs(dx) > 6 or abs(dy) > 6: return None
    if best > 0.55: return 'g'
    if best > 0.25: return 'G'
    if best > 0.0: return 'd' if (dx + dy) % 2 == 0 else None
    return None
write('BitmapIconDiffNeb', icon(diffuse), C)

def galaxy(dx, dy):
    a = math.radians(30)
    u = dx * math.cos(a) + dy * math.sin(a)
    v = -dx * math.sin(a) + dy * math.cos(a)
    e = math.hypot(u / 5.4, v / 2.2)
    if e < 0.3: return 'w'
    if e < 0.6: return 'r'
    if e < 1.0: return 'R'
    return None
write('BitmapIconGalaxie', icon(galaxy), C)

def radio(dx, dy):
    d = math.hypot(dx, dy)
    if d < 1.2: return 'w' if d < 0.5 else 'b'
    if abs(dx) > abs(dy) * 1.2:
        if abs(d - 3.5) < 0.5: return 'b'
        if abs(d - 6) < 0.5: return 'B'
    return None
write('BitmapIconRadioqu', icon(radio), C)

# Pattern bitmaps, 8 x 8 tiles
P = {'.': '#000000', 'g': '#006000', 'G': '#003000', 'k': '#000000', 'w': '#FFFFFF',
     'x': '#A0A0A0', 'c': '#80E0A0', 'C': '#C0F0D0'}
write('BitmapNebelscheibe', [list(r) for r in ['g...G...', '..G...G.', 'G...g...', '..G...G.',
                                                'g...G...', '..G...G.', 'G...g...', '..G...G.']], P)
write('BitmapNebelSchwarzWeiss', [list(r) for r in ['kwwwxwww', 'wwxwwwkw', 'xwwwkwww', 'wwkwwwxw',
                                                     'kwwwxwww', 'wwxwwwkw', 'xwwwkwww', 'wwkwwwxw']], P)
write('BitmapNebelFarb', [list(r) for r in ['cwwwCwww', 'wwCwwwcw', 'Cwwwcwww', 'wwcwwwCw',
                                             'cwwwCwww', 'wwCwwwcw', 'Cwwwcwww', 'wwcwwwCw']], P)
