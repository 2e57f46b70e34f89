#pragma once
// The schemas of the provider families that publish one (the ABRASF-based ones with ISSNET, São Paulo, DSF,
// EL, Equiplano and Infisc 1.00), shipped inside the program: which family
// folder and send schema a provider's RPS is checked against, and the check itself (libxml2,
// without network or DTD). The schema of a family describes batches, never a bare RPS, so an RPS
// is checked inside a send frame of one RPS; a provider without a shipped schema gets the
// structural check only (one well-formed element).
#include "dfe/nfse/ProvedoresNFSe.h"

#include <QByteArray>
#include <QString>

class TDFeSSL;

namespace zvnfs {

struct TFamiliaSchemaNFSe {
    QString Pasta;      // the family's folder among the shipped schemas ("BETHA")
    QString Arquivo;    // its send schema inside that folder
    QString NameSpace;  // the namespace its RPS elements live in
    // The send frame around one RPS: the text before it and after it.
    QByteArray InicioLote;
    QByteArray FimLote;
};

// False for a provider whose family has no schema here.
bool FamiliaSchemaNFSe(TnfseProvedor Provedor, TFamiliaSchemaNFSe& Familia);

// Whether the shipped schema Arquivo of the provider's family declares the request element Raiz
// (in it or in a schema it includes); true for a provider whose family has no schema here, for
// which nothing says otherwise.
bool SchemaNFSeDeclara(TnfseProvedor Provedor, const QString& Arquivo, const QString& Raiz);

// The folder the shipped family folders are put in (the program's Schemas folder + "NFSe").
QString PastaSchemasNFSeInstalacao();
// Puts the shipped schema files that are missing into Pasta (each written whole or not at all);
// false when one could not be written.
bool InstalarSchemasNFSe(const QString& Pasta);
// Writes the shipped schema files of one family folder ("PAULISTANA") into Pasta over the ones
// there (each written whole or not at all); the names written, or the first that could not be.
bool GravarSchemasFamiliaNFSe(const QString& Pasta, const QString& Familia, QStringList& Gravados, QString& Falhou);
// The names of the shipped files, "FAMILIA/arquivo.xsd".
QStringList SchemasNFSe();

// The RPS (as the writers give it, in the 8-bit code page) checked against its provider's family
// schema under PastaSchemas; MsgErro tells what is wrong. Without a schema: well-formedness only.
// SSL is the engine's, with its XML signer chosen (xsXmlSec); a family whose schema file is not in
// PastaSchemas raises the engine's exception, as every schema check does.
bool ValidarRpsNFSe(TDFeSSL& SSL, TnfseProvedor Provedor, const QByteArray& Rps, const QString& PastaSchemas,
                    QString& MsgErro);
// A whole send batch (UTF-8 or 8-bit) against the same schema.
bool ValidarLoteNFSe(TDFeSSL& SSL, TnfseProvedor Provedor, const QByteArray& Lote, const QString& PastaSchemas,
                     QString& MsgErro);
// The RPS inside its family's send frame, as UTF-8: what ValidarRpsNFSe checks (and what the
// tests hand to xmllint). Empty for a provider without a schema.
QByteArray LoteValidacaoRps(TnfseProvedor Provedor, const QByteArray& Rps);

} // namespace zvnfs
