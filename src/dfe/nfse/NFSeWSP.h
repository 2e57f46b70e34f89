#pragma once
// The RPS of the city of São Paulo: one flat RPS element whose first child, Assinatura, is the
// RSA-SHA1 signature (Base64) of a fixed-width text of the RPS's data. The writer is the table of
// its elements in the .cpp; the signature texts and their signing are the functions below, which
// the note list calls before it writes the notes (the writer only copies NFSe.Assinatura).
#include "dfe/nfse/NFSeW.h"

class TDFeSSL;

namespace zvnfs {

class TNFSeW_SP : public TNFSeWClass {
public:
    explicit TNFSeW_SP(TNFSeW* ANFSeW);

    // The digits of InfID.ID followed by ".xml".
    QString ObterNomeArquivo() override;
    bool GerarXml() override;

protected:
    const char* NomeClasse() const override { return "TNFSeW_SP"; }
};

// The ISS rate as the city reads it: a percentage (2,5) as its fraction ("0.025"), two to four
// decimals; "0" for none.
QString AliquotaSP(const TDecimal4& aliquota);
// The text the RPS signature signs: 86 characters for a taker with a CPF or CNPJ and no
// intermediary (71 without the taker's document, one less when the ISS is substituted, 16 more
// with an intermediary's document).
QString TextoAssinaturaSP(const TNFSe& NFSe);
// The text a cancellation signs: the issuer's municipal registration in 8 digits and the note's
// number in 12 ("00024680000000000089").
QString TextoCancelamentoSP(const QString& InscricaoMunicipal, const QString& NumeroNFSe);
// A signature text in the code page, its SHA-1 signed with the certificate of SSL, in Base64.
QString AssinarTextoSP(TDFeSSL& SSL, const QString& Texto);
// NFSe.Assinatura := the signed TextoAssinaturaSP of the note.
void GerarAssinaturaSP(TDFeSSL& SSL, TNFSe& NFSe);

} // namespace zvnfs
