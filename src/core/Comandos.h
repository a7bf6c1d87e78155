#pragma once
#include "platform/Modos.h"

#include <QString>

class QAbstractButton;

// Captions of the three-state buttons of the record windows, derived from
// the command's state.
namespace Comandos {
inline const QString Inserir = QStringLiteral("&Inserir");
inline const QString Alterar = QStringLiteral("&Alterar");
inline const QString Eliminar = QStringLiteral("&Eliminar");
inline const QString Localizar = QStringLiteral("&Localizar");
inline const QString Confirmar = QStringLiteral("conf&Irmar");
inline const QString Cancelar = QStringLiteral("cance&Lar");
inline const QString Atribuir = QStringLiteral("a&Tribuir");

// The insert, alter and delete buttons (and the search button, when given)
// in a state; only captions and enabled states, the mode of the fields is
// the window's own.
// Inserting: the insert button confirms, the alter button cancels, the
// delete button is off.
// Altering: the alter button confirms, the delete button cancels, the
// insert button is off.
// At rest: every button with its rest caption, and enabled; `loc` may be
// null (a window without a search, or one that keeps its search).
void Aplica(EstadoComando e, QAbstractButton *ins, QAbstractButton *alt, QAbstractButton *elim,
            QAbstractButton *loc = nullptr);
// The buttons in a command (inserting or altering), for the windows that
// give their own captions and enabled states at rest: the command's
// confirming button and its cancelling one on, the third off.
void EmComando(EstadoComando e, QAbstractButton *ins, QAbstractButton *alt, QAbstractButton *elim);
// The button that abandons the command in a state (null at rest).
QAbstractButton *Cancela(EstadoComando e, QAbstractButton *alt, QAbstractButton *elim);
inline void Repouso(QAbstractButton *ins, QAbstractButton *alt, QAbstractButton *elim, QAbstractButton *loc = nullptr)
{
    Aplica(EstadoComando::Repouso, ins, alt, elim, loc);
}
}
