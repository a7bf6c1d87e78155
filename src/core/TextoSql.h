#pragma once
#include <QString>

struct sqlite3;

// Text matching of the program: letter case never counts, for accented
// letters too ("ÁLVARO" = "Álvaro"); accents do ("Alvaro" is another name).
// An accent counts the same whether it is stored on its letter or as a
// combining mark after it (composed and decomposed text compare equal).
// Registers on a connection handle:
//  - LIKE (2 and 3 arguments) with that case folding, '%' and '_' wildcards;
//  - the collation "PT": equal when equal but for case, otherwise in
//    Portuguese order. Use it as "... COLLATE PT" in queries.
//  - semacentos(text): the text without its accents, for the searches that
//    ignore them (find a place by name).
void RegistaFuncoesTexto(sqlite3 *handle);

// The same rules, for code that compares text outside SQL.
bool TextoIgual(const QString &a, const QString &b);
int ComparaTextoPT(const QString &a, const QString &b);
bool TextoLike(const QString &texto, const QString &padrao, QChar escape = QChar());
// The text with every accent taken off its letters ("Évora" -> "Evora").
QString SemAcentos(const QString &texto);
