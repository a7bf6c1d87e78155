/*
 * Reads and writes what the register acts hold: participants, priests, funerals, document paths,
 * and an individual's legacies and rituals. Most writes take the same path: open a transaction,
 * confirm the owner, compare the stored row with the one the user was shown, check the people it
 * names, write and commit. The checks stay inside the transaction so that nothing can change
 * between them and the write, and leaving by an exception or an early return skips the commit. A
 * letter tells the kind of act, and with it whether the entity number is a family's or an
 * individual's.
 */
#include "acts/DadosActos.h"
#include "records/DadosRegistos.h"
#include "records/RegrasRegistos.h"
#include "core/Datas.h"
#include "core/LigacaoBDP.h"
#include "platform/ErroQMB.h"

namespace DadosActos {

namespace {
QVariant nuloSeInvalido(const QVariant &v) { return v.isValid() ? v : QVariant(); }
// Where this decides, only "c" leads to the family's tables; any other letter is taken as an act
// of an individual.
bool casamento(const QString &letra) { return letra == QLatin1String("c"); }
// A column absent from the row and one stored as NULL both count as empty.
bool nulo(const QVariant &v) { return !v.isValid() || v.isNull(); }

// A column naming a person besides the owner, and its box's name for the user.
struct Nomeado {
    // `coluna` is the key into the row and the picks; `caixa` appears only in messages.
    QString coluna, caixa;
};
// Inside the write's transaction, the people the row names: one picked must
// still be the one stored; one not picked is the value stored now
// (`guardada`), or, in a new row, at least someone stored.
void confereNomeados(const LinhaGuardada &campos, const Escolhidos &escolhidos, const LinhaGuardada &guardada,
                     const QList<Nomeado> &nomeados, bool novo)
{
    // Each column falls into one of three cases: picked by the user, filled in a new row without a
    // pick, or left as it was.
    for (const Nomeado &n : nomeados) {
        const QVariant v = campos.value(n.coluna);
        const auto e = escolhidos.constFind(n.coluna);
        if (e != escolhidos.cend()) {
            // Two tests: the person picked must still be the one stored, and the row about to be
            // written must carry that person's number. The second stops a row and its pick that
            // have drifted apart.
            Donos::ConfereEscolhido(*e, n.caixa);
            ConfereMostrado(true, !nulo(v) && v.toLongLong() == e->numero, {},
                            QStringLiteral("O %1 a gravar não é o escolhido. Nada foi gravado.").arg(n.caixa));
        } else if (novo && !nulo(v)) {
            // Without a pick there is only a number, so it is wrapped as one and checked the same
            // way.
            Donos::ConfereEscolhido(Donos::Escolhido(v.toLongLong()), n.caixa);
        } else {
            // Emptying the box passes. Otherwise the number must equal the stored one: with 12
            // stored, a row that brings 15 without a pick is refused.
            ConfereMostrado(true, nulo(v) || DadosRegistos::MesmoValor(v, guardada.value(n.coluna)), {},
                            QStringLiteral("O indivíduo n.º %1 (%2) já não é o que está gravado: o registo mudou "
                                           "depois de mostrado. Nada foi gravado.")
                                .arg(v.toString(), n.caixa));
        }
    }
}
// The one column that names a person is nind; its label follows the role, "p" for a godparent and
// anything else for a witness.
QList<Nomeado> participante(const LinhaGuardada &campos)
{
    return {{QStringLiteral("nind"), campos.value(QStringLiteral("tipoassistente")).toString() == QLatin1String("p")
                                         ? QStringLiteral("padrinho")
                                         : QStringLiteral("testemunha")}};
}
const QString MsgParticipanteEliminado =
    QStringLiteral("O interveniente mostrado já não existe na BDP: foi eliminado entretanto (com o acto ou com o "
                   "indivíduo que nomeava). Nada foi gravado; a janela mostra o acto como está agora.");
}

// Type 1 is the marriage; every other number gives "b".
QString LetraActo(short tipoActo) { return tipoActo == 1 ? QStringLiteral("c") : QStringLiteral("b"); }

QList<LinhaGuardada> Participantes(const QString &letra, qint64 entidade)
{
    // The number alone does not identify the act: family 5 and individual 5 share it, and tipoacto
    // tells them apart. The rowid comes back as rid, which the changes and deletions below ask
    // for.
    return LeLinhasGuardadas(
        QStringLiteral("SELECT rowid AS rid, dataref, entidade, nind, tipoassistente, tipoacto, estadocivil, falecidopai, "
                       "falecidomae, parentbapt, parentnoivo, parentnoiva, obs FROM assistente "
                       "WHERE entidade = ? AND tipoacto = ? ORDER BY rowid"),
        {entidade, letra});
}

const QStringList &ColunasParticipante()
{
    // One list sets the order of the columns in the INSERT, in the UPDATE and in the values bound
    // to them. A column added here reaches both writes, but the SELECTs spell out their own
    // columns.
    static const QStringList c{QStringLiteral("nind"),        QStringLiteral("tipoassistente"), QStringLiteral("estadocivil"),
                               QStringLiteral("falecidopai"), QStringLiteral("falecidomae"),    QStringLiteral("parentbapt"),
                               QStringLiteral("parentnoivo"), QStringLiteral("parentnoiva"),    QStringLiteral("obs")};
    return c;
}

namespace {
QVariantList valoresParticipante(const LinhaGuardada &campos)
{
    QVariantList r;
    // Follows the order of ColunasParticipante; a column missing from the row goes in as NULL.
    for (const QString &c : ColunasParticipante())
        r << nuloSeInvalido(campos.value(c));
    return r;
}
// An `excepto` of 0 leaves no row out, since SQLite numbers rows from 1 by itself.
bool repeteParticipante(const QString &letra, qint64 entidade, const LinhaGuardada &campos, qint64 excepto = 0)
{
    return JaConsta(letra, entidade, campos.value(QStringLiteral("nind")), campos.value(QStringLiteral("tipoassistente")),
                    excepto);
}
}

// In SQL a comparison with NULL is not true, so an entry without a person or without a role does
// not count as a repeat: several unnamed witnesses can stand in one act. `excepto` is the rowid of
// the entry being changed.
bool JaConsta(const QString &letra, qint64 entidade, const QVariant &nind, const QVariant &tipo, qint64 excepto)
{
    return cnBDP()
        .valor(QStringLiteral("SELECT COUNT(*) FROM assistente WHERE entidade = ? AND tipoacto = ? AND nind = ? "
                              "AND tipoassistente = ? AND rowid <> ?"),
               {entidade, letra, nind, tipo, excepto})
        .toLongLong() > 0;
}

// Answers the new rowid, or 0 when the same person already has the same role in the act; nothing
// is written then.
qint64 InsereParticipante(const QString &letra, const Dono &dono, const QDate &data, const LinhaGuardada &campos,
                          const Escolhidos &escolhidos)
{
    if (!data.isValid())
        throw ErroQMB(ErroQMB::ValorInvalido, QStringLiteral("O acto não tem uma data válida."));
    const qint64 entidade = dono.numero;
    Transaccao t;
    Donos::Confere(dono);
    // An empty row stands for the stored one, as there is none yet; each person named must
    // therefore be picked or at least exist.
    confereNomeados(campos, escolhidos, {}, participante(campos), true);
    if (repeteParticipante(letra, entidade, campos))
        return 0;
    // Three fixed columns plus the nine of ColunasParticipante make twelve question marks, and the
    // values are joined in that same order.
    QSqlQuery q = cnBDP().exec(
        QStringLiteral("INSERT INTO assistente (dataref, entidade, tipoacto, %1) VALUES (?, ?, ?%2)")
            .arg(ColunasParticipante().join(QStringLiteral(", ")),
                 QStringLiteral(", ?").repeated(int(ColunasParticipante().size()))),
        QVariantList{data.toString(Qt::ISODate), entidade, letra} + valoresParticipante(campos));
    const qint64 rid = q.lastInsertId().toLongLong();
    t.commit();
    return rid;
}

// Answers false, with nothing written, when the change would repeat another entry of the act. An
// entry that is gone throws instead.
bool AlteraParticipante(const Dono &dono, qint64 rid, const QString &letra, const LinhaGuardada &campos,
                        const Escolhidos &escolhidos)
{
    Transaccao t;
    Donos::Confere(dono);
    // Reads just what the checks need: entidade shows whether the entry still belongs to this
    // owner, and nind is what an unpicked person is compared with.
    const LinhaGuardada agora = LeLinhaGuardada(
        QStringLiteral("SELECT entidade, nind FROM assistente WHERE rowid = ? AND tipoacto = ?"), {rid, letra});
    const QVariant entidade = agora.value(QStringLiteral("entidade"));
    ConfereMostrado(!agora.isEmpty() && entidade.toLongLong() == dono.numero, true, MsgParticipanteEliminado, {});
    confereNomeados(campos, escolhidos, agora, participante(campos), false);
    // The entry's own rowid is left out; otherwise saving it with the same person and role would
    // count as a repeat of itself.
    if (repeteParticipante(letra, entidade.toLongLong(), campos, rid))
        return false;
    // Joining with " = ?, " and closing with " = ?" gives each column its mark: "nind = ?,
    // tipoassistente = ?, ... obs = ?". The rowid and the letter fill the two marks of the WHERE.
    DadosRegistos::UmaLinha(cnBDP().executa(QStringLiteral("UPDATE assistente SET %1 = ? WHERE rowid = ? AND tipoacto = ?")
                                 .arg(ColunasParticipante().join(QStringLiteral(" = ?, "))),
                             valoresParticipante(campos) + QVariantList{rid, letra}));
    t.commit();
    return true;
}

void EliminaParticipante(const Dono &dono, qint64 rid)
{
    Transaccao t;
    Donos::Confere(dono);
    // The deletion is its own test: it must touch exactly one row, and touches none when the entry
    // has gone or belongs to another entity.
    ConfereMostrado(cnBDP().executa(QStringLiteral("DELETE FROM assistente WHERE rowid = ? AND entidade = ?"),
                                    {rid, dono.numero}) == 1,
                    true, MsgParticipanteEliminado, {});
    t.commit();
}

bool ExisteParticipante(qint64 rid)
{
    return cnBDP().valor(QStringLiteral("SELECT COUNT(*) FROM assistente WHERE rowid = ?"), {rid}).toLongLong() > 0;
}

namespace {
// Both queries answer under the same names, p1, f1, p2 and f2, so callers handle the priests of a
// marriage and of a baptism alike.
QString sqlPadres(const QString &letra)
{
    return casamento(letra) ? QStringLiteral("SELECT primpadrecasam AS p1, funcprimpcasam AS f1, segpadrecasam AS p2, "
                                             "funcsegpcasam AS f2 FROM familia WHERE nfamilia = ?")
                            : QStringLiteral("SELECT primpadrebapt AS p1, funcprimpbapt AS f1, segpadrebapt AS p2, "
                                             "funcsegpbapt AS f2 FROM individuo WHERE nind = ?");
}
}

// The row read here is the one to hand back to GravaPadres as `mostrada`, which compares it using
// the same query.
LinhaGuardada LePadres(const QString &letra, qint64 entidade) { return LeLinhaGuardada(sqlPadres(letra), {entidade}); }

void GravaPadres(const QString &letra, const Dono &dono, const LinhaGuardada &mostrada, const LinhaGuardada &p,
                 const Escolhidos &escolhidos)
{
    const qint64 entidade = dono.numero;
    const QString sql = casamento(letra)
        ? QStringLiteral("UPDATE familia SET %1 = ? WHERE nfamilia = ?")
        : QStringLiteral("UPDATE individuo SET %1 = ? WHERE nind = ?");
    // Runs parallel to `chaves` below: position 0 is the first priest (p1), 1 the second (p2), 2
    // and 3 their functions (f1, f2). Reordering one list without the other would store a priest
    // in the wrong column.
    const QStringList colunas = casamento(letra)
        ? QStringList{QStringLiteral("primpadrecasam"), QStringLiteral("segpadrecasam"), QStringLiteral("funcprimpcasam"),
                      QStringLiteral("funcsegpcasam")}
        : QStringList{QStringLiteral("primpadrebapt"), QStringLiteral("segpadrebapt"), QStringLiteral("funcprimpbapt"),
                      QStringLiteral("funcsegpbapt")};
    const QString chaves[] = {QStringLiteral("p1"), QStringLiteral("p2"), QStringLiteral("f1"), QStringLiteral("f2")};
    Transaccao t;
    Donos::Confere(dono);
    // Stops the write if the stored priests are no longer those the user saw. After this
    // `mostrada` equals the stored row, so the next check can use it as such.
    DadosRegistos::ConfereLinha(sqlPadres(letra), {entidade}, mostrada);
    confereNomeados(p, escolhidos, mostrada,
                    {{QStringLiteral("p1"), QStringLiteral("1.º padre")}, {QStringLiteral("p2"), QStringLiteral("2.º padre")}},
                    false);
    // One UPDATE for each column; the transaction around them makes the four take effect together.
    for (int i = 0; i < 4; ++i)
        DadosRegistos::UmaLinha(cnBDP().executa(sql.arg(colunas[i]), {nuloSeInvalido(p.value(chaves[i])), entidade}));
    t.commit();
}

QList<LinhaGuardada> ActosDoIndividuo(qint64 nind)
{
    // Lists the acts in which the person takes part, baptisms and marriages mixed. The dates are
    // written as ISO text, so ordering by that text is ordering by time.
    return LeLinhasGuardadas(
        QStringLiteral("SELECT rowid AS rid, dataref, entidade, nind, tipoassistente, tipoacto, estadocivil, falecidopai, "
                       "falecidomae, parentbapt, parentnoivo, parentnoiva, obs FROM assistente WHERE nind = ? "
                       "ORDER BY dataref, rowid"),
        {nind});
}

QString NomeDoActo(const QString &letra, qint64 entidade)
{
    // Outside a marriage the entity is the individual itself, so its name is the act's name.
    if (!casamento(letra))
        return cnBDP().valor(QStringLiteral("SELECT nome FROM individuo WHERE nind = ?"), {entidade}).toString();
    QStringList nomes;
    // Joins at most two spouses as "A + B". A family with one linked spouse gives that name alone,
    // and one with none an empty text.
    for (const LinhaGuardada &l : LeLinhasGuardadas(
             QStringLiteral("SELECT individuo.nome FROM familias JOIN individuo ON familias.nind = individuo.nind "
                            "WHERE familias.nfamilia = ? LIMIT 2"),
             {entidade}))
        nomes << l.value(QStringLiteral("nome")).toString();
    return nomes.join(QStringLiteral(" + "));
}

namespace {
// The read, the comparison and the write all take their columns from this list, so they stay in
// step.
const QStringList ColunasFuneral{QStringLiteral("primpadreobito"), QStringLiteral("funcprimpobito"),
                                 QStringLiteral("mortalha"), QStringLiteral("igreja"), QStringLiteral("enterro")};
}

LinhaGuardada LeFuneral(qint64 nind)
{
    return LeLinhaGuardada(
        QStringLiteral("SELECT %1 FROM individuo WHERE nind = ?").arg(ColunasFuneral.join(QStringLiteral(", "))), {nind});
}

void GravaFuneral(const Dono &dono, const LinhaGuardada &mostrada, const LinhaGuardada &f, const Escolhidos &escolhidos)
{
    // Built in the order of ColunasFuneral; the owner's number is added at the end for the WHERE.
    QVariantList valores;
    for (const QString &c : ColunasFuneral)
        valores << nuloSeInvalido(f.value(c));
    Transaccao t;
    Donos::Confere(dono);
    // Must select the same columns as LeFuneral, since `mostrada` is a row read there.
    DadosRegistos::ConfereLinha(
        QStringLiteral("SELECT %1 FROM individuo WHERE nind = ?").arg(ColunasFuneral.join(QStringLiteral(", "))),
        {dono.numero}, mostrada);
    // The priest is the only person that these columns name.
    confereNomeados(f, escolhidos, mostrada, {{QStringLiteral("primpadreobito"), QStringLiteral("padre")}}, false);
    DadosRegistos::UmaLinha(cnBDP().executa(QStringLiteral("UPDATE individuo SET %1 = ? WHERE nind = ?")
                                 .arg(ColunasFuneral.join(QStringLiteral(" = ?, "))),
                             valores << dono.numero));
    t.commit();
}

QString DataDoFuneral(qint64 nind)
{
    // A funeral keeps no date of its own: it follows the death. The birth
    // says nothing of it (a parishioner is often buried by a younger
    // priest), so without a death date there is nothing to test.
    const QVariant obito = cnBDP().valor(QStringLiteral("SELECT dataobito FROM individuo WHERE nind = ?"), {nind});
    // An empty answer covers an unknown individual, a missing death date and one that does not
    // read as a valid date.
    return Datas::DeIso(obito).isValid() ? Datas::IsoParaMascara(obito) : QString();
}

namespace {
// Table, column and key column of each kind of register document.
struct ColunaDoc {
    // Names of tables and columns cannot be bound as parameters, so they enter the SQL as text;
    // they come only from the literals in colunaDoc, not from the caller.
    const char *tabela, *coluna, *chave;
};
// Baptism and death documents sit in the individual's row, marriage ones in the family's. Any
// other type throws before a statement is built.
ColunaDoc colunaDoc(const QString &tipo)
{
    if (tipo == QLatin1String("b"))
        return {"individuo", "rpBapt", "nind"};
    if (tipo == QLatin1String("o"))
        return {"individuo", "rpObi", "nind"};
    if (tipo == QLatin1String("c"))
        return {"familia", "rpCas", "nfamilia"};
    throw ErroQMB(ErroQMB::Interno, QStringLiteral("Tipo de registo paroquial desconhecido: %1").arg(tipo));
}
}

// `dono` is an individual's number for "b" and "o" and a family's for "c".
QVariant LeDocumento(const QString &tipo, qint64 dono)
{
    const ColunaDoc c = colunaDoc(tipo);
    return cnBDP().valor(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                             .arg(QLatin1String(c.coluna), QLatin1String(c.tabela), QLatin1String(c.chave)),
                         {dono});
}

void GravaDocumento(const QString &tipo, const Dono &dono, const QString &caminho)
{
    // The type and the length of the path are checked before the transaction opens, so bad input
    // fails without touching the BDP.
    const ColunaDoc c = colunaDoc(tipo);
    if (RegrasRegistos::Caracteres(caminho) > RegrasRegistos::MaximoCaminho)
        throw ErroQMB(ErroQMB::ValorInvalido, RegrasRegistos::MsgCaminhoLongo);
    Transaccao t;
    Donos::Confere(dono);
    DadosRegistos::UmaLinha(cnBDP().executa(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                                 .arg(QLatin1String(c.tabela), QLatin1String(c.coluna), QLatin1String(c.chave)),
                             {caminho, dono.numero}));
    t.commit();
}

namespace {
// A table of an individual's numbered records: its number column and the
// columns a write takes, all fixed names.
struct TabelaDoIndividuo {
    QString tabela, chave;
    QStringList colunas;
    // The columns naming people picked in the individual window (an heir).
    QList<Nomeado> nomeados = {};

    // Ends in a space on purpose: linhas adds an ORDER BY and altera an AND to it. Sharing it
    // makes the row compared in altera have the same columns as the row that was listed.
    QString lista() const
    {
        return QStringLiteral("SELECT nind, %1, %2 FROM %3 WHERE nind = ? ").arg(chave, colunas.join(QStringLiteral(", ")), tabela);
    }
    QVariantList valores(const LinhaGuardada &campos) const
    {
        QVariantList r;
        for (const QString &c : colunas)
            r << campos.value(c);
        return r;
    }
    QList<LinhaGuardada> linhas(qint64 nind) const
    {
        return LeLinhasGuardadas(lista() + QStringLiteral("ORDER BY ") + chave, {nind});
    }
    // Answers the number given to the new record.
    qint64 insere(const Dono &dono, const LinhaGuardada &campos, const Escolhidos &escolhidos = {}) const
    {
        Transaccao t;
        Donos::Confere(dono);
        confereNomeados(campos, escolhidos, {}, nomeados, true);
        // The number is taken inside the transaction that uses it, so no other write can claim it
        // in between.
        const qint64 id = DadosRegistos::ProximoNumero(tabela, chave, dono.numero);
        // For the legacies, two fixed marks plus five columns make seven values: the individual,
        // the record's number and then `valores`.
        cnBDP().executa(QStringLiteral("INSERT INTO %1 (nind, %2, %3) VALUES (?, ?%4)")
                            .arg(tabela, chave, colunas.join(QStringLiteral(", ")),
                                 QStringLiteral(", ?").repeated(int(colunas.size()))),
                        QVariantList{dono.numero, id} + valores(campos));
        t.commit();
        return id;
    }
    void altera(const Dono &dono, const LinhaGuardada &mostrada, const LinhaGuardada &campos,
                const Escolhidos &escolhidos = {}) const
    {
        // The key comes from the row as shown, so `mostrada` must be one that linhas returned.
        const QVariant id = mostrada.value(chave);
        Transaccao t;
        Donos::Confere(dono);
        // The key is searched together with the owner, so a record of another individual does not
        // match. Once confirmed, `mostrada` also serves as the stored row when the heir is
        // checked.
        DadosRegistos::ConfereLinha(lista() + QStringLiteral("AND %1 = ?").arg(chave), {dono.numero, id}, mostrada);
        confereNomeados(campos, escolhidos, mostrada, nomeados, false);
        DadosRegistos::UmaLinha(cnBDP().executa(QStringLiteral("UPDATE %1 SET %2 = ? WHERE nind = ? AND %3 = ?")
                                                    .arg(tabela, colunas.join(QStringLiteral(" = ?, ")), chave),
                                                valores(campos) + QVariantList{dono.numero, id}));
        t.commit();
    }
    void elimina(const Dono &dono, const QVariant &id) const { DadosRegistos::EliminaDoIndividuo(tabela, chave, dono, id); }
};

// nindherd is listed twice: as a column to write and as one that names a person, which is what
// puts the heir through confereNomeados.
const TabelaDoIndividuo TabelaLegados{
    QStringLiteral("legadosprofanos"), QStringLiteral("idlegprof"),
    {QStringLiteral("nindherd"), QStringLiteral("parentesco"), QStringLiteral("bensmoveis"), QStringLiteral("bensraiz"),
     QStringLiteral("obs")},
    {{QStringLiteral("nindherd"), QStringLiteral("herdeiro")}}};
// No column here names a person, so the check on people has nothing to go through, and the writes
// of rituals take no picks.
const TabelaDoIndividuo TabelaRituais{
    QStringLiteral("rituaismorte"), QStringLiteral("idlegpio"),
    {QStringLiteral("tipolegpio"), QStringLiteral("tipo"), QStringLiteral("quantidade"), QStringLiteral("valorunit"),
     QStringLiteral("tipomoeda"), QStringLiteral("destino"), QStringLiteral("numpadres"), QStringLiteral("valortotal"),
     QStringLiteral("obs")}};
}

QList<LinhaGuardada> Legados(qint64 nind) { return TabelaLegados.linhas(nind); }
qint64 InsereLegado(const Dono &dono, const LinhaGuardada &campos, const Escolhidos &escolhidos)
{
    return TabelaLegados.insere(dono, campos, escolhidos);
}
void AlteraLegado(const Dono &dono, const LinhaGuardada &mostrada, const LinhaGuardada &campos,
                  const Escolhidos &escolhidos)
{
    TabelaLegados.altera(dono, mostrada, campos, escolhidos);
}
void EliminaLegado(const Dono &dono, const QVariant &id) { TabelaLegados.elimina(dono, id); }

QList<LinhaGuardada> Rituais(qint64 nind) { return TabelaRituais.linhas(nind); }
qint64 InsereRitual(const Dono &dono, const LinhaGuardada &campos) { return TabelaRituais.insere(dono, campos); }
void AlteraRitual(const Dono &dono, const LinhaGuardada &mostrada, const LinhaGuardada &campos)
{
    TabelaRituais.altera(dono, mostrada, campos);
}
void EliminaRitual(const Dono &dono, const QVariant &id) { TabelaRituais.elimina(dono, id); }

QList<QPair<int, QString>> TiposDeRitual(const QString &categoria)
{
    QList<QPair<int, QString>> r;
    // Pairs of code and description in order of code; a category without entries gives an empty
    // list.
    QSqlQuery q = cnBDP().exec(
        QStringLiteral("SELECT codigo, descricao FROM infocomplementar WHERE categoria = ? ORDER BY codigo"), {categoria});
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString()});
    return r;
}

}
