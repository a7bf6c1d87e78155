#include "core/TextoSql.h"

#include <QCollator>
#include <QLocale>
#include <sqlite3.h>

namespace {

QString deUtf8(const unsigned char *t, int n)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(t), n);
}

const QCollator &collatorPT()
{
    static const QCollator c = [] {
        QCollator col(QLocale(QLocale::Portuguese, QLocale::Portugal));
        col.setCaseSensitivity(Qt::CaseInsensitive);
        return col;
    }();
    return c;
}

// Matches folded text against a folded pattern; iterative with one
// back-tracking point per '%', which is enough for LIKE's semantics.
bool casa(const QString &t, const QString &p, QChar escape)
{
    qsizetype ti = 0, pi = 0, estrelaP = -1, estrelaT = 0;
    while (ti < t.size()) {
        if (pi < p.size()) {
            QChar c = p[pi];
            if (!escape.isNull() && c == escape && pi + 1 < p.size()) {
                if (p[pi + 1] == t[ti]) { pi += 2; ++ti; continue; }
            } else if (c == u'%') {
                estrelaP = pi++;
                estrelaT = ti;
                continue;
            } else if (c == u'_' || c == t[ti]) {
                ++pi; ++ti;
                continue;
            }
        }
        if (estrelaP < 0)
            return false;
        pi = estrelaP + 1;
        ti = ++estrelaT;
    }
    while (pi < p.size() && p[pi] == u'%')
        ++pi;
    return pi == p.size();
}

void funcaoLike(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const unsigned char *padrao = sqlite3_value_text(argv[0]);
    const unsigned char *texto = sqlite3_value_text(argv[1]);
    if (!padrao || !texto) {
        sqlite3_result_null(ctx);
        return;
    }
    QChar escape;
    if (argc == 3) {
        const unsigned char *e = sqlite3_value_text(argv[2]);
        QString es = e ? deUtf8(e, sqlite3_value_bytes(argv[2])) : QString();
        if (es.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = es[0].toCaseFolded();
    }
    const QString p = deUtf8(padrao, sqlite3_value_bytes(argv[0]));
    const QString t = deUtf8(texto, sqlite3_value_bytes(argv[1]));
    sqlite3_result_int(ctx, TextoLike(t, p, escape) ? 1 : 0);
}

void funcaoSemAcentos(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const unsigned char *t = sqlite3_value_text(argv[0]);
    if (!t) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray r = SemAcentos(deUtf8(t, sqlite3_value_bytes(argv[0]))).toUtf8();
    sqlite3_result_text(ctx, r.constData(), int(r.size()), SQLITE_TRANSIENT);
}

int colacaoPT(void *, int n1, const void *s1, int n2, const void *s2)
{
    const QString a = QString::fromUtf8(static_cast<const char *>(s1), n1);
    const QString b = QString::fromUtf8(static_cast<const char *>(s2), n2);
    return ComparaTextoPT(a, b);
}

}

bool TextoLike(const QString &texto, const QString &padrao, QChar escape)
{
    return casa(texto.toCaseFolded(), padrao.toCaseFolded(), escape.isNull() ? escape : escape.toCaseFolded());
}

QString SemAcentos(const QString &texto)
{
    const QString d = texto.normalized(QString::NormalizationForm_D);
    QString r;
    r.reserve(d.size());
    for (QChar c : d)
        if (c.category() != QChar::Mark_NonSpacing)
            r.append(c);
    return r.normalized(QString::NormalizationForm_C);
}

bool TextoIgual(const QString &a, const QString &b)
{
    return a.toCaseFolded() == b.toCaseFolded();
}

int ComparaTextoPT(const QString &a, const QString &b)
{
    const QString fa = a.toCaseFolded();
    const QString fb = b.toCaseFolded();
    if (fa == fb)
        return 0;
    int r = collatorPT().compare(fa, fb);
    if (r == 0)
        r = fa < fb ? -1 : 1;
    return r < 0 ? -1 : 1;
}

void RegistaFuncoesTexto(sqlite3 *h)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(h, "like", 2, flags, nullptr, funcaoLike, nullptr, nullptr);
    sqlite3_create_function(h, "like", 3, flags, nullptr, funcaoLike, nullptr, nullptr);
    sqlite3_create_function(h, "semacentos", 1, flags, nullptr, funcaoSemAcentos, nullptr, nullptr);
    sqlite3_create_collation(h, "PT", SQLITE_UTF8, nullptr, colacaoPT);
}
