#pragma once
// "IMPRESSÃO DE ETIQUETAS" of one product on a label sheet: the model chosen, the sheet's
// positions marked to be printed (so a partly used sheet is used up) and the page laid out for
// the preview. The window is TFrmEtiquetas.
//
// A model of one row or one column shows no positions and prints one label at the first one.
// Otherwise the position r * CM_QTD_CL + c gets a label only while marked, at top CM_TOP_INI +
// r * (CM_ALT_ETQ + CM_DST_VRT) and left CM_MRG_INI + c * (CM_LRG_ETQ + CM_DST_HOR).
#include "products/FrmImpEtq.h"
#include "products/ModeloEtq.h"

#include <QVector>

#include <memory>

class TDMPrincipal;

class TEtiquetas {
public:
    explicit TEtiquetas(TDMPrincipal& principal);

    int iCodEst = -1;

    QList<QPair<int, QString>> Modelos() const;
    // The model becomes the current one with every position marked; false when it is gone.
    bool EscolheModelo(int iCod);
    void LimpaModelo();
    bool TemModelo() const { return m_bModelo; }
    const TModeloEtq& Modelo() const { return m_modelo; }
    // Whether the model shows its positions (more than one row and more than one column).
    bool TemGrade() const { return m_bModelo && m_modelo.iQtdLn > 1 && m_modelo.iQtdCl > 1; }
    const QVector<bool>& Marcas() const { return m_marcas; }
    void Alterna(int iPosicao);
    void MarcaTodas(bool bMarca);

    TTextosEtq Produto() const;

    // "Imprimir": the page with the labels laid out, or null after the notice that stopped it.
    std::unique_ptr<TFrmImpEtq> Monta();

private:
    TDMPrincipal& m_p;
    TModeloEtq m_modelo;
    bool m_bModelo = false;
    QVector<bool> m_marcas;
};

// The content of the label barcode of a product, or empty with `bRecusado` set when the model
// prints barcodes and its kind cannot carry the code (the batch lays that label out without it).
QString BarrasDaEtiqueta(const TModeloEtq& modelo, const TTextosEtq& textos, bool& bRecusado);

// "Não foi possível gerar o código de barras, ..." (caption "Informação").
extern const char* const kMsgBarrasEtiqueta;
