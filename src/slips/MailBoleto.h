#pragma once
// The slip component's mail component over the program's e-mail senders: what EnviarEmail puts
// in is sent as one e-mail of kind "tpBoleto" through the account given (the default one unless
// told), logged like every e-mail the program sends. The body goes as its plain lines (the
// senders send text, without accents).
#include "layouts/boleto/ImpressaoBoleto.h"

class TDMPrincipal;

class TMailBoleto : public TZvMail {
public:
    explicit TMailBoleto(TDMPrincipal& principal, int iCodCtaEmail = -1) : m_p(principal), m_iConta(iCodCtaEmail) {}

    void Clear() override;
    void AddAddress(const QString& sEndereco, const QString&) override { m_para << sEndereco; }
    void setSubject(const QString& sAssunto) override { m_assunto = sAssunto; }
    void setBody(const QStringList& linhas) override { m_corpo = linhas; }
    void setAltBody(const QStringList& linhas) override { m_texto = linhas; }
    void ClearAttachments() override { m_anexos.clear(); }
    void AddAttachment(const QString& sArquivo, const QString& = {}) override { m_anexos << sArquivo; }
    void AddCC(const QString& sEndereco, const QString&) override { m_cc << sEndereco; }
    // "Não foi possível enviar o e-mail." when the senders could not (they have told why).
    void Send() override;

private:
    TDMPrincipal& m_p;
    int m_iConta;
    QStringList m_para, m_cc, m_corpo, m_texto, m_anexos;
    QString m_assunto;
};
