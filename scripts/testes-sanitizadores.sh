#!/usr/bin/env bash
# Builds QMB and every test under AddressSanitizer and UndefinedBehaviorSanitizer
# in a folder of its own (build-asan) and runs every test without a display.
# Any report (a bad memory access, undefined behaviour, a leak) stops the test
# that met it and fails the run. Leaks inside system libraries are left out
# by scripts/sanitizadores.supp, each with its reason.
# Extra arguments go to cmake's configure step (e.g. a compiler launcher).
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
"$raiz/scripts/instalar-dependencias.sh"
pasta="$raiz/build-asan"
# -O1: the reports keep their lines and the run stays within CI's time.
cmake -S "$raiz" -B "$pasta" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DQMB_SANITIZADORES=ON "$@" >/dev/null
# The same checks for the build's own steps (the manuals' renderer runs in it).
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$raiz/scripts/sanitizadores.supp:print_suppressions=0"
cmake --build "$pasta" -j"$(nproc)"
cd "$pasta"
# Qt Test's own limit for one test function, raised as CTest's is.
export QTEST_FUNCTION_TIMEOUT=900000
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
