#pragma once
#include "core/Comandos.h"
#include "core/CriteriosPesquisa.h"
#include "core/Navegador.h"
#include "core/ProtocoloPesquisa.h"
#include "core/RegistoMostrado.h"
#include "platform/AdoData.h"
#include "platform/Janela.h"
#include "platform/Modos.h"

#include <functional>
#include <initializer_list>

class QAbstractButton;
class Recordset;

// What the individual and family windows share: one record shown at a time
// out of a browse list, the mode and the command under way, the three-state
// buttons, the search, browsing and the row shown. Each window gives its
// form, its field rules, its mode table and its data functions through the
// hooks below.
class JanelaFicha : public Janela, public TrabalhoPorConfirmar {
    Q_OBJECT
public:
    explicit JanelaFicha(const QString &nome);

    // The result of a search (hidden).
    AdoData *adoFiltro = nullptr;

    virtual void AplicarModo(Modos::Modo Modo) = 0;
    // Empties every field.
    virtual void LimpaCampos() = 0;
    Modos::Modo modo() const { return m_modo; }
    EstadoComando comando() const { return m_comando; }
    // An insert or alteration typed and not yet confirmed (leaving loses it).
    bool temPorConfirmar() const override { return m_modo == Modos::Edi; }
    // The buttons the search drives.
    virtual ProtocoloPesquisa::BotoesPesquisa botoesPesquisa() const = 0;

    // Opened from the menu: the browse list read again and put on its first
    // row.
    void ListaNoInicio();

    // The three-state buttons: "&Inserir"/"conf&Irmar", "&Alterar"/
    // "cance&Lar" and "&Eliminar", by the command under way.
    void cmdIns_Click();
    void cmdAlt_Click();
    void cmdElim_Click();
    // "&Localizar" starts a search; "conf&Irmar" runs it.
    void cmdLoc_Click();
    // The navigator.
    void cmdPrim_Click() { Navega(Navegador::Passo::Primeiro); }
    void cmdAnt_Click() { Navega(Navegador::Passo::Anterior); }
    void cmdSeg_Click() { Navega(Navegador::Passo::Seguinte); }
    void cmdUlt_Click() { Navega(Navegador::Passo::Ultimo); }

protected:
    // `loc`, when given, takes its rest caption with the others whenever
    // the command comes to rest; null leaves it to the search's steps
    // (LocalizarEmRepouso).
    struct BotoesComando {
        QAbstractButton *ins, *alt, *elim, *loc;
        Navegador::Botoes navegador;
    };
    virtual BotoesComando botoesComando() const = 0;
    // The browse list.
    virtual AdoData *lista() const = 0;

    // Begins an insert or an alteration (`entra`), as new unconfirmed work.
    void Entra(const std::function<void()> &entra);
    // The command under way, and the captions that follow from it.
    void DefineComando(EstadoComando e);
    // Whether a date box's rule runs on leaving it: always but in an
    // alteration, where only a text changed since the rule last ran (or
    // since the record was shown) runs it again.
    bool RegraDataPorCorrer(const QString &texto, const QString &validado) const
    {
        return m_comando != EstadoComando::Alterando || texto != validado;
    }
    // This window runs the search under way.
    bool PesquisaPropria() const;
    // The button that abandons what is under way, if anything is.
    QAbstractButton *BotaoCancelar() const;
    // Leaving a box for that button: what was typed is about to go, so it
    // is not checked.
    bool vaiCancelar() const;
    // A focus event that is the user entering or leaving a field: not one
    // that comes and goes with a message box, another window or a menu.
    static bool focoDoUtilizador(const QEvent *e);

    // What the three-state buttons do.
    virtual void EntraInsercao() = 0;
    virtual void ConfirmaInsercao() = 0;
    virtual void CancelaInsercao() = 0;
    virtual void EntraAlteracao() = 0;
    virtual void ConfirmaAlteracao() = 0;
    virtual void CancelaAlteracao() = 0;
    virtual void Elimina() = 0;
    // "cance&Lar" of the search form: back to the browse list.
    virtual void AbandonaPesquisa() = 0;

    // The search's hooks: the field the cursor goes to in the search form
    // (and, `semResultado`, when nothing answered); the query of the
    // criteria typed; what a search with no criteria does; the result shown.
    virtual QWidget *campoPesquisa(bool semResultado) const = 0;
    virtual ConsultaSql ConsultaDaPesquisa() const = 0;
    virtual void PesquisaSemCriterios() {}
    virtual void MostraResultado(Recordset &rs) = 0;
    // "conf&Irmar" of the search form.
    void ConfirmaPesquisa();

    // The search. "&Localizar": the empty search form, unless a search of
    // either window is under way (a search of the other one is named to the
    // user).
    void IniciaPesquisa(QWidget *foco);
    // The search button back to "&Localizar", on.
    void LocalizarEmRepouso();
    // "cance&Lar" of the results: the result goes and the window is back in
    // its search form, with the search still under way.
    void VoltaAoFormulario();
    // "conf&Irmar": the search runs on adoFiltro. When nothing answers, the
    // user is told and the window stays in its search form with the cursor
    // in `foco`: null. Otherwise the result, on its first row.
    Recordset *ExecutaPesquisa(const ConsultaSql &q, QWidget *foco);
    // While a result is shown only the results window moves the record: the
    // commands and the navigator are off, with the window's own `proprios`.
    void DesligaRegisto(std::initializer_list<QWidget *> proprios = {});

    // One step of the navigator, failures reported.
    virtual void Navega(Navegador::Passo p);
    // The step itself; failures are thrown.
    void Passa(Navegador::Passo p);
    // Whether a step may start (the record shown still stored).
    virtual bool podeNavegar() { return true; }
    // Puts the browse list on the record shown; false when it is not there.
    virtual bool listaNoMostrado() = 0;
    // Shows the row the browse list stands on.
    virtual void mostraDaLista() = 0;

    // Back to consultation on record n as it is now stored (its neighbour
    // when it is gone).
    void MostraComoEsta(qint64 n);
    // The same, the mode and command left to the caller.
    virtual void MostraGuardado(qint64 n) = 0;

    Modos::Modo m_modo = Modos::Cons;
    EstadoComando m_comando = EstadoComando::Repouso;
    // The number of the record shown (0 when none), and of the one the
    // window shows or is to show (kept while the fields are emptied).
    qint64 m_numeroMostrado = 0;
    qint64 m_numeroActual = 0;
    // The record shown as stored, and what the fields gave for it: an
    // alteration is checked against it and keeps what was not edited.
    RegistoMostrado m_registo;
};
