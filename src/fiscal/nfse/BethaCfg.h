#pragma once
// The settings row of the Betha and Ginfes families (TAB_CFG_NFSE_BETHA, key 1, one row for both),
// edited as a copy: a missing row is made with the defaults (Ginfes: the three flags "2"), an
// existing one follows the company's municipality, and Posta checks before it writes:
// certificate, state, expiry (a certificate counts as valid through its last day), certificate
// kind, Simples option, series, RPS type, the certificate's password (CM_SENHA_CERT, kept
// encrypted) opening the chosen certificate, a lowered RPS counter. Every save is committed.
#include "fiscal/nfse/comum/CfgNFSeFamilia.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class IMensagens;
class TDMPrincipal;

class TCfgNFSeBetha : public TCfgNFSeFamilia {
public:
    TCfgNFSeBetha(TDMPrincipal& principal, bool bGinfes, IMensagens* mensagens = nullptr);

    // The certificate chosen in the picker (the main module's fields).
    void DefineCertificado(const QString& sThumb, const QString& sEmissao, const QString& sVencimento, const QString& sCertificadora);

protected:
    bool confere() override { return confereComCertificado(); }
};
