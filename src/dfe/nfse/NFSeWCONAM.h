#pragma once
// The RPS of the CONAM layout (proCONAM): one Reg20Item record of flat short-named fields, the
// amounts as texts with the decimal comma, the place of service in ...LocPre fields, any number
// of e-mails and, when a federal tax has a rate, a Reg30 block with one Reg30Item per tax.
#include "dfe/nfse/NFSeW.h"

namespace zvnfs {

struct TEndereco;

class TNFSeW_CONAM : public TNFSeWClass {
public:
    explicit TNFSeW_CONAM(TNFSeW* ANFSeW);

    // The digits of InfID.ID followed by ".xml".
    QString ObterNomeArquivo() override;
    bool GerarXml() override;

    // The tax records of the last RPS that had a Reg30 block: their count and the sum of their
    // values (an RPS without the block leaves them as they were).
    int QtdReg30 = 0;
    double ValReg30 = 0;

protected:
    const char* NomeClasse() const override { return "TNFSeW_CONAM"; }

private:
    void GerarRps();
    void GerarReg20Item();
    void GerarReg30();
    void GerarLocalPrestacao(const TEndereco& e);
};

// An amount as the layout writes it: "############0.00" with a comma (1500 is 1500,00).
QString ValorCONAM(double valor);

} // namespace zvnfs
