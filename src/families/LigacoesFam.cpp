// The family window's children buttons, its spouse buttons, and what it
// does for the individual window: receive a picked individual, show a
// family, say who its spouses are.
#include "families/frmFam.h"
#include "ui_frmFam.h"
#include "families/DadosFam.h"
#include "families/RegrasFam.h"
#include "core/Dono.h"
#include "core/ProtocoloPesquisa.h"
#include "core/MostraErro.h"
#include "core/RegistoMostrado.h"
#include "individuals/AbreActos.h"
#include "individuals/frmInd.h"
#include "platform/Dialogos.h"
#include "platform/Modos.h"
#include "platform/Pedido.h"
#include "platform/Recordset.h"

namespace {

const QString MsgFamOcupada =
    QStringLiteral("A ficha de família tem uma operação em curso. Termine-a (confirme ou cancele) primeiro.");

}

void frmFam::ligaBotoes()
{
    connect(ui->cmdConsultar, &QPushButton::clicked, this, [this] { cmdConsultar_Click(); });
    connect(ui->cmdInsF, &QPushButton::clicked, this, [this] { cmdInsF_Click(); });
    connect(ui->cmdElimF, &QPushButton::clicked, this, [this] { cmdElimF_Click(); });
    connect(ui->cmdDirInd_0, &QPushButton::clicked, this, [this] { cmdDirInd_Click(0); });
    connect(ui->cmdDirInd_1, &QPushButton::clicked, this, [this] { cmdDirInd_Click(1); });
    // The marriage's participants and register document open acts windows.
    for (auto [b, nome] : {std::pair{ui->cmdInt, QStringLiteral("cmdInt")}, std::pair{ui->cmdRP, QStringLiteral("cmdRP")}})
        connect(b, &QPushButton::clicked, this, [this, nome] {
            Trap([&] {
                if (familiaGuardada())
                    AbreActos::Abre(nome, this);
            });
        });
}

void frmFam::FrmIndLoaded()
{
    Trap([&] { carregaInd(); });
}

frmInd *frmFam::carregaInd() { return Atribuir::MostraIndividuos(); }

bool frmFam::indOcupada() { return !Atribuir::PodeUsar(this); }

namespace {
// A pick of the family window: a child it asked for is set aside and asked
// for again when this pick ends.
bool pedeGuardandoFilho(Janela *fam, short destino)
{
    if (Atribuir::Requerente() != fam || Atribuir::DestinoActual() != Atribuir::Filho)
        return Atribuir::Pede(fam, destino);
    Atribuir::Aninha(fam, destino);
    return true;
}
}

qint64 frmFam::filhoSeleccionado() const
{
    const Recordset &rs = adoFilhos->recordset();
    const int linha = ui->dtgFilho->currentIndex().isValid() ? ui->dtgFilho->currentIndex().row() : 0;
    if (rs.recordCount() == 0 || linha >= rs.recordCount())
        return 0;
    return rs.valorEm(linha, rs.indiceColuna(QStringLiteral("nind"))).toLongLong();
}

// "&Consultar": the selected child in the individual window; "&Fechar"
// there brings this window back.
void frmFam::cmdConsultar_Click()
{
    Trap([&] {
        const qint64 filho = filhoSeleccionado();
        if (filho <= 0 || !familiaGuardada() || !filhoGuardado(filho) || indOcupada())
            return;
        if (!pedeGuardandoFilho(this, Atribuir::Nenhum))
            return;
        Atribuir::DesisteSeFalhar desactiva(this);
        frmInd *ind = carregaInd();
        ind->MostraIndividuo(filho);
        ind->Activar();
        desactiva.concluido();
    });
}

// "in&Serir": a child picked in the individual window, for this family as
// it is now, whatever this window shows by the time the child is handed over.
void frmFam::cmdInsF_Click()
{
    Trap([&] {
        if (ProtocoloPesquisa::EmPesquisa() || m_numeroMostrado == 0 || m_modo != Modos::Cons || !familiaGuardada() || indOcupada())
            return;
        // Taken as stored now: the number may later name another family.
        const auto familia = Donos::Le(QStringLiteral("f"), m_numeroMostrado);
        if (!familia || !Atribuir::Pede(this, Atribuir::Filho))
            return;
        m_familiaDoFilho = familia;
        frmInd *ind = carregaInd();
        ind->MostraIndividuo(0);
        ind->Activar();
    });
}

bool frmFam::filhoGuardado(qint64 nind)
{
    const QVariant familia = DadosFam::FamiliaDeOrigem(nind);
    if (!familia.isNull() && familia.toLongLong() == m_numeroMostrado)
        return true;
    plat::MsgBox(QStringLiteral("O indivíduo n.º %1 já não é filho da família n.º %2.").arg(nind).arg(m_numeroMostrado),
                 plat::Botoes::Ok, plat::Icone::Aviso);
    adoFilhos->Refresh();
    ActualizaFilhos();
    return false;
}

bool frmFam::esperaFilho(qint64 n) const
{
    return m_familiaDoFilho && m_familiaDoFilho->numero == n && Atribuir::DestinoActual() == Atribuir::Filho
           && Atribuir::Requerente() == this;
}

// "elimi&Nar": the selected child leaves the family; the individual stays.
void frmFam::cmdElimF_Click()
{
    Trap([&] {
        if (ProtocoloPesquisa::EmPesquisa() || m_numeroMostrado == 0 || adoFilhos->recordset().recordCount() == 0 || !familiaGuardada())
            return;
        const qint64 filho = filhoSeleccionado();
        if (filho <= 0 || !filhoGuardado(filho))
            return;
        if (!plat::PerguntaSimNao(QStringLiteral("Tem a certeza que deseja eliminar este registo?")))
            return;
        // The grid shows the children as they are, whether the write went
        // through or was refused.
        struct Refresca {
            frmFam *f;
            ~Refresca()
            {
                f->adoFilhos->Refresh();
                f->ActualizaFilhos();
            }
        } refresca{this};
        EscritaConferida([&] { DadosFam::RetiraFilho(filho, m_numeroMostrado); }, [] {});
    });
}

// ">": the father (0) or the mother (1) in the individual window; while the
// family is edited, the user may pick another individual there.
void frmFam::cmdDirInd_Click(int indice)
{
    Trap([&] {
        if (indOcupada())
            return;
        const QString t = (indice == 0 ? ui->txtPnind : ui->txtSnind)->text().trimmed();
        // Taken before the individual window comes up: it decides "a&Tribuir".
        if (!pedeGuardandoFilho(this, indice == 0 ? Atribuir::Marido : Atribuir::Mulher))
            return;
        Atribuir::DesisteSeFalhar desactiva(this);
        frmInd *ind = carregaInd();
        ind->Activar();
        qint64 alvo = 0;
        if (!t.isEmpty()) {
            const auto n = RegrasFam::LeNumeroIndividuo(t);
            if (n && DadosFam::LePessoa(*n))
                alvo = *n;
            else
                plat::MsgInfo(QStringLiteral("Não existe nenhum indivíduo com o número %1.").arg(t));
        }
        ind->MostraIndividuo(alvo);
        desactiva.concluido();
    });
}

// ---------------------------------------------------------------------------
// For the individual window

// A child is taken whenever it was asked for; a spouse only while the family
// is inserted or altered.
bool frmFam::AceitaIndividuo(short destino) const
{
    return (destino != Atribuir::Marido && destino != Atribuir::Mulher) || m_modo == Modos::Edi;
}

bool frmFam::RecebeIndividuo(short destino, qint64 nind, const QString &nome)
{
    if (destino == Atribuir::Filho) {
        if (!m_familiaDoFilho || !DadosFam::FamiliaDoFilhoGuardada(*m_familiaDoFilho)) {
            plat::MsgBox(DadosFam::MsgFamiliaDoFilho(familiaDoFilho()), plat::Botoes::Ok, plat::Icone::Aviso);
            return false;
        }
        const qint64 fam = m_familiaDoFilho->numero;
        // A silent move would lose the link to the other family.
        const QVariant antes = DadosFam::FamiliaDeOrigem(nind);
        if (!antes.isNull() && antes.toLongLong() != 0 && antes.toLongLong() != fam &&
            plat::MsgBox(QStringLiteral("O indivíduo n.º %1 é filho da família n.º %2.\r\n"
                                        "Deseja passá-lo a filho da família n.º %3?")
                             .arg(nind)
                             .arg(antes.toLongLong())
                             .arg(fam),
                         plat::Botoes::SimNaoPadraoNao, plat::Icone::Pergunta) != plat::Resposta::Sim)
            return false;
        if (!EscritaConferida([&] { DadosFam::LigaFilho(nind, *m_familiaDoFilho); }, [] {}))
            return false;
        m_familiaDoFilho.reset();
        if (m_numeroMostrado == fam) {
            adoFilhos->Refresh();
            ActualizaFilhos();
        }
        return true;
    }
    if (destino == Atribuir::Marido || destino == Atribuir::Mulher) {
        // Only a family being inserted or altered takes a spouse.
        if (m_modo != Modos::Edi) {
            plat::MsgInfo(QStringLiteral("A família não está a ser inserida nem alterada."));
            return false;
        }
        QLineEdit *num = destino == Atribuir::Marido ? ui->txtPnind : ui->txtSnind;
        QLineEdit *resumo = destino == Atribuir::Marido ? ui->txtPnome : ui->txtSnome;
        num->setText(QString::number(nind));   // its change fills the summary
        if (resumo->text().isEmpty())
            resumo->setText(nome);
        return true;
    }
    return false;
}

void frmFam::MostraFamilia(qint64 nfamilia)
{
    // A window that waits keeps its record; a plain hold of the individual
    // window is given up.
    if (Pedido::RecusaSeEspera(this))
        return;
    if (!DadosFam::LeFamilia(nfamilia)) {
        plat::MsgBox(Donos::MsgInexistente(QStringLiteral("f"), nfamilia), plat::Botoes::Ok, plat::Icone::Aviso);
        return;
    }
    Pedido::Larga(this);
    Mostrar();
    setActiva(true);
    Activar();
    // Typed values or search criteria are not thrown away.
    if (m_modo != Modos::Cons || ProtocoloPesquisa::EmPesquisa()) {
        plat::MsgInfo(MsgFamOcupada);
        return;
    }
    mostra(nfamilia, adoFam->recordset());
}

QList<qint64> frmFam::ConjugesEmEdicao() const
{
    if (m_modo != Modos::Edi)
        return {};
    QList<qint64> l = m_conjugesMostrados;
    for (const QLineEdit *num : {ui->txtPnind, ui->txtSnind})
        if (const auto n = RegrasFam::LeNumeroIndividuo(num->text()); n && !l.contains(*n))
            l << *n;
    return l;
}

void frmFam::IndividuoAlterado(qint64 nind)
{
    for (int slot = 0; slot < 2; ++slot)
        if (RegrasFam::LeNumeroIndividuo((slot == 0 ? ui->txtPnind : ui->txtSnind)->text()) == nind)
            conjugeAlterado(slot);
}

void frmFam::IndividuoEliminado(qint64 nind, const QList<qint64> &familias)
{
    Trap([&] {
        // The family a child is asked for lost a spouse and stayed: still
        // the same family.
        if (m_familiaDoFilho && familias.contains(m_familiaDoFilho->numero))
            Donos::ConjugeSaiu(*m_familiaDoFilho, nind);
        // What is typed or searched stays; the list follows the BDP.
        adoFam->Refresh();
        if (m_modo == Modos::Cons && !ProtocoloPesquisa::EmPesquisa() && m_numeroMostrado != 0)
            MostraGuardado(m_numeroMostrado);
    });
}
