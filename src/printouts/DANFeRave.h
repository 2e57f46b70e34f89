#pragma once
// The drawn DANFE: the printer VEZEzUZaVOVOROvazOR the emission module prints with, and the report
// object TDANFeRave that one print job draws on.
//
// The report object works as the layouts were written for: millimetres from the paper's top-left
// corner, a pen position (XPos, YPos, YPos being a text baseline), fonts by name and size, tab
// stops, wrapping memos, and page numbers ("FOLHA k/n") left as placeholders until a document's
// last page is known. It lays the pages out once, into a list of drawing operations, and that list
// is then painted on whatever the job goes to (the PDF file, the preview, the printer), so every
// output shows the same pages. Text is measured on one fixed reference resolution, so where a line
// breaks never depends on the device.
//
// The layouts (portrait: DANFeRaveRetrato.cpp; landscape: DANFeRavePaisagem.cpp) draw through the
// primitives below (Box, SetFontTitle, SetFontText, GetFontHeigh, the text, tab, memo, line,
// image and bar-code calls) and the block routines Desenhar*, which take the block's X and Y in
// millimetres and return where the block ends.
#include "dfe/nfe/ZvNFeDANFEClass.h"

#include <QByteArray>
#include <QColor>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPageSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

struct TIBSCBS;

class QPagedPaintDevice;
class QPainter;
class QWidget;
class TDANFeRave;
class TEventoNFe;
class TEventoRave;
class TInutilizacaoRave;
class TinutNFe;

// Font family of the printouts.
enum class TFont { ftTimes, ftCourier };

// The drawn DANFE printer. It keeps no state between requests apart from its options.
class VEZEzUZaVOVOROvazOR : public TZvNFeDANFEClass {
public:
    // Item quantities and unit values at two decimals, and as many more (up to the four the
    // lines keep) as the note carries: a line of 1,255 prints so, not rounded to 1,26.
    VEZEzUZaVOVOROvazOR()
    {
        CasasDecimais.Formato = TDetFormato::tdetMascara;
        CasasDecimais._Mask_qCom = QStringLiteral(",0.00##");
        CasasDecimais._Mask_vUnCom = QStringLiteral(",0.00##");
    }
    QString ClassName() const override { return QStringLiteral("VEZEzUZaVOVOROvazOR"); }

    int TamanhoCampoCodigo = 0;
    int TamanhoCampoVlUnit = 0;
    int TamanhoFonte_ANTT = 10;
    int TamanhoFonte_infComplementares = 6;
    TFont Fonte = TFont::ftTimes;
    int EspessuraBorda = 2;
    bool ExpandirDadosAdicionaisAuto = false;
    bool MostrarSetup = false;
    QString TributosFonte;
    zvConversao::TpcnPercentualTributos TributosPercentual = zvConversao::TpcnPercentualTributos::ptValorProdutos;
    QString MarcaDaguaMSG;
    bool ImprimirDesconto = true;
    bool ImprimirTributosItem = false;

    // The window the preview belongs to (none: the window in use).
    QWidget* JanelaPai = nullptr;

    // To the preview when MostrarPreview is set, else to the printer (Impressora, or the
    // default one). One document, or every document of the linked component.
    void ImprimirDANFE(const TNFe* NFE = nullptr) override;
    // To exactly that file, written under a temporary name and renamed once whole.
    void ImprimirDANFEPDF(const TNFe* NFE = nullptr, const QString& sArquivo = QString()) override;

    // The logo as JPEG bytes, empty when there is none: a ".JPG" file as it is, a ".BMP" file
    // encoded as JPEG, any other file refused ("Logo não é uma imagem JPG ou BMP válida."), and a
    // text that names no file taken as the JPEG itself (refused too when it is no picture).
    QByteArray CarregarLogo() const;

    // The report object of one job, laid out and ready to paint: the documents to print (the one
    // given, or the component's), set up from these options. Tests read its pages.
    std::unique_ptr<TDANFeRave> PreparaRelatorio(const TNFe* NFE) const;

    // The events of the linked component's EventoNFe, one page each (DANFeRaveEvento.cpp), and its
    // number voiding (DANFeRaveInutilizacao.cpp). The PDFs go to PathPDF + the id without its
    // "ID" + "-procEventoNFe.pdf" / "-procInutNFe.pdf".
    // The NF-e argument plays no part. Without a linked component, or with no event, they refuse.
    void ImprimirEVENTO(const TNFe* NFE = nullptr) override;
    void ImprimirEVENTOPDF(const TNFe* NFE = nullptr) override;
    void ImprimirINUTILIZACAO(const TNFe* NFE = nullptr) override;
    void ImprimirINUTILIZACAOPDF(const TNFe* NFE = nullptr) override;
    // Those jobs' report objects, laid out from the given messages; the issuer and recipient
    // blocks of an event come from the linked component's first NF-e. Tests read their pages.
    std::unique_ptr<TEventoRave> PreparaEvento(const TEventoNFe& eventos) const;
    std::unique_ptr<TInutilizacaoRave> PreparaInutilizacao(const TinutNFe& inutilizacao) const;
    QString ArquivoEventoPDF(const TEventoNFe& eventos) const;
    QString ArquivoInutilizacaoPDF(const TinutNFe& inutilizacao) const;

private:
    QList<const TNFe*> documentos(const TNFe* NFE, int& indice) const;
    // The linked component; raises when there is none.
    TZvNFe& componente() const;
    // The options every report object takes from the printer.
    void configura(TDANFeRave& r, const QByteArray& logo) const;
    // To the preview when MostrarPreview is set, else to the printer; sTitulo names the preview,
    // sDocumento what failed ("o DANFE").
    void imprime(const TDANFeRave& r, const QString& sTitulo, const QString& sDocumento) const;
    void gravaPDF(const TDANFeRave& r, const QString& caminho, const QString& sDocumento) const;
};

// One drawing operation of a laid-out page, in millimetres.
struct TOperacaoDANFe {
    enum class TTipo { Texto, Linha, Retangulo, Imagem };
    TTipo Tipo = TTipo::Texto;
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0; // text: X1, Y1 the start of its baseline
    QString Texto;
    QString Familia;
    double Pontos = 10;
    bool Negrito = false, Italico = false, Sublinhado = false;
    double Rotacao = 0;      // degrees, anticlockwise
    QColor Cor = Qt::black;  // text, line, or fill of a rectangle
    double Espessura = 0.1;  // line width
    Qt::PenStyle Estilo = Qt::SolidLine;
    QImage Imagem;
    QString ChavePagina;     // a page-number placeholder ("PAGE000001"), resolved after the document
    int Alinhamento = 0;     // of a placeholder around X1: 0 left, 1 right, 2 centred
};

struct TPaginaDANFe {
    QList<TOperacaoDANFe> Operacoes;
    bool Paisagem = false;
    QPageSize::PageSizeId Papel = QPageSize::A4;
};

// The report object of one print job.
class TDANFeRave {
public:
    // Sides Box leaves out (FlagsHideLine).
    static constexpr int kOcultaTopo = 1;
    static constexpr int kOcultaBase = 2;
    static constexpr int kOcultaEsquerda = 4;
    static constexpr int kOcultaDireita = 8;
    // Justification of Box contents and tab stops.
    static constexpr int kEsquerda = 0;
    static constexpr int kDireita = 1;
    static constexpr int kCentro = 2;

    TDANFeRave(QList<const TNFe*> documentos, bool paisagem);
    virtual ~TDANFeRave();
    TDANFeRave(const TDANFeRave&) = delete;
    TDANFeRave& operator=(const TDANFeRave&) = delete;

    // ---- the job --------------------------------------------------------------------------------
    // Page limits from the margins (RaveBeforePrint), then every document through its layout
    // (RavePrint), each document's pages numbered from 1 ("k/n").
    void Executa();
    void RaveBeforePrint();
    virtual void RavePrint();
    const QList<TPaginaDANFe>& Paginas() const { return m_paginas; }
    // The page as laid out, painted on a painter that stands on the page's device.
    void PintaPagina(int indice, QPainter& pintor) const;
    // Every page on that device (each on its own paper and orientation, the whole sheet).
    bool Pinta(QPagedPaintDevice& dispositivo) const;

    // The landscape layout registers itself here when the library loads; without it a landscape
    // job is drawn in portrait.
    using TLayoutDANFe = std::function<void(TDANFeRave&)>;
    static TLayoutDANFe& LayoutPaisagem();

    // ---- the documents and options (as the printer hands them over) -----------------------------
    QList<const TNFe*> Documentos;
    const TNFe& NFeAtual() const { return *Documentos.at(FNFIndex); }

    QString FEmail, FSite, FFax, FSistema, FUsuario;
    QByteArray FLogoMarca; // JPEG; empty when there is none
    QImage LogoMarca() const;
    QString FImpressora;
    QString FProtocoloNFe;
    int FCasasDecimais_qCom = 2;
    int FCasasDecimais_vUnCom = 2;
    QString FMask_qCom, FMask_UnCom;
    bool FExibirResumoCanhoto = false;
    QString FExibirResumoCanhoto_Texto;
    bool FImprimirDescPorc = false;
    bool FImprimirDesconto = true;
    bool FImprimirValorLiquido = false;
    bool FImprimirDetalhamentoEspecifico = true;
    int FTamanhoCampoCodigo = 0;
    int FTamanhoFonte_DemaisCampos = 10;
    int FTamanhoFonte_ANTT = 10;
    int FTamanhoFonte_infComplementares = 6;
    int FLinhasPorPagina = 0;
    int FEspessuraBorda = 2;
    bool FFormularioContinuo = false;
    bool FExpandirLogoMarca = false;
    bool FMostrarStatus = false;
    bool FNFeCancelada = false;
    bool FMostrarSetup = false;
    QString FTributosFonte;
    zvConversao::TpcnPercentualTributos FTributosPercentual = zvConversao::TpcnPercentualTributos::ptValorProdutos;
    QString FMarcaDaguaMSG;
    int FTamanhoCampoVlUnit = 0;
    int FPosicaoCanhoto = 0;
    bool FExpandirDadosAdicionaisAuto = false;
    bool FImprimirTributosItem = false;
    // Margins in millimetres.
    double MargemSuperior = 8, MargemInferior = 8, MargemEsquerda = 6, MargemDireita = 5.1;

    int FCurrentPage = 0;  // page of the whole job
    int FPageNum = 0;      // page within the document
    int FNFIndex = 0;      // document being drawn
    int FNumNFe = -1;      // the one document to print, -1 all
    QString FChaveNFe, FNumeroNF, FSerie;
    bool FEspelho = false;
    QString FMemoInfCpl;   // additional information still to print, lines separated by "\n"
    int FDetIndex = 0;     // next item to draw
    // The description lines of an item taller than a whole page that are still to print; they go
    // on at the top of the next page's grid.
    QString FRestoDescricao;
    double FLastItens = 0; // bottom of the product area
    double FFirstX = 0, FFirstY = 0, FLastX = 0, FLastY = 0;
    double FLastXX = 0;
    QString FontNameUsed = QStringLiteral("Times New Roman");
    double FontSizeIdentDoc_Outros = 10;
    QColor FColorBorders = Qt::black;
    // The font size of box contents; 0: not set (SetFontText then takes FTamanhoFonte_DemaisCampos).
    static double TamanhoFonteTexto;

    double LarguraPagina() const;
    double AlturaPagina() const;
    bool Paisagem() const { return m_paisagem; }
    QPageSize::PageSizeId Papel() const { return m_papel; }

    bool IsPrintAllProd() const;
    bool IsPrintAllInfCpl() const { return FMemoInfCpl.isEmpty(); }

    // ---- primitives -------------------------------------------------------------------------------
    // A framed field: sides unless hidden, the title upper-cased in the title font at the top
    // left, the trimmed text in the content font in one tab (aAlignment kEsquerda, kDireita,
    // kCentro), shaded when Zebrado. With PositionNewLine and LarguraAutomatica the box runs to
    // FLastX. The pen ends at (X + width - 0.08, Y), or with PositionNewLine at the bottom - 0.08.
    void Box(int FlagsHideLine, double aX, double aY, double aWith, double aHeight, const QString& aTitle = QString(),
             const QString& aText = QString(), int aAlignment = kEsquerda, bool PositionNewLine = false,
             bool Zebrado = false, bool LarguraAutomatica = false);
    double GetFontHeigh() const;
    void SetFontTitle();
    void SetFontText();

    // The font: a name and size reset colour, bold, italic, underline and rotation.
    void SetFont(const QString& nome, double pontos);
    void SetBold(bool v) { m_negrito = v; }
    void SetItalic(bool v) { m_italico = v; }
    void SetUnderline(bool v) { m_sublinhado = v; }
    void SetRotation(double graus) { m_rotacao = graus; }
    void SetFontColor(const QColor& cor) { m_corFonte = cor; }
    double FontSize() const { return m_pontos; }
    // The line height of the current font.
    double LineHeight() const { return GetFontHeigh(); }
    double TextWidth(const QString& texto) const;

    // The pen.
    double XPos = 0, YPos = 0;
    void GotoXY(double x, double y) { XPos = x; YPos = y; }
    void Home() { XPos = FFirstX; YPos = FFirstY; }
    // Down one line of the current font, back to the left margin, the first tab stop next.
    void NewLine();
    void NewLines(int n) { for (int i = 0; i < n; ++i) NewLine(); }

    // Text on the baseline at Y (PrintXY: at X; centred on X; ending at X).
    void PrintXY(double x, double y, const QString& texto);
    void PrintCenter(const QString& texto, double x);
    void PrintRight(const QString& texto, double x);
    void PrintLeft(const QString& texto, double x);
    // Centred between two X at the pen's Y.
    void PrintCenterBetween(const QString& texto, double x1, double x2);
    // The page number of this document, "k/n", resolved once the document's pages are known.
    void PrintPageNumber(double x, int alinhamento);

    // Tab stops: X, justification, width, the margin inside it, shading percentage (0 none).
    void ClearTabs() { m_tabs.clear(); m_tab = 0; }
    void SetTab(double x, int justificacao, double largura, double margem = 0, int sombra = 0);
    // The text in the next tab stop at the pen's Y (stops are used in order after NewLine).
    void PrintTab(const QString& texto);
    int TabCount() const { return static_cast<int>(m_tabs.size()); }

    // Lines and frames in the pen colour, width and style.
    void SetPen(const QColor& cor, double espessura, Qt::PenStyle estilo = Qt::SolidLine);
    void SetPenWidth(double espessura) { m_espessura = espessura; }
    void MoveTo(double x, double y) { m_linhaX = x; m_linhaY = y; }
    void LineTo(double x, double y);
    void Line(double x1, double y1, double x2, double y2);
    void FillRect(double x1, double y1, double x2, double y2, const QColor& cor);
    // The picture stretched over the rectangle.
    void PrintImageRect(double x1, double y1, double x2, double y2, const QImage& imagem);
    // Code 128 (set C for digits) of the text, bars barra mm wide and altura high, centred on
    // xCentro, top at y; false when the text cannot be coded.
    bool PrintBarCode128(const QString& dados, double xCentro, double y, double barra, double altura);

    // Wrapping memo: the text split into the lines that fit between x1 and x2 in the current
    // font (explicit "\n" kept).
    QStringList QuebraLinhas(const QString& texto, double largura) const;
    // How much room (mm) the text takes between x1 and x2, one line per font height.
    double AlturaMemo(const QString& texto, double x1, double x2) const;
    // Prints up to maxLinhas lines of texto (all when negative) from the pen's Y, one NewLine each,
    // and answers what is left of it.
    QString PrintMemo(const QString& texto, double x1, double x2, int maxLinhas = -1);

    void NewPage();

    // ---- the portrait layout and its blocks (DANFeRaveRetrato.cpp) -------------------------------
    // Blocks that the landscape layout calls as they are take their widths from the page limits.
    void DesenharDANFERetrato();
    double DesenharPagina();
    // Item rows until the page is full or the items are done. bForcar: the page took nothing
    // else, so its first item goes on it even when taller than the area, the description lines
    // that do not fit going on on the next page.
    void DesenharItens(double X, bool bForcar = false);
    double DesenharCanhoto(double X, double Y);
    void DesenharMarcasDagua();
    double DesenharEmitente(double X, double Y);
    double DesenharQuadroDANFE(double X, double Y);
    double DesenharChaveAcesso(double X, double Y);
    double DesenharNaturezaOperacao(double X, double Y, double W);
    double DesenharDestinatario(double X, double Y);
    double DesenharLocalRetirada(double X, double Y);
    double DesenharLocalEntrega(double X, double Y);
    double DesenharBlocoLocal(double X, double Y, const QString& titulo, const QString& CNPJCPF,
                              const QString& endereco);
    double DesenharFatura(double X, double Y);
    double DesenharCalculoImposto(double X, double Y);
    double DesenharTransporte(double X, double Y);
    double DesenharISSQN(double X, double Ybottom);
    double DesenharDadosAdicionais(double X, double Ybottom, double H);
    double DesenharRodape(double X, double Ybottom);
    void DesenharCabecalhoItens(double X, double Ytop, double Ybottom);
    void DesenharTituloBloco(const QString& titulo, double X, double Y);

    // The item grid: 18 column widths set when each document starts, and the headings and
    // justifications of its columns (the same in both layouts).
    QList<double> LarguraColunaItem;
    struct TColunaItem {
        const char* Linha1;
        const char* Linha2;
        int Justificacao;
    };
    static const TColunaItem kColunasItens[18];

    // One row of field boxes kAlturaCampo high: after the first, each hides its left side and
    // starts where the one before ended; a width of 0 runs to FLastX. Rows after a block's first
    // hide their top.
    struct TCampo {
        QString Titulo;
        QString Texto;
        double Largura;
        int Alinhamento;
    };
    static constexpr double kAlturaCampo = 5.7;
    void LinhaCampos(double X, double Y, bool bPrimeiraLinha, const QList<TCampo>& campos);
    // The document's additional information, ";" turned into line breaks.
    QString MontaInfCpl() const;
    // The description column's text of an item (name, vehicle, medicines, additional text).
    QString DescricaoItem(int i) const;
    // The reform's lines under an item: its class and code, and with the group its base and each
    // of IBS UF, IBS Mun and CBS at the rate in force (the effective one under a reduction) and
    // its value, each line after a line break; empty without the group.
    static QString LinhasIbsCbsItem(const TIBSCBS& g);
    // The regime's code and name, for the issuer's box.
    static QString TextoCRT(zvConversao::TpcnCRT crt);
    // The lines an item adds to its row in landscape (vehicle, medicine batches, additional text),
    // counted before the row is printed (DANFeRavePaisagem.cpp).
    int LinhasExtrasItem(int i) const;
    // The protocol text printed (the caller's, or the authorisation reply's).
    QString TextoProtocolo() const;
    // Which protocol box title fits the document's state.
    QString TituloProtocolo() const;
    bool Cancelada() const;
    // 100, or 150 (authorised out of time): the document is valid, no status mark goes over it.
    static bool Autorizada(int cStat);
    // How the note says it is paid, for an invoice block without bills: ide's indicator up to
    // layout 3.10; from 4.00, where ide has none, its payments' own (a prazo when any is, else à
    // vista when any is; payments that state none leave it to ide's). No payment (90): "outras",
    // which prints no line.
    zvConversao::TpcnIndicadorPagamento IndicadorPagamento() const;

    // Routines of the layouts.
    static QString MascaraZerosDecimais(int n);
    // Splits text at the last blank or point before limite: the first line stays in text, the
    // rest is the answer (cut to limite characters).
    static QString QuebrarTextoFinal(QString& texto, int limite);
    static QString FormatarFone(const QString& fone);
    // The stub's summary line: the caller's text, or the emission date, recipient and total.
    QString ResumoCanhoto() const;
    // The street line: street, number unless blank or "SN", complement after a comma.
    static QString Logradouro(const QString& xLgr, const QString& nro, const QString& xCpl);
    static QString FormatarCNPJCPF(const QString& documento);
    static QString FormatarCEP(int cep);
    static QString FormatarValor(double valor, const QString& mascara = QString());
    static QString FormatarData(double dias);
    static QString FormatarDataHora(double dias);
    static QString FormatarHora(double dias);

protected:
    // The event and voiding printouts: the pages so far dropped; a sheet of that paper begun, the
    // page limits taken again from the margins and the pen at the top-left limit.
    void LimpaPaginas() { m_paginas.clear(); }
    void NovaFolha(QPageSize::PageSizeId papel, bool paisagem);

private:
    struct TTab {
        double x, largura, margem;
        int justificacao, sombra;
    };
    TOperacaoDANFe texto(double x, double y, const QString& s) const;
    // The metrics of a font on the reference resolution, made once per job (a layout uses few).
    const QFontMetricsF& metricas(const QString& familia, double pontos, bool negrito, bool italico) const;
    const QFontMetricsF& metricasAtuais() const;
    void poe(TOperacaoDANFe op);
    void resolvePaginas(int primeira);

    bool m_paisagem;
    QPageSize::PageSizeId m_papel = QPageSize::A4;
    QList<TPaginaDANFe> m_paginas;
    QString m_familia;
    double m_pontos = 10;
    bool m_negrito = false, m_italico = false, m_sublinhado = false;
    double m_rotacao = 0;
    QColor m_corFonte = Qt::black;
    QColor m_corCaneta = Qt::black;
    double m_espessura = 0.2;
    Qt::PenStyle m_estilo = Qt::SolidLine;
    double m_linhaX = 0, m_linhaY = 0;
    QList<TTab> m_tabs;
    int m_tab = 0;
    mutable QHash<QString, QFontMetricsF> m_metricas;
};
