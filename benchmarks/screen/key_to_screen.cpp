// From a key or a click to the window's update on the screen, measured from outside the program:
// starts the sky atlas on the X display of the environment (a virtual 1920 x 1080 screen, see
// key_to_screen.sh), sends Home, +, J, Insert and a click on a star through XTest and waits on the
// same connection for the damage they cause: the chart's repaint (at least a quarter of the
// window) or the info window's first picture. Reports the median time per action and how often
// the cursor shown on the screen changed per action (XFixes), for each program given, the programs
// taking turns so that all see the same machine.
//   key_to_screen [--rounds N] [--starts N] --data DIR NAME=PROGRAM...
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

double nowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1.0e6;
}

std::string loadAverage() {
  std::ifstream f("/proc/loadavg");
  std::string a, b, c;
  f >> a >> b >> c;
  return a + " " + b + " " + c;
}

struct Action {
  std::string name;
  KeySym key = NoSymbol;  // NoSymbol: a click on a star
};

struct Sample {
  double ms = 0;
  int cursorChanges = 0;
};

class XSession {
 public:
  bool open() {
    dpy_ = XOpenDisplay(nullptr);
    if (!dpy_) return false;
    // Windows of the program may go at any time: requests on them then fail harmlessly.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    root_ = DefaultRootWindow(dpy_);
    int major = 0, minor = 0, error = 0;
    if (!XTestQueryExtension(dpy_, &error, &error, &major, &minor)) return false;
    if (!XDamageQueryExtension(dpy_, &damageEvent_, &error)) return false;
    if (!XFixesQueryExtension(dpy_, &fixesEvent_, &error)) return false;
    XFixesSelectCursorInput(dpy_, root_, XFixesDisplayCursorNotifyMask);
    XSelectInput(dpy_, root_, SubstructureNotifyMask);
    pidAtom_ = XInternAtom(dpy_, "_NET_WM_PID", False);
    return true;
  }
  ~XSession() {
    if (dpy_) XCloseDisplay(dpy_);
  }

  // The program's main window once its title shows a chart ("Ciel: ..."); 0 after the time.
  Window waitForChartWindow(pid_t pid, double timeoutMs) {
    const double end = nowMs() + timeoutMs;
    while (nowMs() < end) {
      Window r = 0, parent = 0, *children = nullptr;
      unsigned n = 0;
      if (XQueryTree(dpy_, root_, &r, &parent, &children, &n)) {
        for (unsigned i = 0; i < n; ++i) {
          if (windowPid(children[i]) != pid) continue;
          XWindowAttributes a{};
          if (!XGetWindowAttributes(dpy_, children[i], &a) || a.map_state != IsViewable) continue;
          if (a.width < 1000 || titleOf(children[i]).rfind("Ciel", 0) != 0) continue;
          const Window w = children[i];
          XFree(children);
          return w;
        }
        if (children) XFree(children);
      }
      drain(100);
    }
    return 0;
  }

  void watch(Window main) {
    main_ = main;
    XWindowAttributes a{};
    XGetWindowAttributes(dpy_, main, &a);
    width_ = a.width;
    height_ = a.height;
    damages_[main] = XDamageCreate(dpy_, main, XDamageReportRawRectangles);
    XSetInputFocus(dpy_, main, RevertToParent, CurrentTime);
    XTestFakeMotionEvent(dpy_, -1, a.x + a.width / 2, a.y + a.height / 2, CurrentTime);
    XSync(dpy_, False);
  }

  void forget() {
    for (auto& [w, d] : damages_) XDamageDestroy(dpy_, d);
    damages_.clear();
    XSync(dpy_, False);
    drain(0);
  }

  // Handles events until nothing was damaged for quietMs (at most maxMs).
  void waitQuiet(double quietMs, double maxMs) {
    const double end = nowMs() + maxMs;
    double last = nowMs();
    while (nowMs() < end && nowMs() - last < quietMs) {
      if (poll(quietMs - (nowMs() - last)) && eventsHandled() > 0) last = nowMs();
    }
  }

  std::optional<Sample> key(KeySym sym) {
    const KeyCode code = XKeysymToKeycode(dpy_, sym);
    if (code == 0) return std::nullopt;
    begin();
    const double t0 = nowMs();
    XTestFakeKeyEvent(dpy_, code, True, CurrentTime);
    XTestFakeKeyEvent(dpy_, code, False, CurrentTime);
    XFlush(dpy_);
    return finish(t0, [&] { return mainArea_ * 4 >= double(width_) * height_; });
  }

  // A click at a screen point: the time until a new window (the info window) shows its first
  // picture; nothing when no window opens.
  std::optional<Sample> click(int x, int y) {
    XTestFakeMotionEvent(dpy_, -1, x, y, CurrentTime);
    XSync(dpy_, False);
    waitQuiet(100, 1000);
    begin();
    const double t0 = nowMs();
    XTestFakeButtonEvent(dpy_, 1, True, CurrentTime);
    XTestFakeButtonEvent(dpy_, 1, False, CurrentTime);
    XFlush(dpy_);
    auto s = finish(
        t0, [&] { return newWindowDamaged_; }, 1500);
    if (newWindow_) {
      // Escape closes the info window; the chart then repaints where the mark was.
      XSetInputFocus(dpy_, newWindow_, RevertToParent, CurrentTime);
      const KeyCode esc = XKeysymToKeycode(dpy_, XK_Escape);
      XTestFakeKeyEvent(dpy_, esc, True, CurrentTime);
      XTestFakeKeyEvent(dpy_, esc, False, CurrentTime);
      XSync(dpy_, False);
      const double end = nowMs() + 3000;
      while (newWindow_ && nowMs() < end) {
        poll(50);
        eventsHandled();
      }
      XSetInputFocus(dpy_, main_, RevertToParent, CurrentTime);
      waitQuiet(300, 3000);
    }
    return s;
  }

  // Bright, round spots of the chart (stars), the brightest first.
  std::vector<std::pair<int, int>> starCandidates() {
    std::vector<std::pair<int, int>> out;
    XImage* img = XGetImage(dpy_, main_, 0, 0, width_, height_, AllPlanes, ZPixmap);
    if (!img) return out;
    auto lum = [&](int x, int y) {
      const unsigned long p = XGetPixel(img, x, y);
      return int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF);
    };
    std::vector<std::pair<int, std::pair<int, int>>> spots;
    // Away from the edges and the caption bar; a star has a bright centre and a bright ring of
    // eight neighbours, unlike a text's thin strokes.
    for (int y = 40; y < height_ - 60; y += 1) {
      for (int x = 40; x < width_ - 40; x += 1) {
        const int c = lum(x, y);
        if (c < 600) continue;
        int ring = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) ring += lum(x + dx, y + dy) > 300;
        if (ring == 9) spots.push_back({c + lum(x - 2, y) + lum(x + 2, y), {x, y}});
      }
    }
    XDestroyImage(img);
    std::sort(spots.begin(), spots.end(), [](auto& a, auto& b) { return a.first > b.first; });
    for (auto& s : spots) {
      bool near = false;
      for (auto& o : out)
        near |=
            std::abs(o.first - s.second.first) < 30 && std::abs(o.second - s.second.second) < 30;
      if (!near) out.push_back(s.second);
      if (out.size() >= 8) break;
    }
    return out;
  }

 private:
  void begin() {
    XSync(dpy_, False);
    drain(0);
    mainArea_ = 0;
    cursorChanges_ = 0;
    newWindow_ = 0;
    newWindowDamaged_ = false;
  }

  template <class Done>
  std::optional<Sample> finish(double t0, Done done, double timeoutMs = 5000) {
    const double end = t0 + timeoutMs;
    std::optional<double> at;
    while (!at && nowMs() < end) {
      poll(end - nowMs());
      eventsHandled();
      if (done()) at = nowMs() - t0;
    }
    // The action's cursor changes come until the program is quiet again.
    waitQuiet(250, 3000);
    if (!at) return std::nullopt;
    return Sample{*at, cursorChanges_};
  }

  bool poll(double ms) {
    if (XPending(dpy_)) return true;
    pollfd p{ConnectionNumber(dpy_), POLLIN, 0};
    return ::poll(&p, 1, std::max(0, int(ms))) > 0;
  }

  void drain(double ms) {
    if (poll(ms)) eventsHandled();
  }

  int eventsHandled() {
    int n = 0;
    while (XPending(dpy_)) {
      XEvent e;
      XNextEvent(dpy_, &e);
      if (e.type == damageEvent_ + XDamageNotify) {
        const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(e);
        ++n;
        if (d.drawable == main_)
          mainArea_ += double(d.area.width) * d.area.height;
        else if (d.drawable == newWindow_)
          newWindowDamaged_ = true;
      } else if (e.type == fixesEvent_ + XFixesCursorNotify) {
        ++cursorChanges_;
        ++n;
      } else if (e.type == MapNotify && e.xmap.window != main_ && !newWindow_) {
        newWindow_ = e.xmap.window;
        damages_[newWindow_] = XDamageCreate(dpy_, newWindow_, XDamageReportRawRectangles);
        ++n;
      } else if ((e.type == UnmapNotify && e.xunmap.window == newWindow_) ||
                 (e.type == DestroyNotify && e.xdestroywindow.window == newWindow_)) {
        auto it = damages_.find(newWindow_);
        if (it != damages_.end()) {
          XDamageDestroy(dpy_, it->second);  // an error when gone with its window: ignored
          damages_.erase(it);
        }
        newWindow_ = 0;
        ++n;
      }
    }
    return n;
  }

  pid_t windowPid(Window w) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    pid_t pid = -1;
    if (XGetWindowProperty(dpy_, w, pidAtom_, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        data && count == 1 && format == 32)
      pid = pid_t(*reinterpret_cast<unsigned long*>(data));
    if (data) XFree(data);
    return pid;
  }

  std::string titleOf(Window w) {
    XTextProperty p{};
    std::string t;
    if (XGetWMName(dpy_, w, &p) && p.value) t.assign(reinterpret_cast<char*>(p.value), p.nitems);
    if (p.value) XFree(p.value);
    return t;
  }

  Display* dpy_ = nullptr;
  Window root_ = 0, main_ = 0, newWindow_ = 0;
  int damageEvent_ = 0, fixesEvent_ = 0;
  Atom pidAtom_ = None;
  int width_ = 0, height_ = 0;
  std::map<Window, Damage> damages_;
  double mainArea_ = 0;
  int cursorChanges_ = 0;
  bool newWindowDamaged_ = false;
};

pid_t start(const std::string& given, const std::string& data) {
  // The program starts in its data folder: a path relative to here must not change meaning.
  char* full = realpath(given.c_str(), nullptr);
  const std::string program = full ? full : given;
  std::free(full);
  const pid_t pid = fork();
  if (pid != 0) return pid;
  if (chdir(data.c_str()) != 0) _exit(127);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
  _exit(127);
}

void stop(pid_t pid) {
  kill(pid, SIGTERM);
  for (int i = 0; i < 50; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    usleep(20000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

struct Program {
  std::string name, path;
  std::map<std::string, std::vector<Sample>> samples;
  int missed = 0;
};

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 8, starts = 2;
  std::string data;
  std::vector<Program> programs;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--rounds" && i + 1 < argc)
      rounds = std::max(1, std::atoi(argv[++i]));
    else if (a == "--starts" && i + 1 < argc)
      starts = std::max(1, std::atoi(argv[++i]));
    else if (a == "--data" && i + 1 < argc)
      data = argv[++i];
    else if (a.find('=') != std::string::npos)
      programs.push_back({a.substr(0, a.find('=')), a.substr(a.find('=') + 1), {}, 0});
    else {
      std::fprintf(stderr, "usage: %s [--rounds N] [--starts N] --data DIR NAME=PROGRAM...\n",
                   argv[0]);
      return 2;
    }
  }
  if (data.empty() || programs.empty()) {
    std::fprintf(stderr, "key_to_screen: a data folder and at least one program are needed\n");
    return 2;
  }
  XSession screen;
  if (!screen.open()) {
    std::fprintf(stderr, "key_to_screen: no X display with XTest, Damage and XFixes\n");
    return 1;
  }
  const std::vector<Action> actions = {{"Home (overview)", XK_Home},
                                       {"click on a star", NoSymbol},
                                       {"+ (zoom)", XK_equal},
                                       {"J (one minute)", XK_j},
                                       {"Insert (visible sky)", XK_Insert}};
  const std::string loadBefore = loadAverage();
  for (int s = 0; s < starts; ++s) {
    for (Program& p : programs) {
      const pid_t pid = start(p.path, data);
      const Window w = screen.waitForChartWindow(pid, 60000);
      if (!w) {
        std::fprintf(stderr, "key_to_screen: %s showed no chart\n", p.name.c_str());
        stop(pid);
        return 1;
      }
      screen.watch(w);
      screen.waitQuiet(500, 10000);
      for (int r = 0; r < rounds; ++r) {
        for (const Action& a : actions) {
          std::optional<Sample> got;
          if (a.key != NoSymbol) {
            got = screen.key(a.key);
          } else {
            for (auto [x, y] : screen.starCandidates()) {
              got = screen.click(x, y);
              if (got) break;
            }
          }
          if (got)
            p.samples[a.name].push_back(*got);
          else
            ++p.missed;
          screen.waitQuiet(200, 3000);
        }
      }
      screen.forget();
      stop(pid);
    }
  }
  const std::string loadAfter = loadAverage();
  std::printf("load average before: %s, after: %s; %d cores\n", loadBefore.c_str(),
              loadAfter.c_str(), int(sysconf(_SC_NPROCESSORS_ONLN)));
  std::printf("%-12s %-22s %8s %8s %8s %6s %14s\n", "program", "action", "median", "min", "max",
              "n", "cursor changes");
  for (const Program& p : programs) {
    for (const Action& a : actions) {
      auto it = p.samples.find(a.name);
      if (it == p.samples.end()) continue;
      std::vector<double> ms, cursors;
      for (const Sample& s : it->second) {
        ms.push_back(s.ms);
        cursors.push_back(s.cursorChanges);
      }
      std::printf("%-12s %-22s %6.1fms %6.1fms %6.1fms %6zu %9.1f median\n", p.name.c_str(),
                  a.name.c_str(), median(ms), *std::min_element(ms.begin(), ms.end()),
                  *std::max_element(ms.begin(), ms.end()), ms.size(), median(cursors));
    }
    if (p.missed)
      std::printf("%-12s %d actions showed nothing in time\n", p.name.c_str(), p.missed);
  }
  return 0;
}
