#pragma once
// A report: a layout (LayoutRelatorio.h) over the rows and named parameters its report module
// hands it, drawn by one painter path on a printer, a print preview or a PDF file.
//
//   TRelatorio r(principal, QStringLiteral("CadEmpresa"));
//   r.DefineDados(TDadosRelatorio::DaConsulta(q));
//   r.DefineParametro(QStringLiteral("periodo"), sPeriodo);
//   if (!r.GeraPDF(sCaminho)) ... r.Erro()
//
// The parameter "cabecalho" starts as the header picture (TDMPrincipal::DevolvePathCabecalho).
#include "reports/DadosRelatorio.h"
#include "reports/LayoutRelatorio.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QWidget;
class TDMPrincipal;

class TRelatorio {
public:
    // The layout resource of that report name; Erro() tells when it could not be read.
    TRelatorio(TDMPrincipal& principal, const QString& sLayout);
    // A layout given as JSON text.
    TRelatorio(TDMPrincipal& principal, const QByteArray& layoutJson);

    bool Valido() const { return m_layout.has_value(); }
    // Why the last step failed (layout, data or output), empty when none did.
    QString Erro() const { return m_erro; }
    const TLayoutRelatorio* Layout() const { return m_layout ? &*m_layout : nullptr; }

    void DefineDados(TDadosRelatorio dados) { m_dados = std::move(dados); }
    const TDadosRelatorio& Dados() const { return m_dados; }
    // The rows of the layout's further page of that name ("paginas"); without any it prints its
    // bands once, with empty fields.
    void DefineDados(const QString& sPagina, TDadosRelatorio dados) { m_dadosPaginas.insert(sPagina, std::move(dados)); }
    // Leaves the further page of that name out of the report; whether the layout has it and it
    // is still in.
    void RemovePagina(const QString& sPagina) { m_paginasFora.insert(sPagina); }
    bool TemPagina(const QString& sPagina) const;
    void DefineParametro(const QString& nome, const QVariant& valor) { m_parametros.insert(nome, valor); }
    QVariant Parametro(const QString& nome) const { return m_parametros.value(nome); }
    // The parameter "empresa": the company's trade name (CM_FAN_TAS of its one row).
    void DefineEmpresa();

    // Pages the report takes with its current data (0 when it cannot be laid out).
    int Paginas();

    // The one drawing path: lays the device's pages out as the layout says and draws every page.
    bool Desenha(QPagedPaintDevice& dispositivo);
    // To that printer, as it is set up.
    bool Imprime(QPrinter& impressora);
    // To a printer the user picks in the print dialog; false when cancelled.
    bool Imprime(QWidget* pai = nullptr);
    // To this PC's default printer, without a dialog, iCopias copies (at least one); false with
    // the reason in Erro() when there is no printer or the report cannot be laid out.
    bool ImprimePadrao(int iCopias);
    // The print preview (QPrintPreviewDialog "VisualizaRelatorio"), modal, in front of the window
    // of pai or, without one, of the window in use; its print button prints through the same
    // path, iCopias copies unless the user changes them there. False when the report cannot be
    // laid out.
    bool Visualiza(QWidget* pai = nullptr, int iCopias = 1);
    // Writes the PDF. A path without a folder goes to the PDF folder (Texto::PastaPDF: the user's
    // documents). The path gets ".PDF" when it does not end in ".pdf" in any case; an existing
    // file is replaced only when the user agrees, and only once the new one is complete (written
    // under a temporary name and renamed over it). True when the new file is in place.
    bool GeraPDF(const QString& sCaminho);
    // The path GeraPDF writes.
    static QString CaminhoPDF(const QString& sCaminho);
    // A PDF path for a file made only to be mailed: in this station's own temporary folder
    // (Texto::GeraNomeArqPDF), the text followed by a part no other output takes, so that two
    // stations or two mails in a row never send each other's file. With ".pdf".
    static QString NomePDFTemporario(const QString& sTexto);

    // A report module's two outputs over the report it loaded (null when it could not be
    // loaded, erro then said why already): the preview (in front of pai's window, iCopias copies
    // unless the user changes them), and the PDF, true only when the file is in place afterwards.
    // Why one failed goes to erro.
    static bool VisualizaCarregado(std::unique_ptr<TRelatorio> r, QString& erro, QWidget* pai = nullptr, int iCopias = 1);
    static bool GeraPDFCarregado(std::unique_ptr<TRelatorio> r, const QString& sCaminho, QString& erro);
    // A report module's report loaded for its outputs: the layout of that name with the rows
    // dados reads. Null when the layout cannot be read or dados fails on the database, erro then
    // saying why; erro empty otherwise.
    static std::unique_ptr<TRelatorio> Carrega(TDMPrincipal& principal, const QString& sLayout,
                                               const std::function<TDadosRelatorio()>& dados, QString& erro);
    // A report module's one output: the layout loaded, prepara fills it in (false stops), saida
    // runs it (the preview, the PDF). erro gets why the last step failed, empty when none did.
    static bool Emite(TDMPrincipal& principal, const QString& sLayout, const std::function<bool(TRelatorio&)>& prepara,
                      const std::function<bool(TRelatorio&)>& saida, QString& erro);

    // The same outputs for pages drawn in code (the DANFE): desenha paints every page on the
    // device it is handed, setting its paper first. The PDF goes to exactly that path, under a
    // temporary name until it is whole (an old file stays when drawing fails); erro says why not.
    using TDesenhoPaginas = std::function<bool(QPagedPaintDevice&)>;
    // The device set to a whole A4 portrait page without margins (a printer's too) and the
    // painter begun on it; false when it could not begin.
    static bool IniciaA4Retrato(QPagedPaintDevice& d, QPainter& p);
    static bool GravaPDF(const QString& sCaminho, const QString& sTitulo, const TDesenhoPaginas& desenha, QString& erro);
    // The print preview of those pages on that printer, modal, in front of pai's window (or the
    // one in use); its print button prints through desenha. False when a drawing failed.
    static bool VisualizaPaginas(QPrinter& impressora, const QString& sTitulo, const TDesenhoPaginas& desenha,
                                 QWidget* pai = nullptr);

    // A value as the layout prints it: "#,##0.00"-style pictures for numbers (Texto::FormatFloat),
    // "DD/MM/YYYY"-style ones (D, M, Y, H, N for minutes, S) for dates and times; without a
    // picture dates print as DD/MM/YYYY and numbers with the decimal comma.
    static QString Formata(const QVariant& valor, const QString& formato);

private:
    struct TColocada; // a band placed on a page
    struct TPagina;
    bool pagina(QList<TPagina>& paginas, double& alturaBobina);
    void paginaParte(const TLayoutRelatorio& parte, const TDadosRelatorio& dados, QList<TPagina>& paginas, double& y);
    bool confereCampos(const TLayoutRelatorio& parte, const TDadosRelatorio& dados);
    // Set up for the report (on that printer, the default one when none); none when it cannot be laid out.
    std::unique_ptr<QPrinter> impressora(const class QPrinterInfo* destino = nullptr);

    TDMPrincipal& m_principal;
    QString m_erro; // before m_layout: reading the layout writes it
    std::optional<TLayoutRelatorio> m_layout;
    TDadosRelatorio m_dados;
    QHash<QString, TDadosRelatorio> m_dadosPaginas;
    QSet<QString> m_paginasFora;
    QVariantMap m_parametros;
};
