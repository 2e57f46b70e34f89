#pragma once
// The small notes the writer tests write for each ABRASF family, and the family settings a
// provider's INI would give the writer (namespace, prefix, schema names, identifier).
#include "dfe/nfse/NFSe.h"
#include "dfe/nfse/NFSeW.h"

#include <QByteArray>
#include <QString>

namespace NFSeWTeste {

// The variants of the note.
enum class TVariante {
    Base,        // Brazilian taker with contact, service with ";" line breaks, optional 0.00 amounts
    Exterior,    // taker abroad (UF "EX")
    SemTomador,  // no taker data at all
    Retido,      // ISS withheld and federal taxes filled
};

// The note of a variant: RPS 123 series A1 of 14/12/2026 10:30, R$ 1,500.00 at 5 %.
void PreencheNota(zvnfs::TNFSe& nfse, TVariante variante);
// What a provider's layout of its own takes beyond the ABRASF note (Infisc, EL, Equiplano, ISSDSF).
void PreencheLayoutProprio(zvnfs::TNFSe& n, zvnfs::TnfseProvedor p);
// The base note as every shipped family takes it: the municipal registration 24681357, the
// service in two items too (which SimplISS's schema requires and the others leave out), and the
// provider's own fields.
void PreencheNotaDaFamilia(zvnfs::TNFSe& n, zvnfs::TnfseProvedor p);
// The note's two services as items (an oil change and an alignment, R$ 750.00 each), as the
// layouts that list items take them.
void AcrescentaItensOficina(zvnfs::TNFSe& n);

struct TFamilia {
    zvnfs::TnfseProvedor provedor;
    const char* url;
    const char* defTipos;
    const char* servicoEnviar;
    const char* prefixo4;
    const char* identificador;
};

// Sets the layout of the provider on the writer and copies the family settings into it.
void Configura(zvnfs::TNFSeW& w, const TFamilia& f);

// xmllint's complaints about a document against a schema file; empty when it passes.
QString XmllintRps(const QByteArray& documento, const QString& schema);
// xmlsec1 --verify of a signed text against the test CA; empty when the signature holds. The Id
// attribute of the signed element is named for it, with the element's namespace when it has one;
// caminhoAssinatura picks one signature by its path when several are inside (a batch's own, over
// the RPS's).
QString XmlsecVerifica(const QByteArray& xml, const QString& elemento, const QString& nameSpace,
                       const QString& caminhoAssinatura = QString());
// A written text against its golden file (NFSE_GRAVAR_GOLDEN=1 writes the file anew instead).
void ConfereGabarito(const QByteArray& xml, const QString& arquivo);
// A field of a written RPS, its text between the first start tag and its end tag; "(ausente)"
// when the RPS has no such element.
QString CampoRps(const QByteArray& xml, const char* tag);

} // namespace NFSeWTeste

namespace zvnfs {
class TConfiguracoesNFSe;
}
namespace NFSeWTeste {
// The test company (the test PKI's certificate, CNPJ 11.222.333/0001-81, registration 24681357)
// in homologation for a city, its files under pasta/docs and the schemas in `schemas`.
void ConfiguraEmpresa(zvnfs::TConfiguracoesNFSe& c, const QString& pasta, const QString& schemas, int codigoMunicipio);
} // namespace NFSeWTeste
