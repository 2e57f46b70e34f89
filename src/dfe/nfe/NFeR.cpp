#include "dfe/nfe/NFeR.h"

#include "dfe/core/Rotinas.h"
#include "dfe/core/ZvDFeException.h"
#include "core/Utf8.h"

#include <QDate>
#include <QScopeGuard>
#include <QStringList>
#include <QDateTime>
#include <QTime>

namespace {

// The typed reads of the current group of one text reader, converted to the model's types.
struct TCampoNFeR {
    TLeitor& l;
    // Where a code its table does not know is noted ("CST 99"); none: not noted.
    QStringList* naoLidos = nullptr;

    QString str(const char* tag) const { return l.rCampo(TpcnTipoCampo::tcStr, QLatin1String(tag)).toString(); }
    QString esp(const char* tag) const { return l.rCampo(TpcnTipoCampo::tcEsp, QLatin1String(tag)).toString(); }
    int inteiro(const char* tag) const
    {
        return static_cast<int>(l.rCampo(TpcnTipoCampo::tcInt, QLatin1String(tag)).toLongLong());
    }
    // The digits as written when they are a number (no rounding through a double), else the
    // number the text converts to with either separator, else 0.
    TDecimal4 dec(const char* tag) const
    {
        const QString texto = esp(tag).trimmed();
        TDecimal4 d;
        if (texto.isEmpty() || TDecimal4::DeTexto(texto, d))
            return d;
        return TDecimal4::DeDouble(ZvUtil::TextToFloatDef(texto, 0.0));
    }
    double real(const char* tag) const { return l.rCampo(TpcnTipoCampo::tcDe10, QLatin1String(tag)).toDouble(); }
    // Dates, date-times and times as days since 1899-12-30; 0 when absent.
    double data(TpcnTipoCampo tipo, const char* tag) const
    {
        const QVariant v = l.rCampo(tipo, QLatin1String(tag));
        if (v.typeId() == QMetaType::QDate)
            return ZvUtil::DateTimeToDays(QDateTime(v.toDate(), QTime(0, 0)));
        if (v.typeId() == QMetaType::QDateTime)
            return ZvUtil::DateTimeToDays(v.toDateTime());
        if (v.typeId() == QMetaType::QTime)
            return ZvUtil::DateTimeToDays(QDateTime(QDate(1899, 12, 30), v.toTime()));
        return 0;
    }
    double dat(const char* tag) const { return data(TpcnTipoCampo::tcDat, tag); }
    double datHor(const char* tag) const { return data(TpcnTipoCampo::tcDatHor, tag); }
    double hor(const char* tag) const { return data(TpcnTipoCampo::tcHor, tag); }
    QString cnpjCpf() const { return l.rCampoCNPJCPF(); }

    // A code through its table; an empty or unknown one gives the table's fallback, an unknown one
    // noted as read.
    template <class E>
    E codigo(E (*conversor)(bool&, const QString&), const char* tag) const
    {
        bool ok = false;
        const QString texto = str(tag);
        const E valor = conversor(ok, texto);
        if (!ok && naoLidos && !texto.trimmed().isEmpty())
            naoLidos->append(QLatin1String(tag) + QLatin1Char(' ') + texto.trimmed());
        return valor;
    }
    // Codes read as integers first, so that an absent element converts "0".
    template <class E>
    E codigoInteiro(E (*conversor)(bool&, const QString&), const char* tag) const
    {
        bool ok = false;
        return conversor(ok, QString::number(inteiro(tag)));
    }
};

bool temDigitoNFeR(const QString& t)
{
    for (const QChar c : t)
        if (c.isDigit())
            return true;
    return false;
}

template <class Ender>
void lerEnderecoNFeR(const TCampoNFeR& c, Ender& e)
{
    e.xLgr = c.str("xLgr");
    e.nro = c.str("nro");
    e.xCpl = c.str("xCpl");
    e.xBairro = c.str("xBairro");
    e.cMun = c.inteiro("cMun");
    e.xMun = c.str("xMun");
    e.UF = c.str("UF");
    e.CEP = c.inteiro("CEP");
    e.cPais = c.inteiro("cPais");
    if (e.cPais == 0)
        e.cPais = 1058;
    e.xPais = c.str("xPais");
    if (e.xPais.isEmpty())
        e.xPais = QStringLiteral("BRASIL");
    e.fone = c.str("fone");
}

template <class Local>
void lerLocalNFeR(const TCampoNFeR& c, Local& e)
{
    e.CNPJCPF = c.cnpjCpf();
    e.xLgr = c.str("xLgr");
    e.nro = c.str("nro");
    e.xCpl = c.str("xCpl");
    e.xBairro = c.str("xBairro");
    e.cMun = c.inteiro("cMun");
    e.xMun = c.str("xMun");
    e.UF = c.str("UF");
}

} // namespace

TNFeR::TNFeR(TNFe& nfe) : m_nfe(nfe) {}

bool TNFeR::LerXml()
{
    QString erro;
    if (!TLeitor::XmlBemFormado(m_leitor.Arquivo, erro))
        throw EZvDFeException(s("Não foi possível ler a NF-e. ") + erro);
    // Read into a copy: groups absent from the text keep their values, and a failure halfway
    // leaves the document as it was.
    TNFe nfe(m_nfe);
    m_codigosNaoLidos.clear();
    lerIdentificacao(nfe);
    lerIde(nfe);
    lerPartes(nfe);
    lerItens(nfe);
    lerTotalTranspCobr(nfe);
    lerPagamentosAdicionais(nfe);
    lerAssinaturaProtocolo(nfe);
    m_nfe.Assign(nfe);
    return true;
}

void TNFeR::lerIdentificacao(TNFe& nfe)
{
    m_leitor.Grupo = m_leitor.Arquivo;
    const QString id = m_leitor.rAtributo(QStringLiteral("Id"), QStringLiteral("infNFe")).toString();
    if (!temDigitoNFeR(id))
        throw EZvDFeException(s("Não encontrei o atributo: Id"));
    const QString versao = m_leitor.rAtributo(QStringLiteral("versao"), QStringLiteral("infNFe")).toString();
    TDecimal4 v;
    if (!TDecimal4::DeTexto(versao, v) || v.Bruto() <= 0)
        throw EZvDFeException(s("Não encontrei o atributo: versao"));
    nfe.infNFe.ID = id;
    nfe.infNFe.Versao = v.ParaDouble();
}

void TNFeR::lerIde(TNFe& nfe)
{
    const TCampoNFeR c{m_leitor};
    const double versao = nfe.infNFe.GetVersao();
    if (m_leitor.rExtrai(1, QStringLiteral("ide")).isEmpty())
        return;
    TIde& ide = nfe.Ide;
    ide.cUF = c.inteiro("cUF");
    ide.cNF = c.inteiro("cNF");
    // 0 would mean "draw a random code" to the writer: a document read keeps its zero.
    if (ide.cNF == 0)
        ide.cNF = -2;
    ide.natOp = c.str("natOp");
    ide.indPag = c.codigo(zvConversao::StrToIndicadorPagamento, "indPag");
    ide.modelo = c.inteiro("mod");
    ide.serie = c.inteiro("serie");
    ide.nNF = c.inteiro("nNF");
    if (versao >= 3.0) {
        ide.dEmi = c.datHor("dhEmi");
        ide.dSaiEnt = c.datHor("dhSaiEnt");
        ide.idDest = c.codigo(zvConversao::StrToDestinoOperacao, "idDest");
        ide.indFinal = c.codigo(zvConversao::StrToConsumidorFinal, "indFinal");
        ide.indPres = c.codigo(zvConversao::StrToPresencaComprador, "indPres");
        ide.indIntermed = c.inteiro("indIntermed");
    } else {
        ide.dEmi = c.dat("dEmi");
        ide.dSaiEnt = c.dat("dSaiEnt");
        ide.hSaiEnt = c.hor("hSaiEnt");
    }
    ide.tpNF = c.codigo(zvConversaoNFe::StrToTipoNFe, "tpNF");
    ide.cMunFG = c.inteiro("cMunFG");
    ide.tpImp = c.codigo(zvConversao::StrToTipoImpressao, "tpImp");
    ide.tpEmis = c.codigo(zvConversao::StrToTipoEmissao, "tpEmis");
    ide.cDV = c.inteiro("cDV");
    ide.tpAmb = c.codigo(zvConversao::StrToTipoAmbiente, "tpAmb");
    ide.finNFe = c.codigo(zvConversaoNFe::StrToFinalidadeNFe, "finNFe");
    ide.procEmi = c.codigo(zvConversao::StrToProcessoEmissao, "procEmi");
    ide.verProc = c.str("verProc");
    ide.dhCont = c.datHor("dhCont");
    ide.xJust = c.str("xJust");

    ide.NFref.Clear();
    for (int k = 1; !m_leitor.rExtrai(2, QStringLiteral("NFref"), {}, k).isEmpty(); ++k) {
        TNFrefCollectionItem& ref = ide.NFref.Add();
        ref.refNFe = c.esp("refNFe");
        if (!c.str("refNF").trimmed().isEmpty()) {
            ref.RefNF.cUF = c.inteiro("cUF");
            ref.RefNF.AAMM = c.esp("AAMM");
            ref.RefNF.CNPJ = c.esp("CNPJ");
            ref.RefNF.modelo = c.inteiro("mod");
            ref.RefNF.serie = c.inteiro("serie");
            ref.RefNF.nNF = c.inteiro("nNF");
        }
        if (!c.str("refNFP").trimmed().isEmpty()) {
            ref.RefNFP.cUF = c.inteiro("cUF");
            ref.RefNFP.AAMM = c.esp("AAMM");
            ref.RefNFP.CNPJCPF = c.cnpjCpf();
            ref.RefNFP.IE = c.esp("IE");
            ref.RefNFP.modelo = QString::number(c.inteiro("mod"));
            ref.RefNFP.serie = c.inteiro("serie");
            ref.RefNFP.nNF = c.inteiro("nNF");
        }
        ref.refCTe = c.esp("refCTe");
        ref.RefECF.modelo = c.codigo(zvConversao::StrToECFModRef, "mod");
        ref.RefECF.nECF = c.str("nECF");
        ref.RefECF.nCOO = c.str("nCOO");
    }
}

void TNFeR::lerPartes(TNFe& nfe)
{
    const TCampoNFeR c{m_leitor};
    const double versao = nfe.infNFe.GetVersao();
    if (!m_leitor.rExtrai(1, QStringLiteral("emit")).isEmpty()) {
        TEmit& e = nfe.Emit;
        e.CNPJCPF = c.cnpjCpf();
        e.xNome = c.str("xNome");
        e.xFant = c.str("xFant");
        e.IE = c.str("IE");
        e.IEST = c.str("IEST");
        e.IM = c.str("IM");
        e.CNAE = c.str("CNAE");
        e.CRT = c.codigo(zvConversao::StrToCRT, "CRT");
        e.tpRegimeIBSCBS = c.str("tpRegimeIBSCBS");
        if (!m_leitor.rExtrai(2, QStringLiteral("enderEmit")).isEmpty())
            lerEnderecoNFeR(c, e.EnderEmit);
    }

    if (!m_leitor.rExtrai(1, QStringLiteral("avulsa")).isEmpty()) {
        TAvulsa& a = nfe.Avulsa;
        a.CNPJ = c.str("CNPJ");
        a.xOrgao = c.str("xOrgao");
        a.matr = c.str("matr");
        a.xAgente = c.str("xAgente");
        a.fone = c.str("fone");
        a.UF = c.str("UF");
        a.nDAR = c.str("nDAR");
        a.dEmi = c.dat("dEmi");
        a.vDAR = c.dec("vDAR");
        a.repEmi = c.str("repEmi");
        a.dPag = c.dat("dPag");
    }

    if (m_leitor.rExtrai(1, QStringLiteral("dest")).isEmpty()) {
        nfe.Dest.indIEDest = zvConversao::TpcnindIEDest::inNaoContribuinte;
    } else {
        TDest& d = nfe.Dest;
        d.CNPJCPF = c.cnpjCpf();
        d.xNome = c.str("xNome");
        d.IE = c.str("IE");
        d.ISUF = c.str("ISUF");
        d.Email = c.str("email");
        if (versao >= 3.0) {
            d.idEstrangeiro = c.str("idEstrangeiro");
            d.indIEDest = c.codigo(zvConversao::StrToindIEDest, "indIEDest");
            d.IM = c.str("IM");
        }
        if (!m_leitor.rExtrai(2, QStringLiteral("enderDest")).isEmpty())
            lerEnderecoNFeR(c, d.EnderDest);
    }

    if (!m_leitor.rExtrai(1, QStringLiteral("retirada")).isEmpty())
        lerLocalNFeR(c, nfe.Retirada);
    if (!m_leitor.rExtrai(1, QStringLiteral("entrega")).isEmpty())
        lerLocalNFeR(c, nfe.Entrega);

    nfe.autXML.Clear();
    for (int k = 1; !m_leitor.rExtrai(1, QStringLiteral("autXML"), {}, k).isEmpty(); ++k)
        nfe.autXML.Add().CNPJCPF = c.cnpjCpf();
}

void TNFeR::lerItens(TNFe& nfe)
{
    // Each item is read by a reader of its own holding that det group alone, so that no search
    // of an item reaches into the next one; the groups are walked by position.
    nfe.Det.Clear();
    qsizetype de = 0;
    for (int k = 1;; ++k) {
        const QByteArray det = m_leitor.rExtraiProximo(1, QStringLiteral("det"), de);
        if (det.isEmpty())
            break;
        TLeitor item;
        item.Arquivo = det;
        item.Grupo = det;
        const QString numero = item.rAtributo(QStringLiteral("nItem"), QStringLiteral("det")).toString();
        bool ok = false;
        numero.toInt(&ok);
        if (!ok)
            throw EZvDFeException(s("Número de item inválido na NF-e (item %1): \"%2\"").arg(k).arg(numero));
        lerItem(nfe, item);
    }
}

void TNFeR::lerItem(TNFe& nfe, TLeitor& item)
{
    const TCampoNFeR c{item};
    item.rExtrai(1, QStringLiteral("det"));
    TDetCollectionItem& det = nfe.Det.Add();
    // Items are numbered by their place, whatever the text numbered them.
    det.Prod.nItem = nfe.Det.Count();
    det.infAdProd = c.str("infAdProd");
    if (!item.rExtrai(2, QStringLiteral("DFeReferenciado")).isEmpty()) {
        det.DFeReferenciado.chaveAcesso = c.str("chaveAcesso");
        det.DFeReferenciado.nItem = c.inteiro("nItem");
    }
    item.rExtrai(1, QStringLiteral("det"));

    if (!item.rExtrai(2, QStringLiteral("prod")).isEmpty()) {
        TProd& p = det.Prod;
        p.cProd = c.str("cProd");
        p.cEAN = c.str("cEAN");
        p.xProd = c.str("xProd");
        p.NCM = c.str("NCM");
        p.EXTIPI = c.str("EXTIPI");
        p.SetCFOP(c.esp("CFOP"));
        p.uCom = c.str("uCom");
        p.qCom = c.dec("qCom");
        p.vUnCom = c.real("vUnCom");
        p.vProd = c.dec("vProd");
        p.cEANTrib = c.str("cEANTrib");
        p.uTrib = c.str("uTrib");
        p.qTrib = c.dec("qTrib");
        p.vUnTrib = c.real("vUnTrib");
        p.vFrete = c.dec("vFrete");
        p.vSeg = c.dec("vSeg");
        p.vDesc = c.dec("vDesc");
        p.vOutro = c.dec("vOutro");
        {
            bool ok = false;
            p.IndTot = zvConversao::StrToIndicadorTotal(ok, c.real("indTot") != 0 ? QStringLiteral("1") : QStringLiteral("0"));
        }
        p.xPed = c.str("xPed");
        p.nItemPed = c.str("nItemPed");
        p.nRECOPI = c.str("nRECOPI");
        p.nFCI = c.str("nFCI");
        p.CEST = c.str("CEST");
        p.cAtivSN = c.str("cAtivSN");
        p.cBenef = c.str("cBenef");

        p.NVE.Clear();
        for (int k = 1; !item.rExtrai(3, QStringLiteral("NVE"), {}, k).isEmpty(); ++k)
            p.NVE.Add().NVE = c.str("NVE");

        p.DI.Clear();
        for (int k = 1; !item.rExtrai(3, QStringLiteral("DI"), {}, k).isEmpty(); ++k) {
            TDICollectionItem& di = p.DI.Add();
            di.nDi = c.str("nDI");
            di.dDi = c.dat("dDI");
            di.xLocDesemb = c.str("xLocDesemb");
            di.UFDesemb = c.str("UFDesemb");
            di.dDesemb = c.dat("dDesemb");
            di.tpViaTransp = c.codigoInteiro(zvConversao::StrToTipoViaTransp, "tpViaTransp");
            di.vAFRMM = c.dec("vAFRMM");
            di.tpIntermedio = c.codigoInteiro(zvConversao::StrToTipoIntermedio, "tpIntermedio");
            di.CNPJ = c.cnpjCpf();
            di.UFTerceiro = c.str("UFTerceiro");
            di.cExportador = c.str("cExportador");
            di.adi.Clear();
            for (int a = 1; !item.rExtrai(4, QStringLiteral("adi"), {}, a).isEmpty(); ++a) {
                TAdiCollectionItem& adi = di.adi.Add();
                adi.nAdicao = c.inteiro("nAdicao");
                adi.nSeqAdi = c.inteiro("nSeqAdic");
                adi.cFabricante = c.str("cFabricante");
                adi.vDescDI = c.dec("vDescDI");
                adi.nDraw = c.str("nDraw");
            }
        }

        p.detExport.Clear();
        for (int k = 1; !item.rExtrai(3, QStringLiteral("detExport"), {}, k).isEmpty(); ++k) {
            TdetExportCollectionItem& ex = p.detExport.Add();
            ex.nDraw = c.str("nDraw");
            if (!item.rExtrai(4, QStringLiteral("exportInd")).isEmpty()) {
                ex.nRE = c.str("nRE");
                ex.chNFe = c.str("chNFe");
                ex.qExport = c.dec("qExport");
            }
        }

        p.rastro.Clear();
        for (int k = 1; !item.rExtrai(3, QStringLiteral("rastro"), {}, k).isEmpty(); ++k) {
            TrastroCollectionItem& r = p.rastro.Add();
            r.nLote = c.str("nLote");
            r.qLote = c.dec("qLote");
            r.dFab = c.dat("dFab");
            r.dVal = c.dat("dVal");
        }

        if (!item.rExtrai(3, QStringLiteral("veicProd")).isEmpty()) {
            TveicProd& v = p.veicProd;
            v.tpOP = c.codigo(zvConversaoNFe::StrToTipoOperacao, "tpOp");
            v.chassi = c.str("chassi");
            v.cCor = c.str("cCor");
            v.xCor = c.str("xCor");
            v.pot = c.str("pot");
            v.Cilin = c.str("cilin");
            v.pesoL = c.str("pesoL");
            v.pesoB = c.str("pesoB");
            v.nSerie = c.str("nSerie");
            v.tpComb = c.str("tpComb");
            v.nMotor = c.str("nMotor");
            v.CMT = c.str("CMT");
            v.dist = c.str("dist");
            v.anoMod = c.inteiro("anoMod");
            v.anoFab = c.inteiro("anoFab");
            v.tpPint = c.str("tpPint");
            v.tpVeic = c.inteiro("tpVeic");
            v.espVeic = c.inteiro("espVeic");
            v.VIN = c.str("VIN");
            v.condVeic = c.codigo(zvConversaoNFe::StrToCondicaoVeiculo, "condVeic");
            v.cMod = c.str("cMod");
            v.cCorDENATRAN = c.str("cCorDENATRAN");
            v.lota = c.inteiro("lota");
            v.tpRest = c.inteiro("tpRest");
        }

        p.med.Clear();
        for (int k = 1; !item.rExtrai(3, QStringLiteral("med"), {}, k).isEmpty(); ++k) {
            TmedCollectionItem& m = p.med.Add();
            m.cProdANVISA = c.str("cProdANVISA");
            m.nLote = c.str("nLote");
            m.qLote = c.dec("qLote");
            m.dFab = c.dat("dFab");
            m.dVal = c.dat("dVal");
            m.vPMC = c.dec("vPMC");
        }

        p.arma.Clear();
        for (int k = 1; !item.rExtrai(3, QStringLiteral("arma"), {}, k).isEmpty(); ++k) {
            TarmaCollectionItem& a = p.arma.Add();
            a.tpArma = c.codigo(zvConversaoNFe::StrToTipoArma, "tpArma");
            a.nSerie = c.str("nSerie");
            a.nCano = c.str("nCano");
            a.descr = c.str("descr");
        }

        if (!item.rExtrai(3, QStringLiteral("comb")).isEmpty()) {
            TComb& cb = p.comb;
            cb.cProdANP = c.inteiro("cProdANP");
            cb.pMixGN = c.dec("pMixGN");
            cb.descANP = c.str("descANP");
            cb.pGLP = c.dec("pGLP");
            cb.pGNn = c.dec("pGNn");
            cb.pGNi = c.dec("pGNi");
            cb.vPart = c.dec("vPart");
            cb.CODIF = c.esp("CODIF");
            cb.qTemp = c.dec("qTemp");
            cb.UFcons = c.str("UFCons");
            cb.ICMSCons.UFcons = cb.UFcons;
            if (!item.rExtrai(4, QStringLiteral("CIDE")).isEmpty()) {
                cb.CIDE.qBCProd = c.dec("qBCProd");
                cb.CIDE.vAliqProd = c.dec("vAliqProd");
                cb.CIDE.vCIDE = c.dec("vCIDE");
            }
            if (!item.rExtrai(4, QStringLiteral("encerrante")).isEmpty()) {
                cb.encerrante.nBico = c.inteiro("nBico");
                cb.encerrante.nBomba = c.inteiro("nBomba");
                cb.encerrante.nTanque = c.inteiro("nTanque");
                cb.encerrante.vEncIni = c.dec("vEncIni");
                cb.encerrante.vEncFin = c.dec("vEncFin");
            }
            if (!item.rExtrai(4, QStringLiteral("ICMSComb")).isEmpty()) {
                cb.ICMS.vBCICMS = c.dec("vBCICMS");
                cb.ICMS.vICMS = c.dec("vICMS");
                cb.ICMS.vBCICMSST = c.dec("vBCICMSST");
                cb.ICMS.vICMSST = c.dec("vICMSST");
            }
            if (!item.rExtrai(4, QStringLiteral("ICMSInter")).isEmpty()) {
                cb.ICMSInter.vBCICMSSTDest = c.dec("vBCICMSSTDest");
                cb.ICMSInter.vICMSSTDest = c.dec("vICMSSTDest");
            }
            if (!item.rExtrai(4, QStringLiteral("ICMSCons")).isEmpty()) {
                cb.ICMSCons.vBCICMSSTCons = c.dec("vBCICMSSTCons");
                cb.ICMSCons.vICMSSTCons = c.dec("vICMSSTCons");
                cb.ICMSCons.UFcons = c.str("UFCons");
            }
        }
    }

    lerImpostoItem(nfe, item, det);

    if (!item.rExtrai(2, QStringLiteral("impostoDevol")).isEmpty()) {
        det.pDevol = c.dec("pDevol");
        if (!item.rExtrai(3, QStringLiteral("IPI")).isEmpty())
            det.vIPIDevol = c.dec("vIPIDevol");
    }
}

void TNFeR::lerImpostoItem(const TNFe& nfe, TLeitor& item, TDetCollectionItem& det)
{
    QStringList naoLidos;
    const TCampoNFeR c{item, &naoLidos};
    const auto anota = qScopeGuard([&] {
        for (const QString& n : naoLidos)
            m_codigosNaoLidos << s("item %1: %2").arg(det.Prod.nItem).arg(n);
    });
    if (item.rExtrai(2, QStringLiteral("imposto")).isEmpty())
        return;
    TImposto& imp = det.Imposto;
    imp.vTotTrib = c.dec("vTotTrib");

    if (!item.rExtrai(3, QStringLiteral("ICMS")).isEmpty()) {
        TICMS& i = imp.ICMS;
        i.orig = c.codigo(zvConversao::StrToOrigemMercadoria, "orig");
        i.CST = c.codigo(zvConversao::StrToCSTIcms, "CST");
        i.CSOSN = c.codigoInteiro(zvConversao::StrToCSOSNIcms, "CSOSN");
        i.modBC = c.codigo(zvConversao::StrToDeterminacaoBaseIcms, "modBC");
        i.pRedBC = c.dec("pRedBC");
        i.vBC = c.dec("vBC");
        i.pICMS = c.dec("pICMS");
        i.vICMS = c.dec("vICMS");
        i.modBCST = c.codigo(zvConversao::StrToDeterminacaoBaseIcmsST, "modBCST");
        i.pMVAST = c.dec("pMVAST");
        i.pRedBCST = c.dec("pRedBCST");
        i.vBCST = c.dec("vBCST");
        i.pICMSST = c.dec("pICMSST");
        i.vICMSST = c.dec("vICMSST");
        i.UFST = c.str("UFST");
        i.pBCOp = c.dec("pBCOp");
        i.vBCSTRet = c.dec("vBCSTRet");
        i.vICMSSTRet = c.dec("vICMSSTRet");
        i.motDesICMS = c.codigo(zvConversao::StrToMotivoDesoneracaoICMS, "motDesICMS");
        i.pCredSN = c.dec("pCredSN");
        i.vCredICMSSN = c.dec("vCredICMSSN");
        i.vBCSTDest = c.dec("vBCSTDest");
        i.vICMSSTDest = c.dec("vICMSSTDest");
        i.vICMSDeson = c.dec("vICMSDeson");
        i.vICMSOp = c.dec("vICMSOp");
        i.pDif = c.dec("pDif");
        i.vICMSDif = c.dec("vICMSDif");
        i.vBCFCP = c.dec("vBCFCP");
        i.pFCP = c.dec("pFCP");
        i.vFCP = c.dec("vFCP");
        i.vBCFCPST = c.dec("vBCFCPST");
        i.pFCPST = c.dec("pFCPST");
        i.vFCPST = c.dec("vFCPST");
        i.vBCFCPSTRet = c.dec("vBCFCPSTRet");
        i.pFCPSTRet = c.dec("pFCPSTRet");
        i.vFCPSTRet = c.dec("vFCPSTRet");
        i.pST = c.dec("pST");
        i.vICMSSubstituto = c.dec("vICMSSubstituto");
        i.indDeduzDeson = c.str("indDeduzDeson").trimmed() == QLatin1String("1");
        i.vICMSSTDeson = c.dec("vICMSSTDeson");
        i.motDesICMSST = c.codigo(zvConversao::StrToMotivoDesoneracaoICMS, "motDesICMSST");
        i.cBenefRBC = c.str("cBenefRBC");
        // The partition and the retained-ST groups share their CST with the plain ones; what
        // they carry tells them apart.
        if ((i.CST == zvConversao::TpcnCSTIcms::cst10 || i.CST == zvConversao::TpcnCSTIcms::cst90) && !i.UFST.isEmpty())
            i.CST = i.CST == zvConversao::TpcnCSTIcms::cst10 ? zvConversao::TpcnCSTIcms::cstPart10 : zvConversao::TpcnCSTIcms::cstPart90;
        if (i.CST == zvConversao::TpcnCSTIcms::cst41 && (i.vBCSTRet > TDecimal4{} || i.vICMSSTRet > TDecimal4{} ||
                                            i.vBCSTDest > TDecimal4{} || i.vICMSSTDest > TDecimal4{}))
            i.CST = zvConversao::TpcnCSTIcms::cstRep41;
    }

    if (!item.rExtrai(3, QStringLiteral("ICMSUFDest")).isEmpty()) {
        TICMSUFDest& u = imp.ICMSUFDest;
        u.vBCUFDest = c.dec("vBCUFDest");
        u.vBCFCPUFDest = c.dec("vBCFCPUFDest");
        u.pFCPUFDest = c.dec("pFCPUFDest");
        u.pICMSUFDest = c.dec("pICMSUFDest");
        u.pICMSInter = c.dec("pICMSInter");
        u.pICMSInterPart = c.dec("pICMSInterPart");
        u.vFCPUFDest = c.dec("vFCPUFDest");
        u.vICMSUFDest = c.dec("vICMSUFDest");
        u.vICMSUFRemet = c.dec("vICMSUFRemet");
    }

    if (!item.rExtrai(3, QStringLiteral("IPI")).isEmpty()) {
        TIPI& ipi = imp.IPI;
        ipi.clEnq = c.str("clEnq");
        ipi.CNPJProd = c.str("CNPJProd");
        ipi.cSelo = c.str("cSelo");
        ipi.qSelo = c.inteiro("qSelo");
        ipi.cEnq = c.str("cEnq");
        // Without IPITrib or IPINT the CST follows the direction of the document.
        ipi.CST = nfe.Ide.tpNF == zvConversaoNFe::TpcnTipoNFe::tnEntrada ? zvConversao::TpcnCstIpi::ipi53 : zvConversao::TpcnCstIpi::ipi03;
        if (!item.rExtrai(3, QStringLiteral("IPITrib")).isEmpty()) {
            ipi.CST = c.codigo(zvConversao::StrToCstIpi, "CST");
            ipi.vBC = c.dec("vBC");
            ipi.qUnid = c.dec("qUnid");
            ipi.vUnid = c.dec("vUnid");
            ipi.pIPI = c.dec("pIPI");
            ipi.vIPI = c.dec("vIPI");
        }
        if (!item.rExtrai(3, QStringLiteral("IPINT")).isEmpty())
            ipi.CST = c.codigo(zvConversao::StrToCstIpi, "CST");
    }

    if (!item.rExtrai(3, QStringLiteral("II")).isEmpty()) {
        imp.II.vBc = c.dec("vBC");
        imp.II.vDespAdu = c.dec("vDespAdu");
        imp.II.vII = c.dec("vII");
        imp.II.vIOF = c.dec("vIOF");
    }

    // An item without any of the four groups (a date without the contributions) reads as such.
    bool bPisCofins = false;
    if (!item.rExtrai(3, QStringLiteral("PIS")).isEmpty()) {
        bPisCofins = true;
        imp.PIS.CST = c.codigo(zvConversao::StrToCstPis, "CST");
        imp.PIS.vBC = c.dec("vBC");
        imp.PIS.pPIS = c.dec("pPIS");
        imp.PIS.vPIS = c.dec("vPIS");
        imp.PIS.qBCProd = c.dec("qBCProd");
        imp.PIS.vAliqProd = c.dec("vAliqProd");
    }
    if (!item.rExtrai(3, QStringLiteral("PISST")).isEmpty()) {
        bPisCofins = true;
        imp.PISST.vBc = c.dec("vBC");
        imp.PISST.pPis = c.dec("pPIS");
        imp.PISST.qBCProd = c.dec("qBCProd");
        imp.PISST.vAliqProd = c.dec("vAliqProd");
        imp.PISST.vPIS = c.dec("vPIS");
    }
    if (!item.rExtrai(3, QStringLiteral("COFINS")).isEmpty()) {
        bPisCofins = true;
        imp.COFINS.CST = c.codigo(zvConversao::StrToCstCofins, "CST");
        imp.COFINS.vBC = c.dec("vBC");
        imp.COFINS.pCOFINS = c.dec("pCOFINS");
        imp.COFINS.qBCProd = c.dec("qBCProd");
        imp.COFINS.vAliqProd = c.dec("vAliqProd");
        imp.COFINS.vCOFINS = c.dec("vCOFINS");
    }
    if (!item.rExtrai(3, QStringLiteral("COFINSST")).isEmpty()) {
        bPisCofins = true;
        imp.COFINSST.vBC = c.dec("vBC");
        imp.COFINSST.pCOFINS = c.dec("pCOFINS");
        imp.COFINSST.qBCProd = c.dec("qBCProd");
        imp.COFINSST.vAliqProd = c.dec("vAliqProd");
        imp.COFINSST.vCOFINS = c.dec("vCOFINS");
    }
    imp.bPisCofins = bPisCofins;

    if (!item.rExtrai(3, QStringLiteral("ISSQN")).isEmpty()) {
        TISSQN& is = imp.ISSQN;
        is.vBC = c.dec("vBC");
        is.vAliq = c.dec("vAliq");
        is.vISSQN = c.dec("vISSQN");
        is.cMunFG = c.inteiro("cMunFG");
        is.cListServ = c.str("cListServ");
        is.cSitTrib = c.codigo(zvConversao::StrToISSQNcSitTrib, "cSitTrib");
        is.vDeducao = c.dec("vDeducao");
        is.vOutro = c.dec("vOutro");
        is.vDescIncond = c.dec("vDescIncond");
        is.vDescCond = c.dec("vDescCond");
        is.vISSRet = c.dec("vISSRet");
        is.indISS = c.codigo(zvConversao::StrToindISS, "indISS");
        is.cServico = c.str("cServico");
        is.cMun = c.inteiro("cMun");
        is.cPais = c.inteiro("cPais");
        is.nProcesso = c.str("nProcesso");
        is.indIncentivo = c.codigo(zvConversao::StrToindIncentivo, "indIncentivo");
    }

    // The reform's group as the supplier wrote it: a regular-regime buyer's credit.
    if (!item.rExtrai(3, QStringLiteral("IBSCBS")).isEmpty()) {
        TIBSCBS& t = imp.IBSCBS;
        t.CST = c.str("CST");
        t.cClassTrib = c.str("cClassTrib");
        if (!item.rExtrai(4, QStringLiteral("gIBSCBS")).isEmpty()) {
            t.bgIBSCBS = true;
            t.vBC = c.dec("vBC");
            t.vIBS = c.dec("vIBS");
            const auto taxa = [&](const char* grupo, const char* p, const char* v, TDecimal4& aliq, TDecimal4& valor,
                                  TgRedIBSCBS& red) {
                if (item.rExtrai(5, QLatin1String(grupo)).isEmpty())
                    return;
                aliq = c.dec(p);
                valor = c.dec(v);
                if (!item.rExtrai(6, QStringLiteral("gRed")).isEmpty()) {
                    t.bRed = true;
                    red.pRedAliq = c.dec("pRedAliq");
                    red.pAliqEfet = c.dec("pAliqEfet");
                }
            };
            taxa("gIBSUF", "pIBSUF", "vIBSUF", t.pIBSUF, t.vIBSUF, t.gRedIBSUF);
            taxa("gIBSMun", "pIBSMun", "vIBSMun", t.pIBSMun, t.vIBSMun, t.gRedIBSMun);
            taxa("gCBS", "pCBS", "vCBS", t.pCBS, t.vCBS, t.gRedCBS);
        }
        if (!item.rExtrai(4, QStringLiteral("gTribSN")).isEmpty()) {
            t.bgTribSN = true;
            if (!item.rExtrai(5, QStringLiteral("gIBSSN")).isEmpty()) {
                t.bgIBSSN = true;
                t.pIBSSN = c.dec("pIBSSN");
                t.vIBSSN = c.dec("vIBSSN");
            }
            if (!item.rExtrai(5, QStringLiteral("gCBSSN")).isEmpty()) {
                t.pCBSSN = c.dec("pCBSSN");
                t.vCBSSN = c.dec("vCBSSN");
            }
        }
    }
}

void TNFeR::lerTotalTranspCobr(TNFe& nfe)
{
    const TCampoNFeR c{m_leitor};
    const double versao = nfe.infNFe.GetVersao();
    if (!m_leitor.rExtrai(1, QStringLiteral("total")).isEmpty()) {
        if (!m_leitor.rExtrai(2, QStringLiteral("ICMSTot")).isEmpty()) {
            TICMSTot& t = nfe.Total.ICMSTot;
            t.vBC = c.dec("vBC");
            t.vICMS = c.dec("vICMS");
            t.vICMSDeson = c.dec("vICMSDeson");
            t.vFCPUFDest = c.dec("vFCPUFDest");
            t.vICMSUFDest = c.dec("vICMSUFDest");
            t.vICMSUFRemet = c.dec("vICMSUFRemet");
            t.vFCP = c.dec("vFCP");
            t.vBCST = c.dec("vBCST");
            t.vST = c.dec("vST");
            t.vFCPST = c.dec("vFCPST");
            t.vFCPSTRet = c.dec("vFCPSTRet");
            t.vProd = c.dec("vProd");
            t.vFrete = c.dec("vFrete");
            t.vSeg = c.dec("vSeg");
            t.vDesc = c.dec("vDesc");
            t.vII = c.dec("vII");
            t.vIPI = c.dec("vIPI");
            t.vIPIDevol = c.dec("vIPIDevol");
            t.vPIS = c.dec("vPIS");
            t.vCOFINS = c.dec("vCOFINS");
            t.vOutro = c.dec("vOutro");
            t.vNF = c.dec("vNF");
            t.vTotTrib = c.dec("vTotTrib");
        }
        if (!m_leitor.rExtrai(2, QStringLiteral("ISSQNtot")).isEmpty()) {
            TISSQNtot& t = nfe.Total.ISSQNtot;
            t.vServ = c.dec("vServ");
            t.vBC = c.dec("vBC");
            t.vISS = c.dec("vISS");
            t.vPIS = c.dec("vPIS");
            t.vCOFINS = c.dec("vCOFINS");
            if (versao >= 3.0) {
                t.dCompet = c.dat("dCompet");
                t.vDeducao = c.dec("vDeducao");
                t.vOutro = c.dec("vOutro");
                t.vDescIncond = c.dec("vDescIncond");
                t.vDescCond = c.dec("vDescCond");
                t.vISSRet = c.dec("vISSRet");
                t.cRegTrib = c.codigo(zvConversao::StrToRegTribISSQN, "cRegTrib");
            }
        }
        if (!m_leitor.rExtrai(2, QStringLiteral("retTrib")).isEmpty()) {
            TretTrib& t = nfe.Total.retTrib;
            t.vRetPIS = c.dec("vRetPIS");
            t.vRetCOFINS = c.dec("vRetCOFINS");
            t.vRetCSLL = c.dec("vRetCSLL");
            t.vBCIRRF = c.dec("vBCIRRF");
            t.vIRRF = c.dec("vIRRF");
            t.vBCRetPrev = c.dec("vBCRetPrev");
            t.vRetPrev = c.dec("vRetPrev");
        }
        if (!m_leitor.rExtrai(2, QStringLiteral("IBSCBSTot")).isEmpty()) {
            TIBSCBSTot& t = nfe.Total.IBSCBSTot;
            t.bInformado = true;
            t.vBCIBSCBS = c.dec("vBCIBSCBS");
            if (!m_leitor.rExtrai(3, QStringLiteral("gIBS")).isEmpty()) {
                t.vIBS = c.dec("vIBS");
                if (!m_leitor.rExtrai(4, QStringLiteral("gIBSUF")).isEmpty())
                    t.vIBSUF = c.dec("vIBSUF");
                if (!m_leitor.rExtrai(4, QStringLiteral("gIBSMun")).isEmpty())
                    t.vIBSMun = c.dec("vIBSMun");
            }
            if (!m_leitor.rExtrai(3, QStringLiteral("gCBS")).isEmpty())
                t.vCBS = c.dec("vCBS");
            if (!m_leitor.rExtrai(3, QStringLiteral("gTribSN")).isEmpty()) {
                t.bgTribSN = true;
                t.vIBSSN = c.dec("vIBSSN");
                t.vCBSSN = c.dec("vCBSSN");
            }
        }
        if (nfe.Total.IBSCBSTot.bInformado) {
            m_leitor.rExtrai(1, QStringLiteral("total"));
            nfe.Total.IBSCBSTot.vNFTot = c.dec("vNFTot");
        }
    }

    if (!m_leitor.rExtrai(1, QStringLiteral("transp")).isEmpty()) {
        TTransp& t = nfe.Transp;
        t.modFrete = c.codigo(zvConversao::StrToModalidadeFrete, "modFrete");
        t.vagao = c.str("vagao");
        t.balsa = c.str("balsa");
        if (!m_leitor.rExtrai(2, QStringLiteral("transporta")).isEmpty()) {
            t.Transporta.CNPJCPF = c.cnpjCpf();
            t.Transporta.xNome = c.str("xNome");
            t.Transporta.IE = c.str("IE");
            t.Transporta.xEnder = c.str("xEnder");
            t.Transporta.xMun = c.str("xMun");
            t.Transporta.UF = c.str("UF");
        }
        if (!m_leitor.rExtrai(2, QStringLiteral("retTransp")).isEmpty()) {
            t.retTransp.vServ = c.dec("vServ");
            t.retTransp.vBCRet = c.dec("vBCRet");
            t.retTransp.pICMSRet = c.dec("pICMSRet");
            t.retTransp.vICMSRet = c.dec("vICMSRet");
            t.retTransp.CFOP = c.esp("CFOP");
            const QString cMunFG = c.str("cMunFG");
            bool ok = false;
            t.retTransp.cMunFG = cMunFG.toInt(&ok);
            if (!ok)
                throw EZvDFeException(s("Código do município inválido no ICMS retido do transporte: \"%1\"").arg(cMunFG));
        }
        if (!m_leitor.rExtrai(2, QStringLiteral("veicTransp")).isEmpty()) {
            t.veicTransp.placa = c.str("placa");
            t.veicTransp.UF = c.str("UF");
            t.veicTransp.RNTC = c.str("RNTC");
        }
        t.Reboque.Clear();
        for (int k = 1; !m_leitor.rExtrai(2, QStringLiteral("reboque"), {}, k).isEmpty(); ++k) {
            TreboqueCollectionItem& r = t.Reboque.Add();
            r.placa = c.str("placa");
            r.UF = c.str("UF");
            r.RNTC = c.str("RNTC");
        }
        t.Vol.Clear();
        for (int k = 1; !m_leitor.rExtrai(2, QStringLiteral("vol"), {}, k).isEmpty(); ++k) {
            TVolCollectionItem& v = t.Vol.Add();
            v.qVol = c.inteiro("qVol");
            v.esp = c.str("esp");
            v.marca = c.str("marca");
            v.nVol = c.str("nVol");
            v.pesoL = c.dec("pesoL");
            v.pesoB = c.dec("pesoB");
            v.Lacres.Clear();
            for (int n = 1; !m_leitor.rExtrai(3, QStringLiteral("lacres"), {}, n).isEmpty(); ++n)
                v.Lacres.Add().nLacre = c.str("nLacre");
        }
    }

    if (!m_leitor.rExtrai(1, QStringLiteral("cobr")).isEmpty()) {
        if (!m_leitor.rExtrai(1, QStringLiteral("fat")).isEmpty()) {
            nfe.Cobr.Fat.nFat = c.str("nFat");
            nfe.Cobr.Fat.vOrig = c.dec("vOrig");
            nfe.Cobr.Fat.vDesc = c.dec("vDesc");
            nfe.Cobr.Fat.vLiq = c.dec("vLiq");
        }
        nfe.Cobr.Dup.Clear();
        for (int k = 1; !m_leitor.rExtrai(1, QStringLiteral("dup"), {}, k).isEmpty(); ++k) {
            TDupCollectionItem& d = nfe.Cobr.Dup.Add();
            d.nDup = c.str("nDup");
            d.dVenc = c.dat("dVenc");
            d.vDup = c.dec("vDup");
        }
    }
}

void TNFeR::lerPagamentosAdicionais(TNFe& nfe)
{
    const TCampoNFeR c{m_leitor};
    const double versao = nfe.infNFe.GetVersao();
    if (versao >= 3.0) {
        nfe.pag.Clear();
        QString grupoPagamento = QStringLiteral("pag");
        if (versao >= 4.0) {
            if (!m_leitor.rExtrai(1, QStringLiteral("pag")).isEmpty())
                nfe.pag.vTroco = c.dec("vTroco");
            grupoPagamento = QStringLiteral("detPag");
        }
        for (int k = 1; !m_leitor.rExtrai(1, grupoPagamento, {}, k).isEmpty(); ++k) {
            TpagCollectionItem& p = nfe.pag.Add();
            if (versao >= 4.0 && !c.str("indPag").isEmpty())
                p.indPag = c.codigo(zvConversao::StrToIndicadorPagamento, "indPag");
            p.tPag = c.codigo(zvConversao::StrToFormaPagamento, "tPag");
            p.xPag = c.str("xPag");
            p.vPag = c.dec("vPag");
            if (!m_leitor.rExtrai(2, QStringLiteral("card")).isEmpty()) {
                p.tpIntegra = c.codigo(zvConversaoNFe::StrTotpIntegra, "tpIntegra");
                p.CNPJ = c.str("CNPJ");
                p.tBand = c.codigo(zvConversao::StrToBandeiraCartao, "tBand");
                p.cAut = c.str("cAut");
            }
        }
    }

    if (!m_leitor.rExtrai(1, QStringLiteral("infIntermed")).isEmpty()) {
        nfe.infIntermed.CNPJ = c.str("CNPJ");
        nfe.infIntermed.idCadIntTran = c.str("idCadIntTran");
    }

    if (!m_leitor.rExtrai(1, QStringLiteral("infAdic")).isEmpty()) {
        TInfAdic& a = nfe.InfAdic;
        a.infAdFisco = c.str("infAdFisco");
        a.infCpl = c.str("infCpl");
        a.obsCont.Clear();
        for (int k = 1; !m_leitor.rExtrai(2, QStringLiteral("obsCont"), {}, k).isEmpty(); ++k) {
            TobsContCollectionItem& o = a.obsCont.Add();
            o.xCampo = m_leitor.rAtributo(QStringLiteral("xCampo"), QStringLiteral("obsCont")).toString();
            o.xTexto = c.str("xTexto");
        }
        a.obsFisco.Clear();
        for (int k = 1; !m_leitor.rExtrai(2, QStringLiteral("obsFisco"), {}, k).isEmpty(); ++k) {
            TobsFiscoCollectionItem& o = a.obsFisco.Add();
            o.xCampo = m_leitor.rAtributo(QStringLiteral("xCampo"), QStringLiteral("obsFisco")).toString();
            o.xTexto = c.str("xTexto");
        }
        a.procRef.Clear();
        for (int k = 1; !m_leitor.rExtrai(2, QStringLiteral("procRef"), {}, k).isEmpty(); ++k) {
            TprocRefCollectionItem& p = a.procRef.Add();
            p.nProc = c.str("nProc");
            p.indProc = c.codigo(zvConversao::StrToIndicadorProcesso, "indProc");
        }
    }

    if (!m_leitor.rExtrai(1, QStringLiteral("exporta")).isEmpty()) {
        nfe.exporta.UFembarq = c.str("UFEmbarq");
        nfe.exporta.xLocEmbarq = c.str("xLocEmbarq");
        nfe.exporta.UFSaidaPais = c.str("UFSaidaPais");
        nfe.exporta.xLocExporta = c.str("xLocExporta");
        nfe.exporta.xLocDespacho = c.str("xLocDespacho");
    }
    if (!m_leitor.rExtrai(1, QStringLiteral("compra")).isEmpty()) {
        nfe.compra.xNEmp = c.str("xNEmp");
        nfe.compra.xPed = c.str("xPed");
        nfe.compra.xCont = c.str("xCont");
    }
    if (!m_leitor.rExtrai(1, QStringLiteral("cana")).isEmpty()) {
        TCana& cana = nfe.cana;
        cana.safra = c.str("safra");
        cana.ref = c.str("ref");
        cana.qTotMes = c.real("qTotMes");
        cana.qTotAnt = c.real("qTotAnt");
        cana.qTotGer = c.real("qTotGer");
        cana.vFor = c.dec("vFor");
        cana.vTotDed = c.dec("vTotDed");
        cana.vLiqFor = c.dec("vLiqFor");
        cana.fordia.Clear();
        for (int k = 1; !m_leitor.rExtrai(2, QStringLiteral("forDia"), {}, k).isEmpty(); ++k) {
            TForDiaCollectionItem& f = cana.fordia.Add();
            f.dia = m_leitor.rAtributo(QStringLiteral("dia"), QStringLiteral("forDia")).toString().toInt();
            f.qtde = c.dec("qtde");
        }
        cana.deduc.Clear();
        for (int k = 1; !m_leitor.rExtrai(2, QStringLiteral("deduc"), {}, k).isEmpty(); ++k) {
            TDeducCollectionItem& d = cana.deduc.Add();
            d.xDed = c.str("xDed");
            d.vDed = c.dec("vDed");
        }
    }
}

void TNFeR::lerAssinaturaProtocolo(TNFe& nfe)
{
    const TCampoNFeR c{m_leitor};
    // The first signature of the text: in an nfeProc, the NF-e's own.
    m_leitor.Grupo = m_leitor.Arquivo;
    QString uri = m_leitor.rAtributo(QStringLiteral("URI"), QStringLiteral("Reference")).toString();
    // The model keeps the key alone; its writer puts "#NFe" back.
    if (uri.startsWith(QLatin1Char('#')))
        uri.remove(0, 1);
    if (uri.startsWith(QLatin1String("NFe")))
        uri.remove(0, 3);
    nfe.signature.URI = uri;
    nfe.signature.DigestValue = c.str("DigestValue");
    nfe.signature.SignatureValue = c.str("SignatureValue");
    nfe.signature.X509Certificate = c.str("X509Certificate");

    // The markers of a CDATA section never reach the text read.
    if (!m_leitor.rExtrai(1, QStringLiteral("infNFeSupl")).isEmpty()) {
        nfe.infNFeSupl.qrCode = c.str("qrCode");
        nfe.infNFeSupl.urlChave = c.str("urlChave");
    }

    if (!m_leitor.rExtrai(1, QStringLiteral("protNFe")).isEmpty()) {
        TProcNFe& p = nfe.procNFe;
        p.tpAmb = c.codigo(zvConversao::StrToTipoAmbiente, "tpAmb");
        p.verAplic = c.str("verAplic");
        p.chNFe = c.str("chNFe");
        p.dhRecbto = c.datHor("dhRecbto");
        p.nProt = c.str("nProt");
        p.digVal = c.str("digVal");
        p.cStat = c.inteiro("cStat");
        p.xMotivo = c.str("xMotivo");
    }
}

void TNFe::SetXMLString(const QByteArray& xml)
{
    TNFeR leitor(*this);
    leitor.Leitor().Arquivo = xml;
    leitor.LerXml();
}
