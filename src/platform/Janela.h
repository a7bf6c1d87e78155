#pragma once
#include <QPointer>
#include <QWidget>
#include <functional>

class QMdiArea;
class QMdiSubWindow;

// Base of every window of the program. A window is loaded (built, its Load
// handler run, entered in the loaded-window list) before it is shown, and
// unloaded (its Unload handler run, removed from the list, destroyed) by
// code or by its close box, unless it refuses the close box.
class Janela : public QWidget {
    Q_OBJECT
public:
    explicit Janela(const QString &nome, QWidget *parent = nullptr);
    ~Janela() override;

    QString nome() const { return objectName(); }

    // Shows the window: inside the main frame when there is one.
    void Mostrar();
    void Esconder();
    // Unloads the window from code (also when it refuses its close box). A
    // failure of its Unload handler is reported and the window goes all the
    // same: unlisted, its requests ended, its opener given the work back.
    void Descarregar();
    bool aDescarregar() const { return m_aDescarregar; }

    // Caption of the window (its frame's title inside the main frame).
    void setCaption(const QString &c);
    QString caption() const { return windowTitle(); }

    // The window shown inside the main frame, or this window itself.
    QWidget *moldura() const;
    bool visivel() const;
    // Enables or disables the window (the whole frame). A window that a
    // request of its own keeps disabled stays so: only the request's end
    // enables it (Pedido).
    void setActiva(bool activa);
    bool activa() const;
    // Brings the window to the front with the input focus.
    void Activar();
    // Shows the window (restored when minimised) and brings it to the front,
    // enabled or not.
    void Traz();
    // Gives the work back to this window (the opener it disabled of a
    // window that closed, the requester of a request answered or ended):
    // enabled, and brought forward by the rule of Janelas::Devolve.
    void Retoma();
    // Whether the window is still open: loaded, not unloading, and not
    // closed (hidden) by the user or after its part was done.
    bool aberta() const;

    // Set to true by windows that close only through their own buttons.
    void setRecusaFecho(bool recusa) { m_recusaFecho = recusa; }

    // The window this one disables while open and enables when it unloads.
    void setAbridor(QWidget *abridor) { m_abridor = abridor; }
    QWidget *abridor() const { return m_abridor; }
    // The window that opened this one without being disabled by it: it gets
    // the work back when this one unloads (Janelas::Devolve).
    void setDevolveA(Janela *j) { m_devolve = j; }

protected:
    // Load and Unload handlers of the concrete window.
    virtual void Form_Load() {}
    virtual void Form_Unload() {}
    void closeEvent(QCloseEvent *e) override;

private:
    friend class Janelas;
    void carregar();
    QPointer<QMdiSubWindow> m_sub;
    QPointer<QWidget> m_abridor;
    QPointer<Janela> m_devolve;
    bool m_recusaFecho = false;
    bool m_aDescarregar = false;
    bool m_carregada = false;
};

// A window that may hold an insert or an alteration typed and not yet
// written: what ends the session or the BDP asks it first, and names it by
// its caption.
class TrabalhoPorConfirmar {
public:
    virtual ~TrabalhoPorConfirmar() = default;
    virtual bool temPorConfirmar() const = 0;
    // Which work is pending: 0 when none, and a number no other work had
    // whenever the window begins an insert or alteration anew. Whoever
    // accepts the loss of work named in a question remembers these, never
    // the windows: work begun afterwards is not covered.
    quint64 trabalhoPorConfirmar() const;

protected:
    // Called where the window begins an insert or an alteration, also beside
    // work already pending: a new identity.
    void comecaTrabalho() const;

private:
    mutable quint64 m_trabalho = 0;
};

// The loaded-window list, in load order, the main window first.
class Janelas {
public:
    static QList<Janela *> carregadas();
    static Janela *ultima();
    static Janela *procura(const QString &nome);
    template <class T> static T *obter()
    {
        for (Janela *j : carregadas())
            if (T *t = qobject_cast<T *>(j))
                return t;
        return nullptr;
    }
    // Loads the window on first use; a loaded one is returned as it is.
    template <class T> static T *carregar()
    {
        if (T *t = obter<T>())
            return t;
        T *t = new T();
        t->carregar();
        return t;
    }
    // Loads a window built by the caller (for windows with arguments).
    static void regista(Janela *j) { j->carregar(); }
    // The rule of who gets the work back, for every window that closes or
    // request that ends: `j` (the opener, the requester, the window that was
    // in front when a list was opened from the menu) while it is still open,
    // or, while it waits on another window, the window the user has to
    // finish (Pedido::ATerminar), shown and in front. A window closed stays
    // closed: nothing comes forward, as after any close. While a window
    // unloads, this waits for its frame to go, or the frame area would put
    // whichever window it holds next in front.
    static void Devolve(Janela *j);
    // The window in front inside the main frame (nullptr when none).
    static Janela *activa();
    // Shows `j`, opened from a menu, in front: the window that was in front
    // gets the work back when `j` unloads.
    static void AbreDoMenu(Janela *j);

    // Unloads every loaded window except the one named.
    static void descarregarTodasExcepto(const QString &nome);
    static void descarregarTodas();

    // The main frame's area for child windows (none in tests by default).
    static void setAreaMdi(QMdiArea *area);
    static QMdiArea *areaMdi();

private:
    friend class Janela;
    static QList<Janela *> &lista();
};
