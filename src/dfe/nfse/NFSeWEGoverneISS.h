#pragma once
// The RPS of the EGoverneISS layout (proEgoverneISS): one NotaFiscal in the provider's
// data-contract form, with fixed namespace prefixes (rgm:, rgm1:, rgm2:), children in
// alphabetical order, flags as the words true and false, and the taker's document in CNPJ or CPF
// with the other one written empty. The layout has no reader.
#include "dfe/nfse/NFSeW.h"

namespace zvnfs {

class TNFSeW_EGoverneISS : public TNFSeWClass {
public:
    explicit TNFSeW_EGoverneISS(TNFSeW* ANFSeW);

    // The digits of InfID.ID followed by ".xml".
    QString ObterNomeArquivo() override;
    bool GerarXml() override;

protected:
    const char* NomeClasse() const override { return "TNFSeW_EGoverneISS"; }

private:
    void GerarNotaFiscal();
    void GerarPrestacaoServico();
    void GerarTomador();
    void GerarValores();
};

} // namespace zvnfs
