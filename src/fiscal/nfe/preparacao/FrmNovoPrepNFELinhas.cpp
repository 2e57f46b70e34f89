#include "fiscal/nfe/preparacao/FrmNovoPrepNFELinhas.h"

#include "core/Utf8.h"
#include "fiscal/nfe/preparacao/DocumentoNFe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "ui/Editores.h"

TModeloLinhasPrepNFe::TModeloLinhasPrepNFe(std::vector<TRegistroNFe>& linhas, bool bServico, QObject* parent)
    : QAbstractTableModel(parent), m_linhas(linhas)
{
    m_colunas = {{s("Item"), s("CM_NUM_ITE"), -1},
                 {s("Código"), s("CM_COD_PROD"), -1},
                 {s("Descrição"), s("CM_DES_PROD"), -1}};
    if (!bServico)
        m_colunas.push_back({s("NCM"), s("CM_NCM"), -1});
    m_colunas.push_back({s("CFOP"), s("CM_CFOP"), -1});
    if (!bServico)
        m_colunas.push_back({s("CST/CSOSN"), s("SituTribICMS"), -1});
    m_colunas.push_back({s("Qtde"), s("CM_QTD_VND"), 4});
    m_colunas.push_back({s("Vl. Unit."), s("CM_VAL_UNI"), 4});
    m_colunas.push_back({s("Vl. Total"), s("CM_VAL_TOT"), 2});
    m_colunas.push_back({s("Desconto"), s("CM_TOT_DESCONTO"), 2});
    m_colunas.push_back({s("BC"), s("BcICMS"), 2});
    if (bServico) {
        m_colunas.push_back({s("Alíq. ISSQN"), s("CM_ALQ_ISSQN"), 2});
        m_colunas.push_back({s("Vl. ISSQN"), s("CM_TOT_ISSQN"), 2});
    } else {
        m_colunas.push_back({s("Alíq. ICMS"), s("CM_ALQ_ICMS"), 2});
        m_colunas.push_back({s("Vl. ICMS"), s("CM_TOT_ICMS"), 2});
        m_colunas.push_back({s("Vl. ICMS ST"), s("CM_TOT_ICMS_ST"), 2});
        m_colunas.push_back({s("Vl. IPI"), s("CM_TOT_IPI"), 2});
    }
}

int TModeloLinhasPrepNFe::rowCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : static_cast<int>(m_linhas.size());
}

int TModeloLinhasPrepNFe::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : static_cast<int>(m_colunas.size());
}

QVariant TModeloLinhasPrepNFe::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= rowCount() || indice.column() >= columnCount())
        return {};
    const TColunaGrade& c = m_colunas[static_cast<size_t>(indice.column())];
    if (papel == Qt::TextAlignmentRole)
        return c.iCasas >= 0 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (papel != Qt::DisplayRole && papel != Qt::EditRole)
        return {};
    const TRegistroNFe& linha = m_linhas[static_cast<size_t>(indice.row())];
    if (c.sCampo == s("SituTribICMS"))
        return TPrepNFe::SituTribICMS(linha);
    if (c.sCampo == s("BcICMS"))
        return BaseLinhaNFe(linha).Texto();
    if (c.iCasas < 0)
        return linha.Texto(c.sCampo);
    return TEditValor::Formata(linha.Numero(c.sCampo), c.iCasas, true);
}

QVariant TModeloLinhasPrepNFe::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole || secao < 0 || secao >= columnCount())
        return {};
    return m_colunas[static_cast<size_t>(secao)].sTitulo;
}

bool TModeloLinhasPrepNFe::Editavel(const QString& sCampo)
{
    return sCampo == QLatin1String("CM_COD_PROD") || sCampo == QLatin1String("CM_DES_PROD");
}

Qt::ItemFlags TModeloLinhasPrepNFe::flags(const QModelIndex& indice) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(indice);
    if (indice.isValid() && AoEditar && indice.column() < columnCount() && Editavel(m_colunas[static_cast<size_t>(indice.column())].sCampo))
        f |= Qt::ItemIsEditable;
    return f;
}

bool TModeloLinhasPrepNFe::setData(const QModelIndex& indice, const QVariant& valor, int papel)
{
    if (papel != Qt::EditRole || !AoEditar || !indice.isValid() || indice.row() >= rowCount() || indice.column() >= columnCount())
        return false;
    const QString& sCampo = m_colunas[static_cast<size_t>(indice.column())].sCampo;
    if (!Editavel(sCampo) || !AoEditar(indice.row(), sCampo, valor.toString()))
        return false;
    emit dataChanged(indice, indice);
    return true;
}

void TModeloLinhasPrepNFe::Atualiza()
{
    beginResetModel();
    endResetModel();
}

int TModeloLinhasPrepNFe::Coluna(const QString& sCampo) const
{
    for (size_t i = 0; i < m_colunas.size(); ++i)
        if (m_colunas[i].sCampo == sCampo)
            return static_cast<int>(i);
    return -1;
}
