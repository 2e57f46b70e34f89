#pragma once
// The RPS of the Equiplano layout (proEquiplano): an rps element of short lower-camel-case
// names, one tomador group, a listaServicos with a single servico whose LC 116 code is split
// into item and sub-item numbers, and the federal withholdings in retencoes.
#include "dfe/nfse/NFSeW.h"

namespace zvnfs {

class TNFSeW_Equiplano : public TNFSeWClass {
public:
    explicit TNFSeW_Equiplano(TNFSeW* ANFSeW);

    // The digits of InfID.ID followed by ".xml".
    QString ObterNomeArquivo() override;
    bool GerarXml() override;

protected:
    const char* NomeClasse() const override { return "TNFSeW_Equiplano"; }

private:
    void GerarRps();
    void GerarIdentificacaoRps();
    void GerarTomador();
    void GerarListaServicos();
    void GerarValores();
};

// The item and sub-item of an LC 116 code as the layout numbers them (14.01: 14 and 1; 7.02: 7
// and 2); false when the code has no digits for both.
bool ItemSubItemEquiplano(const QString& ItemListaServico, int& item, int& subItem);

} // namespace zvnfs
