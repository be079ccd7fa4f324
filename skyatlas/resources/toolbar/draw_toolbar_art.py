import math, os, re
# Writes the toolbar's button pictures (32 x 32) and its two overlays as XPM beside this script.
OUT = os.path.dirname(os.path.abspath(__file__))
N = 32

COLOURS = {'.': '#000000', 'w': '#FFFFFF', 'W': '#A0A0A0', 'k': '#505050', 'y': '#FFFF00',
           'Y': '#A0A000', 'g': '#00E000', 'G': '#007000', 'c': '#00E0E0', 'C': '#007070',
           'b': '#4080FF', 'B': '#203870', 'r': '#FF4040', 'o': '#FFA000', 'm': '#E060E0',
           'n': '#A07040'}


class Pic:
    def __init__(self, fill='.'):
        self.g = [[fill] * N for _ in range(N)]

    def px(self, x, y, c):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < N and 0 <= y < N:
            self.g[y][x] = c

    def line(self, x0, y0, x1, y1, c, width=1):
        steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        for i in range(steps + 1):
            t = i / steps
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            for dx in range(width):
                for dy in range(width):
                    self.px(x + dx - (width - 1) / 2, y + dy - (width - 1) / 2, c)

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.px(x, y, c)

    def circle(self, cx, cy, r, c, width=1.0, fill=None):
        for y in range(N):
            for x in range(N):
                d = math.hypot(x - cx, y - cy)
                if fill is not None and d < r - width / 2:
                    self.g[y][x] = fill
                if abs(d - r) <= width / 2:
                    self.g[y][x] = c

    def arc(self, cx, cy, r, a0, a1, c, width=1.0):
        # Angles in degrees, counterclockwise from east as the eye sees it.
        for y in range(N):
            for x in range(N):
                d = math.hypot(x - cx, y - cy)
                if abs(d - r) > width / 2:
                    continue
                a = math.degrees(math.atan2(cy - y, x - cx)) % 360
                lo, hi = a0 % 360, a1 % 360
                inside = lo <= a <= hi if lo <= hi else (a >= lo or a <= hi)
                if inside:
                    self.g[y][x] = c

    def polygon(self, pts, c):
        ys = [p[1] for p in pts]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            xs = []
            for i in range(len(pts)):
                (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % len(pts)]
                if (y0 <= y < y1) or (y1 <= y < y0):
                    xs.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                for x in range(int(math.ceil(xs[i])), int(math.floor(xs[i + 1])) + 1):
                    self.px(x, y, c)

    def star(self, cx, cy, c, big=False):
        self.px(cx, cy, c)
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            self.px(cx + dx, cy + dy, c)
            if big:
                self.px(cx + 2 * dx, cy + 2 * dy, c)


def write(name, pic):
    grid = pic.g
    used = sorted({c for row in grid for c in row})
    var = re.sub(r'(?<!^)(?=[A-Z])', '_', name).lower()
    lines = ['/* XPM */', 'static const char* const %s_xpm[] = {' % var,
             '    "%d %d %d 1",' % (N, N, len(used))]
    for c in used:
        lines.append('    "%s c %s",' % (c, COLOURS[c]))
    for j, row in enumerate(grid):
        lines.append('    "%s"%s' % (''.join(row), ',' if j < N - 1 else '};'))
    with open(os.path.join(OUT, var + '.xpm'), 'w') as f:
        f.write('\n'.join(lines) + '\n')


def lens(p, cx=13, cy=13, r=8):
    # A magnifying glass: ring, glint and handle towards the lower right.
    p.circle(cx, cy, r, 'W', 2.0)
    p.arc(cx, cy, r - 3, 100, 170, 'w', 1.0)
    p.line(cx + r * 0.72, cy + r * 0.72, 28, 28, 'n', 3)


def arrow(p, direction):
    # A broad arrow pointing up, turned to the direction (0 up, 1 right, 2 down, 3 left).
    shape = [(16, 4), (27, 15), (20, 15), (20, 27), (12, 27), (12, 15), (5, 15)]
    def turn(pt):
        x, y = pt[0] - 15.5, pt[1] - 15.5
        for _ in range(direction):
            x, y = -y, x
        return (x + 15.5, y + 15.5)
    p.polygon([turn(pt) for pt in shape], 'b')
    pts = [turn(pt) for pt in shape]
    for i in range(len(pts)):
        p.line(*pts[i], *pts[(i + 1) % len(pts)], 'c')


def clock(p, forward):
    p.circle(16, 16, 11, 'W', 1.6, fill='.')
    for h in range(12):
        a = math.radians(h * 30)
        p.px(16 + 9 * math.sin(a), 16 - 9 * math.cos(a), 'w')
    p.line(16, 16, 16, 9, 'w', 2)
    p.line(16, 16, 21 if forward else 11, 16, 'y', 1)
    # The sense of the step: an arrowhead on the rim.
    if forward:
        p.arc(16, 16, 14, 10, 80, 'g', 2.0)
        p.polygon([(25, 12), (31, 13), (27, 18)], 'g')
    else:
        p.arc(16, 16, 14, 100, 170, 'r', 2.0)
        p.polygon([(7, 12), (1, 13), (5, 18)], 'r')


def main():
    p = Pic()
    for (x, y) in ((6, 6), (22, 5), (26, 20), (4, 24)):
        p.star(x, y, 'Y')
    p.star(13, 13, 'y', big=True)
    lens(p)
    write('FuleiSuchObjekt', p)

    p = Pic()
    figure = [(7, 8), (12, 11), (18, 9), (17, 16), (10, 18)]
    for a, b in ((0, 1), (1, 2), (2, 3), (3, 4), (4, 1)):
        p.line(*figure[a], *figure[b], 'm')
    for (x, y) in figure:
        p.star(x, y, 'y')
    lens(p)
    write('FuleiSuchBild', p)

    p = Pic()
    for x in (6, 16, 26):
        p.line(x, 3, x, 28, 'G')
    for y in (7, 16, 25):
        p.arc(16, y + 40, 40, 60, 120, 'g', 1.0)
    p.star(21, 11, 'y')
    p.star(10, 21, 'y')
    write('FuleiGradnetz', p)

    p = Pic()
    clock(p, False)
    write('FuleiZeitZurueck', p)
    p = Pic()
    clock(p, True)
    write('FuleiZeitVor', p)

    for name, d in (('FuleiVerschiebenOben', 0), ('FuleiVerschiebenRechts', 1),
                    ('FuleiVerschiebenUnten', 2), ('FuleiVerschiebenLinks', 3)):
        p = Pic()
        arrow(p, d)
        write(name, p)

    # The visible sky: a dome over the horizon, with stars under it.
    p = Pic()
    p.rect(2, 24, 29, 29, 'G')
    p.line(2, 24, 29, 24, 'g')
    p.arc(16, 24, 13, 0, 180, 'C', 1.4)
    for (x, y) in ((10, 19), (16, 15), (21, 20), (13, 22), (19, 13), (7, 22)):
        p.px(x, y, 'y')
    p.star(16, 17, 'w')
    write('FuleiSichtbar', p)

    # The overview: the whole sky as a flat map with its grid.
    p = Pic()
    p.rect(3, 7, 28, 24, 'B')
    for x in (3, 9, 16, 22, 28):
        p.line(x, 7, x, 24, 'C')
    for y in (7, 15.5, 24):
        p.line(3, y, 28, y, 'C')
    for (x, y) in ((6, 11), (13, 10), (19, 13), (25, 19), (11, 20), (18, 21)):
        p.px(x, y, 'y')
    p.star(24, 10, 'w')
    write('FuleiUebersichtskarte', p)

    for name, plus in (('FuleiVergroessern', True), ('FuleiVerkleinern', False)):
        p = Pic()
        lens(p)
        p.line(9, 13, 17, 13, 'w', 2)
        if plus:
            p.line(13, 9, 13, 17, 'w', 2)
        write(name, p)

    # Overlays: greyed by AND (every other pixel dark, the rest dimmed), selected by XOR (the
    # picture inverted inside a yellow-blue frame).
    p = Pic()
    for y in range(N):
        for x in range(N):
            p.g[y][x] = '.' if (x + y) % 2 == 0 else 'W'
    write('FuleiDisabled', p)
    p = Pic(fill='w')
    for i in range(N):
        for j in (0, 1, N - 2, N - 1):
            p.g[j][i] = 'b'
            p.g[i][j] = 'b'
    write('FuleiSelected', p)


main()
