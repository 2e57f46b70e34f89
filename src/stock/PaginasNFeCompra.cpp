#include "stock/PaginasNFeCompra.h"

#include "core/Texto.h"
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
QString valorPaginasNFe(double d) { return Texto::FormatFloat(QStringLiteral("#,##0.00"), d); }
} // namespace

void MontaPaginasNFeCompra(QTabWidget* abas, const XmlCompraNFe::TNFe& n)
{
    auto* dados = new QWidget(abas);
    dados->setObjectName(QStringLiteral("TabDadosNFe"));
    auto* f = new QFormLayout(dados);
    campoPaginasNFe(f, s("Chave NF-e"), n.sChave);
    campoPaginasNFe(f, s("Número"), n.nNF);
    campoPaginasNFe(f, s("Série"), n.serie);
    campoPaginasNFe(f, s("Natureza da operação"), n.natOp);
    campoPaginasNFe(f, s("Emissão"), n.dEmi.isValid() ? n.dEmi.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    campoPaginasNFe(f, s("Ambiente"), n.tpAmb == QLatin1String("1") ? s("PRODUÇÃO") : s("HOMOLOGAÇÃO"));
    const QString frete = n.modFrete == QLatin1String("0")   ? s("Por conta do emitente")
                          : n.modFrete == QLatin1String("1") ? s("Por conta do destinatário/remetente")
                          : n.modFrete == QLatin1String("2") ? s("Por conta de terceiros")
                          : n.modFrete == QLatin1String("9") ? s("Sem frete")
                                                             : QString();
    campoPaginasNFe(f, s("Frete"), frete);
    campoPaginasNFe(f, s("Base ICMS"), valorPaginasNFe(n.vBC));
    campoPaginasNFe(f, s("ICMS"), valorPaginasNFe(n.vICMS));
    campoPaginasNFe(f, s("Base ICMS ST"), valorPaginasNFe(n.vBCST));
    campoPaginasNFe(f, s("ICMS ST"), valorPaginasNFe(n.vST));
    campoPaginasNFe(f, s("Produtos"), valorPaginasNFe(n.vProd));
    campoPaginasNFe(f, s("Frete (valor)"), valorPaginasNFe(n.vFrete));
    campoPaginasNFe(f, s("Seguro"), valorPaginasNFe(n.vSeg));
    campoPaginasNFe(f, s("Descontos"), valorPaginasNFe(n.vDesc));
    campoPaginasNFe(f, s("IPI"), valorPaginasNFe(n.vIPI));
    campoPaginasNFe(f, s("Outras despesas"), valorPaginasNFe(n.vOutro));
    campoPaginasNFe(f, s("Total da NF-e"), valorPaginasNFe(n.vNF));
    abas->addTab(dados, s("Dados da NF-e"));

    auto* rem = new QWidget(abas);
    rem->setObjectName(QStringLiteral("TabRemetente"));
    auto* r = new QFormLayout(rem);
    campoPaginasNFe(r, s("CNPJ / CPF"), n.sCnpjCpf);
    campoPaginasNFe(r, s("Inscrição Estadual"), n.sIE);
    campoPaginasNFe(r, s("Razão Social"), n.sRazao);
    campoPaginasNFe(r, s("Nome Fantasia"), n.sFantasia);
    campoPaginasNFe(r, s("Endereço"), n.sEndereco);
    campoPaginasNFe(r, s("Nº"), n.sNumero);
    campoPaginasNFe(r, s("Bairro"), n.sBairro);
    campoPaginasNFe(r, s("Município"), n.sMunicipio);
    campoPaginasNFe(r, s("Cód. Mun. IBGE"), n.sCodMun);
    campoPaginasNFe(r, s("UF"), n.sUF);
    campoPaginasNFe(r, s("CEP"), n.sCEP);
    campoPaginasNFe(r, s("Telefone"), n.sFone);
    abas->addTab(rem, s("Remetente"));
}
