/*
 * Keeps track of which window holds each request and which window the user must finish first. Each
 * object registers itself in a shared list, which the static functions search for requests
 * concerning a given window. A hold begins with tomaPara, then the derived class stores the new
 * payload, then aplica disables the holder if that payload says so. Termina reverses this and
 * restores the holder set aside last.
 */
#include "platform/Pedido.h"
#include "platform/Dialogos.h"
#include "platform/Janela.h"

#include <QStringList>

namespace {
QList<Pedido *> &pedidos()
{
    // Built on first use, so a request constructed during static initialisation finds it ready and
    // is destroyed before it.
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

Janela *Pedido::atende() const
{
    Janela *w = m_atende ? m_atende() : nullptr;
    return carregada(w) ? w : nullptr;
}

// Needs a loaded holder, since its caption is read unchecked; callers establish that first.
QString Pedido::texto() const
{
    const auto nome = [](const Janela *j) { return j->caption().isEmpty() ? j->nome() : j->caption(); };
    const Janela *r = requerente();
    // Both values go in one arg call, so a "%1" inside a caption is not replaced in its turn.
    QString t = QStringLiteral("A janela %1 %2; termine-a primeiro.").arg(nome(r), m_espera);
    if (const Janela *a = atende(); a && a != r && !m_como.isEmpty())
        t += QLatin1Char(' ') + m_como.arg(nome(a));
    return t;
}

void Pedido::recusa() const
{
    plat::MsgInfo(texto());
    // The window the user has to finish: the one that answers, or, while
    // that one is disabled, whatever it waits on in its turn.
    Janela *w = atende();
    ATerminar(w ? w : requerente())->Traz();
}

Janela *Pedido::ATerminar(Janela *j)
{
    QList<Janela *> vistas;
    // The visited list ends the walk when windows wait on each other in a circle. With A disabled
    // by a request B answers, and B disabled with its visible child C enabled, the walk goes A, B,
    // C and returns C.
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
    // Must run before the new payload is stored, because guarda copies the current one. The same
    // window asking again without nesting adds no entry, so its old payload is simply replaced.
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
    // Null for a window that is unloading, which is therefore neither enabled nor given the work
    // back below.
    QPointer<Janela> r = requerente();
    // Read now, because repoe or repousa replaces the payload this judges.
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
    // Comes after the holder has changed: setActiva consults Desactiva, which would still find
    // this hold.
    if (r && desactivava)
        r->setActiva(true);
    mudou();
    // A request set aside is alive again: the window that answers it is in
    // sight, as when the request began (behind the window given the work).
    if (Janela *a = m_atende && requerente() && emEspera() ? m_atende() : nullptr; carregada(a) && !a->visivel())
        a->Mostrar();
    // Tested again because the callbacks above may have destroyed the window.
    if (devolve && r)
        r->Retoma();
}

bool Pedido::Desactiva(const Janela *j)
{
    for (const Pedido *p : pedidos()) {
        // Compares the stored pointer, not requerente(), so a window already unloading still
        // matches.
        if (p->m_requerente == j && p->desactiva(nullptr))
            return true;
        for (const Anterior &a : p->m_anteriores)
            if (a.quem == j && p->desactiva(&a.dados))
                return true;
    }
    return false;
}

const Pedido *Pedido::esperaDe(const Janela *j)
{
    for (const Pedido *p : pedidos())
        if (j && p->requerente() == j && p->emEspera() && p->desactiva(nullptr))
            return p;
    return nullptr;
}

bool Pedido::RecusaSeEspera(const Janela *j)
{
    const Pedido *p = esperaDe(j);
    if (p)
        p->recusa();
    return p;
}

QString Pedido::MsgEspera(const Janela *j)
{
    const Pedido *p = esperaDe(j);
    return p ? p->texto() : QString();
}

void Pedido::TrazATerminar(Janela *j, const QString &motivo)
{
    if (!j)
        return;
    QStringList partes;
    if (!motivo.isEmpty())
        partes << motivo;
    if (const QString espera = MsgEspera(j); !espera.isEmpty())
        partes << espera;
    if (!partes.isEmpty())
        plat::MsgInfo(partes.join(QLatin1Char(' ')));
    ATerminar(j)->Traz();
}

void Pedido::TerminaDe(const Janela *j)
{
    for (Pedido *p : pedidos()) {
        // Set-aside holds go first; otherwise Termina could hand the request back to the window
        // that is leaving.
        p->m_anteriores.removeIf([j](const Anterior &a) { return a.quem == j; });
        if (p->m_requerente == j)
            p->Termina(false);
    }
}

void Pedido::Larga(Janela *j)
{
    for (Pedido *p : pedidos()) {
        // Holds that do not disable the window are kept, each judged by its own saved payload.
        p->m_anteriores.removeIf([p, j](const Anterior &a) { return a.quem == j && p->desactiva(&a.dados); });
        if (p->m_requerente == j && p->desactiva(nullptr))
            p->Termina(false);
    }
    // Needed even after Termina, since dropping a set-aside hold enables nothing.
    if (j)
        j->setActiva(true);
}
