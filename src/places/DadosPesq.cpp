/*
 * Builds the SQL for a search by piece of name and works out the codes that lead to one place,
 * taking table and column names from Def so that one query text serves every level. Procura runs
 * one query per level and appends the rows, while Caminho reads a single parent code and cuts the
 * levels above out of it. Nothing is kept between calls.
 */
#include "places/DadosPesq.h"
#include "core/LigacaoBDP.h"

#include <QSqlQuery>

namespace DadosPesq {

using namespace ModeloLocais;

QString TextoTipo(Nivel n)
{
    switch (n) {
    case Nivel::Pais: return QStringLiteral("País");
    case Nivel::Zona: return QStringLiteral("Zona");
    case Nivel::Distrito: return QStringLiteral("Distrito");
    case Nivel::Concelho: return QStringLiteral("Concelho");
    case Nivel::Paroquia: return QStringLiteral("Paroquia");
    case Nivel::Lugar: return QStringLiteral("Lugar");
    case Nivel::Sitio: return QStringLiteral("Sitio");
    }
    return QString();
}

// Both sides are lowered but accents still count: "PAÍS" gives Nivel::Pais, "Pais" gives nullopt.
std::optional<Nivel> NivelDoTipo(const QString &tipo)
{
    const QString t = tipo.toLower();
    for (Nivel n : {Nivel::Pais, Nivel::Zona, Nivel::Distrito, Nivel::Concelho, Nivel::Paroquia, Nivel::Lugar,
                    Nivel::Sitio})
        if (TextoTipo(n).toLower() == t)
            return n;
    return std::nullopt;
}

QList<Linha> Procura(const QList<Nivel> &niveis, const QString &texto)
{
    QList<Linha> r;
    // An empty text becomes "%%", which matches any name, so the whole level is listed.
    const QString padrao = QStringLiteral("%") + texto + QStringLiteral("%");
    for (Nivel n : niveis) {
        const DefNivel &d = Def(n);
        // Only the level's fixed table and column names enter the text.
        const QString sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE semacentos(%2) LIKE semacentos(?) "
                                           "ORDER BY %2 COLLATE PT, %1")
                                .arg(d.colCodigo, d.colNome, d.tabela);
        QSqlQuery q = cnBDP().exec(sql, {padrao});
        while (q.next())
            r.append({q.value(0).toString(), q.value(1).toString(), n});
    }
    return r;
}

namespace {

// A missing row, a Null parent and a blank one all give nullopt, which Caminho turns into an empty
// way.
std::optional<QString> pai(Nivel n, const QString &codigo)
{
    const DefNivel &d = Def(n);
    const QVariant v = cnBDP().valor(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(d.colPai, d.tabela, d.colCodigo), {codigo});
    if (!v.isValid() || v.isNull() || v.toString().trimmed().isEmpty())
        return std::nullopt;
    return v.toString().trimmed();
}

}

QList<Passo> Caminho(Nivel nivel, const QString &codigo)
{
    const QString pt = QStringLiteral("PT");
    switch (nivel) {
    case Nivel::Pais:
        return {{Nivel::Pais, codigo}};
    case Nivel::Distrito:
        return {{Nivel::Pais, pt}, {Nivel::Distrito, codigo}};
    default:
        break;
    }
    const std::optional<QString> p = pai(nivel, codigo);
    if (!p)
        return {};
    if (nivel == Nivel::Zona)
        return {{Nivel::Pais, *p}, {Nivel::Zona, codigo}};

    // District-down levels: the parent's code holds every segment above the
    // place; the place adds its own last two digits.
    QList<Passo> r = {{Nivel::Pais, pt}};
    const QList<Nivel> cadeia = {Nivel::Distrito, Nivel::Concelho, Nivel::Paroquia, Nivel::Lugar};
    // Each level takes two more digits of the parent's code, as far as that code reaches. For a
    // Paroquia "010203" with parent "0102" the loop adds Distrito "01" and Concelho "0102", then
    // stops because 6 > 4; the last step adds "0102" + "03".
    for (int k = 0; k < cadeia.size() && 2 * (k + 1) <= p->size(); ++k)
        r.append({cadeia[k], p->left(2 * (k + 1))});
    r.append({nivel, *p + codigo.right(2)});
    return r;
}

}
