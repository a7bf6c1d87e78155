#pragma once
#include <QString>

// The "mailto:" address of a problem report (RFC 6068).

// Percent-encodes a text for a mailto field: its UTF-8 bytes outside the
// unreserved set (letters, digits, "-", ".", "_", "~") become "%" and two
// upper-case hexadecimal digits, so "#", "%", "&", "?", "=" and "+" in a
// message reach the mail program as typed.
QString CodificaURL(const QString &texto);

// "mailto:" + recipient (as given) + the non-empty fields in the order CC,
// BCC, Subject, Body, the first introduced by "?" and the others by "&".
// Line breaks of the body are sent as CR LF, as mail requires.
QString EnderecoMailto(const QString &para, const QString &cc, const QString &bcc, const QString &assunto,
                       const QString &corpo);

// The support mailbox of this build; empty when the build names none.
QString EnderecoSuporte();
// Tests replace it; a null string restores the build's.
void DefineEnderecoSuporte(const QString &endereco);
