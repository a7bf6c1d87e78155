#include "individuals/Atribuir.h"
#include "individuals/frmInd.h"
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
    return dynamic_cast<ReceptorIndividuo *>(Janelas::procura(nome));
}

std::optional<QString> RecusaSexo(short destino, const QString &sexo)
{
    const QString s = sexo.trimmed().toLower();
    if (destino == Marido && s != QLatin1String("m"))
        return QStringLiteral("Deve seleccionar um indivíduo de sexo masculino!");
    if (destino == Mulher && s != QLatin1String("f"))
        return QStringLiteral("Deve seleccionar um indivíduo de sexo feminino!");
    return std::nullopt;
}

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

bool AtribuirActivo(short destino, short modo) { return destino != Nenhum && modo == 1; }

namespace {
struct Escolha {
    short destino = Nenhum;
    short modo = 0;
};

PedidoDe<Escolha> &pedido()
{
    static PedidoDe<Escolha> p(
        QStringLiteral("espera que escolha um indivíduo"), Escolha{},
        [](const Escolha &e) { return e.destino != Nenhum && e.modo == 1; },
        // The family window asking for a child stays in use; the
        // testamenteiro is picked in the individual window itself.
        [](const Escolha &e) { return e.destino != Filho && e.destino != Testamenteiro; },
        [](Escolha &e) { e.destino = Nenhum; });
    static const bool ligado = [] {
        p.setAtende([]() -> Janela * { return Janelas::obter<frmInd>(); });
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

bool Pede(Janela *quem, short destino, short modo) { return pedido().Toma(quem, Escolha{destino, modo}); }

void Aninha(Janela *quem, short destino, short modo) { pedido().Aninha(quem, Escolha{destino, modo}); }

short DestinoActual() { return pedido().dados().destino; }

short ModoActual() { return pedido().dados().modo; }

bool Livre(const Janela *quem) { return pedido().livrePara(quem); }

Janela *Requerente() { return pedido().requerente(); }

void Termina(bool devolve) { pedido().Termina(devolve); }

void DefineModo(const Janela *quem, short modo)
{
    const Janela *r = pedido().requerente();
    if (!r || r == quem)
        pedido().Altera([modo](Escolha &e) { e.modo = modo; });
}

}

namespace Atribuir {

JanelaFamilia *Familia() { return dynamic_cast<JanelaFamilia *>(Janelas::procura(QStringLiteral("frmFam"))); }

DesisteSeFalhar::~DesisteSeFalhar()
{
    if (!m_ok && m_quem && Requerente() == m_quem)
        Termina(true);
}

}
