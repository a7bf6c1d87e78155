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

// A place level: its table, key, name, the kind letter records store with
// its code, and the column that names its parent.
struct Nivel {
    const char *tabela;
    const char *chave;
    const char *nome;
    const char *letra;
    const char *pai;   // column holding the parent's code (none for countries)
};
// In load order, parents first.
const Nivel Niveis[] = {
    {"pais", "codpais", "nomepais", "P", nullptr},
    {"zonapais", "codzona", "nomezona", "Z", "codpais"},
    {"distrito", "coddistrito", "nomedistrito", "D", "codpais"},
    {"concelho", "codconcelho", "nomeconcelho", "C", "coddistrito"},
    {"paroquia", "codparoquia", "nomeparoquia", "F", "codconcelho"},
    {"lugar", "codlugar", "nomelugar", "L", "codparoquia"},
    {"sitio", "codsitio", "nomesitio", "S", "codlugar"},
};
// The level each level's parent column points to.
const char *tabelaPai(const Nivel &n)
{
    const QLatin1String t(n.tabela);
    if (t == QLatin1String("zonapais") || t == QLatin1String("distrito"))
        return "pais";
    for (size_t i = 1; i < std::size(Niveis); ++i)
        if (t == QLatin1String(Niveis[i].tabela))
            return Niveis[i - 1].tabela;
    return nullptr;
}

// Columns of the records that refer to a place: code and kind letter.
const char *const ReferenciasLocal[][3] = {
    {"individuo", "localnasc", "tipolocalnasc"},   {"individuo", "localobito", "tipolocalobito"},
    {"familia", "localcasam", "tipolocalcasam"},   {"residencia", "localresid", "tipolocal"},
    {"passaporte", "localdestino", "tipolocaldest"},
};

// Rows not made by the user: a name without the leading "*".
QString deFicheiro(const char *coluna)
{
    return QStringLiteral("substr(ltrim(coalesce(%1, '')), 1, 1) <> '*'").arg(QLatin1String(coluna));
}

QString copia(const char *tabela) { return QStringLiteral("temp.qmb_antes_%1").arg(QLatin1String(tabela)); }

QString ficheiroDe(const QString &tabela)
{
    for (const FicheiroInicial &f : FicheirosIniciais())
        if (f.tabela == tabela)
            return f.ficheiro;
    return QString();
}

// Condition on the old row "a" of a level: something still points at it.
QString emUso(const Nivel &n)
{
    QStringList c;
    for (const auto &r : ReferenciasLocal)
        c << QStringLiteral("EXISTS (SELECT 1 FROM %1 x WHERE x.%2 = a.%3 AND upper(trim(x.%4)) = '%5')")
                 .arg(QLatin1String(r[0]), QLatin1String(r[1]), QLatin1String(n.chave), QLatin1String(r[2]),
                      QLatin1String(n.letra));
    if (QLatin1String(n.tabela) == QLatin1String("paroquia"))
        c << QStringLiteral("a.codparoquia IN (SELECT cod FROM infopar)");
    for (const Nivel &filho : Niveis)
        if (filho.pai && QLatin1String(tabelaPai(filho)) == QLatin1String(n.tabela))
            c << QStringLiteral("EXISTS (SELECT 1 FROM %1 x WHERE x.%2 = a.%3)")
                     .arg(QLatin1String(filho.tabela), QLatin1String(filho.pai), QLatin1String(n.chave));
    return c.join(QStringLiteral(" OR "));
}

}

void ActualizaLocais(const QString &pastaDados)
{
    Transaccao t;
    sqlite3 *h = handleBDP();
    LigacaoBDP &db = cnBDP();
    // Only the names of the fixed tables and columns above go into the
    // statements; the files' values are bound by the loader.
    for (const Nivel &n : Niveis) {
        db.executa(QStringLiteral("DROP TABLE IF EXISTS %1").arg(copia(n.tabela)));
        db.executa(QStringLiteral("CREATE TABLE %1 AS SELECT * FROM %2").arg(copia(n.tabela), QLatin1String(n.tabela)));
    }
    for (auto n = std::rbegin(Niveis); n != std::rend(Niveis); ++n)
        db.executa(QStringLiteral("DELETE FROM %1 WHERE %2").arg(QLatin1String(n->tabela), deFicheiro(n->nome)));
    for (const Nivel &n : Niveis) {
        const QString tabela = QLatin1String(n.tabela);
        CarregaFicheiroDados(h, QDir(pastaDados).filePath(ficheiroDe(tabela)), tabela);
    }
    // A place the files dropped comes back while anything still uses it;
    // from the sites up, so that a kept place keeps its parents.
    for (auto n = std::rbegin(Niveis); n != std::rend(Niveis); ++n)
        db.executa(QStringLiteral("INSERT OR IGNORE INTO %1 SELECT * FROM %2 a WHERE %3 AND (%4)")
                       .arg(QLatin1String(n->tabela), copia(n->tabela), deFicheiro(n->nome), emUso(*n)));
    // The working list is the user's.
    for (const Nivel &n : Niveis) {
        db.executa(QStringLiteral("UPDATE %1 SET prioridade = (SELECT a.prioridade FROM %2 a WHERE a.%3 = %1.%3) "
                                  "WHERE %3 IN (SELECT %3 FROM %2)")
                       .arg(QLatin1String(n.tabela), copia(n.tabela), QLatin1String(n.chave)));
        db.executa(QStringLiteral("DROP TABLE %1").arg(copia(n.tabela)));
    }
    t.commit();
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
