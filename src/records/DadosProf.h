#pragma once
#include "core/Dono.h"
#include "core/RegistoMostrado.h"

#include <QList>
#include <QString>
#include <QVariant>

// Every statement of the professions window, and the professions the
// search results list.
namespace DadosProf {

struct Profissao {
    QVariant dataref;    // ISO text
    bool datafixa = false;
    QVariant codprof;
    QVariant fonte, obs;
};

// The individual's professions by date, with the profession's name
// (`nomeprof`, as stored).
QList<LinhaGuardada> Profissoes(qint64 nind);
// The profession list: code and name without its "*".
QList<QPair<int, QString>> ListaProfissoes();
// Writes a new profession numbered highest + 1; returns its number.
// The writes check, in their transaction, that the owner is still the one
// the window took (Donos::Confere).
qint64 Insere(const Dono &dono, const Profissao &p);
void Altera(const Dono &dono, const LinhaGuardada &mostrada, const Profissao &p);
void Elimina(const Dono &dono, const LinhaGuardada &mostrada);

// For the search results: date (dd/mm/yyyy) and name as stored, user mark
// included, by date; a code missing from the list gives a blank name.
struct Resumo {
    QString data;
    QString profissao;
};
QList<Resumo> ProfissoesDe(qint64 nind);

}
