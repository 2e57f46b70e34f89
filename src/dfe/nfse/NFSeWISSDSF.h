#pragma once
// The RPS of the ISSDSF layout (proIssDSF, and proCTA in the same form): one flat RPS element of
// some fifty children, one-letter codes for the operation and the taxation, the provider's own
// 4-digit municipality codes, and Assinatura, the SHA-1 of a fixed-width text of the RPS's data.
#include "dfe/nfse/NFSeW.h"

namespace zvnfs {

class TNFSeW_ISSDSF : public TNFSeWClass {
public:
    explicit TNFSeW_ISSDSF(TNFSeW* ANFSeW);

    // The digits of InfID.ID followed by ".xml".
    QString ObterNomeArquivo() override;
    bool GerarXml() override;

    // What the last RPS written carries: "N" or "C", and "A" or "R" (empty for a substituted ISS).
    const QString& Situacao() const { return FSituacao; }
    const QString& TipoRecolhimento() const { return FTipoRecolhimento; }

protected:
    const char* NomeClasse() const override { return "TNFSeW_ISSDSF"; }

private:
    void GerarRPS();
    void GerarPrestador();
    void GerarIdentificacaoRPS();
    void GerarRPSSubstituido();
    void GerarTomador();
    void GerarServico();
    void GerarIntermediarioServico();
    void GerarDeducoesItens();
    // The provider's code of an IBGE municipality code; a code that is no number or that the
    // table lacks is written empty with an alert, never stops the writer.
    QString CodigoMunicipal(const char* TAG, const QString& codigo);
    QString NomeMunicipio(const char* TAG, const QString& codigo);

    QString FSituacao;
    QString FTipoRecolhimento;
};

// The text the Assinatura element digests: 94 characters (93 for a substituted ISS).
QString TextoAssinaturaISSDSF(const TNFSe& NFSe);
// Its SHA-1 in the code page, as 40 lower-case hexadecimal digits.
QString AssinaturaISSDSF(const TNFSe& NFSe);

} // namespace zvnfs
