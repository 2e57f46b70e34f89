/*
 * Turns a filled receipt into the printable notice of a debt sent to the portfolio and opens it in
 * the preview. The receipt must be complete before printing, because every text is copied from it
 * while the report is being built. When the report cannot be created, a null pointer goes on to
 * the preview call, with the reason kept in m_erro.
 */
#include "invoicing/FrmDMImpEnvioCarteira.h"

#include "devices/ImpressaoCaixa.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"
#include "ui/PrintGNRDialog.h"
#include "core/Texto.h"
#include "core/Utf8.h"

TFrmDMImpEnvioCarteira::TFrmDMImpEnvioCarteira(TDMPrincipal& principal) : m_principal(principal) {}
TFrmDMImpEnvioCarteira::~TFrmDMImpEnvioCarteira() = default;

std::unique_ptr<TRelatorio> TFrmDMImpEnvioCarteira::Relatorio()
{
    std::unique_ptr<TRelatorio> relatorio = ImpressaoCaixa::RelatorioDaEmpresa(m_principal, QStringLiteral("ImpEnvioCarteira"), m_erro);
    if (!relatorio)
        return nullptr;
    // One flag picks both captions, so the name and number labels cannot disagree about the kind
    // of person.
    const bool bJ = recibo.cliente.Juridica();
    relatorio->DefineParametro(QStringLiteral("EdtTitNome"), bJ ? s("Razão:") : s("Nome:"));
    relatorio->DefineParametro(QStringLiteral("edtTitCPFCNPJ"), bJ ? s("CNPJ:") : s("CPF:"));
    relatorio->DefineParametro(QStringLiteral("cliente"), recibo.cliente.sRazao);
    relatorio->DefineParametro(QStringLiteral("cpfcnpj"), Texto::ColocaMascaraCPFCNPJ(recibo.cliente.sCnpj));
    const bool bRep = !recibo.representante.Proprio();
    relatorio->DefineParametro(QStringLiteral("representante"),
                               bRep ? s("Representado por: ") + recibo.representante.sNome + s("   CPF: ")
                                          + Texto::ColocaMascaraCPFCNPJ(recibo.representante.sCpf)
                                    : QString());
    // Without a representative the customer's name takes the first signature line.
    relatorio->DefineParametro(QStringLiteral("DtRepresentante"), bRep ? recibo.representante.sNome : recibo.cliente.sRazao);
    // Filled only when a representative signs; otherwise the customer is already on the first
    // signature line and would appear twice.
    relatorio->DefineParametro(QStringLiteral("DtCliente"), bRep ? recibo.cliente.sRazao : QString());
    // The paragraph's wording belongs to TEnvioCarteira; this code only asks for its report form.
    relatorio->DefineParametro(QStringLiteral("memoInfoDivida"), TEnvioCarteira::TextoDivida(TSaidaDivida::Relatorio, recibo.documento));
    relatorio->DefineParametro(QStringLiteral("emissao"), recibo.emissao.toString(QStringLiteral("dd/MM/yyyy")));
    relatorio->DefineParametro(QStringLiteral("cabecalho"), m_principal.DevolvePathCabecalho());
    return relatorio;
}

void TFrmDMImpEnvioCarteira::Imprimir()
{
    // In the preview, as the other cash documents: from there any printer, or a PDF file on a
    // station without a default printer.
    ImpressaoCaixa::VisualizaRelatorio(Relatorio(), s("o ENVIO PARA CARTEIRA"), m_erro, iQtdcopias);
}
