#include "platform/Pedido.h"
#include "platform/Dialogos.h"
#include "platform/Janela.h"

namespace {
QList<Pedido *> &pedidos()
{
    static QList<Pedido *> l;
    return l;
}

bool carregada(const Janela *j) { return j && !j->aDescarregar() && Janelas::carregadas().contains(const_cast<Janela *>(j)); }
}

Pedido::Pedido(QString espera) : m_espera(std::move(espera)) { pedidos().append(this); }

Pedido::~Pedido() { pedidos().removeAll(this); }

Janela *Pedido::requerente() const
{
    Janela *j = m_requerente.data();
    return carregada(j) ? j : nullptr;
}

bool Pedido::ocupadoPorOutra(const Janela *quem) const
{
    const Janela *r = requerente();
    return r && r != quem && emEspera();
}

bool Pedido::livrePara(const Janela *quem) const
{
    if (!ocupadoPorOutra(quem))
        return true;
    recusa();
    return false;
}

void Pedido::recusa() const
{
    const Janela *r = requerente();
    const QString nome = r->caption().isEmpty() ? r->nome() : r->caption();
    plat::MsgInfo(QStringLiteral("A janela %1 %2; termine-a primeiro.").arg(nome, m_espera));
    // The window the user has to finish: the one that answers, or, while
    // that one is disabled, whatever it waits on in its turn.
    Janela *w = m_atende ? m_atende() : nullptr;
    if (!carregada(w))
        w = const_cast<Janela *>(r);
    ATerminar(w)->Traz();
}

Janela *Pedido::ATerminar(Janela *j)
{
    QList<Janela *> vistas;
    while (j && !j->activa() && !vistas.contains(j)) {
        vistas.append(j);
        Janela *seguinte = nullptr;
        for (const Pedido *p : pedidos())
            if (p->requerente() == j && p->desactiva(nullptr) && p->m_atende) {
                Janela *a = p->m_atende();
                if (carregada(a) && a != j) {
                    seguinte = a;
                    break;
                }
            }
        for (Janela *k : Janelas::carregadas())
            if (!seguinte && k != j && k->abridor() == j && k->visivel())
                seguinte = k;
        if (!seguinte)
            break;
        j = seguinte;
    }
    return j;
}

void Pedido::tomaPara(Janela *quem, bool aninha)
{
    Janela *r = requerente();
    if (aninha || (r && r != quem))
        m_anteriores.append({r, guarda()});
    m_requerente = quem;
}

void Pedido::aplica(Janela *quem)
{
    if (quem && desactiva(nullptr))
        quem->setActiva(false);
    mudou();
}

void Pedido::mudou() const
{
    if (m_mudou)
        m_mudou();
}

void Pedido::Termina(bool devolve)
{
    if (!m_requerente) {
        repousa();
        mudou();
        return;
    }
    QPointer<Janela> r = requerente();
    const bool desactivava = desactiva(nullptr);
    m_requerente = nullptr;
    if (!m_anteriores.isEmpty()) {
        Anterior a = m_anteriores.takeLast();
        m_requerente = a.quem;
        repoe(std::move(a.dados));
        if (!m_requerente)
            repousa();
    } else {
        repousa();
    }
    if (r && desactivava)
        r->setActiva(true);
    mudou();
    // A request set aside is alive again: the window that answers it is in
    // sight, as when the request began (behind the window given the work).
    if (Janela *a = m_atende && requerente() && emEspera() ? m_atende() : nullptr; carregada(a) && !a->visivel())
        a->Mostrar();
    if (devolve && r)
        r->Retoma();
}

bool Pedido::Desactiva(const Janela *j)
{
    for (const Pedido *p : pedidos()) {
        if (p->m_requerente == j && p->desactiva(nullptr))
            return true;
        for (const Anterior &a : p->m_anteriores)
            if (a.quem == j && p->desactiva(&a.dados))
                return true;
    }
    return false;
}

bool Pedido::RecusaSeEspera(const Janela *j)
{
    for (const Pedido *p : pedidos())
        if (j && p->requerente() == j && p->emEspera() && p->desactiva(nullptr)) {
            p->recusa();
            return true;
        }
    return false;
}

void Pedido::TerminaDe(const Janela *j)
{
    for (Pedido *p : pedidos()) {
        p->m_anteriores.removeIf([j](const Anterior &a) { return a.quem == j; });
        if (p->m_requerente == j)
            p->Termina(false);
    }
}

void Pedido::Larga(Janela *j)
{
    for (Pedido *p : pedidos()) {
        p->m_anteriores.removeIf([p, j](const Anterior &a) { return a.quem == j && p->desactiva(&a.dados); });
        if (p->m_requerente == j && p->desactiva(nullptr))
            p->Termina(false);
    }
    if (j)
        j->setActiva(true);
}
