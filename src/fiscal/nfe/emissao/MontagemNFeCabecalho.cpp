// The groups before the items: ide, the authorised reader and the referenced documents, emit,
// dest and the pick-up and delivery places.
#include "fiscal/nfe/emissao/MontagemNFe.h"

#include "core/Texto.h"
#include "core/Utf8.h"
#include "dfe/core/ChaveAcesso.h"
#include "dfe/core/Estados.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/ZvDFeException.h"
#include "dfe/nfe/NFe.h"
#include "context/DMPrincipal.h"
#include "fiscal/comum/NumeracaoNFe.h"
#include "fiscal/comum/ReferenciaConsumidorNFe.h"

#include <QDateTime>
#include <QRandomGenerator>

namespace {

// In homologation the authority takes the recipient's own CPF or CNPJ and registration under this
// name only (rejection 598); the fixed CNPJ of the first layouts is no longer asked for.
constexpr const char* kNomeHomologacaoMontagemCab = "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";

// A date and a time of two columns as the model's days; 0 when the date is empty.
double diasMontagemCab(const QDate& data, const QTime& hora)
{
    if (!data.isValid())
        return 0;
    return ZvUtil::DateTimeToDays(QDateTime(data, hora.isValid() ? hora : QTime(0, 0)));
}

// The recipient's three sources, in the order they are taken.
enum TFonteDestMontagemCab { kFornecedor, kCliente, kSeguradora };

// The columns of one source, by the element they fill.
struct TColunasDestMontagemCab {
    const char *cnpj, *cep, *end, *num, *cpl, *bai, *cid, *uf, *fone, *ie, *nome;
};

constexpr TColunasDestMontagemCab kColunasDestMontagemCab[] = {
    {"CM_CNPJ_FOR", "CM_CEP_FOR", "CM_END_FOR", "CM_NUM_END", "CM_CMP_FOR", "CM_BAI_FOR", "CM_CID_FOR", "CM_UF_FOR",
     "CM_TEL1_FOR", "CM_IE_FOR", "CM_RAZ_SOC"},
    {"CM_CNPJ_CLI", "CM_CEP_CLI", "CM_END_CLI", "CM_NUM_END", "CM_COM_PLE", "CM_BAI_CLI", "CM_CID_CLI", "CM_UF_CLI",
     "CM_TEL1_CLI", "CM_IE_CLI", "CM_RAZ_SOC"},
    {"CM_CNPJ", "CM_CEP", "CM_END", "CM_NUM_END", "CM_CMPL", "CM_BAI", "CM_CID", "CM_UF", "CM_TEL1", "CM_IE",
     "CM_NOM_SEG"},
};

} // namespace

// A3.
void TMontagemNFe::ide()
{
    TIde& ide = m_nfe->Ide;
    const TLinhaMontagemNFe& c = m_cab;
    ide.natOp = Primeiros60(c.Texto("CM_NAT_OPE"));
    ide.modelo = c.Obrigatorio("CM_MOD_ELO", s("Modelo da NF-e"));
    ide.serie = c.Obrigatorio("CM_SER_IE", s("Série da NF-e"));

    Numero(m_modulo, c, ide,
           m_modo == TModoEnvioNFe::ValidacaoJanela || m_modo == TModoEnvioNFe::ValidacaoGrade ||
               m_modo == TModoEnvioNFe::Salvar,
           m_cfg.Aparado("CM_TIP_AMB"), QStringLiteral("NF-e"));

    switch (c.Codigo("CM_DES_TINO")) {
    case 2: ide.idDest = TpcnDestinoOperacao::doInterestadual; break;
    case 3: ide.idDest = TpcnDestinoOperacao::doExterior; break;
    default: ide.idDest = TpcnDestinoOperacao::doInterna; break;
    }
    switch (c.Codigo("CM_CONSU_FINAL", -1)) {
    case 0: ide.indFinal = TpcnConsumidorFinal::cfNao; break;
    case 1: ide.indFinal = TpcnConsumidorFinal::cfConsumidorFinal; break;
    default: break;
    }
    Presenca(c, ide);
    Intermediador(c, *m_nfe);
    if (!c.Data("CM_DAT_EMI").isValid())
        throw EZvNFeException(s("A data de emissão da NF-e não foi informada."));
    ide.dEmi = diasMontagemCab(c.Data("CM_DAT_EMI"), c.Hora("CM_NOVO_HORA_EMI"));
    ide.dSaiEnt = diasMontagemCab(c.Data("CM_DAT_ENT_SAI"), c.Hora("CM_HOR_EMI"));
    ide.tpAmb = homologacao() ? TpcnTipoAmbiente::taHomologacao : TpcnTipoAmbiente::taProducao;
    ide.tpNF = c.Codigo("CM_TIP_OPE") == 1 ? TpcnTipoNFe::tnSaida : TpcnTipoNFe::tnEntrada;
    const int iTipEmi = c.Codigo("CM_TIP_EMI");
    if (const QString sRecusa = TFrmNovoModuloNFE::TipoEmissaoRecusado(iTipEmi); !sRecusa.isEmpty())
        throw EZvNFeException(sRecusa);
    switch (iTipEmi) {
    case 6: ide.tpEmis = TpcnTipoEmissao::teSVCAN; break;
    case 7: ide.tpEmis = TpcnTipoEmissao::teSVCRS; break;
    default: ide.tpEmis = TpcnTipoEmissao::teNormal; break;
    }
    if (iTipEmi == 6 || iTipEmi == 7) {
        ide.dhCont = diasMontagemCab(c.Data("CM_DAT_DPEC"), c.Hora("CM_HOR_DPEC"));
        ide.xJust = c.Texto("CM_JUST_DPEC");
    }
    // Layout 4.00 writes the indicator in pag/detPag; ide keeps it for the other layouts.
    switch (c.Codigo("CM_FOR_PGT")) {
    case 1: ide.indPag = TpcnIndicadorPagamento::ipPrazo; break;
    case 2: ide.indPag = TpcnIndicadorPagamento::ipOutras; break;
    default: ide.indPag = TpcnIndicadorPagamento::ipVista; break;
    }
    switch (c.Codigo("CM_FIN_ALD")) {
    case 2: ide.finNFe = TpcnFinalidadeNFe::fnComplementar; break;
    case 3: ide.finNFe = TpcnFinalidadeNFe::fnAjuste; break;
    case 4: ide.finNFe = TpcnFinalidadeNFe::fnDevolucao; break;
    default: ide.finNFe = TpcnFinalidadeNFe::fnNormal; break;
    }
    // The DANFE's layout of the settings (a new engine document would ask for none).
    ide.tpImp = m_modulo.Controles.rgTipoDanfe == 1 ? TpcnTipoImpressao::tiPaisagem : TpcnTipoImpressao::tiRetrato;
    ide.verProc = QStringLiteral("1.0.0.0");
    ide.cUF = zvAuxiliar::SiglaParaCodigoUF(m_emp.Aparado("CM_UF"));
    ide.cMunFG = m_emp.Codigo("CM_COD_MUN");
}

void TMontagemNFe::Numero(TFrmNovoModuloNFE& modulo, const TLinhaMontagemNFe& c, TIde& ide, bool bEnsaio,
                          const QString& sAmbiente, const QString& sDocumento)
{
    qint64 numero = 0;
    c.Inteiro("CM_NUM_NF", numero);
    const bool bSemNumero = numero <= 0;
    if (bSemNumero)
        numero = 0;
    if (bSemNumero && bEnsaio) {
        numero = NumeracaoNFe::Proximo(modulo.Principal().DBAUTO(), c.Texto("CM_MOD_ELO"), c.Texto("CM_SER_IE"), sAmbiente);
        if (numero <= 0)
            throw EZvNFeException(s("Não foi possível obter o próximo número da %1.").arg(sDocumento));
    }
    ide.nNF = static_cast<int>(numero);
    ide.cNF = CodigoNumerico(c.Texto("CM_CHA_VE_NFE"), ide.modelo, ide.serie, ide.nNF);
}

bool TMontagemNFe::CodigoNumericoAceito(int cNF, int iNumero)
{
    if (cNF < 0 || cNF > 99999999 || cNF == iNumero)
        return false;
    const QString d = QStringLiteral("%1").arg(cNF, 8, 10, QLatin1Char('0'));
    bool bIguais = true, bSobe = true, bDesce = true;
    for (int i = 1; i < d.size(); ++i) {
        const int a = d[i - 1].digitValue(), b = d[i].digitValue();
        bIguais = bIguais && b == a;
        bSobe = bSobe && b == (a + 1) % 10;
        bDesce = bDesce && b == (a + 9) % 10;
    }
    return !bIguais && !bSobe && !bDesce;
}

int TMontagemNFe::CodigoNumerico(const QString& sChaveGuardada, int iModelo, int iSerie, int iNumero)
{
    // The key's digits: cUF 2, AAMM 4, CNPJ 14, model 2, series 3, number 9, tpEmis 1, cNF 8, DV.
    const QString k = sChaveGuardada.trimmed();
    int dv = -1;
    const bool bChave = zvAuxiliar::FormaDaChave(k) && zvAuxiliar::CalcularDigitoChave(dv, k.left(43))
                        && dv == k[43].digitValue();
    if (bChave && k.mid(20, 2).toInt() == iModelo
        && k.mid(22, 3).toInt() == iSerie && k.mid(25, 9).toLongLong() == iNumero) {
        const int cNF = k.mid(35, 8).toInt();
        if (CodigoNumericoAceito(cNF, iNumero))
            return cNF;
    }
    int cNF = 0;
    do
        cNF = static_cast<int>(QRandomGenerator::system()->bounded(100000000));
    while (!CodigoNumericoAceito(cNF, iNumero));
    return cNF;
}

void TMontagemNFe::Intermediador(const TLinhaMontagemNFe& c, TNFe& nfe)
{
    nfe.Ide.indIntermed = c.Codigo("CM_IND_INTERMED", 0) == 1 ? 1 : 0;
    nfe.infIntermed.CNPJ = nfe.Ide.indIntermed == 1 ? Limpo(c.Texto("CM_CNPJ_INTERMED")).trimmed() : QString();
    nfe.infIntermed.idCadIntTran = nfe.Ide.indIntermed == 1 ? c.Aparado("CM_ID_INTERMED") : QString();
}

void TMontagemNFe::Presenca(const TLinhaMontagemNFe& c, TIde& ide)
{
    const int iPres = c.Codigo("CM_IND_PRES", -1);
    if ((iPres >= 0 && iPres <= 4) || iPres == 9) {
        bool ok = false;
        const TpcnPresencaComprador p = zvConversao::StrToPresencaComprador(ok, QString::number(iPres));
        if (ok)
            ide.indPres = p;
    }
}

// A4.
void TMontagemNFe::referencias()
{
    const QString cnpjContab = m_modulo.sCNPJContabilidade.trimmed();
    if (!cnpjContab.isEmpty())
        m_nfe->autXML.Add().CNPJCPF = Limpo(cnpjContab);
    // A consumer's document referenced where the ban holds is refused before anything is made of
    // the note, whatever road it came by (the preparation's check may be passed over).
    const QDate dEmissao = m_nfe->Ide.dEmi > 0 ? ZvUtil::DaysToDateTime(m_nfe->Ide.dEmi).date() : QDate();
    const bool bVedada = ReferenciaConsumidorNFe::Vedada(m_cab.Codigo("CM_FIN_ALD"), dEmissao);
    if (m_cab.Aparado("CM_REF_ECF") == QLatin1String("S")) {
        if (bVedada)
            throw EZvNFeException(ReferenciaConsumidorNFe::Mensagem(ReferenciaConsumidorNFe::kCupomFiscal, dEmissao));
        TNFrefCollectionItem& r = m_nfe->Ide.NFref.Add();
        r.RefECF.modelo = TpcnECFModRef::ECFModRef2D;
        r.RefECF.nECF = QString::number(m_cab.Codigo("CM_NUM_SEQ_ECF"));
        r.RefECF.nCOO = QStringLiteral("%1").arg(m_cab.Codigo("CM_NUM_COO_ECF"), 6, 10, QLatin1Char('0'));
    }
    if (!m_cab.Aparado("CM_CHV_NFE_REF").isEmpty()) {
        const QString sDocumento = ReferenciaConsumidorNFe::DocumentoDaChave(m_cab.Texto("CM_CHV_NFE_REF"));
        if (bVedada && !sDocumento.isEmpty())
            throw EZvNFeException(ReferenciaConsumidorNFe::Mensagem(sDocumento, dEmissao));
        m_nfe->Ide.NFref.Add().refNFe = m_cab.Texto("CM_CHV_NFE_REF");
    }
}

// A5.
void TMontagemNFe::emitente() { Emitente(m_modulo, m_emp, m_nfe->Emit); }

void TMontagemNFe::Emitente(TFrmNovoModuloNFE& modulo, const TLinhaMontagemNFe& e, TEmit& em)
{
    em.CNPJCPF = Limpo(e.Texto("CM_CNPJ"));
    em.IE = Limpo(e.Texto("CM_IE"));
    em.xNome = SemEComercial(Primeiros60(e.Texto("CM_RAZ_SOC")));
    em.xFant = SemEComercial(Primeiros60(e.Texto("CM_FAN_TAS")));
    TenderEmit& end = em.EnderEmit;
    end.fone = SemBrancos(Limpo(e.Texto("CM_TEL_NFE")));
    bool ok = false;
    end.CEP = Limpo(e.Texto("CM_CEP")).trimmed().toInt(&ok);
    if (!ok)
        throw EZvNFeException(s("CEP da empresa inválido: \"%1\".").arg(e.Texto("CM_CEP")));
    end.xLgr = Primeiros60(e.Texto("CM_END"));
    end.nro = Primeiros60(e.Texto("CM_NUM_END"));
    end.xCpl = Primeiros60(e.Texto("CM_CMPL"));
    end.xBairro = Primeiros60(e.Texto("CM_BAI"));
    end.cMun = e.Obrigatorio("CM_COD_MUN", s("Código do município da empresa"));
    end.xMun = Primeiros60(e.Texto("CM_CID"));
    end.UF = e.Aparado("CM_UF");
    qint64 pais = 0;
    if (e.Inteiro("CM_COD_PAIS", pais)) {
        end.cPais = static_cast<int>(pais);
        end.xPais = modulo.SelecionaPais(QString::number(pais));
    }
    if (!e.Aparado("CM_INS_MUN").isEmpty())
        em.IM = Limpo(e.Texto("CM_INS_MUN"));
    if (!e.Aparado("CM_CNAE").isEmpty())
        em.CNAE = Limpo(e.Texto("CM_CNAE"));
    switch (e.Codigo("CM_REG_TRI")) {
    case 1: em.CRT = TpcnCRT::crtSimplesNacional; break;
    case 2: em.CRT = TpcnCRT::crtSimplesExcessoReceita; break;
    case 4: em.CRT = TpcnCRT::crtSimplesMEI; break;
    default: em.CRT = TpcnCRT::crtRegimeNormal; break;
    }
}

bool TMontagemNFe::DestinatarioExterior(const QString& sUF, const QString& sDocumento, TDest& d)
{
    if (sUF.trimmed() != QLatin1String(UFExterior))
        return false;
    d.idEstrangeiro = SemBrancos(sDocumento.trimmed());
    d.CNPJCPF.clear();
    d.IE.clear();
    d.indIEDest = TpcnindIEDest::inNaoContribuinte;
    return true;
}

// A6: supplier, customer, insurer, each over the one before where it sets an element.
void TMontagemNFe::destinatario()
{
    struct TFonte {
        const char *chave, *tabela, *coluna;
    };
    constexpr TFonte fontes[] = {{"CM_COD_FOR", "TAB_CAD_FOR", "CM_COD_FOR"},
                                 {"CM_COD_CLI", "TAB_CAD_CLI", "CM_COD_CLI"},
                                 {"CM_COD_SEG", "TAB_CAD_SEG", "CM_COD_SEG"}};
    for (int i = 0; i < 3; ++i) {
        const int chave = m_cab.Codigo(fontes[i].chave);
        if (chave <= 0)
            continue;
        const QString tabela = QString::fromLatin1(fontes[i].tabela);
        const TLinhaMontagemNFe l = TLinhaMontagemNFe::Le(
            m_db, tabela,
            QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(tabela, QString::fromLatin1(fontes[i].coluna)), {chave});
        if (l.Existe())
            destinatarioDe(l, i);
    }
}

void TMontagemNFe::destinatarioDe(const TLinhaMontagemNFe& l, int iFonte)
{
    const TColunasDestMontagemCab& k = kColunasDestMontagemCab[iFonte];
    TDest& d = m_nfe->Dest;
    TenderDest& end = d.EnderDest;
    const bool bHomolog = homologacao();
    const QString uf = l.Aparado(k.uf);
    const bool bExterior = uf == QLatin1String(UFExterior);

    d.CNPJCPF = Limpo(l.Texto(k.cnpj));
    d.idEstrangeiro.clear();
    if (iFonte == kCliente && !l.Aparado("CM_CCM_CLI").isEmpty())
        d.IM = Limpo(l.Texto("CM_CCM_CLI"));
    bool ok = false;
    const int cep = Limpo(l.Texto(k.cep)).trimmed().toInt(&ok);
    // A postal code abroad is no CEP.
    if (ok && !bExterior)
        end.CEP = cep;
    end.xLgr = Primeiros60(l.Texto(k.end));
    end.nro = Primeiros60(l.Texto(k.num));
    end.xCpl = Primeiros60(l.Texto(k.cpl));
    end.xBairro = Primeiros60(l.Texto(k.bai));
    if (!bExterior) {
        end.cMun = l.Obrigatorio("CM_COD_MUN", s("Código do município do destinatário"));
        end.xMun = Primeiros60(l.Texto(k.cid));
    }
    end.UF = uf;
    end.fone = SemBrancos(Limpo(l.Texto(k.fone)));

    // The tax registration, the same in both environments.
    const QString ie = Limpo(l.Texto(k.ie));
    d.IE.clear();
    switch (DestinatarioExterior(uf, l.Texto(k.cnpj), d) ? 9 : l.Codigo("CM_IND_IE", -1)) {
    case 1:
        d.indIEDest = TpcnindIEDest::inContribuinte;
        d.IE = ie;
        break;
    case 2:
        d.indIEDest = TpcnindIEDest::inIsento;
        d.IE = ie;
        break;
    case 9:
        d.indIEDest = TpcnindIEDest::inNaoContribuinte;
        // A company may hold an IE without being a contributor; a person sends none.
        if (!bExterior && Limpo(l.Texto(k.cnpj)).trimmed().size() == 14 && !ie.trimmed().isEmpty())
            d.IE = ie;
        break;
    default: d.indIEDest = TpcnindIEDest::inContribuinte; break;
    }
    d.xNome = bHomolog ? QString::fromLatin1(kNomeHomologacaoMontagemCab) : Primeiros60(l.Texto(k.nome));
    qint64 pais = 0;
    if (l.Inteiro("CM_COD_PAIS", pais)) {
        end.cPais = static_cast<int>(pais);
        end.xPais = m_modulo.SelecionaPais(QString::number(pais));
    }
    if (iFonte != kSeguradora && !l.Aparado("CM_SUF_RMA").isEmpty())
        d.ISUF = l.Texto("CM_SUF_RMA");
}

// A7.
void TMontagemNFe::locais()
{
    auto le = [this](const char* sTabela, const char* sChave, const char* sCodCab) {
        const QString tabela = QString::fromLatin1(sTabela);
        return TLinhaMontagemNFe::Le(
            m_db, tabela, QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(tabela, QString::fromLatin1(sChave)),
            {m_cab.Codigo(sCodCab)});
    };
    auto preenche = [](const TLinhaMontagemNFe& l, auto& g) {
        g.CNPJCPF = l.Texto("CM_CNPJ");
        g.xLgr = l.Texto("CM_END");
        g.nro = l.Texto("CM_NUM_END");
        g.xCpl = l.Texto("CM_CMPL");
        g.xBairro = l.Texto("CM_BAI");
        g.xMun = l.Texto("CM_CID");
        g.cMun = l.Obrigatorio("CM_COD_MUN", s("Código do município do local"));
        g.UF = l.Texto("CM_UF");
    };
    if (m_cab.Aparado("CM_LOC_RETIR") == QLatin1String("S")) {
        const TLinhaMontagemNFe l = le("TAB_LOC_RETIR", "CM_COD_RETIR", "CM_COD_LOC_RETIR");
        if (l.Existe())
            preenche(l, m_nfe->Retirada);
    }
    if (m_cab.Aparado("CM_LOC_ENTRG") == QLatin1String("S")) {
        const TLinhaMontagemNFe l = le("TAB_LOC_ENTRG", "CM_COD_LOC", "CM_COD_LOC_ENTRG");
        if (l.Existe())
            preenche(l, m_nfe->Entrega);
    }
}
