#include "acts/frmIntervenientes.h"
#include "ui_frmIntervenientes.h"
#include "acts/DadosActos.h"
#include "acts/GrelhaActos.h"
#include "core/AvisoListas.h"
#include "core/Combos.h"
#include "core/Comandos.h"
#include "core/Datas.h"
#include "core/Globais.h"
#include "core/MostraErro.h"
#include "families/frmFam.h"
#include "individuals/frmInd.h"
#include "platform/Dialogos.h"
#include "platform/MaskEdBox.h"

namespace {
const QString Adicionar = QStringLiteral("a&Dicionar");
const QString Fechar = QStringLiteral("&Fechar");
const QString EditarPadres = QStringLiteral("ed&Itar");
const QString ConfCanc = QStringLiteral("&Conf./Canc.");
const QString MsgSemData =
    QStringLiteral("O acto não tem uma data válida: indique-a na ficha antes de acrescentar intervenientes.");

QVariant numeroOuNulo(const QString &t)
{
    bool ok = false;
    const qint64 n = t.trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant();
}
QVariant codigoDe(const QComboBox *c)
{
    if (c->currentIndex() < 0 || c->currentText().trimmed().isEmpty())
        return {};
    return c->currentData();
}
void mostraCodigo(QComboBox *c, const QVariant &v)
{
    c->setCurrentIndex(-1);
    if (v.isValid() && !v.isNull())
        MostraCodigoGuardado(c, v.toInt());
}
}

frmIntervenientes::frmIntervenientes()
    : Janela(QStringLiteral("frmIntervenientes")), ui(std::make_unique<Ui::frmIntervenientes>())
{
    ui->setupUi(this);
    txtNum = ui->txtNum;
    txtNome = ui->txtNome;
    mskData = ui->mskData;
    dtInterv = ui->dtInterv;
    fraAss = ui->fraAss;
    optassistente = {ui->optassistente_0, ui->optassistente_1};
    txtIndAss = ui->txtIndAss;
    cmdIndAss = ui->cmdIndAss;
    cmbEC = ui->cmbEC;
    cmbPar1 = ui->cmbPar1;
    cmbPar2 = ui->cmbPar2;
    lblParent1 = ui->lblParent1;
    lblParent2 = ui->lblParent2;
    chkFalPai = ui->chkFalPai;
    chkFalMae = ui->chkFalMae;
    txtObs = ui->txtObs;
    cmdIns = ui->cmdIns;
    cmdAlt = ui->cmdAlt;
    cmdElim = ui->cmdElim;
    cmdSair = ui->cmdSair;
    txtIndP1 = ui->txtIndP1;
    txtIndP2 = ui->txtIndP2;
    cmdIndP1 = ui->cmdIndP1;
    cmdIndP2 = ui->cmdIndP2;
    cmbFuncP1 = ui->cmbFuncP1;
    cmbFuncP2 = ui->cmbFuncP2;
    cmdX = {ui->cmdX_0, ui->cmdX_1};
    cmdE = ui->cmdE;

    // The act's date comes from the opener's record and is never typed here.
    mskData->setReadOnly(true);
    txtIndAss->setReadOnly(true);
    txtIndP1->setReadOnly(true);
    txtIndP2->setReadOnly(true);

    for (auto [c, cat] : {std::pair{cmbEC, "EstCi"}, std::pair{cmbPar1, "Paren"}, std::pair{cmbPar2, "Paren"},
                          std::pair{cmbFuncP1, "FunPa"}, std::pair{cmbFuncP2, "FunPa"}}) {
        RefazComboCodigos(c, QString::fromLatin1(cat));
        LigaComboCodigos(c, QString::fromLatin1(cat));
    }

    connect(cmdIns, &QPushButton::clicked, this, &frmIntervenientes::cmdIns_Click);
    connect(cmdAlt, &QPushButton::clicked, this, &frmIntervenientes::cmdAlt_Click);
    connect(cmdElim, &QPushButton::clicked, this, &frmIntervenientes::cmdElim_Click);
    connect(cmdSair, &QPushButton::clicked, this, &frmIntervenientes::cmdSair_Click);
    connect(cmdIndAss, &QPushButton::clicked, this, &frmIntervenientes::cmdIndAss_Click);
    connect(cmdIndP1, &QPushButton::clicked, this, [this] { cmdIndP_Click(1); });
    connect(cmdIndP2, &QPushButton::clicked, this, [this] { cmdIndP_Click(2); });
    connect(cmdX[0], &QPushButton::clicked, this, [this] { cmdX_Click(0); });
    connect(cmdX[1], &QPushButton::clicked, this, [this] { cmdX_Click(1); });
    connect(cmdE, &QPushButton::clicked, this, &frmIntervenientes::cmdE_Click);
    connect(txtIndP1, &QLineEdit::textChanged, this, [this] { regraPadre(0); });
    connect(txtIndP2, &QLineEdit::textChanged, this, [this] { regraPadre(1); });
    connect(dtInterv, &QTableWidget::currentCellChanged, this, [this](int linha) { EscolheLinha(linha); });
}

frmIntervenientes::~frmIntervenientes() = default;

QString frmIntervenientes::letra() const { return DadosActos::LetraActo(m_tipoActo); }

frmIntervenientes *frmIntervenientes::AbreBaptismo(frmInd *ind)
{
    if (!ind || ind->nindMostrado() <= 0 || !Datas::Valida(ind->mskDtNasc->Text()))
        return nullptr;
    return Abre(2, ind->nindMostrado(), ind->txtNome->text(), ind->mskDtNasc->Text());
}

frmIntervenientes *frmIntervenientes::AbreCasamento(frmFam *fam)
{
    if (!fam || fam->familiaMostrada() <= 0)
        return nullptr;
    return Abre(1, fam->familiaMostrada(), QString(), fam->mskData->Text());
}

frmIntervenientes *frmIntervenientes::Abre(short tipoActo, qint64 entidade, const QString &nome, const QString &data)
{
    // A window already open keeps its act: opening over it would mix the
    // kinds of two acts.
    if (auto *j = Janelas::obter<frmIntervenientes>()) {
        j->Mostrar();
        j->Activar();
        return j;
    }
    const std::optional<Dono> dono = Donos::Le(tipoActo == 1 ? QStringLiteral("f") : QStringLiteral("i"), entidade);
    if (!dono) {
        plat::MsgInfo(Donos::MsgNaoGuardado(tipoActo == 1 ? QStringLiteral("f") : QStringLiteral("i"), entidade));
        return nullptr;
    }
    (void)nome;   // the name as stored
    auto *j = Janelas::carregar<frmIntervenientes>();
    j->carrega(tipoActo, *dono, data);
    j->Mostrar();
    return j;
}

QList<Dono> frmIntervenientes::donosDetidos() const
{
    return m_dono.numero > 0 ? QList<Dono>{m_dono} : QList<Dono>{};
}

void frmIntervenientes::mostraDonoComoEsta()
{
    const std::optional<Dono> agora = Donos::Le(m_dono.tipo, m_dono.numero);
    ModoAtribuir = 0;
    if (!agora) {
        Descarregar();
        return;
    }
    m_estado = Estado::Repouso;
    const QVariant data = agora->identidade.value(m_tipoActo == 1 ? QStringLiteral("datacasam") : QStringLiteral("datanasc"));
    carrega(m_tipoActo, *agora, Datas::IsoParaMascara(data));
}

void frmIntervenientes::carrega(short tipoActo, const Dono &dono, const QString &data)
{
    m_tipoActo = tipoActo == 1 ? 1 : 2;
    TipoActo = m_tipoActo;
    m_dono = dono;
    m_entidade = dono.numero;
    const qint64 entidade = dono.numero;
    const QString &nome = dono.nome;
    const bool casamento = m_tipoActo == 1;
    setCaption(QStringLiteral("Intervenientes") +
               (casamento ? QStringLiteral(" do casamento") : QStringLiteral(" do baptismo")));
    txtNum->setText(QString::number(entidade));
    txtNome->setText(nome);
    txtNome->setVisible(!casamento);
    mskData->setText(Datas::Valida(data) ? data : QString());
    lblParent1->setText(casamento ? QStringLiteral("Par. Noivo") : QStringLiteral("Parentesco"));
    lblParent2->setVisible(casamento);
    cmbPar2->setVisible(casamento);
    mostraPadres();
    m_padresEmEdicao = false;
    cmdE->setText(EditarPadres);
    for (QWidget *w : {static_cast<QWidget *>(cmdIndP1), static_cast<QWidget *>(cmdIndP2)})
        w->setEnabled(false);
    regraPadre(0);
    regraPadre(1);
    recarrega(0);
}

// ---------------------------------------------------------------- participants

void frmIntervenientes::limpaCampos()
{
    txtIndAss->clear();
    Actos::LimpaParticipante({optassistente[0], optassistente[1], chkFalPai, chkFalMae, cmbEC, cmbPar1, cmbPar2, txtObs});
}

void frmIntervenientes::recarrega(qint64 mostrar)
{
    m_linhas = DadosActos::Participantes(letra(), m_entidade);
    QList<QStringList> textos;
    int indice = m_linhas.size() - 1;
    for (int i = 0; i < m_linhas.size(); ++i) {
        const LinhaGuardada &l = m_linhas[i];
        textos << QStringList{l.value(QStringLiteral("nind")).toString(),
                              l.value(QStringLiteral("tipoassistente")).toString().trimmed() == QLatin1String("p")
                                  ? QStringLiteral("Padrinho")
                                  : QStringLiteral("Testemunha")};
        if (mostrar > 0 && l.value(QStringLiteral("rid")).toLongLong() == mostrar)
            indice = i;
    }
    Actos::PreencheGrelha(dtInterv, {QStringLiteral("Nind"), QStringLiteral("Tipo Assistente")}, textos, false);
    mostra(indice);
    aplicaEstado(m_estado);
}

void frmIntervenientes::mostra(int indice)
{
    limpaCampos();
    if (indice < 0 || indice >= m_linhas.size()) {
        m_ridMostrado = 0;
        return;
    }
    const LinhaGuardada &l = m_linhas[indice];
    m_ridMostrado = l.value(QStringLiteral("rid")).toLongLong();
    {
        const QSignalBlocker b(dtInterv);
        dtInterv->selectRow(indice);
        dtInterv->setCurrentCell(indice, 0);
    }
    txtIndAss->setText(l.value(QStringLiteral("nind")).toString());
    Actos::MostraParticipante({optassistente[0], optassistente[1], chkFalPai, chkFalMae, cmbEC, cmbPar1, cmbPar2, txtObs},
                              l, m_tipoActo == 1);
}

void frmIntervenientes::EscolheLinha(int linha)
{
    Trap([&] {
        if (m_estado == Estado::Repouso && linha >= 0)
            mostra(linha);
    });
}

void frmIntervenientes::aplicaEstado(Estado e)
{
    m_estado = e;
    const bool edicao = e != Estado::Repouso;
    for (QWidget *w : std::initializer_list<QWidget *>{optassistente[0], optassistente[1], cmbEC, chkFalPai, chkFalMae,
                                                       cmbPar1, cmbPar2, txtObs, cmdIndAss})
        w->setEnabled(edicao);
    const QString cor = edicao ? QStringLiteral("background-color: #C0C0FF;") : QString();
    for (QWidget *w : std::initializer_list<QWidget *>{txtIndAss, cmbEC, cmbPar1, cmbPar2, txtObs})
        w->setStyleSheet(cor);
    dtInterv->setEnabled(!edicao);
    cmdSair->setEnabled(!edicao);
    const bool temLinha = m_ridMostrado > 0;
    switch (e) {
    case Estado::Repouso:
        cmdIns->setText(Adicionar);
        cmdAlt->setText(Comandos::Alterar);
        cmdElim->setText(Comandos::Eliminar);
        cmdIns->setEnabled(true);
        cmdAlt->setEnabled(temLinha);
        cmdElim->setEnabled(temLinha);
        break;
    case Estado::Inserindo:
    case Estado::Alterando:
        Comandos::EmComando(e, cmdIns, cmdAlt, cmdElim);
        break;
    }
}

void frmIntervenientes::cmdIns_Click()
{
    Trap([&] {
        if (m_estado == Estado::Inserindo) {
            confirma();
            return;
        }
        if (m_estado != Estado::Repouso || EmPesquisa)
            return;
        // A participant is stored on the act's date.
        if (!Datas::Valida(mskData->Text())) {
            plat::MsgBox(MsgSemData);
            return;
        }
        limpaCampos();
        aplicaEstado(Estado::Inserindo);
        optassistente[0]->setFocus();
    });
}

void frmIntervenientes::cmdAlt_Click()
{
    Trap([&] {
        switch (m_estado) {
        case Estado::Repouso:
            if (EmPesquisa || m_ridMostrado <= 0)
                return;
            aplicaEstado(Estado::Alterando);
            Atribuir::DefineModo(this, 1);
            optassistente[0]->setFocus();
            return;
        case Estado::Inserindo:   // cancel
            Atribuir::DefineModo(this, 0);
            m_estado = Estado::Repouso;
            recarrega(m_ridMostrado);
            return;
        case Estado::Alterando:
            confirma();
            return;
        }
    });
}

void frmIntervenientes::cmdElim_Click()
{
    Trap([&] {
        if (m_estado == Estado::Alterando) {   // cancel
            Atribuir::DefineModo(this, 0);
            m_estado = Estado::Repouso;
            recarrega(m_ridMostrado);
            return;
        }
        if (m_estado != Estado::Repouso || EmPesquisa || m_ridMostrado <= 0)
            return;
        if (!plat::PerguntaSimNao(QStringLiteral(" Tem a certeza que deseja eliminar este registo?")))
            return;
        if (EscritaConferida([&] { DadosActos::EliminaParticipante(m_dono, m_ridMostrado); },
                             [this] { mostraDonoComoEsta(); }))
            recarrega(0);
    });
}

bool frmIntervenientes::confirma()
{
    if (txtIndAss->text().trimmed().isEmpty()) {
        plat::MsgBox(QStringLiteral("Deve identificar o assistente!"));
        txtIndAss->setFocus();
        return false;
    }
    if (!optassistente[0]->isChecked() && !optassistente[1]->isChecked()) {
        plat::MsgBox(QStringLiteral("Deve indicar o tipo de assistente!"));
        optassistente[0]->setFocus();
        return false;
    }
    DadosActos::Participante p;
    p.nind = txtIndAss->text().trimmed().toLongLong();
    p.tipo = optassistente[0]->isChecked() ? QStringLiteral("p") : QStringLiteral("t");
    p.estadoCivil = codigoDe(cmbEC);
    p.falecidoPai = chkFalPai->isChecked();
    p.falecidoMae = chkFalMae->isChecked();
    p.parent1 = codigoDe(cmbPar1);
    p.parent2 = m_tipoActo == 1 ? codigoDe(cmbPar2) : QVariant();
    p.obs = txtObs->toPlainText();
    qint64 rid = m_ridMostrado;
    bool ok = false;
    if (m_estado == Estado::Inserindo && !Datas::Valida(mskData->Text())) {
        plat::MsgBox(MsgSemData);
        return false;
    }
    const bool escrito = EscritaConferida(
        [&] {
            if (m_estado == Estado::Inserindo) {
                rid = DadosActos::InsereParticipante(letra(), m_dono, Datas::DeMascara(mskData->Text()), p);
                ok = rid > 0;
            } else {
                ok = DadosActos::AlteraParticipante(m_dono, rid, letra(), p);
            }
        },
        [this] { mostraDonoComoEsta(); });
    if (!escrito)
        return false;
    if (!ok) {
        plat::MsgBox(QStringLiteral("O indivíduo %1 já consta deste acto como %2!")
                         .arg(p.nind)
                         .arg(p.tipo == QLatin1String("p") ? QStringLiteral("padrinho") : QStringLiteral("testemunha")));
        txtIndAss->setFocus();
        return false;
    }
    Atribuir::DefineModo(this, 0);
    m_estado = Estado::Repouso;
    recarrega(rid);
    return true;
}

// ---------------------------------------------------------------- picks

void frmIntervenientes::cmdIndAss_Click()
{
    Trap([&] {
        if (m_estado != Estado::Repouso)
            Actos::PedeIndividuo(this, Atribuir::Participante, txtIndAss->text().trimmed().toLongLong());
    });
}

void frmIntervenientes::cmdIndP_Click(int padre)
{
    Trap([&] {
        if (!m_padresEmEdicao)
            return;
        QLineEdit *t = padre == 1 ? txtIndP1 : txtIndP2;
        Actos::PedeIndividuo(this, padre == 1 ? Atribuir::Padre1 : Atribuir::Padre2, t->text().trimmed().toLongLong());
    });
}

QString frmIntervenientes::DataReferenciaDe(short) const { return mskData->Text(); }

bool frmIntervenientes::RecebeIndividuo(short destino, qint64 nind, const QString &)
{
    QLineEdit *t = destino == Atribuir::Padre1         ? txtIndP1
                 : destino == Atribuir::Padre2       ? txtIndP2
                 : destino == Atribuir::Participante ? txtIndAss
                                                     : nullptr;
    if (!t)
        return false;
    t->setText(QString::number(nind));
    // The handover ends the pick.
    Atribuir::DefineModo(this, 0);
    return true;
}

// ---------------------------------------------------------------- priests

void frmIntervenientes::mostraPadres()
{
    const DadosActos::Padres p = DadosActos::LePadres(letra(), m_entidade);
    txtIndP1->setText(p.padre1.isNull() ? QString() : p.padre1.toString());
    txtIndP2->setText(p.padre2.isNull() ? QString() : p.padre2.toString());
    TiraItensAvulsos(cmbFuncP1);
    TiraItensAvulsos(cmbFuncP2);
    cmbFuncP1->setCurrentIndex(0);
    cmbFuncP2->setCurrentIndex(0);
    if (!p.funcao1.isNull() && !txtIndP1->text().isEmpty())
        mostraCodigo(cmbFuncP1, p.funcao1);
    if (!p.funcao2.isNull() && !txtIndP2->text().isEmpty())
        mostraCodigo(cmbFuncP2, p.funcao2);
}

// A priest's function and "X" follow his box; both work only while the
// section is being edited, so that nothing shown goes unstored.
void frmIntervenientes::regraPadre(int i)
{
    QLineEdit *t = i == 0 ? txtIndP1 : txtIndP2;
    QComboBox *f = i == 0 ? cmbFuncP1 : cmbFuncP2;
    const bool tem = !t->text().trimmed().isEmpty();
    if (!tem) {
        TiraItensAvulsos(f);
        f->setCurrentIndex(0);
    }
    f->setEnabled(tem && m_padresEmEdicao);
    cmdX[size_t(i)]->setEnabled(tem && m_padresEmEdicao);
}

void frmIntervenientes::cmdX_Click(int indice)
{
    Trap([&] {
        if (!m_padresEmEdicao)
            return;
        if (plat::PerguntaSimNao(QStringLiteral("Deseja realmente retirar a associação ao  padre referido?"),
                                 plat::Icone::Nenhum))
            (indice == 0 ? txtIndP1 : txtIndP2)->clear();
    });
}

void frmIntervenientes::cmdE_Click()
{
    Trap([&] {
        if (!m_padresEmEdicao) {
            if (EmPesquisa)
                return;
            m_padresEmEdicao = true;
            cmdE->setText(ConfCanc);
        } else {
            if (plat::PerguntaSimNao(QStringLiteral("Deseja realmente confirmar as alterações?"), plat::Icone::Nenhum)) {
                // Empty boxes store Null: removing both priests is stored too.
                const DadosActos::Padres p{numeroOuNulo(txtIndP1->text()), codigoDe(cmbFuncP1),
                                           numeroOuNulo(txtIndP2->text()), codigoDe(cmbFuncP2)};
                if (!EscritaConferida([&] { DadosActos::GravaPadres(letra(), m_dono, p); },
                                      [this] { mostraDonoComoEsta(); }))
                    return;
            } else {
                mostraPadres();
            }
            m_padresEmEdicao = false;
            cmdE->setText(EditarPadres);
        }
        cmdIndP1->setEnabled(m_padresEmEdicao);
        cmdIndP2->setEnabled(m_padresEmEdicao);
        const QString cor = m_padresEmEdicao ? QStringLiteral("background-color: #C0C0FF;") : QString();
        for (QWidget *w : std::initializer_list<QWidget *>{txtIndP1, txtIndP2, cmbFuncP1, cmbFuncP2})
            w->setStyleSheet(cor);
        regraPadre(0);
        regraPadre(1);
    });
}

// ---------------------------------------------------------------- leaving

void frmIntervenientes::cmdSair_Click()
{
    Trap([&] {
        if (Atribuir::Requerente() == this)
            Atribuir::Termina(false);
        Descarregar();
    });
}

void frmIntervenientes::Form_Unload()
{
    Trap([&] {
        Actos::TerminaPedido({Atribuir::Padre1, Atribuir::Padre2, Atribuir::Participante});
        Atribuir::DefineModo(this, 0);
        if (m_tipoActo == 1) {
            // A family deleted meanwhile is not looked for.
            if (JanelaFamilia *fam = Atribuir::Familia(); fam && Donos::Le(QStringLiteral("f"), m_entidade))
                fam->MostraFamilia(m_entidade);
            return;
        }
        if (frmInd *ind = Janelas::obter<frmInd>()) {
            ind->Mostrar();
            if (!ind->Ocupada())
                ind->MostraIndividuo(m_entidade);
            ind->ActivaAtribuir(false);
            ind->setActiva(true);
        }
    });
}
