#pragma once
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
qint64 Insere(qint64 nind, const Assinatura &a);
void Altera(qint64 nind, const LinhaGuardada &mostrada, const Assinatura &a);
void Elimina(qint64 nind, const LinhaGuardada &mostrada);

}
