// The drawn DANFE printer and its report object: the job's set-up, the drawing primitives and the
// painting of the laid-out pages.
#include "printouts/DANFeRave.h"

#include "dfe/core/ChaveAcesso.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/TextoNFe.h"
#include "dfe/nfe/NFe.h"
#include "reports/CodigoBarras.h"
#include "reports/Relatorio.h"
#include "ui/Aplicacao.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>

// Zero means not set yet: the first SetFontText then takes the size from that report's
// FTamanhoFonte_DemaisCampos. Being static, the value is shared by the reports of the process.
double TDANFeRave::TamanhoFonteTexto = 0;

namespace {

const QString kLogoInvalidoDANFeRave = QStringLiteral("Logo não é uma imagem JPG ou BMP válida.");

// Text is measured at this resolution whatever the device, so a layout breaks its lines alike on
// the PDF, the preview and the printer.
constexpr double kDpiReferenciaDANFeRave = 1200.0;

// QFontMetricsF takes its resolution from a paint device, so a one-pixel image serves as one. It
// is never drawn on. Qt wants dots per metre: 1200 / 0.0254 gives 47244.
const QImage& referenciaDANFeRave()
{
    static const QImage img = [] {
        QImage i(1, 1, QImage::Format_Mono);
        const int porMetro = static_cast<int>(std::lround(kDpiReferenciaDANFeRave / 0.0254));
        i.setDotsPerMeterX(porMetro);
        i.setDotsPerMeterY(porMetro);
        return i;
    }();
    return img;
}

// A family resolved to the installed one (TAplicacao::Familia asks the font database, which is
// slow for the thousands of texts of a long DANFE).
QString familiaDANFeRave(const QString& familia)
{
    // The cache lives as long as the program, so each family name is resolved once.
    static QHash<QString, QString> resolvidas;
    auto it = resolvidas.constFind(familia);
    if (it == resolvidas.cend())
        it = resolvidas.insert(familia, TAplicacao::Familia(familia));
    return *it;
}

QFont fonteDANFeRave(const QString& familia, double pontos, bool negrito, bool italico, bool sublinhado)
{
    // The same function builds the fonts for measuring and for painting, so both see the same
    // family and style. Qt refuses a point size of zero or less, hence the floor of 1.
    QFont f(familiaDANFeRave(familia));
    f.setPointSizeF(std::max(1.0, pontos));
    f.setBold(negrito);
    f.setItalic(italico);
    f.setUnderline(sublinhado);
    // Without ligatures: text copied or searched in the PDF keeps "fi" as two letters.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

// Turns widths and heights measured on the reference image into the layout's millimetres: 1200
// pixels are 25.4 mm, so 600 are 12.7 mm.
constexpr double kMmPorPxReferenciaDANFeRave = 25.4 / kDpiReferenciaDANFeRave;

} // namespace

// ---- the printer ---------------------------------------------------------------------------------

QByteArray VEZEzUZaVOVOROvazOR::CarregarLogo() const
{
    // An empty setting means a DANFE without a logo and is no error. Otherwise the result is JPEG
    // bytes in each case, since LogoMarca decodes no other format.
    if (Logo.isEmpty())
        return {};
    // Logo holds either a path or the picture's own bytes; it is taken as a path only when such a
    // file exists.
    const QFileInfo arquivo(Logo);
    if (arquivo.isFile()) {
        const QString extensao = arquivo.suffix().toUpper();
        if (extensao == QLatin1String("JPG")) {
            QFile f(Logo);
            if (!f.open(QIODevice::ReadOnly))
                throw EZvNFeException(kLogoInvalidoDANFeRave);
            const QByteArray dados = f.readAll();
            // The decoding is just a test: the file's own bytes are returned, so the picture is
            // not compressed a second time.
            if (QImage::fromData(dados, "JPG").isNull())
                throw EZvNFeException(kLogoInvalidoDANFeRave);
            return dados;
        }
        // A BMP is encoded again as JPEG at the highest quality.
        if (extensao == QLatin1String("BMP")) {
            const QImage bmp(Logo, "BMP");
            if (bmp.isNull())
                throw EZvNFeException(kLogoInvalidoDANFeRave);
            QByteArray dados;
            QBuffer buffer(&dados);
            buffer.open(QIODevice::WriteOnly);
            if (!bmp.save(&buffer, "JPG", 100))
                throw EZvNFeException(kLogoInvalidoDANFeRave);
            return dados;
        }
        // An existing file with another extension is refused, "JPEG" and "PNG" included, because
        // the choice goes by the extension and not by the content.
        throw EZvNFeException(kLogoInvalidoDANFeRave);
    }
    // No such file: the text is the picture itself. Refused here when it is none, rather than
    // printing a DANFE whose logo silently went missing.
    const QByteArray dados = Logo.toLatin1();
    if (QImage::fromData(dados, "JPG").isNull())
        throw EZvNFeException(kLogoInvalidoDANFeRave);
    return dados;
}

// Chooses the documents of the job and, in indice, which one to print; -1 means all of them. A
// given document with no list in the component is printed alone, and having neither is an error.
QList<const TNFe*> VEZEzUZaVOVOROvazOR::documentos(const TNFe* NFE, int& indice) const
{
    indice = -1;
    const QList<const TNFe*> componente = DocumentosDoComponente();
    if (NFE && componente.isEmpty())
        return {NFE};
    if (NFE) {
        // The component's own copy of that document (by its Id), or all of them when none is it.
        for (qsizetype i = componente.size() - 1; i >= 0; --i)
            if (componente[i] == NFE || componente[i]->infNFe.ID == NFE->infNFe.ID) {
                indice = static_cast<int>(i);
                break;
            }
        return componente;
    }
    if (componente.isEmpty())
        throw EZvNFeException(QStringLiteral("Nenhuma NF-e para imprimir."));
    return componente;
}

std::unique_ptr<TDANFeRave> VEZEzUZaVOVOROvazOR::PreparaRelatorio(const TNFe* NFE) const
{
    // The logo first: a bad one stops the job before anything is drawn.
    const QByteArray logo = CarregarLogo();
    int indice = -1;
    // The report keeps these plain pointers, so the documents must outlive it.
    QList<const TNFe*> docs = documentos(NFE, indice);
    // Any type other than tiRetrato asks for landscape; the constructor falls back to portrait
    // when no landscape layout is set.
    auto r = std::make_unique<TDANFeRave>(docs, TipoDANFE != TpcnTipoImpressao::tiRetrato);
    r->FNumNFe = indice;
    // Must come before Executa, which reads the margins, the fonts and the options while it lays
    // out the pages.
    configura(*r, logo);
    r->Executa();
    return r;
}

void VEZEzUZaVOVOROvazOR::configura(TDANFeRave& r, const QByteArray& logo) const
{
    r.FontNameUsed = Fonte == TFont::ftCourier ? QStringLiteral("Courier New") : QStringLiteral("Times New Roman");
    // Depends on the font name chosen on the line above: 9 points for Courier, 10 for Times.
    r.FontSizeIdentDoc_Outros = r.FontNameUsed.contains(QLatin1String("Courier")) ? 9 : 10;
    r.FEmail = Email;
    r.FSite = Site;
    r.FFax = Fax;
    r.FSistema = Sistema;
    r.FUsuario = Usuario;
    r.FLogoMarca = logo;
    r.FImpressora = Impressora;
    r.FProtocoloNFe = ProtocoloNFe;
    r.FCasasDecimais_qCom = CasasDecimais.Get_qCom();
    r.FCasasDecimais_vUnCom = CasasDecimais.Get_vUnCom();
    // A mask counts only when the format says so; otherwise the decimals do.
    if (CasasDecimais.Formato == TDetFormato::tdetMascara) {
        r.FMask_qCom = CasasDecimais._Mask_qCom;
        r.FMask_UnCom = CasasDecimais._Mask_vUnCom;
    }
    r.FExibirResumoCanhoto = ExibirResumoCanhoto;
    r.FExibirResumoCanhoto_Texto = ExibirResumoCanhoto_Texto;
    r.FImprimirDescPorc = ImprimirDescPorc;
    r.FImprimirDesconto = ImprimirDesconto;
    r.FImprimirValorLiquido = ImprimirTotalLiquido;
    r.FImprimirDetalhamentoEspecifico = ImprimirDetalhamentoEspecifico;
    r.FTamanhoCampoCodigo = TamanhoCampoCodigo;
    r.FTamanhoFonte_DemaisCampos = TamanhoFonte_DemaisCampos;
    r.FTamanhoFonte_ANTT = TamanhoFonte_ANTT;
    r.FTamanhoFonte_infComplementares = TamanhoFonte_infComplementares;
    r.FLinhasPorPagina = ProdutosPorPagina;
    r.FEspessuraBorda = EspessuraBorda;
    r.FExpandirLogoMarca = ExpandirLogoMarca;
    r.FNFeCancelada = NFeCancelada;
    r.FTributosFonte = TributosFonte;
    r.FTributosPercentual = TributosPercentual;
    r.FMarcaDaguaMSG = MarcaDaguaMSG;
    r.FTamanhoCampoVlUnit = TamanhoCampoVlUnit;
    r.FExpandirDadosAdicionaisAuto = ExpandirDadosAdicionaisAuto;
    r.FImprimirTributosItem = ImprimirTributosItem;
    // Pre-printed forms: the frames are there already.
    r.FColorBorders = FormularioContinuo ? QColor(Qt::white) : QColor(Qt::black);
    // The settings' margins are multiplied by ten for the layout, which works in millimetres: 0.8
    // becomes 8.
    r.MargemSuperior = MargemSuperior * 10;
    r.MargemInferior = MargemInferior * 10;
    r.MargemEsquerda = MargemEsquerda * 10;
    r.MargemDireita = MargemDireita * 10;
}

void VEZEzUZaVOVOROvazOR::ImprimirDANFE(const TNFe* NFE)
{
    // The whole layout is done before a printer is chosen, since it depends on no device. Errors
    // in the logo or the document list therefore appear first.
    const std::unique_ptr<TDANFeRave> r = PreparaRelatorio(NFE);
    imprime(*r, QStringLiteral("Visualizar DANFE"), QStringLiteral("o DANFE"));
}

void VEZEzUZaVOVOROvazOR::imprime(const TDANFeRave& r, const QString& sTitulo, const QString& sDocumento) const
{
    // Printing and preview paint the same finished pages through this callback, so what is seen is
    // what is printed. It holds r by reference and must not be kept beyond this call.
    const auto desenha = [&r](QPagedPaintDevice& d) { return r.Pinta(d); };
    QPrinterInfo destino;
    if (!Impressora.trimmed().isEmpty()) {
        destino = QPrinterInfo::printerInfo(Impressora.trimmed());
        // A named printer that is not installed stops a direct print, but not a preview, which
        // goes on with the printer QPrinter picks itself.
        if (destino.isNull() && !MostrarPreview)
            throw EZvNFeException(QStringLiteral("Impressora \"%1\" não encontrada.").arg(Impressora.trimmed()));
    } else {
        destino = QPrinterInfo::defaultPrinter();
    }
    QPrinter impressora(QPrinter::HighResolution);
    if (!destino.isNull())
        impressora.setPrinterName(destino.printerName());
    impressora.setDocName(QStringLiteral("DANFE"));
    // A copy count of zero or less prints one copy.
    impressora.setCopyCount(std::max(1, NumCopias));
    if (MostrarPreview) {
        if (!TRelatorio::VisualizaPaginas(impressora, sTitulo, desenha, JanelaPai))
            throw EZvNFeException(QStringLiteral("Não foi possível imprimir %1.").arg(sDocumento));
        return;
    }
    // Reached with a null printer just when none was named and the system has no default: the
    // named case has already thrown above.
    if (destino.isNull())
        throw EZvNFeException(QStringLiteral("Nenhuma impressora padrão está instalada neste computador. Instale uma "
                                             "impressora e defina-a como padrão para imprimir."));
    if (!r.Pinta(impressora))
        throw EZvNFeException(QStringLiteral("Não foi possível imprimir %1.").arg(sDocumento));
}

void VEZEzUZaVOVOROvazOR::ImprimirDANFEPDF(const TNFe* NFE, const QString& sArquivo)
{
    const std::unique_ptr<TDANFeRave> r = PreparaRelatorio(NFE);
    QString caminho = sArquivo;
    if (caminho.trimmed().isEmpty()) {
        // Without a document there is no key to name the file by, so nothing is written.
        if (r->Documentos.isEmpty())
            return;
        const QString id = r->Documentos.first()->infNFe.ID;
        // The last 44 characters are kept, the length of an NF-e access key, so a file is called
        // by its key followed by "-nfe.pdf".
        caminho = GetPathPDF() + zvAuxiliar::CaracteresDaChave(id).right(44) + QStringLiteral("-nfe.pdf");
    }
    gravaPDF(*r, caminho, QStringLiteral("o DANFE"));
}

void VEZEzUZaVOVOROvazOR::gravaPDF(const TDANFeRave& r, const QString& caminho, const QString& sDocumento) const
{
    // Filled in by GravaPDF when it fails and shown to the user as the reason.
    QString erro;
    if (!TRelatorio::GravaPDF(caminho, QStringLiteral("DANFE"), [&r](QPagedPaintDevice& d) { return r.Pinta(d); },
                              erro))
        throw EZvNFeException(QStringLiteral("Não foi possível gravar %1 em \"%2\": %3").arg(sDocumento, caminho, erro));
}

// ---- the report object -----------------------------------------------------------------------------

TDANFeRave::TDANFeRave(QList<const TNFe*> documentos, bool paisagem) :
    // Without the landscape layout the job is a portrait one, paper included.
    Documentos(std::move(documentos)), m_paisagem(paisagem && LayoutPaisagem())
{
}

TDANFeRave::~TDANFeRave() = default;

// Keeps one metrics object per family, size, bold and italic, because building them for each text
// would be slow. Underline is left out of the key, as it does not change the widths. The reference
// points into the cache, so callers here finish with it before asking for another font.
const QFontMetricsF& TDANFeRave::metricas(const QString& familia, double pontos, bool negrito, bool italico) const
{
    const QString chave = QStringLiteral("%1|%2|%3%4").arg(familia).arg(pontos).arg(negrito).arg(italico);
    auto it = m_metricas.constFind(chave);
    if (it == m_metricas.cend())
        it = m_metricas.insert(
            chave, QFontMetricsF(fonteDANFeRave(familia, pontos, negrito, italico, false), &referenciaDANFeRave()));
    return *it;
}

const QFontMetricsF& TDANFeRave::metricasAtuais() const
{
    // The fallback to FontNameUsed is the same as in texto(), so a text is measured in the font it
    // is drawn in.
    return metricas(m_familia.isEmpty() ? FontNameUsed : m_familia, m_pontos, m_negrito, m_italico);
}

// Holds the landscape layout as a replaceable function. It is returned by reference so that other
// code can set it, which has to happen before a report is constructed: the constructor tests it
// once and otherwise settles for portrait.
TDANFeRave::TLayoutDANFe& TDANFeRave::LayoutPaisagem()
{
    static TLayoutDANFe layout;
    return layout;
}

QImage TDANFeRave::LogoMarca() const
{
    // No logo gives a null image, which PrintImageRect accepts and ignores. The bytes are decoded
    // anew on each call.
    if (FLogoMarca.isEmpty())
        return {};
    return QImage::fromData(FLogoMarca, "JPG");
}

void TDANFeRave::Executa()
{
    // The page limits come first, since the layout and NewPage place everything by them.
    RaveBeforePrint();
    RavePrint();
}

void TDANFeRave::RaveBeforePrint()
{
    // The printable area in millimetres: A4 portrait is 210 wide, so margins of 10 give FFirstX 10
    // and FLastX 200. It has to be worked out again whenever paper, orientation or margins change.
    FFirstX = MargemEsquerda;
    FLastX = LarguraPagina() - MargemDireita;
    FFirstY = MargemSuperior;
    FLastY = AlturaPagina() - MargemInferior;
}

void TDANFeRave::RavePrint()
{
    // Old pages are dropped, so running the layout twice does not double the job. The first page
    // is added here directly, as poe needs a page to write on.
    m_paginas.clear();
    m_paginas.append(TPaginaDANFe{{}, m_paisagem, m_papel});
    // With a chosen document the loop starts at it and stops after one turn; otherwise it goes
    // from the first to the last.
    FNFIndex = FNumNFe >= 0 ? FNumNFe : 0;
    FCurrentPage = 0;
    while (FNFIndex < Documentos.size()) {
        // What belongs to one document is reset, or its page count and any text left over would
        // run on into the next.
        FPageNum = 0;
        FMemoInfCpl.clear();
        FRestoDescricao.clear();
        // FCurrentPage is zero just for the first document, which uses the page added above; the
        // following ones start on a sheet of their own.
        if (FCurrentPage > 0)
            NewPage();
        // Marks where this document's pages begin, so that resolvePaginas leaves earlier documents
        // alone.
        const int primeira = static_cast<int>(m_paginas.size()) - 1;
        if (m_paisagem)
            LayoutPaisagem()(*this);
        else
            DesenharDANFERetrato();
        // The total number of pages is known only now that the layout has finished.
        resolvePaginas(primeira);
        if (FNumNFe >= 0)
            break;
        ++FNFIndex;
    }
}

void TDANFeRave::resolvePaginas(int primeira)
{
    // Each placeholder of this document's pages becomes "k/n" now that n is known.
    for (qsizetype p = primeira; p < m_paginas.size(); ++p)
        for (TOperacaoDANFe& op : m_paginas[p].Operacoes) {
            if (op.ChavePagina.isEmpty())
                continue;
            // The key holds the page number within the whole job, and the pages of earlier
            // documents are taken off it. If document one has 2 pages and document two has 3, then
            // FCurrentPage is 5 and FPageNum 3 here: "PAGE000004" gives 4 - (5 - 3) = 2, printed
            // as "2/3".
            const int global = op.ChavePagina.mid(4).toInt();
            const int k = global - (FCurrentPage - FPageNum);
            op.Texto = QStringLiteral("%1/%2").arg(k).arg(FPageNum);
            // PrintPageNumber could not align a text it did not know yet, so X1 is still the
            // anchor. A right-aligned number moves left by its full width, a centred one by half,
            // and a left one stays.
            const double largura =
                metricas(op.Familia, op.Pontos, op.Negrito, op.Italico).horizontalAdvance(op.Texto)
                * kMmPorPxReferenciaDANFeRave;
            if (op.Alinhamento == kDireita)
                op.X1 -= largura;
            else if (op.Alinhamento == kCentro)
                op.X1 -= largura / 2;
            // From here on it is an ordinary text and will not be numbered again.
            op.ChavePagina.clear();
        }
}

// The items are finished only when the index has passed the last one and no part of a long
// description waits for the next page.
bool TDANFeRave::IsPrintAllProd() const
{
    return FDetIndex >= NFeAtual().Det.Count() && FRestoDescricao.isEmpty();
}

void TDANFeRave::NewPage()
{
    // The new page takes the current paper and orientation, and the cursor goes to its top left
    // margin. The page counters are not touched here.
    m_paginas.append(TPaginaDANFe{{}, m_paisagem, m_papel});
    XPos = FFirstX;
    YPos = FFirstY;
}

void TDANFeRave::NovaFolha(QPageSize::PageSizeId papel, bool paisagem)
{
    // The new size must be in place before the limits are recalculated, and the limits before
    // NewPage, which puts the cursor at them. The paper then holds for the pages that follow too.
    m_papel = papel;
    m_paisagem = paisagem;
    RaveBeforePrint();
    NewPage();
}

double TDANFeRave::LarguraPagina() const
{
    // QPageSize gives the size upright, so landscape swaps the sides: A4 becomes 297 wide and 210
    // high.
    const QSizeF mm = QPageSize(m_papel).size(QPageSize::Millimeter);
    return m_paisagem ? mm.height() : mm.width();
}

double TDANFeRave::AlturaPagina() const
{
    const QSizeF mm = QPageSize(m_papel).size(QPageSize::Millimeter);
    return m_paisagem ? mm.width() : mm.height();
}

void TDANFeRave::poe(TOperacaoDANFe op)
{
    // Nothing is drawn yet: operations are stored in millimetres on the last page and painted
    // later in this order, so a background must be added before the text that lies on it.
    m_paginas.last().Operacoes.append(std::move(op));
}

// ---- fonts and text ----------------------------------------------------------------------------------

void TDANFeRave::SetFont(const QString& nome, double pontos)
{
    // Choosing a font also resets colour, bold, italic, underline and rotation, so those must be
    // set after this call and not before.
    m_familia = nome;
    m_pontos = pontos;
    m_corFonte = Qt::black;
    m_negrito = m_italico = m_sublinhado = false;
    m_rotacao = 0;
}

void TDANFeRave::SetFontTitle()
{
    SetFont(FontNameUsed, 6);
}

void TDANFeRave::SetFontText()
{
    if (TamanhoFonteTexto == 0)
        TamanhoFonteTexto = FTamanhoFonte_DemaisCampos;
    SetFont(FontNameUsed, TamanhoFonteTexto);
}

double TDANFeRave::GetFontHeigh() const
{
    return metricasAtuais().height()
           * kMmPorPxReferenciaDANFeRave;
}

double TDANFeRave::TextWidth(const QString& texto) const
{
    return metricasAtuais()
               .horizontalAdvance(texto)
           * kMmPorPxReferenciaDANFeRave;
}

void TDANFeRave::NewLine()
{
    // The line height follows the current font, so change the font before or after this call with
    // care. Resetting the tab index makes the next PrintTab use the first stop again.
    YPos += LineHeight();
    XPos = FFirstX;
    m_tab = 0;
}

TOperacaoDANFe TDANFeRave::texto(double x, double y, const QString& s) const
{
    // Copies the font state of the moment, so a later SetFont does not alter texts already placed.
    // The page number's width can be measured at the end for the same reason.
    TOperacaoDANFe op;
    op.Tipo = TOperacaoDANFe::TTipo::Texto;
    op.X1 = x;
    op.Y1 = y;
    op.Texto = s;
    op.Familia = m_familia.isEmpty() ? FontNameUsed : m_familia;
    op.Pontos = m_pontos;
    op.Negrito = m_negrito;
    op.Italico = m_italico;
    op.Sublinhado = m_sublinhado;
    op.Rotacao = m_rotacao;
    op.Cor = m_corFonte;
    return op;
}

void TDANFeRave::PrintXY(double x, double y, const QString& s)
{
    // The cursor ends up right after the text, and moves even when the text is empty and nothing
    // is stored. The y given is the baseline, as QPainter draws text from a point on it.
    XPos = x + TextWidth(s);
    YPos = y;
    if (!s.isEmpty())
        poe(texto(x, y, s));
}

void TDANFeRave::PrintLeft(const QString& s, double x)
{
    PrintXY(x, YPos, s);
}

void TDANFeRave::PrintCenter(const QString& s, double x)
{
    PrintXY(x - TextWidth(s) / 2, YPos, s);
}

void TDANFeRave::PrintRight(const QString& s, double x)
{
    PrintXY(x - TextWidth(s), YPos, s);
}

void TDANFeRave::PrintCenterBetween(const QString& s, double x1, double x2)
{
    PrintCenter(s, (x1 + x2) / 2);
}

void TDANFeRave::PrintPageNumber(double x, int alinhamento)
{
    // Stores an empty text with a key in place of the number, as the total is still unknown; page
    // 4 of the job gives "PAGE000004". FCurrentPage must already count the page being drawn.
    // Unlike PrintXY this leaves the cursor where it was.
    TOperacaoDANFe op = texto(x, YPos, QString());
    op.ChavePagina = QStringLiteral("PAGE%1").arg(FCurrentPage, 6, 10, QLatin1Char('0'));
    op.Alinhamento = alinhamento;
    poe(op);
}

void TDANFeRave::SetTab(double x, int justificacao, double largura, double margem, int sombra)
{
    m_tabs.append(TTab{x, largura, margem, justificacao, sombra});
}

void TDANFeRave::PrintTab(const QString& s)
{
    // With no stop left the text simply goes on at the cursor.
    if (m_tab >= m_tabs.size()) {
        PrintLeft(s, XPos);
        return;
    }
    // Taking a stop advances the index, so successive calls fill successive columns until NewLine
    // goes back to the first.
    const TTab t = m_tabs.at(m_tab++);
    if (t.sombra > 0) {
        // The shade is a percentage of black turned into a grey level: 15 gives 255 - 38 = 217, a
        // light grey.
        const int nivel = 255 - std::clamp(t.sombra, 0, 100) * 255 / 100;
        const double alto = LineHeight();
        // The band reaches 0.8 of a line above the baseline and 0.2 below it, to hold both tall
        // and descending letters. It is stored before the text, or it would cover it.
        FillRect(t.x, YPos - alto * 0.8, t.x + t.largura, YPos + alto * 0.2, QColor(nivel, nivel, nivel));
    }
    const double w = TextWidth(s);
    // For a stop at 10, 40 wide, with margin 1 and a text 12 wide: left starts at 11, right at 37
    // and centred at 24. Centring ignores the margin.
    double x = t.x + t.margem;
    if (t.justificacao == kDireita)
        x = t.x + t.largura - t.margem - w;
    else if (t.justificacao == kCentro)
        x = t.x + (t.largura - w) / 2;
    const double y = YPos;
    PrintXY(x, y, s);
    // PrintXY left the cursor at the end of the text; it is moved to the column's right edge, so
    // what follows lines up whatever the text's width.
    XPos = t.x + t.largura;
}

// ---- lines, pictures, bars ------------------------------------------------------------------------------

void TDANFeRave::SetPen(const QColor& cor, double espessura, Qt::PenStyle estilo)
{
    // Applies to the lines added from now on; those already stored keep the pen they were made
    // with.
    m_corCaneta = cor;
    m_espessura = espessura;
    m_estilo = estilo;
}

namespace {

// A line, a filled rectangle and an image are all placed by their two corners.
TOperacaoDANFe cantosDANFeRave(TOperacaoDANFe::TTipo tipo, double x1, double y1, double x2, double y2)
{
    TOperacaoDANFe op;
    op.Tipo = tipo;
    op.X1 = x1;
    op.Y1 = y1;
    op.X2 = x2;
    op.Y2 = y2;
    return op;
}

} // namespace

void TDANFeRave::LineTo(double x, double y)
{
    // Starts where the previous Line ended, so successive calls draw a connected path.
    Line(m_linhaX, m_linhaY, x, y);
}

void TDANFeRave::Line(double x1, double y1, double x2, double y2)
{
    TOperacaoDANFe op = cantosDANFeRave(TOperacaoDANFe::TTipo::Linha, x1, y1, x2, y2);
    op.Cor = m_corCaneta;
    op.Espessura = m_espessura;
    op.Estilo = m_estilo;
    poe(op);
    m_linhaX = x2;
    m_linhaY = y2;
}

void TDANFeRave::FillRect(double x1, double y1, double x2, double y2, const QColor& cor)
{
    TOperacaoDANFe op = cantosDANFeRave(TOperacaoDANFe::TTipo::Retangulo, x1, y1, x2, y2);
    op.Cor = cor;
    poe(op);
}

void TDANFeRave::PrintImageRect(double x1, double y1, double x2, double y2, const QImage& imagem)
{
    // A missing picture is skipped, so callers may pass the result of LogoMarca without testing
    // it.
    if (imagem.isNull())
        return;
    TOperacaoDANFe op = cantosDANFeRave(TOperacaoDANFe::TTipo::Imagem, x1, y1, x2, y2);
    op.Imagem = imagem;
    poe(op);
}

bool TDANFeRave::PrintBarCode128(const QString& dados, double xCentro, double y, double barra, double altura)
{
    int modulos = 0;
    // Code128 returns each bar's start and width in modules and sets modulos to the length of the
    // whole code. An empty list means the data gave no bars, which the caller learns from the
    // false result.
    const QList<QPair<double, double>> barras = CodigoBarras::Code128(dados, modulos);
    if (barras.isEmpty())
        return false;
    // Centres the code: 100 modules of 0.3 mm are 30 mm wide and begin 15 mm left of xCentro.
    const double x0 = xCentro - modulos * barra / 2;
    for (const auto& [inicio, largura] : barras)
        FillRect(x0 + inicio * barra, y, x0 + (inicio + largura) * barra, y + altura, Qt::black);
    return true;
}

// ---- memos ---------------------------------------------------------------------------------------------

namespace {

// One wrapped line. fimParagrafo tells a line that ends its paragraph from one broken for lack of
// width, which PrintMemo needs to put the remaining text together again.
struct TLinhaMemoDANFeRave {
    QString texto;
    bool fimParagrafo = false;
};

// Fills each line with as many words as fit. The width is converted once into reference pixels,
// the unit of the metrics, so 25.4 mm become 1200. Runs of blanks shrink to one, as empty parts
// are skipped.
QList<TLinhaMemoDANFeRave> quebraDANFeRave(const QFontMetricsF& m, const QString& texto, double largura)
{
    const double limite = largura / kMmPorPxReferenciaDANFeRave;
    QList<TLinhaMemoDANFeRave> linhas;
    const QStringList paragrafos = QString(texto).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'));
    for (const QString& paragrafo : paragrafos) {
        QString atual;
        const QStringList palavras = paragrafo.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (QString palavra : palavras) {
            const QString tentativa = atual.isEmpty() ? palavra : atual + QLatin1Char(' ') + palavra;
            if (m.horizontalAdvance(tentativa) <= limite) {
                atual = tentativa;
                continue;
            }
            if (!atual.isEmpty()) {
                linhas.append({atual, false});
                atual.clear();
            }
            // A word wider than the line is cut where it fills it, at least one character a line.
            while (m.horizontalAdvance(palavra) > limite && palavra.size() > 1) {
                // Starting at one character and stopping at a single remaining one guarantees
                // progress, even if the column is narrower than a letter.
                qsizetype n = 1;
                while (n < palavra.size() && m.horizontalAdvance(palavra.left(n + 1)) <= limite)
                    ++n;
                linhas.append({palavra.left(n), false});
                palavra = palavra.mid(n);
            }
            // The word, or what is left after cutting it, opens the next line, and further words
            // may still join it.
            atual = palavra;
        }
        // Added even when empty, so a blank line in the text keeps its place on the paper.
        linhas.append({atual, true});
    }
    return linhas;
}

} // namespace

QStringList TDANFeRave::QuebraLinhas(const QString& s, double largura) const
{
    QStringList r;
    // Without this test an empty text would come back as one empty line and take up height in
    // AlturaMemo.
    if (s.isEmpty())
        return r;
    const QFontMetricsF& m = metricasAtuais();
    for (const TLinhaMemoDANFeRave& l : quebraDANFeRave(m, s, largura))
        r.append(l.texto);
    return r;
}

double TDANFeRave::AlturaMemo(const QString& s, double x1, double x2) const
{
    // Breaks the text just as PrintMemo does, so the height is right only if the same font is set
    // for both calls.
    return QuebraLinhas(s, x2 - x1).size() * LineHeight();
}

QString TDANFeRave::PrintMemo(const QString& s, double x1, double x2, int maxLinhas)
{
    if (s.isEmpty())
        return {};
    const QFontMetricsF& m = metricasAtuais();
    const QList<TLinhaMemoDANFeRave> linhas = quebraDANFeRave(m, s, x2 - x1);
    // A negative maxLinhas prints everything; zero prints nothing and hands the text back as the
    // remainder.
    const qsizetype n = maxLinhas < 0 ? linhas.size() : std::min<qsizetype>(maxLinhas, linhas.size());
    for (qsizetype i = 0; i < n; ++i) {
        const double y = YPos;
        PrintXY(x1, y, linhas.at(i).texto);
        // Moves YPos down for the next line. After the memo the cursor stands at the page's left
        // margin, not at x1.
        NewLine();
    }
    // What is left keeps its paragraphs, so it wraps the same way where it goes on.
    QString resto;
    for (qsizetype i = n; i < linhas.size(); ++i) {
        resto += linhas.at(i).texto;
        if (i + 1 < linhas.size())
            resto += linhas.at(i).fimParagrafo ? QLatin1Char('\n') : QLatin1Char(' ');
    }
    return resto;
}

// ---- the box -----------------------------------------------------------------------------------------

void TDANFeRave::Box(int FlagsHideLine, double aX, double aY, double aWith, double aHeight, const QString& aTitle,
                     const QString& aText, int aAlignment, bool PositionNewLine, bool Zebrado, bool LarguraAutomatica)
{
    // With both flags set the given width is ignored and the box reaches the right margin, closing
    // the row.
    if (PositionNewLine && LarguraAutomatica)
        aWith = FLastX - aX;
    // Each border can be left out by its flag, for instance where a neighbouring box already draws
    // the shared line.
    if (!(FlagsHideLine & kOcultaTopo))
        Line(aX, aY, aX + aWith, aY);
    if (!(FlagsHideLine & kOcultaBase))
        Line(aX, aY + aHeight, aX + aWith, aY + aHeight);
    // The upright lines stop 0.05 mm short at both ends, staying within the horizontal ones.
    if (!(FlagsHideLine & kOcultaEsquerda))
        Line(aX, aY + 0.05, aX, aY + aHeight - 0.05);
    if (!(FlagsHideLine & kOcultaDireita))
        Line(aX + aWith, aY + 0.05, aX + aWith, aY + aHeight - 0.05);
    // The text depends on the title: with an empty title the box is just its frame and aText is
    // not printed.
    if (!aTitle.isEmpty()) {
        SetFontTitle();
        GotoXY(aX, aY);
        // Moves down from the top border by one title line, since y is a baseline and the letters
        // rise above it. The second NewLine below still uses the title's font; the text font is
        // set only after it.
        NewLine();
        PrintXY(aX + 1, YPos - 0.4, aTitle.toUpper());
        NewLine();
        SetFontText();
        YPos += 0.4;
        ClearTabs();
        // The text gets a single column inset by 1 mm on both sides: a box 50 wide at 10 gives a
        // stop at 11, 48 wide. Any stops set by the caller have been cleared.
        SetTab(aX + 1, aAlignment, aWith - 2, 0, Zebrado ? 15 : 0);
        PrintTab(aText.trimmed());
        SetBold(false);
    }
    // The cursor is left for the next box: at the right edge, or also at the bottom with
    // PositionNewLine. The 0.08 mm makes the borders overlap, so no gap shows. A box at 10, 20
    // sized 50 by 8 leaves 59.92, 20, or 59.92, 27.92 on a new line.
    XPos = aX + aWith - 0.08;
    YPos = PositionNewLine ? aY + aHeight - 0.08 : aY;
}

// ---- painting ------------------------------------------------------------------------------------------

void TDANFeRave::PintaPagina(int indice, QPainter& p) const
{
    const TPaginaDANFe& pagina = m_paginas.at(indice);
    // Device pixels per millimetre, taken separately for each axis: 600 dpi gives about 23.6.
    // Positions are scaled here, while fonts, given in points, follow the device's resolution by
    // themselves.
    const double px = p.device()->logicalDpiX() / 25.4;
    const double py = p.device()->logicalDpiY() / 25.4;
    for (const TOperacaoDANFe& op : pagina.Operacoes) {
        switch (op.Tipo) {
        case TOperacaoDANFe::TTipo::Texto: {
            if (op.Texto.isEmpty())
                break;
            p.save();
            p.setFont(fonteDANFeRave(op.Familia, op.Pontos, op.Negrito, op.Italico, op.Sublinhado));
            p.setPen(op.Cor);
            // The origin is moved to the text's start before turning, so the text rotates about
            // that point. Qt turns clockwise, hence the minus sign: a positive Rotacao runs
            // counter-clockwise. The save and restore keep this from affecting later operations.
            p.translate(op.X1 * px, op.Y1 * py);
            if (op.Rotacao != 0)
                p.rotate(-op.Rotacao);
            p.drawText(QPointF(0, 0), op.Texto);
            p.restore();
            break;
        }
        case TOperacaoDANFe::TTipo::Linha: {
            QPen caneta(op.Cor);
            // At least half a device pixel, so a thin line does not come out with no width on a
            // coarse screen.
            caneta.setWidthF(std::max(0.5, op.Espessura * px));
            caneta.setStyle(op.Estilo);
            p.setPen(caneta);
            p.drawLine(QPointF(op.X1 * px, op.Y1 * py), QPointF(op.X2 * px, op.Y2 * py));
            break;
        }
        case TOperacaoDANFe::TTipo::Retangulo:
            p.fillRect(QRectF(QPointF(op.X1 * px, op.Y1 * py), QPointF(op.X2 * px, op.Y2 * py)), op.Cor);
            break;
        case TOperacaoDANFe::TTipo::Imagem:
            p.drawImage(QRectF(QPointF(op.X1 * px, op.Y1 * py), QPointF(op.X2 * px, op.Y2 * py)), op.Imagem);
            break;
        }
    }
}

bool TDANFeRave::Pinta(QPagedPaintDevice& dispositivo) const
{
    // The whole sheet: the layout's own margins are already in its millimetres.
    if (auto* impressora = dynamic_cast<QPrinter*>(&dispositivo))
        impressora->setFullPage(true);
    // Each page on its own sheet: one job may hold an A4 correction letter and an A5 cancellation.
    const auto folha = [this](int i) {
        const TPaginaDANFe& pg = m_paginas.at(i);
        return QPageLayout(QPageSize(pg.Papel), pg.Paisagem ? QPageLayout::Landscape : QPageLayout::Portrait,
                           QMarginsF(0, 0, 0, 0));
    };
    // The first sheet's layout has to be set before the painter begins, because beginning starts
    // the first page.
    if (!m_paginas.isEmpty())
        dispositivo.setPageLayout(folha(0));
    QPainter p;
    if (!p.begin(&dispositivo))
        return false;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int i = 0; i < m_paginas.size(); ++i) {
        if (i > 0) {
            // A change of layout takes effect with the next page, so it comes before newPage, and
            // only where paper or orientation differs from the page before.
            if (m_paginas.at(i).Papel != m_paginas.at(i - 1).Papel || m_paginas.at(i).Paisagem != m_paginas.at(i - 1).Paisagem)
                dispositivo.setPageLayout(folha(i));
            if (!dispositivo.newPage())
                return false;
        }
        PintaPagina(i, p);
    }
    // Ending the painter finishes the job; a failure there counts as a failed print too.
    return p.end();
}

// ---- formats of the layouts -----------------------------------------------------------------------

QString TDANFeRave::MascaraZerosDecimais(int n)
{
    // Two decimals give "0.00"; zero or a negative count gives "0", without the point.
    if (n <= 0)
        return QStringLiteral("0");
    return QStringLiteral("0.") + QString(n, QLatin1Char('0'));
}

QString TDANFeRave::QuebrarTextoFinal(QString& texto, int limite)
{
    // Pieces are taken off the end at a blank or a point until what stays fits the limit; the
    // pieces, in their order, are the second line.
    QString resultado;
    while (texto.size() > limite) {
        // The search starts before the last character, so a blank or point at the very end does
        // not stop it and each turn removes something. With limit 10, "RUA DAS FLORES" keeps "RUA
        // DAS " and returns "FLORES".
        qsizetype i = texto.size() - 1;
        while (i > 0 && texto.at(i - 1) != QLatin1Char(' ') && texto.at(i - 1) != QLatin1Char('.'))
            --i;
        if (i <= 0) { // a single word longer than the line: cut it
            resultado = texto.mid(limite) + resultado;
            texto.truncate(limite);
            break;
        }
        // The piece keeps a blank it ends in: that blank separates it from the piece after it.
        const QString peca = texto.mid(i);
        texto.truncate(i);
        resultado = peca + resultado;
    }
    // The second line has the same limit, and what exceeds it is dropped.
    return resultado.left(limite);
}

QString TDANFeRave::FormatarFone(const QString& fone)
{
    // Punctuation in the input is discarded, and the mask is chosen by the number of digits alone,
    // except for ten digits, where a leading "000" has its own.
    const QString d = ZvUtil::OnlyDigits(fone);
    QString mascara;
    switch (d.size()) {
    case 0:
        return {};
    case 9:
        mascara = QStringLiteral("*****-****");
        break;
    case 10:
        mascara = d.startsWith(QLatin1Char('0')) && d.mid(1, 2) == QLatin1String("00") ? QStringLiteral("****-***-****")
                                                                                        : QStringLiteral("(**)****-****");
        break;
    case 11:
        mascara = QStringLiteral("(**)*****-****");
        break;
    case 12:
        mascara = QStringLiteral("+**(**)****-****");
        break;
    default:
        mascara = d.size() < 9 ? QStringLiteral("****-****") : QStringLiteral("+**(**)*****-****");
        break;
    }
    // The mask is filled from the right, so a short number keeps its last digits in place.
    QString r;
    // For "1133334444" the loop writes "11)3333-4444" and stops when the digits run out; the loop
    // after it adds the "(" to give "(11)3333-4444". Seven digits simply give "333-4444".
    qsizetype j = d.size() - 1;
    for (qsizetype i = mascara.size() - 1; i >= 0 && j >= 0; --i) {
        if (mascara.at(i) == QLatin1Char('*'))
            r.prepend(d.at(j--));
        else
            r.prepend(mascara.at(i));
    }
    // The mask's own characters before its first digit ("(" of the area code, "+" of the country).
    for (qsizetype i = mascara.indexOf(QLatin1Char('*')) - 1; i >= 0 && j < 0 && r.size() < mascara.size(); --i)
        r.prepend(mascara.at(i));
    // Digits beyond what the mask holds, as with more than 13, are put in front so that none is
    // lost.
    while (j >= 0)
        r.prepend(d.at(j--));
    return r;
}

QString TDANFeRave::FormatarCNPJCPF(const QString& documento)
{
    const QString t = documento.trimmed();
    if (t.isEmpty())
        return {};
    // A CPF has 11 digits and a CNPJ 14. The length is that of the trimmed text, punctuation
    // included, so this expects bare digits.
    if (t.size() < 12)
        return NotaUtil::FormatarCPF(t);
    return NotaUtil::FormatarCNPJ(t);
}

QString TDANFeRave::FormatarCEP(int cep)
{
    if (cep <= 0)
        return {};
    // The number has lost its leading zeros, so it is padded back to eight digits: 1310100 becomes
    // "01310-100".
    const QString d = QStringLiteral("%1").arg(cep, 8, 10, QLatin1Char('0'));
    return d.left(5) + QLatin1Char('-') + d.mid(5);
}

QString TDANFeRave::FormatarValor(double valor, const QString& mascara)
{
    return ZvUtil::FormatFloatBrazil(valor, mascara);
}

QString TDANFeRave::FormatarData(double dias)
{
    // Zero stands for a date not filled in and prints as blank, here and in the two formats below.
    if (dias == 0)
        return {};
    return ZvUtil::DaysToDateTime(dias).toString(QStringLiteral("dd/MM/yyyy"));
}

QString TDANFeRave::FormatarDataHora(double dias)
{
    if (dias == 0)
        return {};
    return ZvUtil::DaysToDateTime(dias).toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

QString TDANFeRave::FormatarHora(double dias)
{
    if (dias == 0)
        return {};
    return ZvUtil::DaysToDateTime(dias).toString(QStringLiteral("hh:mm:ss"));
}
