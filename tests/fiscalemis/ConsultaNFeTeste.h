#pragma once
// What the consult and stored-XML tests stand on: the emission test base (database, company,
// loopback authority, the loaded module with its reply windows recorded), document headers made
// to measure, and the replies the authority gives to a receipt or situation consult, wrapped as
// it wraps them.
#include "dfe/componente/Configuracoes.h"
#include "dfe/core/Estados.h"
#include "fiscal/nfe/emissao/FrmMsgRetornoNFE.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "dfe/nfe/ZvNFe.h"
#include "support/FixturaEmissao.h"
#include "support/PkiFiscal.h"


class TConsultaNFeTeste : public TEmissaoNFeTeste {
protected:
    // A key of the company (11.222.333/0001-81), series 1, number 1234, SP.
    static inline const QByteArray kChave = "35241111222333000181550010000012341123456787";
    static inline const QByteArray kCaminhoSituacao = "/sp/NFeConsultaProtocolo4.asmx";
    static inline const QByteArray kCaminhoRecibo = "/sp/NFeRetAutorizacao4.asmx";

    ~TConsultaNFeTeste() override { zvAuxiliar::TimeZoneConfGlobal().Assign(m_fuso); }

    // The loaded module, the offsets by the issuer's state and its daylight-saving rule.
    TFrmNovoModuloNFE& Consultor()
    {
        TFrmNovoModuloNFE& m = Modulo();
        m.ZvNFe1().Configuracoes().WebServices().TimeZoneConf().setModoDeteccao(zvAuxiliar::TTimeZoneModoDeteccao::tzPCN);
        return m;
    }

    // A header of the environment and emission type given, with its stored XML.
    void Cabecalho(int iCod, int iTipAmb = 2, int iTipEmi = 1, const QByteArray& chave = {}, const QByteArray& xml = {},
                   const char* coluna = "CM_XML_ENTRG")
    {
        banco.Sql(QStringLiteral("INSERT INTO TAB_CAB_DANFE (CM_COD_DANFE, CM_MOD_ELO, CM_NUM_NF, CM_TIP_AMB, CM_TIP_EMI, "
                                 "CM_CHA_VE_NFE, %1) VALUES (?, '55', 1234, ?, ?, ?, ?)")
                      .arg(QLatin1String(coluna)),
                  {iCod, iTipAmb, iTipEmi, chave.isEmpty() ? QVariant() : QVariant(QString::fromLatin1(chave)),
                   xml.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(xml)});
    }
    QVariantMap Cab(int iCod)
    {
        return banco.Linha(QStringLiteral("SELECT * FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {iCod});
    }
    int Protocolos(int iCod)
    {
        return banco.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_PRT_AUT_NFE WHERE CM_COD_DANFE = ?"), {iCod}).toInt();
    }

    static QByteArray Envelope(const QByteArray& conteudo)
    {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
               "<soap:Body><nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/servico\">"
               + conteudo + "</nfeResultMsg></soap:Body></soap:Envelope>";
    }
    // A document's protocol as the authority writes it (nProt for an authorisation or a denial).
    static QByteArray ProtNFe(int cStat, const QByteArray& chave = kChave, const QByteArray& xMotivo = {})
    {
        const QByteArray motivo = !xMotivo.isEmpty() ? xMotivo
                                  : cStat == 100     ? QByteArray("Autorizado o uso da NF-e")
                                                     : "Rejeição: código " + QByteArray::number(cStat);
        const bool comProtocolo = cStat == 100 || cStat == 150 || (cStat >= 110 && cStat < 200) || cStat > 300;
        return "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><chNFe>" + chave
               + "</chNFe><dhRecbto>2024-11-20T10:35:05-03:00</dhRecbto>"
               + (comProtocolo ? QByteArray("<nProt>135240000001234</nProt>") : QByteArray())
               + "<digVal>dGVzdGUtZGlnZXN0LXZhbHVlLTEyMzQ=</digVal><cStat>" + QByteArray::number(cStat)
               + "</cStat><xMotivo>" + motivo + "</xMotivo></infProt></protNFe>";
    }
    // A registered event of the key (110111 cancellation, 110110 correction letter) with its
    // request and result, as the situation reply lists them.
    static QByteArray Evento(const char* tpEvento, int nSeq, const QByteArray& nProt, const QByteArray& detalhe = {})
    {
        const QByteArray seq = QByteArray::number(nSeq);
        const QByteArray desc = QByteArray(tpEvento) == "110111" ? "Cancelamento" : "Carta de Correcao";
        return "<procEventoNFe versao=\"1.00\"><evento versao=\"1.00\"><infEvento Id=\"ID" + QByteArray(tpEvento) + kChave
               + "0" + seq + "\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ><chNFe>" + kChave
               + "</chNFe><dhEvento>2024-11-21T09:00:00-03:00</dhEvento><tpEvento>" + tpEvento + "</tpEvento><nSeqEvento>"
               + seq + "</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\"><descEvento>" + desc
               + "</descEvento>" + detalhe + "</detEvento></infEvento></evento><retEvento versao=\"1.00\"><infEvento>"
               "<tpAmb>2</tpAmb><verAplic>SP_EVENTOS_PL_100</verAplic><cOrgao>35</cOrgao><cStat>135</cStat><xMotivo>"
               "Evento registrado e vinculado a NF-e</xMotivo><chNFe>" + kChave + "</chNFe><tpEvento>" + tpEvento
               + "</tpEvento><xEvento>" + desc + "</xEvento><nSeqEvento>" + seq
               + "</nSeqEvento><dhRegEvento>2024-11-21T09:00:05-03:00</dhRegEvento><nProt>" + nProt
               + "</nProt></infEvento></retEvento></procEventoNFe>";
    }
    // The situation reply: its status, the protocol when there is one, the events.
    void Situacao(int cStat, const QByteArray& protNFe, const QByteArray& eventos = {})
    {
        autoridade.Servidor().Responde(
            kCaminhoSituacao,
            TServidorSoap::Resposta{200, Envelope("<retConsSitNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
                                                  "<tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><cStat>"
                                                  + QByteArray::number(cStat) + "</cStat><xMotivo>Status " + QByteArray::number(cStat)
                                                  + "</xMotivo><cUF>35</cUF><dhRecbto>2024-11-21T10:00:00-03:00</dhRecbto><chNFe>"
                                                  + kChave + "</chNFe>" + protNFe + eventos + "</retConsSitNFe>")});
    }
    // The receipt reply: the batch status and its protocols.
    void Recibo(int cStatLote, const QByteArray& protocolos = {})
    {
        autoridade.Servidor().Responde(
            kCaminhoRecibo,
            TServidorSoap::Resposta{200, Envelope("<retConsReciNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
                                                  "<tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><nRec>351000000012345</nRec>"
                                                  "<cStat>" + QByteArray::number(cStatLote) + "</cStat><xMotivo>Lote "
                                                  + QByteArray::number(cStatLote) + "</xMotivo><cUF>35</cUF>"
                                                  "<dhRecbto>2024-11-20T10:35:05-03:00</dhRecbto>" + protocolos
                                                  + "</retConsReciNFe>")});
    }

private:
    zvAuxiliar::TTimeZoneConf m_fuso = zvAuxiliar::TimeZoneConfGlobal();
};
