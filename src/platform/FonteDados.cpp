/*
 * Holds the installed data source and error reporter, and supplies the default bulk read. Neither
 * has to be installed: without a source fonteDados() throws, while without a reporter Protege only
 * returns false.
 */
#include "platform/FonteDados.h"
#include "platform/ErroQMB.h"

#include <QSqlRecord>

namespace plat {

namespace {
// Not owned; it must outlive its use or be replaced first.
FonteDados *g_fonte = nullptr;

RelatorErro &relator()
{
    static RelatorErro r;
    return r;
}
}

void instalaFonteDados(FonteDados *fonte) { g_fonte = fonte; }

int FonteDados::leTudo(const QString &sql, const QVariantList &params, QStringList &nomes, QList<QVariant> &valores)
{
    QSqlQuery q = exec(sql, params);
    return leQuery(q, nomes, valores);
}

// Appends without clearing, so callers pass empty lists. With n columns, row r and column c land
// at r * n + c: in a three-column read, row 2, column 1 is value 7.
int leQuery(QSqlQuery &q, QStringList &nomes, QList<QVariant> &valores)
{
    const QSqlRecord r = q.record();
    const int n = r.count();
    for (int i = 0; i < n; ++i)
        nomes << r.fieldName(i);
    int linhas = 0;
    while (q.next()) {
        for (int i = 0; i < n; ++i)
            valores.append(q.value(i));
        ++linhas;
    }
    return linhas;
}

FonteDados &fonteDados()
{
    if (!g_fonte)
        throw ErroQMB(ErroQMB::SemLigacao, QStringLiteral("Não há nenhuma base de dados ligada."));
    return *g_fonte;
}

void instalaRelatorErro(RelatorErro r) { relator() = std::move(r); }

bool Protege(const std::function<void()> &handler)
{
    try {
        handler();
        return true;
    } catch (...) {
        // Called inside the catch block, where std::current_exception() still refers to the
        // failure.
        if (relator())
            relator()(std::current_exception());
        return false;
    }
}

}
