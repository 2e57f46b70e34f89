#include "services/DetPeca.h"

#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Dinheiro.h"
#include "core/Utf8.h"

#include <QSqlQuery>

namespace {
} // namespace

TDetPeca::TDetPeca(TDMPrincipal& principal, int iCodOS) : m_p(principal)
{
    const QStringList campos = Campos() + QStringList{QStringLiteral("CM_COD_EST")};
    m_cad = std::make_unique<TCadastro>(
        principal, TDefCadastro{QStringLiteral("TAB_PEC_OS"), QStringLiteral("CM_COD_POS"), campos, QStringLiteral("CM_COD_POS"),
                                QStringLiteral("CM_COD_OS = :OS"), {{QStringLiteral("OS"), iCodOS}}});
    m_cad->AntesDeSalvar = [this](TCadastro&) { return antesDeSalvar(); };
}

TDetPeca::~TDetPeca() = default;

const QStringList& TDetPeca::Campos()
{
    static const QStringList campos{QStringLiteral("CM_QTD_POS"), QStringLiteral("CM_COD_PEC"), QStringLiteral("CM_DES_PEC"),
                                    QStringLiteral("CM_UNI_PEC"), QStringLiteral("CM_FOR_NEC"), QStringLiteral("CM_NUM_NF"),
                                    QStringLiteral("CM_VAL_TOT"), QStringLiteral("CM_VAL_UNI"), QStringLiteral("CM_VAL_CMP"),
                                    QStringLiteral("CM_TOT_CMP")};
    return campos;
}

const QStringList& TDetPeca::Titulos()
{
    static const QStringList titulos{QStringLiteral("Qtde."),      s("Cód. Produto"),         s("Descrição"),
                                     QStringLiteral("Un."),        QStringLiteral("Fornecedor"), QStringLiteral("Nr. NF"),
                                     QStringLiteral("Tot. venda."), QStringLiteral("Val. venda"), QStringLiteral("Val. Compra"),
                                     QStringLiteral("Tot. Compra")};
    return titulos;
}

bool TDetPeca::Editavel(const QString& campo)
{
    return campo == QLatin1String("CM_FOR_NEC") || campo == QLatin1String("CM_NUM_NF") || campo == QLatin1String("CM_VAL_CMP");
}

bool TDetPeca::Cadastrado(int linha) const
{
    return m_cad->ValorEm(linha, QStringLiteral("CM_COD_EST")).toInt() > 0;
}

QString TDetPeca::antesDeSalvar()
{
    const double dCompra = m_cad->Valor(QStringLiteral("CM_VAL_CMP")).toDouble();
    TCentavos dTotal;
    double dUnidade = 0;
    if (dCompra > 0) {
        if (m_cad->Valor(QStringLiteral("CM_COD_EST")).toInt() > 0) {
            // A registered product's cost comes from its stock entries.
            m_p.Mensagens().Aviso(s("Você não pode informar o valor de custo para peças cadastradas no estoque."),
                                  QStringLiteral("AVISO"));
        } else {
            dUnidade = dCompra;
            dTotal = TCentavos::DeReais(m_cad->Valor(QStringLiteral("CM_QTD_POS")).toDouble() * dCompra);
        }
    }
    m_cad->DefineValor(QStringLiteral("CM_VAL_CMP"), dUnidade);
    m_cad->DefineValor(QStringLiteral("CM_TOT_CMP"), dTotal.ParaColuna());
    return {};
}

QList<TDetPeca::TFornecedor> TDetPeca::Fornecedores()
{
    QSqlQuery q(m_p.DBAUTO());
    Executa(q, QStringLiteral("SELECT CM_RAZ_SOC, CM_FAN_TAS FROM TAB_CAD_FOR ORDER BY CM_RAZ_SOC"));
    QList<TFornecedor> r;
    while (q.next())
        r.append({q.value(0).toString(), q.value(1).toString()});
    return r;
}
