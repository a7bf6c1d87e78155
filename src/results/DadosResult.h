#pragma once
#include <QString>
#include <QVector>

// What the results window reads besides the search result: the dated
// professions of an individual and the residences of a family.
namespace DadosResult {

struct Entrada {
    QString data;   // dd/mm/yyyy, blank when Null
    QString texto;  // profession as stored, or the residence's place name
};

// By date; a profession keeps its user mark.
QVector<Entrada> Profissoes(qint64 nind);
// The family's residences by date, named through NomeLocal.
QVector<Entrada> Residencias(qint64 nfamilia);

}
