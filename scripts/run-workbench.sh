#!/usr/bin/env bash
# Builds the program folder (no tests, no benchmarks) and starts the workbench. Without a display it
# runs under xvfb-run, where nothing can be seen: that path is for tests and screenshots only.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  bash scripts/setup.sh --program xvfb xauth
  echo "No display: starting the workbench under xvfb-run, where its windows cannot be seen." >&2
  exec xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/Quorvex "$@"
fi
bash scripts/setup.sh --program
exec build/bin/Quorvex "$@"
