#pragma once
// The RPS of a document's services for the NFS-e engine: the service lines a document gives the
// fiscal side (its neutral source, TFonteNFe) become one TNFSe for the issuer's city, ready for
// the layout writer of the city's provider. Amounts are summed in whole cents; the ISS is the
// issuer's rate on the service value less the discounts.
#include "core/Dinheiro.h"

#include <QDateTime>
#include <QString>

struct TFonteNFe;
namespace zvnfs {
class TNFSe;
struct TDadosTomador;
} // namespace zvnfs

// What the issuer's settings give every RPS.
struct TEmitenteRps {
    QString sCnpj, sInscricaoMunicipal, sRazaoSocial;
    QString sEndereco, sNumero, sBairro, sCep, sUF, sTelefone, sEmail;
    int iCodigoMunicipio = 0; // IBGE code of the issuer's city
    QString sItemListaServico; // the LC 116 item the shop's services fall under ("14.01")
    QString sCodigoTributacaoMunicipio;
    double dAliquota = 0; // ISS, in percent
    bool bOptanteSimplesNacional = false;
};

struct TIdentificacaoNovoRps {
    QString sNumero, sSerie;
    QDateTime dEmissao;
};

// Fills nota from the source; false with sErro (Portuguese) when the source is missing, has no
// service line or the issuer's city is not in the municipality table.
bool MontaRpsServicos(const TFonteNFe& fonte, const TEmitenteRps& emitente, const zvnfs::TDadosTomador& tomador,
                      const TIdentificacaoNovoRps& rps, zvnfs::TNFSe& nota, QString& sErro);
