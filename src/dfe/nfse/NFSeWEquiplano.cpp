#include "dfe/nfse/NFSeWEquiplano.h"

#include "dfe/core/Rotinas.h"
#include "dfe/nfse/RotinasNFSe.h"
#include "dfe/nfse/NFSe.h"
#include "dfe/nfse/NFSeWPerfil.h"

#include <QVariant>

namespace zvnfs {

namespace {

using ZvUtil::OnlyDigits;

// A taker abroad, or one with a foreign document, is of kind 3, whatever else it carries.
QString TipoDocumentoEquiplano(const TIdentificacaoTomador& t, bool exterior)
{
    if (exterior || !t.DocTomadorEstrangeiro.trimmed().isEmpty())
        return QStringLiteral("3");
    return DocumentoNFSe(t.CpfCnpj).size() == 14 ? QStringLiteral("2") : QStringLiteral("1");
}

} // namespace

bool ItemSubItemEquiplano(const QString& ItemListaServico, int& item, int& subItem)
{
    bool ok = false;
    const int n = OnlyDigits(ItemListaServico).toInt(&ok);
    if (!ok || n < 10)
        return false;
    const QString t = QString::number(n);
    const int largura = n < 1000 ? 1 : 2;
    item = t.left(largura).toInt();
    subItem = t.mid(largura, 2).toInt();
    return true;
}

TNFSeW_Equiplano::TNFSeW_Equiplano(TNFSeW* ANFSeW) : TNFSeWClass(ANFSeW) {}

QString TNFSeW_Equiplano::ObterNomeArquivo()
{
    return OnlyDigits(NFSe->InfID.ID) + QStringLiteral(".xml");
}

bool TNFSeW_Equiplano::GerarXml()
{
    IniciarGeracao();
    Atributo = AtributoNameSpace(ServicoEnviar); // the batch carries it, not the RPS
    NFSe->InfID.ID = OnlyDigits(NFSe->IdentificacaoRps.Numero) + NFSe->IdentificacaoRps.Serie;
    GerarRps();
    GerarAssinatura();
    Gerador.gtAjustarRegistros(NFSe->InfID.ID);
    return Gerador.ListaDeAlertas.isEmpty();
}

void TNFSeW_Equiplano::GerarRps()
{
    Grupo("rps");
    GerarIdentificacaoRps();
    GerarTomador();
    GerarListaServicos();
    GerarValores();
    Grupo("/rps");
}

void TNFSeW_Equiplano::GerarIdentificacaoRps()
{
    using namespace perfil;
    const TNFSe& n = *NFSe;
    Campo(tcInt, "", "nrRps", 1, 15, 1, OnlyDigits(n.IdentificacaoRps.Numero), "Número do RPS");
    Campo(tcStr, "", "nrEmissorRps", 1, 1, 1, n.IdentificacaoRps.Serie, "Número do Emissor do RPS");
    Campo(tcDatHor, "", "dtEmissaoRps", 19, 19, 1, n.DataEmissao, "Data de Emissão do RPS");
    Campo(tcStr, "", "stRps", 1, 1, 1, QStringLiteral("1"), "Situação do RPS");
    Campo(tcStr, "", "tpTributacao", 1, 1, 1, NaturezaOperacaoToCode(n.NaturezaOperacao), "Tipo de Tributação");
    Campo(tcStr, "", "isIssRetido", 1, 1, 1, SituacaoTributariaToCode(SituacaoRetidaNFSe(n.Servico.Valores.IssRetido)), "ISS Retido");
}

void TNFSeW_Equiplano::GerarTomador()
{
    using namespace perfil;
    const TDadosTomador& t = NFSe->Tomador;
    const TEndereco& e = t.Endereco;
    const bool exterior = NoExterior(e);
    const QString tipo = TipoDocumentoEquiplano(t.IdentificacaoTomador, exterior);
    Grupo("tomador");
    Grupo("documento");
    // A foreign document (kind 3) is its own number, which has no CPF/CNPJ digits; the schema
    // takes it empty.
    if (tipo == QLatin1String("3"))
        Campo(tcStr, "", "nrDocumento", 0, 20, 1, t.IdentificacaoTomador.DocTomadorEstrangeiro, "Documento do Tomador");
    else
        Campo(tcStr, "", "nrDocumento", 1, 14, 1, DocumentoNFSe(t.IdentificacaoTomador.CpfCnpj), "Documento do Tomador");
    Campo(tcStr, "", "tpDocumento", 1, 1, 1, tipo, "Tipo do Documento");
    Campo(tcStr, "", "dsDocumentoEstrangeiro", 0, 20, 1, t.IdentificacaoTomador.DocTomadorEstrangeiro,
          "Documento Estrangeiro");
    Grupo("/documento");
    Campo(tcStr, "", "nmTomador", 1, 80, 1, t.RazaoSocial, "Nome do Tomador");
    // No e-mail and no phone go as no element: an empty one is no address and no number.
    Campo(tcStr, "", "dsEmail", 0, 80, 0, t.Contato.Email, "E-mail do Tomador");
    Campo(tcStr, "", "nrInscricaoEstadual", 0, 20, 0, t.IdentificacaoTomador.InscricaoEstadual,
          "Inscrição Estadual do Tomador");
    Campo(tcStr, "", "dsEndereco", 0, 40, 1, e.Endereco, "Endereço do Tomador");
    Campo(tcStr, "", "nrEndereco", 0, 10, 1, e.Numero, "Número do Endereço");
    Campo(tcStr, "", "dsComplemento", 0, 60, 1, e.Complemento, "Complemento");
    Campo(tcStr, "", "nmBairro", 0, 25, 1, e.Bairro, "Bairro");
    // A city abroad goes by its name, in place of the IBGE code and the state.
    if (exterior) {
        Campo(tcStr, "", "nmCidadeEstrangeira", 0, 30, 1, e.xMunicipio, "Cidade Estrangeira");
    } else {
        Campo(tcStr, "", "nrCidadeIbge", 0, 7, 1, e.CodigoMunicipio, "Cidade");
        Campo(tcStr, "", "nmUf", 0, 2, 1, e.UF, "UF");
    }
    Campo(tcStr, "", "nmPais", 1, 40, 1, e.xPais, "País");
    // No postal code goes as no element: an empty one is no CEP of eight digits.
    Campo(tcStr, "", "nrCep", 0, 15, 0, OnlyDigits(e.CEP), "CEP");
    Campo(tcStr, "", "nrTelefone", 0, 20, 0, t.Contato.Telefone, "Telefone");
    Grupo("/tomador");
}

void TNFSeW_Equiplano::GerarListaServicos()
{
    using namespace perfil;
    const TDadosServico& s = NFSe->Servico;
    const TValores& v = s.Valores;
    Grupo("listaServicos");
    Grupo("servico");
    int item = 0, subItem = 0;
    // A code without an item and a sub-item is written empty: an alert, not a stop.
    const bool temItem = ItemSubItemEquiplano(s.ItemListaServico, item, subItem);
    if (!temItem)
        Gerador.wAlerta(QString(), QStringLiteral("nrServicoItem"), QStringLiteral("Item da Lista de Serviço"),
                        QStringLiteral("Item da lista de serviço sem item e subitem [") + s.ItemListaServico +
                            QLatin1Char(']'));
    Campo(tcStr, "", "nrServicoItem", 1, 2, 1, temItem ? QString::number(item) : QString(), "Item do Serviço");
    Campo(tcStr, "", "nrServicoSubItem", 1, 2, 1, temItem ? QString::number(subItem) : QString(), "Subitem do Serviço");
    Campo(tcDe2, "", "vlServico", 1, 15, 1, ValorDe(v.ValorServicos), "Valor do Serviço");
    // A rate with its two decimals has at least four characters.
    Campo(tcDe2, "", "vlAliquota", 1, 5, 1, ValorDe(v.Aliquota), "Alíquota");
    if (v.ValorDeducoes.Bruto() > 0) {
        Grupo("deducao");
        Campo(tcDe2, "", "vlDeducao", 1, 15, 1, ValorDe(v.ValorDeducoes), "Valor da Dedução");
        Campo(tcStr, "", "dsJustificativaDeducao", 1, 255, 1, v.JustificativaDeducao, "Justificativa da Dedução");
        Grupo("/deducao");
    }
    Campo(tcDe2, "", "vlBaseCalculo", 1, 15, 1, ValorDe(v.BaseCalculo), "Base de Cálculo");
    Campo(tcDe2, "", "vlIssServico", 1, 15, 1, ValorDe(v.ValorIss), "Valor do ISS do Serviço");
    Campo(tcStr, "", "dsDiscriminacaoServico", 1, 1024, 1, s.Discriminacao, "Discriminação do Serviço");
    Grupo("/servico");
    Grupo("/listaServicos");
}

void TNFSeW_Equiplano::GerarValores()
{
    using namespace perfil;
    const TValores& v = NFSe->Servico.Valores;
    Campo(tcDe2, "", "vlTotalRps", 1, 15, 1, ValorDe(v.ValorServicos), "Valor Total do RPS");
    Campo(tcDe2, "", "vlLiquidoRps", 1, 15, 1, ValorDe(v.ValorLiquidoNfse), "Valor Líquido do RPS");
    Grupo("retencoes");
    Campo(tcDe2, "", "vlCofins", 1, 15, 1, ValorDe(v.ValorCofins), "Valor da COFINS");
    Campo(tcDe2, "", "vlCsll", 1, 15, 1, ValorDe(v.ValorCsll), "Valor da CSLL");
    Campo(tcDe2, "", "vlInss", 1, 15, 1, ValorDe(v.ValorInss), "Valor do INSS");
    Campo(tcDe2, "", "vlIrrf", 1, 15, 1, ValorDe(v.ValorIr), "Valor do IRRF");
    Campo(tcDe2, "", "vlPis", 1, 15, 1, ValorDe(v.ValorPis), "Valor do PIS");
    Campo(tcDe2, "", "vlIss", 1, 15, 1, ValorDe(v.ValorIssRetido), "Valor do ISS Retido");
    Campo(tcDe2, "", "vlAliquotaCofins", 1, 5, 1, ValorDe(v.AliquotaCofins), "Alíquota da COFINS");
    Campo(tcDe2, "", "vlAliquotaCsll", 1, 5, 1, ValorDe(v.AliquotaCsll), "Alíquota da CSLL");
    Campo(tcDe2, "", "vlAliquotaInss", 1, 5, 1, ValorDe(v.AliquotaInss), "Alíquota do INSS");
    Campo(tcDe2, "", "vlAliquotaIrrf", 1, 5, 1, ValorDe(v.AliquotaIr), "Alíquota do IRRF");
    Campo(tcDe2, "", "vlAliquotaPis", 1, 5, 1, ValorDe(v.AliquotaPis), "Alíquota do PIS");
    Grupo("/retencoes");
}

} // namespace zvnfs
