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

// A place level: its table, key and name column, and its parent's column
// and table (none for countries).
struct Nivel {
    const char *tabela;
    const char *chave;
    const char *nome;
    const char *pai;
    const char *tabelaPai;
};
// In load order, parents first.
const Nivel Niveis[] = {
    {"pais", "codpais", "nomepais", nullptr, nullptr},
    {"zonapais", "codzona", "nomezona", "codpais", "pais"},
    {"distrito", "coddistrito", "nomedistrito", "codpais", "pais"},
    {"concelho", "codconcelho", "nomeconcelho", "coddistrito", "distrito"},
    {"paroquia", "codparoquia", "nomeparoquia", "codconcelho", "concelho"},
    {"lugar", "codlugar", "nomelugar", "codparoquia", "paroquia"},
    {"sitio", "codsitio", "nomesitio", "codlugar", "lugar"},
};

// The row o already bears the name of the new row n, compared as the
// editors compare names (trimmed, letter case aside, with or without the
// user mark).
QString mesmoNome(const QString &o, const QString &n)
{
    return QStringLiteral("(%1 = trim(%2) COLLATE PT OR %1 = '*' || trim(%2) COLLATE PT)").arg(o, n);
}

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

int ActualizaLocais(const QString &pastaDados)
{
    Transaccao t;
    sqlite3 *h = handleBDP();
    LigacaoBDP &db = cnBDP();
    db.executa(QStringLiteral("DROP TABLE IF EXISTS temp.qmb_deixados"));
    db.executa(QStringLiteral("CREATE TEMP TABLE qmb_deixados (tabela TEXT, codigo TEXT)"));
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
        // A new code is left out when a row under its parent already has
        // its name (the user may have added it again under another code),
        // and so is everything under a row left out.
        const QString chave = QLatin1String(n.chave);
        QString novoDeixado = QStringLiteral("EXISTS (SELECT 1 FROM main.%1 m WHERE %2)")
                                  .arg(tabela, mesmoNome(QStringLiteral("m.") + QLatin1String(n.nome),
                                                         QStringLiteral("f.") + QLatin1String(n.nome)));
        if (n.pai) {
            const QString pai = QLatin1String(n.pai);
            novoDeixado.replace(QStringLiteral(" WHERE "), QStringLiteral(" WHERE m.%1 IS f.%1 AND ").arg(pai));
            novoDeixado = QStringLiteral("(f.%1 IN (SELECT codigo FROM temp.qmb_deixados WHERE tabela = '%2') OR %3)")
                              .arg(pai, QLatin1String(n.tabelaPai), novoDeixado);
        }
        db.executa(QStringLiteral("INSERT INTO temp.qmb_deixados SELECT '%1', f.%2 FROM temp.%3 f "
                                  "WHERE f.%2 NOT IN (SELECT %2 FROM main.%1) AND %4")
                       .arg(tabela, chave, lidos(n), novoDeixado));
        if (!todas.isEmpty())
            db.executa(QStringLiteral("INSERT OR IGNORE INTO main.%1 (%2) SELECT %2 FROM temp.%3 f "
                                      "WHERE f.%4 NOT IN (SELECT codigo FROM temp.qmb_deixados WHERE tabela = '%1') "
                                      "ORDER BY f.rowid")
                           .arg(tabela, todas.join(QStringLiteral(", ")), lidos(n), chave));
        db.executa(QStringLiteral("DROP TABLE temp.%1").arg(lidos(n)));
    }
    const int deixados = db.valor(QStringLiteral("SELECT count(*) FROM (SELECT DISTINCT tabela, codigo FROM temp.qmb_deixados)")).toInt();
    db.executa(QStringLiteral("DROP TABLE temp.qmb_deixados"));
    t.commit();
    return deixados;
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

int ActualizaProfissoes(const QString &pastaDados)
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
    // A code the BDP did not have is left out when a profession it had
    // bears its name.
    const QString novaRepetida = QStringLiteral(
        "codprof NOT IN (SELECT codprof FROM temp.qmb_antes_profissao) AND EXISTS (SELECT 1 FROM profissao o "
        "WHERE o.codprof <> profissao.codprof AND o.codprof IN (SELECT codprof FROM temp.qmb_antes_profissao) AND %1)")
                                     .arg(mesmoNome(QStringLiteral("o.profissao"), QStringLiteral("profissao.profissao")));
    const int deixadas = db.valor(QStringLiteral("SELECT count(*) FROM profissao WHERE ") + novaRepetida).toInt();
    db.executa(QStringLiteral("DELETE FROM profissao WHERE ") + novaRepetida);
    db.executa(QStringLiteral("INSERT OR IGNORE INTO profissao SELECT * FROM temp.qmb_antes_profissao a WHERE ")
               + deFicheiro("profissao")
               + QStringLiteral(" AND EXISTS (SELECT 1 FROM profissoes x WHERE x.codprof = a.codprof)"));
    db.executa(QStringLiteral("DROP TABLE temp.qmb_antes_profissao"));
    t.commit();
    return deixadas;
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

int ActualizaInfoComplementar(const QString &pastaDados)
{
    const QList<LinhaInfo> linhas = LeDadosInfo(QDir(pastaDados).filePath(ficheiroDe(QStringLiteral("infocomplementar"))));
    Transaccao t;
    LigacaoBDP &db = cnBDP();
    db.executa(QStringLiteral("DROP TABLE IF EXISTS temp.qmb_antes_info"));
    db.executa(QStringLiteral("CREATE TEMP TABLE qmb_antes_info AS SELECT categoria, codigo FROM infocomplementar"));
    db.executa(QStringLiteral("DELETE FROM infocomplementar WHERE ") + deFicheiro("descricao"));
    // A code the BDP did not have is left out when a code of its category
    // that the BDP had bears its description.
    const QString repetida =
        QStringLiteral("SELECT count(*) FROM infocomplementar o WHERE o.categoria = ? AND o.codigo <> ? AND "
                       "EXISTS (SELECT 1 FROM temp.qmb_antes_info a WHERE a.categoria = o.categoria AND "
                       "a.codigo = o.codigo) AND %1")
            .arg(mesmoNome(QStringLiteral("o.descricao"), QStringLiteral("?")));
    const QString tinha = QStringLiteral("SELECT count(*) FROM temp.qmb_antes_info WHERE categoria = ? AND codigo = ?");
    int deixadas = 0;
    for (const LinhaInfo &l : linhas) {
        if (db.valor(tinha, {l.categoria, l.codigo}).toInt() == 0
            && db.valor(repetida, {l.categoria, l.codigo, l.descricao, l.descricao}).toInt() > 0) {
            ++deixadas;
            continue;
        }
        db.executa(QStringLiteral("INSERT OR IGNORE INTO infocomplementar (categoria, codigo, descricao) VALUES (?, ?, ?)"),
                   {l.categoria, l.codigo, l.descricao});
    }
    db.executa(QStringLiteral("DROP TABLE temp.qmb_antes_info"));
    t.commit();
    return deixadas;
}
