#include "platform/Recordset.h"
#include "platform/ContagemFundo.h"
#include "platform/ErroQMB.h"
#include "platform/FonteDados.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <tuple>

namespace {
// A table whose keys span at most this many values is counted at once (a
// fraction of a millisecond); a larger one after its first row is shown.
constexpr qint64 ContagemImediata = 20000;

void exigeIdentificador(const QString &nome)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!re.match(nome).hasMatch())
        throw ErroQMB(ErroQMB::Interno, QStringLiteral("Nome de coluna inválido: %1").arg(nome));
}
}

Recordset::Recordset() = default;
Recordset::~Recordset() = default;

void Recordset::open(const QString &sql, const QVariantList &params)
{
    m_tipo = Tipo::Linhas;
    m_sql = sql;
    m_params = params;
    requery();
}

void Recordset::abreChaves(const QString &tabela, const QString &chave, const QString &sqlContagem)
{
    exigeIdentificador(tabela);
    exigeIdentificador(chave);
    m_tipo = Tipo::Tabela;
    m_tabelaChaves = tabela;
    m_colunaChave = chave;
    m_sqlContagem = sqlContagem;
    requery();
}

void Recordset::abreLista(const QString &chave, const QList<qint64> &chaves)
{
    exigeIdentificador(chave);
    m_tipo = Tipo::Lista;
    m_colunaChave = chave;
    m_lista.assign(chaves.cbegin(), chaves.cend());
    requery();
}

void Recordset::limpa()
{
    m_fundo.reset();
    m_valores.clear();
    m_nLinhas = 0;
    m_nomes.clear();
    m_indices.clear();
    m_pos = -1;
    m_doFim = -1;
    m_salto.reset();
    m_totalLido = -1;
    m_aberto = false;
}

void Recordset::requery()
{
    limpa();
    if (m_tipo != Tipo::Linhas) {
        m_nomes << m_colunaChave;
        m_indices.insert(m_colunaChave.toLower(), 0);
        m_porContar = false;
        if (m_tipo == Tipo::Lista) {
            m_total = int(m_lista.size());
        } else {
            // The first key, and the last for the span: two indexed reads.
            qint64 ultima = 0;
            if (!chaveVizinha(true, nullptr, m_chave) || !chaveVizinha(false, nullptr, ultima)) {
                m_total = 0;
            } else if (ultima - m_chave >= ContagemImediata) {
                m_total = 1;
                m_porContar = true;
            } else {
                m_total = contaTotal();
            }
        }
        m_aberto = true;
        m_pos = 0;
        avisar();
        return;
    }
    m_nLinhas = plat::fonteDados().leTudo(m_sql, m_params, m_nomes, m_valores);
    for (int i = 0; i < m_nomes.size(); ++i)
        m_indices.insert(m_nomes[i].toLower(), i);
    m_aberto = true;
    m_pos = 0;
    avisar();
}

void Recordset::close()
{
    limpa();
    m_lista.clear();
    m_total = 0;
    m_porContar = false;
}

int Recordset::recordCount() const
{
    if (m_tipo == Tipo::Linhas)
        return m_nLinhas;
    completaContagem();
    return m_total;
}

void Recordset::completaContagem() const
{
    if (!m_porContar)
        return;
    std::optional<QList<qint64>> n;
    std::optional<Posicao> posicao;
    if (m_fundo) {
        n = m_fundo->espera();
        posicao = m_fundoPosicao;
        m_fundo.reset();
        if (n && plat::fonteDados().marcaDeAlteracao() != m_marcaFundo)
            n.reset();
    }
    // A row reached by a jump is placed by a count that read its position;
    // one that read the total alone is not enough.
    if (n && m_salto && !posicao)
        n.reset();
    // Past the last row, at a distance from it or from a jump: the
    // position follows.
    const bool depoisDoFim = m_doFim < 0 && !m_salto && m_pos >= m_total;
    if (!n && posicaoPendente()) {
        // Read here, from the row shown.
        m_porContar = false;
        m_doFim = -1;
        m_salto.reset();
        contaPosicao();
        return;
    }
    m_porContar = false;
    qint64 antes = 0;
    if (n && posicao)
        std::tie(antes, m_total) = posicao->le(*n);
    else
        m_total = n ? int((*n)[0]) : contaTotal();
    if (n) {
        m_totalLido = m_total;
        m_marcaTotal = m_marcaFundo;
    }
    if (m_salto)
        // The rows before the row the count started from, and the steps
        // since: no write came between (it would have counted again).
        m_pos = qBound(0, int(antes) + m_desdeSalto, qMax(0, m_total - 1));
    else if (m_doFim >= 0)
        m_pos = qMax(0, m_total - 1 - m_doFim);
    else if (depoisDoFim || m_pos > m_total)
        m_pos = m_total;
    m_doFim = -1;
    m_salto.reset();
}

Recordset::Posicao Recordset::posicaoDe(qint64 k, const QVariantList &marca) const
{
    // The side of the key nearer an end, through the key's range: at most
    // half the table, read in order. The total read before holds when
    // nothing was written since; otherwise it is read in the same
    // statement, so that the two describe the same rows.
    // Asked as a count starts again after a write too: without the ends,
    // the rows before the key.
    qint64 primeira = k, ultima = k;
    try {
        chaveVizinha(true, nullptr, primeira);
        chaveVizinha(false, nullptr, ultima);
    } catch (const ErroQMB &) {
        primeira = ultima = k;
    }
    Posicao p;
    p.deCima = ultima - k < k - primeira;
    const QString lado = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 %3 ?")
                             .arg(m_tabelaChaves, m_colunaChave, p.deCima ? QStringLiteral(">=") : QStringLiteral("<"));
    if (m_totalLido >= 0 && !marca.isEmpty() && marca == m_marcaTotal) {
        p.total = m_totalLido;
        p.sql = lado;
    } else {
        p.sql = QStringLiteral("SELECT (%1), (SELECT COUNT(*) FROM %2)").arg(lado, m_tabelaChaves);
    }
    return p;
}

std::pair<qint64, int> Recordset::Posicao::le(const QList<qint64> &lidos) const
{
    const qint64 n = total ? *total : lidos.value(1);
    const qint64 lado = lidos.value(0);
    return {deCima ? n - lado : lado, int(n)};
}

void Recordset::contaPosicao() const
{
    const QVariantList marca = plat::fonteDados().marcaDeAlteracao();
    const Posicao p = posicaoDe(m_chave, marca);
    QSqlQuery q = plat::fonteDados().exec(p.sql, {m_chave});
    QList<qint64> lidos;
    if (q.next())
        lidos << q.value(0).toLongLong() << q.value(1).toLongLong();
    qint64 antes = 0;
    std::tie(antes, m_total) = p.le(lidos);
    m_pos = qBound(0, int(antes), qMax(0, m_total - 1));
    m_totalLido = m_total;
    m_marcaTotal = marca;
}

bool Recordset::contaEmFundo(std::function<void()> aoContar)
{
    if (!m_porContar || m_fundo)
        return false;
    const QString ficheiro = plat::fonteDados().ficheiroParaLeitura();
    if (ficheiro.isEmpty())
        return false;
    // Asked each time the count starts (again after a write): a position
    // pending is counted from the row shown then, by its key, and the
    // steps from there are followed until the count arrives. Counting
    // from the key jumped to, or from the end, and adding the steps since
    // would be wrong once rows among them were written.
    const auto numeros = [this] {
        QList<ContagemFundo::Numero> r;
        m_fundoPosicao.reset();
        if (posicaoPendente() && !semLinha()) {
            m_salto = m_chave;
            m_desdeSalto = 0;
            m_doFim = -1;
            m_pos = 0;
            m_total = qMax(m_total, 1);
            m_fundoPosicao = posicaoDe(m_chave, m_marcaFundo);
            r.append({{m_fundoPosicao->sql}, {m_chave}});
        } else {
            QStringList sql;
            if (!m_sqlContagem.isEmpty())
                sql << m_sqlContagem;
            sql << QStringLiteral("SELECT COUNT(*) FROM %1").arg(m_tabelaChaves);
            r.append({sql, {}});
        }
        return r;
    };
    m_marcaFundo = plat::fonteDados().marcaDeAlteracao();
    // Started again after a write of the program: what it reads then is
    // what is stored after the write.
    const auto recomeca = [this] {
        try {
            m_marcaFundo = plat::fonteDados().marcaDeAlteracao();
        } catch (const ErroQMB &) {
            // The count that arrives is then not taken; it is read anew.
            m_marcaFundo.clear();
        }
    };
    m_fundo = std::make_unique<ContagemFundo>(ficheiro, numeros, [this, aoContar] {
        // Rows another program wrote meanwhile: counted again, off the
        // interface thread too.
        bool mudou = false;
        plat::Protege([&] { mudou = plat::fonteDados().marcaDeAlteracao() != m_marcaFundo; });
        if (mudou) {
            m_fundo.reset();
            if (contaEmFundo(aoContar))
                return;
        }
        if (plat::Protege([&] { completaContagem(); }))
            aoContar();
    }, recomeca);
    return true;
}

int Recordset::contaTotal() const
{
    if (!m_sqlContagem.isEmpty()) {
        try {
            QSqlQuery q = plat::fonteDados().exec(m_sqlContagem);
            if (q.next() && !q.value(0).isNull())
                return q.value(0).toInt();
        } catch (const ErroQMB &) {
            // A BDP without the kept count: count the rows.
        }
    }
    QSqlQuery q = plat::fonteDados().exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(m_tabelaChaves));
    return q.next() ? q.value(0).toInt() : 0;
}

bool Recordset::chaveVizinha(bool seguinte, const qint64 *k, qint64 &achada) const
{
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(m_colunaChave, m_tabelaChaves);
    QVariantList p;
    if (k) {
        sql += QStringLiteral(" WHERE %1 %2 ?").arg(m_colunaChave, seguinte ? QStringLiteral(">") : QStringLiteral("<"));
        p << *k;
    }
    sql += QStringLiteral(" ORDER BY %1%2 LIMIT 1").arg(m_colunaChave, seguinte ? QString() : QStringLiteral(" DESC"));
    QSqlQuery q = plat::fonteDados().exec(sql, p);
    if (!q.next())
        return false;
    achada = q.value(0).toLongLong();
    return true;
}

bool Recordset::naPrimeira() const
{
    if (semLinha())
        return false;
    qint64 k = 0;
    return m_tipo == Tipo::Tabela ? !chaveVizinha(false, &m_chave, k) : m_pos == 0;
}

bool Recordset::naUltima() const
{
    if (semLinha())
        return false;
    qint64 k = 0;
    return m_tipo == Tipo::Tabela ? !chaveVizinha(true, &m_chave, k) : m_pos == recordCount() - 1;
}

void Recordset::retira(qint64 chave)
{
    switch (m_tipo) {
    case Tipo::Linhas:
    case Tipo::Lista: {
        const int n = recordCount();
        for (int i = 0; i < n; ++i) {
            const bool igual = m_tipo == Tipo::Lista ? m_lista[i] == chave
                                                     : celula(i, 0).toLongLong() == chave;
            if (!igual)
                continue;
            if (m_tipo == Tipo::Lista) {
                m_lista.erase(m_lista.begin() + i);
                m_total = int(m_lista.size());
            } else {
                const qsizetype n = m_nomes.size();
                m_valores.remove(i * n, n);
                --m_nLinhas;
            }
            if (i < m_pos)
                --m_pos;
            return;
        }
        return;
    }
    case Tipo::Tabela:
        // A pending count is read after the delete (one under way gives way
        // to it and starts again), without the row.
        if (m_porContar && m_salto) {
            // A count under way started again after the delete, from the
            // row shown then; one to come counts from the row shown when it
            // starts.
            if (chave == m_chave) {
                qint64 k = 0;
                if (chaveVizinha(true, &chave, k)) {
                    m_chave = k;
                } else {
                    m_salto.reset();
                    m_pos = m_total;
                }
            }
            return;
        }
        if (m_porContar && m_doFim >= 0) {
            if (chave > m_chave) {
                m_doFim = qMax(0, m_doFim - 1);
            } else if (chave == m_chave) {
                qint64 k = 0;
                if (chaveVizinha(true, &chave, k)) {
                    m_chave = k;
                    m_doFim = qMax(0, m_doFim - 1);
                } else {
                    m_doFim = -1;
                    m_pos = m_total;
                }
            }
            return;
        }
        if (!m_porContar && m_total > 0)
            --m_total;
        if (m_pos < 0)
            return;
        if (m_pos > m_total) {
            m_pos = m_total;
            return;
        }
        if (chave < m_chave) {
            --m_pos;
        } else if (chave == m_chave) {
            qint64 k = 0;
            if (chaveVizinha(true, &chave, k))
                m_chave = k;
            else
                m_pos = m_total;
        }
        return;
    }
}

void Recordset::avisar()
{
    if (aoMover)
        aoMover();
}

void Recordset::moveFirst()
{
    if (m_tipo == Tipo::Tabela && m_total > 0 && !chaveVizinha(true, nullptr, m_chave)) {
        m_total = 0;
        m_porContar = false;
        m_fundo.reset();
    }
    m_pos = 0;
    m_doFim = -1;
    m_salto.reset();
    avisar();
}

void Recordset::moveLast()
{
    if (m_tipo == Tipo::Tabela && m_porContar) {
        // The last key is enough: its position follows with the count.
        m_salto.reset();
        if (chaveVizinha(false, nullptr, m_chave)) {
            m_doFim = 0;
            m_pos = 0;
        } else {
            m_total = 0;
            m_porContar = false;
            m_fundo.reset();
            m_doFim = -1;
            m_pos = 0;
        }
        avisar();
        return;
    }
    if (m_tipo == Tipo::Tabela && m_total > 0 && !chaveVizinha(false, nullptr, m_chave))
        m_total = 0;
    m_pos = recordCount() - 1;
    avisar();
}

void Recordset::moveNext()
{
    // The next key needs no count: a pending one stays pending.
    if (m_tipo == Tipo::Tabela && m_pos < m_total) {
        qint64 k = 0;
        if (m_pos < 0) {
            moveFirst();
            return;
        }
        if (chaveVizinha(true, &m_chave, k)) {
            m_chave = k;
            if (m_doFim >= 0) {
                m_doFim = qMax(0, m_doFim - 1);
            } else if (m_salto) {
                ++m_desdeSalto;
            } else {
                // Rows another program added show as more rows than
                // counted; while the count is pending the total stays a row
                // ahead.
                if (m_pos + 1 >= m_total)
                    m_total = m_pos + 2;
                ++m_pos;
            }
        } else {
            m_doFim = -1;
            m_salto.reset();
            m_pos = m_total;
        }
        avisar();
        return;
    }
    if (m_pos < recordCount())
        ++m_pos;
    avisar();
}

void Recordset::movePrevious()
{
    if (m_tipo == Tipo::Tabela && m_pos >= 0) {
        if (m_pos >= m_total) {
            moveLast();
            return;
        }
        qint64 k = 0;
        if (m_doFim >= 0 || m_salto) {
            if (chaveVizinha(false, &m_chave, k)) {
                m_chave = k;
                if (m_salto)
                    --m_desdeSalto;
                else
                    ++m_doFim;
            } else {
                m_doFim = -1;
                m_salto.reset();
                m_pos = -1;
            }
            avisar();
            return;
        }
        if (m_pos > 0 && chaveVizinha(false, &m_chave, k)) {
            m_chave = k;
            --m_pos;
        } else {
            m_pos = -1;
        }
        avisar();
        return;
    }
    if (m_pos >= 0)
        --m_pos;
    avisar();
}

void Recordset::moveTo(int linha)
{
    completaContagem();
    if (m_tipo == Tipo::Tabela) {
        if (linha <= 0 || linha >= m_total - 1) {
            if (linha == 0)
                moveFirst();
            else if (linha == m_total - 1)
                moveLast();
            else {
                m_pos = qBound(-1, linha, m_total);
                avisar();
            }
            return;
        }
        const QVariant k = valorEm(linha, 0);
        if (k.isValid())
            m_chave = k.toLongLong();
    }
    m_pos = qBound(-1, linha, recordCount());
    avisar();
}

QVariant Recordset::valorEm(int linha, int coluna) const
{
    switch (m_tipo) {
    case Tipo::Linhas:
        return celula(linha, coluna);
    case Tipo::Lista:
        return m_lista[linha];
    case Tipo::Tabela:
        break;
    }
    if (linha == m_pos && !posicaoPendente())
        return m_chave;
    QSqlQuery q = plat::fonteDados().exec(
        QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 LIMIT 1 OFFSET ?").arg(m_colunaChave, m_tabelaChaves), {linha});
    return q.next() ? q.value(0) : QVariant();
}

bool Recordset::find(const QString &coluna, const QVariant &valor, bool desdeInicio)
{
    const int c = indiceColuna(coluna);
    if (c < 0)
        throw ErroQMB(ErroQMB::Interno, QStringLiteral("Coluna desconhecida: %1").arg(coluna));
    if (m_tipo == Tipo::Tabela) {
        // A jump: the key is looked up, and the rows counted again only when
        // it is not the current row already.
        bool ok = false;
        const qint64 k = valor.toLongLong(&ok);
        if (ok && !valor.isNull() && !semLinha() && k == m_chave) {
            avisar();
            return true;
        }
        m_doFim = -1;
        m_salto.reset();
        if (ok && !valor.isNull()
            && plat::fonteDados()
                   .exec(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(m_tabelaChaves, m_colunaChave), {k})
                   .next()) {
            m_chave = k;
            // Rows written since the count was read are counted too: at
            // once on a small table, later (contaEmFundo, completaContagem)
            // on a large one, the position with them.
            m_fundo.reset();
            qint64 primeira = 0, ultima = 0;
            chaveVizinha(true, nullptr, primeira);
            chaveVizinha(false, nullptr, ultima);
            if (ultima - primeira >= ContagemImediata) {
                m_porContar = true;
                m_salto = k;
                m_desdeSalto = 0;
                m_total = qMax(m_total, 1);
                m_pos = 0;
            } else {
                m_porContar = false;
                contaPosicao();
            }
            avisar();
            return true;
        }
        // Not there: past the last row, where a pending count leaves it.
        m_pos = m_total;
        avisar();
        return false;
    }
    int inicio = desdeInicio ? 0 : qMax(0, m_pos);
    for (int i = inicio; i < recordCount(); ++i) {
        const QVariant v = m_tipo == Tipo::Lista ? QVariant(m_lista[i]) : celula(i, c);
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
    if (m_tipo != Tipo::Linhas) {
        if (coluna != 0)
            throw ErroQMB(ErroQMB::Interno, QStringLiteral("Coluna desconhecida: %1").arg(coluna));
        return m_tipo == Tipo::Lista ? m_lista[m_pos] : m_chave;
    }
    return celula(m_pos, coluna);
}

void Recordset::setTabelaBase(const QString &tabela, const QStringList &chave)
{
    exigeIdentificador(tabela);
    for (const QString &c : chave)
        exigeIdentificador(c);
    m_tabela = tabela;
    m_chaveBase = chave;
}

void Recordset::update(const QHash<QString, QVariant> &valores)
{
    if (m_tabela.isEmpty() || m_chaveBase.isEmpty() || m_tipo != Tipo::Linhas)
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
    for (const QString &k : m_chaveBase) {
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
            celula(m_pos, c) = it.value();
    }
}
