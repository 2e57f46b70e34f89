#pragma once
// The RPS of the EL layout (proEL): an Rps whose first child Id is a 15-character key, with the
// local-service and withheld-ISS flags, the parties in DadosPrestador and DadosTomador with a
// CPF/CNPJ indicator, one Servico per service item and the Valores group.
#include "dfe/nfse/NFSeW.h"

namespace zvnfs {

struct TEndereco;
struct TIdentificacaoRps;

class TNFSeW_EL : public TNFSeWClass {
public:
    explicit TNFSeW_EL(TNFSeW* ANFSeW);

    // The digits of InfID.ID followed by ".xml".
    QString ObterNomeArquivo() override;
    bool GerarXml() override;

protected:
    const char* NomeClasse() const override { return "TNFSeW_EL"; }

private:
    void GerarConteudoRps();
    void GerarIdentificacaoRps(const char* grupo, const TIdentificacaoRps& r);
    void GerarDadosPrestador();
    void GerarDadosTomador();
    void GerarIntermediarioServico();
    void GerarServicos();
    void GerarValores();
    void GerarEndereco(const TEndereco& e);
};

// The RPS key: the last 15 characters of fifteen zeros, the number's digits and the series.
QString ChaveRpsEL(const QString& numero, const QString& serie);

} // namespace zvnfs
