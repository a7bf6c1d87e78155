#include "platform/Pedido.h"
#include "platform/Dialogos.h"
#include "platform/Janela.h"

namespace {
QList<Pedido *> &pedidos()
{
    static QList<Pedido *> l;
    return l;
}
}

Pedido::Pedido(QString espera, std::function<void()> aoTerminar)
    : m_espera(std::move(espera)), m_aoTerminar(std::move(aoTerminar))
{
    pedidos().append(this);
}

Pedido::~Pedido() { pedidos().removeAll(this); }

Janela *Pedido::requerente() const
{
    Janela *j = m_requerente.data();
    return j && !j->aDescarregar() && Janelas::carregadas().contains(j) ? j : nullptr;
}

bool Pedido::ocupadoPorOutra(const Janela *quem) const
{
    const Janela *r = requerente();
    return r && r != quem && (!m_emEspera || m_emEspera());
}

bool Pedido::livrePara(const Janela *quem) const
{
    if (!ocupadoPorOutra(quem))
        return true;
    const Janela *r = requerente();
    const QString nome = r->caption().isEmpty() ? r->nome() : r->caption();
    plat::MsgInfo(QStringLiteral("A janela %1 %2; termine-a primeiro.").arg(nome, m_espera));
    return false;
}

bool Pedido::Toma(Janela *quem)
{
    if (!livrePara(quem))
        return false;
    m_requerente = quem;
    return true;
}

void Pedido::Termina(bool devolve)
{
    QPointer<Janela> r = requerente();
    m_requerente = nullptr;
    if (m_aoTerminar)
        m_aoTerminar();
    if (devolve && r)
        r->Retoma();
}

void Pedido::TerminaDe(const Janela *j)
{
    for (Pedido *p : pedidos())
        if (p->m_requerente == j)
            p->Termina(false);
}
