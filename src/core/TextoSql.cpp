#include "core/TextoSql.h"

#include <QCollator>
#include <QLocale>
#include <sqlite3.h>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>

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

// Matches folded text against a folded pattern, one code point an element;
// iterative with one back-tracking point per '%', which is enough for LIKE's
// semantics.
template <typename Ch>
bool casa(const Ch *t, qsizetype nt, const Ch *p, qsizetype np, bool temEscape, Ch escape)
{
    qsizetype ti = 0, pi = 0, estrelaP = -1, estrelaT = 0;
    // After a '%', straight to where the plain character after it comes.
    auto salta = [&] {
        if (pi < np && p[pi] != Ch('%') && p[pi] != Ch('_') && !(temEscape && p[pi] == escape))
            while (ti < nt && t[ti] != p[pi])
                ++ti;
        estrelaT = ti;
    };
    while (ti < nt) {
        if (pi < np) {
            const Ch c = p[pi];
            if (temEscape && c == escape && pi + 1 < np) {
                if (p[pi + 1] == t[ti]) { pi += 2; ++ti; continue; }
            } else if (c == Ch('%')) {
                estrelaP = pi++;
                salta();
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
        salta();
    }
    while (pi < np && p[pi] == Ch('%'))
        ++pi;
    return pi == np;
}

// Text in the form the matching compares, one code point an element: case
// folded, then composed (NFC), so that an accent typed on its letter and the
// same accent pasted as a combining mark compare equal. Below U+0300 there
// is nothing to compose: such text (nearly every name) is folded letter by
// letter straight from its UTF-8, with no conversion and no allocation.
void dobra(const unsigned char *s, int n, std::u32string &r)
{
    // No more code points than bytes: written in place, trimmed at the end.
    r.resize(size_t(n));
    char32_t *o = r.data();
    for (int i = 0; i < n;) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            *o++ = c >= 'A' && c <= 'Z' ? char32_t(c + 32) : char32_t(c);
            ++i;
        } else if (c >= 0xC2 && c <= 0xCB && i + 1 < n && (s[i + 1] & 0xC0) == 0x80) {
            *o++ = QChar::toCaseFolded(char32_t(((c & 0x1F) << 6) | (s[i + 1] & 0x3F)));
            i += 2;
        } else {
            r = deUtf8(s, n).toCaseFolded().normalized(QString::NormalizationForm_C).toStdU32String();
            return;
        }
    }
    r.resize(size_t(o - r.data()));
}

QString dobraTexto(const QString &t)
{
    for (QChar c : t)
        if (c.unicode() >= 0x300)
            return t.toCaseFolded().normalized(QString::NormalizationForm_C);
    return t.toCaseFolded();
}

std::u32string dobrado32(const QString &t)
{
    std::u32string r;
    const QByteArray u = t.toUtf8();
    dobra(reinterpret_cast<const unsigned char *>(u.constData()), int(u.size()), r);
    return r;
}

// The pattern of one statement, folded once: a bound pattern stays the same
// for every row, so SQLite keeps this beside it (auxiliary data).
struct PadraoDobrado {
    std::u32string padrao;
    char32_t escape = 0;
    bool temEscape = false;
};

void apagaPadrao(void *p) { delete static_cast<PadraoDobrado *>(p); }

void funcaoLike(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const unsigned char *padrao = sqlite3_value_text(argv[0]);
    const unsigned char *texto = sqlite3_value_text(argv[1]);
    if (!padrao || !texto) {
        sqlite3_result_null(ctx);
        return;
    }
    char32_t escape = 0;
    if (argc == 3) {
        const unsigned char *e = sqlite3_value_text(argv[2]);
        const std::u32string es = e ? deUtf8(e, sqlite3_value_bytes(argv[2])).toStdU32String() : std::u32string();
        if (es.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = QChar::toCaseFolded(es[0]);
    }
    auto *d = static_cast<PadraoDobrado *>(sqlite3_get_auxdata(ctx, 0));
    const bool novo = !d || d->temEscape != (argc == 3) || d->escape != escape;
    if (novo) {
        d = new PadraoDobrado;
        dobra(padrao, sqlite3_value_bytes(argv[0]), d->padrao);
        d->escape = escape;
        d->temEscape = argc == 3;
    }
    thread_local std::u32string t;
    dobra(texto, sqlite3_value_bytes(argv[1]), t);
    const bool r = casa(t.data(), qsizetype(t.size()), d->padrao.data(), qsizetype(d->padrao.size()), d->temEscape,
                        d->escape);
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
// The map's nodes stay put when it grows, and it is emptied only before a
// comparison looks up its names, never between the two: both keys stay
// valid until the comparison ends. A merge compares one name with many in
// a row: the last two names met are tried before the map.
class ChavesPT {
public:
    // The keys of two names, valid until the next call.
    std::pair<const ChavePT *, const ChavePT *> par(const void *s1, int n1, const void *s2, int n2)
    {
        if (m_mapa.size() >= Limite) {
            m_mapa.clear();
            for (Recente &r : m_recentes)
                r.chave = nullptr;
        }
        const ChavePT *a = chave(s1, n1);
        return {a, chave(s2, n2)};
    }

private:
    static constexpr size_t Limite = 100000;
    struct Recente {
        std::string bytes;
        const ChavePT *chave = nullptr;
    };
    const ChavePT *chave(const void *s, int n)
    {
        for (const Recente &r : m_recentes)
            if (r.chave && r.bytes.size() == size_t(n) && std::memcmp(r.bytes.data(), s, size_t(n)) == 0)
                return r.chave;
        Recente &r = m_recentes[m_proximo];
        m_proximo ^= 1;
        r.bytes.assign(static_cast<const char *>(s), size_t(n));
        auto it = m_mapa.find(r.bytes);
        if (it == m_mapa.end()) {
            const QString dobrado = dobraTexto(deUtf8(static_cast<const unsigned char *>(s), n));
            it = m_mapa.emplace(r.bytes, ChavePT{dobrado, collatorPT().sortKey(dobrado)}).first;
        }
        r.chave = &it->second;
        return r.chave;
    }
    std::unordered_map<std::string, ChavePT> m_mapa;
    Recente m_recentes[2];
    int m_proximo = 0;
};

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
    // The same bytes are the same name: a parish's names repeat.
    if (n1 == n2 && std::memcmp(s1, s2, size_t(n1)) == 0)
        return 0;
    // The same order as ComparaTextoPT, through the kept keys.
    thread_local ChavesPT chaves;
    const auto [pa, pb] = chaves.par(s1, n1, s2, n2);
    const ChavePT &a = *pa, &b = *pb;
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
    const std::u32string t = dobrado32(texto), p = dobrado32(padrao);
    return casa(t.data(), qsizetype(t.size()), p.data(), qsizetype(p.size()), !escape.isNull(),
                char32_t(escape.toCaseFolded().unicode()));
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
    return dobraTexto(a) == dobraTexto(b);
}

int ComparaTextoPT(const QString &a, const QString &b)
{
    const QString fa = dobraTexto(a);
    const QString fb = dobraTexto(b);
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
