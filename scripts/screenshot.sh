#!/usr/bin/env bash
# Makes the README's picture, docs/quorvex.png: the main window with a carbon atom, its results and its total
# radial distribution, in English, grabbed by the windows' capture program under xvfb (no display needed).
# Usage: scripts/screenshot.sh [file.png]
set -euo pipefail
cd "$(dirname "$0")/.."
salida=$(realpath -m "${1:-docs/quorvex.png}")
bash scripts/setup.sh --target captura_ventanas --target quorvex_programa xvfb xauth

# A copy of the program folder, so that the language chosen there and its saved files stay untouched.
carpeta=$(mktemp -d)
trap 'rm -rf "$carpeta"' EXIT
cp -a build/bin/. "$carpeta"
cp resources/idioma.lng "$carpeta/"
# The language section the workbench starts in (the file is Windows-1252 with CR LF line ends).
LC_ALL=C sed -i 's/^idioma=[^[:cntrl:]]*/idioma=English/' "$carpeta/idioma.lng"
mkdir -p "$(dirname "$salida")"
xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/windows/captura_ventanas "$salida" "$carpeta" dibujo
echo "Written: $salida"
