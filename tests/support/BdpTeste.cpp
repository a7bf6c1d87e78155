/*
 * Builds a database file from the table script and opens it on the shared connection cnBDP for as
 * long as the fixture lives. The file is made through a separate, short-lived connection, while
 * the other helpers work on whatever cnBDP has open. Rows and schema are read back as text, so
 * that a test can compare them before and after an operation.
 */
#include "BdpTeste.h"
#include "core/FicheiroBDP.h"
#include "core/LigacaoBDP.h"
#include "core/CriaBDP.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QTest>
#include <sqlite3.h>

QStringList BdpTeste::fotografia(const QStringList &tabelas, const QString &fora)
{
    QStringList r;
    for (const QString &tabela : tabelas) {
        QStringList colunas;
        QSqlQuery c = cnBDP().exec("PRAGMA table_info(" + tabela + ")");
        while (c.next())
            if (c.value(1).toString() != fora)
                colunas << "'" + c.value(1).toString() + "=' || quote(" + c.value(1).toString() + ")";
        // quote() gives a NULL as the text NULL, so one empty column does not turn the whole
        // concatenated row into NULL. In a table t, a row with cod 1 and nome 'Ana' reads "t:
        // cod=1|nome='Ana'".
        QSqlQuery q = cnBDP().exec("SELECT " + colunas.join(" || '|' || ") + " FROM " + tabela + " ORDER BY rowid");
        while (q.next())
            r << tabela + ": " + q.value(0).toString();
    }
    return r;
}

QStringList BdpTeste::scriptTabelas()
{
    QFile f(GuiaoTabelas());
    if (!f.open(QIODevice::ReadOnly))
        qFatal("O guião das tabelas não foi incluído no programa.");
    QStringDecoder dec("Windows-1252");
    const QString texto = dec(f.readAll());
    QStringList linhas;
    for (const QString &l : texto.split(u'\n'))
        if (!l.trimmed().isEmpty())
            linhas << l.trimmed();
    return linhas;
}

void BdpTeste::criaFicheiro(const QString &caminho)
{
    cnBDP().fechar();
    {
        // The inner block destroys the query and the handle before removeDatabase, which needs the
        // connection to be out of use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(caminho);
        if (!db.open())
            qFatal("não abriu %s", qPrintable(caminho));
        QSqlQuery q(db);
        q.exec(QStringLiteral("BEGIN"));
        for (const QString &s : scriptTabelas() + SqlIdentidadeBDP())
            if (!q.exec(s))
                qFatal("script: %s: %s", qPrintable(s), qPrintable(q.lastError().text()));
        q.exec(QStringLiteral("COMMIT"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
}

BdpTeste::BdpTeste()
{
    m_caminho = m_dir.filePath(QStringLiteral("teste.qmb"));
    criaFicheiro(m_caminho);
    cnBDP().abrir(m_caminho);
}

BdpTeste::~BdpTeste()
{
    // This runs before m_dir is destroyed, so the file is closed before its folder is deleted.
    cnBDP().fechar();
}

void BdpTeste::executa(const QStringList &sql)
{
    for (const QString &s : sql)
        cnBDP().exec(s);
}

void BdpTeste::gatilhos(const QStringList &sql)
{
    executa(sql);
    permiteGatilhos();
}

void BdpTeste::permiteGatilhos()
{
    // The setting belongs to the connection handle, not to the file.
    sqlite3_db_config(cnBDP().handle(), SQLITE_DBCONFIG_ENABLE_TRIGGER, 1, nullptr);
}

void BdpTeste::defineParoquia(const QString &cod, const QString &nome, const QString &pais)
{
    cnBDP().exec(QStringLiteral("DELETE FROM infopar"));
    cnBDP().exec(QStringLiteral("INSERT INTO infopar (cod, nome, pais) VALUES (?, ?, ?)"), {cod, nome, pais});
}

QString BdpTeste::esquema()
{
    QStringList l;
    // Automatic indexes have a NULL sql; without ifnull their whole line would be lost.
    QSqlQuery q = cnBDP().exec("SELECT type || ':' || name || ':' || ifnull(sql, '') FROM sqlite_master ORDER BY name");
    while (q.next())
        l << q.value(0).toString();
    return l.join('\n');
}
