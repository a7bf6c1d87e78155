#pragma once
#include <QList>
#include <QString>

// Reload of the reference lists of the open BDP from the initial-data files
// of a data folder, each in one transaction on cnBDP: the list is replaced
// whole or not at all. Rows the user made (names marked "*") stay, and a
// file row with the key of one of them is skipped. Each throws ErroQMB,
// naming the file and line of a bad data file, with the BDP unchanged.

// The seven place tables. Working-list marks of the rows already in the BDP
// are kept, and so is a row the files no longer hold while records, the
// BDP's own parish or a kept place below it still refer to it.
void ActualizaLocais(const QString &pastaDados);
// The profession list (prof.dat); a profession still recorded for someone
// stays when the file no longer holds it.
void ActualizaProfissoes(const QString &pastaDados);
// The code lists (dados.dat, read by position: see LeDadosInfo).
void ActualizaInfoComplementar(const QString &pastaDados);

// One row of dados.dat: five-character category, ";", the code up to the
// next ";", and the description (further ";" included).
struct LinhaInfo {
    QString categoria;
    QString codigo;
    QString descricao;
};
QList<LinhaInfo> LeDadosInfo(const QString &caminho);
