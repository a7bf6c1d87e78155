/*
 * Decides whether typed but unconfirmed work may be lost when the session ends. PodeTerminar
 * gathers the pending work of the loaded windows, asks one question and, on Yes, adds the work
 * numbers to the set behind aceite(). PodeSair and Sai go through it, so a call soon after a Yes
 * asks nothing unless other work has appeared. Esquece has to run first when a new question
 * begins, or earlier answers still count.
 */
#include "app/FimSessao.h"
#include "platform/Dialogos.h"
#include "platform/Janela.h"
#include "platform/Pedido.h"

#include <QSet>
#include <QStringList>

namespace FimSessao {

namespace {
// The work whose loss the user accepted in the questions since the last
// Esquece.
QSet<quint64> &aceite()
{
    static QSet<quint64> s;
    return s;
}
}

void Esquece() { aceite().clear(); }

bool PodeTerminar(const QString &pergunta)
{
    QList<Janela *> janelas;
    QList<quint64> trabalhos;
    QStringList nomes;
    for (Janela *j : Janelas::carregadas()) {
        const auto *t = dynamic_cast<const TrabalhoPorConfirmar *>(j);
        // 0 means nothing pending, which is also the result for a window without the interface or
        // already unloading.
        const quint64 trabalho = t && !j->aDescarregar() ? t->trabalhoPorConfirmar() : 0;
        if (trabalho == 0 || aceite().contains(trabalho))
            continue;
        janelas << j;
        trabalhos << trabalho;
        nomes << (j->caption().isEmpty() ? j->nome() : j->caption());
    }
    if (janelas.isEmpty())
        return true;
    // With A, B and C pending, mid(0, 2) is joined to "A, B" and the text begins "As janelas A, B
    // e C".
    const QString texto =
        nomes.size() == 1
            ? QStringLiteral("A janela %1 tem um registo por confirmar, que se perde. %2").arg(nomes.first(), pergunta)
            : QStringLiteral("As janelas %1 e %2 têm registos por confirmar, que se perdem. %3")
                  .arg(nomes.mid(0, nomes.size() - 1).join(QStringLiteral(", ")), nomes.last(), pergunta);
    if (plat::MsgBox(texto, plat::Botoes::SimNaoPadraoNao, plat::Icone::Pergunta) != plat::Resposta::Sim) {
        // The first of them, or the window it waits on.
        Pedido::ATerminar(janelas.first())->Traz();
        return false;
    }
    for (quint64 t : trabalhos)
        aceite().insert(t);
    return true;
}

bool PodeSair() { return PodeTerminar(QStringLiteral("Deseja sair?")); }

void Sai()
{
    if (PodeSair())
        plat::TerminarPrograma();
}

}
