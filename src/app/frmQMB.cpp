/*
 * Drives a session from the main window: it opens a BDP named on the command line, routes menu
 * commands to the other windows and controls how a BDP is left. The open connection, CodParoquia,
 * CodPais, the caption and the record menus together form the state shared with frmIni, which
 * turns the menus on again once a parish is confirmed. Commands that replace the BDP or end the
 * session first ask FimSessao, and only then unload windows or show the backup dialog. Most
 * handlers run inside Trap, and several use its result to decide whether to report success.
 */
#include "app/frmQMB.h"
#include "ui_frmQMB.h"
#include "app/DadosQMB.h"
#include "app/FimSessao.h"
#include "app/frmAcerca.h"
#include "core/ActualizaListas.h"
#include "core/Combos.h"
#include "core/FichaIndividual.h"
#include "core/FicheiroBDP.h"
#include "core/EstruturaBDP.h"
#include "core/Globais.h"
#include "core/LigaPlataforma.h"
#include "core/LigacaoBDP.h"
#include "core/MostraErro.h"
#include "platform/ErroQMB.h"
#include "app/SplashForm.h"
#include "app/frmBack.h"
#include "app/frmIni.h"
#include "families/frmFam.h"
#include "individuals/frmInd.h"
#include "places/frmConcelhos.h"
#include "places/frmInfo.h"
#include "places/frmLocalizacao.h"
#include "places/frmPais.h"
#include "places/frmProfissao.h"
#include "records/frmPass.h"
#include "records/frmResid.h"
#include "records/RegrasRegistos.h"
#include "platform/Dialogos.h"
#include "platform/Modos.h"
#include "platform/Pedido.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include "core/Pastas.h"
#include <QMdiArea>
#include <QMenuBar>
#include <QStandardPaths>
#include "platform/Ampulheta.h"
#include <QStatusBar>

namespace {
// Pairs separators with names in menu order and stops at the shorter of the two: surplus
// separators keep their names and surplus names are dropped. In mnuAlim the first separator
// becomes "mnusep2" and the second "mnuSep1", so moving a separator in the form changes which name
// it gets.
void nomeiaSeparadores(QMenu *m, std::initializer_list<const char *> nomes)
{
    auto nome = nomes.begin();
    for (QAction *a : m->actions())
        if (a->isSeparator() && nome != nomes.end())
            a->setObjectName(QString::fromLatin1(*nome++));
}
}

const QString frmQMB::TituloBase = QStringLiteral("QMB - Quembra");
const QString frmQMB::TituloDesenho = QStringLiteral("  QMB - Quembra");

// The result always differs from TituloBase, even for an empty parish. abrirOuCriar depends on
// that difference to tell that a BDP was on show.
QString frmQMB::TituloComBDP(const QString &paroquia)
{
    return QStringLiteral("QMB - Quembra / BDP: ") + paroquia;
}

QString frmQMB::CarimboVersao()
{
    return QStringLiteral(" (31/08/2004 - V. %1.%2.%3)")
        .arg(QMB_VERSION_MAJOR)
        .arg(QMB_VERSION_MINOR)
        .arg(QMB_VERSION_PATCH);
}

frmQMB::frmQMB(const QStringList &argumentos) : Janela(QStringLiteral("frmQMB")), ui(std::make_unique<Ui::frmQMB>())
{
    // The arguments are joined back into one path, so an unquoted name with single spaces
    // survives: "Santa" and "Maria.qmb" become "Santa Maria.qmb". It follows that the whole
    // command line names one BDP; there is no room for options or a second file.
    m_linhaComandos = argumentos.join(u' ');
    ui->setupUi(this);
    setCaption(TituloDesenho);
    // A menu's own item answers to the menu's name, and the separators keep
    // theirs, for whoever looks them up by name.
    for (QMenu *m : {ui->mnuAlim, ui->mnuOutras, ui->mnuManut, ui->mnuLocais, ui->mnuIns, ui->mnuActual, ui->mnuRel, ui->mnuAjuda})
        m->menuAction()->setObjectName(m->objectName());
    nomeiaSeparadores(ui->mnuAlim, {"mnusep2", "mnuSep1"});
    nomeiaSeparadores(ui->mnuManut, {"mnuSep"});

    connect(ui->mnuAbrir, &QAction::triggered, this, [this] { mnuAbrir_Click(); });
    connect(ui->MnuNova, &QAction::triggered, this, [this] { MnuNova_Click(); });
    connect(ui->mnuEditInd, &QAction::triggered, this, [this] { mnuEditInd_Click(); });
    connect(ui->mnuEditFam, &QAction::triggered, this, [this] { mnuEditFam_Click(); });
    connect(ui->mnuPass, &QAction::triggered, this, [this] { mnuPass_Click(); });
    connect(ui->mnuLocPar, &QAction::triggered, this, [this] { mnuLocPar_Click(); });
    connect(ui->mnuConcelhos, &QAction::triggered, this, [this] { mnuConcelhos_Click(); });
    connect(ui->mnuPaises, &QAction::triggered, this, [this] { mnuPaises_Click(); });
    connect(ui->mnuCInfo, &QAction::triggered, this, [this] { mnuCInfo_Click(); });
    connect(ui->mnuCProf, &QAction::triggered, this, [this] { mnuCProf_Click(); });
    connect(ui->mnuBack, &QAction::triggered, this, [this] { mnuBack_Click(); });
    connect(ui->mnuComo, &QAction::triggered, this, [this] { mnuComo_Click(); });
    connect(ui->mnuTut, &QAction::triggered, this, [this] { mnuTut_Click(); });
    connect(ui->mnupais, &QAction::triggered, this, [this] { mnupais_Click(); });
    connect(ui->mnuProf, &QAction::triggered, this, [this] { mnuProf_Click(); });
    connect(ui->mnuCategorias, &QAction::triggered, this, [this] { mnuCategorias_Click(); });
    // The item's state is worked out each time the menu is about to show, because the individual
    // window changes without telling this one.
    connect(ui->mnuRel, &QMenu::aboutToShow, this, [this] { ui->mnuRelInd->setEnabled(fichaIndividualDisponivel()); });
    connect(ui->mnuRelInd, &QAction::triggered, this, [this] { mnuRelInd_Click(); });
    connect(ui->mnuAcerca, &QAction::triggered, this, [this] { mnuAcerca_Click(); });
    connect(ui->mnuSair, &QAction::triggered, this, [this] { mnuSair_Click(); });

    Janelas::setAreaMdi(ui->mdiArea);
}

frmQMB::~frmQMB() = default;

// Only switches the items; it does not look at the connection. Callers must turn them on only
// after the parish is known, as Form_Load and frmIni's OK do.
void frmQMB::setMenusRegisto(bool activos)
{
    ui->mnuManut->menuAction()->setEnabled(activos);
    ui->mnuEditFam->setEnabled(activos);
    ui->mnuEditInd->setEnabled(activos);
}

bool frmQMB::menusRegistoActivos() const
{
    // One disabled item is enough to give false, so a partial state counts as off.
    return ui->mnuManut->menuAction()->isEnabled() && ui->mnuEditFam->isEnabled() && ui->mnuEditInd->isEnabled();
}

void frmQMB::Form_Load()
{
    ui->SB->showMessage(QStringLiteral("QMB - Quembra: base de dados paroquial") + CarimboVersao());
    CodParoquia.clear();
    if (m_linhaComandos.isEmpty()) {
        setMenusRegisto(false);
        return;
    }
    // A BDP named on the command line. The record menus go on only when its
    // parish could be read: no menu works on a BDP that is not open.
    setMenusRegisto(false);
    // The joined command line is used as the file name. When it does not open, the window stays up
    // with the record menus off, and a BDP can still be chosen from the menu.
    const bool aberta = AbreBDP(m_linhaComandos);
    if (!aberta)
        return;
    try {
        // The argument says whether infopar has a pais column, so the column is looked for before
        // the row is read. Without it, comPais guards CodPais below, which then keeps its value;
        // with it, a Null country becomes "PT".
        const auto par = DadosQMB::LeInfoPar(ExisteCampo(QStringLiteral("infopar"), QStringLiteral("pais"), cnBDP()));
        if (!par)
            throw ErroQMB(ErroQMB::NaoEBDP, QStringLiteral("A BDP não identifica a sua paróquia (tabela infopar vazia)."));
        if (par->comPais)
            CodPais = par->pais.isNull() ? QStringLiteral("PT") : par->pais.toString();
        // Checked before CodParoquia and the caption are set, so a row with a Null code or name
        // never puts a half-identified parish on show.
        if (par->cod.isNull() || par->nome.isNull())
            throw ErroQMB(ErroQMB::ValorInvalido, QStringLiteral("Utilização inválida de Null"));
        CodParoquia = par->cod.toString();
        setCaption(TituloComBDP(par->nome.toString()));
        setMenusRegisto(true);
        Janelas::carregar<frmFam>()->Mostrar();
    } catch (...) {
        // A failure up to this check leaves the record menus off. One raised while loading the
        // family window comes after they were switched on, and leaves them on.
        MostraErro(std::current_exception());
    }
}

void frmQMB::Form_Unload()
{
    cnBDP().fechar();
}

void frmQMB::closeEvent(QCloseEvent *e)
{
    FimSessao::Esquece();
    // A window already being unloaded is not questioned again. Otherwise a refusal ignores the
    // event, which keeps the window and the session as they were.
    if (!aDescarregar() && !FimSessao::PodeSair()) {
        e->ignore();
        return;
    }
    Janela::closeEvent(e);
    // Asks the event loop to end, so that main gets past exec and releases the window and the
    // connection.
    QCoreApplication::quit();
}

// Common path of the open and create commands; modo is "a" or "c" as frmIni takes it. With no BDP
// open it goes straight to frmIni. Otherwise both questions must be passed before anything is
// closed, so a refusal leaves windows, parish code and menus untouched.
void frmQMB::abrirOuCriar(const QString &modo)
{
    Trap([&] {
        if (!cnBDP().aberta()) {
            CodParoquia.clear();
            frmIni::Abre(modo);
            return;
        }
        if (!plat::PerguntaSimNao(QStringLiteral("Deseja fechar a BDP em tratamento?")))
            return;
        FimSessao::Esquece();
        if (!FimSessao::PodeTerminar(QStringLiteral("Deseja fechar a BDP?")))
            return;
        // A backup dialog left waiting (for the exit, say) gives way: the
        // command chosen last is the one done.
        frmBack::Desiste();
        // The main window is spared by its own object name; every other window goes, since their
        // records belong to the BDP being left.
        Janelas::descarregarTodasExcepto(objectName());
        CodParoquia.clear();
        // The caption decides whether the backup dialog comes first, so the reset to TituloBase
        // must stay below this test; moved above it, the dialog would be skipped. frmBack receives
        // modo too, as the command that brought it up.
        if (caption() != TituloBase) {
            frmBack *b = Janelas::carregar<frmBack>();
            b->Mostrar();
            b->DefineModo(QStringLiteral("a"), modo);
        } else {
            frmIni::Abre(modo);
        }
        // Reached by both branches: the BDP being left is no longer on show, whichever dialog is
        // up. The menus return when frmIni's OK writes a parish.
        setMenusRegisto(false);
        setCaption(TituloBase);
    });
}

void frmQMB::mnuAbrir_Click() { abrirOuCriar(QStringLiteral("a")); }
void frmQMB::MnuNova_Click() { abrirOuCriar(QStringLiteral("c")); }

void frmQMB::mnuEditInd_Click()
{
    Trap([&] {
        // A window waiting for an individual keeps the individual window.
        if (!Atribuir::Livre(this))
            return;
        // An individual window that waits for a place keeps its record.
        if (frmInd *ind = Janelas::obter<frmInd>(); ind && Pedido::RecusaSeEspera(ind))
            return;
        // The family window is loaded even though the individual one was asked for, because
        // FrmIndLoaded below is called on it.
        frmFam *fam = Janelas::carregar<frmFam>();
        // An individual window in the middle of a command or a pick only
        // comes to the front.
        if (frmInd *ind = Janelas::obter<frmInd>(); ind && ind->Ocupada()) {
            ind->setActiva(true);
            Pedido::ATerminar(ind)->Traz();
            return;
        }
        fam->FrmIndLoaded();
        // Looked up again after FrmIndLoaded, as the earlier lookups lived only inside their
        // tests. There may still be no window, and then nothing more is done.
        frmInd *ind = Janelas::obter<frmInd>();
        if (!ind)
            return;
        ind->ListaNoInicio();
        // Opened from the menu, the individual window picks for nobody.
        Atribuir::Termina(false);
    });
}

void frmQMB::mnuEditFam_Click()
{
    Trap([&] {
        // Loaded before the test because the test is about this very window. A refusal returns
        // before its origin or record is touched.
        frmFam *fam = Janelas::carregar<frmFam>();
        // A family window that waits for a pick keeps its record: the user
        // finishes the pick first. A plain hold of the individual window is
        // given up.
        if (Pedido::RecusaSeEspera(fam))
            return;
        Pedido::Larga(fam);
        fam->DefineOrigem(0);
        fam->Mostrar();
        fam->ListaNoInicio();
        fam->setActiva(true);
    });
}

void frmQMB::mnuPass_Click()
{
    Trap([&] { AbrePassaportes(); });
}

void frmQMB::mnuLocPar_Click()
{
    Trap([&] {
        // No receiver is passed: opened from the menu, the place picker has nobody to answer,
        // unlike frmIni, which passes itself and gets the parish through RecebeLocal.
        PedidoLocal::Abre(nullptr, PedidoLocal::Menu);
    });
}

// The list editors open beside the main window, which stays enabled; an
// editor already open is brought forward.
template <class T> static void mostraEditor() { Janelas::AbreDoMenu(Janelas::carregar<T>()); }

void frmQMB::mnuConcelhos_Click() { Trap([] { mostraEditor<frmConcelhos>(); }); }
void frmQMB::mnuPaises_Click() { Trap([] { mostraEditor<frmPais>(); }); }
void frmQMB::mnuCInfo_Click() { Trap([] { mostraEditor<frmInfo>(); }); }
void frmQMB::mnuCProf_Click() { Trap([] { mostraEditor<frmProfissao>(); }); }

void frmQMB::mnuBack_Click()
{
    Trap([&] {
        frmBack *b = Janelas::carregar<frmBack>();
        Janelas::AbreDoMenu(b);
        // Mode "b" marks the backup asked for from the menu; "a" is used when changing BDP and "f"
        // on leaving. In all three cases the window is shown before its mode is set.
        b->DefineModo(QStringLiteral("b"));
    });
}

void frmQMB::mnuComo_Click()
{
    AbreFicheiro(QDir(PastaPrograma()).filePath(QStringLiteral("mnlQMB.pdf")));
}

void frmQMB::mnuTut_Click()
{
    AbreFicheiro(QDir(PastaPrograma()).filePath(QStringLiteral("tutQMB.pdf")));
}

// Updates the place tables from the data files; mnuPaises_Click, despite the similar name, opens
// the country editor.
void frmQMB::mnupais_Click()
{
    if (!plat::PerguntaSimNao(QStringLiteral(
            "Deseja actualizar a lista de locais?\n\nOs locais que vêm com o programa são actualizados pelos "
            "ficheiros de dados, e os que estes trazem de novo são acrescentados. Os locais que acrescentou ou "
            "alterou nos editores de locais, as marcas da lista de trabalho e os locais que os ficheiros já não "
            "têm mantêm-se como estão.")))
        return;
    int deixados = 0;
    // A failed update returns here, so the success message below cannot follow an error.
    if (!Trap([&] { deixados = ActualizaLocais(PastaDados()); }))
        return;
    QString texto = QStringLiteral("A actualização de locais foi concluída com êxito!");
    // The count covers places left out for their own name and those left out with their parent: a
    // new parish with a repeated name and two new places under it give 3.
    if (deixados > 0)
        texto += QStringLiteral("\n\n%1 local(is) dos ficheiros de dados não foi/foram acrescentado(s), porque a BDP "
                                "já tem um local com o mesmo nome no mesmo local acima (ou o local acima ficou de fora).")
                     .arg(deixados);
    plat::MsgBox(texto, plat::Botoes::Ok, plat::Icone::Nenhum, QStringLiteral("QMB"));
}

void frmQMB::mnuProf_Click()
{
    if (!plat::PerguntaSimNao(QStringLiteral("Deseja actualizar a lista de profissões?")))
        return;
    int deixadas = 0;
    // With nothing left out the update ends silently, unlike that of places, which confirms
    // success each time.
    if (Trap([&] { deixadas = ActualizaProfissoes(PastaDados()); }) && deixadas > 0)
        plat::MsgInfo(QStringLiteral("A lista de profissões foi actualizada. %1 profissão(ões) do ficheiro de dados "
                                     "não foi/foram acrescentada(s), porque a BDP já tem uma profissão com o mesmo nome.")
                          .arg(deixadas));
}

// Runs at once, without the question the other two updates ask, and speaks only when some code was
// left out.
void frmQMB::mnuCategorias_Click()
{
    int deixados = 0;
    if (Trap([&] { deixados = ActualizaInfoComplementar(PastaDados()); }) && deixados > 0)
        plat::MsgInfo(QStringLiteral("As listas de códigos foram actualizadas. %1 código(s) do ficheiro de dados não "
                                     "foi/foram acrescentado(s), porque a sua categoria já tem um código com a mesma "
                                     "descrição.")
                          .arg(deixados));
}

bool frmQMB::fichaIndividualDisponivel() const
{
    const frmInd *ind = Janelas::obter<frmInd>();
    // The number must be above zero: an insert not yet confirmed has none stored, and no sheet can
    // be made from it.
    return ind && ind->visivel() && ind->nindMostrado() > 0;
}

void frmQMB::mnuRelInd_Click()
{
    Trap([&] {
        // Repeated here because the menu's check dates from when it was shown, and the handler is
        // public and can be called without the menu.
        if (!fichaIndividualDisponivel())
            return;
        // Taken before the dialogs, so the sheet is for the individual on show when the command
        // was given.
        const qint64 nind = Janelas::obter<frmInd>()->nindMostrado();
        QString pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (pasta.isEmpty())
            pasta = QDir::homePath();
        const QString destino = plat::DialogoGuardar(
            {TituloQMB, QStringLiteral("Ficha Individual (*.odt)|*.odt"), pasta, QStringLiteral("resultfichInd.odt")});
        if (destino.isEmpty())
            return;
        // A BDP is refused before the question, not after "Sim".
        VerificaDestinoDocumento(destino);
        if (QFileInfo::exists(destino)
            && !plat::PerguntaSimNao(QStringLiteral("O ficheiro %1 já existe. Deseja substituí-lo?")
                                         .arg(QDir::toNativeSeparators(destino))))
            return;
        {
            // The inner block ends the life of this object before the message box appears. If
            // writing throws, both the message and the opening of the document are skipped.
            Ampulheta a;
            EscreveFichaIndividual(CaminhoModeloFicha(), nind, destino);
        }
        plat::MsgBox(QStringLiteral("Ficha Individual concluída."), plat::Botoes::Ok, plat::Icone::Nenhum,
                     QStringLiteral("QMB"));
        AbreFicheiro(destino);
    });
}

void frmQMB::mnuAcerca_Click()
{
    Trap([&] {
        Janelas::AbreDoMenu(Janelas::carregar<frmAcerca>());
    });
}

void frmQMB::mnuSair_Click()
{
    if (plat::MsgBox(QStringLiteral("Deseja realmente fechar a sessão de trabalho?"), plat::Botoes::SimNao,
                     plat::Icone::Nenhum) != plat::Resposta::Sim)
        return;
    // A window that inserts or alters holds typed values that are not in
    // the BDP: the user is asked before they are lost.
    FimSessao::Esquece();
    if (!FimSessao::PodeSair())
        return;
    // With a BDP open the exit passes through the backup dialog in mode "f". The return stands
    // outside Trap, so a dialog that fails to load does not end the program either.
    if (cnBDP().aberta()) {
        Trap([&] {
            frmBack *b = Janelas::carregar<frmBack>();
            b->Mostrar();
            b->DefineModo(QStringLiteral("f"));
        });
        return;
    }
    plat::TerminarPrograma();
}

void frmQMB::AbrePassaportes()
{
    // The rule looks at the window loaded last: the individual window on
    // show, or the residences of an individual (whose place is offered as a
    // destination).
    Janela *u = Janelas::ultima();
    if (!u)
        return;
    // The decision rests on caption, visibility and activity, not on type; the casts below
    // therefore confirm the class and do nothing when it does not match.
    switch (RegrasRegistos::DecidePassaportes(u->caption(), u->visivel(), u->activa())) {
    case RegrasRegistos::AccaoPassaportes::Nada:
        return;
    case RegrasRegistos::AccaoPassaportes::Abre: {
        auto *ind = qobject_cast<frmInd *>(u);
        if (!ind)
            return;
        // The individual shown as stored, never the number proposed to an
        // insert (it names nobody until confirmed).
        if (ind->nindMostrado() <= 0) {
            // The explanation is given only in this mode; in any other, a window with no stored
            // individual makes the command do nothing.
            if (ind->modo() == Modos::Edi)
                plat::MsgInfo(QStringLiteral("A ficha de indivíduo está a inserir um indivíduo que ainda não está "
                                             "gravado na BDP: confirme-o (ou cancele) antes de abrir os passaportes."));
            return;
        }
        frmPass::Abre(Dono{ind->nindMostrado(), QStringLiteral("i"), ind->nomeMostrado()}, ind);
        return;
    }
    case RegrasRegistos::AccaoPassaportes::AbreComResidencia: {
        auto *resid = qobject_cast<frmResid *>(u);
        if (!resid)
            return;
        // Read before the passport window opens, then added as a destination only if that window
        // was obtained and the place is not empty.
        const QString local = resid->localMostrado();
        frmPass *pass = frmPass::Abre(resid->dono(), resid);
        if (pass && !local.isEmpty())
            pass->JuntaDestino(local);
        return;
    }
    }
}
