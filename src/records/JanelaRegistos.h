#pragma once
#include "core/Dono.h"
#include "core/RegistoMostrado.h"
#include "platform/CamposVistos.h"
#include "platform/Janela.h"
#include "platform/Modos.h"

#include <QVariant>

class QCheckBox;
class QPushButton;
class QTableWidget;
class MaskEdBox;

// What a dated-record window does differently from its siblings.
struct PoliticaRegistos {
    // Which row is shown: the first or last grid line, the row whose key a
    // command gave (the new row; the altered one), the row shown before the
    // command, or the row now on the grid line that was selected.
    enum class Mostra { Primeira, Ultima, Chave, Anterior, MesmaLinha };
    Mostra inicial = Mostra::Primeira;
    Mostra aposInsercao = Mostra::Chave;
    Mostra aposCancelarInsercao = Mostra::Anterior;
    Mostra aposAlteracao = Mostra::MesmaLinha;
    // An owner without rows has "&Alterar" and "&Eliminar" off (otherwise
    // they stay on and do nothing).
    bool semLinhasDesligaAltElim = false;
    // The delete asks its question before looking whether a search is under way.
    bool perguntaAntesDaGuarda = false;
    bool pintaGrelha = true;
    QString perguntaEliminar;
    // Leaving the date box checks it and ticks or unticks "Data Fixa?".
    bool verificaDataAoSair = true;
    // The window opens at 120, 120 twips.
    bool moveParaCanto = false;
};

// The dated-record window: an owner's rows in a grid (the row key kept
// beside each line), edit fields showing the chosen row, and the three-state
// buttons "a&Dicionar" / "&Alterar" / "&Eliminar" / "&Fechar" whose caption
// is their state. A concrete window lays out its form, hands its widgets to
// liga(), and supplies its rows, fields, checks and writes; every write is
// one transaction of its data functions.
class JanelaRegistos : public Janela, public DetentorDono, public TrabalhoPorConfirmar {
    Q_OBJECT
public:
    using Estado = EstadoComando;

    Estado estado() const { return m_estado; }
    const Dono &dono() const { return m_dono; }
    int linhas() const { return m_linhas.size(); }
    // The key of the row shown (Null when none).
    QVariant chaveMostrada() const { return m_chaveMostrada; }

    // Opens the window on an owner (as stored now: the window keeps its
    // identity), or brings it forward for another one: at rest it reloads
    // for that owner (the new opener is disabled, the former enabled);
    // during a command it keeps its owner, says so and returns false. An
    // owner not stored (an insert not confirmed) is refused with a message.
    bool AbrePara(const Dono &dono, QWidget *abridor);
    // A command (or an edit of the window's own) is under way.
    virtual bool ocupada() const { return m_estado != Estado::Repouso; }
    bool temPorConfirmar() const override { return ocupada(); }
    QList<Dono> donosDetidos() const override;

public slots:
    void cmdIns_Click();
    void cmdAlt_Click();
    void cmdElim_Click();
    void cmdSair_Click();
    // The choice of a grid line (0-based, header excluded).
    void EscolheLinha(int linha);
    // The check that runs when the focus leaves the date box.
    void aoSairData();

protected:
    JanelaRegistos(const QString &nome, const PoliticaRegistos &politica);

    // Loads the window T on first use and opens it on the owner; a window
    // loaded for an owner it refused goes again (nullptr).
    template <class T> static T *abreJanela(const Dono &dono, QWidget *abridor)
    {
        const bool nova = !Janelas::obter<T>();
        T *j = Janelas::carregar<T>();
        if (!j->AbrePara(dono, abridor) && nova) {
            j->Descarregar();
            return nullptr;
        }
        return j;
    }

    // The widgets the machine drives. `campos` are painted and locked by
    // mode; `soEmEdicao` are enabled only while editing; `desligadosEmComando`
    // are off while a command runs.
    void liga(QTableWidget *grelha, QPushButton *ins, QPushButton *alt, QPushButton *elim, QPushButton *sair,
              MaskEdBox *data, QCheckBox *df, const QList<QWidget *> &campos,
              const QList<QWidget *> &soEmEdicao = {}, const QList<QWidget *> &desligadosEmComando = {});

    // ---- What each window supplies ----
    // The owner's rows, in grid order.
    virtual QList<LinhaGuardada> leLinhas() = 0;
    // The key of a row.
    virtual QVariant chave(const LinhaGuardada &l) const = 0;
    // The grid's headers and widths in twips (0 hides a column; -1 takes
    // what is left), and the texts of one line.
    virtual QStringList cabecalhos() const = 0;
    virtual QList<int> largurasTwips() const = 0;
    virtual QStringList textosLinha(const LinhaGuardada &l) const = 0;
    virtual void limpaCampos() = 0;
    virtual void mostraCampos(const LinhaGuardada &l) = 0;
    // Ordered checks of a confirmation: the first failure shows its message,
    // puts the focus on the field and answers false.
    virtual bool valida(Estado comando) = 0;
    // Writes; each returns the key of the row written.
    virtual QVariant insere() = 0;
    virtual QVariant altera(const LinhaGuardada &mostrada) = 0;
    // What the fields give, column by column, as an alteration writes it
    // (nothing when the window keeps no column this way).
    virtual LinhaGuardada camposAEscrever() const { return {}; }
    virtual void elimina(const LinhaGuardada &mostrada) = 0;
    // The field that takes the focus when a command starts.
    virtual QWidget *primeiroCampo() const;
    // Called after each change of state or mode, and of the row shown
    // (extra buttons).
    virtual void estadoMudou() {}
    // Called when the owner changed (captions, labels).
    virtual void donoMudou() {}

    // Runs a write of the window: when its owner or its row changed or went
    // meanwhile the user is told and nothing is written; the window closes
    // when the owner is gone, otherwise the command stays open on what was
    // typed, on the owner and the row as they now are. False when refused.
    bool escreve(const std::function<void()> &escrita);
    // Back to rest on the owner as stored now; closes when it is gone.
    void mostraDonoComoEsta();

    // Reads the rows again, fills the grid and shows a row.
    void recarrega(PoliticaRegistos::Mostra qual, const QVariant &chave = QVariant());
    const LinhaGuardada *linhaMostrada() const;
    // camposAEscrever() with every field that still gives what it gave when
    // the row was shown holding the stored value: a text longer than its
    // box, a code or a kind the window cannot show are written back as
    // stored unless the user edited them.
    LinhaGuardada valoresAEscrever() const;
    // Whether the field of a column gives another value than when the row
    // was shown (always while inserting): only an edited field is checked,
    // the others are written back as stored.
    bool editado(const QString &coluna) const;
    // The same for a field that now gives `valor` (the others unread).
    bool editado(const QString &coluna, const QVariant &valor) const;
    // The stored value of a column of the row being altered (Null while
    // inserting): what a refused field shows again.
    QVariant valorGuardado(const QString &coluna) const;
    bool eventFilter(QObject *o, QEvent *e) override;
    // Whether the focus is going to the button that abandons the command
    // (a box's leave check has nothing to check then).
    bool focoVaiCancelar() const;
    void Form_Unload() override;

    MaskEdBox *m_data = nullptr;
    QCheckBox *m_df = nullptr;

private:
    void preencheGrelha();
    void mostra(int indice);
    int indiceDaChave(const QVariant &chave) const;
    void aplicaModo(bool edicao);
    void focaPrimeiroCampo();
    void aplicaEstado(Estado e);
    bool confereData();
    void recusaData();
    void confirmaInsercao();
    void confirmaAlteracao();
    // After a refused alteration: the row as stored now, what the user
    // edited kept.
    void mostraLinhaComoEsta();
    void terminaComando(PoliticaRegistos::Mostra qual, const QVariant &chave);

    PoliticaRegistos m_pol;
    Dono m_dono;
    bool m_temDono = false;
    Estado m_estado = Estado::Repouso;
    QList<LinhaGuardada> m_linhas;
    QVariant m_chaveMostrada;
    int m_indiceMostrado = -1;
    RegistoMostrado m_mostrado;
    // What the controls held when the row was shown.
    CamposVistos m_vistos;
    // The date box's text when "Data Fixa?" last followed it.
    QString m_dataSeguida;
    // The date box's text when the row was shown.
    QString m_dataMostrada;
    bool m_aVerificar = false;

    QTableWidget *m_grelha = nullptr;
    QPushButton *m_ins = nullptr, *m_alt = nullptr, *m_elim = nullptr, *m_sair = nullptr;
    QList<QWidget *> m_campos, m_soEmEdicao, m_desligadosEmComando;
};
