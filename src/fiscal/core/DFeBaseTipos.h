#pragma once
// The few shared fiscal types the settings, the base component and the transport need: the
// engine's exception, the back-end choices of the certificate facade, the TLS versions and the
// environment and emission-type codes. Kept small and in one header so that the full catalogue,
// when it comes, replaces it by an include.
#include <QString>

#include <stdexcept>

class EZvDFeException : public std::runtime_error {
public:
    explicit EZvDFeException(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    const QString& Mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

enum TSSLLib { libNone, libOpenSSL, libCapicom, libCapicomSoapRunTime, libWinCrypt, libCustom };
enum TSSLCryptLib { cryNone, cryOpenSSL, cryCapicom, cryWinCrypt };
enum TSSLHttpLib { httpNone, httpWinINet, httpWinHttp, httpOpenSSL, httpIndy };
enum TSSLXmlSignLib { xsNone, xsXmlSec, xsMsXml, xsMsXmlCapicom };
enum TSSLType { LT_all, LT_SSLv2, LT_SSLv3, LT_TLSv1, LT_TLSv1_1, LT_TLSv1_2, LT_SSHv2 };

enum TpcnTipoAmbiente { taProducao, taHomologacao };
enum TpcnTipoEmissao { teNormal, teContingencia, teSCAN, teDPEC, teFSDA, teSVCAN, teSVCRS, teSVCSP, teOffLine };

// tpAmb: 1 production, 2 homologation.
inline int TipoAmbienteCodigo(TpcnTipoAmbiente a) { return a == taProducao ? 1 : 2; }
// tpEmis of each emission type.
inline int TipoEmissaoCodigo(TpcnTipoEmissao t)
{
    switch (t) {
    case teNormal: return 1;
    case teContingencia: return 2;
    case teSCAN: return 3;
    case teDPEC: return 4;
    case teFSDA: return 5;
    case teSVCAN: return 6;
    case teSVCRS: return 7;
    case teSVCSP: return 8;
    case teOffLine: return 9;
    }
    return 1;
}
