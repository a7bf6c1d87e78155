/*
 * Keeps a UTF-8 copy of the description, so the pointer what() returns lives as long as the error.
 */
#include "platform/ErroQMB.h"

ErroQMB::ErroQMB(int numero, QString descricao)
    : m_numero(numero), m_descricao(std::move(descricao)), m_utf8(m_descricao.toUtf8())
{
}
