// The individual window as the picker of individuals, and its links to the
// family window and the place picker.
#include "individuals/frmInd.h"
#include "ui_frmInd.h"
#include "individuals/AbreActos.h"
#include "core/Comandos.h"
#include "core/Datas.h"
#include "core/Dono.h"
#include "core/Locais.h"
#include "core/MostraErro.h"
#include "places/frmLocalizacao.h"
#include "platform/Dialogos.h"
#include "platform/Modos.h"

#include <QAbstractItemModel>
#include <QMap>
#include <QScopedValueRollback>

namespace {

const QString MsgFamiliaOrigem =
    QStringLiteral("No estado em que a aplicação se encontra não é possível consultar a família origem.");
const QString MsgFamiliaConstituida =
    QStringLiteral("No estado em que a aplicação se encontra não é possível consultar a família constituída.");
// A field's state, and how to give it back.
std::function<void()> guarda(QLineEdit *t)
{
    return [t, v = t->text()] { t->setText(v); };
}
std::function<void()> guarda(MaskEdBox *m)
{
    return [m, v = m->Text()] { m->setText(v); };
}
std::function<void()> guarda(QPlainTextEdit *t)
{
    return [t, v = t->toPlainText()] { t->setPlainText(v); };
}
std::function<void()> guarda(QAbstractButton *b)
{
    return [b, v = b->isChecked()] { b->setChecked(v); };
}
std::function<void()> guarda(QLabel *l)
{
    return [l, v = l->text()] { l->setText(v); };
}
// A combo with its items (a stored value off the list has an item of its
// own) and the one selected.
std::function<void()> guarda(QComboBox *c)
{
    struct Item {
        QMap<int, QVariant> papeis;
    };
    QList<Item> itens;
    for (int i = 0; i < c->count(); ++i)
        itens.append({c->model()->itemData(c->model()->index(i, 0))});
    return [c, itens, indice = c->currentIndex()] {
        {
            const QSignalBlocker b(c);
            c->clear();
            for (const Item &it : itens) {
                c->addItem(QString());
                c->model()->setItemData(c->model()->index(c->count() - 1, 0), it.papeis);
            }
            c->setCurrentIndex(-1);
        }
        c->setCurrentIndex(indice);
    };
}

}

void frmInd::ligaBotoes()
{
    connect(ui->cmdAtribuir, &QPushButton::clicked, this, &frmInd::cmdAtribuir_Click);
    connect(ui->cmdTest, &QPushButton::clicked, this, &frmInd::cmdTest_Click);
    connect(ui->cmdEncLoc, &QPushButton::clicked, this, [this] { PedeLocal(PedidoLocal::Nascimento); });
    connect(ui->cmdLocOb, &QPushButton::clicked, this, [this] { PedeLocal(PedidoLocal::Obito); });
    connect(ui->cmdDirFam_0, &QPushButton::clicked, this, &frmInd::cmdDirFam0_Click);
    connect(ui->cmdConsRel, &QPushButton::clicked, this, &frmInd::cmdConsRel_Click);
    // Godparenthood, funeral, suffrages, bequests, participants and register
    // documents open acts windows.
    const std::pair<QPushButton *, QString> actos[] = {
        {ui->cmdInterv, QStringLiteral("cmdInterv")},   {ui->cmdApadrinha, QStringLiteral("cmdApadrinha")},
        {ui->cmdCerFun, QStringLiteral("cmdCerFun")},   {ui->cmdRMorte, QStringLiteral("cmdRMorte")},
        {ui->cmdLegProf, QStringLiteral("cmdLegProf")}, {ui->cmdRP_0, QStringLiteral("cmdRP0")},
        {ui->cmdRP_1, QStringLiteral("cmdRP1")}};
    for (const auto &[b, nome] : actos)
        connect(b, &QPushButton::clicked, this, [this, nome] { Trap([&] { AbreActos::Abre(nome, this); }); });
}

bool frmInd::Ocupada() const
{
    return m_testamento.has_value() || m_modo != Modos::Cons || m_comando != EstadoComando::Repouso ||
           PesquisaPropria();
}

void frmInd::MostraIndividuo(qint64 nind)
{
    QScopedValueRollback<bool> s(m_semSincronia, true);
    Recordset &rs = adoInd->recordset();
    // An individual written since the list was read.
    if (nind > 0 && (rs.vazio() || !rs.find(QStringLiteral("nind"), nind)))
        adoInd->Refresh();
    PosicionaLista(nind);
    ActualizaCampos(adoInd->recordset());
}

QString frmInd::sexoMostrado() const
{
    if (ui->optSexo_0->isChecked())
        return QStringLiteral("m");
    if (ui->optSexo_1->isChecked())
        return QStringLiteral("f");
    if (ui->optSexo_2->isChecked())
        return QStringLiteral("d");
    return {};
}

// ---------------------------------------------------------------- the picker

void frmInd::cmdAtribuir_Click()
{
    Trap([&] {
        if (ui->txtNind->text().trimmed().isEmpty() || m_numeroMostrado <= 0)
            return;
        if (m_testamento) {
            AtribuiTestamenteiro();
            return;
        }
        const short destino = Atribuir::DestinoActual();
        if (destino == Atribuir::Nenhum || destino == Atribuir::Testamenteiro)
            return;
        if (const auto recusa = Atribuir::RecusaSexo(destino, sexoMostrado())) {
            plat::MsgInfo(*recusa);
            return;
        }
        ReceptorIndividuo *receptor = Atribuir::Receptor(destino);
        if (!receptor) {
            // The window that waited is gone: nobody waits any more.
            Atribuir::Termina(false);
            RegraAtribuir();
            return;
        }
        const qint64 n = m_numeroMostrado;
        if (Atribuir::TestaTempo(destino)) {
            // An act with no date gives nothing to test against.
            const QString referencia = receptor->DataReferenciaDe(destino);
            if (!referencia.trimmed().isEmpty() && !Datas::Vazia(referencia) && !PodeEstarVivo(double(n), referencia)) {
                plat::MsgBox(Atribuir::MsgTempo(destino));
                return;
            }
        }
        if (!receptor->RecebeIndividuo(destino, n, ui->txtNome->text()))
            return;
        const Atribuir::Depois depois = Atribuir::DepoisDe(destino, receptor->TipoActoDe(destino));
        if (depois.esconde)
            Esconder();
        if (depois.desactiva)
            setActiva(false);
        auto *j = dynamic_cast<Janela *>(receptor);
        if (depois.termina) {
            Atribuir::Termina(false);
            RegraAtribuir();
        }
        if (j)
            j->Retoma();
    });
}

void frmInd::cmdFechar_Click()
{
    Trap([&] {
        if (m_testamento) {
            VoltaAoTestador();
            return;
        }
        TerminaPedido(false);
    });
}

void frmInd::Form_Unload()
{
    Trap([&] {
        if (m_testamento) {
            m_testamento.reset();
            Atribuir::Termina(false);
            return;
        }
        TerminaPedido(true);
    });
}

// "&Fechar", or the window unloaded: the pick is given up and the window that
// waited gets the work back.
void frmInd::TerminaPedido(bool aDescarregar)
{
    const short destino = Atribuir::DestinoActual();
    switch (destino) {
    case Atribuir::Nenhum:
        Esconder();
        // The family window that showed one of its people here.
        Atribuir::Termina(true);
        return;
    case Atribuir::Filho:
    case Atribuir::Marido:
    case Atribuir::Mulher:
        Esconder();
        break;
    case Atribuir::Padre1:
    case Atribuir::Padre2:
    case Atribuir::Participante:
        // A marriage's participants window keeps it hidden.
        if (const ReceptorIndividuo *r = Atribuir::Receptor(destino); r && r->TipoActoDe(destino) == 1)
            Esconder();
        break;
    default:
        break;
    }
    Atribuir::Termina(true);
    if (!aDescarregar)
        RegraAtribuir();
}

// ---------------------------------------------------------------- testamenteiro

// "..." of the testament: the user browses to the testamenteiro while the
// testator's alteration waits, its typed values kept aside.
void frmInd::cmdTest_Click()
{
    Trap([&] {
        // A testator being inserted is not in the BDP yet: nothing to store
        // the testamenteiro on.
        if (m_testamento || m_comando != EstadoComando::Alterando || m_numeroMostrado <= 0)
            return;
        Testamento t;
        t.testador = m_numeroMostrado;
        for (QLineEdit *c : {ui->txtNome, ui->txtTit, ui->txtAlcunha, ui->txtIdPai, ui->txtIdMae, ui->txtIdade, ui->txtCausa})
            t.repoe << guarda(c);
        for (MaskEdBox *m : {ui->mskini, ui->mskFim, ui->mskDtNasc, ui->mskDtObito})
            t.repoe << guarda(m);
        t.repoe << guarda(ui->txtObs) << guarda(ui->lblTipoInd) << guarda(ui->lblIdCalc);
        for (QComboBox *c : {ui->cmbTipoInd, ui->cmbLoc, ui->cmbFiliacao, ui->cmbECPai, ui->cmbECMae, ui->cmbLocObito, ui->cmbEC, ui->cmbSacram,
                             ui->cmbclass})
            t.repoe << guarda(c);
        for (QAbstractButton *b : {static_cast<QAbstractButton *>(ui->chkDtNasc), static_cast<QAbstractButton *>(ui->chkDFixa),
                                   static_cast<QAbstractButton *>(ui->chkMenor), static_cast<QAbstractButton *>(ui->optTest_0),
                                   static_cast<QAbstractButton *>(ui->optTest_1)})
            t.repoe << guarda(b);
        const QString sexo = sexoMostrado();
        t.repoe << [this, sexo] {
            grpSexo->setExclusive(false);
            for (QRadioButton *o : optSexo())
                o->setChecked(false);
            grpSexo->setExclusive(true);
            const int i = sexo == QLatin1String("m") ? 0 : sexo == QLatin1String("f") ? 1 : sexo == QLatin1String("d") ? 2 : -1;
            if (i >= 0)
                optSexo()[size_t(i)]->setChecked(true);
        };
        t.mostrado = m_registo;
        t.nascValidado = m_nascValidado;
        t.obitoValidado = m_obitoValidado;
        t.tipoAnterior = TipoAnterior;
        t.dtNascAnterior = DtNascAnterior;
        t.dtObitoAnterior = DtObitoAnterior;

        SemRegras g(m_semRegras);
        QScopedValueRollback<bool> s(m_semSincronia, true);
        m_testamento = std::move(t);
        m_numeroActual = m_testamento->testador;
        // A pick inside whatever pick was pending, which comes back after.
        Atribuir::Aninha(this, Atribuir::Testamenteiro);
        Recordset &rs = adoInd->recordset();
        if (!rs.vazio())
            rs.moveFirst();
        AplicarModo(Modos::Cons);
        ActualizaCampos(rs);
        // The alteration's own buttons wait for the return: a confirmation
        // now would write the person shown over the testator.
        for (QPushButton *b : {ui->cmdIns, ui->cmdAlt, ui->cmdElim, ui->cmdLoc})
            b->setEnabled(false);
        ui->cmdAtribuir->setEnabled(true);
    });
}

void frmInd::AtribuiTestamenteiro()
{
    // Refused: the pick stays open for another testamenteiro, or to be given up.
    if (EscritaConferida(
            [&] {
                const LinhaGuardada *testador = m_testamento->mostrado.guardada();
                DadosInd::DefineTestamenteiro(
                    Donos::DoMostrado(m_testamento->testador, testador ? *testador : LinhaGuardada()),
                    Donos::DoMostrado(m_numeroMostrado, linhaMostrada()));
            },
            [] {}))
        VoltaAoTestador();
}

// Back to the testator's alteration as it was left.
void frmInd::VoltaAoTestador()
{
    Testamento t = std::move(*m_testamento);
    m_testamento.reset();
    if (Atribuir::Requerente() == this && Atribuir::DestinoActual() == Atribuir::Testamenteiro)
        Atribuir::Termina(false);
    m_numeroActual = t.testador;

    SemRegras g(m_semRegras);
    QScopedValueRollback<bool> s(m_semSincronia, true);
    PosicionaLista(t.testador);
    ActualizaCampos(adoInd->recordset());
    for (const auto &r : t.repoe)
        r();
    m_registo = t.mostrado;
    m_nascValidado = t.nascValidado;
    m_obitoValidado = t.obitoValidado;
    TipoAnterior = t.tipoAnterior;
    DtNascAnterior = t.dtNascAnterior;
    DtObitoAnterior = t.dtObitoAnterior;
    AplicarModo(Modos::Edi);
    DefineComando(EstadoComando::Alterando);
    ui->cmdAlt->setEnabled(true);
    ui->cmdElim->setEnabled(true);
    BloqueiaCampo(ui->txtNind, true);
    PintaCampo(ui->txtNind, Modos::CorCons);
    ui->cmdAtribuir->setEnabled(false);
    ui->txtNome->setFocus();
}

// ---------------------------------------------------------------- links

// "..." of the birth place and of the death place: this window waits for the
// place picker's answer.
void frmInd::PedeLocal(short origem)
{
    Trap([&] { PedidoLocal::Abre(this, origem); });
}

void frmInd::RecebeLocal(short origem, const QString &nome, const QString &tipo, const QString &codigo)
{
    PedidoLocal::Selecciona(origem == PedidoLocal::Obito ? ui->cmbLocObito : ui->cmbLoc, nome, tipo, codigo);
}

void frmInd::LocaisMudaram()
{
    RepreencheLocais(ui->cmbLoc);
    RepreencheLocais(ui->cmbLocObito);
}

// "&>": the family of origin in the family window.
void frmInd::cmdDirFam0_Click()
{
    Trap([&] {
        if (Atribuir::PodeReceber()) {
            plat::MsgInfo(MsgFamiliaOrigem);
            return;
        }
        const QString t = ui->txtFamOrig->text().trimmed();
        if (t.isEmpty() || t == QLatin1String("0"))
            return;
        JanelaFamilia *fam = Atribuir::Familia();
        if (!fam || !ligacaoGuardada(t.toLongLong(), true))
            return;
        fam->DefineOrigem(1);
        fam->MostraFamilia(t.toLongLong());
    });
}

// "&Consultar": the family of the selected row of the families grid.
void frmInd::cmdConsRel_Click()
{
    Trap([&] {
        if (Atribuir::PodeReceber()) {
            plat::MsgInfo(MsgFamiliaConstituida);
            return;
        }
        if (adoRel->recordset().recordCount() == 0 || ui->dtgProf->rowCount() == 0)
            return;
        const int linha = qMax(0, ui->dtgProf->currentRow());
        const QTableWidgetItem *item = ui->dtgProf->item(linha, 0);
        if (!item || item->text().trimmed().isEmpty())
            return;
        JanelaFamilia *fam = Atribuir::Familia();
        const qint64 nfamilia = item->text().trimmed().toLongLong();
        if (!fam || !ligacaoGuardada(nfamilia, false))
            return;
        fam->DefineOrigem(2);
        fam->MostraFamilia(nfamilia);
    });
}

// A family deleted, or a link taken off, in another window since the
// individual was shown: the user is told, and the individual shown as
// stored now.
bool frmInd::ligacaoGuardada(qint64 nfamilia, bool comoFilho)
{
    if (DadosInd::LigadoAFamilia(m_numeroMostrado, nfamilia, comoFilho))
        return true;
    const QString f = QStringLiteral("f");
    const QString msg = !Donos::Le(f, nfamilia)
                            ? Donos::MsgInexistente(f, nfamilia)
                            : (comoFilho ? QStringLiteral("O indivíduo n.º %1 já não é filho da família n.º %2.")
                                         : QStringLiteral("O indivíduo n.º %1 já não é cônjuge da família n.º %2."))
                                  .arg(m_numeroMostrado)
                                  .arg(nfamilia);
    plat::MsgBox(msg, plat::Botoes::Ok, plat::Icone::Aviso);
    MostraComoEsta(m_numeroMostrado);
    return false;
}
