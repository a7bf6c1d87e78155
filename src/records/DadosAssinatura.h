#pragma once
#include "core/Dono.h"
#include "core/RegistoMostrado.h"

#include <QVariant>

// Every statement of the signatures window.
namespace DadosAssinatura {

struct Assinatura {
    QVariant dataref;    // ISO text
    bool datafixa = false;
    QVariant idade;
    QVariant nivelassinatura, assina, fonte, funcao, assinatura, obs;
};

// The individual's signatures by date.
QList<LinhaGuardada> Assinaturas(qint64 nind);
// Writes a new signature numbered highest + 1; returns its number.
// The writes check, in their transaction, that the owner is still the one
// the window took (Donos::Confere).
qint64 Insere(const Dono &dono, const Assinatura &a);
void Altera(const Dono &dono, const LinhaGuardada &mostrada, const Assinatura &a);
void Elimina(const Dono &dono, const LinhaGuardada &mostrada);

}
