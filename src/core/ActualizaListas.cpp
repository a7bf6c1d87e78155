#include "core/ActualizaListas.h"
#include "core/CriaBDP.h"
#include "platform/ErroQMB.h"
#include "core/LigacaoBDP.h"

#include <QDir>
#include <QSqlDriver>

#include <sqlite3.h>

namespace {

sqlite3 *handleBDP()
{
    const QVariant v = cnBDP().db().driver()->handle();
    sqlite3 *h = qstrcmp(v.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3 *const *>(v.constData()) : nullptr;
    if (!h)
        throw ErroQMB(ErroQMB::SemLigacao, QStringLiteral("Não há nenhuma BDP aberta."));
    return h;
}

ErroQMB erroLinha(const QString &caminho, int linha, const QString &texto)
{
    return ErroQMB(ErroQMB::LinhaInvalida, QStringLiteral("Ficheiro %1, linha %2: %3")
                                               .arg(QDir::toNativeSeparators(caminho))
                                               .arg(linha)
                                               .arg(texto));
}

// A place level: its table, key and name column.
struct Nivel {
    const char *tabela;
    const char *chave;
    const char *nome;
};
// In load order, parents first.
const Nivel Niveis[] = {
    {"pais", "codpais", "nomepais"},         {"zonapais", "codzona", "nomezona"},
    {"distrito", "coddistrito", "nomedistrito"}, {"concelho", "codconcelho", "nomeconcelho"},
    {"paroquia", "codparoquia", "nomeparoquia"}, {"lugar", "codlugar", "nomelugar"},
    {"sitio", "codsitio", "nomesitio"},
};

// Rows not made by the user: a name without the leading "*".
QString deFicheiro(const char *coluna)
{
    return QStringLiteral("substr(ltrim(coalesce(%1, '')), 1, 1) <> '*'").arg(QLatin1String(coluna));
}

QString ficheiroDe(const QString &tabela)
{
    for (const FicheiroInicial &f : FicheirosIniciais())
        if (f.tabela == tabela)
            return f.ficheiro;
    return QString();
}

// The temporary table a level's file is read into first.
QString lidos(const Nivel &n) { return QStringLiteral("qmb_ficheiro_%1").arg(QLatin1String(n.tabela)); }

// Reads a level's data file into its temporary table, keyed; gives the
// file's columns, and of those the ones a reload rewrites (neither the key
// nor the marks).
struct Lidos {
    QStringList todas;
    QStringList actualiza;
};
Lidos leNivel(sqlite3 *h, const Nivel &n, const QString &pastaDados)
{
    LigacaoBDP &db = cnBDP();
    const QString tabela = QLatin1String(n.tabela);
    const QString caminho = QDir(pastaDados).filePath(ficheiroDe(tabela));
    db.executa(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(lidos(n)));
    db.executa(QStringLiteral("CREATE TEMP TABLE %1 AS SELECT * FROM main.%2 WHERE 0").arg(lidos(n), tabela));
    const QStringList colunas = LeFicheiroDados(caminho).colunas;
    CarregaFicheiroDados(h, caminho, lidos(n));
    db.executa(QStringLiteral("CREATE INDEX temp.%1_chave ON %1 (%2)").arg(lidos(n), QLatin1String(n.chave)));
    Lidos r;
    for (const QString &c : colunas) {
        r.todas << QStringLiteral("\"%1\"").arg(c);
        if (c.compare(QLatin1String(n.chave), Qt::CaseInsensitive) != 0
            && c.compare(QLatin1String("prioridade"), Qt::CaseInsensitive) != 0
            && c.compare(QLatin1String("utilizador"), Qt::CaseInsensitive) != 0)
            r.actualiza << QStringLiteral("\"%1\"").arg(c);
    }
    return r;
}

}

void ActualizaLocais(const QString &pastaDados)
{
    Transaccao t;
    sqlite3 *h = handleBDP();
    LigacaoBDP &db = cnBDP();
    // Only the names of the fixed tables and columns above, and the column
    // names the loader checked against the table, go into the statements;
    // the files' values are bound by the loader.
    for (const Nivel &n : Niveis) {
        const QString tabela = QLatin1String(n.tabela);
        const auto [todas, actualiza] = leNivel(h, n, pastaDados);
        // The file's row of a key: the first, as the creation keeps it.
        // A row the user made or changed in an editor (its mark, or a name
        // marked "*") stays as it is; the file updates the others, the
        // working-list mark excepted, and adds the codes the BDP lacks.
        // Rows the file does not hold stay, whoever made them: records may
        // use them.
        if (!actualiza.isEmpty()) {
            const QString cols = actualiza.join(QStringLiteral(", "));
            db.executa(QStringLiteral("UPDATE main.%1 SET (%2) = (SELECT %2 FROM temp.%3 f WHERE f.%4 = %1.%4 "
                                      "ORDER BY f.rowid LIMIT 1) "
                                      "WHERE %4 IN (SELECT %4 FROM temp.%3) AND coalesce(utilizador, 0) = 0 AND %5")
                           .arg(tabela, cols, lidos(n), QLatin1String(n.chave), deFicheiro(n.nome)));
        }
        if (!todas.isEmpty())
            db.executa(QStringLiteral("INSERT OR IGNORE INTO main.%1 (%2) SELECT %2 FROM temp.%3 f ORDER BY f.rowid")
                           .arg(tabela, todas.join(QStringLiteral(", ")), lidos(n)));
        db.executa(QStringLiteral("DROP TABLE temp.%1").arg(lidos(n)));
    }
    t.commit();
}

void MarcaLocaisDiferentes(const QString &pastaDados)
{
    sqlite3 *h = handleBDP();
    LigacaoBDP &db = cnBDP();
    for (const Nivel &n : Niveis) {
        const QString tabela = QLatin1String(n.tabela);
        const QString chave = QLatin1String(n.chave);
        QString iguais;
        try {
            // A row is the file's when every column a reload rewrites holds
            // what the file's first row of its key holds (an empty text and
            // Null alike); letter case counts.
            const Lidos l = leNivel(h, n, pastaDados);
            QStringList cond;
            for (const QString &c : l.actualiza)
                cond << QStringLiteral("(f.%1 IS m.%1 COLLATE BINARY OR (coalesce(f.%1, '') = '' AND coalesce(m.%1, '') = ''))")
                            .arg(c);
            iguais = QStringLiteral("EXISTS (SELECT 1 FROM temp.%1 f WHERE f.rowid = (SELECT min(rowid) FROM temp.%1 "
                                    "WHERE %2 = m.%2)%3)")
                         .arg(lidos(n), chave, cond.isEmpty() ? QString() : QStringLiteral(" AND ") + cond.join(QStringLiteral(" AND ")));
        } catch (const ErroQMB &) {
            // No file to compare with: every row is kept as it is.
            iguais = QStringLiteral("0");
        }
        db.executa(QStringLiteral("UPDATE main.%1 AS m SET utilizador = 1 WHERE NOT %2").arg(tabela, iguais));
        db.executa(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(lidos(n)));
    }
}

void ActualizaProfissoes(const QString &pastaDados)
{
    const QString caminho = QDir(pastaDados).filePath(ficheiroDe(QStringLiteral("profissao")));
    // A bad file is refused before anything changes.
    LeFicheiroDados(caminho);
    Transaccao t;
    LigacaoBDP &db = cnBDP();
    db.executa(QStringLiteral("DROP TABLE IF EXISTS temp.qmb_antes_profissao"));
    db.executa(QStringLiteral("CREATE TABLE temp.qmb_antes_profissao AS SELECT * FROM profissao"));
    db.executa(QStringLiteral("DELETE FROM profissao WHERE ") + deFicheiro("profissao"));
    CarregaFicheiroDados(handleBDP(), caminho, QStringLiteral("profissao"));
    db.executa(QStringLiteral("INSERT OR IGNORE INTO profissao SELECT * FROM temp.qmb_antes_profissao a WHERE ")
               + deFicheiro("profissao")
               + QStringLiteral(" AND EXISTS (SELECT 1 FROM profissoes x WHERE x.codprof = a.codprof)"));
    db.executa(QStringLiteral("DROP TABLE temp.qmb_antes_profissao"));
    t.commit();
}

QList<LinhaInfo> LeDadosInfo(const QString &caminho)
{
    const QStringList linhas = LeLinhasWindows1252(caminho);
    QList<LinhaInfo> r;
    if (linhas.isEmpty())
        return r;
    const QStringList cabecalho = linhas.first().split(u';');
    if (cabecalho.size() != 3 || cabecalho[0].trimmed().compare(QLatin1String("categoria"), Qt::CaseInsensitive) != 0
        || cabecalho[1].trimmed().compare(QLatin1String("codigo"), Qt::CaseInsensitive) != 0
        || cabecalho[2].trimmed().compare(QLatin1String("descricao"), Qt::CaseInsensitive) != 0)
        throw erroLinha(caminho, 1, QStringLiteral("o cabeçalho tem de ser \"categoria;codigo;descricao\"."));
    for (int i = 1; i < linhas.size(); ++i) {
        const QString &l = linhas[i];
        if (l.size() < 6 || l[5] != u';' || l.left(5).contains(u';'))
            throw erroLinha(caminho, i + 1, QStringLiteral("a linha não começa por uma categoria de cinco caracteres "
                                                           "seguida de \";\"."));
        const QString resto = l.mid(6);
        const qsizetype fim = resto.indexOf(u';');
        if (fim < 0)
            throw erroLinha(caminho, i + 1, QStringLiteral("falta o \";\" depois do código."));
        if (resto.left(fim).trimmed().isEmpty())
            throw erroLinha(caminho, i + 1, QStringLiteral("o código está vazio."));
        r << LinhaInfo{l.left(5), resto.left(fim), resto.mid(fim + 1)};
    }
    return r;
}

void ActualizaInfoComplementar(const QString &pastaDados)
{
    const QList<LinhaInfo> linhas = LeDadosInfo(QDir(pastaDados).filePath(ficheiroDe(QStringLiteral("infocomplementar"))));
    Transaccao t;
    LigacaoBDP &db = cnBDP();
    db.executa(QStringLiteral("DELETE FROM infocomplementar WHERE ") + deFicheiro("descricao"));
    for (const LinhaInfo &l : linhas)
        db.executa(QStringLiteral("INSERT OR IGNORE INTO infocomplementar (categoria, codigo, descricao) VALUES (?, ?, ?)"),
                   {l.categoria, l.codigo, l.descricao});
    t.commit();
}
