#include "context/EmailTipos.h"


namespace {

struct TTipoEmailNome {
    const char* nome;
    const char* legenda;
};

// In the order of the enumeration: the index is the kind.
const TTipoEmailNome kTiposEmail[EmailTipos::kQtdTiposEmail] = {
    {"tpOS", "ORDEM DE SERVIÇO"},
    {"tpSvOrc", "ORÇAMENTO DE SERVIÇO"},
    {"tpSvOrcAvu", "ORÇ DE SERVIÇO AVULSO"},
    {"tpVnd", "VENDA BALCÃO"},
    {"tpOrc", "ORÇ DE VENDA"},
    {"tpGeral", "ENVIO GERAL"},
    {"tpGeralInterno", "ENVIO GERAL - INTERNO"},
    {"tpPedidoProd", "PEDIDO DE PRODUTOS"},
    {"tpCtrVndCli", "CONTROLE DE COMPRAS DO CLIENTE"},
    {"tpRelatOS", "RELATÓRIO DE ORDENS DE SERVIÇO"},
    {"tpHistVec", "HISTÓRICO DO VEÍCULO"},
    {"tpCtrPgtFun", "RELATÓRIO DE PAGTOS DE PROFISSIONAL"},
    {"tpExtratoCart", "EXTRATO DA CARTEIRA"},
    {"tpPedidoOrc", "ENVIO DE PEDIDO PARA ORÇAMENTO"},
    {"tpCadEmpresa", "ENVIO DO CADASTRO DA EMPRESA"},
    {"tpBoleto", "ENVIO DE BOLETO"},
    {"tpCadCli", "ENVIO FICHA DO CLIENTE"},
    {"tpRelatCli", "ENVIO DE RELATÓRIO DE CLIENTES"},
    {"tpNFE", "ENVIO DE NF-E"},
    {"tpReciboOS", "ENVIO DO RECIBO DA OS"},
    {"tpPagtosCli", "RELATÓRIO DE PAGTOS DO CLIENTE"},
    {"tpRevisao", "AVISO DE REVISÃO"},
    {"tpNFSE", ""},
    {"tpCCe", "CARTA DE CORREÇÃO"},
    {"tpSAT", "CUPOM FISCAL SAT CF-E"},
};

} // namespace

namespace EmailTipos {

QString TipoEmailToString(TtipoEmails tipo)
{
    const int i = static_cast<int>(tipo);
    return i >= 0 && i < kQtdTiposEmail ? QString::fromLatin1(kTiposEmail[i].nome) : QString();
}

TtipoEmails StringToTipoEmail(const QString& sTexto, bool* ok)
{
    for (int i = 0; i < kQtdTiposEmail; ++i)
        if (sTexto == QLatin1String(kTiposEmail[i].nome)) {
            if (ok)
                *ok = true;
            return static_cast<TtipoEmails>(i);
        }
    if (ok)
        *ok = false;
    return TtipoEmails::tpGeral;
}

QString DevolveFiltroTipoEmail(TtipoEmails tipo)
{
    const int i = static_cast<int>(tipo);
    return i >= 0 && i < kQtdTiposEmail ? QString::fromUtf8(kTiposEmail[i].legenda) : QString();
}

QString EnumValuesToString()
{
    QStringList nomes;
    for (const auto& t : kTiposEmail)
        nomes << QString::fromLatin1(t.nome);
    return nomes.join(QLatin1Char(';'));
}

} // namespace EmailTipos
