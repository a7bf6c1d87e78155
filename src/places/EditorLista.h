#pragma once
#include "core/RegistoMostrado.h"
#include "places/DadosEditores.h"
#include "platform/Janela.h"
#include "platform/Modos.h"

#include <QStringList>
#include <functional>
#include <optional>

class QAbstractItemView;
class QLineEdit;
class QPushButton;
class QStandardItemModel;

// Base of the reference-list editors: a list of the rows of one table
// under one parent, the boxes of the row shown, and the three-state
// machine of "Inserir" / "Alterar" / "Eliminar" (at rest, inserting,
// altering). Each window gives its policy, its own fields and messages, and
// the few steps that differ (numbering, extra checks, what it announces).
class EditorLista : public Janela, public TrabalhoPorConfirmar {
    Q_OBJECT
public:
    using Estado = EstadoComando;

    // How the user mark is used.
    enum class Marca {
        Nenhuma,          // names stored as typed; every row can be altered and deleted
        ProtegeTudo,      // mark written; unmarked rows neither altered nor deleted
        ProtegeEliminar,  // mark written; unmarked rows altered (then marked), not deleted
        Livre             // mark written; no check
    };

    struct Politica {
        Marca marca = Marca::Nenhuma;
        bool teclasEmRepouso = false;     // "&Inserir" rather than "Inserir"
        bool insercaoContinua = false;    // a confirmed insert starts the next one
        bool cores = false;               // paints the boxes by mode
        bool codigoDigitado = false;      // the code is typed while inserting
        bool obsNaAlteracao = true;       // the observations can be altered
        bool listaComMarca = false;       // the list shows names as stored
        bool cancelaNaPrimeira = false;   // a cancelled insert shows the first row
        QString msgNaoAltera = QStringLiteral("Não é possível editar este registo!");
        QString perguntaEliminar = QStringLiteral("Tem a certeza que deseja eliminar este registo?");
    };

    struct Mensagens {
        QString nomeInsercao;        // empty or numeric name, inserting
        QString nomeAlteracao;       // the same, altering
        bool recusaNumero = true;    // a name that is a number is refused
        QString duplicadoInsercao;   // "" when names may repeat
        QString duplicadoAlteracao;
        QString codigoInvalido;      // typed codes
        QString codigoDuplicado;
        QString semMaisCodigos;      // numbering exhausted
    };

    // The policy and messages of the editors whose codes are typed: a
    // confirmed insert starts the next one.
    static Politica PoliticaCodigoDigitado();
    // Messages of a name refused (empty or a number) and of a repeated one,
    // alike when inserting and altering.
    static Mensagens MensagensNome(const QString &nome, const QString &duplicado,
                                   const QString &semMaisCodigos = QString());
    // The policy of the editors that write the user mark.
    static Politica PoliticaComMarca(Marca marca, bool insercaoContinua);
    static Mensagens MensagensCodigoDigitado(const QString &nome, const QString &duplicado, const QString &codigo,
                                             const QString &codigoDuplicado);

    Estado estado() const { return m_estado; }
    bool temPorConfirmar() const override { return m_estado != Estado::Repouso; }
    QString CodPai() const { return m_pai; }
    // The row shown ("" when none) and the rows listed.
    QString codigoMostrado() const;
    int linhas() const;
    QString codigoDaLinha(int linha) const;
    QString textoDaLinha(int linha, int coluna) const;
    // Chooses a row of the list as the user would (at rest only).
    void EscolheLinha(int linha);

public slots:
    void cmdIns_Click();
    void cmdAlt_Click();
    void cmdElim_Click();
    void cmdSair_Click();

protected:
    static QStringList codigos(const QList<DadosEditores::Registo> &linhas);

    // Shows the editor T on the rows below a parent: one already open on
    // that parent is brought forward; one open at rest on another parent
    // is closed first (one busy with a command is only brought forward).
    template <class T> static T *mostraNoPai(const QString &pai, const QString &titulo)
    {
        T *e = Janelas::obter<T>();
        if (e && e->CodPai() != pai && e->estado() == Estado::Repouso) {
            e->Descarregar();
            e = nullptr;
        }
        if (!e) {
            e = new T(pai);
            e->setCaption(titulo);
            Janelas::regista(e);
        }
        e->Mostrar();
        e->Activar();
        return e;
    }

    EditorLista(const QString &nome, const DadosEditores::Tabela &tabela, const Politica &p, const Mensagens &m);

    // Wires the common controls; colunas are the list's visible columns
    // (0 code, 1 name, 2 extra) with their headers.
    void ligaControlos(QLineEdit *cod, QLineEdit *nome, QLineEdit *obs, QAbstractItemView *lista, QPushButton *ins,
                       QPushButton *alt, QPushButton *elim, QPushButton *sair, const QList<int> &colunas,
                       const QStringList &cabecalhos);
    // Controls that only work at rest (parent combo, buttons to other
    // editors): disabled while a command is open.
    void soEmRepouso(const QList<QWidget *> &w) { m_soRepouso = w; }

    // Changes the parent and lists its rows.
    void mudaPai(const QString &pai);
    // Reads the rows again and shows the row of that code (the first when
    // "" or gone).
    void recarrega(const QString &codigoAMostrar = QString());
    void Form_Load() override;
    void Form_Unload() override;

    // Steps of each window.
    virtual QString proporCodigo(const QList<DadosEditores::Registo> &) { return QString(); }
    // Numbering of a typed code into the full code; nothing when invalid.
    virtual std::optional<QString> codigoDigitado(const QString &) { return std::nullopt; }
    virtual bool nomeDuplicado(const QString &nome, const QString &excluir);
    // Further checks after the name: the message, or "".
    virtual QString validaExtra() { return QString(); }
    virtual void mostraExtra(const DadosEditores::Registo *) {}
    virtual void leExtra(DadosEditores::Registo &) {}
    virtual void emComando(bool) {}
    virtual QString celulaExtra(const DadosEditores::Registo &) { return QString(); }
    // Tells the other windows that the list changed (once, on unload).
    virtual void anunciaMudanca() {}
    virtual bool podeInserir() const { return true; }

    DadosEditores::Tabela m_tabela;
    Politica m_pol;
    Mensagens m_msg;
    bool m_mudou = false;
    QString m_pai;   // the parent whose rows are listed

private:
    // The window's own controls, as given to ligaControlos.
    struct Controlos {
        QLineEdit *txtCod = nullptr;
        QLineEdit *txtNome = nullptr;
        QLineEdit *txtObs = nullptr;   // none in some windows
        QAbstractItemView *grelha = nullptr;
        QPushButton *cmdIns = nullptr;
        QPushButton *cmdAlt = nullptr;
        QPushButton *cmdElim = nullptr;
        QPushButton *cmdSair = nullptr;
    };
    struct Recusa {
        QString texto;
        QLineEdit *campo;
        QString repoe;
    };
    // Runs a step of a button, showing a refusal and putting its box right.
    void comRecusas(const std::function<void()> &passo);
    void defineEstado(Estado e);
    void mostra(int linha);
    void limpaCampos();
    void iniciaInsercao();
    void confirmaInsercao();
    void confirmaAlteracao();
    void verificaNome(bool inserir);
    void verificaExtra();
    // A row as stored and the fields as a write takes them, by field.
    LinhaGuardada guardada(const DadosEditores::Registo &r) const;
    LinhaGuardada camposAEscrever();
    QString nomeMostrado(const QString &guardado) const;
    QString rotulo(const QString &texto) const;
    int indiceDe(const QString &codigo) const;

    Controlos m_ctl;
    QList<DadosEditores::Registo> m_linhas;
    QStandardItemModel *m_modelo = nullptr;
    QList<QWidget *> m_soRepouso;
    Estado m_estado = Estado::Repouso;
    int m_actual = -1;
    DadosEditores::Registo m_antes;    // the row being altered, as shown
    RegistoMostrado m_mostrado;
    QString m_voltaA;                  // row to show when an insert is cancelled
    bool m_aMostrar = false;
};
