#!/usr/bin/env bash
# Installs what building and testing QMB needs on Debian (as root or with sudo).
set -euo pipefail
PACOTES=(build-essential cmake qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libsqlite3-dev libgl-dev sqlite3 qt6-translations-l10n qt6-l10n-tools fonts-dejavu-core)
em_falta=()
for p in "${PACOTES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || em_falta+=("$p")
done
if [ ${#em_falta[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${em_falta[@]}"
fi
