#include "platform/Recordset.h"
#include "platform/ErroQMB.h"
#include "platform/FonteDados.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
void exigeIdentificador(const QString &nome)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!re.match(nome).hasMatch())
        throw ErroQMB(ErroQMB::Interno, QStringLiteral("Nome de coluna inválido: %1").arg(nome));
}
}

void Recordset::open(const QString &sql, const QVariantList &params)
{
    m_sql = sql;
    m_params = params;
    requery();
}

void Recordset::requery()
{
    m_linhas.clear();
    m_nomes.clear();
    m_indices.clear();
    m_pos = -1;
    m_aberto = false;
    QSqlQuery q = plat::fonteDados().exec(m_sql, m_params);
    const QSqlRecord r = q.record();
    const int n = r.count();
    for (int i = 0; i < n; ++i) {
        m_nomes << r.fieldName(i);
        m_indices.insert(r.fieldName(i).toLower(), i);
    }
    while (q.next()) {
        QVector<QVariant> linha(n);
        for (int i = 0; i < n; ++i)
            linha[i] = q.value(i);
        m_linhas.push_back(std::move(linha));
    }
    m_aberto = true;
    m_pos = 0;
    avisar();
}

void Recordset::close()
{
    m_linhas.clear();
    m_nomes.clear();
    m_indices.clear();
    m_pos = -1;
    m_aberto = false;
}

void Recordset::avisar()
{
    if (aoMover)
        aoMover();
}

void Recordset::moveFirst() { m_pos = 0; avisar(); }
void Recordset::moveLast() { m_pos = recordCount() - 1; avisar(); }
void Recordset::moveNext()
{
    if (m_pos < recordCount())
        ++m_pos;
    avisar();
}
void Recordset::movePrevious()
{
    if (m_pos >= 0)
        --m_pos;
    avisar();
}
void Recordset::moveTo(int linha)
{
    m_pos = qBound(-1, linha, recordCount());
    avisar();
}

bool Recordset::find(const QString &coluna, const QVariant &valor, bool desdeInicio)
{
    const int c = indiceColuna(coluna);
    if (c < 0)
        throw ErroQMB(ErroQMB::Interno, QStringLiteral("Coluna desconhecida: %1").arg(coluna));
    int inicio = desdeInicio ? 0 : qMax(0, m_pos);
    for (int i = inicio; i < recordCount(); ++i) {
        const QVariant &v = m_linhas[i][c];
        bool igual;
        if (v.isNull() || valor.isNull())
            igual = v.isNull() && valor.isNull();
        else if (v.canConvert<double>() && valor.canConvert<double>() && v.typeId() != QMetaType::QString)
            igual = v.toDouble() == valor.toDouble();
        else
            igual = v.toString() == valor.toString();
        if (igual) {
            m_pos = i;
            avisar();
            return true;
        }
    }
    m_pos = recordCount();
    avisar();
    return false;
}

int Recordset::indiceColuna(const QString &nome) const
{
    return m_indices.value(nome.toLower(), -1);
}

QVariant Recordset::field(const QString &nome) const
{
    const int c = indiceColuna(nome);
    if (c < 0)
        throw ErroQMB(ErroQMB::Interno, QStringLiteral("Coluna desconhecida: %1").arg(nome));
    return field(c);
}

QVariant Recordset::field(int coluna) const
{
    if (semLinha())
        throw ErroQMB(ErroQMB::Interno,
                      QStringLiteral("Não há registo actual (início ou fim do conjunto de registos)."));
    return m_linhas[m_pos][coluna];
}

void Recordset::setTabelaBase(const QString &tabela, const QStringList &chave)
{
    exigeIdentificador(tabela);
    for (const QString &c : chave)
        exigeIdentificador(c);
    m_tabela = tabela;
    m_chave = chave;
}

void Recordset::update(const QHash<QString, QVariant> &valores)
{
    if (m_tabela.isEmpty() || m_chave.isEmpty())
        throw ErroQMB(ErroQMB::Interno, QStringLiteral("O conjunto de registos não é actualizável."));
    if (semLinha())
        throw ErroQMB(ErroQMB::Interno, QStringLiteral("Não há registo actual."));
    if (valores.isEmpty())
        return;
    QStringList sets;
    QVariantList params;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        exigeIdentificador(it.key());
        sets << it.key() + QStringLiteral(" = ?");
        params << it.value();
    }
    QStringList onde;
    for (const QString &k : m_chave) {
        onde << k + QStringLiteral(" = ?");
        params << field(k);
    }
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                            .arg(m_tabela, sets.join(QStringLiteral(", ")), onde.join(QStringLiteral(" AND ")));
    if (plat::fonteDados().executa(sql, params) == 0)
        throw ErroQMB(ErroQMB::NenhumaLinhaAlterada,
                      QStringLiteral("O registo já não existe na BDP: nada foi gravado."));
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        const int c = indiceColuna(it.key());
        if (c >= 0)
            m_linhas[m_pos][c] = it.value();
    }
}
