#pragma once
#include <QStringList>

class QTableWidget;
class Janela;

namespace Actos {
// Fills a read-only whole-row grid: no lines at all (header included) when
// there are none; a first column given width 0 is hidden.
void PreencheGrelha(QTableWidget *g, const QStringList &cabecalhos, const QList<QStringList> &linhas,
                    bool primeiraOculta);
// Makes the individual window the picker of `codigo` for `espera`: this one
// waits disabled, the individual window comes up on `actual` (or on the one
// it showed) with "a&Tribuir" on. False when the individual window is busy
// (the user is told).
bool PedeIndividuo(Janela *espera, short codigo, qint64 actual);
// Ends a pick that `codigos` started and that nobody answered.
void TerminaPedido(std::initializer_list<short> codigos);
}
