#pragma once
#include <QList>
#include <QString>

// The individual sheet: a template with placeholders ("@nome", "@titulo",
// "@sexo", "@datanasc", "@localnasc", "@filiacao", "@nomepais", "@dataobi",
// "@localobi") filled with one individual's data and written as an
// OpenDocument text.

struct ProgenitorFicha {
    QString nome;
    QString sexo;
};

// What the sheet shows of one individual, places and codes already named.
struct IndividuoFicha {
    QString nome;
    QString titulo;
    QString sexo;                     // "m", "f", or anything else (unknown)
    QString datanasc;                 // ISO date, or empty
    QString localnasc;
    QString filiacao;                 // description of the code
    QList<ProgenitorFicha> progenitores;   // spouses of the family of origin
    QString dataobito;
    QString localobito;
};

// The template (HTML) with every placeholder it holds replaced by its value,
// HTML-escaped. A placeholder is "@" and a whole word: "@nome" does not
// touch "@nomepais"; an "@" word that is not a placeholder stays as it is.
// Parents read father first, then " e de " and the mother.
QString PreencheFicha(const QString &modelo, const IndividuoFicha &individuo);

// Reads the individual from the open BDP; throws ErroQMB when it is not there.
IndividuoFicha LeIndividuoFicha(qint64 nind);

// The template beside the program.
QString CaminhoModeloFicha();
// Fills the template file with the individual and puts the document at the
// path (checked by VerificaDestinoDocumento), touching no other file; throws
// ErroQMB on any failure.
void EscreveFichaIndividual(const QString &modelo, qint64 nind, const QString &destino);
