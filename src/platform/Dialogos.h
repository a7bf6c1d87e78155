#pragma once
#include <QString>
#include <QStringList>

// Message boxes, file dialogs and the shell's "open", behind one service so
// that tests can answer and observe them without a screen.
namespace plat {

// SimNaoPadraoNao: Yes and No, with No as the default button.
enum class Botoes { Ok, SimNao, OkCancelar, SimNaoPadraoNao };
enum class Icone { Nenhum, Informacao, Pergunta, Aviso, Critico };
enum class Resposta { Ok, Sim, Nao, Cancelar };

struct PedidoFicheiro {
    QString titulo;
    QString filtro;       // "BDP - QMB (*.qmb)|*.qmb"
    QString pasta;
    QString nomeInicial;
};

// Results of ShellAbrir: greater than 32 is success; otherwise the codes below.
enum : int {
    ShellFicheiroInexistente = 2,
    ShellSemMemoria = 8,
    ShellSemPrograma = 31,
    ShellSucesso = 33
};

class ServicoDialogos {
public:
    virtual ~ServicoDialogos() = default;
    virtual Resposta caixa(const QString &texto, Botoes botoes, Icone icone, const QString &titulo) = 0;
    // Empty text when the user cancels.
    virtual QString abrirFicheiro(const PedidoFicheiro &pedido) = 0;
    virtual QString guardarFicheiro(const PedidoFicheiro &pedido) = 0;
    // Opens a file or a "mailto:" address with its associated program.
    virtual int shellAbrir(const QString &alvo) = 0;
    // Ends the program at once (no window's unload handler runs).
    virtual void terminarPrograma() = 0;
};

// The service in use; the real one unless a test installed another.
ServicoDialogos &servico();
void instalaServico(ServicoDialogos *s); // nullptr restores the real one

// The title of message boxes and file dialogs that name none; the program
// installs its own at start.
void defineTituloPadrao(const QString &titulo);
QString tituloPadrao();

// Shorthands used by the windows. The title defaults to tituloPadrao().
Resposta MsgBox(const QString &texto, Botoes botoes = Botoes::Ok, Icone icone = Icone::Nenhum,
                const QString &titulo = QString());
inline Resposta MsgInfo(const QString &texto) { return MsgBox(texto, Botoes::Ok, Icone::Informacao); }
inline bool PerguntaSimNao(const QString &texto, Icone icone = Icone::Pergunta)
{
    return MsgBox(texto, Botoes::SimNao, icone) == Resposta::Sim;
}
QString DialogoAbrir(const PedidoFicheiro &pedido);
QString DialogoGuardar(const PedidoFicheiro &pedido);
int ShellAbrir(const QString &alvo);
void TerminarPrograma();

// Converts "Descrição|*.ext|..." into the form of Qt's file dialogs.
QString filtroQt(const QString &filtro);

}
