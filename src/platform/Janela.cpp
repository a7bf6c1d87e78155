#include "platform/Janela.h"
#include "platform/FonteDados.h"
#include "platform/Pedido.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {
QPointer<QMdiArea> g_area;
// Unloads under way (one may unload others), and the window to give the
// work back to once the outermost is over.
int g_descarregando = 0;
QPointer<Janela> g_retoma;
}

QList<Janela *> &Janelas::lista()
{
    static QList<Janela *> l;
    return l;
}

QList<Janela *> Janelas::carregadas() { return lista(); }

Janela *Janelas::ultima() { return lista().isEmpty() ? nullptr : lista().last(); }

Janela *Janelas::procura(const QString &nome)
{
    for (Janela *j : lista())
        if (j->objectName() == nome)
            return j;
    return nullptr;
}

void Janelas::descarregarTodasExcepto(const QString &nome)
{
    const QList<Janela *> copia = lista();
    for (int i = copia.size() - 1; i >= 0; --i)
        if (lista().contains(copia[i]) && copia[i]->objectName() != nome)
            copia[i]->Descarregar();
}

void Janelas::descarregarTodas()
{
    const QList<Janela *> copia = lista();
    for (int i = copia.size() - 1; i >= 0; --i)
        if (lista().contains(copia[i]))
            copia[i]->Descarregar();
}

void Janelas::setAreaMdi(QMdiArea *area) { g_area = area; }
QMdiArea *Janelas::areaMdi() { return g_area; }

Janela::Janela(const QString &nome, QWidget *parent) : QWidget(parent)
{
    setObjectName(nome);
    setAttribute(Qt::WA_DeleteOnClose, false);
}

Janela::~Janela()
{
    Janelas::lista().removeAll(this);
}

void Janela::carregar()
{
    if (m_carregada)
        return;
    m_carregada = true;
    Janelas::lista().append(this);
    Form_Load();
}

void Janela::Mostrar()
{
    QMdiArea *area = Janelas::areaMdi();
    if (area && !m_sub) {
        m_sub = area->addSubWindow(this);
        m_sub->setAttribute(Qt::WA_DeleteOnClose, false);
        m_sub->setWindowTitle(windowTitle());
    }
    if (m_sub) {
        m_sub->show();
        show();
        area->setActiveSubWindow(m_sub);
    } else {
        show();
        raise();
    }
}

void Janela::Esconder()
{
    if (m_sub)
        m_sub->hide();
    else
        hide();
}

QWidget *Janela::moldura() const
{
    return m_sub ? static_cast<QWidget *>(m_sub.data()) : const_cast<Janela *>(this);
}

bool Janela::visivel() const
{
    return m_sub ? m_sub->isVisible() && isVisible() : isVisible();
}

void Janela::setActiva(bool activa)
{
    moldura()->setEnabled(activa);
    setEnabled(activa);
}

bool Janela::activa() const { return moldura()->isEnabled() && isEnabled(); }

void Janela::Activar()
{
    if (m_sub && Janelas::areaMdi())
        Janelas::areaMdi()->setActiveSubWindow(m_sub);
    moldura()->raise();
    activateWindow();
    // The control that had the focus keeps it.
    QWidget *f = QApplication::focusWidget();
    if (!f || !isAncestorOf(f))
        setFocus();
}

void Janela::Retoma()
{
    if (m_aDescarregar)
        return;
    setActiva(true);
    if (g_descarregando > 0) {
        g_retoma = this;
        return;
    }
    if (!visivel())
        Mostrar();
    Activar();
}

void Janela::setCaption(const QString &c)
{
    setWindowTitle(c);
    if (m_sub)
        m_sub->setWindowTitle(c);
}

void Janela::Descarregar()
{
    if (m_aDescarregar)
        return;
    m_aDescarregar = true;
    ++g_descarregando;
    plat::Protege([this] { Form_Unload(); });
    Pedido::TerminaDe(this);
    Janelas::lista().removeAll(this);
    if (m_abridor) {
        if (auto *j = qobject_cast<Janela *>(m_abridor.data()))
            j->Retoma();
        else
            m_abridor->setEnabled(true);
    }
    QMdiSubWindow *sub = m_sub;
    hide();
    if (sub) {
        sub->hide();
        sub->deleteLater();   // deletes this window with it
    } else {
        deleteLater();
    }
    if (--g_descarregando == 0 && g_retoma) {
        QPointer<Janela> j = g_retoma;
        g_retoma = nullptr;
        j->Retoma();
    }
}

void Janela::closeEvent(QCloseEvent *e)
{
    if (m_aDescarregar) {
        e->accept();
        return;
    }
    if (m_recusaFecho) {
        e->ignore();
        return;
    }
    e->ignore();   // the window goes away through Descarregar, never half-closed
    Descarregar();
}
