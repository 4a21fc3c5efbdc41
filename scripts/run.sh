#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it:
#   bash scripts/run.sh [FILE.event]
set -euo pipefail
# A file named on the command line is taken from where the script was run.
args=()
for arg in "$@"; do
  [[ $arg != -* ]] && arg=$(realpath -m -- "$arg")
  args+=("$arg")
done
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat >&2 <<'TEXT'
There is no display to show Banquora on (no DISPLAY or WAYLAND_DISPLAY is set).
Start it from a desktop session, or:
  xvfb-run -a bash scripts/run.sh [FILE.event]            on a virtual screen
  QT_QPA_PLATFORM=offscreen bash scripts/run.sh [FILE.event]   with no screen at all (nothing is shown)
TEXT
  exit 1
fi

source scripts/deps.sh
install_deps
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target banquora -j "$(nproc)"
exec build/banquora "${args[@]}"
