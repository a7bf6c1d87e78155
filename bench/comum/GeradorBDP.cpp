/*
 * Fills a new database file with an invented parish: the schema script first, then the identity
 * statements, the places, the families and last the individuals. That order matters, because
 * people take their parishes from the list built before them and their birth dates from the
 * wedding dates of the families. Every draw comes from one seeded generator, so the same seed and
 * sizes give the same people, and adding, removing or moving a draw changes whatever is drawn
 * after it. The schema and the rows go in one transaction, committed only when everything has been
 * written.
 */
#include "GeradorBDP.h"
#include "core/Datas.h"
#include "platform/ErroQMB.h"
#include "core/FicheiroBDP.h"
#include "core/LigacaoBDP.h"
#include "core/CriaBDP.h"

#include <QDate>
#include <QFile>
#include <cstdio>
#include <QTemporaryDir>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QStringList>

namespace {

// Names as a parish has them: one or two first names, one to three
// surnames, some with their particle ("da", "de", "dos", "do"), accents
// throughout; the commonest names and "da Silva" far more frequent than
// the rest. Tens of thousands of distinct names in 100,000.
const QStringList NomesM = {
    "José", "Manuel", "António", "João", "Francisco", "Joaquim", "Domingos", "Bento", "Custódio", "Álvaro",
    "Luís", "Pedro", "Miguel", "Tomás", "Sebastião", "Inácio", "Caetano", "Bernardo", "Jerónimo", "Agostinho",
    "Lourenço", "Vicente", "Gaspar", "Baltasar", "Belchior", "Simão", "Estêvão", "Gonçalo", "Rodrigo", "Diogo",
    "Nuno", "Henrique", "Cristóvão", "Bartolomeu", "Valentim", "Anselmo", "Albano", "Adão", "Brás", "Fabião",
    "Félix", "Firmino", "Gregório", "Hilário", "Ildefonso", "Januário", "Leandro", "Lázaro", "Mateus", "Narciso",
    "Patrício", "Quintino", "Raimundo", "Salvador", "Teodoro", "Urbano", "Venâncio", "Xavier", "Zacarias", "Ângelo"};
// As in the men's list, the order is part of the data: nomeDe favours the first six.
const QStringList NomesF = {
    "Maria", "Ana", "Rosa", "Joaquina", "Teresa", "Josefa", "Catarina", "Luísa", "Custódia", "Bárbara",
    "Antónia", "Francisca", "Isabel", "Joana", "Margarida", "Inês", "Helena", "Quitéria", "Clara", "Águeda",
    "Benedita", "Brites", "Caetana", "Domingas", "Eufémia", "Felícia", "Genoveva", "Gertrudes", "Honorata", "Inácia",
    "Jacinta", "Leonor", "Madalena", "Mariana", "Natália", "Páscoa", "Perpétua", "Rita", "Sebastiana", "Tomásia",
    "Úrsula", "Vitória", "Emília", "Ângela", "Efigénia", "Ermelinda", "Filomena", "Glória", "Lucinda", "Rosália"};
// Surnames, the particle they take when they take one.
const QList<std::pair<const char *, const char *>> Apelidos = {
    {"Silva", "da"}, {"Pereira", nullptr}, {"Gonçalves", nullptr}, {"Fernandes", nullptr}, {"Rodrigues", nullptr},
    {"Martins", nullptr}, {"Sousa", "de"}, {"Lopes", nullptr}, {"Dias", nullptr}, {"Carvalho", "de"},
    {"Costa", "da"}, {"Santos", "dos"}, {"Oliveira", "de"}, {"Ferreira", nullptr}, {"Alves", nullptr},
    {"Ribeiro", nullptr}, {"Pinto", nullptr}, {"Gomes", nullptr}, {"Mendes", nullptr}, {"Nunes", nullptr},
    {"Soares", nullptr}, {"Vieira", nullptr}, {"Monteiro", nullptr}, {"Cardoso", nullptr}, {"Rocha", "da"},
    {"Neves", "das"}, {"Coelho", nullptr}, {"Cruz", "da"}, {"Cunha", "da"}, {"Pires", nullptr},
    {"Ramos", nullptr}, {"Reis", "dos"}, {"Simões", nullptr}, {"Antunes", nullptr}, {"Matos", nullptr},
    {"Fonseca", "da"}, {"Marques", nullptr}, {"Correia", nullptr}, {"Teixeira", nullptr}, {"Moreira", nullptr},
    {"Machado", nullptr}, {"Barbosa", nullptr}, {"Araújo", "de"}, {"Brandão", nullptr}, {"Magalhães", "de"},
    {"Leitão", nullptr}, {"Falcão", nullptr}, {"Guimarães", nullptr}, {"Conceição", "da"}, {"Assunção", "da"},
    {"Nazaré", "da"}, {"Jesus", "de"}, {"Ascensão", "da"}, {"Encarnação", "da"}, {"Anunciação", "da"},
    {"Piedade", "da"}, {"Luz", "da"}, {"Glória", "da"}, {"Graça", "da"}, {"Trindade", "da"},
    {"Castro", "de"}, {"Lobo", nullptr}, {"Macedo", nullptr}, {"Miranda", "de"}, {"Morais", nullptr},
    {"Mota", "da"}, {"Nogueira", nullptr}, {"Paiva", "de"}, {"Pacheco", nullptr}, {"Quintas", nullptr},
    {"Salgado", nullptr}, {"Sampaio", nullptr}, {"Tavares", nullptr}, {"Valente", nullptr}, {"Vaz", nullptr},
    {"Veloso", nullptr}, {"Azevedo", "de"}, {"Barros", nullptr}, {"Borges", nullptr}, {"Brito", "de"},
    {"Campos", nullptr}, {"Carneiro", nullptr}, {"Faria", "de"}, {"Freitas", "de"}, {"Frade", nullptr},
    {"Lima", "de"}, {"Loureiro", nullptr}, {"Maia", "da"}, {"Meireles", nullptr}, {"Pimenta", nullptr},
    {"Pombo", nullptr}, {"Quelhas", nullptr}, {"Sá", "de"}, {"Seixas", nullptr}, {"Serrão", nullptr},
    {"Tomé", nullptr}, {"Vilaça", nullptr}, {"Amorim", nullptr}, {"Bastos", nullptr}, {"Bessa", nullptr},
    {"Calado", nullptr}, {"Dantas", nullptr}, {"Esteves", nullptr}, {"Figueiredo", nullptr}, {"Fraga", nullptr},
    {"Gouveia", nullptr}, {"Guedes", nullptr}, {"Lacerda", nullptr}, {"Lemos", "de"}, {"Leite", nullptr},
    {"Carmo", "do"}, {"Medeiros", nullptr}, {"Mourão", nullptr}, {"Novais", nullptr}, {"Outeiro", "do"},
    {"Peixoto", nullptr}, {"Portela", nullptr}, {"Queirós", nullptr}, {"Rebelo", nullptr}, {"Resende", nullptr},
    {"Rosário", "do"}, {"Sobral", nullptr}, {"Torres", nullptr}, {"Vale", "do"}, {"Anjos", "dos"},
    {"Remédios", "dos"}, {"Prazeres", "dos"}, {"Souto", "do"}, {"Valadares", nullptr}, {"Água", "da"}};

// The commonest first, far more often than the rest.
template <typename Lista>
qsizetype escolhe(QRandomGenerator &rnd, const Lista &l, int comuns, int emCem)
{
    // In emCem draws out of 100 the pick comes from the first `comuns` entries, otherwise from the
    // whole list, those included. With 60 names, 6 common and 50 in 100, a common name comes up
    // about 9.2% of the time and any other about 0.8%. `comuns` must lie between 1 and the size of
    // the list.
    return int(rnd.bounded(100)) < emCem ? rnd.bounded(comuns) : rnd.bounded(int(l.size()));
}

QString nomeDe(QRandomGenerator &rnd, bool homem)
{
    const QStringList &proprios = homem ? NomesM : NomesF;
    QString r = proprios[escolhe(rnd, proprios, 6, 50)];
    // Three people in ten get a second first name, drawn evenly from the whole list.
    if (rnd.bounded(100) < 30)
        r += u' ' + proprios[rnd.bounded(int(proprios.size()))];
    // Two independent draws add to the one certain surname: 34% of people end up with one, 57%
    // with two and 9% with three.
    const int apelidos = 1 + int(rnd.bounded(100) < 60) + int(rnd.bounded(100) < 15);
    for (int i = 0; i < apelidos; ++i) {
        // Silva, one last surname in ten.
        const bool ultimo = i == apelidos - 1;
        // Silva sits at index 0 and comes only from the one-in-ten draw for the last surname. The
        // other picks are made on the list without it, and the 1 added turns their index back into
        // one of the full list, so Silva must stay first.
        const auto &[apelido, particula] = Apelidos[ultimo && rnd.bounded(10) == 0 ? 0 : 1 + escolhe(rnd, Apelidos.mid(1), 12, 30)];
        r += u' ';
        // A surname that has a particle shows it in six cases out of ten, so both "da Costa" and
        // "Costa" occur.
        if (particula && rnd.bounded(100) < 60)
            r += QString::fromUtf8(particula) + u' ';
        r += QString::fromUtf8(apelido);
    }
    return r;
}

// Runs the table script one line at a time, so each statement must fit on a single line. Blank
// lines are skipped, and trimming also takes off the carriage return of a Windows line ending.
void executaScript()
{
    QFile f(GuiaoTabelas());
    if (!f.open(QIODevice::ReadOnly))
        throw ErroQMB(ErroQMB::FicheiroInexistente, QStringLiteral("CriarTab.dat não foi incluído no programa"));
    // The script is stored in Windows-1252; read as UTF-8, its accented letters would be spoilt.
    QStringDecoder dec("Windows-1252");
    for (const QString &linha : QString(dec(f.readAll())).split(u'\n'))
        if (!linha.trimmed().isEmpty())
            cnBDP().exec(linha.trimmed());
}

// Prepared once and then run for each row through corre, which spares SQLite from parsing the same
// INSERT many thousands of times.
QSqlQuery prepara(const QString &sql)
{
    QSqlQuery q(cnBDP().db());
    if (!q.prepare(sql))
        throw erroSql(q.lastError());
    return q;
}

// Values are bound by position from 0, so their order must follow the question marks of the
// statement. An empty QVariant is stored as NULL.
void corre(QSqlQuery &q, const QVariantList &valores)
{
    for (int i = 0; i < valores.size(); ++i)
        q.bindValue(i, valores[i]);
    if (!q.exec())
        throw erroSql(q.lastError());
}

}

void GeraBDP(const QString &caminho, int individuos, int familias, quint32 semente)
{
    // Whatever is already at the path is deleted, so the schema is created in an empty file.
    QFile::remove(caminho);
    cnBDP().criar(caminho);
    QRandomGenerator rnd(semente);
    // Without one transaction round the rows, SQLite would commit after each INSERT, which is far
    // slower.
    Transaccao t;
    executaScript();
    for (const QString &sql : SqlIdentidadeBDP())
        cnBDP().exec(sql);
    cnBDP().exec(QStringLiteral("INSERT INTO infopar (cod, nome, pais) VALUES ('030101', 'Paróquia Sintética', 'PT')"));
    cnBDP().exec(QStringLiteral("INSERT INTO pais (codpais, nomepais, prioridade) VALUES ('PT', 'Portugal', 1)"));
    cnBDP().exec(QStringLiteral("INSERT INTO distrito (coddistrito, nomedistrito, codpais, prioridade) VALUES ('03', 'Braga', 'PT', 1)"));
    cnBDP().exec(QStringLiteral("INSERT INTO concelho (codconcelho, nomeconcelho, coddistrito, prioridade) VALUES ('0301', 'Amares', '03', 1)"));
    QStringList paroquias;
    {
        QSqlQuery q = prepara(QStringLiteral("INSERT INTO paroquia (codparoquia, nomeparoquia, codconcelho, prioridade) VALUES (?, ?, '0301', ?)"));
        for (int i = 1; i <= 20; ++i) {
            // Codes run from "030101" to "030120". The first is the parish named in infopar, and
            // it alone gets priority 2.
            const QString cod = QStringLiteral("0301%1").arg(i, 2, 10, QLatin1Char('0'));
            paroquias << cod;
            corre(q, {cod, QStringLiteral("Paróquia %1").arg(i), i == 1 ? 2 : 1});
        }
    }

    // Families first: each has a husband and a wife among the individuals
    // 1..2*familias; the other individuals are children of some family.
    const int casais = qMin(familias, individuos / 2);
    // Index 0 stays unused, so a family's number is its index. Each couple takes two individuals,
    // hence the limit above: 100 individuals and 80 families give 50 couples.
    std::vector<QDate> casamento(casais + 1);
    QSqlQuery qFam = prepara(QStringLiteral(
        "INSERT INTO familia (nfamilia, sfamilia, tipocasal, datacasam, dcasamfixa, localcasam, tipolocalcasam, obs) "
        "VALUES (?, ?, '7', ?, ?, ?, 'F', ?)"));
    QSqlQuery qLig = prepara(QStringLiteral(
        "INSERT INTO familias (nfamilia, nind, idade, estadocivil, numcasam) VALUES (?, ?, ?, ?, 1)"));
    QSqlQuery qInd = prepara(QStringLiteral(
        "INSERT INTO individuo (nind, nome, tipo, sexo, famorig, datanasc, DnascFixa, localnasc, tipolocalnasc, "
        "dataobito, dobitofixa, localobito, tipolocalobito, inicioobs, fimobs, menor, testam, escrit, obs) "
        "VALUES (?, ?, ?, ?, ?, ?, 1, ?, 'F', ?, 1, ?, ?, ?, ?, 0, 0, 0, ?)"));
    const QDate inicio(1680, 1, 1);
    for (int f = 1; f <= casais; ++f) {
        // Spreads the weddings evenly over 80,000 days from 1680, some 219 years, plus up to 364
        // days of chance. With 40,000 couples, family 20,000 gets 40,000 days, about 1789. The
        // product is made in 64 bits because 80,000 times a large family number overflows an int.
        casamento[f] = inicio.addDays(qint64(f) * 80000 / casais + rnd.bounded(365));
        corre(qFam, {f, 1, Datas::ParaIso(casamento[f]), 1, paroquias[rnd.bounded(paroquias.size())],
                     QVariant()});
    }
    for (int n = 1; n <= individuos; ++n) {
        // Individuals 2f-1 and 2f are the husband and wife of family f: 7 is a man, 8 a woman, and
        // (n + 1) / 2 gives 4 for both. With 100,000 individuals and 40,000 families, 80,001
        // onwards are children.
        const bool conjuge = n <= 2 * casais;
        const bool homem = conjuge ? (n % 2 == 1) : rnd.bounded(2) == 0;
        QDate nasc;
        QVariant famorig;
        if (conjuge) {
            const int f = (n + 1) / 2;
            // A spouse is born 18 to 32 years of 365 days before the wedding, less up to another
            // 364 days.
            nasc = casamento[f].addDays(-qint64(365) * (18 + rnd.bounded(15)) - rnd.bounded(365));
            // Born into an earlier family, when there is one old enough.
            const int origem = f > 40 ? f - 20 - int(rnd.bounded(20)) : 0;
            // Family 41 draws its origin from families 2 to 21. Up to family 40 there is none, and
            // famorig is stored as NULL.
            if (origem > 0)
                famorig = origem;
        } else {
            const int f = 1 + int(rnd.bounded(qMax(1, casais)));
            famorig = f;
            // Children are born between 300 and 7,599 days after the wedding, that is, within some
            // 21 years.
            nasc = casamento[f].addDays(300 + rnd.bounded(365 * 20));
        }
        // One person in four has no recorded death. The invalid date then decides the rest of the
        // row: type "1" instead of "4", and NULL in the death date, the death place and its type,
        // and the end of observation.
        const QDate obito = rnd.bounded(4) == 0 ? QDate() : nasc.addDays(rnd.bounded(365 * 80));
        const QString nome = nomeDe(rnd, homem);
        const QString local = paroquias[rnd.bounded(paroquias.size())];
        // The values follow the column order of qInd. The same parish serves as place of birth and
        // of death, and observation runs from birth to death.
        corre(qInd, {n, nome, obito.isValid() ? QStringLiteral("4") : QStringLiteral("1"),
                     homem ? QStringLiteral("m") : QStringLiteral("f"), famorig, Datas::ParaIso(nasc), local,
                     obito.isValid() ? QVariant(Datas::ParaIso(obito)) : QVariant(),
                     obito.isValid() ? QVariant(local) : QVariant(), obito.isValid() ? QVariant("F") : QVariant(),
                     Datas::ParaIso(nasc), obito.isValid() ? QVariant(Datas::ParaIso(obito)) : QVariant(),
                     QVariant()});
        // Only spouses get a row in familias; a child is tied to its family by famorig alone.
        if (conjuge)
            corre(qLig, {(n + 1) / 2, n, 18 + rnd.bounded(15), 1});
    }
    // Assigning an empty query releases each prepared statement, so none is still open on the
    // connection when the commit comes.
    qFam = QSqlQuery();
    qLig = QSqlQuery();
    qInd = QSqlQuery();
    t.commit();
}

// A generated file lives in the caller's temporary folder, so that folder must outlive the use of
// the path. The connection that GeraBDP leaves open is closed first.
QString BdpDoBenchmark(const QString &indicada, const QTemporaryDir &pasta)
{
    if (!indicada.isEmpty())
        return indicada;
    const QString bdp = pasta.filePath(QStringLiteral("sintetica.qmb"));
    std::printf("A gerar BDP sintética (100000 indivíduos, 40000 famílias)...\n");
    GeraBDP(bdp, 100000, 40000);
    cnBDP().fechar();
    return bdp;
}
