#!/usr/bin/env bash
# Checks the floors of src/ through the #include "..." lines:
#   - platform includes nothing of ours outside platform;
#   - core includes only core and platform;
#   - a subsystem includes core, platform and other subsystems, never app,
#     and no two subsystems include each other, directly or around a loop.
# Prints every breach and exits 1 when there is one.
set -euo pipefail
src="${1:-$(cd "$(dirname "$0")/.." && pwd)/src}"
subsistemas=(individuals families results places acts records)
falhas=0

# "folder-of-file folder-included" for every include of ours.
arestas=$(cd "$src" && grep -rHoE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' --include='*.h' --include='*.cpp' . |
    sed -E 's|^\./([^/]+)/[^:]*:.*"([^"/]+)/[^"]*"$|\1 \2|; t; d' | sort -u)
# The same with the file named, for the messages.
detalhe() {
    (cd "$src" && grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"$2/" --include='*.h' --include='*.cpp' "$1" || true)
}
falha() {
    echo "verifica-camadas: $1" >&2
    detalhe "$2" "$3" | sed 's/^/    /' >&2
    falhas=1
}

while read -r de para; do
    [ -z "$de" ] || [ "$de" = "$para" ] && continue
    [ -d "$src/$para" ] || continue
    case "$de" in
    platform) falha "platform inclui $para" "$de" "$para" ;;
    core) [ "$para" = platform ] || falha "core inclui $para" "$de" "$para" ;;
    app) ;;
    *) [ "$para" = app ] && falha "$de inclui app" "$de" "$para" ;;
    esac
done <<<"$arestas"

# Loops between subsystems: a depth-first walk over their include graph.
e_subsistema() { local s; for s in "${subsistemas[@]}"; do [ "$s" = "$1" ] && return 0; done; return 1; }
declare -A vizinhos=()
while read -r de para; do
    [ -z "$de" ] || [ "$de" = "$para" ] && continue
    e_subsistema "$de" && e_subsistema "$para" && vizinhos[$de]+=" $para"
done <<<"$arestas"
declare -A estado=()
caminho=()
visita() {
    local n="$1" v
    estado[$n]=aberto
    caminho+=("$n")
    for v in ${vizinhos[$n]:-}; do
        if [ "${estado[$v]:-}" = aberto ]; then
            local ciclo="" i inicio=0
            for i in "${!caminho[@]}"; do [ "${caminho[$i]}" = "$v" ] && inicio=$i; done
            for i in "${caminho[@]:$inicio}"; do ciclo+="$i -> "; done
            echo "verifica-camadas: ciclo entre subsistemas: $ciclo$v" >&2
            falhas=1
        elif [ -z "${estado[$v]:-}" ]; then
            visita "$v"
        fi
    done
    unset 'caminho[${#caminho[@]}-1]'
    estado[$n]=fechado
}
for s in "${subsistemas[@]}"; do
    [ -z "${estado[$s]:-}" ] && visita "$s"
done

if [ "$falhas" -ne 0 ]; then
    exit 1
fi
echo "verifica-camadas: as camadas de src/ estão em ordem."
