#pragma once
// The event and number-voiding printouts of the drawn DANFE printer: one page per event of an
// EventoNFe (correction letter, cancellation, the other NF-e events) and one page for a voiding,
// each a simple representation of what the tax authority registered. They draw on the report
// object's primitives (DANFeRave.h).
//
// Paper: a correction letter on A4 portrait (its two text frames need the height of the sheet);
// every other event on A5 landscape; the voiding on A4 in the job's orientation.
#include "printouts/DANFeRave.h"

class TEventoNFe;
class TInfEvento;
class TinutNFe;

// What both printouts share: the header that says the paper has no fiscal value, the row of
// boxes with the bar-code frame, and the footer with the print time.
class TRepresentacaoRave : public TDANFeRave {
public:
    explicit TRepresentacaoRave(QList<const TNFe*> documentos) : TDANFeRave(std::move(documentos), false) {}

    // The job's orientation (the printer's TipoDANFE), for the sheets that follow it.
    bool FPaisagemTrabalho = false;

    // The watermark (only when bHomologacao), the frame, the title and the two notice lines.
    void DesenharCabecalho(const QString& sTitulo, const QString& sAviso, bool bHomologacao, double xMarca,
                           double anguloMarca);
    void DesenharRodape();
    // The bar code of the digits, bars 0.254 wide and 10 high, centred on xCentro, top at y.
    void DesenharCodigoBarras(const QString& digitos, double xCentro, double y);
    // A box of one row: no side hidden, automatic width on, pen left where the next box starts.
    void Campo(double x, double y, double largura, const QString& titulo, const QString& texto, int alinhamento);
    // A frame without title (the bar code's, the correction letter's texts).
    void Quadro(double x, double y, double largura, double altura);
    // The font of the row headings ("EMITENTE", "CORREÇÃO" ...): 12 points, bold.
    void FonteTituloSecao();

    static constexpr double kAlturaCampoEvento = 5.8;
    static QString FormatarDataHoraEvento(const QDateTime& dh);

private:
    double m_fundo = 0; // the bottom of the lowest box of the page
};

class TEventoRave : public TRepresentacaoRave {
public:
    // The events to print and the documents whose first one gives the issuer and the recipient.
    TEventoRave(const TEventoNFe& eventos, QList<const TNFe*> documentos);

    // One page per event, in order; none for an empty list.
    void RavePrint() override;
    // The page of the event at FNFIndex.
    void DesenharEvento();

    static bool EhCartaCorrecao(const TInfEvento& ev);
    // The correction letter's condition of use with its breaks: after "com:" before " I", after ";".
    static QString QuebrasCondicaoDeUso(const QString& texto);

    const TEventoNFe& Eventos;

private:
    void desenharParte(const QString& titulo, const QString& documentoFormatado,
                       const QString& xNome, const QString& xLgr, const QString& xBairro, int CEP,
                       const QString& xMun, const QString& fone, const QString& UF, const QString& IE);
};

class TInutilizacaoRave : public TRepresentacaoRave {
public:
    explicit TInutilizacaoRave(const TinutNFe& inutilizacao);

    // The one voiding page.
    void RavePrint() override;
    void DesenharInutilizacao();

    const TinutNFe& Inutilizacao;
};
