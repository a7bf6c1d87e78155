#pragma once
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Fixture BDPs for tests: a new file in a temporary folder holding the
// whole current schema (the shipped table script), opened on cnBDP.
class BdpTeste {
public:
    BdpTeste();
    ~BdpTeste();
    // Path of the BDP file.
    QString caminho() const { return m_caminho; }
    QString pasta() const { return m_dir.path(); }
    // Runs SQL statements on the BDP (fixture rows).
    void executa(const QStringList &sql);
    void executa(const QString &sql) { executa(QStringList{sql}); }
    // Creates triggers that make a write fail on purpose, and lets the
    // connection run them (it runs none otherwise).
    void gatilhos(const QStringList &sql);
    void gatilhos(const QString &sql) { gatilhos(QStringList{sql}); }
    static void permiteGatilhos();
    // Writes an infopar row.
    void defineParoquia(const QString &cod, const QString &nome, const QString &pais = QStringLiteral("PT"));

    // Every row of the tables, in rowid order, as "tabela: col='valor'|..."
    // with each column as its SQL literal (so 2.5 and '2.5' differ), the
    // column `fora` left out: what must not change, compared before and after.
    static QStringList fotografia(const QStringList &tabelas, const QString &fora = QString());
    // Every table, index and trigger of the open BDP with its SQL, to tell
    // whether the schema changed.
    static QString esquema();
    // The table script's statements, one per line.
    static QStringList scriptTabelas();
    // Makes a BDP file with the table script at the path (closing cnBDP).
    static void criaFicheiro(const QString &caminho);

private:
    QTemporaryDir m_dir;
    QString m_caminho;
};
