#pragma once
#include <QString>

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
}
