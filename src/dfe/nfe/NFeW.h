#pragma once
// The NF-e / NFC-e XML writer: one TNFe turned into the text of the published layout (2.00, 3.10,
// 4.00), with its access key and Id, field by field through one TGerador. It never raises for bad
// content: every problem becomes an alert, and GerarXml tells whether the list stayed empty.
#include "dfe/core/Enumeracoes.h"
#include "dfe/core/Gerador.h"
#include "dfe/nfe/NFe.h"

#include <QString>

using zvConversao::TpcnTagAssinatura;

class TNFeW {
public:
    // The writer's own options (the generator has options of its own).
    struct TGeradorOpcoes {
        bool AjustarTagNro = true;
        bool GerarTagIPIparaNaoTributado = true;
        bool GerarTXTSimultaneamente = false;
        bool NormatizarMunicipios = false;
        TpcnTagAssinatura GerarTagAssinatura = TpcnTagAssinatura::taSomenteSeAssinada;
        QString PathArquivoMunicipios;
        bool ValidarInscricoes = false;
        bool ValidarListaServicos = false;
    };

    explicit TNFeW(TNFe& nfe);
    TNFeW(const TNFeW&) = delete;
    TNFeW& operator=(const TNFeW&) = delete;

    // Writes the document; true when no alert was raised. Sets infNFe.ID, Ide.cDV and Ide.cNF
    // (and Dest.indIEDest below 3.10) in the document.
    bool GerarXml();
    // The digits of infNFe.ID followed by "-nfe.xml".
    QString ObterNomeArquivo() const;

    TGerador& Gerador() { return FGerador; }
    const TGerador& Gerador() const { return FGerador; }
    TGeradorOpcoes& Opcoes() { return FOpcoes; }
    const TGeradorOpcoes& Opcoes() const { return FOpcoes; }
    TNFe& NFe() { return FNFe; }

    // Set by GerarXml: rates with 4 decimals from layout 3.10 on, and the version as "4.00".
    bool Usar_tcDe4 = false;
    QString Versao;

    // The state, municipality name and code to write for an address: abroad (a country other
    // than 1058) 9999999 "EXTERIOR" "EX"; with NormatizarMunicipios the name of the list.
    void AjustarMunicipioUF(QString& xUF, QString& xMun, int& cMun, int cPais, const QString& vxUF,
                            const QString& vxMun, int vcMun);
    QString ObterNomeMunicipio(const QString& xMun, const QString& xUF, int cMun);

private:
    friend class TNFeWTeste;

    TGerador FGerador;
    TNFe& FNFe;
    TGeradorOpcoes FOpcoes;

    // The layout version of the document being written (2.00 when unset), and in hundredths
    // (400 for 4.00), which compares without rounding surprises.
    double versaoLayout() const { return FNFe.infNFe.GetVersao(); }
    int versaoCentesimos() const;
    // The version last turned into hundredths and its value: each item asks for it several times.
    mutable double m_versaoLida = -1;
    mutable int m_centesimosLidos = 0;
    // A date-time of the document with the UTC offset of the issuing state at that moment.
    QString dataHoraComFuso(double dias) const;
    // The one alert of a list longer than its limit (the entries are all written).
    void alertaLimite(const char* id, const char* tag, const char* descricao, int quantos, int maximo);

    // Frame and groups A to M.
    void Gerar_InfNFe();
    void Gerar_Ide();
    void Gerar_Ide_NFref();
    void Gerar_Ide_NFref_refNFe(int i);
    void Gerar_Ide_NFref_refNF(int i);
    void Gerar_Ide_NFref_refNFP(int i);
    void Gerar_Ide_NFref_refCTe(int i);
    void Gerar_Ide_NFref_refECF(int i);
    void Gerar_Emit();
    void Gerar_Emit_EnderEmit();
    void Gerar_Avulsa();
    void Gerar_Dest();
    // Hands back the adjusted state for the IE check of dest.
    void Gerar_Dest_EnderDest(QString& UF);
    void Gerar_Retirada();
    void Gerar_Entrega();
    void Gerar_autXML();
    void Gerar_Det();
    void Gerar_Det_Imposto(int i);

    // The product group and its sub-groups.
    void Gerar_Det_Prod(int i);
    void Gerar_Det_Prod_NVE(int i);
    void Gerar_Det_Prod_DI(int i);
    void Gerar_Det_Prod_DI_adi(int i, int j);
    void Gerar_Det_Prod_detExport(int i);
    void Gerar_Det_Prod_rastro(int i);
    void Gerar_Det_Prod_veicProd(int i);
    void Gerar_Det_Prod_med(int i);
    void Gerar_Det_Prod_arma(int i);
    void Gerar_Det_Prod_comb(int i);
    void Gerar_Det_Prod_comb_CIDE(int i);
    void Gerar_Det_Prod_comb_encerrante(int i);
    void Gerar_Det_Prod_comb_ICMSComb(int i);
    void Gerar_Det_Prod_comb_ICMSInter(int i);
    void Gerar_Det_Prod_comb_ICMSCons(int i);

    // ICMS of one item.
    void Gerar_Det_Imposto_ICMS(int i);

    // IPI, II, PIS, COFINS, ISSQN, the interstate share and the returned tax of one item.
    void Gerar_Det_Imposto_IPI(int i);
    void Gerar_Det_Imposto_II(int i);
    void Gerar_Det_Imposto_PIS(int i);
    void Gerar_Det_Imposto_PISST(int i);
    void Gerar_Det_Imposto_COFINS(int i);
    void Gerar_Det_Imposto_COFINSST(int i);
    void Gerar_Det_Imposto_ISSQN(int i);
    void Gerar_Det_Imposto_ICMSUFDest(int i);
    void Gerar_Det_Imposto_IBSCBS(int i);
    void Gerar_Det_ImpostoDevol(int i);

    // Totals, transport, billing, payment and the closing groups (the lists are walked inside;
    // the seals take the index of their volume).
    void Gerar_Total();
    void Gerar_Total_ICMSTotal();
    void Gerar_Total_ISSQNtotal();
    void Gerar_Total_retTrib();
    void Gerar_Total_IBSCBSTot();
    void Gerar_Transp();
    void Gerar_Transp_Transporta();
    void Gerar_Transp_retTransp();
    void Gerar_Transp_veicTransp();
    void Gerar_Transp_reboque();
    void Gerar_Transp_Vol();
    void Gerar_Transp_Vol_Lacres(int i);
    void Gerar_Cobr();
    void Gerar_Cobr_Fat();
    void Gerar_Cobr_Dup();
    void Gerar_pag();
    // indIntermed follows a presence of a sale at a distance (2, 3, 4, 9) and is never written for
    // another (0, 1, 5); infIntermed only with indIntermed 1.
    bool IntermediadorObrigatorio() const;
    void Gerar_infIntermed();
    void Gerar_InfAdic();
    void Gerar_InfAdic_obsCont();
    void Gerar_InfAdic_obsFisco();
    void Gerar_InfAdic_procRef();
    void Gerar_exporta();
    void Gerar_compra();
    void Gerar_cana();
    void Gerar_infRespTec();
    void Gerar_forDia();
    void Gerar_deduc();
};
