#pragma once
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <exception>
#include <functional>

// What the recordsets, the data controls and their grids take from the layer
// above: where they run their statements and how a failure inside one of
// their handlers is reported. Nothing here knows which database it is.
namespace plat {

class FonteDados {
public:
    virtual ~FonteDados() = default;
    // Runs a statement with bound parameters; throws ErroQMB on failure.
    virtual QSqlQuery exec(const QString &sql, const QVariantList &params = {}) = 0;
    // Every row of a read at once: the column names, then the values row
    // after row in one list; answers the number of rows. Throws ErroQMB on
    // failure. By default through exec.
    virtual int leTudo(const QString &sql, const QVariantList &params, QStringList &nomes, QList<QVariant> &valores);
    // Runs a write and returns the rows it changed; throws ErroQMB on failure.
    virtual int executa(const QString &sql, const QVariantList &params = {}) = 0;
    // A token that differs whenever the rows may have changed since it was
    // last taken; a data control reads its record source again only then.
    virtual QVariantList marcaDeAlteracao() = 0;
    // The file another, read-only connection may read the committed rows
    // from, off the interface thread; empty when there is none, or when rows
    // this connection has not committed yet would be missed.
    virtual QString ficheiroParaLeitura() { return {}; }
};

// Reads every row of an executed query into leTudo's lists; answers the rows.
int leQuery(QSqlQuery &q, QStringList &nomes, QList<QVariant> &valores);

// The source every recordset uses; without one installed, a recordset that
// runs a statement throws ErroQMB.
void instalaFonteDados(FonteDados *fonte);
FonteDados &fonteDados();

// Reports a failure caught in a platform control's handler (the exception
// being handled). Without one installed, failures are dropped silently.
using RelatorErro = std::function<void(std::exception_ptr)>;
void instalaRelatorErro(RelatorErro relator);
// Runs a handler of a platform control: a failure goes to the installed
// reporter and never reaches the event loop.
bool Protege(const std::function<void()> &handler);

}
