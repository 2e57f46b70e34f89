// The consults at the tax authority (a batch receipt, one key's situation, the key behind a
// receipt) and the one routine that records an authorisation, which the sends call too.
#include "fiscal/nfe/emissao/NovoModuloNFE.h"

#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "dfe/core/ChaveAcesso.h"
#include "dfe/core/Estados.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/ZvDFeException.h"
#include "fiscal/nfe/emissao/DesfechoNFe.h"
#include "fiscal/nfe/emissao/FrmMsgNFE.h"
#include "fiscal/nfe/emissao/FrmMsgRetornoNFE.h"
#include "fiscal/nfe/emissao/XmlGuardadoNFe.h"
#include "core/Mensagens.h"
#include "core/StatusLoteNFe.h"
#include "dfe/nfe/ConsReciNFe.h"
#include "dfe/nfe/NFeConsulta.h"
#include "dfe/nfe/NFeRecepcao.h"
#include "dfe/nfe/WebServicesNFe.h"
#include "dfe/nfe/ZvNFe.h"
#include "context/DMPrincipal.h"

#include <QScopeGuard>
#include <QSqlQuery>
#include <QVariant>

#include <stdexcept>

namespace {

// The text of the first <tag> (or <tag attributes>) of xml, as it stands; empty when absent.
QByteArray valorTagConsulta(const QByteArray& xml, const QByteArray& tag)
{
    qsizetype de = 0;
    while ((de = xml.indexOf("<" + tag, de)) >= 0) {
        const qsizetype fimNome = de + 1 + tag.size();
        if (fimNome < xml.size() && (xml[fimNome] == '>' || xml[fimNome] == ' ')) {
            const qsizetype abre = xml.indexOf('>', fimNome);
            const qsizetype fecha = xml.indexOf("</" + tag + ">", abre);
            if (abre < 0 || fecha < 0)
                return {};
            return xml.mid(abre + 1, fecha - abre - 1);
        }
        de = fimNome;
    }
    return {};
}

// Every element <tag ...>...</tag> of xml, whole and byte for byte, in order.
QList<QByteArray> elementosConsulta(const QByteArray& xml, const QByteArray& tag)
{
    QList<QByteArray> lista;
    qsizetype de = 0;
    const QByteArray fim = "</" + tag + ">";
    while ((de = xml.indexOf("<" + tag, de)) >= 0) {
        const qsizetype fimNome = de + 1 + tag.size();
        if (fimNome < xml.size() && (xml[fimNome] == '>' || xml[fimNome] == ' ')) {
            const qsizetype fecha = xml.indexOf(fim, fimNome);
            if (fecha < 0)
                break;
            lista.append(xml.mid(de, fecha + fim.size() - de));
            de = fecha + fim.size();
        } else {
            de = fimNome;
        }
    }
    return lista;
}

// One protocol as the reply carried it: its protNFe element and its values, the receipt time
// with the offset the authority wrote.
struct TProtocoloConsulta {
    QByteArray xml;
    TProtocoloAutorizacao p;
};

TProtocoloConsulta lerProtocoloConsulta(const QByteArray& protNFe)
{
    TProtocoloConsulta r;
    r.xml = protNFe;
    const auto v = [&](const char* tag) { return QString::fromUtf8(valorTagConsulta(protNFe, tag)).trimmed(); };
    r.p.tpAmb = v("tpAmb");
    r.p.verAplic = v("verAplic");
    r.p.chNFe = v("chNFe");
    r.p.dhRecbto = QDateTime::fromString(v("dhRecbto"), Qt::ISODate);
    r.p.nProt = v("nProt");
    r.p.digVal = v("digVal");
    r.p.cStat = v("cStat").toInt();
    r.p.xMotivo = v("xMotivo");
    r.p.alertas = AlertasProtocoloNFe(protNFe);
    return r;
}

// The protocols of a reply body; where the body came escaped (an older service), those the
// engine read, without their XML.
QList<TProtocoloConsulta> protocolosConsulta(const QByteArray& corpo, const TProtNFeCollection* lidos)
{
    QList<TProtocoloConsulta> lista;
    for (const QByteArray& e : elementosConsulta(corpo, "protNFe"))
        lista.append(lerProtocoloConsulta(e));
    if (lista.isEmpty() && lidos) {
        for (int i = 0; i < lidos->Count(); ++i) {
            const TProtNFeCollectionItem& it = (*lidos)[i];
            TProtocoloConsulta r;
            r.p.tpAmb = zvConversao::TipoAmbienteToStr(it.tpAmb);
            r.p.verAplic = it.verAplic;
            r.p.chNFe = it.chNFe;
            r.p.dhRecbto = it.dhRecbto > 0 ? ZvUtil::DaysToDateTime(it.dhRecbto) : QDateTime();
            r.p.nProt = it.nProt;
            r.p.digVal = it.digVal;
            r.p.cStat = it.cStat;
            r.p.xMotivo = it.xMotivo;
            r.p.alertas = it.Alertas;
            lista.append(r);
        }
    }
    return lista;
}

QString ambienteConsulta(zvConversao::TpcnTipoAmbiente tpAmb)
{
    return tpAmb == zvConversao::TpcnTipoAmbiente::taProducao ? s("Ambiente: PRODUÇÃO") : s("Ambiente: HOMOLOGAÇÃO");
}

// What the consults read of a document's header.
struct TCabecalhoConsulta {
    bool bExiste = false;
    QString sTipAmb;
    int iTipEmi = 0;
};

TCabecalhoConsulta leCabecalhoConsulta(const QSqlDatabase& db, int iCodDanfe)
{
    TCabecalhoConsulta c;
    QSqlQuery q = Sql::Consulta(db, QStringLiteral("SELECT CM_TIP_AMB, CM_TIP_EMI FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"),
                                {iCodDanfe});
    if (q.next()) {
        c.bExiste = true;
        c.sTipAmb = q.value(0).isNull() ? QString() : q.value(0).toString();
        c.iTipEmi = q.value(1).toInt();
    }
    return c;
}


// The XML a send wrote for the document (its emission type's send column).
QByteArray xmlEnviadoConsulta(const QSqlDatabase& db, int iCodDanfe, int iTipEmi)
{
    return Sql::Primeiro(db,
                         QStringLiteral("SELECT ") + XmlGuardadoNFe::ColunaEnvio(iTipEmi)
                             + QStringLiteral(" FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"),
                         {iCodDanfe})
        .toByteArray();
}

} // namespace

bool TFrmNovoModuloNFE::RegistraAutorizacaoConsultada(int iCodDanfe, int iTipEmi, const TProtocoloAutorizacao& p,
                                                       const QByteArray& protXml, TOrigemAutorizacao origem)
{
    const QSqlDatabase db = m_principal.DBAUTO();
    const QByteArray guardado = xmlEnviadoConsulta(db, iCodDanfe, iTipEmi);
    const QByteArray digest = XmlGuardadoNFe::DigestValue(guardado);
    const QString sDoc = bNFCE ? s("NFC-e") : s("NF-e");
    // A file the user picked is no answer of the authority to this document: it stands only for
    // the signed document it names by its digest.
    if (origem == TOrigemAutorizacao::Importacao && (digest.isEmpty() || digest != p.digVal.toLatin1())) {
        const auto valor = [](const QString& v) { return v.isEmpty() ? s("(nenhum)") : v; };
        Mensagens().Aviso(
            s("O protocolo selecionado não é o da %1 gravada neste computador: o DigestValue do protocolo é %2 e o do XML "
              "assinado gravado é %3. Nada foi registrado, e a %1 continua como está.")
                    .arg(sDoc, valor(p.digVal), valor(QString::fromLatin1(digest)))
                + QStringLiteral("\r")
                + s("Confira se o arquivo é o XML autorizado dessa chave, baixado do Portal da NF-e, e entre em contato com o "
                    "suporte da ZAVOR."),
            kAviso);
        return false;
    }
    // The authority authorised the document whose digest its protocol carries: the stored one
    // only when it is that very document. A document already authorised here, or one with no
    // XML kept to compare, is recorded as the authority says.
    const bool bJaAutorizada =
        Sql::Primeiro(db, QStringLiteral("SELECT COUNT(*) FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = ? AND CM_STA_TUS = ?"),
                      {iCodDanfe, Codigo(TStatusLoteNFe::Autorizada)})
            .toInt()
        > 0;
    if (!bJaAutorizada && !guardado.trimmed().isEmpty() && !p.digVal.isEmpty() && digest != p.digVal.toLatin1()) {
        Mensagens().Aviso(
            s("A SEFAZ autorizou a %1 de chave %2 (protocolo %3), mas os dados gravados neste computador diferem do "
              "documento que ela autorizou: a autorização não foi registrada, e a %1 continua como está.")
                    .arg(bNFCE ? s("NFC-e") : s("NF-e"), zvAuxiliar::CaracteresDaChave(p.chNFe), p.nProt)
                + QStringLiteral("\r")
                + s("Baixe o XML autorizado no Portal da NF-e pela chave e entre em contato com o suporte da ZAVOR para "
                    "recuperar o documento autorizado. Não altere nem transmita essa %1 novamente.")
                      .arg(bNFCE ? s("NFC-e") : s("NF-e")),
            kAviso);
        return false;
    }
    TUnitOfWork uow(db);
    // The signed document as sent, with the authority's protocol: the authorised one, stored.
    const qsizetype iniNFe = guardado.indexOf("<NFe");
    const qsizetype fimNFe = iniNFe < 0 ? -1 : guardado.indexOf("</NFe>", iniNFe);
    if (!protXml.isEmpty() && XmlGuardadoNFe::AssinadaSemProtocolo(guardado) && fimNFe > 0)
        ExecutaComando(db,
                       QStringLiteral("UPDATE TAB_CAB_DANFE SET ") + XmlGuardadoNFe::ColunaEnvio(iTipEmi)
                           + QStringLiteral(" = ? WHERE CM_COD_DANFE = ?"),
                       {XmlGuardadoNFe::NfeProc(guardado.mid(iniNFe, fimNFe + 6 - iniNFe), protXml), iCodDanfe});
    GravaAutorizacao(iCodDanfe, p);
    uow.Confirma();
    return true;
}

bool TFrmNovoModuloNFE::ChaveRepetida(const QString& sChave, int iCodDanfe, const QString& sTipAmb)
{
    const QString chave = zvAuxiliar::CaracteresDaChave(sChave).trimmed();
    if (chave.isEmpty())
        return false;
    const QVariant tipAmb = sTipAmb.trimmed().isEmpty() ? QVariant() : QVariant(sTipAmb.trimmed());
    return Sql::Primeiro(m_principal.DBAUTO(),
                         QStringLiteral("SELECT COUNT(*) FROM TAB_CAB_DANFE WHERE CM_CHA_VE_NFE = ? AND "
                                        "CM_COD_DANFE <> ? AND CM_TIP_AMB = ?"),
                         {chave, iCodDanfe, tipAmb})
               .toInt()
           > 0;
}

void TFrmNovoModuloNFE::GravaAutorizacao(int iCodDanfe, const TProtocoloAutorizacao& p)
{
    QSqlDatabase db = m_principal.DBAUTO();
    const QString chave = zvAuxiliar::CaracteresDaChave(p.chNFe).trimmed();

    // The receipt time in the issuer's state, written with that state's offset: the same instant
    // the authority gave, as the nfeProc must carry it.
    QDateTime local;
    QString sDataHora;
    if (p.dhRecbto.isValid()) {
        zvAuxiliar::TimeZoneConfGlobal().Assign(m_nfe->Configuracoes().WebServices().TimeZoneConf());
        // On the fiscal clock, as the document's emission and the books read it.
        local = zvAuxiliar::HoraFiscalEscrita(Controles.cbUF, p.dhRecbto);
        sDataHora = zvAuxiliar::FormatarDataHoraUTC(local, zvAuxiliar::FusoFiscal(Controles.cbUF, local));
    }
    const QVariant data = local.isValid() ? QVariant(local.date()) : QVariant(QMetaType::fromType<QDate>());
    const QVariant hora = local.isValid() ? QVariant(local.time()) : QVariant(QMetaType::fromType<QTime>());

    TUnitOfWork uow(db);
    const int n = chave.isEmpty()
                      ? ExecutaComando(db,
                                            QStringLiteral("UPDATE TAB_CAB_DANFE SET CM_PRT_COL = ?, CM_DAT_PRT = ?, "
                                                           "CM_HOR_PRT = ? WHERE CM_COD_DANFE = ?"),
                                            {p.nProt, data, hora, iCodDanfe})
                      : ExecutaComando(db,
                                            QStringLiteral("UPDATE TAB_CAB_DANFE SET CM_CHA_VE_NFE = ?, CM_PRT_COL = ?, "
                                                           "CM_DAT_PRT = ?, CM_HOR_PRT = ? WHERE CM_COD_DANFE = ?"),
                                            {chave, p.nProt, data, hora, iCodDanfe});
    if (n < 1)
        throw TErroBanco(s("A NF-e de código %1 não foi encontrada: a autorização não foi gravada.").arg(iCodDanfe));
    QString erro;
    const int k = m_principal.InsereIncrementa(
        QStringLiteral("TAB_PRT_AUT_NFE"), QStringLiteral("CM_COD_PRT_AUT"),
        QStringLiteral("INSERT INTO TAB_PRT_AUT_NFE (CM_COD_PRT_AUT, CM_COD_DANFE, CM_NUM_PRT, CM_TIP_AMB, CM_VER_APL, "
                       "CM_CHA_VE_NFE, CM_DAT_HORA_RCB, CM_DIG_VAL, CM_STA_TUS, CM_MOT_IVO, CM_ALE_RTAS) VALUES (:CHAVE, "
                       ":DANFE, :PRT, :AMB, :APL, :CHA, :RCB, :DIG, :STA, :MOT, :ALE)"),
        {{QStringLiteral("DANFE"), iCodDanfe},
         {QStringLiteral("PRT"), p.nProt},
         {QStringLiteral("AMB"), p.tpAmb},
         {QStringLiteral("APL"), p.verAplic},
         {QStringLiteral("CHA"), chave},
         {QStringLiteral("RCB"), sDataHora},
         {QStringLiteral("DIG"), p.digVal},
         {QStringLiteral("STA"), QString::number(p.cStat)},
         {QStringLiteral("MOT"), p.xMotivo},
         {QStringLiteral("ALE"), p.alertas.isEmpty() ? QVariant(QMetaType::fromType<QString>())
                                                     : QVariant(DesfechoNFe::AlertasParaColuna(p.alertas))}},
        &erro);
    if (k < 0)
        throw TErroBanco(erro.isEmpty() ? s("Não foi possível gravar o protocolo de autorização.") : erro);
    uow.Confirma();
}

QString TFrmNovoModuloNFE::ConsultaLote(const QString& sNumRecibo, int iCodDanfe)
{
    QString sResultado = DesfechoNFe::kFail;
    TNFeRecibo& recibo = m_nfe->WebServices().Recibo();
    ExecutaNFeOuFalha(*m_nfe, s("Consultando Lote"), [&recibo, sNumRecibo](TZvNFe&) {
        recibo.SetRecibo(sNumRecibo);
        return recibo.Executar();
    });
    MemoResp = QString::fromUtf8(recibo.RetWS);
    memoRespWS = QString::fromUtf8(recibo.RetornoWS);
    LoadXML(MemoResp);

    if (recibo.cStat == 105)
        return DesfechoNFe::kWait;
    if (recibo.cStat == 106)
        return DesfechoNFe::kNaoLocalizado;
    const QList<TProtocoloConsulta> protocolos = protocolosConsulta(recibo.RetWS, &recibo.NFeRetorno().ProtNFe);
    if (protocolos.isEmpty())
        return sResultado;

    const TProtocoloAutorizacao& p = protocolos.first().p;
    sResultado = DesfechoNFe::PalavraDoProtocolo(p.cStat);
    if (sResultado == DesfechoNFe::kDuplicidade || sResultado == DesfechoNFe::kDenegado)
        return sResultado;
    if (sResultado == DesfechoNFe::kAutorizado) {
        sChaveNFE = zvAuxiliar::CaracteresDaChave(p.chNFe);
        const TCabecalhoConsulta cab = leCabecalhoConsulta(m_principal.DBAUTO(), iCodDanfe);
        if (ChaveRepetida(sChaveNFE, iCodDanfe, cab.sTipAmb))
            return DesfechoNFe::kRepetido;
        if (!RegistraAutorizacaoConsultada(iCodDanfe, cab.iTipEmi, p, protocolos.first().xml))
            return DesfechoNFe::kDivergente;
    } else {
        // A protocol in the batch is a verdict: whatever is not an authorisation, a duplicate or
        // a denial is to be corrected.
        sResultado = DesfechoNFe::kCorrigir;
    }

    TFrmMsgRetornoNFE janela;
    janela.SetTitulo(QStringLiteral("CONSULTA DE LOTE"));
    janela.CarregaEnvio(QString::fromUtf8(recibo.EnvelopeSoap));
    janela.CarregaRetorno(MemoResp);
    janela.CriaPainel(ambienteConsulta(recibo.TpAmb));
    janela.CriaPainel(s("Versão aplicativo: ") + recibo.verAplic);
    janela.CriaPainel(s("Código do status: ") + QString::number(recibo.cStat));
    janela.CriaPainel(s("Motivo: ") + recibo.xMotivo);
    janela.CriaPainel(s("UF de origem: ") + RetornaUF(QString::number(recibo.cUF)));
    janela.CriaPainel(s("Recibo: ") + recibo.Recibo());
    janela.CriaPainel(s("Chave NF-e: ") + p.chNFe);
    janela.CriaPainel(s("Situação da NF-e: ") + p.xMotivo);
    for (const TAlertaProtocoloNFe& a : p.alertas)
        janela.CriaPainel(DesfechoNFe::TextoDoAlerta(a));
    MostraRetorno(janela);
    return sResultado;
}

QString TFrmNovoModuloNFE::ConsultaNFE(const QString& sChave, int iCodDanfe)
{
    // A request for an event's XML holds for this one consult, however it ends.
    const auto baixaPedidos = qScopeGuard([this] {
        bXMLCancelamento = false;
        bXMLCartaCorrecao = false;
    });
    const QString chave = sChave.trimmed();
    if (chave.isEmpty())
        return DesfechoNFe::kNaoLocalizado;

    const TCabecalhoConsulta cab = leCabecalhoConsulta(m_principal.DBAUTO(), iCodDanfe);
    TNFeConsulta& consulta = m_nfe->WebServices().Consulta();
    ExecutaNFeOuFalha(*m_nfe, bNFCE ? s("Consultando NFC-e") : s("Consultando NF-e"), [&consulta, chave](TZvNFe&) {
        consulta.SetNFeChave(chave);
        consulta.Executar();
        return true;
    });
    MemoResp = QString::fromUtf8(consulta.RetWS);
    memoRespWS = QString::fromUtf8(consulta.RetornoWS);
    LoadXML(MemoResp);

    const QList<TProtocoloConsulta> protocolos = protocolosConsulta(consulta.RetWS, nullptr);
    TProtocoloAutorizacao p;
    QByteArray protXml;
    if (!protocolos.isEmpty()) {
        p = protocolos.first().p;
        protXml = protocolos.first().xml;
    } else if (!consulta.protNFe().nProt.isEmpty() || consulta.protNFe().cStat > 0) {
        const TProcNFe& e = consulta.protNFe();
        p.tpAmb = zvConversao::TipoAmbienteToStr(e.tpAmb);
        p.verAplic = e.verAplic;
        p.chNFe = e.chNFe;
        p.dhRecbto = e.dhRecbto > 0 ? ZvUtil::DaysToDateTime(e.dhRecbto) : QDateTime();
        p.nProt = e.nProt;
        p.digVal = e.digVal;
        p.cStat = e.cStat;
        p.xMotivo = e.xMotivo;
        p.alertas = e.Alertas;
    }
    const bool bComProtocolo = p.cStat != 0;
    // The events as the reply carried them, byte for byte, in the engine's order.
    const QList<QByteArray> eventosXml = elementosConsulta(consulta.RetWS, "procEventoNFe");
    auto& eventos = consulta.procEventoNFe();
    const auto xmlDoEvento = [&](size_t i) {
        return i < size_t(eventosXml.size()) ? QString::fromUtf8(eventosXml[qsizetype(i)])
                                             : QString::fromUtf8(eventos[i]->XML);
    };

    QString sResultado = DesfechoNFe::PalavraDoProtocolo(p.cStat);
    if (sResultado == DesfechoNFe::kWait || sResultado == DesfechoNFe::kDuplicidade
        || sResultado == DesfechoNFe::kDenegado || (sResultado == DesfechoNFe::kNaoLocalizado && bComProtocolo))
        return sResultado;

    if (sResultado == DesfechoNFe::kAutorizado) {
        if (cab.iTipEmi == 4)
            return sResultado;
        // A cancellation event registered for the key: the document is cancelled, whatever its
        // authorisation said.
        QSqlDatabase db = m_principal.DBAUTO();
        TUnitOfWork uow(db);
        for (const auto& ev : eventos)
            for (const TRetInfEvento& r : ev->retEvento)
                if (r.tpEvento == zvConversao::TpcnTpEvento::teCancelamento) {
                    sResultado = DesfechoNFe::kCancelada;
                    ExecutaComando(db,
                                        QStringLiteral("UPDATE TAB_CAB_DANFE SET CM_PRT_CANC = ?, CM_DAT_PRT_CANC = ?, "
                                                       "CM_HOR_PRT_CANC = ? WHERE CM_COD_DANFE = ?"),
                                        {r.nProt, r.dhRegEvento.isValid() ? QVariant(r.dhRegEvento.date()) : QVariant(QMetaType::fromType<QDate>()),
                                         r.dhRegEvento.isValid() ? QVariant(r.dhRegEvento.time()) : QVariant(QMetaType::fromType<QTime>()),
                                         iCodDanfe});
                }
        uow.Confirma();

        sChaveNFE = zvAuxiliar::CaracteresDaChave(p.chNFe);
        if (sResultado != DesfechoNFe::kCancelada) {
            if (ChaveRepetida(sChaveNFE, iCodDanfe, cab.sTipAmb))
                return DesfechoNFe::kRepetido;
            if (!RegistraAutorizacaoConsultada(iCodDanfe, cab.iTipEmi, p, protXml))
                return DesfechoNFe::kDivergente;
        }
    }

    if (bXMLCancelamento || bXMLCartaCorrecao) {
        const auto tipo = bXMLCancelamento ? zvConversao::TpcnTpEvento::teCancelamento : zvConversao::TpcnTpEvento::teCCe;
        sResultado.clear();
        for (size_t i = 0; i < eventos.size(); ++i)
            for (const TRetInfEvento& r : eventos[i]->retEvento)
                if (r.tpEvento == tipo && r.nSeqEvento == iNumSeqEvento) {
                    sResultado = DesfechoNFe::kOK;
                    const QString xml = xmlDoEvento(i);
                    if (bXMLCancelamento || xml.contains(QLatin1String("<xCorrecao>")))
                        XMLEvento = xml;
                }
        return sResultado;
    }

    TFrmMsgRetornoNFE janela;
    janela.SetTitulo(bNFCE ? QStringLiteral("CONSULTA NFC-E") : QStringLiteral("CONSULTA NF-E"));
    janela.CarregaEnvio(QString::fromUtf8(consulta.EnvelopeSoap));
    janela.CarregaRetorno(MemoResp);
    janela.CriaPainel(ambienteConsulta(consulta.TpAmb));
    // Without a protocol the reply's own status says why (the key is unknown, or refused).
    janela.CriaPainel(s("Versão aplicativo: ") + (bComProtocolo ? p.verAplic : consulta.verAplic));
    janela.CriaPainel(s("Código do status: ") + QString::number(bComProtocolo ? p.cStat : consulta.cStat));
    janela.CriaPainel(s("Motivo: ") + (bComProtocolo ? p.xMotivo : consulta.XMotivo));
    // An authorisation may be recorded by now: a database lost here leaves it so, the state's name
    // read from its code instead.
    QString sUF;
    try {
        sUF = RetornaUF(QString::number(consulta.cUF));
    } catch (const TErroBanco&) {
        sUF = zvAuxiliar::CodigoUFParaSigla(consulta.cUF);
    }
    janela.CriaPainel(s("UF de origem: ") + sUF);
    janela.CriaPainel(s("Protocolo: ") + p.nProt);
    janela.CriaPainel((bNFCE ? s("Chave NFC-e: ") : s("Chave NF-e: ")) + p.chNFe);
    janela.CriaPainel(s("Situação da NF-e: ") + p.xMotivo);
    for (const TAlertaProtocoloNFe& a : p.alertas)
        janela.CriaPainel(DesfechoNFe::TextoDoAlerta(a));
    if (!eventos.empty()) {
        janela.CriaPainel(QStringLiteral("===== EVENTOS DA NF-E ====="));
        for (const auto& ev : eventos)
            for (const TRetInfEvento& r : ev->retEvento) {
                QString sDescricao = r.xEvento;
                try {
                    sDescricao = TInfEvento::DescricaoTipoEvento(r.tpEvento);
                } catch (const std::exception&) {
                }
                janela.CriaPainel(s("Número sequêncial: ") + QString::number(r.nSeqEvento));
                janela.CriaPainel(s("Evento: ") + sDescricao);
                janela.CriaPainel(s("Situação do Evento: ") + r.xMotivo);
                janela.CriaPainel(s("Protocolo: ") + r.nProt);
                janela.CriaPainel(s("Protocolo: ") + r.dhRegEvento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
                janela.CriaPainel(QStringLiteral("========================================="));
                janela.CriaPainel(QString());
            }
    }
    MostraRetorno(janela);
    eventos.clear();
    return sResultado;
}

QString TFrmNovoModuloNFE::DescobreChave(const QString& sNumRecibo, int iCodDanfe)
{
    TNFeRecibo& recibo = m_nfe->WebServices().Recibo();
    ExecutaNFeOuFalha(*m_nfe, s("Consultando Recibo"), [&recibo, sNumRecibo](TZvNFe&) {
        recibo.SetRecibo(sNumRecibo);
        return recibo.Executar();
    });
    MemoResp = QString::fromUtf8(recibo.RetWS);
    memoRespWS = QString::fromUtf8(recibo.RetornoWS);
    LoadXML(MemoResp);

    const QList<TProtocoloConsulta> protocolos = protocolosConsulta(recibo.RetWS, &recibo.NFeRetorno().ProtNFe);
    if (protocolos.isEmpty() || !DesfechoNFe::Autoriza(protocolos.first().p.cStat))
        return {};
    sChaveNFE = zvAuxiliar::CaracteresDaChave(protocolos.first().p.chNFe);
    if (sChaveNFE.trimmed().isEmpty())
        return {};
    QSqlDatabase db = m_principal.DBAUTO();
    TUnitOfWork uow(db);
    ExecutaComando(db, QStringLiteral("UPDATE TAB_CAB_DANFE SET CM_CHA_VE_NFE = ? WHERE CM_COD_DANFE = ?"),
                        {sChaveNFE.trimmed(), iCodDanfe});
    uow.Confirma();
    return sChaveNFE.trimmed();
}
