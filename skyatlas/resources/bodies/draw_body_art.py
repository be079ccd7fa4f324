import math, os, re
# Writes the body symbols, the body pictures and the Moon phase pictures as XPM beside this
# script. Every picture is 16 x 16 on black, so that it can be combined with the chart by OR.
OUT = os.path.dirname(os.path.abspath(__file__))


def blank():
    return [['.'] * 16 for _ in range(16)]


def xpm_name(name):
    return re.sub(r'(?<!^)(?=[A-Z])', '_', name).lower()


def write(name, grid, colours):
    used = sorted({c for row in grid for c in row})
    lines = ['/* XPM */', 'static const char* const %s_xpm[] = {' % xpm_name(name),
             '    "16 16 %d 1",' % len(used)]
    for c in used:
        lines.append('    "%s c %s",' % (c, colours[c]))
    for j, row in enumerate(grid):
        lines.append('    "%s"%s' % (''.join(row), ',' if j < 15 else '};'))
    with open(os.path.join(OUT, xpm_name(name) + '.xpm'), 'w') as f:
        f.write('\n'.join(lines) + '\n')


# Symbols: the marking cross in columns 0 to 2 and rows 6 to 8 (centre at column 1, row 7),
# the body's sign from column 3 on, its rows centred on row 7.
CROSS = [(0, 6), (2, 6), (1, 7), (0, 8), (2, 8)]


def symbol(rows, colour_key):
    g = blank()
    for x, y in CROSS:
        g[y][x] = colour_key
    top = 7 - len(rows) // 2
    for j, row in enumerate(rows):
        for i, ch in enumerate(row):
            if ch == '#':
                g[top + j][3 + i] = colour_key
    return g


SYMBOLS = {
    'BitmapSonne': ('y', ['.#####.', '#.....#', '#.....#', '#..#..#', '#.....#', '#.....#',
                          '.#####.']),
    'BitmapMerkur': ('w', ['.#...#.', '..###..', '.#...#.', '.#...#.', '..###..', '...#...',
                           '.#####.', '...#...', '...#...']),
    'BitmapVenus': ('v', ['..###..', '.#...#.', '.#...#.', '.#...#.', '..###..', '...#...',
                          '.#####.', '...#...', '...#...']),
    'BitmapErde': ('b', ['..###..', '.#.#.#.', '#..#..#', '#######', '#..#..#', '.#.#.#.',
                         '..###..']),
    'BitmapMars': ('r', ['......####', '........##', '.......#.#', '..###.#..#', '.#...#....',
                         '#.....#...', '#.....#...', '#.....#...', '.#...#....', '..###.....']),
    'BitmapJupiter': ('o', ['.##.....', '#..#....', '...#..#.', '...#..#.', '..#...#.',
                            '.#....#.', '########', '......#.', '......#.']),
    'BitmapSaturn': ('k', ['.#.......', '####.....', '.#.......', '.#.###...', '.##...#..',
                           '.#.....#.', '.#.....#.', '......#..', '.....#...', '......##.']),
    'BitmapUranus': ('c', ['...#...', '..###..', '.#.#.#.', '...#...', '..###..', '.#...#.',
                           '#..#..#', '.#...#.', '..###..']),
    'BitmapNeptun': ('n', ['#..#..#', '#..#..#', '#..#..#', '.#.#.#.', '..###..', '...#...',
                           '.#####.', '...#...', '...#...']),
    'BitmapPluto': ('p', ['####...', '#...#..', '#...#..', '####...', '#......', '#......',
                          '#......', '#####..']),
    'BitmapMond': ('m', ['..####.', '.##....', '##.....', '##.....', '##.....', '##.....',
                         '##.....', '.##....', '..####.']),
    'BitmapKomet': ('w', ['.......', '.....##', '...##..', '.##..##', '##.##..', '##.....',
                          '.......']),
    'BitmapKleinplanet': ('g', ['...#...', '..###..', '.#####.', '..###..', '...#...']),
}

COLOURS = {'.': '#000000', 'y': '#FFFF40', 'w': '#D0D0D0', 'v': '#FFFFA0', 'b': '#60A0FF',
           'r': '#FF5030', 'o': '#FFC080', 'k': '#E0D090', 'c': '#80FFFF', 'n': '#5080FF',
           'p': '#C09070', 'm': '#E0E0E0', 'g': '#B0B0B0',
           # picture shades
           'Y': '#FFE000', 'O': '#C08000', 'D': '#808080', 'L': '#A0A0A0', 'W': '#FFFFFF',
           'B': '#2050C0', 'G': '#40A040', 'R': '#C04020', 'S': '#E0A060', 'T': '#906030',
           'K': '#C0B070', 'H': '#806040', 'C': '#60D0E0', 'N': '#3050E0', 'P': '#A08070',
           'M': '#C8C8C8', 'E': '#404040', 'Q': '#90C0FF'}

for name, (key, rows) in SYMBOLS.items():
    write(name, symbol(rows, key), COLOURS)


# Pictures: small images centred on column 7, row 7.
def disc(g, r, shade, cx=7.0, cy=7.0, ratio=1.0):
    for y in range(16):
        for x in range(16):
            dx = x - cx
            dy = (y - cy) / ratio
            if dx * dx + dy * dy <= (r + 0.35) ** 2:
                g[y][x] = shade(x - cx, y - cy) if callable(shade) else shade
    return g


def picture_sun():
    g = blank()
    disc(g, 4, lambda dx, dy: 'W' if dx * dx + dy * dy < 3 else 'Y')
    for a in range(0, 360, 45):
        for rr in (6, 7):
            x = int(round(7 + rr * math.cos(math.radians(a))))
            y = int(round(7 + rr * math.sin(math.radians(a))))
            g[y][x] = 'O' if rr == 7 else 'Y'
    return g


def banded(light, dark, r, rows):
    return lambda dx, dy: dark if int(round(dy)) in rows else light


def picture_saturn():
    g = blank()
    for x in range(16):
        for y in range(16):
            dx, dy = x - 7, (y - 7) * 3.2
            d = math.hypot(dx, dy)
            if 5.6 <= d <= 7.4:
                g[y][x] = 'K'
    disc(g, 4, banded('K', 'H', 4, (-1, 2)))
    # The ring passes in front of the lower half of the disc.
    for x in range(16):
        for y in range(8, 16):
            dx, dy = x - 7, (y - 7) * 3.2
            if 5.6 <= math.hypot(dx, dy) <= 7.4:
                g[y][x] = 'K'
    return g


def picture_earth():
    g = blank()
    land = {(5, 4), (6, 4), (5, 5), (6, 5), (7, 5), (4, 6), (5, 6), (6, 6), (9, 8), (10, 8),
            (9, 9), (10, 9), (8, 10), (9, 10), (6, 3), (7, 3)}
    disc(g, 4, lambda dx, dy: 'G' if (int(7 + dx), int(7 + dy)) in land else 'B')
    return g


def picture_comet():
    # The head at the lower left, the tail fanning out to the upper right.
    g = blank()
    hx, hy = 4.0, 10.0
    for y in range(16):
        for x in range(16):
            u = ((x - hx) + (hy - y)) / math.sqrt(2)  # along the tail
            v = ((x - hx) - (hy - y)) / math.sqrt(2)  # across it
            if 0 < u <= 10 and abs(v) <= 0.6 + 0.25 * u:
                g[y][x] = 'C' if u < 4 else ('Q' if abs(v) < 0.3 * u else 'D')
    disc(g, 1, 'W', cx=hx, cy=hy)
    return g


def picture_minor():
    g = blank()
    for x, y, c in [(6, 6, 'L'), (7, 6, 'M'), (8, 6, 'L'), (6, 7, 'M'), (7, 7, 'W'), (8, 7, 'M'),
                    (9, 7, 'L'), (6, 8, 'L'), (7, 8, 'M'), (8, 8, 'D'), (5, 7, 'D'), (7, 5, 'D')]:
        g[y][x] = c
    return g


def moon_phase(phi, waxing):
    # phi: phase angle in degrees (0 full, 180 new); the lit side faces the Sun, which lies to
    # the west (right on the sky seen from the north) of a waxing Moon.
    g = blank()
    r = 5
    c = math.cos(math.radians(180 - phi))
    for y in range(16):
        for x in range(16):
            dx, dy = x - 7, y - 7
            if dx * dx + dy * dy > (r + 0.35) ** 2:
                continue
            w = math.sqrt(max(0.0, (r + 0.35) ** 2 - dy * dy))
            t = c * w  # terminator's offset toward the lit limb
            lit = dx >= t if waxing else -dx >= t
            g[y][x] = 'M' if lit else 'E'
    return g


PICTURES = {
    'BitmapIconSonne': picture_sun(),
    'BitmapIconMerkur': disc(blank(), 3, lambda dx, dy: 'M' if dx + dy < 0 else 'L'),
    'BitmapIconVenus': disc(blank(), 5, lambda dx, dy: 'W' if dx + dy < -3 else 'v'),
    'BitmapIconErde': picture_earth(),
    'BitmapIconMars': disc(blank(), 4, lambda dx, dy: 'S' if dx + dy < -2 else 'R'),
    'BitmapIconJupiter': disc(blank(), 7, banded('S', 'T', 7, (-3, -2, 2, 3)), ratio=0.94),
    'BitmapIconSaturn': picture_saturn(),
    'BitmapIconUranus': disc(blank(), 5, 'C'),
    'BitmapIconNeptun': disc(blank(), 5, lambda dx, dy: 'Q' if dx + dy < -3 else 'N'),
    'BitmapIconPluto': disc(blank(), 2, 'P'),
    'BitmapIconKomet': picture_comet(),
    'BitmapIconKleinplanet': picture_minor(),
    'BitmapIconMondSichZu': moon_phase(120, True),
    'BitmapIconMondHalbZu': moon_phase(90, True),
    'BitmapIconMondGibbZu': moon_phase(55, True),
    'BitmapIconMondVoll': moon_phase(0, True),
    'BitmapIconMondGibbAb': moon_phase(55, False),
    'BitmapIconMondHalbAb': moon_phase(90, False),
    'BitmapIconMondSichAb': moon_phase(120, False),
}

for name, grid in PICTURES.items():
    write(name, grid, COLOURS)
