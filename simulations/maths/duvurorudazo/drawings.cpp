/*
 * Turns a solid's list position into a white-on-black line picture with the letters of its
 * lengths. Round solids are drawn straight in picture coordinates, where y grows downward, and
 * their circles are flattened ellipses with dashed back halves. Polyhedra are given as model
 * corners. Polyhedron turns them towards the viewer and finds faces and edges from the corners
 * alone. It must be fitted into a box before at, draw or markEdge give picture points. Sketch
 * holds the canvas with the pen and font for every stroke and letter, and SolidDrawing picks the
 * picture size and drawing function from kLayouts.
 */
#include "simulations/maths/duvurorudazo/drawings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/forms/canvas.h"

namespace duvurorudazo {
namespace {

// A full turn in radians; ellipse parameters run from 0 to kTau.
constexpr double kTau = 6.283185307179586;

// A point in the picture, x to the right and y downward.
struct P2 {
  double x, y;
};
// A point in model space; after Polyhedron turns it, x is right, y is up and z points towards the
// viewer.
struct P3 {
  double x, y, z;
};

P3 Sub(P3 a, P3 b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
// Its length is twice the area of the triangle the two vectors span, so it is near zero when three
// corners lie on a line; findFaces skips that case.
P3 Cross(P3 a, P3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Dot(P3 a, P3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Pen and letters on one drawing.
class Sketch {
 public:
  // Every stroke and letter drawn through this Sketch uses the white pen and the 11-point italic
  // font set here.
  explicit Sketch(forms::Canvas& c) : c_(c) {
    c_.setForeColor(forms::kWhite);
    c_.setFontName("Times New Roman");
    c_.setFontSize(11);
    c_.setFontItalic(true);
  }
  void line(P2 a, P2 b, bool hidden = false) {
    // The dash style holds only for this stroke: it is set back to Solid at once, so the next
    // caller starts from a solid pen.
    c_.setDrawStyle(hidden ? forms::DrawStyle::Dash : forms::DrawStyle::Solid);
    c_.line(a.x, a.y, b.x, b.y, forms::kWhite);
    c_.setDrawStyle(forms::DrawStyle::Solid);
  }
  // A letter centred on a point.
  void mark(const std::string& text, P2 at) {
    // Moves the print position back by half the text's width and height so the middle of the text
    // falls on at; a 10 by 12 text at (100, 50) starts printing at (95, 44).
    c_.setCurrentX(at.x - c_.textWidth(text) / 2);
    c_.setCurrentY(at.y - c_.textHeight(text) / 2);
    c_.print(text);
  }
  // A letter beside the middle of a stretch, pushed away from a point.
  void markBeside(const std::string& text, P2 a, P2 b, P2 away, double gap = 9) {
    // The letter goes gap units along the unit direction from away to the midpoint. For a=(0,0),
    // b=(20,0) and away=(10,-10), the midpoint is (10,0), the direction is (0,1) and the letter
    // lands at (10,9). When the midpoint equals away, the length is 0, the direction stays (0,0)
    // and the letter sits on the midpoint.
    P2 m{(a.x + b.x) / 2, (a.y + b.y) / 2};
    double dx = m.x - away.x, dy = m.y - away.y;
    const double len = std::hypot(dx, dy);
    if (len > 0) {
      dx /= len;
      dy /= len;
    }
    mark(text, {m.x + dx * gap, m.y + dy * gap});
  }
  // An ellipse (or part of one) as a polyline; the part whose sine is negative
  // (the back half, seen from slightly above) is dashed when backHidden.
  void ellipse(P2 c, double rx, double ry, bool backHidden, double from = 0, double to = kTau) {
    // The arc from from to to is split into 72 equal steps, 5 degrees each for a whole ellipse,
    // and each step is one straight stroke.
    const int steps = 72;
    for (int i = 0; i < steps; ++i) {
      const double t0 = from + (to - from) * i / steps;
      const double t1 = from + (to - from) * (i + 1) / steps;
      // Each step is judged by its middle parameter. A negative sine puts it above the centre in
      // the picture, the far side of a level circle seen from above; t between pi and 2 pi is such
      // a case.
      const bool back = std::sin((t0 + t1) / 2) < 0;
      line({c.x + rx * std::cos(t0), c.y + ry * std::sin(t0)},
           {c.x + rx * std::cos(t1), c.y + ry * std::sin(t1)}, backHidden && back);
    }
  }
  forms::Canvas& canvas() { return c_; }

 private:
  forms::Canvas& c_;
};

// A convex polyhedron given by its corners: faces are the planes through three
// corners with every corner on one side, edges the pairs of corners that share
// two faces; an edge is drawn dashed when none of its faces looks at the viewer.
class Polyhedron {
 public:
  // Corners are turned by yaw about the y axis, then by pitch about the x axis. Yaw pi/2 takes
  // (1,0,0) to (0,0,-1). A positive pitch tips the top normal (0,1,0) to (0, cos, sin), towards
  // the viewer, so the solid is seen from slightly above.
  Polyhedron(std::vector<P3> corners, double yaw, double pitch) {
    const double cy = std::cos(yaw), sy = std::sin(yaw), cp = std::cos(pitch), sp = std::sin(pitch);
    for (P3 p : corners) {
      const P3 r{p.x * cy + p.z * sy, p.y, -p.x * sy + p.z * cy};
      v_.push_back({r.x, r.y * cp - r.z * sp, r.y * sp + r.z * cp});
    }
    // Faces are found after turning, so their normals are in view space and draw can test their z
    // directly.
    findFaces();
  }

  // Scales and centres the projection (x right, y up, z towards the viewer) in a
  // box of the picture.
  void fit(double left, double top, double width, double height) {
    // Scale is the smaller box-to-extent ratio, so the whole projection fits, and the spare room
    // is split evenly. An extent of 2 by 1 in a 100 by 100 box gives scale 50, a drawing of 100 by
    // 50 and a margin of 25 above and below. offY_ adds y1 because at subtracts y, which puts the
    // highest corner at the top margin.
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    for (P3 p : v_) {
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y);
      y1 = std::max(y1, p.y);
    }
    scale_ = std::min(width / (x1 - x0), height / (y1 - y0));
    offX_ = left + (width - (x1 - x0) * scale_) / 2 - x0 * scale_;
    offY_ = top + (height - (y1 - y0) * scale_) / 2 + y1 * scale_;
  }
  // The projection is orthographic: z is dropped and y is negated because picture y grows
  // downward. Before fit is called, it uses scale 1 and offset 0.
  P2 at(int i) const { return {offX_ + v_[i].x * scale_, offY_ - v_[i].y * scale_}; }
  // The mean of the projected corners; letters are pushed away from it so they land outside the
  // figure.
  P2 centre() const {
    P2 c{0, 0};
    for (int i = 0; i < static_cast<int>(v_.size()); ++i) {
      c.x += at(i).x / v_.size();
      c.y += at(i).y / v_.size();
    }
    return c;
  }

  // A corner pair is an edge only when at least two faces contain both corners, so a diagonal of a
  // square face, which lies in one face, is not drawn. The edge is dashed when no face through it
  // has an outward normal with positive z, meaning none faces the viewer.
  void draw(Sketch& s) const {
    const int n = static_cast<int>(v_.size());
    for (int i = 0; i < n; ++i) {
      for (int j = i + 1; j < n; ++j) {
        int shared = 0;
        bool front = false;
        for (const Face& f : faces_) {
          if (f.has(i) && f.has(j)) {
            ++shared;
            front = front || f.normal.z > 1e-9;
          }
        }
        if (shared >= 2) s.line(at(i), at(j), !front);
      }
    }
  }
  // The edge between corners i and j that looks at the viewer, for its letter.
  void markEdge(Sketch& s, const std::string& text, int i, int j) const {
    // The letter goes beside the midpoint of the projected pair, pushed outward from centre by the
    // default gap of 9; any corner pair may be given.
    s.markBeside(text, at(i), at(j), centre());
  }

 private:
  // normal is the unit outward normal in view space; corners holds every corner index lying in the
  // face's plane, in ascending order.
  struct Face {
    P3 normal;
    std::vector<int> corners;
    bool has(int i) const { return std::find(corners.begin(), corners.end(), i) != corners.end(); }
  };
  // Tries every triple a<b<c as a plane. The plane is a face only when no corners lie on both
  // sides of it, allowing 1e-6 for rounding.
  void findFaces() {
    const int n = static_cast<int>(v_.size());
    for (int a = 0; a < n; ++a)
      for (int b = a + 1; b < n; ++b)
        for (int c = b + 1; c < n; ++c) {
          P3 nrm = Cross(Sub(v_[b], v_[a]), Sub(v_[c], v_[a]));
          const double len = std::sqrt(Dot(nrm, nrm));
          // Three corners almost on a line span no plane.
          if (len < 1e-9) continue;
          nrm = {nrm.x / len, nrm.y / len, nrm.z / len};
          // d is the plane's offset, so Dot(nrm, p) - d is the signed distance of corner p from
          // the plane.
          const double d = Dot(nrm, v_[a]);
          int above = 0, below = 0;
          std::vector<int> on;
          for (int k = 0; k < n; ++k) {
            const double e = Dot(nrm, v_[k]) - d;
            if (e > 1e-6)
              ++above;
            else if (e < -1e-6)
              ++below;
            else
              on.push_back(k);
          }
          // Corners lie on both sides, so the plane cuts through the solid.
          if (above && below) continue;
          // If the other corners are all below, the normal already points outward; if they are
          // above, it is reversed.
          if (above) nrm = {-nrm.x, -nrm.y, -nrm.z};  // outwards
          // The same face is reached from many triples (a pentagon from ten). on is built in index
          // order, so each triple gives an equal list and the face is stored once.
          const bool known = std::any_of(faces_.begin(), faces_.end(),
                                         [&](const Face& f) { return f.corners == on; });
          if (!known) faces_.push_back({nrm, on});
        }
  }
  // The turned corners, kept in the constructor's order, so the indices given to at and markEdge
  // are positions in that list.
  std::vector<P3> v_;
  std::vector<Face> faces_;
  // Set by fit.
  double scale_ = 1, offX_ = 0, offY_ = 0;
};

// --- The sixteen drawings ---------------------------------------------------

std::vector<P3> Dodecahedron() {
  // The eight cube corners (±1,±1,±1), plus twelve from (0, ±1/g, ±g) and its cyclic turns, where
  // g is the golden ratio. Edges are 2/g ≈ 1.236 long, for example (0,h,g) to (0,-h,g).
  const double g = (1 + std::sqrt(5.0)) / 2, h = 1 / g;
  std::vector<P3> v;
  for (int sx : {-1, 1})
    for (int sy : {-1, 1})
      for (int sz : {-1, 1}) v.push_back({1.0 * sx, 1.0 * sy, 1.0 * sz});
  for (int s1 : {-1, 1})
    for (int s2 : {-1, 1}) {
      v.push_back({0, s1 * h, s2 * g});
      v.push_back({s1 * h, s2 * g, 0});
      v.push_back({s1 * g, 0, s2 * h});
    }
  return v;
}

std::vector<P3> Icosahedron() {
  // Twelve corners from (0, ±1, ±g) and its cyclic turns, where g is the golden ratio; edges are 2
  // long, for example (0,1,g) to (0,-1,g).
  const double g = (1 + std::sqrt(5.0)) / 2;
  std::vector<P3> v;
  for (int s1 : {-1, 1})
    for (int s2 : {-1, 1}) {
      v.push_back({0, 1.0 * s1, s2 * g});
      v.push_back({1.0 * s1, s2 * g, 0});
      v.push_back({s2 * g, 0, 1.0 * s1});
    }
  return v;
}

// Fits the solid into the w by h picture with a 14-unit margin, draws it, then letters two edges.
// Every corner pair whose model distance equals the smallest distance, within 1e-6, counts as an
// edge. Distances are taken before turning, which leaves them unchanged.
void DrawRegular(Sketch& s, std::vector<P3> corners, double w, double h, double yaw, double pitch) {
  // The edge length: the smallest distance between two corners.
  double edge = 1e9;
  for (std::size_t i = 0; i < corners.size(); ++i)
    for (std::size_t j = i + 1; j < corners.size(); ++j) {
      const P3 d = Sub(corners[i], corners[j]);
      edge = std::min(edge, std::sqrt(Dot(d, d)));
    }
  Polyhedron p(corners, yaw, pitch);
  p.fit(14, 14, w - 28, h - 28);
  p.draw(s);
  // Letter a beside two edges low on the picture.
  const P2 c = p.centre();
  std::vector<std::pair<double, std::pair<int, int>>> edges;
  for (std::size_t i = 0; i < corners.size(); ++i)
    for (std::size_t j = i + 1; j < corners.size(); ++j) {
      const P3 d = Sub(corners[i], corners[j]);
      if (std::abs(std::sqrt(Dot(d, d)) - edge) > 1e-6) continue;
      const P2 a = p.at(static_cast<int>(i)), b = p.at(static_cast<int>(j));
      // The score is the midpoint's picture y plus 0.2 times twice its horizontal distance from
      // the centre. A midpoint at y 180 and 30 right of centre scores 180 + 0.2·60 = 192. High
      // scores lie low on the picture and near its middle.
      edges.push_back({(a.y + b.y) / 2 + std::abs(a.x + b.x - 2 * c.x) * 0.2,
                       {static_cast<int>(i), static_cast<int>(j)}});
    }
  std::sort(edges.begin(), edges.end());
  // After the ascending sort the last two are taken, so at most two edges get an a; ties are
  // broken by corner indices.
  for (std::size_t k = 0; k < 2 && k < edges.size(); ++k) {
    const auto& e = edges[edges.size() - 1 - k];
    p.markEdge(s, "a", e.second.first, e.second.second);
  }
}

void Dodeca(Sketch& s) {
  DrawRegular(s, Dodecahedron(), 220, 220, 0.35, 0.3);
}
void Icosa(Sketch& s) {
  DrawRegular(s, Icosahedron(), 220, 220, 0.25, 0.35);
}
void Octa(Sketch& s) {
  // Six corners on the axes at distance 1; edges join neighbouring corners at distance √2.
  DrawRegular(s, {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}, 200, 220,
              0.45, 0.25);
}
// The base triangle has side 2: the first to third corner is √(1² + 1.732²) = 2. The apex at
// height 1.633 is also 2 from each base corner, so DrawRegular finds all six edges.
void Tetra(Sketch& s) {
  // Standing on one face, the apex above its centre.
  DrawRegular(s, {{-1, 0, -0.57735}, {1, 0, -0.57735}, {0, 0, 1.1547}, {0, 1.63299, 0}}, 180, 180,
              0.35, 0.3);
}

void Cone(Sketch& s) {
  // Drawn straight in picture units: the base ellipse with its back half dashed, slant lines from
  // the apex to the ellipse's left and right ends, and a dashed axis and right radius.
  const P2 base{100, 190}, apex{100, 22};
  const double rx = 80, ry = 20;
  s.ellipse(base, rx, ry, true);
  s.line(apex, {base.x - rx, base.y});
  s.line(apex, {base.x + rx, base.y});
  s.line(apex, base, true);
  s.line(base, {base.x + rx, base.y}, true);
  s.mark("h", {base.x - 8, 110});
  s.mark("r", {base.x + rx / 2, base.y - 8});
  // s sits right of the right-hand slant line, which passes x ≈ 135 at y 95.
  s.mark("s", {base.x + rx / 2 + 12, 95});
}

void TruncatedCone(Sketch& s) {
  const P2 top{100, 40}, base{100, 165};
  // The top circle is drawn all solid because it is seen from above; only the base has a dashed
  // back half. r2 labels the top radius and r1 the base radius.
  s.ellipse(top, 45, 12, false);
  s.ellipse(base, 85, 20, true);
  s.line({top.x - 45, top.y}, {base.x - 85, base.y});
  s.line({top.x + 45, top.y}, {base.x + 85, base.y});
  s.line(top, base, true);
  s.line(top, {top.x + 45, top.y}, true);
  s.line(base, {base.x + 85, base.y}, true);
  s.mark("r2", {top.x + 22, top.y - 8});
  s.mark("h", {top.x - 8, 105});
  s.mark("r1", {base.x + 42, base.y - 9});
}

void Wedge(Sketch& s) {
  // Base a2 by b on the ground, ridge a1 at height h.
  const double a2 = 1.6, b = 0.9, a1 = 1.0, h = 0.9;
  // The ridge is centred over the base length: o = (1.6 − 1.0)/2 = 0.3, so it runs from x 0.3 to
  // 1.3 at the middle depth -b/2.
  const double o = (a2 - a1) / 2;
  Polyhedron p(
      {{0, 0, 0}, {a2, 0, 0}, {a2, 0, -b}, {0, 0, -b}, {o, h, -b / 2}, {o + a1, h, -b / 2}}, -0.35,
      0.3);
  p.fit(18, 14, 195, 150);
  p.draw(s);
  p.markEdge(s, "a2", 0, 1);
  p.markEdge(s, "b", 1, 2);
  p.markEdge(s, "a1", 4, 5);
  // The height from the ridge down to the base.
  const P2 foot{(p.at(0).x + p.at(3).x) / 2 + (p.at(4).x - (p.at(0).x + p.at(3).x) / 2),
                (p.at(0).y + p.at(3).y) / 2 + (p.at(1).y - p.at(0).y) * o / a2};
  s.line(p.at(4), foot, true);
  s.mark("h", {(p.at(4).x + foot.x) / 2 - 8, (p.at(4).y + foot.y) / 2});
}

void Cylinder(Sketch& s) {
  const P2 top{90, 35}, base{90, 175};
  const double rx = 70, ry = 18;
  s.ellipse(top, rx, ry, false);
  // The top circle is all solid and the base has a dashed back half; the top radius r is solid and
  // the axis h is dashed.
  s.ellipse(base, rx, ry, true);
  s.line({top.x - rx, top.y}, {base.x - rx, base.y});
  s.line({top.x + rx, top.y}, {base.x + rx, base.y});
  s.line(top, {top.x + rx, top.y});
  s.line(top, base, true);
  s.mark("r", {top.x + rx / 2, top.y - 8});
  s.mark("h", {top.x - 9, 105});
}

void CutCylinder(Sketch& s) {
  const P2 base{90, 190};
  const double rx = 70, ry = 18;
  // The cut: the side line at the left is the longest (s1), at the right the shortest (s2).
  auto topY = [&](double t) { return 100 + 55 * std::cos(t); };  // t = pi: left, highest
  s.ellipse(base, rx, ry, true);
  const int steps = 72;
  // The cut follows the base ellipse, with each point raised to topY(t). At t = 0 on the right, y
  // is 155, giving the shortest side s2 of 35 down to 190. At t = pi on the left, y is 45, giving
  // the longest side s1 of 145. The cut is drawn solid all round.
  for (int i = 0; i < steps; ++i) {
    const double t0 = kTau * i / steps, t1 = kTau * (i + 1) / steps;
    s.line({base.x + rx * std::cos(t0), topY(t0) + ry * std::sin(t0)},
           {base.x + rx * std::cos(t1), topY(t1) + ry * std::sin(t1)});
  }
  s.line({base.x - rx, topY(kTau / 2)}, {base.x - rx, base.y});
  s.line({base.x + rx, topY(0)}, {base.x + rx, base.y});
  s.line(base, {base.x + rx, base.y}, true);
  s.mark("s1", {base.x - rx - 11, (topY(kTau / 2) + base.y) / 2});
  s.mark("s2", {base.x + rx + 11, (topY(0) + base.y) / 2});
  s.mark("r", {base.x + rx / 2, base.y - 9});
}

void Sphere(Sketch& s) {
  const P2 c{100, 100};
  // The outline is solid and the equator is a flattened ellipse with a dashed back half. The
  // radius goes at -0.6 rad, which points up and right because picture y grows downward.
  s.ellipse(c, 85, 85, false);
  s.ellipse(c, 85, 20, true);
  s.line(c, {c.x + 85 * std::cos(-0.6), c.y + 85 * std::sin(-0.6)});
  s.mark("r", {c.x + 40, c.y - 36});
}

void SphericalCap(Sketch& s) {
  // The sphere dashed below the cap's base circle; the cap drawn solid.
  const P2 c{100, 110};
  // With r 80 and h 50, the cap's base lies 30 above the centre at y 80, and its radius is rg =
  // √(6400 − 900) ≈ 74.2.
  const double r = 80, h = 50, base = c.y - (r - h);
  const double rg = std::sqrt(r * r - (r - h) * (r - h));
  // t0 is the cap's half-angle seen from the centre. -kTau/4 points straight up, so the arc from
  // -kTau/4 - t0 to -kTau/4 + t0 ends exactly at the base rim (c.x ± rg, base).
  const double t0 = std::asin(rg / r);
  s.ellipse(c, r, r, false, -kTau / 4 - t0, -kTau / 4 + t0);
  for (int i = 0; i < 36; ++i) {  // the rest of the sphere, dashed
    // The remaining 2·pi − 2·t0 of the circle is split into 36 dashed strokes, starting where the
    // cap arc ends.
    const double a0 = -kTau / 4 + t0 + (kTau - 2 * t0) * i / 36;
    const double a1 = -kTau / 4 + t0 + (kTau - 2 * t0) * (i + 1) / 36;
    s.line({c.x + r * std::cos(a0), c.y + r * std::sin(a0)},
           {c.x + r * std::cos(a1), c.y + r * std::sin(a1)}, true);
  }
  // The base circle has a dashed back half. The radius rg is solid, the height from the sphere's
  // top is dashed, and the radius r from the centre to the left rim is dashed.
  s.ellipse({c.x, base}, rg, 14, true);
  s.line({c.x, base}, {c.x + rg, base});
  s.line({c.x, c.y - r}, {c.x, base}, true);
  s.line(c, {c.x - rg, base}, true);
  s.mark("rg", {c.x + rg / 2, base + 10});
  s.mark("h", {c.x - 8, base - h / 2 + 2});
  s.mark("r", {c.x - rg / 2 - 8, (c.y + base) / 2 + 4});
}

void SphericalSector(Sketch& s) {
  // The cap with its cone down to the centre of the sphere.
  const P2 c{95, 130};
  // r 85 and h 35 put the base 50 above the centre at y 80, with rg = √(7225 − 2500) ≈ 68.7. Here
  // the lines from the centre to the rim are solid and form the sector's cone.
  const double r = 85, h = 35, base = c.y - (r - h);
  const double rg = std::sqrt(r * r - (r - h) * (r - h));
  const double t0 = std::asin(rg / r);
  s.ellipse(c, r, r, false, -kTau / 4 - t0, -kTau / 4 + t0);
  s.ellipse({c.x, base}, rg, 13, true);
  s.line(c, {c.x - rg, base});
  s.line(c, {c.x + rg, base});
  s.line({c.x, c.y - r}, c, true);
  s.line({c.x, base}, {c.x + rg, base});
  s.mark("rg", {c.x + rg / 2, base + 10});
  s.mark("h", {c.x - 8, base - h / 2 + 2});
  s.mark("r", {c.x - rg / 2 - 10, (c.y + base) / 2 + 6});
}

void Obelisk(Sketch& s) {
  const double a2 = 1.6, b2 = 1.0, a1 = 0.8, b1 = 0.5, h = 1.1;
  // The a1 by b1 top is centred over the a2 by b2 base: ox = 0.4 and oz = 0.25.
  const double ox = (a2 - a1) / 2, oz = (b2 - b1) / 2;
  Polyhedron p({{0, 0, 0},
                {a2, 0, 0},
                {a2, 0, -b2},
                {0, 0, -b2},
                {ox, h, -oz},
                {ox + a1, h, -oz},
                {ox + a1, h, -oz - b1},
                {ox, h, -oz - b1}},
               -0.4, 0.3);
  p.fit(18, 14, 185, 170);
  p.draw(s);
  p.markEdge(s, "a2", 0, 1);
  p.markEdge(s, "b2", 1, 2);
  p.markEdge(s, "a1", 6, 7);
  p.markEdge(s, "b1", 5, 6);
  // The height from the middle of the top down to the base.
  const P2 t{(p.at(4).x + p.at(6).x) / 2, (p.at(4).y + p.at(6).y) / 2};
  const P2 f{(p.at(0).x + p.at(2).x) / 2, (p.at(0).y + p.at(2).y) / 2};
  s.line(t, f, true);
  s.mark("h", {(t.x + f.x) / 2 - 8, (t.y + f.y) / 2});
}

void Box(Sketch& s, bool cube) {
  // Corners 0 to 3 form the bottom and 4 to 7 the top above them. 0–1 runs along a, 1–2 along b
  // and 1–5 up c, while 0–6 is the space diagonal.
  const double a = cube ? 1 : 1.7, b = cube ? 1 : 0.8, c = cube ? 1 : 0.9;
  Polyhedron p(
      {{0, 0, 0}, {a, 0, 0}, {a, 0, -b}, {0, 0, -b}, {0, c, 0}, {a, c, 0}, {a, c, -b}, {0, c, -b}},
      -0.45, 0.32);
  if (cube)
    p.fit(20, 18, 160, 164);
  else
    p.fit(18, 14, 195, 150);
  p.draw(s);
  p.markEdge(s, "a", 0, 1);
  if (!cube) {
    p.markEdge(s, "b", 1, 2);
    p.markEdge(s, "c", 1, 5);
  } else {
    // A cube letters all three edges at corner 1 with a.
    p.markEdge(s, "a", 1, 2);
    p.markEdge(s, "a", 1, 5);
  }
  s.line(p.at(0), p.at(6), true);  // the space diagonal
  const P2 m{(p.at(0).x + p.at(6).x) / 2, (p.at(0).y + p.at(6).y) / 2};
  s.mark("d", {m.x - 4, m.y - 10});
}

void Paraboloid(Sketch& s) {
  // The bowl: vertex at the bottom, opening circle at the top.
  const P2 top{100, 40};
  const double rx = 80, ry = 18, h = 150;
  s.ellipse(top, rx, ry, false);
  P2 lastL{top.x - rx, top.y}, lastR{top.x + rx, top.y};
  // Traces both halves of the profile in 30 steps, from the rim points down to the vertex. u falls
  // from 29/30 to 0 and y = top.y + h(1 − u²), so u 0.5 gives y 152.5 at x 60 and x 140.
  for (int i = 1; i <= 30; ++i) {
    const double u = 1 - i / 30.0;  // radius share
    const P2 l{top.x - rx * u, top.y + h * (1 - u * u)};
    const P2 r{top.x + rx * u, top.y + h * (1 - u * u)};
    s.line(lastL, l);
    s.line(lastR, r);
    lastL = l;
    lastR = r;
  }
  s.line(top, {top.x, top.y + h}, true);
  s.line(top, {top.x + rx, top.y});
  s.mark("r", {top.x + rx / 2, top.y - 8});
  s.mark("h", {top.x - 9, top.y + h / 2 + 10});
}

// A picture size and the function that draws into it; the captureless lambdas below convert to
// this function pointer.
struct Layout {
  int width, height;
  void (*draw)(Sketch&);
};

// Position i holds the drawing that SolidDrawing(i) returns.
const std::array<Layout, 16> kLayouts{{
    {220, 220, Dodeca},
    {220, 220, Icosa},
    {200, 215, Cone},
    {200, 195, TruncatedCone},
    {231, 180, Wedge},
    {180, 205, Cylinder},
    {180, 220, CutCylinder},
    {200, 200, Sphere},
    {200, 200, SphericalCap},
    {190, 200, SphericalSector},
    {220, 200, Obelisk},
    {200, 220, Octa},
    {231, 180, [](Sketch& s) { Box(s, false); }},
    {200, 210, Paraboloid},
    {180, 180, Tetra},
    {200, 200, [](Sketch& s) { Box(s, true); }},
}};

}  // namespace

forms::Picture SolidDrawing(int solid) {
  // at throws std::out_of_range for positions outside 0 to 15. Each drawing gets a fresh Sketch,
  // so the pen and font are set before it draws.
  const Layout& l = kLayouts.at(static_cast<std::size_t>(solid));
  return forms::Picture::draw(l.width, l.height, forms::kBlack, [&l](forms::Canvas& c) {
    Sketch s(c);
    l.draw(s);
  });
}

}  // namespace duvurorudazo
