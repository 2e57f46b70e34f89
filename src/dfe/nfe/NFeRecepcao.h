#pragma once
// The batch of NF-e on its way to the authority and back: TNFeRecepcao sends the signed documents
// as one enviNFe (asynchronous: a receipt comes back; synchronous: the protocol comes at once),
// TNFeRetRecepcao polls the receipt until the batch is processed and attaches each protocol to its
// document with its authorised file (nfeProc), and TNFeRecibo asks once for a receipt's result
// and only reports it (to recover a batch whose answer was lost).
#include "dfe/nfe/NFeWebService.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class NotaFiscal;
class TNotasFiscais;
class TretEnvNFe;
class TRetConsSitNFe;
class TProtNFeCollectionItem;
class TRetConsReciNFe;

class TNFeRecepcao : public TNFeWebService {
public:
    TNFeRecepcao(TZvNFe& owner, TNotasFiscais& notas);
    ~TNFeRecepcao() override;

    void Clear() override;
    // Also the batch number and the synchronous choice.
    void Reinicia() override;
    QString NomeClasse() const override { return QStringLiteral("TNFeRecepcao"); }
    // One send; a synchronous protocol whose digest is not the document's own is reported after
    // the reply was read and saved.
    bool Executar() override;

    // The batch number, as given; read trimmed.
    QString Lote() const { return m_lote.trimmed(); }
    void SetLote(const QString& lote) { m_lote = lote; }
    bool Sincrono = false;
    // The receipt number of the reply, trimmed.
    QString Recibo() const { return m_recibo.trimmed(); }

    QString versao;
    zvConversao::TpcnTipoAmbiente TpAmb{};
    QString verAplic;
    int cStat = 0;
    int cUF = 0;
    QString xMotivo;
    double dhRecbto = 0; // days since 1899-12-30
    int TMed = 0;
    // Of a synchronous reply: the protocol number and the key it names.
    QString Protocolo;
    QString ChaveNFe;
    // The last reply was read as a receipt to poll (also when a synchronous send was asked for
    // but the layout has none, or the authority answered it with a receipt).
    bool RespostaAssincrona() const { return m_assincrona; }
    // The protocol a synchronous reply carried for that key, whatever its status (a refusal of
    // the document too); null when the reply held none of it.
    const TProtNFeCollectionItem* ProtocoloSincrono(const QString& chave) const;

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString MontarMsgLog() override;
    QString PrefixoArquivo() override;

private:
    // Whether this reply is read as a receipt (asynchronous) rather than a protocol.
    bool leAssincrono();

    TNotasFiscais& m_notas;
    QString m_lote;
    QString m_recibo;
    bool m_assincrona = false;
    QStringList m_divergentes; // keys whose protocol digest is not the document's
    std::unique_ptr<TretEnvNFe> m_retEnvio;
    std::unique_ptr<TRetConsSitNFe> m_retSinc;
    std::unique_ptr<TProtNFeCollectionItem> m_protSinc;
};

class TNFeRetRecepcao : public TNFeWebService {
public:
    TNFeRetRecepcao(TZvNFe& owner, TNotasFiscais& notas);
    ~TNFeRetRecepcao() override;

    void Clear() override;
    // Also the receipt: a send that got none has no poll of its own to read.
    void Reinicia() override;
    QString NomeClasse() const override { return QStringLiteral("TNFeRetRecepcao"); }
    // The poll: waits the batch's average time (TMedEnvio) within AguardarConsultaRet, the
    // setting when the send gave none, then asks for the receipt up to Tentativas + 1 times
    // while the batch is still in processing (105); true when, the batch processed (104), at
    // least one loaded document is confirmed. The protocols are attached before it returns; a
    // protocol whose digest is not the document's own is reported after all were attached.
    bool Executar() override;

    QString Recibo() const { return m_recibo.trimmed(); }
    void SetRecibo(const QString& recibo) { m_recibo = recibo; }
    // The authority's average processing time the send's reply gave (tMed), seconds; 0: none.
    int TMedEnvio = 0;
    QString Protocolo;
    QString ChaveNFe;

    QString versao;
    zvConversao::TpcnTipoAmbiente TpAmb{};
    QString verAplic;
    int cStat = 0;
    int cUF = 0;
    QString xMotivo;
    int cMsg = 0;
    QString xMsg;

    TRetConsReciNFe& NFeRetorno() { return *m_retorno; }

    // How the poll waits between requests (milliseconds); the system's sleep unless replaced.
    std::function<void(int ms)> Esperar;

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    void FinalizarServico() override {} // the component stays busy between the poll's requests
    QString MontarMsgLog() override;
    QString PrefixoArquivo() override;

private:
    bool vincularProtocolos();

    TNotasFiscais& m_notas;
    QString m_recibo;
    std::unique_ptr<TRetConsReciNFe> m_retorno;
};

class TNFeRecibo : public TNFeWebService {
public:
    TNFeRecibo(TZvNFe& owner, TNotasFiscais& notas);
    ~TNFeRecibo() override;

    void Clear() override;
    // Also the receipt.
    void Reinicia() override;
    QString NomeClasse() const override { return QStringLiteral("TNFeRecibo"); }

    QString Recibo() const { return m_recibo.trimmed(); }
    void SetRecibo(const QString& recibo) { m_recibo = recibo; }

    QString versao;
    zvConversao::TpcnTipoAmbiente TpAmb{};
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    int cMsg = 0;
    QString xMsg;

    TRetConsReciNFe& NFeRetorno() { return *m_retorno; }

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString MontarMsgLog() override;

private:
    TNotasFiscais& m_notas;
    QString m_recibo;
    std::unique_ptr<TRetConsReciNFe> m_retorno;
};
