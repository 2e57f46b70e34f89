#pragma once
// The note of the Infisc layout (proInfisc, proInfiscv11): one NFS-e element holding infNFSe, in
// names close to the NF-e's (emit or prest, TomS, det, total), of version 1.00 or 1.1 by the
// writer's VersaoNFSe. The writer sums the items' ISS base and value itself for the totals.
#include "dfe/nfse/NFSeW.h"

namespace zvnfs {

struct TItemServicoCollectionItem;

class TNFSeW_Infisc : public TNFSeWClass {
public:
    explicit TNFSeW_Infisc(TNFSeW* ANFSeW);

    // The digits of InfID.ID followed by ".xml".
    QString ObterNomeArquivo() override;
    bool GerarXml() override;

    // The sums of the items written last: their ISS base and value.
    double dTotBCISS = 0;
    double dTotISS = 0;

protected:
    const char* NomeClasse() const override { return "TNFSeW_Infisc"; }

private:
    void GerarNFSeV10();
    void GerarNFSeV11();
    void GerarIdV10();
    void GerarEmitV10();
    void GerarTomSV10();
    void GerarDetV10();
    void GerarTotalV10();
    void GerarIdV11();
    void GerarPrestV11();
    void GerarTomSV11();
    void GerarDetV11();
    void GerarTotalV11();
    void GerarFaturas();
    void GerarTransportadora();
    void GerarDadosDaObra();
    // The part of Id both versions begin with, and the provider's document and names.
    void GerarCabecalhoId(bool comNatureza);
    void GerarIdentificacaoEmitente();
    void GerarRegimeTributacao();
    void GerarDocumentoTomador();
    // The withheld federal taxes of an item (1.00) or of the note (1.00 total): a text and a value.
    void GerarRetencoesV10(const TDecimal4& ir, const TDecimal4& pis, const TDecimal4& cofins, const TDecimal4& csll);
    // The SituacaoTributariaToCode of the note's ISS: "1" withheld, "2" normal, "3" substituted.
    QString CodigoIss() const;
};

} // namespace zvnfs
