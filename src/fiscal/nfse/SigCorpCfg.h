#pragma once
// The settings row of the SigCorp family (TAB_CFG_NFSE_SIGCORP, key 1), edited as a copy: a new
// one takes the company's state, city and municipality, zero rates and the test environment. The
// site password is kept encrypted (one an earlier version stored in clear is still read); the
// CPF keeps its digits only; the RPS counter is never written here, so a save never lowers what
// another station has taken. Every save is committed.
#include "fiscal/nfse/comum/CfgNFSeFamilia.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

class IMensagens;
class TDMPrincipal;

class TCfgNFSeSigCorp : public TCfgNFSeFamilia {
public:
    explicit TCfgNFSeSigCorp(TDMPrincipal& principal, IMensagens* mensagens = nullptr);

    // Londrina (4113700) asks the CPF and no CRC; Bauru the CRC.
    bool Londrina() const { return m_sMunEmpresa == QLatin1String("4113700"); }

protected:
    void aberta() override;
    // No check; the CPF keeps its digits only.
    bool confere() override;

private:
    QString m_sMunEmpresa;
};
