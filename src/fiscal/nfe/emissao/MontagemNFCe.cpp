// The assembly of one prepared NFC-e (model 65) into the engine's document, in layout 4.00 (the
// only one the engine writes): a reduced NF-e. The nature, destination, final consumer, outgoing
// type and purpose are fixed; the emission time is the server's (typed with Ctrl, the PC's in a
// trial run) as the issuing state's clock shows it, written with that state's offset; the recipient comes only from the customer or the stored document number and only
// on request, a CPF or no one (a CNPJ is refused: such a sale takes the NF-e); the items carry no returned goods, order reference or item-number write-back; the
// ICMS takes only the codes a sale to the final consumer may carry, and any other is a finding
// (sAchadosNFCE) instead of a CST 00 with zeros; the payments come as declared, with the card
// group. The emit group, the product data and the totals are the NF-e's own routines.
#include "fiscal/comum/DestinatarioNFCe.h"
#include "fiscal/nfe/emissao/FusoEstadoNFCe.h"
#include "fiscal/nfe/emissao/MontagemNFe.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "dfe/core/ChaveAcesso.h"
#include "dfe/core/Enumeracoes.h"
#include "dfe/core/Estados.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/ZvDFeException.h"
#include "dfe/componente/Configuracoes.h"
#include "dfe/nfe/NFe.h"
#include "dfe/nfe/NotasFiscais.h"
#include "dfe/nfe/ZvNFe.h"
#include "context/DMPrincipal.h"

#include <QDateTime>

#include <utility>

namespace {

constexpr const char* kNomeHomologacaoMontagemNFCe = "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";
const QString kPerguntaDataHoraMontagemNFCe = QStringLiteral("Informe Data hora(dd/mm/yyyy hh:mm:ss)");
const QString kFormatoDataHoraMontagemNFCe = QStringLiteral("dd/MM/yyyy HH:mm:ss");

class TMontagemNFCe {
public:
    TMontagemNFCe(TFrmNovoModuloNFE& modulo, int iCodCab, const QDateTime& dhInformada, bool bTeste)
        : m_modulo(modulo), m_db(modulo.Principal().DBAUTO()), m_iCodCab(iCodCab), m_dhInformada(dhInformada),
          m_bTeste(bTeste)
    {
    }

    void Monta()
    {
        const TFusoEstadoNFCe fuso(m_modulo.ZvNFe1());
        m_modulo.sAchadosNFCE.clear();
        abre();
        reiniciaMotor();
        ide();
        TMontagemNFe::Emitente(m_modulo, m_emp, m_nfe->Emit);
        destinatario();
        itens();
        total();
        TMontagemNFe::TributosExtintos(m_db, m_emissao.date(), *m_nfe, m_itens);
        TMontagemNFe::ImpostosReforma(m_db, m_iCodCab, m_itens, m_emissao.date(), *m_nfe);
        m_nfe->Transp.modFrete = TpcnModalidadeFrete::mfSemFrete;
        pagamento();
        TMontagemNFe::ResponsavelTecnico(*m_nfe, m_emp.Aparado("CM_UF"), m_emissao.date(), m_bTeste || homologacao());
        gera();
    }

private:
    bool homologacao() const { return m_modulo.Controles.rgTipoAmb != 0; }

    void abre()
    {
        TMontagemNFe::TLinhasNFe l = TMontagemNFe::LeLinhas(m_db, m_iCodCab, QStringLiteral("NFC-e"));
        m_cab = std::move(l.cab);
        m_emp = std::move(l.emp);
        m_cfg = std::move(l.cfg);
        m_itens = std::move(l.itens);
        m_pgts = std::move(l.pgts);
    }

    void reiniciaMotor()
    {
        m_nota = &TMontagemNFe::NovoDocumento(m_modulo, true);
        m_nfe = &m_nota->NFe();
    }

    // Step 4: typed (the shop's clock as it is), else the PC's clock in a trial run or the
    // server's, as the issuing state's clock shows that instant.
    QDateTime emissao()
    {
        if (m_dhInformada.isValid())
            return m_dhInformada;
        const QDateTime agora = m_bTeste ? QDateTime::currentDateTime() : m_modulo.Principal().DataHoraServidor();
        return zvAuxiliar::HoraDoEstado(m_emp.Aparado("CM_UF"), agora);
    }

    void ide()
    {
        TIde& ide = m_nfe->Ide;
        const TLinhaMontagemNFe& c = m_cab;
        ide.natOp = QStringLiteral("VENDA");
        ide.modelo = c.Obrigatorio("CM_MOD_ELO", s("Modelo da NFC-e"));
        ide.serie = c.Obrigatorio("CM_SER_IE", s("Série da NFC-e"));
        // A trial run's number is the NFC-e environment's, in a preview too.
        TMontagemNFe::Numero(m_modulo, c, ide, m_bTeste, m_cfg.Aparado("CM_TIP_AMB_NFCE"), QStringLiteral("NFC-e"));
        ide.tpNF = TpcnTipoNFe::tnSaida;
        switch (c.Codigo("CM_FORMATO_DANFE")) {
        case 4: ide.tpImp = TpcnTipoImpressao::tiNFCe; break;
        case 5: ide.tpImp = TpcnTipoImpressao::tiMsgEletronica; break;
        default: break;
        }
        const bool bOffline = c.Codigo("CM_TIP_EMI") == 9;
        ide.tpEmis = bOffline ? TpcnTipoEmissao::teOffLine : TpcnTipoEmissao::teNormal;
        ide.idDest = TpcnDestinoOperacao::doInterna;
        ide.indFinal = TpcnConsumidorFinal::cfConsumidorFinal;
        TMontagemNFe::Presenca(c, ide);
        TMontagemNFe::Intermediador(c, *m_nfe);
        m_emissao = emissao();
        ide.dEmi = ZvUtil::DateTimeToDays(m_emissao);
        if (bOffline) {
            ide.xJust = QStringLiteral("Sem conexao para emissao normal");
            ide.dhCont = ide.dEmi;
        }
        ide.tpAmb = homologacao() ? TpcnTipoAmbiente::taHomologacao : TpcnTipoAmbiente::taProducao;
        switch (c.Codigo("CM_FOR_PGT")) {
        case 1: ide.indPag = TpcnIndicadorPagamento::ipPrazo; break;
        case 2: ide.indPag = TpcnIndicadorPagamento::ipOutras; break;
        default: ide.indPag = TpcnIndicadorPagamento::ipVista; break;
        }
        ide.finNFe = TpcnFinalidadeNFe::fnNormal;
        ide.verProc = QStringLiteral("1.0.0.0");
        ide.cUF = zvAuxiliar::SiglaParaCodigoUF(m_emp.Aparado("CM_UF"));
        ide.cMunFG = m_emp.Codigo("CM_COD_MUN");
    }

    // In homologation, and in every trial run, the consumer's CPF (when there is one) under the
    // name the authority demands there.
    void homologacaoDest(const QString& sCPF)
    {
        if (sCPF.isEmpty())
            return;
        TDest& d = m_nfe->Dest;
        d.CNPJCPF = sCPF;
        d.indIEDest = TpcnindIEDest::inNaoContribuinte;
        d.ISUF.clear();
        d.xNome = QString::fromLatin1(kNomeHomologacaoMontagemNFCe);
        d.EnderDest.xMun = m_emp.Texto("CM_CID");
        d.EnderDest.UF = m_emp.Aparado("CM_UF");
    }

    // The consumer's document: the one typed for a consumer without a customer row, else the
    // customer's. A CNPJ only through the customer's row, of a company that contributes no ICMS,
    // with its UF once the register for the state is checked (DestinatarioNFCe.h).
    QString documentoDest(const TLinhaMontagemNFe* cliente) const
    {
        const QString sDoc = TMontagemNFe::Limpo(cliente ? cliente->Texto("CM_CNPJ_CLI") : m_cab.Texto("CM_DOC_DEST")).trimmed();
        // A customer abroad holds the country's tax number there, no CNPJ.
        if (!DestinatarioNFCe::EhCNPJ(sDoc) || (cliente && exterior(*cliente)))
            return sDoc;
        const QDate dia = m_emissao.isValid() ? m_emissao.date() : QDate::currentDate();
        if (!cliente)
            throw EZvNFeException(DestinatarioNFCe::kCNPJSemCadastro);
        if (!DestinatarioNFCe::CNPJPermitido(cliente->Codigo("CM_IND_IE", -1), dia))
            throw EZvNFeException(DestinatarioNFCe::SemCNPJ(dia));
        if (DestinatarioNFCe::CNPJExigeUF(dia) && cliente->Aparado("CM_UF_CLI").isEmpty())
            throw EZvNFeException(DestinatarioNFCe::SemUF());
        return sDoc;
    }

    static bool exterior(const TLinhaMontagemNFe& cliente) { return cliente.Aparado("CM_UF_CLI") == QLatin1String(UFExterior); }

    // Step 6: only on request, from the stored document number or the customer; a CPF or no one.
    void destinatario()
    {
        // A consumer, when one is named at all: never an ICMS taxpayer.
        m_nfe->Dest.indIEDest = TpcnindIEDest::inNaoContribuinte;
        const bool bPedido = m_cab.Aparado("CM_INFO_DEST") == QLatin1String("S");
        if (!bPedido && !m_bTeste)
            return;
        const int iCli = m_cab.Codigo("CM_COD_CLI");
        const TLinhaMontagemNFe l = iCli < 2 ? TLinhaMontagemNFe()
                                             : TLinhaMontagemNFe::Le(m_db, QStringLiteral("TAB_CAD_CLI"),
                                                                     QStringLiteral("SELECT * FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {iCli});
        const QString sDoc = !bPedido || (iCli >= 2 && !l.Existe()) ? QString() : documentoDest(iCli < 2 ? nullptr : &l);
        if (m_bTeste || homologacao()) {
            homologacaoDest(sDoc);
            // A company's CNPJ is checked against the register of its state there too.
            if (DestinatarioNFCe::EhCNPJ(sDoc))
                enderecoDest(l);
            if (bPedido && l.Existe() && exterior(l))
                TMontagemNFe::DestinatarioExterior(l.Aparado("CM_UF_CLI"), l.Texto("CM_CNPJ_CLI"), m_nfe->Dest);
            return;
        }
        TDest& d = m_nfe->Dest;
        if (iCli < 2) {
            if (!sDoc.isEmpty()) {
                d.CNPJCPF = sDoc;
                d.indIEDest = TpcnindIEDest::inNaoContribuinte;
            }
            return;
        }
        if (!l.Existe())
            return;
        const QString cnpj = sDoc;
        d.CNPJCPF = cnpj;
        if (!l.Aparado("CM_CCM_CLI").isEmpty())
            d.IM = TMontagemNFe::Limpo(l.Texto("CM_CCM_CLI"));
        d.xNome = TMontagemNFe::Primeiros60(l.Texto("CM_RAZ_SOC"));
        // A company's CNPJ reaches here only registered as not contributing (indicator 9).
        const QString ie = TMontagemNFe::Limpo(l.Texto("CM_IE_CLI")).trimmed();
        switch (TMontagemNFe::DestinatarioExterior(l.Aparado("CM_UF_CLI"), l.Texto("CM_CNPJ_CLI"), d) ? 0
                                                                                                      : l.Codigo("CM_IND_IE", -1)) {
        case 1:
            d.indIEDest = TpcnindIEDest::inContribuinte;
            d.IE = ie;
            break;
        case 2: d.indIEDest = TpcnindIEDest::inIsento; break;
        case 9:
            d.indIEDest = TpcnindIEDest::inNaoContribuinte;
            if (cnpj.size() == 14 && !ie.isEmpty())
                d.IE = ie;
            break;
        default: break;
        }
        if (!l.Aparado("CM_SUF_RMA").isEmpty())
            d.ISUF = l.Texto("CM_SUF_RMA");
        enderecoDest(l);
    }

    // The customer's address, with its UF.
    void enderecoDest(const TLinhaMontagemNFe& l)
    {
        TenderDest& end = m_nfe->Dest.EnderDest;
        bool ok = false;
        const int cep = TMontagemNFe::Limpo(l.Texto("CM_CEP_CLI")).trimmed().toInt(&ok);
        // A postal code abroad is no CEP.
        if (ok && !exterior(l))
            end.CEP = cep;
        end.xLgr = TMontagemNFe::Primeiros60(l.Texto("CM_END_CLI"));
        end.nro = TMontagemNFe::Primeiros60(l.Texto("CM_NUM_END"));
        end.xCpl = TMontagemNFe::Primeiros60(l.Texto("CM_COM_PLE"));
        end.xBairro = TMontagemNFe::Primeiros60(l.Texto("CM_BAI_CLI"));
        end.xMun = TMontagemNFe::Primeiros60(l.Texto("CM_CID_CLI"));
        end.cMun = l.Codigo("CM_COD_MUN");
        end.UF = l.Aparado("CM_UF_CLI");
        qint64 pais = 0;
        if (l.Inteiro("CM_COD_PAIS", pais)) {
            end.cPais = static_cast<int>(pais);
            end.xPais = m_modulo.SelecionaPais(QString::number(pais));
        }
        end.fone = TMontagemNFe::SemBrancos(TMontagemNFe::Limpo(l.Texto("CM_TEL1_CLI")));
    }

    // Steps 7 and 8.
    void itens()
    {
        int n = 1;
        for (const TLinhaMontagemNFe& l : m_itens) {
            TDetCollectionItem& det = m_nfe->Det.Add();
            m_vTotTrib += TMontagemNFe::Produto(l, det, n++);
            QString sAchado;
            m_modulo.MontaImpostosItemNFCe(det, l.Registro(), sAchado);
            TMontagemNFe::BeneficioFiscal(m_db, l, *m_nfe, det);
            if (!sAchado.isEmpty())
                m_modulo.sAchadosNFCE << sAchado;
        }
    }

    // Step 9: the NF-e's totals without the interstate shares and withholdings; the service's
    // competence is the emission date.
    void total()
    {
        TMontagemNFe::TotalICMS(m_cab, *m_nfe);
        m_nfe->Total.ICMSTot.vTotTrib = TMontagemNFe::Dec4(m_vTotTrib);
        TMontagemNFe::TotalISSQN(m_cab, m_cfg, *m_nfe, ZvUtil::DateTimeToDays(m_emissao));
    }

    // Step 11, in layout 4.00's detPag: each declared payment as it is (its code through the
    // layout's table, anything the table lacks "other" rather than cash), cash as tendered (what
    // the shop kept and the change it gave back), the card group for cards, and what they pass
    // the total by as the change.
    void pagamento()
    {
        TpagCollection& pag = m_nfe->pag;
        const TpcnIndicadorPagamento indPag = m_nfe->Ide.indPag;
        TCentavos soma, vOutras;
        for (const TLinhaMontagemNFe& p : m_pgts) {
            TpagCollectionItem& item = pag.Add();
            if (indPag != TpcnIndicadorPagamento::ipOutras)
                item.indPag = indPag;
            bool ok = false;
            const TpcnFormaPagamento forma = zvConversao::StrToFormaPagamento(ok, p.Aparado("CM_FORMA"));
            item.tPag = ok ? forma : TpcnFormaPagamento::fpOutro;
            if (item.tPag == TpcnFormaPagamento::fpOutro)
                item.xPag = TMontagemNFe::DescricaoPagamento(p);
            TCentavos v = p.Centavos("CM_VAL_PGT");
            if (item.tPag == TpcnFormaPagamento::fpDinheiro)
                v += p.Centavos("CM_VAL_TROCO");
            item.vPag = TMontagemNFe::Dec4(v);
            soma += v;
            if (item.tPag != TpcnFormaPagamento::fpDinheiro)
                vOutras += v;
            item.tpIntegra = p.Codigo("CM_INTEGRA_PGT") == 1 ? TtpIntegra::tiPagIntegrado : TtpIntegra::tiPagNaoIntegrado;
            // A card's payment and a dynamic Pix's carry the card group (391 without it); a brand
            // nobody registered is "other" (99), never a brand of someone else's.
            if (item.tPag == TpcnFormaPagamento::fpCartaoCredito || item.tPag == TpcnFormaPagamento::fpCartaoDebito
                || item.tPag == TpcnFormaPagamento::fpPagamentoInstantaneo) {
                bool okBand = false;
                const TpcnBandeiraCartao band = zvConversao::StrToBandeiraCartao(okBand, p.Aparado("CM_BANDEIRA"));
                item.tBand = okBand ? band : TpcnBandeiraCartao::bcOutros;
                item.cAut = p.Aparado("CM_NUM_AUT");
                item.CNPJ = TMontagemNFe::Limpo(p.Texto("CM_CNPJ_CRED")).trimmed();
            }
        }
        const TCentavos vNF = m_cab.Centavos("CM_TOT_NF");
        TMontagemNFe::ConferePagamentos(vNF, vOutras, QStringLiteral("NFC-e"));
        if (soma > vNF)
            pag.vTroco = TMontagemNFe::Dec4(soma - vNF);
    }

    void gera()
    {
        const QByteArray xml = m_nota->GerarXML();
        m_modulo.MemoEnvio = QString::fromUtf8(xml);
        if (zvAuxiliar::CaracteresDaChave(m_nfe->infNFe.ID).isEmpty())
            throw EZvNFeException(s("Não foi possível gerar a chave de acesso da NFC-e: %1").arg(m_nota->Alertas()));
    }

    TFrmNovoModuloNFE& m_modulo;
    QSqlDatabase m_db;
    const int m_iCodCab;
    const QDateTime m_dhInformada;
    const bool m_bTeste;
    TNFe* m_nfe = nullptr;
    NotaFiscal* m_nota = nullptr;
    TLinhaMontagemNFe m_cab, m_emp, m_cfg;
    std::vector<TLinhaMontagemNFe> m_itens, m_pgts;
    TCentavos m_vTotTrib;
    QDateTime m_emissao;
};

} // namespace

TFusoEstadoNFCe::TFusoEstadoNFCe(TZvNFe& nfe) : m_nfe(nfe)
{
    zvAuxiliar::TTimeZoneConf& conf = m_nfe.Configuracoes().WebServices().TimeZoneConf();
    m_antes.Assign(conf);
    m_antesGlobal.Assign(zvAuxiliar::TimeZoneConfGlobal());
    conf.setModoDeteccao(zvAuxiliar::TTimeZoneModoDeteccao::tzPCN);
}

TFusoEstadoNFCe::~TFusoEstadoNFCe()
{
    m_nfe.Configuracoes().WebServices().TimeZoneConf().Assign(m_antes);
    zvAuxiliar::TimeZoneConfGlobal().Assign(m_antesGlobal);
}

QDateTime TFrmNovoModuloNFE::PedeEmissaoNFCE(int iCodCabNFE)
{
    QString sTexto;
    if (PedeDataHoraNFCE)
        sTexto = PedeDataHoraNFCE();
    else if (!Mensagens().InformeTEF(kPerguntaDataHoraMontagemNFCe, 0, 19, sTexto))
        sTexto.clear();
    if (sTexto.trimmed().isEmpty())
        return {};
    const QDateTime d = QDateTime::fromString(sTexto.trimmed(), kFormatoDataHoraMontagemNFCe);
    if (!d.isValid()) {
        Mensagens().Aviso(s("Data invalida"), kAviso);
        return {};
    }
    // Who typed which time: an emission time not the clock's is the shop's word.
    Principal().RegistraLOGNFE(s("DATA HORA NFC-E"), s("NFC-e %1 emitida com a data e hora informadas: %2")
                                                         .arg(QString::number(iCodCabNFE), d.toString(kFormatoDataHoraMontagemNFCe)));
    return d;
}

void TFrmNovoModuloNFE::MontaNFCE(int iCodCabNFE, TModoEnvioNFe modo, bool bCtrl, const QDateTime& dhInformada)
{
    const QDateTime dh = dhInformada.isValid() || !bCtrl ? dhInformada : PedeEmissaoNFCE(iCodCabNFE);
    TMontagemNFCe(*this, iCodCabNFE, dh, modo != TModoEnvioNFe::Envio).Monta();
}
