#pragma once
// What the settings window "CONFIGURAÇÕES NFS-E" (TFrmCfgNFSeZv) does to the settings row of the
// NFS-e engine's cities, on the families' settings frame: the one row of TAB_CFG_NFSE_ZV (key 1),
// its columns and the defaults of a new row as data; an existing row opens unchanged unless it
// took the company's new municipality; the certificate families' checks, the expiry day itself
// counting as expired and a certificate with no date as expired.
//
// The web-service password, the secret phrase and the certificate password are held in clear in
// the copy and written only encrypted (Instalacao::Cifra), a blank one as none: every save writes
// them anew, so a value an older version kept in clear is encrypted at the next save. None is ever
// logged.
//
// The logo the print puts on the note is LOGONFSE.bmp in the installation folder.
#include "fiscal/nfse/comum/CfgNFSeFamilia.h"

#include <QString>
#include <QVariant>

class IMensagens;
class TDMPrincipal;

class TCfgNFSeZv : public TCfgNFSeFamilia {
public:
    explicit TCfgNFSeZv(TDMPrincipal& principal, IMensagens* mensagens = nullptr);

    QString Senha() const { return Texto(QStringLiteral("CM_SENHA")); }
    void DefineSenha(const QString& sSenha) { Define(QStringLiteral("CM_SENHA"), sSenha); }
    QString Frase() const { return Texto(QStringLiteral("CM_FRASE")); }
    void DefineFrase(const QString& sFrase) { Define(QStringLiteral("CM_FRASE"), sFrase); }
    // The A1 certificate's password (the token's PIN for an A3): what opens the PFX file the
    // engine signs with.
    QString SenhaCert() const { return Texto(QStringLiteral("CM_SENHA_CERT")); }
    void DefineSenhaCert(const QString& sSenha) { Define(QStringLiteral("CM_SENHA_CERT"), sSenha); }

    // The provider of the company's municipality in the engine's city list ("Nenhum" when the
    // list has none), and the two controls that depend on it.
    QString Provedor() const { return m_provedor; }
    // The system of the municipality's own row in the city list when it is a family outside the
    // engine ("BETHA", "PAULISTANA", ...): its shop may still choose the national standard here.
    QString SistemaDoMunicipio() const { return m_sistemaMunicipio; }
    // The national standard's codes are the row's (CM_CLASS_TRIB_NAC, a class of the shipped
    // table; CM_IND_OP_NAC; CM_NBS_NAC), the same for every station. The emitter's hosts, for a
    // proxy or a test server, are this installation's, read and written under their own names
    // (Instalacao.ini); blank keeps the emitter's own addresses.
    static constexpr const char* kHostNacionalProducao = "NFSe/Nacional/HostProducao";
    static constexpr const char* kHostNacionalHomologacao = "NFSe/Nacional/HostHomologacao";
    // "S" when the parameters of the company's municipality on the national system give the ISS
    // rate (kept per municipality in TAB_MUN_NFSE_NAC, written with the row).
    static constexpr const char* kAliquotaDoMunicipio = "ALQ_PARAM_MUN_NAC";
    bool MostraFrase() const;   // "Frase Secreta": ISSDigital only
    bool MostraExigIss() const; // "Exigibilidade do ISS": fintelISS only
    static QString CodCidadeToProvedor(const QString& sCodCidade);

    // The certificate chosen in the certificate window: dates as "DD/MM/YYYY" texts.
    void DefineCertificado(const QString& sThumb, const QString& sEmissao, const QString& sVencimento,
                           const QString& sCertificadora, const QString& sNumSerie);

protected:
    void aberta() override;
    // The certificate families' checks; in the national standard the series is its DPS series,
    // one to five digits; the class six digits and a host an http(s) address, when typed.
    bool confere() override;
    bool vencido() const override;
    QVariant valorGravado(const QString& c) const override;
    void gravada() override;
    void recusou(const TErroBanco& e) override;

private:
    QString m_provedor;
    QString m_sistemaMunicipio;
};
