#include "core/EstruturaBDP.h"
#include "core/ActualizaListas.h"
#include "core/CriaBDP.h"
#include "core/FicheiroBDP.h"
#include "core/LigacaoBDP.h"
#include "core/Locais.h"
#include "core/MostraErro.h"
#include "core/Pastas.h"
#include "platform/Ampulheta.h"
#include "platform/Dialogos.h"

#include <iterator>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QRegularExpression>
#include <QSqlQuery>
#include <QStringList>

#include <sqlite3.h>

bool ExisteTabela(const QString &tabela, LigacaoBDP &cn)
{
    QSqlQuery q = cn.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    bool existe = false;
    while (q.next())
        if (q.value(0).toString().toLower() == tabela.toLower())
            existe = true;
    return existe;
}

bool ExisteCampo(const QString &tabela, const QString &campo, LigacaoBDP &cn)
{
    QSqlQuery q = cn.exec(QStringLiteral(
        "SELECT m.name, p.name FROM sqlite_master m, pragma_table_info(m.name) p WHERE m.type = 'table'"));
    while (q.next())
        if (q.value(0).toString().toLower() == tabela.toLower()
            && q.value(1).toString().toLower() == campo.toLower())
            return true;
    return false;
}

namespace {

QString identificador(const QString &nome)
{
    return u'"' + QString(nome).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Whose residences the upgrade touched: the owner's number and its kind
// as the residence has it ("i" an individual, "f" a family).
struct DonoResidencia
{
    qint64 numero = 0;
    QString tipo;
    bool operator==(const DonoResidencia &) const = default;
};

// What the upgrade did to the residences that the current key refuses, for
// its report: the owners whose repeated residences it joined, and the
// residences it kept apart with whose they are.
struct ResidenciasTratadas
{
    QList<DonoResidencia> juntadas;
    qint64 aParte = 0;
    QList<DonoResidencia> aParteDeQuem;
};

// Older BDPs may hold residences without the individual, the kind or the
// date, which the new key refuses. They are kept whole in a table of their
// own, never dropped, so that the BDP opens and the researcher can still
// read them.
void guardaResidenciasIncompletas(LigacaoBDP &cn, ResidenciasTratadas &tratadas)
{
    static const QString incompleta =
        QStringLiteral("numero IS NULL OR tiporesid IS NULL OR dataref IS NULL");
    const qint64 quantas =
        cn.valor(QStringLiteral("SELECT count(*) FROM Residencia WHERE %1").arg(incompleta)).toLongLong();
    if (quantas == 0)
        return;
    cn.exec(QStringLiteral("CREATE TABLE %1 AS SELECT * FROM Residencia WHERE %2")
                .arg(NomeResidenciasIncompletas, incompleta));
    QSqlQuery q = cn.exec(QStringLiteral("SELECT DISTINCT numero, lower(tiporesid) FROM Residencia "
                                         "WHERE numero IS NOT NULL AND (%1) "
                                         "ORDER BY tiporesid IS NULL, lower(tiporesid), numero")
                              .arg(incompleta));
    while (q.next())
        tratadas.aParteDeQuem << DonoResidencia{q.value(0).toLongLong(), q.value(1).toString()};
    q = QSqlQuery();
    cn.exec(QStringLiteral("DELETE FROM Residencia WHERE %1").arg(incompleta));
    tratadas.aParte = quantas;
}

// A place as the notes name it: its name and its code ("Évora (070601)"),
// the code alone when the BDP has no name for it.
QString localNomeado(const QVariant &codigo, const QVariant &tipo)
{
    QString nome;
    try {
        nome = NomeLocal(codigo, tipo);
    } catch (const ErroQMB &) {
        // An older BDP may lack a place table: the code still says it.
    }
    return nome.isEmpty() ? codigo.toString() : QStringLiteral("%1 (%2)").arg(nome, codigo.toString());
}

// Older BDPs may hold several residences of one owner (an individual or a
// family) on one date, which the new key refuses. Each such group becomes
// its first row; what the others say that it does not goes into its notes,
// so that nothing is lost.
void juntaResidenciasRepetidas(LigacaoBDP &cn, const QStringList &colunas, ResidenciasTratadas &tratadas)
{
    static const QStringList chave = {QStringLiteral("numero"), QStringLiteral("tiporesid"), QStringLiteral("dataref")};
    static const QHash<QString, QString> nomes = {{QStringLiteral("datafixa"), QStringLiteral("data fixa")},
                                                  {QStringLiteral("localresid"), QStringLiteral("local")},
                                                  {QStringLiteral("tipolocal"), QStringLiteral("tipo de local")},
                                                  {QStringLiteral("fonte"), QStringLiteral("fonte")},
                                                  {QStringLiteral("obs"), QStringLiteral("observações")}};
    QList<QVariantList> grupos;
    QSqlQuery q = cn.exec(QStringLiteral("SELECT numero, tiporesid, dataref FROM Residencia "
                                         "GROUP BY numero, tiporesid, dataref HAVING count(*) > 1"));
    while (q.next())
        grupos << QVariantList{q.value(0), q.value(1), q.value(2)};
    if (grupos.isEmpty())
        return;
    if (!colunas.contains(QStringLiteral("obs"), Qt::CaseInsensitive))
        cn.exec(QStringLiteral("ALTER TABLE Residencia ADD COLUMN obs TEXT"));
    QStringList lista;
    for (const QString &c : colunas)
        lista << identificador(c);
    for (const QVariantList &g : std::as_const(grupos)) {
        QSqlQuery r = cn.exec(QStringLiteral("SELECT rowid, %1 FROM Residencia WHERE numero IS ? AND tiporesid IS ? "
                                             "AND dataref IS ? ORDER BY rowid")
                                  .arg(lista.join(QStringLiteral(", "))),
                              g);
        QList<QVariantList> linhas;
        while (r.next()) {
            QVariantList l;
            for (int i = 0; i <= colunas.size(); ++i)
                l << r.value(i);
            linhas << l;
        }
        r = QSqlQuery();
        const QVariantList &primeira = linhas.first();
        const auto indice = [&](const char *nome) {
            return int(colunas.indexOf(QRegularExpression(QStringLiteral("^%1$").arg(QLatin1String(nome)),
                                                          QRegularExpression::CaseInsensitiveOption))) + 1;
        };
        const int iObs = indice("obs"), iTipoLocal = indice("tipolocal");
        QString obs = iObs > 0 ? primeira.value(iObs).toString() : QString();
        for (qsizetype n = 1; n < linhas.size(); ++n) {
            QStringList diferencas;
            for (int i = 0; i < colunas.size(); ++i) {
                const QString nome = colunas.at(i).toLower();
                const QVariant v = linhas.at(n).value(i + 1);
                if (chave.contains(nome) || v.isNull() || v.toString().isEmpty() || v == primeira.value(i + 1))
                    continue;
                const QString texto = nome == QLatin1String("localresid") && iTipoLocal > 0
                                          ? localNomeado(v, linhas.at(n).value(iTipoLocal))
                                          : v.toString();
                diferencas << nomes.value(nome, colunas.at(i)) + QStringLiteral(": ") + texto;
            }
            if (!diferencas.isEmpty())
                obs += (obs.isEmpty() ? QString() : QStringLiteral("\n"))
                       + QStringLiteral("Outra residência do mesmo tipo na mesma data, juntada a esta ao actualizar "
                                        "a BDP: ")
                       + diferencas.join(QStringLiteral("; ")) + u'.';
            cn.exec(QStringLiteral("DELETE FROM Residencia WHERE rowid = ?"), {linhas.at(n).first()});
        }
        cn.exec(QStringLiteral("UPDATE Residencia SET obs = ? WHERE rowid = ?"),
                {obs.isEmpty() ? QVariant() : QVariant(obs), primeira.first()});
        const DonoResidencia dono{g.at(0).toLongLong(), g.at(1).toString().toLower()};
        if (!tratadas.juntadas.contains(dono))
            tratadas.juntadas << dono;
    }
}

// SQLite can neither add a primary key to a table nor drop a column that a
// key or an index uses, so residencia is rebuilt with its key PKrs and
// without idresidencia; every other column it has goes across with its
// data, and rows that repeat the key are joined first.
void reconstroiResidencia(LigacaoBDP &cn, ResidenciasTratadas &tratadas)
{
    static const QStringList conhecidas = {QStringLiteral("numero"), QStringLiteral("tiporesid"),
                                           QStringLiteral("dataref"), QStringLiteral("datafixa"),
                                           QStringLiteral("localresid"), QStringLiteral("tipolocal"),
                                           QStringLiteral("fonte"), QStringLiteral("obs")};
    QStringList nomes, comuns, extra;
    QSqlQuery q = cn.exec(QStringLiteral("PRAGMA table_info(Residencia)"));
    while (q.next()) {
        const QString nome = q.value(1).toString();
        if (nome.compare(QStringLiteral("idresidencia"), Qt::CaseInsensitive) == 0)
            continue;
        nomes << nome;
        comuns << identificador(nome);
        if (!conhecidas.contains(nome, Qt::CaseInsensitive)) {
            // The declared type as the BDP has it, kept to plain words.
            QString tipo = q.value(2).toString();
            tipo.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9_ (),]")));
            extra << QStringLiteral(", ") + identificador(nome) + u' ' + tipo;
        }
    }
    q = QSqlQuery();
    guardaResidenciasIncompletas(cn, tratadas);
    juntaResidenciasRepetidas(cn, nomes, tratadas);
    if (!nomes.contains(QStringLiteral("obs"), Qt::CaseInsensitive) && !tratadas.juntadas.isEmpty())
        comuns << identificador(QStringLiteral("obs"));
    cn.exec(QStringLiteral(
        "CREATE TABLE residencia_nova (numero INTEGER NOT NULL, tiporesid TEXT NOT NULL, "
        "dataref TEXT NOT NULL, datafixa INTEGER DEFAULT 0, localresid TEXT, tipolocal TEXT, "
        "fonte TEXT, obs TEXT%1, CONSTRAINT PKrs PRIMARY KEY (numero, tiporesid, dataref))")
                .arg(extra.join(QString())));
    const QString lista = comuns.join(QStringLiteral(", "));
    cn.exec(QStringLiteral("INSERT INTO residencia_nova (%1) SELECT %1 FROM Residencia").arg(lista));
    cn.exec(QStringLiteral("DROP TABLE Residencia"));
    cn.exec(QStringLiteral("ALTER TABLE residencia_nova RENAME TO residencia"));
}

// The indexes a delete needs to find what refers to a number (most of these
// columns are Null: partial indexes) and those the searches and trees use.
// Safe to run again.
void indicesDePesquisa(LigacaoBDP &cn)
{
    // A column an older BDP lacks gets no index: the upgrade goes on.
    struct Indice { const char *tabela, *coluna, *sql; };
    static const Indice indices[] = {
        {"individuo", "primpadrebapt",
         "CREATE INDEX IF NOT EXISTS ix_individuo_primpadrebapt ON individuo (primpadrebapt) WHERE primpadrebapt IS NOT NULL"},
        {"individuo", "segpadrebapt",
         "CREATE INDEX IF NOT EXISTS ix_individuo_segpadrebapt ON individuo (segpadrebapt) WHERE segpadrebapt IS NOT NULL"},
        {"individuo", "primpadreobito",
         "CREATE INDEX IF NOT EXISTS ix_individuo_primpadreobito ON individuo (primpadreobito) WHERE primpadreobito IS NOT NULL"},
        {"individuo", "testamenteiro",
         "CREATE INDEX IF NOT EXISTS ix_individuo_testamenteiro ON individuo (testamenteiro) WHERE testamenteiro IS NOT NULL"},
        {"familia", "primpadrecasam",
         "CREATE INDEX IF NOT EXISTS ix_familia_primpadrecasam ON familia (primpadrecasam) WHERE primpadrecasam IS NOT NULL"},
        {"familia", "segpadrecasam",
         "CREATE INDEX IF NOT EXISTS ix_familia_segpadrecasam ON familia (segpadrecasam) WHERE segpadrecasam IS NOT NULL"},
        {"legadosprofanos", "nindherd",
         "CREATE INDEX IF NOT EXISTS ix_legadosprofanos_nindherd ON legadosprofanos (nindherd) WHERE nindherd IS NOT NULL"},
        {"individuo", "famorig",
         "CREATE INDEX IF NOT EXISTS ix_individuo_famorig ON individuo (famorig)"},
        {"familias", "nind",
         "CREATE INDEX IF NOT EXISTS ix_familias_nind ON familias (nind)"},
        {"assistente", "tipoacto",
         "CREATE INDEX IF NOT EXISTS ix_assistente_acto ON assistente (entidade, tipoacto)"},
        {"assistente", "nind",
         "CREATE INDEX IF NOT EXISTS ix_assistente_nind ON assistente (nind)"},
        {"individuo", "nome", "CREATE INDEX IF NOT EXISTS ix_individuo_nome ON individuo (nome)"},
        {"individuo", "datanasc", "CREATE INDEX IF NOT EXISTS ix_individuo_datanasc ON individuo (datanasc)"},
        {"individuo", "dataobito", "CREATE INDEX IF NOT EXISTS ix_individuo_dataobito ON individuo (dataobito)"},
        {"familia", "datacasam", "CREATE INDEX IF NOT EXISTS ix_familia_datacasam ON familia (datacasam)"},
        {"individuo", "tipolocalnasc",
         "CREATE INDEX IF NOT EXISTS ix_individuo_localnasc ON individuo (localnasc, tipolocalnasc)"},
        {"individuo", "tipolocalobito",
         "CREATE INDEX IF NOT EXISTS ix_individuo_localobito ON individuo (localobito, tipolocalobito)"},
        {"familia", "tipolocalcasam",
         "CREATE INDEX IF NOT EXISTS ix_familia_localcasam ON familia (localcasam, tipolocalcasam)"},
    };
    for (const Indice &i : indices)
        if (ExisteCampo(QString::fromLatin1(i.tabela), QString::fromLatin1(i.coluna), cn))
            cn.exec(QString::fromLatin1(i.sql));
}

}

namespace {

// Whether two files hold the same bytes.
bool mesmoConteudo(const QString &a, const QString &b)
{
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    while (!fa.atEnd())
        if (fa.read(1 << 20) != fb.read(1 << 20))
            return false;
    return true;
}

// A BDP of an older version is kept as it was, beside itself, before its
// schema changes; returns the copy's path. The copy is written under a
// temporary name and takes its own only once whole: a program stopped
// meanwhile leaves no copy that looks kept but is empty or cut short, and
// what it left is cleared here (this program holds the BDP, so no other
// is copying it). A copy kept before an earlier upgrade (of another BDP of
// the same name, say) is never replaced: the new one takes a number; one
// that holds the very same BDP (a try that failed as this one may) is kept
// once.
QString GuardaCopiaAntiga(LigacaoBDP &cn, int versao)
{
    QString base = cn.caminho();
    if (base.endsWith(QLatin1String(".qmb"), Qt::CaseInsensitive))
        base.chop(4);
    base += QStringLiteral("-antes-da-actualizacao-v%1").arg(versao);
    auto nome = [&](int n) {
        return n == 1 ? base + QStringLiteral(".qmb") : base + QStringLiteral(" (%1).qmb").arg(n);
    };

    const QFileInfo fi(nome(1));
    const QDir pasta = fi.absoluteDir();
    const QRegularExpression parcial(QStringLiteral("^\\.%1( \\(\\d+\\))?\\.qmb\\.[0-9a-f]{8}\\.tmp(-journal)?$")
                                         .arg(QRegularExpression::escape(fi.completeBaseName())));
    for (const QString &n : pasta.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (parcial.match(n).hasMatch())
            QFile::remove(pasta.filePath(n));

    const QString temporario = CriaFicheiroTemporario(nome(1));
    EscreveCopiaBDP(temporario);
    try {
        for (int n = 1; n < 1000; ++n) {
            const QString copia = nome(n);
            const QFileInfo c(copia);
            if (c.isFile() && c.size() == 0 && !c.isSymLink())
                QFile::remove(copia);   // a copy never written
            else if (c.exists() && mesmoConteudo(copia, temporario)) {
                QFile::remove(temporario);
                return copia;
            }
            if (DaNomeNovo(temporario, copia))
                return copia;
        }
    } catch (...) {
        QFile::remove(temporario);
        throw;
    }
    QFile::remove(temporario);
    throw ErroQMB(ErroQMB::SemEscrita,
                  QStringLiteral("Há demasiadas cópias %1 (n).qmb guardadas antes de actualizações; mude-as de pasta "
                                 "e tente de novo.")
                      .arg(QDir::toNativeSeparators(base)));
}

}

namespace {

// Version 1: BDPs of the versions that kept no schema version come in many
// shapes, so each of these changes checks what the file already has.
void passoVersao1(LigacaoBDP &cn, ResidenciasTratadas &tratadas)
{
    if (!ExisteCampo(QStringLiteral("InfoPar"), QStringLiteral("Pais"), cn))
        cn.exec(QStringLiteral("alter table InfoPar add column Pais char(2)"));
    if (ExisteCampo(QStringLiteral("Residencia"), QStringLiteral("idresidencia"), cn))
        reconstroiResidencia(cn, tratadas);
    if (!ExisteTabela(QStringLiteral("Passaporte"), cn))
        cn.exec(QStringLiteral("create table Passaporte(nind double not null, "
                               "nPass double not null, dataref date, localdestino varchar(15),"
                               "tipolocaldest varchar(1), obs memo, "
                               "CONSTRAINT Pkpass Primary Key (nind, npass))"));
    struct Coluna { const char *tabela, *coluna, *sql; };
    static const Coluna colunas[] = {
        {"Individuo", "cFisicas", "alter table Individuo add column cFisicas memo"},
        {"Individuo", "escrit", "alter table Individuo add column escrit bit"},
        {"Individuo", "estatura", "alter table Individuo add column estatura varchar"},
        {"Individuo", "altura", "alter table Individuo add column altura long"},
        {"Individuo", "rpBapt", "alter table Individuo add column rpBapt varchar(255)"},
        {"Individuo", "rpObi", "alter table Individuo add column rpObi varchar(255)"},
        {"Familia", "rpCas", "alter table Familia add column rpCas varchar(255)"},
    };
    for (const Coluna &c : colunas)
        if (!ExisteCampo(QString::fromLatin1(c.tabela), QString::fromLatin1(c.coluna), cn))
            cn.exec(QString::fromLatin1(c.sql));
    indicesDePesquisa(cn);
}

// Version 2: the mark of the places the user made or changed in an editor,
// which a reload of the shipped lists keeps.
void passoVersao2(LigacaoBDP &cn, ResidenciasTratadas &)
{
    static const char *const tabelas[] = {"pais", "zonapais", "distrito", "concelho", "paroquia", "lugar", "sitio"};
    for (const char *t : tabelas) {
        const QString tabela = QString::fromLatin1(t);
        if (!ExisteCampo(tabela, QStringLiteral("utilizador"), cn))
            cn.exec(QStringLiteral("alter table %1 add column utilizador integer default 0").arg(tabela));
    }
    // The editors of older versions wrote no mark: what differs from the
    // shipped lists is taken as the user's work.
    MarcaLocaisDiferentes(PastaDados());
}

// The schema's history: each step brings a BDP to its version. A BDP runs
// the steps above its own version, in order; a new version appends a step
// and raises VersaoEsquemaBDP.
struct PassoEsquema {
    int versao;
    // What a step did that the user must hear of goes into its report.
    void (*aplica)(LigacaoBDP &, ResidenciasTratadas &);
};
constexpr PassoEsquema PassosEsquema[] = {{1, passoVersao1}, {2, passoVersao2}};
static_assert(std::size(PassosEsquema) > 0 && PassosEsquema[std::size(PassosEsquema) - 1].versao == VersaoEsquemaBDP,
              "the last step of the schema brings a BDP to VersaoEsquemaBDP");

}

namespace {

// An owner as the report names it: "n.º 5 (José)" for an individual,
// "n.º 1 (Caetano e Felícia)" for a family, by its spouses; `comTipo`
// says its kind first ("indivíduo n.º 5 (José)").
QString nomeiaDono(LigacaoBDP &cn, const DonoResidencia &d, bool comTipo)
{
    QString quem;
    try {
        if (d.tipo == QLatin1String("i")) {
            quem = cn.valor(QStringLiteral("SELECT nome FROM individuo WHERE nind = ?"), {d.numero}).toString();
        } else if (d.tipo == QLatin1String("f")) {
            QStringList conjuges;
            QSqlQuery q = cn.exec(QStringLiteral("SELECT i.nome FROM familias fs JOIN individuo i ON i.nind = fs.nind "
                                                 "WHERE fs.nfamilia = ? ORDER BY fs.rowid"),
                                  {d.numero});
            while (q.next())
                if (!q.value(0).toString().trimmed().isEmpty())
                    conjuges << q.value(0).toString();
            quem = conjuges.join(QStringLiteral(" e "));
        }
    } catch (const ErroQMB &) {
        // The BDP is already upgraded: a name it cannot give leaves the number.
    }
    QString texto = quem.isEmpty() ? QStringLiteral("n.º %1").arg(d.numero)
                                   : QStringLiteral("n.º %1 (%2)").arg(d.numero).arg(quem);
    if (comTipo)
        texto = d.tipo == QLatin1String("i")   ? QStringLiteral("indivíduo ") + texto
                : d.tipo == QLatin1String("f") ? QStringLiteral("família ") + texto
                                               : texto + QStringLiteral(" de tipo desconhecido");
    return texto;
}

// "n.º 5 (José), n.º 7 …": at most twenty, then how many more.
QString nomeiaDonos(LigacaoBDP &cn, const QList<DonoResidencia> &donos, bool comTipo)
{
    QStringList quem;
    for (const DonoResidencia &d : donos) {
        if (quem.size() == 20) {
            quem << QStringLiteral("e mais %1").arg(donos.size() - 20);
            break;
        }
        quem << nomeiaDono(cn, d, comTipo);
    }
    return quem.join(QStringLiteral(", "));
}

// The report of an upgrade: where the BDP as it was is kept, and what was
// done to the residences the current key refuses, naming whose they are.
QString TextoActualizada(LigacaoBDP &cn, const QString &copia, const ResidenciasTratadas &tratadas)
{
    QString texto = QStringLiteral("A BDP foi actualizada para a versão deste programa. A BDP tal como estava antes "
                                   "foi guardada em:\n%1")
                        .arg(QDir::toNativeSeparators(copia));
    if (!tratadas.juntadas.isEmpty()) {
        QList<DonoResidencia> individuos, familias, outros;
        for (const DonoResidencia &d : tratadas.juntadas)
            (d.tipo == QLatin1String("i") ? individuos : d.tipo == QLatin1String("f") ? familias : outros) << d;
        texto += QStringLiteral("\n\nEsta versão não admite duas residências de um indivíduo, ou de uma família, na "
                                "mesma data.");
        const auto juntadas = [&](const QList<DonoResidencia> &donos, const QString &deQuem) {
            if (!donos.isEmpty())
                texto += QStringLiteral(" As residências repetidas %1 foram juntadas numa só, e o que as outras "
                                        "diziam de diferente ficou nas observações: %2.")
                             .arg(deQuem, nomeiaDonos(cn, donos, false));
        };
        juntadas(individuos, QStringLiteral("destes indivíduos"));
        juntadas(familias, QStringLiteral("destas famílias"));
        for (const DonoResidencia &d : std::as_const(outros))
            juntadas({d}, QStringLiteral("do tipo \"%1\"").arg(d.tipo));
    }
    if (tratadas.aParte > 0) {
        texto += QStringLiteral("\n\nEsta versão exige em cada residência o indivíduo ou a família, o tipo e a data. "
                                "%1 residência(s) a que faltava um deles não aparece(m) nas janelas: foram guardadas "
                                "inteiras à parte, na tabela %2 da BDP.")
                     .arg(tratadas.aParte)
                     .arg(NomeResidenciasIncompletas);
        if (!tratadas.aParteDeQuem.isEmpty())
            texto += QStringLiteral(" São de: %1.").arg(nomeiaDonos(cn, tratadas.aParteDeQuem, true));
    }
    return texto;
}

}

void ActualizaEstrutura()
{
    LigacaoBDP &cn = cnBDP();
    const int versao = cn.valor(QStringLiteral("PRAGMA user_version")).toInt();
    if (versao >= VersaoEsquemaBDP)
        return;
    QString copia;
    ResidenciasTratadas tratadas;
    try {
        copia = GuardaCopiaAntiga(cn, versao);
        cn.beginTrans();
        for (const PassoEsquema &passo : PassosEsquema)
            if (passo.versao > versao)
                passo.aplica(cn, tratadas);
        // What the steps did not bring is not this version's BDP.
        if (const QString faltas = FaltasEsquemaBDP(cn.handle()); !faltas.isEmpty())
            throw ErroEsquemaIncompleto(faltas);
        for (const QString &sql : SqlIdentidadeBDP())
            cn.exec(sql);
        cn.commitTrans();
    } catch (const ErroQMB &e) {
        // The engine's own words, read before the rollback replaces them.
        const bool doMotor = e.numero() > 0 && e.numero() < ErroQMB::FicheiroInexistente;
        const QString pormenor = doMotor && cn.handle() ? QString::fromUtf8(sqlite3_errmsg(cn.handle())) : QString();
        cn.rollbackTrans();
        QString razao = doMotor ? DescricaoErroSqlite(e.numero(), QString()) : e.descricao();
        if (razao.isEmpty())
            razao = QStringLiteral("A BDP tem partes que esta versão do programa não sabe actualizar. Guarde a BDP "
                                   "e peça ajuda para a actualizar.");
        QString texto = QStringLiteral("Não foi possível pôr a estrutura da BDP %1 de acordo com esta versão do "
                                       "programa; nada foi alterado nela, e não foi aberta para trabalho.\n%2")
                            .arg(QDir::toNativeSeparators(cn.caminho()), razao);
        if (!copia.isEmpty())
            texto += QStringLiteral("\nA BDP tal como estava ficou também guardada em %1.")
                         .arg(QDir::toNativeSeparators(copia));
        if (!pormenor.isEmpty() && pormenor != razao)
            texto += QStringLiteral("\n\nPormenor técnico: ") + pormenor;
        throw ErroQMB(e.numero(), texto);
    } catch (...) {
        cn.rollbackTrans();
        throw;
    }
    if (copia.isEmpty())
        return;
    plat::MsgBox(TextoActualizada(cn, copia, tratadas), plat::Botoes::Ok, plat::Icone::Informacao);
}

bool AbreBDP(const QString &caminho)
{
    Ampulheta ampulheta;
    try {
        cnBDP().abrir(caminho);
        ActualizaEstrutura();
    } catch (...) {
        // Only a whole BDP is left open for work: one whose upgrade failed
        // is closed before the report.
        cnBDP().fechar();
        MostraErro(std::current_exception());
        return false;
    }
    return true;
}
