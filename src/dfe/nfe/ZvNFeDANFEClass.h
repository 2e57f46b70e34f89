#pragma once
// The DANFE printer as the NF-e engine sees it: the options every layout shares, the link to the
// NF-e component, the PDF folder and the number formats of the item rows. The printers that draw
// (printouts) derive from it and override the printing operations; here each one raises
// "<método> não implementado em: <classe>".
//
//   VEZEzUZaVOVOROvazOR danfe;          // a drawn printer
//   danfe.TipoDANFE = TpcnTipoImpressao::tiRetrato;
//   danfe.ImprimirDANFEPDF(&nota.NFe(), caminho);
#include "dfe/core/Enumeracoes.h"

#include <QList>
#include <QString>

class TNFe;
class TZvNFe;

using zvConversao::TDetFormato;
using zvConversao::TPosRecibo;
using zvConversao::TpcnTipoImpressao;

// Decimal places of item quantities and unit values.
class TCasasDecimais {
public:
    TDetFormato Formato = TDetFormato::tdetInteger;
    QString _Mask_qCom = QStringLiteral(",0.00");
    QString _Mask_vUnCom = QStringLiteral(",0.00");

    int Get_qCom() const { return m_qCom; }
    int Get_vUnCom() const { return m_vUnCom; }
    // 0 to 4 decimals; anything else is taken as 2.
    void Set_qCom(int valor);
    // 0 to 10 decimals; anything else is taken as 2.
    void Set_vUnCom(int valor);

private:
    int m_qCom = 2;
    int m_vUnCom = 2;
};

class TZvNFeDANFEClass {
public:
    TZvNFeDANFEClass() = default;
    virtual ~TZvNFeDANFEClass();
    TZvNFeDANFEClass(const TZvNFeDANFEClass&) = delete;
    TZvNFeDANFEClass& operator=(const TZvNFeDANFEClass&) = delete;

    // The run-time class name that the "não implementado" messages name.
    virtual QString ClassName() const { return QStringLiteral("TZvNFeDANFEClass"); }

    // The linked NF-e component (not owned). Setting it points the component's DANFE here, and
    // unlinks the component it replaces, so the pair stays consistent from either side.
    TZvNFe* GetZvNFe() const { return m_zvNFe; }
    void SetZvNFe(TZvNFe* valor);
    // The component tells the printer it goes away (or links another printer).
    void DesligaZvNFe(const TZvNFe* componente);

    // A folder that is not blank is kept with a trailing path delimiter; a blank one is ignored.
    void SetPathPDF(const QString& valor);
    QString GetPathPDF() const;

    QString Logo, Sistema, Usuario, Impressora;
    bool MostrarPreview = true;
    bool MostrarStatus = true;
    TpcnTipoImpressao TipoDANFE = TpcnTipoImpressao::tiSemGeracao;
    int NumCopias = 1;
    QString Fax, Site, Email;
    bool ImprimeNomeFantasia = false;
    bool ImprimirDescPorc = false;
    bool ImprimirTotalLiquido = true;
    QString ProtocoloNFe;
    // Centimetres.
    double MargemInferior = 0.8;
    double MargemSuperior = 0.8;
    double MargemEsquerda = 0.6;
    double MargemDireita = 0.51;
    TCasasDecimais CasasDecimais;
    bool ExibirResumoCanhoto = false;
    QString ExibirResumoCanhoto_Texto;
    bool FormularioContinuo = false;
    bool ExpandirLogoMarca = false;
    int TamanhoFonte_DemaisCampos = 10;
    int ProdutosPorPagina = 0;
    bool ImprimirDetalhamentoEspecifico = true;
    bool NFeCancelada = false;
    bool ImprimirItens = true;
    double vTroco = 0;
    bool ViaConsumidor = true;
    int TamanhoLogoHeight = 0;
    int TamanhoLogoWidth = 0;
    int RecuoEndereco = 0;
    int RecuoEmpresa = 0;
    int TamanhoFonteEndereco = 0;
    int RecuoLogo = 0;
    bool LogoemCima = false;
    bool TributosSeparadamente = false;
    double vTribFed = 0;
    double vTribEst = 0;
    double vTribMun = 0;
    QString FonteTributos, ChaveTributos;
    TPosRecibo PosCanhoto = TPosRecibo::prCabecalho;
    bool ImprimeEmUmaLinha = true;
    bool ImprimeDescAcrescItem = true;
    bool UsaCodigoEanImpressao = false;

    // The printing operations. A null document means the documents (events, voiding) held by the
    // linked component.
    virtual void ImprimirDANFE(const TNFe* NFE = nullptr);
    virtual void ImprimirDANFECancelado(const TNFe* NFE = nullptr);
    virtual void ImprimirDANFEResumido(const TNFe* NFE = nullptr);
    // To that file; without a name, PathPDF + the access key + "-nfe.pdf".
    virtual void ImprimirDANFEPDF(const TNFe* NFE = nullptr, const QString& sArquivo = QString());
    virtual void ImprimirDANFEResumidoPDF(const TNFe* NFE = nullptr);
    virtual void ImprimirEVENTO(const TNFe* NFE = nullptr);
    virtual void ImprimirEVENTOPDF(const TNFe* NFE = nullptr);
    virtual void ImprimirINUTILIZACAO(const TNFe* NFE = nullptr);
    virtual void ImprimirINUTILIZACAOPDF(const TNFe* NFE = nullptr);

    // The item formats every layout uses. Quantities: a whole value without forced decimals as a
    // plain integer ("3"), otherwise by the decimals or the mask ("1.234,50").
    QString FormatQuantidade(double dValor, bool dForcarDecimais = true) const;
    QString FormatValorUnitario(double dValor) const;
    QString ManterCodigo(const QString& scEAN, const QString& scProd) const;
    QString ManterNomeImpresso(const QString& sXNome, const QString& sXFant) const;
    // A second line (CR LF) for the taxable unit's figure when there is one.
    QString ManterQuantidades(double dQCom, double dQTrib) const;
    QString ManterUnidades(const QString& sUCom, const QString& sUTrib) const;
    QString ManterValoresUnitarios(double dVCom, double dVTrib) const;

protected:
    // The documents of the linked component, in its order (none without a component).
    QList<const TNFe*> DocumentosDoComponente() const;
    // Raises the engine's exception "<sMetodo> não implementado em: <ClassName()>".
    [[noreturn]] void naoImplementado(const QString& sMetodo) const;

private:
    TZvNFe* m_zvNFe = nullptr;
    QString m_pathPDF;
};
