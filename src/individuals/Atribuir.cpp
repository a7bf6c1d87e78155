/*
 * Decides, from a pick's code, which window receives the individual, who may be handed over and
 * what follows the handover. Those rules are functions of their arguments; the pick itself lives
 * in one request, held in a function static, which Pede and Aninha fill and Termina ends. The mode
 * is not stored: ModoActual works it out at each call, asking the window that waits. A caller
 * takes its pick before MostraIndividuos, which sets "a&Tribuir" from the pick then pending.
 */
#include "individuals/Atribuir.h"
#include "individuals/frmInd.h"
#include "core/Espera.h"
#include "platform/Ampulheta.h"
#include "platform/Dialogos.h"
#include "platform/Janela.h"
#include "platform/Pedido.h"

namespace Atribuir {

QString JanelaDe(short destino)
{
    switch (destino) {
    case Filho:
    case Marido:
    case Mulher:
        return QStringLiteral("frmFam");
    case Padre1:
    case Padre2:
    case Participante:
        return QStringLiteral("frmIntervenientes");
    case PadreFuneral:
        return QStringLiteral("frmFuneral");
    case Herdeiro:
        return QStringLiteral("frmLegados");
    default:
        return {};
    }
}

ReceptorIndividuo *Receptor(short destino)
{
    const QString nome = JanelaDe(destino);
    if (nome.isEmpty())
        return nullptr;
    // The cast crosses from the window to its receiver side and gives null when the window found
    // does not implement it, so callers must test the result.
    return dynamic_cast<ReceptorIndividuo *>(Janelas::procura(nome));
}

std::optional<QString> RecusaSexo(short destino, const QString &sexo)
{
    // Blanks and case are dropped first, so " M " passes for Marido. An empty or "d" sex is
    // refused for both spouse codes; the other codes accept whatever is stored.
    const QString s = sexo.trimmed().toLower();
    if (destino == Marido && s != QLatin1String("m"))
        return QStringLiteral("Deve seleccionar um indivíduo de sexo masculino!");
    if (destino == Mulher && s != QLatin1String("f"))
        return QStringLiteral("Deve seleccionar um indivíduo de sexo feminino!");
    return std::nullopt;
}

// Relies on the codes' numeric order: 3 to 6 are tested, while Filho (0) and Herdeiro (7) are not.
// Renumbering the enum changes the answer.
bool TestaTempo(short destino) { return destino >= Padre1 && destino <= PadreFuneral; }

QString MsgTempo(short destino)
{
    // The wording of the priests' codes carries two blanks, as it always did.
    const QString primeira = destino == Participante
                                 ? QStringLiteral("O indivíduo que tenta atribuir não se encontra no espaço temporal permitido!")
                                 : QStringLiteral("O indivíduo que tenta atribuir não se  encontra no espaço temporal permitido!");
    return primeira + QStringLiteral("\r\nAtribua outro indivíduo.");
}

Depois DepoisDe(short destino, short tipoActo)
{
    Depois d;
    switch (destino) {
    case Filho:
    case Marido:
    case Mulher:
        d.esconde = true;
        d.termina = true;
        break;
    // The acts' picks end at the handover: the window that waited has its
    // individual and nobody waits any more.
    case Padre1:
    case Padre2:
    case Participante:
        d.desactiva = true;
        // Only a marriage (1) hides the window; after a baptism (2) it stays visible but disabled.
        d.esconde = tipoActo == 1;
        d.termina = true;
        break;
    case PadreFuneral:
    case Herdeiro:
        d.desactiva = true;
        d.termina = true;
        break;
    default:
        break;
    }
    return d;
}

// Filho is code 0, so "no pick" must be tested against Nenhum (8), not zero: code 0 with mode 1
// gives true.
bool AtribuirActivo(short destino, short modo) { return destino != Nenhum && modo == 1; }

namespace {
// The request's payload is the pick's code.
PedidoDe<short> &pedido()
{
    static PedidoDe<short> p(
        QStringLiteral("espera que escolha um indivíduo"), Nenhum,
        [](const short &) { return ModoActual() == 1; },
        // The family window asking for a child stays in use; the
        // testamenteiro is picked in the individual window itself.
        [](const short &d) { return d != Filho && d != Testamenteiro; },
        [](short &d) { d = Nenhum; });
    // This static's initializer runs once, on the first call and after p is built, so the hooks
    // are attached a single time. The change hook skips an individual window that is not loaded or
    // is unloading.
    static const bool ligado = [] {
        p.setAtende([]() -> Janela * { return Janelas::obter<frmInd>(); });
        p.setComo(Pedido::ComoEscolher);
        p.setMudou([] {
            if (frmInd *ind = Janelas::obter<frmInd>(); ind && !ind->aDescarregar())
                ind->ActivaAtribuir();
        });
        return true;
    }();
    (void)ligado;
    return p;
}
}

bool Pede(Janela *quem, short destino) { return pedido().Toma(quem, destino); }

void Aninha(Janela *quem, short destino) { pedido().Aninha(quem, destino); }

short DestinoActual() { return pedido().dados(); }

short ModoActual()
{
    const short destino = DestinoActual();
    if (destino == Nenhum)
        return 0;
    // Settled before the requester is asked, so this code gives 1 without any receiver's answer.
    if (destino == Testamenteiro)
        return 1;
    const auto *r = dynamic_cast<const ReceptorIndividuo *>(Requerente());
    // A requester that has gone, or is no receiver, makes the cast null and the mode 0.
    return r && r->AceitaIndividuo(destino) ? 1 : 0;
}

bool PodeReceber()
{
    if (ModoActual() == 1)
        return true;
    const JanelaFamilia *fam = Familia();
    return fam && fam->AceitaIndividuo(Marido);
}

bool Livre(const Janela *quem) { return pedido().livrePara(quem); }

Janela *Requerente() { return pedido().requerente(); }

void Termina(bool devolve) { pedido().Termina(devolve); }

}

namespace Atribuir {

JanelaFamilia *Familia() { return dynamic_cast<JanelaFamilia *>(Janelas::procura(QStringLiteral("frmFam"))); }

bool PodeUsar(const Janela *quem)
{
    // A pick held by another window is checked first, so the user gets one message, not two. An
    // individual window not yet loaded counts as usable.
    if (!Livre(quem))
        return false;
    frmInd *ind = Janelas::obter<frmInd>();
    if (!ind || !ind->Ocupada())
        return true;
    // In front: the individual window, or the picker it waits on.
    ind->setActiva(true);
    Pedido::ATerminar(ind)->Traz();
    plat::MsgInfo(QStringLiteral(
        "A ficha de indivíduo tem uma operação em curso. Termine-a (confirme ou cancele) primeiro."));
    return false;
}

frmInd *MostraIndividuos()
{
    Ampulheta a;
    // An earlier handover may have left the loaded window hidden or disabled, so it is shown and
    // enabled again; no load runs here, so the button is set explicitly.
    if (frmInd *ind = Janelas::obter<frmInd>()) {
        ind->Mostrar();
        ind->setActiva(true);
        ind->ActivaAtribuir();
        return ind;
    }
    // Its load sets "a&Tribuir" by the pick pending.
    Espera e(QStringLiteral("A carregar fichas de indivíduo. Aguarde por favor ..."));
    frmInd *ind = Janelas::carregar<frmInd>();
    ind->Mostrar();
    return ind;
}

DesisteSeFalhar::~DesisteSeFalhar()
{
    // Ends the pick only if concluido was not called, the window still exists (the QPointer is
    // null otherwise) and it still holds the pick, so another window's pick is never ended here.
    if (!m_ok && m_quem && Requerente() == m_quem)
        Termina(true);
}

}
