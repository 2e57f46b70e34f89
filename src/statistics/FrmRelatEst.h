#pragma once
// "RELATÓRIO DE PRODUTOS": the catalogue under the filters with its counters and stock value
// (the rules are RelatEst's), the computed column, CSV, batch labels and the print options.
// A double click hands the product back to the register in iCodSel.
#include "statistics/RelatEst.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableView;
class TDMPrincipal;
class TModeloRelatEst;

class TFrmRelatEst : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodSel MEMBER iCodSel)
public:
    explicit TFrmRelatEst(TDMPrincipal& principal, QWidget* pai = nullptr);
    ~TFrmRelatEst() override;

    QRadioButton *RadTodos = nullptr, *RadDisp = nullptr, *RadFalta = nullptr, *RadAcab = nullptr, *RadAcima = nullptr,
                 *RadInativos = nullptr, *RadSemLocal = nullptr;
    QCheckBox *ChkDisponivel = nullptr, *ChkInativ = nullptr, *ChkMinimo = nullptr, *ChkLocal = nullptr, *ChkSemEnter = nullptr;
    QLineEdit* EdtPesq = nullptr;
    QComboBox *CmbTipo = nullptr, *CmbBoxOrdena = nullptr, *CmbFabri = nullptr, *CmbGrupo = nullptr, *CmbSubgrp = nullptr,
              *CmbboxValor = nullptr;
    QLineEdit *EdtQtd = nullptr, *EdtFalta = nullptr, *EdtAcab = nullptr, *EdtAcima = nullptr, *EdtInat = nullptr, *EdtTotal = nullptr;
    QTableView* DbgridProd = nullptr;
    QPushButton *BtnCSV = nullptr, *BtnEtiquetas = nullptr, *BtnImprimir = nullptr, *BtnExcluir = nullptr, *BtnZerar = nullptr;
    QMenu *PopGrade = nullptr, *PopZerar = nullptr;

    int iCodSel = -1;

    // Rebuilds the list, the counters and the total from the controls.
    void Filtra();
    RelatEst::TFiltro Filtro() const;
    const RelatEst::TConsulta& Consulta() const { return m_consulta; }
    const RelatEst::TContadores& Contadores() const { return m_contadores; }
    // The rows of the list (the grid reads the rest of them first).
    int Linhas() const;

    // The four items of "Adicionar coluna na grade", with the answers the prompts would give.
    void AdicionaColuna(RelatEst::TExtra tipo, const QString& sResposta1 = {}, const QString& sResposta2 = {});
    void BtnEtiquetasClick();
    void BtnImprimirClick();
    void DbgridProdDblClick(int iLinha);
    // The clean-up runs over the list (TFrmVerifProd): "Excluir prod. exibidos na grade" and the
    // two items of "Zerar quantidades em estoque".
    void BtnExcluirClick();
    void ZerarGradeClick();
    void ZerarTodosClick();

private:
    int verifica(bool bZeraQtd, bool bGrade);
    TDMPrincipal& m_p;
    TModeloRelatEst* m_modelo = nullptr;
    RelatEst::TFiltro m_extra; // the active extra column (extra, dates, days)
    RelatEst::TConsulta m_consulta;
    RelatEst::TContadores m_contadores;
    bool m_carregando = false;
};
