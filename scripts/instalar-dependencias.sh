#!/usr/bin/env bash
# Installs what building and testing QMB needs on Debian (as root or with sudo).
set -euo pipefail
# fusefat and dosfstools: a test makes and mounts a FAT volume, as a BDP on a
# USB stick is, to check a BDP renamed after the volume was mounted again.
PACOTES=(build-essential cmake qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libsqlite3-dev libgl-dev sqlite3 qt6-translations-l10n qt6-l10n-tools fonts-dejavu-core fusefat dosfstools)
# Just after a desktop starts, its own update run may hold the package lock
# for a while: wait for it rather than fail.
ESPERA_LOCK=900
em_falta=()
for p in "${PACOTES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || em_falta+=("$p")
done
if [ ${#em_falta[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "A instalar: ${em_falta[*]}"
  echo "(se outro programa estiver a instalar pacotes, espera-se até ${ESPERA_LOCK} s que termine)"
  # The lock timeout covers dpkg's locks; "update" takes the lists' lock
  # without it, so retry that step while another run holds it.
  inicio=$SECONDS
  until saida=$($SUDO apt-get -o DPkg::Lock::Timeout="$ESPERA_LOCK" update -qq 2>&1); do
    if ! grep -qi "lock" <<<"$saida" || (( SECONDS - inicio >= ESPERA_LOCK )); then
      echo "$saida" >&2
      exit 1
    fi
    echo "Outro programa está a usar o gestor de pacotes; a aguardar..."
    sleep 5
  done
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout="$ESPERA_LOCK" install -y -qq "${em_falta[@]}"
fi
