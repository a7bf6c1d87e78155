#pragma once
#include <QString>
#include <exception>

// A failure that the handlers report through MostraErro: a number and a
// description. Database failures carry SQLite's extended result code; the
// program's own failures use the fixed numbers below.
class ErroQMB : public std::exception {
public:
    ErroQMB(int numero, QString descricao);
    int numero() const { return m_numero; }
    const QString &descricao() const { return m_descricao; }
    const char *what() const noexcept override { return m_utf8.constData(); }

    // The program's own error numbers.
    enum : int {
        FicheiroInexistente = 30001,   // a file named by the user does not exist
        NaoEBDP = 30002,               // the file is not an SQLite database / BDP
        LinhaInvalida = 30003,         // a data or script file line cannot be used
        SemLigacao = 30004,            // no BDP is open
        NenhumaLinhaAlterada = 30005,  // a write meant to change a row changed none
        ValorInvalido = 30006,         // a value refused before it reaches the BDP
        RegistoMudou = 30007,          // the record changed or went since the window showed it
        BDPEmUso = 30008,              // another program holds the BDP open
        SemEscrita = 30009,            // the file or its folder cannot be written
        BDPDanificada = 30010,         // the BDP failed its checks
        VersaoMaisRecente = 30011,     // the BDP was written by a newer program
        Interno = 30099
    };

private:
    int m_numero;
    QString m_descricao;
    QByteArray m_utf8;
};
