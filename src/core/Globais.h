#pragma once
#include <QString>

// The session: what holds for as long as one BDP is open, whichever window
// asks. Anything a window tells another (who opened it, what it is to show
// or fill) is passed to that window, and what a pending request is about (a
// pick, a place, a search) lives in its request.

// The parish the open BDP studies (infopar.cod) and its country: set when
// the BDP is opened or its parish chosen, cleared when it closes; the place
// windows start from it and the record windows offer it first.
inline QString CodParoquia;
inline QString CodPais;
