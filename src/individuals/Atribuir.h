#pragma once
#include <QString>
#include <optional>

class Janela;
class frmInd;

// The individual picker: a window that needs an individual takes the pick
// (Atribuir::Pede, with its code), brings the individual window up, and the
// user hands the individual shown over with "a&Tribuir". One window waits at
// a time; the pick's code lives in its request only, and whether the window
// that asked may take an individual is that window's own answer.

// What a waiting window implements to receive the individual. The picker
// finds it among the loaded windows by the name of the code.
class ReceptorIndividuo {
public:
    virtual ~ReceptorIndividuo() = default;
    // Whether it may take an individual for `destino` now: "a&Tribuir" is
    // offered only then. A window that asks only while it can take one
    // keeps the default.
    virtual bool AceitaIndividuo(short destino) const
    {
        (void)destino;
        return true;
    }
    // The date (dd/mm/yyyy) at which the individual must be able to be alive,
    // for the codes that test it; empty (or the empty mask): no test.
    virtual QString DataReferenciaDe(short destino) const
    {
        (void)destino;
        return {};
    }
    // The act the individual is picked for: 1 a marriage, 2 a baptism; 0
    // when the pick is for no act's participants.
    virtual short TipoActoDe(short destino) const
    {
        (void)destino;
        return 0;
    }
    // Takes the individual: the number first, then the name, each through the
    // receiver's own handling of a change. False when the receiver refused
    // (it has told the user why): the pick stays pending.
    virtual bool RecebeIndividuo(short destino, qint64 nind, const QString &nome) = 0;
};

namespace Atribuir {

// The codes of a pick: what the individual shown is handed to.
enum Destino : short {
    Filho = 0,          // the family window
    Marido = 1,
    Mulher = 2,
    Padre1 = 3,         // the participants window
    Padre2 = 4,
    Participante = 5,
    PadreFuneral = 6,   // the funeral window
    Herdeiro = 7,       // the bequests window
    Nenhum = 8,         // nobody waits
    Testamenteiro = 9,  // the testator being altered (the individual window)
};

// The pending pick. `quem` takes it with its code; while another window
// waits for an individual (one that may take it), the user is told which and
// the answer is false. Taking Nenhum is a plain use of the individual window.
// Every code but Filho keeps `quem` disabled until the pick ends.
bool Pede(Janela *quem, short destino);
// A pick inside the one pending (the testamenteiro of the testator being
// altered, while the individual window may serve another window): the pick
// pending comes back when this one ends.
void Aninha(Janela *quem, short destino);
// The pick's code (Nenhum when nobody waits), as its request holds it.
short DestinoActual();
// The pick's mode: 1 while the window that holds it may take an individual
// (its own answer; the testamenteiro's always may), 0 otherwise and whenever
// no pick is pending.
short ModoActual();
// Whether a window may take an individual now: the pick pending may, or the
// family window is inserting or altering a family (its spouses may be picked
// from here at any moment). The individual window then opens no family.
bool PodeReceber();
// Whether `quem` may use the individual window: false, the user told,
// while another window waits for an individual.
bool Livre(const Janela *quem);
// The window that holds the pick (nullptr when none or it has gone).
Janela *Requerente();
// Ends the pick: the pick set aside for it, if any, is pending again, or
// nobody waits; "a&Tribuir" follows, and the window that waited is enabled
// and gets the work back when `devolve`.
void Termina(bool devolve);

// The loaded window that receives a code (nullptr for 8, 9, or when the
// window is not loaded).
QString JanelaDe(short destino);
ReceptorIndividuo *Receptor(short destino);

// The sex check of codes 1 and 2 (sexo as stored: "m", "f", "d" or empty):
// the refusal message, nothing when the individual may be handed over.
std::optional<QString> RecusaSexo(short destino, const QString &sexo);

// Whether the code tests that the individual can be alive at a date, and the
// message of a failed test.
bool TestaTempo(short destino);
QString MsgTempo(short destino);

// What the individual window does after a handover.
struct Depois {
    bool esconde = false;     // hides itself
    bool desactiva = false;   // stays visible, disabled
    bool termina = false;     // the pick ends (code 8)
};
Depois DepoisDe(short destino, short tipoActo);

// When "a&Tribuir" is enabled, decided whenever the pick changes and at the
// end of a command or a search: only while a window waits (a code other than
// 8) and the mode is 1; editing and searching modes switch it off on their
// own.
bool AtribuirActivo(short destino, short modo);

}

#include <QList>
#include <QPointer>

class Janela;

// What the individual window needs of the family window, which it cannot
// include: the family window implements it.
class JanelaFamilia : public ReceptorIndividuo {
public:
    // Brings the family window up, enabled and in front, on a family; a
    // family that is not in the BDP is reported and the window keeps the one
    // it showed. A window in the middle of a command only comes up.
    virtual void MostraFamilia(qint64 nfamilia) = 0;
    // How it was brought up: 1 on the family of origin of the individual
    // shown in the individual window, 2 on a family he or she made, 0 any
    // other way. Its "&Fechar" then gives the work back to the individual
    // window while a pick is pending.
    virtual void DefineOrigem(short origem) = 0;
    // The spouses of the family being inserted or altered (none at rest).
    virtual QList<qint64> ConjugesEmEdicao() const = 0;
    // An individual was altered: a spouse slot showing him or her is shown
    // again.
    virtual void IndividuoAlterado(qint64 nind) = 0;
    // An individual was deleted; `familias` are the families he or she was
    // a spouse of. The window shows the BDP as it now is: a family that went
    // with its last spouse is no longer shown.
    virtual void IndividuoEliminado(qint64 nind, const QList<qint64> &familias)
    {
        (void)nind;
        (void)familias;
    }
};

namespace Atribuir {
// The loaded family window, or nullptr.
JanelaFamilia *Familia();

// Whether `quem` may bring the individual window up: not while another
// window waits for an individual (the user is told, Livre), nor while the
// individual window is in the middle of a command (it comes up and the user
// is told to finish it).
bool PodeUsar(const Janela *quem);
// The individual window up and enabled, "a&Tribuir" as the pick says;
// loaded, behind the wait window, when it was not.
frmInd *MostraIndividuos();

// A pick just taken by `quem` that is given up, `quem` given the work back,
// on every way out unless the individual window came up.
class DesisteSeFalhar {
public:
    explicit DesisteSeFalhar(Janela *quem) : m_quem(quem) {}
    ~DesisteSeFalhar();
    void concluido() { m_ok = true; }
    DesisteSeFalhar(const DesisteSeFalhar &) = delete;
    DesisteSeFalhar &operator=(const DesisteSeFalhar &) = delete;

private:
    QPointer<Janela> m_quem;
    bool m_ok = false;
};
}
