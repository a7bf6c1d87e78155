#pragma once
#include <QColor>
#include <QString>

class QWidget;

// Window modes of the record windows: editing, consulting and search, with
// the colours they paint the fields.
namespace Modos {
enum class Modo { Edi, Cons, Loc };
using enum Modo;
inline const QColor CorEdi = QColor(192, 192, 255);
inline const QColor CorCons = QColor(255, 255, 255);
inline const QColor CorLoc = QColor(255, 192, 128);
// Banner around the record position: normal, and while browsing found rows.
inline const QColor CorFiltroNormal = QColor(0, 0, 140);
inline const QColor CorFiltroPesquisa = QColor(140, 0, 0);
}

// What the insert, alter and delete buttons of a record window are doing;
// their captions follow from it.
enum class EstadoComando { Repouso, Inserindo, Alterando };

// Paints the banner around the record position: dark red while the rows
// found by a search are browsed, dark blue otherwise (white text on both).
void PintaFiltro(QWidget *banner, bool emPesquisa);

// Paints a field's background.
void PintaCampo(QWidget *campo, const QColor &cor);
QColor CorCampo(const QWidget *campo);
// Locks or unlocks a field: text boxes and combos are locked (they keep
// their look but take no input); date boxes, check boxes and option
// buttons are disabled.
void BloqueiaCampo(QWidget *campo, bool bloqueado);
bool CampoBloqueado(const QWidget *campo);
