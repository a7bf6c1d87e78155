#pragma once
#include "core/Dono.h"
#include "core/RegistoMostrado.h"
#include "individuals/Atribuir.h"
#include "platform/Janela.h"
#include "platform/Modos.h"

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class MaskEdBox;
class frmInd;
class frmFam;

namespace Ui { class frmIntervenientes; }
namespace Actos { struct CamposParticipante; }

// "Intervenientes": the godparents and witnesses of a baptism or a marriage,
// one row of assistente each, and the act's two priests, stored on the
// owner's individuo or familia row.
class frmIntervenientes : public Janela, public ReceptorIndividuo, public DetentorDono, public TrabalhoPorConfirmar {
    Q_OBJECT
public:
    frmIntervenientes();
    ~frmIntervenientes() override;

    // Opens the window on an act; one already open on another act turns to
    // the act asked for, unless work is under way in it (then the user is
    // told, and it only comes forward). A baptism needs the birth date of
    // the individual shown.
    static frmIntervenientes *AbreBaptismo(frmInd *ind);
    static frmIntervenientes *AbreCasamento(frmFam *fam);
    // Opens on an act given directly (1 marriage, 2 baptism). An owner not
    // stored (an insert not confirmed) is refused with a message.
    static frmIntervenientes *Abre(short tipoActo, qint64 entidade, const QString &nome, const QString &data);

    using Estado = EstadoComando;
    Estado estado() const { return m_estado; }
    short tipoActo() const { return m_tipoActo; }
    qint64 entidade() const { return m_entidade; }
    // Key (row id) of the participant shown; 0 when none.
    qint64 ridMostrado() const { return m_ridMostrado; }
    bool padresEmEdicao() const { return m_padresEmEdicao; }
    bool temPorConfirmar() const override { return m_estado != Estado::Repouso || m_padresEmEdicao; }

    QString DataReferenciaDe(short destino) const override;
    short TipoActoDe(short destino) const override;
    bool RecebeIndividuo(short destino, qint64 nind, const QString &nome) override;
    QList<Dono> donosDetidos() const override;

public slots:
    void cmdIns_Click();
    void cmdAlt_Click();
    void cmdElim_Click();
    void cmdSair_Click();
    void cmdIndAss_Click();
    void cmdIndP_Click(int padre);   // 1 or 2
    void cmdX_Click(int indice);     // 0 or 1
    void cmdE_Click();
    void EscolheLinha(int linha);

protected:
    void Form_Unload() override;

private:
    Actos::CamposParticipante camposParticipante() const;
    // What the participant's and the priests' fields give, column by column.
    LinhaGuardada valoresParticipante() const;
    LinhaGuardada valoresPadres() const;
    // The priests' columns as a confirmation writes them.
    LinhaGuardada padresAEscrever() const;
    // The form's indexed controls, in their order.
    std::array<QPushButton *, 2> cmdX() const;   // the priests' clear buttons
    void carrega(short tipoActo, const Dono &dono, const QString &data);
    // After a refused write: the act's owner as stored now (false, and the
    // window closes, when it is gone). What was typed or picked stays.
    bool tomaDonoComoEsta();
    void recusaParticipante();
    void recusaPadres();
    void recarrega(qint64 mostrar);
    void limpaCampos();
    void mostra(int indice);
    void aplicaEstado(Estado e);
    bool confirma();
    void mostraPadres();
    void regraPadre(int i);
    QString letra() const;

    std::unique_ptr<Ui::frmIntervenientes> ui;
    short m_tipoActo = 2;
    qint64 m_entidade = 0;
    Dono m_dono;
    QList<LinhaGuardada> m_linhas;
    qint64 m_ridMostrado = 0;
    Estado m_estado = Estado::Repouso;
    bool m_padresEmEdicao = false;
    RegistoMostrado m_participanteMostrado;
    RegistoMostrado m_padresMostrados;
    // The people picked into the boxes since they were shown, by column
    // ("nind" the participant, "p1" and "p2" the priests).
    Escolhidos m_escolhidos;
};
