/*
 * Keeps one opener for the whole program; Instala replaces it and Abre calls it.
 */
#include "individuals/AbreActos.h"

namespace AbreActos {
namespace {
Abridor &instalado()
{
    static Abridor a;
    return a;
}
}

void Instala(Abridor abridor) { instalado() = std::move(abridor); }

void Abre(const QString &botao, Janela *abridor)
{
    if (instalado())
        instalado()(botao, abridor);
}
}
