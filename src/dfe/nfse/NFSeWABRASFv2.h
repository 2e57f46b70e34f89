#pragma once
// The RPS of the ABRASF model, version 2: Rps wraps the declaration of the service provided
// (InfDeclaracaoPrestacaoServico), which holds the RPS identification, the competence, the
// service, the parties and the regime flags. The providers' differences are the provider profile
// of the .cpp; the groups of the same form as version 1 are written by its steps.
#include "dfe/nfse/NFSeWABRASFv1.h"

namespace zvnfs {

class TNFSeW_ABRASFv2 : public TNFSeW_ABRASFv1 {
public:
    explicit TNFSeW_ABRASFv2(TNFSeW* ANFSeW);

    bool GerarXml() override;

protected:
    const char* NomeClasse() const override { return "TNFSeW_ABRASFv2"; }

private:
    QString IdentificadorRps() const;
    void GerarInfDeclaracaoPrestacaoServico();
    void GerarCompetencia();
    void GerarServico();
    void GerarValores();
    void GerarListaServicos();
    void GerarValoresServico();
    void GerarPrestador();
    void GerarTomador();
    void GerarIntermediarioServico();
    // An attribute text " I=\"value\"", empty when the provider has no identifier.
    QString AtributoId(const QString& valor) const;
};

} // namespace zvnfs
