#include "acts/frmApadrinha.h"
#include "ui_frmApadrinha.h"
#include "acts/DadosActos.h"
#include "acts/GrelhaActos.h"
#include "core/AvisoListas.h"
#include "core/Combos.h"
#include "core/Datas.h"
#include "core/MostraErro.h"
#include "platform/MaskEdBox.h"

frmApadrinha::frmApadrinha() : Janela(QStringLiteral("frmApadrinha")), ui(std::make_unique<Ui::frmApadrinha>())
{
    ui->setupUi(this);
    txtNind = ui->txtNind;
    txtNome = ui->txtNome;
    txtNum = ui->txtNum;
    txtEnt = ui->txtEnt;
    dtgAp = ui->dtgAp;
    lblActo = ui->lblActo;
    lblParent1 = ui->lblParent1;
    lblParent2 = ui->lblParent2;
    mskData = ui->mskData;
    optassistente = {ui->optassistente_0, ui->optassistente_1};
    chkFalPai = ui->chkFalPai;
    chkFalMae = ui->chkFalMae;
    cmbEC = ui->cmbEC;
    cmbPar1 = ui->cmbPar1;
    cmbPar2 = ui->cmbPar2;
    txtObs = ui->txtObs;
    cmdSair = ui->cmdSair;
    txtNum->setReadOnly(true);
    // The bride's kinship shows only for a marriage.
    lblParent2->hide();
    cmbPar2->hide();
    // The details only show: nothing here writes.
    for (QWidget *w : std::initializer_list<QWidget *>{optassistente[0], optassistente[1], chkFalPai, chkFalMae, cmbEC,
                                                       cmbPar1, cmbPar2})
        w->setEnabled(false);
    for (auto [c, cat] : {std::pair{cmbEC, "EstCi"}, std::pair{cmbPar1, "Paren"}, std::pair{cmbPar2, "Paren"}}) {
        RefazComboCodigos(c, QString::fromLatin1(cat));
        LigaComboCodigos(c, QString::fromLatin1(cat));
    }
    connect(cmdSair, &QPushButton::clicked, this, [this] { Trap([&] { Descarregar(); }); });
    connect(dtgAp, &QTableWidget::currentCellChanged, this, [this](int linha) { EscolheLinha(linha); });
}

frmApadrinha::~frmApadrinha() = default;

frmApadrinha *frmApadrinha::Abre(qint64 nind, const QString &nome, Janela *abridor)
{
    if (nind <= 0)
        return nullptr;
    if (auto *j = Janelas::obter<frmApadrinha>())
        j->Descarregar();
    auto *j = Janelas::carregar<frmApadrinha>();
    j->txtNind->setText(QString::number(nind));
    j->txtNome->setText(nome);
    j->m_linhas = DadosActos::ActosDoIndividuo(nind);
    QList<QStringList> textos;
    for (const LinhaGuardada &l : j->m_linhas)
        textos << QStringList{l.value(QStringLiteral("entidade")).toString(), Datas::Resumo(l.value(QStringLiteral("dataref"))),
                              l.value(QStringLiteral("tipoacto")).toString() == QLatin1String("c")
                                  ? QStringLiteral("Casamento")
                                  : QStringLiteral("Baptismo")};
    Actos::PreencheGrelha(j->dtgAp, {QString(), QStringLiteral("Data de Referência"), QStringLiteral("Tipo Acto")},
                          textos, true);
    j->setAbridor(abridor);
    if (abridor)
        abridor->setActiva(false);
    j->EscolheLinha(0);
    j->Mostrar();
    return j;
}

void frmApadrinha::limpaCampos()
{
    lblActo->clear();
    mskData->setText(QString());
    txtNum->clear();
    txtEnt->clear();
    txtObs->clear();
    for (QRadioButton *o : optassistente)
        o->setAutoExclusive(false);
    for (QRadioButton *o : optassistente) {
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    chkFalPai->setChecked(false);
    chkFalMae->setChecked(false);
    for (QComboBox *c : {cmbEC, cmbPar1, cmbPar2}) {
        TiraItensAvulsos(c);
        c->setCurrentIndex(-1);
    }
}

void frmApadrinha::EscolheLinha(int linha)
{
    Trap([&] {
        limpaCampos();
        if (linha < 0 || linha >= m_linhas.size())
            return;
        {
            const QSignalBlocker b(dtgAp);
            dtgAp->selectRow(linha);
        }
        const LinhaGuardada &l = m_linhas[linha];
        const QString letra = l.value(QStringLiteral("tipoacto")).toString() == QLatin1String("c") ? QStringLiteral("c")
                                                                                                  : QStringLiteral("b");
        const qint64 entidade = l.value(QStringLiteral("entidade")).toLongLong();
        txtNum->setText(QString::number(entidade));
        txtEnt->setText(DadosActos::NomeDoActo(letra, entidade));
        const bool casamento = letra == QLatin1String("c");
        lblActo->setText(casamento ? QStringLiteral("Casamento") : QStringLiteral("Baptismo"));
        lblParent1->setText(casamento ? QStringLiteral("Par. Noivo") : QStringLiteral("Parentesco"));
        lblParent2->setVisible(casamento);
        cmbPar2->setVisible(casamento);
        auto mostra = [](QComboBox *c, const QVariant &v) {
            if (v.isValid() && !v.isNull())
                MostraCodigoGuardado(c, v.toInt());
        };
        if (casamento) {
            mostra(cmbPar1, l.value(QStringLiteral("parentnoivo")));
            mostra(cmbPar2, l.value(QStringLiteral("parentnoiva")));
        } else {
            mostra(cmbPar1, l.value(QStringLiteral("parentbapt")));
        }
        mostra(cmbEC, l.value(QStringLiteral("estadocivil")));
        mskData->setText(Datas::Resumo(l.value(QStringLiteral("dataref"))));
        optassistente[l.value(QStringLiteral("tipoassistente")).toString().trimmed() == QLatin1String("p") ? 0 : 1]
            ->setChecked(true);
        chkFalPai->setChecked(l.value(QStringLiteral("falecidopai")).toInt() != 0);
        chkFalMae->setChecked(l.value(QStringLiteral("falecidomae")).toInt() != 0);
        const QString obs = l.value(QStringLiteral("obs")).toString();
        if (!obs.trimmed().isEmpty())
            txtObs->setPlainText(obs);
    });
}
