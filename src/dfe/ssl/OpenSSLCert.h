#pragma once
// Certificate back ends over OpenSSL 3.
// TDFeOpenSSL: an A1 from the PFX file (ArquivoPFX) or bytes (DadosPFX) with the password; old
// files encrypted with RC2/3DES are read through OpenSSL's legacy provider. It fills the record
// (serial, subject, company name, CNPJ from the common name or the ICP-Brasil otherName, issuer,
// certifier, expiry, DER) and computes digests and signed digests.
// TDFeArmazemCertificados: the store. It lists the PFX files of a folder (PastaCertificados, read
// with the password) and the certificates of the A3 tokens of a PKCS#11 module (ModuloPKCS11, the
// password being the PIN), and loads by serial number (NumeroSerie) from either; a PFX file or
// bytes given directly still win.
#include "dfe/ssl/DFeSSL.h"

#include <functional>

struct PKCS11_ctx_st;

class TDFeOpenSSL : public TDFeSSLCryptClass {
public:
    explicit TDFeOpenSSL(TDFeSSL& ssl);
    ~TDFeOpenSSL() override;

    QString NomeClasse() const override { return QStringLiteral("TDFeOpenSSL"); }
    QByteArray CalcHash(QIODevice& dados, TSSLDgst digest, bool assina) override;
    void CarregarCertificado() override;
    void DescarregarCertificado() override;
    bool CarregarCertificadoPublico(const QByteArray& dadosX509Base64) override;
    evp_pkey_st* ChavePrivada() override { return m_chave; }
    x509_st* CertificadoX509() override { return m_certificado; }

    bool LerPFX(const QByteArray& dadosPFX);
    void PreencherDados(x509_st* certificado);
    void LiberarChavePrivada();
    void LiberarCertificado();

    // Loads OpenSSL's default and legacy providers once per process.
    static void GarantirProvedores();

protected:
    evp_pkey_st* m_chave = nullptr;
    x509_st* m_certificado = nullptr;
};

class TDFeArmazemCertificados : public TDFeOpenSSL {
public:
    explicit TDFeArmazemCertificados(TDFeSSL& ssl);
    ~TDFeArmazemCertificados() override;

    QString NomeClasse() const override { return QStringLiteral("TDFeArmazemCertificados"); }
    QByteArray GetCertPFXData() const override;
    void CarregarCertificado() override;
    void DescarregarCertificado() override;
    void LerCertificadosStore() override;

private:
    bool CarregarDaPasta(const QString& serie);
    bool CarregarDoToken(const QString& serie);
    // Runs cada(slot, certificate) for each certificate of the initialised tokens until it answers true.
    void CertificadosDosTokens(const std::function<bool(void*, x509_st*)>& cada);
    void AbrirModulo();
    void FecharModulo();

    QByteArray m_pfxArmazem; // the bytes of the folder's file that was loaded
    PKCS11_ctx_st* m_ctx = nullptr;
    void* m_slots = nullptr;
    unsigned int m_nSlots = 0;
};
