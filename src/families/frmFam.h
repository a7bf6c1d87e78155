#pragma once
#include "places/PedidoLocal.h"
#include "core/Dono.h"
#include "families/DadosFam.h"
#include "individuals/Atribuir.h"
#include "individuals/JanelaFicha.h"
#include "platform/AdoData.h"
#include "platform/Janela.h"
#include "platform/MaskEdBox.h"
#include "platform/Modos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <functional>
#include <memory>
#include <optional>
#include <array>

class Recordset;
class PesquisaJanelaFam;
class RecordsetModel;
namespace Ui { class frmFam; }

// The family window: one family at a time, its couple, the marriage, the
// observation window, notes and children; browsing, insert, alter, delete.
// The family shown is kept by its number (familiaMostrada): every command
// acts on it, whatever row a browse list stands on.
class frmInd;

class frmFam : public JanelaFicha, public JanelaFamilia, public ReceptorLocal {
    Q_OBJECT
public:
    frmFam();
    ~frmFam() override;

    // The marriage place chosen in the place picker.
    void RecebeLocal(short origem, const QString &nome, const QString &tipo, const QString &codigo) override;
    void LocaisMudaram() override;

    // Data controls (hidden): the browse list of family numbers, the
    // children of the family shown.
    AdoData *adoFam, *adoFilhos;

    // Public methods used by the other windows.
    void AplicarModo(Modos::Modo Modo) override;
    void LimpaCampos() override;
    // Shows family Nfam, or, when Nfam is 0, the family of RST's current row.
    // RST gives the position and count of the banner.
    void ActualizaCampos(Recordset &RST, qint64 Nfam);
    void ActualizaFilhos();
    void PreencheFG();
    void FrmIndLoaded();

    // What the individual window asks of this one.
    bool AceitaIndividuo(short destino) const override;
    bool RecebeIndividuo(short destino, qint64 nind, const QString &nome) override;
    void MostraFamilia(qint64 nfamilia) override;
    void DefineOrigem(short origem) override { m_origem = origem; }
    short origem() const { return m_origem; }
    QList<qint64> ConjugesEmEdicao() const override;
    void IndividuoAlterado(qint64 nind) override;
    void IndividuoEliminado(qint64 nind, const QList<qint64> &familias) override;
    // The family a child pick started on (0 when none).
    qint64 familiaDoFilho() const { return m_familiaDoFilho ? m_familiaDoFilho->numero : 0; }

    // Number of the family shown; 0 when none.
    qint64 familiaMostrada() const { return m_numeroMostrado; }
    // The family the window shows or is to show: the one shown last, kept
    // while the fields are emptied (a search form), or the number proposed
    // to an insertion.
    qint64 familiaActual() const { return m_numeroActual; }
    // The marriage date in the window's box.
    QString dataMostrada() const;
    // The buttons the search protocol drives.
    ProtocoloPesquisa::BotoesPesquisa botoesPesquisa() const override;

    // Click handlers.
    void cmdFechar_Click();
    void cmdEncLoc_Click();
    void cmbTipoFam_Click();
    void cmdConsultar_Click();
    void cmdInsF_Click();
    void cmdElimF_Click();
    void cmdDirInd_Click(int indice);
    // The family's residences.
    void cmdResid_Click();

protected:
    void Form_Load() override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    // The form's indexed controls, in their order.
    std::array<QPushButton *, 2> cmdDirInd() const;   // the two spouses
    std::array<QLabel *, 2> lblIdCalc() const;   // the spouses' ages at the marriage
    // The search lives beside the window.
    friend class PesquisaJanelaFam;
    PesquisaJanelaFam *m_pesquisa = nullptr;

    void ligaBotoes();
    // Loads the individual window (behind the wait window) and shows it.
    frmInd *carregaInd();
    // The individual window is in the middle of something: it is brought
    // up, the user told, and true returned.
    bool indOcupada();
    qint64 filhoSeleccionado() const;
    // The child of the grid is still the family's child; when not, the user
    // is told, the grid shows the children as they are, and false.
    bool filhoGuardado(qint64 nind);
    void CarregaListas();
    void mostra(qint64 nfamilia, Recordset &RST);
    void estadoVazio();
    void disponibilidadeConsulta();
    void actualizaCmdInt();
    void conjugeAlterado(int slot);
    void calculaIdade(int slot);
    void aoEntrarData();
    void aoSairData();
    void aoSairIdade(QLineEdit *caixa);
    void aoSairNumCasam(QLineEdit *caixa);
    void aoSairDataObs(MaskEdBox *caixa);
    void recusaCampo(QWidget *campo, const QString &mensagem);
    // The spouses' age and count boxes, in their order.
    std::array<QLineEdit *, 4> caixasConjuges() const;
    // In an alteration, the column of the spouse shown whose age or count a
    // box holds ("" when another spouse took the slot, or while inserting).
    QString colunaConjuge(const QLineEdit *caixa) const;
    // The box still gives that spouse's stored value: not checked.
    bool intacto(const QLineEdit *caixa) const;
    // What the box showed of that spouse (nothing while inserting).
    QString textoGuardado(const QLineEdit *caixa) const;
    // What a date box showed of the stored family (nothing while inserting).
    QString dataGuardada(const MaskEdBox *caixa) const;
    bool confirmacaoAceite();
    void Confirma(const std::function<void(DadosFam::FamiliaEscrita)> &grava);
    DadosFam::FamiliaEscrita leEscrita() const;
    BotoesComando botoesComando() const override;
    QWidget *campoPesquisa(bool semResultado) const override;
    ConsultaSql ConsultaDaPesquisa() const override;
    void MostraResultado(Recordset &rs) override;
    // A search with no criteria ends on the family of the browse list.
    void PesquisaSemCriterios() override { AbandonaPesquisa(); }
    AdoData *lista() const override { return adoFam; }
    void EntraInsercao() override;
    void ConfirmaInsercao() override;
    void CancelaInsercao() override;
    void AbandonaPesquisa() override;
    void EntraAlteracao() override;
    void ConfirmaAlteracao() override;
    void CancelaAlteracao() override;
    void Elimina() override;
    // Navigation: from the family shown, in number order.
    bool podeNavegar() override { return familiaGuardada(); }
    bool listaNoMostrado() override;
    void mostraDaLista() override;
    void SeleccionaParoquia();
    // The fields of `f`, with "Data Fixa?" as the user sees it, so that a
    // change of the box alone is an edit.
    LinhaGuardada camposComCaixa(const DadosFam::FamiliaEscrita &f) const;
    // `f` with every field the user did not edit as stored.
    void mantemNaoEditados(DadosFam::FamiliaEscrita &f) const;
    // MostraGuardado: at rest, the mode left as it is (a pick waiting on it
    // stays); when the family is gone, the one next to where it stood.
    void MostraGuardado(qint64 n) override;
    // The family shown is still stored; when it went meanwhile (another
    // window deleted it), the user is told, the window shows the BDP as it
    // now is, and the answer is false.
    bool familiaGuardada();
    void mostraVizinha(qint64 nfamilia);

    RecordsetModel *m_filhos = nullptr;
    short m_origem = 0;
    QList<qint64> m_conjugesMostrados;
    QString m_dataAnterior;
    // Text of the marriage date when its rule last ran or the family was
    // shown: a confirmation runs the rule again on a change.
    QString m_dataValidada;
    // The family shown as stored (the check of an alteration); its columns
    // with what the fields gave for it are the base's m_registo.
    DadosFam::FamiliaMostrada m_mostrada;
    bool m_aValidar = false;
    // The fields are cleared to show another family, whose children fill
    // the grid right after.
    bool m_aMostrar = false;
    std::unique_ptr<Ui::frmFam> ui;
    // The family a child was asked for, as stored then: the child joins it
    // only while it is still that family.
    std::optional<Dono> m_familiaDoFilho;
    // A child pick of this window waits for family n.
    bool esperaFilho(qint64 n) const;
};
