#pragma once
// The in-memory NF-e / NFC-e: one plain object per layout group, the field names being the
// layout's element names (the writer and the reader map them to tags). Every object copies deeply
// (copy construction and Assign), every list owns its items, and each group owns its sub-groups.
// Amounts, quantities and rates are TDecimal4; dates are days since 1899-12-30, 0 when not set.
#include "dfe/core/Assinatura.h"
#include "dfe/core/Enumeracoes.h"
#include "dfe/core/EnumeracoesNFe.h"
#include "dfe/core/ColecaoNFe.h"
#include "dfe/core/Decimal4.h"
#include "dfe/nfe/ProcNFe.h"

#include <QString>

#include <optional>

using zvConversao::TpcnBandeiraCartao;
using zvConversao::TpcnCRT;
using zvConversao::TpcnCSOSNIcms;
using zvConversao::TpcnCSTIcms;
using zvConversaoNFe::TpcnCondicaoVeiculo;
using zvConversao::TpcnConsumidorFinal;
using zvConversao::TpcnCstCofins;
using zvConversao::TpcnCstIpi;
using zvConversao::TpcnCstPis;
using zvConversao::TpcnDestinoOperacao;
using zvConversao::TpcnDeterminacaoBaseIcms;
using zvConversao::TpcnDeterminacaoBaseIcmsST;
using zvConversao::TpcnECFModRef;
using zvConversaoNFe::TpcnFinalidadeNFe;
using zvConversao::TpcnFormaPagamento;
using zvConversao::TpcnISSQNcSitTrib;
using zvConversao::TpcnIndicadorPagamento;
using zvConversao::TpcnIndicadorProcesso;
using zvConversao::TpcnIndicadorTotal;
using zvConversao::TpcnModalidadeFrete;
using zvConversao::TpcnMotivoDesoneracaoICMS;
using zvConversao::TpcnOrigemMercadoria;
using zvConversao::TpcnPresencaComprador;
using zvConversao::TpcnProcessoEmissao;
using zvConversao::TpcnRegTribISSQN;
using zvConversao::TpcnTipoAmbiente;
using zvConversaoNFe::TpcnTipoArma;
using zvConversao::TpcnTipoEmissao;
using zvConversao::TpcnTipoImpressao;
using zvConversao::TpcnTipoIntermedio;
using zvConversaoNFe::TpcnTipoNFe;
using zvConversaoNFe::TpcnTipoOperacao;
using zvConversao::TpcnTipoViaTransp;
using zvConversao::TpcnindIEDest;
using zvConversao::TpcnindISS;
using zvConversao::TpcnindISSRet;
using zvConversao::TpcnindIncentivo;
using zvConversaoNFe::TtpIntegra;

// An address outside Brazil (country other than 1058) is written with these.
inline constexpr int cMunExterior = 9999999;
inline constexpr const char* xMunExterior = "EXTERIOR";
inline constexpr const char* UFExterior = "EX";

// The Id and versao attributes of infNFe. A Versao of 0 (not set) reads as layout 2.00.
struct TInfNFe {
    QString ID{};
    double Versao = 0;
    double GetVersao() const { return Versao > 0 ? Versao : 2.0; }
    // versao="4.00": always a point, whatever the locale.
    QString GetVersaoStr() const;
    QString VersaoStr() const { return GetVersaoStr(); }
    // The copy carries the effective version, so an unset source arrives as 2.00.
    void Assign(const TInfNFe& origem)
    {
        ID = origem.ID;
        Versao = origem.GetVersao();
    }
};

struct TRefNF {
    int cUF = 0;
    QString AAMM{};
    QString CNPJ{};
    int modelo = 0;
    int serie = 0;
    int nNF = 0;
    void Assign(const TRefNF& origem) { *this = origem; }
};

struct TRefNFP {
    int cUF = 0;
    QString AAMM{};
    QString CNPJCPF{};
    QString IE{};
    QString modelo{};
    int serie = 0;
    int nNF = 0;
    void Assign(const TRefNFP& origem) { *this = origem; }
};

struct TRefECF {
    TpcnECFModRef modelo = TpcnECFModRef{};
    QString nECF{};
    QString nCOO{};
    void Assign(const TRefECF& origem) { *this = origem; }
};

struct TNFrefCollectionItem {
    QString refNFe{};
    QString refCTe{};
    TRefNF RefNF{};
    TRefNFP RefNFP{};
    TRefECF RefECF{};
    void Assign(const TNFrefCollectionItem& origem) { *this = origem; }
};

using TNFrefCollection = TColecaoNFe<TNFrefCollectionItem>;

struct TIde {
    int cUF = 0;
    int cNF = 0;
    QString natOp{};
    TpcnIndicadorPagamento indPag = TpcnIndicadorPagamento{};
    int modelo = 0;
    int serie = 0;
    int nNF = 0;
    double dEmi = 0;
    double dSaiEnt = 0;
    double hSaiEnt = 0;
    TpcnTipoNFe tpNF = TpcnTipoNFe{};
    TpcnDestinoOperacao idDest = TpcnDestinoOperacao{};
    int cMunFG = 0;
    TNFrefCollection NFref{};
    TpcnTipoImpressao tpImp = TpcnTipoImpressao{};
    TpcnTipoEmissao tpEmis = TpcnTipoEmissao{};
    int cDV = 0;
    TpcnTipoAmbiente tpAmb = TpcnTipoAmbiente{};
    TpcnFinalidadeNFe finNFe = TpcnFinalidadeNFe{};
    TpcnConsumidorFinal indFinal = TpcnConsumidorFinal{};
    TpcnPresencaComprador indPres = TpcnPresencaComprador{};
    // B25c: 0 no intermediary (the shop's own site or counter), 1 a third party's platform (with
    // infIntermed). Written only for the presences of a sale made at a distance (2, 3, 4, 9).
    int indIntermed = 0;
    TpcnProcessoEmissao procEmi = TpcnProcessoEmissao{};
    QString verProc{};
    double dhCont = 0;
    QString xJust{};
    void Assign(const TIde& origem) { *this = origem; }
};

struct TenderEmit {
    QString xLgr{};
    QString nro{};
    QString xCpl{};
    QString xBairro{};
    int cMun = 0;
    QString xMun{};
    QString UF{};
    int CEP = 0;
    int cPais = 0;
    QString xPais{};
    QString fone{};
    void Assign(const TenderEmit& origem) { *this = origem; }
};

struct TEmit {
    QString CNPJCPF{};
    QString xNome{};
    QString xFant{};
    TenderEmit EnderEmit{};
    QString IE{};
    QString IEST{};
    QString IM{};
    QString CNAE{};
    TpcnCRT CRT = TpcnCRT::crtRegimeNormal;
    // The IBS/CBS regime beside the CRT ("1" to "4"); empty: not written.
    QString tpRegimeIBSCBS{};
    void Assign(const TEmit& origem) { *this = origem; }
};

struct TAvulsa {
    QString CNPJ{};
    QString xOrgao{};
    QString matr{};
    QString xAgente{};
    QString fone{};
    QString UF{};
    QString nDAR{};
    double dEmi = 0;
    TDecimal4 vDAR{};
    QString repEmi{};
    double dPag = 0;
    void Assign(const TAvulsa& origem) { *this = origem; }
};

struct TenderDest {
    QString xLgr{};
    QString nro{};
    QString xCpl{};
    QString xBairro{};
    int cMun = 0;
    QString xMun{};
    QString UF{};
    int CEP = 0;
    int cPais = 0;
    QString xPais{};
    QString fone{};
    void Assign(const TenderDest& origem) { *this = origem; }
};

struct TDest {
    QString CNPJCPF{};
    QString idEstrangeiro{};
    QString xNome{};
    TenderDest EnderDest{};
    TpcnindIEDest indIEDest = TpcnindIEDest{};
    QString IE{};
    QString ISUF{};
    QString IM{};
    QString Email{};
    void Assign(const TDest& origem) { *this = origem; }
};

struct TRetirada {
    QString CNPJCPF{};
    QString xLgr{};
    QString nro{};
    QString xCpl{};
    QString xBairro{};
    int cMun = 0;
    QString xMun{};
    QString UF{};
    void Assign(const TRetirada& origem) { *this = origem; }
};

struct TEntrega {
    QString CNPJCPF{};
    QString xLgr{};
    QString nro{};
    QString xCpl{};
    QString xBairro{};
    int cMun = 0;
    QString xMun{};
    QString UF{};
    void Assign(const TEntrega& origem) { *this = origem; }
};

struct TautXMLCollectionItem {
    QString CNPJCPF{};
    void Assign(const TautXMLCollectionItem& origem) { *this = origem; }
};

using TautXMLCollection = TColecaoNFe<TautXMLCollectionItem>;

struct TNVECollectionItem {
    QString NVE{};
    void Assign(const TNVECollectionItem& origem) { *this = origem; }
};

using TNVECollection = TColecaoNFe<TNVECollectionItem>;

struct TAdiCollectionItem {
    int nAdicao = 0;
    int nSeqAdi = 0;
    QString cFabricante{};
    TDecimal4 vDescDI{};
    QString nDraw{};
    void Assign(const TAdiCollectionItem& origem) { *this = origem; }
};

using TAdiCollection = TColecaoNFe<TAdiCollectionItem>;

struct TDICollectionItem {
    QString nDi{};
    double dDi = 0;
    QString xLocDesemb{};
    QString UFDesemb{};
    double dDesemb = 0;
    TpcnTipoViaTransp tpViaTransp = TpcnTipoViaTransp{};
    TDecimal4 vAFRMM{};
    TpcnTipoIntermedio tpIntermedio = TpcnTipoIntermedio{};
    QString CNPJ{};
    QString UFTerceiro{};
    QString cExportador{};
    TAdiCollection adi{};
    void Assign(const TDICollectionItem& origem) { *this = origem; }
};

using TDICollection = TColecaoNFe<TDICollectionItem>;

struct TdetExportCollectionItem {
    QString nDraw{};
    QString nRE{};
    QString chNFe{};
    TDecimal4 qExport{};
    void Assign(const TdetExportCollectionItem& origem) { *this = origem; }
};

using TdetExportCollection = TColecaoNFe<TdetExportCollectionItem>;

struct TrastroCollectionItem {
    QString nLote{};
    TDecimal4 qLote{};
    double dFab = 0;
    double dVal = 0;
    void Assign(const TrastroCollectionItem& origem) { *this = origem; }
};

using TrastroCollection = TColecaoNFe<TrastroCollectionItem>;

struct TveicProd {
    TpcnTipoOperacao tpOP = TpcnTipoOperacao{};
    QString chassi{};
    QString cCor{};
    QString xCor{};
    QString pot{};
    QString Cilin{};
    QString pesoL{};
    QString pesoB{};
    QString nSerie{};
    QString tpComb{};
    // CombDescricao: the fuel text the DANFE prints, computed from tpComb
    QString CombDescricao() const { return GetCombDescricao(); }
    QString GetCombDescricao() const;
    QString nMotor{};
    QString CMT{};
    QString dist{};
    int anoMod = 0;
    int anoFab = 0;
    QString tpPint{};
    int tpVeic = 0;
    int espVeic = 0;
    QString VIN{};
    TpcnCondicaoVeiculo condVeic = TpcnCondicaoVeiculo{};
    QString cMod{};
    QString cCorDENATRAN{};
    int lota = 0;
    int tpRest = 0;
    void Assign(const TveicProd& origem) { *this = origem; }
};

struct TmedCollectionItem {
    QString cProdANVISA{};
    QString nLote{};
    TDecimal4 qLote{};
    double dFab = 0;
    double dVal = 0;
    TDecimal4 vPMC{};
    void Assign(const TmedCollectionItem& origem) { *this = origem; }
};

using TmedCollection = TColecaoNFe<TmedCollectionItem>;

struct TarmaCollectionItem {
    TpcnTipoArma tpArma = TpcnTipoArma{};
    QString nSerie{};
    QString nCano{};
    QString descr{};
    void Assign(const TarmaCollectionItem& origem) { *this = origem; }
};

using TarmaCollection = TColecaoNFe<TarmaCollectionItem>;

struct TCIDE {
    TDecimal4 qBCProd{};
    TDecimal4 vAliqProd{};
    TDecimal4 vCIDE{};
    void Assign(const TCIDE& origem) { *this = origem; }
};

struct TICMSComb {
    TDecimal4 vBCICMS{};
    TDecimal4 vICMS{};
    TDecimal4 vBCICMSST{};
    TDecimal4 vICMSST{};
    void Assign(const TICMSComb& origem) { *this = origem; }
};

struct TICMSInter {
    TDecimal4 vBCICMSSTDest{};
    TDecimal4 vICMSSTDest{};
    void Assign(const TICMSInter& origem) { *this = origem; }
};

struct TICMSCons {
    TDecimal4 vBCICMSSTCons{};
    TDecimal4 vICMSSTCons{};
    QString UFcons{};
    void Assign(const TICMSCons& origem) { *this = origem; }
};

struct Tencerrante {
    int nBico = 0;
    int nBomba = 0;
    int nTanque = 0;
    TDecimal4 vEncIni{};
    TDecimal4 vEncFin{};
    void Assign(const Tencerrante& origem) { *this = origem; }
};

struct TComb {
    int cProdANP = 0;
    TDecimal4 pMixGN{};
    QString descANP{};
    TDecimal4 pGLP{};
    TDecimal4 pGNn{};
    TDecimal4 pGNi{};
    TDecimal4 vPart{};
    QString CODIF{};
    TDecimal4 qTemp{};
    QString UFcons{};
    TCIDE CIDE{};
    TICMSComb ICMS{};
    TICMSInter ICMSInter{};
    TICMSCons ICMSCons{};
    Tencerrante encerrante{};
    void Assign(const TComb& origem) { *this = origem; }
};

struct TProd {
    QString cProd{};
    int nItem = 0;
    QString cEAN{};
    QString xProd{};
    QString NCM{};
    TNVECollection NVE{};
    QString EXTIPI{};
    QString CFOP{};
    // stored as given: no trimming or checking
    void SetCFOP(const QString& valor) { CFOP = valor; }
    QString uCom{};
    TDecimal4 qCom{};
    double vUnCom = 0;
    TDecimal4 vProd{};
    QString cEANTrib{};
    QString uTrib{};
    TDecimal4 qTrib{};
    double vUnTrib = 0;
    TDecimal4 vFrete{};
    TDecimal4 vSeg{};
    TDecimal4 vDesc{};
    TDecimal4 vOutro{};
    TpcnIndicadorTotal IndTot = TpcnIndicadorTotal{};
    TDICollection DI{};
    QString xPed{};
    QString nItemPed{};
    TdetExportCollection detExport{};
    TrastroCollection rastro{};
    TveicProd veicProd{};
    TmedCollection med{};
    TarmaCollection arma{};
    TComb comb{};
    QString nRECOPI{};
    QString nFCI{};
    QString CEST{};
    // The Simples Nacional's activity of the item ("01", "02", "03", "04", "90"); empty: not written.
    QString cAtivSN{};
    QString cBenef{}; // I05f: the issuing state's tax benefit code of the item; written only when given
    void Assign(const TProd& origem) { *this = origem; }
};

struct TICMS {
    TpcnOrigemMercadoria orig = TpcnOrigemMercadoria{};
    TpcnCSTIcms CST = TpcnCSTIcms{};
    TpcnCSOSNIcms CSOSN = TpcnCSOSNIcms{};
    TpcnDeterminacaoBaseIcms modBC = TpcnDeterminacaoBaseIcms{};
    TDecimal4 pRedBC{};
    TDecimal4 vBC{};
    TDecimal4 pICMS{};
    TDecimal4 vICMS{};
    TpcnDeterminacaoBaseIcmsST modBCST = TpcnDeterminacaoBaseIcmsST{};
    TDecimal4 pMVAST{};
    TDecimal4 pRedBCST{};
    TDecimal4 vBCST{};
    TDecimal4 pICMSST{};
    TDecimal4 vICMSST{};
    QString UFST{};
    TDecimal4 pBCOp{};
    TDecimal4 vBCSTRet{};
    TDecimal4 vICMSSTRet{};
    TpcnMotivoDesoneracaoICMS motDesICMS = TpcnMotivoDesoneracaoICMS{};
    TDecimal4 pCredSN{};
    TDecimal4 vCredICMSSN{};
    TDecimal4 vBCSTDest{};
    TDecimal4 vICMSSTDest{};
    TDecimal4 vICMSDeson{};
    TDecimal4 vICMSOp{};
    TDecimal4 pDif{};
    TDecimal4 vICMSDif{};
    TDecimal4 vBCFCP{};
    TDecimal4 pFCP{};
    TDecimal4 vFCP{};
    TDecimal4 vBCFCPST{};
    TDecimal4 pFCPST{};
    TDecimal4 vFCPST{};
    TDecimal4 vBCFCPSTRet{};
    TDecimal4 pFCPSTRet{};
    TDecimal4 vFCPSTRet{};
    TDecimal4 pST{};
    TDecimal4 vICMSSubstituto{}; // the substitute's own ICMS of the operation that retained the ST
    // The ST relief (CST 10, 70, 90) and its reason (3, 9 or 12).
    TDecimal4 vICMSSTDeson{};
    TpcnMotivoDesoneracaoICMS motDesICMSST = TpcnMotivoDesoneracaoICMS{};
    QString cBenefRBC{}; // the state's benefit code of a reduced base (CST 51, 90)
    // Whether vICMSDeson is deducted from the item's value and the note's total (indDeduzDeson 1);
    // written with the relief.
    bool indDeduzDeson = false;
    void Assign(const TICMS& origem) { *this = origem; }
};

struct TICMSUFDest {
    TDecimal4 vBCUFDest{};
    TDecimal4 vBCFCPUFDest{};
    TDecimal4 pFCPUFDest{};
    TDecimal4 pICMSUFDest{};
    TDecimal4 pICMSInter{};
    TDecimal4 pICMSInterPart{};
    TDecimal4 vFCPUFDest{};
    TDecimal4 vICMSUFDest{};
    TDecimal4 vICMSUFRemet{};
    void Assign(const TICMSUFDest& origem) { *this = origem; }
};

struct TIPI {
    QString clEnq{};
    QString CNPJProd{};
    QString cSelo{};
    int qSelo = 0;
    QString cEnq{};
    TpcnCstIpi CST = TpcnCstIpi{};
    TDecimal4 vBC{};
    TDecimal4 qUnid{};
    TDecimal4 vUnid{};
    TDecimal4 pIPI{};
    TDecimal4 vIPI{};
    void Assign(const TIPI& origem) { *this = origem; }
};

struct TII {
    TDecimal4 vBc{};
    TDecimal4 vDespAdu{};
    TDecimal4 vII{};
    TDecimal4 vIOF{};
    void Assign(const TII& origem) { *this = origem; }
};

struct TPIS {
    TpcnCstPis CST = TpcnCstPis{};
    TDecimal4 vBC{};
    TDecimal4 pPIS{};
    TDecimal4 vPIS{};
    TDecimal4 qBCProd{};
    TDecimal4 vAliqProd{};
    void Assign(const TPIS& origem) { *this = origem; }
};

struct TPISST {
    TDecimal4 vBc{};
    TDecimal4 pPis{};
    TDecimal4 qBCProd{};
    TDecimal4 vAliqProd{};
    TDecimal4 vPIS{};
    void Assign(const TPISST& origem) { *this = origem; }
};

struct TCOFINS {
    TpcnCstCofins CST = TpcnCstCofins{};
    TDecimal4 vBC{};
    TDecimal4 pCOFINS{};
    TDecimal4 vCOFINS{};
    TDecimal4 vBCProd{};
    TDecimal4 vAliqProd{};
    TDecimal4 qBCProd{};
    void Assign(const TCOFINS& origem) { *this = origem; }
};

struct TCOFINSST {
    TDecimal4 vBC{};
    TDecimal4 pCOFINS{};
    TDecimal4 qBCProd{};
    TDecimal4 vAliqProd{};
    TDecimal4 vCOFINS{};
    void Assign(const TCOFINSST& origem) { *this = origem; }
};

struct TISSQN {
    TDecimal4 vBC{};
    TDecimal4 vAliq{};
    TDecimal4 vISSQN{};
    int cMunFG = 0;
    QString cListServ{};
    TpcnISSQNcSitTrib cSitTrib = TpcnISSQNcSitTrib{};
    TDecimal4 vDeducao{};
    TDecimal4 vOutro{};
    TDecimal4 vDescIncond{};
    TDecimal4 vDescCond{};
    TpcnindISSRet indISSRet = TpcnindISSRet{};
    TDecimal4 vISSRet{};
    TpcnindISS indISS = TpcnindISS{};
    QString cServico{};
    int cMun = 0;
    int cPais = 0;
    QString nProcesso{};
    TpcnindIncentivo indIncentivo = TpcnindIncentivo{};
    void Assign(const TISSQN& origem) { *this = origem; }
};

// The reform's reduction of a rate (gRed): the percentage taken off and the rate applied.
struct TgRedIBSCBS {
    TDecimal4 pRedAliq{};
    TDecimal4 pAliqEfet{};
};

// IBSCBS of an item: written when CST is set; gIBSCBS with its values when bgIBSCBS. A rate
// group's gRed when its class reduces the rate (bRed).
struct TIBSCBS {
    QString CST{};
    QString cClassTrib{};
    bool bgIBSCBS = false;
    TDecimal4 vBC{};
    TDecimal4 pIBSUF{};
    TDecimal4 vIBSUF{};
    TDecimal4 pIBSMun{};
    TDecimal4 vIBSMun{};
    TDecimal4 vIBS{};
    TDecimal4 pCBS{};
    TDecimal4 vCBS{};
    bool bRed = false;
    TgRedIBSCBS gRedIBSUF{}, gRedIBSMun{}, gRedCBS{};
    // gTribSN, the Simples Nacional's IBS and CBS (when bgTribSN): gIBSSN when bgIBSSN, gCBSSN always.
    bool bgTribSN = false, bgIBSSN = false;
    TDecimal4 pIBSSN{}, vIBSSN{}, pCBSSN{}, vCBSSN{};
    bool Informado() const { return !CST.isEmpty(); }
};

struct TImposto {
    TDecimal4 vTotTrib{};
    TICMS ICMS{};
    TIPI IPI{};
    TII II{};
    TPIS PIS{};
    TPISST PISST{};
    TCOFINS COFINS{};
    TCOFINSST COFINSST{};
    // False: the item carries none of the PIS and COFINS groups (Q, R, S, T), as an item of a
    // date the contributions no longer exist on (the layout has them optional).
    bool bPisCofins = true;
    TISSQN ISSQN{};
    TICMSUFDest ICMSUFDest{};
    TIBSCBS IBSCBS{};
    void Assign(const TImposto& origem) { *this = origem; }
};

// The document and item an item refers to (a return's original item): written when the key is set.
struct TDFeReferenciado {
    QString chaveAcesso{};
    int nItem = 0; // 0: none
};

struct TDetCollectionItem {
    TProd Prod{};
    TImposto Imposto{};
    TDecimal4 pDevol{};
    TDecimal4 vIPIDevol{};
    QString infAdProd{};
    TDFeReferenciado DFeReferenciado{};
    void Assign(const TDetCollectionItem& origem) { *this = origem; }
};

using TDetCollection = TColecaoNFe<TDetCollectionItem>;

struct TICMSTot {
    TDecimal4 vBC{};
    TDecimal4 vICMS{};
    TDecimal4 vICMSDeson{};
    TDecimal4 vFCPUFDest{};
    TDecimal4 vICMSUFDest{};
    TDecimal4 vICMSUFRemet{};
    TDecimal4 vFCP{};
    TDecimal4 vBCST{};
    TDecimal4 vST{};
    TDecimal4 vFCPST{};
    TDecimal4 vFCPSTRet{};
    TDecimal4 vProd{};
    TDecimal4 vFrete{};
    TDecimal4 vSeg{};
    TDecimal4 vDesc{};
    TDecimal4 vII{};
    TDecimal4 vIPI{};
    TDecimal4 vIPIDevol{};
    TDecimal4 vPIS{};
    TDecimal4 vCOFINS{};
    TDecimal4 vOutro{};
    TDecimal4 vNF{};
    TDecimal4 vTotTrib{};
    void Assign(const TICMSTot& origem) { *this = origem; }
};

struct TISSQNtot {
    TDecimal4 vServ{};
    TDecimal4 vBC{};
    TDecimal4 vISS{};
    TDecimal4 vPIS{};
    TDecimal4 vCOFINS{};
    double dCompet = 0;
    TDecimal4 vDeducao{};
    TDecimal4 vOutro{};
    TDecimal4 vDescIncond{};
    TDecimal4 vDescCond{};
    TDecimal4 vISSRet{};
    TpcnRegTribISSQN cRegTrib = TpcnRegTribISSQN{};
    void Assign(const TISSQNtot& origem) { *this = origem; }
};

struct TretTrib {
    TDecimal4 vRetPIS{};
    TDecimal4 vRetCOFINS{};
    TDecimal4 vRetCSLL{};
    TDecimal4 vBCIRRF{};
    TDecimal4 vIRRF{};
    TDecimal4 vBCRetPrev{};
    TDecimal4 vRetPrev{};
    void Assign(const TretTrib& origem) { *this = origem; }
};

// total/IBSCBSTot (written when bInformado) and vNFTot, the note's total with IBS and CBS.
struct TIBSCBSTot {
    bool bInformado = false;
    TDecimal4 vBCIBSCBS{};
    TDecimal4 vIBSUF{};
    TDecimal4 vIBSMun{};
    TDecimal4 vIBS{};
    TDecimal4 vCBS{};
    TDecimal4 vNFTot{};
    // gTribSN, the sums of the items' Simples Nacional IBS and CBS (when bgTribSN).
    bool bgTribSN = false;
    TDecimal4 vIBSSN{}, vCBSSN{};
};

struct TTotal {
    TICMSTot ICMSTot{};
    TISSQNtot ISSQNtot{};
    TretTrib retTrib{};
    TIBSCBSTot IBSCBSTot{};
    void Assign(const TTotal& origem) { *this = origem; }
};

struct TTransporta {
    QString CNPJCPF{};
    QString xNome{};
    QString IE{};
    QString xEnder{};
    QString xMun{};
    QString UF{};
    void Assign(const TTransporta& origem) { *this = origem; }
};

struct TretTransp {
    TDecimal4 vServ{};
    TDecimal4 vBCRet{};
    TDecimal4 pICMSRet{};
    TDecimal4 vICMSRet{};
    QString CFOP{};
    int cMunFG = 0;
    void Assign(const TretTransp& origem) { *this = origem; }
};

struct TveicTransp {
    QString placa{};
    QString UF{};
    QString RNTC{};
    void Assign(const TveicTransp& origem) { *this = origem; }
};

struct TreboqueCollectionItem {
    QString placa{};
    QString UF{};
    QString RNTC{};
    void Assign(const TreboqueCollectionItem& origem) { *this = origem; }
};

using TreboqueCollection = TColecaoNFe<TreboqueCollectionItem>;

struct TLacresCollectionItem {
    QString nLacre{};
    void Assign(const TLacresCollectionItem& origem) { *this = origem; }
};

using TLacresCollection = TColecaoNFe<TLacresCollectionItem>;

struct TVolCollectionItem {
    int qVol = 0;
    QString esp{};
    QString marca{};
    QString nVol{};
    TDecimal4 pesoL{};
    TDecimal4 pesoB{};
    TLacresCollection Lacres{};
    void Assign(const TVolCollectionItem& origem) { *this = origem; }
};

using TVolCollection = TColecaoNFe<TVolCollectionItem>;

struct TTransp {
    TpcnModalidadeFrete modFrete = TpcnModalidadeFrete{};
    TTransporta Transporta{};
    TretTransp retTransp{};
    TveicTransp veicTransp{};
    TVolCollection Vol{};
    TreboqueCollection Reboque{};
    QString vagao{};
    QString balsa{};
    void Assign(const TTransp& origem) { *this = origem; }
};

struct TFat {
    QString nFat{};
    TDecimal4 vOrig{};
    TDecimal4 vDesc{};
    TDecimal4 vLiq{};
    void Assign(const TFat& origem) { *this = origem; }
};

struct TDupCollectionItem {
    QString nDup{};
    double dVenc = 0;
    TDecimal4 vDup{};
    void Assign(const TDupCollectionItem& origem) { *this = origem; }
};

using TDupCollection = TColecaoNFe<TDupCollectionItem>;

struct TCobr {
    TFat Fat{};
    TDupCollection Dup{};
    void Assign(const TCobr& origem) { *this = origem; }
};

struct TpagCollectionItem {
    // detPag's own indicator (layout 4.00, where ide has none): written only when set.
    std::optional<TpcnIndicadorPagamento> indPag{};
    TpcnFormaPagamento tPag = TpcnFormaPagamento{};
    QString xPag{}; // what a payment of "other" (99) was made with; written only for it
    TDecimal4 vPag{};
    TtpIntegra tpIntegra = TtpIntegra{};
    QString CNPJ{};
    TpcnBandeiraCartao tBand = TpcnBandeiraCartao{};
    QString cAut{};
    void Assign(const TpagCollectionItem& origem) { *this = origem; }
};

// The payments, and the change amount of the pag group (layout 4.00). Clear empties only the
// list; copying the list copies vTroco too.
class TpagCollection : public TColecaoNFe<TpagCollectionItem> {
public:
    TDecimal4 vTroco{};
    void Assign(const TpagCollection& origem) { *this = origem; }
};

// YB01: the intermediary of the transaction (marketplace, delivery platform), with indIntermed 1.
struct TInfIntermed {
    QString CNPJ{};
    QString idCadIntTran{}; // the seller's identifier on that platform
    void Assign(const TInfIntermed& origem) { *this = origem; }
};

struct TobsContCollectionItem {
    QString xCampo{};
    QString xTexto{};
    void Assign(const TobsContCollectionItem& origem) { *this = origem; }
};

using TobsContCollection = TColecaoNFe<TobsContCollectionItem>;

struct TobsFiscoCollectionItem {
    QString xCampo{};
    QString xTexto{};
    void Assign(const TobsFiscoCollectionItem& origem) { *this = origem; }
};

using TobsFiscoCollection = TColecaoNFe<TobsFiscoCollectionItem>;

struct TprocRefCollectionItem {
    QString nProc{};
    TpcnIndicadorProcesso indProc = TpcnIndicadorProcesso{};
    void Assign(const TprocRefCollectionItem& origem) { *this = origem; }
};

using TprocRefCollection = TColecaoNFe<TprocRefCollectionItem>;

struct TInfAdic {
    QString infAdFisco{};
    QString infCpl{};
    TobsContCollection obsCont{};
    TobsFiscoCollection obsFisco{};
    TprocRefCollection procRef{};
    void Assign(const TInfAdic& origem) { *this = origem; }
};

struct TExporta {
    QString UFembarq{};
    QString xLocEmbarq{};
    QString UFSaidaPais{};
    QString xLocExporta{};
    QString xLocDespacho{};
    void Assign(const TExporta& origem) { *this = origem; }
};

struct TCompra {
    QString xNEmp{};
    QString xPed{};
    QString xCont{};
    void Assign(const TCompra& origem) { *this = origem; }
};

struct TForDiaCollectionItem {
    int dia = 0;
    TDecimal4 qtde{};
    void Assign(const TForDiaCollectionItem& origem) { *this = origem; }
};

using TForDiaCollection = TColecaoNFe<TForDiaCollectionItem>;

struct TDeducCollectionItem {
    QString xDed{};
    TDecimal4 vDed{};
    void Assign(const TDeducCollectionItem& origem) { *this = origem; }
};

using TDeducCollection = TColecaoNFe<TDeducCollectionItem>;

struct TCana {
    QString safra{};
    QString ref{};
    TForDiaCollection fordia{};
    double qTotMes = 0;
    double qTotAnt = 0;
    double qTotGer = 0;
    TDeducCollection deduc{};
    TDecimal4 vFor{};
    TDecimal4 vTotDed{};
    TDecimal4 vLiqFor{};
    void Assign(const TCana& origem) { *this = origem; }
};

struct TinfNFeSupl {
    QString qrCode{};
    // The state's NFC-e consult page by access key (layout 4.00).
    QString urlChave{};
    void Assign(const TinfNFeSupl& origem) { *this = origem; }
};

// The technical responsible for the emitting software (group ZD). CSRT is the state's security
// code itself: never written, only its hash with the access key (hashCSRT) goes, and only with
// its identifier.
struct TInfRespTec {
    QString CNPJ, xContato, email, fone;
    QString idCSRT, CSRT;
    void Assign(const TInfRespTec& origem) { *this = origem; }
};

class TNFe {
public:
    TNFe();
    TNFe(const TNFe& origem) : TNFe() { Assign(origem); }
    TNFe& operator=(const TNFe& origem) { Assign(origem); return *this; }
    TInfNFe infNFe;
    TIde Ide;
    TEmit Emit;
    TAvulsa Avulsa;
    TDest Dest;
    TRetirada Retirada;
    TEntrega Entrega;
    TautXMLCollection autXML;
    TDetCollection Det;
    TTotal Total;
    TTransp Transp;
    TCobr Cobr;
    TpagCollection pag;
    TInfIntermed infIntermed;
    TInfAdic InfAdic;
    TExporta exporta;
    TCompra compra;
    TCana cana;
    TInfRespTec infRespTec;
    TinfNFeSupl infNFeSupl;
    TSignature signature;
    TProcNFe procNFe;

    // Deep copy of every group in declaration order; the signature and protocol keep their own
    // writers (only their data is copied).
    void Assign(const TNFe& origem);
    // Reads an NFe or nfeProc text (8-bit) into the document through TNFeR; its errors propagate.
    void SetXMLString(const QByteArray& xml);
};
