/*
 * Judges and converts what the family form holds, working on plain text and values and keeping no
 * state. The refusals and the values written for ages and numbers of marriages rest on the same
 * whole-number reader, so a text that passes the check is also one that is written as a number.
 * One rule from sex to slot serves both the display of the spouses and the confirmation. The
 * confirmation runs its checks in sequence, stops at the first that fails, and looks individuals
 * up only through the function it is handed.
 */
#include "families/RegrasFam.h"
#include "core/Datas.h"

#include <cmath>

namespace RegrasFam {

std::optional<qint64> LeNumeroIndividuo(const QString &texto) { return Numeros::LeNumeroRegisto(texto); }

namespace {
// A whole number from minimo to maximo; which message refuses any other text.
std::optional<qint64> leInteiro(const QString &texto, qint64 minimo, qint64 maximo)
{
    // The range is tested before the cast, so the value always fits a qint64. With limits 13 and
    // 120, 45 passes, while 45.5 differs from its floor, 45, and is refused.
    const auto v = Numeros::LeDecimal(texto);
    if (!v || *v < double(minimo) || *v > double(maximo) || *v != std::floor(*v))
        return std::nullopt;
    return qint64(*v);
}
}

std::optional<QString> RecusaIdade(const QString &texto)
{
    if (texto.trimmed().isEmpty() || leInteiro(texto, IdadeMinima, IdadeMaxima))
        return std::nullopt;
    // The text is already refused; this second reading, within the same limits, only chooses the
    // message. A value found here means that the fraction was at fault.
    const auto v = Numeros::LeIdade(texto, double(IdadeMinima), double(IdadeMaxima));
    return v ? MsgIdadeInteira : MsgIdade;
}

std::optional<QString> RecusaNumCasam(const QString &texto)
{
    if (texto.trimmed().isEmpty() || leInteiro(texto, 0, MaximoCasamentos))
        return std::nullopt;
    // Any readable number gets the message with the limits: 25 and 2.5 alike. Text that is no
    // number gets the other.
    return Numeros::LeDecimal(texto) ? MsgNumCasamInteiro : MsgNumCasam;
}

QVariant ValorIdade(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return QVariant();
    const auto v = leInteiro(texto, IdadeMinima, IdadeMaxima);
    // The type tells the two outcomes apart: a number when accepted, the typed string when
    // refused.
    return v ? QVariant(*v) : QVariant(texto);
}

QVariant ValorNumCasam(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return QVariant();
    const auto v = leInteiro(texto, 0, MaximoCasamentos);
    return v ? QVariant(*v) : QVariant(texto);
}

QString TextoConjuge(const QVariant &guardado)
{
    const bool numero = guardado.typeId() == QMetaType::LongLong || guardado.typeId() == QMetaType::Int
                        || guardado.typeId() == QMetaType::Double;
    if (guardado.isNull() || (numero && guardado.toDouble() == 0))
        return QString();
    return Numeros::TextoDe(guardado);
}

Slot SlotPorSexo(const QVariant &sexo)
{
    if (sexo.isNull())
        return Slot::Nenhum;
    const QString s = sexo.toString().trimmed();
    if (s.isEmpty())
        return Slot::Nenhum;
    // Case and outer spaces do not count: " M " is the husband too.
    return s.compare(QStringLiteral("m"), Qt::CaseInsensitive) == 0 ? Slot::Pai : Slot::Mae;
}

Slots DistribuiConjuges(const QList<DadosFam::LinhaConjuge> &linhas)
{
    Slots s;
    // Gives 0 for an empty list, 2 for exactly two rows and 1 for a single row or for three and
    // more, so the loop stays within the list.
    const int lidas = linhas.size() == 2 ? 2 : qMin<int>(1, linhas.size());
    for (int i = 0; i < lidas; ++i) {
        switch (SlotPorSexo(linhas[i].sexo)) {
        case Slot::Pai: s.pai = linhas[i]; break;
        case Slot::Mae: s.mae = linhas[i]; break;
        case Slot::Nenhum: break;
        }
    }
    return s;
}

namespace {
QString dataOuIncognita(const QVariant &iso)
{
    const QString r = Datas::Resumo(iso);
    return r.isEmpty() ? QStringLiteral("????") : r;
}
}

QString DicaConjuge(const QVariant &datanasc, const QString &local, const QVariant &dataobito)
{
    QString t = QStringLiteral("DN: ") + dataOuIncognita(datanasc);
    if (!local.isEmpty())
        t += QStringLiteral(" (") + local + QStringLiteral(")");
    t += QStringLiteral("  -  DO: ") + dataOuIncognita(dataobito);
    return t;
}

QString ResumoConjuge(const QString &nome, const QVariant &datanasc, const QString &local,
                      const QVariant &dataobito)
{
    return nome + QStringLiteral("  -  ") + DicaConjuge(datanasc, local, dataobito);
}

EstadoData ClassificaData(const QString &texto)
{
    // Asked first, so that a box left blank is not reported as an invalid date.
    if (Datas::Vazia(texto))
        return EstadoData::Vazia;
    return Datas::Valida(texto) ? EstadoData::Valida : EstadoData::Invalida;
}

int DataFixaAGravar(bool marcada, const QVariant &data)
{
    return marcada && !data.isNull() && !data.toString().trimmed().isEmpty() ? 1 : 0;
}

bool ParoquiaPorOmissao(const QString &dataAnterior)
{
    const QString t = dataAnterior.trimmed();
    // A masked box with nothing typed can hold its bare mask instead of an empty text; both count
    // as empty.
    return t.isEmpty() || t == Datas::MascaraVazia;
}

std::optional<Recusa> VerificaConfirmacao(const Entrada &e, const SexoDe &sexoDe)
{
    const bool temPai = !e.pnind.trimmed().isEmpty();
    const bool temMae = !e.snind.trimmed().isEmpty();
    if (!temPai && !temMae)
        return Recusa{MsgSemConjuges, {}};
    // A blank combo passes if it still shows what is stored, so a family kept without a situation
    // can be altered in other fields.
    if (e.situacao.trimmed().isEmpty() && !e.intactos.contains(QStringLiteral("cmbSit")))
        return Recusa{MsgSituacao, {}};
    if (e.tipo.trimmed().isEmpty() && !e.intactos.contains(QStringLiteral("cmbTipoFam")))
        return Recusa{MsgTipo, {}};

    // The spouses must be individuals of the BDP, two different people, each
    // of the sex of the slot (the display puts a spouse in a slot by sex).
    std::optional<qint64> pai, mae;
    // sexoDe also answers whether the individual exists. Once past the checks below, a number that
    // is set has its sex set too, which the later *sexoPai and *sexoMae rely on.
    std::optional<QString> sexoPai, sexoMae;
    if (temPai) {
        pai = LeNumeroIndividuo(e.pnind);
        if (pai)
            sexoPai = sexoDe(*pai);
        if (!pai || !sexoPai)
            return Recusa{MsgPaiInexistente, QStringLiteral("txtPnind")};
    }
    if (temMae) {
        mae = LeNumeroIndividuo(e.snind);
        if (mae)
            sexoMae = sexoDe(*mae);
        if (!mae || !sexoMae)
            return Recusa{MsgMaeInexistente, QStringLiteral("txtSnind")};
    }
    // Comes before the checks of sex: one individual cannot fit both slots, and would otherwise be
    // refused with a message about sex.
    if (pai && mae && *pai == *mae)
        return Recusa{MsgMesmoIndividuo, QStringLiteral("txtSnind")};
    // An individual whose sex is blank belongs to no slot, so it is refused here and as the mother
    // as well.
    if (pai && SlotPorSexo(*sexoPai) != Slot::Pai)
        return Recusa{MsgSexoPai, QStringLiteral("txtPnind")};
    if (mae && SlotPorSexo(*sexoMae) != Slot::Mae)
        return Recusa{MsgSexoMae, QStringLiteral("txtSnind")};

    // The field rules again: a shortcut key confirms without leaving a box.
    if (ClassificaData(e.data) == EstadoData::Invalida)
        return Recusa{MsgData, QStringLiteral("mskData")};
    // All four refusals are worked out first; the order of this list decides which one is
    // reported, and untouched boxes are passed over in the loop.
    const std::pair<QString, std::optional<QString>> numeros[] = {
        {QStringLiteral("txtIdade1"), RecusaIdade(e.idade1)},
        {QStringLiteral("txtNC1"), RecusaNumCasam(e.nc1)},
        {QStringLiteral("txtIdade2"), RecusaIdade(e.idade2)},
        {QStringLiteral("txtNC2"), RecusaNumCasam(e.nc2)},
    };
    for (const auto &[caixa, recusa] : numeros)
        if (recusa && !e.intactos.contains(caixa))
            return Recusa{*recusa, caixa};
    // Only an invalid text is refused: the start and end dates may both be left blank.
    if (ClassificaData(e.inicio) == EstadoData::Invalida)
        return Recusa{MsgData, QStringLiteral("mskini")};
    if (ClassificaData(e.fim) == EstadoData::Invalida)
        return Recusa{MsgData, QStringLiteral("mskFim")};
    return std::nullopt;
}

}
