/*
 * Joins the platform layer to the program's one BDP connection. Its data source keeps no state and
 * forwards each call to cnBDP, so it follows whichever BDP is open at that moment.
 */
#include "core/LigaPlataforma.h"
#include "core/LigacaoBDP.h"
#include "core/MostraErro.h"
#include "platform/Dialogos.h"
#include "platform/FonteDados.h"

namespace {

class FonteBDP : public plat::FonteDados {
public:
    QSqlQuery exec(const QString &sql, const QVariantList &params) override { return cnBDP().exec(sql, params); }
    int executa(const QString &sql, const QVariantList &params) override { return cnBDP().executa(sql, params); }
    int leTudo(const QString &sql, const QVariantList &params, QStringList &nomes, QList<QVariant> &valores) override
    {
        return cnBDP().leTudo(sql, params, nomes, valores);
    }

    // What tells that the BDP may have changed: rows changed through this
    // connection, commits by other connections, the schema, and rollbacks or
    // a BDP opened anew.
    QVariantList marcaDeAlteracao() override
    {
        QSqlQuery q = cnBDP().exec(QStringLiteral(
            "SELECT total_changes(), (SELECT data_version FROM pragma_data_version), "
            "(SELECT schema_version FROM pragma_schema_version)"));
        QVariantList l;
        if (q.next())
            l << q.value(0) << q.value(1) << q.value(2);
        l << cnBDP().geracao();
        return l;
    }

    QString ficheiroParaLeitura() override
    {
        // Empty during a transaction, because another connection reading the file by this path
        // would not see the changes still uncommitted here.
        return cnBDP().aberta() && !cnBDP().emTransaccao() ? cnBDP().caminho() : QString();
    }
};

}

// LigacaoBDP::instancia calls this while initialising a static, so nothing here may call cnBDP()
// directly: that would re-enter the initialisation. The source's methods reach it only when used
// later.
void LigaPlataforma()
{
    static FonteBDP fonte;
    plat::instalaFonteDados(&fonte);
    plat::instalaRelatorErro([](std::exception_ptr e) { MostraErro(e); });
    plat::defineTituloPadrao(TituloQMB);
}
