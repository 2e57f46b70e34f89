#include "books/LeituraSped.h"

#include "books/LeituraParalela.h"

#include "core/Dinheiro.h"
#include "core/NomeFantasia.h"
#include "core/StatusLoteNFe.h"
#include "core/Texto.h"
#include "database/Sql.h"
#include "dfe/core/ChaveAcesso.h"
#include "dfe/core/Enumeracoes.h"
#include "dfe/core/EnumeracoesNFe.h"
#include "dfe/core/Leitor.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/ZvDFeException.h"
#include "dfe/nfe/NFe.h"
#include "dfe/nfe/NFeR.h"
#include "taxes/TributosIcms.h"

#include <QHash>
#include <QPair>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <optional>

using Sped::TDec4;

namespace LeituraSped {

namespace {

TDec4 d4(const TDecimal4& v)
{
    return v.Bruto();
}

// A NUMERIC(18,2) of the database in ten-thousandths.
TDec4 d4(const QVariant& v)
{
    // The column keeps two decimals: read exactly as hundredths, then scaled.
    return TCentavos::DeColuna(v).Centavos() * 100;
}

QString t(const QSqlQuery& q, int i)
{
    return q.value(i).toString();
}

// Phones and postal codes are kept as typed, mask included; the book takes their digits only
// (a masked phone cut to the field's length lost its last digits).
QString digitos(const QSqlQuery& q, int i)
{
    QString r;
    for (const QChar ch : q.value(i).toString())
        if (ch.isDigit())
            r += ch;
    return r;
}

QDate dataNFe(double dias)
{
    return dias > 0 ? ZvUtil::DaysToDateTime(dias).date() : QDate();
}

const QString kSim = QStringLiteral("S");

Sped::TItemSped item(const TDetCollectionItem& det)
{
    Sped::TItemSped i;
    const TProd& p = det.Prod;
    i.nItem = p.nItem;
    i.sCodItem = p.cProd;
    i.sDescricao = p.xProd;
    i.sUnidTrib = p.uTrib;
    i.sCfop = p.CFOP;
    i.qTrib = d4(p.qTrib);
    i.vProd = d4(p.vProd);
    i.vDesc = d4(p.vDesc);
    i.vFrete = d4(p.vFrete);
    i.vSeg = d4(p.vSeg);
    i.vOutro = d4(p.vOutro);
    const TICMS& ic = det.Imposto.ICMS;
    // The origin digit is written as 0, as the book's analytical lines always were.
    if (ic.CST == zvConversao::TpcnCSTIcms::cstVazio || ic.CST == zvConversao::TpcnCSTIcms::cstICMSSN)
        i.sCstIcms = zvConversao::CSOSNIcmsToStr(ic.CSOSN);
    else
        i.sCstIcms = QStringLiteral("0") + zvConversao::CSTIcmsToStr(ic.CST);
    i.pRedBC = d4(ic.pRedBC);
    i.vBC = d4(ic.vBC);
    i.pICMS = d4(ic.pICMS);
    i.vICMS = d4(ic.vICMS);
    i.vBCST = d4(ic.vBCST);
    i.pICMSST = d4(ic.pICMSST);
    i.vICMSST = d4(ic.vICMSST);
    const TIPI& ipi = det.Imposto.IPI;
    i.sCstIpi = zvConversao::CstIpiToStr(ipi.CST);
    i.sEnqIpi = ipi.cEnq;
    i.sClEnqIpi = ipi.clEnq;
    i.vBCIpi = d4(ipi.vBC);
    i.pIPI = d4(ipi.pIPI);
    i.vIPI = d4(ipi.vIPI);
    i.qUnidIpi = d4(ipi.qUnid);
    i.vUnidIpi = d4(ipi.vUnid);
    const TPIS& pis = det.Imposto.PIS;
    i.sCstPis = zvConversao::CstPisToStr(pis.CST);
    i.vBCPis = d4(pis.vBC);
    i.pPis = d4(pis.pPIS);
    i.qBCPis = d4(pis.qBCProd);
    i.vAliqPis = d4(pis.vAliqProd);
    i.vPis = d4(pis.vPIS);
    const TCOFINS& cof = det.Imposto.COFINS;
    i.sCstCofins = zvConversao::CstCofinsToStr(cof.CST);
    i.vBCCofins = d4(cof.vBC);
    i.pCofins = d4(cof.pCOFINS);
    i.qBCCofins = d4(cof.qBCProd);
    i.vAliqCofins = d4(cof.vAliqProd);
    i.vCofins = d4(cof.vCOFINS);
    const TISSQN& iss = det.Imposto.ISSQN;
    i.vBCIss = d4(iss.vBC);
    i.vAliqIss = d4(iss.vAliq);
    i.vIss = d4(iss.vISSQN);
    return i;
}

void problemaXml(QList<TProblema>& problemas, const QString& sLocal, const QString& sDocumento, const QString& sNumero)
{
    problemas << TProblema{sLocal, QStringLiteral("XML"),
                           QStringLiteral("O XML do documento número %1 não pôde ser lido.").arg(sNumero),
                           QStringLiteral("%1 número %2").arg(sDocumento, sNumero)};
}

QString numeroDoc(const QVariant& v)
{
    return QString::number(qRound64(v.toDouble()));
}

} // namespace

namespace {
// The documents left out, in order: all of them, or only the pending (or only the other) ones.
QStringList documentosForaSped(const QList<TProblema>& problemas, std::optional<bool> bPendente)
{
    QStringList r;
    for (const TProblema& p : problemas)
        if (!p.sForaDoArquivo.isEmpty() && (!bPendente || p.bPendente == *bPendente))
            r << p.sForaDoArquivo;
    return r;
}
} // namespace

std::optional<TProblema> PendenteNaAutoridade(const QString& sStatus, const QString& sModelo, const QString& sNumero,
                                              const QDate& dEmi)
{
    const QString sDoc = sModelo == QLatin1String("65") ? QStringLiteral("NFC-e") : QStringLiteral("NF-e");
    const QString sNome = QStringLiteral("%1 número %2 de %3").arg(sDoc, sNumero, dEmi.toString(QStringLiteral("dd/MM/yyyy")));
    QString sSituacao;
    if (sStatus == Codigo(TStatusLoteNFe::AutorizadaOffline))
        sSituacao = QStringLiteral("foi emitida em contingência (offline) e ainda não foi transmitida à Receita. "
                                   "Transmita-a e carregue as informações novamente.");
    else if (sStatus == Codigo(TStatusLoteNFe::Enviada) || sStatus == Codigo(TStatusLoteNFe::EnviadaDpec))
        sSituacao = QStringLiteral("foi enviada à Receita e está sem resposta (nem autorizada nem rejeitada). "
                                   "Consulte-a e carregue as informações novamente.");
    else
        return std::nullopt;
    return TProblema{QStringLiteral("PENDENTE"), sDoc, QStringLiteral("A %1 %2 Ela ficou fora do arquivo.").arg(sNome, sSituacao),
                     sNome, true};
}

QStringList DocumentosPendentes(const QList<TProblema>& problemas) { return documentosForaSped(problemas, true); }

QStringList DocumentosIlegiveis(const QList<TProblema>& problemas) { return documentosForaSped(problemas, false); }

QStringList DocumentosFora(const QList<TProblema>& problemas) { return documentosForaSped(problemas, std::nullopt); }

QString DataEntradaSql()
{
    return QStringLiteral("COALESCE(N.CM_DAT_NF, N.CM_DAT_EMI)");
}

QString DataDocumentoEntradaSql()
{
    return QStringLiteral("COALESCE(N.CM_DAT_EMI, N.CM_DAT_NF)");
}

QString SituacaoInventarioSql()
{
    // The standard row of the normal regime; the book's own rate of the product when it has one.
    const QString linha = QStringLiteral("(SELECT FIRST 1 T.%1 FROM TAB_TRIB_PROD T WHERE T.CM_COD_EST = P.CM_COD_EST "
                                         "AND T.CM_TIP_SITU = '%2' AND T.CM_ICMS_PDR = 'S' ORDER BY T.CM_COD_TRIB_PROD)");
    return QStringLiteral("P.CM_ORI_GEM, %1, CASE WHEN P.CM_ALQ_ICMS_SPED > 0 THEN P.CM_ALQ_ICMS_SPED ELSE %2 END")
        .arg(linha.arg(QStringLiteral("CM_COD_SITU"), TributosIcms::kNormal),
             linha.arg(QStringLiteral("CM_ALQ_ICMS"), TributosIcms::kNormal));
}

QString CfopDeEntrada(const QString& sCfop)
{
    QString r = sCfop.trimmed();
    if (r.size() == 4 && r.at(0) >= QLatin1Char('5') && r.at(0) <= QLatin1Char('7'))
        r[0] = QChar(r.at(0).unicode() - 4);
    return r;
}

bool LeXml(const QByteArray& xml, TNFe& doc)
{
    TNFeR leitor(doc);
    leitor.Leitor().Arquivo = TLeitor::TextoDeArquivo(xml);
    try {
        return leitor.LerXml() && !doc.infNFe.ID.trimmed().isEmpty();
    } catch (const EZvDFeException&) {
        return false;
    }
}

Sped::TDocumentoSped Documento(const TNFe& doc, const QString& sCnpjEmpresa)
{
    Sped::TDocumentoSped d;
    const TIde& ide = doc.Ide;
    d.bSaida = ide.tpNF == zvConversaoNFe::TpcnTipoNFe::tnSaida;
    d.bEmitente = Texto::NumeroCnpjCpf(doc.Emit.CNPJCPF) == sCnpjEmpresa;
    d.iModelo = ide.modelo;
    d.iSerie = ide.serie;
    d.iNumero = ide.nNF;
    // An alphanumeric CNPJ keeps its capitals in places 7 to 20 of the key.
    d.sChave = zvAuxiliar::CaracteresDaChave(doc.infNFe.ID);
    d.dEmi = dataNFe(ide.dEmi);
    d.dSaiEnt = dataNFe(ide.dSaiEnt);
    // From layout 4.00 on the payment's form is in the payments group.
    if (doc.infNFe.GetVersao() >= 4.0 && doc.pag.Count() > 0 && doc.pag[0].indPag)
        d.sIndPag = zvConversao::IndicadorPagamentoToStr(*doc.pag[0].indPag);
    else
        d.sIndPag = zvConversao::IndicadorPagamentoToStr(ide.indPag);
    d.sIndFrt = zvConversao::ModalidadeFreteToStr(doc.Transp.modFrete);
    const TICMSTot& t = doc.Total.ICMSTot;
    d.vNF = d4(t.vNF);
    d.vNFTot = d4(doc.Total.IBSCBSTot.vNFTot);
    d.vDesc = d4(t.vDesc);
    d.vProd = d4(t.vProd);
    d.vFrete = d4(t.vFrete);
    d.vSeg = d4(t.vSeg);
    d.vOutro = d4(t.vOutro);
    d.vBC = d4(t.vBC);
    d.vICMS = d4(t.vICMS);
    d.vBCST = d4(t.vBCST);
    d.vST = d4(t.vST);
    d.vIPI = d4(t.vIPI);
    d.vPIS = d4(t.vPIS);
    d.vCOFINS = d4(t.vCOFINS);
    d.vFCPUFDest = d4(t.vFCPUFDest);
    d.vICMSUFDest = d4(t.vICMSUFDest);
    d.vICMSUFRemet = d4(t.vICMSUFRemet);
    d.sUFDest = doc.Dest.EnderDest.UF;
    const TISSQNtot& iss = doc.Total.ISSQNtot;
    d.vServ = d4(iss.vServ);
    d.vBCIss = d4(iss.vBC);
    d.vISS = d4(iss.vISS);
    const TretTrib& ret = doc.Total.retTrib;
    d.vBCIRRF = d4(ret.vBCIRRF);
    d.vIRRF = d4(ret.vIRRF);
    d.vBCRetPrev = d4(ret.vBCRetPrev);
    d.vRetPrev = d4(ret.vRetPrev);
    for (int n = 0; n < doc.Det.Count(); ++n)
        d.itens << item(doc.Det[n]);
    return d;
}

QString CnpjEmpresa(const QSqlDatabase& db)
{
    return Texto::NumeroCnpjCpf(Sql::Primeiro(db, QStringLiteral("SELECT FIRST 1 CM_CNPJ FROM TAB_CAD_AUT")).toString());
}

Sped::TEmpresaSped Empresa(const QSqlDatabase& db)
{
    Sped::TEmpresaSped e;
    QSqlQuery q = Sql::Consulta(db, QStringLiteral(
        "SELECT FIRST 1 CM_RAZ_SOC, CM_CNPJ, CM_UF, CM_IE, CM_COD_MUN, CM_INS_MUN, CM_FAN_TAS, CM_CEP, CM_END, "
        "CM_NUM_END, CM_CMPL, CM_BAI, CM_TEL_NFE, CM_MAIL FROM TAB_CAD_AUT"));
    if (q.next()) {
        e.sRazao = t(q, 0); e.sCnpj = t(q, 1); e.sUF = t(q, 2); e.sIE = t(q, 3); e.sCodMun = t(q, 4);
        e.sInsMun = t(q, 5); e.sFantasia = NomeFantasia::DaEmpresa(t(q, 6)); e.sCep = digitos(q, 7); e.sEnd = t(q, 8); e.sNum = t(q, 9);
        e.sCompl = t(q, 10); e.sBairro = t(q, 11); e.sTel = digitos(q, 12); e.sEmail = t(q, 13);
    }
    return e;
}

Sped::TContadorSped Contador(const QSqlDatabase& db)
{
    Sped::TContadorSped c;
    QSqlQuery q = Sql::Consulta(db, QStringLiteral(
        "SELECT FIRST 1 CM_NOME, CM_CPF, CM_CRC, CM_CNPJ, CM_CEP, CM_END, CM_NUM_END, CM_CMPL, CM_BAI, CM_TEL, "
        "CM_FAX, CM_EMAIL, CM_COD_MUN FROM TAB_CAD_CONTADOR WHERE CM_USAR = ? ORDER BY CM_COD_CONTADOR"), {kSim});
    if (q.next()) {
        c.bExiste = true;
        c.sNome = t(q, 0); c.sCpf = t(q, 1); c.sCrc = t(q, 2); c.sCnpj = t(q, 3); c.sCep = digitos(q, 4);
        c.sEnd = t(q, 5); c.sNum = t(q, 6); c.sCompl = t(q, 7); c.sBairro = t(q, 8); c.sTel = digitos(q, 9);
        c.sFax = digitos(q, 10); c.sEmail = t(q, 11); c.sCodMun = t(q, 12);
    }
    return c;
}

QList<Sped::TParticipanteSped> Participantes(const QSqlDatabase& db, const Sped::TConfigSped& cfg)
{
    const QString dn = Codigo(TStatusLoteNFe::Denegada);
    // An issued document counts when one of its batch rows is not a denial; a purchase when it
    // carries an NF-e key. Customer 1 is the counter's consumer, never a participant.
    const QString emitido = QStringLiteral(
        "B.CM_DAT_EMI BETWEEN ? AND ? AND EXISTS (SELECT 1 FROM TAB_LOTE_DANFE L "
        "WHERE L.CM_COD_DANFE = B.CM_COD_DANFE AND L.CM_STA_TUS <> ?)");
    const QString sql = QStringLiteral(
        "SELECT 'CLI', C.CM_COD_CLI, C.CM_RAZ_SOC, C.CM_COD_PAIS, C.CM_CNPJ_CLI, C.CM_IE_CLI, C.CM_UF_CLI, C.CM_COD_MUN, "
        "C.CM_SUF_RMA, C.CM_LGR_DRO, C.CM_NUM_END, C.CM_COM_PLE, C.CM_BAI_CLI FROM TAB_CAD_CLI C "
        "WHERE C.CM_COD_CLI > 1 AND EXISTS (SELECT 1 FROM TAB_CAB_DANFE B WHERE B.CM_COD_CLI = C.CM_COD_CLI AND "
        "(B.CM_MOD_ELO = ? OR (B.CM_MOD_ELO = ? AND B.CM_INFO_DEST = ?)) AND %1) "
        "UNION ALL "
        "SELECT 'FOR', F.CM_COD_FOR, F.CM_RAZ_SOC, F.CM_COD_PAIS, F.CM_CNPJ_FOR, F.CM_IE_FOR, F.CM_UF_FOR, F.CM_COD_MUN, "
        "CAST('' AS VARCHAR(20)), F.CM_END_FOR, F.CM_NUM_END, CAST('' AS VARCHAR(60)), F.CM_BAI_FOR FROM TAB_CAD_FOR F "
        "WHERE F.CM_COD_FOR > 0 AND (EXISTS (SELECT 1 FROM TAB_CAB_DANFE B WHERE B.CM_COD_FOR = F.CM_COD_FOR AND %1) "
        "OR EXISTS (SELECT 1 FROM TAB_CAD_NF N WHERE N.CM_COD_FOR = F.CM_COD_FOR AND N.CM_CHV_NFE IS NOT NULL "
        "AND %2 BETWEEN ? AND ?)) "
        "UNION ALL "
        "SELECT 'SEG', S.CM_COD_SEG, S.CM_NOM_SEG, S.CM_COD_PAIS, S.CM_CNPJ, S.CM_IE, S.CM_UF, S.CM_COD_MUN, "
        "CAST('' AS VARCHAR(20)), S.CM_END, S.CM_NUM_END, CAST('' AS VARCHAR(60)), S.CM_BAI FROM TAB_CAD_SEG S "
        "WHERE S.CM_COD_SEG > 0 AND EXISTS (SELECT 1 FROM TAB_CAB_DANFE B WHERE B.CM_COD_SEG = S.CM_COD_SEG AND %1) "
        "ORDER BY 1, 2").arg(emitido, DataEntradaSql());
    QSqlQuery q = Sql::Consulta(db, sql,
                                {QStringLiteral("55"), QStringLiteral("65"), kSim, cfg.dIni, cfg.dFim, dn,
                                 cfg.dIni, cfg.dFim, dn, cfg.dIni, cfg.dFim,
                                 cfg.dIni, cfg.dFim, dn});
    QList<Sped::TParticipanteSped> r;
    QHash<QPair<QString, int>, int> pos;
    while (q.next()) {
        Sped::TParticipanteSped p;
        p.sTipo2 = t(q, 0).trimmed();
        p.iCodigo = q.value(1).toInt();
        p.sNome = t(q, 2); p.sCodPais = t(q, 3); p.sCpfCnpj = t(q, 4); p.sIE = t(q, 5); p.sUF = t(q, 6);
        p.sCodMun = t(q, 7); p.sSuframa = t(q, 8); p.sEnd = t(q, 9); p.sNum = t(q, 10); p.sCompl = t(q, 11);
        p.sBairro = t(q, 12);
        pos.insert({p.sTipo2, p.iCodigo}, static_cast<int>(r.size()));
        r << p;
    }
    QSqlQuery a = Sql::Consulta(db, QStringLiteral(
        "SELECT CM_TIPO, CM_COD_PK, CM_COD_0175, CM_DATA, CM_NUM_CAMPO, CM_ANTES FROM TAB_0175 "
        "WHERE CM_DATA BETWEEN ? AND ? ORDER BY CM_COD_0175"), {cfg.dIni, cfg.dFim});
    while (a.next()) {
        const auto it = pos.constFind({t(a, 0).trimmed(), a.value(1).toInt()});
        if (it == pos.constEnd())
            continue;
        r[*it].alteracoes << Sped::TAlteracaoSped{a.value(2).toInt(), a.value(3).toDate(), t(a, 4).trimmed(), t(a, 5)};
    }
    return r;
}

QHash<int, QString> StatusLotes(const QSqlDatabase& db, const QDate& dIni, const QDate& dFim)
{
    QHash<int, QString> r;
    QSqlQuery q = Sql::Consulta(db, QStringLiteral(
        "SELECT L.CM_COD_DANFE, L.CM_STA_TUS FROM TAB_LOTE_DANFE L JOIN TAB_CAB_DANFE B ON B.CM_COD_DANFE = L.CM_COD_DANFE "
        "WHERE B.CM_DAT_EMI BETWEEN ? AND ? ORDER BY L.CM_COD_DANFE, L.CM_COD_LOTE"), {dIni, dFim});
    while (q.next())
        if (!r.contains(q.value(0).toInt()))
            r.insert(q.value(0).toInt(), t(q, 1).trimmed());
    return r;
}

QHash<QPair<int, int>, TItemEntrada> ItensEntrada(const QSqlDatabase& db, const QDate& dIni, const QDate& dFim)
{
    QHash<QPair<int, int>, TItemEntrada> r;
    QSqlQuery q = Sql::Consulta(db, QStringLiteral(
        "SELECT I.CM_COD_NF, I.CM_NUM_ITE_XML, I.CM_COD_EST, I.CM_CFOP_ENT_SPED, I.CM_UNI_DAD, I.CM_FAT_CONV, "
        "I.CM_QTD_CONV, I.CM_QTD_PEC FROM TAB_ITE_NF I "
        "JOIN TAB_CAD_NF N ON N.CM_COD_NF = I.CM_COD_NF WHERE %1 BETWEEN ? AND ? AND N.CM_TEM_NFE = ? "
        "ORDER BY I.CM_COD_ITE").arg(DataEntradaSql()), {dIni, dFim, kSim});
    while (q.next()) {
        const QPair<int, int> k{q.value(0).toInt(), q.value(1).toInt()};
        if (!r.contains(k))
            r.insert(k, TItemEntrada{q.value(2).toInt(), t(q, 3).trimmed(), t(q, 4).trimmed().toUpper(), t(q, 5).trimmed(),
                                     TCentavos::DeColuna(q.value(6)).Centavos(), std::llround(q.value(7).toDouble() * 1000)});
    }
    return r;
}

qint64 FatorConversao(const TItemEntrada& e, const QString& sUnidRegistro, TDec4 qRegistro)
{
    if (!e.sUnid.isEmpty() && e.sUnid == sUnidRegistro.trimmed().toUpper() && e.iQtdConvCentesimos > 0)
        return e.sFatConv == QLatin1String("D") ? (100000000 + e.iQtdConvCentesimos / 2) / e.iQtdConvCentesimos
                                                : e.iQtdConvCentesimos * 10000;
    if (qRegistro <= 0 || e.iQtdPecMilesimos <= 0)
        return 0;
    return (e.iQtdPecMilesimos * 10000000 + qRegistro / 2) / qRegistro;
}

QString CstInventario(const QString& sOrigem, const QString& sCst)
{
    const QString cst = sCst.trimmed();
    if (cst.size() != 2)
        return QString();
    const QString o = sOrigem.trimmed();
    const bool estrangeira = o.size() == 1 && o.at(0) >= QLatin1Char('1') && o.at(0) <= QLatin1Char('8');
    return (estrangeira ? o : QStringLiteral("0")) + cst;
}

Sped::TSnapshotSped Le(const QSqlDatabase& db, const Sped::TConfigSped& cfg, const QStringList& unidades,
                       const QList<int>& produtos, QList<TProblema>& problemas, const TProgresso& progresso)
{
    Sped::TSnapshotSped s;
    s.cfg = cfg;
    s.empresa = Empresa(db);
    s.contador = Contador(db);
    s.participantes = Participantes(db, cfg);
    const QString cnpj = CnpjEmpresa(db);

    for (const QString& u : unidades) {
        QSqlQuery q = Sql::Consulta(db, QStringLiteral("SELECT FIRST 1 CM_UNID, CM_DESCRICAO FROM TAB_CAD_UNID WHERE CM_UNID = ?"),
                                    {u.trimmed()});
        if (q.next())
            s.unidades << Sped::TUnidadeSped{t(q, 0), t(q, 1)};
    }

    for (int cod : produtos) {
        QSqlQuery q = Sql::Consulta(db, QStringLiteral(
            "SELECT P.CM_DES_PROD, P.CM_COD_BAR, P.CM_UNI_DAD, P.CM_NCM, P.CM_CEST, "
            "(SELECT FIRST 1 C.CM_COD_ANP FROM TAB_PROD_CMB C WHERE C.CM_COD_EST = P.CM_COD_EST) "
            "FROM TAB_CAD_PROD P WHERE P.CM_COD_EST = ?"), {cod});
        if (!q.next())
            continue;
        Sped::TProdutoSped p;
        p.iCodEst = cod;
        p.sDescricao = t(q, 0); p.sCodBarra = t(q, 1); p.sUnid = t(q, 2); p.sNcm = t(q, 3); p.sCest = t(q, 4);
        p.sCodAnp = t(q, 5);
        QSqlQuery h = Sql::Consulta(db, QStringLiteral(
            "SELECT FIRST 1 CM_DESCR_ANT, CM_DATA_INI, CM_DATA_FIM FROM TAB_0205 WHERE CM_COD_EST = ? "
            "AND CM_DATA_FIM BETWEEN ? AND ? ORDER BY CM_DATA_FIM"), {cod, cfg.dIni, cfg.dFim});
        if (h.next()) {
            p.sDescrAnterior = t(h, 0);
            p.dAntIni = h.value(1).toDate();
            p.dAntFim = h.value(2).toDate();
        }
        s.produtos << p;
    }

    // The texts are fetched here and read on several threads, a batch at a time.
    struct TPendente {
        int iCod = 0;
        QString sStatus, sCodPart, sNumero;
        QDate dDoc, dEntrada; // a purchase's, as booked
    };
    QList<TPendente> pendentes;
    QList<QByteArray> xmls;
    int iLidos = 0;
    const auto leLote = [&](const auto& acrescenta) {
        const auto lidos = LeXmlsEmParalelo<Sped::TDocumentoSped>(xmls, [&](const TNFe& doc) { return Documento(doc, cnpj); });
        for (qsizetype k = 0; k < pendentes.size(); ++k)
            acrescenta(pendentes[k], lidos[static_cast<std::size_t>(k)]);
        iLidos += static_cast<int>(xmls.size());
        pendentes.clear();
        xmls.clear();
        Avisa(progresso, QStringLiteral("Gerando BLOCO C - Registro C100 %1").arg(iLidos));
    };

    // Issued documents of the production environment, with the status of their first batch row.
    const QHash<int, QString> status = StatusLotes(db, cfg.dIni, cfg.dFim);
    // The participants of the documents read, and of those left out for their XML: one only in
    // the second is in no record of the file, so it is no 0150 either.
    QSet<QString> partLidos, partFora;
    const auto participante = [&](const TPendente& p, bool bLido) {
        if (!p.sCodPart.isEmpty())
            (bLido ? partLidos : partFora).insert(p.sCodPart);
    };
    const auto emitido = [&](const TPendente& p, const std::optional<Sped::TDocumentoSped>& lido) {
        participante(p, lido.has_value());
        if (!lido) {
            problemaXml(problemas, QStringLiteral("NF-e"), QStringLiteral("Documento emitido"), p.sNumero);
            return;
        }
        Sped::TDocumentoSped d = *lido;
        d.sStatus = p.sStatus;
        if (d.iModelo == 55 && !p.sCodPart.isEmpty())
            d.sCodPart = p.sCodPart;
        s.documentos << d;
    };
    QSqlQuery qe = Sql::Consulta(db, QStringLiteral(
        "SELECT CM_COD_DANFE, CM_TIP_EMI, CM_XML_SCAN, CM_XML_ENTRG, CM_COD_CLI, CM_COD_FOR, CM_COD_SEG, CM_NUM_NF, "
        "CM_MOD_ELO, CM_DAT_EMI FROM TAB_CAB_DANFE WHERE CM_DAT_EMI BETWEEN ? AND ? AND CM_TIP_AMB = 1 ORDER BY CM_COD_DANFE"),
        {cfg.dIni, cfg.dFim});
    while (qe.next()) {
        const QByteArray xml = qe.value(qe.value(1).toInt() == 3 ? 2 : 3).toByteArray();
        const auto st = status.constFind(qe.value(0).toInt());
        if (st != status.constEnd())
            if (const auto p = PendenteNaAutoridade(*st, t(qe, 8).trimmed(), numeroDoc(qe.value(7)), qe.value(9).toDate()))
                problemas << *p;
        if (xml.trimmed().isEmpty() || st == status.constEnd())
            continue;
        QString sCodPart;
        if (qe.value(4).toInt() > 1)
            sCodPart = QStringLiteral("10_") + QString::number(qe.value(4).toInt());
        if (qe.value(5).toInt() > 0)
            sCodPart = QStringLiteral("20_") + QString::number(qe.value(5).toInt());
        if (qe.value(6).toInt() > 0)
            sCodPart = QStringLiteral("30_") + QString::number(qe.value(6).toInt());
        pendentes << TPendente{qe.value(0).toInt(), *st, sCodPart, numeroDoc(qe.value(7)), QDate(), QDate()};
        xmls << xml;
        if (xmls.size() >= kLoteLeitura)
            leLote(emitido);
    }
    leLote(emitido);

    // Purchases: the stock-entry item of each XML item gives the product and the CFOP booked.
    const QHash<QPair<int, int>, TItemEntrada> itensEntrada = ItensEntrada(db, cfg.dIni, cfg.dFim);
    QHash<int, qsizetype> produtoNaLista;
    if (cfg.PerfilComItens())
        for (qsizetype k = 0; k < s.produtos.size(); ++k)
            produtoNaLista.insert(s.produtos[k].iCodEst, k);
    const auto compra = [&](const TPendente& p, const std::optional<Sped::TDocumentoSped>& lido) {
        participante(p, lido.has_value());
        if (!lido) {
            problemaXml(problemas, QStringLiteral("ENTRADA"), QStringLiteral("Entrada"), p.sNumero);
            return;
        }
        Sped::TDocumentoSped d = *lido;
        d.bCompra = true;
        d.sCodPart = p.sCodPart;
        // The book dates an entry as it was booked; the XML's dates may be of another month.
        d.dEmi = p.dDoc;
        d.dSaiEnt = p.dEntrada;
        // The company's own exit keeps its CFOP; anything else entered is an entry.
        const bool bEntrada = !(d.bSaida && d.bEmitente);
        for (Sped::TItemSped& i : d.itens) {
            if (bEntrada)
                i.sCfop = CfopDeEntrada(i.sCfop);
            const auto it = itensEntrada.constFind({p.iCod, i.nItem});
            if (it != itensEntrada.constEnd() && !it->sCfop.isEmpty())
                i.sCfop = it->sCfop;
            // A purchase for resale under ST: the substituted buyer has no credit of the supplier's own
            // ICMS (the tax of the chain is settled), and an entry's tax fields are written only
            // where the buyer may credit them, so they, and the document's, go out without it.
            if (bEntrada && (i.sCfop == QLatin1String("1403") || i.sCfop == QLatin1String("2403"))) {
                d.vBC -= i.vBC;
                d.vICMS -= i.vICMS;
                i.vBC = i.pICMS = i.vICMS = 0;
            }
            if (it == itensEntrada.constEnd())
                continue;
            i.sCodItem = QString::number(it->iCodEst);
            // The unit the item record gives, as C170 writes it, against the stock unit: 0220.
            if (const auto pr = produtoNaLista.constFind(it->iCodEst); pr != produtoNaLista.constEnd()) {
                Sped::TProdutoSped& prod = s.produtos[*pr];
                const QString sUnid = i.sUnidTrib.left(2).toUpper();
                const bool conhecida = std::any_of(prod.conversoes.cbegin(), prod.conversoes.cend(),
                                                   [&](const Sped::TConversaoSped& c) { return c.sUnid == sUnid; });
                if (!sUnid.isEmpty() && sUnid != prod.sUnid.trimmed().toUpper() && !conhecida)
                    if (const qint64 fator = FatorConversao(*it, sUnid, i.qTrib); fator > 0)
                        prod.conversoes << Sped::TConversaoSped{sUnid, fator};
            }
        }
        s.documentos << d;
    };
    QSqlQuery qc = Sql::Consulta(db, QStringLiteral(
        "SELECT N.CM_COD_NF, N.CM_COD_FOR, N.CM_XML, N.CM_NR_NF, %1, %2 FROM TAB_CAD_NF N WHERE %2 BETWEEN ? AND ? "
        "AND N.CM_TEM_NFE = ? ORDER BY N.CM_COD_NF").arg(DataDocumentoEntradaSql(), DataEntradaSql()),
        {cfg.dIni, cfg.dFim, kSim});
    while (qc.next()) {
        const QByteArray xml = qc.value(2).toByteArray();
        if (xml.trimmed().isEmpty())
            continue;
        pendentes << TPendente{qc.value(0).toInt(), QString(), QStringLiteral("20_") + QString::number(qc.value(1).toInt()),
                               t(qc, 3).trimmed(), qc.value(4).toDate(), qc.value(5).toDate()};
        xmls << xml;
        if (xmls.size() >= kLoteLeitura)
            leLote(compra);
    }
    leLote(compra);
    s.participantes.removeIf([&](const Sped::TParticipanteSped& p) {
        return partFora.contains(p.CodPart()) && !partLidos.contains(p.CodPart());
    });

    QSqlQuery qv = Sql::Consulta(db, QStringLiteral(
        "SELECT CM_MOD_ELO, CM_SER_IE, CM_NUM_INI, CM_NUM_FIM FROM TAB_INUT_NFE WHERE CM_DAT_PRT BETWEEN ? AND ? "
        "ORDER BY CM_COD_INUT"), {cfg.dIni, cfg.dFim});
    while (qv.next()) {
        bool ok = false;
        const int iSerie = t(qv, 1).trimmed().toInt(&ok);
        if (!ok) {
            problemas << TProblema{QStringLiteral("INUTILIZAÇÃO"), QStringLiteral("Série"),
                                   QStringLiteral("A série [%1] da inutilização %2 a %3 não é um número.")
                                       .arg(t(qv, 1), numeroDoc(qv.value(2)), numeroDoc(qv.value(3)))};
            continue;
        }
        s.inutilizacoes << Sped::TInutilizacaoSped{t(qv, 0).trimmed(), iSerie, qRound64(qv.value(2).toDouble()),
                                                   qRound64(qv.value(3).toDouble())};
    }

    if (!cfg.bHsemMov) {
        const QString col = cfg.bValorCusto ? QStringLiteral("CM_VAL_CUST") : QStringLiteral("CM_VAL_CMP");
        const QString sql = QStringLiteral(
            "SELECT P.CM_COD_EST, P.CM_UNI_DAD, P.%1, (SELECT QTDE FROM POSICAOESTOQUE(P.CM_COD_EST, ?)), %2 "
            "FROM TAB_CAD_PROD P ").arg(col, SituacaoInventarioSql());
        const auto inventario = [](const QSqlQuery& q) {
            // The stock at the date keeps three decimals; the value is money, two.
            Sped::TInventarioSped i{q.value(0).toInt(), t(q, 1), std::llround(q.value(3).toDouble() * 10000), d4(q.value(2))};
            i.sCstIcms = CstInventario(t(q, 4), t(q, 5));
            i.pIcms = d4(q.value(6));
            return i;
        };
        // A product in stock whose value (purchase or cost, as chosen) was never typed has none to
        // declare, and one below zero no stock: each left out of H010, and said. None left: no line.
        const auto noInventario = [&](const Sped::TInventarioSped& i) {
            if (i.qtd < 0)
                problemas << TProblema{QStringLiteral("H010"), QStringLiteral("Quantidade"),
                                       QStringLiteral("O produto %1 tem estoque negativo (%2) na data do inventário: "
                                                      "fica fora do inventário.")
                                           .arg(i.iCodEst)
                                           .arg(Sped::Quantidade(i.qtd, 3))};
            else if (i.qtd > 0 && i.valor <= 0)
                problemas << TProblema{QStringLiteral("H010"), cfg.bValorCusto ? QStringLiteral("Valor de custo")
                                                                                 : QStringLiteral("Valor de compra"),
                                       QStringLiteral("O produto %1 tem %2 em estoque e nenhum %3: fica fora do inventário.")
                                           .arg(i.iCodEst)
                                           .arg(Sped::Quantidade(i.qtd, 3),
                                                cfg.bValorCusto ? QStringLiteral("valor de custo") : QStringLiteral("valor de compra"))};
            return i.qtd > 0 && i.valor > 0;
        };
        if (cfg.bHTodosProd) {
            QSqlQuery q = Sql::Consulta(db, sql + QStringLiteral("ORDER BY P.CM_COD_EST"), {cfg.dFim});
            while (q.next()) {
                const Sped::TInventarioSped i = inventario(q);
                if (noInventario(i))
                    s.inventario << i;
            }
        } else {
            for (int cod : produtos) {
                QSqlQuery q = Sql::Consulta(db, sql + QStringLiteral("WHERE P.CM_COD_EST = ?"), {cfg.dFim, cod});
                if (!q.next())
                    continue;
                if (const Sped::TInventarioSped i = inventario(q); noInventario(i))
                    s.inventario << i;
            }
        }
    }
    return s;
}

} // namespace LeituraSped
