#include "money/Linha.h"

#include <QRegularExpression>
#include <QStringList>

TLinhaDinheiro::TLinhaDinheiro(const QVariantMap& colunas)
{
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it)
        m_colunas.append({it.key(), it.value()});
}

TLinhaDinheiro::TLinhaDinheiro(std::initializer_list<QPair<QString, QVariant>> colunas)
{
    for (const auto& c : colunas)
        Define(c.first, c.second);
}

TLinhaDinheiro::TLinhaDinheiro(const QList<QPair<QString, QVariant>>& colunas)
{
    for (const auto& c : colunas)
        Define(c.first, c.second);
}

TLinhaDinheiro& TLinhaDinheiro::Define(const QString& sColuna, const QVariant& valor)
{
    for (auto& c : m_colunas)
        if (c.first == sColuna) {
            c.second = valor;
            return *this;
        }
    m_colunas.append({sColuna, valor});
    return *this;
}

bool TLinhaDinheiro::Tem(const QString& sColuna) const
{
    for (const auto& c : m_colunas)
        if (c.first == sColuna)
            return true;
    return false;
}

QVariant TLinhaDinheiro::Campo(const QString& sColuna) const
{
    for (const auto& c : m_colunas)
        if (c.first == sColuna)
            return c.second;
    return {};
}

bool TLinhaDinheiro::NomesValidos(QString* sRecusada) const
{
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,30}$"));
    for (const auto& c : m_colunas)
        if (!identificador.match(c.first).hasMatch()) {
            if (sRecusada)
                *sRecusada = c.first;
            return false;
        }
    return true;
}

QString TLinhaDinheiro::Atualizacao(const QString& sTabela, const QString& sOnde, QVariantList& valores) const
{
    const QString sSet = Atribuicoes(valores);
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(sTabela, sSet, sOnde);
}

QString TLinhaDinheiro::Insercao(const QString& sTabela, const QString& sChave, QVariantMap& valores) const
{
    QStringList nomes{sChave}, marcas{QStringLiteral(":CHAVE")};
    int i = 0;
    for (const auto& [coluna, valor] : m_colunas) {
        const QString marca = QStringLiteral("C%1").arg(i++);
        nomes << coluna;
        marcas << QLatin1Char(':') + marca;
        valores.insert(marca, valor);
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(sTabela, nomes.join(u", "), marcas.join(u", "));
}

QString TLinhaDinheiro::Atribuicoes(QVariantList& valores) const
{
    QStringList atribuicoes;
    for (const auto& [coluna, valor] : m_colunas) {
        atribuicoes << coluna + QStringLiteral(" = ?");
        valores << valor;
    }
    return atribuicoes.join(u", ");
}
