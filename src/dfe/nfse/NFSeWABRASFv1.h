#pragma once
// The RPS of the national ABRASF model, version 1: one Rps element holding InfRps. The providers
// of the layout differ in a few elements each; those differences are the provider profile of the
// .cpp (one table), which the steps below read.
#include "dfe/nfse/NFSeW.h"

namespace zvnfs {

struct TIdentificacaoRps;

class TNFSeW_ABRASFv1 : public TNFSeWClass {
public:
    explicit TNFSeW_ABRASFv1(TNFSeW* ANFSeW);

    // The digits of InfID.ID followed by ".xml".
    QString ObterNomeArquivo() override;
    bool GerarXml() override;

protected:
    const char* NomeClasse() const override { return "TNFSeW_ABRASFv1"; }

    // The steps version 2 writes in the same form.
    // The signature block, the end of Rps and the result.
    bool ConcluirGeracao();
    void GerarIdentificacaoRps();
    void GerarRpsSubstituido();
    void GerarConstrucaoCivil();
    // A CpfCnpj group holding Cnpj (more than 11 digits) or Cpf.
    void GerarCpfCnpj(const char* ID, const QString& numero);

    // The digits of a municipality code to write. A negative code ("-1", what the municipality
    // lookups give for a town they do not know) is never written: it is left empty with an alert.
    QString Municipio(const char* ID, const char* TAG, const QString& codigo);
    int Municipio(const char* ID, const char* TAG, int codigo);

private:
    // IdentificacaoRps, or RpsSubstituido of the same children.
    void GerarIdentificacao(const TIdentificacaoRps& r, bool substituido);
    void GerarInfRps();
    void GerarServico();
    void GerarValores();
    void GerarItensSimplISS();
    void GerarPrestador();
    void GerarTomador();
    void GerarIntermediarioServico();
    void GerarCondicaoPagamento();
};

} // namespace zvnfs
