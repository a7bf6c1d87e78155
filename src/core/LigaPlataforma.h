#pragma once
#include <QString>

// The program's title: the title of every message box and file dialog.
inline const QString TituloQMB = QStringLiteral("TOLV - QMB");

// Hands the platform layer what it takes from above: cnBDP as the data
// source of every recordset and data control, MostraErro as the report of
// failures in their handlers, and the program's title for message boxes.
// Runs when the connection is first reached and at the program's start;
// running it again changes nothing.
void LigaPlataforma();
