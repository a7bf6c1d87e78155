#include "families/RegrasFam.h"
#include "core/Datas.h"
#include "platform/ErroQMB.h"

#include <cmath>

namespace RegrasFam {

std::optional<qint64> LeNumeroIndividuo(const QString &texto) { return Numeros::LeNumeroRegisto(texto); }

bool IdadeValida(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return true;
    return Numeros::LeIdade(texto, 13, 120).has_value();
}

bool NumCasamValido(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return true;
    return Numeros::LeContagem(texto).has_value();
}

QVariant ValorInteiro(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return QVariant();
    const auto v = Numeros::LeDecimal(texto);
    if (!v || *v > MaximoInteiro)
        throw ErroQMB(ErroQMB::ValorInvalido,
                      QStringLiteral("'%1' não é um número inteiro válido.").arg(texto.trimmed()));
    return qint64(std::nearbyint(*v));   // default rounding: half to even
}

Slot SlotPorSexo(const QVariant &sexo)
{
    if (sexo.isNull())
        return Slot::Nenhum;
    const QString s = sexo.toString().trimmed();
    if (s.isEmpty())
        return Slot::Nenhum;
    return s.compare(QStringLiteral("m"), Qt::CaseInsensitive) == 0 ? Slot::Pai : Slot::Mae;
}

Slots DistribuiConjuges(const QList<DadosFam::LinhaConjuge> &linhas)
{
    Slots s;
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
    if (Datas::Vazia(texto))
        return EstadoData::Vazia;
    return Datas::Valida(texto) ? EstadoData::Valida : EstadoData::Invalida;
}

bool ParoquiaPorOmissao(const QString &dataAnterior)
{
    const QString t = dataAnterior.trimmed();
    return t.isEmpty() || t == Datas::MascaraVazia;
}

std::optional<Recusa> VerificaConfirmacao(const Entrada &e, const SexoDe &sexoDe)
{
    const bool temPai = !e.pnind.trimmed().isEmpty();
    const bool temMae = !e.snind.trimmed().isEmpty();
    if (!temPai && !temMae)
        return Recusa{MsgSemConjuges, {}};
    if (e.situacao.trimmed().isEmpty())
        return Recusa{MsgSituacao, {}};
    if (e.tipo.trimmed().isEmpty())
        return Recusa{MsgTipo, {}};

    // The spouses must be individuals of the BDP, two different people, each
    // of the sex of the slot (the display puts a spouse in a slot by sex).
    std::optional<qint64> pai, mae;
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
    if (pai && mae && *pai == *mae)
        return Recusa{MsgMesmoIndividuo, QStringLiteral("txtSnind")};
    if (pai && SlotPorSexo(*sexoPai) != Slot::Pai)
        return Recusa{MsgSexoPai, QStringLiteral("txtPnind")};
    if (mae && SlotPorSexo(*sexoMae) != Slot::Mae)
        return Recusa{MsgSexoMae, QStringLiteral("txtSnind")};

    // The field rules again: a shortcut key confirms without leaving a box.
    if (ClassificaData(e.data) == EstadoData::Invalida)
        return Recusa{MsgData, QStringLiteral("mskData")};
    if (!IdadeValida(e.idade1))
        return Recusa{MsgIdade, QStringLiteral("txtIdade1")};
    if (!NumCasamValido(e.nc1))
        return Recusa{MsgNumCasam, QStringLiteral("txtNC1")};
    if (!IdadeValida(e.idade2))
        return Recusa{MsgIdade, QStringLiteral("txtIdade2")};
    if (!NumCasamValido(e.nc2))
        return Recusa{MsgNumCasam, QStringLiteral("txtNC2")};
    if (ClassificaData(e.inicio) == EstadoData::Invalida)
        return Recusa{MsgData, QStringLiteral("mskini")};
    if (ClassificaData(e.fim) == EstadoData::Invalida)
        return Recusa{MsgData, QStringLiteral("mskFim")};
    return std::nullopt;
}

}
