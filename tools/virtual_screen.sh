# Sourced by the scripts that run a program on a virtual screen of their own.

# Starts Xvfb (1920 x 1080) on a display number no other server uses, waits until it answers
# and exports DISPLAY; the server's process id is left in NOCTAR_XVFB_PID for the caller to end.
noctar_start_virtual_screen() {
  local d
  for _ in $(seq 50); do
    d=$((600 + RANDOM % 300))
    [ -e "/tmp/.X11-unix/X$d" ] || [ -e "/tmp/.X$d-lock" ] || break
  done
  Xvfb ":$d" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  NOCTAR_XVFB_PID=$!
  for _ in $(seq 100); do xdpyinfo -display ":$d" >/dev/null 2>&1 && break; sleep 0.1; done
  export DISPLAY=":$d"
}
