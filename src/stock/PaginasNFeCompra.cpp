#include "stock/PaginasNFeCompra.h"

#include "core/Utf8.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QWidget>

namespace {
void campoPaginasNFe(QFormLayout* f, const QString& rotulo, const QString& valor)
{
    auto* e = new QLineEdit(valor);
    e->setReadOnly(true);
    f->addRow(rotulo, e);
}
} // namespace

void MontaPaginasNFeCompra(QTabWidget* abas, const TNFeCompra& n)
{
    auto* dados = new QWidget(abas);
    dados->setObjectName(QStringLiteral("TabDadosNFe"));
    auto* f = new QFormLayout(dados);
    campoPaginasNFe(f, s("Chave NF-e"), n.sChave);
    campoPaginasNFe(f, s("Número"), n.sNumero.trimmed());
    campoPaginasNFe(f, s("Série"), n.sSerie.trimmed());
    campoPaginasNFe(f, s("Natureza da operação"), n.sNatOp.trimmed());
    campoPaginasNFe(f, s("Emissão"), n.dEmissao.isValid() ? n.dEmissao.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    campoPaginasNFe(f, s("Ambiente"), n.Ambiente());
    campoPaginasNFe(f, s("Frete"), n.Frete());
    campoPaginasNFe(f, s("Base ICMS"), n.iBcIcms.Texto());
    campoPaginasNFe(f, s("ICMS"), n.iIcms.Texto());
    campoPaginasNFe(f, s("Base ICMS ST"), n.iBcIcmsSt.Texto());
    campoPaginasNFe(f, s("ICMS ST"), n.iIcmsSt.Texto());
    campoPaginasNFe(f, s("Produtos"), n.iProdutos.Texto());
    campoPaginasNFe(f, s("Frete (valor)"), n.iFrete.Texto());
    campoPaginasNFe(f, s("Seguro"), n.iSeguro.Texto());
    campoPaginasNFe(f, s("Descontos"), n.iDesconto.Texto());
    campoPaginasNFe(f, s("IPI"), n.iIpi.Texto());
    campoPaginasNFe(f, s("Outras despesas"), n.iOutros.Texto());
    campoPaginasNFe(f, s("Total da NF-e"), n.iTotal.Texto());
    abas->addTab(dados, s("Dados da NF-e"));

    auto* rem = new QWidget(abas);
    rem->setObjectName(QStringLiteral("TabRemetente"));
    auto* r = new QFormLayout(rem);
    campoPaginasNFe(r, s("CNPJ / CPF"), n.sCnpjCpf.trimmed());
    campoPaginasNFe(r, s("Inscrição Estadual"), n.sIe.trimmed());
    campoPaginasNFe(r, s("Razão Social"), n.sRazaoSocial.trimmed());
    campoPaginasNFe(r, s("Nome Fantasia"), n.sFantasia.trimmed());
    campoPaginasNFe(r, s("Endereço"), n.sLogradouro.trimmed());
    campoPaginasNFe(r, s("Nº"), n.sNumeroEnd.trimmed());
    campoPaginasNFe(r, s("Bairro"), n.sBairro.trimmed());
    campoPaginasNFe(r, s("Município"), n.sMunicipio.trimmed());
    campoPaginasNFe(r, s("Cód. Mun. IBGE"), n.sCodMun.trimmed());
    campoPaginasNFe(r, s("UF"), n.sUf.trimmed());
    campoPaginasNFe(r, s("CEP"), n.sCep.trimmed());
    campoPaginasNFe(r, s("Telefone"), n.sTelefone.trimmed());
    abas->addTab(rem, s("Remetente"));
}
