#pragma once
// The few shared fiscal types the settings, the base component and the transport need: the
// back-end choices of the certificate facade and the TLS versions, with the engine's exception.
// Kept small and in one header, so that the facade's own header replaces it by an include.
#include "fiscal/core/Enumeracoes.h"
#include "fiscal/core/ZvDFeException.h"

enum TSSLLib { libNone, libOpenSSL, libCapicom, libCapicomSoapRunTime, libWinCrypt, libCustom };
enum TSSLCryptLib { cryNone, cryOpenSSL, cryCapicom, cryWinCrypt };
enum TSSLHttpLib { httpNone, httpWinINet, httpWinHttp, httpOpenSSL, httpIndy };
enum TSSLXmlSignLib { xsNone, xsXmlSec, xsMsXml, xsMsXmlCapicom };
enum TSSLType { LT_all, LT_SSLv2, LT_SSLv3, LT_TLSv1, LT_TLSv1_1, LT_TLSv1_2, LT_SSHv2 };

// The environment and emission type come from the fiscal code catalogue.
using zvConversao::TpcnTipoAmbiente;
using zvConversao::TpcnTipoEmissao;
