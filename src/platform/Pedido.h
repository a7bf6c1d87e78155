#pragma once
#include <QPointer>
#include <QString>
#include <functional>

class Janela;

// Something one window asks of the program and waits for (a pick of an
// individual or a place, a search under way), held by one requester at a
// time. A second window is refused, told which window waits; the request
// ends when it is answered, when its requester unloads (every window unloads
// when the BDP closes), or when its requester gives it up.
class Pedido {
public:
    // `espera` completes "A janela X ..." in the refusal ("espera que
    // escolha um indivíduo"); `aoTerminar` clears what the request set.
    Pedido(QString espera, std::function<void()> aoTerminar = {});
    ~Pedido();
    Pedido(const Pedido &) = delete;
    Pedido &operator=(const Pedido &) = delete;

    // Whether the request is taken only while this holds (a request that may
    // be held without anybody waiting); by default, always.
    void setEmEspera(std::function<bool()> emEspera) { m_emEspera = std::move(emEspera); }

    // The window that holds the request, while it is loaded; nullptr when
    // nobody does.
    Janela *requerente() const;
    // Whether a window other than `quem` waits on the request.
    bool ocupadoPorOutra(const Janela *quem) const;
    // Whether `quem` may take the request; when another window waits, the
    // user is told and the answer is false.
    bool livrePara(const Janela *quem) const;
    // Takes the request for `quem` (false, the user told, while another
    // window waits).
    bool Toma(Janela *quem);
    // Ends the request; its requester gets the work back when `devolve`.
    void Termina(bool devolve = true);

    // Ends every request `j` holds (it is unloading): nobody is given back.
    static void TerminaDe(const Janela *j);

private:
    QString m_espera;
    std::function<void()> m_aoTerminar;
    std::function<bool()> m_emEspera;
    QPointer<Janela> m_requerente;
};
