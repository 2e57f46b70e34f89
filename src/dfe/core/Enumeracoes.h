#pragma once
// The catalogue of fiscal codes shared by every fiscal document (NF-e, NFC-e, NFS-e, the tax
// books): each coded field of the published layouts is held in memory as one of these
// enumerations and turned into its code text, or back, only where the XML is written or read.
// The code texts come from the explicit tables of Enumeracoes.cpp, never from a value's position:
// the positions are kept only because the event-code table is indexed by them.
#include <QLatin1String>
#include <QString>

#include <cstddef>

namespace zvConversao {

// ---- the conversion mechanism ------------------------------------------------------------------

// One position of a code table. A value may stand at several positions and a code text at several
// positions; a code text may be empty.
template <typename E>
struct TCodigoEnum {
    const char* Codigo;
    E Valor;
};

// Code texts of the layouts are plain ASCII; letters compare ignoring case, without the user's
// locale (so no regional case rule can make two codes equal or different).
inline bool MesmoCodigo(const QString& texto, const char* codigo)
{
    return texto.compare(QLatin1String(codigo), Qt::CaseInsensitive) == 0;
}

// Writing: every position is visited and the last one carrying the value gives its code text; a
// value at no position writes the empty text.
template <typename E, std::size_t N>
QString EnumValueToStr(E valor, const char* const (&codigos)[N], const E (&valores)[N])
{
    QString resultado;
    for (std::size_t i = 0; i < N; ++i)
        if (valores[i] == valor)
            resultado = QLatin1String(codigos[i]);
    return resultado;
}

template <typename E, std::size_t N>
QString EnumValueToStr(E valor, const TCodigoEnum<E> (&tabela)[N])
{
    QString resultado;
    for (const TCodigoEnum<E>& p : tabela)
        if (p.Valor == valor)
            resultado = QLatin1String(p.Codigo);
    return resultado;
}

// Reading: every position is visited, ignoring letter case, and the last matching one gives the
// value. With no match ok is false and the value is the table's first one (which is not always
// the enumeration's first). Never raises: the caller decides what a false ok means.
template <typename E, std::size_t N>
E StrToEnumValue(bool& ok, const QString& texto, const char* const (&codigos)[N], const E (&valores)[N])
{
    static_assert(N > 0, "a code table has at least one position");
    ok = false;
    E resultado = valores[0];
    for (std::size_t i = 0; i < N; ++i)
        if (MesmoCodigo(texto, codigos[i])) {
            resultado = valores[i];
            ok = true;
        }
    return resultado;
}

template <typename E, std::size_t N>
E StrToEnumValue(bool& ok, const QString& texto, const TCodigoEnum<E> (&tabela)[N])
{
    static_assert(N > 0, "a code table has at least one position");
    ok = false;
    E resultado = tabela[0].Valor;
    for (const TCodigoEnum<E>& p : tabela)
        if (MesmoCodigo(texto, p.Codigo)) {
            resultado = p.Valor;
            ok = true;
        }
    return resultado;
}

// The index-table pair (only the event types work this way): the code of position `indice`, the
// empty text for a position outside the table.
template <std::size_t N>
QString EnumIndexToStr(int indice, const char* const (&codigos)[N])
{
    if (indice < 0 || static_cast<std::size_t>(indice) >= N)
        return QString();
    return QLatin1String(codigos[indice]);
}

// The first position whose code matches (ignoring case) and ok true; position 0 and ok false when
// none does.
template <std::size_t N>
int StrToEnumIndex(bool& ok, const QString& texto, const char* const (&codigos)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        if (MesmoCodigo(texto, codigos[i])) {
            ok = true;
            return static_cast<int>(i);
        }
    ok = false;
    return 0;
}

// ---- enumerations without a code text ------------------------------------------------------------

// Field types of the fiscal XML writer and reader, which define their formats.
enum class TpcnTipoCampo {
    tcStr, tcInt, tcDat, tcDatHor, tcEsp, tcDe2, tcDe3, tcDe4, tcDe10, tcHor, tcDe6, tcDatCFe,
    tcHorCFe, tcDatVcto, tcDatHorCFe, tcBoolStr
};
// Output format of the fiscal XML writer.
enum class TpcnFormatoGravacao { fgXML, fgTXT };
// When the NF-e writer emits the signature element.
enum class TpcnTagAssinatura { taSempre, taNunca, taSomenteSeAssinada, taSomenteParaNaoAssinada };
// How the DANFE formats quantities and unit values.
enum class TDetFormato { tdetInteger, tdetMascara };
// Base of the approximate-tax percentage printed by the DANFE.
enum class TpcnPercentualTributos { ptValorProdutos, ptValorNF, ptPersonalizado };
// Position of the receipt stub on the DANFE.
enum class TPosRecibo { prCabecalho, prRodape };

// ---- identification of the document ----------------------------------------------------------------

enum class TpcnTipoEmissao {
    teNormal, teContingencia, teSCAN, teDPEC, teFSDA, teSVCAN, teSVCRS, teSVCSP, teOffLine
};
enum class TpcnTipoAmbiente { taProducao, taHomologacao };
enum class TpcnProcessoEmissao {
    peAplicativoContribuinte, peAvulsaFisco, peAvulsaContribuinte, peContribuinteAplicativoFisco
};
enum class TpcnTipoImpressao {
    tiSemGeracao, tiRetrato, tiPaisagem, tiSimplificado, tiNFCe, tiMsgEletronica, tiNFCeA4
};
enum class TpcnIndicadorPagamento { ipVista, ipPrazo, ipOutras };
enum class TpcnDestinoOperacao { doInterna, doInterestadual, doExterior };
enum class TpcnConsumidorFinal { cfNao, cfConsumidorFinal };
enum class TpcnPresencaComprador {
    pcNao, pcPresencial, pcInternet, pcTeleatendimento, pcEntregaDomicilio,
    pcPresencialForaEstabelecimento, pcOutros
};
// crtSimplesMEI: the Simples of the individual micro-entrepreneur (CRT 4), whose items carry the CSOSN.
enum class TpcnCRT { crtSimplesNacional, crtSimplesExcessoReceita, crtRegimeNormal, crtSimplesMEI };
enum class TpcnindIEDest { inContribuinte, inIsento, inNaoContribuinte };

QString TipoEmissaoToStr(TpcnTipoEmissao valor);                          // tpEmis
TpcnTipoEmissao StrToTipoEmissao(bool& ok, const QString& codigo);
QString TipoAmbienteToStr(TpcnTipoAmbiente valor);                        // tpAmb
TpcnTipoAmbiente StrToTipoAmbiente(bool& ok, const QString& codigo);
QString ProcessoEmissaoToStr(TpcnProcessoEmissao valor);                  // procEmi
TpcnProcessoEmissao StrToProcessoEmissao(bool& ok, const QString& codigo);
// tpImp: tiNFCe and tiNFCeA4 both write "4", and "4" reads as tiNFCeA4.
QString TipoImpressaoToStr(TpcnTipoImpressao valor);
TpcnTipoImpressao StrToTipoImpressao(bool& ok, const QString& codigo);
QString IndicadorPagamentoToStr(TpcnIndicadorPagamento valor);            // indPag
TpcnIndicadorPagamento StrToIndicadorPagamento(bool& ok, const QString& codigo);
QString DestinoOperacaoToStr(TpcnDestinoOperacao valor);                  // idDest
TpcnDestinoOperacao StrToDestinoOperacao(bool& ok, const QString& codigo);
QString ConsumidorFinalToStr(TpcnConsumidorFinal valor);                  // indFinal
TpcnConsumidorFinal StrToConsumidorFinal(bool& ok, const QString& codigo);
QString PresencaCompradorToStr(TpcnPresencaComprador valor);              // indPres
TpcnPresencaComprador StrToPresencaComprador(bool& ok, const QString& codigo);
// CRT of the issuer: an empty code reads as crtRegimeNormal with ok true.
QString CRTToStr(TpcnCRT valor);
TpcnCRT StrToCRT(bool& ok, const QString& codigo);
QString indIEDestToStr(TpcnindIEDest valor);                              // indIEDest
TpcnindIEDest StrToindIEDest(bool& ok, const QString& codigo);

// ---- states ------------------------------------------------------------------------------------------

// The IBGE code of a state's abbreviation, -1 when it is none (letter case matters: "sp" is none).
int UFToCodigoUF(const QString& uf);
// The abbreviation of an IBGE state code, the empty text when it is none.
QString CodigoUFToUF(int codigo);

// ---- tax codes ------------------------------------------------------------------------------------

enum class TpcnOrigemMercadoria {
    oeNacional, oeEstrangeiraImportacaoDireta, oeEstrangeiraAdquiridaBrasil,
    oeNacionalConteudoImportacaoSuperior40, oeNacionalProcessosBasicos,
    oeNacionalConteudoImportacaoInferiorIgual40, oeEstrangeiraImportacaoDiretaSemSimilar,
    oeEstrangeiraAdquiridaBrasilSemSimilar, oeNacionalConteudoImportacaoSuperior70
};
// cst02, cst15, cst53 and cst61: the single-phase taxation of fuels (since 2023), read and
// booked as their codes; the NF-e writer does not issue them.
enum class TpcnCSTIcms {
    cst00, cst10, cst20, cst30, cst40, cst41, cst45, cst50, cst51, cst60, cst70, cst80, cst81, cst90,
    cstPart10, cstPart90, cstRep41, cstVazio, cstICMSOutraUF, cstICMSSN, cstRep60,
    cst02, cst15, cst53, cst61
};
enum class TpcnCSOSNIcms {
    csosnVazio, csosn101, csosn102, csosn103, csosn201, csosn202, csosn203, csosn300, csosn400,
    csosn500, csosn900
};
enum class TpcnDeterminacaoBaseIcms { dbiMargemValorAgregado, dbiPauta, dbiPrecoTabelado, dbiValorOperacao };
enum class TpcnDeterminacaoBaseIcmsST {
    dbisPrecoTabelado, dbisListaNegativa, dbisListaPositiva, dbisListaNeutra,
    dbisMargemValorAgregado, dbisPauta, dbisValorOperacao
};
enum class TpcnMotivoDesoneracaoICMS {
    mdiTaxi, mdiDeficienteFisico, mdiProdutorAgropecuario, mdiFrotistaLocadora,
    mdiDiplomaticoConsular, mdiAmazoniaLivreComercio, mdiSuframa, mdiVendaOrgaosPublicos, mdiOutros,
    mdiDeficienteCondutor, mdiDeficienteNaoCondutor, mdiOrgaoFomento, mdiOlimpiadaRio2016,
    mdiSolicitadoPeloFisco
};
// Declared in this order, not in numeric order.
enum class TpcnCstIpi {
    ipi00, ipi49, ipi50, ipi99, ipi01, ipi02, ipi03, ipi04, ipi05, ipi51, ipi52, ipi53, ipi54, ipi55
};
enum class TpcnCstPis {
    pis01, pis02, pis03, pis04, pis05, pis06, pis07, pis08, pis09,
    pis49, pis50, pis51, pis52, pis53, pis54, pis55, pis56,
    pis60, pis61, pis62, pis63, pis64, pis65, pis66, pis67,
    pis70, pis71, pis72, pis73, pis74, pis75, pis98, pis99
};
enum class TpcnCstCofins {
    cof01, cof02, cof03, cof04, cof05, cof06, cof07, cof08, cof09,
    cof49, cof50, cof51, cof52, cof53, cof54, cof55, cof56,
    cof60, cof61, cof62, cof63, cof64, cof65, cof66, cof67,
    cof70, cof71, cof72, cof73, cof74, cof75, cof98, cof99
};
enum class TpcnISSQNcSitTrib {
    ISSQNcSitTribVazio, ISSQNcSitTribNORMAL, ISSQNcSitTribRETIDA, ISSQNcSitTribSUBSTITUTA,
    ISSQNcSitTribISENTA
};
enum class TpcnindISS {
    iiExigivel, iiNaoIncidencia, iiIsencao, iiExportacao, iiImunidade, iiExigSuspDecisaoJudicial,
    iiExigSuspProcessoAdm
};
// Withheld service tax of the model's service-tax group; it has no code text.
enum class TpcnindISSRet { iirSim, iirNao };
enum class TpcnindIncentivo { iiSim, iiNao };
enum class TpcnRegTribISSQN {
    RTISSMicroempresaMunicipal, RTISSEstimativa, RTISSSociedadeProfissionais, RTISSCooperativa,
    RTISSMEI, RTISSMEEPP, RTISSNenhum
};
enum class TpcnIndicadorTotal { itSomaTotalNFe, itNaoSomaTotalNFe };

QString OrigemMercadoriaToStr(TpcnOrigemMercadoria valor);                // orig
TpcnOrigemMercadoria StrToOrigemMercadoria(bool& ok, const QString& codigo);
// CST of the ICMS groups. Reading never gives the partition, repass or cst45 values, and reads "91"
// as cstICMSOutraUF although that value writes "90".
QString CSTIcmsToStr(TpcnCSTIcms valor);
TpcnCSTIcms StrToCSTIcms(bool& ok, const QString& codigo);
// Suffix of the layout identifier "N" + suffix of the situation's ICMS group ("02", "10a" ...).
QString CSTIcmsToIdGrupo(TpcnCSTIcms valor);
// CSOSN: csosnVazio writes "0" but only the empty code reads as it.
QString CSOSNIcmsToStr(TpcnCSOSNIcms valor);
TpcnCSOSNIcms StrToCSOSNIcms(bool& ok, const QString& codigo);
// Number of the small-business group ("ICMSSN" + number) that carries the situation.
QString CSOSNIcmsToGrupoICMSSN(TpcnCSOSNIcms valor);
// Suffix of that group's layout identifier ("10c" ... "10h").
QString CSOSNIcmsToIdGrupo(TpcnCSOSNIcms valor);
QString DeterminacaoBaseIcmsToStr(TpcnDeterminacaoBaseIcms valor);        // modBC
TpcnDeterminacaoBaseIcms StrToDeterminacaoBaseIcms(bool& ok, const QString& codigo);
QString DeterminacaoBaseIcmsSTToStr(TpcnDeterminacaoBaseIcmsST valor);    // modBCST
TpcnDeterminacaoBaseIcmsST StrToDeterminacaoBaseIcmsST(bool& ok, const QString& codigo);
QString MotivoDesoneracaoICMSToStr(TpcnMotivoDesoneracaoICMS valor);      // motDesICMS
TpcnMotivoDesoneracaoICMS StrToMotivoDesoneracaoICMS(bool& ok, const QString& codigo);
QString CstIpiToStr(TpcnCstIpi valor);                                    // CST of IPI
TpcnCstIpi StrToCstIpi(bool& ok, const QString& codigo);
QString CstPisToStr(TpcnCstPis valor);                                    // CST of PIS
TpcnCstPis StrToCstPis(bool& ok, const QString& codigo);
QString CstCofinsToStr(TpcnCstCofins valor);                              // CST of COFINS
TpcnCstCofins StrToCstCofins(bool& ok, const QString& codigo);
QString ISSQNcSitTribToStr(TpcnISSQNcSitTrib valor);                      // cSitTrib
TpcnISSQNcSitTrib StrToISSQNcSitTrib(bool& ok, const QString& codigo);
QString indISSToStr(TpcnindISS valor);                                    // indISS
TpcnindISS StrToindISS(bool& ok, const QString& codigo);
QString indIncentivoToStr(TpcnindIncentivo valor);                        // indIncentivo
TpcnindIncentivo StrToindIncentivo(bool& ok, const QString& codigo);
// cRegTrib: a code outside the table reads as RTISSNenhum.
QString RegTribISSQNToStr(TpcnRegTribISSQN valor);
TpcnRegTribISSQN StrToRegTribISSQN(bool& ok, const QString& codigo);
// indTot: a code outside the table reads as itNaoSomaTotalNFe.
QString IndicadorTotalToStr(TpcnIndicadorTotal valor);
TpcnIndicadorTotal StrToIndicadorTotal(bool& ok, const QString& codigo);

// ---- item, transport, payment and reference codes ------------------------------------------------

enum class TpcnModalidadeFrete {
    mfContaEmitente, mfContaDestinatario, mfContaTerceiros, mfProprioRemetente,
    mfProprioDestinatario, mfSemFrete
};
enum class TpcnFormaPagamento {
    fpDinheiro, fpCheque, fpCartaoCredito, fpCartaoDebito, fpCreditoLoja, fpValeAlimentacao,
    fpValeRefeicao, fpValePresente, fpValeCombustivel, fpDuplicataMercantil, fpOutro, fpBoletoBancario,
    fpDepositoBancario, fpPagamentoInstantaneo, fpTransferenciaBancaria, fpProgramaFidelidade, fpSemPagamento,
    fpPagamentoInstantaneoEstatico // 20, the static Pix (the shop's fixed code)
};
enum class TpcnBandeiraCartao {
    bcVisa, bcMasterCard, bcAmericanExpress, bcSorocred, bcDinersClub, bcElo, bcHipercard, bcAura,
    bcCabal, bcOutros
};
enum class TpcnTipoViaTransp {
    tvMaritima, tvFluvial, tvLacustre, tvAerea, tvPostal, tvFerroviaria, tvRodoviaria, tvConduto,
    tvMeiosProprios, tvEntradaSaidaFicta, tvCourier, tvHandcarry, tvPorReboque
};
enum class TpcnTipoIntermedio { tiContaPropria, tiContaOrdem, tiEncomenda };
// Model of a referenced fiscal-printer receipt.
enum class TpcnECFModRef { ECFModRefVazio, ECFModRef2B, ECFModRef2C, ECFModRef2D };
// Origin of a referenced process.
enum class TpcnIndicadorProcesso { ipSEFAZ, ipJusticaFederal, ipJusticaEstadual, ipSecexRFB, ipOutros, ipCONFAZ };

QString ModalidadeFreteToStr(TpcnModalidadeFrete valor);                  // modFrete
TpcnModalidadeFrete StrToModalidadeFrete(bool& ok, const QString& codigo);
QString FormaPagamentoToStr(TpcnFormaPagamento valor);                    // tPag
TpcnFormaPagamento StrToFormaPagamento(bool& ok, const QString& codigo);
QString BandeiraCartaoToStr(TpcnBandeiraCartao valor);                    // tBand
TpcnBandeiraCartao StrToBandeiraCartao(bool& ok, const QString& codigo);
QString TipoViaTranspToStr(TpcnTipoViaTransp valor);                      // tpViaTransp
TpcnTipoViaTransp StrToTipoViaTransp(bool& ok, const QString& codigo);
QString TipoIntermedioToStr(TpcnTipoIntermedio valor);                    // tpIntermedio
TpcnTipoIntermedio StrToTipoIntermedio(bool& ok, const QString& codigo);
QString ECFModRefToStr(TpcnECFModRef valor);                              // mod of refECF
TpcnECFModRef StrToECFModRef(bool& ok, const QString& codigo);
QString IndicadorProcessoToStr(TpcnIndicadorProcesso valor);              // indProc
TpcnIndicadorProcesso StrToIndicadorProcesso(bool& ok, const QString& codigo);

// ---- events, services and distribution --------------------------------------------------------------

// Event types; their six-digit codes are a table indexed by position, so the order is data.
enum class TpcnTpEvento {
    teCCe, teCancelamento, teManifDestConfirmacao, teManifDestCiencia, teManifDestDesconhecimento,
    teManifDestOperNaoRealizada, teEncerramento, teEPEC, teInclusaoCondutor, teMultiModal,
    teRegistroPassagem, teRegistroPassagemBRId, teEPECNFe, teRegistroCTe,
    teRegistroPassagemNFeCancelado, teRegistroPassagemNFeRFID, teCTeCancelado, teMDFeCancelado,
    teVistoriaSuframa, tePedProrrog1, tePedProrrog2, teCanPedProrrog1, teCanPedProrrog2,
    teEventoFiscoPP1, teEventoFiscoPP2, teEventoFiscoCPP1, teEventoFiscoCPP2,
    teRegistroPassagemNFe, teConfInternalizacao, teCTeAutorizado, teMDFeAutorizado,
    tePrestDesacordo, teGTV, teMDFeAutorizado2,
    // The NF-e's events of the current layout (delivery, financial reconciliation, interested
    // party) and those of the tax reform's IBS and CBS.
    teCancelamentoEvento, teComprovanteEntrega, teCancComprovanteEntrega, teAtorInteressado,
    teInsucessoEntrega, teCancInsucessoEntrega, teConciliacaoFinanceira, teCancConciliacaoFinanceira,
    tePagamentoIntegral, teImportacaoZFMNaoConvertida, tePerecimentoFornecedor,
    teFornecimentoNaoRealizado, teAtualizacaoPrevisaoEntrega, teApropriacaoCreditoPresumido,
    teConsumoPessoal, tePerecimentoAdquirente, teAceiteDebito, teImobilizacaoItem,
    teApropriacaoCreditoCombustivel, teApropriacaoCreditoAtividade, teManifTransfCreditoIBS,
    teManifTransfCreditoCBS, teFiscoTransfCreditoIBS, teFiscoTransfCreditoCBS,
    teComprovanteEntregaCTe, teCancComprovanteEntregaCTe, teAverbacaoExportacao
};
enum class TpcnTipoAutor { taEmpresaEmitente, taEmpresaDestinataria, taEmpresa, taFisco, taRFB, taOutros };
enum class TpcnSituacaoManifDest {
    smdSemManifestacao, smdConfirmada, smdDesconhecida, smdOperacaoNaoRealizada, smdCiencia
};
enum class TpcnIndicadorEmissor { ieTodos, ieRaizCNPJDiferente };
enum class TpcnIndicadorContinuacao { icNaoPossuiMaisDocumentos, icPossuiMaisDocumentos };
enum class TpcnIndOperacao { ioConsultaCSC, ioNovoCSC, ioRevogaCSC };
enum class TSituacaoDFe { snAutorizado, snDenegado, snCancelado, snEncerrado };
enum class TpcteModal { mdRodoviario, mdAereo, mdAquaviario, mdFerroviario, mdDutoviario, mdMultimodal };

// tpEvento: the code of the value's position (a value outside the enumeration writes the empty
// text); reading takes the first matching position.
QString TpEventoToStr(TpcnTpEvento valor);
TpcnTpEvento StrToTpEvento(bool& ok, const QString& codigo);
// Short description, the name of the folder of stored events; empty for teMDFeAutorizado2.
QString TpEventoToDesc(TpcnTpEvento valor);
QString TipoAutorToStr(TpcnTipoAutor valor);                              // tpAutor
TpcnTipoAutor StrToTipoAutor(bool& ok, const QString& codigo);
TpcnSituacaoManifDest StrToSituacaoManifDest(bool& ok, const QString& codigo); // cSitConf
QString IndicadorEmissorToStr(TpcnIndicadorEmissor valor);               // indEmi
QString IndicadorContinuacaoToStr(TpcnIndicadorContinuacao valor);       // indCont
TpcnIndicadorContinuacao StrToIndicadorContinuacao(bool& ok, const QString& codigo);
QString IndOperacaoToStr(TpcnIndOperacao valor);                         // indOp
TpcnIndOperacao StrToIndOperacao(bool& ok, const QString& codigo);
TSituacaoDFe StrToSituacaoDFe(bool& ok, const QString& codigo);           // cSitNFe of summaries
TpcteModal StrToModal(bool& ok, const QString& codigo);                   // modal of transport documents

} // namespace zvConversao
