#pragma once
// The RPS or NFS-e in memory, through its whole life: filled from a service order or by a reader,
// read by the layout writers and the engine. Plain data: every group is owned by value, every list
// owns its items, and the whole copies deeply. Amounts are TDecimal4 (four decimals); dates and
// times are days since 1899-12-30 with the time as fraction, 0 meaning none. Coded values are the
// enumerations of ConversaoNFSe.h; each writer and reader converts at its own boundary.
#include "dfe/core/ColecaoNFe.h"
#include "dfe/core/Decimal4.h"
#include "dfe/nfse/AssinaturaNFSe.h"
#include "dfe/nfse/ConversaoNFSe.h"

#include <QByteArray>
#include <QString>

namespace zvnfs {

struct TInfID {
    QString ID;
};

struct TIdentificacaoRps {
    QString Numero;
    QString Serie;
    TnfseTipoRPS Tipo = TnfseTipoRPS::trRPS;
};

struct TValores {
    TDecimal4 ValorServicos;
    TDecimal4 ValorDeducoes;
    TDecimal4 ValorPis;
    TDecimal4 ValorCofins;
    TDecimal4 ValorInss;
    TDecimal4 ValorIr;
    TDecimal4 ValorCsll;
    TnfseSituacaoTributaria IssRetido = TnfseSituacaoTributaria::stNormal;
    TDecimal4 ValorIss;
    TDecimal4 OutrasRetencoes;
    TDecimal4 BaseCalculo;
    TDecimal4 Aliquota;
    TDecimal4 AliquotaPis;
    TDecimal4 AliquotaCofins;
    TDecimal4 AliquotaInss;
    TDecimal4 AliquotaIr;
    TDecimal4 AliquotaCsll;
    TDecimal4 ValorLiquidoNfse;
    TDecimal4 ValorIssRetido;
    TDecimal4 DescontoCondicionado;
    TDecimal4 DescontoIncondicionado;
    QString JustificativaDeducao;
    TDecimal4 valorOutrasRetencoes;
    QString DescricaoOutrasRetencoes;
    TDecimal4 ValorRepasse;
};

struct TItemServicoCollectionItem {
    QString Codigo;
    QString Descricao;
    TDecimal4 Quantidade;
    TDecimal4 ValorUnitario;
    TDecimal4 ValorTotal;
    TDecimal4 ValorServicos;
    TDecimal4 ValorDeducoes;
    TDecimal4 ValorIss;
    TDecimal4 Aliquota;
    TDecimal4 BaseCalculo;
    TDecimal4 DescontoCondicionado;
    TDecimal4 DescontoIncondicionado;
    QString Discriminacao;
    TnfseSimNao Tributavel = TnfseSimNao::snSim;
    TDecimal4 ValorPis;
    TDecimal4 ValorCofins;
    TDecimal4 ValorInss;
    TDecimal4 ValorIr;
    TDecimal4 ValorCsll;
    QString CodServ;
    QString CodLCServ;
    QString Unidade = QStringLiteral("UN");
    TDecimal4 AlicotaISSST;
    TDecimal4 ValorISSST;
    TDecimal4 vDed;
    TDecimal4 vBCINSS;
    TDecimal4 pRetINSS;
    TDecimal4 vRed;
    TDecimal4 vBCRetIR;
    TDecimal4 pRetIR;
    TDecimal4 vBCCOFINS;
    TDecimal4 pRetCOFINS;
    TDecimal4 vBCCSLL;
    TDecimal4 pRetCSLL;
    TDecimal4 vBCPISPASEP;
    TDecimal4 pRetPISPASEP;
};
using TItemServicoCollection = TColecaoNFe<TItemServicoCollectionItem>;

struct TDeducaoCollectionItem {
    TnfseDeducaoPor DeducaoPor = TnfseDeducaoPor::dpNenhum;
    TnfseTipoDeducao TipoDeducao = TnfseTipoDeducao::tdNenhum;
    QString CpfCnpjReferencia;
    QString NumeroNFReferencia;
    TDecimal4 ValorTotalReferencia;
    TDecimal4 PercentualDeduzir;
    TDecimal4 ValorDeduzir;
};
using TDeducaoCollection = TColecaoNFe<TDeducaoCollectionItem>;

struct TDadosServico {
    TValores Valores;
    QString ItemListaServico; // as the layout writes it (14.01 or 1401)
    QString CodigoCnae;
    QString CodigoTributacaoMunicipio;
    QString Discriminacao;
    QString CodigoMunicipio; // IBGE code
    int CodigoPais = 0;
    TnfseExigibilidadeISS ExigibilidadeISS = TnfseExigibilidadeISS::exiExigivel;
    int MunicipioIncidencia = 0; // IBGE code
    QString NumeroProcesso;
    QString xItemListaServico; // the item's description, filled by the readers
    TItemServicoCollection ItemServico;
    TnfseResponsavelRetencao ResponsavelRetencao = TnfseResponsavelRetencao::ptTomador;
    QString Descricao;
    TDeducaoCollection Deducao;
    TOperacao Operacao = TOperacao::toSemDeducao;
    TTributacao Tributacao = TTributacao::ttIsentaISS;
    QString UFPrestacao;
    TDecimal4 ValorCargaTributaria;
    TDecimal4 PercentualCargaTributaria;
    QString FonteCargaTributaria;
};

// The provider web user's password and secret phrase are here only for the layouts that put them
// into the RPS; they are never logged.
struct TIdentificacaoPrestador {
    QString Cnpj;
    QString InscricaoMunicipal;
    QString Senha;
    QString FraseSecreta;
    int cUF = 0; // IBGE state code
    QString InscricaoEstadual;
    QString ChaveAcesso;
};

struct TEndereco {
    QString TipoLogradouro;
    QString Endereco;
    QString Numero;
    QString Complemento;
    QString TipoBairro;
    QString Bairro;
    QString CodigoMunicipio; // IBGE code
    QString UF;
    QString CEP;
    QString xMunicipio;
    int CodigoPais = 0;
    QString xPais;
    // Abroad, as the national standard names the place: the country's ISO 3166-1 letters and the
    // state or province (the city goes in xMunicipio, the postal code in CEP).
    QString CodigoPaisISO;
    QString xEstadoExterior;
};

struct TContato {
    QString Telefone;
    QString Email;
};

struct TDadosPrestador {
    TIdentificacaoPrestador IdentificacaoPrestador;
    QString RazaoSocial;
    QString NomeFantasia;
    TEndereco Endereco;
    TContato Contato;
};

struct TIdentificacaoTomador {
    QString CpfCnpj;
    QString InscricaoMunicipal;
    QString InscricaoEstadual;
    QString DocTomadorEstrangeiro; // document of a taker abroad
    // A taker abroad in the national standard: its country's tax number as typed, or why there is
    // none (0 not on the source document, 1 exempt, 2 not required).
    QString NifExterior;
    QString CodNaoNif;
};

struct TDadosTomador {
    TIdentificacaoTomador IdentificacaoTomador;
    QString RazaoSocial;
    TEndereco Endereco;
    TContato Contato;
};

struct TIdentificacaoIntermediarioServico {
    QString RazaoSocial;
    QString CpfCnpj;
    QString InscricaoMunicipal;
    TnfseSituacaoTributaria IssRetido = TnfseSituacaoTributaria::stRetencao;
    QString EMail;
};

struct TIdentificacaoOrgaoGerador {
    QString CodigoMunicipio;
    QString Uf;
};

struct TDadosConstrucaoCivil {
    QString CodigoObra;
    QString Art;
    QString LogradouroObra;
    QString ComplementoObra;
    QString NumeroObra;
    QString BairroObra;
    QString CEPObra;
    QString CodigoMunicipioObra;
    QString UFObra;
    int CodigoPaisObra = 0;
    QString xPaisObra;
    QString nCei;
    QString nProj;
    QString nMatri;
    QString nNumeroEncapsulamento;
};

struct TParcelasCollectionItem {
    int Parcela = 0;
    double DataVencimento = 0;
    TDecimal4 Valor;
};
using TParcelasCollection = TColecaoNFe<TParcelasCollectionItem>;

struct TCondicaoPagamento {
    TnfseCondicaoPagamento Condicao = TnfseCondicaoPagamento::cpAVista;
    int QtdParcela = 0;
    TParcelasCollection Parcelas;
};

struct TemailCollectionItem {
    QString emailCC;
};
using TemailCollection = TColecaoNFe<TemailCollectionItem>;

struct TDadosTransportadora {
    QString xNomeTrans;
    QString xCpfCnpjTrans;
    QString xInscEstTrans;
    QString xPlacaTrans;
    QString xEndTrans;
    int cMunTrans = 0;
    QString xMunTrans;
    QString xUFTrans;
    int cPaisTrans = 0;
    QString xPaisTrans;
    TnfseFrete vTipoFreteTrans = TnfseFrete::tfPrestador;
};

struct TValoresNfse {
    TDecimal4 BaseCalculo;
    TDecimal4 Aliquota;
    TDecimal4 ValorIss;
    TDecimal4 ValorLiquidoNfse;
};

struct TIdentificacaoNfse {
    QString Numero;
    QString Cnpj;
    QString InscricaoMunicipal;
    QString CodigoMunicipio;
};

// Cancellation and substitution records; the issued-note list and the cancellation reply also
// own them on their own.
struct TPedidoCancelamento {
    TInfID InfID;
    TIdentificacaoNfse IdentificacaoNfse;
    QString CodigoCancelamento;
    TSignature signature;
};

struct TConfirmacaoCancelamento {
    TInfID InfID;
    TPedidoCancelamento Pedido;
    double DataHora = 0;
    TSignature signature;
};

struct TSubstituicaoNfse {
    TInfID InfID;
    QString NfseSubstituidora;
    TSignature signature;
};

// Records the reply readers fill.
struct TMsgRetornoIdentificacaoRps {
    QString Numero;
    QString Serie;
    TnfseTipoRPS Tipo = TnfseTipoRPS::trRPS;
};

struct TChaveNFeRPS {
    QString InscricaoPrestador;
    QString Numero;
    QString CodigoVerificacao;
    QString SerieRPS;
    QString NumeroRPS;
};

struct TInformacoesLote {
    QString NumeroLote;
    QString InscricaoPrestador;
    QString CPFCNPJRemetente;
    double DataEnvioLote = 0;
    int QtdNotasProcessadas = 0;
    int TempoProcessamento = 0;
    TDecimal4 ValorTotalServico;
};

class TNFSe {
public:
    QString NomeArq;
    TInfID InfID; // identifier of the RPS element, built by the writers
    TIdentificacaoRps IdentificacaoRps;
    double DataEmissao = 0;
    double DataEmissaoRps = 0; // as an issued note reports it
    TnfseNaturezaOperacao NaturezaOperacao = TnfseNaturezaOperacao::no1;
    TnfseRegimeEspecialTributacao RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retNenhum;
    TnfseSimNao OptanteSimplesNacional = TnfseSimNao::snNao;
    double DataOptanteSimplesNacional = 0;
    TnfseLogradouroLocalPrestacaoServico LogradouLocalPrestacaoServico =
        TnfseLogradouroLocalPrestacaoServico::llpTomador;
    TnfseSimNao IncentivadorCultural = TnfseSimNao::snNao;
    TnfseSimNao Producao = TnfseSimNao::snSim;
    TnfseStatusRPS Status = TnfseStatusRPS::srNormal;
    TIdentificacaoRps RpsSubstituido;
    QString SeriePrestacao;
    TDadosServico Servico;
    TIdentificacaoPrestador Prestador; // the issuer as the RPS names it
    TDadosTomador Tomador;
    TIdentificacaoIntermediarioServico IntermediarioServico;
    TDadosConstrucaoCivil ConstrucaoCivil;
    TnfseSimNao DeducaoMateriais = TnfseSimNao::snSim;
    TCondicaoPagamento CondicaoPagamento;
    QString Numero; // of the issued note
    QString CodigoVerificacao;
    QString Competencia; // as the layout gives it
    QString NfseSubstituida;
    QString OutrasInformacoes;
    TDecimal4 ValorCredito;
    TDadosPrestador PrestadorServico; // the issuer in full, from an issued note
    TIdentificacaoOrgaoGerador OrgaoGerador;
    TValoresNfse ValoresNfse;
    QString Autenticador;
    QString Link;
    TSignature signature;
    QString NumeroLote;
    QString Protocolo;
    double dhRecebimento = 0;
    QString Situacao;
    QByteArray XML; // 8-bit, as received or written
    TConfirmacaoCancelamento NfseCancelamento;
    QString NfseSubstituidora;
    QString MotivoCancelamento;
    QString ChaveNFSe;
    TnfseTEmissao TipoEmissao = TnfseTEmissao::teNormalNFSe;
    TnfseTEmpreitadaGlobal EmpreitadaGlobal = TnfseTEmpreitadaGlobal::EgOutros;
    QString ModeloNFSe = QStringLiteral("55");
    TnfseSimNao Cancelada = TnfseSimNao::snNao;
    TnfseCanhoto Canhoto = TnfseCanhoto::tcNenhum;
    TDadosTransportadora Transportadora;
    QString TipoRecolhimento;
    TemailCollection email;
    TnfseTTributacaoRPS TipoTributacaoRPS = TnfseTTributacaoRPS::ttTribnoMun;
    QString Assinatura; // hash-string signature of the layouts that sign the RPS so
    TnfseRegRec RegRec = TnfseRegRec::regNenhum;
    TnfseFrmRec FrmRec = TnfseFrmRec::frmNenhum;
};

} // namespace zvnfs
