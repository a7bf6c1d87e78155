/*
 * Lists the acts an individual took part in and shows the chosen one's details, without writing
 * anything. Abre sets the person and calls recarrega, which also runs when the individual window
 * reports a change or this window comes to the front. Each reload replaces m_linhas and the table
 * together, since a table row number is used directly as an index into m_linhas. It ends in
 * EscolheLinha, the same step that a user's move to another row triggers.
 */
#include "acts/frmApadrinha.h"
#include "ui_frmApadrinha.h"
#include "acts/DadosActos.h"
#include "acts/GrelhaActos.h"
#include "core/AvisoListas.h"
#include "core/Combos.h"
#include "core/Datas.h"
#include "core/Dono.h"
#include "core/MostraErro.h"
#include "individuals/frmInd.h"
#include "platform/MaskEdBox.h"

#include <QMdiSubWindow>

// The values fill the struct by position, so their order must follow its declaration; swapping the
// two option buttons would still compile and show the wrong role.
Actos::CamposParticipante frmApadrinha::camposParticipante() const
{
    return {ui->optassistente_0, ui->optassistente_1, ui->chkFalPai, ui->chkFalMae, ui->cmbEC, ui->cmbPar1, ui->cmbPar2, ui->txtObs};
}

frmApadrinha::frmApadrinha() : Janela(QStringLiteral("frmApadrinha")), ui(std::make_unique<Ui::frmApadrinha>())
{
    ui->setupUi(this);
    ui->txtNum->setReadOnly(true);
    // The bride's kinship shows only for a marriage.
    ui->lblParent2->hide();
    ui->cmbPar2->hide();
    // The details only show: nothing here writes.
    for (QWidget *w : std::initializer_list<QWidget *>{ui->optassistente_0, ui->optassistente_1, ui->chkFalPai, ui->chkFalMae, ui->cmbEC,
                                                       ui->cmbPar1, ui->cmbPar2})
        w->setEnabled(false);
    for (auto [c, cat] : {std::pair{ui->cmbEC, "EstCi"}, std::pair{ui->cmbPar1, "Paren"}, std::pair{ui->cmbPar2, "Paren"}}) {
        RefazComboCodigos(c, QString::fromLatin1(cat));
        LigaComboCodigos(c, QString::fromLatin1(cat));
    }
    connect(ui->cmdSair, &QPushButton::clicked, this, [this] { Trap([&] { Descarregar(); }); });
    connect(ui->dtgAp, &QTableWidget::currentCellChanged, this, [this](int linha) { EscolheLinha(linha); });
}

frmApadrinha::~frmApadrinha() = default;

// Both connections below have the window as their context, so Qt drops them when it is destroyed.
frmApadrinha *frmApadrinha::Abre(qint64 nind, const QString &nome, Janela *abridor)
{
    // Without a stored individual nothing opens, and the caller gets a null pointer.
    if (nind <= 0)
        return nullptr;
    // A list already open is unloaded before the new one is loaded, rather than being switched to
    // another person.
    if (auto *j = Janelas::obter<frmApadrinha>())
        j->Descarregar();
    auto *j = Janelas::carregar<frmApadrinha>();
    // This must come before recarrega, which does nothing while the number is 0 or less.
    j->m_nind = nind;
    j->ui->txtNind->setText(QString::number(nind));
    j->ui->txtNome->setText(nome);
    j->recarrega();
    j->setAbridor(abridor);
    if (abridor)
        abridor->setActiva(false);
    // A person deleted, altered or given a number again is shown as the
    // BDP now has him.
    if (frmInd *ind = Janelas::obter<frmInd>())
        connect(ind, &frmInd::individuoMudou, j, [j] { Trap([&] { j->recarrega(); }); });
    j->Mostrar();
    // Brought to the front again inside the frame, the list is read again.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(j->moldura()))
        connect(sub, &QMdiSubWindow::aboutToActivate, j, [j] { Trap([&] { j->recarrega(); }); });
    return j;
}

// The letter is part of the key because a baptism's individual and a marriage's family can have
// the same number: "b|12" and "c|12" are different acts.
QString frmApadrinha::chaveDe(const LinhaGuardada &l)
{
    return l.value(QStringLiteral("tipoacto")).toString() + u'|' + l.value(QStringLiteral("entidade")).toString();
}

void frmApadrinha::recarrega()
{
    if (m_nind <= 0)
        return;
    // The individual listed gone: his list goes with him.
    const std::optional<Dono> dono = Donos::Le(QStringLiteral("i"), m_nind);
    if (!dono) {
        Descarregar();
        return;
    }
    ui->txtNome->setText(dono->nome);
    // The chosen row's position and key are taken now, while m_linhas still matches the table; the
    // next read replaces it.
    const int antes = ui->dtgAp->currentRow();
    const QString chave = antes >= 0 && antes < m_linhas.size() ? chaveDe(m_linhas[antes]) : QString();
    m_linhas = DadosActos::ActosDoIndividuo(m_nind);
    QList<QStringList> textos;
    int linha = -1;
    for (int i = 0; i < m_linhas.size(); ++i) {
        const LinhaGuardada &l = m_linhas[i];
        textos << QStringList{l.value(QStringLiteral("entidade")).toString(), Datas::Resumo(l.value(QStringLiteral("dataref"))),
                              l.value(QStringLiteral("tipoacto")).toString() == QLatin1String("c")
                                  ? QStringLiteral("Casamento")
                                  : QStringLiteral("Baptismo")};
        // Rows of the same act share a key, so the first match wins.
        if (linha < 0 && !chave.isEmpty() && chaveDe(l) == chave)
            linha = i;
    }
    {
        const QSignalBlocker b(ui->dtgAp);
        Actos::PreencheGrelha(ui->dtgAp, {QString(), QStringLiteral("Data de Referência"), QStringLiteral("Tipo Acto")},
                              textos, true);
    }
    // When the chosen act has gone, the same position is kept, pulled back to the last row if
    // needed: position 4 in a list now of 4 rows becomes 3. With nothing chosen before, -1 becomes
    // 0.
    if (linha < 0)
        linha = m_linhas.isEmpty() ? -1 : qBound(0, antes, int(m_linhas.size()) - 1);
    {
        // Signals are held back so that the details are filled once, by the explicit call below,
        // even if the current cell did not change. Column 1 is used because column 0 is hidden.
        const QSignalBlocker b(ui->dtgAp);
        if (linha >= 0)
            ui->dtgAp->setCurrentCell(linha, 1);
    }
    // Also called with -1, which empties the details of a list without rows.
    EscolheLinha(linha);
}

bool frmApadrinha::event(QEvent *e)
{
    // Brought to the front again on its own, the list is read again.
    if (e->type() == QEvent::WindowActivate && m_nind > 0)
        Trap([&] { recarrega(); });
    return Janela::event(e);
}

void frmApadrinha::limpaCampos()
{
    ui->lblActo->clear();
    ui->mskData->setText(QString());
    ui->txtNum->clear();
    ui->txtEnt->clear();
    Actos::LimpaParticipante(camposParticipante());
}

void frmApadrinha::EscolheLinha(int linha)
{
    Trap([&] {
        // Clearing comes first because MostraParticipante leaves blank codes and notes alone;
        // without it the previous row's kinship would stay on screen.
        limpaCampos();
        if (linha < 0 || linha >= m_linhas.size())
            return;
        {
            // Selecting the row can move the current cell, which would call this method again from
            // within itself.
            const QSignalBlocker b(ui->dtgAp);
            ui->dtgAp->selectRow(linha);
        }
        const LinhaGuardada &l = m_linhas[linha];
        // Any letter other than "c" is treated as a baptism, as in the list's own text.
        const QString letra = l.value(QStringLiteral("tipoacto")).toString() == QLatin1String("c") ? QStringLiteral("c")
                                                                                                  : QStringLiteral("b");
        const qint64 entidade = l.value(QStringLiteral("entidade")).toLongLong();
        ui->txtNum->setText(QString::number(entidade));
        ui->txtEnt->setText(DadosActos::NomeDoActo(letra, entidade));
        const bool casamento = letra == QLatin1String("c");
        ui->lblActo->setText(casamento ? QStringLiteral("Casamento") : QStringLiteral("Baptismo"));
        // The first kinship combo is relabelled because it holds the groom's side for a marriage
        // and the only kinship for a baptism.
        ui->lblParent1->setText(casamento ? QStringLiteral("Par. Noivo") : QStringLiteral("Parentesco"));
        ui->lblParent2->setVisible(casamento);
        ui->cmbPar2->setVisible(casamento);
        ui->mskData->setText(Datas::Resumo(l.value(QStringLiteral("dataref"))));
        Actos::MostraParticipante(camposParticipante(),
                                  l, casamento);
    });
}
