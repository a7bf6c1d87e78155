#pragma once
#include <QString>

// Program-wide state shared by the windows: one instance of each for the
// whole process. The windows read and write them directly; they tell a window
// who opened it and what it is to fill. What a pending request is about (a
// pick, a place, a search) lives in its request, not here.

// Code of the parish the open BDP studies (infopar.cod) and its country.
inline QString CodParoquia;
inline QString CodPais;
// Mode of the open/create dialog: "a" open, "c" create.
inline QString ModoBDP;
// Individual and family the record windows show or are to show.
inline int NindActual = 0;
inline double NfamiliaActual = 0;
// How the family window was reached from the individual window (0, 1, 2).
inline short OrigemFam = 0;
// Act of the participants window: 1 marriage, 2 baptism.
inline short TipoActo = 0;
// Owner of the residences window: 1 family, 2 individual.
inline short OrigemResid = 0;
// Date (dd/mm/yyyy) at which PodeEstarVivo judges whether one can be alive.
inline QString DataReferencia;

// Title of every message box of the program.
inline const QString TituloQMB = QStringLiteral("TOLV - QMB");
