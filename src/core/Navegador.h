#pragma once
#include <functional>

class QAbstractButton;
class Recordset;

// The first/previous/next/last buttons of the record windows over their
// browse list. Each window says how the list stands on the record it shows
// and how it shows the row the list lands on.
namespace Navegador {

enum class Passo { Primeiro, Anterior, Seguinte, Ultimo };

struct Botoes {
    QAbstractButton *prim, *ant, *seg, *ult;
};

struct Janela {
    // Puts the list on the record shown; false when that record is not in it
    // (the step then goes to the first row).
    std::function<bool()> naMostrada;
    // Shows the row the list stands on.
    std::function<void()> mostra;
};

// One step, all its reads in one read transaction. Past either end the list
// stays on the end row, the user is told, and the buttons that lead further
// go off. Failures are thrown to the window.
void Passa(Passo p, Recordset &lista, const Botoes &b, const Janela &j);

}
