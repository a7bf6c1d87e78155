#include "individuals/Atribuir.h"
#include "platform/Janela.h"

namespace Atribuir {

QString JanelaDe(short destino)
{
    switch (destino) {
    case Filho:
    case Marido:
    case Mulher:
        return QStringLiteral("frmFam");
    case 3:
    case 4:
    case 5:
        return QStringLiteral("frmIntervenientes");
    case 6:
        return QStringLiteral("frmFuneral");
    case 7:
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

bool TestaTempo(short destino) { return destino >= 3 && destino <= 6; }

QString MsgTempo(short destino)
{
    // The wording of codes 3, 4 and 6 carries two blanks, as it always did.
    const QString primeira = destino == 5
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
    case 3:
    case 4:
    case 5:
        d.desactiva = true;
        d.esconde = tipoActo == 1;
        d.termina = true;
        break;
    case 6:
    case 7:
        d.desactiva = true;
        d.termina = true;
        break;
    default:
        break;
    }
    return d;
}

bool AtribuirActivo(short destino, short modo) { return destino != Nenhum && modo == 1; }

}

namespace Atribuir {

JanelaFamilia *Familia() { return dynamic_cast<JanelaFamilia *>(Janelas::procura(QStringLiteral("frmFam"))); }

DesactivaAbridor::DesactivaAbridor(Janela *abridor) : m_abridor(abridor)
{
    if (m_abridor)
        m_abridor->setActiva(false);
}

DesactivaAbridor::~DesactivaAbridor()
{
    if (!m_ok && m_abridor)
        m_abridor->setActiva(true);
}

}
