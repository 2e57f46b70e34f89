#pragma once
// The RPS of the Agili layout (proAgili in version 1.00, proAgiliv2 in 2.00): an Rps around the
// declaration InfDeclaracaoPrestacaoServico, close to ABRASF version 2, with the services as
// ListaServico/DadosServico and, in version 1.00, its choices as negative codes in small groups
// (RegimeEspecialTributacao/Codigo "-4").
#include "dfe/nfse/NFSeW.h"

namespace zvnfs {

class TNFSeW_Agili : public TNFSeWClass {
public:
    explicit TNFSeW_Agili(TNFSeW* ANFSeW);

    // The digits of InfID.ID followed by ".xml".
    QString ObterNomeArquivo() override;
    bool GerarXml() override;

protected:
    const char* NomeClasse() const override { return "TNFSeW_Agili"; }

private:
    bool V1() const { return VersaoNFSe == TVersaoNFSe::ve100; }
    void GerarDeclaracao();
    void GerarRps();
    void GerarIdentificacaoRps();
    void GerarIdentificacaoPrestador();
    void GerarDadosTomador();
    void GerarIntermediario();
    void GerarConstrucaoCivil();
    void GerarRegimeEspecialTributacao();
    void GerarResponsavelRetencao();
    void GerarExigibilidade();
    void GerarValores();
    void GerarListaServico();
    // A CpfCnpj group holding Cnpj (more than 11 digits) or Cpf.
    void GerarCpfCnpj(const QString& documento);
    // One of version 1.00's coded groups: Grupo/Codigo.
    void GerarCodigo(const char* grupo, const QString& codigo);
};

// The yes/no code of both versions (the other codes of version 1.00 are beside their decoders,
// NFSeR.h).
QString SimNaoToAgiliCode(TnfseSimNao t);
// Seven digits as NN.N.N-N.NN; any other count of digits as they are.
QString FormatarCnae(const QString& cnae);
// The LC 116 item of an item's code as Agili writes it: 107 as 1.07, 1401 as 14.01, 7 as 7.
QString ItemLei116Agili(const QString& codigo);

} // namespace zvnfs
