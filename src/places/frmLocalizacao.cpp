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
    return c->currentIndex() >= 0 && !c->currentText().trimmed().isEmpty();
}

void esvazia(QComboBox *c)
{
    const QSignalBlocker b(c);
    c->clear();
    c->setEnabled(false);
}

}

frmLocalizacao::frmLocalizacao()
    : Janela(QStringLiteral("frmLocalizacao")), ui(std::make_unique<Ui::frmLocalizacao>())
{
    ui->setupUi(this);
    setRecusaFecho(true);

    lblPais = ui->lblPais;
    lblZona = ui->lblZona;
    lblDistrito = ui->lblDistrito;
    lblConcelho = ui->lblConcelho;
    lblParoquia = ui->lblParoquia;
    lblLugar = ui->lblLugar;
    lblS = ui->lblS;
    cmbPais = ui->cmbPais;
    cmbZona = ui->cmbZona;
    cmbDistrito = ui->cmbDistrito;
    cmbConcelho = ui->cmbConcelho;
    cmbParoquia = ui->cmbParoquia;
    cmbLugar = ui->cmbLugar;
    cmbS = ui->cmbS;
    cmdZ = ui->cmdZ;
    cmdLug = ui->cmdLug;
    cmdSit = ui->cmdSit;
    cmdLoc = ui->cmdLoc;
    fraLista = ui->fraLista;
    lstLocal = ui->lstLocal;
    cmdRem = ui->cmdRem;
    cmdGuardar = ui->cmdGuardar;
    cmdAtribuir = ui->cmdAtribuir;
    cmdSair = ui->cmdSair;

    cmdLoc->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // The lists open wider than the boxes, for the longest names.
    for (QComboBox *c : {cmbPais, cmbZona, cmbDistrito, cmbConcelho, cmbParoquia, cmbLugar, cmbS})
        c->view()->setMinimumWidth(TwipsParaPixeis(4500));

    connect(cmbPais, &QComboBox::currentIndexChanged, this, &frmLocalizacao::cmbPais_Click);
    connect(cmbZona, &QComboBox::currentIndexChanged, this, &frmLocalizacao::cmbZona_Click);
    connect(cmbDistrito, &QComboBox::currentIndexChanged, this, &frmLocalizacao::cmbDistrito_Click);
    connect(cmbConcelho, &QComboBox::currentIndexChanged, this, &frmLocalizacao::cmbConcelho_Click);
    connect(cmbParoquia, &QComboBox::currentIndexChanged, this, &frmLocalizacao::cmbParoquia_Click);
    connect(cmbLugar, &QComboBox::currentIndexChanged, this, &frmLocalizacao::cmbLugar_Click);
    connect(cmbS, &QComboBox::currentIndexChanged, this, &frmLocalizacao::cmbS_Click);
    connect(cmdGuardar, &QPushButton::clicked, this, &frmLocalizacao::cmdGuardar_Click);
    connect(cmdRem, &QPushButton::clicked, this, &frmLocalizacao::cmdRem_Click);
    connect(cmdAtribuir, &QPushButton::clicked, this, &frmLocalizacao::cmdAtribuir_Click);
    connect(cmdSair, &QPushButton::clicked, this, &frmLocalizacao::cmdSair_Click);
    connect(cmdZ, &QPushButton::clicked, this, &frmLocalizacao::cmdZ_Click);
    connect(cmdLug, &QPushButton::clicked, this, &frmLocalizacao::cmdLug_Click);
    connect(cmdSit, &QPushButton::clicked, this, &frmLocalizacao::cmdSit_Click);
    connect(cmdLoc, &QPushButton::clicked, this, &frmLocalizacao::cmdLoc_Click);
    // An editor that changed a level's rows: that combo is read again,
    // keeping its choice.
    connect(&avisoListas(), &AvisoListas::locaisMudaram, this, [this](QChar letra, const QString &) {
        if (const DefNivel *d = DefDaLetra(QString(letra)))
            RepreencheNivel(d->nivel);
    });
}

frmLocalizacao::~frmLocalizacao() = default;

void frmLocalizacao::showEvent(QShowEvent *e)
{
    Janela::showEvent(e);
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
    fraLista->setVisible(OrigemLocal != PedidoLocal::ParoquiaBdp);
    for (QComboBox *c : {cmbZona, cmbDistrito, cmbConcelho, cmbParoquia, cmbLugar, cmbS})
        esvazia(c);
    Trap([&] {
        // Countries, "PT" first chosen.
        {
            const QSignalBlocker b(cmbPais);
            cmbPais->clear();
            QList<Linha> paises = Paises();
            for (Linha &p : paises)
                p.nome = p.codigo + QStringLiteral(" - ") + p.nome;
            std::stable_sort(paises.begin(), paises.end(),
                             [](const Linha &a, const Linha &b) { return ComparaTextoPT(a.nome, b.nome) < 0; });
            for (const Linha &p : paises) {
                cmbPais->addItem(p.nome, 0);
                cmbPais->setItemData(cmbPais->count() - 1, p.codigo, RoleCodigo);
            }
            cmbPais->setCurrentIndex(-1);
        }
        const int pt = IndicePorCodigo(cmbPais, QStringLiteral("PT"));
        if (pt >= 0)
            escolhe(cmbPais, pt);

        // The BDP's own parish, level by level.
        const QString cod = CodParoquia.trimmed();
        if (!cod.isEmpty()) {
            const QList<QPair<QComboBox *, int>> niveis = {{cmbDistrito, 2}, {cmbConcelho, 4}, {cmbParoquia, 6}};
            for (const auto &[combo, tamanho] : niveis) {
                const int i = cod.size() >= tamanho ? IndicePorCodigo(combo, cod.left(tamanho)) : -1;
                if (i < 0)
                    break;
                escolhe(combo, i);
            }
        }

        if (OrigemLocal == PedidoLocal::ParoquiaBdp) {
            // The parish of a BDP: nothing below the parish, no working list.
            cmbLugar->setEnabled(false);
            cmbS->setEnabled(false);
            cmdGuardar->setEnabled(false);
            cmdRem->setEnabled(false);
            return;
        }

        lstLocal->clear();
        for (const Linha &l : ListaTrabalho(OrdemLista()))
            adicionaNaLista(ItemLocal(l.nome, QString(l.letra()), l.codigo));
        cmdRem->setEnabled(lstLocal->count() > 0);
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
    if (codigo.isEmpty())
        return -1;
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemData(i, RoleCodigo).toString() == codigo)
            return i;
    return -1;
}

QString frmLocalizacao::CodigoSeleccionado(const QComboBox *combo)
{
    const int i = combo->currentIndex();
    return i >= 0 ? combo->itemData(i, RoleCodigo).toString() : QString();
}

void frmLocalizacao::encheNivel(QComboBox *combo, Nivel nivel, const QString &codigoPai)
{
    const QList<Linha> linhas = Filhos(nivel, codigoPai);
    const DefNivel &d = Def(nivel);
    const QSignalBlocker b(combo);
    combo->clear();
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
    const int posicao = nivel == Nivel::Distrito   ? 1
                        : nivel == Nivel::Concelho ? 2
                        : nivel == Nivel::Paroquia ? 3
                        : nivel == Nivel::Lugar    ? 4
                                                   : 5;
    for (const Linha &l : linhas) {
        const int numero = nivel == Nivel::Zona ? NumeroZona(l.codigo) : LeSegmento(l.codigo, posicao);
        itens.append({d.aceitaMarca ? TiraMarca(l.nome) : l.nome, numero, l.codigo});
    }
    std::stable_sort(itens.begin(), itens.end(),
                     [](const Item &a, const Item &b) { return ComparaTextoPT(a.texto, b.texto) < 0; });
    combo->addItem(QStringLiteral("  "), 0);
    combo->setItemData(0, QString(), RoleCodigo);
    for (const Item &i : itens) {
        combo->addItem(i.texto, i.numero);
        combo->setItemData(combo->count() - 1, i.codigo, RoleCodigo);
    }
    combo->setCurrentIndex(-1);
    combo->setEnabled(true);
}

void frmLocalizacao::escolhe(QComboBox *combo, int indice)
{
    {
        const QSignalBlocker b(combo);
        combo->setCurrentIndex(indice);
    }
    if (combo == cmbPais)
        escolheuPais();
    else if (combo == cmbZona)
        escolheuZona();
    else
        escolheuNivel(combo);
}

void frmLocalizacao::SeleccionaItem(QComboBox *combo, int indice)
{
    Trap([&] { escolhe(combo, indice); });
}

void frmLocalizacao::escolheuPais()
{
    if (cmbPais->currentText().trimmed().isEmpty()) {
        cmdZ->setEnabled(false);
        return;
    }
    for (QComboBox *c : {cmbZona, cmbDistrito, cmbConcelho, cmbParoquia, cmbLugar, cmbS})
        esvazia(c);
    const QString pais = CodigoSeleccionado(cmbPais);
    if (pais == QStringLiteral("PT")) {
        encheNivel(cmbDistrito, Nivel::Distrito, QString());
        cmbDistrito->setEnabled(true);
    } else {
        encheNivel(cmbZona, Nivel::Zona, pais);
        cmdZ->setEnabled(true);
    }
}

void frmLocalizacao::escolheuZona()
{
    if (cmbZona->currentText().trimmed().isEmpty())
        return;
    for (QComboBox *c : {cmbDistrito, cmbConcelho, cmbParoquia, cmbLugar, cmbS}) {
        const QSignalBlocker b(c);
        c->clear();
    }
}

void frmLocalizacao::escolheuNivel(QComboBox *combo)
{
    const QList<QComboBox *> cadeia = {cmbDistrito, cmbConcelho, cmbParoquia, cmbLugar, cmbS};
    const QList<Nivel> niveis = {Nivel::Distrito, Nivel::Concelho, Nivel::Paroquia, Nivel::Lugar, Nivel::Sitio};
    const int k = cadeia.indexOf(combo);
    if (k < 0 || combo == cmbS)
        return;
    for (int i = k + 1; i < cadeia.size(); ++i)
        esvazia(cadeia[i]);
    if (!escolhido(combo)) {
        if (combo == cmbParoquia)
            cmdLug->setEnabled(false);
        else if (combo == cmbLugar)
            cmdSit->setEnabled(false);
        return;
    }
    encheNivel(cadeia[k + 1], niveis[k + 1], CodigoSeleccionado(combo));
    if (combo == cmbParoquia)
        cmdLug->setEnabled(true);
    else if (combo == cmbLugar)
        cmdSit->setEnabled(true);
}

void frmLocalizacao::RepreencheNivel(Nivel nivel)
{
    Trap([&] {
        QComboBox *combo = nullptr;
        QComboBox *pai = nullptr;
        switch (nivel) {
        case Nivel::Zona: combo = cmbZona; pai = cmbPais; break;
        case Nivel::Concelho: combo = cmbConcelho; pai = cmbDistrito; break;
        case Nivel::Paroquia: combo = cmbParoquia; pai = cmbConcelho; break;
        case Nivel::Lugar: combo = cmbLugar; pai = cmbParoquia; break;
        case Nivel::Sitio: combo = cmbS; pai = cmbLugar; break;
        case Nivel::Distrito: combo = cmbDistrito; break;
        case Nivel::Pais: return;
        }
        if (pai && !escolhido(pai))
            return;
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
void frmLocalizacao::cmbDistrito_Click() { Trap([&] { escolheuNivel(cmbDistrito); }); }
void frmLocalizacao::cmbConcelho_Click() { Trap([&] { escolheuNivel(cmbConcelho); }); }
void frmLocalizacao::cmbParoquia_Click() { Trap([&] { escolheuNivel(cmbParoquia); }); }
void frmLocalizacao::cmbLugar_Click() { Trap([&] { escolheuNivel(cmbLugar); }); }
void frmLocalizacao::cmbS_Click() {}

// ---- The chosen place ------------------------------------------------------

void frmLocalizacao::DeterminaLocal()
{
    m_nome.clear();
    m_tipo.clear();
    m_codigo.clear();
    struct Candidato {
        QComboBox *combo;
        Nivel nivel;
        bool so_fora_de_paroquia;   // not for the parish of a BDP
    };
    const QList<Candidato> ordem = {
        {cmbS, Nivel::Sitio, true},           {cmbLugar, Nivel::Lugar, true},
        {cmbParoquia, Nivel::Paroquia, false}, {cmbConcelho, Nivel::Concelho, false},
        {cmbDistrito, Nivel::Distrito, false}, {cmbZona, Nivel::Zona, false},
    };
    for (const Candidato &c : ordem) {
        if (c.so_fora_de_paroquia && OrigemLocal == PedidoLocal::ParoquiaBdp)
            continue;
        if (!escolhido(c.combo))
            continue;
        m_nome = c.combo->currentText();
        m_tipo = QString(Def(c.nivel).letra);
        m_codigo = CodigoSeleccionado(c.combo);
        return;
    }
    if (escolhido(cmbPais)) {
        m_codigo = CodigoSeleccionado(cmbPais);
        m_nome = cmbPais->currentText().mid(m_codigo.size() + 3);
        m_tipo = QStringLiteral("P");
    }
}

// ---- Working list ----------------------------------------------------------

void frmLocalizacao::adicionaNaLista(const QString &item)
{
    int i = 0;
    while (i < lstLocal->count() && ComparaTextoPT(lstLocal->item(i)->text(), item) <= 0)
        ++i;
    lstLocal->insertItem(i, item);
}

void frmLocalizacao::cmdGuardar_Click()
{
    Trap([&] {
        DeterminaLocal();
        if (m_codigo.isEmpty())
            return;
        for (int i = 0; i < lstLocal->count(); ++i) {
            const RefLocal r = LeItemLocal(lstLocal->item(i)->text());
            if (r.tipo == m_tipo && r.codigo == m_codigo) {
                plat::MsgInfo(QStringLiteral("O local que pretende adicionar já se encontra na lista!"));
                return;
            }
        }
        const DefNivel *d = DefDaLetra(m_tipo);
        if (DefinePrioridade(d->nivel, m_codigo, 1) == 0)
            throw ErroQMB(ErroQMB::NenhumaLinhaAlterada,
                          QStringLiteral("O local escolhido já não existe na BDP."));
        // The list shows names as stored, as it does when it loads.
        const QString nome = ProcuraNome(d->nivel, m_codigo).value_or(m_nome);
        adicionaNaLista(ItemLocal(nome, m_tipo, m_codigo));
        cmdRem->setEnabled(lstLocal->count() > 0);
    });
}

void frmLocalizacao::cmdRem_Click()
{
    Trap([&] {
        QListWidgetItem *item = lstLocal->currentItem();
        if (!item || !item->isSelected())
            return;
        if (!plat::PerguntaSimNao(QStringLiteral("Deseja retirar o elemento seleccionado da lista?")))
            return;
        const RefLocal r = LeItemLocal(item->text());
        const DefNivel *d = DefDaLetra(r.tipo);
        if (r.vazia() || !d)
            throw ErroQMB(ErroQMB::ValorInvalido,
                          QStringLiteral("O elemento '%1' não identifica um local.").arg(item->text()));
        DefinePrioridade(d->nivel, r.codigo, 0);
        delete lstLocal->takeItem(lstLocal->row(item));
        cmdRem->setEnabled(lstLocal->count() > 0);
    });
}

// ---- Handing the place back ------------------------------------------------

void frmLocalizacao::repreencheJanelas()
{
    for (Janela *j : Janelas::carregadas())
        if (auto *r = dynamic_cast<ReceptorLocal *>(j))
            r->LocaisMudaram();
}

void frmLocalizacao::cmdAtribuir_Click()
{
    Trap([&] {
        repreencheJanelas();
        DeterminaLocal();
        ReceptorLocal *receptor = PedidoLocal::Receptor();
        if (OrigemLocal == PedidoLocal::ParoquiaBdp) {
            if (cmbParoquia->currentText().trimmed().isEmpty()) {
                plat::MsgInfo(QStringLiteral("Deve seleccionar uma paróquia!"));
                return;
            }
            if (MarcaParoquiaDaBdp(m_codigo) == 0)
                throw ErroQMB(ErroQMB::NenhumaLinhaAlterada,
                              QStringLiteral("A paróquia escolhida já não existe na BDP."));
            CodParoquia = m_codigo;
            CodPais = CodigoSeleccionado(cmbPais).left(2);
            if (receptor)
                receptor->RecebeLocal(OrigemLocal, m_nome, m_tipo, m_codigo);
        } else if (receptor && !m_codigo.isEmpty()) {
            receptor->RecebeLocal(OrigemLocal, m_nome, m_tipo, m_codigo);
        }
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
    if (!titulo.isEmpty())
        filha->setCaption(titulo);
    Janelas::regista(filha);
    filha->setAbridor(this);
    setActiva(false);
    filha->Mostrar();
}

void frmLocalizacao::cmdZ_Click()
{
    Trap([&] {
        if (escolhido(cmbPais))
            abreFilha(new frmZona(CodigoSeleccionado(cmbPais)), QStringLiteral("Zonas de ") + cmbPais->currentText());
    });
}

void frmLocalizacao::cmdLug_Click()
{
    Trap([&] {
        if (escolhido(cmbParoquia))
            abreFilha(new frmLugares(CodigoSeleccionado(cmbParoquia)),
                      QStringLiteral("Localidades de ") + cmbParoquia->currentText());
    });
}

void frmLocalizacao::cmdSit_Click()
{
    Trap([&] {
        if (escolhido(cmbLugar))
            abreFilha(new frmSitios(CodigoSeleccionado(cmbLugar)), QStringLiteral("Sítios de ") + cmbLugar->currentText());
    });
}

void frmLocalizacao::cmdLoc_Click()
{
    Trap([&] { abreFilha(new frmPesq(this), QString()); });
}
