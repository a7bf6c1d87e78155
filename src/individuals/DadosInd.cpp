/*
 * Reads, inserts, alters and deletes rows of individuo through cnBDP. ColunasEditaveis is the one
 * list from which the writing SQL is built, and valoresOrdenados puts the values in the same
 * order, so each mark meets its own column. An alteration is a round trip: LeMostrado is read when
 * the row is shown and again inside Altera, which compares the two before writing. The writing
 * functions open a Transaccao and commit as their last database step, so an exception on the way
 * leaves before the commit.
 */
#include "individuals/DadosInd.h"
#include "platform/ErroQMB.h"
#include "core/LigacaoBDP.h"
#include "core/CascataFamilia.h"
#include "individuals/RegrasInd.h"

#include <QSqlQuery>

namespace DadosInd {

const QStringList &ColunasEditaveis()
{
    // The order decides which value goes to which mark, since the SQL text and the value list both
    // follow it. A name added here is at once inserted, rewritten by Altera and compared by
    // LeMostrado. The names are joined into the SQL as text, so each must be a real column of
    // individuo.
    static const QStringList c = {
        QStringLiteral("nome"),           QStringLiteral("tipo"),          QStringLiteral("sexo"),
        QStringLiteral("titulo"),         QStringLiteral("alcunha"),       QStringLiteral("datanasc"),
        QStringLiteral("DnascFixa"),      QStringLiteral("localnasc"),     QStringLiteral("tipolocalnasc"),
        QStringLiteral("filiacao"),       QStringLiteral("idadepai"),      QStringLiteral("idademae"),
        QStringLiteral("estadocivilpai"), QStringLiteral("estadocivilmae"), QStringLiteral("dataobito"),
        QStringLiteral("dobitofixa"),     QStringLiteral("localobito"),    QStringLiteral("tipolocalobito"),
        QStringLiteral("estadoobito"),    QStringLiteral("idadeobito"),    QStringLiteral("menor"),
        QStringLiteral("sacramentos"),    QStringLiteral("causa"),         QStringLiteral("classparoquial"),
        QStringLiteral("testam"),         QStringLiteral("escrit"),        QStringLiteral("inicioobs"),
        QStringLiteral("fimobs"),         QStringLiteral("obs"),
    };
    return c;
}

QString SqlLista() { return QStringLiteral("SELECT nind FROM individuo ORDER BY nind"); }

QString SqlContagem() { return QStringLiteral("SELECT COUNT(*) FROM individuo"); }

QString SqlLinha() { return QStringLiteral("SELECT * FROM individuo WHERE nind = ?"); }

QString SqlFamilias()
{
    // The description comes from a subquery and not from a join, so a family whose sfamilia has no
    // matching code is still listed, with a NULL situacao. Families with the same datacasam are
    // kept in a fixed order by nfamilia.
    return QStringLiteral(
        "SELECT f.nfamilia, f.tipocasal, f.sfamilia, "
        "(SELECT ic.descricao FROM infocomplementar ic WHERE ic.categoria = 'SitFa' AND ic.codigo = f.sfamilia) "
        "AS situacao, f.datacasam "
        "FROM familia f JOIN familias fs ON fs.nfamilia = f.nfamilia "
        "WHERE fs.nind = ? ORDER BY f.datacasam, f.nfamilia");
}

QString SqlCodigos()
{
    return QStringLiteral("SELECT codigo, descricao FROM infocomplementar WHERE categoria = ? ORDER BY rowid");
}

qint64 IndividuoAnterior(qint64 n)
{
    // MAX over no rows gives NULL, which COALESCE turns into 0. With numbers 3 and 7 stored, n = 7
    // gives 3 and n = 3 gives 0.
    return cnBDP()
        .valor(QStringLiteral("SELECT COALESCE(MAX(nind), 0) FROM individuo WHERE nind < ?"), {n})
        .toLongLong();
}

qint64 ProximoNind()
{
    // Gaps are not filled: 1, 2 and 5 give 6. Once 5 is deleted the next number is 3, so the
    // numbers of deleted individuals can come back.
    return cnBDP().valor(QStringLiteral("SELECT COALESCE(MAX(nind), 0) + 1 FROM individuo")).toLongLong();
}

bool ExisteIndividuo(qint64 nind)
{
    return cnBDP().valor(QStringLiteral("SELECT 1 FROM individuo WHERE nind = ?"), {nind}).isValid();
}

namespace {

// The values in the order of the columns; a name that is not a column of
// the window is a fault of the caller.
QVariantList valoresOrdenados(const Valores &valores)
{
    const QStringList &cols = ColunasEditaveis();
    // Checked apart because the loop below asks only for known columns: a misspelt name would
    // otherwise be dropped without notice.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        if (!cols.contains(it.key()))
            throw ErroQMB(ErroQMB::Interno, QStringLiteral("Coluna desconhecida: %1").arg(it.key()));
    QVariantList l;
    // A column missing from valores gives an invalid QVariant, which stands for NULL. In Altera
    // this means that a column left out is emptied, not kept, so callers must pass the whole set.
    for (const QString &c : cols)
        l << valores.value(c);
    return l;
}

}

qint64 Insere(const Valores &valores, std::optional<qint64> nind)
{
    const QVariantList v = valoresOrdenados(valores);
    const QStringList &cols = ColunasEditaveis();
    QStringList marcas;
    // The bound is inclusive to make one mark more than there are columns, the first being for
    // nind: 29 columns give 30 marks.
    for (int i = 0; i <= cols.size(); ++i)
        marcas << QStringLiteral("?");
    const QString sql = QStringLiteral("INSERT INTO individuo (nind, %1) VALUES (%2)")
                            .arg(cols.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));

    // The number is tested or chosen inside the transaction that writes it, so that the answer
    // still belongs to the row inserted below.
    Transaccao t;
    qint64 n;
    if (nind) {
        n = *nind;
        if (ExisteIndividuo(n))
            throw ErroQMB(ErroQMB::ValorInvalido, RegrasInd::MsgNindExiste.arg(n));
    } else {
        n = ProximoNind();
    }
    // nind goes in front of the values because it is the first column named in the INSERT.
    cnBDP().executa(sql, QVariantList{n} + v);
    t.commit();
    return n;
}

QString MsgEliminado(qint64 nind)
{
    return QStringLiteral("O indivíduo n.º %1 já não existe na BDP: foi eliminado depois de ser mostrado nesta "
                          "janela.")
        .arg(nind);
}

LinhaGuardada LeMostrado(qint64 nind)
{
    // Selects the same columns in the same order at each call, so two readings can be compared
    // directly. A change to a column outside the list, such as famorig, does not make them differ.
    return LeLinhaGuardada(QStringLiteral("SELECT %1 FROM individuo WHERE nind = ?")
                               .arg(ColunasEditaveis().join(QStringLiteral(", "))),
                           {nind});
}

void Altera(qint64 nind, const Valores &valores, const LinhaGuardada &mostrado)
{
    // Done before the transaction opens, so an unknown column name fails without touching the
    // database.
    const QVariantList v = valoresOrdenados(valores);
    QStringList sets;
    for (const QString &c : ColunasEditaveis())
        sets << c + QStringLiteral(" = ?");
    const QString sql =
        QStringLiteral("UPDATE individuo SET %1 WHERE nind = ?").arg(sets.join(QStringLiteral(", ")));
    Transaccao t;
    const LinhaGuardada agora = LeMostrado(nind);
    // An empty reading means the row is gone, and a different one means it was changed; each case
    // has its own message. The comparison must come before the UPDATE, which rewrites all the
    // listed columns and would cover another window's work.
    ConfereMostrado(!agora.isEmpty(), agora == mostrado,
                    MsgEliminado(nind) + QStringLiteral(" A alteração não foi gravada."),
                    QStringLiteral("O indivíduo n.º %1 foi alterado noutra janela ou noutra cópia do programa "
                                   "depois de ser mostrado nesta janela: a alteração não foi gravada.\r\n"
                                   "A janela mostra agora o indivíduo como está guardado.")
                        .arg(nind));
    // The values fill the SET marks and nind the last one, in the WHERE. No row changed is treated
    // as a failure, and the throw skips the commit.
    if (cnBDP().executa(sql, v + QVariantList{nind}) == 0)
        throw ErroQMB(ErroQMB::NenhumaLinhaAlterada,
                      QStringLiteral("O indivíduo n.º %1 já não existe na BDP: a alteração não foi gravada.")
                          .arg(nind));
    t.commit();
}

void Elimina(qint64 nind)
{
    // The rows that depend on the individual go first and its own row last. Some tables are
    // filtered by a type as well as the number, because there the number alone does not say what
    // kind of owner it names.
    auto &cn = cnBDP();
    const QVariantList p{nind};
    Transaccao t;

    // The individual's own records.
    cn.executa(QStringLiteral("DELETE FROM residencia WHERE tiporesid = 'i' AND numero = ?"), p);
    cn.executa(QStringLiteral("DELETE FROM profissoes WHERE nind = ?"), p);
    cn.executa(QStringLiteral("DELETE FROM legadosprofanos WHERE nind = ?"), p);
    cn.executa(QStringLiteral("DELETE FROM rituaismorte WHERE nind = ?"), p);
    cn.executa(QStringLiteral("DELETE FROM assinatura WHERE nind = ?"), p);
    // The participants of its baptism, and its part in other acts.
    cn.executa(QStringLiteral("DELETE FROM assistente WHERE tipoacto = 'b' AND entidade = ?"), p);
    cn.executa(QStringLiteral("DELETE FROM assistente WHERE nind = ?"), p);
    cn.executa(QStringLiteral("DELETE FROM passaporte WHERE nind = ?"), p);

    // Families: one it formed alone goes whole (its children lose their
    // family of origin); in any other the individual's link goes and the
    // family stays.
    QList<qint64> familias;
    {
        // The numbers are copied out and the query ends with this block, before the loop below
        // deletes from familias, the table it reads.
        QSqlQuery q = cn.exec(QStringLiteral("SELECT nfamilia FROM familias WHERE nind = ?"), p);
        while (q.next())
            familias << q.value(0).toLongLong();
    }
    for (qint64 f : familias) {
        const int membros =
            cn.valor(QStringLiteral("SELECT COUNT(*) FROM familias WHERE nfamilia = ?"), {f}).toInt();
        // The count includes the individual. With 1 member the whole family goes through the
        // cascade; with 2 only this link is deleted and the other spouse keeps the family.
        if (membros <= 1)
            EliminaFamiliaEmCascata(f);
        else
            cn.executa(QStringLiteral("DELETE FROM familias WHERE nfamilia = ? AND nind = ?"), {f, nind});
    }

    // References other rows hold to the number: new numbers are the highest
    // plus one, so a number left behind would later name another person. A
    // priest's function goes with the priest.
    cn.executa(QStringLiteral("UPDATE individuo SET primpadrebapt = NULL, funcprimpbapt = NULL "
                              "WHERE primpadrebapt = ?"), p);
    cn.executa(QStringLiteral("UPDATE individuo SET segpadrebapt = NULL, funcsegpbapt = NULL "
                              "WHERE segpadrebapt = ?"), p);
    cn.executa(QStringLiteral("UPDATE individuo SET primpadreobito = NULL, funcprimpobito = NULL "
                              "WHERE primpadreobito = ?"), p);
    cn.executa(QStringLiteral("UPDATE individuo SET testamenteiro = NULL WHERE testamenteiro = ?"), p);
    cn.executa(QStringLiteral("UPDATE familia SET primpadrecasam = NULL, funcprimpcasam = NULL "
                              "WHERE primpadrecasam = ?"), p);
    cn.executa(QStringLiteral("UPDATE familia SET segpadrecasam = NULL, funcsegpcasam = NULL "
                              "WHERE segpadrecasam = ?"), p);
    // Here the individual is the heir in someone else's bequest, so the row stays and only the
    // heir is cleared. The bequests under its own nind were deleted above.
    cn.executa(QStringLiteral("UPDATE legadosprofanos SET nindherd = NULL WHERE nindherd = ?"), p);

    // Zero rows means the individual was already gone. The throw comes before the commit, so the
    // deletions above are not kept either.
    if (cn.executa(QStringLiteral("DELETE FROM individuo WHERE nind = ?"), p) == 0)
        throw ErroQMB(ErroQMB::NenhumaLinhaAlterada,
                      QStringLiteral("O indivíduo n.º %1 já não existe na BDP: nada foi eliminado.").arg(nind));
    t.commit();
}

bool LigadoAFamilia(qint64 nind, qint64 nfamilia, bool comoFilho)
{
    // Both queries join familia, so a link to a family that is no longer stored does not count.
    // They take their parameters in the same order, the individual and then the family, which lets
    // one call serve both.
    const QString sql = comoFilho
                            ? QStringLiteral("SELECT 1 FROM individuo i JOIN familia f ON f.nfamilia = i.famorig "
                                             "WHERE i.nind = ? AND i.famorig = ?")
                            : QStringLiteral("SELECT 1 FROM familias fs JOIN familia f ON f.nfamilia = fs.nfamilia "
                                             "WHERE fs.nind = ? AND fs.nfamilia = ?");
    return cnBDP().valor(sql, {nind, nfamilia}).isValid();
}

QList<qint64> FamiliasDoConjuge(qint64 nind)
{
    QList<qint64> r;
    QSqlQuery q = cnBDP().exec(QStringLiteral("SELECT nfamilia FROM familias WHERE nind = ? ORDER BY nfamilia"), {nind});
    while (q.next())
        r << q.value(0).toLongLong();
    return r;
}

QList<qint64> FamiliasQueSaem(qint64 nind)
{
    QList<qint64> r;
    // Leaves out the families that also have another member: if individual 4 is in family 10 alone
    // and in 11 with 9, only 10 is returned. This must agree with the member count in Elimina,
    // which decides what is really removed.
    QSqlQuery q = cnBDP().exec(
        QStringLiteral("SELECT nfamilia FROM familias WHERE nind = ? AND nfamilia NOT IN "
                       "(SELECT nfamilia FROM familias WHERE nind <> ?) ORDER BY nfamilia"),
        {nind, nind});
    while (q.next())
        r << q.value(0).toLongLong();
    return r;
}

void DefineTestamenteiro(const Dono &testador, const Dono &testamenteiro)
{
    // Both people are checked inside the transaction that writes, so the check and the UPDATE
    // belong together. A throw from either check leaves testamenteiro as it was.
    Transaccao t;
    Donos::Confere(testador);
    Donos::ConfereEscolhido(testamenteiro, QStringLiteral("testamenteiro"));
    if (cnBDP().executa(QStringLiteral("UPDATE individuo SET testamenteiro = ? WHERE nind = ?"),
                        {testamenteiro.numero, testador.numero}) == 0)
        throw ErroQMB(ErroQMB::NenhumaLinhaAlterada,
                      QStringLiteral("O indivíduo n.º %1 já não existe na BDP: o testamenteiro não foi guardado.")
                          .arg(testador.numero));
    t.commit();
}

}
