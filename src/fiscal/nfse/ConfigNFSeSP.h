#pragma once
// The settings of the city of São Paulo's NFS-e ("CONFIGURAÇÕES DA NFS-E PAULISTANA"): the one row
// of TAB_CFG_NFSE, edited as a copy and saved after its checks, in the order the window asks them
// ("Necessário selecionar um certificado digital." ... "O código do serviço deve ser informado.",
// then the questions of an expired certificate and of an RPS number taken back). The
// certificate's password is held in memory and stored only encrypted. The send test sends the
// sample RPS (no taker) to the city's test action.
#include "fiscal/nfse/EmitenteNFSe.h"
#include "fiscal/nfse/JanelasNFSeZv.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class IMensagens;
class TDMPrincipal;
struct TRpsSP;

class TConfigNFSeSP {
public:
    TConfigNFSeSP(TDMPrincipal& principal, IMensagens* mensagens = nullptr);

    // Reads the row, or starts a new one with its defaults ("SP", "3550308", "São Paulo", RPS 0).
    void Abre();
    bool Nova() const { return m_bNova; }
    QVariant Campo(const QString& c) const { return m_cfg.value(c); }
    QString Texto(const QString& c) const { return m_cfg.value(c).toString().trimmed(); }
    void Altera(const QString& c, const QVariant& v);
    bool Alterada() const { return m_bAlterada; }
    // The certificate chosen in the picker (thumbprint, DD/MM/YYYY dates, issuer).
    void DefineCertificado(const QString& sThumb, const QString& sEmissao, const QString& sVencimento, const QString& sCert);
    void DefineSenhaCert(const QString& sSenha);
    QString SenhaCert() const { return m_senhaCert; }

    // The checks, then the row written (committed); false, after the message, when one stops it.
    bool Salva(const QDateTime& agora = QDateTime::currentDateTime());

    // The sample RPS of the send test.
    TRpsSP AmostraTeste() const;
    // "Deseja testar as configurações da NFS-e agora?" answered Yes: the company's data checked,
    // then the sample sent; true when the city's test action accepted it.
    bool TestaEnvio(IJanelasNFSeZv& janelas, const EmitenteNFSe::PedeTexto& pede);

private:
    IMensagens& msg();
    TDMPrincipal& m_p;
    IMensagens* m_msg;
    QVariantMap m_cfg;
    QString m_senhaCert;
    int m_iNumRpsAnt = 0;
    bool m_bNova = false;
    bool m_bAlterada = false;
};
