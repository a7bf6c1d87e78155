/*
 * Turns button clicks into actions according to two states: the command under way in m_comando,
 * and the search phase that ProtocoloPesquisa shares between windows. The click handlers and
 * Navega run inside Trap, pick the step and leave the work to the hooks of the derived window. A
 * search goes from IniciaPesquisa to ConfirmaPesquisa and ExecutaPesquisa, and then to
 * MostraResultado; VoltaAoFormulario takes it back to the form.
 */
#include "individuals/JanelaFicha.h"

#include "core/MostraErro.h"
#include "platform/Ampulheta.h"
#include "platform/Dialogos.h"
#include "platform/Recordset.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>

JanelaFicha::JanelaFicha(const QString &nome) : Janela(nome) {}

void JanelaFicha::ListaNoInicio()
{
    lista()->Refresh();
    Recordset &rs = lista()->recordset();
    if (!rs.vazio())
        rs.moveFirst();
}

// ---------------------------------------------------------------- commands

void JanelaFicha::DefineComando(EstadoComando e)
{
    m_comando = e;
    const BotoesComando b = botoesComando();
    Comandos::Aplica(e, b.ins, b.alt, b.elim, b.loc);
}

bool JanelaFicha::PesquisaPropria() const { return ProtocoloPesquisa::EmCurso().requerente() == this; }

QAbstractButton *JanelaFicha::BotaoCancelar() const
{
    // The cancelling button changes with the state, matching the click handlers: cmdAlt cancels an
    // insert, cmdElim an alteration and cmdIns a search. With nothing under way the result is
    // null.
    const BotoesComando b = botoesComando();
    if (QAbstractButton *c = Comandos::Cancela(m_comando, b.alt, b.elim))
        return c;
    return PesquisaPropria() ? b.ins : nullptr;
}

bool JanelaFicha::vaiCancelar() const
{
    const QAbstractButton *b = BotaoCancelar();
    // The null test is needed because focusWidget() can be null too, and two nulls would compare
    // equal.
    return b && QApplication::focusWidget() == b;
}

bool JanelaFicha::focoDoUtilizador(const QEvent *e)
{
    // The cast is unchecked, so the caller must pass a focus event and nothing else.
    const Qt::FocusReason r = static_cast<const QFocusEvent *>(e)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}

void JanelaFicha::Entra(const std::function<void()> &entra)
{
    // Read before the hook runs, since entra() may change the mode. If the hook does not reach
    // edit mode, no new work is begun.
    const bool havia = temPorConfirmar();
    entra();
    // An insert or alteration begun is new work, never the one a question
    // already named.
    if (!havia && temPorConfirmar())
        comecaTrabalho();
}

void JanelaFicha::cmdIns_Click()
{
    Trap([&] {
        // The order matters: a command under way is settled first, so the search is considered
        // only at rest. During an alteration the click does nothing.
        if (m_comando == EstadoComando::Inserindo)
            ConfirmaInsercao();
        else if (m_comando != EstadoComando::Repouso)
            return;
        else if (PesquisaPropria())
            AbandonaPesquisa();
        else
            Entra([this] { EntraInsercao(); });
    });
}

void JanelaFicha::cmdAlt_Click()
{
    Trap([&] {
        switch (m_comando) {
        case EstadoComando::Repouso:
            Entra([this] { EntraAlteracao(); });
            break;
        case EstadoComando::Alterando:
            ConfirmaAlteracao();
            break;
        case EstadoComando::Inserindo:
            CancelaInsercao();
            break;
        }
    });
}

void JanelaFicha::cmdElim_Click()
{
    Trap([&] {
        if (m_comando == EstadoComando::Alterando)
            CancelaAlteracao();
        else
            Elimina();
    });
}

void JanelaFicha::MostraComoEsta(qint64 n)
{
    // Mode and command are reset first because MostraGuardado leaves both to its caller.
    AplicarModo(Modos::Cons);
    DefineComando(EstadoComando::Repouso);
    MostraGuardado(n);
}

// ---------------------------------------------------------------- search

void JanelaFicha::cmdLoc_Click()
{
    Trap([&] {
        if (ProtocoloPesquisa::FaseDe(this) == ProtocoloPesquisa::Fase::Nenhuma)
            IniciaPesquisa(campoPesquisa(false));
        else
            ConfirmaPesquisa();
    });
}

void JanelaFicha::ConfirmaPesquisa()
{
    Ampulheta a;
    const ConsultaSql q = ConsultaDaPesquisa();
    // With no criteria adoFiltro is not touched and the phase does not change.
    if (q.vazia()) {
        PesquisaSemCriterios();
        return;
    }
    if (Recordset *rs = ExecutaPesquisa(q, campoPesquisa(true)))
        MostraResultado(*rs);
}

void JanelaFicha::IniciaPesquisa(QWidget *foco)
{
    using namespace ProtocoloPesquisa;
    if (EmPesquisa()) {
        EmCurso().livrePara(this);
        return;
    }
    // The search is taken before the form is emptied and its mode applied, so the hooks run with
    // this window as its owner.
    EmCurso().Toma(this, Fase::Formulario);
    LimpaCampos();
    AplicarModo(Modos::Loc);
    const BotoesPesquisa b = botoesPesquisa();
    b.loc->setText(Comandos::Confirmar);
    b.ins->setText(Comandos::Cancelar);
    foco->setFocus();
}

void JanelaFicha::LocalizarEmRepouso()
{
    QAbstractButton *b = botoesPesquisa().loc;
    b->setText(Comandos::Localizar);
    b->setEnabled(true);
}

void JanelaFicha::VoltaAoFormulario()
{
    using namespace ProtocoloPesquisa;
    adoFiltro->recordset().close();
    // Only the phase changes: the search is not released, so cmdIns still means cancel and cmdLoc
    // still confirms.
    EmCurso().Altera([](Fase &fase) { fase = Fase::Formulario; });
    LimpaCampos();
    AplicarModo(Modos::Loc);
    const BotoesPesquisa b = botoesPesquisa();
    b.ins->setEnabled(true);
    b.loc->setEnabled(true);
}

Recordset *JanelaFicha::ExecutaPesquisa(const ConsultaSql &q, QWidget *foco)
{
    using namespace ProtocoloPesquisa;
    adoFiltro->setRecordSource(q.sql, q.params);
    adoFiltro->Refresh();
    Recordset &rs = adoFiltro->recordset();
    // The phase moves to Resultado only below, so an empty answer leaves the search in its form,
    // ready for other criteria.
    if (rs.recordCount() == 0) {
        plat::MsgInfo(MsgNada);
        foco->setFocus();
        rs.close();
        return nullptr;
    }
    rs.moveFirst();
    EmCurso().Altera([](Fase &fase) { fase = Fase::Resultado; });
    // The recordset belongs to adoFiltro: the caller must not delete it, and VoltaAoFormulario
    // closes it.
    return &rs;
}

void JanelaFicha::DesligaRegisto(std::initializer_list<QWidget *> proprios)
{
    for (QAbstractButton *b : botoesPesquisa().registo)
        b->setEnabled(false);
    for (QWidget *w : proprios)
        w->setEnabled(false);
}

// ---------------------------------------------------------------- browsing

void JanelaFicha::Navega(Navegador::Passo p)
{
    Trap([&] {
        // Tested inside Trap, so a failure while checking the shown record is reported like one in
        // the step itself.
        if (podeNavegar())
            Passa(p);
    });
}

void JanelaFicha::Passa(Navegador::Passo p)
{
    // The first callback puts the list back on the record shown, so that a step can start from
    // what the user sees; the second shows the row reached.
    Navegador::Passa(p, lista()->recordset(), botoesComando().navegador,
                     {[&] { return listaNoMostrado(); }, [&] { mostraDaLista(); }});
}
