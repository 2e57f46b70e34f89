// The product group of an item and its sub-groups: NVE codes, import declarations, export
// details, traceability, new vehicles, medicines, weapons and fuel.
#include "dfe/nfe/NFeW.h"

#include "core/Utf8.h"
#include "dfe/core/ChaveAcesso.h"
#include "dfe/core/Documentos.h"
#include "dfe/core/Estados.h"
#include "dfe/core/Rotinas.h"

namespace {

const char* const kHomologacaoProdNFeWProd = "NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";

void campoNFeWProd(TGerador& g, TpcnTipoCampo tipo, const char* id, const char* tag, int min, int max,
                   int ocorrencias, const QVariant& valor, const char* descricao)
{
    g.wCampo(tipo, id, tag, min, max, ocorrencias, valor, descricao);
}

void invalidoNFeWProd(TGerador& g, const char* id, const char* tag, const char* descricao)
{
    g.wAlerta(QString::fromLatin1(id), QString::fromLatin1(tag), s(descricao), s("Conteúdo inválido"));
}

double dNFeWProd(const TDecimal4& valor)
{
    return valor.ParaDouble();
}

// The layout's generic text: printable characters of Latin-1, no space at either end.
bool textoDoLayoutNFeWProd(const QString& texto)
{
    if (texto.isEmpty() || texto.front() == QLatin1Char(' ') || texto.back() == QLatin1Char(' '))
        return false;
    for (const QChar c : texto)
        if (c.unicode() < 0x20 || c.unicode() > 0xFF)
            return false;
    return true;
}

// A number of digits only in the form the authority's older documents take (the DI, DSI and DA
// of 11 or 12 digits, the drawback act of 9 or 11) keeps that form's check; anything else is
// taken as the layout takes it (a DUIMP's number, the newer drawback acts).
bool soDigitosDeTamanhoNFeWProd(const QString& texto, int a, int b)
{
    return (texto.size() == a || texto.size() == b) && ZvUtil::TextIsAllDigits(texto);
}

bool numeroImportacaoValidoNFeWProd(const QString& numero)
{
    const QString t = numero.trimmed();
    if (soDigitosDeTamanhoNFeWProd(t, 11, 12))
        return zvAuxiliar::NumeroDIValido(t) || zvAuxiliar::NumeroDocImportacaoValido(t);
    return textoDoLayoutNFeWProd(t);
}

bool numeroDrawbackValidoNFeWProd(const QString& numero)
{
    const QString t = numero.trimmed();
    if (soDigitosDeTamanhoNFeWProd(t, 9, 11))
        return zvAuxiliar::NumeroDrawbackValido(t);
    return textoDoLayoutNFeWProd(t);
}

} // namespace

void TNFeW::Gerar_Det_Prod(int i)
{
    TGerador& g = FGerador;
    const TProd& p = FNFe.Det[i].Prod;
    const int v = versaoCentesimos();
    g.wGrupo(QStringLiteral("prod"), QStringLiteral("I01"));
    campoNFeWProd(g, TpcnTipoCampo::tcStr, "I02", "cProd", 1, 60, 1, p.cProd, "Código do produto ou serviço");
    campoNFeWProd(g, TpcnTipoCampo::tcStr, "I03", "cEAN", 0, 14, 1, p.cEAN, "Código de Barra do Item");
    const bool homologacaoNFCe = FNFe.Ide.modelo == 65 && FNFe.Ide.tpAmb == TpcnTipoAmbiente::taHomologacao &&
                                 p.nItem == 1;
    campoNFeWProd(g, TpcnTipoCampo::tcStr, "I04", "xProd", 1, 120, 1,
                  homologacaoNFCe ? s(kHomologacaoProdNFeWProd) : p.xProd, "Descrição do Produto ou Serviço");
    campoNFeWProd(g, TpcnTipoCampo::tcStr, "I05", "NCM", 2, 8, v >= 200 ? 1 : 0, p.NCM, "Código NCM");
    Gerar_Det_Prod_NVE(i);
    campoNFeWProd(g, TpcnTipoCampo::tcStr, "I05w", "CEST", 7, 7, 0, ZvUtil::OnlyDigits(p.CEST),
                  "Código Identificador da Substitução Tributária");
    if (v >= 400 && !p.cBenef.trimmed().isEmpty())
        campoNFeWProd(g, TpcnTipoCampo::tcStr, "I05f", "cBenef", 8, 10, 1, p.cBenef.trimmed(),
                      "Código de Benefício Fiscal na UF aplicado ao item");
    campoNFeWProd(g, TpcnTipoCampo::tcStr, "I06", "EXTIPI", 2, 3, 0, p.EXTIPI, "EX_TIPI");
    campoNFeWProd(g, TpcnTipoCampo::tcEsp, "I08", "CFOP", 4, 4, 1, ZvUtil::OnlyDigits(p.CFOP), "CFOP");
    campoNFeWProd(g, TpcnTipoCampo::tcStr, "I09", "uCom", 1, 6, 1, p.uCom, "Unidade Comercial");
    campoNFeWProd(g, TpcnTipoCampo::tcDe4, "I10", "qCom", 0, 15, 1, dNFeWProd(p.qCom), "Quantidade Comercial");
    const TpcnTipoCampo unitario = v >= 200 ? TpcnTipoCampo::tcDe10 : TpcnTipoCampo::tcDe4;
    campoNFeWProd(g, unitario, "I10a", "vUnCom", 0, 21, 1, p.vUnCom, "Valor Unitário de Comercialização");
    campoNFeWProd(g, TpcnTipoCampo::tcDe2, "I11", "vProd", 0, 15, 1, dNFeWProd(p.vProd),
                  "Valor Total Bruto dos Produtos ou Serviços");
    campoNFeWProd(g, TpcnTipoCampo::tcStr, "I12", "cEANTrib", 0, 14, 1, p.cEANTrib, "Código de Barra do Item Tributação");
    campoNFeWProd(g, TpcnTipoCampo::tcStr, "I13", "uTrib", 1, 6, 1, p.uTrib, "Unidade Tributável");
    campoNFeWProd(g, TpcnTipoCampo::tcDe4, "I14", "qTrib", 0, 15, 1, dNFeWProd(p.qTrib), "Quantidade Tributável");
    campoNFeWProd(g, unitario, "I14a", "vUnTrib", 0, 21, 1, p.vUnTrib, "Valor unitário de Tributação");
    campoNFeWProd(g, TpcnTipoCampo::tcDe2, "I15", "vFrete", 0, 15, 0, dNFeWProd(p.vFrete), "Valor Total do Frete");
    campoNFeWProd(g, TpcnTipoCampo::tcDe2, "I16", "vSeg", 0, 15, 0, dNFeWProd(p.vSeg), "Valor Total do Seguro");
    campoNFeWProd(g, TpcnTipoCampo::tcDe2, "I17", "vDesc", 0, 15, 0, dNFeWProd(p.vDesc), "Valor do desconto");
    campoNFeWProd(g, TpcnTipoCampo::tcDe2, "I17a", "vOutro", 0, 15, 0, dNFeWProd(p.vOutro),
                  "Outras Despesas Acessórias");
    if (v >= 200)
        campoNFeWProd(g, TpcnTipoCampo::tcStr, "I17b", "indTot", 1, 1, 1, zvConversao::IndicadorTotalToStr(p.IndTot),
                      "Indicador de soma no total da NFe");
    campoNFeWProd(g, TpcnTipoCampo::tcStr, "", "cAtivSN", 2, 2, 0, p.cAtivSN, "Código de atividade do Simples Nacional");
    Gerar_Det_Prod_DI(i);
    Gerar_Det_Prod_detExport(i);
    campoNFeWProd(g, TpcnTipoCampo::tcStr, "I30", "xPed", 1, 15, 0, p.xPed, "Pedido");
    campoNFeWProd(g, TpcnTipoCampo::tcStr, "I31", "nItemPed", 6, 6, 0, ZvUtil::OnlyDigits(p.nItemPed),
                  "Item do Pedido de Compra da DI – adição");
    campoNFeWProd(g, TpcnTipoCampo::tcStr, "I70", "nFCI", 36, 36, 0, p.nFCI, "Número de Controle da FCI");
    if (v >= 400)
        Gerar_Det_Prod_rastro(i);
    Gerar_Det_Prod_veicProd(i);
    Gerar_Det_Prod_med(i);
    Gerar_Det_Prod_arma(i);
    Gerar_Det_Prod_comb(i);
    campoNFeWProd(g, TpcnTipoCampo::tcStr, "L109", "nRECOPI", 20, 20, 0, p.nRECOPI, "Número do RECOPI");
    if (!p.nRECOPI.isEmpty() && !zvAuxiliar::NumeroRECOPIValido(p.nRECOPI))
        invalidoNFeWProd(g, "L109", "nRECOPI", "Número do RECOPI");
    g.wGrupo(QStringLiteral("/prod"));
}

void TNFeW::Gerar_Det_Prod_NVE(int i)
{
    const TNVECollection& lista = FNFe.Det[i].Prod.NVE;
    for (int j = 0; j < lista.Count(); ++j)
        campoNFeWProd(FGerador, TpcnTipoCampo::tcStr, "I05a", "NVE", 6, 6, 0, lista[j].NVE,
                      "Nomenclatura de Valor Aduaneiro e Estatística");
    alertaLimite("I05a", "NVE", "Numero do item", lista.Count(), 8);
}

void TNFeW::Gerar_Det_Prod_DI(int i)
{
    TGerador& g = FGerador;
    const TDICollection& lista = FNFe.Det[i].Prod.DI;
    for (int j = 0; j < lista.Count(); ++j) {
        const TDICollectionItem& di = lista[j];
        g.wGrupo(QStringLiteral("DI"), QStringLiteral("I18"));
        // Layout 4.00 widened the number for the DUIMP; 3.10 keeps its own sizes.
        campoNFeWProd(g, TpcnTipoCampo::tcStr, "I19", "nDI", 1, versaoCentesimos() >= 400 ? 15 : 12, 1, di.nDi,
                      "Numero do Documento de Importação DI/DSI/DA");
        if (!numeroImportacaoValidoNFeWProd(di.nDi))
            invalidoNFeWProd(g, "I19", "nDI", "Numero do Documento de Importação DI/DSI/DA");
        campoNFeWProd(g, TpcnTipoCampo::tcDat, "I20", "dDI", 10, 10, 1, di.dDi, "Data de registro da DI/DSI/DA");
        campoNFeWProd(g, TpcnTipoCampo::tcStr, "I21", "xLocDesemb", 1, 60, 1, di.xLocDesemb, "Local de Desembaraço");
        campoNFeWProd(g, TpcnTipoCampo::tcStr, "I22", "UFDesemb", 2, 2, 1, di.UFDesemb,
                      "Sigla da UF onde ocorreu o Desembaraço Aduaneiro");
        if (!zvAuxiliar::SiglaUFValida(di.UFDesemb))
            invalidoNFeWProd(g, "I22", "UFDesemb", "Sigla da UF onde ocorreu o Desembaraço Aduaneiro");
        campoNFeWProd(g, TpcnTipoCampo::tcDat, "I23", "dDesemb", 10, 10, 1, di.dDesemb, "Data do Desembaraço Aduaneiro");
        if (versaoCentesimos() >= 300) {
            campoNFeWProd(g, TpcnTipoCampo::tcStr, "I23a", "tpViaTransp", 2, 2, 1,
                          zvConversao::TipoViaTranspToStr(di.tpViaTransp), "Via de Transporte Internacional");
            // The AFRMM is due on sea freight: written there even when zero.
            campoNFeWProd(g, TpcnTipoCampo::tcDe2, "I23b", "vAFRMM", 0, 15,
                          di.tpViaTransp == TpcnTipoViaTransp::tvMaritima ? 1 : 0, dNFeWProd(di.vAFRMM),
                          "Valor da AFRMM");
            campoNFeWProd(g, TpcnTipoCampo::tcStr, "I23c", "tpIntermedio", 1, 1, 1,
                          zvConversao::TipoIntermedioToStr(di.tpIntermedio), "Forma de Importação");
            campoNFeWProd(g, TpcnTipoCampo::tcStr, "I23d", "CNPJ", 14, 14, 0, di.CNPJ, "CNPJ(MF)");
            campoNFeWProd(g, TpcnTipoCampo::tcStr, "I23e", "UFTerceiro", 2, 2, 0, di.UFTerceiro, "Sigla da UF");
            if (!di.UFTerceiro.isEmpty() && !zvAuxiliar::SiglaUFValida(di.UFTerceiro))
                invalidoNFeWProd(g, "I23e", "UFTerceiro", "Sigla da UF");
        }
        campoNFeWProd(g, TpcnTipoCampo::tcStr, "I24", "cExportador", 1, 60, 1, di.cExportador, "Código do exportador");
        Gerar_Det_Prod_DI_adi(i, j);
        g.wGrupo(QStringLiteral("/DI"));
    }
    alertaLimite("I18", "DI", "Numero do item", lista.Count(), 100);
}

void TNFeW::Gerar_Det_Prod_DI_adi(int i, int j)
{
    TGerador& g = FGerador;
    const TAdiCollection& lista = FNFe.Det[i].Prod.DI[j].adi;
    const bool v400 = versaoCentesimos() >= 400;
    for (int k = 0; k < lista.Count(); ++k) {
        const TAdiCollectionItem& a = lista[k];
        g.wGrupo(QStringLiteral("adi"), QStringLiteral("I25"));
        // In 4.00 the addition's number is optional (a DUIMP has none): left out when not given.
        campoNFeWProd(g, TpcnTipoCampo::tcInt, "I26", "nAdicao", 1, 3, v400 ? 0 : 1, a.nAdicao, "Numero da Adição");
        campoNFeWProd(g, TpcnTipoCampo::tcInt, "I27", "nSeqAdic", 1, v400 ? 5 : 3, 1, a.nSeqAdi,
                      "Numero seqüencial do item dentro da adição");
        campoNFeWProd(g, TpcnTipoCampo::tcStr, "I28", "cFabricante", 1, 60, 1, a.cFabricante, "Fabricante");
        campoNFeWProd(g, TpcnTipoCampo::tcDe2, "I29", "vDescDI", 0, 15, 0, dNFeWProd(a.vDescDI),
                      "Valor do desconto do item da DI – adição");
        campoNFeWProd(g, TpcnTipoCampo::tcStr, "I29a", "nDraw", 1, v400 ? 20 : 11, 0, a.nDraw, "Número do Drawback");
        if (!a.nDraw.trimmed().isEmpty() && !numeroDrawbackValidoNFeWProd(a.nDraw))
            invalidoNFeWProd(g, "I29a", "nDraw", "Número do Drawback");
        g.wGrupo(QStringLiteral("/adi"));
    }
    alertaLimite("I25", "adi", "Numero do item", lista.Count(), 100);
}

void TNFeW::Gerar_Det_Prod_detExport(int i)
{
    TGerador& g = FGerador;
    const TdetExportCollection& lista = FNFe.Det[i].Prod.detExport;
    const bool v400 = versaoCentesimos() >= 400;
    for (int j = 0; j < lista.Count(); ++j) {
        const TdetExportCollectionItem& e = lista[j];
        g.wGrupo(QStringLiteral("detExport"), QStringLiteral("I50"));
        campoNFeWProd(g, TpcnTipoCampo::tcStr, "I51", "nDraw", 1, v400 ? 20 : 11, 0, e.nDraw, "Número do Drawback");
        if (!e.nDraw.trimmed().isEmpty() && !numeroDrawbackValidoNFeWProd(e.nDraw))
            invalidoNFeWProd(g, "I51", "nDraw", "Número do Drawback");
        if (!e.nRE.isEmpty() || !e.chNFe.isEmpty()) {
            g.wGrupo(QStringLiteral("exportInd"), QStringLiteral("I52"));
            campoNFeWProd(g, TpcnTipoCampo::tcStr, "I53", "nRE", 12, 12, 1, e.nRE, "Número do Registro de Exportação");
            if (!zvAuxiliar::NumeroREValido(e.nRE))
                invalidoNFeWProd(g, "I53", "nRE", "Número do Registro de Exportação");
            const QString chave = zvAuxiliar::CaracteresDaChave(e.chNFe);
            campoNFeWProd(g, TpcnTipoCampo::tcStr, "I54", "chNFe", 44, 44, 1, chave,
                          "Chave de acesso das NF-e referenciadas");
            if (!zvAuxiliar::ChaveAcessoValida(chave))
                invalidoNFeWProd(g, "I54", "chNFe", "Chave de acesso das NF-e referenciadas");
            campoNFeWProd(g, TpcnTipoCampo::tcDe4, "I55", "qExport", 0, 15, 1, dNFeWProd(e.qExport), "Qtde Exportada");
            g.wGrupo(QStringLiteral("/exportInd"));
        }
        g.wGrupo(QStringLiteral("/detExport"));
    }
    alertaLimite("I50", "detExport", "Numero do item", lista.Count(), 500);
}

void TNFeW::Gerar_Det_Prod_rastro(int i)
{
    TGerador& g = FGerador;
    const TrastroCollection& lista = FNFe.Det[i].Prod.rastro;
    for (int j = 0; j < lista.Count(); ++j) {
        const TrastroCollectionItem& r = lista[j];
        g.wGrupo(QStringLiteral("rastro"), QStringLiteral("I80"));
        campoNFeWProd(g, TpcnTipoCampo::tcStr, "I81", "nLote", 1, 20, 1, r.nLote, "Número do Lote do medicamento");
        campoNFeWProd(g, TpcnTipoCampo::tcDe3, "I82", "qLote", 0, 11, 1, dNFeWProd(r.qLote),
                      "Quantidade de produto no Lote do medicamento");
        campoNFeWProd(g, TpcnTipoCampo::tcDat, "I83", "dFab", 10, 10, 1, r.dFab, "Data de fabricação");
        campoNFeWProd(g, TpcnTipoCampo::tcDat, "I84", "dVal", 10, 10, 1, r.dVal, "Data de validade");
        g.wGrupo(QStringLiteral("/rastro"));
    }
    alertaLimite("I80", "rastro", "Numero do item", lista.Count(), 500);
}

void TNFeW::Gerar_Det_Prod_veicProd(int i)
{
    const TveicProd& vp = FNFe.Det[i].Prod.veicProd;
    if (vp.chassi.trimmed().isEmpty())
        return;
    TGerador& g = FGerador;
    const bool v200 = versaoCentesimos() >= 200;
    g.wGrupo(QStringLiteral("veicProd"), QStringLiteral("J01"));
    campoNFeWProd(g, TpcnTipoCampo::tcStr, "J02", "tpOp", 1, 1, 1, zvConversaoNFe::TipoOperacaoToStr(vp.tpOP),
                  "Tipo da operação");
    campoNFeWProd(g, TpcnTipoCampo::tcStr, "J03", "chassi", 17, 17, 1, vp.chassi, "Número do chassi");
    campoNFeWProd(g, TpcnTipoCampo::tcStr, "J04", "cCor", 4, 4, 1, vp.cCor, "Cor do Veículo");
    campoNFeWProd(g, TpcnTipoCampo::tcStr, "J05", "xCor", 1, 40, 1, vp.xCor, "Descrição da Cor");
    campoNFeWProd(g, TpcnTipoCampo::tcStr, "J06", "pot", 1, 4, 1, vp.pot, "Potência Motor");
    campoNFeWProd(g, TpcnTipoCampo::tcStr, "J07", v200 ? "cilin" : "CM3", 4, 4, 1, vp.Cilin, "Cilindradas");
    campoNFeWProd(g, TpcnTipoCampo::tcStr, "J08", "pesoL", 0, 9, 1, vp.pesoL, "Peso Líquido (em kg)");
    campoNFeWProd(g, TpcnTipoCampo::tcStr, "J09", "pesoB", 0, 9, 1, vp.pesoB, "Peso Bruto (em kg)");
    campoNFeWProd(g, TpcnTipoCampo::tcStr, "J10", "nSerie", 0, 9, 1, vp.nSerie, "Número de série");
    campoNFeWProd(g, TpcnTipoCampo::tcStr, "J11", "tpComb", 2, 2, 1, vp.tpComb, "Tipo de combustível");
    campoNFeWProd(g, TpcnTipoCampo::tcStr, "J12", "nMotor", 0, 21, 1, vp.nMotor, "Número de Motor");
    campoNFeWProd(g, TpcnTipoCampo::tcStr, "J13", v200 ? "CMT" : "CMKG", 9, 9, 1, vp.CMT,
                  "Capacidade Máxima de Tração");
    campoNFeWProd(g, TpcnTipoCampo::tcStr, "J14", "dist", 0, 4, 1, vp.dist, "Distância entre os eixos");
    campoNFeWProd(g, TpcnTipoCampo::tcInt, "J16", "anoMod", 0, 4, 1, vp.anoMod, "Ano do Modelo de Fabricação");
    campoNFeWProd(g, TpcnTipoCampo::tcInt, "J17", "anoFab", 0, 4, 1, vp.anoFab, "Ano de Fabricação");
    campoNFeWProd(g, TpcnTipoCampo::tcStr, "J18", "tpPint", 0, 1, 1, vp.tpPint, "Tipo de Pintura");
    campoNFeWProd(g, TpcnTipoCampo::tcInt, "J19", "tpVeic", 0, 2, 1, vp.tpVeic, "Tipo de Veículo");
    campoNFeWProd(g, TpcnTipoCampo::tcInt, "J20", "espVeic", 0, 1, 1, vp.espVeic, "Espécie de veículo");
    campoNFeWProd(g, TpcnTipoCampo::tcStr, "J21", "VIN", 0, 1, 1, vp.VIN, "Condição do VIN");
    campoNFeWProd(g, TpcnTipoCampo::tcStr, "J22", "condVeic", 0, 1, 1,
                  zvConversaoNFe::CondicaoVeiculoToStr(vp.condVeic), "Condições do Veículo");
    campoNFeWProd(g, TpcnTipoCampo::tcStr, "J23", "cMod", 0, 6, 1, vp.cMod, "Modelo do Veículo");
    if (v200) {
        campoNFeWProd(g, TpcnTipoCampo::tcStr, "J24", "cCorDENATRAN", 0, 2, 1, vp.cCorDENATRAN,
                      "Código da Cor DENATRAN");
        campoNFeWProd(g, TpcnTipoCampo::tcInt, "J25", "lota", 1, 3, 1, vp.lota, "Indicador de lotação");
        campoNFeWProd(g, TpcnTipoCampo::tcInt, "J26", "tpRest", 1, 1, 1, vp.tpRest, "Restrição");
    }
    g.wGrupo(QStringLiteral("/veicProd"));
}

void TNFeW::Gerar_Det_Prod_med(int i)
{
    TGerador& g = FGerador;
    const TmedCollection& lista = FNFe.Det[i].Prod.med;
    const bool v400 = versaoCentesimos() >= 400;
    for (int j = 0; j < lista.Count(); ++j) {
        const TmedCollectionItem& m = lista[j];
        g.wGrupo(QStringLiteral("med"), QStringLiteral("K01"));
        if (v400) {
            campoNFeWProd(g, TpcnTipoCampo::tcStr, "K01a", "cProdANVISA", 13, 13, 1, m.cProdANVISA,
                          "Número do Lote do medicamento");
        } else {
            campoNFeWProd(g, TpcnTipoCampo::tcStr, "K02", "nLote", 1, 20, 1, m.nLote, "Número do Lote do medicamento");
            campoNFeWProd(g, TpcnTipoCampo::tcDe3, "K03", "qLote", 0, 11, 1, dNFeWProd(m.qLote),
                          "Quantidade de produto no Lote do medicamento");
            campoNFeWProd(g, TpcnTipoCampo::tcDat, "K04", "dFab", 10, 10, 1, m.dFab, "Data de fabricação");
            campoNFeWProd(g, TpcnTipoCampo::tcDat, "K05", "dVal", 10, 10, 1, m.dVal, "Data de validade");
        }
        campoNFeWProd(g, TpcnTipoCampo::tcDe2, "K06", "vPMC", 0, 15, 1, dNFeWProd(m.vPMC),
                      "Preço Máximo ao Consumidor");
        g.wGrupo(QStringLiteral("/med"));
    }
    alertaLimite("K01", "med", "Numero do item", lista.Count(), 500);
}

void TNFeW::Gerar_Det_Prod_arma(int i)
{
    TGerador& g = FGerador;
    const TarmaCollection& lista = FNFe.Det[i].Prod.arma;
    for (int j = 0; j < lista.Count(); ++j) {
        const TarmaCollectionItem& a = lista[j];
        g.wGrupo(QStringLiteral("arma"), QStringLiteral("L01"));
        campoNFeWProd(g, TpcnTipoCampo::tcStr, "L02", "tpArma", 1, 1, 1, zvConversaoNFe::TipoArmaToStr(a.tpArma),
                      "Indicador do tipo de arma de fogo");
        campoNFeWProd(g, TpcnTipoCampo::tcStr, "L03", "nSerie", 1, 15, 1, a.nSerie, "Número de série");
        campoNFeWProd(g, TpcnTipoCampo::tcStr, "L04", "nCano", 1, 15, 1, a.nCano, "Numero de série do cano");
        campoNFeWProd(g, TpcnTipoCampo::tcStr, "L05", "descr", 1, 256, 1, a.descr, "Descrição completa");
        g.wGrupo(QStringLiteral("/arma"));
    }
    alertaLimite("L01", "arma", "Numero do item", lista.Count(), 500);
}

void TNFeW::Gerar_Det_Prod_comb(int i)
{
    const TComb& c = FNFe.Det[i].Prod.comb;
    if (c.cProdANP <= 0)
        return;
    TGerador& g = FGerador;
    const int v = versaoCentesimos();
    g.wGrupo(QStringLiteral("comb"), QStringLiteral("L01"));
    campoNFeWProd(g, TpcnTipoCampo::tcInt, "L102", "cProdANP", 9, 9, 1, c.cProdANP, "Código do produto ANP");
    if (v >= 400) {
        campoNFeWProd(g, TpcnTipoCampo::tcStr, "LA03", "descANP", 2, 95, 1, c.descANP,
                      "Descrição do produto conforme ANP");
        campoNFeWProd(g, TpcnTipoCampo::tcDe4, "LA03a", "pGLP", 1, 5, 0, dNFeWProd(c.pGLP),
                      "Percentual do GLP derivado do petróleo no produto GLP");
        campoNFeWProd(g, TpcnTipoCampo::tcDe4, "LA03b", "pGNn", 1, 5, 0, dNFeWProd(c.pGNn),
                      "Percentual de Gás Natural Nacional – GLGNn para o produto GLP");
        campoNFeWProd(g, TpcnTipoCampo::tcDe4, "LA03c", "pGNi", 1, 5, 0, dNFeWProd(c.pGNi),
                      "Percentual de Gás Natural Importado – GLGNi para o produto GLP");
        campoNFeWProd(g, TpcnTipoCampo::tcDe2, "LA03d", "vPart", 1, 15, 0, dNFeWProd(c.vPart), "Valor de partida");
    } else {
        campoNFeWProd(g, TpcnTipoCampo::tcDe4, "L102a", "pMixGN", 0, 6, 0, dNFeWProd(c.pMixGN),
                      "Percentual de Gás Natural");
    }
    if (!c.CODIF.trimmed().isEmpty())
        campoNFeWProd(g, TpcnTipoCampo::tcEsp, "L103", "CODIF", 0, 21, 1, c.CODIF,
                      "Código de autorização / registro do CODIF");
    if (c.qTemp != TDecimal4())
        campoNFeWProd(g, TpcnTipoCampo::tcDe4, "L104", "qTemp", 1, 16, 1, dNFeWProd(c.qTemp),
                      "Quantidade de combustível faturada à temperatura ambiente.");
    const TDecimal4 zero;
    const bool comICMS = c.ICMS.vBCICMS > zero || c.ICMS.vICMS > zero || c.ICMS.vBCICMSST > zero ||
                         c.ICMS.vICMSST > zero || c.ICMSInter.vBCICMSSTDest > zero ||
                         c.ICMSInter.vICMSSTDest > zero || c.ICMSCons.vBCICMSSTCons > zero ||
                         c.ICMSCons.vICMSSTCons > zero;
    if (v >= 200 || !comICMS) {
        campoNFeWProd(g, TpcnTipoCampo::tcStr, "L120", "UFCons", 2, 2, 1, c.UFcons, "Sigla da UF de consumo");
        if (!zvAuxiliar::SiglaUFValida(c.UFcons))
            invalidoNFeWProd(g, "L120", "UFcons", "Sigla da UF de consumo");
        Gerar_Det_Prod_comb_CIDE(i);
        if (c.encerrante.nBico > 0)
            Gerar_Det_Prod_comb_encerrante(i);
    } else {
        Gerar_Det_Prod_comb_CIDE(i);
        Gerar_Det_Prod_comb_ICMSComb(i);
        Gerar_Det_Prod_comb_ICMSInter(i);
        Gerar_Det_Prod_comb_ICMSCons(i);
    }
    g.wGrupo(QStringLiteral("/comb"));
}

void TNFeW::Gerar_Det_Prod_comb_CIDE(int i)
{
    const TCIDE& c = FNFe.Det[i].Prod.comb.CIDE;
    const TDecimal4 zero;
    if (!(c.qBCProd > zero || c.vAliqProd > zero || c.vCIDE > zero))
        return;
    TGerador& g = FGerador;
    g.wGrupo(QStringLiteral("CIDE"), QStringLiteral("L105"));
    campoNFeWProd(g, TpcnTipoCampo::tcDe4, "L106", "qBCProd", 1, 16, 1, dNFeWProd(c.qBCProd), "BC da CIDE");
    campoNFeWProd(g, TpcnTipoCampo::tcDe4, "L107", "vAliqProd", 1, 15, 1, dNFeWProd(c.vAliqProd),
                  "Valor da alíquota (em reais)");
    campoNFeWProd(g, TpcnTipoCampo::tcDe2, "L108", "vCIDE", 1, 15, 1, dNFeWProd(c.vCIDE), "Valor da CIDE");
    g.wGrupo(QStringLiteral("/CIDE"));
}

void TNFeW::Gerar_Det_Prod_comb_encerrante(int i)
{
    const Tencerrante& e = FNFe.Det[i].Prod.comb.encerrante;
    TGerador& g = FGerador;
    g.wGrupo(QStringLiteral("encerrante"), QStringLiteral("LA11"));
    campoNFeWProd(g, TpcnTipoCampo::tcInt, "LA12", "nBico", 1, 3, 1, e.nBico, "Número de identificação do bico");
    campoNFeWProd(g, TpcnTipoCampo::tcInt, "LA13", "nBomba", 1, 3, 0, e.nBomba, "Número de identificação da bomba");
    campoNFeWProd(g, TpcnTipoCampo::tcInt, "LA14", "nTanque", 1, 3, 1, e.nTanque, "Número de identificação do tanque");
    campoNFeWProd(g, TpcnTipoCampo::tcDe3, "LA15", "vEncIni", 1, 15, 1, dNFeWProd(e.vEncIni),
                  "Valor do Encerrante no início do abastecimento");
    campoNFeWProd(g, TpcnTipoCampo::tcDe3, "LA16", "vEncFin", 1, 15, 1, dNFeWProd(e.vEncFin),
                  "Valor do Encerrante no final do abastecimento");
    g.wGrupo(QStringLiteral("/encerrante"));
}

void TNFeW::Gerar_Det_Prod_comb_ICMSComb(int i)
{
    const TICMSComb& c = FNFe.Det[i].Prod.comb.ICMS;
    TGerador& g = FGerador;
    g.wGrupo(QStringLiteral("ICMSComb"), QStringLiteral("L109"));
    campoNFeWProd(g, TpcnTipoCampo::tcDe2, "L110", "vBCICMS", 1, 15, 1, dNFeWProd(c.vBCICMS), "BC do ICMS");
    campoNFeWProd(g, TpcnTipoCampo::tcDe2, "L111", "vICMS", 1, 15, 1, dNFeWProd(c.vICMS), "Valor do ICMS");
    campoNFeWProd(g, TpcnTipoCampo::tcDe2, "L112", "vBCICMSST", 1, 15, 1, dNFeWProd(c.vBCICMSST),
                  "BC do ICMS ST retido");
    campoNFeWProd(g, TpcnTipoCampo::tcDe2, "L113", "vICMSST", 1, 15, 1, dNFeWProd(c.vICMSST),
                  "Valor do ICMS Substituição Tributaria");
    g.wGrupo(QStringLiteral("/ICMSComb"));
}

void TNFeW::Gerar_Det_Prod_comb_ICMSInter(int i)
{
    const TICMSInter& c = FNFe.Det[i].Prod.comb.ICMSInter;
    const TDecimal4 zero;
    if (!(c.vBCICMSSTDest > zero || c.vICMSSTDest > zero))
        return;
    TGerador& g = FGerador;
    g.wGrupo(QStringLiteral("ICMSInter"), QStringLiteral("L114"));
    campoNFeWProd(g, TpcnTipoCampo::tcDe2, "L115", "vBCICMSSTDest", 1, 15, 1, dNFeWProd(c.vBCICMSSTDest),
                  "BC do ICMS ST da UF de destino");
    campoNFeWProd(g, TpcnTipoCampo::tcDe2, "L116", "vICMSSTDest", 1, 15, 1, dNFeWProd(c.vICMSSTDest),
                  "Valor do ICMS Substituição Tributaria da UF de Destino");
    g.wGrupo(QStringLiteral("/ICMSInter"));
}

void TNFeW::Gerar_Det_Prod_comb_ICMSCons(int i)
{
    const TICMSCons& c = FNFe.Det[i].Prod.comb.ICMSCons;
    const TDecimal4 zero;
    if (!(c.vBCICMSSTCons > zero || c.vICMSSTCons > zero || !c.UFcons.trimmed().isEmpty()))
        return;
    TGerador& g = FGerador;
    g.wGrupo(QStringLiteral("ICMSCons"), QStringLiteral("L117"));
    campoNFeWProd(g, TpcnTipoCampo::tcDe2, "L118", "vBCICMSSTCons", 1, 15, 1, dNFeWProd(c.vBCICMSSTCons),
                  "Valor do ICMS ST da UF de consumo");
    campoNFeWProd(g, TpcnTipoCampo::tcDe2, "L119", "vICMSSTCons", 1, 15, 1, dNFeWProd(c.vICMSSTCons),
                  "Valor do ICMS Substituição Tributaria da UF de Consumo");
    campoNFeWProd(g, TpcnTipoCampo::tcStr, "L120", "UFCons", 2, 2, 1, c.UFcons, "Sigla da UF de consumo");
    if (!zvAuxiliar::SiglaUFValida(c.UFcons))
        invalidoNFeWProd(g, "L120", "UFcons", "Sigla da UF de consumo");
    g.wGrupo(QStringLiteral("/ICMSCons"));
}
