/*
 * Runs the place picker: each choice in a level box empties the boxes below it and loads the next
 * one from the chosen code. User clicks arrive through the cmb slots, while code-driven choices go
 * through escolhe, which silences the signal and calls the same behaviour directly. The boxes are
 * the only record of the choice until DeterminaLocal turns the deepest one chosen into m_nome,
 * m_tipo and m_codigo. Guardar and Atribuir both call it before they use those fields. Levels must
 * be chosen from the top down, since a box holds only the children of the choice above it.
 */
#include "places/frmLocalizacao.h"
#include "places/PedidoLocal.h"
#include "ui_frmLocalizacao.h"
#include "platform/ErroQMB.h"
#include "core/Globais.h"
#include "core/Locais.h"
#include "core/MostraErro.h"
#include "core/TextoSql.h"
#include "core/AvisoListas.h"
#include "places/frmLugares.h"
#include "places/frmPesq.h"
#include "places/frmSitios.h"
#include "places/frmZona.h"
#include "platform/Dialogos.h"
#include "platform/Twips.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>

using namespace ModeloLocais;

namespace {

// A level counts as chosen when its combo shows an item that is not blank.
bool escolhido(const QComboBox *c)
{
    // The blank first item holds two spaces, so its index 0 passes the first test and only the
    // trimmed text tells it from a real place.
    return c->currentIndex() >= 0 && !c->currentText().trimmed().isEmpty();
}

void esvazia(QComboBox *c)
{
    // Without the blocker, clearing would fire currentIndexChanged and run the selection behaviour
    // of a box that is only being reset.
    const QSignalBlocker b(c);
    c->clear();
    c->setEnabled(false);
}

}

frmLocalizacao::frmLocalizacao()
    : Janela(QStringLiteral("frmLocalizacao")), ui(std::make_unique<Ui::frmLocalizacao>())
{
    ui->setupUi(this);
    // The window is left through Atribuir or Sair, which call Descarregar themselves.
    setRecusaFecho(true);

    ui->cmdLoc->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // The lists open wider than the boxes, for the longest names.
    for (QComboBox *c : {ui->cmbPais, ui->cmbZona, ui->cmbDistrito, ui->cmbConcelho, ui->cmbParoquia, ui->cmbLugar, ui->cmbS})
        c->view()->setMinimumWidth(TwipsParaPixeis(4500));

    connect(ui->cmbPais, &QComboBox::currentIndexChanged, this, &frmLocalizacao::cmbPais_Click);
    connect(ui->cmbZona, &QComboBox::currentIndexChanged, this, &frmLocalizacao::cmbZona_Click);
    connect(ui->cmbDistrito, &QComboBox::currentIndexChanged, this, &frmLocalizacao::cmbDistrito_Click);
    connect(ui->cmbConcelho, &QComboBox::currentIndexChanged, this, &frmLocalizacao::cmbConcelho_Click);
    connect(ui->cmbParoquia, &QComboBox::currentIndexChanged, this, &frmLocalizacao::cmbParoquia_Click);
    connect(ui->cmbLugar, &QComboBox::currentIndexChanged, this, &frmLocalizacao::cmbLugar_Click);
    connect(ui->cmbS, &QComboBox::currentIndexChanged, this, &frmLocalizacao::cmbS_Click);
    connect(ui->cmdGuardar, &QPushButton::clicked, this, &frmLocalizacao::cmdGuardar_Click);
    connect(ui->cmdRem, &QPushButton::clicked, this, &frmLocalizacao::cmdRem_Click);
    connect(ui->cmdAtribuir, &QPushButton::clicked, this, &frmLocalizacao::cmdAtribuir_Click);
    connect(ui->cmdSair, &QPushButton::clicked, this, &frmLocalizacao::cmdSair_Click);
    connect(ui->cmdZ, &QPushButton::clicked, this, &frmLocalizacao::cmdZ_Click);
    connect(ui->cmdLug, &QPushButton::clicked, this, &frmLocalizacao::cmdLug_Click);
    connect(ui->cmdSit, &QPushButton::clicked, this, &frmLocalizacao::cmdSit_Click);
    connect(ui->cmdLoc, &QPushButton::clicked, this, &frmLocalizacao::cmdLoc_Click);
    // An editor that changed a level's rows: that combo is read again,
    // keeping its choice.
    connect(&avisoListas(), &AvisoListas::locaisMudaram, this, [this](QChar letra, const QString &) {
        // The parent code sent with the notice is ignored: RepreencheNivel reads the rows under
        // whatever parent is chosen here now. A letter that names no level is passed over.
        if (const DefNivel *d = DefDaLetra(QString(letra)))
            RepreencheNivel(d->nivel);
    });
}

// Defined here and not in the header, because unique_ptr needs the complete Ui type to destroy it.
frmLocalizacao::~frmLocalizacao() = default;

void frmLocalizacao::showEvent(QShowEvent *e)
{
    Janela::showEvent(e);
    // Only the first showing places the frame; later ones leave it where it was moved to.
    if (!m_posicionada) {
        m_posicionada = true;
        moldura()->move(TwipsParaPixeis(120), TwipsParaPixeis(120));
    }
}

// ---- Load and unload -------------------------------------------------------

void frmLocalizacao::Form_Load()
{
    // The parish of a BDP is chosen in the level column alone: the working
    // list stays out of view.
    ui->fraLista->setVisible(PedidoLocal::OrigemActual() != PedidoLocal::ParoquiaBdp);
    // Everything below the country starts empty and disabled, so a box becomes usable only when
    // the choice above it loads it.
    for (QComboBox *c : {ui->cmbZona, ui->cmbDistrito, ui->cmbConcelho, ui->cmbParoquia, ui->cmbLugar, ui->cmbS})
        esvazia(c);
    Trap([&] {
        // Countries, "PT" first chosen.
        {
            // Qt makes the first item added to an empty combo the current one. The blocker keeps
            // that from counting as a choice, and the index is put back to -1 at the end.
            const QSignalBlocker b(ui->cmbPais);
            ui->cmbPais->clear();
            QList<Linha> paises = Paises();
            // The code goes in front of the name, as in "PT - Portugal", and the sort runs on that
            // whole text. DeterminaLocal relies on this form to cut the name out again, so the two
            // must change together.
            for (Linha &p : paises)
                p.nome = p.codigo + QStringLiteral(" - ") + p.nome;
            std::stable_sort(paises.begin(), paises.end(),
                             [](const Linha &a, const Linha &b) { return ComparaTextoPT(a.nome, b.nome) < 0; });
            for (const Linha &p : paises) {
                ui->cmbPais->addItem(p.nome, 0);
                ui->cmbPais->setItemData(ui->cmbPais->count() - 1, p.codigo, RoleCodigo);
            }
            ui->cmbPais->setCurrentIndex(-1);
        }
        // Choosing Portugal loads the districts, which the parish walk below needs; without it the
        // district box would be empty and no code would be found.
        const int pt = IndicePorCodigo(ui->cmbPais, QStringLiteral("PT"));
        if (pt >= 0)
            escolhe(ui->cmbPais, pt);

        // The BDP's own parish, level by level.
        const QString cod = CodParoquia.trimmed();
        if (!cod.isEmpty()) {
            const QList<QPair<QComboBox *, int>> niveis = {{ui->cmbDistrito, 2}, {ui->cmbConcelho, 4}, {ui->cmbParoquia, 6}};
            for (const auto &[combo, tamanho] : niveis) {
                // Each level's code is a prefix of the parish code: 110506 looks for 11, then
                // 1105, then 110506. A code that is too short or not found ends the walk, because
                // the boxes further down were never loaded. The levels already chosen stay chosen.
                const int i = cod.size() >= tamanho ? IndicePorCodigo(combo, cod.left(tamanho)) : -1;
                if (i < 0)
                    break;
                escolhe(combo, i);
            }
        }

        if (PedidoLocal::OrigemActual() == PedidoLocal::ParoquiaBdp) {
            // The parish of a BDP: nothing below the parish, no working list.
            ui->cmbLugar->setEnabled(false);
            ui->cmbS->setEnabled(false);
            ui->cmdGuardar->setEnabled(false);
            ui->cmdRem->setEnabled(false);
            return;
        }

        // The list keeps no data beside its text, so ItemLocal must write a form that LeItemLocal
        // can read back when an item is checked or removed.
        ui->lstLocal->clear();
        for (const Linha &l : ListaTrabalho(OrdemLista()))
            adicionaNaLista(ItemLocal(l.nome, QString(l.letra()), l.codigo));
        ui->cmdRem->setEnabled(ui->lstLocal->count() > 0);
    });
}

void frmLocalizacao::Form_Unload()
{
    // The window that asked gets the work back.
    PedidoLocal::Termina();
}

// ---- Level combos ----------------------------------------------------------

int frmLocalizacao::IndicePorCodigo(const QComboBox *combo, const QString &codigo)
{
    // The blank item carries an empty code, so searching for one would otherwise find it and count
    // as a match.
    if (codigo.isEmpty())
        return -1;
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemData(i, RoleCodigo).toString() == codigo)
            return i;
    return -1;
}

QString frmLocalizacao::CodigoSeleccionado(const QComboBox *combo)
{
    // Both no selection and the blank item give an empty string.
    const int i = combo->currentIndex();
    return i >= 0 ? combo->itemData(i, RoleCodigo).toString() : QString();
}

void frmLocalizacao::encheNivel(QComboBox *combo, Nivel nivel, const QString &codigoPai)
{
    // The rows are read before the combo is touched, so a failing read leaves its old contents in
    // place.
    const QList<Linha> linhas = Filhos(nivel, codigoPai);
    const DefNivel &d = Def(nivel);
    const QSignalBlocker b(combo);
    combo->clear();
    // A level with no rows does not even get the blank item; it stays disabled.
    if (linhas.isEmpty()) {
        combo->setEnabled(false);
        return;
    }
    struct Item {
        QString texto;
        int numero;
        QString codigo;
    };
    QList<Item> itens;
    // Place of this level's own number within the code, from 1 for the district to 5 for the site.
    // A zone also falls to 5, but its number comes from NumeroZona and the position is not read.
    const int posicao = nivel == Nivel::Distrito   ? 1
                        : nivel == Nivel::Concelho ? 2
                        : nivel == Nivel::Paroquia ? 3
                        : nivel == Nivel::Lugar    ? 4
                                                   : 5;
    for (const Linha &l : linhas) {
        const int numero = nivel == Nivel::Zona ? NumeroZona(l.codigo) : LeSegmento(l.codigo, posicao);
        // Levels that accept a mark show their names without it, and sorting uses the shown text,
        // so the mark does not affect the order.
        itens.append({d.aceitaMarca ? TiraMarca(l.nome) : l.nome, numero, l.codigo});
    }
    std::stable_sort(itens.begin(), itens.end(),
                     [](const Item &a, const Item &b) { return ComparaTextoPT(a.texto, b.texto) < 0; });
    // The blank item lets the user take back a choice: escolhido rejects it, and DeterminaLocal
    // then falls back to the level above.
    combo->addItem(QStringLiteral("  "), 0);
    combo->setItemData(0, QString(), RoleCodigo);
    for (const Item &i : itens) {
        combo->addItem(i.texto, i.numero);
        combo->setItemData(combo->count() - 1, i.codigo, RoleCodigo);
    }
    // Adding the first item made it current. Going back to -1 leaves the box unchosen, so that a
    // later pick of any item, the blank one included, is a change and fires the signal.
    combo->setCurrentIndex(-1);
    combo->setEnabled(true);
}

void frmLocalizacao::escolhe(QComboBox *combo, int indice)
{
    {
        // The signal is blocked and the behaviour called by hand so that it runs exactly once.
        // Left to the signal, it would not run at all when the index is already the current one.
        const QSignalBlocker b(combo);
        combo->setCurrentIndex(indice);
    }
    if (combo == ui->cmbPais)
        escolheuPais();
    else if (combo == ui->cmbZona)
        escolheuZona();
    else
        escolheuNivel(combo);
}

void frmLocalizacao::EscolheNoNivel(ModeloLocais::Nivel nivel, const QString &codigo)
{
    using ModeloLocais::Nivel;
    QComboBox *combo = nullptr;
    switch (nivel) {
    case Nivel::Pais: combo = ui->cmbPais; break;
    case Nivel::Zona: combo = ui->cmbZona; break;
    case Nivel::Distrito: combo = ui->cmbDistrito; break;
    case Nivel::Concelho: combo = ui->cmbConcelho; break;
    case Nivel::Paroquia: combo = ui->cmbParoquia; break;
    case Nivel::Lugar: combo = ui->cmbLugar; break;
    case Nivel::Sitio: combo = ui->cmbS; break;
    }
    // The search covers only what the box holds now, so a caller going down several levels must
    // choose each parent before its child.
    const int i = IndicePorCodigo(combo, codigo);
    if (i >= 0)
        SeleccionaItem(combo, i);
}

void frmLocalizacao::SeleccionaItem(QComboBox *combo, int indice)
{
    // Callers from outside need the error trap; Form_Load calls escolhe directly because it
    // already runs inside one.
    Trap([&] { escolhe(combo, indice); });
}

void frmLocalizacao::escolheuPais()
{
    // With no country shown only the zone button is switched off; the boxes below keep their
    // contents.
    if (ui->cmbPais->currentText().trimmed().isEmpty()) {
        ui->cmdZ->setEnabled(false);
        return;
    }
    for (QComboBox *c : {ui->cmbZona, ui->cmbDistrito, ui->cmbConcelho, ui->cmbParoquia, ui->cmbLugar, ui->cmbS})
        esvazia(c);
    const QString pais = CodigoSeleccionado(ui->cmbPais);
    // Portugal is divided into districts, any other country into zones, so only one of the two
    // boxes is loaded. The district box is enabled even when encheNivel found no rows and disabled
    // it.
    if (pais == QStringLiteral("PT")) {
        encheNivel(ui->cmbDistrito, Nivel::Distrito, QString());
        ui->cmbDistrito->setEnabled(true);
    } else {
        encheNivel(ui->cmbZona, Nivel::Zona, pais);
        ui->cmdZ->setEnabled(true);
    }
}

void frmLocalizacao::escolheuZona()
{
    if (ui->cmbZona->currentText().trimmed().isEmpty())
        return;
    // DeterminaLocal looks at districts and the levels below before zones, so anything left chosen
    // in these boxes would win over the zone just picked.
    for (QComboBox *c : {ui->cmbDistrito, ui->cmbConcelho, ui->cmbParoquia, ui->cmbLugar, ui->cmbS}) {
        const QSignalBlocker b(c);
        c->clear();
    }
}

void frmLocalizacao::escolheuNivel(QComboBox *combo)
{
    // The two lists run in parallel: position k in one is the same level as position k in the
    // other, and k + 1 is its child. Choosing a municipality gives k = 1, so positions 2 to 4 are
    // emptied and position 2 is loaded with its parishes. The site is last and has nothing to
    // load.
    const QList<QComboBox *> cadeia = {ui->cmbDistrito, ui->cmbConcelho, ui->cmbParoquia, ui->cmbLugar, ui->cmbS};
    const QList<Nivel> niveis = {Nivel::Distrito, Nivel::Concelho, Nivel::Paroquia, Nivel::Lugar, Nivel::Sitio};
    const int k = cadeia.indexOf(combo);
    if (k < 0 || combo == ui->cmbS)
        return;
    for (int i = k + 1; i < cadeia.size(); ++i)
        esvazia(cadeia[i]);
    // Picking the blank item still empties the levels below, and also switches off the button of
    // the editor that would need this choice as its parent.
    if (!escolhido(combo)) {
        if (combo == ui->cmbParoquia)
            ui->cmdLug->setEnabled(false);
        else if (combo == ui->cmbLugar)
            ui->cmdSit->setEnabled(false);
        return;
    }
    encheNivel(cadeia[k + 1], niveis[k + 1], CodigoSeleccionado(combo));
    if (combo == ui->cmbParoquia)
        ui->cmdLug->setEnabled(true);
    else if (combo == ui->cmbLugar)
        ui->cmdSit->setEnabled(true);
}

void frmLocalizacao::RepreencheNivel(Nivel nivel)
{
    Trap([&] {
        QComboBox *combo = nullptr;
        QComboBox *pai = nullptr;
        // Finds the box and the one whose code its rows hang from. Districts have no parent code
        // here, and countries are not read again.
        switch (nivel) {
        case Nivel::Zona: combo = ui->cmbZona; pai = ui->cmbPais; break;
        case Nivel::Concelho: combo = ui->cmbConcelho; pai = ui->cmbDistrito; break;
        case Nivel::Paroquia: combo = ui->cmbParoquia; pai = ui->cmbConcelho; break;
        case Nivel::Lugar: combo = ui->cmbLugar; pai = ui->cmbParoquia; break;
        case Nivel::Sitio: combo = ui->cmbS; pai = ui->cmbLugar; break;
        case Nivel::Distrito: combo = ui->cmbDistrito; break;
        case Nivel::Pais: return;
        }
        // Without a chosen parent there is nothing to read the rows from, so the box is left
        // alone.
        if (pai && !escolhido(pai))
            return;
        // The code is kept and not the index, since added, renamed or deleted rows shift
        // positions. If the code is gone the box ends with no choice. The index is restored
        // silently, so the levels below are not emptied.
        const QString antes = CodigoSeleccionado(combo);
        encheNivel(combo, nivel, pai ? CodigoSeleccionado(pai) : QString());
        const int i = IndicePorCodigo(combo, antes);
        if (i >= 0) {
            const QSignalBlocker b(combo);
            combo->setCurrentIndex(i);
        }
    });
}

void frmLocalizacao::cmbPais_Click() { Trap([&] { escolheuPais(); }); }
void frmLocalizacao::cmbZona_Click() { Trap([&] { escolheuZona(); }); }
void frmLocalizacao::cmbDistrito_Click() { Trap([&] { escolheuNivel(ui->cmbDistrito); }); }
void frmLocalizacao::cmbConcelho_Click() { Trap([&] { escolheuNivel(ui->cmbConcelho); }); }
void frmLocalizacao::cmbParoquia_Click() { Trap([&] { escolheuNivel(ui->cmbParoquia); }); }
void frmLocalizacao::cmbLugar_Click() { Trap([&] { escolheuNivel(ui->cmbLugar); }); }
// Nothing hangs from a site; DeterminaLocal reads this box when the choice is needed.
void frmLocalizacao::cmbS_Click() {}

// ---- The chosen place ------------------------------------------------------

void frmLocalizacao::DeterminaLocal()
{
    // Cleared first, so that with nothing chosen the code stays empty, which callers take as "no
    // place".
    m_nome.clear();
    m_tipo.clear();
    m_codigo.clear();
    struct Candidato {
        QComboBox *combo;
        Nivel nivel;
        bool so_fora_de_paroquia;   // not for the parish of a BDP
    };
    // Deepest level first, and the first one chosen wins: with a district, a municipality and a
    // parish chosen, the answer is the parish.
    const QList<Candidato> ordem = {
        {ui->cmbS, Nivel::Sitio, true},           {ui->cmbLugar, Nivel::Lugar, true},
        {ui->cmbParoquia, Nivel::Paroquia, false}, {ui->cmbConcelho, Nivel::Concelho, false},
        {ui->cmbDistrito, Nivel::Distrito, false}, {ui->cmbZona, Nivel::Zona, false},
    };
    for (const Candidato &c : ordem) {
        // Choosing a parish loads its places in this mode too; the skip keeps a place or site from
        // being the answer when a parish was asked for.
        if (c.so_fora_de_paroquia && PedidoLocal::OrigemActual() == PedidoLocal::ParoquiaBdp)
            continue;
        if (!escolhido(c.combo))
            continue;
        m_nome = c.combo->currentText();
        m_tipo = QString(Def(c.nivel).letra);
        m_codigo = CodigoSeleccionado(c.combo);
        return;
    }
    if (escolhido(ui->cmbPais)) {
        m_codigo = CodigoSeleccionado(ui->cmbPais);
        // Drops the code and the three characters " - " after it: for "PT - Portugal" that is 2 +
        // 3 = 5, leaving "Portugal".
        m_nome = ui->cmbPais->currentText().mid(m_codigo.size() + 3);
        m_tipo = QStringLiteral("P");
    }
}

// ---- Working list ----------------------------------------------------------

void frmLocalizacao::adicionaNaLista(const QString &item)
{
    int i = 0;
    // Goes past the items that sort before or equal to the new one, so the list stays in order and
    // an equal text lands after those already there.
    while (i < ui->lstLocal->count() && ComparaTextoPT(ui->lstLocal->item(i)->text(), item) <= 0)
        ++i;
    ui->lstLocal->insertItem(i, item);
}

void frmLocalizacao::cmdGuardar_Click()
{
    Trap([&] {
        DeterminaLocal();
        if (m_codigo.isEmpty())
            return;
        for (int i = 0; i < ui->lstLocal->count(); ++i) {
            const RefLocal r = LeItemLocal(ui->lstLocal->item(i)->text());
            // Type and code together identify a place; names are not compared, as two places may
            // share one.
            if (r.tipo == m_tipo && r.codigo == m_codigo) {
                plat::MsgInfo(QStringLiteral("O local que pretende adicionar já se encontra na lista!"));
                return;
            }
        }
        const DefNivel *d = DefDaLetra(m_tipo);
        // The priority is stored before the list changes. Zero rows altered means the place is
        // gone, and the throw leaves the list as it was.
        if (DefinePrioridade(d->nivel, m_codigo, 1) == 0)
            throw ErroQMB(ErroQMB::NenhumaLinhaAlterada,
                          QStringLiteral("O local escolhido já não existe na BDP."));
        // The list shows names as stored, as it does when it loads.
        const QString nome = ProcuraNome(d->nivel, m_codigo).value_or(m_nome);
        adicionaNaLista(ItemLocal(nome, m_tipo, m_codigo));
        ui->cmdRem->setEnabled(ui->lstLocal->count() > 0);
    });
}

void frmLocalizacao::cmdRem_Click()
{
    Trap([&] {
        QListWidgetItem *item = ui->lstLocal->currentItem();
        // A list widget can have a current item that is not selected; only a visibly selected one
        // may be removed.
        if (!item || !item->isSelected())
            return;
        if (!plat::PerguntaSimNao(QStringLiteral("Deseja retirar o elemento seleccionado da lista?")))
            return;
        const RefLocal r = LeItemLocal(item->text());
        const DefNivel *d = DefDaLetra(r.tipo);
        // Checked before anything is written, as the level and code come only from the item's
        // text.
        if (r.vazia() || !d)
            throw ErroQMB(ErroQMB::ValorInvalido,
                          QStringLiteral("O elemento '%1' não identifica um local.").arg(item->text()));
        DefinePrioridade(d->nivel, r.codigo, 0);
        // takeItem hands the item over to the caller, so it must be deleted here.
        delete ui->lstLocal->takeItem(ui->lstLocal->row(item));
        ui->cmdRem->setEnabled(ui->lstLocal->count() > 0);
    });
}

// ---- Handing the place back ------------------------------------------------

void frmLocalizacao::repreencheJanelas()
{
    // Windows that do not implement ReceptorLocal give a null cast and are passed over.
    for (Janela *j : Janelas::carregadas())
        if (auto *r = dynamic_cast<ReceptorLocal *>(j))
            r->LocaisMudaram();
}

void frmLocalizacao::cmdAtribuir_Click()
{
    Trap([&] {
        // Refilled first, so the asking window hears of changed places before RecebeLocal brings
        // it the chosen one.
        repreencheJanelas();
        DeterminaLocal();
        ReceptorLocal *receptor = PedidoLocal::Receptor();
        if (PedidoLocal::OrigemActual() == PedidoLocal::ParoquiaBdp) {
            // With no parish chosen DeterminaLocal may have answered with a municipality or a
            // district, which must not be marked as the parish. Returning here keeps the picker
            // open.
            if (ui->cmbParoquia->currentText().trimmed().isEmpty()) {
                plat::MsgInfo(QStringLiteral("Deve seleccionar uma paróquia!"));
                return;
            }
            if (MarcaParoquiaDaBdp(m_codigo) == 0)
                throw ErroQMB(ErroQMB::NenhumaLinhaAlterada,
                              QStringLiteral("A paróquia escolhida já não existe na BDP."));
            // The globals change only once the mark is stored; Form_Load reads CodParoquia to show
            // this parish on the next opening.
            CodParoquia = m_codigo;
            CodPais = CodigoSeleccionado(ui->cmbPais).left(2);
            if (receptor)
                receptor->RecebeLocal(PedidoLocal::OrigemActual(), m_nome, m_tipo, m_codigo);
        } else if (receptor && !m_codigo.isEmpty()) {
            receptor->RecebeLocal(PedidoLocal::OrigemActual(), m_nome, m_tipo, m_codigo);
        }
        // Reached also when no place is chosen: the window then closes without handing anything
        // over.
        Descarregar();
    });
}

void frmLocalizacao::cmdSair_Click()
{
    Trap([&] {
        repreencheJanelas();
        Descarregar();
    });
}

// The editors and the find-by-name window work on the picker's choice of the
// moment; the picker stays disabled until they unload.
void frmLocalizacao::abreFilha(Janela *filha, const QString &titulo)
{
    // An empty title keeps the caption the child gave itself, as the find-by-name window does.
    if (!titulo.isEmpty())
        filha->setCaption(titulo);
    Janelas::regista(filha);
    // The opener is set and the picker disabled before the child shows, so the choice the child
    // was built on cannot change under it.
    filha->setAbridor(this);
    setActiva(false);
    filha->Mostrar();
}

void frmLocalizacao::cmdZ_Click()
{
    Trap([&] {
        if (escolhido(ui->cmbPais))
            abreFilha(new frmZona(CodigoSeleccionado(ui->cmbPais)), QStringLiteral("Zonas de ") + ui->cmbPais->currentText());
    });
}

void frmLocalizacao::cmdLug_Click()
{
    Trap([&] {
        // The button can still be enabled after a change higher up has emptied the parish box, so
        // the choice is tested again.
        if (escolhido(ui->cmbParoquia))
            abreFilha(new frmLugares(CodigoSeleccionado(ui->cmbParoquia)),
                      QStringLiteral("Localidades de ") + ui->cmbParoquia->currentText());
    });
}

void frmLocalizacao::cmdSit_Click()
{
    Trap([&] {
        if (escolhido(ui->cmbLugar))
            abreFilha(new frmSitios(CodigoSeleccionado(ui->cmbLugar)), QStringLiteral("Sítios de ") + ui->cmbLugar->currentText());
    });
}

void frmLocalizacao::cmdLoc_Click()
{
    Trap([&] { abreFilha(new frmPesq(this), QString()); });
}
