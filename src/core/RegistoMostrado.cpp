/*
 * Guards an alteration by comparing what is stored, what the window gave when it showed the record
 * and what it gives now. A mismatch found by ConfereMostrado is thrown out of the write, and
 * EscritaConferida turns that one error into a message and a refreshed window.
 */
#include "core/RegistoMostrado.h"
#include "platform/ErroQMB.h"
#include "core/LigacaoBDP.h"
#include "platform/Dialogos.h"


QVariant TextoOuNulo(const QString &texto) { return texto.trimmed().isEmpty() ? QVariant() : QVariant(texto); }

bool SimGuardado(const QVariant &guardado)
{
    // Never through a 32-bit integer: 4294967296 is yes.
    bool numero = false;
    // Null and text that is no number leave numero false, so both give no.
    const double v = guardado.isNull() ? 0 : guardado.toDouble(&numero);
    return numero && v != 0;
}

LinhaGuardada LeLinhaGuardada(const QString &sql, const QVariantList &params)
{
    const QList<LinhaGuardada> l = LeLinhasGuardadas(sql, params);
    return l.isEmpty() ? LinhaGuardada() : l.first();
}

QList<LinhaGuardada> LeLinhasGuardadas(const QString &sql, const QVariantList &params)
{
    // Read at every record shown: the statement is kept prepared.
    QStringList nomes;
    const QList<QVariantList> lidas = cnBDP().linhas(sql, params, &nomes);
    QList<LinhaGuardada> linhas;
    linhas.reserve(lidas.size());
    for (const QVariantList &v : lidas) {
        LinhaGuardada l;
        l.reserve(nomes.size());
        // The column name is the key, so two result columns with the same name would leave only
        // the last; such queries need aliases.
        for (int i = 0; i < nomes.size(); ++i)
            l.insert(nomes[i], v[i]);
        linhas << l;
    }
    return linhas;
}

void ConfereMostrado(bool existe, bool igual, const QString &eliminado, const QString &alterado)
{
    if (!existe)
        throw ErroQMB(ErroQMB::RegistoMudou, eliminado);
    if (!igual)
        throw ErroQMB(ErroQMB::RegistoMudou, alterado);
}

QVariant ValorAEscrever(const QVariant &novo, const QVariant &naJanela, const QVariant &guardado)
{
    // If "abcdef" is stored and the window gave "abc" when shown, an untouched "abc" writes
    // "abcdef" back.
    return novo == naJanela ? guardado : novo;
}

void MantemNaoEditados(QHash<QString, QVariant> &novos, const QHash<QString, QVariant> &naJanela,
                       const LinhaGuardada &guardada)
{
    for (auto it = novos.begin(); it != novos.end(); ++it) {
        const auto j = naJanela.constFind(it.key());
        const auto g = guardada.constFind(it.key());
        // A column missing from either row keeps its new value.
        if (j != naJanela.cend() && g != guardada.cend())
            it.value() = ValorAEscrever(it.value(), *j, *g);
    }
}

QString TextoARepor(const QString &mostrado, const std::function<bool(const QString &)> &aceita)
{
    return !mostrado.isEmpty() && aceita(mostrado) ? mostrado : QString();
}

bool EscritaConferida(const std::function<void()> &escrita, const std::function<void()> &mostraActual)
{
    try {
        escrita();
        return true;
    } catch (const ErroQMB &e) {
        if (e.numero() != ErroQMB::RegistoMudou)
            throw;
        plat::MsgBox(e.descricao(), plat::Botoes::Ok, plat::Icone::Aviso);
    }
    // Called outside the try, so a failure while showing the record reaches the caller and is not
    // taken for a refused write.
    mostraActual();
    return false;
}
