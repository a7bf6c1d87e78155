/*
 * Brings a failure of any type to one message box. Trap catches what a handler throws and hands it
 * to the exception_ptr overload, which finds its type and passes an ErroQMB to the overload that
 * shows the box.
 */
#include "core/MostraErro.h"
#include "core/LigaPlataforma.h"
#include "platform/ErroQMB.h"
#include "core/LigacaoBDP.h"
#include "platform/Dialogos.h"

QString TextoErro(int numero, const QString &descricao)
{
    return QStringLiteral("Ocorreu o erro ") + QString::number(numero) + QStringLiteral("\r\n") + descricao;
}

void MostraErro(const ErroQMB &erro)
{
    // Rolled back first: the BDP's write lock is not held while the box
    // waits for the user, another program may need it.
    if (cnBDP().emTransaccao())
        cnBDP().rollbackTrans();
    plat::MsgBox(TextoErro(erro.numero(), erro.descricao()), plat::Botoes::Ok, plat::Icone::Informacao,
                 TituloQMB);
}

void MostraErro(std::exception_ptr erro)
{
    // Outside a catch block the default argument is null, and nothing is reported.
    if (!erro)
        return;
    try {
        // Rethrowing gives access to the type held; an ErroQMB keeps its own number, the others
        // become Interno.
        std::rethrow_exception(erro);
    } catch (const ErroQMB &e) {
        MostraErro(e);
    } catch (const std::exception &e) {
        MostraErro(ErroQMB(ErroQMB::Interno, QString::fromLocal8Bit(e.what())));
    } catch (...) {
        MostraErro(ErroQMB(ErroQMB::Interno, QStringLiteral("Erro desconhecido.")));
    }
}

bool Trap(const std::function<void()> &handler)
{
    try {
        handler();
        return true;
    } catch (...) {
        MostraErro(std::current_exception());
        return false;
    }
}
