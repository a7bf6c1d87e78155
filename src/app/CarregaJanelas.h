#pragma once

// The window loader: windows whose loading the shell dresses up (the wait
// window in front, a minimum display time) are loaded from here.

// Loads the family window behind the wait window and shows it once the
// wait window's minimum time has passed (or Esc was pressed). Failures go to
// the caller's error trap; the wait window is closed on every way out.
void CarregaFichasFamilia();
