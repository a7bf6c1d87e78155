/*
 * Reads and writes families, their spouse links and their children's family of origin through
 * cnBDP. Some functions only return SQL text for a caller to run; the others execute their
 * statements here. For an alteration, LeMostrada takes a snapshot when the family is shown, and
 * AlteraFamilia takes a second one inside its transaction and writes only if the two are equal.
 * ComoColunas, DeColunas and ColunasGuardadas turn families into name-to-value columns and back,
 * driven by tables whose order must agree. Refusals are thrown as ErroQMB before the transaction's
 * commit.
 */
#include "families/DadosFam.h"
#include "core/CascataFamilia.h"
#include "platform/ErroQMB.h"
#include "core/LigacaoBDP.h"

#include <QSet>
#include <QSqlQuery>

namespace DadosFam {

QString SqlLista()
{
    return QStringLiteral("SELECT nfamilia FROM familia ORDER BY nfamilia");
}

// An aggregate query gives one row even when nothing matches, with MAX as NULL; COALESCE turns
// that into 0. With families 3, 7 and 9, n = 7 gives 3 and n = 3 gives 0.
qint64 FamiliaAnterior(qint64 n)
{
    return cnBDP()
        .valor(QStringLiteral("SELECT COALESCE(MAX(nfamilia), 0) FROM familia WHERE nfamilia < ?"), {n})
        .toLongLong();
}


QString SqlContagem() { return QStringLiteral("SELECT COUNT(*) FROM familia"); }

// Grouping by nind folds a child's several marriages into one row: marriages dated 1820 and 1835
// give a single row with 1820. SQLite sorts NULL first, which puts undated children at the top,
// and nind settles equal dates.
QString SqlFilhos()
{
    // Outer joins: a child who is nobody's spouse still gives one row, and a
    // spouse row without its familia row gives no date.
    return QStringLiteral(
        "SELECT i.nind, i.nome, i.datanasc, MIN(f.datacasam) AS dataCasam, i.fimobs, i.dataobito "
        "FROM individuo i "
        "LEFT JOIN familias fs ON fs.nind = i.nind "
        "LEFT JOIN familia f ON f.nfamilia = fs.nfamilia "
        "WHERE i.famorig = ? "
        "GROUP BY i.nind "
        "ORDER BY i.datanasc, i.nind");
}

QString SqlCodigos(bool comDescricao)
{
    return comDescricao ? QStringLiteral("SELECT codigo, descricao FROM infocomplementar WHERE categoria = ?")
                        : QStringLiteral("SELECT codigo FROM infocomplementar WHERE categoria = ?");
}

std::optional<Familia> LeFamilia(qint64 nfamilia)
{
    const QList<QVariantList> r = cnBDP().linhas(
        QStringLiteral("SELECT nfamilia, sfamilia, tipocasal, datacasam, dcasamfixa, localcasam, tipolocalcasam, "
                       "inicioobs, fimobs, obs, primpadrecasam, funcprimpcasam, segpadrecasam, funcsegpcasam, rpCas "
                       "FROM familia WHERE nfamilia = ?"),
        {nfamilia});
    if (r.isEmpty())
        return std::nullopt;
    // The indexes follow the order of the SELECT list, so a column added in the middle shifts
    // every assignment after it.
    const QVariantList &v = r.first();
    Familia f;
    f.nfamilia = v[0].toLongLong();
    f.sfamilia = v[1];
    f.tipocasal = v[2];
    f.datacasam = v[3];
    f.dcasamfixa = v[4];
    f.localcasam = v[5];
    f.tipolocalcasam = v[6];
    f.inicioobs = v[7];
    f.fimobs = v[8];
    f.obs = v[9];
    f.primpadrecasam = v[10];
    f.funcprimpcasam = v[11];
    f.segpadrecasam = v[12];
    f.funcsegpcasam = v[13];
    f.rpCas = v[14];
    return f;
}

// The outer join keeps a link whose individual is gone, with a Null sexo, so the caller still sees
// that spouse number.
QList<LinhaConjuge> LeConjuges(qint64 nfamilia)
{
    const QList<QVariantList> r = cnBDP().linhas(
        QStringLiteral("SELECT fs.nind, i.sexo, fs.idade, fs.estadocivil, fs.numcasam "
                       "FROM familias fs LEFT JOIN individuo i ON i.nind = fs.nind "
                       "WHERE fs.nfamilia = ? ORDER BY fs.rowid"),
        {nfamilia});
    QList<LinhaConjuge> linhas;
    for (const QVariantList &v : r) {
        LinhaConjuge l;
        l.nind = v[0].toLongLong();
        l.sexo = v[1];
        l.idade = v[2];
        l.estadocivil = v[3];
        l.numcasam = v[4];
        linhas << l;
    }
    return linhas;
}

std::optional<Pessoa> LePessoa(qint64 nind)
{
    const QList<QVariantList> r = cnBDP().linhas(
        QStringLiteral("SELECT nome, sexo, datanasc, localnasc, tipolocalnasc, dataobito FROM individuo WHERE nind = ?"),
        {nind});
    if (r.isEmpty())
        return std::nullopt;
    const QVariantList &v = r.first();
    // Aggregate initialisation: the SELECT list and the members of Pessoa must stay in the same
    // order.
    return Pessoa{v[0], v[1], v[2], v[3], v[4], v[5]};
}

// Deleting the highest family frees its number. With families 1, 2 and 9 the next is 10; once 9 is
// deleted it is 3. A number alone therefore does not prove that a family is still the same one.
qint64 ProximoNumero()
{
    return cnBDP().valor(QStringLiteral("SELECT COALESCE(MAX(nfamilia), 0) + 1 FROM familia")).toLongLong();
}

namespace {

// Opens no transaction of its own: InsereFamilia and AlteraFamilia call it inside theirs, so the
// link stands or falls with the family row. An empty slot (nind 0) writes nothing.
void insereConjuge(qint64 nfamilia, const ConjugeEscrito &c)
{
    if (c.nind == 0)
        return;
    cnBDP().exec(QStringLiteral("INSERT INTO familias (nfamilia, nind, idade, estadocivil, numcasam) "
                                "VALUES (?, ?, ?, ?, ?)"),
                 {nfamilia, c.nind, c.idade, c.estadocivil, c.numcasam});
}

// The nine values in the order of the column lists in both the INSERT and the UPDATE. The family
// number is left out because its place differs: InsereFamilia puts it first, AlteraFamilia last,
// for the WHERE.
QVariantList valoresFamilia(const FamiliaEscrita &f)
{
    return {f.sfamilia, f.tipocasal, f.datacasam, f.dcasamfixa, f.localcasam, f.tipolocalcasam,
            f.inicioobs, f.fimobs, f.obs};
}

ErroQMB familiaInexistente(qint64 nfamilia)
{
    return ErroQMB(ErroQMB::NenhumaLinhaAlterada,
                   QStringLiteral("A família nº %1 já não existe na BDP: nada foi gravado.").arg(nfamilia));
}

}

qint64 InsereFamilia(const FamiliaEscrita &f)
{
    Transaccao t;
    const qint64 n = ProximoNumero();
    QVariantList p{n};
    p << valoresFamilia(f);
    cnBDP().exec(QStringLiteral("INSERT INTO familia (nfamilia, sfamilia, tipocasal, datacasam, dcasamfixa, "
                                "localcasam, tipolocalcasam, inicioobs, fimobs, obs) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 p);
    // The father is linked before the mother because the spouse rows are read back in rowid order.
    insereConjuge(n, f.pai);
    insereConjuge(n, f.mae);
    t.commit();
    return n;
}

QString MsgEliminada(qint64 nfamilia)
{
    return QStringLiteral("A família nº %1 já não existe na BDP: foi eliminada depois de ser mostrada nesta janela.")
        .arg(nfamilia);
}

FamiliaMostrada LeMostrada(qint64 nfamilia)
{
    FamiliaMostrada m;
    // Must select the same columns as ColunasFamilia, since ColunasGuardadas passes this row on
    // under those names.
    m.familia = LeLinhaGuardada(
        QStringLiteral("SELECT sfamilia, tipocasal, datacasam, dcasamfixa, localcasam, tipolocalcasam, inicioobs, "
                       "fimobs, obs FROM familia WHERE nfamilia = ?"),
        {nfamilia});
    // A missing family returns with both members empty, so two snapshots of missing families
    // compare equal. That is why AlteraFamilia tests for existence as well as equality.
    if (m.familia.isEmpty())
        return m;
    // A spouse is his or her number and what the window shows of the person:
    // numbers are reused, so the number alone does not tell the same person.
    m.conjuges = LeLinhasGuardadas(
        QStringLiteral("SELECT fs.nind, fs.idade, fs.estadocivil, fs.numcasam, i.nind AS existe, i.nome, i.sexo, "
                       "i.datanasc, i.localnasc, i.tipolocalnasc, i.dataobito "
                       "FROM familias fs LEFT JOIN individuo i ON i.nind = fs.nind "
                       "WHERE fs.nfamilia = ? ORDER BY fs.rowid"),
        {nfamilia});
    return m;
}

namespace {
// Parallel to the pointer array in campoFamilia: entry i here names the field returned there for
// i. A new column has to go at the same position in both.
const char *const ColunasFamilia[] = {"sfamilia", "tipocasal", "datacasam", "dcasamfixa", "localcasam",
                                      "tipolocalcasam", "inicioobs", "fimobs", "obs"};
const char *const ColunasConjuge[] = {"nind", "idade", "estadocivil", "numcasam"};

// Returns a pointer into f, valid only as long as f is. The index is not checked and must be 0 to
// 8.
QVariant *campoFamilia(FamiliaEscrita &f, int i)
{
    QVariant *c[] = {&f.sfamilia, &f.tipocasal, &f.datacasam, &f.dcasamfixa, &f.localcasam,
                     &f.tipolocalcasam, &f.inicioobs, &f.fimobs, &f.obs};
    return c[i];
}

// Index 0 is nind, a qint64 and not a QVariant, so it has no pointer here. Callers handle nind
// themselves and start their loops at 1.
QVariant *campoConjuge(ConjugeEscrito &c, int i)
{
    QVariant *v[] = {nullptr, &c.idade, &c.estadocivil, &c.numcasam};
    return v[i];
}

// Pairs each column prefix with the member it stands for, so one loop serves both spouses: "pai."
// and "idade" make the key "pai.idade".
const std::pair<const char *, ConjugeEscrito FamiliaEscrita::*> SlotsConjuges[] = {{"pai.", &FamiliaEscrita::pai},
                                                                          {"mae.", &FamiliaEscrita::mae}};
}

LinhaGuardada ComoColunas(const FamiliaEscrita &f)
{
    // campoFamilia and campoConjuge hand out non-const pointers, so they work on a copy.
    FamiliaEscrita c = f;
    LinhaGuardada l;
    for (int i = 0; i < int(std::size(ColunasFamilia)); ++i)
        l.insert(QString::fromLatin1(ColunasFamilia[i]), *campoFamilia(c, i));
    for (const auto &[prefixo, slot] : SlotsConjuges) {
        ConjugeEscrito &cj = c.*slot;
        l.insert(QString::fromLatin1(prefixo) + QStringLiteral("nind"), cj.nind);
        for (int i = 1; i < int(std::size(ColunasConjuge)); ++i)
            l.insert(QString::fromLatin1(prefixo) + QString::fromLatin1(ColunasConjuge[i]), *campoConjuge(cj, i));
    }
    return l;
}

// The inverse of ComoColunas: both build their keys from the same tables, so a family turned into
// columns and back keeps its values.
FamiliaEscrita DeColunas(const LinhaGuardada &l)
{
    FamiliaEscrita f;
    for (int i = 0; i < int(std::size(ColunasFamilia)); ++i)
        *campoFamilia(f, i) = l.value(QString::fromLatin1(ColunasFamilia[i]));
    for (const auto &[prefixo, slot] : SlotsConjuges) {
        ConjugeEscrito &cj = f.*slot;
        cj.nind = l.value(QString::fromLatin1(prefixo) + QStringLiteral("nind")).toLongLong();
        for (int i = 1; i < int(std::size(ColunasConjuge)); ++i)
            *campoConjuge(cj, i) = l.value(QString::fromLatin1(prefixo) + QString::fromLatin1(ColunasConjuge[i]));
    }
    return f;
}

// Spouses are matched by number, not by position. If the stored links are 5 and 8 and f has 8 as
// father, the "pai." columns come from the row of 8, even though it is second. An empty slot, or a
// spouse not yet linked, adds no columns at all.
LinhaGuardada ColunasGuardadas(const FamiliaMostrada &m, const FamiliaEscrita &f)
{
    LinhaGuardada l = m.familia;
    for (const auto &[prefixo, slot] : SlotsConjuges) {
        const qint64 nind = (f.*slot).nind;
        if (nind == 0)
            continue;
        for (const LinhaGuardada &c : m.conjuges) {
            if (c.value(QStringLiteral("nind")).toLongLong() != nind)
                continue;
            for (const char *coluna : ColunasConjuge)
                l.insert(QString::fromLatin1(prefixo) + QString::fromLatin1(coluna), c.value(QString::fromLatin1(coluna)));
            break;
        }
    }
    return l;
}

void AlteraFamilia(qint64 nfamilia, const FamiliaEscrita &f, const QList<qint64> &conjugesMostrados,
                   const FamiliaMostrada &mostrada)
{
    // Links are updated by family and individual number, so the same person in both slots would
    // have the mother's values overwrite the father's on one row. This is refused before the
    // transaction opens.
    if (f.pai.nind != 0 && f.pai.nind == f.mae.nind)
        throw ErroQMB(ErroQMB::ValorInvalido,
                      QStringLiteral("O pai e a mãe não podem ser o mesmo indivíduo (nº %1).").arg(f.pai.nind));
    Transaccao t;
    // Read again inside the transaction, so that the comparison and the writes that depend on it
    // belong together.
    const FamiliaMostrada agora = LeMostrada(nfamilia);
    ConfereMostrado(!agora.familia.isEmpty(), agora == mostrada,
                    MsgEliminada(nfamilia) + QStringLiteral(" A alteração não foi gravada."),
                    QStringLiteral("A família nº %1 ou um dos seus cônjuges foi alterado ou eliminado noutra janela "
                                   "ou noutra cópia do programa depois de ser mostrado nesta janela: a alteração "
                                   "não foi gravada.\r\nA janela mostra agora a família como está guardada.")
                        .arg(nfamilia));
    QVariantList p = valoresFamilia(f);
    // The number comes last because its placeholder is in the WHERE clause, after the nine
    // assignments.
    p << nfamilia;
    const int n = cnBDP().executa(
        QStringLiteral("UPDATE familia SET sfamilia = ?, tipocasal = ?, datacasam = ?, dcasamfixa = ?, "
                       "localcasam = ?, tipolocalcasam = ?, inicioobs = ?, fimobs = ?, obs = ? "
                       "WHERE nfamilia = ?"),
        p);
    if (n == 0)
        throw familiaInexistente(nfamilia);
    // A shown spouse taken off the screen loses the link; a link the window
    // did not show is someone else's business and stays. A spouse on screen
    // whose row is there has it rewritten in place: the order of the rows
    // decides what the window shows next time.
    QSet<qint64> naJanela{f.pai.nind, f.mae.nind};
    // 0 marks an empty slot, not an individual.
    naJanela.remove(0);
    // With 5 and 8 shown and 5 and 9 now on screen, this deletes the link of 8. The loop below
    // then updates the row of 5 and inserts one for 9.
    for (qint64 nind : conjugesMostrados)
        if (!naJanela.contains(nind))
            cnBDP().exec(QStringLiteral("DELETE FROM familias WHERE nfamilia = ? AND nind = ?"), {nfamilia, nind});
    for (const ConjugeEscrito *c : {&f.pai, &f.mae}) {
        if (c->nind == 0)
            continue;
        const int n = cnBDP().executa(
            QStringLiteral("UPDATE familias SET idade = ?, estadocivil = ?, numcasam = ? WHERE nfamilia = ? AND nind = ?"),
            {c->idade, c->estadocivil, c->numcasam, nfamilia, c->nind});
        // No row changed means this spouse was not linked yet.
        if (n == 0)
            insereConjuge(nfamilia, *c);
    }
    t.commit();
}

// The existence check, the cascade and the commit share one transaction, so a failure partway does
// not commit a half-deleted family.
void EliminaFamilia(qint64 nfamilia)
{
    Transaccao t;
    if (!cnBDP().valor(QStringLiteral("SELECT 1 FROM familia WHERE nfamilia = ?"), {nfamilia}).isValid())
        throw ErroQMB(ErroQMB::RegistoMudou,
                      QStringLiteral("A família nº %1 já não existe na BDP: nada foi eliminado.").arg(nfamilia));
    EliminaFamiliaEmCascata(nfamilia);
    t.commit();
}

QVariant FamiliaDeOrigem(qint64 nind)
{
    return cnBDP().valor(QStringLiteral("SELECT famorig FROM individuo WHERE nind = ?"), {nind});
}

// Compares the identity taken with the request, not just the number: a new family that has
// received a deleted one's number must not pass for it.
bool FamiliaDoFilhoGuardada(const Dono &familia)
{
    const auto agora = Donos::Le(QStringLiteral("f"), familia.numero);
    return agora && agora->identidade == familia.identidade;
}

QString MsgFamiliaDoFilho(qint64 nfamilia)
{
    return QStringLiteral("A família n.º %1, a que se pediu o filho, já não existe na BDP.").arg(nfamilia);
}

// Replaces whatever family of origin the individual had, without checking it. Both refusals are
// thrown before the commit.
void LigaFilho(qint64 nind, const Dono &familia)
{
    Transaccao t;
    if (!FamiliaDoFilhoGuardada(familia))
        throw ErroQMB(ErroQMB::RegistoMudou, MsgFamiliaDoFilho(familia.numero));
    if (cnBDP().executa(QStringLiteral("UPDATE individuo SET famorig = ? WHERE nind = ?"), {familia.numero, nind}) == 0)
        throw ErroQMB(ErroQMB::RegistoMudou,
                      QStringLiteral("O indivíduo n.º %1 já não existe na BDP: o filho não foi atribuído.").arg(nind));
    t.commit();
}

// The condition on famorig makes the check and the change a single statement, so no explicit
// transaction is needed. If the child has since moved from family 5 to 8, a request to take it off
// 5 matches no row, throws, and leaves the link to 8 alone.
void RetiraFilho(qint64 nind, qint64 nfamilia)
{
    if (cnBDP().executa(QStringLiteral("UPDATE individuo SET famorig = NULL WHERE nind = ? AND famorig = ?"),
                        {nind, nfamilia}) == 0)
        throw ErroQMB(ErroQMB::RegistoMudou,
                      QStringLiteral("O indivíduo n.º %1 já não é filho da família n.º %2: nada foi alterado.")
                          .arg(nind)
                          .arg(nfamilia));
}

}
