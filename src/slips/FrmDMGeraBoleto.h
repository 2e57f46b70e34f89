#pragma once
// The slip print module ("Geração de Boleto", TFrmDMGeraBoleto): one TAB_IMP_BLT row per title of
// a filled slip component, under a batch key of its own drawn from GEN_LOTE_IMP_BLT (two stations
// printing the same slips never share rows), then the two-part page per row drawn from the rows
// read back: the payer's receipt above, the compensation slip below with the typed line and the
// Interleaved 2 of 5 bar of the row's CM_COD_BAR (narrow bar 0,254 mm, 13 mm high, no digits).
// Preview with printing, or a PDF. Freeing the module deletes its rows. Made per output action.
#include <QString>

class QPagedPaintDevice;
class QWidget;
class TDMPrincipal;
class TDUDuRozide;

class TFrmDMGeraBoleto {
public:
    explicit TFrmDMGeraBoleto(TDMPrincipal& principal) : m_p(principal) {}
    ~TFrmDMGeraBoleto();
    TFrmDMGeraBoleto(const TFrmDMGeraBoleto&) = delete;
    TFrmDMGeraBoleto& operator=(const TFrmDMGeraBoleto&) = delete;

    TDUDuRozide* DadosBoleto = nullptr;
    // Daily interest amounts, one per title, ";" between them, added to the fourth message line.
    QString sMora;

    // The batch's rows written (one unit of work); their count. Throws TErroBoleto or TErroBanco.
    int CarregaDados();
    const QString& sNossoNumPai() const { return m_sLote; }
    // The pages of the loaded batch.
    bool Desenha(QPagedPaintDevice& dispositivo);
    // The preview, modal, in front of pai.
    bool Imprimir(QWidget* pai = nullptr);
    // The PDF at the path (".pdf" added when it does not end so, in any case); an existing file
    // is replaced only on the user's Yes. True when the file is in place; erro says why not.
    bool GerarPDF(const QString& sCaminho, QString& erro);

private:
    TDMPrincipal& m_p;
    QString m_sLote;
};
