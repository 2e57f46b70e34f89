#pragma once
// The batch of the Governa layout (proGoverna): unlike the other writers it writes the whole
// LoteRps (registration, file version, access key) around one Rps/InfRps, in abbreviated names
// that carry the provider's type prefixes (tcLoteRps, tsNumRps) and amounts with a decimal comma.
#include "dfe/nfse/NFSeW.h"

namespace zvnfs {

class TNFSeW_Governa : public TNFSeWClass {
public:
    explicit TNFSeW_Governa(TNFSeW* ANFSeW);

    // The digits of InfID.ID followed by ".xml".
    QString ObterNomeArquivo() override;
    bool GerarXml() override;

protected:
    const char* NomeClasse() const override { return "TNFSeW_Governa"; }

private:
    void GerarRps();
    void GerarTomador();
    void GerarServico();
    void GerarItensRps();
};

} // namespace zvnfs
