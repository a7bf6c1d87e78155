/*
 * Builds mailto: addresses and supplies the support mailbox. EnderecoMailto evens out the body's
 * line breaks and passes each non-empty field through CodificaURL; the mailbox is the replacement
 * in g_suporte or, failing that, the build's QMB_SUPPORT_MAIL.
 */
#include "app/Mailto.h"

#ifndef QMB_SUPPORT_MAIL
#define QMB_SUPPORT_MAIL ""
#endif

namespace {

bool eNaoReservado(char c)
{
    // Plain ASCII ranges keep the locale out of it, and the UTF-8 bytes of accented letters fail
    // them all.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
           || c == '_' || c == '~';
}

QString g_suporte;

}

QString CodificaURL(const QString &texto)
{
    static const char hexa[] = "0123456789ABCDEF";
    const QByteArray utf8 = texto.toUtf8();
    QString r;
    r.reserve(utf8.size() * 3);
    for (char c : utf8) {
        if (eNaoReservado(c)) {
            r.append(QLatin1Char(c));
            continue;
        }
        // Where char is signed, a byte such as 0xC3 would be negative and index outside the table.
        // As unsigned, "ã" (C3 A3) gives "%C3%A3".
        const auto b = static_cast<unsigned char>(c);
        r.append(QLatin1Char('%'));
        r.append(QLatin1Char(hexa[b >> 4]));
        r.append(QLatin1Char(hexa[b & 0x0F]));
    }
    return r;
}

QString EnderecoMailto(const QString &para, const QString &cc, const QString &bcc, const QString &assunto,
                       const QString &corpo)
{
    // Whatever the text box gave (LF, CR or CR LF) becomes CR LF.
    QString texto = corpo;
    // The pair goes first; otherwise its CR and LF would become two breaks.
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    texto.replace(QLatin1Char('\n'), QLatin1String("\r\n"));

    QString parametros;
    const auto junta = [&](const char *nome, const QString &valor) {
        if (valor.isEmpty())
            return;
        parametros += parametros.isEmpty() ? QLatin1Char('?') : QLatin1Char('&');
        parametros += QLatin1String(nome) + QLatin1Char('=') + CodificaURL(valor);
    };
    junta("CC", cc);
    junta("BCC", bcc);
    junta("Subject", assunto);
    junta("Body", texto);
    return QStringLiteral("mailto:") + para + parametros;
}

QString EnderecoSuporte()
{
    // An empty but non-null replacement still wins over the build's mailbox.
    if (!g_suporte.isNull())
        return g_suporte;
    return QString::fromUtf8(QMB_SUPPORT_MAIL).trimmed();
}

void DefineEnderecoSuporte(const QString &endereco) { g_suporte = endereco; }
