#include "core/EstruturaBDP.h"
#include "core/LigacaoBDP.h"
#include "core/MostraErro.h"
#include "platform/Ampulheta.h"

#include <QSqlQuery>
#include <QStringList>

bool ExisteTabela(const QString &tabela, LigacaoBDP &cn)
{
    QSqlQuery q = cn.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    bool existe = false;
    while (q.next())
        if (q.value(0).toString().toLower() == tabela.toLower())
            existe = true;
    return existe;
}

bool ExisteCampo(const QString &tabela, const QString &campo, LigacaoBDP &cn)
{
    QSqlQuery q = cn.exec(QStringLiteral(
        "SELECT m.name, p.name FROM sqlite_master m, pragma_table_info(m.name) p WHERE m.type = 'table'"));
    while (q.next())
        if (q.value(0).toString().toLower() == tabela.toLower()
            && q.value(1).toString().toLower() == campo.toLower())
            return true;
    return false;
}

namespace {

// SQLite can neither add a primary key to a table nor drop a column that a
// key or an index uses, so residencia is rebuilt with its key PKrs and
// without idresidencia. Rows that repeat a key make the copy fail, and the
// whole upgrade with it.
void reconstroiResidencia(LigacaoBDP &cn)
{
    static const QStringList colunas = {QStringLiteral("numero"), QStringLiteral("tiporesid"),
                                        QStringLiteral("dataref"), QStringLiteral("datafixa"),
                                        QStringLiteral("localresid"), QStringLiteral("tipolocal"),
                                        QStringLiteral("fonte"), QStringLiteral("obs")};
    QStringList comuns;
    for (const QString &c : colunas)
        if (ExisteCampo(QStringLiteral("Residencia"), c, cn))
            comuns << c;
    cn.exec(QStringLiteral(
        "CREATE TABLE residencia_nova (numero INTEGER NOT NULL, tiporesid TEXT NOT NULL, "
        "dataref TEXT NOT NULL, datafixa INTEGER DEFAULT 0, localresid TEXT, tipolocal TEXT, "
        "fonte TEXT, obs TEXT, CONSTRAINT PKrs PRIMARY KEY (numero, tiporesid, dataref))"));
    const QString lista = comuns.join(QStringLiteral(", "));
    cn.exec(QStringLiteral("INSERT INTO residencia_nova (%1) SELECT %1 FROM Residencia").arg(lista));
    cn.exec(QStringLiteral("DROP TABLE Residencia"));
    cn.exec(QStringLiteral("ALTER TABLE residencia_nova RENAME TO residencia"));
}

// The indexes a delete needs to find what refers to a number (most of these
// columns are Null: partial indexes), and the kept row counts the browse
// windows show. Safe to run again: a count is rebuilt whenever one of its
// triggers was missing.
void indicesEContagens(LigacaoBDP &cn)
{
    // A column an older BDP lacks gets no index: the upgrade goes on.
    struct Indice { const char *tabela, *coluna, *sql; };
    static const Indice indices[] = {
        {"individuo", "primpadrebapt",
         "CREATE INDEX IF NOT EXISTS ix_individuo_primpadrebapt ON individuo (primpadrebapt) WHERE primpadrebapt IS NOT NULL"},
        {"individuo", "segpadrebapt",
         "CREATE INDEX IF NOT EXISTS ix_individuo_segpadrebapt ON individuo (segpadrebapt) WHERE segpadrebapt IS NOT NULL"},
        {"individuo", "primpadreobito",
         "CREATE INDEX IF NOT EXISTS ix_individuo_primpadreobito ON individuo (primpadreobito) WHERE primpadreobito IS NOT NULL"},
        {"individuo", "testamenteiro",
         "CREATE INDEX IF NOT EXISTS ix_individuo_testamenteiro ON individuo (testamenteiro) WHERE testamenteiro IS NOT NULL"},
        {"familia", "primpadrecasam",
         "CREATE INDEX IF NOT EXISTS ix_familia_primpadrecasam ON familia (primpadrecasam) WHERE primpadrecasam IS NOT NULL"},
        {"familia", "segpadrecasam",
         "CREATE INDEX IF NOT EXISTS ix_familia_segpadrecasam ON familia (segpadrecasam) WHERE segpadrecasam IS NOT NULL"},
        {"legadosprofanos", "nindherd",
         "CREATE INDEX IF NOT EXISTS ix_legadosprofanos_nindherd ON legadosprofanos (nindherd) WHERE nindherd IS NOT NULL"},
        {"individuo", "famorig",
         "CREATE INDEX IF NOT EXISTS ix_individuo_famorig ON individuo (famorig)"},
        {"familias", "nind",
         "CREATE INDEX IF NOT EXISTS ix_familias_nind ON familias (nind)"},
        {"assistente", "tipoacto",
         "CREATE INDEX IF NOT EXISTS ix_assistente_acto ON assistente (entidade, tipoacto)"},
        {"assistente", "nind",
         "CREATE INDEX IF NOT EXISTS ix_assistente_nind ON assistente (nind)"},
    };
    for (const Indice &i : indices)
        if (ExisteCampo(QString::fromLatin1(i.tabela), QString::fromLatin1(i.coluna), cn))
            cn.exec(QString::fromLatin1(i.sql));

    cn.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS contagem (tabela TEXT NOT NULL PRIMARY KEY, linhas INTEGER NOT NULL)"));
    for (const QString tabela : {QStringLiteral("individuo"), QStringLiteral("familia")}) {
        if (!ExisteTabela(tabela, cn))
            continue;
        const QString ins = QStringLiteral("tr_%1_insere").arg(tabela), del = QStringLiteral("tr_%1_elimina").arg(tabela);
        const int triggers = cn.valor(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' "
                                                     "AND name IN (?, ?)"),
                                      {ins, del})
                                 .toInt();
        if (triggers == 2 && cn.valor(QStringLiteral("SELECT 1 FROM contagem WHERE tabela = ?"), {tabela}).isValid())
            continue;
        for (const QString &t : {ins, del})
            cn.exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(t));
        cn.exec(QStringLiteral("CREATE TRIGGER %2 AFTER INSERT ON %1 BEGIN UPDATE contagem SET linhas = linhas + 1 "
                               "WHERE tabela = '%1'; END").arg(tabela, ins));
        cn.exec(QStringLiteral("CREATE TRIGGER %2 AFTER DELETE ON %1 BEGIN UPDATE contagem SET linhas = linhas - 1 "
                               "WHERE tabela = '%1'; END").arg(tabela, del));
        cn.exec(QStringLiteral("INSERT OR REPLACE INTO contagem (tabela, linhas) SELECT ?, COUNT(*) FROM %1").arg(tabela),
                {tabela});
    }
}

}

void ActualizaEstrutura()
{
    LigacaoBDP &cn = cnBDP();
    try {
        cn.beginTrans();
        if (!ExisteCampo(QStringLiteral("InfoPar"), QStringLiteral("Pais"), cn))
            cn.exec(QStringLiteral("alter table InfoPar add column Pais char(2)"));
        if (ExisteCampo(QStringLiteral("Residencia"), QStringLiteral("idresidencia"), cn))
            reconstroiResidencia(cn);
        if (!ExisteTabela(QStringLiteral("Passaporte"), cn))
            cn.exec(QStringLiteral("create table Passaporte(nind double not null, "
                                   "nPass double not null, dataref date, localdestino varchar(15),"
                                   "tipolocaldest varchar(1), obs memo, "
                                   "CONSTRAINT Pkpass Primary Key (nind, npass))"));
        struct Coluna { const char *tabela, *coluna, *sql; };
        static const Coluna colunas[] = {
            {"Individuo", "cFisicas", "alter table Individuo add column cFisicas memo"},
            {"Individuo", "escrit", "alter table Individuo add column escrit bit"},
            {"Individuo", "estatura", "alter table Individuo add column estatura varchar"},
            {"Individuo", "altura", "alter table Individuo add column altura long"},
            {"Individuo", "rpBapt", "alter table Individuo add column rpBapt varchar(255)"},
            {"Individuo", "rpObi", "alter table Individuo add column rpObi varchar(255)"},
            {"Familia", "rpCas", "alter table Familia add column rpCas varchar(255)"},
        };
        for (const Coluna &c : colunas)
            if (!ExisteCampo(QString::fromLatin1(c.tabela), QString::fromLatin1(c.coluna), cn))
                cn.exec(QString::fromLatin1(c.sql));
        indicesEContagens(cn);
        cn.commitTrans();
    } catch (...) {
        MostraErro(std::current_exception());
    }
}

bool AbreBDP(const QString &caminho)
{
    Ampulheta ampulheta;
    try {
        StrConexao = caminho;
        cnBDP().abrir(caminho);
    } catch (...) {
        MostraErro(std::current_exception());
        return false;
    }
    ActualizaEstrutura();
    return true;
}
