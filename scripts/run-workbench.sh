#!/usr/bin/env bash
# Builds what is needed and starts the workbench (under xvfb-run when there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh xvfb xauth
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/Quorvex "$@"
fi
exec build/bin/Quorvex "$@"
