#include "dfe/nfe/NFeRegras.h"

#include "core/Calendario.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "dfe/core/ChaveAcesso.h"
#include "dfe/core/Documentos.h"
#include "dfe/core/Enumeracoes.h"
#include "dfe/core/Estados.h"
#include "dfe/core/Rotinas.h"

#include <QStringList>

#include <algorithm>
#include <initializer_list>

using zvAuxiliar::ChaveAcessoValida;
using zvAuxiliar::CNPJValido;
using zvAuxiliar::CPFValido;
using zvAuxiliar::IEValida;
using zvAuxiliar::MunicipioValido;
using zvAuxiliar::SiglaParaCodigoUF;
using ZvUtil::OnlyDigits;

namespace {

// A text counts as blank when nothing but spaces is left of it.
bool regrasVazio(const QString& texto)
{
    return texto.trimmed().isEmpty();
}

bool regrasPositivo(const TDecimal4& valor)
{
    return valor > TDecimal4{};
}

bool regrasNaoZero(const TDecimal4& valor)
{
    return valor != TDecimal4{};
}

// The first two digits of a municipality code are its state's code; 0 when they are no number.
int regrasUFDoMunicipio(int codigoMunicipio)
{
    bool ok = false;
    const int uf = QString::number(codigoMunicipio).left(2).toInt(&ok);
    return ok ? uf : 0;
}

// A number in a fixed width of the key; one too wide never matches (it has no place in a key).
QString regrasNaChave(qint64 valor, int largura)
{
    return QString::number(valor).rightJustified(largura, QLatin1Char('0'));
}

template <class T>
bool regrasUmDe(T valor, std::initializer_list<T> lista)
{
    return std::find(lista.begin(), lista.end(), valor) != lista.end();
}

// The CFOPs an NFC-e may carry: sales and returns of goods to the final consumer inside the state.
bool regrasCFOPdeNFCe(const QString& cfop)
{
    static const QStringList permitidos = {
        QStringLiteral("5101"), QStringLiteral("5102"), QStringLiteral("5103"), QStringLiteral("5104"),
        QStringLiteral("5115"), QStringLiteral("5401"), QStringLiteral("5403"), QStringLiteral("5405"),
        QStringLiteral("5653"), QStringLiteral("5656"), QStringLiteral("5667"), QStringLiteral("5933")};
    return permitidos.contains(OnlyDigits(cfop));
}

// Sums of the items that make up the note's total, in units of 1/10,000 as TDecimal4 holds them.
struct TSomasRegrasNFe {
    qint64 vBC = 0, vICMS = 0, vICMSDeson = 0, vBCST = 0, vST = 0, vProd = 0, vFrete = 0, vSeg = 0,
           vDesc = 0, vOutro = 0, vII = 0, vIPI = 0, vPIS = 0, vCOFINS = 0, vTotTrib = 0,
           vFCPST = 0, vIPIDevol = 0;
    qint64 vICMSDesonDeduzido = 0; // the relief of the items that take it off the total (indDeduzDeson)
    bool faturamentoDireto = false;
    bool importacao = false;
};

class TRegrasNFe {
public:
    TRegrasNFe(const TNFe& nfe, const TContextoRegrasNFe& contexto)
        : m_nfe(nfe), m_ctx(contexto), m_agora(ZvUtil::DateTimeToDays(contexto.Agora))
    {
    }

    QString Verificar()
    {
        Gerais();
        if (m_nfe.Ide.modelo == 65)
            SoNFCe();
        if (m_nfe.Ide.modelo == 55)
            SoNFe();
        AutorizadosXML();
        TSomasRegrasNFe somas;
        for (int i = 0; i < m_nfe.Det.Count(); ++i)
            Item(m_nfe.Det[i], somas);
        Totais(somas);
        Pagamentos();
        return m_erros;
    }

private:
    void AdicionarErroRegra(const char* mensagem)
    {
        m_erros += s(mensagem) + QStringLiteral("\r\n");
    }
    void Regra(bool falhou, const char* mensagem)
    {
        if (falhou)
            AdicionarErroRegra(mensagem);
    }

    int UFEmitente() const { return SiglaParaCodigoUF(m_nfe.Emit.EnderEmit.UF); }

    void Gerais();
    void LocalRetiradaEntrega(const QString& uf, int cMun, const QString& xMun, const char* m9999999,
                              const char* mDigito, const char* mUF);
    void SoNFCe();
    void SoNFe();
    void AutorizadosXML();
    void Item(const TDetCollectionItem& det, TSomasRegrasNFe& somas);
    void Totais(const TSomasRegrasNFe& somas);
    void Pagamentos();

    const TNFe& m_nfe;
    const TContextoRegrasNFe& m_ctx;
    const double m_agora;
    QString m_erros;
};

void TRegrasNFe::Gerais()
{
    using TE = TpcnTipoEmissao;
    using PE = TpcnProcessoEmissao;
    const TIde& ide = m_nfe.Ide;
    const TEmit& emitente = m_nfe.Emit;

    // 3.10 is held as the nearest double: a hair below it is still 3.10.
    Regra(m_nfe.infNFe.GetVersao() < 3.10 - 1e-9, "701-Rejeição: Versão inválida");
    Regra(!ValidarConcatChave(m_nfe),
          "502-Rejeição: Erro na Chave de Acesso - Campo Id não corresponde à concatenação dos campos correspondentes");
    Regra(QString::number(emitente.EnderEmit.cMun).left(2) != QString::number(m_ctx.UFCodigo),
          "226-Rejeição: Código da UF do Emitente diverge da UF autorizadora");
    Regra(ide.serie > 899 && ide.tpEmis != TE::teSCAN,
          "503-Rejeição: Série utilizada fora da faixa permitida no SCAN (900-999)");
    Regra(ide.dEmi > m_agora, "703-Rejeição: Data-Hora de Emissão posterior ao horário de recebimento");
    Regra(m_agora - ide.dEmi > 30, "228-Rejeição: Data de Emissão muito atrasada");
    Regra(!ChaveAcessoValida(m_nfe.infNFe.ID),
          "253-Rejeição: Digito Verificador da chave de acesso composta inválida");
    Regra(!MunicipioValido(ide.cMunFG), "270-Rejeição: Código Município do Fato Gerador: dígito inválido");
    Regra(regrasUFDoMunicipio(ide.cMunFG) != UFEmitente(),
          "271-Rejeição: Código Município do Fato Gerador: difere da UF do emitente");
    Regra(regrasUmDe(ide.tpEmis, {TE::teSCAN, TE::teSVCAN, TE::teSVCRS}) && m_ctx.FormaEmissao == TE::teNormal,
          "570-Rejeição: Tipo de Emissão 3, 6 ou 7 só é válido nas contingências SCAN/SVC");
    Regra(m_ctx.FormaEmissao == TE::teSCAN && ide.tpEmis != TE::teSCAN,
          "571-Rejeição: Tipo de Emissão informado diferente de 3 para contingência SCAN");
    Regra(regrasUmDe(m_ctx.FormaEmissao, {TE::teSVCAN, TE::teSVCRS})
              && !regrasUmDe(ide.tpEmis, {TE::teSVCAN, TE::teSVCRS}),
          "713-Rejeição: Tipo de Emissão diferente de 6 ou 7 para contingência da SVC acessada");
    Regra(m_ctx.Ambiente != ide.tpAmb,
          "252-Rejeição: Ambiente informado diverge do Ambiente de recebimento (Tipo do ambiente da NF-e difere do "
          "ambiente do Web Service)");
    Regra(regrasUmDe(ide.procEmi, {PE::peAplicativoContribuinte, PE::peContribuinteAplicativoFisco}) && ide.serie > 889,
          "266-Rejeição: Série utilizada fora da faixa permitida no Web Service (0-889)");
    const bool avulsa = regrasUmDe(ide.procEmi, {PE::peAvulsaFisco, PE::peAvulsaContribuinte});
    Regra(avulsa && (ide.serie < 890 || ide.serie > 899), "451-Rejeição: Processo de emissão informado inválido");
    Regra(avulsa && ide.tpEmis != TE::teNormal, "370-Rejeição: Nota Fiscal Avulsa com tipo de emissão inválido");
    Regra(ide.tpEmis == TE::teNormal && (!regrasVazio(ide.xJust) || ide.dhCont != 0),
          "556-Justificativa de entrada em contingência não deve ser informada para tipo de emissão normal");
    Regra(regrasUmDe(ide.tpEmis, {TE::teContingencia, TE::teFSDA, TE::teOffLine}) && regrasVazio(ide.xJust),
          "557-A Justificativa de entrada em contingência deve ser informada");
    Regra(ide.dhCont > m_agora,
          "558-Rejeição: Data de entrada em contingência posterior a data de recebimento");
    Regra(ide.dhCont > 0 && m_agora - ide.dhCont > 30,
          "559-Rejeição: Data de entrada em contingência muito atrasada");
    Regra(!CNPJValido(emitente.CNPJCPF), "207-Rejeição: CNPJ do emitente inválido");
    Regra(!MunicipioValido(emitente.EnderEmit.cMun), "272-Rejeição: Código Município do Emitente: dígito inválido");
    Regra(regrasUFDoMunicipio(emitente.EnderEmit.cMun) != UFEmitente(),
          "273-Rejeição: Código Município do Emitente: difere da UF do emitente");
    Regra(regrasVazio(emitente.IE), "229-Rejeição: IE do emitente não informada");
    Regra(!IEValida(emitente.IE, emitente.EnderEmit.UF), "209-Rejeição: IE do emitente inválida ");
    Regra(Texto::SoCaracteresCnpj(m_nfe.Dest.CNPJCPF).size() > 13 && !CNPJValido(m_nfe.Dest.CNPJCPF),
          "208-Rejeição: CNPJ do destinatário inválido");

    LocalRetiradaEntrega(m_nfe.Retirada.UF, m_nfe.Retirada.cMun, m_nfe.Retirada.xMun,
                         "513-Rejeição: Código Município do Local de Retirada deve ser 9999999 para UF retirada = \"EX\"",
                         "276-Rejeição: Código Município do Local de Retirada: dígito inválido",
                         "277-Rejeição: Código Município do Local de Retirada: difere da UF do Local de Retirada");
    LocalRetiradaEntrega(m_nfe.Entrega.UF, m_nfe.Entrega.cMun, m_nfe.Entrega.xMun,
                         "515-Rejeição: Código Município do Local de Entrega deve ser 9999999 para UF entrega = \"EX\"",
                         "278-Rejeição: Código Município do Local de Entrega: dígito inválido",
                         "279-Rejeição: Código Município do Local de Entrega: difere da UF do Local de Entrega");

    const TTransporta& transp = m_nfe.Transp.Transporta;
    const QString digitosTransp = Texto::SoCaracteresCnpj(transp.CNPJCPF);
    Regra(!regrasVazio(transp.CNPJCPF) && digitosTransp.size() > 13 && !CNPJValido(transp.CNPJCPF),
          "542-Rejeição: CNPJ do Transportador inválido");
    Regra(!regrasVazio(transp.CNPJCPF) && digitosTransp.size() < 12 && !CPFValido(transp.CNPJCPF),
          "543-Rejeição: CPF do Transportador inválido");
    Regra(!regrasVazio(transp.IE) && regrasVazio(transp.UF), "559-Rejeição: UF do Transportador não informada");
    Regra(!regrasVazio(transp.IE) && !IEValida(transp.IE, transp.UF), "544-Rejeição: IE do Transportador inválida");
}

// Pickup and delivery places share their rules. Abroad ("EX") the code must be 9999999; the state
// test is for places in Brazil only, or that code would always fail it.
void TRegrasNFe::LocalRetiradaEntrega(const QString& uf, int cMun, const QString& xMun, const char* m9999999,
                                      const char* mDigito, const char* mUF)
{
    const bool exterior = uf == QLatin1String(UFExterior);
    Regra(exterior && cMun != cMunExterior, m9999999);
    Regra(!exterior && !regrasVazio(xMun) && !MunicipioValido(cMun), mDigito);
    Regra(!exterior && !regrasVazio(uf) && cMun > 0 && regrasUFDoMunicipio(cMun) != SiglaParaCodigoUF(uf), mUF);
}

void TRegrasNFe::SoNFCe()
{
    using TE = TpcnTipoEmissao;
    using PC = TpcnPresencaComprador;
    const TIde& ide = m_nfe.Ide;
    const TTransp& transp = m_nfe.Transp;
    const bool domicilio = ide.indPres == PC::pcEntregaDomicilio;
    constexpr double cincoMinutos = 5.0 / (24 * 60);

    Regra(m_agora - cincoMinutos > ide.dEmi
              && regrasUmDe(ide.tpEmis, {TE::teNormal, TE::teSCAN, TE::teSVCAN, TE::teSVCRS}),
          "704-Rejeição: NFC-e com Data-Hora de emissão atrasada");
    Regra(ide.dSaiEnt != 0, "705-Rejeição: NFC-e com data de entrada/saída");
    Regra(ide.tpNF == TpcnTipoNFe::tnEntrada, "706-Rejeição: NFC-e para operação de entrada");
    Regra(ide.idDest != TpcnDestinoOperacao::doInterna, "707-NFC-e para operação interestadual ou com o exterior");
    Regra(!regrasUmDe(ide.tpImp, {TpcnTipoImpressao::tiNFCe, TpcnTipoImpressao::tiMsgEletronica,
                                  TpcnTipoImpressao::tiNFCeA4}),
          "709-Rejeição: NFC-e com formato de DANFE inválido");
    // The states that accept no off-line contingency for the NFC-e on the day of issue: the
    // calendar's rule (SP until it admitted it).
    const QStringList semOffLine = Calendario::Valor(QStringLiteral("nfce.offline.vedado.ufs"), QStringLiteral("NFCe"),
                                                     ZvUtil::DaysToDateTime(ide.dEmi).date())
                                       .split(QLatin1Char(','), Qt::SkipEmptyParts);
    Regra(ide.tpEmis == TE::teOffLine && semOffLine.contains(m_nfe.Emit.EnderEmit.UF),
          "712-Rejeição: NF-e com contingência off-line");
    Regra(ide.tpEmis == TE::teSCAN, "782-Rejeição: NFC-e não é autorizada pelo SCAN");
    Regra(regrasUmDe(ide.tpEmis, {TE::teSVCAN, TE::teSVCRS}), "783-Rejeição: NFC-e não é autorizada pela SVC");
    Regra(ide.finNFe != TpcnFinalidadeNFe::fnNormal, "715-Rejeição: Rejeição: NFC-e com finalidade inválida");
    Regra(ide.indFinal == TpcnConsumidorFinal::cfNao,
          "716-Rejeição: NFC-e em operação não destinada a consumidor final");
    // A sale in person outside the shop (5) is an NFC-e's too (rule B25b-20 as NT 2025.002 v1.32 has it).
    Regra(!regrasUmDe(ide.indPres, {PC::pcPresencial, PC::pcEntregaDomicilio, PC::pcPresencialForaEstabelecimento}),
          "717-Rejeição: NFC-e em operação não presencial");
    Regra(ide.NFref.Count() > 0, "708-Rejeição: NFC-e não pode referenciar documento fiscal");
    Regra(!regrasVazio(m_nfe.Emit.IEST), "718-Rejeição: NFC-e não deve informar IE de Substituto Tributário");
    Regra(domicilio && regrasVazio(m_nfe.Entrega.xLgr),
          "787-Rejeição: NFC-e de entrega a domicílio sem a identificação do destinatário");
    Regra(m_nfe.Dest.indIEDest != TpcnindIEDest::inNaoContribuinte,
          "789-Rejeição: NFC-e para destinatário contribuinte de ICMS");
    Regra(!regrasVazio(m_nfe.Dest.IE), "729-Rejeição: NFC-e com informação da IE do destinatário");
    Regra(!regrasVazio(m_nfe.Dest.ISUF), "730-Rejeição: NFC-e com Inscrição Suframa");
    Regra(transp.modFrete != TpcnModalidadeFrete::mfSemFrete && !domicilio, "753-Rejeição: NFC-e com Frete");
    const TTransporta& t = transp.Transporta;
    Regra(!domicilio
              && (!regrasVazio(t.CNPJCPF) || !regrasVazio(t.xNome) || !regrasVazio(t.IE) || !regrasVazio(t.xEnder)
                  || !regrasVazio(t.xMun) || !regrasVazio(t.UF)),
          "754-Rejeição: NFC-e com dados do Transportador");
    Regra(domicilio && (regrasVazio(t.CNPJCPF) || regrasVazio(t.xNome)),
          "786-Rejeição: NFC-e de entrega a domicílio sem dados do Transportador");
    const TretTransp& ret = transp.retTransp;
    Regra(regrasPositivo(ret.vServ) || regrasPositivo(ret.vBCRet) || regrasPositivo(ret.pICMSRet)
              || regrasPositivo(ret.vICMSRet) || !regrasVazio(ret.CFOP) || ret.cMunFG > 0,
          "755-Rejeição: NFC-e com dados de Retenção do ICMS no Transporte");
    const TveicTransp& veic = transp.veicTransp;
    Regra(!regrasVazio(veic.placa) || !regrasVazio(veic.UF) || !regrasVazio(veic.RNTC),
          "756-Rejeição: NFC-e com dados do veículo de Transporte");
    Regra(transp.Reboque.Count() > 0, "757-Rejeição: NFC-e com dados de Reboque do veículo de Transporte");
    Regra(!regrasVazio(transp.vagao), "758-Rejeição: NFC-e com dados do Vagão de Transporte");
    Regra(!regrasVazio(transp.balsa), "759-Rejeição: NFC-e com dados da Balsa de Transporte");
    const TCobr& cobr = m_nfe.Cobr;
    Regra(!regrasVazio(cobr.Fat.nFat) || regrasPositivo(cobr.Fat.vOrig) || regrasPositivo(cobr.Fat.vDesc)
              || regrasPositivo(cobr.Fat.vLiq) || cobr.Dup.Count() > 0,
          "760-Rejeição: NFC-e com dados de cobrança (Fatura, Duplicata)");
    Regra(m_nfe.pag.Count() == 0, "769-Rejeição: NFC-e deve possuir o grupo de Formas de Pagamento");
    const TCompra& compra = m_nfe.compra;
    Regra(!(compra.xNEmp.trimmed() + compra.xPed.trimmed() + compra.xCont.trimmed()).isEmpty(),
          "762-Rejeição: NFC-e com dados de compras (Empenho, Pedido, Contrato)");
    const TCana& cana = m_nfe.cana;
    Regra(!regrasVazio(cana.safra) || !regrasVazio(cana.ref) || cana.fordia.Count() > 0 || cana.deduc.Count() > 0,
          "763-Rejeição: NFC-e com dados de aquisição de Cana");
}

void TRegrasNFe::SoNFe()
{
    using DO = TpcnDestinoOperacao;
    using FN = TpcnFinalidadeNFe;
    const TIde& ide = m_nfe.Ide;
    const TDest& dest = m_nfe.Dest;
    const QString& ufDest = dest.EnderDest.UF;
    const QString& ufEmit = m_nfe.Emit.EnderEmit.UF;

    Regra(ide.dSaiEnt - m_agora > 30, "504-Rejeição: Data de Entrada/Saída posterior ao permitido");
    Regra(ide.dSaiEnt != 0 && m_agora - ide.dSaiEnt > 30, "505-Rejeição: Data de Entrada/Saída anterior ao permitido");
    Regra(ide.dSaiEnt != 0 && ide.dSaiEnt < ide.dEmi, "506-Rejeição: Data de Saída menor que a Data de Emissão");
    Regra(regrasUmDe(ide.tpImp, {TpcnTipoImpressao::tiNFCe, TpcnTipoImpressao::tiMsgEletronica}),
          "710-Rejeição: NF-e com formato de DANFE inválido");
    Regra(ide.tpEmis == TpcnTipoEmissao::teOffLine, "711-Rejeição: NF-e com contingência off-line");

    const bool complementar = ide.finNFe == FN::fnComplementar;
    Regra(complementar && ide.NFref.Count() == 0, "254-Rejeição: NF-e complementar não possui NF referenciada");
    Regra(complementar && ide.NFref.Count() > 1, "255-Rejeição: NF-e complementar possui mais de uma NF referenciada");
    if (complementar && ide.NFref.Count() == 1) {
        const TNFrefCollectionItem& ref = ide.NFref[0];
        // The same CNPJ punctuated or not is the same issuer.
        const QString cnpjEmit = Texto::NumeroCnpjCpf(m_nfe.Emit.CNPJCPF);
        const bool cnpjNF = !regrasVazio(ref.RefNF.CNPJ) && Texto::NumeroCnpjCpf(ref.RefNF.CNPJ) != cnpjEmit;
        const bool cnpjNFP = !regrasVazio(ref.RefNFP.CNPJCPF) && Texto::NumeroCnpjCpf(ref.RefNFP.CNPJCPF) != cnpjEmit;
        Regra(cnpjNF || cnpjNFP, "269-Rejeição: CNPJ Emitente da NF Complementar difere do CNPJ da NF Referenciada");
        const bool ufNF = ref.RefNF.nNF > 0 && ref.RefNF.cUF != UFEmitente();
        const bool ufNFP = ref.RefNFP.nNF > 0 && ref.RefNFP.cUF != UFEmitente();
        Regra(ufNF || ufNFP, "678-Rejeição: NF referenciada com UF diferente da NF-e complementar");
    }
    Regra(ide.finNFe == FN::fnDevolucao && ide.NFref.Count() == 0,
          "321-Rejeição: NF-e devolução não possui NF referenciada");
    Regra(ide.indPres == TpcnPresencaComprador::pcEntregaDomicilio,
          "794-Rejeição: NF-e com indicativo de NFC-e com entrega a domicílio");
    const QString digitosDest = Texto::SoCaracteresCnpj(dest.CNPJCPF);
    Regra(!digitosDest.isEmpty() && digitosDest.size() < 12 && !CPFValido(dest.CNPJCPF),
          "237-Rejeição: CPF do destinatário inválido");
    Regra(ide.idDest == DO::doInterestadual && regrasVazio(dest.CNPJCPF),
          "721-Rejeição: Operação interestadual deve informar CNPJ ou CPF");
    Regra(ide.idDest == DO::doInterna && !regrasVazio(dest.idEstrangeiro)
              && ide.indFinal != TpcnConsumidorFinal::cfConsumidorFinal,
          "723-Rejeição: Operação interna com idEstrangeiro informado deve ser para consumidor final");
    Regra(regrasVazio(dest.xNome), "724-Rejeição: NF-e sem o nome do destinatário");
    Regra(regrasVazio(dest.EnderDest.xLgr), "726-Rejeição: NF-e sem a informação de endereço do destinatário");
    Regra(ufDest == QLatin1String(UFExterior) && dest.EnderDest.cMun != cMunExterior,
          "509-Rejeição: Informado código de município diferente de \"9999999\" para operação com o exterior");
    Regra(ide.idDest == DO::doExterior && ufDest != QLatin1String(UFExterior),
          "727-Rejeição: Operação com Exterior e UF diferente de EX");
    Regra(ide.idDest == DO::doInterestadual && ufDest == QLatin1String(UFExterior),
          "771-Rejeição: Operação Interestadual e UF de destino com EX");
    Regra(ide.idDest == DO::doInterestadual && ufDest == ufEmit,
          "772-Rejeição: Operação Interestadual e UF de destino igual à UF do emitente");
    Regra(ide.idDest == DO::doInterna && ufDest != ufEmit && ide.indPres != TpcnPresencaComprador::pcPresencial,
          "773-Rejeição: Operação Interna e UF de destino difere da UF do emitente - não presencial");
    Regra(ide.idDest == DO::doExterior && dest.indIEDest != TpcnindIEDest::inNaoContribuinte,
          "790-Rejeição: Operação com Exterior para destinatário Contribuinte de ICMS");
    // From layout 4.00 on the payment group is required in the NF-e too.
    Regra(m_nfe.infNFe.GetVersao() < 4.0 - 1e-9 && m_nfe.pag.Count() > 0,
          "768-Rejeição: NF-e não deve possuir o grupo de Formas de Pagamento");
}

void TRegrasNFe::AutorizadosXML()
{
    for (int i = 0; i < m_nfe.autXML.Count(); ++i) {
        const QString& documento = m_nfe.autXML[i].CNPJCPF;
        // An alphanumeric CNPJ counts its letters: it is no CPF for having few digits.
        const qsizetype digitos = Texto::NumeroCnpjCpf(documento).size();
        Regra(digitos <= 11 && !CPFValido(documento), "325-Rejeição: CPF autorizado para download inválido");
        Regra(digitos > 11 && !CNPJValido(documento), "323-Rejeição: CNPJ autorizado para download inválido");
    }
}

void TRegrasNFe::Item(const TDetCollectionItem& det, TSomasRegrasNFe& somas)
{
    using CST = TpcnCSTIcms;
    const TProd& prod = det.Prod;
    const TImposto& imp = det.Imposto;
    const TICMS& icms = imp.ICMS;
    const bool nfce = m_nfe.Ide.modelo == 65;
    const QString ncm = prod.NCM.trimmed();
    const bool importacao = prod.CFOP.trimmed().startsWith(QLatin1Char('3'));

    Regra(ncm != QLatin1String("00") && ncm.size() < 8, "777-Rejeição: Obrigatória a informação do NCM completo");
    if (nfce) {
        Regra(!regrasCFOPdeNFCe(prod.CFOP), "725-Rejeição: NFC-e com CFOP inválido");
        Regra(prod.IndTot == TpcnIndicadorTotal::itNaoSomaTotalNFe,
              "774-Rejeição: NFC-e com indicador de item não participante do total");
        Regra(!regrasVazio(prod.veicProd.chassi), "736-Rejeição: NFC-e com grupo de Veículos novos");
        Regra(prod.med.Count() > 0, "737-Rejeição: NFC-e com grupo de Medicamentos");
        Regra(prod.arma.Count() > 0, "738-Rejeição: NFC-e com grupo de Armamentos");
        Regra(!regrasVazio(prod.nRECOPI), "348-Rejeição: NFC-e com grupo RECOPI");
        Regra(icms.CST == CST::cst50, "766-Rejeição: NFC-e com CST 50-Suspensão");
        Regra(icms.CST == CST::cst51, "740-Rejeição: NFC-e com CST 51-Diferimento");
        Regra(regrasUmDe(icms.CST, {CST::cstPart10, CST::cstPart90}), "741-Rejeição: NFC-e com Partilha de ICMS entre UF");
        const TIPI& ipi = imp.IPI;
        Regra(!regrasVazio(ipi.cEnq) || regrasNaoZero(ipi.vBC) || regrasNaoZero(ipi.qUnid) || regrasNaoZero(ipi.vUnid)
                  || regrasNaoZero(ipi.pIPI) || regrasNaoZero(ipi.vIPI),
              "742-Rejeição: NFC-e com grupo do IPI");
        const TII& ii = imp.II;
        Regra(regrasPositivo(ii.vBc) || regrasPositivo(ii.vDespAdu) || regrasPositivo(ii.vII) || regrasPositivo(ii.vIOF)
                  || importacao,
              "743-Rejeição: NFC-e com grupo do II");
        const TPISST& pisst = imp.PISST;
        Regra(regrasPositivo(pisst.vBc) || regrasPositivo(pisst.pPis) || regrasPositivo(pisst.qBCProd)
                  || regrasPositivo(pisst.vAliqProd) || regrasPositivo(pisst.vPIS),
              "746-Rejeição: NFC-e com grupo do PIS-ST");
        const TCOFINSST& cofst = imp.COFINSST;
        Regra(regrasPositivo(cofst.vBC) || regrasPositivo(cofst.pCOFINS) || regrasPositivo(cofst.qBCProd)
                  || regrasPositivo(cofst.vAliqProd) || regrasPositivo(cofst.vCOFINS),
              "749-Rejeição: NFC-e com grupo da COFINS-ST");
    }
    if (regrasUmDe(icms.CST, {CST::cst00, CST::cst10, CST::cst20, CST::cst70})
        && m_nfe.Ide.finNFe == TpcnFinalidadeNFe::fnNormal) {
        // vBC x pICMS / 100 against vICMS, worked exactly in units of 1e-10 (the product of two
        // four-decimal values, over 100); a difference of up to 0.01 is accepted.
        const __int128 calculado = static_cast<__int128>(icms.vBC.Bruto()) * icms.pICMS.Bruto();
        const __int128 informado = static_cast<__int128>(icms.vICMS.Bruto()) * 1000000;
        const __int128 diferenca = calculado > informado ? calculado - informado : informado - calculado;
        Regra(diferenca > static_cast<__int128>(100000000),
              "528-Rejeição: Valor do ICMS difere do produto BC e Alíquota");
    }
    Regra(icms.motDesICMS == TpcnMotivoDesoneracaoICMS::mdiSuframa && regrasVazio(m_nfe.Dest.ISUF),
          "625-Rejeição: Inscrição SUFRAMA deve ser informada na venda com isenção para ZFM");
    const TISSQN& iss = imp.ISSQN;
    Regra(regrasVazio(m_nfe.Emit.IM)
              && (regrasPositivo(iss.vBC) || regrasPositivo(iss.vAliq) || regrasPositivo(iss.vISSQN) || iss.cMunFG > 0
                  || !regrasVazio(iss.cListServ)),
          "530-Rejeição: Operação com tributação de ISSQN sem informar a Inscrição Municipal");
    Regra(iss.cMunFG > 0 && !MunicipioValido(iss.cMunFG), "287-Rejeição: Código Município do FG - ISSQN: dígito inválido");

    if (prod.veicProd.tpOP == TpcnTipoOperacao::toFaturamentoDireto)
        somas.faturamentoDireto = true;
    if (importacao)
        somas.importacao = true;
    if (prod.IndTot != TpcnIndicadorTotal::itSomaTotalNFe)
        return;
    somas.vBC += icms.vBC.Bruto();
    somas.vICMS += icms.vICMS.Bruto();
    somas.vICMSDeson += icms.vICMSDeson.Bruto();
    if (icms.indDeduzDeson)
        somas.vICMSDesonDeduzido += icms.vICMSDeson.Bruto();
    somas.vBCST += icms.vBCST.Bruto();
    somas.vST += icms.vICMSST.Bruto();
    somas.vFCPST += icms.vFCPST.Bruto();
    somas.vIPIDevol += det.vIPIDevol.Bruto();
    // Services (NCM "00") are not products, except in an adjustment document.
    if (ncm != QLatin1String("00") || m_nfe.Ide.finNFe == TpcnFinalidadeNFe::fnAjuste)
        somas.vProd += prod.vProd.Bruto();
    somas.vFrete += prod.vFrete.Bruto();
    somas.vSeg += prod.vSeg.Bruto();
    somas.vDesc += prod.vDesc.Bruto();
    somas.vOutro += prod.vOutro.Bruto();
    somas.vII += imp.II.vII.Bruto();
    somas.vIPI += imp.IPI.vIPI.Bruto();
    somas.vPIS += imp.PIS.vPIS.Bruto();
    somas.vCOFINS += imp.COFINS.vCOFINS.Bruto();
    somas.vTotTrib += imp.vTotTrib.Bruto();
}

void TRegrasNFe::Totais(const TSomasRegrasNFe& somas)
{
    const TICMSTot& tot = m_nfe.Total.ICMSTot;
    Regra(somas.vBC != tot.vBC.Bruto(), "531-Rejeição: Total da BC ICMS difere do somatório dos itens");
    Regra(somas.vICMS != tot.vICMS.Bruto(), "532-Rejeição: Total do ICMS difere do somatório dos itens");
    Regra(somas.vICMSDeson != tot.vICMSDeson.Bruto(),
          "795-Rejeição: Total do ICMS desonerado difere do somatório dos itens");
    Regra(somas.vBCST != tot.vBCST.Bruto(), "533-Rejeição: Total da BC ICMS-ST difere do somatório dos itens");
    Regra(somas.vST != tot.vST.Bruto(), "534-Rejeição: Total do ICMS-ST difere do somatório dos itens");
    Regra(somas.vProd != tot.vProd.Bruto(), "564-Rejeição: Total do Produto / Serviço difere do somatório dos itens");
    Regra(somas.vFrete != tot.vFrete.Bruto(), "535-Rejeição: Total do Frete difere do somatório dos itens");
    Regra(somas.vSeg != tot.vSeg.Bruto(), "536-Rejeição: Total do Seguro difere do somatório dos itens");
    Regra(somas.vDesc != tot.vDesc.Bruto(), "537-Rejeição: Total do Desconto difere do somatório dos itens");
    Regra(somas.vII != tot.vII.Bruto(), "601-Rejeição: Total do II difere do somatório dos itens");
    Regra(somas.vIPI != tot.vIPI.Bruto(), "538-Rejeição: Total do IPI difere do somatório dos itens");
    Regra(somas.vPIS != tot.vPIS.Bruto(), "602-Rejeição: Total do PIS difere do somatório dos itens sujeitos ao ICMS");
    Regra(somas.vCOFINS != tot.vCOFINS.Bruto(),
          "603-Rejeição: Total da COFINS difere do somatório dos itens sujeitos ao ICMS");
    Regra(somas.vOutro != tot.vOutro.Bruto(), "604-Rejeição: Total do vOutro difere do somatório dos itens");
    if (!somas.importacao) {
        // The ICMS-ST of a vehicle billed directly by the maker is not the dealer's to charge.
        // The services count as the total declares them (ISSQNtot's vServ, W18), as the
        // authority reads it: an item's ISSQN base is not its value when the service is exempt.
        qint64 esperado = somas.vProd + somas.vFrete + (somas.faturamentoDireto ? 0 : somas.vST) + somas.vSeg
                                + somas.vOutro + somas.vII + somas.vIPI + m_nfe.Total.ISSQNtot.vServ.Bruto() - somas.vDesc;
        const qint64 vNF = tot.vNF.Bruto();
        // From layout 4.00 the FCP under ICMS-ST and the IPI returned are part of the note's total:
        // leaving them out refused every correct 4.00 note that carries them. The relief is taken
        // off only for the items that say so (indDeduzDeson 1); before, with or without it.
        if (m_nfe.infNFe.GetVersao() >= 4.0 - 1e-9) {
            esperado += somas.vFCPST + somas.vIPIDevol - somas.vICMSDesonDeduzido;
            Regra(vNF != esperado, "610-Rejeição: Total da NF difere do somatório dos Valores compõe o valor Total da NF.");
        } else {
            Regra(vNF != esperado - somas.vICMSDeson && vNF != esperado,
                  "610-Rejeição: Total da NF difere do somatório dos Valores compõe o valor Total da NF.");
        }
    }
    Regra(somas.vTotTrib != tot.vTotTrib.Bruto(),
          "685-Rejeição: Total do Valor Aproximado dos Tributos difere do somatório dos itens");
}

void TRegrasNFe::Pagamentos()
{
    const TpagCollection& pag = m_nfe.pag;
    qint64 soma = 0;
    bool semPagamento = false;
    for (int i = 0; i < pag.Count(); ++i) {
        soma += pag[i].vPag.Bruto();
        semPagamento = semPagamento || pag[i].tPag == TpcnFormaPagamento::fpSemPagamento;
    }
    const qint64 vNF = m_nfe.Total.ICMSTot.vNF.Bruto();
    if (m_nfe.infNFe.GetVersao() < 4.0 - 1e-9) {
        if (m_nfe.Ide.modelo == 65)
            Regra(soma != vNF, "767-Rejeição: NFC-e com somatório dos pagamentos diferente do total da Nota Fiscal");
        return;
    }
    // From layout 4.00 what was handed over may pass the total by the change given back (vTroco):
    // rule 767 is gone, and the authority weighs the payments and the change (rules YA03-10,
    // YA09-10 and YA09-20 of NT 2016.002), on either model. A note without payments is told by
    // 769 or by its schema.
    if (pag.Count() == 0)
        return;
    const qint64 troco = pag.vTroco.Bruto();
    // An adjustment or a return moves no money: it is never paid short.
    const bool semDinheiro = semPagamento || m_nfe.Ide.finNFe == TpcnFinalidadeNFe::fnAjuste
                             || m_nfe.Ide.finNFe == TpcnFinalidadeNFe::fnDevolucao;
    Regra(soma < vNF && !semDinheiro, "865-Rejeição: Total dos pagamentos menor que o total da nota");
    Regra(soma > vNF && troco == 0,
          "866-Rejeição: Ausência de troco quando o valor dos pagamentos informados for maior que o total da nota");
    Regra(troco != 0 && troco != soma - vNF, "869-Rejeição: Valor do troco incorreto");
}

} // namespace

bool ValidarConcatChave(const TNFe& nfe)
{
    const QString k = QStringLiteral("NFe") + zvAuxiliar::CaracteresDaChave(nfe.infNFe.ID);
    const QDate emissao = ZvUtil::DaysToDateTime(nfe.Ide.dEmi).date();
    // The writer puts the tax office's CNPJ in the key of a document it issues itself.
    const QString emitente = regrasVazio(nfe.Avulsa.CNPJ) ? nfe.Emit.CNPJCPF : nfe.Avulsa.CNPJ;
    return k.mid(3, 2) == regrasNaChave(nfe.Ide.cUF, 2)
           && k.mid(5, 2) == regrasNaChave(emissao.year() % 100, 2)
           && k.mid(7, 2) == regrasNaChave(emissao.month(), 2)
           && k.mid(9, 14) == Texto::NumeroCnpjCpf(emitente).rightJustified(14, QLatin1Char('0'))
           && k.mid(23, 2) == regrasNaChave(nfe.Ide.modelo, 2)
           && k.mid(25, 3) == regrasNaChave(nfe.Ide.serie, 3)
           && k.mid(28, 9) == regrasNaChave(nfe.Ide.nNF, 9)
           && k.mid(37, 1) == zvConversao::TipoEmissaoToStr(nfe.Ide.tpEmis)
           && k.mid(38, 8) == regrasNaChave(nfe.Ide.cNF, 8);
}

bool ValidarRegrasdeNegociosNFe(const TNFe& nfe, const TContextoRegrasNFe& contexto, QString& ErroRegrasdeNegocios)
{
    const QString erros = TRegrasNFe(nfe, contexto).Verificar();
    ErroRegrasdeNegocios = erros.isEmpty()
                               ? QString()
                               : s("Erro(s) nas Regras de negócios da nota: ") + QString::number(nfe.Ide.nNF)
                                     + QStringLiteral("\r\n") + erros;
    return erros.isEmpty();
}
