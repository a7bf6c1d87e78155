/*
 * Holds the rules of the date-criteria dialog without any widget. ControloDatas tracks whether the
 * dialog is loaded and which search window it disables; abre starts it, ok checks the state and
 * keeps it, and lePelaPesquisa turns that state into a criterion and unloads the dialog. The
 * ModeloDatas functions work only on the EstadoDatas they are given.
 */
#include "results/ModeloDatas.h"

#include "platform/ErroQMB.h"

namespace ModeloDatas {

bool OpcaoPermitida(AberturaDatas quem, int opcao)
{
    if (opcao < 0 || opcao > 3)
        return false;
    return quem == AberturaDatas::Individuo || opcao == int(TipoData::Casamento) ||
           opcao == int(TipoData::PrimeiroFilho);
}

// The clearing matters because Valida and Criterio look at the boxes and not at the mode: a fixed
// date left behind would win over the interval.
void MudaModo(EstadoDatas &e, bool intervalo)
{
    e.intervalo = intervalo;
    if (intervalo) {
        e.fixa = Datas::MascaraVazia;
    } else {
        e.de = Datas::MascaraVazia;
        e.ate = Datas::MascaraVazia;
    }
}

QString Valida(const EstadoDatas &e)
{
    auto ma = [](const QString &t) { return !Datas::Vazia(t) && !Datas::Valida(t); };
    if (!Datas::Vazia(e.fixa))
        return Datas::Valida(e.fixa) ? QString() : MsgDataInvalida;
    // Both ends or neither: 01/01/1850 with an empty end date gives the message, while two empty
    // boxes pass.
    if (ma(e.de) || ma(e.ate) || Datas::Vazia(e.de) != Datas::Vazia(e.ate))
        return MsgDataInvalida;
    // A reversed interval would find nothing and say only that.
    if (!Datas::Vazia(e.de) && Datas::DeMascara(e.ate) < Datas::DeMascara(e.de))
        return MsgIntervaloInvertido;
    return {};
}

std::optional<CriterioData> Criterio(const EstadoDatas &e, AberturaDatas quem)
{
    if (!OpcaoPermitida(quem, e.opcao))
        return std::nullopt;
    auto data = [](const QString &t) {
        const QDate d = Datas::DeMascara(t);
        if (!d.isValid())
            throw ErroQMB(ErroQMB::ValorInvalido, MsgDataInvalida);
        return d;
    };
    const TipoData tipo = TipoData(e.opcao);
    // A fixed date becomes an interval of one day, with the same date at both ends.
    if (!Datas::Vazia(e.fixa))
        return CriterioData{tipo, data(e.fixa), data(e.fixa)};
    if (Datas::Vazia(e.de) && Datas::Vazia(e.ate))
        return std::nullopt;
    return CriterioData{tipo, data(e.de), data(e.ate)};
}

}

void ControloDatas::activa(AberturaDatas quem, bool sim)
{
    (quem == AberturaDatas::Individuo ? m_indActiva : m_famActiva) = sim;
}

void ControloDatas::abre(AberturaDatas quem)
{
    // A window the dialog disabled for another opener is never left behind.
    if (m_carregado && m_abridor != quem)
        activa(m_abridor, true);
    // Choices kept by ok survive a reopening; after fecha the next opening starts from the
    // defaults.
    if (!m_carregado)
        estado = EstadoDatas{};
    m_carregado = true;
    m_abridor = quem;
    // A selected option the new opener does not offer would silently give
    // no criterion: select the first one it offers.
    if (!ModeloDatas::OpcaoPermitida(quem, estado.opcao))
        estado.opcao = int(TipoData::Casamento);
    m_activo = true;
    activa(quem, false);
}

// When the check fails nothing changes: the dialog stays active and its opener stays disabled.
QString ControloDatas::ok()
{
    const QString msg = ModeloDatas::Valida(estado);
    if (!msg.isEmpty())
        return msg;
    activa(m_abridor, true);
    m_activo = false;
    return {};
}

void ControloDatas::fecha()
{
    if (!m_carregado)
        return;
    m_carregado = false;
    m_activo = false;
    activa(m_abridor, true);
}

std::optional<CriterioData> ControloDatas::lePelaPesquisa(AberturaDatas quem)
{
    if (!m_carregado)
        return std::nullopt;
    // Read once and unloaded whatever the outcome, as the search expects.
    try {
        // Evaluated before fecha but kept in a local, so the opener is enabled again on both
        // paths.
        const std::optional<CriterioData> c = ModeloDatas::Criterio(estado, quem);
        fecha();
        return c;
    } catch (...) {
        fecha();
        throw;
    }
}
