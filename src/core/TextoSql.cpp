#include "core/TextoSql.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <sqlite3.h>
#include <string>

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
// back-tracking point per '%', which is enough for LIKE's semantics. Works
// on UTF-16 (QString) and on plain ASCII bytes alike.
template <typename Ch>
bool casa(const Ch *t, qsizetype nt, const Ch *p, qsizetype np, bool temEscape, Ch escape)
{
    qsizetype ti = 0, pi = 0, estrelaP = -1, estrelaT = 0;
    while (ti < nt) {
        if (pi < np) {
            const Ch c = p[pi];
            if (temEscape && c == escape && pi + 1 < np) {
                if (p[pi + 1] == t[ti]) { pi += 2; ++ti; continue; }
            } else if (c == Ch('%')) {
                estrelaP = pi++;
                estrelaT = ti;
                continue;
            } else if (c == Ch('_') || c == t[ti]) {
                ++pi; ++ti;
                continue;
            }
        }
        if (estrelaP < 0)
            return false;
        pi = estrelaP + 1;
        ti = ++estrelaT;
    }
    while (pi < np && p[pi] == Ch('%'))
        ++pi;
    return pi == np;
}

bool casaTexto(const QString &t, const QString &p, QChar escape)
{
    return casa(reinterpret_cast<const char16_t *>(t.utf16()), t.size(), reinterpret_cast<const char16_t *>(p.utf16()),
                p.size(), !escape.isNull(), escape.unicode());
}

bool ascii(const unsigned char *s, int n)
{
    for (int i = 0; i < n; ++i)
        if (s[i] >= 0x80)
            return false;
    return true;
}

// The pattern of one statement, folded once: a bound pattern stays the same
// for every row, so SQLite keeps this beside it (auxiliary data).
struct PadraoDobrado {
    QString padrao;          // folded
    QChar escape;            // folded, or null
    bool ascii = false;      // the folded pattern (and escape) are plain ASCII
    std::string bytes;       // the folded pattern as bytes, when ascii
};

PadraoDobrado *dobraPadrao(const unsigned char *padrao, int n, QChar escape)
{
    auto *d = new PadraoDobrado;
    d->padrao = deUtf8(padrao, n).toCaseFolded();
    d->escape = escape;
    d->ascii = escape.unicode() < 0x80;
    for (QChar c : d->padrao)
        d->ascii = d->ascii && c.unicode() < 0x80;
    if (d->ascii)
        d->bytes = d->padrao.toStdString();
    return d;
}

void apagaPadrao(void *p) { delete static_cast<PadraoDobrado *>(p); }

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
    auto *d = static_cast<PadraoDobrado *>(sqlite3_get_auxdata(ctx, 0));
    const bool novo = !d || d->escape != escape;
    if (novo)
        d = dobraPadrao(padrao, sqlite3_value_bytes(argv[0]), escape);

    const int nt = sqlite3_value_bytes(argv[1]);
    bool r;
    if (d->ascii && ascii(texto, nt)) {
        // Plain ASCII folds to its lower case: no conversion at all.
        thread_local std::string baixo;
        baixo.resize(size_t(nt));
        for (int i = 0; i < nt; ++i) {
            const unsigned char c = texto[i];
            baixo[size_t(i)] = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
        }
        r = casa(baixo.data(), nt, d->bytes.data(), qsizetype(d->bytes.size()), !d->escape.isNull(),
                 char(d->escape.unicode()));
    } else {
        r = casaTexto(deUtf8(texto, nt).toCaseFolded(), d->padrao, d->escape);
    }
    // SQLite may free it at once when the pattern is not constant.
    if (novo)
        sqlite3_set_auxdata(ctx, 0, d, apagaPadrao);
    sqlite3_result_int(ctx, r ? 1 : 0);
}

// A name as the collation compares it: folded, with its collation key.
struct ChavePT {
    QString dobrado;
    QCollatorSortKey chave;
};

// Sorting compares each name many times: the keys of the names met are
// kept (per thread, bounded), so each name is converted and keyed once.
const ChavePT &chavePT(const void *s, int n)
{
    thread_local QHash<QByteArray, ChavePT> cache;
    const QByteArray bytes = QByteArray::fromRawData(static_cast<const char *>(s), n);
    auto it = cache.constFind(bytes);
    if (it != cache.constEnd())
        return *it;
    if (cache.size() >= 100000)
        cache.clear();
    const QString dobrado = QString::fromUtf8(bytes).toCaseFolded();
    return *cache.insert(QByteArray(bytes.constData(), bytes.size()), ChavePT{dobrado, collatorPT().sortKey(dobrado)});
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
    // The same order as ComparaTextoPT, through the kept keys.
    // A copy: keying the second name may rehash the cache.
    const ChavePT a = chavePT(s1, n1);
    const ChavePT &b = chavePT(s2, n2);
    if (a.dobrado == b.dobrado)
        return 0;
    int r = a.chave.compare(b.chave);
    if (r == 0)
        r = a.dobrado < b.dobrado ? -1 : 1;
    return r < 0 ? -1 : 1;
}

}

bool TextoLike(const QString &texto, const QString &padrao, QChar escape)
{
    return casaTexto(texto.toCaseFolded(), padrao.toCaseFolded(), escape.isNull() ? escape : escape.toCaseFolded());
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
