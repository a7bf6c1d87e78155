#pragma once
#include "platform/Dialogos.h"

#include <QList>
#include <QString>
#include <QStringList>

// A scripted stand-in for message boxes, file dialogs and the shell, for
// tests: answers come from a queue, every text shown is recorded, and a box
// that nobody expected fails the running test. Installed while it lives.
class DialogosScript : public plat::ServicoDialogos {
public:
    DialogosScript();
    ~DialogosScript() override;

    // The next message box is answered with this; when contendo is given, its
    // text must contain it.
    void espera(plat::Resposta resposta, const QString &contendo = QString());
    // The next open/save dialog returns this path ("" = cancelled).
    void esperaFicheiro(const QString &caminho);
    // Result the shell gives for every open (default: success).
    int resultadoShell = plat::ShellSucesso;

    struct Caixa {
        QString texto;
        plat::Botoes botoes;
        plat::Icone icone;
        QString titulo;
    };
    QList<Caixa> caixas;          // every box shown, in order
    QStringList shellAberturas;   // every target given to the shell
    QList<plat::PedidoFicheiro> pedidosFicheiro;
    int terminacoes = 0;          // times the program was ended

    QStringList textos() const;
    bool tudoUsado() const { return m_respostas.isEmpty() && m_ficheiros.isEmpty(); }

    plat::Resposta caixa(const QString &texto, plat::Botoes botoes, plat::Icone icone,
                         const QString &titulo) override;
    QString abrirFicheiro(const plat::PedidoFicheiro &pedido) override;
    QString guardarFicheiro(const plat::PedidoFicheiro &pedido) override;
    int shellAbrir(const QString &alvo) override;
    void terminarPrograma() override { ++terminacoes; }

private:
    struct Resposta {
        plat::Resposta resposta;
        QString contendo;
    };
    QList<Resposta> m_respostas;
    QStringList m_ficheiros;
};
