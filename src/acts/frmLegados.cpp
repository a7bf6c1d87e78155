/*
 * Lists the bequests of one individual and inserts, alters or deletes them, on top of
 * JanelaRegistos. The overrides here supply the rows, their grid texts, the passage between a row
 * and the boxes, and the DadosActos calls that write. The heir comes by another route:
 * cmdIrpara_Click asks for an individual, RecebeIndividuo puts the answer both in the box and in
 * m_escolhidos, and insere and altera send that pick along with the columns.
 */
#include "acts/frmLegados.h"
#include "core/RegistoMostrado.h"
#include "ui_frmLegados.h"
#include "acts/DadosActos.h"
#include "acts/GrelhaActos.h"
#include "core/AvisoListas.h"
#include "core/Combos.h"
#include "core/LigacaoBDP.h"
#include "core/MostraErro.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>

namespace {
QVariant codigo(const QComboBox *c)
{
    // Nothing selected and a blank item both give a null value, so an empty kinship is written as
    // null and not as a code.
    return c->currentIndex() < 0 || c->currentText().trimmed().isEmpty() ? QVariant() : c->currentData();
}
}

frmLegados::frmLegados() : JanelaRegistos(QStringLiteral("frmLegados"), Actos::PoliticaActos()), ui(std::make_unique<Ui::frmLegados>())
{
    ui->setupUi(this);
    RefazComboCodigos(ui->cmbParentesco, QStringLiteral("Paren"));
    LigaComboCodigos(ui->cmbParentesco, QStringLiteral("Paren"));
    liga(ui->dtgLeg, ui->cmdI, ui->cmdA, ui->cmdE, ui->cmdF, nullptr, nullptr, {ui->cmbParentesco, ui->txtMov, ui->txtRaiz, ui->txtObs}, {ui->cmdIrpara});
    connect(ui->cmdIrpara, &QPushButton::clicked, this, &frmLegados::cmdIrpara_Click);
}

frmLegados::~frmLegados() = default;

frmLegados *frmLegados::Abre(const Dono &dono, QWidget *abridor) { return abreJanela<frmLegados>(dono, abridor); }

void frmLegados::donoMudou()
{
    ui->txtNind->setText(QString::number(dono().numero));
    ui->txtNome->setText(dono().nome);
}

QList<LinhaGuardada> frmLegados::leLinhas()
{
    return DadosActos::Legados(dono().numero);
}

QVariant frmLegados::chave(const LinhaGuardada &l) const { return l.value(QStringLiteral("idlegprof")); }

QStringList frmLegados::cabecalhos() const
{
    // These headings, the widths in largurasTwips and the texts in textosLinha match by position;
    // the first column carries the key and has width 0.
    return {QStringLiteral("idleg"), QStringLiteral("Herdeiro"), QStringLiteral("Parentesco")};
}

QList<int> frmLegados::largurasTwips() const { return {0, 1000, -1}; }

QStringList frmLegados::textosLinha(const LinhaGuardada &l) const
{
    const QVariant p = l.value(QStringLiteral("parentesco"));
    QString parentesco;
    if (!p.isNull()) {
        // The asterisk is taken out before the test for empty, so a description made only of
        // asterisks also falls back to the bare code.
        parentesco = DescricaoInfo(QStringLiteral("Paren"), p.toString()).remove(QLatin1Char('*'));
        if (parentesco.isEmpty())
            parentesco = TextoCodigoAvulso(p);   // as the combo shows it
    }
    return {l.value(QStringLiteral("idlegprof")).toString(), l.value(QStringLiteral("nindherd")).toString(), parentesco};
}

void frmLegados::limpaCampos()
{
    ui->txtNindH->clear();
    TiraItensAvulsos(ui->cmbParentesco);
    ui->cmbParentesco->setCurrentIndex(-1);
    ui->txtMov->clear();
    ui->txtRaiz->clear();
    ui->txtObs->clear();
}

void frmLegados::mostraCampos(const LinhaGuardada &l)
{
    const QVariant h = l.value(QStringLiteral("nindherd"));
    ui->txtNindH->setText(h.isNull() ? QString() : h.toString());
    const QVariant p = l.value(QStringLiteral("parentesco"));
    // A null kinship leaves the combo as it stands, so showing it blank depends on limpaCampos
    // having run before.
    if (!p.isNull())
        MostraValorGuardado(ui->cmbParentesco, p);
    ui->txtMov->setPlainText(l.value(QStringLiteral("bensmoveis")).toString());
    ui->txtRaiz->setPlainText(l.value(QStringLiteral("bensraiz")).toString());
    ui->txtObs->setPlainText(l.value(QStringLiteral("obs")).toString());
}

bool frmLegados::valida(Estado) { return true; }

LinhaGuardada frmLegados::camposAEscrever() const
{
    return {{QStringLiteral("nindherd"), TextoOuNulo(ui->txtNindH->text().trimmed())},
            {QStringLiteral("parentesco"), codigo(ui->cmbParentesco)},
            {QStringLiteral("bensmoveis"), TextoOuNulo(ui->txtMov->toPlainText())},
            {QStringLiteral("bensraiz"), TextoOuNulo(ui->txtRaiz->toPlainText())},
            {QStringLiteral("obs"), TextoOuNulo(ui->txtObs->toPlainText())}};
}

// The heir picked during the command, while his box still shows him (a
// refusal may show the stored heir again).
Escolhidos frmLegados::escolhidos() const
{
    Escolhidos e;
    const QVariant h = TextoOuNulo(ui->txtNindH->text().trimmed());
    const auto p = m_escolhidos.constFind(QStringLiteral("nindherd"));
    // The pick counts only while its number equals the one in the box: with 57 picked, a box
    // showing 57 sends the entry, and one showing 12, or nothing, sends none.
    if (p != m_escolhidos.cend() && !h.isNull() && h.toLongLong() == p->numero)
        e.insert(p.key(), *p);
    return e;
}

void frmLegados::estadoMudou()
{
    // Back at rest the pick is dropped, so that it cannot go along with a later command.
    if (estado() == Estado::Repouso)
        m_escolhidos.clear();
}

QVariant frmLegados::insere() { return DadosActos::InsereLegado(dono(), camposAEscrever(), escolhidos()); }

QVariant frmLegados::altera(const LinhaGuardada &mostrada)
{
    DadosActos::AlteraLegado(dono(), mostrada, valoresAEscrever(), escolhidos());
    // The key is not among the columns written, so the row keeps the one it was shown with.
    return mostrada.value(QStringLiteral("idlegprof"));
}

void frmLegados::elimina(const LinhaGuardada &mostrada)
{
    DadosActos::EliminaLegado(dono(), mostrada.value(QStringLiteral("idlegprof")));
}

QWidget *frmLegados::primeiroCampo() const { return ui->cmdIrpara; }

void frmLegados::cmdIrpara_Click()
{
    Trap([&] {
        // An empty box asks with number 0.
        if (estado() != Estado::Repouso)
            Actos::PedeIndividuo(this, Atribuir::Herdeiro, ui->txtNindH->text().trimmed().toLongLong());
    });
}

bool frmLegados::RecebeIndividuo(short destino, qint64 nind, const QString &)
{
    // An answer for another destination, or one that arrives after the command has ended, is
    // refused and changes nothing.
    if (destino != Atribuir::Herdeiro || estado() == Estado::Repouso)
        return false;
    // Box and pick are set together because escolhidos compares one with the other.
    ui->txtNindH->setText(QString::number(nind));
    m_escolhidos.insert(QStringLiteral("nindherd"), Donos::Escolhido(nind));
    return true;
}

void frmLegados::Form_Unload()
{
    Actos::VoltaAoIndividuo({Atribuir::Herdeiro}, dono().numero);
    JanelaRegistos::Form_Unload();
}
