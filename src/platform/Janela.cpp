#include "platform/Janela.h"
#include "platform/FonteDados.h"
#include "platform/Pedido.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTabBar>

namespace {
QPointer<QMdiArea> g_area;
// Unloads under way (one may unload others), and the window to give the
// work back to once the outermost is over.
int g_descarregando = 0;
QPointer<Janela> g_retoma;

// Alt and a letter, with the focus inside a window of the frame: the
// window's own control with that letter wins over the menu bar's titles,
// also while that control is off (the letter then does nothing). A letter
// the window does not use is left to the menu bar.
class AtalhosDaJanela : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress)
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        if ((k->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier)
            return false;
        const std::function<void()> accao = alvo(k->key());
        if (!accao)
            return false;
        // Taking the override turns the key into a key press, which runs it.
        e->accept();
        if (e->type() == QEvent::KeyPress && !k->isAutoRepeat())
            accao();
        return true;
    }

private:
    static bool usaLetra(const QString &texto, int tecla)
    {
        return !texto.isEmpty() && QKeySequence::mnemonic(texto) == QKeySequence(Qt::ALT | Qt::Key(tecla));
    }
    static bool alcancavel(const QWidget *w) { return w->isVisible() && w->isEnabled(); }

    // What the letter does in the window that holds the focus, if anything.
    static std::function<void()> alvo(int tecla)
    {
        if (tecla < Qt::Key_0 || tecla > Qt::Key_Z)
            return {};
        QWidget *w = QApplication::focusWidget();
        while (w && !qobject_cast<Janela *>(w))
            w = w->parentWidget();
        // The main window's own keys are the menu bar's.
        if (!w || w->findChild<QMenuBar *>())
            return {};
        for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
            if (alcancavel(b) && usaLetra(b->text(), tecla))
                return [b = QPointer<QAbstractButton>(b)] {
                    if (!b)
                        return;
                    if (b->focusPolicy() & Qt::TabFocus)
                        b->setFocus(Qt::ShortcutFocusReason);
                    b->click();
                };
        for (QLabel *l : w->findChildren<QLabel *>())
            if (l->buddy() && alcancavel(l) && alcancavel(l->buddy()) && usaLetra(l->text(), tecla))
                return [d = QPointer<QWidget>(l->buddy())] {
                    if (d)
                        d->setFocus(Qt::ShortcutFocusReason);
                };
        for (QTabBar *t : w->findChildren<QTabBar *>())
            for (int i = 0; alcancavel(t) && i < t->count(); ++i)
                if (t->isTabEnabled(i) && usaLetra(t->tabText(i), tecla))
                    return [t = QPointer<QTabBar>(t), i] {
                        if (t)
                            t->setCurrentIndex(i);
                    };
        // A letter of the window whose control is off does nothing: it never
        // falls through to the menu bar's title with the same letter.
        for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
            if (usaLetra(b->text(), tecla))
                return [] {};
        for (QLabel *l : w->findChildren<QLabel *>())
            if (l->buddy() && usaLetra(l->text(), tecla))
                return [] {};
        for (QTabBar *t : w->findChildren<QTabBar *>())
            for (int i = 0; i < t->count(); ++i)
                if (usaLetra(t->tabText(i), tecla))
                    return [] {};
        return {};
    }
};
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
    static bool atalhos = false;
    if (!atalhos && qApp) {
        atalhos = true;
        qApp->installEventFilter(new AtalhosDaJanela(qApp));
    }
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
    if (activa && Pedido::Desactiva(this))
        return;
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
    Janelas::Devolve(this);
}

bool Janela::aberta() const
{
    // A minimised window is still open.
    return !m_aDescarregar && Janelas::lista().contains(const_cast<Janela *>(this)) && moldura()->isVisible();
}

void Janelas::Devolve(Janela *j)
{
    if (!j || !j->aberta())
        return;
    if (g_descarregando > 0) {
        g_retoma = j;
        return;
    }
    Pedido::ATerminar(j)->Traz();
}

Janela *Janelas::activa()
{
    QMdiSubWindow *s = g_area ? g_area->activeSubWindow() : nullptr;
    return s ? qobject_cast<Janela *>(s->widget()) : nullptr;
}

void Janelas::AbreDoMenu(Janela *j)
{
    if (Janela *frente = activa(); frente && frente != j)
        j->setDevolveA(frente);
    j->Mostrar();
    j->Activar();
}

namespace {
quint64 g_trabalhos = 0;
}

quint64 TrabalhoPorConfirmar::trabalhoPorConfirmar() const
{
    // Work seen ended is forgotten; work found pending without an identity
    // gets one.
    if (!temPorConfirmar())
        m_trabalho = 0;
    else if (m_trabalho == 0)
        m_trabalho = ++g_trabalhos;
    return m_trabalho;
}

void TrabalhoPorConfirmar::comecaTrabalho() const { m_trabalho = ++g_trabalhos; }

void Janela::Traz()
{
    if (!visivel())
        Mostrar();
    if (m_sub && m_sub->isMinimized())
        m_sub->showNormal();
    else if (!m_sub && isMinimized())
        showNormal();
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
    } else {
        Janelas::Devolve(m_devolve);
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
        Janelas::Devolve(j);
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
