/*
 * Turns one individual of the open BDP into an OpenDocument sheet. EscreveFichaIndividual drives
 * the rest: it reads the template, has LeIndividuoFicha gather the individual and the parents, has
 * PreencheFicha put them into the HTML, and converts the result through a QTextDocument. Reading
 * and filling come before the temporary file is made, so an unreadable template or an absent
 * individual leaves nothing to clean up.
 */
#include "core/FichaIndividual.h"
#include "core/Combos.h"
#include "core/CriaBDP.h"
#include "core/FicheiroBDP.h"
#include "platform/ErroQMB.h"
#include "core/LigacaoBDP.h"
#include "core/Locais.h"
#include "core/Pastas.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTextDocument>
#include <QTextDocumentWriter>

#include <algorithm>

namespace {

// "1890-05-03" becomes "03/05/1890"; text that is no full ISO date, such as "1890", is shown as
// stored, only trimmed.
QString data(const QString &iso)
{
    const QDate d = QDate::fromString(iso.trimmed(), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : iso.trimmed();
}

// Sort rank for pais(): "M " gives 0, "f" gives 1, and an unknown or empty sex gives 2, so it
// comes last.
int ordemSexo(const QString &sexo)
{
    const QString s = sexo.trimmed().toLower();
    return s == QLatin1String("m") ? 0 : s == QLatin1String("f") ? 1 : 2;
}

QString pais(QList<ProgenitorFicha> p)
{
    // The sort must be stable: parents of equal rank keep the order in which the query gave them.
    std::stable_sort(p.begin(), p.end(), [](const ProgenitorFicha &a, const ProgenitorFicha &b) {
        return ordemSexo(a.sexo) < ordemSexo(b.sexo);
    });
    // Blank names are dropped before joining, so a single known parent appears without a dangling
    // " e de ".
    QStringList nomes;
    for (const ProgenitorFicha &x : p)
        if (!x.nome.trimmed().isEmpty())
            nomes << x.nome.trimmed();
    return nomes.join(QStringLiteral(" e de "));
}

}

QString PreencheFicha(const QString &modelo, const IndividuoFicha &i)
{
    const QString sexo = i.sexo.trimmed().toLower();
    // Keys are written without the "@" and match case exactly; a new placeholder needs its entry
    // here.
    const QHash<QString, QString> valores = {
        {QStringLiteral("nome"), i.nome},
        {QStringLiteral("titulo"), i.titulo},
        {QStringLiteral("sexo"), sexo == QLatin1String("f")   ? QStringLiteral("Feminino")
                                 : sexo == QLatin1String("m") ? QStringLiteral("Masculino")
                                                              : QStringLiteral("Desconhecido")},
        {QStringLiteral("datanasc"), data(i.datanasc)},
        {QStringLiteral("localnasc"), i.localnasc},
        {QStringLiteral("filiacao"), i.filiacao},
        {QStringLiteral("nomepais"), pais(i.progenitores)},
        {QStringLiteral("dataobi"), data(i.dataobito)},
        {QStringLiteral("localobi"), i.localobito},
    };
    // With Unicode properties \w also takes accented letters, so "@nomeé" is one unknown word and
    // not "@nome" followed by a letter.
    static const QRegularExpression marca(QStringLiteral("@(\\w+)"), QRegularExpression::UseUnicodePropertiesOption);
    QString r;
    // Where the template text not yet copied to r begins.
    qsizetype desde = 0;
    for (auto it = marca.globalMatch(modelo); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const auto v = valores.constFind(m.captured(1));
        // desde stays put, so the unknown word is copied with the next stretch. In "Pai: @xpto
        // @nome", "@xpto" is skipped; "@nome", at 11, then copies the first 11 characters and
        // moves desde to 16.
        if (v == valores.constEnd())
            continue;
        r += QStringView(modelo).mid(desde, m.capturedStart() - desde);
        // Values go straight to r and are not scanned again: a name containing "@titulo" keeps it
        // as text.
        r += v->toHtmlEscaped();
        desde = m.capturedEnd();
    }
    r += QStringView(modelo).mid(desde);
    return r;
}

IndividuoFicha LeIndividuoFicha(qint64 nind)
{
    QSqlQuery q = cnBDP().exec(
        QStringLiteral("SELECT nome, titulo, sexo, datanasc, localnasc, tipolocalnasc, filiacao, famorig, "
                       "dataobito, localobito, tipolocalobito FROM individuo WHERE nind = ?"),
        {nind});
    if (!q.next())
        throw ErroQMB(ErroQMB::NenhumaLinhaAlterada,
                      QStringLiteral("O indivíduo n.º %1 já não existe na BDP.").arg(nind));
    IndividuoFicha i;
    i.nome = q.value(0).toString();
    i.titulo = q.value(1).toString();
    i.sexo = q.value(2).toString();
    i.datanasc = q.value(3).toString();
    i.localnasc = NomeLocal(q.value(4), q.value(5));
    if (!q.value(6).isNull())
        i.filiacao = DescricaoInfo(QStringLiteral("Filia"), q.value(6).toString());
    // Taken before finish(), which releases the row.
    const QVariant famorig = q.value(7);
    i.dataobito = q.value(8).toString();
    i.localobito = NomeLocal(q.value(9), q.value(10));
    q.finish();
    if (!famorig.isNull()) {
        // DISTINCT lists a parent once even if the family holds several rows for that person; the
        // order by nind settles ties in pais(). Without a family of origin the list stays empty.
        QSqlQuery p = cnBDP().exec(
            QStringLiteral("SELECT DISTINCT i.nind, i.nome, i.sexo FROM familias f JOIN individuo i ON i.nind = f.nind "
                           "WHERE f.nfamilia = ? ORDER BY i.nind"),
            {famorig.toLongLong()});
        while (p.next())
            i.progenitores << ProgenitorFicha{p.value(1).toString(), p.value(2).toString()};
    }
    return i;
}

QString CaminhoModeloFicha()
{
    return QDir(PastaDados()).filePath(QStringLiteral("fichInd.html"));
}

void EscreveFichaIndividual(const QString &modelo, qint64 nind, const QString &destino)
{
    QFile f(modelo);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroQMB(ErroQMB::FicheiroInexistente,
                      QStringLiteral("Não foi possível ler o modelo da ficha individual %1: %2")
                          .arg(QDir::toNativeSeparators(modelo), f.errorString()));
    // Decoded as UTF-8 whatever charset the HTML itself declares.
    const QString texto = QString::fromUtf8(f.readAll());
    const QString html = PreencheFicha(texto, LeIndividuoFicha(nind));

    // Written whole beside the destination, which it replaces only then:
    // never through the destination's file, whatever other names it has.
    VerificaDestinoDocumento(destino);
    const QString temporario = CriaFicheiroTemporario(destino);
    try {
        QTextDocument doc;
        doc.setHtml(html);
        // The format is named because the writer would otherwise judge it by the temporary file's
        // suffix.
        QTextDocumentWriter w(temporario, QByteArrayLiteral("odf"));
        if (!w.write(&doc))
            throw ErroQMB(ErroQMB::FicheiroInexistente,
                          QStringLiteral("Não foi possível gravar a ficha individual em %1%2")
                              .arg(QDir::toNativeSeparators(destino),
                                   w.device() ? QStringLiteral(": ") + w.device()->errorString() : QString()));
        // The writer lives until the end of the block, so its file would otherwise still be open
        // during the replacement.
        if (w.device())
            w.device()->close();
        SubstituiFicheiro(temporario, destino);
    } catch (...) {
        QFile::remove(temporario);
        throw;
    }
}
