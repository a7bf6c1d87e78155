#pragma once
#include "core/ModeloLocais.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// SQL of the reference-list editors: the place levels, the code lists
// (infocomplementar) and the profession list, all through one description
// of the edited table. Only the fixed names of a description enter SQL
// text; every value is a bound parameter.
namespace DadosEditores {

// One row as an editor shows it.
struct Registo {
    QString codigo;
    QString nome;      // as stored, user mark included
    QVariant obs;      // as stored
    QVariant extra;    // a zone's type; Null elsewhere
};

struct Tabela {
    QString tabela;
    QString colCodigo;
    QString colNome;
    QString colPai;     // "" when the rows have no parent
    QString colObs;     // "" when the table keeps no observations
    QString colExtra;   // "" when none
    QString ordem;      // fixed ORDER BY text
    bool paiNaChave = false;   // the code is unique under its parent only
    QString colUtilizador;     // set to 1 by every insert and alteration ("" when none)
};

// The table of a place level, in the order its editor lists it.
Tabela TabelaLocal(ModeloLocais::Nivel n);
Tabela TabelaInfo();
Tabela TabelaProfissao();

// The rows under a parent ("" for a table without parent).
QList<Registo> Ler(const Tabela &t, const QString &pai = QString());
// Whether a row has that name, compared without case (and, for names that
// carry the user mark, with or without it), under the parent when
// soNoPai, leaving out the row excluir.
bool NomeExiste(const Tabela &t, const QString &nome, bool comMarca, const QString &pai, bool soNoPai,
                const QString &excluir = QString());
bool CodigoExiste(const Tabela &t, const QString &codigo, const QString &pai = QString());
void Insere(const Tabela &t, const Registo &r, const QString &pai = QString());
// Rewrites name, observations and extra of the row shown as antes; a row
// changed or removed since it was shown is refused (ErroQMB).
void Altera(const Tabela &t, const Registo &antes, const Registo &novo, const QString &pai = QString());
// Deletes a row when nothing depends on it, in one transaction with the
// checks. Gives the reason of a refusal, or "" once deleted.
QString Elimina(const Tabela &t, const QString &codigo, const QString &pai = QString());

// What keeps a row from being deleted ("" when nothing does).
QString ImpedimentoLocal(ModeloLocais::Nivel n, const QString &codigo);
QString ImpedimentoCodigo(const QString &categoria, const QString &codigo);
QString ImpedimentoProfissao(const QString &codprof);

// Categories of the code lists: code and name. Throws ErroQMB when the BDP
// has no table categoria.
QList<QPair<QString, QString>> Categorias();
bool TemTabelaCategorias();
// The codes of a category with their descriptions as stored.
QList<QPair<QString, QString>> CodigosCategoria(const QString &categoria);

}
