#include "results/ArvoreAscendentes.h"

#include "core/Datas.h"
#include "core/Locais.h"
#include "platform/Recordset.h"

#include <functional>

QString TiraEspacos(const QString &texto, int n)
{
    if (n <= 0)
        return texto;
    const QString corrida(n, u' ');
    QString r = texto;
    r.replace(corrida, QString());
    return r;
}

namespace {

using Rotulo = std::function<QString(const Recordset &)>;

const QString ColunasPessoa = QStringLiteral(
    "individuo.nome AS nome, individuo.sexo AS sexo, individuo.datanasc AS datanasc, "
    "individuo.localnasc AS localnasc, individuo.tipolocalnasc AS tipolocalnasc, "
    "individuo.dataobito AS dataobito, individuo.inicioobs AS inicioobs, individuo.fimobs AS fimobs, "
    "individuo.famorig AS famorig");

// A family number as held by a row or a box; Null, blank or not a number is 0 (none).
qlonglong numero(const QVariant &v)
{
    bool ok = false;
    const qlonglong n = v.toString().trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// The spouses of a family that exists, men before women; equal sexes in
// the order of their numbers.
void conjuges(Recordset &rs, qlonglong familia)
{
    rs.open(QStringLiteral("SELECT familia.nfamilia, ") + ColunasPessoa +
                QStringLiteral(" FROM individuo JOIN familias ON familias.nind = individuo.nind"
                               " JOIN familia ON familia.nfamilia = familias.nfamilia"
                               " WHERE familias.nfamilia = ? ORDER BY individuo.sexo DESC, individuo.nind"),
            {familia});
}

// The individual's own row; false when the number names nobody.
bool pessoa(Recordset &rs, const QVariant &nind)
{
    bool ok = false;
    const qlonglong n = nind.toString().trimmed().toLongLong(&ok);
    if (!ok)
        return false;
    rs.open(QStringLiteral("SELECT ") + ColunasPessoa + QStringLiteral(" FROM individuo WHERE nind = ?"), {n});
    return !rs.eof();
}

QString nome(const Recordset &rs, int n) { return TiraEspacos(rs.field(QStringLiteral("nome")).toString(), n); }

// The date summary with the birth place between the birth and the death parts.
QString resumoComLocal(const Recordset &rs)
{
    QString datas = DatasIndividuo(rs);
    const QVariant local = rs.field(QStringLiteral("localnasc"));
    if (local.isNull() || local.toString().isEmpty())
        return datas;
    qsizetype fim = datas.indexOf(QStringLiteral("  DO: "));
    if (fim < 0)
        fim = datas.indexOf(QStringLiteral("  FO: "));
    if (fim < 0)
        fim = datas.size();
    return datas.insert(fim, QStringLiteral(" (") + NomeLocal(local, rs.field(QStringLiteral("tipolocalnasc"))) +
                                 QStringLiteral(")"));
}

QString rotuloResultado(const Recordset &rs) { return nome(rs, 4) + resumoComLocal(rs); }
QString rotuloJanela(const Recordset &rs) { return nome(rs, 5) + DatasIndividuo(rs); }

// The spouses of a family as children of a node: "<letra>0", "<letra>1", …
void filhosDe(QVector<NoArvore> &nos, const QString &letra, qlonglong familia, const Rotulo &rotulo)
{
    if (familia == 0)
        return;
    Recordset rs;
    conjuges(rs, familia);
    int i = 0;
    for (; !rs.eof(); rs.moveNext())
        nos.append({letra + QString::number(i++), letra, rotulo(rs)});
}

// The parents under "i" and their parents under "p" and "m": with exactly
// two spouses in the family of origin the first is "p", and "m" is the
// remaining (or only) one.
void pais(QVector<NoArvore> &nos, qlonglong famorig, const Rotulo &rotuloPai, const Rotulo &rotuloMae,
          const Rotulo &rotuloAvos)
{
    if (famorig == 0)
        return;
    Recordset rs;
    conjuges(rs, famorig);
    if (rs.eof())
        return;
    if (rs.recordCount() == 2) {
        nos.append({QStringLiteral("p"), QStringLiteral("i"), rotuloPai(rs)});
        filhosDe(nos, QStringLiteral("p"), numero(rs.field(QStringLiteral("famorig"))), rotuloAvos);
        rs.moveNext();
    }
    nos.append({QStringLiteral("m"), QStringLiteral("i"), rotuloMae(rs)});
    filhosDe(nos, QStringLiteral("m"), numero(rs.field(QStringLiteral("famorig"))), rotuloAvos);
}

}

namespace Arvores {

QVector<NoArvore> DoResultado(const QVariant &nomeInd, const QVariant &famorig)
{
    QVector<NoArvore> nos{{QStringLiteral("i"), QString(), TiraEspacos(nomeInd.toString(), 4)}};
    pais(nos, numero(famorig), rotuloResultado, [](const Recordset &rs) { return nome(rs, 3); }, rotuloResultado);
    return nos;
}

QVector<NoArvore> DoCasal(const QString &nindPai, const QString &nomePai, const QString &nindMae,
                          const QString &nomeMae)
{
    QVector<NoArvore> nos;
    auto lado = [&](const QString &letra, const QString &nind, const QString &nomeCaixa) {
        if (nomeCaixa.trimmed().isEmpty())
            return;
        Recordset rs;
        if (!pessoa(rs, nind)) {
            nos.append({letra, QString(), TiraEspacos(nomeCaixa, 4)});
            return;
        }
        // The family window's box follows the name with its own dates: the
        // label takes the name alone, then the dates of the row.
        const qsizetype datas = nomeCaixa.indexOf(QStringLiteral("  -  DN: "));
        nos.append({letra, QString(), TiraEspacos(datas >= 0 ? nomeCaixa.left(datas) : nomeCaixa, 4) + resumoComLocal(rs)});
        filhosDe(nos, letra, numero(rs.field(QStringLiteral("famorig"))), rotuloResultado);
    };
    lado(QStringLiteral("p"), nindPai, nomePai);
    lado(QStringLiteral("m"), nindMae, nomeMae);
    return nos;
}

QVector<NoArvore> DoIndividuo(const QString &nomeInd, const QVariant &nind, const QVariant &famorig)
{
    Recordset rs;
    const QString datas = pessoa(rs, nind) ? DatasIndividuo(rs) : QString();
    QVector<NoArvore> nos{{QStringLiteral("i"), QString(), TiraEspacos(nomeInd, 4) + datas}};
    pais(nos, numero(famorig), rotuloJanela, rotuloJanela, rotuloJanela);
    return nos;
}

QVector<NoArvore> DoConjuge(const QVariant &nind, const QString &nomeInd)
{
    Recordset rs;
    if (!pessoa(rs, nind))
        return {{QStringLiteral("i"), QString(), TiraEspacos(nomeInd, 5)}};
    QVector<NoArvore> nos{{QStringLiteral("i"), QString(), rotuloJanela(rs)}};
    filhosDe(nos, QStringLiteral("i"), numero(rs.field(QStringLiteral("famorig"))), rotuloJanela);
    return nos;
}

std::optional<std::pair<qlonglong, QString>> OutroConjuge(qlonglong nfamilia, qlonglong nind)
{
    Recordset rs;
    rs.open(QStringLiteral("SELECT individuo.nind AS nind, individuo.nome AS nome FROM individuo"
                           " JOIN familias ON familias.nind = individuo.nind"
                           " WHERE familias.nfamilia = ? AND individuo.nind <> ? ORDER BY individuo.nind"),
            {nfamilia, nind});
    if (rs.eof())
        return std::nullopt;
    return std::pair{rs.field(QStringLiteral("nind")).toLongLong(), rs.field(QStringLiteral("nome")).toString()};
}

}
