#include "core/RegistoMostrado.h"
#include "platform/ErroQMB.h"
#include "core/LigacaoBDP.h"
#include "platform/Dialogos.h"

#include <QSqlQuery>
#include <QSqlRecord>

QVariant TextoOuNulo(const QString &texto) { return texto.trimmed().isEmpty() ? QVariant() : QVariant(texto); }

LinhaGuardada LeLinhaGuardada(const QString &sql, const QVariantList &params)
{
    const QList<LinhaGuardada> l = LeLinhasGuardadas(sql, params);
    return l.isEmpty() ? LinhaGuardada() : l.first();
}

QList<LinhaGuardada> LeLinhasGuardadas(const QString &sql, const QVariantList &params)
{
    QSqlQuery q = cnBDP().exec(sql, params);
    QList<LinhaGuardada> linhas;
    while (q.next()) {
        const QSqlRecord r = q.record();
        LinhaGuardada l;
        for (int i = 0; i < r.count(); ++i)
            l.insert(r.fieldName(i), q.value(i));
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
    return novo == naJanela ? guardado : novo;
}

void MantemNaoEditados(QHash<QString, QVariant> &novos, const QHash<QString, QVariant> &naJanela,
                       const LinhaGuardada &guardada)
{
    for (auto it = novos.begin(); it != novos.end(); ++it) {
        const auto j = naJanela.constFind(it.key());
        const auto g = guardada.constFind(it.key());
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
    mostraActual();
    return false;
}
