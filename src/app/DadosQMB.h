#pragma once
#include <QVariant>
#include <optional>

// The shell windows' access to the BDP (the main window and the open/create
// dialog): what they read and write of the open BDP's own parish.
namespace DadosQMB {

// The row of infopar: the parish's code, name and, when read, its country.
struct InfoPar {
    QVariant cod, nome, pais;
    bool comPais = false;   // the country was read
};
// The first row of infopar, or nothing when the table is empty. With
// comPais the country column is read too (a BDP without it fails).
std::optional<InfoPar> LeInfoPar(bool comPais);
// Makes the parish the BDP studies, in one transaction: infopar holds only
// it, and the parish is marked as the BDP's own (prioridade 2). A blank
// country is stored as Null.
void GravaInfoPar(const QString &cod, const QString &nome, const QString &pais);

}
