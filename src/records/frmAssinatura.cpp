/*
 * Shows one owner's signatures in a grid with boxes for the fields, and reads, adds, alters and
 * deletes them through DadosAssinatura. The base class JanelaRegistos gets the widgets from the
 * constructor, and the overrides here give it rows, keys, checks and writes. A stored row reaches
 * the boxes through mostraCampos; on the way back valida must accept the boxes before insere or
 * altera uses them. The age is checked twice with the same function, when the focus leaves its box
 * and again in valida. The path of the document can be picked and opened with two extra buttons.
 */
#include "records/frmAssinatura.h"
#include "core/RegistoMostrado.h"
#include "ui_frmAssinatura.h"
#include "records/DadosAssinatura.h"
#include "records/RegrasRegistos.h"
#include "core/Combos.h"
#include "core/Datas.h"
#include "core/MostraErro.h"
#include "core/Numeros.h"
#include "platform/Dialogos.h"
#include "platform/MaskEdBox.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTimer>

namespace {

const QString MsgIdade = QStringLiteral("Deve inserir uma idade válida!");

// Handed to the base constructor before `ui` exists, so nothing here may depend on a widget.
PoliticaRegistos politica()
{
    PoliticaRegistos p;
    p.inicial = PoliticaRegistos::Mostra::Primeira;
    p.aposInsercao = PoliticaRegistos::Mostra::Chave;
    p.aposCancelarInsercao = PoliticaRegistos::Mostra::Anterior;
    p.aposAlteracao = PoliticaRegistos::Mostra::MesmaLinha;
    p.perguntaEliminar = QStringLiteral(" Tem a certeza que deseja eliminar este registo?");
    p.moveParaCanto = true;
    return p;
}

}

frmAssinatura::frmAssinatura()
    : JanelaRegistos(QStringLiteral("frmAssinatura"), politica()), ui(std::make_unique<Ui::frmAssinatura>())
{
    ui->setupUi(this);
    // Must follow setupUi, which creates the widgets these pointers name.
    liga(ui->dtgAssinat, ui->cmdIns, ui->cmdAlt, ui->cmdElim, ui->cmdSair, ui->mskData, ui->chkDF,
         {ui->txtAssina, ui->txtNivel, ui->txtFuncao, ui->txtIdade, ui->txtLocAss, ui->txtFonte, ui->txtObs}, {ui->cmdLocalizar});
    // Sends the events of the age box through eventFilter, which runs the age check when the focus
    // leaves.
    ui->txtIdade->installEventFilter(this);
    connect(ui->cmdLocalizar, &QPushButton::clicked, this, &frmAssinatura::cmdLocalizar_Click);
    connect(ui->cmdV, &QPushButton::clicked, this, &frmAssinatura::cmdV_Click);
}

// Defined here, where Ui::frmAssinatura is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
frmAssinatura::~frmAssinatura() = default;

frmAssinatura *frmAssinatura::Abre(const Dono &dono, QWidget *abridor) { return abreJanela<frmAssinatura>(dono, abridor); }

void frmAssinatura::donoMudou()
{
    ui->txtNind->setText(QString::number(dono().numero));
    ui->txtNome->setText(dono().nome);
}

QList<LinhaGuardada> frmAssinatura::leLinhas() { return DadosAssinatura::Assinaturas(dono().numero); }

QVariant frmAssinatura::chave(const LinhaGuardada &l) const { return l.value(QStringLiteral("idassinatura")); }

// cabecalhos, largurasTwips and textosLinha describe the same three columns in the same order, so
// a column added to one must be added to the others. The id column has width 0.
QStringList frmAssinatura::cabecalhos() const
{
    return {QStringLiteral("IdAss"), QStringLiteral("Data de Referência"), QStringLiteral("Nível")};
}

QList<int> frmAssinatura::largurasTwips() const { return {0, 1600, -1}; }

QStringList frmAssinatura::textosLinha(const LinhaGuardada &l) const
{
    return {l.value(QStringLiteral("idassinatura")).toString(), Datas::Resumo(l.value(QStringLiteral("dataref"))),
            l.value(QStringLiteral("nivelassinatura")).toString()};
}

void frmAssinatura::limpaCampos()
{
    ui->mskData->limpa();
    ui->chkDF->setChecked(true);   // unlike its siblings, a cleared signature is "exact"
    for (QLineEdit *t : {ui->txtAssina, ui->txtNivel, ui->txtFuncao, ui->txtIdade, ui->txtLocAss, ui->txtFonte})
        t->clear();
    ui->txtObs->clear();
}

// The two blanks that camposAEscrever gives for an emptied text come back through TextoMostrado as
// an empty box, so the user never has to delete them before typing.
void frmAssinatura::mostraCampos(const LinhaGuardada &l)
{
    ui->mskData->setText(Datas::IsoParaMascara(l.value(QStringLiteral("dataref"))));
    ui->chkDF->setChecked(SimGuardado(l.value(QStringLiteral("datafixa"))));
    ui->txtFonte->setText(RegrasRegistos::TextoMostrado(l.value(QStringLiteral("fonte"))));
    ui->txtFuncao->setText(RegrasRegistos::TextoMostrado(l.value(QStringLiteral("funcao"))));
    ui->txtNivel->setText(RegrasRegistos::TextoMostrado(l.value(QStringLiteral("nivelassinatura"))));
    ui->txtAssina->setText(RegrasRegistos::TextoMostrado(l.value(QStringLiteral("assina"))));
    ui->txtObs->setPlainText(RegrasRegistos::TextoMostrado(l.value(QStringLiteral("obs"))));
    ui->txtIdade->setText(Numeros::TextoDe(l.value(QStringLiteral("idade"))));
    ui->txtLocAss->setText(RegrasRegistos::TextoMostrado(l.value(QStringLiteral("assinatura"))));
}

void frmAssinatura::estadoMudou()
{
    // At rest the view button follows the path shown; a command turns it
    // off until a file is picked.
    ui->cmdV->setEnabled(estado() == Estado::Repouso && !ui->txtLocAss->text().trimmed().isEmpty());
}

// Shared by aoSairIdade and valida; it tells the user and restores the box, while each caller
// decides how the focus returns. A blank age passes, because the optional then holds a null value
// and still tests true.
bool frmAssinatura::idadeValida()
{
    // An age the user did not touch is the stored one, whatever it is.
    if (!editado(QStringLiteral("idade")) || RegrasRegistos::LeIdadeAssinatura(ui->txtIdade->text()))
        return true;
    plat::MsgInfo(MsgIdade);
    // The box gives back what it showed: a refusal never costs the stored age.
    ui->txtIdade->setText(Numeros::TextoDe(valorGuardado(QStringLiteral("idade"))));
    return false;
}

void frmAssinatura::aoSairIdade()
{
    Trap([&] {
        // The focus is given back by a zero-delay timer, after the current focus change has ended;
        // set during FocusOut, it would be lost to the widget about to receive it. The timer is
        // tied to the box, so nothing runs if the box is destroyed first.
        if (!idadeValida())
            QTimer::singleShot(0, ui->txtIdade, [t = ui->txtIdade] { t->setFocus(); });
    });
}

bool frmAssinatura::eventFilter(QObject *o, QEvent *e)
{
    // At rest the box only shows a stored age, so the check is limited to a command in progress.
    if (o == ui->txtIdade && e->type() == QEvent::FocusOut && estado() != Estado::Repouso) {
        const auto r = static_cast<QFocusEvent *>(e)->reason();
        // Going to another application window or opening a popup does not count as leaving the
        // box, and a bad age must not hold back a user who is on the way to cancel.
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && !focoVaiCancelar())
            aoSairIdade();
        // False lets the box handle its own FocusOut as well; the base filter is not called for
        // this event.
        return false;
    }
    return JanelaRegistos::eventFilter(o, e);
}

// The date comes before the age, so with both wrong only the date is reported and gets the focus.
bool frmAssinatura::valida(Estado comando)
{
    if (Datas::Vazia(ui->mskData->Text())) {
        plat::MsgInfo(comando == Estado::Inserindo ? RegrasRegistos::MsgSemData
                                                   : QStringLiteral("Deve Adicionar uma data de referência!"));
        ui->mskData->limpa();
        ui->mskData->setFocus();
        return false;
    }
    // The message has been shown by then; only the focus is left to set, and directly, since no
    // focus change is under way here.
    if (!idadeValida()) {
        ui->txtIdade->setFocus();
        return false;
    }
    return true;
}

QVariant frmAssinatura::insere()
{
    DadosAssinatura::Assinatura a;
    a.dataref = Datas::MascaraParaIso(ui->mskData->Text());
    a.datafixa = ui->chkDF->isChecked();
    // Needs an age the reader accepts, as the optional is read without a test. A blank one gives
    // Null.
    a.idade = *RegrasRegistos::LeIdadeAssinatura(ui->txtIdade->text());
    a.nivelassinatura = TextoOuNulo(ui->txtNivel->text());
    a.assina = TextoOuNulo(ui->txtAssina->text());
    a.fonte = TextoOuNulo(ui->txtFonte->text());
    a.funcao = TextoOuNulo(ui->txtFuncao->text());
    a.assinatura = TextoOuNulo(ui->txtLocAss->text());
    a.obs = TextoOuNulo(ui->txtObs->toPlainText());
    return DadosAssinatura::Insere(dono(), a);
}

LinhaGuardada frmAssinatura::camposAEscrever() const
{
    using RegrasRegistos::TextoOuDoisBrancos;
    // An emptied age is no age (Null), never 0; one no box could take
    // stays as typed, for the checks to refuse.
    const auto idade = RegrasRegistos::LeIdadeAssinatura(ui->txtIdade->text());
    // The names must match those altera looks up below and those of the stored rows. The tick goes
    // out as 1 or 0, and altera turns it back into a bool with SimGuardado.
    return {{QStringLiteral("dataref"), Datas::MascaraParaIso(ui->mskData->Text())},
            {QStringLiteral("datafixa"), ui->chkDF->isChecked() ? 1 : 0},
            {QStringLiteral("idade"), idade ? *idade : QVariant(ui->txtIdade->text())},
            {QStringLiteral("nivelassinatura"), TextoOuDoisBrancos(ui->txtNivel->text())},
            {QStringLiteral("assina"), TextoOuDoisBrancos(ui->txtAssina->text())},
            {QStringLiteral("fonte"), TextoOuDoisBrancos(ui->txtFonte->text())},
            {QStringLiteral("funcao"), TextoOuDoisBrancos(ui->txtFuncao->text())},
            {QStringLiteral("assinatura"), TextoOuDoisBrancos(ui->txtLocAss->text())},
            {QStringLiteral("obs"), TextoOuDoisBrancos(ui->txtObs->toPlainText())}};
}

QVariant frmAssinatura::altera(const LinhaGuardada &mostrada)
{
    // Uses valoresAEscrever and not the boxes directly, so that a value the user did not edit can
    // go back as it was stored.
    const LinhaGuardada c = valoresAEscrever();
    auto v = [&c](const char *coluna) { return c.value(QString::fromLatin1(coluna)); };
    DadosAssinatura::Assinatura a;
    a.dataref = v("dataref");
    a.datafixa = SimGuardado(v("datafixa"));
    a.idade = v("idade");
    a.nivelassinatura = v("nivelassinatura");
    a.assina = v("assina");
    a.fonte = v("fonte");
    a.funcao = v("funcao");
    a.assinatura = v("assinatura");
    a.obs = v("obs");
    DadosAssinatura::Altera(dono(), mostrada, a);
    // The id is not among the fields written, so the altered row keeps its key.
    return mostrada.value(QStringLiteral("idassinatura"));
}

void frmAssinatura::elimina(const LinhaGuardada &mostrada) { DadosAssinatura::Elimina(dono(), mostrada); }

void frmAssinatura::cmdLocalizar_Click()
{
    Trap([&] {
        const QString f = plat::DialogoAbrir(plat::PedidoFicheiro{});
        if (f.isEmpty())
            return;   // cancelled: nothing changes
        // The box would cut a longer path, and "ver" would open another file.
        if (RegrasRegistos::Caracteres(f) > RegrasRegistos::MaximoCaminho) {
            // A path of 255 characters is taken and one of 256 refused; the box then keeps what it
            // had.
            plat::MsgInfo(RegrasRegistos::MsgCaminhoLongo);
            return;
        }
        ui->txtLocAss->setText(f);
        // estadoMudou turned the button off when the command began, so the picked file has to turn
        // it on here to be viewable before it is confirmed.
        ui->cmdV->setEnabled(true);
    });
}

void frmAssinatura::cmdV_Click()
{
    // AbreFicheiro reports its own failures; nothing else is said here.
    try {
        // At rest the stored path, which a box of 255 may show cut.
        const LinhaGuardada *l = linhaMostrada();
        // During a command the box holds the path being worked on, perhaps not stored yet, so that
        // one is opened. The same goes when no row is shown.
        AbreFicheiro(estado() == Estado::Repouso && l ? l->value(QStringLiteral("assinatura")).toString().trimmed()
                                                      : ui->txtLocAss->text().trimmed());
    } catch (...) {
    }
}
