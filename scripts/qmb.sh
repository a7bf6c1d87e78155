#!/usr/bin/env bash
# Installs what is missing, builds QMB and starts it (optionally on a BDP).
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
"$raiz/scripts/instalar-dependencias.sh"
cmake -S "$raiz" -B "$raiz/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$raiz/build" -j"$(nproc)" --target qmb
exec "$raiz/build/qmb" "$@"
