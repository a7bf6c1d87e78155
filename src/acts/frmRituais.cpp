/*
 * Lists the pious bequests of one individual and edits them, on top of JanelaRegistos. The option
 * chosen (missa, oficio or esmola) decides the category of codes that PreencheTipos loads into the
 * type combo, so the kind must be set before a type is shown or picked. Numbers are checked by
 * confereNumero twice, when a box is left and again in valida, before camposAEscrever gathers the
 * columns for DadosActos. Both currency combos hold the same choice, and only the first is read or
 * set from a row.
 */
#include "acts/frmRituais.h"
#include "core/RegistoMostrado.h"
#include "ui_frmRituais.h"
#include "acts/DadosActos.h"
#include "acts/GrelhaActos.h"
#include "acts/RegrasRituais.h"
#include "core/Numeros.h"
#include "records/RegrasRegistos.h"
#include "core/AvisoListas.h"
#include "core/Combos.h"
#include "core/MostraErro.h"
#include "platform/Dialogos.h"
#include "platform/ErroQMB.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>

namespace {
// The order is that of the option buttons: index i here is optLeg_i, and the same text goes to the
// tipolegpio column.
const char *const Tipos[] = {"missa", "oficio", "esmola"};

QString texto(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }
}

std::array<QRadioButton *, 3> frmRituais::optLeg() const { return {ui->optLeg_0, ui->optLeg_1, ui->optLeg_2}; }
std::array<QComboBox *, 2> frmRituais::cmbMoeda() const { return {ui->cmbMoeda_0, ui->cmbMoeda_1}; }

frmRituais::frmRituais() : JanelaRegistos(QStringLiteral("frmRituais"), Actos::PoliticaActos()), ui(std::make_unique<Ui::frmRituais>())
{
    ui->setupUi(this);
    for (QComboBox *c : cmbMoeda()) {
        c->addItems({QStringLiteral("Escudos"), QStringLiteral("Euros"), QStringLiteral("Reis")});
        c->setCurrentIndex(0);
    }
    // The two currencies are one.
    connect(ui->cmbMoeda_0, &QComboBox::currentIndexChanged, ui->cmbMoeda_1, &QComboBox::setCurrentIndex);
    // Connecting both ways does not loop: the signal comes only when the index really changes, so
    // the second combo's answer finds the first already there.
    connect(ui->cmbMoeda_1, &QComboBox::currentIndexChanged, ui->cmbMoeda_0, &QComboBox::setCurrentIndex);
    for (int i = 0; i < 3; ++i)
        connect(optLeg()[size_t(i)], &QRadioButton::clicked, this, [this, i] { Trap([&] { PreencheTipos(i); }); });
    // A change of the codes keeps the type shown.
    connect(&avisoListas(), &AvisoListas::codigosMudaram, this, [this](const QString &cat) {
        // Only the category on show is rebuilt; a change in another one leaves the combo alone.
        if (!m_categoria.isEmpty() && cat == m_categoria)
            RefazComboCodigos(ui->cmbTipo, m_categoria);
    });
    // The signal comes on Enter or when the box loses focus, so a wrong number is met before the
    // confirmation.
    for (QLineEdit *t : {ui->txtQ, ui->txtVU, ui->txtVTotal, ui->txtNP})
        connect(t, &QLineEdit::editingFinished, this, [this, t] {
            // Going to "&Cancelar" abandons the command: nothing to check.
            if (estado() != Estado::Repouso && !focoVaiCancelar())
                Trap([&] { confereNumero(t); });
        });
    QList<QWidget *> campos{ui->fraLeg, ui->cmbTipo, ui->txtVU, ui->cmbMoeda_0, ui->txtQ, ui->txtVTotal, ui->cmbMoeda_1, ui->txtNP, ui->txtDest, ui->txtObs};
    liga(ui->dtgRit, ui->cmdI, ui->cmdA, ui->cmdE, ui->cmdF, nullptr, nullptr, campos, {ui->fraLeg, ui->cmbTipo, ui->cmbMoeda_0, ui->cmbMoeda_1});
}

frmRituais::~frmRituais() = default;

frmRituais *frmRituais::Abre(const Dono &dono, QWidget *abridor) { return abreJanela<frmRituais>(dono, abridor); }

void frmRituais::donoMudou()
{
    ui->txtNind->setText(QString::number(dono().numero));
    ui->txtNome->setText(dono().nome);
}

void frmRituais::PreencheTipos(int indice)
{
    // An index outside 0 to 2 empties the category, which leaves the combo with just its blank
    // item.
    m_categoria = indice >= 0 && indice < 3 ? RegrasRituais::CategoriaDoTipo(QString::fromLatin1(Tipos[indice])) : QString();
    if (indice >= 0 && indice < 3 && !optLeg()[size_t(indice)]->isChecked())
        optLeg()[size_t(indice)]->setChecked(true);
    // Rebuilt even when the kind has no codes: no type of another kind stays.
    ui->cmbTipo->clear();
    ui->cmbTipo->addItem(QStringLiteral("  "));
    if (!m_categoria.isEmpty()) {
        for (const auto &[codigo, descricao] : DadosActos::TiposDeRitual(m_categoria))
            ui->cmbTipo->addItem(descricao, codigo);
    }
    // Adding to an empty combo can select the first item, so the selection is cleared last; the
    // caller then picks a type if there is one.
    ui->cmbTipo->setCurrentIndex(-1);
}

// The unit value and the total share the last maximum, as both are sums of money.
double frmRituais::maximoDe(const QLineEdit *t) const
{
    if (t == ui->txtQ)
        return RegrasRituais::MaximoQuantidade;
    if (t == ui->txtNP)
        return RegrasRituais::MaximoPadres;
    return RegrasRituais::MaximoValor;
}

// Ties each number box to its column, so that checking, restoring and showing a number all use the
// same name. Any box other than the first three counts as the total.
QString frmRituais::colunaDe(const QLineEdit *t) const
{
    if (t == ui->txtQ)
        return QStringLiteral("quantidade");
    if (t == ui->txtVU)
        return QStringLiteral("valorunit");
    if (t == ui->txtNP)
        return QStringLiteral("numpadres");
    return QStringLiteral("valortotal");
}

// Returns true when the box may stay as it is. On a refusal it tells the user, puts the stored
// number back, returns the focus to the box and gives false, which stops valida.
bool frmRituais::confereNumero(QLineEdit *t)
{
    const double maximo = maximoDe(t);
    // A number the user did not touch is the stored one, whatever it is.
    if (!editado(colunaDe(t)) || RegrasRituais::ValorDeNumero(t->text(), maximo))
        return true;
    QString msg = t == ui->txtQ || t == ui->txtNP ? QStringLiteral("Deve inserir um número maior ou igual a 0!")
                                          : QStringLiteral("Deve inserir um valor monetário válido!");
    // Text that reads as a decimal gets the message with the maximum. Other text keeps the general
    // message, and a full stop in it adds the advice about the comma.
    if (Numeros::LeDecimal(t->text()))
        msg = QStringLiteral("O número não pode passar de %1!").arg(qint64(maximo));
    else if (t->text().contains(u'.'))
        msg += QStringLiteral("\r\nUse a vírgula para as casas decimais e não separe os milhares (1500 ou 1,5).");
    plat::MsgInfo(msg);
    // The box gives back what it showed: a refusal never costs the stored number.
    t->setText(Numeros::TextoDe(valorGuardado(colunaDe(t))));
    t->setFocus();
    return false;
}

QList<LinhaGuardada> frmRituais::leLinhas()
{
    return DadosActos::Rituais(dono().numero);
}

QVariant frmRituais::chave(const LinhaGuardada &l) const { return l.value(QStringLiteral("idlegpio")); }

QStringList frmRituais::cabecalhos() const
{
    return {QStringLiteral("idleg"), QStringLiteral("Tipo"), QStringLiteral("Valor Total")};
}

QList<int> frmRituais::largurasTwips() const { return {0, 1000, -1}; }

QStringList frmRituais::textosLinha(const LinhaGuardada &l) const
{
    return {texto(l.value(QStringLiteral("idlegpio"))), texto(l.value(QStringLiteral("tipolegpio"))),
            Numeros::TextoDe(l.value(QStringLiteral("valortotal")))};
}

void frmRituais::limpaCampos()
{
    Actos::DesmarcaOpcoes({ui->optLeg_0, ui->optLeg_1, ui->optLeg_2});
    // Emptied together with the combo: with no category, a later change of codes does not refill a
    // form that shows no kind.
    m_categoria.clear();
    ui->cmbTipo->clear();
    for (QLineEdit *t : {ui->txtVU, ui->txtQ, ui->txtVTotal, ui->txtNP})
        t->clear();
    ui->txtDest->clear();
    ui->txtObs->clear();
}

void frmRituais::mostraCampos(const LinhaGuardada &l)
{
    // Case and spaces are ignored in the comparison, so a stored "Missa " still finds "missa".
    const QString tipo = l.value(QStringLiteral("tipolegpio")).toString().toLower().remove(QLatin1Char(' '));
    // This comes before the type is shown, because PreencheTipos rebuilds the combo and would drop
    // the selection. A kind that matches none of the three leaves the options unmarked and the
    // category as it was.
    for (int i = 0; i < 3; ++i)
        if (tipo == QLatin1String(Tipos[i]))
            PreencheTipos(i);
    const QVariant cod = l.value(QStringLiteral("tipo"));
    if (m_categoria.isEmpty() && !cod.isNull())
        ui->cmbTipo->addItem(QStringLiteral("  "));   // a kind without codes: its type stands in alone
    if (!cod.isNull())
        MostraCodigoGuardado(ui->cmbTipo, cod.toInt());
    // The column comes from colunaDe, so the order of the boxes here does not matter.
    for (QLineEdit *t : {ui->txtQ, ui->txtVU, ui->txtNP, ui->txtVTotal})
        t->setText(Numeros::TextoDe(l.value(colunaDe(t))));
    ui->txtDest->setPlainText(texto(l.value(QStringLiteral("destino"))));
    ui->txtObs->setPlainText(texto(l.value(QStringLiteral("obs"))));
    // The column holds the first letters of the name, as camposAEscrever writes them: "Eu" selects
    // "Euros". The second combo follows through its connection.
    const QString moeda = l.value(QStringLiteral("tipomoeda")).toString();
    for (int i = 0; i < ui->cmbMoeda_0->count(); ++i)
        if (!moeda.isEmpty() && ui->cmbMoeda_0->itemText(i).startsWith(moeda))
            ui->cmbMoeda_0->setCurrentIndex(i);
}

bool frmRituais::valida(Estado comando)
{
    // The minimum of information is asked of an insert only; an alteration goes straight to the
    // checks of each box.
    if (comando == Estado::Inserindo &&
        !RegrasRituais::InsercaoAceite(ui->cmbTipo->currentText(), ui->txtQ->text(), ui->txtVU->text(), ui->txtVTotal->text())) {
        plat::MsgInfo(QStringLiteral("Não inseriu informação necessária para poder confirmar a inserção!"));
        return false;
    }
    // Stops at the first number refused, so the user sees one message and the focus stays on that
    // box.
    for (QLineEdit *t : {ui->txtQ, ui->txtVU, ui->txtVTotal, ui->txtNP})
        if (!confereNumero(t))
            return false;
    // As with the numbers, a text the user did not touch is not measured, so a longer stored one
    // does not block the alteration.
    if (editado(QStringLiteral("destino")) && RegrasRegistos::Caracteres(ui->txtDest->toPlainText()) > 100) {
        plat::MsgInfo(QStringLiteral("O destino leva até 100 caracteres!"));
        ui->txtDest->setFocus();
        return false;
    }
    return true;
}

// Gives the position in Tipos of the option marked, or -1 when none is.
int frmRituais::indiceTipo() const
{
    for (int i = 0; i < 3; ++i)
        if (optLeg()[size_t(i)]->isChecked())
            return i;
    return -1;
}

LinhaGuardada frmRituais::camposAEscrever() const
{
    // A number no box takes stays as typed, for the checks to refuse.
    auto num = [this](QLineEdit *t) {
        const auto v = RegrasRituais::ValorDeNumero(t->text(), maximoDe(t));
        return v ? *v : QVariant(t->text());
    };
    auto txt = [](QPlainTextEdit *t) { return TextoOuNulo(t->toPlainText()); };
    // The blank item that heads the list counts as no type and gives null, just like no selection.
    const QVariant tipo = ui->cmbTipo->currentIndex() >= 0 && !ui->cmbTipo->currentText().trimmed().isEmpty()
                              ? ui->cmbTipo->currentData()
                              : QVariant();
    // A kind none of the options names gives nothing: it stays as stored.
    const int k = indiceTipo();
    // The currency is cut to two letters, which still tell the three apart: "Es", "Eu" and "Re".
    return {{QStringLiteral("tipolegpio"), k >= 0 ? QVariant(QString::fromLatin1(Tipos[k])) : QVariant()},
            {QStringLiteral("tipo"), tipo},
            {QStringLiteral("quantidade"), num(ui->txtQ)},
            {QStringLiteral("valorunit"), num(ui->txtVU)},
            {QStringLiteral("tipomoeda"), ui->cmbMoeda_0->currentText().left(2)},
            {QStringLiteral("destino"), txt(ui->txtDest)},
            {QStringLiteral("numpadres"), num(ui->txtNP)},
            {QStringLiteral("valortotal"), num(ui->txtVTotal)},
            {QStringLiteral("obs"), txt(ui->txtObs)}};
}

QVariant frmRituais::insere()
{
    LinhaGuardada c = camposAEscrever();
    // An insert has no stored kind to fall back on, so with no option marked it is written as
    // "esmola".
    if (c.value(QStringLiteral("tipolegpio")).isNull())
        c[QStringLiteral("tipolegpio")] = QString::fromLatin1(Tipos[2]);
    return DadosActos::InsereRitual(dono(), c);
}

QVariant frmRituais::altera(const LinhaGuardada &mostrada)
{
    // Takes valoresAEscrever, not camposAEscrever as insere does, and passes the row as shown
    // along with it.
    DadosActos::AlteraRitual(dono(), mostrada, valoresAEscrever());
    return mostrada.value(QStringLiteral("idlegpio"));
}

void frmRituais::elimina(const LinhaGuardada &mostrada)
{
    DadosActos::EliminaRitual(dono(), mostrada.value(QStringLiteral("idlegpio")));
}

QWidget *frmRituais::primeiroCampo() const
{
    // An insert starts as a mass.
    if (estado() == Estado::Inserindo) {
        // Marking the option by code does not emit clicked, so the types must be loaded by hand.
        // The method is const and PreencheTipos is not, hence the cast.
        ui->optLeg_0->setChecked(true);
        const_cast<frmRituais *>(this)->PreencheTipos(0);
    }
    return ui->optLeg_0;
}
