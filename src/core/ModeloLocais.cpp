/*
 * Maps a place level and its code to SQL on that level's table, and takes codes apart or builds
 * them. Table, code and name columns come from the array in defs(), reached through Def, while
 * place codes and priority values are bound as parameters. The functions that return lists of rows
 * read through the local linhas(), whereas ProcuraNome reads through the connection's own linhas.
 * The functions that work on the text of a code touch no database.
 */
#include "core/ModeloLocais.h"
#include "platform/ErroQMB.h"
#include "core/LigacaoBDP.h"

#include <QSqlQuery>
#include <array>

namespace ModeloLocais {

namespace {

// Def() indexes this array with the numeric value of the level, so the rows must stand in the
// order in which Nivel declares its values. A level added in a different place in one of the two
// would send queries to the wrong table.
const std::array<DefNivel, 7> &defs()
{
    static const std::array<DefNivel, 7> d = {{
        {Nivel::Pais, u'P', QStringLiteral("pais"), QStringLiteral("codpais"), QStringLiteral("nomepais"),
         QString(), false},
        {Nivel::Zona, u'Z', QStringLiteral("zonapais"), QStringLiteral("codzona"), QStringLiteral("nomezona"),
         QStringLiteral("codpais"), true},
        {Nivel::Distrito, u'D', QStringLiteral("distrito"), QStringLiteral("coddistrito"),
         QStringLiteral("nomedistrito"), QStringLiteral("codpais"), false},
        {Nivel::Concelho, u'C', QStringLiteral("concelho"), QStringLiteral("codconcelho"),
         QStringLiteral("nomeconcelho"), QStringLiteral("coddistrito"), false},
        {Nivel::Paroquia, u'F', QStringLiteral("paroquia"), QStringLiteral("codparoquia"),
         QStringLiteral("nomeparoquia"), QStringLiteral("codconcelho"), false},
        {Nivel::Lugar, u'L', QStringLiteral("lugar"), QStringLiteral("codlugar"), QStringLiteral("nomelugar"),
         QStringLiteral("codparoquia"), true},
        {Nivel::Sitio, u'S', QStringLiteral("sitio"), QStringLiteral("codsitio"), QStringLiteral("nomesitio"),
         QStringLiteral("codlugar"), true},
    }};
    return d;
}

QList<Linha> linhas(Nivel n, const QString &sql, const QVariantList &params)
{
    QList<Linha> l;
    QSqlQuery q = cnBDP().exec(sql, params);
    while (q.next())
        l.append({q.value(0).toString(), q.value(1).isNull() ? QString() : q.value(1).toString(), n});
    return l;
}

}

const DefNivel &Def(Nivel n) { return defs()[size_t(n)]; }

const DefNivel *DefDaLetra(const QString &letra)
{
    const QString t = letra.trimmed().toUpper();
    if (t.size() != 1)
        return nullptr;
    // The address returned points into the static array, so callers may keep it for the whole run.
    for (const DefNivel &d : defs())
        if (d.letra == t[0])
            return &d;
    return nullptr;
}

const QList<Nivel> &OrdemCombos()
{
    static const QList<Nivel> o = {Nivel::Sitio, Nivel::Lugar, Nivel::Paroquia, Nivel::Concelho,
                                   Nivel::Distrito, Nivel::Zona, Nivel::Pais};
    return o;
}

const QList<Nivel> &OrdemLista()
{
    static const QList<Nivel> o = {Nivel::Pais, Nivel::Zona, Nivel::Distrito, Nivel::Concelho,
                                   Nivel::Paroquia, Nivel::Lugar, Nivel::Sitio};
    return o;
}

QString TiraMarca(const QString &nome)
{
    QString s = nome;
    s.remove(u'*');
    return s;
}

QString Segmento(int numero)
{
    if (numero < 0 || numero > 99)
        throw ErroQMB(ErroQMB::ValorInvalido,
                      QStringLiteral("O número %1 não cabe num código de local (00 a 99).").arg(numero));
    return QStringLiteral("%1").arg(numero, 2, 10, QLatin1Char('0'));
}

QString CompoeCodigo(const QList<int> &segmentos)
{
    // The segments 3, 1, 1 give "030101". A segment out of range throws from Segmento, so a partly
    // built code is never returned.
    QString c;
    for (int s : segmentos)
        c += Segmento(s);
    return c;
}

int LeSegmento(const QString &codigo, int posicao)
{
    // Each level takes two characters: position 3 starts at index 4, so "030101" gives 1 there. A
    // position below 1 makes the index negative and is refused before the index is used.
    const int i = (posicao - 1) * 2;
    if (posicao < 1 || codigo.size() < i + 2)
        return -1;
    const QString s = codigo.mid(i, 2);
    if (!s[0].isDigit() || !s[1].isDigit())
        return -1;
    return s.toInt();
}

int NumeroZona(const QString &codzona)
{
    // The first two characters are skipped as the country code: "XY12" gives 12. A code with
    // nothing after them converts to no number and gives -1, as does a negative number.
    const QString s = codzona.mid(2, 5);
    bool ok = false;
    const int n = s.toInt(&ok);
    return ok && n >= 0 ? n : -1;
}

QString CodigoZona(const QString &codpais, int numero)
{
    return codpais + QString::number(numero);
}

QString CodigoPai(Nivel n, const QString &codigo)
{
    switch (n) {
    case Nivel::Pais:
    case Nivel::Zona:
        return QString();
    case Nivel::Distrito:
        return QStringLiteral("PT");
    default:
        // Dropping the last two characters removes the level's own segment: the site "0301010203"
        // gives the place "03010102".
        return codigo.left(codigo.size() - 2);
    }
}

std::optional<QString> ProcuraNome(Nivel n, const QString &codigo)
{
    const DefNivel &d = Def(n);
    // Asked for every place a record shows: the statement is kept prepared.
    const QList<QVariantList> r = cnBDP().linhas(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(d.colNome, d.tabela, d.colCodigo), {codigo});
    if (r.isEmpty())
        return std::nullopt;
    return r.first().value(0).isNull() ? QString() : r.first().value(0).toString();
}

QList<Linha> Filhos(Nivel n, const QString &codigoPai)
{
    const DefNivel &d = Def(n);
    const QString base = QStringLiteral("SELECT %1, %2 FROM %3").arg(d.colCodigo, d.colNome, d.tabela);
    // Countries have no parent column to filter on, and for districts the parent code passed in is
    // ignored.
    if (n == Nivel::Pais || n == Nivel::Distrito)
        return linhas(n, base, {});
    return linhas(n, base + QStringLiteral(" WHERE %1 = ?").arg(d.colPai), {codigoPai});
}

QList<Linha> Paises() { return Filhos(Nivel::Pais); }

QList<Linha> ListaTrabalho(const QList<Nivel> &ordem)
{
    QList<Linha> l;
    for (Nivel n : ordem) {
        const DefNivel &d = Def(n);
        // The mark is removed for sorting only, so "*Braga" sorts beside "Braga" yet is returned
        // with its mark. The code breaks ties between equal names, which keeps their order the
        // same from one reading to the next.
        l += linhas(n,
                    QStringLiteral("SELECT %1, %2 FROM %3 WHERE prioridade <> 0 ORDER BY replace(%2, '*', '') COLLATE PT, %1")
                        .arg(d.colCodigo, d.colNome, d.tabela),
                    {});
    }
    return l;
}

int DefinePrioridade(Nivel n, const QString &codigo, int prioridade)
{
    const DefNivel &d = Def(n);
    return cnBDP().executa(QStringLiteral("UPDATE %1 SET prioridade = ? WHERE %2 = ?").arg(d.tabela, d.colCodigo),
                           {prioridade, codigo});
}

int MarcaParoquiaDaBdp(const QString &codparoquia)
{
    return DefinePrioridade(Nivel::Paroquia, codparoquia, 2);
}

}
