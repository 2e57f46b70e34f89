#pragma once
// "IMPRESSÃO DE ETIQUETAS EM LOTE": the batch buffer TAB_AUX_IMP_ETQ of this station (CM_ESTACAO,
// the PC's name: every read, change and deletion is of this station's rows only), how many labels
// each product gets, which are printed, and the sheets they fill. The window is TFrmImpEtqLote.
//
// Labels fill a sheet position after position along a row, then the next row, sheet after sheet
// (models of one row or one column too); a row marked "S" gives CM_QTD_IMP labels, others none.
// A label whose barcode its model's kind cannot carry is laid out without it and the batch goes on.
#include "products/FrmImpEtq.h"
#include "products/ModeloEtq.h"

#include <QList>
#include <QStringList>

#include <memory>

class TDMPrincipal;

class TLoteEtiquetas {
public:
    explicit TLoteEtiquetas(TDMPrincipal& principal);

    // A quantity as a whole number of labels: formatted "##0.00" less its last three characters,
    // the integer part of the value rounded to two decimals (2.999 gives 3, 2.5 gives 2).
    static int Inteiro(double dQtd);

    QString Estacao() const { return m_sEstacao; }

    // The buffer filled with the items of a purchase entry, in item order: the product, "S" and
    // the item's quantity as a whole number; the station's earlier rows go first. One unit of work.
    void CarregaEntrada(int iCodNf);
    // One row per product, "S" and iQtd labels (the product report's batch).
    void CarregaProdutos(const QList<int>& produtos, int iQtd = 1);

    struct TLinha {
        int iCodAut = -1;
        int iCodEst = -1;
        int iQtd = 0;
        bool bImprime = false;
        // The product as the grid shows it (empty when it no longer exists).
        QString sDescr, sFab, sCodFab, sCod;
        int iEstoque = 0;
    };
    QList<TLinha> Linhas() const;

    void DefineQtd(int iCodAut, int iQtd);
    void DefineImprime(int iCodAut, bool bImprime);
    // "Qtde. em estoque": each row of an existing product gets its stock as a whole number.
    void QtdEstoque();
    // "Qtde. última entrada": the quantity of the product's latest entry item, 0 without one.
    void QtdUltimaEntrada();
    // "Definir p/ todas...": false after "A quantidade definida é inválida. ..." for a text that
    // is no whole number (nothing changes then).
    bool DefineTodas(const QString& sQtd);
    void MarcaTodas(bool bMarca);

    // The labels to print: the sum of CM_QTD_IMP of the rows marked "S".
    int Total() const;
    // The Argox batch: "CM_COD_EST;CM_QTD_IMP" of each marked row with labels, in order.
    QStringList ListaArgox() const;
    // Sheets that T labels take on the model (T / P rounded up, 1 when T is below P).
    static int FolhasPara(int iTotal, int iPorFolha);

    // The ink-sheet print's checks (the notices of the Part, caption "Aviso") and question;
    // the sheets laid out, or null when stopped.
    std::unique_ptr<TFrmImpEtq> Monta(int iCodModelo, bool bModeloEscolhido);
    // The sheets of every label of the buffer on the model, with no question.
    std::unique_ptr<TFrmImpEtq> Folhas(const TModeloEtq& modelo) const;

    // What the window does on closing: the station's rows deleted.
    void Esvazia();

private:
    TDMPrincipal& m_p;
    QString m_sEstacao;
};
