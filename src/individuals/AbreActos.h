#pragma once
#include <QString>
#include <functional>

class Janela;

// The acts windows (participants, godparenthood, funeral, suffrages,
// bequests, register documents) stand above the individual and family
// windows, which open them through this hook by the name of the button
// pressed ("cmdInterv", "cmdRP0", "cmdInt" ...). The acts part installs it.
namespace AbreActos {
using Abridor = std::function<void(const QString &botao, Janela *abridor)>;
void Instala(Abridor abridor);
// Nothing happens while no opener is installed.
void Abre(const QString &botao, Janela *abridor);
}
