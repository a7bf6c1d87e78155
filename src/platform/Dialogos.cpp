/*
 * Puts message boxes, file dialogs and the shell's "open" on Qt behind one replaceable service.
 * The free functions at the end hold no dialog code: each asks servico() for the current service
 * and forwards to it, so installing another redirects callers from the next call on. The real
 * service maps the program's enums to Qt's and back, and parents its dialogs to the active window.
 * The installed pointer and the default title are process-wide state without locking.
 */
#include "platform/Dialogos.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

namespace plat {

namespace {

class ServicoReal : public ServicoDialogos {
public:
    Resposta caixa(const QString &texto, Botoes botoes, Icone icone, const QString &titulo) override
    {
        QMessageBox::Icon i = QMessageBox::NoIcon;
        switch (icone) {
        case Icone::Informacao: i = QMessageBox::Information; break;
        case Icone::Pergunta: i = QMessageBox::Question; break;
        case Icone::Aviso: i = QMessageBox::Warning; break;
        case Icone::Critico: i = QMessageBox::Critical; break;
        case Icone::Nenhum: break;
        }
        // Botoes::Ok keeps this initial value; the other three choices replace it.
        QMessageBox::StandardButtons b = QMessageBox::Ok;
        if (botoes == Botoes::SimNao || botoes == Botoes::SimNaoPadraoNao)
            b = QMessageBox::Yes | QMessageBox::No;
        else if (botoes == Botoes::OkCancelar)
            b = QMessageBox::Ok | QMessageBox::Cancel;
        QMessageBox caixa(i, titulo, texto, b, QApplication::activeWindow());
        // Qt leaves alone the buttons that this box does not have, so the three captions need no
        // test.
        caixa.setButtonText(QMessageBox::Yes, QStringLiteral("&Sim"));
        caixa.setButtonText(QMessageBox::No, QStringLiteral("&Não"));
        caixa.setButtonText(QMessageBox::Cancel, QStringLiteral("Cancelar"));
        // A report's technical detail can be selected and copied for help.
        caixa.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        // Escape and the close box also answer No here, so dismissing the question never counts as
        // a Yes.
        if (botoes == Botoes::SimNaoPadraoNao) {
            caixa.setDefaultButton(QMessageBox::No);
            caixa.setEscapeButton(QMessageBox::No);
        }
        switch (caixa.exec()) {
        case QMessageBox::Yes: return Resposta::Sim;
        case QMessageBox::No: return Resposta::Nao;
        case QMessageBox::Cancel: return Resposta::Cancelar;
        default: return Resposta::Ok;
        }
    }

    QString abrirFicheiro(const PedidoFicheiro &p) override
    {
        // The dialog takes folder and suggested name as one path: "/dados" and "a.qmb" give
        // "/dados/a.qmb". Without a name it just opens in the folder.
        QString pasta = p.pasta;
        if (!p.nomeInicial.isEmpty())
            pasta = QFileInfo(QDir(p.pasta), p.nomeInicial).filePath();
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), p.titulo, pasta, filtroQt(p.filtro));
    }

    QString guardarFicheiro(const PedidoFicheiro &p) override
    {
        QString pasta = p.pasta;
        if (!p.nomeInicial.isEmpty())
            pasta = QFileInfo(QDir(p.pasta), p.nomeInicial).filePath();
        // The program asks its own questions about an existing file.
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), p.titulo, pasta, filtroQt(p.filtro),
                                            nullptr, QFileDialog::DontConfirmOverwrite);
    }

    int shellAbrir(const QString &alvo) override
    {
        QUrl url;
        if (alvo.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive)) {
            // The address comes percent-encoded: taken as it is, not re-encoded.
            url = QUrl::fromEncoded(alvo.toUtf8(), QUrl::StrictMode);
        } else {
            // A missing file is told apart here because openUrl only answers true or false. A
            // relative path is made absolute, as a file URL needs a full path.
            QFileInfo fi(alvo);
            if (!fi.exists())
                return ShellFicheiroInexistente;
            url = QUrl::fromLocalFile(fi.absoluteFilePath());
        }
        // The bool becomes the codes callers compare with 32: 33 when the request was accepted, 31
        // otherwise.
        return QDesktopServices::openUrl(url) ? ShellSucesso : ShellSemPrograma;
    }

    void terminarPrograma() override
    {
        // Only asks the event loop to end: control returns to the caller, whose remaining
        // statements still run.
        QCoreApplication::exit(0);
    }
};

ServicoReal &real()
{
    static ServicoReal s;
    return s;
}

// Not owned: whoever installs a service keeps it alive until it is replaced or nullptr is
// installed.
ServicoDialogos *g_servico = nullptr;

// Built on first use, so it can be called even while other globals are being initialised.
QString &titulo()
{
    static QString t;
    return t;
}

}

ServicoDialogos &servico() { return g_servico ? *g_servico : real(); }
void instalaServico(ServicoDialogos *s) { g_servico = s; }

void defineTituloPadrao(const QString &t) { titulo() = t; }
QString tituloPadrao() { return titulo(); }

Resposta MsgBox(const QString &texto, Botoes botoes, Icone icone, const QString &titulo)
{
    // The parameter hides the helper titulo() here, hence the call to tituloPadrao().
    return servico().caixa(texto, botoes, icone, titulo.isEmpty() ? tituloPadrao() : titulo);
}

QString DialogoAbrir(const PedidoFicheiro &pedido) { return servico().abrirFicheiro(pedido); }
QString DialogoGuardar(const PedidoFicheiro &pedido) { return servico().guardarFicheiro(pedido); }
int ShellAbrir(const QString &alvo) { return servico().shellAbrir(alvo); }
void TerminarPrograma() { servico().terminarPrograma(); }

// Takes the parts in pairs: "Texto|*.txt;*.csv" becomes "Texto (*.txt *.csv)", and pairs are
// joined with ";;". A description that already has a parenthesis stays as it is, and Qt reads the
// patterns from it. A last part without a partner is dropped, so an empty filter gives an empty
// result.
QString filtroQt(const QString &filtro)
{
    const QStringList partes = filtro.split(u'|');
    QStringList saida;
    for (int i = 0; i + 1 < partes.size(); i += 2) {
        QString padroes = partes[i + 1];
        padroes.replace(u';', u' ');
        QString desc = partes[i];
        if (!desc.contains(u'('))
            desc += QStringLiteral(" (%1)").arg(padroes);
        saida << desc;
    }
    return saida.join(QStringLiteral(";;"));
}

}
