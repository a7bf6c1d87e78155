/*
 * Works out ages and life dates of individuals: the rounded years between two dates, a short label
 * of the dates known, and whether someone may be alive at a reference date. The label and the test
 * both put a birth or death before the observation date that stands in for it. The label reads a
 * row the caller already has, while the test fetches its own through cnBDP.
 */
#include "core/Datas.h"
#include "platform/ErroQMB.h"
#include "core/LigacaoBDP.h"
#include "core/MostraErro.h"
#include "platform/Recordset.h"

#include <QSqlQuery>
#include <cmath>

int CalculaIdade(const QDate &d1, const QDate &d2)
{
    if (!d1.isValid() || !d2.isValid())
        throw ErroQMB(ErroQMB::ValorInvalido, QStringLiteral("Não é possível calcular uma idade sem as duas datas."));
    // Whole years of 365 days, rounded half to even. With a whole number of
    // days over an odd divisor a half never occurs, but keep the rule plain.
    const qint64 dias = d1.daysTo(d2);
    // Division truncates towards zero, so a negative remainder is moved into 0..364 and a year
    // taken off before rounding. For -200 days, 0 and -200 become -1 and 165; 330 does not exceed
    // 365, so the answer is -1. For 183 days, 366 exceeds 365 and gives 1.
    qint64 anos = dias / 365;
    qint64 resto = dias % 365;
    if (resto < 0) {
        resto += 365;
        --anos;
    }
    if (2 * resto > 365 || (2 * resto == 365 && (anos % 2 != 0)))
        ++anos;
    return int(anos);
}

namespace {

// A date column of the row, or an invalid date when Null or unreadable.
QDate dataDe(const QVariant &v) { return Datas::DeIso(v); }

}

// Each half is chosen on its own, so a start of observation can stand beside a death; with no
// valid date the text is empty.
QString DatasIndividuo(const Recordset &rs)
{
    const QDate nasc = dataDe(rs.field(QStringLiteral("datanasc")));
    const QDate inicio = dataDe(rs.field(QStringLiteral("inicioobs")));
    const QDate obito = dataDe(rs.field(QStringLiteral("dataobito")));
    const QDate fim = dataDe(rs.field(QStringLiteral("fimobs")));
    QString t;
    if (nasc.isValid())
        t += QStringLiteral("  DN: ") + Datas::ParaMascara(nasc);
    else if (inicio.isValid())
        t += QStringLiteral("  IO: ") + Datas::ParaMascara(inicio);
    if (obito.isValid())
        t += QStringLiteral("  DO: ") + Datas::ParaMascara(obito);
    else if (fim.isValid())
        t += QStringLiteral("  FO: ") + Datas::ParaMascara(fim);
    return t;
}

bool PodeEstarVivo(double nind, const QString &referencia)
{
    // Stays true when the row is missing or holds no usable date: only a date can rule the person
    // out.
    bool resposta = true;
    Trap([&] {
        QSqlQuery q = cnBDP().exec(
            QStringLiteral("SELECT datanasc, dataobito, inicioobs, fimobs FROM individuo WHERE nind = ?"),
            {qlonglong(std::llround(nind))});
        if (!q.next())
            return;
        const QDate nasc = dataDe(q.value(0));
        const QDate obito = dataDe(q.value(1));
        const QDate inicio = dataDe(q.value(2));
        const QDate fim = dataDe(q.value(3));
        // The four values are already copied out, so the statement is reset before the reference
        // date can throw.
        q.finish();

        const QDate ref = Datas::DeMascara(referencia);
        if (!ref.isValid())
            throw ErroQMB(ErroQMB::ValorInvalido,
                          QStringLiteral("A data de referência '%1' não é uma data válida.").arg(referencia));
        const int ano = ref.year();
        const int inferior = ano - 100;
        const int superior = ano + 90;
        // Both ends are excluded: for a reference in 1900, observation years 1801 to 1989 pass.
        // The birth and death tests include their limits, 1800 and 1990, and also compare the full
        // date with the reference.
        auto anoObservado = [&](int y) { return y > inferior && y < superior; };

        if (nasc.isValid())
            resposta = !(nasc > ref) && nasc.year() >= inferior;
        else if (inicio.isValid())
            resposta = anoObservado(inicio.year());
        else if (obito.isValid())
            resposta = !(obito < ref) && obito.year() <= superior;
        else if (fim.isValid())
            resposta = anoObservado(fim.year());
    });
    return resposta;
}
