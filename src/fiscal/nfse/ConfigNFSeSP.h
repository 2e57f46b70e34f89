#pragma once
// The settings of the city of São Paulo's NFS-e ("CONFIGURAÇÕES DA NFS-E PAULISTANA") on the
// families' settings frame: the one row of TAB_CFG_NFSE (key 1), its columns and the defaults of a
// new row ("SP", "3550308", "São Paulo", RPS 0) as data, never the company's municipality; an
// existing row opens unchanged. The certificate families' checks, then the tax kind and the
// service code ("Necessário selecionar um certificado digital." ... "O código do serviço deve ser
// informado."), each told as information. The certificate's password is held in clear in the copy
// and stored only encrypted; a blank text is stored as none. The send test sends the sample RPS
// (no taker) to the city's test action.
#include "fiscal/nfse/EmitenteNFSe.h"
#include "fiscal/nfse/JanelasNFSeZv.h"
#include "fiscal/nfse/comum/CfgNFSeFamilia.h"

#include <QString>
#include <QVariant>

class IMensagens;
class TDMPrincipal;
struct TRpsSP;

class TConfigNFSeSP : public TCfgNFSeFamilia {
public:
    TConfigNFSeSP(TDMPrincipal& principal, IMensagens* mensagens = nullptr);

    // The certificate chosen in the picker (thumbprint, DD/MM/YYYY dates, issuer).
    void DefineCertificado(const QString& sThumb, const QString& sEmissao, const QString& sVencimento, const QString& sCert);
    void DefineSenhaCert(const QString& sSenha) { Define(QStringLiteral("CM_SENHA_CERT"), sSenha); }
    QString SenhaCert() const { return Texto(QStringLiteral("CM_SENHA_CERT")); }

    // The sample RPS of the send test.
    TRpsSP AmostraTeste() const;
    // "Deseja testar as configurações da NFS-e agora?" answered Yes: the company's data checked,
    // then the sample sent; true when the city's test action accepted it.
    bool TestaEnvio(IJanelasNFSeZv& janelas, const EmitenteNFSe::PedeTexto& pede);

protected:
    bool confere() override;
    void falta(const QString& sAviso) override;
    QVariant valorGravado(const QString& c) const override;
    void recusou(const TErroBanco& e) override;

private:
    QString texto(const char* c) const { return Texto(QString::fromLatin1(c)).trimmed(); }
};
