#pragma once
#include <QList>
#include <QPointer>
#include <QString>
#include <any>
#include <functional>

class Janela;

// Something one window asks of the program and waits for (a pick of an
// individual or a place, a search under way), held by one requester at a
// time, with what the request is about (its payload, `PedidoDe`). A second
// window is refused while the holder waits, told which window waits, and
// the window the user has to finish comes to the front; a window that only
// holds the request without waiting yields it, and has it back when the
// other's request ends. The request ends when it is answered, when its
// requester unloads (every window unloads when the BDP closes), or when its
// requester gives it up.
//
// A request may keep its requester disabled while it holds it: such a
// window is enabled again only by the request's end, never by another
// window or a menu (`Janela::setActiva` asks `Pedido::Desactiva`).
class Pedido {
public:
    // `espera` completes "A janela X ..." in the refusal ("espera que
    // escolha um indivíduo").
    explicit Pedido(QString espera);
    virtual ~Pedido();
    Pedido(const Pedido &) = delete;
    Pedido &operator=(const Pedido &) = delete;

    // The window that answers the request (the picker), brought to the
    // front on a refusal; by default the requester itself.
    void setAtende(std::function<Janela *()> atende) { m_atende = std::move(atende); }
    // Runs whenever the holder or the payload changed.
    void setMudou(std::function<void()> mudou) { m_mudou = std::move(mudou); }
    // What the user does in the window that answers to end the request, said
    // with every refusal ("%1": that window's caption).
    void setComo(QString como) { m_como = std::move(como); }
    // The pickers' answer: the thing shown is handed over, or the pick given up.
    static inline const QString ComoEscolher =
        QStringLiteral("Na janela %1, atribua-o com \"Atribuir\" ou desista com \"Fechar\".");

    // The window that holds the request, while it is loaded; nullptr when
    // nobody does.
    Janela *requerente() const;
    // Whether a window other than `quem` waits on the request.
    bool ocupadoPorOutra(const Janela *quem) const;
    // Whether `quem` may take the request; when another window waits, the
    // user is told, the window to finish comes forward and the answer is
    // false.
    bool livrePara(const Janela *quem) const;
    // Ends the request of the holder: the window that held it before (a
    // request taken over or nested) holds it again, and while it waits the
    // window that answers it is shown again; the holder that ends is enabled
    // again and, when `devolve`, gets the work back.
    void Termina(bool devolve = true);

    // Whether `j` is kept disabled by a request it holds.
    static bool Desactiva(const Janela *j);
    // When `j` waits disabled on a request: the user is told, the window to
    // finish comes to the front, and the answer is true.
    static bool RecusaSeEspera(const Janela *j);
    // Ends every request `j` holds (it is unloading): nobody is given back.
    static void TerminaDe(const Janela *j);
    // `j`, which waits on nothing, gives up the holds that keep it disabled
    // and is enabled.
    static void Larga(Janela *j);
    // The window the user has to finish before `j`: `j` itself while it is
    // enabled; otherwise the window answering the request that keeps it
    // disabled, or the window it opened and waits on, followed down.
    static Janela *ATerminar(Janela *j);
    // What `j` waits on, as a refusal says it ("A janela X espera que ...;
    // termine-a primeiro." and what to do in the window that answers); empty
    // while no request keeps it waiting.
    static QString MsgEspera(const Janela *j);
    // `j` asked for while it must be finished first: the user is told
    // `motivo` and what `j` waits on (no message when both are empty), and
    // the window the user has to finish comes to the front.
    static void TrazATerminar(Janela *j, const QString &motivo = {});

protected:
    // `quem` becomes the holder; the holder before, if another window (or
    // anyone, when `aninha`: a request inside another), is set aside.
    void tomaPara(Janela *quem, bool aninha);
    // The new holder's enabled state, and whoever follows the payload.
    void aplica(Janela *quem);
    void mudou() const;

    // The payload's hooks, in the derived request.
    virtual bool emEspera() const = 0;                       // the holder waits
    virtual bool desactiva(const std::any *posto) const = 0;  // the holder's payload, or one set aside
    virtual std::any guarda() const = 0;                     // the payload, to be set aside
    virtual void repoe(std::any posto) = 0;                  // a payload set aside is the payload again
    virtual void repousa() = 0;                              // nobody holds the request

private:
    void recusa() const;
    // The refusal's text, naming the holder.
    QString texto() const;
    // The window that answers, while it is loaded (nullptr otherwise).
    Janela *atende() const;
    // The request that keeps `j` waiting, disabled (nullptr when none).
    static const Pedido *esperaDe(const Janela *j);

    QString m_espera;
    QString m_como;
    std::function<Janela *()> m_atende;
    std::function<void()> m_mudou;
    QPointer<Janela> m_requerente;
    // Holders set aside, oldest first, each with what it had asked.
    struct Anterior {
        QPointer<Janela> quem;
        std::any dados;
    };
    QList<Anterior> m_anteriores;
};

// A request with its payload `T`: what the holder asked for. `emEspera` and
// `desactiva` judge a payload; `repouso` gives the payload of nobody.
template <class T> class PedidoDe : public Pedido {
public:
    PedidoDe(QString espera, T inicial, std::function<bool(const T &)> emEspera,
             std::function<bool(const T &)> desactiva, std::function<void(T &)> repouso = {})
        : Pedido(std::move(espera)), m_dados(std::move(inicial)), m_emEspera(std::move(emEspera)),
          m_desactiva(std::move(desactiva)), m_repouso(std::move(repouso))
    {
    }

    const T &dados() const { return m_dados; }
    // Takes the request for `quem` with its payload (false, the user told,
    // while another window waits).
    bool Toma(Janela *quem, T d) { return toma(quem, std::move(d), false); }
    // A request inside the one `quem`'s window serves: the one it served is
    // set aside and comes back at the end.
    bool Aninha(Janela *quem, T d) { return toma(quem, std::move(d), true); }
    // Changes the payload in place (the holder's, or nobody's).
    template <class F> void Altera(F f)
    {
        f(m_dados);
        mudou();
    }

protected:
    bool emEspera() const override { return !m_emEspera || m_emEspera(m_dados); }
    bool desactiva(const std::any *posto) const override
    {
        return m_desactiva && m_desactiva(posto ? std::any_cast<const T &>(*posto) : m_dados);
    }
    std::any guarda() const override { return m_dados; }
    void repoe(std::any posto) override { m_dados = std::any_cast<T>(std::move(posto)); }
    void repousa() override
    {
        if (m_repouso)
            m_repouso(m_dados);
    }

private:
    bool toma(Janela *quem, T d, bool aninha)
    {
        if (!aninha && !livrePara(quem))
            return false;
        tomaPara(quem, aninha);
        m_dados = std::move(d);
        aplica(quem);
        return true;
    }

    T m_dados;
    std::function<bool(const T &)> m_emEspera, m_desactiva;
    std::function<void(T &)> m_repouso;
};
