/*
 * Takes a snapshot of the columns that tell an individual or a family apart and later compares it
 * with a fresh read, so that a write can refuse an owner who was deleted, changed or replaced
 * under the same number. Le, Escolhido and DoMostrado make the snapshot; Confere and
 * ConfereEscolhido read the row again through the same query and hand both results to
 * ConfereMostrado. The rest finds the loaded window that holds an owner and words the refusals.
 */
#include "core/Dono.h"
#include "core/LigacaoBDP.h"
#include "platform/ErroQMB.h"
#include "platform/Janela.h"

namespace Donos {

namespace {
// Any kind other than "f" is handled as an individual by the functions that ask this.
bool familia(const QString &tipo) { return tipo == QLatin1String("f"); }

// What tells one owner from another who later takes the same number: a
// person's name, sex and birth; a family's spouses and marriage date.
const QStringList &colunasPessoa()
{
    // These names are both the SELECT list of identidade and the keys DoMostrado copies, so a
    // column added here must also be in the rows given to DoMostrado, or the check takes the
    // person as changed.
    static const QStringList c{QStringLiteral("nind"), QStringLiteral("nome"), QStringLiteral("sexo"),
                               QStringLiteral("datanasc")};
    return c;
}
LinhaGuardada identidade(const QString &tipo, qint64 numero)
{
    // The spouses are sorted by number before they are joined, so the same couple gives the same
    // text ("3,8") whatever order its rows were stored in. A family without spouses gives NULL.
    if (familia(tipo))
        return LeLinhaGuardada(
            QStringLiteral("SELECT f.nfamilia, f.datacasam, (SELECT group_concat(nind) FROM (SELECT nind FROM familias "
                           "WHERE nfamilia = f.nfamilia ORDER BY nind)) AS conjuges FROM familia f WHERE f.nfamilia = ?"),
            {numero});
    return LeLinhaGuardada(
        QStringLiteral("SELECT %1 FROM individuo WHERE nind = ?").arg(colunasPessoa().join(QStringLiteral(", "))),
        {numero});
}
}

std::optional<Dono> Le(const QString &tipo, qint64 numero)
{
    const LinhaGuardada l = identidade(tipo, numero);
    if (l.isEmpty())
        return std::nullopt;
    return Dono{numero, tipo, familia(tipo) ? QString() : l.value(QStringLiteral("nome")).toString(), l};
}

void ConjugeSaiu(Dono &dono, qint64 nind)
{
    // The snapshot is edited in place rather than read again, so that a change made elsewhere to
    // the marriage date or to the other spouse is still caught by Confere. Taking 3 out of "3,8"
    // leaves "8"; taking out 8 as well leaves a null value, as group_concat gives for no rows.
    const QString coluna = QStringLiteral("conjuges");
    if (!familia(dono.tipo) || !dono.identidade.contains(coluna))
        return;
    QStringList conjuges = dono.identidade.value(coluna).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (conjuges.removeAll(QString::number(nind)) > 0)
        dono.identidade[coluna] = conjuges.isEmpty() ? QVariant() : QVariant(conjuges.join(QLatin1Char(',')));
}

QString Designacao(const QString &tipo, qint64 numero)
{
    return (familia(tipo) ? QStringLiteral("A família n.º %1") : QStringLiteral("O indivíduo n.º %1")).arg(numero);
}

void Confere(const Dono &dono)
{
    const LinhaGuardada agora = identidade(dono.tipo, dono.numero);
    const QString quem = Designacao(dono.tipo, dono.numero);
    const bool f = familia(dono.tipo);
    ConfereMostrado(!agora.isEmpty(), agora == dono.identidade,
                    quem + (f ? QStringLiteral(" já não existe na BDP: foi eliminada depois de aberta esta janela. ")
                              : QStringLiteral(" já não existe na BDP: foi eliminado depois de aberta esta janela. "))
                        + QStringLiteral("Nada foi gravado."),
                    quem + (f ? QStringLiteral(" mudou depois de aberta esta janela (foi alterada, ou o número passou "
                                               "a outra família). Nada foi gravado; a janela mostra-a como está agora.")
                              : QStringLiteral(" mudou depois de aberta esta janela (foi alterado, ou o número passou "
                                               "a outra pessoa). Nada foi gravado; a janela mostra-o como está agora.")));
}

Dono Escolhido(qint64 nind)
{
    // The fallback has an empty identity, which ConfereEscolhido refuses.
    return Le(QStringLiteral("i"), nind).value_or(Dono{nind, QStringLiteral("i"), {}, {}});
}

Dono DoMostrado(qint64 nind, const LinhaGuardada &linha)
{
    // An empty row leaves the identity empty, which equals no stored row, so a later check fails.
    Dono d{nind, QStringLiteral("i"), linha.value(QStringLiteral("nome")).toString(), {}};
    if (linha.isEmpty())
        return d;
    // The number comes from the argument, so the row shown need not carry nind.
    for (const QString &c : colunasPessoa())
        d.identidade.insert(c, c == QLatin1String("nind") ? QVariant(nind) : linha.value(c));
    return d;
}

void ConfereEscolhido(const Dono &pessoa, const QString &caixa)
{
    const LinhaGuardada agora = identidade(pessoa.tipo, pessoa.numero);
    const QString quem = QStringLiteral("O indivíduo n.º %1, escolhido para %2,").arg(pessoa.numero).arg(caixa);
    // An empty identity counts as deleted even if the number is stored again by now: nobody was
    // found at the pick, so there is nothing to compare.
    ConfereMostrado(!agora.isEmpty() && !pessoa.identidade.isEmpty(), agora == pessoa.identidade,
                    quem + QStringLiteral(" já não existe na BDP: foi eliminado depois de escolhido. Escolha outro; "
                                          "nada foi gravado."),
                    quem + QStringLiteral(" mudou depois de escolhido (foi alterado, ou o número passou a outra "
                                          "pessoa). Escolha-o de novo; nada foi gravado."));
}

QString MsgInexistente(const QString &tipo, qint64 numero)
{
    return Designacao(tipo, numero) + QStringLiteral(" já não existe na BDP.");
}

QString MsgNaoGuardado(const QString &tipo, qint64 numero)
{
    if (familia(tipo))
        return QStringLiteral("A família n.º %1 ainda não está gravada na BDP: confirme-a primeiro na ficha de "
                              "família.")
            .arg(numero);
    return QStringLiteral("O indivíduo n.º %1 ainda não está gravado na BDP: confirme-o primeiro na ficha de "
                          "indivíduo.")
        .arg(numero);
}

Janela *Detentor(const QString &tipo, qint64 numero)
{
    for (Janela *j : Janelas::carregadas()) {
        // A window already unloading no longer blocks a delete.
        if (j->aDescarregar())
            continue;
        // Windows that don't implement DetentorDono give a null cast and are passed over.
        if (const auto *d = dynamic_cast<const DetentorDono *>(j))
            for (const Dono &o : d->donosDetidos())
                if (o.tipo == tipo && o.numero == numero)
                    return j;
    }
    return nullptr;
}

QString MsgDetido(const Janela *detentor, const QString &tipo, qint64 numero)
{
    const QString janela = detentor ? detentor->caption() : QString();
    if (familia(tipo))
        return QStringLiteral("Feche primeiro a janela \"%1\" da família n.º %2.").arg(janela).arg(numero);
    return QStringLiteral("Feche primeiro a janela \"%1\" deste indivíduo.").arg(janela);
}

QString MsgEmCurso(const Janela *janela, const Dono &dono, const QString &como)
{
    // The number goes into this piece first; the three texts are then put in by one arg call, so a
    // "%2" inside a caption is not taken for a placeholder.
    const QString de = familia(dono.tipo) ? QStringLiteral("da família n.º %1") : QStringLiteral("do indivíduo n.º %1");
    return QStringLiteral("Termine primeiro o registo em curso na janela \"%1\" %2 (%3).")
        .arg(janela ? janela->caption() : QString(), de.arg(dono.numero), como);
}

}
