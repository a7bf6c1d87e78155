/*
 * Answers the program's dialogs from two queues filled beforehand by the test, one for message
 * boxes and one for file paths. Each request is recorded before its answer is taken, so even an
 * unexpected one can be inspected afterwards. The object registers itself as the dialog service
 * when built and clears the service when destroyed.
 */
#include "DialogosScript.h"

#include <QTest>

DialogosScript::DialogosScript() { plat::instalaServico(this); }

DialogosScript::~DialogosScript()
{
    plat::instalaServico(nullptr);
}

void DialogosScript::espera(plat::Resposta resposta, const QString &contendo)
{
    m_respostas.append({resposta, contendo});
}

void DialogosScript::esperaFicheiro(const QString &caminho) { m_ficheiros.append(caminho); }

QStringList DialogosScript::textos() const
{
    QStringList l;
    for (const Caixa &c : caixas)
        l << c.texto;
    return l;
}

plat::Resposta DialogosScript::caixa(const QString &texto, plat::Botoes botoes, plat::Icone icone,
                                     const QString &titulo)
{
    caixas.append({texto, botoes, icone, titulo});
    if (m_respostas.isEmpty()) {
        // qFail marks the test as failed but does not leave this function, so an answer fitting
        // the buttons is still needed: Nao for a yes/no box, Ok for the others.
        QTest::qFail(qPrintable(QStringLiteral("caixa de mensagem inesperada: ") + texto), __FILE__, __LINE__);
        return botoes == plat::Botoes::SimNao || botoes == plat::Botoes::SimNaoPadraoNao ? plat::Resposta::Nao
                                                                                            : plat::Resposta::Ok;
    }
    const Resposta r = m_respostas.takeFirst();
    // A text that does not match fails the test, yet the queued answer is still used up and
    // returned.
    if (!r.contendo.isEmpty() && !texto.contains(r.contendo))
        QTest::qFail(qPrintable(QStringLiteral("esperava uma caixa com \"%1\", apareceu \"%2\"").arg(r.contendo, texto)),
                     __FILE__, __LINE__);
    return r.resposta;
}

QString DialogosScript::abrirFicheiro(const plat::PedidoFicheiro &pedido)
{
    pedidosFicheiro.append(pedido);
    if (m_ficheiros.isEmpty()) {
        QTest::qFail("diálogo de ficheiro inesperado", __FILE__, __LINE__);
        return QString();
    }
    return m_ficheiros.takeFirst();
}

// Open and save requests share one queue, so paths must be queued in the order the dialogs appear.
QString DialogosScript::guardarFicheiro(const plat::PedidoFicheiro &pedido) { return abrirFicheiro(pedido); }

int DialogosScript::shellAbrir(const QString &alvo)
{
    shellAberturas << alvo;
    return resultadoShell;
}
