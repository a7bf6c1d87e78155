#pragma once
#include "core/Dono.h"
#include "core/RegistoMostrado.h"

#include <QList>
#include <QString>
#include <QVariant>

// Every statement of the residences window, and the residences the search
// results list.
namespace DadosResid {

struct Residencia {
    QVariant dataref;    // ISO text
    bool datafixa = false;
    QVariant localresid, tipolocal;
    QVariant fonte, obs; // Null when blank
};

// The owner's residences by date: numero, dataref, datafixa, tiporesid,
// localresid, tipolocal, fonte, obs.
QList<LinhaGuardada> Residencias(qint64 numero, const QString &tipo);
// The owner's residences on a date, leaving out the one dated `excepto`.
int ContaMesmaData(qint64 numero, const QString &tipo, const QVariant &dataref, const QVariant &excepto = QVariant());
// The writes check, in their transaction, that the owner is still the one
// the window took (Donos::Confere).
void Insere(const Dono &dono, const Residencia &r);
// Alters the residence shown (found by its stored date), confirming it is
// still as shown.
void Altera(const Dono &dono, const LinhaGuardada &mostrada, const Residencia &r);
void Elimina(const Dono &dono, const LinhaGuardada &mostrada);

// For the search results: an owner's residences by date, as the date
// (dd/mm/yyyy) and the place's name as stored, user mark included.
struct Resumo {
    QString data;
    QString local;
};
QList<Resumo> ResidenciasDe(const QString &tipo, qint64 numero);

}
