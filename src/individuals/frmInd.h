#pragma once
#include "places/PedidoLocal.h"
#include "individuals/JanelaFicha.h"
#include "platform/Recordset.h"
#include "individuals/Atribuir.h"
#include "individuals/DadosInd.h"
#include "individuals/RegrasInd.h"
#include "platform/AdoData.h"
#include "platform/Janela.h"
#include "platform/MaskEdBox.h"
#include "platform/Modos.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <array>
#include <functional>
#include <memory>

namespace Ui { class frmInd; }

class PesquisaJanelaInd;
#include <optional>

// The individual window: one individual at a time, browsed in number order,
// inserted, altered and deleted through the three-state buttons. Other
// windows bring it to a person through ActualizaCampos and read its fields.
class frmInd : public JanelaFicha, public ReceptorLocal {
    Q_OBJECT
public:
    frmInd();
    ~frmInd() override;

    // The birth or death place chosen in the place picker.
    void RecebeLocal(short origem, const QString &nome, const QString &tipo, const QString &codigo) override;
    void LocaisMudaram() override;

    // Sets "a&Tribuir" by the pick pending (its request calls this whenever
    // it changes) and the window's mode.
    void ActivaAtribuir();

    // Data controls: the browse list (numbers only), the row shown, the
    // result of a search, the families of the individual shown.
    AdoData *adoInd = nullptr;
    AdoData *adoNind = nullptr;
    AdoData *adoRel = nullptr;

    void AplicarModo(Modos::Modo Modo) override;
    void LimpaCampos() override;
    // Shows the individual of the current row of RST (a column "nind"), with
    // that row's position and RST's row count in the banner; an empty RST
    // empties the window and disables what needs an individual.
    void ActualizaCampos(Recordset &RST);
    // Shows individual nind (the first of the browse list when nind is 0 or
    // names nobody), for a window that brings this one to a person.
    void MostraIndividuo(qint64 nind);
    // A command, a search or a testamenteiro pick is under way: other
    // windows must not move the window nor make it a picker meanwhile.
    bool Ocupada() const;
    // An insert or alteration typed and not yet confirmed.
    bool temPorConfirmar() const override { return JanelaFicha::temPorConfirmar() || m_testamento.has_value(); }
    // The testator whose testamenteiro is being picked (0 when none).
    qint64 testadorPendente() const { return m_testamento ? m_testamento->testador : 0; }

    // The number of the individual shown (0 when none).
    qint64 nindMostrado() const { return m_numeroMostrado; }
    // The individual the window shows or is to show: the one shown last,
    // the last one inserted, or the testator while his testamenteiro is
    // picked.
    qint64 nindActual() const { return m_numeroActual; }
    // The name and the birth date in the window's boxes.
    QString nomeMostrado() const;
    QString dataNascimentoMostrada() const;
    // The buttons the search protocol drives.
    ProtocoloPesquisa::BotoesPesquisa botoesPesquisa() const override;

    // The type rule's memory (see the field rules).
    QString TipoAnterior;
    QString DtNascAnterior;
    QString DtObitoAnterior;

signals:
    // An individual was inserted, altered or deleted here: the windows that
    // name people show the BDP as it now is.
    void individuoMudou(qint64 nind);

protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    // The form's indexed controls, in their order.
    std::array<QRadioButton *, 3> optSexo() const;   // M, F, D
    std::array<QPushButton *, 2> cmdDirFam() const;  // "&>", "ar&V."
    std::array<QPushButton *, 2> cmdRP() const;      // baptism, death
    std::array<QCheckBox *, 2> optTest() const;      // "Testamento?", "Escritura?"
    QButtonGroup *grpSexo = nullptr;                 // the three sex options, by index
    // The search and the tree buttons live beside the window.
    friend class PesquisaJanelaInd;
    PesquisaJanelaInd *m_pesquisa = nullptr;

    void montaJanela();
    // The picker and the links to other windows.
    void ligaBotoes();
    void cmdAtribuir_Click();
    void cmdTest_Click();
    void AtribuiTestamenteiro();
    void VoltaAoTestador();
    void TerminaPedido(bool aDescarregar);
    void PedeLocal(short origem);
    void cmdDirFam0_Click();
    void cmdConsRel_Click();
    // The family of a link still linked to the individual shown; false, the
    // user told and the window brought up to date, when not.
    bool ligacaoGuardada(qint64 nfamilia, bool comoFilho);
    QString sexoMostrado() const;
    void CarregaListas();
    void PreencheFamilias();
    void MostraTipo();

    // The commands.
    BotoesComando botoesComando() const override;
    QWidget *campoPesquisa(bool semResultado) const override;
    ConsultaSql ConsultaDaPesquisa() const override;
    void MostraResultado(Recordset &rs) override;
    AdoData *lista() const override { return adoInd; }
    void Confirma(bool insercao, const std::function<void(DadosInd::Valores)> &grava);
    void EntraInsercao() override;
    void ConfirmaInsercao() override;
    void CancelaInsercao() override;
    void EntraAlteracao() override;
    void ConfirmaAlteracao() override;
    void CancelaAlteracao() override;
    void AbandonaPesquisa() override;
    void Elimina() override;
    void PropoeNumero();
    void RegraAtribuir();
    // Whether the individual shown has a family of origin ("&>", "ar&V.").
    bool temFamiliaOrigem() const;

    // Navigation: the browse list moves with the window's sync off.
    void Navega(Navegador::Passo p) override;
    bool listaNoMostrado() override;
    void mostraDaLista() override;
    void cmdFechar_Click();
    // The individual's professions, residences and signatures.
    void cmdProf_Click();
    void cmdResid_Click();
    void cmdAssin_Click();
    void adoInd_MoveComplete();
    // Puts the browse list on an individual (first row when it is not there).
    void PosicionaLista(qint64 nind);

    // Field rules: each returns false when it refused the value.
    bool RegraNascimento();
    bool RegraObito();
    bool RegraIdade(QLineEdit *caixa);
    // A refused date: the stored one again in an alteration, else empty.
    void recusaData(MaskEdBox *caixa, const QString &coluna);
    // The column a date box writes.
    static QString colunaData(RegrasInd::Campo c);
    // The column an age box writes.
    QString colunaIdade(const QLineEdit *caixa) const;
    // In an alteration, whether the date box of `c` holds another date than
    // it showed (always while inserting).
    bool dataEditada(RegrasInd::Campo c) const;
    void RegraTestamento();
    bool regrasActivas() const;
    // At confirmation: the rules of the fields changed since their rule last
    // ran, then the checks of the values.
    bool VerificaCampos(bool insercao);
    void MostraRecusa(const RegrasInd::Recusa &r);
    QWidget *campoDe(RegrasInd::Campo c) const;
    DadosInd::Valores ValoresDosCampos() const;
    // `v` with the "Data Fixa?" boxes as the user sees them, so that a
    // change of a box alone is an edit.
    DadosInd::Valores ComCaixas(DadosInd::Valores v) const;
    void SeleccionaParoquia(QComboBox *combo);
    void MostraGuardado(qint64 n) override;

    LinhaGuardada linhaMostrada() const { return m_registo.guardada() ? *m_registo.guardada() : LinhaGuardada(); }
    QString m_nindProposto;
    // A testamenteiro pick: the testator's alteration as it stood, given
    // back on return.
    struct Testamento {
        qint64 testador = 0;
        QList<std::function<void()>> repoe;   // restores each field
        RegistoMostrado mostrado;
        QString nascValidado, obitoValidado, tipoAnterior, dtNascAnterior, dtObitoAnterior;
    };
    std::optional<Testamento> m_testamento;
    // Text of the birth and death boxes when their rule last ran (or when
    // the record was shown): a confirmation re-runs a rule only on a change.
    QString m_nascValidado;
    QString m_obitoValidado;
    int m_semRegras = 0;       // > 0 while a command works on the fields
    // Counts a command working on the fields while it lives: the rules that
    // run when a field is left stay quiet meanwhile (the command runs them
    // itself, or puts back what was there).
    struct SemRegras {
        explicit SemRegras(int &c) : m_c(c) { ++m_c; }
        ~SemRegras() { --m_c; }
        int &m_c;
    };
    bool m_emRegra = false;    // a rule is running (its message may move the focus)
    bool m_semSincronia = false;
    bool m_carregada = false;
    bool m_posicionada = false;
    std::unique_ptr<Ui::frmInd> ui;
};
