# Sourced by run.sh and test.sh: installs what the build and the programs need.
NOCTAR_PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-tools-dev libqt6opengl6-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev liberfa-dev
  fonts-liberation fonts-wine
  kstars-data libtimezonemap-data tzdata sqlite3 libqt6sql6-sqlite nodejs
  xvfb xdotool x11-utils imagemagick poppler-utils
  libxtst-dev libxdamage-dev libxfixes-dev
)

# The packages named that dpkg does not list as installed, one a line.
noctar_not_installed() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}

# Installs the packages named with apt; nothing when none is named.
noctar_apt_install() {
  [ $# -eq 0 ] && return 0
  echo "Installing: $*"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "$@"
}

noctar_install_packages() {
  local missing=()
  mapfile -t missing < <(noctar_not_installed "${NOCTAR_PACKAGES[@]}")
  # Some Node.js builds bring their own npm; Debian's npm only where none is there.
  command -v npm >/dev/null 2>&1 || missing+=(npm)
  noctar_apt_install "${missing[@]}"
}

# What fuzz/run.sh needs besides the build: Debian's clang with its libFuzzer runtime.
NOCTAR_FUZZ_PACKAGES=(clang libclang-rt-14-dev)

noctar_install_fuzz_packages() {
  local missing=()
  mapfile -t missing < <(noctar_not_installed "${NOCTAR_FUZZ_PACKAGES[@]}")
  noctar_apt_install "${missing[@]}"
}

# A French locale for the tests that pin one (the programs speak French).
noctar_french_locale() {
  locale -a 2>/dev/null | grep -qi '^fr_FR\.utf-\?8$' && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  dpkg-query -W -f='${Status}' locales 2>/dev/null | grep -q "install ok installed" ||
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends locales
  $sudo sed -i 's/^# *fr_FR.UTF-8 UTF-8/fr_FR.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^fr_FR.UTF-8 UTF-8' /etc/locale.gen || echo 'fr_FR.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen >/dev/null
}

noctar_jobs() {
  nproc 2>/dev/null || echo 2
}

# ccache: a fresh clone elsewhere still hits the machine's cache.
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"

noctar_configure_build() {
  local dir=$1; shift
  cmake -S "$NOCTAR_ROOT" -B "$NOCTAR_ROOT/$dir" -G Ninja "$@" >/dev/null
  cmake --build "$NOCTAR_ROOT/$dir" -j "$(noctar_jobs)"
}
