#pragma once
#include <QString>

class QAbstractButton;

// Captions of the three-state buttons of the record windows. The state of
// a command (inserting, altering, searching) lives only in these captions.
namespace Comandos {
inline const QString Inserir = QStringLiteral("&Inserir");
inline const QString Alterar = QStringLiteral("&Alterar");
inline const QString Eliminar = QStringLiteral("&Eliminar");
inline const QString Localizar = QStringLiteral("&Localizar");
inline const QString Confirmar = QStringLiteral("conf&Irmar");
inline const QString Cancelar = QStringLiteral("cance&Lar");
inline const QString Atribuir = QStringLiteral("a&Tribuir");

// The transitions every record window makes with its insert, alter and
// delete buttons (and its search button, when it has one). Only captions
// and enabled states: the mode of the fields is the window's own.

// Insert started: the insert button confirms, the alter button cancels,
// the delete button is off.
void EntraInsercao(QAbstractButton *ins, QAbstractButton *alt, QAbstractButton *elim);
// Alteration started: the alter button confirms, the delete button
// cancels, the insert button is off.
void EntraAlteracao(QAbstractButton *ins, QAbstractButton *alt, QAbstractButton *elim);
// Back at rest: every button with its rest caption, and enabled. `loc` may
// be null (a window without a search).
void Repouso(QAbstractButton *ins, QAbstractButton *alt, QAbstractButton *elim, QAbstractButton *loc = nullptr);
}
