/*
 * Lists, checks, inserts, alters and deletes rows of the place levels, the category codes and the
 * professions through one set of functions. A Tabela names the table and its columns; the SQL is
 * assembled from it, and an optional column with an empty name is left out of a write. Insere and
 * Altera do not look for duplicates themselves, so a caller asks NomeExiste and CodigoExiste
 * beforehand. Elimina first asks the Impedimento function that fits the table, and returns its
 * message instead of deleting when something still refers to the row.
 */
#include "places/DadosEditores.h"
#include "platform/ErroQMB.h"
#include "core/LigacaoBDP.h"

#include <QSqlQuery>

using namespace ModeloLocais;

namespace DadosEditores {

// Builds the description from the level's Def entry, then adjusts it. Only zones get an extra
// column, "tipo"; "ordem" is a complete ORDER BY list, with the code breaking ties between equal
// names.
Tabela TabelaLocal(Nivel n)
{
    const DefNivel &d = Def(n);
    Tabela t{d.tabela, d.colCodigo, d.colNome, d.colPai, QStringLiteral("obs"), QString(), QString(), false, QString()};
    if (n == Nivel::Zona)
        t.colExtra = QStringLiteral("tipo");
    // Places and sites in code order; the other levels by name.
    t.ordem = (n == Nivel::Lugar || n == Nivel::Sitio) ? d.colCodigo : d.colNome + QStringLiteral(" COLLATE PT, ") + d.colCodigo;
    // With colPai empty, Ler adds no WHERE, NomeExiste cannot narrow to a parent, and Insere has
    // to supply a district's country itself.
    if (n == Nivel::Pais || n == Nivel::Distrito)
        t.colPai.clear();   // every row is listed
    // A reload of the shipped lists keeps the rows marked here.
    t.colUtilizador = QStringLiteral("utilizador");
    return t;
}

// Here the "parent" is the category, and the flag set to true makes it part of the key: code "1"
// of "Filia" and code "1" of "TipIn" are different rows.
Tabela TabelaInfo()
{
    return {QStringLiteral("infocomplementar"), QStringLiteral("codigo"), QStringLiteral("descricao"),
            QStringLiteral("categoria"), QString(), QString(), QStringLiteral("codigo"), true, QString()};
}

Tabela TabelaProfissao()
{
    return {QStringLiteral("profissao"), QStringLiteral("codprof"), QStringLiteral("profissao"), QString(),
            QStringLiteral("obs"), QString(), QStringLiteral("codprof"), false, QString()};
}

namespace {

// Keeps a missing column's position in a SELECT, so that Ler can read its results by fixed index.
QString colOuNulo(const QString &c) { return c.isEmpty() ? QStringLiteral("NULL") : c; }

// Empty text becomes an invalid QVariant, which Qt SQL binds as NULL. Text made of spaces is not
// empty and is kept.
QVariant textoOuNulo(const QVariant &v)
{
    return (v.isNull() || v.toString().isEmpty()) ? QVariant() : v;
}

int conta(const QString &sql, const QVariantList &p) { return cnBDP().valor(sql, p).toInt(); }

// Columns that store a place reference: code column and kind-letter column.
struct RefLocal {
    // Code and letter are read together, because a code alone does not tell which level it belongs
    // to.
    const char *tabela;
    const char *codigo;
    const char *letra;
};
const QList<RefLocal> &referenciasLocal()
{
    static const QList<RefLocal> r = {
        {"individuo", "localnasc", "tipolocalnasc"}, {"individuo", "localobito", "tipolocalobito"},
        {"familia", "localcasam", "tipolocalcasam"}, {"residencia", "localresid", "tipolocal"},
        {"passaporte", "localdestino", "tipolocaldest"},
    };
    return r;
}

// Columns that store a code of each category; a condition narrows the rows
// where a column's category depends on another column.
struct RefCodigo {
    // A new column that stores a category's code needs a row in the list below, or
    // ImpedimentoCodigo will not count it and a code in use could be deleted.
    const char *categoria;
    const char *tabela;
    const char *coluna;
    const char *condicao;
};
const QList<RefCodigo> &referenciasCodigo()
{
    static const QList<RefCodigo> r = {
        {"Filia", "individuo", "filiacao", nullptr},
        {"TipIn", "individuo", "tipo", nullptr},
        {"EstCi", "individuo", "estadocivilpai", nullptr},
        {"EstCi", "individuo", "estadocivilmae", nullptr},
        {"EstCi", "individuo", "estadoobito", nullptr},
        {"EstCi", "familias", "estadocivil", nullptr},
        {"EstCi", "assistente", "estadocivil", nullptr},
        {"Sacra", "individuo", "sacramentos", nullptr},
        {"ClaPa", "individuo", "classparoquial", nullptr},
        {"SitFa", "familia", "sfamilia", nullptr},
        {"TipFa", "familia", "tipocasal", nullptr},
        {"FunPa", "individuo", "funcprimpbapt", nullptr},
        {"FunPa", "individuo", "funcsegpbapt", nullptr},
        {"FunPa", "individuo", "funcprimpobito", nullptr},
        {"FunPa", "familia", "funcprimpcasam", nullptr},
        {"FunPa", "familia", "funcsegpcasam", nullptr},
        {"Paren", "assistente", "parentbapt", nullptr},
        {"Paren", "assistente", "parentnoivo", nullptr},
        {"Paren", "assistente", "parentnoiva", nullptr},
        {"Paren", "legadosprofanos", "parentesco", nullptr},
        {"TipZo", "zonapais", "tipo", nullptr},
        {"TipMi", "rituaismorte", "tipo", "lower(trim(tipolegpio)) = 'missa'"},
        {"TipOf", "rituaismorte", "tipo", "lower(trim(tipolegpio)) = 'oficio'"},
        {"TipEs", "rituaismorte", "tipo", "lower(trim(tipolegpio)) = 'esmola'"},
    };
    return r;
}

QString msgReferido(int n)
{
    return QStringLiteral("Não é possível eliminar este registo, pois há %1 registo(s) que fazem referência a ele!")
        .arg(n);
}

}

// Table and column names are spliced into the text because placeholders can stand only for values;
// "pai" is bound. For professions this gives "SELECT codprof, profissao, obs, NULL FROM profissao
// ORDER BY codprof", and "pai" is ignored.
QList<Registo> Ler(const Tabela &t, const QString &pai)
{
    QString sql = QStringLiteral("SELECT %1, %2, %3, %4 FROM %5")
                      .arg(t.colCodigo, t.colNome, colOuNulo(t.colObs), colOuNulo(t.colExtra), t.tabela);
    QVariantList p;
    if (!t.colPai.isEmpty()) {
        sql += QStringLiteral(" WHERE %1 = ?").arg(t.colPai);
        p << pai;
    }
    sql += QStringLiteral(" ORDER BY ") + t.ordem;
    QList<Registo> r;
    QSqlQuery q = cnBDP().exec(sql, p);
    while (q.next())
        r.append({q.value(0).toString(), q.value(1).toString(), q.value(2), q.value(3)});
    return r;
}

// Tells whether another row has this name under the PT collation. The given name is trimmed, the
// stored one is compared as it is. "excluir" is the code of the row being altered, which would
// otherwise clash with itself; leave it empty for an insertion.
bool NomeExiste(const Tabela &t, const QString &nome, bool comMarca, const QString &pai, bool soNoPai,
                const QString &excluir)
{
    const QString n = nome.trimmed();
    QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE (%2 = ? COLLATE PT").arg(t.tabela, t.colNome);
    QVariantList p{n};
    // A name stored with a leading asterisk counts as the same: "Braga" then also finds "*Braga".
    // The parentheses around both tests make the later AND conditions apply to each of them.
    if (comMarca) {
        sql += QStringLiteral(" OR %1 = ? COLLATE PT").arg(t.colNome);
        p << QStringLiteral("*") + n;
    }
    sql += QStringLiteral(")");
    if (soNoPai && !t.colPai.isEmpty()) {
        sql += QStringLiteral(" AND %1 = ?").arg(t.colPai);
        p << pai;
    }
    if (!excluir.isEmpty()) {
        sql += QStringLiteral(" AND %1 <> ?").arg(t.colCodigo);
        p << excluir;
    }
    return conta(sql, p) > 0;
}

// The parent matters only where it is part of the key; elsewhere a code is taken whatever parent
// it sits under.
bool CodigoExiste(const Tabela &t, const QString &codigo, const QString &pai)
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(t.tabela, t.colCodigo);
    QVariantList p{codigo};
    if (t.paiNaChave) {
        sql += QStringLiteral(" AND %1 = ?").arg(t.colPai);
        p << pai;
    }
    return conta(sql, p) > 0;
}

// Columns and values are appended in step, so their order must stay the same. A profession ends as
// "INSERT INTO profissao (codprof, profissao, obs) VALUES (?, ?, ?)".
void Insere(const Tabela &t, const Registo &r, const QString &pai)
{
    QStringList cols{t.colCodigo, t.colNome};
    QVariantList p{r.codigo, r.nome};
    if (!t.colPai.isEmpty()) {
        cols << t.colPai;
        p << pai;
    } else if (t.tabela == QStringLiteral("distrito")) {
        // TabelaLocal clears the parent column of districts, so the country is written here,
        // always "PT".
        cols << QStringLiteral("codpais");
        p << QStringLiteral("PT");
    }
    if (!t.colObs.isEmpty()) {
        cols << t.colObs;
        p << textoOuNulo(r.obs);
    }
    if (!t.colExtra.isEmpty()) {
        cols << t.colExtra;
        p << r.extra;
    }
    if (!t.colUtilizador.isEmpty()) {
        cols << t.colUtilizador;
        p << 1;
    }
    QStringList marcas;
    for (int i = 0; i < cols.size(); ++i)
        marcas << QStringLiteral("?");
    cnBDP().executa(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(t.tabela, cols.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                    p);
}

// Changes name, notes and extra; the code and the parent stay as they are. Values are bound in the
// order of the placeholders: the new ones first, then the old code and name, then the parent when
// it is in the key.
void Altera(const Tabela &t, const Registo &antes, const Registo &novo, const QString &pai)
{
    QString sets = QStringLiteral("%1 = ?").arg(t.colNome);
    QVariantList p{novo.nome};
    if (!t.colObs.isEmpty()) {
        sets += QStringLiteral(", %1 = ?").arg(t.colObs);
        p << novo.obs;
    }
    if (!t.colExtra.isEmpty()) {
        sets += QStringLiteral(", %1 = ?").arg(t.colExtra);
        p << novo.extra;
    }
    if (!t.colUtilizador.isEmpty())
        sets += QStringLiteral(", %1 = 1").arg(t.colUtilizador);
    // The row must still hold the name that was shown.
    QString onde = QStringLiteral("%1 = ? AND %2 IS ?").arg(t.colCodigo, t.colNome);
    // The comparison uses IS, not =, so that a name stored as NULL can still match.
    p << antes.codigo << antes.nome;
    if (t.paiNaChave) {
        onde += QStringLiteral(" AND %1 = ?").arg(t.colPai);
        p << pai;
    }
    const int n = cnBDP().executa(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(t.tabela, sets, onde), p);
    if (n == 0)
        throw ErroQMB(ErroQMB::NenhumaLinhaAlterada,
                      QStringLiteral("O registo %1 foi alterado ou eliminado entretanto; nada foi gravado.")
                          .arg(antes.codigo));
}

// Returns an empty string once the row is deleted, or the reason for refusing. A row that is
// already gone raises ErroQMB instead.
QString Elimina(const Tabela &t, const QString &codigo, const QString &pai)
{
    // Opened before the checks, so that the counts and the DELETE belong to one transaction. Only
    // a successful deletion reaches the commit.
    Transaccao tr;
    QString impedimento;
    if (t.tabela == QStringLiteral("infocomplementar"))
        impedimento = ImpedimentoCodigo(pai, codigo);
    else if (t.tabela == QStringLiteral("profissao"))
        impedimento = ImpedimentoProfissao(codigo);
    else
        for (Nivel n : {Nivel::Pais, Nivel::Zona, Nivel::Distrito, Nivel::Concelho, Nivel::Paroquia, Nivel::Lugar,
                        Nivel::Sitio})
            if (Def(n).tabela == t.tabela)
                impedimento = ImpedimentoLocal(n, codigo);
    if (!impedimento.isEmpty())
        return impedimento;
    QString sql = QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(t.tabela, t.colCodigo);
    QVariantList p{codigo};
    if (t.paiNaChave) {
        sql += QStringLiteral(" AND %1 = ?").arg(t.colPai);
        p << pai;
    }
    if (cnBDP().executa(sql, p) == 0)
        throw ErroQMB(ErroQMB::NenhumaLinhaAlterada,
                      QStringLiteral("O registo %1 já não existe na BDP.").arg(codigo));
    tr.commit();
    return QString();
}

// Looks for places beneath, then for use as the parish or country of this BDP, then for records
// that refer to it; the first obstacle found gives the message. An empty result means none was
// found.
QString ImpedimentoLocal(Nivel n, const QString &codigo)
{
    // Places beneath it.
    int filhos = 0;
    switch (n) {
    case Nivel::Pais:
        filhos = conta(QStringLiteral("SELECT COUNT(*) FROM zonapais WHERE codpais = ?"), {codigo})
                 + conta(QStringLiteral("SELECT COUNT(*) FROM distrito WHERE codpais = ?"), {codigo});
        break;
    case Nivel::Distrito:
    case Nivel::Concelho:
    case Nivel::Paroquia:
    case Nivel::Lugar: {
        // The next Nivel value must be the level directly beneath: for a Concelho this counts the
        // parishes whose parent column holds its code. Reordering the enum would break it.
        const DefNivel &f = Def(Nivel(int(n) + 1));
        filhos = conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(f.tabela, f.colPai), {codigo});
        break;
    }
    // Zones and sites have no level beneath them to count.
    default:
        break;
    }
    if (filhos > 0)
        return QStringLiteral("Não é possível eliminar este registo, pois tem %1 local(is) abaixo dele!").arg(filhos);

    if (n == Nivel::Paroquia
        && conta(QStringLiteral("SELECT COUNT(*) FROM infopar WHERE cod = ?"), {codigo}) > 0)
        return QStringLiteral("Não é possível eliminar este registo, pois é a paróquia desta BDP!");
    if (n == Nivel::Pais && conta(QStringLiteral("SELECT COUNT(*) FROM infopar WHERE pais = ?"), {codigo}) > 0)
        return QStringLiteral("Não é possível eliminar este registo, pois é o país da paróquia desta BDP!");

    const QString letra = QString(Def(n).letra);
    int refs = 0;
    // Counts references, not records: a person born and deceased in the same place adds 2, and one
    // residence there makes 3. The stored letter is trimmed and put in upper case before it is
    // compared.
    for (const RefLocal &r : referenciasLocal())
        refs += conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND upper(trim(%3)) = ?")
                          .arg(QLatin1String(r.tabela), QLatin1String(r.codigo), QLatin1String(r.letra)),
                      {codigo, letra});
    return refs > 0 ? msgReferido(refs) : QString();
}

// Adds up the matching rows of each column listed for the category. The condition matters for
// rituaismorte, where "tipo" holds codes of three categories and "tipolegpio" tells them apart.
QString ImpedimentoCodigo(const QString &categoria, const QString &codigo)
{
    int refs = 0;
    for (const RefCodigo &r : referenciasCodigo()) {
        if (QLatin1String(r.categoria) != categoria)
            continue;
        QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                          .arg(QLatin1String(r.tabela), QLatin1String(r.coluna));
        if (r.condicao)
            sql += QStringLiteral(" AND ") + QLatin1String(r.condicao);
        refs += conta(sql, {codigo});
    }
    return refs > 0 ? msgReferido(refs) : QString();
}

QString ImpedimentoProfissao(const QString &codprof)
{
    if (conta(QStringLiteral("SELECT COUNT(*) FROM profissoes WHERE codprof = ?"), {codprof}) > 0)
        return QStringLiteral(
            "Não é possível eliminar a profissão seleccionada, pois já existem registos relacionados!");
    return QString();
}

bool TemTabelaCategorias()
{
    return conta(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'categoria'"),
                 {}) > 0;
}

// Needs the table that TemTabelaCategorias looks for.
QList<QPair<QString, QString>> Categorias()
{
    QList<QPair<QString, QString>> r;
    QSqlQuery q = cnBDP().exec(QStringLiteral("SELECT codcat, nomecat FROM categoria ORDER BY codcat"));
    while (q.next())
        r.append({q.value(0).toString(), q.value(1).toString()});
    return r;
}

// Pairs of code and description; a category without codes gives an empty list.
QList<QPair<QString, QString>> CodigosCategoria(const QString &categoria)
{
    QList<QPair<QString, QString>> r;
    QSqlQuery q = cnBDP().exec(
        QStringLiteral("SELECT codigo, descricao FROM infocomplementar WHERE categoria = ? ORDER BY codigo"),
        {categoria});
    while (q.next())
        r.append({q.value(0).toString(), q.value(1).toString()});
    return r;
}

}
